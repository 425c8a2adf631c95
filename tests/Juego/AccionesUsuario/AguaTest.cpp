// The swim and dive actions on the demo's river: a swim order from the shore walks into the water (with
// a splash) and swims, a dive over the deep water goes down into the riverbed scenario and surfaces
// back, and the exit order climbs out on the far shore upright or crouched; orders that do not fit end
// the action where the unit is; each saved form round-trips mid-action and refuses every cut and a bad
// phase.
#include "EntornoManos.h"

#include "Juego/AccionesUsuario/AUBucear.h"
#include "Juego/AccionesUsuario/AUNadar.h"
#include "Juego/AccionesUsuario/AUTreparPared.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/AproximacionVista.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Manejables/TestsInterfaz.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/UtilesCompor/Armas/CRefInstanciaGrafica.h"
#include "tests/Juego/Manejables/VistaEspia.h"

#include <algorithm>
#include <string>

namespace {

class Agua : public EntornoManos {
protected:
    void SetUp() override {
        EntornoManos::SetUp();
        ASSERT_TRUE(CargaVariante());
        Coloca("SOLDADO_1", 640, 50, 0);
        Tick(2);
        nadar = dynamic_cast<AUNadar*>(compor->FindAccionDeTipo(AUNadar::TIPO));
        bucear = dynamic_cast<AUBucear*>(compor->FindAccionDeTipo(AUBucear::TIPO));
        ASSERT_NE(nadar, nullptr);
        ASSERT_NE(bucear, nullptr);
        exterior = GetMundo()->GetNumEscenario("EXTERIOR");
        fondo = GetMundo()->GetNumEscenario("FONDORIO");
        ASSERT_GE(fondo, 0);
    }
    int32_t OrdenaPunto(int32_t verbo, float x, float y, uint8_t correr = 0, int32_t escenario = -1) {
        CMundo* m = GetMundo();
        const float p[3] = {x, y, 1e6f};
        CSector* s = m->GetSectorBajo(escenario < 0 ? exterior : escenario, p);
        COrdenBicho o;
        o.Verbo = verbo;
        o.Correr = correr;
        o.SetPunto(0, {x, y, s ? s->GetAltura(x, y) : 0.0f});
        o.SetRef(3, s);
        return mision.AddOrden(soldado, o);
    }
    // The soldier swimming over the deep water in the middle of the river.
    void NadaAlCentro() {
        ASSERT_EQ(OrdenaPunto(V_NADA_A_PUNTO, 600, 150), 0);
        ASSERT_EQ(nadar->GetFase(), AUNadar::FASE_ANDANDO_AL_AGUA) << "ordered from the shore";
        ASSERT_TRUE(TickHasta([&] { return !nadar->IsActiva(); }, 300)) << Trazas();
        ASSERT_EQ(soldado->GetPostura(), 5);
    }
    void Sumerge() {
        ASSERT_EQ(Ordena(V_SUMERGETE, nullptr), 0);
        Tick(2);
        ASSERT_EQ(soldado->GetEscenario(), fondo) << Trazas();
        ASSERT_EQ(soldado->GetPostura(), 6);
    }

    AUNadar* nadar = nullptr;
    AUBucear* bucear = nullptr;
    int32_t exterior = -1, fondo = -1;
};

} // namespace

