// The gun vehicle's shot: aiming to the gunner's cue, the shell's flight, its impact, the gun's wreck.
#include "Juego/Vehiculos/CLogicaCanon.h"
#include "utils/Geometria/Finitos.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Efectos/CExplosion.h"
#include "Juego/Efectos/CHumoDisparo.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"
#include "Sonido/CGestorDatosSonido.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>

namespace {

// One kind number serves the gun's wreck, the shell's visible explosion and the blast asked of the
// world, so changing it changes all three.
constexpr int32_t EXPLOSION_CANON = 5;
constexpr float VOLUMEN = 0.75f;
// Half the height of a gun's body, where its wreck explodes.
constexpr float ALTURA_MEDIA = 10.0f;
// The longest flight a shell may take: a slow shell from data still lands within the minute.
constexpr float MAX_TICKS_VUELO = 1500.0f;
// The one muzzle of the towed gun, in its own frame, and its elevation (20 degrees as a binary angle).
constexpr float BOCA_ARRASTRABLE[3] = {141.18037f, 0.0f, 77.5108f};
constexpr uint32_t ELEVACION_ARRASTRABLE = 238609294u;

// The first name is played on the gun itself, the second on its gunner. A null name becomes index
// -1 and plays nothing.
struct Animaciones {
    const char* canon;
    const char* tirador;
};
// The row is the shot kind given to Disparar, and the kind is written to saves, so reordering rows
// would change what a saved shot means.
constexpr Animaciones ANIMACIONES[CLogicaCanon::NUM_TIPOS] = {
    {"CANONAZO", "CANONERO_DISPARANDO_CANION"}, {"CANONAZO", "CANONERO_DISPARANDO_CANION"},
    {"METRALLAZO", nullptr},                    {"CANONAZO", "CANONERO_DISPARANDO_CANION"},
    {"METRALLAZO", "ANTI_SUB_DISPARAR"},        {"DISPARANDO", "DISPARA_CANON_ARRASTRABLE"},
    {"METRALLON_DISPARA", "DISPARAR_AMETRALLADORA"}, {"DISPARANDO", "DISPARANDO_SIDECAR"},
    {"DISPARANDO", "DISPARA_METRALLETA_SDKDESC"},
};

// The kinds whose shell flies to a point: the others only play their animations here.
bool ConVuelo(int32_t tipo) {
    // Kind 3 goes through the flight like the others, but PasoVuelo ends it without calling
    // Impacta.
    return tipo == 0 || tipo == 1 || tipo == 3 || tipo == 5;
}

int32_t Indice(const char* nombre) {
    return nombre ? IndexOfAnimacion(nombre) : -1;
}

// The binary angle is read as signed, so the upper half of the circle comes out negative:
// 0xC0000000 gives -pi/2, not 3pi/2. Sine and cosine are the same either way.
float Radianes(uint32_t binario) {
    return float(double(int32_t(binario)) * 3.14159265358979323846 / 2147483648.0);
}

// The impact sound takes a scenario by its index, while a sector holds a pointer, so the world's
// list is searched for it. No world, no sector or a scenario outside the list gives -1.
int32_t IndiceEscenario(const CSector* s) {
    CMundo* m = GetMundo();
    if (!m || !s || !s->escenario) return -1;
    for (int32_t i = 0; i < m->GetNumEscenarios(); i++)
        if (m->GetEscenario(i) == s->escenario) return i;
    return -1;
}

} // namespace

// The loaded flag alone survives. The unit pointer is cleared too, which is why Load and Serialize
// keep a copy of it and put it back afterwards.
void CLogicaCanon::Reset() {
    const uint8_t cargado = m_bCargado;
    *this = CLogicaCanon{};
    m_bCargado = cargado;
    m_bImpactado = 1;
    m_bElevarReferencia = 1;
    m_animTirador = m_animCanon = -1;
    m_ticksEntreBalas = 5;
    m_secHundimiento = -1;
}

