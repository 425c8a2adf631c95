// The world's children: the units whose behaviour made them children, for the explosives that hold
// back near one and the shots that spare them. Not saved: a child read back enters it again.
#include "Juego/Contratos/ListaNinos.h"

#include <algorithm>

namespace {

std::vector<CBicho*>& Ninos() {
    static std::vector<CBicho*> ninos;
    return ninos;
}

} // namespace

const std::vector<CBicho*>& GetListaNinos() {
    return Ninos();
}

void SetListaNinos(std::vector<CBicho*> ninos) {
    Ninos() = std::move(ninos);
}

void AddNino(CBicho* nino) {
    if (nino && std::find(Ninos().begin(), Ninos().end(), nino) == Ninos().end()) Ninos().push_back(nino);
}

void RemoveNino(CBicho* nino) {
    Ninos().erase(std::remove(Ninos().begin(), Ninos().end(), nino), Ninos().end());
}
