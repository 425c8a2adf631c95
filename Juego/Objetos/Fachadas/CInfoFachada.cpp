// The facade description: reading, the mission-load steps (associations, corners, groups), queries
// on its base and elements, its climbers and its saved form.
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"

#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A full turn is 2^32, so a uint32_t angle wraps by itself when quarter turns are added or
// subtracted.
constexpr uint32_t CUARTO_VUELTA = 0x40000000u;
constexpr double PI = 3.14159265358979323846;

// Radians to a binary angle: the float result scaled through 64 bits, so a half turn wraps.
uint32_t AnguloBinario(float radianes) {
    // The factor is 2^31 divided by pi: pi/2 gives about 0x40000000, and -pi/2, wrapped by the
    // cast to 32 bits, about 0xC0000000.
    return uint32_t(int64_t(radianes * 2147483648.0f * 0.31830987f));
}

// A missing list counts as an empty one, so the loops over optional children need no null test of
// their own.
int32_t NumItems(const CNodoEtiqueta* n) {
    return n ? n->GetNumItems() : 0;
}

// The flag travels as a 32-bit integer. When reading, any nonzero value means present, and a
// failed transfer leaves the caller's flag as it was.
int32_t SerializePresente(int32_t e, bool* presente, CFlujoGrabacion* f) {
    int32_t v = *presente ? 1 : 0;
    if (SerializeI32(e, &v, f) != 0) return 1;
    *presente = v != 0;
    return 0;
}

// The number of floats is n, not a fixed three: plan normals and uv pairs pass 2.
int32_t SerializeF32s3(int32_t e, float* v, int32_t n, CFlujoGrabacion* f) {
    return SerializeF32s(e, v, n, f);
}

} // namespace

// A facade counts as visited when its stamp equals this counter, so moving the counter on starts a
// new search without touching the facades. The initial -1 differs from the 0 that a fresh or freed
// facade carries.
int32_t& ContadorVisitasFachadas() {
    static int32_t contador = -1;
    return contador;
}

CInfoFachada::CInfoFachada() = default;

CInfoFachada::~CInfoFachada() {
    Free();
}

// Puts each field back to its initial value, so Load and a reading Serialize can reuse the object.
// The creatures in m_ocupantes are only forgotten, not destroyed, and the pointers that other
// facades' connections hold to this one are not touched.
void CInfoFachada::Free() {
    vertices.clear();
    escenario = 0;
    numero = grupo = -1;
    activa = zonaSelCrece = pequena = reservada = 0;
    flags = 0;
    std::memset(m_centro, 0, sizeof m_centro);
    m_normalFuera[0] = m_normalFuera[1] = m_normalDentro[0] = m_normalDentro[1] = 0;
    m_anguloFuera = m_anguloFrente = 0;
    m_largoBase = 0;
    m_izquierda.clear();
    m_derecha.clear();
    m_elementos.clear();
    m_mapa.reset();
    m_ocupantes.clear();
    m_pendientes.clear();
    m_visita = 0;
}

// --- reading -----------------------------------------------------------------------------------

int32_t CInfoFachada::LoadGeometria(const CNodoEtiqueta* nodo) {
    const CNodoEtiqueta* izq = nodo->GetHijo("LADOIZQ");
    const CNodoEtiqueta* der = nodo->GetHijo("LADODER");
    const CNodoEtiqueta* base = nodo->GetHijo("BASE");
    if (!izq || !der || !base) return 1;
    // Heights are measured from each side's own base point, so a sloping base with equal heights
    // also has a sloping top.
    const float altoIzq = izq->GetFloat("ALTURAREAL", 0.0f), altoDer = der->GetFloat("ALTURAREAL", 0.0f);
    float a[3], b[3];
    base->GetVector3("BASEIZQ", a, 0, 0, 0);
    base->GetVector3("BASEDER", b, 0, 0, 0);
    const CNodoEtiqueta* intermedios = nodo->GetHijo("PUNTOS_INTERMEDIOS");
    const int32_t n = NumItems(intermedios);
    // Four places are kept for the fixed corners: at most 4092 intermediate points plus 4 gives
    // the 4096 that Serialize accepts.
    if (n < 0 || n > MAX_PUNTOS - 4) return 1;
    vertices.clear();
    // The order matters, because other methods address the corners by index: 0 and 1 are the base,
    // 2 the top of the right side and the last one the top of the left side. A base from (0,0,0)
    // to (100,0,0) with both heights 50 gives (0,0,0), (100,0,0), (100,0,50), (0,0,50).
    vertices.push_back({a[0], a[1], a[2]});
    vertices.push_back({b[0], b[1], b[2]});
    vertices.push_back({b[0], b[1], b[2] + altoDer});
    for (int32_t i = 0; i < n; i++) {
        float p[3] = {};
        if (const CNodoEtiqueta* item = intermedios->GetItem(i)) item->ToVector3(p);
        vertices.push_back({p[0], p[1], p[2]});
    }
    vertices.push_back({a[0], a[1], a[2] + altoIzq});
    CalculaDerivados();
    return 0;
}

