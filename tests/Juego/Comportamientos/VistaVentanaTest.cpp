// Sight from a window and of dummies: the eye beyond the window the owner stands at, the tests at the
// cone's edges and bands, a dummy leaning out seen only from before its window, the dummy lists of
// the scan and their saved form.
#include "EntornoSentidos.h"

#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Juego/Objetos/Transfers/CListaTransfers.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "utils/Grabacion/CFlujoMemoria.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A window in the stone wall east of the house, looking south onto the road: its standing place lies
// on the road, 3 units before it.
const char* const kVentana =
    "[ .TOKEN VENTANA_MURO .POS [ .ESC EXTERIOR .XYZ ( 350 195 0 ) ] .ANGULO 270 .BANDO NEUTRAL "
    ".VOLCOLISION ( Cilindro [ .RADIO 6 .ALTURA 20 ] ) .COMPORTAMIENTO ( ComporVentana [ .POS [ .ESC EXTERIOR "
    ".XYZ ( 350 190 0 ) ] .ANGULO 270 .MIRA 1 ] ) ]";

const char* const kCuerpo = " .DUMMY [ .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) ]";

std::string JugadorConCuerpo(const std::string& token, float x, float y) {
    std::string j = Jugador(token, x, y);
    return j.insert(j.size() - 1, kCuerpo);
}

class VistaVentana : public EntornoSentidos {
protected:
    void SetUp() override {
        EntornoSentidos::SetUp();
        // The guard stands in the back room, behind the stone wall, facing the road.
        Carga(Guardia("GUARDIA", 350, 350, 270) + " " + JugadorConCuerpo("INTRUSO", 750, 450) + " " +
              kVentana);
        mundo.AplicaCambios();
        guardia = Bicho("GUARDIA");
        intruso = Bicho("INTRUSO");
        ventana = Bicho("VENTANA_MURO");
        cono = Cono(guardia);
        ASSERT_NE(cono, nullptr);
        Reconocible(intruso);
    }
    // The guard takes the window, standing place included.
    void AsomaAVentana() {
        guardia->SetVentana(ventana);
        ASSERT_EQ(guardia->m_pVentana, ventana);
        float p[3] = {350, 192, 0};
        const CLugar lugar{{350, 192, 0}, mundo.GetSectorBajo(0, p)};
        SetPosVentanaBicho(guardia, &lugar);
    }
    // The intruder's second body at a point of the field, at the height a body leans out of a window
    // (a dummy's place is tested as it is, not raised to a head).
    CDummy* CuerpoEn(float x, float y) {
        CDummy* d = GetDummyBicho(intruso);
        if (!d) return nullptr;
        const float p[3] = {x, y, 0};
        d->SetLugarCilindro(CLugar{{x, y, 45}, mundo.GetSectorBajo(0, p)}, 0);
        if (!d->HasFlag(CDummy::FL_DUMMY_EN_MUNDO)) {
            EXPECT_EQ(mundo.AddDummyMundo(d), 0);
        }
        return d;
    }
    int Cuenta(const std::string& texto) const {
        int n = 0;
        for (const std::string& t : trazas)
            n += t.find(texto) != std::string::npos ? 1 : 0;
        return n;
    }
    CBicho* guardia = nullptr;
    CBicho* intruso = nullptr;
    CBicho* ventana = nullptr;
    VistaTriangular* cono = nullptr;
};

} // namespace

