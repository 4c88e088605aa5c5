#pragma once
#include "engine/audio/AudioClip.h"
#include "game/presentation/audio/MusicPlaylist.h"
#include "game/presentation/audio/SfxDescriptor.h"

#include <initializer_list>
#include <memory>
#include <set>
#include <string>

// The game's own sounds and music by name: "Audio/Sfx/<name>" and "Audio/Music/<name>" below
// the data folder, as Ogg Vorbis or WAV. The scenes fill their sound fields from here. A name
// without a file gives nothing and is remembered, so a scene that names a sound the game does
// not ship is found by the content test instead of falling silent.
class ksAudioLibrary
{
public:
    static std::shared_ptr<AudioClip> Clip(const std::string& i_Name);
    static SfxDescriptor Sfx(const std::string& i_Name, float i_Volume = 1.0f);
    static std::shared_ptr<MusicPlaylist> Playlist(std::initializer_list<std::string> i_Tracks);

    // The names asked for that had no file, since the start or the last Clear.
    static const std::set<std::string>& missing();
    // Forgets the loaded clips and the missing names (a test, or a change of data folder).
    static void Clear();
};
