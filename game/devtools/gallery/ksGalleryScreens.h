#pragma once
#include <string>
#include <vector>

class ksGalleryDriver;

// One screen or dialog of the gallery: how the game gets there.
struct ksGalleryScreen
{
    // The file name of its picture and list, and its name in findings.
    const char* name;
    // The screen it continues from (its reach starts where that one's left the game), or none:
    // it starts from the returning player's home screen, or from a launch of its own.
    const char* after;
    // Brings the game to the screen and lets it settle; false when it cannot be reached.
    bool (*reach)(ksGalleryDriver& io_Driver);
};

// Every screen and dialog the game builds, in the order the gallery visits them: first the
// road of a new player from the first launch, then the returning player's menu, its screens,
// dialogs and overlays, and a ranked match to its end. A new screen joins by one line.
class ksGalleryScreens
{
public:
    static const std::vector<ksGalleryScreen>& List();
    static const ksGalleryScreen* Find(const std::string& i_Name);
};
