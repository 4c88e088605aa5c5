/*
 * Starts the built executables through the shell, as a user would, and judges them by exit code,
 * printed text and the files they leave. RunProgram composes the command line and gathers the
 * output; RunGame wraps it with user folders under the test's temporary directory. The expected
 * exit codes follow one scheme: 0 for success, 2 for a usage error and 1 for a run that started
 * properly but could not do its work.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdio>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
struct ProcessRun
{
    // The program's exit code, or -1 when the pipe did not open or the command did not exit
    // normally.
    int status;
    std::string output;
};

// Runs one of the built executables; standard error is kept apart unless i_Merge.
ProcessRun RunProgram(const std::string& i_Program, const std::string& i_Args, bool i_Merge = true, const std::string& i_Prefix = "")
{
    // The shell parses this line, so i_Prefix has to end with a space and arguments are not
    // quoted. popen reads standard output only: 2>&1 is what brings error messages into the
    // result, while 2>/dev/null drops them.
    const std::string command = i_Prefix + std::string(KS_BIN_DIR) + "/" + i_Program + " " + i_Args + (i_Merge ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    ProcessRun run{-1, {}};
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    size_t n;
    // Reads to the end before pclose, so a talkative program cannot block on a full pipe. The
    // count is passed to append because the buffer has no terminator.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code, so an exit with 2 has to be unpacked before
    // it compares equal to 2.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The game keeps its settings and starts its own service's database in the user's folders:
// each run gets folders of its own.
ProcessRun RunGame(const std::string& i_Args, const std::string& i_Prefix = "")
{
    // The name depends on the process id alone: test processes running side by side stay apart,
    // while calls within one process share the folder and what earlier calls left in it.
    const std::string home = ::testing::TempDir() + "ks_game_home_" + std::to_string(::getpid());
    std::filesystem::create_directories(home);
    // i_Prefix comes first, so a caller's own "env -u DISPLAY ..." runs this env, which in turn
    // runs the game with both sets of changes.
    return RunProgram("kestrune", i_Args, true, i_Prefix + "env XDG_DATA_HOME=" + home + " XDG_STATE_HOME=" + home + " XDG_CACHE_HOME=" + home + " ");
}
}

TEST(GameCommandLine, HelpVersionAndAHeadlessRun)
{
    const ProcessRun help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"--headless", "--frames", "--version"})
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
    const ProcessRun version = RunGame("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.output.find("kestrune"), std::string::npos);
    EXPECT_EQ(RunGame("--headless --unpaced --frames 60").status, 0);
    EXPECT_NE(RunGame("--frames nope").status, 0);
}

TEST(GameCommandLine, UsageErrorsSayWhoAndExitTwo)
{
    struct Case
    {
        const char* program;
        const char* args;
    };
    // Port 70000 is a well-formed number above 65535, the highest TCP port, so it tests the range
    // and not the parsing.
    for (const Case& c : {Case{"kestrune", "--frames nope"}, Case{"kestrune", "--no-such-flag"},
                          Case{"kestrune", "--headless --data /no/such/folder"},
                          Case{"kestrune-service", "--port 70000"}, Case{"kestrune-service", "--data /no/such/folder"}})
    {
        const ProcessRun merged = RunProgram(c.program, c.args);
        EXPECT_EQ(merged.status, 2) << c.program << " " << c.args;
        // rfind with position 0 can match only at the start, so this is a "starts with" test.
        EXPECT_EQ(merged.output.rfind(std::string(c.program) + ": ", 0), 0u) << merged.output;
        // Nothing of a usage error goes to standard output.
        EXPECT_EQ(RunProgram(c.program, c.args, false).output, "") << c.program << " " << c.args;
    }
}

TEST(GameCommandLine, TheServiceTellsItsVersion)
{
    const ProcessRun version = RunProgram("kestrune-service", "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.rfind("kestrune-service ", 0), 0u) << version.output;
}

TEST(GameCommandLine, TheServiceKeepsItsDatabaseInTheUserDataDirectoryByDefault)
{
    const std::string home = ::testing::TempDir() + "ks_service_home_" + std::to_string(::getpid());
    // A database left under a reused process id would satisfy the existence check below without
    // the service writing anything.
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    // A port this test holds: the service opens its database, fails to listen and stops.
    const int holder = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The port is still zero here, so the system picks a free one; getsockname reads back which.
    ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(holder, 1), 0);
    ASSERT_EQ(getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string port = std::to_string(ntohs(address.sin_port));
    // With XDG_DATA_HOME unset the service has to derive its folder from HOME. Should it manage to
    // listen after all, timeout ends it after 20 seconds with status 124, which fails the test
    // instead of hanging it.
    const ProcessRun run = RunProgram("kestrune-service", "--port " + port, true, "timeout 20 env -u XDG_DATA_HOME HOME=" + home + " ");
    // The port must stay held until the service has ended, or it could listen and keep running.
    close(holder);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(std::filesystem::exists(home + "/.local/share/kestrune/service.db")) << run.output;
    // With neither variable there is no folder to derive; that counts as a failed run (1), not as
    // a usage error (2).
    const ProcessRun homeless = RunProgram("kestrune-service", "", true, "timeout 20 env -u XDG_DATA_HOME -u HOME ");
    EXPECT_EQ(homeless.status, 1);
    EXPECT_EQ(homeless.output.rfind("kestrune-service: ", 0), 0u) << homeless.output;
    std::filesystem::remove_all(home);
}

TEST(GameCommandLine, TheWindowWritesItsLastFrameAsPng)
{
    const std::string shot = ::testing::TempDir() + "ks_window_shot_" + std::to_string(::getpid()) + ".png";
    // Removed first, so that the file found afterwards can only come from this run.
    std::filesystem::remove(shot);
    // No display here: SDL's offscreen driver stands for the desktop; its drivers keep memory
    // for the whole run, so the window's run goes without the leak check.
    const std::string offscreen = "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ";
    const ProcessRun run = RunProgram("kestrune", "--frames 3 --screenshot " + shot, true, offscreen);
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(std::filesystem::exists(shot)) << run.output;
    std::ifstream in(shot, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto picture = Texture::Decode(bytes, &error);
    ASSERT_TRUE(picture) << error;
    // No size is passed on the command line, so 1280 by 720 is what the game uses by default.
    EXPECT_EQ(picture->width(), 1280);
    EXPECT_EQ(picture->height(), 720);
    std::filesystem::remove(shot);

    // The options are valid and only the writing fails, hence 1; asking for a screenshot without a
    // window, below, is a usage error, hence 2.
    const ProcessRun unwritable = RunProgram("kestrune", "--frames 1 --screenshot /no/such/folder/x.png", true, offscreen);
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.output.find("/no/such/folder/x.png"), std::string::npos) << unwritable.output;
    const ProcessRun headless = RunGame("--headless --frames 1 --screenshot " + shot);
    EXPECT_EQ(headless.status, 2);
    EXPECT_EQ(headless.output.rfind("kestrune: ", 0), 0u) << headless.output;
}

TEST(GameCommandLine, WithNoDisplayTheWindowSaysSoAndTheGameEnds)
{
    // Nothing to show a window on, and no driver asked for by name: SDL would fall back on
    // drawing where nobody sees it.
    const ProcessRun run =
        RunGame("--frames 600", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ");
    // A game that drew unseen would finish its 600 frames and exit with 0.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("kestrune: cannot open the window"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}
