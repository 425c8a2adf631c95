// The engine base: direct controls, per-tick lists, attachment, warning zones, the shared save record
// and the world-position helpers.
#include "MundoMotores.h"

#include "Juego/Geometria/CForma.h"
#include "Juego/Contratos/ZonasAvisoAtropello.h"
#include "Juego/Motores/PosicionMundo.h"

#include <memory>

namespace {
// Writes which control operations a control word reached, in order.
struct CMotorControles : CMotor {
    // One letter for each call, so a single string comparison checks both which operations ran and
    // their order. Case matters: "D" is the right turn, "d" is action D.
    std::string llamadas;
    void ControlAvanzar() override { llamadas += "F"; }
    void ControlRetroceder() override { llamadas += "R"; }
    void ControlGirarIzquierda() override { llamadas += "L"; }
    void ControlGirarDerecha() override { llamadas += "D"; }
    void ControlAccionA() override { llamadas += "a"; }
    void ControlAccionB() override { llamadas += "b"; }
    void ControlVelocidadAlternativa() override { llamadas += "v"; }
    void ControlAccionD() override { llamadas += "d"; }
};

// Counts its steps and its destruction through pointers to the test's own integers, because the
// engine deletes the object and the counts must still be readable afterwards.
struct CZonasPrueba : CZonasAvisoAtropello {
    int* pasos;
    int* destruidas;
    CZonasPrueba(int* p, int* d) : pasos(p), destruidas(d) {}
    ~CZonasPrueba() override { ++*destruidas; }
    int32_t Load(CNodoEtiqueta*, CBicho*) override { return 0; }
    void Update(CMotor*) override { ++*pasos; }
    int32_t Serialize(int32_t, CFlujoGrabacion*) override { return 0; }
};
} // namespace

TEST_F(PruebaMotor, ControlWordsCallOnlyUnpairedBitsWithTheSingleBitsFirst) {
    const struct {
        int32_t palabra;
        // The pairs are 0x1 with 0x2, 0x4 with 0x8 and 0x10 with 0x20; when both bits of a pair
        // are set, neither is called. 0x40 and 0x80 have no partner and go first. So 0xC6 is 0x80
        // + 0x40 + 0x4 + 0x2 and gives "vd", then "R", then "L".
        const char* llamadas;
    } casos[] = {
        {0x1, "F"},  {0x2, "R"}, {0x3, ""},    {0x4, "L"},     {0x8, "D"},    {0xC, ""}, {0x10, "a"},
        {0x20, "b"}, {0x30, ""}, {0x41, "vF"}, {0xC6, "vdRL"}, {0x15, "FLa"}, {0x0, ""},
    };
    for (const auto& c : casos) {
        // A new engine for each word, so that no letters or control state carry over from the case
        // before.
        CMotorControles m;
        m.SetControles(c.palabra);
        EXPECT_EQ(m.llamadas, c.llamadas) << std::hex << c.palabra;
    }
}

