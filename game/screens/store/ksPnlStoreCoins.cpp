/*
 * Builds the coin store's cells once, in Awake, from the title data and two templates.
 * BuildEntries counts the cells first, since a cell's height is a share of the row count, then
 * copies a template for each cell and lets PlaceInCell anchor it to the content. Discounts come
 * last, because ComputeDiscounts needs the values of all packs to find the reference. Clicks on
 * cells reach the panel's own events through connections kept in m_EntrySelections.
 */
#include "game/screens/store/ksPnlStoreCoins.h"

#include "engine/ui/UIWidget.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"

#include <cmath>
#include <utility>

namespace
{
// The copy's widget fills the cell between the four fractions of the content, and the copy
// stands in the middle of its cell, so the pieces laid out around it show in that cell.
void PlaceInCell(SceneObject* i_Cell, SceneObject* i_Content, float i_Left, float i_Right, float i_Bottom, float i_Top)
{
    UIWidget* widget = i_Cell ? i_Cell->GetComponent<UIWidget>() : nullptr;
    if (!widget || !i_Content)
        return;
    // SetAnchor takes left, bottom, right, top, while this function takes left, right, bottom,
    // top.
    widget->SetAnchor(i_Content, i_Left, i_Bottom, i_Right, i_Top);
    const Rect cell = widget->screenRect();
    const Vector3 at = i_Cell->transform().position();
    i_Cell->transform().SetPosition({cell.x + cell.width * 0.5f, cell.y + cell.height * 0.5f, at.z});
}

SceneObject* Copy(const SceneObject& i_Template, SceneObject* i_Parent, const std::string& i_Name)
{
    SceneObject* cell = SceneObject::Instantiate(i_Template, nullptr);
    cell->SetName(i_Name);
    cell->SetParent(i_Parent, false);
    cell->SetActive(true);
    return cell;
}
}

ksUICoins* ksPnlStoreCoins::GetUICoins(std::string_view i_Id) const
{
    for (const WeakRef<ksUICoins>& entry : m_StoreEntries)
        if (ksUICoins* coins = entry.Get(); coins && coins->m_Id == i_Id)
            return coins;
    return nullptr;
}

bool ksPnlStoreCoins::IsFreeCoinsVisible(const ksTDTapjoyVisibilitySettings& i_Rules)
{
    for (int i = 0; i < i_Rules.segmentCount(); ++i)
    {
        const ksTDTapjoyVisibilitySegment* rule = i_Rules.GetSegment(i);
        if (!rule)
            continue;
        const bool inSegment = PlayFabManager::IsInSegmentByNameMain(rule->segmentName());
        // A rule that is neither including nor excluding also hides the cell, and one failed rule
        // is enough.
        if (rule->isIncludingSegment() ? !inSegment : rule->isExcludingSegment() ? inSegment : true)
            return false;
    }
    return true;
}

// With packs of 100 coins for 10 and 550 for 50, the reference is the first, at 0.1 a coin. The
// second pack's 50 would buy 500 coins at that rate, so its gain is 550 / 500 - 1, or 10 percent.
std::vector<int> ksPnlStoreCoins::ComputeDiscounts(const std::vector<Pack>& i_Packs)
{
    std::vector<int> discounts(i_Packs.size(), 0);
    if (i_Packs.empty())
        return discounts;
    Pack reference = i_Packs.front();
    // Both comparisons are strict and made against the current reference, so the order of the
    // packs matters and a tie keeps the earlier one.
    for (size_t i = 1; i < i_Packs.size(); ++i)
        if (i_Packs[i].quantity < reference.quantity && i_Packs[i].price < reference.price)
            reference = i_Packs[i];
    const float unitPrice = reference.quantity == 0 ? 1.0f : static_cast<float>(reference.price) / static_cast<float>(reference.quantity);
    for (size_t i = 0; i < i_Packs.size(); ++i)
    {
        const float worth = unitPrice == 0.0f ? 1.0f : static_cast<float>(i_Packs[i].price) / unitPrice;
        // A pack that costs nothing next to a priced reference has a worth of 0 and gets a gain of
        // 0 instead of a division by zero.
        const float gain = worth == 0.0f ? 0.0f : (static_cast<float>(i_Packs[i].quantity) / worth - 1.0f) * 100.0f;
        // nearbyint rounds halves to even in the default rounding mode.
        discounts[i] = static_cast<int>(std::nearbyint(gain));
    }
    return discounts;
}

