#pragma once
#include "game/presentation/assets/AssetPackDescriptorEntry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A pack built into the application: its name and its assets (an entry may be missing).
class AssetPackDescriptor
{
public:
    AssetPackDescriptor() = default;
    explicit AssetPackDescriptor(std::string i_PackName) : m_PackName(std::move(i_PackName)) {}

    const std::string& packName() const { return m_PackName; }
    int numEntries() const { return static_cast<int>(m_Entries.size()); }
    // Nothing outside 0 .. numEntries - 1, or for a missing entry.
    const AssetPackDescriptorEntry* GetEntry(int i_Index) const
    {
        if (i_Index < 0 || i_Index >= numEntries())
            return nullptr;
        return m_Entries[static_cast<size_t>(i_Index)].get();
    }

    void AddEntry(std::string i_Name, AssetRef i_Asset)
    {
        m_Entries.push_back(std::make_shared<AssetPackDescriptorEntry>(std::move(i_Name), std::move(i_Asset)));
    }
    void AddMissingEntry() { m_Entries.push_back(nullptr); }

    // A pack described by a record below data/:
    //   {"pack": "targets_audio", "assets": [{"name": "miss", "kind": "audio", "file": "AssetPacks/targets_audio/miss.wav"}]}
    // Assets of a kind this build cannot read, or whose file is missing or unreadable, become
    // missing entries. Nothing for a record that is missing or of another shape.
    static std::optional<AssetPackDescriptor> LoadFromResources(const std::string& i_Path);

private:
    std::string m_PackName;
    std::vector<std::shared_ptr<AssetPackDescriptorEntry>> m_Entries;
};
