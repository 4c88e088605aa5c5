/*
 * Routes pointer events and bound keys to the interactive components on widgets. Each pointer id
 * keeps a state from press to release: Down picks the target by Raycast, Move measures travel and
 * feeds drags, and Up ends the drag, releases the press and may click. Bound keys are handled
 * after the frame's pointer events and reuse Raycast, so a key cannot click a covered button. Hit
 * tests walk one widget list whose order breaks ties in draw order, so that order must survive
 * removals.
 */
#include "engine/ui/UIEventSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIInteractive.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <map>
#include <memory>

struct UIEventSystem::PointerState
{
    WeakRef<SceneObject> pressed;
    WeakRef<UIInteractive> dragTarget;
    Vector2 last;
    float travelled = 0.0f;
    bool dragging = false;
};

namespace
{
// Walks from the pressed object towards the root, so the nearest active component that accepts
// drags wins; a list can be dragged by its entries this way.
UIInteractive* DragTargetFor(SceneObject* i_Object)
{
    for (SceneObject* o = i_Object; o; o = o->parent())
        for (UIInteractive* c : o->GetComponents<UIInteractive>())
            if (c->isActiveAndEnabled() && c->acceptsDrag())
                return c;
    return nullptr;
}

template <typename F>
void ForEachInteractive(SceneObject* i_Object, F i_Call)
{
    if (!i_Object || !i_Object->activeInHierarchy())
        return;
    for (UIInteractive* c : i_Object->GetComponents<UIInteractive>())
        if (c->isActiveAndEnabled())
            i_Call(*c);
}
}

// Defined here because the map's unique_ptr members need the complete PointerState to be
// destroyed.
UIEventSystem::UIEventSystem() = default;
UIEventSystem::~UIEventSystem() = default;

void UIEventSystem::OnBeginFrame()
{
    for (const PointerEvent& e : Input::pointerEvents())
    {
        std::unique_ptr<PointerState>& slot = m_Pointers[e.pointerId];
        if (!slot)
            slot = std::make_unique<PointerState>();
        PointerState& p = *slot;
        switch (e.action)
        {
        case PointerAction::Down:
            if (m_MultiTouchEnabled || !AnotherPointerPressed(p))
                Down(p, e.position);
            else
                p = PointerState{};
            break;
        case PointerAction::Move: Move(p, e.position); break;
        case PointerAction::Up: Up(p, e.position); break;
        }
    }
    PressBoundKeys();
}

void UIEventSystem::BindKey(KeyCode i_Key, std::vector<std::string> i_ButtonNames)
{
    for (KeyBinding& binding : m_KeyBindings)
        if (binding.key == i_Key)
        {
            binding.buttonNames = std::move(i_ButtonNames);
            return;
        }
    m_KeyBindings.push_back({i_Key, std::move(i_ButtonNames)});
}

UIWidget* UIEventSystem::KeyTarget(KeyCode i_Key) const
{
    const KeyBinding* binding = nullptr;
    for (const KeyBinding& b : m_KeyBindings)
        if (b.key == i_Key)
            binding = &b;
    if (!binding)
        return nullptr;
    const Rect screen = Screen::rect();
    UIWidget* best = nullptr;
    for (UIWidget* w : m_Widgets)
    {
        if (!w || w->IsPendingDestroy() || !w->isActiveAndEnabled())
            continue;
        const std::string& name = w->gameObject()->name();
        if (std::find(binding->buttonNames.begin(), binding->buttonNames.end(), name) == binding->buttonNames.end())
            continue;
        const UIButton* button = w->GetComponent<UIButton>();
        if (!button || !button->isActiveAndEnabled() || !button->isEnabled() || w->finalAlpha() <= 0.0f)
            continue;
        // Seen and not covered: a press at its centre would reach it.
        const Rect r = w->screenRect();
        // Calling Raycast for the centre applies the clip regions and covering widgets of a real
        // press. It does not look at alpha, so faded-out buttons were already skipped above.
        const Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        if (!screen.Contains(centre) || Raycast(centre) != w)
            continue;
        if (!best || w->drawOrder() >= best->drawOrder())
            best = w;
    }
    return best;
}

void UIEventSystem::PressBoundKeys()
{
    for (const KeyBinding& binding : m_KeyBindings)
    {
        if (!Input::GetKeyDown(binding.key))
            continue;
        UIWidget* target = KeyTarget(binding.key);
        if (!target)
            continue;
        // Used up before the handlers run, so code they call no longer sees the key as going down.
        Input::UseKeyDown(binding.key);
        ForEachInteractive(target->gameObject(), [](UIInteractive& c) { c.OnClick(); });
    }
}

bool UIEventSystem::AnotherPointerPressed(const PointerState& i_Pointer) const
{
    // Only pointers holding an object count; a finger that went down on empty space blocks nobody.
    for (const auto& [id, state] : m_Pointers)
        if (state && state.get() != &i_Pointer && state->pressed)
            return true;
    return false;
}

