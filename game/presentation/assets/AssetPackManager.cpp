/*
 * Builds each pack from its descriptor when it is added and finds it again by pack name.
 */
#include "game/presentation/assets/AssetPackManager.h"

#include "engine/core/Log.h"
#include "game/presentation/assets/AssetPackDescriptor.h"

void AssetPackManager::AddAssetPack(const AssetPackDescriptor* i_Descriptor)
{
    if (!i_Descriptor)
        return;
    if (m_Packs.contains(i_Descriptor->packName()))
    {
        Log::Error("[AssetPackManager] Pack named " + i_Descriptor->packName() + " already added.");
        return;
    }
    m_Packs.emplace(i_Descriptor->packName(), AssetPack(*i_Descriptor));
}

// The pointer stays valid as long as the manager, because map elements do not move when others are
// added.
const AssetPack* AssetPackManager::GetPack(const std::string& i_PackName) const
{
    auto it = m_Packs.find(i_PackName);
    return it == m_Packs.end() ? nullptr : &it->second;
}
