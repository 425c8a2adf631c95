// Out of a window onto what hangs outside it: the drainpipe (a jump, then holding it), a cable (out to
// its nearer end), a hung ladder or a hook's rope (climbing out onto it), and the facade the window
// stands on; and from the drainpipe, letting go or squeezing in through a window. Each window move puts
// the unit at the window, plays its halves and hands him to the support's own resting state.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Motores/Peaton/VentanasPeaton.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Juego/Objetos/Escalas/ComporGancho.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Plataforma/Traza.h"

#include <cmath>

using namespace peaton;

namespace {
constexpr int32_t POSTURA_CANALON = 22, POSTURA_ESCALA = 2, POSTURA_GARFIO = 41, POSTURA_FACHADA = 37;
// These go to SetQuieto, the postures above to SetPosturaUnidad. QUIETO_SABANA and QUIETO_CUERDA
// share a value, so a unit rests alike on both.
constexpr int32_t QUIETO_CABLE = 13, QUIETO_ESCALA = 11, QUIETO_SABANA = 12, QUIETO_CUERDA = 12, QUIETO_FACHADA = 26;
constexpr float CONTORNO_ESCALA = 8.0f, CONTORNO_COLGADO = 12.0f;
// Letting go of a drainpipe drops the unit this far at once, into the fall.
constexpr float BAJADA_SOLTAR = 40.0f;

const CCable::CNodo& Primero(const CCable* c) {
    return c->GetNodo(0);
}
// Needs a cable with nodes, as an empty one would be asked for node -1. The callers make sure of
// at least two before using either end.
const CCable::CNodo& Ultimo(const CCable* c) {
    return c->GetNodo(c->GetNumNodos() - 1);
}

// The twin's record, or the window's own when it has no twin (it stands on its facade itself).
const CInfoVentana* InfoGemela(const CInfoVentana* info) {
    // A null record comes back as null, and a twin without a record counts as no twin.
    const CInfoVentana* otra = info && info->contraparte ? InfoVentana(info->contraparte) : nullptr;
    return otra ? otra : info;
}

} // namespace

// The unit is put at the window facing out of it: the window's own point, or a jump start walked from it.
bool MotorPeaton::PonEnVentana(CBicho* ventana, const float* inicio) {
    // A window without a sector moves nothing and gives false. The exits ignore the result because
    // EmpiezaSalidaVentana has already required that sector.
    CSector* s = ventana->GetSector();
    if (!s) return false;
    const float* p = ventana->GetPosicion();
    Copia3(m_paso.pos, p);
    m_paso.sector = s;
    // Half a turn in 32-bit angles. The sum wraps as it should: 0xC0000000 becomes 0x40000000.
    m_paso.angulo = ventana->GetAngulo() + 0x80000000u;
    if (inicio && s->escenario) {
        // The walk from the window to the start stops where the floor does.
        CPunto3D parada{inicio[0], inicio[1], p[2]};
        CSector* llega = nullptr;
        // The walk is tested at the window's own height. parada starts as the goal and is used
        // only when the line is blocked, and m_paso.sector changes only if the walk names a
        // sector.
        const bool libre = s->escenario->IsLineaLibre(P3(p), {inicio[0], inicio[1], p[2]}, s, 0, 0, &llega, &parada, nullptr);
        m_paso.pos[0] = libre ? inicio[0] : parada.x;
        m_paso.pos[1] = libre ? inicio[1] : parada.y;
        if (llega) m_paso.sector = llega;
        // Only a walked start is put on the floor; without one the unit keeps the window's height,
        // which is why ExitVentanaAFachada sets the height again.
        m_paso.pos[2] = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    }
    ApplyPasoYGiro();
    return true;
}

