/*
 * Holds the behaviour of the toggle and text input controls. Both funnel changes through one
 * setter that ignores an unchanged value, updates the visible widget and then raises onChange, so
 * handlers see the finished state.
 */
#include "base/Unicode.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIToggle.h"

void UIInteractive::Awake() { UIEventSystem::Ensure(); }

void UIToggle::Set(bool i_Value)
{
    if (m_Value == i_Value)
        return;
    m_Value = i_Value;
    // The new value is already stored here. The others are set to false and so never enter this
    // branch, which ends the recursion after one level; their onChange runs before this toggle's.
    if (m_Value && group != 0)
        for (UIToggle* other : Engine::Get().FindObjectsOfType<UIToggle>(true))
            if (other != this && other->group == group)
                other->Set(false);
    if (UIWidget* check = activeWidget.Get())
        check->alpha = m_Value ? 1.0f : 0.0f;
    onChange.Raise(m_Value);
}

void UIToggle::OnClick()
{
    // In a group a click never leaves every option off.
    if (group != 0 && m_Value)
        return;
    Set(!m_Value);
}

void UIInput::SetValue(std::string i_Value)
{
    // The limit counts bytes, and 0 or less means none. With a limit of 4, "abcé" takes 5 bytes
    // and is cut to "abc".
    if (characterLimit > 0 && i_Value.size() > static_cast<size_t>(characterLimit))
    {
        // Never keeps half a character.
        i_Value.resize(Utf8::PrefixByBytes(i_Value, static_cast<size_t>(characterLimit)).size());
    }
    if (i_Value == m_Value)
        return;
    m_Value = std::move(i_Value);
    UpdateLabel();
    onChange.Raise();
}

void UIInput::SetSelected(bool i_Selected)
{
    if (i_Selected)
        for (UIInput* other : Engine::Get().FindObjectsOfType<UIInput>())
            if (other != this)
                other->m_Selected = false;
    m_Selected = i_Selected;
}

void UIInput::UpdateLabel()
{
    if (UILabel* l = label.Get())
        l->SetText(m_Value.empty() ? defaultText : m_Value);
}

void UIInput::Update()
{
    if (!m_Selected)
        return;
    // Edits go to a copy, so several characters typed in one frame raise onChange once, and before
    // onSubmit.
    std::string value = m_Value;
    bool submit = false;
    for (char c : Input::inputString())
    {
        if (c == '\b')
        {
            // Whole characters go: continuation bytes of UTF-8 first, then the lead byte.
            while (!value.empty() && (static_cast<unsigned char>(value.back()) & 0xC0) == 0x80)
                value.pop_back();
            if (!value.empty())
                value.pop_back();
        }
        else if (c == '\n' || c == '\r')
            submit = true;
        else
            value += c;
    }
    if (Input::GetKeyDown(KeyCode::Return))
        submit = true;
    SetValue(std::move(value));
    if (submit)
        onSubmit.Raise();
}
