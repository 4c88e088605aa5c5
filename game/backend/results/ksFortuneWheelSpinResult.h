/*
 * Describes a single wheel stop in one form for JSON answers and hand-made spins. The result type
 * says which other fields count: the currency for coins and bucks, the crate fields for a crate,
 * none of them for a respin. Nothing enforces this, as each setter changes its own field alone.
 * ksFortuneWheelResult keeps spins by value in playing order.
 */
#pragma once
#include "game/gamedata/rules/CrateResult.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

// Declared, not included: ksFakeSpinResult.h includes this header for SpinResultType, so including
// it here would make a circle. The pointer parameter of BuildFromFake needs no more than the name.
class ksFakeSpinResult;

// One spin the back end decided: where the wheel stops and what it gives.
class ksFortuneWheelSpinResult
{
public:
    enum class SpinResultType
    {
        // Also what Build leaves for a "type" text it doesn't know.
        None = 0,
        Coins = 1,
        Bucks = 2,
        Crate = 3,
        // Build reads nothing beyond the bonus id and the type for this kind.
        Respin = 4,
    };

    // Nothing for no object; throws for a member of a refused kind.
    static std::optional<ksFortuneWheelSpinResult> Build(const nlohmann::json* i_Object);
    static std::optional<ksFortuneWheelSpinResult> BuildFromFake(const ksFakeSpinResult* i_Fake);

    const std::optional<std::string>& bonusId() const { return m_BonusId; }
    void SetBonusId(std::optional<std::string> i_Value) { m_BonusId = std::move(i_Value); }
    SpinResultType resultType() const { return m_ResultType; }
    void SetResultType(SpinResultType i_Value) { m_ResultType = i_Value; }
    int currency() const { return m_Currency; }
    void SetCurrency(int i_Value) { m_Currency = i_Value; }
    const std::optional<std::string>& crateId() const { return m_CrateId; }
    void SetCrateId(std::optional<std::string> i_Value) { m_CrateId = std::move(i_Value); }
    // Build sets this for crate spins with a known action; otherwise it stays None.
    Kestrune::CrateResult crateResult() const { return m_CrateResult; }
    void SetCrateResult(Kestrune::CrateResult i_Value) { m_CrateResult = i_Value; }
    const std::optional<std::string>& weaponId() const { return m_WeaponId; }
    void SetWeaponId(std::optional<std::string> i_Value) { m_WeaponId = std::move(i_Value); }
    const std::optional<std::string>& upgradedPropertyId() const { return m_UpgradedPropertyId; }
    void SetUpgradedPropertyId(std::optional<std::string> i_Value) { m_UpgradedPropertyId = std::move(i_Value); }

    int unlockedAchievementCount() const { return static_cast<int>(m_UnlockedAchievements.size()); }
    // "" outside the list.
    std::string GetUnlockedAchievement(int i_Index) const;
    // Appends without checks, so an id added twice is listed and counted twice.
    void AddUnlockedAchievement(std::string i_Id) { m_UnlockedAchievements.push_back(std::move(i_Id)); }

private:
    // An untouched text is an engaged "", while nullopt can still arrive through a setter, so
    // handle both as no text.
    std::optional<std::string> m_BonusId = std::string();
    SpinResultType m_ResultType = SpinResultType::None;
    int m_Currency = 0;
    std::optional<std::string> m_CrateId = std::string();
    Kestrune::CrateResult m_CrateResult = Kestrune::CrateResult::None;
    std::optional<std::string> m_WeaponId = std::string();
    std::optional<std::string> m_UpgradedPropertyId = std::string();
    std::vector<std::string> m_UnlockedAchievements;
};
