// Filling a row copy, its checks and its perform.
#include "Juego/UtilesCompor/Interacciones/CInteraccion.h"

#include "Juego/Contratos/CaminosYVistas.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/EfectosInteraccion.h"
#include "Juego/UtilesCompor/Unidad/AlcancesPersonaje.h"
#include "Juego/Geometria/CRecorridoSectores.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/RanurasColision.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Plataforma/Traza.h"
#include "Sonido/CGestorDatosSonido.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {
// Fills a copy of one interaction row with an actor and a target, tests it and performs it.
// SetFila comes first, because it clears the override of the checks and because the point setters
// read the row's switches; a window actor must be set before a point seen from it. Test weighs the
// window's arc, the distance, the line and the aiming zone against the places the setters stored.
// Ejecuta checks nothing itself and turns the row's switches into blasts, hit messages, impacts,
// sounds and noises. The index of the rotating hit sounds is the one state that outlives an
// interaction.
constexpr float NIVEL_SONIDO = 0.75f;
constexpr uint32_t kSonidosImpacto[3] = {CodigoSonido("PIN1"), CodigoSonido("PIN2"), CodigoSonido("PIN3")};
// Index of the next rotating sound, shared by all interactions and kept within 0 to 2.
int32_t s_sonidoImpacto = 0;

// The absolute signed difference of two headings; the half turn counts as the largest value.
uint32_t DiferenciaAbsoluta(uint32_t a, uint32_t b) {
    const int32_t d = DiferenciaRumbo(a, b);
    // Negating INT32_MIN would overflow, so the exact half turn is caught before the sign is
    // dropped.
    return d == INT32_MIN ? uint32_t(INT32_MAX) : uint32_t(d < 0 ? -d : d);
}
// Two null sectors would both give -1 and compare as equal, so the distance tests reject null
// sectors before comparing scenarios.
int32_t Escenario(const CSector* s) {
    return s ? GetServiciosMundo()->GetEscenarioSector(s) : -1;
}
float AlturaVolumen(const CBicho* b) {
    const CForma* f = b ? b->GetVolumenColision() : nullptr;
    return f ? f->altura : 0.0f;
}
bool TieneVolumen(const CBicho* b) {
    return b && b->GetVolumenColision();
}
// A unit's place for a shot: its parent's when it rides one, raised by the taller collision volume.
void LugarDisparo(const CBicho* b, bool sectorPropio, CLugar* lugar) {
    const CBicho* base = b->GetPadre() ? b->GetPadre() : b;
    std::memcpy(lugar->pos, base->GetPosicion(), sizeof(lugar->pos));
    // The sector can be the unit's own while the position is still its parent's.
    lugar->sector = sectorPropio ? b->GetSector() : base->GetSector();
    if (b->GetPadre()) {
        // The taller volume counts, not the sum: a rider of 1.8 on a parent of 2.5 raises the
        // place by 2.5. If either has no volume nothing is added.
        if (TieneVolumen(b) && TieneVolumen(b->GetPadre()))
            lugar->pos[2] += std::max(AlturaVolumen(b), AlturaVolumen(b->GetPadre()));
    } else if (TieneVolumen(b)) {
        lugar->pos[2] += AlturaVolumen(b);
    }
}
// Where a rows' only hit sounds are (rows 36, 37 and 52 to 60).
bool SuenaImpactoRotatorio(int32_t fila) {
    return fila == 36 || fila == 37 || (fila >= 52 && fila <= 60);
}
// Moves s towards t in x and y by d.
void Avanza(float* s, const float* t, float d) {
    const float dx = t[0] - s[0], dy = t[1] - s[1];
    const float l = std::sqrt(dx * dx + dy * dy);
    // Coinciding points have no direction: the source stays where it is.
    if (l <= 0.0f) return;
    // The direction is scaled to length d and the height stays. From (0, 0) towards (3, 4) with d
    // = 2.5, l is 5 and the source lands on (1.5, 2).
    s[0] += dx / l * d;
    s[1] += dy / l * d;
}
} // namespace

void ResetSonidosImpacto() {
    s_sonidoImpacto = 0;
}

// A row outside the table leaves the object as it was. The row is copied, so changes to f do not
// reach the table.
bool CInteraccion::SetFila(int32_t fila, bool test, int32_t fl) {
    const CFilaInteraccion* p = GetFilaInteraccion(fila);
    if (!p) return false;
    f = *p;
    // Clearing this here is why SetPuntoSinActor has to come after SetFila: in the other order the
    // checks would be back on.
    checksAnulados = 0;
    modoTest = test ? 1 : 0;
    flags = fl;
    return true;
}

// The actor must not be null. When it rides a parent, both position and sector are the parent's.
void CInteraccion::SetActor(CBicho* a) {
    actor = a;
    LugarDisparo(a, false, &lugarActor);
}