// A null block still leaves the logic loaded, with the values of Reset: a shell speed of 0, so a
// shot lands with no flight time, and no visible explosion.
int32_t CLogicaCanon::Load(CNodoEtiqueta* nodo) {
    CBicho* unidad = m_pUnidad;
    Reset();
    m_pUnidad = unidad;
    if (nodo) {
        m_numBrazos = nodo->GetInt("NUM_BRAZOS_EXPLOSION_BALA_TNK", 0);
        m_radioIni = nodo->GetFloat("EXPL_RADIOINI", 0.0f);
        m_radioFin = nodo->GetFloat("EXPL_RADIOFIN", 0.0f);
        m_altura = nodo->GetFloat("EXPL_ALTURA", 0.0f);
        m_velExp = nodo->GetFloat("EXPL_VELEXP", 0.0f);
        m_duracion = nodo->GetInt("EXPL_DURACION", 0);
        m_velBala = nodo->GetFloat("EXPL_VEL_BALA", 0.0f);
        m_bExplosion = nodo->GetBool("HACER_EXPLOSION", false) ? 1 : 0;
        m_bElevarReferencia = nodo->GetBool("ELEVAR_POS_ORD", true) ? 1 : 0;
        m_arcoRafaga = nodo->GetFloat("RAFAGA_AMETRALLADORA_LONG_ARCO_DISPARO", 0.0f);
        // Degrees become a binary angle, where 2^31 is half a turn: 90 gives 1073741824.
        const double giro = double(nodo->GetFloat("RAFAGA_AMETRALLADORA_VEL_GIRO", 0.0f)) * 2147483648.0 / 180.0;
        // The cast through int64_t lets a negative speed wrap to the same turn backwards: -90
        // gives 3221225472. A full turn or more, or a value that is not finite, is taken as 0
        // before the cast could go out of range.
        m_giroRafaga = std::isfinite(giro) && std::fabs(giro) < 4294967296.0 ? uint32_t(int64_t(giro)) : 0u;
        m_ticksEntreBalas = nodo->GetInt("RAFAGA_AMETRALLADORA_NUM_TICKS_ENTRE_BALAS", 5);
        m_bCambiarAni = nodo->GetBool("CAMBIAR_ANI", false) ? 1 : 0;
        m_frameInicio = nodo->GetInt("FRAME_INICIO", 0);
        if (CNodoEtiqueta* h = nodo->GetHijo("ANI_EXPLOTANDO")) {
            h->GetCadena("NOMBRE_ANI", m_aniHundimiento, sizeof(m_aniHundimiento), "");
            char sec[50] = {};
            h->GetCadena("SEC_EXPLOTANDO", sec, sizeof(sec), "");
            // An absent or empty name is stored as -1, and PasoDestruccion then has no animation
            // to play or wait for.
            m_secHundimiento = sec[0] ? IndexOfAnimacion(sec) : -1;
        }
    }
    m_bCargado = 1;
    // Both Impacta and Destruir play this sound, so it is loaded along with the values.
    LoadSonido(CodigoSonido("EXB2"));
    return 0;
}

// A unit without an animator is not stored, so the logic keeps the unit it had. It belongs after
// Load, since ELEVAR_POS_ORD decides whether the reference is raised.
int32_t CLogicaCanon::Attach(CBicho* unidad) {
    if (!unidad || !unidad->GetAnimador()) return 0;
    m_pUnidad = unidad;
    if (m_bElevarReferencia) {
        const float* p = unidad->GetPosicion();
        // The animator's reference point is fixed 30 units above the gun; Destruir later brings it
        // to 1 unit below the gun's position.
        const float ref[3] = {p[0], p[1], p[2] + 30.0f};
        unidad->GetAnimador()->SetPosReferenciaFija(ref);
    }
    return 0;
}

