// The tank logic's saved form.
#include "Juego/Vehiculos/CLogicaTanque.h"

#include "Juego/Efectos/CObjetoHumo.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {
template <size_t N> int32_t Bloque(int32_t e, std::array<uint8_t, N>& b, CFlujoGrabacion* f) {
    for (uint8_t& v : b)
        if (SerializeU8(e, &v, f) != 0) return 1;
    return 0;
}
} // namespace

CLogicaTanque::CLogicaTanque() = default;

void CLogicaTanque::SetTanque(CBicho* tanque) {
    m_bCargado = 1;
    m_tanque.Set(tanque);
}
CLogicaTanque::~CLogicaTanque() = default;

void CLogicaTanque::Clear() {
    m_bCargado = 0;
    m_tanque.Set(nullptr);
    m_estado.fill(0);
    m_etapas.fill(0);
    m_sector = nullptr;
    m_fueraEscotilla.Set(nullptr);
    m_disparo.fill(0);
    m_humo.reset();
}

int32_t CLogicaTanque::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) Clear();
    auto falla = [&] {
        if (!e) Clear();
        return 1;
    };
    uint8_t cargado = m_bCargado;
    if (SerializeU8(e, &cargado, f) != 0 || cargado > 1) return falla();
    if (!cargado) return 0;
    if (SerializeEtiqueta(e, "GEST", f) != 0 || SerializeRefBichoReferencia(e, &m_tanque, f) != 0 ||
        Bloque(e, m_estado, f) != 0 || Bloque(e, m_etapas, f) != 0 || SerializeRefEnte(e, &m_sector, f) != 0 ||
        SerializeRefBichoReferencia(e, &m_fueraEscotilla, f) != 0 || Bloque(e, m_disparo, f) != 0)
        return falla();
    bool hayHumo = m_humo != nullptr;
    if (SerializePresencia(e, &hayHumo, f) != 0) return falla();
    if (!e && hayHumo) m_humo = std::make_unique<CObjetoHumo>();
    // A smoke that cannot be rebuilt (no picture, no scenario to draw in) fails the record.
    if (hayHumo && m_humo->Serialize(e, f) != 0) return falla();
    if (SerializeEtiqueta(e, "GEST", f) != 0) return falla();
    if (!e) m_bCargado = 1;
    return 0;
}