// What every window exit checks first: a free engine, a window with its record and the move's own need.
const CInfoVentana* MotorPeaton::EmpiezaSalidaVentana(CBicho* ventana, const char* orden, bool condicion,
                                                      const char* falta) {
    // A frozen engine ignores the order without failing it.
    if (m_congelado) return nullptr;
    m_paradaPedida = 0;
    const CInfoVentana* info = InfoVentana(ventana);
    if (!m_pBicho || m_tipoEstado != TEP_LIBRE || !info || !ventana->GetSector() || !condicion) {
        // The first reason that applies is named. A window without a sector has none of its own
        // and is reported with the caller's text.
        FallaOrden(orden, !m_pBicho ? "sin unidad" : m_tipoEstado != TEP_LIBRE ? "estado" : !info ? "sin ventana" : falta);
        return nullptr;
    }
    // Set only once the order is accepted. The later states look the window's record up again from
    // here instead of keeping a pointer to it.
    m_objetoUsado = ventana;
    return info;
}

// A window move whose window or support went away part way: the order fails and he stands free where
// the move left him, ready for the next order.
void MotorPeaton::FallaSalidaVentana(const char* orden, const char* motivo) {
    FallaOrden(orden, motivo);
    m_tipoEstado = TEP_LIBRE;
    m_modoSalto = 0;
    if (m_pBicho) {
        SetPosturaUnidad(POSTURA_DE_PIE);
        // Frees the drawn position that UpdateVentanaAEscalaT1 pins; otherwise he would still be
        // drawn at the support after the failure.
        m_pBicho->ClearPosOrdAnimacion();
    }
}

void MotorPeaton::PlayMitadVentana(int32_t anim) {
    const int32_t id = IdAnimPeaton(AnimPeaton(anim));
    if (!m_congelado) m_peticion.PlayAnimacion(id);
    // Set for a frozen unit too, though nothing is played. An animation that does not exist has a
    // negative id and counts one tick.
    m_ticksAnimacion = FramesAnim(id);
}

// ---- Onto the drainpipe ----
void MotorPeaton::SaltaVentanaACanalon(CBicho* ventana) {
    const CInfoVentana* i = InfoVentana(ventana);
    // Two nodes are the least that gives the pipe a line to hold. The sector of canalonLugar is
    // required now because SaltaACanalonDesdeVentana puts the unit there without asking.
    const bool puede = i && i->pCanalon && i->pCanalon->GetNumNodos() >= 2 && i->tieneInicioSalto && i->canalonLugar.sector;
    const CInfoVentana* info = EmpiezaSalidaVentana(ventana, "SaltaVentanaACanalon", puede, "ventana sin canalon");
    if (!info) return;
    m_saltoVentana = 1;
    m_cable = info->pCanalon;
    // The jump starts where the first half's own movement ends, ahead of the start point.
    float avance[3] = {};
    const int32_t t1 = IdAnimPeaton(AP_SALTO_VENTANA_T1);
    // Without the animation avance stays zero and the jump starts at the plain start point.
    if (t1 >= 0) m_pBicho->GetPosRelGenAnimacion(t1, avance);
    const float r = AnguloARadianesPeaton(ventana->GetAngulo() + 0x80000000u);
    // Only the forward part of the movement is used, turned to the way out of the window. With r =
    // 0, a start at (100, 50) and an advance of 15 give (115, 50).
    const float inicio[2] = {info->inicioSalto[0] + avance[0] * std::cos(r), info->inicioSalto[1] + avance[0] * std::sin(r)};
    PonEnVentana(ventana, inicio);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    SetEstado(EP_VENTANA_ENTRAR);
    m_modoSalto = MODO_SALTO_VENTANA;
    SetPosturaUnidad(POSTURA_EN_VENTANA);
    PlayMitadVentana(AP_SALTO_VENTANA_T1);
    plat::Traza("PEATON %s: salta por %s al canalon %s", m_pBicho->GetNombre(), ventana->GetNombre(), m_cable->GetNombre());
}

void MotorPeaton::SaltaACanalonDesdeVentana(const CInfoVentana* info) {
    m_paso.angulo = info->anguloVentana;
    SetEstado(EP_VENTANA_A_CANALON);
    m_modoSalto = MODO_SALTO_VENTANA;
    PlayMitadVentana(AP_SALTO_VENTANA_T2);
    // He is moved to the pipe's place at the start of the second half, not at its end;
    // UpdateVentanaACanalon then only has to draw him onto the pipe's line.
    Copia3(m_paso.pos, info->canalonLugar.pos);
    m_paso.sector = info->canalonLugar.sector;
    m_pBicho->SetPosicion(m_paso.pos, m_paso.sector, m_paso.angulo);
    m_pBicho->SetReferenciaBicho(m_objetoUsado);
}

