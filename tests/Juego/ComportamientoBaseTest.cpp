// The behaviour base class: attaching once, the gait table, and the saved prologue.
#include "FlujoPrueba.h"

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks the behaviour base class: a unit attaches once, each gait has its speed, and the saved
// form restores the loaded flag and the unit. The unit is saved by name, so loading has to find it
// through the world services; ServiciosUnBicho plays that part and knows one creature at most. It
// must be installed before such a load and removed before it goes out of scope.
class ServiciosUnBicho : public CServiciosMundo {
public:
    CBicho* bicho = nullptr;
    CBicho* BuscaBicho(const char* nombre) override {
        return bicho && std::strcmp(nombre, bicho->GetNombre()) == 0 ? bicho : nullptr;
    }
};

TEST(ComportamientoBase, SeUneUnaVezYCargarOlvidaLaUnidad) {
    CBicho a, b;
    CComportamiento c;
    EXPECT_EQ(0, c.SetBicho(&a));
    // A second unit is refused with 1 and the first one stays attached.
    EXPECT_EQ(1, c.SetBicho(&b));
    EXPECT_EQ(&a, c.GetBicho());
    EXPECT_EQ(0, c.Load(nullptr));
    EXPECT_TRUE(c.IsCargado());
    EXPECT_EQ(nullptr, c.GetBicho());
    c.ClearBicho();
    EXPECT_EQ(0, c.SetBicho(&b));
    EXPECT_TRUE(c.ConfirmaMuerte(0));
    char nombre[32] = "x";
    // The buffer starts as "x" to show that the failed call still empties it.
    EXPECT_FALSE(c.GetNombrePieza(nombre));
    EXPECT_EQ(0, nombre[0]);
}

TEST(ComportamientoBase, VelocidadesPorPaso) {
    CComportamiento c;
    const float esperadas[] = {3.5f, 5.0f, 2.0f, 2.9f, 3.8f, 2.0f, 3.0f, 2.0f, 2.0f};
    for (int32_t i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(esperadas[i], c.GetVelocidad(i)) << i;
    // Valid gaits run from 0 to 8; either side of that gives -1.
    EXPECT_EQ(-1.0f, c.GetVelocidad(9));
    EXPECT_EQ(-1.0f, c.GetVelocidad(-1));
}

TEST(ComportamientoBase, ElPrologoGuardadoEsLaBanderaYLaUnidadPorNombre) {
    CComportamiento sinCargar, leido;
    CFlujoPrueba f;
    // Serialize writes when its first argument is 1 and reads when it is 0. A behaviour that was
    // never loaded writes a single zero byte and no name.
    ASSERT_EQ(0, sinCargar.Serialize(1, &f));
    EXPECT_EQ(std::vector<uint8_t>{0}, f.Datos());
    CFlujoPrueba l(f.Datos());
    ASSERT_EQ(0, leido.Serialize(0, &l));
    EXPECT_FALSE(leido.IsCargado());
    EXPECT_EQ(nullptr, leido.GetBicho());

    ServiciosUnBicho servicios;
    CBicho bicho;
    bicho.SetNombre("CABO");
    servicios.bicho = &bicho;
    SetServiciosMundo(&servicios);
    CComportamiento a, b;
    a.Load();
    a.SetBicho(&bicho);
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(a, b, &igual);
    EXPECT_TRUE(igual);
    EXPECT_GT(bytes.size(), 1u);
    EXPECT_EQ(&bicho, b.GetBicho());
    // A unit the world does not know fails the load.
    servicios.bicho = nullptr;
    CFlujoPrueba r(bytes);
    CComportamiento c;
    EXPECT_EQ(1, c.Serialize(0, &r));
    SetServiciosMundo(nullptr);
}

} // namespace
