#pragma once
#include "game/gamedata/constants/CurrencyType.h"
#include "game/gamedata/resources/ksCurrencyDataDescriptor.h"

#include <optional>

// One currency of the built-in currency database, with its descriptor when the record has one.
class ksCurrencyDatabaseEntry
{
public:
    Kestrune::CurrencyType currency() const { return m_Currency; }
    void SetCurrency(Kestrune::CurrencyType i_Value) { m_Currency = i_Value; }
    const ksCurrencyDataDescriptor* descriptor() const { return m_Descriptor ? &*m_Descriptor : nullptr; }
    void SetDescriptor(std::optional<ksCurrencyDataDescriptor> i_Value) { m_Descriptor = std::move(i_Value); }

private:
    Kestrune::CurrencyType m_Currency = Kestrune::CurrencyType::None;
    std::optional<ksCurrencyDataDescriptor> m_Descriptor;
};
