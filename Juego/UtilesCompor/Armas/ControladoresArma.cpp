// The eight weapon-use controllers: the single-shot firearms (pistol, short rifle, sniper rifle,
// sub-machine gun), the harpoon, the grenade launcher and the bazooka with their flight time, and the
// machine gun's swept burst.
#include "Juego/UtilesCompor/Armas/ControladoresArma.h"

#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/EfectosInteraccion.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/UtilesCompor/Interacciones/InteraccionesFila.h"
#include "Plataforma/Traza.h"
#include "utils/Geometria/AnguloBinario.h"
#include "utils/Grabacion/Serializacion.h"
#include "Sonido/CGestorDatosSonido.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {

// Turns a fire order into its effects. A shot first records the shooter and the target, then sends
// sounds, noise, ground marks or the impact from those records. Firearms and the harpoon act at
// once; the projectile controller stores a tick count and the machine gun a sweep, and their
// Update methods play these out later. The Serialize methods here save or restore that pending
// state after the base part, and free the controller on failure. CreateControladorArma picks the
// class for a weapon kind.
constexpr int32_t CAUSA_ARPON = 0, CAUSA_PISTOLA = 1, CAUSA_RIFLE = 4, CAUSA_RIFLECORTO = 5, CAUSA_METRALLETA = 6,
                  CAUSA_SUBFUSIL = 7;
// A soldier's pistol does less than the cause table's pistol.
constexpr int32_t kValorPistola = 51;
// The shot table's rows of a grenade's or rocket's hit: in the shooter's scenario, in another one.
constexpr int32_t FILA_PROYECTIL = 5, FILA_PROYECTIL_OTRO_ESCENARIO = 6;
// A bullet puff: its picture's size, frames, display value and speed.
constexpr float kTamanoHumo = 10.0f, kVelocidadHumo = 0.5f;
// Seven frames at speed 0.5 keep a puff alive for 14 updates.
constexpr int32_t kFotogramasHumo = 7, kVisualizacionHumo = 5;

void Copia(float* d, const float* s) {
    std::memcpy(d, s, 3 * sizeof(float));
}

// The full distance, height included; the burst geometry also needs the horizontal one and works
// that out itself.
float Distancia(const float* a, const float* b) {
    const double dx = double(b[0]) - a[0], dy = double(b[1]) - a[1], dz = double(b[2]) - a[2];
    return float(std::sqrt(dx * dx + dy * dy + dz * dz));
}

const char* NombreDe(const CBicho* b) {
    return b ? b->GetNombre() : "-";
}

} // namespace

// Any roll is folded onto the three names: 7 % 3 = 1 gives the second one.
const char* GetNombreHumo(uint32_t tirada) {
    static const char* const kNombres[3] = {"BalaExpl_1_1", "BalaExpl_2_1", "BalaExpl_3_1"};
    return kNombres[tirada % 3];
}

// The harpoon's cause is 0, so "no cause" has to be -1. The grenade launcher and the bazooka get
// -1 because their hit goes through a row of the shot table instead.
int32_t GetCausaControlador(int32_t tipo) {
    switch (tipo) {
    case CControladorArma::METRALLETA:
        return CAUSA_METRALLETA;
    case CControladorArma::PISTOLA:
        return CAUSA_PISTOLA;
    case CControladorArma::RIFLE_CORTO:
        return CAUSA_RIFLECORTO;
    case CControladorArma::RIFLE_FRANCO:
        return CAUSA_RIFLE;
    case CControladorArma::ARPON:
        return CAUSA_ARPON;
    case CControladorArma::SUBFUSIL:
        return CAUSA_SUBFUSIL;
    default:
        return -1;
    }
}

// Shared codes of the kinds that make noise.

void CControladorConCodigos::SetCodigosComunes(uint32_t disparo) {
    m_codigos.disparo = disparo;
    m_codigos.ruido = CodigoSonido("DISP");
    m_codigos.fogueo = CodigoSonido("FOGU");
    m_codigos.impacto = CodigoSonido("PIN1");
}

