// How a player unit handles an order against the action it is running: taken, queued behind an action
// that must not be cut, replacing it, or dropped; with a posture action of the test's own that holds
// the unit until told, registered in the place of the posture action for these tests.
#include "EntornoJugador.h"

#include "Juego/AccionesUsuario/TiposAccion.h"
#include "Juego/Objetos/CTablaFactoria.h"

namespace {

// Type 30: runs until ended; it does not give way to another order, but lets a run order through.
class AUPosturaPrueba : public CAccionUsuario {
public:
    void Start(const COrdenBicho*) override { fase = 1; }
    bool OnNuevaOrden(const COrdenBicho* o) override {
        return o && (o->Verbo == V_AGACHATE || o->Verbo == V_LEVANTATE);
    }
    void End(int32_t modo) override {
        fase = 0;
        ultimoModo = modo;
    }
    bool IsActiva() override { return fase != 0; }
    bool IsInterrumpible() override { return false; }
    bool IsInterrumpiblePorCarrera() override { return true; }
    int32_t GetTipo() const override { return TIPO_AU_CAMBIAR_POSTURA; }
    int32_t fase = 0;
    int32_t ultimoModo = -1;
};

class OrdenesJugador : public EntornoJugador {
protected:
    void SetUp() override {
        entrada = FindEntradaAU("AUCambiarPostura");
        ASSERT_NE(entrada, nullptr);
        anterior = entrada->factoria;
        entrada->factoria = &FabricaPorDefecto<CAccionUsuario, AUPosturaPrueba>;
        EntornoGuion::SetUp();
        std::string t = Demo();
        const std::string acciones = ".ACCIONES ( ( AUGoTo [ ] ) ( AUDispararArma [ .TIPOARMA PISTOLA ] ) ( AUAcuchillar [ ] ) ( AUUsarTransfer [ ] ) ( AUUsarVehiculo [ ] ) )";
        const size_t i = t.find(acciones);
        ASSERT_NE(i, std::string::npos);
        t.replace(i, acciones.size(),
                  ".ACCIONES ( ( AUGoTo [ ] ) ( AUCambiarPostura [ ] ) ( AUGoTo [ .SALTAR 1 ] ) )");
        // Only these three: the demo soldier's further actions go too.
        const size_t a2 = t.find(".ACCIONES2 (");
        const std::string fin = "( AUExaminar [ ] ) )";
        const size_t f2 = t.find(fin, a2);
        ASSERT_TRUE(a2 != std::string::npos && f2 != std::string::npos);
        t.erase(a2, f2 + fin.size() - a2);
        Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", t);
        mision.Init();
        ASSERT_EQ(mision.LoadMIS(7, true), 0);
        soldado = Bicho("SOLDADO_1");
        compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        ASSERT_NE(compor, nullptr);
        delete soldado->GetMotor();
        motor = new MotorPruebaJugador(soldado);
        soldado->SetMotor(motor);
        postura = static_cast<AUPosturaPrueba*>(compor->FindAccionTipo(TIPO_AU_CAMBIAR_POSTURA));
        ASSERT_NE(postura, nullptr);
        Tick();
    }
    void TearDown() override {
        EntornoGuion::TearDown();
        entrada->factoria = anterior;
    }
    COrdenBicho Verbo(int32_t v) {
        COrdenBicho o;
        o.Verbo = v;
        return o;
    }

    CEntradaFactoria<CAccionUsuario>* entrada = nullptr;
    decltype(CEntradaFactoria<CAccionUsuario>::factoria) anterior = nullptr;
    AUPosturaPrueba* postura = nullptr;
};

} // namespace

TEST_F(OrdenesJugador, TheFirstActionOfATypeServesItsOrders) {
    // Only its own three: the demo soldier's second list was taken out.
    ASSERT_EQ(compor->GetAcciones().size(), 3u);
    Ordena(OrdenPunto(V_VETE_A_PUNTO, 350, 150, false));
    EXPECT_EQ(compor->GetAccionActual(), compor->GetAcciones()[0]);
    EXPECT_TRUE(static_cast<AUGoTo*>(compor->GetAcciones()[2])->GetSaltar());
}

