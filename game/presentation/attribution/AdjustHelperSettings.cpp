/*
 * Reads the attribution settings from a JSON resource and tolerates gaps in it: a missing or
 * wrongly typed field falls back to the component's default or an empty string instead of failing
 * the load.
 */
#include "game/presentation/attribution/AdjustHelperSettings.h"

#include "engine/core/EnumName.h"
#include "engine/resources/Resources.h"

namespace
{
std::optional<std::string> Text(const nlohmann::ordered_json& i_Object, const char* i_Key)
{
    auto it = i_Object.find(i_Key);
    if (it == i_Object.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

bool Flag(const nlohmann::ordered_json& i_Object, const char* i_Key, bool i_Default)
{
    auto it = i_Object.find(i_Key);
    return it != i_Object.end() && it->is_boolean() ? it->get<bool>() : i_Default;
}
}

std::unique_ptr<AdjustHelperSettings> AdjustHelperSettings::Load(const std::string& i_Path)
{
    auto json = Resources::LoadJson(i_Path);
    if (!json || !json->is_object())
        return nullptr;
    auto settings = std::make_unique<AdjustHelperSettings>();
    if (auto it = json->find("template"); it != json->end() && it->is_object())
    {
        AttributionComponent component;
        component.startManually = Flag(*it, "startManually", component.startManually);
        // The match is exact, and a missing value compares unequal, so any other text keeps the
        // component's default environment.
        if (Text(*it, "environment") == "Production")
            component.environment = AttributionEnvironment::Production;
        component.appToken = Text(*it, "appToken").value_or("");
        component.logLevel = EnumFromName<AttributionLogLevel>(Text(*it, "logLevel").value_or("")).value_or(component.logLevel);
        component.sendInBackground = Flag(*it, "sendInBackground", component.sendInBackground);
        component.eventBuffering = Flag(*it, "eventBuffering", component.eventBuffering);
        component.launchDeferredDeeplink = Flag(*it, "launchDeferredDeeplink", component.launchDeferredDeeplink);
        // Without a template object the optional stays empty, and AdjustHelper::Initialize then
        // refuses the settings.
        settings->m_AdjustTemplate = component;
    }
    // Entries lacking a name or token are still added, with empty strings in their place;
    // AdjustHelper's own AddEntry skips them later.
    if (auto it = json->find("eventMap"); it != json->end() && it->is_array())
        for (const auto& entry : *it)
            if (entry.is_object())
                settings->m_EventMap.m_Entries.emplace_back(Text(entry, "eventHumanName"), Text(entry, "eventToken"));
    return settings;
}
