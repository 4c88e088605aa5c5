#pragma once
#include "game/gamedata/resources/ksGameCategoryDatabaseEntry.h"

// What the screens draw for a sight category: its colour and icon.
class ksGameCategoryData
{
public:
    ksGameCategoryData() = default;
    // A copy of the entry's colour and icon; no entry keeps the defaults.
    explicit ksGameCategoryData(const ksGameCategoryDatabaseEntry* i_Entry)
    {
        if (i_Entry)
        {
            m_Color = i_Entry->color();
            m_Icon = i_Entry->icon();
        }
    }

    Color color() const { return m_Color; }
    const std::shared_ptr<Texture>& icon() const { return m_Icon; }

private:
    Color m_Color = Color::white();
    std::shared_ptr<Texture> m_Icon;
};
