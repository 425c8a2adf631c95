// The decoy actions' orders, phases, status bits and saved form.
#include "Juego/AccionesUsuario/AccionesSenuelo.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Objetos/ComporSenuelos.h"
#include "Juego/Geometria/CRecorridoSectores.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/UtilesCompor/Unidad/PosicionLibre.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>

namespace {

constexpr uint32_t USO_SENUELO = 0x10u;
constexpr uint32_t OBJETOS_ACTIVADOR = 0x1000u;
constexpr uint32_t UNIDAD_SUENA_CERCA = 0x4u, UNIDAD_CALLA_CERCA = 0x8u;
constexpr uint32_t ESTADO_SUENA_LEJOS = 0x200u, ESTADO_CALLA_LEJOS = 0x400u;
constexpr int32_t CODIGO_MANOS_OCUPADAS = 7;

// The type check comes before the cast, because the data block has the decoy layout only for a
// TPB_SENUELO object. A null object or one of another type gives null, so callers test the result
// before reading roto or sonando.
const CDatosSenuelo* DatosSenuelo(const CBicho* s) {
    return s && s->GetTipoObjeto() == TPB_SENUELO ? static_cast<const CDatosSenuelo*>(s->GetDatosTipo()) : nullptr;
}

} // namespace

// --- setting the decoy down ----------------------------------------------------------------------

void AUPonerSenuelo::Limpia() {
    // Forgets the current placement only. Callers that still owe a drop must call Deja first,
    // since the decoy, its landing place and the sector are lost here.
    m_fase = FASE_QUIETO;
    m_senuelo.Set(nullptr);
    m_lugar[0] = m_lugar[1] = m_lugar[2] = 0.0f;
    m_pSectorLugar = nullptr;
    m_bSoltado = 0;
    m_animacion = -1;
}

int32_t AUPonerSenuelo::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

int32_t AUPonerSenuelo::AnimacionSoltar() const {
    return IndexOfAnimacion(m_pCompor && m_pCompor->GetModoPostura() != 0 ? "SOLTAR_EN_TIERRA" : "SOLTAR");
}

// Can be called repeatedly: Tick, a stop order, a new order and End all reach it, and m_bSoltado
// or a decoy with no carrier turns the later calls into no-ops. The drop goes through whoever
// carries the decoy now, while the side and scenario come from the acting unit.
void AUPonerSenuelo::Deja() {
    CBicho* s = m_senuelo.Get();
    if (!s || !m_pBicho || !s->GetPortador() || m_bSoltado || !m_pSectorLugar) return;
    CBicho* portador = s->GetPortador();
    s->SetBandoActual(m_pBicho->GetBandoActual());
    portador->DropItemEn(s, m_lugar, m_pSectorLugar, m_pBicho->GetEscenario());
    m_bSoltado = 1;
    plat::Traza("AUPonerSenuelo: %s deja %s", m_pBicho->GetNombre(), s->GetNombre());
}

bool AUPonerSenuelo::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return false;
    switch (orden->Verbo) {
    case V_PON_SENUELO:
        Inicia(*orden);
        return true;
    case V_DEJA_DE_IR:
        // The decoy is dropped before its animation is cut, so a stop during the drop still leaves
        // it at the chosen place. A stop during the walk leaves it in the inventory.
        if (m_fase == FASE_SOLTANDO) Deja();
        if (m_pCompor) m_pCompor->StopAnimacion();
        End(FIN_PROPIO);
        return true;
    default:
        return false;
    }
}

