// The player unit's states through its tick: stuns, hiding, the script's hold, tying and linking with
// their countdowns, idle fidgets, air under water, a prisoner's suit in and out of its zone and a suit
// wearing out; and the aggressive mode's sub-states as a soldier with a pistol draws, walks, watches,
// aims at the sentry and leaves the mode.
#include "EntornoJugador.h"

#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Figuras/Vestuario.h"
#include "Juego/Geometria/CGestorZonasMapa.h"
#include "Juego/Geometria/PruebasSegmento.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"

#include <cstring>

namespace {

class EstadosJugador : public EntornoJugador {
protected:
    void SetUp() override {
        EntornoGuion::SetUp();
        // The demo's first soldier has the aggressive mode and eyes to watch through.
        Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", Demo());
        mision.Init();
        ASSERT_EQ(mision.LoadMIS(7, true), 0) << Todo();
        PreparaSoldado();
        Tick();
    }
    COrdenBicho Verbo(int32_t v) {
        COrdenBicho o;
        o.Verbo = v;
        return o;
    }
    // Ticks until the condition holds (or the limit); whether it held.
    template <class F> bool TickHasta(F condicion, int limite = 200) {
        for (int t = 0; t < limite && !condicion(); ++t)
            Tick();
        return condicion();
    }
};

} // namespace

