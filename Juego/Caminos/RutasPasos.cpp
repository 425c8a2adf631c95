// Reading step routes and banks, walking a route with its end rule, and the bank's saved names.
#include "Juego/Caminos/RutasPasos.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Animaciones/VariacionesAndar.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Etiquetas/GradosDato.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <utility>

namespace {

// It is not four characters long, so a route without a name gets no code.
constexpr const char* kSinNombre = "----RUTA SIN NOMBRE---";

// Indexed by step kind, so the order must follow the kinds of CPasoRuta. Entry 0 is never
// compared, as the search starts at 1.
const char* const kNombresPaso[CPasoRuta::NUM_TIPOS] = {"",
                                                        "IR_A_PUNTO",
                                                        "AGACHARSE",
                                                        "LEVANTARSE",
                                                        "ENCORVARSE",
                                                        "ARRODILLARSE",
                                                        "ESPERAR",
                                                        "ENCARARSE",
                                                        "IR_A_TRANSFER",
                                                        "BUCEAR",
                                                        "EMERGER",
                                                        "LANZAR_TRIGGER",
                                                        "ENLAZAR_CON_RUTA",
                                                        "POSE_REPETIDA",
                                                        "FUMAR",
                                                        "POSE_COSTUMBRISTA",
                                                        "PON_VARIACION_ANDAR",
                                                        "POSE_PUNTUAL",
                                                        "CAMBIO_MODO_ANDAR_ESCUADRA"};

// Packs the first four characters into 32 bits, the first one highest, with zeros after a shorter
// text: "AB" gives 0x41420000. Longer texts are cut, so "ALARMA" and "ALAR" share one code.
uint32_t Codigo4(const char* texto) {
    uint32_t codigo = 0;
    for (int i = 0; i < 4; i++) {
        const uint8_t c = texto && texto[0] ? uint8_t(*texto++) : 0;
        codigo = (codigo << 8) | c;
    }
    return codigo;
}

// The match is case-sensitive, and null or an unknown word counts as ANDANDO.
int32_t Modo(const char* texto) {
    static const char* const modos[] = {"ANDANDO", "CORRIENDO", "AGACHADO", "ENCORVADO"};
    for (int32_t i = 0; i < 4; i++)
        if (texto && std::strcmp(texto, modos[i]) == 0) return i;
    return 0;
}

} // namespace

namespace {

// Fills in only a sector that is still missing. Without world services it stays null, so a later
// call can try again.
void SectorBajo(CSector*& sector, int32_t escenario, const float* pos) {
    if (!sector && escenario >= 0)
        if (CServiciosMundo* s = GetServiciosMundo()) sector = s->GetSectorBajo(escenario, pos);
}

} // namespace

CSector* SectorDelPaso(CPasoRuta& paso) {
    // Only these two kinds look up sectors from their saved points; for any other kind the stored
    // sector is returned untouched. The step is changed in place, so the lookup is not repeated
    // once it has succeeded.
    if (paso.tipo != CPasoRuta::IR_A_PUNTO && paso.tipo != CPasoRuta::POSE_COSTUMBRISTA) return paso.sector;
    SectorBajo(paso.sector, paso.escenario, paso.pos);
    for (CPoseRuta& pose : paso.poses) SectorBajo(pose.sector, pose.escenario, pose.pos);
    return paso.sector;
}

CBicho* TransferDelPaso(const CPasoRuta& paso, int32_t sentido) {
    CServiciosMundo* s = GetServiciosMundo();
    // A direction of 0 or more takes the outward name, a negative one the return name.
    const char* nombre = sentido >= 0 ? paso.nombreIda : paso.nombreVuelta;
    return s && nombre[0] ? s->BuscaBicho(nombre) : nullptr;
}

