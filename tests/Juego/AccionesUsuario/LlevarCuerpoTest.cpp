// Carrying the knifed guard's body on the demo: the hand offers the body, the soldier picks it up on
// his shoulder (or drags it), walks with it into the house and lays it down; a stop order while
// walking keeps the body, the same order standing puts it down; a body taken by someone else ends
// the approach; the saved form round-trips at each stage.
#include "EntornoManos.h"

#include "Interfaz/Mando/ReglasMovimiento.h"
#include "Interfaz/Mando/TablasMano.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/AccionesUsuario/AULlevarMuerto.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Puertas/ComporPuertaSector.h"
#include "Juego/UtilesCompor/Armas/CRefInstanciaGrafica.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Inventario/CContenedorRemolque.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

class LlevarCuerpo : public EntornoManos {
protected:
    // The demo (the soldier dragging instead of carrying when asked); the guard knifed from behind.
    bool CargaConMuerto(bool arrastrar, std::vector<std::pair<std::string, std::string>> cambios = {}) {
        if (arrastrar) cambios.emplace_back("( AULlevarMuerto [ ] )", "( AULlevarMuerto [ .ARRASTRAR 1 ] )");
        if (!CargaVariante(cambios)) return false;
        guardia = Bicho("CENTINELA");
        // The second guard stands back from the walk into the house: a soldier brushing past him would
        // be felt, and these tests are about the body, not about him.
        Coloca("CENTINELA_2", 330.0f, 130.0f, 0.0f);
        // Nor is he told what the sentry saw of the knife, nor is the house's guard at his window in the
        // room the body is carried into.
        if (auto* cabo = dynamic_cast<ComporAlemanScript*>(Bicho("CENTINELA_2")->GetComportamiento()))
            cabo->GetSentidos()->DejaVistaCompartida();
        if (CBicho* casa = Bicho("CENTINELA_CASA")) GetMundo()->RemoveBichoListas(casa, 0xFFFFu);
        Coloca("SOLDADO_1", 450.0f, 190.0f, 0.0f);
        Tick(2);
        COrdenBicho o;
        o.Verbo = V_ACUCHILLA;
        o.SetRef(0, guardia);
        if (mision.AddOrden(soldado, o) != 0) return false;
        return TickHasta([&] { return (guardia->GetFlags(11) & EST_MUERTO) != 0; }, 300) &&
               TickHasta([&] { return !compor->GetAccionActual(); }, 100);
    }
    AULlevarMuerto* Accion() const { return dynamic_cast<AULlevarMuerto*>(compor->FindAccionDeTipo(13)); }
    int32_t VeteA(float x, float y) {
        CMundo* m = GetMundo();
        const float p[3] = {x, y, 0.0f};
        CSector* s = m->GetSectorBajo(soldado->GetEscenario(), p);
        COrdenBicho o;
        o.Verbo = V_VETE_A_PUNTO;
        o.SetPunto(0, {x, y, s ? m->GetAlturaPlano(s, x, y) : 0.0f});
        o.SetRef(3, s);
        return mision.AddOrden(soldado, o);
    }
    bool Llevado() const { return soldado->GetRemolque() && soldado->GetRemolque()->Contains(guardia); }
    // The soldier picks the guard's body up on his shoulder: the action, in its holding phase.
    AULlevarMuerto* Coge() {
        if (Ordena(V_COGE_CADAVER, guardia) != 0) return nullptr;
        Tick();
        AULlevarMuerto* a = Accion();
        if (!a || !TickHasta([&] { return a->GetFase() == AULlevarMuerto::FASE_CON_CUERPO; })) return nullptr;
        return a;
    }
    // The path flags a walk of the soldier's would ask for now.
    uint32_t FlagsCamino() const {
        int32_t tipo = 0;
        uint32_t flags = 0;
        compor->GetOpcionesCamino(nullptr, 0, &tipo, &flags);
        return flags;
    }
    CBicho* guardia = nullptr;
};

} // namespace

// The posture a carrier on foot holds while the load is on him.
constexpr int32_t POSTURA_CARGANDO = 27;

