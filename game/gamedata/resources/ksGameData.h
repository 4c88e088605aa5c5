#pragma once
#include "game/core/runtime/Singleton.h"
#include "game/gamedata/resources/ksCurrencies.h"
#include "game/gamedata/resources/ksGameCategories.h"
#include "game/gamedata/tournaments/ksPremiumTournamentsData.h"

#include <memory>
#include <string>

// The presentation facts built into the package rather than title data: each sight
// category's colour and icon, each currency's icon and the default premium-tournament event
// picture, loaded once at start-up.
class ksGameData : public Singleton<ksGameData>
{
public:
    static inline const std::string s_GameCategoryDatabasePath = "Data/Game/GameCategory/GameCategoryDatabase";
    static inline const std::string s_CurrencyDatabasePath = "Data/Game/Currency/CurrencyDatabase";
    static inline const std::string s_PremiumTournamentsDataPath = "Data/Game/PremiumTournaments/PremiumTournamentsDataDescriptor";

    // Builds the tables afresh from the three records and marks the service initialised.
    void Intialize();
    void Initialize() { Intialize(); }
    bool initialized() const { return m_Initialized; }

    // Nothing before initialisation or for a category or currency without an entry.
    const ksGameCategoryData* GetGameCategoryData(Kestrune::GameCategory i_Category) const;
    bool TryGetGameCategoryData(Kestrune::GameCategory i_Category, const ksGameCategoryData*& o_Data) const
    {
        o_Data = GetGameCategoryData(i_Category);
        return o_Data != nullptr;
    }
    const ksCurrencyData* GetCurrencyData(Kestrune::CurrencyType i_Currency) const;
    bool TryGetCurrencyData(Kestrune::CurrencyType i_Currency, const ksCurrencyData*& o_Data) const
    {
        o_Data = GetCurrencyData(i_Currency);
        return o_Data != nullptr;
    }
    int gameCategoryCount() const { return m_Initialized ? m_Categories->categoryCount() : 0; }
    int currencyCount() const { return m_Initialized ? m_Currencies->currencyCount() : 0; }
    std::shared_ptr<Texture> premiumTournamentsDefaultEventIcon() const
    {
        return m_Initialized ? m_PremiumTournamentsData->defaultEventIcon() : nullptr;
    }

    static void InitializeMain()
    {
        if (ksGameData* self = Instance())
            self->Intialize();
    }
    KS_TWIN(initialized)
    KS_TWIN(GetGameCategoryData)
    static bool TryGetGameCategoryDataMain(Kestrune::GameCategory i_Category, const ksGameCategoryData*& o_Data)
    {
        o_Data = GetGameCategoryDataMain(i_Category);
        return o_Data != nullptr;
    }
    KS_TWIN(GetCurrencyData)
    static bool TryGetCurrencyDataMain(Kestrune::CurrencyType i_Currency, const ksCurrencyData*& o_Data)
    {
        o_Data = GetCurrencyDataMain(i_Currency);
        return o_Data != nullptr;
    }
    KS_TWIN(gameCategoryCount)
    KS_TWIN(currencyCount)
    KS_TWIN(premiumTournamentsDefaultEventIcon)

private:
    bool m_Initialized = false;
    std::unique_ptr<ksGameCategories> m_Categories;
    std::unique_ptr<ksCurrencies> m_Currencies;
    std::unique_ptr<ksPremiumTournamentsData> m_PremiumTournamentsData;
};
