/*
 * Keeps the outcome of a tournament registration as plain values, which Build fills from an answer
 * and setters can replace one by one.
 */
#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// Answer of "RegisterForPremiumTournament": "ok" (lower case) and the buy-in charged.
class ksRegisterForPremiumTournamentResult
{
public:
    // Nothing for no answer, the text "null" or a malformed answer.
    static std::optional<ksRegisterForPremiumTournamentResult> Build(const nlohmann::json* i_Result);

    // Can hold nothing, so test it before dereferencing. No case folding is done on the way in.
    const std::optional<std::string>& code() const { return m_Code; }
    void SetCode(std::optional<std::string> i_Code) { m_Code = std::move(i_Code); }
    const std::optional<std::string>& tournamentId() const { return m_TournamentId; }
    void SetTournamentId(std::optional<std::string> i_TournamentId) { m_TournamentId = std::move(i_TournamentId); }
    const std::optional<std::string>& eventId() const { return m_EventId; }
    void SetEventId(std::optional<std::string> i_EventId) { m_EventId = std::move(i_EventId); }
    const std::optional<std::string>& leagueId() const { return m_LeagueId; }
    void SetLeagueId(std::optional<std::string> i_LeagueId) { m_LeagueId = std::move(i_LeagueId); }
    // Merely reports the amount: neither this class nor its builder changes a balance.
    int buyInCoins() const { return m_BuyInCoins; }
    void SetBuyInCoins(int i_BuyInCoins) { m_BuyInCoins = i_BuyInCoins; }
    int buyInBucks() const { return m_BuyInBucks; }
    void SetBuyInBucks(int i_BuyInBucks) { m_BuyInBucks = i_BuyInBucks; }

private:
    // The texts start out empty rather than as nothing, so a record built by hand has values to
    // read even before its setters are called.
    std::optional<std::string> m_Code = std::string();
    std::optional<std::string> m_TournamentId = std::string();
    std::optional<std::string> m_EventId = std::string();
    std::optional<std::string> m_LeagueId = std::string();
    int m_BuyInCoins = 0;
    int m_BuyInBucks = 0;
};
