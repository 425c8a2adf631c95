// The badge and the interrogation on the demo: the spy takes each tool by its key; the badge holds a
// calm enemy soldier only once the spy passes for one of enough rank, else it walks on distracting;
// the interrogation offers only the guard who can be questioned. The backpack's buttons of things a
// unit carries stand by its capability bits.
#include "InterfazDemo.h"

#include "Interfaz/Mando/CAccionInterfazInsignia.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/CapacidadesUnidad.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace prueba {

class InsigniaInterfaz : public InterfazDemo {
protected:
    void SetUp() override {
        InterfazDemo::SetUp();
        ASSERT_EQ(RegisterItemsSimples(), 0);
        ASSERT_TRUE(Carga());
        mision.Tick(true);
        mision.Tick(true);
        espia = Bicho("SOLDADO_2");
        guardia = Bicho("CENTINELA");
        otro = Bicho("CENTINELA_2");
        ASSERT_TRUE(espia && guardia && otro);
        compor = dynamic_cast<ComporUsuario*>(espia->GetComportamiento());
        ASSERT_NE(compor, nullptr);
        SeleccionaConClic(espia);
        c = interfaz->FindControlador(espia);
        ASSERT_NE(c, nullptr);
        suelo = PickMundo(300.0f, 150.0f);
        ASSERT_NE(suelo.sector, nullptr);
        sobreGuardia = suelo;
        sobreGuardia.bicho = guardia;
        sobreOtro = suelo;
        sobreOtro.bicho = otro;
    }
    const COrdenBicho& Ultima() const { return cola.back().second; }
    // The spy puts on or takes off the corporal's uniform he carries.
    void Uniforme(bool puesto) {
        if (!puesto) {
            compor->SetTraje(nullptr);
            return;
        }
        CBicho* traje = Bicho("UNIFORME_CABO");
        ASSERT_NE(traje, nullptr);
        compor->SetTraje(traje);
    }
    bool Presente(int32_t item) {
        std::vector<CEstadoItemInterfaz> estados;
        c->GetEstadoItems(estados);
        return std::any_of(estados.begin(), estados.end(),
                           [item](const CEstadoItemInterfaz& e) { return e.item == item && e.presente; });
    }

    CBicho *espia = nullptr, *guardia = nullptr, *otro = nullptr;
    ComporUsuario* compor = nullptr;
    CControladorMochila* c = nullptr;
    CSeleccionMundo suelo, sobreGuardia, sobreOtro;
};