TEST_F(PruebaMotor, TurnAfterReverseNeedsAdjacentTicksAndFadesTwoTicksAfterTheKeys) {
    CMotorControles m;
    ASSERT_EQ(m.SetBicho(&mundo.a), 0);
    mundo.tick = 7;
    EXPECT_TRUE(m.ActivaControles());
    // Reversing at tick 7 and turning at tick 8 are adjacent, which is what sets the flag.
    m.SetControles(0x2);
    mundo.tick = 8;
    m.SetControles(0x4);
    EXPECT_TRUE(m.IsGiroTrasRetroceso());
    EXPECT_TRUE(m.IsRetrocederPrevio());
    EXPECT_TRUE(m.IsGirarIzquierda());
    // Released by the keys, the flag lasts two more steps of the engine.
    m.Update();
    EXPECT_TRUE(m.IsGiroTrasRetroceso());
    m.Update();
    EXPECT_FALSE(m.IsGiroTrasRetroceso());

    // A gap of two ticks between reversing and turning sets nothing.
    m.SetControles(0x2);
    // The last reverse was at tick 8, so this turn comes two ticks later.
    mundo.tick = 10;
    m.SetControles(0x8);
    EXPECT_FALSE(m.IsGiroTrasRetroceso());
    // Both turn keys (or none) clear it at once.
    m.SetControles(0x2);
    mundo.tick = 11;
    // 0x14 is the left turn together with action A: bits outside the turn pair do not stop the
    // flag from being set.
    m.SetControles(0x14);
    EXPECT_TRUE(m.IsGiroTrasRetroceso());
    // 0xE holds reverse and both turns. The turns cancel each other, and the flag goes at once
    // instead of fading over two steps.
    m.SetControles(0xE);
    EXPECT_FALSE(m.IsGiroTrasRetroceso());

    // The second start changes nothing; stopping clears the bit once.
    m.m_repeticiones = 5;
    // True is answered only when direct control was off before. Here it is already on, so the
    // marker value 5 and the last word 0xE must both survive.
    EXPECT_FALSE(m.ActivaControles());
    EXPECT_EQ(m.m_repeticiones, 5);
    EXPECT_EQ(m.m_controlActual, 0xE);
    EXPECT_TRUE(m.StopControlDirecto());
    EXPECT_FALSE(m.StopControlDirecto());
    EXPECT_TRUE(m.ActivaControles());
    // A real start, unlike the refused one above, forgets the last control word.
    EXPECT_EQ(m.m_controlActual, 0);
    EXPECT_EQ(m.m_tickAnterior, 11);
    // A counter from a corrupt saved game never runs below its range.
    m.m_repeticiones = INT32_MIN;
    m.Update();
    // Counting down from INT32_MIN would be signed overflow, which is undefined in C++, so the
    // value has to stay as it is.
    EXPECT_EQ(m.m_repeticiones, INT32_MIN);
}

TEST_F(PruebaMotor, ListsTakeOnlyUnitsAsHeavyAndEmptyEveryTickKeepingStorage) {
    CMotor m;
    // A smaller number means a heavier unit. With an owner of type 4 the lists accept 3 and 4 and
    // refuse 7.
    mundo.a.m_tipoColision = mundo.b.m_tipoColision = 4; // on foot
    ASSERT_EQ(m.SetBicho(&mundo.a), 0);
    CBicho vehiculo, atravesable;
    vehiculo.m_tipoColision = 3;
    atravesable.m_tipoColision = 7;
    // The vehicle of type 3 is kept, the unit of type 7 refused and null ignored, so a single
    // entry remains.
    m.AddBichoContacto(&vehiculo);
    m.AddBichoContacto(&atravesable);
    m.AddBichoContacto(nullptr);
    EXPECT_EQ(m.GetContactos(), std::vector<CBicho*>{&vehiculo});
    // The answer is the list's length after the call. The calls alternate between a unit that is
    // accepted and one that is refused, giving 1, 1, 2, 2, 3. The same unit is added three times:
    // duplicates are not filtered out.
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(m.AddBichoSolapado(i % 2 ? &atravesable : &mundo.b), (i + 2) / 2);
    CEntradaImpacto impacto;
    impacto.marcado = 1;
    impacto.punto[0] = 3.0f;
    // The entry goes in with its mark at 1, and AddImpacto stores it as 0; the one added by
    // AddImpactoMarcado reads back as 1.
    EXPECT_EQ(m.AddImpacto(impacto)->marcado, 0);
    m.AddImpactoMarcado(impacto);
    ASSERT_EQ(m.GetImpactos().size(), 2u);
    EXPECT_EQ(m.GetImpactos()[1].marcado, 1);
    EXPECT_EQ(m.GetImpactos()[1].punto[0], 3.0f);

    // Remembered so as to show that the step empties the list without giving up its storage; the
    // next tick can then refill it without allocating.
    const size_t capacidad = m.GetSolapados().capacity();
    m.m_cuentaAtras = 1;
    const float donde[3] = {4, 5, 6};
    mundo.a.SetPosicion(donde, nullptr, 0);
    m.Update();
    EXPECT_TRUE(m.GetContactos().empty());
    EXPECT_TRUE(m.GetSolapados().empty());
    EXPECT_TRUE(m.GetImpactos().empty());
    EXPECT_EQ(m.GetSolapados().capacity(), capacidad);
    EXPECT_EQ(m.m_cuentaAtras, 0);
    // After one step m_pos holds the place the unit was moved to, and m_posAnterior still the
    // height from before the move.
    EXPECT_EQ(m.m_pos[2], 6.0f);
    EXPECT_EQ(m.m_posAnterior[2], 0.0f);
}

