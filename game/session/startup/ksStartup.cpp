/*
 * Gathers the steps on an object's direct children, runs them in one coroutine and then loads the
 * chosen scene. The list is settled when the routine starts and held in weak references, because a
 * step can disappear while the routine is suspended. Beginning again stops the earlier run first,
 * so the handle never leaves a second run going behind it.
 */
#include "game/session/startup/ksStartup.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/gamedata/constants/SceneName.h"
#include "game/session/startup/ksStartupBehavior.h"

#include <climits>
#include <memory>

void ksStartup::BeginStartupRoutine()
{
    EndStartupRoutine();
    m_StartupRoutine = StartCoroutine(StartupRoutine());
}

void ksStartup::EndStartupRoutine()
{
    if (m_StartupRoutine.IsRunning())
        StopCoroutine(m_StartupRoutine);
    m_StartupRoutine = {};
}

void ksStartup::OnStartupCompleted() { Engine::Get().LoadScene(Kestrune::SceneName::GetSceneName(m_SceneToLoad)); }

// Not stable: priorities 2, 2 and 1 become 1, 2, 2 with the two equal steps exchanged, because the
// swap sends the front step to the back. Steps of one child that need a fixed order need distinct
// priorities.
void ksStartup::SortByPriority(std::vector<ksStartupBehavior*>& io_Steps)
{
    const size_t n = io_Steps.size();
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
        {
            const int32_t p = io_Steps[i] ? io_Steps[i]->groupPriority() : INT32_MAX;
            if (io_Steps[j] && io_Steps[j]->groupPriority() < p)
                std::swap(io_Steps[i], io_Steps[j]);
        }
}

std::vector<ksStartupBehavior*> ksStartup::CollectSteps() const
{
    std::vector<ksStartupBehavior*> steps;
    Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i)
    {
        Transform* child = self.GetChild(i);
        if (!child)
            continue;
        std::vector<ksStartupBehavior*> own = child->gameObject().GetComponents<ksStartupBehavior>();
        SortByPriority(own);
        steps.insert(steps.end(), own.begin(), own.end());
    }
    return steps;
}

Coroutine ksStartup::StartupRoutine()
{
    std::vector<WeakRef<ksStartupBehavior>> steps;
    for (ksStartupBehavior* step : CollectSteps())
        steps.emplace_back(step);

    for (const WeakRef<ksStartupBehavior>& ref : steps)
    {
        ksStartupBehavior* step = ref.Get();
        if (!step)
            continue;
        // Read before the step runs, since the step may be gone by the time the flag is used.
        const bool skipFrame = step->bSkipFrameAfterExecution();
        if (step->bWaitForCompletedEvent())
        {
            // Shared so that a step raising its event after this routine was stopped writes
            // into memory that is still there.
            auto proceed = std::make_shared<bool>(false);
            // Subscribed before OnExecute because a step may raise its event inside that call; the
            // flag is then already set when the wait begins.
            const EventToken token = step->Subscribe_onCompletedEvent([proceed] { *proceed = true; });
            step->OnExecute();
            auto waitCondition = [proceed] { return *proceed; };
            co_await WaitUntil(waitCondition);
            if (ksStartupBehavior* still = ref.Get())
                still->Unsubscribe_onCompletedEvent(token);
        }
        else
            step->OnExecute();
        if (skipFrame)
            co_await NextFrame{};
    }
    OnStartupCompleted();
}
