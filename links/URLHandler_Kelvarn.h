#pragma once

#include "links/PortalLinkHandler.h"

namespace fennimar {

// The gardening game's portal link handler; its state is its own.
class URLHandler_Kelvarn : public PortalLinkHandler<URLHandler_Kelvarn> {};

}  // namespace fennimar
