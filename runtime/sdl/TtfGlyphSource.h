#pragma once

#include "runtime/raster/GlyphSource.h"
#include "runtime/text/FontFiles.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace rt::sdl {

// Text shapes from SDL_ttf, in a regular and a bold face. Pixel sizes are
// rounded to whole pixels (1 to 512); the fonts of the sizes in use stay open.
// Needs SDL_ttf started (SdlSystem) for as long as it lives.
class TtfGlyphSource final : public GlyphSource {
public:
    // Null, and the reason, when the regular face cannot be opened.
    static std::shared_ptr<TtfGlyphSource> open(const FontFiles& files, std::string* error);
    ~TtfGlyphSource() override;
    TtfGlyphSource(const TtfGlyphSource&) = delete;
    TtfGlyphSource& operator=(const TtfGlyphSource&) = delete;

    [[nodiscard]] FontMetrics metrics(double pixelSize, bool bold) override;
    [[nodiscard]] std::shared_ptr<const TextMask> render(std::string_view utf8, double pixelSize, bool bold) override;

private:
    explicit TtfGlyphSource(FontFiles files) : files_(std::move(files)) {}
    TTF_Font* font(double pixelSize, bool bold);
    void closeAll();

    FontFiles files_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace rt::sdl