TEST_F(VistaVentana, AtAWindowTheEyeStandsBeyondItAndSeesWhatTheWallHid) {
    struct Caso {
        bool enVentana;
        float x, y;
        bool visto;
    };
    const Caso casos[] = {
        {false, 350, 120, false}, // the stone wall hides the road
        {true, 350, 120, true},   // from the window's standing place it lies ahead
        {true, 250, 150, false},  // off the window's facing
        {true, 350, 250, false},  // behind the window
    };
    for (const Caso& c : casos) {
        if (c.enVentana) AsomaAVentana();
        Coloca(intruso, c.x, c.y);
        EXPECT_EQ(cono->PuedeVerBicho(intruso), c.visto) << c.enVentana << " " << c.x << " " << c.y;
    }
    CPosOjos ojos;
    cono->GetPosOjos(&ojos);
    EXPECT_EQ(ojos.bicho, nullptr) << "the eye is no body of his";
    EXPECT_EQ(ojos.angulo, ventana->GetAngulo());
    EXPECT_FLOAT_EQ(ojos.pos[1], 192.0f);
    EXPECT_FLOAT_EQ(ojos.pos[2], 50.0f) << "raised by his own height";
    EXPECT_EQ(cono->GetEscenarioOjos(), 0);

    // The scan finds him from the window and says so once.
    Coloca(intruso, 350, 120);
    trazas.clear();
    Ticks(4);
    ASSERT_EQ(cono->GetVistos().size(), 1u);
    EXPECT_EQ(Cuenta("Vista GUARDIA: ve a INTRUSO por la ventana VENTANA_MURO"), 1) << Trazas();
    guardia->ClearVentana();
    SetPosVentanaBicho(guardia, nullptr);
    EXPECT_FALSE(cono->PuedeVerBicho(intruso));
}

// Leaning at a door, a ladder, a ladder access or a special link the eye is where that object gives:
// beyond the door (here its way out into the cellar, another scenario), at the ladder's far end, at the
// access's linked point, at the linked object; each seen through as from a window, and the eye point
// is no body of his.
TEST_F(VistaVentana, AtADoorALadderAnAccessOrALinkTheEyeIsOnTheirFarSide) {
    const float enCalle[3] = {350, 192, 0};
    CSector* calle = mundo.GetSectorBajo(0, enCalle);
    const int32_t sotano = mundo.GetNumEscenario("INTERIOR");
    ASSERT_NE(calle, nullptr);
    ASSERT_GE(sotano, 0);
    // A door out of the back room whose way out stands in the cellar, facing east.
    ASSERT_EQ(mundo.LoadBichos(Doc("( [ .TOKEN PUERTA_SOTANO .POS [ .ESC EXTERIOR .XYZ ( 300 350 0 ) ] .ANGULO 0 "
                                   ".BANDO NEUTRAL .COMPORTAMIENTO ( ComporPuerta [ .POS [ .ESC INTERIOR .XYZ "
                                   "( 100 50 0 ) ] .ANGULO 0 .ANCHO 40 .ALTO 70 .GROSOR 4 ] ) ] )"),
                              nullptr),
              0)
        << Trazas();
    CBicho* puerta = Bicho("PUERTA_SOTANO");
    ASSERT_NE(puerta, nullptr);
    // A ladder whose top is the road before the wall, and an access linked to the same place.
    CBicho escala;
    escala.Init("ESCALA_MURO", "NEUTRAL", "");
    auto* comporEscala = new ComporEscala;
    ASSERT_EQ(escala.SetComportamiento(comporEscala), 0);
    CInfoEscala& info = comporEscala->GetInfo();
    escala.SetTipoObjeto(TPB_ESCALA, &info);
    escala.SetPosicion(enCalle, calle, AnguloDeGrados(270));
    std::memcpy(info.puntoSuperior, enCalle, sizeof enCalle);
    info.sectorSuperior = calle;
    CBicho acceso;
    acceso.Init("ACCESO_MURO", "NEUTRAL", "");
    CDatosAccesoEscalaMapa datosAcceso;
    datosAcceso.lugarPie = CLugar{{350, 192, 0}, calle};
    acceso.SetTipoObjeto(TPB_ACCESOESCALA, &datosAcceso);
    acceso.SetPosicion(enCalle, calle, AnguloDeGrados(270));

    auto Suelta = [&] {
        guardia->ClearPuerta();
        guardia->ClearEscala();
        guardia->ClearAccesoEscala();
        guardia->ClearEnlace();
    };
    struct Caso {
        const char* que;
        std::function<void()> engancha;
        bool enSotano;
        float x, y;
        bool visto;
    };
    const Caso casos[] = {
        {"at nothing, the wall hides the road", [] {}, false, 350, 120, false},
        {"at nothing, the cellar is another scenario", [] {}, true, 200, 50, false},
        {"at the door, into the cellar", [&] { guardia->SetPuerta(puerta); }, true, 200, 50, true},
        {"at the door, behind its way out", [&] { guardia->SetPuerta(puerta); }, true, 20, 50, false},
        {"at the door, the road is not beyond it", [&] { guardia->SetPuerta(puerta); }, false, 350, 120, false},
        {"up the ladder", [&] { guardia->SetEscala(&escala); }, false, 350, 120, true},
        {"at the access", [&] { guardia->SetAccesoEscala(&acceso); }, false, 350, 120, true},
        {"linked to the window", [&] { guardia->SetEnlace(ventana); }, false, 350, 120, true},
    };
    for (const Caso& c : casos) {
        Suelta();
        c.engancha();
        if (c.enSotano) {
            const float p[3] = {c.x, c.y, 1000};
            CSector* s = mundo.GetSectorBajo(sotano, p);
            ASSERT_NE(s, nullptr) << c.que;
            const float sobre[3] = {c.x, c.y, mundo.GetAlturaPlano(s, c.x, c.y)};
            intruso->SetPosicion(sobre, s, 0);
        } else {
            Coloca(intruso, c.x, c.y);
        }
        // The cone turns with the eye's facing.
        cono->RecalculaCono();
        EXPECT_EQ(cono->PuedeVerBicho(intruso), c.visto) << c.que;
        if (guardia->GetObjetoEnganchado()) {
            CPosOjos ojos;
            cono->GetPosOjos(&ojos);
            EXPECT_EQ(ojos.bicho, nullptr) << c.que;
        }
    }
    Suelta();
    guardia->SetPuerta(puerta);
    EXPECT_EQ(cono->GetEscenarioOjos(), sotano);
    Suelta();
    acceso.SetTipoObjeto(TPB_NULO, nullptr);
    escala.SetComportamiento(nullptr);
    delete comporEscala;
}

