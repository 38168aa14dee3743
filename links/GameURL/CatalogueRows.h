#pragma once

#include "links/GameURL/GameURL.h"

#include <string>
#include <vector>

namespace fennimar::GameURL {

struct CatalogueRow {
    std::string key;
    Row cells;
};

// The rows of this build's catalogue: stand-in titles whose pages are formed
// from the per-portal bases of the build settings.
[[nodiscard]] std::vector<CatalogueRow> catalogueRows();

}  // namespace fennimar::GameURL
