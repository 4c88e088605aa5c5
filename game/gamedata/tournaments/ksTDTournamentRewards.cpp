/*
 * Keeps the bands in the order of the title-data array and finds them by id or by rank. A band
 * stores only how many ranks it covers, not where it starts, so the rank lookup depends on that
 * order.
 */
#include "game/gamedata/tournaments/ksTDTournamentRewards.h"

#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"

#include <algorithm>

const ksTDTournamentRewardLevel* ksTDTournamentRewards::GetTournamentRewardLevelById(std::string_view i_Id) const
{
    for (const auto& level : m_Levels)
        if (level->id() == i_Id)
            return level.get();
    return nullptr;
}

const ksTDTournamentRewardLevel* ksTDTournamentRewards::GetTournamentRewardLevelByPosition(int i_Position) const
{
    // With bands of 1, 2 and 5 players, rank 3 is reached when the sum becomes 1 + 2 = 3, so the
    // second band is returned; rank 9 exceeds the total of 8 and gives null. The sum is 64-bit so
    // that large widths cannot overflow it.
    const int64_t position = std::max(i_Position, 1);
    int64_t covered = 0;
    for (const auto& level : m_Levels)
    {
        covered += level->players();
        if (covered >= position)
            return level.get();
    }
    return nullptr;
}

void ksTDTournamentRewards::Parse(const std::optional<std::string>& i_Text)
{
    Clear();
    const std::optional<nlohmann::json> document = PlayFabUtils::DeserializeObject(i_Text, JsonKind::Array);
    if (!document)
        return;
    for (const nlohmann::json& element : *document)
    {
        if (element.is_null())
            continue;
        if (!element.is_object())
            throw JsonReadError("TournamentReward holds an element that is not an object");
        auto level = std::make_unique<ksTDTournamentRewardLevel>();
        // An element without an id is kept under an empty one, since its width still counts in the
        // rank walk.
        level->SetId(PlayFabUtils::GetString(element, "id").value_or(""));
        level->SetPlayers(ksPlayFabUtils::ReadInt(element, "players"));
        level->SetRewardCoins(ksPlayFabUtils::ReadInt(element, "awardedcoin"));
        level->SetRewardBucks(ksPlayFabUtils::ReadInt(element, "awardedbucks"));
        AddTournamentRewardLevel(std::move(level));
    }
}