TEST_F(Agua, TheSoldierSwimsOutDivesIntoTheRiverbedSurfacesAndClimbsOutOnTheFarShore) {
    // Swimming, the record offers the swim and the dive here.
    NadaAlCentro();
    Tick();
    EXPECT_TRUE(compor->GetInfo().flagsUnidad & 0x4u) << "the interface reads the swim ability there";
    EXPECT_TRUE(compor->GetInfo().flagsEstado2 & 0x80u) << "over deep water that dives";
    Sumerge();
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: se sumerge hacia el escenario"), 1) << Trazas();
    Tick();
    EXPECT_TRUE(compor->GetInfo().flagsEstado2 & 0x40u) << "surfacing is possible under the river";
    ASSERT_EQ(Ordena(V_EMERGE, nullptr), 0);
    ASSERT_EQ(bucear->GetFase(), AUBucear::FASE_EMERGIENDO) << Trazas();
    Tick();
    CompruebaGrabacion(*bucear);
    ASSERT_TRUE(TickHasta([&] { return !bucear->IsActiva(); }, 200)) << Trazas();
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: ha salido a la superficie"), 1) << Trazas();
    EXPECT_EQ(soldado->GetEscenario(), exterior);
    EXPECT_EQ(soldado->GetPostura(), 5);
    // A walk order (single click) leaves the water crouched; a run order upright.
    ASSERT_EQ(OrdenaPunto(V_SAL_DEL_AGUA_EN_PUNTO, 640, 250, 1), 0);
    ASSERT_EQ(nadar->GetFase(), AUNadar::FASE_A_LA_SALIDA) << Trazas();
    Tick();
    CompruebaGrabacion(*nadar);
    ASSERT_TRUE(TickHasta([&] { return !nadar->IsActiva(); }, 300)) << Trazas();
    EXPECT_EQ(soldado->GetPostura(), 1) << Trazas();
    ASSERT_NE(soldado->GetSector(), nullptr);
    EXPECT_EQ(soldado->GetSector()->medio, MEDIO_ORILLA);
    // A run ends within 4 units of its point.
    EXPECT_NEAR(soldado->GetPosicion()[1], 250.0f, 4.0f) << Trazas();
}

// The riverbed's flooded passage takes the diver up into the cellar, where he walks; the river's sluice, a
// door into water, takes the swimmer down into the riverbed, diving. Each is saved on the way to its door;
// what is no door is refused.
TEST_F(Agua, ThroughADoorUnderOrIntoWaterTheUnitComesOutOnItsFarSide) {
    CBicho* paso = Bicho("COMPUERTA_RIO");
    CBicho* esclusa = Bicho("PUERTA_RIO");
    ASSERT_TRUE(paso && esclusa);
    // The order through the door, saved on the way, and the unit on its far side.
    const auto pasa = [&](auto* accion, int32_t verbo, CBicho* puerta, int32_t fase, const char* traza) {
        ASSERT_EQ(Ordena(verbo, puerta), 0);
        ASSERT_EQ(accion->GetFase(), fase) << Trazas();
        Tick();
        CompruebaGrabacion(*accion);
        ASSERT_TRUE(TickHasta([&] { return !accion->IsActiva(); }, 300)) << Trazas();
        EXPECT_EQ(Cuenta(traza), 1) << Trazas();
    };
    NadaAlCentro();
    Sumerge();
    pasa(bucear, V_USA_TRANSFER_SUMERGIDO, paso, AUBucear::FASE_TRANSFER,
         "Accion de SOLDADO_1: pasa por COMPUERTA_RIO al escenario 1");
    EXPECT_EQ(soldado->GetEscenario(), GetMundo()->GetNumEscenario("INTERIOR"));
    EXPECT_EQ(soldado->GetPostura(), 1) << "walking in the cellar";

    // The sluice leads into water, so the swimmer's tool offers it; walking he is offered nothing.
    Coloca("SOLDADO_1", 640, 50, 0);
    Tick(2);
    EXPECT_EQ(static_cast<const CDatosPuertaMapa*>(esclusa->GetDatosTipo())->tipoSectorDestino, MEDIO_SUBMARINO);
    NadaAlCentro();
    Tick();
    EXPECT_TRUE(IsAccesoSectorEspecial(esclusa, soldado));
    // What is no door (a boat) is refused.
    trazas.clear();
    ASSERT_EQ(Ordena(V_USA_TRANSFER_ACUATICO, Bicho("LANCHA")), 0);
    EXPECT_FALSE(nadar->IsActiva());
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: no puede nadar hasta LANCHA"), 1) << Trazas();
    pasa(nadar, V_USA_TRANSFER_ACUATICO, esclusa, AUNadar::FASE_TRANSFER,
         "Accion de SOLDADO_1: pasa por PUERTA_RIO al escenario 2");
    EXPECT_EQ(soldado->GetEscenario(), fondo);
    Tick(2);
    EXPECT_EQ(soldado->GetPostura(), 6) << "diving beyond it";
}

