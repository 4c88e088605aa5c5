/*
 * Scores are rounded up to bands, added up over hand-built turns, and then used to sort whole
 * folders of replays into a target folder. Organize() takes its folders and options from public
 * members, so a test sets these first and afterwards reads the outcome from the target folder, the
 * log and the copy count. Two tests run one organizer twice, which needs a pass to leave nothing
 * behind that blocks the next.
 */
#include "engine/core/Log.h"
#include "game/core/zip/ZipUtils.h"
#include "game/devtools/replays/ksReplayOrganizer.h"
#include "game/match/replay/ksReplayUtils.h"

#include "ReplayFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace
{
using namespace ReplayFolder;
namespace fs = std::filesystem;

ksReplayKeyPoint KeyPoint(int i_Tick, ksReplayKeyPointAction i_Action, float i_Score = 0.0f)
{
    ksReplayKeyPoint keyPoint;
    keyPoint.SetIndex(i_Tick);
    keyPoint.SetAction(i_Action);
    keyPoint.SetScore(i_Score);
    return keyPoint;
}

std::vector<std::string> FilesBelow(const fs::path& i_Folder)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(i_Folder))
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), i_Folder).string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared
    // with a sorted list.
    std::sort(files.begin(), files.end());
    return files;
}
}

TEST(ReplayOrganizer, ScoreBands)
{
    struct Case
    {
        float score;
        int step;
        int band;
    };
    // A band is the next multiple of the step at or above the score: with step 5, 87.3 gives 90
    // and 85 stays 85. Negative scores give 0, and step 0 works like step 1.
    for (const Case& c : {Case{85.0f, 5, 85}, Case{87.3f, 5, 90}, Case{0.0f, 5, 0}, Case{-3.0f, 5, 0}, Case{0.1f, 5, 5},
             Case{87.3f, 0, 88}, Case{87.3f, 1, 88}, Case{87.0f, 1, 87}, Case{12.0f, 10, 20}, Case{31.0f, 2, 32}})
        EXPECT_EQ(ksReplayOrganizer::FindScoreThreshold(c.score, c.step), c.band) << c.score << " step " << c.step;
    // Five turns of tenths held in floats land a hair above the whole number they make.
    float total = 0.0f;
    for (float turn : {8.2f, 9.1f, 7.3f, 8.4f, 9.0f})
        total += turn;
    // The turns make 42 on paper, and rounding up a tiny excess would give 43.
    EXPECT_EQ(ksReplayOrganizer::FindScoreThreshold(total, 1), 42);
    // The smallest float above 85 must stay in band 85 and not move up to 90.
    EXPECT_EQ(ksReplayOrganizer::FindScoreThreshold(std::nextafter(85.0f, 86.0f), 5), 85);
}

TEST(ReplayOrganizer, ATurnScoresItsFirstEndUnlessATimeoutComesFirst)
{
    ksReplayOrganizer organizer;
    ksReplay replay;
    // The earlier scores 4.0 and 5.0 and the second End with 9.9 must not count, which leaves 8.2.
    ksTurnReplay ended(0);
    ended.AddKeyPoint(KeyPoint(0, ksReplayKeyPointAction::WeaponChange), false);
    ended.AddKeyPoint(KeyPoint(1, ksReplayKeyPointAction::None, 4.0f), false);
    ended.AddKeyPoint(KeyPoint(2, ksReplayKeyPointAction::Shot, 5.0f), false);
    ended.AddKeyPoint(KeyPoint(3, ksReplayKeyPointAction::End, 8.2f), false);
    ended.AddKeyPoint(KeyPoint(4, ksReplayKeyPointAction::End, 9.9f), true);
    // The Timeout before the End makes this turn worth 0 instead of 7.0, and the turn after it has
    // no End and adds 0 too, so the total stays 8.2.
    ksTurnReplay timedOut(1);
    timedOut.AddKeyPoint(KeyPoint(0, ksReplayKeyPointAction::Timeout), false);
    timedOut.AddKeyPoint(KeyPoint(1, ksReplayKeyPointAction::End, 7.0f), true);
    ksTurnReplay neither(2);
    neither.AddKeyPoint(KeyPoint(0, ksReplayKeyPointAction::Movement, 3.0f), true);
    replay.AddTurn(std::move(ended));
    replay.AddTurn(std::move(timedOut));
    replay.AddTurn(std::move(neither));
    EXPECT_FLOAT_EQ(organizer.EvaluateReplay(&replay), 8.2f);
    organizer.m_LogWarning = true;
    LogCapture log;
    EXPECT_EQ(organizer.EvaluateReplay(nullptr), 0.0f);
    EXPECT_TRUE(log.Contains("Trying to evaluate null replay."));
}

