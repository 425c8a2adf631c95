// The world sound manager: repeat rule, kept sounds and streams, the listeners' law and the save.
#include "Sonido/CGestorSonidosFisicos.h"

#include "Plataforma/Traza.h"
#include "Sonido/CGestorDatosSonido.h"
#include "Sonido/CGestorSonidosStatic.h"
#include "Sonido/CSonidosLogicos.h"
#include "utils/Grabacion/CFlujoGrabacion.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "utils/LittleEndian.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Hearing range in the units of CalculaVolumenPan. The factor 0.00125 used there is 1/800, so at a
// zoom of 1 or less the volume reaches zero just at this limit: a distance of 400 gives half
// volume. Change the two together.
constexpr float DISTANCIA_MAXIMA = 800.0f;
// Serves as the first "best distance", which a measured one beats, and as an overflow guard: x / y
// is done only when y * MAX_FLOAT > |x|, which also rules out y == 0.
constexpr float MAX_FLOAT = 3.4028235e38f;
// Counts a save cannot plausibly hold: a damaged count is refused before anything is allocated.
constexpr int32_t MAX_CODIGOS = 1 << 16;
// Keeps numPuntos * 3 at 196608 or less on a load, far inside int32_t, so the size and the loops
// over the coordinates cannot overflow.
constexpr int32_t MAX_PUNTOS = 1 << 16;
// Counts the terminating zero too, so the longest name accepted has 4095 characters.
constexpr int32_t MAX_NOMBRE_STREAM = 4096;
constexpr uint8_t kMarca[4] = {'G', 'E', 'S', 'T'};

// A record of fixed-width fields in its saved little-endian layout.
class CRegistro {
public:
    // Starts zeroed, so gaps between fields that no setter touches are written as zeros and equal
    // states give equal bytes.
    explicit CRegistro(size_t n) : m_b(n, 0) {}
    uint8_t* Datos() { return m_b.data(); }
    int32_t Tam() const { return int32_t(m_b.size()); }
    void U8(size_t o, uint8_t v) { m_b[o] = v; }
    void U32(size_t o, uint32_t v) { le::Store32(&m_b[o], v); }
    void F32(size_t o, float v) { le::StoreF32(&m_b[o], v); }
    uint8_t U8(size_t o) const { return m_b[o]; }
    uint32_t U32(size_t o) const { return le::Load32(&m_b[o]); }
    int32_t I32(size_t o) const { return int32_t(U32(o)); }
    // A float no game holds marks the record bad (Mal), as the save stream's own reader refuses it.
    float F32(size_t o) {
        float v = 0;
        if (LeeF32(&m_b[o], &v) != 0) m_mal = true;
        return v;
    }
    // Once set it stays set for the life of the record, so one check after all the fields have
    // been read is enough.
    bool Mal() const { return m_mal; }
    // Moves the whole record one way or the other. A short transfer counts as a failure; 0 means
    // done and 1 means failed.
    int Mueve(int32_t bEscribe, CFlujoGrabacion* f) {
        return (bEscribe ? f->Write(m_b.data(), Tam()) : f->Read(m_b.data(), Tam())) == Tam() ? 0 : 1;
    }

private:
    std::vector<uint8_t> m_b;
    bool m_mal = false;
};

// Moves one 32-bit word. After a write the value comes back from the record unchanged; after a
// failed transfer *v is left as it was.
int MuevePalabra(int32_t bEscribe, CFlujoGrabacion* f, int32_t* v) {
    CRegistro r(4);
    r.U32(0, uint32_t(*v));
    if (r.Mueve(bEscribe, f) != 0) return 1;
    *v = r.I32(0);
    return 0;
}

// Copies between the struct and the record only; the caller moves the record through the stream.
// The one-byte fields at 4 and 12 are followed by three unused bytes, which keeps the 32-bit
// fields on multiples of four. The offsets are the save format, so both branches must change
// together.
void MueveCodigo(CRegistro& r, CCodigoSonido& c, bool escribe) {
    if (escribe) {
        r.U32(0, c.codigo);
        r.U8(4, c.multiple);
        r.U32(8, c.tiempo);
        r.U8(12, c.sonado);
        r.U32(16, c.tiempoInicio);
        r.U8(20, c.cargado);
    } else {
        c.codigo = r.U32(0);
        c.multiple = r.U8(4);
        c.tiempo = r.U32(8);
        c.sonado = r.U8(12);
        c.tiempoInicio = r.U32(16);
        c.cargado = r.U8(20);
    }
}

// Covers the fixed part only. The points follow in the stream, behind a flag written by Serialize,
// and numPuntos tells how many there are.
void MuevePersistente(CRegistro& r, CSonidoPersistente& s, bool escribe) {
    if (escribe) {
        r.U32(0, uint32_t(s.codigo));
        // The channel belongs to the machine that plays it: a load gets its own from the restart.
        r.U32(4, 0);
        r.U32(8, uint32_t(s.handle));
        r.F32(12, s.factor);
        r.U8(16, s.enPuntos);
        r.U32(20, uint32_t(s.escenario));
        r.U32(24, uint32_t(s.numPuntos));
        r.U32(28, uint32_t(s.cursor));
        r.U32(32, uint32_t(s.grupo));
        r.U8(36, s.siempreUno);
        // The nearest point is the listener's, the local camera's: recomputed at every update, not saved.
        r.F32(40, 0.0f);
        r.F32(44, 0.0f);
    } else {
        s.codigo = r.I32(0);
        // No channel until ReanudaPersistentes starts the sound again.
        s.canal = 0;
        s.handle = r.I32(8);
        s.factor = r.F32(12);
        s.enPuntos = r.U8(16);
        s.escenario = r.I32(20);
        s.numPuntos = r.I32(24);
        s.cursor = r.I32(28);
        s.grupo = r.I32(32);
        s.siempreUno = r.U8(36);
        s.cercano[0] = s.cercano[1] = 0.0f;
    }
}

void MueveStream(CRegistro& r, CSonidoStream& s, bool escribe) {
    if (escribe) {
        // A stream is kept only once it started; the channel's number is the saving machine's, and
        // a load takes one of its own from the restart.
        r.U32(0, 1u);
        r.U32(4, uint32_t(s.handle));
        r.F32(8, s.volumen);
        r.U8(12, s.pausado);
        r.U32(16, uint32_t(s.posicion));
    } else {
        // For a moment this holds the saved "started" word, not a channel: Serialize refuses the
        // stream when it is 0 and then clears the field.
        s.canal = r.I32(0);
        s.handle = r.I32(4);
        s.volumen = r.F32(8);
        s.pausado = r.U8(12);
        s.posicion = r.I32(16);
    }
}

