/*
 * Builds the premium-tournament configuration from JSON text. Parse decodes the text and passes
 * the document to Read, which clears the old content, reads the client constants, builds the
 * tournaments and last computes when the snapshot becomes invalid. The helpers follow the nesting
 * of the document: tournament, event, then rules, leagues and reward. They write into objects
 * supplied by the caller or hand over new ones, and values are copied out, so the result does not
 * refer to the JSON document.
 */
#include "game/gamedata/tournaments/ksTDPremiumTournamentsConfig.h"

#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/gamedata/constants/GameCategoryUtils.h"

using nlohmann::json;
using Kestrune::GameCategory;

namespace
{
std::string Text(const json& i_Object, std::string_view i_Key)
{
    // When GetString yields nothing the result is empty text, so callers need not tell an absent
    // text from an empty one.
    return PlayFabUtils::GetString(i_Object, i_Key).value_or("");
}

// Calls i_Read for every object element of the array member; other elements are skipped.
template <typename Read>
void ForEachObject(const json& i_Object, std::string_view i_Key, Read&& i_Read)
{
    // A null array means there is nothing to read, so callers need no test of their own before
    // looping.
    if (const json* array = PlayFabUtils::ReadJsonArray(i_Object, i_Key))
        for (const json& element : *array)
            if (element.is_object())
                i_Read(element);
}

// Non-empty text elements of the array member.
template <typename Add>
void ForEachId(const json& i_Object, std::string_view i_Key, Add&& i_Add)
{
    // The type is tested before get_ref, which throws when the element is not a string.
    if (const json* array = PlayFabUtils::ReadJsonArray(i_Object, i_Key))
        for (const json& element : *array)
            if (element.is_string() && !element.get_ref<const std::string&>().empty())
                i_Add(element.get<std::string>());
}

// A decimal text that the document may leave out: a missing or null member (or a missing
// parent object) gives the fallback instead of 0.
int32_t ReadIntOr(const json* i_Object, std::string_view i_Key, int32_t i_Fallback)
{
    // The fallback covers absence only: a member that is present goes through ReadInt, and an
    // explicit zero stays 0.
    const json* member = PlayFabUtils::FindMember(i_Object, i_Key);
    return member == nullptr || member->is_null() ? i_Fallback : ksPlayFabUtils::ReadInt(i_Object, i_Key);
}

// Rarities are listed per single category; "all" or an unknown name lists nothing.
GameCategory RarityCategory(std::string_view i_Name)
{
    // All is folded into None so that ReadRules has a single value to test.
    const GameCategory category = Kestrune::GameCategoryUtils::GetGameCategory(i_Name);
    return category == GameCategory::All ? GameCategory::None : category;
}

// Appends to the lists without clearing them, so o_Rules is expected to be empty on entry.
void ReadRules(const json& i_Object, ksTDPremiumTournamentEventRules& o_Rules)
{
    ForEachId(i_Object, "sceneries", [&](std::string i_Id) { o_Rules.AddSceneryId(std::move(i_Id)); });
    ForEachId(i_Object, "weapons", [&](std::string i_Id) { o_Rules.AddWeaponId(std::move(i_Id)); });
    // Two entries with the same category add to the same list, in document order.
    ForEachObject(i_Object, "weapon_rarities", [&](const json& i_Entry) {
        const GameCategory category = RarityCategory(Text(i_Entry, "category"));
        // Skips the whole entry, so its ids are not read only to be refused one by one by
        // AddWeaponRarityId.
        if (category == GameCategory::None)
            return;
        ForEachId(i_Entry, "rarities", [&](std::string i_Id) { o_Rules.AddWeaponRarityId(category, std::move(i_Id)); });
    });
}

// Values go in unchecked: a league with an empty id or with its minimum level above its maximum is
// still added.
void ReadLeague(const json& i_Object, ksTDPremiumTournamentEventLeague& o_League)
{
    o_League.SetId(Text(i_Object, "league_id"));
    o_League.SetName(Text(i_Object, "league_name"));
    o_League.SetMinPlayerLevel(ksPlayFabUtils::ReadInt(i_Object, "min_player_level"));
    o_League.SetMaxPlayerLevel(ksPlayFabUtils::ReadInt(i_Object, "max_player_level"));
    o_League.SetCoinsBuyIn(ksPlayFabUtils::ReadInt(i_Object, "coins_buy_in"));
    o_League.SetBucksBuyIn(ksPlayFabUtils::ReadInt(i_Object, "bucks_buy_in"));
    o_League.SetCompetitors(ksPlayFabUtils::ReadInt(i_Object, "competitors"));
}

// Takes the base class, so fixed and percentage zones share this code; the caller adds the one
// value that differs.
void ReadZone(const json& i_Object, ksTDPremiumTournamentEventRewardZone& o_Zone)
{
    o_Zone.SetZoneId(Text(i_Object, "zone_id"));
    o_Zone.SetMinBuyInMultiplier(ksPlayFabUtils::ReadFloat(i_Object, "min_buy_in_multiplier"));
    o_Zone.SetMaxBuyInMultiplier(ksPlayFabUtils::ReadFloat(i_Object, "max_buy_in_multiplier"));
    o_Zone.SetCoinsPercentage(ksPlayFabUtils::ReadFloat(i_Object, "coins_percentage"));
    o_Zone.SetBucksPercentage(ksPlayFabUtils::ReadFloat(i_Object, "bucks_percentage"));
}

// The nine values of one currency, written through the setters of that currency.
struct CurrencySetters
{
    // The tables below are initialized by position, so this order must match theirs. Several
    // members have the same signature, so two swapped entries would compile and store values in
    // the wrong fields.
    void (ksTDPremiumTournamentEventRewardConfig::*extraPrizeAmount)(int32_t);
    void (ksTDPremiumTournamentEventRewardConfig::*extraPrizePerPlayer)(int32_t);
    void (ksTDPremiumTournamentEventRewardConfig::*threshold)(int32_t);
    void (ksTDPremiumTournamentEventRewardConfig::*thresholdBuyInMultiplier)(float);
    void (ksTDPremiumTournamentEventRewardConfig::*giveBackFactor)(float);
    void (ksTDPremiumTournamentEventRewardConfig::*minGiveBackFactor)(float);
    void (ksTDPremiumTournamentEventRewardConfig::*maxGiveBackFactor)(float);
    void (ksTDPremiumTournamentEventRewardConfig::*minGiveBackFactorCompetitors)(int32_t);
    void (ksTDPremiumTournamentEventRewardConfig::*maxGiveBackFactorCompetitors)(int32_t);
};

using Reward = ksTDPremiumTournamentEventRewardConfig;
// Coins and bucks use the same JSON keys in separate objects; the table passed to ReadCurrency
// decides which fields receive the values.
constexpr CurrencySetters kCoins{&Reward::SetCoinsExtraPrizeAmount,        &Reward::SetCoinsExtraPrizePerPlayer,
                                 &Reward::SetCoinsThreshold,               &Reward::SetCoinsThresholdBuyInMultiplier,
                                 &Reward::SetCoinsGiveBackFactor,          &Reward::SetMinCoinsGiveBackFactor,
                                 &Reward::SetMaxCoinsGiveBackFactor,       &Reward::SetMinCoinsGiveBackFactorCompetitors,
                                 &Reward::SetMaxCoinsGiveBackFactorCompetitors};
constexpr CurrencySetters kBucks{&Reward::SetBucksExtraPrizeAmount,        &Reward::SetBucksExtraPrizePerPlayer,
                                 &Reward::SetBucksThreshold,               &Reward::SetBucksThresholdBuyInMultiplier,
                                 &Reward::SetBucksGiveBackFactor,          &Reward::SetMinBucksGiveBackFactor,
                                 &Reward::SetMaxBucksGiveBackFactor,       &Reward::SetMinBucksGiveBackFactorCompetitors,
                                 &Reward::SetMaxBucksGiveBackFactorCompetitors};

// Writes all nine values, so once the currency object exists no initial value of that currency in
// the config survives, even for keys it leaves out.
void ReadCurrency(const json& i_Object, const CurrencySetters& i_Set, Reward& o_Reward)
{
    (o_Reward.*i_Set.extraPrizeAmount)(ksPlayFabUtils::ReadInt(i_Object, "extra_prize_amount"));
    (o_Reward.*i_Set.extraPrizePerPlayer)(ksPlayFabUtils::ReadInt(i_Object, "extra_prize_per_player"));
    (o_Reward.*i_Set.threshold)(ksPlayFabUtils::ReadInt(i_Object, "threshold"));
    (o_Reward.*i_Set.thresholdBuyInMultiplier)(ksPlayFabUtils::ReadFloat(i_Object, "threshold_buy_in_multiplier"));
    (o_Reward.*i_Set.giveBackFactor)(ksPlayFabUtils::ReadFloat(i_Object, "give_back_factor"));
    (o_Reward.*i_Set.minGiveBackFactor)(ksPlayFabUtils::ReadFloat(i_Object, "min_give_back_factor"));
    (o_Reward.*i_Set.maxGiveBackFactor)(ksPlayFabUtils::ReadFloat(i_Object, "max_give_back_factor"));
    (o_Reward.*i_Set.minGiveBackFactorCompetitors)(ksPlayFabUtils::ReadInt(i_Object, "min_give_back_factor_competitors"));
    (o_Reward.*i_Set.maxGiveBackFactorCompetitors)(ksPlayFabUtils::ReadInt(i_Object, "max_give_back_factor_competitors"));
}

void ReadReward(const json& i_Object, Reward& o_Reward)
{
    // A currency without its own object is skipped and keeps the initial values of the config.
    if (const json* coins = PlayFabUtils::ReadJsonObject(i_Object, "coins"))
        ReadCurrency(*coins, kCoins, o_Reward);
    if (const json* bucks = PlayFabUtils::ReadJsonObject(i_Object, "bucks"))
        ReadCurrency(*bucks, kBucks, o_Reward);
    // A split that is not given keeps the default threshold rather than 0, which would send
    // every event straight to the percentage zones.
    const json* split = PlayFabUtils::ReadJsonObject(i_Object, "split_rules");
    // Runs before the null test below because ReadIntOr accepts a null split and then gives the
    // default of 10.
    o_Reward.SetFixedToPercentageThreshold(
        ReadIntOr(split, "fixed_to_percentage_threshold", ksTDPremiumTournamentEventRewardConfig::s_DefaultFixedToPercentageThreshold));
    if (split == nullptr)
        return;
    // Zones keep their document order, which matters because they are listed from the top rank
    // down.
    ForEachObject(*split, "fixed_zones", [&](const json& i_Zone) {
        auto zone = std::make_unique<ksTDPremiumTournamentEventRewardFixedZone>();
        ReadZone(i_Zone, *zone);
        zone->SetPlayerCount(ksPlayFabUtils::ReadInt(i_Zone, "player_count"));
        o_Reward.AddRewardFixedZone(std::move(zone));
    });
    ForEachObject(*split, "percentage_zones", [&](const json& i_Zone) {
        auto zone = std::make_unique<ksTDPremiumTournamentEventRewardPercentageZone>();
        ReadZone(i_Zone, *zone);
        zone->SetPlayerPercentage(ksPlayFabUtils::ReadFloat(i_Zone, "player_percentage"));
        o_Reward.AddPercentageFixedZone(std::move(zone));
    });
}

// Fills an event that is expected to be newly constructed: the scalar fields are overwritten, but
// rules, leagues and zones are appended.
void ReadEvent(const json* i_Object, ksTDPremiumTournamentEvent& o_Event)
{
    // Leaving the event untouched is what makes a missing one an empty event.
    if (i_Object == nullptr)
        return;
    const json& object = *i_Object;
    o_Event.SetId(Text(object, "event_id"));
    o_Event.SetName(Text(object, "event_name"));
    o_Event.SetImageUrl(Text(object, "event_image_url"));
    // Text and date are read from the same member, so the original text remains available beside
    // the parsed value.
    o_Event.SetStartDateStr(Text(object, "start_date"));
    o_Event.SetStartDate(ksPlayFabUtils::ReadDate(object, "start_date", true));
    o_Event.SetEndDateStr(Text(object, "end_date"));
    o_Event.SetEndDate(ksPlayFabUtils::ReadDate(object, "end_date", true));
    o_Event.SetDuration(ksPlayFabUtils::ReadInt(object, "duration"));
    o_Event.SetStatistic(Text(object, "statistic"));
    o_Event.SetOpened(ksPlayFabUtils::ReadBool(object, "opened"));
    o_Event.SetMainColor(ksPlayFabUtils::ReadColor(object, "main_color"));
    if (const json* rules = PlayFabUtils::ReadJsonObject(object, "rules"))
        ReadRules(*rules, o_Event.rules());
    // An event without a leagues array ends up with a league count of 0.
    ForEachObject(object, "leagues", [&](const json& i_League) {
        auto league = std::make_unique<ksTDPremiumTournamentEventLeague>();
        ReadLeague(i_League, *league);
        o_Event.leagues().AddLeague(std::move(league));
    });
    if (const json* reward = PlayFabUtils::ReadJsonObject(object, "reward"))
        ReadReward(*reward, o_Event.reward());
}

// Always returns a tournament, even for an empty object; missing parts show up as empty text and
// default events.
std::unique_ptr<ksTDPremiumTournament> ReadTournament(const json& i_Object)
{
    auto tournament = std::make_unique<ksTDPremiumTournament>();
    tournament->SetId(Text(i_Object, "tournament_id"));
    tournament->SetName(Text(i_Object, "name"));
    tournament->SetMaxUsedStats(ksPlayFabUtils::ReadInt(i_Object, "max_used_stats"));
    tournament->SetStatisticPrefix(Text(i_Object, "statistic_prefix"));
    // The four events live inside the tournament and are filled by reference, so a null object
    // needs no separate case here.
    ReadEvent(PlayFabUtils::ReadJsonObject(i_Object, "event_config"), tournament->eventConfig());
    ReadEvent(PlayFabUtils::ReadJsonObject(i_Object, "running_event"), tournament->runningEvent());
    ReadEvent(PlayFabUtils::ReadJsonObject(i_Object, "next_event"), tournament->nextEvent());
    ReadEvent(PlayFabUtils::ReadJsonObject(i_Object, "future_event"), tournament->futureEvent());
    ForEachObject(i_Object, "last_completed_events", [&](const json& i_Event) {
        auto event = std::make_unique<ksTDPremiumTournamentEvent>();
        // The element is known to be an object, so its address can be passed to the reader that
        // otherwise accepts null.
        ReadEvent(&i_Event, *event);
        tournament->AddLastCompletedEvent(std::move(event));
    });
    return tournament;
}
}

