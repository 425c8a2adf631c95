// The jump across a gap (turn, run-up, flight, landing and its refusals), the diver held while it must
// surface, the swim up to the surface at a point, and a high fall into water that dives on.
#include "EntornoAndar.h"

#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

float g_sumergirse = -1.0f;
float ParametroPrueba(const char* nombre, float porDefecto) {
    return std::string(nombre) == "DISTANCIA_CAIDA_SUMERGIRSE" ? g_sumergirse : porDefecto;
}
// Water 40 deep over every water floor.
float SuperficiePrueba(const CSector* s, float x, float y) {
    return s && IsMedioAgua(s->medio) ? s->GetAltura(x, y) + 40.0f : SIN_SUPERFICIE_PEATON;
}

// The test world, with its one scenario diving into itself.
struct ServiciosBuceo : CServiciosCaminos {
    CEscenario* escenario = nullptr;
    int32_t GetEscenarioSector(const CSector* s) override { return s ? 0 : -1; }
    CSector* GetSectorBajo(int32_t e, const float* p) override {
        return e == 0 ? escenario->GetSector(p[0], p[1]) : nullptr;
    }
    int32_t GetEscenarioBuceo(const CSector* s) override { return s && s->medio == MEDIO_AGUA ? 0 : -1; }
};

class HuecoYSubida : public EntornoAndar {
protected:
    void SetUp() override {
        plat::SetCapturaTraza(
            [](const char* l, void* u) { static_cast<std::vector<std::string>*>(u)->push_back(l); }, &trazas);
        MotorPeaton::s_parametroGlobal = &ParametroPrueba;
        MotorPeaton::s_zSuperficie = &SuperficiePrueba;
        g_sumergirse = -1.0f;
    }
    void TearDown() override {
        MotorPeaton::s_parametroGlobal = &MotorPeaton::ParametroGlobalMundo;
        MotorPeaton::s_zSuperficie = &MotorPeaton::ZSuperficieMundo;
        plat::SetCapturaTraza(nullptr, nullptr);
        EntornoAndar::TearDown();
    }
    void ConBuceo() {
        buceo.escenario = &escenario;
        SetServiciosMundo(&buceo);
    }
    bool Traza(const std::string& texto) const {
        return std::any_of(trazas.begin(), trazas.end(),
                           [&](const std::string& l) { return l.find(texto) != std::string::npos; });
    }
    // A diver at height z of the cell, in the diving rest state.
    void Bucea(Andante& a, float z) {
        float p[3] = {a.bicho->GetPosicion()[0], a.bicho->GetPosicion()[1], z};
        a.bicho->SetPosicion(p, a.bicho->GetSector(), 0);
        a.bicho->SetPostura(6);
        a.motor->m_tipoEstado = TEP_BUCEO;
        a.motor->m_modoBuceo = 1;
        a.motor->SetFiltroSector(4);
        a.motor->SetEstado(EP_BUCEANDO);
    }
    std::vector<std::string> trazas;
    ServiciosBuceo buceo;
};