TEST_F(PruebaMotor, InitAttachesReadsCollisionFlagsAndResetDetaches) {
    const float donde[3] = {1, 2, 3};
    mundo.a.SetPosicion(donde, nullptr, 0);
    struct Caso {
        const char* config;
        CBicho* bicho;
        int32_t resultado;
        // Only the value 1 turns a collision flag on: the 2 in the first case reads as 0.
        uint8_t destruye, destruible;
        uint32_t zonas;
    } casos[] = {
        {"[ .DESTRUYE_POR_COLISION 1 .DESTRUIBLE_POR_COLISION 2 ]", &mundo.a, 0, 1, 0, 0},
        {"[ .DESTRUIBLE_POR_COLISION 1 ]", &mundo.a, 0, 0, 1, 0},
        // Without a unit it stays detached, but the flags are read all the same.
        {"[ .DESTRUYE_POR_COLISION 1 ]", nullptr, 1, 1, 0, 0},
        // The zones block gives the engine zones of its own.
        {"[ .ZONAS_AVISO_ATROPELLO [ .LONGITUD_MINIMA 3 ] ]", &mundo.a, 0, 0, 0, FLAG_MOTOR_ZONAS_PROPIAS},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.config);
        CMotor m;
        // A stale state is planted first, so that finding ESTADO_MOTOR_NINGUNO afterwards shows
        // Init cleared it, even in the case that fails for want of a unit.
        m.m_estado = ESTADO_MOTOR_FALLIDO;
        EXPECT_EQ(m.Init(Nodo(c.config), c.bicho), c.resultado);
        EXPECT_EQ(m.IsEnganchado(), c.resultado == 0);
        EXPECT_EQ(m.m_bDestruye, c.destruye);
        EXPECT_EQ(m.m_bDestruible, c.destruible);
        EXPECT_EQ(m.GetEstado(), ESTADO_MOTOR_NINGUNO);
        EXPECT_EQ(m.GetFlags() & FLAG_MOTOR_ZONAS_PROPIAS, c.zonas);
        if (c.bicho) {
            // The current and the previous position both start at the unit's place, so the first
            // tick does not see a jump from the origin.
            EXPECT_EQ(m.m_pos[1], 2.0f);
            EXPECT_EQ(m.m_posAnterior[2], 3.0f);
        }
    }
    CMotor m;
    ASSERT_EQ(m.SetBicho(&mundo.a), 0);
    m.m_flags = 0x15;
    // Reset answers with the flags the engine had while attached.
    EXPECT_EQ(m.Reset(), 0x15);
    EXPECT_FALSE(m.IsEnganchado());
    EXPECT_EQ(m.Reset(), 0); // a detached engine answers 0
}

TEST_F(PruebaMotor, OwnedZonesAreSteppedAndFreedAndALoadedFlagWithoutZonesIsHarmless) {
    int pasos = 0, destruidas = 0;
    {
        CMotor m;
        ASSERT_EQ(m.SetBicho(&mundo.a), 0);
        m.m_pZonasAviso = new CZonasPrueba(&pasos, &destruidas);
        // The flag marks the zones as the engine's own, so Reset deletes them.
        m.m_flags |= FLAG_MOTOR_ZONAS_PROPIAS;
        m.Update();
        m.Update();
        EXPECT_EQ(pasos, 2);
        m.Reset();
        EXPECT_EQ(destruidas, 1);
        EXPECT_EQ(m.m_pZonasAviso, nullptr);
    }
    // The engine's destructor has run by now. The count is still 1 because Reset left the pointer
    // null, so the zones were not deleted twice.
    EXPECT_EQ(destruidas, 1);

    // A saved engine whose flag word says it owns zones but whose record has none.
    CMotor escrito;
    ASSERT_EQ(escrito.SetBicho(&mundo.a), 0);
    escrito.m_flags = FLAG_MOTOR_ZONAS_PROPIAS | FLAG_MOTOR_CONTROL_DIRECTO;
    CFlujoPrueba flujo;
    ASSERT_EQ(escrito.Serialize(1, &flujo), 0);
    CFlujoPrueba lectura(flujo.Datos());
    CMotor leido;
    ASSERT_EQ(leido.Serialize(0, &lectura), 0);
    // The flag is loaded as it was written, although there are no zones behind it. Update and
    // Reset must therefore go by the pointer and not by the flag.
    EXPECT_EQ(leido.GetFlags(), escrito.GetFlags());
    EXPECT_EQ(leido.m_pZonasAviso, nullptr);
    leido.Update();
    EXPECT_NE(leido.Reset(), 0);

    // A zones word set over a record that holds no zones fails whole: the zones' own record is missing.
    // The zones word follows the empty impact list: then 31 bytes of positions and flags and the
    // 24-byte control block end the record.
    std::vector<uint8_t> conZonas = flujo.Datos();
    // Counted back from the end: 24 bytes of controls, 31 of positions and flags, and the 4 of the
    // word itself.
    const size_t palabra = conZonas.size() - 24 - 31 - 4;
    // The record is cut right after the word; otherwise the bytes of the tail could be taken for
    // the zones' own data.
    conZonas.resize(palabra + 4);
    conZonas[palabra] = 1;
    CFlujoPrueba corta(conZonas);
    CMotor sinZonas;
    EXPECT_NE(sinZonas.Serialize(0, &corta), 0);
}