TEST_F(LlevarCuerpo, TheSoldierCarriesOrDragsTheBodyIntoTheHouseAndLaysItDown) {
    struct Caso {
        const char* que;
        bool arrastrar;
        const char* toma;
        int32_t marcha; // the carrier's special gait: its walk, stance and turns
    } casos[] = {{"on the shoulder", false, "AULlevarMuerto: SOLDADO_1 carga con CENTINELA", 0},
                 {"dragged", true, "AULlevarMuerto: SOLDADO_1 arrastra CENTINELA", 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_TRUE(CargaConMuerto(c.arrastrar)) << Trazas();
        // The hand offers the body to the soldier with free hands.
        CObjetivoMano o;
        ASSERT_TRUE(GetFuenteManejables()->GetObjetivoMano(guardia, soldado, &o));
        EXPECT_TRUE(GetFuenteManejables()->CanUsarMano(guardia, soldado));
        CEstadoManejable e;
        ASSERT_TRUE(GetFuenteManejables()->GetEstado(soldado, &e));
        EXPECT_TRUE(o.usarMano && o.cogerObjeto && e.manosLibres) << o.usarMano << o.cogerObjeto << e.manosLibres;
        EXPECT_EQ(TablasMano::VerboInteraccion(guardia->GetTipoObjeto(), o, e, soldado->m_modoMovimiento, false,
                                               nullptr),
                  V_COGE_CADAVER);

        trazas.clear();
        ASSERT_EQ(Ordena(V_COGE_CADAVER, guardia), 0);
        Tick();
        AULlevarMuerto* a = Accion();
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->IsActiva()) << Trazas();
        if (a->GetFase() == AULlevarMuerto::FASE_YENDO) CompruebaGrabacion(*a);
        ASSERT_TRUE(TickHasta([&] { return a->GetFase() == AULlevarMuerto::FASE_CON_CUERPO; })) << Trazas();
        EXPECT_EQ(Cuenta(c.toma), 1) << Trazas();
        EXPECT_TRUE(Llevado());
        EXPECT_EQ(guardia->GetPropietario(), soldado);
        EXPECT_EQ(soldado->GetMotor()->GetTransporte(), c.marcha);
        EXPECT_EQ(soldado->GetPostura(), POSTURA_CARGANDO) << "the carrying posture";
        CompruebaGrabacion(*a);
        // The release click of a soldier with the body (and the kick among his actions) is a plain stop.
        {
            Tick();
            CEstadoManejable e2;
            ASSERT_TRUE(GetFuenteManejables()->GetEstado(soldado, &e2));
            COrdenBicho suelta;
            ReglasMovimiento::Soltar(&suelta, soldado, e2, CEntradaInterfaz{}, false);
            EXPECT_EQ(suelta.Verbo, V_DEJA_DE_IR) << std::hex << e2.estado << " " << e2.situacion;
        }

        // Walking with the body, a stop order only stops the walk.
        ASSERT_EQ(VeteA(250.0f, 260.0f), 0);
        Tick(3);
        ASSERT_EQ(a->GetFase(), AULlevarMuerto::FASE_ANDANDO) << Trazas();
        ASSERT_EQ(Ordena(V_DEJA_DE_IR, nullptr), 0);
        Tick();
        EXPECT_EQ(a->GetFase(), AULlevarMuerto::FASE_CON_CUERPO);
        EXPECT_TRUE(Llevado());
        ASSERT_EQ(VeteA(250.0f, 260.0f), 0);
        Tick(2);
        ASSERT_TRUE(TickHasta([&] { return a->GetFase() == AULlevarMuerto::FASE_CON_CUERPO; })) << Trazas();
        const float* s = soldado->GetPosicion();
        EXPECT_LT(std::hypot(s[0] - 250.0f, s[1] - 260.0f), 30.0f) << Trazas();
        EXPECT_EQ(soldado->GetPostura(), POSTURA_CARGANDO) << "he walked with the load in his posture";

        // Standing with it, the same order lays it down beside him.
        trazas.clear();
        ASSERT_EQ(Ordena(V_DEJA_DE_IR, nullptr), 0);
        Tick();
        EXPECT_FALSE(a->IsActiva());
        EXPECT_FALSE(Llevado());
        EXPECT_EQ(guardia->GetPropietario(), nullptr);
        EXPECT_EQ(Cuenta("AULlevarMuerto: SOLDADO_1 deja CENTINELA"), 1) << Trazas();
        EXPECT_EQ(soldado->GetMotor()->GetTransporte(), -1) << "the arms are free again";
        EXPECT_EQ(soldado->GetPostura(), 1) << "upright again";
        const float* g = guardia->GetPosicion();
        EXPECT_LT(std::hypot(g[0] - s[0], g[1] - s[1]), 60.0f);
        mision.Free();
    }
}

