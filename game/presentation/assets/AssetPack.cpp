/*
 * Copies a descriptor's entries into a map by name, once, at construction; missing entries are
 * skipped, so the pack may hold fewer assets than numEntries().
 */
#include "game/presentation/assets/AssetPack.h"

#include "engine/core/Log.h"
#include "game/presentation/assets/AssetPackDescriptor.h"

AssetPack::AssetPack(const AssetPackDescriptor& i_Descriptor)
{
    for (int i = 0; i < i_Descriptor.numEntries(); ++i)
    {
        const AssetPackDescriptorEntry* entry = i_Descriptor.GetEntry(i);
        if (!entry)
            continue;
        // emplace leaves an existing name untouched, which keeps the first asset.
        if (!m_Assets.emplace(entry->name(), entry->asset()).second)
            Log::Error("[AssetPack] Pack contains another asset named " + entry->name());
    }
}
