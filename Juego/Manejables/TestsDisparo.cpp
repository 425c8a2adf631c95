// The shooting tests: target, safety, mode, interaction row and equipment, in that order.
#include "Juego/Manejables/TestsDisparo.h"

#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/ListaNinos.h"
#include "Juego/Efectos/TablasExplosion.h"
#include "Juego/Manejables/EscenarioVisual.h"
#include "Juego/Manejables/LecturaUnidad.h"
#include "Juego/Manejables/TestsUsabilidad.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/UtilesCompor/Interacciones/Interacciones.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"

using namespace lectura;

namespace {

// Shooting modes.
enum : int32_t { MODO_IMPOSIBLE = 0, MODO_PIE = 1, MODO_VENTANA = 2, MODO_PASO = 3 };
// Marks a weapon that has no interaction row for a mode; the full test then refuses the shot.
constexpr int32_t SIN_FILA = -1;
// First status word: aiming through a passage, locked in the aiming state.
constexpr uint32_t EST1_APUNTA_PASO = 0x1000, EST1_BLOQUEO_APUNTADO = 0x800000;
// SinNinosCerca takes the blast radius of barrels as well as of boxes from this entry.
constexpr int32_t EXPLOSION_CAJA = 4;
// The shootable-dummy control flag.
constexpr int PALABRA_CONTROL = 1;
constexpr uint32_t CONTROL_DUMMY_DISPARABLE = 0x2;
// Within 30 degrees of a facing.
constexpr uint32_t LIMITE_30_GRADOS = 0x15555555;

using M = InfoManejable::CPublicado;

// Per weapon: the interaction rows by target (unit, dummy, point) and mode (1, 2, 3), the rounds
// counted, and the carried-equipment bit it also needs (-1: none).
struct CArmaDisparo {
    int32_t tipo;
    int32_t filas[3][3];
    int32_t municion;
    int32_t bitEquipo;
};
// The franco rifle is the only weapon with rows for mode 3. Against a dummy from a window it uses
// filas[1][1], row 25; through a passage filas[1][2], row 73.
constexpr CArmaDisparo ARMAS[] = {
    {TPB_PISTOLA, {{2, 11, SIN_FILA}, {21, 28, SIN_FILA}, {36, 59, SIN_FILA}}, M::MUN_PISTOLA, -1},
    {TPB_RIFLECORTO, {{9, 10, SIN_FILA}, {26, 27, SIN_FILA}, {56, 57, SIN_FILA}}, M::MUN_RIFLECORTO, 38},
    {TPB_RIFLE_FRANCO, {{7, 8, 72}, {24, 25, 73}, {52, 54, 74}}, M::MUN_RIFLE_FRANCO, 8},
    {TPB_BAZOOKA, {{5, 6, SIN_FILA}, {19, 20, SIN_FILA}, {66, 67, SIN_FILA}}, M::MUN_BAZOOKA, -1},
    {TPB_METRALLETA, {{3, 12, SIN_FILA}, {22, 29, SIN_FILA}, {38, 61, SIN_FILA}}, M::MUN_METRALLETA, -1},
    {TPB_ARPON, {{0, 1, SIN_FILA}, {17, 18, SIN_FILA}, {34, 35, SIN_FILA}}, M::MUN_ARPON, -1},
    {TPB_SUBFUSIL, {{15, 16, SIN_FILA}, {32, 33, SIN_FILA}, {68, 69, SIN_FILA}}, M::MUN_SUBFUSIL, 37},
};
// These values are the first index into `filas`, so their order must match the order of the rows
// in ARMAS.
enum : int { CONTRA_BICHO, CONTRA_DUMMY, CONTRA_PUNTO };

const CArmaDisparo* FindArma(int32_t tipo) {
    for (const CArmaDisparo& a : ARMAS)
        if (a.tipo == tipo) return &a;
    return nullptr;
}

// Reads the equipment and rounds published in the unit's record, not the weapon object itself. Any
// count but zero passes, a negative one included.
bool Equipado(const CArmaDisparo& a, const InfoManejable& i) {
    return (a.bitEquipo < 0 || ((i.GetEquipo() >> a.bitEquipo) & 1u)) &&
           i.publicado.municion[a.municion] != 0;
}

bool IsMinaOBarril(const CBicho* b) {
    return b->GetTipoObjeto() == TPB_MINA || b->GetTipoObjeto() == TPB_BARRIL;
}
bool IsBandoValido(int32_t b) {
    return b >= 0 && b < 5;
}
// The explosive target has no child within its blast radius plus 100.
bool SinNinosCerca(const CBicho* objetivo) {
    // Mines are not held back here, though a box that contains one counts as explosive.
    const bool explosivo = objetivo->GetTipoObjeto() == TPB_BARRIL || IsCajaExplosiva(objetivo);
    if (!explosivo) return true;
    // The distance is compared with r * r, so it is taken as squared: a radius of 200 gives r =
    // 300 and refuses any child at 90000 or less.
    const float r = GetDatoExplosion(EXPLOSION_CAJA, 2) + 100.0f;
    for (const CBicho* n : GetListaNinos())
        if (n && GetDistanciaBichos(objetivo, n) <= r * r) return false;
    return true;
}

// The entity on the far side of an aim-through object (a window's clone).
const CBicho* OtroLado(const CBicho* objeto) {
    // The type is checked before the cast, because the data's layout depends on the object's kind.
    const CDatosVentanaMapa* d = objeto && objeto->GetTipoObjeto() == TPB_VENTANA
                                     ? static_cast<const CDatosVentanaMapa*>(objeto->GetDatosTipo())
                                     : nullptr;
    return d ? d->clon : nullptr;
}
// Something attached to a parent is placed by the parent's sector, not by its own.
const CSector* SectorCuerpo(const CBicho* b) {
    return b->GetPadre() ? b->GetPadre()->GetSector() : b->GetSector();
}

// The mode against a target whose sector the far side must share; the secondary object is not
// looked at for a dummy.
int32_t GetModo(const CBicho* tirador, const InfoManejable& i, const CSector* sectorObjetivo,
                bool conSecundario) {
    const bool enVentana = tirador->m_pVentana != nullptr;
    const CBicho* usado = nullptr;
    int32_t modo = enVentana ? MODO_VENTANA : MODO_PIE;
    // The secondary object wins over the aimed one and means mode 3 even for a shooter at a
    // window. The aimed one keeps mode 2 at a window and gives mode 3 elsewhere.
    if (conSecundario && i.objetoSecundario) {
        usado = i.objetoSecundario, modo = MODO_PASO;
    } else if (i.objetivoApuntado) {
        usado = i.objetivoApuntado, modo = enVentana ? MODO_VENTANA : MODO_PASO;
    }
    // With nothing to aim through, the mode stands and the target's scenario is not compared here.
    if (!usado) return modo;
    const CBicho* otro = OtroLado(usado);
    // OtroLado answers only for a window with data and a clone, so aiming through anything else
    // makes the shot impossible.
    return otro && IsMismoEscenario(SectorCuerpo(otro), sectorObjetivo) ? modo : MODO_IMPOSIBLE;
}

int32_t Fila(const CArmaDisparo& a, int contra, int32_t modo) {
    // Modes start at 1 and columns at 0. The impossible mode 0 falls outside the range and yields
    // SIN_FILA, which keeps it from indexing column -1.
    return modo >= MODO_PIE && modo <= MODO_PASO ? a.filas[contra][modo - 1] : SIN_FILA;
}

// The rules every target shares: the weapon is known, the shooter is a player unit, and with the
// full switch the row of its mode passes the interaction test `prueba`.
template <class FPrueba>
bool Comun(CBicho* tirador, int32_t arma, bool completo, int contra, const CSector* sectorObjetivo,
           FPrueba prueba) {
    const CArmaDisparo* a = FindArma(arma);
    const InfoManejable* i = Info(tirador);
    if (!a || !i) return false;
    // Without `completo` neither mode nor geometry is looked at: a known weapon, a player unit's
    // record, the equipment bit and rounds are enough.
    if (completo) {
        const int32_t modo = GetModo(tirador, *i, sectorObjetivo, contra == CONTRA_BICHO);
        const int32_t fila = Fila(*a, contra, modo);
        // The missing row is ruled out first, so `prueba` never receives -1 as a row.
        if (fila == SIN_FILA || !prueba(fila, modo, tirador->m_numeroPersonaje)) return false;
    }
    return Equipado(*a, *i);
}

// Null when the unit has no window place stored; the callers then fall back to the ordinary test
// from the unit, even in window mode.
const CLugar* LugarVentana(const CBicho* tirador) {
    return tirador->m_hayLugarVentana ? &tirador->m_lugarVentana : nullptr;
}

} // namespace

