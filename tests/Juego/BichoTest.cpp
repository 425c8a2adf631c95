#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/UtilesCompor/Inventario/CCuadriculaInventario.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Volumenes/VolumenesBasicos.h"
#include "FlujoPrueba.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/LittleEndian.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
// A world of two scenarios, each with one flat floor sector at height 2.
class CMundoPrueba : public CServiciosMundo {
public:
    // Only the addresses of these two ints are used, one as the identity of each scenario's
    // sector; the world compares them and never reads through them.
    int sectores[2] = {};
    // Side and scenario changes in the order they arrive, as text such as "bando+4" or "escenario
    // -1>1", so a test can check both the last change and the balance of entries and exits.
    std::vector<std::string> sucesos;
    CSector* Sector(int i) { return reinterpret_cast<CSector*>(&sectores[i]); }

    int32_t GetNumEscenario(const char* n) override {
        return std::string(n) == "Escena1" ? 0 : std::string(n) == "Escena2" ? 1 : -1;
    }
    bool IsEscenarioValido(int32_t e) override { return e == 0 || e == 1; }
    int32_t GetEscenarioSector(const CSector* s) override {
        return s == Sector(0) ? 0 : s == Sector(1) ? 1 : -1;
    }
    CSector* GetSectorBajo(int32_t e, const float*) override {
        return IsEscenarioValido(e) ? Sector(e) : nullptr;
    }
    // One fixed height for every point, chosen to differ from the z of 3 in BASE, so a unit put on
    // the floor can be told from one left where its description says.
    float GetAlturaPlano(const CSector*, float, float) override { return 2.0f; }
    void RegistraEnBando(CBicho*, int32_t b) override { sucesos.push_back("bando+" + std::to_string(b)); }
    void QuitaDeBando(CBicho*, int32_t b) override { sucesos.push_back("bando-" + std::to_string(b)); }
    void CambiaEscenario(CBicho*, int32_t de, int32_t a) override {
        sucesos.push_back("escenario " + std::to_string(de) + ">" + std::to_string(a));
    }
};

std::vector<std::string>* g_orden = nullptr;

struct CMotorPrueba : CMotor {
    // What the engine answers when asked to place the unit; a test sets it to false to play a
    // refused teleport.
    bool colocaOk = true;
    void Update() override { g_orden->push_back("motor"); }
    bool TeletransportaSimple(CSector*, const float*, uint32_t, int32_t) override { return colocaOk; }
};
struct CComporPrueba : CComportamiento {
    // Message codes in order of arrival, kept apart from the step list so that a message does not
    // disturb the checks on update order.
    std::vector<int32_t> mensajes;
    void Tick() override { g_orden->push_back("comportamiento"); }
    void RecibeMensaje(int32_t codigo, void*) override { mensajes.push_back(codigo); }
    void OnTeletransporte() override { g_orden->push_back("teletransporte"); }
};
struct CImpactosPrueba : CGestorImpactos {
    // Counts the notices alone; the step itself goes to the shared list, so being told of an
    // impact and being updated can be checked separately.
    int avisos = 0;
    void AvisaImpacto(void*) override { avisos++; }
    void Update() override { g_orden->push_back("impactos"); }
};
struct CHuellasPrueba : CHuellasLogicas {
    void Update() override { g_orden->push_back("huellas"); }
};
struct CAnimadorPrueba : Animador {
    void UpdatePose(CSector*, uint32_t, const float*, int32_t) override { g_orden->push_back("pose"); }
};

class Bicho : public ::testing::Test {
protected:
    void SetUp() override {
        InitTablasFactoria();
        SetServiciosMundo(&mundo);
        parser.Init();
        // Points at this fixture's own list, which is new for every test, so steps from an earlier
        // test cannot show up in a comparison.
        g_orden = &orden;
        plat::SetCapturaTraza(
            [](const char* l, void* u) { static_cast<std::vector<std::string>*>(u)->push_back(l); }, &trazas);
    }
    void TearDown() override {
        // The sink writes into trazas and the world is a member, so both hooks are cleared before
        // the fixture is destroyed. Units declared in a test body end earlier, while the world can
        // still log their leaving a side.
        plat::SetCapturaTraza(nullptr, nullptr);
        SetServiciosMundo(nullptr);
        for (auto* d : documentos)
            parser.Release(d);
    }
    // A record read back into a fresh unit of its name with `valor` put at `donde`: whether the trace
    // refused a value with `motivo`, and the read's result in *r.
    bool Rechaza(std::vector<uint8_t> bytes, size_t donde, uint32_t valor, const char* motivo,
                 int32_t* r = nullptr) {
        // bytes is a copy, so each call damages a fresh record and the caller's good one can be
        // used for the next case.
        le::Store32(&bytes[donde], valor);
        CBicho leido;
        leido.SetNombre("SOLDADO_1");
        CFlujoPrueba lectura(bytes);
        // Cleared just before the read, so a refusal left by an earlier case cannot count for this
        // one.
        trazas.clear();
        const int32_t leida = leido.SerializeRegistro(0, &lectura);
        if (r) *r = leida;
        // Both texts must be in the same trace line; a range complaint about some other field does
        // not count as a refusal for this reason.
        bool rechazada = false;
        for (const std::string& l : trazas)
            rechazada = rechazada || (l.find(motivo) != std::string::npos &&
                                      l.find("fuera de rango en la partida") != std::string::npos);
        return rechazada;
    }
    CNodoEtiqueta* Nodo(const std::string& texto) {
        CFicheroEtiquetas* d = parser.ParseTexto(texto.c_str(), nullptr);
        EXPECT_NE(d, nullptr) << texto;
        if (!d) return nullptr;
        documentos.push_back(d);
        return d->GetRaiz();
    }
    // A unit that owns one stand-in of every stepped component.
    void Equipa(CBicho& b, CComporPrueba** compor = nullptr, CImpactosPrueba** impactos = nullptr) {
        // The components are handed over as raw pointers and belong to the unit from then on. The
        // optional outputs only let a test look at them, and must not be used after b has ended.
        b.Init("UNIDAD", "ALIADO", "");
        auto* c = new CComporPrueba;
        b.SetComportamiento(c);
        b.SetMotor(new CMotorPrueba);
        auto* i = new CImpactosPrueba;
        b.SetGestorImpactos(i);
        b.SetHuellasLogicas(new CHuellasPrueba);
        if (compor) *compor = c;
        if (impactos) *impactos = i;
    }

