#pragma once

#include "runtime/geom/Geometry.h"
#include "runtime/movie/MovieLoader.h"
#include "runtime/text/ArtPreparer.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace rt {

class ClassSpace;
class Runtime;

// The texts and pictures of a movie's symbols as the renderer will ask for
// them when the stage is drawn under `base` (the stage's matrix onto the
// picture painted), the most likely first: the first frame of the document
// class and of every symbol no symbol places (the screens the code puts up),
// each with what its children show on their first frames; then every
// keyframe of every symbol, unless only the first frames are asked for.
// Texts and pictures that code sets or scales are not known here; their
// first paint makes them.
struct MovieArt {
    std::vector<ArtToPrepare> items;
    std::size_t firstFrames = 0;  // how many of the items the first frames show
};
enum class ArtReach { FirstFrames, EveryKeyframe };
[[nodiscard]] MovieArt artOf(const Movie& movie, const ClassSpace& classes, const Matrix& base,
                             ArtReach reach = ArtReach::EveryKeyframe);

// From now on the art that the first frames of every movie `runtime`'s
// loader loads show goes to `preparer`, for a stage drawn under `base()` at
// the time of the load. With
// `waitForFirstFrames`, the loader tells a movie is loaded (MovieLoader::load)
// only once its first frames' art is ready, or MovieLoader::kArtWait later.
void prepareArtOfMovies(Runtime& runtime, std::shared_ptr<ArtPreparer> preparer, std::function<Matrix()> base,
                        bool waitForFirstFrames);

}  // namespace rt
