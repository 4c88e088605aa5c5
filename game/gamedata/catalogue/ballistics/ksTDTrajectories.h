#pragma once
#include "game/gamedata/catalogue/ballistics/ksTDTrajectory.h"
#include "game/gamedata/catalogue/ksTDRecordList.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Bullet-drop tables: the even elements of "WeaponTrajectory".
class ksTDTrajectories
{
public:
    int trajectoryCount() const { return m_List.count(); }
    // Nothing outside 0 .. count - 1.
    const ksTDTrajectory* GetTrajectory(int i_Index) const { return m_List.At(i_Index); }
    // The first record of exactly that id; nothing when none has it.
    const ksTDTrajectory* GetTrajectory(std::string_view i_Id) const { return m_List.Find(i_Id); }
    // -1 when no record has the id.
    int FindIndexOf(std::string_view i_Id) const { return m_List.FindIndexOf(i_Id); }
    void Clear() { m_List.Clear(); }
    // A missing record is ignored.
    void AddTrajectory(std::unique_ptr<ksTDTrajectory> i_Record) { m_List.Add(std::move(i_Record)); }

    // Empties the list and refills it from the tables at the even positions of the document.
    void Parse(const std::optional<std::string>& i_Text);

private:
    ksTDRecordList<ksTDTrajectory> m_List;
};
