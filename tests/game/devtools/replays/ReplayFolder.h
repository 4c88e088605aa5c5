#pragma once
// Folders of replay files for the replay tools' tests: the service's seed replays, and
// copies of them damaged the way devices with a decimal comma wrote them.
#include "game/core/zip/ZipUtils.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace ReplayFolder
{
struct Seed
{
    std::string scenery;
    int level;
    float score;
    std::string file; // the packed replay text
};

inline std::vector<Seed> Seeds()
{
    std::ifstream in(std::string(KS_SOURCE_DIR) + "/data/Service/SeedReplays.json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<Seed> seeds;
    const nlohmann::json document = nlohmann::json::parse(text.str());
    for (const nlohmann::json& entry : document["replays"])
        seeds.push_back({entry["scenery"], entry["level"], entry["score"], entry["file"]});
    return seeds;
}

inline std::string ReadText(const std::filesystem::path& i_Path)
{
    std::ifstream in(i_Path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& i_Path, const std::string& i_Text)
{
    std::filesystem::create_directories(i_Path.parent_path());
    std::ofstream(i_Path, std::ios::binary) << i_Text;
}

// A seed replay as a device with a decimal comma recorded it: the first key point's "x" is
// "12,5" and the hit of the first End key point is written "0,25:0,75:...".
inline std::string CommaReplay(const std::string& i_Packed)
{
    nlohmann::ordered_json replay = nlohmann::ordered_json::parse(ZipUtils::Unzip(i_Packed));
    nlohmann::ordered_json& turn = replay["ticks"][0];
    turn[0]["x"] = "12,5";
    for (nlohmann::ordered_json& keyPoint : turn)
        if (keyPoint["type"] == "4") // End
        {
            keyPoint["value"] = "0,25:0,75:0,5:-0,5:0,00";
            break;
        }
    return ZipUtils::Zip(replay.dump());
}

// A fresh folder of the test's own below the test temporary folder.
class TempFolder
{
public:
    TempFolder()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // No "." in the path: the fixer passes over every file whose path holds one.
        m_Path = std::filesystem::path(::testing::TempDir()) / ("ks_replays_" + std::to_string(::getpid()) + "_" + test->name() + "_" + std::to_string(++s_Count));
        std::string text = m_Path.string();
        EXPECT_EQ(text.find('.'), std::string::npos) << text;
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_Path); }
    const std::filesystem::path& path() const { return m_Path; }
    std::string operator/(const std::string& i_Relative) const { return (m_Path / i_Relative).string(); }

private:
    static inline int s_Count = 0;
    std::filesystem::path m_Path;
};
}
