#include "engine/render/Animator.h"

#include <cstdint>

int Animator::StringToHash(std::string_view i_Name)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : i_Name)
    {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::AddParameter(std::string i_Name, AnimatorControllerParameterType i_Type)
{
    AnimatorControllerParameter p;
    p.nameHash = StringToHash(i_Name);
    p.name = std::move(i_Name);
    p.type = i_Type;
    m_Parameters.push_back(std::move(p));
}

AnimatorControllerParameter* Animator::Find(int i_Hash, AnimatorControllerParameterType i_Type)
{
    for (auto& p : m_Parameters)
        if (p.nameHash == i_Hash && p.type == i_Type)
            return &p;
    return nullptr;
}

const AnimatorControllerParameter* Animator::Find(int i_Hash, AnimatorControllerParameterType i_Type) const
{
    return const_cast<Animator*>(this)->Find(i_Hash, i_Type);
}

void Animator::SetTrigger(int i_Hash)
{
    if (auto* p = Find(i_Hash, AnimatorControllerParameterType::Trigger))
        p->boolValue = true;
}

void Animator::ResetTrigger(int i_Hash)
{
    if (auto* p = Find(i_Hash, AnimatorControllerParameterType::Trigger))
        p->boolValue = false;
}

void Animator::SetBool(int i_Hash, bool i_Value)
{
    if (auto* p = Find(i_Hash, AnimatorControllerParameterType::Bool))
        p->boolValue = i_Value;
}

void Animator::SetInteger(int i_Hash, int i_Value)
{
    if (auto* p = Find(i_Hash, AnimatorControllerParameterType::Int))
        p->intValue = i_Value;
}

void Animator::SetFloat(int i_Hash, float i_Value)
{
    if (auto* p = Find(i_Hash, AnimatorControllerParameterType::Float))
        p->floatValue = i_Value;
}

bool Animator::GetBool(int i_Hash) const
{
    const auto* p = Find(i_Hash, AnimatorControllerParameterType::Bool);
    return p && p->boolValue;
}

bool Animator::IsTriggerSet(int i_Hash) const
{
    const auto* p = Find(i_Hash, AnimatorControllerParameterType::Trigger);
    return p && p->boolValue;
}

int Animator::GetInteger(int i_Hash) const
{
    const auto* p = Find(i_Hash, AnimatorControllerParameterType::Int);
    return p ? p->intValue : 0;
}

float Animator::GetFloat(int i_Hash) const
{
    const auto* p = Find(i_Hash, AnimatorControllerParameterType::Float);
    return p ? p->floatValue : 0.0f;
}
