// The tools of a climber on a house's front: which one the wall-climb's options give the village's soldier
// there, the first mission's spy taking hold of its house front by hand and the climb's up and down by the
// cursor against him, the facade's window, route and refusals, and a game saved with either in hand.
#include "InterfazDemo.h"

#include "Interfaz/FabricaPartesInterfaz.h"
#include "Interfaz/Mando/CAccionInterfazFachada.h"
#include "Interfaz/Mando/CAccionInterfazMano.h"
#include "Juego/AccionesUsuario/AUTreparPared.h"
#include "Juego/Caminos/CPathToolFachadas.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Manejables/LecturaUnidad.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Mundo/CMapaMundo.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Volumenes/CAreaBase.h"
#include "../Juego/CortesPartida.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <typeinfo>

namespace prueba {

namespace {

constexpr int32_t POSTURA_FACHADA = 37, POSTURA_ESQUINA = 36;

class HerramientasFachada : public InterfazDemo {
protected:
    void SetUp() override {
        InterfazDemo::SetUp();
        // The village's pieces must be named to be saved.
        InitTablasFactoria();
    }
    // The village with its soldier's wall climb given these options, the soldier selected.
    void CargaPueblo(const std::string& opciones) {
        if (interfaz) {
            mision.Free();
            mision.Init();
            interfaz = nullptr;
        }
        Escribe("DATA/MISIONES/MISIONES.DAT",
                "( [ .ID 1 .MIS \"PUEBLO.MIS\" .DIR \"PUEBLO\" .TIPO TM_SINGLE_PRINCIPAL ] )");
        ASSERT_EQ(catalogo.Load(), 0);
        EscribeMacrosPueblo();
        std::ifstream f(std::string(ZELMAR_DEMO_DIR) + "/DATA/MISIONES/PUEBLO/PUEBLO.MIS");
        std::string mis(std::istreambuf_iterator<char>(f), {});
        const std::string de = "( AUTreparPared [ .CRAMPEA 1 .ESCALA 1 ] )";
        const size_t i = mis.find(de);
        ASSERT_NE(i, std::string::npos);
        mis.replace(i, de.size(), "( AUTreparPared [ " + opciones + " ] )");
        Escribe("DATA/MISIONES/PUEBLO/PUEBLO.MIS", mis);
        mision.SetFabrica(GetFabricaPartesInterfaz());
        Carga(1); // the village has no scenario of the first mission's name for the demo's camera
        ASSERT_NE(interfaz, nullptr);
        Enfoca();
        mision.Tick(true);
        ASSERT_NO_FATAL_FAILURE(Selecciona("SOLDADO_1"));
        lado = FindFachadaMundo(2);
        ASSERT_NE(lado, nullptr);
    }
    // The shipped first mission, under the demo's camera, with its spy selected.
    void CargaDemo() {
        mision.SetFabrica(GetFabricaPartesInterfaz());
        ASSERT_TRUE(Carga(0));
        nombreEscenario = "EXTERIOR";
        mision.Tick(true);
        ASSERT_NO_FATAL_FAILURE(Selecciona("SOLDADO_2"));
    }
    // The unit selected, his controller the active one; the front is facade 1.
    void Selecciona(const char* nombre) {
        soldado = Bicho(nombre);
        ASSERT_NE(soldado, nullptr);
        frente = FindFachadaMundo(1);
        ASSERT_NE(frente, nullptr);
        interfaz->SeleccionaBichos({soldado});
        controlador = interfaz->FindControlador(soldado);
        ASSERT_NE(controlador, nullptr);
        ASSERT_EQ(interfaz->GetControladorActivo(), controlador);
    }
    // A camera over the street in front of the house.
    void Enfoca() {
        escenario = GetMundo()->GetEscenarioPorNombre("PUEBLO");
        const float origen[3] = {250.0f, 150.0f, 0.0f};
        camara.Init(0, int32_t(GradosAAngulo(60)), origen);
    }
    // Up the front from the street under the upper east window, until he hangs still.
    void Cuelga() {
        const int32_t e = GetMundo()->GetNumEscenario("PUEBLO");
        const float p[3] = {255.0f, 180.0f, 0.0f};
        soldado->SetPosicionYSector(e, p, GetMundo()->GetSectorBajo(e, p));
        mision.Tick(true);
        COrdenBicho o;
        o.Verbo = V_TREPA_PARED;
        o.SetRef(0, frente);
        o.SetPunto(5, {255.0f, 188.0f, 0.0f});
        o.SetRef(8, soldado->GetSector());
        ASSERT_NO_FATAL_FAILURE(TrepaHastaColgado(o));
    }
    // The climb order given, until he hangs still on the wall.
    void TrepaHastaColgado(const COrdenBicho& o) {
        ASSERT_EQ(mision.AddOrden(soldado, o), 0);
        int quieto = 0;
        for (int t = 0; t < 900 && quieto < 30; ++t) {
            mision.Tick(true);
            const bool colgado = soldado->GetPostura() == POSTURA_FACHADA &&
                                 soldado->GetMotor()->GetEstado() != ESTADO_MOTOR_MOVIENDOSE &&
                                 !AccionInterfaz::IsOrdenEnCurso(soldado);
            quieto = colgado ? quieto + 1 : 0;
        }
        ASSERT_EQ(quieto, 30) << "posture " << soldado->GetPostura();
        controlador->Update();
    }
    // The pick of a world point: the cursor where the camera shows it and the floor under it.
    CSeleccionMundo Pick(float x, float y, float z) {
        CSeleccionMundo pick;
        const float p[3] = {x, y, z};
        Pantalla(p, pick.mapa);
        pick.mundo[0] = x, pick.mundo[1] = y, pick.mundo[2] = z;
        pick.escenario = GetMundo()->GetNumEscenario(nombreEscenario);
        pick.sector = GetMundo()->GetSectorBajo(pick.escenario, p);
        return pick;
    }
    // The same with a facade under the cursor and where a climber would hang there.
    CSeleccionMundo PickFachada(const CInfoFachada* f, float x, float y, float z) {
        CSeleccionMundo pick = Pick(x, y, z);
        for (const auto& a : GetMapaMundo().areas)
            if (auto* area = dynamic_cast<Fachada*>(a.get()); area && area->GetInfoFachada() == f) pick.fachada = area;
        const int32_t cursor[2] = {int32_t(pick.mapa[0]), int32_t(pick.mapa[1])};
        if (!pick.fachada || !pick.fachada->GetPuntoAccion(cursor, camara, pick.puntoFachada, &pick.sectorFachada))
            pick.sectorFachada = nullptr;
        return pick;
    }
    // The pick just over the front's top edge at x, the street's floor under the cursor.
    CSeleccionMundo Techo(float x) {
        CSeleccionMundo techo = Pick(x, 200.0f, 125.0f);
        techo.sector = Pick(x, 180.0f, 0.0f).sector;
        return techo;
    }
    // The shipped village's soldier hanging on the front, and the order the facade's tool gives for a
    // click on the exit over its top.
    void Salida(COrdenBicho* orden) {
        ASSERT_NO_FATAL_FAILURE(CargaPueblo(".CRAMPEA 1 .ESCALA 1"));
        ASSERT_NO_FATAL_FAILURE(Cuelga());
        ASSERT_NE(Herramienta<CAccionInterfazFachada>(HERRAMIENTA_FACHADA), nullptr);
        ASSERT_EQ(Verbo(EV_BOTON1_ABAJO, Techo(175.0f), orden), V_SAL_DE_FACHADA);
    }
    AUTreparPared* Trepar() const {
        auto* compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        return compor ? dynamic_cast<AUTreparPared*>(compor->FindAccionDeTipo(AUTreparPared::TIPO)) : nullptr;
    }
    std::string Todo() const {
        std::string t;
        for (const std::string& l : trazas)
            t += l + "\n";
        return t.substr(t.size() > 3000 ? t.size() - 3000 : 0);
    }
    // Saved now: the file loads back to the same bytes and the next 200 ticks alike, none of its cuts
    // loads; the loaded game goes on with the soldier, his controller and the view found again.
    void CompruebaGuardado() {
        ASSERT_EQ(mision.SavePartida("QS.SAV"), 0) << Todo();
        std::vector<uint8_t> primera;
        ASSERT_EQ(mision.GuardaEnMemoria(primera), 0);
        std::vector<uint64_t> antes;
        for (int i = 0; i < 200; i++) {
            mision.Tick(true);
            antes.push_back(GetMundo()->GetHash());
        }
        std::ifstream f(std::filesystem::path(carpeta) / "QS.SAV", std::ios::binary);
        const std::vector<uint8_t> entera{std::istreambuf_iterator<char>(f), {}};
        ASSERT_GT(entera.size(), 12u);
        ParaCadaCorte(entera, 60, [&](size_t n, const std::vector<uint8_t>& corta) {
            Escribe("CORTA.SAV", corta);
            ASSERT_EQ(mision.LoadPartida("CORTA.SAV"), 1) << n;
        });
        mision.Free();
        mision.SetFabrica(GetFabricaPartesInterfaz());
        mision.Init();
        ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0);
        interfaz = dynamic_cast<CSupraInterfaz*>(mision.GetInterfaz());
        ASSERT_NE(interfaz, nullptr);
        std::vector<uint8_t> segunda;
        ASSERT_EQ(mision.GuardaEnMemoria(segunda), 0);
        EXPECT_EQ(segunda, primera);
        soldado = Bicho("SOLDADO_1");
        controlador = interfaz->FindControlador(soldado);
        ASSERT_NE(controlador, nullptr);
        frente = FindFachadaMundo(1);
        std::vector<uint64_t> despues;
        for (int i = 0; i < 200; i++) {
            mision.Tick(true);
            despues.push_back(GetMundo()->GetHash());
        }
        EXPECT_EQ(despues, antes);
    }
    template <class T> T* Herramienta(int32_t slot) {
        auto* h = dynamic_cast<T*>(GetHerramientaInterfaz(slot));
        if (h) h->SetBuscaProyeccion([this](const CSeleccionMundo&) { return &camara; });
        return h;
    }

