/*
 * Turns lines of UTF-8 text into 8-bit coverage masks and reports line metrics, using SDL_ttf
 * fonts opened on demand. Both metrics and render get their font from one map keyed by rounded
 * size and boldness. The map owns the fonts and a later lookup may close them, so a font pointer
 * is used within one call and not kept.
 */
#include "runtime/sdl/TtfGlyphSource.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace rt::sdl {

namespace {
constexpr int kMinPixels = 1;
constexpr int kMaxPixels = 512;
// Sizes kept open at once; beyond it every font is closed and opened again on use.
constexpr std::size_t kMaxOpenFonts = 48;
// Longer lines are cut: nothing on an 800-unit stage needs more.
constexpr std::size_t kMaxLineBytes = 4096;
}  // namespace

std::shared_ptr<TtfGlyphSource> TtfGlyphSource::open(const FontFiles& files, std::string* error) {
    std::shared_ptr<TtfGlyphSource> source(new TtfGlyphSource(files));
    // A trial open at 16 pixels, which stays in the map. A missing bold face does not fail here,
    // since font falls back to the regular one.
    if (!source->font(16, false)) {
        if (error) *error = "cannot open the font " + files.regular.string() + ": " + TTF_GetError();
        return nullptr;
    }
    return source;
}

TtfGlyphSource::~TtfGlyphSource() { closeAll(); }

void TtfGlyphSource::closeAll() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
}

TTF_Font* TtfGlyphSource::font(double pixelSize, bool bold) {
    if (!std::isfinite(pixelSize)) return nullptr;
    // 15.6 gives 16; 0.2 rounds to 0 and is raised to 1; 900 is lowered to 512.
    const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), kMinPixels, kMaxPixels);
    const auto key = std::make_pair(size, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (fonts_.size() >= kMaxOpenFonts) closeAll();
    TTF_Font* f = TTF_OpenFont((bold ? files_.bold : files_.regular).string().c_str(), size);
    if (!f && bold) f = TTF_OpenFont(files_.regular.string().c_str(), size);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A null from a failed open is stored too, so that size and face is not tried again until the
    // map is emptied.
    fonts_[key] = f;
    return f;
}

FontMetrics TtfGlyphSource::metrics(double pixelSize, bool bold) {
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return {};
    // SDL_ttf gives the descent as a negative number, so -4 becomes 4 here.
    return {static_cast<double>(TTF_FontAscent(f)), static_cast<double>(-TTF_FontDescent(f)),
            static_cast<double>(TTF_FontLineSkip(f))};
}

std::shared_ptr<const TextMask> TtfGlyphSource::render(std::string_view utf8, double pixelSize, bool bold) {
    TTF_Font* f = font(pixelSize, bold);
    if (!f || utf8.empty()) return nullptr;
    const std::string text(utf8.substr(0, kMaxLineBytes));
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    // This layout puts alpha in the top byte, which the shift by 24 below reads; the text is
    // white, so alpha alone carries the shape.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return nullptr;
    auto mask = std::make_shared<TextMask>();
    mask->width = argb->w;
    mask->height = argb->h;
    mask->baseline = TTF_FontAscent(f);
    mask->left = 0;
    mask->advance = argb->w;
    mask->coverage.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    if (SDL_LockSurface(argb) == 0) {
        for (int y = 0; y < argb->h; ++y) {
            // Rows are stepped by pitch, in bytes, because a surface row may be padded; the mask
            // is packed.
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                              static_cast<std::ptrdiff_t>(y) * argb->pitch);
            std::uint8_t* out = mask->coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w);
            for (int x = 0; x < argb->w; ++x) out[x] = static_cast<std::uint8_t>(row[x] >> 24);
        }
        SDL_UnlockSurface(argb);
    }
    SDL_FreeSurface(argb);
    int advance = 0;
    if (TTF_SizeUTF8(f, text.c_str(), &advance, nullptr) == 0) mask->advance = advance;
    return mask;
}

}  // namespace rt::sdl
