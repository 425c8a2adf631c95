// The wire cutters' order handling, phase machine and saved form.
#include "Juego/AccionesUsuario/AUUsarTenazas.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Contratos/CausaMuerte.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

constexpr int32_t MSG_CORTAR = 46, MSG_EMPIEZA_CORTE = 155;
constexpr int32_t CAUSA_ELECTRICO = 22;
constexpr int32_t SITUACION_TUMBADO = 11;
constexpr uint32_t USO_TENAZAS = 0x100000, DESPLAZA_ALAMBRADA = 0x10000000, UNIDAD_USANDO = 0x20000000;

// The fence's two access points when the target is a fence with a record.
const CAccesosValla* Accesos(const CBicho* b) {
    // The type is tested before the cast, because the data record is read as CAccesosValla just
    // for these two fence types. Callers must handle null.
    if (!b || (b->GetTipoObjeto() != TPB_ALAMBRADA && b->GetTipoObjeto() != TPB_VALLA_ELECTRIFICABLE)) return nullptr;
    return static_cast<const CAccesosValla*>(b->GetDatosTipo());
}

// The squared distance is enough for comparing and saves a root: (0,0,0) to (3,4,0) gives 25.
float Distancia2(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

void AUUsarTenazas::Limpia() {
    m_fase = FASE_QUIETO;
    m_alambrada.Set(nullptr);
    m_bCortada = 0;
}

int32_t AUUsarTenazas::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

// An order for a unit outside every sector is dropped here; OnNuevaOrden does not test this
// itself.
void AUUsarTenazas::Start(const COrdenBicho* orden) {
    if (m_pBicho && m_pBicho->GetSector()) OnNuevaOrden(orden);
}

int32_t AUUsarTenazas::Animacion() const {
    // Looked up by name at each call, following the posture of the moment. Tick checks for a
    // negative index before using it.
    return IndexOfAnimacion(m_pBicho && m_pBicho->m_modoMovimiento == SITUACION_TUMBADO ? "USAR_CIZALLAS_EN_TIERRA"
                                                                                       : "USAR_CIZALLAS");
}

// Clears the object in use just when it is the cutters, so another object the unit holds stays in
// use.
void AUUsarTenazas::SueltaTenazas() {
    CBicho* t = m_pBicho ? m_pBicho->GetItemDeTipo(TPB_TENAZAS) : nullptr;
    if (t && m_pBicho->GetObjetoEnUso(nullptr) == t) m_pBicho->ClearObjetoEnUso();
}

// The cut: the fence is told, the mission hears it once.
void AUUsarTenazas::Corta() {
    CBicho* a = m_alambrada.Get();
    // The flag lets Tick and End both ask for the cut without the fence or the mission hearing it
    // twice.
    if (m_bCortada || !a) return;
    a->RecibeMensaje(MSG_CORTAR, m_pBicho);
    CMundo* m = GetMundo();
    if (ISeccionesScript* g = m ? m->GetScript() : nullptr) g->SendEvento(EVENTO_CORTADA);
    m_bCortada = 1;
    plat::Traza("AUUsarTenazas: %s corta %s", m_pBicho ? m_pBicho->GetNombre() : "-", a->GetNombre());
}

bool AUUsarTenazas::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (orden->Verbo == V_DEJA_DE_IR) {
        DejaDeIr(&m_fase, FASE_YENDO, FASE_FRENANDO);
        return true;
    }
    if (orden->Verbo != V_CORTA_ALAMBRADA) return false;
    CBicho* alambrada = orden->GetRef<CBicho>(0);
    if (!alambrada || !m_pCompor || !m_pBicho) return true;
    // A new fence can replace the old one while the unit walks. During the turn, the cut or the
    // braking the order counts as taken but changes nothing.
    if (m_fase != FASE_QUIETO && m_fase != FASE_YENDO) return true;
    m_pCompor->SetOcupado(1);
    m_alambrada.Set(alambrada);
    if (CBicho* t = m_pBicho->GetItemDeTipo(TPB_TENAZAS)) m_pBicho->SetObjetoEnUso(t, 1);
    // The access point nearer the unit first: the fence is cut from the side the unit stands on.
    const CAccesosValla* v = Accesos(alambrada);
    bool va = false;
    if (v) {
        // A tie goes to ladoA. With squared distances of 100 to ladoA and 400 to ladoB, the order
        // tried is A, then B.
        const bool aPrimero = Distancia2(m_pBicho->GetPosicion(), v->ladoA.pos) <=
                              Distancia2(m_pBicho->GetPosicion(), v->ladoB.pos);
        const CLugar* lados[2] = {aPrimero ? &v->ladoA : &v->ladoB, aPrimero ? &v->ladoB : &v->ladoA};
        const uint8_t correr = orden->Correr == 1 ? 1 : 0;
        // The farther point is tried when the nearer has no sector or GoToPunto refuses it with a
        // nonzero result. Once one is accepted, va skips the rest.
        for (const CLugar* l : lados)
            if (!va && l->sector &&
                m_pCompor->GoToPunto(l->pos, l->sector, correr, m_pCompor->GetPosturaAproximacion()) == 0)
                va = true;
    }
    // Also reached when the target is no fence or has no record, since v is then null. End undoes
    // the busy state, the object in use and the target set above.
    if (!va) {
        plat::Traza("AUUsarTenazas: %s no puede cortar %s", m_pBicho->GetNombre(), alambrada->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return true;
    }
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_fase = FASE_YENDO;
    plat::Traza("AUUsarTenazas: %s va a %s", m_pBicho->GetNombre(), alambrada->GetNombre());
    return true;
}

void AUUsarTenazas::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    CBicho* a = m_alambrada.Get();
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_YENDO:
        // The fence reference can empty during the walk, so it is tested before TurnToPunto reads
        // the fence's position.
        if (!a || mov == GESTOR_FALLADO) {
            plat::Traza("AUUsarTenazas: %s deja la alambrada", m_pBicho->GetNombre());
            Fail(m_pBicho, VOZ_NEGACION);
            End(FIN_PROPIO);
        } else if (mov == GESTOR_CUMPLIDO) {
            // From the next Tick on, the movement state read is that of the turn.
            m_fase = FASE_GIRANDO;
            m_pCompor->TurnToPunto(a->GetPosicion());
        }
        return;
    case FASE_GIRANDO:
        if (mov == GESTOR_FALLADO || !a) {
            End(FIN_PROPIO);
        } else if (mov == GESTOR_CUMPLIDO) {
            m_fase = FASE_CORTANDO;
            m_pCompor->PlayAnimacion(Animacion());
            // Sent last, with the phase already set: if the fence answers with a shock during this
            // call, RecibeMensaje ends the action and no later step here works on the reset state.
            a->RecibeMensaje(MSG_EMPIEZA_CORTE, m_pBicho);
        }
        return;
    case FASE_CORTANDO: {
        if (!a) {
            End(FIN_PROPIO);
            return;
        }
        const int32_t anim = Animacion();
        const bool tiene = anim >= 0 && m_pBicho->HasAnimacion(anim);
        const int32_t estado = m_pCompor->GetEstadoAnimacion();
        const bool marca = tiene && m_pBicho->TieneMarcasTiempo(anim);
        if (!m_bCortada) {
            // With a time mark the cut waits for that frame. Without one it comes when the
            // animation is over, or at once if the unit lacks the animation.
            if (marca ? m_pBicho->EstaEnFrame(anim, m_pBicho->GetMarcaTiempo(anim, "CORTA_ALAMBRADA"))
                      : (!tiene || estado != 1))
                Corta();
        }
        if (tiene && estado == 1) return;
        // Covers an animation that ended without a tick having seen its mark; Corta does nothing
        // if the cut is already made.
        if (!m_bCortada) Corta();
        PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
        m_pCompor->StopAnimacion();
        End(FIN_PROPIO);
        return;
    }
    case FASE_FRENANDO:
        // Failed braking ends the action just as completed braking does, so the unit is not left
        // busy.
        if (mov == GESTOR_CUMPLIDO || mov == GESTOR_FALLADO) End(FIN_PROPIO);
        return;
    default:
        End(FIN_PROPIO);
        return;
    }
}

