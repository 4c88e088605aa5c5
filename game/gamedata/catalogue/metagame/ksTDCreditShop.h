#pragma once
#include "game/gamedata/catalogue/ksTDRecordList.h"
#include "game/gamedata/catalogue/metagame/ksTDCreditShopEntry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The coin store ("CreditShop2") in document order; its coin entries are the coin packs.
class ksTDCreditShop
{
public:
    int entryCount() const { return m_List.count(); }
    // Nothing outside 0 .. count - 1.
    const ksTDCreditShopEntry* GetEntry(int i_Index) const { return m_List.At(i_Index); }
    // The first record of exactly that id; nothing when none has it.
    const ksTDCreditShopEntry* GetEntry(std::string_view i_Id) const { return m_List.Find(i_Id); }
    // -1 when no record has the id.
    int FindIndexOf(std::string_view i_Id) const { return m_List.FindIndexOf(i_Id); }
    void Clear() { m_List.Clear(); }
    // A missing record is ignored.
    void AddEntry(std::unique_ptr<ksTDCreditShopEntry> i_Record) { m_List.Add(std::move(i_Record)); }

    // Entries that sell coins.
    int coinEntryCount() const;
    // The n-th coin entry (from 0) in list order, skipping other currencies; nothing past the last.
    const ksTDCreditShopEntry* GetCoinEntry(int i_Index) const;

    // Empties the list and refills it from the document's text (a JSON array of objects);
    // absent text only empties it. Throws JsonReadError or FormatError for a document that
    // cannot be read; the records read before the fault stay.
    void Parse(const std::optional<std::string>& i_Text);

private:
    ksTDRecordList<ksTDCreditShopEntry> m_List;
};
