/*
 * Drives the client API over HTTP and checks both the answers and the numeric error codes. A test
 * logs in, carries the returned ticket into further calls and reads the JSON back. Within a test,
 * state builds up step by step: later lines expect the balances, links and item ids that earlier
 * calls left, so the order of calls matters. Refused calls are mixed in between, and the totals
 * checked after them would be off if one had changed anything.
 */
#include "ServiceFixture.h"

#include "service/ServiceCrypto.h"

#include <chrono>

using nlohmann::json;

namespace
{
// The operations that must refuse a call without a live ticket. The logins are left out because
// they are what hands a ticket out. The list is kept by hand, so a new operation is covered only
// once it is added here.
const char* const kSessionOperations[] = {
    "LinkCustomID", "LinkAndroidDeviceID", "LinkIOSDeviceID", "LinkFacebookAccount", "UnlinkCustomID", "UnlinkAndroidDeviceID",
    "UnlinkIOSDeviceID", "UnlinkFacebookAccount", "GetTitleData", "GetUserData", "UpdateUserData", "UpdateUserTitleDisplayName",
    "GetPlayerStatistics", "UpdatePlayerStatistics", "GetUserInventory", "ConsumeItem", "PurchaseItem", "UnlockContainerItem",
    "GetCatalogItems", "GetStoreItems", "AddUserVirtualCurrency", "SubtractUserVirtualCurrency", "ExecuteCloudScript",
    "GetLeaderboard", "GetLeaderboardAroundPlayer", "GetFriendsList", "AddFriend", "RemoveFriend", "GetPlayerSegments", "GetTime",
};

// A copy of a request with some members changed.
json With(json i_Base, const json& i_Changes)
{
    // i_Base is a copy, so the caller's request stays usable for the next variation. Members are
    // added or replaced whole; a nested object isn't merged.
    i_Base.update(i_Changes);
    return i_Base;
}

// Token expiry in seconds since the epoch. Subtracting 7200 from it gives a time one hour in the
// past, which is how the tests make expired tokens.
int64_t InAnHour()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + 3600;
}

class ServiceApiTest : public ServiceFixture
{
};
}

TEST_F(ServiceApiTest, EveryCallButALoginNeedsALiveTicket)
{
    const Session session = Login("guest-1");
    EXPECT_EQ(session.ticket.size(), 64u);
    EXPECT_NE(Login("guest-2").ticket, session.ticket);
    for (const char* operation : kSessionOperations)
    {
        // Three tries: no ticket, a real ticket with one character too many, and the real one. The
        // last may still fail, since an empty body lacks what many operations need, so it only
        // must not fail for the ticket.
        EXPECT_EQ(ErrorOf(operation, json::object()), 1074) << operation;
        EXPECT_EQ(ErrorOf(operation, json::object(), session.ticket + "0"), 1074) << operation;
        EXPECT_NE(ErrorOf(operation, json::object(), session.ticket), 1074) << operation;
    }
    const json answer = Call("GetTime", json::object());
    EXPECT_EQ(answer["error"], "NotAuthenticated");
    EXPECT_EQ(answer["code"], 401);
    EXPECT_EQ(answer["status"], "Unauthorized");
    EXPECT_TRUE(answer["errorDetails"].is_object());
}

