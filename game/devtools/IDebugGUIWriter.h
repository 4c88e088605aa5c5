#pragma once

class DebugGUI;

// A writer the developer overlay calls to let it draw its lines.
class IDebugGUIWriter
{
public:
    virtual ~IDebugGUIWriter() = default;
    virtual void Write(DebugGUI& i_DebugGUI) = 0;
};
