// The list-only effect objects: their saved blocks, read back range-checked, and the sticky model's fade.
#include "Juego/Efectos/ObjetosEfectoLista.h"

#include "Juego/Efectos/CObjetoAnimBink.h"
#include "Juego/Efectos/CObjetoHumoBote.h"
#include "Juego/Efectos/ObjetosAgua.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

namespace {

// Sets the exclusive upper bound for scenario indices read from a save, so EscenarioValido accepts
// up to 65535.
constexpr int32_t MAX_ESCENARIO = 1 << 16;

// NaN and both infinities fail this test. The range comparisons in the readers cover integers
// only, so a broken float must be caught here before it reaches an emitter or a step.
bool Finitos(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// -1 passes because it is the value ResetPropio leaves in an object without a scenario.
bool EscenarioValido(int32_t e) {
    return e >= -1 && e < MAX_ESCENARIO;
}

// 0 is valid: it marks an entry that never had an emitter, and the readers then skip Prepara.
bool PoolValido(int32_t n) {
    return n >= 0 && n <= CEfectoNube::MAX_POOL;
}

constexpr int32_t MAX_RADIO = 1 << 12;

float Punto(const float* a, const float* b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Returns 1, the failure code of SerializePropio, so a reader can trace and fail in one return.
int32_t Fuera(const char* tipo) {
    plat::Traza("%s: registro fuera de rango en la partida", tipo);
    return 1;
}

} // namespace

// The reset comes first and clears pos, so p must not point into this object's own pos. Pool and
// life are stored unchecked, and the result of Prepara tells whether an emitter could be built
// from them.
int32_t CObjetoHumoGas::Crea(int32_t esc, const float* p, int32_t pool, int32_t vida, int32_t cuenta,
                             uint8_t sust) {
    ResetPropio();
    m_cargado = 1;
    escenario = esc;
    for (int k = 0; k < 3; ++k)
        pos[k] = p[k];
    tamPool = pool;
    vidaParticula = vida;
    cuentaAtras = cuenta > 0 ? cuenta : 0;
    sustractivo = sust ? 1 : 0;
    // Particles per tick, usually a fraction: a pool of 50 with a life of 20 gives 2.5. A life of
    // 0 or less gives 0 here and makes Prepara fail.
    ritmo = vida > 0 ? float(pool) / float(vida) : 0.0f;
    return Prepara();
}

int32_t CObjetoHumoGas::Prepara() {
    // The life is tested first, so PreparaNube never runs with a life of 0 or less.
    if (vidaParticula <= 0 ||
        PreparaNube(escenario, pos, tamPool, vidaParticula, sustractivo ? IMAGEN_SUSTRACTIVO : IMAGEN_ADITIVO,
                    sustractivo, 30.0f, 60.0f, 0) != 0)
        return 1;
    // Nothing is emitted until Tick works out its own count for the step.
    m_emisor.GetParametros().porTick = 0;
    return 0;
}

void CObjetoHumoGas::Tick() {
    if (!m_preparado) return;
    // Emission stops when the countdown runs out; it runs on for the last particles' life.
    if (cuentaAtras <= 0) m_emisor.Stop();
    // The countdown halts at minus the particle life, which is the value IsTerminado waits for and
    // the lowest one SerializePropio reads back. A count of 100 with a life of 20 ends after 120
    // ticks.
    if (cuentaAtras > -vidaParticula) --cuentaAtras;
    // Carries the rounding error from tick to tick so that the average stays at ritmo. At 2.5 the
    // count goes 0, 3, 2, 3, 2, while acumulado goes from 0 to 2.5, 2.0, 2.5 and so on.
    const int32_t n = int32_t(std::lround(acumulado));
    m_emisor.GetParametros().porTick = n;
    acumulado += ritmo - float(n);
    Paso();
}

void CObjetoHumoGas::ResetPropio() {
    CEfectoNube::ResetPropio();
    escenario = -1;
    vidaParticula = cuentaAtras = tamPool = 0;
    sustractivo = 0;
    pos[0] = pos[1] = pos[2] = 0.0f;
    acumulado = ritmo = 0.0f;
}

// Writes and reads through the same calls, with e telling which. The range checks run only on
// reading. A cloud saved after its countdown ran out needs no extra flag, because the first Tick
// stops the rebuilt emitter again before stepping it.
int32_t CObjetoHumoGas::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    // Two places in the block without a field: 0 goes out, and whatever is read is dropped.
    int32_t reservado = 0, sinUso = 0;
    if ((SerializeI32(e, &escenario, f) | SerializeI32(e, &reservado, f) |
         SerializeI32(e, &vidaParticula, f) | SerializeI32(e, &cuentaAtras, f) |
         SerializeI32(e, &tamPool, f) | SerializeI32(e, &sinUso, f) | SerializeU8(e, &sustractivo, f) |
         SerializeHueco(e, 3, f) | SerializeF32s(e, pos, 3, f) | SerializeF32(e, &acumulado, f) |
         SerializeF32(e, &ritmo, f)) != 0)
        return 1;
    if (e) return 0;
    // Life is checked against 0 and INT16_MAX, and the countdown may not lie below minus that
    // life, the point where Tick stops it.
    if (!EscenarioValido(escenario) || !PoolValido(tamPool) || vidaParticula < 0 || vidaParticula > INT16_MAX ||
        cuentaAtras < -vidaParticula || sustractivo > 1 || !Finitos(pos, 3) || !std::isfinite(acumulado) ||
        !std::isfinite(ritmo))
        return Fuera("HUMO_GAS");
    // A list entry (no pool) stays without an emitter and ends at its first tick.
    if (tamPool > 0 && vidaParticula > 0 && Prepara() != 0) return Fuera("HUMO_GAS");
    return 0;
}

// A null dir means no direction and gives a zero velocity. Negative radius and countdown become 0,
// while the pool is left for PreparaNube to accept or refuse.
int32_t CObjetoFuego::Crea(int32_t esc, const float* p, const float* dir, int32_t radio, int32_t pool,
                           int32_t cuenta) {
    ResetPropio();
    m_cargado = 1;
    escenario = esc;
    for (int k = 0; k < 3; ++k) {
        pos[k] = p[k];
        direccion[k] = dir ? dir[k] : 0.0f;
    }
    radioDisco = radio > 0 ? radio : 0;
    tamPool = pool;
    cuentaAtras = cuenta > 0 ? cuenta : 0;
    return Prepara();
}

int32_t CObjetoFuego::Prepara() {
    if (PreparaNube(escenario, pos, tamPool, VIDA_LLAMA, IMAGEN, 0, float(radioDisco) + 10.0f, 60.0f, 0) != 0)
        return 1;
    ParametrosParticulas& p = m_emisor.GetParametros();
    p.radioDisco = radioDisco;
    // Spreads the pool over one flame's life: 90 / 20 gives 4 a tick. A pool below 20 would divide
    // to 0 and show nothing, hence the minimum of 1.
    p.porTick = std::max(1, tamPool / VIDA_LLAMA);
    for (int k = 0; k < 3; ++k)
        p.velocidad[k] = direccion[k];
    // Flames glow: added, yellow to dark red.
    p.flagsAspecto = ParametrosParticulas::COLOR_LINEAL | ParametrosParticulas::ADITIVO;
    const uint8_t inicial[4] = {255, 200, 80, 255}, final_[4] = {120, 20, 0, 0};
    std::copy(inicial, inicial + 4, p.colorInicial);
    std::copy(final_, final_ + 4, p.colorFinal);
    return 0;
}

void CObjetoFuego::Tick() {
    if (!m_preparado) return;
    if (cuentaAtras <= 0) m_emisor.Stop();
    // Runs on to -20, so the last flames can burn out after emission stops: a count of 60 ends
    // after 80 ticks.
    if (cuentaAtras > -VIDA_LLAMA) --cuentaAtras;
    Paso();
}

void CObjetoFuego::ResetPropio() {
    CEfectoNube::ResetPropio();
    escenario = -1;
    radioDisco = tamPool = cuentaAtras = 0;
    for (int k = 0; k < 3; ++k)
        direccion[k] = pos[k] = 0.0f;
}

int32_t CObjetoFuego::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    if ((SerializeI32(e, &escenario, f) | SerializeI32(e, &radioDisco, f) | SerializeI32(e, &tamPool, f) |
         SerializeI32(e, &cuentaAtras, f) | SerializeF32s(e, direccion, 3, f) |
         SerializeF32s(e, pos, 3, f)) != 0)
        return 1;
    if (e) return 0;
    // The radius must lie in 0..4096 and the countdown may not be below -20, the lowest value Tick
    // leaves.
    if (!EscenarioValido(escenario) || !PoolValido(tamPool) || radioDisco < 0 || radioDisco > MAX_RADIO ||
        cuentaAtras < -VIDA_LLAMA || !Finitos(direccion, 3) || !Finitos(pos, 3))
        return Fuera("FUEGO");
    if (tamPool > 0 && Prepara() != 0) return Fuera("FUEGO");
    return 0;
}

