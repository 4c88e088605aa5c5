/*
 * Tests ZipUtils with libzip as an independent second party: libzip reads back what Zip packs, and
 * Unzip is fed archives that libzip wrote or that the tests corrupt by hand. Archives travel as
 * raw bytes inside the helpers and as Base64 text at the ZipUtils boundary, so the cases wrap them
 * with Base64::Encode and undo Zip's output with Decode. Damaged variants start from one good
 * archive whose header fields are overwritten at fixed offsets.
 */
#include "base/Base64.h"
#include "game/core/zip/ZipUtils.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Bytes = std::string;

// The directory flag comes last and defaults to false, so {"a", "ab"} is a file entry and only
// {"dir/", "", true} makes a directory.
struct Entry
{
    std::string name;
    Bytes content;
    bool directory = false;
};

// Writes an archive with libzip directly, as another client's writer might.
Bytes WriteArchive(const std::vector<Entry>& i_Entries, const char* i_Password = nullptr)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, &error);
    // Opening the archive hands it the source, and zip_close releases it. The extra reference
    // keeps the written bytes readable afterwards, and zip_source_free drops it at the end.
    zip_source_keep(memory);
    for (const Entry& e : i_Entries)
    {
        if (e.directory)
        {
            zip_dir_add(archive, e.name.c_str(), 0);
            continue;
        }
        // libzip keeps the pointer without copying and reads it only in zip_close, so i_Entries
        // must outlive that call.
        zip_source_t* content = zip_source_buffer(archive, e.content.data(), e.content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, e.name.c_str(), content, 0);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6);
        if (i_Password)
            zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, i_Password);
    }
    // The archive is written into the memory source here. Reading it any earlier would find no
    // archive.
    EXPECT_EQ(zip_close(archive), 0);
    zip_source_open(memory);
    // The position at the end gives the size of the buffer to allocate. The source must then be
    // rewound, or the read would start past the last byte.
    zip_source_seek(memory, 0, SEEK_END);
    Bytes bytes(static_cast<size_t>(zip_source_tell(memory)), '\0');
    zip_source_seek(memory, 0, SEEK_SET);
    zip_source_read(memory, bytes.data(), bytes.size());
    zip_source_close(memory);
    zip_source_free(memory);
    return bytes;
}

Bytes Decode(const std::string& i_Base64)
{
    auto bytes = Base64::Decode(i_Base64);
    EXPECT_TRUE(bytes.has_value());
    // A failed decode is reported by the expectation above and yields an empty string, so the
    // optional is never dereferenced without a value.
    return bytes ? Bytes(bytes->begin(), bytes->end()) : Bytes();
}

// ZIP stores its numbers with the low byte first: 0x1234 becomes 34 12. The bytes are overwritten
// in place, so i_At + 1 must lie inside the archive.
void Put16(Bytes& o_Bytes, size_t i_At, uint16_t i_Value)
{
    o_Bytes[i_At] = static_cast<char>(i_Value & 0xFF);
    o_Bytes[i_At + 1] = static_cast<char>(i_Value >> 8);
}

void Put32(Bytes& o_Bytes, size_t i_At, uint32_t i_Value)
{
    for (int k = 0; k < 4; ++k)
        o_Bytes[i_At + k] = static_cast<char>((i_Value >> (8 * k)) & 0xFF);
}

// Positions of the (only) local header and central-directory header of an archive.
std::pair<size_t, size_t> Headers(const Bytes& i_Archive)
{
    // Each search takes the first match, which fits archives with one entry. A missing signature
    // comes back as npos.
    return {i_Archive.find("PK\x03\x04"), i_Archive.find("PK\x01\x02")};
}

std::string SampleReplay()
{
    std::string text = R"({"weapon":"w_iron_01","ticks":[)";
    for (int i = 0; i < 300; ++i)
        text += (i ? "," : "") + std::string(R"({"t":)") + std::to_string(i) + R"(,"a":1,"r":[0.25,-1.5,0],"s":9.7})";
    return text + "]}";
}
}

TEST(ZipUtils, ZipWritesOneDeflatedEntryNamedReplay)
{
    EXPECT_EQ(ZipUtils::Zip(""), "");

    const std::string packed = ZipUtils::Zip("x");
    EXPECT_EQ(packed.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos) << "standard alphabet, no line breaks";
    const Bytes archive = Decode(packed);
    // 30 bytes is the fixed part of a local file header, before the entry name.
    ASSERT_GE(archive.size(), 30u);
    EXPECT_EQ(archive.substr(0, 4), "PK\x03\x04");

    zip_error_t error;
    zip_error_init(&error);
    // The source reads straight from archive, which therefore has to stay alive until zip_discard
    // closes the reader without writing.
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
    zip_t* reader = zip_open_from_source(source, ZIP_RDONLY, &error);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(zip_get_num_entries(reader, 0), 1);
    zip_stat_t stat;
    ASSERT_EQ(zip_stat_index(reader, 0, 0, &stat), 0);
    EXPECT_STREQ(stat.name, "replay");
    EXPECT_EQ(stat.comp_method, ZIP_CM_DEFLATE);
    EXPECT_EQ(stat.encryption_method, ZIP_EM_NONE);
    zip_discard(reader);
}

