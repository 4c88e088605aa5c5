/*
 * Replaces the network transport with answers chosen by a test function, timed by engine frames. A
 * sent request is logged for good and also put in a pending list; at the start of later frames the
 * responder is asked about it, and an answer moves it out of the list and into its callback. The
 * object registers itself with both the engine and the static client, so both must let go of it
 * before it dies.
 */
#pragma once
#include "engine/core/Engine.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendTransport.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A back end scripted by the test: each request that the responder answers gets its answer
// at the start of the frame after it was sent; one the responder holds back stays in flight
// until it answers (the responder is asked again each frame).
class ScriptedBackend final : public BackendTransport, public EngineSystem
{
public:
    struct Sent
    {
        std::string operation;
        nlohmann::json body;
        double gameTime = 0.0;
        uint64_t frame = 0;
    };
    using Responder = std::function<std::optional<WebResponse>(const Sent& i_Request)>;

    static WebResponse Ok(nlohmann::json i_Data)
    {
        return {200, nlohmann::json{{"code", 200}, {"status", "OK"}, {"data", std::move(i_Data)}}.dump(), "", false};
    }
    // The HTTP status is also written as the body's code, while the service's own error number
    // goes in errorCode.
    static WebResponse Error(int i_Code, const std::string& i_Name, long i_HttpStatus = 400)
    {
        const nlohmann::json body = {{"code", i_HttpStatus}, {"status", "BadRequest"}, {"error", i_Name}, {"errorCode", i_Code},
                                     {"errorMessage", i_Name + " happened"}, {"errorDetails", nlohmann::json::object()}};
        return {i_HttpStatus, body.dump(), "", false};
    }
    // A cloud function's answer, with a script error when a name is given.
    static WebResponse CloudResult(nlohmann::json i_Result, const std::string& i_ScriptError = "")
    {
        // A script error travels inside a successful reply: HTTP 200 with an Error entry beside
        // the result.
        nlohmann::json data = {{"FunctionName", "f"}, {"FunctionResult", std::move(i_Result)}};
        if (!i_ScriptError.empty())
            data["Error"] = {{"Error", i_ScriptError}, {"Message", "thrown"}, {"StackTrace", "at f"}};
        return Ok(std::move(data));
    }

    explicit ScriptedBackend(Engine& i_Engine) : m_Engine(i_Engine)
    {
        m_Engine.AddSystem(this);
        BackendClient::SetTransport(this);
    }
    ~ScriptedBackend() override
    {
        // Transfers are stopped while this object is still the transport; after that nothing may
        // keep a pointer to it.
        BackendClient::StopAllTransfers();
        BackendClient::SetTransport(nullptr);
        m_Engine.RemoveSystem(this);
    }

    void SetResponder(Responder i_Responder) { m_Responder = std::move(i_Responder); }
    const std::vector<Sent>& sent() const { return m_Sent; }
    // The cloud functions called, in order.
    std::vector<std::string> functionsCalled() const
    {
        std::vector<std::string> names;
        for (const Sent& s : m_Sent)
            if (s.operation == "ExecuteCloudScript")
                names.push_back(s.body.value("FunctionName", ""));
        return names;
    }
    // Gives the first call of that name, or null. The pointer goes into a growing vector, so a
    // later Send can invalidate it.
    const Sent* FindCall(const std::string& i_FunctionName) const
    {
        for (const Sent& s : m_Sent)
            if (s.operation == "ExecuteCloudScript" && s.body.value("FunctionName", "") == i_FunctionName)
                return &s;
        return nullptr;
    }
    size_t inFlight() const { return m_Pending.size(); }

    WebRequestId Send(WebRequest i_Request, WebClient::Callback i_Done) override
    {
        // The operation is the last part of the URL path, for example "ExecuteCloudScript".
        const std::string operation = i_Request.url.substr(i_Request.url.rfind('/') + 1);
        Sent sent{operation, nlohmann::json::parse(i_Request.body, nullptr, false), m_Engine.time(), m_Engine.frameCount()};
        m_Sent.push_back(sent);
        // Incrementing first makes the ids start at 1, so 0 is never handed out.
        m_Pending.push_back({++m_NextId, std::move(sent), std::move(i_Done)});
        return m_NextId;
    }
    void Cancel(WebRequestId i_Id) override
    {
        // A cancelled request gets no callback, and an unknown id changes nothing.
        std::erase_if(m_Pending, [&](const Pending& p) { return p.id == i_Id; });
    }

    void OnBeginFrame() override
    {
        // Answers are collected first and delivered after the loop, because a callback may send or
        // cancel and so change the pending list.
        std::vector<Pending> due;
        std::erase_if(m_Pending, [&](Pending& p) {
            // A request sent in frame 10 is first considered in frame 11; without a responder it
            // stays pending.
            if (p.sent.frame >= m_Engine.frameCount() || !m_Responder)
                return false;
            std::optional<WebResponse> answer = m_Responder(p.sent);
            if (!answer)
                return false;
            p.answer = std::move(*answer);
            due.push_back(std::move(p));
            return true;
        });
        for (Pending& p : due)
            p.done(p.answer);
    }

private:
    struct Pending
    {
        WebRequestId id = 0;
        Sent sent;
        WebClient::Callback done;
        WebResponse answer;
    };
    Engine& m_Engine;
    Responder m_Responder;
    std::vector<Sent> m_Sent;
    std::vector<Pending> m_Pending;
    WebRequestId m_NextId = 0;
};
