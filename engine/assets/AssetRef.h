#pragma once
#include "engine/core/TypeName.h"

#include <memory>
#include <string>
#include <typeinfo>

// A shared reference to an engine asset of any kind (texture, sound clip, text...), kept
// with its exact type so a lookup can tell a wrong kind from a missing asset.
class AssetRef
{
public:
    AssetRef() = default;
    template <typename T>
    AssetRef(std::shared_ptr<T> i_Asset) : m_Asset(std::move(i_Asset)), m_Type(m_Asset ? &typeid(T) : nullptr)
    {
    }

    template <typename T>
    bool Is() const
    {
        return m_Asset && *m_Type == typeid(T);
    }
    // The asset when it is of exactly that kind, else nothing.
    template <typename T>
    std::shared_ptr<T> As() const
    {
        return Is<T>() ? std::static_pointer_cast<T>(m_Asset) : nullptr;
    }

    explicit operator bool() const { return static_cast<bool>(m_Asset); }
    std::string typeName() const { return m_Type ? TypeName::Simple(*m_Type) : std::string(); }
    const void* get() const { return m_Asset.get(); }

private:
    std::shared_ptr<void> m_Asset;
    const std::type_info* m_Type = nullptr;
};

// Plain text or bytes stored in a bundle or a pack.
struct TextAsset
{
    std::string text;
};
