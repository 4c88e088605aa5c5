#pragma once
#include <string>
#include <string_view>

// Lower-case hexadecimal digests of bytes.
namespace Digest
{
std::string Md5Hex(std::string_view i_Bytes);
}
