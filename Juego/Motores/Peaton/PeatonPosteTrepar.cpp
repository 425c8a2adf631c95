// Poles: taking hold of a pole from the ground (states 78, 79), climbing up and down it (82), letting go
// at its foot (81), from its top onto the cable that starts there (91), from a cable onto a pole (102),
// and falling off it wounded (14-16). The axis moves and the jump off are in PeatonPoste.cpp.
#include "Juego/Motores/Peaton/ComunPosteCable.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/Postes/ComporPoste.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cmath>

using namespace peaton;
using namespace postecable;

namespace {
constexpr int32_t POSTURA_POSTE = 20, POSTURA_CABLE = 3, POSTURA_PIE_POSTE = 1, POSTURA_DERRIBADO = 8;
// Movement requests climbing up and down the pole; idle holding it and hanging from the cable.
constexpr int32_t AVANCE_SUBIR_POSTE = 37, AVANCE_BAJAR_POSTE = 38, QUIETO_CABLE = 13;
constexpr float VEL_POSTE = 2.0f;
// The climb without a cable ends with the head this far below the pole's top.
constexpr float BAJO_CIMA_POSTE = 20.0f;
constexpr float CONTORNO_POSTE = 20.0f;

const char* Nombre(const CBicho* b) {
    return b ? b->GetNombre() : "-";
}
} // namespace

float MotorPeaton::GetAlturaSalPaloArriba() const {
    float r[3] = {};
    const int32_t id = IdAnimPeaton(AP_SAL_PALO_POR_ARRIBA);
    if (m_pBicho && id >= 0) m_pBicho->GetPosRelGenAnimacion(id, r);
    return std::isfinite(r[2]) ? r[2] : 0.0f;
}

void MotorPeaton::PlayAnimacionDuracion(int32_t cual, bool aunCongelado) {
    const int32_t id = IdAnimPeaton(AnimPeaton(cual));
    m_ticksAnimacion = FramesAnim(id);
    if ((aunCongelado || !m_congelado) && id >= 0) m_peticion.PlayAnimacion(id);
}

// Where the climb ends: at the cable's hanging height (plus the rise of the move onto it) when the
// creature goes on to the cable, else with its head 20 below the pole's top.
void MotorPeaton::SetupTreparPoste() {
    Copia3(m_destino, m_paso.pos);
    CDatosPoste* d = GetDatosPoste(m_poste);
    CCable* c = d ? d->GetCable() : nullptr;
    // A cable needs both its ends to be gone along.
    if (m_pasarACableArriba && c && c->GetNumNodos() >= 2) {
        m_cable = c;
        m_destino[2] = GetAlturaEnCable(c, m_paso.pos) + GetAlturaSalPaloArriba();
        return;
    }
    const float base = m_poste ? m_poste->GetPosicion()[2] : m_paso.pos[2];
    m_destino[2] = base + (d ? d->altura : 0.0f) - m_alturaManos - BAJO_CIMA_POSTE;
}

void MotorPeaton::EmpiezaSubirPoste(int32_t estado) {
    SetEstado(estado);
    SetPosturaUnidad(POSTURA_POSTE);
    ClearAnimacionGiro();
    PlayAnimacionDuracion(AP_EMPIEZA_SUBIR_PALO);
    SetFormaPostura(m_alturaManos, m_alturaManos, CONTORNO_POSTE, false);
    m_contactosActivos = 0;
}

void MotorPeaton::SujetaPosteHecho() {
    EnterSujetoAPoste();
    m_estado = ESTADO_MOTOR_LLEGADO;
}

// ---- The orders ----

