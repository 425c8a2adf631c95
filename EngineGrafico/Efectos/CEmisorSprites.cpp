// The sprite emitters' kind table, their life cycle and their saved form.
#include "EngineGrafico/Efectos/CEmisorSprites.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstdio>
#include <strings.h>

namespace {

// One row for each kind, indexed by the kind's number, so the rows must keep the order of the
// enumeration. Init copies a row into the parameter record, except numCreacion, which is only
// handed out by GetNumCreacionTipoEmisor: the pool's size is the count that Init's caller passes.
struct FilaTipo {
    const char* nombre;
    const char* libreria;
    int32_t numCreacion;
    float dispersion[3];
    int32_t radioDisco, porEmision, enfriamiento, comportamiento;
    uint8_t frameAzar, velocidadAzar;
    float centroVelocidad, medioRango, velocidadInicial;
    float aceleracion[3], amortiguacion[3], temblor[3];
    int32_t aspecto;
    uint8_t bucle;
    // 1 makes CargaLibreria create the library's texture pictures, and a failure there fails the
    // load.
    uint8_t texturas;
};

// clang-format off
constexpr FilaTipo kTipos[NUM_TIPOS_EMISOR_SPRITES] = {
    {"HUMO_TREN", "DATA\\FX\\HUMOTREN.GRL", 30, {0.7f, 0.8f, 0.7f}, 6, 1, 4, 8, 1, 1, 0.0f, 0.0f, 0.0f,
     {-0.3f, -0.18f, 0.0f}, {0.94f, 0.94f, 0.95f}, {0.0f, 0.0f, 0.5f}, 16, 0, 1},
    {"CASQUIILLOS", "DATA\\FX\\CASQUILLOS.GRL", 100, {0.5f, 0.5f, 0.5f}, 2, 1, 1, 2, 0, 0, 0.34f, 0.0f, 0.34f,
     {0.0f, 0.0f, 0.0f}, {0.94f, 0.94f, 1.0f}, {0.0f, 0.0f, 0.5f}, 128, 1, 1},
    {"HUMO_TUBO_ESCAPE", "DATA\\FX\\HUMO_AUTO.GRL", 20, {0.05f, 0.05f, 0.55f}, 2, 2, 1, 8, 0, 0, 0.12f, 0.0f,
     0.0f, {0.0f, 0.0f, 0.0f}, {0.94f, 0.94f, 1.0f}, {0.0f, 0.0f, 0.35f}, 32, 0, 0},
    // The wreck's smoke is given a half range with no random speed: its speed stays the centre.
    {"HUMO_ESTROPEADO", "DATA\\ANIMS\\GRL\\HUMOTRASEXPLOSION.GRL", 30, {0.3f, 0.3f, 0.3f}, 2, 1, 4, 8, 0, 0,
     0.1f, 0.2f, 0.3f, {0.0f, 0.0f, 0.4f}, {0.94f, 0.94f, 0.75f}, {0.1f, 0.1f, 0.1f}, 16, 0, 1},
    {"BURBUJILLAS", "DATA\\FX\\CASQUILLOS.GRL", 100, {2.0f, 2.0f, 0.0f}, 2, 1, 1, 8, 0, 0, 0.0f, 0.0f, 0.0f,
     {0.0f, 0.0f, -0.4f}, {0.9f, 0.9f, 0.95f}, {1.0f, 1.0f, 0.25f}, 128, 0, 1},
};
// clang-format on

bool TipoValido(int32_t tipo) {
    return tipo >= 0 && tipo < NUM_TIPOS_EMISOR_SPRITES;
}

// A null source writes zeros, so Init and the setters take a null vector as (0, 0, 0).
void Copia3(float* d, const float* s) {
    for (int k = 0; k < 3; ++k)
        d[k] = s ? s[k] : 0.0f;
}

} // namespace

