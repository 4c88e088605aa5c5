/*
 * Copies replay files into folders by score band. Organize walks the root's range folders,
 * ProcessRange their level folders, and ProcessLevel hands each file to ProcessFile, which reads,
 * decodes, scores and copies it. A file that fails throws a FileError up through all of these to
 * Organize, which logs it and ends the pass. Scoring runs from EvaluateReplay through
 * EvaluateTurn, and FindScoreThreshold turns the sum into the band that names the target folder.
 */
#include "game/devtools/replays/ksReplayOrganizer.h"

#include "base/Invariant.h"
#include "engine/core/Log.h"
#include "game/core/zip/ZipUtils.h"
#include "game/devtools/replays/ksReplayFiles.h"
#include "game/match/replay/ksReplayUtils.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace
{
// Thrown to end the pass at a file that is not a replay, naming the file.
class FileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

bool IsWholeNumber(const std::string& i_Text) { return Invariant::ParseInt(i_Text).has_value(); }

// Local date and time, as the developer reads it beside the log.
std::string Now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

double SecondsSince(std::chrono::steady_clock::time_point i_Start)
{
    // The steady clock keeps durations right even if the wall clock is adjusted during a pass,
    // which is why Now is used only for display.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - i_Start).count();
}
}

int ksReplayOrganizer::FindScoreThreshold(float i_Score, int i_ScoreStep)
{
    const int step = i_ScoreStep < 2 ? 1 : i_ScoreStep;
    // Turn scores are tenths held in floats: their sum lands a hair above or below the
    // intended value, and a hair above a whole number must not move it up a band.
    const double score = i_Score < 0 ? 0.0 : std::round(static_cast<double>(i_Score) * 1000.0) / 1000.0;
    // Thus a sum of 10.000001 becomes 10.0 and stays at 10, while a real 12.3 is raised to 13.
    const int whole = static_cast<int>(std::ceil(score));
    // Integer division rounds up to a multiple of the step. With step 5, 13 gives (13 + 4) / 5 * 5
    // = 15, 10 gives 14 / 5 * 5 = 10, and 0 stays 0.
    return (whole + step - 1) / step * step;
}

void ksReplayOrganizer::Warn(const std::string& i_Text) const
{
    if (m_LogWarning)
        Log::Warning(i_Text);
}

// Walks the key points in order and returns at the first Timeout or End, so anything recorded
// after it has no effect on the score. Null key points and those with action None are passed over,
// with a warning if warnings are on.
float ksReplayOrganizer::EvaluateTurn(const ksTurnReplay& i_Turn) const
{
    for (int i = 0; i < i_Turn.dataCount(); ++i)
    {
        const ksReplayKeyPoint* keyPoint = i_Turn.GetKeyPoint(i);
        if (keyPoint == nullptr)
        {
            Warn("Found null key point at index: " + std::to_string(i) + ".");
            continue;
        }
        // A break here leaves only the switch, so the loop goes on to the next key point; only the
        // two final actions return.
        switch (keyPoint->action())
        {
        case ksReplayKeyPointAction::None:
            Warn("Found key point with 'None' action at index: " + std::to_string(i) + ".");
            break;
        case ksReplayKeyPointAction::Timeout:
            if (m_LogKeyPointFinalAction)
                Log::Info("KP: Timeout.");
            return 0.0f;
        case ksReplayKeyPointAction::End:
            if (m_LogKeyPointFinalAction)
                Log::Info("KP: End (" + Invariant::FormatFloat(keyPoint->score()) + ").");
            return keyPoint->score();
        default:
            break;
        }
    }
    // Reached when the turn has no key points or none of them is a Timeout or an End.
    return 0.0f;
}

float ksReplayOrganizer::EvaluateReplay(const ksReplay* i_Replay) const
{
    // Decode returns null for an empty file, so this case does occur in a normal pass and must
    // give a score rather than fail.
    if (i_Replay == nullptr)
    {
        Warn("Trying to evaluate null replay.");
        return 0.0f;
    }
    float total = 0.0f;
    for (int k = 0; k < i_Replay->turnCount(); ++k)
    {
        const ksTurnReplay* turn = i_Replay->GetTurn(k);
        if (turn == nullptr)
        {
            Warn("Found null turn at index " + std::to_string(k) + ".");
            // A missing turn adds nothing to the sum, and the turns after it still count.
            continue;
        }
        const float score = EvaluateTurn(*turn);
        if (m_LogTurnScore)
            Log::Info(std::to_string(k) + ") " + Invariant::FormatFloat(score));
        total += score;
    }
    return total;
}

// Empty text gives null instead of an exception, so ProcessFile goes on, scores it 0 and copies
// the file to band 0. Exceptions thrown while unpacking or parsing are left to ProcessFile, which
// adds the path.
std::unique_ptr<ksReplay> ksReplayOrganizer::Decode(const std::string& i_Text) const
{
    if (i_Text.empty())
    {
        Warn("Econded replay is null or empty");
        return nullptr;
    }
    return ksReplayUtils::ParseReplay(ZipUtils::Unzip(i_Text));
}

