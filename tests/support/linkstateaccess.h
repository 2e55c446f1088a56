#pragma once

#include "link/esconnect.h"

// The tests' view of the state the link's parts share, to set a scene and check its effect.
class LinkStateAccess {
public:
    static LinkState& of(ESConnect& link) { return link.state; }
    static const LinkState& of(const ESConnect& link) { return link.state; }
};
