#pragma once
#include "game/core/scene/SceneObjectUtils.h"
#include "game/core/runtime/Singleton.h"

// Base of the shared data stores: each lives under the persistent "Database" object and
// carries the tag "Database".
template <typename T>
class DatabaseManager : public Singleton<T>
{
protected:
    virtual void OnAwake() {}

    void Awake() override
    {
        SceneObject* holder = SceneObject::Find("Database");
        if (!holder)
        {
            holder = SceneObject::Create("Database");
            SceneObject::DontDestroyOnLoad(holder);
        }
        SceneObjectUtils::SetParent(*this->gameObject(), holder, true);
        this->gameObject()->SetTag("Database");
        OnAwake();
    }
};
