// Scenario records: build and release, bounds, zones, marking passes and point location.
#include "Juego/Geometria/CEscenario.h"

#include "Juego/Geometria/CArrayEscenarios.h"

#include <cstring>
#include <new>
#include <strings.h>

// ---- the world's array ----

int CArrayEscenarios::Set(CEscenario* escenarios, uint32_t n) {
    // The array takes ownership of the records and Free releases them with delete[], so they must
    // come from new[] and must not be the array already held.
    Free();
    m_escenarios = escenarios;
    m_num = escenarios ? n : 0;
    // Each record points back to its array, which lets a marking pass started from one scenario
    // reach them all.
    for (uint32_t i = 0; i < m_num; ++i)
        m_escenarios[i].array = this;
    m_inicializado = m_escenarios != nullptr;
    return 0;
}

int CArrayEscenarios::Init(uint32_t n, CEscenario* registros) {
    if (registros) return Set(registros, n);
    Free();
    // A failed allocation comes back as null instead of throwing. The previous records are already
    // gone by then.
    CEscenario* nuevos = new (std::nothrow) CEscenario[n];
    if (!nuevos) return 1;
    Set(nuevos, n);
    return 0;
}

void CArrayEscenarios::Free() {
    delete[] m_escenarios;
    m_escenarios = nullptr;
    m_num = 0;
    m_inicializado = false;
}

CEscenario* CArrayEscenarios::Get(uint32_t i) const {
    return i < m_num ? &m_escenarios[i] : nullptr;
}

int32_t CArrayEscenarios::GetIndice(const CEscenario* e) const {
    // The address is checked against the array's range first, since the subtraction means
    // something only for a record inside it.
    if (!e || !m_escenarios || e < m_escenarios || e >= m_escenarios + m_num) return -1;
    return int32_t(e - m_escenarios);
}

// Upper and lower case count as equal here, unlike in FindZona. The first match wins, and a null
// name gives -1.
int32_t CArrayEscenarios::FindEscenario(const char* nombre) const {
    for (uint32_t i = 0; nombre && i < m_num; ++i)
        if (strncasecmp(m_escenarios[i].nombre, nombre, sizeof(m_escenarios[i].nombre)) == 0)
            return int32_t(i);
    return -1;
}

// ---- marking passes ----

namespace {

// Every scenario of the world, or the scenario alone while it belongs to none.
template <class F> void ParaCadaEscenario(CEscenario* e, F f) {
    if (e && e->array && e->array->GetNum() > 0) {
        for (uint32_t i = 0; i < e->array->GetNum(); ++i)
            f(*e->array->Get(i));
    } else if (e) {
        f(*e);
    }
}

template <class F> void ParaCadaSector(CEscenario& e, F f) {
    for (uint32_t i = 0; i < e.GetNumSectores(); ++i)
        f(*e.GetSectorPorNumero(i));
}

// A marking pass moves every scenario's stamp on; only when the stamp would wrap are the marks
// themselves cleared and the stamp restarted at 1.
template <class F> void AvanzaSello(CEscenario* e, uint32_t CEscenario::*sello, F limpia) {
    if (!e) return;
    // Advancing the stamp makes the marks of earlier passes stale without touching a sector. The
    // costly clearing runs only when the stamp stands at 0xFFFFFFFF.
    if (e->*sello != 0xFFFFFFFFu) {
        ParaCadaEscenario(e, [&](CEscenario& x) { (x.*sello)++; });
        return;
    }
    ParaCadaEscenario(e, [&](CEscenario& x) {
        ParaCadaSector(x, limpia);
        // Restarting at 1 keeps the stamp apart from marks cleared to 0.
        x.*sello = 1;
    });
}

} // namespace

void AvanzaVersionGeometria(CEscenario* e) {
    static uint32_t ultimaVersion = 0;
    // The counter is shared by all scenarios and skips 0, the value of a scenario that has never
    // been built.
    if (++ultimaVersion == 0) ++ultimaVersion;
    if (e) e->versionGeometria = ultimaVersion;
}