TEST_F(InsigniaInterfaz, TheBadgeHoldsACalmSoldierOnlyForAUnitOfHisRankAndElseWalksOnDistracting) {
    EXPECT_TRUE(Accion(46)) << "the badge's key";
    ASSERT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_INSIGNIA);
    CAccionInterfaz* insignia = GetHerramientaInterfaz(HERRAMIENTA_INSIGNIA);
    ASSERT_NE(insignia, nullptr);

    // Ranks: the guards wear a corporal's uniform; the spy shows one only while he wears it.
    EXPECT_EQ(CAccionInterfazInsignia::GetRango(guardia), 2);
    EXPECT_EQ(CAccionInterfazInsignia::GetRango(espia), 0);
    EXPECT_EQ(CAccionInterfazInsignia::GetEstadoSoldado(guardia), 0);
    EXPECT_EQ(CAccionInterfazInsignia::GetEstadoSoldado(Bicho("SOLDADO_1")), -1) << "not an enemy soldier";

    uint32_t& mascara = GetMascarasBicho(guardia).mascaras[0];
    const uint32_t antes = mascara;
    mascara |= 1u << 3;
    struct Caso {
        const char* que;
        bool uniforme, insignia;
        CBicho* objetivo;
        bool aplica;
    } casos[] = {
        {"a corporal, to a unit of no rank", false, true, guardia, false},
        {"a corporal, to a corporal", true, true, guardia, true},
        {"a soldier the badge cannot hold", true, false, guardia, false},
        {"a friend", true, true, Bicho("SOLDADO_1"), false},
        {"himself", true, true, espia, false},
    };
    for (const Caso& k : casos) {
        Uniforme(k.uniforme);
        mascara = k.insignia ? (mascara | (1u << 3)) : (mascara & ~(1u << 3));
        EXPECT_EQ(insignia->IsAplicable(k.objetivo, espia), k.aplica) << k.que;
    }
    Uniforme(true);
    mascara |= 1u << 3;
    EXPECT_EQ(CAccionInterfazInsignia::GetRango(espia), 2);
    EXPECT_EQ(insignia->GetCursor(&sobreGuardia, espia), CAccionInterfazInsignia::CURSOR_SI);
    EXPECT_EQ(insignia->GetCursor(&suelo, espia), CAccionInterfazInsignia::CURSOR_NO);
    EXPECT_EQ(insignia->GetCursor(nullptr, espia), CAccionInterfazInsignia::CURSOR_NO);

    CSeleccionMundo sinSector = suelo;
    sinSector.sector = nullptr;
    struct Clic {
        const char* que;
        const CSeleccionMundo* pick;
        int32_t evento, verbo, correr;
    } clics[] = {
        {"the guard", &sobreGuardia, EV_BOTON1_ABAJO, V_DISTRAE_A_BICHO, 0},
        {"the guard, run", &sobreGuardia, EV_BOTON1_DOBLE, V_DISTRAE_A_BICHO, 1},
        {"the floor", &suelo, EV_BOTON1_ABAJO, V_VETE_A_PUNTO_DISTRAYENDO, 0},
        {"no floor: the point all the same", &sinSector, EV_BOTON1_ABAJO, V_VETE_A_PUNTO_DISTRAYENDO, 0},
        {"the release, idle", &suelo, EV_BOTON2_ARRIBA, V_DEJA_DE_DISTRAER, 0},
    };
    Raton(EV_BOTON1_ABAJO, sobreGuardia);
    EXPECT_EQ(Ultima().GetRef<CBicho>(0), guardia);
    Raton(EV_BOTON1_ABAJO, suelo);
    EXPECT_EQ(Ultima().GetRef<CSector>(3), suelo.sector);
    // The release comes last: idle, it also drops the tool.
    acciones.activas = {ACCION_SELECCIONAR}; // lets the release of button 2 through
    for (const Clic& k : clics) {
        const size_t n = cola.size();
        Raton(k.evento, *k.pick);
        ASSERT_EQ(cola.size(), n + 1) << k.que;
        EXPECT_EQ(Ultima().Verbo, k.verbo) << k.que;
        EXPECT_EQ(Ultima().Correr, k.correr) << k.que;
    }
    mascara = antes;
}

// Once the spy holds the soldier by his link the panel turns to its look and go, and the badge's button
// goes; the clicks stay the badge's all the same, so button 2 lets the soldier go, and with the link gone
// the hand comes back. A look or go button taken there is the tool until it is put away.
TEST_F(InsigniaInterfaz, HoldingASoldierTheClicksStayTheBadgesAndButtonTwoLetsHimGo) {
    Uniforme(true);
    EXPECT_TRUE(Accion(46));
    ASSERT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_INSIGNIA);
    compor->SetDistraido(guardia);
    EXPECT_FALSE(Presente(28)) << "the badge's button goes with the panel's turn";
    EXPECT_EQ(c->GetBotonActivo(), nullptr);
    EXPECT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_INSIGNIA) << "no button active: the link's tool";
    c->SetModificador1(true, true, nullptr);
    EXPECT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_INSIGNIA) << "the weapon modifier does not take it";
    c->SetModificador1(false, true, nullptr);
    interfaz->PulsaItem(c->GetDueno(), 30);
    EXPECT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_ESPIA_IR_A);
    interfaz->PulsaItem(c->GetDueno(), 30);
    EXPECT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_INSIGNIA);

    acciones.activas = {ACCION_SELECCIONAR}; // lets the release of button 2 through
    const size_t n = cola.size();
    Raton(EV_BOTON2_ARRIBA, suelo);
    ASSERT_EQ(cola.size(), n + 1);
    EXPECT_EQ(Ultima().Verbo, V_DEJA_DE_DISTRAER);
    compor->SetDistraido(nullptr); // what the order does on the unit's tick
    c->Update();
    EXPECT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_MANO);
}

