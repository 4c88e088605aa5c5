/*
 * Keeps, for each group, weak references to the panels it has shown, and changes visibility by
 * comparing that record with the wanted list. Initialize must run first, since it creates the
 * group entries that SwitchPanels and ClearGroup look up; before it both do nothing.
 * UIGroup::Count gets no entry, so passing it is ignored.
 */
#include "game/presentation/ui/ksPanelManager.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

void ksPanelManager::Initialize()
{
    for (int g = 0; g < static_cast<int>(UIGroup::Count); ++g)
        m_Groups[static_cast<UIGroup>(g)] = {};
    m_Initialized = true;
}

void ksPanelManager::SwitchPanels(UIGroup i_Group, const std::vector<ksUIPanel*>& i_Panels)
{
    auto found = m_Groups.find(i_Group);
    if (!m_Initialized || found == m_Groups.end())
        return;
    std::vector<WeakRef<ksUIPanel>>& members = found->second;
    auto isMember = [&](const ksUIPanel* p) {
        return std::any_of(members.begin(), members.end(), [&](const WeakRef<ksUIPanel>& m) { return m.Get() == p; });
    };
    // Panels in both lists aren't touched, so they keep their state and place: with A, B shown and
    // B, C wanted, A is hidden, C is shown and the record becomes B, C.
    std::vector<ksUIPanel*> toShow;
    for (ksUIPanel* p : i_Panels)
        if (p && !isMember(p))
            toShow.push_back(p);
    std::vector<ksUIPanel*> toHide;
    for (const WeakRef<ksUIPanel>& m : members)
        if (ksUIPanel* p = m.Get(); p && std::find(i_Panels.begin(), i_Panels.end(), p) == i_Panels.end())
            toHide.push_back(p);
    for (ksUIPanel* p : toHide)
    {
        members.erase(std::find_if(members.begin(), members.end(), [&](const WeakRef<ksUIPanel>& m) { return m.Get() == p; }));
        p->gameObject()->SetActive(false);
    }
    for (ksUIPanel* p : toShow)
    {
        p->gameObject()->SetActive(true);
        members.push_back(p);
    }
}

void ksPanelManager::ClearGroup(UIGroup i_Group)
{
    auto found = m_Groups.find(i_Group);
    if (!m_Initialized || found == m_Groups.end())
        return;
    for (const WeakRef<ksUIPanel>& m : found->second)
        if (ksUIPanel* p = m.Get())
            p->gameObject()->SetActive(false);
    // This is also what drops the entries of destroyed panels, which SwitchPanels leaves in place.
    found->second.clear();
}

void ksPanelManager::ClearAllGroups()
{
    for (int g = 0; g < static_cast<int>(UIGroup::Count); ++g)
        ClearGroup(static_cast<UIGroup>(g));
}

std::vector<ksUIPanel*> ksPanelManager::GetGroup(UIGroup i_Group) const
{
    std::vector<ksUIPanel*> panels;
    if (auto found = m_Groups.find(i_Group); found != m_Groups.end())
        for (const WeakRef<ksUIPanel>& m : found->second)
            panels.push_back(m.Get());
    return panels;
}
