#pragma once
#include "service/PlayerStore.h"
#include "service/ServiceContent.h"

#include <nlohmann/json.hpp>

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
};

// A cloud function: its parameter object in, its result (any JSON value) out. Throwing ends
// the call with a script error in the answer and keeps none of its changes.
using CloudFunction = std::function<nlohmann::json(CloudContext& i_Context, const nlohmann::json& i_Parameters)>;

// Cloud functions by exact, case-sensitive name. Filled before the service starts serving.
class CloudFunctionRegistry
{
public:
    // Replaces a function registered under the same name.
    void Register(const std::string& i_Name, CloudFunction i_Function) { m_Functions[i_Name] = std::move(i_Function); }
    const CloudFunction* Find(const std::string& i_Name) const
    {
        auto found = m_Functions.find(i_Name);
        return found == m_Functions.end() ? nullptr : &found->second;
    }
    size_t count() const { return m_Functions.size(); }

private:
    std::map<std::string, CloudFunction> m_Functions;
};

// Registers the game's cloud functions (service/cloud/); every service starts with them.
void RegisterGameCloudFunctions(CloudFunctionRegistry& o_Registry);