void StartMarcaSectores(CEscenario* e) {
    AvanzaSello(e, &CEscenario::selloSectores, [](CSector& s) { s.ResetMarcas(); });
}

// Ending a pass needs no clearing: the next StartMarcaSectores moves the stamp on.
void ResetMarcaSectores() {}

// This pass has its own stamp and mark, so it can start without disturbing one begun by
// StartMarcaSectores.
void StartMarcaSectores2(CEscenario* e) {
    AvanzaSello(e, &CEscenario::selloSectores2, [](CSector& s) { s.marca2 = 0; });
}

void StartMarcaBordes(CEscenario* e) {
    AvanzaSello(e, &CEscenario::selloBordes, [](CSector& s) {
        for (int32_t i = 0; i < s.numBordes; ++i)
            s.bordes[i].marca = 0;
    });
}

// ---- life cycle ----

void CEscenario::SueltaArrays() {
    // Build also calls this when it fails. The owned pointers are still empty then, so only the
    // views are cleared and the caller keeps its arrays.
    m_sectores.reset();
    m_vertices.reset();
    m_bordes.reset();
    m_zonas.reset();
    m_contornos.reset();
    principal = dobles = nullptr;
    vertices = contornos = nullptr;
    bordes = nullptr;
    zonas = nullptr;
    numPrincipal = numDobles = numVertices = numBordes = numZonas = zonasNombradas = zonasLibres = 0;
}

void CEscenario::Free() {
    // Sectors are released while their array still exists, and only for a build that was
    // completed.
    if (construido)
        for (uint32_t i = 0; i < GetNumSectores(); ++i)
            GetSectorPorNumero(i)->Release();
    SueltaArrays();
    construido = false;
    rejilla.Free();
    rejillaCeldas.Free();
    rejillaVision.Free();
}

int CEscenario::Build(uint32_t nVertices, uint32_t nPrincipal, uint32_t nDobles, uint32_t nZonas,
                      uint32_t nBordes, std::unique_ptr<CPunto2D[]>& v, std::unique_ptr<CSector[]>& p,
                      std::unique_ptr<CZonaSectores[]>& z, std::unique_ptr<CBordeSector[]>& b) {
    if (construido) Free();
    principal = p.get();
    // Both sets live in one array: with 10 main sectors, the overlay starts at element 10.
    dobles = p ? p.get() + nPrincipal : nullptr;
    vertices = v.get();
    bordes = b.get();
    zonas = z.get();
    // A count is kept only when its array is there, so a null array reads as empty.
    numPrincipal = p ? nPrincipal : 0;
    numDobles = p ? nDobles : 0;
    numVertices = v ? nVertices : 0;
    numBordes = b ? nBordes : 0;
    numZonas = z ? nZonas : 0;
    zonasNombradas = numZonas;
    zonasLibres = 0;
    memset(conjuntos, 0, sizeof(conjuntos));
    // A scenario needs at least one main sector and one vertex.
    if (numPrincipal == 0 || numVertices == 0) {
        SueltaArrays();
        return 1;
    }
    size_t puntos = 0;
    // Each sector reserves one point more than its borders. Sectors of 4 and 3 borders need 5 + 4
    // = 9 points, and their runs start at 0 and 5.
    for (uint32_t i = 0; i < GetNumSectores(); ++i)
        puntos += GetSectorPorNumero(i)->numBordes + 1u;
    std::unique_ptr<CPunto2D[]> runs(new (std::nothrow) CPunto2D[puntos]);
    if (!runs) {
        SueltaArrays();
        return 1;
    }
    for (uint32_t i = 0, k = 0; i < GetNumSectores(); ++i) {
        CSector* s = GetSectorPorNumero(i);
        // An empty sector gets no outline run, though the total above counted one point for it.
        if (s->numBordes == 0) continue;
        s->CopiaContorno(&runs[k]);
        s->contorno = &runs[k];
        k += s->numBordes + 1u;
    }
    // The bounds must be known before the two cell grids, which are built over them.
    CalculaLimites();
    selloSectores = selloSectores2 = selloBordes = 1;
    AvanzaVersionGeometria(this);
    if (rejillaCeldas.Build(minX, minY, maxX, maxY, 64) != 0 ||
        rejillaVision.Build(minX, minY, maxX, maxY, 64) != 0) {
        // Both are freed because the first may have been built before the second failed.
        rejillaCeldas.Free();
        rejillaVision.Free();
        SueltaArrays();
        return 1;
    }
    // Only a scenario that is built takes the arrays.
    m_sectores = std::move(p);
    m_vertices = std::move(v);
    m_bordes = std::move(b);
    m_zonas = std::move(z);
    m_contornos = std::move(runs);
    contornos = m_contornos.get();
    // Set last, so that Free releases sectors only after every step has succeeded.
    construido = true;
    return 0;
}