void CInfoFachada::CalculaDerivados() {
    const CPunto3D& a = vertices[0];
    const CPunto3D& b = vertices[1];
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    // This length includes the slope of the base, while l below is measured in plan: from (0,0,0)
    // to (30,0,40) the length is 50 and l is 30.
    m_largoBase = std::sqrt(dx * dx + dy * dy + dz * dz);
    m_centro[0] = m_centro[1] = m_centro[2] = 0;
    for (const CPunto3D& p : vertices) {
        m_centro[0] += p.x, m_centro[1] += p.y, m_centro[2] += p.z;
    }
    for (float& c : m_centro)
        c /= float(vertices.size());
    // The outward side is a quarter turn clockwise from the base direction. For a base running
    // along +x, ang is 0, m_anguloFuera wraps to 0xC0000000 and m_anguloFrente is 0x40000000.
    const uint32_t ang = AnguloBinario(float(std::atan2(double(dy), double(dx))));
    m_anguloFuera = ang - CUARTO_VUELTA;
    m_anguloFrente = ang + CUARTO_VUELTA;
    const float l = std::sqrt(dx * dx + dy * dy);
    // A base with no plan length has no side: its normals stay zero.
    if (l > 0) {
        // The base direction turned by the same quarter turn as m_anguloFuera, at unit length:
        // direction (1,0) gives the outward normal (0,-1) and the inward one (0,1).
        m_normalFuera[0] = dy / l, m_normalFuera[1] = -dx / l;
        m_normalDentro[0] = -dy / l, m_normalDentro[1] = dx / l;
    }
}

// Needs m_mapa already created and initialised, since it is used here without a test. A missing
// RECTANGULOS list is a failure, unlike an empty one.
int32_t CInfoFachada::LoadRectangulos(const CNodoEtiqueta* nodo) {
    const CNodoEtiqueta* lista = nodo->GetHijo("RECTANGULOS");
    if (!lista) return 1;
    int32_t resultado = 1;
    bool primero = true;
    for (int32_t i = 0; i < NumItems(lista); i++) {
        const CNodoEtiqueta* r = lista->GetItem(i);
        if (!r) continue;
        float arriba[3], abajo[3];
        r->GetVector3("SUPERIOR_IZQUIERDA", arriba, 0, 0, 0);
        r->GetVector3("INFERIOR_DERECHA", abajo, 0, 0, 0);
        const bool bajo = r->GetBool("BAJO", false);
        std::vector<CBicho*> bichos;
        // Starts true so that a rectangle without names skips the pending branch and is created
        // below with an empty creature list.
        bool ok = true, ultimoEncontrado = true;
        const CNodoEtiqueta* nombres = r->GetHijo("BICHOS_ASOCIADOS");
        for (int32_t k = 0; ok && k < NumItems(nombres); k++) {
            char nombre[64] = {};
            if (const CNodoEtiqueta* item = nombres->GetItem(k)) item->ToCadena(nombre, sizeof nombre);
            CBicho* b = GetServiciosMundo()->BuscaBicho(nombre);
            ultimoEncontrado = b != nullptr;
            if (b) {
                bichos.push_back(b);
                continue;
            }
            // A creature made later: its own rectangle now, its name kept until the mission exists.
            const int32_t id =
                bajo ? m_mapa->CreaRectanguloBajo(arriba, abajo) : m_mapa->CreaRectangulo(arriba, abajo);
            if (id < 0) {
                ok = false;
                break;
            }
            // The rectangle's id is kept with the name so that ResuelveAsociaciones can put the
            // creature into this same rectangle later.
            m_pendientes.push_back({nombre, id});
        }
        if (!ok) {
            resultado = 1;
            break;
        }
        if (!ultimoEncontrado) {
            resultado = 0;
            primero = false;
            continue;
        }
        // One door among the creatures is enough to make the whole rectangle a door rectangle, and
        // that choice takes precedence over BAJO.
        bool puerta = false;
        for (CBicho* b : bichos)
            puerta = puerta || b->GetTipoObjeto() == TPB_PUERTA;
        const int32_t id = puerta ? m_mapa->CreaRectanguloPuerta(arriba, abajo)
                           : bajo ? m_mapa->CreaRectanguloBajo(arriba, abajo)
                                  : m_mapa->CreaRectangulo(arriba, abajo);
        if (id >= 0)
            resultado = m_mapa->AddBichosRectangulo(id, bichos) ? 0 : 1;
        else if (primero)
            resultado = 1;
        primero = false;
    }
    // An empty list succeeds.
    return NumItems(lista) == 0 ? 0 : resultado;
}

