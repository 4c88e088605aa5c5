/*
 * Checks the local copy of the player's stored data: how each key is read, which events are
 * raised, what a failed or partial load leaves behind, and how everything is written out again.
 * Tests either call the readers directly or put values in m_Stored and refresh, in which case a
 * scripted backend turns them into an answer that the engine delivers over a few frames. Most
 * records are JSON kept as text inside a JSON value, with numbers as text too, so a bare number
 * counts as an error. Reading follows the order of the entries, and several tests depend on that.
 */
#include "engine/core/Engine.h"
#include "game/backend/fixtures/ScriptedBackend.h"
#include "game/backend/data/JsonReadError.h"
#include "game/backend/data/PlayFabData.h"
#include "game/gamedata/ksPlayFabPlayerData.h"

#include <gtest/gtest.h>

using nlohmann::json;
using Kestrune::AchievementState;
using Kestrune::GameCategory;

namespace
{
// Keeps the entries in the order given, because the order of the keys decides which weapon ends up
// equipped.
std::vector<PlayFabEntry> Entries(std::initializer_list<std::pair<std::string, json>> i_Entries)
{
    std::vector<PlayFabEntry> entries;
    for (const auto& [key, value] : i_Entries)
        entries.emplace_back(key, value);
    return entries;
}

// Yields a JSON string holding the dumped document, the form in which the backend stores it, not a
// JSON object.
json Weapons(std::initializer_list<json> i_Elements) { return json{{"playerweapon", json(i_Elements)}}.dump(); }

class PlayerDataMirror : public ::testing::Test
{
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override
    {
        PlayFabData::InitializeMain();
        // The responder reads m_Stored and m_Fail when a request arrives, so a test can change
        // either between two refreshes.
        m_Backend.SetResponder([this](const ScriptedBackend::Sent& i_Sent) -> std::optional<WebResponse> {
            if (m_Fail)
                return ScriptedBackend::Error(1123, "ServiceUnavailable", 503);
            // Other operations get an empty success, so they cannot disturb a test that is about
            // user data.
            if (i_Sent.operation != "GetUserData")
                return ScriptedBackend::Ok(json::object());
            // Each value is wrapped as {"Value": ...} under its key. A json object sorts its keys
            // by name, capitals before small letters, and that is the order in which the mirror
            // sees them.
            json data = json::object();
            for (const auto& [key, value] : m_Stored.items())
                data[key] = {{"Value", value}};
            return ScriptedBackend::Ok({{"Data", data}});
        });
        m_Data.equippedWeapon().onWeaponChangedEvent().Subscribe([this](const std::string& i_Id) { m_WeaponEvents.push_back(i_Id); });
        m_Data.playerName().onPlayerNameChangedEvent().Subscribe([this](const std::string& i_Name) { m_NameEvents.push_back(i_Name); });
    }

    // Refreshes the mirror from m_Stored; "ok", "fail:<message>" or "none".
    std::string Refresh()
    {
        std::string outcome = "none";
        m_Data.RefreshData([&] { outcome = "ok"; },
                           [&](const BackendError* i_Error) { outcome = "fail:" + (i_Error ? i_Error->message : std::string("-")); });
        // The answer arrives through the engine, so frames must run before an outcome exists.
        // After ten frames without one the result stays "none".
        m_Engine.StepUntil([&] { return outcome != "none"; }, 10, kDt);
        return outcome;
    }

    // The order of these three matters: the engine takes the clock's address and the backend takes
    // the engine.
    ManualClock m_Clock;
    Engine m_Engine{Engine::Config{&m_Clock}};
    ScriptedBackend m_Backend{m_Engine};
    ksPlayFabPlayerData m_Data;
    json m_Stored = json::object();
    bool m_Fail = false;
    std::vector<std::string> m_WeaponEvents;
    std::vector<std::string> m_NameEvents;
};
}

