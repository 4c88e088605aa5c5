/*
 * Checks that encoded PNG and JPEG bytes decode to pixels stored bottom row first, and that
 * oversized or damaged input yields no texture plus an error message. Well-formed pictures come
 * from the fixture encoders. Broken PNGs are assembled by hand from chunks, so a single field can
 * be wrong while the rest stays correct.
 */
#include "engine/render/Texture.h"
#include "fixtures/PictureFiles.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace
{
// Most significant byte first, as PNG stores its integers: 60000 is 0xEA60 and becomes 00 00 EA
// 60.
std::string BigEndian(uint32_t i_Value)
{
    return {static_cast<char>(i_Value >> 24), static_cast<char>(i_Value >> 16), static_cast<char>(i_Value >> 8), static_cast<char>(i_Value)};
}

// One PNG chunk; i_Length overrides the declared length.
std::string Chunk(const std::string& i_Type, const std::string& i_Data, int64_t i_Length = -1)
{
    // The checksum covers type and data but not the length, so a false declared length still comes
    // with a matching CRC.
    const std::string body = i_Type + i_Data;
    const uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    return BigEndian(static_cast<uint32_t>(i_Length < 0 ? static_cast<int64_t>(i_Data.size()) : i_Length)) + body + BigEndian(crc);
}

std::string PngWith(const std::string& i_Chunks)
{
    // The explicit count of 5 is needed because the literal contains zero bytes, at which a plain
    // C string would end.
    const std::string header = BigEndian(2) + BigEndian(2) + std::string("\x08\x06\x00\x00\x00", 5); // 2x2 RGBA8
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + i_Chunks + Chunk("IEND", "");
}
}

TEST(TextureDecode, PngAndJpegReadWithTheBottomRowFirst)
{
    // Top row red, green; bottom row blue, white half transparent.
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    std::string error;
    auto png = Texture::Decode(PictureFiles::Png(2, 2, rgba), &error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width(), 2);
    EXPECT_EQ(png->height(), 2);
    // Rows swap places while the pixels within each row keep their order, and the half-transparent
    // white keeps its colour at 255.
    EXPECT_EQ(png->rawPixels(), (std::vector<uint8_t>{0, 0, 255, 255, 255, 255, 255, 128, 255, 0, 0, 255, 0, 255, 0, 255}));

    std::vector<uint8_t> rgb(16 * 16 * 3);
    for (size_t i = 0; i < rgb.size(); i += 3)
        rgb[i] = i < rgb.size() / 2 ? 250 : 5; // top half red, bottom half dark
    auto jpeg = Texture::Decode(PictureFiles::Jpeg(16, 16, rgb), &error);
    ASSERT_TRUE(jpeg) << error;
    EXPECT_EQ(jpeg->width(), 16);
    // Row 14 counted from the bottom lies in the red top half, where 250 / 255 is about 0.98; row
    // 1 lies in the dark half at about 0.02. The loose bounds and the distance from the colour
    // edge allow for lossy compression.
    EXPECT_GT(jpeg->GetPixel(8, 14).r, 0.9f);
    EXPECT_LT(jpeg->GetPixel(8, 1).r, 0.1f);
    EXPECT_EQ(jpeg->GetPixel(8, 1).a, 1.0f);
}

TEST(TextureDecode, SizesPastTheLimitAreRefusedFromTheHeader)
{
    const int wide = Texture::kMaxDimension + 1;
    std::string error;
    // The pixel data is complete for this width, so the size is the only ground for refusal.
    EXPECT_FALSE(Texture::Decode(PictureFiles::Png(wide, 1, std::vector<uint8_t>(static_cast<size_t>(wide) * 4)), &error));
    EXPECT_EQ(error, "image dimensions too large");
    error.clear();
    EXPECT_FALSE(Texture::Decode(PictureFiles::Jpeg(wide, 8, std::vector<uint8_t>(static_cast<size_t>(wide) * 8 * 3)), &error));
    EXPECT_EQ(error, "image dimensions too large");
    // A header claiming 60000 x 60000 with no pixel data behind it.
    const std::string header = BigEndian(60000) + BigEndian(60000) + std::string("\x08\x06\x00\x00\x00", 5);
    // Emptied so that the message from the previous case cannot satisfy the next check.
    error.clear();
    // The one-byte IDAT is not a valid zlib stream, so getting the size message shows that
    // dimensions are checked before any pixel data is inflated.
    EXPECT_FALSE(Texture::Decode(std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", "x") + Chunk("IEND", ""), &error));
    EXPECT_EQ(error, "image dimensions too large");
}

TEST(TextureDecode, DamagedPicturesGiveAnErrorAndNoPicture)
{
    std::string zeroRows;
    {
        // Two rows of filter byte + 8 bytes, compressed.
        const std::string raw(18, '\0');
        // compressBound gives the worst-case size; compress then overwrites it with the real one,
        // and the second resize trims the buffer to that.
        uLongf size = compressBound(raw.size());
        zeroRows.resize(size);
        compress(reinterpret_cast<Bytef*>(zeroRows.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), raw.size());
        zeroRows.resize(size);
    }
    // Proves that the hand-built PNG decodes when intact, so the PNG cases below fail because of
    // their damage and not because of the helper. The error pointer may be left out.
    ASSERT_TRUE(Texture::Decode(PngWith(Chunk("IDAT", zeroRows))));
    const std::string valid = PictureFiles::Jpeg(16, 16, std::vector<uint8_t>(16 * 16 * 3, 90));
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // Binary entries pass their length explicitly, which keeps embedded zero bytes. The oversized
    // IDAT declares 0x7FFFFFF0 bytes but carries only the short compressed rows.
    const Case cases[] = {
        {"an empty IDAT", PngWith(Chunk("IDAT", ""))},
        {"an IDAT declaring 2 GiB", PngWith(Chunk("IDAT", zeroRows, 0x7FFFFFF0))},
        {"no IDAT", PngWith("")},
        {"a nine-byte JPEG with a Huffman table", std::string("\xFF\xD8\xFF\xC4\x00\x13\x00\xFF\xFF", 9)},
        {"a JPEG's start only", std::string("\xFF\xD8\xFF", 3)},
        {"half a JPEG", valid.substr(0, valid.size() / 2)},
        {"text", "not a picture"},
    };
    for (const Case& c : cases)
    {
        // A fresh string for each case, so a message can only come from that case's own decode.
        std::string error;
        EXPECT_FALSE(Texture::Decode(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // Every cut of a valid JPEG is refused or read, never more.
    for (size_t cut = 0; cut < valid.size(); cut += 7)
    {
        // The cuts start at 0, so empty input is included. A late cut may still decode, and then
        // the width must be the full 16.
        auto texture = Texture::Decode(valid.substr(0, cut));
        EXPECT_TRUE(!texture || texture->width() == 16);
    }
}