// A box is explosive by its contents: one item of any listed kind is enough, firearms included,
// and an empty box is not.
bool IsCajaExplosiva(const CBicho* bicho) {
    if (!bicho || bicho->GetTipoObjeto() != TPB_CAJA) return false;
    for (int32_t t :
         {TPB_PISTOLA, TPB_RIFLECORTO, TPB_RIFLE_FRANCO, TPB_CARGADOR, TPB_LANZALLAMAS, TPB_BAZOOKA,
          TPB_GRANADA, TPB_MINA, TPB_MINACONTRACARRO, TPB_MOLOTOV, TPB_GRANADA_GRANADERO, TPB_SUBFUSIL})
        if (bicho->TieneItemDeTipo(t)) return true;
    return false;
}

bool CanDispararABicho(CBicho* objetivo, CBicho* tirador, int32_t arma, bool completo) {
    if (!objetivo || !tirador || Inactivo(objetivo)) return false;
    // Mines and barrels skip the side test, so they can be shot whatever side they belong to.
    if (!IsMinaOBarril(objetivo)) {
        const int32_t a = objetivo->GetBando(), b = tirador->GetBando();
        // Both sides must be within 0 to 4 before the relation between them is asked.
        if (!IsBandoValido(a) || !IsBandoValido(b) || !IsBandoEnemigo(a, b)) return false;
    }
    if (!SinNinosCerca(objetivo)) return false;
    return Comun(tirador, arma, completo, CONTRA_BICHO, SectorCuerpo(objetivo),
                 [&](int32_t fila, int32_t modo, int32_t p) {
                     const CLugar* v = LugarVentana(tirador);
                     if (modo == MODO_VENTANA && v)
                         return TestInteraccionVentanaBicho(fila, tirador, *v, objetivo, p, 0, 1.0f);
                     return TestInteraccionBicho(fila, tirador, objetivo, p, 0, 1.0f);
                 });
}