TEST_F(PlayerDataMirror, EquippedWeaponAndTheWeaponListMarkDecideByOrder)
{
    const json list = Weapons({{{"weaponId", "A"}, {"state", "4"}}});
    struct Case
    {
        std::vector<PlayFabEntry> entries;
        std::string equipped;
        std::vector<std::string> events;
    };
    // State "4" marks a weapon as equipped. With "EquippedWeapon" first, B is already held when
    // the list comes, so A's mark is ignored and one event is raised. With the list first, A is
    // equipped and then replaced by B, which gives two events.
    const std::vector<Case> cases = {
        {Entries({{"EquippedWeapon", "B"}, {"playerweapon", list}}), "B", {"B"}},
        {Entries({{"playerweapon", list}, {"EquippedWeapon", "B"}}), "B", {"A", "B"}},
        {Entries({{"playerweapon", list}, {"EquippedWeapon", ""}}), "", {"A"}},
        {Entries({{"playerweapon", list}}), "A", {"A"}},
    };
    for (const Case& c : cases)
    {
        // Starts each case with nothing equipped, otherwise the weapon of the previous case would
        // block the mark.
        m_Data.ClearData();
        m_WeaponEvents.clear();
        m_Data.ParsePlayerData(c.entries);
        EXPECT_EQ(m_Data.equippedWeapon().weaponId(), c.equipped);
        EXPECT_EQ(m_WeaponEvents, c.events);
    }

    // Without "EquippedWeapon" the mark applies only while nothing is equipped.
    m_WeaponEvents.clear();
    // Raises the first of the two "C" events expected below; the second comes from the refresh
    // that names the same id.
    m_Data.equippedWeapon().SetWeaponId("C");
    m_Data.ParsePlayerData(Entries({{"playerweapon", list}}));
    EXPECT_EQ(m_Data.equippedWeapon().weaponId(), "C");
    // A refresh naming the id already held still announces it.
    m_Data.ParsePlayerData(Entries({{"EquippedWeapon", "C"}}));
    EXPECT_EQ(m_WeaponEvents, (std::vector<std::string>{"C", "C"}));
}

TEST_F(PlayerDataMirror, RefreshKeepsAbsentKeysAndRestartEmptiesWithoutEvents)
{
    // "playername" sorts after "PlayerName", so a reader that ignored case would end up with the
    // lower-case value instead of "Ada". The match and crate counters are not taken from a
    // refresh; they have readers of their own.
    m_Stored = {{"Victories", json{{"match", "3"}, {"win", "2"}}.dump()},
                {"PlayerName", "Ada"},
                {"profileImageUrl", "http://pic/1"},
                {"TournamentStats", json{{"currentStat", "9"}}.dump()},
                {"PlayerAdditionalData", json{{"matches", "9"}}.dump()},
                {"PlayerCratesData", json{{"last_crate_purchased", "Crate1"}}.dump()},
                {"playername", "lower case is another key"},
                {"Unknown", "x"}};
    ASSERT_EQ(Refresh(), "ok");
    EXPECT_EQ(m_Data.victories().match(), 3);
    EXPECT_EQ(m_Data.playerName().playerName(), "Ada");
    EXPECT_EQ(m_Data.profileImage().url(), "http://pic/1");
    EXPECT_EQ(m_Data.tournamentStats().currentStat(), 0) << "recognised and skipped";
    EXPECT_EQ(m_Data.additionalData().data().matchPlayed(), 0);
    EXPECT_EQ(m_Data.crateData().data().lastCratePurchased(), "");

    // The new answer lacks "Victories", so it shows that a refresh merges into the mirror rather
    // than replacing it.
    m_Stored = {{"PlayerName", "Bea"}};
    ASSERT_EQ(Refresh(), "ok");
    EXPECT_EQ(m_Data.victories().match(), 3) << "a key absent from the answer keeps its record";

    // Gives the clearing a weapon to drop, and the event lists are emptied afterwards so that an
    // event raised by the clearing itself would stand out.
    m_Data.equippedWeapon().SetWeaponId("W");
    m_WeaponEvents.clear();
    m_NameEvents.clear();
    m_Data.ClearData();
    EXPECT_TRUE(m_WeaponEvents.empty());
    EXPECT_TRUE(m_NameEvents.empty());
    EXPECT_EQ(m_Data.equippedWeapon().weaponId(), "");
    EXPECT_EQ(m_Data.victories().match(), 0);
    // The answer still holds only the name, so the victories that survived the earlier refresh
    // have nowhere to come back from.
    ASSERT_EQ(Refresh(), "ok");
    EXPECT_EQ(m_Data.victories().match(), 0) << "after a restart the same answer leaves it empty";

    m_Fail = true;
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(Refresh().rfind("fail:", 0), 0u);
    EXPECT_EQ(m_Data.playerName().playerName(), "Bea") << "a failed download changes nothing";
}

