// The service's handling of one request: the first line names the operation, the rest is the
// body. Every call runs with a live session ticket, so calls past the login check are reached.
#include "service/CloudFunctions.h"
#include "service/Database.h"
#include "service/ServiceApi.h"
#include "service/ServiceContent.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include "BuildConfig.h"

namespace
{
struct Service
{
    Service() : content(ServiceContent::Load(KS_DATA_DIR)), db(":memory:")
    {
        RegisterGameCloudFunctions(functions);
        api = std::make_unique<ServiceApi>(db, content, functions, "fuzz-secret");
        api->store().CreateSchema();
        api->store().SeedTitleData();
        const ServiceAnswer login = api->Handle("LoginWithCustomID", R"({"CustomId":"fuzz","CreateAccount":true,"TitleId":"KESTRUNE"})", "");
        ticket = nlohmann::json::parse(login.body)["data"]["SessionTicket"].get<std::string>();
    }
    ServiceContent content;
    Database db;
    CloudFunctionRegistry functions;
    std::unique_ptr<ServiceApi> api;
    std::string ticket;
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* i_Data, size_t i_Size)
{
    // A fresh database now and then: the state the calls pile up would otherwise grow without end.
    static std::unique_ptr<Service> s_Service;
    static int s_Runs = 0;
    if (!s_Service || ++s_Runs % 2000 == 0)
    {
        s_Service.reset();
        s_Service = std::make_unique<Service>();
    }
    const std::string input(reinterpret_cast<const char*>(i_Data), i_Size);
    const size_t newline = input.find('\n');
    const std::string operation = newline == std::string::npos ? input : input.substr(0, newline);
    const std::string body = newline == std::string::npos ? std::string() : input.substr(newline + 1);
    const ServiceAnswer answer = s_Service->api->Handle(operation, body, s_Service->ticket);
    if (!nlohmann::json::accept(answer.body))
        __builtin_trap();
    return 0;
}