void ksPnlStoreCoins::Awake()
{
    ksUIPanel::Awake();
    BuildEntries();
}

void ksPnlStoreCoins::OnEnable()
{
    ksUIPanel::OnEnable();
    if (UIButton* button = m_BackButton.Get(); button && !m_BackClick.connected())
        m_BackClick = button->onClick.Connect(this, &ksPnlStoreCoins::OnBackClicked);
}

void ksPnlStoreCoins::BuildEntries()
{
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    const ksTDCreditShop* shop = titleData ? &titleData->creditShop() : nullptr;
    const int packs = shop ? shop->coinEntryCount() : 0;
    const int perRow = itemPerRow();
    const bool freeCoins = titleData && IsFreeCoinsVisible(titleData->tapjoySettings().coinsVisibility());
    const int cells = packs + (freeCoins ? 1 : 0);
    // Rounds up: 8 cells at 3 a row give (8 + 2) / 3 = 3 rows. With no cells it gives 0, but then
    // nothing below divides by it.
    const int rows = (cells + perRow - 1) / perRow;
    SceneObject* content = m_Content.Get();
    SceneObject* parent = content ? content : gameObject();

    if (freeCoins)
        if (const ksUIStoreEntry* freeTemplate = m_FreeCoinsTemplate.Get())
        {
            SceneObject* cell = Copy(*freeTemplate->gameObject(), parent, "FreeCoins");
            PlaceInCell(cell, content, 0.0f, 1.0f / static_cast<float>(perRow), static_cast<float>(rows - 1) / static_cast<float>(rows), 1.0f);
            if (ksUIStoreEntry* entry = cell->GetComponent<ksUIStoreEntry>())
            {
                m_EntrySelections.push_back(entry->onEntrySelected().Connect(this, &ksPnlStoreCoins::OnFreeCoinsSelected));
                m_FreeCoinsEntry = entry;
            }
        }

    const ksUICoins* packTemplate = m_CoinsTemplate.Get();
    if (!packTemplate || !shop)
        return;
    std::vector<Pack> values;
    std::vector<std::pair<size_t, ksUICoins*>> built;
    for (int i = 0; i < packs; ++i)
    {
        const ksTDCreditShopEntry* pack = shop->GetCoinEntry(i);
        // A missing pack still takes a slot, so values stays in step with the shop's indices.
        values.push_back(pack ? Pack{pack->quantity(), pack->priceValue()} : Pack{});
        if (!pack)
            continue;
        SceneObject* cell = Copy(*packTemplate->gameObject(), parent, pack->id());
        // The free cell holds place 0 and moves the packs on by one: pack 3 becomes number 4,
        // column 1 of row 1. Rows count from the top but the fractions from the bottom, so with 3
        // rows it spans 1/3 to 2/3 both ways.
        const int number = i + (freeCoins ? 1 : 0);
        const int column = number % perRow;
        const int row = number / perRow;
        PlaceInCell(cell, content, static_cast<float>(column) / static_cast<float>(perRow), static_cast<float>(column + 1) / static_cast<float>(perRow),
                    static_cast<float>(rows - 1 - row) / static_cast<float>(rows), static_cast<float>(rows - row) / static_cast<float>(rows));
        ksUICoins* entry = cell->GetComponent<ksUICoins>();
        if (!entry)
            continue;
        m_EntrySelections.push_back(entry->onSelectedEvent().Connect(this, &ksPnlStoreCoins::OnPackSelected));
        entry->SetData(pack);
        m_StoreEntries.push_back(entry);
        // Packs can be skipped above, so each entry keeps its pack's index to find its discount.
        built.emplace_back(static_cast<size_t>(i), entry);
    }
    const std::vector<int> discounts = ComputeDiscounts(values);
    for (const auto& [index, entry] : built)
        entry->SetDiscount(discounts[index]);
}
