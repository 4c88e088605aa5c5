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

// A state of layer 0. A state with a length and a next state moves on to it once it has
// played that long (game time); others stay until told to change.
struct AnimatorState
{
    std::string name;
    int nameHash = 0;
    float length = 0.0f;
    int nextStateHash = 0;
};

// A move from one state to another, taken in the first update in which the bool parameter
// holds the value (a from-state hash of 0 means from any other state).
struct AnimatorTransition
{
    int fromStateHash = 0;
    int toStateHash = 0;
    int parameterHash = 0;
    bool value = true;
};

struct AnimatorStateInfo
{
    int shortNameHash = 0;
    float length = 0.0f;
    // Time in the state divided by its length; 0 for a state without a length.
    float normalizedTime = 0.0f;
    bool IsName(std::string_view i_Name) const;
};

// An animation controller: parameters addressed by the hash of their names, and one layer of
// named states. Nothing is drawn; the values are plain state that tests and effects read.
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

    // The first state added is where the layer starts.
    void AddState(std::string i_Name, float i_Length = 0.0f, std::string_view i_NextState = {});
    // Switches layer 0 to the state at once (transitions are not blended); an unknown state
    // or another layer changes nothing.
    void CrossFade(int i_StateHash, float i_TransitionDuration, int i_Layer = -1);
    void Play(int i_StateHash, int i_Layer = -1) { CrossFade(i_StateHash, 0.0f, i_Layer); }
    // Leaves i_From (empty: any state) for i_To while the bool parameter equals i_Value.
    void AddTransition(std::string_view i_From, std::string_view i_To, std::string_view i_BoolParameter, bool i_Value);
    // Nothing (a zero info) for a layer other than 0 or without states.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int i_Layer) const;

protected:
    void Update() override;

private:
    AnimatorControllerParameter* Find(int i_Hash, AnimatorControllerParameterType i_Type);
    const AnimatorControllerParameter* Find(int i_Hash, AnimatorControllerParameterType i_Type) const;

    const AnimatorState* FindState(int i_Hash) const;

    std::vector<AnimatorControllerParameter> m_Parameters;
    std::vector<AnimatorState> m_States;
    std::vector<AnimatorTransition> m_Transitions;
    int m_CurrentState = -1;
    float m_StateTime = 0.0f;
};
