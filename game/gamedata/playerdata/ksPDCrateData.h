#pragma once

class ksPDCrateData
{
public:
    void Clear() {}
};
