/*
 * Joins the weapon catalogue in the title data with the player's own weapon records. An id leads
 * to a catalogue weapon, whose fields name the sight, trajectory, speed and stat records to look
 * up next, while the owned record supplies the upgrade steps. The precision, range, zoom and
 * reliability lookups are generated by one macro; time is read from the weapon itself. Giving,
 * upgrading and repairing write to the player's records and do nothing when the data they need is
 * absent.
 */
#include "game/gamedata/rules/WeaponUtils.h"

#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabTitleData.h"

namespace Kestrune
{
namespace
{
// Both accessors ask the manager again on each call and can give null, so their callers check the
// result before use.
const ksPlayFabTitleData* TitleData() { return ksPlayFabManager::titleDataMain(); }
ksPlayFabPlayerData* PlayerData() { return ksPlayFabManager::playerDataMain(); }

int32_t IntervalMin(const std::string& i_StatId)
{
    // A stat id without an interval gives 0 for both bounds, so a caller dividing by max - min
    // must allow for a width of zero.
    const ksTDWeaponValueInterval* interval = WeaponUtils::GetTDValueInterval(i_StatId);
    return interval ? interval->min() : 0;
}
int32_t IntervalMax(const std::string& i_StatId)
{
    const ksTDWeaponValueInterval* interval = WeaponUtils::GetTDValueInterval(i_StatId);
    return interval ? interval->max() : 0;
}

// The owned weapon of the id, or nothing.
const ksPDPlayerWeapon* Owned(std::string_view i_WeaponId)
{
    const ksPlayFabPlayerData* playerData = PlayerData();
    return playerData ? playerData->playerWeapons().GetWeapon(i_WeaponId) : nullptr;
}
}

int32_t WeaponUtils::precisionMin() { return IntervalMin(s_StatId_Precision); }
int32_t WeaponUtils::precisionMax() { return IntervalMax(s_StatId_Precision); }
int32_t WeaponUtils::rangeMin() { return IntervalMin(s_StatId_Range); }
int32_t WeaponUtils::rangeMax() { return IntervalMax(s_StatId_Range); }
int32_t WeaponUtils::zoomMin() { return IntervalMin(s_StatId_Zoom); }
int32_t WeaponUtils::zoomMax() { return IntervalMax(s_StatId_Zoom); }
int32_t WeaponUtils::reliabilityMin() { return IntervalMin(s_StatId_Reliability); }
int32_t WeaponUtils::reliabilityMax() { return IntervalMax(s_StatId_Reliability); }
int32_t WeaponUtils::timeMin() { return IntervalMin(s_StatId_Time); }
int32_t WeaponUtils::timeMax() { return IntervalMax(s_StatId_Time); }
int32_t WeaponUtils::recoilMin() { return IntervalMin(s_StatId_Recoil); }
int32_t WeaponUtils::recoilMax() { return IntervalMax(s_StatId_Recoil); }
int32_t WeaponUtils::speedRecoilMin() { return IntervalMin(s_StatId_SpeedRecoil); }
int32_t WeaponUtils::speedRecoilMax() { return IntervalMax(s_StatId_SpeedRecoil); }

const ksTDWeaponValueInterval* WeaponUtils::GetTDValueInterval(std::string_view i_ValueId)
{
    const ksPlayFabTitleData* titleData = TitleData();
    return titleData ? titleData->weaponValueIntervals().GetValueInterval(i_ValueId) : nullptr;
}

std::string WeaponUtils::equippedWeaponId()
{
    const ksPlayFabPlayerData* playerData = PlayerData();
    return playerData ? playerData->equippedWeapon().weaponId() : std::string();
}

void WeaponUtils::SetEquippedWeaponId(const std::string& i_WeaponId)
{
    // Without player data the request is dropped with no sign to the caller. The id is passed on
    // as given; neither the catalogue nor ownership is consulted here.
    if (ksPlayFabPlayerData* playerData = PlayerData())
        playerData->equippedWeapon().SetWeaponId(i_WeaponId);
}

// The same equipped id serves both lookups: the catalogue weapon here, the player's record below.
// Either can be null on its own, for instance when the id is in the catalogue but not among the
// owned weapons.
const ksTDWeapon* WeaponUtils::equippedTDWeapon() { return GetTDWeapon(equippedWeaponId()); }
ksPDPlayerWeapon* WeaponUtils::equippedPDWeapon() { return GetPDPlayerWeapon(equippedWeaponId()); }

const ksTDWeapon* WeaponUtils::GetTDWeapon(std::string_view i_WeaponId)
{
    const ksPlayFabTitleData* titleData = TitleData();
    return titleData ? titleData->weapons().GetWeapon(i_WeaponId) : nullptr;
}

ksPDPlayerWeapon* WeaponUtils::GetPDPlayerWeapon(std::string_view i_WeaponId)
{
    ksPlayFabPlayerData* playerData = PlayerData();
    return playerData ? playerData->playerWeapons().GetWeapon(i_WeaponId) : nullptr;
}

GameCategory WeaponUtils::GetWeaponCategory(std::string_view i_WeaponId)
{
    const ksTDWeapon* weapon = GetTDWeapon(i_WeaponId);
    return weapon ? weapon->category() : GameCategory::None;
}

int32_t WeaponUtils::GetMaintenance(std::string_view i_WeaponId)
{
    const ksTDWeapon* weapon = GetTDWeapon(i_WeaponId);
    return weapon ? weapon->maintenance() : 0;
}

const ksTDSight* WeaponUtils::GetWeaponSight(std::string_view i_WeaponId)
{
    const ksTDWeapon* weapon = GetTDWeapon(i_WeaponId);
    // Two lookups are chained, the weapon by its id and then the sight by the weapon's sightId, so
    // null can mean an unknown weapon or a sight id without a record.
    return weapon ? GetTDSight(weapon->sightId()) : nullptr;
}

const ksTDSight* WeaponUtils::GetTDSight(std::string_view i_SightId)
{
    const ksPlayFabTitleData* titleData = TitleData();
    return titleData ? titleData->sights().GetSight(i_SightId) : nullptr;
}

// Accepts null so that the form by weapon id can pass on the result of GetTDWeapon unchecked;
// GetSpeed works the same way.
const ksTDTrajectory* WeaponUtils::GetTrajectory(const ksTDWeapon* i_Weapon) { return i_Weapon ? GetTDTrajectory(i_Weapon->trajectoryId()) : nullptr; }

const ksTDTrajectory* WeaponUtils::GetTDTrajectory(std::string_view i_TrajectoryId)
{
    const ksPlayFabTitleData* titleData = TitleData();
    return titleData ? titleData->trajectories().GetTrajectory(i_TrajectoryId) : nullptr;
}

const ksTDSpeed* WeaponUtils::GetSpeed(const ksTDWeapon* i_Weapon) { return i_Weapon ? GetTDSpeed(i_Weapon->speedId()) : nullptr; }

const ksTDSpeed* WeaponUtils::GetTDSpeed(std::string_view i_SpeedId)
{
    const ksPlayFabTitleData* titleData = TitleData();
    return titleData ? titleData->speeds().GetSpeed(i_SpeedId) : nullptr;
}

// The four stat families differ only in their store, their first and last ids, their total
// step count and the owned weapon's step.
#define KS_WEAPON_STAT_FAMILY(Name, Record, Store, Stat, OwnedStep)                                         \
    const Record* WeaponUtils::Get##Name(const ksTDWeapon* i_Weapon, int32_t i_Step)                        \
    {                                                                                                        \
        const ksPlayFabTitleData* titleData = TitleData();                                                  \
        if (!i_Weapon || !titleData)                                                                         \
            return nullptr;                                                                                  \
        return titleData->Store().GetAtStep(i_Weapon->Stat##MinId(), i_Weapon->Stat##MaxId(), i_Step);      \
    }                                                                                                        \
    const Record* WeaponUtils::Get##Name(std::string_view i_WeaponId)                                       \
    {                                                                                                        \
        const ksPDPlayerWeapon* owned = Owned(i_WeaponId);                                                   \
        return owned ? Get##Name(GetTDWeapon(i_WeaponId), owned->OwnedStep()) : nullptr;                     \
    }                                                                                                        \
    const Record* WeaponUtils::GetMax##Name(const ksTDWeapon* i_Weapon)                                     \
    {                                                                                                        \
        return i_Weapon ? Get##Name(i_Weapon, i_Weapon->Stat##TotalStep()) : nullptr;                        \
    }

// Each use defines three functions. For Precision, the form with a step asks precisions() with the
// weapon's precisionMinId() and precisionMaxId(), the form by id takes precisionStep() from the
// owned record, and GetMaxPrecision passes precisionTotalStep(). A new family needs members
// following this naming and matching declarations in the class.
KS_WEAPON_STAT_FAMILY(Precision, ksTDPrecision, precisions, precision, precisionStep)
KS_WEAPON_STAT_FAMILY(Range, ksTDRange, ranges, range, rangeStep)
KS_WEAPON_STAT_FAMILY(Zoom, ksTDZoom, zoomCollection, zoom, zoomStep)
KS_WEAPON_STAT_FAMILY(Reliability, ksTDReliability, reliabilities, reliability, reliabilityStep)
#undef KS_WEAPON_STAT_FAMILY

float WeaponUtils::GetTime(std::string_view i_WeaponId)
{
    // Time stays outside the macro because its value is a float from the weapon itself, not a
    // record in a store. Ownership is tested first, since the step comes from the owned record.
    const ksPDPlayerWeapon* owned = Owned(i_WeaponId);
    return owned ? GetTime(GetTDWeapon(i_WeaponId), owned->timeStep()) : 0.0f;
}

int WeaponUtils::GetPlayerWeaponCount(GameCategory i_Category)
{
    const ksPlayFabPlayerData* playerData = PlayerData();
    if (!playerData)
        return 0;
    const bool anyCategory = i_Category == GameCategory::None || i_Category == GameCategory::All;
    int count = 0;
    for (int i = 0; i < playerData->playerWeapons().weaponCount(); ++i)
    {
        // The category is taken from the catalogue, so each owned weapon is looked up there by id.
        // One the catalogue lacks is not counted even when any category will do: owning an Iron, a
        // Tele and an unlisted weapon gives 2 for All and 1 for Iron. The loop relies on
        // GetWeapon(i) being non-null for each index below weaponCount().
        const ksTDWeapon* weapon = GetTDWeapon(playerData->playerWeapons().GetWeapon(i)->id());
        if (weapon && (anyCategory || weapon->category() == i_Category))
            ++count;
    }
    return count;
}

void WeaponUtils::GiveWeaponToPlayer(std::string_view i_WeaponId)
{
    ksPlayFabPlayerData* playerData = PlayerData();
    const ksTDWeapon* weapon = GetTDWeapon(i_WeaponId);
    // A weapon already owned is left as it is, so a repeated call neither adds a second record nor
    // resets its steps or maintenance.
    if (!playerData || !weapon || playerData->playerWeapons().HasWeapon(i_WeaponId))
        return;
    auto owned = std::make_unique<ksPDPlayerWeapon>(weapon->id());
    // The new weapon starts with the catalogue's maintenance value. This must be set before the
    // hand-over below, as owned may not be used after std::move.
    owned->SetMaintenance(weapon->maintenance());
    playerData->playerWeapons().AddWeapon(std::move(owned));
}

void WeaponUtils::UpgradePlayerWeapon(std::string_view i_WeaponId, std::string_view i_StatId)
{
    ksPDPlayerWeapon* owned = GetPDPlayerWeapon(i_WeaponId);
    if (!owned || !GetTDWeapon(i_WeaponId))
        return;
    // No cap: the stat lookups hold a step to the weapon's last record. A step at the top of
    // its range stays there instead of wrapping to a negative one.
    const auto raise = [](int32_t i_Step) { return i_Step == INT32_MAX ? i_Step : i_Step + 1; };
    // Only the named stat moves, by one step per call. Ids are matched exactly, case included, and
    // one without a branch here, such as Recoil or SpeedRecoil, changes nothing.
    if (i_StatId == s_StatId_Precision)
        owned->SetPrecisionStep(raise(owned->precisionStep()));
    else if (i_StatId == s_StatId_Range)
        owned->SetRangeStep(raise(owned->rangeStep()));
    else if (i_StatId == s_StatId_Zoom)
        owned->SetZoomStep(raise(owned->zoomStep()));
    else if (i_StatId == s_StatId_Reliability)
        owned->SetReliabilityStep(raise(owned->reliabilityStep()));
    else if (i_StatId == s_StatId_Time)
        owned->SetTimeStep(raise(owned->timeStep()));
}

void WeaponUtils::RepairPlayerWeapon(std::string_view i_WeaponId)
{
    ksPDPlayerWeapon* owned = GetPDPlayerWeapon(i_WeaponId);
    const ksTDWeapon* weapon = GetTDWeapon(i_WeaponId);
    // Maintenance returns to the value GiveWeaponToPlayer starts a weapon with; the upgrade steps
    // are not touched.
    if (owned && weapon)
        owned->SetMaintenance(weapon->maintenance());
}

WeaponUtils::StatIds WeaponUtils::GetStatIds(const ksPDPlayerWeapon& i_Weapon)
{
    // Each field is filled on its own, so one missing record leaves just that field empty. The
    // lookups use only the id of i_Weapon and read the step from the player's stored record, so
    // steps set on a separate copy passed in have no effect on the result.
    StatIds ids;
    if (const ksTDPrecision* precision = GetPrecision(i_Weapon))
        ids.precision = precision->id();
    if (const ksTDRange* range = GetRange(i_Weapon))
        ids.range = range->id();
    if (const ksTDZoom* zoom = GetZoom(i_Weapon))
        ids.zoom = zoom->id();
    if (const ksTDReliability* reliability = GetReliability(i_Weapon))
        ids.reliability = reliability->id();
    return ids;
}
}