// Stops at the first failure and returns 1 with activa still 0, though the fields read so far stay
// filled. Callers must therefore go by the result or by activa, not by whether there are vertices.
int32_t CInfoFachada::Load(const CNodoEtiqueta* nodo) {
    Free();
    if (!nodo) return 1;
    numero = nodo->GetInt("ID", 0);
    char esc[101] = {};
    nodo->GetCadena("ESC", esc, sizeof esc, "");
    // An empty name is not looked up and counts as an unknown scenario, which makes the load fail.
    const int32_t e = esc[0] ? GetServiciosMundo()->GetNumEscenario(esc) : -1;
    if (e < 0) {
        plat::Traza("Fachada %d: escenario '%s' desconocido", int(numero), esc);
        return 1;
    }
    escenario = e;
    flags |= EN_USO;
    if (LoadGeometria(nodo) != 0) {
        plat::Traza("Fachada %d: faltan LADOIZQ, LADODER o BASE", int(numero));
        return 1;
    }
    for (int lado = 0; lado < 2; lado++) {
        const CNodoEtiqueta* l = nodo->GetHijo(lado ? "LADODER" : "LADOIZQ");
        const CNodoEtiqueta* c = l ? l->GetHijo("CONEXIONES") : nullptr;
        // Connections past MAX_CONEXIONES are dropped, which keeps the count within what Serialize
        // accepts.
        const int32_t n = std::min(NumItems(c), MAX_CONEXIONES);
        std::vector<CConexion>& v = lado ? m_derecha : m_izquierda;
        v.assign(size_t(n), CConexion{});
        // Only the number of the other facade is taken here. The pointers are resolved in a later
        // step, when FindFachadaMundo can be asked for the neighbours.
        for (int32_t i = 0; i < n; i++)
            if (const CNodoEtiqueta* item = c->GetItem(i))
                v[size_t(i)].idFachada = item->GetInt("FACHADA", -1);
    }
    const CNodoEtiqueta* elementos = nodo->GetHijo("ELEMENTOS_SOBRE_FACHADA");
    for (int32_t i = 0; i < std::min(NumItems(elementos), MAX_ELEMENTOS); i++) {
        const CNodoEtiqueta* item = elementos->GetItem(i);
        char nombre[101] = {}, tipo[101] = {};
        if (item) {
            item->GetCadena("ELEMENTO", nombre, sizeof nombre, "");
            item->GetCadena("TIPO", tipo, sizeof tipo, "");
        }
        CElemento el;
        // Edges are kept two lower than they are written: ARISTA 2 becomes 0, and a missing one
        // becomes -2. FindElementoArista expects this lowered numbering.
        el.arista = (item ? item->GetInt("ARISTA", 0) : 0) - 2;
        el.tipo = std::strcmp(tipo, "VALLA") == 0     ? ELEM_VALLA
                  : std::strcmp(tipo, "CANALON") == 0 ? ELEM_CANALON
                  : std::strcmp(tipo, "SALIDA") == 0  ? ELEM_SALIDA
                                                      : 0;
        // The world keeps no fence list yet: a fence element is never found.
        if (el.tipo == ELEM_CANALON) el.objeto = FindCable(nombre);
        // One invalid element empties the whole list and ends the reading of elements, but the
        // facade itself goes on loading. An exit is the only kind that needs no object.
        if (el.tipo == 0 || (el.tipo != ELEM_SALIDA && !el.objeto)) {
            plat::Traza("Fachada %d: elemento '%s' (%s) no valido; sin elementos", int(numero), nombre, tipo);
            m_elementos.clear();
            break;
        }
        el.nombre = nombre;
        m_elementos.push_back(std::move(el));
    }
    zonaSelCrece = nodo->GetBool("ZONASELCRECE", false) ? 1 : 0;
    pequena = nodo->GetBool("FACHADAPEQUENIA", false) ? 1 : 0;
    const CNodoEtiqueta* palabras = nodo->GetHijo("FLAGS");
    // Words other than these three are ignored, and without a FLAGS list only EN_USO stays set.
    for (int32_t i = 0; i < NumItems(palabras); i++) {
        const CNodoEtiqueta* item = palabras->GetItem(i);
        const char* w = item ? item->ToCadenaPtr() : nullptr;
        if (!w) continue;
        if (std::strcmp(w, "BASE_INACCESIBLE") == 0) flags |= BASE_INACCESIBLE;
        if (std::strcmp(w, "ESCALABLE") == 0) flags |= ESCALABLE;
        if (std::strcmp(w, "CRAMPEABLE") == 0) flags |= CRAMPEABLE;
    }
    // The map comes after the outline, because Init works from this facade, and before the
    // rectangles, which are created inside it.
    m_mapa = std::make_unique<CFachadaMap>();
    if (m_mapa->Init(this) != 0) {
        plat::Traza("Fachada %d: la base no tiene largo", int(numero));
        return 1;
    }
    if (LoadRectangulos(nodo) != 0) {
        plat::Traza("Fachada %d: RECTANGULOS falta o no se lee", int(numero));
        return 1;
    }
    // Set last, so a nonzero value means that each step above succeeded. The mission-load steps
    // that test it skip a facade that failed.
    activa = 1;
    return 0;
}

