/*
 * Sets up a scene in code that holds the developer test components. Register gives the engine the
 * Build function under the scene's name, and Build creates the sign-in screen, the path test, the
 * pool test with its two templates, and the replay tester. Each component's references are filled
 * in right after it is added, since the tests read them when they are enabled or started.
 */
#include "game/devtools/testscenes/ksDevTestsScene.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "game/devtools/testscenes/AppleSignInTest.h"
#include "game/devtools/testscenes/ObjectPathTest.h"
#include "game/devtools/testscenes/ObjectPoolTest.h"
#include "game/devtools/testscenes/ksReplayTester.h"
#include "game/presentation/ui/ksUIBuilder.h"

namespace
{
constexpr int s_MaxLogRows = 12; // what the list's height shows

// The caption is a child of the button, 240 by 50 inside 260 by 60, so it moves with the button
// and leaves a margin around the text.
UIButton* TestButton(const std::string& i_Name, SceneObject* i_Parent, float i_X, const std::string& i_Text)
{
    UIButton* button = ksUIBuilder::Button(i_Name, i_Parent, {i_X, 280.0f, 0.0f}, "btn_green", 260, 60);
    ksUIBuilder::Label("lbl_" + i_Name, button->gameObject(), {}, 240, 50)->SetText(i_Text);
    return button;
}

void BuildAppleSignInTest()
{
    SceneObject* ui = SceneObject::Create("UIRoot [DevTests]");
    ui->AddComponent<UIPanel>()->depth = 10;
    SceneObject* screen = ksUIBuilder::Node("AppleSignInTest", ui, ksUIBuilder::s_Centre);
    screen->SetActive(false); // wired first, then shown, so its buttons are bound
    auto* test = screen->AddComponent<AppleSignInTest>();
    // The four buttons stand 280 apart, from -420 to 420, so at a width of 260 there is a gap of
    // 20 between neighbours and the row is centred.
    test->m_SignInButton = TestButton("btn_sign_in", screen, -420.0f, "Sign in");
    test->m_QuickSignInButton = TestButton("btn_quick_sign_in", screen, -140.0f, "Quick sign in");
    test->m_GetStateButton = TestButton("btn_get_state", screen, 140.0f, "Get state");
    test->m_ClearLogButton = TestButton("btn_clear_log", screen, 420.0f, "Clear log");
    test->m_LogText = ksUIBuilder::Label("lbl_log", screen, {0.0f, -40.0f, 0.0f}, 1100, 520);
    // Keeps the list within the label's height; the component's own default of 0 would let it grow
    // without limit.
    test->m_MaxLogRows = s_MaxLogRows;
    screen->SetActive(true);
}

void Build(Scene&)
{
    BuildAppleSignInTest();

    // The path must be set here, before the component's Start, which logs it just once.
    SceneObject::Create("ObjectPathTest")->AddComponent<ObjectPathTest>()->obj.m_Path = ksDevTestsScene::s_ObjectPath;

    // The pool's templates stay switched off; only their copies are spawned.
    SceneObject* templates = SceneObject::Create("PoolTemplates");
    templates->SetActive(false);
    auto* pool = SceneObject::Create("ObjectPoolTest")->AddComponent<ObjectPoolTest>();
    // Both templates are children of the switched-off node, so they are inactive in the scene
    // without being switched off one by one.
    pool->template1 = SceneObject::Create("Bullet", templates);
    pool->template2 = SceneObject::Create("Shell", templates);

    SceneObject::Create("ReplayTester")->AddComponent<ksReplayTester>();
}
}

void ksDevTestsScene::Register(Engine& io_Engine) { io_Engine.RegisterScene(s_SceneName, &Build); }