void MotorPeaton::ClimbPoste(CBicho* poste, uint8_t aCable) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CancelManiobra();
    CBicho* b = m_pBicho;
    CDatosPoste* d = GetDatosPoste(poste);
    if (!b || m_tipoEstado != TEP_LIBRE || !d) {
        FallaOrden("ClimbPoste", !d ? "no es un poste" : "estado");
        return;
    }
    m_pasarACableArriba = d->GetCable() ? aCable : 0;
    m_poste = poste;
    m_subiendo = 1;
    m_velVertical = VEL_POSTE;
    Copia3(m_posPoste, poste->GetPosicion());
    Copia3(m_posInicioPoste, b->GetPosicion());
    m_anguloObjetivo = RumboHacia(b->GetPosicion(), poste->GetPosicion());
    // The grip point whatever its validity; off every sector the creature stays where it is.
    float p[3];
    CSector* s = nullptr;
    d->GetPuntoAgarre(p, &s);
    if (!s) {
        Copia3(p, b->GetPosicion());
        s = b->GetSector();
    }
    Copia3(m_paso.pos, p);
    m_paso.sector = s;
    m_paso.dx = m_paso.dy = 0.0f;
    SetPosicionSector(p, s);
    SetupTreparPoste();
    m_oclusorPuesto = 1;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: se agarra al poste %s%s", b->GetNombre(), poste->GetNombre(),
                m_pasarACableArriba ? " para subir al cable" : "");
    if (!Alineado(b->GetAngulo(), m_anguloObjetivo)) {
        m_velGiro = m_velAngularMax;
        SetEstado(EP_GIRAR_HACIA_POSTE);
        StartGiroEnSitio(m_anguloObjetivo);
        return;
    }
    b->SetAngulo(m_anguloObjetivo);
    EmpiezaSubirPoste();
}

void MotorPeaton::ClimbUpPoste(uint8_t aCable) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CancelManiobra();
    CBicho* b = m_pBicho;
    CDatosPoste* d = GetDatosPoste(m_poste);
    if (!b || m_tipoEstado != TEP_PALO || !d) {
        FallaOrden("ClimbUpPoste", "no esta en un poste");
        return;
    }
    m_pasarACableArriba = d->GetCable() ? aCable : 0;
    Copia3(m_paso.pos, b->GetPosicion());
    m_paso.sector = b->GetSector();
    SetupTreparPoste();
    m_subiendo = 1;
    m_velVertical = VEL_POSTE;
    SetEstado(EP_POSTE_TREPAR);
    StopAnimacionMovimiento();
    SetPosturaUnidad(POSTURA_POSTE);
    m_peticion.SetAvance(AVANCE_SUBIR_POSTE);
    m_contactosActivos = 0;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: sube por el poste %s%s", b->GetNombre(), Nombre(m_poste),
                m_pasarACableArriba ? " hasta el cable" : "");
}

void MotorPeaton::ClimbDownPoste() {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CancelManiobra();
    CBicho* b = m_pBicho;
    if (!b || m_tipoEstado != TEP_PALO || !m_poste) {
        FallaOrden("ClimbDownPoste", "no esta en un poste");
        return;
    }
    if (!Andable(b->GetSector())) {
        // Over ground nobody stands on: back above where the climb began, facing the pole.
        const float z = b->GetPosicion()[2];
        const float q[3] = {m_posInicioPoste[0], m_posInicioPoste[1], z};
        const CEscenario* e = b->GetSector() ? b->GetSector()->escenario : nullptr;
        CSector* s = e ? e->GetSectorBajo(q[0], q[1], q[2]) : nullptr;
        Copia3(m_paso.pos, q);
        m_paso.sector = s ? s : b->GetSector();
        m_paso.angulo = RumboHacia(m_posInicioPoste, m_posPoste);
        ApplyPasoYGiro();
    }
    m_subiendo = 0;
    m_velVertical = -VEL_POSTE;
    Copia3(m_destino, b->GetPosicion());
    m_destino[2] = m_poste->GetPosicion()[2];
    SetEstado(EP_POSTE_TREPAR);
    StopAnimacionMovimiento();
    SetPosturaUnidad(POSTURA_POSTE);
    m_peticion.SetAvance(AVANCE_BAJAR_POSTE);
    m_contactosActivos = 0;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: baja por el poste %s", b->GetNombre(), m_poste->GetNombre());
}

