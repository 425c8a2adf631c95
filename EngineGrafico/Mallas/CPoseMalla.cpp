// Sampling of the key tracks, blending of two animations and composing the node hierarchy.
#include "EngineGrafico/Mallas/CPoseMalla.h"

#include <cmath>

#include "EngineGrafico/Rasterizador/PoligonosSoftware.h"
#include <cstring>

#include "EngineGrafico/Mallas/CMallaGrafica.h"
#include "utils/LittleEndian.h"

// Turns key tracks into the pose of a node tree. ReadNodos and AsignaPistas first tie tracks to
// nodes; GetPosicion and GetRotacion then pick the keys around a frame through Muestra and
// BuscaClave and interpolate. CalcPose samples one or two animations per node, blends them and
// composes each child on its parent's finished transform, writing into the CPoseMalla it is given.
// Quaternions are stored x, y, z, w, and a product a x b applies a first under the matrix layout
// used here.
void MulCuaternion(float* out, const float* a, const float* b) {
    const float x = a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1];
    const float y = a[3] * b[1] + a[1] * b[3] + a[2] * b[0] - a[0] * b[2];
    const float z = a[3] * b[2] + a[2] * b[3] + a[0] * b[1] - a[1] * b[0];
    const float w = a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2];
    // The four parts are worked out before anything is written, so out may be the same array as a
    // or b.
    SetCuaternion(out, x, y, z, w);
}

// Expects a unit quaternion. ComposeNodo multiplies an offset by m[0..2] to get x, m[3..5] for y
// and m[6..8] for z. With q = (0, 0, 0.7071, 0.7071), m[1] is 1 and m[3] is -1, so (1, 0, 0) goes
// to (0, -1, 0).
void CuaternionAMatriz(float* m, const float* q) {
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    m[0] = 1 - 2 * (y * y + z * z);
    m[1] = 2 * (x * y + z * w);
    m[2] = 2 * (x * z - y * w);
    m[3] = 2 * (x * y - z * w);
    m[4] = 1 - 2 * (x * x + z * z);
    m[5] = 2 * (y * z + x * w);
    m[6] = 2 * (x * z + y * w);
    m[7] = 2 * (y * z - x * w);
    m[8] = 1 - 2 * (x * x + y * y);
}

void SetCuaternion(float* out, float x, float y, float z, float w) {
    out[0] = x;
    out[1] = y;
    out[2] = z;
    out[3] = w;
}

// The negated quaternion stands for the same rotation; the blends use this to take the shorter
// arc.
void NegCuaternion(float* q) {
    for (int i = 0; i < 4; ++i)
        q[i] = -q[i];
}

namespace {

// sa x a + sb x b, with the weights of a spherical blend when the two are far enough apart.
void Mezcla(float* out, const float* a, const float* b, float ta, float tb, float c) {
    float wa = ta, wb = tb;
    // Above a cosine of 0.95 the plain weights are kept, as the sine below gets close to zero.
    // With c = 0.5 and weights 0.25 and 0.75, theta is 1.047 and the weights become about 0.299
    // and 0.816. Callers pass c already made non-negative.
    if (1.0f - c >= 0.05f) {
        const float theta = std::acos(c > 1.0f ? 1.0f : c);
        const float s = std::sin(theta);
        wa = std::sin(ta * theta) / s;
        wb = std::sin(tb * theta) / s;
    }
    for (int i = 0; i < 4; ++i)
        out[i] = wa * a[i] + wb * b[i];
}

float Dot4(const float* a, const float* b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
}

} // namespace

void SlerpCuaternion(float* out, const float* q1, const float* q2, float t) {
    float a[4];
    // Works on a copy because the sign may be flipped and q1 belongs to the caller.
    memcpy(a, q1, sizeof(a));
    float c = Dot4(a, q2);
    if (c < 0) {
        NegCuaternion(a);
        c = -c;
    }
    Mezcla(out, a, q2, 1.0f - t, t, c);
}

int32_t FloorFloat(float x) {
    return TruncRaster(std::floor(x));
}
// Despite its name it takes the ceiling: 2.1 becomes 3.0 before the conversion.
int32_t RoundFloat(float x) {
    return TruncRaster(std::ceil(x));
}

