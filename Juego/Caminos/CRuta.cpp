// The route record: lengths and the saved form.
#include "Juego/Caminos/CRuta.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"

#include <cmath>
#include <cstring>
#include <cstddef>
#include <new>

// Owns the route's segment array, measures the route and saves or loads it. A route of n points
// keeps the first in primero and the others in n - 1 segments, so leg i runs from GetPosicion(i)
// to segment i's position and the last leg ends at fin. Alloc wipes the whole record through
// Reset, so points and ends are filled in after it. The lengths are worked out on first request
// and then kept.
int32_t CRuta::Init() {
    if (iniciado) Reset();
    Clear();
    iniciado = 1;
    return 0;
}

void CRuta::Free() {
    if (!iniciado) return;
    delete[] segmentos;
    segmentos = nullptr;
    num = 0;
    iniciado = 0;
}

// Drops the segment pointer without freeing it: Reset deletes the array first, and calling this
// alone on a route that holds segments would leak them.
void CRuta::Clear() {
    primero = CElementoCamino();
    for (int i = 0; i < 3; ++i)
        inicio[i] = fin[i] = 0.0f;
    sectorFinal = nullptr;
    num = 0;
    segmentos = nullptr;
    pararPrimero = hayAbertura = recta = longitud3DValida = longitud2DValida = 0;
    longitud3D = longitud2D = 0.0f;
}

void CRuta::Reset() {
    delete[] segmentos;
    segmentos = nullptr;
    Clear();
}

// Four points give three segments and num 3; one point or none leaves no array, num 0, and still
// succeeds.
int32_t CRuta::Alloc(uint32_t n) {
    Reset();
    if (n <= 1) return 0;
    segmentos = new (std::nothrow) CSegmentoRuta[n - 1];
    if (!segmentos) return 1;
    num = n - 1;
    return 0;
}

// From (0,0) through a point at (3,4) to an end at (3,10) the sum is 5 + 6 = 11; without segments
// it is the straight line from inicio to fin.
float CRuta::Suma(bool tresD) const {
    auto d = [tresD](const float* a, const float* b) {
        const float dx = b[0] - a[0], dy = b[1] - a[1], dz = tresD ? b[2] - a[2] : 0.0f;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    if (num == 0 || !segmentos) return d(inicio, fin);
    float total = 0.0f;
    for (uint32_t i = 0; i < num; ++i) {
        // Leg i starts at point i, which segment i - 1 holds; a leg that leaves a door transfer
        // adds no length.
        if (i >= 1 && segmentos[i - 1].punto.tipo == ELEM_PUERTA_TRANSFER) continue;
        total += d(GetPosicion(i), segmentos[i].posicion);
    }
    return total + d(segmentos[num - 1].posicion, fin);
}

// Moving a point after this call does not change the answer until longitud3DValida is cleared, as
// Clear does.
float CRuta::GetLongitud() {
    if (!longitud3DValida) {
        longitud3D = Suma(true);
        longitud3DValida = 1;
    }
    return longitud3D;
}

float CRuta::GetLongitud2D() {
    if (!longitud2DValida) {
        longitud2D = Suma(false);
        longitud2DValida = 1;
    }
    return longitud2D;
}

// Valid legs are 0 to num, leg num ending at fin; an index past that gives 0.
float CRuta::GetLongitudTramo2D(uint32_t i) const {
    if (num == 0 || !segmentos || i > num) return 0.0f;
    if (i >= 1 && i < num + 1 && segmentos[i - 1].punto.tipo == ELEM_PUERTA_TRANSFER) return 0.0f;
    const float* a = GetPosicion(i);
    const float* b = i < num ? segmentos[i].posicion : fin;
    return std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]));
}

int32_t CRuta::GetNumPuertas() const {
    if (!iniciado) return 0;
    int32_t n = 0;
    // Without segments only point 0 can be read, since GetPunto takes the others from the array.
    for (uint32_t i = 0; i <= num && (i == 0 || segmentos); ++i)
        n += GetPunto(i).tipo == ELEM_PUERTA_TRANSFER;
    return n;
}