void CEscenario::CalculaLimites() {
    // The limits start inverted so that the first sector replaces them. If no sector has borders
    // they stay inverted, and EnLimites then rejects every point.
    minX = minY = minZ = 100000000.0f;
    maxX = maxY = maxZ = -10000.0f;
    for (uint32_t i = 0; i < GetNumSectores(); ++i) {
        const CSector& s = *GetSectorPorNumero(i);
        if (s.numBordes == 0) continue; // an empty record has no box
        float zmin = 100000000.0f, zmax = -10000.0f;
        // The floor is a plane, so its lowest and highest points lie at the corners and sampling
        // the vertices is enough.
        for (int32_t k = 0; k < s.numBordes; ++k) {
            const float h = s.GetAltura(s.bordes[k].v0->x, s.bordes[k].v0->y);
            if (h < zmin) zmin = h;
            if (h > zmax) zmax = h;
        }
        if (s.minX < minX) minX = s.minX;
        if (s.minY < minY) minY = s.minY;
        if (s.maxX > maxX) maxX = s.maxX;
        if (s.maxY > maxY) maxY = s.maxY;
        if (zmin < minZ) minZ = zmin;
        if (zmax > maxZ) maxZ = zmax;
    }
}

int CEscenario::BuildRejilla() {
    // A grid that already exists, such as one loaded from a grid block, keeps its contents and is
    // only compacted.
    if (!rejilla.IsCreada()) {
        if (rejilla.Init(minX, minY, maxX, maxY) != 0) return 1;
        int res = rejilla.AddSectores(dobles, numDobles);
        if (res == 0) res = rejilla.AddSectores(principal, numPrincipal);
        if (res != 0) {
            // A half filled grid must not remain, or the next call would take it for a finished
            // one.
            rejilla.Free();
            return res;
        }
    }
    rejilla.Compacta(); // without it the lookups walk the cells' lists
    return 0;
}

// ---- zones ----

CZonaSectores* CEscenario::GetZona(const char* n) const {
    const int32_t i = FindZona(n);
    return i < 0 ? nullptr : &zonas[i];
}

int32_t CEscenario::FindZona(const char* n) const {
    // Case matters here, and the comparison stops at the size of the name field. A null name gives
    // -1.
    for (uint32_t i = 0; n && i < numZonas; ++i)
        if (strncmp(zonas[i].nombre, n, sizeof(zonas[i].nombre)) == 0) return int32_t(i);
    return -1;
}

int32_t CEscenario::GetIndiceZona(const CZonaSectores* z) const {
    if (!z || !zonas || z < zonas || z >= zonas + numZonas) return -1;
    return int32_t(z - zonas);
}

int CEscenario::ReservaZonas(uint32_t n) {
    if (n == 0) return 0;
    // Zone numbers therefore stay within 0 to 63: 60 zones plus 4 fit, 60 plus 5 are refused.
    if (numZonas + n > 64) return 1; // a sector's zone set has 64 bits
    std::unique_ptr<CZonaSectores[]> nuevas(new (std::nothrow) CZonaSectores[numZonas + n]);
    if (!nuevas) return 1;
    // The old zones are copied before the swap, so a failed allocation changes nothing. Zones keep
    // their index, and with it their bit in the sectors, but pointers to zones taken earlier no
    // longer hold.
    for (uint32_t i = 0; i < numZonas; ++i)
        nuevas[i] = zonas[i];
    m_zonas = std::move(nuevas);
    zonas = m_zonas.get();
    numZonas += n;
    zonasLibres += n;
    return 0;
}

