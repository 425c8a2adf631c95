// The ends of a cable: taking hold of it at its access point (slot 84) or climbing the access point's
// pole straight up onto it (slot 86: states 89, 80, 90, then 91), and passing from it into the window
// at its end (slot 53, state 112).
#include "Juego/Motores/Peaton/ComunPosteCable.h"

#include "Juego/Geometria/CForma.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Motores/Peaton/VentanasPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/Cables/ComporAccesoCable.h"
#include "Plataforma/Traza.h"

using namespace peaton;
using namespace postecable;

namespace {
constexpr int32_t POSTURA_POSTE = 20;
constexpr int32_t AVANCE_SUBIR_POSTE = 37;
constexpr float VEL_POSTE = 2.0f;

// The record of an access point whose cable has two ends to go along.
CDatosAccesoCable* AccesoUsable(const CBicho* acceso) {
    CDatosAccesoCable* d = GetDatosAccesoCable(acceso);
    CCable* c = d ? d->GetCable() : nullptr;
    return c && c->GetNumNodos() >= 2 ? d : nullptr;
}
bool FormaDePie(const CBicho* b) {
    const CForma* f = b->GetVolumenColision();
    return f && f->tipo == CForma::TIPO_CILINDRO;
}
} // namespace

// ---- From the access point ----

// The orders from an access point: refused while frozen (null, nothing done) and failed unless the
// creature stands free with its footprint and the access point leads onto a cable from a sector.
CDatosAccesoCable* MotorPeaton::EmpiezaOrdenAcceso(CBicho* acceso, const char* orden) {
    if (m_congelado) return nullptr;
    m_paradaPedida = 0;
    CancelManiobra();
    CDatosAccesoCable* d = AccesoUsable(acceso);
    if (!m_pBicho || m_tipoEstado != TEP_LIBRE || !d || !FormaDePie(m_pBicho) || !acceso->GetSector()) {
        FallaOrden(orden, !d ? "no es un acceso de cable" : "estado");
        return nullptr;
    }
    return d;
}

void MotorPeaton::HangFromAccesoCable(CBicho* acceso) {
    CDatosAccesoCable* d = EmpiezaOrdenAcceso(acceso, "HangFromAccesoCable");
    if (!d) return;
    CBicho* b = m_pBicho;
    Copia3(m_paso.pos, acceso->GetPosicion());
    m_paso.sector = acceso->GetSector();
    m_paso.dx = m_paso.dy = 0.0f;
    SetPosicionSector(m_paso.pos, m_paso.sector);
    plat::Traza("PEATON %s: se cuelga del cable desde el acceso %s", b->GetNombre(), acceso->GetNombre());
    AgarraCable(d->GetCable());
}

void MotorPeaton::ClimbPosteACable(CBicho* acceso) {
    CDatosAccesoCable* d = EmpiezaOrdenAcceso(acceso, "ClimbPosteACable");
    if (!d) return;
    CBicho* b = m_pBicho;
    CCable* c = d->GetCable();
    m_cable = c;
    m_poste = nullptr;
    m_pasarACableArriba = 1;
    const float* p = acceso->GetPosicion();
    const float* n0 = c->GetNodo(0).pos;
    const float* n1 = c->GetNodo(c->GetNumNodos() - 1).pos;
    m_sentidoCable = Distancia2_3D(p, n0) < Distancia2_3D(p, n1) ? 1 : 0;
    const float poste[3] = {d->puntoPoste[0], d->puntoPoste[1], p[2]};
    m_anguloObjetivo = RumboHacia(p, poste);
    m_oclusorPuesto = 1;
    Copia3(m_paso.pos, p);
    m_paso.sector = acceso->GetSector();
    m_paso.pos[2] = m_paso.sector->GetAltura(p[0], p[1]);
    m_paso.dx = m_paso.dy = 0.0f;
    SetPosicionSector(m_paso.pos, m_paso.sector);
    Copia3(m_posInicioPoste, m_paso.pos);
    Copia3(m_posPoste, poste);
    Copia3(m_destino, m_paso.pos);
    m_destino[2] = GetAlturaEnCable(c, m_paso.pos) + GetAlturaSalPaloArriba();
    m_subiendo = 1;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: sube por el poste del acceso %s al cable %s", b->GetNombre(), acceso->GetNombre(),
                c->GetNombre());
    if (!Alineado(b->GetAngulo(), m_anguloObjetivo)) {
        m_velGiro = m_velAngularMax;
        SetEstado(EP_GIRAR_HACIA_POSTE_DE_CABLE);
        StartGiroEnSitio(m_anguloObjetivo);
        return;
    }
    b->SetAngulo(m_anguloObjetivo);
    EmpiezaSubirPoste(EP_EMPIEZA_SUBIR_POSTE_A_CABLE);
}

