#pragma once

#include "links/PortalLinkHandler.h"

namespace fennimar {

// The tomato game's portal link handler.
class URLHandler : public PortalLinkHandler<URLHandler> {};

}  // namespace fennimar