TEST_F(InsigniaInterfaz, TheInterrogationOffersOnlyTheGuardWhoCanBeQuestioned) {
    EXPECT_TRUE(Accion(84)) << "the interrogation's key";
    ASSERT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_INTERROGAR);
    CAccionInterfaz* interrogar = GetHerramientaInterfaz(HERRAMIENTA_INTERROGAR);
    ASSERT_NE(interrogar, nullptr);
    EXPECT_TRUE(interrogar->IsAplicable(guardia, espia)) << "his description lets him be questioned";
    EXPECT_FALSE(interrogar->IsAplicable(otro, espia));
    EXPECT_FALSE(interrogar->IsAplicable(Bicho("SOLDADO_1"), espia)) << "a friend";
    guardia->Flags(11) |= EST_INACTIVO;
    EXPECT_FALSE(interrogar->IsAplicable(guardia, espia)) << "a dead guard";
    guardia->Flags(11) &= ~EST_INACTIVO;
    EXPECT_EQ(interrogar->GetCursor(&sobreGuardia, espia), CAccionInterfazInterrogar::CURSOR_SI);
    EXPECT_EQ(interrogar->GetCursor(&sobreOtro, espia), CAccionInterfazInterrogar::CURSOR_NO);

    CSeleccionMundo sinSector = suelo;
    sinSector.sector = nullptr;
    struct Clic {
        const char* que;
        const CSeleccionMundo* pick;
        int32_t evento;
        size_t ordenes;
        int32_t verbo;
    } clics[] = {
        {"the guard", &sobreGuardia, EV_BOTON1_ABAJO, 1, V_INTERROGA_A_BICHO},
        {"the other guard: a walk", &sobreOtro, EV_BOTON1_DOBLE, 1, V_VETE_A_PUNTO},
        {"no floor, nothing", &sinSector, EV_BOTON1_ABAJO, 0, 0},
        // Idle, the tool lets go and its button's release verb stops the unit.
        {"the release, idle", &suelo, EV_BOTON2_ARRIBA, 1, V_DEJA_DE_IR},
    };
    acciones.activas = {ACCION_SELECCIONAR};
    for (const Clic& k : clics) {
        const size_t n = cola.size();
        Raton(k.evento, *k.pick);
        ASSERT_EQ(cola.size(), n + k.ordenes) << k.que;
        if (k.ordenes) {
            EXPECT_EQ(Ultima().Verbo, k.verbo) << k.que;
        }
    }
}

