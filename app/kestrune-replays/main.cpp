// kestrune-replays: the developers' tools for folders of stored replay files.
//   organize ROOT --target DIR   copy every replay of ROOT/<range>/<level>/ into
//                                DIR/<range>/<score band>/
//   check ROOT [--out FILE]      list the replays whose numbers hold a decimal comma
//   fix ROOT [--out FILE]        rewrite those replays with decimal points
//   upload ROOT --list FILE      send the listed replay files to the object store's bucket
// The upload's keys come from --settings FILE or the environment (see
// ksReplayStorageSettings.h) and are never printed. Status 0 when everything went through,
// 1 when a file could not be read, written or sent, 2 for a usage error.
#include "app/common/CommandLine.h"
#include "engine/core/Log.h"
#include "game/devtools/replays/ksReplayCorruptionFixer.h"
#include "game/devtools/replays/ksReplayFiles.h"
#include "game/devtools/replays/ksReplayOrganizer.h"
#include "game/devtools/replays/ksReplayStorageSettings.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>

namespace
{
constexpr const char* kProgram = "kestrune-replays";

// Plain lines to standard output, warnings and errors to standard error.
void WriteLine(LogLevel i_Level, std::string_view i_Text)
{
    std::FILE* stream = i_Level == LogLevel::Info ? stdout : stderr;
    const char* prefix = i_Level == LogLevel::Error ? "error: " : i_Level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stream, "%s%.*s\n", prefix, static_cast<int>(i_Text.size()), i_Text.data());
}

// The target must not lie in the tree being sorted, or the pass would meet its own copies.
bool Inside(const std::string& i_Path, const std::string& i_Folder)
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::weakly_canonical(i_Path, error);
    const std::filesystem::path folder = std::filesystem::weakly_canonical(i_Folder, error);
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p)
        if (f->empty())
            break;
        else if (p == path.end() || *p != *f)
            return false;
    return true;
}
}

int main(int argc, char** argv)
{
    CLI::App app{"kestrune-replays: sort, check, fix and upload folders of stored replay files."};
    app.require_subcommand(1);

    ksReplayOrganizer organizer;
    CLI::App* organize = app.add_subcommand("organize", "Copy replays into one folder per range and score band");
    organize->add_option("ROOT", organizer.m_RootFolderPath, "Folder of <range>/<level>/<replay> files")->required();
    organize->add_option("--target", organizer.m_TargetFolderPath, "Folder that receives the sorted copies")->required();
    organize->add_option("--score-step", organizer.m_ScoreStep, "Width of a score band")->capture_default_str();
    organize->add_flag("--skip-subversion", organizer.m_SkipSubversion, "Skip files whose name holds \"(\" (copies of an earlier pass)");
    organize->add_flag("--log-replay-score", organizer.m_LogReplayScore, "One line per file with its score and band");
    organize->add_flag("--log-turn-score", organizer.m_LogTurnScore, "Each turn's score");
    organize->add_flag("--log-key-point", organizer.m_LogKeyPointFinalAction, "The key point that decided each turn's score");
    organize->add_flag("--log-warnings", organizer.m_LogWarning, "Warnings about empty or damaged replays");

    std::string root;
    std::string outputLog;
    CLI::App* check = app.add_subcommand("check", "List the replay files whose numbers hold a decimal comma");
    CLI::App* fix = app.add_subcommand("fix", "Rewrite those replay files with decimal points");
    for (CLI::App* command : {check, fix})
    {
        command->add_option("ROOT", root, "Folder searched with its subfolders")->required()->check(CommandLine::ExistingFolder());
        command->add_option("--out", outputLog, "File that receives the list of paths");
    }

    std::string listPath;
    std::string settingsPath;
    bool useDebugBucket = false;
    CLI::App* upload = app.add_subcommand("upload", "Send replay files to the object store's bucket");
    upload->add_option("ROOT", root, "Folder the upload names are taken relative to")->required();
    upload->add_option("--list", listPath, "File with one replay path per line (\"-\" for standard input)")->required();
    upload->add_option("--settings", settingsPath, "JSON file with the storage settings");
    upload->add_flag("--debug-bucket", useDebugBucket, "Use the debug set of storage settings");

    if (const auto status = CommandLine::Parse(app, kProgram, argc, argv))
        return *status;
    Log::SetSink(WriteLine);

    if (organize->parsed())
    {
        if (Inside(organizer.m_TargetFolderPath, organizer.m_RootFolderPath))
        {
            std::cerr << kProgram << ": the target folder lies inside " << organizer.m_RootFolderPath << "\n";
            return CommandLine::kUsageError;
        }
        return organizer.Organize() ? 0 : 1;
    }
    ksReplayCorruptionFixer fixer;
    if (check->parsed())
        return fixer.CheckReplay(root, outputLog).ok() ? 0 : 1;
    if (fix->parsed())
        return fixer.FixReplay(root, outputLog).ok() ? 0 : 1;

    std::string list;
    if (listPath == "-")
        list.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    else if (const auto text = ksReplayFiles::Read(listPath))
        list = *text;
    else
    {
        std::cerr << kProgram << ": cannot read " << listPath << "\n";
        return 1;
    }
    std::string error;
    const auto settings = ksReplayStorageSettings::Load(settingsPath, useDebugBucket, ksReplayStorageSettings::ProcessEnvironment(), error);
    if (!settings)
    {
        std::cerr << kProgram << ": " << error << "\n";
        return 1;
    }
    if (!settings->complete())
    {
        std::cerr << kProgram << ": the storage settings lack the bucket id, the account key id or the application key\n";
        return 1;
    }
    return fixer.UploadReplay(root, list, *settings).ok() ? 0 : 1;
}
