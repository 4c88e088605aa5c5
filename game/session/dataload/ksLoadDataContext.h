#pragma once
#include "engine/core/Object.h"
#include "game/backend/results/ksFakeWheelResult.h"
#include "game/session/panels/ksPnlLoginLoading.h"

#include <functional>
#include <string>

// What a data-load routine takes from the flow that runs it: the loading panel it drives, the
// sign-in facts and developer switches it reads, the flags it writes back and the handlers it
// calls instead of its own callbacks. The flow fills one for each run; the routine keeps the
// copy for that run only. Pointers name fields of the flow, which outlives the routines it runs.
struct ksLoadDataContext
{
    WeakRef<ksPnlLoginLoading> m_LoadingPanel;

    // How the player signed in.
    bool m_UseFacebook = false;
    bool m_UseApple = false;

    // Analytics of the per-bundle downloads.
    bool m_AssetBundleStartDownloadEvents = false;
    bool m_AssetBundleEndDownloadEvents = false;

    // Developer switch: park this hand-made wheel when the menu has none to play.
    bool m_FakeWheel = false;
    ksFakeWheelResult m_FakeWheelResult;

    // The flow's "arrival at the loading screen was reported for this sign-in" flag; nothing
    // when the flow keeps none (the event is then sent on every run).
    bool* m_ArrivedLoadingEventRaised = nullptr;

    // Called instead of either callback when the title data asks for a newer client; the flow
    // shows its version dialog and stops the routine.
    std::function<void()> m_OnVersionCheckFailed;
    // The flow's bundle-cache clearing; without one the cache is cleared directly.
    std::function<bool()> m_ClearBundleCache;

    void SetProgress(float i_Fraction) const
    {
        if (ksPnlLoginLoading* panel = m_LoadingPanel.Get())
            panel->SetProgressBarFillPercentage(i_Fraction);
    }
    void SetDetail(const std::string& i_Text) const
    {
        if (ksPnlLoginLoading* panel = m_LoadingPanel.Get())
            panel->SetLoadingDetail(i_Text);
    }
};
