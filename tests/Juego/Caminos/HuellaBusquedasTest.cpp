// The search's paths on the large maps, held as fingerprints: far and near requests over the open grid,
// the maze and the two door-joined scenarios. A change to how the search works must find exactly the
// paths it found before (saved games and lockstep play rely on them); a change that means to find other
// paths says so here.
#include "Juego/Caminos/CBuscadorCaminos.h"
#include "Juego/Caminos/CPasosCamino.h"
#include "tools/MapasBusqueda.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(HuellaBusquedas, LosMapasGrandesDanLosCaminosDeSiempre) {
    struct Caso {
        int mapa;
        bool cerca;
        uint64_t huella;
    };
    const Caso casos[] = {
        {mapas::ABIERTO, false, 0xa38b39b2ef3f188bull},   {mapas::LABERINTO, false, 0x995f070bc7e9db30ull},
        {mapas::DOBLE, false, 0x1d86106c68503210ull},     {mapas::ABIERTO, true, 0xf1b5010e3557bea0ull},
        {mapas::LABERINTO, true, 0xe0e00426f9f8b5e0ull}, {mapas::DOBLE, true, 0xa6be59717405faebull},
    };
    ASSERT_EQ(0, CBuscadorCaminos::Init(2 * 10000));
    for (const Caso& c : casos) {
        mapas::CMapaGrande m;
        m.Crea(c.mapa, 5);
        ASSERT_FALSE(m.transitables.empty());
        CBicho bicho;
        EXPECT_EQ(c.huella, mapas::HuellaBusquedas(m, bicho, 300, c.cerca))
            << "map " << c.mapa << (c.cerca ? ", near" : ", far");
        GetPasosCamino().Clear();
    }
    CBuscadorCaminos::Free();
}

// The open map split into section groups by obstacles on its cell corners, far and near requests.
TEST(HuellaBusquedas, ElMapaConGruposDeTramosDaLosCaminosDeSiempre) {
    ASSERT_EQ(0, CBuscadorCaminos::Init(2 * 10000));
    mapas::CMapaGrande m;
    m.Crea(mapas::ABIERTO, 5);
    mapas::CObstaculosGrupos obstaculos;
    obstaculos.Coloca(m);
    ASSERT_GT(obstaculos.creador.GetSectoresMarcados().size(), 1000u);
    CBicho bicho;
    const uint64_t lejos = mapas::HuellaBusquedas(m, bicho, 300, false);
    const uint64_t cerca = mapas::HuellaBusquedas(m, bicho, 300, true);
    EXPECT_EQ(0x3ff8e8c3e1c90a55ull, lejos) << std::hex << lejos;
    EXPECT_EQ(0x322cfcda7f344446ull, cerca) << std::hex << cerca;
    CBuscadorCaminos::Free();
}

} // namespace
