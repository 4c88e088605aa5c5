/*
 * Brings the running game back to the login scene by restarting the services that exist, then
 * showing the loading panel and loading the scene. Logging out is a separate path that only
 * overwrites the back end's credentials and neither restarts services nor changes the scene.
 */
#include "game/gamedata/session/ksSessionManager.h"

#include "engine/core/Engine.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/constants/SceneName.h"
#include "game/gamedata/timers/ksTimers.h"
#include "game/presentation/ads/GoogleMobileAd.h"
#include "game/presentation/audio/MusicPlayer.h"
#include "game/presentation/effects/ksEffectPlayer.h"
#include "game/presentation/gameservices/MobileGameServices.h"
#include "game/presentation/ui/ksPnlLoading.h"
#include "game/presentation/ui/ksStaticUI.h"
#include "game/presentation/ui/ksUI.h"
#include "platform/backend/BackendClient.h"

void ksSessionManager::Restart()
{
    // Services that do not exist are skipped rather than created by the restart itself.
    if (ksPlayFabManager* backend = ksPlayFabManager::ExistingInstance())
        backend->Restart();
    if (ksTimers* timers = ksTimers::ExistingInstance())
        timers->Restart();
    ksUI::Restart();
    if (ksEffectPlayer* effects = ksEffectPlayer::ExistingInstance())
        effects->Restart();
    if (MobileGameServices* gameServices = MobileGameServices::ExistingInstance())
        gameServices->Restart();
    if (GoogleMobileAd* ads = GoogleMobileAd::ExistingInstance())
        ads->Restart();
    if (MusicPlayer* music = MusicPlayer::ExistingInstance())
        music->Stop();
    // The panel comes from the static UI, so without that service no overlay is opened. It is
    // opened after ksUI::Restart, which therefore cannot act on it.
    if (ksStaticUI::ExistingInstance())
        ksUI::Open(ksStaticUI::GetPanelMain<ksPnlLoading>("pnl_loading"));
    // Unconditional and last: the login scene is requested even when none of the services above
    // exist.
    Engine::Get().LoadScene(Kestrune::SceneName::GetSceneName(Kestrune::GameScene::Login));
}

void ksSessionManager::Logout()
{
    // Both values are replaced together, so neither half of the old credentials remains in use.
    BackendClient::OverwriteAuthenticationContext("INVALID_TOKEN", "INVALID_SESSION_TICKET");
}
