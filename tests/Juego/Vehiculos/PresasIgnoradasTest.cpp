#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Vehiculos/CListaPresasIgnoradas.h"
#include "tests/Juego/FlujoPrueba.h"

#include <gtest/gtest.h>

#include <string>

namespace {
class CMundoPresas : public CServiciosMundo {
public:
    CBicho a, b;
    CBicho* BuscaBicho(const char* n) override {
        return std::string(n) == "A" ? &a : std::string(n) == "B" ? &b : nullptr;
    }
};
} // namespace

TEST(PresasIgnoradas, AnadirDuranteUnRecorridoSePierdeYLaPresaQuedaHastaVaciar) {
    CMundoPresas mundo;
    mundo.a.SetNombre("A");
    mundo.b.SetNombre("B");
    SetServiciosMundo(&mundo);
    CListaPresasIgnoradas l;
    l.Vacia(1);
    l.Add(&mundo.a);
    l.Bloquea();
    l.Add(&mundo.b);
    l.Desbloquea();
    EXPECT_TRUE(l.Contains(&mundo.a));
    EXPECT_FALSE(l.Contains(&mundo.b));
    l.Add(&mundo.a);
    EXPECT_EQ(l.GetNum(), 2);
    // Counters start at 100: a purge alone keeps every node.
    l.Purga();
    EXPECT_EQ(l.GetNum(), 2);
    CListaPresasIgnoradas copia;
    bool igual = false;
    std::vector<uint8_t> bytes = IdaYVuelta(l, copia, &igual);
    EXPECT_TRUE(igual);
    EXPECT_TRUE(copia.Contains(&mundo.a));
    bytes[3] = 0xFF; // a negative count
    CFlujoPrueba malo(bytes);
    EXPECT_EQ(CListaPresasIgnoradas().Serialize(0, &malo), 1);
    l.Vacia(0);
    EXPECT_EQ(l.GetNum(), 0);
    EXPECT_FALSE(l.IsActiva());
    SetServiciosMundo(nullptr);
}

// Aged once a tick and purged before each, a unit given up is let go on the hundredth tick; a counter
// read back outside 1..100 is a damaged record.
TEST(PresasIgnoradas, EachUnitIsLetGoAfterAHundredTicks) {
    CMundoPresas mundo;
    mundo.a.SetNombre("A");
    SetServiciosMundo(&mundo);
    CListaPresasIgnoradas l;
    l.Vacia(1);
    l.Add(&mundo.a);
    int ticks = 0;
    while (l.Contains(&mundo.a) && ticks < 200) {
        l.Purga();
        l.Envejece();
        ticks++;
    }
    EXPECT_EQ(ticks, 100);
    l.Add(&mundo.a);
    CFlujoPrueba f;
    ASSERT_EQ(l.Serialize(1, &f), 0);
    for (uint8_t contador : {0, 101}) {
        std::vector<uint8_t> b = f.Datos();
        // The counter follows the count and the unit's reference; it is the last word before the active byte.
        b[b.size() - 5] = contador;
        CFlujoPrueba malo(b);
        EXPECT_EQ(CListaPresasIgnoradas().Serialize(0, &malo), 1) << int(contador);
    }
    SetServiciosMundo(nullptr);
}
