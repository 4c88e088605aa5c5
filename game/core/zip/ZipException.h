#pragma once
#include <stdexcept>

// Any failure to unpack a packed text: bad Base64, not a ZIP archive, a damaged entry, an
// entry that needs a password or an unknown method, or contents past the size limit.
class ZipException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