namespace {

// Bounds both the poses read from mission data and the lists read from a save, so a pose step that
// loads is also short enough to be read back.
constexpr int32_t MAX_VALORES = 256;

// A point and its scenario by name: the sector is the one under it in that scenario.
void LeePunto(const CNodoEtiqueta* claves, float* pos, int32_t* escenario, CSector** sector) {
    claves->GetVector3("XYZ", pos, 0.0f, 0.0f, 0.0f);
    CServiciosMundo* s = GetServiciosMundo();
    *escenario = s->GetNumEscenario(claves->GetCadenaPtr("ESC", ""));
    *sector = s->GetSectorBajo(*escenario, pos);
}

// The step's ANGULO (degrees, default 0) as a binary angle; false, with a trace, when it is no angle.
bool AnguloBinario(const CNodoEtiqueta* claves, uint32_t* angulo) {
    // Half a turn is 2^31, so 90 degrees gives 0x40000000. The value passes through a signed
    // 64-bit integer so that negative degrees wrap: -90 gives 0xC0000000, the same as 270.
    double grados = 0.0;
    if (!LeeGradosDato(claves, "ANGULO", "Ruta", &grados)) return false;
    *angulo = uint32_t(int64_t(grados * 2147483648.0 / 180.0));
    return true;
}

int32_t AnimacionNombrada(const CNodoEtiqueta* claves, const char* clave) {
    const char* nombre = claves->GetCadenaPtr(clave, "");
    return nombre && nombre[0] ? IndexOfAnimacion(nombre) : -1;
}

// 1 when the step item has no kind name; a name that matches no kind gives kind 0.
int32_t CargaPaso(CPasoRuta& paso, const CNodoEtiqueta* item, float velRuta) {
    paso = CPasoRuta{};
    // A step is a pair: item 0 is the kind's name, matched in any case, and item 1 holds its keys.
    const CNodoEtiqueta* nombre = item ? item->GetItem(0) : nullptr;
    if (!nombre) return 1;
    char tipo[32];
    nombre->ToCadena(tipo, sizeof tipo);
    for (int32_t i = 1; i < CPasoRuta::NUM_TIPOS; i++)
        if (strcasecmp(tipo, kNombresPaso[i]) == 0) paso.tipo = i;
    const CNodoEtiqueta* claves = item->GetItem(1);
    // A step without keys is accepted with its default values, since kinds such as AGACHARSE read
    // none.
    if (!claves) return 0;
    switch (paso.tipo) {
    case CPasoRuta::IR_A_PUNTO: {
        LeePunto(claves, paso.pos, &paso.escenario, &paso.sector);
        paso.velocidad = claves->GetFloat("VEL", 0.0f);
        // A speed of 0 means the same as none given: the step takes the route's speed.
        if (paso.velocidad == 0.0f) paso.velocidad = velRuta;
        paso.modo = Modo(claves->GetCadenaPtr("MODO", ""));
        break;
    }
    case CPasoRuta::ESPERAR: {
        paso.tiempo = claves->GetInt("TIEMPO", -1);
        char evento[33];
        claves->GetCadena("EVENTO", evento, sizeof evento, "");
        // The event is kept as its four-character code, and 0 stands for no event.
        paso.evento = evento[0] ? Codigo4(evento) : 0;
        paso.retroactivo = claves->GetBool("RETROACTIVO", false) ? 1 : 0;
        break;
    }
    case CPasoRuta::LANZAR_TRIGGER: {
        char trigger[33];
        claves->GetCadena("TRIGGER", trigger, sizeof trigger, "");
        paso.trigger = Codigo4(trigger);
        break;
    }
    case CPasoRuta::ENCARARSE:
        // An angle that cannot be read fails the step, and with it the whole route.
        if (!AnguloBinario(claves, &paso.angulo)) return 1;
        break;
    case CPasoRuta::IR_A_TRANSFER:
        paso.velocidad = claves->GetFloat("VEL", 0.0f);
        if (paso.velocidad == 0.0f) paso.velocidad = velRuta;
        paso.modo = Modo(claves->GetCadenaPtr("MODO", "")) & 0xFF;
        claves->GetCadena("IDA", paso.nombreIda, sizeof paso.nombreIda, "");
        claves->GetCadena("VUELTA", paso.nombreVuelta, sizeof paso.nombreVuelta, "");
        break;
    case CPasoRuta::ENLAZAR_CON_RUTA:
        claves->GetCadena("RUTA", paso.ruta, sizeof paso.ruta, "");
        break;
    case CPasoRuta::POSE_REPETIDA:
        paso.animacion = AnimacionNombrada(claves, "ANIMACION");
        paso.repeticiones = claves->GetInt("REPETICIONES", 0);
        break;
    case CPasoRuta::POSE_COSTUMBRISTA: {
        LeePunto(claves, paso.pos, &paso.escenario, &paso.sector);
        const CNodoEtiqueta* poses = claves->GetHijo("POSES");
        for (int32_t i = 0; poses && i < poses->GetNumItems() && i < MAX_VALORES; i++)
            if (const CNodoEtiqueta* item = poses->GetItem(i)) {
                CPoseRuta pose;
                LeePunto(item, pose.pos, &pose.escenario, &pose.sector);
                if (!AnguloBinario(item, &pose.angulo)) return 1;
                pose.animacion1 = AnimacionNombrada(item, "ANIMACION1");
                pose.animacion2 = AnimacionNombrada(item, "ANIMACION2");
                pose.porcentaje2 = item->GetFloat("PORCENTAJEANIM2", 0.0f);
                paso.poses.push_back(pose);
            }
        break;
    }
    case CPasoRuta::FUMAR:
        paso.tiempoFumando = claves->GetInt("TIEMPO_FUMANDO", 100);
        break;
    case CPasoRuta::PON_VARIACION_ANDAR:
        paso.variacion = FindVariacionAndar(claves->GetCadenaPtr("VARIACION", ""));
        break;
    case CPasoRuta::POSE_PUNTUAL:
        // Animations and delays go into two lists matched by position, so each item must add to
        // both; SerializePaso refuses lists of different lengths.
        for (int32_t i = 0; i < claves->GetNumItems(); i++)
            if (const CNodoEtiqueta* pose = claves->GetItem(i)) {
                const char* nombre = pose->GetCadenaPtr("ANIMACION", "");
                paso.animaciones.push_back(nombre[0] ? IndexOfAnimacion(nombre) : -1);
                paso.retardos.push_back(pose->GetInt("RETARDO", 0));
            }
        break;
    case CPasoRuta::CAMBIO_MODO_ANDAR_ESCUADRA:
        for (int32_t i = 0; i < claves->GetNumItems(); i++)
            if (const CNodoEtiqueta* modo = claves->GetItem(i))
                paso.variaciones.push_back(FindVariacionAndar(modo->GetCadenaPtr("MODO_ANDAR", "VARIACION_ANDAR_NORMAL")));
        break;
    default:
        break;
    }
    return 0;
}

bool EsMovimiento(const CPasoRuta& p) {
    return p.tipo == CPasoRuta::IR_A_PUNTO || p.tipo == CPasoRuta::IR_A_TRANSFER;
}

} // namespace

