#pragma once
#include "game/gamedata/catalogue/ksTDRecordList.h"
#include "game/gamedata/catalogue/ksTDScenery.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The shooting ranges of title data ("Scenario") in document order.
class ksTDSceneries
{
public:
    int sceneriesCount() const { return m_List.count(); }
    // Nothing outside 0 .. count - 1.
    const ksTDScenery* GetScenery(int i_Index) const { return m_List.At(i_Index); }
    // The first record of exactly that id; nothing when none has it.
    const ksTDScenery* GetScenery(std::string_view i_Id) const { return m_List.Find(i_Id); }
    // -1 when no record has the id.
    int FindIndexOf(std::string_view i_Id) const { return m_List.FindIndexOf(i_Id); }
    void Clear() { m_List.Clear(); }
    // A missing record is ignored.
    void AddScenery(std::unique_ptr<ksTDScenery> i_Record) { m_List.Add(std::move(i_Record)); }
    // The catalogue attaches each range's placements after reading the ranges.
    ksTDScenery* GetScenery(int i_Index) { return m_List.At(i_Index); }

    // Empties the list and refills it from the document's text (a JSON array of objects);
    // absent text only empties it. Throws JsonReadError or FormatError for a document that
    // cannot be read; the records read before the fault stay.
    void Parse(const std::optional<std::string>& i_Text);

private:
    ksTDRecordList<ksTDScenery> m_List;
};
