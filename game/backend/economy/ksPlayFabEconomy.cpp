/*
 * Passes refreshes and affordability checks to PlayFabEconomy, and applies currency changes
 * locally while reporting them to analytics. AddCurrency and SubtractCurrency both end in Mirror,
 * differing only in the flag. Initialize must come first: until then CanSpend answers false and
 * Mirror does nothing, though RefreshInventory still goes through.
 */
#include "game/backend/economy/ksPlayFabEconomy.h"

#include "game/backend/economy/PlayFabEconomy.h"
#include "game/gamedata/Currency.h"
#include "game/presentation/analytics/GA.h"

void ksPlayFabEconomy::RefreshInventory(DoneCallback i_OnSuccess, FailureCallback i_OnFail)
{
    PlayFabEconomy::RefreshInventoryMain(std::move(i_OnSuccess), std::move(i_OnFail));
}

bool ksPlayFabEconomy::CanSpend(const std::string& i_CurrencyCode, int32_t i_Amount) const
{
    return m_Initialized && PlayFabEconomy::CanSpendMain(i_CurrencyCode, i_Amount);
}

void ksPlayFabEconomy::AddCurrency(const std::string& i_CurrencyCode, int32_t i_Amount, const std::string& i_ItemType, const std::string& i_ItemId)
{
    Mirror(true, i_CurrencyCode, i_Amount, i_ItemType, i_ItemId);
}

void ksPlayFabEconomy::SubtractCurrency(const std::string& i_CurrencyCode, int32_t i_Amount, const std::string& i_ItemType,
                                        const std::string& i_ItemId)
{
    Mirror(false, i_CurrencyCode, i_Amount, i_ItemType, i_ItemId);
}

void ksPlayFabEconomy::Mirror(bool i_Add, const std::string& i_CurrencyCode, int32_t i_Amount, const std::string& i_ItemType,
                              const std::string& i_ItemId)
{
    // A zero amount sends no event and leaves the balance alone.
    if (i_Amount == 0 || !m_Initialized)
        return;
    // Equal flags mean a credit: subtracting -5 compares false with false and is a Source, while
    // adding -5 is a Sink.
    const bool credit = i_Add == (i_Amount > 0);
    // Any code other than s_BucksCode is reported as coins.
    const std::string currency = i_CurrencyCode == Kestrune::Currency::s_BucksCode ? "bucks" : "coins";
    // The event goes out before the balance moves, so handlers of the change see it sent.
    GA::NewResourceEventMain(credit ? AnalyticsResourceFlow::Source : AnalyticsResourceFlow::Sink, currency, static_cast<float>(i_Amount),
                             i_ItemType, i_ItemId);
    if (i_Add)
        PlayFabEconomy::ForcedAddCurrencyMain(i_CurrencyCode, i_Amount);
    else
        PlayFabEconomy::ForcedSubtractCurrencyMain(i_CurrencyCode, i_Amount);
}
