// The emitter system: its records' start/stop rule by tick, its emitters, its drawable and its saved form.
#include "Juego/Efectos/CSistemaEmisores.h"

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Figuras/CInstanciaGrafica.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

namespace {

// The name a record's generator is seeded from: the system, the record and its place, whole units
// (a place beyond what a whole number holds names the nearest one that does).
void SemillaEmisor(char (&semilla)[64], int32_t tipo, uint32_t i, const float* pos) {
    // Converting a float outside the range of int is undefined, hence the clamp. Fractions are
    // dropped: kind 3, record 0 at (12.9, -4.2) gives "EMISOR_3_0_12_-4", and any place within the
    // same whole units gives the same name.
    auto entero = [](float v) { return int(std::clamp(v, -2.0e9f, 2.0e9f)); };
    std::snprintf(semilla, sizeof semilla, "EMISOR_%d_%u_%d_%d", int(tipo), unsigned(i), entero(pos[0]),
                  entero(pos[1]));
}

void Copia3(float* d, const float* s) {
    // A null source counts as zeros, so the setters below accept null to clear a vector.
    for (int k = 0; k < 3; ++k)
        d[k] = s ? s[k] : 0.0f;
}

bool IsCero(const float* v) {
    // The comparison is exact, since UpdateEmisor takes an all-zero vector to mean "not set".
    return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f;
}

bool Finitos(const float* v, int n) {
    for (int k = 0; k < n; ++k)
        if (!std::isfinite(v[k])) return false;
    return true;
}

// A system's ticks count up from 0 and an emitter's end is -1 (none) or a tick: the steps take
// differences and thirds of them, which a saved tick beyond this would overflow.
constexpr int32_t MAX_TICK_GRABADO = 1 << 30;

bool TicksValidos(int32_t inicio, int32_t fin) {
    // A single tick can be checked by passing -1 as the end, as Serialize does for the system's
    // own tick.
    return inicio >= 0 && inicio <= MAX_TICK_GRABADO && fin >= -1 && fin <= MAX_TICK_GRABADO;
}

} // namespace

// Prepares a system of n records, dropping whatever it held before. The records start empty:
// SetEmisor describes each one, and Update creates the emitters when their tick comes. The owner
// is cleared here, so it has to be set after this call. A count above MAX_EMISORES gives a system
// with no records, not a shortened one.
int32_t CSistemaEmisores::Init(int32_t escenario, const float* p, int32_t ang, uint32_t n, float radio,
                               float altura, int32_t capa) {
    if (m_bIniciado) Free();
    m_escenario = escenario;
    m_bTerminado = 1;
    m_cero = 0;
    m_tick = 0;
    m_suelo = -1.0f;
    m_restitucion = 0.0f;
    m_dibujable = nullptr;
    dueno = nullptr;
    m_capa = capa;
    Copia3(pos, p);
    m_num = n <= MAX_EMISORES ? n : 0;
    m_radio = radio;
    m_altura = altura;
    angulo = ang;
    // Layer, place, angle and record count must be set by now, since CreaDibujable reads them all.
    CreaDibujable(radio, altura);
    m_datos = m_num ? new (std::nothrow) DatosEmisor[m_num] : nullptr;
    if (!m_datos) m_num = 0;
    m_bIniciado = 1;
    return 0;
}

// Shared by Init and the reading of a saved game. Without a scenario, or with no records, the
// system stays without a drawable, and then Update creates and steps nothing.
void CSistemaEmisores::CreaDibujable(float radio, float altura) {
    m_escenarioGrafico = m_escenario >= 0 ? GetEscenarioGraficoAnimacion(m_escenario) : nullptr;
    if (!m_escenarioGrafico || m_num == 0) return;
    m_dibujable = m_escenarioGrafico->CreateDibujable(m_capa);
    if (!m_dibujable) return;
    if (m_dibujable->SetNumElementos(m_num) != 0) {
        m_escenarioGrafico->DestroyDibujable(m_dibujable);
        m_dibujable = nullptr;
        return;
    }
    Copia3(m_dibujable->m_pos, pos);
    Copia3(m_dibujable->m_posDibujo, pos);
    m_dibujable->m_angulo = m_dibujable->m_anguloDibujo = angulo;
    // A radius of 0 or less, or a negative height, leaves the outline as it is for the caller to
    // define.
    if (radio > 0.0f && altura >= 0.0f) m_dibujable->m_contorno.SetCilindro(radio, altura);
}

// The record owns its emitter, and the drawable's element only refers to it. Both are dropped
// together, so that no element is left pointing at a deleted emitter.
void CSistemaEmisores::DestruyeEmisor(uint32_t i) {
    DatosEmisor& d = m_datos[i];
    if (d.emisor) {
        d.emisor->Stop();
        delete d.emisor;
        d.emisor = nullptr;
    }
    if (m_dibujable && i < m_dibujable->GetNumElementos()) m_dibujable->SetElemento(nullptr, i);
}

