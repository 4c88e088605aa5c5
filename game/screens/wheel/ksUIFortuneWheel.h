#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/routine/Coroutine.h"
#include "engine/ui/TweenRotation.h"
#include "game/presentation/audio/SfxDescriptor.h"
#include "game/screens/wheel/ksUIFortuneWheelEntry.h"

#include <functional>
#include <string_view>
#include <vector>

class ksTDDailyBonus;

// The wheel: its slices in their fixed order, an endless spin with its looping sound and one
// stopping turn, the same on every spin (the winning slice is shown by its bullet hole, which
// turns with the wheel).
class ksUIFortuneWheel : public Component
{
public:
    using Callback = std::function<void()>;

    KS_CLONEABLE(ksUIFortuneWheel)
    ksUIFortuneWheel() = default;
    // A copy keeps the scene parts, not the running turn.
    ksUIFortuneWheel(const ksUIFortuneWheel& i_Other)
        : Component(i_Other), m_Entries(i_Other.m_Entries), m_LoopRotationTween(i_Other.m_LoopRotationTween),
          m_FinalRotationTween(i_Other.m_FinalRotationTween), m_LoopRotationAudioSource(i_Other.m_LoopRotationAudioSource),
          m_FinalRotationSfx(i_Other.m_FinalRotationSfx)
    {
    }

    std::vector<WeakRef<ksUIFortuneWheelEntry>> m_Entries;
    WeakRef<TweenRotation> m_LoopRotationTween;
    WeakRef<TweenRotation> m_FinalRotationTween;
    WeakRef<AudioSource> m_LoopRotationAudioSource;
    SfxDescriptor m_FinalRotationSfx;

    // Slices beyond the daily bonus's entries keep what the scene gives them.
    void Setup(const ksTDDailyBonus* i_DailyBonus);
    void PlayRotation();
    void StopRotation();
    // A turn still running is dropped with its callback; without the final tween the callback
    // runs at once.
    void FinishRotation(Callback i_Callback);
    void ClearHoles();

    int entryCount() const { return static_cast<int>(m_Entries.size()); }
    ksUIFortuneWheelEntry* GetWheelEntry(int i_Index) const
    {
        return i_Index >= 0 && i_Index < entryCount() ? m_Entries[static_cast<size_t>(i_Index)].Get() : nullptr;
    }
    ksUIFortuneWheelEntry* GetWheelEntry(std::string_view i_BonusId) const { return GetWheelEntry(FindIndexOf(i_BonusId)); }
    // The first slice holding the id; -1 when none does.
    int FindIndexOf(std::string_view i_BonusId) const;
    bool isFinishingRotation() const { return m_FinalRotationRoutine.IsRunning(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Coroutine FinalRotation_Routine(Callback i_Callback);
    void OnFinalRotationFinished() { m_FinalRotationCompleted = true; }

    CoroutineHandle m_FinalRotationRoutine;
    bool m_FinalRotationCompleted = false;
    ScopedConnection m_FinalFinished;
};