void MotorPeaton::MoveCableAPoste(CBicho* poste) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CancelManiobra();
    CBicho* b = m_pBicho;
    if (!b || m_tipoEstado != TEP_CABLE || !m_cable || !GetDatosPoste(poste)) {
        FallaOrden("MoveCableAPoste", "no esta en un cable o no es un poste");
        return;
    }
    StopAnimacionMovimiento();
    if (m_estadoPeaton == EP_CABLE_GIRAR_RUTA) TerminaGiroEnCable();
    float p[3];
    CSector* s = nullptr;
    if (!m_cable->GetPuntoAcceso(poste, p, b->GetPosicion(), &s) || !Andable(s)) {
        FallaOrden("MoveCableAPoste", "el poste no toca el cable sobre suelo");
        return;
    }
    p[2] = b->GetPosicion()[2];
    Copia3(m_paso.pos, p);
    m_paso.sector = b->GetSector();
    m_paso.dx = m_paso.dy = 0.0f;
    SetPosicionSector(p, b->GetSector());
    m_poste = poste;
    Copia3(m_posPoste, poste->GetPosicion());
    // Climbing down over ground nobody stands on comes back to the pole's foot under this point.
    Copia3(m_posInicioPoste, p);
    m_oclusorPuesto = 1;
    m_anguloObjetivo = RumboHacia(p, poste->GetPosicion());
    // The turn ends with the animation.
    const uint32_t n = std::max<uint32_t>(1, FramesAnim(IdAnimPeaton(AP_SAL_DE_BARRA_A_POSTE)));
    m_velGiro = AbsDiferenciaAngulos(b->GetAngulo(), m_anguloObjetivo) / n;
    m_cable->RemoveColgado(b);
    plat::Traza("PEATON %s: pasa del cable %s al poste %s", b->GetNombre(), m_cable->GetNombre(), poste->GetNombre());
    m_cable = nullptr;
    SetEstado(EP_SAL_DE_CABLE_A_POSTE);
    ClearAnimacionGiro();
    PlayAnimacionDuracion(AP_SAL_DE_BARRA_A_POSTE);
    if (m_ticksAnimacion == 0) m_ticksAnimacion = 1;
    SetPosturaUnidad(POSTURA_POSTE);
    m_contactosActivos = 0;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
}

// ---- The states ----

void MotorPeaton::UpdateGirarHaciaPoste() {
    if (GiraHaciaObjetivo(true)) EmpiezaSubirPoste();
}

void MotorPeaton::UpdateEmpiezaSubirPoste() {
    if (!Cuenta(m_ticksAnimacion)) return;
    StopAnimacionMovimiento();
    SujetaPosteHecho();
    plat::Traza("PEATON %s: sujeto al poste %s", m_pBicho->GetNombre(), Nombre(m_poste));
}

// The step straight up or down the pole by `velVertical`; false, with the order failed, when it is
// refused or blocked.
bool MotorPeaton::PasoVerticalPoste(const char* orden) {
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    m_paso.pos[0] = p[0];
    m_paso.pos[1] = p[1];
    m_paso.pos[2] = p[2] + m_velVertical;
    m_paso.dx = m_paso.dy = 0.0f;
    m_paso.sector = b->GetSector();
    m_paso.angulo = b->GetAngulo();
    m_paso.giro = 0;
    if (IsPasoPermitido(&m_paso) && !TestColisionPaso(&m_paso, 0)) return true;
    FallaOrden(orden, "paso bloqueado");
    return false;
}

// From the pole's top onto the cable, facing along it by `sentidoCable`.
void MotorPeaton::SalPosteACable() {
    CBicho* b = m_pBicho;
    m_anguloObjetivo = GetRumboCable(m_cable, m_sentidoCable);
    b->SetAngulo(m_anguloObjetivo);
    m_paso.angulo = m_anguloObjetivo;
    SetEstado(EP_SAL_POSTE_A_CABLE);
    SetPosturaUnidad(POSTURA_CABLE);
    PlayAnimacionDuracion(AP_SAL_PALO_POR_ARRIBA);
    plat::Traza("PEATON %s: sale del poste %s al cable %s", b->GetNombre(), Nombre(m_poste), m_cable->GetNombre());
}

void MotorPeaton::UpdatePosteTrepar() {
    if (!PasoVerticalPoste("Poste")) return;
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    if (m_subiendo && m_paso.pos[2] >= m_destino[2]) {
        m_paso.pos[2] = m_destino[2];
        if (!m_pasarACableArriba || !m_cable || m_cable->GetNumNodos() < 2) {
            ApplyPaso();
            SujetaPosteHecho();
            plat::Traza("PEATON %s: arriba del poste %s", b->GetNombre(), Nombre(m_poste));
            return;
        }
        // Onto the cable, facing the nearer of its ends.
        const float* n0 = m_cable->GetNodo(0).pos;
        const float* n1 = m_cable->GetNodo(m_cable->GetNumNodos() - 1).pos;
        m_sentidoCable = Distancia2_3D(p, n0) < Distancia2_3D(p, n1) ? 1 : 0;
        SalPosteACable();
        ApplyPaso();
        return;
    }
    if (!m_subiendo && m_paso.pos[2] <= m_destino[2]) {
        m_paso.pos[2] = m_destino[2];
        SetEstado(EP_TERMINA_BAJAR_POSTE);
        SetPosturaUnidad(POSTURA_PIE_POSTE);
        PlayAnimacionDuracion(AP_TERMINA_BAJAR_PALO);
    }
    ApplyPaso();
}

