#pragma once

#include <functional>
#include <string>

namespace rt::testing {

// Runs `f` as a user whom file permissions bind, and returns what it
// returned: as root (in a container, say), in a child process that drops to
// the "nobody" user (what it touches must be open to others); else here.
std::string asUnprivilegedUser(const std::function<std::string()>& f);

}  // namespace rt::testing
