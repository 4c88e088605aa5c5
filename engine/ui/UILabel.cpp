/*
 * Turns marked-up text into runs of one colour by scanning for tags and keeping a stack of colours
 * with the base at the bottom. StripMarkup joins the text of those same runs, so plain and
 * coloured text agree on what counts as a tag.
 */
#include "engine/ui/UILabel.h"

#include "base/Hex.h"

#include <cctype>

namespace
{
// Length of the markup tag at i ("[RRGGBB]" 8, "[-]" 3), 0 when none starts there.
size_t TagAt(const std::string& s, size_t i, Color* o_Color)
{
    if (s[i] != '[')
        return 0;
    if (s.compare(i, 3, "[-]") == 0)
        return 3;
    // The length is tested before s[i + 7] is read; a bracket that starts no tag stays ordinary
    // text.
    if (i + 8 > s.size() || s[i + 7] != ']')
        return 0;
    int v[6];
    for (int k = 0; k < 6; ++k)
        if ((v[k] = Hex::DigitValue(s[i + 1 + static_cast<size_t>(k)])) < 0)
            return 0;
    // "[FF8000]" gives 255, 128 and 0, so red 1, green about 0.5 and blue 0.
    if (o_Color)
        *o_Color = {static_cast<float>(v[0] * 16 + v[1]) / 255.0f, static_cast<float>(v[2] * 16 + v[3]) / 255.0f,
                    static_cast<float>(v[4] * 16 + v[5]) / 255.0f, 1.0f};
    return 8;
}
}

std::vector<UILabel::Run> UILabel::ParseMarkup(const std::string& i_Text, Color i_Base)
{
    std::vector<Run> runs;
    std::vector<Color> stack{i_Base};
    std::string current;
    auto flush = [&] {
        if (!current.empty())
            runs.push_back({std::move(current), stack.back()});
        current.clear();
    };
    for (size_t i = 0; i < i_Text.size();)
    {
        Color c = stack.back();
        if (const size_t n = TagAt(i_Text, i, &c))
        {
            // Text gathered so far belongs to the colour before the tag, so it is cut off before
            // the stack changes.
            flush();
            if (n == 3)
            {
                // The base colour is never popped: a surplus "[-]" vanishes from the text and
                // changes nothing.
                if (stack.size() > 1)
                    stack.pop_back();
            }
            else
            {
                // Tags carry no alpha, so the enclosing colour's replaces the 1 set by TagAt.
                c.a = stack.back().a;
                stack.push_back(c);
            }
            i += n;
            continue;
        }
        current += i_Text[i++];
    }
    flush();
    return runs;
}

std::string UILabel::StripMarkup(const std::string& i_Text)
{
    std::string out;
    for (const Run& run : ParseMarkup(i_Text, Color::white()))
        out += run.text;
    return out;
}

void UILabel::DumpFields(std::string& o_Out) const
{
    o_Out += " text=\"" + m_Text + "\"";
}
