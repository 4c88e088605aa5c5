// The local back-end service on its own: serves the web API on loopback until interrupted.
#include "app/common/CommandLine.h"
#include "base/UserDirs.h"
#include "service/BackendService.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include "BuildConfig.h"

// Turns the command line into a service configuration, starts the back end and then sleeps until a
// signal ends it. Options write straight into the configuration, after which the database path and
// the secrets are filled in, so all of it is settled before the service object is built. Failures
// on the way print one line to standard error and return 1, while argument errors return the
// status chosen by the shared parser.
int main(int argc, char** argv)
{
    CLI::App app{"kestrune-service: the local back-end service of Kestrune (web API over SQLite on loopback)."};
    app.set_version_flag("--version", std::string("kestrune-service ") + KS_VERSION);
    BackendService::Config config;
    std::string secretFile;
    std::string appleSecretFile;
    app.add_option("--port", config.port, "Loopback port to listen on (0 picks a free one)")->check(CLI::Range(0, 65535));
    app.add_option("--db", config.databasePath,
                   "SQLite database file, created when missing (default: kestrune/service.db in the user's data directory)");
    app.add_option("--data", config.dataDir, "Folder of the built-in data (Service/*.json)")->check(CommandLine::ExistingFolder());
    app.add_option("--facebook-secret-file", secretFile, "File holding the secret shared with the Facebook stand-in");
    app.add_option("--apple-secret-file", appleSecretFile, "File holding the secret shared with the Sign in with Apple stand-in");
    app.add_flag("--allow-client-economy-writes", config.allowClientEconomyWrites,
                 "Let clients change their own currencies, statistics and server-owned player data directly (for tests)");
    if (const auto status = CommandLine::Parse(app, "kestrune-service", argc, argv))
        return *status;

    if (config.databasePath.empty())
    {
        std::string error;
        const auto dir = UserDirs::TryProgram(UserDirs::Kind::Data, &error);
        // The error_code overload reports failure without throwing, and a folder that already
        // exists is no error. When no directory was found, this stays clear and the test below
        // relies on the empty optional.
        std::error_code made;
        if (dir)
            std::filesystem::create_directories(*dir, made);
        if (!dir || made)
        {
            std::cerr << "kestrune-service: no database given and " << (dir ? "cannot create " + dir->string() : error) << "\n";
            return 1;
        }
        config.databasePath = (*dir / "service.db").string();
    }

    // Each secret file holds one line; a missing file is an error, a missing option leaves
    // that kind of token refused.
    const auto readSecret = [](const std::string& i_File, std::string& o_Secret) {
        std::ifstream in(i_File, std::ios::binary);
        if (!in)
        {
            std::cerr << "kestrune-service: cannot read " << i_File << "\n";
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        o_Secret = text.str();
        // Strips line ends only: "abc\r\n" loses the newline, then the carriage return, and gives
        // "abc". Spaces stay part of the secret.
        while (!o_Secret.empty() && (o_Secret.back() == '\n' || o_Secret.back() == '\r'))
            o_Secret.pop_back();
        return true;
    };
    if (!secretFile.empty() && !readSecret(secretFile, config.facebookSecret))
        return 1;
    if (!appleSecretFile.empty() && !readSecret(appleSecretFile, config.appleSecret))
        return 1;

    // Signals are taken synchronously so the database closes cleanly on SIGINT and SIGTERM.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Must come before the service is built and started: threads inherit the mask of their
    // creator, so a signal cannot end the process through one of them.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    BackendService service(config);
    std::string error;
    if (!service.Start(&error))
    {
        std::cerr << "kestrune-service: " << error << "\n";
        return 1;
    }
    // The flush matters, as the next step blocks and a reader on a pipe would otherwise wait for
    // this line.
    std::cout << "listening on " << service.address() << std::endl;
    int received = 0;
    // A signal that came during startup is still pending and is taken here at once.
    sigwait(&signals, &received);
    service.Stop();
    return 0;
}
