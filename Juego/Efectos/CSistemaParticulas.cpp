// The particle system: its records' lifetime rules by tick, its emitters and its drawable.
#include "Juego/Efectos/CSistemaParticulas.h"

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Figuras/CInstanciaGrafica.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <new>

namespace {

// Init and Serialize both refuse a larger count, so a number read from a saved game cannot size
// the record array beyond this.
constexpr uint32_t kMaxEmisores = 256;

// A system's ticks count up from 0 and an emitter's end is -1 (none) or a tick: the steps take
// differences and thirds of them, which a saved tick beyond this would overflow.
constexpr int32_t MAX_TICK_GRABADO = 1 << 30;

// An end before the start passes. At the limit the sum Update makes still fits in 32 bits: start 0
// and end 1073741824 give 1073741824 + 357913941 = 1431655765.
bool TicksValidos(int32_t inicio, int32_t fin) {
    return inicio >= 0 && inicio <= MAX_TICK_GRABADO && fin >= -1 && fin <= MAX_TICK_GRABADO;
}

// A null source writes zeros, so a null position or direction given to Init or the setters means
// the origin or no direction.
void Copia3(float* d, const float* s) {
    for (int k = 0; k < 3; ++k)
        d[k] = s ? s[k] : 0.0f;
}

// The comparison is exact: UpdateEmisor takes a zero vector as "not given", and however small a
// component is, it counts as given.
bool IsCero(const float* v) {
    return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f;
}

// The rule a kind follows through its ticks.
enum Regla { REGLA_REINICIO, REGLA_DURACION, REGLA_ALIENTO };
// The first test is a range over the kind constants, so a kind placed between those two also gets
// REGLA_DURACION. Kinds not named here fall to REGLA_REINICIO.
Regla GetRegla(int32_t tipo) {
    if (tipo >= PART_CHAPOTEO_ESTELA && tipo <= PART_CHAPOTEO_ESTELA_EMBARCACION_GORDA) return REGLA_DURACION;
    if (tipo == PART_VAHO) return REGLA_ALIENTO;
    return REGLA_REINICIO;
}

// The scenario's graphic scenario as the world's drawing side gives it (through the scenario's
// description); null for an index out of range or a scenario without one.
CEscenarioGrafico* GetGraficoEscenario(int32_t escenario) {
    return escenario >= 0 ? GetEscenarioGraficoAnimacion(escenario) : nullptr;
}

} // namespace

CSistemaParticulas::CSistemaParticulas() {
    m_azar.Set("PARTICULAS");
}

// On failure the system is left without records or drawable, but m_num keeps n, so the other
// methods must test m_datos or m_dibujable and not the count alone.
int32_t CSistemaParticulas::Init(int32_t escenario, const float* p, int32_t ang, uint32_t n, float radio,
                                 float altura, uint8_t capa, const char* semilla) {
    if (m_bIniciado) Free();
    m_num = n;
    m_bTerminado = 1;
    m_tick = 0;
    m_datos = nullptr;
    m_dibujable = nullptr;
    // The owner is cleared here, so a caller has to set dueno after Init, and again after a saved
    // game is read.
    dueno = nullptr;
    m_escenario = escenario;
    Copia3(pos, p);
    angulo = ang;
    m_capa = capa;
    m_radio = radio;
    m_altura = altura;
    m_azar.Set(semilla ? semilla : "PARTICULAS");
    if (n == 0 || n > kMaxEmisores) return 1;
    m_escenarioGrafico = GetGraficoEscenario(escenario);
    // CreaDibujable reads m_num, pos, angulo and m_capa, which is why they are stored before this
    // point.
    if (!m_escenarioGrafico || CreaDibujable(radio, altura) != 0) return 1;
    // The member initialisers of DatosEmisor make each record start unused and without an emitter.
    m_datos = new (std::nothrow) DatosEmisor[n];
    if (!m_datos) {
        m_escenarioGrafico->DestroyDibujable(m_dibujable);
        m_dibujable = nullptr;
        return 1;
    }
    m_bIniciado = 1;
    return 0;
}