bool CanDispararADummy(CDummy* dummy, CBicho* tirador, int32_t arma, bool completo) {
    CBicho* u = dummy ? dummy->bicho : nullptr;
    if (!u || !tirador || Inactivo(u)) return false;
    if (!IsMinaOBarril(u)) {
        const int32_t b = u->GetBando();
        // Hostility is measured against side 0 here, not against the shooter's side, and the unit
        // must also carry the shootable flag.
        if (!(u->GetFlags(PALABRA_CONTROL) & CONTROL_DUMMY_DISPARABLE) || !IsBandoValido(b) ||
            !IsBandoEnemigo(0, b))
            return false;
    }
    if (!SinNinosCerca(u)) return false;
    CLugar lugar;
    // The dummy's own position and sector are tested, which may differ from those of the unit it
    // belongs to.
    lugar.pos[0] = dummy->pos[0], lugar.pos[1] = dummy->pos[1], lugar.pos[2] = dummy->pos[2];
    lugar.sector = dummy->sector;
    return Comun(tirador, arma, completo, CONTRA_DUMMY, dummy->sector,
                 [&](int32_t fila, int32_t modo, int32_t p) {
                     const CLugar* v = LugarVentana(tirador);
                     if (modo == MODO_VENTANA && v)
                         return TestInteraccionVentanaDummy(fila, tirador, *v, u, lugar, p, 0, 1.0f);
                     return TestInteraccionDummy(fila, tirador, u, lugar, p, 0, 1.0f);
                 });
}