void CSistemaEmisores::Free() {
    // Emitters go first, while the records and the drawable's elements they are tied to still
    // exist.
    for (uint32_t i = 0; m_datos && i < m_num; ++i)
        if (m_datos[i].usado || m_datos[i].emisor) {
            DestruyeEmisor(i);
            m_datos[i].terminado = 1;
        }
    delete[] m_datos;
    m_datos = nullptr;
    if (m_escenarioGrafico && m_dibujable) m_escenarioGrafico->DestroyDibujable(m_dibujable);
    m_dibujable = nullptr;
    m_escenarioGrafico = nullptr;
    m_bIniciado = 0;
}

// Describes a record without creating its emitter; Update does that. The whole record is reset, so
// stop flag, auto-erase, acceleration and second speed have to be set after this call.
void CSistemaEmisores::SetEmisor(uint32_t i, int32_t tipo, int32_t vida, const float* p, const float* dir,
                                 int32_t inicio, int32_t fin) {
    if (!m_datos || i >= m_num) return;
    DatosEmisor& d = m_datos[i];
    // The reset below would lose the pointer to a live emitter, so it is destroyed before.
    if (d.emisor) DestruyeEmisor(i);
    d = DatosEmisor{};
    d.usado = 1;
    d.tipo = tipo;
    d.vida = vida;
    Copia3(d.pos, p);
    Copia3(d.dir, dir);
    d.tickInicio = inicio;
    d.tickFin = fin;
}

void CSistemaEmisores::SetAutoBorrado(uint32_t i, uint8_t flag) {
    if (Usable(i)) m_datos[i].autoBorrado = flag;
}

void CSistemaEmisores::StartEmisor(uint32_t i) {
    if (!Usable(i)) return;
    // Clearing the flag also allows Update to create the emitter if the record has none yet.
    m_datos[i].parar = 0;
    if (m_datos[i].emisor) m_datos[i].emisor->StartEmision();
}

void CSistemaEmisores::StartEmision() {
    for (uint32_t i = 0; i < m_num; ++i)
        StartEmisor(i);
}

void CSistemaEmisores::StopEmisor(uint32_t i) {
    if (!Usable(i)) return;
    // The flag outlasts the emitter: while it is set, Update does not create a new one for this
    // record.
    m_datos[i].parar = 1;
    if (m_datos[i].emisor) m_datos[i].emisor->StopEmision();
}

void CSistemaEmisores::StopEmision() {
    for (uint32_t i = 0; i < m_num; ++i)
        StopEmisor(i);
}

// Differs from StopEmisor in calling the emitter's Stop, the call made before deleting one,
// instead of StopEmision. The emitter object stays in its record.
void CSistemaEmisores::DetenEmisor(uint32_t i) {
    if (!Usable(i)) return;
    m_datos[i].parar = 1;
    if (m_datos[i].emisor) m_datos[i].emisor->Stop();
}

void CSistemaEmisores::SetSuelo(float altura, float restitucion) {
    // Kept in the system as well, because emitters created later take their floor from here.
    m_suelo = altura;
    m_restitucion = restitucion;
    for (uint32_t i = 0; m_datos && i < m_num; ++i)
        if (m_datos[i].emisor) m_datos[i].emisor->SetSuelo(altura, restitucion);
}

// This setter and the three after it only write the record; the emitter receives the values at its
// next step in Update. They check the index but not whether the record is in use.
void CSistemaEmisores::SetPosicionEmisor(uint32_t i, const float* v) {
    if (m_datos && i < m_num) Copia3(m_datos[i].pos, v);
}
void CSistemaEmisores::SetDireccionEmisor(uint32_t i, const float* v) {
    if (m_datos && i < m_num) Copia3(m_datos[i].dir, v);
}
void CSistemaEmisores::SetAceleracionEmisor(uint32_t i, const float* v) {
    if (m_datos && i < m_num) Copia3(m_datos[i].aceleracion, v);
}
void CSistemaEmisores::SetVelocidadEmisor(uint32_t i, const float* v) {
    if (m_datos && i < m_num) Copia3(m_datos[i].velocidad2, v);
}

CContornoBase* CSistemaEmisores::GetContorno() const {
    return m_dibujable ? &m_dibujable->m_contorno : nullptr;
}

bool CSistemaEmisores::IsVisible(int32_t frame) const {
    return m_dibujable && m_dibujable->m_sello == frame;
}

