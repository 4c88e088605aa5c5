#pragma once
#include "engine/core/Object.h"
#include "game/presentation/ui/ksUIPanel.h"

// A scene panel of the main menu. The menu's header only names the panel classes, so a
// reference can be declared, cleared and used as a plain panel without the class being
// known; Get() and -> need the class's own header, which the states that use it include.
template <typename T>
class ksMenuPanelRef
{
public:
    ksMenuPanelRef() = default;
    ksMenuPanelRef& operator=(T* i_Panel)
    {
        m_Panel = i_Panel ? static_cast<ksUIPanel*>(i_Panel) : nullptr;
        return *this;
    }
    ksMenuPanelRef& operator=(std::nullptr_t)
    {
        m_Panel.Reset();
        return *this;
    }

    T* Get() const { return static_cast<T*>(m_Panel.Get()); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return m_Panel.Get() != nullptr; }
    // The panel as a panel, for group switching and opening; null when missing.
    ksUIPanel* panel() const { return m_Panel.Get(); }

private:
    WeakRef<ksUIPanel> m_Panel;
};