void MotorPeaton::EndTerminaBajarPoste() {
    m_oclusorPuesto = 0;
    StopAnimacionMovimiento();
    EnterReposo();
    m_tipoEstado = TEP_LIBRE;
    RefreshPostura();
    SetAnimacionesMarcha();
    plat::Traza("PEATON %s: al pie del poste %s", m_pBicho->GetNombre(), Nombre(m_poste));
    m_poste = nullptr;
}

void MotorPeaton::UpdateTerminaBajarPoste() {
    if (Cuenta(m_ticksAnimacion)) EndTerminaBajarPoste();
}

void MotorPeaton::EndSalPosteACable() {
    CBicho* b = m_pBicho;
    if (!m_cable) {
        FallaOrden("Poste", "sin cable");
        return;
    }
    float p[3];
    CSector* s = nullptr;
    GetPuntoAgarreCable(m_cable, p, &s);
    p[2] = b->GetPosicion()[2] - GetAlturaSalPaloArriba();
    Copia3(m_paso.pos, p);
    m_paso.sector = s ? s : b->GetSector();
    m_paso.dx = m_paso.dy = 0.0f;
    ApplyPaso();
    m_cable->AddColgado(b);
    m_oclusorPuesto = 0;
    StopAnimacionMovimiento();
    m_subiendo = 0;
    SetEstado(EP_COLGADO_DE_CABLE);
    m_contactosActivos = 0;
    m_peticion.SetAvance(0);
    m_peticion.SetQuieto(QUIETO_CABLE);
    m_estado = ESTADO_MOTOR_LLEGADO;
    plat::Traza("PEATON %s: cuelga del cable %s", b->GetNombre(), m_cable->GetNombre());
}

void MotorPeaton::UpdateSalPosteACable() {
    if (Cuenta(m_ticksAnimacion)) EndSalPosteACable();
}

void MotorPeaton::EndSalDeCableAPoste() {
    CBicho* b = m_pBicho;
    Copia3(m_paso.pos, b->GetPosicion());
    m_paso.pos[2] += GetAlturaSalPaloArriba();
    m_paso.sector = b->GetSector();
    m_paso.dx = m_paso.dy = 0.0f;
    ApplyPaso();
    b->SetAngulo(m_anguloObjetivo);
    StopAnimacionMovimiento();
    SetPosturaUnidad(POSTURA_POSTE);
    SujetaPosteHecho();
    plat::Traza("PEATON %s: sujeto al poste %s", b->GetNombre(), Nombre(m_poste));
}

void MotorPeaton::UpdateSalDeCableAPoste() {
    CalcGiroPaso();
    ApplyGiroPaso();
    if (Cuenta(m_ticksAnimacion)) EndSalDeCableAPoste();
}

// ---- Falling off wounded ----

void MotorPeaton::StartPosteCaerHerido() {
    CBicho* b = m_pBicho;
    SetEstado(EP_POSTE_CAER_HERIDO_T1);
    if (Animador* a = b->GetAnimador()) a->ClearHerido();
    m_peticion.SetAvance(0);
    m_congelado = 1;
    m_contactosActivos = 0;
    m_flags |= FLAG_MOTOR_CONGELADO;
    SetPosturaUnidad(POSTURA_DERRIBADO);
    PlayAnimacionDuracion(AP_POSTE_CAERSE_HERIDO_T1, true);
    if (m_ticksAnimacion == 0) m_ticksAnimacion = 1;
    m_oclusorPuesto = 0;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: cae herido del poste %s", b->GetNombre(), Nombre(m_poste));
}

void MotorPeaton::UpdatePosteCaerHeridoT1() {
    if (!Cuenta(m_ticksAnimacion)) return;
    SetEstado(EP_POSTE_CAER_HERIDO_T2);
    PlayAnimacionDuracion(AP_POSTE_CAERSE_HERIDO_T2, true);
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    m_velVertical = 0.0f;
}

void MotorPeaton::UpdatePosteCaerHeridoT2() {
    CBicho* b = m_pBicho;
    m_bichoBloqueante = nullptr;
    CalcPasoCaidaFrenada();
    const bool fin = !IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0);
    if (!fin) {
        const CSector* s = m_paso.sector;
        const float suelo = s->GetAltura(m_paso.pos[0], m_paso.pos[1]);
        if (suelo < m_paso.pos[2]) {
            ApplyPaso();
            return;
        }
        m_paso.pos[2] = suelo;
        ApplyPaso();
    }
    SetEstado(EP_POSTE_CAER_HERIDO_T3);
    PlayAnimacionDuracion(AP_POSTE_CAERSE_HERIDO_T3, true);
    if (m_ticksAnimacion == 0) m_ticksAnimacion = 1;
    (void)b;
}

