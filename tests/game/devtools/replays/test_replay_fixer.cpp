/*
 * Replay texts and folders, intact and damaged, are put through ksReplayCorruptionFixer: first
 * single texts, then checking and fixing a folder, then uploading a list of files. The folder
 * tests compare the views of one pass with each other: the returned report, the output file and
 * the captured log. The upload tests run against a FakeObjectStore and also look at what it
 * received. The last test covers how storage settings are put together from a file and the
 * environment. Order matters within a test, because one pass works on the files the previous one
 * left.
 */
#include "engine/core/Log.h"
#include "game/core/zip/ZipUtils.h"
#include "game/devtools/replays/ksReplayCorruptionFixer.h"
#include "game/match/replay/ReplayUtils.h"
#include "game/match/replay/ksReplayUtils.h"

#include "FakeObjectStore.h"
#include "ReplayFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using Kestrune::ReplayUtils;
using namespace ReplayFolder;

// The fixer takes packed text, so JSON built in a test is zipped first. The ordered type keeps the
// keys in the order they were written.
std::string Pack(const nlohmann::ordered_json& i_Replay) { return ZipUtils::Zip(i_Replay.dump()); }

nlohmann::ordered_json OneKeyPoint(const nlohmann::ordered_json& i_KeyPoint)
{
    // Gives {"ticks":[[{...}]]}, one turn with one key point. Each array() states its level
    // outright, because a single element in bare braces may be copied by the JSON library instead
    // of wrapped, which would lose a level.
    return nlohmann::ordered_json{{"ticks", nlohmann::ordered_json::array({nlohmann::ordered_json::array({i_KeyPoint})})}};
}
}

TEST(ReplayCorruptionFixer, ReadsCommaNumbersAsDecimalsAndFlagsThem)
{
    struct Case
    {
        const char* what;
        nlohmann::ordered_json keyPoint;
        bool corrupted;
        float x;
        const char* hitX; // "" when the key point carries no hit
        const char* hitY;
    };
    // The flag is about decimal commas in number fields, not about bad values in general. "-1,25"
    // as wind sets it while x stays 0, but "abc" as x and the comma inside the broken weapon info
    // leave it unset.
    const Case cases[] = {
        {"comma x", {{"id", "0"}, {"type", "0"}, {"x", "12,5"}}, true, 12.5f, "", ""},
        {"point x", {{"id", "0"}, {"type", "0"}, {"x", "12.5"}}, false, 12.5f, "", ""},
        {"number value", {{"id", "0"}, {"type", "0"}, {"x", 12.5}}, false, 12.5f, "", ""},
        {"null and missing", {{"id", "0"}, {"type", "0"}, {"x", nullptr}}, false, 0.0f, "", ""},
        {"not a number", {{"id", "0"}, {"type", "0"}, {"x", "abc"}}, false, 0.0f, "", ""},
        {"comma wind", {{"id", "0"}, {"type", "0"}, {"wind", "-1,25"}}, true, 0.0f, "", ""},
        {"two hit parts", {{"id", "0"}, {"type", "4"}, {"value", "0,25:0,75"}}, true, 0.0f, "0.25", "0.75"},
        {"five hit parts", {{"id", "0"}, {"type", "4"}, {"value", "0.25:0.75:1:2,5:3"}}, true, 0.0f, "0.25", "0.75"},
        {"weapon info", {{"id", "0"}, {"type", "2"}, {"value", "{\"weaponId\":\"W1\",\"timeLevel\":2}"}}, false, 0.0f, "", ""},
        {"broken info", {{"id", "0"}, {"type", "2"}, {"value", "{\"weaponId\":,5}"}}, false, 0.0f, "", ""},
    };
    for (const Case& c : cases)
    {
        const ksReplayCorruptionFixer::ParsedFile file = ksReplayCorruptionFixer::ParseReplayText(Pack(OneKeyPoint(c.keyPoint)));
        // These two stop the test at once, since the lines below dereference the replay.
        ASSERT_TRUE(file.readable) << c.what << ": " << file.error;
        ASSERT_TRUE(file.replay) << c.what;
        EXPECT_EQ(file.corrupted, c.corrupted) << c.what;
        const ksReplayKeyPoint* keyPoint = file.replay->GetTurn(0)->GetKeyPoint(0);
        EXPECT_FLOAT_EQ(keyPoint->x(), c.x) << c.what;
        EXPECT_EQ(keyPoint->GetAdditionalInfo(ReplayUtils::s_ReplayInfo_HitCoordsX), c.hitX) << c.what;
        EXPECT_EQ(keyPoint->GetAdditionalInfo(ReplayUtils::s_ReplayInfo_HitCoordsY), c.hitY) << c.what;
    }
    // Only the fourth of the five parts, "2,5", has a comma. It comes back as "2.5", so the
    // mending reaches past the two hit coordinates.
    const auto fivePart = ksReplayCorruptionFixer::ParseReplayText(Pack(OneKeyPoint({{"id", "3"}, {"type", "4"}, {"value", "0.25:0.75:1:2,5:3"}})));
    EXPECT_EQ(fivePart.replay->GetTurn(0)->GetKeyPoint(0)->GetAdditionalInfo(ReplayUtils::s_ReplayInfo_HitPointY), "2.5");
    // Index 8 is the "weapon info" row, so a row added above it changes which key point is tested
    // here. The number 2 in its JSON comes back as the text "2".
    const auto weapon = ksReplayCorruptionFixer::ParseReplayText(Pack(OneKeyPoint(cases[8].keyPoint)));
    EXPECT_EQ(weapon.replay->GetTurn(0)->GetKeyPoint(0)->GetAdditionalInfo("weaponId"), "W1");
    EXPECT_EQ(weapon.replay->GetTurn(0)->GetKeyPoint(0)->GetAdditionalInfo("timeLevel"), "2");
}

