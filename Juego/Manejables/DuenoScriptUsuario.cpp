// The player unit's services to its script runner (see the header).
#include "Juego/Manejables/DuenoScriptUsuario.h"

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/Postes/ComporPoste.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Plataforma/Traza.h"

namespace {
// A script's go in a crouching posture walks crouched.
constexpr int32_t AGACHADO_GUION = 4;
// Control flags (first flag word): the player may give the unit orders.
constexpr uint32_t FLAG_CONTROLABLE = 0x1;

// Gives the traces an empty string when the behaviour has no bicho, since a null pointer must not
// reach their %s.
const char* Nombre(const ComporUsuario* c) {
    return c->GetBicho() ? c->GetBicho()->GetNombre() : "";
}
} // namespace

// Both halves have to stop. With only the unit's own movement stopped, the route would stay active
// and GetEstadoMovimiento would go on answering with the route's state.
void CDuenoScriptUsuario::StopMovimiento() {
    m_ruta.Stop();
    m_c->StopMovimiento();
}

// While it walks a route the route's end is what the runner waits for, not each leg's arrival.
int32_t CDuenoScriptUsuario::GetEstadoMovimiento() {
    return m_ruta.IsActivo() ? m_ruta.GetEstado() : m_c->GetEstadoMovimiento();
}

void CDuenoScriptUsuario::TickRuta() {
    m_ruta.Update(*m_c);
}

// Only posture 4 is passed on; any other value becomes 0, so posture 2 walks as 0 does. GoToPunto
// answers 0 when it accepts the order, which is turned into true here. Without a sector no order
// is given.
bool CDuenoScriptUsuario::IrAPunto(const float* punto, CSector* sector, bool corre, int32_t postura) {
    if (!sector) return false;
    return m_c->GoToPunto(punto, sector, corre ? 1 : 0, postura == AGACHADO_GUION ? AGACHADO_GUION : 0) ==
           0;
}

bool CDuenoScriptUsuario::IrABicho(CBicho* bicho, bool corre, int32_t postura) {
    return m_c->GoToBicho(bicho, corre ? 1 : 0, postura == AGACHADO_GUION ? AGACHADO_GUION : 0, 0) == 0;
}

// With no world, mission script, name or matching route, r stays null. That is traced, and the &&
// then keeps Start from being called with a null route.
bool CDuenoScriptUsuario::SeguirRuta(const char* ruta) {
    CMundo* mundo = GetMundo();
    ISeccionesScript* guion = mundo ? mundo->GetScript() : nullptr;
    CRutaPasos* r = guion && ruta ? guion->FindRuta(ruta) : nullptr;
    if (!r) plat::Traza("Script de %s: la mision no tiene la ruta %s", Nombre(m_c), ruta ? ruta : "");
    return r && m_ruta.Start(r, *m_c);
}

// True means the posture is already held or the change was ordered, not that the change has
// finished. False comes only from a unit without a movement manager.
bool CDuenoScriptUsuario::CambiaPostura(int32_t postura) {
    if (!m_c->GetGestorMovimiento()) return false;
    if (postura != m_c->GetModoPostura()) m_c->CambiarPostura(postura, nullptr);
    return true;
}

// Unlike CambiaPostura, this goes straight to the movement manager without comparing the current
// posture, and a unit without a manager is passed over silently.
void CDuenoScriptUsuario::CambiaPosturaYa(int32_t postura) {
    if (CGestorMovimiento* g = m_c->GetGestorMovimiento()) g->RunCambiarPosturaASaco(postura, nullptr);
}

// True says that the turn was ordered, not that the unit already faces the angle.
bool CDuenoScriptUsuario::Girar(uint32_t angulo) {
    if (!m_c->GetGestorMovimiento()) return false;
    m_c->TurnToAngulo(angulo);
    return true;
}

// Answers -1 both for a name the animation table lacks and for an animation this unit does not
// have, so the runner has one failure value to test.
int32_t CDuenoScriptUsuario::FindAnimacion(const char* nombre) {
    const int32_t a = IndexOfAnimacion(nombre);
    return a >= 0 && m_c->TieneAnimacion(a) ? a : -1;
}