    CMundoPrueba mundo;
    CGestorParser parser;
    std::vector<CFicheroEtiquetas*> documentos;
    std::vector<std::string> orden, trazas;
};

// The keys without the enclosing brackets, so each test can append its own before closing the
// block. TOKEN and POS are the two that a description without a template unit cannot lack.
const char* const BASE = ".TOKEN SOLDADO_1 .POS [ .ESC Escena1 .XYZ ( 1 2 3 ) ]";
} // namespace

TEST_F(Bicho, UnitDescriptionMakesItsComponentsByClassName) {
    CBicho b;
    ASSERT_EQ(b.Load(Nodo(std::string("[ ") + BASE +
                          " .BANDO ALEMAN .VIDA 80 .VOLCOLISION ( Cilindro [ .ALTURA 40 .RADIO 8 ] )"
                          " .ZONASELECCION ( Cilindro [ .RADIO 10 ] ) .MOTOR ( MotorObjeto [ ] )"
                          " .COMPORTAMIENTO ( ComporGenerico [ ] ) .ANGULO 90 .TIPOCOLISION PEATON ]"),
                     nullptr),
              0);
    EXPECT_TRUE(b.IsInicializado());
    EXPECT_STREQ(b.GetNombre(), "SOLDADO_1");
    EXPECT_EQ(b.GetBando(), 2);
    EXPECT_EQ(b.GetVidaMaxima(), 80);
    EXPECT_EQ(b.GetVida(), 80);
    // Angles are a full turn spread over 32 bits: 90 / 360 of 2^32 is 1073741824, or 0x40000000.
    EXPECT_EQ(b.GetAngulo(), 0x40000000u);
    EXPECT_EQ(b.GetEscenario(), 0);
    EXPECT_EQ(b.GetSector(), mundo.Sector(0));
    EXPECT_EQ(b.GetPosicion()[2], 2.0f); // put on the floor plane (not FLOTANDO)
    // The spelling's case counts for this key: PEATON gives 4 here, while peaton gives 5 in the
    // values table below.
    EXPECT_EQ(b.m_tipoColision, 4);
    EXPECT_STREQ(GetNombreVolumenColision(b.GetVolumenColision()), "Cilindro");
    EXPECT_STREQ(GetNombreVolumenEspecial(b.GetZonaSeleccion()), "Cilindro");
    EXPECT_STREQ(GetNombreMotor(b.GetMotor()), "MotorObjeto");
    EXPECT_STREQ(GetNombreCompor(b.GetComportamiento()), "ComporGenerico");
    EXPECT_EQ(b.GetComportamiento()->GetBicho(), &b);
    EXPECT_EQ(b.GetMotor()->GetBichoMotor(), &b);
}