// Copies the fields and lets Prepara judge them. When it refuses, the second reset clears the
// fields too, so a failed call leaves an empty trail that IsTerminado reports as ended. The
// shooter is only referred to, never deleted here.
int32_t CObjetoArpon::Crea(CBicho* b, const float* dst, const float* org, const float* paso,
                           const float* pasoEm) {
    ResetPropio();
    m_cargado = 1;
    tirador = b;
    for (int k = 0; k < 3; ++k) {
        destino[k] = dst[k];
        origen[k] = org[k];
        pasoTick[k] = paso[k];
        pasoEmisores[k] = pasoEm[k];
    }
    if (Prepara()) return 0;
    ResetPropio();
    return 1;
}

// Projects the way from target to origin onto the step and divides by the step's squared length.
// With the target at x = 100, the origin at 0 and a step of 10, it gives -1000 / 100 = -10: ten
// ticks still to go.
float CObjetoArpon::TicksPasados() const {
    const float p2 = Punto(pasoTick, pasoTick);
    // Written as a negation so that NaN also takes this way out, before the division.
    if (!(p2 > 0.0f)) return 0.0f;
    const float d[3] = {origen[0] - destino[0], origen[1] - destino[1], origen[2] - destino[2]};
    return Punto(d, pasoTick) / p2;
}

