#pragma once
#include "service/PlayerStore.h"
#include "service/ServiceContent.h"

#include <nlohmann/json.hpp>

#include <any>
#include <functional>
#include <map>
#include <string>

// What a cloud function sees of its call: the caller's account and the service's storage,
// inside the request's transaction (undone when the function throws).
struct CloudContext
{
    const std::string& playFabId;
    PlayerStore& store;
    const ServiceContent& content;
    // What the function's preparation made of this call, when it ran; nothing otherwise.
    const std::any* prepared = nullptr;
    // What the function's reading step found on a reader for this call, when it ran: the
    // function may take from it what it finds still stored.
    std::any* readAhead = nullptr;
};

// A cloud function: its parameter object in, its result (any JSON value) out. Throwing ends
// the call with a script error in the answer and keeps none of its changes.
using CloudFunction = std::function<nlohmann::json(CloudContext& i_Context, const nlohmann::json& i_Parameters)>;

// The part of a function's work that needs nothing stored (checking and unpacking what the
// call sent). The writer runs one call at a time, so this runs before the call waits for it,
// on the call's own thread once its session is known to be valid; the function finds the
// result in CloudContext::prepared. It must not throw: what it would throw goes in its result.
using CloudPreparation = std::function<std::any(const ServiceContent& i_Content, const nlohmann::json& i_Parameters)>;

// What a function reads of the caller's stored state, read ahead on a reader connection (the
// last committed state, i_Reader.store) before the call waits for the writer, so the writer
// does not do that work itself: the function finds the result in CloudContext::readAhead and
// must check that what it takes of it is still what is stored. It must not throw.
using CloudReading = std::function<std::any(CloudContext& i_Reader, const nlohmann::json& i_Parameters)>;

// Work the functions need done once when the service starts (their tables, content they
// load), inside one transaction: the service's storage, its content and its data folder.
using CloudStartHook = std::function<void(PlayerStore& io_Store, const ServiceContent& i_Content, const std::string& i_DataDir)>;

// Cloud functions by exact, case-sensitive name. Filled before the service starts serving.
class CloudFunctionRegistry
{
public:
    enum class Access
    {
        Writes,   // runs on the writer, in the batch's transaction
        ReadOnly, // changes nothing: answered from a reader beside the writer
    };

    // Replaces a function registered under the same name.
    void Register(const std::string& i_Name, CloudFunction i_Function, Access i_Access = Access::Writes, CloudPreparation i_Preparation = {},
                  CloudReading i_Reading = {})
    {
        m_Functions[i_Name] = {std::move(i_Function), i_Access, std::move(i_Preparation), std::move(i_Reading)};
    }
    const CloudFunction* Find(const std::string& i_Name) const
    {
        auto found = m_Functions.find(i_Name);
        return found == m_Functions.end() ? nullptr : &found->second.function;
    }
    // Nothing for a function registered without one.
    const CloudPreparation* FindPreparation(const std::string& i_Name) const
    {
        auto found = m_Functions.find(i_Name);
        return found == m_Functions.end() || !found->second.preparation ? nullptr : &found->second.preparation;
    }
    // Nothing for a function registered without one.
    const CloudReading* FindReading(const std::string& i_Name) const
    {
        auto found = m_Functions.find(i_Name);
        return found == m_Functions.end() || !found->second.reading ? nullptr : &found->second.reading;
    }
    bool IsReadOnly(const std::string& i_Name) const
    {
        auto found = m_Functions.find(i_Name);
        return found != m_Functions.end() && found->second.access == Access::ReadOnly;
    }
    size_t count() const { return m_Functions.size(); }

    // Replaces a hook registered under the same name; hooks run in name order.
    void RegisterStartHook(const std::string& i_Name, CloudStartHook i_Hook) { m_StartHooks[i_Name] = std::move(i_Hook); }
    const std::map<std::string, CloudStartHook>& startHooks() const { return m_StartHooks; }

private:
    struct Entry
    {
        CloudFunction function;
        Access access = Access::Writes;
        CloudPreparation preparation;
        CloudReading reading;
    };
    std::map<std::string, Entry> m_Functions;
    std::map<std::string, CloudStartHook> m_StartHooks;
};

// Registers the game's cloud functions (service/cloud/); every service starts with them.
void RegisterGameCloudFunctions(CloudFunctionRegistry& o_Registry);
