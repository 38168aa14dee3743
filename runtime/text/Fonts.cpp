#include "runtime/text/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <iostream>

namespace rt {

namespace {

struct SharedFonts {
    std::mutex mutex;
    std::unique_ptr<Fonts> fonts;
    std::vector<std::filesystem::path> folders;
    bool foldersGiven = false;
    std::uint64_t generation = 0;
};

SharedFonts& sharedFonts() {
    static SharedFonts s;
    return s;
}

}  // namespace

Fonts& Fonts::shared() {
    SharedFonts& s = sharedFonts();
    std::lock_guard guard(s.mutex);
    if (!s.fonts) {
        const FontFiles files = findFontsIn(s.foldersGiven ? s.folders : fontSearchPath({}));
        s.fonts.reset(new Fonts(files, ++s.generation));
    }
    return *s.fonts;
}

void Fonts::use(const std::vector<std::filesystem::path>& folders) {
    SharedFonts& s = sharedFonts();
    std::lock_guard guard(s.mutex);
    s.folders = folders;
    s.foldersGiven = true;
    s.fonts.reset();
}

Fonts::Fonts(FontFiles files, std::uint64_t generation) : files_(std::move(files)), generation_(generation) {
    if (!files_.hasText())
        std::cerr << "warning: no text font (DejaVuSans.ttf, fonts-dejavu-core) in the font folders: text is not "
                     "drawn\n";
    if (!files_.hasPictures())
        std::cerr << "warning: no colour emoji font (NotoColorEmoji.ttf, fonts-noto-color-emoji) in the font "
                     "folders: pictures show their captions\n";
    if (!files_.hasText() && !files_.hasPictures()) return;

    FcConfig* config = FcConfigCreate();
    if (!config) return;
    // The generic names Pango asks for name our fonts (emoji runs ask for
    // "emoji"), and the emoji font's bitmaps, drawn at one size only, are
    // scaled to the size asked for.
    static constexpr const char* kRules = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias binding="same"><family>emoji</family><prefer><family>Noto Color Emoji</family></prefer></alias>
  <alias binding="same"><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>sans</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <edit name="pixelsizefixupfactor" mode="assign">
      <divide><name target="pattern">pixelsize</name><name target="font">pixelsize</name></divide>
    </edit>
  </match>
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <test name="pixelsizefixupfactor" compare="not_eq"><double>1.0</double></test>
    <edit name="matrix" mode="assign">
      <times><name>matrix</name>
        <matrix><name>pixelsizefixupfactor</name><double>0</double><double>0</double><name>pixelsizefixupfactor</name></matrix>
      </times>
    </edit>
    <edit name="size" mode="assign"><divide><name>size</name><name>pixelsizefixupfactor</name></divide></edit>
  </match>
</fontconfig>)";
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kRules), FcFalse);
    for (const auto* file : {&files_.regular, &files_.bold, &files_.emoji}) {
        if (file->empty() || (file == &files_.bold && *file == files_.regular)) continue;
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file->c_str()));
    }
    fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!fontMap_) {
        FcConfigDestroy(config);
        return;
    }
    pango_fc_font_map_set_config(reinterpret_cast<PangoFcFontMap*>(fontMap_), config);
    FcConfigDestroy(config);  // the font map holds its own reference
    context_ = pango_font_map_create_context(fontMap_);

    // Unhinted outlines and metrics: a text is the same shape at every
    // position and scale, so layouts can be measured once and reused.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context_, FALSE);
}

Fonts::~Fonts() {
    if (context_) g_object_unref(context_);
    if (fontMap_) g_object_unref(fontMap_);
}

}  // namespace rt
