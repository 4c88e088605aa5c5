#pragma once
#include <nlohmann/json.hpp>

#include <optional>

// Answer of "RedeemFreeCoins": coins granted and seconds until the next free coins.
class ksRedeemFreeCoinsResult
{
public:
    // Nothing for no answer or a malformed one; unlike the other records, the text "null"
    // gives a record with 0 and 0.
    static std::optional<ksRedeemFreeCoinsResult> Build(const nlohmann::json* i_Result);

    float time() const { return m_Time; }
    void SetTime(float i_Time) { m_Time = i_Time; }
    int quantity() const { return m_Quantity; }
    void SetQuantity(int i_Quantity) { m_Quantity = i_Quantity; }

private:
    float m_Time = 0.0f;
    int m_Quantity = 0;
};
