// Sliding doors on the demo's field: a switch opens and closes one over its ticks, freeing and closing
// the floor under its leaves; a request against the move turns the leaves back the way they came; a
// door refuses to move electrified, into the state it is in, or onto a unit; two leaves part or slide
// together; an associated interior door is shut to all while the door is open; and the saved record
// round-trips while every cut of it fails, in a whole game too.
#include "EntornoManos.h"

#include "../../SemillaFuzz.h"
#include "../FlujoPrueba.h"
#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/Puertas/ComporPuertaCorrediza.h"
#include "Juego/Objetos/Puertas/ComporPuertaSector.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Vallas/UtilesValla.h"

#include <cmath>
#include <string>

namespace {

// The door stands in the field cell by the river (500..600, 0..100); open, its leaf covers the shore east
// of it.
std::string Puerta(const char* token, const std::string& claves) {
    // The caller's extra keys go in last, inside the component's own brackets, so a test can add
    // .DOBLE or .PUERTA_ASOCIADA without touching the rest. Points A and B lie 60 apart and
    // .VEL_REC is 10, so a single leaf moves 6 units a tick for ten ticks. The text ends in a line
    // break and indentation, which lets several doors be joined one after another.
    return std::string("[ .TOKEN ") + token +
           " .POS [ .ESC EXTERIOR .XYZ ( 550 50 0 ) ] .BANDO NEUTRAL .LISTAS ( EJEC ) .COMPORTAMIENTO ( "
           "ComporPuertaCorrediza [ .PUNTO_A ( 580 50 0 ) .PUNTO_B ( 520 50 0 ) .ANIM_A \"PUERTA.ABI\" .ALTURA 60"
           " .GROSOR 3 .VEL_REC 10 .ESCENARIO EXTERIOR .SECTORES_DEBAJO_ABIERTA ( ( 650 50 0 ) )"
           " .SECTORES_ESCAPE_ABIERTA ( ( 650 150 0 ) ) " +
           claves + " ] ) ]\n      ";
}

// The place in the mission text where new entities go in. The replacement has to end with this
// same text again, or the store room's door would lose its opening and the mission would no longer
// parse as meant.
const std::string kTrastero = "[ .TOKEN PUERTA_TRASTERO";

class PuertasCorredizas : public EntornoManos {
protected:
    // The crate on the fields' border stands in the door's cell: it is moved out of the door's way.
    bool Carga(const std::string& entidades) {
        // Both changes go in with one load: the new entities before the store room's door, and the
        // crate from x 500 to x 450.
        return CargaVariante({{kTrastero, entidades + kTrastero},
                              {"[ .TOKEN CAJA_2 .POS [ .ESC EXTERIOR .XYZ ( 500 72 0 ) ]",
                               "[ .TOKEN CAJA_2 .POS [ .ESC EXTERIOR .XYZ ( 450 72 0 ) ]"}});
    }
    ComporPuertaCorrediza* Compor(const char* nombre) const {
        // Gives null both when the entity is not in the mission and when its behaviour is of
        // another class, so a test that loads a door asserts on this before it relies on it.
        CBicho* b = Bicho(nombre);
        return b ? dynamic_cast<ComporPuertaCorrediza*>(b->GetComportamiento()) : nullptr;
    }
    // The answer byte of a move request.
    int Pide(const char* nombre, bool abrir) {
        // Starts at 7, which is neither of the two answers the tests compare with, so a door that
        // leaves the byte unwritten fails whether 0 or 1 was expected.
        uint8_t r = 7;
        Bicho(nombre)->RecibeMensaje(abrir ? ComporPuertaCorrediza::MSG_ABRE : ComporPuertaCorrediza::MSG_CIERRA, &r);
        return r;
    }
    // Looks the sector up afresh on each call, so no pointer is kept from one loaded mission to
    // the next. The height is 0, the level of the field, and callers use the result unchecked, so
    // the point has to lie over a floor.
    CSector* Sector(float x, float y) const {
        CMundo* m = GetMundo();
        const float p[3] = {x, y, 0};
        return m->GetSectorBajo(m->GetNumEscenario("EXTERIOR"), p);
    }
    bool Transitable(float x, float y) const { return Sector(x, y)->HasFlags(FlagSector::TRANSITABLE); }
};

} // namespace