TEST(ReplayCorruptionFixer, DamagedTextsAreReportedNotCountedCorrect)
{
    // Empty is no replay and nothing to mend; the others cannot be read at all.
    const auto empty = ksReplayCorruptionFixer::ParseReplayText("");
    EXPECT_TRUE(empty.readable);
    EXPECT_FALSE(empty.replay);
    EXPECT_FALSE(empty.corrupted);
    // The three texts fail at different stages: the first is not packed text, the second unpacks
    // to JSON that breaks off, and the third is valid JSON whose id is an array.
    for (const std::string& text : {std::string("not base64 at all!"), ZipUtils::Zip("{\"ticks\": [[{"),
             Pack(OneKeyPoint({{"id", nlohmann::ordered_json::array()}, {"type", "0"}}))})
    {
        const auto file = ksReplayCorruptionFixer::ParseReplayText(text);
        EXPECT_FALSE(file.readable) << text;
        // Unreadable and corrupted are separate results: a file that cannot be read is not offered
        // as one with commas to mend.
        EXPECT_FALSE(file.corrupted);
        EXPECT_FALSE(file.error.empty());
    }
    // A JSON text without ticks is an empty replay, as the game reads it.
    const auto noTicks = ksReplayCorruptionFixer::ParseReplayText(ZipUtils::Zip("{\"other\":1}"));
    EXPECT_TRUE(noTicks.readable);
    ASSERT_TRUE(noTicks.replay);
    EXPECT_EQ(noTicks.replay->turnCount(), 0);
}

