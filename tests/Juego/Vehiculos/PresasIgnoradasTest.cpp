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
    // Counters start at 100 and nothing lowers them: a purge keeps every node.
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
