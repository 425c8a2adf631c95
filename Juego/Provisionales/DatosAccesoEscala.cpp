// The ladder accesses' part of their kind data, until the ladder access behaviour keeps it.
#include "Juego/Contratos/DatosObjetosMapa.h"

#include <unordered_map>

namespace {

std::unordered_map<const CBicho*, const CDatosAccesoEscalaMapa*>& Tabla() {
    static std::unordered_map<const CBicho*, const CDatosAccesoEscalaMapa*> tabla;
    return tabla;
}

} // namespace

const CDatosAccesoEscalaMapa* GetDatosAccesoEscalaMapa(const CBicho* bicho) {
    if (!bicho || bicho->GetTipoObjeto() != TPB_ACCESOESCALA) return nullptr;
    auto it = Tabla().find(bicho);
    return it == Tabla().end() ? nullptr : it->second;
}

void SetDatosAccesoEscalaMapa(const CBicho* bicho, const CDatosAccesoEscalaMapa* datos) {
    if (datos)
        Tabla()[bicho] = datos;
    else
        Tabla().erase(bicho);
}
