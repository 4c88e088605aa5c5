/*
 * Keeps a table of live objects so that a handle can outlive its object. Each constructor claims a
 * slot, reusing freed ones first, and the destructor frees it and raises its generation, which
 * makes Resolve refuse older handles. The tables have no lock of their own.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"

#include <vector>

namespace
{
struct Slot
{
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Slot 0 stays empty so that a default handle resolves to nothing.
std::vector<Slot>& Slots()
{
    static std::vector<Slot> slots(1);
    return slots;
}

std::vector<uint32_t>& FreeSlots()
{
    static std::vector<uint32_t> free;
    return free;
}

ObjectHandle Register(Object* i_Object)
{
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty())
    {
        index = free.back();
        free.pop_back();
    }
    else
    {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = i_Object;
    return {index, slots[index].generation};
}
}

Object::Object() : m_Handle(Register(this)) {}

// The copy gets its own slot and starts with no destroy pending.
Object::Object(const Object& i_Other) : m_Name(i_Other.m_Name), m_Handle(Register(this)) {}

Object::~Object()
{
    Slot& slot = Slots()[m_Handle.index];
    slot.object = nullptr;
    // A handle {5, 1} finds nothing once slot 5 is at generation 2, even after another object
    // takes the slot.
    ++slot.generation;
    FreeSlots().push_back(m_Handle.index);
}

Object* Object::Resolve(ObjectHandle i_Handle)
{
    if (i_Handle.index == 0 || i_Handle.index >= Slots().size())
        return nullptr;
    const Slot& slot = Slots()[i_Handle.index];
    return slot.generation == i_Handle.generation ? slot.object : nullptr;
}

void Object::Destroy(Object* i_Object)
{
    if (!i_Object || i_Object->m_PendingDestroy)
        return;
    // Set before the hook, so a repeated Destroy() does not run it again.
    i_Object->m_PendingDestroy = true;
    i_Object->OnDestroyRequested();
}
