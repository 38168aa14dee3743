#include "runtime/text/GlyphImages.h"

#include "runtime/text/Fonts.h"

#include <cairo.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace rt {

namespace {
// How many released scaled fonts Cairo keeps (CAIRO_SCALED_FONT_MAX_HOLDOVERS).
constexpr int kHoldovers = 256;

// Gives back the resident pages of the read-only mappings of `file`.
void releaseMappedPages(const std::filesystem::path& file) {
#if defined(__linux__)
    std::error_code ec;
    const std::string path = std::filesystem::canonical(file, ec).string();
    if (ec || path.empty()) return;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        // "start-end perms offset device inode path"
        if (line.size() <= path.size() || line.compare(line.size() - path.size(), path.size(), path) != 0) continue;
        const std::size_t dash = line.find('-'), space = line.find(' ');
        if (dash == std::string::npos || space == std::string::npos || space < dash || line.size() < space + 3) continue;
        if (line[space + 1] != 'r' || line[space + 2] != '-') continue;  // written pages are never dropped
        std::uintptr_t start = 0, end = 0;
        if (std::from_chars(line.data(), line.data() + dash, start, 16).ec != std::errc{} ||
            std::from_chars(line.data() + dash + 1, line.data() + space, end, 16).ec != std::errc{})
            continue;
        if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
    }
#else
    (void)file;
#endif
}

}  // namespace

void releaseUnusedGlyphImages() {
    // A face of its own each time, so that no font of it is one Cairo still
    // keeps (that one would be taken back from the holdovers, pushing none out).
    cairo_font_face_t* face = cairo_user_font_face_create();
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    for (int i = 0; i < kHoldovers; ++i) {
        cairo_matrix_t size;
        cairo_matrix_init_scale(&size, 1.0 + i, 1.0 + i);
        cairo_scaled_font_destroy(cairo_scaled_font_create(face, &size, &identity, options));
    }
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
    releaseMappedPages(Fonts::shared().files().emoji);
}

}  // namespace rt
