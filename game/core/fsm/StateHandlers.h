/*
 * Turns a flow's list of member names into a table of type-erased calls. KS_STATE_HANDLERS expands
 * to an override of stateHandlers() whose static table holds one MakeHandler result per name; the
 * signature decides the entry's shape and which callable is filled. The table stores no object:
 * the owner is passed in at each call, so one table serves all instances of a class. An unusable
 * signature is recorded as a shape, and the code that reads the table decides what to do with it.
 */
#pragma once
#include "engine/routine/Coroutine.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

// The registration table through which a flow names its state handlers. A flow lists its
// handler operations with their names; the state machine binds them by name:
//
//   class ksLoginFSM : public ksGameFSM<LoginState>
//   {
//       KS_STATE_HANDLERS(ksLoginFSM, Login_Enter, Login_Update, Shop_Exit)
//       void Login_Enter();
//       void Login_Update();
//       Coroutine Shop_Exit();
//   };
//
// Each entry keeps the class that declares the operation (the class of its member pointer),
// so an operation inherited from a base class is recognised as such and not bound.
namespace StateMachine
{
enum class HandlerShape
{
    Plain,         // no arguments, no result
    Routine,       // no arguments, returns a Coroutine
    WithArguments, // takes arguments: fits no handler kind
    WithResult,    // returns another value: fits no handler kind
    Static,        // a shared operation: never a handler
};

// One row of the table. At most one of the two callables is filled, the one that matches shape;
// calling an empty one throws std::bad_function_call, so look at shape first.
struct HandlerEntry
{
    std::string name;
    // Points at a typeid object, which lives as long as the program and needs no owner. Null for a
    // static operation. Compare the objects, not the addresses, since one type may have several.
    const std::type_info* declaringClass = nullptr;
    HandlerShape shape = HandlerShape::Plain;
    std::function<void(Component&)> plain;
    // The Coroutine goes back to the caller, which has to start it.
    std::function<Coroutine(Component&)> routine;
};

using HandlerTable = std::vector<HandlerEntry>;

// Handles non-const member functions. For example, void Login_Enter() gives Plain, Coroutine
// Shop_Exit() gives Routine, bool Shop_Exit() gives WithResult and void Login_Enter(int) gives
// WithArguments.
template <typename C, typename R, typename... A>
HandlerEntry MakeHandler(std::string i_Name, R (C::*i_Method)(A...))
{
    HandlerEntry entry{std::move(i_Name), &typeid(C)};
    // Arguments are tested first: the branches below call the method with none, which would not
    // compile for a method that needs some if the branch were not discarded.
    if constexpr (sizeof...(A) > 0)
        entry.shape = HandlerShape::WithArguments;
    else if constexpr (std::is_void_v<R>)
    {
        entry.shape = HandlerShape::Plain;
        // The member pointer is captured by value because the entry outlives this call. The cast
        // throws std::bad_cast when the owner is not a C.
        entry.plain = [i_Method](Component& i_Owner) { (dynamic_cast<C&>(i_Owner).*i_Method)(); };
    }
    else if constexpr (std::is_same_v<R, Coroutine>)
    {
        entry.shape = HandlerShape::Routine;
        entry.routine = [i_Method](Component& i_Owner) { return (dynamic_cast<C&>(i_Owner).*i_Method)(); };
    }
    else
        entry.shape = HandlerShape::WithResult;
    return entry;
}

// A const member function has a different pointer type that the overload above does not accept, so
// without this one a const handler in the list would not compile.
template <typename C, typename R, typename... A>
HandlerEntry MakeHandler(std::string i_Name, R (C::*i_Method)(A...) const)
{
    HandlerEntry entry{std::move(i_Name), &typeid(C)};
    // The void case sets no shape, as an entry starts out as Plain.
    if constexpr (sizeof...(A) > 0)
        entry.shape = HandlerShape::WithArguments;
    else if constexpr (std::is_void_v<R>)
        entry.plain = [i_Method](Component& i_Owner) { (dynamic_cast<const C&>(i_Owner).*i_Method)(); };
    else if constexpr (std::is_same_v<R, Coroutine>)
    {
        entry.shape = HandlerShape::Routine;
        entry.routine = [i_Method](Component& i_Owner) { return (dynamic_cast<const C&>(i_Owner).*i_Method)(); };
    }
    else
        entry.shape = HandlerShape::WithResult;
    return entry;
}

// A static member named in the table is recorded, and never bound.
template <typename R, typename... A>
HandlerEntry MakeHandler(std::string i_Name, R (*)(A...))
{
    // A pointer to a static member is an ordinary function pointer and carries no class, hence the
    // null.
    HandlerEntry entry{std::move(i_Name), nullptr};
    entry.shape = HandlerShape::Static;
    return entry;
}

// What a state machine asks its owner for: the handler table of the owner's own class.
class IHandlerOwner
{
public:
    virtual ~IHandlerOwner() = default;
    // Returned by reference, so the table must outlive the call; the macro uses a function-local
    // static. A derived flow without a list of its own hands out its base's table, whose entries
    // name the base as declaring class.
    virtual const HandlerTable& stateHandlers() const = 0;
};
}

