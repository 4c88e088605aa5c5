/*
 * Holds the data of one weapon as flat fields that are set one by one after construction.
 * Precision, range, zoom and reliability follow one pattern: a first and a last record id, a total
 * step count, a chance and a step. Turn time differs, as its numbers are held right here and
 * GetTime computes the value for a step without any table. Sight, rarity, trajectory and speed are
 * held as ids too, so the record owns no other record and must be combined with the matching lists
 * to get at their values.
 */
#pragma once
#include "game/gamedata/constants/GameCategory.h"
#include "game/gamedata/constants/GameCategoryUtils.h"

#include <cstdint>
#include <string>
#include <string_view>

// One weapon of title data ("Weapons"). It carries no stat values: for each stat it names the
// first and last record of that stat's table, and its upgrade steps walk the table between them.
class ksTDWeapon
{
public:
    // The id can only be given here; the other fields keep their defaults of empty text, 0, false
    // or None until a setter runs.
    explicit ksTDWeapon(std::string i_Id) : m_Id(std::move(i_Id)) {}

    const std::string& id() const { return m_Id; }
    // Display name, shown as it stands (not a text id).
    const std::string& name() const { return m_Name; }
    void SetName(std::string i_Value) { m_Name = std::move(i_Value); }
    const std::string& menuIconName() const { return m_MenuIconName; }
    void SetMenuIconName(std::string i_Value) { m_MenuIconName = std::move(i_Value); }
    // Only the id is kept, so replacing the sight list leaves no dangling pointer in the weapon.
    const std::string& sightId() const { return m_SightId; }
    void SetSightId(std::string i_Value) { m_SightId = std::move(i_Value); }
    Kestrune::GameCategory category() const { return m_Category; }
    // Writes the same field as SetCategoryStr, so whichever of the two runs last decides the
    // category.
    void SetCategory(Kestrune::GameCategory i_Value) { m_Category = i_Value; }
    const std::string& rarityId() const { return m_RarityId; }
    void SetRarityId(std::string i_Value) { m_RarityId = std::move(i_Value); }
    // Bullet-drop table.
    const std::string& trajectoryId() const { return m_TrajectoryId; }
    void SetTrajectoryId(std::string i_Value) { m_TrajectoryId = std::move(i_Value); }
    // Bullet-speed table.
    const std::string& speedId() const { return m_SpeedId; }
    void SetSpeedId(std::string i_Value) { m_SpeedId = std::move(i_Value); }
    // Where the precision ladder of this weapon starts; the lower end of the span its upgrade
    // steps walk.
    const std::string& precisionMinId() const { return m_PrecisionMinId; }
    void SetPrecisionMinId(std::string i_Value) { m_PrecisionMinId = std::move(i_Value); }
    // Where the precision ladder of this weapon ends. Both ends must be ids from the same table,
    // as the steps run from one to the other.
    const std::string& precisionMaxId() const { return m_PrecisionMaxId; }
    void SetPrecisionMaxId(std::string i_Value) { m_PrecisionMaxId = std::move(i_Value); }
    // A whole number of steps, not a record index; the records themselves are found through the
    // two ids.
    int32_t precisionTotalStep() const { return m_PrecisionTotalStep; }
    void SetPrecisionTotalStep(int32_t i_Value) { m_PrecisionTotalStep = i_Value; }
    float precisionChance() const { return m_PrecisionChance; }
    void SetPrecisionChance(float i_Value) { m_PrecisionChance = i_Value; }
    float precisionStep() const { return m_PrecisionStep; }
    void SetPrecisionStep(float i_Value) { m_PrecisionStep = i_Value; }
    // Turn time in seconds at time step 0.
    float timeMin() const { return m_TimeMin; }
    void SetTimeMin(float i_Value) { m_TimeMin = i_Value; }
    // GetTime does not read this value: its upper limit comes from timeTotalStep, so changing
    // timeMax alone leaves the computed times as they are.
    float timeMax() const { return m_TimeMax; }
    void SetTimeMax(float i_Value) { m_TimeMax = i_Value; }
    // The last step that still changes the result of GetTime. A value of 0 or below means there is
    // no cap.
    int32_t timeTotalStep() const { return m_TimeTotalStep; }
    void SetTimeTotalStep(int32_t i_Value) { m_TimeTotalStep = i_Value; }
    float timeChance() const { return m_TimeChance; }
    void SetTimeChance(float i_Value) { m_TimeChance = i_Value; }
    // Seconds added per time step.
    float timeStep() const { return m_TimeStep; }
    void SetTimeStep(float i_Value) { m_TimeStep = i_Value; }
    // Names a ksTDRange record by id. The distance in metres is in that record, not in the weapon.
    const std::string& rangeMinId() const { return m_RangeMinId; }
    void SetRangeMinId(std::string i_Value) { m_RangeMinId = std::move(i_Value); }
    const std::string& rangeMaxId() const { return m_RangeMaxId; }
    void SetRangeMaxId(std::string i_Value) { m_RangeMaxId = std::move(i_Value); }
    int32_t rangeTotalStep() const { return m_RangeTotalStep; }
    void SetRangeTotalStep(int32_t i_Value) { m_RangeTotalStep = i_Value; }
    float rangeChance() const { return m_RangeChance; }
    void SetRangeChance(float i_Value) { m_RangeChance = i_Value; }
    float rangeStep() const { return m_RangeStep; }
    void SetRangeStep(float i_Value) { m_RangeStep = i_Value; }
    // Names a ksTDZoom record by id; the zoom factor given to the sight comes from that record's
    // realValue.
    const std::string& zoomMinId() const { return m_ZoomMinId; }
    void SetZoomMinId(std::string i_Value) { m_ZoomMinId = std::move(i_Value); }
    const std::string& zoomMaxId() const { return m_ZoomMaxId; }
    void SetZoomMaxId(std::string i_Value) { m_ZoomMaxId = std::move(i_Value); }
    int32_t zoomTotalStep() const { return m_ZoomTotalStep; }
    void SetZoomTotalStep(int32_t i_Value) { m_ZoomTotalStep = i_Value; }
    float zoomChance() const { return m_ZoomChance; }
    void SetZoomChance(float i_Value) { m_ZoomChance = i_Value; }
    float zoomStep() const { return m_ZoomStep; }
    void SetZoomStep(float i_Value) { m_ZoomStep = i_Value; }
    // Together with reliabilityMaxId and a step this fits ksTDReliabilities::GetAtStep, which
    // gives nothing when this first id names no record.
    const std::string& reliabilityMinId() const { return m_ReliabilityMinId; }
    void SetReliabilityMinId(std::string i_Value) { m_ReliabilityMinId = std::move(i_Value); }
    const std::string& reliabilityMaxId() const { return m_ReliabilityMaxId; }
    void SetReliabilityMaxId(std::string i_Value) { m_ReliabilityMaxId = std::move(i_Value); }
    int32_t reliabilityTotalStep() const { return m_ReliabilityTotalStep; }
    void SetReliabilityTotalStep(int32_t i_Value) { m_ReliabilityTotalStep = i_Value; }
    float reliabilityChance() const { return m_ReliabilityChance; }
    void SetReliabilityChance(float i_Value) { m_ReliabilityChance = i_Value; }
    float reliabilityStep() const { return m_ReliabilityStep; }
    void SetReliabilityStep(float i_Value) { m_ReliabilityStep = i_Value; }
    // Wear value of a new or fully repaired weapon.
    int32_t maintenance() const { return m_Maintenance; }
    void SetMaintenance(int32_t i_Value) { m_Maintenance = i_Value; }
    const std::string& sfxName() const { return m_SfxName; }
    void SetSfxName(std::string i_Value) { m_SfxName = std::move(i_Value); }
    int32_t fullRechargeCoins() const { return m_FullRechargeCoins; }
    void SetFullRechargeCoins(int32_t i_Value) { m_FullRechargeCoins = i_Value; }
    int32_t fullRechargeBucks() const { return m_FullRechargeBucks; }
    void SetFullRechargeBucks(int32_t i_Value) { m_FullRechargeBucks = i_Value; }
    // A basic weapon shows no wear bar.
    bool isBasicWeapon() const { return m_IsBasicWeapon; }
    void SetIsBasicWeapon(bool i_Value) { m_IsBasicWeapon = i_Value; }
    // May be tried in training without being owned.
    bool canTry() const { return m_CanTry; }
    void SetCanTry(bool i_Value) { m_CanTry = i_Value; }
    int32_t level() const { return m_Level; }
    void SetLevel(int32_t i_Value) { m_Level = i_Value; }
    // Sets the category from its name ("iron", "ACOG", ...); any other text gives None.
    void SetCategoryStr(std::string_view i_Category) { m_Category = Kestrune::GameCategoryUtils::GetGameCategory(i_Category); }
    // Turn time at a time step: the step is capped at the total step count when there is one.
    // A negative step is not raised to 0.
    float GetTime(int32_t i_Step) const
    {
        // The whole || test is the condition of the ?:, so an absent cap or a step below the cap
        // keeps i_Step. With a total of 5, step 3 stays 3 and step 8 becomes 5; with a total of 0,
        // step 8 stays 8.
        const int32_t steps = m_TimeTotalStep <= 0 || i_Step < m_TimeTotalStep ? i_Step : m_TimeTotalStep;
        // Linear in the step: a start of 2.0 and a time step of -0.25 give 1.0 at step 4. The sign
        // of m_TimeStep alone decides whether upgrades shorten or lengthen the turn.
        return m_TimeMin + m_TimeStep * static_cast<float>(steps);
    }

private:
    std::string m_Id;
    std::string m_Name;
    std::string m_MenuIconName;
    std::string m_SightId;
    // None is also what SetCategoryStr stores for an unknown name, so the two cases look the same
    // to a reader of the field.
    Kestrune::GameCategory m_Category = Kestrune::GameCategory::None;
    std::string m_RarityId;
    std::string m_TrajectoryId;
    std::string m_SpeedId;
    // The ids start empty and are stored as given; whether they name a record only shows when a
    // table is searched.
    std::string m_PrecisionMinId;
    std::string m_PrecisionMaxId;
    int32_t m_PrecisionTotalStep = 0;
    // Held as float although the document gives a whole number.
    float m_PrecisionChance = 0.0f;
    float m_PrecisionStep = 0.0f;
    float m_TimeMin = 0.0f;
    float m_TimeMax = 0.0f;
    // The default of 0 leaves GetTime uncapped until a total is set.
    int32_t m_TimeTotalStep = 0;
    float m_TimeChance = 0.0f;
    // With the default of 0, GetTime returns m_TimeMin for every step.
    float m_TimeStep = 0.0f;
    std::string m_RangeMinId;
    std::string m_RangeMaxId;
    int32_t m_RangeTotalStep = 0;
    float m_RangeChance = 0.0f;
    float m_RangeStep = 0.0f;
    std::string m_ZoomMinId;
    std::string m_ZoomMaxId;
    int32_t m_ZoomTotalStep = 0;
    float m_ZoomChance = 0.0f;
    float m_ZoomStep = 0.0f;
    std::string m_ReliabilityMinId;
    std::string m_ReliabilityMaxId;
    int32_t m_ReliabilityTotalStep = 0;
    float m_ReliabilityChance = 0.0f;
    float m_ReliabilityStep = 0.0f;
    int32_t m_Maintenance = 0;
    std::string m_SfxName;
    int32_t m_FullRechargeCoins = 0;
    int32_t m_FullRechargeBucks = 0;
    bool m_IsBasicWeapon = false;
    bool m_CanTry = false;
    int32_t m_Level = 0;
};