void MotorPeaton::UpdateVentanaACanalon() {
    // A frozen unit does not wait for the countdown: he is brought to the pipe at once and falls
    // from there.
    if (!m_congelado && !CuentaAtrasVentana()) return;
    CBicho* b = m_pBicho;
    if (!m_cable || m_cable->GetNumNodos() < 2) {
        FallaSalidaVentana("SaltaVentanaACanalon", "canalon perdido");
        return;
    }
    // The hands on the pipe's line, at its hanging height there.
    const float* p = b->GetPosicion();
    const float* a = Primero(m_cable).pos;
    const float* c = Ultimo(m_cable).pos;
    const float v[3] = {c[0] - a[0], c[1] - a[1], 0.0f};
    // Projected in plan, as v has no height, and held between the pipe's ends. For a pipe from (0,
    // 0) to (10, 0) and a unit at (14, 3), t is 1.4, cut to 1, and he holds at (10, 0).
    float t = GetFraccionProyeccion(p, a, v);
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    m_paso.pos[0] = a[0] + t * v[0];
    m_paso.pos[1] = a[1] + t * v[1];
    m_paso.pos[2] = GetAlturaEnCable(m_cable, m_paso.pos);
    CSector* s = b->GetSector();
    CSector* llega = s && s->escenario ? s->escenario->GetSectorDestino(P3(p), P3(m_paso.pos), s) : nullptr;
    // If the way to the pipe leads to no sector he keeps his own, so the step is not applied with
    // a null one when he has one.
    m_paso.sector = llega ? llega : s;
    ApplyPaso();
    // Leaves before AddColgado and EnterSujetoACanalon, so a frozen unit does not go into the
    // resting state on the pipe.
    if (m_congelado) {
        StartCableCaerHerido(true);
        return;
    }
    // Paired with the RemoveColgado in SueltaCanalon and UpdateCanalonAVentana; a new way off the
    // pipe must undo it too.
    m_cable->AddColgado(b);
    EnterSujetoACanalon();
    m_estado = ESTADO_MOTOR_LLEGADO;
    plat::Traza("PEATON %s: colgado del canalon %s a altura %.1f", b->GetNombre(), m_cable->GetNombre(),
                double(m_paso.pos[2]));
}

void MotorPeaton::EnterSujetoACanalon() {
    SetEstado(EP_SUJETO_A_CANALON);
    // SueltaCanalon and ColateDesdeCanalon accept their orders only in this state.
    m_tipoEstado = TEP_CANALON;
    m_contactosActivos = 0;
    m_modoSalto = 0;
    SetPosturaUnidad(POSTURA_CANALON);
    if (!m_congelado) m_peticion.StopAnimacion();
}

// Slot 67: letting go of the drainpipe over a floor.
void MotorPeaton::SueltaCanalon() {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CBicho* b = m_pBicho;
    if (!b || m_tipoEstado != TEP_CANALON || !IsEnPoste()) {
        FallaOrden("SueltaCanalon", m_tipoEstado != TEP_CANALON ? "no esta en un canalon" : "sin suelo debajo");
        return;
    }
    StopAnimacionMovimiento();
    // He is taken off the pipe's list while m_cable still points at it; the pointer is cleared
    // next.
    if (m_cable) m_cable->RemoveColgado(b);
    m_cable = nullptr;
    m_velVertical = -1.0f;
    if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(AP_SALTO_BARANDA_T3));
    float p[3];
    Copia3(p, b->GetPosicion());
    // The drop stops at the floor. From 200 over a floor at 100 he goes to 160; from 130 the
    // result would be 90, so he is put at 100.
    p[2] -= BAJADA_SOLTAR;
    const float suelo = b->GetSector()->GetAltura(p[0], p[1]);
    if (p[2] < suelo) p[2] = suelo;
    SetPosicionSector(p, b->GetSector());
    Copia3(m_paso.pos, p);
    m_paso.sector = b->GetSector();
    // Both the stored speed and the step's displacement are cleared, so no sideways motion is
    // carried into the fall.
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    m_paso.dx = m_paso.dy = 0.0f;
    // The water branches of the falls hand this flag to CaeAlAgua as bucear, so it decides how a
    // fall from the pipe into water ends.
    SetManiobraEspecial(true);
    m_tipoEstado = TEP_SALTO;
    EnterCaida();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: se suelta del canalon", b->GetNombre());
}