// Finds the keys around a frame, with -1 for a side that has none. Times 0, 10, 20 give (0, 1) for
// frame 5, (-1, 0) before the first and (2, -1) after the last. A single key gives (0, -1) for any
// frame, and no keys give -1 twice.
void BuscaClave(const uint8_t* t, uint32_t n, float frame, int32_t& anterior, int32_t& siguiente) {
    anterior = siguiente = -1;
    if (n == 0) return;
    const int32_t ultima = int32_t(n) - 1;
    if (n == 1 || frame < t[0]) {
        siguiente = 0;
        anterior = n == 1 ? 0 : -1;
        if (n == 1) siguiente = -1;
        return;
    }
    if (frame > t[ultima]) {
        anterior = ultima;
        return;
    }
    int32_t lo = 0, hi = ultima;
    // Times are checked ascending at load; the bound only guards the search itself.
    for (int guarda = 0; guarda < 64; ++guarda) {
        const int32_t mid = (lo + hi) / 2;
        if (frame < t[mid]) {
            hi = mid;
        } else if (mid + 1 <= ultima && frame <= t[mid + 1]) {
            anterior = mid;
            siguiente = mid + 1;
            return;
        } else {
            // With two candidates left mid equals lo, so lo must step past it or the search would
            // stand still.
            lo = mid == lo ? mid + 1 : mid;
        }
        if (lo >= ultima) break;
    }
    // Reached when no interval matched, as with a NaN frame, which fails the comparisons above;
    // the last key is then held.
    anterior = ultima;
}

// A map is a 32-bit count followed by pairs of node and track number, so three pairs take 28
// bytes. Nodes not listed keep -1, pairs for nodes out of range are skipped, and the last pair
// wins for a repeated node. The cursor moves only on success.
int32_t CAnimacionMalla::ReadNodos(CAnimacionMalla* a, uint32_t numNodos, const uint8_t** cursor,
                                   const uint8_t* fin) {
    if (!a) return 4;
    if (numNodos == 0) return 1;
    a->Free();
    a->numNodos = numNodos;
    a->pistas.assign(numNodos, CPistaMalla{});
    a->numerosPista.assign(numNodos, -1);
    const uint8_t* p = *cursor;
    if (fin - p < 4) return 9;
    const uint32_t n = le::Load32(p);
    p += 4;
    // Multiplied in 64 bits, so a large count cannot wrap round and pass the test.
    if (uint64_t(fin - p) < uint64_t(n) * 8) return 9;
    for (uint32_t i = 0; i < n; ++i, p += 8) {
        const uint32_t nodo = le::Load32(p);
        if (nodo < numNodos) a->numerosPista[nodo] = le::LoadI32(p + 4);
    }
    *cursor = p;
    return 0;
}

void CAnimacionMalla::Free() {
    numNodos = 0;
    pistas.clear();
    numerosPista.clear();
}

// Walks the key block in node order and leaves pointers into it, so the block must outlive the
// tracks. On false the cursor is not moved, though tracks of earlier nodes may already be set.
bool CAnimacionMalla::AsignaPistas(const uint8_t** cursor, const uint8_t* fin) {
    const uint8_t* p = *cursor;
    for (uint32_t i = 0; i < numNodos; ++i) {
        // The track number only tells whether the node has a track; its value does not choose the
        // data, which is taken in sequence.
        if (numerosPista[i] == -1) continue;
        if (fin - p < 2) return false;
        const uint32_t c = p[0], k = p[1];
        // Two count bytes, then c positions of 6 bytes, c times, k rotations of 3 bytes and k
        // times. With c = 1 and k = 2 this gives 2 + 7 + 8 = 17.
        const uint32_t tam = 2 + 7 * c + 4 * k;
        if (uint64_t(fin - p) < tam) return false;
        const uint8_t* tiemposP = p + 2 + 6 * c;
        const uint8_t* tiemposR = tiemposP + c + 3 * k;
        // Equal times are accepted; Muestra deals with the zero span they leave.
        for (uint32_t j = 1; j < c; ++j)
            if (tiemposP[j] < tiemposP[j - 1]) return false;
        for (uint32_t j = 1; j < k; ++j)
            if (tiemposR[j] < tiemposR[j - 1]) return false;
        pistas[i] = CPistaMalla{uint8_t(c), uint8_t(k), p + 2};
        // Tracks start on even offsets, so 17 bytes advance the cursor by 18. The last track may
        // lack its padding byte, hence the clamp.
        p += tam + (tam & 1);
        if (p > fin) p = fin;
    }
    *cursor = p;
    return true;
}