TEST(ReplayCorruptionFixer, CheckAndFixAFolderOfSeedAndDamagedReplays)
{
    TempFolder root;
    const std::vector<Seed> seeds = Seeds();
    ASSERT_GE(seeds.size(), 3u);
    for (int i = 0; i < 3; ++i)
        WriteText(root / (seeds[i].scenery + "/" + std::to_string(seeds[i].level) + "/SEED" + std::to_string(i)), seeds[i].file);
    // This is the one file that the passes below have to find and mend.
    const std::string comma = root / "Scenario01/3/COMMA";
    WriteText(comma, CommaReplay(seeds[0].file));
    // Files with an extension are never looked at, whatever they hold.
    WriteText(root / "Scenario01/3/notes.txt", CommaReplay(seeds[0].file));
    const std::string garbage = root / "Scenario01/3/GARBAGE";
    WriteText(garbage, "this is not a packed replay");
    // The log lies inside the tree being checked. The dot in its name keeps later passes from
    // taking it for a replay.
    const std::string outputLog = root / "check.log";

    ksReplayCorruptionFixer fixer;
    {
        // Each pass has a capture of its own, so lines logged by one pass cannot satisfy the
        // expectations on another.
        LogCapture log;
        const auto report = fixer.CheckReplay(root.path().string(), outputLog);
        // The intact seeds and notes.txt are absent, and GARBAGE is listed as a problem instead of
        // a path.
        EXPECT_EQ(report.paths, std::vector<std::string>{comma});
        ASSERT_EQ(report.problems.size(), 1u);
        EXPECT_NE(report.problems[0].find(garbage), std::string::npos);
        EXPECT_EQ(ReadText(outputLog), comma + "\n");
        EXPECT_TRUE(log.Contains(comma + "\n"));
        EXPECT_FALSE(log.Contains(ksReplayCorruptionFixer::s_AllCorrect)); // an unreadable file is not a correct one
    }

    // The unreadable file goes first, so that the fix pass meets only files it can read and ok()
    // can be expected.
    std::filesystem::remove(garbage);
    {
        LogCapture log;
        const auto report = fixer.FixReplay(root.path().string(), outputLog);
        EXPECT_TRUE(report.ok());
        EXPECT_EQ(report.paths, std::vector<std::string>{comma});
        // The check before wrote the same single line to this file, so one line here also shows
        // that the log is replaced and not appended to.
        EXPECT_EQ(ReadText(outputLog), comma + "\n");
        EXPECT_TRUE(log.Contains("1 files fixed."));
    }
    // The fixed file holds decimal points, in the game's own form, and the game reads it.
    const std::string fixed = ReadText(comma);
    ASSERT_FALSE(fixed.empty());
    EXPECT_EQ(fixed.back(), '\n');
    // The fixed file ends in a line break after the packed text, which is cut off before
    // unpacking.
    const std::string json = ZipUtils::Unzip(fixed.substr(0, fixed.size() - 1));
    // "12,5" is written back with two decimals, as "12.50".
    EXPECT_NE(json.find("\"x\":\"12.50\""), std::string::npos);
    // The recorded last part was "0,00". The searched text ends in "0", so it matches whether that
    // part is now "0" or "0.00".
    EXPECT_NE(json.find("0.25:0.75:0.5:-0.5:0"), std::string::npos);
    const auto replay = ksReplayUtils::ParseReplay(json);
    EXPECT_FLOAT_EQ(replay->GetTurn(0)->GetKeyPoint(0)->x(), 12.5f);
    // The damaged text is built anew for the comparison, which relies on packing the same JSON
    // giving the same bytes.
    EXPECT_EQ(ReadText(root / "Scenario01/3/notes.txt"), CommaReplay(seeds[0].file));
    {
        LogCapture log;
        // The same folder checked again shows that the fix left nothing to find. With neither
        // paths nor problems, the log holds the all-correct line instead of being empty.
        const auto report = fixer.CheckReplay(root.path().string(), outputLog);
        EXPECT_TRUE(report.ok());
        EXPECT_TRUE(report.paths.empty());
        EXPECT_EQ(ReadText(outputLog), std::string(ksReplayCorruptionFixer::s_AllCorrect) + "\n");
        EXPECT_TRUE(log.Contains(ksReplayCorruptionFixer::s_AllCorrect));
    }
}

TEST(ReplayCorruptionFixer, AWriteErrorIsReportedAndNotCountedFixed)
{
    TempFolder root;
    const std::string comma = root / "Scenario01/3/COMMA";
    const std::string damaged = CommaReplay(Seeds()[0].file);
    WriteText(comma, damaged);
    // The file is replaced through a sibling; a folder in its place makes the write fail.
    std::filesystem::create_directories(comma + ".writing");
    LogCapture log;
    const auto report = ksReplayCorruptionFixer().FixReplay(root.path().string(), root / "fix.log");
    EXPECT_TRUE(report.paths.empty());
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].find(comma), std::string::npos);
    // A failed write must leave the damaged original whole, so that a later pass can still mend
    // it.
    EXPECT_EQ(ReadText(comma), damaged);
    // ReadText() returns "" for an empty file and for a missing one, so this holds in both cases.
    EXPECT_EQ(ReadText(root / "fix.log"), "");
    // Neither closing message may appear, since nothing was fixed and the folder is not correct
    // either.
    EXPECT_FALSE(log.Contains("files fixed."));
    EXPECT_FALSE(log.Contains(ksReplayCorruptionFixer::s_AllCorrect));
}

TEST(ReplayCorruptionFixer, ListsOnlyFilesWithoutADotInTheirPath)
{
    TempFolder root;
    WriteText(root / "a/b/REPLAY", "x");
    WriteText(root / "a/b/replay.json", "x");
    // The rule covers folder names too: this REPLAY has no extension, yet the dot in "c.d" rules
    // it out.
    WriteText(root / "a/c.d/REPLAY", "x");
    EXPECT_EQ(ksReplayCorruptionFixer::ListReplayFiles(root.path().string()), std::vector<std::string>{root / "a/b/REPLAY"});
    // The root's own path counts as well, so nothing below "c.d" is listed even when the listing
    // starts there. This is why TempFolder insists on a path without a dot.
    EXPECT_TRUE(ksReplayCorruptionFixer::ListReplayFiles(root / "a/c.d").empty());
    EXPECT_TRUE(ksReplayCorruptionFixer::ListReplayFiles("").empty());
}

