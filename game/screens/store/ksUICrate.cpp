/*
 * Turns a crate's catalogue data into the widgets of one shop row and raises a purchase request
 * with the stored crate id when the buy button is clicked. Cloned rows swap the template's widget
 * references for their own before they are filled or connected. The rarity text is built by a
 * static function from the global title data, so it can be produced without a row.
 */
#include "game/screens/store/ksUICrate.h"

#include "engine/scene/CopyRemap.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/math/ColorUtils.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/catalogue/metagame/ksTDCrate.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/resources/ksGameData.h"
#include "game/presentation/assets/ksAssetUtils.h"

#include <algorithm>

ksUICrate::ksUICrate(const ksUICrate& i_Other)
    : Component(i_Other), m_BuyButton(i_Other.m_BuyButton), m_InfoLabel(i_Other.m_InfoLabel), m_Band(i_Other.m_Band),
      m_BandLabel(i_Other.m_BandLabel), m_CrateIcon(i_Other.m_CrateIcon), m_PriceCurrencyIcon(i_Other.m_PriceCurrencyIcon),
      m_Price(i_Other.m_Price), m_CrateId(i_Other.m_CrateId), m_CopiedFrom(&i_Other)
{
}

void ksUICrate::EnsureParts()
{
    const ksUICrate* from = m_CopiedFrom.Get();
    if (!from || !gameObject())
        return;
    // Cleared before remapping, so later calls return early and the parts are remapped a single
    // time. Without a gameObject the source stays set and the next call tries again.
    m_CopiedFrom.Reset();
    m_BuyButton = CopyRemap::Part(*from, *this, m_BuyButton.Get());
    m_InfoLabel = CopyRemap::Part(*from, *this, m_InfoLabel.Get());
    m_Band = CopyRemap::Part(*from, *this, m_Band.Get());
    m_BandLabel = CopyRemap::Part(*from, *this, m_BandLabel.Get());
    m_CrateIcon = CopyRemap::Part(*from, *this, m_CrateIcon.Get());
    m_PriceCurrencyIcon = CopyRemap::Part(*from, *this, m_PriceCurrencyIcon.Get());
    m_Price = CopyRemap::Part(*from, *this, m_Price.Get());
}

void ksUICrate::OnEnable()
{
    EnsureParts();
    // Enabling twice must not connect twice, or one click would request the purchase twice.
    if (UIButton* button = m_BuyButton.Get(); button && !m_BuyClick.connected())
        m_BuyClick = button->onClick.Connect(this, &ksUICrate::OnBuyClicked);
}

void ksUICrate::SetData(const ksTDCrate* i_Crate)
{
    EnsureParts();
    if (!i_Crate)
        return;
    m_CrateId = i_Crate->id();
    if (UITexture* icon = m_CrateIcon.Get())
        icon->mainTexture = Kestrune::ksAssetUtils::GetAsset<Texture>("icone", i_Crate->iconName());

    // A crate sold for bucks shows its bucks price; one sold for nothing shows 0 without an icon.
    Kestrune::CurrencyType currency = Kestrune::CurrencyType::Bucks;
    int32_t price = i_Crate->bucks();
    // Bucks win when both prices are set: bucks 5 and coins 100 show 5 with the Bucks icon, while
    // bucks 0 and coins 100 show 100 with the Coins icon. Negative coins are raised to 0.
    if (price <= 0)
    {
        price = std::max<int32_t>(0, i_Crate->coins());
        currency = price > 0 ? Kestrune::CurrencyType::Coins : Kestrune::CurrencyType::None;
    }
    if (UITexture* icon = m_PriceCurrencyIcon.Get())
    {
        const ksCurrencyData* data = ksGameData::GetCurrencyDataMain(currency);
        // A currency without data clears the icon, so a reused row does not keep the one from its
        // previous crate.
        icon->mainTexture = data ? data->icon() : nullptr;
    }
    if (UILabel* label = m_Price.Get())
        label->SetText(std::to_string(price));

    // The special text alone decides whether the band shows. Without it, the band's colour and
    // label text keep their old values.
    const bool band = !i_Crate->specialText().empty();
    if (UIWidget* widget = m_Band.Get())
    {
        widget->gameObject()->SetActive(band);
        if (band)
            widget->color = i_Crate->specialColor();
    }
    if (UILabel* label = m_BandLabel.Get(); label && band)
        label->SetText(TextManager::GetLocalizedTextMain(i_Crate->specialText()));

    if (UILabel* label = m_InfoLabel.Get())
        label->SetText(BuildRarityInfo(i_Crate));
}

std::string ksUICrate::BuildRarityInfo(const ksTDCrate* i_Crate)
{
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    if (!titleData || !i_Crate)
        return "";
    std::string text;
    const int count = i_Crate->publicRarityChanceCount();
    // Rarity numbers start at 1 and include the count, so a count of 3 asks for 1, 2 and 3.
    for (int number = 1; number <= count; ++number)
    {
        const std::string rarityId = ksTDCrate::GetRarityId(number);
        const ksTDRarity* rarity = titleData->rarities().GetRarity(std::string_view(rarityId));
        // A rarity that the title data does not know gets no line.
        if (!rarity)
            continue;
        // The hex colour in brackets tints the line and the closing "[-]" ends the tint, so it
        // does not run into the next line.
        std::string line = "[" + ColorUtils::ColorToHex(rarity->color(), false) + "]" + TextManager::GetLocalizedTextMain(rarity->name()) + " " +
                           std::to_string(i_Crate->GetPublicChance(rarityId)) + "% [-]";
        // The newest line goes on top.
        text = number == 1 ? std::move(line) : line + "\n" + text;
    }
    return text;
}
