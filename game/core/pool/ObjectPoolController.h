#pragma once
#include "engine/scene/Component.h"
#include "game/core/pool/ObjectPoolList.h"

#include <memory>
#include <vector>

// Makes the pools of its lists in the shared pool, and destroys their idle copies again.
class ObjectPoolController : public Component
{
public:
    void LoadAll();
    void UnloadAll();
    bool loaded() const { return m_Loaded; }

    // Missing lists are skipped.
    std::vector<std::shared_ptr<ObjectPoolList>> catalog;

private:
    template <typename Action>
    void ForEachValid(Action i_Action) const;

    bool m_Loaded = false;
};
