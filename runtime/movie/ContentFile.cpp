/*
 * Opens and reads files under limits of kind and size, and for content files also checks that the
 * file opened lies within a root folder. The public functions share openChecked, which yields an
 * Opened holding a descriptor or a fault; readOpened then turns it into text or passes the fault
 * on. Failures are returned as FileFault values with a reason. A separate scan measures how deeply
 * JSON text nests, without parsing it.
 */
#include "runtime/movie/ContentFile.h"

#include "runtime/core/FileWrite.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace fs = std::filesystem;

namespace {

// The flag marks a path that does not exist. ENOTDIR counts too: it means that a part of the path
// that should be a folder is something else.
FileFault faultFor(int error) { return {error == ENOENT || error == ENOTDIR, systemReason(error)}; }

FileFault tooLarge(std::uintmax_t size, std::uintmax_t maxBytes) {
    return {false, "too large: " + std::to_string(size) + " bytes, more than " + std::to_string(maxBytes)};
}

// Whether `st` is a file of a kind and size that may be read.
std::optional<FileFault> typeFault(const struct stat& st, const FileReadOptions& options) {
    // A pipe passes without a size check, because its length is not known beforehand; readOpened
    // applies the limit as the data arrives.
    if (S_ISFIFO(st.st_mode) && options.pipes) return std::nullopt;
    if (!S_ISREG(st.st_mode)) return FileFault{false, std::string(fileKind(st.st_mode)) + ", not a regular file"};
    if (static_cast<std::uintmax_t>(st.st_size) > options.maxBytes)
        return tooLarge(static_cast<std::uintmax_t>(st.st_size), options.maxBytes);
    return std::nullopt;
}

// Owns one file descriptor and closes it when destroyed; -1 stands for none. Moving leaves -1
// behind, so two owners never close the same number.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        // The swap hands the old descriptor to `other`, whose destructor closes it.
        std::swap(fd_, other.fd_);
        return *this;
    }
    [[nodiscard]] int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// With `fault` set the descriptor may still be open, so look at the fault before using it.
struct Opened {
    Descriptor fd;
    std::optional<FileFault> fault;
    std::uintmax_t size = 0;
};

// Opens `file` for reading: a kind of file that could block, or one past the
// size limit, is refused before it is opened, and again once it is open (it
// may have been replaced in between).
Opened openChecked(const fs::path& file, const FileReadOptions& options) {
    Opened out;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        out.fault = faultFor(errno);
        return out;
    }
    if ((out.fault = typeFault(st, options))) return out;
    // A pipe the caller asked for is opened blocking: reading it waits for its writer.
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | (S_ISFIFO(st.st_mode) ? 0 : O_NONBLOCK);
    int fd = -1;
    // A signal can interrupt an open that waits, such as that of a pipe without a writer yet, so
    // it is tried again.
    do {
        fd = ::open(file.c_str(), flags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        out.fault = faultFor(errno);
        return out;
    }
    out.fd = Descriptor(fd);
    // Asks the descriptor rather than the name, so the kind and size checked below are those of
    // the file that will be read.
    if (::fstat(fd, &st) != 0) {
        out.fault = faultFor(errno);
        return out;
    }
    out.fault = typeFault(st, options);
    out.size = static_cast<std::uintmax_t>(st.st_size);
    return out;
}

