#pragma once
#include <string>
#include <typeinfo>

// Readable names of C++ types, as the game's logs and object names use them.
namespace TypeName
{
    // Full name with namespaces ("Kestrune::ksTimer").
    std::string Demangle(const std::type_info& i_Type);
    // Name without namespaces or template arguments ("ksTimer").
    std::string Simple(const std::type_info& i_Type);

    template <typename T> std::string FullOf() { return Demangle(typeid(T)); }
    template <typename T> std::string SimpleOf() { return Simple(typeid(T)); }
}
