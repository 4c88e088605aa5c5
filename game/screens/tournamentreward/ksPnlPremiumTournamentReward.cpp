/*
 * Writes the outcome of a tournament event into a popup with two alternative layouts, one for a
 * prize and one for a message. Each Set operation first switches to its layout and then fills the
 * title, the texts and the label of the shared button. The button does the same in both cases: it
 * raises onProceedEvent, and only while the panel is enabled. No outcome is stored here; it lives
 * only in the labels.
 */
#include "game/screens/tournamentreward/ksPnlPremiumTournamentReward.h"

#include "game/core/text/TextManager.h"
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"

namespace
{
std::string Text(const std::string& i_Id) { return TextManager::GetLocalizedTextMain(i_Id); }

// A label that is not wired or no longer exists is skipped, so the callers need no checks of their
// own.
void Write(const WeakRef<UILabel>& i_Label, const std::string& i_Text)
{
    if (UILabel* label = i_Label.Get())
        label->SetText(i_Text);
}

void Show(const WeakRef<SceneObject>& i_Object, bool i_Visible)
{
    if (SceneObject* object = i_Object.Get())
        object->SetActive(i_Visible);
}
}

void ksPnlPremiumTournamentReward::OnEnable()
{
    ksUIPanel::OnEnable();
    if (UIButton* button = m_Button.Get())
        m_ButtonClick = button->onClick.Connect(this, &ksPnlPremiumTournamentReward::OnButtonClicked);
}

void ksPnlPremiumTournamentReward::OnDisable() { m_ButtonClick.Disconnect(); }

// Hides the other layout first, so the two are not active together.
void ksPnlPremiumTournamentReward::ShowRewardLayout()
{
    Show(m_NoRewardLayout, false);
    Show(m_RewardLayout, true);
}

void ksPnlPremiumTournamentReward::ShowNoRewardLayout()
{
    Show(m_RewardLayout, false);
    Show(m_NoRewardLayout, true);
}

// The 0-based place is widened to 64 bits before 1 is added, so even the largest 32-bit value
// cannot overflow.
void ksPnlPremiumTournamentReward::SetRewards(const std::string& i_EventName, int32_t i_PlayerPosition, int32_t i_PlayerCount, int32_t i_Coins,
                                              int32_t i_Bucks)
{
    ShowRewardLayout();
    Write(m_Title, i_EventName);
    Write(m_Reward_Row1_Label, Text(s_TextId_Reward_Row1_Label));
    // The place is shown 1-based: "You finished # 1 out of 12."
    Write(m_Reward_Row2_Label, Text(s_TextId_Reward_Row2_Label) + " # " + std::to_string(static_cast<int64_t>(i_PlayerPosition) + 1) + " " +
                                   Text(Kestrune::PremiumTournamentUtils::s_LabelId_EventPosition_OutOf_01) + " " + std::to_string(i_PlayerCount) +
                                   ".");
    Write(m_Reward_Row3_Label, Text(s_TextId_Reward_Row3_Label));
    // The plus sign is fixed text, so a prize without coins reads "+0".
    Write(m_Reward_Coins, "+" + std::to_string(i_Coins));
    Write(m_Reward_Bucks, "+" + std::to_string(i_Bucks));
    Write(m_Reward_Row4_Label, Text(s_TextId_Reward_Row4_Label));
    Write(m_ButtonLabel, Text(s_TextId_RedeemButton));
}

void ksPnlPremiumTournamentReward::SetNoRewards() { SetNoRewardTexts(s_TextId_NoReward); }

void ksPnlPremiumTournamentReward::SetNotJoined() { SetNoRewardTexts(s_TextId_NotJoined); }

// Both no-prize outcomes share everything but the message.
void ksPnlPremiumTournamentReward::SetNoRewardTexts(const std::string& i_MessageId)
{
    ShowNoRewardLayout();
    Write(m_Title, Text(s_TextId_TitleNoReward));
    Write(m_NoReward_Label, Text(i_MessageId));
    Write(m_ButtonLabel, Text(s_TextId_ProceedButton));
}
