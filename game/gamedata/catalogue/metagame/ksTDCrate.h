#pragma once
#include "engine/core/Math.h"

#include <cstdint>
#include <map>
#include <string>

// A crate of the shop ("Crate"): its prices, its band and the chances per weapon rarity, the
// real ones the back end draws with and the public ones the crate card shows.
class ksTDCrate
{
public:
    explicit ksTDCrate(std::string i_Id) : m_Id(std::move(i_Id)) {}

    const std::string& id() const { return m_Id; }
    const std::string& name() const { return m_Name; }
    void SetName(std::string i_Value) { m_Name = std::move(i_Value); }
    const std::string& iconName() const { return m_IconName; }
    void SetIconName(std::string i_Value) { m_IconName = std::move(i_Value); }
    // Price in coins.
    int32_t coins() const { return m_Coins; }
    void SetCoins(int32_t i_Value) { m_Coins = i_Value; }
    // Price in bucks; the card shows it when above 0.
    int32_t bucks() const { return m_Bucks; }
    void SetBucks(int32_t i_Value) { m_Bucks = i_Value; }
    bool visibleInMenu() const { return m_VisibleInMenu; }
    void SetVisibleInMenu(bool i_Value) { m_VisibleInMenu = i_Value; }
    // Text id of the band across the card; "" shows none.
    const std::string& specialText() const { return m_SpecialText; }
    void SetSpecialText(std::string i_Value) { m_SpecialText = std::move(i_Value); }
    Color specialColor() const { return m_SpecialColor; }
    void SetSpecialColor(Color i_Value) { m_SpecialColor = i_Value; }
    int32_t weaponChance() const { return m_WeaponChance; }
    void SetWeaponChance(int32_t i_Value) { m_WeaponChance = i_Value; }
    int32_t minWeaponChance() const { return m_MinWeaponChance; }
    void SetMinWeaponChance(int32_t i_Value) { m_MinWeaponChance = i_Value; }
    int32_t upgradeChance() const { return m_UpgradeChance; }
    void SetUpgradeChance(int32_t i_Value) { m_UpgradeChance = i_Value; }
    int32_t rechargeChance() const { return m_RechargeChance; }
    void SetRechargeChance(int32_t i_Value) { m_RechargeChance = i_Value; }
    int32_t fullRechargeChance() const { return m_FullRechargeChance; }
    void SetFullRechargeChance(int32_t i_Value) { m_FullRechargeChance = i_Value; }

    // The id of the k-th rarity of a chance list (k from 1): "Rar" and k in at least two
    // digits ("Rar01", "Rar10", "Rar11").
    static std::string GetRarityId(int i_Number) { return (i_Number < 10 && i_Number >= 0 ? "Rar0" : "Rar") + std::to_string(i_Number); }

    int realRarityChanceCount() const { return static_cast<int>(m_RealRarityChance.size()); }
    int publicRarityChanceCount() const { return static_cast<int>(m_PublicRarityChance.size()); }
    // 0 for a rarity without a chance.
    int32_t GetRealChance(const std::string& i_RarityId) const { return ChanceOf(m_RealRarityChance, i_RarityId); }
    int32_t GetPublicChance(const std::string& i_RarityId) const { return ChanceOf(m_PublicRarityChance, i_RarityId); }
    bool TryGetRealChance(const std::string& i_RarityId, int32_t& o_Chance) const { return TryChanceOf(m_RealRarityChance, i_RarityId, o_Chance); }
    bool TryGetPublicChance(const std::string& i_RarityId, int32_t& o_Chance) const { return TryChanceOf(m_PublicRarityChance, i_RarityId, o_Chance); }
    // Replaces earlier chances of the rarity.
    void SetRarityChance(const std::string& i_RarityId, int32_t i_RealChance, int32_t i_PublicChance)
    {
        m_RealRarityChance[i_RarityId] = i_RealChance;
        m_PublicRarityChance[i_RarityId] = i_PublicChance;
    }

private:
    std::string m_Id;
    std::string m_Name;
    std::string m_IconName;
    int32_t m_Coins = 0;
    int32_t m_Bucks = 0;
    bool m_VisibleInMenu = false;
    std::string m_SpecialText;
    Color m_SpecialColor = Color::white();
    int32_t m_WeaponChance = 0;
    int32_t m_MinWeaponChance = 0;
    int32_t m_UpgradeChance = 0;
    int32_t m_RechargeChance = 0;
    int32_t m_FullRechargeChance = 0;
    std::map<std::string, int32_t> m_RealRarityChance;   // percent by rarity id
    std::map<std::string, int32_t> m_PublicRarityChance; // percent by rarity id

    static int32_t ChanceOf(const std::map<std::string, int32_t>& i_Chances, const std::string& i_RarityId)
    {
        const auto found = i_Chances.find(i_RarityId);
        return found == i_Chances.end() ? 0 : found->second;
    }
    static bool TryChanceOf(const std::map<std::string, int32_t>& i_Chances, const std::string& i_RarityId, int32_t& o_Chance)
    {
        const auto found = i_Chances.find(i_RarityId);
        o_Chance = found == i_Chances.end() ? 0 : found->second;
        return found != i_Chances.end();
    }
};
