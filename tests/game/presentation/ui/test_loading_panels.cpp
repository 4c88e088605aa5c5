/*
 * Covers the general loading panel, the instructions card, button sounds and the icon label. The
 * tests build small object trees by hand, wire the widgets into public members, and then drive
 * them through the panel open and close calls or through direct button calls. Closing is the point
 * where the loading panel restores its defaults, and where the instructions card stops listening
 * to its button. Sounds are judged by the running count of playing sources, so each step builds on
 * the count before it.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/core/text/TextManager.h"
#include "game/presentation/audio/ButtonSfx.h"
#include "game/presentation/audio/SfxPlayer.h"
#include "game/presentation/ui/ksIconLabel.h"
#include "game/presentation/ui/ksPnlInstructions.h"
#include "game/presentation/ui/ksPnlLoading.h"
#include "game/presentation/ui/ksUI.h"

#include <gtest/gtest.h>

namespace
{
class LoadingPanels : public ::testing::Test
{
protected:
    ksPnlLoading* MakeLoading()
    {
        SceneObject* root = SceneObject::Create("pnl_loading");
        SceneObject* back = SceneObject::Create("back", root);
        SceneObject* text = SceneObject::Create("label", root);
        auto* panel = root->AddComponent<ksPnlLoading>();
        panel->m_Back = back->AddComponent<UIWidget>();
        panel->m_Label = text->AddComponent<UILabel>();
        return panel;
    }
    // The engine is given the clock's address, so the clock is declared first: members are
    // destroyed in reverse order, which lets it outlive the engine.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
};
}

TEST_F(LoadingPanels, AlphaIsClampedAndResetOnHidingWhenAsked)
{
    ksPnlLoading* loading = MakeLoading();
    EXPECT_EQ(loading->defaultAlpha(), 0.8f);
    // Values are limited to 0 to 1: 1.4 shows as 1, -1 as 0, and 0.3 passes unchanged. The last
    // one stays in force for the closing checks below.
    for (auto [given, shown] : std::vector<std::pair<float, float>>{{1.4f, 1.0f}, {-1.0f, 0.0f}, {0.3f, 0.3f}})
    {
        loading->SetAlpha(given);
        EXPECT_EQ(loading->m_Back->alpha, shown);
    }
    ksUI::Close(loading);
    EXPECT_EQ(loading->m_Back->alpha, 0.3f) << "kept without the flag";
    ksUI::Open(loading);
    loading->SetResetAlphaOnClose(true);
    ksUI::Close(loading);
    EXPECT_EQ(loading->m_Back->alpha, 0.8f);
}

TEST_F(LoadingPanels, LabelShowsLocalisedDefaultAgainWhenAsked)
{
    TextManager::InitializeMain();
    TextManager::LoadCSVFileMain("Data/Text/LocalizedStrings");
    TextManager::SetMainLanguageMain("en");
    ksPnlLoading* loading = MakeLoading();
    loading->SetDefaultLabel("lbl_loading");
    loading->SetLabel("Connecting...");
    // A null label is ignored and does not blank the text, so "Connecting..." remains.
    loading->SetLabel(nullptr);
    EXPECT_EQ(loading->m_Label->text(), "Connecting...");
    ksUI::Close(loading);
    ksUI::Open(loading);
    EXPECT_EQ(loading->m_Label->text(), "Connecting...") << "kept without the flag";
    loading->SetResetLabelOnClose(true);
    ksUI::Close(loading);
    // The default was given as a key, and closing writes its English text from the loaded table,
    // without waiting for the next opening.
    EXPECT_EQ(loading->m_Label->text(), "Loading...");
}

TEST_F(LoadingPanels, InstructionsProceedOnlyWhileShown)
{
    SceneObject* root = SceneObject::Create("pnl_instructions");
    // The root stays inactive until the button is assigned, so the card's first activation already
    // finds it.
    root->SetActive(false);
    auto* button = SceneObject::Create("ok", root)->AddComponent<UIButton>();
    auto* card = root->AddComponent<ksPnlInstructions>();
    card->m_MainButton = button;
    int proceeded = 0;
    card->onProceedEvent().Subscribe([&] { ++proceeded; });
    ksUI::Open(card);
    button->OnClick();
    EXPECT_EQ(proceeded, 1);
    ksUI::Close(card);
    ksUI::Open(card);
    button->OnClick();
    EXPECT_EQ(proceeded, 2) << "attached once per showing";
    ksUI::Close(card);
    // Raising the event directly bypasses the button's own click handling, so the unchanged count
    // shows that the card's handler is detached while hidden.
    button->onClick.Raise();
    EXPECT_EQ(proceeded, 2);
}

TEST_F(LoadingPanels, ButtonSoundOnPressNotOnReleaseNorWhileDisabled)
{
    SfxPlayer* sfx = SfxPlayer::Instance();
    SceneObject* o = SceneObject::Create("btn");
    auto* button = o->AddComponent<UIButton>();
    auto* sound = o->AddComponent<ButtonSfx>();
    sound->m_Clip = AudioClip::Create("click", 5.0f);
    sound->m_Trigger = ButtonSfx::Trigger::OnPress;
    // Of these three calls only the press matches the trigger; the release and the click add
    // nothing, which leaves one source playing.
    button->OnPress(true);
    button->OnPress(false);
    button->OnClick();
    EXPECT_EQ(sfx->playingCount(), 1u);
    button->SetIsEnabled(false);
    button->OnPress(true);
    EXPECT_EQ(sfx->playingCount(), 1u);
    button->SetIsEnabled(true);
    sound->m_Trigger = ButtonSfx::Trigger::OnClick;
    button->OnClick();
    EXPECT_EQ(sfx->playingCount(), 2u);

    // A click whose first handler closes the button's panel still sounds.
    SceneObject* panel = SceneObject::Create("pnl");
    SceneObject* closing = SceneObject::Create("btn_close", panel);
    auto* close = closing->AddComponent<UIButton>();
    close->onClick.Subscribe([panel] { panel->SetActive(false); });
    closing->AddComponent<ButtonSfx>()->m_Clip = sound->m_Clip;
    // No trigger was set on this sound, so the default one answers to a click. The panel is
    // already inactive when the sound's turn comes, yet the count goes from 2 to 3.
    close->OnClick();
    EXPECT_EQ(sfx->playingCount(), 3u);

    auto* iconLabel = o->AddComponent<ksIconLabel>();
    iconLabel->SetData("icon_coins", "x3"); // nothing set: no widgets
    iconLabel->m_Label = SceneObject::Create("l", o)->AddComponent<UILabel>();
    // A key without a translation is shown as it stands.
    iconLabel->SetLabel("lbl_not_localised");
    EXPECT_EQ(iconLabel->m_Label->text(), "lbl_not_localised");
}
