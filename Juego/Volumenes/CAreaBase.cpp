// The seven area classes: set-ups, screen tests, action points and saved forms.
#include "Juego/Volumenes/CAreaBase.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Contratos/RegistrosMapa.h"
#include "Juego/Geometria/CLineaMundo.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/RayoCursor.h"
#include "Juego/Volumenes/CInfoValla.h"
#include "Juego/Volumenes/CServiciosVolumenes.h"
#include "Juego/Volumenes/VolumenesRegistro.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "utils/Textos/CTablaTextos.h"

#include <cmath>
#include <cstring>
#include <new>

// Sets up the clickable areas of the world, tests screen points against them, finds where a unit
// acts on them and saves or restores them. A set-up empties the area, calls Prepara and, except
// for Linea, has CreaVolumen make and fill the volume that later answers hit and outline queries.
// Fachada reaches its description through that volume, while Linea and ParedGolpeable hold a
// pointer of their own, saved as an index or a name. Saving runs SerializeBase first, and the
// derived part follows if m_tieneVolumen is set.
void CAreaBase::SetNombre(const char* nombre) {
    // A null name becomes an empty one and a long one is cut to 31 characters. strncpy fills the
    // rest with zeros, so no part of a former name stays behind.
    std::strncpy(m_nombre, nombre ? nombre : "", sizeof(m_nombre) - 1);
    m_nombre[sizeof(m_nombre) - 1] = 0;
}

// An area without a key and a look-up that reports an error both give null, so callers need a
// single test.
const char16_t* CAreaBase::GetTexto(const CTablaTextos& tabla) const {
    const char* clave = GetClaveTexto();
    if (!clave) return nullptr;
    int error = 0;
    const char16_t* t = tabla.GetTextoPorClave(clave, &error);
    return error ? nullptr : t;
}

// Marks the area as set up before any volume exists. CreaVolumen depends on that, because
// FreeVolumen does nothing while m_tieneVolumen is 0. Flags, name and type are left alone, so a
// set-up may assign them before or after this call.
int32_t CAreaBase::Prepara(int32_t escenario) {
    delete m_pVolumen;
    m_pVolumen = nullptr;
    m_escenario = escenario;
    m_tieneVolumen = 1;
    return 0;
}

void CAreaBase::FreeVolumen() {
    // The byte is tested rather than the pointer, so a Linea, which has no volume, is also reset
    // to the empty state here.
    if (!m_tieneVolumen) return;
    delete m_pVolumen;
    m_pVolumen = nullptr;
    m_tieneVolumen = 0;
}

template <class TVolumen, class F> int32_t CAreaBase::CreaVolumen(const char* clase, F preparar) {
    auto* v = dynamic_cast<TVolumen*>(CreateVolumenEspecial(clase));
    if (!v) {
        FreeVolumen();
        return 1;
    }
    // Stored before preparar runs, so that FreeVolumen can find and delete the volume if the
    // set-up fails.
    m_pVolumen = v;
    const int32_t r = preparar(*v);
    if (r != 0) {
        FreeVolumen();
        return r;
    }
    v->SetEscenario(m_escenario);
    return 0;
}

bool CAreaBase::Test(const CProyeccion& camara, const int32_t* punto) {
    return m_pVolumen && m_pVolumen->HitPantalla(camara, punto);
}

// The plain answer is the position of the volume itself, whatever point was picked. It succeeds
// with a null sector, so a caller must not take true to mean that a sector was found.
bool CAreaBase::GetPuntoAccion(const int32_t*, const CProyeccion&, float* posicion, CSector** sector) {
    if (!m_pVolumen) return false;
    for (int i = 0; i < 3; i++)
        posicion[i] = m_pVolumen->GetPosicion()[i];
    if (sector) *sector = nullptr;
    return true;
}

void CAreaBase::GetRadioPantalla(const CProyeccion& camara, int32_t* radio, int32_t* centro) const {
    if (m_pVolumen) m_pVolumen->GetRadioPantalla(camara, radio, centro);
}

bool CAreaBase::GetContornoVolumen(const CProyeccion& camara, CPoligono2DFijo& contorno) const {
    return m_pVolumen && m_pVolumen->GetContorno(camara, contorno);
}

