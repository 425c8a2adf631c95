// The dramatic-view manager's questions answered by the running mission and its world.
#include "Interfaz/Visor/CEntornoDramaticasJuego.h"

#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ListasMundo.h"
#include "Juego/Modelos/CModelo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"

#include <algorithm>
#include <cmath>

namespace {

// One degree when a full turn is 2^32, rounded down: 360 of them fall 256 units short of the turn.
constexpr uint32_t kGrado = 11930464u;

// Null without a mission or when its interface is of another kind, so callers test the result
// before using it.
CSupraInterfaz* Supra() {
    return g_pMision ? dynamic_cast<CSupraInterfaz*>(g_pMision->GetInterfaz()) : nullptr;
}

} // namespace

// Capture, rectangle and anchor point are all written to the mission's one mouse request; without
// a mission the call does nothing.
void CEntornoDramaticasJuego::SetControlDirecto(bool activo) {
    if (g_pMision) g_pMision->GetPeticionRaton().SetCaptura(activo);
}

void CEntornoDramaticasJuego::SetCursorDibujado(bool dibujado) {
    if (IAplicacionMision* a = g_pMision ? g_pMision->GetAplicacion() : nullptr) a->SetCursorDibujado(dibujado);
}

void CEntornoDramaticasJuego::SetRectCursor(const CRectangulo& r) {
    if (g_pMision) g_pMision->GetPeticionRaton().SetRectangulo(r.x, r.y, r.ancho, r.alto);
}

void CEntornoDramaticasJuego::SetAnclaRaton(int32_t x, int32_t y) {
    if (g_pMision) g_pMision->GetPeticionRaton().SetPunto(x, y);
}

bool CEntornoDramaticasJuego::IsPartidaRed() const {
    return g_pMision && g_pMision->IsPartidaRed();
}

// Outside a network game this is true for whatever is passed, null included; the controller lookup
// only decides in a network game.
bool CEntornoDramaticasJuego::IsBichoMio(const CBicho* bicho) const {
    // Every unit with a controller of this machine's interface is the local player's.
    return !IsPartidaRed() || GetControlador(bicho) != nullptr;
}

// Null counts as not inactive.
bool CEntornoDramaticasJuego::IsInactivo(const CBicho* bicho) const {
    return bicho && !bicho->IsActivo();
}

CControladorInterfaz* CEntornoDramaticasJuego::GetControlador(const CBicho* bicho) const {
    CSupraInterfaz* s = Supra();
    return s && bicho ? s->FindControlador(bicho) : nullptr;
}

CControladorInterfaz* CEntornoDramaticasJuego::GetControladorActivo() const {
    CSupraInterfaz* s = Supra();
    return s ? s->GetControladorActivo() : nullptr;
}

const char* CEntornoDramaticasJuego::GetNombreControlador(const CControladorInterfaz* c) const {
    return c ? c->GetNombre() : nullptr;
}

CControladorInterfaz* CEntornoDramaticasJuego::FindControlador(const char* nombre) const {
    CSupraInterfaz* s = Supra();
    return s && nombre ? s->FindControladorPorNombre(nombre) : nullptr;
}

// A sector knows its scenario by pointer, so the index is found by comparing it with each scenario
// of the world; -1 when there is no world, no sector or no match.
int32_t CEntornoDramaticasJuego::GetEscenarioSector(const CSector* sector) const {
    CMundo* mundo = GetMundo();
    if (!mundo || !sector) return -1;
    for (int32_t i = 0; i < mundo->GetNumEscenarios(); ++i)
        if (mundo->GetEscenario(i) == sector->escenario) return i;
    return -1;
}

// Falls back to the scenario itself when it has no parent or no description, so an index out of
// range comes back unchanged: -1 gives -1. The range is tested before the description is asked
// for.
int32_t CEntornoDramaticasJuego::GetEscenarioPadre(int32_t escenario) const {
    CMundo* mundo = GetMundo();
    CGestorDescEscenarios* d = mundo ? mundo->GetDescEscenarios() : nullptr;
    const CDescripcionEscenario* desc =
        d && escenario >= 0 && escenario < d->GetNumDescripciones() ? d->GetDescripcion(escenario) : nullptr;
    const int32_t padre = desc ? desc->GetEscenarioPadre() : -1;
    return padre >= 0 ? padre : escenario;
}

// Fills only the point and the sector; angle and tilt keep what the caller had there. A creature
// in no sector gives false and leaves the output untouched.
bool CEntornoDramaticasJuego::GetPosicion(const CBicho* bicho, CCamaraDramatica* salida) const {
    if (!bicho || !bicho->GetSector()) return false;
    std::copy(bicho->GetPosicion(), bicho->GetPosicion() + 3, salida->punto);
    salida->sector = bicho->GetSector();
    return true;
}

