#pragma once
#include "game/match/replay/ksTurnReplay.h"

#include <map>
#include <string>

class ksReplayDescriptor;

// One player's recorded match: turns by index, and the weapon it was played with. Handed
// around by reference (it owns every key point of the match), never copied.
class ksReplay
{
public:
    ksReplay() = default;
    // An empty replay for no descriptor. Throws ksReplayFormatError when the weapon steps of
    // turn 0 cannot be read.
    explicit ksReplay(const ksReplayDescriptor* i_Descriptor);
    ksReplay(const ksReplay&) = delete;
    ksReplay& operator=(const ksReplay&) = delete;
    ksReplay(ksReplay&&) = default;
    ksReplay& operator=(ksReplay&&) = default;

    int turnCount() const { return static_cast<int>(m_Turns.size()); }
    const std::string& weaponId() const { return m_WeaponId; }
    int weaponPrecisionStep() const { return m_WeaponPrecisionStep; }
    int weaponRangeStep() const { return m_WeaponRangeStep; }
    int weaponZoomStep() const { return m_WeaponZoomStep; }
    int weaponReliabilityStep() const { return m_WeaponReliabilityStep; }
    int weaponTimeStep() const { return m_WeaponTimeStep; }

    // Stored under the turn's own index, replacing a turn of that index.
    void AddTurn(ksTurnReplay i_Turn);
    bool TryGetTurn(int i_Index, const ksTurnReplay*& o_Turn) const;
    const ksTurnReplay* GetTurn(int i_Index) const;
    ksTurnReplay* GetTurn(int i_Index);

    // Takes the weapon and its steps from the first key point of turn 0. False (and nothing
    // changed) when that key point lacks a step or holds one that is not an integer.
    bool ProcessData();

    bool operator==(const ksReplay&) const = default;

private:
    std::map<int, ksTurnReplay> m_Turns;
    std::string m_WeaponId;
    int m_WeaponPrecisionStep = 0;
    int m_WeaponRangeStep = 0;
    int m_WeaponZoomStep = 0;
    int m_WeaponReliabilityStep = 0;
    int m_WeaponTimeStep = 0;
};