int32_t CCursorRuta::Step() {
    return ruta ? ruta->StepCursor(*this) : 3;
}

int32_t CRutaPasos::Load(const CNodoEtiqueta* nodo) {
    // Everything but the name goes back to its default first, so a failed load leaves no steps of
    // an earlier route.
    m_pasos.clear();
    m_tipo = PINGPONG;
    m_velocidad = 1.5f;
    m_iteraciones = 0;
    m_rutaAlFinal[0] = 0;
    if (!nodo) return 1;
    nodo->GetCadena("NOMBRE", m_nombre, sizeof m_nombre, kSinNombre);
    if (const CNodoEtiqueta* bucle = nodo->GetHijo("BUCLE")) {
        m_iteraciones = bucle->GetInt("ITERACIONES", 0);
        bucle->GetCadena("RUTA_AL_FINAL", m_rutaAlFinal, sizeof m_rutaAlFinal, kSinNombre);
    }
    // A name of exactly four characters also serves as a code, so "R001" can be found by
    // SetCursorRutaCodigo as 0x52303031.
    m_esCodigo = std::strlen(m_nombre) == 4 ? 1 : 0;
    m_codigo = m_esCodigo ? Codigo4(m_nombre) : 0;
    // The end rule is matched as written: another spelling is a ping-pong route.
    static const char* const tipos[] = {"PINGPONG", "LOOP", "JUMP", "EXIT", "STOPPED", "TOTAL_STOPPED"};
    // The position in the list is stored as the type, so the list must keep the order of the type
    // constants.
    const char* tipo = nodo->GetCadenaPtr("TIPO", "PINGPONG");
    for (int32_t i = 0; i < 6; i++)
        if (tipo && std::strcmp(tipo, tipos[i]) == 0) m_tipo = i;
    // Must be read before the steps, which take it when they give no speed of their own.
    m_velocidad = nodo->GetFloat("VEL", 1.5f);
    const CNodoEtiqueta* escalas = nodo->GetHijo("ESCALAS");
    const int32_t n = escalas ? escalas->GetNumItems() : 0;
    bool falla = n <= 0, alguno = false;
    m_pasos.resize(size_t(n > 0 ? n : 0));
    for (int32_t i = 0; i < n && !falla; i++) {
        // One step that fails drops the whole route. Steps of unknown kind are tolerated as long
        // as at least one step has a known kind.
        falla = CargaPaso(m_pasos[size_t(i)], escalas->GetItem(i), m_velocidad) != 0;
        alguno = alguno || m_pasos[size_t(i)].tipo != CPasoRuta::NINGUNO;
    }
    if (falla || !alguno) {
        plat::Traza("Ruta %s: sin pasos validos", m_nombre);
        m_pasos.clear();
        return 1;
    }
    // The way back is written out as extra steps and the route then simply loops, so a route that
    // loads well never keeps the type PINGPONG.
    if (m_tipo == PINGPONG) {
        ExpandePingPong();
        m_tipo = LOOP;
    }
    return 0;
}