// A null or unknown name gives the train's smoke, so the result can index the table, but a caller
// cannot tell a miss from a real match.
int32_t GetTipoEmisorPorNombre(const char* nombre) {
    for (int32_t i = 0; nombre && i < NUM_TIPOS_EMISOR_SPRITES; ++i)
        if (strcasecmp(nombre, kTipos[i].nombre) == 0) return i;
    return EMISOR_HUMO_TREN;
}

const char* GetLibreriaTipoEmisor(int32_t tipo) {
    return TipoValido(tipo) ? kTipos[tipo].libreria : nullptr;
}

int32_t GetNumCreacionTipoEmisor(int32_t tipo) {
    return TipoValido(tipo) ? kTipos[tipo].numCreacion : 0;
}

// Works from m_tipo, which must be set before the call. What was held is released first, so a
// second load does not keep two libraries; on a return of 1 none is held.
int32_t CEmisorSprites::CargaLibreria() {
    LiberaLibreria();
    if (!TipoValido(m_tipo) || !g_pFactoriaGRL) return 1;
    m_libreria = g_pFactoriaGRL->LoadTonada(kTipos[m_tipo].libreria);
    if (!m_libreria) {
        plat::Traza("Emisor de sprites %s: no se carga %s", kTipos[m_tipo].nombre, kTipos[m_tipo].libreria);
        return 1;
    }
    // The exhaust's smoke asks for no device pictures: it shows only once another user made them.
    if (kTipos[m_tipo].texturas && m_libreria->CreateImagenesTextura() != 0) {
        // The library itself did load, so it has to be given back before reporting the failure.
        LiberaLibreria();
        return 1;
    }
    m_parametros.libreria = m_libreria;
    return 0;
}

// The library is released only while the factory exists, but both pointers are cleared either way,
// so neither the emitter nor its record keeps a stale one. Calling it twice does no harm.
void CEmisorSprites::LiberaLibreria() {
    if (m_libreria && g_pFactoriaGRL) g_pFactoriaGRL->Release(m_libreria);
    m_libreria = nullptr;
    m_parametros.libreria = nullptr;
}

// Any earlier pool and library go first, and the new library is loaded before the record is
// filled. A bad kind, a count of 0 or less or a failed load leaves the emitter empty, without a
// pool, and returns 1.
int32_t CEmisorSprites::Init(int32_t tipo, int32_t n, const float* origen, const float* direccion,
                             const char* semilla) {
    Free();
    m_tipo = tipo;
    // A long seed is cut to the buffer and still ends in a zero; a null one becomes SPRITES.
    std::snprintf(m_semilla, sizeof m_semilla, "%s", semilla ? semilla : "SPRITES");
    if (!TipoValido(tipo) || n <= 0 || CargaLibreria() != 0) {
        Free();
        return 1;
    }
    const FilaTipo& t = kTipos[tipo];
    m_parametros = ParametrosSprites{};
    // The reset just above wiped the pointer that CargaLibreria had stored in the record, so it is
    // put back.
    m_parametros.libreria = m_libreria;
    Copia3(m_parametros.origen, origen);
    Copia3(m_parametros.velocidad, direccion);
    Copia3(m_parametros.dispersion, t.dispersion);
    m_parametros.radioDisco = t.radioDisco;
    m_parametros.tamPool = n;
    m_parametros.porEmision = t.porEmision;
    m_parametros.enfriamiento = t.enfriamiento;
    m_parametros.comportamiento = t.comportamiento;
    m_parametros.frameInicialAzar = t.frameAzar;
    m_parametros.rangoFrameInicial = t.frameAzar ? 1 : 0;
    m_parametros.velocidadFrameAzar = t.velocidadAzar;
    m_parametros.centroVelocidad = t.centroVelocidad;
    m_parametros.medioRangoVelocidad = t.medioRango;
    m_parametros.velocidadFrame = t.velocidadInicial;
    Copia3(m_parametros.aceleracion, t.aceleracion);
    Copia3(m_parametros.amortiguacion, t.amortiguacion);
    Copia3(m_parametros.temblor, t.temblor);
    m_parametros.aspecto = t.aspecto;
    m_parametros.bucle = t.bucle;
    // The pool is given the record only once every field is filled in.
    m_pool.SetParametros(&m_parametros, m_semilla);
    m_hayPool = 1;
    m_numCreacion = n;
    // No emission yet: StartEmision has to follow. An Update before it finds nothing alive and
    // marks the emitter finished, which StartEmision undoes.
    m_estado = 0;
    return 0;
}

