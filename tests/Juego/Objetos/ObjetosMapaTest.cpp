// The map objects on the demo world: the animated model holder, the door table of
// "MODIF_DAT_POST_INIT", the automatic transfers, the doors' leaves and selection zone, and cables
// with their network.
#include "../Manejables/EntornoJugador.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/CRutaCable.h"
#include "Juego/Objetos/Animados/CModeloAnimado.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/Cables/CRedCables.h"
#include "Juego/Objetos/Cables/CablesMundo.h"
#include "Juego/Objetos/Puertas/CDatosPuertas.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Objetos/Transfers/CListaTransfers.h"
#include "Juego/Objetos/Ventanas/ComporVentana.h"
#include "Juego/Volumenes/VolumenesBasicos.h"
#include "utils/Etiquetas/CGestorParser.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Checks map objects against the demo world, mostly by loading them from short descriptions
// written in the tests. The fixture parses each text and keeps its document until the end, because
// the nodes handed to the loaders belong to it. Loaded objects are then ticked, queried or
// inserted in the world. Several tests also save an object, read it into an empty one and compare
// the bytes of a second save. Cut records must be refused and leave the reading object closed or
// invalid.
class ObjetosMapa : public EntornoJugador {
protected:
    void SetUp() override {
        EntornoJugador::SetUp();
        parser.Init();
    }
    // Documents are released while the parser is still alive, and before the base fixture takes
    // its world down.
    void TearDown() override {
        for (auto* d : documentos)
            parser.Release(d);
        EntornoJugador::TearDown();
    }
    // Returns the root of the parsed text, valid until TearDown. A text that does not parse fails
    // the test through EXPECT and gives null, since ASSERT cannot be used in a function that
    // returns a value. Without that failure a typing error could pass unseen, because the door
    // table accepts a null node.
    CNodoEtiqueta* Nodo(const std::string& texto) {
        CFicheroEtiquetas* d = parser.ParseTexto(texto.c_str(), nullptr);
        EXPECT_NE(d, nullptr) << texto;
        if (!d) return nullptr;
        documentos.push_back(d);
        return d->GetRaiz();
    }
    CGestorParser parser;
    std::vector<CFicheroEtiquetas*> documentos;
};

// Writes the fixed block first and the variable part after it; readers must call the two in the
// same order. The argument 1 writes and 0 reads.
std::vector<uint8_t> GrabaHolder(CModeloAnimado& m) {
    CFlujoPrueba f;
    EXPECT_EQ(m.SerializeBloque(1, &f), 0);
    EXPECT_EQ(m.Serialize(1, &f), 0);
    return f.Datos();
}

} // namespace

