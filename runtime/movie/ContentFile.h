#pragma once

// Reading the files of the content folder (movies and what they include,
// app.json, images, sounds) and the app's other input files, in one place:
// opened so that a pipe, a device or a socket can never block the app, and
// refused, with the system's own reason, when the file is missing, cannot be
// read, is not a regular file or is too large. Pure functions of their
// arguments: any thread may call them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// The largest file the app reads (docs/movie-format.md): the largest movie
// file of the game and its largest sound are each under 200 KB.
inline constexpr std::uintmax_t kMaxContentFileBytes = std::uintmax_t{64} << 20;

// Why a file cannot be used.
struct FileFault {
    bool missing = false;  // there is no such file (or a folder on the way is missing)
    // The reason, a phrase that follows "cannot be read: ": "no such file",
    // "permission denied", "a loop of symbolic links", "a named pipe, not a
    // regular file", "too large: 314572800 bytes, more than 67108864", ...
    std::string reason;
};

// A file's text, or why it cannot be had.
struct FileText {
    std::string text;
    std::optional<FileFault> fault;
    [[nodiscard]] bool ok() const { return !fault; }
};

struct FileReadOptions {
    std::uintmax_t maxBytes = kMaxContentFileBytes;
    // Whether a named pipe is read too (to its end): a script given on the
    // command line may come from one. Devices, sockets and folders never are.
    bool pipes = false;
};

// Reads a whole regular file. The type and the size are checked before the
// file is opened, and again on the opened file; it is opened non-blocking,
// so nothing it is can make the call wait.
[[nodiscard]] FileText readRegularFile(const std::filesystem::path& file, const FileReadOptions& options = {});

// Whether readRegularFile would read the file, without reading it: nothing
// when it would, else why not.
[[nodiscard]] std::optional<FileFault> checkRegularFile(const std::filesystem::path& file,
                                                        const FileReadOptions& options = {});

// The same for `path`, a relative '/'-separated path inside the content
// folder `root` (see resolveContentPath), which must also stay inside it: a
// file reached through a symbolic link that leads out of the folder is
// refused ("it leads out of the content folder").
[[nodiscard]] FileText readContentFile(const std::filesystem::path& root, std::string_view path,
                                       std::uintmax_t maxBytes = kMaxContentFileBytes);
// Opens the file as readContentFile would read it, for a reader that streams
// it itself (music): the open descriptor, which the caller owns and closes,
// or -1 with the reason in `fault`.
[[nodiscard]] int openContentFile(const std::filesystem::path& root, std::string_view path, FileFault* fault,
                                  std::uintmax_t maxBytes = kMaxContentFileBytes);
// Whether readContentFile would read the file, without reading it: nothing
// when it would, else why not.
[[nodiscard]] std::optional<FileFault> checkContentFile(const std::filesystem::path& root, std::string_view path,
                                                        std::uintmax_t maxBytes = kMaxContentFileBytes);

// How deep the arrays and objects of a JSON file may nest (docs/movie-format.md).
// The deepest movie the format allows nests about 10 deep; the parser's
// stack would run out at some thousands in a sanitized build.
inline constexpr int kMaxJsonNesting = 256;

// Why a JSON text (with the movie format's comments) nests too deep to be
// parsed, or nothing: "its arrays and objects nest 1000000 deep (past 256
// from line 1, column 257 on); a file may nest them at most 256 deep". One
// pass over the text, without recursion, before any parse; strings and
// comments do not count.
[[nodiscard]] std::optional<std::string> jsonNestingFault(std::string_view text, int limit = kMaxJsonNesting);

}  // namespace rt
