/*
 * Fills the versus screen from the current match, the player's statistics and the opponent module.
 * Refresh does it in one pass of independent blocks: a source that is not there leaves its part of
 * the screen as it was, and each widget is tested before use. The pass ends with the check against
 * the running premium tournament, which shows or clears the custom message. BuildDetails makes the
 * record line for both plates.
 */
#include "game/screens/versus/ksPnlVersus.h"

#include "game/screens/ranges/ksUIScenery.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/modules/ksMatchModule.h"
#include "game/gamedata/modules/ksOpponentModule.h"
#include "game/gamedata/modules/ksPlayerModule.h"
#include "game/gamedata/rules/PlayerLevel.h"
#include "game/gamedata/rules/SceneryUtils.h"
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"
#include "game/presentation/assets/ksAssetUtils.h"

#include <algorithm>

void ksPnlVersus::OnEnable()
{
    ksUIPanel::OnEnable();
    if (m_RefreshOnOpen)
        Refresh();
}

// Losses are derived from the two counts: 10 played and 4 won give 6. With 3 played and 4 won the
// difference is -1, and max turns it into 0.
std::string ksPnlVersus::BuildDetails(int32_t i_MatchPlayed, int32_t i_MatchWon)
{
    return "(" + TextManager::GetLocalizedTextMain(s_LabelId_Win) + " " + std::to_string(i_MatchWon) + " - " +
           TextManager::GetLocalizedTextMain(s_LabelId_Lose) + " " + std::to_string(std::max(0, i_MatchPlayed - i_MatchWon)) + ")";
}

void ksPnlVersus::Refresh()
{
    const ksMatchModule* match = GameModulesManager::GetModuleMain<ksMatchModule>();
    // A missing match module and a range unknown to the title data both give null here, and the
    // picture, names and prize then stay unchanged.
    if (const ksTDScenery* scenery = match ? Kestrune::SceneryUtils::GetTDScenery(match->sceneryId()) : nullptr)
    {
        if (UITexture* background = m_Background.Get())
        {
            background->textureName.clear();
            background->mainTexture = Kestrune::ksAssetUtils::GetAsset<Texture>("icone", scenery->sceneryIconName());
        }
        // The range by the name its card gives it; several ranges share a scene, so the
        // scene's name alone would name another range.
        if (UILabel* name = m_SceneryName.Get())
            name->SetText(TextManager::GetLocalizedTextMain(ksUIScenery::s_NameTextIdPrefix + scenery->id()));
        if (UILabel* location = m_SceneryLocation.Get())
            location->SetText(TextManager::GetLocalizedTextMain(scenery->sceneName()));
        // A refresh with a known range puts the prize back to 0, so SetPrize has to be called
        // after Refresh, not before it.
        SetPrize(0);
    }

    if (const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain())
    {
        if (ksUIPlayer* player = m_Player.Get())
        {
            const ksPlayerModule* playerModule = GameModulesManager::GetModuleMain<ksPlayerModule>();
            // The player's icon is turned into a Sprite here, while the opponent's plate below is
            // given an image URL. Without an icon the plate receives null.
            player->SetProfilePicture(playerModule && playerModule->playerIcon() ? Sprite::Create(playerModule->playerIcon()) : nullptr);
            const ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain();
            // The display name stands in while there is no player data.
            player->SetPlayerName(playerData ? playerData->playerName().playerName() : ksPlayFabManager::userDisplayNameMain());
            player->SetXP(statistics->level(), statistics->xpPoints(), Kestrune::PlayerLevel::ComputeNextLevelXp(statistics->level()));
        }
        if (UILabel* details = m_PlayerDetails.Get())
            details->SetText(BuildDetails(statistics->matchPlayed(), statistics->matchWon()));
    }

    if (const ksOpponentModule* opponent = GameModulesManager::GetModuleMain<ksOpponentModule>())
    {
        if (ksUIPlayer* plate = m_Opponent.Get())
        {
            plate->SetProfilePicture(opponent->profileImageUrl());
            plate->SetPlayerName(opponent->displayName());
            plate->SetXP(opponent->level(), opponent->xpPoints(), Kestrune::PlayerLevel::ComputeNextLevelXp(opponent->level()));
        }
        if (UILabel* details = m_OpponentDetails.Get())
            details->SetText(BuildDetails(opponent->matchPlayed(), opponent->matchWon()));
    }

    const ksTDPremiumTournamentEvent* event = Kestrune::PremiumTournamentUtils::activeEvent();
    // The message needs both a running event and a match whose range and weapon fail its check;
    // the early return keeps the lines below from hiding it again.
    if (event && match && !Kestrune::PremiumTournamentUtils::IsMatchValid(event, match->sceneryId(), match->weaponId()))
    {
        SetCustomMessageVisible(true);
        if (UILabel* label = m_CustomMessageLabel.Get())
            label->SetText(TextManager::GetLocalizedTextMain(s_LabelId_MatchNotValidForEvent));
        return;
    }
    SetCustomMessageVisible(false);
    if (UILabel* label = m_CustomMessageLabel.Get())
        label->SetText("");
}

void ksPnlVersus::SetPrize(int32_t i_Amount)
{
    if (UILabel* prize = m_Prize.Get())
        prize->SetText(std::to_string(i_Amount));
}

void ksPnlVersus::SetCustomMessageVisible(bool i_Visible)
{
    if (SceneObject* root = m_CustomMessageRoot.Get())
        root->SetActive(i_Visible);
}
