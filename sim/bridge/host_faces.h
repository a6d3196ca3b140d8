// Faces of Microsoft's rules over the simulator's services (built by g++):
// what the plug-in is given in place of the host, its trade service, order
// panel, contract information and log. One face per object, made at its
// first crossing and kept: the plug-in may ask for a service again and
// again, and compares nothing but what it is given.
#pragma once

#include "host/host_services.h"

namespace pov_bridge {

// The face of a g++ host object; null for null.
IdaTradeHost* HostFace(IdaTradeHost* pGnuHost);

}  // namespace pov_bridge
