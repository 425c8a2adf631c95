// Shot impacts: set-up, stepping and the saved part.
#include "Juego/Mundo/CImpactoBala.h"

#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>
#include <new>

void CImpactoBala::Free() {
    delete[] trayectoria;
    trayectoria = nullptr;
    numPuntos = 0;
    valido = 0;
}

void CImpactoBala::Limpia() {
    Free();
    tirador = nullptr;
    objetivo[0] = objetivo[1] = objetivo[2] = 0;
    sector = nullptr;
    efectoActivo = 0;
    terminado = 1;
    pasos = 0;
    golpeActivo = 0;
    aplicado = 0;
    escenario = -1;
    desdeDummy = 0;
    bando = -1;
    modo = MODO_PUNTO;
    reservado = 0;
    cuenta = 0;
    golpesRestantes = 3;
}

int32_t CImpactoBala::Init(CBicho* quien, const float* punto, CSector* donde, bool dummy, int32_t suBando) {
    Limpia();
    if (!quien || !punto || !donde) return 1;
    if (dummy && !GetDummyBicho(quien)) return 1;
    tirador = quien;
    sector = donde;
    escenario = GetServiciosMundo() ? GetServiciosMundo()->GetEscenarioSector(donde) : -1;
    std::memcpy(objetivo, punto, sizeof objetivo);
    desdeDummy = dummy ? 1 : 0;
    bando = suBando == -1 ? quien->GetBando() : suBando;
    modo = MODO_PUNTO;
    valido = 1;
    return 0;
}

int32_t CImpactoBala::InitDesdeTrayectoria(CBicho* quien, int32_t n, const float* puntos, const float* punto,
                                           int32_t suBando) {
    Limpia();
    if (!quien || n <= 0 || !puntos || n > MAX_PUNTOS) return 1;
    trayectoria = new (std::nothrow) float[size_t(n) * 3];
    if (!trayectoria) return 1;
    std::memcpy(trayectoria, puntos, size_t(n) * 3 * sizeof(float));
    numPuntos = n;
    modo = MODO_TRAYECTORIA;
    bando = suBando == -1 ? quien->GetBando() : suBando;
    tirador = quien;
    if (punto) std::memcpy(objetivo, punto, sizeof objetivo);
    valido = 1;
    return 0;
}

void CImpactoBala::Reset(bool silencioso) {
    pasos = 0;
    golpeActivo = silencioso ? 0 : 1;
    terminado = 0;
    efectoActivo = 1;
    cuenta = 7;
}

bool CImpactoBala::IsImpactando() const {
    if (modo == MODO_TRAYECTORIA) return !terminado;
    return golpeActivo && pasos == 1 && !aplicado;
}

void CImpactoBala::Update() {
    if (modo == MODO_TRAYECTORIA) {
        terminado = 1;
        return;
    }
    pasos++;
    if (!efectoActivo) return;
    if (cuenta > 0) cuenta--;
    // No hit animation is drawn by this body, so only the minimum life holds the impact.
    if (cuenta > 0) return;
    efectoActivo = 0;
    terminado = 1;
}

namespace {

// Fixed-width fields written one by one; padding goes out as zeros and is not checked on reading.
int32_t Relleno(int32_t bEscribe, int32_t n, CFlujoGrabacion* flujo) {
    uint8_t cero[3] = {};
    return SerializeDatos(flujo, bEscribe, cero, n);
}

} // namespace

int32_t CImpactoBala::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    uint8_t v = valido;
    if (SerializeU8(bEscribe, &v, flujo) != 0) return 1;
    if (!v) return 0;
    int32_t r = 0;
    r |= SerializeRefBicho(bEscribe, &tirador, flujo);
    r |= r ? 1 : SerializeF32s(bEscribe, objetivo, 3, flujo);
    r |= r ? 1 : SerializeRefEnte(bEscribe, &sector, flujo);
    // The 29-byte block.
    r |= r ? 1 : SerializeU8(bEscribe, &efectoActivo, flujo);
    r |= r ? 1 : SerializeU8(bEscribe, &terminado, flujo);
    r |= r ? 1 : Relleno(bEscribe, 2, flujo);
    r |= r ? 1 : SerializeI32(bEscribe, &pasos, flujo);
    r |= r ? 1 : SerializeU8(bEscribe, &golpeActivo, flujo);
    r |= r ? 1 : SerializeU8(bEscribe, &aplicado, flujo);
    r |= r ? 1 : Relleno(bEscribe, 2, flujo);
    r |= r ? 1 : SerializeI32(bEscribe, &escenario, flujo);
    r |= r ? 1 : SerializeU8(bEscribe, &desdeDummy, flujo);
    r |= r ? 1 : Relleno(bEscribe, 3, flujo);
    r |= r ? 1 : SerializeI32(bEscribe, &bando, flujo);
    r |= r ? 1 : SerializeI32(bEscribe, &modo, flujo);
    r |= r ? 1 : SerializeU8(bEscribe, &reservado, flujo);
    int32_t n = numPuntos;
    int32_t presente = trayectoria ? 1 : 0;
    r |= r ? 1 : SerializeI32(bEscribe, &n, flujo);
    r |= r ? 1 : SerializeI32(bEscribe, &presente, flujo);
    if (r) {
        if (!bEscribe) Limpia();
        return 1;
    }
    if (presente) {
        if (!bEscribe) {
            if (n <= 0 || n > MAX_PUNTOS) {
                plat::Traza("impacto: trayectoria de %d puntos en la partida", n);
                Limpia();
                return 1;
            }
            trayectoria = new (std::nothrow) float[size_t(n) * 3];
            if (!trayectoria) {
                Limpia();
                return 1;
            }
            numPuntos = n;
        }
        if (SerializeF32s(bEscribe, trayectoria, n * 3, flujo) != 0) {
            if (!bEscribe) Limpia();
            return 1;
        }
    } else if (!bEscribe) {
        if (n != 0) {
            Limpia();
            return 1;
        }
    }
    if (SerializeI32(bEscribe, &cuenta, flujo) != 0 || SerializeI32(bEscribe, &golpesRestantes, flujo) != 0) {
        if (!bEscribe) Limpia();
        return 1;
    }
    if (!bEscribe) {
        const bool malos = efectoActivo > 1 || terminado > 1 || golpeActivo > 1 || aplicado > 1 ||
                           desdeDummy > 1 || (modo != MODO_PUNTO && modo != MODO_TRAYECTORIA);
        if (malos) {
            plat::Traza("impacto: datos no validos en la partida");
            Limpia();
            return 1;
        }
        valido = 1;
    }
    return 0;
}
