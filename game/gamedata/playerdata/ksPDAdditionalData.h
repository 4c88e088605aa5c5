#pragma once

class ksPDAdditionalData
{
public:
    void Clear() {}
};
