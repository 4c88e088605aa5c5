/*
 * Checks that named server functions can be run through the service's ExecuteCloudScript call. The
 * fixture registers three small functions, then each test logs in, calls through Execute with its
 * session ticket and reads the JSON answer. A function that throws is still an answered call, with
 * code 200 and an Error object in data, while a bad name or request gets an errorCode instead.
 */
#include "ServiceFixture.h"

#include <stdexcept>

using nlohmann::json;

namespace
{
class CloudFunctionTest : public ServiceFixture
{
protected:
    void RegisterFunctions(CloudFunctionRegistry& o_Registry) override
    {
        o_Registry.Register("echo", [](CloudContext& i_Context, const json& i_Parameters) {
            return json{{"caller", i_Context.playFabId}, {"parameters", i_Parameters}};
        });
        // The return type is spelled out because the body only throws, so it would be deduced as
        // void. Both writes come before the throw so that there is something to undo.
        o_Registry.Register("grantThenFail", [](CloudContext& i_Context, const json&) -> json {
            i_Context.store.ChangeCurrency(i_Context.playFabId, "01", 100);
            i_Context.store.SetUserValue(i_Context.playFabId, "granted", "yes");
            throw std::runtime_error("out of stock");
        });
        o_Registry.Register("grant", [](CloudContext& i_Context, const json&) {
            return json(i_Context.store.ChangeCurrency(i_Context.playFabId, "01", 100));
        });
    }

    json Execute(const std::string& i_Name, const json& i_Parameters, const std::string& i_Ticket)
    {
        return Call("ExecuteCloudScript", {{"FunctionName", i_Name}, {"FunctionParameter", i_Parameters}, {"RevisionSelection", "Live"}, {"SpecificRevision", 0}},
                    i_Ticket);
    }
};
}

TEST_F(CloudFunctionTest, RunsTheNamedFunctionForTheCaller)
{
    const Session s = Login("player");
    const json answer = Execute("echo", {{"level", "3"}}, s.ticket);
    ASSERT_EQ(answer["code"], 200);
    EXPECT_EQ(answer["data"]["FunctionName"], "echo");
    EXPECT_EQ(answer["data"]["FunctionResult"], json({{"caller", s.playFabId}, {"parameters", {{"level", "3"}}}}));
    EXPECT_FALSE(answer["data"].contains("Error"));
    // The starting balance of 500 plus the 100 granted; a null parameter is accepted.
    EXPECT_EQ(Execute("grant", nullptr, s.ticket)["data"]["FunctionResult"], 600);
}

TEST_F(CloudFunctionTest, UnknownNamesAreTheServicesErrorAndNamesAreExact)
{
    const Session s = Login("player");
    for (const char* name : {"missing", "Echo", "echo "})
        EXPECT_EQ(Execute(name, json::object(), s.ticket).value("errorCode", 0), 1018) << name;
    // Built by hand because Execute always asks for the Live revision.
    EXPECT_EQ(Call("ExecuteCloudScript", {{"FunctionName", "echo"}, {"RevisionSelection", "Newest"}}, s.ticket).value("errorCode", 0), 1000);
}

TEST_F(CloudFunctionTest, AThrowingFunctionAnswersAScriptErrorAndKeepsNoChange)
{
    const Session s = Login("player");
    const json answer = Execute("grantThenFail", json::object(), s.ticket);
    ASSERT_EQ(answer["code"], 200);
    EXPECT_TRUE(answer["data"]["FunctionResult"].is_null());
    EXPECT_EQ(answer["data"]["Error"]["Error"], "CloudScriptException");
    EXPECT_EQ(answer["data"]["Error"]["Message"], "out of stock");
    EXPECT_TRUE(answer["data"]["Error"]["StackTrace"].is_string());
    // 500 is the starting balance; 600 would mean the grant outlived the throw.
    EXPECT_EQ(Ok("GetUserInventory", json::object(), s.ticket)["VirtualCurrency"]["01"], 500);
    EXPECT_TRUE(Ok("GetUserData", json::object(), s.ticket)["Data"].empty());
}