TEST_F(Agua, OrdersThatDoNotFitTheUnitsPlaceEndTheActionWhereItIs) {
    struct Caso {
        const char* que;
        int32_t verbo;
    } casos[] = {{"a dive on dry ground leads nowhere", V_SUMERGETE},
                 {"surfacing from the surface leads nowhere", V_EMERGE},
                 {"a dive to a point is for divers", V_BUCEA_A_PUNTO}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const float antes[3] = {soldado->GetPosicion()[0], soldado->GetPosicion()[1], soldado->GetPosicion()[2]};
        ASSERT_EQ(c.verbo == V_BUCEA_A_PUNTO ? OrdenaPunto(c.verbo, 600, 150) : Ordena(c.verbo, nullptr), 0);
        Tick(3);
        EXPECT_FALSE(bucear->IsActiva());
        EXPECT_EQ(soldado->GetEscenario(), exterior);
        EXPECT_EQ(soldado->GetPostura(), 1);
        EXPECT_NEAR(soldado->GetPosicion()[0], antes[0], 0.01f);
    }
}

TEST_F(Agua, ASwimSavedMidWayReadsBackAndBadPhasesOrPosturesAreRefused) {
    ASSERT_EQ(OrdenaPunto(V_NADA_A_PUNTO, 600, 150), 0);
    Tick(5);
    ASSERT_TRUE(nadar->IsActiva());
    CompruebaGrabacion(*nadar);
    CFlujoPrueba escrito;
    ASSERT_EQ(nadar->Serialize(1, &escrito), 0);
    std::vector<uint8_t> datos = escrito.Datos();
    // The phase and the exit posture follow the base part.
    CFlujoPrueba base;
    ASSERT_EQ(nadar->CAccionUsuario::Serialize(1, &base), 0);
    const size_t fase = base.Datos().size();
    ASSERT_LT(fase + 8, datos.size());
    for (const auto& [desplazamiento, valor] : std::vector<std::pair<size_t, uint8_t>>{{0, 4}, {0, 9}, {4, 2}}) {
        std::vector<uint8_t> malo = datos;
        malo[fase + desplazamiento] = valor;
        AUNadar leida;
        CFlujoPrueba lectura(malo);
        EXPECT_NE(leida.Serialize(0, &lectura), 0) << "byte " << desplazamiento << " = " << int(valor);
        EXPECT_FALSE(leida.IsActiva());
    }
}

// The peek turns the view to the surface above the diver, and calling it off brings the view back to
// him; a unit that is not its controller's current one moves no view.
TEST_F(Agua, ThePeekTakesTheViewToTheSurfaceAboveAndTheEndBringsItBack) {
    prueba::VistaEspia vista;
    prueba::Controlador controlador;
    controlador.bicho = soldado;
    SetVistaAproximacion(&vista);
    SetControladoresInterfaz(&controlador, nullptr, {&controlador}, nullptr);
    struct Restaura {
        ~Restaura() {
            SetVistaAproximacion(nullptr);
            SetControladoresInterfaz(nullptr, nullptr, {}, nullptr);
        }
    } restaura;
    NadaAlCentro();
    Sumerge();
    ASSERT_EQ(Ordena(V_ASOMA_BUCEANDO, nullptr), 0);
    ASSERT_TRUE(TickHasta([&] { return !bucear->IsActiva(); }, 100)) << Trazas();
    ASSERT_EQ(Cuenta("se asoma a la superficie"), 1) << Trazas();
    auto mueve = [&](const std::string& linea) {
        return std::find(vista.lineas.begin(), vista.lineas.end(), linea) != vista.lineas.end();
    };
    const int x = int(soldado->GetPosicion()[0]);
    EXPECT_TRUE(mueve("escenario " + std::to_string(exterior)) && mueve("centra " + std::to_string(x)))
        << "to the surface straight above";
    vista.lineas.clear();
    ASSERT_EQ(Ordena(V_DESASOMA_BUCEANDO, nullptr), 0);
    EXPECT_TRUE(mueve("escenario " + std::to_string(fondo))) << "back to the diver";
    vista.lineas.clear();
    controlador.bicho = nullptr;
    ASSERT_EQ(Ordena(V_ASOMA_BUCEANDO, nullptr), 0);
    ASSERT_TRUE(TickHasta([&] { return !bucear->IsActiva(); }, 100)) << Trazas();
    EXPECT_TRUE(vista.lineas.empty());
}

