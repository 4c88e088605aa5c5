/*
 * Builds one card per catalogue weapon and keeps the row in step with the layout, the sight filter
 * and the equipped weapon. Awake makes the cards, SetLayout picks how UpdateCard dresses them, and
 * a press on a card comes back through OnWeaponAction, which turns it into an equip, repair or try
 * event by the same layout. Opening the panel connects its buttons and asks for one centring, done
 * in the next Update. The cards are held by weak references, so every loop over them tests each
 * one first.
 */
#include "game/screens/weapons/ksPnlInventory.h"

#include "engine/scene/SceneObject.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/catalogue/weapons/ksTDWeapons.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/rules/WeaponUtils.h"

using namespace Kestrune;

namespace
{
// A weapon the player should look at: not equipped, not basic and never played.
bool IsNew(const ksTDWeapon& i_Weapon, bool i_Equipped)
{
    const ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain();
    if (!playerData || i_Equipped || i_Weapon.isBasicWeapon())
        return false;
    return playerData->victories().GetMatchForWeapon(i_Weapon.id()) == 0;
}
}

void ksPnlInventory::Awake()
{
    ksUIPanel::Awake();
    if (UIGrid* grid = m_Grid.Get())
        m_CenterOnChild = grid->gameObject()->GetComponent<UICenterOnChild>();
    BuildCards();
}

// Needs the template, the grid and the title data to be there when Awake runs: it is called from
// nowhere else, and without one of them no card is made.
void ksPnlInventory::BuildCards()
{
    ksUIWeapon* cardTemplate = m_UIWeaponTemplate.Get();
    UIGrid* grid = m_Grid.Get();
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    if (!cardTemplate || !grid || !titleData)
        return;
    const ksTDWeapons& weapons = titleData->weapons();
    SceneObject* scrollObject = m_ScrollView ? m_ScrollView->gameObject() : nullptr;
    for (int i = 0; i < weapons.weaponCount(); ++i)
    {
        const ksTDWeapon* weapon = weapons.GetWeapon(i);
        if (!weapon)
            continue;
        SceneObject* copy = SceneObject::Instantiate(*cardTemplate->gameObject(), grid->gameObject());
        copy->SetName(weapon->id());
        copy->SetActive(true);
        ksUIWeapon* card = copy->GetComponent<ksUIWeapon>();
        if (!card)
            continue;
        // Bind comes before the card joins m_UIWeapons, since the lookups and the centring find a
        // card by the weapon id that Bind sets.
        card->Bind(weapon);
        card->onCustomActionRequestedEvent.Subscribe([this](const std::string& i_WeaponId) { OnWeaponAction(i_WeaponId); });
        // Drags on a card reach the scroll view above it; the card only needs its edges.
        if (UIWidget* widget = copy->GetComponent<UIWidget>(); widget && scrollObject)
        {
            // Both edges hang on the scroll view, the left at relative 0 and the right at relative
            // 1, each with its own padding.
            widget->leftAnchor = {scrollObject, 0.0f, m_LeftPadding};
            widget->rightAnchor = {scrollObject, 1.0f, m_RightPadding};
        }
        m_UIWeapons.push_back(card);
    }
}

void ksPnlInventory::OnEnable()
{
    ksUIPanel::OnEnable();
    if (UIButton* button = m_ShopButton.Get(); button && !m_ShopClick.connected())
        m_ShopClick = button->onClick.Connect([this] { onShopSelectedEvent.Raise(); });
    if (UIButton* button = m_BackButton.Get(); button && !m_BackClick.connected())
        m_BackClick = button->onClick.Connect([this] { onBackRequestedEvent.Raise(); });
    if (UIButton* button = m_ProceedButton.Get(); button && !m_ProceedClick.connected())
        m_ProceedClick = button->onClick.Connect([this] { onProceedRequestedEvent.Raise(); });
    if (m_RefreshDataOnOpen)
        RefreshData();
    if (UIGrid* grid = m_Grid.Get())
        grid->Reposition();
    // Clearing the flag makes the next Update centre the row once, after the grid has been asked
    // to lay the cards out above.
    m_FirstUpdateDone = false;
}

void ksPnlInventory::OnDisable()
{
    m_ShopClick.Disconnect();
    m_BackClick.Disconnect();
    m_ProceedClick.Disconnect();
}

void ksPnlInventory::Update()
{
    if (m_FirstUpdateDone)
        return;
    m_FirstUpdateDone = true;
    CenterOnEquippedWeapon();
}

// Rows of three cards or fewer are not moved. Otherwise the equipped card is the target, shifted
// inward at the ends: with 5 cards, index 0 gives 1, index 4 gives 3 and index 2 stays 2. An
// equipped weapon without a card leaves the row where it is.
void ksPnlInventory::CenterOnEquippedWeapon()
{
    UICenterOnChild* center = m_CenterOnChild.Get();
    const int count = static_cast<int>(m_UIWeapons.size());
    if (!center || count <= 3)
        return;
    const std::string equipped = WeaponUtils::equippedWeaponId();
    int index = -1;
    for (int i = 0; i < count; ++i)
        if (ksUIWeapon* card = m_UIWeapons[static_cast<size_t>(i)].Get(); card && card->weaponId() == equipped)
        {
            index = i;
            break;
        }
    if (index < 0)
        return;
    // An end card cannot sit in the middle: its neighbour does.
    const int target = index == 0 ? 1 : index == count - 1 ? count - 2 : index;
    ksUIWeapon* card = m_UIWeapons[static_cast<size_t>(target)].Get();
    if (!card)
        return;
    // The centring component is switched on just for this call and left off afterwards.
    center->SetEnabled(true);
    center->CenterOn(card->gameObject());
    center->SetEnabled(false);
}

