#include "engine/render/sdl/SdlRenderer.h"

#include "engine/ui/GUI.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameRate.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace
{
constexpr float kNear = 0.05f;
// Sides of the polygon a round mask is drawn as.
constexpr int kDiscSegments = 48;
// The draw order bucket of a material that names none.
constexpr int kGeometryQueue = 2000;
// The game's font (Debian's fonts-roboto-unhinted): Roboto for text, its condensed bold for
// titles; both have figures of one width, so balances and timers do not jitter as they count.
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";
constexpr const char* kDefaultBoldFont = "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf";

Uint8 ToByte(float i_Value) { return static_cast<Uint8>(std::lround(std::clamp(i_Value, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color i_Color) { return {ToByte(i_Color.r), ToByte(i_Color.g), ToByte(i_Color.b), ToByte(i_Color.a)}; }

Rect Intersect(Rect a, Rect b)
{
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Screen rectangles have their origin at the bottom left; SDL's at the top left.
// A picture in nine pieces: its corners keep their size, its edges stretch along themselves
// and its middle both ways. Borders wider than the rectangle shrink together.
void DrawSliced(SDL_Renderer* i_Renderer, SDL_Texture* i_Texture, const SDL_Rect& i_Source, const UIAtlas::Border& i_Border, Rect i_Rect,
                int i_Height)
{
    const float shrinkX = std::min(1.0f, i_Rect.width / std::max(1.0f, i_Border.left + i_Border.right));
    const float shrinkY = std::min(1.0f, i_Rect.height / std::max(1.0f, i_Border.bottom + i_Border.top));
    const int left = std::min(static_cast<int>(i_Border.left), i_Source.w);
    const int right = std::min(static_cast<int>(i_Border.right), i_Source.w - left);
    const int top = std::min(static_cast<int>(i_Border.top), i_Source.h);
    const int bottom = std::min(static_cast<int>(i_Border.bottom), i_Source.h - top);
    const int sx[4] = {i_Source.x, i_Source.x + left, i_Source.x + i_Source.w - right, i_Source.x + i_Source.w};
    const int sy[4] = {i_Source.y, i_Source.y + top, i_Source.y + i_Source.h - bottom, i_Source.y + i_Source.h};
    const float y0 = static_cast<float>(i_Height) - (i_Rect.y + i_Rect.height);
    const float dx[4] = {i_Rect.x, i_Rect.x + static_cast<float>(left) * shrinkX, i_Rect.x + i_Rect.width - static_cast<float>(right) * shrinkX,
                         i_Rect.x + i_Rect.width};
    const float dy[4] = {y0, y0 + static_cast<float>(top) * shrinkY, y0 + i_Rect.height - static_cast<float>(bottom) * shrinkY,
                         y0 + i_Rect.height};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            const SDL_Rect source{sx[column], sy[row], sx[column + 1] - sx[column], sy[row + 1] - sy[row]};
            const SDL_FRect target{dx[column], dy[row], dx[column + 1] - dx[column], dy[row + 1] - dy[row]};
            if (source.w > 0 && source.h > 0 && target.w > 0.0f && target.h > 0.0f)
                SDL_RenderCopyF(i_Renderer, i_Texture, &source, &target);
        }
}

// Large text is a title: it is drawn in the bold face.
constexpr int kTitleSize = 30;
SdlRenderer::FontStyle StyleOf(const UILabel& i_Label)
{
    return i_Label.fontSize >= kTitleSize ? SdlRenderer::FontStyle::Bold : SdlRenderer::FontStyle::Regular;
}

SDL_Rect ToSdlRect(Rect i_Rect, int i_Height)
{
    const int x0 = static_cast<int>(std::floor(i_Rect.x));
    const int x1 = static_cast<int>(std::floor(i_Rect.x + i_Rect.width));
    const int top = static_cast<int>(std::floor(static_cast<float>(i_Height) - (i_Rect.y + i_Rect.height)));
    const int bottom = static_cast<int>(std::floor(static_cast<float>(i_Height) - i_Rect.y));
    return {x0, top, x1 - x0, bottom - top};
}

SDL_Texture* UploadPicture(SDL_Renderer* i_Renderer, const Texture& i_Texture)
{
    SDL_Texture* texture =
        SDL_CreateTexture(i_Renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, i_Texture.width(), i_Texture.height());
    if (!texture)
        return nullptr;
    // The picture's rows run from the bottom; SDL's from the top.
    const int pitch = i_Texture.width() * 4;
    std::vector<uint8_t> flipped(i_Texture.rawPixels().size());
    for (int y = 0; y < i_Texture.height(); ++y)
        std::copy_n(i_Texture.rawPixels().data() + static_cast<size_t>(y) * pitch, pitch,
                    flipped.data() + static_cast<size_t>(i_Texture.height() - 1 - y) * pitch);
    SDL_UpdateTexture(texture, nullptr, flipped.data(), pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}
}

std::unique_ptr<SdlRenderer> SdlRenderer::Create(const Config& i_Config, std::string* o_Error)
{
    auto fail = [&](const std::string& i_What) -> std::unique_ptr<SdlRenderer> {
        if (o_Error)
            *o_Error = i_What + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail("SDL video");
    // Without a display SDL falls back on a driver that draws where nobody sees it; that one
    // serves only those who ask for it by name (tests, the gallery).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strstr(asked, driver)))
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (o_Error)
            *o_Error = "no display to open it on";
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> self(new SdlRenderer());
    Uint32 flags = SDL_WINDOW_RESIZABLE | (i_Config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    self->m_Window = SDL_CreateWindow(i_Config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, i_Config.width,
                                      i_Config.height, flags);
    if (!self->m_Window)
        return fail("SDL window");
    const Uint32 rendererFlags = i_Config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    self->m_Renderer = SDL_CreateRenderer(self->m_Window, -1, rendererFlags | SDL_RENDERER_TARGETTEXTURE);
    if (!self->m_Renderer)
        self->m_Renderer = SDL_CreateRenderer(self->m_Window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!self->m_Renderer)
        return fail("SDL renderer");
    self->m_VSync = i_Config.vsync ? 1 : 0;
    // The software renderer switches targets for free but pays for every pixel it samples.
    SDL_RendererInfo info{};
    self->m_DeferCopies = SDL_GetRendererInfo(self->m_Renderer, &info) == 0 && info.name && SDL_strcmp(info.name, "software") != 0;
    self->m_Deferred.reserve(8);
    self->m_Blends.reserve(4);
    if (!TTF_WasInit())
    {
        if (TTF_Init() != 0)
            return fail("SDL_ttf");
        self->m_OwnsTtf = true;
    }
    self->m_FontPath = i_Config.fontPath.empty() ? kDefaultFont : i_Config.fontPath;
    self->m_BoldFontPath = i_Config.boldFontPath.empty() ? kDefaultBoldFont : i_Config.boldFontPath;
    if (!self->FontOf(20))
        return fail("font " + self->m_FontPath);
    if (!self->FontOf(20, FontStyle::Bold))
        return fail("font " + self->m_BoldFontPath);
    SDL_SetRenderDrawBlendMode(self->m_Renderer, SDL_BLENDMODE_BLEND);
    // The image effects' copies are drawn by the renderer that draws the frames.
    SdlRenderer* raw = self.get();
    Graphics::SetBlitter([raw](const Graphics::BlitRecord& i_Copy) { raw->Blit(i_Copy); });
    s_Blitting = raw;
    RenderTexture::s_OnDestroyed = &SdlRenderer::ForgetEverywhere;
    SDL_AddEventWatch(&SdlRenderer::WatchWindow, raw);
    return self;
}

int SdlRenderer::WatchWindow(void* i_Self, SDL_Event* i_Event)
{
    auto* self = static_cast<SdlRenderer*>(i_Self);
    // Seen as SDL takes the event in, whoever reads it later.
    if (i_Event->type == SDL_WINDOWEVENT && i_Event->window.windowID == SDL_GetWindowID(self->m_Window))
        switch (i_Event->window.event)
        {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: self->m_Exposed = true; break;
        default: break;
        }
    return 1;
}

SdlRenderer::~SdlRenderer()
{
    SDL_DelEventWatch(&SdlRenderer::WatchWindow, this);
    if (s_Blitting == this)
    {
        Graphics::SetBlitter(nullptr);
        s_Blitting = nullptr;
    }
    for (auto& [key, cached] : m_Textures)
        SDL_DestroyTexture(cached.texture);
    for (auto& [key, cached] : m_Targets)
        SDL_DestroyTexture(cached.texture);
    for (auto& [key, cached] : m_Texts)
        SDL_DestroyTexture(cached.texture);
    for (auto& [key, font] : m_Fonts)
        TTF_CloseFont(font);
    if (m_OwnsTtf)
        TTF_Quit();
    if (m_Renderer)
        SDL_DestroyRenderer(m_Renderer);
    if (m_Window)
        SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlRenderer::SetSprite(const std::string& i_Name, std::shared_ptr<Sprite> i_Sprite) { m_Sprites[i_Name] = std::move(i_Sprite); }

std::shared_ptr<Sprite> SdlRenderer::SpriteOf(const std::string& i_Name) const
{
    // Pictures set on the renderer win over the interface's atlas; a sprite without a name is
    // a plain rectangle of its colour.
    if (auto found = m_Sprites.find(i_Name); found != m_Sprites.end())
        return found->second;
    return UIAtlas::Find(i_Name);
}

bool SdlRenderer::MeasureText(const std::string& i_Text, int i_Size, int i_WrapWidth, int& o_Width, int& o_Height)
{
    o_Width = 0;
    o_Height = 0;
    return TextOf(i_Text, i_Size, Color::white(), i_WrapWidth, o_Width, o_Height) != nullptr;
}

void SdlRenderer::OnDraw()
{
    SetVSync(FrameRate::vSyncCount());
    // The controls' pass runs every frame: it is where they take their clicks.
    GUI::Repaint();
    // A frame that would look as the last one did is not drawn again: an idle screen costs
    // next to nothing. It is drawn when the desktop says the window's picture was lost, and
    // now and then all the same (for anything the look of a frame misses).
    const uint64_t look = FrameLook();
    if (skipUnchangedFrames && !keepFrames && !m_Exposed && look == m_LastLook && m_UndrawnFrames < kMaxUndrawnFrames)
    {
        ++m_UndrawnFrames;
        return;
    }
    m_LastLook = look;
    m_UndrawnFrames = 0;
    m_Exposed = false;
    ++m_DrawnFrames;
    DrawPass();
    if (keepFrames)
        m_LastFrame = ReadPixels();
    SDL_RenderPresent(m_Renderer);
}

namespace
{
// FNV-1a over the values that decide what a frame shows.
struct LookHash
{
    uint64_t value = 1469598103934665603ull;
    void Bytes(const void* i_Data, size_t i_Size)
    {
        const auto* bytes = static_cast<const unsigned char*>(i_Data);
        for (size_t i = 0; i < i_Size; ++i)
            value = (value ^ bytes[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const T& i_Value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&i_Value, sizeof(T));
    }
    void Add(const std::string& i_Text)
    {
        Add(i_Text.size());
        Bytes(i_Text.data(), i_Text.size());
    }
    void Add(Rect i_Rect) { Add4(i_Rect.x, i_Rect.y, i_Rect.width, i_Rect.height); }
    void Add(Color i_Color) { Add4(i_Color.r, i_Color.g, i_Color.b, i_Color.a); }
    void Add(Vector3 i_Vector)
    {
        Add(i_Vector.x);
        Add(i_Vector.y);
        Add(i_Vector.z);
    }
    void Add(Quaternion i_Rotation) { Add4(i_Rotation.x, i_Rotation.y, i_Rotation.z, i_Rotation.w); }
    void Add4(float a, float b, float c, float d)
    {
        Add(a);
        Add(b);
        Add(c);
        Add(d);
    }
};
}

uint64_t SdlRenderer::FrameLook() const
{
    LookHash hash;
    hash.Add(Screen::width());
    hash.Add(Screen::height());
    Engine& engine = Engine::Get();
    engine.ForEachObjectOfType<Camera>([&](const Camera* i_Camera) {
        hash.Add(i_Camera);
        const Transform& t = i_Camera->transform();
        hash.Add(t.position());
        hash.Add(t.rotation());
        hash.Add(i_Camera->rect);
        hash.Add(i_Camera->depth);
        hash.Add(i_Camera->fieldOfView);
        hash.Add(i_Camera->orthographic);
        hash.Add(i_Camera->orthographicSize);
        hash.Add(i_Camera->clearFlags);
        hash.Add(i_Camera->backgroundColor);
        hash.Add(i_Camera->cullingMask);
        hash.Add(i_Camera->targetTexture);
    });
    engine.ForEachObjectOfType<Renderer>([&](const Renderer* i_Renderer) {
        hash.Add(i_Renderer);
        const SceneObject* object = i_Renderer->gameObject();
        const Transform& t = object->transform();
        hash.Add(object->layer());
        hash.Add(t.position());
        hash.Add(t.rotation());
        hash.Add(t.lossyScale());
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(i_Renderer))
            hash.Add(sprite->sprite.get());
        else if (const Material* material = i_Renderer->sharedMaterial())
        {
            hash.Add(material);
            const MaterialTexture main = material->mainTexture();
            hash.Add(main.texture);
            hash.Add(main.renderTexture);
            if (material->HasProperty("_Color"))
                hash.Add(material->GetColor("_Color"));
            if (material->HasProperty(Material::s_MaskRadius))
                hash.Add(material->GetFloat(Material::s_MaskRadius));
        }
    });
    engine.ForEachObjectOfType<UIWidget>([&](const UIWidget* i_Widget) {
        hash.Add(i_Widget);
        hash.Add(i_Widget->drawOrder());
        hash.Add(i_Widget->screenRect());
        hash.Add(i_Widget->finalColor());
        if (const UIPanel* panel = i_Widget->panel(); panel && panel->clipping)
            hash.Add(panel->clipRect());
        if (const auto* label = dynamic_cast<const UILabel*>(i_Widget))
        {
            hash.Add(label->text());
            hash.Add(label->fontSize);
            hash.Add(label->color);
        }
        else if (const auto* sprite = dynamic_cast<const UISprite*>(i_Widget))
        {
            hash.Add(sprite->spriteName);
            hash.Add(sprite->fillAmount());
        }
        else if (const auto* picture = dynamic_cast<const UITexture*>(i_Widget))
            hash.Add(picture->mainTexture.get());
    });
    for (const GUIDrawCommand& command : GUI::drawList())
    {
        hash.Add(command.kind);
        hash.Add(command.rect);
        hash.Add(command.text);
        hash.Add(command.on);
        hash.Add(command.focused);
        hash.Add(command.style.background);
    }
    return hash.value;
}

void SdlRenderer::SetVSync(int i_Count)
{
    // SDL syncs to every refresh or to none; every second refresh is the frame loop's pacing.
    const int wanted = i_Count > 0 ? 1 : 0;
    if (wanted == m_VSync)
        return;
    // A driver that cannot change it keeps its own; asking again each frame would not help.
    SDL_RenderSetVSync(m_Renderer, wanted);
    m_VSync = wanted;
}

int SdlRenderer::refreshRate() const
{
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(m_Window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 0;
}

void SdlRenderer::DrawFrame()
{
    GUI::Repaint();
    DrawPass();
}

void SdlRenderer::DrawPass()
{
    const int screenWidth = std::max(Screen::width(), 1);
    const int screenHeight = std::max(Screen::height(), 1);
    SDL_SetRenderTarget(m_Renderer, nullptr);
    // The interface is laid out on the screen's size, scaled to fit whatever the window is.
    SDL_RenderSetLogicalSize(m_Renderer, screenWidth, screenHeight);
    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_Renderer);

    // Cameras by depth, the ones made first first at equal depths.
    std::vector<Camera*>& cameras = m_Cameras;
    cameras.clear();
    Engine::Get().ForEachObjectOfType<Camera>([&](Camera* i_Camera) { cameras.push_back(i_Camera); });
    std::sort(cameras.begin(), cameras.end(),
              [](const Camera* a, const Camera* b) { return a->depth != b->depth ? a->depth < b->depth : Engine::CreatedBefore(a, b); });
    // Cameras drawing into textures first, so the screen's cameras can show their pictures.
    for (Camera* camera : cameras)
        if (camera->targetTexture)
            DrawIntoTexture(*camera);
    SDL_SetRenderTarget(m_Renderer, nullptr);
    SDL_RenderSetLogicalSize(m_Renderer, screenWidth, screenHeight);
    for (Camera* camera : cameras)
        if (!camera->targetTexture)
        {
            const Rect r = camera->rect;
            const Rect viewport{r.x * screenWidth, r.y * screenHeight, r.width * screenWidth, r.height * screenHeight};
            DrawCamera(*camera, viewport, screenHeight);
        }
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    DrawWidgets();
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    // The developer controls come last, over everything.
    DrawGUI();
    FinishDeferred();
    DropUnused();
}

void SdlRenderer::DrawIntoTexture(Camera& i_Camera)
{
    RenderTexture& picture = *i_Camera.targetTexture;
    const Rect whole{0, 0, static_cast<float>(picture.width()), static_cast<float>(picture.height())};
    // The camera's image effects, in their order on its object: each takes the image so far.
    std::vector<CameraCallbacks*>& effects = m_Effects;
    effects.clear();
    for (const auto& component : i_Camera.gameObject()->components())
        if (auto* effect = dynamic_cast<CameraCallbacks*>(component.get()); effect && component->isActiveAndEnabled())
            effects.push_back(effect);
    if (effects.empty())
    {
        // A camera that clears draws its whole picture anew.
        BeforeWrite(&picture, i_Camera.clearFlags == CameraClearFlags::SolidColor || i_Camera.clearFlags == CameraClearFlags::Skybox);
        if (SDL_Texture* target = TargetOf(&picture))
        {
            SDL_SetRenderTarget(m_Renderer, target);
            DrawCamera(i_Camera, whole, picture.height());
        }
        return;
    }
    // The effects' last one replaces the picture: what was kept for it goes first, so nothing is
    // drawn into it only to be drawn over.
    BeforeWrite(&picture, true);
    RenderTexture* image = RenderTexture::GetTemporary(picture.width(), picture.height(), 0, picture.format());
    BeforeWrite(image, false);
    if (SDL_Texture* target = TargetOf(image))
    {
        SDL_SetRenderTarget(m_Renderer, target);
        DrawCamera(i_Camera, whole, picture.height());
    }
    for (size_t i = 0; i < effects.size(); ++i)
    {
        RenderTexture* next = i + 1 < effects.size() ? RenderTexture::GetTemporary(picture.width(), picture.height(), 0, picture.format()) : &picture;
        effects[i]->OnRenderImage(image, next);
        RenderTexture::ReleaseTemporary(image);
        image = next;
    }
}

void SdlRenderer::Blit(const Graphics::BlitRecord& i_Copy)
{
    // Copies into the screen are not drawn: the screen's image effects are not offered.
    if (!i_Copy.source || !i_Copy.destination)
        return;
    const Material* material = i_Copy.material;
    const std::string_view shader = material && material->shader() ? std::string_view(material->shader()->name()) : std::string_view();
    if (m_DeferCopies && (!material || shader == Shader::s_BoxBlur) && Defer(i_Copy, shader == Shader::s_BoxBlur))
        return;
    const float radius = material && material->HasProperty("_Radius") ? std::clamp(material->GetFloat("_Radius"), 0.0f, 1.0f) : 0.5f;
    if (m_DeferCopies && shader == Shader::s_CentreBlend)
    {
        const RenderTexture* sharp = material->GetTexture("_HiRes").renderTexture;
        // Both pictures are made whole now; the blend reads them as they are.
        if (sharp && sharp != i_Copy.destination && i_Copy.source != i_Copy.destination && ReadTarget(i_Copy.source) && ReadTarget(sharp))
        {
            BeforeWrite(i_Copy.destination, true);
            m_Blends.push_back({i_Copy.destination, i_Copy.source, sharp, radius, i_Copy.source->filterMode != FilterMode::Point});
            return;
        }
    }
    SDL_Texture* source = ReadTarget(i_Copy.source);
    if (!source)
        return;
    // Every copy replaces the picture it draws into.
    BeforeWrite(i_Copy.destination, true);
    SDL_Texture* destination = TargetOf(i_Copy.destination);
    if (!destination)
        return;
    // The target stays the destination afterwards: whoever draws next sets its own (and each
    // switch of target costs a flush of the drawing so far).
    SDL_SetRenderTarget(m_Renderer, destination);
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    const float width = static_cast<float>(i_Copy.destination->width());
    const float height = static_cast<float>(i_Copy.destination->height());
    auto scaleOf = [](const RenderTexture* i_Texture) {
        return i_Texture->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    };
    auto copy = [&](SDL_Texture* i_Texture, float i_X, float i_Y, Uint8 i_Alpha, SDL_BlendMode i_Mode) {
        const SDL_FRect at{i_X, i_Y, width, height};
        SDL_SetTextureBlendMode(i_Texture, i_Mode);
        SDL_SetTextureAlphaMod(i_Texture, i_Alpha);
        SDL_RenderCopyF(m_Renderer, i_Texture, nullptr, &at);
        SDL_SetTextureAlphaMod(i_Texture, 255);
        SDL_SetTextureBlendMode(i_Texture, SDL_BLENDMODE_BLEND);
    };
    SDL_SetTextureScaleMode(source, scaleOf(i_Copy.source));
    if (shader == Shader::s_BoxBlur)
    {
        // Two copies half a step either side, the second at half strength: their mean, which
        // the bilinear sampling spreads over the step. The first replaces what was there.
        const float half = 0.5f * material->GetFloat("_Parameter") * width / static_cast<float>(std::max(i_Copy.source->width(), 1));
        const bool down = i_Copy.pass == 1;
        copy(source, down ? 0 : -half, down ? -half : 0, 255, SDL_BLENDMODE_NONE);
        // The strip the first copy leaves at the far edge takes the source's own edge there, as
        // a blur clamped to the picture's edge reads it.
        const float sourceHalf = half * static_cast<float>(i_Copy.source->width()) / width;
        const SDL_Rect edge = down ? SDL_Rect{0, i_Copy.source->height() - std::max(1, static_cast<int>(std::ceil(sourceHalf))),
                                              i_Copy.source->width(), std::max(1, static_cast<int>(std::ceil(sourceHalf)))}
                                   : SDL_Rect{i_Copy.source->width() - std::max(1, static_cast<int>(std::ceil(sourceHalf))), 0,
                                              std::max(1, static_cast<int>(std::ceil(sourceHalf))), i_Copy.source->height()};
        const SDL_FRect strip = down ? SDL_FRect{0, height - half, width, half} : SDL_FRect{width - half, 0, half, height};
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(m_Renderer, source, &edge, &strip);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
        copy(source, down ? 0 : half, down ? half : 0, 128, SDL_BLENDMODE_BLEND);
    }
    else
        // The image under it is replaced, alpha and all.
        copy(source, 0, 0, 255, SDL_BLENDMODE_NONE);
    if (shader == Shader::s_CentreBlend)
    {
        const RenderTexture* sharp = material->GetTexture("_HiRes").renderTexture;
        if (SDL_Texture* hiRes = sharp ? ReadTarget(sharp) : nullptr)
        {
            SDL_SetTextureScaleMode(hiRes, scaleOf(sharp));
            DrawCentreBlend(nullptr, hiRes, radius, width, height);
        }
    }
}

void SdlRenderer::DrawCentreBlend(SDL_Texture* i_Blurred, SDL_Texture* i_Sharp, float i_Radius, float i_Width, float i_Height)
{
    if (i_Blurred)
    {
        // The blurred picture replaces what was there, alpha and all.
        const SDL_FRect whole{0, 0, i_Width, i_Height};
        SDL_SetTextureBlendMode(i_Blurred, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(m_Renderer, i_Blurred, nullptr, &whole);
        SDL_SetTextureBlendMode(i_Blurred, SDL_BLENDMODE_BLEND);
    }
    // Two discs, the outer one faint, so the sharp centre fades into the blur.
    const std::pair<float, Uint8> discs[] = {{1.25f, 128}, {1.0f, 255}};
    SDL_Vertex fan[kDiscSegments + 1];
    int indices[kDiscSegments * 3];
    for (const auto& [reach, alpha] : discs)
    {
        fan[0] = {{i_Width * 0.5f, i_Height * 0.5f}, {255, 255, 255, alpha}, {0.5f, 0.5f}};
        for (int k = 0; k < kDiscSegments; ++k)
        {
            const float angle = 2.0f * 3.14159265358979f * static_cast<float>(k) / static_cast<float>(kDiscSegments);
            const float u = 0.5f + 0.5f * std::min(1.0f, i_Radius * reach) * std::cos(angle);
            const float v = 0.5f + 0.5f * std::min(1.0f, i_Radius * reach) * std::sin(angle);
            fan[k + 1] = {{u * i_Width, v * i_Height}, {255, 255, 255, alpha}, {u, v}};
            indices[3 * k] = 0;
            indices[3 * k + 1] = k + 1;
            indices[3 * k + 2] = k + 1 < kDiscSegments ? k + 2 : 1;
        }
        SDL_RenderGeometry(m_Renderer, i_Sharp, fan, kDiscSegments + 1, indices, kDiscSegments * 3);
    }
}

void SdlRenderer::DrawCamera(const Camera& i_Camera, Rect i_Viewport, int i_TargetHeight)
{
    const SDL_Rect clip = ToSdlRect(i_Viewport, i_TargetHeight);
    SDL_RenderSetClipRect(m_Renderer, &clip);
    const Transform& eye = i_Camera.transform();
    const Vector3 eyePos = eye.position();
    const Quaternion toView = eye.rotation().inverse();
    auto toViewSpace = [&](Vector3 i_World) { return toView * (i_World - eyePos); };

    if (i_Camera.clearFlags == CameraClearFlags::SolidColor || i_Camera.clearFlags == CameraClearFlags::Skybox)
    {
        const SDL_Color c = ToSdl(i_Camera.backgroundColor);
        SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(m_Renderer, &clip);
    }
    if (i_Camera.clearFlags == CameraClearFlags::Skybox)
        DrawHorizon(i_Camera, toView * Vector3{0.0f, 1.0f, 0.0f}, i_Viewport);

    m_Items.clear();
    Engine::Get().ForEachObjectOfType<Renderer>([&](const Renderer* renderer) {
        const SceneObject* object = renderer->gameObject();
        if (!(i_Camera.cullingMask & (1 << (object->layer() & 31))))
            return;
        const Transform& t = object->transform();
        Vector2 lo{-0.5f, -0.5f};
        Vector2 hi{0.5f, 0.5f};
        Vector2 uvLo{0, 0};
        Vector2 uvHi{1, 1};
        SDL_Texture* texture = nullptr;
        SDL_Texture* sharp = nullptr;
        float sharpRadius = 0.0f;
        Color color = Color::white();
        float maskRadius = 0.0f;
        Color maskColor{0, 0, 0, 0};
        int queue = kGeometryQueue;
        if (const auto* spriteRenderer = dynamic_cast<const SpriteRenderer*>(renderer))
        {
            const Sprite* sprite = spriteRenderer->sprite.get();
            if (!sprite || !sprite->texture())
                return;
            const float ppu = sprite->pixelsPerUnit();
            lo = -sprite->pivot() / ppu;
            hi = lo + Vector2{sprite->rect().width, sprite->rect().height} / ppu;
            const float tw = static_cast<float>(sprite->texture()->width());
            const float th = static_cast<float>(sprite->texture()->height());
            uvLo = {sprite->rect().x / tw, sprite->rect().y / th};
            uvHi = {(sprite->rect().x + sprite->rect().width) / tw, (sprite->rect().y + sprite->rect().height) / th};
            texture = TextureOf(sprite->texture().get());
        }
        else
        {
            const Material* material = renderer->sharedMaterial();
            if (!material)
                return;
            const MaterialTexture main = material->mainTexture();
            if (main.texture)
                texture = TextureOf(main.texture);
            else if (const Blend* blend = main.renderTexture ? BlendInto(main.renderTexture) : nullptr)
            {
                // The blurred picture scaled up over the quad, the sharp one at the picture's
                // own filtering, as a copy into the picture would have shown them.
                texture = TargetOf(blend->blurred);
                sharp = TargetOf(blend->sharp);
                sharpRadius = blend->radius;
                SDL_ScaleMode shown = SDL_ScaleModeNearest;
                if (SDL_Texture* picture = TargetOf(main.renderTexture))
                    SDL_GetTextureScaleMode(picture, &shown);
                if (texture && sharp)
                {
                    SDL_SetTextureScaleMode(texture, blend->smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
                    SDL_SetTextureScaleMode(sharp, shown);
                }
                else
                {
                    sharp = nullptr;
                    texture = ReadTarget(main.renderTexture);
                }
            }
            else if (main.renderTexture)
                texture = ReadTarget(main.renderTexture);
            if (material->HasProperty("_Color"))
                color = material->GetColor("_Color");
            if (!texture && !material->HasProperty("_Color"))
                return;
            if (material->renderQueue >= 0)
                queue = material->renderQueue;
            if (material->HasProperty(Material::s_MaskRadius))
            {
                maskRadius = std::clamp(material->GetFloat(Material::s_MaskRadius), 0.0f, 1.0f);
                if (material->HasProperty(Material::s_MaskColor))
                    maskColor = material->GetColor(Material::s_MaskColor);
                // A mask of no size shows nothing of the picture, only the surround.
                if (maskRadius <= 0.0f)
                    texture = nullptr;
            }
        }
        Item item{0.0f, texture, {}, maskRadius, maskColor, queue, renderer, texture ? sharp : nullptr, sharpRadius};
        const Vector2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
        const Vector2 uv[4] = {{uvLo.x, uvLo.y}, {uvHi.x, uvLo.y}, {uvHi.x, uvHi.y}, {uvLo.x, uvHi.y}};
        for (int k = 0; k < 4; ++k)
        {
            const Vector3 view = toViewSpace(t.TransformPoint({local[k].x, local[k].y, 0.0f}));
            // Pictures' rows run from the bottom, SDL's texture coordinates from the top.
            item.corners[k] = {view, color, {uv[k].x, 1.0f - uv[k].y}};
            item.depth += view.z * 0.25f;
        }
        m_Items.push_back(item);
    });
    // Painter's order: by queue (the ground before what stands on it), then the farthest first.
    std::sort(m_Items.begin(), m_Items.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue)
            return a.queue < b.queue;
        if (a.depth != b.depth)
            return a.depth > b.depth;
        return Engine::CreatedBefore(a.renderer, b.renderer);
    });
    for (const Item& item : m_Items)
        DrawItem(item, i_Camera, i_Viewport);
}

void SdlRenderer::DrawHorizon(const Camera& i_Camera, Vector3 i_Up, Rect i_Viewport)
{
    // The sky's lower half is the ground at infinity: the view directions that point below the
    // horizontal, wherever the eye stands. The range's own ground lies over it, nearer.
    // A point of the picture (nx, ny in [-1, 1]) looks along (nx * w, ny * h, 1), with w and h
    // the half extents of the picture at unit distance; it is below the horizon where that
    // direction goes down. An orthographic camera looks along one direction everywhere.
    const float aspect = i_Viewport.height > 0 ? i_Viewport.width / i_Viewport.height : 1.0f;
    const float h = i_Camera.orthographic ? 0.0f : std::tan(i_Camera.fieldOfView * 0.5f * 3.14159265358979f / 180.0f);
    const float w = h * aspect;
    auto height = [&](Vector2 i_At) { return i_Up.x * i_At.x * w + i_Up.y * i_At.y * h + i_Up.z; };
    const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    Vector2 below[5];
    int count = 0;
    for (int k = 0; k < 4; ++k)
    {
        const Vector2 a = corners[k];
        const Vector2 b = corners[(k + 1) % 4];
        const float ha = height(a);
        const float hb = height(b);
        if (ha < 0.0f)
            below[count++] = a;
        if ((ha < 0.0f) != (hb < 0.0f))
            below[count++] = Vector2::Lerp(a, b, ha / (ha - hb));
    }
    if (count < 3)
        return;
    SDL_Rect clip;
    SDL_RenderGetClipRect(m_Renderer, &clip);
    const SDL_Color c = ToSdl(groundColor);
    SDL_Vertex out[5];
    for (int k = 0; k < count; ++k)
    {
        out[k].position = {static_cast<float>(clip.x) + (below[k].x + 1.0f) * 0.5f * i_Viewport.width,
                           static_cast<float>(clip.y) + (1.0f - below[k].y) * 0.5f * i_Viewport.height};
        out[k].color = c;
        out[k].tex_coord = {0, 0};
    }
    int indices[9];
    int n = 0;
    for (int k = 1; k + 1 < count; ++k)
    {
        indices[n++] = 0;
        indices[n++] = k;
        indices[n++] = k + 1;
    }
    SDL_RenderGeometry(m_Renderer, nullptr, out, count, indices, n);
}

void SdlRenderer::DrawItem(const Item& i_Item, const Camera& i_Camera, Rect i_Viewport)
{
    const bool masked = i_Item.maskRadius > 0.0f || i_Item.maskColor.a > 0.0f;
    if (!masked)
        DrawPolygon(i_Item.corners, 4, i_Item.texture, i_Camera, i_Viewport);
    else
    {
        // A masked picture: the surround in the mask's colour over the whole quad, then the
        // picture in a disc about the quad's centre, its radius a share of the half side.
        if (i_Item.maskColor.a > 0.0f)
        {
            Vertex surround[4];
            for (int k = 0; k < 4; ++k)
                surround[k] = {i_Item.corners[k].view, i_Item.maskColor, {}};
            DrawPolygon(surround, 4, nullptr, i_Camera, i_Viewport);
        }
        if (i_Item.maskRadius <= 0.0f || !i_Item.texture)
            return;
        DrawDisc(i_Item, i_Item.maskRadius, i_Item.texture, 1.0f, i_Camera, i_Viewport);
    }
    if (!i_Item.sharp)
        return;
    // A centre blend's sharp picture: a faint disc a quarter wider, then the sharp disc, both
    // within the mask.
    const float limit = masked ? i_Item.maskRadius : 1.0f;
    DrawDisc(i_Item, std::min({limit, 1.0f, i_Item.sharpRadius * 1.25f}), i_Item.sharp, 128.0f / 255.0f, i_Camera, i_Viewport);
    DrawDisc(i_Item, std::min(limit, i_Item.sharpRadius), i_Item.sharp, 1.0f, i_Camera, i_Viewport);
}

void SdlRenderer::DrawDisc(const Item& i_Item, float i_Radius, SDL_Texture* i_Texture, float i_Alpha, const Camera& i_Camera, Rect i_Viewport)
{
    if (i_Radius <= 0.0f)
        return;
    // The quad is a parallelogram in view space: its points are the centre plus multiples of the
    // two half sides, and so are its texture coordinates.
    const Vertex* c = i_Item.corners;
    const Vector3 centre = (c[0].view + c[2].view) * 0.5f;
    const Vector3 halfX = (c[1].view - c[0].view) * 0.5f;
    const Vector3 halfY = (c[3].view - c[0].view) * 0.5f;
    const Vector2 uvCentre = (c[0].uv + c[2].uv) * 0.5f;
    const Vector2 uvX = (c[1].uv - c[0].uv) * 0.5f;
    const Vector2 uvY = (c[3].uv - c[0].uv) * 0.5f;
    Color color = c[0].color;
    color.a *= i_Alpha;
    Vertex disc[kDiscSegments];
    for (int k = 0; k < kDiscSegments; ++k)
    {
        const float angle = 2.0f * 3.14159265358979f * static_cast<float>(k) / static_cast<float>(kDiscSegments);
        const float x = std::cos(angle) * i_Radius;
        const float y = std::sin(angle) * i_Radius;
        disc[k] = {centre + halfX * x + halfY * y, color, uvCentre + uvX * x + uvY * y};
    }
    DrawPolygon(disc, kDiscSegments, i_Texture, i_Camera, i_Viewport);
}

void SdlRenderer::DrawPolygon(const Vertex* i_Corners, int i_Count, SDL_Texture* i_Texture, const Camera& i_Camera, Rect i_Viewport)
{
    // Clip the convex polygon against the near plane, then project.
    m_Clipped.clear();
    for (int k = 0; k < i_Count; ++k)
    {
        const Vertex& a = i_Corners[k];
        const Vertex& b = i_Corners[(k + 1) % i_Count];
        const bool aIn = a.view.z >= kNear;
        const bool bIn = b.view.z >= kNear;
        if (aIn)
            m_Clipped.push_back(a);
        if (aIn != bIn)
        {
            const float t = (kNear - a.view.z) / (b.view.z - a.view.z);
            m_Clipped.push_back({Vector3::Lerp(a.view, b.view, t), Color::Lerp(a.color, b.color, t), Vector2::Lerp(a.uv, b.uv, t)});
        }
    }
    const int count = static_cast<int>(m_Clipped.size());
    if (count < 3)
        return;

    // Perspective: the vertical field of view spans the viewport's height. Orthographic: the
    // half height spans the orthographic size, whatever the distance.
    const float aspect = i_Viewport.height > 0 ? i_Viewport.width / i_Viewport.height : 1.0f;
    const bool orthographic = i_Camera.orthographic;
    const float f = orthographic ? 1.0f / std::max(i_Camera.orthographicSize, 1e-6f)
                                 : 1.0f / std::tan(i_Camera.fieldOfView * 0.5f * 3.14159265358979f / 180.0f);
    SDL_Rect clip;
    SDL_RenderGetClipRect(m_Renderer, &clip);
    const float left = static_cast<float>(clip.x);
    const float top = static_cast<float>(clip.y);
    m_Projected.resize(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
    {
        const Vertex& v = m_Clipped[static_cast<size_t>(k)];
        const float depth = orthographic ? 1.0f : v.view.z;
        const float nx = v.view.x * f / (aspect * depth);
        const float ny = v.view.y * f / depth;
        SDL_Vertex& out = m_Projected[static_cast<size_t>(k)];
        out.position = {left + (nx + 1.0f) * 0.5f * i_Viewport.width, top + (1.0f - ny) * 0.5f * i_Viewport.height};
        out.color = ToSdl(v.color);
        out.tex_coord = {v.uv.x, v.uv.y};
    }
    m_Indices.clear();
    for (int k = 1; k + 1 < count; ++k)
    {
        m_Indices.push_back(0);
        m_Indices.push_back(k);
        m_Indices.push_back(k + 1);
    }
    SDL_RenderGeometry(m_Renderer, i_Texture, m_Projected.data(), count, m_Indices.data(), static_cast<int>(m_Indices.size()));
}

void SdlRenderer::DrawGUI()
{
    auto fill = [&](const SDL_Rect& i_Rect, Color i_Color) {
        if (i_Color.a <= 0.0f)
            return;
        const SDL_Color c = ToSdl(i_Color);
        SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(m_Renderer, &i_Rect);
    };
    for (const GUIDrawCommand& command : GUI::drawList())
    {
        // The interface's rectangles already have their origin at the top left, as SDL's.
        SDL_Rect box{static_cast<int>(command.rect.x), static_cast<int>(command.rect.y), static_cast<int>(command.rect.width),
            static_cast<int>(command.rect.height)};
        fill(box, command.style.background);
        int textLeft = box.x + 4;
        if (command.kind == GUIDrawCommand::Kind::Toggle)
        {
            const int side = std::max(4, box.h / 2);
            const SDL_Rect check{box.x + 4, box.y + (box.h - side) / 2, side, side};
            fill(check, {1, 1, 1, 1});
            if (command.on)
                fill({check.x + side / 4, check.y + side / 4, side / 2, side / 2}, command.style.normalTextColor);
            textLeft = check.x + side + 4;
        }
        std::string text = command.text + (command.focused ? "|" : "");
        if (text.empty())
            continue;
        int w = 0;
        int h = 0;
        const int size = command.style.fontSize > 0 ? command.style.fontSize : std::max(8, box.h / 2);
        SDL_Texture* texture = TextOf(text, size, command.style.normalTextColor, 0, w, h);
        if (!texture)
            continue;
        const int left = command.kind == GUIDrawCommand::Kind::Button ? box.x + (box.w - w) / 2 : textLeft;
        const SDL_Rect at{left, box.y + (box.h - h) / 2, w, h};
        SDL_RenderSetClipRect(m_Renderer, &box);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_RenderCopy(m_Renderer, texture, nullptr, &at);
        SDL_RenderSetClipRect(m_Renderer, nullptr);
    }
}

void SdlRenderer::DrawWidgets()
{
    auto& widgets = m_Widgets;
    widgets.clear();
    Engine::Get().ForEachObjectOfType<UIWidget>([&](const UIWidget* i_Widget) { widgets.emplace_back(i_Widget->drawOrder(), i_Widget); });
    // By draw order, the ones made first first where two are in the same place.
    std::sort(widgets.begin(), widgets.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : Engine::CreatedBefore(a.second, b.second);
    });
    for (const auto& [order, widget] : widgets)
        DrawWidget(*widget);
}

void SdlRenderer::DrawWidget(const UIWidget& i_Widget)
{
    const Color color = i_Widget.finalColor();
    if (color.a <= 0.0f)
        return;
    const int screenHeight = std::max(Screen::height(), 1);
    // Every clipping panel at or above the widget narrows what shows.
    Rect visible = Screen::rect();
    for (const Transform* t = &i_Widget.transform(); t; t = t->parent())
        if (const UIPanel* panel = t->gameObject().GetComponent<UIPanel>(); panel && panel->clipping && panel->isActiveAndEnabled())
            visible = Intersect(visible, panel->clipRect());
    if (visible.width <= 0 || visible.height <= 0)
        return;
    const SDL_Rect clip = ToSdlRect(visible, screenHeight);
    SDL_RenderSetClipRect(m_Renderer, &clip);

    const Rect r = i_Widget.screenRect();
    const SDL_Color c = ToSdl(color);
    auto fill = [&](Rect i_Rect, SDL_Texture* i_Texture, const SDL_Rect* i_Source) {
        const SDL_Rect dst = ToSdlRect(i_Rect, screenHeight);
        if (i_Texture)
        {
            SDL_SetTextureColorMod(i_Texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(i_Texture, c.a);
            SDL_RenderCopy(m_Renderer, i_Texture, i_Source, &dst);
        }
        else
        {
            SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(m_Renderer, &dst);
        }
    };

    if (const auto* label = dynamic_cast<const UILabel*>(&i_Widget))
    {
        if (label->text().empty())
            return;
        int w = 0;
        int h = 0;
        Color base = label->color;
        base.a = 1.0f;
        // Text wider than the label wraps at its spaces.
        SDL_Texture* text = TextOf(label->text(), label->fontSize, base, std::max(0, static_cast<int>(r.width)), w, h, StyleOf(*label));
        if (!text)
            return;
        // Centred on the label's rectangle; the colour is in the text, only the alpha applies.
        const Rect at{r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, static_cast<float>(w), static_cast<float>(h)};
        const SDL_Rect dst = ToSdlRect(at, screenHeight);
        SDL_SetTextureAlphaMod(text, c.a);
        SDL_RenderCopy(m_Renderer, text, nullptr, &dst);
    }
    else if (const auto* sprite = dynamic_cast<const UISprite*>(&i_Widget))
    {
        const float amount = sprite->fillAmount();
        if (amount <= 0.0f)
            return;
        // A partial fill shows the left part, as bars and timers fill.
        const Rect shown{r.x, r.y, r.width * amount, r.height};
        const std::shared_ptr<Sprite> named = SpriteOf(sprite->spriteName);
        // The atlas's pictures may keep their edges when stretched; the renderer's own stretch whole.
        const UIAtlas::Border border = m_Sprites.contains(sprite->spriteName) ? UIAtlas::Border{} : UIAtlas::BorderOf(sprite->spriteName);
        if (!named || !named->texture())
        {
            fill(shown, nullptr, nullptr);
            return;
        }
        const Sprite& picture = *named;
        SDL_Texture* texture = TextureOf(picture.texture().get());
        const Rect sr = picture.rect();
        const int th = picture.texture()->height();
        if (border.any() && texture)
        {
            // A framed picture keeps its frame at every size, so a bar's partial fill is the
            // whole picture drawn shorter.
            const SDL_Rect whole{static_cast<int>(sr.x), th - static_cast<int>(sr.y + sr.height), static_cast<int>(sr.width),
                                 static_cast<int>(sr.height)};
            SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(texture, c.a);
            DrawSliced(m_Renderer, texture, whole, border, shown, screenHeight);
            return;
        }
        const SDL_Rect source{static_cast<int>(sr.x), th - static_cast<int>(sr.y + sr.height), static_cast<int>(sr.width * amount),
                              static_cast<int>(sr.height)};
        fill(shown, texture, &source);
    }
    else if (const auto* picture = dynamic_cast<const UITexture*>(&i_Widget))
    {
        if (picture->mainTexture)
            fill(r, TextureOf(picture->mainTexture.get()), nullptr);
    }
}

SDL_Texture* SdlRenderer::TextureOf(const Texture* i_Texture)
{
    if (!i_Texture || i_Texture->width() <= 0 || i_Texture->height() <= 0)
        return nullptr;
    Cached& cached = m_Textures[i_Texture];
    if (cached.texture && (cached.width != i_Texture->width() || cached.height != i_Texture->height()))
    {
        SDL_DestroyTexture(cached.texture);
        cached.texture = nullptr;
    }
    if (!cached.texture)
    {
        cached.texture = UploadPicture(m_Renderer, *i_Texture);
        cached.width = i_Texture->width();
        cached.height = i_Texture->height();
    }
    cached.used = true;
    return cached.texture;
}

SDL_Texture* SdlRenderer::TargetOf(const RenderTexture* i_Texture)
{
    if (!i_Texture || i_Texture->width() <= 0 || i_Texture->height() <= 0)
        return nullptr;
    Cached& cached = m_Targets[i_Texture];
    if (cached.texture && (cached.width != i_Texture->width() || cached.height != i_Texture->height()))
    {
        SDL_DestroyTexture(cached.texture);
        cached.texture = nullptr;
    }
    if (!cached.texture)
    {
        cached.texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, i_Texture->width(),
                                           i_Texture->height());
        cached.width = i_Texture->width();
        cached.height = i_Texture->height();
        if (cached.texture)
            SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    }
    cached.used = true;
    return cached.texture;
}

SDL_Texture* SdlRenderer::ReadTarget(const RenderTexture* i_Texture)
{
    if (!m_Blends.empty())
        RealiseBlend(i_Texture);
    if (!m_Deferred.empty())
        Realise(i_Texture);
    return TargetOf(i_Texture);
}

void SdlRenderer::BeforeWrite(const RenderTexture* i_Texture, bool i_Replaced)
{
    auto reader = [&] { return std::find_if(m_Deferred.begin(), m_Deferred.end(), [&](const Deferred& d) { return d.source == i_Texture; }); };
    auto blendReader = [&] {
        return std::find_if(m_Blends.begin(), m_Blends.end(), [&](const Blend& b) { return b.blurred == i_Texture || b.sharp == i_Texture; });
    };
    for (auto found = blendReader(); found != m_Blends.end(); found = blendReader())
        RealiseBlend(found->target); // takes it out of the list
    for (auto found = reader(); found != m_Deferred.end(); found = reader())
        Realise(found->target); // takes it out of the list
    if (!i_Replaced)
    {
        RealiseBlend(i_Texture);
        Realise(i_Texture);
    }
    else
    {
        std::erase_if(m_Blends, [&](const Blend& i_Blend) { return i_Blend.target == i_Texture; });
        std::erase_if(m_Deferred, [&](const Deferred& i_Deferred) { return i_Deferred.target == i_Texture; });
    }
}

bool SdlRenderer::Defer(const Graphics::BlitRecord& i_Copy, bool i_BoxBlur)
{
    // A copy of a picture kept as a blend copies the blend.
    RealiseBlend(i_Copy.source);
    Deferred next{i_Copy.destination, i_Copy.source, {}, 0};
    auto deferred = std::find_if(m_Deferred.begin(), m_Deferred.end(), [&](const Deferred& d) { return d.target == i_Copy.source; });
    if (deferred != m_Deferred.end())
    {
        // A copy of a deferred picture is the same offset copies of its source.
        next.source = deferred->source;
        next.count = deferred->count;
        std::copy_n(deferred->taps, deferred->count, next.taps);
    }
    else
        next.taps[next.count++] = {0.0f, 0.0f, 1.0f};
    if (i_BoxBlur)
    {
        // Pass 0 across, pass 1 down: the mean of two copies half a step either side, as the
        // eager pass draws it; the step is in the destination's pixels.
        const float width = static_cast<float>(i_Copy.destination->width());
        const float height = static_cast<float>(i_Copy.destination->height());
        const float half = 0.5f * i_Copy.material->GetFloat("_Parameter") * width / static_cast<float>(std::max(i_Copy.source->width(), 1));
        const bool down = i_Copy.pass == 1;
        const float du = down ? 0.0f : half / width;
        const float dv = down ? half / height : 0.0f;
        Tap spread[kMaxTaps * 2];
        int count = 0;
        for (int k = 0; k < next.count; ++k)
            for (const float side : {-1.0f, 1.0f})
            {
                const Tap tap{next.taps[k].u + side * du, next.taps[k].v + side * dv, next.taps[k].weight * 0.5f};
                // Two that land on one offset are one copy of their summed weight.
                Tap* same = std::find_if(spread, spread + count, [&](const Tap& t) {
                    return std::abs(t.u - tap.u) < 1e-6f && std::abs(t.v - tap.v) < 1e-6f;
                });
                if (same != spread + count)
                    same->weight += tap.weight;
                else
                    spread[count++] = tap;
            }
        if (count > kMaxTaps)
            return false;
        next.count = count;
        std::copy_n(spread, count, next.taps);
    }
    // A picture copied onto itself is drawn as it comes.
    if (next.source == next.target)
        return false;
    BeforeWrite(next.target, true);
    m_Deferred.push_back(next);
    return true;
}

namespace
{
// Draws into another target for a while: the target and clip of the drawing under way are put
// back when it goes.
class DrawingAside
{
public:
    explicit DrawingAside(SDL_Renderer* i_Renderer)
        : m_Renderer(i_Renderer), m_Previous(SDL_GetRenderTarget(i_Renderer)), m_Clipped(SDL_RenderIsClipEnabled(i_Renderer))
    {
        SDL_RenderGetClipRect(m_Renderer, &m_Clip);
    }
    DrawingAside(const DrawingAside&) = delete;
    DrawingAside& operator=(const DrawingAside&) = delete;
    ~DrawingAside()
    {
        SDL_SetRenderTarget(m_Renderer, m_Previous);
        SDL_RenderSetClipRect(m_Renderer, m_Clipped ? &m_Clip : nullptr);
    }

private:
    SDL_Renderer* m_Renderer;
    SDL_Texture* m_Previous;
    SDL_Rect m_Clip{};
    bool m_Clipped;
};
}

void SdlRenderer::Realise(const RenderTexture* i_Texture)
{
    auto found = std::find_if(m_Deferred.begin(), m_Deferred.end(), [&](const Deferred& d) { return d.target == i_Texture; });
    if (found == m_Deferred.end())
        return;
    const Deferred copy = *found;
    m_Deferred.erase(found);
    // Whatever reads this target is drawn before it changes (none can, as a deferred copy's
    // source is never deferred itself, but a target may be read by two).
    BeforeWrite(copy.target, true);
    SDL_Texture* source = TargetOf(copy.source);
    SDL_Texture* destination = TargetOf(copy.target);
    if (!source || !destination)
        return;
    // Found wanted in the middle of some drawing: that drawing's target and clip come back after.
    const DrawingAside aside(m_Renderer);
    SDL_SetTextureScaleMode(source, copy.source->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const float width = static_cast<float>(copy.target->width());
    const float height = static_cast<float>(copy.target->height());
    const int sourceWidth = copy.source->width();
    const int sourceHeight = copy.source->height();
    SDL_SetRenderTarget(m_Renderer, destination);
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    // Each copy is the source drawn whole, moved against its offset (a plain copy is what the
    // drivers draw fastest). The strip it leaves at an edge takes the source's edge texels
    // stretched, as a blur clamped to the edge reads them. A weighted mean drawn one copy at a
    // time: each blends in at its share of the weight so far.
    float sum = 0.0f;
    for (int k = 0; k < copy.count; ++k)
    {
        const Tap& tap = copy.taps[k];
        sum += tap.weight;
        SDL_SetTextureBlendMode(source, k == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(source, k == 0 ? 255 : ToByte(tap.weight / std::max(sum, 1e-6f)));
        const float dx = -std::clamp(tap.u, -1.0f, 1.0f) * width;
        const float dy = -std::clamp(tap.v, -1.0f, 1.0f) * height;
        const SDL_FRect moved{dx, dy, width, height};
        SDL_RenderCopyF(m_Renderer, source, nullptr, &moved);
        // Along each axis the uncovered strip, then the corner both leave.
        const bool left = dx > 0.0f;
        const bool top = dy > 0.0f;
        const float stripWidth = std::abs(dx);
        const float stripHeight = std::abs(dy);
        const float stripX = left ? 0.0f : width - stripWidth;
        const float stripY = top ? 0.0f : height - stripHeight;
        const SDL_Rect column{left ? 0 : sourceWidth - 1, 0, 1, sourceHeight};
        const SDL_Rect row{0, top ? 0 : sourceHeight - 1, sourceWidth, 1};
        const SDL_Rect corner{column.x, row.y, 1, 1};
        if (stripWidth > 0.0f)
        {
            const SDL_FRect at{stripX, dy, stripWidth, height};
            SDL_RenderCopyF(m_Renderer, source, &column, &at);
        }
        if (stripHeight > 0.0f)
        {
            const SDL_FRect at{dx, stripY, width, stripHeight};
            SDL_RenderCopyF(m_Renderer, source, &row, &at);
        }
        if (stripWidth > 0.0f && stripHeight > 0.0f)
        {
            const SDL_FRect at{stripX, stripY, stripWidth, stripHeight};
            SDL_RenderCopyF(m_Renderer, source, &corner, &at);
        }
    }
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
}

const SdlRenderer::Blend* SdlRenderer::BlendInto(const RenderTexture* i_Texture) const
{
    auto found = std::find_if(m_Blends.begin(), m_Blends.end(), [&](const Blend& b) { return b.target == i_Texture; });
    return found == m_Blends.end() ? nullptr : &*found;
}

void SdlRenderer::RealiseBlend(const RenderTexture* i_Texture)
{
    auto found = std::find_if(m_Blends.begin(), m_Blends.end(), [&](const Blend& b) { return b.target == i_Texture; });
    if (found == m_Blends.end())
        return;
    const Blend blend = *found;
    m_Blends.erase(found);
    BeforeWrite(blend.target, true);
    SDL_Texture* blurred = TargetOf(blend.blurred);
    SDL_Texture* sharp = TargetOf(blend.sharp);
    SDL_Texture* destination = TargetOf(blend.target);
    if (!blurred || !sharp || !destination)
        return;
    // Found wanted in the middle of some drawing: that drawing's target and clip come back after.
    const DrawingAside aside(m_Renderer);
    SDL_SetRenderTarget(m_Renderer, destination);
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    SDL_SetTextureScaleMode(blurred, blend.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureScaleMode(sharp, blend.sharp->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    DrawCentreBlend(blurred, sharp, blend.radius, static_cast<float>(blend.target->width()), static_cast<float>(blend.target->height()));
}

void SdlRenderer::Forget(const RenderTexture* i_Texture)
{
    BeforeWrite(i_Texture, true);
    if (auto found = m_Targets.find(i_Texture); found != m_Targets.end())
    {
        SDL_DestroyTexture(found->second.texture);
        m_Targets.erase(found);
    }
}

void SdlRenderer::ForgetEverywhere(const RenderTexture* i_Texture)
{
    if (s_Blitting)
        s_Blitting->Forget(i_Texture);
}

void SdlRenderer::FinishDeferred()
{
    while (!m_Deferred.empty())
    {
        const RenderTexture* target = m_Deferred.back().target;
        if (target->released())
            m_Deferred.pop_back();
        else
            Realise(target);
    }
}

TTF_Font* SdlRenderer::FontOf(int i_Size, FontStyle i_Style)
{
    i_Size = std::clamp(i_Size, 4, 256);
    const std::pair<int, FontStyle> key{i_Size, i_Style};
    auto found = m_Fonts.find(key);
    if (found != m_Fonts.end())
        return found->second;
    const std::string& path = i_Style == FontStyle::Bold ? m_BoldFontPath : m_FontPath;
    TTF_Font* font = TTF_OpenFont(path.c_str(), i_Size);
    if (font)
        m_Fonts[key] = font;
    return font;
}

SDL_Texture* SdlRenderer::TextOf(const std::string& i_Text, int i_Size, Color i_Base, int i_WrapWidth, int& o_Width, int& o_Height,
                                 FontStyle i_Style)
{
    const SDL_Color base = ToSdl(i_Base);
    const uint32_t rgb = static_cast<uint32_t>(base.r) << 16 | static_cast<uint32_t>(base.g) << 8 | base.b;
    // Found without building a key: a text drawn again costs no allocation.
    auto found = m_Texts.find(TextKeyView{i_Size, i_Style, i_WrapWidth, rgb, i_Text});
    if (found == m_Texts.end())
        found = m_Texts.emplace(TextKey{i_Size, i_Style, i_WrapWidth, rgb, i_Text}, Cached{}).first;
    const auto key = found;
    Cached& cached = found->second;
    if (!cached.texture)
    {
        TTF_Font* font = FontOf(i_Size, i_Style);
        if (!font)
            return nullptr;
        auto measure = [font](const std::string& i_Piece) {
            int w = 0, h = 0;
            return i_Piece.empty() || TTF_SizeUTF8(font, i_Piece.c_str(), &w, &h) != 0 ? 0 : w;
        };
        // The runs are cut into words, spaces and line breaks and laid out line by line; a word
        // that would pass the wrap width starts a new line. Pieces of one colour on a line are
        // drawn together.
        struct Piece
        {
            std::string text;
            SDL_Color color;
        };
        std::vector<std::vector<Piece>> lines(1);
        std::vector<int> widths(1, 0);
        auto append = [&](const std::string& i_Token, SDL_Color i_Color) {
            std::vector<Piece>& line = lines.back();
            if (!line.empty() && line.back().color.r == i_Color.r && line.back().color.g == i_Color.g && line.back().color.b == i_Color.b)
                line.back().text += i_Token;
            else
                line.push_back({i_Token, i_Color});
        };
        auto lineWidth = [&] {
            int w = 0;
            for (const Piece& piece : lines.back())
                w += measure(piece.text);
            return w;
        };
        auto newLine = [&] {
            // Spaces at the end of a wrapped line take no room.
            std::vector<Piece>& line = lines.back();
            while (!line.empty() && !line.back().text.empty() && line.back().text.back() == ' ')
            {
                line.back().text.pop_back();
                if (line.back().text.empty())
                    line.pop_back();
            }
            widths.back() = lineWidth();
            lines.emplace_back();
            widths.push_back(0);
        };
        for (const UILabel::Run& run : UILabel::ParseMarkup(i_Text, i_Base))
        {
            Color runColor = run.color;
            runColor.a = 1.0f;
            const SDL_Color color = ToSdl(runColor);
            size_t at = 0;
            while (at < run.text.size())
            {
                const char c = run.text[at];
                size_t next = at + 1;
                if (c == '\n')
                {
                    newLine();
                    at = next;
                    continue;
                }
                if (c == ' ')
                {
                    if (!lines.back().empty())
                        append(" ", color);
                    at = next;
                    continue;
                }
                next = run.text.find_first_of(" \n", at);
                if (next == std::string::npos)
                    next = run.text.size();
                const std::string word = run.text.substr(at, next - at);
                if (i_WrapWidth > 0 && !lines.back().empty() && lineWidth() + measure(word) > i_WrapWidth)
                    newLine();
                append(word, color);
                at = next;
            }
        }
        widths.back() = lineWidth();
        const int width = *std::max_element(widths.begin(), widths.end());
        const int lineHeight = std::max(TTF_FontLineSkip(font), TTF_FontHeight(font));
        const int height = lineHeight * static_cast<int>(lines.size());
        if (width <= 0)
        {
            m_Texts.erase(key);
            return nullptr;
        }
        SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!whole)
        {
            m_Texts.erase(key);
            return nullptr;
        }
        for (size_t l = 0; l < lines.size(); ++l)
        {
            // Each line is centred, as the label centres its text.
            int x = (width - widths[l]) / 2;
            for (const Piece& piece : lines[l])
            {
                SDL_Surface* part = piece.text.empty() ? nullptr : TTF_RenderUTF8_Blended(font, piece.text.c_str(), piece.color);
                if (!part)
                    continue;
                SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
                SDL_Rect dst{x, static_cast<int>(l) * lineHeight, part->w, part->h};
                SDL_BlitSurface(part, nullptr, whole, &dst);
                x += part->w;
                SDL_FreeSurface(part);
            }
        }
        cached.texture = SDL_CreateTextureFromSurface(m_Renderer, whole);
        cached.width = width;
        cached.height = height;
        SDL_FreeSurface(whole);
        if (!cached.texture)
        {
            m_Texts.erase(key);
            return nullptr;
        }
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    }
    cached.used = true;
    o_Width = cached.width;
    o_Height = cached.height;
    return cached.texture;
}

void SdlRenderer::DropUnused()
{
    // What was not drawn this frame is let go: pictures and texts come and go with screens.
    auto sweep = [](auto& i_Map) {
        for (auto it = i_Map.begin(); it != i_Map.end();)
        {
            if (!it->second.used)
            {
                SDL_DestroyTexture(it->second.texture);
                it = i_Map.erase(it);
            }
            else
            {
                it->second.used = false;
                ++it;
            }
        }
    };
    // What a kept blend reads or is kept for stays while it is kept.
    for (const Blend& blend : m_Blends)
        for (const RenderTexture* kept : {blend.target, blend.blurred, blend.sharp})
            if (auto found = m_Targets.find(kept); found != m_Targets.end())
                found->second.used = true;
    sweep(m_Textures);
    sweep(m_Targets);
    sweep(m_Texts);
}

std::shared_ptr<Texture> SdlRenderer::ReadPixels() const
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    if (w <= 0 || h <= 0)
        return nullptr;
    std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 4);
    // Reading is in output pixels, whatever the logical size.
    SDL_Rect all{0, 0, w, h};
    SDL_Rect saved;
    SDL_RenderGetViewport(m_Renderer, &saved);
    float sx = 1;
    float sy = 1;
    SDL_RenderGetScale(m_Renderer, &sx, &sy);
    int lw = 0;
    int lh = 0;
    SDL_RenderGetLogicalSize(m_Renderer, &lw, &lh);
    SDL_RenderSetLogicalSize(m_Renderer, 0, 0);
    SDL_RenderSetScale(m_Renderer, 1, 1);
    SDL_RenderSetViewport(m_Renderer, nullptr);
    const int ok = SDL_RenderReadPixels(m_Renderer, &all, SDL_PIXELFORMAT_ABGR8888, rows.data(), w * 4);
    if (lw > 0 && lh > 0)
        SDL_RenderSetLogicalSize(m_Renderer, lw, lh);
    if (ok != 0)
        return nullptr;
    auto picture = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const uint8_t* p = rows.data() + (static_cast<size_t>(y) * w + x) * 4;
            picture->SetPixel(x, h - 1 - y, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f});
        }
    return picture;
}

bool SdlRenderer::WritePng(const Texture& i_Picture, const std::string& i_Path, std::string* o_Error)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(i_Picture.width());
    image.height = static_cast<png_uint_32>(i_Picture.height());
    image.format = PNG_FORMAT_RGBA;
    // A negative stride: the picture's rows are kept bottom row first.
    const png_int_32 stride = -static_cast<png_int_32>(i_Picture.width() * 4);
    if (png_image_write_to_file(&image, i_Path.c_str(), 0, i_Picture.rawPixels().data(), stride, nullptr) == 0)
    {
        if (o_Error)
            *o_Error = "cannot write PNG " + i_Path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}
