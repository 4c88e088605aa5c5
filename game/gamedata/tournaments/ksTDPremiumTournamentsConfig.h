#pragma once
#include "engine/time/DateTime.h"
#include "game/gamedata/tournaments/ksTDPremiumTournament.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The premium-tournaments configuration ("PremiumTournamentsConfig" of title data, or the
// "pt_title_data" object of the refresh call). The record is made once and refilled by each
// read; the tournaments inside are replaced whole.
class ksTDPremiumTournamentsConfig
{
public:
    // Later than every instant a document can hold.
    static constexpr DateTime s_MaxDate{3'155'378'975'999'999'999};
    static constexpr int32_t s_DefaultFakePrizePool_K1 = 4;  // players
    static constexpr int32_t s_DefaultFakePrizePool_K2 = 16; // buy-ins

    DateTime snapshotInvalidationTime() const { return m_SnapshotInvalidationTime; }
    const std::string& fakeUserPlayFabId() const { return m_FakeUserPlayFabId; }
    float clientTimeTolerance() const { return m_ClientTimeTolerance; }
    int32_t fakePrizePool_K1() const { return m_FakePrizePool_K1; }
    int32_t fakePrizePool_K2() const { return m_FakePrizePool_K2; }

    int tournamentCount() const { return static_cast<int>(m_Tournaments.size()); }
    // Nothing outside 0 .. count - 1.
    const ksTDPremiumTournament* GetTournament(int i_Index) const
    {
        return i_Index >= 0 && i_Index < tournamentCount() ? m_Tournaments[static_cast<size_t>(i_Index)].get() : nullptr;
    }
    ksTDPremiumTournament* GetTournament(int i_Index)
    {
        return i_Index >= 0 && i_Index < tournamentCount() ? m_Tournaments[static_cast<size_t>(i_Index)].get() : nullptr;
    }
    // First exact match; -1 when absent.
    int FindIndexOf(std::string_view i_Id) const;
    const ksTDPremiumTournament* GetTournament(std::string_view i_Id) const { return GetTournament(FindIndexOf(i_Id)); }
    ksTDPremiumTournament* GetTournament(std::string_view i_Id) { return GetTournament(FindIndexOf(i_Id)); }
    // A missing tournament is ignored.
    void AddTournament(std::unique_ptr<ksTDPremiumTournament> i_Tournament);

    // Tolerance 0, no fake user, no tournaments; the prize-pool constants and the
    // invalidation time keep their values.
    void Clear();
    // The earliest end of the tournaments' running events; the maximum date without any.
    void ComputeSnapshotInvalidationTime();

    // Clears, then reads the configuration object; no object leaves it empty. A value of the
    // wrong JSON kind throws JsonReadError and ends the read there: the tournaments read so
    // far stay and the invalidation time keeps its previous value.
    void Read(const nlohmann::json* i_Object);
    // The title-data value: the text of one JSON object (nothing for no text or null).
    // Invalid JSON throws JsonReadError after the clear.
    void Parse(const std::optional<std::string>& i_Text);

private:
    DateTime m_SnapshotInvalidationTime = DateTime::MinValue();
    std::string m_FakeUserPlayFabId;
    float m_ClientTimeTolerance = 0.0f; // seconds
    int32_t m_FakePrizePool_K1 = s_DefaultFakePrizePool_K1;
    int32_t m_FakePrizePool_K2 = s_DefaultFakePrizePool_K2;
    std::vector<std::unique_ptr<ksTDPremiumTournament>> m_Tournaments;
};
