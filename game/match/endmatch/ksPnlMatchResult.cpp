/*
 * Fills the result card from independent sources: the match module gives the range picture and
 * prize, the results module the outcome and scores, and the statistics and the opponent module the
 * two player plates. Refresh tests each source by itself, so one that is absent leaves its part of
 * the card as it was. SetPrize also caches what it shows, which lets the one-argument setters
 * change the prize or the increase and keep the other. Widgets are held weakly and tested before
 * use.
 */
#include "game/match/endmatch/ksPnlMatchResult.h"

#include "base/Invariant.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/modules/ksMatchModule.h"
#include "game/gamedata/modules/ksMatchResultsModule.h"
#include "game/gamedata/modules/ksOpponentModule.h"
#include "game/gamedata/modules/ksPlayerModule.h"
#include "game/gamedata/rules/PlayerLevel.h"
#include "game/gamedata/rules/SceneryUtils.h"
#include "game/presentation/assets/ksAssetUtils.h"

#include <algorithm>

void ksPnlMatchResult::OnEnable()
{
    ksUIPanel::OnEnable();
    if (m_RefreshOnOpen)
        Refresh();
}

void ksPnlMatchResult::SetLabel(const WeakRef<UILabel>& i_Label, const std::string& i_Text)
{
    if (UILabel* label = i_Label.Get())
        label->SetText(i_Text);
}

void ksPnlMatchResult::SetBackground(const WeakRef<UISprite>& i_Sprite, const std::string& i_Name)
{
    if (UISprite* sprite = i_Sprite.Get())
        sprite->spriteName = i_Name;
}

void ksPnlMatchResult::Refresh()
{
    const ksMatchModule* match = GameModulesManager::GetModuleMain<ksMatchModule>();
    if (const ksTDScenery* scenery = match ? Kestrune::SceneryUtils::GetTDScenery(match->sceneryId()) : nullptr)
    {
        if (UITexture* background = m_Background.Get())
        {
            background->textureName.clear();
            background->mainTexture = Kestrune::ksAssetUtils::GetAsset<Texture>(s_IconPack, scenery->sceneryIconName());
        }
        // A refresh starts again without an increase: the 0 also overwrites the cached percentage.
        // An increase earned by ads therefore has to be set after Refresh, and after an enable
        // that refreshes.
        SetPrize(scenery->prize(), 0);
    }

    if (const ksMatchResultsModule* results = GameModulesManager::GetModuleMain<ksMatchResultsModule>())
    {
        // Leaving outranks the scores: whatever the totals say, a player who left reads as the
        // loser, the score line is empty and the opponent gets the winner's background and
        // overlay.
        const bool left = results->matchLeft();
        const std::string& outcome = left                   ? s_LabelId_Lose
                                     : results->playerWon()  ? s_LabelId_Win
                                     : results->playerLost() ? s_LabelId_Lose
                                                             : s_LabelId_Draw;
        SetLabel(m_Result, TextManager::GetLocalizedTextMain(outcome));
        // Scores go out in the invariant culture like every number the game writes.
        SetLabel(m_Points, left ? std::string()
                                : Invariant::FormatFloat(results->playerScore()) + "  -  " + Invariant::FormatFloat(results->opponentScore()));
        // In a draw both flags are false, so both plates take the default background and neither
        // overlay shows.
        const bool playerWinner = results->playerWon() && !left;
        const bool opponentWinner = results->playerLost() || left;
        SetBackground(m_PlayerBackground, playerWinner ? m_WinPlayerBackground : m_DefaultPlayerBackground);
        SetPlayerWinOverlayActive(playerWinner);
        SetBackground(m_OpponentBackground, opponentWinner ? m_WinPlayerBackground : m_DefaultPlayerBackground);
        SetOpponentWinOverlayActive(opponentWinner);
    }

    if (const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain())
    {
        if (ksUIPlayer* player = m_Player.Get())
        {
            const ksPlayerModule* module = GameModulesManager::GetModuleMain<ksPlayerModule>();
            player->SetProfilePicture(module && module->playerIcon() ? Sprite::Create(module->playerIcon()) : nullptr);
            const ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain();
            // The name in the player data comes first; the account's display name stands in when
            // there is no player data.
            player->SetPlayerName(playerData ? playerData->playerName().playerName() : ksPlayFabManager::userDisplayNameMain());
            player->SetXP(statistics->level(), statistics->xpPoints(), Kestrune::PlayerLevel::ComputeNextLevelXp(statistics->level()));
        }
        SetLabel(m_PlayerDetails, BuildDetailString(statistics->matchPlayed(), statistics->matchWon()));
    }

    if (const ksOpponentModule* opponent = GameModulesManager::GetModuleMain<ksOpponentModule>())
    {
        if (ksUIPlayer* plate = m_Opponent.Get())
        {
            plate->SetProfilePicture(opponent->profileImageUrl());
            plate->SetPlayerName(opponent->displayName());
            plate->SetXP(opponent->level(), opponent->xpPoints(), Kestrune::PlayerLevel::ComputeNextLevelXp(opponent->level()));
        }
        SetLabel(m_OpponentDetails, BuildDetailString(opponent->matchPlayed(), opponent->matchWon()));
    }
}

// The percentage is only shown, not added to the prize: 500 with 20 reads "500 (+20%)" in the
// increased colour. With 0 or a negative percentage, which is cached as 0, it reads "500" in the
// default colour. The caches change only when the label exists.
void ksPnlMatchResult::SetPrize(int i_Prize, int i_Percentage)
{
    UILabel* label = m_Prize.Get();
    if (!label)
        return;
    const int percentage = std::max(i_Percentage, 0);
    m_CurrentPrizeCache = i_Prize;
    m_CurrentIncPercentageCache = percentage;
    std::string text = std::to_string(i_Prize);
    if (percentage > 0)
        text += " (+" + std::to_string(percentage) + "%)";
    label->SetText(text);
    label->color = percentage > 0 ? m_IncrementedPrizeColor : m_DefaultPrizeColor;
}

void ksPnlMatchResult::SetPlayerWinOverlayActive(bool i_Active)
{
    if (SceneObject* overlay = m_PlayerWinOverlay.Get())
        overlay->SetActive(i_Active);
}

void ksPnlMatchResult::SetOpponentWinOverlayActive(bool i_Active)
{
    if (SceneObject* overlay = m_OpponentWinOverlay.Get())
        overlay->SetActive(i_Active);
}

std::string ksPnlMatchResult::BuildDetailString(int i_MatchPlayed, int i_MatchWon)
{
    // Losses are whatever was played and not won: 10 played and 4 won give 6. A draw that was
    // counted as played lands among the losses.
    return "(" + TextManager::GetLocalizedTextMain(s_LabelId_WinSmall) + " " + std::to_string(i_MatchWon) + " - " +
           TextManager::GetLocalizedTextMain(s_LabelId_LoseSmall) + " " + std::to_string(std::max(i_MatchPlayed - i_MatchWon, 0)) + ")";
}
