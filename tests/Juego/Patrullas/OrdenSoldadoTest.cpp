// The soldier order record: which fields each form fills, when a re-sent order counts as the same,
// and its saved form.
#include "Juego/Comportamientos/Patrulla/COrdenSoldado.h"
#include "Juego/Objetos/CBicho.h"
#include "tests/Juego/FlujoPrueba.h"

#include <gtest/gtest.h>

namespace {

const float kPunto[3] = {10.0f, -4.0f, 2.5f};

// The constructors overload on their argument lists, so a wrongly chosen overload shows up as a
// value in the wrong field. The fields a form does not name are checked at their defaults as well,
// such as Angulo 0 for the plain walk order.
TEST(OrdenSoldado, EachFormFillsOnlyItsFields) {
    CBicho objeto;
    const COrdenSoldado vacia;
    EXPECT_EQ(vacia.Tipo, 0);
    EXPECT_EQ(vacia.Indice, -1);

    const COrdenSoldado ir(7, kPunto, nullptr, 2.0f, 1, 4);
    EXPECT_EQ(ir.Tipo, 7);
    EXPECT_FLOAT_EQ(ir.Pos[1], -4.0f);
    EXPECT_FLOAT_EQ(ir.GetValorFloat(), 2.0f);
    EXPECT_EQ(ir.Flag, 1);
    EXPECT_EQ(ir.Indice, 4);
    EXPECT_EQ(ir.Angulo, 0u);

    // Angulo is a binary angle with the full turn spread over 32 bits, so 0x40000000 is a quarter
    // turn.
    const COrdenSoldado encara(8, kPunto, nullptr, 0x40000000u, 1e8f, 0, -1);
    EXPECT_EQ(encara.Angulo, 0x40000000u);
    EXPECT_FLOAT_EQ(encara.GetValorFloat(), 1e8f);

    const COrdenSoldado transfer(6, &objeto, 1e8f, 1, 0);
    EXPECT_EQ(transfer.Puntero, &objeto);
    EXPECT_EQ(transfer.Indice, 0);

    const COrdenSoldado postura = COrdenSoldado::ConIndice(15, 4);
    EXPECT_EQ(postura.Indice, 4);
    EXPECT_EQ(postura.Aux, 0);

    // The (kind, number) form keeps the number only where its kind reads it.
    EXPECT_EQ(COrdenSoldado::ConNumero(24, 90).Aux, 90);
    EXPECT_EQ(COrdenSoldado::ConNumero(36, 3).Param2, 3);
    const COrdenSoldado otra = COrdenSoldado::ConNumero(11, 5);
    EXPECT_EQ(otra.Aux, 0);
    EXPECT_EQ(otra.Param2, 0);
    EXPECT_EQ(COrdenSoldado::ConParam1(39, 12).Param1, 12);

    // The block is filled with 1, 2, 3 and so on, so byte 31 must read 32. A copy that stopped
    // early or started one byte off would give another value.
    uint8_t pose[COrdenSoldado::TAM_BLOQUE];
    for (int i = 0; i < COrdenSoldado::TAM_BLOQUE; i++)
        pose[i] = uint8_t(i + 1);
    EXPECT_EQ(COrdenSoldado::ConBloque(33, pose).Bloque[31], 32);
}

TEST(OrdenSoldado, ResendingCountsAsTheSameOnlyWithoutStimulus) {
    CBicho objetivo;
    EXPECT_TRUE(
        COrdenSoldado(7, kPunto, nullptr, 1.5f, 0, 0).IsIgual(COrdenSoldado(7, kPunto, nullptr, 1.5f, 0, 0)));
    EXPECT_FALSE(
        COrdenSoldado(7, kPunto, nullptr, 1.5f, 1, 0).IsIgual(COrdenSoldado(7, kPunto, nullptr, 1.5f, 0, 0)));
    EXPECT_FALSE(COrdenSoldado::ConParam1(39, 1).IsIgual(COrdenSoldado::ConParam1(39, 2)));

    CRegistroEstimulo e;
    e.SetBicho(&objetivo);
    const COrdenSoldado busca(21, e, 3);
    EXPECT_EQ(busca.Aux, 3);
    EXPECT_EQ(busca.Estimulo.bicho.Get(), &objetivo);
    // An order that carries a stimulus is not even equal to itself, so sending it again counts as
    // a new order.
    EXPECT_FALSE(busca.IsIgual(busca));

    // The copy holds its own link: the target's death empties it like the original's.
    COrdenSoldado copia = busca;
    e.Clear();
    EXPECT_EQ(copia.Estimulo.bicho.Get(), &objetivo);
}

TEST(OrdenSoldado, SavedFormRoundTripsAndRefusesEveryTruncation) {
    // The bytes after the three sevens are zero from the aggregate initialisation, so the saved
    // block is fully defined.
    uint8_t pose[COrdenSoldado::TAM_BLOQUE] = {7, 7, 7};
    COrdenSoldado a = COrdenSoldado::ConBloque(33, pose);
    a.Angulo = 123456u;
    a.Param1 = -3;
    a.SetValorFloat(0.75f);
    COrdenSoldado b;
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(a, b, &igual);
    EXPECT_TRUE(igual);
    EXPECT_TRUE(b.IsIgual(a));
    // The cuts run from an empty stream to one byte short of the whole. A fresh record is read
    // each time, so nothing left by an earlier cut can help a later one.
    for (size_t n = 0; n < bytes.size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)));
        COrdenSoldado c;
        EXPECT_NE(c.Serialize(0, &corto), 0) << n << " bytes";
    }
}

} // namespace
