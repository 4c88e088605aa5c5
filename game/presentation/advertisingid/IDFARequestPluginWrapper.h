#pragma once

// The bridge to the platform's advertising-identifier permission; it has no operations here.
class IDFARequestPluginWrapper
{
};