TEST_F(PruebaMotor, SharedRecordRoundTripsAndRegistersVolumesOnlyWhenWhole) {
    CMotor m;
    ASSERT_EQ(m.SetBicho(&mundo.a), 0);
    // The fields get values unlike those of a new engine, so that one left out of the record would
    // show up.
    m.m_estado = ESTADO_MOTOR_MOVIENDOSE;
    m.m_flags = 0x13;
    m.m_limiteAltura1 = 15.0f;
    m.m_cuentaAtras = 3;
    m.m_controlActual = 0x41;
    m.m_bGiroTrasRetroceso = 1;
    m.m_repeticiones = 2;
    for (int i = 0; i < 5; i++)
        m.AddBichoSolapado(&mundo.b);
    CEntradaImpacto impacto;
    impacto.autor = &mundo.b;
    impacto.palabras[1] = -7;
    m.AddImpactoMarcado(impacto);
    CEntradaColisionable entrada;
    entrada.bicho2 = &mundo.a;
    entrada.forma = CreateVolumenColision("Cilindro");
    entrada.forma->InitCilindro(40.0f, 8.0f);
    m.AddColisionable(&entrada);

    CMotor leido;
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(m, leido, &igual);
    EXPECT_TRUE(igual);
    // The record holds one collidable, so loading it adds one volume to the world.
    EXPECT_EQ(mundo.volumenesAnadidos, 1);
    EXPECT_EQ(leido.GetSolapados().size(), 5u);
    EXPECT_EQ(leido.GetImpactos()[0].autor, &mundo.b);
    EXPECT_EQ(leido.m_selloColision, CMotor::SELLO_COLISION_INICIAL);
    EXPECT_EQ(leido.m_repeticiones, 2);

    // Set back to 0 so that only the truncated loads are counted. None of them may register a
    // volume: registering has to wait until the whole record has been read, or the world would
    // keep volumes of an engine that failed to load.
    mundo.volumenesAnadidos = 0;
    CompruebaTruncados<CMotor>(bytes);
    EXPECT_EQ(mundo.volumenesAnadidos, 0);
}