void CControladorConCodigos::Traza(const char* que) const {
    plat::Traza("Disparo %s: arma %d %s %s (%.0f %.0f %.0f)", NombreDe(m_pBicho), int(m_tipo), que,
                NombreDe(m_blanco.bicho.Get()), double(m_blanco.pos[0]), double(m_blanco.pos[1]),
                double(m_blanco.pos[2]));
}

// The single-shot firearms.

void CControladorTiro::SetCodigos() {
    uint32_t disparo = CodigoSonido("DRFL");
    if (m_tipo == PISTOLA) {
        CServiciosMundo* m = GetServiciosMundo();
        const bool amigo = m_pBicho && m->IsBandoAmigo(m->GetBandoLocal(), m_pBicho->GetBando());
        disparo = CodigoSonido(amigo ? "PIST" : "PIS2");
    }
    SetCodigosComunes(disparo);
}

void CControladorTiro::Impacto() {
    EnviaImpacto(GetCausaControlador(m_tipo), m_tipo == PISTOLA ? kValorPistola : -1);
}

// Only the sniper's puff needs stepping here, since the shot itself is complete when the fire
// method returns.
void CControladorTiro::Update() {
    if (!m_pHumo) return;
    m_pHumo->Update();
    if (m_pHumo->IsAcabado()) m_pHumo.reset();
}

void CControladorTiro::DisparaAlAire() {
    m_tirador.Set(m_pBicho, false);
    m_blanco.SetNinguno();
    EmiteSonidosDisparo();
    Traza("al aire");
}

// Unlike ASuelo, this also marks the ground where the round lands. The emitters take no arguments,
// so the shooter and the target must be recorded before they are called.
void CControladorTiro::APunto(const CLugar& p, int32_t escenario, bool ventana) {
    m_tirador.Set(m_pBicho, ventana);
    m_blanco.SetPunto(p.pos, escenario);
    EmiteSonidosDisparo();
    EmiteRuidoImpacto();
    CreaImpactoSuelo();
    Traza("a un punto");
}

void CControladorTiro::ASuelo(const CLugar& p, int32_t escenario, bool ventana) {
    m_tirador.Set(m_pBicho, ventana);
    m_blanco.SetSuelo(p.pos, escenario);
    EmiteSonidosDisparo();
    EmiteRuidoImpacto();
    Traza("al suelo");
}

// An aim point outside the unit's volume is a miss. It is passed on as a shot at that position,
// with the unit's sector, so the noises still sound but no impact is sent. A null aim point counts
// as a hit.
void CControladorTiro::ABicho(CBicho* b, const float* mira, bool ventana) {
    if (!b) return;
    if (mira && !IsPuntoEnVolumen(b, mira)) {
        CLugar lugar;
        Copia(lugar.pos, mira);
        lugar.sector = b->GetSector();
        ventana ? DisparaAPosicionDesdeVentana(lugar) : DisparaAPosicion(lugar);
        return;
    }
    m_tirador.Set(m_pBicho, ventana);
    m_blanco.SetBicho(b);
    EmiteSonidosDisparo();
    EmiteRuidoImpacto();
    Traza("a");
    Impacto();
}

void CControladorTiro::ADummy(CDummy* d, bool ventana) {
    if (!d) return;
    m_tirador.Set(m_pBicho, ventana);
    m_blanco.SetDummy(d);
    EmiteSonidosDisparo();
    EmiteRuidoImpacto();
    Traza("al doble de");
    Impacto();
}

void CControladorTiro::APosicion(const CLugar& lugar, bool ventana) {
    m_tirador.Set(m_pBicho, ventana);
    m_blanco.SetLugar(lugar);
    EmiteSonidosDisparo();
    EmiteRuidoImpacto();
    Traza("a la posicion");
    if (m_tipo != RIFLE_FRANCO || !lugar.sector || !m_bGenerador) return;
    // A sniper's miss shows where the bullet struck; the next miss replaces the puff.
    const char* nombre = GetNombreHumo(m_aleatorio.Next());
    // The new puff is created before the old one is deleted. If it cannot be shown the result is
    // null, and the old puff goes all the same.
    m_pHumo.reset(CreateHumoDisparo(nombre, lugar, kTamanoHumo, kFotogramasHumo, kVisualizacionHumo, kVelocidadHumo));
}