// With duplicate ids the first tournament wins; later ones can be reached only by index.
int ksTDPremiumTournamentsConfig::FindIndexOf(std::string_view i_Id) const
{
    for (size_t i = 0; i < m_Tournaments.size(); ++i)
        if (m_Tournaments[i]->id() == i_Id)
            return static_cast<int>(i);
    return -1;
}

void ksTDPremiumTournamentsConfig::AddTournament(std::unique_ptr<ksTDPremiumTournament> i_Tournament)
{
    // Keeping null out lets FindIndexOf and ComputeSnapshotInvalidationTime dereference the
    // entries without a test.
    if (i_Tournament)
        m_Tournaments.push_back(std::move(i_Tournament));
}

void ksTDPremiumTournamentsConfig::Clear()
{
    // The prize-pool constants and the snapshot invalidation time are not reset here; they change
    // when Read gets an object.
    m_ClientTimeTolerance = 0.0f;
    m_FakeUserPlayFabId.clear();
    m_Tournaments.clear();
}

// Takes the earliest end among the running events. Ends on the 5th and the 3rd give the 3rd; with
// no tournaments the result is s_MaxDate. A tournament without a running event counts with
// DateTime::MinValue(), which then becomes the result.
void ksTDPremiumTournamentsConfig::ComputeSnapshotInvalidationTime()
{
    DateTime earliest = s_MaxDate;
    for (const auto& tournament : m_Tournaments)
        if (tournament->runningEvent().endDate() < earliest)
            earliest = tournament->runningEvent().endDate();
    m_SnapshotInvalidationTime = earliest;
}

