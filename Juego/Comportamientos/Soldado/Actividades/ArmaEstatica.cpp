// Activity 30: the static gun. The operator walks to his gun and sits at it (94), turns it to its rest
// heading (100) and waits (95); an enemy seen at 150 units or more gets the gun turned to him (96,
// message 25), fired at (97, message 24) and watched after each shot (98, 40 ticks); a lost one 50
// more ticks (99) and the gun goes back to rest. Noises turn the gun to them for 50 ticks (101). An
// enemy nearer than 150 units makes him release the gun (26) and deal with it himself.
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Plataforma/Traza.h"

#include <cstdlib>
#include <cstring>

namespace {

// Runs the gun's operator as a state machine in which the man perceives and decides while the gun
// is moved and fired through messages. StartArmaEstatica seats him or sends him walking; from then
// on UpdateArmaEstatica first takes in a perception and then advances the substate. EntraArma
// holds the entry work of the substates, so a change normally goes through it. The methods share
// m_ocio, with the current target, the last one, the point to aim at and the countdown, and
// m_vehiculoInicial, which is the gun.
constexpr int32_t SUB_VA_AL_ARMA = 94, SUB_REPOSO = 95, SUB_APUNTA = 96, SUB_DISPARA = 97, SUB_TRAS_DISPARO = 98,
                  SUB_PERDIDO = 99, SUB_A_REPOSO = 100, SUB_APUNTA_PUNTO = 101;
constexpr int32_t MSG_DISPARA_A = 24, MSG_GIRA_ARMA = 25, MSG_SUELTA_ARMA = 26;
// The square of 150, compared with Dist2, which takes no square root.
constexpr float DIST2_MINIMA = 22500.0f;
// Five degrees as a binary angle.
constexpr uint32_t CINCO_GRADOS = 59652323u;


bool Sentado(const CBicho* b) {
    const COcupacionAsiento* o = b->GetOcupacionAsiento();
    return o && o->IsDentro();
}

float Dist2(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

// Returns 0 without a target, 1 if the gun can be used on it and 2 if it is too near. Offsets of
// 100 and 100 give 20000, so 2; 90 and 120 give exactly 22500, which is no longer below the limit,
// so 1. Without a gun the distance is measured from the man.
int32_t CActividadesSoldado::GetTiroArmaEstatica(CBicho* c) const {
    CBicho* arma = m_vehiculoInicial.Get();
    if (!c) return 0;
    // The guns here have no firing area of their own: only the distance counts.
    const float* desde = arma ? arma->GetPosicion() : m_s.m_pBicho->GetPosicion();
    return Dist2(desde, c->GetPosicion()) < DIST2_MINIMA ? 2 : 1;
}

int32_t CActividadesSoldado::StartArmaEstatica(const float* pos, CSector* sector) {
    // The point counts only with its sector: later code tests sectorObjetivo alone to know whether
    // there is a point to aim at.
    if (pos && sector) {
        std::memcpy(m_ocio.posObjetivo, pos, sizeof m_ocio.posObjetivo);
        m_ocio.sectorObjetivo = sector;
    } else {
        std::memset(m_ocio.posObjetivo, 0, sizeof m_ocio.posObjetivo);
        m_ocio.sectorObjetivo = nullptr;
    }
    const float copia[3] = {m_ocio.posObjetivo[0], m_ocio.posObjetivo[1], m_ocio.posObjetivo[2]};
    CSector* sectorCopia = m_ocio.sectorObjetivo;
    // Puts the point back into m_ocio if the activity is postponed. It captures the copies by
    // reference, so it may be called only while this method is still running.
    auto guarda = [&] {
        std::memcpy(m_ocio.posObjetivo, copia, sizeof copia);
        m_ocio.sectorObjetivo = sectorCopia;
    };
    if (AplazaOcio(0, ACT_ARMA_ESTATICA, guarda)) return 0;
    CBicho* yo = m_s.m_pBicho;
    CBicho* arma = m_vehiculoInicial.Get();
    m_s.EnterActividad(ACT_ARMA_ESTATICA, 0);
    if (!arma) {
        plat::Traza("Soldado %s: sin arma estatica: deja de ser su servidor", yo->GetNombre());
        m_s.m_rol = ComporAlemanScript::ROL_NINGUNO;
        m_s.RestoreActividad();
        return 0;
    }
    m_ocio.objetivo.Clear();
    m_ocio.bApuntado = 0;
    if (!Sentado(yo)) {
        // Set before the walk is requested. If he can move but has no manager, he still waits in
        // this substate, and the next update treats the missing manager as a failed walk and seats
        // him.
        m_s.SetEstado(SUB_VA_AL_ARMA);
        if (m_s.PuedeMoverse()) {
            if (m_s.m_pGestor) m_s.m_pGestor->RunIrAPuntoManejo(arma, 5.5f, 1, m_s.m_postura.GetModo(), 0, 6, 1);
            plat::Traza("Soldado %s: modo 2 actividad 30: va al arma %s", yo->GetNombre(), arma->GetNombre());
            return 0;
        }
        // He cannot walk, so he is put in the seat directly and goes on below as if he had
        // arrived.
        if (COcupacionAsiento* o = yo->GetOcupacionAsiento()) o->EnterVehiculo(arma, false);
    }
    plat::Traza("Soldado %s: modo 2 actividad 30: sirve el arma %s", yo->GetNombre(), arma->GetNombre());
    EntraArma(m_ocio.sectorObjetivo ? SUB_APUNTA_PUNTO : SUB_A_REPOSO);
    return 0;
}

// Leaves the current substate, stops the manager and does the entry work of the new one. It can
// call itself: firing without a target or a gun turns straight into SUB_PERDIDO.
void CActividadesSoldado::EntraArma(int32_t sub) {
    // Must come before SetEstado, because it looks at the substate being left. The bit is thus set
    // only while in SUB_DISPARA, and the nested call to SUB_PERDIDO clears it too.
    if (m_s.m_subestado == SUB_DISPARA && m_s.m_pSentidos) m_s.m_pSentidos->m_estadoCompor &= ~2u;
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_s.SetEstado(sub);
    CBicho* arma = m_vehiculoInicial.Get();
    switch (sub) {
    case SUB_APUNTA:
        ApuntarA(GetPosEstimulo(m_ocio.objetivo));
        return;
    case SUB_DISPARA:
        if (m_s.m_pSentidos) m_s.m_pSentidos->m_estadoCompor |= 2u;
        if (GetBichoEstimulo(m_ocio.objetivo) && arma) {
            CDisparoA d{};
            std::memcpy(d.pos, GetPosEstimulo(m_ocio.objetivo), sizeof d.pos);
            plat::Traza("Soldado %s: dispara el arma %s sobre (%.0f %.0f)", m_s.m_pBicho->GetNombre(),
                        arma->GetNombre(), double(d.pos[0]), double(d.pos[1]));
            arma->RecibeMensaje(MSG_DISPARA_A, &d);
        } else {
            EntraArma(SUB_PERDIDO);
        }
        return;
    case SUB_TRAS_DISPARO:
        // Counted down in UpdateArmaEstatica: 40 updates bring it to 0 and the next one moves on.
        m_ocio.cuenta = 40;
        return;
    case SUB_PERDIDO:
        m_ocio.cuenta = 50;
        return;
    case SUB_A_REPOSO:
        if (arma) {
            CGiroArma g{m_anguloInicial, 2000.0f};
            arma->RecibeMensaje(MSG_GIRA_ARMA, &g);
        }
        return;
    case SUB_APUNTA_PUNTO:
        ApuntarA(m_ocio.posObjetivo);
        m_ocio.cuenta = 50;
        return;
    default:
        return;
    }
}

// Compares the bearing to the point with the man's own heading, not the gun's. Within five degrees
// it only sets bApuntado; beyond that it clears it and tells the gun to turn.
void CActividadesSoldado::ApuntarA(const float* punto) {
    CBicho* yo = m_s.m_pBicho;
    const uint32_t rumbo = GetAnguloHaciaPunto(yo->GetPosicion(), punto);
    // The unsigned subtraction wraps and the signed cast gives the shorter way round: bearing
    // 10000000 against heading 4290000000 gives 14967296, a small turn across zero. Widening to 64
    // bits keeps the absolute value of the lowest 32-bit number representable.
    const int64_t dif = std::llabs(int64_t(int32_t(rumbo - yo->GetAngulo())));
    if (uint64_t(dif) <= CINCO_GRADOS) {
        m_ocio.bApuntado = 1;
        return;
    }
    m_ocio.bApuntado = 0;
    if (CBicho* arma = m_vehiculoInicial.Get()) {
        CGiroArma g{rumbo, 2000.0f};
        arma->RecibeMensaje(MSG_GIRA_ARMA, &g);
    }
}

// Takes one perception and returns true if it used up the tick. The target is cleared first, so
// objetivo holds only what was perceived in this update; ultimoObjetivo outlasts it.
bool CActividadesSoldado::CheckPercepcionArmaEstatica() {
    m_ocio.objetivo.Clear();
    CPercepcion p;
    if (!TomaPercepcion(&p)) return false;
    const int32_t sub = m_s.m_subestado;
    const int32_t d = m_s.m_disparo.GetEstado();
    switch (p.tipo) {
    case 1:
        if (!p.estimulo.bicho.Get()) {
            m_s.ClearIndicador();
            m_s.RestoreActividad();
        }
        return false;
    case 3:
    case 6:
    case 7: {
        CBicho* c = p.estimulo.bicho.Get();
        if (!c || (c->GetFlags(11) & (EST_MUERTO | EST_INACTIVO)) || d == 1 || d == 3 || d == 5) return false;
        m_ocio.objetivo = m_ocio.ultimoObjetivo = p.estimulo;
        if (GetTiroArmaEstatica(c) == 1) {
            // Only from these waiting substates does he start to aim. While aiming, firing or
            // watching after a shot, the cycle goes on with the refreshed target, and while
            // walking he keeps walking.
            if (sub == SUB_REPOSO || sub == SUB_PERDIDO || sub == SUB_A_REPOSO || sub == SUB_APUNTA_PUNTO) {
                EntraArma(SUB_APUNTA);
                m_s.m_vista.FollowEstimulo(&m_ocio.objetivo, 146);
                Traza("apunta el arma");
            }
            return false;
        }
        CBicho* arma = m_vehiculoInicial.Get();
        // While still walking he does not hold the gun, so there is nothing to release.
        if (sub != SUB_VA_AL_ARMA && arma) arma->RecibeMensaje(MSG_SUELTA_ARMA, m_s.m_pBicho);
        Traza("el enemigo esta demasiado cerca: deja el arma");
        m_s.m_reaccion = p;
        m_s.ReaccionaEnemigo(p.estimulo);
        m_s.m_vista.ResetVista();
        m_s.m_pBicho->SetAngulo(GetAnguloHaciaPunto(m_s.m_pBicho->GetPosicion(), c->GetPosicion()));
        return true;
    }
    case 9:
    case 10:
        m_s.m_reaccion = p;
        StartVistaAzul(p.estimulo);
        return true;
    case 22:
    case 24:
    case 25:
        // A noise is ignored while he walks to the gun, since entering the new substate would stop
        // the walk.
        if (m_s.m_bOyeSonidos && sub != SUB_VA_AL_ARMA) {
            std::memcpy(m_ocio.posObjetivo, p.pos, sizeof m_ocio.posObjetivo);
            m_ocio.sectorObjetivo = p.sector;
            EntraArma(SUB_APUNTA_PUNTO);
        }
        return false;
    case 23:
        // This kind brings its places in bloqueA; the one at index 1 is used, and only if it has a
        // sector.
        if (m_s.m_bOyeSonidos && p.bloqueA.sector[1]) {
            std::memcpy(m_ocio.posObjetivo, p.bloqueA.pos[1], sizeof m_ocio.posObjetivo);
            m_ocio.sectorObjetivo = p.bloqueA.sector[1];
            EntraArma(SUB_APUNTA_PUNTO);
        }
        return false;
    default:
        return false;
    }
}

void CActividadesSoldado::UpdateArmaEstatica() {
    CBicho* yo = m_s.m_pBicho;
    if (!EnMundo(m_vehiculoInicial.Get())) {
        Traza("su arma ha desaparecido");
        m_s.m_rol = ComporAlemanScript::ROL_NINGUNO;
        m_s.RestoreActividad();
        return;
    }
    if (CheckPercepcionArmaEstatica()) {
        // A target together with true comes from the too-near case; if he is still seated, the aim
        // is brought round to it.
        if (GetBichoEstimulo(m_ocio.objetivo) && Sentado(yo)) ApuntarA(GetPosEstimulo(m_ocio.objetivo));
        return;
    }
    // The perception may have ended the activity through RestoreActividad while returning false,
    // so the substate is trusted only after this test.
    if (m_s.m_modo != 2 || m_s.m_actividad != ACT_ARMA_ESTATICA) return;
    const bool hay = GetBichoEstimulo(m_ocio.objetivo) != nullptr;
    auto mira = [&] {
        if (!hay) return;
        CLugarPercibido l;
        std::memcpy(l.pos, GetPosEstimulo(m_ocio.objetivo), sizeof l.pos);
        l.sector = GetSectorEstimulo(m_ocio.objetivo);
        m_s.m_vista.MirarPunto(l, 73);
    };
    // Read again after the perception, so a substate entered there already runs its first step in
    // this same update.
    switch (m_s.m_subestado) {
    case SUB_VA_AL_ARMA: {
        const int32_t g = m_s.m_pGestor ? m_s.m_pGestor->GetEstado() : GESTOR_FALLADO;
        // Arrival and failure both lead to the seat, so a blocked path does not leave him waiting
        // for good.
        if (g != GESTOR_CUMPLIDO && g != GESTOR_FALLADO) return;
        if (COcupacionAsiento* o = yo->GetOcupacionAsiento()) o->EnterVehiculo(m_vehiculoInicial.Get(), false);
        Traza("se sienta al arma");
        EntraArma(m_ocio.sectorObjetivo ? SUB_APUNTA_PUNTO : SUB_A_REPOSO);
        return;
    }
    case SUB_APUNTA:
        if (!hay) return;
        mira();
        // If the gun is not yet on target, the turn has been ordered and he drops to SUB_PERDIDO;
        // seeing the enemy again from there brings him back to aim, until the heading is within
        // the limit and he fires.
        EntraArma(m_ocio.bApuntado ? SUB_DISPARA : SUB_PERDIDO);
        return;
    case SUB_DISPARA:
        mira();
        // The shot was sent on entering SUB_DISPARA, so that substate ends at the next step and
        // there is one shot per cycle.
        EntraArma(SUB_TRAS_DISPARO);
        return;
    case SUB_TRAS_DISPARO:
        mira();
        if (m_ocio.cuenta != 0) {
            m_ocio.cuenta--;
            return;
        }
        EntraArma(hay ? SUB_APUNTA : SUB_PERDIDO);
        return;
    case SUB_PERDIDO:
        if (m_ocio.cuenta != 0) {
            m_ocio.cuenta--;
            return;
        }
        // Clearing ultimoObjetivo after the trace makes each loss reported once.
        if (!hay && !m_ocio.ultimoObjetivo.IsVacio()) {
            CBicho* u = GetBichoEstimulo(m_ocio.ultimoObjetivo);
            plat::Traza("Soldado %s: pierde de vista a %s en (%.0f %.0f)", yo->GetNombre(), u ? u->GetNombre() : "-",
                        double(GetPosEstimulo(m_ocio.ultimoObjetivo)[0]),
                        double(GetPosEstimulo(m_ocio.ultimoObjetivo)[1]));
            m_ocio.ultimoObjetivo.Clear();
        }
        EntraArma(SUB_A_REPOSO);
        return;
    case SUB_A_REPOSO:
        // The turn was ordered on entry; the gun is not waited for.
        EntraArma(SUB_REPOSO);
        return;
    case SUB_APUNTA_PUNTO:
        if (m_ocio.cuenta != 0) {
            m_ocio.cuenta--;
            return;
        }
        // The point gets its own 50 ticks and then the 50 of SUB_PERDIDO before the gun goes back
        // to rest.
        EntraArma(SUB_PERDIDO);
        return;
    default:
        return;
    }
}

void CActividadesSoldado::ExitArmaEstatica() {
    std::memset(m_ocio.posObjetivo, 0, sizeof m_ocio.posObjetivo);
    m_ocio.sectorObjetivo = nullptr;
    // Substates 0 and SUB_VA_AL_ARMA are left out because he has not yet taken the seat in them.
    if (m_s.EnAccion() && m_s.m_subestado != 0 && m_s.m_subestado != SUB_VA_AL_ARMA) SetModoAsiento();
    // Leaving the activity does not pass through EntraArma, so the firing bit is cleared here as
    // well.
    if (m_s.m_pSentidos && m_s.m_subestado == SUB_DISPARA) m_s.m_pSentidos->m_estadoCompor &= ~2u;
}