TEST_F(PuertasCorredizas, ASwitchOpensAndClosesTheDoorOverItsTicksAndTheFloorFollows) {
    // The switch names the door in its list of things to activate; the door itself holds nothing
    // about the switch.
    ASSERT_TRUE(Carga(Puerta("CORREDIZA", "") +
                      "[ .TOKEN PALANCA_C .POS [ .ESC EXTERIOR .XYZ ( 60 150 0 ) ] .BANDO NEUTRAL .LISTAS ( EJEC )"
                      " .COMPORTAMIENTO ( CInterruptor [ .TBICHOSACTIVABLES ( CORREDIZA ) ] ) ]\n      "))
        << Trazas();
    ComporPuertaCorrediza* c = Compor("CORREDIZA");
    ASSERT_TRUE(c) << Trazas();
    EXPECT_EQ(Bicho("CORREDIZA")->GetTipoObjeto(), TPB_PUERTA_CORREDIZA);
    EXPECT_FALSE(c->IsAbierta());
    EXPECT_FALSE(Transitable(550, 50)) << "shut, the door's own floor is closed";
    EXPECT_TRUE(Transitable(650, 50));
    EXPECT_TRUE(Sector(650, 50)->HasFlags(1ull << 30)) << "the floor under the open leaf is marked for good";
    EXPECT_TRUE(c->GetHoja(0).IsAbierto()) << "the leaf has its model";

    // The message goes to the switch and not to the door, so what follows covers the whole path
    // from switch to door. That path takes one tick of its own before the ten of the move are
    // counted.
    Bicho("PALANCA_C")->RecibeMensaje(46, soldado);
    Tick();
    EXPECT_EQ(Cuenta("PuertaCorrediza CORREDIZA: se abre"), 1) << Trazas();
    EXPECT_EQ(Cuenta("Interruptor PALANCA_C: se enciende"), 1) << "the door counts as reached\n" << Trazas();
    EXPECT_EQ(c->GetFase(), ComporPuertaCorrediza::FASE_ABRIENDO);
    EXPECT_TRUE(Sector(550, 50)->HasFlags(FlagSector::PROX_INTRANS)) << "the floor the leaf moves over";
    Tick(10);
    EXPECT_EQ(c->GetFase(), ComporPuertaCorrediza::FASE_QUIETA);
    EXPECT_TRUE(c->IsAbierta());
    // Ten ticks of 6 units take the leaf's first point from 580 to 640, clear of its own cell. The
    // two floors then change places: the one at 550 can be walked and the one at 650 cannot.
    EXPECT_NEAR(c->GetPuntoHoja(0)[0], 640.0f, 0.01f) << "the leaf slid its whole length away";
    EXPECT_TRUE(Transitable(550, 50));
    EXPECT_FALSE(Transitable(650, 50));
    // The mark for floor about to be blocked belongs to the move alone and has to go when the leaf
    // stops, or units would go on treating a free floor as one that is closing.
    EXPECT_FALSE(Sector(550, 50)->HasFlags(FlagSector::PROX_INTRANS));

    Bicho("PALANCA_C")->RecibeMensaje(46, soldado);
    // One tick for the switch and ten for the move, the same eleven as on the way open.
    Tick(11);
    EXPECT_FALSE(c->IsAbierta());
    EXPECT_NEAR(c->GetPuntoHoja(0)[0], 580.0f, 0.01f);
    EXPECT_FALSE(Transitable(550, 50));
    EXPECT_TRUE(Transitable(650, 50));
}

