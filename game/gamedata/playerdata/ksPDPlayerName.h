#pragma once
#include "engine/core/Event.h"

#include <string>

// The player's name as stored in the player data.
class ksPDPlayerName
{
public:
    const std::string& playerName() const { return m_PlayerName; }
    // An equal name changes nothing and raises nothing.
    void SetPlayerName(const std::string& i_PlayerName)
    {
        if (i_PlayerName == m_PlayerName)
            return;
        m_PlayerName = i_PlayerName;
        m_OnPlayerNameChangedEvent.Raise(m_PlayerName);
    }
    Event<const std::string&>& onPlayerNameChangedEvent() { return m_OnPlayerNameChangedEvent; }
    void Clear() { m_PlayerName.clear(); }

private:
    std::string m_PlayerName;
    Event<const std::string&> m_OnPlayerNameChangedEvent;
};
