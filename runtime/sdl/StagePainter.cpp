#include "runtime/sdl/StagePainter.h"

#include "runtime/core/Runtime.h"
#include "runtime/raster/DisplayRenderer.h"
#include "runtime/text/FontFiles.h"
#include "runtime/sdl/StageMapping.h"
#include "runtime/sdl/TtfGlyphSource.h"

#include <SDL.h>

namespace rt::sdl {

struct StagePainter::Parts {
    std::shared_ptr<GlyphSource> glyphs;
    DisplayRenderer renderer;
};

StagePainter::StagePainter(Runtime& runtime, const std::filesystem::path& contentDir)
    : runtime_(runtime), parts_(std::make_unique<Parts>()) {
    std::string why = "no DejaVuSans.ttf in any font folder (set FENNIMAR_FONT_DIR to one)";
    if (const FontFiles files = findFonts(contentDir); files.hasText()) {
        if (auto ttf = TtfGlyphSource::open(files, &why)) parts_->glyphs = std::make_shared<CachingGlyphSource>(ttf);
    }
    if (!parts_->glyphs) SDL_Log("text is not drawn: %s", why.c_str());
    parts_->renderer.setGlyphSource(parts_->glyphs);
    // Pictures the game takes of its own display objects use the same font.
    setDefaultGlyphSource(parts_->glyphs);
}

StagePainter::~StagePainter() {
    if (defaultGlyphSource() == parts_->glyphs) setDefaultGlyphSource(nullptr);
}

const Canvas& StagePainter::paint(int width, int height) {
    if (canvas_.width() != width || canvas_.height() != height) canvas_ = Canvas(width, height);
    canvas_.clear(Rgba{255, 255, 255, 255});
    const Stage& stage = runtime_.stage();
    const StageMapping mapping{static_cast<double>(canvas_.width()), static_cast<double>(canvas_.height()),
                               stage.stageWidth(), stage.stageHeight()};
    parts_->renderer.render(stage, canvas_,
                            mapping.stageToPixels(static_cast<double>(canvas_.width()), static_cast<double>(canvas_.height())));
    return canvas_;
}

}  // namespace rt::sdl
