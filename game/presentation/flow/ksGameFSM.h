/*
 * Gives a flow its own panel manager and forwards group switches and clears to it. The manager is
 * created in Awake, so none of the forwarding calls may be made before that.
 */
#pragma once
#include "game/presentation/flow/ksFSM.h"
#include "game/presentation/ui/ksPanelManager.h"

#include <memory>
#include <vector>

// A flow that composes its screens from panels in nine numbered groups.
template <typename T>
class ksGameFSM : public ksFSM<T>
{
public:
    void SwitchPanels(UIGroup i_Group, ksUIPanel* i_Panel) { m_PanelManager->SwitchPanels(i_Group, i_Panel); }
    void SwitchPanels(UIGroup i_Group, ksUIPanel* i_First, ksUIPanel* i_Second)
    {
        m_PanelManager->SwitchPanels(i_Group, i_First, i_Second);
    }
    void SwitchPanels(UIGroup i_Group, std::initializer_list<ksUIPanel*> i_Panels)
    {
        m_PanelManager->SwitchPanels(i_Group, i_Panels);
    }
    void SwitchPanels(UIGroup i_Group, const std::vector<ksUIPanel*>& i_Panels)
    {
        m_PanelManager->SwitchPanels(i_Group, i_Panels);
    }
    // The pointer goes to the manager unchecked, null included.
    void SwitchPanels(UIGroup i_Group, const std::vector<ksUIPanel*>* i_Panels)
    {
        m_PanelManager->SwitchPanels(i_Group, i_Panels);
    }
    void ClearGroup(UIGroup i_Group) { m_PanelManager->ClearGroup(i_Group); }
    void ClearAllGroups() { m_PanelManager->ClearAllGroups(); }
    ksPanelManager& panelManager() const { return *m_PanelManager; }

protected:
    void Awake() override
    {
        // The base call enters None while the panel manager does not exist yet, so a handler run
        // by that first entry must not touch panels. An override of Awake in a derived flow has to
        // call this one first.
        ksFSM<T>::Awake();
        m_PanelManager = std::make_unique<ksPanelManager>();
        m_PanelManager->Initialize();
    }

    std::unique_ptr<ksPanelManager> m_PanelManager;
};
