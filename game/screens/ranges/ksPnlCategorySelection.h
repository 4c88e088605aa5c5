#pragma once
#include "engine/core/Event.h"
#include "game/gamedata/constants/GameCategory.h"
#include "game/presentation/ui/ksUIPanel.h"
#include "game/screens/ranges/ksUICategoryButton.h"

// The sight-category chooser: Iron, Acog and Tele, each with a dot while the category holds a
// range the player can open and has not played yet.
class ksPnlCategorySelection : public ksUIPanel
{
public:
    KS_CLONEABLE(ksPnlCategorySelection)
    ksPnlCategorySelection() = default;
    // Handlers belong to whoever subscribed, not to a copy.
    ksPnlCategorySelection(const ksPnlCategorySelection& i_Other)
        : ksUIPanel(i_Other), m_IronButton(i_Other.m_IronButton), m_AcogButton(i_Other.m_AcogButton), m_TeleButton(i_Other.m_TeleButton)
    {
    }

    WeakRef<ksUICategoryButton> m_IronButton;
    WeakRef<ksUICategoryButton> m_AcogButton;
    WeakRef<ksUICategoryButton> m_TeleButton;

    Event<Kestrune::GameCategory>& onCategorySelectedEvent() { return m_OnCategorySelectedEvent; }
    void RefreshNotifications();
    // Whether the category holds a range worth the dot.
    static bool HasNewScenery(Kestrune::GameCategory i_Category);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<Kestrune::GameCategory> m_OnCategorySelectedEvent;
    ScopedConnection m_IronClick;
    ScopedConnection m_AcogClick;
    ScopedConnection m_TeleClick;
};
