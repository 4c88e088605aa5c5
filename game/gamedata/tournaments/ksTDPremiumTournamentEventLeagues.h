/*
 * Keeps the leagues in the order they were added and owns them. Lookups by id go through
 * FindIndexOf and then the index overload, so both kinds of lookup share one range check.
 */
#pragma once
#include "game/gamedata/tournaments/ksTDPremiumTournamentEventLeague.h"

#include <memory>
#include <string_view>
#include <vector>

// The leagues of one event, in document order; lookups by id find the first exact match.
class ksTDPremiumTournamentEventLeagues
{
public:
    int leagueCount() const { return static_cast<int>(m_Leagues.size()); }
    // Nothing outside 0 .. count - 1.
    const ksTDPremiumTournamentEventLeague* GetLeague(int i_Index) const
    {
        return i_Index >= 0 && i_Index < leagueCount() ? m_Leagues[static_cast<size_t>(i_Index)].get() : nullptr;
    }
    ksTDPremiumTournamentEventLeague* GetLeague(int i_Index)
    {
        return i_Index >= 0 && i_Index < leagueCount() ? m_Leagues[static_cast<size_t>(i_Index)].get() : nullptr;
    }
    // -1 when absent.
    int FindIndexOf(std::string_view i_Id) const
    {
        // Entries are dereferenced without a null test, which relies on AddLeague refusing null.
        for (size_t i = 0; i < m_Leagues.size(); ++i)
            if (m_Leagues[i]->id() == i_Id)
                return static_cast<int>(i);
        return -1;
    }
    // An unknown id gives -1, which the index overload turns into null.
    const ksTDPremiumTournamentEventLeague* GetLeague(std::string_view i_Id) const { return GetLeague(FindIndexOf(i_Id)); }
    ksTDPremiumTournamentEventLeague* GetLeague(std::string_view i_Id) { return GetLeague(FindIndexOf(i_Id)); }
    // A missing league is ignored.
    void AddLeague(std::unique_ptr<ksTDPremiumTournamentEventLeague> i_League)
    {
        if (i_League)
            m_Leagues.push_back(std::move(i_League));
    }
    // Destroys the leagues, so pointers obtained from GetLeague must not be used afterwards.
    void Clear() { m_Leagues.clear(); }

private:
    std::vector<std::unique_ptr<ksTDPremiumTournamentEventLeague>> m_Leagues;
};
