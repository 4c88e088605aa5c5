/*
 * Passes each control's change or click on as an event of the panel. OnEnable pairs controls with
 * events through the Forward overloads, which collect the connections in m_Handlers; OnDisable
 * drops them all by clearing that list. A missing control is skipped, so a scene may leave some
 * out.
 */
#include "game/devtools/panels/ksPnlDebugLogin.h"

void ksPnlDebugLogin::SetCustomId(const std::string& i_Value)
{
    if (UIInput* input = m_InputForcedCustomId.Get())
        input->SetValue(i_Value);
}

void ksPnlDebugLogin::Forward(const WeakRef<UIToggle>& i_Toggle, Event<bool>& i_Event)
{
    // The handler keeps a reference to the event, so the event must outlive the connection. It
    // does here: m_Handlers is declared after the events and is therefore destroyed before them.
    if (UIToggle* toggle = i_Toggle.Get())
        m_Handlers.push_back(toggle->onChange.Connect([&i_Event](bool i_Value) { i_Event.Raise(i_Value); }));
}

void ksPnlDebugLogin::Forward(const WeakRef<UIButton>& i_Button, Event<>& i_Event)
{
    if (UIButton* button = i_Button.Get())
        m_Handlers.push_back(button->onClick.Connect([&i_Event] { i_Event.Raise(); }));
}

void ksPnlDebugLogin::Forward(const WeakRef<UIInput>& i_Input, Event<const std::string&>& i_Event)
{
    // This change signal carries no value, so the handler reads the text from the input when it
    // fires.
    if (UIInput* input = i_Input.Get())
        m_Handlers.push_back(input->onChange.Connect([input, &i_Event] { i_Event.Raise(input->value()); }));
}

void ksPnlDebugLogin::OnEnable()
{
    ksPnlDebug::OnEnable();
    if (!controlsAllowed())
        return;
    // The controls stay unconnected when the check above fails. A new control needs its own line
    // here, but none in OnDisable.
    Forward(m_ToggleUseForcedCustomId, onForceIdChangedEvent);
    Forward(m_ButtonGenerateRandomId, onGenerateRandomIdEvent);
    Forward(m_ToggleGameAnalyticsPrintEvents, onGameAnalyticsPrintEventsChangedEvent);
    Forward(m_ToggleGameAnalyticsSendEvents, onGameAnalyticsSendEventsChangedEvent);
    Forward(m_ToggleAdjustPrintEvents, onAdjustPrintEventsChangedEvent);
    Forward(m_ToggleAdjustSendEvents, onAdjustSendEventsChangedEvent);
    Forward(m_ToggleUseAssetBundleLocalServer, onUseAssetBundleLocalServerChangedEvent);
    Forward(m_InputLocalServerAddress, onLocalServerAddressChangedEvent);
    Forward(m_InputLocalServerPort, onLocalServerPortChangedEvent);
    Forward(m_ButtonClearCache, onClearCacheEvent);
    Forward(m_ButtonMediationTest, onMediationTestEvent);
    Forward(m_ButtonForceCrash, onForceCrashEvent);
    Forward(m_ToggleUploadReplayLogic, onUploadReplayLogicChangedEvent);
    Forward(m_InputForcedCustomId, onForcedCustomIdChanged);
}

void ksPnlDebugLogin::OnDisable()
{
    m_Handlers.clear();
    ksPnlDebug::OnDisable();
}
