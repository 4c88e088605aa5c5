/*
 * Assembles three debug panels in code from one shared frame and a column of rows. BuildFrame
 * makes the opening button and the closed sub-panel, then each Build method adds its rows with the
 * Row helpers and stores the controls in the panel's fields. The frame's height and the row
 * positions both come from the row count, so the number given to BuildFrame and to Column must be
 * the same. Binding is a separate step: BindLogin connects the events of a login panel to the
 * login flow through weak references.
 */
#include "game/devtools/panels/ksDebugPanelBuilder.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"
#include "game/devtools/panels/ksPnlDebugEndMatch.h"
#include "game/devtools/panels/ksPnlDebugLogin.h"
#include "game/devtools/panels/ksPnlDebugMainMenu.h"
#include "game/presentation/ui/ksUIBuilder.h"
#include "game/session/login/ksNewLoginFSM.h"

namespace
{
constexpr int s_Depth = 90; // over the scene's own panels
constexpr float s_Left = 130.0f;
constexpr float s_RowHeight = 36.0f;

// One row more than asked for leaves space for the close button, and 20 is the margin: 14 rows
// give 36 * 15 + 20 = 560.
float Height(int i_Rows) { return s_RowHeight * static_cast<float>(i_Rows + 1) + 20.0f; }

// The main button, the sub-panel with its background and close button; rows go downwards.
template <typename T>
T* BuildFrame(SceneObject* i_UiRoot, const std::string& i_Name, int i_Rows)
{
    // T has to offer m_MainButton, m_MainPanel and m_CloseButton, which are filled in here.
    T* panel = ksUIBuilder::Panel<T>(i_UiRoot, i_Name, s_Depth);
    UIButton* main = ksUIBuilder::Button("btn_debug", panel->gameObject(), {60, 30, 0}, "btn_debug", 100, 40);
    ksUIBuilder::Label("lbl_debug", main->gameObject(), {}, 100, 40)->SetText("DEBUG");
    panel->m_MainButton = main;
    const float height = Height(i_Rows);
    // Adding half the height keeps the lower edge 60 above the panel's origin however many rows
    // there are: with 14 rows the centre is at 340 and the sub-panel reaches from 60 to 620.
    SceneObject* sub = ksUIBuilder::Node("pnl_debug_main", panel->gameObject(), {s_Left + 130.0f, 60.0f + height * 0.5f, 0});
    // Starts closed, so that at first only the "DEBUG" button shows. The rows are added later
    // under this inactive object.
    sub->SetActive(false);
    ksUIBuilder::Sprite("spr_background", sub, {}, "bg_debug", 300, static_cast<int>(height));
    panel->m_MainPanel = sub;
    UIButton* close = ksUIBuilder::Button("btn_close", sub, {120, height * 0.5f - 20.0f, 0}, "btn_close", 40, 30);
    ksUIBuilder::Label("lbl_close", close->gameObject(), {}, 40, 30)->SetText("X");
    panel->m_CloseButton = close;
    return panel;
}

// The sub-panel's column of controls: row 0 under the close button, the others below it.
struct Column
{
    // The parent of the rows, and the same row count that BuildFrame was given; another count
    // would shift the rows against the background.
    SceneObject* sub;
    int rows;
    // Measured from the sub-panel's centre. With 14 rows, row 0 lies at 280 - 20 - 36 = 224 and
    // row 13 at -244, whose control 32 high ends at -260, 20 above the lower edge. The index is
    // not checked: row 14 would sit on the edge itself.
    Vector3 Row(int i_Row) const { return {0.0f, Height(rows) * 0.5f - 20.0f - s_RowHeight * static_cast<float>(i_Row + 1), 0.0f}; }
};

// Controls are 32 high in rows of 36, which leaves a gap of 4 between neighbours. The label is
// named after its button, as in "lbl_btn_random_id".
UIButton* RowButton(const Column& i_Column, int i_Row, const std::string& i_Name, const std::string& i_Text)
{
    UIButton* button = ksUIBuilder::Button(i_Name, i_Column.sub, i_Column.Row(i_Row), "btn_debug", 280, 32);
    ksUIBuilder::Label("lbl_" + i_Name, button->gameObject(), {}, 280, 32)->SetText(i_Text);
    return button;
}

// The toggle sits on the box's own object, and the check mark is handed to it as its active
// widget. The box reaches from -140 to 140, the mark from -135 to -115 and the label from -105 to
// 135, so the text stays clear of the mark.
UIToggle* RowToggle(const Column& i_Column, int i_Row, const std::string& i_Name, const std::string& i_Text)
{
    UISprite* box = ksUIBuilder::Sprite(i_Name, i_Column.sub, i_Column.Row(i_Row), "tgl_debug", 280, 32);
    UIToggle* toggle = box->gameObject()->AddComponent<UIToggle>();
    toggle->activeWidget = ksUIBuilder::Sprite("spr_check", box->gameObject(), {-125, 0, 0}, "tgl_debug_on", 20, 20);
    ksUIBuilder::Label("lbl_" + i_Name, box->gameObject(), {15, 0, 0}, 240, 32)->SetText(i_Text);
    return toggle;
}

// The label is created without a text of its own; the hint goes to the input as its default text,
// and the input is given the label to work with.
UIInput* RowInput(const Column& i_Column, int i_Row, const std::string& i_Name, const std::string& i_Hint)
{
    UISprite* field = ksUIBuilder::Sprite(i_Name, i_Column.sub, i_Column.Row(i_Row), "inp_debug", 280, 32);
    UIInput* input = field->gameObject()->AddComponent<UIInput>();
    input->label = ksUIBuilder::Label("lbl_" + i_Name, field->gameObject(), {}, 270, 32);
    input->defaultText = i_Hint;
    return input;
}
}

