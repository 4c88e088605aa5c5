/*
 * Pairs an asset with its name behind read-only accessors; a default-constructed entry has an
 * empty name and a default AssetRef.
 */
#pragma once
#include "engine/assets/AssetRef.h"

#include <string>

// One named asset of a pack descriptor.
class AssetPackDescriptorEntry
{
public:
    AssetPackDescriptorEntry() = default;
    AssetPackDescriptorEntry(std::string i_Name, AssetRef i_Asset) : m_Name(std::move(i_Name)), m_Asset(std::move(i_Asset)) {}

    const std::string& name() const { return m_Name; }
    const AssetRef& asset() const { return m_Asset; }

private:
    std::string m_Name;
    AssetRef m_Asset;
};
