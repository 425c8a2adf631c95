// Activity 32: sleeping at a post. The sleeper walks to his bed (104) and sleeps there blind (105); a
// seen enemy or a noise wakes him (106): he gets up, walks to where it was (107), looks around for 100
// ticks (108) and goes back to bed through his routine.
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Plataforma/Traza.h"

#include <cstring>

namespace {

// Runs sleeping as a small state machine: StartDormir picks the first sub-state, UpdateDormir
// advances it once per call, and EntraDormir handles both sides of a change, undoing the old
// sub-state when asked and then setting up the new one. The bed is m_vehiculoInicial, and a man
// without one loses his role. When a perception wakes him, CheckDespertar stores its place in
// m_ocio first, and 106 and 107 read it from there. m_ocio.cuenta serves both the getting-up wait
// and the looking around, so 106 and 108 each load it on entry.
constexpr int32_t SUB_VA_A_CAMA = 104, SUB_DUERME = 105, SUB_DESPIERTA = 106, SUB_VA_A_RUIDO = 107,
                  SUB_MIRA_ALREDEDOR = 108;
constexpr int32_t TICKS_MIRA_ALREDEDOR = 100;
constexpr int32_t TICKS_LEVANTARSE = 100;

bool Sentado(const CBicho* b) {
    const COcupacionAsiento* o = b->GetOcupacionAsiento();
    return o && o->IsDentro();
}

} // namespace

int32_t CActividadesSoldado::StartDormir() {
    if (AplazaOcio(0, ACT_DORMIR)) return 0;
    m_s.EnterActividad(ACT_DORMIR, 0);
    // The role is cleared before RestoreActividad, so the restore already runs with ROL_NINGUNO.
    if (!m_vehiculoInicial.Get()) {
        plat::Traza("Soldado %s: dormilon sin cama: deja de serlo", m_s.m_pBicho->GetNombre());
        m_s.m_rol = ComporAlemanScript::ROL_NINGUNO;
        m_s.RestoreActividad();
        return 0;
    }
    EntraDormir(SUB_VA_A_CAMA, false);
    return 0;
}

// With dejar true the old sub-state, still in m_subestado, is undone before the new one is stored.
// Going from 104 to 105 this way stops the walk, then turns his sight off. A sub of 0 only undoes.
void CActividadesSoldado::EntraDormir(int32_t sub, bool dejar) {
    CBicho* yo = m_s.m_pBicho;
    if (dejar) {
        switch (m_s.m_subestado) {
        case SUB_VA_A_CAMA:
        case SUB_VA_A_RUIDO:
            if (m_s.m_pGestor) m_s.m_pGestor->Stop();
            break;
        // Going 105, 106, 107 passes here twice: first to clear the sleeping indicator before 106
        // shows its own, then to clear that one.
        case SUB_DUERME:
        case SUB_DESPIERTA:
            // Whatever takes him out of bed gives him his sight back, not only waking up.
            m_s.ClearIndicador();
            if (Vista* v = yo->GetVista()) v->Activa(true);
            m_s.m_vista.InvalidateCono();
            break;
        case SUB_MIRA_ALREDEDOR:
            m_s.m_vista.ResetVista();
            break;
        default:
            break;
        }
    }
    if (sub == 0) return;
    // Stored before the set-up below, because a branch may call EntraDormir again and the inner
    // call must have the last word.
    m_s.SetEstado(sub);
    CBicho* cama = m_vehiculoInicial.Get();
    switch (sub) {
    case SUB_VA_A_CAMA:
        if (Sentado(yo)) {
            EntraDormir(SUB_DUERME, false);
            return;
        }
        if (m_s.m_modo != 3) yo->Flags(11) &= ~(1u << 3);
        // Without a manager no order is given; UpdateDormir then reads GESTOR_FALLADO and puts him
        // to bed all the same.
        if (m_s.m_pGestor && cama) m_s.m_pGestor->RunIrAPuntoManejo(cama, 3.0f, 0, 0, 0, 6, 75);
        Traza("va a su cama");
        return;
    case SUB_DUERME:
        // Sight comes back in the leaving branch above, so 105 has to be left with dejar true or
        // he stays blind.
        if (Vista* v = yo->GetVista()) v->Activa(false);
        m_s.m_vista.ResetVista();
        m_s.SetIndicadorTemporal(5, -1);
        Traza("se duerme");
        return;
    case SUB_DESPIERTA: {
        m_s.SetIndicadorTemporal(3, 50);
        // An upper limit: UpdateDormir moves on as soon as the seat is empty.
        m_ocio.cuenta = TICKS_LEVANTARSE;
        Traza("se despierta");
        COcupacionAsiento* o = yo->GetOcupacionAsiento();
        // Not being seated, he has nothing to climb out of and walks in this same call; dejar is
        // false, so the indicator just set is kept.
        if (!Sentado(yo)) {
            EntraDormir(SUB_VA_A_RUIDO, false);
            return;
        }
        if (o->GetEstado() == 1)
            o->SetModoConAngulo(1, GetAnguloHaciaPunto(yo->GetPosicion(), m_ocio.posDespertar), true);
        return;
    }
    case SUB_VA_A_RUIDO:
        if (m_s.m_modo != 3) yo->Flags(11) &= ~(1u << 3);
        if (!m_s.m_pGestor || !m_ocio.sectorDespertar) {
            m_s.RestoreActividad();
            return;
        }
        m_s.m_pGestor->RunIrAPosicion(m_ocio.posDespertar, m_ocio.sectorDespertar, 5.5f, 1, 0, 0, 6, 75);
        // Read straight after the order: a walk already fulfilled ends the activity here, while
        // one fulfilled later leads to the looking around.
        if (m_s.m_pGestor->GetEstado() == GESTOR_CUMPLIDO) {
            Traza("el ruido era aqui mismo");
            m_s.RestoreActividad();
        }
        return;
    case SUB_MIRA_ALREDEDOR:
        m_s.m_vista.StartEscaneo();
        m_ocio.cuenta = TICKS_MIRA_ALREDEDOR;
        return;
    default:
        return;
    }
}

