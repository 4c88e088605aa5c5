/*
 * Gives a player the daily turn of the fortune wheel and draws the spins. CheckLastLogin compares
 * the current UTC day with the stored "lastLoginDay" and, on the first call of a day, hands over
 * to DrawWheelSpins. That function draws each slot, credits its prize at once and returns what the
 * client is to show.
 */
#include "service/ServiceError.h"
#include "service/game/GameFunctions.h"

namespace
{
using nlohmann::json;

constexpr int64_t kDailySpins = 1;
constexpr int64_t kMaxSpinsInOneGrant = 20; // respins included
constexpr int64_t kDayMilliseconds = 24 * 3600 * 1000;

json CheckLastLogin(GameCall& io_Call, const json& i_Parameters)
{
    const std::string skip = GameParams::OptText(i_Parameters, "forceSkipSpin", 8).value_or("false");
    if (skip != "true" && skip != "false")
        throw ServiceError(ServiceErrorCode::InvalidParams, "forceSkipSpin must be \"true\" or \"false\"");
    // Days are UTC calendar days.
    const int64_t now = io_Call.rules.Now();
    // Rounds down for times before 1970 as well: -1 ms gives day -1, where plain division would
    // give 0 and merge two days.
    const int64_t today = now >= 0 ? now / kDayMilliseconds : (now - kDayMilliseconds + 1) / kDayMilliseconds;
    std::optional<json> last = io_Call.State("lastLoginDay");
    // A stored day later than today, after the clock was set back, also gives no spin.
    if (last && last->is_number_integer() && last->get<int64_t>() >= today)
        return json::object();
    // Stored before the skip is looked at, so a skipped spin uses up the day as well.
    io_Call.SetState("lastLoginDay", today);
    if (skip == "true")
        return json::object();
    return {{"spinResult", DrawWheelSpins(io_Call, kDailySpins)}};
}
}

json DrawWheelSpins(GameCall& io_Call, int64_t i_Spins)
{
    json spins = json::array();
    const GameTitleData& title = io_Call.title;
    int64_t remaining = i_Spins;
    // Every turn takes one spin and a Respin slot gives one back: starting from 1, a Respin on
    // spin 1 leaves 1, so spin 2 follows. The cap ends a run of respins.
    for (int64_t spinNumber = 1; remaining > 0 && spinNumber <= kMaxSpinsInOneGrant; ++spinNumber, --remaining)
    {
        // A spin number with a bonus list of its own stops only on the slots it lists.
        std::vector<const GameBonusSlot*> slots;
        auto extra = title.dailyBonusExtra.find(spinNumber);
        if (extra != title.dailyBonusExtra.end() && !extra->second.empty())
        {
            // Ids without a slot in the title data are passed over; if none is left, the spins end
            // here with those drawn so far.
            for (const std::string& id : extra->second)
                if (const GameBonusSlot* slot = title.FindBonusSlot(id))
                    slots.push_back(slot);
        }
        else
            for (const GameBonusSlot& slot : title.dailyBonus)
                slots.push_back(&slot);
        if (slots.empty())
            break;
        const GameBonusSlot& slot = *slots[io_Call.rules.Draw(slots.size())];
        json spin = {{"id", slot.id}, {"type", slot.type}};
        if (slot.type == "Coins" || slot.type == "Bucks")
        {
            const int64_t amount = std::max<int64_t>(0, slot.quantity);
            io_Call.player.Credit(slot.type == "Coins" ? kCoins : kBucks, amount);
            spin["currency"] = GameText::Int(amount);
        }
        else if (slot.type == "Crate")
        {
            // A crate that is unknown or has nothing to give still appears in the answer, with no
            // "action" and an empty achievement list.
            spin["crateId"] = slot.crateId;
            spin["achievements"] = json::array();
            if (const GameCrate* crate = title.FindCrate(slot.crateId))
                if (std::optional<CrateOutcome> outcome = DrawCrateOutcome(io_Call.rules, title, *crate, io_Call.player.LoadWeapons()))
                {
                    spin["action"] = CrateAction(outcome->result);
                    spin["weapon_id"] = outcome->weaponId;
                    if (outcome->result == 2)
                        spin["upgrade_id"] = outcome->statId;
                    spin["achievements"] = ApplyCrateOutcome(io_Call, slot.crateId, *outcome);
                }
        }
        else if (slot.type == "Respin")
            ++remaining;
        spins.push_back(std::move(spin));
    }
    return spins;
}

void RegisterDailyRewardFunctions(CloudFunctionRegistry& o_Registry, std::shared_ptr<const GameRules> i_Rules)
{
    o_Registry.Register("CheckLastLogin", GameFunction(i_Rules, CheckLastLogin));
}
