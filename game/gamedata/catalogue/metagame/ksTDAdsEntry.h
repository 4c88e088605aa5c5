#pragma once
#include <cstdint>
#include <string>

// A rewarded-ad bonus of title data ("Ads"): how many ads make a cycle, the cool-down after
// one, and the percentage each ad grants.
class ksTDAdsEntry
{
public:
    explicit ksTDAdsEntry(std::string i_Id) : m_Id(std::move(i_Id)) {}

    const std::string& id() const { return m_Id; }
    // Ads per cycle; 0 or less gets no cool-down timer.
    int32_t sequence() const { return m_Sequence; }
    void SetSequence(int32_t i_Value) { m_Sequence = i_Value; }
    // Cool-down in whole seconds after a completed cycle.
    int32_t frequency() const { return m_Frequency; }
    void SetFrequency(int32_t i_Value) { m_Frequency = i_Value; }
    // Percent granted per ad watched.
    int32_t reward() const { return m_Reward; }
    void SetReward(int32_t i_Value) { m_Reward = i_Value; }
    const std::string& note() const { return m_Note; }
    void SetNote(std::string i_Value) { m_Note = std::move(i_Value); }

private:
    std::string m_Id;
    int32_t m_Sequence = 0;
    int32_t m_Frequency = 0;
    int32_t m_Reward = 0;
    std::string m_Note;
};
