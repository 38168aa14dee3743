#pragma once

#include "runtime/text/FontFiles.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

typedef struct _PangoContext PangoContext;

namespace rt {

struct PangoContextRelease {
    void operator()(PangoContext* context) const;
};
// A Pango context that owns its font map.
using PangoContextPtr = std::unique_ptr<PangoContext, PangoContextRelease>;

// The fonts that text and pictures are laid out in, through Pango over Cairo:
// a fontconfig set made of the app's own font files only (FontFiles), so one
// text mixes words and pictures by font fallback and lays out the same on
// every machine.
//
// There is one set for the process. It is built on first use from the
// default search path, or from the folders given to `use` (the app passes its
// content folder's). When the colour emoji font is missing, the set says so
// in one warning line on standard error, and pictures show their captions.
//
// A Pango context and its font map serve one thread at a time: the shared
// context is the frame thread's (under `lock()`), and a thread that lays out
// text of its own takes a context of its own (`contextForThread`).
class Fonts {
public:
    // The process's set; valid until the next `use`. Waits for a set that
    // `start` is still building.
    static Fonts& shared();
    // Builds the set from these folders from now on (FontFiles' search rules);
    // every picture and layout made before is forgotten.
    static void use(const std::vector<std::filesystem::path>& folders);
    // The same, built at once on a worker thread together with a first
    // layout of words and a picture (which starts fontconfig and loads the
    // faces), so that the work overlaps whatever the caller does next.
    static void start(const std::vector<std::filesystem::path>& folders);

    // A context of its own over the current set, for a thread other than the
    // frame thread, and the set's generation; no context when there is no font.
    struct ThreadContext {
        PangoContextPtr context;
        std::uint64_t generation = 0;
        bool text = false;      // the set has the text font
        bool pictures = false;  // and the colour emoji font
    };
    static ThreadContext contextForThread();
    // The current set's generation, from any thread.
    static std::uint64_t sharedGeneration();

    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    [[nodiscard]] const FontFiles& files() const { return files_; }
    [[nodiscard]] bool hasText() const { return files_.hasText(); }
    [[nodiscard]] bool hasPictures() const { return files_.hasPictures(); }

    // For the layout code: Pango's context over this set (null when there
    // is no font at all), to be used under `lock()`.
    [[nodiscard]] PangoContext* context() const { return context_.get(); }
    [[nodiscard]] std::mutex& lock() const { return mutex_; }
    // Changes whenever the set is rebuilt: caches keyed by it go stale.
    [[nodiscard]] std::uint64_t generation() const { return generation_; }

private:
    Fonts(FontFiles files, std::uint64_t generation);
    static Fonts& sharedLocked();  // shared() under the set's mutex
    void warmUp();

    FontFiles files_;
    PangoContextPtr context_;
    mutable std::mutex mutex_;
    std::uint64_t generation_ = 0;
};

}  // namespace rt