// A transfer starts at the back room's floor and ends in the cellar at (100, 50), facing east. Only a
// guard who hugs its corner and says he looks through it sees from its far end; the window squeeze's
// flag alone (no corner) or a corner with no transfer leaves his eye in the room.
TEST_F(VistaVentana, ThroughTheTransferAtHisCornerTheEyeIsAtItsFarEnd) {
    const int32_t sotano = mundo.GetNumEscenario("INTERIOR");
    ASSERT_GE(sotano, 0);
    const float enSotano[3] = {100, 50, 1000};
    CSector* llegada = mundo.GetSectorBajo(sotano, enSotano);
    CSector* cuarto = guardia->GetSector();
    const float enCalle[3] = {350, 120, 0};
    CSector* calle = mundo.GetSectorBajo(0, enCalle);
    ASSERT_NE(llegada, nullptr);
    ASSERT_NE(calle, nullptr);
    ASSERT_NE(calle, cuarto);
    CTransfer t;
    t.origen = cuarto;
    t.destino = llegada;
    t.escenarioDestino = sotano;
    t.puntoDestino[0] = 100;
    t.puntoDestino[1] = 50;
    t.puntoDestino[2] = mundo.GetAlturaPlano(llegada, 100, 50);
    t.anguloDestino = AnguloDeGrados(0);
    auto& transfers = mundo.GetListasMundo().transfers.registros;
    transfers.push_back(t);
    const int32_t propio = guardia->GetEscenario();
    ASSERT_NE(propio, sotano);
    const CLugar esquina{{350, 340, 0}, cuarto};
    const CLugar esquinaCalle{{350, 120, 0}, calle};
    struct Caso {
        const char* que;
        const CLugar* esquina;
        uint8_t mira;
        float x, y;
        bool visto;
        int32_t escenarioOjos;
    };
    const Caso casos[] = {
        {"at the corner, not looking through", &esquina, 0, 200, 50, false, propio},
        {"looking through the transfer, into the cellar", &esquina, 1, 200, 50, true, sotano},
        {"looking through, behind its far end", &esquina, 1, 20, 50, false, sotano},
        {"looking through, the road is not beyond it", &esquina, 1, 350, 120, false, sotano},
        {"the squeeze's flag without a corner", nullptr, 1, 200, 50, false, propio},
        {"looking from a corner where no transfer starts", &esquinaCalle, 1, 200, 50, false, propio},
    };
    for (const Caso& c : casos) {
        guardia->ClearEsquinaPared();
        if (c.esquina) guardia->SetEsquinaPared(*c.esquina, false);
        guardia->SetVistaTransfer(c.mira, c.mira ? sotano : 0);
        const float p[3] = {c.x, c.y, 1000};
        CSector* s = mundo.GetSectorBajo(c.y < 100 && c.x < 300 ? sotano : 0, p);
        ASSERT_NE(s, nullptr) << c.que;
        const float sobre[3] = {c.x, c.y, mundo.GetAlturaPlano(s, c.x, c.y)};
        intruso->SetPosicion(sobre, s, 0);
        cono->RecalculaCono();
        EXPECT_EQ(cono->PuedeVerBicho(intruso), c.visto) << c.que;
        EXPECT_EQ(cono->GetEscenarioOjos(), c.escenarioOjos) << c.que;
        CPosOjos ojos;
        cono->GetPosOjos(&ojos);
        EXPECT_EQ(ojos.bicho == nullptr, c.escenarioOjos == sotano) << c.que;
    }
    // What the entity answers about its corner and the transfer there.
    guardia->ClearEsquinaPared();
    EXPECT_EQ(guardia->GetDatosEsquinaPared(), nullptr);
    EXPECT_EQ(guardia->GetDatoTransfer(), 0);
    guardia->SetEsquinaPared(esquinaCalle, false);
    EXPECT_EQ(guardia->GetDatoTransfer(), -1);
    guardia->SetEsquinaPared(esquina, false);
    EXPECT_EQ(guardia->GetDatoTransfer(), sotano);
    int32_t valor = 7;
    guardia->SetVistaTransfer(0, 0);
    EXPECT_FALSE(guardia->GetCuentaAtras(&valor));
    EXPECT_EQ(valor, 0);
    guardia->ClearEsquinaPared();
    transfers.pop_back();
}

