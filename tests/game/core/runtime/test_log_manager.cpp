/*
 * Checks the text and level of lines written by the log helpers, read back through a capture. Log
 * calls take the sender, an optional context and a message, and the prefix is built from these and
 * the game time. A component that logs its object's position is tested the same way.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/runtime/LogManager.h"

#include <gtest/gtest.h>

namespace
{
// This name and its namespace appear in the expected lines, so renaming or moving the class breaks
// them.
class DxGameSettingsImpl
{
};

namespace Outer
{
class Writer
{
};
}

class Saver : public Component
{
};

class LogManagerTest : public ::testing::Test
{
protected:
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    LogCapture capture;
};
}

TEST_F(LogManagerTest, LineFormats)
{
    engine.RunFrames(3, 0.5f); // game time 1.5
    DxGameSettingsImpl settings;
    Outer::Writer writer;
    // For a component the object's name stands where plain classes show their type, and it appears
    // twice.
    Saver* saver = SceneObject::Create("SettingsHolder")->AddComponent<Saver>();

    LogManager::Log(settings, LogContexts::Saves, "Save created.");
    LogManager::Log(settings, "");
    LogManager::LogWarning(writer, "careful");
    LogManager::LogError(*saver, LogContexts::Saves, "write failed");

    ASSERT_EQ(capture.lines().size(), 4u);
    EXPECT_EQ(capture.lines()[0].text, "[SAVES][(anonymous namespace)::DxGameSettingsImpl][1.5] Save created.");
    EXPECT_EQ(capture.lines()[1].text, "[(anonymous namespace)::DxGameSettingsImpl][1.5] ") << "an empty message keeps the prefix";
    EXPECT_EQ(capture.lines()[2].text, "[(anonymous namespace)::Outer::Writer][1.5] careful");
    EXPECT_EQ(capture.lines()[2].level, LogLevel::Warning);
    EXPECT_EQ(capture.lines()[3].text, "[SAVES][SettingsHolder][SettingsHolder][1.5] write failed");
    EXPECT_EQ(capture.lines()[3].level, LogLevel::Error);
}

TEST_F(LogManagerTest, LogInfoWritesItsPositionEachFrame)
{
    SceneObject* o = SceneObject::Create("Probe");
    o->transform().localPosition = {1.0f, -2.5f, 0.3f};
    o->AddComponent<LogInfo>();
    // Two frames give two lines, with coordinates written to two decimals: 0.3 becomes 0.30.
    engine.RunFrames(2, 0.016f);
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].text, "Probe - [(1.00, -2.50, 0.30)]");
}
