/*
 * Loads sounds by name from the resource folders and shares each loaded clip with later callers.
 * Sfx and Playlist both go through Clip, which owns the caching and the warnings. The cache has no
 * lock, so calls must not overlap across threads.
 */
#include "game/presentation/audio/ksAudioLibrary.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <fstream>
#include <iterator>
#include <map>

namespace
{
struct Library
{
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    std::set<std::string> missing;
};

Library& TheLibrary()
{
    static Library s_Library;
    return s_Library;
}

std::shared_ptr<AudioClip> Load(const std::string& i_Name)
{
    // For "click" the order is Audio/Sfx/click.ogg, Audio/Sfx/click.wav, then the same two under
    // Audio/Music/. The first file found decides: if it is too large or unreadable, the search
    // ends without trying the rest.
    for (const char* folder : {"Audio/Sfx/", "Audio/Music/"})
        for (const auto& [extension, type] : {std::pair{".ogg", AudioType::OggVorbis}, std::pair{".wav", AudioType::Wav}})
        {
            const std::string path = Resources::Locate(folder + i_Name + extension);
            if (path.empty())
                continue;
            std::ifstream in(path, std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The limit applies to Ogg files as well as WAV.
            if (bytes.size() > AudioClip::kMaxWavBytes)
            {
                Log::Warning("Sound " + path + " is too large");
                return nullptr;
            }
            auto clip = std::make_shared<AudioClip>(type, std::move(bytes));
            if (clip->length() <= 0.0f)
            {
                Log::Warning("Sound " + path + " is unreadable");
                return nullptr;
            }
            clip->name = i_Name;
            return clip;
        }
    return nullptr;
}
}

std::shared_ptr<AudioClip> ksAudioLibrary::Clip(const std::string& i_Name)
{
    Library& library = TheLibrary();
    if (auto found = library.clips.find(i_Name); found != library.clips.end())
        return found->second;
    std::shared_ptr<AudioClip> clip = i_Name.empty() ? nullptr : Load(i_Name);
    if (!clip)
    {
        // Remembering the name silences only the repeated warning. The next call searches the disk
        // again, so a file added meanwhile is found.
        if (library.missing.insert(i_Name).second)
            Log::Warning("No sound named \"" + i_Name + "\"");
        return nullptr;
    }
    library.clips[i_Name] = clip;
    return clip;
}

SfxDescriptor ksAudioLibrary::Sfx(const std::string& i_Name, float i_Volume)
{
    SfxDescriptor descriptor;
    // An unknown name leaves the clip null, and SfxPlayer ignores such a descriptor.
    descriptor.m_AudioClip = Clip(i_Name);
    descriptor.m_Volume = i_Volume;
    return descriptor;
}

std::shared_ptr<MusicPlaylist> ksAudioLibrary::Playlist(std::initializer_list<std::string> i_Tracks)
{
    std::vector<std::shared_ptr<AudioClip>> tracks;
    // Names without a clip are left out, so the playlist can be shorter than the request, or
    // empty, but holds no null tracks.
    for (const std::string& name : i_Tracks)
        if (std::shared_ptr<AudioClip> clip = Clip(name))
            tracks.push_back(std::move(clip));
    return std::make_shared<MusicPlaylist>(std::move(tracks));
}

const std::set<std::string>& ksAudioLibrary::missing() { return TheLibrary().missing; }

// Clips still held elsewhere live on through their shared pointers; a later request loads a fresh
// copy, and missing names are warned about again.
void ksAudioLibrary::Clear()
{
    TheLibrary().clips.clear();
    TheLibrary().missing.clear();
}
