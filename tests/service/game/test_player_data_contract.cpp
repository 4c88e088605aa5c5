// What the server stores is what the client's player-data mirror reads and writes back.
#include "GameServerFixture.h"

#include "game/gamedata/ksPlayFabPlayerData.h"

namespace
{
using ojson = nlohmann::ordered_json;

class PlayerDataContractTest : public GameServerFixture
{
protected:
    // The seeded opponent's two turns of 9 and 8 add up to 17, the opponentScore that Veteran
    // reports, so the outcomes follow from the player scores alone.
    json SeedReplays() override { return {{"replays", json::array({Seed("Scenario01", 1, "SEED-A", {9, 8})})}}; }

    // Gives the raw stored text rather than parsed JSON, because the mirror's Parse methods take
    // text. A key the server has not stored comes back as an empty string, which the callers must
    // tell apart from real data.
    std::string Text(const Session& i_Session, const char* i_Key)
    {
        const json data = Data(i_Session);
        return data.contains(i_Key) ? data[i_Key]["Value"].get<std::string>() : "";
    }

    // A few weeks of play: matches won and lost, a crate, a repair.
    Session Veteran()
    {
        const Session s = NewPlayer("veteran");
        Result("UnlockAchievement", {{"achievementId", "Ach029"}}, s.ticket);
        // Against 17 these scores make a win, a loss and a win. Each match is reported as "won",
        // yet the test below expects 2 wins and 1 loss, so the stored record has to follow the
        // scores and not the claimed result.
        for (const char* score : {"19", "3", "18"})
        {
            Result("selectOpponent", {{"scenary", "Scenario01"}, {"level", 1}}, s.ticket);
            Result("EnterScenery", {{"sceneryId", "Scenario01"}, {"equippedWeaponId", "Weap01_Iron"}, {"adWatched", "0"}}, s.ticket);
            Result("MatchPlayed", {{"sceneryId", "Scenario01"}, {"weaponId", "Weap01_Iron"}, {"result", "won"}, {"playerScore", score},
                                   {"opponentScore", "17"}, {"shots", "2"}, {"perfectHit", "1"}, {"targetHit", "2"}, {"adWatched", "0"},
                                   {"isTraining", "false"}, {"matchLeft", "false"}},
                   s.ticket);
        }
        m_Draws = {10, 0, 0};
        EXPECT_EQ(Result("PurchaseCrate", {{"crateId", "Crate01"}}, s.ticket)["code"], "200");
        // The two purchases answer success with different codes, "200" for the crate and "OK" for
        // the repair, so the checks can't share one value.
        EXPECT_EQ(Result("BuyWeaponRepair", {{"weaponId", "Weap01_Iron"}}, s.ticket)["code"], "OK");
        return s;
    }
};
}

TEST_F(PlayerDataContractTest, TheMirrorWritesBackExactlyWhatTheServerStored)
{
    const Session s = Veteran();
    ksPlayFabPlayerData mirror;
    struct Key
    {
        const char* name;
        // Pointers to the mirror's members let one loop run the same round trip for each key. A
        // new key needs a row with its stored name and its matching Parse and Serialize pair.
        void (ksPlayFabPlayerData::*read)(const std::optional<std::string>&);
        std::string (ksPlayFabPlayerData::*write)() const;
    };
    const Key keys[] = {
        {"achievement", &ksPlayFabPlayerData::ParseAchievements, &ksPlayFabPlayerData::SerializeAchievements},
        {"AchievementStats", &ksPlayFabPlayerData::ParseAchievementStats, &ksPlayFabPlayerData::SerializeAchievementStats},
        {"Victories", &ksPlayFabPlayerData::ParseVictories, &ksPlayFabPlayerData::SerializeVictories},
        {"PlayerAdditionalData", &ksPlayFabPlayerData::ParseAdditionalData, &ksPlayFabPlayerData::SerializeAdditionalData},
        {"PlayerCratesData", &ksPlayFabPlayerData::ParseCratesData, &ksPlayFabPlayerData::SerializeCrateData},
    };
    for (const Key& key : keys)
    {
        const std::string stored = Text(s, key.name);
        // Stops here when the key is missing, since parsing and comparing an empty text would tell
        // nothing about the layout.
        ASSERT_FALSE(stored.empty()) << key.name;
        (mirror.*key.read)(stored);
        // Member order is part of the layout: compared as ordered documents.
        EXPECT_EQ(ojson::parse((mirror.*key.write)()), ojson::parse(stored)) << key.name;
    }
}

TEST_F(PlayerDataContractTest, TheMirrorReadsTheWeaponsAndTheirEquippedOne)
{
    const Session s = Veteran();
    ksPlayFabPlayerData mirror;
    mirror.ParsePlayerWeapons(Text(s, "playerweapon"));
    mirror.ParseEquippedWeapon(Text(s, "EquippedWeapon"));
    // The count is asserted first because the checks below dereference weapons 0 and 1.
    ASSERT_EQ(mirror.playerWeapons().weaponCount(), 2);
    EXPECT_EQ(mirror.playerWeapons().GetWeapon(0)->id(), "Weap01_Iron");
    EXPECT_EQ(mirror.playerWeapons().GetWeapon(0)->maintenance(), 10); // repaired
    EXPECT_EQ(mirror.playerWeapons().GetWeapon(1)->id(), "Weap02_Iron");
    EXPECT_EQ(mirror.playerWeapons().GetWeapon(1)->maintenance(), 8);
    EXPECT_EQ(mirror.equippedWeapon().weaponId(), "Weap01_Iron");
    mirror.ParseVictories(Text(s, "Victories"));
    // Three matches with player scores 19, 3 and 18 against 17 give 2 wins and 1 loss on
    // Scenario01.
    EXPECT_EQ(mirror.victories().match(), 3);
    EXPECT_EQ(mirror.victories().win(), 2);
    EXPECT_EQ(mirror.victories().GetLoseForScenery("Scenario01"), 1);
}