TEST(ZipUtils, UnzipReadsEveryEntryInArchiveOrder)
{
    const std::string replay = SampleReplay();
    const std::string accents = "Tiré à 300 m, señor: ☀ 標的 🎯";
    struct Case
    {
        const char* what;
        std::string packed;
        std::string expected;
    };
    // The strings with embedded zeros need an explicit length, or they would end at the first
    // zero. In the UTF-16 case FF FE marks low byte first, then 68 00 is h and E9 00 is é, which
    // is C3 A9 in UTF-8. The archive without entries is just the 22-byte end record: 4 signature
    // bytes and 18 zeros.
    const Case cases[] = {
        {"round trip of a replay", ZipUtils::Zip(replay), replay},
        {"round trip of non-ASCII text", ZipUtils::Zip(accents), accents},
        {"two entries", Base64::Encode(WriteArchive({{"a", "ab"}, {"b", "cd"}})), "abcd"},
        {"any entry name", Base64::Encode(WriteArchive({{"notes/other.txt", "hello"}})), "hello"},
        {"directory adds nothing", Base64::Encode(WriteArchive({{"dir/", "", true}, {"dir/r", "ok"}})), "ok"},
        {"UTF-8 byte-order mark dropped", Base64::Encode(WriteArchive({{"replay", "\xEF\xBB\xBF{}"}})), "{}"},
        {"UTF-16 mark selects its encoding", Base64::Encode(WriteArchive({{"replay", Bytes("\xFF\xFEh\0\xE9\0", 6)}})),
         "h\xC3\xA9"},
        {"archive without entries", Base64::Encode(Bytes("PK\x05\x06", 4) + Bytes(18, '\0')), ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZipUtils::Unzip(c.packed), c.expected);
    }
}

TEST(ZipUtils, UnzipRaisesOneErrorForEveryDamagedInput)
{
    const Bytes good = Decode(ZipUtils::Zip(SampleReplay()));
    const auto [local, central] = Headers(good);
    ASSERT_NE(local, Bytes::npos);
    ASSERT_NE(central, Bytes::npos);

    Bytes badCrc = good;
    // The checksum stands in both headers, at 14 and at 16. Both get the same wrong value, so the
    // headers agree and only the inflated data can contradict them.
    Put32(badCrc, local + 14, 0x12345678);
    Put32(badCrc, central + 16, 0x12345678);

    Bytes badData = good;
    // Skips the 30 fixed header bytes and the 6 letters of "replay", then goes 40 further to land
    // in the deflate stream. XOR with a nonzero value is sure to change the byte.
    badData[local + 30 + 6 + 40] ^= 0x5A;

    Bytes unknownMethod = good;
    Put16(unknownMethod, local + 8, 97);
    Put16(unknownMethod, central + 10, 97);

    // 17 MiB of one letter deflate to a few kilobytes.
    const Bytes bomb = WriteArchive({{"replay", Bytes(17u * 1024u * 1024u, 'a')}});
    // The same letters with a small declared size, so only the bytes actually inflated tell.
    Bytes lyingBomb = bomb;
    {
        const auto [l, c] = Headers(lyingBomb);
        // The uncompressed size is at 22 in the local header and at 24 in the central one. Both
        // claim 100 bytes while the data still inflates to 17 MiB.
        Put32(lyingBomb, l + 22, 100);
        Put32(lyingBomb, c + 24, 100);
    }

    struct Case
    {
        const char* what;
        std::string packed;
    };
    std::vector<Case> cases = {
        {"not Base64", "%%%"},
        {"Base64 with a broken fill", "QUJD=RA=="},
        {"plain text, not an archive", Base64::Encode("just some words, no archive here")},
        {"truncated archive", Base64::Encode(good.substr(0, good.size() - 30))},
        {"checksum mismatch", Base64::Encode(badCrc)},
        {"damaged deflate data", Base64::Encode(badData)},
        {"unsupported compression method", Base64::Encode(unknownMethod)},
        {"inflates past the limit", Base64::Encode(bomb)},
        {"inflates past the limit under a small declared size", Base64::Encode(lyingBomb)},
    };
    // libzip can be built without AES. The second argument asks about encrypting, which
    // WriteArchive needs to make this case.
    if (zip_encryption_method_supported(ZIP_EM_AES_256, 1))
        cases.push_back({"needs a password", Base64::Encode(WriteArchive({{"replay", "secret text"}}, "pw"))});

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(ZipUtils::Unzip(c.packed), ZipException);
    }
}