// The puff belongs to this class, so it is dropped here before the base frees its own part.
void CControladorTiro::Free() {
    m_pHumo.reset();
    CControladorArma::Free();
}

void CControladorTiro::ClearBicho() {
    m_pHumo.reset();
    CControladorArma::ClearBicho();
}

// After the base part only the sniper rifle has more to save. An unjoined controller ends right
// after the base, in both directions, so the reader must find the same joined flag and kind to
// stay in step with the stream.
int32_t CControladorTiro::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (SerializeBase(bEscribe, flujo) != 0) {
        Free();
        return 1;
    }
    if (!m_bUnido) return 0;
    // The generator is set up first so that the saved state can then replace the fresh one. If the
    // record holds no generator, the state written back below is simply the one just read from it.
    if (!bEscribe) SetGenerador();
    if (m_tipo != RIFLE_FRANCO) return 0;
    // The sniper's generator: a presence word, its valid byte, its state and a spare word.
    uint32_t presente = m_bGenerador ? 1 : 0, estado = m_aleatorio.GetEstado(), libre = 0;
    // The valid byte, the state and the spare word follow only when the presence word is 1;
    // reading them without it would shift everything after.
    uint8_t valido = m_bGenerador;
    if (SerializeU32(bEscribe, &presente, flujo) || presente > 1 ||
        (presente && (SerializeU8(bEscribe, &valido, flujo) || SerializeU32(bEscribe, &estado, flujo) ||
                      SerializeU32(bEscribe, &libre, flujo) || valido > 1))) {
        Free();
        return 1;
    }
    if (!bEscribe) {
        m_bGenerador = presente && valido ? 1 : 0;
        m_aleatorio.SetEstado(estado);
    }
    return 0;
}

// The harpoon: no sound and no noise.

void CControladorArpon::DisparaAPunto(const CLugar& p) {
    // A missing holder gives scenario -1. The window variants take the scenario from the caller,
    // because the target may lie in another one than the holder.
    m_tirador.Set(m_pBicho, false);
    m_blanco.SetPunto(p.pos, m_pBicho ? m_pBicho->GetEscenario() : -1);
    CreaImpactoSuelo();
    Traza("a un punto");
}

void CControladorArpon::DisparaAPuntoDesdeVentana(const CLugar& p, int32_t escenario) {
    m_tirador.Set(m_pBicho, true);
    m_blanco.SetPunto(p.pos, escenario);
    CreaImpactoSuelo();
    Traza("a un punto");
}

void CControladorArpon::DisparaASuelo(const CLugar& p) {
    m_tirador.Set(m_pBicho, false);
    m_blanco.SetSuelo(p.pos, m_pBicho ? m_pBicho->GetEscenario() : -1);
}

void CControladorArpon::DisparaASueloDesdeVentana(const CLugar& p, int32_t escenario) {
    m_tirador.Set(m_pBicho, true);
    m_blanco.SetSuelo(p.pos, escenario);
}

// The shooter is recorded before the aim test, so a miss still leaves a complete shooter and
// place. Nothing else happens on a miss: the place is stored and no impact is sent.
void CControladorArpon::ABicho(CBicho* b, const float* mira, bool ventana) {
    if (!b) return;
    m_tirador.Set(m_pBicho, ventana);
    if (mira && !IsPuntoEnVolumen(b, mira)) {
        CLugar l;
        Copia(l.pos, mira);
        l.sector = b->GetSector();
        m_blanco.SetLugar(l);
        return;
    }
    m_blanco.SetBicho(b);
    Traza("a");
    EnviaImpacto(CAUSA_ARPON, -1);
}