void MotorPeaton::UpdatePosteCaerHeridoT3() {
    if (!Cuenta(m_ticksAnimacion)) return;
    m_poste = nullptr;
    EnterTumbado();
    m_estado = ESTADO_MOTOR_LLEGADO;
}

// The fall of a frozen creature whose railing jump did not land: the pole's wounded fall from the air,
// carrying on along the jump; a step that is refused or blocked lands him where he is.
void MotorPeaton::StartCaidaHerido(float velVertical) {
    SetEstado(EP_CAIDA_HERIDO);
    m_contactosActivos = 0;
    m_velocidad[0] = m_paso.dx;
    m_velocidad[1] = m_paso.dy;
    m_velVertical = velVertical;
    // The jump's own landing sector holds no more: he comes down on whatever floor is under him.
    m_sectorCaida = nullptr;
    SetPosturaUnidad(POSTURA_DERRIBADO);
    PlayAnimacionDuracion(AP_POSTE_CAERSE_HERIDO_T2, true);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: cae herido de la baranda", m_pBicho->GetNombre());
}

void MotorPeaton::UpdateCaidaHerido() {
    CBicho* b = m_pBicho;
    CalcPasoCaidaFrenada();
    m_bichoBloqueante = nullptr;
    if (!m_paso.sector || !IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) {
        CSector* propio = b->GetSector();
        if (!propio) {
            // No floor anywhere under him: the fall cannot land.
            plat::Traza("PEATON %s: su caida no tiene suelo", b->GetNombre());
            FailOrden();
            return;
        }
        // Blocked on the way: he comes straight down where he is, never left hanging in the air.
        Copia3(m_paso.pos, b->GetPosicion());
        const float suelo = propio->GetAltura(m_paso.pos[0], m_paso.pos[1]);
        if (suelo < m_paso.pos[2]) m_paso.pos[2] = suelo;
        m_paso.sector = propio;
        m_paso.dx = m_paso.dy = 0.0f;
        ApplyPaso();
        SetEstado(EP_POSTE_CAER_HERIDO_T3);
        PlayAnimacionDuracion(AP_POSTE_CAERSE_HERIDO_T3, true);
        if (m_ticksAnimacion == 0) m_ticksAnimacion = 1;
        return;
    }
    const float suelo = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    if (suelo > m_paso.pos[2]) {
        m_paso.pos[2] = suelo;
        SetEstado(EP_ATERRIZAJE_HERIDO);
        PlayAnimacionDuracion(AP_POSTE_CAERSE_HERIDO_T3, true);
        if (m_ticksAnimacion == 0) m_ticksAnimacion = 1;
        plat::Traza("PEATON %s: cae al suelo en (%.0f, %.0f, %.0f)", b->GetNombre(), double(m_paso.pos[0]),
                    double(m_paso.pos[1]), double(m_paso.pos[2]));
    }
    ApplyPaso();
}

void MotorPeaton::UpdateAterrizajeHerido() {
    if (!Cuenta(m_ticksAnimacion)) return;
    // He lies where he came down, as off a pole.
    EnterTumbado();
    m_estado = ESTADO_MOTOR_LLEGADO;
}

void MotorPeaton::TestPosteCablePerdido() {
    if (m_congelado || !m_pBicho) return;
    if (m_tipoEstado == TEP_PALO && m_poste && !m_poste->EstaVivo()) {
        plat::Traza("PEATON %s: el poste %s ya no esta", m_pBicho->GetNombre(), m_poste->GetNombre());
        StartPosteCaerHerido();
        return;
    }
    if ((m_tipoEstado == TEP_CABLE || m_tipoEstado == TEP_BARRA) && m_cable) {
        // A cable out of the world's list may be gone: only the pointer is compared then.
        const auto& cables = GetCables();
        const bool enMundo = std::find(cables.begin(), cables.end(), m_cable) != cables.end();
        if (enMundo && m_cable->IsValido()) return;
        plat::Traza("PEATON %s: el cable ya no esta", m_pBicho->GetNombre());
        if (enMundo) m_cable->RemoveColgado(m_pBicho);
        m_cable = nullptr;
        StartCableCaerHerido(false);
    }
}
