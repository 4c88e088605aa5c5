/*
 * Generates forwarding methods in pairs, so that a class holding two objects of one shape can
 * expose both without writing each operation by hand. Each macro is expanded inside the body of a
 * class that has the members m_Data and m_Data_SLP, and needs no semicolon after it. The first two
 * macros make const readers that hand back the result, and the two WRITE macros make non-const
 * writers that return nothing. Arguments are deduced and forwarded, so one pair covers all
 * overloads of the target, but a bare braced list cannot be passed. The readers return
 * decltype(auto), so a getter that returns a reference still does so through the twin.
 */
#pragma once
#include <utility>

// The two-set records of the player data (counters kept for the account's whole life in
// m_Data, and again since the last purchase in m_Data_SLP) offer each operation of a set
// twice: under its own name on m_Data, and with "SinceLastPurchase" added, before a closing
// "Keys" or "Str", on m_Data_SLP.
#define KS_PD_SET_TWIN(Name)                                                                                   \
    template <typename... A>                                                                                   \
    decltype(auto) Name(A&&... i_Args) const                                                                   \
    {                                                                                                          \
        return m_Data.Name(std::forward<A>(i_Args)...);                                                        \
    }                                                                                                          \
    template <typename... A>                                                                                   \
    decltype(auto) Name##SinceLastPurchase(A&&... i_Args) const                                                \
    {                                                                                                          \
        return m_Data_SLP.Name(std::forward<A>(i_Args)...);                                                    \
    }
// For names whose ending has to stay last. With dataForWeapon and Keys it makes
// dataForWeaponKeys() and dataForWeaponSinceLastPurchaseKeys(), and both call dataForWeaponKeys(),
// the first on m_Data and the second on m_Data_SLP. The plain macro would put the marker after
// Keys instead.
#define KS_PD_SET_TWIN_SUFFIX(Base, Suffix)                                                                    \
    template <typename... A>                                                                                   \
    decltype(auto) Base##Suffix(A&&... i_Args) const                                                           \
    {                                                                                                          \
        return m_Data.Base##Suffix(std::forward<A>(i_Args)...);                                                \
    }                                                                                                          \
    template <typename... A>                                                                                   \
    decltype(auto) Base##SinceLastPurchase##Suffix(A&&... i_Args) const                                        \
    {                                                                                                          \
        return m_Data_SLP.Base##Suffix(std::forward<A>(i_Args)...);                                            \
    }
// Each generated writer changes one set only. With AddWin, a call to AddWin(...) counts in m_Data
// and AddWinSinceLastPurchase(...) counts in m_Data_SLP, so an event that belongs in both sets
// needs both calls. A value returned by the target is dropped.
#define KS_PD_SET_TWIN_WRITE(Name)                                                                             \
    template <typename... A>                                                                                   \
    void Name(A&&... i_Args)                                                                                   \
    {                                                                                                          \
        m_Data.Name(std::forward<A>(i_Args)...);                                                               \
    }                                                                                                          \
    template <typename... A>                                                                                   \
    void Name##SinceLastPurchase(A&&... i_Args)                                                                \
    {                                                                                                          \
        m_Data_SLP.Name(std::forward<A>(i_Args)...);                                                           \
    }
// The writing form of the split name: Base and Suffix are joined to find the target method, and
// the marker goes between them only in the name of the second twin.
#define KS_PD_SET_TWIN_WRITE_SUFFIX(Base, Suffix)                                                              \
    template <typename... A>                                                                                   \
    void Base##Suffix(A&&... i_Args)                                                                           \
    {                                                                                                          \
        m_Data.Base##Suffix(std::forward<A>(i_Args)...);                                                       \
    }                                                                                                          \
    template <typename... A>                                                                                   \
    void Base##SinceLastPurchase##Suffix(A&&... i_Args)                                                        \
    {                                                                                                          \
        m_Data_SLP.Base##Suffix(std::forward<A>(i_Args)...);                                                   \
    }
