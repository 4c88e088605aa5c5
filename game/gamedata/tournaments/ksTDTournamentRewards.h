#pragma once
#include "game/gamedata/tournaments/ksTDTournamentRewardLevel.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The older tournament prize table of title data ("TournamentReward"), bands in order.
class ksTDTournamentRewards
{
public:
    int tournamentRewardLevelCount() const { return static_cast<int>(m_Levels.size()); }
    // Nothing outside the list.
    const ksTDTournamentRewardLevel* GetTournamentRewardLevelByIndex(int i_Index) const
    {
        return i_Index >= 0 && i_Index < tournamentRewardLevelCount() ? m_Levels[static_cast<size_t>(i_Index)].get() : nullptr;
    }
    // First exact match.
    const ksTDTournamentRewardLevel* GetTournamentRewardLevelById(std::string_view i_Id) const;
    // The band holding a 1-based rank (0 and below count as 1); nothing past the last band.
    const ksTDTournamentRewardLevel* GetTournamentRewardLevelByPosition(int i_Position) const;
    // A missing level is ignored.
    void AddTournamentRewardLevel(std::unique_ptr<ksTDTournamentRewardLevel> i_Level)
    {
        if (i_Level)
            m_Levels.push_back(std::move(i_Level));
    }
    void Clear() { m_Levels.clear(); }

    // Clears, then reads the title-data value (the text of a JSON array; null elements are
    // skipped). Invalid JSON or an element that is neither null nor an object throws
    // JsonReadError; the levels read before it stay.
    void Parse(const std::optional<std::string>& i_Text);

private:
    std::vector<std::unique_ptr<ksTDTournamentRewardLevel>> m_Levels;
};
