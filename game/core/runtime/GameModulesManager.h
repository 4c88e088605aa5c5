#pragma once
#include "game/core/runtime/GameModule.h"
#include "game/core/runtime/Singleton.h"

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

// Registry of the modules that outlive scene changes. Modules are looked up by their exact
// class and are never removed or replaced, so a module keeps what the last scene wrote.
class GameModulesManager : public Singleton<GameModulesManager>
{
public:
    static void InitializeMain() { Instance(); }
    void Initialize() {}

    // The first registered module whose run-time class is exactly T (not a class derived from it).
    template <typename T>
        requires std::is_base_of_v<GameModule, T>
    T* GetModule() const
    {
        for (const auto& module : m_Modules)
            if (const GameModule& m = *module; typeid(m) == typeid(T))
                return static_cast<T*>(module.get());
        return nullptr;
    }

    // The registered module of exactly class T, made and appended on first use.
    template <typename T>
        requires std::is_base_of_v<GameModule, T>
    T* AddModule()
    {
        if (T* existing = GetModule<T>())
            return existing;
        auto created = std::make_unique<T>();
        T* raw = created.get();
        m_Modules.push_back(std::move(created));
        return raw;
    }

    template <typename T>
    static T* GetModuleMain()
    {
        GameModulesManager* manager = Instance();
        return manager ? manager->GetModule<T>() : nullptr;
    }

    template <typename T>
    static T* AddModuleMain()
    {
        GameModulesManager* manager = Instance();
        return manager ? manager->AddModule<T>() : nullptr;
    }

    const std::vector<std::unique_ptr<GameModule>>& modules() const { return m_Modules; }

private:
    std::vector<std::unique_ptr<GameModule>> m_Modules;
};