TEST_F(InsigniaInterfaz, TheButtonsOfCarriedThingsStandByTheUnitsCapabilityBits) {
    int32_t bit = -1;
    EXPECT_TRUE(TablaCapacidadItems(27, &bit));
    EXPECT_EQ(bit, 11);
    EXPECT_TRUE(TablaCapacidadItems(114, &bit));
    EXPECT_EQ(bit, 54);
    EXPECT_FALSE(TablaCapacidadItems(1, &bit)) << "the pistol has its own rule";
    EXPECT_EQ(GetTipoCapacidad(7), TPB_CUCHILLO);
    EXPECT_EQ(GetTipoCapacidad(11), 0) << "no object gives the badge";

    // The spy distracts by rank: his badge stands, and his lock pick's button by the pick he carries;
    // the interrogation while its question waits for an answer.
    ASSERT_EQ(c->Load(c->GetDueno(), espia, CControladorMochila::GetItemsBasicosDefecto(),
                      {"IT_INSIGNIA_S", "IT_INTERROGAR_S", "IT_GANZUA_S"}),
              0);
    mision.Tick(true);
    const InfoManejable& info = compor->GetInfo();
    EXPECT_TRUE(TieneCapacidad(info, 11)) << "the record takes them";
    EXPECT_TRUE(TieneCapacidad(info, 27));
    EXPECT_TRUE(Presente(28)) << "the badge";
    EXPECT_TRUE(Presente(55)) << "the lock pick";
    EXPECT_TRUE(Presente(121)) << "the interrogation";
    // Without the pick its bit and its button go at once, and from the record with the next tick.
    CBicho* ganzua = Bicho("GANZUA_2");
    ASSERT_NE(ganzua, nullptr);
    ganzua->SetTipoObjeto(TPB_NULO, nullptr);
    EXPECT_FALSE(Presente(55));
    mision.Tick(true);
    EXPECT_FALSE(TieneCapacidad(compor->GetInfo(), 27));
    ganzua->SetTipoObjeto(TPB_GANZUA, nullptr);

    // A unit that does not distract by rank has no badge even when its backpack lists one.
    CBicho* soldado = Bicho("SOLDADO_1");
    SeleccionaConClic(soldado);
    CControladorMochila* c1 = interfaz->FindControlador(soldado);
    ASSERT_EQ(c1->Load(c1->GetDueno(), soldado, CControladorMochila::GetItemsBasicosDefecto(), {"IT_INSIGNIA_S"}), 0);
    std::vector<CEstadoItemInterfaz> estados;
    c1->GetEstadoItems(estados);
    for (const CEstadoItemInterfaz& e : estados)
        if (e.item == 28) {
            EXPECT_FALSE(e.presente);
        }
}

// The sentry's sight and the spy's disguise: in the corporal's uniform the spy, a disguise expert who
// distracts by rank, counts for the uniform's side and walks up to the sentry's face unknown; a soldier
// without that gift in the same uniform, or the spy once he takes it off, is known at once.
TEST_F(InsigniaInterfaz, TheSentrysSightTakesTheDisguisedSpyForOneOfHisOwn) {
    CBicho* soldado = Bicho("SOLDADO_1");
    CBicho* uniforme = Bicho("UNIFORME_CABO");
    ASSERT_TRUE(soldado && uniforme);
    auto* otroCompor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
    ASSERT_NE(otroCompor, nullptr);
    const int32_t e = guardia->GetEscenario();
    const double a = double(guardia->GetAngulo()) * 3.14159265358979323846 / 2147483648.0;
    auto pon = [&](CBicho* b, float distancia) {
        const float p[3] = {guardia->GetPosicion()[0] + distancia * float(std::cos(a)),
                            guardia->GetPosicion()[1] + distancia * float(std::sin(a)), 0.0f};
        b->SetPosicionYSector(e, p, GetMundo()->GetSectorBajo(e, p));
    };
    auto visto = [&](CBicho* b) {
        const std::string linea = std::string("Sentidos CENTINELA: percepcion 3 de ") + b->GetNombre();
        return std::count(trazas.begin(), trazas.end(), linea);
    };
    const struct Caso {
        const char* que;
        CBicho* quien;
        ComporUsuario* suyo;
        bool puesto;
        bool reconocido;
    } casos[] = {
        {"the spy in the corporal's uniform", espia, compor, true, false},
        {"a soldier who is no disguise expert in it", soldado, otroCompor, true, true},
        {"the spy with the uniform taken off", espia, compor, false, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        for (CBicho* b : {espia, soldado})
            pon(b, -2000.0f);
        compor->SetTraje(nullptr);
        otroCompor->SetTraje(nullptr);
        k.suyo->SetTraje(k.puesto ? uniforme : nullptr);
        EXPECT_EQ(k.quien->GetBandoActual() == k.quien->GetBando(), k.reconocido) << "the side he counts for";
        trazas.clear();
        pon(k.quien, 40.0f);
        for (int i = 0; i < 30; i++)
            mision.Tick(true);
        EXPECT_EQ(visto(k.quien) > 0, k.reconocido);
    }
}

} // namespace prueba
