// The layers include only downwards: base under everything; engine over base; platform over
// engine; game over platform; the service shares nothing with the client but base. A header
// that reaches up a layer compiles today and tangles the build tomorrow, so this test reads
// every #include of the source tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// The top folders each layer may include from (its own always allowed).
const std::map<std::string, std::set<std::string>>& AllowedIncludes()
{
    static const std::map<std::string, std::set<std::string>> s_Allowed = {
        {"base", {"base"}},
        {"engine", {"base", "engine"}},
        {"platform", {"base", "engine", "platform"}},
        {"game", {"base", "engine", "platform", "game"}},
        {"service", {"base", "service"}},
    };
    return s_Allowed;
}

// The project's top folders that a quoted or angled include can name.
const std::set<std::string>& ProjectFolders()
{
    static const std::set<std::string> s_Folders = {"base", "engine", "platform", "game", "service", "app", "tests", "bench", "tools"};
    return s_Folders;
}

struct Violation
{
    std::string file;
    int line;
    std::string include;
};

std::vector<Violation> FindUpwardIncludes(const fs::path& i_Root)
{
    static const std::regex s_Include(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
    std::vector<Violation> violations;
    for (const auto& [layer, allowed] : AllowedIncludes())
    {
        const fs::path dir = i_Root / layer;
        if (!fs::is_directory(dir))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
        {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".inl"))
                continue;
            std::ifstream in(entry.path());
            std::string text;
            int number = 0;
            while (std::getline(in, text))
            {
                ++number;
                std::smatch match;
                if (!std::regex_search(text, match, s_Include))
                    continue;
                const std::string target = match[1].str();
                const std::string top = target.substr(0, target.find('/'));
                if (target.find('/') == std::string::npos || !ProjectFolders().count(top))
                    continue; // a system header or a file beside this one
                if (!allowed.count(top))
                    violations.push_back({fs::relative(entry.path(), i_Root).string(), number, target});
            }
        }
    }
    return violations;
}

void Write(const fs::path& i_Path, const std::string& i_Text)
{
    fs::create_directories(i_Path.parent_path());
    std::ofstream(i_Path) << i_Text;
}
}

TEST(Layering, TheSourceTreeIncludesOnlyDownwards)
{
    const std::vector<Violation> violations = FindUpwardIncludes(KS_SOURCE_DIR);
    for (const Violation& v : violations)
        ADD_FAILURE() << v.file << ":" << v.line << " includes " << v.include;
    EXPECT_TRUE(violations.empty());
}

TEST(Layering, EveryKindOfUpwardIncludeIsFound)
{
    const fs::path root = fs::temp_directory_path() / ("ks_layering_" + std::to_string(::getpid()));
    fs::remove_all(root);
    Write(root / "engine/a/Good.h", "#include \"base/Hex.h\"\n#include <vector>\n#include \"Beside.h\"\n");
    Write(root / "engine/a/Bad.cpp", "// #include \"game/X.h\" is only a comment\n#include \"game/core/X.h\"\n");
    Write(root / "platform/P.h", "#  include <service/S.h>\n");
    Write(root / "service/S.cpp", "#include \"engine/core/Engine.h\"\n#include \"base/Base64.h\"\n");
    Write(root / "base/B.h", "#include \"platform/P.h\"\n");
    Write(root / "game/G.h", "#include \"service/S.h\"\n#include \"engine/core/Engine.h\"\n");
    std::set<std::string> found;
    for (const Violation& v : FindUpwardIncludes(root))
        found.insert(v.file + ":" + std::to_string(v.line) + ":" + v.include);
    fs::remove_all(root);
    EXPECT_EQ(found, (std::set<std::string>{"engine/a/Bad.cpp:2:game/core/X.h", "platform/P.h:1:service/S.h",
                                            "service/S.cpp:1:engine/core/Engine.h", "base/B.h:1:platform/P.h",
                                            "game/G.h:1:service/S.h"}));
}