// --- mission-load steps ------------------------------------------------------------------------

void CInfoFachada::PuntosConexion(CConexion& c, bool izquierda) {
    // The caller must have resolved c.fachada, and both outlines must have their corners, since
    // neither is tested here.
    CInfoFachada* o = c.fachada;
    const size_t n = vertices.size(), no = o->vertices.size();
    // A left connection joins this facade's left side to the other one's right side, and a right
    // connection does the opposite, so the corner indices swap between the two facades.
    const CPunto3D& baseEsta = izquierda ? vertices[0] : vertices[1];
    const CPunto3D& altoEsta = izquierda ? vertices[n - 1] : vertices[2];
    const CPunto3D& baseOtra = izquierda ? o->vertices[1] : o->vertices[0];
    const CPunto3D& altoOtra = izquierda ? o->vertices[2] : o->vertices[no - 1];
    c.esquinaBaja[0] = baseEsta.x, c.esquinaBaja[1] = baseEsta.y;
    // The seam covers only the heights both walls share, from the higher base to the lower top.
    // Bases at 0 and 20 with tops at 100 and 80 give a seam from 20 to 80.
    c.esquinaBaja[2] = std::max(baseEsta.z, baseOtra.z);
    c.esquinaAlta[0] = altoEsta.x, c.esquinaAlta[1] = altoEsta.y;
    c.esquinaAlta[2] = std::min(altoEsta.z, altoOtra.z);
    m_mapa->GetPuntoMasCercanoBase(c.esquinaBaja, c.uvBaja);
    m_mapa->GetPuntoMasCercanoBase(c.esquinaAlta, c.uvAlta);
    // Stays null when the other facade does not list this one back on its facing side. Otherwise
    // it points into the other facade's vector, so it holds only while that vector is not rebuilt.
    // With duplicates the last match is kept.
    c.contraparte = nullptr;
    for (CConexion& k : izquierda ? o->m_derecha : o->m_izquierda)
        if (k.idFachada == numero) c.contraparte = &k;
}

