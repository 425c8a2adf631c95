// The sector flood fill ring by ring, its filter and the shared stamping pass; the scenario path
// request.
#include "EntornoCaminos.h"

#include "Juego/Caminos/CRellenoSectores.h"
#include "Juego/Geometria/AccesoMovimiento.h"

#include <algorithm>
#include <vector>

namespace {

using RellenoSectoresTest = EntornoCaminos;

// Runs the sector flood fill over the test map and checks what each ring holds, how a filter
// changes the rings, and that a scenario path request needs its goal sector. Start sets the
// origin, then each successful AvanzaAnillo makes a new ring current, to be read through GetNum
// and GetSector, until it returns false. Anillo copies the current ring so that Tiene can search
// it.
std::vector<CSector*> Anillo(const CRellenoSectores& r) {
    std::vector<CSector*> v;
    for (int32_t i = 0; i < r.GetNum(); ++i)
        v.push_back(r.GetSector(i));
    return v;
}
bool Tiene(const std::vector<CSector*>& v, const CSector* s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST_F(RellenoSectoresTest, AnillosSinRepetirYElFiltroApartaParaSiempre) {
    {
        CRellenoSectores r;
        ASSERT_EQ(0, r.Start(mapa.A(3, 4)));
        ASSERT_TRUE(r.AvanzaAnillo());
        EXPECT_EQ(4, r.GetNum());
        EXPECT_EQ(nullptr, r.GetSector(r.GetNum()));
        ASSERT_TRUE(r.AvanzaAnillo());
        EXPECT_EQ(8, r.GetNum()) << "a sector shared by two of the ring is listed once";
        // The two rings already taken count here: 4 + 8 = 12 sectors.
        int anillos = 2, total = 12;
        while (r.AvanzaAnillo()) {
            ++anillos;
            total += r.GetNum();
        }
        EXPECT_EQ(mapas::kAnchoA * mapas::kAltoA - 1, total)
            << "every sector of the scenario once, the start excluded";
        EXPECT_FALSE(r.AvanzaAnillo());
        r.End();
    }
    CRellenoSectores r;
    // The filter refuses a sector by returning false. Its second argument is the value given to
    // SetFiltro, here the address of the one sector to refuse.
    r.SetFiltro([](CSector* s, intptr_t datos) { return s != reinterpret_cast<CSector*>(datos); },
                reinterpret_cast<intptr_t>(mapa.A(4, 4)));
    ASSERT_EQ(0, r.Start(mapa.A(3, 4)));
    ASSERT_TRUE(r.AvanzaAnillo());
    // One of the four neighbours of (3,4) is refused, which leaves three.
    EXPECT_EQ(3, r.GetNum());
    // (5,4), two steps away through the refused (4,4), is reached around it in the fourth ring.
    int anillo = 1, encontrado = 0;
    while (r.AvanzaAnillo()) {
        ++anillo;
        EXPECT_FALSE(Tiene(Anillo(r), mapa.A(4, 4)));
        if (Tiene(Anillo(r), mapa.A(5, 4))) encontrado = anillo;
    }
    // The way round is (3,3), (4,3), (5,3), (5,4), one step per ring, so the fourth ring is the
    // first that can hold it.
    EXPECT_EQ(4, encontrado);
}

TEST_F(RellenoSectoresTest, SinSectorNoHayRellenoYLaPeticionDeEscenarioBusca) {
    CRellenoSectores r;
    EXPECT_EQ(1, r.Start(nullptr));
    EXPECT_FALSE(r.AvanzaAnillo());
    CCamino c;
    float a[3], b[3];
    mapas::CParMapas::Centro(mapa.A(8, 4), a);
    mapas::CParMapas::Centro(mapa.B(1, 1), b);
    // The goal point is valid, but without its sector the request returns 1.
    EXPECT_EQ(1, FindCaminoEscenario(&bicho, a, mapa.A(8, 4), b, nullptr, &c));
    ASSERT_EQ(0, FindCaminoEscenario(&bicho, a, mapa.A(8, 4), b, mapa.B(1, 1), &c));
    EXPECT_EQ(mapa.B(1, 1), c.sectorFinal);
}

} // namespace
