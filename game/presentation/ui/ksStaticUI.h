#pragma once
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "game/core/runtime/Singleton.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <map>
#include <string>
#include <utility>

// The persistent panels (loading overlays, dialog, achievement popup, effects layer) by id,
// kept across scenes.
class ksStaticUI : public Singleton<ksStaticUI>
{
public:
    // Starts a new, empty registry.
    void Initialize()
    {
        m_Panels.clear();
        m_Initialized = true;
    }
    KS_TWIN(Initialize)
    static void IntializeMain() { InitializeMain(); }

    // Replaces a panel registered earlier under the same id.
    void RegisterPanel(const std::string& i_Id, ksUIPanel* i_Panel)
    {
        if (!m_Initialized || !i_Panel)
            return;
        m_Panels[i_Id] = i_Panel;
    }
    KS_TWIN(RegisterPanel)

    // The component of class T on the object of the panel registered under the id.
    template <typename T>
    T* GetPanel(const std::string& i_Id) const
    {
        if (!m_Initialized)
            return nullptr;
        auto found = m_Panels.find(i_Id);
        ksUIPanel* panel = found == m_Panels.end() ? nullptr : found->second.Get();
        return panel ? panel->gameObject()->GetComponent<T>() : nullptr;
    }
    template <typename T>
    static T* GetPanelMain(const std::string& i_Id)
    {
        ksStaticUI* instance = Instance();
        return instance ? instance->GetPanel<T>(i_Id) : nullptr;
    }
    template <typename T>
    bool TryGetPanel(const std::string& i_Id, T*& o_Panel) const
    {
        o_Panel = GetPanel<T>(i_Id);
        return o_Panel != nullptr;
    }
    template <typename T>
    static bool TryGetPanelMain(const std::string& i_Id, T*& o_Panel)
    {
        o_Panel = GetPanelMain<T>(i_Id);
        return o_Panel != nullptr;
    }

    bool initialized() const { return m_Initialized; }
    int panelCount() const { return static_cast<int>(m_Panels.size()); }
    KS_TWIN(initialized)
    KS_TWIN(panelCount)

private:
    bool m_Initialized = false;
    std::map<std::string, WeakRef<ksUIPanel>> m_Panels;
};