// Overwrites m_dibujable without destroying what it pointed to: CambiaEscenario counts on this and
// keeps the old pointer itself. After a failure m_dibujable is null.
int32_t CSistemaParticulas::CreaDibujable(float radio, float altura) {
    // Any layer other than 0 becomes 2 here.
    m_dibujable = m_escenarioGrafico->CreateDibujable(m_capa ? 2 : 0);
    if (!m_dibujable) return 1;
    if (m_dibujable->SetNumElementos(m_num) != 0) {
        m_escenarioGrafico->DestroyDibujable(m_dibujable);
        m_dibujable = nullptr;
        return 1;
    }
    Copia3(m_dibujable->m_pos, pos);
    Copia3(m_dibujable->m_posDibujo, pos);
    m_dibujable->m_angulo = m_dibujable->m_anguloDibujo = angulo;
    // The default height of -1, or a radius of 0, leaves the drawable's outline as it was created.
    if (radio > 0.0f && altura >= 0.0f) m_dibujable->m_contorno.SetCilindro(radio, altura);
    return 0;
}

// The record owns its emitter, so this is where a running one is deleted. It works on a record
// without an emitter too, and leaves usado and terminado for the caller to set. The caller also
// checks that m_datos exists and i is in range.
void CSistemaParticulas::DestruyeEmisor(uint32_t i) {
    DatosEmisor& d = m_datos[i];
    if (d.emisor) {
        d.emisor->Stop();
        delete d.emisor;
        d.emisor = nullptr;
    }
    // The slot's wrapper goes with it; it never owned the emitter.
    if (m_dibujable && i < m_dibujable->GetNumElementos()) m_dibujable->SetElemento(nullptr, i);
}

// May be called repeatedly, since each pointer is nulled once released. m_num and m_bTerminado
// keep their values; the next Update sets the finished flag because there is no drawable.
void CSistemaParticulas::Free() {
    if (m_bIniciado && m_dibujable) {
        // A saved record may hold an emitter while marked unused: it goes too.
        for (uint32_t i = 0; m_datos && i < m_num; ++i)
            if (m_datos[i].usado || m_datos[i].emisor) {
                DestruyeEmisor(i);
                m_datos[i].terminado = 1;
            }
    }
    delete[] m_datos;
    m_datos = nullptr;
    // The drawable goes after the loop above, because DestruyeEmisor still empties its slots.
    if (m_escenarioGrafico && m_dibujable) m_escenarioGrafico->DestroyDibujable(m_dibujable);
    m_dibujable = nullptr;
    m_escenarioGrafico = nullptr;
    m_bIniciado = 0;
}

void CSistemaParticulas::SetEmisorEx(uint32_t i, int32_t tipo, uint8_t vida, const float* p, const float* dir,
                                     int32_t inicio, int32_t fin, int32_t extra) {
    if (!m_datos || i >= m_num) return;
    DatosEmisor& d = m_datos[i];
    // An emitter the record had is the caller's to have stopped first: it is dropped with its slot.
    if (d.emisor) DestruyeEmisor(i);
    // The whole record returns to its defaults, so acceleration, second velocity, plane, colours,
    // auto-delete and stop flags set earlier are lost. Their setters belong after this call.
    d = DatosEmisor{};
    d.usado = 1;
    d.tipo = tipo;
    d.tickInicio = inicio;
    d.tickFin = fin;
    d.vida = vida;
    Copia3(d.pos, p);
    Copia3(d.dir, dir);
    d.extra = extra;
}

void CSistemaParticulas::SetEmisor(uint32_t i, int32_t tipo, const float* p, const float* dir, int32_t inicio,
                                   int32_t fin, int32_t extra) {
    SetEmisorEx(i, tipo, 0, p, dir, inicio, fin, extra);
}

