/*
 * Refills the coin store from its JSON array and offers a view of just its coin entries. That view
 * is not stored: both coin methods scan the full list on every call, so they follow any change to
 * it.
 */
#include "game/gamedata/catalogue/metagame/ksTDCreditShop.h"

#include "game/gamedata/Currency.h"
#include "game/gamedata/catalogue/ksTDParseUtils.h"

int ksTDCreditShop::coinEntryCount() const
{
    int count = 0;
    for (int i = 0; i < entryCount(); ++i)
        count += GetEntry(i)->currencyType() == Kestrune::CurrencyType::Coins ? 1 : 0;
    return count;
}

const ksTDCreditShopEntry* ksTDCreditShop::GetCoinEntry(int i_Index) const
{
    if (i_Index < 0)
        return nullptr;
    // The index drops by one only at coin entries, since the currency test comes first. With coins
    // at positions 0, 2 and 3, index 1 becomes 0 at position 0 and matches at position 2.
    for (int i = 0; i < entryCount(); ++i)
        if (GetEntry(i)->currencyType() == Kestrune::CurrencyType::Coins && i_Index-- == 0)
            return GetEntry(i);
    return nullptr;
}

void ksTDCreditShop::Parse(const std::optional<std::string>& i_Text)
{
    Clear();
    ksTDParseUtils::ForEachObject(i_Text, [this](const nlohmann::json& i_Element) {
        auto entry = std::make_unique<ksTDCreditShopEntry>(ksPlayFabUtils::ReadString(i_Element, "id"));
        entry->SetIconName(ksPlayFabUtils::ReadString(i_Element, "icon"));
        entry->SetQuantity(ksPlayFabUtils::ReadInt(i_Element, "quantity"));
        entry->SetCurrencyType(Kestrune::Currency::GetCurrencyTypeByName(ksPlayFabUtils::ReadString(i_Element, "currency_type")));
        entry->SetPriceValue(ksPlayFabUtils::ReadInt(i_Element, "pricevalue"));
        entry->SetShowDiscount(ksTDParseUtils::ReadFlag(i_Element, "showdiscount"));
        AddEntry(std::move(entry));
    });
}
