/*
 * Turns runtime type information into readable names, the short form by trimming the full one.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace TypeName
{
std::string Demangle(const std::type_info& i_Type)
{
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free; on failure the raw name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(i_Type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(i_Type.name());
}

std::string Simple(const std::type_info& i_Type)
{
    std::string full = Demangle(i_Type);
    // Cut template arguments first, then the namespaces before the last "::".
    const size_t angle = full.find('<');
    // Otherwise "a::B<c::D>" would be cut at the "::" inside its arguments.
    if (angle != std::string::npos)
        full.resize(angle);
    const size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}
}