// Follows one holder through stopping, looping, pausing and saving. Each part starts from the
// frame the previous one left, so the order of the steps matters.
TEST_F(ObjetosMapa, AHolderThatDoesNotLoopAdvancesFrameCountLessTwoTicksAndALoopingOneWraps) {
    CModeloAnimado m;
    EXPECT_NE(m.Open(0, "", nullptr, 2, 0), 0);
    EXPECT_FALSE(m.IsAbierto());
    // The same holder opens normally after a refused Open, so a failure leaves it reusable.
    ASSERT_EQ(m.Open(0, "CUBO.ABI", "GIRO", 2, 0), 0);
    const int32_t n = m.GetNumFrames();
    ASSERT_EQ(n, 20);
    EXPECT_EQ(m.GetNumAnimaciones(), 1);
    EXPECT_STREQ(m.GetAnimacion(0), "GIRO");
    EXPECT_EQ(m.GetAnimacion(1), nullptr);
    m.SetBucle(false);
    // Forty ticks are twice the 20 frames, enough to show that the holder stays at frame 18 and
    // does not merely pass through it.
    for (int i = 0; i < 40; i++)
        m.Tick();
    EXPECT_FLOAT_EQ(m.GetFrame(), float(n - 2)) << "n - 2 steps, then it stands";
    EXPECT_EQ(m.GetTicksRestantes(), 0);

    m.SetBucle(true);
    // From 18, one tick would reach 19, the last frame, and the holder goes to 0 instead. A
    // looping holder therefore shows 0 to 18 after its ticks.
    m.SetFrame(float(n - 2));
    m.Tick();
    EXPECT_FLOAT_EQ(m.GetFrame(), 0.0f) << "reaching the last frame puts a looping holder back at 0";
    m.Tick();
    EXPECT_FLOAT_EQ(m.GetFrame(), 1.0f);
    m.Pausa();
    m.Tick();
    EXPECT_FLOAT_EQ(m.GetFrame(), 1.0f);
    // Resumed without another tick, so the state saved below is a running holder at frame 1.
    m.Continua();

    // Its saved form reads back to the same bytes; every cut fails with nothing held.
    const float pos[3] = {100, 120, 0};
    m.SetPosicion(pos, nullptr);
    // Four points as x, y pairs. They follow the fixed block in the record as 4 x 8 = 32 bytes,
    // which the size check below counts.
    const float puntos[8] = {0, -2, 40, -2, 40, 2, 0, 2};
    ASSERT_EQ(m.SetPoligono(4, puntos, 70), 0);
    const std::vector<uint8_t> datos = GrabaHolder(m);
    ASSERT_EQ(datos.size(), size_t(CModeloAnimado::TAM_BLOQUE + 4 * 8));
    CModeloAnimado leido;
    CFlujoPrueba f(datos);
    ASSERT_EQ(leido.SerializeBloque(0, &f), 0);
    ASSERT_EQ(leido.Serialize(0, &f), 0);
    EXPECT_TRUE(leido.IsAbierto());
    EXPECT_FLOAT_EQ(leido.GetFrame(), 1.0f);
    EXPECT_EQ(GrabaHolder(leido), datos);
    // Samples a cut every 5 bytes. The variable part is read only if the block was accepted, so
    // either stage may be the one that refuses, and the holder must end up closed in both cases.
    for (size_t k = 0; k < datos.size(); k += 5) {
        CModeloAnimado corto;
        CFlujoPrueba c(std::vector<uint8_t>(datos.begin(), datos.begin() + long(k)));
        EXPECT_TRUE(corto.SerializeBloque(0, &c) != 0 || corto.Serialize(0, &c) != 0) << k;
        EXPECT_FALSE(corto.IsAbierto()) << k;
    }
    // A layer or shadow mode out of range is refused.
    std::vector<uint8_t> mala = datos;
    mala[8] = 9; // the layer word
    CModeloAnimado malo;
    CFlujoPrueba fm(mala);
    EXPECT_NE(malo.SerializeBloque(0, &fm), 0);
    EXPECT_FALSE(malo.IsAbierto());
}

// Loads one table object three times in a row, which also shows that each Load replaces what the
// previous one left.
TEST_F(ObjetosMapa, TheDoorTableGivesFlagsByTokenIgnoringCaseAndFencesAfterATokenedLastDoor) {
    CDatosPuertas t;
    EXPECT_EQ(
        t.Load(Nodo(
            "[ .PUERTAS ( [ .TOKEN P1 .FLAGS ( candada ELECTRIFICADA ) ] [ .TOKEN P2 .FLAGS ( "
            "INUTILIZADA OTRA ) ] [ .TOKEN p1 .FLAGS ( BLOQUEADA ) ] ) .VALLAS_ELECTRIFICADAS ( V1 ) ]")),
        0);
    // 9 is two bits, the two flags of the first P1 entry, one written in lower case and one in
    // upper. The third entry, p1, is the same token but its flag is not merged in.
    EXPECT_EQ(t.GetFlagsPuerta("p1"), 9u) << "the first entry of a token answers";
    // The unknown word OTRA adds no bit and does not make the load fail.
    EXPECT_EQ(t.GetFlagsPuerta("P2"), uint32_t(PUERTA_INUTILIZADA));
    EXPECT_EQ(t.GetFlagsPuerta("P3"), 0u);
    EXPECT_TRUE(t.IsValla("v1"));
    // V1 was a fence after the first load. Here the last door has no token, and the load still
    // returns 0 although the fence list is skipped.
    EXPECT_EQ(
        t.Load(Nodo("[ .PUERTAS ( [ .TOKEN P1 ] [ .FLAGS ( CANDADA ) ] ) .VALLAS_ELECTRIFICADAS ( V1 ) ]")),
        0);
    EXPECT_FALSE(t.IsValla("V1")) << "a last door without a token leaves the fences unread";
    // A null node is a valid empty table: it counts as loaded, and the doors of the previous load
    // are gone.
    EXPECT_EQ(t.Load(nullptr), 0);
    EXPECT_TRUE(t.IsCargado());
    EXPECT_EQ(t.GetNumPuertas(), 0);
}