// CreaEmisor reads the plane only when it builds a PART_AGUA_CAYENDO emitter, so a change made
// while one runs waits for the next one built.
void CSistemaParticulas::SetPlanoEmisor(uint32_t i, float a, float b, float c, float dd) {
    if (!m_datos || i >= m_num) return;
    float* q = m_datos[i].plano;
    q[0] = a;
    q[1] = b;
    q[2] = c;
    q[3] = dd;
}

// The first three bytes go to the emitter as one colour and the last three as another, under the
// same conditions as the plane.
void CSistemaParticulas::SetColoresEmisor(uint32_t i, uint8_t r0, uint8_t g0, uint8_t b0, uint8_t r1,
                                          uint8_t g1, uint8_t b1) {
    if (!m_datos || i >= m_num) return;
    const uint8_t c[6] = {r0, g0, b0, r1, g1, b1};
    for (int k = 0; k < 6; ++k)
        m_datos[i].colores[k] = c[k];
}

// Needs a record already in use, so it has no effect before SetEmisor. REGLA_ALIENTO does not read
// the flag: its records are freed at their end in any case.
void CSistemaParticulas::SetAutoBorrado(uint32_t i, uint8_t flag) {
    if (Usable(i)) m_datos[i].autoBorrado = flag;
}

// With no emitter yet this only lifts the stop flag, and Update builds one when the record's start
// rule is met.
void CSistemaParticulas::StartEmisor(uint32_t i) {
    if (!Usable(i)) return;
    m_datos[i].parar = 0;
    if (m_datos[i].emisor) m_datos[i].emisor->StartEmision();
}

void CSistemaParticulas::StartEmision() {
    for (uint32_t i = 0; i < m_num; ++i)
        StartEmisor(i);
}

// The stop flag matters even without an emitter: Update will not build one while it is set. A
// running emitter stays in its slot and is still stepped until it reports itself finished.
void CSistemaParticulas::StopEmisor(uint32_t i) {
    if (!Usable(i)) return;
    m_datos[i].parar = 1;
    if (m_datos[i].emisor) m_datos[i].emisor->StopEmision();
}

void CSistemaParticulas::StopEmision() {
    for (uint32_t i = 0; i < m_num; ++i)
        StopEmisor(i);
}

// Differs from StopEmisor in calling the emitter's Stop, the call DestruyeEmisor makes before
// deleting. Here the emitter and its slot remain.
void CSistemaParticulas::DetenEmisor(uint32_t i) {
    if (!Usable(i)) return;
    m_datos[i].parar = 1;
    if (m_datos[i].emisor) m_datos[i].emisor->Stop();
}

// This and the next three setters only write the record; UpdateEmisor passes the values on at the
// next tick.
void CSistemaParticulas::SetPosicionEmisor(uint32_t i, const float* v) {
    if (m_datos && i < m_num) Copia3(m_datos[i].pos, v);
}
// Setting a zero vector does not halt a running emitter: UpdateEmisor skips zeros, so the emitter
// is not told of the change. The same holds for acceleration and velocity.
void CSistemaParticulas::SetDireccionEmisor(uint32_t i, const float* v) {
    if (m_datos && i < m_num) Copia3(m_datos[i].dir, v);
}
void CSistemaParticulas::SetAceleracionEmisor(uint32_t i, const float* v) {
    if (m_datos && i < m_num) Copia3(m_datos[i].aceleracion, v);
}
void CSistemaParticulas::SetVelocidadEmisor(uint32_t i, const float* v) {
    if (m_datos && i < m_num) Copia3(m_datos[i].velocidad2, v);
}

