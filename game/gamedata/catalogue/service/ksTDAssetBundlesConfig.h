#pragma once
#include "game/gamedata/catalogue/service/ksTDAssetBundlesConfigEntry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bundle sets by application version ("AssetBundles_Config"), listed in ascending order
// of version.
class ksTDAssetBundlesConfig
{
public:
    int versionCount() const { return static_cast<int>(m_Versions.size()); }
    // Nothing outside 0 .. count - 1.
    const ksTDAssetBundlesConfigEntry* GetVersionByIndex(int i_Index) const
    {
        return i_Index >= 0 && i_Index < versionCount() ? m_Versions[static_cast<size_t>(i_Index)].get() : nullptr;
    }
    // The first set of exactly that version text; nothing when none has it.
    const ksTDAssetBundlesConfigEntry* GetVersion(std::string_view i_Version) const;
    // The same for this application's own version.
    const ksTDAssetBundlesConfigEntry* GetCurrentVersion() const;
    // The last set, in list order, whose version the application version meets, stopping at the
    // first set above it; nothing when there is none.
    const ksTDAssetBundlesConfigEntry* GetBestVersion(const std::string& i_ApplicationVersion) const;
    void Clear() { m_Versions.clear(); }
    // A missing set is ignored.
    void AddVersion(std::unique_ptr<ksTDAssetBundlesConfigEntry> i_Entry)
    {
        if (i_Entry)
            m_Versions.push_back(std::move(i_Entry));
    }

    // Clears and refills from the document's text (one JSON object). Throws on a malformed
    // document, a set or bundle that is not an object included.
    void Parse(const std::optional<std::string>& i_Text);

private:
    std::vector<std::unique_ptr<ksTDAssetBundlesConfigEntry>> m_Versions;
};