// Unlike the actor, a riding target keeps its own sector; its position still comes from the
// parent.
void CInteraccion::SetObjetivo(CBicho* o) {
    objetivo = o;
    LugarDisparo(o, true, &lugarObjetivo);
}

void CInteraccion::SetActorVentana(CBicho* a, const CLugar& v) {
    actor = a;
    std::memcpy(lugarActor.pos, a->GetPosicion(), sizeof(lugarActor.pos));
    lugarActor.sector = a->GetSector();
    // This may be null when the unit has no window; TestArcoVentana then refuses the shot.
    ventana = a->m_pVentana;
    lugarVentana = v;
    // On its own this does not move the source of the checks: Fuente also wants the row's window
    // switch.
    desdeVentana = true;
}

void CInteraccion::SetObjetivoDummy(CBicho* unidad, const CLugar& dummy) {
    objetivo = unidad;
    LugarDisparo(unidad, true, &lugarUnidadDummy);
    // The checks measure to the dummy's place, while the unit's place is kept apart for the second
    // sound and noise.
    lugarObjetivo = dummy;
}

void CInteraccion::SetPuntoVentana(const float* pos) {
    std::memcpy(lugarObjetivo.pos, pos, sizeof(lugarObjetivo.pos));
    // The scenario comes from the window's place, so SetActorVentana must already have run. With
    // no floor under the point the sector stays null and the distance tests fail.
    lugarObjetivo.sector = GetServiciosMundo()->GetSectorBajo(Escenario(lugarVentana.sector), pos);
    if (f.objetoEnPunto && lugarObjetivo.sector) objetivo = GetObjetoEnPunto(pos, lugarObjetivo.sector);
}

bool CInteraccion::TestArcoVentana() const {
    if (!ventana) return false;
    const uint32_t rumbo =
        RumboVector(lugarObjetivo.pos[0] - lugarVentana.pos[0], lugarObjetivo.pos[1] - lugarVentana.pos[1]);
    // The arc is 80 degrees to each side, 160 in all. The difference wraps: a window facing 350
    // degrees accepts a heading of 60, which is 70 away.
    return DiferenciaAbsoluta(rumbo, ventana->GetAngulo()) <= GradosABinario(80.0f);
}

void CInteraccion::SetPunto(const float* pos, int32_t escenario) {
    std::memcpy(lugarObjetivo.pos, pos, sizeof(lugarObjetivo.pos));
    CServiciosMundo* m = GetServiciosMundo();
    lugarObjetivo.sector = m->GetSectorBajo(escenario, pos);
    if (!lugarObjetivo.sector) lugarObjetivo.sector = m->GetSectorEncima(escenario, pos);
    // Rows with this switch take whatever stands at the point as their target, so Ejecuta can send
    // it a hit message instead of adding a bullet impact.
    if (f.objetoEnPunto && lugarObjetivo.sector) objetivo = GetObjetoEnPunto(pos, lugarObjetivo.sector);
}

void CInteraccion::SetPuntoSinActor(const float* pos, int32_t escenario) {
    std::memcpy(lugarObjetivo.pos, pos, sizeof(lugarObjetivo.pos));
    lugarObjetivo.sector = GetServiciosMundo()->GetSectorBajo(escenario, pos);
    actor = nullptr;
    lugarActor = CLugar{};
    // Test returns on this before it reaches distance, line or orientation, none of which has a
    // source to work from here.
    checksAnulados = 1;
}

// Accepts a flat ring around the source, ignoring height and comparing squares. With a reach of
// 100 and factor 1.5 the outer edge is 150; with a minimum of 20 and k = 0.25 the inner edge is
// 10, since k scales the square.
bool CInteraccion::TestDistancia(int32_t personaje, float factor, float k) const {
    const CLugar& fuente = Fuente();
    const CSector* ss = fuente.sector;
    const CSector* st = lugarObjetivo.sector;
    if (!ss || !st || Escenario(ss) != Escenario(st)) return false;
    float s[3] = {fuente.pos[0], fuente.pos[1], fuente.pos[2]};
    const float* t = lugarObjetivo.pos;
    if (f.avanza) {
        const float dx = t[0] - s[0], dy = t[1] - s[1];
        // A target nearer than the advance would end up behind the moved source. With an advance
        // of 50, a target 120 away is measured as 70 and one 40 away is refused.
        if (std::sqrt(dx * dx + dy * dy) < f.distanciaAvance) return false;
        Avanza(s, t, f.distanciaAvance);
    }
    const float dx = t[0] - s[0], dy = t[1] - s[1];
    const float dd = dx * dx + dy * dy;
    const float r = GetAlcance(f.filaAlcance, personaje) * factor;
    if (dd > r * r) return false;
    return dd >= f.distanciaMinima * f.distanciaMinima * k;
}

