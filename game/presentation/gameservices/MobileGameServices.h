#pragma once
#include "game/core/runtime/Singleton.h"
#include "game/presentation/gameservices/MGSModule.h"

#include <memory>
#include <vector>

// The phone's game services behind one shared service: the sign-in provider and the
// achievement and notification modules.
class MobileGameServices : public Singleton<MobileGameServices>
{
public:
    void Initialize();
    bool initialized() const { return m_Initialized; }
    void Connect(std::function<void(bool)> i_Callback);
    bool isConnected() const { return m_Provider && m_Provider->isConnected(); }
    void Restart();

    // The first module of exactly type T, or nothing before initialisation.
    template <typename T>
    T* GetModule() const
    {
        if (!m_Initialized)
            return nullptr;
        for (const auto& module : m_Modules)
            if (const MGSModule& m = *module; typeid(m) == typeid(T))
                return static_cast<T*>(module.get());
        return nullptr;
    }

    KS_TWIN(Initialize)
    KS_TWIN(initialized)
    KS_TWIN(Connect)
    KS_TWIN(isConnected)
    KS_TWIN(Restart)
    template <typename T>
    static T* GetModuleMain()
    {
        MobileGameServices* services = Instance();
        return services ? services->GetModule<T>() : nullptr;
    }

protected:
    void Update() override;

private:
    bool m_Initialized = false;
    std::unique_ptr<MGSProvider> m_Provider;
    std::vector<std::unique_ptr<MGSModule>> m_Modules;
};