void CInfoFachada::ResuelveAsociaciones() {
    // Runs after the world's facades are loaded, because connections are looked up by number and a
    // neighbour that is not active yet would be left unconnected.
    if (!activa || !m_mapa) return;
    for (const CPendiente& p : m_pendientes)
        if (CBicho* b = GetServiciosMundo()->BuscaBicho(p.nombre.c_str()))
            m_mapa->AddBichoRectangulo(p.rectangulo, b);
    // The list is emptied even if some names were still not found, so each pending name gets a
    // single attempt here.
    m_pendientes.clear();
    for (int lado = 0; lado < 2; lado++)
        for (CConexion& c : lado ? m_derecha : m_izquierda) {
            CInfoFachada* o = FindFachadaMundo(c.idFachada);
            // An unknown neighbour, an inactive one or the facade itself leaves the connection
            // without a pointer, and the later steps pass over it.
            c.fachada = o && o->activa && o != this ? o : nullptr;
            if (c.fachada) PuntosConexion(c, lado == 0);
        }
    // Build waits until the late creatures are in their rectangles and the connections have their
    // corner points.
    m_mapa->Build();
    // The windows of the rectangles, and their partners, learn the facade they stand on.
    for (int32_t i = 0; i < m_mapa->GetNumRectangulos(); i++)
        for (CBicho* b : m_mapa->GetRectangulo(i).bichos)
            if (CInfoVentana* v = GetInfoVentana(b)) {
                v->AttachFachada(this);
                if (CInfoVentana* otra = GetInfoVentana(v->contraparte)) otra->AttachFachada(this);
            }
}

// Needs ResuelveAsociaciones to have run on the neighbours too, since the corner stored in the
// counterpart connection is read below.
void CInfoFachada::CalculaEsquinas() {
    if (!activa) return;
    for (int lado = 0; lado < 2; lado++)
        for (CConexion& c : lado ? m_derecha : m_izquierda) {
            if (!c.fachada) continue;
            CInfoFachada* o = c.fachada;
            PuntosConexion(c, lado == 0);
            // A connection that is not answered from the other side gets its corner points but
            // keeps its previous offset, interior mark and opening angle.
            if (!c.contraparte || !o->m_mapa) continue;
            float uv[2];
            // desplaz[0] relates the two walls' horizontal map coordinates. On the left it is
            // minus the u of the other wall's right base corner, on the right this wall's own: a
            // corner at u = 80 on the left neighbour gives -80, and this wall's corner at u = 120
            // gives +120.
            if (lado == 0) {
                const float p[3] = {o->vertices[1].x, o->vertices[1].y, o->vertices[1].z};
                o->m_mapa->GetPuntoMasCercanoBase(p, uv);
                c.desplaz[0] = -uv[0];
            } else {
                const float p[3] = {vertices[1].x, vertices[1].y, vertices[1].z};
                m_mapa->GetPuntoMasCercanoBase(p, uv);
                c.desplaz[0] = uv[0];
            }
            // Both connections store the same low seam height, so it cancels out and the
            // difference between the two left base heights remains. With this base at 0, the other
            // at 20 and the seam at 20, (20 - 20) + (20 - 0) gives 20.
            c.desplaz[1] =
                (o->vertices[0].z - c.contraparte->esquinaBaja[2]) + (c.esquinaBaja[2] - vertices[0].z);
            // The difference may exceed half a turn, but the sine is periodic, so the signed
            // angles need no wrapping first.
            const double s = std::sin((double(int32_t(o->m_anguloFuera)) - double(int32_t(m_anguloFuera))) *
                                      PI / 2147483648.0);
            // The sign test flips with the side because the neighbour is then met from its other
            // end. If this wall faces -90 degrees and its left neighbour faces 0, s is 1 and the
            // corner is interior: the two outer faces look towards each other.
            c.interior = (lado == 0 ? s > 0 : s < 0) ? 1 : 0;
            float d[2], d2[2];
            GetDireccionBase2D(d);
            o->GetDireccionBase2D(d2);
            // The minus sign measures the angle between the walls as seen from the corner: walls
            // in one line give half a turn, perpendicular ones a quarter and a wall folded back 0.
            // The clamp keeps rounding from pushing the value outside the domain of acos. Inner
            // and outer corners give the same angle, so interior tells them apart.
            const float coseno = std::clamp(-(d[0] * d2[0] + d[1] * d2[1]), -1.0f, 1.0f);
            c.anguloApertura = AnguloBinario(float(std::acos(double(coseno))));
        }
}