void CControladorArpon::ADummy(CDummy* d, bool ventana) {
    if (!d) return;
    m_tirador.Set(m_pBicho, ventana);
    m_blanco.SetDummy(d);
    Traza("al doble de");
    EnviaImpacto(CAUSA_ARPON, -1);
}

void CControladorArpon::DisparaAPosicion(const CLugar& l) {
    m_tirador.Set(m_pBicho, false);
    m_blanco.SetLugar(l);
}

void CControladorArpon::DisparaAPosicionDesdeVentana(const CLugar& l) {
    m_tirador.Set(m_pBicho, true);
    m_blanco.SetLugar(l);
}

// Grenade launcher and bazooka.

void CControladorProyectil::ABicho(CBicho* b) {
    if (!b) return;
    // The flight starts from the holder's own place even at a window.
    m_tirador.Set(m_pBicho, false);
    m_blanco.SetBicho(b);
    const float d = Distancia(m_tirador.pos, m_blanco.pos);
    // The grenade covers 10 units a tick and the rocket 30: at distance 300 they count 30 and 10
    // ticks. The fraction is cut off. The limit in the next statement stays below 2 to the 32nd so
    // that the conversion is defined, and a value that is not a number fails both comparisons and
    // gives 0.
    const float t = m_tipo == GRANADERO ? d * 0.1f : d / 30.0f;
    // A distance no count can hold lands at once rather than never.
    m_cuenta = t >= 0.0f && t < 4.0e9f ? uint32_t(t) : 0;
    m_bArmado = 1;
    plat::Traza("Disparo %s: arma %d a %s, llega en %u ticks", NombreDe(m_pBicho), int(m_tipo), NombreDe(b),
                unsigned(m_cuenta));
}

// A count of 10 is used up by ten updates and the hit comes on the eleventh; a count of 0 hits on
// the next update.
void CControladorProyectil::Update() {
    if (!m_bArmado) return;
    if (m_cuenta > 0) {
        --m_cuenta;
        return;
    }
    // Disarmed before anything else, so the flight ends once even when the target or the holder is
    // gone.
    m_bArmado = 0;
    CBicho* objetivo = m_blanco.tipo == CBlancoDisparo::BICHO ? m_blanco.bicho.Get() : nullptr;
    if (!objetivo || !m_pBicho) {
        plat::Traza("Disparo %s: arma %d, el blanco ya no esta", NombreDe(m_pBicho), int(m_tipo));
        return;
    }
    // The scenarios kept in the target and shooter records are compared here; the result picks the
    // shot table's row and decides whether the bazooka is also heard at the holder's double.
    const bool mismo = m_blanco.escenario == m_tirador.escenario;
    if (m_tipo == BAZOOKA) {
        ISalidaInteracciones* salida = GetSalidaInteracciones();
        const uint32_t tanque = CodigoSonido("DTNK");
        salida->Sonido(tanque, m_pBicho->GetPosicion(), m_pBicho->GetEscenario(), 0, 0.75f);
        if (!mismo)
            if (CDummy* d = GetDummyBicho(m_pBicho))
                salida->Sonido(tanque, d->pos, d->sector ? GetServiciosMundo()->GetEscenarioSector(d->sector) : -1,
                               0, 0.75f);
    }
    plat::Traza("Disparo %s: arma %d alcanza a %s", NombreDe(m_pBicho), int(m_tipo), NombreDe(objetivo));
    CObjetivoInteraccion o;
    o.bicho = objetivo;
    EjecutaInteraccionFila(mismo ? FILA_PROYECTIL : FILA_PROYECTIL_OTRO_ESCENARIO, false, m_pBicho, o,
                           m_pBicho->m_numeroPersonaje, 1, 1.0f, -1);
}

void CControladorProyectil::Clear() {
    CControladorArma::Clear();
    m_bArmado = 0;
    m_cuenta = 0;
}

