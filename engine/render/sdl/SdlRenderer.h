#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/Graphics.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Camera;
class CameraCallbacks;
class Renderer;
class RenderTexture;
class Sprite;
class Texture;
class UIWidget;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;
union SDL_Event;
typedef struct _TTF_Font TTF_Font;

// Draws every frame into an SDL window: first the cameras' views of the 3D scene (render
// texture cameras before screen cameras, each by depth; a texture camera's image effects run
// on its picture, their copies drawn here), then the widget tree in drawing
// order with its panels' clipping, then the immediate-mode controls of one GUI pass. The interface is laid out on Screen's size and scaled to
// fit the window. Works under any SDL video driver, the offscreen one included.
class SdlRenderer final : public EngineSystem
{
public:
    struct Config
    {
        std::string title = "Kestrune";
        int width = 1280;
        int height = 720;
        bool vsync = true;
        bool hidden = false;
        std::string fontPath;     // the game's text font when empty
        std::string boldFontPath; // the game's title font when empty
    };

    // Opens the window; nothing (with the reason in o_Error) when SDL cannot.
    static std::unique_ptr<SdlRenderer> Create(const Config& i_Config, std::string* o_Error = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void OnDraw() override;

    // The faces of the game's font: text, and titles in bold.
    enum class FontStyle
    {
        Regular,
        Bold,
    };

    // Whether a frame that would look as the last drawn one did is left undrawn.
    bool skipUnchangedFrames = true;
    // Frames drawn and presented so far.
    int drawnFrames() const { return m_DrawnFrames; }

    // Draws the frame without presenting it.
    void DrawFrame();
    // The last drawn frame's pixels, rows from the bottom (read before it was presented);
    // only kept while keepFrames is set.
    bool keepFrames = false;
    const std::shared_ptr<Texture>& lastFrame() const { return m_LastFrame; }
    // Reads the current back buffer (after DrawFrame, before presenting).
    std::shared_ptr<Texture> ReadPixels() const;
    // Writes a picture as PNG; false with the reason in o_Error.
    static bool WritePng(const Texture& i_Picture, const std::string& i_Path, std::string* o_Error = nullptr);

    // The sprites UISprite names; an unnamed sprite is drawn as a flat rectangle of its colour.
    void SetSprite(const std::string& i_Name, std::shared_ptr<Sprite> i_Sprite);
    // The picture drawn for a sprite name: the renderer's own, else the interface atlas's (its
    // drawn stand-in when the name has no file); none draws a flat rectangle.
    std::shared_ptr<Sprite> SpriteOf(const std::string& i_Name) const;
    // The size a label's text takes as the widget pass draws it: at i_Size, wrapped at
    // i_WrapWidth pixels (0: only at line breaks), markup left out; false when nothing is drawn.
    bool MeasureText(const std::string& i_Text, int i_Size, int i_WrapWidth, int& o_Width, int& o_Height);

    // Syncs the present with the display (any count above 0) or not; the engine's count is
    // applied before each frame's present.
    void SetVSync(int i_Count);
    // The display's refresh rate, 0 when SDL does not know it.
    int refreshRate() const;

    SDL_Window* window() const { return m_Window; }
    SDL_Renderer* sdlRenderer() const { return m_Renderer; }

    // Ground colour below the horizon of a sky-cleared camera: the ground far away, under
    // whatever ground the scene has nearer.
    Color groundColor{0.33f, 0.42f, 0.22f, 1.0f};

private:
    SdlRenderer() = default;

    struct Vertex
    {
        Vector3 view; // camera space
        Color color;
        Vector2 uv;   // rows from the top
    };
    struct Item
    {
        float depth;
        SDL_Texture* texture;
        Vertex corners[4];
        // Through a round mask when the radius or the surround's colour is set.
        float maskRadius = 0.0f;
        Color maskColor{0, 0, 0, 0};
        // The material's draw order bucket: lower buckets are drawn first.
        int queue = 0;
        // Of two at the same depth the one made first is drawn first.
        const Renderer* renderer = nullptr;
        // A picture kept as a centre blend: the texture is its blurred picture, drawn over the
        // quad, and this one is drawn sharp in a disc about the centre.
        SDL_Texture* sharp = nullptr;
        float sharpRadius = 0.0f;
    };
    // Where copies are deferred, a centre blend into a picture is kept as what it blends until
    // the picture is read in some other way: a quad that shows the picture draws the blend
    // itself, the blurred picture scaled up as it is drawn, which spares a pass over the whole
    // picture and a wait for it. It is kept from frame to frame while the pictures it reads
    // stand, so a picture shown but not drawn again still shows its last blend.
    struct Blend
    {
        const RenderTexture* target;
        const RenderTexture* blurred;
        const RenderTexture* sharp;
        float radius; // of the sharp disc, a share of the half side
        bool smooth;  // the blurred picture is scaled up with linear filtering
    };
    // A text's picture is found by what makes it: size, face, wrap width, colour and text.
    struct TextKey
    {
        int size;
        FontStyle style;
        int wrap;
        uint32_t rgb;
        std::string text;
    };
    struct TextKeyView
    {
        int size;
        FontStyle style;
        int wrap;
        uint32_t rgb;
        std::string_view text;
    };
    struct TextKeyLess
    {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const
        {
            if (a.size != b.size)
                return a.size < b.size;
            if (a.style != b.style)
                return a.style < b.style;
            if (a.wrap != b.wrap)
                return a.wrap < b.wrap;
            if (a.rgb != b.rgb)
                return a.rgb < b.rgb;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };

    // The frame after the controls' pass: cameras, widgets, controls.
    void DrawPass();
    // A digest of what the frame would show; equal digests draw equal frames.
    uint64_t FrameLook() const;
    // A camera's view into its picture, through its image effects when it has some.
    void DrawIntoTexture(Camera& i_Camera);
    // An image effect's copy between pictures, through the built-in shaders it may name.
    void Blit(const Graphics::BlitRecord& i_Copy);
    void DrawCamera(const Camera& i_Camera, Rect i_Viewport, int i_TargetHeight);
    // The ground colour under the horizon of a sky-cleared camera, i_Up the world's up in view space.
    void DrawHorizon(const Camera& i_Camera, Vector3 i_Up, Rect i_Viewport);
    void DrawItem(const Item& i_Item, const Camera& i_Camera, Rect i_Viewport);
    // A disc of the item's picture about the quad's centre, its radius a share of the half side.
    void DrawDisc(const Item& i_Item, float i_Radius, SDL_Texture* i_Texture, float i_Alpha, const Camera& i_Camera, Rect i_Viewport);
    // The sharp picture of a centre blend over its blurred one in an i_Width x i_Height target.
    void DrawCentreBlend(SDL_Texture* i_Blurred, SDL_Texture* i_Sharp, float i_Radius, float i_Width, float i_Height);
    void DrawPolygon(const Vertex* i_Corners, int i_Count, SDL_Texture* i_Texture, const Camera& i_Camera, Rect i_Viewport);
    void DrawWidgets();
    void DrawGUI();
    void DrawWidget(const UIWidget& i_Widget);
    SDL_Texture* TextureOf(const Texture* i_Texture);
    SDL_Texture* TargetOf(const RenderTexture* i_Texture);
    // A target about to be sampled: its deferred copies drawn first.
    SDL_Texture* ReadTarget(const RenderTexture* i_Texture);
    // A target about to be drawn into: the deferred copies that read it are drawn first, and
    // its own is dropped when the drawing replaces its whole picture, else drawn.
    void BeforeWrite(const RenderTexture* i_Texture, bool i_Replaced);
    // A plain or box-blur copy recorded instead of drawn; false when it cannot be.
    bool Defer(const Graphics::BlitRecord& i_Copy, bool i_BoxBlur);
    void Realise(const RenderTexture* i_Texture);
    // The centre blend kept for a picture, none when it has none.
    const Blend* BlendInto(const RenderTexture* i_Texture) const;
    // A picture kept as a centre blend is drawn as one.
    void RealiseBlend(const RenderTexture* i_Texture);
    // A picture that goes: what reads it is drawn first, what was to be drawn into it dropped.
    void Forget(const RenderTexture* i_Texture);
    static void ForgetEverywhere(const RenderTexture* i_Texture);
    // At the frame's end: what is still deferred is drawn, except into released temporaries.
    void FinishDeferred();
    SDL_Texture* TextOf(const std::string& i_Text, int i_Size, Color i_Base, int i_WrapWidth, int& o_Width, int& o_Height,
                        FontStyle i_Style = FontStyle::Regular);
    TTF_Font* FontOf(int i_Size, FontStyle i_Style = FontStyle::Regular);
    void DropUnused();

    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    std::string m_FontPath;
    std::string m_BoldFontPath;
    std::map<std::pair<int, FontStyle>, TTF_Font*> m_Fonts;
    struct Cached
    {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool used = false;
    };
    std::map<const Texture*, Cached> m_Textures;
    std::map<const RenderTexture*, Cached> m_Targets;
    std::map<TextKey, Cached, TextKeyLess> m_Texts;
    std::map<std::string, std::shared_ptr<Sprite>> m_Sprites;
    std::vector<Item> m_Items;
    // Copies between targets are deferred where each switch of target is dear (a GL driver
    // finishes its drawing so far at each): a run of copies and blur passes is drawn at last as
    // one pass of offset copies of the first source, weighted, into the last target.
    struct Tap
    {
        float u, v; // offset in texture coordinates
        float weight;
    };
    static constexpr int kMaxTaps = 16;
    struct Deferred
    {
        const RenderTexture* target;
        const RenderTexture* source; // never itself deferred
        Tap taps[kMaxTaps];
        int count;
    };
    bool m_DeferCopies = false;
    std::vector<Deferred> m_Deferred;
    std::vector<Blend> m_Blends;
    // Scratch of one frame's drawing, kept so that a frame allocates nothing.
    std::vector<Camera*> m_Cameras;
    std::vector<CameraCallbacks*> m_Effects;
    std::vector<std::pair<long long, const UIWidget*>> m_Widgets; // with their draw order
    std::vector<Vertex> m_Clipped;
    std::vector<SDL_Vertex> m_Projected;
    std::vector<int> m_Indices;
    std::shared_ptr<Texture> m_LastFrame;
    bool m_OwnsTtf = false;
    int m_VSync = 0; // what the present is set to
    // Frames left undrawn since the last drawn one, because they would have looked the same.
    static constexpr int kMaxUndrawnFrames = 60;
    uint64_t m_LastLook = 0;
    int m_UndrawnFrames = 0;
    bool m_Exposed = false; // the desktop lost the window's picture
    int m_DrawnFrames = 0;
    static int WatchWindow(void* i_Self, SDL_Event* i_Event);
    // The renderer that draws image copies (the last one opened).
    static inline SdlRenderer* s_Blitting = nullptr;
};