// A seat number of 0 or more wins over the other choices, then comes the driver, or a random rider
// when alAzar is set. The result may be null, and Disparar goes on without a gunner.
CBicho* CLogicaCanon::Tirador(bool alAzar, int32_t asiento) const {
    COcupacionVehiculo* o = m_pUnidad ? m_pUnidad->GetOcupacionVehiculo() : nullptr;
    if (!o) return nullptr;
    const COcupanteVehiculo* c = nullptr;
    if (asiento >= 0) {
        c = o->GetOcupanteAsiento(asiento);
    } else if (!alAzar) {
        c = o->GetConductor();
    } else {
        const COcupanteVehiculo* conductor = o->GetConductor();
        // The draw is repeated while it gives nobody or the driver, at most 8 times. With the
        // driver alone aboard all 8 draws fail, and the shot has no gunner rather than using the
        // driver.
        for (int i = 0; i < 8 && (!c || c == conductor); i++)
            c = o->GetOcupanteAlAzar();
        if (c == conductor) c = nullptr;
    }
    return c ? c->unidad.Get() : nullptr;
}

// It starts the animations, notes the gunner and his cue, and settles the point of impact. The
// shot itself happens later, when Update runs PasoApuntando and PasoVuelo.
void CLogicaCanon::Disparar(const float* punto, CSector* sector, int32_t tipo, bool alAzar, int32_t asiento) {
    if (!m_bCargado || !m_pUnidad || !punto || !SonFinitos(punto, 3)) return;
    m_tipo = tipo;
    // A kind outside the table gives -1 for both animations, so nothing is played and the table is
    // not read out of bounds.
    const bool conocido = tipo >= 0 && tipo < NUM_TIPOS;
    m_animCanon = conocido ? Indice(ANIMACIONES[tipo].canon) : -1;
    m_animTirador = conocido ? Indice(ANIMACIONES[tipo].tirador) : -1;
    if (m_animCanon >= 0) m_pUnidad->PlayAnimacion(m_animCanon, -1.0f, 1.0f);
    CBicho* tirador = Tirador(alAzar, asiento);
    m_tirador.Set(tirador);
    // These values stand for a shot without a cue: m_bSinMarca lets PasoApuntando fire on its
    // first step. They are replaced below when the gunner has an animation, and its cue is found.
    m_framesTirador = 1;
    m_frameMarca = 1;
    m_bSinMarca = 1;
    if (tirador && m_animTirador >= 0) {
        m_framesTirador = tirador->GetNumFrames(m_animTirador);
        tirador->PlayAnimacion(m_animTirador, -1.0f, 1.0f);
        if (ConVuelo(tipo) && tirador->GetAnimador()) {
            const int32_t marca = tirador->GetAnimador()->GetMarcaTiempo(m_animTirador, "MOV_CANION");
            if (marca >= 0) {
                m_frameMarca = marca;
                m_bSinMarca = 0;
            }
        }
    }
    m_fase = APUNTANDO;
    const float* p = m_pUnidad->GetPosicion();
    const float dx = punto[0] - p[0], dy = punto[1] - p[1];
    const float e = std::sqrt(dx * dx + dy * dy);
    // The point is drawn half a unit towards the gun: from a gun at (0, 0), a target at (100, 0)
    // becomes (99.5, 0). A target right on the gun has no direction, so it stays put and the
    // division by 0 is avoided.
    m_punto[0] = e > 0.0f ? punto[0] - 0.5f * dx / e : punto[0];
    m_punto[1] = e > 0.0f ? punto[1] - 0.5f * dy / e : punto[1];
    m_punto[2] = punto[2];
    // The caller's sector goes with the original point, so the sector of the moved point is sought
    // from there.
    CSector* s = sector && sector->escenario
                     ? sector->escenario->GetSectorDestino({punto[0], punto[1], punto[2]},
                                                            {m_punto[0], m_punto[1], m_punto[2]}, sector)
                     : nullptr;
    m_pSector = s;
    if (!s) {
        m_fase = QUIETA;
        plat::Traza("CLogicaCanon: %s no dispara a (%.0f, %.0f): no hay suelo", m_pUnidad->GetNombre(),
                    double(punto[0]), double(punto[1]));
        return;
    }
    // The caller's height is replaced by the floor's at the moved point, so the shell lands on the
    // ground there.
    m_punto[2] = s->GetAltura(m_punto[0], m_punto[1]);
    plat::Traza("CLogicaCanon: %s apunta a (%.0f, %.0f, %.0f)%s%s", m_pUnidad->GetNombre(), double(m_punto[0]),
                double(m_punto[1]), double(m_punto[2]), tirador ? " con " : "", tirador ? tirador->GetNombre() : "");
}

