#pragma once
#include "game/gamedata/resources/ksGameCategoryDatabaseEntry.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// The built-in record "Data/Game/GameCategory/GameCategoryDatabase": the entries in their
// order, a null element of the record being a missing entry.
class ksGameCategoryDatabase
{
public:
    int entryCount() const { return static_cast<int>(m_Entries.size()); }
    // Nothing outside the list or for a missing entry.
    const ksGameCategoryDatabaseEntry* GetEntry(int i_Index) const
    {
        return i_Index >= 0 && i_Index < entryCount() ? m_Entries[static_cast<size_t>(i_Index)].get() : nullptr;
    }
    void AddEntry(std::unique_ptr<ksGameCategoryDatabaseEntry> i_Entry) { m_Entries.push_back(std::move(i_Entry)); }

    // The record at a resource path; nothing when it is missing or not a JSON object.
    static std::optional<ksGameCategoryDatabase> Load(std::string_view i_Path);

private:
    std::vector<std::unique_ptr<ksGameCategoryDatabaseEntry>> m_Entries;
};
