/*
 * Reads and writes 16-bit PCM WAV, and finds the length of an Ogg Vorbis stream without decoding
 * it. A clip made from encoded bytes keeps them and adds what could be read; FromWav yields a clip
 * with samples but no encoded bytes. When reading fails, the rate and channels stay 0, so
 * samples() and length() give 0. The byte helpers do no range checks, so each caller has to prove
 * its offsets first.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

namespace
{
// Starts at the highest byte and shifts down to the lowest: 44 AC 00 00 becomes 0x0000AC44, which
// is 44100.
uint32_t Le32(std::string_view i_Bytes, size_t i_At)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(i_Bytes[i_At + static_cast<size_t>(i)]);
    return v;
}
uint16_t Le16(std::string_view i_Bytes, size_t i_At)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(i_Bytes[i_At]) |
                                 (static_cast<unsigned char>(i_Bytes[i_At + 1]) << 8));
}
void Put32(std::string& o_Out, uint32_t i_Value)
{
    for (int i = 0; i < 4; ++i)
        o_Out.push_back(static_cast<char>((i_Value >> (8 * i)) & 0xFF));
}
void Put16(std::string& o_Out, uint16_t i_Value)
{
    o_Out.push_back(static_cast<char>(i_Value & 0xFF));
    o_Out.push_back(static_cast<char>(i_Value >> 8));
}
std::shared_ptr<AudioClip> Fail(std::string* o_Error, const char* i_Text)
{
    if (o_Error)
        *o_Error = i_Text;
    return nullptr;
}
}

AudioClip::AudioClip(AudioType i_Type, std::vector<uint8_t> i_Data) : m_Type(i_Type), m_Data(std::move(i_Data))
{
    if (m_Type == AudioType::OggVorbis)
    {
        ReadOggLength();
        return;
    }
    if (m_Type != AudioType::Wav)
        return;
    const std::string_view bytes(reinterpret_cast<const char*>(m_Data.data()), m_Data.size());
    // FromWav builds its clip with the other constructor, so this does not recurse. The decoded
    // clip is a temporary, which is why its samples can be moved out.
    if (std::shared_ptr<AudioClip> decoded = FromWav(bytes, ""))
    {
        m_Frequency = decoded->m_Frequency;
        m_Channels = decoded->m_Channels;
        m_Samples = std::move(decoded->m_Samples);
    }
}

// The Vorbis identification header opens the stream's first page: after the page header and
// its segment table, a packet of type 1 and "vorbis", the version, the channels and the rate.
// The last page's granule position is the number of sample frames of the whole stream.
void AudioClip::ReadOggLength()
{
    const std::string_view bytes(reinterpret_cast<const char*>(m_Data.data()), m_Data.size());
    if (bytes.size() < 27 || bytes.substr(0, 4) != "OggS")
        return;
    // Byte 26 counts the one-byte entries of the segment table that follows the 27 fixed bytes;
    // with one entry the packet starts at 28.
    const size_t header = 27 + static_cast<unsigned char>(bytes[26]);
    // Sixteen bytes from the packet's start reach the end of the rate, the last field read here.
    if (header + 16 > bytes.size() || bytes[header] != 1 || bytes.substr(header + 1, 6) != "vorbis")
        return;
    const int channels = static_cast<unsigned char>(bytes[header + 11]);
    const uint32_t rate = Le32(bytes, header + 12);
    const size_t last = bytes.rfind("OggS");
    // The granule fills bytes 6 to 13 of the page, so 14 bytes must remain after the last "OggS".
    if (channels <= 0 || rate == 0 || rate > 384000 || last == std::string_view::npos || last + 14 > bytes.size())
        return;
    uint64_t granule = 0;
    for (int i = 7; i >= 0; --i)
        granule = (granule << 8) | static_cast<unsigned char>(bytes[last + 6 + static_cast<size_t>(i)]);
    // A granule of all ones marks a page where no packet ends; such a stream has no length here.
    if (granule == ~uint64_t{0} || granule > static_cast<uint64_t>(INT32_MAX))
        return;
    // The fields are set together after every check, so a rejected stream leaves no partial
    // values.
    m_Channels = channels;
    m_Frequency = static_cast<int>(rate);
    m_EncodedFrames = static_cast<int>(granule);
}

AudioClip::AudioClip(std::string i_Name, int i_Frequency, int i_Channels, std::vector<int16_t> i_Samples)
    : name(std::move(i_Name)), m_Frequency(i_Frequency), m_Channels(i_Channels), m_Samples(std::move(i_Samples))
{
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string i_Name, float i_Seconds, int i_Frequency, int i_Channels)
{
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under 2205 still gives
    // 2205. Zero or negative seconds give an empty clip.
    const size_t frames = i_Seconds > 0 ? static_cast<size_t>(i_Seconds * static_cast<float>(i_Frequency) + 0.5f) : 0;
    return std::make_shared<AudioClip>(std::move(i_Name), i_Frequency, i_Channels,
                                       std::vector<int16_t>(frames * static_cast<size_t>(i_Channels), 0));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string_view i_Bytes, std::string i_Name, std::string* o_Error)
{
    if (i_Bytes.size() > kMaxWavBytes)
        return Fail(o_Error, "sound too large");
    if (i_Bytes.size() < 12 || i_Bytes.substr(0, 4) != "RIFF" || i_Bytes.substr(8, 4) != "WAVE")
        return Fail(o_Error, "not a WAV file");
    int channels = 0, rate = 0, bits = 0;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= i_Bytes.size();)
    {
        const std::string_view id = i_Bytes.substr(at, 4);
        const uint32_t size = Le32(i_Bytes, at + 4);
        const size_t body = at + 8;
        // Compares with the bytes left instead of adding to the offset, so a huge size cannot
        // wrap. The loop condition keeps the subtraction from going below zero.
        if (size > i_Bytes.size() - body)
            return Fail(o_Error, "truncated WAV chunk");
        if (id == "fmt ")
        {
            // The last field read sits at offset 14 and takes two bytes, hence the minimum of 16.
            if (size < 16 || Le16(i_Bytes, body) != 1)
                return Fail(o_Error, "only PCM WAV is supported");
            channels = Le16(i_Bytes, body + 2);
            rate = static_cast<int>(Le32(i_Bytes, body + 4));
            bits = Le16(i_Bytes, body + 14);
            if (channels < 1 || channels > 8 || rate < 1 || rate > 384000 || bits != 16)
                return Fail(o_Error, "unsupported WAV format");
            haveFormat = true;
        }
        else if (id == "data")
        {
            // The channel count is still 0 without a format, and the frame division below would
            // divide by zero.
            if (!haveFormat)
                return Fail(o_Error, "WAV data before its format");
            const size_t frameBytes = static_cast<size_t>(channels) * 2;
            // Only whole frames count: 10 bytes of stereo hold 10 / 4 = 2 frames, so 4 samples,
            // and the last 2 bytes are dropped.
            const size_t count = (size / frameBytes) * static_cast<size_t>(channels);
            std::vector<int16_t> samples(count);
            for (size_t i = 0; i < count; ++i)
                samples[i] = static_cast<int16_t>(Le16(i_Bytes, body + 2 * i));
            return std::make_shared<AudioClip>(std::move(i_Name), rate, channels, std::move(samples));
        }
        // Chunks are padded to an even length that their size leaves out: a size of 5 moves on by
        // 6 bytes.
        at = body + size + (size & 1);
    }
    return Fail(o_Error, "WAV file without data");
}

std::string AudioClip::ToWav() const
{
    const uint32_t dataBytes = static_cast<uint32_t>(m_Samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. Two samples give 36 + 4 = 40.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<uint16_t>(m_Channels));
    Put32(out, static_cast<uint32_t>(m_Frequency));
    // Bytes per second, then bytes per frame below: 22050 Hz mono gives 44100 and 2.
    Put32(out, static_cast<uint32_t>(m_Frequency * m_Channels * 2));
    Put16(out, static_cast<uint16_t>(m_Channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (int16_t s : m_Samples)
        Put16(out, static_cast<uint16_t>(s));
    return out;
}
