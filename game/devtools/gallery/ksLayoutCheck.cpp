#include "game/devtools/gallery/ksLayoutCheck.h"

#include "game/devtools/gallery/ksWidgetList.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
// Rectangles are laid out in whole pixels and text is measured in them: a pixel either way is
// rounding, not a fault.
constexpr float kSlack = 1.0f;
// Texts whose glyph boxes share less than this in either direction only touch.
constexpr float kOverlapPixels = 2.0f;

bool Within(Rect i_Inner, Rect i_Outer)
{
    return i_Inner.x >= i_Outer.x - kSlack && i_Inner.y >= i_Outer.y - kSlack && i_Inner.x + i_Inner.width <= i_Outer.x + i_Outer.width + kSlack &&
           i_Inner.y + i_Inner.height <= i_Outer.y + i_Outer.height + kSlack;
}

std::string Text(Rect r)
{
    return std::to_string(std::lround(r.x)) + "," + std::to_string(std::lround(r.y)) + " " + std::to_string(std::lround(r.width)) + "x" +
           std::to_string(std::lround(r.height));
}

bool Blank(const std::string& i_Text) { return i_Text.find_first_not_of(" \t\n") == std::string::npos; }

// A text the player can read.
bool SeenText(const ksWidgetRecord& i_Record) { return i_Record.active && !i_Record.hidden && !Blank(i_Record.text); }

// What a widget shows itself (a text or a picture), and where.
bool ShowsFace(const ksWidgetRecord& i_Record) { return SeenText(i_Record) || (i_Record.active && i_Record.draws && i_Record.isPicture); }
Rect FaceRect(const ksWidgetRecord& i_Record) { return SeenText(i_Record) ? Rect::Intersect(i_Record.textRect, i_Record.clipped) : i_Record.shown; }

bool HasFace(const ksWidgetList& i_List, const ksWidgetRecord& i_Button)
{
    // A button that draws has its face on itself, below it in the tree or drawn over it and
    // inside it; an area that draws nothing of its own shows what lies under it.
    const bool ownDrawing = i_Button.active && i_Button.draws;
    for (const ksWidgetRecord& other : i_List.widgets())
    {
        if (!ShowsFace(other))
            continue;
        const Rect face = FaceRect(other);
        const Vector2 centre{face.x + face.width * 0.5f, face.y + face.height * 0.5f};
        if (!i_Button.shown.Contains(centre))
            continue;
        if (!ownDrawing || ksWidgetList::IsBelow(other, i_Button) || (other.order > i_Button.order && Within(face, i_Button.shown)))
            return true;
    }
    return false;
}

// A widget that takes presses without being a control, drawn over all of the button's part.
bool BehindLayer(const std::vector<ksWidgetRecord>& i_All, const ksWidgetRecord& i_Button)
{
    for (const ksWidgetRecord& other : i_All)
        if (other.order > i_Button.order && other.blocks && !ksWidgetList::IsBelow(other, i_Button) && Within(i_Button.shown, other.shown))
            return true;
    return false;
}

// An opaque widget, not part of the button, drawn over the button's centre: the player cannot see
// what he would press.
const ksWidgetRecord* DrawnOver(const std::vector<ksWidgetRecord>& i_All, const ksWidgetRecord& i_Button, Vector2 i_Centre)
{
    for (const ksWidgetRecord& other : i_All)
        if (other.order > i_Button.order && other.opaque && other.active && other.shown.Contains(i_Centre) &&
            !ksWidgetList::IsBelow(other, i_Button) && !Within(other.shown, i_Button.shown))
            return &other;
    return nullptr;
}
}

std::string ksLayoutFinding::key() const { return screen + " | " + size + " | " + kind + " | " + widget; }

