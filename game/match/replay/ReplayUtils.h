/*
 * Holds the constants the replay code shares: the tick length and the text keys under which a key
 * point stores its extra values. The keys are part of the stored format, since the braces form of
 * a "value" uses them as member names; after a change, values written under the old name are no
 * longer found. The colon form carries no names, so there the order of the hit keys is the format.
 */
#pragma once

namespace Kestrune
{
// Tick length and the info keys a recorded key point carries.
struct ReplayUtils
{
    static constexpr float s_TickDuration = 0.1f; // seconds between Movement key points

    static constexpr const char* s_ReplayInfo_Id = "id";
    static constexpr const char* s_ReplayInfo_WeaponId = "weaponId";
    static constexpr const char* s_ReplayInfo_PrecisionId = "precisionId";
    static constexpr const char* s_ReplayInfo_RangeId = "rangeId";
    static constexpr const char* s_ReplayInfo_ZoomId = "zoomId";
    static constexpr const char* s_ReplayInfo_ReliabilityId = "reliabilityId";
    static constexpr const char* s_ReplayInfo_TimeLevel = "timeLevel";
    static constexpr const char* s_ReplayInfo_Maintenance = "maintenance";
    static constexpr const char* s_ReplayInfo_State = "state";
    // ksReplay::ProcessData needs this key and the four other step keys on the first key point of
    // turn 0, each as integer text.
    static constexpr const char* s_ReplayInfo_WeaponPrecisionStep = "precisionStep";
    static constexpr const char* s_ReplayInfo_RangeStep = "rangeStep";
    static constexpr const char* s_ReplayInfo_ZoomStep = "zoomStep";
    static constexpr const char* s_ReplayInfo_ReliabilityStep = "reliabilityStep";
    static constexpr const char* s_ReplayInfo_TimeStep = "timeStep";
    static constexpr const char* s_ReplayInfo_HitPoint = "hitpoint";
    static constexpr const char* s_ReplayInfo_HitPointX = "hitpoint3_x";
    static constexpr const char* s_ReplayInfo_HitPointY = "hitpoint3_y";
    static constexpr const char* s_ReplayInfo_HitPointZ = "hitpoint3_z";
    static constexpr const char* s_ReplayInfo_HitCoordsX = "hitpoint2_x";
    static constexpr const char* s_ReplayInfo_HitCoordsY = "hitpoint2_y";
    // The five hit keys of an End key point, in the order the colon form joins them.
    static constexpr const char* s_HitKeys[5] = {s_ReplayInfo_HitCoordsX, s_ReplayInfo_HitCoordsY, s_ReplayInfo_HitPointX,
                                                 s_ReplayInfo_HitPointY, s_ReplayInfo_HitPointZ};
};
}
