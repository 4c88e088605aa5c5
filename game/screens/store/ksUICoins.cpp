/*
 * Fills one coin-pack cell from a catalogue entry and turns a click on its button into an event
 * that carries the pack's id. A cell cloned from a template starts with the template's widget
 * references, so EnsureParts replaces them before anything is written or connected. SetData also
 * stores the id that later clicks raise.
 */
#include "game/screens/store/ksUICoins.h"

#include "engine/scene/CopyRemap.h"
#include "game/gamedata/catalogue/metagame/ksTDCreditShopEntry.h"
#include "game/presentation/assets/ksAssetUtils.h"

ksUICoins::ksUICoins(const ksUICoins& i_Other)
    : Component(i_Other), m_Button(i_Other.m_Button), m_ContentIcon(i_Other.m_ContentIcon), m_ContentValue(i_Other.m_ContentValue),
      m_Price(i_Other.m_Price), m_DiscountPanel(i_Other.m_DiscountPanel), m_Discount(i_Other.m_Discount), m_Id(i_Other.m_Id),
      m_CopiedFrom(&i_Other)
{
}

void ksUICoins::EnsureParts()
{
    const ksUICoins* from = m_CopiedFrom.Get();
    if (!from || !gameObject())
        return;
    // Resetting the source makes the remap run once. A call made before the cell has a gameObject
    // returns above and leaves the source set for a later try.
    m_CopiedFrom.Reset();
    m_Button = CopyRemap::Part(*from, *this, m_Button.Get());
    m_ContentIcon = CopyRemap::Part(*from, *this, m_ContentIcon.Get());
    m_ContentValue = CopyRemap::Part(*from, *this, m_ContentValue.Get());
    m_Price = CopyRemap::Part(*from, *this, m_Price.Get());
    m_DiscountPanel = CopyRemap::Object(*from, *this, m_DiscountPanel.Get());
    m_Discount = CopyRemap::Part(*from, *this, m_Discount.Get());
}

void ksUICoins::OnEnable()
{
    EnsureParts();
    // The connected() test keeps a repeated enable from adding a second handler.
    if (UIButton* button = m_Button.Get(); button && !m_ButtonClick.connected())
        m_ButtonClick = button->onClick.Connect(this, &ksUICoins::OnButtonClicked);
}

void ksUICoins::SetData(const ksTDCreditShopEntry* i_Entry)
{
    EnsureParts();
    if (!i_Entry)
        return;
    m_Id = i_Entry->id();
    if (UITexture* icon = m_ContentIcon.Get())
        icon->mainTexture = Kestrune::ksAssetUtils::GetAsset<Texture>("icone", i_Entry->iconName());
    if (UILabel* label = m_ContentValue.Get())
        label->SetText(std::to_string(i_Entry->quantity()));
    if (UILabel* label = m_Price.Get())
        label->SetText(std::to_string(i_Entry->priceValue()));
    // Only visibility is set here; the percentage text comes from SetDiscount.
    if (SceneObject* panel = m_DiscountPanel.Get())
        panel->SetActive(i_Entry->showDiscount());
}

void ksUICoins::SetDiscount(int i_Percent)
{
    EnsureParts();
    if (UILabel* label = m_Discount.Get())
        label->SetText("+" + std::to_string(i_Percent) + "%");
}