void AUPonerSenuelo::Inicia(const COrdenBicho& orden) {
    if (!m_pCompor || !m_pBicho) return;
    // A drop under way lands where it was going before the new order starts.
    if (m_fase == FASE_SOLTANDO) Deja();
    // Only a placement in progress has an animation to stop. This has to come before Limpia, which
    // resets the phase being tested.
    if (m_fase != FASE_QUIETO) m_pCompor->StopAnimacion();
    Limpia();
    // Looked up after the pending drop above, so a decoy that has just been set down is no longer
    // found unless the unit carries another.
    CBicho* senuelo = m_pBicho->GetItemDeTipo(TPB_SENUELO);
    if (!senuelo) {
        plat::Traza("AUPonerSenuelo: %s no lleva senuelo", m_pBicho->GetNombre());
        End(FIN_PROPIO);
        return;
    }
    m_senuelo.Set(senuelo);
    m_pCompor->SetOcupado(1);
    CSector* sector = orden.GetRef<CSector>(3);
    CPunto3D p = orden.GetPunto(0);
    // A point in a sector barred to this unit is replaced by a permitted one. If there is none,
    // sector becomes null and the test below refuses the order before the point is used.
    if (sector && !IsSectorPermitido(sector, m_pBicho, 0, 0)) {
        CPunto3D q;
        CSector* permitido = nullptr;
        sector = GetPosicionPermitida(p, sector, m_pBicho, &permitido, &q, 0, 0) ? permitido : nullptr;
        p = q;
    }
    const float punto[3] = {p.x, p.y, p.z};
    float pie[3] = {};
    CSector* sectorPie = nullptr;
    uint32_t rumbo = 0;
    // Works out two places: pie, sectorPie and rumbo say where the unit stands and which way it
    // faces, while m_lugar and m_pSectorLugar say where the decoy lands. Deja uses the second pair
    // later, when the animation reaches its mark.
    if (!sector || !FindSitioDejarObjeto(m_pBicho, senuelo, punto, sector, pie, &sectorPie, &rumbo, m_lugar, &m_pSectorLugar) ||
        !sectorPie || !m_pSectorLugar) {
        plat::Traza("AUPonerSenuelo: %s no tiene donde poner %s", m_pBicho->GetNombre(), senuelo->GetNombre());
        End(FIN_PROPIO);
        return;
    }
    // Any result but 0 means the walk was not accepted. The phase is still FASE_QUIETO here, so
    // End frees the unit without dropping the decoy.
    if (m_pCompor->GoToPosicionYGira(pie, sectorPie, rumbo, orden.Correr == 1 ? 1 : 0,
                                     m_pCompor->GetPosturaAproximacion()) != 0) {
        plat::Traza("AUPonerSenuelo: %s no llega a poner %s", m_pBicho->GetNombre(), senuelo->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    m_fase = FASE_YENDO;
    plat::Traza("AUPonerSenuelo: %s va a poner %s", m_pBicho->GetNombre(), senuelo->GetNombre());
    Finish(m_pBicho, VOZ_EMPEZAR);
}

// Advances one phase at a time: the walk ends in the drop animation, and the drop animation ends
// in the voice and End. A failed walk ends the action with the decoy still carried.
void AUPonerSenuelo::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    if (m_fase == FASE_YENDO) {
        const int32_t mov = m_pCompor->GetEstadoMovimiento();
        if (mov == GESTOR_CUMPLIDO) {
            // Switched off for the length of the drop animation; End switches it on again on every
            // path.
            m_pBicho->SetMotorAutomatico(false);
            m_animacion = AnimacionSoltar();
            m_pCompor->PlayAnimacion(m_animacion);
            m_fase = FASE_SOLTANDO;
        } else if (mov == GESTOR_FALLADO) {
            End(FIN_PROPIO);
        }
        return;
    }
    // The animation index is not saved, so a game loaded in the middle of a drop picks it again
    // here from the current posture.
    if (m_animacion < 0) m_animacion = AnimacionSoltar();
    // With no animation available the state counts as 2, not playing, so the decoy is set down and
    // the action ends in this same tick.
    const int32_t a = m_animacion >= 0 ? m_pCompor->GetEstadoAnimacion() : 2;
    if (a == 1) {
        const int32_t marca = m_pBicho->TieneMarcasTiempo(m_animacion) ? m_pBicho->GetMarcaTiempo(m_animacion, "") : 0;
        // A negative time mark is raised to frame 0: a mark of -1 drops the decoy at frame 0, a
        // mark of 12 at frame 12.
        if (m_pBicho->EstaEnFrame(m_animacion, std::max(marca, 0))) Deja();
        return;
    }
    // Covers an animation that ended without the mark's frame being seen. If the decoy was already
    // dropped, this call does nothing.
    Deja();
    PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
    End(FIN_PROPIO);
}

void AUPonerSenuelo::End(int32_t modo) {
    // Must run before Limpia, which clears the place. An interruption during the drop animation
    // therefore still puts the decoy down.
    if (m_fase == FASE_SOLTANDO) Deja();
    if (m_pBicho) m_pBicho->SetMotorAutomatico(true);
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
        // On FIN_MUERTE the current animation is left running, and with no placement in progress
        // there is none of this action's to stop.
        if (modo != FIN_MUERTE && m_fase != FASE_QUIETO) m_pCompor->StopAnimacion();
    }
    Limpia();
}

// The use bit reports a decoy in the inventory, whether or not a placement is under way. The
// action code is overwritten only while the drop animation runs, not during the walk.
void AUPonerSenuelo::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (!info || !m_pBicho) return;
    if (const CContenedorItems* inv = m_pBicho->GetInventario(); inv && inv->HasItem(TPB_SENUELO))
        info->bloque.flagsUso |= USO_SENUELO;
    if (m_fase == FASE_SOLTANDO) info->bloque.codigoAccion = info->bloque.resultadoAccion = CODIGO_MANOS_OCUPADAS;
}