TEST_F(OrdenesJugador, OrdersMeetingAnActionThatMustNotBeCut) {
    struct Caso {
        const char* nombre;
        COrdenBicho orden;
        bool sigueLaPostura; // the posture action still runs
        int32_t verboEnCola; // the order waiting afterwards
        int32_t modoFin;     // the mode the posture action was ended with, -1 when it was not
        const char* traza;
    };
    const Caso casos[] = {
        {"paseo a la cola", OrdenPunto(V_VETE_A_PUNTO, 350, 150, false), true, V_VETE_A_PUNTO, -1,
         "en cola V_VETE_A_PUNTO"},
        {"carrera la corta", OrdenPunto(V_VETE_A_PUNTO, 350, 150, true), false, 0, FIN_ORDEN_CORRER,
         "fin V_AGACHATE interrumpida"},
        {"otra orden se descarta", Verbo(V_DEJA_DE_IR), true, 0, -1, "fin V_DEJA_DE_IR descartada"},
        {"la propia la toma", Verbo(V_LEVANTATE), true, 0, -1, "toma V_LEVANTATE"},
        {"sin accion se descarta", Verbo(V_ACUCHILLA), true, 0, -1, "fin V_ACUCHILLA descartada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        compor->StopMovimiento();
        Tick();
        ASSERT_EQ(Ordena(Verbo(V_AGACHATE)), 0);
        ASSERT_EQ(compor->GetAccionActual(), postura);
        postura->ultimoModo = -1;
        trazas.clear();
        Ordena(c.orden);
        EXPECT_EQ(postura->IsActiva(), c.sigueLaPostura);
        EXPECT_EQ(compor->GetOrdenEnCola().Verbo, c.verboEnCola);
        EXPECT_EQ(postura->ultimoModo, c.modoFin);
        EXPECT_EQ(Lineas(c.traza).size(), 1u) << (trazas.empty() ? "" : trazas.back());
        if (!c.sigueLaPostura) {
            EXPECT_EQ(compor->GetAccionActual()->GetTipo(), TIPO_AU_GOTO);
        }
        // Clear the ground for the next case.
        postura->End(FIN_PROPIO);
        TickHastaQuieto();
    }
}

TEST_F(OrdenesJugador, TheQueuedWalkStartsWhenTheActionEndsAndANewerOneReplacesIt) {
    Ordena(Verbo(V_AGACHATE));
    Ordena(OrdenPunto(V_VETE_A_PUNTO, 250, 150, false));
    Ordena(OrdenPunto(V_VETE_A_PUNTO, 350, 150, false));
    EXPECT_EQ(Lineas("fin V_VETE_A_PUNTO sustituida").size(), 1u);
    EXPECT_FLOAT_EQ(compor->GetOrdenEnCola().GetPunto(0).x, 350.0f);
    postura->End(FIN_PROPIO);
    Tick();
    ASSERT_NE(compor->GetAccionActual(), nullptr);
    EXPECT_EQ(compor->GetAccionActual()->GetTipo(), TIPO_AU_GOTO);
    EXPECT_EQ(compor->GetOrdenEnCola().Verbo, 0);
    TickHastaQuieto();
    EXPECT_LE(DistanciaA(350, 150), 2.0f);
}

TEST_F(OrdenesJugador, AStunnedUnitIgnoresWalksAndAHandOverBringsItBack) {
    soldado->RecibeMensaje(144, nullptr);
    EXPECT_EQ(compor->GetEstado(), ComporUsuario::ESTADO_ATONTADO);
    Ordena(OrdenPunto(V_VETE_A_PUNTO, 350, 150, false));
    EXPECT_EQ(compor->GetAccionActual(), nullptr);
    EXPECT_EQ(Lineas("fin V_VETE_A_PUNTO ignorada").size(), 1u);
    Ordena(Verbo(V_PASA_OBJETO));
    EXPECT_EQ(compor->GetEstado(), ComporUsuario::ESTADO_NORMAL);
}

TEST_F(OrdenesJugador, TheStunCountsDownToTheNormalState) {
    soldado->RecibeMensaje(144, nullptr);
    Tick(374);
    EXPECT_EQ(compor->GetEstado(), ComporUsuario::ESTADO_ATONTADO);
    Tick();
    EXPECT_EQ(compor->GetEstado(), ComporUsuario::ESTADO_NORMAL);
}

TEST_F(OrdenesJugador, VerbsTheUnitCarriesOutItselfEndWithTheirOwnTraceLine) {
    struct Caso {
        const char* nombre;
        COrdenBicho orden;
        const char* traza;
    };
    COrdenBicho gira = OrdenPunto(V_GIRA_SOBRE_TI_MISMO, 50, 150, false);
    COrdenBicho salta = OrdenPunto(V_TELETRANSPORTATE_A_PUNTO, 80, 60, false);
    const Caso casos[] = {
        // The pistol in hand is fired by an action this unit does not have.
        {"disparo directo sin accion", Verbo(V_DISPARA_A_BICHO_RAW), "fin V_DISPARA_A_BICHO_RAW sin accion"},
        {"entrega", Verbo(V_PASA_OBJETO), "fin V_PASA_OBJETO sin efecto"},
        // Opening the inventory marks the unit as examined, with or without a partner.
        {"inventario", Verbo(V_ABRE_INVENTARIO), "fin V_ABRE_INVENTARIO hecha"},
        {"deja de examinar sin examinar", Verbo(V_DEJA_DE_EXAMINAR), "fin V_DEJA_DE_EXAMINAR sin accion"},
        {"gira en el sitio", gira, "fin V_GIRA_SOBRE_TI_MISMO hecha"},
        // The test's engine does not place units, so the move itself is the walking engine's to show.
        {"teletransporte", salta, "fin V_TELETRANSPORTATE_A_PUNTO"},
        {"verbo desconocido", Verbo(400), "rechazada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        trazas.clear();
        compor->RecibeMensaje(ComporUsuario::MSG_ORDEN, const_cast<COrdenBicho*>(&c.orden));
        EXPECT_EQ(Lineas(c.traza).size(), 1u) << Todo();
        EXPECT_EQ(Lineas("fin ").size(), 1u) << Todo();
        EXPECT_EQ(compor->GetAccionActual(), nullptr);
    }
    EXPECT_NE(compor->GetFlagsCompor() & 0x80u, 0u);
    // The turn flag clears once the movement manager stops turning.
    Tick(50);
    EXPECT_EQ(compor->GetFlagsCompor() & 0x80u, 0u);
}

TEST_F(OrdenesJugador, ADeadUnitStillHandsOverButTakesNoOtherOrder) {
    soldado->Flags(11) |= EST_MUERTO;
    ASSERT_FALSE(soldado->EstaVivo());
    Ordena(OrdenPunto(V_VETE_A_PUNTO, 350, 150, false));
    EXPECT_EQ(Lineas("fin V_VETE_A_PUNTO rechazada").size(), 1u);
    Ordena(Verbo(V_PASA_OBJETO));
    EXPECT_EQ(Lineas("fin V_PASA_OBJETO sin efecto").size(), 1u);
    EXPECT_EQ(compor->GetAccionActual(), nullptr);
}

// Outside an examination, the stop-examining order only lifts the being-examined mark: a unit marked
// while it walks is free again, and its walk goes on.
TEST_F(OrdenesJugador, StopExaminingDuringAWalkLiftsTheMarkAndKeepsTheWalk) {
    Ordena(OrdenPunto(V_VETE_A_PUNTO, 350, 150, false));
    ASSERT_NE(compor->GetAccionActual(), nullptr);
    soldado->Flags(11) |= 0x1000000u;
    trazas.clear();
    Ordena(Verbo(V_DEJA_DE_EXAMINAR));
    EXPECT_EQ(Lineas("fin V_DEJA_DE_EXAMINAR hecha").size(), 1u) << Todo();
    EXPECT_EQ(soldado->GetFlags(11) & 0x1000000u, 0u);
    EXPECT_NE(compor->GetAccionActual(), nullptr);
}