// A value that cannot be read stops the load at its key. Keys before it are already applied, its
// own record is emptied, and keys after it stay as they were.
TEST_F(PlayerDataMirror, AnUnreadableValueFailsTheLoadAndLeavesEveryRecordWhole)
{
    struct Case
    {
        std::string name;
        json value;
    };
    // The fourth value begins with a readable "match" of 1 before the bad scenery, so it would
    // show a record that was filled up to the error.
    const std::vector<Case> cases = {
        {"a bare number where a text is stored", 12},
        {"invalid JSON", "{\"match\": "},
        {"a member of the wrong kind", json{{"match", 3}}.dump()},
        {"an array element that is not an object", json{{"match", "1"}, {"sceneries", json::array({7})}}.dump()},
        {"a document of the wrong shape", json::array({1}).dump()},
    };
    for (const Case& c : cases)
    {
        m_Data.ClearData();
        // A recognisable old value: ending at 0 rather than 42 proves that the bad key's record
        // was emptied, not just skipped.
        m_Data.victories().SetMatch(42);
        m_Data.profileImage().SetUrl("before");
        // The answer lists its keys in name order: the name, then the bad victories, then the picture.
        m_Stored = {{"PlayerName", "After"}, {"Victories", c.value}, {"profileImageUrl", "after"}};
        const std::string outcome = Refresh();
        // The message names the key, so a failed load can be traced to the record that caused it.
        EXPECT_EQ(outcome.rfind("fail:player data: \"Victories\"", 0), 0u) << c.name << ": " << outcome;
        EXPECT_EQ(m_Data.playerName().playerName(), "After") << c.name;
        EXPECT_EQ(m_Data.victories().match(), 0) << c.name << ": the bad key's record is empty, not half read";
        EXPECT_TRUE(m_Data.victories().dataForSceneryKeys().empty()) << c.name;
        EXPECT_EQ(m_Data.profileImage().url(), "before") << c.name << ": keys after the bad one are not read";
    }
    // Called directly, the dispatch reports the key it stopped at.
    try
    {
        // Without a refresh in between, the error reaches the caller as an exception instead of
        // the failure callback. The state here is a number where text is expected.
        m_Data.ParsePlayerData(Entries({{"achievement", "[{\"id\":\"Ach001\",\"state\":1}]"}}));
        ADD_FAILURE() << "no error";
    }
    catch (const JsonReadError& e)
    {
        EXPECT_NE(std::string(e.what()).find("\"achievement\""), std::string::npos) << e.what();
    }
    // The element's id was readable, yet no half-filled achievement remains.
    EXPECT_EQ(m_Data.achievements().achievementCount(), 0);
}

TEST_F(PlayerDataMirror, OwnedWeaponsReadTheirLayout)
{
    // Five elements give four records, because null is skipped while the one without an id is kept
    // with an empty id. Unknown members are ignored.
    m_Data.ParsePlayerWeapons(Weapons({
        {{"weaponId", "W1"}, {"maintenance", "0"}, {"precisionStep", "2"}, {"timeStep", " 3 "}, {"extra", "ignored"}},
        {{"weaponId", "W2"}, {"maintenance", "-4"}, {"state", "4"}, {"zoomStep", "x"}},
        nullptr,
        {{"weaponId", "W1"}, {"maintenance", "7"}, {"state", "4"}},
        {{"maintenance", "1"}},
    }).get<std::string>());
    // The same reference is checked again after the second parse, so the list is refilled in
    // place.
    const ksPDPlayerWeapons& weapons = m_Data.playerWeapons();
    ASSERT_EQ(weapons.weaponCount(), 4);
    EXPECT_EQ(weapons.GetWeapon("W1"), weapons.GetWeapon(0)) << "the first of two records with one id";
    // Broken means a maintenance counter of exactly 0; the -4 of the next weapon does not qualify.
    EXPECT_TRUE(weapons.GetWeapon(0)->isBroken());
    // One step above 0 is enough to count as upgraded. The next weapon's "x" reads as 0, so that
    // one is not upgraded.
    EXPECT_TRUE(weapons.GetWeapon(0)->isUpgraded());
    // Blanks around a number are accepted, so " 3 " reads as 3.
    EXPECT_EQ(weapons.GetWeapon(0)->timeStep(), 3);
    EXPECT_FALSE(weapons.GetWeapon(1)->isBroken()) << "a negative counter is not broken";
    EXPECT_FALSE(weapons.GetWeapon(1)->isUpgraded());
    EXPECT_EQ(weapons.GetWeapon(3)->id(), "");
    EXPECT_EQ(weapons.GetWeapon(4), nullptr);
    // Ids are compared with case, so "w1" does not find "W1".
    EXPECT_EQ(weapons.FindIndexOf("w1"), -1);
    // Both W2 and the second W1 carry the mark. Once W2 is equipped the later mark no longer
    // applies.
    EXPECT_EQ(m_WeaponEvents, std::vector<std::string>{"W2"}) << "the first marked weapon, once";

    // No value at all empties the list, unlike a key missing from a refresh, which leaves the
    // record alone.
    m_Data.ParsePlayerWeapons(std::nullopt);
    EXPECT_EQ(weapons.weaponCount(), 0);
    EXPECT_EQ(m_Data.equippedWeapon().weaponId(), "W2") << "the reader never clears the equipped weapon";
}

