/*
 * Turns the stored JSON array into a list of finished events, one fresh record per object. The
 * list stays in a local owner until the end, so a throw part way destroys it and the caller gets
 * no partial list.
 */
#include "game/gamedata/tournaments/ksPDPremiumTournamentCompletedEvents.h"

#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"

std::unique_ptr<ksPDPremiumTournamentCompletedEvents> ksPDPremiumTournamentCompletedEvents::BuildFromJsonArray(const nlohmann::json* i_Array)
{
    auto list = std::make_unique<ksPDPremiumTournamentCompletedEvents>();
    // Gives an empty list, not a null pointer: Parse installs the result unchecked and
    // completedEvents() dereferences it.
    if (i_Array == nullptr || !i_Array->is_array())
        return list;
    for (const nlohmann::json& element : *i_Array)
    {
        if (!element.is_object())
            continue;
        auto event = std::make_unique<ksPDPremiumTournamentCompletedEvent>();
        // An absent id becomes "" and the event is still added.
        event->SetTournamentId(PlayFabUtils::GetString(element, "tournament_id").value_or(""));
        event->SetEventId(PlayFabUtils::GetString(element, "event_id").value_or(""));
        event->SetLeagueId(PlayFabUtils::GetString(element, "league_id").value_or(""));
        event->SetRewardCoins(ksPlayFabUtils::ReadInt(element, "reward_coins"));
        event->SetRewardBucks(ksPlayFabUtils::ReadInt(element, "reward_bucks"));
        event->SetPlayerPosition(ksPlayFabUtils::ReadInt(element, "player_position"));
        // The stored name differs from the field here: player_count fills competitors.
        event->SetCompetitors(ksPlayFabUtils::ReadInt(element, "player_count"));
        event->SetPlayerStatisticValue(ksPlayFabUtils::ReadInt(element, "player_statistic_value"));
        list->AddCompletedEvent(std::move(event));
    }
    return list;
}
