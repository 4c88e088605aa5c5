#pragma once
#include "engine/ui/UIWidget.h"

#include <string>
#include <vector>

// Text with inline colour markup: "[RRGGBB]" starts a colour, "[-]" returns to the previous one.
class UILabel : public UIWidget
{
public:
    KS_CLONEABLE(UILabel)
    std::string_view uiKind() const override { return "Label"; }
    void DumpFields(std::string& o_Out) const override;

    struct Run
    {
        std::string text;
        Color color;
    };

    const std::string& text() const { return m_Text; }
    void SetText(std::string i_Text) { m_Text = std::move(i_Text); }
    // The text without its markup, as the player reads it.
    std::string plainText() const { return StripMarkup(m_Text); }
    // The text cut into runs of one colour each, starting from the label's colour.
    std::vector<Run> coloredRuns() const { return ParseMarkup(m_Text, color); }

    int fontSize = 20;
    // The colour of the shadow or outline drawn behind the text.
    Color effectColor = Color::black();

    static std::string StripMarkup(const std::string& i_Text);
    static std::vector<Run> ParseMarkup(const std::string& i_Text, Color i_Base);

private:
    std::string m_Text;
};
