/*
 * Builds the bracketed prefixes, joins them to the message and hands the line to the engine log,
 * reading the game time afresh for each prefix.
 */
#include "game/core/runtime/LogManager.h"

#include "base/Invariant.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/SceneObject.h"

std::string LogManager::TimeText()
{
    // Without a current engine the time is given as 0, so text can still be built outside a run.
    const Engine* engine = Engine::Current();
    return Invariant::FormatFloat(engine ? static_cast<float>(engine->time()) : 0.0f);
}

std::string LogManager::TypePrefix(const std::type_info& i_Type)
{
    return "[" + TypeName::Demangle(i_Type) + "][" + TimeText() + "] ";
}

std::string LogManager::ComponentPrefix(const Component& i_Writer, std::string_view i_Context)
{
    const SceneObject* object = i_Writer.gameObject();
    // A component without an object leaves an empty pair of brackets, so the number of fields
    // stays the same.
    const std::string objectName = object ? object->name() : std::string();
    return "[" + std::string(i_Context) + "][" + objectName + "][" + i_Writer.name() + "][" + TimeText() + "] ";
}

void LogManager::Write(LogLevel i_Level, const std::string& i_Prefix, std::string_view i_Message)
{
    std::string line = i_Prefix;
    line += i_Message;
    ::Log::Write(i_Level, line);
}

std::string LogInfo::PositionLine() const
{
    // An object named Crate at (1.5, 0, -2.25) gives "Crate - [(1.50, 0.00, -2.25)]".
    const Vector3 p = transform().position();
    return gameObject()->name() + " - [(" + Invariant::FormatFixed(p.x, 2) + ", " + Invariant::FormatFixed(p.y, 2) + ", " +
           Invariant::FormatFixed(p.z, 2) + ")]";
}

void LogInfo::Update() { ::Log::Info(PositionLine()); }