TEST_F(EstadosJugador, MessagesPutTheUnitInAStateThatCountsBackToNormal) {
    struct Caso {
        const char* nombre;
        int32_t mensaje;
        int32_t estado;
        int ticks; // how long the state holds
        const char* animacion;
    };
    const Caso casos[] = {
        {"atontado 144", 144, ComporUsuario::ESTADO_ATONTADO, 375, "CAER_ATONTADO"},
        {"atontado 185", 185, ComporUsuario::ESTADO_ATONTADO, 750, "CAER_ATONTADO"},
        {"atontado 249", 249, ComporUsuario::ESTADO_ATONTADO, 1500, "CAER_ATONTADO"},
        {"empujado 214", 214, ComporUsuario::ESTADO_ATONTADO, 625, "CAER_ATONTADO"},
        {"oculto 179", 179, ComporUsuario::ESTADO_OCULTO, 750, nullptr},
        {"guion 93", 93, ComporUsuario::ESTADO_SCRIPT, 1, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        trazas.clear();
        Ordena(OrdenPunto(V_VETE_A_PUNTO, 350, 150, false));
        ASSERT_NE(compor->GetAccionActual(), nullptr);
        // Hiding sends the unit a deadly hit: this one is tough enough to come back.
        if (c.mensaje == 179) soldado->SetVida(10000);
        // A script launch carries its request: one with no script holds the unit for one tick.
        CLanzamientoScript lanzamiento;
        soldado->RecibeMensaje(c.mensaje, c.mensaje == 93 ? static_cast<void*>(&lanzamiento) : soldado);
        EXPECT_EQ(compor->GetEstado(), c.estado);
        // Whatever the unit was doing ends.
        EXPECT_EQ(compor->GetAccionActual(), nullptr);
        EXPECT_EQ(Lineas("fin V_VETE_A_PUNTO interrumpida").size(), 1u) << Todo();
        if (c.animacion) {
            EXPECT_EQ(Lineas(std::string("ANIM SOLDADO_1: ") + c.animacion).size(), 1u);
        }
        const uint16_t listas = soldado->m_categoriasMundo;
        if (c.estado == ComporUsuario::ESTADO_OCULTO) {
            EXPECT_EQ(soldado->m_bPintable, 0);
            // Hidden from sight and collisions, but still ticking its countdown.
            EXPECT_TRUE(listas & CMundo::CAT_EJEC);
            EXPECT_FALSE(listas & CMundo::CAT_VISI);
        }
        Tick(c.ticks - 1);
        EXPECT_EQ(compor->GetEstado(), c.estado);
        Tick();
        EXPECT_EQ(compor->GetEstado(), ComporUsuario::ESTADO_NORMAL);
        EXPECT_EQ(soldado->m_bPintable, 1);
        EXPECT_TRUE(soldado->m_categoriasMundo & CMundo::CAT_VISI) << "back in the lists it left";
        if (c.estado == ComporUsuario::ESTADO_ATONTADO) {
            EXPECT_EQ(Lineas("ANIM SOLDADO_1: DESPERTAR_DE_ATONTADO").size(), 1u);
        }
    }
    // A second push is no stun: the unit is struck down instead.
    soldado->SetVida(100);
    soldado->RecibeMensaje(214, soldado);
    EXPECT_EQ(compor->GetEstado(), ComporUsuario::ESTADO_NORMAL);
    EXPECT_EQ(compor->GetEstadoImpacto(), 1);
    EXPECT_EQ(soldado->GetVida(), 0);
    EXPECT_EQ(compor->GetEstadoMuerte(), 2);
}

TEST_F(EstadosJugador, TiedLinkedAndReleasedUnits) {
    CBicho* otro = Bicho("SOLDADO_2");
    // Linking needs someone to link to.
    compor->SetEstado(ComporUsuario::ESTADO_ENLAZADO);
    EXPECT_EQ(compor->GetEstado(), ComporUsuario::ESTADO_NORMAL);
    compor->SetEnlazado(otro);
    EXPECT_EQ(compor->GetEstado(), ComporUsuario::ESTADO_ENLAZADO);
    Tick(3);
    EXPECT_EQ(compor->GetEstado(), ComporUsuario::ESTADO_ENLAZADO);
    // A tied partner breaks the link.
    otro->Flags(3) |= 0x8000000u;
    Tick();
    EXPECT_EQ(compor->GetEstado(), ComporUsuario::ESTADO_NORMAL);
    EXPECT_EQ(compor->GetEnlazado(), nullptr);

    compor->SetEstado(ComporUsuario::ESTADO_ATADO);
    EXPECT_NE(soldado->GetFlags(3) & 0x8000000u, 0u);
    Ordena(OrdenPunto(V_VETE_A_PUNTO, 350, 150, false));
    EXPECT_EQ(Lineas("fin V_VETE_A_PUNTO ignorada").size(), 1u);
    Tick(2000);
    EXPECT_EQ(compor->GetEstado(), ComporUsuario::ESTADO_ATADO);
    soldado->Flags(4) |= 0x20u;
    soldado->RecibeMensaje(234, nullptr);
    EXPECT_EQ(soldado->GetFlags(4) & 0x20u, 0u);
    EXPECT_EQ(compor->GetEstado(), ComporUsuario::ESTADO_NORMAL);
    EXPECT_EQ(Ordena(OrdenPunto(V_VETE_A_PUNTO, 350, 150, false)), 0);
    EXPECT_NE(compor->GetAccionActual(), nullptr);
}

// A conspicuous unit out of a hiding place is suspicious again.
TEST_F(EstadosJugador, SuspicionComesBackToAConspicuousUnitOutOfHiding) {
    for (const char* n : {"NINO_1", "CENTINELA", "CENTINELA_2"})
        if (CBicho* b = GetMundo()->FindBicho(n)) GetMundo()->RemoveBichoListas(b, 0xFFFFu);
    soldado->Flags(3) = (soldado->GetFlags(3) | 0x20u) & ~0x2u;
    Tick();
    EXPECT_EQ(soldado->GetFlags(3) & 0x22u, 0x20u) << "not conspicuous: still out of sight";
    compor->SetLlamativo(1);
    Tick();
    EXPECT_EQ(soldado->GetFlags(3) & 0x22u, 0x2u);
}

TEST_F(EstadosJugador, AnIdleUnitFidgetsOncePerThresholdAndADiverRunsOutOfAir) {
    // The guards stay out of it: told of him by the child, the sentry would come and fire at the idle unit.
    for (const char* n : {"NINO_1", "CENTINELA", "CENTINELA_2"})
        if (CBicho* b = GetMundo()->FindBicho(n)) GetMundo()->RemoveBichoListas(b, 0xFFFFu);
    // The demo's two units do not fidget together: the second waits half a threshold longer.
    ASSERT_EQ(GetMundo()->GetNumManejables(), 2);
    const int32_t umbrales[2] = {300, 450};
    for (int32_t i = 0; i < 2; ++i) {
        auto* c = dynamic_cast<ComporUsuario*>(GetMundo()->GetManejable(i)->GetComportamiento());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetUmbralOcio(), umbrales[i]) << i;
    }
    const int umbral = compor->GetUmbralOcio();
    ASSERT_TRUE(TickHasta([&] { return !Lineas("ANIM SOLDADO_1: INQUIETO").empty(); }, umbral + 5));
    EXPECT_EQ(compor->GetCuentaOcio(), 0);
    Tick(umbral);
    EXPECT_EQ(Lineas("ANIM SOLDADO_1: INQUIETO").size(), 1u);
    ASSERT_TRUE(TickHasta([&] { return Lineas("ANIM SOLDADO_1: INQUIETO").size() == 2; }, 10));

    // Under water the air drops a unit a tick; at none, an impact every sixth tick.
    soldado->m_modoMovimiento = 6;
    Tick(10);
    EXPECT_FLOAT_EQ(compor->GetOxigeno(), 490.0f);
    Tick(490);
    EXPECT_FLOAT_EQ(compor->GetOxigeno(), 0.0f);
    EXPECT_EQ(compor->GetEstadoImpacto(), 0);
    Tick(7);
    EXPECT_EQ(compor->GetEstadoImpacto(), 2);
    EXPECT_EQ(compor->GetInfo().bloque.porcentajeOxigeno, 0);
    soldado->m_modoMovimiento = 1;
    Tick(5);
    EXPECT_FLOAT_EQ(compor->GetOxigeno(), 5.0f);
}

