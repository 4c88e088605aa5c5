/*
 * Fills one card from title data and the player's backend data. Bind stores the range id and bet
 * and writes texts and pictures; RefreshData looks the range up again by that id for lock,
 * distance, dot and band, and does nothing while the id is unknown. Discounts are worked out from
 * the cached bet, and Update re-evaluates the event band. On a cloned card EnsureParts must swap
 * the part references before they are used, so Awake, OnEnable, Bind, RefreshData and the discount
 * setter call it first.
 */
#include "game/screens/ranges/ksUIScenery.h"

#include "engine/render/Texture.h"
#include "engine/scene/CopyRemap.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/catalogue/ksTDScenery.h"
#include "game/gamedata/constants/Countdown.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/resources/ksGameData.h"
#include "game/gamedata/rules/MeasuringUnit.h"
#include "game/gamedata/rules/SceneryUtils.h"
#include "game/gamedata/rules/WeaponUtils.h"
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"
#include "game/presentation/assets/ksAssetUtils.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
int32_t PlayerLevel()
{
    const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    return statistics ? statistics->level() : 1;
}

void SetActive(const WeakRef<SceneObject>& i_Object, bool i_Active)
{
    if (SceneObject* object = i_Object.Get())
        object->SetActive(i_Active);
}
}

// The part references are taken over as they stand, still naming the source's objects, and
// m_CopiedFrom remembers the source that EnsureParts needs to translate them. A new reference
// field belongs both here and in EnsureParts, or a clone loses it or keeps writing to the source's
// part.
ksUIScenery::ksUIScenery(const ksUIScenery& i_Other)
    : Component(i_Other), m_SelectionButton(i_Other.m_SelectionButton), m_Thumbnail(i_Other.m_Thumbnail),
      m_CategoryIcon(i_Other.m_CategoryIcon), m_SceneryName(i_Other.m_SceneryName), m_Prize(i_Other.m_Prize), m_Bet(i_Other.m_Bet),
      m_Discount(i_Other.m_Discount), m_Distance(i_Other.m_Distance), m_RequiredLevel(i_Other.m_RequiredLevel),
      m_DiscountRoot(i_Other.m_DiscountRoot), m_BlockedMask(i_Other.m_BlockedMask), m_InfoContent(i_Other.m_InfoContent),
      m_Notification(i_Other.m_Notification), m_EventBand(i_Other.m_EventBand), m_EventBandBack(i_Other.m_EventBandBack),
      m_EventBandLabel(i_Other.m_EventBandLabel), m_DefaultBetColor(i_Other.m_DefaultBetColor),
      m_DefaultBetShadowColor(i_Other.m_DefaultBetShadowColor), m_ReducedBetColor(i_Other.m_ReducedBetColor),
      m_ReducedBetShadowColor(i_Other.m_ReducedBetShadowColor), m_BandUseEventColor(i_Other.m_BandUseEventColor),
      m_FixedEventBandColor(i_Other.m_FixedEventBandColor), m_SceneryId(i_Other.m_SceneryId), m_Locked(i_Other.m_Locked),
      m_CurrentBetCache(i_Other.m_CurrentBetCache), m_CopiedFrom(&i_Other)
{
}

// Acts only on a clone whose source still exists and that has its own scene object. Before the
// clone is placed the call returns with m_CopiedFrom kept, so a later call can finish the work.
void ksUIScenery::EnsureParts()
{
    const ksUIScenery* from = m_CopiedFrom.Get();
    if (!from || !gameObject())
        return;
    // Cleared first so that the remap happens once; a second pass would take references that
    // already name this card's parts for the source's.
    m_CopiedFrom.Reset();
    m_SelectionButton = CopyRemap::Part(*from, *this, m_SelectionButton.Get());
    m_Thumbnail = CopyRemap::Part(*from, *this, m_Thumbnail.Get());
    m_CategoryIcon = CopyRemap::Part(*from, *this, m_CategoryIcon.Get());
    m_SceneryName = CopyRemap::Part(*from, *this, m_SceneryName.Get());
    m_Prize = CopyRemap::Part(*from, *this, m_Prize.Get());
    m_Bet = CopyRemap::Part(*from, *this, m_Bet.Get());
    m_Discount = CopyRemap::Part(*from, *this, m_Discount.Get());
    m_Distance = CopyRemap::Part(*from, *this, m_Distance.Get());
    m_RequiredLevel = CopyRemap::Part(*from, *this, m_RequiredLevel.Get());
    m_DiscountRoot = CopyRemap::Object(*from, *this, m_DiscountRoot.Get());
    m_BlockedMask = CopyRemap::Object(*from, *this, m_BlockedMask.Get());
    m_InfoContent = CopyRemap::Object(*from, *this, m_InfoContent.Get());
    m_Notification = CopyRemap::Object(*from, *this, m_Notification.Get());
    m_EventBand = CopyRemap::Object(*from, *this, m_EventBand.Get());
    m_EventBandBack = CopyRemap::Part(*from, *this, m_EventBandBack.Get());
    m_EventBandLabel = CopyRemap::Part(*from, *this, m_EventBandLabel.Get());
}