// The 61 bytes are packed: one byte for activo, then 32-bit fields from offset 1 with no gaps, the
// last at 57. SerializeTodo passes an empty listener in both directions, so the record holds its
// place in the format without carrying a local view.
int MueveOyente(int32_t bEscribe, CFlujoGrabacion* f, COyenteSonido& o) {
    CRegistro r(61);
    if (bEscribe) {
        r.U8(0, o.activo);
        r.U32(1, uint32_t(o.x));
        r.U32(5, uint32_t(o.y));
        r.U32(9, uint32_t(o.ancho));
        r.U32(13, uint32_t(o.alto));
        r.F32(17, o.factorVolumen);
        r.U32(21, o.camara.yaw);
        r.U32(25, o.camara.pitch);
        for (int i = 0; i < 3; ++i)
            r.F32(29 + 4 * i, o.camara.origen[i]);
        r.F32(41, o.zoom);
        r.U32(45, uint32_t(o.escenario));
        for (int i = 0; i < 3; ++i)
            r.F32(49 + 4 * i, o.posicion[i]);
    }
    if (r.Mueve(bEscribe, f) != 0) return 1;
    if (!bEscribe) {
        o.activo = r.U8(0);
        o.x = r.I32(1);
        o.y = r.I32(5);
        o.ancho = r.I32(9);
        o.alto = r.I32(13);
        o.factorVolumen = r.F32(17);
        o.camara.yaw = r.U32(21);
        o.camara.pitch = r.U32(25);
        for (int i = 0; i < 3; ++i)
            o.camara.origen[i] = r.F32(29 + 4 * i);
        o.zoom = r.F32(41);
        o.escenario = r.I32(45);
        for (int i = 0; i < 3; ++i)
            o.posicion[i] = r.F32(49 + 4 * i);
    }
    return r.Mal() ? 1 : 0;
}

} // namespace

// Managers given here stay in use: Init and SerializeTodo take the global ones only while this has
// not been called. Either pointer may be null, since the uses in this class test it first; the
// rules and the saved state then go on without sound.
void CGestorSonidosFisicos::SetGestores(CGestorSonidosStatic* estaticos, CGestorDatosSonido* datos) {
    m_pStatic = estaticos;
    m_pDatos = datos;
    m_bGestoresPropios = true;
}

int32_t CGestorSonidosFisicos::NuevoHandle(int32_t* contador) {
    // Handles never take 0 or -1; past the largest word they start again at 1.
    *contador = *contador < 0 || *contador == INT32_MAX ? 1 : *contador + 1;
    return *contador;
}

// The handle counters go on from where the saved game had them: a loaded game hands out the handles the
// game never saved would, and none that a restored sound already holds.
int CGestorSonidosFisicos::MueveContadores(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Kept sounds first, then streams, in both directions. On a load a negative counter is
    // refused; the single | runs both range checks even when the first one fails.
    if (MuevePalabra(bEscribe, flujo, &m_contadorPersistentes) != 0 ||
        MuevePalabra(bEscribe, flujo, &m_contadorStreams) != 0)
        return 1;
    if (bEscribe) return 0;
    return CompruebaRango(m_contadorPersistentes, 0, INT32_MAX, "kept sound handle counter") |
           CompruebaRango(m_contadorStreams, 0, INT32_MAX, "kept stream handle counter");
}

// Puts the play state back to its defaults but leaves the code table and m_bInicializado alone.
// With the counters at 1, the first handle given out afterwards is 2.
void CGestorSonidosFisicos::Reset() {
    m_bPausado = false;
    m_contadorPersistentes = m_contadorStreams = 1;
    m_volumenGeneral = 1.0f;
    // Clearing activo is enough: FindOyente skips an inactive listener, so its old position and
    // camera are not read.
    m_oyentes[0].activo = m_oyentes[1].activo = 0;
    // A fixed seed makes the sequence start the same in every new game; a load replaces the state
    // with the saved one.
    m_aleatorioPasos.Set(SEMILLA_PASOS);
    FreePersistentes();
    CSonidoStream* s;
    while (m_streams.PopPrimero(&s))
        delete s;
    m_cargados.Clear();
}

// Free comes first, while the pointers still name the managers that hold the old sounds; only then
// are the global ones taken again. Returns 1 only if the code table cannot be allocated.
int CGestorSonidosFisicos::Init(const char*) {
    Free();
    if (!m_bGestoresPropios) {
        m_pStatic = g_pGestorSonidosStatic;
        m_pDatos = g_pGestorDatosSonido;
    }
    Reset();
    m_numCodigos = m_pDatos ? m_pDatos->GetNumItemsLista() : 0;
    // At least one entry is asked for even with no codes; the loops go by m_numCodigos and do not
    // touch the spare one.
    m_codigos.reset(new (std::nothrow) CCodigoSonido[m_numCodigos > 0 ? m_numCodigos : 1]);
    if (!m_codigos) {
        // FreeTodo and not Free, which would do nothing here because m_bInicializado is still
        // false.
        FreeTodo();
        return 1;
    }
    if (m_pDatos) {
        m_pDatos->ExportaCodigos(m_codigos.get(), m_numCodigos);
        m_pDatos->UnloadAll();
    }
    m_bInicializado = true;
    return 0;
}

// Frees whatever the state of m_bInicializado, which the failure paths of Init and SerializeTodo
// need. Sounds are stopped before UnloadAll, so no data is dropped under a channel still playing
// it. Listeners, volume and handle counters are left to Reset.
void CGestorSonidosFisicos::FreeTodo() {
    FreePersistentes();
    FreeStreams();
    m_cargados.Clear();
    if (m_pStatic) m_pStatic->StopAll();
    if (m_pDatos) m_pDatos->UnloadAll();
    m_codigos.reset();
    m_numCodigos = 0;
    m_bInicializado = false;
}

// Does nothing on a manager that was never initialised or is already freed, so it can be called
// twice.
void CGestorSonidosFisicos::Free() {
    if (m_bInicializado) FreeTodo();
}

// Listeners -------------------------------------------------------------------------------------

void CGestorSonidosFisicos::SetOyente(int indice, bool activo, const CCamaraOyente* camara, int32_t x,
                                      int32_t y, int32_t ancho, int32_t alto, float zoom, int32_t escenario,
                                      float px, float py, float pz) {
    // There are two listener slots; any other index is ignored.
    if (indice < 0 || indice >= 2) return;
    COyenteSonido& o = m_oyentes[indice];
    o.activo = activo;
    // Switching a listener off leaves its other fields as they were.
    if (!activo) return;
    o.x = x;
    o.y = y;
    o.ancho = ancho;
    o.alto = alto;
    // Without a camera a default one is stored, so the projections have one to work with.
    o.camara = camara ? *camara : CCamaraOyente();
    o.zoom = zoom;
    // Zooming out makes everything quieter: a zoom of 0.5 gives 0.5. Above 1 the factor stays at
    // 1, and CalculaVolumenPan makes the volume fall off faster with distance instead.
    o.factorVolumen = zoom <= 1.0f ? zoom : 1.0f;
    o.escenario = escenario;
    o.posicion[0] = px;
    o.posicion[1] = py;
    o.posicion[2] = pz;
}

// The first active slot that matches wins, by its own scenario or by the host of the one asked
// for. Slot 0 matching through the host therefore comes before slot 1 matching exactly. Null means
// nobody hears that scenario, and the callers turn that into silence.
const COyenteSonido* CGestorSonidosFisicos::FindOyente(int32_t escenario) const {
    for (const COyenteSonido& o : m_oyentes) {
        if (!o.activo) continue;
        if (o.escenario == escenario) return &o;
        if (escenario >= 0) {
            // A scenario hosted by another is heard by the host's listener: with 7 hosted by 3, a
            // listener in 3 hears sounds of 7. The host must be 0 or more, or an answer of -1
            // would match a listener whose scenario is -1.
            int32_t anfitrion = GetMundoSonido().GetEscenarioAnfitrion(escenario);
            if (anfitrion >= 0 && anfitrion == o.escenario) return &o;
        }
    }
    return nullptr;
}