// Slot 68: from the drainpipe in through a window.
void MotorPeaton::ColateDesdeCanalon(CBicho* ventana) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    const CInfoVentana* info = InfoVentana(ventana);
    const CInfoVentana* gemela = info && info->contraparte ? InfoVentana(info->contraparte) : nullptr;
    // A window is closed if either of the pair is disabled; a missing twin does not matter.
    if (!m_pBicho || m_tipoEstado != TEP_CANALON || !info || info->IsDisabled() || (gemela && gemela->IsDisabled())) {
        FallaOrden("ColateDesdeCanalon", m_tipoEstado != TEP_CANALON ? "no esta en un canalon" : "ventana cerrada");
        return;
    }
    // The window that leads in is the twin's twin: the window itself.
    CBicho* destino = gemela && gemela->contraparte ? gemela->contraparte : ventana;
    const CInfoVentana* di = InfoVentana(destino);
    if (!di || !di->posicion.sector) {
        FallaOrden("ColateDesdeCanalon", "ventana sin paso");
        return;
    }
    m_objetoUsado = destino;
    m_saltoVentana = 0;
    SetEstado(EP_CANALON_A_VENTANA);
    m_modoSalto = MODO_SALTO_VENTANA;
    SetPosturaUnidad(POSTURA_EN_VENTANA);
    // No animation is played for this move: after one tick UpdateCanalonAVentana puts him inside.
    // Until then he stays listed on the pipe.
    m_ticksAnimacion = 1;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: entra por %s desde el canalon", m_pBicho->GetNombre(), destino->GetNombre());
}

void MotorPeaton::UpdateCanalonAVentana() {
    if (!CuentaAtrasVentana()) return;
    CBicho* b = m_pBicho;
    const CInfoVentana* info = InfoVentana(m_objetoUsado);
    if (!info || !info->posicion.sector) {
        FallaOrden("ColateDesdeCanalon", "ventana perdida");
        return;
    }
    // The pipe is let go only after the window has been checked, so a lost window leaves him still
    // registered on it.
    if (m_cable) m_cable->RemoveColgado(b);
    m_cable = nullptr;
    Copia3(m_paso.pos, info->posicion.pos);
    m_paso.sector = info->posicion.sector;
    // The recorded place gives x, y and sector; the height is read from the floor so that he
    // stands on it.
    m_paso.pos[2] = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    m_paso.angulo = info->anguloVentana;
    b->SetPosicion(m_paso.pos, m_paso.sector, m_paso.angulo);
    b->SetReferenciaBicho(m_objetoUsado);
    if (!m_congelado) m_peticion.StopAnimacion();
    m_tipoEstado = TEP_LIBRE;
    m_modoSalto = 0;
    SetPosturaUnidad(POSTURA_DE_PIE);
    m_contactosActivos = 1;
    EnterReposo();
    SetAnimacionesMarcha();
    m_estado = ESTADO_MOTOR_LLEGADO;
    plat::Traza("PEATON %s: dentro por %s desde el canalon", b->GetNombre(), m_objetoUsado->GetNombre());
}