// The gun's animation stops, but the gunner's is left to play. A shell under way is dropped,
// because Update no longer calls PasoVuelo.
void CLogicaCanon::Cancelar() {
    if (m_pUnidad) m_pUnidad->StopAnimacion();
    m_fase = QUIETA;
}

// The explosion and its sound come at once; the wreck's animation is left to PasoDestruccion. The
// flag means a destruction under way: it blocks a second call, and is cleared when the wreck's
// animation is over.
void CLogicaCanon::Destruir() {
    if (m_bDestruido || !m_pUnidad) return;
    m_bDestruido = 1;
    const float* p = m_pUnidad->GetPosicion();
    if (Animador* a = m_pUnidad->GetAnimador()) {
        const float ref[3] = {p[0], p[1], p[2] - 1.0f};
        a->SetPosReferenciaFija(ref);
    }
    const float centro[3] = {p[0], p[1], p[2] + ALTURA_MEDIA};
    CreateExplosion(centro, m_pUnidad->GetSector(), EXPLOSION_CANON);
    PlaySonidoPos(CodigoSonido("EXB2"), centro, m_pUnidad->GetEscenario(), m_pUnidad->GetNombre(), VOLUMEN);
    plat::Traza("CLogicaCanon: %s estalla", m_pUnidad->GetNombre());
}

// A shot with a cue waits here until the gunner's animation reaches it, and one without fires on
// the first step. Smoke and flight time are set at the moment of firing.
void CLogicaCanon::PasoApuntando() {
    // The other kinds stay in this phase until Cancelar or another call to Disparar.
    if (!ConVuelo(m_tipo)) return;
    COcupacionVehiculo* o = m_pUnidad->GetOcupacionVehiculo();
    const bool conductor = o && o->GetConductor();
    // The wait lasts while there is a driver and frames are left: an animation of 30 frames allows
    // 29 steps for its cue. After that the shot goes on through the end of the method.
    if ((conductor && m_framesTirador > 1) || m_bSinMarca) {
        // Only 1 and above tell apart, so the count stops at 0: no load or long flight runs it past its type.
        if (m_framesTirador > 0) m_framesTirador--;
        if (!m_bSinMarca) {
            // The gunner is held by reference and may be gone by now. The step then ends without
            // firing, but the count above has gone down, so the wait still runs out.
            CBicho* t = m_tirador.Get();
            const Animador* a = t ? t->GetAnimador() : nullptr;
            if (!a || !a->EstaEnFrame(m_animTirador, m_frameMarca)) return;
        }
        m_fase = VUELO;
        m_contadorVuelo = 0;
        const float* p = m_pUnidad->GetPosicion();
        const float h = Radianes(m_pUnidad->GetAngulo());
        // The muzzle offset is turned by the gun's heading. At heading 0 it lies 141.18 units
        // along x; at a quarter turn, the same distance along y. The height is unaffected.
        const float boca[3] = {p[0] + BOCA_ARRASTRABLE[0] * std::cos(h) - BOCA_ARRASTRABLE[1] * std::sin(h),
                               p[1] + BOCA_ARRASTRABLE[0] * std::sin(h) + BOCA_ARRASTRABLE[1] * std::cos(h),
                               p[2] + BOCA_ARRASTRABLE[2]};
        CreaHumoDisparo(m_pUnidad->GetEscenario(), boca, m_pUnidad->GetAngulo(), ELEVACION_ARRASTRABLE);
        m_bImpactado = 0;
        const float dx = m_punto[0] - p[0], dy = m_punto[1] - p[1], dz = m_punto[2] - p[2];
        // A shell of no speed from data lands at once; a very slow one within the bound.
        const float vuelo = m_velBala > 0.0f ? std::sqrt(dx * dx + dy * dy + dz * dz) / m_velBala + 0.5f : 0.0f;
        // The speed is in units per tick, and the 0.5 rounds to the nearest tick: 1010 units at 40
        // give 25.75, so 25. The bound is applied before the conversion, which keeps a huge
        // quotient within the integer's range.
        m_ticksVuelo = std::isfinite(vuelo) ? int32_t(std::fmin(vuelo, MAX_TICKS_VUELO)) : 0;
        plat::Traza("CLogicaCanon: %s dispara; el obus vuela %d ticks", m_pUnidad->GetNombre(), int(m_ticksVuelo));
        return;
    }
    // The driver left or the frames ran out before the cue. There is no smoke and no flight time,
    // so the next step of PasoVuelo finds the shell already due.
    m_fase = VUELO;
    m_contadorVuelo = 0;
    m_ticksVuelo = 0;
    m_bImpactado = 0;
}

