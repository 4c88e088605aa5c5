/*
 * Checks how scenes are loaded, replaced and unloaded, and how their objects are found, copied and
 * kept in order. Scenes are registered as functions that build their objects; a load request only
 * queues the change, and the next Step carries it out. The tests therefore go through request,
 * step and lookup, and hold objects that may be destroyed in between by WeakRef. Posted work and
 * resource lookup are checked on the same fixture.
 */
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
class Marker : public Component
{
public:
    // Needed for the copying test, where Instantiate has to produce a second Marker with the same
    // value.
    KS_CLONEABLE(Marker)
    int value = 0;
};

class Scenes : public ::testing::Test
{
protected:
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
};
}

TEST_F(Scenes, SingleLoadReplacesScenesAtTheEndOfTheFramePersistentObjectsSurvive)
{
    // The order of registration sets the build index: Login gets 0 and MainMenu 1, which the load
    // by number further down relies on.
    engine.RegisterScene("Login", [](Scene&) { SceneObject::Create("login_root"); });
    engine.RegisterScene("MainMenu", [](Scene&) { SceneObject::Create("menu_root"); });
    std::vector<std::string> loaded;
    engine.onSceneLoaded.Subscribe([&](Scene* s, LoadSceneMode) { loaded.push_back(s->name()); });

    SceneObject* keeper = SceneObject::Create("keeper");
    SceneObject::DontDestroyOnLoad(keeper);
    WeakRef<SceneObject> keep(keeper);

    ASSERT_TRUE(engine.LoadScene("Login"));
    EXPECT_EQ(SceneObject::Find("login_root"), nullptr) << "takes effect at the end of the frame";
    engine.Step(0.016f);
    // Held weakly, since the next load destroys this object and a plain pointer would dangle.
    WeakRef<SceneObject> login(SceneObject::Find("login_root"));
    ASSERT_TRUE(login);
    EXPECT_EQ(engine.activeScene()->name(), "Login");
    EXPECT_EQ(engine.activeScene()->buildIndex(), 0);

    engine.LoadScene(1);
    engine.Step(0.016f);
    EXPECT_FALSE(login);
    EXPECT_TRUE(keep);
    EXPECT_NE(SceneObject::Find("menu_root"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Login", "MainMenu"}));
    // An unknown name is refused by the call itself, with no need of a frame.
    EXPECT_FALSE(engine.LoadScene("Nowhere"));
}

TEST_F(Scenes, AdditiveLoadKeepsTheActiveSceneAndUnloadRemovesOnlyItsObjects)
{
    engine.RegisterScene("Game", [](Scene&) { SceneObject::Create("game_root"); });
    engine.RegisterScene("Overlay", [](Scene&) { SceneObject::Create("overlay_root"); });
    engine.LoadScene("Game");
    engine.Step(0.016f);
    engine.LoadScene("Overlay", LoadSceneMode::Additive);
    engine.Step(0.016f);
    EXPECT_EQ(engine.activeScene()->name(), "Game");
    // An object built by a scene's function belongs to that scene even while another one is
    // active, which is how the unload knows what to remove.
    EXPECT_EQ(SceneObject::Find("overlay_root")->scene()->name(), "Overlay");
    engine.UnloadScene("Overlay");
    engine.Step(0.016f);
    EXPECT_EQ(SceneObject::Find("overlay_root"), nullptr);
    EXPECT_NE(SceneObject::Find("game_root"), nullptr);
}

TEST_F(Scenes, HierarchyCopiesAndLookups)
{
    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = SceneObject::Create("child", root);
    child->AddComponent<Marker>()->value = 7;
    child->transform().localPosition = {1, 2, 3};
    root->transform().localPosition = {10, 0, 0};
    // World position is the parent's plus the child's own: 10 + 1, 0 + 2, 0 + 3.
    EXPECT_EQ(child->transform().position(), (Vector3{11, 2, 3}));
    EXPECT_EQ(root->transform().Find("child"), &child->transform());

    SceneObject* copy = SceneObject::Instantiate(*root);
    // The copy has a hierarchy of its own, so its child is reached through the copy and not by
    // name, which the original child shares.
    SceneObject* copiedChild = &copy->transform().GetChild(0)->gameObject();
    ASSERT_NE(copiedChild->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(copiedChild->GetComponent<Marker>()->value, 7);
    EXPECT_NE(copiedChild->GetComponent<Marker>(), child->GetComponent<Marker>());
    EXPECT_EQ(copy->GetComponentsInChildren<Marker>().size(), 1u);

    child->SetActive(false);
    EXPECT_EQ(engine.FindObjectOfType<Marker>(), copiedChild->GetComponent<Marker>()) << "inactive ones are skipped";
}

TEST_F(Scenes, WorkPostedFromAnotherThreadRunsOnTheMainThreadNextFrame)
{
    std::thread::id ranOn;
    std::thread worker([&] { engine.Post([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    // A default-constructed id stands for no thread, so equality here means that the work has not
    // run yet, although the worker has ended.
    EXPECT_EQ(ranOn, std::thread::id());
    engine.Step(0.016f);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(Scenes, ResourcesLoadByPathAndMissingOnesReadAsNothing)
{
    EXPECT_FALSE(Resources::LoadText("Nowhere/Missing").has_value());
    EXPECT_FALSE(Resources::LoadText("../CMakeLists").has_value()) << "never outside the data folder";
}

TEST_F(Scenes, RootsKeepTheirOrderThroughDestructionParentingAndSurvivingSceneChanges)
{
    std::vector<SceneObject*> made;
    for (int i = 0; i < 40; ++i)
        made.push_back(SceneObject::Create("r" + std::to_string(i)));
    // Destroys the 20 even ones, r0 to r38; the odd ones must close up without changing places.
    for (int i = 0; i < 40; i += 2)
        Object::Destroy(made[static_cast<size_t>(i)]); // more holes than the list keeps
    engine.Step(0.1f);
    made[3]->transform().SetParent(&made[1]->transform()); // a root becomes a child
    made[5]->transform().SetParent(&made[1]->transform());
    made[5]->transform().SetParent(nullptr); // and back: the newest root
    // Moves r7 out of the active scene's roots into those of the persistent scene.
    SceneObject::DontDestroyOnLoad(made[7]);
    SceneObject* late = SceneObject::Create("late");

    std::vector<std::string> names;
    for (SceneObject* root : engine.activeScene()->rootObjects())
        names.push_back(root->name());
    std::vector<std::string> expected;
    // Of the 20 odd roots, r3 is now a child, r5 has gone to the end and r7 is persistent. That
    // leaves 17, and with r5 and late the list holds 19.
    for (int i = 1; i < 40; i += 2)
        if (i != 3 && i != 5 && i != 7)
            expected.push_back("r" + std::to_string(i));
    expected.push_back("r5");
    expected.push_back("late");
    EXPECT_EQ(names, expected);
    ASSERT_EQ(engine.persistentScene().rootObjects().size(), 1u);
    EXPECT_EQ(engine.persistentScene().rootObjects()[0], made[7]);

    // Destroying the newest and an old root leaves the rest in order, found by name.
    Object::Destroy(late);
    Object::Destroy(made[1]); // with its child r3
    engine.Step(0.1f);
    // Without late and r1, 17 of the 19 are left. r3 went with its parent, while r5 had been taken
    // out from under r1 and stays, so the front is r9.
    EXPECT_EQ(engine.activeScene()->rootObjects().size(), expected.size() - 2);
    EXPECT_EQ(engine.activeScene()->rootObjects().front()->name(), "r9");
    EXPECT_EQ(SceneObject::Find("r3"), nullptr);
    EXPECT_NE(SceneObject::Find("r39"), nullptr);
}