// Walking into the river, the soldier splashes: the splash's pictures, where the world shows them, play
// out in its short-lived objects.
TEST_F(Agua, WalkingIntoTheRiverSplashes) {
    struct Escena : IEscenaInstancias {
        void* CreaSprite(const float* p, float, int32_t) override {
            puntos.push_back({p[0], p[1]});
            return this;
        }
        void MuestraImagen(void*, int32_t i) override { imagenes.push_back(i); }
        void DestruyeSprite(void*) override { ++destruidos; }
        std::vector<std::pair<float, float>> puntos;
        std::vector<int32_t> imagenes;
        int destruidos = 0;
    } escena;
    SetEscenaInstancias(&escena);
    SetImagenesEfectos([](const char* nombre) { return std::string(nombre) == "JumpSplash01" ? 40 : -1; },
                       100);
    struct Quita {
        ~Quita() {
            SetEscenaInstancias(nullptr);
            SetImagenesEfectos(nullptr, 0);
        }
    } quita;
    ASSERT_EQ(OrdenaPunto(V_NADA_A_PUNTO, 600, 150), 0);
    ASSERT_TRUE(TickHasta([&] { return !escena.puntos.empty(); }, 300)) << Trazas();
    EXPECT_EQ(GetMundo()->GetEfectos()->GetNumObjetosEfimeros(), 1);
    EXPECT_NEAR(escena.puntos[0].first, soldado->GetPosicion()[0], 1.0f);
    EXPECT_NEAR(escena.puntos[0].second, soldado->GetPosicion()[1], 10.0f);
    Tick(21);
    EXPECT_EQ(escena.puntos.size(), 1u) << "one splash for one entry";
    EXPECT_EQ(GetMundo()->GetEfectos()->GetNumObjetosEfimeros(), 0);
    ASSERT_EQ(escena.imagenes.size(), 20u);
    EXPECT_EQ(escena.imagenes.front(), 40);
    EXPECT_EQ(escena.destruidos, 1);
}

// A swimmer whose load reaches his sinking weight goes under by himself; one whose data names no sinking
// weight (the demo's soldier, whatever he carries) swims on.
TEST_F(Agua, OnlyASwimmerLoadedPastHisSinkingWeightGoesUnderByHimself) {
    for (const bool limite : {false, true}) {
        SCOPED_TRACE(limite ? "a sinking weight of 1 kg" : "no sinking weight");
        mision.Free();
        trazas.clear();
        ASSERT_TRUE(limite ? CargaVariante(".INFOGENERAL [ .FLI \"SOLD\"",
                                           ".INFOGENERAL [ .FLI \"SOLD\" .PESO_PARA_HUNDIRSE 1000")
                           : CargaVariante());
        Coloca("SOLDADO_1", 640, 50, 0);
        Tick(2);
        nadar = dynamic_cast<AUNadar*>(compor->FindAccionDeTipo(AUNadar::TIPO));
        ASSERT_NE(nadar, nullptr);
        ASSERT_EQ(OrdenaPunto(V_NADA_A_PUNTO, 600, 150), 0);
        ASSERT_TRUE(TickHasta([&] { return !nadar->IsActiva(); }, 300)) << Trazas();
        Tick(5);
        EXPECT_EQ(soldado->GetPostura(), limite ? 6 : 5) << Trazas();
        EXPECT_EQ(soldado->GetEscenario(), limite ? fondo : exterior);
        EXPECT_EQ(soldado->m_modoMovimiento, soldado->GetPostura()) << "the movement mode goes with the water";
    }
}