TEST_F(ServiceApiTest, BadInputGetsTheErrorAnswerAndTheServiceKeepsServing)
{
    const Session s = Login("guest");
    struct Case
    {
        const char* operation;
        std::string body;
        int code;
    };
    // Each body breaks one rule: unreadable or not an object (1004), unknown operation (1006), a
    // member of the wrong type or out of range (1000), too long (1005). 18446744073709551615 is
    // 2^64 - 1, one that no signed 64-bit amount can hold. The last body is 10 bytes over 1 MiB
    // and all spaces, so it isn't JSON either: 1005 shows that the length is judged before the
    // parsing.
    const Case cases[] = {
        {"GetTime", "{not json", 1004},
        {"GetTime", "[1,2]", 1004},
        {"NoSuchOperation", "{}", 1006},
        {"LoginWithCustomID", R"({"CustomId":5,"CreateAccount":true,"TitleId":"KESTRUNE"})", 1000},
        {"LoginWithCustomID", R"({"CustomId":"x","CreateAccount":"yes","TitleId":"KESTRUNE"})", 1000},
        {"LoginWithCustomID", R"({"CustomId":"","CreateAccount":true,"TitleId":"KESTRUNE"})", 1000},
        {"AddUserVirtualCurrency", R"({"VirtualCurrency":"01","Amount":"5"})", 1000},
        {"AddUserVirtualCurrency", R"({"VirtualCurrency":"01","Amount":18446744073709551615})", 1000},
        {"UpdateUserData", R"({"Data":{"k":5}})", 1000},
        {"UpdateUserData", R"({"Data":[]})", 1000},
        {"GetUserData", R"({"Keys":"k"})", 1000},
        {"UpdatePlayerStatistics", R"({"Statistics":[{"StatisticName":"level","Value":2.5}]})", 1000},
        {"GetTime", std::string(1024 * 1024 + 10, ' '), 1005},
    };
    for (const Case& c : cases)
    {
        const json answer = CallRaw(c.operation, c.body, s.ticket);
        // An accepted request has no errorCode and reads as 0, so it fails the comparison instead
        // of throwing. The cut keeps the megabyte of spaces out of the message.
        EXPECT_EQ(answer.value("errorCode", 0), c.code) << c.operation << " " << c.body.substr(0, 80);
    }
    // A GET on a real operation still gets a JSON answer, with the same code as an unknown
    // operation.
    auto wrongMethod = m_Client->Get("/Client/GetTime");
    ASSERT_TRUE(wrongMethod);
    EXPECT_EQ(json::parse(wrongMethod->body).value("errorCode", 0), 1006);
    // The same session still works after all the refused calls.
    EXPECT_EQ(Call("GetTime", json::object(), s.ticket)["code"], 200);
}

TEST_F(ServiceApiTest, LoginsFindOrCreateTheAccountOfEachIdentity)
{
    // CreateAccount starts as false so that the first try with each identity has to find an
    // account, and can't.
    const json base = {{"TitleId", "KESTRUNE"}, {"CreateAccount", false}};
    EXPECT_EQ(ErrorOf("LoginWithCustomID", With(base, {{"CustomId", "nobody"}})), 1001);
    // The title is wrong while the rest would create an account, so 1003 can only come from the
    // title.
    EXPECT_EQ(ErrorOf("LoginWithCustomID", {{"CustomId", "a"}, {"CreateAccount", true}, {"TitleId", "OTHER"}}), 1003);

    struct Case
    {
        const char* operation;
        json identity;
    };
    const std::string token = FacebookToken::Sign({"fb-1", "Ann"}, InAnHour(), kSecret);
    const Case cases[] = {
        {"LoginWithCustomID", {{"CustomId", "c-1"}}},
        {"LoginWithAndroidDeviceID", {{"AndroidDeviceId", "android-1"}}},
        {"LoginWithIOSDeviceID",
         {{"DeviceId", "apple-user-1"}, {"DeviceModel", ""}, {"OS", ""}, {"IdentityToken", AppleIdentityToken::Sign("apple-user-1", InAnHour(), kAppleSecret)}}},
        {"LoginWithFacebook", {{"AccessToken", token}}},
    };
    // Each identity goes through refused, created and found. NewlyCreated on the second try also
    // proves that the refused first try left no account behind, and the equal PlayFabId that the
    // third try found the same one.
    for (const Case& c : cases)
    {
        json request = With(base, c.identity);
        EXPECT_EQ(ErrorOf(c.operation, request), 1001) << c.operation;
        request["CreateAccount"] = true;
        const json created = Ok(c.operation, request, "");
        EXPECT_EQ(created["NewlyCreated"], true) << c.operation;
        const json again = Ok(c.operation, request, "");
        EXPECT_EQ(again["NewlyCreated"], false) << c.operation;
        EXPECT_EQ(again["PlayFabId"], created["PlayFabId"]) << c.operation;
    }

    // A ban is set by account id, so the account has to exist first. CreateAccount doesn't get
    // round it: the identity still leads to the banned account.
    const Session banned = Login("banned");
    ASSERT_TRUE(m_Service->SetAccountBanned(banned.playFabId, true));
    EXPECT_EQ(ErrorOf("LoginWithCustomID", {{"CustomId", "banned"}, {"CreateAccount", true}, {"TitleId", "KESTRUNE"}}), 1002);
}