namespace {

// Only x, y and z are stored, as signed 128ths, and w is rebuilt as the non-negative root of what
// is left of the unit length. Bytes 0, 0, 64 give z = 0.5 and w = 0.866.
void DecodificaRotacion(const uint8_t* b, float* q) {
    const float x = float(int8_t(b[0])) / 128.0f, y = float(int8_t(b[1])) / 128.0f,
                z = float(int8_t(b[2])) / 128.0f;
    const float r = 1.0f - (x * x + y * y + z * z);
    // Three components longer than a unit have no real w: the key is taken with w = 0.
    SetCuaternion(q, x, y, z, r > 0.0f ? std::sqrt(r) : 0.0f);
}

// Signed 16-bit values in 256ths: 384 reads as 1.5.
void DecodificaPosicion(const uint8_t* b, float* p) {
    for (int i = 0; i < 3; ++i)
        p[i] = float(le::LoadI16(b + 2 * i)) / 256.0f;
}

// Previous key, next key and the factor between them, with loop wrapping; next = -1 holds the previous
// key. Keys at the same time (a zero span) take the later key.
bool Muestra(const uint8_t* tiempos, uint32_t n, float frame, float longitud, bool bucle, int32_t& a,
             int32_t& b, float& t) {
    if (n == 0) return false;
    BuscaClave(tiempos, n, frame, a, b);
    const int32_t ultima = int32_t(n) - 1;
    float desde, hasta;
    if (a >= 0 && b >= 0) {
        desde = tiempos[a];
        hasta = tiempos[b];
    } else if (n == 1) {
        a = 0;
        b = -1;
        t = 0;
        return true;
    } else if (a < 0) { // before the first key
        if (!bucle) {
            a = 0;
            b = -1;
            t = 0;
            return true;
        }
        // The last key is moved back by one loop length. With keys from 5 to 25, a length of 30
        // and frame 2, the span runs from -5 to 5 and t is 0.7.
        a = ultima;
        b = 0;
        desde = float(tiempos[ultima]) - longitud;
        hasta = tiempos[0];
    } else { // after the last key
        if (!bucle) {
            b = -1;
            t = 0;
            return true;
        }
        // The first key is moved forward by the length: for the same keys, frame 28 lies between
        // 25 and 35, so t is 0.3.
        b = 0;
        desde = tiempos[ultima];
        hasta = float(tiempos[0]) + longitud;
    }
    const float tramo = hasta - desde;
    t = (frame - desde) / tramo;
    // Times 10, 10 at frame 10 give a zero span and land on the second of the two keys. The finite
    // test also catches a NaN frame, which would otherwise spread into the pose.
    if (!(tramo != 0.0f) || !std::isfinite(t)) {
        a = b;
        b = -1;
        t = 0;
    }
    return true;
}

} // namespace

// Gives zero, meaning no offset from rest, when the node has no track or the track has no position
// keys.
void CAnimacionMalla::GetPosicion(uint32_t nodo, float frame, float longitud, bool bucle, float* p) const {
    p[0] = p[1] = p[2] = 0.0f;
    if (nodo >= pistas.size() || !pistas[nodo].datos) return;
    const CPistaMalla& pista = pistas[nodo];
    const uint32_t n = pista.numPosiciones;
    const uint8_t* tiempos = pista.datos + 6 * n;
    int32_t a, b;
    float t;
    if (!Muestra(tiempos, n, frame, longitud, bucle, a, b, t)) return;
    DecodificaPosicion(pista.datos + 6 * a, p);
    if (b < 0) return;
    float q[3];
    DecodificaPosicion(pista.datos + 6 * b, q);
    for (int i = 0; i < 3; ++i)
        p[i] = p[i] + t * (q[i] - p[i]);
}