TEST_F(PuertasCorredizas, ARequestAgainstTheMoveTurnsTheLeafBackTheWayItCame) {
    ASSERT_TRUE(Carga(Puerta("CORREDIZA", ""))) << Trazas();
    ComporPuertaCorrediza* c = Compor("CORREDIZA");
    // The request goes straight to the door here, so the first tick after it already moves the
    // leaf.
    ASSERT_EQ(Pide("CORREDIZA", true), 1);
    Tick(4);
    EXPECT_NEAR(c->GetPuntoHoja(0)[0], 580.0f + 4 * 6.0f, 0.01f);
    ASSERT_EQ(Pide("CORREDIZA", false), 1);
    EXPECT_EQ(c->GetFase(), ComporPuertaCorrediza::FASE_CERRANDO);
    // Turning back does not start a fresh ten-tick move. Four ticks had taken the leaf 24 units,
    // to 604, and four more at the same step bring it back to 580; a full ten would carry it 36
    // units past its closed place.
    EXPECT_EQ(c->GetTicksRestantes(), 4) << "as many ticks as it travelled";
    Tick(4);
    EXPECT_EQ(c->GetFase(), ComporPuertaCorrediza::FASE_QUIETA);
    EXPECT_NEAR(c->GetPuntoHoja(0)[0], 580.0f, 0.01f);
    EXPECT_FALSE(c->IsAbierta());
}

TEST_F(PuertasCorredizas, RefusedElectrifiedInTheSameStateOrOntoAUnit) {
    // Loads through CargaVariante itself because the flags come from a second place in the mission
    // text: the door gets an entry of its own in the flags table, right after the one for
    // BRECHA_MURO.
    ASSERT_TRUE(CargaVariante({{kTrastero, Puerta("CORREDIZA", "") + kTrastero},
                               {".TOKEN BRECHA_MURO .FLAGS ( BLOQUEADA ) ]",
                                ".TOKEN BRECHA_MURO .FLAGS ( BLOQUEADA ) ] [ .TOKEN CORREDIZA .FLAGS ( ELECTRIFICABLE "
                                "ELECTRIFICADA ) ]"}}))
        << Trazas();
    ComporPuertaCorrediza* c = Compor("CORREDIZA");
    ASSERT_TRUE(c) << Trazas();
    ASSERT_TRUE(c->GetDatos().electrificable && c->GetDatos().electrificada) << "the door table electrifies it";
    EXPECT_EQ(Pide("CORREDIZA", true), 0);
    EXPECT_EQ(Cuenta("CORREDIZA: no se abre: electrificada"), 1) << Trazas();
    // The current has to go off before the next request. Otherwise the 0 could still come from the
    // electrified check and would say nothing about asking a shut door to shut.
    Bicho("CORREDIZA")->RecibeMensaje(ComporPuertaCorrediza::MSG_SIN_CORRIENTE, nullptr);
    EXPECT_EQ(Pide("CORREDIZA", false), 0) << "already shut";
    // Someone stands where the leaf would go.
    UtilesValla::CambiaFlags(Sector(650, 50), FlagSector::HAY_BICHOS_ESQUIV, true);
    // No unit is really there: the flag that marks units on a sector is set by hand. The sector at
    // (650, 50) is the one the door lists as lying under its open leaf, so this is the floor that
    // the refusal depends on.
    EXPECT_EQ(Pide("CORREDIZA", true), 0);
    UtilesValla::CambiaFlags(Sector(650, 50), FlagSector::HAY_BICHOS_ESQUIV, false);
    // The same request passes once the flag is gone, which shows that nothing else was holding the
    // door.
    EXPECT_EQ(Pide("CORREDIZA", true), 1);
    // The current comes back after the request was accepted and before the first tick of the move.
    // It is looked at when a move is asked for, not while one runs, so the ten ticks still finish.
    Bicho("CORREDIZA")->RecibeMensaje(ComporPuertaCorrediza::MSG_CON_CORRIENTE, nullptr);
    Tick(10);
    EXPECT_TRUE(c->IsAbierta()) << "a move under way ends";
    EXPECT_EQ(Pide("CORREDIZA", false), 0) << "electrified again, it stays";
}

