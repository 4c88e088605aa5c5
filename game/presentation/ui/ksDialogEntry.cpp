/*
 * Fills one dialog button and turns clicks on it into the entry-selected event. A copied entry at
 * first still points at its source's parts, so Awake, OnEnable and the setters call EnsureParts
 * before touching them; this lets a setter work before Awake has run. The click is connected in
 * OnEnable and dropped in OnDisable.
 */
#include "game/presentation/ui/ksDialogEntry.h"

#include "engine/scene/CopyRemap.h"
#include "game/core/text/TextManager.h"

// The click connection and the event's handlers are left out, so a copy starts with neither.
ksDialogEntry::ksDialogEntry(const ksDialogEntry& i_Other)
    : Component(i_Other), m_Button(i_Other.m_Button), m_Icon(i_Other.m_Icon), m_Labels(i_Other.m_Labels),
      m_IconLayout(i_Other.m_IconLayout), m_NoIconLayout(i_Other.m_NoIconLayout), m_CopiedFrom(&i_Other)
{
}

void ksDialogEntry::EnsureParts()
{
    const ksDialogEntry* from = m_CopiedFrom.Get();
    // While there is no object yet the source is kept, so a later call can still remap; the reset
    // below makes the remap happen only once.
    if (!from || !gameObject())
        return;
    m_CopiedFrom.Reset();
    m_Button = CopyRemap::Part(*from, *this, m_Button.Get());
    m_Icon = CopyRemap::Part(*from, *this, m_Icon.Get());
    for (WeakRef<UILabel>& label : m_Labels)
        label = CopyRemap::Part(*from, *this, label.Get());
    m_IconLayout = CopyRemap::Object(*from, *this, m_IconLayout.Get());
    m_NoIconLayout = CopyRemap::Object(*from, *this, m_NoIconLayout.Get());
}

void ksDialogEntry::Awake() { EnsureParts(); }

void ksDialogEntry::OnEnable()
{
    EnsureParts();
    if (UIButton* button = m_Button.Get(); button && !m_ButtonClick.connected())
        m_ButtonClick = button->onClick.Connect(this, &ksDialogEntry::OnButtonClicked);
}

void ksDialogEntry::OnDisable() { m_ButtonClick.Disconnect(); }

void ksDialogEntry::SetLabel(const std::string& i_Label)
{
    EnsureParts();
    const std::string text = TextManager::GetLocalizedTextMain(i_Label);
    for (const WeakRef<UILabel>& label : m_Labels)
        if (UILabel* l = label.Get())
            l->SetText(text);
}

void ksDialogEntry::SetIcon(const std::string& i_Icon)
{
    EnsureParts();
    if (UISprite* icon = m_Icon.Get())
        icon->spriteName = i_Icon;
    SetIconVisible(!i_Icon.empty());
}

void ksDialogEntry::SetIconVisible(bool i_Visible)
{
    EnsureParts();
    if (SceneObject* layout = m_IconLayout.Get())
        layout->SetActive(i_Visible);
    if (SceneObject* layout = m_NoIconLayout.Get())
        layout->SetActive(!i_Visible);
}
