// What the gallery reads off a drawn frame, over a few widgets made by hand: the texts measured
// with the window's font, what hides them, which names are pictures and what a press reaches.
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "game/devtools/gallery/ksWidgetList.h"

#include <gtest/gtest.h>

namespace
{
// Builds a 640 by 360 scene that is never shown: an engine, an offscreen renderer and a root with
// a panel. The tests add all their widgets first, take one list with Collect, and then look up
// single records in it.
class WidgetList : public ::testing::Test
{
protected:
    // The driver is chosen before the renderer is created because SDL reads the variable when its
    // video part starts. Screen and window get the same size, so that widget positions and window
    // pixels agree.
    void SetUp() override
    {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Screen::SetSize(640, 360);
        SdlRenderer::Config config;
        config.width = 640;
        config.height = 360;
        config.vsync = false;
        config.hidden = true;
        std::string error;
        renderer = SdlRenderer::Create(config, &error);
        // A fatal failure here makes gtest skip the test body, so the tests may dereference the
        // renderer without checking it.
        ASSERT_TRUE(renderer) << error;
        root = SceneObject::Create("UI Root");
        root->AddComponent<UIPanel>();
    }
    // The atlas is shared by the whole process; without this, the artwork one test sets would
    // still be there for the next.
    void TearDown() override { UIAtlas::Clear(); }

    // The position is relative to the parent and marks the widget's centre, not its corner. The
    // component is returned; its object is reached through gameObject().
    template <typename T>
    T* Add(const char* i_Name, SceneObject* i_Parent, Vector2 i_At, int i_Width, int i_Height)
    {
        SceneObject* object = SceneObject::Create(i_Name, i_Parent);
        object->transform().localPosition = {i_At.x, i_At.y, 0};
        T* widget = object->AddComponent<T>();
        widget->SetDimensions(i_Width, i_Height);
        return widget;
    }
    // A path that is not in the list fails the test but does not stop it: the empty record stands
    // in, so the expectations after it still run. The root's name may be left out of the path.
    const ksWidgetRecord& At(const ksWidgetList& i_List, const std::string& i_Path)
    {
        const ksWidgetRecord* record = i_List.Find(i_Path);
        EXPECT_NE(record, nullptr) << i_Path;
        static const ksWidgetRecord s_None;
        return record ? *record : s_None;
    }

    // Declared before the renderer and therefore destroyed after it.
    Engine engine;
    std::unique_ptr<SdlRenderer> renderer;
    SceneObject* root = nullptr;
};
}

TEST_F(WidgetList, TextsAreMeasuredWithTheWindowsFontAndHiddenWhereTheyCannotBeRead)
{
    // A single word of 22 characters in a label only 80 wide. The measured text may run past its
    // label on both sides, which is why more than 200 is expected while the middle stays at 320.
    UILabel* wide = Add<UILabel>("lbl_wide", root, {320, 300}, 80, 30);
    wide->SetText("Guest-DDDDDDDDDDDDDDDD");
    UILabel* wrapped = Add<UILabel>("lbl_wrapped", root, {320, 200}, 120, 30);
    wrapped->SetText("Do you really want to leave?");
    UILabel* under = Add<UILabel>("lbl_under", root, {100, 100}, 100, 30);
    under->SetText("under");
    // Same centre as the label and larger on both axes: x 20 to 180 over 50 to 150, y 70 to 130
    // over 85 to 115. Depth 1 puts it on top.
    UISprite* cover = Add<UISprite>("spr_cover", root, {100, 100}, 160, 60);
    cover->depth = 1;
    UISprite* ground = Add<UISprite>("spr_ground", root, {500, 100}, 160, 60);
    ground->color = Color::white();
    // Here the order is turned round: the label lies above the sprite, so nothing covers it and
    // only its colour can make it unreadable.
    UILabel* pale = Add<UILabel>("lbl_pale", root, {500, 100}, 140, 30);
    pale->depth = 1;
    pale->SetText("[FFFFFF]white[-] on white");

    const ksWidgetList list = ksWidgetList::Collect(*renderer);
    const ksWidgetRecord& w = At(list, "lbl_wide");
    EXPECT_GT(w.textRect.width, 200.0f);
    EXPECT_NEAR(w.textRect.x + w.textRect.width / 2, 320.0f, 1.0f) << "centred on its label";
    EXPECT_EQ(w.textLines, 1) << "one word does not wrap";
    const ksWidgetRecord& r = At(list, "lbl_wrapped");
    EXPECT_GT(r.textLines, 1);
    EXPECT_LE(r.textRect.width, 120.0f);
    EXPECT_TRUE(At(list, "lbl_under").hidden) << "an opaque sprite drawn over it";
    EXPECT_TRUE(At(list, "lbl_pale").hidden) << "white on a white ground";
    EXPECT_EQ(At(list, "lbl_pale").text, "white on white") << "the markup is not read";
    // The counterpart to the two hidden labels: running over its own edges does not make a text
    // hidden.
    EXPECT_FALSE(w.hidden);
}

