// Placeholder until the movie loader lands; the movie engineer replaces this file.
#include "runtime/movie/MovieLoader.h"

namespace rt {
void MovieLoader::load(const std::string&, Callback done) {
    if (done) done(Outcome::InputError, "movie loading is not available");
}
std::optional<std::string> MovieLoader::loadNow(const std::string&) { return "movie loading is not available"; }
}  // namespace rt
