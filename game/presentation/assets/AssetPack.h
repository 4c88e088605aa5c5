#pragma once
#include "engine/assets/AssetRef.h"
#include "engine/core/TypeName.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

class AssetPackDescriptor;

// A named table of assets built into the application.
class AssetPack
{
public:
    // Logs and keeps the first asset when a name comes twice.
    explicit AssetPack(const AssetPackDescriptor& i_Descriptor);

    // Nothing for an absent name; asking for the wrong kind is a programming error and throws.
    template <typename T>
    std::shared_ptr<T> GetAsset(const std::string& i_AssetName) const
    {
        auto it = m_Assets.find(i_AssetName);
        if (it == m_Assets.end())
            return nullptr;
        if (!it->second.template Is<T>())
            throw std::logic_error("[AssetPack] Asset " + i_AssetName + " is a " + it->second.typeName() + ", not a " +
                                   TypeName::SimpleOf<T>());
        return it->second.template As<T>();
    }

private:
    std::map<std::string, AssetRef> m_Assets;
};
