#pragma once
#include "engine/core/Math.h"

#include <string>

// A text shown for a shot's score band ("ShootText"); its text id also keys the hit effect.
class ksTDShootText
{
public:
    explicit ksTDShootText(std::string i_Id) : m_Id(std::move(i_Id)) {}

    const std::string& id() const { return m_Id; }
    // Text id.
    const std::string& text() const { return m_Text; }
    void SetText(std::string i_Value) { m_Text = std::move(i_Value); }
    Color color() const { return m_Color; }
    void SetColor(Color i_Value) { m_Color = i_Value; }
    const std::string& audioSfxName() const { return m_AudioSfxName; }
    void SetAudioSfxName(std::string i_Value) { m_AudioSfxName = std::move(i_Value); }

private:
    std::string m_Id;
    std::string m_Text;
    Color m_Color = Color::white();
    std::string m_AudioSfxName;
};
