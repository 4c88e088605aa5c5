/*
 * Turns the live interface into a list of plain records, one per widget in drawing order, and
 * answers questions about that list. Collect sorts the widgets, measures each against its clipping
 * panels and the screen, and runs the hit test at the centre of what can be pressed; a second pass
 * over the finished records then marks the texts that cannot be seen. The finders and ToJson read
 * the records alone, so their answers belong to the moment of Collect. Objects are told apart by
 * their path strings, which PathOf makes, and both the second pass and the topmost-first searches
 * rely on the vector staying in drawing order.
 */
#include "game/devtools/gallery/ksWidgetList.h"

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UIWidget.h"
#include "game/core/text/TextManager.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
// Below this alpha what lies under a widget still shows through.
constexpr float kOpaqueAlpha = 0.85f;

// Each edge of the inner rectangle may stick out by up to i_Slack: with a slack of 1, an inner
// left edge at 9.5 still counts as within an outer one at 10.
bool Within(Rect i_Inner, Rect i_Outer, float i_Slack)
{
    return i_Inner.x >= i_Outer.x - i_Slack && i_Inner.y >= i_Outer.y - i_Slack && i_Inner.x + i_Inner.width <= i_Outer.x + i_Outer.width + i_Slack &&
           i_Inner.y + i_Inner.height <= i_Outer.y + i_Outer.height + i_Slack;
}

// What the renderer's clipping leaves of the screen for this widget: every clipping panel at or
// above it narrows it.
Rect ClipRegionOf(const UIWidget& i_Widget)
{
    // Runs from -1e9 to 1e9 on both axes, so a widget without a clipping panel keeps its whole
    // rectangle when intersected with it.
    Rect visible{-1e9f, -1e9f, 2e9f, 2e9f};
    // Starts at the widget's own object, so a panel on the same object clips it too.
    for (const Transform* t = &i_Widget.transform(); t; t = t->parent())
        if (const UIPanel* panel = t->gameObject().GetComponent<UIPanel>(); panel && panel->clipping && panel->isActiveAndEnabled())
            visible = Rect::Intersect(visible, panel->clipRect());
    return visible;
}

// Whether the object carries a control that takes presses now. A button must be enabled in its own
// right as well as active; a toggle or text field only has to be active and enabled. A disabled
// button does not end the search, since another control on the object may still count.
bool Pressable(const SceneObject& i_Object)
{
    for (const UIInteractive* control : i_Object.GetComponents<UIInteractive>())
    {
        if (!control->isActiveAndEnabled())
            continue;
        if (const auto* button = dynamic_cast<const UIButton*>(control))
        {
            if (button->isEnabled())
                return true;
        }
        else if (dynamic_cast<const UIToggle*>(control) || dynamic_cast<const UIInput*>(control))
            return true;
    }
    return false;
}

// Whether a picture's part covers its rectangle (samples over its middle, none of them
// see-through: rounded corners and a frame's edges keep their size while the middle stretches
// over the widget), and its mean colour under the tint.
bool Solid(const Texture& i_Texture, Rect i_Source, Color i_Tint, Color& o_Mean)
{
    // Gives the caller a defined colour even when the texture is empty and nothing can be sampled.
    o_Mean = i_Tint;
    if (i_Texture.width() <= 0 || i_Texture.height() <= 0)
        return false;
    constexpr int kSamples = 5;
    bool solid = true;
    Color sum{0, 0, 0, 0};
    for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
        {
            // Five steps from 0.25 to 0.75 of each side: for a source at x 10 with width 40 the
            // columns are 20, 25, 30, 35 and 40.
            const float fx = 0.25f + 0.5f * static_cast<float>(sx) / (kSamples - 1);
            const float fy = 0.25f + 0.5f * static_cast<float>(sy) / (kSamples - 1);
            // The clamp keeps the read inside the texture when the source rectangle reaches past
            // its edge.
            const int x = std::clamp(static_cast<int>(i_Source.x + fx * i_Source.width), 0, i_Texture.width() - 1);
            const int y = std::clamp(static_cast<int>(i_Source.y + fy * i_Source.height), 0, i_Texture.height() - 1);
            const Color c = i_Texture.GetPixel(x, y);
            // One weak sample is enough to fail: a full pixel under a tint of alpha 0.8 gives 0.8,
            // below the limit. The loop still goes on, because the mean needs all 25 samples.
            solid = solid && c.a * i_Tint.a >= kOpaqueAlpha;
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
        }
    constexpr float kCount = kSamples * kSamples;
    o_Mean = {sum.r / kCount * i_Tint.r, sum.g / kCount * i_Tint.g, sum.b / kCount * i_Tint.b, sum.a / kCount * i_Tint.a};
    return solid;
}