TEST_F(EstadosJugador, TheAggressiveModeDrawsWatchesHolstersForAWalkAimsAndLeaves) {
    CBicho* centinela = Bicho("CENTINELA");
    ASSERT_NE(compor->GetArmaEnMano(), nullptr);
    // A loaded pistol in the soldier's inventory (the demo's own items are not made yet), taken out
    // again when the test ends.
    CContenedorItems* inv = soldado->GetInventario();
    ASSERT_NE(inv, nullptr);
    struct Pistola {
        CContenedorItems* inv;
        CBicho* bicho = new CBicho;
        int32_t datos[8] = {1, 12};
        ~Pistola() {
            inv->Take(bicho);
            delete bicho;
        }
    } pistola{inv};
    pistola.bicho->Init("PISTOLA_PRUEBA", "NEUTRAL", "");
    pistola.bicho->SetTipoObjeto(CArmaEnMano::ARMA_PISTOLA, pistola.datos);
    ASSERT_EQ(inv->Add(pistola.bicho), 0);
    ASSERT_NE(soldado->GetVista(), nullptr);
    bool ve = false;
    using S = ComporUsuario::ESubEstadoAgresivo;
    struct Paso {
        const char* nombre;
        std::function<void()> hacer;
        std::function<bool()> hasta; // ticked until it holds
        S subEstado;
        bool modo;
    };
    auto nada = [] { return true; };
    const Paso pasos[] = {
        {"poner: desenfunda", [&] { Ordena(Verbo(V_MODO_AGRESIVO_PONER)); }, nada, S::AGR_DESENFUNDA, true},
        {"desenfundada: vigila", [] {}, [&] { return compor->GetSubEstadoAgresivo() != S::AGR_DESENFUNDA; },
         S::AGR_VIGILA, true},
        {"un paseo enfunda antes", [&] { Ordena(OrdenPunto(V_VETE_A_PUNTO, 20, 50, false)); }, nada,
         S::AGR_ENFUNDA_PARA_ORDEN, true},
        {"enfundada: anda y vigila", [] {}, [&] { return compor->GetAccionActual() != nullptr; },
         S::AGR_VIGILA, true},
        {"llega y vuelve a desenfundar", [] {},
         [&] { return !compor->GetAccionActual() && compor->GetArmaEnMano()->IsDesenfundada(); },
         S::AGR_VIGILA, true},
        {"ve al centinela: apunta", [&] { ve = true; },
         [&] { return compor->GetSubEstadoAgresivo() == S::AGR_DISPARA; }, S::AGR_DISPARA, true},
        {"lo pierde: vigila", [&] { centinela->Flags(3) |= 0x8000000u; },
         [&] { return compor->GetSubEstadoAgresivo() == S::AGR_VIGILA; }, S::AGR_VIGILA, true},
        {"quitar: enfunda para salir", [&] { Ordena(Verbo(V_MODO_AGRESIVO)); }, nada, S::AGR_ENFUNDA_Y_SALE,
         true},
        {"enfundada: sale", [] {}, [&] { return !compor->IsModoAgresivo(); }, S::AGR_NINGUNO, false},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.nombre);
        p.hacer();
        for (int t = 0; t < 300 && !p.hasta(); ++t) {
            if (ve) soldado->GetVista()->AddVisto(centinela);
            Tick();
        }
        ASSERT_TRUE(p.hasta()) << Todo();
        EXPECT_EQ(compor->GetSubEstadoAgresivo(), p.subEstado);
        EXPECT_EQ(compor->IsModoAgresivo(), p.modo);
    }
    EXPECT_EQ(Lineas("AGRESIVO SOLDADO_1: blanco CENTINELA").size(), 1u);
    EXPECT_EQ(Lineas("ORDEN SOLDADO_1: en espera V_VETE_A_PUNTO").size(), 1u);
    EXPECT_EQ(Lineas("fin V_VETE_A_PUNTO terminada").size(), 1u);
    EXPECT_FALSE(compor->GetArmaEnMano()->IsDesenfundada());
}

