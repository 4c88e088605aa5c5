/*
 * Covers the account side of the game's cloud functions: the session ticket they need, the setup
 * of a new account, the player's name and picture, the client version check, the tutorial
 * achievement and the device report. Tests make their calls through the fixture and read the
 * stored data back. Where a call must have no effect, they compare snapshots taken before and
 * after it.
 */
#include "GameServerFixture.h"

#include "game/backend/results/ksCheckClientVersionResult.h"

namespace
{
// Adds nothing to the fixture; it gives these tests a suite name of their own.
class AccountTest : public GameServerFixture
{
};
}

TEST_F(AccountTest, EveryGameFunctionNeedsASessionTicket)
{
    for (const char* name : {"UploadDeviceAndOSInfo", "CheckUser", "UpdatePlayerInfo", "CheckFreeCoins", "CheckLastLogin", "UnlockAchievement",
                             "CheckClientVersion", "selectOpponent", "EnterScenery", "MatchPlayed", "WriteReplay", "BuyWeaponRepair", "PurchaseCrate",
                             "BuyStoreCoinsEntry", "CollectAchivement", "RedeemFreeCoins", "RedeemSponsoredFreeCoins"})
    {
        // With no ticket given, CallRaw sends no X-Authorization header at all; the next call
        // sends one the service does not know. Both must end in the same error.
        EXPECT_EQ(ErrorOf("ExecuteCloudScript", {{"FunctionName", name}, {"FunctionParameter", json::object()}}), 1074) << name;
        EXPECT_EQ(ErrorOf("ExecuteCloudScript", {{"FunctionName", name}, {"FunctionParameter", json::object()}}, "not-a-ticket"), 1074) << name;
    }
}

TEST_F(AccountTest, CheckUserSetsUpANewAccountOnce)
{
    // Login and not NewPlayer, which would already have run CheckUser.
    const Session s = Login("new");
    EXPECT_EQ(Result("CheckUser", nullptr, s.ticket), "CHECK_COMPLETED");
    const json weapons = Stored(s, "playerweapon")["playerweapon"];
    // The checks below index the first weapon, so the test stops here if there is none.
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_EQ(weapons[0]["weaponId"], "Weap01_Iron");
    // This and the precision id come from the weapon's row in TitleDocuments: maintenance 10 and
    // precisionmin P1.
    EXPECT_EQ(weapons[0]["maintenance"], "10");
    EXPECT_EQ(weapons[0]["precisionId"], "P1");
    EXPECT_EQ(weapons[0]["precisionStep"], "0");
    EXPECT_EQ(Data(s)["EquippedWeapon"]["Value"], "Weap01_Iron");
    EXPECT_EQ(Stored(s, "achievement"), json::parse(R"([{"id":"Ach001","state":"0"},{"id":"Ach002","state":"0"},{"id":"Ach029","state":"0"}])"));
    EXPECT_EQ(Stored(s, "Victories")["match"], "0");
    EXPECT_EQ(Stored(s, "Victories")["categories"].size(), 3u);
    EXPECT_EQ(Stored(s, "AchievementStats")["Raggiungi_Il_Livello_X"], "1");
    EXPECT_EQ(Stored(s, "LastUnlockedAchievements"), json::array());
    EXPECT_EQ(Stored(s, "PlayerAdditionalData")["lastMatchLost"], "true");
    EXPECT_EQ(Stored(s, "PlayerCratesData")["crates"], json::array());
    EXPECT_EQ(Statistic(s, "level"), 1);
    // Statistic gives -1 for a missing entry, so a 0 here proves that the statistic was stored.
    for (const char* name : {"globalChartPoint", "matchPlayed", "matchWon", "perfectHit", "targhetHit", "totalShoot", "xpPoint"})
        EXPECT_EQ(Statistic(s, name), 0) << name;
    EXPECT_EQ(Balance(s, "01"), 500);
    EXPECT_EQ(Balance(s, "02"), 5);

    // A second check keeps what the account has become.
    Ok("UpdateUserData", {{"Data", {{"EquippedWeapon", "Weap02_Iron"}}}}, s.ticket);
    // The weapon was changed just before, so a setup that ran again would put Weap01_Iron back.
    EXPECT_EQ(Result("CheckUser", nullptr, s.ticket), "CHECK_COMPLETED");
    EXPECT_EQ(Data(s)["EquippedWeapon"]["Value"], "Weap02_Iron");
}