// The guard in the open at (50, 150) looking east; the close band reaches 350 units, the far one 700.
// The cone's edge runs 30 degrees off the axis: at x = 130 it passes y = 196.19.
TEST_F(VistaVentana, EdgesOfTheConeAndBandsAndWhatTheTargetDoes) {
    Coloca(guardia, 50, 150, 0);
    cono->RecalculaCono();
    CPosOjos ojos;
    cono->GetPosOjos(&ojos);
    cono->CalculaGeometria(ojos);
    struct Caso {
        const char* que;
        int32_t tipo;
        float x, y;
        uint32_t estado; // the target's state flags
        uint32_t flagsVista;
        bool visto;
    };
    const Caso casos[] = {
        {"kind 0, inside the edge", 0, 130, 195, 0, 0, true},
        {"kind 0, outside the edge", 0, 130, 197.5f, 0, 0, false},
        {"kind 1, beside the eye", 1, 60, 156, 0, 0, true},
        {"kind 1, behind the near points", 1, 45, 150, 0, 0, false},
        {"kind 2, behind", 2, 20, 150, 0, 0, true},
        {"kind 3 sees nothing", 3, 300, 150, 0, 0, false},
        {"state 7, beyond the close band", 0, 450, 150, 1u << 7, 0, false},
        {"state 7, close", 0, 390, 150, 1u << 7, 0, true},
        {"state 21 in the light, far", 0, 450, 150, 1u << 21, Vista::FL_VE_OCULTOS, true},
        {"state 21 in the shade, far", 0, 450, 150, 1u << 21, 0, false},
    };
    const uint32_t estado = intruso->GetFlags(11), flags = cono->GetFlags();
    for (const Caso& c : casos) {
        cono->SetTipo(c.tipo);
        cono->CalculaGeometria(ojos);
        Coloca(intruso, c.x, c.y);
        intruso->Flags(11) = estado | c.estado;
        cono->SetFlags(flags | c.flagsVista);
        EXPECT_EQ(cono->PuedeVerBicho(intruso), c.visto) << c.que;
    }
    intruso->Flags(11) = estado;
    cono->SetFlags(flags);
    cono->SetTipo(0);
    cono->CalculaGeometria(ojos);
    // The far band itself (a range of 300): a creature on it is seen, a point on it is not.
    cono->SetLongitud(300);
    Coloca(intruso, 350, 150);
    uint8_t cerca = 1;
    EXPECT_TRUE(cono->PuedeVerBichoDesde(intruso, ojos, &cerca, nullptr));
    EXPECT_EQ(cerca, 0);
    const float punto[3] = {350, 150, 60};
    EXPECT_FALSE(cono->PuedeVerPosDesde(punto, intruso->GetSector(), ojos, nullptr, false, nullptr));
    const float antes[3] = {349, 150, 60};
    EXPECT_TRUE(cono->PuedeVerPosDesde(antes, intruso->GetSector(), ojos, nullptr, false, nullptr));
}

