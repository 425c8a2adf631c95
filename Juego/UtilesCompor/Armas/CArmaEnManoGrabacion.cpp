// The saved record of the weapon in hand: its operation, the weapon kinds, whether it is drawn, the
// target, the reload countdown and a burst under way, so that a reloaded unit holds what it held.
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/UtilesCompor/Armas/CArmaEnMano.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

int32_t Relleno(int32_t e, CFlujoGrabacion* f, int32_t n) {
    uint8_t cero[4] = {};
    return SerializeDatos(f, e, cero, n) != 0;
}

// A kind the weapon handles, or none.
bool IsTipoValido(int32_t tipo) {
    return tipo == 0 || CArmaEnMano::IsArma(tipo);
}

} // namespace

int32_t CArmaEnMano::Serialize(int32_t e, CFlujoGrabacion* f) {
    uint8_t eleva = uint8_t(m_eleva != 0);
    uint8_t contar = uint8_t(m_bContarMunicion != 0);
    // The target dummy goes as the name of the unit it stands for.
    CBicho* dummyDe = m_pDummyObjetivo ? m_pDummyObjetivo->bicho : nullptr;
    int32_t hayDummy = dummyDe ? 1 : 0;
    int32_t r = SerializeI32(e, &m_operacion, f) | SerializeI32(e, &m_estado, f) |
                SerializeI32(e, &m_armaActual, f) | SerializeI32(e, &m_armaSeleccionada, f) |
                SerializeF32s(e, m_puntoObjetivo, 3, f) | SerializeU8(e, &m_bInicializado, f) |
                SerializeU8(e, &m_bDesenfundada, f) | SerializeU8(e, &m_bDisparoGuion, f) |
                SerializeU8(e, &m_bPideEnfundar, f) | SerializeU8(e, &m_bFlagAccion, f) | Relleno(e, f, 3) |
                SerializeI32(e, &m_animacion, f) | SerializeU8(e, &eleva, f);
    if (r) return 1;
    r = SerializeRefBicho(e, &m_pBicho, f) | SerializeRefBicho(e, &m_pObjetivo, f) |
        SerializeI32(e, &hayDummy, f);
    if (r || uint32_t(hayDummy) > 1) return 1;
    if (hayDummy && SerializeRefBicho(e, &dummyDe, f) != 0) return 1;
    for (int32_t& t : m_tiemposRecarga)
        r |= SerializeI32(e, &t, f);
    r |= SerializeI32(e, &m_cuentaRecarga, f) | SerializeU8(e, &m_bRafagaPendiente, f) | Relleno(e, f, 3) |
         SerializeI32(e, &m_esperaRafaga, f) | SerializeI32(e, &m_disparosRafaga, f) |
         SerializeU32(e, &m_anguloRafaga, f) | SerializeU32(e, &m_pasoRafaga, f) |
         SerializeF32(e, &m_origenRafaga.x, f) | SerializeF32(e, &m_origenRafaga.y, f) |
         SerializeF32(e, &m_origenRafaga.z, f) | SerializeF32(e, &m_radioRafaga, f) |
         SerializeF32(e, &m_alturaRafaga, f) | SerializeU8(e, &contar, f);
    if (r) return 1;
    for (float* p : m_trayectoria)
        r |= SerializeF32s(e, p, 3, f);
    float apuntado[3] = {m_puntoApuntado.x, m_puntoApuntado.y, m_puntoApuntado.z};
    r |= SerializeU8(e, &m_bImpactoTrayectoria, f) | SerializeRefEnte(e, &m_pSectorRafaga, f) |
         SerializeF32s(e, apuntado, 3, f);
    if (r) return 1;
    if (e) return 0;
    if (m_operacion < OP_NINGUNA || m_operacion > OP_DISPARO_PUNTO || m_estado < EST_REPOSO ||
        m_estado > EST_TERMINADO || !IsTipoValido(m_armaActual) || !IsTipoValido(m_armaSeleccionada) ||
        m_bInicializado > 1 || m_bDesenfundada > 1 || m_cuentaRecarga < 0 || m_disparosRafaga < 0 ||
        m_disparosRafaga > DISPAROS_RAFAGA || m_bRafagaPendiente > 1 || m_esperaRafaga < 0 || m_esperaRafaga > 1 ||
        (m_bRafagaPendiente && m_esperaRafaga < 1)) {
        plat::Traza("Arma en mano: operacion %d, estado %d o arma %d imposibles en la partida", m_operacion,
                    m_estado, m_armaActual);
        return 1;
    }
    m_eleva = eleva;
    m_bContarMunicion = contar;
    m_puntoApuntado = {apuntado[0], apuntado[1], apuntado[2]};
    // A dummy whose unit no longer shows one reads back as none, as a unit that is gone does.
    m_pDummyObjetivo = dummyDe ? GetDummyBicho(dummyDe) : nullptr;
    return 0;
}
