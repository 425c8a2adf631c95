// Operations on single sectors and borders of the hand-made scenario: neighbours, sub-polygons, zones,
// currents, the flat floor, border pairs, drops and jumps, and the standing points across a border.
#include "EscenarioFijo.h"

#include "Juego/Geometria/CSubPoligono.h"
#include "Juego/Geometria/OperacionesSector.h"
#include "Juego/Contratos/ParesBordes.h"
#include "Juego/Objetos/CBicho.h"

#include <cmath>

using namespace prueba;

namespace {

class OperacionesSector : public EscenarioFijo {};

void ExpectPunto(const CPunto3D& p, float x, float y, float z) {
    EXPECT_NEAR(p.x, x, 1e-3f);
    EXPECT_NEAR(p.y, y, 1e-3f);
    EXPECT_NEAR(p.z, z, 1e-3f);
}

} // namespace

TEST_F(OperacionesSector, NeighboursAndNearestPoint) {
    EXPECT_TRUE(S(CAMINO)->IsVecino(S(MURO)));
    EXPECT_FALSE(S(CAMINO)->IsVecino(S(HIERBA)));
    EXPECT_EQ(S(CAMINO)->GetBordeCon(S(PAD_E)), B(CAMINO, 1));
    EXPECT_EQ(S(CAMINO)->GetBordeCon(nullptr), nullptr) << "outer edges lead nowhere, not to null";
    // The neighbour in the outline: the next border at the second vertex, the previous one (wrapping) at
    // the first.
    EXPECT_EQ(S(CAMINO)->GetBordeContiguo(B(CAMINO, 1), B(CAMINO, 1)->v1), B(CAMINO, 2));
    EXPECT_EQ(S(CAMINO)->GetBordeContiguo(B(CAMINO, 1), B(CAMINO, 1)->v0), B(CAMINO, 0));
    EXPECT_EQ(S(CAMINO)->GetBordeContiguo(B(CAMINO, 0), B(CAMINO, 0)->v0), B(CAMINO, 3));
    EXPECT_EQ(S(CAMINO)->GetBordeContiguo(B(HIERBA, 0), B(HIERBA, 0)->v0), nullptr);

    // Border (100,0)-(200,0) of the road.
    struct Caso {
        CPunto2D p, cerca;
    } casos[] = {{{150, 40}, {150, 0}}, {{50, 40}, {100, 0}}, {{260, -5}, {200, 0}}, {{100, 0}, {100, 0}}};
    for (const Caso& c : casos) {
        CPunto2D q;
        GetPuntoMasCercanoBorde(c.p, B(CAMINO, 0), &q);
        EXPECT_EQ(q.x, c.cerca.x);
        EXPECT_EQ(q.y, c.cerca.y);
    }
}

TEST_F(OperacionesSector, SubPolygonsZonesAndCurrents) {
    CSegmentoCierre medio{150, 100, 150, 0}; // running south: its left is the road's east half
    CSubPoligono a, b;
    a.numero = 4;
    a.numCierres = 1;
    a.cierres = &medio;
    b.numero = 7; // no closing segment: every point
    CArrayPunteros<CSubPoligono> lista(2);
    lista.Add(&a);
    lista.Add(&b);
    CSector* s = S(CAMINO);
    EXPECT_EQ(s->FindSubPoligono({175, 50}), -1) << "no array yet";
    s->subpoligonos = &lista;
    EXPECT_EQ(s->FindSubPoligono({175, 50}), 4);
    EXPECT_EQ(s->FindSubPoligono({125, 50}), 7);
    EXPECT_EQ(s->FindSubPoligono({150, 50}), 7) << "on the closing segment is not strictly left";
    StartMarcaSectores(e.get());
    s->GetSubPoligono(7);
    EXPECT_TRUE(s->HasSubPoligono(7));
    EXPECT_FALSE(s->HasSubPoligono(4));
    EXPECT_FALSE(s->HasSubPoligono(9));
    StartMarcaSectores(e.get());
    EXPECT_FALSE(s->HasSubPoligono(7)) << "a new pass forgets the visit";
    s->subpoligonos = nullptr;

    // Zone lists: a count, then zone indices ("patio" is 0, "puente" 1).
    const int32_t patio[] = {2, 1, 0}, puente[] = {1, 1}, vacia[] = {0};
    EXPECT_TRUE(S(HIERBA)->HasZonaDeLista(patio));
    EXPECT_FALSE(S(HIERBA)->HasZonaDeLista(puente));
    EXPECT_FALSE(S(HIERBA)->HasZonaDeLista(vacia));
    EXPECT_FALSE(S(HIERBA)->HasZonaDeLista(nullptr));

    // Directions in 1/256 of a turn, truncated towards zero from the signed angle.
    struct Corriente {
        float grados;
        uint8_t byte;
    } corrientes[] = {{45, 32}, {359.9f, 0}, {0.5f, 0}, {350, 249}, {180, 128}};
    for (const Corriente& c : corrientes) {
        const uint32_t binario = uint32_t(uint64_t(double(c.grados) * 4294967296.0 / 360.0));
        s->SetCorriente(3.0f, binario);
        EXPECT_EQ(s->direccionCorriente, c.byte) << c.grados;
    }
    s->SetCorriente(2.0f, 0x20000000u);
    CPunto2D v;
    s->GetCorriente(&v);
    EXPECT_NEAR(v.x, 2.0f * std::cos(3.14159265f / 4), 1e-5f);
    EXPECT_NEAR(v.y, 2.0f * std::sin(3.14159265f / 4), 1e-5f);

    const uint32_t version = s->escenario->versionFlags;
    s->SetMarcaBit32(true);
    EXPECT_TRUE(s->GetMarcaBit32());
    EXPECT_TRUE(s->HasFlags(FlagSector::TRANSITABLE)) << "the low flags stay";
    s->SetMarcaBit32(false);
    EXPECT_FALSE(s->GetMarcaBit32());
    EXPECT_EQ(s->escenario->versionFlags, version) << "the sight marks leave the copies of the low word alone";
    s->ClearFlags(FlagSector::TRANSITABLE);
    EXPECT_NE(s->escenario->versionFlags, version) << "a low flag moves the counter";
}