// One routine walks the same fields in the same order for both directions, so that order is the
// saved format. Loading drops the current volume first, since a new one is created from the stored
// class name.
int32_t CAreaBase::SerializeBase(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        delete m_pVolumen;
        m_pVolumen = nullptr;
        m_escenario = 0;
    }
    if (SerializeU8(bEscribe, &m_tieneVolumen, flujo) != 0) return 1;
    // An area that was not set up is stored as this one byte, with nothing after it.
    if (!m_tieneVolumen) return 0;
    char clase[256] = {};
    // With no volume the class name stays empty. The empty name is stored too, and on loading it
    // tells the reader to skip the volume and go on with the plain fields.
    if (bEscribe && m_pVolumen) {
        const char* n = GetNombreVolumenEspecial(m_pVolumen);
        std::strncpy(clase, n ? n : "", sizeof(clase) - 1);
    }
    // Clearing m_tieneVolumen along with the volume keeps a half-read area from passing as one
    // that is set up. This also happens when a write fails.
    auto falla = [&]() {
        delete m_pVolumen;
        m_pVolumen = nullptr;
        m_tieneVolumen = 0;
        return 1;
    };
    if (SerializeCadena(bEscribe, clase, sizeof(clase), flujo) != 0) return falla();
    if (clase[0]) {
        // A saved class the factory does not know fails this area's load.
        if (!bEscribe && !(m_pVolumen = CreateVolumenEspecial(clase))) return falla();
        if (m_pVolumen->Serialize(bEscribe, flujo) != 0) return falla();
    }
    // The flags word is stored twice; the second value read wins.
    uint32_t flags = m_flags;
    if (SerializeU32(bEscribe, &flags, flujo) != 0 || SerializeU32(bEscribe, &m_flags, flujo) != 0 ||
        SerializeI32(bEscribe, &m_reservado, flujo) != 0 ||
        SerializeI32(bEscribe, &m_escenario, flujo) != 0 || SerializeI32(bEscribe, &m_tipo, flujo) != 0 ||
        SerializeNombre32(bEscribe, m_nombre, flujo) != 0)
        return falla();
    return 0;
}

int32_t CAreaBase::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    return SerializeBase(bEscribe, flujo);
}

// --- Muro, MuroEncaramable, Valla ------------------------------------------------------------

int32_t Muro::SetMuro(int32_t escenario, CBordeSector* borde) {
    FreeVolumen();
    Prepara(escenario);
    return CreaVolumen<Pared>("Pared", [&](Pared& p) { return p.SetPared(borde); });
}

int32_t MuroEncaramable::SetMuro(int32_t escenario, CBordeSector* borde) {
    // The flag survives the base set-up because neither FreeVolumen nor Prepara touches m_flags.
    // It is set even if the wall's set-up then fails.
    m_flags |= FLAG_ENCARAMABLE;
    return Muro::SetMuro(escenario, borde);
}

int32_t Valla::SetValla(int32_t escenario, CInfoValla* valla) {
    FreeVolumen();
    Prepara(escenario);
    m_flags |= FLAG_VALLA;
    return CreaVolumen<VolumenValla>("Valla", [&](VolumenValla& v) { return v.SetValla(valla); });
}

// --- Fachada ---------------------------------------------------------------------------------

CInfoFachada* Fachada::GetInfo() const {
    // The cast gives null for a missing volume as well as for one of another type. Since the area
    // keeps no pointer itself, the description is reachable just as long as the volume exists.
    auto* v = dynamic_cast<VolumenFachada*>(m_pVolumen);
    return v ? v->GetFachada() : nullptr;
}

int32_t Fachada::SetFachada(CInfoFachada* fachada) {
    // Emptying comes before the null check, so a call with null leaves the area without a volume
    // instead of keeping the former facade.
    FreeVolumen();
    if (!fachada) return 1;
    Prepara(fachada->escenario);
    const int32_t r =
        CreaVolumen<VolumenFachada>("Fachada", [&](VolumenFachada& v) { return v.SetFachada(fachada); });
    if (r == 0) {
        m_flags |= FLAG_FACHADA;
        m_tipo = 3;
    }
    return r;
}

