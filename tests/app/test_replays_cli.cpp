/*
 * Takes one small replay folder through the command-line tool's whole sequence: organize, check,
 * fix, check again and upload. The steps depend on each other, since the list that fix writes is
 * the one upload reads. Uploads go to a fake object store, whose contents show what arrived.
 */
#include "game/devtools/replays/FakeObjectStore.h"
#include "game/devtools/replays/ksReplayOrganizer.h"
#include "game/devtools/replays/ReplayFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
using namespace ReplayFolder;

struct ToolRun
{
    // The tool's exit code, or -1 when it could not be started or did not exit normally.
    int status;
    std::string output;
};

ToolRun Replays(const std::string& i_Args, const std::string& i_Environment = "")
{
    // i_Environment holds NAME=value pairs separated by spaces; when it is empty, env just runs
    // the tool with the inherited environment.
    const std::string command = "env " + i_Environment + " " + std::string(KS_BIN_DIR) + "/kestrune-replays " + i_Args + " 2>&1";
    ToolRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
}

TEST(ReplaysCommandLine, OrganizesChecksFixesAndUploadsAFolder)
{
    TempFolder root;
    TempFolder sorted;
    const std::vector<Seed> seeds = Seeds();
    for (int i = 0; i < 4; ++i)
        WriteText(root / (seeds[i].scenery + "/" + std::to_string(seeds[i].level) + "/SEED" + std::to_string(i)), seeds[i].file);
    // The one faulty file, placed beside SEED0 in the same folder, so the counts and the list
    // below must single it out.
    const std::string comma = root / (seeds[0].scenery + "/" + std::to_string(seeds[0].level) + "/COMMA");
    WriteText(comma, CommaReplay(seeds[0].file));

    const ToolRun organize = Replays("organize " + root.path().string() + " --target " + sorted.path().string());
    EXPECT_EQ(organize.status, 0) << organize.output;
    // The folder name is computed with the organizer's own function; the 5 has to agree with what
    // the tool uses when no option says otherwise.
    const std::string band = std::to_string(ksReplayOrganizer::FindScoreThreshold(seeds[1].score, 5));
    EXPECT_TRUE(std::filesystem::exists(sorted / (seeds[1].scenery + "/" + band + "/SEED1"))) << organize.output;

    // Kept outside root, so that the list is not itself among the files being checked.
    const std::string list = sorted / "fixed.txt";
    const ToolRun check = Replays("check " + root.path().string());
    // Finding a faulty file is not a failure of check: the status stays 0 and only the output
    // names the file.
    EXPECT_EQ(check.status, 0);
    EXPECT_NE(check.output.find(comma), std::string::npos) << check.output;
    const ToolRun fix = Replays("fix " + root.path().string() + " --out " + list);
    EXPECT_EQ(fix.status, 0);
    EXPECT_NE(fix.output.find("1 files fixed."), std::string::npos) << fix.output;
    // Exactly one line: a sound file that was also rewritten would show up here.
    EXPECT_EQ(ReadText(list), comma + "\n");
    EXPECT_NE(Replays("check " + root.path().string()).output.find("All files are correct!"), std::string::npos);

    // The fixed files go up with the keys from the environment, which nothing prints.
    FakeObjectStore store("KEYID0123456789", "APPKEY+secret/0123456789", "BUCKET01");
    const std::string environment = "KESTRUNE_B2_API_HOST=" + store.Url("") +
                                    " KESTRUNE_B2_BUCKET_ID=BUCKET01 KESTRUNE_B2_ACCOUNT_ID=KEYID0123456789"
                                    " KESTRUNE_B2_APPLICATION_KEY=APPKEY+secret/0123456789";
    const ToolRun upload = Replays("upload " + root.path().string() + " --list " + list, environment);
    EXPECT_EQ(upload.status, 0) << upload.output;
    // The stored name is the path relative to root, scenery/level/COMMA, and not the full path
    // that stands in the list.
    EXPECT_EQ(store.files().count(std::filesystem::relative(comma, root.path()).string()), 1u);
    EXPECT_EQ(upload.output.find("KEYID0123456789"), std::string::npos);
    EXPECT_EQ(upload.output.find("APPKEY"), std::string::npos);

    // Without keys there is no upload; a folder that is not there is a usage error.
    EXPECT_EQ(Replays("upload " + root.path().string() + " --list " + list, "KESTRUNE_B2_API_HOST=" + store.Url("")).status, 1);
    EXPECT_EQ(Replays("check /no/such/folder").status, 2);
    // A target inside the source folder is refused as a usage error.
    EXPECT_EQ(Replays("organize " + root.path().string() + " --target " + (root / "inside")).status, 2);
}
