#include "runtime/text/Fonts.h"

#include "runtime/core/Printable.h"
#include "runtime/text/PangoHandles.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <future>
#include <iostream>

namespace rt {

namespace {

// The process-wide state, read and written with its mutex held. The generation only counts up, so
// a number remembered from an older set does not match a newer one.
struct SharedFonts {
    std::mutex mutex;
    std::unique_ptr<Fonts> fonts;
    std::future<std::unique_ptr<Fonts>> building;  // a set `start` builds on a worker
    std::vector<std::filesystem::path> folders;
    bool foldersGiven = false;
    std::uint64_t generation = 0;
};

SharedFonts& sharedFonts() {
    static SharedFonts s;
    return s;
}

// A context over its own font map, over a fontconfig set of these files
// only, with the rules and options every layout is made under.
PangoContextPtr newContext(const FontFiles& files) {
    if (!files.hasText() && !files.hasPictures()) return nullptr;

    // A config made this way starts empty: it brings in neither the system's configuration nor its
    // fonts.
    FcConfig* config = FcConfigCreate();
    if (!config) return nullptr;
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
    // Example of the bitmap rules: a 109 pixel bitmap asked for at 54.5 gets the factor 54.5 / 109
    // = 0.5, so the matrix halves it and the size is divided by 0.5.
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kRules), FcFalse);
    for (const auto* file : {&files.regular, &files.bold, &files.emoji}) {
        // Without a bold file, bold repeats the regular path; the skip keeps that one file from
        // being added twice.
        if (file->empty() || (file == &files.bold && *file == files.regular)) continue;
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file->c_str()));
    }
    // The FreeType kind is asked for explicitly because the cast below needs a map based on
    // fontconfig, and the default map on some platforms is of another kind.
    PangoFontMap* fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!fontMap) {
        FcConfigDestroy(config);
        return nullptr;
    }
    pango_fc_font_map_set_config(reinterpret_cast<PangoFcFontMap*>(fontMap), config);
    FcConfigDestroy(config);  // the font map holds its own reference
    PangoContextPtr context(pango_font_map_create_context(fontMap));
    g_object_unref(fontMap);  // the context holds its own reference
    if (!context) return nullptr;

    // Unhinted outlines and metrics: a text is the same shape at every
    // position and scale, so layouts can be measured once and reused.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context.get(), options);
    cairo_font_options_destroy(options);
    // Rounded positions would snap glyphs to whole pixels, and widths would no longer grow evenly
    // with the scale.
    pango_context_set_round_glyph_positions(context.get(), FALSE);
    return context;
}


}  // namespace

// Defined here because the header only declares PangoContext and includes no Pango or GLib.
void PangoContextRelease::operator()(PangoContext* context) const { g_object_unref(context); }

// The caller holds the shared mutex. Nothing here takes a set's own lock, so a caller may hold
// that lock already, as PictureArt does.
Fonts& Fonts::sharedLocked() {
    SharedFonts& s = sharedFonts();
    // Blocks until the worker is done. Taking the result leaves the future invalid, so the next
    // call goes straight to the finished set.
    if (s.building.valid()) s.fonts = s.building.get();
    if (!s.fonts) {
        const FontFiles files = findFontsIn(s.foldersGiven ? s.folders : fontSearchPath({}));
        // The counter is raised before use, so the first set is generation 1 and a cache that
        // starts at 0 is stale at first sight.
        s.fonts.reset(new Fonts(files, ++s.generation));
    }
    return *s.fonts;
}

Fonts& Fonts::shared() {
    std::lock_guard guard(sharedFonts().mutex);
    return sharedLocked();
}

std::uint64_t Fonts::sharedGeneration() {
    std::lock_guard guard(sharedFonts().mutex);
    return sharedLocked().generation_;
}

// Builds nothing itself: the next sharedLocked call does, under the next number. If the set was
// generation 3, caches then see 4 and drop what they hold.
void Fonts::use(const std::vector<std::filesystem::path>& folders) {
    SharedFonts& s = sharedFonts();
    std::lock_guard guard(s.mutex);
    if (s.building.valid()) s.building.wait();
    s.building = {};
    s.folders = folders;
    s.foldersGiven = true;
    s.fonts.reset();
}

void Fonts::start(const std::vector<std::filesystem::path>& folders) {
    SharedFonts& s = sharedFonts();
    std::lock_guard guard(s.mutex);
    if (s.building.valid()) s.building.wait();
    s.folders = folders;
    s.foldersGiven = true;
    s.fonts.reset();
    // The number is taken here, under the mutex, and the worker gets copies of it and of the
    // folders, so it reads no shared state and needs no lock.
    s.building = std::async(std::launch::async, [folders, generation = ++s.generation] {
        std::unique_ptr<Fonts> fonts(new Fonts(findFontsIn(folders), generation));
        fonts->warmUp();
        return fonts;
    });
}

Fonts::ThreadContext Fonts::contextForThread() {
    std::lock_guard guard(sharedFonts().mutex);  // `use` cannot replace the set meanwhile
    const Fonts& fonts = sharedLocked();
    return {newContext(fonts.files_), fonts.generation_, fonts.hasText(), fonts.hasPictures()};
}

Fonts::Fonts(FontFiles files, std::uint64_t generation) : files_(std::move(files)), generation_(generation) {
    // Each warning is one line, written whole: the set may be built on a worker.
    for (const auto& warning : files_.warnings) std::cerr << printable(warning) + "\n" << std::flush;
    context_ = newContext(files_);
}

// Runs before the set is handed over through the future, while no other thread can reach its
// context, so the set's lock is not taken.
void Fonts::warmUp() {
    if (!context_) return;
    pango::Canvas canvas = pango::newCanvas(64, 32);
    if (!canvas.cr) return;
    for (const bool bold : {false, true}) {
        pango::LayoutPtr layout(pango_layout_new(context_.get()));
        pango::FontDescriptionPtr desc(pango_font_description_new());
        pango_font_description_set_family_static(desc.get(), "DejaVu Sans");
        pango_font_description_set_weight(desc.get(), bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        // Absolute sizes are in Pango units: 16 * 1024 = 16384 is 16 pixels, whatever the
        // resolution.
        pango_font_description_set_absolute_size(desc.get(), 16 * PANGO_SCALE);
        pango_layout_set_font_description(layout.get(), desc.get());
        pango_layout_set_text(layout.get(), bold ? "Ab" : "Ab \xF0\x9F\x8D\x85", -1);  // and a tomato
        pango_cairo_show_layout(canvas.cr.get(), layout.get());
    }
}

Fonts::~Fonts() = default;

}  // namespace rt
