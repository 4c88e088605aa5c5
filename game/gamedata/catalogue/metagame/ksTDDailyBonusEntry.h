#pragma once
#include <cstdint>
#include <string>

// A slot of the fortune wheel ("DailyBonus"); the back end names the won slot by its id.
class ksTDDailyBonusEntry
{
public:
    explicit ksTDDailyBonusEntry(std::string i_Id) : m_Id(std::move(i_Id)) {}

    const std::string& id() const { return m_Id; }
    const std::string& menuIconName() const { return m_MenuIconName; }
    void SetMenuIconName(std::string i_Value) { m_MenuIconName = std::move(i_Value); }
    // "Coins", "Bucks" or another reward kind.
    const std::string& type() const { return m_Type; }
    void SetType(std::string i_Value) { m_Type = std::move(i_Value); }
    int32_t quantity() const { return m_Quantity; }
    void SetQuantity(int32_t i_Value) { m_Quantity = i_Value; }
    // Crate given by a crate slot.
    const std::string& crateId() const { return m_CrateId; }
    void SetCrateId(std::string i_Value) { m_CrateId = std::move(i_Value); }
    int32_t spinNumber() const { return m_SpinNumber; }
    void SetSpinNumber(int32_t i_Value) { m_SpinNumber = i_Value; }

private:
    std::string m_Id;
    std::string m_MenuIconName;
    std::string m_Type;
    int32_t m_Quantity = 0;
    std::string m_CrateId;
    int32_t m_SpinNumber = 0;
};
