// The unit services' link to the command interface's controllers: what the interface connected last,
// and the notices it hears.
#include "Juego/Contratos/ControladoresInterfaz.h"

#include "Juego/Manejables/AproximacionVista.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <utility>

namespace {
// These pointers and the list below are replaced together by SetControladoresInterfaz. Before its
// first call the getters return null and the notices only write their trace.
IControladorUnidad* s_activo = nullptr;
IControladorUnidad* s_multiple = nullptr;
IAvisosControladores* s_avisos = nullptr;
// A static inside a function is built on first use, so the list exists even for a caller that runs
// during static initialisation.
std::vector<IControladorUnidad*>& Todos() {
    static std::vector<IControladorUnidad*> todos;
    return todos;
}
} // namespace

IControladorUnidad* GetControladorUnidadActivo() {
    return s_activo;
}

IControladorUnidad* GetControladorUnidadMultiple() {
    return s_multiple;
}

// Null entries are skipped, and a null bicho matches nothing. If two controllers share a unit, the
// earlier one in the list wins.
IControladorUnidad* FindControladorUnidad(const CBicho* bicho) {
    for (IControladorUnidad* c : Todos())
        if (c && bicho && c->GetBicho() == bicho) return c;
    return nullptr;
}

void AvisaBichoDeseleccionado(CBicho* bicho) {
    if (!bicho) return;
    plat::Traza("Interfaz: %s deja la seleccion", bicho->GetNombre());
    if (s_avisos) s_avisos->QuitaBicho(bicho);
}

void ActivaControladorBicho(CBicho* bicho) {
    if (!bicho) return;
    plat::Traza("Interfaz: se activa el controlador de %s", bicho->GetNombre());
    if (s_avisos) s_avisos->ActivaControladorBicho(bicho);
}

void CentraVistaEnBicho(CBicho* bicho) {
    CentraVistaEnBicho(bicho, -1);
}

// Only the pointers are kept: the controllers must stay alive until another call replaces them.
void SetControladoresInterfaz(IControladorUnidad* activo, IControladorUnidad* multiple,
                              std::vector<IControladorUnidad*> todos, IAvisosControladores* avisos) {
    s_activo = activo;
    s_multiple = multiple;
    s_avisos = avisos;
    Todos() = std::move(todos);
}
