/*
 * Guards animator writes with a lookup: each setter scans the controller's parameters for the name
 * hash and the matching kind, writes only on a hit and returns whether it wrote. A null animator
 * counts as having no parameters, so the setters return false for it.
 */
#include "game/core/scene/AnimatorUtils.h"

bool AnimatorUtils::HasParameter(const Animator* i_Animator, int i_ParamNameHash)
{
    if (!i_Animator)
        return false;
    for (const auto& p : i_Animator->parameters())
        if (p.nameHash == i_ParamNameHash)
            return true;
    return false;
}

// Hash and kind must match on the same entry, so a Bool with the wanted hash does not pass for a
// Trigger.
bool AnimatorUtils::HasParameter(const Animator* i_Animator, int i_ParamNameHash, AnimatorControllerParameterType i_Type)
{
    if (!i_Animator)
        return false;
    for (const auto& p : i_Animator->parameters())
        if (p.nameHash == i_ParamNameHash && p.type == i_Type)
            return true;
    return false;
}

bool AnimatorUtils::Safe_SetTrigger(Animator* i_Animator, int i_ParamNameHash)
{
    // HasParameter also does the null check, so this test must stay ahead of the dereference
    // below.
    if (!HasParameter(i_Animator, i_ParamNameHash, AnimatorControllerParameterType::Trigger))
        return false;
    i_Animator->SetTrigger(i_ParamNameHash);
    return true;
}

bool AnimatorUtils::Safe_SetBool(Animator* i_Animator, int i_ParamNameHash, bool i_Value)
{
    if (!HasParameter(i_Animator, i_ParamNameHash, AnimatorControllerParameterType::Bool))
        return false;
    i_Animator->SetBool(i_ParamNameHash, i_Value);
    return true;
}

bool AnimatorUtils::Safe_SetInt(Animator* i_Animator, int i_ParamNameHash, int i_Value)
{
    if (!HasParameter(i_Animator, i_ParamNameHash, AnimatorControllerParameterType::Int))
        return false;
    i_Animator->SetInteger(i_ParamNameHash, i_Value);
    return true;
}

bool AnimatorUtils::Safe_SetFloat(Animator* i_Animator, int i_ParamNameHash, float i_Value)
{
    if (!HasParameter(i_Animator, i_ParamNameHash, AnimatorControllerParameterType::Float))
        return false;
    i_Animator->SetFloat(i_ParamNameHash, i_Value);
    return true;
}
