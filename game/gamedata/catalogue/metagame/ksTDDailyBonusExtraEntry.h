/*
 * Holds one spin number and eight bonus ids as plain values. The number is set at construction and
 * has no setter, so the key that ksTDDailyBonusExtra searches by cannot be changed by a setter
 * while the entry is listed. The ids start empty and are filled one by one afterwards.
 */
#pragma once
#include <cstdint>
#include <string>

// The eight bonus ids listed for one spin number ("DailyBonus_extra").
class ksTDDailyBonusExtraEntry
{
public:
    explicit ksTDDailyBonusExtraEntry(int32_t i_SpinNumber) : m_SpinNumber(i_SpinNumber) {}

    int32_t spinNumber() const { return m_SpinNumber; }
    // The id getters return references into the entry, so a caller that needs the text after the
    // list is cleared has to copy it.
    const std::string& bonus01_Id() const { return m_Bonus01_Id; }
    void SetBonus01_Id(std::string i_Value) { m_Bonus01_Id = std::move(i_Value); }
    const std::string& bonus02_Id() const { return m_Bonus02_Id; }
    void SetBonus02_Id(std::string i_Value) { m_Bonus02_Id = std::move(i_Value); }
    const std::string& bonus03_Id() const { return m_Bonus03_Id; }
    void SetBonus03_Id(std::string i_Value) { m_Bonus03_Id = std::move(i_Value); }
    const std::string& bonus04_Id() const { return m_Bonus04_Id; }
    void SetBonus04_Id(std::string i_Value) { m_Bonus04_Id = std::move(i_Value); }
    const std::string& bonus05_Id() const { return m_Bonus05_Id; }
    void SetBonus05_Id(std::string i_Value) { m_Bonus05_Id = std::move(i_Value); }
    const std::string& bonus06_Id() const { return m_Bonus06_Id; }
    void SetBonus06_Id(std::string i_Value) { m_Bonus06_Id = std::move(i_Value); }
    const std::string& bonus07_Id() const { return m_Bonus07_Id; }
    void SetBonus07_Id(std::string i_Value) { m_Bonus07_Id = std::move(i_Value); }
    const std::string& bonus08_Id() const { return m_Bonus08_Id; }
    void SetBonus08_Id(std::string i_Value) { m_Bonus08_Id = std::move(i_Value); }

private:
    int32_t m_SpinNumber = 0;
    // The ids are separate fields, not an array: a further bonus needs its own field, getter and
    // setter here and its own read in ksTDDailyBonusExtra::Parse.
    std::string m_Bonus01_Id;
    std::string m_Bonus02_Id;
    std::string m_Bonus03_Id;
    std::string m_Bonus04_Id;
    std::string m_Bonus05_Id;
    std::string m_Bonus06_Id;
    std::string m_Bonus07_Id;
    std::string m_Bonus08_Id;
};
