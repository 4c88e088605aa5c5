// Downloaded bundles and the manifests inside them.
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Feeds the same input to the bundle loader and the manifest parser in turn, then looks up each
// name a successful result lists, so the lookups run on whatever the parsers accepted. Rejected
// input is passed over.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* i_Data, size_t i_Size)
{
    const std::string bytes(reinterpret_cast<const char*>(i_Data), i_Size);
    std::string error;
    if (auto bundle = AssetBundle::LoadFromMemory(bytes, &error))
        for (const std::string& name : bundle->GetAllAssetNames())
            (void)bundle->KindOf(name);
    if (auto manifest = AssetBundleManifest::Parse(bytes))
        for (const std::string& name : manifest->GetAllAssetBundles())
            (void)manifest->GetAllDependencies(name);
    return 0;
}
