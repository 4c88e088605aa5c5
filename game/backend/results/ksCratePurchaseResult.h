/*
 * Describes a crate purchase either as a success with its outcome or as a refusal with its texts,
 * told apart by the code. Compare code() with s_SuccessCode first: on a refusal Build leaves the
 * result at None and the amounts at 0, and on a success it leaves error and message at "". The
 * setters don't keep the two sides apart, so code filling a record by hand has to do that itself.
 */
#pragma once
#include "game/gamedata/rules/CrateResult.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

// Answer of "PurchaseCrate": code 200 and what the crate gave, or a refusal with its reason.
class ksCratePurchaseResult
{
public:
    static constexpr int s_SuccessCode = 200;

    // Nothing for no answer, the text "null" or a malformed answer.
    static std::optional<ksCratePurchaseResult> Build(const nlohmann::json* i_Result);

    int code() const { return m_Code; }
    void SetCode(int i_Code) { m_Code = i_Code; }
    const std::optional<std::string>& crateId() const { return m_CrateId; }
    void SetCrateId(std::optional<std::string> i_CrateId) { m_CrateId = std::move(i_CrateId); }
    // None can also come with a success code, when the action in the answer was not one of the
    // three Build knows.
    Kestrune::CrateResult result() const { return m_Result; }
    void SetResult(Kestrune::CrateResult i_Result) { m_Result = i_Result; }
    const std::optional<std::string>& weaponId() const { return m_WeaponId; }
    void SetWeaponId(std::optional<std::string> i_WeaponId) { m_WeaponId = std::move(i_WeaponId); }
    // Build takes this whenever a successful answer has the key, whatever the action, so look at
    // result() too.
    const std::optional<std::string>& upgradedPropertyId() const { return m_UpgradedPropertyId; }
    void SetUpgradedPropertyId(std::optional<std::string> i_Id) { m_UpgradedPropertyId = std::move(i_Id); }
    int coins() const { return m_Coins; }
    void SetCoins(int i_Coins) { m_Coins = i_Coins; }
    int bucks() const { return m_Bucks; }
    void SetBucks(int i_Bucks) { m_Bucks = i_Bucks; }
    const std::optional<std::string>& error() const { return m_Error; }
    void SetError(std::optional<std::string> i_Error) { m_Error = std::move(i_Error); }
    const std::optional<std::string>& message() const { return m_Message; }
    void SetMessage(std::optional<std::string> i_Message) { m_Message = std::move(i_Message); }

    int unlockedAchievementCount() const { return static_cast<int>(m_UnlockedAchievements.size()); }
    // "" outside the list.
    std::string GetUnlockedAchievement(int i_Index) const;

private:
    // Starts at 0, which differs from s_SuccessCode, so an unfilled record doesn't pass for a
    // success.
    int m_Code = 0;
    std::optional<std::string> m_CrateId = std::string();
    Kestrune::CrateResult m_Result = Kestrune::CrateResult::None;
    std::optional<std::string> m_WeaponId = std::string();
    std::optional<std::string> m_UpgradedPropertyId = std::string();
    int m_Coins = 0;
    int m_Bucks = 0;
    // Has no setter or adder; Build is what fills it.
    std::vector<std::string> m_UnlockedAchievements;
    std::optional<std::string> m_Error = std::string();
    std::optional<std::string> m_Message = std::string();
};
