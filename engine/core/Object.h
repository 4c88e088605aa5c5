#pragma once
#include <cstdint>
#include <string>

// Weak reference data: a slot index and the slot's generation when the reference was taken.
// Index 0 is never used, so a default handle is empty.
struct ObjectHandle
{
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    friend bool operator==(ObjectHandle, ObjectHandle) = default;
};

// Base of everything the engine owns and hands out by weak reference: scene objects and
// components. Destruction through Destroy() happens at the end of the frame.
class Object
{
public:
    Object();
    Object(const Object& i_Other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return m_Name; }
    void SetName(std::string i_Name) { m_Name = std::move(i_Name); }
    ObjectHandle handle() const { return m_Handle; }

    // True from the moment Destroy() was asked for, though the object lives to the frame's end.
    bool IsPendingDestroy() const { return m_PendingDestroy; }

    // Deferred destruction: the object is removed at the end of the current frame.
    static void Destroy(Object* i_Object);

    // The live object behind a handle, or nullptr once it is gone.
    static Object* Resolve(ObjectHandle i_Handle);

protected:
    virtual void OnDestroyRequested() {}
    std::string m_Name;

private:
    friend class Engine;
    ObjectHandle m_Handle;
    bool m_PendingDestroy = false;
};

// A reference that reads as empty once its object has been destroyed, so a late callback
// after a scene change finds nothing instead of freed memory.
template <typename T>
class WeakRef
{
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* i_Object) : m_Handle(i_Object ? static_cast<const Object*>(i_Object)->handle() : ObjectHandle{}) {}

    T* Get() const
    {
        Object* object = Object::Resolve(m_Handle);
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const WeakRef& o) const { return m_Handle == o.m_Handle; }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() { m_Handle = {}; }
    ObjectHandle handle() const { return m_Handle; }

private:
    ObjectHandle m_Handle;
};
