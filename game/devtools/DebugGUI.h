#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/GUI.h"
#include "game/core/runtime/Singleton.h"
#include "game/devtools/IDebugGUIWriter.h"

#include <memory>
#include <string>
#include <vector>

// The developers' on-screen control surface. Once initialised with a skin, each drawing pass
// of the immediate-mode interface opens one area and lets every registered writer add its
// controls in turn. Every size is a fixed fraction of the screen (widths of its width,
// heights and font sizes of its height), so the controls scale with the device. Writers
// unregister before they go.
class DebugGUI : public Singleton<DebugGUI>
{
public:
    static constexpr float s_GUI_Margin_Left = 0.05f;
    static constexpr float s_GUI_Margin_Right = 0.05f;
    static constexpr float s_GUI_Margin_Top = 0.05f;
    static constexpr float s_GUI_Margin_Bottom = 0.05f;
    static constexpr float s_GUI_Button_Width = 0.25f;
    static constexpr float s_GUI_Button_Height = 1.0f / 16.0f;
    static constexpr float s_GUI_Button_FontSize = 1.0f / 48.0f;
    static constexpr float s_GUI_Label_Width = 0.5f;
    static constexpr float s_GUI_Label_Height = 1.0f / 16.0f;
    static constexpr float s_GUI_Label_FontSize = 1.0f / 32.0f;
    static constexpr float s_GUI_Toggle_Width = 0.25f;
    static constexpr float s_GUI_Toggle_Height = 1.0f / 16.0f;
    static constexpr float s_GUI_Toggle_FontSize = 1.0f / 48.0f;
    static constexpr float s_GUI_TextField_Width = 0.25f;
    static constexpr float s_GUI_TextField_Height = 1.0f / 16.0f;
    static constexpr float s_GUI_TextField_FontSize = 1.0f / 48.0f;
    static constexpr Color s_GUI_Label_Color{0.0f, 0.0f, 0.0f, 1.0f};

    bool isInitialized() const { return m_bInitialized; }

    // Takes a copy of the template; ignored when already initialised or without a template.
    // Writers registered before are dropped.
    void Initialize(const GUISkin* i_TemplateSkin);
    void Uninitialize();
    // The same writer may be registered more than once; it is then drawn as often.
    void RegisterAsWriter(IDebugGUIWriter* i_Writer);
    void UnregisterAsWriter(IDebugGUIWriter* i_Writer);

    // The area of the margins: left and top edges at their margins, width and height of
    // (1 - right margin) and (1 - bottom margin) of the screen; all zeros uninitialised.
    Rect ComputeArea() const;
    void BeginArea();
    void BeginArea(Rect i_Rect);
    void EndArea();
    bool Button(const std::string& i_Label);
    void Label(const std::string& i_Label);
    void Label(const std::string& i_Label, Color i_Color);
    bool Toggle(bool i_Value, const std::string& i_Label);
    std::string TextField(const std::string& i_Text);

    KS_TWIN(Initialize)
    KS_TWIN(Uninitialize)
    KS_TWIN(RegisterAsWriter)
    KS_TWIN(UnregisterAsWriter)
    KS_TWIN(Button)
    KS_TWIN(Toggle)
    KS_TWIN(TextField)
    static void LabelMain(const std::string& i_Label);
    static void LabelMain(const std::string& i_Label, Color i_Color);
    static void BeginAreaMain(Rect i_Rect);
    static void EndAreaMain();

protected:
    void Awake() override;
    void OnSingletonDestroy() override;

private:
    // One drawing pass: the area, then every writer in order.
    void DrawPass();
    // Makes the skin current, sizes the style's font, and gives the fixed size in pixels.
    GUI::Options Prepare(GUIStyle& io_Style, float i_Width, float i_Height, float i_FontSize) const;

    bool m_bInitialized = false;
    std::unique_ptr<GUISkin> m_Skin;
    std::vector<IDebugGUIWriter*> m_Writers;
    ScopedConnection m_Drawer;
};
