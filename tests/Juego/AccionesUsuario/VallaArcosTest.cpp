// The electric fence's arcs: five emitters spread along the fence from its own generator, each lit for 3
// ticks and dark for 75 to 250 at a new height; switched off they go out and the system ends, switched
// on they come back; a loaded fence makes them again; and the world's hash never sees them.
#include "EntornoManos.h"

#include "../FlujoPrueba.h"
#include "EngineGrafico/Efectos/CEmisorParticulas.h"
#include "Juego/Efectos/CSistemaParticulas.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Vallas/ComporVallaElectrificable.h"
#include "tools/EscenarioSintetico.h"

#include <cmath>

namespace {

CEscenarioGrafico* Pantalla(int32_t, void* usuario) {
    return static_cast<CEscenarioGrafico*>(usuario);
}

const std::string kTrastero = "[ .TOKEN PUERTA_TRASTERO";
const std::string kValla = "[ .TOKEN VALLA_E .POS [ .ESC INTERIOR .XYZ ( 150 240 0 ) ] .BANDO NEUTRAL .LISTAS ( EJEC )"
                           " .COMPORTAMIENTO ( ComporVallaElectrificable [ .POS_A ( 130 240 0 ) .POS_B ( 180 240 0 )"
                           " .ELECTRICA 1 .ELECTRIFICADA 1 ] ) ]\n      ";

class VallaArcos : public EntornoManos {
protected:
    void SetUp() override {
        EntornoManos::SetUp();
        ASSERT_EQ(escena.Crea(), 0);
    }
    void TearDown() override {
        SetFuncionEscenarioGrafico(nullptr, nullptr);
        EntornoManos::TearDown();
    }
    bool Carga() {
        if (!CargaVariante({{kTrastero, kValla + kTrastero}})) return false;
        valla = Bicho("VALLA_E");
        compValla = valla ? dynamic_cast<ComporVallaElectrificable*>(valla->GetComportamiento()) : nullptr;
        return compValla != nullptr;
    }
    // The fence's record saved and read back in place, now with a screen to draw on.
    void RecargaConPantalla() {
        SetFuncionEscenarioGrafico(Pantalla, &escena.escenario);
        CFlujoPrueba f;
        ASSERT_EQ(compValla->Serialize(1, &f), 0);
        CFlujoPrueba l(f.Datos());
        ASSERT_EQ(compValla->Serialize(0, &l), 0);
    }
    bool Encendido(uint32_t i) const {
        const CSistemaParticulas* a = compValla->GetArcos();
        return a && const_cast<CSistemaParticulas*>(a)->GetEmisor(i)->parar == 0;
    }

    CEscenaSintetica escena;
    CBicho* valla = nullptr;
    ComporVallaElectrificable* compValla = nullptr;
};

} // namespace

TEST_F(VallaArcos, FiveArcsAlongTheFenceFromItsOwnGenerator) {
    ASSERT_TRUE(Carga()) << Trazas();
    // Without a screen there is nothing to draw the arcs on, and the fence says so.
    EXPECT_EQ(compValla->GetArcos(), nullptr);
    EXPECT_EQ(Cuenta("Valla VALLA_E: arcos electricos (sin sistema de particulas que mostrar)"), 1) << Trazas();
    RecargaConPantalla();
    const CSistemaParticulas* arcos = compValla->GetArcos();
    ASSERT_NE(arcos, nullptr) << Trazas();
    ASSERT_EQ(arcos->GetNumEmisores(), 5u);
    const auto& registros = compValla->GetRegistrosArcos();
    ASSERT_EQ(registros.size(), 5u);
    const int32_t espera = registros[0].esperaLarga;
    EXPECT_GE(espera, 75);
    EXPECT_LE(espera, 250);
    std::vector<float> alturas;
    for (uint32_t i = 0; i < 5; i++) {
        SCOPED_TRACE(i);
        const auto& r = registros[i];
        EXPECT_EQ(r.indice, i);
        EXPECT_EQ(r.encendido, 0);
        EXPECT_EQ(r.esperaCorta, 3);
        EXPECT_EQ(r.esperaLarga, espera);
        EXPECT_EQ(r.cuenta, espera + 2 * int32_t(i));
        const auto* e = const_cast<CSistemaParticulas*>(arcos)->GetEmisor(i);
        EXPECT_EQ(e->tipo, PART_CHISPA_SMALL);
        // Every fifth of the way from A, at most 5 off the line, 4 to 200 above it, flying away from it.
        EXPECT_NEAR(e->pos[0], 130.0f + 10.0f * float(i), 1e-3f);
        EXPECT_LE(std::fabs(e->pos[1] - 240.0f), 5.0f);
        EXPECT_GE(e->pos[2], 4.0f);
        EXPECT_LE(e->pos[2], 200.0f);
        EXPECT_NEAR(std::sqrt(e->dir[0] * e->dir[0] + e->dir[1] * e->dir[1] + e->dir[2] * e->dir[2]), 3.5f, 1e-3f);
        alturas.push_back(e->pos[2]);
    }
    // The name seeds them: a fence made again puts them at the same places.
    RecargaConPantalla();
    for (uint32_t i = 0; i < 5; i++)
        EXPECT_EQ(const_cast<CSistemaParticulas*>(compValla->GetArcos())->GetEmisor(i)->pos[2], alturas[i]);
}