bool ksLayoutCheck::LooksLikeTextId(const std::string& i_Text)
{
    // [a-z][a-z0-9]*(_[a-z0-9]+)+
    if (i_Text.empty() || i_Text[0] < 'a' || i_Text[0] > 'z')
        return false;
    bool joined = false;
    for (size_t i = 0; i < i_Text.size(); ++i)
    {
        const char c = i_Text[i];
        if (c == '_')
        {
            if (i + 1 == i_Text.size() || i_Text[i + 1] == '_')
                return false;
            joined = true;
        }
        else if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return joined;
}

std::vector<ksLayoutFinding> ksLayoutCheck::Check(const ksWidgetList& i_List, const std::string& i_ScreenName, const std::string& i_Size, Rect i_Screen)
{
    std::vector<ksLayoutFinding> findings;
    std::set<std::string> seen;
    auto add = [&](const std::string& i_Kind, const std::string& i_Widget, const std::string& i_Detail) {
        ksLayoutFinding finding{i_ScreenName, i_Size, i_Kind, i_Widget, i_Detail};
        if (seen.insert(finding.key()).second)
            findings.push_back(std::move(finding));
    };

    const std::vector<ksWidgetRecord>& all = i_List.widgets();
    for (const ksWidgetRecord& w : all)
    {
        // A press can reach a pressable widget wherever its panels do not clip it away, seen or
        // not; one wholly behind a layer that takes the presses (a modal dialog's) is out of play.
        if (w.pressable && !w.clipped.empty() && !BehindLayer(all, w))
        {
            const Vector2 centre{w.shown.x + w.shown.width * 0.5f, w.shown.y + w.shown.height * 0.5f};
            if (!Within(w.clipped, i_Screen))
                add(s_OffScreen, w.path, "at " + Text(w.clipped) + ", the screen " + Text(i_Screen));
            else if (w.hitAtCentre != w.path)
                add(s_Covered, w.path, "at " + Text(w.shown) + ", the hit test finds " + (w.hitAtCentre.empty() ? "nothing" : w.hitAtCentre));
            else if (const ksWidgetRecord* over = DrawnOver(all, w, centre))
                add(s_Covered, w.path, "at " + Text(w.shown) + ", " + over->path + " is drawn over it at " + Text(over->shown));
            if (!HasFace(i_List, w))
                add(s_NoFace, w.path, "at " + Text(w.shown) + (w.picture.empty() ? "" : ", picture \"" + w.picture + "\" (no image)"));
        }
        if (!SeenText(w))
            continue;
        std::string trimmed = w.text;
        trimmed.erase(0, trimmed.find_first_not_of(" \t\n"));
        trimmed.erase(trimmed.find_last_not_of(" \t\n") + 1);
        if (w.textIsKey || LooksLikeTextId(trimmed))
            add(s_TextId, w.path, "\"" + trimmed + "\" at " + Text(w.rect));
        if (w.textRect.width > w.rect.width + kSlack)
            add(s_Overflow, w.path, "text " + std::to_string(std::lround(w.textRect.width)) + " wide in " + Text(w.rect) + ": \"" + w.text + "\"");
        else if (w.textLines > 1 && w.textRect.height > w.rect.height + kSlack)
            add(s_Overflow, w.path,
                std::to_string(w.textLines) + " lines, " + std::to_string(std::lround(w.textRect.height)) + " high in " + Text(w.rect) + ": \"" + w.text + "\"");
    }

    for (size_t i = 0; i < all.size(); ++i)
    {
        if (!SeenText(all[i]))
            continue;
        const Rect a = Rect::Intersect(all[i].textRect, all[i].clipped);
        for (size_t j = i + 1; j < all.size(); ++j)
        {
            if (!SeenText(all[j]) || all[j].path == all[i].path)
                continue;
            const Rect both = Rect::Intersect(a, Rect::Intersect(all[j].textRect, all[j].clipped));
            if (both.width <= kOverlapPixels || both.height <= kOverlapPixels)
                continue;
            const bool ordered = all[i].path < all[j].path;
            const ksWidgetRecord& first = ordered ? all[i] : all[j];
            const ksWidgetRecord& second = ordered ? all[j] : all[i];
            add(s_Overlap, first.path + " ~ " + second.path,
                "\"" + first.text + "\" at " + Text(first.textRect) + ", \"" + second.text + "\" at " + Text(second.textRect));
        }
    }
    return findings;
}
