#pragma once
#include "game/gamedata/catalogue/metagame/ksTDDailyBonusExtraEntry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The extra bonus lists of the fortune wheel by spin number ("DailyBonus_extra").
class ksTDDailyBonusExtra
{
public:
    int entryCount() const { return static_cast<int>(m_Entries.size()); }
    // Nothing outside 0 .. count - 1.
    const ksTDDailyBonusExtraEntry* GetEntryByIndex(int i_Index) const
    {
        return i_Index >= 0 && i_Index < entryCount() ? m_Entries[static_cast<size_t>(i_Index)].get() : nullptr;
    }
    // The first entry of that spin number; nothing when none has it.
    const ksTDDailyBonusExtraEntry* GetEntryBySpinNumber(int32_t i_SpinNumber) const
    {
        for (const auto& entry : m_Entries)
            if (entry->spinNumber() == i_SpinNumber)
                return entry.get();
        return nullptr;
    }
    void Clear() { m_Entries.clear(); }
    // A missing entry is ignored.
    void AddEntry(std::unique_ptr<ksTDDailyBonusExtraEntry> i_Entry)
    {
        if (i_Entry)
            m_Entries.push_back(std::move(i_Entry));
    }

    // Empties the list and refills it from the document's text (a JSON array of objects).
    void Parse(const std::optional<std::string>& i_Text);

private:
    std::vector<std::unique_ptr<ksTDDailyBonusExtraEntry>> m_Entries;
};
