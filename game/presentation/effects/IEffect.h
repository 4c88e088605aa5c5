#pragma once
#include <functional>
#include <string>

// The effect has finished by itself.
using AnimCompletedCallback = std::function<void()>;
// Passed along to the kinds' play hooks; no kind calls it.
using AnimEventCallback = std::function<void(const std::string& i_EventName)>;

class IEffect
{
public:
    virtual ~IEffect() = default;
    virtual bool isPlaying() const = 0;
    virtual void Play(AnimCompletedCallback i_OnCompleted, AnimEventCallback i_OnEvent) = 0;
    virtual void Stop() = 0;
};
