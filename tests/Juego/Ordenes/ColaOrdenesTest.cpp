// The order byte message and the saved order: the layouts field by field, round trips in the demo
// world, and cut or malformed input that fails without reading past its end.
#include "../FlujoPrueba.h"
#include "../Manejables/EntornoJugador.h"

#include "Juego/Ordenes/CColaOrdenes.h"
#include "Juego/Ordenes/GrabacionOrden.h"
#include "utils/LittleEndian.h"

namespace {

// Takes the written part alone, from the start up to the position, which EncodeOrden leaves at the
// end of the message; spare capacity behind it never enters a comparison.
std::vector<uint8_t> Bytes(const CBufferMemoria& b) {
    return {b.GetDatos(), b.GetDatos() + b.GetPosicion()};
}

// Arguments not set afterwards stay zero, so an order of kind 2 built here has no target until
// SetRef gives it one.
COrdenBicho Orden(int32_t verbo, uint8_t correr = 0, int32_t jugador = 0) {
    COrdenBicho o;
    o.Verbo = verbo;
    o.Correr = correr;
    o.Jugador = jugador;
    return o;
}

} // namespace

// The nine bytes are the name and its terminator (2), the verb low byte first (22, 0), the run
// flag (1) and the player word low byte first, so 0x04030201 comes out as 1, 2, 3, 4.
TEST(ColaOrdenes, AStopOrderForUnitAIsANineByteMessage) {
    CBicho a;
    a.Init("A", "ALIADO", "");
    CColaOrdenes cola;
    EXPECT_EQ(cola.Init(true), 0);
    auto m = cola.EncodeOrden(&a, Orden(V_DEJA_DE_IR, 1, 0x04030201));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Bytes(*m), (std::vector<uint8_t>{'A', 0, 22, 0, 1, 1, 2, 3, 4}));
}

// A point takes 20 bytes: three floats (12), the sector number (4) and the scenario (4). With the
// 9-byte header the two sector words start at offsets 21 and 25.
TEST(ColaOrdenes, APointWithoutSectorCarriesTheNoSectorWordsAndAKindTwoWithoutTargetItsZeroByte) {
    CBicho a;
    a.Init("A", "ALIADO", "");
    CColaOrdenes cola;
    COrdenBicho o = Orden(V_VETE_A_PUNTO);
    o.SetPunto(0, {1.0f, 2.0f, 3.0f});
    auto m = cola.EncodeOrden(&a, o);
    ASSERT_NE(m, nullptr);
    const std::vector<uint8_t> b = Bytes(*m);
    ASSERT_EQ(b.size(), 9u + 20u);
    EXPECT_EQ(le::LoadI32(&b[9 + 12]), -1);
    EXPECT_EQ(le::LoadI32(&b[9 + 16]), -4947);
    // Kind 2 writes a presence byte before the name. Without a target that byte is 0 and no name
    // follows, which gives 9 + 1 = 10 bytes.
    auto sinObjetivo = cola.EncodeOrden(&a, Orden(V_ABRE_INVENTARIO));
    EXPECT_EQ(sinObjetivo->GetPosicion(), 10u);
    EXPECT_EQ(sinObjetivo->GetDatos()[9], 0);
    EXPECT_EQ(cola.EncodeOrden(&a, Orden(V_SALTA_VALLA))->GetPosicion(), 9u);
    // Both wall verbs start with a 4-byte facade number; the first adds a point with its sector
    // (20), the second a bare point (12).
    EXPECT_EQ(cola.EncodeOrden(&a, Orden(V_MUEVETE_POR_PARED))->GetPosicion(), 9u + 4u + 20u);
    EXPECT_EQ(cola.EncodeOrden(&a, Orden(V_SAL_DE_FACHADA))->GetPosicion(), 9u + 4u + 12u);
}

