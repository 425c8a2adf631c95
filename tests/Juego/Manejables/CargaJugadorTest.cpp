// Reading a player unit's behaviour from its description: the required blocks, the footstep codes,
// the hot key and the events; and the run, speed and path rules of its go services.
#include "../Mundo/EntornoMundo.h"

#include "Juego/Caminos/CPathTool.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Sonido/CGestorDatosSonido.h"

namespace {

// The smallest useful description: actions, movement manager, speeds and general data, but no
// .INFOSONIDO, so it does not load by itself. Tests append the sound block and whatever keys they
// are about, and the expected speeds further down (3.5 on foot, 7 running, 3.8 swimming fast, 3
// diving fast) are read from here.
constexpr const char* kBase =
    ".ACCIONES ( ( AUGoTo [ ] ) ) .GESTOR_MOVIMIENTO [ ] "
    ".VELOCIDADES [ .ANDAR 3.5 .CORRER 7 .NADAR 2.9 .NADAR_RAPIDO 3.8 .BUCEAR 2 .BUCEAR_RAPIDO 3 ] "
    ".INFOGENERAL [ .VIDA 100 ] ";

// Packs four characters with the first in the lowest byte, so "PARA" becomes 0x41524150. The text
// must have at least four characters; the cast to uint8_t keeps a negative char from spreading its
// sign into the higher bytes.
uint32_t Codigo(const char* c) {
    return uint32_t(uint8_t(c[0])) | uint32_t(uint8_t(c[1])) << 8 | uint32_t(uint8_t(c[2])) << 16 |
           uint32_t(uint8_t(c[3])) << 24;
}

// Adds the path tools to the test world, since the go services work with paths. They are set up
// after the world and released before it.
class CargaJugador : public EntornoMundo {
protected:
    void SetUp() override {
        EntornoMundo::SetUp();
        ASSERT_EQ(InitPathTools(450), 0);
    }
    void TearDown() override {
        FreePathTools();
        EntornoMundo::TearDown();
    }
    // Wraps the keys in one outer block, parses it and returns the load's own result, 0 for
    // success and 1 for failure. The cast is there because Load takes a non-const node.
    int32_t Carga(ComporUsuario& c, const std::string& claves) {
        return c.Load(const_cast<CNodoEtiqueta*>(Doc("[ " + claves + " ]")));
    }
};

} // namespace