TEST_F(EstadosJugador, TheModeNeedsTheSkillAndAFireOrderOutsideTheRequestLeavesItWithoutHolstering) {
    // The second soldier has not the skill.
    auto* otro = dynamic_cast<ComporUsuario*>(Bicho("SOLDADO_2")->GetComportamiento());
    COrdenBicho o = Verbo(V_MODO_AGRESIVO);
    mision.AddOrden(Bicho("SOLDADO_2"), o);
    EXPECT_FALSE(otro->IsModoAgresivo());
    EXPECT_EQ(Lineas("ORDEN SOLDADO_2: fin V_MODO_AGRESIVO sin efecto").size(), 1u) << Todo();
    // Switched on while lying, the mode waits in sub-state 0 and the next order ends it.
    compor->GetEstadoPostura().SetModo(2, nullptr);
    Ordena(Verbo(V_MODO_AGRESIVO));
    EXPECT_TRUE(compor->IsModoAgresivo());
    EXPECT_EQ(compor->GetSubEstadoAgresivo(), ComporUsuario::AGR_NINGUNO);
    EXPECT_FALSE(compor->IsAgresivoPedido());
    compor->GetEstadoPostura().SetModo(0, nullptr);
    Ordena(OrdenPunto(V_VETE_A_PUNTO, 350, 150, false));
    EXPECT_NE(compor->GetAccionActual(), nullptr) << Todo();
    EXPECT_FALSE(compor->IsModoAgresivo());
}

