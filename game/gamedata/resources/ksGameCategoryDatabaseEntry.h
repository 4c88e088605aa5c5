/*
 * Holds one category with its colour and icon; a fresh entry has None, white and no icon, and
 * ksGameCategories passes over it while the category is None.
 */
#pragma once
#include "engine/core/Math.h"
#include "game/gamedata/constants/GameCategory.h"

#include <memory>

// Declaring the name is enough, since the entry only holds a shared pointer.
class Texture;

// One sight category of the built-in category database: its colour and icon.
class ksGameCategoryDatabaseEntry
{
public:
    Kestrune::GameCategory category() const { return m_Category; }
    void SetCategory(Kestrune::GameCategory i_Value) { m_Category = i_Value; }
    Color color() const { return m_Color; }
    void SetColor(Color i_Value) { m_Color = i_Value; }
    const std::shared_ptr<Texture>& icon() const { return m_Icon; }
    void SetIcon(std::shared_ptr<Texture> i_Value) { m_Icon = std::move(i_Value); }

private:
    Kestrune::GameCategory m_Category = Kestrune::GameCategory::None;
    Color m_Color = Color::white();
    std::shared_ptr<Texture> m_Icon;
};
