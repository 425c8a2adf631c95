// The machine's own network addresses, from its network interfaces (never from a name lookup): what a
// player may host or look for sessions on.
#pragma once

#include <string>
#include <vector>

namespace plat {

// The IPv4 addresses of the interfaces that are up, dotted, in the system's order, each once.
std::vector<std::string> GetDireccionesLocales();

} // namespace plat
