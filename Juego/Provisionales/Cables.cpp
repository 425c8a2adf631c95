// The stand-in list of the world's cables.
#include "Juego/Contratos/Cables.h"

#include <algorithm>
#include <vector>

namespace {

// Cables are kept as borrowed pointers in one shared list, searched by name in order of
// registration.
std::vector<CCable*>& Cables() {
    static std::vector<CCable*> cables;
    return cables;
}

} // namespace

void RegistraCable(CCable* cable) {
    if (cable) Cables().push_back(cable);
}

void QuitaCable(CCable* cable) {
    auto& v = Cables();
    v.erase(std::remove(v.begin(), v.end(), cable), v.end());
}

CCable* FindCable(const char* nombre) {
    if (!nombre) return nullptr;
    // CCable keeps at most 31 characters of its name, so comparing 31 lets a longer name still
    // match.
    for (CCable* c : Cables())
        if (std::strncmp(c->GetNombre(), nombre, 31) == 0) return c;
    return nullptr;
}
