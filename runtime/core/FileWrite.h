#pragma once

// Writing a whole file, checked to the end.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Writes `bytes` as the file `file`, replacing one that is there: into a new
// file beside it, every write, the flush to disk and the close checked, then
// renamed into place, so that a reader sees the old file or the whole new one
// and never a part. Nothing when it was written; else the reason ("no space
// left on device", "permission denied"), and nothing is left behind.
//
// A `file` that is there but is not a regular file (a device such as
// /dev/full, a pipe, a socket, a folder) is refused untouched: what is
// written is a file in a folder. A symbolic link is followed: its target is
// replaced. Any thread may call it.
[[nodiscard]] std::optional<std::string> writeFileReplacing(const std::filesystem::path& file, std::string_view bytes);

// The system's reason for an error number, as a phrase in lower case:
// "permission denied", "no space left on device", "a loop of symbolic links".
[[nodiscard]] std::string systemReason(int error);

// What a file of this mode is when it is not a regular one: "a folder", "a
// named pipe", "a character device", "a block device", "a socket".
[[nodiscard]] const char* fileKind(unsigned mode);

}  // namespace rt
