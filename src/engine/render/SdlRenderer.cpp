#include "engine/render/SdlRenderer.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Triangulate.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {
constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Texts not drawn for this many frames leave the cache (a score that changes every frame would
// otherwise keep a picture of every value it had), and so do font sizes not used for as long
// (text that grows or shrinks as it pops passes through dozens of sizes).
constexpr uint64_t kTextIdleFrames = 30;
constexpr uint64_t kFontIdleFrames = 120;

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(mathf::Clamp01(v) * 255.0f));
}
SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// The GL renderer's device name ("llvmpipe (LLVM 15.0.6, 256 bits)"); empty for other backends.
std::string GlDevice(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return {};
    if (std::string_view(info.name).substr(0, 6) != "opengl") return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = get != nullptr ? get(kGlRenderer) : nullptr;
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

// Sets an environment variable for the lifetime of the guard, unless it was already set.
class ScopedDefaultEnv {
public:
    ScopedDefaultEnv(const char* name, const char* value) : name_(name) {
        if (std::getenv(name) == nullptr) set_ = setenv(name, value, 0) == 0;
    }
    ~ScopedDefaultEnv() {
        if (set_) unsetenv(name_);
    }
    ScopedDefaultEnv(const ScopedDefaultEnv&) = delete;
    ScopedDefaultEnv& operator=(const ScopedDefaultEnv&) = delete;

private:
    const char* name_;
    bool set_ = false;
};

// What a window on this display would draw with, asked in a child process so that a software
// GL (and the tens of megabytes of code it maps) never loads into the game: the GL device's name
// ("" for a GPU renderer that is not GL), or nullopt when SDL offers no GPU renderer here. Asked
// once per process; `asked` is false when it could not be (SDL video already running here, or
// the child gave no answer).
struct GpuProbe {
    bool asked = false;
    std::optional<std::string> device;
};

GpuProbe ProbeGpuInChild() {
    GpuProbe probe;
    int fds[2];
    if (pipe(fds) != 0) return probe;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return probe;
    }
    if (child == 0) {
        close(fds[0]);
        // Should the device be llvmpipe, it starts no rasteriser threads and no shader cache.
        setenv("LP_NUM_THREADS", "0", 1);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        std::string answer = "0";
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            SDL_Window* w = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                             SDL_WINDOW_HIDDEN);
            SDL_Renderer* r = w != nullptr ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
            if (r != nullptr) answer = "1" + GlDevice(r);
        }
        ssize_t written = write(fds[1], answer.data(), answer.size());
        (void)written;
        _exit(0);
    }
    close(fds[1]);
    std::string answer;
    char buffer[256];
    pollfd wait{fds[0], POLLIN, 0};
    constexpr int kTimeoutMs = 5000;
    while (poll(&wait, 1, kTimeoutMs) > 0) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    if (answer.empty()) return probe;
    probe.asked = true;
    if (answer[0] == '1') probe.device = answer.substr(1);
    return probe;
}

GpuProbe& CachedProbe() {
    static GpuProbe probe;
    return probe;
}

// Before SDL video starts in this process: looks at the display's GPU once.
void ProbeGpuOnce() {
    static bool done = false;
    if (done || SDL_WasInit(SDL_INIT_VIDEO) != 0) return;
    done = true;
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (std::string_view(driver) == "dummy" || std::string_view(driver) == "offscreen")) {
        CachedProbe().asked = true;  // no GPU behind these
        return;
    }
    CachedProbe() = ProbeGpuInChild();
}

