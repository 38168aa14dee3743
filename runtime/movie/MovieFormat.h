#pragma once

// Reading and validating movie files (docs/movie-format.md describes the
// format). A movie is one main file plus the files it includes; it is parsed
// and validated as a whole, and either every part of it is accepted or it is
// refused with messages that name the file, the symbol and the frame.

#include "runtime/movie/ContentFile.h"
#include "runtime/movie/MovieLoader.h"
#include "runtime/text/Typesetter.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Where movie files come from. Paths are relative to the content root,
// '/'-separated and normalised (see resolveContentPath).
class MovieSource {
public:
    MovieSource() = default;
    MovieSource(const MovieSource&) = delete;
    MovieSource& operator=(const MovieSource&) = delete;
    virtual ~MovieSource() = default;

    // The text of a file, or why it cannot be had (missing, unreadable).
    [[nodiscard]] virtual FileText read(const std::string& path) const = 0;
    // Whether a file (a movie's, or an image or a sound it names) could be
    // read: nothing when it could, else why not.
    [[nodiscard]] virtual std::optional<FileFault> check(const std::string& path) const = 0;
    // How messages name a file, e.g. "content/sample/sample.json".
    [[nodiscard]] virtual std::string displayName(const std::string& path) const { return path; }
};

// The files of a content folder on disk, read through readContentFile: a
// path that resolves (through a symbolic link) to a place outside the folder
// is refused, and so is a file that is not a regular one or is too large.
class FolderSource final : public MovieSource {
public:
    explicit FolderSource(std::filesystem::path root);
    [[nodiscard]] FileText read(const std::string& path) const override;
    [[nodiscard]] std::optional<FileFault> check(const std::string& path) const override;
    [[nodiscard]] std::string displayName(const std::string& path) const override;

private:
    std::filesystem::path root_;
    std::string rootName_;
};

// Files held in memory, for tests and tools.
class MemorySource final : public MovieSource {
public:
    std::map<std::string, std::string> files;
    [[nodiscard]] FileText read(const std::string& path) const override;
    [[nodiscard]] std::optional<FileFault> check(const std::string& path) const override;
};

// Joins `ref`, a relative '/'-separated path written in a movie file, to the
// folder `baseDir` of the content root and normalises the result. Refuses
// (nothing, with the reason in `why`) an empty path, an absolute one, one
// with a backslash or a control character, and one whose ".." would climb
// out of the content root.
[[nodiscard]] std::optional<std::string> resolveContentPath(std::string_view baseDir, std::string_view ref,
                                                            std::string* why);

// How deep symbols may nest: a symbol of no symbol children is 1 deep, one
// that holds it 2, and so on, across movies. Deeper art is refused, so that
// building, drawing and tearing down a tree never runs out of stack.
inline constexpr int kMaxSymbolNesting = 64;
// How many instances one symbol may hold, counting every child of every
// frame and, for a symbol child, everything it holds. More is refused, so
// that a small file of many nested children cannot make a tree of billions.
inline constexpr std::uint64_t kMaxSymbolInstances = 100000;

struct MovieParseOptions {
    // Whether a name that no symbol of this movie has is still a class a child
    // or the document may use: a symbol of a movie loaded before, or a class
    // the code registered. Unset: none is.
    std::function<bool(std::string_view)> knownClass;
    // The symbol of a known class, when it has one (for its nesting and its
    // instances, see kMaxSymbolNesting). Unset, or null: a class of no children.
    std::function<SymbolDefPtr(std::string_view)> knownSymbol;
    // Messages kept; the rest are counted in a last line.
    std::size_t maxErrors = 50;
    // Whether a sound may name a file that is missing. The validator (the
    // default) refuses it, naming the sound and the file; the app's loader
    // lets it through, and the sound plays its tone in its place.
    bool soundFilesMayBeMissing = false;
    // Measures a line of text that may not wrap, to check that it fits across
    // its box; nothing when it cannot be measured. Unset: the frame thread's
    // typesetter measures it, where the text font is there.
    std::function<std::optional<TextExtent>(std::string_view text, const TextStyle& style, double boxWidth)> measure;
};

struct MovieParseResult {
    std::optional<Movie> movie;             // set only when there is no error
    std::vector<std::string> errors;
    // The file (display name) that defined each symbol and sound, by name.
    std::map<std::string, std::string, std::less<>> definedIn;

    [[nodiscard]] bool ok() const { return movie.has_value(); }
    // Every error, one a line.
    [[nodiscard]] std::string message() const;
};

// Reads, parses and validates the movie whose main file is `path` (relative
// to the source's root), with everything it includes. Nothing outside the
// source is touched.
[[nodiscard]] MovieParseResult parseMovie(const MovieSource& source, const std::string& path,
                                          const MovieParseOptions& options = {});

// parseMovie in two steps, for a movie read off the frame thread:
// `readMovie` reads, parses and checks every file of the movie, touching
// only the source and the options' `measure`, `maxErrors` and
// `soundFilesMayBeMissing` (not the class space, nor the frame thread's
// typesetter when `measure` is set), and lets the files' JSON go;
// `finishMovie` then checks the movie against the classes known before it
// (the options' `knownClass` and `knownSymbol`) and gives the result.
class ReadMovie {
public:
    ~ReadMovie();
    ReadMovie(ReadMovie&&) noexcept;
    ReadMovie& operator=(ReadMovie&&) noexcept;

private:
    ReadMovie();
    struct State;
    std::unique_ptr<State> state_;
    friend ReadMovie readMovie(const MovieSource&, const std::string&, const MovieParseOptions&);
    friend MovieParseResult finishMovie(ReadMovie, const MovieParseOptions&);
};
[[nodiscard]] ReadMovie readMovie(const MovieSource& source, const std::string& path,
                                  const MovieParseOptions& options = {});
[[nodiscard]] MovieParseResult finishMovie(ReadMovie read, const MovieParseOptions& options = {});

}  // namespace rt
