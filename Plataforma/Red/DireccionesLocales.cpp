// The interfaces' IPv4 addresses through getifaddrs.
#include "Plataforma/Red/DireccionesLocales.h"

#include <algorithm>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace plat {

// Walks the system's interface list and gathers the IPv4 addresses of the active ones as text,
// dropping repeats; if the list cannot be had, the result is empty.
std::vector<std::string> GetDireccionesLocales() {
    std::vector<std::string> v;
    ifaddrs* lista = nullptr;
    if (getifaddrs(&lista) != 0) return v;
    for (const ifaddrs* i = lista; i; i = i->ifa_next) {
        // An entry may carry no address, so the pointer is tested before its family is read.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)) continue;
        char texto[INET_ADDRSTRLEN] = {};
        const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        if (!inet_ntop(AF_INET, &a->sin_addr, texto, sizeof texto)) continue;
        if (std::find(v.begin(), v.end(), texto) == v.end()) v.emplace_back(texto);
    }
    freeifaddrs(lista);
    return v;
}

} // namespace plat
