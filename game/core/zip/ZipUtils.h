#pragma once
#include "game/core/zip/ZipException.h"

#include <cstddef>
#include <string>
#include <string_view>

// The transport form of a replay: standard Base64 of a ZIP archive holding one entry
// "replay" (deflate, level 6) with the text's UTF-8 bytes.
class ZipUtils
{
public:
    // Unpacked contents of another player's archive are limited to this many bytes, so a
    // small hostile archive cannot exhaust memory.
    static constexpr size_t s_MaxUnpackedBytes = 16u * 1024u * 1024u;

    // "" for an empty text; throws ZipException only if the archive writer fails.
    static std::string Zip(std::string_view i_Text);
    // The texts of all entries in archive order, concatenated; a leading byte-order mark of
    // an entry selects its encoding and is dropped. Throws ZipException, never a partial text.
    static std::string Unzip(std::string_view i_EncodedText);
};
