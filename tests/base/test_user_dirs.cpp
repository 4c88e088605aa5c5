/*
 * Checks how per-user directories are derived from the XDG variables and HOME. Each test first
 * arranges the process environment through a guard object, then asks for the base or program
 * folder. The guard restores the variables when the test ends, so the cases do not leak into one
 * another. An absolute XDG path wins, HOME supplies the default otherwise, and without either the
 * lookup fails.
 */
#include "base/UserDirs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace
{
// Sets environment variables for one test and puts the old values back after it.
class Environment
{
public:
    // Runs on each way out of a test, including a failed assertion or an exception, because the
    // guard is a local object.
    ~Environment()
    {
        for (const auto& [name, value] : m_Saved)
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
    }
    void Set(const std::string& i_Name, const char* i_Value)
    {
        // Just the first Set of a name records the old value. A second one, as with HOME in the
        // last test, would otherwise save the test's own value and restore that.
        if (!m_Saved.count(i_Name))
        {
            const char* old = std::getenv(i_Name.c_str());
            // The text is copied because a later setenv may invalidate the pointer from getenv.
            m_Saved[i_Name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (i_Value)
            ::setenv(i_Name.c_str(), i_Value, 1);
        else
            ::unsetenv(i_Name.c_str());
    }

private:
    // An empty optional means the variable was unset, which differs from being set to an empty
    // text.
    std::map<std::string, std::optional<std::string>> m_Saved;
};
}

TEST(UserDirs, UsesAbsoluteXdgVariables)
{
    Environment env;
    env.Set("HOME", "/home/ann");
    env.Set("XDG_DATA_HOME", "/xdg/data");
    env.Set("XDG_STATE_HOME", "/xdg/state");
    env.Set("XDG_CACHE_HOME", "/xdg/cache");
    EXPECT_EQ(UserDirs::Base(UserDirs::Kind::Data), "/xdg/data");
    EXPECT_EQ(UserDirs::Base(UserDirs::Kind::State), "/xdg/state");
    EXPECT_EQ(UserDirs::Base(UserDirs::Kind::Cache), "/xdg/cache");
    EXPECT_EQ(UserDirs::Program(UserDirs::Kind::Data), "/xdg/data/kestrune");
}

TEST(UserDirs, IgnoresRelativeOrEmptyXdgVariablesForTheHomeDefaults)
{
    Environment env;
    env.Set("HOME", "/home/ann");
    env.Set("XDG_DATA_HOME", "relative/data");
    // Empty, relative and unset are three separate ways for a variable not to count.
    env.Set("XDG_STATE_HOME", "");
    env.Set("XDG_CACHE_HOME", nullptr);
    EXPECT_EQ(UserDirs::Base(UserDirs::Kind::Data), "/home/ann/.local/share");
    EXPECT_EQ(UserDirs::Base(UserDirs::Kind::State), "/home/ann/.local/state");
    EXPECT_EQ(UserDirs::Base(UserDirs::Kind::Cache), "/home/ann/.cache");
    EXPECT_EQ(UserDirs::Program(UserDirs::Kind::State), "/home/ann/.local/state/kestrune");
}

TEST(UserDirs, WithoutAHomeIsAClearErrorAndNoSharedFolder)
{
    Environment env;
    env.Set("HOME", nullptr);
    env.Set("XDG_DATA_HOME", "relative/data");
    env.Set("XDG_CACHE_HOME", nullptr);
    try
    {
        (void)UserDirs::Program(UserDirs::Kind::Data);
        ADD_FAILURE() << "no directory expected";
    }
    catch (const UserDirs::NotFound& e)
    {
        EXPECT_NE(std::string(e.what()).find("XDG_DATA_HOME"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("HOME"), std::string::npos) << e.what();
    }
    std::string error;
    // The Try form reports the same failure through its result and the error text instead of
    // throwing.
    EXPECT_FALSE(UserDirs::TryProgram(UserDirs::Kind::Cache, &error));
    EXPECT_NE(error.find("XDG_CACHE_HOME"), std::string::npos) << error;
    env.Set("HOME", "relative/home");
    EXPECT_THROW((void)UserDirs::Base(UserDirs::Kind::State), UserDirs::NotFound) << "a relative HOME is no home";
    // An absolute XDG variable is enough on its own.
    env.Set("XDG_CACHE_HOME", "/xdg/cache");
    EXPECT_EQ(UserDirs::TryProgram(UserDirs::Kind::Cache), std::filesystem::path("/xdg/cache/kestrune"));
}