void UIEventSystem::Down(PointerState& p, Vector2 i_At)
{
    UIWidget* hit = UIEventSystem::Raycast(i_At);
    p = PointerState{};
    p.last = i_At;
    if (!hit)
        return;
    // The pressed object and drag target are stored before the OnPress handlers run, since those
    // may change the scene.
    p.pressed = hit->gameObject();
    p.dragTarget = DragTargetFor(hit->gameObject());
    ForEachInteractive(hit->gameObject(), [](UIInteractive& c) { c.OnPress(true); });
}

void UIEventSystem::Move(PointerState& p, Vector2 i_At)
{
    const Vector2 delta = i_At - p.last;
    p.last = i_At;
    if (!p.pressed)
        return;
    // Adds up the path length, not the distance from the start: 6 pixels out and 6 back make 12,
    // which is past the threshold of 10 and rules out a click.
    p.travelled += delta.magnitude();
    UIInteractive* target = p.dragTarget.Get();
    if (!target)
        return;
    // The drag starts with the step that reaches the threshold, and only that step's delta is
    // passed on: moves of 4, 4 and 4 start it on the third, with an OnDrag of 4.
    if (!p.dragging)
    {
        if (p.travelled < UIEventSystem::s_DragThreshold)
            return;
        p.dragging = true;
        target->OnDragStart();
    }
    target->OnDrag(delta);
}

void UIEventSystem::Up(PointerState& p, Vector2 i_At)
{
    // Counts the last stretch before the release, which can still start a drag or spoil a click.
    // The pressed object is fetched afterwards because drag handlers may have changed the scene.
    Move(p, i_At);
    SceneObject* pressed = p.pressed.Get();
    if (UIInteractive* target = p.dragTarget.Get(); target && p.dragging)
        target->OnDragEnd();
    const bool click = pressed && p.travelled < UIEventSystem::s_DragThreshold;
    ForEachInteractive(pressed, [](UIInteractive& c) { c.OnPress(false); });
    if (click)
    {
        // Tested again after the release handlers, so a click needs the same object to be topmost
        // at the release point at that moment.
        UIWidget* hit = UIEventSystem::Raycast(i_At);
        if (hit && hit->gameObject() == pressed)
            ForEachInteractive(pressed, [](UIInteractive& c) { c.OnClick(); });
    }
    p = PointerState{};
}

namespace
{
// Every active panel up to the root must show the point, so nested clip regions intersect.
bool InsideClipping(const SceneObject* i_Object, Vector2 i_At)
{
    for (const SceneObject* o = i_Object; o; o = o->parent())
        if (const auto* panel = o->GetComponent<UIPanel>(); panel && panel->isActiveAndEnabled() && !panel->IsVisible(i_At))
            return false;
    return true;
}
}

void UIEventSystem::Ensure() {}

void UIEventSystem::AddWidget(UIWidget* i_Widget)
{
    i_Widget->m_HitListSlot.index = m_Widgets.size();
    m_Widgets.push_back(i_Widget);
}

void UIEventSystem::RemoveWidget(UIWidget* i_Widget)
{
    const size_t slot = i_Widget->m_HitListSlot.index;
    // The slot must really hold this widget; otherwise a stale index would clear another widget's
    // entry.
    if (slot >= m_Widgets.size() || m_Widgets[slot] != i_Widget)
        return;
    i_Widget->m_HitListSlot.index = UIWidget::HitListSlot::kNone;
    // Leaves a hole instead of erasing, so the slots stored in later widgets stay right.
    m_Widgets[slot] = nullptr;
    ++m_WidgetHoles;
    // Holes at the end are trimmed at once, so the last entry is a live widget or the list is
    // empty.
    while (!m_Widgets.empty() && !m_Widgets.back())
    {
        m_Widgets.pop_back();
        --m_WidgetHoles;
    }
    // Compacts only when holes pass 16 and outnumber the live widgets, which spreads the cost over
    // many removals: 17 holes in 32 slots compact, 17 in 34 do not. Survivors move forward in
    // order and get their new slot.
    if (m_WidgetHoles > 16 && m_WidgetHoles * 2 > m_Widgets.size())
    {
        size_t kept = 0;
        for (UIWidget* w : m_Widgets)
            if (w)
            {
                w->m_HitListSlot.index = kept;
                m_Widgets[kept++] = w;
            }
        m_Widgets.resize(kept);
        m_WidgetHoles = 0;
    }
}

UIWidget* UIEventSystem::Raycast(Vector2 i_At)
{
    UIWidget* best = nullptr;
    // Only widgets, in creation order; those waiting for their destruction are not hit.
    for (UIWidget* w : Engine::Get().uiEvents().m_Widgets)
    {
        if (!w || w->IsPendingDestroy() || !w->isActiveAndEnabled())
            continue;
        // A widget that only blocks input can be hit too; it has nothing to call, but it keeps the
        // press from what lies below.
        if (!w->blocksInput && w->gameObject()->GetComponents<UIInteractive>().empty())
            continue;
        if (!w->screenRect().Contains(i_At) || !InsideClipping(w->gameObject(), i_At))
            continue;
        // Later widgets draw over earlier ones of the same order.
        if (!best || w->drawOrder() >= best->drawOrder())
            best = w;
    }
    return best;
}
