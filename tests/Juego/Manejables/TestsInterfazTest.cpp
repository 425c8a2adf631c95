// The interface's applicability tests read the player unit's record words and the target's state:
// activity codes, portrait health, door usability and the interaction test, each as a table.
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/TestsInterfaz.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Contratos/MascarasBicho.h"

#include <gtest/gtest.h>

namespace {

// Three units for the tests: one whose player behaviour holds the record, one on the same side
// without a behaviour, which shows the answer when there is no record, and a neutral target. Tests
// write the record and the units' flags directly and then ask the function, with no tick in
// between.
class TestsInterfaz : public ::testing::Test {
protected:
    void SetUp() override {
        unidad.Init("UNIDAD", "ALIADO", "");
        // Handed to the unit and not deleted here; the fixture keeps the pointer just to reach the
        // record.
        compor = new ComporUsuario;
        ASSERT_EQ(unidad.SetComportamiento(compor), 0);
        sinRecord.Init("OTRA", "ALIADO", "");
        objetivo.Init("OBJETIVO", "NEUTRAL", "");
    }
    // Masks are looked up by a unit's address through free functions, so they are cleared while
    // both units still exist and nothing written there is left for the next test.
    void TearDown() override {
        ClearMascarasBicho(&unidad);
        ClearMascarasBicho(&objetivo);
    }
    // A reference to the live record: what a test assigns is what the next call reads.
    InfoManejable& Info() { return compor->GetInfo(); }

