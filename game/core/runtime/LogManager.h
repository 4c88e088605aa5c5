/*
 * Turns a writer, an optional context and a message into one log line at the level the called
 * method stands for. Calls without a context identify the writer by its type, even when it is a
 * component; calls with one use object and component names if the writer's static type derives
 * from Component. Both paths end in the same private Write, which joins prefix and message. The
 * component at the end logs its object's position directly, without these prefixes.
 */
#pragma once
#include "engine/core/Log.h"
#include "engine/scene/Component.h"

#include <type_traits>
#include <typeinfo>

#include <string>
#include <string_view>

// The context tags of the game's log lines.
struct LogContexts
{
    // As inline statics the tags are one set of strings, shared by the source files that include
    // this header.
    static inline const std::string App = "APP";
    static inline const std::string Game = "GAME";
    static inline const std::string Gameplay = "GAMEPLAY";
    static inline const std::string AI = "AI";
    static inline const std::string Graphics = "GFX";
    static inline const std::string Animations = "ANIM";
    static inline const std::string FSM = "FSM";
    static inline const std::string Controllers = "CONTROLLERS";
    static inline const std::string UI = "UI";
    static inline const std::string Input = "INPUT";
    static inline const std::string Camera = "CAMERA";
    static inline const std::string Saves = "SAVES";
};

// Context-tagged log lines: "[context][writer type][game time] message", or for a component
// "[context][object name][component name][game time] message".
class LogManager
{
public:
    // W is deduced from the argument, so pass *this and not this: with a pointer the prefix would
    // name the pointer type instead of the object's class.
    template <typename W>
    static void Log(const W& i_Writer, std::string_view i_Message) { Write(LogLevel::Info, Prefix(i_Writer), i_Message); }
    template <typename W>
    static void LogWarning(const W& i_Writer, std::string_view i_Message) { Write(LogLevel::Warning, Prefix(i_Writer), i_Message); }
    template <typename W>
    static void LogError(const W& i_Writer, std::string_view i_Message) { Write(LogLevel::Error, Prefix(i_Writer), i_Message); }

    template <typename W>
    static void Log(const W& i_Writer, std::string_view i_Context, std::string_view i_Message)
    {
        Write(LogLevel::Info, ContextPrefix(i_Writer, i_Context), i_Message);
    }
    // Unlike Log with a context, this overload and the LogError one accept components only; a
    // writer of another type fails to compile instead of falling back to the type prefix.
    template <typename W>
    static void LogWarning(const W& i_Writer, std::string_view i_Context, std::string_view i_Message)
        requires std::is_base_of_v<Component, W>
    {
        Write(LogLevel::Warning, ContextPrefix(i_Writer, i_Context), i_Message);
    }
    template <typename W>
    static void LogError(const W& i_Writer, std::string_view i_Context, std::string_view i_Message)
        requires std::is_base_of_v<Component, W>
    {
        Write(LogLevel::Error, ContextPrefix(i_Writer, i_Context), i_Message);
    }

    // "[" type "][" time "] " for any writer.
    static std::string TypePrefix(const std::type_info& i_Type);
    // "[" context "][" object "][" name "][" time "] " for a component.
    static std::string ComponentPrefix(const Component& i_Writer, std::string_view i_Context);
    // Game time in seconds as the log shows it.
    static std::string TimeText();

private:
    template <typename W>
    static std::string Prefix(const W& i_Writer)
    {
        // For a class with virtual functions typeid gives the run-time class, so a LogInfo passed
        // as a Component& is reported as LogInfo.
        return TypePrefix(typeid(i_Writer));
    }
    template <typename W>
    static std::string ContextPrefix(const W& i_Writer, std::string_view i_Context)
    {
        // The branch must be picked at compile time, because the ComponentPrefix call would not
        // compile for other writers. Those get the context put before the type prefix: "[AI]"
        // followed by "[type][time] ".
        if constexpr (std::is_base_of_v<Component, W>)
            return ComponentPrefix(i_Writer, i_Context);
        else
            return "[" + std::string(i_Context) + "]" + TypePrefix(typeid(i_Writer));
    }
    static void Write(LogLevel i_Level, const std::string& i_Prefix, std::string_view i_Message);
};

// Writes the position of its object once per frame, for diagnosing placement.
class LogInfo : public Component
{
public:
    KS_CLONEABLE(LogInfo)
    // "name - [(x.xx, y.yy, z.zz)]"
    std::string PositionLine() const;

protected:
    void Update() override;
};