ksPnlDebugLogin* ksDebugPanelBuilder::BuildLogin(SceneObject* i_UiRoot)
{
    // 14 stands for rows 0 to 13. A further row needs both this number and the one in Column
    // raised, or it lands on the lower edge of the background.
    ksPnlDebugLogin* panel = BuildFrame<ksPnlDebugLogin>(i_UiRoot, "pnl_debug_login", 14);
    const Column sub{panel->m_MainPanel.Get(), 14};
    panel->m_ToggleUseForcedCustomId = RowToggle(sub, 0, "tgl_force_custom_id", "Use forced custom id");
    panel->m_InputForcedCustomId = RowInput(sub, 1, "inp_forced_custom_id", "Custom id");
    panel->m_ButtonGenerateRandomId = RowButton(sub, 2, "btn_random_id", "Generate random id");
    panel->m_ToggleGameAnalyticsPrintEvents = RowToggle(sub, 3, "tgl_ga_print", "Print analytics events");
    panel->m_ToggleGameAnalyticsSendEvents = RowToggle(sub, 4, "tgl_ga_send", "Send analytics events");
    panel->m_ToggleAdjustPrintEvents = RowToggle(sub, 5, "tgl_adjust_print", "Print attribution events");
    panel->m_ToggleAdjustSendEvents = RowToggle(sub, 6, "tgl_adjust_send", "Send attribution events");
    panel->m_ToggleUseAssetBundleLocalServer = RowToggle(sub, 7, "tgl_local_bundles", "Bundles from a local server");
    panel->m_InputLocalServerAddress = RowInput(sub, 8, "inp_local_address", "Local server address");
    panel->m_InputLocalServerPort = RowInput(sub, 9, "inp_local_port", "Local server port");
    panel->m_ButtonClearCache = RowButton(sub, 10, "btn_clear_cache", "Clear bundle cache");
    panel->m_ButtonMediationTest = RowButton(sub, 11, "btn_mediation_test", "Ad mediation test");
    panel->m_ButtonForceCrash = RowButton(sub, 12, "btn_force_crash", "Force crash");
    panel->m_ToggleUploadReplayLogic = RowToggle(sub, 13, "tgl_upload_replay", "Upload replay after a match");
    return panel;
}