// Fields are read in the order they are written, so reordering them breaks existing saves. When
// reading, a phase outside 0 to 2 or a flag above 1 rejects the record, and the action is left
// empty and marked as not loaded.
int32_t AUPonerSenuelo::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 || (!bEscribe && (m_fase < FASE_QUIETO || m_fase > FASE_SOLTANDO)) ||
        SerializeRefBichoReferencia(bEscribe, &m_senuelo, flujo) != 0 ||
        SerializeU8(bEscribe, &m_bSoltado, flujo) != 0 || (!bEscribe && m_bSoltado > 1) ||
        SerializeDato12(bEscribe, m_lugar, &m_pSectorLugar, flujo) != 0) {
        if (!bEscribe) plat::Traza("AUPonerSenuelo: registro no valido en la partida");
        Limpia();
        m_bCargada = 0;
        return 1;
    }
    return 0;
}

// --- the remote control --------------------------------------------------------------------------

CBicho* AUManejarSenuelo::GetSenuelo() const {
    CBicho* control = m_pBicho ? m_pBicho->GetItemDeTipo(TPB_ACTIVADOR) : nullptr;
    const auto* d = control ? static_cast<const CDatosActivador*>(control->GetDatosTipo()) : nullptr;
    return d ? d->senuelo : nullptr;
}

// Starts and finishes within one call, so there is no phase to keep. It returns true for both of
// its verbs even when nothing can be done, which marks the order as handled.
bool AUManejarSenuelo::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || (orden->Verbo != V_ACTIVA_SENUELO && orden->Verbo != V_DESACTIVA_SENUELO)) return false;
    if (!m_pBicho || !m_pCompor) return true;
    CBicho* control = m_pBicho->GetItemDeTipo(TPB_ACTIVADOR);
    if (!control) {
        plat::Traza("AUManejarSenuelo: %s no lleva mando de senuelo", m_pBicho->GetNombre());
        return true;
    }
    CBicho* senuelo = GetSenuelo();
    const CDatosSenuelo* d = DatosSenuelo(senuelo);
    // The null data test comes first: it also covers a missing decoy, so GetPortador is not called
    // on null. A broken or still carried decoy is refused.
    if (!d || d->roto || senuelo->GetPortador()) {
        plat::Traza("AUManejarSenuelo: %s no puede manejar %s", m_pBicho->GetNombre(),
                    senuelo ? senuelo->GetNombre() : "-");
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return true;
    }
    m_pCompor->SetOcupado(1);
    const bool enciende = orden->Verbo == V_ACTIVA_SENUELO;
    control->RecibeMensaje(enciende ? MSG_ENCIENDE : MSG_APAGA, nullptr);
    plat::Traza("AUManejarSenuelo: %s %s %s", m_pBicho->GetNombre(), enciende ? "enciende" : "apaga",
                senuelo->GetNombre());
    if (enciende)
        Finish(m_pBicho, VOZ_EMPEZAR);
    else
        PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
    End(FIN_PROPIO);
    return true;
}

void AUManejarSenuelo::End(int32_t /*modo*/) {
    if (m_pCompor) m_pCompor->SetOcupado(0);
}

// Reports exactly one of four states for a set-down decoy. Near ones go in flagsUnidad and far
// ones in flagsEstado: sounding nearby sets 0x4, silent far away sets 0x400.
void AUManejarSenuelo::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (!info || !m_pBicho || !m_pBicho->GetItemDeTipo(TPB_ACTIVADOR)) return;
    InfoManejable::CBloque& b = info->bloque;
    b.flagsObjetos |= OBJETOS_ACTIVADOR;
    CBicho* senuelo = GetSenuelo();
    const CDatosSenuelo* d = DatosSenuelo(senuelo);
    if (!d || senuelo->GetPortador()) return;
    // Clears the bit AUPonerSenuelo sets for a carried decoy, now that the linked one lies on the
    // ground.
    b.flagsUso &= ~USO_SENUELO;
    // The limit is squared, 600 by 600. At 500 units, 250000 is below 360000 and counts as near;
    // at 700, 490000 counts as far. A decoy in another scenario is far whatever the distance.
    const bool cerca = senuelo->GetEscenario() == m_pBicho->GetEscenario() &&
                       GetDistanciaBichos(m_pBicho, senuelo) < DISTANCIA2_CERCA;
    if (cerca)
        b.flagsUnidad |= d->sonando ? UNIDAD_SUENA_CERCA : UNIDAD_CALLA_CERCA;
    else
        b.flagsEstado |= d->sonando ? ESTADO_SUENA_LEJOS : ESTADO_CALLA_LEJOS;
}
