#pragma once

// Conditions of a world that fails the app, for tests: a user whom file
// permissions bind, and a disk that fills.

#include <functional>
#include <string>

#include <sys/resource.h>

namespace rt::testing {

// Runs `f` as a user whom file permissions bind, and returns what it
// returned: as root (in a container, say), in a child process that drops to
// the "nobody" user (what it touches must be open to others); else here.
std::string asUnprivilegedUser(const std::function<std::string()>& f);

// While it lives, a file of this process may grow to `bytes` only: a write
// past that fails with "file too large" (EFBIG) as a write onto a full disk
// fails with "no space left on device".
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*signal_)(int) = nullptr;
};

}  // namespace rt::testing