TEST_F(ServiceApiTest, FacebookTokensMustCarryTheSharedSignature)
{
    const json base = {{"TitleId", "KESTRUNE"}, {"CreateAccount", true}};
    const std::string good = FacebookToken::Sign({"fb-2", "Bo"}, InAnHour(), kSecret);
    // Joins the part before the dot of fb-3's token to the rest of fb-2's, so both halves are
    // genuine but don't belong together. The two ids are equally long, so the dot found in one
    // token fits the other as well.
    const std::string tampered = FacebookToken::Sign({"fb-3", "Bo"}, InAnHour(), kSecret).substr(0, good.find('.')) + good.substr(good.find('.'));
    // In order: signed with another secret, expired an hour ago, the mixed token, and then texts
    // that are no token at all. They share one error code, so the answer doesn't tell which check
    // failed.
    for (const std::string& bad : {FacebookToken::Sign({"fb-2", "Bo"}, InAnHour(), "another-secret"),
                                   FacebookToken::Sign({"fb-2", "Bo"}, InAnHour() - 7200, kSecret), tampered, std::string("garbage"),
                                   std::string("a.b"), std::string()})
        EXPECT_EQ(ErrorOf("LoginWithFacebook", With(base, {{"AccessToken", bad}})), 1007) << bad;
    // The same request with the good token passes, so the refusals above were due to the tokens
    // alone.
    EXPECT_EQ(Call("LoginWithFacebook", With(base, {{"AccessToken", good}}))["code"], 200);
}

TEST_F(ServiceApiTest, AppleLoginsAndLinksNeedAnIdentityTokenIssuedToThatUser)
{
    const json base = {{"TitleId", "KESTRUNE"}, {"CreateAccount", true}, {"DeviceId", "001.apple.0000"}};
    const std::string good = AppleIdentityToken::Sign("001.apple.0000", InAnHour(), kAppleSecret);
    // The first token is signed correctly but for a different user, so a valid signature isn't
    // enough: the token must name the DeviceId sent with it. The Facebook token names the right
    // user but is signed with the other secret.
    for (const std::string& bad : {AppleIdentityToken::Sign("001.other.0000", InAnHour(), kAppleSecret),
                                   AppleIdentityToken::Sign("001.apple.0000", InAnHour(), "another-secret"),
                                   AppleIdentityToken::Sign("001.apple.0000", InAnHour() - 7200, kAppleSecret),
                                   FacebookToken::Sign({"001.apple.0000", ""}, InAnHour(), kSecret), std::string("garbage"), std::string()})
    {
        EXPECT_EQ(ErrorOf("LoginWithIOSDeviceID", With(base, {{"IdentityToken", bad}})), 1023) << bad;
        // Bad tokens of equal length share a guest account. That does no harm, because none of the
        // links succeeds.
        const Session guest = Login("apple-link-" + std::to_string(bad.size()));
        // ForceLink settles who owns an id, not whether the caller has proved it, so a bad token
        // is refused even when forced.
        EXPECT_EQ(ErrorOf("LinkIOSDeviceID", {{"DeviceId", "001.apple.0000"}, {"IdentityToken", bad}, {"ForceLink", true}}, guest.ticket), 1023);
    }
    EXPECT_EQ(ErrorOf("LoginWithIOSDeviceID", base), 1023) << "no token at all";
    EXPECT_EQ(Call("LoginWithIOSDeviceID", With(base, {{"IdentityToken", good}}))["code"], 200);
    const Session guest = Login("apple-guest");
    // The login above created an account that holds this DeviceId, so the guest can only take it
    // over by force.
    EXPECT_EQ(Call("LinkIOSDeviceID", {{"DeviceId", "001.apple.0000"}, {"IdentityToken", good}, {"ForceLink", true}}, guest.ticket)["code"], 200);
}