TEST_F(Bicho, DescriptionEdgeCases) {
    struct Caso {
        std::string claves;
        int resultado;
    };
    // An unknown class name is mostly passed over with result 0, whereas a known class that lacks
    // its parameter block fails the load. ANIMADOR is stricter, since animador2d with a small
    // first letter fails. An empty list fails for MOTOR but not for ZONASELECCION.
    const std::vector<Caso> casos = {
        {"", 0},
        {".VOLCOLISION ( Cilindro )", 1},    // a known class without parameters fails
        {".VOLCOLISION ( Cono [ ] )", 0},    // an unregistered class is ignored
        {".ANIMADOR ( animador2d [ ] )", 1}, // not the sprite animator, and not registered
        {".ANIMADOR ( Animador2d [ ] )", 1}, // the sprite animator without a library to open
        {".ANIMADOR ( Animador2d [ .ANI \"NOEXISTE.AN2\" .VOL ( Cilindro [ .RADIO 5 ] ) ] )", 1},
        {".ANIMADOR ( AnimadorHumano [ ] )", 0},
        {".MOTOR ( MotorObjeto )", 1},
        {".MOTOR ( )", 1},
        {".COMPORTAMIENTO ( ComporUsuario )", 1},
        {".COMPORTAMIENTO ( NoExiste [ ] )", 0},
        {".ZONASELECCION ( Escala )", 1},
        {".ZONASELECCION ( )", 0},
        {".VISTA ( VistaTriangular )", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.claves);
        trazas.clear();
        mundo.sucesos.clear();
        {
            // The inner block ends the unit before the side events are added up, so what its
            // destruction logs is part of the balance.
            CBicho b;
            EXPECT_EQ(b.Load(Nodo(std::string("[ ") + BASE + " " + c.claves + " ]"), nullptr), c.resultado);
            EXPECT_EQ(b.IsInicializado(), c.resultado == 0);
            if (c.resultado) {
                // A failed description leaves no component behind and says what failed.
                EXPECT_EQ(b.GetMotor(), nullptr);
                EXPECT_EQ(b.GetComportamiento(), nullptr);
                EXPECT_EQ(b.GetVolumenColision(), nullptr);
                EXPECT_EQ(b.GetZonaSeleccion(), nullptr);
                EXPECT_EQ(b.GetAtenciones(), nullptr);
                // Must be fatal, because front() on an empty list is undefined.
                ASSERT_FALSE(trazas.empty());
                EXPECT_NE(trazas.front().find("SOLDADO_1"), std::string::npos) << trazas.front();
            }
        }
        // Every side registration was undone.
        int balance = 0;
        // rfind with start 0 asks whether the text begins with the prefix. "bando+4" adds one,
        // "bando-4" takes one away and scenario events add nothing, so a unit that joined a side
        // and left it sums to zero.
        for (const auto& s : mundo.sucesos)
            balance += s.rfind("bando+", 0) == 0 ? 1 : s.rfind("bando-", 0) == 0 ? -1 : 0;
        EXPECT_EQ(balance, 0);
    }
}

