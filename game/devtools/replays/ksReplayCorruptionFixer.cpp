/*
 * Finds replay files whose numbers were written with decimal commas, rewrites them with points,
 * and uploads listed files to B2 storage. Checking and fixing share Collect, which lists the
 * files, parses each and sorts them into corrupted paths and problems. Parsing mends the commas as
 * it reads, so fixing a file means serialising and packing the parsed replay again. Uploading is
 * separate: it authorises once, then asks for an upload address and sends the bytes for each file.
 * Failures are gathered in the reports and logged, and one bad file does not stop the rest.
 */
#include "game/devtools/replays/ksReplayCorruptionFixer.h"

#include "base/Base64.h"
#include "base/Digest.h"
#include "base/Invariant.h"
#include "base/Json.h"
#include "engine/core/Log.h"
#include "game/core/zip/ZipUtils.h"
#include "game/devtools/replays/ksReplayFiles.h"
#include "game/match/replay/ReplayUtils.h"
#include "game/match/replay/ksReplayTextReader.h"
#include "game/match/replay/ksReplayUtils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
using Kestrune::ReplayUtils;

// The order matters: ReadInfo gives the colon-separated part at position i the key at position i.
constexpr const char* s_HitKeys[5] = {ReplayUtils::s_ReplayInfo_HitCoordsX, ReplayUtils::s_ReplayInfo_HitCoordsY,
    ReplayUtils::s_ReplayInfo_HitPointX, ReplayUtils::s_ReplayInfo_HitPointY, ReplayUtils::s_ReplayInfo_HitPointZ};

// Replaces every decimal comma by a point; true when there was one.
bool MendCommas(std::string& io_Text)
{
    // "1,5" becomes "1.5" and returns true; "1.5" is left alone and returns false. The result is
    // what marks a file as corrupted.
    if (io_Text.find(',') == std::string::npos)
        return false;
    std::replace(io_Text.begin(), io_Text.end(), ',', '.');
    return true;
}

// Reads a number stored either as text or as a JSON number; a missing or null member gives 0. A
// comma sets io_Corrupted, which is only ever raised here, so one flag can gather the findings of
// a whole file.
float ReadNumber(const nlohmann::json& i_Object, const char* i_Key, bool& io_Corrupted)
{
    const auto found = i_Object.find(i_Key);
    if (found == i_Object.end() || found->is_null())
        return 0.0f;
    // A JSON number is turned back into text so that both forms go through the same parser.
    std::string text = found->is_string() ? found->get<std::string>() : Json::Dump(*found);
    io_Corrupted |= MendCommas(text);
    return ksReplayTextReader::ParseFloatText(text);
}

