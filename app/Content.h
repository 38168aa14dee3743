#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace fennimar::app {

// The content folder when the command line names none, the first that holds
// app.json: the installed content beside the executable
// (<prefix>/share/fennimar/content for <prefix>/bin/fennimar), the project's
// own content folder (of the source tree the app was built from), else
// ./content.
[[nodiscard]] std::filesystem::path defaultContentDir();

// The movie the app starts with, from <content>/app.json:
//   { "startMovie": "<file name in the content folder>" }
// Nothing, and the reason, when the file is missing or wrong.
[[nodiscard]] std::optional<std::string> readStartMovie(const std::filesystem::path& contentDir, std::string* error);

}  // namespace fennimar::app