// ---- Out onto a cable ----
void MotorPeaton::SalVentanaACable(CBicho* ventana) {
    const CInfoVentana* i = InfoVentana(ventana);
    // The sector of posicion is required at the start because the first step of
    // UpdateVentanaACable moves him to that place.
    const bool puede = i && i->pCable && i->pCable->GetNumNodos() >= 2 && i->tieneInicioSalto && i->posicion.sector;
    const CInfoVentana* info = EmpiezaSalidaVentana(ventana, "SalVentanaACable", puede, "ventana sin cable");
    if (!info) return;
    m_saltoVentana = 1;
    m_cable = info->pCable;
    // Uses the start point as recorded; unlike the jump to the drainpipe, no animation movement is
    // added.
    PonEnVentana(ventana, info->inicioSalto);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    SetEstado(EP_VENTANA_A_CABLE);
    m_modoSalto = MODO_SALTO_VENTANA;
    SetPosturaUnidad(POSTURA_EN_VENTANA);
    m_ticksAnimacion = 1;
    plat::Traza("PEATON %s: sale por %s al cable %s", m_pBicho->GetNombre(), ventana->GetNombre(), m_cable->GetNombre());
}

void MotorPeaton::UpdateVentanaACable() {
    if (!CuentaAtrasVentana()) return;
    CBicho* b = m_pBicho;
    const CInfoVentana* info = InfoVentana(m_objetoUsado);
    // Checked in both steps, since the window or the cable can go away between them.
    if (!info || !info->posicion.sector || !m_cable || m_cable->GetNumNodos() < 2) {
        FallaSalidaVentana("SalVentanaACable", "ventana o cable perdidos");
        return;
    }
    // The move takes two visits to this method. The first puts him outside the window and changes
    // the state; the second, a tick later, takes him to the wire.
    if (m_estadoPeaton == EP_VENTANA_A_CABLE) {
        m_paso.angulo = info->anguloVentana;
        SetEstado(EP_VENTANA_A_CABLE_SALIDA);
        m_modoSalto = MODO_SALTO_VENTANA;
        m_peticion.SetQuieto(QUIETO_CABLE);
        m_ticksAnimacion = 1;
        Copia3(m_paso.pos, info->posicion.pos);
        m_paso.sector = info->posicion.sector;
        b->SetPosicion(m_paso.pos, m_paso.sector, m_paso.angulo);
        b->SetReferenciaBicho(m_objetoUsado);
        return;
    }
    // He starts at the nearer end (the first on a tie), facing along the wire.
    const float* p = b->GetPosicion();
    const CCable::CNodo& n0 = Primero(m_cable);
    const CCable::CNodo& n1 = Ultimo(m_cable);
    const float d0 = Distancia2(p, n0.pos), d1 = Distancia2(p, n1.pos);
    // With 90 to the first node and 40 to the last he starts at the last: m_sentidoCable is 1 and
    // he faces the first.
    const bool desdeUltimo = d1 < d0;
    const CCable::CNodo& n = desdeUltimo ? n1 : n0;
    Copia3(m_paso.pos, n.pos);
    m_sentidoCable = desdeUltimo ? 1 : 0;
    m_anguloObjetivo = desdeUltimo ? RumboHacia(n1.pos, n0.pos) : RumboHacia(n0.pos, n1.pos);
    m_paso.angulo = m_anguloObjetivo;
    b->SetAngulo(m_anguloObjetivo);
    // The node gives x and y; the height is replaced by the hanging height of the cable at that
    // point.
    m_paso.pos[2] = GetAlturaEnCable(m_cable, m_paso.pos);
    CSector* s = b->GetSector();
    CSector* llega = s && s->escenario ? s->escenario->GetSectorDestino(P3(p), P3(m_paso.pos), s) : nullptr;
    // The sector reached from where he is comes first, then the node's own, and his present one
    // only if both are missing.
    m_paso.sector = llega ? llega : (n.sector ? n.sector : s);
    m_tipoEstado = TEP_CABLE;
    m_cable->AddColgado(b);
    EnterParadoEnCable();
    m_modoSalto = 0;
    m_estado = ESTADO_MOTOR_LLEGADO;
    // Applied last: until here his real position is still the one outside the window, which the
    // sector search above starts from.
    ApplyPasoYGiro();
    plat::Traza("PEATON %s: en el cable %s desde %s", b->GetNombre(), m_cable->GetNombre(), m_objetoUsado->GetNombre());
}

