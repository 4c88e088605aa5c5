#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The encoding of a sound file.
enum class AudioType
{
    Unknown,
    Wav,
    OggVorbis,
    Mpeg,
};

// A sound as downloaded or loaded: its encoded bytes and their encoding. Playback decodes it.
class AudioClip
{
public:
    AudioClip(AudioType i_Type, std::vector<uint8_t> i_Data) : m_Type(i_Type), m_Data(std::move(i_Data)) {}

    AudioType type() const { return m_Type; }
    const std::vector<uint8_t>& data() const { return m_Data; }

    std::string name;

private:
    AudioType m_Type = AudioType::Unknown;
    std::vector<uint8_t> m_Data;
};