// A shock while cutting ends the cut at once: a unit struck by the current never cuts the fence.
bool AUUsarTenazas::RecibeMensaje(int32_t codigo, void* datos) {
    // The code is tested before the cast, as datos is read as CDatosImpacto for impacts alone.
    if (codigo == MSG_IMPACTO && datos && static_cast<const CDatosImpacto*>(datos)->causa.codigo == CAUSA_ELECTRICO) {
        if (m_pCompor) m_pCompor->StopAnimacion();
        plat::Traza("AUUsarTenazas: %s recibe una descarga", m_pBicho ? m_pBicho->GetNombre() : "-");
        // FIN_MUERTE makes End skip the cut. That mode also skips stopping the animation, so it is
        // stopped above.
        End(FIN_MUERTE);
    }
    const bool r = CAccionUsuario::RecibeMensaje(codigo, datos);
    // An impact is reported as taken whatever the base class answers; the base still receives it,
    // even after End.
    return codigo == MSG_IMPACTO ? true : r;
}

void AUUsarTenazas::End(int32_t modo) {
    // The cut below reads m_fase and m_alambrada, so it must come before Limpia.
    if (modo != FIN_MUERTE) {
        if (m_pCompor) m_pCompor->StopAnimacion();
        // An order that cuts the animation short still leaves the fence cut.
        if (!m_bCortada && m_fase == FASE_CORTANDO && m_alambrada.Get()) Corta();
    }
    SueltaTenazas();
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    Limpia();
}

void AUUsarTenazas::TakeResultado(InfoManejable* info) {
    if (!info) return;
    CAccionUsuario::TakeResultado(info);
    if (m_pBicho && m_pBicho->GetItemDeTipo(TPB_TENAZAS)) info->bloque.flagsUso |= USO_TENAZAS;
    info->bloque.flagsDesplazamiento |= DESPLAZA_ALAMBRADA;
    // Reported during the cutting phase alone, while the cutters flag above depends just on
    // carrying them.
    if (m_fase == FASE_CORTANDO) info->bloque.flagsUnidad |= UNIDAD_USANDO;
}

int32_t AUUsarTenazas::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // Phase, fence and cut flag share one order for writing and reading, so a change here alters
    // the saved form. On reading, a phase outside 0 to 4, such as 5, or a flag above 1 rejects the
    // record.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 ||
        (!bEscribe && (m_fase < FASE_QUIETO || m_fase > FASE_FRENANDO)) ||
        SerializeRefBichoReferencia(bEscribe, &m_alambrada, flujo) != 0 || SerializeU8(bEscribe, &m_bCortada, flujo) != 0 ||
        (!bEscribe && m_bCortada > 1)) {
        if (!bEscribe) plat::Traza("AUUsarTenazas: registro no valido en la partida");
        Limpia();
        return 1;
    }
    return 0;
}
