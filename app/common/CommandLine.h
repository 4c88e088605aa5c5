// Command-line conventions shared by the executables: help and version go to standard output
// with status 0; a usage error is one line "<program>: <what is wrong>" on standard error and
// status 2, as the usual tools do.
#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace CommandLine
{
constexpr int kUsageError = 2;

// Parses the arguments; answers the status to exit with when the program must stop here.
inline std::optional<int> Parse(CLI::App& io_App, const std::string& i_Program, int i_Argc, char** i_Argv)
{
    try
    {
        io_App.parse(i_Argc, i_Argv);
    }
    catch (const CLI::CallForHelp& e)
    {
        return io_App.exit(e);
    }
    catch (const CLI::CallForAllHelp& e)
    {
        return io_App.exit(e);
    }
    catch (const CLI::CallForVersion& e)
    {
        return io_App.exit(e);
    }
    catch (const CLI::ParseError& e)
    {
        std::cerr << i_Program << ": " << e.what() << "\n"
                  << "Try '" << i_Program << " --help' for more information.\n";
        return kUsageError;
    }
    return std::nullopt;
}

// A folder given on the command line must exist: a typo should not quietly run on no data.
inline CLI::Validator ExistingFolder()
{
    return CLI::Validator(
        [](std::string& io_Path) -> std::string {
            std::error_code error;
            if (!std::filesystem::is_directory(io_Path, error))
                return "no such folder: " + io_Path;
            return {};
        },
        "DIR");
}
}