// Text and pointer come from the same Name, so they cannot drift apart. Name must not be
// overloaded, or the pointer is ambiguous. The trailing comma separates the entries and is allowed
// after the last one in a brace list.
#define KS_STATE_HANDLER_ENTRY_(Class, Name) ::StateMachine::MakeHandler(#Name, &Class::Name),
// The preprocessor does not expand a macro again inside its own expansion, so the list is walked
// by numbered macros that handle one name and pass the rest one number down; this one ends the
// chain. KS_STATE_FOR_EACH_3_(M, C, a, b, c) becomes M(C, a) M(C, b) M(C, c).
#define KS_STATE_FOR_EACH_1_(M, C, x) M(C, x)
#define KS_STATE_FOR_EACH_2_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_1_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_3_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_2_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_4_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_3_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_5_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_4_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_6_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_5_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_7_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_6_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_8_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_7_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_9_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_8_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_10_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_9_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_11_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_10_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_12_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_11_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_13_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_12_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_14_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_13_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_15_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_14_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_16_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_15_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_17_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_16_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_18_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_17_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_19_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_18_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_20_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_19_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_21_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_20_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_22_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_21_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_23_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_22_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_24_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_23_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_25_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_24_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_26_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_25_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_27_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_26_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_28_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_27_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_29_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_28_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_30_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_29_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_31_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_30_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_32_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_31_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_33_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_32_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_34_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_33_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_35_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_34_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_36_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_35_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_37_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_36_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_38_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_37_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_39_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_38_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_40_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_39_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_41_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_40_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_42_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_41_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_43_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_42_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_44_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_43_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_45_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_44_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_46_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_45_(M, C, __VA_ARGS__)
#define KS_STATE_FOR_EACH_47_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_46_(M, C, __VA_ARGS__)
// The longest list supported. A higher limit needs a further step here, a further slot in
// KS_STATE_PICK_ and a new first macro in KS_STATE_FOR_EACH_.
#define KS_STATE_FOR_EACH_48_(M, C, x, ...) M(C, x) KS_STATE_FOR_EACH_47_(M, C, __VA_ARGS__)
// Yields its 49th argument. The handler names push the macros behind them to the right, so the
// number of names decides which macro lands on N.
#define KS_STATE_PICK_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, \
                       _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38,   \
                       _39, _40, _41, _42, _43, _44, _45, _46, _47, _48, N, ...)                                  \
    N
// With three names, these fill slots 1 to 3, KS_STATE_FOR_EACH_48_ takes slot 4 and
// KS_STATE_FOR_EACH_3_ slot 49, which is N. The macros must therefore stay in falling order
// without gaps. With 49 names, N would be a handler name and the expansion would not compile.
#define KS_STATE_FOR_EACH_(M, C, ...)                                                                              \
    KS_STATE_PICK_(__VA_ARGS__, KS_STATE_FOR_EACH_48_, KS_STATE_FOR_EACH_47_, KS_STATE_FOR_EACH_46_,               \
                   KS_STATE_FOR_EACH_45_, KS_STATE_FOR_EACH_44_, KS_STATE_FOR_EACH_43_, KS_STATE_FOR_EACH_42_,     \
                   KS_STATE_FOR_EACH_41_, KS_STATE_FOR_EACH_40_, KS_STATE_FOR_EACH_39_, KS_STATE_FOR_EACH_38_,     \
                   KS_STATE_FOR_EACH_37_, KS_STATE_FOR_EACH_36_, KS_STATE_FOR_EACH_35_, KS_STATE_FOR_EACH_34_,     \
                   KS_STATE_FOR_EACH_33_, KS_STATE_FOR_EACH_32_, KS_STATE_FOR_EACH_31_, KS_STATE_FOR_EACH_30_,     \
                   KS_STATE_FOR_EACH_29_, KS_STATE_FOR_EACH_28_, KS_STATE_FOR_EACH_27_, KS_STATE_FOR_EACH_26_,     \
                   KS_STATE_FOR_EACH_25_, KS_STATE_FOR_EACH_24_, KS_STATE_FOR_EACH_23_, KS_STATE_FOR_EACH_22_,     \
                   KS_STATE_FOR_EACH_21_, KS_STATE_FOR_EACH_20_, KS_STATE_FOR_EACH_19_, KS_STATE_FOR_EACH_18_,     \
                   KS_STATE_FOR_EACH_17_, KS_STATE_FOR_EACH_16_, KS_STATE_FOR_EACH_15_, KS_STATE_FOR_EACH_14_,     \
                   KS_STATE_FOR_EACH_13_, KS_STATE_FOR_EACH_12_, KS_STATE_FOR_EACH_11_, KS_STATE_FOR_EACH_10_,     \
                   KS_STATE_FOR_EACH_9_, KS_STATE_FOR_EACH_8_, KS_STATE_FOR_EACH_7_, KS_STATE_FOR_EACH_6_,         \
                   KS_STATE_FOR_EACH_5_, KS_STATE_FOR_EACH_4_, KS_STATE_FOR_EACH_3_, KS_STATE_FOR_EACH_2_,         \
                   KS_STATE_FOR_EACH_1_)(M, C, __VA_ARGS__)

// Declares the handler table of Class, in the listed order (a later entry for the same
// state and kind replaces an earlier one). Place it in the class body; it leaves the
// access at public.
#define KS_STATE_HANDLERS(Class, ...)                                                                              \
public:                                                                                                            \
    const ::StateMachine::HandlerTable& stateHandlers() const override                                            \
    {                                                                                                              \
        static const ::StateMachine::HandlerTable s_Table{KS_STATE_FOR_EACH_(KS_STATE_HANDLER_ENTRY_, Class,       \
                                                                             __VA_ARGS__)};                        \
        return s_Table;                                                                                            \
    }