namespace
{
constexpr const char* kKeyId = "0012a3b4c5d6e7f8091a2b3c4";
constexpr const char* kApplicationKey = "K001xYz+AbCdEfGhIjKlMnOpQrStUv/";
constexpr const char* kBucketId = "4a5b6c7d8e9f0a1b2c3d4e5f";

// The host carries the port of the given store, so settings are valid only for the store they were
// made from. Passing another key leaves the id and bucket right, so a refusal can only come from
// the key.
ksReplayStorageSettings StoreSettings(const FakeObjectStore& i_Store, const std::string& i_Key = kApplicationKey)
{
    ksReplayStorageSettings settings;
    settings.m_ApiHost = i_Store.Url("");
    settings.m_BucketId = kBucketId;
    settings.m_AccountId = kKeyId;
    settings.m_ApplicationKey = i_Key;
    return settings;
}

void ExpectNoSecrets(const LogCapture& i_Log)
{
    // Looks only at what has been captured so far, so call it after the work under test.
    EXPECT_FALSE(i_Log.Contains(kKeyId));
    EXPECT_FALSE(i_Log.Contains(kApplicationKey));
}
}

TEST(ReplayUpload, RetriesAFailedAttemptAndSendsTheDigestWithTheBytes)
{
    FakeObjectStore store(kKeyId, kApplicationKey, kBucketId);
    TempFolder root;
    const std::vector<Seed> seeds = Seeds();
    // The space in the name makes the upload depend on the name being encoded by the sender and
    // decoded by the store.
    const std::string first = root / "Scenario01/3/SEED 1";
    const std::string second = root / "Scenario02/8/SEED2";
    WriteText(first, seeds[0].file);
    WriteText(second, seeds[1].file);
    store.FailNextUploads(1);
    LogCapture log;
    // A list written on another system: CRLF line ends and a final line break.
    const auto report = ksReplayCorruptionFixer().UploadReplay(root.path().string(), first + "\r\n" + second + "\r\n", StoreSettings(store));
    EXPECT_TRUE(report.ok());
    // Whole equality shows that no path kept its "\r" and that the final line break added no empty
    // entry.
    EXPECT_EQ(report.uploaded, (std::vector<std::string>{first, second}));
    // The first file takes two requests, the 503 and its retry, and the second takes one: 2 + 1 =
    // 3.
    EXPECT_EQ(store.uploadRequests(), 3);
    const auto files = store.files();
    ASSERT_EQ(files.size(), 2u);
    // Objects are named by the path relative to the root folder, with the temporary folder left
    // out.
    EXPECT_EQ(files.at("Scenario01/3/SEED 1"), seeds[0].file);
    EXPECT_EQ(files.at("Scenario02/8/SEED2"), seeds[1].file);
    EXPECT_TRUE(log.Contains("Authentication completed."));
    EXPECT_TRUE(log.Contains("UploadFile(" + first + ") attempt 1: HTTP 503"));
    EXPECT_TRUE(log.Contains("UploadFile(" + first + ") completed."));
    EXPECT_TRUE(log.Contains("UploadFile(" + second + ") completed."));
    ExpectNoSecrets(log);
}

TEST(ReplayUpload, FiveFailuresEndOneFileAndTheNextStillGoes)
{
    FakeObjectStore store(kKeyId, kApplicationKey, kBucketId);
    TempFolder root;
    const std::string first = root / "A";
    const std::string second = root / "B";
    WriteText(first, "one");
    WriteText(second, "two");
    // Five failures use up the attempts for "A", so the sixth request is the first one for "B" and
    // is accepted.
    store.FailNextUploads(5);
    LogCapture log;
    const auto report = ksReplayCorruptionFixer().UploadReplay(root.path().string(), first + "\n" + second, StoreSettings(store));
    EXPECT_FALSE(report.ok());
    EXPECT_EQ(report.failed, std::vector<std::string>{first});
    EXPECT_EQ(report.uploaded, std::vector<std::string>{second});
    // The rfind with position 0 is a test for the beginning of the line, and the ?: applies to the
    // whole && chain. Only error lines about an attempt on "A" are counted, not the closing
    // "failed." line.
    int errors = 0;
    for (const LogLine& line : log.lines())
        errors += line.level == LogLevel::Error && line.text.rfind("UploadFile(" + first + ") attempt", 0) == 0 ? 1 : 0;
    EXPECT_EQ(errors, 5);
    EXPECT_TRUE(log.Contains("UploadFile(" + first + ") failed."));
    EXPECT_EQ(store.files().count("B"), 1u);
}