// d.emisor is assigned last, so each early return leaves the record without an emitter and nothing
// half built. Update sees the null pointer and can try again, while Serialize takes it as a bad
// record.
void CSistemaParticulas::CreaEmisor(uint32_t i) {
    DatosEmisor& d = m_datos[i];
    // The kind may come straight from a saved game, and this is where its range is checked.
    if (d.tipo < 0 || d.tipo >= NUM_TIPOS_PARTICULAS || !m_dibujable) return;
    auto* emisor = new (std::nothrow) CEmisorParticulas;
    if (!emisor) return;
    const float cero[3] = {};
    // Bubble kinds are initialised without a direction; a non-zero one reaches them afterwards
    // through UpdateEmisor.
    const bool burbujas = d.tipo >= PART_BUBBLES_SUPERFICIE && d.tipo <= PART_BUBBLES_ARPON;
    // A failed Init is tried again at the next tick.
    if (emisor->Init(d.tipo, d.pos, burbujas ? cero : d.dir, d.vida, d.extra) != 0) {
        delete emisor;
        return;
    }
    emisor->StartEmision();
    if (d.tipo == PART_AGUA_CAYENDO) {
        emisor->SetColores(d.colores, d.colores + 3);
        emisor->SetPlano(0, d.plano[0], d.plano[1], d.plano[2], d.plano[3]);
    }
    auto* grafico = new (std::nothrow) CObjetoGraficoParticulas(emisor);
    if (!grafico) {
        delete emisor;
        return;
    }
    grafico->m_modoDibujo = emisor->GetModoDibujo();
    m_dibujable->SetElemento(grafico, i);
    d.emisor = emisor;
}

// Without an emitter terminado keeps its value, so the 1 set by the restart rule in Update
// survives until a new emitter exists.
void CSistemaParticulas::UpdateEmisor(uint32_t i) {
    DatosEmisor& d = m_datos[i];
    if (!d.emisor) return;
    d.terminado = d.emisor->IsTerminado() ? 1 : 0;
    if (d.terminado) return;
    d.emisor->SetOrigen(d.pos);
    if (!IsCero(d.dir)) d.emisor->SetVelocidadBase(d.dir);
    if (!IsCero(d.aceleracion)) d.emisor->SetAceleracion(d.aceleracion);
    // Runs after the direction and through the same call, so a non-zero velocidad2 replaces dir as
    // the base velocity.
    if (!IsCero(d.velocidad2)) d.emisor->SetVelocidadBase(d.velocidad2);
    d.emisor->Update(m_azar);
}

// Gives 0 when the owner, its instance or its model is missing, and drops the fraction of the
// frame.
int32_t CSistemaParticulas::FrameDueno() const {
    CInstanciaGrafica* inst = dueno ? dueno->GetInstancia() : nullptr;
    IInstanciaModelo* modelo = inst ? inst->GetInstanciaModelo() : nullptr;
    return modelo ? int32_t(modelo->GetFrame()) : 0;
}

