/*
 * Walks the game through a list of screens at several window sizes and records for each whether it
 * was reached, its widgets, its layout findings and, if wanted, a picture. Run starts one driver
 * per size and takes the screens in list order, because a screen may continue from where an
 * earlier one left the game. ScreensToVisit adds those earlier screens to the selection. Main
 * wraps Run, sending the game's log to a file and turning the shots into console lines, a findings
 * report and an exit code.
 */
#include "game/devtools/gallery/ksGallery.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/Screen.h"
#include "game/devtools/gallery/ksGalleryDriver.h"
#include "game/devtools/gallery/ksGalleryScreens.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <unistd.h>

namespace
{
// The list as a file a person reads: the screen's facts first, then one widget a line.
std::string ListText(const ksGallery::Shot& i_Shot)
{
    // An ordered_json keeps the insertion order, so the keys appear in the file as they are set
    // here.
    nlohmann::ordered_json head;
    head["screen"] = i_Shot.screen;
    head["size"] = i_Shot.size.name();
    head["origin"] = "bottom-left";
    nlohmann::ordered_json findings = nlohmann::ordered_json::array();
    for (const ksLayoutFinding& finding : i_Shot.findings)
        findings.push_back(finding.kind + " | " + finding.widget + "  (" + finding.detail + ")");
    head["findings"] = findings;
    std::string text = head.dump(2);
    text.pop_back(); // the closing brace: the widgets follow
    // The object is continued by hand so that each widget takes a single line, which an indented
    // dump would spread over many. The line break before the removed brace stays, so the comma
    // opens a line of its own, which JSON allows.
    text += ",\n  \"widgets\": [";
    const nlohmann::ordered_json widgets = i_Shot.widgets.ToJson();
    for (size_t i = 0; i < widgets.size(); ++i)
        text += std::string(i ? "," : "") + "\n    " + widgets[i].dump();
    text += "\n  ]\n}\n";
    return text;
}

std::string Seconds(const ksGallery::Shot& i_Shot)
{
    char text[32];
    std::snprintf(text, sizeof text, " (%.1f s)", i_Shot.seconds);
    return text;
}

// The screens to visit: the wanted ones and those each continues from.
std::vector<bool> ScreensToVisit(const std::vector<ksGalleryScreen>& i_List, const std::vector<bool>& i_Wanted)
{
    std::vector<bool> visit = i_Wanted;
    // Going backwards resolves whole chains in one pass: if screen 5 continues from 3 and 3 from
    // 1, wanting 5 marks 3, and reaching index 3 then marks 1. Only earlier entries are searched,
    // so a screen must stand in the list after the one it continues from.
    for (size_t i = i_List.size(); i-- > 0;)
        if (visit[i] && i_List[i].after)
            for (size_t j = 0; j < i; ++j)
                if (std::string(i_List[j].name) == i_List[i].after)
                    visit[j] = true;
    return visit;
}
}

const std::vector<ksGallery::Size>& ksGallery::Sizes()
{
    // The same height at three aspect ratios: 16:9, 4:3 and 19.5:9.
    static const std::vector<Size> s_Sizes = {{1280, 720}, {960, 720}, {1560, 720}};
    return s_Sizes;
}