TEST_F(OperacionesSector, FlatFloorKeepsSmallSteps) {
    // The road next to the wall block (0), the pads (30) and the bridge's neighbours.
    S(CAMINO)->SetAlturaPlana(0.1f);
    EXPECT_FLOAT_EQ(B(CAMINO, 2)->alturaEscalon, 0.1f) << "no rounding to 0 below 0.2";
    EXPECT_FLOAT_EQ(B(MURO, 0)->alturaEscalon, 0.1f) << "the twin follows";
    EXPECT_FLOAT_EQ(B(CAMINO, 1)->alturaEscalon, 29.9f);
    EXPECT_EQ(B(CAMINO, 0)->alturaEscalon, SIN_ESCALON_ALTURA);
    EXPECT_EQ(S(CAMINO)->GetAltura(150, 50), 0.1f);
}

TEST_F(OperacionesSector, BorderPairsOccupiedAndBlocked) {
    CBordeSector* a = B(CAMINO, 1);
    CBordeSector* b = a->gemelo;
    CParBordesObjeto par;
    par.ocupacion[0] = a;
    par.ocupacion[1] = b;
    CBicho escala, otra, sinDatos;
    escala.SetTipoObjeto(3, &par);
    otra.SetTipoObjeto(3, &par);

    EXPECT_FALSE(a->Ocupa(&sinDatos));
    EXPECT_FALSE(a->Ocupa(nullptr));
    ASSERT_TRUE(a->Ocupa(&escala));
    EXPECT_TRUE(a->HasFlag(FlagBorde::OCUPADO) && b->HasFlag(FlagBorde::OCUPADO));
    EXPECT_EQ(b->ocupante, &escala);
    EXPECT_FALSE(b->Ocupa(&otra)) << "either border of the pair occupied refuses";
    EXPECT_TRUE(b->Libera());
    EXPECT_FALSE(a->HasFlag(FlagBorde::OCUPADO) || b->HasFlag(FlagBorde::OCUPADO));
    EXPECT_EQ(a->ocupante, nullptr);
    EXPECT_TRUE(a->Libera()) << "always succeeds";

    EXPECT_FALSE(a->Bloquea(&sinDatos));
    EXPECT_TRUE(a->Bloquea(&escala));
    EXPECT_FALSE(a->Bloquea(&escala));
    EXPECT_TRUE(a->Desbloquea());
    EXPECT_FALSE(a->Desbloquea());
    a->AddFlags(1u << 30);
    EXPECT_TRUE(a->HasFlag(1u << 30));
    a->ClearFlags(1u << 30);
    EXPECT_FALSE(a->HasFlag(1u << 30));
}