// A killed soldier: his record still refreshes, so the terminal reads him fallen; his eyes close with
// their lists emptied; the door he was going through and the window he stood at are free again. Both
// ways of dying let go: a wound that plays out over ticks and a blast that settles on the hit.
TEST_F(EstadosJugador, AKilledSoldierReadsFallenClosesHisEyesAndLetsGoOfWhatHeUsed) {
    struct Caso {
        const char* que;
        int32_t causa;
    };
    for (const Caso& c : {Caso{"a rifle shot, played out", 4}, Caso{"an explosion, settled on the hit", 11}}) {
        SCOPED_TRACE(c.que);
        mision.Free();
        trazas.clear();
        mision.Init();
        ASSERT_EQ(mision.LoadMIS(7, true), 0) << Todo();
        PreparaSoldado();
        Tick(2);
        CBicho* centinela = Bicho("CENTINELA");
        CBicho* puerta = Bicho("PUERTA_SOTANO");
        CBicho* ventana = Bicho("VENTANA_CASA");
        auto* hoja = puerta ? dynamic_cast<ComporPuerta*>(puerta->GetComportamiento()) : nullptr;
        ASSERT_TRUE(centinela && ventana && hoja);
        Vista* vista = soldado->GetVista();
        ASSERT_NE(vista, nullptr);
        vista->Activa(true);
        vista->AddVisto(centinela);
        ASSERT_FALSE(vista->GetVistos().empty());
        soldado->SetObjetoEnUso(puerta, 0);
        soldado->SetPuerta(puerta);
        soldado->SetVentana(ventana);
        ASSERT_EQ(hoja->GetUsuarios(), 1);
        ASSERT_EQ(soldado->m_pPuerta, puerta);
        ASSERT_EQ(soldado->m_pVentana, ventana);
        EXPECT_EQ(compor->GetInfo().bloque.retrato[0], 0);

        soldado->SetVida(100);
        CDatosImpacto d;
        d.fuente = centinela;
        d.causa.Set(c.causa, -1, centinela);
        std::memcpy(d.pos, centinela->GetPosicion(), sizeof d.pos);
        d.sector = centinela->GetSector();
        soldado->RecibeMensaje(MSG_IMPACTO, &d);
        ASSERT_TRUE(TickHasta([&] { return (soldado->GetFlags(11) & EST_MUERTO) != 0; }, 300)) << Todo();
        Tick(50);

        struct Suelto {
            const char* que;
            bool hecho;
        };
        const Suelto sueltos[] = {
            {"the portrait codes read fallen", compor->GetInfo().bloque.retrato[0] == 8 &&
                                                   compor->GetInfo().bloque.retrato[1] == 8},
            {"the sight is off", !vista->IsActiva()},
            {"the door has no user", hoja->GetUsuarios() == 0 && !soldado->GetObjetoEnUso(nullptr)},
            {"he no longer holds the door", soldado->m_pPuerta == nullptr},
            {"he no longer stands at the window", soldado->m_pVentana == nullptr},
            {"the trace says the door is let go", Lineas("Muerte SOLDADO_1: deja PUERTA_SOTANO").size() == 1},
            {"the trace says the window is let go", Lineas("Muerte SOLDADO_1: deja VENTANA_CASA").size() == 1},
        };
        for (const Suelto& s : sueltos)
            EXPECT_TRUE(s.hecho) << s.que << "\n" << Todo();
        // The lists empty at the sense's next look, whenever the body gets one.
        vista->Update();
        vista->Update();
        EXPECT_TRUE(vista->GetVistos().empty());
        EXPECT_TRUE(vista->GetEnCono().empty());
    }
}

// A prisoner's suit hides the unit only inside its prison, the mission's zone it names.
TEST_F(EstadosJugador, APrisonersSuitIsSuspiciousOutsideItsZoneAndPassesInside) {
    for (const char* n : {"NINO_1", "CENTINELA", "CENTINELA_2"})
        if (CBicho* b = GetMundo()->FindBicho(n)) GetMundo()->RemoveBichoListas(b, 0xFFFFu);
    ASSERT_NE(g_pGestorZonasMapa, nullptr) << "the mission's zones reach the floors below its script";
    const int32_t salida = g_pGestorZonasMapa->FindZona("SALIDA");
    ASSERT_GE(salida, 0);
    CDatosTrajeMapa d;
    d.tipoTraje = CDatosTrajeMapa::PRESO, d.zonaPrision = salida;
    CBicho traje;
    traje.Init("TRAJE_PRESO", "NEUTRAL", "");
    traje.SetTipoObjeto(TPB_TRAJEGENERICO, &d);
    compor->SetTraje(&traje);
    soldado->Flags(3) &= ~0x2u;
    Tick();
    EXPECT_EQ(soldado->GetFlags(3) & 0x2u, 0x2u) << "out of the prison he is noticed";
    Coloca("SOLDADO_1", 750, 150, 60);
    Tick();
    ASSERT_TRUE(g_pGestorZonasMapa->IsBichoEnZona(soldado, salida));
    EXPECT_EQ(soldado->GetFlags(3) & 0x2u, 0u) << "inside it he passes";
    compor->SetTraje(nullptr);
    soldado->Flags(3) |= 0x2u;
    Tick();
    EXPECT_EQ(soldado->GetFlags(3) & 0x2u, 0x2u) << "without the suit the zone does nothing";
}