// The GPU renderer when the window has a real one; SDL's software renderer under a virtual
// display or a software GL, which would spend a thread pool rasterising what the software
// renderer draws on one thread. A driver named in SDL_RENDER_DRIVER is taken as it is.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool vsync, bool& software) {
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const GpuProbe& probe = CachedProbe();
    bool wantSoftware = named != nullptr ? std::string_view(named) == "software"
                                         : probe.asked && (!probe.device || IsSoftwareGlDevice(*probe.device));
    if (probe.asked && probe.device && wantSoftware)
        Log::Info("Renderer: the GL device " + *probe.device + " rasterises in software; drawing with SDL's own");
    const Uint32 gpuFlags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = nullptr;
    if (!wantSoftware) {
        // Unprobed, a software GL is only found out once it runs: then it starts no threads.
        ScopedDefaultEnv quiet("LP_NUM_THREADS", "0");
        ScopedDefaultEnv noCache("MESA_SHADER_CACHE_DISABLE", "true");
        r = SDL_CreateRenderer(window, -1, gpuFlags);
        if (r != nullptr && named == nullptr && !probe.asked && IsSoftwareGlDevice(GlDevice(r))) {
            Log::Info("Renderer: the GL device " + GlDevice(r) + " rasterises in software; drawing with SDL's own");
            SDL_DestroyRenderer(r);
            r = nullptr;
        }
    }
    if (r == nullptr) {
        // Frames go to the window as they are (shared memory on X11), not through a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        software = r != nullptr;
    }
    if (r == nullptr) r = SDL_CreateRenderer(window, -1, gpuFlags);
    return r;
}
}  // namespace

std::optional<Rect> UprightRect(const std::vector<Vector2>& points) {
    if (points.size() != 4) return std::nullopt;
    constexpr float kSlack = 1e-3f;  // of a logical pixel
    auto same = [](float a, float b) { return std::fabs(a - b) <= kSlack; };
    // Either the first edge is horizontal and the second vertical, or the other way round.
    for (int start = 0; start < 2; ++start) {
        bool upright = true;
        for (int i = 0; i < 4 && upright; ++i) {
            Vector2 a = points[i], b = points[(i + 1) % 4];
            upright = (i + start) % 2 == 0 ? same(a.y, b.y) : same(a.x, b.x);
        }
        if (!upright) continue;
        float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
        for (Vector2 p : points) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        return Rect{minX, minY, maxX - minX, maxY - minY};
    }
    return std::nullopt;
}

bool IsSoftwareGlDevice(std::string_view device) {
    std::string lower(device);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
        if (lower.find(soft) != std::string::npos) return true;
    return false;
}