// ---- Out onto a hung ladder, or onto a hook's rope ----
void MotorPeaton::SalVentanaAEscala(CBicho* ventana) {
    const CInfoVentana* i = InfoVentana(ventana);
    const bool puede = i && i->escala && GetInfoEscala(i->escala) && i->tieneInicioSalto;
    const CInfoVentana* info = EmpiezaSalidaVentana(ventana, "SalVentanaAEscala", puede, "ventana sin escala");
    if (!info) return;
    m_saltoVentana = 1;
    m_escala = info->escala;
    PonEnVentana(ventana, nullptr);
    // Tells UpdateVentanaAEscalaT1 to use the ladder's hanging place instead of the window's own;
    // that method clears it after use.
    m_salidaPorEscala = 1;
    m_contactosActivos = 0;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    SetEstado(EP_VENTANA_A_ESCALA_T1);
    SetPosturaUnidad(POSTURA_EN_VENTANA);
    PlayMitadVentana(AP_SALIR_VENTANA_A_ESCALA_T1);
    plat::Traza("PEATON %s: sale por %s a la escala %s", m_pBicho->GetNombre(), ventana->GetNombre(), m_escala->GetNombre());
}

void MotorPeaton::SalVentanaAGarfio(CBicho* ventana) {
    const CInfoVentana* i = InfoVentana(ventana);
    const CInfoVentana* gemela = i && i->contraparte ? InfoVentana(i->contraparte) : nullptr;
    // The hook is recorded on the twin, so a window without a twin has no rope to climb onto.
    CBicho* gancho = gemela ? gemela->unidadGancho : nullptr;
    const bool puede = gancho && GetInfoGancho(gancho) && i->tieneInicioSalto;
    const CInfoVentana* info = EmpiezaSalidaVentana(ventana, "SalVentanaAGarfio", puede, "ventana sin gancho");
    if (!info) return;
    m_saltoVentana = 1;
    m_garfio = gancho;
    PonEnVentana(ventana, nullptr);
    m_salidaPorGancho = 1;
    m_contactosActivos = 0;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    SetEstado(EP_VENTANA_A_GARFIO_T1);
    SetPosturaUnidad(POSTURA_EN_VENTANA);
    PlayMitadVentana(AP_SALIR_VENTANA_A_ESCALA_T1);
    // Counted only after the order has been accepted, so a refused one leaves the hook's counters
    // alone. m_seguirTrepando picks which of the two goes up.
    if (CInfoEscala* g = GetInfoGancho(gancho)) m_seguirTrepando ? g->IncBajando() : g->IncArriba();
    plat::Traza("PEATON %s: sale por %s a la cuerda de %s", m_pBicho->GetNombre(), ventana->GetNombre(), gancho->GetNombre());
}

