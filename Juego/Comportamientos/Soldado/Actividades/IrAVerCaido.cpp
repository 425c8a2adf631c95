// Activity 7: the soldier heard an alarming noise made by a creature now lying on the ground. He tells
// the nearest sniper where it is, walks past the spot watching it, and looks around there.
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/Actividades/ParametrosCombate.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <cmath>
#include <cstring>

namespace {

// The visit runs in two substates: SUB_PASA while the movement manager walks him, then SUB_MIRA
// while the view looks around and a count runs down. StartIrAVerCaido keeps the record in
// m_c.caido, which EntraSubIrAVer reads to choose the route and the gaze. UpdateIrAVer moves from
// the first substate to the second when the walk ends, and RestoreActividad closes the visit. A
// soldier who cannot move never gets that far and reacts with ACT_ENCOGERSE instead.
constexpr int32_t SUB_PASA = 32, SUB_MIRA = 33;
constexpr uint32_t EST_FRANCOTIRADOR = 0x8000;
constexpr int32_t KINDS_CUERPO[] = {27, 28, 32, 33};

// The nearest living sniper of the world's list to the place, the first of equal distances.
CBicho* FranctiradorCercano(const float* pos) {
    CMundo* m = GetMundo();
    if (!m) return nullptr;
    CBicho* mejor = nullptr;
    float mejorD = 0.0f;
    const CLista<CBicho*>& l = m->GetBichos().GetElementos();
    for (const CNodoListaBase* n = l.GetCabeza()->m_sig; n != l.GetCabeza(); n = n->m_sig) {
        CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        // A null entry gets flags 0, so it fails the sniper test and is never dereferenced below.
        const uint32_t f = b ? b->GetFlags(11) : 0;
        if (!(f & EST_FRANCOTIRADOR) || (f & (EST_MUERTO | EST_INACTIVO))) continue;
        const float* p = b->GetPosicion();
        const float dx = p[0] - pos[0], dy = p[1] - pos[1], dz = p[2] - pos[2];
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        // The first candidate is taken through the null test, so the initial 0 in mejorD is never
        // compared.
        if (!mejor || d < mejorD) {
            mejor = b;
            mejorD = d;
        }
    }
    return mejor;
}

} // namespace

int32_t CActividadesSoldado::StartIrAVerCaido(const CRegistroEstimulo& caido) {
    // The argument is a reference and may point into state that the next calls change; the local
    // copy stays whole.
    const CRegistroEstimulo c = caido;
    m_s.PrepareAccion();
    // Stored before ExitModo, so the record is already in place when the start is put off.
    m_c.caido = c;
    if (const int32_t r = m_s.ExitModo(1)) {
        AplazaCombate(r, ACT_IR_A_VER_CAIDO);
        return 0;
    }
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    CBicho* cuerpo = c.bicho.Get();
    if (!m_s.PuedeMoverse()) {
        // Only a dead body is marked as examined; one that is merely lying there is not.
        if (cuerpo && (cuerpo->GetFlags(11) & EST_MUERTO) && m_s.m_pSentidos) m_s.m_pSentidos->MarcaExaminado(cuerpo);
        if (m_s.m_pSentidos)
            for (int32_t k : KINDS_CUERPO)
                m_s.m_pSentidos->SetTimerReaccion(k, 3000);
        return m_s.StartReaccion(ACT_ENCOGERSE);
    }
    if (cuerpo)
        if (CBicho* f = FranctiradorCercano(c.posBicho)) {
            // This place lives on the stack, so the address sent is good only during the call.
            CLugarPercibido l;
            std::memcpy(l.pos, c.posBicho, sizeof l.pos);
            l.sector = c.sectorBicho;
            f->RecibeMensaje(MensajeSentidos::AVISO_206, &l);
            plat::Traza("Soldado %s: avisa al tirador %s", m_s.m_pBicho->GetNombre(), f->GetNombre());
        }
    m_s.EnterActividad(ACT_IR_A_VER_CAIDO, 0);
    m_s.SetIndicadorTemporal(3, 50);
    TrazaCombate("va a ver a %s, caido", cuerpo ? cuerpo->GetNombre() : "-");
    // If the creature has gone, this call ends the visit at once, and the start still returns 0.
    EntraSubIrAVer(SUB_PASA);
    return 0;
}

void CActividadesSoldado::EntraSubIrAVer(int32_t sub) {
    CBicho* yo = m_s.m_pBicho;
    m_s.SetEstado(sub);
    // Handled before the body is looked up, so he still looks around if the creature vanished
    // during the walk.
    if (sub == SUB_MIRA) {
        m_s.m_vista.StartVistazo(2);
        m_c.cuentaCaido = 200;
        return;
    }
    CBicho* cuerpo = m_c.caido.bicho.Get();
    if (!cuerpo) {
        // Nothing to walk to: the visit ends rather than wait for ever.
        TrazaCombate("no hay nadie caido que ver");
        m_s.RestoreActividad();
        return;
    }
    float p[3];
    CSector* s = nullptr;
    // Without a point beyond, he walks to the recorded place; point and sector are replaced
    // together so that they match.
    if (!PuntoMasAlla(yo->GetPosicion(), m_c.caido.posBicho, m_c.caido.sectorBicho, 40.0f, p, &s)) {
        std::memcpy(p, m_c.caido.posBicho, sizeof p);
        s = m_c.caido.sectorBicho;
    }
    if (m_s.m_modo != 3) yo->Flags(11) &= ~(1u << 3);
    if (m_s.m_pGestor) m_s.m_pGestor->RunIrAPosicion(p, s, 3.0f, 0, 4, 0, 6, 75);
    // The walk uses the recorded place, but the gaze uses the creature's present position, which
    // means something only within the same scenario.
    if (cuerpo->GetEscenario() == yo->GetEscenario()) {
        CLugarPercibido l;
        std::memcpy(l.pos, cuerpo->GetPosicion(), sizeof l.pos);
        l.sector = cuerpo->GetSector();
        m_s.m_vista.MirarPunto(l, 73);
    } else {
        m_s.m_vista.ResetVista();
        m_s.m_vista.StartBarrido();
    }
}

void CActividadesSoldado::ExitIrAVer() {
    if (m_s.m_subestado == SUB_PASA && m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_s.m_vista.ResetVista();
    m_s.ClearIndicador();
}

void CActividadesSoldado::UpdateIrAVer() {
    if (m_s.ReactPercepcion(0)) return;
    if (m_s.m_subestado == SUB_PASA) {
        const int32_t e = EstadoMov();
        // A failed walk counts like a finished one: he looks around from wherever he stopped.
        if (e == GESTOR_CUMPLIDO || e == GESTOR_FALLADO) EntraSubIrAVer(SUB_MIRA);
        return;
    }
    // From 200, the 200th call to get here brings the count to 0 and ends the visit in that same
    // call.
    if (m_c.cuentaCaido > 0) --m_c.cuentaCaido;
    if (m_c.cuentaCaido == 0) m_s.RestoreActividad();
}