void MotorPeaton::UpdateGirarHaciaPosteDeCable() {
    if (GiraHaciaObjetivo(true)) EmpiezaSubirPoste(EP_EMPIEZA_SUBIR_POSTE_A_CABLE);
}

// The hold is given, and the order reported done, before the climb to the cable starts: whoever gave
// the order sees it done while the creature still climbs.
void MotorPeaton::UpdateEmpiezaSubirPosteACable() {
    if (!Cuenta(m_ticksAnimacion)) return;
    StopAnimacionMovimiento();
    SujetaPosteHecho();
    SetEstado(EP_POSTE_SUBIR_A_CABLE);
    SetPosturaUnidad(POSTURA_POSTE);
    m_peticion.SetAvance(AVANCE_SUBIR_POSTE);
    m_velVertical = VEL_POSTE;
}

void MotorPeaton::UpdatePosteSubirACable() {
    if (!m_cable || m_cable->GetNumNodos() < 2 || !PasoVerticalPoste("ClimbPosteACable")) return;
    if (m_paso.pos[2] > m_destino[2]) {
        // Onto the cable facing away from the end where its pole stands.
        m_sentidoCable = m_sentidoCable ? 0 : 1;
        m_paso.pos[2] = m_destino[2] - GetAlturaSalPaloArriba();
        SalPosteACable();
    }
    ApplyPaso();
}

// ---- Into the window at the end ----

bool MotorPeaton::IsVentanaEntrableDesdeCable(const CBicho* ventana) const {
    const CInfoVentana* info = InfoVentana(ventana);
    const CInfoVentana* gemela = info && info->contraparte ? InfoVentana(info->contraparte) : nullptr;
    return info && !info->IsDisabled() && !(gemela && gemela->IsDisabled()) && info->posicion.sector;
}

void MotorPeaton::EnterVentanaDesdeCable(CBicho* ventana) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CancelManiobra();
    if (!m_pBicho || m_tipoEstado != TEP_CABLE || !m_cable || !IsVentanaEntrableDesdeCable(ventana)) {
        FallaOrden("EnterVentanaDesdeCable", m_tipoEstado != TEP_CABLE ? "no esta en un cable" : "ventana cerrada");
        return;
    }
    EnterCableAVentana(ventana);
}

// The creature lets go of the cable as it goes in: it no longer hangs there.
void MotorPeaton::EnterCableAVentana(CBicho* ventana) {
    CBicho* b = m_pBicho;
    m_objetoUsado = ventana;
    m_saltoVentana = 0;
    if (m_cable) m_cable->RemoveColgado(b);
    plat::Traza("PEATON %s: entra por %s desde el cable %s", b->GetNombre(), ventana->GetNombre(),
                m_cable ? m_cable->GetNombre() : "-");
    m_cable = nullptr;
    SetEstado(EP_CABLE_A_VENTANA);
    m_modoSalto = MODO_SALTO_VENTANA;
    SetPosturaUnidad(POSTURA_EN_VENTANA);
    m_ticksAnimacion = 1;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
}

void MotorPeaton::UpdateCableAVentana() {
    if (!CuentaAtrasVentana()) return;
    CBicho* b = m_pBicho;
    const CInfoVentana* info = InfoVentana(m_objetoUsado);
    if (!info || !info->posicion.sector) {
        FallaOrden("EnterVentanaDesdeCable", "ventana perdida");
        return;
    }
    Copia3(m_paso.pos, info->posicion.pos);
    m_paso.sector = info->posicion.sector;
    m_paso.angulo = info->anguloVentana;
    b->SetPosicion(m_paso.pos, m_paso.sector, m_paso.angulo);
    b->SetReferenciaBicho(m_objetoUsado);
    m_tipoEstado = TEP_LIBRE;
    m_modoSalto = 0;
    SetPosturaUnidad(POSTURA_DE_PIE);
    EnterReposo();
    SetAnimacionesMarcha();
    if (!m_congelado) m_peticion.StopAnimacion();
    m_estado = ESTADO_MOTOR_LLEGADO;
    plat::Traza("PEATON %s: dentro por %s desde el cable", b->GetNombre(), m_objetoUsado->GetNombre());
}