TEST_F(LlevarCuerpo, ABodyTakenBySomeoneElseOnTheWayEndsTheApproachWithItsTrace) {
    ASSERT_TRUE(CargaConMuerto(false)) << Trazas();
    Coloca("SOLDADO_1", 350.0f, 120.0f, 0.0f);
    Tick();
    ASSERT_EQ(Ordena(V_COGE_CADAVER, guardia), 0);
    Tick(2);
    AULlevarMuerto* a = Accion();
    ASSERT_EQ(a->GetFase(), AULlevarMuerto::FASE_YENDO) << Trazas();
    CBicho* otro = Bicho("SOLDADO_2");
    ASSERT_EQ(otro->CreaContenedores(false, true, nullptr), 0);
    ASSERT_EQ(otro->GetRemolque()->Add(guardia), 0);
    trazas.clear();
    Tick();
    EXPECT_FALSE(a->IsActiva());
    EXPECT_EQ(Cuenta("AULlevarMuerto: SOLDADO_1 pierde CENTINELA"), 1) << Trazas();
    EXPECT_EQ(guardia->GetPropietario(), otro);
}

// Shot while he carries or drags the body, the soldier lets it down beside him, is wounded, and once
// the wound has played out takes orders again.
TEST_F(LlevarCuerpo, AHitMakesTheCarrierDropTheBody) {
    for (const bool arrastrar : {false, true}) {
        SCOPED_TRACE(arrastrar ? "dragged" : "on the shoulder");
        ASSERT_TRUE(CargaConMuerto(arrastrar)) << Trazas();
        ASSERT_EQ(Ordena(V_COGE_CADAVER, guardia), 0);
        Tick();
        AULlevarMuerto* a = Accion();
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(TickHasta([&] { return a->GetFase() == AULlevarMuerto::FASE_CON_CUERPO; })) << Trazas();
        ASSERT_EQ(VeteA(250.0f, 260.0f), 0);
        Tick(3);
        ASSERT_TRUE(Llevado());
        trazas.clear();
        const int32_t vida = soldado->GetVida();
        CBicho* tirador = Bicho("CENTINELA_2");
        CDatosImpacto d;
        d.fuente = tirador;
        d.causa.Set(1, -1, tirador);
        std::copy(tirador->GetPosicion(), tirador->GetPosicion() + 3, d.pos);
        d.sector = tirador->GetSector();
        soldado->RecibeMensaje(MSG_IMPACTO, &d);
        EXPECT_FALSE(Llevado());
        EXPECT_EQ(guardia->GetPropietario(), nullptr);
        EXPECT_EQ(Cuenta("AULlevarMuerto: SOLDADO_1 deja CENTINELA en"), 1) << Trazas();
        EXPECT_FALSE(a->IsActiva());
        EXPECT_EQ(soldado->GetVida(), vida - 50);
        EXPECT_EQ(Cuenta("Muerte SOLDADO_1: herido"), 1) << Trazas();
        ASSERT_TRUE(TickHasta([&] { return compor->GetEstadoImpacto() == 2; })) << Trazas();
        ASSERT_EQ(VeteA(300.0f, 260.0f), 0);
        EXPECT_NE(compor->GetAccionActual(), nullptr) << Trazas();
    }
}

