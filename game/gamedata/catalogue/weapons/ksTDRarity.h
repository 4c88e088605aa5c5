#pragma once
#include "engine/core/Math.h"

#include <string>

// A weapon rarity ("Rarity"): its name text id and the colour weapon names are drawn in.
class ksTDRarity
{
public:
    explicit ksTDRarity(std::string i_Id) : m_Id(std::move(i_Id)) {}

    const std::string& id() const { return m_Id; }
    // Text id.
    const std::string& name() const { return m_Name; }
    void SetName(std::string i_Value) { m_Name = std::move(i_Value); }
    Color color() const { return m_Color; }
    void SetColor(Color i_Value) { m_Color = i_Value; }

private:
    std::string m_Id;
    std::string m_Name;
    Color m_Color = Color::white();
};
