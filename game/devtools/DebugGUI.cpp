/*
 * Hooks a drawer into the immediate-mode interface when the component awakes; on each pass it
 * opens one area and calls the registered writers, which draw through the control methods here.
 * Until Initialize has supplied a skin, passes draw nothing, and controls return false or an empty
 * text. The controls share one private skin, whose styles are resized from the current screen just
 * before each use.
 */
#include "game/devtools/DebugGUI.h"

#include "engine/ui/Screen.h"

#include <algorithm>

void DebugGUI::Awake()
{
    Component::Awake();
    // The drawer is connected before any skin exists; DrawPass returns at once until Initialize
    // has run. The callback holds this object's bare pointer, so OnSingletonDestroy disconnects
    // it.
    m_Drawer = GUI::AddDrawer([this] { DrawPass(); });
}

void DebugGUI::OnSingletonDestroy()
{
    Singleton<DebugGUI>::OnSingletonDestroy();
    Uninitialize();
    m_Drawer.Disconnect();
}

void DebugGUI::Initialize(const GUISkin* i_TemplateSkin)
{
    if (m_bInitialized || i_TemplateSkin == nullptr)
        return;
    // Prepare and Label write sizes and colours into the skin, so they work on a copy and leave
    // the template unchanged.
    m_Skin = std::make_unique<GUISkin>(*i_TemplateSkin);
    m_Writers.clear();
    m_bInitialized = true;
}

void DebugGUI::Uninitialize()
{
    if (!m_bInitialized)
        return;
    m_Skin.reset();
    // Writers do not survive this, so they must register again after the next Initialize.
    m_Writers.clear();
    m_bInitialized = false;
}

void DebugGUI::RegisterAsWriter(IDebugGUIWriter* i_Writer)
{
    if (i_Writer != nullptr)
        m_Writers.push_back(i_Writer);
}

void DebugGUI::UnregisterAsWriter(IDebugGUIWriter* i_Writer)
{
    // Only the first match goes; a writer registered twice is still drawn once.
    const auto found = std::find(m_Writers.begin(), m_Writers.end(), i_Writer);
    if (found != m_Writers.end())
        m_Writers.erase(found);
}

Rect DebugGUI::ComputeArea() const
{
    if (!m_bInitialized)
        return {};
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // A screen of 1280 by 720 gives 64, 36, 1216 and 684.
    return {s_GUI_Margin_Left * w, s_GUI_Margin_Top * h, (1.0f - s_GUI_Margin_Right) * w, (1.0f - s_GUI_Margin_Bottom) * h};
}

void DebugGUI::BeginArea()
{
    if (m_bInitialized)
        GUI::BeginArea(ComputeArea());
}

void DebugGUI::BeginArea(Rect i_Rect)
{
    if (m_bInitialized)
        GUI::BeginArea(i_Rect);
}

void DebugGUI::EndArea()
{
    if (m_bInitialized)
        GUI::EndArea();
}

GUI::Options DebugGUI::Prepare(GUIStyle& io_Style, float i_Width, float i_Height, float i_FontSize) const
{
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Sizes are cut to whole pixels: at a height of 720 a label's font of 22.5 becomes 22, and a
    // button at 1280 by 720 measures 320 by 45.
    io_Style.fontSize = static_cast<int>(i_FontSize * h);
    return {GUILayout::Width(static_cast<float>(static_cast<int>(i_Width * w))), GUILayout::Height(static_cast<float>(static_cast<int>(i_Height * h)))};
}

bool DebugGUI::Button(const std::string& i_Label)
{
    if (!m_bInitialized)
        return false;
    GUI::SetSkin(m_Skin.get());
    return GUI::Button(i_Label, Prepare(m_Skin->button, s_GUI_Button_Width, s_GUI_Button_Height, s_GUI_Button_FontSize));
}

void DebugGUI::Label(const std::string& i_Label) { Label(i_Label, s_GUI_Label_Color); }

void DebugGUI::Label(const std::string& i_Label, Color i_Color)
{
    if (!m_bInitialized)
        return;
    GUI::SetSkin(m_Skin.get());
    const GUI::Options options = Prepare(m_Skin->label, s_GUI_Label_Width, s_GUI_Label_Height, s_GUI_Label_FontSize);
    // The colour stays in the shared style after the call, so each label sets its own, the default
    // one included; otherwise a label would take the colour of the one before.
    m_Skin->label.normalTextColor = i_Color;
    GUI::Label(i_Label, options);
}

bool DebugGUI::Toggle(bool i_Value, const std::string& i_Label)
{
    if (!m_bInitialized)
        return false;
    GUI::SetSkin(m_Skin.get());
    return GUI::Toggle(i_Value, i_Label, Prepare(m_Skin->toggle, s_GUI_Toggle_Width, s_GUI_Toggle_Height, s_GUI_Toggle_FontSize));
}

std::string DebugGUI::TextField(const std::string& i_Text)
{
    if (!m_bInitialized)
        return "";
    GUI::SetSkin(m_Skin.get());
    return GUI::TextField(i_Text, Prepare(m_Skin->textField, s_GUI_TextField_Width, s_GUI_TextField_Height, s_GUI_TextField_FontSize));
}

void DebugGUI::LabelMain(const std::string& i_Label)
{
    // Without an instance the static forms do nothing.
    if (DebugGUI* gui = Instance())
        gui->Label(i_Label);
}

void DebugGUI::LabelMain(const std::string& i_Label, Color i_Color)
{
    if (DebugGUI* gui = Instance())
        gui->Label(i_Label, i_Color);
}

void DebugGUI::BeginAreaMain(Rect i_Rect)
{
    if (DebugGUI* gui = Instance(); gui && gui->m_bInitialized)
        gui->BeginArea(i_Rect);
}

void DebugGUI::EndAreaMain()
{
    if (DebugGUI* gui = Instance(); gui && gui->m_bInitialized)
        gui->EndArea();
}

void DebugGUI::DrawPass()
{
    if (!m_bInitialized || m_Writers.empty())
        return;
    BeginArea();
    // A writer may unregister itself (or another) while it draws: one that is gone by its
    // turn is not called.
    const std::vector<IDebugGUIWriter*> writers = m_Writers;
    // Looping over the copy keeps the iterators valid when Write changes m_Writers. A writer first
    // registered during the pass is drawn from the next pass on.
    for (IDebugGUIWriter* writer : writers)
        if (writer != nullptr && std::find(m_Writers.begin(), m_Writers.end(), writer) != m_Writers.end())
            writer->Write(*this);
    EndArea();
}