TEST(ColaOrdenes, CutMessagesFailWithThePositionUnchanged) {
    CBicho a;
    a.Init("A", "ALIADO", "");
    CColaOrdenes cola;
    CBicho objetivo;
    objetivo.Init("B", "ALEMAN", "");
    COrdenBicho acuchilla = Orden(V_ACUCHILLA);
    acuchilla.SetRef(0, &objetivo);
    // A kind-2 message cut after its presence byte leaves a name that would start at the very end.
    for (const COrdenBicho& o : {Orden(V_VETE_A_PUNTO), acuchilla}) {
        // The knife order is 12 bytes: header 9, presence byte 1, "B" and its terminator 2. A cut
        // at 10 leaves no name at all, a cut at 11 a name without its terminator; both must be
        // refused without reading on.
        const std::vector<uint8_t> b = Bytes(*cola.EncodeOrden(&a, o));
        for (size_t n = 1; n < b.size(); ++n) {
            CBufferMemoria corto;
            ASSERT_EQ(corto.Alloc(uint32_t(n), b.data(), CBufferMemoria::MODO_COPIA), 0);
            CBicho* u = nullptr;
            COrdenBicho leida;
            EXPECT_EQ(CColaOrdenes::DecodeOrden(&corto, &u, &leida), 1) << n;
            // A failed decode puts the position back to where the message began, however many
            // fields it had already read.
            EXPECT_EQ(corto.GetPosicion(), 0u);
        }
    }
    // A verb outside the table.
    const uint8_t malo[] = {'A', 0, 0x48, 0x01, 0, 0, 0, 0, 0};
    // 0x48, 0x01 read low byte first is 328, one past the last verb. The header is complete at
    // nine bytes, so it is the verb and not the length that gets the message refused.
    CBufferMemoria buf;
    buf.Alloc(sizeof(malo), malo, CBufferMemoria::MODO_COPIA);
    CBicho* u = nullptr;
    COrdenBicho leida;
    EXPECT_EQ(CColaOrdenes::DecodeOrden(&buf, &u, &leida), 1);
}

// A queue set up with Init(true) keeps encoded messages and delivers none until they are flushed
// into a turn buffer and run from it.
TEST_F(EntornoJugador, NetworkOrdersWaitForTheirTurnThenDecodeInOrderAndReachTheUnit) {
    CColaOrdenes cola;
    cola.Init(true);
    const COrdenBicho ida = OrdenPunto(V_VETE_A_PUNTO, 350, 150, true);
    EXPECT_EQ(cola.AddOrden(soldado, ida), 0);
    COrdenBicho objetivo = Orden(V_ACUCHILLA, 0, 2);
    objetivo.SetRef(0, Bicho("CENTINELA"));
    EXPECT_EQ(cola.AddOrden(soldado, objetivo), 0);
    EXPECT_EQ(compor->GetAccionActual(), nullptr) << "nothing reaches the unit before its turn";
    EXPECT_EQ(cola.GetNumPendientes(), 2);
    const uint32_t bytes = cola.GetBytesPendientes();
    // Each order costs its name of nine letters plus terminator (10) and verb, run flag and player
    // (7). The point adds 20, giving 37; the presence byte and "CENTINELA" add 11, giving 28; 65
    // in all.
    EXPECT_EQ(bytes, (10u + 7u + 20u) + (10u + 7u + 1u + 10u));

    CBufferMemoria turno;
    // The turn buffer is exactly as large as the pending bytes, so a count that is too small would
    // leave no room for the last order.
    ASSERT_EQ(turno.Alloc(bytes, nullptr, CBufferMemoria::MODO_VACIO), 0);
    EXPECT_TRUE(cola.FlushOrdenes(&turno));
    EXPECT_EQ(cola.GetNumPendientes(), 0);
    EXPECT_EQ(cola.GetBytesPendientes(), 0u);
    // Flushing leaves the position behind the last order, so it has to go back to 0 before
    // anything can be decoded.
    turno.SetPosicion(0);
    CBicho* u = nullptr;
    COrdenBicho leida;
    ASSERT_EQ(CColaOrdenes::DecodeOrden(&turno, &u, &leida), 0);
    EXPECT_EQ(u, soldado);
    EXPECT_EQ(leida, ida);
    // Each decode ends at the first byte of the next order, which is why the same buffer can be
    // read again without moving it; after two orders it stands at 65.
    ASSERT_EQ(CColaOrdenes::DecodeOrden(&turno, &u, &leida), 0);
    EXPECT_EQ(leida, objetivo);
    EXPECT_EQ(turno.GetPosicion(), bytes);

    // Decoding only filled the order records; the unit gets its first action when the same bytes
    // go through RunOrdenRed.
    turno.SetPosicion(0);
    EXPECT_EQ(cola.RunOrdenRed(&turno), 0);
    EXPECT_NE(compor->GetAccionActual(), nullptr);
    EXPECT_EQ(Lineas("ORDEN SOLDADO_1: toma V_VETE_A_PUNTO").size(), 1u);
}