// *volumen is read as well as written: it comes in as the sound's own factor and is scaled by
// distance and zoom, while *pan is only written. punto is the projected position used in flat
// scenarios, posicion the world position used in 3D ones. A null oyente means the one FindOyente
// gives.
void CGestorSonidosFisicos::CalculaVolumenPan(int32_t escenario, const COyenteSonido* oyente,
                                              const float punto[2], const float posicion[3], float* volumen,
                                              float* pan) const {
    const COyenteSonido* L = oyente ? oyente : FindOyente(escenario);
    if (!L) {
        *volumen = 0;
        *pan = 0;
        return;
    }
    float d, h;
    if (GetMundoSonido().IsEscenario3D(L->escenario)) {
        // Only the horizontal distance counts, and 0.4 stretches the range: 2000 world units
        // become 800, the limit. With h at 0 the sound stays centred.
        float dx = posicion[0] - L->posicion[0], dy = posicion[1] - L->posicion[1];
        d = 0.4f * std::sqrt(dx * dx + dy * dy);
        h = 0;
    } else {
        // The ear is the middle of the listener's view: a view at (0, 0) of 640 by 480 listens
        // from (320, 240). h keeps its sign, so a sound left of the middle gets a negative pan; at
        // zoom 1, h = 400 gives 0.5.
        float cx = float(L->x) + 0.5f * float(L->ancho), cy = float(L->y) + 0.5f * float(L->alto);
        h = punto[0] - cx;
        float dy = punto[1] - cy;
        d = std::sqrt(h * h + dy * dy);
    }
    if (d > DISTANCIA_MAXIMA) {
        *volumen = 0;
        *pan = 0;
        return;
    }
    if (L->zoom > 1.0f) {
        // Zoomed in, the loss grows with the zoom: d = 400 at zoom 2 gives g = 400 * 2 * 0.0008125
        // = 0.65, leaving 0.35 of the volume. The cap at 1 keeps the volume from going negative,
        // as it would at d = 800, where g is 1.3.
        float g = d * L->zoom * 0.0008125f;
        if (g > 1.0f) g = 1.0f;
        *volumen *= 1.0f - g;
    } else {
        *volumen *= 1.0f - d * 0.00125f;
    }
    *pan = h * L->zoom * 0.00125f;
    *volumen *= L->factorVolumen;
}

// Takes the points as a joined line, projects it into the listener's view, finds the spot on it
// nearest to the middle of the view and lets CalculaVolumenPan judge that spot. cercano returns
// the spot, or zeros when there is no listener or no points. In a 3D scenario the distance is
// measured from the first point, the one passed as position.
void CGestorSonidosFisicos::CalculaVolumenEnPuntos(int32_t escenario, const COyenteSonido* oyente,
                                                   const float* puntos, int32_t n, float* volumen, float* pan,
                                                   float cercano[2]) const {
    const COyenteSonido* L = oyente ? oyente : FindOyente(escenario);
    cercano[0] = cercano[1] = 0;
    if (!L || n <= 0 || !puntos) {
        *volumen = 0;
        *pan = 0;
        return;
    }
    // One point makes no segment: the search below would never run and would leave the nearest
    // spot at (0, 0).
    if (n == 1) {
        GetMundoSonido().ProyectaPunto(L->camara, puntos, cercano);
        CalculaVolumenPan(escenario, L, cercano, puntos, volumen, pan);
        return;
    }
    const float cx = float(L->x) + 0.5f * float(L->ancho), cy = float(L->y) + 0.5f * float(L->alto);
    float mejor = MAX_FLOAT, A[2] = {}, B[2] = {}, Q[2], P[2];
    GetMundoSonido().ProyectaPunto(L->camara, puntos, Q);
    for (int32_t i = 1; i < n; ++i) {
        GetMundoSonido().ProyectaPunto(L->camara, puntos + 3 * i, P);
        // Q to P is the segment and a goes from Q to the middle of the view. The dot product tells
        // where the middle falls along the segment, the cross product how far it lies to the side.
        float ex = P[0] - Q[0], ey = P[1] - Q[1], ax = cx - Q[0], ay = cy - Q[1];
        float punto = ax * ex + ay * ey, e2 = ex * ex + ey * ey, cruz = ex * ay - ey * ax;
        float dist;
        // Below 0 the middle lies before Q, so the distance is to Q itself; above e2 it lies past
        // P and the distance is to P.
        if (punto < 0) {
            dist = std::sqrt(ax * ax + ay * ay);
        } else if (punto > e2) {
            float bx = cx - P[0], by = cy - P[1];
            dist = std::sqrt(bx * bx + by * by);
        } else {
            // Beside the segment the distance is |cross| / length. With Q (0, 0), P (10, 0) and
            // the middle at (5, 3): punto is 50, e2 is 100, cruz is 30, so dist is 30 / 10 = 3.
            // Two equal points give length 0, fail the guard and fall back to the distance to Q.
            float e = std::sqrt(e2);
            dist = e * MAX_FLOAT > std::fabs(cruz) ? std::fabs(cruz) / e : std::sqrt(ax * ax + ay * ay);
        }
        // Strictly less, so of two segments equally near the earlier one is kept.
        if (dist < mejor) {
            mejor = dist;
            A[0] = Q[0];
            A[1] = Q[1];
            B[0] = P[0];
            B[1] = P[1];
        }
        // This segment's end is the next one's start, so each point is projected once.
        Q[0] = P[0];
        Q[1] = P[1];
    }
    float bx = B[0] - A[0], by = B[1] - A[1];
    // t is how far along the best segment the nearest spot lies, held to 0..1 so that it stays
    // between the ends. With A (0, 0), B (10, 0) and the middle at (5, 3): num is 50, b2 is 100, t
    // is 0.5 and the spot is (5, 0). A segment of no length takes t = 0, which is A.
    float num = bx * (cx - A[0]) + by * (cy - A[1]), b2 = bx * bx + by * by;
    float t = (num == 0 || !(b2 * MAX_FLOAT > std::fabs(num))) ? 0.0f : num / b2;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    cercano[0] = A[0] + t * bx;
    cercano[1] = A[1] + t * by;
    CalculaVolumenPan(escenario, L, cercano, puntos, volumen, pan);
}

// Plays ------------------------------------------------------------------------------------------

float CGestorSonidosFisicos::GetPeso(int32_t escenario) const {
    if (escenario == -1) return 1.0f;
    const COyenteSonido* o = FindOyente(escenario);
    return o ? o->factorVolumen : 0.0f;
}

// Null for an unknown code, which the play calls take as a refusal. The pointer goes into
// m_codigos and dies when Init, FreeTodo or a load replaces the table.
CCodigoSonido* CGestorSonidosFisicos::FindSonido(uint32_t codigo) {
    for (int32_t i = 0; i < m_numCodigos; ++i)
        if (m_codigos[i].codigo == codigo) return &m_codigos[i];
    return nullptr;
}