TEST_F(WidgetList, OnlyRealImagesArePicturesAndPressesFindTheTopmostButton)
{
    // One flat colour is enough, since what makes a picture is artwork set under the sprite's
    // name, not what the pixels show.
    auto art = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            art->SetPixel(x, y, {0.2f, 0.5f, 0.2f, 1.0f});
    UIAtlas::Set("btn_art", Sprite::Create(art));
    UISprite* drawn = Add<UISprite>("btn_art", root, {100, 300}, 80, 40);
    drawn->spriteName = "btn_art";
    drawn->gameObject()->AddComponent<UIButton>();
    UISprite* standIn = Add<UISprite>("btn_stand_in", root, {300, 300}, 80, 40);
    standIn->spriteName = "btn_nothing_drawn_for_it";
    Add<UISprite>("spr_flat", root, {500, 300}, 80, 40);

    // A button half under another drawn over it.
    Add<UIWidget>("btn_low", root, {320, 100}, 200, 80)->gameObject()->AddComponent<UIButton>();
    // It spans x 320 to 440 and the low button 220 to 420, so the low button's centre, 320, falls
    // exactly on this one's left edge. The expected hit relies on that edge counting as inside;
    // moved right, this button would no longer take the press.
    UIWidget* high = Add<UIWidget>("btn_high", root, {380, 100}, 120, 80);
    high->depth = 5;
    high->gameObject()->AddComponent<UIButton>();
    // Only the button is switched off, not its object, so the widget is still listed and can be
    // asked about.
    UIButton* off = Add<UIWidget>("btn_off", root, {100, 100}, 60, 60)->gameObject()->AddComponent<UIButton>();
    off->SetIsEnabled(false);

    const ksWidgetList list = ksWidgetList::Collect(*renderer);
    EXPECT_TRUE(At(list, "btn_art").isPicture);
    EXPECT_TRUE(At(list, "btn_art").pressable);
    EXPECT_FALSE(At(list, "btn_stand_in").isPicture) << "the atlas's stand-in for a name without artwork";
    EXPECT_TRUE(At(list, "btn_stand_in").draws);
    EXPECT_FALSE(At(list, "spr_flat").isPicture) << "a sprite without a name is a flat rectangle";
    EXPECT_TRUE(At(list, "spr_flat").opaque);
    EXPECT_EQ(At(list, "btn_art").hitAtCentre, "UI Root/btn_art");
    EXPECT_EQ(At(list, "btn_low").hitAtCentre, "UI Root/btn_high");
    EXPECT_FALSE(At(list, "btn_off").pressable) << "a disabled button takes no press";
    EXPECT_EQ(list.FindPressable("nothing"), nullptr);
}

TEST_F(WidgetList, ListEntriesAreNamedByTheirPlaceAndSiblingsOfOneNameByTheirs)
{
    SceneObject* grid = SceneObject::Create("grid", root);
    grid->AddComponent<UIGrid>();
    for (const char* name : {"Scenario07", "PT_Weekly_W2027_01_Bronze"})
    {
        UIButton* button = Add<UIWidget>(name, grid, {100, 100}, 60, 60)->gameObject()->AddComponent<UIButton>();
        Add<UILabel>("lbl", button->gameObject(), {0, 0}, 60, 30)->SetText(name);
    }
    Add<UILabel>("lbl_same", root, {300, 100}, 60, 30)->SetText("first");
    Add<UILabel>("lbl_same", root, {300, 200}, 60, 30)->SetText("second");

    const ksWidgetList list = ksWidgetList::Collect(*renderer);
    EXPECT_EQ(At(list, "grid/#2/lbl").text, "PT_Weekly_W2027_01_Bronze");
    EXPECT_EQ(At(list, "lbl_same#2").text, "second");
    // The search goes by the object's own name, even where the path shows only a place in the
    // grid. Places count from 1.
    const ksWidgetRecord* pressed = list.FindPressable("Scenario07");
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->path, "UI Root/grid/#1");
}