// The orders a carrier takes with the body on his back keep it there: a pad step (one idle tick, then
// holding again), keyboard keys (no key, or the speed key alone, change nothing) and an interior door
// (he walks to it with the body and opens it).
TEST_F(LlevarCuerpo, PadStepsKeyboardKeysAndAnInteriorDoorKeepTheBody) {
    ASSERT_TRUE(CargaConMuerto(false)) << Trazas();
    AULlevarMuerto* a = Coge();
    ASSERT_NE(a, nullptr) << Trazas();
    const float antes[2] = {soldado->GetPosicion()[0], soldado->GetPosicion()[1]};
    for (int i = 0; i < 8; ++i) {
        COrdenBicho o;
        o.Verbo = V_AVANZA_SEGUN_PAD;
        o.SetEntero(0, int32_t(0xC0000000u)); // south, away from the walls
        ASSERT_EQ(mision.AddOrden(soldado, o), 0);
        Tick();
        ASSERT_EQ(a->GetFase(), AULlevarMuerto::FASE_PASO_PAD) << Trazas();
        ASSERT_TRUE(Llevado()) << Trazas();
    }
    Tick(2);
    EXPECT_EQ(a->GetFase(), AULlevarMuerto::FASE_CON_CUERPO) << "the step lasts its tick and the next";
    EXPECT_TRUE(Llevado());
    EXPECT_GT(std::hypot(soldado->GetPosicion()[0] - antes[0], soldado->GetPosicion()[1] - antes[1]), 5.0f)
        << Trazas();
    EXPECT_EQ(Cuenta("AULlevarMuerto: SOLDADO_1 avanza con el pad llevando CENTINELA"), 1) << Trazas();

    struct Tecla {
        const char* que;
        uint32_t palabras[2];
        int32_t fase;
    } teclas[] = {{"no key", {0, 0}, AULlevarMuerto::FASE_CON_CUERPO},
                  {"the speed key alone", {0, 0x1}, AULlevarMuerto::FASE_CON_CUERPO},
                  {"forward", {0x10000, 0}, AULlevarMuerto::FASE_TECLADO}};
    for (const Tecla& t : teclas) {
        SCOPED_TRACE(t.que);
        COrdenBicho o;
        o.Verbo = V_BUCEA_SEGUN_TECLADO;
        o.Argumentos[0] = t.palabras[0];
        o.Argumentos[1] = t.palabras[1];
        ASSERT_EQ(mision.AddOrden(soldado, o), 0);
        Tick();
        EXPECT_EQ(a->GetFase(), t.fase) << Trazas();
        EXPECT_TRUE(Llevado()) << Trazas();
    }
    CompruebaGrabacion(*a);

    // Down in the cellar with the body, the hand on the store room's door opens it.
    CMundo* mundo = GetMundo();
    const int32_t interior = mundo->GetNumEscenario("INTERIOR");
    const float p[3] = {150, 140, 0};
    soldado->SetPosicionYSector(interior, p, mundo->GetSectorBajo(interior, p));
    Tick(2);
    CBicho* puerta = Bicho("PUERTA_TRASTERO");
    auto* c = dynamic_cast<ComporPuertaSector*>(puerta->GetComportamiento());
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(Llevado()) << Trazas();
    ASSERT_EQ(Ordena(V_ABRE_CIERRA_PUERTA_INTERIOR, puerta), 0);
    Tick();
    ASSERT_EQ(a->GetFase(), AULlevarMuerto::FASE_A_PUERTA) << Trazas();
    CompruebaGrabacion(*a);
    ASSERT_TRUE(TickHasta([&] { return a->GetFase() == AULlevarMuerto::FASE_CON_CUERPO; })) << Trazas();
    EXPECT_TRUE(Llevado());
    EXPECT_EQ(Cuenta("AULlevarMuerto: SOLDADO_1 abre PUERTA_TRASTERO"), 1) << Trazas();
    EXPECT_TRUE(TickHasta([&] { return c->GetEstado() == ComporPuertaSector::ESTADO_ABIERTA; })) << Trazas();
}

// A walk with the body that ends on a pedestrian auto-transfer carries the soldier and the body
// through it, into the cellar.
TEST_F(LlevarCuerpo, AWalkEndingOnAnAutoTransferTakesTheBodyThrough) {
    ASSERT_TRUE(CargaConMuerto(false, {{"    .CABLES (", "    .AUTOTRANSFERS ( [ .ESC EXTERIOR .POS ( 550 50 0 ) "
                                                        ".ESCDEST INTERIOR .POSDEST ( 150 140 0 ) ] )\n    .CABLES ("}}))
        << Trazas();
    AULlevarMuerto* a = Coge();
    ASSERT_NE(a, nullptr) << Trazas();
    ASSERT_EQ(VeteA(550.0f, 50.0f), 0);
    Tick(3);
    ASSERT_EQ(a->GetFase(), AULlevarMuerto::FASE_ANDANDO) << Trazas();
    ASSERT_TRUE(TickHasta([&] { return a->GetFase() == AULlevarMuerto::FASE_CON_CUERPO; })) << Trazas();
    EXPECT_EQ(soldado->GetEscenario(), GetMundo()->GetNumEscenario("INTERIOR")) << Trazas();
    EXPECT_TRUE(Llevado());
    EXPECT_EQ(Cuenta("AULlevarMuerto: SOLDADO_1 pasa el transfer automatico con CENTINELA"), 1) << Trazas();
}