// The start rule runs on the world's time, never on the machine's clock: a start's time is saved, and
// two games that played alike must save it alike, and a loaded game must go on as the one never saved.
uint32_t CGestorSonidosFisicos::GetMilisegundosMundo() {
    const int32_t tick = GetMundoSonido().GetTickMundo();
    // The whole-number division comes first, so each tick is worth the same number of
    // milliseconds. A tick of 0 or less gives 0 instead of wrapping to a huge unsigned time.
    return tick > 0 ? uint32_t(tick) * (1000u / TICKS_POR_SEGUNDO) : 0u;
}

uint32_t CGestorSonidosFisicos::GetDuracionSonido(uint32_t codigo) {
    return m_pDatos ? m_pDatos->GetDuracionMaxima(codigo) : 0u;
}

// Not a plain test: when it returns true it has already marked the code as played at this time.
// Callers must therefore check first whatever should leave the code free.
bool CGestorSonidosFisicos::AplicaRegla(CCodigoSonido* r, uint32_t ahora) {
    // A code that is not multiple has one start at a time: it is refused until Update or one of
    // the stops clears sonado.
    if (!r->multiple) {
        if (r->sonado) return false;
        r->sonado = 1;
        r->tiempoInicio = ahora;
        return true;
    }
    // A multiple code may start again once tiempo milliseconds have passed since its last start:
    // with tiempo 500 and a start at 1000, 1400 is refused and 1500 is accepted and becomes the
    // new start.
    if (r->sonado) {
        // A start ahead of the world's time came from an older save, which kept the machine's clock:
        // the wait it asked for is over.
        if (r->tiempoInicio <= ahora && ahora - r->tiempoInicio < r->tiempo) return false;
        r->tiempoInicio = ahora;
        return true;
    }
    r->tiempoInicio = ahora;
    r->sonado = 1;
    return true;
}

// The code's last start plays on in the world while a kept sound of it plays (until it is stopped), or
// for the length of its longest sound from the world's time of the start. Not what the mixer plays: its
// clock runs apart from the game's, and the played state is saved, so that two games that played alike
// would save it apart, and a loaded game would free the code earlier than the game never saved.
bool CGestorSonidosFisicos::SigueSonando(const CCodigoSonido& r, uint32_t ahora) {
    // A kept sound loops, so its code stays taken whatever the length of its data.
    CIteradorLista<CSonidoPersistente*> it;
    for (it.Begin(&m_persistentes, true); !it.IsFin(); it.Next())
        if (uint32_t(it.GetActual()->codigo) == r.codigo) return true;
    if (r.tiempoInicio > ahora) return false;
    // With a longest sound of 2000 ms started at 1000, the code is taken up to 2999 and free at
    // 3000. Without a data manager the length is 0 and the code is freed at the next Update.
    return ahora - r.tiempoInicio < (m_pDatos ? m_pDatos->GetDuracionMaxima(r.codigo) : 0u);
}

// Starts a one-shot and returns its channel, or 0 if the rule refuses it or it is too quiet.
// Nothing is kept here, so the volume is fixed at the start and Update does not follow it.
uint32_t CGestorSonidosFisicos::PlaySonido(uint32_t codigo, int32_t escenario, float factor, float pan,
                                           int grupo) {
    uint32_t ahora = GetMilisegundosMundo();
    CCodigoSonido* r = FindSonido(codigo);
    // The rule is the world's and is saved; how loud the start is depends on the listeners and the
    // effects volume, the local player's: a start too quiet to play still takes the code as a heard one.
    if (!r || !AplicaRegla(r, ahora) || !m_pStatic) return 0;
    float v = GetPeso(escenario) * m_volumenGeneral * factor;
    // Too quiet to be worth a channel: 0.5 * 0.5 * 0.3 = 0.075 is not played.
    if (v < 0.1f) return 0;
    return m_pStatic->PlaySonido(codigo, grupo, 0, pan, v, nullptr, 1.0f, 0);
}

uint32_t CGestorSonidosFisicos::PlaySonidoEnPosicion(uint32_t codigo, const float posicion[3],
                                                     int32_t escenario, float factor, int grupo,
                                                     const char* nombre) {
    uint32_t ahora = GetMilisegundosMundo();
    CCodigoSonido* r = FindSonido(codigo);
    // As PlaySonido: the rule first, whatever the local view and the listener make of the start.
    if (!r || !AplicaRegla(r, ahora) || !GetVistaSonido().IsVisorMundo() || !m_pStatic) return 0;
    float v = 0, pan = 0;
    // With no listener for the scenario v stays 0, and the threshold below ends the call without
    // taking a channel.
    if (const COyenteSonido* L = FindOyente(escenario)) {
        float p[2];
        GetMundoSonido().ProyectaPunto(L->camara, posicion, p);
        v = factor;
        CalculaVolumenPan(escenario, L, p, posicion, &v, &pan);
    }
    // The general volume goes in after the distance law, so the threshold applies to the volume
    // really played.
    v *= m_volumenGeneral;
    if (v < 0.1f) return 0;
    return m_pStatic->PlaySonido(codigo, grupo, 0, pan, v, nombre, 1.0f, 0);
}

// The played state is the world's: whether the mixer still holds the channel depends on the device's
// timing, and the state is saved, so that asking the mixer would make two games that played alike save
// apart. The one-shot stopped is the code's last start when that start came at its world time.
void CGestorSonidosFisicos::StopCanal(uint32_t canal, uint32_t codigo, uint32_t inicio) {
    CCodigoSonido* r = FindSonido(codigo);
    // A later start of the same code carries another time, so stopping an old channel does not
    // free a code that has been started again since.
    if (r && r->sonado && r->tiempoInicio == inicio) {
        r->sonado = 0;
        r->tiempoInicio = 0;
    }
    // The channel is stopped even when the played state was left alone.
    if (m_pStatic && canal) m_pStatic->StopSonido(canal);
}

// Unlike the one-shots, a kept sound is started however quiet it is, because Update can raise its
// volume when a listener comes near. The handle returned is valid even with no channel behind it;
// 0 means refused.
int32_t CGestorSonidosFisicos::PlaySonidoPersistente(uint32_t codigo, int32_t escenario, float factor,
                                                     float pan, int grupo) {
    uint32_t ahora = GetMilisegundosMundo();
    CCodigoSonido* r = FindSonido(codigo);
    float peso = GetPeso(escenario);
    if (!r || !AplicaRegla(r, ahora)) return 0;
    std::unique_ptr<CSonidoPersistente> s(new (std::nothrow) CSonidoPersistente);
    if (!s) return 0;
    if (m_pStatic) {
        s->canal = int32_t(m_pStatic->PlaySonido(codigo, grupo, CGestorSonidosStatic::FLAG_BUCLE, pan,
                                                 peso * m_volumenGeneral * factor, nullptr, 1.0f, 0));
    }
    s->codigo = int32_t(codigo);
    s->handle = NuevoHandle(&m_contadorPersistentes);
    s->factor = factor;
    s->escenario = escenario;
    s->grupo = grupo;
    // If the list does not take it, the loop must be stopped here, since no handle would remain to
    // stop it with. The unique_ptr frees the entry.
    if (!m_persistentes.Add(s.get())) {
        if (m_pStatic) m_pStatic->StopSonido(uint32_t(s->canal));
        return 0;
    }
    // From here the list owns the entry; it is deleted by StopSonidoPersistente or
    // FreePersistentes.
    return s.release()->handle;
}