void ksUIScenery::Awake() { EnsureParts(); }

// Takes the fixed band colour from the sprite, replacing the field's value, so that
// UpdateEventBand can restore it after an event's colour has been painted over it.
void ksUIScenery::Start()
{
    if (const UISprite* back = m_EventBandBack.Get())
        m_FixedEventBandColor = back->color;
}

void ksUIScenery::OnEnable()
{
    EnsureParts();
    if (UIButton* button = m_SelectionButton.Get())
        m_SelectionClick = button->onClick.Connect(this, &ksUIScenery::OnSelectionButtonClicked);
}

void ksUIScenery::OnDisable() { m_SelectionClick.Disconnect(); }

void ksUIScenery::Update() { UpdateEventBand(); }

void ksUIScenery::OnSelectionButtonClicked()
{
    // The flag comes from the last RefreshData that had statistics, or from the copied card. Bind
    // leaves it alone, so a rebound card needs a RefreshData.
    if (m_Locked)
        return;
    m_OnScenerySelectedEvent.Raise(m_SceneryId);
}

void ksUIScenery::Bind(const std::string& i_SceneryId) { Bind(Kestrune::SceneryUtils::GetTDScenery(i_SceneryId)); }

void ksUIScenery::Bind(const ksTDScenery* i_Scenery)
{
    if (!i_Scenery)
        return;
    EnsureParts();
    m_SceneryId = i_Scenery->id();
    if (UITexture* thumbnail = m_Thumbnail.Get())
    {
        thumbnail->textureName.clear();
        thumbnail->mainTexture = Kestrune::ksAssetUtils::GetAsset<Texture>(s_IconContainer, i_Scenery->sceneryIconName());
    }
    if (UILabel* name = m_SceneryName.Get())
        name->SetText(TextManager::GetLocalizedTextMain(s_NameTextIdPrefix + m_SceneryId));
    if (UILabel* prize = m_Prize.Get())
        prize->SetText(std::to_string(i_Scenery->prize()));
    // The bet has to be cached before the discount is reset, because SetBetDiscountPercentage
    // prints the fee from the cache. Zero percent also hides a discount left from an earlier
    // binding.
    m_CurrentBetCache = i_Scenery->bet();
    SetBetDiscountPercentage(0);
    if (UITexture* icon = m_CategoryIcon.Get())
    {
        icon->textureName.clear();
        icon->mainTexture = GetCategoryIcon(i_Scenery->category());
    }
    if (UILabel* level = m_RequiredLevel.Get())
        level->SetText(TextManager::GetLocalizedTextMain(s_RequiredLevel_Id) + " " + std::to_string(i_Scenery->entryLevel()));
}

// The saving is rounded down, so the fraction stays in the fee: a bet of 250 at 15 percent saves
// floor(37.5) = 37 and costs 213.
int32_t ksUIScenery::DiscountedBet(int32_t i_Bet, int32_t i_Percent)
{
    const int32_t percent = std::clamp(i_Percent, 0, 100);
    const float bet = static_cast<float>(i_Bet);
    const float fee = bet - std::floor((static_cast<float>(percent) / 100.0f) * bet);
    return static_cast<int32_t>(fee);
}