// The pool goes before the library its sprites are drawn from. The kind and the seed stay as they
// were.
void CEmisorSprites::Free() {
    m_pool.Free();
    m_hayPool = 0;
    LiberaLibreria();
    m_estado = 0;
}

// To be called before a reading Serialize: neither the kind nor the seed is in the saved record,
// yet the library and the pool are set up from them. The kind is not checked here; a bad one makes
// the read fail when the library is loaded.
void CEmisorSprites::SetTipoLectura(int32_t tipo, const char* semilla) {
    Free();
    m_tipo = tipo;
    m_parametros = ParametrosSprites{};
    std::snprintf(m_semilla, sizeof m_semilla, "%s", semilla ? semilla : "SPRITES");
}

// The state bit and the pool's activo flag change together here, in StopEmision and in Stop; the
// bit drives Update's decision, the flag goes to the pool.
void CEmisorSprites::StartEmision() {
    m_estado |= EMITIENDO;
    m_estado &= ~TERMINADO;
    m_pool.activo = 1;
}

// Births end but living particles go on; Update marks the emitter finished once the last has died.
void CEmisorSprites::StopEmision() {
    m_estado &= ~EMITIENDO;
    m_pool.activo = 0;
}

// Unlike StopEmision, this kills the living particles as well, and sets the finished bit at once.
void CEmisorSprites::Stop() {
    m_estado = (m_estado | TERMINADO) & ~EMITIENDO;
    m_pool.activo = 0;
    m_pool.MataTodas();
}

void CEmisorSprites::SetOrigen(const float* v) {
    Copia3(m_parametros.origen, v);
}
void CEmisorSprites::SetVelocidadBase(const float* v) {
    Copia3(m_parametros.velocidad, v);
}
void CEmisorSprites::SetAceleracion(const float* v) {
    Copia3(m_parametros.aceleracion, v);
}
// The floor goes straight to the pool; the other setters write the parameter record.
void CEmisorSprites::SetSuelo(float altura, float restitucion) {
    m_pool.SetSuelo(altura, restitucion);
}

// The pool steps first, so the count below includes this step's births and deaths. An emitter that
// is emitting stays unfinished even with nothing alive, unless TERMINA_VACIO is set; then, as when
// emission has stopped, an empty pool ends it.
void CEmisorSprites::Update() {
    if (m_hayPool) m_pool.Update();
    if ((m_estado & EMITIENDO) && !(m_estado & TERMINA_VACIO)) {
        m_estado &= ~TERMINADO;
        return;
    }
    if (CuentaVivas() == 0) Stop();
}

// Without a pool the rectangle is left untouched, so the caller must have given it a value.
void CEmisorSprites::CalculaAspecto(int32_t camara, const CProyeccion* proyeccion, int32_t* rect) {
    if (m_hayPool) m_pool.CalculaAspecto(camara, proyeccion, rect);
}

void CEmisorSprites::DibujaSoftware(int32_t camara, CSuperficieDibujo* s, void* mascara) const {
    if (m_hayPool) m_pool.DibujaSoftware(camara, s, mascara);
}

void CEmisorSprites::DibujaHardware(int32_t camara, CSuperficieDibujo* s) const {
    if (m_hayPool) m_pool.DibujaHardware(camara, s);
}