TEST(ReplayOrganizer, SortsSeedReplaysIntoRangeAndBandFolders)
{
    TempFolder root;
    TempFolder target;
    std::vector<Seed> seeds = Seeds();
    // Two ranges, with two same-named files of the same band in two level folders of one.
    const Seed& a = seeds[0];
    WriteText(root / (a.scenery + "/3/SEED"), a.file);
    // The level is not part of the target path, so both SEED files end up in one band folder and
    // the second becomes "SEED (1)".
    WriteText(root / (a.scenery + "/7/SEED"), a.file);
    // Points into seeds, so the vector must not change while it is in use.
    const Seed* other = nullptr;
    for (const Seed& seed : seeds)
        if (seed.scenery != a.scenery)
            other = &seed;
    ASSERT_TRUE(other);
    WriteText(root / (other->scenery + "/12/OTHER"), other->file);
    // Passed over: an empty file still gets band 0; a folder that is no range or no level.
    WriteText(root / (a.scenery + "/3/EMPTY"), "");
    WriteText(root / "Downloads/3/SEED", a.file);
    WriteText(root / (a.scenery + "/latest/SEED"), a.file);

    ksReplayOrganizer organizer;
    organizer.m_RootFolderPath = root.path().string();
    organizer.m_TargetFolderPath = target.path().string();
    organizer.m_LogReplayScore = true;
    LogCapture log;
    ASSERT_TRUE(organizer.Organize());
    EXPECT_FALSE(organizer.busy());
    // No step is set on the organizer, so the 5 here has to match its default. The band comes from
    // the score stored with the seed, while the organizer evaluates the replay itself, so both
    // must agree.
    const std::string bandA = std::to_string(ksReplayOrganizer::FindScoreThreshold(a.score, 5));
    const std::string bandOther = std::to_string(ksReplayOrganizer::FindScoreThreshold(other->score, 5));
    std::vector<std::string> expected = {a.scenery + "/0/EMPTY", a.scenery + "/" + bandA + "/SEED", a.scenery + "/" + bandA + "/SEED (1)",
        other->scenery + "/" + bandOther + "/OTHER"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesBelow(target.path()), expected);
    EXPECT_EQ(ReadText(target / (a.scenery + "/" + bandA + "/SEED (1)")), a.file);
    EXPECT_TRUE(log.Contains("Organize completed ("));
    EXPECT_TRUE(log.Contains("'" + a.scenery + " / 3 / SEED ---> "));
    // The sources stay as they were.
    EXPECT_EQ(ReadText(root / (a.scenery + "/7/SEED")), a.file);

    // A second pass over the sorted tree as its root skips the numbered copies.
    TempFolder again;
    organizer.m_RootFolderPath = target.path().string();
    organizer.m_TargetFolderPath = again.path().string();
    organizer.m_SkipSubversion = true;
    ASSERT_TRUE(organizer.Organize());
    // Of the four sorted files "SEED (1)" is skipped, which leaves three. The count covers this
    // pass alone, and the band folders are accepted as level folders because their names are
    // numbers.
    EXPECT_EQ(organizer.copiedCount(), 3);
}

TEST(ReplayOrganizer, AMissingRootOrADamagedFileEndsThePass)
{
    TempFolder target;
    ksReplayOrganizer organizer;
    organizer.m_RootFolderPath = target / "missing";
    organizer.m_TargetFolderPath = target.path().string();
    {
        LogCapture log;
        EXPECT_FALSE(organizer.Organize());
        EXPECT_TRUE(log.Contains("Organize failed: '" + organizer.m_RootFolderPath + "' folder doesn't exist."));
    }
    TempFolder root;
    WriteText(root / "Scenario01/3/BROKEN", "not a packed replay");
    organizer.m_RootFolderPath = root.path().string();
    LogCapture log;
    // An empty file is sorted into band 0, but one that cannot be unpacked ends the whole pass,
    // and the log names it.
    EXPECT_FALSE(organizer.Organize());
    EXPECT_FALSE(organizer.busy()); // usable again at once
    EXPECT_TRUE(log.Contains("Organize failed: "));
    EXPECT_TRUE(log.Contains("BROKEN"));
}