// While he holds the body the soldier's routes keep out of crouch-only ground; putting it down lifts
// that. The action's saved form refuses a phase beyond its last one.
TEST_F(LlevarCuerpo, TheCarrierKeepsOutOfCrouchOnlyGroundWhileHeHoldsTheBody) {
    constexpr uint32_t kSinAgachado = 0x20000; // no crouch-only sectors
    ASSERT_TRUE(CargaConMuerto(false)) << Trazas();
    EXPECT_EQ(FlagsCamino() & kSinAgachado, 0u);
    AULlevarMuerto* a = Coge();
    ASSERT_NE(a, nullptr) << Trazas();
    EXPECT_EQ(FlagsCamino() & kSinAgachado, kSinAgachado);
    ASSERT_EQ(Ordena(V_DEJA_DE_IR, nullptr), 0);
    Tick();
    ASSERT_FALSE(Llevado());
    EXPECT_EQ(FlagsCamino() & kSinAgachado, 0u);

    ASSERT_NE(Coge(), nullptr) << Trazas();
    CFlujoPrueba base;
    ASSERT_EQ(a->CAccionUsuario::Serialize(1, &base), 0);
    CFlujoPrueba escrito;
    ASSERT_EQ(a->Serialize(1, &escrito), 0);
    for (const uint8_t fase : {uint8_t(14), uint8_t(0xFF)}) {
        std::vector<uint8_t> datos = escrito.Datos();
        ASSERT_GT(datos.size(), base.Datos().size());
        datos[base.Datos().size()] = fase;
        AULlevarMuerto leida;
        CFlujoPrueba l(datos);
        EXPECT_NE(leida.Serialize(0, &l), 0) << int(fase);
    }
}

