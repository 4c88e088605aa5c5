#pragma once
#include <stdexcept>

// A JSON document that cannot be read as expected: invalid text, a member of the wrong
// kind, an integer outside 32 bits. The reader of an answer abandons the whole answer.
class JsonReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