// Starts from the full cached bet on each call, so a new percent replaces the earlier one: 10 and
// then 20 on a bet of 100 ends at 80.
void ksUIScenery::SetBetDiscountPercentage(int32_t i_Percent)
{
    EnsureParts();
    const int32_t percent = std::clamp(i_Percent, 0, 100);
    const int32_t fee = DiscountedBet(m_CurrentBetCache, percent);
    if (UILabel* bet = m_Bet.Get())
    {
        bet->SetText(TextManager::GetLocalizedTextMain(s_TextId_EntryFee) + " " + std::to_string(fee));
        bet->color = percent > 0 ? m_ReducedBetColor : m_DefaultBetColor;
        bet->effectColor = percent > 0 ? m_ReducedBetShadowColor : m_DefaultBetShadowColor;
    }
    SetDiscountRootActive(i_Percent > 0);
    if (UILabel* discount = m_Discount.Get())
        discount->SetText("-" + std::to_string(percent) + "%");
}

void ksUIScenery::RefreshData()
{
    EnsureParts();
    const ksTDScenery* scenery = Kestrune::SceneryUtils::GetTDScenery(m_SceneryId);
    if (!scenery)
        return;
    const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    // Without statistics the lock and its two objects keep their last state, while distance, dot
    // and band are still brought up to date.
    if (statistics)
    {
        // Reaching the entry level is enough: with an entry level of 5, level 4 is locked and
        // level 5 is not.
        m_Locked = statistics->level() < scenery->entryLevel();
        SetActive(m_BlockedMask, m_Locked);
        SetActive(m_InfoContent, !m_Locked);
    }
    if (UILabel* distance = m_Distance.Get())
        distance->SetText(Kestrune::MeasuringUnit::AdaptTargetDistance(scenery->targetDistance()) + " " +
                          Kestrune::MeasuringUnit::localizedUnitLabel());

    // The dot needs every condition at once: player data, a range other than the first, a
    // sufficient level, a weapon of the range's category and a count of 0 for this range.
    bool dot = false;
    if (const ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain())
        dot = m_SceneryId != s_FirstSceneryId && PlayerLevel() >= scenery->entryLevel() &&
              Kestrune::WeaponUtils::GetPlayerWeaponCount(scenery->category()) > 0 &&
              playerData->victories().GetMatchForScenery(m_SceneryId) == 0;
    SetNotificationActive(dot);
    UpdateEventBand();
}

void ksUIScenery::SetNotificationActive(bool i_Active) { SetActive(m_Notification, i_Active); }
void ksUIScenery::SetEventBandActive(bool i_Active) { SetActive(m_EventBand, i_Active); }
void ksUIScenery::SetDiscountRootActive(bool i_Active) { SetActive(m_DiscountRoot, i_Active); }

std::shared_ptr<Texture> ksUIScenery::GetCategoryIcon(Kestrune::GameCategory i_Category)
{
    const ksGameCategoryData* data = ksGameData::GetGameCategoryDataMain(i_Category);
    return data ? data->icon() : nullptr;
}

void ksUIScenery::SetBandColor(Color i_Color)
{
    if (UISprite* back = m_EventBandBack.Get())
    {
        // The sprite's own alpha is kept, so only red, green and blue change and its transparency
        // survives each recolouring.
        i_Color.a = back->color.a;
        back->color = i_Color;
    }
}

void ksUIScenery::UpdateEventBand()
{
    const ksTDScenery* scenery = Kestrune::SceneryUtils::GetTDScenery(m_SceneryId);
    std::string tournamentId, eventId, leagueId;
    const ksTDPremiumTournamentEvent* event =
        scenery ? Kestrune::PremiumTournamentUtils::GetActiveEvent(tournamentId, eventId, leagueId) : nullptr;
    // An event is looked up only when the range was found, so past this check the scenery pointer
    // is valid too.
    if (!event)
    {
        SetEventBandActive(false);
        SetBandColor(m_FixedEventBandColor);
        if (UILabel* label = m_EventBandLabel.Get())
            label->SetText("");
        return;
    }
    SetEventBandActive(PlayerLevel() >= scenery->entryLevel() && Kestrune::PremiumTournamentUtils::IsSceneryAllowed(event, m_SceneryId));
    SetBandColor(m_BandUseEventColor ? event->mainColor() : m_FixedEventBandColor);
    if (UILabel* label = m_EventBandLabel.Get())
    {
        // Worked out anew on each call, so the countdown moves with Update. At 0 seconds or less
        // the ending text replaces it for as long as the event is still reported active.
        const int32_t seconds = Kestrune::PremiumTournamentUtils::GetSecondsToEnd(event);
        label->SetText(seconds <= 0 ? TextManager::GetLocalizedTextMain(s_TextId_EventEnding) : Kestrune::Countdown::BuildString(seconds));
    }
}