int32_t CGestorSonidosFisicos::PlaySonidoEnPuntos(uint32_t codigo, const float* puntos, int32_t n,
                                                  int32_t escenario, float factor, int grupo) {
    uint32_t ahora = GetMilisegundosMundo();
    CCodigoSonido* r = FindSonido(codigo);
    // The arguments are checked before the rule, so a call with no points does not take the code.
    if (!r || !puntos || n <= 0 || !AplicaRegla(r, ahora)) return 0;
    std::unique_ptr<CSonidoPersistente> s(new (std::nothrow) CSonidoPersistente);
    if (!s) return 0;
    // The points are copied, three floats each, because Update measures them again long after the
    // caller's array may be gone.
    s->puntos.reset(new (std::nothrow) float[size_t(n) * 3]);
    if (!s->puntos) return 0;
    std::memcpy(s->puntos.get(), puntos, sizeof(float) * 3 * size_t(n));
    float v = factor, pan = 0;
    CalculaVolumenEnPuntos(escenario, nullptr, puntos, n, &v, &pan, s->cercano);
    if (m_pStatic) {
        s->canal = int32_t(m_pStatic->PlaySonido(codigo, grupo, CGestorSonidosStatic::FLAG_BUCLE, pan,
                                                 v * m_volumenGeneral, nullptr, 1.0f, 0));
    }
    s->codigo = int32_t(codigo);
    s->handle = NuevoHandle(&m_contadorPersistentes);
    s->numPuntos = n;
    // Makes Update work out volume and pan from the points instead of from the scenario's weight
    // alone.
    s->enPuntos = 1;
    s->factor = factor;
    s->escenario = escenario;
    s->grupo = grupo;
    if (!m_persistentes.Add(s.get())) {
        if (m_pStatic) m_pStatic->StopSonido(uint32_t(s->canal));
        return 0;
    }
    return s.release()->handle;
}

// 0 is what a refused play returns, so it finds nothing. The other calls on a handle go through
// here and ignore one that has already been stopped.
CSonidoPersistente* CGestorSonidosFisicos::FindPersistente(int32_t handle) {
    if (handle == 0) return nullptr;
    CIteradorLista<CSonidoPersistente*> it;
    for (it.Begin(&m_persistentes, true); !it.IsFin(); it.Next())
        if (it.GetActual()->handle == handle) return it.GetActual();
    return nullptr;
}

void CGestorSonidosFisicos::StopSonidoPersistente(int32_t handle) {
    CSonidoPersistente* s = FindPersistente(handle);
    if (!s) return;
    if (m_pStatic) m_pStatic->StopSonido(uint32_t(s->canal));
    // The code is freed at once, whatever its start time, so it can be played again without
    // waiting for the next Update.
    if (CCodigoSonido* r = FindSonido(uint32_t(s->codigo))) {
        r->sonado = 0;
        r->tiempoInicio = 0;
    }
    // Out of the list before it is deleted, so no later walk meets a dead entry.
    m_persistentes.Remove(s);
    delete s;
}

void CGestorSonidosFisicos::SetValorSonido(int32_t handle, float factor) {
    // Only stored: the channel gets the new volume at the next Update.
    if (CSonidoPersistente* s = FindPersistente(handle)) s->factor = factor;
}

void CGestorSonidosFisicos::SetParametrosSonido(int32_t handle, int32_t escenario, float factor, float pan) {
    CSonidoPersistente* s = FindPersistente(handle);
    if (!s) return;
    s->escenario = escenario;
    s->factor = factor;
    // The pan goes straight to the channel because it is not stored, and Update leaves the pan of
    // a sound without points alone. The factor and scenario wait for the next Update.
    if (m_pStatic) m_pStatic->SetPan(uint32_t(s->canal), pan);
}

void CGestorSonidosFisicos::MueveSonido(int32_t handle, const float posicion[3], int32_t escenario,
                                        float factor) {
    CSonidoPersistente* s = FindPersistente(handle);
    if (!s) return;
    s->factor = factor;
    // Only a sound with a single point moves; one laid along several keeps its line, though its
    // factor and scenario still change.
    if (s->numPuntos == 1 && s->puntos) std::memcpy(s->puntos.get(), posicion, sizeof(float) * 3);
    s->escenario = escenario;
}

void CGestorSonidosFisicos::SetFrecuenciaSonido(int32_t handle, float factor) {
    CSonidoPersistente* s = FindPersistente(handle);
    if (s && m_pStatic) m_pStatic->SetFrecuencia(uint32_t(s->canal), factor);
}

bool CGestorSonidosFisicos::IsSonando(int32_t handle) {
    CSonidoPersistente* s = FindPersistente(handle);
    // This does ask the mixer, but only to answer the caller: nothing saved is changed by the
    // answer.
    return s && s->canal != 0 && m_pStatic && m_pStatic->IsSonando(uint32_t(s->canal));
}

// Streams ----------------------------------------------------------------------------------------

CSonidoStream* CGestorSonidosFisicos::FindStream(int32_t handle) {
    if (handle == 0) return nullptr;
    CIteradorLista<CSonidoStream*> it;
    for (it.Begin(&m_streams, true); !it.IsFin(); it.Next())
        if (it.GetActual()->handle == handle) return it.GetActual();
    return nullptr;
}

// Starts a looping stream and keeps it under a handle, or returns 0 with nothing kept. The name is
// copied with its terminating zero because the restart after a load opens the stream by name
// again.
int32_t CGestorSonidosFisicos::PlaySonidoStream(const char* nombre, float volumen, bool local) {
    if (!nombre) return 0;
    std::unique_ptr<CSonidoStream> s(new (std::nothrow) CSonidoStream);
    if (!s) return 0;
    size_t n = std::strlen(nombre);
    s->nombre.reset(new (std::nothrow) char[n + 1]);
    if (!s->nombre) return 0;
    std::memcpy(s->nombre.get(), nombre, n + 1);
    s->volumen = volumen;
    s->local = local ? 1 : 0;
    // Local streams count down through the negatives, going back to -2 at the end of the range,
    // while world streams count up. Playing a local one thus leaves the saved counter alone, and
    // two games do not drift apart through what one player hears.
    if (local)
        s->handle = m_contadorLocales = m_contadorLocales > INT32_MIN + 1 ? m_contadorLocales - 1 : -2;
    else
        s->handle = NuevoHandle(&m_contadorStreams);
    s->canal = int32_t(PlaySonidoStreamBucle(nombre, volumen, 0));
    // A stream that did not start is not kept, which is what lets the save write every kept one as
    // started.
    if (s->canal == 0 || !m_streams.Add(s.get())) {
        ::StopSonidoStream(uint32_t(s->canal));
        return 0;
    }
    return s.release()->handle;
}

