#pragma once
#include "game/core/runtime/Singleton.h"
#include "game/presentation/assets/AssetPack.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class AssetPackDescriptor;

// The registry of the packs built into the application; packs are never removed.
class AssetPackManager : public Singleton<AssetPackManager>
{
public:
    void Initialize() {}
    void Cleanup() {}
    static void InitializeMain() { Instance(); }
    KS_TWIN(Cleanup)

    // A missing descriptor is ignored; a second pack of a name is refused with an error line.
    void AddAssetPack(const AssetPackDescriptor* i_Descriptor);
    KS_TWIN(AddAssetPack)

    const AssetPack* GetPack(const std::string& i_PackName) const;

    template <typename T>
    std::shared_ptr<T> GetAsset(const std::string& i_PackName, const std::string& i_AssetName) const
    {
        const AssetPack* pack = GetPack(i_PackName);
        return pack ? pack->GetAsset<T>(i_AssetName) : nullptr;
    }
    // The first name that names a pack decides, even when that pack lacks the asset.
    template <typename T>
    std::shared_ptr<T> GetAsset(const std::vector<std::string>& i_PackNames, const std::string& i_AssetName) const
    {
        for (const std::string& name : i_PackNames)
            if (const AssetPack* pack = GetPack(name))
                return pack->GetAsset<T>(i_AssetName);
        return nullptr;
    }

    template <typename T>
    static std::shared_ptr<T> GetAssetMain(const std::string& i_PackName, const std::string& i_AssetName)
    {
        const AssetPackManager* self = Instance();
        return self ? self->GetAsset<T>(i_PackName, i_AssetName) : nullptr;
    }
    template <typename T>
    static std::shared_ptr<T> GetAssetMain(const std::vector<std::string>& i_PackNames, const std::string& i_AssetName)
    {
        const AssetPackManager* self = Instance();
        return self ? self->GetAsset<T>(i_PackNames, i_AssetName) : nullptr;
    }

private:
    std::map<std::string, AssetPack> m_Packs;
};
