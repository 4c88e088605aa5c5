#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "game/gamedata/constants/GameCategory.h"
#include "game/presentation/ui/ksUIPanel.h"
#include "game/screens/weapons/ksUIWeapon.h"

#include <string>
#include <vector>

// The horizontally scrolling row of weapon cards, one per catalogue weapon, built once from
// the title data of its creation. Two layouts: the inventory, where owned weapons are
// equipped or repaired, and training, where a weapon is picked to try (owned, or open to
// anyone) or repaired. The grid only reports the choices; the showing state carries them out.
class ksPnlInventory : public ksUIPanel
{
public:
    enum class LayoutType
    {
        None = 0,
        Inventory = 1,
        Training = 2,
    };

    static inline const std::string s_TextId_Upgraded = "arma_state_04";
    static inline const std::string s_TextId_Repair = "btn_repair";
    static inline const std::string s_TextId_Equip = "btn_ecquip";
    static inline const std::string s_TextId_Try = "btn_try";
    static inline const std::string s_TextId_Equipped = "arma_state_02";
    static inline const std::string s_TextId_Broken = "arma_state_01";

    bool m_RefreshDataOnOpen = false;
    WeakRef<ksUIWeapon> m_UIWeaponTemplate;
    WeakRef<UIScrollView> m_ScrollView;
    WeakRef<UIGrid> m_Grid;
    WeakRef<UIButton> m_ShopButton;
    WeakRef<UIButton> m_BackButton;
    WeakRef<UIButton> m_ProceedButton;
    int m_LeftPadding = 0;
    int m_RightPadding = 0;

    Event<> onShopSelectedEvent;
    Event<> onBackRequestedEvent;
    Event<> onProceedRequestedEvent;
    Event<const std::string&> onEquipWeaponSelectedEvent;
    Event<const std::string&> onRepairWeaponSelectedEvent;
    Event<const std::string&> onTryWeaponSelectedEvent;

    bool refreshDataOnOpen() const { return m_RefreshDataOnOpen; }
    void SetRefreshDataOnOpen(bool i_Refresh) { m_RefreshDataOnOpen = i_Refresh; }
    LayoutType layout() const { return m_Layout; }

    // None is ignored.
    void SetLayout(LayoutType i_Layout, bool i_UpdateNow);
    // Overlay, lock, band, custom slot and dot of every card for the current layout.
    void UpdateCustomData();
    // Shows the cards of the sight category (All: every card).
    void FilterWeapons(Kestrune::GameCategory i_Category);
    void RefreshData();
    void PlayRepairAnimation(const std::string& i_WeaponId);
    ksUIWeapon* GetUIWeapon(const std::string& i_WeaponId) const;
    const std::vector<WeakRef<ksUIWeapon>>& uiWeapons() const { return m_UIWeapons; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void BuildCards();
    void UpdateCard(ksUIWeapon& io_Card) const;
    void OnWeaponAction(const std::string& i_WeaponId);
    void CenterOnEquippedWeapon();

    bool m_FirstUpdateDone = false;
    WeakRef<UICenterOnChild> m_CenterOnChild;
    std::vector<WeakRef<ksUIWeapon>> m_UIWeapons;
    LayoutType m_Layout = LayoutType::None;
    ScopedConnection m_ShopClick;
    ScopedConnection m_BackClick;
    ScopedConnection m_ProceedClick;
};