// The armed byte and the count are read straight into the members, so a bad value is already in
// place when it is detected; Free then follows.
int32_t CControladorProyectil::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (SerializeBase(bEscribe, flujo) != 0) {
        Free();
        return 1;
    }
    if (!m_bUnido) return 0;
    if (SerializeU8(bEscribe, &m_bArmado, flujo) || SerializeU32(bEscribe, &m_cuenta, flujo) || m_bArmado > 1) {
        Free();
        return 1;
    }
    return 0;
}

// The machine gun's burst.

void CControladorMetralleta::SetCodigos() {
    SetCodigosComunes(CodigoSonido("DMEL"));
}

void CControladorMetralleta::Clear() {
    CControladorArma::Clear();
    CRafaga r;
    m_rafaga = r;
}

// Needs a holder, which Rafaga checks beforehand. The old burst is wiped first so that its
// counters and its trajectory flag do not carry over. At a window the sweep starts from the
// double's place, if there is one, and otherwise from the holder's own.
void CControladorMetralleta::EmpiezaRafaga(const float* centro, bool dummy) {
    CRafaga& r = m_rafaga;
    r = CRafaga();
    float origen[3];
    Copia(origen, m_pBicho->GetPosicion());
    if (m_tirador.desdeVentana)
        if (CDummy* d = GetDummyBicho(m_pBicho)) Copia(origen, d->pos);
    const CBurstGeometria g = CalculaRafaga(origen, centro, dummy, m_pBicho->GetAngulo());
    r.disparos = g.disparos;
    r.desplazamiento = g.inicio;
    r.paso = g.paso;
    r.periodo = g.periodo;
    std::memcpy(r.arco, g.arco, sizeof r.arco);
    Copia(r.centro, centro);
    Copia(r.origen, origen);
    if (dummy) r.dummy.Set(m_blanco.bicho.Get());
    r.bDummy = dummy ? 1 : 0;
    r.bActiva = 1;
    plat::Traza("Disparo %s: arma 1 empieza una rafaga de %d disparos a (%.0f %.0f %.0f)", NombreDe(m_pBicho),
                int(r.disparos), double(centro[0]), double(centro[1]), double(centro[2]));
}

// Works out the shots, the sweep and the arc without touching any controller. Angles are binary,
// with a full turn of 2 to the 32nd, so kBin converts radians to units and unsigned wrap-around
// stands for negative angles.
CBurstGeometria CalculaRafaga(const float* origen, const float* centro, bool dummy, uint32_t encaro) {
    CBurstGeometria g;
    constexpr double kBin = 2147483648.0 / M_PI;
    const double d = Distancia(origen, centro);
    const double dx = double(centro[0]) - origen[0], dy = double(centro[1]) - origen[1];
    g.radio = float(std::sqrt(dx * dx + dy * dy));
    // At the shooter's own point (or one no number places) there is nothing to sweep across.
    if (!std::isfinite(d) || !(g.radio > 0.0f) || !std::isfinite(g.radio)) {
        g.radio = 0;
        return g;
    }
    double b = 0.1;
    if (!dummy) {
        // The wedge spans about 60 units at the target, so it narrows with distance: at 300 it is
        // atan(0.2), about 11.3 degrees. Cutting to whole binary units and back makes the width
        // one that the binary angle can hold. A double gets a fixed 0.1 radians instead.
        b = std::atan2(60.0, d);
        b = std::fabs(std::trunc(b * kBin)) / kBin;
    }
    g.disparos = dummy ? 3 : 7;
    // The sweep runs from minus half the width to plus half. The negative start wraps as unsigned,
    // and the subtraction below wraps back to the true width.
    g.inicio = uint32_t(int32_t(std::trunc(-b / 2 * kBin)));
    const uint32_t fin = uint32_t(int32_t(std::trunc(b / 2 * kBin)));
    // Seven shots have six gaps, so dividing by one less than the shots puts the first at one edge
    // and the last at the other, apart from rounding. For 11.3 degrees the step is about 1.9.
    g.paso = (fin - g.inicio) / uint32_t(g.disparos - 1);
    g.periodo = CControladorMetralleta::kTicksRafaga / g.disparos;
    g.anchura = b;
    const uint32_t tres = AnguloDesdeRadianes(float(3.0 * M_PI / 180.0));
    // The arc's points are turned from the holder's facing, not from the line to the target. Seven
    // shots give 0, 9 and 21 degrees; three shots give 0, 3 and 9, since 3 / 2 is cut to 1.
    const uint32_t giros[3] = {0, tres * uint32_t(g.disparos / 2), tres * uint32_t(g.disparos)};
    for (int i = 0; i < 3; ++i) {
        const double a = double(int32_t(encaro + giros[i])) * (M_PI / 2147483648.0);
        g.arco[i][0] = float(origen[0] + g.radio * std::cos(a));
        g.arco[i][1] = float(origen[1] + g.radio * std::sin(a));
        g.arco[i][2] = centro[2];
    }
    return g;
}

