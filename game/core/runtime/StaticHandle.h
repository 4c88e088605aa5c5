/*
 * Keeps an ordered list of handles in a singleton component of type S and offers the list
 * operations both as instance methods and as statics ending in Main. The statics fetch the
 * instance on each call and fall back to doing nothing, H{} or false when there is none.
 * Registration order matters, because handle() returns whatever stands at index 0.
 */
#pragma once
#include "game/core/scene/SceneObjectUtils.h"
#include "game/core/runtime/Singleton.h"

#include <algorithm>
#include <vector>

// A shared service holding a list of registered handles without duplicates. Its object
// lives under the persistent "Handles" object.
template <typename S, typename H>
class StaticHandle : public Singleton<S>
{
public:
    void RegisterHandle(const H& i_Handle)
    {
        if (!Contains(i_Handle))
            m_Handles.push_back(i_Handle);
    }
    void UnregisterHandle(const H& i_Handle)
    {
        // Erasing closes the gap: with A, B, C registered, removing A makes B the handle at index
        // 0. An unknown handle changes nothing.
        if (auto it = std::find(m_Handles.begin(), m_Handles.end(), i_Handle); it != m_Handles.end())
            m_Handles.erase(it);
    }
    // Nothing outside the list.
    H GetHandle(int i_Index) const
    {
        // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
        return i_Index >= 0 && i_Index < static_cast<int>(m_Handles.size()) ? m_Handles[static_cast<size_t>(i_Index)] : H{};
    }
    bool Contains(const H& i_Handle) const { return std::find(m_Handles.begin(), m_Handles.end(), i_Handle) != m_Handles.end(); }
    H handle() const { return GetHandle(0); }
    void Initialize() {}

    static void RegisterHandleMain(const H& i_Handle)
    {
        if (S* s = Singleton<S>::Instance())
            s->RegisterHandle(i_Handle);
    }
    static void UnregisterHandleMain(const H& i_Handle)
    {
        if (S* s = Singleton<S>::Instance())
            s->UnregisterHandle(i_Handle);
    }
    static H GetHandleMain(int i_Index)
    {
        S* s = Singleton<S>::Instance();
        return s ? s->GetHandle(i_Index) : H{};
    }
    static bool ContainsMain(const H& i_Handle)
    {
        S* s = Singleton<S>::Instance();
        return s && s->Contains(i_Handle);
    }
    static H handleMain()
    {
        S* s = Singleton<S>::Instance();
        return s ? s->handle() : H{};
    }
    static void InitializeMain() { Singleton<S>::Instance(); }

protected:
    void Awake() override
    {
        SceneObject* holder = SceneObject::Find("Handles");
        if (!holder)
        {
            // The first service to wake creates the holder and marks it to survive scene loads;
            // later ones find it by name and share it.
            holder = SceneObject::Create("Handles");
            SceneObject::DontDestroyOnLoad(holder);
        }
        SceneObjectUtils::SetParent(*this->gameObject(), holder, true);
    }

private:
    std::vector<H> m_Handles;
};