// The length is never below 1: a missing bicho or a count of 0 gives 1, while a count of 24 stays
// 24.
int32_t CDuenoScriptUsuario::GetFramesAnimacion(int32_t animacion) {
    CBicho* b = m_c->GetBicho();
    const int32_t n = b ? b->GetNumFrames(animacion) : 0;
    return n > 0 ? n : 1;
}

void CDuenoScriptUsuario::PlayAnimacion(int32_t animacion) {
    m_c->PlayAnimacion(animacion);
}

void CDuenoScriptUsuario::StopAnimacion() {
    m_c->StopAnimacion();
}

// The pointer alone is not enough: the behaviour can still hold an action that has ended, because
// its tick does not run TickAccion in the script state. Such an action counts as none.
bool CDuenoScriptUsuario::HasAccion() {
    CAccionUsuario* a = m_c->GetAccionActual();
    return a && a->IsActiva();
}

void CDuenoScriptUsuario::StopAccion() {
    m_c->TerminaAccionScript();
}

// The hold point is the pole's own; the moves are the walking engine's.
bool CDuenoScriptUsuario::GetPuntoAgarrePoste(CBicho* poste, float* punto, CSector** sector) {
    CDatosPoste* d = GetDatosPoste(poste);
    if (!d || !d->GetPuntoAgarre(punto, sector)) {
        plat::Traza("Script de %s: %s no tiene donde agarrarse", Nombre(m_c), poste ? poste->GetNombre() : "-");
        return false;
    }
    plat::Traza("Script de %s: va al poste %s", Nombre(m_c), poste->GetNombre());
    return true;
}

// Phase 8 climbs to the pole's top, phase 9 down to its foot.
void CDuenoScriptUsuario::MovimientoPoste(int32_t fase) {
    CBicho* b = m_c->GetBicho();
    CMotor* m = b ? b->GetMotor() : nullptr;
    if (!m) return;
    plat::Traza("Script de %s: %s por el poste", Nombre(m_c), fase == 8 ? "sube" : "baja");
    // Only 8 is tested, so any other phase takes the same branch as 9.
    if (fase == 8)
        m->MoverPoste(0);
    else
        m->SubirPoste();
}

void CDuenoScriptUsuario::AgarraPoste(CBicho* poste) {
    CBicho* b = m_c->GetBicho();
    CMotor* m = b ? b->GetMotor() : nullptr;
    if (!m) return;
    plat::Traza("Script de %s: se agarra al poste %s", Nombre(m_c), poste ? poste->GetNombre() : "-");
    // The pole travels as an integer argument; intptr_t is wide enough to hold the pointer.
    m->StartPoste(intptr_t(poste), 0);
}

void CDuenoScriptUsuario::EnterVehiculo(const char* vehiculo) {
    CBicho* b = m_c->GetBicho();
    CServiciosMundo* mundo = GetServiciosMundo();
    CBicho* v = mundo ? mundo->BuscaBicho(vehiculo) : nullptr;
    COcupacionAsiento* asiento = b ? b->GetOcupacionAsiento() : nullptr;
    // The tests run in order, so the seat is asked only when both it and the vehicle exist, and 0
    // is its success value. A failure is only traced: the runner gets no result from this call.
    if (!v || !asiento || asiento->EnterVehiculo(v, false) != 0)
        plat::Traza("Script de %s: no entra en %s", Nombre(m_c), vehiculo);
}

void CDuenoScriptUsuario::SetModoAsiento(int32_t modo) {
    CBicho* b = m_c->GetBicho();
    if (COcupacionAsiento* asiento = b ? b->GetOcupacionAsiento() : nullptr) asiento->SetModo(modo, false, 0);
}

// Only this bit changes: a word of 0x7 becomes 0x6 when locked and 0x7 again when unlocked. The
// earlier state is not remembered, so unlocking sets the bit whatever it was before the lock.
void CDuenoScriptUsuario::SetBloqueoScript(bool bloqueado) {
    CBicho* b = m_c->GetBicho();
    if (!b) return;
    if (bloqueado)
        b->Flags(1) &= ~FLAG_CONTROLABLE;
    else
        b->Flags(1) |= FLAG_CONTROLABLE;
}