// HACER_EXPLOSION governs the visible explosion alone; the world's blast, the noise and the sound
// follow either way. The flag is set first, and it keeps PasoVuelo from landing the shell again.
void CLogicaCanon::Impacta() {
    m_bImpactado = 1;
    CMundo* mundo = GetMundo();
    if (m_bExplosion) CreateExplosion(m_punto, m_pSector, EXPLOSION_CANON);
    if (mundo) mundo->GetRadioGranada(m_punto, m_pSector, EXPLOSION_CANON, m_pUnidad);
    AddRuido(CodigoDeTexto("PIN1"), m_punto, m_pSector, m_pUnidad);
    PlaySonidoPos(CodigoSonido("EXB2"), m_punto, IndiceEscenario(m_pSector), m_pUnidad->GetNombre(), VOLUMEN);
    plat::Traza("CLogicaCanon: %s impacto en (%.0f, %.0f, %.0f) en el tick %u", m_pUnidad->GetNombre(),
                double(m_punto[0]), double(m_punto[1]), double(m_punto[2]), unsigned(m_contadorVuelo));
}

// Two counts run side by side: the shell's ticks, which bring the impact, and the gunner's
// remaining frames, which can end the phase.
void CLogicaCanon::PasoVuelo() {
    if (!ConVuelo(m_tipo)) return;
    // The count is read before it goes down, so this is true on one step, the gunner's last. A
    // count already at 0 does not make it true again.
    const bool agotado = m_framesTirador == 1;
    if (m_framesTirador > 0) m_framesTirador--;
    // The counter starts at 0 and rises at the end of the step, so a flight of 25 ticks lands on
    // the 26th step. A flight of 0 lands on the first.
    if (m_contadorVuelo >= uint32_t(m_ticksVuelo) && !m_bImpactado) {
        if (m_tipo != 3) Impacta();
        else m_bImpactado = 1;
        // If frames are left at the impact, the phase closes on a later step: the very next one
        // without a cue, or the gunner's last frame with one.
        if (agotado) m_fase = QUIETA;
    } else if ((m_bSinMarca && m_bImpactado) || agotado) {
        m_fase = QUIETA;
    }
    m_contadorVuelo++;
}

// The tick counter splits the wreck into three parts: a wait, one step that starts the animation,
// and a countdown of its frames. With FRAME_INICIO at 10, ten steps pass and the eleventh starts
// it.
void CLogicaCanon::PasoDestruccion() {
    // Both sides are compared as 64-bit signed values, since a negative start compared with an
    // unsigned counter would turn into a huge one.
    const int64_t inicio = m_frameInicio;
    if (int64_t(m_tickDestruccion) < inicio) {
        m_tickDestruccion++;
    } else if (int64_t(m_tickDestruccion) == inicio) {
        if (m_bCambiarAni) {
            if (m_aniHundimiento[0]) m_pUnidad->SetAnimaciones(m_aniHundimiento, nullptr);
            if (m_secHundimiento >= 0) {
                m_pUnidad->PlayAnimacion(m_secHundimiento, -1.0f, 1.0f);
                m_framesRestantes = m_pUnidad->GetNumFrames(m_secHundimiento);
            }
        }
        m_tickDestruccion++;
    } else {
        if (m_framesRestantes > 0) m_framesRestantes--;
        // Without an animation the count is 0 from the start, so the wreck is finished on the
        // first step of this part. Clearing the flag stops Update from coming here again.
        if (m_framesRestantes == 0) {
            m_bDestruido = 0;
            if (Animador* a = m_pUnidad->GetAnimador()) a->SetFlasheo(true);
        }
    }
}

