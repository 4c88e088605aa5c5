#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIToggle.h"
#include "game/devtools/panels/ksPnlDebug.h"

#include <string>
#include <vector>

// The login scene's debug panel: controls that mirror the developer options (forced custom
// id, analytics and attribution echo and sending, a local asset-bundle server, the replay
// upload at the end of a match) and developer actions (a random test id, clearing the bundle
// cache, the ad network's test suite, a forced crash). Each control only raises its event.
class ksPnlDebugLogin : public ksPnlDebug
{
public:
    WeakRef<UIToggle> m_ToggleUseForcedCustomId;
    WeakRef<UIButton> m_ButtonGenerateRandomId;
    WeakRef<UIToggle> m_ToggleGameAnalyticsPrintEvents;
    WeakRef<UIToggle> m_ToggleGameAnalyticsSendEvents;
    WeakRef<UIToggle> m_ToggleAdjustPrintEvents;
    WeakRef<UIToggle> m_ToggleAdjustSendEvents;
    WeakRef<UIToggle> m_ToggleUseAssetBundleLocalServer;
    WeakRef<UIInput> m_InputLocalServerAddress;
    WeakRef<UIInput> m_InputLocalServerPort;
    WeakRef<UIButton> m_ButtonClearCache;
    WeakRef<UIButton> m_ButtonMediationTest;
    WeakRef<UIButton> m_ButtonForceCrash;
    WeakRef<UIToggle> m_ToggleUploadReplayLogic;
    WeakRef<UIInput> m_InputForcedCustomId;

    Event<bool> onForceIdChangedEvent;
    Event<> onGenerateRandomIdEvent;
    Event<bool> onGameAnalyticsPrintEventsChangedEvent;
    Event<bool> onGameAnalyticsSendEventsChangedEvent;
    Event<bool> onAdjustPrintEventsChangedEvent;
    Event<bool> onAdjustSendEventsChangedEvent;
    Event<bool> onUseAssetBundleLocalServerChangedEvent;
    Event<const std::string&> onLocalServerAddressChangedEvent;
    Event<const std::string&> onLocalServerPortChangedEvent;
    Event<> onClearCacheEvent;
    Event<> onMediationTestEvent;
    Event<> onForceCrashEvent;
    Event<bool> onUploadReplayLogicChangedEvent;
    Event<const std::string&> onForcedCustomIdChanged;

    // Write a control's value; skipped when the control is missing.
    void SetForceCustomId(bool i_Value) { SetToggle(m_ToggleUseForcedCustomId, i_Value); }
    void SetCustomId(const std::string& i_Value);
    void SetGameAnalyticsPrintEvents(bool i_Value) { SetToggle(m_ToggleGameAnalyticsPrintEvents, i_Value); }
    void SetGameAnalyticsSendEvents(bool i_Value) { SetToggle(m_ToggleGameAnalyticsSendEvents, i_Value); }
    void SetAdjustPrintEvents(bool i_Value) { SetToggle(m_ToggleAdjustPrintEvents, i_Value); }
    void SetAdjustSendEvents(bool i_Value) { SetToggle(m_ToggleAdjustSendEvents, i_Value); }
    void SetUploadReplayLogic(bool i_Value) { SetToggle(m_ToggleUploadReplayLogic, i_Value); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void SetToggle(const WeakRef<UIToggle>& i_Toggle, bool i_Value)
    {
        if (UIToggle* toggle = i_Toggle.Get())
            toggle->Set(i_Value);
    }
    void Forward(const WeakRef<UIToggle>& i_Toggle, Event<bool>& i_Event);
    void Forward(const WeakRef<UIButton>& i_Button, Event<>& i_Event);
    void Forward(const WeakRef<UIInput>& i_Input, Event<const std::string&>& i_Event);

    std::vector<ScopedConnection> m_Handlers;
};