TEST_F(CargaJugador, RequiredBlocksAndUnknownActionsFailTheLoad) {
    // Each failing row has one thing wrong or left out. The stun time is accepted up to and
    // including 15000, while -1 and 15001 are refused. That accepted row has no .ACCIONES, so a
    // unit without actions still loads.
    const struct {
        const char* nombre;
        std::string claves;
        int32_t resultado;
    } casos[] = {
        {"completo", std::string(kBase) + ".INFOSONIDO [ .TIPOSONIDO PERSONA ]", 0},
        {"sin INFOSONIDO", kBase, 1},
        {"sonido desconocido", std::string(kBase) + ".INFOSONIDO [ .TIPOSONIDO GATO ]", 1},
        {"accion desconocida",
         std::string(kBase) + ".ACCIONES2 ( ( AUNoExiste [ ] ) ) .INFOSONIDO [ .TIPOSONIDO PERRO ]", 1},
        {"sin GESTOR_MOVIMIENTO",
         ".ACCIONES ( ( AUGoTo [ ] ) ) .VELOCIDADES [ ] .INFOGENERAL [ ] .INFOSONIDO [ .TIPOSONIDO PERRO ]",
         1},
        {"sin VELOCIDADES", ".GESTOR_MOVIMIENTO [ ] .INFOGENERAL [ ] .INFOSONIDO [ .TIPOSONIDO PERRO ]", 1},
        {"cuadricula corta",
         ".GESTOR_MOVIMIENTO [ ] .VELOCIDADES [ ] .INFOGENERAL [ .INFOCUADRICULA ( 4 4 ) ] .INFOSONIDO [ "
         ".TIPOSONIDO PERRO ]",
         1},
        {"tiempo de atontar al limite",
         ".GESTOR_MOVIMIENTO [ ] .VELOCIDADES [ ] .INFOGENERAL [ .TICKS_QUE_ATONTA 15000 ] .INFOSONIDO [ "
         ".TIPOSONIDO PERRO ]",
         0},
        {"tiempo de atontar negativo",
         ".GESTOR_MOVIMIENTO [ ] .VELOCIDADES [ ] .INFOGENERAL [ .TICKS_QUE_ATONTA -1 ] .INFOSONIDO [ "
         ".TIPOSONIDO PERRO ]",
         1},
        {"tiempo de atontar excesivo",
         ".GESTOR_MOVIMIENTO [ ] .VELOCIDADES [ ] .INFOGENERAL [ .TICKS_QUE_ATONTA 15001 ] .INFOSONIDO [ "
         ".TIPOSONIDO PERRO ]",
         1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ComporUsuario compor;
        EXPECT_EQ(Carga(compor, c.claves), c.resultado);
        EXPECT_EQ(compor.IsCargado(), c.resultado == 0);
        // A failed load must leave nothing half built. In the rows based on kBase a valid action
        // list comes before the fault, and it still has to be gone afterwards.
        if (c.resultado) {
            EXPECT_TRUE(compor.GetAcciones().empty());
            EXPECT_EQ(compor.GetGestorMovimiento(), nullptr);
        }
    }
}

TEST_F(CargaJugador, FootstepsHotKeyAndEventsComeFromTheDescription) {
    ComporUsuario c;
    ASSERT_EQ(
        Carga(c, std::string(kBase) +
                     ".INFOSONIDO [ .TIPOSONIDO PERSONA .SONIDOSUNIFORME [ .ANDAR 15 .CORRER 0 .NADAR 20 ] ] "
                     ".EVENTO_PARA_HACERME_MANEJABLE MANE .EVENTO_LANZA_PARACAIDAS_LLEGADA_SUELO PARA"),
        0);
    // The normal set starts at index 0 and the uniform set at index 5. In the uniform set 20
    // becomes AN20, 0 gives code 0, and 15 gives the error code, as does a gait that is not
    // mentioned.
    const auto* pasos = static_cast<const uint32_t*>(c.GetSonidosPaso());
    EXPECT_EQ(pasos[0], CodigoSonido("AN10")) << "the normal set keeps its defaults";
    EXPECT_EQ(pasos[5], CodigoSonido("ERR "));
    EXPECT_EQ(pasos[6], 0u);
    EXPECT_EQ(pasos[7], CodigoSonido("AN20"));
    EXPECT_EQ(pasos[8], CodigoSonido("ERR ")) << "an absent gait reads -1";
    // No .KEY was given, and '/' is the character just before '0', which is where -1 lands when
    // counted from '0'. The second unit below has .KEY 3 and gets '3'.
    EXPECT_EQ(c.GetTeclaRapida(), '/');
    // Both event keys are present, and the getter returns the parachute landing one, not MANE.
    EXPECT_EQ(c.GetEventoManejable(), Codigo("PARA"));

    ComporUsuario d;
    ASSERT_EQ(Carga(d, ".ACCIONES ( ) .GESTOR_MOVIMIENTO [ ] .VELOCIDADES [ ] .INFOGENERAL [ .KEY 3 ] "
                       ".INFOSONIDO [ .TIPOSONIDO PERRO ]"),
              0);
    EXPECT_EQ(d.GetTeclaRapida(), '3');
    EXPECT_EQ(static_cast<const uint32_t*>(d.GetSonidosPaso())[0], CodigoSonido("PAPE"));
}

TEST_F(CargaJugador, RunSpeedAndPathRulesOfTheGoServices) {
    CBicho b;
    b.Init("JUGADOR", "ALIADO", "");
    // The unit owns its behaviour.
    auto* nuevo = new ComporUsuario;
    ComporUsuario& c = *nuevo;
    ASSERT_EQ(Carga(c, std::string(kBase) +
                           ".INFOSONIDO [ .TIPOSONIDO PERSONA ] .SALTA_VALLAS 1 .SALTA_ACANTILADOS 1"),
              0);
    ASSERT_EQ(b.SetComportamiento(nuevo), 0);
    struct Caso {
        const char* nombre;
        int32_t situacion, postura;
        bool transporta;
        uint8_t correrPedido, correr;
        float velocidad;
        int32_t tipo;
        uint32_t flags;
    };
    // Running is refused when crouched (posture 4) or carrying, so the speed falls back to 3.5.
    // Granted on foot, it turns flags 0x114A into 0x135A, which adds 0x210. Lying down reads -1,
    // as kBase has no crawling speed, and situation 19 reads 0.
    const Caso casos[] = {
        {"a pie andando", 1, 0, false, 0, 0, 3.5f, 0, 0x114A},
        {"a pie corriendo", 1, 0, false, 1, 1, 7.0f, 0, 0x135A},
        {"agachado no corre", 1, 4, false, 1, 0, 3.5f, 0, 0x114A},
        {"cargando no corre", 1, 0, true, 1, 0, 3.5f, 0, 0x114A},
        {"nadando corre rapido", 5, 0, false, 1, 1, 3.8f, 2, 0},
        {"buceando corre rapido", 6, 0, false, 1, 1, 3.0f, 1, 12352},
        {"situacion 19 quieta", 19, 0, false, 0, 0, 0.0f, 0, 0},
        {"tumbado se arrastra", 11, 0, false, 0, 0, -1.0f, 3, 0x114A},
    };
    CBicho carga;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // All three inputs are set again for every row, so no posture or load carries over from
        // the row before.
        b.m_modoMovimiento = k.situacion;
        c.GetEstadoPostura().SetModo(k.postura, nullptr);
        c.SetObjetoTransportado(k.transporta ? &carga : nullptr);
        // The permitted value, not the requested one, goes on to the speed and the flags, so a
        // refused run is also planned as a walk.
        const uint8_t correr = c.GetCorrerPermitido(k.correrPedido);
        EXPECT_EQ(correr, k.correr);
        EXPECT_FLOAT_EQ(c.GetVelocidadActual(correr), k.velocidad);
        EXPECT_EQ(c.GetTipoMovimiento(), k.tipo);
        EXPECT_EQ(c.GetFlagsCamino(correr), k.flags);
    }
    // Hidden in a hiding place, whatever it is asked.
    b.Flags(3) |= 0x20u;
    EXPECT_EQ(c.GetTipoMovimiento(), 6);
    EXPECT_EQ(c.GetFlagsCamino(1), 75u);
}