TEST_F(ServiceApiTest, LinksMoveOnlyWhenForcedAndUnlinksNameWhatIsMissing)
{
    const Session guest = Login("guest-device");
    const Session other = Login("other-device");
    const std::string token = FacebookToken::Sign({"fb-9", "Cy"}, InAnHour(), kSecret);

    EXPECT_EQ(Call("LinkFacebookAccount", {{"AccessToken", token}, {"ForceLink", false}}, guest.ticket)["code"], 200);
    // Linking what the account already has is an error even when forced, and so it is for the
    // custom id below, which the guest logged in with.
    EXPECT_EQ(ErrorOf("LinkFacebookAccount", {{"AccessToken", token}, {"ForceLink", true}}, guest.ticket), 1011);
    // Without force, a login held by another account gives the same 1011 for Facebook, while a
    // device id gives 1119 further down.
    EXPECT_EQ(ErrorOf("LinkFacebookAccount", {{"AccessToken", token}, {"ForceLink", false}}, other.ticket), 1011);
    EXPECT_EQ(ErrorOf("LinkCustomID", {{"CustomId", "guest-device"}, {"ForceLink", true}}, guest.ticket), 1011);
    EXPECT_EQ(Call("LinkAndroidDeviceID", {{"AndroidDeviceId", "and-1"}, {"ForceLink", false}}, guest.ticket)["code"], 200);
    EXPECT_EQ(ErrorOf("LinkAndroidDeviceID", {{"AndroidDeviceId", "and-1"}, {"ForceLink", false}}, other.ticket), 1119);

    // Forcing moves the Facebook login to the other account.
    EXPECT_EQ(Call("LinkFacebookAccount", {{"AccessToken", token}, {"ForceLink", true}}, other.ticket)["code"], 200);
    // With CreateAccount false the login has to find an existing account, so the id it returns
    // shows who holds the Facebook login now.
    const json login = Ok("LoginWithFacebook", {{"AccessToken", token}, {"CreateAccount", false}, {"TitleId", "KESTRUNE"}}, "");
    EXPECT_EQ(login["PlayFabId"], other.playFabId);

    // The forced move took the link away from the guest, so there is nothing left to unlink.
    EXPECT_EQ(ErrorOf("UnlinkFacebookAccount", json::object(), guest.ticket), 1014);
    EXPECT_EQ(ErrorOf("UnlinkCustomID", {{"CustomId", "not-mine"}}, guest.ticket), 1185);
    // The guest does have an Android link, and-1, but the id sent must match it. The iOS line gets
    // the same code without having any link.
    EXPECT_EQ(ErrorOf("UnlinkAndroidDeviceID", {{"AndroidDeviceId", "and-2"}}, guest.ticket), 1120);
    EXPECT_EQ(ErrorOf("UnlinkIOSDeviceID", {{"DeviceId", "ios"}}, guest.ticket), 1120);
    EXPECT_EQ(Call("UnlinkCustomID", {{"CustomId", "guest-device"}}, guest.ticket)["code"], 200);
    // The account still exists, but this id no longer leads to it.
    EXPECT_EQ(ErrorOf("LoginWithCustomID", {{"CustomId", "guest-device"}, {"CreateAccount", false}, {"TitleId", "KESTRUNE"}}), 1001);
    EXPECT_EQ(Call("UnlinkFacebookAccount", json::object(), other.ticket)["code"], 200);
}