// A text this close in colour to its ground cannot be read.
bool Unreadable(Color i_Text, Color i_Ground)
{
    // All three channels must be near. White text on (0.9, 0.9, 0.9) is unreadable, but on (1, 1,
    // 0.8) it can be read, as blue differs by 0.2. Alpha plays no part.
    constexpr float kNear = 0.15f;
    return std::fabs(i_Text.r - i_Ground.r) < kNear && std::fabs(i_Text.g - i_Ground.g) < kNear && std::fabs(i_Text.b - i_Ground.b) < kNear;
}

// The height of one line at a font size, measured once per size and then taken from the cache. It
// is at least 1 because Collect divides by it.
int LineHeight(SdlRenderer& io_Renderer, int i_Size, std::map<int, int>& io_Cache)
{
    auto found = io_Cache.find(i_Size);
    if (found != io_Cache.end())
        return found->second;
    int w = 0;
    int h = 0;
    io_Renderer.MeasureText("Ag", i_Size, 0, w, h);
    return io_Cache[i_Size] = std::max(h, 1);
}

// Position and size are rounded separately, so the right edge may move by a pixel: x 0.5 and width
// 10.5 become 1 and 11, which ends at 12 instead of 11.
nlohmann::ordered_json RectJson(Rect r)
{
    return nlohmann::ordered_json::array({std::lround(r.x), std::lround(r.y), std::lround(r.width), std::lround(r.height)});
}
}

