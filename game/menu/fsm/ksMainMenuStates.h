#pragma once
#include "engine/routine/Coroutine.h"
#include "game/core/fsm/StateHandlers.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class ksMainMenuFSM;

// One group of the main menu's states (the home screen and tutorial, the road to a match,
// the stores, ...), kept in files of its own. Its handlers are named after their state as on
// any flow (MainMenu_Enter, Shop_Update, Versus_Exit; one returning Coroutine runs as a
// routine) and listed with KS_MENU_STATE_HANDLERS; the menu binds them as its own. The group
// reaches the frame (panels, transitions, dialogs) through menu().
//
//   class ksMenuStoreStates : public ksMainMenuStates
//   {
//       KS_MENU_STATE_HANDLERS(ksMenuStoreStates, Shop_Enter, Shop_Exit)
//   public:
//       using ksMainMenuStates::ksMainMenuStates;
//   private:
//       void Shop_Enter();
//       void Shop_Exit();
//   };
//   KS_MAIN_MENU_STATES_DEFINE(ksMenuStoreStates)   // in its .cpp
//
// and one line KS_MAIN_MENU_STATES(ksMenuStoreStates) in game/menu/fsm/ksMainMenuStateList.cpp.
class ksMainMenuStates
{
public:
    struct Handler
    {
        std::string name;
        StateMachine::HandlerShape shape = StateMachine::HandlerShape::Plain;
        std::function<void(ksMainMenuStates&)> plain;
        std::function<Coroutine(ksMainMenuStates&)> routine;
    };
    using HandlerTable = std::vector<Handler>;

    explicit ksMainMenuStates(ksMainMenuFSM& io_Menu) : m_Menu(io_Menu) {}
    virtual ~ksMainMenuStates() = default;
    ksMainMenuStates(const ksMainMenuStates&) = delete;
    ksMainMenuStates& operator=(const ksMainMenuStates&) = delete;

    virtual const HandlerTable& stateHandlers() const = 0;

    // Each time the menu is activated (also right after its creation) and deactivated (also
    // when the scene ends): for the subscriptions a group keeps for as long as the menu lives.
    virtual void OnMenuActivated() {}
    virtual void OnMenuDeactivated() {}

    template <typename C, typename R>
    static Handler MakeHandler(std::string i_Name, R (C::*i_Method)())
    {
        static_assert(std::is_base_of_v<ksMainMenuStates, C>, "a menu state handler belongs to a group of menu states");
        static_assert(std::is_void_v<R> || std::is_same_v<R, Coroutine>, "a state handler returns nothing or a Coroutine");
        Handler handler{std::move(i_Name)};
        if constexpr (std::is_void_v<R>)
            handler.plain = [i_Method](ksMainMenuStates& i_Group) { (static_cast<C&>(i_Group).*i_Method)(); };
        else
        {
            handler.shape = StateMachine::HandlerShape::Routine;
            handler.routine = [i_Method](ksMainMenuStates& i_Group) { return (static_cast<C&>(i_Group).*i_Method)(); };
        }
        return handler;
    }

protected:
    ksMainMenuFSM& menu() const { return m_Menu; }

    // Starts a routine on the menu after stopping the copy started before under the same
    // handle, so a retry never runs two copies.
    void StartRoutine(CoroutineHandle& io_Handle, Coroutine i_Routine);
    void StopRoutine(CoroutineHandle& io_Handle);

private:
    ksMainMenuFSM& m_Menu;
};

using ksMainMenuStatesFactory = std::unique_ptr<ksMainMenuStates> (*)(ksMainMenuFSM&);

// The groups every main menu is created with, in registration order.
class ksMainMenuStateRegistry
{
public:
    struct Entry
    {
        const char* name;
        ksMainMenuStatesFactory factory;
    };
    static const std::vector<Entry>& groups();

    struct Registrar
    {
        Registrar(const char* i_Name, ksMainMenuStatesFactory i_Factory);
    };

private:
    static std::vector<Entry>& List();
};

#define KS_MENU_STATE_HANDLER_ENTRY_(Class, Name) ::ksMainMenuStates::MakeHandler(#Name, &Class::Name),

// The handler table of a group of menu states; place it in the class body (it leaves the
// access at public).
#define KS_MENU_STATE_HANDLERS(Class, ...)                                                                         \
public:                                                                                                            \
    const ::ksMainMenuStates::HandlerTable& stateHandlers() const override                                        \
    {                                                                                                              \
        static const ::ksMainMenuStates::HandlerTable s_Table{                                                     \
            KS_STATE_FOR_EACH_(KS_MENU_STATE_HANDLER_ENTRY_, Class, __VA_ARGS__)};                                 \
        return s_Table;                                                                                            \
    }

// In the group's .cpp: the factory the registration line refers to.
#define KS_MAIN_MENU_STATES_DEFINE(Class)                                                                          \
    std::unique_ptr<::ksMainMenuStates> ksCreateMainMenuStates_##Class(::ksMainMenuFSM& io_Menu)                   \
    {                                                                                                              \
        return std::make_unique<Class>(io_Menu);                                                                   \
    }

// In game/menu/fsm/ksMainMenuStateList.cpp only: one line per group.
#define KS_MAIN_MENU_STATES(Class)                                                                                 \
    std::unique_ptr<::ksMainMenuStates> ksCreateMainMenuStates_##Class(::ksMainMenuFSM& io_Menu);                  \
    static const ::ksMainMenuStateRegistry::Registrar s_MainMenuStates_##Class(#Class, &ksCreateMainMenuStates_##Class)