// Inserts the same door twice, first with no entry in the table and then with one, to show that
// the flags are taken at insertion.
TEST_F(ObjetosMapa, DoorsTakeTheirTableFlagsAndADisabledDoorIsNotSelectable) {
    CBicho* casa = Bicho("PUERTA_SOTANO");
    auto* p = dynamic_cast<ComporPuerta*>(casa->GetComportamiento());
    ASSERT_TRUE(p);
    EXPECT_NE(casa->m_categoriasMundo & CMundo::CAT_SELE, 0) << "a door missing from the table is usable";
    ASSERT_NE(casa->GetZonaSeleccion(), nullptr);
    EXPECT_EQ(casa->GetZonaSeleccion()->GetTipo(), 4) << "the door-plane zone";
    // A reference to the world's own table, not a copy, so the door reads what is loaded here.
    CDatosPuertas& tabla = GetMundo()->GetListasMundo().datosPuertas;
    tabla.Load(Nodo("[ .PUERTAS ( [ .TOKEN PUERTA_SOTANO .FLAGS ( CANDADA INUTILIZADA ) ] ) ]"));
    // Takes away the selectable category given by the first insertion. The check after the second
    // one then shows that a disabled door is not put back in it.
    GetMundo()->RemoveBichoListas(casa, CMundo::CAT_SELE);
    p->OnInsertaEnMundo();
    EXPECT_EQ(p->GetDatos().candado, 1);
    EXPECT_EQ(p->GetDatos().inutilizada, 1);
    EXPECT_EQ(casa->m_categoriasMundo & CMundo::CAT_SELE, 0);
    // Both entries must be blocked; one alone would still leave a way through in the path search's
    // data.
    EXPECT_NE(p->GetPaso().bloqueos[0], 0) << "the path search sees it shut for good";
    EXPECT_NE(p->GetPaso().bloqueos[1], 0);
}

// Opens the demo door by having the soldier use it, and saves it while it is still turning, so the
// record holds an angle that is neither the closed one nor a default.
TEST_F(ObjetosMapa, TheDoorLeavesAreModelsThatTurnWithTheDoorAndSaveWithIt) {
    CBicho* casa = Bicho("PUERTA_SOTANO");
    auto* p = dynamic_cast<ComporPuerta*>(casa->GetComportamiento());
    ASSERT_TRUE(p);
    // A reference to the live leaf, so the checks after the ticks see its new angle.
    const CModeloAnimado& hoja = p->GetHoja(0);
    ASSERT_TRUE(hoja.IsAbierto()) << "the demo door names PUERTA.ABI";
    EXPECT_STREQ(hoja.GetNombreModelo(), "PUERTA.ABI");
    EXPECT_FALSE(p->GetHoja(1).IsAbierto()) << "one leaf";
    EXPECT_EQ(hoja.GetCapa(), 2) << "an outside door's leaves lie in layer 2";
    EXPECT_EQ(hoja.GetAngulo(), p->GetAnguloHoja(0));
    EXPECT_FLOAT_EQ(hoja.GetPosicion()[0], 230.0f);
    // Opening: the model turns with the leaf.
    const float junto[3] = {casa->GetPosicion()[0] + 10, casa->GetPosicion()[1], casa->GetPosicion()[2]};
    // The sector is looked up at the same point the soldier is moved to, so position and sector
    // agree.
    soldado->SetPosicionYSector(casa->GetEscenario(), junto,
                                GetServiciosMundo()->GetSectorBajo(casa->GetEscenario(), junto));
    soldado->SetObjetoEnUso(casa, 1);
    // Six ticks are enough to start the leaf turning but not to finish, as the state check
    // confirms.
    for (int i = 0; i < 6; i++)
        Tick();
    EXPECT_EQ(p->GetEstado(), PUERTA_MOVIENDOSE);
    EXPECT_EQ(hoja.GetAngulo(), p->GetAnguloHoja(0));
    // Without this check the equality above would also hold for a door that had not moved at all.
    EXPECT_NE(hoja.GetAngulo(), p->GetAnguloCerrada());
    // The saved door carries its leaf; read back it shows at the saved angle.
    CFlujoPrueba f;
    ASSERT_EQ(p->Serialize(1, &f), 0);
    // This door was never loaded from a description, so its open leaf and angle come from the
    // record alone.
    ComporPuerta leida;
    CFlujoPrueba lectura(f.Datos());
    ASSERT_EQ(leida.Serialize(0, &lectura), 0);
    // Reading must consume exactly what writing produced, or whatever follows the door in a stream
    // would be read out of place.
    EXPECT_EQ(lectura.Quedan(), 0u);
    EXPECT_TRUE(leida.GetHoja(0).IsAbierto());
    EXPECT_EQ(leida.GetHoja(0).GetAngulo(), p->GetAnguloHoja(0));
    CFlujoPrueba otra;
    ASSERT_EQ(leida.Serialize(1, &otra), 0);
    EXPECT_EQ(otra.Datos(), f.Datos());
}

