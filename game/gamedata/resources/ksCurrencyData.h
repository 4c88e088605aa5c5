#pragma once
#include "game/gamedata/resources/ksCurrencyDatabaseEntry.h"

// What the screens draw for a currency: its icon.
class ksCurrencyData
{
public:
    ksCurrencyData() = default;
    // The icon of the entry's descriptor; no entry or descriptor keeps none.
    explicit ksCurrencyData(const ksCurrencyDatabaseEntry* i_Entry)
    {
        if (i_Entry && i_Entry->descriptor())
            m_Icon = i_Entry->descriptor()->icon();
    }

    const std::shared_ptr<Texture>& icon() const { return m_Icon; }

private:
    std::shared_ptr<Texture> m_Icon;
};
