#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The timed free coins ("FreeCoins"): the amount and the time.
class ksTDFreeCoins
{
public:
    int32_t quantity() const { return m_Quantity; }
    void SetQuantity(int32_t i_Value) { m_Quantity = i_Value; }
    int32_t time() const { return m_Time; }
    void SetTime(int32_t i_Value) { m_Time = i_Value; }

    // Writes the fields of every element over the former values, so the last element wins; a
    // document without elements, or no document, keeps them. Throws on a malformed document.
    void Parse(const std::optional<std::string>& i_Text);

private:
    int32_t m_Quantity = 0;
    int32_t m_Time = 0;
};
