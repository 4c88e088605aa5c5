#pragma once
#include "game/devtools/gallery/ksLayoutCheck.h"
#include "game/devtools/gallery/ksWidgetList.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Engine;

// A developer's view of every screen and dialog the game builds: each is reached in its real
// scene (the game as its executable wires it, against the local service, a made-up player in
// a scratch folder of its own), drawn by the SDL renderer into an offscreen window, and kept
// as a picture and its widget list, with what the layout check finds on it. The screens come
// from one list, ksGalleryScreens.
class ksGallery
{
public:
    // A screen size the game lays its interface out on: 720 pixels high, as wide as the aspect.
    struct Size
    {
        int width = 1280;
        int height = 720;
        std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
    };
    // 16:9, the layout's own; 4:3, the narrowest (tablets); 19.5:9, the widest (phones).
    static const std::vector<Size>& Sizes();

    // What the executable provides: the game's scenes, and its back end.
    struct Host
    {
        std::function<void(Engine&)> registerScenes;
        // Starts a back end over a database in the folder and points the game at it; it runs as
        // long as what it returns is kept.
        std::function<std::shared_ptr<void>(const std::filesystem::path&)> startBackend;
    };

    struct Options
    {
        // Where the pictures and lists go; nothing is written when empty.
        std::filesystem::path outputDir;
        std::string dataDir;
        std::vector<Size> sizes = Sizes();
        // Only the screens whose names hold one of these comma-separated parts (all when empty).
        std::string only;
        // Reading the pixels of each screen for its picture (only with an output folder).
        bool pictures = true;
    };

    // One screen at one size.
    struct Shot
    {
        std::string screen;
        Size size;
        bool reached = false;
        // Why it was not reached.
        std::string error;
        ksWidgetList widgets;
        std::vector<ksLayoutFinding> findings;
        // Wall seconds it took to get there.
        double seconds = 0.0;
    };

    // Visits every screen of the list at every size, in the list's order.
    static std::vector<Shot> Run(const Options& i_Options, const Host& i_Host);
    // The command line's run: writes each screen's "<size>/<screen>.png" and ".json", and
    // "findings.txt"; prints one line per screen; 0 when every screen was reached.
    static int Main(const Options& i_Options, const Host& i_Host);
};