TEST_F(CargaJugador, TheGoServicesSearchByTheTargetsGroundAndTheUnitsOwnRules) {
    CBicho b;
    b.Init("JUGADOR", "ALIADO", "");
    auto* nuevo = new ComporUsuario;
    ComporUsuario& c = *nuevo;
    // This unit may use special fences, hence the 0x20 in every expected value below; it has
    // neither of the jumping keys of the previous test.
    ASSERT_EQ(Carga(c, std::string(kBase) + ".INFOSONIDO [ .TIPOSONIDO PERSONA ] .USA_VALLAS_ESPECIALES 1"),
              0);
    ASSERT_EQ(b.SetComportamiento(nuevo), 0);
    CSector tierra, agua, orilla;
    agua.medio = MEDIO_AGUA;
    orilla.medio = MEDIO_ORILLA;
    struct Caso {
        const char* nombre;
        int32_t situacion;
        const CSector* destino;
        uint8_t correr;
        int32_t tipo;
        uint32_t flags;
    };
    // 0x114A walking on foot; 0x40 interior doors and 0x20 special fences always; 0x400 cliffs into water.
    const Caso casos[] = {
        {"a pie a tierra", 1, &tierra, 0, 0, 0x114A | 0x20},
        {"a pie al agua", 1, &agua, 0, 4, 0x114A | 0x20 | 0x400},
        {"tumbado a la orilla", 11, &orilla, 0, 4, 0x114A | 0x20 | 0x400},
        {"nadando al agua", 5, &agua, 1, 2, 0x20 | 0x40},
        {"nadando a tierra", 5, &tierra, 1, 4, 0x20 | 0x40},
        {"buceando", 6, &agua, 0, 1, 12352 | 0x20},
        {"sin sector", 1, nullptr, 0, 0, 0x114A | 0x20},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        b.m_modoMovimiento = k.situacion;
        // Starts at -1, a type that no row expects, so an output left unwritten would show.
        int32_t tipo = -1;
        uint32_t flags = 0;
        c.GetOpcionesCamino(k.destino, k.correr, &tipo, &flags);
        EXPECT_EQ(tipo, k.tipo);
        EXPECT_EQ(flags, k.flags);
    }
    // Hidden: the automatic movement type and its flags, with the flags every go search adds.
    b.m_modoMovimiento = 1;
    b.Flags(3) |= 0x20u;
    int32_t tipo = -1;
    uint32_t flags = 0;
    c.GetOpcionesCamino(&tierra, 0, &tipo, &flags);
    EXPECT_EQ(tipo, 6);
    // 75 already contains 0x40, so only 0x20 is really added and the result is 107.
    EXPECT_EQ(flags, 75u | 0x20u | 0x40u);
}

