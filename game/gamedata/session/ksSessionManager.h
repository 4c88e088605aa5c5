#pragma once
#include "game/core/runtime/Singleton.h"

// Starts the session over from the login scene when the game can no longer trust it (a long
// stay in the background, a revoked Apple credential, a "not authenticated" answer, a data
// load that can be neither retried nor cancelled). It has no state of its own.
class ksSessionManager : public Singleton<ksSessionManager>
{
public:
    // In one fixed order, each step skipped when its service is missing: the back-end layer
    // (catalogue, both player mirrors, queued calls, credentials), the timers, the persistent
    // panels, the running effects, game services, ad handlers, music; then the loading overlay
    // is shown and "Login" replaces the current scene at the end of the frame. Scene modules,
    // settings and every other service are left as they are.
    void Restart();
    // Spoils the current session's entity token and ticket, so the back end's next answer is
    // "not authenticated"; nothing without a session.
    void Logout();

    static void InitializeMain() { Instance(); }
    KS_TWIN(Restart)
    KS_TWIN(Logout)
};
