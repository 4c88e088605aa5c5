#pragma once
#include "game/gamedata/catalogue/ballistics/ksTDSpeed.h"
#include "game/gamedata/catalogue/ksTDRecordList.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Bullet-speed tables: the odd elements of "WeaponTrajectory".
class ksTDSpeeds
{
public:
    int speedCount() const { return m_List.count(); }
    // Nothing outside 0 .. count - 1.
    const ksTDSpeed* GetSpeed(int i_Index) const { return m_List.At(i_Index); }
    // The first record of exactly that id; nothing when none has it.
    const ksTDSpeed* GetSpeed(std::string_view i_Id) const { return m_List.Find(i_Id); }
    // -1 when no record has the id.
    int FindIndexOf(std::string_view i_Id) const { return m_List.FindIndexOf(i_Id); }
    void Clear() { m_List.Clear(); }
    // A missing record is ignored.
    void AddSpeed(std::unique_ptr<ksTDSpeed> i_Record) { m_List.Add(std::move(i_Record)); }

    // Empties the list and refills it from the tables at the odd positions of the document.
    void Parse(const std::optional<std::string>& i_Text);

private:
    ksTDRecordList<ksTDSpeed> m_List;
};
