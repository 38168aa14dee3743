/*
 * Replaces a file by filling a temporary beside it and renaming that over the target, whose old
 * content stays until this last step. writeFileReplacing settles the real path first, then
 * creates, writes, flushes and closes the temporary in that order. From the first write on, a
 * failure goes through one lambda that unlinks the temporary and words the error.
 */
#include "runtime/core/FileWrite.h"

#include <atomic>
#include <cerrno>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace fs = std::filesystem;

std::string systemReason(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return "no such file";
        case EACCES:
        case EPERM: return "permission denied";
        case ELOOP: return "a loop of symbolic links";
        case EISDIR: return "a folder, not a regular file";
        default: break;
    }
    std::string message = std::generic_category().message(error);
    if (!message.empty() && message[0] >= 'A' && message[0] <= 'Z')
        message[0] = static_cast<char>(message[0] - 'A' + 'a');
    return message;
}

const char* fileKind(unsigned mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISREG(mode)) return "a regular file";
    return "not a file";
}

namespace {

// A name beside `file` that nothing else uses: ".<name>.<pid>-<n>-<random>".
fs::path temporaryBeside(const fs::path& file) {
    // The counter is shared by all threads, so two calls in one process get different numbers
    // until it wraps; the pid and the random part keep processes apart.
    static std::atomic<unsigned> counter{0};
    thread_local std::minstd_rand random{std::random_device{}()};
    std::string name = ".";
    name += file.filename().string();
    name += '.';
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter.fetch_add(1));
    name += '-';
    name += std::to_string(random());
    return file.parent_path() / name;
}

}  // namespace

std::optional<std::string> writeFileReplacing(const fs::path& target, std::string_view bytes) {
    fs::path file = target;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return std::string(fileKind(st.st_mode)) + ", not a regular file";
        std::error_code ec;
        file = fs::canonical(target, ec);  // through a symbolic link, its target is replaced
        if (ec) return systemReason(ec.value());
    } else if (errno != ENOENT) {
        return systemReason(errno);
    }
    if (file.filename().empty()) return std::string("names a folder, not a file");

    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = temporaryBeside(file);
        // O_EXCL makes a name already in use fail with EEXIST instead of being opened, and the
        // loop then tries a fresh name, 16 attempts at most.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return std::string("its folder does not exist");
        if (fd < 0 && errno != EEXIST && errno != EINTR) return systemReason(errno);
    }
    if (fd < 0) return systemReason(EEXIST);

    auto abandon = [&temporary](int error) -> std::optional<std::string> {
        ::unlink(temporary.c_str());
        return systemReason(error);
    };
    // A write may take fewer bytes than offered: with 10 due and 4 taken, done becomes 4 and the
    // next call offers the last 6.
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Saved before close, which may overwrite errno. A return of 0 sets no errno, so it
            // counts as a full disk, which also keeps the loop from spinning.
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return abandon(error);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        const int error = errno;
        ::close(fd);
        return abandon(error);
    }
    // Linux closes the descriptor even when close is interrupted; the bytes were flushed above.
    if (::close(fd) != 0 && errno != EINTR) return abandon(errno);
    // Both names lie in one folder, so the rename can swap them in a single step.
    if (::rename(temporary.c_str(), file.c_str()) != 0) return abandon(errno);
    return std::nullopt;
}

}  // namespace rt