int32_t SerializeRefBorde(int32_t bEscribe, CBordeSector** borde, CFlujoGrabacion* flujo) {
    CSector* s = bEscribe && *borde ? (*borde)->sector : nullptr;
    int32_t i = -1;
    // The index is a pointer difference, so the border must lie in its own sector's array. A
    // border without a sector is saved as -1 and loads as none.
    if (bEscribe && *borde && s) i = int32_t(*borde - s->bordes);
    if (SerializeRefEnte(bEscribe, &s, flujo) != 0 || SerializeI32(bEscribe, &i, flujo) != 0) return 1;
    if (bEscribe) return 0;
    *borde = nullptr;
    if (i == -1) return 0;
    if (!s || i < 0 || i >= s->numBordes) {
        plat::Traza("Ruta: borde %d fuera de su sector en la partida", i);
        return 1;
    }
    *borde = &s->bordes[i];
    return 0;
}

// The order of the calls is the saved format, shared by both directions; a change to it makes
// older saves unreadable.
int32_t CRuta::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Reset();
    uint8_t ini = iniciado;
    if (SerializeU8(bEscribe, &ini, flujo) != 0) return 1;
    if (!ini) {
        if (!bEscribe) Free();
        return 0;
    }
    int32_t cuenta = int32_t(num);
    int32_t hay = segmentos ? 1 : 0;
    bool ok = primero.Serialize(bEscribe, flujo) == 0 && SerializeF32s(bEscribe, inicio, 3, flujo) == 0 &&
              SerializeF32s(bEscribe, fin, 3, flujo) == 0 &&
              SerializeRefEnte(bEscribe, &sectorFinal, flujo) == 0 &&
              SerializeI32(bEscribe, &cuenta, flujo) == 0 && SerializeI32(bEscribe, &hay, flujo) == 0;
    if (ok && !bEscribe) {
        // The count is checked before it sizes the array, and must agree with the presence mark: 3
        // segments with presence 0 are refused.
        if (cuenta < 0 || cuenta >= MAX_ELEMENTOS_CAMINO || (cuenta > 0) != (hay != 0)) {
            plat::Traza("Ruta: %d segmentos (presencia %d) en la partida", cuenta, hay);
            ok = false;
        } else {
            // Alloc clears the fields already read; they are put back.
            const CElementoCamino p = primero;
            float i[3], f[3];
            std::memcpy(i, inicio, sizeof(i));
            std::memcpy(f, fin, sizeof(f));
            CSector* s = sectorFinal;
            ok = Alloc(uint32_t(cuenta) + 1) == 0;
            primero = p;
            std::memcpy(inicio, i, sizeof(i));
            std::memcpy(fin, f, sizeof(f));
            sectorFinal = s;
        }
    }
    for (int32_t i = 0; ok && i < cuenta; ++i) {
        CSegmentoRuta& s = segmentos[i];
        ok = s.punto.Serialize(bEscribe, flujo) == 0 && SerializeRefBorde(bEscribe, &s.borde, flujo) == 0 &&
             SerializeI32(bEscribe, &s.abertura, flujo) == 0 &&
             SerializeF32s(bEscribe, s.posicion, 3, flujo) == 0;
    }
    // Three padding bytes, written as zero and ignored on loading; they must stay to keep the
    // fields after them in place.
    uint8_t relleno[3] = {};
    ok = ok && SerializeU8(bEscribe, &pararPrimero, flujo) == 0 &&
         SerializeU8(bEscribe, &hayAbertura, flujo) == 0 && SerializeU8(bEscribe, &recta, flujo) == 0 &&
         SerializeU8(bEscribe, &longitud3DValida, flujo) == 0 &&
         SerializeU8(bEscribe, &longitud2DValida, flujo) == 0 &&
         SerializeU8(bEscribe, &relleno[0], flujo) == 0 && SerializeU8(bEscribe, &relleno[1], flujo) == 0 &&
         SerializeU8(bEscribe, &relleno[2], flujo) == 0 && SerializeF32(bEscribe, &longitud3D, flujo) == 0 &&
         SerializeF32(bEscribe, &longitud2D, flujo) == 0;
    if (!bEscribe) {
        if (ok) {
            iniciado = 1;
        } else {
            // Reset rather than Free: Free does nothing on a route not yet marked initialised, and
            // would leave the new segments allocated.
            Reset();
            iniciado = 0;
        }
    }
    return ok ? 0 : 1;
}