TEST_F(Bicho, DescriptionValuesTable) {
    struct Caso {
        std::string claves;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // unit only after a successful load.
        void (*comprueba)(const CBicho&);
    };
    // Each row adds keys to BASE and checks what they leave in the unit. HTIP shows the packing:
    // AB becomes 0x41420000, filled with zeros at the low end, and ABCDE loses its fifth letter to
    // give 0x41424344. FLOTANDO keeps the described z of 3 instead of the floor's 2. An unknown
    // side is accepted by the load and ends as 4, the same as no side given.
    const std::vector<Caso> casos = {
        {"",
         [](const CBicho& b) {
             EXPECT_EQ(b.GetBando(), 4);
             EXPECT_EQ(b.GetVidaMaxima(), 150);
             EXPECT_EQ(b.m_tipoColision, 6);
             EXPECT_EQ(b.GetMotor(), nullptr);
             EXPECT_NE(b.GetAtenciones(), nullptr);
             EXPECT_NE(b.GetReferenciaColocacion(), nullptr);
             EXPECT_STREQ(b.m_nombreCara, "SIN_CARA");
         }},
        {".TIPOCOLISION peaton", [](const CBicho& b) { EXPECT_EQ(b.m_tipoColision, 5); }},
        {".TIPOCOLISION ATRAVESABLE", [](const CBicho& b) { EXPECT_EQ(b.m_tipoColision, 7); }},
        {".FLOTANDO 1", [](const CBicho& b) { EXPECT_EQ(b.GetPosicion()[2], 3.0f); }},
        {".COLOR_FLASHEABLE ( 1 2 )", [](const CBicho& b) { EXPECT_EQ(b.m_colorFlash[3], 0); }},
        {".COLOR_FLASHEABLE ( 1 2 3 )", [](const CBicho& b) { EXPECT_EQ(b.m_colorFlash[2], 3); }},
        {".BANDO BANDO3", [](const CBicho& b) { EXPECT_EQ(b.GetBando(), 2); }},
        {".BANDO marciano", [](const CBicho& b) { EXPECT_EQ(b.GetBando(), 4); }},
        {".SONIDOS_ESA esa_espia", [](const CBicho& b) { EXPECT_EQ(b.m_sonidosEsa, 4); }},
        {".TIPOMANEJABLE ESPIA .TIPOCHUSMA nada",
         [](const CBicho& b) {
             EXPECT_EQ(b.m_tipoManejable, 4);
             EXPECT_EQ(b.m_tipoChusma, 9);
         }},
        // The first character goes in the most significant byte, as the text tables pack theirs.
        {".HTIP DXE1", [](const CBicho& b) { EXPECT_EQ(b.m_codigoTexto, 0x44584531u); }},
        {".HTIP ABCDE", [](const CBicho& b) { EXPECT_EQ(b.m_codigoTexto, 0x41424344u); }},
        {".HTIP AB", [](const CBicho& b) { EXPECT_EQ(b.m_codigoTexto, 0x41420000u); }},
        {".PUEDE_CONDUCIR ( WILLIS monta_bando5 PATINETE )",
         [](const CBicho& b) { EXPECT_EQ(b.GetFlags(4), 0x80000001u); }},
        {".ES_BOSS 1 .ANIMADOR ( AnimadorSimple [ ] )",
         [](const CBicho& b) {
             // Only bit 0x40 of the word is compared, so other flags there may change without
             // failing the row. The animator must also carry the matching indicator, which is why
             // the row gives the unit one.
             EXPECT_EQ(b.GetFlags(6) & 0x40, 0x40u);
             EXPECT_EQ(b.GetAnimador()->m_tipoIndicador, 6);
         }},
        {".TIPOTRAZA ALIADO", [](const CBicho& b) { EXPECT_EQ(b.m_tipoTraza, 4); }},
        {".SUBTIPOTRAZA subtipo_3", [](const CBicho& b) { EXPECT_EQ(b.m_subtipoTraza, 4); }},
        {".SUBTIPOTRAZA SUBTIPO_9", [](const CBicho& b) { EXPECT_EQ(b.m_subtipoTraza, 0); }},
        // The grid's kind is the one its frame picture names; no picture, or an unknown one, no kind.
        {".MICUADRICULA [ .DIMCUADX 6 .DIMCUADY 4 .GFXCUAD cuadperr ]",
         [](const CBicho& b) {
             // A fatal check leaves only this lambda, but that is enough to keep the next line
             // from using a null grid.
             ASSERT_NE(b.GetCuadricula(), nullptr);
             EXPECT_EQ(b.GetCuadricula()->GetTipo(), 1);
         }},
        {".MICUADRICULA [ .DIMCUADX 6 .DIMCUADY 4 .GFXCUAD CUADRIC ]",
         [](const CBicho& b) { EXPECT_EQ(b.GetCuadricula()->GetTipo(), 0); }},
        {".MICUADRICULA [ .DIMCUADX 6 .DIMCUADY 4 .GFXCUAD OTRA ]",
         [](const CBicho& b) {
             EXPECT_EQ(b.GetCuadricula()->GetTipo(), CCuadriculaInventario::TIPO_NINGUNO);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.claves);
        CBicho b;
        ASSERT_EQ(b.Load(Nodo(std::string("[ ") + BASE + " " + c.claves + " ]"), nullptr), 0);
        c.comprueba(b);
    }
    // A missing TOKEN or POS fails; a template unit gives the place instead of POS.
    CBicho sinPos, plantilla, hijo;
    EXPECT_EQ(sinPos.Load(Nodo("[ .TOKEN X ]"), nullptr), 1);
    ASSERT_EQ(plantilla.Load(Nodo(std::string("[ ") + BASE + " ]"), nullptr), 0);
    // HIJO has no POS of its own, so its x of 1 can only come from the template, which has to be
    // loaded first.
    EXPECT_EQ(hijo.Load(Nodo("[ .TOKEN HIJO .FLOTANDO 1 ]"), &plantilla), 0);
    EXPECT_EQ(hijo.GetPosicion()[0], 1.0f);
    // Init: an unknown side fails and leaves the unit in side 4's list; long tokens are cut.
    CBicho sinBando;
    // Unlike a description with an unknown side, which loads, Init reports the failure with 1. The
    // 40-letter token checks the cut in the same call: 31 characters remain.
    EXPECT_EQ(sinBando.Init(std::string(40, 'T').c_str(), "MARCIANO", "HABL"), 1);
    EXPECT_FALSE(sinBando.IsInicializado());
    EXPECT_EQ(mundo.sucesos.back(), "bando+4");
    EXPECT_EQ(std::string(sinBando.GetNombre()).size(), 31u);
}

TEST_F(Bicho, UpdateStepsComponentsInOrder) {
    CBicho b;
    Equipa(b);
    // Equipa leaves the animator out, so it is added here for the pose step to appear between
    // behaviour and tracks.
    b.SetAnimadorObjeto(new CAnimadorPrueba);
    b.Update();
    EXPECT_EQ(orden, (std::vector<std::string>{"motor", "comportamiento", "pose", "huellas", "impactos"}));
    orden.clear();
    // With this bit set the engine and the pose are skipped, while behaviour, tracks and impacts
    // still run in the same relative order.
    b.Flags(11) |= EST_FUERA_DE_JUEGO;
    b.Update();
    EXPECT_EQ(orden, (std::vector<std::string>{"comportamiento", "huellas", "impactos"}));
}

TEST_F(Bicho, MessagesReachTheImpactManagerWhileAlive) {
    CBicho b;
    CComporPrueba* compor;
    CImpactosPrueba* impactos;
    Equipa(b, &compor, &impactos);
    b.SetVida(10);
    b.RecibeMensaje(MSG_IMPACTO, nullptr);
    b.RecibeMensaje(50, nullptr);
    // With life at 0 the second impact still reaches the behaviour but not the impact manager.
    // That gives three messages and one notice, and code 50, not being an impact, adds no notice
    // either.
    b.SetVida(0);
    b.RecibeMensaje(MSG_IMPACTO, nullptr);
    EXPECT_EQ(impactos->avisos, 1);
    EXPECT_EQ(compor->mensajes, (std::vector<int32_t>{5, 50, 5}));
    CBicho solo; // no behaviour: the message is dropped
    solo.RecibeMensaje(4, nullptr);
}

TEST_F(Bicho, PlacementTeleportAndSides) {
    CBicho b;
    Equipa(b);
    const float p[3] = {5.0f, 6.0f, 7.0f};
    // Placing the unit resets its placement age to 0, and the Update that follows raises it to 1.
    b.SetPosicion(p, mundo.Sector(1), 123u);
    EXPECT_EQ(b.GetEscenario(), 1);
    EXPECT_EQ(b.m_edadColocacion, 0);
    EXPECT_TRUE(b.GetFlags(11) & EST_COLOCADO);
    b.Update();
    EXPECT_EQ(b.m_edadColocacion, 1);
    // A scenario outside the table changes nothing.
    b.SetPosicionYSector(9, p, nullptr);
    EXPECT_EQ(b.GetEscenario(), 1);
    // The last logged change is still the first placement, from -1, meaning no scenario yet, to 1;
    // the refused call logged nothing.
    EXPECT_EQ(mundo.sucesos.back(), "escenario -1>1");

    CColocacion c;
    EXPECT_EQ(b.GetColocacion(&c), 20);
    EXPECT_EQ(c.angulo, 123u);
    EXPECT_EQ(c.escenario, 1);

    // With an engine, no surface means no teleport and no move.
    const float q[3] = {50.0f, 60.0f, 70.0f};
    // Three teleports to the same point: without a surface, with an engine that refuses, and with
    // one that accepts. The position is checked after the first to show that a refusal leaves the
    // unit where it was.
    EXPECT_FALSE(b.Teletransporta(q, 0, 0, nullptr, 1));
    EXPECT_EQ(b.GetPosicion()[0], 5.0f);
    static_cast<CMotorPrueba*>(b.GetMotor())->colocaOk = false;
    EXPECT_FALSE(b.Teletransporta(q, 0, 0, mundo.Sector(0), 1));
    static_cast<CMotorPrueba*>(b.GetMotor())->colocaOk = true;
    // The earlier Update left step names in the list. Clearing it lets the comparison show that
    // the behaviour was told of the teleport exactly once, and that the two refusals told it
    // nothing further is not tested here.
    orden.clear();
    EXPECT_TRUE(b.Teletransporta(q, 0, 0, mundo.Sector(0), 1));
    EXPECT_EQ(orden, std::vector<std::string>{"teletransporte"});

    // Attachments take only their own kinds, with kind data; the link comes first.
    CBicho suelto, ventana, puerta, enlace;
    int datos = 0;
    ventana.SetTipoObjeto(TPB_VENTANA, &datos);
    puerta.SetTipoObjeto(TPB_PUERTA, &datos);
    enlace.SetTipoObjeto(TPB_ESCALA_SABANA, &datos);
    suelto.Init("SUELTO", "BANDO2", "");
    EXPECT_EQ(suelto.GetBando(), 1);
    // The window slot turns away a door even though it has kind data; just below, the door slot
    // turns away a door whose data is null. Kind and data are both required.
    suelto.SetVentana(&puerta);
    EXPECT_EQ(suelto.GetObjetoEnganchado(), nullptr);
    puerta.SetTipoObjeto(TPB_PUERTA, nullptr);
    suelto.SetPuerta(&puerta);
    EXPECT_EQ(suelto.GetObjetoEnganchado(), nullptr);
    suelto.SetVentana(&ventana);
    suelto.SetEnlace(&enlace);
    // Without an engine a teleport takes the point, and the unit lets go of what it held.
    EXPECT_EQ(suelto.GetObjetoEnganchado(), &enlace);
    EXPECT_TRUE(suelto.Teletransporta(q, 7, 1, mundo.Sector(1), 1));
    EXPECT_EQ(suelto.GetPosicion()[1], 60.0f);
    EXPECT_EQ(suelto.GetEscenario(), 1);
    // The teleport dropped the link, so the window, which the link had been hiding from
    // GetObjetoEnganchado, is returned again.
    EXPECT_EQ(suelto.GetObjetoEnganchado(), &ventana);

    // Alive: soldiers by the dead bit alone, other kinds by dead and destroyed.
    suelto.SetTipoObjeto(TPB_SOLDADO, nullptr);
    // Only the destroyed bit is set and the unit stays the same, so the change of answer below
    // comes from its kind alone.
    suelto.Flags(11) |= EST_DESTRUIDO;
    EXPECT_TRUE(suelto.EstaVivo());
    suelto.SetTipoObjeto(TPB_MANEJABLE, nullptr);
    EXPECT_FALSE(suelto.EstaVivo());
}

TEST_F(Bicho, SelectionZoneOperations) {
    CBicho b;
    ASSERT_EQ(b.Load(Nodo(std::string("[ ") + BASE + " .ZONASELECCION ( Poly3d [ .RECT [ .ANCHURA 4 .LONGITUD 6 ] ] ) ]"), nullptr), 0);
    b.Update();
    const float* antes = b.GetZonaSeleccion()->GetPosicion();
    // The coordinate is copied out first because antes points at the zone held before the change,
    // and that zone may be gone once the cylinder takes its place.
    const float x = antes[0];
    b.SetZonaCilindro(4.0f, 9.0f);
    EXPECT_EQ(b.GetZonaSeleccion()->GetTipo(), 7);
    EXPECT_EQ(b.GetZonaSeleccion()->GetPosicion()[0], x);
    // While bit 0x4 of word 12 is set the zone is locked: the puddle request leaves the very same
    // object in place. Once the bit is cleared, the same request goes through and the type becomes
    // 13.
    b.Flags(12) |= 0x4;
    CVolumenEspecial* bloqueada = b.GetZonaSeleccion();
    b.SetZonaCharco(3);
    EXPECT_EQ(b.GetZonaSeleccion(), bloqueada);
    b.Flags(12) &= ~0x4u;
    b.SetZonaCharco(3);
    EXPECT_EQ(b.GetZonaSeleccion()->GetTipo(), 13);
}

// Sheet ladders, hiding seats and hooks whose first kind-data float is 314 or more only turn their
// zone and carry it to their scenario; every other unit also moves it to itself.
TEST_F(Bicho, SelectionZoneFollowsTheUnitExceptForFixedKinds) {
    struct Caso {
        int32_t tipo;
        float primerValor;
        bool sigue;
    };
    // The two hook rows stand on either side of the limit: 314 keeps the zone fixed and 313.5 lets
    // it follow. The sheet ladder is fixed with a first value of 0, so its kind alone decides, and
    // the ordinary ladder shows that this does not extend to ladders in general.
    const Caso casos[] = {
        {0, 0.0f, true},
        {TPB_ESCALA_SABANA, 0.0f, false},
        {TPB_ASIENTOESCONDITE, 0.0f, false},
        {TPB_GANCHO, 314.0f, false},
        {TPB_GANCHO, 313.5f, true},
        {TPB_ESCALA, 0.0f, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        CBicho b;
        ASSERT_EQ(
            b.Load(Nodo(std::string("[ ") + BASE + " .ZONASELECCION ( Cilindro [ .RADIO 10 ] ) ]"), nullptr),
            0);
        float datos[2] = {c.primerValor, 0.0f};
        b.SetTipoObjeto(c.tipo, datos);
        const float lejos[3] = {500.0f, 600.0f, 2.0f};
        // The zone is pushed far from the unit so that following and staying give different
        // coordinates: about 1 and 2 for a zone that follows, 500 and 600 for one that stays.
        b.GetZonaSeleccion()->SetPosicion(lejos);
        b.SetPosicionYSector(1, b.GetPosicion(), mundo.Sector(1));
        b.SetPosicion(b.GetPosicion(), mundo.Sector(1), 0x20000000u);
        b.UpdateZonaSeleccion();
        const CVolumenEspecial* zona = b.GetZonaSeleccion();
        EXPECT_EQ(zona->GetPosicion()[0], c.sigue ? b.GetPosicion()[0] : 500.0f);
        EXPECT_EQ(zona->GetPosicion()[1], c.sigue ? b.GetPosicion()[1] : 600.0f);
        // Angle and scenario are expected in every row, including those whose zone keeps its
        // place.
        EXPECT_EQ(zona->GetAngulo(), 0x20000000u);
        EXPECT_EQ(zona->GetEscenario(), 1);
    }
}

TEST_F(Bicho, ObjectsInUseAndPlacementAtObjects) {
    CBicho unidad, puerta, caja;
    CComporPrueba* oyePuerta;
    CComporPrueba* oyeCaja;
    Equipa(puerta, &oyePuerta);
    Equipa(caja, &oyeCaja);
    // Null kind data is enough for the use messages, although attaching a door with SetPuerta
    // requires it.
    puerta.SetTipoObjeto(TPB_PUERTA, nullptr);
    unidad.Init("UNIDAD", "ALIADO", "");
    unidad.SetObjetoEnUso(&puerta, 3);
    int32_t valor = 0;
    EXPECT_EQ(unidad.GetObjetoEnUso(&valor), &puerta);
    EXPECT_EQ(valor, 3);
    unidad.ClearObjetoEnUso();
    // The box goes through the same two calls as the door, so its empty message list shows that
    // the kind decides who is told.
    unidad.SetObjetoEnUso(&caja, 1); // not a door: no message
    unidad.ClearObjetoEnUso();
    EXPECT_EQ(oyePuerta->mensajes, (std::vector<int32_t>{MSG_EMPIEZA_USO_PUERTA, MSG_TERMINA_USO_PUERTA}));
    EXPECT_TRUE(oyeCaja->mensajes.empty());

    const float p[3] = {8.0f, 9.0f, 1.0f};
    caja.SetPosicion(p, mundo.Sector(1), 77u);
    // The unit takes the box's position and scenario and keeps the box as its placement reference,
    // and the box's behaviour hears of it through one message.
    EXPECT_TRUE(unidad.ColocaEnObjeto(&caja));
    EXPECT_EQ(unidad.GetPosicion()[1], 9.0f);
    EXPECT_EQ(unidad.GetEscenario(), 1);
    EXPECT_EQ(unidad.GetReferenciaColocacion()->bicho, &caja);
    EXPECT_EQ(oyeCaja->mensajes, std::vector<int32_t>{MSG_COLOCADO_EN_OBJETO});
    // A surface reference replaces the unit reference instead of standing beside it. The null unit
    // passed next must not erase the surface.
    unidad.SetReferenciaSuperficie(mundo.Sector(0));
    EXPECT_EQ(unidad.GetReferenciaColocacion()->bicho, nullptr);
    unidad.SetReferenciaBicho(nullptr); // ignored
    EXPECT_EQ(unidad.GetReferenciaColocacion()->superficie, mundo.Sector(0));
}

// A saved life the interface's health thirds and percentage could not take in whole numbers is refused
// where it is read (this stand-in world then stops at the components, which it cannot make); the life
// and its maximum lie side by side in the record.
TEST_F(Bicho, ASavedLifeOffTheNumbersIsRefused) {
    CBicho b;
    ASSERT_EQ(b.Load(Nodo(std::string("[ ") + BASE + " .VIDA 123457 ]"), nullptr), 0);
    CFlujoPrueba escrito;
    ASSERT_EQ(b.SerializeRegistro(1, &escrito), 0);
    const std::vector<uint8_t>& d = escrito.Datos();
    // 123457 is 0x0001E241, stored low byte first as 41 E2 01 00. The pattern holds it twice, for
    // life and maximum together, which makes a chance match elsewhere in the record unlikely.
    const uint8_t vida[8] = {0x41, 0xE2, 0x01, 0x00, 0x41, 0xE2, 0x01, 0x00};
    const auto en = std::search(d.begin(), d.end(), vida, vida + 8);
    ASSERT_NE(en, d.end());
    const size_t pos = size_t(en - d.begin());
    const struct {
        size_t donde;
        uint32_t valor;
        // pos is the first of the two words and pos + 4 the second. Read as signed, 0x80000000 and
        // 0xFFFFFFFF are negative. 0x7FFFFFFF is 2147483647, which leaves 32 bits when multiplied
        // by 3 or 100, while 1000000 times 100 still fits.
        bool lee;
    } casos[] = {
        {pos, 123457, true},      {pos + 4, 0x7FFFFFFF, false}, {pos + 4, 0xFFFFFFFF, false},
        {pos, 0x80000000, false}, {pos, 0x7FFFFFFF, false},     {pos + 4, 1000000, true},
    };
    for (const auto& c : casos) {
        int32_t r = 0;
        EXPECT_EQ(Rechaza(d, c.donde, c.valor, "vida", &r), !c.lee) << c.donde - pos << " " << c.valor;
        // The result is checked only for refused values, since a record with an accepted life can
        // still fail later for lack of components.
        if (!c.lee) {
            EXPECT_NE(r, 0) << c.donde - pos << " " << c.valor;
        }
    }
}

// A saved side outside the five the relations table holds is refused where it is read: every question
// of friend or foe indexes the table with it. The side and the current side lie side by side.
TEST_F(Bicho, ASavedSideOutsideTheFiveIsRefused) {
    // Builds records that differ only in the side named, so the first byte where two of them part
    // is the start of the side field.
    auto Registro = [&](const char* bando) {
        CBicho b;
        EXPECT_EQ(b.Load(Nodo(std::string("[ ") + BASE + " .BANDO " + bando + " ]"), nullptr), 0);
        CFlujoPrueba escrito;
        EXPECT_EQ(b.SerializeRegistro(1, &escrito), 0);
        return escrito.Datos();
    };
    const std::vector<uint8_t> d = Registro("BANDO2"), otro = Registro("BANDO4");
    // Equal sizes are needed before the comparison below, which reads the second record as far as
    // the first one runs.
    ASSERT_EQ(d.size(), otro.size());
    const size_t pos = size_t(std::mismatch(d.begin(), d.end(), otro.begin()).first - d.begin());
    ASSERT_LT(pos + 8, d.size());
    // BANDO2 is stored as 1. Finding 1 in both words confirms that the position is right before
    // values are written over it.
    ASSERT_EQ(le::LoadI32(&d[pos]), 1);
    ASSERT_EQ(le::LoadI32(&d[pos + 4]), 1) << "the current side after it";
    // The accepted values 0 and 4 are the two ends of the range, 5 is the first one past it, and
    // the others are extreme or negative when read as signed.
    const struct {
        size_t donde;
        uint32_t valor;
        bool lee;
    } casos[] = {{pos, 4, true},           {pos + 4, 0, true},
                 {pos, 5, false},          {pos + 4, 0xFFFFFFFF, false},
                 {pos, 0x7FFFFFFF, false}, {pos + 4, 0x80000000, false}};
    for (const auto& c : casos)
        EXPECT_EQ(Rechaza(d, c.donde, c.valor, "bando"), !c.lee) << c.donde - pos << " " << c.valor;
}

// The look through a transfer travels in the saved record, in the bytes the record always had: its flag
// in the byte before the speech set, its value in the word after it.
TEST_F(Bicho, TheTransferLookIsSavedInPlace) {
    CBicho b;
    ASSERT_EQ(b.Load(Nodo(std::string("[ ") + BASE + " ]"), nullptr), 0);
    CFlujoPrueba sinMirar;
    ASSERT_EQ(b.SerializeRegistro(1, &sinMirar), 0);
    // The three low bytes all differ, so a value saved in the wrong byte order or shifted by a
    // byte would not compare equal.
    b.SetVistaTransfer(1, 0x030201);
    CFlujoPrueba mirando;
    ASSERT_EQ(b.SerializeRegistro(1, &mirando), 0);
    const std::vector<uint8_t>& a = sinMirar.Datos();
    const std::vector<uint8_t>& d = mirando.Datos();
    ASSERT_EQ(d.size(), a.size());
    const auto distinto = std::mismatch(a.begin(), a.end(), d.begin());
    ASSERT_NE(distinto.first, a.end());
    const size_t i = size_t(distinto.first - a.begin());
    // Counted from the first differing byte i, the flag takes 1 byte, the speech set the 4 from i
    // + 1, and the value the 4 from i + 5. From i + 9 on, both records must be the same again.
    ASSERT_LE(i + 9, d.size());
    EXPECT_EQ(a[i], 0);
    EXPECT_EQ(d[i], 1);
    EXPECT_EQ(le::Load32(&d[i + 1]), uint32_t(b.m_sonidosEsa)) << "the speech set between them";
    EXPECT_EQ(le::Load32(&d[i + 5]), 0x030201u);
    EXPECT_TRUE(std::equal(a.begin() + long(i) + 9, a.end(), d.begin() + long(i) + 9));
    b.SetVistaTransfer(0, 0);
    // Starts at 7 so the check can tell that the call writes 0 even when it answers false.
    int32_t valor = 7;
    EXPECT_FALSE(b.GetCuentaAtras(&valor));
    EXPECT_EQ(valor, 0);
}

// The trace subtype travels in the record's word after the crowd kind and its byte (the demo's game save
// checks its range on load).
TEST_F(Bicho, TheTraceSubtypeIsSavedInPlace) {
    CBicho b;
    ASSERT_EQ(b.Load(Nodo(std::string("[ ") + BASE + " ]"), nullptr), 0);
    CFlujoPrueba sinSubtipo;
    ASSERT_EQ(b.SerializeRegistro(1, &sinSubtipo), 0);
    // 6 fits in the lowest byte, which is stored first, so the first difference falls on the start
    // of the word.
    b.m_subtipoTraza = 6;
    CFlujoPrueba conSubtipo;
    ASSERT_EQ(b.SerializeRegistro(1, &conSubtipo), 0);
    const std::vector<uint8_t>& a = sinSubtipo.Datos();
    const std::vector<uint8_t>& d = conSubtipo.Datos();
    ASSERT_EQ(d.size(), a.size());
    const auto distinto = std::mismatch(a.begin(), a.end(), d.begin());
    ASSERT_NE(distinto.first, a.end());
    const size_t i = size_t(distinto.first - a.begin());
    ASSERT_LE(i + 4, d.size());
    EXPECT_EQ(le::Load32(&d[i]), 6u);
    // Five bytes back is the 4-byte crowd kind followed by the single byte that stands between it
    // and the subtype.
    EXPECT_EQ(le::Load32(&d[i - 5]), uint32_t(b.m_tipoChusma)) << "after the crowd kind and a byte";
    EXPECT_TRUE(std::equal(a.begin() + long(i) + 4, a.end(), d.begin() + long(i) + 4));
}

// A behaviour that refuses its entity (a crocodile whose parameter block left it without its movement
// manager does) stays its caller's to free: the entity holds none, and its end frees nothing twice.
TEST(BichoComportamiento, ABehaviourThatRefusesTheEntityStaysTheCallers) {
    struct CRechaza : CComportamiento {
        int32_t SetBicho(CBicho* b) override {
            // The base runs first, so the refusal comes after the behaviour has already been given
            // its entity; this is the harder case for the entity to back out of.
            CComportamiento::SetBicho(b);
            return 1;
        }
    };
    // Held by pointer so that the test can end the entity at a chosen moment, after the behaviour
    // has been deleted. If the entity had kept the refused behaviour, its end would then touch
    // freed memory.
    auto bicho = std::make_unique<CBicho>();
    auto* c = new CRechaza;
    EXPECT_NE(bicho->SetComportamiento(c), 0);
    EXPECT_EQ(bicho->GetComportamiento(), nullptr);
    delete c;
    bicho.reset();
}
