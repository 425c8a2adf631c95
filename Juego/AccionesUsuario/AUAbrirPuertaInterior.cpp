// The interior door action's order handling, phase machine and saved form.
#include "Juego/AccionesUsuario/AUAbrirPuertaInterior.h"

#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Puertas/ComporPuertaSector.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

namespace {

constexpr int32_t MSG_DESBLOQUEAR = 221;
constexpr uint32_t DESPLAZAMIENTO_PUERTA_INTERIOR = 0x400000;
constexpr int32_t MODO_TUMBADO = 11;

CDatosPuertaSector* Datos(CBicho* b) {
    if (!b || b->GetTipoObjeto() != TPB_PUERTASECTOR) return nullptr;
    auto* c = dynamic_cast<ComporPuertaSector*>(b->GetComportamiento());
    return c ? &c->GetDatos() : nullptr;
}

uint32_t RumboHacia(const float* de, const float* a) {
    const float r = float(std::atan2(a[1] - de[1], a[0] - de[0]));
    return uint32_t(int64_t(double(r) * 2147483648.0 * double(0.31830987f)));
}

} // namespace

void AUAbrirPuertaInterior::Limpia() {
    m_fase = FASE_QUIETO;
    m_puerta.Set(nullptr);
    m_bAbriendo = m_bConLlave = 0;
}

int32_t AUAbrirPuertaInterior::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

bool AUAbrirPuertaInterior::SinLlavePropia() const {
    return m_bConLlave && m_pBicho && !IsBandoConFlagJuego(m_pBicho);
}

bool AUAbrirPuertaInterior::PuedeUsarPuerta() const {
    const CDatosPuertaSector* d = Datos(m_puerta.Get());
    if (!d || !m_pBicho) return false;
    if (!m_bAbriendo) return d->abierta != 0;
    if (d->abierta) return false;
    if (!d->cerrada) return true;
    return !IsBandoConFlagJuego(m_pBicho) || m_pBicho->GetItemDeTipo(TPB_LLAVE) != nullptr;
}

void AUAbrirPuertaInterior::SueltaLlave() {
    if (m_pBicho && m_pBicho->GetObjetoEnUso(nullptr) == m_pBicho->GetItemDeTipo(TPB_LLAVE))
        m_pBicho->ClearObjetoEnUso();
}

bool AUAbrirPuertaInterior::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (orden->Verbo == V_DEJA_DE_IR) {
        End(FIN_PROPIO);
        return true;
    }
    if (orden->Verbo != V_ABRE_CIERRA_PUERTA_INTERIOR) return false;
    CBicho* puerta = orden->GetRef<CBicho>(0);
    CDatosPuertaSector* d = Datos(puerta);
    if (!puerta || !m_pCompor || !m_pBicho) return true;
    m_puerta.Set(puerta);
    m_bConLlave = d && d->cerrada ? 1 : 0;
    m_bAbriendo = d && !d->abierta ? 1 : 0;
    if (!PuedeUsarPuerta()) {
        plat::Traza("AUAbrirPuertaInterior: %s no puede %s %s", m_pBicho->GetNombre(),
                    m_bAbriendo ? "abrir" : "cerrar", puerta->GetNombre());
        End(FIN_PROPIO);
        return true;
    }
    // The access point on the unit's side first; the far one when that walk cannot start.
    CLugar primero, segundo;
    d->GetAccesos(m_pBicho, &primero, &segundo);
    const uint8_t correr = orden->Correr == 1 ? 1 : 0;
    const int32_t postura = m_pCompor->GetPosturaAproximacion();
    if ((!primero.sector || m_pCompor->GoToPunto(primero.pos, primero.sector, correr, postura) != 0) &&
        (!segundo.sector || m_pCompor->GoToPunto(segundo.pos, segundo.sector, correr, postura) != 0)) {
        plat::Traza("AUAbrirPuertaInterior: %s no llega a %s", m_pBicho->GetNombre(), puerta->GetNombre());
        End(FIN_PROPIO);
        return true;
    }
    m_pCompor->SetOcupado(1);
    m_fase = FASE_YENDO;
    if (m_bAbriendo && SinLlavePropia()) SueltaLlave();
    plat::Traza("AUAbrirPuertaInterior: %s va a %s %s", m_pBicho->GetNombre(), m_bAbriendo ? "abrir" : "cerrar",
                puerta->GetNombre());
    return true;
}

void AUAbrirPuertaInterior::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    CBicho* puerta = m_puerta.Get();
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    if (mov == GESTOR_EN_MARCHA) return;
    // A door gone from the world, or a walk that failed, ends the action without touching it.
    if (!puerta || mov != GESTOR_CUMPLIDO) {
        plat::Traza("AUAbrirPuertaInterior: %s deja la puerta (%s)", m_pBicho->GetNombre(),
                    puerta ? "no llega" : "ya no esta");
        Fail(nullptr, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    if (m_fase == FASE_YENDO) {
        if (!PuedeUsarPuerta()) {
            End(FIN_PROPIO);
            return;
        }
        m_pCompor->TurnToAngulo(RumboHacia(m_pBicho->GetPosicion(), puerta->GetPosicion()));
        m_fase = FASE_GIRANDO;
        return;
    }
    CDatosPuertaSector* d = Datos(puerta);
    if (!m_bAbriendo) {
        if (d && d->abierta) {
            puerta->RecibeMensaje(MSG_PUERTA_SECTOR_CERRAR, m_pBicho);
            plat::Traza("AUAbrirPuertaInterior: %s cierra %s", m_pBicho->GetNombre(), puerta->GetNombre());
        }
    } else if (PuedeUsarPuerta()) {
        if (m_bConLlave && !IsBandoConFlagJuego(m_pBicho)) puerta->RecibeMensaje(MSG_DESBLOQUEAR, nullptr);
        puerta->RecibeMensaje(MSG_PUERTA_SECTOR_ABRIR, m_pBicho);
        plat::Traza("AUAbrirPuertaInterior: %s abre %s", m_pBicho->GetNombre(), puerta->GetNombre());
    }
    End(FIN_PROPIO);
}

void AUAbrirPuertaInterior::End(int32_t modo) {
    if (SinLlavePropia()) SueltaLlave();
    if (m_pCompor) {
        if (modo != FIN_MUERTE) m_pCompor->StopAnimacion();
        if (!m_pBicho || m_pBicho->m_modoMovimiento != MODO_TUMBADO) m_pCompor->SetOcupado(0);
        m_pCompor->StopMovimiento();
    }
    Limpia();
}

// The interior door's ability is published; the action hands over no result of its own.
void AUAbrirPuertaInterior::TakeResultado(InfoManejable* info) {
    if (info) info->bloque.flagsDesplazamiento |= DESPLAZAMIENTO_PUERTA_INTERIOR;
}

int32_t AUAbrirPuertaInterior::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 || SerializeRefBichoReferencia(bEscribe, &m_puerta, flujo) != 0 ||
        SerializeU8(bEscribe, &m_bAbriendo, flujo) != 0 || SerializeU8(bEscribe, &m_bConLlave, flujo) != 0 ||
        (!bEscribe && (m_fase < FASE_QUIETO || m_fase > FASE_GIRANDO || m_bAbriendo > 1 || m_bConLlave > 1))) {
        if (!bEscribe) plat::Traza("AUAbrirPuertaInterior: registro no valido en la partida");
        Limpia();
        return 1;
    }
    return 0;
}
