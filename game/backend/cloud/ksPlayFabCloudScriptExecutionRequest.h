/*
 * Holds what one queued cloud-function call needs until it is sent and answered: name, parameters,
 * callbacks, context tag, back-off group and a cancel flag. The manager shares it by pointer
 * between its queue, its routine and the answer handlers, so a flag set through one holder is seen
 * by the others.
 */
#pragma once
#include "platform/backend/BackendError.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

// One cloud-function call waiting in the queue of the game's back-end layer.
class ksPlayFabCloudScriptExecutionRequest
{
public:
    using SuccessCallback = std::function<void(const nlohmann::json& i_Result)>;
    using FailureCallback = std::function<void(const BackendError* i_Error)>;

    ksPlayFabCloudScriptExecutionRequest() = default;
    ksPlayFabCloudScriptExecutionRequest(std::string i_FunctionName, nlohmann::json i_Parameters, SuccessCallback i_OnSuccess,
                                         FailureCallback i_OnFail, std::string i_Context)
        : m_FunctionName(std::move(i_FunctionName)), m_Parameters(std::move(i_Parameters)), m_OnSuccess(std::move(i_OnSuccess)),
          m_OnFail(std::move(i_OnFail)), m_Context(std::move(i_Context))
    {
    }

    const std::string& functionName() const { return m_FunctionName; }
    // Null when the call has no parameters.
    const nlohmann::json& paramters() const { return m_Parameters; }
    // The manager adds the app version through this overload, in place, when the call is queued.
    nlohmann::json& paramters() { return m_Parameters; }
    const SuccessCallback& onSuccess() const { return m_OnSuccess; }
    const FailureCallback& onFail() const { return m_OnFail; }
    const std::string& context() const { return m_Context; }
    const std::string& backoffGroup() const { return m_BackoffGroup; }
    bool isCanceled() const { return m_Canceled; }

    void SetFunctionName(std::string i_Name) { m_FunctionName = std::move(i_Name); }
    void SetParameters(nlohmann::json i_Parameters) { m_Parameters = std::move(i_Parameters); }
    void SetOnSuccessCallback(SuccessCallback i_OnSuccess) { m_OnSuccess = std::move(i_OnSuccess); }
    void SetOnFailCallback(FailureCallback i_OnFail) { m_OnFail = std::move(i_OnFail); }
    void SetContext(std::string i_Context) { m_Context = std::move(i_Context); }
    // The manager sets the group as it queues the call, replacing a value set earlier.
    void SetBackoffGroup(std::string i_Group) { m_BackoffGroup = std::move(i_Group); }
    // One-way: nothing here clears the flag. It neither removes the request from the queue nor
    // drops its callbacks; whoever holds the request has to check isCanceled before sending or
    // answering.
    void Cancel() { m_Canceled = true; }

    // Only a non-empty context that matches exactly; an untagged call is never matched.
    bool CheckContext(const std::string& i_Context) const { return !m_Context.empty() && m_Context == i_Context; }

private:
    std::string m_FunctionName;
    nlohmann::json m_Parameters;
    SuccessCallback m_OnSuccess;
    FailureCallback m_OnFail;
    std::string m_Context;
    // Empty until the request is queued.
    std::string m_BackoffGroup;
    bool m_Canceled = false;
};
