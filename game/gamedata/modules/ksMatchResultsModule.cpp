/*
 * Keeps the per-round scores and hit flags of both sides and works out counts and totals from
 * them. SetNumRounds has to come first, as it creates the arrays; until then writes are dropped
 * and reads give zero or false. The player and opponent methods are thin fronts for shared helpers
 * that take a Side, so both sides follow the same rules. Nothing derived is cached, so a total or
 * count reflects the latest round written.
 */
#include "game/gamedata/modules/ksMatchResultsModule.h"

#include "game/core/collections/ArrayUtils.h"
#include "game/core/math/MathUtils.h"

#include <algorithm>

namespace
{
int CountFlags(const std::optional<std::vector<bool>>& i_Flags)
{
    // Arrays that were never created count as no hits, the same as arrays holding only false.
    return i_Flags ? ArrayUtils::CountFlags(*i_Flags) : 0;
}
}

void ksMatchResultsModule::SetNumRounds(int32_t i_NumRounds)
{
    m_NumRounds = i_NumRounds;
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // length. With -1 the arrays are empty and m_NumRounds stays -1, so IsValidIndex refuses every
    // index; with 3 it accepts 0 to 2.
    const size_t length = static_cast<size_t>(std::max(i_NumRounds, 0));
    // All three arrays of a side are created together and with equal length. The helpers below
    // rely on this when they test only the scores before they touch the flags too.
    for (Side* side : {&m_Player, &m_Opponent})
    {
        side->scores = std::vector<float>(length, 0.0f);
        side->targetHit = std::vector<bool>(length, false);
        side->perfectHit = std::vector<bool>(length, false);
    }
}

void ksMatchResultsModule::SetResults(Side& o_Side, int i_Index, float i_Score, bool i_TargetHit, bool i_PerfectHit)
{
    // IsValidIndex compares with m_NumRounds, which is the array length whenever the arrays exist,
    // so this one test covers all three writes.
    if (!IsValidIndex(i_Index) || !o_Side.scores)
        return;
    const size_t index = static_cast<size_t>(i_Index);
    (*o_Side.scores)[index] = i_Score;
    (*o_Side.targetHit)[index] = i_TargetHit;
    (*o_Side.perfectHit)[index] = i_PerfectHit;
}

bool ksMatchResultsModule::GetResults(const Side& i_Side, int i_Index, float& o_Score, bool& o_TargetHit, bool& o_PerfectHit) const
{
    // The outputs are reset before the check, so a caller that ignores a false return still reads
    // defined values and not leftovers from an earlier round.
    o_Score = 0.0f;
    o_TargetHit = false;
    o_PerfectHit = false;
    if (!IsValidIndex(i_Index) || !i_Side.scores)
        return false;
    const size_t index = static_cast<size_t>(i_Index);
    o_Score = (*i_Side.scores)[index];
    o_TargetHit = (*i_Side.targetHit)[index];
    o_PerfectHit = (*i_Side.perfectHit)[index];
    return true;
}

void ksMatchResultsModule::SetPlayerResults(int i_Index, float i_Score, bool i_TargetHit, bool i_PerfectHit)
{
    SetResults(m_Player, i_Index, i_Score, i_TargetHit, i_PerfectHit);
}

void ksMatchResultsModule::SetOpponentResults(int i_Index, float i_Score, bool i_TargetHit, bool i_PerfectHit)
{
    SetResults(m_Opponent, i_Index, i_Score, i_TargetHit, i_PerfectHit);
}

bool ksMatchResultsModule::GetPlayerResults(int i_Index, float& o_Score, bool& o_TargetHit, bool& o_PerfectHit) const
{
    return GetResults(m_Player, i_Index, o_Score, o_TargetHit, o_PerfectHit);
}

bool ksMatchResultsModule::GetOpponentResults(int i_Index, float& o_Score, bool& o_TargetHit, bool& o_PerfectHit) const
{
    return GetResults(m_Opponent, i_Index, o_Score, o_TargetHit, o_PerfectHit);
}

// A score of 0 can mean a round scored 0, an index out of range or missing arrays. Callers that
// must tell these apart use GetPlayerResults, whose return value says whether the round exists.
float ksMatchResultsModule::GetPlayerScore(int i_Index) const { return IsValidIndex(i_Index) && m_Player.scores ? (*m_Player.scores)[static_cast<size_t>(i_Index)] : 0.0f; }
float ksMatchResultsModule::GetOpponentScore(int i_Index) const { return IsValidIndex(i_Index) && m_Opponent.scores ? (*m_Opponent.scores)[static_cast<size_t>(i_Index)] : 0.0f; }
bool ksMatchResultsModule::GetPlayerTargetHit(int i_Index) const { return IsValidIndex(i_Index) && m_Player.targetHit && (*m_Player.targetHit)[static_cast<size_t>(i_Index)]; }
bool ksMatchResultsModule::GetOpponentTargetHit(int i_Index) const { return IsValidIndex(i_Index) && m_Opponent.targetHit && (*m_Opponent.targetHit)[static_cast<size_t>(i_Index)]; }
bool ksMatchResultsModule::GetPlayerPerfectHit(int i_Index) const { return IsValidIndex(i_Index) && m_Player.perfectHit && (*m_Player.perfectHit)[static_cast<size_t>(i_Index)]; }
bool ksMatchResultsModule::GetOpponentPerfectHit(int i_Index) const { return IsValidIndex(i_Index) && m_Opponent.perfectHit && (*m_Opponent.perfectHit)[static_cast<size_t>(i_Index)]; }

int ksMatchResultsModule::playerTargetHitCount() const { return CountFlags(m_Player.targetHit); }
int ksMatchResultsModule::playerPerfectHitCount() const { return CountFlags(m_Player.perfectHit); }
int ksMatchResultsModule::opponentTargetHitCount() const { return CountFlags(m_Opponent.targetHit); }
int ksMatchResultsModule::opponentPerfectHitCount() const { return CountFlags(m_Opponent.perfectHit); }

float ksMatchResultsModule::Total(const Side& i_Side)
{
    // Adding the same floats in another order can leave a tiny difference in the last bits.
    // Rounding removes it, so two sides whose rounds add up to 28.2 compare equal and count as a
    // draw.
    return MathUtils::RoundFloat(i_Side.scores ? ArrayUtils::Sum(std::span<const float>(*i_Side.scores)) : 0.0f);
}

float ksMatchResultsModule::playerScore() const { return Total(m_Player); }
float ksMatchResultsModule::opponentScore() const { return Total(m_Opponent); }

void ksMatchResultsModule::Clear()
{
    // The assignment below replaces the whole object, so the id is moved out first and put back
    // afterwards. The arrays are gone after it and the round count is 0, so SetNumRounds is needed
    // again before new results can be stored.
    std::string sceneryId = std::move(m_SceneryId);
    *this = ksMatchResultsModule();
    m_SceneryId = std::move(sceneryId);
}
