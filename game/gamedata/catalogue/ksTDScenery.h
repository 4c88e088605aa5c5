#pragma once
#include "game/gamedata/catalogue/ksTDSceneryTarget.h"
#include "game/gamedata/constants/GameCategory.h"
#include "game/gamedata/constants/GameCategoryUtils.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One shooting range of title data ("Scenario") with the target placements of its target set.
class ksTDScenery
{
public:
    explicit ksTDScenery(std::string i_Id) : m_Id(std::move(i_Id)) {}

    const std::string& id() const { return m_Id; }
    const std::string& name() const { return m_Name; }
    void SetName(std::string i_Value) { m_Name = std::move(i_Value); }
    // Picture of the range, an asset of the pack "icone".
    const std::string& sceneryIconName() const { return m_SceneryIconName; }
    void SetSceneryIconName(std::string i_Value) { m_SceneryIconName = std::move(i_Value); }
    const std::string& bundleId() const { return m_BundleId; }
    void SetBundleId(std::string i_Value) { m_BundleId = std::move(i_Value); }
    // Scene that holds the range; also shown as a text id on the versus screen.
    const std::string& sceneName() const { return m_SceneName; }
    void SetSceneName(std::string i_Value) { m_SceneName = std::move(i_Value); }
    // Entry fee in coins.
    int32_t bet() const { return m_Bet; }
    void SetBet(int32_t i_Value) { m_Bet = i_Value; }
    // Prize in coins.
    int32_t prize() const { return m_Prize; }
    void SetPrize(int32_t i_Value) { m_Prize = i_Value; }
    const std::string& targetMode() const { return m_TargetMode; }
    void SetTargetMode(std::string i_Value) { m_TargetMode = std::move(i_Value); }
    // Target distances in metres for display, joined by "-".
    const std::string& targetDistance() const { return m_TargetDistance; }
    void SetTargetDistance(std::string i_Value) { m_TargetDistance = std::move(i_Value); }
    // Title-data key of the target placements.
    const std::string& targetSet() const { return m_TargetSet; }
    void SetTargetSet(std::string i_Value) { m_TargetSet = std::move(i_Value); }
    const std::string& points() const { return m_Points; }
    void SetPoints(std::string i_Value) { m_Points = std::move(i_Value); }
    int32_t xpOnWin() const { return m_XpOnWin; }
    void SetXpOnWin(int32_t i_Value) { m_XpOnWin = i_Value; }
    int32_t xpOnLose() const { return m_XpOnLose; }
    void SetXpOnLose(int32_t i_Value) { m_XpOnLose = i_Value; }
    int32_t xpOnDraw() const { return m_XpOnDraw; }
    void SetXpOnDraw(int32_t i_Value) { m_XpOnDraw = i_Value; }
    // Player level from which the range is open.
    int32_t entryLevel() const { return m_EntryLevel; }
    void SetEntryLevel(int32_t i_Value) { m_EntryLevel = i_Value; }
    // The range serves training matches.
    bool useInTraining() const { return m_UseInTraining; }
    void SetUseInTraining(bool i_Value) { m_UseInTraining = i_Value; }
    Kestrune::GameCategory category() const { return m_Category; }
    void SetCategory(Kestrune::GameCategory i_Value) { m_Category = i_Value; }
    void SetCategoryStr(std::string_view i_Category) { m_Category = Kestrune::GameCategoryUtils::GetGameCategory(i_Category); }

    // The target placements in document order.
    int sceneryTargetCount() const { return static_cast<int>(m_Targets.size()); }
    // Nothing outside 0 .. count - 1.
    const ksTDSceneryTarget* GetSceneryTarget(int i_Index) const
    {
        return i_Index >= 0 && i_Index < sceneryTargetCount() ? m_Targets[static_cast<size_t>(i_Index)].get() : nullptr;
    }
    // A missing record is ignored.
    void AddSceneryTarget(std::unique_ptr<ksTDSceneryTarget> i_Record)
    {
        if (i_Record)
            m_Targets.push_back(std::move(i_Record));
    }
    void ClearSceneryTargets() { m_Targets.clear(); }

private:
    std::string m_Id;
    std::string m_Name;
    std::string m_SceneryIconName;
    std::string m_BundleId;
    std::string m_SceneName;
    int32_t m_Bet = 0;
    int32_t m_Prize = 0;
    std::string m_TargetMode;
    std::string m_TargetDistance;
    std::string m_TargetSet;
    std::string m_Points;
    int32_t m_XpOnWin = 0;
    int32_t m_XpOnLose = 0;
    int32_t m_XpOnDraw = 0;
    int32_t m_EntryLevel = 0;
    bool m_UseInTraining = false;
    Kestrune::GameCategory m_Category = Kestrune::GameCategory::None;
    std::vector<std::unique_ptr<ksTDSceneryTarget>> m_Targets;
};