// Sets m_activo from the shooter and the steps alone. The particle system may be missing while the
// trail still counts as active, so its end does not depend on what could be drawn.
bool CObjetoArpon::Prepara() {
    m_sistema.reset();
    m_activo = false;
    const float lTick = std::sqrt(Punto(pasoTick, pasoTick)), lEm = std::sqrt(Punto(pasoEmisores, pasoEmisores));
    if (!tirador || !(lTick > 0.0f) || !(lEm > 0.0f)) return false;
    m_activo = true;
    // The emitters from where the harpoon is now to the target, each started as it passes.
    const float ticks = -TicksPasados();
    // Ticks the harpoon needs from one emitter to the next: emitters 25 apart at 10 a tick give
    // 2.5.
    const float porEmisor = lEm / lTick;
    // Ten ticks to go at 2.5 per emitter make 4 emitters. A harpoon already past the target still
    // gets 1. The clamp works on the float, before the conversion, so a huge distance cannot
    // overflow the integer.
    const int32_t n = int32_t(std::clamp(std::ceil(std::max(ticks, 0.0f) / porEmisor), 1.0f, float(MAX_EMISORES)));
    m_sistema.reset(new (std::nothrow) CSistemaParticulas);
    const int32_t escenario = tirador->GetEscenario();
    // Drawn only where the scenario is: the trail's end follows the fields either way.
    if (m_sistema && m_sistema->Init(escenario, origen, 0, uint32_t(n), 20.0f, 20.0f, 0, "ARPON") == 0) {
        const float cero[3] = {};
        for (int32_t i = 0; i < n; ++i) {
            const float p[3] = {origen[0] + float(i) * pasoEmisores[0], origen[1] + float(i) * pasoEmisores[1],
                                origen[2] + float(i) * pasoEmisores[2]};
            // Truncated to whole ticks: at 2.5 per emitter the starts are 0, 2, 5 and 7, and each
            // emitter runs for 10 ticks.
            const int32_t inicio = int32_t(float(i) * porEmisor);
            m_sistema->SetEmisor(uint32_t(i), PART_BUBBLES_ARPON, p, cero, inicio, inicio + TICKS_EMISOR, 0);
        }
    } else {
        m_sistema.reset();
    }
    return true;
}

void CObjetoArpon::Free() {
    m_sistema.reset();
    m_activo = false;
    CObjetoEspecialMapa::Free();
}

void CObjetoArpon::Tick() {
    if (!m_activo) return;
    // The origin moves even without a particle system, because IsTerminado measures the end from
    // it.
    for (int k = 0; k < 3; ++k)
        origen[k] += pasoTick[k];
    if (m_sistema) m_sistema->Update();
}

