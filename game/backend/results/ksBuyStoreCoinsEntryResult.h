#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// Answer of "BuyStoreCoinsEntry": a coin pack of the coin store bought with bucks.
class ksBuyStoreCoinsEntryResult
{
public:
    // Nothing for no answer, the text "null" or a malformed answer.
    static std::optional<ksBuyStoreCoinsEntryResult> Build(const nlohmann::json* i_Result);

    const std::optional<std::string>& code() const { return m_Code; }
    void SetCode(std::optional<std::string> i_Code) { m_Code = std::move(i_Code); }
    const std::optional<std::string>& entryId() const { return m_EntryId; }
    void SetEntryId(std::optional<std::string> i_EntryId) { m_EntryId = std::move(i_EntryId); }
    int coins() const { return m_Coins; }
    void SetCoins(int i_Coins) { m_Coins = i_Coins; }
    int bucks() const { return m_Bucks; }
    void SetBucks(int i_Bucks) { m_Bucks = i_Bucks; }

private:
    std::optional<std::string> m_Code = std::string();
    std::optional<std::string> m_EntryId = std::string();
    int m_Coins = 0;
    int m_Bucks = 0;
};