std::vector<std::string> Split(const std::string& i_Text, char i_Separator)
{
    // Empty parts are kept: "a::b" gives "a", "" and "b", and an empty text gives one empty part,
    // so the result holds at least one element.
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;)
    {
        const size_t end = i_Text.find(i_Separator, start);
        parts.push_back(i_Text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

void ReadInfo(const std::string& i_Value, ksReplayKeyPoint& io_KeyPoint, bool& io_Corrupted)
{
    // The value comes in two forms: a JSON object with named members, or bare numbers separated by
    // colons. The size check keeps a lone brace out of the object branch.
    if (i_Value.size() >= 2 && i_Value.front() == '{' && i_Value.back() == '}')
    {
        // Parsing without exceptions yields a discarded value on bad input, which is not an
        // object. The ordered type keeps the members in the order of the text. Commas in this form
        // are not mended and do not mark the file.
        const nlohmann::ordered_json object = nlohmann::ordered_json::parse(i_Value, nullptr, false);
        if (!object.is_object())
            return; // an unreadable object leaves the key point without information
        for (const auto& [name, member] : object.items())
        {
            if (member.is_string())
                io_KeyPoint.SetAdditionalInfo(name, member.get<std::string>());
            else if (member.is_number_float())
                io_KeyPoint.SetAdditionalInfo(name, Invariant::FormatDouble(member.get<double>()));
            else
                io_KeyPoint.SetAdditionalInfo(name, Json::Dump(member));
        }
        return;
    }
    std::vector<std::string> parts = Split(i_Value, ':');
    if (parts.size() < 2)
        return;
    // Five or more parts fill all five keys and further parts are ignored; two to four parts fill
    // only the first two keys. So "1,5:2" stores two values, the first read as 1.5, and marks the
    // file as corrupted.
    const size_t count = parts.size() > 4 ? 5 : 2;
    for (size_t i = 0; i < count; ++i)
    {
        io_Corrupted |= MendCommas(parts[i]);
        // Stored in the invariant form, so the rewritten file reads the same on every device.
        io_KeyPoint.SetAdditionalInfo(s_HitKeys[i], Invariant::FormatFloat(ksReplayTextReader::ParseFloatText(parts[i])));
    }
}

ksReplayKeyPoint ReadKeyPoint(const nlohmann::json& i_Object, bool& io_Corrupted)
{
    // Numbers that may carry a comma go through ReadNumber or ReadInfo, which share io_Corrupted;
    // the index and action are read directly and cannot mark the file.
    ksReplayKeyPoint keyPoint;
    keyPoint.SetIndex(ksReplayTextReader::ReadInt(i_Object, "id"));
    keyPoint.SetAction(static_cast<ksReplayKeyPointAction>(ksReplayTextReader::ReadAction(i_Object)));
    keyPoint.SetX(ReadNumber(i_Object, "x", io_Corrupted));
    keyPoint.SetY(ReadNumber(i_Object, "y", io_Corrupted));
    keyPoint.SetZ(ReadNumber(i_Object, "z", io_Corrupted));
    keyPoint.SetWind(ReadNumber(i_Object, "wind", io_Corrupted));
    keyPoint.SetScore(ReadNumber(i_Object, "score", io_Corrupted));
    keyPoint.SetTime(ReadNumber(i_Object, "time", io_Corrupted));
    ReadInfo(ksReplayTextReader::ReadString(i_Object, "value"), keyPoint, io_Corrupted);
    return keyPoint;
}

// Writes one path per line, replacing the old log; an empty i_Path means no log is wanted. A
// failed write is added to io_Problems, so callers must run this before LogProblems for it to be
// logged too.
void WriteOutputLog(const std::string& i_Path, const std::vector<std::string>& i_Paths, std::vector<std::string>& io_Problems)
{
    if (i_Path.empty())
        return;
    std::string text;
    for (const std::string& path : i_Paths)
        text += path + "\n";
    // The all-correct line needs both lists empty: a file that could not be read is no proof that
    // everything is fine. With problems but no paths the log is left empty.
    if (i_Paths.empty() && io_Problems.empty())
        text = std::string(ksReplayCorruptionFixer::s_AllCorrect) + "\n";
    std::ofstream out(i_Path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushed before the check, so that an error in writing the buffered text shows in the stream
    // state.
    out.flush();
    if (!out)
        io_Problems.push_back("cannot write the output log file " + i_Path);
}

void LogProblems(const std::vector<std::string>& i_Problems)
{
    for (const std::string& problem : i_Problems)
        Log::Error(problem);
}

// An error answer in one line, short enough for the log.
std::string Describe(const WebResponse& i_Response)
{
    // A transport error comes first; otherwise the status is given with at most the first 200
    // bytes of the body, with line feeds turned into spaces.
    if (!i_Response.error.empty())
        return i_Response.error;
    std::string body = i_Response.body.substr(0, 200);
    std::replace(body.begin(), body.end(), '\n', ' ');
    return "HTTP " + std::to_string(i_Response.status) + (body.empty() ? "" : ": " + body);
}

std::string TextMember(const nlohmann::json& i_Object, const char* i_Key)
{
    // Gives an empty text for a missing member or one of another type, so callers test only for
    // empty. i_Object must be a JSON object.
    const auto found = i_Object.find(i_Key);
    return found != i_Object.end() && found->is_string() ? found->get<std::string>() : "";
}
}

std::vector<std::string> ksReplayCorruptionFixer::ListReplayFiles(const std::string& i_RootFolder)
{
    std::vector<std::string> files;
    if (i_RootFolder.empty())
        return files;
    std::error_code error;
    // The error_code forms report a failure through error instead of throwing; the walk then stops
    // and the files found so far are returned.
    for (fs::recursive_directory_iterator it(i_RootFolder, error), end; !error && it != end; it.increment(error))
    {
        std::error_code kindError;
        if (!it->is_regular_file(kindError))
            continue;
        const std::string path = it->path().string();
        // Only regular files without a dot anywhere in their path are taken as replays.
        if (path.find('.') == std::string::npos)
            files.push_back(path);
    }
    // Directory order is unspecified, so sorting gives reports the same order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

ksReplayCorruptionFixer::ParsedFile ksReplayCorruptionFixer::ParseReplayFile(const std::string& i_Path)
{
    const std::optional<std::string> text = ksReplayFiles::Read(i_Path);
    if (!text)
    {
        ParsedFile file;
        file.readable = false;
        file.error = "cannot read " + i_Path;
        return file;
    }
    ParsedFile file = ParseReplayText(*text);
    // ParseReplayText does not know the file, so the path is put before its message here.
    if (!file.readable)
        file.error = i_Path + ": " + file.error;
    return file;
}

ksReplayCorruptionFixer::ParsedFile ksReplayCorruptionFixer::ParseReplayText(std::string_view i_PackedText)
{
    // Unpacks and parses a replay, mending commas on the way. Exceptions derived from
    // std::exception become an unreadable result with a message. Valid JSON without a ticks array
    // gives a replay without turns, which is not an error.
    ParsedFile file;
    try
    {
        // A file the fixer wrote ends with a line break.
        std::string_view packed = i_PackedText;
        // The line break is not part of the packed data, so it is removed before unpacking.
        while (!packed.empty() && (packed.back() == '\n' || packed.back() == '\r'))
            packed.remove_suffix(1);
        const std::string text = ZipUtils::Unzip(packed);
        // Returns before a replay is created; FixReplay therefore tests the pointer before
        // writing.
        if (text.empty())
            return file;
        file.replay = std::make_unique<ksReplay>();
        const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
        if (!document.is_object())
        {
            // Only text that is not JSON at all is an error; it is thrown to reach the handler
            // below. Valid JSON of another kind returns the empty replay.
            if (document.is_discarded())
                throw std::runtime_error("the replay is not JSON");
            return file;
        }
        const auto ticks = document.find("ticks");
        if (ticks == document.end() || !ticks->is_array())
            return file;
        for (size_t i = 0; i < ticks->size(); ++i)
        {
            // The turn number is the position in ticks. An element that is not an array still adds
            // an empty turn, so later turns keep their numbers.
            ksTurnReplay turn(static_cast<int>(i));
            const nlohmann::json& element = (*ticks)[i];
            if (element.is_array())
            {
                size_t count = 0;
                for (const nlohmann::json& item : element)
                {
                    if (!item.is_object())
                        continue;
                    // Only objects count as key points; other items are skipped before the counter
                    // goes up.
                    ksReplayTextReader::CheckKeyPointCount(++count);
                    turn.AddKeyPoint(ReadKeyPoint(item, file.corrupted), false);
                }
                // Sorted once, after all the turn's points are in.
                turn.Sort();
            }
            file.replay->AddTurn(std::move(turn));
        }
        // A first turn without weapon steps keeps the replay's defaults, as the file had it.
        file.replay->ProcessData();
    }
    catch (const std::exception& e)
    {
        // Drops whatever was read before the failure, so a half-read replay cannot be written back
        // and the file is not also taken as corrupted.
        file.replay.reset();
        file.corrupted = false;
        file.readable = false;
        file.error = e.what();
    }
    return file;
}

ksReplayCorruptionFixer::Report ksReplayCorruptionFixer::Collect(const std::string& i_RootFolder) const
{
    // Each file ends in one of three ways: unreadable goes to problems, corrupted goes to paths,
    // and a correct one is not mentioned.
    Report report;
    for (const std::string& path : ListReplayFiles(i_RootFolder))
    {
        const ParsedFile file = ParseReplayFile(path);
        if (!file.readable)
            report.problems.push_back(file.error);
        else if (file.corrupted)
            report.paths.push_back(path);
    }
    return report;
}

ksReplayCorruptionFixer::Report ksReplayCorruptionFixer::CheckReplay(const std::string& i_RootFolder, const std::string& i_OutputLogFile) const
{
    // Changes no replay file: the returned paths are the corrupted ones. An empty root folder does
    // nothing and writes no log.
    if (i_RootFolder.empty())
        return {};
    Report report = Collect(i_RootFolder);
    WriteOutputLog(i_OutputLogFile, report.paths, report.problems);
    std::string message;
    for (const std::string& path : report.paths)
        message += path + "\n";
    LogProblems(report.problems);
    if (!report.paths.empty())
        Log::Info(message);
    else if (report.problems.empty())
        Log::Info(s_AllCorrect);
    return report;
}

ksReplayCorruptionFixer::Report ksReplayCorruptionFixer::FixReplay(const std::string& i_RootFolder, const std::string& i_OutputLogFile) const
{
    // Rewrites the corrupted files. Unlike in CheckReplay, the returned paths are those actually
    // replaced; a corrupted file that could not be replaced appears under problems instead.
    if (i_RootFolder.empty())
        return {};
    const Report found = Collect(i_RootFolder);
    Report report;
    report.problems = found.problems;
    for (const std::string& path : found.paths)
    {
        // Collect keeps only paths, so the file is parsed a second time. It may have changed
        // since, so the result is checked again.
        const ParsedFile file = ParseReplayFile(path);
        if (!file.replay)
        {
            report.problems.push_back(file.readable ? path + ": no replay to write" : file.error);
            continue;
        }
        std::string error;
        // The replay in memory already holds the mended numbers, so serialising it is the whole
        // repair. The line break added at the end is the one ParseReplayText strips.
        if (!ksReplayFiles::Replace(path, ZipUtils::Zip(ksReplayUtils::SerializeReplay(file.replay.get())) + "\n", error))
        {
            report.problems.push_back(error);
            continue;
        }
        report.paths.push_back(path);
    }
    WriteOutputLog(i_OutputLogFile, report.paths, report.problems);
    LogProblems(report.problems);
    if (!report.paths.empty())
    {
        std::string message;
        for (const std::string& path : report.paths)
            message += path + "\n";
        Log::Info(message + std::to_string(report.paths.size()) + " files fixed.");
    }
    else if (report.problems.empty())
        Log::Info(s_AllCorrect);
    return report;
}

std::string ksReplayCorruptionFixer::EncodeFileName(std::string_view i_Name)
{
    // Percent-encodes each byte except ASCII letters, digits and - _ . ~ /. Slashes stay so that
    // folders survive in the stored name. A space becomes %20, and a two-byte UTF-8 character
    // becomes two escapes.
    static constexpr char s_Digits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : i_Name)
    {
        // Unsigned, because a negative char would give a negative index into the digits below.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~' || c == '/')
            encoded += c;
        else
        {
            encoded += '%';
            // High half first: byte 0xE9 gives 14 and 9, hence "E9".
            encoded += s_Digits[byte >> 4];
            encoded += s_Digits[byte & 15];
        }
    }
    return encoded;
}

ksReplayCorruptionFixer::UploadReport ksReplayCorruptionFixer::UploadReplay(
    const std::string& i_RootFolder, const std::string& i_FileList, const ksReplayStorageSettings& i_Settings) const
{
    UploadReport report;
    std::vector<std::string> entries;
    for (std::string entry : Split(i_FileList, '\n'))
    {
        // Lists with Windows line ends leave a carriage return on each entry, which would
        // otherwise become part of the path. Blank lines are dropped below.
        std::erase(entry, '\r');
        if (!entry.empty())
            entries.push_back(std::move(entry));
    }
    // With nothing to send, no request is made and authenticated keeps its initial value.
    if (entries.empty())
        return report;

    WebRequest authorize;
    authorize.url = i_Settings.m_ApiHost + "/b2api/v2/b2_authorize_account";
    authorize.headers = {{"Authorization", "Basic " + Base64::Encode(i_Settings.m_AccountId + ":" + i_Settings.m_ApplicationKey)},
        {"Content-Type", "application/json; charset=utf-8"}};
    const WebResponse answer = m_Transport(authorize);
    // A failed answer gives a null value and an unreadable body a discarded one; neither is an
    // object, so both fail the check below.
    const nlohmann::json account = answer.ok() ? nlohmann::json::parse(answer.body, nullptr, false) : nlohmann::json();
    // The contains tests must come before the lookups: operator[] on a const JSON object requires
    // the key to exist.
    const bool authorised = account.is_object() && account.contains("apiUrl") && account["apiUrl"].is_string() &&
                            account.contains("downloadUrl") && account.contains("authorizationToken") &&
                            account["authorizationToken"].is_string();
    if (!authorised)
    {
        if (!answer.ok())
            Log::Error("b2_authorize_account: " + Describe(answer));
        Log::Error("Authentication failed.");
        return report;
    }
    Log::Info("Authentication completed.");
    report.authenticated = true;
    const std::string apiUrl = account["apiUrl"].get<std::string>();
    const std::string token = account["authorizationToken"].get<std::string>();
    // One account token serves all files. A file that fails is recorded and the loop goes on, so
    // each entry ends up in either uploaded or failed.
    for (const std::string& path : entries)
    {
        if (UploadFile(i_RootFolder, apiUrl, token, i_Settings.m_BucketId, path))
            report.uploaded.push_back(path);
        else
            report.failed.push_back(path);
    }
    return report;
}

bool ksReplayCorruptionFixer::UploadFile(const std::string& i_RootFolder, const std::string& i_ApiUrl, const std::string& i_AccountToken,
    const std::string& i_BucketId, const std::string& i_Path) const
{
    const std::string failed = "UploadFile(" + i_Path + ") failed.";
    // An unreadable file would go up as an empty one under the replay's name.
    const std::optional<std::string> bytes = ksReplayFiles::Read(i_Path);
    if (!bytes)
    {
        Log::Error("cannot read " + i_Path);
        Log::Error(failed);
        return false;
    }

    // Each file asks for its own upload address and the token belonging to it; the account token
    // is used only for this request.
    WebRequest getUploadUrl;
    getUploadUrl.method = "POST";
    getUploadUrl.url = i_ApiUrl + "/b2api/v2/b2_get_upload_url";
    getUploadUrl.headers = {{"Authorization", i_AccountToken}, {"Content-Type", "application/json; charset=utf-8"}};
    getUploadUrl.body = Json::Dump(nlohmann::json{{"bucketId", i_BucketId}});
    const WebResponse addressAnswer = m_Transport(getUploadUrl);
    const nlohmann::json address = addressAnswer.ok() ? nlohmann::json::parse(addressAnswer.body, nullptr, false) : nlohmann::json();
    const std::string uploadUrl = address.is_object() ? TextMember(address, "uploadUrl") : "";
    const std::string uploadToken = address.is_object() ? TextMember(address, "authorizationToken") : "";
    if (uploadUrl.empty())
    {
        // A file left out must be known as such, or the bucket silently misses it.
        Log::Error("b2_get_upload_url: " + (addressAnswer.ok() ? std::string("no upload address in the answer") : Describe(addressAnswer)));
        Log::Error(failed);
        return false;
    }

    // Computed from the bytes read above, which are also the ones sent, so it can be compared with
    // the store's answer.
    const std::string digest = Digest::Sha1Hex(*bytes);
    std::string name = i_Path;
    // Cuts the root folder off the stored name: with root "/data/replays", "/data/replays/a/b"
    // becomes "a/b". The slash test keeps "/data/replays2/x" whole, and a root that already ends
    // in a slash is cut without taking another character.
    if (!i_RootFolder.empty() && name.size() > i_RootFolder.size() && name.compare(0, i_RootFolder.size(), i_RootFolder) == 0 &&
        (name[i_RootFolder.size()] == '/' || i_RootFolder.back() == '/'))
        name.erase(0, i_RootFolder.size() + (i_RootFolder.back() == '/' ? 0 : 1));

    WebRequest upload;
    upload.method = "POST";
    upload.url = uploadUrl;
    upload.headers = {{"Authorization", uploadToken}, {"X-Bz-File-Name", EncodeFileName(name)}, {"X-Bz-Content-Sha1", digest},
        {"Content-Type", "text/plain"}};
    upload.body = *bytes;
    // The same request is sent again after an error answer or a digest mismatch, up to
    // s_UploadAttempts times. Each failed attempt is logged with its number.
    for (int attempt = 1; attempt <= s_UploadAttempts; ++attempt)
    {
        const WebResponse uploaded = m_Transport(upload);
        if (uploaded.ok())
        {
            // The store answers with the digest of what it received.
            const nlohmann::json stored = nlohmann::json::parse(uploaded.body, nullptr, false);
            const std::string received = stored.is_object() ? TextMember(stored, "contentSha1") : "";
            // An answer that names no digest is accepted; only a different digest counts as a
            // failed attempt.
            if (received.empty() || received == digest)
            {
                Log::Info("UploadFile(" + i_Path + ") completed.");
                return true;
            }
            Log::Error("UploadFile(" + i_Path + ") attempt " + std::to_string(attempt) + ": the store received other bytes (SHA-1 " +
                       received + ")");
            continue;
        }
        Log::Error("UploadFile(" + i_Path + ") attempt " + std::to_string(attempt) + ": " + Describe(uploaded));
    }
    Log::Error(failed);
    return false;
}