// Appends the way back, without the two end movements, which the loop itself passes. With
// movements A, B, C, D and a pause after A and after B, the route A pause B pause C D gains C B
// pause, and the loop then returns to A.
void CRutaPasos::ExpandePingPong() {
    const int32_t n = int32_t(m_pasos.size());
    int32_t h = -1, k = -1;
    for (int32_t i = 0; i < n; i++)
        if (EsMovimiento(m_pasos[size_t(i)])) {
            if (h < 0) h = i;
            k = i;
        }
    // With no movement, only one, or the last directly after the first, there is nothing between
    // the ends to walk back through.
    if (h < 0 || k == h || k == h + 1) return;
    // Going back, each movement step between the first and the last travels with the steps after it.
    std::vector<CPasoRuta> vuelta;
    for (int32_t m = k - 1, l = k - 1; m >= h + 1; m--) {
        if (!EsMovimiento(m_pasos[size_t(m)])) continue;
        // The steps of a group are copied in forward order, so a pause still comes after the
        // arrival at its point.
        for (int32_t j = m; j <= l; j++) {
            CPasoRuta p = m_pasos[size_t(j)];
            // Walked back, a transfer step goes through the other way.
            if (p.tipo == CPasoRuta::IR_A_TRANSFER) std::swap(p.nombreIda, p.nombreVuelta);
            vuelta.push_back(p);
        }
        // The next group ends just before this movement, so no step is copied twice.
        l = m - 1;
    }
    m_pasos.insert(m_pasos.end(), vuelta.begin(), vuelta.end());
}

// Moves the cursor one step and tells the walker what happened: 0 go on, 1 a JUMP route ended and
// was rewound, 2 an EXIT route ended, 3 stopped, 4 the last of the wanted laps is done.
int32_t CRutaPasos::StepCursor(CCursorRuta& c) const {
    const int32_t n = int32_t(m_pasos.size());
    // A cursor that already stands past the end of a STOPPED route does not move again; each
    // further call counts one iteration and repeats the 3.
    if (c.paso == n && m_tipo == STOPPED) {
        c.iteracion++;
        return 3;
    }
    c.paso += c.sentido;
    // Counts a finished lap. With 3 iterations the first two laps give 0 and the third gives 4;
    // with 0 iterations the route has no lap limit.
    auto vuelta = [&]() {
        c.iteracion++;
        return m_iteraciones != 0 && c.iteracion == m_iteraciones ? 4 : 0;
    };
    // Reached when walking backwards past step 0. LOOP wraps to the last step, while the other
    // types turn round at step 1, as step 0 has just been walked.
    if (c.paso < 0) {
        if (m_tipo == TOTAL_STOPPED) return 0;
        if (m_tipo == LOOP) {
            c.paso = n - 1;
        } else {
            c.paso = 1;
            c.sentido = 1;
        }
        return vuelta();
    }
    if (c.paso == n) {
        switch (m_tipo) {
        case PINGPONG:
            // Step n-1 has just been walked, so the way back starts at n-2: with four steps, 2
            // follows 3.
            c.paso = n - 2 > 0 ? n - 2 : 0;
            c.sentido = -1;
            return 0;
        case LOOP:
            c.paso = 0;
            return vuelta();
        case JUMP:
            c.paso = 0;
            return 1;
        case EXIT:
            // The cursor stays at n here and for STOPPED, so GetPaso gives null afterwards.
            return 2;
        case STOPPED:
            return 3;
        default:
            return 0;
        }
    }
    return 0;
}