// Loads six transfers of which three survive, then checks the kept ones, their sector flags and
// the path search's view of them.
TEST_F(ObjetosMapa, TransfersReadScenariosByNumberOrNameAndTakeTheSectorAboveAFarFloor) {
    CMundo& m = *GetMundo();
    // The scenario numbers are looked up and put into the text, so the test does not depend on the
    // order of the scenarios.
    const int32_t ext = m.GetNumEscenario("EXTERIOR"), inte = m.GetNumEscenario("INTERIOR");
    ASSERT_GE(ext, 0);
    ASSERT_GE(inte, 0);
    CListaTransfers l;
    // Item 0: numbers; 1: names ("ESCDEST" then read as a name even though it is a number);
    // 2: on the bridge's upper sector; 3: 70 units over the bridge, with nothing above: dropped;
    // 4: an unknown scenario: dropped; 5: the same origin as item 0 again.
    const std::string e = std::to_string(ext), i = std::to_string(inte);
    // The way .ESC is written decides how .ESCDEST is read. Item 0 gives both as numbers and is
    // kept. Item 1 names its origin, so its numeric destination is looked up as a name and not
    // found. One bad item does not fail the load, which still returns 0.
    ASSERT_EQ(l.Load(m, Nodo("( [ .ESC " + e + " .POS ( 50 50 0 ) .ESCDEST " + i +
                             " .POSDEST ( 50 50 0 ) .ANGDEST 90 ]"
                             "  [ .ESC EXTERIOR .POS ( 250 450 0 ) .ESCDEST " +
                             i +
                             " .POSDEST ( 50 50 0 ) ]"
                             "  [ .ESC EXTERIOR .POS ( 250 50 40 ) .ESCDEST INTERIOR .POSDEST ( 150 50 0 )"
                             "    .ANGORIG -90 .AUTOTRANSFER_VEHICULOS 1 ]"
                             "  [ .ESC EXTERIOR .POS ( 250 50 100 ) .ESCDEST INTERIOR .POSDEST ( 150 50 0 ) ]"
                             "  [ .ESC NINGUNO .POS ( 50 50 0 ) .ESCDEST INTERIOR .POSDEST ( 150 50 0 ) ]"
                             "  [ .ESC " +
                             e + " .POS ( 60 60 0 ) .ESCDEST " + i + " .POSDEST ( 250 150 0 ) ] )")),
              0);
    EXPECT_EQ(l.cargada, 1);
    // Items 0, 2 and 5 remain and close up, so item 2 of the text is record 1.
    ASSERT_EQ(l.registros.size(), 3u);
    EXPECT_EQ(l.descartados, 3) << "the name destination, the far floor and the unknown scenario";
    const CEscenario* exterior = m.GetEscenario(ext);
    CSector* campo = exterior->GetSector(50, 50);
    const CTransfer* t = l.FindTransfer(campo);
    ASSERT_NE(t, nullptr);
    // Items 0 and 5 start at (50, 50) and (60, 60), in the same sector. Both are stored, but the
    // search stops at the earlier one.
    EXPECT_EQ(t, &l.registros[0]) << "the first of two on one sector";
    EXPECT_EQ(t->escenarioDestino, inte);
    // A full turn is 2^32, so 90 degrees is 0x40000000.
    EXPECT_EQ(t->anguloDestino, 0x40000000u);
    EXPECT_EQ(t->anguloOrigen, 0x40000000u) << "ANGORIG takes ANGDEST by default";
    // Item 0 gives no vehicle setting, so pedestrians alone may use it.
    EXPECT_EQ(t->flags, CTransfer::PEATONES);
    EXPECT_TRUE(campo->HasFlags(FlagSector::AUTOTRANSFER_PEATONES));
    EXPECT_EQ(GetPasosCamino().GetTransfer(campo)->destino, t->destino) << "the path search sees it";
    // The bridge: 40 over the road, 10 over the bridge's floor of 30: the bridge's sector.
    const CTransfer& puente = l.registros[1];
    EXPECT_EQ(puente.origen->GetAltura(250, 50), 30.0f);
    // -90 degrees wraps in the unsigned angle to 0xC0000000, the same direction as 270.
    EXPECT_EQ(puente.anguloOrigen, uint32_t(-0x40000000));
    EXPECT_EQ(puente.flags, CTransfer::PEATONES | CTransfer::VEHICULOS);
    EXPECT_TRUE(puente.origen->HasFlags(FlagSector::AUTOTRANSFER_VEHICULOS));
    EXPECT_EQ(l.FindTransfer(nullptr), nullptr);
    EXPECT_EQ(l.FindTransfer(exterior->GetSector(750, 450)), nullptr);
    // Freeing the list also withdraws its transfers from the path search, which is reached
    // separately and would otherwise still answer for this sector.
    l.Free();
    EXPECT_EQ(GetPasosCamino().GetTransfer(campo), nullptr);
}

