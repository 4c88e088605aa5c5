#include "game/session/panels/ksPnlVersion.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"

void ksPnlVersion::SetVersion(const std::string& i_Version)
{
    if (UILabel* label = m_Version.Get())
        label->SetText(i_Version);
}

ksPnlVersion* ksPnlVersion::Create(SceneObject* i_Parent)
{
    SceneObject* root = SceneObject::Create("pnl_version", i_Parent);
    root->SetActive(false);
    root->AddComponent<UIPanel>();
    // In the bottom-left corner, clear of the screen's middle where progress and buttons go.
    auto* label = SceneObject::Create("lbl_version", root)->AddComponent<UILabel>();
    label->SetAnchor(root, 0.02f, 0.02f, 0.2f, 0.08f);
    auto* panel = root->AddComponent<ksPnlVersion>();
    panel->m_Version = label;
    return panel;
}