void CSistemaParticulas::Update() {
    if (!m_dibujable || !m_datos) {
        m_bTerminado = 1;
        return;
    }
    // The second position stands at the system, the first 10 units ahead along its angle.
    const double a = double(angulo) * 3.14159265358979323846 / 2147483648.0;
    Copia3(m_dibujable->m_posDibujo, pos);
    // The angle is a binary fraction where 2^31 is half a turn: angulo 1073741824 is a quarter
    // turn and puts this point at about pos + (0, 10, 0).
    m_dibujable->m_pos[0] = pos[0] + float(10.0 * std::cos(a));
    m_dibujable->m_pos[1] = pos[1] + float(10.0 * std::sin(a));
    m_dibujable->m_pos[2] = pos[2];
    m_dibujable->m_angulo = m_dibujable->m_anguloDibujo = angulo;
    bool terminado = true;
    for (uint32_t i = 0; i < m_num; ++i) {
        DatosEmisor& d = m_datos[i];
        // With an owner the counter follows its animation frame, so it can jump or go back. Record
        // 0's kind decides this for the whole system, even when that record is unused.
        if (i == 0 && dueno && d.tipo != PART_VAHO) m_tick = FrameDueno();
        if (!d.usado) continue;
        const int32_t t = m_tick;
        // A record freed in this tick still counts as running, so the system reports itself
        // finished at the next Update at the earliest.
        bool liberado = false;
        switch (GetRegla(d.tipo)) {
        // The emitter outlives its end tick: emission stops, but UpdateEmisor goes on stepping it.
        // With autoBorrado the record is freed once the emitter reports itself finished.
        case REGLA_DURACION:
            if (t >= d.tickInicio && !d.parar) {
                if (!d.emisor) CreaEmisor(i);
                if (d.emisor && (d.tickFin == -1 || t <= d.tickFin)) d.emisor->StartEmision();
            }
            UpdateEmisor(i);
            if (d.tickFin != -1 && t > d.tickFin) {
                if (d.autoBorrado) {
                    d.parar = 1;
                    if (d.emisor) d.emisor->StopEmision();
                    if (d.terminado) {
                        DestruyeEmisor(i);
                        d.usado = 0;
                        d.terminado = 0;
                        liberado = true;
                    }
                } else if (d.emisor) {
                    d.emisor->StopEmision();
                }
            }
            break;
        case REGLA_ALIENTO:
            // The breath rule advances the shared counter itself, since with an owner the
            // increment after the loop is skipped. Each record of this kind adds one.
            ++m_tick;
            // Starts only when the owner's frame equals tickInicio exactly; the counter is then
            // set to that tick so the end is measured from it.
            if (dueno && FrameDueno() == d.tickInicio && !d.parar) {
                if (!d.emisor) {
                    CreaEmisor(i);
                    m_tick = d.tickInicio;
                }
                if (d.emisor && m_tick <= d.tickFin) d.emisor->StartEmision();
            }
            UpdateEmisor(i);
            if (m_tick > d.tickFin) {
                if (d.emisor) d.emisor->StopEmision();
                d.parar = 1;
                // The record stays a further third of its length after emission stops. With start
                // 30 and end 60, emission stops at tick 61 and the record is freed at tick 71.
                if (m_tick > d.tickFin + (d.tickFin - d.tickInicio) / 3) {
                    DestruyeEmisor(i);
                    d.usado = 0;
                    d.terminado = 0;
                    liberado = true;
                }
            }
            break;
        case REGLA_REINICIO:
            // Dropping the emitter around the start tick comes before the creation step, so a
            // counter that returns to the start gets a fresh one: with tickInicio 10, ticks 6 to
            // 10 clear it and tick 10 builds the new one.
            if ((d.tickFin != -1 && t > d.tickFin) || (d.tickInicio - 4 <= t && t <= d.tickInicio)) {
                DestruyeEmisor(i);
                d.terminado = 1;
            }
            if (t >= d.tickInicio && !d.emisor && !d.parar) CreaEmisor(i);
            UpdateEmisor(i);
            if (d.autoBorrado && d.terminado) {
                DestruyeEmisor(i);
                d.usado = 0;
                d.terminado = 0;
                liberado = true;
            }
            break;
        }
        if (liberado || !d.terminado) terminado = false;
    }
    if (!dueno) ++m_tick;
    m_bTerminado = terminado ? 1 : 0;
    // The particles moved: every view places them again at its next frame.
    m_dibujable->m_mascaraActualizadas = 0;
}

void CSistemaParticulas::CambiaEscenario(int32_t escenario) {
    if (!m_dibujable || !m_escenarioGrafico) return;
    CEscenarioGrafico* nuevo = GetGraficoEscenario(escenario);
    if (!nuevo) return;
    // A fresh drawable in the new scenario takes the running emitters, each in a fresh wrapper.
    CEscenarioGrafico* viejo = m_escenarioGrafico;
    // Both old pointers are kept until the new drawable exists, so a failure puts the system back
    // as it was.
    CDibujable* anterior = m_dibujable;
    m_escenarioGrafico = nuevo;
    if (CreaDibujable(m_radio, m_altura) != 0) {
        m_escenarioGrafico = viejo;
        m_dibujable = anterior;
        return;
    }
    viejo->DestroyDibujable(anterior);
    m_escenario = escenario;
    for (uint32_t i = 0; i < m_num; ++i) {
        CEmisorParticulas* emisor = m_datos[i].emisor;
        if (!emisor) continue;
        auto* grafico = new (std::nothrow) CObjetoGraficoParticulas(emisor);
        if (grafico) grafico->m_modoDibujo = emisor->GetModoDibujo();
        // If the wrapper could not be allocated the slot is set to null: the emitter still runs,
        // but has nothing in the drawable.
        m_dibujable->SetElemento(grafico, i);
    }
}

