// The mission script's questions about units, answered by the units' own records and services.
#include "Juego/Intendencia/ServiciosGuion.h"

#include "Juego/Comportamientos/TablasTipos.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/UtilesCompor/Unidad/PosicionLibre.h"
#include "Juego/UtilesCompor/Unidad/VisionUnidad.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"

#include <cstring>

namespace servicios_guion {

namespace {
// Bit 27, that is 0x08000000, of the word read with GetFlags(12).
constexpr uint32_t kAmordazado = 1u << 27;
constexpr int32_t kCausaGuion = 2;
} // namespace

// Both pointers are tested because a free object has null links: without the test it would count
// as held by a null container.
bool IsSostenidoPor(const CBicho* objeto, const CBicho* contenedor) {
    return objeto && contenedor &&
           (objeto->GetPortador() == contenedor || objeto->GetPadre() == contenedor ||
            objeto->GetPropietario() == contenedor);
}

// The parent link is left out here, unlike in IsSostenidoPor: an object joined to another only
// through GetPadre is not carried.
bool IsLlevado(const CBicho* objeto) {
    return objeto && (objeto->GetPortador() || objeto->GetPropietario());
}

// A null unit is not empty, but one with neither inventory nor places for occupants is, since it
// has nothing that could be filled.
bool IsVacio(const CBicho* bicho) {
    if (!bicho) return false;
    if (const CContenedorItems* inv = bicho->GetInventario(); inv && inv->CountItemsLibres() > 0)
        return false;
    const COcupacionVehiculo* o = bicho->GetOcupacionVehiculo();
    return !o || o->GetNumOcupantes() == 0;
}

bool MeteEnInventario(CBicho* objeto, CBicho* contenedor) {
    if (!objeto || !contenedor || objeto == contenedor || !contenedor->GetInventario() ||
        !contenedor->CabeItem(objeto))
        return false;
    // Taken from its former holder only after every test has passed, so a refusal leaves the
    // object where it was, and before AddItem, so that two inventories never list it at once.
    if (CBicho* antes = objeto->GetPortador()) antes->RemoveItem(objeto);
    contenedor->AddItem(objeto, false, -1, -1);
    plat::Traza("Guion: %s entra en el inventario de %s", objeto->GetNombre(), contenedor->GetNombre());
    return true;
}

int32_t FindTipoObjeto(const char* nombre) {
    const int32_t tipo = GetTipoBichoDeNombre(nombre);
    // Numbers outside the table also become -1, so callers have a single failure value to test.
    return tipo >= 0 && tipo < NUM_TIPOS_BICHO ? tipo : -1;
}

bool IsAmordazado(const CBicho* bicho) {
    return bicho && (bicho->GetFlags(12) & kAmordazado) != 0;
}

// Each point is three floats. A negative scenario or a missing world counts as blocked. The second
// point may lack ground; its null sector is passed on to the sight test.
bool IsLineaLibre(int32_t escenario, const float* p1, const float* p2) {
    CMundo* mundo = GetMundo();
    if (!mundo || escenario < 0) return false;
    CLugar a, b;
    std::memcpy(a.pos, p1, sizeof a.pos);
    std::memcpy(b.pos, p2, sizeof b.pos);
    a.sector = mundo->GetSectorBajo(escenario, p1);
    b.sector = mundo->GetSectorBajo(escenario, p2);
    // Without ground under the first point there is no scenario to look through.
    return a.sector && IsLineaVisionLibre(a, b, nullptr, nullptr);
}

bool BuscaPosicionLibre(CBicho* bicho, CBicho* junto, float* pos) {
    // The search also yields a sector, which is dropped: the caller receives only the position.
    CSector* sector = nullptr;
    return bicho && junto &&
           FindPosicionLibreJunto(junto, bicho, pos, &sector, POS_JUNTO_OBJETO, nullptr, true, 0);
}

// False for a unit not driven by ComporUsuario, even when the question is about wearing no suit.
// Suit and rank must both match.
bool TrajePuesto(const CBicho* bicho, const char* traje, const char* rango) {
    const auto* compor = bicho ? dynamic_cast<const ComporUsuario*>(bicho->GetComportamiento()) : nullptr;
    if (!compor) return false;
    // These values stand when nothing is worn, when the item is not a generic suit or when it has
    // no type data, so all three cases compare as no suit with rank 0.
    int32_t puesto = CDatosTrajeMapa::NINGUNO, rangoPuesto = 0;
    const CBicho* t = compor->GetTrajePuesto();
    if (t && t->GetTipoObjeto() == TPB_TRAJEGENERICO && t->GetDatosTipo()) {
        const auto* d = static_cast<const CDatosTrajeMapa*>(t->GetDatosTipo());
        puesto = d->tipoTraje;
        rangoPuesto = d->rango;
    }
    return puesto == GetTipoTraje(traje) && rangoPuesto == GetRango(rango);
}

void MataBicho(CBicho* bicho) {
    if (!bicho) return;
    // The impact lives on the stack and is handed over by address, so it is valid only during the
    // RecibeMensaje call. Its position and sector are the unit's own.
    CDatosImpacto d;
    d.causa.Set(kCausaGuion, -1, nullptr);
    std::memcpy(d.pos, bicho->GetPosicion(), sizeof d.pos);
    d.sector = bicho->GetSector();
    plat::Traza("Guion: OperMataBicho hiere a %s (causa %d, %d)", bicho->GetNombre(), int(d.causa.codigo),
                int(d.causa.valor));
    bicho->RecibeMensaje(MSG_IMPACTO, &d);
}

} // namespace servicios_guion