TEST(ReplayUpload, RefusedCredentialsOrAnUnreachableStoreSendNothing)
{
    FakeObjectStore store(kKeyId, kApplicationKey, kBucketId);
    TempFolder root;
    WriteText(root / "A", "one");
    // Two ways to fail before any upload: a wrong key at the running store, and the right key at
    // an address where the store does not listen. The lambda is called on the spot to build the
    // second.
    for (const ksReplayStorageSettings& settings : {StoreSettings(store, "K001wrongwrongwrongwrongwrong/"), [&] {
             ksReplayStorageSettings closed = StoreSettings(store);
             closed.m_ApiHost = "http://127.0.0.1:1";
             return closed;
         }()})
    {
        LogCapture log;
        const auto report = ksReplayCorruptionFixer().UploadReplay(root.path().string(), root / "A", settings);
        EXPECT_FALSE(report.authenticated);
        EXPECT_FALSE(report.ok());
        EXPECT_TRUE(log.Contains("Authentication failed."));
        ExpectNoSecrets(log);
    }
    // The store counts refused uploads too, so zero means that no request reached the upload
    // address at all.
    EXPECT_EQ(store.uploadRequests(), 0);
    // An unreadable file is reported, never sent as an empty one.
    LogCapture log;
    // The credentials are right this time, so the missing file alone accounts for the failure.
    const auto report = ksReplayCorruptionFixer().UploadReplay(root.path().string(), root / "MISSING", StoreSettings(store));
    EXPECT_EQ(report.failed, std::vector<std::string>{root / "MISSING"});
    EXPECT_EQ(store.uploadRequests(), 0);
    // An empty list does nothing at all.
    EXPECT_FALSE(ksReplayCorruptionFixer().UploadReplay(root.path().string(), "\n", StoreSettings(store)).authenticated);
}

TEST(ReplayStorageSettings, FileThenEnvironmentAndNeverTheKeysInAnError)
{
    TempFolder folder;
    const std::string path = folder / "storage";
    WriteText(path, nlohmann::json{{"apiHost", "http://127.0.0.1:9/"},
                        {"live", {{"bucketId", "LIVEB"}, {"accountId", "LIVEA"}, {"applicationKey", "LIVEK"}}},
                        {"debug", {{"bucketId", "DEBB"}, {"accountId", "DEBA"}, {"applicationKey", "DEBK"}}}}
                        .dump());
    std::string error;
    // The second argument picks the section of the file: false reads "live", true reads "debug".
    // The host stands outside both.
    auto live = ksReplayStorageSettings::Load(path, false, {}, error);
    ASSERT_TRUE(live);
    // The file's trailing slash is dropped, so that a path such as "/b2api" can follow without
    // doubling it.
    EXPECT_EQ(live->m_ApiHost, "http://127.0.0.1:9");
    EXPECT_EQ(live->m_ApplicationKey, "LIVEK");
    EXPECT_TRUE(live->complete());
    // The environment overrides the file value by value: the key becomes "ENVK" while the bucket
    // stays "DEBB". In debug mode the name with DEBUG counts, so "NO" must not be taken.
    auto debug = ksReplayStorageSettings::Load(path, true, {{"KESTRUNE_B2_DEBUG_APPLICATION_KEY", "ENVK"}, {"KESTRUNE_B2_APPLICATION_KEY", "NO"}}, error);
    ASSERT_TRUE(debug);
    EXPECT_EQ(debug->m_BucketId, "DEBB");
    EXPECT_EQ(debug->m_ApplicationKey, "ENVK");
    // An empty path means no file and is not an error. Settings come back even though the
    // application key is missing, so a caller has to ask complete() before using them.
    auto fromEnvironment = ksReplayStorageSettings::Load("", false, {{"KESTRUNE_B2_BUCKET_ID", "B"}, {"KESTRUNE_B2_ACCOUNT_ID", "A"}}, error);
    ASSERT_TRUE(fromEnvironment);
    EXPECT_EQ(fromEnvironment->m_ApiHost, ksReplayStorageSettings::s_DefaultApiHost);
    EXPECT_FALSE(fromEnvironment->complete());

    // The JSON breaks off right after the key. The JSON library's parse errors quote the text they
    // last read, so passing such a message on could show the key.
    WriteText(path, "{\"live\": {\"applicationKey\": \"SECRET-IN-A-BROKEN-FILE\",");
    EXPECT_FALSE(ksReplayStorageSettings::Load(path, false, {}, error));
    EXPECT_EQ(error.find("SECRET"), std::string::npos);
    // A path that is given but does not exist is a failure, unlike the empty path above.
    EXPECT_FALSE(ksReplayStorageSettings::Load(folder / "missing", false, {}, error));
}