struct SdlRenderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    bool videoStarted = false;
    bool ttfStarted = false;
    bool fullscreen = false;
    bool software = false;  // SDL's software renderer on a window
    SDL_Rect windowed{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720};  // restored on leaving fullscreen
    float scale = 1;  // output pixels per logical pixel
    SDL_BlendMode drawBlend = SDL_BLENDMODE_BLEND;  // of shapes and fills
    uint64_t frame = 0;

    struct Texture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    std::vector<Texture> textures;                     // id - 1
    std::unordered_map<std::string, uint32_t> byPath;  // 0: missing (logged once)

    struct OpenFont {
        TTF_Font* font = nullptr;
        uint64_t lastUsed = 0;
    };
    std::map<std::pair<int, int>, OpenFont> fonts;  // (style, size)
    bool fontMissing[2] = {false, false};
    struct Text {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, Text> texts;

    ~Impl() {
        for (auto& [k, t] : texts) SDL_DestroyTexture(t.texture);
        for (auto& t : textures) SDL_DestroyTexture(t.texture);
        for (auto& [k, f] : fonts) TTF_CloseFont(f.font);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (surface) SDL_FreeSurface(surface);
        if (ttfStarted) TTF_Quit();
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool StartCommon() {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
            return false;
        }
        ttfStarted = true;
        IMG_Init(IMG_INIT_PNG);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderSetLogicalSize(renderer, kLogicalWidth, kLogicalHeight);
        return true;
    }

    TTF_Font* Font(FontStyle style, int size) {
        int s = static_cast<int>(style);
        auto key = std::make_pair(s, size);
        if (auto it = fonts.find(key); it != fonts.end()) {
            it->second.lastUsed = frame;
            return it->second.font;
        }
        const char* file = style == FontStyle::Bold ? kFontBold : kFontRegular;
        TTF_Font* f = TTF_OpenFont(file, size);
        if (f == nullptr && style == FontStyle::Bold) return Font(FontStyle::Regular, size);
        if (f == nullptr) {
            if (!fontMissing[s]) Log::Error(std::string("Cannot open the font ") + file + ": " + TTF_GetError());
            fontMissing[s] = true;
            return nullptr;
        }
        fonts.emplace(key, OpenFont{f, frame});
        return f;
    }

    Text* TextTexture(std::string_view text, float pixelSize, FontStyle style) {
        // Glyphs are drawn at the output resolution, so text stays sharp in a large window.
        int size = std::max(1, static_cast<int>(std::lround(pixelSize * scale)));
        std::string key;
        key.reserve(text.size() + 12);
        key += static_cast<char>('0' + static_cast<int>(style));
        key += std::to_string(size);
        key += '\x1f';
        key += text;
        if (auto it = texts.find(key); it != texts.end()) {
            it->second.lastUsed = frame;
            return &it->second;
        }
        TTF_Font* font = Font(style, size);
        if (font == nullptr) return nullptr;
        std::string owned(text);
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, owned.c_str(), SDL_Color{255, 255, 255, 255});
        if (s == nullptr) return nullptr;
        Text t;
        t.texture = SDL_CreateTextureFromSurface(renderer, s);
        t.w = s->w;
        t.h = s->h;
        t.lastUsed = frame;
        SDL_FreeSurface(s);
        if (t.texture == nullptr) return nullptr;
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        return &texts.emplace(std::move(key), t).first->second;
    }

    // Opaque shapes are drawn without blending: the same pixels, but SDL's software renderer
    // then rasterises them straight into the frame instead of through a scratch surface of
    // each triangle's bounds that is cleared, filled and blended back.
    void Blend(bool opaque) {
        const SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (mode == drawBlend) return;
        SDL_SetRenderDrawBlendMode(renderer, mode);
        drawBlend = mode;
    }

    bool Software() const { return window == nullptr || software; }

    void DropIdle() {
        for (auto it = texts.begin(); it != texts.end();) {
            if (it->second.lastUsed + kTextIdleFrames < frame) {
                SDL_DestroyTexture(it->second.texture);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = fonts.begin(); it != fonts.end();) {
            if (it->second.lastUsed + kFontIdleFrames < frame) {
                TTF_CloseFont(it->second.font);
                it = fonts.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Geometry(const std::vector<SDL_Vertex>& v, const std::vector<int>& indices) {
        if (v.empty() || indices.empty()) return;
        bool opaque = true;
        for (const SDL_Vertex& p : v) opaque = opaque && p.color.a == 255;
        Blend(opaque);
        SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
};

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::CreateWindowed(const SdlWindowOptions& options) {
    auto impl = std::make_unique<Impl>();
    ProbeGpuOnce();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    impl->videoStarted = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Opened as a window, then made fullscreen when asked, the one way (SetFullscreen).
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (impl->window == nullptr) {
        Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    impl->renderer = CreateWindowRenderer(impl->window, options.vsync, impl->software);
    if (impl->renderer == nullptr) {
        Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    if (!impl->StartCommon()) return nullptr;
    auto made = std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
    Log::Info("Renderer: " + made->Backend() + (made->PresentWaits() ? ", vertical sync" : ", frames capped at the display's rate"));
    if (options.fullscreen) made->SetFullscreen(true);
    return made;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Offscreen renderer: size " + std::to_string(width) + "x" + std::to_string(height) + " refused");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (impl->surface == nullptr) {
        Log::Error(std::string("Cannot create an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (impl->renderer == nullptr) {
        Log::Error(std::string("Cannot create a software renderer: ") + SDL_GetError());
        return nullptr;
    }
    if (!impl->StartCommon()) return nullptr;
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

void SdlRenderer::BeginFrame(Color clear) {
    auto& m = *impl_;
    ++m.frame;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(m.renderer, &sx, &sy);
    m.scale = sy > 0 ? sy : 1;
    // Bars outside the logical screen are black; the screen itself takes the clear colour.
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
    SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(m.renderer, c.r, c.g, c.b, 255);
    m.Blend(true);
    SDL_FRect all{0, 0, static_cast<float>(kLogicalWidth), static_cast<float>(kLogicalHeight)};
    SDL_RenderFillRectF(m.renderer, &all);
}

void SdlRenderer::EndFrame() {
    auto& m = *impl_;
    if (m.frame % kTextIdleFrames == 0) m.DropIdle();
    // The software renderer draws straight into its surface; flushing makes it complete.
    SDL_RenderFlush(m.renderer);
}

void SdlRenderer::Present() {
    if (impl_->window) SDL_RenderPresent(impl_->renderer);
}

void SdlRenderer::SetClipRect(const Rect* r) {
    if (r == nullptr) {
        SDL_RenderSetClipRect(impl_->renderer, nullptr);
        return;
    }
    const int x0 = static_cast<int>(std::floor(r->x)), y0 = static_cast<int>(std::floor(r->y));
    const int x1 = static_cast<int>(std::ceil(r->x + r->w)), y1 = static_cast<int>(std::ceil(r->y + r->h));
    SDL_Rect clip{x0, y0, x1 - x0 > 0 ? x1 - x0 : 0, y1 - y0 > 0 ? y1 - y0 : 0};
    SDL_RenderSetClipRect(impl_->renderer, &clip);
}

void SdlRenderer::FillRect(const Rect& r, Color c) {
    if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(impl_->renderer, s.r, s.g, s.b, s.a);
    impl_->Blend(s.a == 255);
    SDL_FRect f{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(impl_->renderer, &f);
}

void SdlRenderer::DrawRect(const Rect& r, Color c, float t) {
    if (t <= 0) return;
    FillRect({r.x, r.y, r.w, t}, c);
    FillRect({r.x, r.y + r.h - t, r.w, t}, c);
    FillRect({r.x, r.y + t, t, r.h - 2 * t}, c);
    FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void SdlRenderer::DrawLine(Vector2 a, Vector2 b, Color c, float width) {
    Vector2 d = (b - a).Normalized();
    if (d.SqrMagnitude() == 0 || c.a <= 0) return;
    Vector2 n = Vector2{-d.y, d.x} * (std::max(width, 1.0f) * 0.5f);
    FillPolygon({a + n, b + n, b - n, a - n}, c);
}

void SdlRenderer::FillPolygon(const std::vector<Vector2>& points, Color c) {
    if (points.size() < 3 || c.a <= 0) return;
    // Shapes far off screen are skipped, and a broken one (non-finite or enormous points, from
    // a body flung away) too: the software rasteriser can spend minutes on a single such shape.
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (Vector2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    constexpr float kW = kLogicalWidth, kH = kLogicalHeight, kHuge = 64 * kLogicalWidth;
    if (maxX < -kW || minX > 2 * kW || maxY < -kH || minY > 2 * kH) return;
    if (maxX - minX > kHuge || maxY - minY > kHuge) return;
    // An upright rectangle is a fill: no triangles to rasterise.
    if (std::optional<Rect> box = UprightRect(points)) {
        FillRect(*box, c);
        return;
    }
    SDL_Color s = ToSdl(c);
    std::vector<SDL_Vertex> v;
    v.reserve(points.size());
    for (Vector2 p : points) v.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, s, SDL_FPoint{0, 0}});
    std::vector<int> indices;
    indices.reserve((points.size() - 2) * 3);
    if (points.size() == 3)
        indices = {0, 1, 2};
    else
        Triangulate(points, indices);
    impl_->Geometry(v, indices);
}

void SdlRenderer::FillCircle(Vector2 centre, float radius, Color c) {
    if (radius <= 0 || c.a <= 0) return;
    // Enough segments that the edge looks round at the output size.
    int segments = std::clamp(static_cast<int>(radius * impl_->scale * 0.75f), 12, 96);
    SDL_Color s = ToSdl(c);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.reserve(static_cast<size_t>(segments) + 1);
    v.push_back(SDL_Vertex{SDL_FPoint{centre.x, centre.y}, s, SDL_FPoint{0, 0}});
    for (int i = 0; i < segments; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        v.push_back(SDL_Vertex{SDL_FPoint{centre.x + std::cos(t) * radius, centre.y + std::sin(t) * radius}, s,
                               SDL_FPoint{0, 0}});
        idx.insert(idx.end(), {0, i + 1, (i + 1) % segments + 1});
    }
    impl_->Geometry(v, idx);
}

void SdlRenderer::FillTriangles(const std::vector<Vector2>& points, const std::vector<Color>& colors,
                                const std::vector<int>& indices) {
    if (points.size() != colors.size() || indices.empty()) return;
    std::vector<SDL_Vertex> v;
    v.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        v.push_back(SDL_Vertex{SDL_FPoint{points[i].x, points[i].y}, ToSdl(colors[i]), SDL_FPoint{0, 0}});
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= points.size()) return;
    impl_->Geometry(v, indices);
}

TextureId SdlRenderer::LoadTexture(std::string_view resourcePath) {
    auto& m = *impl_;
    std::string key(resourcePath);
    if (auto it = m.byPath.find(key); it != m.byPath.end()) return TextureId{it->second};
    uint32_t id = 0;
    auto file = Resources::Resolve(resourcePath, ResourceKind::Image);
    if (file.empty()) {
        Log::Error("Missing image \"" + key + "\"");
    } else if (SDL_Texture* t = IMG_LoadTexture(m.renderer, file.string().c_str())) {
        Impl::Texture tex;
        tex.texture = t;
        SDL_QueryTexture(t, nullptr, nullptr, &tex.w, &tex.h);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        m.textures.push_back(tex);
        id = static_cast<uint32_t>(m.textures.size());
    } else {
        Log::Error("Cannot read image \"" + file.string() + "\": " + IMG_GetError());
    }
    m.byPath.emplace(std::move(key), id);
    return TextureId{id};
}

Vector2 SdlRenderer::TextureSize(TextureId t) const {
    if (!t || t.id > impl_->textures.size()) return {};
    const auto& tex = impl_->textures[t.id - 1];
    return {static_cast<float>(tex.w), static_cast<float>(tex.h)};
}

void SdlRenderer::DrawTexture(TextureId t, const Rect& src, const Rect& dst, float angleDegrees, bool flipX,
                              Color tint) {
    if (!t || t.id > impl_->textures.size() || tint.a <= 0) return;
    SDL_Texture* tex = impl_->textures[t.id - 1].texture;
    SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w), static_cast<int>(src.h)};
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    // SDL turns clockwise on screen; ours turns counter-clockwise.
    SDL_RenderCopyExF(impl_->renderer, tex, src.w > 0 && src.h > 0 ? &s : nullptr, &d, -angleDegrees, nullptr,
                      flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

Vector2 SdlRenderer::MeasureText(std::string_view text, float pixelSize) {
    return MeasureTextStyled(text, pixelSize, FontStyle::Regular);
}

void SdlRenderer::DrawText(std::string_view text, Vector2 pos, float pixelSize, Color c, TextAlign align) {
    DrawTextStyled(text, pos, pixelSize, c, align, FontStyle::Regular);
}

Vector2 SdlRenderer::MeasureTextStyled(std::string_view text, float pixelSize, FontStyle style) {
    if (text.empty() || pixelSize <= 0) return {0, pixelSize > 0 ? pixelSize : 0};
    int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
    TTF_Font* f = impl_->Font(style, size);
    if (f == nullptr) return {static_cast<float>(text.size()) * pixelSize * 0.6f, pixelSize * 1.2f};
    int w = 0, h = 0;
    std::string owned(text);
    TTF_SizeUTF8(f, owned.c_str(), &w, &h);
    return {static_cast<float>(w) * pixelSize / static_cast<float>(size),
            static_cast<float>(h) * pixelSize / static_cast<float>(size)};
}

void SdlRenderer::DrawTextStyled(std::string_view text, Vector2 pos, float pixelSize, Color c, TextAlign align,
                                 FontStyle style) {
    if (text.empty() || pixelSize <= 0 || c.a <= 0) return;
    Impl::Text* t = impl_->TextTexture(text, pixelSize, style);
    if (t == nullptr) return;
    const float w = static_cast<float>(t->w) / impl_->scale, h = static_cast<float>(t->h) / impl_->scale;
    float x = align == TextAlign::Left ? pos.x : align == TextAlign::Center ? pos.x - w * 0.5f : pos.x - w;
    SDL_Color s = ToSdl(c);
    SDL_SetTextureColorMod(t->texture, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(t->texture, s.a);
    // SDL's software renderer truncates the scaled size to whole pixels: a hair more keeps the
    // text at its own size (an unscaled copy) rather than a pixel narrower (a stretched one).
    const float pad = impl_->Software() ? 0.5f / impl_->scale : 0.0f;
    SDL_FRect d{x, pos.y, w + pad, h + pad};
    SDL_RenderCopyF(impl_->renderer, t->texture, nullptr, &d);
}

bool SdlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    auto& m = *impl_;
    if (SDL_GetRendererOutputSize(m.renderer, &width, &height) != 0 || width <= 0 || height <= 0) return false;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    // Read the whole output (bars included), then bring the logical screen back.
    SDL_RenderSetLogicalSize(m.renderer, 0, 0);
    SDL_RenderSetViewport(m.renderer, nullptr);
    SDL_RenderSetScale(m.renderer, 1, 1);
    int rc = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4);
    SDL_RenderSetLogicalSize(m.renderer, kLogicalWidth, kLogicalHeight);
    if (rc != 0) {
        Log::Error(std::string("Cannot read the frame: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlRenderer::HasWindow() const {
    return impl_->window != nullptr;
}
bool SdlRenderer::IsFullscreen() const {
    return impl_->fullscreen;
}

bool SdlRenderer::SetVSync(bool vsync) {
    if (impl_->renderer == nullptr || impl_->window == nullptr) return false;
    if (impl_->software) return true;
    if (SDL_RenderSetVSync(impl_->renderer, vsync ? 1 : 0) != 0) {
        Log::Warning(std::string("Vertical sync cannot be switched: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlRenderer::SetFullscreen(bool fullscreen) {
    auto& m = *impl_;
    if (m.window == nullptr || fullscreen == m.fullscreen) return;
    if (fullscreen) {
        SDL_GetWindowPosition(m.window, &m.windowed.x, &m.windowed.y);
        SDL_GetWindowSize(m.window, &m.windowed.w, &m.windowed.h);
        // Without a window manager the desktop fullscreen request changes nothing on screen while
        // SDL takes the window for display-sized (a zoomed, cropped picture): the window first
        // covers the display without borders, which is the same picture either way.
        SDL_Rect display;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(m.window)), &display) == 0) {
            SDL_SetWindowBordered(m.window, SDL_FALSE);
            SDL_SetWindowPosition(m.window, display.x, display.y);
            SDL_SetWindowSize(m.window, display.w, display.h);
        }
        if (SDL_SetWindowFullscreen(m.window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            Log::Warning(std::string("Cannot make the window fullscreen: ") + SDL_GetError());
    } else {
        if (SDL_SetWindowFullscreen(m.window, 0) != 0)
            Log::Warning(std::string("Cannot leave fullscreen: ") + SDL_GetError());
        // Back to the window as it was, told in full (SDL's own memory of it is lost without a
        // window manager).
        SDL_SetWindowBordered(m.window, SDL_TRUE);
        SDL_SetWindowSize(m.window, m.windowed.w, m.windowed.h);
        SDL_SetWindowPosition(m.window, m.windowed.x, m.windowed.y);
    }
    m.fullscreen = fullscreen;
}

bool SdlRenderer::PresentWaits() const {
    SDL_RendererInfo info{};
    if (impl_->window == nullptr || impl_->software || SDL_GetRendererInfo(impl_->renderer, &info) != 0) return false;
    return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

double SdlRenderer::RefreshInterval() const {
    SDL_DisplayMode mode{};
    int hz = 0;
    if (impl_->window != nullptr) {
        if (SDL_GetWindowDisplayMode(impl_->window, &mode) == 0) hz = mode.refresh_rate;
        if (hz <= 0 && SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(impl_->window)), &mode) == 0)
            hz = mode.refresh_rate;
    }
    return 1.0 / (hz > 0 ? hz : 60);
}

std::string SdlRenderer::Backend() const {
    if (impl_->window == nullptr || impl_->software) return "software";
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl_->renderer, &info) != 0 || info.name == nullptr) return "unknown";
    std::string device = GlDevice(impl_->renderer);
    return device.empty() ? std::string(info.name) : std::string(info.name) + ": " + device;
}

SDL_Window* SdlRenderer::window() const {
    return impl_->window;
}
SDL_Renderer* SdlRenderer::sdlRenderer() const {
    return impl_->renderer;
}
size_t SdlRenderer::CachedTextCount() const {
    return impl_->texts.size();
}

}  // namespace engine
