/*
 * Fills the player's profile page with a snapshot taken in Refresh: plate, currencies, id, match
 * statistics and recent achievements. While enabled it connects to its buttons but to no data
 * events, so a changed balance or statistic appears at the next Refresh. A missing widget is
 * passed over and the rest of the page is still filled.
 */
#include "game/screens/profile/ksPnlPlayerProfile.h"

#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/economy/PlayFabEconomy.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/core/math/MathUtils.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/Currency.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/rules/AchievementUtils.h"
#include "game/gamedata/rules/PlayerLevel.h"
#include "game/presentation/assets/ksAssetUtils.h"
#include "game/screens/profile/ksPlayerCardUtils.h"

#include <algorithm>

namespace
{
// Does nothing for a label that is not set or no longer exists, so callers need not test each one.
void SetLabel(const WeakRef<UILabel>& i_Label, std::string i_Text)
{
    if (UILabel* label = i_Label.Get())
        label->SetText(std::move(i_Text));
}
}

void ksPnlPlayerProfile::Awake() { ksUIPanel::Awake(); }

void ksPnlPlayerProfile::OnEnable()
{
    ksUIPanel::OnEnable();
    if (UIButton* button = m_CoinsPlusButton.Get())
        m_CoinsPlusClick = button->onClick.Connect(this, &ksPnlPlayerProfile::OnCoinsPlusClicked);
    if (UIButton* button = m_BucksPlusButton.Get())
        m_BucksPlusClick = button->onClick.Connect(this, &ksPnlPlayerProfile::OnBucksPlusClicked);
    if (UIButton* button = m_AchievementButton.Get())
        m_AchievementClick = button->onClick.Connect(this, &ksPnlPlayerProfile::OnAchievementClicked);
    if (UIButton* button = m_BackButton.Get())
        m_BackClick = button->onClick.Connect(this, &ksPnlPlayerProfile::OnBackClicked);
    // With m_RefreshOnOpen off the page opens with the texts it last had, until Refresh is called.
    if (m_RefreshOnOpen)
        Refresh();
}

void ksPnlPlayerProfile::OnDisable()
{
    m_CoinsPlusClick.Disconnect();
    m_BucksPlusClick.Disconnect();
    m_AchievementClick.Disconnect();
    m_BackClick.Disconnect();
}

void ksPnlPlayerProfile::Refresh()
{
    const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    if (ksUIPlayer* plate = m_Player.Get())
    {
        plate->SetPlayerName(Kestrune::PlayerCardUtils::GetPlayerName());
        plate->SetProfilePicture(Kestrune::PlayerCardUtils::GetPlayerIcon());
        // Without statistics the plate shows level 1 and 0 points, the same fallback the
        // leaderboard uses for the player's own row.
        const int32_t level = statistics ? statistics->level() : 1;
        const int32_t points = statistics ? statistics->xpPoints() : 0;
        plate->SetXP(level, points, Kestrune::PlayerLevel::ComputeNextLevelXp(level));
    }
    SetLabel(m_Bucks, std::to_string(PlayFabEconomy::GetCurrencyMain(Kestrune::Currency::GetCurrencyCode(Kestrune::CurrencyType::Bucks))));
    SetLabel(m_Coins, std::to_string(PlayFabEconomy::GetCurrencyMain(Kestrune::Currency::GetCurrencyCode(Kestrune::CurrencyType::Coins))));
    // The bracketed codes are label colour markup. [-] ends the colour, so only the localized
    // caption is tinted and the id keeps the label's own colour.
    SetLabel(m_PlayerId, "[c3b877]" + TextManager::GetLocalizedTextMain("lbl_server_ID") + "[-]: " + PlayFabManager::currentUserPlayFabIdMain());
    // Without statistics these labels keep the text they had, unlike the plate above with its
    // fallback values.
    if (statistics)
    {
        const int32_t played = statistics->matchPlayed();
        const int32_t won = statistics->matchWon();
        const float percentage = played == 0 ? 100.0f : static_cast<float>(won) / static_cast<float>(played) * 100.0f;
        SetLabel(m_MatchWon, std::to_string(won));
        // Halves go to the even neighbour: 1 win of 8 is 12.5 and shows as 12 %, while 3 of 8 is
        // 37.5 and shows as 38 %.
        SetLabel(m_WinPercentage, std::to_string(static_cast<int64_t>(MathUtils::RoundHalfToEven(percentage))) + " %");
        SetLabel(m_PerfectHit, std::to_string(statistics->perfectHit()));
        SetLabel(m_TargetHit, std::to_string(statistics->targetHit()) + "/" + std::to_string(statistics->totalShot()));
    }
    SetAchievementNotificationActive(Kestrune::PlayerCardUtils::HasRewardWaiting());
    RefreshLastUnlockedAchievements();
}

void ksPnlPlayerProfile::RefreshLastUnlockedAchievements()
{
    const ksPlayFabPlayerData* data = ksPlayFabManager::playerDataMain();
    if (!data)
        return;
    const ksPDLastUnlockedAchievements& recent = data->lastUnlockedAchievements();
    const int count = recent.achievementCount();
    const int slots = static_cast<int>(m_LastUnlockedAchievements.size());
    // Slots are filled from the end of the list: with 5 entries and 3 slots, slots 0, 1 and 2 take
    // entries 4, 3 and 2. With fewer entries than slots, min ends the loop before the entry index
    // falls below 0.
    for (int i = 0; i < std::min(count, slots); ++i)
    {
        ksUIAchievementMiniature* slot = GetUIAchievementMiniature(i);
        const ksPDLastUnlockedAchievement* entry = recent.GetAchievement(count - 1 - i);
        const ksTDAchievement* achievement = entry ? Kestrune::AchievementUtils::GetTDAchievement(entry->id()) : nullptr;
        if (!slot || !achievement)
            continue;
        slot->SetIcon(Sprite::Create(Kestrune::ksAssetUtils::GetAsset<Texture>(s_IconContainer, achievement->iconName())));
    }
    // Empties the slots beyond the list so that icons of an earlier Refresh do not stay: 2 entries
    // and 5 slots clear slots 2 to 4. With at least as many entries as slots it does not run.
    for (int i = count; i < slots; ++i)
        if (ksUIAchievementMiniature* slot = GetUIAchievementMiniature(i))
            slot->SetIcon(nullptr);
}

void ksPnlPlayerProfile::SetAchievementNotificationActive(bool i_Active)
{
    if (SceneObject* marker = m_AchievementNotification.Get())
        marker->SetActive(i_Active);
}

ksUIAchievementMiniature* ksPnlPlayerProfile::GetUIAchievementMiniature(int i_Index) const
{
    // The negative test has to come before the cast to size_t, which would turn -1 into a huge
    // index. Null can also come from a slot whose object is gone, so both loops above test the
    // result.
    if (i_Index < 0 || i_Index >= static_cast<int>(m_LastUnlockedAchievements.size()))
        return nullptr;
    return m_LastUnlockedAchievements[static_cast<size_t>(i_Index)].Get();
}