// Sound and noises are sent once here for the whole burst, before the sweep begins. An aim point
// moves only the centre of the sweep; the recorded target stays the one given. Any kind other than
// point, ground or unit is treated as a double.
void CControladorMetralleta::Rafaga(int32_t tipoBlanco, const CLugar& p, int32_t escenario, bool ventana,
                                    CBicho* bicho, CDummy* dummy, const float* mira) {
    if (!m_pBicho) return;
    m_tirador.Set(m_pBicho, ventana);
    switch (tipoBlanco) {
    case CBlancoDisparo::PUNTO:
        m_blanco.SetPunto(p.pos, escenario);
        break;
    case CBlancoDisparo::SUELO:
        m_blanco.SetSuelo(p.pos, escenario);
        break;
    case CBlancoDisparo::BICHO:
        m_blanco.SetBicho(bicho);
        break;
    default:
        m_blanco.SetDummy(dummy);
        break;
    }
    EmiteSonidosDisparo();
    EmiteRuidoImpacto();
    float centro[3];
    Copia(centro, mira ? mira : m_blanco.pos);
    EmpiezaRafaga(centro, tipoBlanco == CBlancoDisparo::DUMMY);
}

void CControladorMetralleta::DisparaAlAire() {
    m_tirador.Set(m_pBicho, false);
    m_blanco.SetNinguno();
    EmiteSonidosDisparo();
    // No sweep is built here. After a finished burst the fired and planned counts are still equal,
    // so the next Update just clears this flag.
    m_rafaga.bActiva = 1;
    Traza("al aire");
}

void CControladorMetralleta::APosicion(const CLugar& l) {
    // Sound and noises only: a point in the holder's own scenario, fired from its own place.
    m_tirador.Set(m_pBicho, false);
    m_blanco.SetPunto(l.pos, m_pBicho ? m_pBicho->GetEscenario() : -1);
    EmiteSonidosDisparo();
    EmiteRuidoImpacto();
    Traza("a la posicion");
}

// With three shots at period 2 the rounds go on updates 1, 3 and 5, and update 6 clears the active
// flag. With period 1 a round goes on each update.
void CControladorMetralleta::Update() {
    CRafaga& r = m_rafaga;
    if (!r.bActiva) return;
    if (r.disparados >= r.disparos) {
        r.bActiva = 0;
        return;
    }
    // One shot every period: the counter runs 0 .. period - 1 and fires at 0.
    const bool toca = r.contador == 0;
    if (++r.contador >= r.periodo) r.contador = 0;
    if (!toca) return;
    // The step uses the present offset and a count that starts at 0, so both are advanced only
    // afterwards. They advance even when the step returns early, so a round without effect is
    // still spent.
    PasoRafaga();
    r.desplazamiento += r.paso;
    ++r.disparados;
}

