// Every screen and dialog of the gallery's list, in its real scene at each of the three screen
// sizes, against the layout rules (ksLayoutCheck). What a screen breaks today and its owner is
// mending stands in pending_findings.txt beside this file; anything else found fails.
#include "app/kestrune/GameWiring.h"
#include "engine/core/Log.h"
#include "game/devtools/gallery/ksGallery.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace
{
// The known findings of one size: "screen | size | kind | widget" lines; '#' starts a comment.
std::set<std::string> PendingFindings(const std::string& i_Size)
{
    std::set<std::string> pending;
    std::ifstream in(std::string(KS_SOURCE_DIR) + "/tests/app/layout_sdl/pending_findings.txt");
    std::string line;
    while (std::getline(in, line))
    {
        line.erase(0, line.find_first_not_of(" \t"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (line.empty() || line[0] == '#')
            continue;
        const size_t first = line.find(" | ");
        if (first != std::string::npos && line.compare(first + 3, i_Size.size() + 3, i_Size + " | ") == 0)
            pending.insert(line);
    }
    return pending;
}

class LayoutCheck : public ::testing::TestWithParam<ksGallery::Size>
{
};
}

TEST_P(LayoutCheck, EveryScreenIsReachedAndKeepsTheLayoutRules)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ksGallery::Options options;
    options.sizes = {GetParam()};
    options.pictures = false;
    std::vector<ksGallery::Shot> shots;
    {
        // The game's own lines would bury the findings.
        LogCapture quiet;
        shots = ksGallery::Run(options, GameWiring::GalleryHost());
    }
    ASSERT_FALSE(shots.empty());

    const std::set<std::string> pending = PendingFindings(GetParam().name());
    std::set<std::string> found;
    std::string fresh;
    for (const ksGallery::Shot& shot : shots)
    {
        EXPECT_TRUE(shot.reached) << shot.screen << " at " << shot.size.name() << ": " << shot.error;
        for (const ksLayoutFinding& finding : shot.findings)
        {
            found.insert(finding.key());
            if (!pending.contains(finding.key()))
                fresh += "  " + finding.ToString() + "\n";
        }
    }
    EXPECT_TRUE(fresh.empty()) << "findings not on the pending list:\n" << fresh;
    // Mended findings are not a failure (a screen's texts and timing vary a little from run to
    // run), but they are named so that their lines go.
    std::string mended;
    for (const std::string& key : pending)
        if (!found.contains(key))
            mended += "  " + key + "\n";
    if (!mended.empty())
        std::cout << "pending findings no longer found; take their lines out of pending_findings.txt:\n" << mended;
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutCheck, ::testing::ValuesIn(ksGallery::Sizes()),
                         [](const ::testing::TestParamInfo<ksGallery::Size>& i_Info) { return "Screen" + i_Info.param.name(); });
