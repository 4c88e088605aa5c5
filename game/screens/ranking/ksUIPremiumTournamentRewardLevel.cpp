/*
 * Fills one row of the prize list: the places it covers, the coins and bucks for each player, and
 * the tint of the player's own band. Every setter calls EnsureParts before it touches a part, so a
 * fresh copy writes to its own labels and not to the template's, whichever call reaches it first.
 */
#include "game/screens/ranking/ksUIPremiumTournamentRewardLevel.h"

#include "engine/scene/CopyRemap.h"
#include "game/core/text/TextManager.h"

#include <algorithm>

void ksUIPremiumTournamentRewardLevel::EnsureParts()
{
    const ksUIPremiumTournamentRewardLevel* from = m_CopiedFrom.Get();
    // The link is kept while there is no game object, so a later call can still do the work.
    if (!from || !gameObject())
        return;
    // From here on the early return above is taken, and the parts are re-pointed only once.
    m_CopiedFrom.Reset();
    m_Back = CopyRemap::Part(*from, *this, m_Back.Get());
    m_Players = CopyRemap::Part(*from, *this, m_Players.Get());
    m_Coins = CopyRemap::Part(*from, *this, m_Coins.Get());
    m_Bucks = CopyRemap::Part(*from, *this, m_Bucks.Get());
}

void ksUIPremiumTournamentRewardLevel::SetPlayers(int i_MinPosition, int i_MaxPosition)
{
    EnsureParts();
    UILabel* label = m_Players.Get();
    if (!label)
        return;
    const int first = std::max(i_MinPosition, 0);
    const std::string pos = TextManager::GetLocalizedTextMain(s_TextId_Pos);
    // Places 3 to 5 read "4 - 6". When the maximum is not above the first place, as in 0 to 0, a
    // single number is shown, here "1".
    if (first < i_MaxPosition)
        label->SetText(pos + " " + std::to_string(first + 1) + " - " + std::to_string(i_MaxPosition + 1));
    else
        label->SetText(pos + " " + std::to_string(first + 1));
}

void ksUIPremiumTournamentRewardLevel::SetCoins(int i_Amount)
{
    EnsureParts();
    if (UILabel* label = m_Coins.Get())
        label->SetText("+" + std::to_string(i_Amount));
}

void ksUIPremiumTournamentRewardLevel::SetBucks(int i_Amount)
{
    EnsureParts();
    if (UILabel* label = m_Bucks.Get())
        label->SetText("+" + std::to_string(i_Amount));
}

void ksUIPremiumTournamentRewardLevel::SetIsCurrent(bool i_IsCurrent)
{
    EnsureParts();
    if (UIWidget* back = m_Back.Get())
        back->color = i_IsCurrent ? m_CurrentLevelColor : Color::white();
}
