/*
 * Checks which background texture the match loading panel shows for a scenery range and when that
 * texture is dropped. The tests register range names with picture names through the fixture, build
 * a bare panel with a single texture widget, and compare the widget's texture with the icon looked
 * up by name.
 */
#include "game/presentation/fixtures/IconTitleDataFixture.h"
#include "engine/ui/UITexture.h"
#include "game/presentation/ui/ksPnlLoadingMatch.h"
#include "game/presentation/ui/ksUI.h"

namespace
{
class LoadingMatchPanel : public IconTitleDataFixture
{
protected:
    ksPnlLoadingMatch* Make()
    {
        SceneObject* root = SceneObject::Create("pnl_loading_match");
        auto* panel = root->AddComponent<ksPnlLoadingMatch>();
        panel->m_Background = SceneObject::Create("background", root)->AddComponent<UITexture>();
        return panel;
    }
};
}

TEST_F(LoadingMatchPanel, ShowsTheRangePictureAndKeepsItForAnUnknownRange)
{
    AddScenery("meadow", "scenery_meadow");
    AddScenery("quarry", "scenery_quarry");
    AddScenery("meadow", "scenery_dunes"); // a later duplicate is never found
    AddScenery("hangar", "no_such_icon");
    ksPnlLoadingMatch* panel = Make();
    UITexture* background = panel->m_Background.Get();

    panel->SetScenery("quarry");
    // If the icon were missing, both sides of the next comparison would be null and it would pass
    // for nothing.
    ASSERT_TRUE(Icon("scenery_quarry"));
    EXPECT_EQ(background->mainTexture, Icon("scenery_quarry"));
    panel->SetScenery("meadow");
    EXPECT_EQ(background->mainTexture, Icon("scenery_meadow"));
    // Range names are matched with case, so "Meadow" misses "meadow" and, like the empty and
    // unlisted names, leaves the previous picture standing.
    for (const char* unknown : {"Meadow", "", "desert"})
    {
        panel->SetScenery(unknown);
        EXPECT_EQ(background->mainTexture, Icon("scenery_meadow")) << unknown;
    }
    panel->SetScenery("hangar");
    EXPECT_FALSE(background->hasTexture()) << "a known range whose picture is missing shows none";
}

TEST_F(LoadingMatchPanel, HidingClearsThePictureOnlyWhenAsked)
{
    AddScenery("dunes", "scenery_dunes");
    ksPnlLoadingMatch* panel = Make();
    panel->SetScenery("dunes");
    ksUI::Close(panel);
    ksUI::Open(panel);
    EXPECT_EQ(panel->m_Background->mainTexture, Icon("scenery_dunes"));
    panel->SetClearOnClose(true);
    ksUI::Close(panel);
    EXPECT_FALSE(panel->m_Background->hasTexture());
}
