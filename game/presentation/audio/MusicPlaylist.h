/*
 * Wraps an ordered track list that is fixed at construction and read by count and index.
 */
#pragma once
#include "engine/audio/AudioClip.h"

#include <memory>
#include <optional>
#include <vector>

// The tracks a scene plays as music, in order.
class MusicPlaylist
{
public:
    MusicPlaylist() = default;
    explicit MusicPlaylist(std::vector<std::shared_ptr<AudioClip>> i_Tracks) : m_Tracks(std::move(i_Tracks)) {}

    int tracksCount() const { return m_Tracks ? static_cast<int>(m_Tracks->size()) : 0; }
    std::shared_ptr<AudioClip> GetTrack(int i_Index) const
    {
        if (i_Index < 0 || i_Index >= tracksCount())
            return nullptr;
        return (*m_Tracks)[static_cast<size_t>(i_Index)];
    }

private:
    // Empty after default construction, which counts as 0 tracks; GetTrack then rejects every
    // index before it would dereference this.
    std::optional<std::vector<std::shared_ptr<AudioClip>>> m_Tracks;
};