bool CanDispararAPunto(const CLugar& lugar, CBicho* tirador, int32_t arma, bool completo) {
    // A point has no side and no child check; it only needs a sector, from which its scenario is
    // found.
    if (!lugar.sector || !tirador) return false;
    return Comun(tirador, arma, completo, CONTRA_PUNTO, lugar.sector,
                 [&](int32_t fila, int32_t modo, int32_t p) {
                     const CLugar* v = LugarVentana(tirador);
                     if (modo == MODO_VENTANA && v)
                         return TestInteraccionVentanaPunto(fila, tirador, *v, lugar.pos, p, 0, 1.0f);
                     // Standing with nothing to aim through, the point is tested in the shooter's
                     // scenario. In the other modes the point may lie in another one, so its own
                     // sector decides.
                     const int32_t escenario = modo == MODO_PIE
                                                   ? tirador->GetEscenario()
                                                   : GetServiciosMundo()->GetEscenarioSector(lugar.sector);
                     return TestInteraccionPunto(fila, tirador, lugar.pos, escenario, p, 0, 1.0f, 0.0f);
                 });
}

bool CanDispararAPuntoSector(const float* punto, CSector* sector, CBicho* tirador, int32_t arma,
                             bool completo) {
    // Only the pointer is checked here; a null sector is refused by CanDispararAPunto.
    if (!punto) return false;
    CLugar l;
    l.pos[0] = punto[0], l.pos[1] = punto[1], l.pos[2] = punto[2];
    l.sector = sector;
    return CanDispararAPunto(l, tirador, arma, completo);
}

bool CanDispararDesdeVentana(CBicho* ventana, CBicho* tirador, bool completo) {
    const InfoManejable* i = Info(tirador);
    if (!ventana || !i || (i->flagsEstado & EST1_BLOQUEO_APUNTADO)) return false;
    // A unit already aiming through a passage skips the scenario check. Otherwise the window's
    // shown scenario must have a description, and one whose IsCamaraSubjetiva is true refuses.
    if (!(i->flagsEstado & EST1_APUNTA_PASO)) {
        const CDescripcionEscenario* d =
            GetDescEscenarioVisual(GetServiciosMundo()->GetEscenarioSector(SectorCuerpo(ventana)));
        if (!d || d->IsCamaraSubjetiva()) return false;
    }
    const CDatosVentanaMapa* datos = GetDatosVentana(ventana);
    if (!datos || IsVentanaOcupada(datos)) return false;
    // The full test treats the window's position as a point target for the franco rifle, which
    // also demands equipment and rounds. Without it, rounds are not looked at.
    if (completo) {
        CLugar l;
        l.pos[0] = ventana->GetPosicion()[0], l.pos[1] = ventana->GetPosicion()[1];
        l.pos[2] = ventana->GetPosicion()[2], l.sector = ventana->GetSector();
        if (!CanDispararAPunto(l, tirador, TPB_RIFLE_FRANCO, true)) return false;
    }
    // From one window to another, each must lie within 30 degrees of the other's facing, the
    // shooter's side being measured from its window's frame. Without a frame the shot is refused.
    if (const CBicho* x = tirador->m_pVentana) {
        const CDatosVentanaMapa* dx = static_cast<const CDatosVentanaMapa*>(x->GetDatosTipo());
        const CBicho* marco = dx ? dx->marco : nullptr;
        return marco && IsPuntoDelanteAngBin(marco, ventana->GetPosicion(), LIMITE_30_GRADOS) &&
               IsPuntoDelanteAngBin(ventana, marco->GetPosicion(), LIMITE_30_GRADOS);
    }
    // Away from a window only one direction counts: the shooter must stand in front of the target
    // window.
    return IsPuntoDelanteAngBin(ventana, tirador->GetPosicion(), LIMITE_30_GRADOS);
}

void UseBalaRifleFranco(CBicho* bicho) {
    if (!bicho || IsBandoConFlagJuego(bicho)) return;
    CBicho* rifle = bicho->GetItemDeTipo(TPB_RIFLE_FRANCO);
    auto* datos = rifle ? static_cast<int32_t*>(rifle->GetDatosTipo()) : nullptr;
    // Word 1 of the rifle's data is its round count. The unlimited marker is left alone, since
    // lowering it would turn it into an ordinary count. The published count that Equipado reads is
    // not changed here.
    if (datos && datos[1] != MUNICION_ILIMITADA) --datos[1];
}
