#pragma once

// The platform key chain as a type of its own. Its operations live on the Apple sign-in
// adapter (get, set and delete by key), which keeps the values across runs.
class KeyChain
{
};