// Takes a handle, while the free function of the same name takes a channel. The :: in front of the
// call is needed: without it this method would call itself.
void CGestorSonidosFisicos::StopSonidoStream(int32_t handle) {
    CSonidoStream* s = FindStream(handle);
    if (!s) return;
    ::StopSonidoStream(uint32_t(s->canal));
    m_streams.Remove(s);
    delete s;
}

void CGestorSonidosFisicos::PausaSonidoStream(int32_t handle) {
    if (CSonidoStream* s = FindStream(handle)) {
        PauseSonidoStream(uint32_t(s->canal));
        // Marks the stream's own pause, which ReanudaTodo respects and the save keeps; its place
        // stands still meanwhile.
        s->pausado = 1;
    }
}

void CGestorSonidosFisicos::ReanudaSonidoStream(int32_t handle) {
    if (CSonidoStream* s = FindStream(handle)) {
        ResumeSonidoStream(uint32_t(s->canal));
        s->pausado = 0;
    }
}

void CGestorSonidosFisicos::SetVolumenSonidoStream(int32_t handle, float volumen) {
    // Stored only; Update hands it to the channel.
    if (CSonidoStream* s = FindStream(handle)) s->volumen = volumen;
}

bool CGestorSonidosFisicos::IsSonandoSonidoStream(int32_t handle) {
    CSonidoStream* s = FindStream(handle);
    return s && IsSonidoStreamSonando(uint32_t(s->canal));
}

// Everything at once -----------------------------------------------------------------------------

void CGestorSonidosFisicos::PausaTodo() {
    CIteradorLista<CSonidoPersistente*> it;
    for (it.Begin(&m_persistentes, true); !it.IsFin(); it.Next())
        if (m_pStatic) m_pStatic->Pause(uint32_t(it.GetActual()->canal));
    CIteradorLista<CSonidoStream*> is;
    for (is.Begin(&m_streams, true); !is.IsFin(); is.Next())
        PauseSonidoStream(uint32_t(is.GetActual()->canal));
    // While this is set, Update does not move the streams' places on.
    m_bPausado = true;
}

void CGestorSonidosFisicos::ReanudaTodo() {
    CIteradorLista<CSonidoPersistente*> it;
    for (it.Begin(&m_persistentes, true); !it.IsFin(); it.Next())
        if (m_pStatic) m_pStatic->Resume(uint32_t(it.GetActual()->canal));
    CIteradorLista<CSonidoStream*> is;
    // A stream paused through PausaSonidoStream stays silent until its own resume.
    for (is.Begin(&m_streams, true); !is.IsFin(); is.Next())
        if (!is.GetActual()->pausado) ResumeSonidoStream(uint32_t(is.GetActual()->canal));
    m_bPausado = false;
}

void CGestorSonidosFisicos::FreePersistentes() {
    CSonidoPersistente* s;
    // Entries are popped before they are deleted, so the list ends empty and holds no dead
    // pointers.
    while (m_persistentes.PopPrimero(&s)) {
        if (m_pStatic && s->canal) m_pStatic->StopSonido(uint32_t(s->canal));
        delete s;
    }
}

void CGestorSonidosFisicos::FreeStreams() {
    CSonidoStream* s;
    while (m_streams.PopPrimero(&s))
        delete s;
    // Stops every stream channel at once, including those started through the free functions and
    // not kept in the list.
    StopAllSonidosStream();
}

// Loads a code's data once. Code 0, an unknown code and one already loaded all return 0 as done; 1
// means only that the list could not take it.
int CGestorSonidosFisicos::CargaSonido(uint32_t codigo) {
    CCodigoSonido* r = codigo ? FindSonido(codigo) : nullptr;
    if (!r || r->cargado) return 0;
    // Added before the flag is set, so a failure leaves the code unloaded and open to another try.
    // The flag in turn keeps a code from entering the list twice.
    if (!m_cargados.Add(int32_t(codigo))) return 1;
    r->cargado = 1;
    if (m_pDatos) m_pDatos->CargaSonido(codigo);
    return 0;
}

// Run once per world tick, since the places of loops and streams move by one tick's worth at each
// call. Codes whose time is over are freed first, then the kept sounds and streams are brought up
// to date.
void CGestorSonidosFisicos::Update() {
    const uint32_t ahora = GetMilisegundosMundo();
    for (int32_t i = 0; i < m_numCodigos; ++i) {
        CCodigoSonido& r = m_codigos[i];
        if (r.sonado && !SigueSonando(r, ahora)) {
            r.sonado = 0;
            r.tiempoInicio = 0;
        }
    }
    CIteradorLista<CSonidoPersistente*> it;
    for (it.Begin(&m_persistentes, true); !it.IsFin(); it.Next()) {
        CSonidoPersistente* s = it.GetActual();
        // Before the test for a sound manager: the place is saved state and must move on even
        // where nothing can be played.
        AvanzaCursor(*s);
        if (!m_pStatic) continue;
        // Listeners and points may have moved, so volume and pan are worked out afresh from the
        // stored factor; starting from the last volume would shrink it at every update.
        if (s->enPuntos) {
            float v = s->factor, pan = 0;
            CalculaVolumenEnPuntos(s->escenario, nullptr, s->puntos.get(), s->numPuntos, &v, &pan,
                                   s->cercano);
            m_pStatic->SetVolumen(uint32_t(s->canal), v * m_volumenGeneral);
            m_pStatic->SetPan(uint32_t(s->canal), pan);
        } else {
            m_pStatic->SetVolumen(uint32_t(s->canal), GetPeso(s->escenario) * m_volumenGeneral * s->factor);
        }
    }
    CIteradorLista<CSonidoStream*> is;
    for (is.Begin(&m_streams, true); !is.IsFin(); is.Next()) {
        CSonidoStream* s = is.GetActual();
        // A stream that plays nothing (none restarted after a load) keeps the saved place.
        CFormatoSonido formato;
        if (!s->pausado && !m_bPausado && GetFormatoSonidoStream(uint32_t(s->canal), &formato))
            s->posicion = AvanzaPosicion(formato, s->posicion);
        ::SetVolumenSonidoStream(uint32_t(s->canal), s->volumen);
    }
}

// Save -------------------------------------------------------------------------------------------