bool CSistemaParticulas::IsVisible(int32_t frame) const {
    return m_dibujable && m_dibujable->m_sello == frame;
}

// One routine serves both directions: e non-zero writes, zero reads. An uninitialised system is
// just its flag, and reading that flag frees whatever this system held.
int32_t CSistemaParticulas::Serialize(int32_t e, CFlujoGrabacion* f) {
    uint8_t iniciado = m_bIniciado;
    if (SerializeU8(e, &iniciado, f) != 0) return 1;
    if (!iniciado) {
        if (!e) Free();
        return 0;
    }
    uint32_t estado = m_azar.GetEstado();
    uint32_t n = m_num;
    int32_t esc = m_escenario;
    float radio = m_radio, altura = m_altura;
    uint8_t capa = m_capa;
    if (SerializeU8(e, &m_bTerminado, f) | SerializeI32(e, &m_tick, f) | SerializeI32(e, &esc, f) |
        SerializeU32(e, &n, f) | SerializeF32s(e, pos, 3, f) | SerializeI32(e, &angulo, f) |
        SerializeU8(e, &capa, f) | SerializeF32(e, &radio, f) | SerializeF32(e, &altura, f) |
        SerializeU32(e, &estado, f))
        return 1;
    if (!e) {
        // Init resets the counter to 0 and the finished flag to 1, so the values just read are set
        // aside and put back after it. The generator's state also has to follow Init, which seeds
        // it anew.
        const int32_t tick = m_tick;
        const uint8_t terminado = m_bTerminado;
        if (n == 0 || n > kMaxEmisores || !TicksValidos(tick, -1) ||
            Init(esc, pos, angulo, n, radio, altura, capa) != 0) {
            plat::Traza("Particulas: el sistema de la partida no se rehace (%u emisores, escenario %d)",
                        unsigned(n), int(esc));
            return 1;
        }
        m_tick = tick;
        m_bTerminado = terminado;
        m_azar.SetEstado(estado);
    }
    for (uint32_t i = 0; i < m_num; ++i) {
        DatosEmisor& d = m_datos[i];
        // Tells the reader whether an emitter's own block follows the record.
        uint8_t conEmisor = d.emisor ? 1 : 0;
        if (SerializeU8(e, &d.usado, f) | SerializeU8(e, &d.terminado, f) | SerializeU8(e, &d.parar, f) |
            SerializeU8(e, &d.autoBorrado, f) | SerializeI32(e, &d.tipo, f) |
            SerializeI32(e, &d.tickInicio, f) | SerializeI32(e, &d.tickFin, f) | SerializeU8(e, &d.vida, f) |
            SerializeF32s(e, d.pos, 3, f) | SerializeF32s(e, d.dir, 3, f) |
            SerializeF32s(e, d.aceleracion, 3, f) | SerializeF32s(e, d.velocidad2, 3, f) |
            SerializeI32(e, &d.extra, f) | SerializeDatos(f, e, d.colores, 6) |
            SerializeF32s(e, d.plano, 4, f) | SerializeU8(e, &conEmisor, f))
            return 1;
        if (!e && !TicksValidos(d.tickInicio, d.tickFin)) {
            plat::Traza("Particulas: emisor %u de la partida no valido (ticks %d a %d)", unsigned(i),
                        int(d.tickInicio), int(d.tickFin));
            return 1;
        }
        if (!conEmisor) continue;
        if (!e) {
            // The record must be read by now, as CreaEmisor builds from its kind, position,
            // direction and other values; the emitter's Serialize then reads its block.
            CreaEmisor(i);
            if (!d.emisor) return 1;
        }
        if (d.emisor->Serialize(e, f) != 0) return 1;
    }
    return 0;
}
