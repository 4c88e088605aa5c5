#pragma once
#include "game/gamedata/catalogue/ksTDRecordList.h"
#include "game/gamedata/catalogue/weapons/ksTDReliability.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The reliability ladder ("WeaponReliability"); the order of its records is the order of the upgrade steps.
class ksTDReliabilities
{
public:
    int reliabilityCount() const { return m_List.count(); }
    // Nothing outside 0 .. count - 1.
    const ksTDReliability* GetReliability(int i_Index) const { return m_List.At(i_Index); }
    // The first record of exactly that id; nothing when none has it.
    const ksTDReliability* GetReliability(std::string_view i_Id) const { return m_List.Find(i_Id); }
    // -1 when no record has the id.
    int FindIndexOf(std::string_view i_Id) const { return m_List.FindIndexOf(i_Id); }
    void Clear() { m_List.Clear(); }
    // A missing record is ignored.
    void AddReliability(std::unique_ptr<ksTDReliability> i_Record) { m_List.Add(std::move(i_Record)); }

    // The record of an upgrade ladder at a step from the weapon's first record towards its
    // last; nothing when the first id names no record.
    const ksTDReliability* GetAtStep(std::string_view i_MinId, std::string_view i_MaxId, int i_Step) const { return m_List.AtStep(i_MinId, i_MaxId, i_Step); }

    // Empties the list and refills it from the document's text (a JSON array of objects);
    // absent text only empties it. Throws JsonReadError or FormatError for a document that
    // cannot be read; the records read before the fault stay.
    void Parse(const std::optional<std::string>& i_Text);

private:
    ksTDRecordList<ksTDReliability> m_List;
};