const CPasoRuta* CRutaPasos::GetPaso(const CCursorRuta& c) const {
    // Null is a normal answer: a new cursor stands at -1 until its first step, and a finished one
    // may stand at n.
    return c.paso < 0 || c.paso >= int32_t(m_pasos.size()) ? nullptr : &m_pasos[size_t(c.paso)];
}

CPasoRuta* CRutaPasos::GetPaso(const CCursorRuta& c) {
    return c.paso < 0 || c.paso >= int32_t(m_pasos.size()) ? nullptr : &m_pasos[size_t(c.paso)];
}

void CRutaPasos::Invierte(CCursorRuta& c) const {
    const int32_t n = int32_t(m_pasos.size());
    // Goes back to the step before, in the old direction, and then turns: at step 3 going forward
    // the cursor moves to 2 and the next call of StepCursor gives 1. From step 0 going forward it
    // falls outside and lands on the last step.
    c.paso -= c.sentido;
    c.sentido = -c.sentido;
    if (c.paso < 0 || c.paso >= n) c.paso = n - 1;
}

void CBancoRutas::Clear() {
    // Cursors hold plain pointers to these routes, so a cursor set earlier must be pointed again
    // after a Clear or a Load.
    m_rutas.clear();
    m_porDefecto = nullptr;
    m_cargado = 0;
    m_externa = 0;
}

int32_t CBancoRutas::Load(const CNodoEtiqueta* nodo, CCursorRuta* cursor) {
    Clear();
    if (!nodo) {
        if (cursor) *cursor = CCursorRuta{};
        m_cargado = 1;
        return 1;
    }
    char porDefecto[32];
    nodo->GetCadena("RUTA_POR_DEFECTO", porDefecto, sizeof porDefecto, "");
    const CNodoEtiqueta* rutas = nodo->GetHijo("RUTAS");
    const int32_t n = rutas ? rutas->GetNumItems() : 0;
    if (n <= 0) {
        if (cursor) cursor->ruta = nullptr;
        return 1;
    }
    // The list takes its full size before any route is read, because m_porDefecto and the cursors
    // point into it and growth would move the routes.
    m_rutas.resize(size_t(n));
    for (int32_t i = 0; i < n; i++) {
        // One bad route empties the whole bank; a partly loaded one is never kept.
        if (m_rutas[size_t(i)].Load(rutas->GetItem(i)) != 0) {
            Clear();
            if (cursor) cursor->ruta = nullptr;
            return 1;
        }
        if (!m_porDefecto && strcasecmp(m_rutas[size_t(i)].GetNombre(), porDefecto) == 0)
            m_porDefecto = &m_rutas[size_t(i)];
    }
    // With no default named, or a name that matches none, the first route serves.
    if (!m_porDefecto) m_porDefecto = &m_rutas[0];
    // Step -1 with direction 1 stands just before the start, so the first StepCursor lands on step
    // 0.
    if (cursor) *cursor = CCursorRuta{m_porDefecto, -1, 1, 0};
    m_cargado = 1;
    return 0;
}

void CBancoRutas::GetCursorPorDefecto(CCursorRuta* cursor) {
    if (cursor) *cursor = CCursorRuta{m_porDefecto, -1, 1, 0};
    m_externa = 0;
}

void CBancoRutas::Apunta(CRutaPasos* ruta, CCursorRuta* cursor) {
    // A cursor already on this route keeps its step, direction and laps; only a change of route
    // starts from the beginning.
    if (cursor->ruta != ruta) *cursor = CCursorRuta{ruta, -1, 1, 0};
}

// Takes the first route whose name matches exactly, case included, while BuscaUltima ignores case
// and takes the last. When nothing matches the cursor is left as it was.
int32_t CBancoRutas::SetCursorRutaNombre(const char* nombre, CCursorRuta* cursor) {
    if (!nombre || !cursor) return 1;
    for (CRutaPasos& r : m_rutas)
        if (std::strncmp(r.GetNombre(), nombre, sizeof r.m_nombre) == 0) {
            Apunta(&r, cursor);
            return 0;
        }
    return 1;
}