    const char* nombreEscenario = "PUEBLO";
    CBicho* soldado = nullptr;
    CControladorMochila* controlador = nullptr;
    CInfoFachada* frente = nullptr;
    CInfoFachada* lado = nullptr;
};

} // namespace

// On the wall (or at its corner) the climb's options choose: staying where he takes hold gives the
// facade's tool, whether or not he may also climb by himself; climbing by himself the climb's; neither
// leaves the hand. Off the wall the options give nothing.
TEST_F(HerramientasFachada, TheClimbsOptionsChooseTheToolOnTheWall) {
    const struct {
        const char* opciones;
        int32_t slot;
        const std::type_info& clase;
    } casos[] = {{"", HERRAMIENTA_MANO, typeid(void)},
                 {".ESCALA 1", HERRAMIENTA_TREPAR, typeid(CAccionInterfazTrepar)},
                 {".CRAMPEA 1", HERRAMIENTA_FACHADA, typeid(CAccionInterfazFachada)},
                 {".CRAMPEA 1 .ESCALA 1", HERRAMIENTA_FACHADA, typeid(CAccionInterfazFachada)}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.opciones);
        ASSERT_NO_FATAL_FAILURE(CargaPueblo(c.opciones));
        // The unit's record is filled once his behaviour runs.
        for (int i = 0; i < 5; ++i)
            mision.Tick(true);
        for (int32_t postura : {POSTURA_FACHADA, POSTURA_ESQUINA}) {
            soldado->SetPostura(postura);
            controlador->Update();
            EXPECT_EQ(controlador->GetSlotHerramienta(), c.slot) << postura;
        }
        if (c.clase != typeid(void)) {
            EXPECT_EQ(typeid(*GetHerramientaInterfaz(c.slot)), c.clase);
        }
        soldado->SetPostura(POSTURA_DE_PIE);
        controlador->Update();
        EXPECT_EQ(controlador->GetSlotHerramienta(), HERRAMIENTA_MANO);
    }
    EXPECT_TRUE(TrazaContiene("Interfaz: SOLDADO_1 toma la herramienta 56"));
    EXPECT_TRUE(TrazaContiene("Interfaz: SOLDADO_1 toma la herramienta 57"));
}

