/*
 * Builds the three lookup tables from their resource paths and answers from them, giving null
 * until that has been done.
 */
#include "game/gamedata/resources/ksGameData.h"

void ksGameData::Intialize()
{
    // A repeated call replaces the tables, so pointers returned by the getters earlier become
    // invalid.
    m_Categories = std::make_unique<ksGameCategories>();
    m_Currencies = std::make_unique<ksCurrencies>();
    m_PremiumTournamentsData = std::make_unique<ksPremiumTournamentsData>();
    m_Categories->Initialize(s_GameCategoryDatabasePath);
    m_Currencies->Initialize(s_CurrencyDatabasePath);
    m_PremiumTournamentsData->Initialize(s_PremiumTournamentsDataPath);
    // Set last, because the getters dereference the tables once it is true.
    m_Initialized = true;
}

const ksGameCategoryData* ksGameData::GetGameCategoryData(Kestrune::GameCategory i_Category) const
{
    return m_Initialized ? m_Categories->GetCategoryData(i_Category) : nullptr;
}

const ksCurrencyData* ksGameData::GetCurrencyData(Kestrune::CurrencyType i_Currency) const
{
    return m_Initialized ? m_Currencies->GetCurrencyData(i_Currency) : nullptr;
}