TEST_F(PuertasCorredizas, TwoLeavesPartOrSlideTogether) {
    struct Caso {
        const char* claves;
        float pasoA, pasoB; // along x, per tick, opening
    };
    // The steps follow from the 60-unit span and the ten ticks. Leaves that part take 30 each, so
    // 30 / 10 = 3; with .DIST_REC 40 they take 20 each, so 2. Coupled leaves move the same way,
    // one by 30 and the other by 60, which gives 3 and 6. B lies at the lower x, so a move towards
    // B is negative.
    const Caso casos[] = {
        {".DOBLE 1", 3.0f, -3.0f},                                  // half the span each, apart
        {".DOBLE 1 .DIST_REC 40", 2.0f, -2.0f},                      // the distance is halved
        {".DOBLE 1 .ENGANCHADAS 1", 3.0f, 6.0f},                     // B twice as fast, the same way
        {".DOBLE 1 .ENGANCHADAS 1 .MOVER_HACIA_B 1", -6.0f, -3.0f},  // A twice as fast, towards B
    };
    for (const Caso& k : casos) {
        ASSERT_TRUE(Carga(Puerta("CORREDIZA", k.claves))) << k.claves << Trazas();
        ComporPuertaCorrediza* c = Compor("CORREDIZA");
        ASSERT_EQ(Pide("CORREDIZA", true), 1) << k.claves;
        // Read with no tick in between: the step of each leaf is already settled when the request
        // is accepted.
        EXPECT_NEAR(c->GetPasoHoja(0)[0], k.pasoA, 0.001f) << k.claves;
        EXPECT_NEAR(c->GetPasoHoja(1)[0], k.pasoB, 0.001f) << k.claves;
        // Each case loads a mission of its own, so the last one is let go first. The component
        // pointer dies with it, which is why it is looked up again on each turn of the loop.
        mision.Free();
    }
}

TEST_F(PuertasCorredizas, TheAssociatedInteriorDoorIsShutToAllWhileTheDoorIsOpen) {
    ASSERT_TRUE(Carga(Puerta("CORREDIZA", ".PUERTA_ASOCIADA PUERTA_TRASTERO"))) << Trazas();
    auto* trastero = dynamic_cast<ComporPuertaSector*>(Bicho("PUERTA_TRASTERO")->GetComportamiento());
    ASSERT_TRUE(trastero);
    // The starting value matters: without it, the 1 seen after the door opens could have been
    // there from the load.
    EXPECT_EQ(trastero->GetDatos().atrancada, 0);
    ASSERT_EQ(Pide("CORREDIZA", true), 1);
    Tick(10);
    EXPECT_EQ(trastero->GetDatos().atrancada, 1);
    ASSERT_EQ(Pide("CORREDIZA", false), 1);
    // There is no tick between the request and this check, so the interior door must be released
    // while the closing message is handled, not when the leaf arrives.
    EXPECT_EQ(trastero->GetDatos().atrancada, 0) << "told at once when it starts closing";
}

TEST_F(PuertasCorredizas, AnAssociatedSlidingDoorMovesWithIt) {
    // CORREDIZA names OTRA before OTRA appears in the text, so the link cannot depend on the order
    // in which the entities are written. OTRA itself gets no request from the test.
    ASSERT_TRUE(Carga(Puerta("CORREDIZA", ".PUERTAS_CORREDIZAS_ASOCIADAS ( OTRA )") + Puerta("OTRA", "")))
        << Trazas();
    ASSERT_EQ(Pide("CORREDIZA", true), 1);
    Tick(10);
    EXPECT_TRUE(Compor("OTRA")->IsAbierta());
}