bool Fachada::Test(const CProyeccion& camara, const int32_t* punto) {
    const CInfoFachada* f = GetInfo();
    // An inactive facade cannot be hit, though its volume stays in place and answers again once
    // activa is set.
    return f && f->activa && CAreaBase::Test(camara, punto);
}

bool Fachada::GetPuntoAccion(const int32_t* punto, const CProyeccion& camara, float* posicion,
                             CSector** sector) {
    const CInfoFachada* f = GetInfo();
    if (!f) return false;
    CPunto3D a, b;
    f->GetBase3D(&a, &b);
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float largo = std::sqrt(ex * ex + ey * ey);
    CPunto3D p;
    // Written as a negation so that a base of no length, or one that is not a number, is refused
    // before the divisions by largo below.
    if (!(largo > 0) || !PuntoBajoCursor(camara, punto, a, b, &p)) return false;
    // 12 units off the face, on the side the unit stands.
    p.x += 12.0f * ey / largo;
    p.y += 12.0f * -ex / largo;
    CPunto3D ajustado;
    int32_t indice;
    f->AjustaPunto(p, &ajustado, &indice);
    const CEscenario* esc = GetServiciosVolumenes()->GetEscenario(f->escenario);
    CSector* s2 = esc ? esc->GetSectorBajo(ajustado.x, ajustado.y, ajustado.z) : nullptr;
    if (!s2) return false;
    // Written after the last check, so a failed call leaves posicion and sector untouched. The
    // height is the adjusted point's own, not the floor height of the sector.
    posicion[0] = ajustado.x, posicion[1] = ajustado.y, posicion[2] = ajustado.z;
    if (sector) *sector = s2;
    return true;
}

namespace {

CPunto3D Interpola(const CPunto3D& a, const CPunto3D& b, float u) {
    return {a.x + u * (b.x - a.x), a.y + u * (b.y - a.y), a.z + u * (b.z - a.z)};
}

// The sector under the point in the facade's scenario, the point set on its floor.
CSector* SueloBajo(const CInfoFachada& f, float* p) {
    const CEscenario* esc = GetServiciosVolumenes()->GetEscenario(f.escenario);
    CSector* s = esc ? esc->GetSectorBajo(p[0], p[1], p[2]) : nullptr;
    // The height changes just when a sector is found; otherwise the caller's point keeps the one
    // it came with.
    if (s) p[2] = s->GetAltura(p[0], p[1]);
    return s;
}

} // namespace

bool Fachada::GetPuntoBase(const int32_t* punto, const CProyeccion& camara, float* posicion, CSector** sector) {
    const CInfoFachada* f = GetInfo();
    if (!punto || !posicion || !f) return false;
    CPunto3D a, b;
    f->GetBase3D(&a, &b);
    float u;
    if (!CRayoCursor(camara, punto).Cruza(a, b, &u)) return false;
    // The ray may cross the base's line beyond its ends, so u is held to the segment: -0.3 gives
    // a, 1.2 gives b, and 0.25 gives the point a quarter of the way along.
    const CPunto3D c = u < 0 ? a : u > 1 ? b : Interpola(a, b, u);
    const float cruce[3] = {c.x, c.y, c.z};
    std::memcpy(posicion, cruce, sizeof cruce);
    f->AjustaABase(cruce, posicion, true);
    // Lifted so that the search for a sector below starts above the floor. SueloBajo then replaces
    // the lifted height with the floor's.
    posicion[2] += 9.0f;
    CSector* s = SueloBajo(*f, posicion);
    if (!s) return false;
    if (sector) *sector = s;
    // An inaccessible base gives false with posicion and sector already filled in, so the return
    // value must be checked before they are used.
    return !(f->flags & CInfoFachada::BASE_INACCESIBLE);
}