// In the example of ten ticks to the target, the trail ends at tick 60, once the origin is 50
// steps past it.
bool CObjetoArpon::IsTerminado() const {
    return !m_activo || TicksPasados() >= float(VIDA_BURBUJAS);
}

void CObjetoArpon::ResetPropio() {
    m_sistema.reset();
    m_activo = false;
    tirador = nullptr;
    for (int k = 0; k < 3; ++k)
        destino[k] = origen[k] = pasoTick[k] = pasoEmisores[k] = 0.0f;
}

int32_t CObjetoArpon::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    // A shooter that cannot be found again leaves nothing to draw the trail from.
    if (SerializeRefBicho(e, &tirador, f) != 0) return 1;
    if ((SerializeF32s(e, destino, 3, f) | SerializeF32s(e, origen, 3, f) | SerializeF32s(e, pasoTick, 3, f) |
         SerializeF32s(e, pasoEmisores, 3, f)) != 0)
        return 1;
    if (e) return 0;
    if (!(Finitos(destino, 3) && Finitos(origen, 3) && Finitos(pasoTick, 3) && Finitos(pasoEmisores, 3)))
        return Fuera("ARPON");
    // The result is ignored on purpose: without a shooter or a step m_activo stays false, so the
    // game still loads and this object simply counts as ended.
    Prepara();
    return 0;
}

void CObjetoPegable::Free() {
    m_modelo.Close();
    CObjetoEspecialMapa::Free();
}

void CObjetoPegable::Tick() {
    m_modelo.Tick();
    // Counts only while fading, and stops at 0, since a negative count would be refused when read
    // back.
    if (m_desapareciendo && m_cuentaRetirada > 0) --m_cuentaRetirada;
}

// A second call restarts the countdown. With 0 or less the object counts as ended at once.
void CObjetoPegable::Desaparece(int32_t ticks) {
    m_desapareciendo = 1;
    m_cuentaRetirada = ticks > 0 ? ticks : 0;
}

void CObjetoPegable::ResetPropio() {
    m_modelo.Close();
    m_desapareciendo = 0;
    m_cuentaRetirada = 0;
}

int32_t CObjetoPegable::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    int32_t r = SerializeU8(e, &m_desapareciendo, f) | SerializeI32(e, &m_cuentaRetirada, f);
    // Each later stage runs only if the ones before it succeeded.
    if (r == 0) r = m_modelo.SerializeBloque(e, f);
    if (r == 0)
        r = SerializeF32s(e, m_modelo.GetPosicionRef(), 3, f) |
            SerializeRefEnte(e, m_modelo.GetSectorRef(), f);
    if (r == 0) r = m_modelo.Serialize(e, f);
    if (r == 0 && !e && (m_desapareciendo > 1 || m_cuentaRetirada < 0 || !Finitos(m_modelo.GetPosicion(), 3)))
        r = Fuera("PEGABLE_Y_DESAPARECIBLE");
    // A failed read closes the partly read model and clears the fade. A failed write leaves the
    // live object as it was.
    if (r != 0 && !e) ResetPropio();
    return r != 0 ? 1 : 0;
}

// Null stands for both an unknown kind, such as 10, and a failed allocation. The caller owns the
// new object, which is still empty.
std::unique_ptr<CObjetoEspecialMapa> CreateObjetoEfectoLista(int32_t tipo) {
    CObjetoEspecialMapa* o = nullptr;
    switch (tipo) {
    case TOE_HUMO_BOTE:
        o = new (std::nothrow) CObjetoHumoBote;
        break;
    case TOE_HUMO_GAS:
        o = new (std::nothrow) CObjetoHumoGas;
        break;
    case TOE_ARPON:
        o = new (std::nothrow) CObjetoArpon;
        break;
    case TOE_PEGABLE:
        o = new (std::nothrow) CObjetoPegable;
        break;
    case TOE_FUEGO:
        o = new (std::nothrow) CObjetoFuego;
        break;
    case TOE_DUCHA:
        o = new (std::nothrow) CObjetoDucha;
        break;
    case TOE_CAIDITA_AGUA:
        o = new (std::nothrow) CObjetoCaiditaAgua;
        break;
    case TOE_ANIM_BINK:
        o = new (std::nothrow) CObjetoAnimBink;
        break;
    default:
        break;
    }
    return std::unique_ptr<CObjetoEspecialMapa>(o);
}
