// The list-only effect objects: their saved blocks, read back range-checked, and the sticky model's fade.
#include "Juego/Efectos/ObjetosEfectoLista.h"

#include "Juego/Efectos/CObjetoHumo.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <new>

namespace {

constexpr int32_t MAX_ESCENARIO = 1 << 16;

bool Finitos(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

bool EscenarioValido(int32_t e) {
    return e >= -1 && e < MAX_ESCENARIO;
}

bool PoolValido(int32_t n) {
    return n >= 0 && n <= CObjetoHumo::MAX_POOL;
}

int32_t Fuera(const char* tipo) {
    plat::Traza("%s: registro fuera de rango en la partida", tipo);
    return 1;
}

} // namespace

void CObjetoHumoGas::ResetPropio() {
    escenario = -1;
    vidaParticula = cuentaAtras = tamPool = 0;
    sustractivo = 0;
    pos[0] = pos[1] = pos[2] = 0.0f;
    acumulado = ritmo = 0.0f;
}

int32_t CObjetoHumoGas::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    int32_t reservado = 0, sinUso = 0;
    if ((SerializeI32(e, &escenario, f) | SerializeI32(e, &reservado, f) | SerializeI32(e, &vidaParticula, f) |
         SerializeI32(e, &cuentaAtras, f) | SerializeI32(e, &tamPool, f) | SerializeI32(e, &sinUso, f) |
         SerializeU8(e, &sustractivo, f) | SerializeHueco(e, 3, f) | SerializeF32s(e, pos, 3, f) |
         SerializeF32(e, &acumulado, f) | SerializeF32(e, &ritmo, f)) != 0)
        return 1;
    if (!e && (!EscenarioValido(escenario) || !PoolValido(tamPool) || vidaParticula < 0 || sustractivo > 1 ||
               !Finitos(pos, 3) || !std::isfinite(acumulado) || !std::isfinite(ritmo)))
        return Fuera("HUMO_GAS");
    return 0;
}

void CObjetoFuego::ResetPropio() {
    escenario = -1;
    radioDisco = tamPool = cuentaAtras = 0;
    for (int k = 0; k < 3; ++k)
        direccion[k] = pos[k] = 0.0f;
}

int32_t CObjetoFuego::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    if ((SerializeI32(e, &escenario, f) | SerializeI32(e, &radioDisco, f) | SerializeI32(e, &tamPool, f) |
         SerializeI32(e, &cuentaAtras, f) | SerializeF32s(e, direccion, 3, f) | SerializeF32s(e, pos, 3, f)) != 0)
        return 1;
    if (!e && (!EscenarioValido(escenario) || !PoolValido(tamPool) || radioDisco < 0 || !Finitos(direccion, 3) ||
               !Finitos(pos, 3)))
        return Fuera("FUEGO");
    return 0;
}

void CObjetoArpon::ResetPropio() {
    tirador = nullptr;
    for (int k = 0; k < 3; ++k)
        destino[k] = origen[k] = pasoTick[k] = pasoEmisores[k] = 0.0f;
}

int32_t CObjetoArpon::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    // A shooter that cannot be found again leaves nothing to draw the trail from.
    if (SerializeRefBicho(e, &tirador, f) != 0) return 1;
    if ((SerializeF32s(e, destino, 3, f) | SerializeF32s(e, origen, 3, f) | SerializeF32s(e, pasoTick, 3, f) |
         SerializeF32s(e, pasoEmisores, 3, f)) != 0)
        return 1;
    if (!e && !(Finitos(destino, 3) && Finitos(origen, 3) && Finitos(pasoTick, 3) && Finitos(pasoEmisores, 3)))
        return Fuera("ARPON");
    return 0;
}

void CObjetoPegable::Free() {
    m_modelo.Close();
    CObjetoEspecialMapa::Free();
}

void CObjetoPegable::Tick() {
    m_modelo.Tick();
    if (m_desapareciendo && m_cuentaRetirada > 0) --m_cuentaRetirada;
}

void CObjetoPegable::Desaparece(int32_t ticks) {
    m_desapareciendo = 1;
    m_cuentaRetirada = ticks > 0 ? ticks : 0;
}

void CObjetoPegable::ResetPropio() {
    m_modelo.Close();
    m_desapareciendo = 0;
    m_cuentaRetirada = 0;
}

int32_t CObjetoPegable::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    int32_t r = SerializeU8(e, &m_desapareciendo, f) | SerializeI32(e, &m_cuentaRetirada, f);
    if (r == 0) r = m_modelo.SerializeBloque(e, f);
    if (r == 0)
        r = SerializeF32s(e, m_modelo.GetPosicionRef(), 3, f) | SerializeRefEnte(e, m_modelo.GetSectorRef(), f);
    if (r == 0) r = m_modelo.Serialize(e, f);
    if (r == 0 && !e && (m_desapareciendo > 1 || m_cuentaRetirada < 0 || !Finitos(m_modelo.GetPosicion(), 3)))
        r = Fuera("PEGABLE_Y_DESAPARECIBLE");
    if (r != 0 && !e) ResetPropio();
    return r != 0 ? 1 : 0;
}

std::unique_ptr<CObjetoEspecialMapa> CreateObjetoEfectoLista(int32_t tipo) {
    switch (tipo) {
    case TOE_HUMO_GAS:
        return std::unique_ptr<CObjetoEspecialMapa>(new (std::nothrow) CObjetoHumoGas);
    case TOE_ARPON:
        return std::unique_ptr<CObjetoEspecialMapa>(new (std::nothrow) CObjetoArpon);
    case TOE_PEGABLE:
        return std::unique_ptr<CObjetoEspecialMapa>(new (std::nothrow) CObjetoPegable);
    case TOE_FUEGO:
        return std::unique_ptr<CObjetoEspecialMapa>(new (std::nothrow) CObjetoFuego);
    default:
        return nullptr;
    }
}
