#pragma once

// Base of the markers that describe a serialised field to an editor's inspector. They carry
// data only; nothing at run time reads them.
class PropertyAttribute
{
public:
    virtual ~PropertyAttribute() = default;
};
