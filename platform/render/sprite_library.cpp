/*
 * Turns sprite names into textures, with a coloured, labelled square standing in for a name that
 * has no readable picture. Lookups go through entry(), which finds the cached Entry or has load()
 * build one from a PNG, an SVG or makePlaceholder(). texture() then uploads the Entry's surface,
 * or an SVG rasterised at a size step, and caches the result per backend. Failed loads are cached
 * as placeholders, so a missing file is searched for once. Textures must be freed through
 * releaseTextures() while their backend exists, because destroying the library frees only
 * surfaces.
 */
#include "platform/render/sprite_library.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <system_error>

#include "platform/base/log.h"
#include "platform/render/utf8.h"
#include "platform/render/vector_image.h"

namespace rot::gfx {

namespace {

constexpr int kMaxImageSide = 8192;
constexpr const char* kRefusedName = "?";
constexpr const char* kOverflowName = "…";

// 32-bit FNV-1a; the unsigned product wraps by design. The cast to unsigned char keeps bytes from
// 0x80 up from being sign-extended, which would make the hash depend on the platform's char.
uint32_t fnv1a(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// Expects h, s and v within 0 to 1. For h 0.5, s 0.55, v 0.8: hp is 3, c and x are 0.44 and m is
// 0.36, giving r 0.36, g 0.8, b 0.8.
Color hsv(float h, float s, float v) {
    const float c = v * s;
    const float hp = h * 6.0f;
    const float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    if (hp < 1)
        r = c, g = x;
    else if (hp < 2)
        r = x, g = c;
    else if (hp < 3)
        g = c, b = x;
    else if (hp < 4)
        g = x, b = c;
    else if (hp < 5)
        r = x, b = c;
    else
        r = c, b = x;
    const float m = v - c;
    return {r + m, g + m, b + m, 1};
}

Uint32 mapColor(SDL_Surface* s, Color c) {
    return SDL_MapRGBA(s->format, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
}

}  // namespace

// Owns its surface. A null surface is possible only when even the placeholder could not be made.
// When vector is set, surface holds its native rendering.
struct SpriteLibrary::Entry {
    SDL_Surface* surface = nullptr;  // RGBA32, the sprite at its own size
    std::optional<VectorImage> vector;
    bool placeholder = false;
    bool placeholderDrawn = false;
    // By backend instance id and size step (0: the own size).
    struct Key {
        uint64_t backend;
        int step;
        bool operator==(const Key&) const = default;
    };
    // Steps stay below 1031, so neighbouring backend ids don't overlap: backend 1 at step 64 gives
    // 1095, backend 2 at step 0 gives 2062.
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<uint64_t>{}(k.backend * 1031 + k.step);
        }
    };
    std::unordered_map<Key, SpriteTexture, KeyHash> textures;
    ~Entry() {
        if (surface) SDL_FreeSurface(surface);
    }
};

SpriteLibrary::SpriteLibrary(std::filesystem::path assetsRoot, FontCache* fonts)
    : spritesDir_(std::move(assetsRoot) / "sprites"), fonts_(fonts) {}

// Defaulted here because destroying the unique_ptr<Entry> values needs the complete Entry type,
// which the header only declares.
SpriteLibrary::~SpriteLibrary() = default;

// The length limit counts bytes, not characters. Two dots are refused anywhere in the name, so
// "a..b" fails as well.
bool SpriteLibrary::isSafeName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return false;
    return name.find("..") == std::string_view::npos;
}

// One of 360 hues and one of three brightnesses, 0.7, 0.8 or 0.9. A hash of 1000 gives hue 280/360
// and, as 1000 >> 9 is 1, brightness 0.8.
Color SpriteLibrary::placeholderColor(std::string_view name) {
    const uint32_t h = fnv1a(name);
    const float hue = static_cast<float>(h % 360u) / 360.0f;
    const float value = 0.70f + 0.20f * static_cast<float>((h >> 9) % 3u) / 2.0f;
    return hsv(hue, 0.55f, value);
}

SDL_Surface* SpriteLibrary::makePlaceholder(std::string_view name) {
    const int n = kPlaceholderSize;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const Color fill = placeholderColor(name);
    const Color outline{fill.r * 0.35f, fill.g * 0.35f, fill.b * 0.35f, 1};
    // The whole square takes the outline colour first; filling the inset rectangle afterwards
    // leaves a 3-pixel border.
    SDL_FillRect(s, nullptr, mapColor(s, outline));
    const SDL_Rect inner{3, 3, n - 6, n - 6};
    SDL_FillRect(s, &inner, mapColor(s, fill));
    if (!fonts_) return s;
    const std::string label = utf8Prefix(name, 3);
    SDL_Surface* text = fonts_->renderWhite(label, 22, {true, false});
    if (!text) return s;
    SDL_SetSurfaceColorMod(text, 20, 20, 20);
    SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
    const int maxW = n - 10;
    SDL_Rect dst{0, 0, text->w, text->h};
    // Shrinks a wide label in proportion: 108 x 30 becomes 54 x 15. The minimum of 1 keeps a very
    // flat label from rounding down to no height.
    if (dst.w > maxW) {
        dst.h = std::max(1, text->h * maxW / text->w);
        dst.w = maxW;
    }
    dst.x = (n - dst.w) / 2;
    dst.y = (n - dst.h) / 2;
    SDL_BlitScaled(text, nullptr, s, &dst);
    SDL_FreeSurface(text);
    return s;
}