int CGestorSonidosFisicos::SerializeTodo(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!flujo) return 1;
    if (!m_bGestoresPropios) {
        m_pStatic = g_pGestorSonidosStatic;
        m_pDatos = g_pGestorDatosSonido;
    }
    // The master volume is the local player's effects setting, not the world's: the save holds the
    // manager's own 1.0 in its place, and a load keeps the volume this machine plays at.
    const float volumenPropio = m_volumenGeneral;
    // So are the listeners, the local views' cameras: saved as none, and kept by a load.
    COyenteSonido oyentes[2] = {m_oyentes[0], m_oyentes[1]};
    // A load starts from an empty manager, so no old sound or handle mixes with the saved ones.
    // Reset also clears the volume and the listeners, which is why they were copied before and are
    // put back after it.
    if (!bEscribe) {
        FreeTodo();
        Reset();
        m_volumenGeneral = volumenPropio;
        m_oyentes[0] = oyentes[0];
        m_oyentes[1] = oyentes[1];
    }
    // One byte for the initialised flag and four for the volume, moved in two steps because a save
    // of an uninitialised manager holds just the first byte.
    CRegistro inicio(5);
    inicio.U8(0, m_bInicializado);
    inicio.F32(1, 1.0f);
    if (bEscribe ? flujo->Write(inicio.Datos(), 1) != 1 : flujo->Read(inicio.Datos(), 1) != 1) return 1;
    // Nothing follows in that case. On a load the manager stays freed and uninitialised, as
    // FreeTodo left it.
    if (inicio.U8(0) == 0) return 0;
    int r = bEscribe ? (flujo->Write(inicio.Datos() + 1, 4) == 4 ? 0 : 1)
                     : (flujo->Read(inicio.Datos() + 1, 4) == 4 ? 0 : 1);
    if (inicio.Mal()) r = 1;
    for (int i = 0; i < 2 && r == 0; ++i) {
        COyenteSonido ninguno;
        r = MueveOyente(bEscribe, flujo, ninguno);
    }
    if (r == 0) r = MueveContadores(bEscribe, flujo);
    if (r == 0) r = Serialize(bEscribe, flujo);
    // A failure in either direction ends with everything freed, so a load that breaks off halfway
    // leaves no partly restored lists behind.
    if (r != 0) {
        plat::Traza("World sounds: the saved state could not be %s", bEscribe ? "written" : "read");
        FreeTodo();
        return 1;
    }
    // FreeTodo cleared the flag before the load; without setting it again Free would skip the
    // restored sounds.
    if (!bEscribe) m_bInicializado = true;
    return 0;
}

// The order is the format: codes, loaded codes, kept sounds, streams, counters and the step
// generator's state, between two marks. Each list goes as a count and then its entries. A load
// expects empty lists, which SerializeTodo provides.
int CGestorSonidosFisicos::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    CRegistro marca(4);
    std::memcpy(marca.Datos(), kMarca, 4);
    if (marca.Mueve(bEscribe, flujo) != 0) return 1;
    int32_t n = m_numCodigos;
    if (MuevePalabra(bEscribe, flujo, &n) != 0) return 1;
    if (!bEscribe) {
        if (n < 0 || n > MAX_CODIGOS) return 1;
        m_codigos.reset(new (std::nothrow) CCodigoSonido[n > 0 ? n : 1]);
        // The count grows as each entry is filled, so if the stream ends early the table claims
        // only what was read.
        m_numCodigos = 0;
        if (!m_codigos) return 1;
    }
    CRegistro rc(CCodigoSonido::TAM_GUARDADO);
    for (int32_t i = 0; i < n; ++i) {
        if (bEscribe) MueveCodigo(rc, m_codigos[i], true);
        if (rc.Mueve(bEscribe, flujo) != 0) return 1;
        if (!bEscribe) {
            MueveCodigo(rc, m_codigos[i], false);
            // The save says the data was loaded then, not that it is in memory now. Left set,
            // CargaSonido would return at once and load nothing.
            m_codigos[i].cargado = 0;
            m_numCodigos = i + 1;
        }
    }
    // Loaded codes: read back through CargaSonido so their data is in memory again.
    int32_t m = int32_t(m_cargados.GetNumElementos());
    if (MuevePalabra(bEscribe, flujo, &m) != 0) return 1;
    if (bEscribe) {
        CIteradorLista<int32_t> it;
        for (it.Begin(&m_cargados, true); !it.IsFin(); it.Next())
            if (MuevePalabra(1, flujo, &it.GetActual()) != 0) return 1;
    } else {
        if (m < 0 || m > MAX_CODIGOS) return 1;
        // The codes read above came back unloaded: the list is the save's alone, not what the world
        // loaded meanwhile (its ambient sources ask for theirs before the sounds are restored).
        m_cargados.Clear();
        for (int32_t i = 0; i < m; ++i) {
            int32_t codigo = 0;
            if (MuevePalabra(0, flujo, &codigo) != 0) return 1;
            // CargaSonido also puts the code back in m_cargados, and passes over one that the
            // table does not hold.
            CargaSonido(uint32_t(codigo));
        }
    }
    int32_t k = int32_t(m_persistentes.GetNumElementos());
    if (MuevePalabra(bEscribe, flujo, &k) != 0) return 1;
    CRegistro rp(48);
    if (bEscribe) {
        CIteradorLista<CSonidoPersistente*> it;
        for (it.Begin(&m_persistentes, true); !it.IsFin(); it.Next()) {
            CSonidoPersistente* s = it.GetActual();
            MuevePersistente(rp, *s, true);
            // Tells the reader whether points follow; their number is the numPuntos already in the
            // record.
            int32_t hay = s->puntos ? 1 : 0;
            if (rp.Mueve(1, flujo) != 0 || MuevePalabra(1, flujo, &hay) != 0) return 1;
            for (int32_t p = 0; hay && p < s->numPuntos * 3; ++p) {
                CRegistro f(4);
                f.F32(0, s->puntos[p]);
                if (f.Mueve(1, flujo) != 0) return 1;
            }
        }
    } else {
        if (k < 0 || k > MAX_CODIGOS) return 1;
        for (int32_t i = 0; i < k; ++i) {
            std::unique_ptr<CSonidoPersistente> s(new (std::nothrow) CSonidoPersistente);
            if (!s) return 1;
            int32_t hay = 0;
            if (rp.Mueve(0, flujo) != 0 || MuevePalabra(0, flujo, &hay) != 0) return 1;
            MuevePersistente(rp, *s, false);
            if (rp.Mal()) return 1;
            if (hay) {
                // Checked before it sizes the allocation. Only a sound with points needs it, since
                // a sound without them saves numPuntos with no data behind it.
                if (s->numPuntos <= 0 || s->numPuntos > MAX_PUNTOS) return 1;
                s->puntos.reset(new (std::nothrow) float[size_t(s->numPuntos) * 3]);
                if (!s->puntos) return 1;
                for (int32_t p = 0; p < s->numPuntos * 3; ++p) {
                    CRegistro f(4);
                    if (f.Mueve(0, flujo) != 0) return 1;
                    s->puntos[p] = f.F32(0);
                    if (f.Mal()) return 1;
                }
            }
            // The unique_ptr lets go only once the list has the entry, so it has one owner at
            // every moment.
            if (m_persistentes.Add(s.get())) s.release();
        }
    }
    // The count is written before the entries, so local streams are left out in a pass of their
    // own. It must skip just what the writing loop skips, or the reader would lose its place.
    int32_t ns = 0;
    if (bEscribe) {
        CIteradorLista<CSonidoStream*> it;
        for (it.Begin(&m_streams, true); !it.IsFin(); it.Next())
            ns += it.GetActual()->local ? 0 : 1;
    }
    if (MuevePalabra(bEscribe, flujo, &ns) != 0) return 1;
    CRegistro rs(20);
    if (bEscribe) {
        CIteradorLista<CSonidoStream*> it;
        for (it.Begin(&m_streams, true); !it.IsFin(); it.Next()) {
            CSonidoStream* s = it.GetActual();
            if (s->local) continue;
            MueveStream(rs, *s, true);
            int32_t hay = s->nombre ? 1 : 0;
            if (rs.Mueve(1, flujo) != 0 || MuevePalabra(1, flujo, &hay) != 0) return 1;
            if (hay) {
                // The length includes the terminating zero: "mar" is saved as 4 and four
                // characters.
                int32_t L = int32_t(std::strlen(s->nombre.get())) + 1;
                if (MuevePalabra(1, flujo, &L) != 0 || flujo->Write(s->nombre.get(), L) != L) return 1;
            }
        }
    } else {
        if (ns < 0 || ns > MAX_CODIGOS) return 1;
        for (int32_t i = 0; i < ns; ++i) {
            std::unique_ptr<CSonidoStream> s(new (std::nothrow) CSonidoStream);
            if (!s) return 1;
            int32_t hay = 0, L = 0;
            // Each later step runs only if mal is still false, so a failed read is never followed
            // by the use of what it should have filled.
            bool mal = rs.Mueve(0, flujo) != 0 || MuevePalabra(0, flujo, &hay) != 0;
            if (!mal) MueveStream(rs, *s, false);
            mal = mal || rs.Mal();
            if (!mal && hay) {
                mal = MuevePalabra(0, flujo, &L) != 0 || L <= 0 || L > MAX_NOMBRE_STREAM;
                if (!mal) s->nombre.reset(new (std::nothrow) char[size_t(L)]);
                // The last character must be the zero, because the name is later used as a C
                // string and would otherwise be read past its end.
                mal = mal || !s->nombre || flujo->Read(s->nombre.get(), L) != L || s->nombre[L - 1] != 0;
            }
            if (mal || s->canal == 0) return 1;
            s->canal = 0; // none of this machine's until the restart gives it one
            if (!m_streams.Add(s.get())) return 1;
            s.release();
        }
    }
    int32_t pasos = int32_t(m_aleatorioPasos.GetEstado());
    // The counters go through the stream a second time. No handle is given out in between, so both
    // passes carry the same values.
    if (MueveContadores(bEscribe, flujo) != 0 || MuevePalabra(bEscribe, flujo, &pasos) != 0) return 1;
    if (!bEscribe) m_aleatorioPasos.SetEstado(uint32_t(pasos));
    // A save cut off just before its end fails here, on the short read.
    return marca.Mueve(bEscribe, flujo);
}