void ksTDPremiumTournamentsConfig::Read(const json* i_Object)
{
    // Clearing comes first, so a null or non-object document leaves no tournaments, and reading
    // twice does not append to the earlier list.
    Clear();
    if (i_Object == nullptr || !i_Object->is_object())
        return;
    const json& object = *i_Object;
    m_FakeUserPlayFabId = Text(object, "fake_user_playfab_id");
    // Prize-pool constants the document does not give take their defaults: 0 would show an
    // empty estimated pool.
    const json* clientConfig = PlayFabUtils::ReadJsonObject(object, "client_config");
    // The client object may be null here; the reads below take it as a pointer, so no branch is
    // needed.
    m_ClientTimeTolerance = ksPlayFabUtils::ReadFloat(clientConfig, "time_tolerance");
    // An explicit 0 in the document is kept; only a missing or null member takes the default.
    m_FakePrizePool_K1 = ReadIntOr(clientConfig, "fake_prize_pool_k1", s_DefaultFakePrizePool_K1);
    m_FakePrizePool_K2 = ReadIntOr(clientConfig, "fake_prize_pool_k2", s_DefaultFakePrizePool_K2);
    ForEachObject(object, "tournaments", [&](const json& i_Tournament) { AddTournament(ReadTournament(i_Tournament)); });
    // Must follow the loop above, because it looks at the tournaments just added.
    ComputeSnapshotInvalidationTime();
}

void ksTDPremiumTournamentsConfig::Parse(const std::optional<std::string>& i_Text)
{
    // Clearing before the decode drops the old tournaments whatever the decode gives; Read clears
    // again because it can also be called directly.
    Clear();
    const std::optional<json> document = PlayFabUtils::DeserializeObject(i_Text);
    // Text that yields no document becomes null, which Read treats as an empty configuration. The
    // document lives until this call returns, long enough for the pointer.
    Read(document ? &*document : nullptr);
}
