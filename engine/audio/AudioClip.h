#pragma once
#include "engine/assets/AssetBundle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The encoding of a sound file.
enum class AudioType
{
    Unknown,
    Wav,
    OggVorbis,
    Mpeg,
};

// A sound as downloaded or loaded: its encoded bytes and their encoding, and for WAV (or a
// clip made from samples) the 16-bit PCM samples, interleaved by channel, that give its
// length. Playback decodes the other encodings; an Ogg Vorbis clip's length is read from its
// stream's headers and last page.
class AudioClip
{
public:
    static constexpr size_t kMaxWavBytes = 16u * 1024u * 1024u;

    // Encoded bytes; a readable WAV also fills in its samples.
    AudioClip(AudioType i_Type, std::vector<uint8_t> i_Data);
    AudioClip(std::string i_Name, int i_Frequency, int i_Channels, std::vector<int16_t> i_Samples);
    // A silent clip of the given length, for placeholders and tests.
    static std::shared_ptr<AudioClip> Create(std::string i_Name, float i_Seconds, int i_Frequency = 22050, int i_Channels = 1);
    // Nothing (and the reason) for bytes that are not a PCM WAV file of at most kMaxWavBytes.
    static std::shared_ptr<AudioClip> FromWav(std::string_view i_Bytes, std::string i_Name, std::string* o_Error = nullptr);
    std::string ToWav() const;

    AudioType type() const { return m_Type; }
    // The encoded bytes (empty for a clip made from samples).
    const std::vector<uint8_t>& data() const { return m_Data; }

    std::string name;

    int frequency() const { return m_Frequency; }
    int channels() const { return m_Channels; }
    // Sample frames per channel.
    int samples() const
    {
        if (m_Channels <= 0)
            return 0;
        return m_Samples.empty() ? m_EncodedFrames : static_cast<int>(m_Samples.size() / static_cast<size_t>(m_Channels));
    }
    // Seconds (0 when the encoding was not decoded).
    float length() const { return m_Frequency > 0 ? static_cast<float>(samples()) / static_cast<float>(m_Frequency) : 0.0f; }
    const std::vector<int16_t>& pcm() const { return m_Samples; }

private:
    void ReadOggLength();

    AudioType m_Type = AudioType::Unknown;
    std::vector<uint8_t> m_Data;
    int m_Frequency = 0;
    int m_Channels = 0;
    std::vector<int16_t> m_Samples;
    // Sample frames of an encoding that is not decoded here.
    int m_EncodedFrames = 0;
};