// With i_UpdateNow false the layout is stored and the cards keep their look until UpdateCustomData
// is called, though OnWeaponAction follows the new layout at once.
void ksPnlInventory::SetLayout(LayoutType i_Layout, bool i_UpdateNow)
{
    if (i_Layout == LayoutType::None)
        return;
    m_Layout = i_Layout;
    if (i_UpdateNow)
        UpdateCustomData();
}

void ksPnlInventory::UpdateCustomData()
{
    if (UIButton* proceed = m_ProceedButton.Get())
        proceed->gameObject()->SetActive(m_Layout == LayoutType::Training);
    for (const WeakRef<ksUIWeapon>& ref : m_UIWeapons)
        if (ksUIWeapon* card = ref.Get())
            UpdateCard(*card);
}

// Three cases in this order: not owned (locked, with a try button just in training and when canTry
// allows it), broken (band, repair button with price, dot), and usable. Broken is tested before
// usable, so an equipped broken weapon shows the repair button, not the equipped label.
void ksPnlInventory::UpdateCard(ksUIWeapon& io_Card) const
{
    const ksTDWeapon* weapon = WeaponUtils::GetTDWeapon(io_Card.weaponId());
    if (!weapon)
        return;
    const ksPDPlayerWeapon* owned = WeaponUtils::GetPDPlayerWeapon(io_Card.weaponId());
    const bool equipped = io_Card.weaponId() == WeaponUtils::equippedWeaponId();
    const bool training = m_Layout == LayoutType::Training;
    if (!owned)
    {
        io_Card.SetEquipped(equipped);
        io_Card.Lock();
        io_Card.ShowBand(false, "");
        const bool tryable = training && weapon->canTry();
        io_Card.ConfigCustomPanel(tryable, tryable ? s_TextId_Try : "", false, "", false);
        io_Card.SetNotificationVisible(false);
        return;
    }
    io_Card.Unlock();
    if (owned->isBroken())
    {
        io_Card.SetEquipped(equipped);
        io_Card.ShowBand(true, s_TextId_Broken);
        io_Card.ConfigCustomPanel(true, s_TextId_Repair, false, "", true);
        io_Card.SetNotificationVisible(true);
        return;
    }
    io_Card.SetEquipped(equipped);
    io_Card.ShowBand(owned->isUpgraded(), owned->isUpgraded() ? s_TextId_Upgraded : "");
    if (equipped)
        io_Card.ConfigCustomPanel(false, "", true, s_TextId_Equipped, false);
    else
        io_Card.ConfigCustomPanel(true, training ? s_TextId_Try : s_TextId_Equip, false, "", false);
    io_Card.SetNotificationVisible(IsNew(*weapon, equipped));
}

// A weapon that is not owned does nothing in the inventory layout but raises the try event in
// training; canTry is applied earlier, in UpdateCard, which decides whether the button shows. A
// broken weapon asks for repair in both layouts.
void ksPnlInventory::OnWeaponAction(const std::string& i_WeaponId)
{
    const ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain();
    if (m_Layout == LayoutType::None || !playerData)
        return;
    const ksPDPlayerWeapon* owned = playerData->playerWeapons().GetWeapon(i_WeaponId);
    if (m_Layout == LayoutType::Inventory)
    {
        if (owned && owned->isBroken())
            onRepairWeaponSelectedEvent.Raise(i_WeaponId);
        else if (owned)
            onEquipWeaponSelectedEvent.Raise(i_WeaponId);
        return;
    }
    if (owned && owned->isBroken())
        onRepairWeaponSelectedEvent.Raise(i_WeaponId);
    else
        onTryWeaponSelectedEvent.Raise(i_WeaponId);
}

void ksPnlInventory::FilterWeapons(GameCategory i_Category)
{
    for (const WeakRef<ksUIWeapon>& ref : m_UIWeapons)
    {
        ksUIWeapon* card = ref.Get();
        if (!card)
            continue;
        const ksTDWeapon* weapon = WeaponUtils::GetTDWeapon(card->weaponId());
        if (!weapon)
            continue;
        card->gameObject()->SetActive(i_Category == GameCategory::All || weapon->category() == i_Category);
    }
    // Reposition follows the switching so that the grid lays out the new set of visible cards.
    if (UIGrid* grid = m_Grid.Get())
        grid->Reposition();
}

void ksPnlInventory::RefreshData()
{
    for (const WeakRef<ksUIWeapon>& ref : m_UIWeapons)
        if (ksUIWeapon* card = ref.Get())
            card->RefreshData();
}

void ksPnlInventory::PlayRepairAnimation(const std::string& i_WeaponId)
{
    if (ksUIWeapon* card = GetUIWeapon(i_WeaponId))
        card->PlayRepairAnimation();
}

ksUIWeapon* ksPnlInventory::GetUIWeapon(const std::string& i_WeaponId) const
{
    for (const WeakRef<ksUIWeapon>& ref : m_UIWeapons)
        if (ksUIWeapon* card = ref.Get(); card && card->weaponId() == i_WeaponId)
            return card;
    return nullptr;
}
