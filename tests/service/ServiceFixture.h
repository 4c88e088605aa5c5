#pragma once
#include "service/BackendService.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// A service on a free loopback port over a fresh database, and a raw HTTP client for it.
class ServiceFixture : public ::testing::Test
{
protected:
    static constexpr const char* kSecret = "test-facebook-secret";
    static constexpr const char* kAppleSecret = "test-apple-secret";

    void SetUp() override
    {
        m_Dir = std::filesystem::temp_directory_path() / ("ks_service_" + std::to_string(::getpid()) + "_" + std::to_string(s_Counter++));
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        m_Config.databasePath = (m_Dir / "service.db").string();
        m_Config.facebookSecret = kSecret;
        m_Config.appleSecret = kAppleSecret;
        m_Config.allowClientEconomyWrites = true;
        Configure(m_Config);
        StartService();
    }

    // Stops the service, lets the test change its database file, and starts it again on it
    // with the same settings.
    void RestartService(const std::function<void(const std::string& i_DatabasePath)>& i_WhileStopped)
    {
        m_Client.reset();
        m_Service.reset();
        i_WhileStopped(m_Config.databasePath);
        StartService();
    }

    void StartService()
    {
        m_Service = std::make_unique<BackendService>(m_Config);
        RegisterFunctions(m_Service->cloudFunctions());
        std::string error;
        ASSERT_TRUE(m_Service->Start(&error)) << error;
        m_Client = std::make_unique<httplib::Client>("127.0.0.1", m_Service->port());
    }

    void TearDown() override
    {
        m_Client.reset();
        m_Service.reset();
        std::filesystem::remove_all(m_Dir);
    }

    virtual void RegisterFunctions(CloudFunctionRegistry&) {}
    // Last word on the service's settings; the fixture lets clients write currencies and statistics.
    virtual void Configure(BackendService::Config&) {}

    // The whole wire answer; the HTTP status must agree with its code.
    nlohmann::json Call(const std::string& i_Operation, const nlohmann::json& i_Body, const std::string& i_Ticket = "")
    {
        return CallRaw(i_Operation, i_Body.dump(), i_Ticket);
    }

    nlohmann::json CallRaw(const std::string& i_Operation, const std::string& i_Body, const std::string& i_Ticket = "")
    {
        httplib::Headers headers;
        if (!i_Ticket.empty())
            headers.emplace("X-Authorization", i_Ticket);
        auto result = m_Client->Post(("/Client/" + i_Operation).c_str(), headers, i_Body, "application/json");
        if (!result)
        {
            ADD_FAILURE() << "no answer to " << i_Operation;
            return nullptr;
        }
        nlohmann::json answer = nlohmann::json::parse(result->body, nullptr, false);
        EXPECT_TRUE(answer.is_object()) << result->body;
        if (answer.is_object())
        {
            EXPECT_EQ(answer["code"], result->status) << result->body;
        }
        return answer;
    }

    // The data of a successful call.
    nlohmann::json Ok(const std::string& i_Operation, const nlohmann::json& i_Body, const std::string& i_Ticket)
    {
        nlohmann::json answer = Call(i_Operation, i_Body, i_Ticket);
        EXPECT_EQ(answer["code"], 200) << i_Operation << ": " << answer.dump();
        return answer["data"];
    }

    // The error number of a failed call.
    int ErrorOf(const std::string& i_Operation, const nlohmann::json& i_Body, const std::string& i_Ticket = "")
    {
        nlohmann::json answer = Call(i_Operation, i_Body, i_Ticket);
        return answer.contains("errorCode") ? answer["errorCode"].get<int>() : 0;
    }

    struct Session
    {
        std::string playFabId;
        std::string ticket;
    };

    Session Login(const std::string& i_CustomId)
    {
        nlohmann::json data = Ok("LoginWithCustomID", {{"CustomId", i_CustomId}, {"CreateAccount", true}, {"TitleId", "KESTRUNE"}}, "");
        return {data.value("PlayFabId", ""), data.value("SessionTicket", "")};
    }

    std::filesystem::path m_Dir;
    BackendService::Config m_Config;
    std::unique_ptr<BackendService> m_Service;
    std::unique_ptr<httplib::Client> m_Client;
    static inline int s_Counter = 0;
};