// The first argument of SerializeOrden chooses the direction: 1 writes to the stream, 0 reads from
// it. The five orders cover no arguments, a point, one unit, units mixed with integers, and two
// plain integers.
TEST_F(EntornoJugador, SavedOrdersKeepEveryLiveFieldOfTheirKind) {
    COrdenBicho nulo = Orden(V_NULO, 1);
    COrdenBicho punto = OrdenPunto(V_VETE_A_PUNTO, 350, 150, true);
    COrdenBicho unidad = Orden(V_ACUCHILLA);
    unidad.SetRef(0, Bicho("CENTINELA"));
    COrdenBicho pasa = Orden(V_PASA_OBJETO);
    pasa.SetRef(0, Bicho("SOLDADO_2"));
    pasa.SetRef(1, soldado);
    pasa.SetEntero(3, 2);
    pasa.SetEntero(4, 3);
    pasa.SetEntero(5, 1);
    COrdenBicho teclado = Orden(V_CONDUCE_SEGUN_TECLADO);
    teclado.SetEntero(0, 0x01020304);
    teclado.SetEntero(1, 0x05060708);
    for (COrdenBicho* o : {&nulo, &punto, &unidad, &pasa, &teclado}) {
        SCOPED_TRACE(CVerboOrden::GetNombre(o->Verbo));
        CFlujoPrueba f;
        ASSERT_EQ(SerializeOrden(1, &f, o), 0);
        COrdenBicho leida;
        CFlujoPrueba lectura(f.Datos());
        ASSERT_EQ(SerializeOrden(0, &lectura, &leida), 0);
        // Nothing may be left over: in a longer save, bytes not consumed here would be taken for
        // the next field.
        EXPECT_EQ(lectura.Quedan(), 0u);
        EXPECT_EQ(leida, *o);
    }
    // A stop order: verb, verb, flag word, flag word.
    CFlujoPrueba f;
    // Four 32-bit words, low byte first: 0, 0, 1, 1. Kind 0 adds no arguments, so the record ends
    // after 16 bytes.
    SerializeOrden(1, &f, &nulo);
    EXPECT_EQ(f.Datos(), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
}

TEST_F(EntornoJugador, ASavedOrderThatIsCutOrNamesNothingKnownFailsItsLoad) {
    COrdenBicho fuera = Orden(328);
    // The verb is checked before anything is written, so an unknown one leaves the stream empty
    // and not half a record.
    CFlujoPrueba vacio;
    EXPECT_EQ(SerializeArgsOrden(1, &vacio, &fuera), 1);
    EXPECT_TRUE(vacio.Datos().empty());
    EXPECT_FALSE(IsVerboValido(328));

    COrdenBicho unidad = Orden(V_ACUCHILLA);
    unidad.SetRef(0, Bicho("CENTINELA"));
    CFlujoPrueba f;
    ASSERT_EQ(SerializeOrden(1, &f, &unidad), 0);
    const std::vector<uint8_t> bien = f.Datos();
    // The cuts begin at 0, so an empty stream has to fail as well.
    for (size_t n = 0; n < bien.size(); ++n) {
        CFlujoPrueba corto(std::vector<uint8_t>(bien.begin(), bien.begin() + long(n)));
        COrdenBicho o;
        EXPECT_EQ(SerializeOrden(0, &corto, &o), 1) << n;
    }
    std::vector<uint8_t> malo = bien;
    // Index 4 is the low byte of the second word. The first still holds the real verb, so the load
    // can only notice the damage by comparing the two.
    malo[4] = 99; // the second verb word differs from the first
    CFlujoPrueba lectura(malo);
    COrdenBicho o;
    EXPECT_EQ(SerializeOrden(0, &lectura, &o), 1);
    EXPECT_FALSE(IsVerboConParadaMotor(V_DEJA_DE_IR));
    EXPECT_TRUE(IsVerboConParadaMotor(V_VETE_A_PUNTO));
}