TEST_F(ServiceApiTest, PlayerDataDisplayNamesAndStatisticsAreStoredPerPlayer)
{
    const Session a = Login("a");
    const Session b = Login("b");
    // A key the title doesn't have is left out of the answer and is no error.
    EXPECT_EQ(Ok("GetTitleData", {{"Keys", {"CloudScriptConfig", "Missing"}}}, a.ticket)["Data"].size(), 1u);

    EXPECT_EQ(Ok("UpdateUserData", {{"Data", {{"coins", "5"}, {"name", "x"}}}}, a.ticket)["DataVersion"], 1);
    // A null value deletes its key, and the deletion counts as an update, so the version goes from
    // 1 to 2. Only coins remains.
    EXPECT_EQ(Ok("UpdateUserData", {{"Data", {{"name", nullptr}}}}, a.ticket)["DataVersion"], 2);
    const json mine = Ok("GetUserData", {{"PlayFabId", ""}}, a.ticket);
    EXPECT_EQ(mine["Data"].size(), 1u);
    EXPECT_EQ(mine["Data"]["coins"]["Value"], "5");
    EXPECT_EQ(Ok("GetUserData", {{"PlayFabId", a.playFabId}, {"Keys", {"coins"}}}, a.ticket)["Data"]["coins"]["Value"], "5");
    EXPECT_TRUE(Ok("GetUserData", json::object(), b.ticket)["Data"].empty());
    // An unknown player is an error, unlike a known one without data, who gets an empty Data
    // object.
    EXPECT_EQ(ErrorOf("GetUserData", {{"PlayFabId", "0000000000000000"}}, b.ticket), 1001);

    EXPECT_EQ(Ok("UpdateUserTitleDisplayName", {{"DisplayName", "Sharpshooter"}}, a.ticket)["DisplayName"], "Sharpshooter");
    // Display names are unique across players, and a name of two letters is refused as bad input.
    EXPECT_EQ(ErrorOf("UpdateUserTitleDisplayName", {{"DisplayName", "Sharpshooter"}}, b.ticket), 1058);
    EXPECT_EQ(ErrorOf("UpdateUserTitleDisplayName", {{"DisplayName", "ab"}}, b.ticket), 1000);

    const json updates = {{"Statistics", {{{"StatisticName", "level"}, {"Value", 3}}, {{"StatisticName", "xpPoint"}, {"Value", -2}}}}};
    EXPECT_EQ(Call("UpdatePlayerStatistics", updates, a.ticket)["code"], 200);
    const json stats = Ok("GetPlayerStatistics", {{"StatisticNames", {"level", "matchWon"}}}, a.ticket)["Statistics"];
    // matchWon was never set, so it is missing from the answer rather than reported as 0.
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0], json({{"StatisticName", "level"}, {"Value", 3}, {"Version", 0}}));
    // Without a list of names the answer holds each statistic that was set: level and xpPoint.
    EXPECT_EQ(Ok("GetPlayerStatistics", json::object(), a.ticket)["Statistics"].size(), 2u);
    // Statistics must be known to the service by name. A Version, when sent, must match as well:
    // the stored one is 0, so 4 is refused.
    EXPECT_EQ(ErrorOf("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "coins"}, {"Value", 1}}}}}, a.ticket), 1021);
    EXPECT_EQ(ErrorOf("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "level"}, {"Value", 1}, {"Version", 4}}}}}, a.ticket), 1022);
    // A failed update keeps none of its entries.
    EXPECT_EQ(ErrorOf("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "level"}, {"Value", 9}}, {{"StatisticName", "bad"}, {"Value", 1}}}}}, a.ticket), 1021);
    EXPECT_EQ(Ok("GetPlayerStatistics", {{"StatisticNames", {"level"}}}, a.ticket)["Statistics"][0]["Value"], 3);
}

TEST_F(ServiceApiTest, CurrenciesPurchasesAndContainersKeepBalancesRight)
{
    const Session s = Login("buyer");
    json inventory = Ok("GetUserInventory", json::object(), s.ticket);
    EXPECT_EQ(inventory["VirtualCurrency"], json({{"01", 500}, {"02", 5}}));
    EXPECT_TRUE(inventory["Inventory"].empty());

    EXPECT_EQ(Ok("AddUserVirtualCurrency", {{"VirtualCurrency", "01"}, {"Amount", 25}}, s.ticket)["Balance"], 525);
    EXPECT_EQ(Ok("SubtractUserVirtualCurrency", {{"VirtualCurrency", "01"}, {"Amount", 25}}, s.ticket)["Balance"], 500);
    // The balance is 5, so taking 6 is refused instead of leaving -1.
    EXPECT_EQ(ErrorOf("SubtractUserVirtualCurrency", {{"VirtualCurrency", "02"}, {"Amount", 6}}, s.ticket), 1008);
    EXPECT_EQ(ErrorOf("AddUserVirtualCurrency", {{"VirtualCurrency", "03"}, {"Amount", 1}}, s.ticket), 1000);
    // The amount itself fits 32 bits, but added to the 500 already there it would pass the 32-bit
    // maximum.
    EXPECT_EQ(ErrorOf("AddUserVirtualCurrency", {{"VirtualCurrency", "01"}, {"Amount", 2147483647}}, s.ticket), 1000);

    // A purchase that would succeed; each refused try below changes a single member of it. The
    // price sent must equal the price in the store, so a client can't name its own.
    const json buy = {{"ItemId", "starter_pack"}, {"VirtualCurrency", "02"}, {"Price", 2}, {"CatalogVersion", "Main"}, {"StoreId", "Main"}};
    EXPECT_EQ(ErrorOf("PurchaseItem", With(buy, {{"Price", 1}}), s.ticket), 1013);
    EXPECT_EQ(ErrorOf("PurchaseItem", With(buy, {{"StoreId", "Nope"}}), s.ticket), 1010);
    EXPECT_EQ(ErrorOf("PurchaseItem", With(buy, {{"CatalogVersion", "Old"}}), s.ticket), 1012);
    // The box can't be bought by itself, though the bundle hands one out.
    EXPECT_EQ(ErrorOf("PurchaseItem", With(buy, {{"ItemId", "supply_box"}}), s.ticket), 1009);
    // Still one segment, so refused purchases don't count as spending. The second segment appears
    // after the real purchase.
    EXPECT_EQ(Ok("GetPlayerSegments", json::object(), s.ticket)["Segments"].size(), 1u);
    const json bought = Ok("PurchaseItem", buy, s.ticket)["Items"];
    ASSERT_EQ(bought.size(), 3u); // the bundle and its two items
    EXPECT_EQ(bought[1]["ItemId"], "supply_box");
    EXPECT_EQ(bought[2]["RemainingUses"], 1);
    EXPECT_EQ(Ok("GetPlayerSegments", json::object(), s.ticket)["Segments"][1]["Name"], "Spenders");

    // Opening uses up the box and its key, both of which came with the bundle, and the answer
    // names the two instances. VirtualCurrency in it is what the box gave, not the new balance.
    const json opened = Ok("UnlockContainerItem", {{"ContainerItemId", "supply_box"}, {"CatalogVersion", "Main"}}, s.ticket);
    EXPECT_EQ(opened["UnlockedItemInstanceId"], bought[1]["ItemInstanceId"]);
    EXPECT_EQ(opened["UnlockedWithItemInstanceId"], bought[2]["ItemInstanceId"]);
    EXPECT_EQ(opened["VirtualCurrency"], json({{"01", 150}}));
    EXPECT_EQ(ErrorOf("UnlockContainerItem", {{"ContainerItemId", "supply_box"}}, s.ticket), 1009);
    // The key was used up just above, yet the answer is 1017 and not 1009: whether the item is a
    // container is decided before whether the player has it.
    EXPECT_EQ(ErrorOf("UnlockContainerItem", {{"ContainerItemId", "crate_key"}}, s.ticket), 1017);

    inventory = Ok("GetUserInventory", json::object(), s.ticket);
    // Of the 5 in currency 02, the bundle cost 2.
    EXPECT_EQ(inventory["VirtualCurrency"], json({{"01", 700}, {"02", 3}})); // 500 + 50 bundled + 150 in the box
    ASSERT_EQ(inventory["Inventory"].size(), 1u);
    EXPECT_EQ(inventory["Inventory"][0]["ItemId"], "starter_pack");

    const json key = Ok("PurchaseItem", {{"ItemId", "crate_key"}, {"VirtualCurrency", "02"}, {"Price", 1}}, s.ticket)["Items"][0];
    // The key has one use, so consuming two is refused as a whole and the use is still there for
    // the call that takes one.
    EXPECT_EQ(ErrorOf("ConsumeItem", {{"ItemInstanceId", key["ItemInstanceId"]}, {"ConsumeCount", 2}}, s.ticket), 1016);
    // The bundle has no uses to count, which is a different error from having too few.
    EXPECT_EQ(ErrorOf("ConsumeItem", {{"ItemInstanceId", inventory["Inventory"][0]["ItemInstanceId"]}, {"ConsumeCount", 1}}, s.ticket), 1015);
    EXPECT_EQ(Ok("ConsumeItem", {{"ItemInstanceId", key["ItemInstanceId"]}, {"ConsumeCount", 1}}, s.ticket)["RemainingUses"], 0);
    // At 0 remaining uses the item leaves the inventory, so the same instance id is no longer
    // found.
    EXPECT_EQ(ErrorOf("ConsumeItem", {{"ItemInstanceId", key["ItemInstanceId"]}, {"ConsumeCount", 1}}, s.ticket), 1009);

    // A purchase the balance cannot pay changes nothing.
    const Session poor = Login("poor");
    Ok("PurchaseItem", buy, poor.ticket);
    Ok("PurchaseItem", buy, poor.ticket);
    EXPECT_EQ(ErrorOf("PurchaseItem", buy, poor.ticket), 1008);
    inventory = Ok("GetUserInventory", json::object(), poor.ticket);
    // 5 - 2 - 2 leaves 1, too little for a third bundle. The two that went through gave three
    // items each.
    EXPECT_EQ(inventory["VirtualCurrency"]["02"], 1);
    EXPECT_EQ(inventory["Inventory"].size(), 6u);
}

TEST_F(ServiceApiTest, CatalogueStoresLeaderboardsFriendsAndTime)
{
    const Session a = Login("a");
    const Session b = Login("b");
    const Session c = Login("c");
    EXPECT_EQ(Ok("GetCatalogItems", json::object(), a.ticket)["Catalog"].size(), 3u);
    const json store = Ok("GetStoreItems", {{"StoreId", "Main"}}, a.ticket);
    EXPECT_EQ(store["Store"].size(), 2u);
    EXPECT_EQ(ErrorOf("GetStoreItems", {{"StoreId", "Other"}}, a.ticket), 1010);

    int value = 10;
    // The value grows before it is sent, so a gets 20, b 30 and c 40, and the board runs c, b, a.
    for (const Session* s : {&a, &b, &c})
        Ok("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "xpPoint"}, {"Value", value += 10}}}}}, s->ticket);
    const json board = Ok("GetLeaderboard", {{"StatisticName", "xpPoint"}, {"StartPosition", 0}, {"MaxResultsCount", 2}}, a.ticket)["Leaderboard"];
    ASSERT_EQ(board.size(), 2u);
    // Other players' ids are not handed out; the caller's own entry keeps its id.
    EXPECT_EQ(board[0]["StatValue"], 40);
    EXPECT_FALSE(board[0].contains("PlayFabId"));
    EXPECT_EQ(board[1]["Position"], 1);
    // A window of one entry has room for the player alone, who is last of three at position 2.
    const json around = Ok("GetLeaderboardAroundPlayer", {{"StatisticName", "xpPoint"}, {"PlayFabId", ""}, {"MaxResultsCount", 1}}, a.ticket)["Leaderboard"];
    ASSERT_EQ(around.size(), 1u);
    EXPECT_EQ(around[0]["PlayFabId"], a.playFabId);
    EXPECT_EQ(around[0]["Position"], 2);
    EXPECT_EQ(ErrorOf("GetLeaderboard", {{"StatisticName", "xpPoint"}, {"StartPosition", 0}, {"MaxResultsCount", 0}}, a.ticket), 1000);

    EXPECT_EQ(Call("AddFriend", {{"FriendPlayFabId", b.playFabId}}, a.ticket)["code"], 200);
    // The refusals are a friend already on the list, an id that belongs to nobody, and the
    // caller's own id.
    EXPECT_EQ(ErrorOf("AddFriend", {{"FriendPlayFabId", b.playFabId}}, a.ticket), 1019);
    EXPECT_EQ(ErrorOf("AddFriend", {{"FriendPlayFabId", "FFFFFFFFFFFFFFFF"}}, a.ticket), 1001);
    EXPECT_EQ(ErrorOf("AddFriend", {{"FriendPlayFabId", a.playFabId}}, a.ticket), 1000);
    const json friends = Ok("GetFriendsList", {{"ExternalPlatformFriends", "None"}}, a.ticket)["Friends"];
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0]["FriendPlayFabId"], b.playFabId);
    EXPECT_EQ(Call("RemoveFriend", {{"FriendPlayFabId", b.playFabId}}, a.ticket)["code"], 200);
    EXPECT_EQ(ErrorOf("RemoveFriend", {{"FriendPlayFabId", b.playFabId}}, a.ticket), 1020);

    const std::string time = Ok("GetTime", json::object(), a.ticket)["Time"];
    // The length of the form YYYY-MM-DDTHH:MM:SS.mmmZ, with the T at index 10.
    ASSERT_EQ(time.size(), 24u);
    EXPECT_EQ(time[10], 'T');
    EXPECT_EQ(time.back(), 'Z');
}

TEST_F(ServiceApiTest, StoredStateOutlivesARestartOnTheSameDatabase)
{
    const Session s = Login("keeper");
    Ok("UpdateUserData", {{"Data", {{"k", "v"}}}}, s.ticket);
    const std::string path = (m_Dir / "service.db").string();
    // The client goes before the server it talks to, and the old service must be gone before a new
    // one opens the same database file.
    m_Client.reset();
    m_Service.reset();
    BackendService::Config config;
    config.databasePath = path;
    m_Service = std::make_unique<BackendService>(config);
    ASSERT_TRUE(m_Service->Start());
    // The port is read from the new service after Start, so the client has to be built anew.
    m_Client = std::make_unique<httplib::Client>("127.0.0.1", m_Service->port());
    // The ticket dates from before the restart, so this shows that sessions are kept in the
    // database along with the player data.
    EXPECT_EQ(Ok("GetUserData", json::object(), s.ticket)["Data"]["k"]["Value"], "v");
}