TEST_F(CargaJugador, AKitHealsAQuarterOfTheMaximumAndAViewOpensOnceForTwoImpacts) {
    CBicho b;
    b.Init("JUGADOR", "ALIADO", "");
    auto* nuevo = new ComporUsuario;
    ASSERT_EQ(Carga(*nuevo, std::string(kBase) + ".INFOSONIDO [ .TIPOSONIDO PERSONA ]"), 0);
    ASSERT_EQ(b.SetComportamiento(nuevo), 0);
    const int32_t max = b.GetVidaMaxima();
    ASSERT_GE(max, 100);
    // With a maximum of 100 the kit gives 25: 40 becomes 65 and 0 becomes 25, but 90 stops at 100
    // rather than reaching 115. The quarter is an integer division.
    for (auto [antes, despues] : {std::pair{max - 10, max}, {40, 40 + max / 4}, {0, max / 4}}) {
        b.SetVida(antes);
        nuevo->CuraBotiquin(&b);
        EXPECT_EQ(b.GetVida(), despues) << antes;
    }
    // Counts do not add up: a second call with 2 still reads 165, not 330, and a call with 1
    // brings the count down to 97.
    nuevo->AbreVistaDramatica(2, true);
    EXPECT_EQ(nuevo->GetCuentaVistaDramatica(), 165);
    nuevo->AbreVistaDramatica(2, false);
    EXPECT_EQ(nuevo->GetCuentaVistaDramatica(), 165);
    nuevo->AbreVistaDramatica(1, false);
    EXPECT_EQ(nuevo->GetCuentaVistaDramatica(), 97);
    nuevo->CierraVistaDramatica();
    EXPECT_FALSE(nuevo->IsVistaDramaticaAbierta());
}

TEST_F(CargaJugador, ASmallUnitIsFlaggedSmallSwimsAtItsSuitsSpeedsAndOwnsItsSweep) {
    CBicho b;
    b.Init("JUGADOR", "ALIADO", "");
    auto* nuevo = new ComporUsuario;
    // Each swimming and diving gait has its own number with and without the suit, so a speed taken
    // from the wrong key cannot pass by chance.
    ASSERT_EQ(Carga(*nuevo, ".ACCIONES ( ) .GESTOR_MOVIMIENTO [ ] .INFOSONIDO [ .TIPOSONIDO PERSONA ] "
                            ".VELOCIDADES [ .NADAR 2.9 .NADAR_RAPIDO 3.8 .BUCEAR 2 .BUCEAR_RAPIDO 3 "
                            ".NADAR_TRAJE_BUZO 4 .NADAR_RAPIDO_TRAJE_BUZO 5 .BUCEAR_TRAJE_BUZO 6 "
                            ".BUCEAR_RAPIDO_TRAJE_BUZO 7 ] .INFOGENERAL [ .VIDA 100 .CANIJO 1 ]"),
              0);
    ASSERT_EQ(b.SetComportamiento(nuevo), 0);
    // The .CANIJO key of the description shows up as a flag on the unit itself, checked once the
    // behaviour has been attached to it.
    EXPECT_NE(b.GetFlags(1) & 0x200u, 0u) << "small units pass where only they may";
    EXPECT_TRUE(nuevo->GetRafaga().IsValida());

    // The suit is an ordinary object whose map data says that it is a diving suit; that type is
    // what selects the .._TRAJE_BUZO speeds.
    CDatosTrajeMapa d;
    d.tipoTraje = CDatosTrajeMapa::BUZO;
    CBicho traje;
    traje.Init("TRAJE_BUZO", "NEUTRAL", "");
    traje.SetTipoObjeto(TPB_TRAJEGENERICO, &d);
    const int32_t pasos[4] = {CComportamiento::PASO_NADAR, CComportamiento::PASO_NADAR_RAPIDO,
                              CComportamiento::PASO_BUCEAR, CComportamiento::PASO_BUCEAR_RAPIDO};
    const float sinTraje[4] = {2.9f, 3.8f, 2.0f, 3.0f}, conTraje[4] = {4.0f, 5.0f, 6.0f, 7.0f};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(nuevo->GetVelocidad(pasos[i]), sinTraje[i]) << i;
    nuevo->SetTraje(&traje);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(nuevo->GetVelocidad(pasos[i]), conTraje[i]) << i;
    // Taking the suit off brings the plain speed back, 2.9 instead of 4, so wearing it does not
    // overwrite the loaded values.
    nuevo->SetTraje(nullptr);
    EXPECT_FLOAT_EQ(nuevo->GetVelocidad(pasos[0]), sinTraje[0]);
}