// Spreads the group number over the connected facades by recursion. The starting facade is not
// marked here, so the caller stamps it and moves the visit counter on beforehand.
void CInfoFachada::MarcaGrupo(int32_t n) {
    if (!activa) return;
    grupo = n;
    for (int lado = 0; lado < 2; lado++)
        for (CConexion& c : lado ? m_derecha : m_izquierda)
            if (c.fachada && !c.fachada->IsVisitada()) {
                // Marked before descending, so a ring of facades connected to each other ends
                // instead of recursing for ever.
                c.fachada->MarcaVisitada();
                c.fachada->MarcaGrupo(n);
            }
}

// Restores only the fachada pointers, which the saved form does not carry. Unlike
// ResuelveAsociaciones it also accepts an inactive neighbour, and it leaves the corner data and
// contraparte alone.
void CInfoFachada::ResuelveConexiones() {
    for (int lado = 0; lado < 2; lado++)
        for (CConexion& c : lado ? m_derecha : m_izquierda) {
            CInfoFachada* o = FindFachadaMundo(c.idFachada);
            c.fachada = o != this ? o : nullptr;
        }
}

void CInfoFachada::MarcaVisitada() {
    m_visita = ContadorVisitasFachadas();
}

bool CInfoFachada::IsVisitada() const {
    return m_visita == ContadorVisitasFachadas();
}

// --- queries -----------------------------------------------------------------------------------

int32_t CInfoFachada::SetOcupante(CBicho* bicho) {
    if (!bicho) return 1;
    // Repeated creatures are not filtered out: one added twice counts twice and needs two calls to
    // ClearOcupante.
    m_ocupantes.push_back(bicho);
    return 0;
}

int32_t CInfoFachada::ClearOcupante(CBicho* bicho) {
    auto it = std::find(m_ocupantes.begin(), m_ocupantes.end(), bicho);
    if (it == m_ocupantes.end()) return 1;
    m_ocupantes.erase(it);
    return 0;
}

void CInfoFachada::GetBase(CPunto2D* a, CPunto2D* b) const {
    CPunto3D p, q;
    GetBase3D(&p, &q);
    if (a) *a = {p.x, p.y};
    if (b) *b = {q.x, q.y};
}

// With no vertices both ends are the origin, and with a single one both ends are that vertex, so
// callers get a base of zero length instead of an invalid index.
void CInfoFachada::GetBase3D(CPunto3D* a, CPunto3D* b) const {
    const CPunto3D cero{0, 0, 0};
    if (a) *a = vertices.size() > 0 ? vertices[0] : cero;
    if (b) *b = vertices.size() > 1 ? vertices[1] : (vertices.empty() ? cero : vertices[0]);
}

float* CInfoFachada::GetDireccionBase2D(float* salida) const {
    if (!salida) return nullptr;
    CPunto3D a, b;
    GetBase3D(&a, &b);
    const float dx = b.x - a.x, dy = b.y - a.y, l = std::sqrt(dx * dx + dy * dy);
    // A base without plan length gives the direction (0,0) rather than a division by zero.
    salida[0] = l > 0 ? dx / l : 0.0f;
    salida[1] = l > 0 ? dy / l : 0.0f;
    return salida;
}

float CInfoFachada::GetAlturaBase(float t) const {
    CPunto3D a, b;
    GetBase3D(&a, &b);
    // t is a fraction of the base from left to right, not a distance, and is not clamped. Heights
    // 10 and 30 with t = 0.25 give 15.
    return a.z + t * (b.z - a.z);
}

void CInfoFachada::GetPuntoDelante(const float punto[3], float salida[3]) const {
    // Moves the point 12 units straight out of the wall at the same height: with the outward
    // normal (0,-1), (50,0,30) becomes (50,-12,30). If the normal is zero the point does not move.
    salida[0] = punto[0] + 12.0f * m_normalFuera[0];
    salida[1] = punto[1] + 12.0f * m_normalFuera[1];
    salida[2] = punto[2];
}