TEST_F(HuecoYSubida, SaltaElHuecoEntreVagones) {
    Carga({".p."});
    struct Caso {
        const char* nombre;
        float y;           // the unit's y in the first cell
        float grados;      // its heading
        bool marcas;       // the jump animation carries both marks
        bool salta, gira;  // the order starts; it turns first
        float yAterrizaje; // where it lands across
    };
    const Caso casos[] = {
        {"DE_FRENTE", 50, 0, true, true, false, 50},
        {"GIRA_40", 50, 40, true, true, false, 50},
        {"GIRA_41", 50, 41, true, true, true, 50},
        // Beyond the edge's end the take-off keeps to 10 % of the edge from its corner.
        {"FUERA_DEL_BORDE", 2, 0, true, true, false, 10},
        {"SIN_MARCAS", 50, 0, false, false, false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Andante& a = Pon(c.nombre, 50, c.y, AngulosPeaton::Grados(c.grados));
        a.animador->Define("SALTO_VAGONES", 20);
        if (c.marcas) {
            a.animador->DefineMarca("SALTO_VAGONES", "INICIO_SALTO", 4);
            a.animador->DefineMarca("SALTO_VAGONES", "FIN_SALTO", 12);
        }
        const float antes[3] = {a.bicho->GetPosicion()[0], a.bicho->GetPosicion()[1],
                                a.bicho->GetPosicion()[2]};
        a.motor->JumpHueco(intptr_t(Celda(0, 0)->GetBorde(mapas::ESTE)));
        if (!c.salta) {
            EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado());
            EXPECT_FALSE(a.motor->IsEnCaida());
            for (int i = 0; i < 3; ++i)
                EXPECT_FLOAT_EQ(antes[i], a.bicho->GetPosicion()[i]);
            QuitaUltimo();
            continue;
        }
        ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, a.motor->GetEstado());
        EXPECT_EQ(c.gira ? EP_GIRAR_ANTES_SALTO_VAGONES : EP_SALTO_HUECO_IMPULSO, a.motor->GetEstadoPeaton());
        EXPECT_EQ(!c.gira, a.motor->IsEnCaida());
        std::vector<int32_t> estados;
        for (int n = 0; n < 200 && a.motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++n) {
            if (estados.empty() || estados.back() != a.motor->GetEstadoPeaton())
                estados.push_back(a.motor->GetEstadoPeaton());
            if (a.motor->GetEstadoPeaton() == EP_SALTO_HUECO_VUELO) {
                EXPECT_EQ(45, a.bicho->GetPostura());
            }
            Tick();
        }
        const std::vector<int32_t> esperados =
            c.gira ? std::vector<int32_t>{EP_GIRAR_ANTES_SALTO_VAGONES, EP_SALTO_HUECO_IMPULSO,
                                          EP_SALTO_HUECO_VUELO, EP_SALTO_HUECO_ATERRIZAJE}
                   : std::vector<int32_t>{EP_SALTO_HUECO_IMPULSO, EP_SALTO_HUECO_VUELO,
                                          EP_SALTO_HUECO_ATERRIZAJE};
        EXPECT_EQ(esperados, estados);
        ASSERT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
        EXPECT_EQ(EP_LIBRE, a.motor->GetEstadoPeaton());
        EXPECT_EQ(TEP_LIBRE, a.motor->GetTipoEstado());
        EXPECT_FALSE(a.motor->IsEnCaida());
        EXPECT_EQ(1, a.bicho->GetPostura());
        EXPECT_EQ(Celda(2, 0), a.bicho->GetSector());
        EXPECT_NEAR(200.0f, a.bicho->GetPosicion()[0], 1e-3f);
        EXPECT_NEAR(c.yAterrizaje, a.bicho->GetPosicion()[1], 1e-3f);
        EXPECT_TRUE(Traza("salta el hueco") && Traza("aterriza al otro lado del hueco"));
        QuitaUltimo();
    }
}

TEST_F(HuecoYSubida, UnHuecoSinOtroLadoFallaSinMoverse) {
    Carga({".p"});
    Andante& a = Pon("SIN_OTRO_LADO", 50, 50);
    a.animador->Define("SALTO_VAGONES", 20);
    a.animador->DefineMarca("SALTO_VAGONES", "INICIO_SALTO", 4);
    a.animador->DefineMarca("SALTO_VAGONES", "FIN_SALTO", 12);
    a.motor->JumpHueco(intptr_t(Celda(0, 0)->GetBorde(mapas::ESTE)));
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado());
    a.motor->JumpHueco(intptr_t(Celda(0, 0)->GetBorde(mapas::OESTE))); // an outer edge: no gap at all
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado());
    EXPECT_FLOAT_EQ(50.0f, a.bicho->GetPosicion()[0]);
    // A flight whose marks a corrupt record left unusable ends failed instead of dividing by them.
    a.motor->m_tickCambio = a.motor->m_tickFinSalto = 7;
    a.motor->m_estado = ESTADO_MOTOR_MOVIENDOSE;
    a.motor->EnterSaltoHueco();
    Tick();
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado());
    EXPECT_FLOAT_EQ(50.0f, a.bicho->GetPosicion()[0]);
}

TEST_F(HuecoYSubida, ElBuceadorQueDebeSalirBajaHastaElFondoYSigueAlSoltarlo) {
    Carga({"~"});
    ConBuceo();
    Andante& a = Pon("LASTRE", 50, 50);
    Bucea(a, 20.0f);
    a.bicho->Flags(1) |= 0x80000u;
    EXPECT_TRUE(a.motor->IsConducido());
    a.motor->EnterSalirAgua();
    for (int n = 0; n < 10; ++n)
        Tick();
    // 1.3 a tick down to the flat floor, then held on it.
    EXPECT_EQ(EP_EMERGER, a.motor->GetEstadoPeaton());
    EXPECT_NEAR(20.0f - 1.3f * 10, a.bicho->GetPosicion()[2], 1e-3f);
    for (int n = 0; n < 10; ++n)
        Tick();
    EXPECT_FLOAT_EQ(0.0f, a.bicho->GetPosicion()[2]);
    EXPECT_TRUE(a.motor->GetFlagPeaton());
    a.bicho->Flags(1) &= ~0x80000u;
    Tick();
    EXPECT_EQ(EP_BUCEANDO, a.motor->GetEstadoPeaton());
    EXPECT_FALSE(a.motor->GetFlagPeaton());
}