TEST_F(VallaArcos, EachArcFlashesForThreeTicksThenWaitsDarkAtANewHeight) {
    ASSERT_TRUE(Carga()) << Trazas();
    RecargaConPantalla();
    const int32_t espera = compValla->GetRegistrosArcos()[0].esperaLarga;
    struct Seguimiento {
        int32_t encendidoEn = -1, apagadoEn = -1, reencendidoEn = -1;
        float altura = 0, alturaNueva = 0;
    } s[5];
    auto* arcos = const_cast<CSistemaParticulas*>(compValla->GetArcos());
    for (int32_t t = 1; t <= 2 * espera + 20; t++) {
        Tick();
        ASSERT_EQ(compValla->GetArcos(), arcos) << "a live fence keeps its arcs";
        for (uint32_t i = 0; i < 5; i++) {
            Seguimiento& x = s[i];
            const bool on = Encendido(i);
            if (on && x.encendidoEn < 0) {
                x.encendidoEn = t;
                x.altura = arcos->GetEmisor(i)->pos[2];
            } else if (!on && x.encendidoEn >= 0 && x.apagadoEn < 0) {
                x.apagadoEn = t;
                x.alturaNueva = arcos->GetEmisor(i)->pos[2];
            } else if (on && x.apagadoEn >= 0 && x.reencendidoEn < 0) {
                x.reencendidoEn = t;
            }
        }
    }
    for (uint32_t i = 0; i < 5; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s[i].encendidoEn, espera + 2 * int32_t(i));
        EXPECT_EQ(s[i].apagadoEn - s[i].encendidoEn, 3);
        EXPECT_EQ(s[i].reencendidoEn - s[i].apagadoEn, espera);
        EXPECT_NE(s[i].alturaNueva, s[i].altura);
        EXPECT_GE(s[i].alturaNueva, 4.0f);
        EXPECT_LE(s[i].alturaNueva, 200.0f);
    }
}

TEST_F(VallaArcos, SwitchedOffTheArcsGoOutAndEndSwitchedOnTheyComeBack) {
    ASSERT_TRUE(Carga()) << Trazas();
    RecargaConPantalla();
    const int32_t espera = compValla->GetRegistrosArcos()[0].esperaLarga;
    // Switched off while the first arc is lit.
    ASSERT_TRUE(TickHasta([&] { return Encendido(0); }, espera + 5));
    uint8_t respuesta = 0;
    valla->RecibeMensaje(MSG_VALLA_APAGA, &respuesta);
    ASSERT_EQ(respuesta, 1);
    Tick();
    for (uint32_t i = 0; i < 5; i++)
        EXPECT_FALSE(Encendido(i)) << i;
    trazas.clear();
    ASSERT_TRUE(TickHasta([&] { return compValla->GetArcos() == nullptr; }, 100)) << "the system never ended";
    EXPECT_EQ(Cuenta("Valla VALLA_E: arcos apagados"), 1) << Trazas();
    valla->RecibeMensaje(MSG_VALLA_ENCIENDE, &respuesta);
    ASSERT_EQ(respuesta, 1);
    ASSERT_NE(compValla->GetArcos(), nullptr);
    EXPECT_EQ(Cuenta("Valla VALLA_E: arcos electricos"), 1) << Trazas();
    // A cut fence has none: it is cut only once off, and stays dark.
    valla->RecibeMensaje(MSG_VALLA_APAGA, &respuesta);
    valla->RecibeMensaje(MSG_VALLA_CORTAR, soldado);
    ASSERT_TRUE(compValla->GetDatos().cortada);
    ASSERT_TRUE(TickHasta([&] { return compValla->GetArcos() == nullptr; }, 100));
}

// A shock throws seventeen sparks between the fence and the unit, which end by themselves; a fence that
// is off throws none.
TEST_F(VallaArcos, AShockThrowsSparksThatEndByThemselves) {
    ASSERT_TRUE(Carga()) << Trazas();
    RecargaConPantalla();
    valla->RecibeMensaje(MSG_VALLA_EMPIEZA_CORTE, soldado);
    ASSERT_TRUE(compValla->HayChispas()) << Trazas();
    EXPECT_TRUE(TickHasta([&] { return !compValla->HayChispas(); }, CChispasDescarga::TICKS_MAXIMOS)) << "ended before the cut";
    uint8_t respuesta = 0;
    valla->RecibeMensaje(MSG_VALLA_APAGA, &respuesta);
    valla->RecibeMensaje(MSG_VALLA_EMPIEZA_CORTE, soldado);
    EXPECT_FALSE(compValla->HayChispas());
}

// The same game run with and without a screen: the arcs drawn in one leave every tick's hash alike.
TEST_F(VallaArcos, TheArcsNeverReachTheWorldsHash) {
    std::vector<uint64_t> hashes[2];
    for (int pantalla = 0; pantalla < 2; pantalla++) {
        SetFuncionEscenarioGrafico(nullptr, nullptr);
        ASSERT_TRUE(Carga()) << Trazas();
        if (pantalla) {
            RecargaConPantalla();
            ASSERT_NE(compValla->GetArcos(), nullptr);
        }
        for (int t = 0; t < 300; t++) {
            Tick();
            hashes[pantalla].push_back(GetMundo()->GetHash());
        }
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}