// Walks from the object up to its root, collecting names, and joins them in reverse. A null object
// gives an empty path. The root keeps its bare name, since numbering needs a parent.
std::string ksWidgetList::PathOf(const SceneObject* i_Object)
{
    std::vector<std::string> names;
    for (const SceneObject* o = i_Object; o; o = o->parent())
    {
        std::string name = o->name();
        const SceneObject* parent = o->parent();
        if (parent && parent->GetComponent<UIGrid>())
        {
            // A list's entries are copies of one template, named after what they show (a
            // player's account, an event of this week): their place names them in every run.
            int place = 0;
            for (const Transform* sibling : parent->transform().children())
            {
                ++place;
                if (&sibling->gameObject() == o)
                    break;
            }
            name = "#" + std::to_string(place);
        }
        else if (parent)
        {
            // The whole row of siblings is counted before the number is added, because only the
            // total tells whether one is needed: among "btn", "lbl", "btn" the buttons become
            // "btn#1" and "btn#2", while "lbl" stays as it is.
            int same = 0;
            int place = 0;
            for (const Transform* sibling : parent->transform().children())
                if (sibling->gameObject().name() == o->name())
                {
                    ++same;
                    if (&sibling->gameObject() == o)
                        place = same;
                }
            if (same > 1)
                name += "#" + std::to_string(place);
        }
        names.push_back(std::move(name));
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        path += (path.empty() ? "" : "/") + *it;
    return path;
}

// Compares paths as text. The slash after the shared part is what keeps "root/pnl_2/x" from
// counting as below "root/pnl". Widgets on the same object have the same path and so count as
// below each other.
bool ksWidgetList::IsBelow(const ksWidgetRecord& i_Inner, const ksWidgetRecord& i_Outer)
{
    return i_Inner.path == i_Outer.path ||
           (i_Inner.path.size() > i_Outer.path.size() && i_Inner.path.compare(0, i_Outer.path.size(), i_Outer.path) == 0 &&
            i_Inner.path[i_Outer.path.size()] == '/');
}

ksWidgetList ksWidgetList::Collect(SdlRenderer& io_Renderer)
{
    // The order the renderer draws in: creation order, then by panel and widget depth.
    std::vector<UIWidget*> widgets = Engine::Get().FindObjectsOfType<UIWidget>();
    // The sort must be stable: widgets of equal draw order would otherwise change places, and with
    // them the record order, the hidden texts and the topmost match of the finders.
    std::stable_sort(widgets.begin(), widgets.end(), [](const UIWidget* a, const UIWidget* b) { return a->drawOrder() < b->drawOrder(); });

    ksWidgetList list;
    std::map<int, int> lineHeights;
    const Rect screen = Screen::rect();
    for (const UIWidget* widget : widgets)
    {
        ksWidgetRecord record;
        const SceneObject& object = *widget->gameObject();
        record.path = PathOf(&object);
        record.type = std::string(widget->uiKind());
        record.rect = widget->screenRect();
        const Rect region = ClipRegionOf(*widget);
        record.clipped = Rect::Intersect(record.rect, region);
        record.shown = Rect::Intersect(record.clipped, screen);
        const UIPanel* panel = widget->panel();
        record.panelDepth = panel ? panel->depth : 0;
        record.depth = widget->depth;
        // Equals the record's index in the list, as one record is added per widget.
        record.order = static_cast<int>(list.m_Widgets.size());
        record.alpha = widget->finalColor().a;
        record.color = widget->finalColor();
        // What counts as drawn for the active test below; a label replaces it with the rectangle
        // of its glyphs, which may be smaller or larger than the widget.
        Rect drawn = record.rect;

        if (const auto* label = dynamic_cast<const UILabel*>(widget))
        {
            record.text = label->plainText();
            int w = 0;
            int h = 0;
            // The text is measured with its markup, wrapped at the label's width in whole pixels.
            // If it is empty or cannot be measured, the label keeps zero lines and does not count
            // as drawing.
            if (!label->text().empty() && io_Renderer.MeasureText(label->text(), label->fontSize, std::max(0, static_cast<int>(record.rect.width)), w, h))
            {
                // Half of the spare room goes to each side: a text 80 wide in a label at x 100
                // with width 200 starts at 160. A text larger than its label sticks out equally on
                // both sides.
                const Rect r = record.rect;
                record.textRect = {r.x + (r.width - static_cast<float>(w)) * 0.5f, r.y + (r.height - static_cast<float>(h)) * 0.5f, static_cast<float>(w),
                                   static_cast<float>(h)};
                // Whole-number division: a height of 60 with lines of 24 gives 2 lines.
                record.textLines = std::max(1, h / LineHeight(io_Renderer, label->fontSize, lineHeights));
                record.draws = true;
                drawn = record.textRect;
            }
            std::string translation;
            record.textIsKey = !record.text.empty() && TextManager::TryGetLocalizedTextMain(record.text, translation) && translation != record.text;
        }
        else if (const auto* sprite = dynamic_cast<const UISprite*>(widget))
        {
            record.picture = sprite->spriteName;
            record.draws = sprite->fillAmount() > 0.0f;
            const std::shared_ptr<Sprite> picture = io_Renderer.SpriteOf(sprite->spriteName);
            if (picture && picture->texture())
            {
                // The renderer's own pictures are art; the atlas's may be its drawn stand-in.
                record.isPicture = picture != UIAtlas::Find(sprite->spriteName) || UIAtlas::HasPicture(sprite->spriteName);
                // Solid comes first in the condition because it also writes the mean colour, which
                // is wanted even for a partly filled sprite that cannot be opaque.
                record.opaque = Solid(*picture->texture(), picture->rect(), widget->finalColor(), record.color) && sprite->fillAmount() >= 1.0f;
            }
            else
                // Drawn as a flat rectangle of its colour.
                record.opaque = sprite->fillAmount() >= 1.0f && record.alpha >= kOpaqueAlpha;
        }
        else if (const auto* texture = dynamic_cast<const UITexture*>(widget))
        {
            record.picture = texture->mainTexture ? texture->mainTexture->name : texture->textureName;
            // Only a loaded picture is drawn: a name alone shows nothing.
            const Texture* loaded = texture->mainTexture.get();
            record.draws = loaded && loaded->width() > 0 && loaded->height() > 0;
            record.isPicture = record.draws;
            // Testing draws first also guards the dereference, since it is false when no texture
            // is loaded.
            record.opaque = record.draws && Solid(*loaded, {0, 0, static_cast<float>(loaded->width()), static_cast<float>(loaded->height())},
                                                  widget->finalColor(), record.color);
        }
        // These steps build on each other: opaque needs the final value of draws, so a faded-out
        // widget cannot hide anything.
        record.draws = record.draws && record.alpha > 0.0f;
        record.opaque = record.opaque && record.draws && !record.rect.empty();
        // Tests the drawn area rather than the widget's rectangle, so a label whose glyphs are all
        // clipped away is inactive even if an empty part of it still shows.
        record.active = record.alpha > 0.0f && !Rect::Intersect(Rect::Intersect(drawn, region), screen).empty();
        if (record.type == "Widget")
            // A plain area: nothing of it is drawn, whatever its alpha.
            record.active = record.active && !record.shown.empty();

        record.pressable = Pressable(object);
        // A control never counts as a blocker, so pressable and blocks are not both set.
        record.blocks = widget->blocksInput && widget->isActiveAndEnabled() && !record.pressable;
        if (record.pressable && !record.shown.empty())
        {
            // The centre of the shown part is used because the widget's own centre may be clipped
            // away: a button from 0 to 100 with only 60 to 100 showing is tested at 80.
            const Rect s = record.shown;
            if (const UIWidget* hit = UIEventSystem::Raycast({s.x + s.width * 0.5f, s.y + s.height * 0.5f}))
                record.hitAtCentre = PathOf(hit->gameObject());
        }
        list.m_Widgets.push_back(std::move(record));
    }

    // A text under an opaque widget drawn after it is not seen, nor one on the colour of the
    // opaque ground right under it.
    std::vector<ksWidgetRecord>& all = list.m_Widgets;
    // Runs only once the list is complete, as a text has to be compared with widgets both before
    // and after it.
    for (size_t i = 0; i < all.size(); ++i)
    {
        ksWidgetRecord& label = all[i];
        if (label.text.empty() || !label.active)
            continue;
        // Only glyphs inside the label's own clipped rectangle are considered.
        const Rect seen = Rect::Intersect(label.textRect, label.clipped);
        // One widget has to cover the text alone, give or take a pixel at each edge; two that
        // cover half each do not count.
        auto covers = [&](const ksWidgetRecord& i_Other) { return i_Other.opaque && i_Other.active && Within(seen, i_Other.shown, 1.0f); };
        for (size_t j = i + 1; j < all.size() && !label.hidden; ++j)
            label.hidden = covers(all[j]);
        // Goes down from i - 1 to 0; the test before the decrement keeps the unsigned index from
        // running below zero. The nearest covering widget decides and ends the search, since it
        // hides whatever grounds lie further down.
        for (size_t j = i; j-- > 0 && !label.hidden;)
            if (covers(all[j]))
            {
                label.hidden = Unreadable(label.color, all[j].color);
                break;
            }
    }
    return list;
}

namespace
{
// The path ends with these whole names.
bool EndsWithNames(const std::string& i_Path, const std::string& i_Suffix)
{
    // The character before the suffix must be a slash unless the suffix is the whole path:
    // "pnl/btn_close" ends with "btn_close" but not with "close". The size test comes first so
    // that the subtractions cannot wrap.
    return i_Path.size() >= i_Suffix.size() && i_Path.compare(i_Path.size() - i_Suffix.size(), i_Suffix.size(), i_Suffix) == 0 &&
           (i_Path.size() == i_Suffix.size() || i_Path[i_Path.size() - i_Suffix.size() - 1] == '/');
}
}

// Searches in drawing order, so the lowest match wins, unlike the two pressable searches. A text
// marked hidden can still be found. The pointer leads into the list and is lost when the list is
// destroyed or its vector reallocates.
const ksWidgetRecord* ksWidgetList::Find(const std::string& i_PathSuffix) const
{
    for (const ksWidgetRecord& record : m_Widgets)
        if (record.active && EndsWithNames(record.path, i_PathSuffix))
            return &record;
    return nullptr;
}

const ksWidgetRecord* ksWidgetList::FindPressableNamed(const std::string& i_PathSuffix) const
{
    // The topmost first, as a player presses what he sees on top.
    for (auto record = m_Widgets.rbegin(); record != m_Widgets.rend(); ++record)
        if (record->pressable && record->active && !record->shown.empty() && EndsWithNames(record->path, i_PathSuffix))
            return &*record;
    return nullptr;
}

const ksWidgetRecord* ksWidgetList::FindPressable(const std::string& i_Text) const
{
    // The topmost first: a player presses what he sees on top.
    for (auto button = m_Widgets.rbegin(); button != m_Widgets.rend(); ++button)
    {
        if (!button->pressable || !button->active || button->shown.empty())
            continue;
        // The text must match exactly, so "Play" does not find "Play now", and a hidden label does
        // not count for its button.
        for (const ksWidgetRecord& label : m_Widgets)
            if (label.active && !label.hidden && label.text == i_Text && IsBelow(label, *button))
                return &*button;
    }
    return nullptr;
}

// The ordered JSON type keeps the keys in the order they are set here. Several are left out at
// their usual value, so a missing "shown" means the whole rectangle shows, and a missing "alpha"
// means 1.
nlohmann::ordered_json ksWidgetRecord::ToJson() const
{
    nlohmann::ordered_json out;
    out["path"] = path;
    out["type"] = type;
    out["rect"] = RectJson(rect);
    if (!(shown == rect))
        out["shown"] = RectJson(shown);
    out["depth"] = nlohmann::ordered_json::array({panelDepth, depth});
    out["order"] = order;
    if (!text.empty())
    {
        out["text"] = text;
        out["textRect"] = RectJson(textRect);
        if (textLines > 1)
            out["lines"] = textLines;
    }
    // Sprites and textures get these keys even with an empty name, so that a picture without a
    // name can be seen in the output.
    if (!picture.empty() || type == "Sprite" || type == "Texture")
    {
        out["picture"] = picture;
        out["isPicture"] = isPicture;
    }
    out["pressable"] = pressable;
    if (blocks)
        out["blocks"] = true;
    // Written even when empty: for a pressable widget, "" says that no object was found at its
    // centre.
    if (pressable)
        out["hitAtCentre"] = hitAtCentre;
    out["active"] = active;
    if (alpha < 1.0f)
        out["alpha"] = std::round(alpha * 100.0f) / 100.0f;
    if (hidden)
        out["hidden"] = true;
    return out;
}

// An array in drawing order; an empty list gives an empty array, not null.
nlohmann::ordered_json ksWidgetList::ToJson() const
{
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const ksWidgetRecord& record : m_Widgets)
        out.push_back(record.ToJson());
    return out;
}
