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
    auto* label = SceneObject::Create("lbl_version", root)->AddComponent<UILabel>();
    auto* panel = root->AddComponent<ksPnlVersion>();
    panel->m_Version = label;
    return panel;
}