// The same bad angles go through three loaders. Doors and windows refuse the whole description,
// while the transfer list drops the item and goes on.
TEST_F(ObjetosMapa, AnAngleThatIsNoAngleRefusesTheDoorWindowOrTransferThatGivesIt) {
    CMundo& m = *GetMundo();
    const std::string lugar = " .POS [ .ESC EXTERIOR .XYZ ( 50 50 0 ) ] ";
    // 1e39 is beyond the range of a float, whose maximum is about 3.4e38. The other two are
    // finite, and 4e8 degrees is still more than a million turns.
    for (const char* angulo : {"1e39", "-1e30", "4e8"}) {
        SCOPED_TRACE(angulo);
        // The good text differs from the bad ones only in its angles, so a refusal cannot be
        // blamed on the rest of the description.
        const std::string bueno = "[" + lugar + ".ANGULO 90 .MEJOR_ANGULO 45 ]";
        const std::string malo = "[" + lugar + ".ANGULO " + angulo + " ]";
        const std::string mejorMalo = "[" + lugar + ".ANGULO 90 .MEJOR_ANGULO " + angulo + " ]";
        ComporPuerta puerta;
        EXPECT_EQ(puerta.Load(Nodo(bueno)), 0);
        EXPECT_NE(ComporPuerta().Load(Nodo(malo)), 0);
        EXPECT_NE(ComporPuerta().Load(Nodo(mejorMalo)), 0);
        ComporVentana ventana;
        EXPECT_EQ(ventana.Load(Nodo(bueno)), 0);
        EXPECT_NE(ComporVentana().Load(Nodo(malo)), 0);
        EXPECT_NE(ComporVentana().Load(Nodo(mejorMalo)), 0);
        CListaTransfers l;
        // The first item has the bad value as its destination angle and the second as its origin
        // angle; each must be enough to drop its item.
        ASSERT_EQ(l.Load(m, Nodo(std::string("( [ .ESC EXTERIOR .POS ( 50 50 0 ) .ESCDEST INTERIOR .POSDEST ( 50 50 0 )"
                                             " .ANGDEST ") + angulo +
                                 " ]  [ .ESC EXTERIOR .POS ( 60 60 0 ) .ESCDEST INTERIOR .POSDEST ( 50 50 0 )"
                                 " .ANGORIG " + angulo + " ] )")),
                  0);
        EXPECT_EQ(l.registros.size(), 0u);
        EXPECT_EQ(l.descartados, 2);
        l.Free();
    }
}