TEST_F(PruebaMotor, PositionsFromData) {
    struct Caso {
        const char* texto;
        // With 1 the node is itself the position block; with 0 the block is looked up inside it,
        // under POS unless another name is given. The last case has a valid block but no POS
        // around it, and so it fails.
        int32_t esPosicion;
        int32_t resultado;
        // The point is stored even when the scenario or sector is not found, as with 250. It is
        // stored only as a whole, though: in "( 10 veinte 30 )" the 10 is readable, yet x stays 0.
        float x;
        int sector; // -1 none
    } casos[] = {
        {"[ .POS [ .ESC PATIO .XYZ ( 10 20 30 ) ] ]", 0, 0, 10, CMundoMotores::TRANSITABLE},
        {"[ .ESC PATIO .XYZ ( 150 0 0 ) ]", 1, 0, 150, CMundoMotores::CERRADO}, // a sector above
        {"[ .ESC PATIO .XYZ ( 250 0 0 ) ]", 1, 1, 250, -1},
        {"[ .ESC PATIO .XYZ ( 10 20 ) ]", 1, 1, 0, -1},
        {"[ .ESC PATIO .XYZ ( 10 veinte 30 ) ]", 1, 1, 0, -1},
        {"[ .ESC DESVAN .XYZ ( 10 20 30 ) ]", 1, 1, 10, -1},
        {"[ .XYZ ( 10 20 30 ) ]", 1, 1, 10, -1}, // no scenario name: the point is read all the same
        {"[ .ESC PATIO ]", 1, 1, 0, -1},
        {"[ .ESC PATIO .XYZ ( 10 20 30 ) ]", 0, 1, 0, -1}, // no POS block
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        CLugar lugar;
        // The sector starts out set, so a null afterwards shows that the failing load cleared it.
        lugar.sector = mundo.Sector(0);
        EXPECT_EQ(LoadPosicionMundo(Nodo(c.texto), &lugar, c.esPosicion, nullptr, 0), c.resultado);
        EXPECT_EQ(lugar.pos[0], c.x);
        EXPECT_EQ(lugar.sector, c.sector < 0 ? nullptr : mundo.Sector(c.sector));
    }
    CLugar lugar;
    // For a null node the last argument decides the answer: 1 makes the position required, 0 lets
    // it be absent.
    EXPECT_EQ(LoadPosicionMundo(nullptr, &lugar, 0, nullptr, 1), 1);
    EXPECT_EQ(LoadPosicionMundo(nullptr, &lugar, 0, nullptr, 0), 0);
    // The fourth argument replaces POS as the name of the block to look for.
    EXPECT_EQ(LoadPosicionMundo(Nodo("[ .DONDE [ .ESC SOTANO .XYZ ( 1 2 3 ) ] ]"), &lugar, 0, "DONDE", 0), 0);
    EXPECT_EQ(lugar.sector, mundo.Sector(CMundoMotores::OTRO_ESCENARIO));

    EXPECT_EQ(LoadPuntoEscenario(Nodo("( 5 6 7 )"), &lugar, 0, 0), 0);
    EXPECT_EQ(lugar.pos[2], 7.0f);
    EXPECT_EQ(lugar.sector, mundo.Sector(CMundoMotores::TRANSITABLE));
    // Stricter than LoadPosicionMundo, which accepted x 150 above with the sector CERRADO.
    EXPECT_EQ(LoadPuntoEscenario(Nodo("( 150 6 7 )"), &lugar, 0, 0), 1); // only a sector above
    EXPECT_EQ(LoadPuntoEscenario(Nodo("( 5 6 )"), &lugar, 0, 0), 1);
    EXPECT_EQ(LoadPuntoEscenario(nullptr, &lugar, 0, 0), 0);
    EXPECT_EQ(LoadPuntoEscenario(nullptr, &lugar, 0, 1), 1);
    // The 7 read earlier is gone: a call without a usable point does not leave the old one in
    // place.
    EXPECT_EQ(lugar.pos[2], 0.0f);
}

TEST_F(PruebaMotor, PositionAsText) {
    CLugar lugar{{1.25f, -20.0f, 300.5f}, mundo.Sector(CMundoMotores::PROX_INTRANS)};
    char texto[64];
    GetTextoPosicionMundo(&lugar, texto, sizeof(texto));
    // Each number has one decimal and is padded to five characters. 1.25 is exact in binary, a tie
    // between 1.2 and 1.3, and the expected text has it rounded to the even digit.
    EXPECT_STREQ(texto, "(   1.2 -20.0 300.5 PATIO ) Nsec: 2 ");
    lugar.sector = nullptr;
    GetTextoPosicionMundo(&lugar, texto, sizeof(texto));
    EXPECT_STREQ(texto, "(   1.2 -20.0 300.5 NULL");
    // Filled with X to show where writing stops: a size of 5 allows four characters and the
    // terminator, and the byte after them must stay untouched.
    char corto[8] = "XXXXXXX";
    GetTextoPosicionMundo(&lugar, corto, 5);
    EXPECT_STREQ(corto, "(   ");
    EXPECT_EQ(corto[5], 'X');
}