// The following route is sought in this bank only. If it names the route the cursor is already on,
// Apunta leaves the cursor where it stands.
int32_t CBancoRutas::SetCursorRutaAlFinal(CCursorRuta* cursor) {
    if (!cursor || !cursor->ruta) return 1;
    char siguiente[sizeof cursor->ruta->m_rutaAlFinal];
    std::memcpy(siguiente, cursor->ruta->m_rutaAlFinal, sizeof siguiente);
    siguiente[sizeof siguiente - 1] = 0;
    return SetCursorRutaNombre(siguiente, cursor);
}

int32_t CBancoRutas::SetCursorRutaCodigo(uint32_t codigo, CCursorRuta* cursor) {
    if (!cursor) return 1;
    for (CRutaPasos& r : m_rutas)
        if (r.m_esCodigo && r.m_codigo == codigo) {
            Apunta(&r, cursor);
            return 0;
        }
    return 1;
}

int32_t CBancoRutas::SetCursorRutaIndice(int32_t indice, CCursorRuta* cursor) {
    // A negative index is refused like one past the end.
    if (!cursor || indice < 0 || indice >= GetNumRutas()) return 1;
    Apunta(&m_rutas[size_t(indice)], cursor);
    return 0;
}

// Unlike Apunta, this restarts the cursor even when it is already on the route. The route belongs
// to someone else and must outlive the cursor's use of it.
void CBancoRutas::SetCursorRutaExterna(CRutaPasos* ruta, CCursorRuta* cursor) {
    if (cursor) *cursor = CCursorRuta{ruta, -1, 1, 0};
    m_externa = 1;
}

// Among routes with the same name the last one wins.
CRutaPasos* CBancoRutas::BuscaUltima(const char* nombre) {
    CRutaPasos* r = nullptr;
    if (!nombre[0]) return nullptr;
    for (CRutaPasos& ruta : m_rutas)
        if (strcasecmp(ruta.GetNombre(), nombre) == 0) r = &ruta;
    return r;
}

