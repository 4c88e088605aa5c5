/*
 * Sets up the cloud call queue for tests that need exact timing: a manual clock, an engine stepped
 * in fixed quarter seconds and a scripted back end in place of the network. Tests queue calls,
 * step until a given one is sent, then compare send times, the callback log and analytics events.
 */
#pragma once
#include "ScriptedBackend.h"
#include "engine/time/Clock.h"
#include "game/backend/PlayFabManager.h"
#include "game/backend/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/presentation/GA.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The game's back-end layer over a scripted back end, driven frame by frame.
class QueueFixture : public ::testing::Test
{
protected:
    static constexpr float kDt = 0.25f; // exact in binary, so waits end on known frames

    void SetUp() override
    {
        AnalyticsSdk::Get().SetLogPath("");
        // The analytics object is shared by the whole process, so events of an earlier test are
        // dropped here.
        AnalyticsSdk::Get().ClearEvents();
        GA::SetSendEventsMain(true);
        PlayFabManager::InitializeMain(true);
        ksPlayFabManager::InitializeMain();
        m_Manager = ksPlayFabManager::Instance();
        m_Backend.SetResponder([](const ScriptedBackend::Sent&) { return ScriptedBackend::CloudResult({{"ok", true}}); });
    }

    ksTDCloudScriptConfig& config() { return m_Manager->titleData()->cloudScriptConfig(); }

    // Queues a call whose callbacks write "name:ok" / "name:fail" into the log.
    void Queue(const std::string& i_Name, nlohmann::json i_Parameters = nlohmann::json::object(), const std::string& i_Context = "")
    {
        ksPlayFabManager::ExecuteCloudScriptMain(
            i_Name, std::move(i_Parameters), [this, i_Name](const nlohmann::json&) { m_Log.push_back(i_Name + ":ok"); },
            [this, i_Name](const BackendError*) { m_Log.push_back(i_Name + ":fail"); }, i_Context);
    }

    std::vector<std::string> DesignEvents() const
    {
        std::vector<std::string> ids;
        for (const nlohmann::json& event : AnalyticsSdk::Get().events())
            if (event.value("type", "") == "design")
                ids.push_back(event.value("id", ""));
        return ids;
    }

    // Stops in the frame that sends the call, before its answer; a name sent earlier satisfies it
    // at once.
    bool StepUntilSent(const std::string& i_Name, int i_MaxFrames = 1000)
    {
        return m_Engine.StepUntil([&] { return m_Backend.FindCall(i_Name) != nullptr; }, i_MaxFrames, kDt);
    }

    // Order matters: the engine points at the clock and the back end refers to the engine, so
    // destruction runs in reverse.
    ManualClock m_Clock;
    Engine m_Engine{Engine::Config{&m_Clock}};
    ScriptedBackend m_Backend{m_Engine};
    ksPlayFabManager* m_Manager = nullptr;
    std::vector<std::string> m_Log;
};