// A snow suit or a uniform that wears out is worn a unit of its stack at a time, a tick of wear a tick;
// worn through it is taken off and leaves the unit. Suits that keep, and a unit the wear spares, keep it.
TEST_F(EstadosJugador, AWearingSuitLosesItsUnitsTickByTickAndGoesWhenWornThrough) {
    struct Caso {
        const char* nombre;
        int32_t tipo, trapos;
        uint32_t deteccion; // bits set on the unit's detection word
        bool gasta;
    };
    const Caso casos[] = {
        {"uniforme", CDatosTrajeMapa::UNIFORME, 6, 0, true},
        {"traje de nieve", CDatosTrajeMapa::NIEVE, 6, 0, true},
        {"uniforme que no se gasta", CDatosTrajeMapa::UNIFORME, -1, 0, false},
        {"traje de buzo", CDatosTrajeMapa::BUZO, 6, 0, false},
        {"experto en disfraces", CDatosTrajeMapa::UNIFORME, 6, 0x100u, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CDatosTrajeMapa d;
        d.tipoTraje = c.tipo, d.trapos = c.trapos, d.traposPorUnidad = 3, d.cantidad = 2;
        CBicho traje;
        traje.Init("TRAJE_PRUEBA", "NEUTRAL", "");
        traje.SetTipoObjeto(TPB_TRAJEGENERICO, &d);
        trazas.clear();
        soldado->AddItem(&traje, false, -1, -1);
        ASSERT_EQ(traje.GetPortador(), soldado);
        const uint32_t antes = soldado->GetFlags(3);
        soldado->Flags(3) |= c.deteccion;
        compor->SetTraje(&traje);
        std::vector<int32_t> cantidades;
        for (int t = 0; t < 6; ++t) {
            Tick();
            cantidades.push_back(d.cantidad);
        }
        if (c.gasta) {
            // 5 4 3 | 2 1 0: the second unit goes once less than one unit's wear is left.
            EXPECT_EQ(cantidades, (std::vector<int32_t>{2, 2, 2, 1, 1, 1}));
            EXPECT_EQ(d.trapos, 0);
            EXPECT_EQ(compor->GetTrajeVestido(), nullptr);
            EXPECT_EQ(traje.GetPortador(), nullptr) << "out of the inventory";
            EXPECT_EQ(Lineas("Usuario SOLDADO_1: TRAJE_PRUEBA se gasta").size(), 1u) << Todo();
        } else {
            EXPECT_EQ(d.trapos, c.trapos);
            EXPECT_EQ(compor->GetTrajeVestido(), &d);
            compor->SetTraje(nullptr);
            soldado->RemoveItem(&traje);
        }
        soldado->Flags(3) = antes;
    }
}

TEST_F(EstadosJugador, ASuitDressesTheUnitAndItsDummyInItsLookAndTakingItOffUndressesThem) {
    Animador* anim = soldado->GetAnimador();
    ASSERT_NE(anim, nullptr);
    const int32_t fusilero = GetAspectoPorNombre("Fusilero");
    ASSERT_TRUE(soldado->TieneAspecto(fusilero));
    struct Caso {
        const char* nombre;
        int32_t tipo;
        const char* aspecto;
        int32_t visto; // the look the unit shows while wearing it
    };
    const Caso casos[] = {
        {"uniforme de fusilero", CDatosTrajeMapa::UNIFORME, "Fusilero", fusilero},
        // Neither the suit's look nor the fallbacks are in the demo soldier's figure: he keeps his own.
        {"traje de buzo", CDatosTrajeMapa::BUZO, "Buzo", 0},
        {"traje sin aspecto", CDatosTrajeMapa::NIEVE, "Default", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CDatosTrajeMapa d;
        d.tipoTraje = c.tipo, d.trapos = -1, d.aspecto = GetAspectoPorNombre(c.aspecto);
        CBicho traje;
        traje.Init("TRAJE_PRUEBA", "NEUTRAL", "");
        traje.SetTipoObjeto(TPB_TRAJEGENERICO, &d);
        compor->SetTraje(&traje);
        EXPECT_EQ(anim->GetAspecto(), c.visto);
        CDummy* dummy = GetDummyBicho(soldado);
        if (dummy && dummy->animador) {
            EXPECT_EQ(dummy->animador->GetAspecto(), c.visto);
        }
        compor->SetTraje(nullptr);
        EXPECT_EQ(anim->GetAspecto(), 0);
        if (dummy && dummy->animador) {
            EXPECT_EQ(dummy->animador->GetAspecto(), 0);
        }
    }
}
