/*
 * Steps an engine by hand over a manual clock and checks what a frame does to its objects:
 * callback order, deferred destruction, activation through the hierarchy and scaled time. Recorder
 * turns its callbacks into strings in the shared s_Calls list, which outlives the fixture's engine
 * and is therefore emptied in SetUp. The tests change objects, call Step and compare the list, so
 * the order of entries counts as much as their presence.
 */
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> s_Calls;

class Recorder : public Component
{
public:
    std::string tag = "R";

protected:
    void Awake() override { s_Calls.push_back(tag + ".Awake"); }
    void OnEnable() override { s_Calls.push_back(tag + ".OnEnable"); }
    void Start() override { s_Calls.push_back(tag + ".Start"); }
    void FixedUpdate() override { s_Calls.push_back(tag + ".FixedUpdate"); }
    void Update() override { s_Calls.push_back(tag + ".Update"); }
    void LateUpdate() override { s_Calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { s_Calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { s_Calls.push_back(tag + ".OnDestroy"); }
};

class EngineFrame : public ::testing::Test
{
protected:
    void SetUp() override { s_Calls.clear(); }
    // Declared before the engine, which is given its address, so the clock is built first and
    // destroyed last.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
};
}

TEST_F(EngineFrame, CallbacksRunInDocumentedOrder)
{
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<Recorder>();
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    s_Calls.clear();
    // With both the fixed step and the frame at 0.02 s, exactly one FixedUpdate is due.
    engine.SetFixedDeltaTime(0.02f);
    engine.Step(0.02f);
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"R.Start", "R.FixedUpdate", "R.Update", "R.LateUpdate"}));
    s_Calls.clear();
    Object::Destroy(o);
    EXPECT_NE(o->GetComponent<Recorder>(), nullptr) << "destruction is deferred to the end of the frame";
    // The last frame used up its 0.02 s and 0.01 s is less than a fixed step, so no FixedUpdate is
    // due. The doomed object still gets its Update and LateUpdate before it goes.
    engine.Step(0.01f);
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"R.Update", "R.LateUpdate", "R.OnDisable", "R.OnDestroy"}));
}

TEST_F(EngineFrame, WeakRefReadsEmptyAfterDestruction)
{
    SceneObject* o = SceneObject::Create("o");
    WeakRef<SceneObject> ref(o);
    WeakRef<Recorder> comp(o->AddComponent<Recorder>());
    Object::Destroy(o);
    EXPECT_TRUE(ref);
    engine.Step(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    // A new object reusing the slot is not reached through the old handle.
    SceneObject* other = SceneObject::Create("other");
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(WeakRef<SceneObject>(other).Get(), other);
}

TEST_F(EngineFrame, InactiveObjectsGetNoCallbacksUntilActivated)
{
    SceneObject* parent = SceneObject::Create("parent");
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("child", parent);
    child->AddComponent<Recorder>();
    engine.Step(0.016f);
    EXPECT_TRUE(s_Calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // Awake waited for the parent's activation as well as OnEnable did. Start is missing because
    // it comes with a frame, and none has run since.
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(s_Calls.back(), "R.OnDisable");
}

TEST_F(EngineFrame, TimeScaleAffectsGameTimeOnly)
{
    engine.SetTimeScale(0.5f);
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(static_cast<float>(engine.time()), 0.05f);
    EXPECT_FLOAT_EQ(static_cast<float>(engine.unscaledTime()), 0.1f);
    EXPECT_FLOAT_EQ(engine.deltaTime(), 0.05f);
    EXPECT_NEAR(engine.realtimeSinceStartup(), 0.1, 1e-6);
    EXPECT_EQ(engine.frameCount(), 1u);
}
