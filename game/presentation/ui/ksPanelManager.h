#pragma once
#include "engine/core/Object.h"
#include "game/presentation/ui/UIGroup.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <initializer_list>
#include <map>
#include <vector>

// A flow's record of the panels it shows, in nine groups: switching a group makes exactly
// the given panels its visible members.
class ksPanelManager
{
public:
    bool initialized() const { return m_Initialized; }
    void Initialize();

    void SwitchPanels(UIGroup i_Group, ksUIPanel* i_Panel) { SwitchPanels(i_Group, {i_Panel}); }
    void SwitchPanels(UIGroup i_Group, ksUIPanel* i_First, ksUIPanel* i_Second) { SwitchPanels(i_Group, {i_First, i_Second}); }
    void SwitchPanels(UIGroup i_Group, std::initializer_list<ksUIPanel*> i_Panels)
    {
        SwitchPanels(i_Group, std::vector<ksUIPanel*>(i_Panels));
    }
    void SwitchPanels(UIGroup i_Group, const std::vector<ksUIPanel*>& i_Panels);
    // A missing list is ignored.
    void SwitchPanels(UIGroup i_Group, const std::vector<ksUIPanel*>* i_Panels)
    {
        if (i_Panels)
            SwitchPanels(i_Group, *i_Panels);
    }
    void ClearGroup(UIGroup i_Group);
    void ClearAllGroups();

    // The visible members of a group, in the order they were shown (destroyed ones read empty).
    std::vector<ksUIPanel*> GetGroup(UIGroup i_Group) const;

private:
    bool m_Initialized = false;
    std::map<UIGroup, std::vector<WeakRef<ksUIPanel>>> m_Groups;
};
