#pragma once

// Inspector marker for a property (not a field) that the inspector should show.
class ExposePropertyAttribute
{
};
