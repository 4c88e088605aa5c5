/*
 * Checks a registry that keeps one game module per exact class, in the order they were added. The
 * fixture starts an engine on a manual clock, since the registry's service object lives inside a
 * running engine. Tests add and look up modules through static calls, then read the shared list
 * through the instance. Once that service object is destroyed, the same static calls answer null.
 */
#include "engine/core/Engine.h"
#include "game/core/runtime/GameModulesManager.h"

#include <gtest/gtest.h>

namespace
{
class ModuleA : public GameModule
{
public:
    int value = 0;
};
// Derives from ModuleA so that a lookup by base class would find it if the registry matched by
// cast instead of exact type.
class ModuleB : public ModuleA
{
};
class ModuleC : public GameModule
{
};

class ModuleRegistry : public ::testing::Test
{
protected:
    // Declared before the engine, which holds its address, so it is destroyed after the engine.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
};
}

TEST_F(ModuleRegistry, AddReturnsOneModulePerExactClassInRegistrationOrder)
{
    ModuleA* a = GameModulesManager::AddModuleMain<ModuleA>();
    ModuleC* c = GameModulesManager::AddModuleMain<ModuleC>();
    ASSERT_NE(a, nullptr);
    // The 7 marks this object, so reading it back later proves no second ModuleA replaced it.
    a->value = 7;
    EXPECT_EQ(GameModulesManager::AddModuleMain<ModuleA>(), a);
    EXPECT_EQ(GameModulesManager::GetModuleMain<ModuleA>()->value, 7);
    EXPECT_EQ(GameModulesManager::GetModuleMain<ModuleC>(), c);

    const auto& modules = GameModulesManager::Instance()->modules();
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_EQ(modules[0].get(), a);
    EXPECT_EQ(modules[1].get(), c);
}

TEST_F(ModuleRegistry, LookupMatchesExactClassOnly)
{
    EXPECT_EQ(GameModulesManager::GetModuleMain<ModuleA>(), nullptr);
    ModuleB* b = GameModulesManager::AddModuleMain<ModuleB>();
    EXPECT_EQ(GameModulesManager::GetModuleMain<ModuleA>(), nullptr);
    EXPECT_EQ(GameModulesManager::GetModuleMain<ModuleB>(), b);
    // A base-class module is a separate entry beside its derived one.
    ModuleA* a = GameModulesManager::AddModuleMain<ModuleA>();
    EXPECT_NE(static_cast<ModuleA*>(b), a);
    EXPECT_EQ(GameModulesManager::Instance()->modules().size(), 2u);
}

TEST_F(ModuleRegistry, ModulesSurviveSceneChangesAndTwinsAreNeutralOnceGone)
{
    engine.RegisterScene("Next", [](Scene&) {});
    GameModulesManager::InitializeMain();
    ModuleA* a = GameModulesManager::AddModuleMain<ModuleA>();
    engine.LoadScene("Next");
    engine.Step(0.1f);
    EXPECT_EQ(GameModulesManager::GetModuleMain<ModuleA>(), a);

    Object::Destroy(GameModulesManager::Instance()->gameObject());
    engine.Step(0.1f);
    EXPECT_EQ(GameModulesManager::GetModuleMain<ModuleA>(), nullptr);
    EXPECT_EQ(GameModulesManager::AddModuleMain<ModuleC>(), nullptr);
}
