#pragma once
#include <cstddef>
#include <functional>
#include <vector>

class Material;
class RenderTexture;

// Image copies between render textures. The null renderer keeps no pixels, so a copy is a
// record of what was drawn where, with which material pass, for tests to read.
namespace Graphics
{
struct BlitRecord
{
    const RenderTexture* source = nullptr;
    const RenderTexture* destination = nullptr; // none: the screen
    const Material* material = nullptr;          // none: a plain copy
    int pass = -1;                               // -1: every pass of the material
};

// Draws the source into the destination, through the material's pass when one is given.
void Blit(const RenderTexture* i_Source, RenderTexture* i_Destination, const Material* i_Material = nullptr, int i_Pass = -1);

// What carries the copies out: the renderer that draws the frames installs one (none: a copy is
// only recorded).
using Blitter = std::function<void(const BlitRecord&)>;
void SetBlitter(Blitter i_Blitter);

// The copies since the log was last cleared; at most kMaxLogged, the oldest dropped first.
inline constexpr size_t kMaxLogged = 256;
const std::vector<BlitRecord>& blitLog();
void ClearBlitLog();
}
