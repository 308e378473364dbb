/*
 * Keeps an SVG's text in memory and rasterises it on request at its own size or at a fixed step.
 * load() reads the file, checks the root element for a size and rasterises once to learn the
 * native dimensions. Later calls parse the kept text again, so the file is not read a second time.
 */
#include "platform/render/vector_image.h"

#include <SDL_image.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>

namespace rot::gfx {

namespace {

// Must stay in ascending order, since rasterStep() returns the first step that is large enough.
constexpr std::array<int, 11> kSteps = {16, 24, 32, 48, 64, 96, 128, 192, 256, 384, 512};
static_assert(kSteps.front() == VectorImage::kMinStep && kSteps.back() == VectorImage::kMaxStep);

// Takes ownership of raw: it is either returned as it is or freed after conversion, including when
// the conversion fails.
SDL_Surface* toRgba(SDL_Surface* raw) {
    if (!raw) return nullptr;
    if (raw->format->format == SDL_PIXELFORMAT_RGBA32) return raw;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return s;
}

SDL_Surface* rasteriseText(const std::string& text, int w, int h) {
    // The stream reads straight from text's buffer without copying it, so text must stay alive and
    // unchanged until the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw) return nullptr;
    SDL_Surface* raw = w > 0 ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    return toRgba(raw);
}

// The root element's attribute `name` read as numbers ("0 0 24 24" gives four).
std::vector<float> attributeNumbers(std::string_view tag, std::string_view name) {
    std::vector<float> out;
    // The leading space keeps "width" from matching inside "stroke-width". Only values in double
    // quotes are found.
    const std::string key = " " + std::string(name) + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string_view::npos) return out;
    const size_t begin = at + key.size(), end = tag.find('"', begin);
    if (end == std::string_view::npos) return out;
    std::string value(tag.substr(begin, end - begin));
    for (char& c : value)
        if (c == ',') c = ' ';
    const char* p = value.c_str();
    char* next = nullptr;
    // strtof leaves next at p when no number follows, which ends the loop. "24px" therefore gives
    // 24, and "0,0,24,24" gives four numbers once the commas are spaces.
    for (float f = std::strtof(p, &next); next != p; f = std::strtof(p, &next)) {
        out.push_back(f);
        p = next;
    }
    return out;
}

// The loader cannot tell a picture without a size from a failure (and keeps some memory then),
// so such text never reaches it: the root needs a positive width and height or view box.
bool rootHasSize(std::string_view text) {
    const size_t start = text.find("<svg");
    if (start == std::string_view::npos) return false;
    const size_t close = text.find('>', start);
    if (close == std::string_view::npos) return false;
    const std::string_view tag = text.substr(start, close - start);
    const auto positive = [](const std::vector<float>& v, size_t i) {
        return v.size() > i && v[i] > 0 && std::isfinite(v[i]);
    };
    // A view box lists x, y, width and height, so the size is at indices 2 and 3.
    const std::vector<float> box = attributeNumbers(tag, "viewBox");
    return (positive(attributeNumbers(tag, "width"), 0) &&
            positive(attributeNumbers(tag, "height"), 0)) ||
           (positive(box, 2) && positive(box, 3));
}

}  // namespace

// error must point to a string, as failures write to it without a check. The size limit is tested
// before reading, so an oversized file is never brought into memory.
std::optional<VectorImage> VectorImage::load(const std::filesystem::path& file,
                                             std::string* error) {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (ec) {
        *error = "not read: " + ec.message();
        return std::nullopt;
    }
    if (bytes > kMaxFileBytes) {
        *error = "is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    VectorImage image;
    image.text_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that could not be opened also ends here, with the stream failed but not at its end.
    if (!in && !in.eof()) {
        *error = "not read";
        return std::nullopt;
    }
    if (!rootHasSize(image.text_)) {
        *error = "has no usable size";
        return std::nullopt;
    }
    // This trial rendering shows that the text can be parsed and supplies the native size; its
    // pixels are then dropped.
    SDL_Surface* native = rasteriseText(image.text_, 0, 0);
    if (!native) {
        *error = std::string("not read: ") + IMG_GetError();
        return std::nullopt;
    }
    image.width_ = native->w;
    image.height_ = native->h;
    SDL_FreeSurface(native);
    if (image.width_ <= 0 || image.height_ <= 0 || image.width_ > 8192 || image.height_ > 8192) {
        *error = "has no usable size";
        return std::nullopt;
    }
    return image;
}

// Rounds up, so a texture is shrunk rather than enlarged when drawn: 50 gives 64, 64 stays 64 and
// 65 gives 96. Sizes above 512 get 512. The negated comparison also sends NaN to 0, which stands
// for the native size.
int VectorImage::rasterStep(float pixels) {
    if (!(pixels > 0) || !std::isfinite(pixels)) return 0;
    for (int step : kSteps)
        if (static_cast<float>(step) >= pixels) return step;
    return kMaxStep;
}

// Passes the step as both width and height. The caller owns the returned surface, which is null on
// failure.
SDL_Surface* VectorImage::rasterise(int step) const {
    if (step <= 0) return rasteriseNative();
    return rasteriseText(text_, step, step);
}

SDL_Surface* VectorImage::rasteriseNative() const {
    return rasteriseText(text_, 0, 0);
}

}  // namespace rot::gfx