// Builds the emitter and the graphic object that draws it, and ties both to record i. The record
// gets the emitter only once everything has succeeded; on a failure it stays empty, so a later
// Update can try again.
void CSistemaEmisores::CreaEmisor(uint32_t i) {
    DatosEmisor& d = m_datos[i];
    if (d.tipo < 0 || d.tipo >= NUM_TIPOS_EMISOR_SPRITES || !m_dibujable) return;
    auto* emisor = new (std::nothrow) CEmisorSprites;
    if (!emisor) return;
    // Each record's particles come from a generator of its own, named after the system and the record.
    char semilla[64];
    SemillaEmisor(semilla, d.tipo, i, pos);
    // A kind whose library cannot be had is tried again at the next tick.
    if (emisor->Init(d.tipo, GetNumCreacionTipoEmisor(d.tipo), d.pos, d.dir, semilla) != 0) {
        delete emisor;
        return;
    }
    auto* grafico = new (std::nothrow) CObjetoGraficoParticulas(emisor);
    if (!grafico) {
        delete emisor;
        return;
    }
    grafico->m_modoDibujo = 2;
    emisor->StartEmision();
    m_dibujable->SetElemento(grafico, i);
    d.emisor = emisor;
    emisor->SetSuelo(m_suelo, m_restitucion);
    emisor->SetVida(d.vida);
}

void CSistemaEmisores::UpdateEmisor(uint32_t i) {
    DatosEmisor& d = m_datos[i];
    if (!d.emisor) return;
    // The end is checked before the step, so an emitter that finishes during this step is reported
    // at the next Update.
    d.terminado = d.emisor->IsTerminado() ? 1 : 0;
    if (d.terminado) return;
    d.emisor->SetOrigen(d.pos);
    d.emisor->SetVelocidadBase(d.dir);
    if (!IsCero(d.aceleracion)) d.emisor->SetAceleracion(d.aceleracion);
    // Set after dir, so a non-zero second speed wins; with a zero one the emitter keeps dir.
    if (!IsCero(d.velocidad2)) d.emisor->SetVelocidadBase(d.velocidad2);
    d.emisor->Update();
}

int32_t CSistemaEmisores::FrameDueno() const {
    CInstanciaGrafica* inst = dueno ? dueno->GetInstancia() : nullptr;
    IInstanciaModelo* modelo = inst ? inst->GetInstanciaModelo() : nullptr;
    // If any link from the owner to its model is missing, the frame counts as 0.
    return modelo ? int32_t(modelo->GetFrame()) : 0;
}

void CSistemaEmisores::Update() {
    if (!m_dibujable || !m_datos) {
        m_bTerminado = 1;
        return;
    }
    // With an owner the clock is its model's frame, which can jump back when an animation repeats;
    // without one it is the counter raised at the end of this method.
    if (dueno) m_tick = FrameDueno();
    Copia3(m_dibujable->m_pos, pos);
    Copia3(m_dibujable->m_posDibujo, pos);
    m_dibujable->m_angulo = m_dibujable->m_anguloDibujo = angulo;
    bool terminado = true;
    const int32_t t = m_tick;
    for (uint32_t i = 0; i < m_num; ++i) {
        DatosEmisor& d = m_datos[i];
        if (!d.usado) continue;
        // The window up to the start tick clears what a former pass of the animation left. With a
        // start at 20, frames 16 to 20 destroy the old emitter, and frame 20 then creates a fresh
        // one just below. Five frames are covered, so a clock that skips some can still hit the
        // window.
        if ((d.tickFin != -1 && t > d.tickFin) || (d.tickInicio - 4 <= t && t <= d.tickInicio)) {
            DestruyeEmisor(i);
            d.terminado = 1;
        }
        if (t >= d.tickInicio && !d.emisor && !d.parar) CreaEmisor(i);
        UpdateEmisor(i);
        // An auto-erased record is freed for good and skipped from the next Update on. Its
        // finished mark is cleared too, so the system still counts as unfinished in this pass and
        // can only finish in the next.
        if (d.autoBorrado && d.terminado) {
            DestruyeEmisor(i);
            d.usado = 0;
            d.terminado = 0;
        }
        if (!d.terminado) terminado = false;
    }
    if (!dueno) ++m_tick;
    m_bTerminado = terminado ? 1 : 0;
    // The particles moved: every view places them again at its next frame.
    m_dibujable->m_mascaraActualizadas = 0;
}

