#pragma once
#include <string>

// Path of a resource inside the application's data, set in scene data.
struct ResourcePath
{
    std::string m_Path;

    operator const std::string&() const { return m_Path; }
};
