#pragma once
#include <stdexcept>

// A text that does not have the form its reader needs (a colour that is not RRGGBB, ...).
class FormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
