/*
 * Each Blit is logged first and then handed to the installed blitter, if there is one.
 */
#include "engine/render/Graphics.h"


namespace
{
std::vector<Graphics::BlitRecord>& Log()
{
    static std::vector<Graphics::BlitRecord> log;
    return log;
}

Graphics::Blitter& CurrentBlitter()
{
    static Graphics::Blitter blitter;
    return blitter;
}
}

void Graphics::SetBlitter(Blitter i_Blitter) { CurrentBlitter() = std::move(i_Blitter); }

void Graphics::Blit(const RenderTexture* i_Source, RenderTexture* i_Destination, const Material* i_Material, int i_Pass)
{
    auto& log = Log();
    // Dropping the oldest before adding keeps the log within kMaxLogged.
    if (log.size() >= kMaxLogged)
        log.erase(log.begin());
    log.push_back({i_Source, i_Destination, i_Material, i_Pass});
    // The blitter gets a reference into the log, valid only until the log next changes, so it
    // should copy what it wants to keep.
    if (const Blitter& blitter = CurrentBlitter())
        blitter(log.back());
}

const std::vector<Graphics::BlitRecord>& Graphics::blitLog() { return Log(); }

void Graphics::ClearBlitLog() { Log().clear(); }
