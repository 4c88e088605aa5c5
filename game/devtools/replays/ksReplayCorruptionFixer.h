#pragma once
#include "engine/web/WebClient.h"
#include "game/devtools/replays/ksReplayStorageSettings.h"
#include "game/match/replay/ksReplay.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Finds and mends replay files whose numbers were written with a decimal comma (replays
// recorded on devices whose number format uses one), and uploads replay files to the object
// store's bucket through its native API, version 2. Replay files are packed replay texts
// without a file-name extension, anywhere below a root folder.
class ksReplayCorruptionFixer
{
public:
    static constexpr const char* s_AllCorrect = "All files are correct!";
    static constexpr int s_UploadAttempts = 5;

    struct ParsedFile
    {
        std::unique_ptr<ksReplay> replay; // nothing for an empty file
        bool corrupted = false;           // a number held a decimal comma
        bool readable = true;             // false: the file could not be read or unpacked
        std::string error;                // why it was not readable
    };

    struct Report
    {
        std::vector<std::string> paths;    // corrupted (check) or fixed (fix) files
        std::vector<std::string> problems; // files that could not be read or written, with why
        bool ok() const { return problems.empty(); }
    };

    struct UploadReport
    {
        bool authenticated = false;
        std::vector<std::string> uploaded;
        std::vector<std::string> failed;
        bool ok() const { return authenticated && failed.empty(); }
    };

    // Makes one request and waits for its answer; the project's HTTP client by default.
    using Transport = std::function<WebResponse(const WebRequest&)>;
    Transport m_Transport = &WebClient::SendNow;

    // Every file below the root whose full path holds no "." (replays have no extension).
    static std::vector<std::string> ListReplayFiles(const std::string& i_RootFolder);
    // Reads a replay file, mending decimal commas in its numbers and flagging them.
    static ParsedFile ParseReplayFile(const std::string& i_Path);
    // The same for a packed replay text.
    static ParsedFile ParseReplayText(std::string_view i_PackedText);

    // Lists the corrupted files, in the log and, when given, in the output file (one path per
    // line, or the single line s_AllCorrect).
    Report CheckReplay(const std::string& i_RootFolder, const std::string& i_OutputLogFile) const;
    // Rewrites the corrupted files with their numbers in the invariant form; the output file
    // lists the files that were fixed.
    Report FixReplay(const std::string& i_RootFolder, const std::string& i_OutputLogFile) const;
    // Uploads each file of the list (one path per line; empty lines skipped) under its path
    // relative to the root.
    UploadReport UploadReplay(const std::string& i_RootFolder, const std::string& i_FileList, const ksReplayStorageSettings& i_Settings) const;

    // The X-Bz-File-Name form of a name: UTF-8 percent-encoded, "/" kept.
    static std::string EncodeFileName(std::string_view i_Name);

private:
    Report Collect(const std::string& i_RootFolder) const;
    bool UploadFile(const std::string& i_RootFolder, const std::string& i_ApiUrl, const std::string& i_AccountToken,
        const std::string& i_BucketId, const std::string& i_Path) const;
};