TEST_F(PuertasCorredizas, TheSavedRecordRoundTripsAndEveryCutFails) {
    // The second leaf, the facade list and the associated door are there to fill parts of the
    // record that a plain door would leave empty.
    ASSERT_TRUE(Carga(Puerta("CORREDIZA", ".DOBLE 1 .FACHADAS ( 1 ) .PUERTAS_CORREDIZAS_ASOCIADAS ( OTRA )") +
                      Puerta("OTRA", "")))
        << Trazas();
    ComporPuertaCorrediza* c = Compor("CORREDIZA");
    ASSERT_EQ(Pide("CORREDIZA", true), 1);
    // Three ticks into a move of ten, so the saved door has a phase and a count worth keeping: 7
    // ticks remain, as checked after reading.
    Tick(3);
    CFlujoPrueba escrito;
    ASSERT_EQ(c->Serialize(1, &escrito), 0);
    const std::vector<uint8_t>& datos = escrito.Datos();
    {
        ComporPuertaCorrediza leida;
        CFlujoPrueba lectura(datos);
        ASSERT_EQ(leida.Serialize(0, &lectura), 0);
        // A reader that stops early could still report success; nothing may be left over in the
        // stream.
        EXPECT_EQ(lectura.Quedan(), 0u);
        EXPECT_EQ(leida.GetFase(), ComporPuertaCorrediza::FASE_ABRIENDO);
        EXPECT_EQ(leida.GetTicksRestantes(), 7);
        EXPECT_EQ(leida.GetNumAsociadas(), 1u);
        CFlujoPrueba reescrito;
        ASSERT_EQ(leida.Serialize(1, &reescrito), 0);
        // Writing the door that was read and comparing bytes also covers the fields that no getter
        // above looks at.
        EXPECT_EQ(reescrito.Datos(), datos);
        leida.ResetBicho();
    }
    // Runs over each proper prefix, from no bytes at all up to one byte short. The full length is
    // left out because that is the record that must load.
    for (size_t n = 0; n < datos.size(); ++n) {
        ComporPuertaCorrediza corta;
        CFlujoPrueba lectura(std::vector<uint8_t>(datos.begin(), datos.begin() + long(n)));
        EXPECT_NE(corta.Serialize(0, &lectura), 0) << "cut at " << n;
        // An error code is not enough: a door whose reading broke off must not pass for a loaded
        // one either.
        EXPECT_FALSE(corta.IsCargado());
    }
    // These bytes depend on the keys and on the three ticks above, so changing either changes what
    // is handed over here.
    CompruebaSemillaFuzz("fuzz_objetos_mapa", "corrediza_grabada", {13, 4}, datos);
}

TEST_F(PuertasCorredizas, AGameSavedWhileTheDoorSlidesReloadsAlike) {
    mision.SetFabrica(GetFabricaPartesInterfaz());
    std::string lenta = Puerta("CORREDIZA", "");
    // The 11 is the length of ".VEL_REC 10", so key and value are replaced together. With 300
    // ticks the door is still sliding when the reload check is over; a ten-tick move would have
    // ended long before.
    lenta.replace(lenta.find(".VEL_REC 10"), 11, ".VEL_REC 300");
    ASSERT_TRUE(Carga(lenta)) << Trazas();
    ASSERT_EQ(Pide("CORREDIZA", true), 1);
    Tick(5);
    CompruebaRecargaIgual();
    // Looked up after the reload check and not before it, since loading the game again builds the
    // entities anew.
    ComporPuertaCorrediza* c = Compor("CORREDIZA");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetFase(), ComporPuertaCorrediza::FASE_ABRIENDO);
    EXPECT_EQ(Bicho("CORREDIZA")->GetTipoObjeto(), TPB_PUERTA_CORREDIZA);
}

