// Grenade danger zones: ids kept for removal, the in-zone test by scenario, and the saved form refusing
// what a damaged game claims.
#include "../FlujoPrueba.h"

#include "Juego/Mundo/CGestorZonasPeligro.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(ZonasPeligro, AZoneCoversItsRadiusInItsScenarioAndGoesByItsId) {
    CGestorZonasPeligro z;
    const float a[3] = {100, 100, 0}, b[3] = {400, 100, 0};
    const int32_t ia = z.AddZona(a, 0, 50.0f, 3.0f);
    const int32_t ib = z.AddZona(b, 0, 50.0f, 3.0f);
    EXPECT_NE(ia, ib);
    // Both zones have radius 50. The near point is 40 from the first centre; the far one is 60
    // from it and 240 from the second, so it lies outside both.
    const float cerca[3] = {140, 100, 0}, lejos[3] = {160, 100, 0};
    EXPECT_TRUE(z.IsEnZona(cerca, 0));
    EXPECT_FALSE(z.IsEnZona(cerca, 1)) << "another scenario";
    EXPECT_FALSE(z.IsEnZona(lejos, 0));
    z.RemoveZona(ia);
    // The near point is 260 from the zone that remains, so only the removed one could have covered
    // it.
    EXPECT_FALSE(z.IsEnZona(cerca, 0));
    EXPECT_EQ(z.GetZonas().size(), 1u);
    z.RemoveZona(ia);
    EXPECT_EQ(z.GetZonas().size(), 1u) << "a second removal changes nothing";
}

TEST(ZonasPeligro, TheSavedFormRoundTripsAndADamagedOneIsRefusedEmpty) {
    CGestorZonasPeligro a, b;
    const float p[3] = {1, 2, 3};
    // These two zones use up ids 0 and 1, so the saved next id is 2 and the loaded manager must
    // give 2 to its next zone.
    a.AddZona(p, 2, 150.0f, 50.0f);
    a.AddZona(p, 0, 150.0f, 50.0f);
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(a, b, &igual);
    EXPECT_TRUE(igual);
    ASSERT_EQ(b.GetZonas().size(), 2u);
    EXPECT_EQ(b.AddZona(p, 0, 1.0f, 1.0f), 2) << "ids go on from the saved next id";
    // Every cut, a negative or huge count and a negative id are refused and leave it empty.
    for (size_t n = 0; n < bytes.size(); ++n) {
        CGestorZonasPeligro c;
        // Takes the first n bytes, from none up to all but the last, so that the record ends at
        // every possible place.
        CFlujoPrueba f(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)));
        EXPECT_EQ(c.Serialize(0, &f), 1) << n;
        EXPECT_TRUE(c.GetZonas().empty()) << n;
    }
    for (int32_t malo : {-1, CGestorZonasPeligro::MAX_ZONAS + 1}) {
        std::vector<uint8_t> m = bytes;
        // The zone count is the 32-bit value at byte 4. The two values tried lie just outside its
        // range, one below zero and one above MAX_ZONAS.
        std::memcpy(m.data() + 4, &malo, 4);
        CGestorZonasPeligro c;
        CFlujoPrueba f(m);
        EXPECT_EQ(c.Serialize(0, &f), 1) << malo;
        EXPECT_TRUE(c.GetZonas().empty());
    }
    // Starts again from the good bytes, so the id is the only damage. The first zone's id follows
    // the count, at byte 8.
    std::vector<uint8_t> m = bytes;
    const int32_t idMalo = -5;
    std::memcpy(m.data() + 8, &idMalo, 4);
    CGestorZonasPeligro c;
    CFlujoPrueba f(m);
    EXPECT_EQ(c.Serialize(0, &f), 1);
    EXPECT_TRUE(c.GetZonas().empty());
}
