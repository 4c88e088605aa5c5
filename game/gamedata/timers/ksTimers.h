#pragma once
#include "game/core/runtime/Singleton.h"
#include "game/gamedata/timers/ksTimer.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The registry of named timers. It ticks every registered timer each frame by the frame's
// game time (nothing while the application is in the background) and, on return from the
// background, once by the seconds spent away. Nothing is kept across runs: each data load
// and each session restart empties it.
class ksTimers : public Singleton<ksTimers>
{
public:
    void Initialize();
    bool initialized() const { return m_Initialized; }

    // False, registering nothing, for no timer, before initialisation or for an id already
    // registered (the earlier timer stays).
    bool AddTimer(std::shared_ptr<ksTimer> i_Timer);
    // Exact id; nothing before initialisation or for an unknown id.
    std::shared_ptr<ksTimer> GetTimer(std::string_view i_Id) const;
    // Nothing outside the list.
    std::shared_ptr<ksTimer> GetTimerAt(int i_Index) const;
    int timerCount() const { return static_cast<int>(m_Timers.size()); }
    // Clears every timer and empties the registry; holders keep a cleared timer that never
    // counts again.
    void Clear();
    void Restart() { Clear(); }
    // Ticks every registered timer once, in registration order.
    void TickAll(float i_Step);

    static void InitializeMain()
    {
        if (ksTimers* self = Instance())
            self->Initialize();
    }
    KS_TWIN(initialized)
    KS_TWIN(AddTimer)
    KS_TWIN(GetTimer)
    KS_TWIN(Clear)
    KS_TWIN(Restart)

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnApplicationPaused() {}
    void OnApplicationUnpaused(float i_SecondsAway);

    bool m_Initialized = false;
    std::vector<std::shared_ptr<ksTimer>> m_Timers;
};