// Fires one round. It finds the swept point, pulls it onto the target unit if the line passes
// close enough, finds its sector, and then sends either an impact, a trajectory or a ground mark.
// A unit 300 units along x with an offset of -5.65 degrees gives a point near (298.5, -29.6) from
// the origin.
void CControladorMetralleta::PasoRafaga() {
    CRafaga& r = m_rafaga;
    // The swept point: the aim direction turned by the sweep offset, at the horizontal range.
    const double dx = double(r.centro[0]) - r.origen[0], dy = double(r.centro[1]) - r.origen[1];
    const double rango = std::sqrt(dx * dx + dy * dy);
    const double a = std::atan2(dy, dx) + double(int32_t(r.desplazamiento)) * (M_PI / 2147483648.0);
    float punto[3] = {float(r.origen[0] + rango * std::cos(a)), float(r.origen[1] + rango * std::sin(a)),
                      r.centro[2]};
    CBicho* unidad = m_blanco.tipo == CBlancoDisparo::BICHO ? m_blanco.bicho.Get() : nullptr;
    if (m_blanco.tipo == CBlancoDisparo::BICHO && !unidad) {
        // The unit left the world: the rest of the burst goes to the swept points.
        m_blanco.tipo = CBlancoDisparo::PUNTO;
    }
    if (unidad) {
        CForma* f = unidad->GetVolumenColision();
        if (f && f->tipo == CForma::TIPO_CILINDRO) {
            const float* u = unidad->GetPosicion();
            const double vx = double(punto[0]) - r.origen[0], vy = double(punto[1]) - r.origen[1];
            const double wx = double(u[0]) - r.origen[0], wy = double(u[1]) - r.origen[1];
            const double largo2 = vx * vx + vy * vy;
            const double cruz = vx * wy - vy * wx;
            // The cross product over the line's length is the unit's distance from the line of
            // fire; squaring both sides avoids the root and the division. With the line (100, 0),
            // the unit at (90, 5) and radius 10, 500 squared is 250000, below 100 * 10000, so it
            // is close.
            const bool cerca = largo2 > 0 && cruz * cruz < double(f->radio) * f->radio * largo2;
            // The unit must also be no farther from the origin than the swept point. The copy
            // takes its height too, so the height test below then passes exactly.
            if (cerca && wx * wx + wy * wy <= largo2) Copia(punto, u);
        }
    }
    CServiciosMundo* m = GetServiciosMundo();
    CSector* sector = nullptr;
    if (unidad) {
        sector = unidad->GetSector() ? GetSectorPunto({unidad->GetPosicion()[0], unidad->GetPosicion()[1]},
                                                      {punto[0], punto[1]}, unidad->GetSector())
                                     : nullptr;
    } else {
        // Without a unit the search starts from the last recorded point and its sector, or from
        // the scenario when no sector is known.
        sector = m_blanco.sector ? GetSectorPunto({m_blanco.pos[0], m_blanco.pos[1]}, {punto[0], punto[1]},
                                                  m_blanco.sector)
                                 : m->GetSectorBajo(m_blanco.escenario, punto);
        if (m_blanco.tipo != CBlancoDisparo::NINGUNO) m_blanco.tipo = CBlancoDisparo::PUNTO;
    }
    // The target record is moved to this round's point even if the round is dropped just below,
    // because the next round without a unit searches from here.
    Copia(m_blanco.pos, punto);
    m_blanco.sector = sector;
    if (!sector || !m_tirador.sector) return;
    // A swept point keeps the height of the burst's centre, so a unit that has since moved up or
    // down by more than the limit is not reached unless the point was pulled onto it.
    const float referencia = unidad ? unidad->GetPosicion()[2] : r.centro[2];
    if (std::fabs(punto[2] - referencia) > kAlturaRafaga) return;
    // True once past the middle: with seven shots 7 / 2 is 3, so first at count 4, the fifth
    // round; with three shots it is the last round. The flag keeps it to one trajectory a burst,
    // and a round that returns early leaves it for the next.
    const bool trayectoria = uint32_t(r.disparados) > uint32_t(r.disparos) / 2 && !r.bTrayectoria;
    const bool mensaje = unidad && (unidad->m_modoMovimiento == 3 || unidad->m_modoMovimiento == 8 ||
                                    unidad->m_modoMovimiento == 20);
    plat::Traza("Disparo %s: arma 1 rafaga %d/%d en (%.0f %.0f %.0f)", NombreDe(m_pBicho), int(r.disparados + 1),
                int(r.disparos), double(punto[0]), double(punto[1]), double(punto[2]));
    if (mensaje) {
        // A unit in one of the three movement modes is sent the impact directly, and the return
        // skips both the trajectory and the ground mark.
        EnviaImpacto(CAUSA_METRALLETA, -1);
        return;
    }
    if (trayectoria) {
        CreaImpactoTrayectoria(r.arco, punto);
        r.bTrayectoria = 1;
    } else {
        CreaImpactoSuelo();
    }
}

