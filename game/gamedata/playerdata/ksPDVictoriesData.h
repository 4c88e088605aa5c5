/*
 * Counts results in four integers, where each Add method raises the match count together with one
 * result. A record changed only that way keeps match equal to win + draw + lose, but the setters
 * write each counter alone and can break that sum.
 */
#pragma once
#include <cstdint>

// Match, win, draw and loss counters of one slice of the victories.
class ksPDVictoriesData
{
public:
    int32_t match() const { return m_Match; }
    void SetMatch(int32_t i_Value) { m_Match = i_Value; }
    int32_t win() const { return m_Win; }
    void SetWin(int32_t i_Value) { m_Win = i_Value; }
    int32_t draw() const { return m_Draw; }
    void SetDraw(int32_t i_Value) { m_Draw = i_Value; }
    int32_t lose() const { return m_Lose; }
    void SetLose(int32_t i_Value) { m_Lose = i_Value; }

    void Clear() { m_Match = m_Win = m_Draw = m_Lose = 0; }
    void AddWin()
    {
        ++m_Match;
        ++m_Win;
    }
    void AddDraw()
    {
        ++m_Match;
        ++m_Draw;
    }
    void AddLose()
    {
        ++m_Match;
        ++m_Lose;
    }

private:
    int32_t m_Match = 0;
    int32_t m_Win = 0;
    int32_t m_Draw = 0;
    int32_t m_Lose = 0;
};
