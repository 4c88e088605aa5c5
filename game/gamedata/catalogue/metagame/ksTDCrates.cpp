/*
 * Refills the shop's crates from their JSON array. Most members are copied one to one; the rarity
 * chances come packed in one text, which ReadRarityChances splits into the crate's real and public
 * tables.
 */
#include "game/gamedata/catalogue/metagame/ksTDCrates.h"

#include "game/gamedata/catalogue/ksTDParseUtils.h"

using Reader = ksPlayFabUtils;

namespace
{
// "60;55-30;35-10;10": one part per rarity in rarity order, each the public chance, then the
// real one. An absent member gives no chances; an empty text or a part without ";" cannot be read.
void ReadRarityChances(const nlohmann::json& i_Element, ksTDCrate& o_Crate)
{
    // Looked up separately so that an absent or null member, which is allowed, can be told from an
    // empty text, which throws.
    const nlohmann::json* member = PlayFabUtils::FindMember(&i_Element, "raritychance");
    if (member == nullptr || member->is_null())
        return;
    const std::string text = Reader::ReadString(i_Element, "raritychance");
    if (text.empty())
        throw JsonReadError("[ksTDCrates] crate \"" + o_Crate.id() + "\" has an empty \"raritychance\"");
    size_t start = 0;
    // For "60;55-30;35-10;10" the first "-" is at 5, so Rar01 gets public 60 and real 55; the next
    // part starts at 6 and fills Rar02. The third search finds no "-", so the rest of the text is
    // Rar03 and the loop ends. A trailing "-" leaves an empty last part, which throws for lack of
    // ";".
    for (int number = 1;; ++number)
    {
        const size_t end = text.find('-', start);
        const std::string_view part = std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start);
        const size_t separator = part.find(';');
        if (separator == std::string_view::npos)
            throw JsonReadError("[ksTDCrates] crate \"" + o_Crate.id() + "\" has a rarity chance without \";\"");
        const int32_t publicChance = Reader::ParseInt(part.substr(0, separator));
        const int32_t realChance = Reader::ParseInt(part.substr(separator + 1));
        // The text puts the public chance first, but SetRarityChance takes the real one first;
        // swapping them would show players the drawing odds.
        o_Crate.SetRarityChance(ksTDCrate::GetRarityId(number), realChance, publicChance);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}
}

void ksTDCrates::Parse(const std::optional<std::string>& i_Text)
{
    Clear();
    ksTDParseUtils::ForEachObject(i_Text, [this](const nlohmann::json& i_Element) {
        auto crate = std::make_unique<ksTDCrate>(Reader::ReadString(i_Element, "id"));
        crate->SetName(Reader::ReadString(i_Element, "name"));
        crate->SetIconName(Reader::ReadString(i_Element, "icon"));
        crate->SetCoins(Reader::ReadInt(i_Element, "coins"));
        crate->SetBucks(Reader::ReadInt(i_Element, "bucks"));
        // A throw here leaves this crate out of the list, while those added before it stay.
        ReadRarityChances(i_Element, *crate);
        // Only exactly 1 shows the crate; any other number hides it.
        crate->SetVisibleInMenu(Reader::ReadInt(i_Element, "showinmenu") == 1);
        crate->SetSpecialText(Reader::ReadString(i_Element, "specialtext"));
        crate->SetSpecialColor(Reader::ReadColor(i_Element, "specialcolor"));
        crate->SetWeaponChance(Reader::ReadInt(i_Element, "chanceweapon"));
        crate->SetMinWeaponChance(Reader::ReadInt(i_Element, "minchanceweapon"));
        crate->SetUpgradeChance(Reader::ReadInt(i_Element, "chanceupgrade"));
        crate->SetRechargeChance(Reader::ReadInt(i_Element, "chancerecharge"));
        crate->SetFullRechargeChance(Reader::ReadInt(i_Element, "chancefullrecharge"));
        AddCrate(std::move(crate));
    });
}