int32_t CControladorMetralleta::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Each failure path frees the whole controller, so a half-read burst is never left to run.
    auto falla = [this] {
        Free();
        return 1;
    };
    if (SerializeBase(bEscribe, flujo) != 0) return falla();
    if (!m_bUnido) return 0;
    CRafaga& r = m_rafaga;
    bool dummy = !r.dummy.IsNula();
    // The double is saved as a presence word followed by its unit, which is written only when the
    // word is 1.
    uint32_t presente = dummy ? 1 : 0;
    CBicho* dueno = r.dummy.Get();
    if (SerializeU8(bEscribe, &r.bActiva, flujo) || SerializeU8(bEscribe, &r.bDummy, flujo) ||
        SerializeF32s(bEscribe, r.centro, 3, flujo) || SerializeF32s(bEscribe, r.origen, 3, flujo) ||
        SerializeU32(bEscribe, &r.desplazamiento, flujo) || SerializeU32(bEscribe, &r.paso, flujo) ||
        SerializeI32(bEscribe, &r.periodo, flujo) || SerializeI32(bEscribe, &r.contador, flujo) ||
        SerializeI32(bEscribe, &r.disparos, flujo) || SerializeI32(bEscribe, &r.disparados, flujo) ||
        SerializeU32(bEscribe, &presente, flujo) || presente > 1 ||
        (presente && SerializeRefBicho(bEscribe, &dueno, flujo)) ||
        SerializeF32s(bEscribe, &r.arco[0][0], 9, flujo) || SerializeU8(bEscribe, &r.bTrayectoria, flujo))
        return falla();
    // Update and PasoRafaga rely on these ranges: the counter must lie below the period and the
    // fired count must not pass the planned one. Zero shots are accepted, as for a burst that was
    // not begun.
    if (!bEscribe) {
        // A burst only ever holds 3 or 7 shots, fired at 1 or 2 ticks apart.
        if (r.bActiva > 1 || r.bDummy > 1 || r.bTrayectoria > 1 || r.disparos < 0 || r.disparos > 7 ||
            r.disparados < 0 || r.disparados > r.disparos || r.periodo < 1 || r.periodo > kTicksRafaga ||
            r.contador < 0 || r.contador >= r.periodo || (presente && (!dueno || !GetDummyBicho(dueno))))
            return falla();
        // The reference is set only once its unit is known to exist and to have a double.
        r.dummy.Set(presente ? dueno : nullptr);
    }
    return 0;
}

// The eight kinds map onto four classes, two of which take the kind to tell their weapons apart.
// The caller owns the result; null means an unknown kind or no memory.
CControladorArma* CreateControladorArma(int32_t tipo) {
    switch (tipo) {
    case CControladorArma::METRALLETA:
        return new (std::nothrow) CControladorMetralleta();
    case CControladorArma::PISTOLA:
    case CControladorArma::RIFLE_CORTO:
    case CControladorArma::RIFLE_FRANCO:
    case CControladorArma::SUBFUSIL:
        return new (std::nothrow) CControladorTiro(tipo);
    case CControladorArma::ARPON:
        return new (std::nothrow) CControladorArpon();
    case CControladorArma::GRANADERO:
    case CControladorArma::BAZOOKA:
        return new (std::nothrow) CControladorProyectil(tipo);
    default:
        return nullptr;
    }
}
