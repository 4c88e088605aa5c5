#pragma once

// Base of the plain objects that carry state from one scene to the next. Modules are not
// scene components: the registry owns them for the whole run.
class GameModule
{
public:
    virtual ~GameModule() = default;
    virtual void Dump() {}
};