// Gives the identity when there is no rotation to sample. The rotation keys start 7 bytes per
// position key in: 6 for the value and 1 for its time.
void CAnimacionMalla::GetRotacion(uint32_t nodo, float frame, float longitud, bool bucle, float* q) const {
    SetCuaternion(q, 0, 0, 0, 1);
    if (nodo >= pistas.size() || !pistas[nodo].datos) return;
    const CPistaMalla& pista = pistas[nodo];
    const uint32_t np = pista.numPosiciones, n = pista.numRotaciones;
    const uint8_t* claves = pista.datos + 7 * np;
    const uint8_t* tiempos = claves + 3 * n;
    int32_t a, b;
    float t;
    if (!Muestra(tiempos, n, frame, longitud, bucle, a, b, t)) return;
    DecodificaRotacion(claves + 3 * a, q);
    if (b < 0) return;
    float q1[4], q2[4];
    memcpy(q1, q, sizeof(q1));
    DecodificaRotacion(claves + 3 * b, q2);
    SlerpCuaternion(q, q1, q2, t);
}

// The array only grows, so it can hold more entries than the current mesh has nodes; loops must
// use the mesh's own count. The mask is copied, which lets CalcPose change it without touching the
// caller's state.
int CPoseMalla::Create(uint32_t numNodos, const uint32_t m[2]) {
    if (int32_t(numNodos) > capacidad) {
        nodos.resize(numNodos);
        capacidad = int32_t(numNodos);
    }
    mascara[0] = m[0];
    mascara[1] = m[1];
    return 0;
}

void CPoseMalla::Free() {
    nodos.clear();
    nodos.shrink_to_fit();
    // Must be reset along with the array, or the next Create would take the emptied array as large
    // enough.
    capacidad = 0;
}

namespace {

bool Activo(const uint32_t* mascara, uint32_t i) {
    // Node 37 is bit 5 of word 1. Two words hold 64 nodes, so the index must stay below that.
    return (mascara[i >> 5] >> (i & 31)) & 1;
}

void ComposeNodo(const CDatosMalla& d, CPoseMalla& pose, uint32_t i) {
    const CNodoMalla& nodo = d.GetNodo(i);
    CTransformNodo& t = pose.nodos[i];
    if (nodo.padre < 0) {
        memcpy(t.rotacionMundo, t.rotacionLocal, sizeof(t.rotacionMundo));
        CuaternionAMatriz(t.matriz, t.rotacionMundo);
        for (int k = 0; k < 3; ++k)
            t.posicionMundo[k] = nodo.reposo[k] + t.traslacionLocal[k];
        return;
    }
    const CTransformNodo& p = pose.nodos[nodo.padre];
    const CNodoMalla& np = d.GetNodo(uint32_t(nodo.padre));
    MulCuaternion(t.rotacionMundo, t.rotacionLocal, p.rotacionMundo);
    CuaternionAMatriz(t.matriz, t.rotacionMundo);
    float v[3];
    // Rest positions are in model space, so the parent's is taken off to get the offset to turn. A
    // parent resting at (0, 10, 0) and a child at (0, 14, 0) give (0, 4, 0), which the parent's
    // matrix turns before its world position is added.
    for (int k = 0; k < 3; ++k)
        v[k] = nodo.reposo[k] + t.traslacionLocal[k] - np.reposo[k];
    const float* m = p.matriz;
    t.posicionMundo[0] = v[0] * m[0] + v[1] * m[1] + v[2] * m[2] + p.posicionMundo[0];
    t.posicionMundo[1] = v[0] * m[3] + v[1] * m[4] + v[2] * m[5] + p.posicionMundo[1];
    t.posicionMundo[2] = v[0] * m[6] + v[1] * m[7] + v[2] * m[8] + p.posicionMundo[2];
}

} // namespace