TEST_F(HuecoYSubida, SubeALaSuperficieYNadaAlLlegar) {
    Carga({"~~."});
    ConBuceo();
    Andante& a = Pon("BUZO", 50, 50);
    Bucea(a, 5.0f);
    a.motor->StopBucear(); // where it is
    EXPECT_EQ(EP_BUCEO_A_PUNTO, a.motor->GetEstadoPeaton());
    EXPECT_EQ(ESTADO_MOTOR_MOVIENDOSE, a.motor->GetEstado());
    HastaFin(a.motor, 200);
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
    EXPECT_NEAR(40.0f, a.bicho->GetPosicion()[2], 2.0f);
    EXPECT_EQ(6, a.bicho->GetPostura()); // still a diver: nothing asked it to float

    // At a point of the next water cell it floats there; over dry ground the order fails.
    Bucea(a, 5.0f);
    const float punto[3] = {150, 50, 40};
    a.motor->StartBucear(intptr_t(punto), 0);
    HastaFin(a.motor, 200);
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
    EXPECT_EQ(5, a.bicho->GetPostura());
    EXPECT_EQ(Celda(1, 0), a.bicho->GetSector());
    EXPECT_TRUE(Traza("sale a la superficie"));
    Bucea(a, 5.0f);
    const float seco[3] = {250, 50, 0};
    a.motor->StartBucear(intptr_t(seco), 0);
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado());
}

TEST_F(HuecoYSubida, ElBuceadorGuiadoAvanzaMientrasSeRenuevaLaDireccion) {
    Carga({"~~~"});
    ConBuceo();
    Andante& a = Pon("GUIADO", 50, 50);
    Bucea(a, 5.0f);
    // Steering is only for divers: on foot or swimming at the surface the order does nothing here.
    Andante& b = Pon("A_PIE", 250, 50);
    b.motor->GirarEnSitio(intptr_t(AngulosPeaton::Grados(90)), MotorPeaton::ArgDeFloat(2.0f), 0);
    EXPECT_NE(EP_DIRECCION_BUCEO, b.motor->GetEstadoPeaton());
    for (int n = 0; n < 20; ++n) {
        a.motor->GirarEnSitio(0, MotorPeaton::ArgDeFloat(2.0f), 0);
        Tick();
    }
    EXPECT_EQ(EP_DIRECCION_BUCEO, a.motor->GetEstadoPeaton());
    const float x = a.bicho->GetPosicion()[0];
    EXPECT_GT(x, 70.0f);
    // Ahead it keeps midway between floor and surface.
    EXPECT_NEAR(20.0f, a.bicho->GetPosicion()[2], 3.0f);
    // Let go, it rests; a diver that must surface stops steering and is held.
    Tick();
    Tick();
    EXPECT_EQ(EP_BUCEANDO, a.motor->GetEstadoPeaton());
    a.motor->GirarEnSitio(0, MotorPeaton::ArgDeFloat(2.0f), 0);
    a.bicho->Flags(1) |= 0x80000u;
    Tick();
    EXPECT_EQ(EP_EMERGER, a.motor->GetEstadoPeaton());
}

TEST_F(HuecoYSubida, UnaCaidaAltaAlAguaSigueBuceando) {
    // A 100-unit plateau over water: a fall past the threshold dives, a shorter one floats.
    struct Caso {
        float umbral;
        bool bucea;
    } casos[] = {{50.0f, true}, {1000.0f, false}, {-1.0f, false}};
    Carga({"~P"});
    ConBuceo();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.umbral);
        g_sumergirse = c.umbral;
        trazas.clear();
        Andante& a = Pon("PLANCHA", 150, 50);
        a.motor->JumpPrecipicio(Celda(1, 0)->GetBorde(mapas::OESTE), 0);
        for (int n = 0;
             n < 300 && a.motor->GetTipoEstado() != TEP_BUCEO && a.motor->GetEstadoPeaton() != EP_LLEGADA;
             ++n)
            Tick();
        EXPECT_EQ(c.bucea, Traza("se sumerge"));
        EXPECT_EQ(c.bucea ? 6 : 5, a.bicho->GetPostura());
        if (c.bucea) {
            EXPECT_EQ(EP_BUCEO_DETENERSE, a.motor->GetEstadoPeaton());
            // It goes on down at half as fast again as it fell, at most 35 a tick.
            EXPECT_LT(a.motor->m_velVertical, 0.0f);
            EXPECT_GE(a.motor->m_velVertical, -35.0f);
            EXPECT_EQ(1, a.motor->m_buceoEntrada);
        }
        QuitaUltimo();
    }
}

} // namespace