void CActividadesSoldado::CheckDespertar() {
    CSentidos* s = m_s.m_pSentidos;
    CPercepcion p;
    // He looks at the news without taking it: whatever woke him is still news once he is up.
    if (s && (s->m_bCabezaCambiada || s->m_bCabezaCambiadaTick || s->m_bRetomarCabeza) &&
        s->GetAgenda().GetCabeza()) {
        s->GetAgenda().GetPrimera(&p);
        bool despierta = false;
        if (p.tipo == 3) {
            std::memcpy(m_ocio.posDespertar, p.estimulo.posBicho, sizeof m_ocio.posDespertar);
            m_ocio.sectorDespertar = p.estimulo.sectorBicho;
            despierta = true;
        } else if (p.tipo == 39 || (p.tipo >= 22 && p.tipo <= 26) || p.tipo == 31) {
            // Types 31 and 39 carry their place in bloqueC, 22 to 26 in the perception itself. If
            // the chosen sector is null, position and sector are both replaced, so the pair still
            // belongs together.
            const float* pos = p.tipo == 39 || p.tipo == 31 ? p.bloqueC.pos : p.pos;
            CSector* sector = p.tipo == 39 || p.tipo == 31 ? p.bloqueC.sector : p.sector;
            if (!sector) {
                pos = p.pos;
                sector = p.sector;
            }
            std::memcpy(m_ocio.posDespertar, pos, sizeof m_ocio.posDespertar);
            m_ocio.sectorDespertar = sector;
            despierta = true;
        }
        if (despierta) {
            plat::Traza("Soldado %s: la percepcion %d lo despierta", m_s.m_pBicho->GetNombre(), p.tipo);
            EntraDormir(SUB_DESPIERTA, true);
            return;
        }
    }
    // A resumed script gets him up even without a perception; UpdateDormir then restores instead
    // of walking to a noise.
    if (m_s.m_flags & ComporAlemanScript::FL_SCRIPT_RETOMADO) EntraDormir(SUB_DESPIERTA, true);
}

void CActividadesSoldado::UpdateDormir() {
    CBicho* yo = m_s.m_pBicho;
    // Tested ahead of the sub-state, so losing the bed ends the activity even while he is off at
    // the noise.
    if (!EnMundo(m_vehiculoInicial.Get())) {
        Traza("su cama ha desaparecido");
        m_s.m_rol = ComporAlemanScript::ROL_NINGUNO;
        m_s.RestoreActividad();
        return;
    }
    switch (m_s.m_subestado) {
    case SUB_VA_A_CAMA: {
        if (m_s.ReactPercepcion(1)) return;
        const int32_t g = m_s.m_pGestor ? m_s.m_pGestor->GetEstado() : GESTOR_FALLADO;
        // A failed walk counts as an arrival, so a blocked path does not keep him awake.
        if (g != GESTOR_CUMPLIDO && g != GESTOR_FALLADO) return;
        if (COcupacionAsiento* o = yo->GetOcupacionAsiento()) o->EnterVehiculo(m_vehiculoInicial.Get(), false);
        EntraDormir(SUB_DUERME, true);
        return;
    }
    case SUB_DUERME:
        CheckDespertar();
        return;
    // The count falls only while he is seated: from 100 it holds him for 100 calls and lets him go
    // on at the 101st.
    case SUB_DESPIERTA:
        // A seat that never lets him out does not keep him in bed for good.
        if (Sentado(yo) && m_ocio.cuenta-- > 0) return;
        if (m_s.m_flags & ComporAlemanScript::FL_SCRIPT_RETOMADO)
            m_s.RestoreActividad();
        else
            EntraDormir(SUB_VA_A_RUIDO, true);
        return;
    case SUB_VA_A_RUIDO: {
        if (m_s.ReactPercepcion(1)) return;
        const int32_t g = m_s.m_pGestor ? m_s.m_pGestor->GetEstado() : GESTOR_FALLADO;
        if (g == GESTOR_CUMPLIDO || g == GESTOR_FALLADO) EntraDormir(SUB_MIRA_ALREDEDOR, true);
        return;
    }
    case SUB_MIRA_ALREDEDOR:
        if (m_s.ReactPercepcion(1)) return;
        if (m_ocio.cuenta != 0) m_ocio.cuenta--;
        // Loaded with 100, the count reaches 0 on the hundredth call, unless ReactPercepcion takes
        // over before.
        if (m_ocio.cuenta == 0) {
            Traza("no ve nada: vuelve a la cama");
            m_s.RestoreActividad();
        }
        return;
    default:
        m_s.RestoreActividad();
        return;
    }
}