bool Fachada::GetPuntoEscalada(const int32_t* punto, const CProyeccion& camara, float* posicion, void** objeto,
                               int32_t* tipo, CSector** sector) {
    const CInfoFachada* f = GetInfo();
    if (!punto || !posicion || !f || f->vertices.size() < 4) return false;
    const std::vector<CPunto3D>& v = f->vertices;
    const int32_t n = int32_t(v.size());
    CPunto3D p;
    const int32_t arista = CRayoCursor(camara, punto).PrimeraArista(v, &p);
    if (arista < 0) return false;
    const CInfoFachada::CElemento* e = f->FindElementoArista(arista);
    if (!e) {
        // The nearest top point whose edge carries an object stands in, with that element.
        float mejor = 0;
        CPunto3D cerca = p;
        // Point k pairs with edge k - 2, and the last vertex is left out. With six vertices, k
        // runs over 2, 3 and 4, for edges 0, 1 and 2.
        for (int32_t k = 2; k + 1 < n; ++k) {
            const CInfoFachada::CElemento* otro = f->FindElementoArista(k - 2);
            if (!otro || !otro->objeto) continue;
            const CPunto3D& q = v[size_t(k)];
            const float d = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) + (q.z - p.z) * (q.z - p.z);
            // The first candidate is taken whatever its distance, which is why mejor can start at
            // 0. Squared distances are enough for comparing, and on a tie the earlier point stays.
            if (!e || d < mejor) e = otro, mejor = d, cerca = q;
        }
        p = cerca;
    }
    const int32_t clase = e ? e->tipo : 0;
    // The object and its kind are reported before the sector search, so they may be set even when
    // the call ends in false.
    if (objeto) *objeto = e ? e->objeto : nullptr;
    if (tipo) *tipo = clase;
    // Over a fence or through an exit, the landing is that far into the facade, the way a climber faces.
    const float paso = clase == CInfoFachada::ELEM_VALLA ? 22.15f : clase == CInfoFachada::ELEM_SALIDA ? 4.71f : 0.0f;
    const float* fuera = f->GetNormalFuera();
    // The normal is subtracted, so the step runs against it: with a normal of (0, -1) and a fence,
    // y grows by 22.15.
    float destino[3] = {p.x - fuera[0] * paso, p.y - fuera[1] * paso, p.z};
    // Without a sector to fill in, the caller gets the bare point at the height of the edge, not
    // set on any floor.
    if (!sector) {
        std::memcpy(posicion, destino, sizeof destino);
        return true;
    }
    // Raised above the edge so that the search finds a floor lying at the edge's own height. The
    // floor height replaces it at the end.
    destino[2] += 10.0f;
    const CEscenario* esc = GetServiciosVolumenes()->GetEscenario(f->escenario);
    CSector* s = esc ? esc->GetSectorBajo(destino[0], destino[1], destino[2]) : nullptr;
    if (s && (s->GetFlags() & FlagSector::SECTOR_VALLA)) {
        // On a fence's top: carried on, away from the base's first end, into the sector beyond.
        CPunto3D a, b;
        f->GetBase3D(&a, &b);
        CBordeSector* borde = nullptr;
        const CPunto2D desde{destino[0], destino[1]}, dir{destino[0] - a.x, destino[1] - a.y};
        // The result is measured in lengths of dir, which is not normalised. From a = (0, 0) and a
        // landing at (10, 0), a t of 0.5 carries the point to (15, 0).
        const float t = GetSalidaSector(s, desde, dir, &borde);
        if (t > 0 && t != SIN_PARAMETRO) {
            destino[0] += t * dir.x;
            destino[1] += t * dir.y;
            // The point now lies on the border shared by two sectors. A small move towards the
            // neighbour's centre makes the next search fall inside the neighbour.
            if (const CSector* mas = borde ? borde->GetVecino() : nullptr)
                mas->MovePuntoHaciaCentro(&destino[0], &destino[1], 0.2f);
        }
        s = esc->GetSectorBajo(destino[0], destino[1], destino[2]);
    }
    if (!s) return false;
    destino[2] = s->GetAltura(destino[0], destino[1]);
    std::memcpy(posicion, destino, sizeof destino);
    *sector = s;
    return true;
}

// --- Linea -----------------------------------------------------------------------------------

int32_t Linea::SetLinea(int32_t escenario, CLineaMundo* linea) {
    FreeVolumen();
    m_segmento = nullptr;
    m_visible = 1;
    // Prepara sets m_tieneVolumen although a line never gets a volume. Serialize needs that byte
    // to store the line's own fields, while the inherited GetPuntoAccion answers false for want of
    // a volume.
    Prepara(escenario);
    m_segmento = linea;
    m_tipo = 5;
    return 0;
}

