#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

enum class KeyCode;

class SceneObject;
class UIWidget;

// Turns the frame's pointer events into presses, drags and clicks on widgets. A press hits
// the topmost widget (by draw order) whose screen rectangle holds the point, among widgets
// that carry an interactive component or block input, inside their panels' clip regions.
// A release on the same object after no more than a small drag is a click. The engine owns
// one (Engine::uiEvents()), run after the input so it reads this frame's events.
class UIEventSystem final : public EngineSystem
{
public:
    UIEventSystem();
    ~UIEventSystem() override;

    // The engine makes its UI events when it starts; kept for callers that made sure of it.
    static void Ensure();
    // The widget a press at this point would hit, or none.
    static UIWidget* Raycast(Vector2 i_ScreenPoint);
    // Drags shorter than this many pixels still end in a click.
    static constexpr float s_DragThreshold = 10.0f;

    void OnBeginFrame() override;

    // With multi-touch off, a finger that goes down while another holds a press is ignored
    // until it lifts, so a second finger cannot press through the first one's widget.
    bool multiTouchEnabled() const { return m_MultiTouchEnabled; }
    void SetMultiTouchEnabled(bool i_Enabled) { m_MultiTouchEnabled = i_Enabled; }
    // The widgets a press may hit, kept as they are registered and destroyed so that a hit
    // test looks at widgets only; constant time each, holes closed up in order.
    void AddWidget(UIWidget* i_Widget);
    void RemoveWidget(UIWidget* i_Widget);
    size_t widgetCount() const { return m_Widgets.size() - m_WidgetHoles; }

    // Key bindings: when the key goes down, the topmost button of one of these object names
    // that the player can see and press (on screen, and the one a press at its centre would
    // hit) is clicked, and the key's press is used up for the frame; with no such button the
    // key is left to the frame's readers. The back key presses a screen's back button or a
    // dialog's close button this way. Binding a key again replaces its names.
    void BindKey(KeyCode i_Key, std::vector<std::string> i_ButtonNames);
    // The button the key would press now, or none.
    UIWidget* KeyTarget(KeyCode i_Key) const;

private:
    struct PointerState;
    void Down(PointerState& p, Vector2 i_At);
    void Move(PointerState& p, Vector2 i_At);
    void Up(PointerState& p, Vector2 i_At);

    bool AnotherPointerPressed(const PointerState& i_Pointer) const;
    void PressBoundKeys();

    struct KeyBinding
    {
        KeyCode key;
        std::vector<std::string> buttonNames;
    };
    std::vector<KeyBinding> m_KeyBindings;

    std::map<int, std::unique_ptr<PointerState>> m_Pointers;
    bool m_MultiTouchEnabled = true;
    std::vector<UIWidget*> m_Widgets;
    size_t m_WidgetHoles = 0;
};