// Writes or reads the system in one fixed order: header, presence word, records with their
// emitters, then the outline. Reading needs a system that holds nothing yet. If it fails midway,
// the records read so far stay in place, which is why CObjetoChimenea discards the system then.
int32_t CSistemaEmisores::Serialize(int32_t e, CFlujoGrabacion* f) {
    uint8_t relleno[2] = {};
    // The count is read into a copy, so that m_num, which bounds the loops over the records, takes
    // it only after the range check.
    uint32_t n = m_num;
    if ((SerializeU8(e, &m_bIniciado, f) | SerializeU8(e, &m_bTerminado, f) | SerializeU8(e, &relleno[0], f) |
         SerializeU8(e, &relleno[1], f) | SerializeI32(e, &m_capa, f) | SerializeU32(e, &n, f) |
         SerializeI32(e, &m_tick, f) | SerializeI32(e, &m_escenario, f) | SerializeI32(e, &m_cero, f) |
         SerializeF32s(e, pos, 3, f) | SerializeF32(e, &m_radio, f) | SerializeF32(e, &m_altura, f) |
         SerializeF32(e, &m_suelo, f) | SerializeF32(e, &m_restitucion, f) | SerializeI32(e, &angulo, f)) !=
        0)
        return 1;
    if (!e) {
        if (m_datos || m_dibujable || n > MAX_EMISORES || m_capa < 0 || m_capa > 5 || !Finitos(pos, 3) ||
            !std::isfinite(m_suelo) || !std::isfinite(m_restitucion) || !TicksValidos(m_tick, -1)) {
            plat::Traza("Emisores: sistema de la partida no valido (%u emisores, capa %d)", unsigned(n),
                        int(m_capa));
            return 1;
        }
        m_num = n;
        // The owner is not part of the saved block, so whoever has one must set it again after
        // reading.
        dueno = nullptr;
    }
    uint32_t hay = m_datos ? 1 : 0;
    if (SerializeU32(e, &hay, f) != 0) return 1;
    if (!e && hay) {
        m_datos = m_num ? new (std::nothrow) DatosEmisor[m_num] : nullptr;
        // A system without records is written with the presence word at 0, so a 1 together with a
        // count of 0 also ends here as an error.
        if (!m_datos) return 1;
    }
    for (uint32_t i = 0; hay && i < m_num; ++i) {
        DatosEmisor& d = m_datos[i];
        uint8_t conEmisor = d.emisor ? 1 : 0;
        if ((SerializeU8(e, &d.usado, f) | SerializeU8(e, &d.terminado, f) | SerializeU8(e, &d.parar, f) |
             SerializeU8(e, &d.autoBorrado, f) | SerializeI32(e, &d.tipo, f) |
             SerializeI32(e, &d.tickInicio, f) | SerializeI32(e, &d.tickFin, f) |
             SerializeI32(e, &d.vida, f) | SerializeF32s(e, d.pos, 3, f) | SerializeF32s(e, d.dir, 3, f) |
             SerializeF32s(e, d.aceleracion, 3, f) | SerializeF32s(e, d.velocidad2, 3, f) |
             SerializeU8(e, &conEmisor, f)) != 0)
            return 1;
        // The emitter's place, speeds and life go to its sprites at every step.
        if (!e && !(CPoolSprites::IsLugarValido(d.pos) && CPoolSprites::IsVelocidadValida(d.dir) &&
                    CPoolSprites::IsVelocidadValida(d.aceleracion) &&
                    CPoolSprites::IsVelocidadValida(d.velocidad2) && d.vida >= 0 &&
                    d.vida <= CPoolSprites::MAX_VIDA && TicksValidos(d.tickInicio, d.tickFin))) {
            plat::Traza("Emisores: emisor %u de la partida no valido (ticks %d a %d)", unsigned(i),
                        int(d.tickInicio), int(d.tickFin));
            return 1;
        }
        // Only a record that had an emitter is followed by an emitter block. For the others Update
        // creates one when their tick allows it.
        if (!conEmisor) continue;
        if (!e) {
            // A kind out of range is read without an emitter: its block cannot be told apart then.
            if (d.tipo < 0 || d.tipo >= NUM_TIPOS_EMISOR_SPRITES) return 1;
            d.emisor = new (std::nothrow) CEmisorSprites;
            if (!d.emisor) return 1;
            char semilla[64];
            SemillaEmisor(semilla, d.tipo, i, pos);
            // Kind and generator name are given before the emitter reads its own block.
            d.emisor->SetTipoLectura(d.tipo, semilla);
        }
        if (d.emisor->Serialize(e, f) != 0) return 1;
    }
    if (!e) {
        // The drawable is made from the values just read, and each emitter is then tied to the
        // element with its record's index. Where no drawable can be had, the emitters are still
        // kept in their records.
        CreaDibujable(m_radio, m_altura);
        for (uint32_t i = 0; m_dibujable && m_datos && i < m_num; ++i) {
            if (!m_datos[i].emisor) continue;
            auto* grafico = new (std::nothrow) CObjetoGraficoParticulas(m_datos[i].emisor);
            if (!grafico) return 1;
            grafico->m_modoDibujo = 2;
            m_dibujable->SetElemento(grafico, i);
        }
    }
    // Without a drawable the outline is still written (empty) and read past.
    CContornoBase vacio;
    return (m_dibujable ? m_dibujable->m_contorno : vacio).Serialize(e, f);
}