// Both setenv calls pass 0 for overwrite, so a value already in the environment wins over the one
// given here.
std::vector<ksGallery::Shot> ksGallery::Run(const Options& i_Options, const Host& i_Host)
{
    // Drawn into a window nobody sees, whatever display the machine has; nobody closes that
    // window, so an interrupt ends the run as it ends any tool.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    const std::vector<ksGalleryScreen>& list = ksGalleryScreens::List();
    std::vector<bool> wanted(list.size());
    for (size_t i = 0; i < list.size(); ++i)
    {
        // Names holding any of the comma-separated parts.
        wanted[i] = i_Options.only.empty();
        // For "menu,shop" the first part runs from 0 to 4 and the second from 5 to 9; start then
        // becomes 10, past the length, and the loop ends. Empty parts are skipped, since an empty
        // string is found in every name and a trailing comma would select all screens.
        for (size_t start = 0; start <= i_Options.only.size() && !wanted[i];)
        {
            const size_t end = std::min(i_Options.only.find(',', start), i_Options.only.size());
            const std::string part = i_Options.only.substr(start, end - start);
            wanted[i] = !part.empty() && std::string(list[i].name).find(part) != std::string::npos;
            start = end + 1;
        }
    }
    const std::vector<bool> visit = ScreensToVisit(list, wanted);

    // The process id keeps the scratch folders of simultaneous runs apart; whatever an earlier
    // process with the same id left is removed first.
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / ("kestrune_gallery_" + std::to_string(::getpid()));
    std::filesystem::remove_all(scratch);
    std::vector<Shot> shots;
    for (const Size& size : i_Options.sizes)
    {
        ksGalleryDriver driver(i_Host, i_Options, size, scratch / size.name());
        const std::filesystem::path folder = i_Options.outputDir.empty() ? std::filesystem::path() : i_Options.outputDir / size.name();
        if (!folder.empty())
            std::filesystem::create_directories(folder);
        // Results are kept per size, so a failure at one size does not block the screen at the
        // next.
        std::map<std::string, bool> reached;
        std::map<std::string, std::string> errors;
        for (size_t i = 0; i < list.size(); ++i)
        {
            if (!visit[i])
                continue;
            const ksGalleryScreen& screen = list[i];
            Shot shot;
            const auto began = std::chrono::steady_clock::now();
            shot.screen = screen.name;
            shot.size = size;
            // The first cause is carried along a chain without nesting: if A fails with "not
            // reached", B gets "after A: not reached", and C, which continues from B, gets that
            // same text.
            if (screen.after && !reached[screen.after])
                shot.error = errors[screen.after].starts_with("after ") ? errors[screen.after] : std::string("after ") + screen.after + ": " + errors[screen.after];
            else
            {
                try
                {
                    // A screen whose steps succeed but leave the game stopped does not count as
                    // reached.
                    shot.reached = screen.reach(driver) && driver.running();
                }
                catch (const std::exception& e)
                {
                    shot.error = e.what();
                }
                // This covers both a plain false and an exception with an empty message, so each
                // failure has a text to report.
                if (!shot.reached && shot.error.empty())
                    shot.error = "not reached";
            }
            shot.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            reached[shot.screen] = shot.reached;
            errors[shot.screen] = shot.error;
            // A screen not reached is drawn where the game stopped, named so, to show why.
            const bool tried = shot.error.find("after ") != 0;
            // A screen skipped because of an earlier failure is not drawn: the game still stands
            // where that failure left it.
            if (driver.running() && (shot.reached || tried))
            {
                const std::string file = shot.reached ? shot.screen : shot.screen + ".not-reached";
                // A screen visited only on the way to a wanted one gets a picture only if it
                // failed.
                if (!folder.empty() && i_Options.pictures && (wanted[i] || !shot.reached))
                {
                    driver.renderer().DrawFrame();
                    std::string error;
                    const std::shared_ptr<Texture> picture = driver.renderer().ReadPixels();
                    if (!picture || !SdlRenderer::WritePng(*picture, (folder / (file + ".png")).string(), &error))
                        Log::Warning("gallery: no picture of " + shot.screen + " " + size.name() + " " + error);
                }
                shot.widgets = ksWidgetList::Collect(driver.renderer());
                if (shot.reached)
                    shot.findings = ksLayoutCheck::Check(shot.widgets, shot.screen, size.name(), Screen::rect());
                else if (!folder.empty())
                    std::ofstream(folder / (file + ".json")) << ListText(shot);
            }
            // Screens visited only on the way are left out of the result; their failure shows in
            // the error of the wanted screen that continues from them.
            if (!wanted[i])
                continue;
            // Written after the layout check, so the file contains the findings.
            if (!folder.empty() && shot.reached)
                std::ofstream(folder / (shot.screen + ".json")) << ListText(shot);
            // The shot is moved from here, which is why its outcome was stored in the two maps
            // beforehand.
            shots.push_back(std::move(shot));
        }
        driver.Stop();
    }
    std::error_code ignored;
    // The error code overload does not throw on a file that cannot be deleted, so a failed cleanup
    // does not cost the caller the shots.
    std::filesystem::remove_all(scratch, ignored);
    return shots;
}

int ksGallery::Main(const Options& i_Options, const Host& i_Host)
{
    // The game's own log goes beside the pictures, so the console keeps one line per screen.
    std::ofstream log;
    Log::Sink previous;
    if (!i_Options.outputDir.empty())
    {
        // The folder must exist first, as opening the stream creates the file but not its
        // directories.
        std::filesystem::create_directories(i_Options.outputDir);
        log.open(i_Options.outputDir / "game.log");
        previous = Log::SetSink([&log](LogLevel, std::string_view i_Text) { log << i_Text << '\n'; });
    }
    const std::vector<Shot> shots = Run(i_Options, i_Host);
    if (previous)
        Log::SetSink(previous);
    int unreached = 0;
    size_t findings = 0;
    std::string report;
    for (const Shot& shot : shots)
    {
        if (!shot.reached)
        {
            ++unreached;
            std::cout << shot.size.name() << " " << shot.screen << ": NOT REACHED (" << shot.error << ")" << Seconds(shot) << "\n";
            continue;
        }
        findings += shot.findings.size();
        std::cout << shot.size.name() << " " << shot.screen << ": " << shot.findings.size() << " findings" << Seconds(shot) << "\n";
        for (const ksLayoutFinding& finding : shot.findings)
            report += finding.ToString() + "\n";
    }
    // The report is written even when empty, so it replaces the findings of an earlier run in the
    // same folder.
    if (!i_Options.outputDir.empty())
        std::ofstream(i_Options.outputDir / "findings.txt") << report;
    std::cout << shots.size() << " screens, " << unreached << " not reached, " << findings << " findings";
    if (!i_Options.outputDir.empty())
        std::cout << " (" << (i_Options.outputDir / "findings.txt").string() << ")";
    std::cout << "\n";
    // Findings alone do not fail the run; only a wanted screen that was not reached gives 1.
    return unreached == 0 ? 0 : 1;
}