// The leaves are volume objects of the world from the start; while they slide they carry the obstacle bit
// and the wall-run builder cuts them into the floor they cross, and once they stop it lets them go.
TEST_F(PuertasCorredizas, SlidingLeavesAreWalkedRoundOnlyWhileTheyMove) {
    struct Caso {
        const char* claves;
        int hojas;
    };
    const Caso casos[] = {{"", 1}, {".DOBLE 1", 2}, {".DOBLE 1 .ENGANCHADAS 1", 2}};
    constexpr uint32_t BIT = CObjetoVolumen::FLAG_ESQUIVABLE;
    for (const Caso& k : casos) {
        ASSERT_TRUE(Carga(Puerta("CORREDIZA", k.claves))) << k.claves << Trazas();
        ComporPuertaCorrediza* c = Compor("CORREDIZA");
        ASSERT_TRUE(c) << k.claves;
        // Reaches a leaf's volume object through the component. The cast is there because the
        // component hands it out as const; the test itself writes nothing through it.
        const auto objeto = [&](int i) -> CObjetoVolumen& {
            return const_cast<CObjetoVolumen&>(c->GetVolumen(i).GetObjeto());
        };
        const auto& lista = GetMundo()->GetObjetosVolumen();
        for (int i = 0; i < k.hojas; ++i) {
            EXPECT_TRUE(lista.FindNodo(&objeto(i))) << k.claves << " leaf " << i;
            EXPECT_EQ(objeto(i).flags & BIT, 0u) << k.claves << " at rest";
            // The builder walks outlines clockwise: the leaf's signed area is negative.
            const CPoligonoAristas contorno = objeto(i).forma->GetPoligonoMundo(objeto(i).posicion, objeto(i).angulo);
            // Sums the cross products of neighbouring points, which gives twice the signed area.
            // For the unit square walked (0,0), (0,1), (1,1), (1,0) the terms are 0, -1, -1 and 0,
            // so -2: clockwise comes out negative.
            double area = 0;
            for (int32_t j = 0; j < contorno.GetNum(); ++j) {
                const auto& a = contorno[j];
                // The remainder joins the last point back to the first; without that closing edge
                // the sum would depend on where the outline starts.
                const auto& b = contorno[(j + 1) % contorno.GetNum()];
                area += double(a.x) * b.y - double(b.x) * a.y;
            }
            EXPECT_LT(area, 0.0) << k.claves << " leaf " << i;
        }
        ASSERT_EQ(Pide("CORREDIZA", true), 1) << k.claves;
        Tick(3);
        for (int i = 0; i < k.hojas; ++i) {
            EXPECT_NE(objeto(i).flags & BIT, 0u) << k.claves << " sliding";
            EXPECT_GT(objeto(i).sectoresCubiertos.GetNum(), 0u) << k.claves << " cut into the floor";
            // The leaf moves on each tick, so a cut left over from an earlier tick would show here
            // as an older x. The leaves slide along x, so comparing that coordinate is enough.
            EXPECT_EQ(objeto(i).posicionConstruida.x, objeto(i).posicion.x) << k.claves << " cut where it stands";
        }
        ASSERT_EQ(Pide("CORREDIZA", false), 1) << k.claves;
        Tick(1);
        // Three ticks out means three ticks back, so after one of them two are still to go and the
        // bit must not have been dropped at the turn.
        EXPECT_NE(objeto(0).flags & BIT, 0u) << k.claves << " turned back, still sliding";
        // More than the two ticks left, so the door has come to rest and the builder has had time
        // to run again after the bit was cleared.
        Tick(10);
        EXPECT_EQ(c->GetFase(), ComporPuertaCorrediza::FASE_QUIETA) << k.claves;
        for (int i = 0; i < k.hojas; ++i) {
            EXPECT_EQ(objeto(i).flags & BIT, 0u) << k.claves << " stopped";
            EXPECT_EQ(objeto(i).sectoresCubiertos.GetNum(), 0u) << k.claves << " the builder let it go";
            EXPECT_TRUE(lista.FindNodo(&objeto(i))) << k.claves;
        }
        mision.Free();
        // The world may be gone after the mission is freed, which counts as an empty list. If it
        // is still there, no leaf may have stayed behind in it.
        EXPECT_EQ(GetMundo() ? GetMundo()->GetObjetosVolumen().GetNumElementos() : 0u, 0u) << k.claves;
    }
}