bool CInfoFachada::IsConectadaIzquierda(const CInfoFachada* f) const {
    if (!activa || !f) return false;
    // Only resolved connections count, and they are compared by number, so the answer is false
    // until the pointers have been set.
    for (const CConexion& c : m_izquierda)
        if (c.fachada && c.fachada->numero == f->numero) return true;
    return false;
}

bool CInfoFachada::IsConectadaDerecha(const CInfoFachada* f) const {
    if (!activa || !f) return false;
    for (const CConexion& c : m_derecha)
        if (c.fachada && c.fachada->numero == f->numero) return true;
    return false;
}

const CInfoFachada::CElemento* CInfoFachada::FindElementoArista(int32_t arista) const {
    const CElemento* r = nullptr;
    // The search does not stop at the first match, so when several elements share an edge the last
    // one is returned.
    for (const CElemento& e : m_elementos)
        if (e.arista == arista) r = &e;
    return r;
}

const CInfoFachada::CElemento* CInfoFachada::FindElementoObjeto(const void* objeto) const {
    const CElemento* r = nullptr;
    // A null object matches nothing. Exits carry no object, so they can be found only by their
    // edge.
    for (const CElemento& e : m_elementos)
        if (objeto && e.objeto == objeto) r = &e;
    return r;
}

bool CInfoFachada::IsPuntoEnCara(const CPunto3D& p) const {
    // A facade the tests build by its outline alone gets its map on the fly.
    if (m_mapa && m_mapa->IsValido()) {
        const float w[3] = {p.x, p.y, p.z};
        return m_mapa->IsPuntoDentro(w);
    }
    // This map lives for one call and is built again on the next, as a const method cannot store
    // it in m_mapa. It carries none of the rectangles read by Load.
    CFachadaMap mapa;
    if (mapa.Init(const_cast<CInfoFachada*>(this)) != 0) return false;
    const float w[3] = {p.x, p.y, p.z};
    return mapa.IsPuntoDentro(w);
}

void CInfoFachada::AjustaPunto(const CPunto3D& p, CPunto3D* salida, int32_t* indice) const {
    const float w[3] = {p.x, p.y, p.z};
    // Starts as the point itself, so if no map can be built the output is p unchanged and the
    // index is -1.
    float r[3] = {p.x, p.y, p.z};
    if (m_mapa && m_mapa->IsValido()) {
        m_mapa->AjustaPunto(w, r, indice, false);
    } else {
        CFachadaMap mapa;
        if (mapa.Init(const_cast<CInfoFachada*>(this)) == 0)
            mapa.AjustaPunto(w, r, indice, false);
        else if (indice)
            *indice = -1;
    }
    *salida = {r[0], r[1], r[2]};
}

// --- saved form --------------------------------------------------------------------------------