// Heights come from straight lines between nodes, each node's wire height being its z plus
// .ALTURA.
TEST_F(ObjetosMapa, CableHeightsFollowTheWireBetweenNodesAndSparkSlotsGoByLength) {
    CCable* demo = FindCable("CABLE_CAMPO");
    ASSERT_NE(demo, nullptr) << "the demo's wire";
    EXPECT_TRUE(demo->IsValido());
    EXPECT_EQ(demo->posteInicio, Bicho("POSTE_1"));
    EXPECT_EQ(demo->posteFin, Bicho("POSTE_2"));
    // One slot per 45.7 units, rounded down: 60 / 45.7 = 1.3 gives 1, and the 200 units of the
    // next cable give 4.
    EXPECT_EQ(demo->GetNumChispas(), 1) << "60 units of wire";

    CCable c;
    // The wire is at 0, 40 + 60 = 100 and 0. The last node omits .ALTURA, which then counts as 0,
    // as the height of 50 at x = 150 shows.
    ASSERT_EQ(
        c.Load(Nodo("[ .ESC EXTERIOR .TOKEN TRES .NODOS ( [ .POS ( 0 0 0 ) .ALTURA 0 ] [ .POS ( 100 0 40 ) "
                    ".ALTURA 60 ] [ .POS ( 200 0 0 ) ] ) ]")),
        0);
    EXPECT_EQ(c.GetNumChispas(), 4) << "200 units: one slot per 45.7";
    // (x, hanging) -> z.
    const struct {
        // Hanging lowers the result by 50, so x = 150 gives 0 instead of 50. Outside the wire the
        // nearest stretch is prolonged by distance from its first node, without sign. At 250 that
        // is 150 units down from 100, giving -50; at -50 it is 50 units along a rising stretch,
        // giving 50 and not -50.
        float x;
        bool colgado;
        float z;
    } casos[] = {{150, false, 50}, {150, true, 0},    {50, false, 50},
                 {0, false, 0},    {250, false, -50}, {-50, false, 50}};
    for (const auto& k : casos) {
        // 999 is a marker: the height passed in must not affect the result and has to be
        // overwritten.
        float p[3] = {k.x, 0, 999};
        c.GetAltura(p, k.colgado);
        EXPECT_FLOAT_EQ(p[2], k.z) << k.x << " " << k.colgado;
    }
    const float medio[3] = {150, 0, 0}, lejos[3] = {300, 0, 0};
    EXPECT_EQ(c.GetTramo(medio), 1);
    // A point past the end at x = 200 belongs to the last stretch, so the index stays in range.
    EXPECT_EQ(c.GetTramo(lejos), 1);
    CCable corto;
    // A cable needs two nodes to have a stretch, so a single one is refused.
    EXPECT_NE(corto.Load(Nodo("[ .ESC EXTERIOR .TOKEN UNO .NODOS ( [ .POS ( 0 0 0 ) ] ) ]")), 0);
    EXPECT_FALSE(corto.IsValido());
    EXPECT_EQ(corto.GetNumChispas(), 1) << "an invalid cable keeps its spark slot";
}