namespace {

// Upper limits for counts read from a save, checked before any memory is sized by them.
constexpr int32_t kMaxRutas = 256, kMaxPasos = 4096;

// The name must end within its 32 bytes and be followed by zeros only: "RUTA1" needs bytes 5 to 31
// to be zero.
bool NombreLimpio32(const char* n) {
    const size_t l = strnlen(n, 32);
    if (l == 32) return false;
    for (size_t i = l; i < 32; i++)
        if (n[i]) return false;
    return true;
}

// A step's list of values: its length, then each; a damaged length fails before anything is kept.
int32_t SerializeLista(int32_t w, std::vector<int32_t>& v, CFlujoGrabacion* f) {
    int32_t n = int32_t(v.size());
    if (SerializeI32(w, &n, f) != 0 || n < 0 || n > MAX_VALORES) return 1;
    // When reading, w is 0 and n now holds the saved length, so the list is sized here and the
    // loop below serves both directions.
    if (!w) v.assign(size_t(n), 0);
    for (int32_t& x : v)
        if (SerializeI32(w, &x, f) != 0) return 1;
    return 0;
}

// A saved animation or walk variation indexes a table: one outside it is a damaged save.
bool AnimacionValida(int32_t a) {
    // The value for no animation is accepted besides those that have a name in the table.
    return a == ANIMACION_NINGUNA || GetNombreAnimacion(a) != nullptr;
}

bool VariacionValida(int32_t v) {
    return v >= 0 && v < NUM_RANGOS;
}

template <class F>
bool TodasValidas(const std::vector<int32_t>& v, F valida) {
    for (int32_t x : v)
        if (!valida(x)) return false;
    return true;
}

// The customary poses: the step's point, then each pose's point and its values. A point is saved with
// its scenario and finds its sector under it again when read.
int32_t SerializePoses(int32_t w, CPasoRuta& p, CFlujoGrabacion* f) {
    int32_t n = int32_t(p.poses.size());
    // The order of these calls is the save's layout, for writing and reading alike, so a change
    // here makes existing saves unreadable.
    if (SerializeF32s(w, p.pos, 3, f) != 0 || SerializeI32(w, &p.escenario, f) != 0 ||
        SerializeI32(w, &n, f) != 0 || n < 0 || n > MAX_VALORES)
        return 1;
    if (!w) p.poses.assign(size_t(n), CPoseRuta{});
    for (CPoseRuta& pose : p.poses) {
        if (SerializeF32s(w, pose.pos, 3, f) != 0 || SerializeI32(w, &pose.escenario, f) != 0 ||
            SerializeU32(w, &pose.angulo, f) != 0 || SerializeI32(w, &pose.animacion1, f) != 0 ||
            SerializeI32(w, &pose.animacion2, f) != 0 || SerializeF32(w, &pose.porcentaje2, f) != 0)
            return 1;
        // Checked only when reading; what the running game holds is written as it is.
        if (!w && (!AnimacionValida(pose.animacion1) || !AnimacionValida(pose.animacion2))) return 1;
    }
    if (!w) SectorDelPaso(p);
    return 0;
}

int32_t SerializePaso(int32_t w, CPasoRuta& p, CFlujoGrabacion* f) {
    // The kind is written twice with a 1 between, so ENCARARSE gives 7, 1, 7 and then its angle.
    // When reading, 7, 1, 8 or a 0 in the middle is refused.
    int32_t tipo = p.tipo, presente = 1, otra = p.tipo;
    if (SerializeI32(w, &tipo, f) != 0 || SerializeI32(w, &presente, f) != 0 ||
        SerializeI32(w, &otra, f) != 0)
        return 1;
    if (!w) {
        if (tipo < 0 || tipo >= CPasoRuta::NUM_TIPOS || otra != tipo || presente == 0) return 1;
        // Starts from a default step, so fields that this kind does not save hold their defaults
        // and nothing of an earlier step.
        p = CPasoRuta{};
        p.tipo = tipo;
    }
    switch (p.tipo) {
    case CPasoRuta::IR_A_PUNTO:
        // The point and its scenario; its sector is found again from them once, here, as the mission's
        // reading found it (a world without those sectors yet leaves it for the walker to find).
        if (!w) p.sector = nullptr;
        if (SerializeI32(w, &p.modo, f) != 0 || SerializeF32s(w, p.pos, 3, f) != 0 ||
            SerializeI32(w, &p.escenario, f) != 0 || SerializeF32(w, &p.velocidad, f) != 0)
            return 1;
        if (!w) SectorDelPaso(p);
        return 0;
    case CPasoRuta::ESPERAR:
        return SerializeI32(w, &p.tiempo, f) != 0 || SerializeU32(w, &p.evento, f) != 0 ||
               SerializeU8(w, &p.retroactivo, f) != 0;
    case CPasoRuta::LANZAR_TRIGGER:
        return SerializeU32(w, &p.trigger, f);
    case CPasoRuta::ENCARARSE:
        return SerializeU32(w, &p.angulo, f);
    case CPasoRuta::IR_A_TRANSFER:
        if (SerializeI32(w, &p.modo, f) != 0 || SerializeF32(w, &p.velocidad, f) != 0 ||
            SerializeDatos(f, w, p.nombreIda, 32) != 0 || SerializeDatos(f, w, p.nombreVuelta, 32) != 0)
            return 1;
        // The 32 bytes come in raw, so the last is set to zero and the name always has an end.
        p.nombreIda[31] = p.nombreVuelta[31] = 0;
        return 0;
    case CPasoRuta::ENLAZAR_CON_RUTA:
        if (SerializeDatos(f, w, p.ruta, 32) != 0) return 1;
        p.ruta[31] = 0;
        return 0;
    case CPasoRuta::POSE_REPETIDA:
        return SerializeI32(w, &p.animacion, f) != 0 || SerializeI32(w, &p.repeticiones, f) != 0 ||
               (!w && !AnimacionValida(p.animacion));
    case CPasoRuta::FUMAR:
        return SerializeI32(w, &p.tiempoFumando, f);
    case CPasoRuta::POSE_COSTUMBRISTA:
        return SerializePoses(w, p, f);
    case CPasoRuta::PON_VARIACION_ANDAR:
        return SerializeI32(w, &p.variacion, f) != 0 || (!w && !VariacionValida(p.variacion));
    case CPasoRuta::POSE_PUNTUAL:
        // Both lists must have the same length, since each delay belongs to the animation at the
        // same position.
        return SerializeLista(w, p.animaciones, f) || SerializeLista(w, p.retardos, f) ||
               p.animaciones.size() != p.retardos.size() || (!w && !TodasValidas(p.animaciones, AnimacionValida));
    case CPasoRuta::CAMBIO_MODO_ANDAR_ESCUADRA:
        return SerializeLista(w, p.variaciones, f) || (!w && !TodasValidas(p.variaciones, VariacionValida));
    // The remaining kinds carry no data beyond the three numbers above.
    default:
        return 0;
    }
}

} // namespace

