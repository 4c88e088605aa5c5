#pragma once
#include <memory>

class Texture;

// How a currency is drawn: its icon.
class ksCurrencyDataDescriptor
{
public:
    const std::shared_ptr<Texture>& icon() const { return m_Icon; }
    void SetIcon(std::shared_ptr<Texture> i_Value) { m_Icon = std::move(i_Value); }

private:
    std::shared_ptr<Texture> m_Icon;
};