FileText readOpened(Opened& opened, std::uintmax_t maxBytes) {
    FileText out;
    if (opened.fault) {
        out.fault = std::move(opened.fault);
        return out;
    }
    // Only a hint for the allocation: the file may grow after this, and the loop reads to the end
    // whatever the size said.
    out.text.reserve(static_cast<std::size_t>(opened.size));
    char buffer[64 * 1024];
    while (true) {
        const ssize_t n = ::read(opened.fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            out.fault = faultFor(errno);
            out.text.clear();
            return out;
        }
        if (n == 0) break;
        // Counted before appending, so the text never exceeds the limit. With a limit of 100000
        // bytes, a full first block of 65536 fits and a second is refused as 131072; the fault
        // thus names the bytes read so far, not the file's length.
        if (out.text.size() + static_cast<std::size_t>(n) > maxBytes) {
            out.fault = tooLarge(out.text.size() + static_cast<std::size_t>(n), maxBytes);
            // A fault never comes with part of the text.
            out.text.clear();
            return out;
        }
        out.text.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

// Whether the real file behind `fd` lies inside the folder `root`.
bool insideFolder(const fs::path& root, const fs::path& file, const Descriptor& fd) {
    std::error_code ec;
    const fs::path realRoot = fs::canonical(root, ec);
    if (ec) return false;
    // The file that was opened, not whatever the name leads to now.
    fs::path real = fs::read_symlink("/proc/self/fd/" + std::to_string(fd.get()), ec);
    // Where /proc gives no absolute path, the name is resolved instead.
    if (ec || !real.is_absolute()) real = fs::canonical(file, ec);
    if (ec) return false;
    auto r = realRoot.begin();
    auto f = real.begin();
    // Compares whole path parts, not characters, so /data/content2 does not count as inside
    // /data/content. Both paths have their links resolved by now.
    for (; r != realRoot.end(); ++r, ++f) {
        if (r->empty()) continue;  // a trailing separator
        if (f == real.end() || *r != *f) return false;
    }
    return true;
}

Opened openInside(const fs::path& root, std::string_view path, std::uintmax_t maxBytes) {
    const fs::path file = root / fs::path(path);
    // An absolute `path` replaces `root` when joined, and ".." or a link can lead elsewhere, so
    // the joined name proves nothing. The folder check therefore works on the opened file and
    // needs its descriptor.
    Opened opened = openChecked(file, {.maxBytes = maxBytes, .pipes = false});
    if (!opened.fault && !insideFolder(root, file, opened.fd))
        opened.fault = FileFault{false, "it leads out of the content folder"};
    return opened;
}

}  // namespace

FileText readRegularFile(const fs::path& file, const FileReadOptions& options) {
    Opened opened = openChecked(file, options);
    return readOpened(opened, options.maxBytes);
}

// Really opens the file, so missing read permission shows up as well, and closes it again on
// return. For a pipe allowed by the options, it waits until a writer opens the other end.
std::optional<FileFault> checkRegularFile(const fs::path& file, const FileReadOptions& options) {
    return openChecked(file, options).fault;
}

FileText readContentFile(const fs::path& root, std::string_view path, std::uintmax_t maxBytes) {
    Opened opened = openInside(root, path, maxBytes);
    return readOpened(opened, maxBytes);
}

// On success the caller owns the descriptor and must close it; on failure the result is -1 and
// `fault`, if not null, tells why.
int openContentFile(const fs::path& root, std::string_view path, FileFault* fault, std::uintmax_t maxBytes) {
    Opened opened = openInside(root, path, maxBytes);
    if (opened.fault) {
        if (fault) *fault = std::move(*opened.fault);
        return -1;
    }
    // Released so that the destructor of `opened` does not close what the caller receives.
    return opened.fd.release();
}

std::optional<FileFault> checkContentFile(const fs::path& root, std::string_view path, std::uintmax_t maxBytes) {
    return openInside(root, path, maxBytes).fault;
}

std::optional<std::string> jsonNestingFault(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    std::size_t passedAt = std::string_view::npos;  // where the nesting first went past the limit
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        switch (text[i]) {
            // Brackets inside a string must not count. The step over a backslash keeps an escaped
            // quote from ending the string early, and an unclosed string runs to the end of the
            // text.
            case '"':
                // A string: to its closing quote, stepping over escapes.
                for (++i; i < n && text[i] != '"'; ++i)
                    if (text[i] == '\\') ++i;
                break;
            case '/':
                if (i + 1 < n && text[i + 1] == '/') {
                    i = text.find('\n', i);
                    // Without this, the loop's ++i would wrap npos round to 0 and start the scan
                    // again.
                    if (i == std::string_view::npos) i = n;
                } else if (i + 1 < n && text[i + 1] == '*') {
                    i = text.find("*/", i + 2);
                    i = i == std::string_view::npos ? n : i + 1;
                }
                break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    // Depth limit + 1 is a new deepest only once, so this keeps the first place
                    // even if the nesting passes the limit again.
                    if (depth == limit + 1) passedAt = i;
                }
                break;
            case ']':
            case '}':
                // Surplus closing brackets stay at zero; a negative depth would hide the nesting
                // that follows.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    if (deepest <= limit) return std::nullopt;
    const auto before = text.substr(0, passedAt);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = passedAt - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return "its arrays and objects nest " + std::to_string(deepest) + " deep (past " + std::to_string(limit) +
           " from line " + std::to_string(line) + ", column " + std::to_string(column) +
           " on); a file may nest them at most " + std::to_string(limit) + " deep";
}

}  // namespace rt