TEST_F(PlayerDataMirror, VictoriesAddReadAndWrite)
{
    ksPDVictories& v = m_Data.victories();
    // Reading a scenery that has no record gives 0 instead of failing.
    EXPECT_EQ(v.GetMatchForScenery("S1"), 0);
    // One call counts the match and the draw four times over: in the totals and under the
    // category, the scenery and the weapon.
    v.AddDraw(GameCategory::Iron, "S1", "W1");
    EXPECT_EQ(v.match(), 1);
    EXPECT_EQ(v.draw(), 1);
    EXPECT_EQ(v.win() + v.lose(), 0);
    EXPECT_EQ(v.GetDrawForCategory(GameCategory::Iron) + v.GetDrawForScenery("S1") + v.GetDrawForWeapon("W1"), 3);
    v.AddLose(GameCategory::Iron, "S2", "W1");
    EXPECT_EQ(v.GetMatchForScenery("S2"), 1);
    // W1 was used in the draw and in the loss, so it has two matches while each scenery has one.
    EXPECT_EQ(v.GetMatchForWeapon("W1"), 2);

    // Reading replaces what the two calls above added; with no "weapons" member, the weapon
    // records end up empty.
    m_Data.ParseVictories(json{{"match", "12"},
                               {"win", "5x"},
                               {"draw", "1"},
                               {"lose", "6"},
                               {"categories",
                                {{{"id", "IRON"}, {"match", "4"}, {"win", "2"}},
                                 {{"id", "all"}, {"match", "12"}},
                                 {{"id", "bogus"}, {"lose", "1"}},
                                 {{"id", "Iron"}, {"match", "5"}}}},
                               {"sceneries", {{{"id", "S9"}, {"match", "2"}, {"win", "1"}}, nullptr, {{"id", "S3"}, {"match", "1"}}}}}
                             .dump());
    EXPECT_EQ(v.win(), 0) << "not a decimal integer";
    EXPECT_EQ(v.GetMatchForCategory(GameCategory::Iron), 5) << "a later entry overwrites";
    // The later "Iron" entry replaces the whole record read from "IRON", so the 2 wins are gone
    // and not merged. Category ids ignore case.
    EXPECT_EQ(v.GetWinForCategory(GameCategory::Iron), 0);
    EXPECT_EQ(v.GetMatchForCategory(GameCategory::All), 12);
    // An unknown category id lands under None, where the loss of "bogus" is found.
    EXPECT_EQ(v.GetLoseForCategory(GameCategory::None), 1);
    EXPECT_EQ(v.dataForSceneryKeys(), (std::vector<std::string>{"S9", "S3"}));
    EXPECT_TRUE(v.dataForWeaponKeys().empty());

    // Only the three real categories are written, with zeros where nothing is held, so the records
    // under All and None are dropped. Parsing and dumping the expected text removes its line
    // breaks and keeps the member order.
    EXPECT_EQ(m_Data.SerializeVictories(),
              nlohmann::ordered_json::parse(R"({"match":"12","win":"0","draw":"1","lose":"6","categories":[
                 {"id":"Iron","match":"5","win":"0","draw":"0","lose":"0"},
                 {"id":"Acog","match":"0","win":"0","draw":"0","lose":"0"},
                 {"id":"Tele","match":"0","win":"0","draw":"0","lose":"0"}],
                 "sceneries":[{"id":"S9","match":"2","win":"1","draw":"0","lose":"0"},{"id":"S3","match":"1","win":"0","draw":"0","lose":"0"}],
                 "weapons":[]})")
                  .dump());
}