    CBicho unidad, sinRecord, objetivo;
    ComporUsuario* compor = nullptr;
};

// The first match wins. On foot alone gives 8, yet bit 0x1 with the same situation gives 2. Bit
// 0x1000 alone gives 1024, but together with the window bit 0x100 the answer is 512, because the
// window is asked first.
TEST_F(TestsInterfaz, TheActivityCodeFollowsTheStatusWordsBeforeTheLocomotionSituation) {
    struct Caso {
        const char* nombre;
        uint32_t estado1;
        int32_t situacion;
        int32_t codigo;
    } casos[] = {
        {"looking through a passage", 0x1, 1, 2},
        {"at a window, place camera allowed", 0x100 | 0x2, 1, 256},
        {"at a window, no camera", 0x100, 1, 512},
        {"at a window the aiming bit comes later", 0x100 | 0x1000, 1, 512},
        {"aiming through a passage", 0x1000, 1, 1024},
        {"hiding", 0x40000, 1, 2048},
        {"on foot", 0, 1, 8},
        {"crawling", 0, 11, 8},
        {"ladder", 0, 2, 0x8000},
        {"hook", 0, 41, 0x8000},
        {"cable", 0, 3, 0x4000},
        {"swimming", 0, 5, 64},
        {"diving", 0, 6, 128},
        {"pole", 0, 20, 4096},
        {"facade", 0, 37, 8192},
        {"machine-gun stand", 0, 46, 0x10000},
        {"a situation of no family", 0, 99, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Info().flagsEstado = c.estado1;
        unidad.m_modoMovimiento = c.situacion;
        EXPECT_EQ(GetActividadBicho(&unidad), c.codigo);
    }
    Info().flagsEstado = 0;
    unidad.m_modoMovimiento = 1;
    // Flags cleared and on foot would give 8; the unconscious bit overrides that with 2, the code
    // also used for looking through a passage. Code 1 is the fallback for no record, no unit or an
    // unknown situation.
    unidad.Flags(11) |= EST_INACTIVO2;
    EXPECT_EQ(GetActividadBicho(&unidad), 2) << "an unconscious unit";
    EXPECT_EQ(GetActividadBicho(&sinRecord), 1);
    EXPECT_EQ(GetActividadBicho(nullptr), 1);
}

// Oxygen is asked before cold, and cold before life: with -5 and 0 on the meters the state is 1,
// not 2. Life is then cut at thirds of 150, the lower limit included: 100 is whole, 99 and 50 give
// 3, 49 gives 4.
TEST_F(TestsInterfaz, HealthStateByMetersAndLifeThirds) {
    ASSERT_EQ(unidad.GetVidaMaxima(), 150) << "the maximum every unit starts with";
    unidad.SetVida(150);
    EXPECT_EQ(GetEstadoSalud(&unidad), 0) << "a record no tick has measured yet reads whole, not drowned";
    struct Caso {
        int32_t oxigeno, frio, vida, estado;
    } casos[] = {
        {100, 100, 100, 0}, {100, 100, 99, 3}, {100, 100, 50, 3}, {100, 100, 49, 4},
        {0, 100, 150, 1},   {100, 0, 150, 2},  {-5, 0, 150, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vida);
        Info().bloque.porcentajeOxigeno = c.oxigeno;
        Info().bloque.porcentajeFrio = c.frio;
        unidad.SetVida(c.vida);
        EXPECT_EQ(GetEstadoSalud(&unidad), c.estado);
    }
    EXPECT_EQ(GetEstadoSalud(&sinRecord), 0);
    // The last row left oxygen at -5 and cold at 0, which gave 1. The answer is now 0, so the
    // fallen state is decided before the meters are read.
    unidad.Flags(11) |= EST_INACTIVO;
    EXPECT_EQ(GetEstadoSalud(&unidad), 0) << "a fallen unit that is not invulnerable";
}

TEST_F(TestsInterfaz, ADoorIsUsableByItsLockBarAndEntryModeAgainstWhatTheUnitCarriesAndCan) {
    // The bits live in different words: the lockpick in equipo[0], the key in equipo[1], breaking
    // down and diving in flagsUnidad.
    constexpr uint32_t LLAVE = 0x400, GANZUA = 0x8000000, DERRIBAR = 0x20000, BUCEAR = 0x20;
    struct Caso {
        const char* nombre;
        CDatosPuertaMapa puerta;
        uint32_t equipoBajo, equipoAlto, estado3;
        int32_t situacion;
        uint32_t tamano;
        bool usable;
    };
    // Fields not named here keep their defaults. In the rows a state of 1 is locked and 2 is
    // barred. The key helps with a busy door only if it is locked: P(1, 1, ...) opens with it,
    // P(0, 1, ...) does not.
    auto P = [](uint32_t estado, uint8_t ocupada, uint8_t forzable, uint8_t derribada, uint8_t noDerribable) {
        CDatosPuertaMapa d;
        d.estadoGuardado = estado, d.ocupada = ocupada, d.forzable = forzable;
        d.derribada = derribada, d.noDerribable = noDerribable;
        return d;
    };
    CDatosPuertaMapa acuatica;
    acuatica.tipoPuerta = TIPO_PUERTA_ACUATICA;
    CDatosPuertaMapa canijos;
    canijos.soloCanijos = 1;
    CDatosPuertaMapa buceo;
    buceo.modoAlEntrar = MODO_PUERTA_BUCEAR;
    const Caso casos[] = {
        {"open door", P(0, 0, 0, 0, 0), 0, 0, 0, 1, 0, true},
        {"busy and locked, with a key", P(1, 1, 0, 0, 0), 0, LLAVE, 0, 1, 0, true},
        {"busy and locked, no key", P(1, 1, 0, 0, 0), 0, 0, 0, 1, 0, false},
        {"busy, not locked", P(0, 1, 0, 0, 0), 0, LLAVE, 0, 1, 0, false},
        {"barred forcible, lockpick", P(2, 0, 1, 0, 0), GANZUA, 0, 0, 1, 0, true},
        {"barred forcible, no lockpick", P(2, 0, 1, 0, 0), 0, 0, 0, 1, 0, false},
        {"barred, broken down", P(2, 0, 0, 1, 0), 0, 0, 0, 1, 0, true},
        {"barred, breakable, breaking bit", P(2, 0, 0, 0, 0), 0, 0, DERRIBAR, 1, 0, true},
        {"barred, breakable, no breaking bit", P(2, 0, 0, 0, 0), 0, 0, 0, 1, 0, false},
        {"barred, unbreakable, not broken", P(2, 0, 0, 0, 1), GANZUA, LLAVE, DERRIBAR, 1, 0, false},
        {"water door, swimming", acuatica, 0, 0, 0, 5, 0, true},
        {"water door, walking", acuatica, 0, 0, 0, 1, 0, false},
        {"small units only, small", canijos, 0, 0, 0, 1, 0x200, true},
        {"small units only, big", canijos, 0, 0, 0, 1, 0, false},
        {"dive entry, diving bit", buceo, 0, 0, BUCEAR, 6, 0, true},
        {"dive entry, no diving bit", buceo, 0, 0, 0, 6, 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The target is given a pointer to this copy, which lasts one pass of the loop. The next
        // pass replaces it before the door is asked again, and the null after the loop replaces
        // the last one.
        CDatosPuertaMapa datos = c.puerta;
        objetivo.SetTipoObjeto(TPB_PUERTA, &datos);
        Info().bloque.equipo[0] = c.equipoBajo;
        Info().bloque.equipo[1] = c.equipoAlto;
        Info().flagsUnidad = c.estado3;
        unidad.m_modoMovimiento = c.situacion;
        // Clears the size bit before setting the row's value, so the small unit's 0x200 does not
        // carry over into the next row; the other bits of the word are kept.
        unidad.Flags(1) = (unidad.Flags(1) & ~0x200u) | c.tamano;
        EXPECT_EQ(CanUsarPuertaInterfaz(&objetivo, &unidad), c.usable);
    }
    objetivo.SetTipoObjeto(TPB_PUERTA, nullptr);
    EXPECT_FALSE(CanUsarPuertaInterfaz(&objetivo, &unidad)) << "a door without data";
}

// A bar refuses even a unit with both lockpick and key. A forcible door asks for the lockpick
// whether or not it is blocked, and the key does not replace it; a locked one asks for the key,
// and the lockpick does not replace that.
TEST_F(TestsInterfaz, ASectorDoorRefusesWhatIsBarredBlockedLockedOrForcibleWithoutTheTool) {
    struct Caso {
        const char* nombre;
        uint8_t bloqueada, forzable, atrancada, cerrada;
        uint32_t equipoBajo, equipoAlto;
        bool usable;
    } casos[] = {
        {"free", 0, 0, 0, 0, 0, 0, true},
        {"barred", 0, 0, 1, 0, 0x8000000, 0x400, false},
        {"blocked, not forcible", 1, 0, 0, 0, 0x8000000, 0x400, false},
        {"blocked forcible, lockpick", 1, 1, 0, 0, 0x8000000, 0, true},
        {"forcible, no lockpick", 0, 1, 0, 0, 0, 0x400, false},
        {"locked, key", 0, 0, 0, 1, 0, 0x400, true},
        {"locked, no key", 0, 0, 0, 1, 0x8000000, 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CDatosPuertaSectorMapa d;
        d.bloqueada = c.bloqueada, d.forzable = c.forzable, d.atrancada = c.atrancada, d.cerrada = c.cerrada;
        objetivo.SetTipoObjeto(TPB_PUERTASECTOR, &d);
        Info().bloque.equipo[0] = c.equipoBajo;
        Info().bloque.equipo[1] = c.equipoAlto;
        EXPECT_EQ(CanUsarPuertaSector(&objetivo, &unidad), c.usable);
    }
}

TEST_F(TestsInterfaz, AFreeUnitStandsAtNoPlaceAndTheInteractionTestMatchesMasksAndSides) {
    // Assigned, not added, so each bit is shown to be enough by itself.
    for (uint32_t bit : {0x100u, 0x200u, 0x400u, 0x800u, 0x80000000u}) {
        Info().flagsEstado = bit;
        EXPECT_FALSE(IsBichoLibre(&unidad)) << std::hex << bit;
    }
    Info().flagsEstado = 0;
    Info().flagsEstado2 = 0x20000;
    EXPECT_FALSE(IsBichoLibre(&unidad)) << "at a wall corner";
    Info().flagsEstado2 = 0;
    EXPECT_TRUE(IsBichoLibre(&unidad));
    EXPECT_FALSE(IsBichoLibre(&sinRecord));

    unidad.m_modoMovimiento = 1;
    EXPECT_FALSE(IsInteractuable(&unidad, &unidad)) << "itself";
    EXPECT_FALSE(IsInteractuable(&objetivo, &unidad)) << "nothing offered";
    // A shared mask-A bit offers the action.
    GetMascarasBicho(&objetivo).mascaras[0] = 0x40000;
    Info().flagsDesplazamiento = 0x40000;
    EXPECT_TRUE(IsInteractuable(&objetivo, &unidad));
    // Set on the acting unit, not on the target. The shared bit still matches, so this check
    // outranks the offer.
    GetMascarasBicho(&unidad).auxiliar = 0x4;
    EXPECT_FALSE(IsInteractuable(&objetivo, &unidad)) << "a unit that takes no orders";
    GetMascarasBicho(&unidad).auxiliar = 0;
    // A gagging-only state answers only the gagging bit.
    objetivo.Flags(3) |= 0x100000;
    EXPECT_FALSE(IsInteractuable(&objetivo, &unidad));
    // The gagging bit has the same value as the mask bit above but sits in another word. The mask
    // match was still there when the target refused, so in this state it does not count.
    Info().flagsUnidad = 0x40000;
    EXPECT_TRUE(IsInteractuable(&objetivo, &unidad));
    objetivo.Flags(3) = 0;
    // With both words at zero the mask left on the target matches nothing, and the next two
    // answers come from the registered list and then from the side flag alone.
    Info().flagsDesplazamiento = Info().flagsUnidad = 0;
    // A registered target, and the local side's own units.
    Info().objetivosRegistrados.push_back(&objetivo);
    EXPECT_TRUE(IsInteractuable(&objetivo, &unidad));
    Info().objetivosRegistrados.clear();
    objetivo.Flags(1) |= 0x100;
    EXPECT_TRUE(IsInteractuable(&objetivo, &unidad));
    // Climbing a ladder (situation 2) reaches nothing.
    unidad.m_modoMovimiento = 2;
    // The side flag that allowed the action a moment ago is still set, so the situation has the
    // last word.
    EXPECT_FALSE(IsInteractuable(&objetivo, &unidad));
}

} // namespace