TEST_F(VistaVentana, ADummyIsSeenOnlyCloseAndFromBeforeItsWindow) {
    Coloca(guardia, 50, 150, 0);
    cono->RecalculaCono();
    struct Caso {
        const char* que;
        float x;
        bool visible;
        bool enVentana;
        uint32_t giroVentana; // the window turned to face the guard (0) or away
        bool visto;
    };
    const Caso casos[] = {
        {"100 units ahead", 150, true, false, 0, true},
        {"400 units ahead, beyond the close band", 450, true, false, 0, false},
        {"hidden", 150, false, false, 0, false},
        {"at a window that faces him", 150, true, true, 0x80000000u, true},
        {"at a window 40 degrees off", 150, true, true, 0x80000000u + ANGULO_VENTANA_DUMMY, true},
        {"at a window 41 degrees off", 150, true, true, 0x80000000u + AnguloDeGrados(41), false},
    };
    for (const Caso& c : casos) {
        CDummy* d = CuerpoEn(c.x, 150);
        ASSERT_NE(d, nullptr);
        if (!c.visible) d->flags &= ~CDummy::FL_DUMMY_VISIBLE;
        // The window stands at the dummy; its facing is measured against the line to the eye.
        Coloca(ventana, c.x, 150, c.giroVentana);
        if (c.enVentana)
            intruso->SetVentana(ventana);
        else
            intruso->ClearVentana();
        EXPECT_EQ(cono->PuedeVerDummy(d), c.visto) << c.que;
    }
    intruso->ClearVentana();
    EXPECT_FALSE(cono->PuedeVerDummy(nullptr));
}

