// Shot impacts: set-up, stepping and the saved part.
#include "Juego/Mundo/CImpactoBala.h"

#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/EfectoImpactoBala.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/CAleatorio.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>
#include <new>

namespace {
// The picture's size, display value and speed: 7 frames at half a frame a step last 14 steps.
constexpr float kTamanoEfecto = 10.0f, kVelocidadEfecto = 0.5f;
constexpr int32_t kVisualizacionEfecto = 5;

// One table of picture operations serves all impacts. The pointer is kept, not a copy, so the
// table must outlive its use; while it is null, impacts run without pictures.
const COperacionesEfectoImpacto* s_operaciones = nullptr;

// A missing picture counts as finished, so an impact without one ends by its countdown alone.
bool IsAcabado(const CRefInstanciaGrafica* e) {
    return !e || !s_operaciones || s_operaciones->acabado(e);
}

// The caller's pointer is cleared through the reference, so a second call does nothing.
void BorraEfecto(CRefInstanciaGrafica*& e) {
    if (e && s_operaciones) s_operaciones->borra(e);
    e = nullptr;
}
} // namespace

void SetOperacionesEfectoImpacto(const COperacionesEfectoImpacto* operaciones) {
    s_operaciones = operaciones;
}

const char* CImpactoBala::GetNombreEfecto(uint32_t tirada) {
    static const char* const kNombres[3] = {"BalaExpl_1_1", "BalaExpl_2_1", "BalaExpl_3_1"};
    // The remainder keeps the index within the table: a draw of 7 gives 1, the second name.
    return kNombres[tirada % 3];
}

// Which of the three pictures: the impact's own draw, seeded from its shooter's name and the point
// struck, so a loaded impact picks the picture it showed before.
uint32_t CImpactoBala::Tirada() const {
    CAleatorio a;
    a.Set(tirador ? tirador->GetNombre() : "");
    uint32_t bits[3];
    // The raw bits of the floats are mixed, so the point must come back from a saved game bit for
    // bit. The factors 31 and 131 keep equal coordinates from cancelling out in the exclusive or.
    std::memcpy(bits, objetivo, sizeof bits);
    a.SetEstado(a.GetEstado() ^ bits[0] ^ (bits[1] * 31u) ^ (bits[2] * 131u));
    return a.Next();
}

bool CImpactoBala::CreaEfecto(uint32_t tirada) {
    // The old picture goes first, so starting one twice does not leak it.
    BorraEfecto(efecto);
    if (!s_operaciones) return false;
    efecto = s_operaciones->crea(escenario, objetivo, GetNombreEfecto(tirada), kTamanoEfecto, FOTOGRAMAS_EFECTO,
                                 kVisualizacionEfecto, kVelocidadEfecto);
    return efecto != nullptr;
}



// Releases just what the impact owns, the picture and the trajectory; shooter and sector are
// borrowed and stay as they are.
void CImpactoBala::Free() {
    BorraEfecto(efecto);
    delete[] trayectoria;
    trayectoria = nullptr;
    numPuntos = 0;
    valido = 0;
}

// The state both Init forms and a read start from, so a reused impact carries nothing over. It
// counts as finished and inactive until Reset starts it.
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

int32_t CImpactoBala::Init(CBicho* quien, const float* punto, CSector* donde, bool dummy, bool alturaSuelo,
                           bool conEfecto, int32_t suBando) {
    Limpia();
    if (!quien || !punto || !donde) return 1;
    std::memcpy(objetivo, punto, sizeof objetivo);
    // Only the height changes; the floor is taken at the point's own x and y.
    if (alturaSuelo) objetivo[2] = donde->GetAltura(objetivo[0], objetivo[1]);
    if (dummy && !GetDummyBicho(quien)) return 1;
    tirador = quien;
    sector = donde;
    // Without world services the scenario stays -1, and then no picture is tried below.
    escenario = GetServiciosMundo() ? GetServiciosMundo()->GetEscenarioSector(donde) : -1;
    desdeDummy = dummy ? 1 : 0;
    // A suBando of -1 means the shooter's own.
    bando = suBando == -1 ? quien->GetBando() : suBando;
    modo = MODO_PUNTO;
    valido = 1;
    // The draw reads the shooter and the point, so both must be set by now. The trace below also
    // does work: CreaEfecto runs as one of its arguments, so taking the trace out would take the
    // picture with it.
    const uint32_t r = Tirada();
    // A picture that cannot be shown (no scene, a library without it) leaves the shot's impact whole.
    if (conEfecto && escenario != -1)
        plat::Traza("Impacto de %s: la imagen \"%s\" %s en (%.0f, %.0f, %.0f)", quien->GetNombre(),
                    GetNombreEfecto(r), CreaEfecto(r) ? "se muestra" : "no se muestra", double(objetivo[0]),
                    double(objetivo[1]), double(objetivo[2]));
    return 0;
}

