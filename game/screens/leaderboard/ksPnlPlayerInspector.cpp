/*
 * Shows another player's record when SetData is handed one, and turns presses of the close button
 * into onCloseEvent while the panel is enabled.
 */
#include "game/screens/leaderboard/ksPnlPlayerInspector.h"

#include "game/core/math/MathUtils.h"
#include "game/gamedata/rules/PlayerLevel.h"

namespace
{
void SetLabel(const WeakRef<UILabel>& i_Label, std::string i_Text)
{
    if (UILabel* label = i_Label.Get())
        label->SetText(std::move(i_Text));
}
}

void ksPnlPlayerInspector::OnEnable()
{
    ksUIPanel::OnEnable();
    if (UIButton* button = m_CloseButton.Get(); button && !m_CloseClick.connected())
        m_CloseClick = button->onClick.Connect([this] { onCloseEvent.Raise(); });
}

void ksPnlPlayerInspector::OnDisable() { m_CloseClick.Disconnect(); }

int ksPnlPlayerInspector::WinPercentage(int i_MatchWon, int i_MatchPlayed)
{
    // A player who never played has won nothing: 0, not a perfect record.
    if (i_MatchPlayed <= 0)
        return 0;
    // The casts keep this from being an integer division, which would give 0 for every rate below
    // 100. 1 win of 8 is 12.5 and gives 12; 3 of 8 is 37.5 and gives 38.
    const float percentage = static_cast<float>(i_MatchWon) / static_cast<float>(i_MatchPlayed) * 100.0f;
    return static_cast<int>(MathUtils::RoundHalfToEven(percentage));
}

void ksPnlPlayerInspector::SetData(const ksPlayerInspectorData* i_Data)
{
    if (!i_Data)
        return;
    // The plate takes a ready sprite when the record has one and the picture's URL otherwise.
    // Without a plate the labels below are still filled.
    if (ksUIPlayer* plate = m_Player.Get())
    {
        plate->SetPlayerName(i_Data->m_PlayerName);
        if (i_Data->m_PlayerIcon)
            plate->SetProfilePicture(i_Data->m_PlayerIcon);
        else
            plate->SetProfilePicture(i_Data->m_PlayerIconUrl);
        plate->SetXP(i_Data->m_Level, i_Data->m_CurrentXp, Kestrune::PlayerLevel::ComputeNextLevelXp(i_Data->m_Level));
    }
    SetLabel(m_Won, std::to_string(i_Data->m_MatchWon));
    SetLabel(m_WinPercentage, std::to_string(WinPercentage(i_Data->m_MatchWon, i_Data->m_MatchPlayed)) + " %");
    SetLabel(m_PerfectHit, std::to_string(i_Data->m_PerfectHit));
    SetLabel(m_TargetHit, std::to_string(i_Data->m_TargetHit) + "/" + std::to_string(i_Data->m_TotalShots));
}