// States 115 and 71: the first half ends on the support's hanging place; the second half settles him.
void MotorPeaton::UpdateVentanaAEscalaT1() {
    if (!CuentaAtrasVentana()) return;
    CBicho* b = m_pBicho;
    // Ladder and rope share both halves; the state alone tells them apart and picks the support's
    // record, place, posture and messages.
    const bool cuerda = m_estadoPeaton == EP_VENTANA_A_GARFIO_T1;
    const CInfoVentana* info = InfoVentana(m_objetoUsado);
    const CInfoVentana* gemela = info && info->contraparte ? InfoVentana(info->contraparte) : nullptr;
    const CInfoEscala* e = cuerda ? GetInfoGancho(m_garfio) : GetInfoEscala(m_escala);
    if (!info || !e) {
        FallaSalidaVentana(cuerda ? "SalVentanaAGarfio" : "SalVentanaAEscala", "ventana o soporte perdidos");
        return;
    }
    const CLugar* lugar = &info->posicion;
    uint32_t rumbo = info->anguloVentana;
    // The window's own place stands unless the support has one with a sector. The rope's comes
    // from the twin's record, the ladder's from this window's.
    if (cuerda && m_salidaPorGancho && gemela && gemela->lugarGancho.sector) {
        lugar = &gemela->lugarGancho;
        rumbo = gemela->anguloGancho;
    } else if (!cuerda && m_salidaPorEscala && info->colgado.sector) {
        lugar = &info->colgado;
        rumbo = info->anguloColgado;
    }
    if (!lugar->sector) {
        FallaSalidaVentana(cuerda ? "SalVentanaAGarfio" : "SalVentanaAEscala", "sin lugar fuera");
        return;
    }
    Copia3(m_paso.pos, lugar->pos);
    m_paso.sector = lugar->sector;
    m_paso.angulo = rumbo;
    b->SetPosicion(m_paso.pos, m_paso.sector, m_paso.angulo);
    b->SetReferenciaBicho(m_objetoUsado);
    SetEstado(cuerda ? EP_VENTANA_A_GARFIO_T2 : EP_VENTANA_A_ESCALA_T2);
    m_peticion.SetQuieto(cuerda ? QUIETO_CUERDA : (e->sabana ? QUIETO_SABANA : QUIETO_ESCALA));
    SetPosturaUnidad(cuerda ? POSTURA_GARFIO : POSTURA_ESCALA);
    PlayMitadVentana(AP_SALIR_VENTANA_A_ESCALA_T2);
    float r[3] = {};
    const int32_t t2 = IdAnimPeaton(AP_SALIR_VENTANA_A_ESCALA_T2);
    if (t2 >= 0) b->GetPosRelGenAnimacion(t2, r);
    // Pins the drawn position for the second half, shifted by the animation's own vertical
    // movement. A place at 300 and a movement of -20 draw him at 280; a value that is not finite
    // counts as 0.
    const float fijo[3] = {m_paso.pos[0], m_paso.pos[1], m_paso.pos[2] + (std::isfinite(r[2]) ? r[2] : 0.0f)};
    b->SetPosOrdAnimacion(fijo);
    m_salidaPorEscala = m_salidaPorGancho = 0;
}

void MotorPeaton::UpdateVentanaAEscalaT2() {
    if (!CuentaAtrasVentana()) return;
    CBicho* b = m_pBicho;
    const bool cuerda = m_estadoPeaton == EP_VENTANA_A_GARFIO_T2;
    if (!InfoVentana(m_objetoUsado) || !(cuerda ? GetInfoGancho(m_garfio) : GetInfoEscala(m_escala))) {
        FallaSalidaVentana(cuerda ? "SalVentanaAGarfio" : "SalVentanaAEscala", "ventana o soporte perdidos");
        return;
    }
    if (!m_congelado) m_peticion.StopAnimacion();
    m_peticion.SetAvance(0);
    m_subiendo = 0;
    m_modoSalto = 0;
    if (cuerda) {
        m_peticion.SetQuieto(QUIETO_CUERDA);
        m_tipoEstado = TEP_GARFIO;
        SetEstado(EP_GARFIO_QUIETO);
        m_contactosActivos = 0;
        CalcSubidaGarfio(false);
        // The rope takes a fixed contour, while the ladder branch leaves its own to
        // SetContornoEscala.
        m_valorContorno = CONTORNO_ESCALA;
    } else {
        const CInfoEscala* e = GetInfoEscala(m_escala);
        m_peticion.SetQuieto(e->sabana ? QUIETO_SABANA : QUIETO_ESCALA);
        m_tipoEstado = TEP_ESCALA;
        EnterQuietoEnEscala();
        SetupTrepar(false);
        SetContornoEscala();
        // Only the ladder keeps a register of its users here, and he enters it as resting once he
        // has settled.
        RegistraEnEscala(USO_QUIETO);
    }
    // Ends the pin set by UpdateVentanaAEscalaT1, for ladder and rope alike, now that he is in the
    // resting state.
    b->ClearPosOrdAnimacion();
    m_estado = ESTADO_MOTOR_LLEGADO;
    plat::Traza("PEATON %s: en %s desde %s", b->GetNombre(), cuerda ? "la cuerda" : "la escala",
                m_objetoUsado->GetNombre());
}

