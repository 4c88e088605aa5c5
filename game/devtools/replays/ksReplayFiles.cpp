/*
 * Gives the replay tools whole-file reads, whole-file replacement and sorted folder listings. Read
 * and Replace report failure through their results, while a folder that cannot be opened simply
 * lists as empty.
 */
#include "game/devtools/replays/ksReplayFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
// Neither iterator call throws: an error while opening or advancing ends the loop, and the entries
// found so far are still sorted and returned. An entry whose kind cannot be determined counts as
// neither folder nor file.
std::vector<fs::path> Entries(const fs::path& i_Folder, bool i_Folders)
{
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator it(i_Folder, error), end; !error && it != end; it.increment(error))
    {
        std::error_code kindError;
        const bool isFolder = it->is_directory(kindError);
        const bool isFile = it->is_regular_file(kindError);
        if (i_Folders ? isFolder : isFile)
            found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}
}

std::optional<std::string> ksReplayFiles::Read(const fs::path& i_Path)
{
    if (i_Path.empty())
        return std::nullopt;
    std::ifstream in(i_Path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    // For an empty file this insertion sets the fail state of text, not of the input stream, so
    // the result is an empty string rather than nothing.
    text << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return text.str();
}

bool ksReplayFiles::Replace(const fs::path& i_Path, const std::string& i_Text, std::string& o_Error)
{
    fs::path temporary = i_Path;
    temporary += ".writing";
    {
        // The inner scope closes the stream before the rename below. The temporary file sits
        // beside the target, so the rename stays within one folder.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << i_Text;
        // Flushing first brings errors of still buffered output into the stream state that the
        // next test reads.
        out.flush();
        if (!out)
        {
            o_Error = "cannot write " + temporary.string();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, i_Path, error);
    if (error)
    {
        o_Error = "cannot replace " + i_Path.string() + ": " + error.message();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

std::vector<fs::path> ksReplayFiles::Folders(const fs::path& i_Folder) { return Entries(i_Folder, true); }

std::vector<fs::path> ksReplayFiles::Files(const fs::path& i_Folder) { return Entries(i_Folder, false); }