// Thrown at a window that lets units through onto a floor beyond, the body falls into the room by
// itself; at a window without that floor it is only laid at the window. Neither hides it.
TEST_F(LlevarCuerpo, ABodyThrownThroughAWindowWithAFloorFallsIntoTheRoom) {
    struct Caso {
        const char* que;
        bool suelo;
    } casos[] = {{"with a floor", true}, {"without", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        std::vector<std::pair<std::string, std::string>> cambios;
        if (c.suelo) cambios.emplace_back(".MIRA 1 .PASA 1 .SALTA 1 .CLONAR 1", ".MIRA 1 .PASA 1 .SALTA 1 .TIENE_SUELO 1 .CLONAR 1");
        ASSERT_TRUE(CargaConMuerto(false, cambios)) << Trazas();
        AULlevarMuerto* a = Coge();
        ASSERT_NE(a, nullptr) << Trazas();
        trazas.clear();
        ASSERT_EQ(Ordena(V_TIRA_MUERTO, Bicho("VENTANA_CASA")), 0);
        ASSERT_TRUE(TickHasta([&] { return !a->IsActiva(); })) << Trazas();
        EXPECT_FALSE(Llevado()) << Trazas();
        EXPECT_EQ(guardia->GetPropietario(), nullptr);
        EXPECT_EQ(guardia->m_bPintable, 1);
        if (c.suelo) {
            EXPECT_EQ(Cuenta("PEATON CENTINELA: cae por VENTANA_CASA"), 1) << Trazas();
            ASSERT_TRUE(TickHasta([&] { return Cuenta("PEATON CENTINELA: cae al otro lado de VENTANA_CASA") == 1; },
                                  100))
                << Trazas();
            EXPECT_GT(guardia->GetPosicion()[1], 205.0f) << "inside the house's wall";
            ASSERT_NE(guardia->GetSector(), nullptr);
            EXPECT_EQ(guardia->GetPosicion()[2], guardia->GetSector()->GetAltura(guardia->GetPosicion()[0],
                                                                                  guardia->GetPosicion()[1]));
        } else {
            EXPECT_LT(guardia->GetPosicion()[1], 205.0f) << Trazas();
        }
        mision.Free();
    }
}

// Thrown towards the river, the body is dropped in with a splash where it falls (the carrier, who
// jumps down into the water to throw it, splashes too): each splash's pictures play out in the world's
// short-lived objects, which then let it go.
TEST_F(LlevarCuerpo, ABodyThrownIntoTheRiverSplashes) {
    struct Escena : IEscenaInstancias {
        struct Sprite {
            float x, y;
            std::vector<int32_t> imagenes;
            bool destruido = false;
        };
        void* CreaSprite(const float* p, float, int32_t) override {
            sprites.push_back(std::make_unique<Sprite>(Sprite{p[0], p[1], {}}));
            return sprites.back().get();
        }
        void MuestraImagen(void* s, int32_t i) override { static_cast<Sprite*>(s)->imagenes.push_back(i); }
        void DestruyeSprite(void* s) override { static_cast<Sprite*>(s)->destruido = true; }
        std::vector<std::unique_ptr<Sprite>> sprites;
    } escena;
    ASSERT_TRUE(CargaConMuerto(false)) << Trazas();
    ASSERT_NE(Coge(), nullptr) << Trazas();
    SetEscenaInstancias(&escena);
    SetImagenesEfectos([](const char* nombre) { return std::string(nombre) == "JumpSplash01" ? 40 : -1; },
                       100);
    CMundo* m = GetMundo();
    const float p[3] = {550, 150, -10};
    COrdenBicho o;
    o.Verbo = V_TIRA_MUERTO_A_POS;
    o.SetPunto(0, {p[0], p[1], p[2]});
    o.SetRef(3, m->GetSectorBajo(soldado->GetEscenario(), p));
    ASSERT_EQ(mision.AddOrden(soldado, o), 0);
    const bool tirado = TickHasta([&] { return !Llevado(); });
    const int32_t efimeros = m->GetEfectos()->GetNumObjetosEfimeros();
    Tick(25);
    SetEscenaInstancias(nullptr);
    SetImagenesEfectos(nullptr, 0);
    ASSERT_TRUE(tirado) << Trazas();
    EXPECT_EQ(Cuenta("AULlevarMuerto: salpicadura en"), 1) << Trazas();
    EXPECT_GE(efimeros, 1);
    EXPECT_EQ(m->GetEfectos()->GetNumObjetosEfimeros(), 0);
    const auto cuerpo = std::find_if(escena.sprites.begin(), escena.sprites.end(),
                                     [&](const auto& s) { return s->x == p[0] && s->y == p[1]; });
    ASSERT_NE(cuerpo, escena.sprites.end()) << "no splash where the body fell";
    const std::vector<int32_t>& imagenes = (*cuerpo)->imagenes;
    ASSERT_EQ(imagenes.size(), 20u) << "the first picture, then one a tick";
    EXPECT_EQ(imagenes.front(), 40);
    EXPECT_EQ(imagenes.back(), 58);
    for (const auto& s : escena.sprites)
        EXPECT_TRUE(s->destruido);
}

// A game saved while the carrier walks with the body in his carrying posture comes back alike: the same
// bytes, the same 200 ticks, and the carrier still in that posture with the body on him.
TEST_F(LlevarCuerpo, AGameSavedWhileHeWalksWithTheBodyComesBackInTheCarryingPosture) {
    mision.SetFabrica(GetFabricaPartesInterfaz());
    ASSERT_TRUE(CargaConMuerto(false)) << Trazas();
    AULlevarMuerto* a = Coge();
    ASSERT_NE(a, nullptr) << Trazas();
    ASSERT_EQ(VeteA(250.0f, 260.0f), 0);
    Tick(3);
    ASSERT_EQ(a->GetFase(), AULlevarMuerto::FASE_ANDANDO) << Trazas();
    ASSERT_EQ(soldado->GetPostura(), POSTURA_CARGANDO);
    CompruebaRecargaIgual();
    ASSERT_NE(soldado, nullptr);
    EXPECT_EQ(soldado->GetPostura(), POSTURA_CARGANDO) << Trazas();
    guardia = Bicho("CENTINELA");
    EXPECT_TRUE(Llevado());
}
