#pragma once
#include "engine/render/Animator.h"

// Parameter writes that change nothing unless the controller has a parameter of that name
// hash and kind.
class AnimatorUtils
{
public:
    static bool HasParameter(const Animator* i_Animator, int i_ParamNameHash);
    static bool HasParameter(const Animator* i_Animator, int i_ParamNameHash, AnimatorControllerParameterType i_Type);
    static bool Safe_SetTrigger(Animator* i_Animator, int i_ParamNameHash);
    static bool Safe_SetBool(Animator* i_Animator, int i_ParamNameHash, bool i_Value);
    static bool Safe_SetInt(Animator* i_Animator, int i_ParamNameHash, int i_Value);
    static bool Safe_SetFloat(Animator* i_Animator, int i_ParamNameHash, float i_Value);
};