// Settles which nodes are needed, then samples, blends and composes them in index order, and
// scales last. Returns 1 without a state, a pose or mesh data with sub-meshes.
int32_t CMallaGrafica::CalcPose(CEstadoMalla* estado, CPoseMalla* pose, CControlNodos* control,
                                int32_t subMalla, const float* referencia) {
    if (!estado || !pose || !m_datos || m_datos->GetNumSubMallas() == 0) return 1;
    const CDatosMalla& d = *m_datos;
    const uint32_t nn = d.GetNumNodos();
    if (pose->Create(nn, estado->mascara) != 0) return 1;
    uint32_t* mascara = pose->mascara;
    if (subMalla >= 0 && uint32_t(subMalla) < d.GetNumSubMallas() &&
        d.GetSubMalla(uint32_t(subMalla)).IsCargada()) {
        const CSubMalla& sub = d.GetSubMalla(uint32_t(subMalla));
        // A node with an empty range in this sub-mesh is dropped here, unless a descendant needs
        // it in the next pass.
        for (uint32_t i = 0; i < nn; ++i)
            if (sub.rangos[2 * i] >= sub.rangos[2 * i + 1]) mascara[i >> 5] &= ~(1u << (i & 31));
    }
    // Going down from the last node carries a need through a whole chain in one pass: 5 marks 3,
    // then 3 marks 0. This pass and the one below rely on a parent having a lower index than its
    // children.
    for (uint32_t i = nn; i-- > 0;)
        if (Activo(mascara, i) && d.GetNodo(i).padre >= 0) {
            const uint32_t p = uint32_t(d.GetNodo(i).padre);
            mascara[p >> 5] |= 1u << (p & 31);
        }
    static const float kIdentidad[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (uint32_t i = 0; i < nn; ++i) {
        CTransformNodo& t = pose->nodos[i];
        const CNodoMalla& nodo = d.GetNodo(i);
        if (!Activo(mascara, i)) {
            SetCuaternion(t.rotacionLocal, 0, 0, 0, 1);
            SetCuaternion(t.rotacionMundo, 0, 0, 0, 1);
            memcpy(t.matriz, kIdentidad, sizeof(kIdentidad));
            t.traslacionLocal[0] = t.traslacionLocal[1] = t.traslacionLocal[2] = 0;
            // Inactive nodes get a plain rest transform, so no stale values from an earlier pose
            // remain. The scale step skips them.
            memcpy(t.posicionMundo, nodo.reposo, sizeof(t.posicionMundo));
            continue;
        }
        float q1[4] = {0, 0, 0, 1}, p1[3] = {0, 0, 0};
        if (estado->animacion1) {
            estado->animacion1->GetRotacion(i, estado->frame1, estado->longitud1, estado->bucles & 1, q1);
            estado->animacion1->GetPosicion(i, estado->frame1, estado->longitud1, estado->bucles & 1, p1);
            if (estado->animacion2) {
                float q2[4], p2[3];
                estado->animacion2->GetRotacion(i, estado->frame2, estado->longitud2, estado->bucles & 2, q2);
                estado->animacion2->GetPosicion(i, estado->frame2, estado->longitud2, estado->bucles & 2, p2);
                // The weight belongs to the first animation: positions 4 and 8 with w = 0.25 blend
                // to 7, and w = 1 gives the first alone.
                const float w = estado->peso;
                float c = Dot4(q2, q1);
                if (c < 0) {
                    NegCuaternion(q2);
                    c = -c;
                }
                float q[4];
                Mezcla(q, q1, q2, w, 1.0f - w, c);
                memcpy(q1, q, sizeof(q));
                for (int k = 0; k < 3; ++k)
                    p1[k] = p2[k] + w * (p1[k] - p2[k]);
            }
        }
        memcpy(t.rotacionLocal, q1, sizeof(q1));
        memcpy(t.traslacionLocal, p1, sizeof(p1));
        // Only roots are shifted; children pick up the shift through their parent's world
        // position.
        if (nodo.padre < 0 && referencia)
            for (int k = 0; k < 3; ++k)
                t.traslacionLocal[k] -= referencia[k];
        // A controlled node skips ComposeNodo, so the control gets the sampled local transform and
        // the finished parent to work from.
        if (control && control->ControlaNodo(i)) {
            const bool hijo = nodo.padre >= 0;
            control->CalcNodo(i, &t, hijo ? &pose->nodos[nodo.padre] : nullptr,
                              hijo ? &d.GetNodo(uint32_t(nodo.padre)) : nullptr, &nodo);
        } else {
            ComposeNodo(d, *pose, i);
        }
    }
    // Kept until the whole tree is composed: scaling a parent earlier would pass its scale into
    // the child, which would then be scaled again.
    if (estado->escala != 1.0f)
        for (uint32_t i = 0; i < nn; ++i) {
            if (!Activo(mascara, i)) continue;
            CTransformNodo& t = pose->nodos[i];
            for (int k = 0; k < 3; ++k)
                t.posicionMundo[k] *= estado->escala;
            for (int k = 0; k < 9; ++k)
                t.matriz[k] *= estado->escala;
        }
    memcpy(m_posicionRaiz, pose->nodos[0].posicionMundo, sizeof(m_posicionRaiz));
    return 0;
}
