#pragma once
#include "engine/core/Object.h"
#include "engine/time/DateTime.h"
#include "game/gamedata/constants/CurrencyType.h"
#include "game/gamedata/constants/GameCategory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SceneObject;
class UILabel;
class UISprite;
class ksTDPremiumTournamentEvent;
class ksTDPremiumTournamentEventLeague;
class ksTDPremiumTournamentEventRules;

namespace Kestrune
{
// What the event card and the details popup show of an event: the time labels, the entry
// rules per sight category and the prize figures.
class EventWidgetUtils
{
public:
    static inline const std::string s_TextId_Weapons_All = "lbl_event_available_weapons_01";
    static inline const std::string s_TextId_Weapons_AllBut = "lbl_event_available_weapons_02";
    static inline const std::string s_TextId_Rarities_All = "lbl_event_available_rarities_01";
    static inline const std::string s_TextId_Sceneries_All = "lbl_event_available_sceneries_01";
    static inline const std::string s_TextId_Sceneries_AllBut = "lbl_event_available_sceneries_02";
    static inline const std::string s_TutorialRangeId = "ScenarioTutorial";

    // A UTC instant in the device's local time: the short date, " - ", the short time.
    static std::string LocalDateTimeText(DateTime i_Utc);
    // Fills the four time labels (any may be missing); all empty without valid data.
    static void UpdateTimeLabels(bool i_HasValidData, DateTime i_Start, DateTime i_End, UILabel* i_StartLabel, UILabel* i_EndLabel,
                                 UILabel* i_StartCountdown, UILabel* i_Duration);

    static void SetText(UILabel* i_Label, const std::string& i_Text);
    // Shows or hides the object when it is still there.
    static void SetActive(const WeakRef<SceneObject>& i_Object, bool i_Active);
    // Every picture of the list shows the sprite ("" for none).
    static void SetSprites(const std::vector<WeakRef<UISprite>>& i_Sprites, const std::string& i_Sprite);
    static const std::string& CurrencySprite(CurrencyType i_Type, const std::string& i_Coins, const std::string& i_Bucks);
    // The league's buy-in in the event's currency; 0 for None.
    static int32_t BuyIn(CurrencyType i_Type, const ksTDPremiumTournamentEventLeague& i_League);

    // The prize the popup shows for a number of registered players: the pools while enough
    // players make them worth showing, else a few buy-ins. Worked out in 64 bits, so large
    // buy-ins and counts cannot wrap.
    static int64_t ShownPrize(int32_t i_Players, int32_t i_CoinsPool, int32_t i_BucksPool, int32_t i_CoinBuyIn, int32_t i_BuckBuyIn, int32_t i_K1,
                              int32_t i_K2);
    // The prize of the first place of a full league, in the event's currency: the first
    // paying zone's share of the pool at the league's competitor count, held within the
    // zone's buy-in multiples.
    static int64_t MaxReward(const ksTDPremiumTournamentEvent& i_Event, const ksTDPremiumTournamentEventLeague& i_League);

    // The texts of a category's entry rules (None or All take every entry).
    static std::string WeaponsText(const ksTDPremiumTournamentEventRules& i_Rules, GameCategory i_Category);
    static std::string RaritiesText(const ksTDPremiumTournamentEventRules& i_Rules, GameCategory i_Category);
    static std::string SceneriesText(const ksTDPremiumTournamentEventRules& i_Rules, GameCategory i_Category);
};
}