bool CInteraccion::TestDistancia3D(int32_t personaje) const {
    const CLugar& fuente = Fuente();
    const CSector* ss = fuente.sector;
    const CSector* st = lugarObjetivo.sector;
    if (!ss || !st || Escenario(ss) != Escenario(st)) return false;
    const float* s = fuente.pos;
    const float* t = lugarObjetivo.pos;
    const float h = t[2] - s[2];
    const float dx = t[0] - s[0], dy = t[1] - s[1], dz = t[2] - s[2];
    const float d3 = dx * dx + dy * dy + dz * dz;
    // Height changes the reach: with 100 and a height factor of 0.5, a target 40 higher is allowed
    // 120 and one 40 lower 80. Factor, k and the minimum distance play no part.
    const float r = GetAlcance(f.filaAlcance, personaje) + f.factorAltura * h;
    // The sign is tested first because squaring a negative reach would make it accept targets.
    return r > 0.0f && d3 <= r * r;
}

bool CInteraccion::TestLinea() const {
    // Works on copies, so advancing the source or raising the target does not disturb the places
    // Ejecuta uses later.
    CLugar s = Fuente();
    CLugar t = lugarObjetivo;
    if (f.avanza) Avanza(s.pos, t.pos, f.distanciaAvance);
    if (f.tipoLinea == LINEA_VISION) {
        if (f.elevaObjetivo) t.pos[2] += f.elevacion;
        return IsLineaVisionLibreEntre(s, t, actor, objetivo);
    }
    if (f.tipoLinea == LINEA_SECTORES) return TestLineaSectores(s.pos, t.pos, s.sector, t.sector);
    // A row that asks for a line check with neither of the two line types is refused.
    return false;
}

bool CInteraccion::TestOrientacion() const {
    if (!f.zonaApunte) return true;
    CBicho* vehiculo = nullptr;
    if (actor && actor->GetTipoObjeto() == TPB_VEHICULO)
        vehiculo = actor;
    else if (actor && actor->GetPadre() && actor->GetPadre()->GetTipoObjeto() == TPB_VEHICULO)
        vehiculo = actor->GetPadre();
    // Only vehicles and static weapons aim through a zone: any other actor is not held by one.
    return !vehiculo || IsPuntoEnZonaApunte(vehiculo, lugarObjetivo.pos);
}

bool CInteraccion::Test(int32_t personaje, float factor, float k) {
    // The arc comes before the overrides, so it holds even for rows that skip their checks.
    if (desdeVentana && !TestArcoVentana()) return false;
    if (f.saltaChecks || checksAnulados) return true;
    // A row can ask for the distance when only testing, when performing, or both; modoTest picks
    // which switch counts.
    const bool distancia = modoTest ? f.distanciaTest : f.distanciaEjecuta;
    if (!(flags & INTER_SIN_DISTANCIA) && distancia) {
        const bool ok = f.distancia3D ? TestDistancia3D(personaje) : TestDistancia(personaje, factor, k);
        if (!ok) return false;
    }
    if (f.compruebaLinea && !TestLinea()) return false;
    return TestOrientacion();
}

bool TestLineaSectores(const float* s, const float* t, CSector* sectorS, CSector* sectorT) {
    if (!sectorT || !sectorS || !sectorT->HasFlags(1)) return false;
    float alto[2];
    // Walks the sectors from a to b, tells whether it ended in the goal sector, and leaves in
    // alto[i] the height where it ended. If the walk cannot start, that height is the starting
    // point's.
    auto Recorre = [&alto](const float* a, const float* b, CSector* inicio, CSector* meta, int i) {
        CRecorridoSectores r;
        r.Init();
        if (r.Start({a[0], a[1], a[2]}, {b[0], b[1], b[2]}, inicio) != 0) {
            alto[i] = a[2];
            return false;
        }
        while (r.Next()) {
        }
        const bool llega = r.actual == meta;
        CPunto3D p;
        r.GetPunto3D(&p);
        // A walk stops only at a border with nothing beyond: a wall no throw passes over.
        alto[i] = r.parado ? HUGE_VALF : p.z;
        r.Release();
        return llega;
    };
    // The way back is walked only when the way there fails, so both heights are filled in by the
    // time they are compared.
    if (Recorre(s, t, sectorS, sectorT, 0) || Recorre(t, s, sectorT, sectorS, 1)) return true;
    // Both walks met an obstacle: a low one (a parapet) lets the throw over it.
    return alto[0] <= t[2] && alto[1] <= s[2];
}

