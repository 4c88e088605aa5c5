/*
 * Holds a replay's file name, raw text and turns side by side; setting the text does not parse it
 * into turns, which are appended separately.
 */
#pragma once
#include "game/match/replay/ksTurnReplayDescriptor.h"

#include <string>
#include <vector>

// Asset form of a replay, as the test scene's configuration holds it.
class ksReplayDescriptor
{
public:
    const std::string& fileName() const { return m_FileName; }
    void SetFileName(std::string i_FileName) { m_FileName = std::move(i_FileName); }
    const std::string& fileContent() const { return m_FileContent; }
    void SetFileContent(std::string i_FileContent) { m_FileContent = std::move(i_FileContent); }

    int turnCount() const { return static_cast<int>(m_Turns.size()); }
    // Null outside 0 to turnCount() - 1. The pointer leads into the vector, so a later AddTurn can
    // leave it dangling.
    const ksTurnReplayDescriptor* GetTurn(int i_Index) const
    {
        return i_Index < 0 || i_Index >= turnCount() ? nullptr : &m_Turns[static_cast<size_t>(i_Index)];
    }
    void AddTurn(ksTurnReplayDescriptor i_Turn) { m_Turns.push_back(std::move(i_Turn)); }

private:
    std::string m_FileName;
    std::string m_FileContent;
    std::vector<ksTurnReplayDescriptor> m_Turns;
};