int CEscenario::AddZona(const char* n) {
    // Named zones come first and reserved ones after them, so zonasNombradas is also the next free
    // slot. With 10 named and 2 reserved, the new zone gets index 10 and one reserve is left.
    if (zonasLibres == 0 || zonasNombradas >= numZonas) return 1;
    zonas[zonasNombradas].Init(n);
    zonasNombradas++;
    zonasLibres--;
    return 0;
}

int CEscenario::MarcaZonaPoligono(const char* n, const CPoligonoAristas& poligono) {
    const int32_t z = FindZona(n);
    // The index serves as a bit number in the sector's zone set, so it has to be below 64.
    if (z < 0 || z >= 64) return 1;
    for (uint32_t i = 0; i < GetNumSectores(); ++i)
        GetSectorPorNumero(i)->MarcaZonaSiSolapa(z, poligono);
    return 0;
}

int CEscenario::MarcaZonaTodos(const char* n) {
    const int32_t z = FindZona(n);
    if (z < 0 || z >= 64) return 1;
    // The shifted 1 must be 64 bits wide, since a zone such as 35 lies beyond a 32-bit integer.
    for (uint32_t i = 0; i < GetNumSectores(); ++i)
        GetSectorPorNumero(i)->zonas |= 1ull << z;
    return 0;
}

// ---- point location ----

CSector* CEscenario::GetSector(float x, float y) const {
    // The answer comes from rejilla, which Build does not fill: a loaded grid block or
    // BuildRejilla has to come first.
    return EnLimites(x, y) ? rejilla.GetSector(x, y) : nullptr;
}
CSector* CEscenario::GetSectorSinDoble(float x, float y) const {
    return EnLimites(x, y) ? rejilla.GetSectorSinDoble(x, y) : nullptr;
}
CSector* CEscenario::GetSectorBajo(float x, float y, float z) const {
    return EnLimites(x, y) ? rejilla.GetSectorBajo(x, y, z) : nullptr;
}
CSector* CEscenario::GetSectorEncima(float x, float y, float z) const {
    return EnLimites(x, y) ? rejilla.GetSectorEncima(x, y, z) : nullptr;
}

CSector* GetSectorPunto(const CPunto2D& desde, const CPunto2D& hasta, CSector* s) {
    if (!s) return nullptr;
    if (s->ContainsPunto(hasta)) return s;
    // The step is not normalised, so t is a fraction of the way: 0 is the start and 1 the target.
    // From (0, 0) to (10, 0), an exit at x = 4 gives 0.4.
    const CPunto2D d{hasta.x - desde.x, hasta.y - desde.y};
    CBordeSector* b;
    float t = GetSalidaSector(s, desde, d, &b);
    if (!b) return nullptr;
    CSector* candidato = b->GetVecino();
    // The exit is at or past the target, yet the first sector does not hold it, so the neighbour
    // is the answer. It is null when the border has none.
    if (t >= 1) return candidato;
    // Each step moves on to a later exit; the outline count bounds a malformed walk.
    for (uint32_t pasos = 0; t != 0 && candidato && pasos < 100000; ++pasos) {
        t = GetSalidaSector(candidato, desde, d, &b);
        // Leaving this sector only at or after the target means that the target lies in it.
        if (t >= 1) break;
        // A border without a neighbour ends the walk with null, which the GetSectorDestino methods
        // answer by asking the grid.
        candidato = b ? b->GetVecino() : nullptr;
    }
    return candidato;
}

CSector* CEscenario::GetSectorRecorrido(const CPunto2D& desde, const CPunto2D& hasta, CSector* s) const {
    return GetSectorPunto(desde, hasta, s);
}

CSector* CEscenario::GetSectorDestino(const CPunto3D& desde, const CPunto3D& hasta, CSector* s) const {
    CSector* r = GetSectorPunto({desde.x, desde.y}, {hasta.x, hasta.y}, s);
    // The target's height goes into the fallback, as several sectors can lie over one point in
    // plan where there is an overlay.
    return r ? r : GetSectorBajo(hasta.x, hasta.y, hasta.z);
}