void CInteraccion::Ejecuta() {
    ISalidaInteracciones* salida = GetSalidaInteracciones();
    CSector* st = lugarObjetivo.sector;
    if (f.sw.explosion || f.sw.efecto) {
        // The blast is put on the sector's plane through a copy, so sounds and noises keep the
        // original target height.
        float p[3] = {lugarObjetivo.pos[0], lugarObjetivo.pos[1], lugarObjetivo.pos[2]};
        if (st) p[2] = GetServiciosMundo()->GetAlturaPlano(st, p[0], p[1]);
        if (f.sw.explosion) salida->Explosion(f.tipoExplosion, p, st, actor);
        if (f.sw.efecto)
            salida->EfectoExplosion(f.tipoEfecto, p, st,
                                    objetivo && objetivo->GetTipoObjeto() == TPB_VEHICULO);
    }
    // Explosion rows send neither a hit message nor a bullet impact from here.
    if (!f.sw.explosion) {
        if (objetivo && !f.sw.sinImpacto) {
            CDatosImpacto datos;
            // From a window the shot comes from the actor's dummy, which the unit services keep.
            datos.fuente = f.sw.ventana ? nullptr : actor;
            datos.fuenteDummy = f.sw.ventana && actor ? GetDummyBicho(actor) : nullptr;
            // With -1 the cause keeps its damage from the cause table.
            datos.causa.Set(f.causa, -1, actor);
            std::memcpy(datos.pos, lugarActor.pos, sizeof(datos.pos));
            datos.sector = lugarActor.sector;
            objetivo->RecibeMensaje(MSG_IMPACTO, &datos);
        } else if (f.sw.impacto) {
            CAltaImpactoBala i;
            i.tirador = actor;
            // For a dummy target the impact is placed at its unit, not at the dummy.
            const CLugar& punto = f.sw.dummy ? lugarUnidadDummy : lugarObjetivo;
            std::memcpy(i.pos, punto.pos, sizeof(i.pos));
            i.sector = punto.sector;
            i.ventana = f.sw.ventana;
            i.suelo = f.suelo;
            // The value is 0 only when the row has reset0 set and sinImpacto clear.
            i.reset = f.sw.reset0 && !f.sw.sinImpacto ? 0 : 1;
            salida->Impacto(i);
        }
    }
    CSector* sd = lugarUnidadDummy.sector;
    const bool dummy = f.sw.dummy != 0;
    if (f.sonidoFuente && actor) {
        const int32_t e = f.sw.ventana ? Escenario(lugarActor.sector) : actor->GetEscenario();
        salida->Sonido(f.sonidoFuente, lugarActor.pos, e, f.parametroSonido, NIVEL_SONIDO);
        // A shot from a window is heard twice, at the actor's own place and at the window's
        // standing place.
        if (f.sw.ventana && desdeVentana)
            salida->Sonido(f.sonidoFuente, lugarVentana.pos, Escenario(lugarVentana.sector),
                           f.parametroSonido, NIVEL_SONIDO);
    }
    // A dummy target whose unit has no sector silences both sounds, not just the second one.
    if (f.sw.sonidoObjetivo && st && !f.sw.sinImpacto && (!dummy || sd)) {
        salida->Sonido(f.sonidoObjetivo, lugarObjetivo.pos, Escenario(st), f.parametroSonido, NIVEL_SONIDO);
        if (dummy)
            salida->Sonido(f.sonidoObjetivo, lugarUnidadDummy.pos, Escenario(sd), f.parametroSonido,
                           NIVEL_SONIDO);
    }
    if (f.ruidoFuente && actor) {
        salida->Ruido(f.ruidoFuente, lugarActor.pos, lugarActor.sector, actor);
        if (f.sw.ventana && desdeVentana)
            salida->Ruido(f.ruidoFuente, lugarVentana.pos, lugarVentana.sector, actor);
    }
    if (f.sw.ruidoObjetivo && st && (!dummy || sd)) {
        // An explosion replaces the row's own target noise code.
        const uint32_t ruido = f.sw.explosion ? CodigoSonido("EXPL") : f.ruidoObjetivo;
        salida->Ruido(ruido, lugarObjetivo.pos, st, actor);
        if (dummy) salida->Ruido(ruido, lugarUnidadDummy.pos, sd, actor);
    }
    if (SuenaImpactoRotatorio(f.fila) && st) {
        salida->Sonido(kSonidosImpacto[s_sonidoImpacto], lugarObjetivo.pos, Escenario(st), 0, NIVEL_SONIDO);
        // Moves on only when a sound was played, giving PIN1, PIN2, PIN3 and then PIN1 again.
        s_sonidoImpacto = (s_sonidoImpacto + 1) % 3;
    }
    plat::Traza("Interaccion %d: %s -> %s en (%.1f, %.1f, %.1f)", f.fila, actor ? actor->GetNombre() : "-",
                objetivo ? objetivo->GetNombre() : "punto", lugarObjetivo.pos[0], lugarObjetivo.pos[1],
                lugarObjetivo.pos[2]);
}
