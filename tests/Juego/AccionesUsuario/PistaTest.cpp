// The track on the demo: only a unit a network player owns is remembered, with the side it heads for;
// re-entering restarts its memory, a side without points forgets it, and after 75 ticks it is gone; the
// points find their sectors; the saved record round-trips and every cut of it fails.
#include "EntornoManos.h"

#include "../../SemillaFuzz.h"
#include "../FlujoPrueba.h"
#include "Juego/Comportamientos/Objetos/ComporPista.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"

namespace {

const std::string kTrastero = "[ .TOKEN PUERTA_TRASTERO";

// A track across the field east of the start, its axis from its end (100, 100) to its start (100, 200):
// a unit heading east (0 degrees) goes ahead, one heading west behind.
class Pista : public EntornoManos {
protected:
    bool Carga(const char* puntosDetras) {
        if (!CargaVariante(kTrastero, std::string("[ .TOKEN PISTA_1 .POS [ .ESC EXTERIOR .XYZ ( 100 150 0 ) ] .BANDO NEUTRAL"
                                                  " .LISTAS ( EJEC ) .COMPORTAMIENTO ( ComporPista [ .PUNTO_INICIAL ( 100 200 )"
                                                  " .PUNTO_FINAL ( 100 100 ) .PUNTOS_DELANTE ( ( 80 150 0 ) ( 60 150 0 EXTERIOR )"
                                                  " ( 60 150 0 NO_EXISTE ) ) .PUNTOS_DETRAS ( ") +
                                          puntosDetras + " ) ] ) ]\n      " + kTrastero))
            return false;
        pista = Bicho("PISTA_1");
        c = pista ? dynamic_cast<ComporPista*>(pista->GetComportamiento()) : nullptr;
        return c != nullptr;
    }
    void TearDown() override {
        SetPropietarioRed(nullptr);
        EntornoManos::TearDown();
    }
    void Cruza(float grados) {
        soldado->SetAngulo(uint32_t(int64_t(double(grados) * 11930464.711111112)));
        pista->RecibeMensaje(ComporPista::MSG_TOCA, soldado);
    }
    CBicho* pista = nullptr;
    ComporPista* c = nullptr;
};

} // namespace

TEST_F(Pista, OnlyANetworkPlayersUnitIsRememberedWithItsSideForSeventyFiveTicks) {
    ASSERT_TRUE(Carga("")) << Trazas();
    EXPECT_EQ(pista->GetTipoObjeto(), TPB_PISTA);
    ASSERT_EQ(c->GetPuntos(ComporPista::LADO_DELANTE)->size(), 2u) << "a point of an unknown scenario is dropped";
    EXPECT_NE(c->GetPunto(ComporPista::LADO_DELANTE, 0)->sector, nullptr) << "found on entering the world";
    EXPECT_NE(c->GetPunto(ComporPista::LADO_DELANTE, 1)->sector, nullptr);
    EXPECT_EQ(c->GetPunto(ComporPista::LADO_DELANTE, 2), nullptr);
    EXPECT_EQ(c->GetPuntos(2), nullptr);

    // Single player: nobody is remembered.
    Cruza(0);
    EXPECT_EQ(c->GetVisitante(soldado), nullptr);

    SetPropietarioRed([](const CBicho*) { return true; });
    Cruza(0);
    const CVisitantePista* v = c->GetVisitante(soldado);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->lado, ComporPista::LADO_DELANTE);
    Tick(40);
    ASSERT_NE(c->GetVisitante(soldado), nullptr);
    EXPECT_EQ(c->GetVisitante(soldado)->ticks, 40);
    // Crossing again restarts the memory and keeps one record.
    Cruza(10);
    EXPECT_EQ(c->GetVisitante(soldado)->ticks, 0);
    EXPECT_EQ(c->GetDatos().visitantes.size(), 1u);
    Tick(ComporPista::TICKS_RECUERDO - 1);
    EXPECT_NE(c->GetVisitante(soldado), nullptr);
    Tick();
    EXPECT_EQ(c->GetVisitante(soldado), nullptr);

    // Heading west is behind, where this track has no points: ignored, and forgotten when it was known.
    Cruza(180);
    EXPECT_EQ(c->GetVisitante(soldado), nullptr);
    Cruza(0);
    ASSERT_NE(c->GetVisitante(soldado), nullptr);
    Cruza(180);
    EXPECT_EQ(c->GetVisitante(soldado), nullptr);
}

TEST_F(Pista, TheSavedRecordRoundTripsAndEveryCutFails) {
    ASSERT_TRUE(Carga("( 120 150 0 )")) << Trazas();
    SetPropietarioRed([](const CBicho*) { return true; });
    Cruza(180);
    Tick(3);
    ASSERT_NE(c->GetVisitante(soldado), nullptr);
    EXPECT_EQ(c->GetVisitante(soldado)->lado, ComporPista::LADO_DETRAS);
    CFlujoPrueba escrito;
    ASSERT_EQ(c->Serialize(1, &escrito), 0);
    const std::vector<uint8_t>& datos = escrito.Datos();
    {
        ComporPista leida;
        CFlujoPrueba lectura(datos);
        ASSERT_EQ(leida.Serialize(0, &lectura), 0);
        EXPECT_EQ(lectura.Quedan(), 0u);
        ASSERT_NE(leida.GetVisitante(soldado), nullptr);
        EXPECT_EQ(leida.GetVisitante(soldado)->ticks, 3);
        EXPECT_EQ(leida.GetPunto(ComporPista::LADO_DETRAS, 0)->sector, c->GetPunto(ComporPista::LADO_DETRAS, 0)->sector);
        CFlujoPrueba reescrito;
        ASSERT_EQ(leida.Serialize(1, &reescrito), 0);
        EXPECT_EQ(reescrito.Datos(), datos);
        leida.ResetBicho();
    }
    for (size_t n = 0; n < datos.size(); ++n) {
        ComporPista corta;
        CFlujoPrueba lectura(std::vector<uint8_t>(datos.begin(), datos.begin() + long(n)));
        EXPECT_NE(corta.Serialize(0, &lectura), 0) << "cut at " << n;
        EXPECT_FALSE(corta.IsCargado());
    }
    CompruebaSemillaFuzz("fuzz_objetos_mapa", "pista_grabada", {13, 2}, datos);
}
