#pragma once
#include "engine/scene/Component.h"
#include "game/match/replay/ksReplay.h"

#include <memory>
#include <string>

// Parses a built-in example replay when its scene starts. Each frame the A key logs
// "Break Here" (a place for a debugger breakpoint) and the F key logs how many key points of
// turns 0 to 4 carry extra information.
class ksReplayTester : public Component
{
public:
    // Five turns of 72 to 78 key points: a weapon change, aim movements, and in the first
    // turn a shot and its end with score 8.2; the other turns time out.
    static const std::string s_DecodedText;

    const ksReplay* replay() const { return m_Replay.get(); }
    int CountKeyPointsWithInfo() const;

protected:
    void Start() override;
    void Update() override;

private:
    std::unique_ptr<ksReplay> m_Replay;
};
