#pragma once

namespace Kestrune
{
// Look of a player plate: whoever shoots is opaque, the other transparent.
enum class VisibilityMode
{
    eTransparent = 0,
    eOpaque = 1,
};
}