TEST_F(OperacionesSector, DropsJumpsAndLandings) {
    // The field's border onto the ledge, whose twin carries the drop flag.
    CBordeSector* campo = B(CAMPO2, 3);
    const CPunto3D p = P(300, 150, 0);
    EXPECT_TRUE(GetPuntoTrasBorde(campo, p, false));
    EXPECT_TRUE(GetPuntoTrasBorde(campo, p, true)) << "lands 22.14 past the ledge's middle, still on it";
    EXPECT_FALSE(GetPuntoTrasBorde(B(CAMINO, 1), P(200, 50, 0), false)) << "no drop flag";
    EXPECT_FALSE(IsBordeCaida(campo));
    campo->gemelo->AddFlags(FlagBorde::OCUPADO);
    EXPECT_TRUE(IsBordeCaida(campo));
    EXPECT_FALSE(GetPuntoTrasBorde(campo, p, false)) << "an occupied drop is not taken";
    campo->gemelo->ClearFlags(FlagBorde::OCUPADO);

    // A jump down from the ledge into the field beyond it (the field's border gets the high-drop flag).
    CBordeSector* cornisa = B(CORNISA, 1);
    cornisa->gemelo->AddFlags(FlagBorde::CAIDA_ALTA);
    const CPunto3D borde = P(300, 150, 60);
    CPunto3D llegada;
    CSector* sector = nullptr;
    GetPuntoAterrizaje(cornisa, borde, &llegada, &sector);
    EXPECT_EQ(sector, S(CAMPO2));
    ExpectPunto(llegada, 310.2f, 150, 0);
    EXPECT_TRUE(IsBordeCruzable(cornisa, borde));
    EXPECT_TRUE(IsBordeSaltable(cornisa, borde));
    // 400 units down: too deep to cross, still a jump.
    S(CAMPO2)->SetAlturaPlana(-400);
    EXPECT_FALSE(IsBordeCruzable(cornisa, borde));
    EXPECT_TRUE(IsBordeSaltable(cornisa, borde));
    cornisa->gemelo->AddFlags(FlagBorde::BLOQUEADO);
    EXPECT_FALSE(IsBordeSaltable(cornisa, borde)) << "a blocked pair";

    // Under the bridge: from the west pad's border onto the bridge, the road below is found at once.
    int32_t intentos = 0;
    BuscaSectorBajoBorde(B(PAD_O, 1), &sector, &intentos);
    EXPECT_EQ(sector, S(CAMINO));
    EXPECT_EQ(intentos, 1);
    BuscaSectorBajoBorde(B(CAMINO, 0), &sector, &intentos);
    EXPECT_EQ(sector, nullptr) << "an outer edge has nothing across";
    EXPECT_EQ(intentos, 0);
}

TEST_F(OperacionesSector, StandingPointsAcrossABorder) {
    struct Caso {
        const char* que;
        int sector, borde;
        CPunto3D p;
        CPunto3D cerca, lejos;
        bool bajo;
    };
    const Caso casos[] = {
        {"grass to shore, 12 in and 18.2 beyond", HIERBA, 2, P(50, 200, 0), P(50, 188, 0), P(50, 218.2f, 0),
         false},
        {"off the ledge, a step down: 5 in and 19.78 beyond", CORNISA, 1, P(300, 150, 60), P(295, 150, 60),
         P(319.7757f, 150, 0), false},
        {"the pad onto the bridge, and the road under it", PAD_O, 1, P(100, 50, 30), P(88, 50, 30),
         P(118.2f, 50, 0), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        CPunto3D cerca{}, lejos{};
        const CBordeSector* b = B(c.sector, c.borde);
        if (c.bajo)
            GetPuntosBorde12Bajo(b, c.p, &cerca, &lejos);
        else if (b->HasFlag(FlagBorde::BAJADA))
            GetPuntosBordeEscalon(b, c.p, &cerca, &lejos);
        else
            GetPuntosBorde12(b, c.p, &cerca, &lejos);
        ExpectPunto(cerca, c.cerca.x, c.cerca.y, c.cerca.z);
        ExpectPunto(lejos, c.lejos.x, c.lejos.y, c.lejos.z);
    }
    // Shore into water: 25 in on land, 25 beyond in the water at its floor.
    CPunto3D cerca{}, cerca2{}, lejos{};
    GetPuntosBordeAgua(B(ORILLA, 1), P(100, 250, 0), &cerca, &cerca2, &lejos);
    ExpectPunto(cerca, 75, 250, 0);
    ExpectPunto(cerca2, 75, 250, 0);
    ExpectPunto(lejos, 125, 250, -50);
    // A missing output writes nothing.
    CPunto3D intacto = P(1, 2, 3);
    GetPuntosBordeAgua(B(ORILLA, 1), P(100, 250, 0), &intacto, nullptr, &lejos);
    ExpectPunto(intacto, 1, 2, 3);
}