int32_t CImpactoBala::InitDesdeTrayectoria(CBicho* quien, int32_t n, const float* puntos, const float* punto,
                                           int32_t suBando) {
    Limpia();
    // The limit is the one the read applies, so a trajectory accepted here can also be loaded
    // again.
    if (!quien || n <= 0 || !puntos || n > MAX_PUNTOS) return 1;
    // Three floats a point: 5 points take 15 floats.
    trayectoria = new (std::nothrow) float[size_t(n) * 3];
    if (!trayectoria) return 1;
    std::memcpy(trayectoria, puntos, size_t(n) * 3 * sizeof(float));
    numPuntos = n;
    modo = MODO_TRAYECTORIA;
    bando = suBando == -1 ? quien->GetBando() : suBando;
    tirador = quien;
    // The point is optional; without it the target stays at the origin Limpia set.
    if (punto) std::memcpy(objetivo, punto, sizeof objetivo);
    valido = 1;
    return 0;
}

// Starts the run after Init; before this, a point impact's Update only counts steps. The count of
// 7 is a minimum life: without a picture the seventh Update ends the impact. A silent one never
// reports a hit in point mode.
void CImpactoBala::Reset(bool silencioso) {
    pasos = 0;
    golpeActivo = silencioso ? 0 : 1;
    terminado = 0;
    efectoActivo = 1;
    cuenta = 7;
}

bool CImpactoBala::IsImpactando() const {
    // A trajectory reports its hit from Reset until its first Update, which ends it.
    if (modo == MODO_TRAYECTORIA) return !terminado;
    // A point reports it for one step only, after the first Update, and not once aplicado is set.
    return golpeActivo && pasos == 1 && !aplicado;
}

void CImpactoBala::Update() {
    if (modo == MODO_TRAYECTORIA) {
        terminado = 1;
        return;
    }
    // Steps are counted even when the picture is over, so pasos moves past 1 and the hit is not
    // reported again.
    pasos++;
    if (!efectoActivo) return;
    if (cuenta > 0) cuenta--;
    if (efecto && s_operaciones) s_operaciones->paso(efecto);
    // Both must be over, the picture and the minimum count.
    if (!IsAcabado(efecto) || cuenta > 0) return;
    efectoActivo = 0;
    terminado = 1;
    BorraEfecto(efecto);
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
    // An impact that is not valid is saved as this one byte, and reading it back succeeds with a
    // cleared impact.
    if (!v) return 0;
    int32_t r = 0;
    r |= SerializeRefBicho(bEscribe, &tirador, flujo);
    // Once r is set the remaining fields are skipped, so nothing more is read after a failure.
    r |= r ? 1 : SerializeF32s(bEscribe, objetivo, 3, flujo);
    r |= r ? 1 : SerializeRefEnte(bEscribe, &sector, flujo);
    // The 29-byte block.
    r |= r ? 1 : SerializeU8(bEscribe, &efectoActivo, flujo);
    r |= r ? 1 : SerializeU8(bEscribe, &terminado, flujo);
    // The padding puts pasos at offset 4 of the block, escenario at 12, bando at 20 and modo at
    // 24; reservado, at 28, is the last of the 29 bytes.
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
    // The count and the presence word are used only after the whole chain has succeeded.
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
            // Set only once the array exists, so count and array agree.
            numPuntos = n;
        }
        if (SerializeF32s(bEscribe, trayectoria, n * 3, flujo) != 0) {
            if (!bEscribe) Limpia();
            return 1;
        }
    } else if (!bEscribe) {
        // A count without an array contradicts itself and is refused.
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
        // Set last, so the failed reads above leave the impact not valid.
        valido = 1;
        // The picture is not saved: one still running starts again as far on as the steps taken, so
        // the loaded impact lives as long as the one never saved.
        if (modo == MODO_PUNTO && efectoActivo && !terminado && escenario != -1 && tirador && pasos >= 0 &&
            pasos < 2 * FOTOGRAMAS_EFECTO) {
            // The shooter and the point are loaded by now, so the draw repeats the earlier one.
            // With 5 steps taken, the new picture is stepped 5 times, to frame 2.5. CreaEfecto
            // succeeds only with the operations set, so the loop needs no check of its own.
            if (CreaEfecto(Tirada()))
                for (int32_t i = 0; i < pasos; ++i)
                    s_operaciones->paso(efecto);
        }
    }
    return 0;
}