// A PNG wins over an SVG of the same name, and an unreadable PNG leads to the placeholder without
// trying the SVG. The error_code overloads make file errors read as "no such file" instead of
// throwing.
std::unique_ptr<SpriteLibrary::Entry> SpriteLibrary::load(const std::string& name) {
    auto e = std::make_unique<Entry>();
    if (isSafeName(name)) {
        std::error_code ec;
        const std::filesystem::path png = spritesDir_ / (name + ".png");
        const std::filesystem::path svg = spritesDir_ / (name + ".svg");
        if (std::filesystem::is_regular_file(png, ec)) {
            SDL_Surface* raw = IMG_Load(png.string().c_str());
            if (!raw) {
                log::warning("render: sprite " + png.string() + " not read: " + IMG_GetError());
            } else if (raw->w > kMaxImageSide || raw->h > kMaxImageSide) {
                log::warning("render: sprite " + png.string() + " is too large");
            } else {
                e->surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            }
            if (raw) SDL_FreeSurface(raw);
        } else if (std::filesystem::is_regular_file(svg, ec)) {
            std::string error;
            e->vector = VectorImage::load(svg, &error);
            if (e->vector) e->surface = e->vector->rasteriseNative();
            if (!e->surface) {
                log::warning("render: sprite " + svg.string() + " " + error);
                // Without the vector, texture() stays at step 0 and uses the placeholder surface.
                e->vector.reset();
            }
        }
    }
    if (!e->surface) {
        e->placeholder = true;
        e->surface = makePlaceholder(name);
    }
    return e;
}

// The returned reference survives later insertions, since the map holds pointers and a rehash
// moves only those.
SpriteLibrary::Entry& SpriteLibrary::entry(std::string_view name) {
    auto it = entries_.find(name);
    if (it != entries_.end()) return *it->second;
    std::string key(name);
    if (!isSafeName(name)) {
        // The first refusal creates the "?" entry, so its presence keeps later refusals out of the
        // log.
        if (!entries_.count(kRefusedName)) {
            std::string shown = utf8Prefix(name, 40);
            // Keep a hostile name from forging log lines.
            for (char& c : shown)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
            log::warning("render: sprite name refused (empty, too long or a path): \"" + shown +
                         "\"");
        }
        key = kRefusedName;
    } else if (entries_.size() >= kMaxEntries) {
        // The two shared keys may still be added when the map is full, so it can hold kMaxEntries
        // + 2 entries.
        key = kOverflowName;
    }
    it = entries_.find(key);
    if (it == entries_.end()) it = entries_.emplace(key, load(key)).first;
    return *it->second;
}

void SpriteLibrary::countPlaceholder(Entry& e, std::string_view name) {
    ++placeholdersDrawn_;
    // The flag belongs to the entry, so names sharing the "?" or overflow entry add just the first
    // of them to the list, while the counter rises each time.
    if (e.placeholderDrawn) return;
    e.placeholderDrawn = true;
    placeholderNames_.emplace_back(utf8Prefix(name, 64));  // a refused name may be long
    log::debug("render: no picture for sprite \"" + utf8Prefix(name, 40) +
               "\", drawn as a placeholder");
}

SpriteSize SpriteLibrary::size(std::string_view name) {
    const Entry& e = entry(name);
    if (!e.surface) return {kPlaceholderSize, kPlaceholderSize};
    return {e.surface->w, e.surface->h};
}

bool SpriteLibrary::isPlaceholder(std::string_view name) {
    return entry(name).placeholder;
}

TextureId SpriteLibrary::texture(std::string_view name, RenderBackend& backend) {
    return texture(name, backend, 0.0f).id;
}

SpriteTexture SpriteLibrary::texture(std::string_view name, RenderBackend& backend,
                                     float drawnPixels) {
    Entry& e = entry(name);
    if (e.placeholder) countPlaceholder(e, name);
    // Step 0 means the sprite's own size. PNGs, placeholders and backends that don't keep pixels
    // use it whatever the drawn size.
    const int step = e.vector && backend.keepsPixels() ? VectorImage::rasterStep(drawnPixels) : 0;
    const Entry::Key key{backend.instanceId(), step};
    auto it = e.textures.find(key);
    if (it != e.textures.end()) return it->second;
    SDL_Surface* surface = e.surface;
    SDL_Surface* stepped = step > 0 ? e.vector->rasterise(step) : nullptr;
    // If the step can't be rasterised, the native surface is uploaded and cached under that step's
    // key, so the rasterising isn't tried again.
    if (stepped) surface = stepped;
    SpriteTexture t{backend.createTexture(surface),
                    {surface ? surface->w : 0, surface ? surface->h : 0}};
    if (stepped) SDL_FreeSurface(stepped);
    // A failed upload is not cached, so the next lookup tries again.
    if (t.id != kNoTexture) e.textures[key] = t;
    return t;
}

void SpriteLibrary::releaseTextures(RenderBackend& backend) {
    for (auto& [name, e] : entries_) {
        std::erase_if(e->textures, [&](const auto& kv) {
            if (kv.first.backend != backend.instanceId()) return false;
            backend.destroyTexture(kv.second.id);
            return true;
        });
    }
}

}  // namespace rot::gfx