// The loop's place moves with the world's ticks, not with the mixer, whose clock runs apart from the
// game: the saved place is then the same in a game saved and in the game never saved, and a restart
// after a load picks the loop up where the game has it.
void CGestorSonidosFisicos::AvanzaCursor(CSonidoPersistente& s) const {
    const CGestorDatosSonido::CEntrada* e = m_pDatos ? m_pDatos->FindEntrada(uint32_t(s.codigo)) : nullptr;
    // The first loaded sound of the entry sets the pace. With none loaded the place stays where it
    // is.
    if (e && e->numCargados > 0 && e->cargados[0]) s.cursor = AvanzaPosicion(*e->cargados[0], s.cursor);
}

// Moves a byte position on by one tick's worth of sound and wraps it into the loop. The sums are
// in 64 bits, so they cannot overflow before the wrap.
int32_t CGestorSonidosFisicos::AvanzaPosicion(const CFormatoSonido& f, int32_t posicion) {
    const uint32_t bloque = f.GetBloque();
    // Without a block size, a rate or one whole block of data there is nothing to step through,
    // and the divisions below would have a zero divisor.
    if (!bloque || f.frecuencia == 0 || f.longitud < bloque) return posicion;
    // The length and the loop start are cut down to whole blocks so that a place never falls
    // inside one: with blocks of 4, a length of 1003 becomes 1000 and a loop start of 202 becomes
    // 200.
    const int64_t longitud = int64_t(f.longitud / bloque) * bloque;
    int64_t inicio = f.inicioBucle > 0 ? int64_t(f.inicioBucle / int32_t(bloque)) * bloque : 0;
    // Keeps longitud - inicio above zero for the remainder below.
    if (inicio >= longitud) inicio = 0;
    // A saved place outside the data, as when the sound is now shorter, starts again from 0.
    int64_t p = posicion >= 0 && posicion < longitud ? posicion : 0;
    p += int64_t(f.frecuencia / TICKS_POR_SEGUNDO) * bloque;
    // Past the end, play goes on from the loop start and not from 0: with length 1000, loop start
    // 200 and p at 1100, the place is 200 + 100 % 800 = 300. The remainder also covers a step
    // longer than the whole loop.
    if (p >= longitud) p = inicio + (p - longitud) % (longitud - inicio);
    return int32_t(p);
}

// To be called after a load: it gives each restored sound and stream a channel on this machine.
// Calling it on sounds already playing would start them a second time and lose their old channels.
void CGestorSonidosFisicos::ReanudaPersistentes() {
    CIteradorLista<CSonidoPersistente*> it;
    for (it.Begin(&m_persistentes, true); !it.IsFin(); it.Next()) {
        CSonidoPersistente* s = it.GetActual();
        // Leaves only this loop, so the streams below still restart without a sound manager.
        if (!m_pStatic) break;
        // Started at volume 0 because the listeners may not be in place yet; the next Update sets
        // the real volume.
        s->canal = int32_t(m_pStatic->PlaySonido(
            uint32_t(s->codigo), s->grupo, CGestorSonidosStatic::FLAG_BUCLE, 0.0f, 0.0f, nullptr, 1.0f, 0));
        m_pStatic->SetPosicion(uint32_t(s->canal), uint32_t(s->cursor));
    }
    CIteradorLista<CSonidoStream*> is;
    for (is.Begin(&m_streams, true); !is.IsFin(); is.Next()) {
        CSonidoStream* s = is.GetActual();
        if (!s->nombre) continue;
        // A paused stream starts at volume 0 and is paused right after, so nothing is heard in
        // between, and it has a channel ready to resume.
        s->canal = int32_t(PlaySonidoStreamBucle(s->nombre.get(), s->pausado ? 0.0f : s->volumen,
                                                 uint32_t(s->posicion > 0 ? s->posicion : 0)));
        if (s->canal && s->pausado) PauseSonidoStream(uint32_t(s->canal));
    }
    plat::Traza("World sounds: %u kept sounds and %u streams play again from their saved places",
                m_persistentes.GetNumElementos(), m_streams.GetNumElementos());
}

// Free functions ---------------------------------------------------------------------------------

uint32_t PlayStreamSonido(const char* nombre, float volumen) {
    return PlaySonidoStream(nombre, volumen, 0);
}

void StopStreamSonido(uint32_t canal) {
    // 0 is the channel of a play that failed, so it is passed over.
    if (canal) ::StopSonidoStream(canal);
}

void PausaStream(uint32_t canal) {
    if (canal) PauseSonidoStream(canal);
}

void ReanudaStream(uint32_t canal) {
    if (canal) ResumeSonidoStream(canal);
}

bool IsSonandoStream(uint32_t canal) {
    return IsSonidoStreamSonando(canal);
}

bool IsSonandoSonido(uint32_t canal) {
    // Asks the global sound manager, not one given through SetGestores, and answers false when
    // there is none.
    return g_pGestorSonidosStatic && g_pGestorSonidosStatic->IsSonando(canal);
}