CSector* CEscenario::GetSectorDestino2D(const CPunto2D& desde, const CPunto2D& hasta, CSector* s) const {
    CSector* r = GetSectorPunto(desde, hasta, s);
    return r ? r : GetSector(hasta.x, hasta.y);
}

CSector* CEscenario::GetSectorTransitableEnRayo(const CPunto3D& p, const CPunto2D& q, CSector* s,
                                                CPunto3D* salida) const {
    if (!s) return nullptr;
    CPunto2D punto{p.x, p.y};
    CSector* actual = s;
    // A start sector that is already walkable is returned with the point unmoved in plan.
    // Otherwise the walk follows the direction q, with no end point, until it enters a walkable
    // sector.
    if (!s->HasFlags(FlagSector::TRANSITABLE)) {
        const CPunto2D origen{p.x, p.y};
        for (uint32_t pasos = 0;; ++pasos) {
            CBordeSector* b;
            const float t = GetSalidaSector(actual, origen, q, &b);
            // The walk gives up at a border with no twin, and the step limit stops one that goes
            // round without end. The output point is left untouched then.
            if (!b || !b->gemelo || pasos > 100000) return nullptr;
            CSector* sig = b->GetVecino();
            if (!sig) return nullptr;
            if (sig->HasFlags(FlagSector::TRANSITABLE)) {
                punto = {p.x + t * q.x, p.y + t * q.y};
                // The crossing lies right on the border, so the point is moved a little towards
                // the centre of the sector it enters.
                sig->MovePuntoHaciaCentro(&punto.x, &punto.y, 0.2f);
                actual = sig;
                break;
            }
            actual = sig;
        }
    }
    // The height is that of the floor of the sector found, not the one passed in.
    if (salida) *salida = {punto.x, punto.y, actual->GetAltura(punto.x, punto.y)};
    return actual;
}

bool CEscenario::GetCrucesSector(const CSector* s, const CPunto2D& o, const CPunto2D& d, float* tEntrada,
                                 float* tSalida, CBordeSector** bEntrada, CBordeSector** bSalida) {
    *tEntrada = *tSalida = SIN_PARAMETRO;
    CBordeSector* be = nullptr;
    CBordeSector* bs = nullptr;
    bool cambio = false;
    if (s && s->numBordes > 0) {
        const CPunto2D* primero = s->bordes[0].v0;
        auto negativo = [&](const CPunto2D* v) {
            // The sign of the cross product tells on which side of the line a vertex lies. With o
            // = (0, 0) and d = (1, 0) it is simply the vertex's y.
            const float c = d.x * (v->y - o.y) - d.y * (v->x - o.x);
            // A vertex exactly on the line counts as negative only when it is the first one. The
            // two borders that share a vertex thus agree about it.
            return c < 0 || (v == primero && c == 0);
        };
        for (int32_t i = 0; i < s->numBordes; ++i) {
            CBordeSector* b = &s->bordes[i];
            const bool n0 = negativo(b->v0), n1 = negativo(b->v1);
            if (n0 == n1) continue;
            cambio = true;
            // Going from negative to the other side is the exit, the reverse the entry. For the
            // square (-1, -1), (1, -1), (1, 1), (-1, 1) and the line along x, the border at x = 1
            // is the exit and the one at x = -1 the entry.
            if (n0) {
                *tSalida = GetParamCruceBorde(b, o, d);
                bs = b;
            } else {
                *tEntrada = GetParamCruceBorde(b, o, d);
                be = b;
            }
        }
    }
    // A crossing counts only with both an entry and an exit; otherwise all the outputs are reset
    // together.
    if (!be || !bs) {
        *tEntrada = *tSalida = SIN_PARAMETRO;
        be = bs = nullptr;
        cambio = false;
    }
    // The two borders are optional outputs, while both parameters are written in every case and
    // must be given.
    if (bEntrada) *bEntrada = be;
    if (bSalida) *bSalida = bs;
    return cambio;
}