// Runs an electrified cable with the soldier on it, then saves it after he has been taken off.
TEST_F(ObjetosMapa, AnElectrifiedCableSparksWithinItsSlotsAndStrikesWhoHangsOnIt) {
    CCable c;
    ASSERT_EQ(
        c.Load(Nodo("[ .ESC EXTERIOR .TOKEN VIVO .ELECTRIFICABLE 1 .NODOS ( [ .POS ( 0 0 0 ) .ALTURA 50 ] "
                    "[ .POS ( 100 0 0 ) .ALTURA 50 ] ) ]")),
        0);
    c.AddColgado(soldado);
    EXPECT_EQ(c.GetNumColgados(), 1);
    trazas.clear();
    c.Electrifica();
    EXPECT_TRUE(c.IsElectrificado());
    int maximo = 0;
    // Three hundred ticks are twelve times the counter's upper limit of 25, which leaves time for
    // sparks to appear. The 100 units of wire give 100 / 45.7 = 2 slots, the most that may be
    // active at once.
    for (int i = 0; i < 300; i++) {
        c.Tick();
        EXPECT_GE(c.GetCuentaChispa(), 0);
        EXPECT_LE(c.GetCuentaChispa(), 25);
        maximo = std::max(maximo, c.GetChispasActivas());
        ASSERT_LE(c.GetChispasActivas(), c.GetNumChispas());
    }
    EXPECT_GE(maximo, 1) << "it sparked";
    EXPECT_TRUE(c.RemoveColgado(soldado));
    // Removing someone who no longer hangs there is not an error; it only returns false.
    EXPECT_FALSE(c.RemoveColgado(soldado));
    // Its saved form reads back to the same bytes; every cut fails with nothing held.
    CFlujoPrueba f;
    ASSERT_EQ(c.Serialize(1, &f), 0);
    CCable leido;
    CFlujoPrueba lectura(f.Datos());
    ASSERT_EQ(leido.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    // Restoring takes two steps, reading and then resolving, and the second save is made only
    // after both.
    leido.ResuelveRestauracion();
    CFlujoPrueba otra;
    ASSERT_EQ(leido.Serialize(1, &otra), 0);
    EXPECT_EQ(otra.Datos(), f.Datos());
    // Starts at 1 and samples a cut every 3 bytes; the reading cable must come out invalid each
    // time.
    for (size_t k = 1; k < f.Datos().size(); k += 3) {
        CCable corto;
        CFlujoPrueba c2(std::vector<uint8_t>(f.Datos().begin(), f.Datos().begin() + long(k)));
        EXPECT_NE(corto.Serialize(0, &c2), 0) << k;
        EXPECT_FALSE(corto.IsValido()) << k;
    }
}

// The path goes from A through B to C. C is described backwards, with its end at the shared post,
// so the search must follow links whichever end they join.
TEST_F(ObjetosMapa, ARouteAlongThreeChainedCablesListsTheEndThenEachExitPost) {
    // A (POSTE_1 - POSTE_2), B (POSTE_2 - SIRENA), C (CAJA_1 - SIRENA): each joined at a shared post.
    ASSERT_EQ(
        LoadCablesMundo(Nodo("( [ .ESC EXTERIOR .TOKEN A .POSTE_INICIO POSTE_1 .POSTE_FIN POSTE_2 .NODOS ( "
                             "[ .POS ( 0 0 0 ) .ALTURA 60 ] [ .POS ( 100 0 0 ) .ALTURA 60 ] ) ]"
                             "  [ .ESC EXTERIOR .TOKEN B .POSTE_INICIO POSTE_2 .POSTE_FIN SIRENA .NODOS ( "
                             "[ .POS ( 100 0 0 ) .ALTURA 60 ] [ .POS ( 100 100 10 ) .ALTURA 60 ] ) ]"
                             "  [ .ESC EXTERIOR .TOKEN C .POSTE_INICIO CAJA_1 .POSTE_FIN SIRENA .NODOS ( "
                             "[ .POS ( 200 100 0 ) .ALTURA 60 ] [ .POS ( 100 100 10 ) .ALTURA 60 ] ) ]"
                             "  [ .ESC EXTERIOR .TOKEN SUELTO .POSTE_INICIO POSTE_1 .NODOS ( "
                             "[ .POS ( 0 0 0 ) ] [ .POS ( 0 100 0 ) ] ) ] )")),
        0);
    CCable *a = FindCable("A"), *b = FindCable("B"), *c = FindCable("C"), *suelto = FindCable("SUELTO");
    ASSERT_TRUE(a && b && c && suelto);
    EXPECT_EQ(a->GetNodoRed()->numFin, 1);
    // SUELTO also starts at POSTE_1, yet A's start has no link.
    EXPECT_EQ(a->GetNodoRed()->numInicio, 0) << "a cable with one post joins nothing";
    // B and C share SIRENA as the end of both, so the link joins an end to an end.
    EXPECT_EQ(c->GetNodoRed()->enlacesFin[0], b);
    const float inicio[3] = {20, 0, 10}, fin[3] = {180, 100, 10};
    CRutaCable* ruta = nullptr;
    ASSERT_TRUE(CRedCables::BuscaRuta(inicio, a, fin, c, ruta));
    // Takes ownership at once, so the route is freed even if a later ASSERT leaves the test early.
    std::unique_ptr<CRutaCable> dueno(ruta);
    ASSERT_EQ(ruta->puntos.size(), 3u);
    // The list runs backwards: the goal on C first, then the post where B is left, then the one
    // where A is left.
    EXPECT_EQ(ruta->puntos[0].cable, c);
    EXPECT_FLOAT_EQ(ruta->puntos[0].pos[0], 180.0f);
    EXPECT_EQ(ruta->puntos[1].cable, b);
    EXPECT_FLOAT_EQ(ruta->puntos[1].pos[1], 100.0f) << "B is left at its end post";
    // The post's node has z 10 and .ALTURA 60, which makes 70.
    EXPECT_FLOAT_EQ(ruta->puntos[1].pos[2], 70.0f) << "at wire height";
    EXPECT_EQ(ruta->puntos[2].cable, a);
    EXPECT_FLOAT_EQ(ruta->puntos[2].pos[0], 100.0f) << "A is left at its end post";
    EXPECT_FLOAT_EQ(ruta->puntos[2].pos[2], 60.0f);
    ASSERT_TRUE(CRedCables::BuscaRuta(inicio, a, fin, a, ruta));
    EXPECT_EQ(ruta->puntos.size(), 1u) << "on one cable only the end point";
    EXPECT_FALSE(CRedCables::BuscaRuta(inicio, a, fin, suelto, ruta));
    // A failed search leaves an empty list, not the point from the search before.
    EXPECT_TRUE(ruta->puntos.empty());
}

// Builds a door per row from text and inserts it. The closed angle is the entity's angle plus 90
// degrees, and being inside or inverted each adds half a turn.
TEST_F(ObjetosMapa, DoorGeometryTakesItsClosedAngleStandingPointsAndZoneFromItsDescription) {
    // (entity angle, inside, inverted, zone child) -> closed angle, zone kind.
    const struct {
        int grados;
        bool interior, invertida;
        const char* zona;
        // For example, 270 + 90 is a full turn and wraps to 0. In the last row both half turns
        // cancel, so 180 + 90 = 270 degrees, or 0xC0000000.
        uint32_t cerrada;
        int32_t tipoZona;
    } casos[] = {
        {0, false, false, "", 0x40000000u, 4},
        {0, true, false, "", 0xC0000000u, 4},
        {0, false, true, "", 0xC0000000u, 4},
        {90, false, false, ".POS_CHARCO ( 250 250 0 ) .RADIO_CHARCO 20", 0x80000000u, 13},
        {270, false, false, ".ZONASEL_CHARCO_RECT 1 .ANGULO 30", 0x00000000u, 15},
        {180, true, true, ".ZONASEL_CIRC_VERT 1", 0xC0000000u, 16},
    };
    int k = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(k);
        // The doors of earlier rows stay in the world at the same spot, so each needs its own
        // token for the lookup to find the right one.
        const std::string token = "PRUEBA_" + std::to_string(k++);
        std::string texto =
            "( [ .TOKEN " + token + " .POS [ .ESC EXTERIOR .XYZ ( 250 150 0 ) ] .ANGULO " +
            std::to_string(c.grados) +
            " .BANDO NEUTRAL .COMPORTAMIENTO ( ComporPuerta [ .POS [ .ESC INTERIOR .XYZ ( 50 100 0 ) ] "
            ".ANCHO 40 .ALTO 70 .GROSOR 4 .ABI \"PUERTA.ABI\" .POS_GRAFICO ( 230 150 0 ) " +
            std::string(c.interior ? ".EN_INTERIOR 1 " : "") +
            std::string(c.invertida ? ".INVERTIR_ANGULO_APERTURA 1 " : "") + c.zona + " ] ) ] )";
        ASSERT_EQ(GetMundo()->LoadBichos(Nodo(texto), nullptr), 0);
        CBicho* b = Bicho(token.c_str());
        ASSERT_NE(b, nullptr);
        // Loading alone is followed by an explicit insertion here; the zone and the selectable
        // category are checked only after it.
        b->InsertaEnMundo();
        auto* p = dynamic_cast<ComporPuerta*>(b->GetComportamiento());
        ASSERT_NE(p, nullptr);
        // The leaf and its model both start at the closed angle, so a new door is shut.
        EXPECT_EQ(p->GetAnguloHoja(0), c.cerrada);
        EXPECT_EQ(p->GetAnguloCerrada(), c.cerrada) << "crossing at closed + 90";
        EXPECT_EQ(p->GetHoja(0).GetAngulo(), c.cerrada);
        ASSERT_NE(b->GetZonaSeleccion(), nullptr);
        EXPECT_EQ(b->GetZonaSeleccion()->GetTipo(), c.tipoZona);
        EXPECT_NE(b->m_categoriasMundo & CMundo::CAT_SELE, 0);
        EXPECT_EQ(p->GetDatos().salidaDada, 1);
        // The front standing point: 12 units ahead of the entity.
        const double a = c.grados * 3.14159265358979323846 / 180.0;
        EXPECT_NEAR(p->GetDatos().puntoFrente.pos[0], 250.0 + 12.0 * std::cos(a), 0.01);
        EXPECT_NEAR(p->GetDatos().puntoFrente.pos[1], 150.0 + 12.0 * std::sin(a), 0.01);
    }
}
