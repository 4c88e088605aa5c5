#pragma once
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <typeindex>
#include <vector>

// Lists the registered types that can stand where a given type is expected. C++ has no
// reflection, so the classes that take part register themselves with their direct bases
// (KS_REGISTER_TYPE); the registration order is the declaration order the lists keep.
class TypeUtils
{
public:
    // Every registered type other than the given one that derives from it, directly or not,
    // in registration order; nothing for a type that was never registered.
    static std::optional<std::vector<std::type_index>> GetAllDerivedTypeFrom(std::type_index i_Type);
    template <typename T>
    static std::optional<std::vector<std::type_index>> GetAllDerivedType()
    {
        return GetAllDerivedTypeFrom(typeid(T));
    }

    // Records a type and its direct bases; a second registration of a type is ignored.
    static bool Register(std::type_index i_Type, std::vector<std::type_index> i_Bases);

    template <typename T, typename... Bases>
    static std::vector<std::type_index> BasesOf()
    {
        static_assert((std::is_base_of_v<Bases, T> && ...), "a registered base must be a base of the type");
        return {std::type_index(typeid(Bases))...};
    }
};

// At namespace scope in a source file: KS_REGISTER_TYPE(ksDerived, ksBase) (bases optional).
#define KS_REGISTER_TYPE_CAT2(a, b) a##b
#define KS_REGISTER_TYPE_CAT(a, b) KS_REGISTER_TYPE_CAT2(a, b)
#define KS_REGISTER_TYPE(Type, ...)                                                                          \
    static const bool KS_REGISTER_TYPE_CAT(s_TypeRegistered_, __COUNTER__) =                                 \
        TypeUtils::Register(typeid(Type), TypeUtils::BasesOf<Type __VA_OPT__(, ) __VA_ARGS__>())