bool Linea::Test(const CProyeccion& camara, const int32_t* punto) {
    if (!m_visible || !m_segmento) return false;
    const float* a = m_segmento->a;
    const float* b = m_segmento->b;
    // The line is widened by 8 world units to each side. From (0, 0) to (10, 0), x is 0, y is 10
    // and l is 10, so the band spans y from -8 to 8. A line with no horizontal length gets no
    // width.
    const float x = -(b[1] - a[1]), y = b[0] - a[0], l = std::sqrt(x * x + y * y);
    const float nx = l > 0 ? 8 * x / l : 0.0f, ny = l > 0 ? 8 * y / l : 0.0f;
    // The corners go round the band, both at a and then both at b in reverse, so that its outline
    // does not cross itself.
    const float p[4][3] = {{a[0] + nx, a[1] + ny, a[2]},
                           {a[0] - nx, a[1] - ny, a[2]},
                           {b[0] - nx, b[1] - ny, b[2]},
                           {b[0] + nx, b[1] + ny, b[2]}};
    CPoligono2D banda;
    banda.Resize(4);
    for (int i = 0; i < 4; i++) {
        float s[2];
        camara.TransformPunto2D(s, p[i]);
        banda[i] = {s[0], s[1]};
    }
    return banda.IsPuntoDentro(float(punto[0]), float(punto[1]));
}

int32_t Linea::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        m_segmento = nullptr;
        m_visible = 1;
    }
    if (SerializeBase(bEscribe, flujo) != 0) return 1;
    if (!m_tieneVolumen) return 0;
    // A pointer means nothing in a saved game, so the line is stored as its index, with -1 for
    // none. On loading, the world's lines must already be there for the index to be resolved.
    int32_t indice = bEscribe && m_segmento ? GetServiciosVolumenes()->GetIndiceLinea(m_segmento) : -1;
    if (SerializeU8(bEscribe, &m_visible, flujo) != 0 || SerializeI32(bEscribe, &indice, flujo) != 0)
        return 1;
    if (!bEscribe && indice >= 0 && !(m_segmento = GetServiciosVolumenes()->GetLinea(indice))) return 1;
    return 0;
}

// --- ParedGolpeable --------------------------------------------------------------------------

int32_t ParedGolpeable::SetParedGolpeable(CInfoParedGolpeable* d) {
    FreeVolumen();
    m_pared = nullptr;
    m_angulo = 0;
    if (!d || !d->valido || Prepara(d->escenario) != 0) return 1;
    float izq[3], der[3];
    d->GetBases(izq, der);
    const int32_t r =
        CreaVolumen<Mampara>("Mampara", [&](Mampara& m) { return m.SetMampara(izq, der, d->altura, false); });
    if (r != 0) return r;
    SetNombre(d->GetNombre());
    // The direction of the base from left to right, plus a quarter of the 32-bit range. The
    // unsigned field wraps round when the sum passes its end.
    m_angulo = RadianesABinario(std::atan2(double(der[1] - izq[1]), double(der[0] - izq[0]))) + 0x40000000u;
    m_flags |= FLAG_GOLPEABLE;
    m_tipo = 4;
    // Assigned last, so a set-up that fails leaves m_pared null.
    m_pared = d;
    return 0;
}

int32_t ParedGolpeable::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        m_pared = nullptr;
        m_angulo = 0;
    }
    if (SerializeBase(bEscribe, flujo) != 0) return 1;
    if (!m_tieneVolumen) return 0;
    // When loading, m_pared was just cleared, so this starts at 0 and the stored byte replaces it.
    uint8_t presente = m_pared ? 1 : 0;
    if (SerializeU8(bEscribe, &presente, flujo) != 0) return 1;
    if (presente) {
        char nombre[32] = {};
        if (bEscribe) std::strncpy(nombre, m_pared->GetNombre(), sizeof(nombre) - 1);
        if (SerializeCadena(bEscribe, nombre, sizeof(nombre), flujo) != 0) {
            FreeVolumen();
            return 1;
        }
        // The wall is found again by name, so the definitions must be restored before the areas. A
        // name that matches none fails the load and empties the area.
        if (!bEscribe && !(m_pared = GetServiciosVolumenes()->FindParedGolpeable(nombre))) {
            FreeVolumen();
            return 1;
        }
    }
    return SerializeU32(bEscribe, &m_angulo, flujo);
}