// Writes when e is nonzero and reads when it is 0, through the same calls in the same order, so
// that order is the saved format. An emitter without a pool is a single 0 byte. Reading needs
// SetTipoLectura first.
int32_t CEmisorSprites::Serialize(int32_t e, CFlujoGrabacion* f) {
    uint8_t hay = m_hayPool;
    if (SerializeU8(e, &hay, f) != 0) return 1;
    if (!e) {
        // The old pool goes before anything else is read, so a failed read cannot leave old
        // particles with half a new record.
        m_pool.Free();
        m_hayPool = 0;
        m_parametros = ParametrosSprites{};
    }
    if (!hay) return 0;
    int32_t numPools = 1;
    uint32_t presentes = 1;
    // Joined with a plain or, so all three calls run and any nonzero result fails the whole.
    if ((SerializeU32(e, &m_estado, f) | SerializeI32(e, &numPools, f) | SerializeU32(e, &presentes, f)) != 0)
        return 1;
    // One pool a kind: a record that says otherwise is not ours.
    if (!e && (numPools != 1 || presentes == 0)) return 1;
    ParametrosSprites& p = m_parametros;
    auto falla = [this]() {
        m_pool.Free();
        m_hayPool = 0;
        return 1;
    };
    // The particles come before the parameters in the stream, so they can only be checked against
    // the record further down.
    if (m_pool.Serialize(e, f) != 0) return falla();
    if ((SerializeF32s(e, p.origen, 3, f) | SerializeF32s(e, p.velocidad, 3, f) |
         SerializeF32s(e, p.dispersion, 3, f) | SerializeI32(e, &p.radioDisco, f) |
         SerializeI32(e, &p.tamPool, f) | SerializeI32(e, &p.porEmision, f) |
         SerializeI32(e, &p.enfriamiento, f) | SerializeI32(e, &p.comportamiento, f) |
         SerializeU8(e, &p.frameInicialAzar, f) | SerializeI32(e, &p.rangoFrameInicial, f) |
         SerializeU8(e, &p.velocidadFrameAzar, f) | SerializeF32(e, &p.medioRangoVelocidad, f) |
         SerializeF32(e, &p.centroVelocidad, f) | SerializeI32(e, &p.vida, f) |
         SerializeF32s(e, p.aceleracion, 3, f) | SerializeF32s(e, p.amortiguacion, 3, f) |
         SerializeF32s(e, p.temblor, 3, f) | SerializeI32(e, &p.aspecto, f) | SerializeI32(e, &p.palabra, f) |
         SerializeF32(e, &p.velocidadFrame, f) | SerializeU8(e, &p.bucle, f) |
         SerializeI32(e, &m_numCreacion, f)) != 0)
        return falla();
    // Writing ends here; what follows checks and rebuilds what was read.
    if (e) return 0;
    // Every number a birth or a step takes from the record must be in range: the particles are projected
    // to whole pixels, and a damping beyond one would make their speed grow without end.
    bool validos = std::isfinite(p.medioRangoVelocidad) && std::isfinite(p.centroVelocidad) &&
                   CPoolSprites::IsLugarValido(p.origen) && CPoolSprites::Acotados(p.amortiguacion, 1.0f);
    for (const float* v : {p.velocidad, p.dispersion, p.aceleracion, p.temblor})
        validos = validos && CPoolSprites::IsVelocidadValida(v);
    // A particle's age is its life less the life it has left.
    for (const ParticulaSprite& q : m_pool.GetParticulas())
        validos = validos && q.vidaRestante <= p.vida;
    // The pool size in the record must equal the number of particles just read.
    if (!validos || p.tamPool != int32_t(m_pool.GetParticulas().size()) || p.radioDisco < 0 ||
        p.porEmision < 0 || p.enfriamiento < 0 || p.rangoFrameInicial < 0 || p.vida < 0 ||
        p.vida > CPoolSprites::MAX_VIDA || !std::isfinite(p.velocidadFrame)) {
        plat::Traza("Emisor de sprites: registro de partida no valido (%d particulas)", int(p.tamPool));
        return falla();
    }
    // Loaded only once the numbers have passed; this also releases any library still held from
    // before the read.
    if (CargaLibreria() != 0) return falla();
    // The particles and the generator as saved: the pool only looks its pictures up again.
    m_pool.SetParametros(&m_parametros, m_semilla, true);
    // Set last: until now Update and the drawing methods would have skipped the pool.
    m_hayPool = 1;
    return 0;
}
