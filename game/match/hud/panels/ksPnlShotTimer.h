#pragma once
#include "engine/ui/UILabel.h"
#include "engine/ui/UITweener.h"
#include "game/match/hud/widgets/ksUITimebar.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <string>

// The turn clock: a bar, the seconds left, and a warning animation once time runs low.
class ksPnlShotTimer : public ksUIPanel
{
public:
    static inline const std::string s_LabelId_TimeLabel = "lbl_time_sec";

    float m_LowTimeThreshold = 0.0f;
    WeakRef<ksUITimebar> m_Timerbar;
    WeakRef<UILabel> m_Time;
    WeakRef<UITweener> m_TimeRunningOutTween;

    void SetTime(float i_TimeLeft, float i_Duration);
    void Stop() { SetTimeRunningOutAnimationEnabled(false); }
    void SetTimeRunningOutAnimationEnabled(bool i_Enabled);

protected:
    void OnDisable() override { Stop(); }
};