// ---- Out onto the window's facade ----
void MotorPeaton::ExitVentanaAFachada(CBicho* ventana) {
    // A repeated order is ignored while the move runs. During the first half m_tipoEstado is still
    // TEP_LIBRE, so without this the move would start over.
    if (m_estadoPeaton == EP_PASAR_VENTANA_A_FACHADA || m_estadoPeaton == EP_PASAR_VENTANA_A_FACHADA_2) return;
    const CInfoVentana* i = InfoVentana(ventana);
    const CInfoVentana* g = InfoGemela(i);
    const CInfoFachada* f = g ? g->GetInfoFachada() : nullptr;
    // A facade point left at the origin was never placed: the window's frame is not on its facade.
    const bool puesto = g && (g->puntoFachada[0] != 0.0f || g->puntoFachada[1] != 0.0f || g->puntoFachada[2] != 0.0f);
    const CInfoVentana* info =
        EmpiezaSalidaVentana(ventana, "ExitVentanaAFachada", f && f->GetMapa() && puesto, "ventana sin fachada");
    if (!info) return;
    PonEnVentana(ventana, nullptr);
    // With no start point PonEnVentana leaves him at the window's height, so he is lowered to the
    // floor and applied again.
    m_paso.pos[2] = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    ApplyPasoYGiro();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    SetEstado(EP_PASAR_VENTANA_A_FACHADA);
    SetPosturaUnidad(POSTURA_EN_VENTANA);
    PlayMitadVentana(AP_PASAR_VENTANA_A_FACHADA_T1);
    m_contactosActivos = 0;
    plat::Traza("PEATON %s: sale por %s a la fachada %d", m_pBicho->GetNombre(), ventana->GetNombre(), int(f->numero));
}

void MotorPeaton::UpdatePasarVentanaAFachada() {
    if (!CuentaAtrasVentana()) return;
    CBicho* b = m_pBicho;
    // The second half is handled first and returns; below it is the end of the first half, which
    // moves him onto the facade.
    if (m_estadoPeaton == EP_PASAR_VENTANA_A_FACHADA_2) {
        if (!m_congelado) m_peticion.StopAnimacion();
        float v = 0.0f;
        // Read before the contour is replaced below. If the unit has none to give, the value saved
        // earlier is kept.
        m_valorContornoGuardado = b->GetValorContorno(&v) ? v : m_valorContornoGuardado;
        b->SetValorContorno(CONTORNO_COLGADO);
        m_peticion.SetAvance(0);
        m_peticion.SetQuieto(QUIETO_FACHADA);
        SetEstado(EP_QUIETO_FACHADA);
        SetPosturaUnidad(POSTURA_FACHADA);
        m_estado = ESTADO_MOTOR_LLEGADO;
        const CInfoFachada* f = GetFachada();
        plat::Traza("PEATON %s: colgado de la fachada %d a altura %.1f", b->GetNombre(), f ? int(f->numero) : -1,
                    double(m_paso.pos[2]));
        return;
    }
    const CInfoVentana* g = InfoGemela(InfoVentana(m_objetoUsado));
    CInfoFachada* f = g ? g->GetInfoFachada() : nullptr;
    CSector* s = f ? SectorBajoFachada(g->puntoFachada, f) : nullptr;
    // The facade or its ground went away while he was in the window: he stays inside.
    if (!s) {
        FallaSalidaVentana("ExitVentanaAFachada", "fachada perdida");
        return;
    }
    // Set only once the facade and the ground below it are found, so a failure leaves him free
    // inside the room.
    m_tipoEstado = TEP_FACHADA;
    AgarraFachada(f);
    m_paso.angulo = f->GetAnguloFrente();
    // He keeps the height of the facade point, since he hangs there; the sector is that of the
    // ground below.
    Copia3(m_paso.pos, g->puntoFachada);
    m_paso.sector = s;
    b->SetPosicion(m_paso.pos, m_paso.sector, m_paso.angulo);
    b->SetReferenciaBicho(m_objetoUsado);
    SetEstado(EP_PASAR_VENTANA_A_FACHADA_2);
    SetPosturaUnidad(POSTURA_FACHADA);
    PlayMitadVentana(AP_PASAR_VENTANA_A_FACHADA_T2);
    // Targets and arrivals left from an earlier climb are dropped, so he hangs still until a new
    // order comes.
    m_objetivoVerticalValido = m_objetivoLateralValido = 0;
    m_llegaConexion = m_llegaElemento = 0;
}