// Runs on the calling thread until the pass is over. The copy count restarts at 0 with each
// accepted call and keeps its value after a failure, so it then tells how many files were copied
// before the pass stopped.
bool ksReplayOrganizer::Organize()
{
    // A call made while a pass is under way is refused without touching its count. Each return
    // below must clear m_Busy first, or every later call would end here.
    if (m_Busy)
        return false;
    m_Busy = true;
    m_CopiedCount = 0;
    const auto start = std::chrono::steady_clock::now();
    Log::Info("Organize started (" + Now() + ").");
    std::error_code error;
    // The overload with an error code returns false for a missing or unreachable folder instead of
    // throwing, which matters because this test stands outside the try block.
    if (m_RootFolderPath.empty() || !fs::is_directory(m_RootFolderPath, error))
    {
        m_Busy = false;
        Log::Warning("Organize failed: '" + m_RootFolderPath + "' folder doesn't exist.");
        return false;
    }
    // An exception from any depth ends the pass here. Files copied before it stay in the target
    // folder; nothing is rolled back.
    try
    {
        for (const fs::path& folder : ksReplayFiles::Folders(m_RootFolderPath))
        {
            const std::string rangeId = folder.filename().string();
            // A search limited to position 0 is a prefix test, so a folder with "Scenario" further
            // along in its name is skipped.
            if (rangeId.rfind("Scenario", 0) != 0)
                continue;
            ProcessRange(rangeId, folder.string());
            // The seconds in brackets run from the start of the whole pass, not from the start of
            // this folder.
            Log::Info("Folder '" + rangeId + "' completed at " + Now() + " (" + Invariant::FormatDouble(SecondsSince(start)) + ").");
        }
    }
    catch (const std::exception& e)
    {
        m_Busy = false;
        Log::Warning(std::string("Organize failed: ") + e.what());
        return false;
    }
    m_Busy = false;
    Log::Info("Organize ended (" + Now() + ").");
    Log::Info("Organize completed (" + Invariant::FormatDouble(SecondsSince(start)) + ").");
    return true;
}

void ksReplayOrganizer::ProcessRange(const std::string& i_RangeId, const std::string& i_Path)
{
    const std::string rule = "===================================================";
    Log::Info(rule);
    Log::Info("================= Processing '" + i_RangeId + "'... =================");
    Log::Info(rule);
    for (const fs::path& folder : ksReplayFiles::Folders(i_Path))
    {
        const std::string level = folder.filename().string();
        // Folders whose names do not parse as an integer are passed over silently, together with
        // all they hold.
        if (IsWholeNumber(level))
            ProcessLevel(i_RangeId, level, folder.string());
    }
    Log::Info("'" + i_RangeId + "' processed.");
}

void ksReplayOrganizer::ProcessLevel(const std::string& i_RangeId, const std::string& i_Level, const std::string& i_Path)
{
    for (const fs::path& file : ksReplayFiles::Files(i_Path))
    {
        // The test looks for an opening bracket anywhere in the name, so a source file with one
        // for another reason is skipped too.
        if (m_SkipSubversion && file.filename().string().find('(') != std::string::npos)
            continue;
        ProcessFile(i_RangeId, i_Level, file.string());
    }
}

// The steps before the copy only read, so a file that cannot be read or decoded leaves nothing
// behind in the target.
void ksReplayOrganizer::ProcessFile(const std::string& i_RangeId, const std::string& i_Level, const std::string& i_Path)
{
    const std::string fileName = fs::path(i_Path).filename().string();
    const std::optional<std::string> text = ksReplayFiles::Read(i_Path);
    if (!text)
        throw FileError("cannot read " + i_Path);
    std::unique_ptr<ksReplay> replay;
    try
    {
        replay = Decode(*text);
    }
    catch (const std::exception& e)
    {
        // The inner exception does not know which file was being decoded, so it is wrapped with
        // the path before it goes on to Organize's log.
        throw FileError(i_Path + " is not a replay: " + e.what());
    }
    const float score = EvaluateReplay(replay.get());
    const int band = FindScoreThreshold(score, m_ScoreStep);
    if (m_LogReplayScore)
        Log::Info("'" + i_RangeId + " / " + i_Level + " / " + fileName + " ---> " + Invariant::FormatFloat(score) + " (" +
                  std::to_string(band) + ")");

    const fs::path folder = fs::path(m_TargetFolderPath) / i_RangeId / std::to_string(band);
    std::error_code error;
    // A folder that already exists is not an error here, so files of the same band can share it.
    fs::create_directories(folder, error);
    if (error)
        throw FileError("cannot make " + folder.string() + ": " + error.message());
    fs::path target = folder / fileName;
    // If "run" is taken, "run (1)" is tried, then "run (2)", until a name is free. A second pass
    // into the same target therefore adds numbered copies instead of replacing the first ones.
    for (int n = 1; fs::exists(target, error); ++n)
        target = folder / (fileName + " (" + std::to_string(n) + ")");
    // With no copy option set, an existing target makes the copy fail rather than be overwritten.
    fs::copy_file(i_Path, target, fs::copy_options::none, error);
    if (error)
        throw FileError("cannot copy " + i_Path + " to " + target.string() + ": " + error.message());
    ++m_CopiedCount;
}
