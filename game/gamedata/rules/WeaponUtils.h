#pragma once
#include "game/gamedata/catalogue/ballistics/ksTDSpeed.h"
#include "game/gamedata/catalogue/ballistics/ksTDTrajectory.h"
#include "game/gamedata/catalogue/weapons/ksTDPrecision.h"
#include "game/gamedata/catalogue/weapons/ksTDRange.h"
#include "game/gamedata/catalogue/weapons/ksTDReliability.h"
#include "game/gamedata/catalogue/weapons/ksTDSight.h"
#include "game/gamedata/catalogue/weapons/ksTDWeapon.h"
#include "game/gamedata/catalogue/weapons/ksTDWeaponValueInterval.h"
#include "game/gamedata/catalogue/weapons/ksTDZoom.h"
#include "game/gamedata/constants/GameCategory.h"
#include "game/gamedata/playerdata/ksPDPlayerWeapon.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Kestrune
{
// Rules over the weapons of title data and the weapons the player owns, read at the moment of
// each call. Without the back-end layer every lookup answers nothing, 0, None or "".
class WeaponUtils
{
public:
    static inline const std::string s_StatId_Precision = "Precision";
    static inline const std::string s_StatId_Range = "Range";
    static inline const std::string s_StatId_Zoom = "Zoom";
    static inline const std::string s_StatId_Reliability = "Reliability";
    static inline const std::string s_StatId_Time = "Time";
    static inline const std::string s_StatId_Recoil = "Recoil";
    static inline const std::string s_StatId_SpeedRecoil = "SpeedRecoil";

    // Display bounds of each stat: the first value interval of the stat's id; 0 without one.
    static int32_t precisionMin();
    static int32_t precisionMax();
    static int32_t rangeMin();
    static int32_t rangeMax();
    static int32_t zoomMin();
    static int32_t zoomMax();
    static int32_t reliabilityMin();
    static int32_t reliabilityMax();
    static int32_t timeMin();
    static int32_t timeMax();
    static int32_t recoilMin();
    static int32_t recoilMax();
    static int32_t speedRecoilMin();
    static int32_t speedRecoilMax();
    static const ksTDWeaponValueInterval* GetTDValueInterval(std::string_view i_ValueId);

    // The equipped weapon; setting another id raises the record's change event.
    static std::string equippedWeaponId();
    static void SetEquippedWeaponId(const std::string& i_WeaponId);
    static const ksTDWeapon* equippedTDWeapon();
    static ksPDPlayerWeapon* equippedPDWeapon();

    static const ksTDWeapon* GetTDWeapon(std::string_view i_WeaponId);
    static ksPDPlayerWeapon* GetPDPlayerWeapon(std::string_view i_WeaponId);
    // None for an unknown weapon.
    static GameCategory GetWeaponCategory(std::string_view i_WeaponId);
    // The catalogue's wear value; 0 for an unknown weapon.
    static int32_t GetMaintenance(std::string_view i_WeaponId);
    static const ksTDSight* GetWeaponSight(std::string_view i_WeaponId);
    static const ksTDSight* GetTDSight(std::string_view i_SightId);
    static const ksTDTrajectory* GetTrajectory(std::string_view i_WeaponId) { return GetTrajectory(GetTDWeapon(i_WeaponId)); }
    static const ksTDTrajectory* GetTrajectory(const ksTDWeapon* i_Weapon);
    static const ksTDTrajectory* GetTDTrajectory(std::string_view i_TrajectoryId);
    static const ksTDSpeed* GetSpeed(std::string_view i_WeaponId) { return GetSpeed(GetTDWeapon(i_WeaponId)); }
    static const ksTDSpeed* GetSpeed(const ksTDWeapon* i_Weapon);
    static const ksTDSpeed* GetTDSpeed(std::string_view i_SpeedId);

    // A stat's record at an upgrade step: the step counts records from the weapon's first one
    // in the table's order, held between its first and its last. The forms by id alone and by
    // owned weapon take the step stored in the player's record of that id (nothing when the
    // player does not own it); Max passes the weapon's total step count, Min step 0.
    static const ksTDPrecision* GetPrecision(const ksTDWeapon* i_Weapon, int32_t i_Step);
    static const ksTDPrecision* GetPrecision(std::string_view i_WeaponId, int32_t i_Step) { return GetPrecision(GetTDWeapon(i_WeaponId), i_Step); }
    static const ksTDPrecision* GetPrecision(std::string_view i_WeaponId);
    static const ksTDPrecision* GetPrecision(const ksPDPlayerWeapon& i_Weapon) { return GetPrecision(std::string_view(i_Weapon.id())); }
    static const ksTDPrecision* GetMaxPrecision(const ksTDWeapon* i_Weapon);
    static const ksTDPrecision* GetMaxPrecision(std::string_view i_WeaponId) { return GetMaxPrecision(GetTDWeapon(i_WeaponId)); }
    static const ksTDPrecision* GetMinPrecision(const ksTDWeapon* i_Weapon) { return GetPrecision(i_Weapon, 0); }
    static const ksTDPrecision* GetMinPrecision(std::string_view i_WeaponId) { return GetMinPrecision(GetTDWeapon(i_WeaponId)); }

    static const ksTDRange* GetRange(const ksTDWeapon* i_Weapon, int32_t i_Step);
    static const ksTDRange* GetRange(std::string_view i_WeaponId, int32_t i_Step) { return GetRange(GetTDWeapon(i_WeaponId), i_Step); }
    static const ksTDRange* GetRange(std::string_view i_WeaponId);
    static const ksTDRange* GetRange(const ksPDPlayerWeapon& i_Weapon) { return GetRange(std::string_view(i_Weapon.id())); }
    static const ksTDRange* GetMaxRange(const ksTDWeapon* i_Weapon);
    static const ksTDRange* GetMaxRange(std::string_view i_WeaponId) { return GetMaxRange(GetTDWeapon(i_WeaponId)); }
    static const ksTDRange* GetMinRange(const ksTDWeapon* i_Weapon) { return GetRange(i_Weapon, 0); }
    static const ksTDRange* GetMinRange(std::string_view i_WeaponId) { return GetMinRange(GetTDWeapon(i_WeaponId)); }

    static const ksTDZoom* GetZoom(const ksTDWeapon* i_Weapon, int32_t i_Step);
    static const ksTDZoom* GetZoom(std::string_view i_WeaponId, int32_t i_Step) { return GetZoom(GetTDWeapon(i_WeaponId), i_Step); }
    static const ksTDZoom* GetZoom(std::string_view i_WeaponId);
    static const ksTDZoom* GetZoom(const ksPDPlayerWeapon& i_Weapon) { return GetZoom(std::string_view(i_Weapon.id())); }
    static const ksTDZoom* GetMaxZoom(const ksTDWeapon* i_Weapon);
    static const ksTDZoom* GetMaxZoom(std::string_view i_WeaponId) { return GetMaxZoom(GetTDWeapon(i_WeaponId)); }
    static const ksTDZoom* GetMinZoom(const ksTDWeapon* i_Weapon) { return GetZoom(i_Weapon, 0); }
    static const ksTDZoom* GetMinZoom(std::string_view i_WeaponId) { return GetMinZoom(GetTDWeapon(i_WeaponId)); }

    static const ksTDReliability* GetReliability(const ksTDWeapon* i_Weapon, int32_t i_Step);
    static const ksTDReliability* GetReliability(std::string_view i_WeaponId, int32_t i_Step)
    {
        return GetReliability(GetTDWeapon(i_WeaponId), i_Step);
    }
    static const ksTDReliability* GetReliability(std::string_view i_WeaponId);
    static const ksTDReliability* GetReliability(const ksPDPlayerWeapon& i_Weapon) { return GetReliability(std::string_view(i_Weapon.id())); }
    static const ksTDReliability* GetMaxReliability(const ksTDWeapon* i_Weapon);
    static const ksTDReliability* GetMaxReliability(std::string_view i_WeaponId) { return GetMaxReliability(GetTDWeapon(i_WeaponId)); }
    static const ksTDReliability* GetMinReliability(const ksTDWeapon* i_Weapon) { return GetReliability(i_Weapon, 0); }
    static const ksTDReliability* GetMinReliability(std::string_view i_WeaponId) { return GetMinReliability(GetTDWeapon(i_WeaponId)); }

    // Turn time in seconds at a time step; 0 for an unknown weapon. By id alone at the owned
    // weapon's time step (0 when not owned).
    static float GetTime(const ksTDWeapon* i_Weapon, int32_t i_Step) { return i_Weapon ? i_Weapon->GetTime(i_Step) : 0.0f; }
    static float GetTime(std::string_view i_WeaponId, int32_t i_Step) { return GetTime(GetTDWeapon(i_WeaponId), i_Step); }
    static float GetTime(std::string_view i_WeaponId);
    static float GetTime(const ksPDPlayerWeapon& i_Weapon) { return GetTime(std::string_view(i_Weapon.id())); }

    // Owned weapons the catalogue knows, of the category (None and All: of any category).
    static int GetPlayerWeaponCount(GameCategory i_Category);

    // The local mirror of what the back end has done.
    static void GiveWeaponToPlayer(std::string_view i_WeaponId);
    static void UpgradePlayerWeapon(std::string_view i_WeaponId, std::string_view i_StatId);
    static void RepairPlayerWeapon(std::string_view i_WeaponId);

    // The ids of an owned weapon's current precision, range, zoom and reliability records, as
    // the stored weapon list carries them; "" where there is none.
    struct StatIds
    {
        std::string precision;
        std::string range;
        std::string zoom;
        std::string reliability;
    };
    static StatIds GetStatIds(const ksPDPlayerWeapon& i_Weapon);
};
}