// One call is one tick. A phase set by PasoApuntando is acted on at the next call, and the
// destruction runs beside the shot, so a shell already in the air keeps flying.
void CLogicaCanon::Update() {
    if (!m_bCargado || !m_pUnidad) return;
    if (m_fase == APUNTANDO) PasoApuntando();
    else if (m_fase == VUELO) PasoVuelo();
    if (m_bDestruido) PasoDestruccion();
}

// A nonzero e writes and 0 reads, through the same list of fields, so adding or moving one changes
// the format of the save. It returns 0 when all is well and 1 on failure.
int32_t CLogicaCanon::Serialize(int32_t e, CFlujoGrabacion* f) {
    CBicho* unidad = m_pUnidad;
    if (!e) Reset();
    m_pUnidad = unidad;
    int32_t r = SerializeU8(e, &m_bCargado, f) | SerializeI32(e, &m_fase, f) | SerializeU32(e, &m_contadorVuelo, f) |
                SerializeI32(e, &m_framesTirador, f) | SerializeI32(e, &m_frameMarca, f) |
                SerializeU8(e, &m_bSinMarca, f) | SerializeI32(e, &m_numBrazos, f) |
                SerializeF32(e, &m_radioIni, f) | SerializeF32(e, &m_radioFin, f) | SerializeF32(e, &m_altura, f) |
                SerializeF32(e, &m_velExp, f) | SerializeI32(e, &m_duracion, f) | SerializeF32(e, &m_velBala, f) |
                SerializeI32(e, &m_ticksVuelo, f) | SerializeU8(e, &m_bImpactado, f) |
                SerializeU8(e, &m_bExplosion, f) | SerializeU8(e, &m_bElevarReferencia, f) |
                SerializeF32s(e, m_punto, 3, f) | SerializeRefEnte(e, &m_pSector, f) |
                SerializeI32(e, &m_animTirador, f) | SerializeI32(e, &m_animCanon, f) | SerializeI32(e, &m_tipo, f) |
                SerializeF32(e, &m_arcoRafaga, f) | SerializeU32(e, &m_giroRafaga, f) |
                SerializeI32(e, &m_ticksEntreBalas, f) | SerializeU8(e, &m_bDestruido, f);
    if (r) return 1;
    const int32_t n = int32_t(sizeof(m_aniHundimiento));
    if ((e ? f->Write(m_aniHundimiento, n) : f->Read(m_aniHundimiento, n)) != n) return 1;
    // The text is saved as a raw block, so the last byte is forced to 0 in case the one read has
    // no terminator.
    m_aniHundimiento[sizeof(m_aniHundimiento) - 1] = 0;
    r = SerializeU8(e, &m_bCambiarAni, f) | SerializeI32(e, &m_frameInicio, f) |
        SerializeU32(e, &m_tickDestruccion, f) | SerializeI32(e, &m_secHundimiento, f) |
        SerializeI32(e, &m_framesRestantes, f) | SerializeRefBichoReferencia(e, &m_tirador, f);
    // The animation indices go to the animators' tables as they are: a saved one must be one of theirs.
    auto animacion = [](int32_t a) { return a >= -1 && a < NUM_ANIMACIONES; };
    // The values that later choose a branch or a table row are checked before the logic can use
    // them, and the target must be finite because heights and distances are worked out from it.
    if (r || m_bCargado > 1 || m_fase < QUIETA || m_fase > VUELO || m_tipo < 0 || m_tipo >= NUM_TIPOS ||
        !SonFinitos(m_punto, 3) || !animacion(m_animTirador) || !animacion(m_animCanon) ||
        !animacion(m_secHundimiento))
        return 1;
    // A flight is never longer than its bound; the gunner's frames and the sinking's count down to 0.
    return CompruebaRango(m_ticksVuelo, 0, int32_t(MAX_TICKS_VUELO), "shell flight ticks") |
           CompruebaRango(m_framesTirador, 0, INT32_MAX, "gunner frames") |
           CompruebaRango(m_framesRestantes, 0, INT32_MAX, "sinking frames");
}