TEST_F(AccountTest, UpdatePlayerInfoStoresOnlyAValidNameAndPicture)
{
    const Session s = NewPlayer("p");
    struct Case
    {
        // Held as JSON and not as strings, so that a case can also send a number or null.
        json name;
        json picture;
        bool accepted;
    };
    // The names mark both ends of the accepted length, 3 to 25 characters: "Abe" passes and "Al"
    // does not, 25 characters pass and 26 do not. Control characters, 0x7F included, are refused
    // at a length that would pass. A picture is either empty or an http or https address with a
    // host and no space.
    const Case cases[] = {
        {"Abe", "", true},
        {"A twenty-five char name!!", "https://pictures.example/a.png", true},
        {"\xC3\x89lo", "http://pictures.example/b.png", true}, // three characters, four bytes
        {"Al", "", false},
        {"A twenty-six char name!!!!", "", false},
        {"Tab\there", "", false},
        {"Del\x7F", "", false},
        {"Abe", "ftp://pictures.example/a.png", false},
        {"Abe", "https://", false},
        {"Abe", "https://pictures.example/a b.png", false},
        {42, "", false},
        {"Abe", 7, false},
        {nullptr, "", false},
    };
    for (const Case& c : cases)
    {
        // Taken anew for each case, because the accepted cases change the stored name and picture;
        // a refused case has to leave the state of the moment before it.
        const json before = Snapshot(s);
        json parameters = {{"playerName", c.name}, {"profileImageUrl", c.picture}};
        if (c.accepted)
        {
            EXPECT_EQ(Result("UpdatePlayerInfo", parameters, s.ticket), "OK") << parameters.dump();
            EXPECT_EQ(Data(s)["PlayerName"]["Value"], c.name);
            EXPECT_EQ(Data(s)["profileImageUrl"]["Value"], c.picture);
        }
        else
        {
            EXPECT_TRUE(Fails("UpdatePlayerInfo", parameters, s.ticket)) << parameters.dump();
            EXPECT_EQ(Snapshot(s), before) << parameters.dump();
        }
    }
}

TEST_F(AccountTest, CheckClientVersionAgainstTheMinimumOfThePlatform)
{
    const Session s = NewPlayer("p");
    // Version parts compare as numbers, so 1.10 is above 1.2.0, and a missing part counts as 0, so
    // 1.2 equals 1.2.0. The same 1.2.5 that would do for android fails the ios minimum of 1.3.
    // Text that is no version gets a FAIL answer, not a script error.
    const std::pair<json, const char*> cases[] = {
        {{{"clientVersion", "1.2.0"}, {"clientPlatform", "android"}}, "OK"},
        {{{"clientVersion", "1.10"}, {"clientPlatform", "android"}}, "OK"},
        {{{"clientVersion", "1.2"}, {"clientPlatform", "android"}}, "OK"},
        {{{"clientVersion", "1.1.9"}, {"clientPlatform", "android"}}, "FAIL"},
        {{{"clientVersion", "1.2.5"}, {"clientPlatform", "ios"}}, "FAIL"},
        {{{"clientVersion", "1.3.0"}, {"clientPlatform", "ios"}}, "OK"},
        {{{"clientVersion", "one"}, {"clientPlatform", "android"}}, "FAIL"},
    };
    for (const auto& [parameters, code] : cases)
    {
        const json answer = Result("CheckClientVersion", parameters, s.ticket);
        // Read with the client's own result class, so the test also checks that the client can
        // understand the answer.
        const std::optional<ksCheckClientVersionResult> result = ksCheckClientVersionResult::Build(&answer);
        ASSERT_TRUE(result) << answer.dump();
        EXPECT_EQ(result->code(), code) << parameters.dump();
    }
    // A version that is missing, or is not text, is a script error, unlike the unreadable text
    // above.
    EXPECT_TRUE(Fails("CheckClientVersion", json::object(), s.ticket));
    EXPECT_TRUE(Fails("CheckClientVersion", {{"clientVersion", 12}}, s.ticket));
}

TEST_F(AccountTest, OnlyTheTutorialAchievementIsUnlockedByTheClientAndOnlyOnce)
{
    const Session s = NewPlayer("p");
    // A known achievement that the client may not unlock is answered with FAIL, an ordinary
    // result, so Result is used and not Fails.
    EXPECT_EQ(Result("UnlockAchievement", {{"achievementId", "Ach001"}}, s.ticket), "FAIL");
    EXPECT_EQ(Result("UnlockAchievement", {{"achievementId", "Ach029"}}, s.ticket), "OK");
    // Index 2 is Ach029, the third row of the Achievements document.
    EXPECT_EQ(Stored(s, "achievement")[2], json::parse(R"({"id":"Ach029","state":"1"})"));
    EXPECT_EQ(Stored(s, "achievement")[0]["state"], "0");
    EXPECT_EQ(Stored(s, "LastUnlockedAchievements"), json::parse(R"([{"id":"Ach029"}])"));
    EXPECT_EQ(Stored(s, "AchievementStats")["CompletaTurorial"], "1");
    const json before = Snapshot(s);
    EXPECT_EQ(Result("UnlockAchievement", {{"achievementId", "Ach029"}}, s.ticket), "FAIL");
    // The repeated unlock must not add a second entry to LastUnlockedAchievements or raise the
    // count.
    EXPECT_EQ(Snapshot(s), before);
    EXPECT_TRUE(Fails("UnlockAchievement", {{"achievementId", json::array()}}, s.ticket));
}

TEST_F(AccountTest, DeviceReportIsKeptOnTheServerOnly)
{
    const Session s = NewPlayer("p");
    const json before = Snapshot(s);
    EXPECT_EQ(Result("UploadDeviceAndOSInfo", {{"deviceModel", "Desk"}, {"deviceType", "Desktop"}, {"loginType", "Guest"}, {"appVersion", "0.1.0"}}, s.ticket),
              json::object());
    // Snapshot reads what the player can fetch, so the report must not show up in the player's
    // data, currencies or statistics.
    EXPECT_EQ(Snapshot(s), before);
    // A model name of 300 characters is refused, and so are parameters that are an array instead
    // of an object.
    EXPECT_TRUE(Fails("UploadDeviceAndOSInfo", {{"deviceModel", std::string(300, 'x')}}, s.ticket));
    EXPECT_TRUE(Fails("UploadDeviceAndOSInfo", json::array({1}), s.ticket));
}