int32_t CRutaPasos::Serialize(int32_t w, CFlujoGrabacion* f) {
    int32_t n = int32_t(m_pasos.size());
    if (SerializeDatos(f, w, m_nombre, 32) != 0 || SerializeI32(w, &m_tipo, f) != 0 ||
        SerializeF32(w, &m_velocidad, f) != 0 || SerializeU8(w, &m_esCodigo, f) != 0 ||
        SerializeU32(w, &m_codigo, f) != 0 || SerializeI32(w, &m_iteraciones, f) != 0 ||
        SerializeDatos(f, w, m_rutaAlFinal, 32) != 0 || SerializeI32(w, &n, f) != 0)
        return 1;
    if (!w) {
        // PINGPONG is refused here because Load turns such routes into loops. The step count is
        // tested before the list is sized by it.
        if (!NombreLimpio32(m_nombre) || !NombreLimpio32(m_rutaAlFinal) || m_tipo < LOOP ||
            m_tipo > TOTAL_STOPPED || n <= 0 || n > kMaxPasos)
            return 1;
        m_pasos.assign(size_t(n), CPasoRuta{});
    }
    for (CPasoRuta& p : m_pasos)
        if (SerializePaso(w, p, f) != 0) return 1;
    return 0;
}

int32_t CBancoRutas::Serialize(int32_t w, CFlujoGrabacion* f) {
    int32_t n = int32_t(m_rutas.size());
    if (SerializeI32(w, &n, f) != 0) return 1;
    if (!w) {
        // From here on the old routes are gone, so a read that fails later leaves an empty bank
        // and not the previous one.
        Clear();
        if (n < 0 || n > kMaxRutas) {
            plat::Traza("Rutas: %d rutas en la partida", n);
            return 1;
        }
        m_rutas.resize(size_t(n));
    }
    for (CRutaPasos& r : m_rutas)
        if (r.Serialize(w, f) != 0) {
            if (!w) {
                plat::Traza("Rutas: una ruta de la partida no se lee");
                Clear();
            }
            return 1;
        }
    // The default is saved by name, as a pointer means nothing in another run. It must come after
    // the routes, because reading it searches them.
    if (SerializeRefRuta(w, f, &m_porDefecto) != 0) {
        if (!w) Clear();
        return 1;
    }
    if (!w) m_cargado = m_rutas.empty() ? 0 : 1;
    return 0;
}

int32_t CBancoRutas::SerializeRefRuta(int32_t w, CFlujoGrabacion* f, CRutaPasos** ruta) {
    char nombre[32] = {};
    if (w) {
        // The buffer starts as zeros and the name is cut at 31 characters, so what is written
        // passes NombreLimpio32 when read. No route is written as 32 zeros, which read back as
        // null.
        if (*ruta) std::snprintf(nombre, sizeof nombre, "%s", (*ruta)->GetNombre());
        return SerializeDatos(f, 1, nombre, 32);
    }
    if (SerializeDatos(f, 0, nombre, 32) != 0) return 1;
    // The name, then zeros: a name without its end, or one the bank does not hold, is a damaged save
    // (the routes come from the mission, which named them).
    const bool limpio = NombreLimpio32(nombre);
    *ruta = limpio ? BuscaUltima(nombre) : nullptr;
    // A name the bank lacks may belong to the mission script; a route found there marks the
    // cursor's route as external, as SetCursorRutaExterna does.
    if (limpio && nombre[0] && !*ruta) {
        CMundo* mundo = GetMundo();
        ISeccionesScript* guion = mundo ? mundo->GetScript() : nullptr;
        *ruta = guion ? guion->FindRuta(nombre) : nullptr;
        if (*ruta) m_externa = 1;
    }
    if (!limpio || (nombre[0] && !*ruta)) {
        plat::Traza("Rutas: la partida nombra una ruta que no esta en el banco");
        return 1;
    }
    return 0;
}