bool CEntornoDramaticasJuego::GetCamaraBicho(const CBicho* bicho, CCamaraDramatica* salida) const {
    if (!GetPosicion(bicho, salida)) return false;
    salida->inclinacion = 45 * kGrado;
    // The sum is unsigned and wraps round the turn: a heading of 300 degrees gives a camera angle
    // of 30.
    salida->angulo = bicho->GetAngulo() + 90 * kGrado;
    return true;
}

namespace {

// A camera before a map object: its point moved `avance` units along the heading and 60 higher, turned
// half round and a quarter more (the camera's yaw looks a quarter turn off the heading), 10 degrees down.
bool CamaraDelante(const float* pos, CSector* sector, uint32_t rumbo, float avance, CCamaraDramatica* salida) {
    // All checks come before the first write, so a refusal leaves the output as it was.
    if (!pos || !sector || !salida) return false;
    const float a = AnguloARadianes(int32_t(rumbo));
    // With heading 0 and avance 10 the point moves 10 along x and not at all along y.
    salida->punto[0] = pos[0] + avance * std::cos(a);
    salida->punto[1] = pos[1] + avance * std::sin(a);
    salida->punto[2] = pos[2] + 60.0f;
    salida->sector = sector;
    // Three quarters of a turn in all, wrapping on overflow: heading 0 gives 270 degrees, heading
    // 180 gives 90.
    salida->angulo = rumbo + 0x80000000u + 0x40000000u;
    salida->inclinacion = 10 * kGrado;
    return true;
}

} // namespace

// The place comes from the window's own CInfoVentana record, while the heading comes from the
// object. Anything that isn't a window, or has no record, gives false.
bool CEntornoDramaticasJuego::GetCamaraVentana(const CBicho* ventana, CCamaraDramatica* salida) {
    const CInfoVentana* v = ventana && ventana->GetTipoObjeto() == TPB_VENTANA ? GetInfoVentana(ventana) : nullptr;
    if (!v) return false;
    return CamaraDelante(v->posicion.pos, v->posicion.sector, ventana->GetAngulo(), 10.0f, salida);
}

// The object's kind picks the distance: 10 units before a window, 20 before a door, and 0 for
// TPB_ESCALA, where the camera stands right above the object's point.
bool CEntornoDramaticasJuego::GetCamaraMapa(const CBicho* objeto, CCamaraDramatica* salida) {
    if (!objeto) return false;
    switch (objeto->GetTipoObjeto()) {
    case TPB_VENTANA:
        return GetCamaraVentana(objeto, salida);
    case TPB_PUERTA:
        return CamaraDelante(objeto->GetPosicion(), objeto->GetSector(), objeto->GetAngulo(), 20.0f, salida);
    case TPB_ESCALA:
        return CamaraDelante(objeto->GetPosicion(), objeto->GetSector(), objeto->GetAngulo(), 0.0f, salida);
    default:
        // Rolled ladders, ladder accesses and hooks keep no state here that says where they hang.
        return false;
    }
}

// Looks from the arrival side: the transfer is found by its origin sector, but point, sector and
// angle are those of its destination. Taking half a turn away equals adding it in 32 bits, so the
// angle agrees with CamaraDelante: 0 gives 270 degrees.
bool CEntornoDramaticasJuego::GetCamaraTransfer(const CSector* origen, CCamaraDramatica* salida) {
    CMundo* mundo = GetMundo();
    const CTransfer* t = mundo && origen ? mundo->GetListasMundo().transfers.FindTransfer(origen) : nullptr;
    if (!t || !t->destino || !salida) return false;
    salida->punto[0] = t->puntoDestino[0];
    salida->punto[1] = t->puntoDestino[1];
    salida->punto[2] = t->puntoDestino[2] + 60.0f;
    salida->sector = t->destino;
    // Half a turn back from the way through, and the camera's quarter.
    salida->angulo = t->anguloDestino - 0x80000000u + 0x40000000u;
    salida->inclinacion = 10 * kGrado;
    return true;
}

// The target object wins over the sector. If its kind has no camera the answer is false, without
// trying the sector's transfer.
bool CEntornoDramaticasJuego::GetCamaraObjeto(const CPeticionDramatica& p, CCamaraDramatica* salida) const {
    if (p.objetivo) return GetCamaraMapa(p.objetivo, salida);
    return GetCamaraTransfer(p.sector, salida);
}