TEST_F(PlayerDataMirror, AchievementStatesLoadSilentlyAndAnnounceChanges)
{
    std::vector<std::string> listEvents;
    m_Data.achievements().onAchievementStateChangedEvent().Subscribe([&](const std::string& i_Id, AchievementState i_From, AchievementState i_To) {
        listEvents.push_back(i_Id + ":" + std::to_string(static_cast<int>(i_From)) + ">" + std::to_string(static_cast<int>(i_To)));
    });
    // The stored number is one lower than the state: "0" is Locked, "2" is Collected and "-1" is
    // None. The listener is already attached, which is how the test knows that loading raises
    // nothing.
    m_Data.ParseAchievements(json::array({{{"id", "A0"}, {"state", "0"}}, {{"id", "A2"}, {"state", "2"}}, {{"id", "AM"}}, nullptr,
                                          {{"id", "AN"}, {"state", "-1"}}})
                                 .dump());
    ASSERT_EQ(m_Data.achievements().achievementCount(), 4);
    EXPECT_EQ(m_Data.achievements().GetAchievement("A0")->state(), AchievementState::Locked);
    EXPECT_EQ(m_Data.achievements().GetAchievement("A2")->state(), AchievementState::Collected);
    EXPECT_EQ(m_Data.achievements().GetAchievement("AM")->state(), AchievementState::Locked) << "missing state: 0 plus 1";
    EXPECT_EQ(m_Data.achievements().GetAchievement("AN")->state(), AchievementState::None);
    EXPECT_TRUE(listEvents.empty());

    ksPDAchievement* a0 = m_Data.achievements().GetAchievement("A0");
    int recordEvents = 0;
    a0->onStateChangedEvent().Subscribe([&](const std::string&, AchievementState, AchievementState) { ++recordEvents; });
    // Setting the state already held is silent, so of the three calls only the change to Unlocked
    // raises an event.
    a0->SetState(AchievementState::Locked);
    a0->SetState(AchievementState::Unlocked);
    m_Data.achievements().GetAchievement("A2")->SetState(AchievementState::Collected);
    EXPECT_EQ(recordEvents, 1);
    // The list passes on the change of its record with the old and the new state, 1 and 2.
    EXPECT_EQ(listEvents, std::vector<std::string>{"A0:1>2"});

    // Writing takes the 1 off again, so Unlocked, which is 2, is stored as "1".
    EXPECT_EQ(m_Data.SerializeAchievements(),
              R"([{"id":"A0","state":"1"},{"id":"A2","state":"2"},{"id":"AM","state":"0"},{"id":"AN","state":"-1"}])");

    // Null is skipped, but an entry without an id and a repeated id are kept, which makes three. A
    // search by id returns the first match.
    m_Data.ParseLastUnlockedAchievements(R"([{"id":"A1"},null,{"name":"no id"},{"id":"A1"}])");
    ASSERT_EQ(m_Data.lastUnlockedAchievements().achievementCount(), 3);
    EXPECT_EQ(m_Data.lastUnlockedAchievements().GetAchievement(1)->id(), "");
    EXPECT_EQ(m_Data.lastUnlockedAchievements().FindIndexOf("A1"), 0);
}

