#pragma once
#include "game/gamedata/tournaments/ksPDPremiumTournamentRegistration.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string_view>
#include <vector>

// The player's registrations, in stored order.
class ksPDPremiumTournamentRegistrations
{
public:
    int registrationCount() const { return static_cast<int>(m_Registrations.size()); }
    // Nothing outside 0 .. count - 1.
    const ksPDPremiumTournamentRegistration* GetRegistration(int i_Index) const
    {
        return i_Index >= 0 && i_Index < registrationCount() ? m_Registrations[static_cast<size_t>(i_Index)].get() : nullptr;
    }
    // The first registration for the tournament and event, in the given league unless the
    // league id is empty.
    const ksPDPremiumTournamentRegistration* GetRegistration(std::string_view i_TournamentId, std::string_view i_EventId,
                                                             std::string_view i_LeagueId) const;
    // Appends without looking for duplicates; a missing registration is ignored.
    void AddRegistration(std::unique_ptr<ksPDPremiumTournamentRegistration> i_Registration);
    // Removes every registration the lookup above would match.
    void RemoveRegistration(std::string_view i_TournamentId, std::string_view i_EventId, std::string_view i_LeagueId);
    void Clear() { m_Registrations.clear(); }

    // One registration per object element, in array order; other elements are skipped. A
    // member of the wrong JSON kind throws JsonReadError.
    static std::unique_ptr<ksPDPremiumTournamentRegistrations> BuildFromJsonArray(const nlohmann::json* i_Array);

private:
    std::vector<std::unique_ptr<ksPDPremiumTournamentRegistration>> m_Registrations;
};
