/*
 * Stores the fields of one wheel spin chosen by hand. ksFortuneWheelSpinResult::BuildFromFake
 * copies them one for one, with no check against the result type: a Coins spin that has a crate id
 * keeps both. Texts here are plain strings, so a fake spin can leave a text empty but not absent.
 */
#pragma once
#include "game/backend/results/ksFortuneWheelSpinResult.h"

#include <string>

// A hand-made spin, set as login-scene configuration for testing the wheel.
class ksFakeSpinResult
{
public:
    const std::string& bonusId() const { return m_BonusId; }
    void SetBonusId(std::string i_Value) { m_BonusId = std::move(i_Value); }
    ksFortuneWheelSpinResult::SpinResultType resultType() const { return m_ResultType; }
    void SetResultType(ksFortuneWheelSpinResult::SpinResultType i_Value) { m_ResultType = i_Value; }
    // One amount serves coins and bucks alike; the result type says which it is.
    int currency() const { return m_Currency; }
    void SetCurrency(int i_Value) { m_Currency = i_Value; }
    const std::string& crateId() const { return m_CrateId; }
    void SetCrateId(std::string i_Value) { m_CrateId = std::move(i_Value); }
    Kestrune::CrateResult crateResultType() const { return m_CrateResultType; }
    void SetCrateResultType(Kestrune::CrateResult i_Value) { m_CrateResultType = i_Value; }
    const std::string& weaponId() const { return m_WeaponId; }
    void SetWeaponId(std::string i_Value) { m_WeaponId = std::move(i_Value); }
    const std::string& upgradedPropertyId() const { return m_UpgradedPropertyId; }
    void SetUpgradedPropertyId(std::string i_Value) { m_UpgradedPropertyId = std::move(i_Value); }

private:
    std::string m_BonusId;
    // Left at None, it gives the same type as an answer whose "type" is unknown.
    ksFortuneWheelSpinResult::SpinResultType m_ResultType = ksFortuneWheelSpinResult::SpinResultType::None;
    int m_Currency = 0;
    std::string m_CrateId;
    Kestrune::CrateResult m_CrateResultType = Kestrune::CrateResult::None;
    std::string m_WeaponId;
    std::string m_UpgradedPropertyId;
};
