#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <string>
#include <vector>

class ksDialogEntry;
using OnDialogEntrySelected = Event<ksDialogEntry*>;

// One button of the dialog, made from a template: a label in each of its two layouts (with
// and without an icon) and an optional icon. A click raises the entry-selected event.
class ksDialogEntry : public Component
{
public:
    ksDialogEntry() = default;
    ksDialogEntry(const ksDialogEntry& i_Other);
    KS_CLONEABLE(ksDialogEntry)

    WeakRef<UIButton> m_Button;
    WeakRef<UISprite> m_Icon;
    std::vector<WeakRef<UILabel>> m_Labels;
    WeakRef<SceneObject> m_IconLayout;
    WeakRef<SceneObject> m_NoIconLayout;

    OnDialogEntrySelected& onEntrySelectedEvent() { return m_OnEntrySelectedEvent; }
    // Shows the localised text of the label id on every label.
    void SetLabel(const std::string& i_Label);
    // Shows the icon (a sprite name, "" for none) and the layout that fits it.
    void SetIcon(const std::string& i_Icon);
    void SetIconVisible(bool i_Visible);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // A copy points its parts at its own hierarchy before it is first used.
    void EnsureParts();
    void OnButtonClicked() { m_OnEntrySelectedEvent.Raise(this); }

    OnDialogEntrySelected m_OnEntrySelectedEvent;
    ScopedConnection m_ButtonClick;
    WeakRef<const ksDialogEntry> m_CopiedFrom;
};
