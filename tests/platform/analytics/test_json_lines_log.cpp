/*
 * Checks that a log entry with a byte that is not valid UTF-8 still reaches the file as one JSON
 * line, and that the next entry follows it.
 */
#include "platform/analytics/JsonLinesLog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

TEST(JsonLinesLog, ALineWithAByteThatIsNotUtf8IsWrittenWithAReplacementInsteadOfThrowing)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ks_jsonlines_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    JsonLinesLog log("events.jsonl");
    log.SetPath((dir / "events.jsonl").string());
    EXPECT_NO_THROW(log.Append({{"name", std::string("bad\xFF")}}));
    log.Append({{"name", "next"}});
    std::ifstream in(dir / "events.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    // The lone 0xFF comes back as EF BF BD, the UTF-8 form of U+FFFD.
    EXPECT_EQ(text.str(), "{\"name\":\"bad\xEF\xBF\xBD\"}\n{\"name\":\"next\"}\n");
    EXPECT_EQ(log.events().size(), 2u);
    std::filesystem::remove_all(dir);
}