int32_t CInfoFachada::Serialize(int32_t e, CFlujoGrabacion* f) {
    // A nonzero e writes and zero reads. Reading starts from an empty facade, and falla empties it
    // again on an error, so a broken read leaves nothing half filled. A failed write does not
    // alter the facade.
    if (!e) Free();
    auto falla = [&]() {
        if (!e) Free();
        return 1;
    };
    if (SerializeU8(e, &activa, f) != 0) return falla();
    // An inactive facade is saved as this single byte, and reading one back succeeds with an empty
    // facade.
    if (!activa) return 0;
    int32_t n = int32_t(vertices.size());
    if (SerializeU32(e, &flags, f) | SerializeI32(e, &numero, f) | SerializeI32(e, &grupo, f) |
        SerializeI32(e, &escenario, f) | SerializeI32(e, &n, f))
        return falla();
    // The count is checked before it sizes the vector, so damaged data cannot ask for a huge or
    // negative number of points.
    if (n < 0 || n > MAX_PUNTOS) return falla();
    bool hay = n > 0;
    if (SerializePresente(e, &hay, f) != 0) return falla();
    if (!e) vertices.assign(hay ? size_t(n) : 0, CPunto3D{0, 0, 0});
    for (CPunto3D& p : vertices)
        if (SerializeF32(e, &p.x, f) | SerializeF32(e, &p.y, f) | SerializeF32(e, &p.z, f)) return falla();
    int32_t ni = int32_t(m_izquierda.size()), nd = int32_t(m_derecha.size()),
            ne = int32_t(m_elementos.size());
    if (SerializeF32s3(e, m_centro, 3, f) | SerializeF32s3(e, m_normalFuera, 2, f) |
        SerializeF32s3(e, m_normalDentro, 2, f) | SerializeU32(e, &m_anguloFuera, f) |
        SerializeU32(e, &m_anguloFrente, f) | SerializeF32(e, &m_largoBase, f) | SerializeI32(e, &ni, f) |
        SerializeI32(e, &nd, f) | SerializeI32(e, &ne, f) | SerializeU8(e, &reservada, f) |
        SerializeU8(e, &zonaSelCrece, f) | SerializeU8(e, &pequena, f))
        return falla();
    // The same limits that Load applies when it cuts its lists, so a loaded facade passes them
    // when saved. As with the points, the check must come before the vectors are sized.
    if (ni < 0 || ni > MAX_CONEXIONES || nd < 0 || nd > MAX_CONEXIONES || ne < 0 || ne > MAX_ELEMENTOS)
        return falla();
    hay = m_mapa != nullptr;
    if (SerializePresente(e, &hay, f) != 0) return falla();
    if (hay) {
        if (!e) m_mapa = std::make_unique<CFachadaMap>();
        if (m_mapa->Serialize(e, f) != 0) return falla();
        // The new map gets its link to this facade here, since a pointer from the saved session
        // would mean nothing.
        if (!e) m_mapa->SetFachada(this);
    }
    // Corner data and the neighbour's number are stored, but not fachada or contraparte. After
    // reading both are null, and ResuelveConexiones finds the first again from the number.
    for (int lado = 0; lado < 2; lado++) {
        std::vector<CConexion>& v = lado ? m_derecha : m_izquierda;
        const int32_t cuenta = lado ? nd : ni;
        hay = cuenta > 0;
        if (SerializePresente(e, &hay, f) != 0) return falla();
        if (!e) v.assign(hay ? size_t(cuenta) : 0, CConexion{});
        for (CConexion& c : v)
            if (SerializeF32s3(e, c.esquinaBaja, 3, f) | SerializeF32s3(e, c.esquinaAlta, 3, f) |
                SerializeF32s3(e, c.uvBaja, 2, f) | SerializeF32s3(e, c.uvAlta, 2, f) |
                SerializeF32s3(e, c.desplaz, 2, f) | SerializeU8(e, &c.interior, f) |
                SerializeHueco(e, 3, f) | SerializeU32(e, &c.anguloApertura, f) |
                SerializeI32(e, &c.idFachada, f) | SerializeI32(e, &c.reservado, f))
                return falla();
    }
    if (!e) m_elementos.assign(size_t(ne), CElemento{});
    for (CElemento& el : m_elementos) {
        if (SerializeI32(e, &el.arista, f) | SerializeI32(e, &el.tipo, f)) return falla();
        // Tested in both directions: a kind outside 1 to 3 makes the write fail as well as the
        // read.
        if (el.tipo < ELEM_VALLA || el.tipo > ELEM_SALIDA) return falla();
        // An exit consists of its edge and kind alone, so no name or presence flag follows it.
        if (el.tipo == ELEM_SALIDA) continue;
        // The saved name has a fixed width of 32 bytes, so writing keeps at most 31 characters and
        // the terminator.
        char nombre[32] = {};
        if (e) std::snprintf(nombre, sizeof nombre, "%s", el.nombre.empty() ? "NULL" : el.nombre.c_str());
        if (el.tipo == ELEM_CANALON) {
            hay = el.objeto != nullptr;
            if (SerializePresente(e, &hay, f) != 0) return falla();
        }
        if (SerializeTextoFijo(e, nombre, 32, f) != 0) return falla();
        if (!e) {
            // The bytes read may lack a terminator, and building the string would then run past
            // the buffer.
            nombre[31] = 0;
            el.nombre = nombre;
            // The object is found again by its name, and only for a cable that had one when saved;
            // a fence comes back with its name but no object.
            el.objeto = el.tipo == ELEM_CANALON && hay ? FindCable(nombre) : nullptr;
        }
    }
    return 0;
}
