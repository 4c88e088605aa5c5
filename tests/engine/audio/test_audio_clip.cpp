#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
void Put(std::vector<uint8_t>& o_Bytes, uint64_t i_Value, int i_Size)
{
    for (int i = 0; i < i_Size; ++i)
        o_Bytes.push_back(static_cast<uint8_t>((i_Value >> (8 * i)) & 0xFF));
}

// An Ogg page: header, one segment holding the packet.
void Page(std::vector<uint8_t>& o_Bytes, uint64_t i_Granule, const std::vector<uint8_t>& i_Packet)
{
    for (char c : std::string("OggS"))
        o_Bytes.push_back(static_cast<uint8_t>(c));
    o_Bytes.push_back(0); // version
    o_Bytes.push_back(0); // header type
    Put(o_Bytes, i_Granule, 8);
    Put(o_Bytes, 7, 4); // serial
    Put(o_Bytes, 0, 4); // sequence
    Put(o_Bytes, 0, 4); // checksum (not read here)
    o_Bytes.push_back(1);
    o_Bytes.push_back(static_cast<uint8_t>(i_Packet.size()));
    o_Bytes.insert(o_Bytes.end(), i_Packet.begin(), i_Packet.end());
}

// A stream of the given channels and rate whose last page ends at the granule.
std::vector<uint8_t> OggStream(int i_Channels, uint32_t i_Rate, uint64_t i_LastGranule)
{
    std::vector<uint8_t> identification{1};
    for (char c : std::string("vorbis"))
        identification.push_back(static_cast<uint8_t>(c));
    Put(identification, 0, 4);
    identification.push_back(static_cast<uint8_t>(i_Channels));
    Put(identification, i_Rate, 4);
    for (int i = 0; i < 3; ++i)
        Put(identification, 0, 4); // bit rates
    identification.push_back(0xB8);
    identification.push_back(1);
    std::vector<uint8_t> bytes;
    Page(bytes, 0, identification);
    Page(bytes, i_LastGranule, std::vector<uint8_t>(40, 0x55));
    return bytes;
}

TEST(AudioClip, OggVorbisLengthComesFromItsHeadersAndLastPage)
{
    const AudioClip music(AudioType::OggVorbis, OggStream(2, 22050, 44100));
    EXPECT_EQ(music.frequency(), 22050);
    EXPECT_EQ(music.channels(), 2);
    EXPECT_FLOAT_EQ(music.length(), 2.0f);
    EXPECT_TRUE(music.pcm().empty()) << "decoding is the player's";

    // Streams the header cannot be read from have no length, and nothing breaks.
    std::vector<uint8_t> truncated = OggStream(1, 22050, 22050);
    truncated.resize(30);
    std::vector<uint8_t> notVorbis = OggStream(1, 22050, 22050);
    notVorbis[29] = 'x';
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{}, truncated, notVorbis, OggStream(1, 0, 22050),
                                              OggStream(0, 22050, 22050), OggStream(1, 22050, ~uint64_t{0})})
    {
        const AudioClip clip(AudioType::OggVorbis, bytes);
        EXPECT_EQ(clip.length(), 0.0f);
    }
}
}
