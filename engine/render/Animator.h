#pragma once
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

enum class AnimatorControllerParameterType
{
    Float = 1,
    Int = 3,
    Bool = 4,
    Trigger = 9,
};

struct AnimatorControllerParameter
{
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float floatValue = 0.0f;
    int intValue = 0;
    bool boolValue = false; // also a trigger's pending state
};

// An animation controller's parameters, addressed by the hash of their names. No states
// or clips are played; the values are plain state that tests and effects read.
class Animator : public Component
{
public:
    KS_CLONEABLE(Animator)

    // Stable across runs: FNV-1a of the name's bytes.
    static int StringToHash(std::string_view i_Name);

    void AddParameter(std::string i_Name, AnimatorControllerParameterType i_Type);
    const std::vector<AnimatorControllerParameter>& parameters() const { return m_Parameters; }
    int parameterCount() const { return static_cast<int>(m_Parameters.size()); }

    // Writes to a parameter that is missing or of another kind change nothing.
    void SetTrigger(int i_Hash);
    void ResetTrigger(int i_Hash);
    void SetBool(int i_Hash, bool i_Value);
    void SetInteger(int i_Hash, int i_Value);
    void SetFloat(int i_Hash, float i_Value);
    bool GetBool(int i_Hash) const;
    bool IsTriggerSet(int i_Hash) const;
    int GetInteger(int i_Hash) const;
    float GetFloat(int i_Hash) const;

private:
    AnimatorControllerParameter* Find(int i_Hash, AnimatorControllerParameterType i_Type);
    const AnimatorControllerParameter* Find(int i_Hash, AnimatorControllerParameterType i_Type) const;

    std::vector<AnimatorControllerParameter> m_Parameters;
};