// The climb's options share no bit with the aim through a window: a climber standing at a window keeps
// the hand, not that window's shots.
TEST_F(HerramientasFachada, AClimberAtAWindowIsNotGivenItsShots) {
    for (const char* opciones : {".ESCALA 1", ".CRAMPEA 1"}) {
        SCOPED_TRACE(opciones);
        ASSERT_NO_FATAL_FAILURE(CargaPueblo(opciones));
        for (int i = 0; i < 5; ++i)
            mision.Tick(true);
        soldado->SetVentana(Bicho("VENTANA_BAJA_2"));
        ASSERT_NE(soldado->m_pVentana, nullptr);
        controlador->Update();
        EXPECT_EQ(controlador->GetSlotHerramienta(), HERRAMIENTA_MANO);
        soldado->ClearVentana();
    }
}

// The first mission's spy climbs with "ESCALA" alone. Over the house front the hand shows him the facade's
// cursor (not the soldier, who cannot climb) and a click sends him to its foot and up it, where he climbs on
// by himself with the climb's tool: a click above him on screen climbs, one below goes down (a double click
// runs), one level with him does nothing; button 2 lets go.
TEST_F(HerramientasFachada, TheSpyTakesHoldOfTheHouseFrontByHandAndClimbsUpOrDownByTheCursor) {
    ASSERT_NO_FATAL_FAILURE(CargaDemo());
    for (int i = 0; i < 5; ++i)
        mision.Tick(true);
    auto* mano = Herramienta<CAccionInterfazMano>(HERRAMIENTA_MANO);
    ASSERT_NE(mano, nullptr);
    ASSERT_EQ(controlador->GetSlotHerramienta(), HERRAMIENTA_MANO);
    // West of the door, a third of the way up.
    const CSeleccionMundo enFrente = PickFachada(frente, 219.0f, 205.0f, 30.0f);
    ASSERT_NE(enFrente.fachada, nullptr);
    EXPECT_EQ(mano->GetCursor(&enFrente, soldado), 26);
    EXPECT_NE(mano->GetCursor(&enFrente, Bicho("SOLDADO_1")), 26) << "no wall climb";
    COrdenBicho trepa;
    ASSERT_EQ(Verbo(EV_BOTON1_ABAJO, enFrente, &trepa), V_TREPA_PARED);
    EXPECT_EQ(trepa.GetRef<CInfoFachada>(0), frente);
    ASSERT_NE(trepa.GetRef<CSector>(8), nullptr) << "a foot with its floor";
    EXPECT_NEAR(trepa.GetPunto(5).x, 219.0f, 2.0f);
    EXPECT_LT(trepa.GetPunto(5).y, 205.0f) << "the foot stands on the road's side";
    ASSERT_NO_FATAL_FAILURE(TrepaHastaColgado(trepa));
    EXPECT_TRUE(TrazaContiene("Accion de SOLDADO_2: se agarra a la fachada 1"));
    EXPECT_TRUE(TrazaContiene("PEATON SOLDADO_2: sube por la fachada"));
    ASSERT_EQ(controlador->GetSlotHerramienta(), HERRAMIENTA_TREPAR);
    auto* trepar = Herramienta<CAccionInterfazTrepar>(HERRAMIENTA_TREPAR);
    ASSERT_NE(trepar, nullptr);
    const float* p = soldado->GetPosicion();
    float unidad[2];
    Pantalla(p, unidad);
    CSeleccionMundo arriba = Pick(p[0], p[1], p[2] + 30.0f), abajo = Pick(p[0], p[1], p[2] - 30.0f);
    ASSERT_LT(arriba.mapa[1], unidad[1]);
    ASSERT_GT(abajo.mapa[1], unidad[1]);
    CSeleccionMundo nivel = arriba;
    nivel.mapa[1] = unidad[1];
    const struct {
        const char* caso;
        int32_t codigo;
        const CSeleccionMundo* pick;
        int32_t cursor, verbo, correr;
    } casos[] = {{"above", EV_BOTON1_ABAJO, &arriba, 105, V_SUBE_POR_PARED, 0},
                 {"below, double", EV_BOTON1_DOBLE, &abajo, 106, V_BAJA_POR_PARED, 1},
                 {"level", EV_BOTON1_ABAJO, &nivel, 105, 0, 0},
                 {"button 2", EV_BOTON2_ARRIBA, &abajo, 106, V_DEJA_DE_TREPAR, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(trepar->GetCursor(c.pick, soldado), c.cursor);
        COrdenBicho o;
        EXPECT_EQ(Verbo(c.codigo, *c.pick, &o), c.verbo);
        if (c.verbo) {
            EXPECT_EQ(o.Correr, c.correr);
        }
    }
    EXPECT_EQ(trepar->GetCursor(nullptr, soldado), 105) << "no pick";
    EXPECT_TRUE(trepar->IsFinConBoton2(soldado)) << "still on the wall";
    EXPECT_FALSE(trepar->IsFinConBoton2(Bicho("VENTANA_CASA"))) << "no unit record";
}

// The village front carries a gutter along its top edge: the hand's click there gives the climb with a
// cable, which takes him up from the foot as a plain front does.
TEST_F(HerramientasFachada, UnderAGutterTheHandsClickClimbsTheFrontFromItsFoot) {
    ASSERT_NO_FATAL_FAILURE(CargaPueblo(".CRAMPEA 1 .ESCALA 1"));
    for (int i = 0; i < 5; ++i)
        mision.Tick(true);
    auto* mano = Herramienta<CAccionInterfazMano>(HERRAMIENTA_MANO);
    ASSERT_NE(mano, nullptr);
    const CSeleccionMundo enFrente = PickFachada(frente, 255.0f, 200.0f, 40.0f);
    EXPECT_EQ(mano->GetCursor(&enFrente, soldado), 26);
    COrdenBicho o;
    ASSERT_EQ(Verbo(EV_BOTON1_ABAJO, enFrente, &o), V_TREPA_PARED_CON_CABLE);
    EXPECT_EQ(o.GetRef<CInfoFachada>(8), frente);
    ASSERT_NE(o.GetRef<CSector>(7), nullptr) << "a foot with its floor";
    ASSERT_EQ(mision.AddOrden(soldado, o), 0);
    for (int t = 0; t < 600 && soldado->GetPostura() != POSTURA_FACHADA; ++t)
        mision.Tick(true);
    EXPECT_EQ(soldado->GetPostura(), POSTURA_FACHADA);
    EXPECT_TRUE(TrazaContiene("Accion de SOLDADO_1: va al pie de la fachada 1"));
    EXPECT_TRUE(TrazaContiene("Accion de SOLDADO_1: se agarra a la fachada 1"));
}

// Hanging on the front: the window he may squeeze through takes him in, a point of the front is reached by a route
// over the facades (the plain cursor there), the east wall he does not hang on and the open street give
// nothing; button 2 lets go.
TEST_F(HerramientasFachada, OnTheFacadeAWindowTakesHimInItsFaceIsClimbedAlongAndElsewhereNothing) {
    ASSERT_NO_FATAL_FAILURE(CargaPueblo(".CRAMPEA 1 .ESCALA 1"));
    ASSERT_NO_FATAL_FAILURE(Cuelga());
    ASSERT_EQ(controlador->GetSlotHerramienta(), HERRAMIENTA_FACHADA);
    auto* fachada = Herramienta<CAccionInterfazFachada>(HERRAMIENTA_FACHADA);
    ASSERT_NE(fachada, nullptr);
    const InfoManejable* info = lectura::Info(soldado);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->publicado.idFachada, 1) << "the record says which facade he hangs on";
    CBicho* ventana = Bicho("VENTANA_ALTA_2");
    ASSERT_NE(ventana, nullptr);
    CSeleccionMundo enVentana = Pick(255.0f, 195.0f, 95.0f);
    enVentana.bicho = ventana;
    CSeleccionMundo otraVentana = enVentana;
    otraVentana.bicho = Bicho("VENTANA_BAJA_2");
    const CSeleccionMundo enFrente = PickFachada(frente, 160.0f, 200.0f, 40.0f);
    ASSERT_NE(enFrente.sectorFachada, nullptr);
    const CSeleccionMundo enLado = PickFachada(lado, 305.0f, 250.0f, 40.0f);
    const CSeleccionMundo calle = Pick(300.0f, 120.0f, 0.0f);
    ASSERT_NE(calle.sector, nullptr);
    CSeleccionMundo cielo = calle;
    cielo.sector = nullptr;
    const struct {
        const char* caso;
        const CSeleccionMundo* pick;
        int32_t cursor, verbo;
    } casos[] = {{"his facade's window", &enVentana, 74, V_CUELATE_POR_TRANSFER_EN_PARED},
                 {"a window of his facade that lets nobody in", &otraVentana, 0, 0},
                 {"his facade", &enFrente, 0, V_MUEVETE_POR_PARED},
                 {"a facade he does not hang on", &enLado, 0, 0},
                 {"the street, no exit", &calle, 0, 0},
                 {"no floor", &cielo, 0, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(fachada->GetCursor(c.pick, soldado), c.cursor);
        COrdenBicho o;
        EXPECT_EQ(Verbo(EV_BOTON1_ABAJO, *c.pick, &o), c.verbo);
        if (c.verbo == V_CUELATE_POR_TRANSFER_EN_PARED) {
            EXPECT_EQ(o.GetRef<CBicho>(0), ventana);
        }
        if (c.verbo == V_MUEVETE_POR_PARED) {
            EXPECT_EQ(o.GetRef<CInfoFachada>(0), frente);
            EXPECT_EQ(o.GetRef<CSector>(4), enFrente.sectorFachada);
        }
    }
    EXPECT_EQ(Verbo(EV_BOTON2_ARRIBA, calle), V_DEJA_DE_TREPAR);
    EXPECT_TRUE(fachada->IsFinConBoton2(soldado));
    // Up under the window, its order takes him in.
    COrdenBicho sube;
    sube.Verbo = V_SUBE_POR_PARED;
    ASSERT_EQ(mision.AddOrden(soldado, sube), 0);
    for (int t = 0; t < 600 && !TrazaContiene("Accion de SOLDADO_1: acaba en la fachada"); ++t)
        mision.Tick(true);
    cola.clear();
    Raton(EV_BOTON1_ABAJO, enVentana);
    ASSERT_EQ(cola.size(), 1u);
    ASSERT_EQ(mision.AddOrden(soldado, cola[0].second), 0);
    for (int t = 0; t < 300 && !TrazaContiene("Accion de SOLDADO_1: entra por VENTANA_ALTA_2"); ++t)
        mision.Tick(true);
    EXPECT_TRUE(TrazaContiene("Accion de SOLDADO_1: entra por VENTANA_ALTA_2"));
}

// The front's exit over its top edge (the stretch over the flat roof) under the cursor takes him off
// there, under its own cursor; the gutter's stretch, or off his facade, there is none to take.
TEST_F(HerramientasFachada, AnExitOverHisFacadesTopTakesHimOffThere) {
    ASSERT_NO_FATAL_FAILURE(CargaPueblo(".CRAMPEA 1 .ESCALA 1"));
    auto* fachada = Herramienta<CAccionInterfazFachada>(HERRAMIENTA_FACHADA);
    ASSERT_NE(fachada, nullptr);
    CSeleccionMundo techo = Techo(175.0f), canalon = Techo(250.0f);
    ASSERT_TRUE(techo.sector && canalon.sector);
    EXPECT_EQ(fachada->GetCursor(&techo, soldado), 0) << "on the street he hangs on no facade";
    ASSERT_NO_FATAL_FAILURE(Cuelga());
    ASSERT_EQ(controlador->GetSlotHerramienta(), HERRAMIENTA_FACHADA);
    EXPECT_EQ(fachada->GetCursor(&techo, soldado), 146);
    EXPECT_EQ(fachada->GetCursor(&canalon, soldado), 0) << "the gutter is no exit";
    EXPECT_EQ(Verbo(EV_BOTON1_ABAJO, canalon), 0);
    COrdenBicho o;
    ASSERT_EQ(Verbo(EV_BOTON1_ABAJO, techo, &o), V_SAL_DE_FACHADA);
    EXPECT_EQ(o.GetRef<CInfoFachada>(0), frente);
    const CPunto3D salida = o.GetPunto(1);
    EXPECT_NEAR(salida.z, 120.0f, 1.0f) << "on the top edge";
    EXPECT_GT(salida.y, 200.0f) << "past the face";
    EXPECT_TRUE(salida.x > 160.0f && salida.x < 190.0f) << salida.x;
    CSeleccionMundo cielo = techo;
    cielo.sector = nullptr;
    EXPECT_EQ(fachada->GetCursor(&cielo, soldado), 0) << "no floor";
}

// The exit's order: the route along the front to under the exit, the climb over it, and the soldier
// standing on the flat roof beyond, the order done; meanwhile he cannot be turned to another order.
TEST_F(HerramientasFachada, TheExitsOrderTakesHimAlongAndOverTheTopOntoTheRoof) {
    COrdenBicho o;
    ASSERT_NO_FATAL_FAILURE(Salida(&o));
    AUTreparPared* trepar = Trepar();
    ASSERT_NE(trepar, nullptr);
    trazas.clear();
    ASSERT_EQ(mision.AddOrden(soldado, o), 0);
    mision.Tick(true);
    ASSERT_EQ(trepar->GetFase(), AUTreparPared::FASE_SALIDA) << Todo();
    EXPECT_FALSE(trepar->IsInterrumpible());
    ASSERT_NE(trepar->GetRutaFachadas(), nullptr);
    EXPECT_EQ(trepar->GetRutaFachadas()->GetEstado(), ESTADO_MOTOR_MOVIENDOSE);
    EXPECT_TRUE(TrazaContiene("Accion de SOLDADO_1: trepa por 0 tramos hasta la salida de la fachada 1"));
    for (int t = 0; t < 900 && trepar->GetFase() == AUTreparPared::FASE_SALIDA; ++t)
        mision.Tick(true);
    ASSERT_EQ(trepar->GetFase(), AUTreparPared::FASE_QUIETO) << Todo();
    EXPECT_TRUE(TrazaContiene("PEATON SOLDADO_1: sale por arriba de la fachada")) << Todo();
    EXPECT_TRUE(TrazaContiene("Accion de SOLDADO_1: sale de la fachada por arriba en")) << Todo();
    EXPECT_TRUE(TrazaContiene("ORDEN SOLDADO_1: fin V_SAL_DE_FACHADA terminada")) << Todo();
    const float* p = soldado->GetPosicion();
    EXPECT_TRUE(p[0] > 160.0f && p[0] < 190.0f && p[1] > 200.0f) << p[0] << " " << p[1];
    EXPECT_NEAR(p[2], 120.0f, 0.01f);
    ASSERT_NE(soldado->GetSector(), nullptr);
    EXPECT_NEAR(soldado->GetSector()->GetAltura(p[0], p[1]), 120.0f, 0.01f) << "on the roof";
    EXPECT_EQ(GetFachadaDeBicho(soldado), nullptr);
    EXPECT_EQ(frente->GetNumOcupantes(), 0);
    controlador->Update();
    EXPECT_EQ(controlador->GetSlotHerramienta(), HERRAMIENTA_MANO);
}

// An exit order with no facade, or at a top edge with nothing to go over, is refused and leaves him
// hanging; under way along the front it stops that route first, and a good one takes its place.
TEST_F(HerramientasFachada, TheExitsOrderIsRefusedWithoutAnExitAndStopsTheRouteUnderWay) {
    COrdenBicho buena;
    ASSERT_NO_FATAL_FAILURE(Salida(&buena));
    AUTreparPared* trepar = Trepar();
    ASSERT_NE(trepar, nullptr);
    COrdenBicho sinFachada = buena, sinSalida = buena;
    sinFachada.SetRef(0, static_cast<CInfoFachada*>(nullptr));
    // The east wall's top carries nothing to go over.
    sinSalida.SetRef(0, lado);
    sinSalida.SetPunto(1, {295.3f, 250.0f, 120.0f});
    COrdenBicho ruta;
    ASSERT_EQ(Verbo(EV_BOTON1_ABAJO, PickFachada(frente, 280.0f, 200.0f, 40.0f), &ruta), V_MUEVETE_POR_PARED);
    const struct {
        const char* caso;
        const COrdenBicho* orden;
        bool enRuta;
        const char* traza;
    } casos[] = {{"no facade", &sinFachada, false, "Accion de SOLDADO_1: sin fachada por la que salir"},
                 {"a top with no exit", &sinSalida, false, "PathToolFachadas SOLDADO_1: nada por donde salir"},
                 {"a top with no exit, on a route", &sinSalida, true,
                  "Accion de SOLDADO_1: no encuentra salida por arriba de la fachada 2"},
                 {"the exit, on a route", &buena, true, "hasta la salida de la fachada 1"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.enRuta) {
            ASSERT_EQ(mision.AddOrden(soldado, ruta), 0);
            mision.Tick(true);
            ASSERT_EQ(trepar->GetFase(), AUTreparPared::FASE_RUTA) << Todo();
        }
        trazas.clear();
        ASSERT_EQ(mision.AddOrden(soldado, *c.orden), 0);
        mision.Tick(true);
        EXPECT_TRUE(TrazaContiene(c.traza)) << Todo();
        if (c.orden == &buena) {
            EXPECT_EQ(trepar->GetFase(), AUTreparPared::FASE_SALIDA);
            // The new route ends under the exit, not where the old one went.
            const float* fin = trepar->GetRutaFachadas()->GetRuta()->fin;
            EXPECT_TRUE(fin[0] > 160.0f && fin[0] < 190.0f) << fin[0];
            EXPECT_NEAR(fin[2], 120.0f - 44.29f, 1.0f);
            continue;
        }
        EXPECT_TRUE(TrazaContiene("ORDEN SOLDADO_1: fin V_SAL_DE_FACHADA fallida")) << Todo();
        EXPECT_EQ(trepar->GetFase(), AUTreparPared::FASE_QUIETO);
        // Stopped where the refusal found him, still on the front.
        mision.Tick(true);
        EXPECT_NE(soldado->GetMotor()->GetEstado(), ESTADO_MOTOR_MOVIENDOSE);
        EXPECT_EQ(soldado->GetPostura(), POSTURA_FACHADA);
        EXPECT_EQ(GetFachadaDeBicho(soldado), frente);
        if (trepar->GetRutaFachadas()) {
            EXPECT_NE(trepar->GetRutaFachadas()->GetEstado(), ESTADO_MOTOR_MOVIENDOSE);
        }
    }
}

// A game saved with the soldier on the front, either tool in his hand, loads to the same bytes with the
// same tool and plays the next 200 ticks alike; no cut of it loads.
TEST_F(HerramientasFachada, AGameSavedOnTheFacadeWithEitherToolReloadsAlikeAndNoCutLoads) {
    for (const auto& [opciones, slot] :
         {std::pair<const char*, int32_t>{".ESCALA 1", HERRAMIENTA_TREPAR}, {".CRAMPEA 1", HERRAMIENTA_FACHADA}}) {
        SCOPED_TRACE(opciones);
        ASSERT_NO_FATAL_FAILURE(CargaPueblo(opciones));
        ASSERT_NO_FATAL_FAILURE(Cuelga());
        ASSERT_EQ(controlador->GetSlotHerramienta(), slot);
        ASSERT_NO_FATAL_FAILURE(CompruebaGuardado());
        EXPECT_EQ(controlador->GetSlotHerramienta(), slot);
    }
}

// Saved while he climbs off over the top, on his way along the front to the exit and in the climb over
// it: the same bytes, 200 ticks alike, no cut loads, and the loaded game takes him onto the roof.
TEST_F(HerramientasFachada, AGameSavedWhileHeClimbsOffOverTheTopReloadsAlikeAndGoesOn) {
    for (const bool encima : {false, true}) {
        SCOPED_TRACE(encima ? "climbing over" : "on the route");
        COrdenBicho o;
        ASSERT_NO_FATAL_FAILURE(Salida(&o));
        ASSERT_EQ(mision.AddOrden(soldado, o), 0);
        const char* marca = encima ? "PEATON SOLDADO_1: sale por arriba de la fachada"
                                   : "Accion de SOLDADO_1: trepa por 0 tramos hasta la salida";
        for (int t = 0; t < 900 && !TrazaContiene(marca); ++t)
            mision.Tick(true);
        mision.Tick(true);
        ASSERT_TRUE(TrazaContiene(marca)) << Todo();
        ASSERT_EQ(Trepar()->GetFase(), AUTreparPared::FASE_SALIDA) << Todo();
        trazas.clear();
        ASSERT_NO_FATAL_FAILURE(CompruebaGuardado());
        for (int t = 0; t < 900 && Trepar()->GetFase() == AUTreparPared::FASE_SALIDA; ++t)
            mision.Tick(true);
        EXPECT_TRUE(TrazaContiene("ORDEN SOLDADO_1: fin V_SAL_DE_FACHADA terminada")) << Todo();
        EXPECT_NEAR(soldado->GetPosicion()[2], 120.0f, 0.01f);
        EXPECT_EQ(GetFachadaDeBicho(soldado), nullptr);
    }
}

} // namespace prueba
