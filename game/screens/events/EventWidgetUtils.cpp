/*
 * Turns tournament data into the texts, sprites and prize figures that event widgets show. The
 * functions keep no state between calls: they read the title data, the localized texts and the
 * clock each time and write only to the labels, objects and sprites passed in. Time labels go
 * through ToLocal and CeilSeconds. The rule texts split the title data's entries into allowed and
 * excluded names before choosing a wording, and the prize functions work in whole currency units,
 * rounding fractions down.
 */
#include "game/screens/events/EventWidgetUtils.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/data/PlayFabTime.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/constants/Countdown.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Kestrune
{
namespace
{
// Adds the device's offset and marks the result as Local, so it reads as wall-clock time: with an
// offset of 120 minutes, 10:00 UTC becomes 12:00.
DateTime ToLocal(DateTime i_Utc)
{
    DateTime local = i_Utc.AddSeconds(Clock::Current().LocalOffsetMinutes() * 60.0);
    local.kind = DateTimeKind::Local;
    return local;
}

// Whole seconds, rounded up.
int32_t CeilSeconds(TimeSpan i_Span)
{
    // Rounding up keeps a countdown from reading zero while part of a second is left: 0.2 seconds
    // give 1. The clamp has to come before the cast, because converting a double outside the int32
    // range is undefined.
    const double seconds = std::ceil(i_Span.TotalSeconds());
    return static_cast<int32_t>(std::clamp(seconds, -2147483648.0, 2147483647.0));
}

std::string Join(const std::vector<std::string>& i_Names)
{
    std::string text;
    // The separator goes in front of a name only once there is text, so a single name stands
    // without one and an empty list gives an empty string.
    for (const std::string& name : i_Names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

bool InCategory(GameCategory i_Item, GameCategory i_Category)
{
    // The wildcards apply to the requested category only. An item that is itself marked All does
    // not match a request for one specific category.
    return i_Category == GameCategory::None || i_Category == GameCategory::All || i_Item == i_Category;
}

// The weapons' and ranges' choice: everything, everything but the few excluded, or the few allowed.
std::string ListText(const std::vector<std::string>& i_Allowed, const std::vector<std::string>& i_Excluded, const std::string& i_AllId,
                     const std::string& i_AllButId)
{
    // Decided by the exclusions alone, so two empty lists, as when there is no title data, also
    // give the "all" text.
    if (i_Excluded.empty())
        return TextManager::GetLocalizedTextMain(i_AllId);
    // Names the shorter side: 8 allowed and 2 excluded give the "all but" text with the 2 names,
    // while a tie of 3 and 3 lists the allowed ones. With nothing allowed the text is empty.
    if (i_Allowed.size() > i_Excluded.size())
        return TextManager::GetLocalizedTextMain(i_AllButId) + " " + Join(i_Excluded);
    return Join(i_Allowed);
}

// The product is taken in float and rounded down afterwards: 1.5 times 25 is 37.5 and gives 37.
int64_t FloorProduct(float i_Factor, int32_t i_Value) { return static_cast<int64_t>(std::floor(static_cast<double>(i_Factor * static_cast<float>(i_Value)))); }
}

std::string EventWidgetUtils::LocalDateTimeText(DateTime i_Utc)
{
    // Month before day, in a fixed order that does not follow the device's locale.
    const DateTime::Civil civil = ToLocal(i_Utc).ToCivil();
    char text[48];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d - %02d:%02d", civil.month, civil.day, civil.year, civil.hour, civil.minute);
    return text;
}

void EventWidgetUtils::UpdateTimeLabels(bool i_HasValidData, DateTime i_Start, DateTime i_End, UILabel* i_StartLabel, UILabel* i_EndLabel,
                                        UILabel* i_StartCountdown, UILabel* i_Duration)
{
    // All four labels are emptied, so a widget that is used again does not keep the times of the
    // event it showed before.
    if (!i_HasValidData)
    {
        for (UILabel* label : {i_StartLabel, i_EndLabel, i_StartCountdown, i_Duration})
            SetText(label, "");
        return;
    }
    // The shifted copies serve the duration and the countdown. LocalDateTimeText gets the
    // unshifted instants because it shifts by itself; handing it localStart would add the offset
    // twice.
    const DateTime localStart = ToLocal(i_Start);
    const DateTime localEnd = ToLocal(i_End);
    SetText(i_StartLabel, LocalDateTimeText(i_Start));
    SetText(i_EndLabel, LocalDateTimeText(i_End));
    SetText(i_Duration, Countdown::BuildString(CeilSeconds(localEnd - localStart)));
    const DateTime now = PlayFabTime::nowMain();
    // From the very moment of the start the countdown gives way to the "starting" text, so no zero
    // or negative span is counted down.
    SetText(i_StartCountdown, localStart > now ? Countdown::BuildString(CeilSeconds(localStart - now))
                                               : TextManager::GetLocalizedTextMain(PremiumTournamentUtils::s_LabelId_Event_Starting));
}

void EventWidgetUtils::SetText(UILabel* i_Label, const std::string& i_Text)
{
    if (i_Label)
        i_Label->SetText(i_Text);
}

void EventWidgetUtils::SetActive(const WeakRef<SceneObject>& i_Object, bool i_Active)
{
    if (SceneObject* object = i_Object.Get())
        object->SetActive(i_Active);
}

void EventWidgetUtils::SetSprites(const std::vector<WeakRef<UISprite>>& i_Sprites, const std::string& i_Sprite)
{
    for (const WeakRef<UISprite>& ref : i_Sprites)
        if (UISprite* sprite = ref.Get())
            sprite->spriteName = i_Sprite;
}

const std::string& EventWidgetUtils::CurrencySprite(CurrencyType i_Type, const std::string& i_Coins, const std::string& i_Bucks)
{
    // Static because the function returns a reference, and a temporary would dangle. The other two
    // results refer to the caller's own strings, which must outlive the use of the reference.
    static const std::string s_None;
    return i_Type == CurrencyType::Coins ? i_Coins : i_Type == CurrencyType::Bucks ? i_Bucks : s_None;
}

int32_t EventWidgetUtils::BuyIn(CurrencyType i_Type, const ksTDPremiumTournamentEventLeague& i_League)
{
    return i_Type == CurrencyType::Coins ? i_League.coinsBuyIn() : i_Type == CurrencyType::Bucks ? i_League.bucksBuyIn() : 0;
}

int64_t EventWidgetUtils::ShownPrize(int32_t i_Players, int32_t i_CoinsPool, int32_t i_BucksPool, int32_t i_CoinBuyIn, int32_t i_BuckBuyIn, int32_t i_K1,
                                     int32_t i_K2)
{
    const int64_t players = std::max(i_Players, 0);
    // A factor of zero or less counts as not set and takes the default. The operands are widened
    // before they are multiplied, which is what makes the products 64-bit.
    const int64_t k1 = i_K1 > 0 ? i_K1 : ksTDPremiumTournamentsConfig::s_DefaultFakePrizePool_K1;
    const int64_t k2 = i_K2 > 0 ? i_K2 : ksTDPremiumTournamentsConfig::s_DefaultFakePrizePool_K2;
    const int64_t coinBuyIn = i_CoinBuyIn;
    const int64_t buckBuyIn = i_BuckBuyIn;
    int64_t coins = 0;
    int64_t bucks = 0;
    if (players > k1)
    {
        // Either pool falling short holds back both. With k1 = 10, k2 = 20 and a buy-in of 100
        // coins and no bucks, 15 players with a pool of 1500 are under 20 * 100, so 10 * 100 =
        // 1000 is shown; a pool of 2000 is shown as it is.
        if (i_BucksPool < k2 * buckBuyIn || i_CoinsPool < k2 * coinBuyIn)
        {
            coins = k1 * coinBuyIn;
            bucks = k1 * buckBuyIn;
        }
        else
        {
            coins = i_CoinsPool;
            bucks = i_BucksPool;
        }
    }
    else
    {
        // Up to and including k1 players the figure grows with each registration: 4 players at 100
        // coins show 400.
        coins = coinBuyIn * players;
        bucks = buckBuyIn * players;
    }
    // One number stands for both currencies, and bucks are taken only when they exceed a thousand
    // times the coins: 0 coins and 50 bucks give 50, but 500 coins and 50 bucks give 500.
    return coins * 1000 < bucks ? bucks : coins;
}

int64_t EventWidgetUtils::MaxReward(const ksTDPremiumTournamentEvent& i_Event, const ksTDPremiumTournamentEventLeague& i_League)
{
    const ksTDPremiumTournamentEventRewardConfig& reward = i_Event.reward();
    // A count below one is reckoned as a single player, which also selects the one-player branch
    // in the loop.
    const int32_t competitors = i_League.competitors() > 1 ? i_League.competitors() : 1;
    int32_t coinsPool = 0;
    int32_t bucksPool = 0;
    PremiumTournamentUtils::GetRewardPool(&reward, competitors, i_League.coinsBuyIn(), i_League.bucksBuyIn(), coinsPool, bucksPool);
    if (coinsPool <= 0 && bucksPool <= 0)
        return 0;
    // The threshold itself still belongs to the fixed zones: with a threshold of 10, ten
    // competitors use the fixed table and eleven the percentage one.
    const bool percentage = competitors > reward.fixedToPercentageThreshold();
    const int zoneCount = percentage ? reward.rewardPercentageZoneCount() : reward.rewardFixedZoneCount();
    // The first zone with at least one player decides, because every case of the switch returns.
    // The loop only goes on past missing or empty zones, so the order of the zones matters.
    for (int i = 0; i < zoneCount; ++i)
    {
        const ksTDPremiumTournamentEventRewardZone* zone = nullptr;
        int64_t size = 0;
        if (percentage)
        {
            const ksTDPremiumTournamentEventRewardPercentageZone* share = reward.GetPercentageFixedZone(i);
            zone = share;
            // Rounded down to whole players: a zone of 0.05 holds one player out of 30
            // competitors, but none out of 10 and is then skipped.
            size = share ? static_cast<int64_t>(std::floor(share->playerPercentage() * static_cast<float>(competitors))) : 0;
        }
        else
        {
            const ksTDPremiumTournamentEventRewardFixedZone* fixed = reward.GetRewardFixedZone(i);
            zone = fixed;
            size = fixed ? fixed->playerCount() : 0;
        }
        // Also keeps the division by the zone's size below from dividing by zero.
        if (!zone || size < 1)
            continue;
        const float n = static_cast<float>(size);
        // The zone's share is split evenly among its players: 0.5 of a pool of 1000 for 2 players
        // gives 250 each.
        int64_t coins = static_cast<int64_t>(std::floor(zone->coinsPercentage() / n * static_cast<float>(coinsPool)));
        int64_t bucks = static_cast<int64_t>(std::floor(zone->bucksPercentage() / n * static_cast<float>(bucksPool)));
        // A lone player is shown at least the buy-in, and the zone's multiples are not applied.
        if (competitors == 1)
        {
            coins = std::max<int64_t>(coins, i_League.coinsBuyIn());
            bucks = std::max<int64_t>(bucks, i_League.bucksBuyIn());
        }
        else
        {
            // The lower bound comes first and the upper one last, so the upper one wins if they
            // cross. With a buy-in of 100 and multiples of 1.5 and 3, a share of 120 becomes 150
            // and one of 500 becomes 300.
            coins = std::max(coins, FloorProduct(zone->minBuyInMultiplier(), i_League.coinsBuyIn()));
            bucks = std::max(bucks, FloorProduct(zone->minBuyInMultiplier(), i_League.bucksBuyIn()));
            // Zero or less means no upper bound; applied as a limit, a zero would cut the reward
            // to nothing.
            if (zone->maxBuyInMultiplier() > 0.0f)
            {
                coins = std::min(coins, FloorProduct(zone->maxBuyInMultiplier(), i_League.coinsBuyIn()));
                bucks = std::min(bucks, FloorProduct(zone->maxBuyInMultiplier(), i_League.bucksBuyIn()));
            }
        }
        switch (PremiumTournamentUtils::GetEventCurrencyType(&i_Event, &i_League))
        {
        case CurrencyType::Coins:
            return coins;
        case CurrencyType::Bucks:
            return bucks;
        default:
            return 0;
        }
    }
    return 0;
}

std::string EventWidgetUtils::WeaponsText(const ksTDPremiumTournamentEventRules& i_Rules, GameCategory i_Category)
{
    std::vector<std::string> allowed;
    std::vector<std::string> excluded;
    if (const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain())
        for (int i = 0; i < titleData->weapons().weaponCount(); ++i)
        {
            const ksTDWeapon* weapon = titleData->weapons().GetWeapon(i);
            if (!weapon || !InCategory(weapon->category(), i_Category))
                continue;
            (PremiumTournamentUtils::IsWeaponAllowed(&i_Rules, weapon->id()) ? allowed : excluded).push_back(weapon->name());
        }
    return ListText(allowed, excluded, s_TextId_Weapons_All, s_TextId_Weapons_AllBut);
}

std::string EventWidgetUtils::RaritiesText(const ksTDPremiumTournamentEventRules& i_Rules, GameCategory i_Category)
{
    std::vector<std::string> allowed;
    bool anyExcluded = false;
    if (const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain())
        for (int i = 0; i < titleData->rarities().rarityCount(); ++i)
        {
            const ksTDRarity* rarity = titleData->rarities().GetRarity(i);
            if (!rarity)
                continue;
            // Rarities are not filtered by category beforehand; the category goes into the rule
            // test instead.
            if (PremiumTournamentUtils::IsWeaponRarityAllowed(&i_Rules, i_Category, rarity->id()))
                allowed.push_back(TextManager::GetLocalizedTextMain(rarity->name()));
            else
                anyExcluded = true;
        }
    // There is no "all but" wording here: a single exclusion is enough to list the allowed names,
    // and if none is allowed the text is empty.
    return anyExcluded ? Join(allowed) : TextManager::GetLocalizedTextMain(s_TextId_Rarities_All);
}

std::string EventWidgetUtils::SceneriesText(const ksTDPremiumTournamentEventRules& i_Rules, GameCategory i_Category)
{
    std::vector<std::string> allowed;
    std::vector<std::string> excluded;
    if (const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain())
        for (int i = 0; i < titleData->sceneries().sceneriesCount(); ++i)
        {
            const ksTDScenery* scenery = titleData->sceneries().GetScenery(i);
            // Training ranges and the tutorial range are dropped before the split, so they appear
            // in neither list and do not tip the comparison of sizes in ListText.
            if (!scenery || scenery->useInTraining() || scenery->id() == s_TutorialRangeId || !InCategory(scenery->category(), i_Category))
                continue;
            // A scenery's name is looked up by its id, whereas a weapon shows its stored name
            // unchanged.
            const std::string name = TextManager::GetLocalizedTextMain("lbl_" + scenery->id());
            (PremiumTournamentUtils::IsSceneryAllowed(&i_Rules, scenery->id()) ? allowed : excluded).push_back(name);
        }
    return ListText(allowed, excluded, s_TextId_Sceneries_All, s_TextId_Sceneries_AllBut);
}
}