TEST_F(VistaVentana, TheScanListsADummyAndItsSavedFormRoundTripsAndRefusesEveryCut) {
    Coloca(guardia, 50, 150, 0);
    Coloca(intruso, 750, 450);
    ASSERT_NE(CuerpoEn(150, 150), nullptr);
    trazas.clear();
    Ticks(2);
    ASSERT_EQ(cono->GetDummiesVistos().size(), 1u);
    EXPECT_EQ(cono->GetDummiesVistos()[0].objetivo.Get(), intruso);
    EXPECT_FLOAT_EQ(cono->GetDummiesVistos()[0].pos[0], 150.0f) << "the dummy's place, not its owner's";
    EXPECT_EQ(cono->GetDummiesEnCono().size(), 1u);
    EXPECT_TRUE(cono->GetVistos().empty());
    EXPECT_EQ(Cuenta("Vista GUARDIA: ve el dummy de INTRUSO"), 1);
    cono->AddDummyVisto(GetDummyBicho(intruso));
    EXPECT_EQ(cono->GetDummiesVistos().size(), 1u) << "listed once";

    CFlujoMemoriaEscritura f(256, 256);
    ASSERT_EQ(cono->Serialize(1, &f), 0);
    const std::vector<uint8_t> a(f.GetDatos(), f.GetDatos() + f.GetTamano());
    VistaTriangular leida;
    CFlujoBytes l(a);
    ASSERT_EQ(leida.Serialize(0, &l), 0);
    ASSERT_EQ(leida.GetDummiesVistos().size(), 1u);
    EXPECT_EQ(leida.GetDummiesVistos()[0].objetivo.Get(), intruso);
    CFlujoMemoriaEscritura f2(256, 256);
    ASSERT_EQ(leida.Serialize(1, &f2), 0);
    EXPECT_EQ(std::vector<uint8_t>(f2.GetDatos(), f2.GetDatos() + f2.GetTamano()), a);
    for (size_t n = 0; n < a.size(); ++n) {
        CFlujoBytes corto(std::vector<uint8_t>(a.begin(), a.begin() + std::ptrdiff_t(n)));
        VistaTriangular v;
        ASSERT_NE(v.Serialize(0, &corto), 0) << n;
    }

    // The dummy leaves the world: its records go at the next update.
    RemoveDummyDelMundo(GetDummyBicho(intruso));
    OlvidaDummyDeBicho(intruso);
    Ticks(1);
    EXPECT_TRUE(cono->GetDummiesVistos().empty());
}

// What a soldier makes of a dummy he sees: an enemy at a window (kind 5, the dummy's place as the
// stimulus's object half), which he watches first (kind 10), but only through a dummy of his own; a
// friendly uniform hides the unit that leans out from the sight itself.
TEST_F(VistaVentana, ASeenDummyIsAnEnemyAtAWindowToASoldierWithADummyOfHisOwn) {
    Coloca(guardia, 50, 150, 0);
    Coloca(intruso, 750, 450);
    CDummy propio;
    struct Caso {
        const char* que;
        bool conPropio, uniformeAmigo;
        bool percibe;
    };
    const Caso casos[] = {
        {"with a dummy of his own", true, false, true},
        {"without one", false, false, false},
        {"the unit in his own uniform", true, true, false},
    };
    const int32_t bando = intruso->GetBandoActual();
    for (const Caso& c : casos) {
        SetDummyBicho(guardia, c.conPropio ? &propio : nullptr);
        intruso->SetBandoActual(c.uniformeAmigo ? guardia->GetBando() : bando);
        ASSERT_NE(CuerpoEn(150, 150), nullptr) << c.que;
        SentidosDe(guardia)->GetAgenda().Vacia();
        Ticks(4);
        // His own uniform hides the unit's category from the sight itself.
        ASSERT_EQ(cono->GetDummiesVistos().size(), c.uniformeAmigo ? 0u : 1u) << c.que;
        CPercepcion cabeza;
        // Not alerted, he first watches it a while: the blue-sight wait turns kind 5 into 10.
        const bool hay = SentidosDe(guardia)->GetAgenda().GetPrimera(&cabeza) && cabeza.tipo == 10;
        EXPECT_EQ(hay, c.percibe) << c.que;
        if (hay) {
            EXPECT_EQ(cabeza.estimulo.objeto.Get(), intruso) << c.que;
            EXPECT_FLOAT_EQ(cabeza.estimulo.posObjeto[0], 150.0f) << "the dummy's place: " << c.que;
        }
    }
    SetDummyBicho(guardia, nullptr);
    intruso->SetBandoActual(bando);
}
