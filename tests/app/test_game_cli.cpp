#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace
{
struct ProcessRun
{
    int status;
    std::string output;
};

ProcessRun RunGame(const std::string& i_Args)
{
    const std::string command = std::string(KS_BIN_DIR) + "/kestrune " + i_Args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ProcessRun run{-1, {}};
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

TEST(GameCommandLine, HelpVersionAndAHeadlessRun)
{
    const ProcessRun help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"--headless", "--frames", "--version"})
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
    const ProcessRun version = RunGame("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.output.find("kestrune"), std::string::npos);
    EXPECT_EQ(RunGame("--headless --frames 60").status, 0);
    EXPECT_NE(RunGame("--frames nope").status, 0);
}
