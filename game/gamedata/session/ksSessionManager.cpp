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

namespace
{
// The live instance of a service, found as the service's own lookup would, but never made.
template <typename T>
T* Existing()
{
    if (T* instance = T::ExistingInstance())
        return instance;
    return T::IsQuitting() ? nullptr : Engine::Get().FindObjectOfType<T>();
}
}

void ksSessionManager::Restart()
{
    // Services that do not exist are skipped rather than created by the restart itself.
    if (ksPlayFabManager* backend = Existing<ksPlayFabManager>())
        backend->Restart();
    if (ksTimers* timers = Existing<ksTimers>())
        timers->Restart();
    // The persistent panels are fetched from their registry; without it there are none.
    if (Existing<ksStaticUI>())
        ksUI::Restart();
    if (ksEffectPlayer* effects = Existing<ksEffectPlayer>())
        effects->Restart();
    if (MobileGameServices* gameServices = Existing<MobileGameServices>())
        gameServices->Restart();
    if (GoogleMobileAd* ads = Existing<GoogleMobileAd>())
        ads->Restart();
    if (MusicPlayer* music = Existing<MusicPlayer>())
        music->Stop();
    if (Existing<ksStaticUI>())
        ksUI::Open(ksStaticUI::GetPanelMain<ksPnlLoading>("pnl_loading"));
    Engine::Get().LoadScene(Kestrune::SceneName::GetSceneName(Kestrune::GameScene::Login));
}

void ksSessionManager::Logout()
{
    BackendClient::OverwriteAuthenticationContext("INVALID_TOKEN", "INVALID_SESSION_TICKET");
}