// A wall standing in the river: the swimmer ordered onto it from the water swims to its foot and takes
// hold there, out of the water; the order without a foot, or with no facade, ends at once.
TEST_F(Agua, FromTheWaterTheSwimmerSwimsToAFacadesFootAndTakesHoldOfIt) {
    ASSERT_TRUE(CargaVariante({{".FACHADAS (", ".FACHADAS (\n      [ .ID 2 .ESC EXTERIOR .FLAGS ( ESCALABLE )"
                                               " .BASE [ .BASEIZQ ( 640 120 0 ) .BASEDER ( 700 120 0 ) ]"
                                               " .LADOIZQ [ .ALTURAREAL 60 ] .LADODER [ .ALTURAREAL 60 ]"
                                               " .RECTANGULOS ( [ .SUPERIOR_IZQUIERDA ( 650 120 50 )"
                                               " .INFERIOR_DERECHA ( 660 120 40 ) ] ) ]"},
                               {"( AUNadar [ ] ) ( AUBucear [ ] ) ( AUSaltarValla [ ] )",
                                "( AUNadar [ ] ) ( AUBucear [ ] ) ( AUSaltarValla [ ] ) ( AUTreparPared [ ] )"}}));
    Coloca("SOLDADO_1", 640, 50, 0);
    Tick(2);
    nadar = dynamic_cast<AUNadar*>(compor->FindAccionDeTipo(AUNadar::TIPO));
    auto* trepar = dynamic_cast<AUTreparPared*>(compor->FindAccionDeTipo(AUTreparPared::TIPO));
    ASSERT_TRUE(nadar && trepar);
    CInfoFachada* f = nullptr;
    for (int32_t i = 0; i < GetNumFachadasMundo(); ++i)
        if (GetFachadaMundo(i) && GetFachadaMundo(i)->numero == 2) f = GetFachadaMundo(i);
    ASSERT_NE(f, nullptr);
    NadaAlCentro();
    float pie[3];
    f->AjustaABase(soldado->GetPosicion(), pie, true);
    CSector* agua = GetMundo()->GetSectorBajo(exterior, pie);
    ASSERT_TRUE(agua && IsMedioAgua(agua->medio)) << "the facade's foot lies in the river";
    auto ordena = [&](CInfoFachada* fachada, CSector* sector) {
        COrdenBicho o;
        o.Verbo = V_TREPA_PARED_DESDE_AGUA;
        o.SetRef(0, fachada);
        o.SetPunto(5, {pie[0], pie[1], pie[2]});
        o.SetRef(8, sector);
        return mision.AddOrden(soldado, o);
    };
    for (const auto& [fachada, sector] : {std::pair{f, static_cast<CSector*>(nullptr)}, std::pair{
                                              static_cast<CInfoFachada*>(nullptr), agua}}) {
        ASSERT_EQ(ordena(fachada, sector), 0);
        EXPECT_FALSE(trepar->IsActiva()) << "no facade or no foot";
    }
    ASSERT_EQ(ordena(f, agua), 0);
    ASSERT_EQ(trepar->GetFase(), AUTreparPared::FASE_AL_PIE_EN_AGUA) << Trazas();
    Tick();
    CompruebaGrabacion(*trepar);
    ASSERT_TRUE(TickHasta([&] { return Cuenta("PEATON SOLDADO_1: colgado de la fachada 2") > 0; }, 400)) << Trazas();
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: se agarra a la fachada 2 desde el agua"), 1);
    Tick(2);
    EXPECT_EQ(soldado->GetPostura(), 37) << "on the facade";
    EXPECT_EQ(soldado->m_modoMovimiento, 1) << "out of the water";
    // Let go over the river, he drops straight into it; the view waits ten ticks, then goes to him.
    ASSERT_TRUE(TickHasta([&] { return !trepar->IsActiva(); }, 600)) << Trazas();
    ASSERT_EQ(soldado->GetPostura(), 37) << Trazas();
    const float x = soldado->GetPosicion()[0], y = soldado->GetPosicion()[1];
    COrdenBicho suelta;
    suelta.Verbo = V_DEJA_DE_TREPAR;
    ASSERT_EQ(mision.AddOrden(soldado, suelta), 0);
    ASSERT_EQ(trepar->GetFase(), AUTreparPared::FASE_SOLTANDOSE) << Trazas();
    EXPECT_EQ(Cuenta("PEATON SOLDADO_1: se suelta de la fachada al agua"), 1) << Trazas();
    ASSERT_TRUE(TickHasta([&] { return trepar->GetFase() == AUTreparPared::FASE_TRAS_AGUA; }, 300)) << Trazas();
    CompruebaGrabacion(*trepar);
    EXPECT_NEAR(soldado->GetPosicion()[0], x, 0.5f);
    EXPECT_NEAR(soldado->GetPosicion()[1], y, 0.5f);
    EXPECT_TRUE(IsMedioAgua(soldado->GetSector()->medio));
    Tick(9);
    EXPECT_TRUE(trepar->IsActiva()) << "still waiting";
    Tick();
    EXPECT_FALSE(trepar->IsActiva()) << Trazas();
}