TEST_F(PlayerDataMirror, AchievementStatsReadEveryFamilyAndTheEmbeddedMaps)
{
    // A key without a suffix holds the overall count, and "_iron", "_acog" or "_tele" selects a
    // category. The last two members are maps stored as text inside the document, so they are
    // parsed a second time.
    json stored = {{"Vinto_X_Sfide", "10"},
                   {"Vinto_X_Sfide_iron", "4"},
                   {"Vinto_X_Sfide_Consecutive_tele", "2"},
                   {"Centri_X_acog", "7"},
                   {"Sblocca_X_Armi", "3"},
                   {"Esegui_X_Manutenzioni_iron", "1"},
                   {"Raggiungi_Il_Livello_X", "12"},
                   {"CompletaTurorial", "0"},
                   {"Vinto_X_Sfide_Scenario_Y", json{{"Scenario01", "5"}, {"Scenario02", "1"}}.dump()},
                   {"Vinto_X_Sfide_con_Z_Scarto_acog", json{{"1", "3"}, {"wide", "2"}}.dump()}};
    m_Data.ParseAchievementStats(stored.dump());
    const ksPDAchievementStats& s = m_Data.achievementStats();
    EXPECT_EQ(s.winCount(), 10);
    EXPECT_EQ(s.GetWins(GameCategory::Iron), 4);
    EXPECT_EQ(s.GetWinStreak(GameCategory::Tele), 2);
    EXPECT_EQ(s.GetCenters(GameCategory::Acog), 7);
    EXPECT_EQ(s.unlockedWeaponCount(), 3);
    EXPECT_EQ(s.GetMaintenance(GameCategory::Iron), 1);
    EXPECT_EQ(s.level(), 12);
    EXPECT_FALSE(s.tutorialCompleted());
    EXPECT_EQ(s.GetWinForScenery("Scenario01"), 5);
    EXPECT_EQ(s.GetHandicapWins(GameCategory::Acog, 1), 3);
    EXPECT_EQ(s.GetHandicapWins(GameCategory::Acog, 0), 2) << "a key that is not decimal is handicap 0";
    EXPECT_EQ(s.GetHandicapWinKeys(GameCategory::All), std::nullopt) << "an absent map member reads as an empty map";
    // Starts at -1 so that a stored 0 can be told from an output left untouched.
    int32_t value = -1;
    EXPECT_TRUE(s.TryGetWins(GameCategory::Tele, value)) << "every plain member is stored, 0 when missing";
    EXPECT_EQ(value, 0);

    // Written and read again, every counter survives.
    ksPlayFabPlayerData copy;
    // Compares the written text of both objects, so a counter lost on either side of the trip
    // would show.
    copy.ParseAchievementStats(m_Data.SerializeAchievementStats());
    EXPECT_EQ(copy.SerializeAchievementStats(), m_Data.SerializeAchievementStats());
    EXPECT_EQ(copy.achievementStats().GetHandicapWins(GameCategory::Acog, 0), 2);

    // Any later success has to read this "3" as completed, where the "0" above meant not
    // completed.
    stored["CompletaTurorial"] = "3";
    stored["Vinto_X_Sfide_con_Z_Scarto"] = "{not json";
    // An unreadable embedded map fails the whole read, even though the outer document is valid
    // JSON.
    EXPECT_THROW(m_Data.ParseAchievementStats(stored.dump()), JsonReadError);
    stored.erase("Vinto_X_Sfide_con_Z_Scarto");
    m_Data.ParseAchievementStats(stored.dump());
    EXPECT_TRUE(m_Data.achievementStats().tutorialCompleted());
}

TEST_F(PlayerDataMirror, SerializeDataWritesTheSevenKeysThatTheReadersTakeBack)
{
    // Six entries go in and seven keys come out: there is no "EquippedWeapon" here, but the mark
    // on W1 equips it and the weapon is then written under its own key.
    m_Data.ParsePlayerData(Entries({
        {"profileImageUrl", "http://pic/7"},
        {"playerweapon", Weapons({{{"weaponId", "W1"}, {"maintenance", "5"}, {"state", "4"}, {"rangeStep", "2"}}})},
        {"achievement", R"([{"id":"Ach029","state":"1"}])"},
        {"AchievementStats", R"({"Vinto_X_Sfide":"4"})"},
        {"Victories", json{{"match", "2"}, {"weapons", {{{"id", "W1"}, {"match", "2"}, {"win", "1"}}}}}.dump()},
        {"PlayerName", "Ada"},
    }));
    const std::map<std::string, std::string> data = m_Data.SerializeData();
    std::vector<std::string> keys;
    for (const auto& entry : data)
        keys.push_back(entry.first);
    // The map sorts capitals before small letters, which is why "achievement" follows "Victories".
    // The match and crate counters are not among the keys.
    EXPECT_EQ(keys, (std::vector<std::string>{"AchievementStats", "EquippedWeapon", "PlayerName", "Victories", "achievement", "playerweapon",
                                              "profileImageUrl"}));
    // The mark itself is not written back: the element has no "state", so the equipped weapon
    // survives only through "EquippedWeapon".
    EXPECT_EQ(nlohmann::ordered_json::parse(data.at("playerweapon"))["playerweapon"][0].dump(),
              R"({"id":"W1","weaponId":"W1","name":"W1","maintenance":"5","precisionId":"","rangeId":"","zoomId":"","reliabilityId":"",)"
              R"("precisionStep":"0","rangeStep":"2","zoomStep":"0","reliabilityStep":"0","timeStep":"0"})");

    ksPlayFabPlayerData copy;
    std::vector<PlayFabEntry> entries;
    for (const auto& [key, value] : data)
        entries.emplace_back(key, value);
    copy.ParsePlayerData(entries);
    // The second writing must equal the first, so what the writers produce is exactly what the
    // readers accept.
    EXPECT_EQ(copy.SerializeData(), data);
    EXPECT_EQ(copy.equippedWeapon().weaponId(), "W1");
}