void ksDebugPanelBuilder::BindLogin(ksPnlDebugLogin& io_Panel, ksNewLoginFSM& i_Flow)
{
    // Each handler below keeps its own copy of this weak reference, so an event raised after the
    // flow is gone does nothing.
    const WeakRef<ksNewLoginFSM> flow(&i_Flow);
    // Makes a handler from a member function of the flow. The inner lambda captures by value
    // because it outlives this call; references to the locals here would dangle.
    auto onBool = [flow](void (ksNewLoginFSM::*i_Handler)(bool)) {
        return [flow, i_Handler](bool i_Value) {
            if (ksNewLoginFSM* f = flow.Get())
                (f->*i_Handler)(i_Value);
        };
    };
    auto onText = [flow](void (ksNewLoginFSM::*i_Handler)(const std::string&)) {
        return [flow, i_Handler](const std::string& i_Value) {
            if (ksNewLoginFSM* f = flow.Get())
                (f->*i_Handler)(i_Value);
        };
    };
    // The same for buttons, whose events carry no value.
    auto onClick = [flow](void (ksNewLoginFSM::*i_Handler)()) {
        return [flow, i_Handler] {
            if (ksNewLoginFSM* f = flow.Get())
                (f->*i_Handler)();
        };
    };
    io_Panel.onForceIdChangedEvent.Subscribe(onBool(&ksNewLoginFSM::OnForceIdChanged));
    io_Panel.onGenerateRandomIdEvent.Subscribe(onClick(&ksNewLoginFSM::OnGenerateRamdomId));
    io_Panel.onGameAnalyticsPrintEventsChangedEvent.Subscribe(onBool(&ksNewLoginFSM::OnPrintAnalyticsEventsChanged));
    io_Panel.onGameAnalyticsSendEventsChangedEvent.Subscribe(onBool(&ksNewLoginFSM::OnSendAnalyticsEventsChanged));
    io_Panel.onAdjustPrintEventsChangedEvent.Subscribe(onBool(&ksNewLoginFSM::OnPrintAdjustEventsChanged));
    io_Panel.onAdjustSendEventsChangedEvent.Subscribe(onBool(&ksNewLoginFSM::OnSendAdjustEventsChanged));
    io_Panel.onUseAssetBundleLocalServerChangedEvent.Subscribe(onBool(&ksNewLoginFSM::OnUseAssetBundleLocalServerChanged));
    io_Panel.onLocalServerAddressChangedEvent.Subscribe(onText(&ksNewLoginFSM::OnLocalServerAddressChanged));
    // The port arrives as text, just like the address, so reading it as a number is left to the
    // flow.
    io_Panel.onLocalServerPortChangedEvent.Subscribe(onText(&ksNewLoginFSM::OnLocalServerPortChanged));
    io_Panel.onClearCacheEvent.Subscribe(onClick(&ksNewLoginFSM::OnClearCache));
    io_Panel.onMediationTestEvent.Subscribe(onClick(&ksNewLoginFSM::OnMediationTest));
    io_Panel.onForceCrashEvent.Subscribe(onClick(&ksNewLoginFSM::OnForceCrash));
    io_Panel.onUploadReplayLogicChangedEvent.Subscribe(onBool(&ksNewLoginFSM::OnUploadReplayLogicChanged));
    io_Panel.onForcedCustomIdChanged.Subscribe(onText(&ksNewLoginFSM::OnCustomIdChanged));
}

ksPnlDebugMainMenu* ksDebugPanelBuilder::BuildMainMenu(SceneObject* i_UiRoot)
{
    // Two rows give a height of 128, with the buttons at 8 and -28 from the centre.
    ksPnlDebugMainMenu* panel = BuildFrame<ksPnlDebugMainMenu>(i_UiRoot, "pnl_debug_main_menu", 2);
    const Column sub{panel->m_MainPanel.Get(), 2};
    panel->m_DisconnectButton = RowButton(sub, 0, "btn_disconnect", "Disconnect");
    panel->m_TapjoyButton = RowButton(sub, 1, "btn_tapjoy", "Offer wall test");
    return panel;
}

ksPnlDebugEndMatch* ksDebugPanelBuilder::BuildEndMatch(SceneObject* i_UiRoot)
{
    ksPnlDebugEndMatch* panel = BuildFrame<ksPnlDebugEndMatch>(i_UiRoot, "pnl_debug_end_match", 1);
    // The column is used only once and so is built in place; its 1 repeats the row count given to
    // BuildFrame. The height is 92, which puts the button at 46 - 20 - 36 = -10.
    panel->m_ButtonExportReplay = RowButton({panel->m_MainPanel.Get(), 1}, 0, "btn_export_replay", "Export replay");
    return panel;
}
