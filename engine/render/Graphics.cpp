#include "engine/render/Graphics.h"


namespace
{
std::vector<Graphics::BlitRecord>& Log()
{
    static std::vector<Graphics::BlitRecord> log;
    return log;
}
}

void Graphics::Blit(const RenderTexture* i_Source, RenderTexture* i_Destination, const Material* i_Material, int i_Pass)
{
    auto& log = Log();
    if (log.size() >= kMaxLogged)
        log.erase(log.begin());
    log.push_back({i_Source, i_Destination, i_Material, i_Pass});
}

const std::vector<Graphics::BlitRecord>& Graphics::blitLog() { return Log(); }

void Graphics::ClearBlitLog() { Log().clear(); }
