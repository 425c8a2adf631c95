// The village's tank and camera with the real command interface: seated in the armed tank the weapon
// modifier gives the vehicle weapon's tool, whose cursor and clicks fire only where the tank reaches,
// while the drive tool only drives; with no unit commanded the camera-travel tool takes the clicks, finds
// the room beyond a window and orders nothing.
#include "InterfazDemo.h"

#include "Interfaz/Mando/CAccionInterfazDisparoVehiculo.h"
#include "Interfaz/Mando/CAccionInterfazViajeCamara.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Objetos/Escalas/CInfoEscala.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <typeinfo>

namespace prueba {

class HerramientasVehiculo : public InterfazDemo {
protected:
    void SetUp() override {
        InterfazDemo::SetUp();
        Escribe("DATA/MISIONES/MISIONES.DAT",
                "( [ .ID 1 .MIS \"PUEBLO.MIS\" .DIR \"PUEBLO\" .TIPO TM_SINGLE_PRINCIPAL ] )");
        ASSERT_EQ(catalogo.Load(), 0);
        EscribeMacrosPueblo();
        Carga(1); // the village has no scenario of the first mission's name for the test's camera
        ASSERT_NE(interfaz, nullptr);
        mision.Tick(true);
        soldado = Bicho("SOLDADO_1");
        tanque = Bicho("TANQUE_PLAZA");
        ASSERT_TRUE(soldado && tanque);
        pueblo = GetMundo()->GetNumEscenario("PUEBLO");
    }
    // A pick of the village's floor at a point, with a unit under the cursor or none.
    CSeleccionMundo Pick(float x, float y, CBicho* bicho = nullptr) {
        CSeleccionMundo pick;
        pick.mundo[0] = x;
        pick.mundo[1] = y;
        pick.sector = GetMundo()->GetSectorBajo(pueblo, pick.mundo);
        pick.bicho = bicho;
        return pick;
    }
    void Pon(CBicho* b, float x, float y, bool conSector = true) {
        const float p[3] = {x, y, 0.0f};
        b->SetPosicionYSector(pueblo, p, conSector ? GetMundo()->GetSectorBajo(pueblo, p) : nullptr);
    }
    // The soldier walks from beside the tank into its seat.
    void Sube() {
        Pon(soldado, 320, 330);
        COrdenBicho o;
        o.Verbo = V_MONTA_VEHICULO;
        o.SetRef(0, tanque);
        ASSERT_EQ(mision.AddOrden(soldado, o), 0);
        for (int i = 0; i < 900 && !Sentado(); i++)
            mision.Tick(true);
        ASSERT_TRUE(Sentado());
        mision.Tick(true);
    }
    bool Sentado() const {
        const COcupacionAsiento* a = soldado->GetOcupacionAsiento();
        return a && a->IsDentro() && a->GetEstado() == 1;
    }
    size_t Tras(CAccionInterfaz* h, int32_t codigo, const CSeleccionMundo& pick) {
        const size_t antes = cola.size();
        CEntradaInterfaz e;
        e.evento.codigo = codigo;
        e.pick = &pick;
        h->OnInput(e, soldado);
        return cola.size() - antes;
    }

    CBicho *soldado = nullptr, *tanque = nullptr;
    int32_t pueblo = -1;
};

TEST_F(HerramientasVehiculo, InTheArmedTankTheWeaponModifierGivesTheVehicleWeaponsTool) {
    interfaz->SeleccionaBichos({soldado});
    CControladorMochila* c = interfaz->FindControlador(soldado);
    ASSERT_EQ(interfaz->GetControladorActivo(), c);
    ASSERT_NE(GetHerramientaInterfaz(HERRAMIENTA_DISPARO_VEHICULO), nullptr);
    EXPECT_EQ(typeid(*GetHerramientaInterfaz(HERRAMIENTA_DISPARO_VEHICULO)), typeid(CAccionInterfazDisparoVehiculo));
    const CSeleccionMundo campo = Pick(450, 470);
    c->SetModificador1(true, true, &campo);
    EXPECT_NE(c->GetSlotHerramienta(), HERRAMIENTA_DISPARO_VEHICULO) << "on foot the modifier is the weapon's";
    c->SetModificador1(false, true, &campo);
    ASSERT_NO_FATAL_FAILURE(Sube());
    EXPECT_TRUE(IsVehiculoDisparable(soldado)) << "his vehicle action may fire the tank's cannon";
    c->Update();
    EXPECT_EQ(c->GetHerramienta(), GetHerramientaInterfaz(HERRAMIENTA_CONDUCIR)) << "at the wheel he drives";
    c->SetModificador1(true, true, &campo);
    EXPECT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_DISPARO_VEHICULO);
    EXPECT_EQ(c->GetHerramienta(), GetHerramientaInterfaz(HERRAMIENTA_DISPARO_VEHICULO));
    c->SetModificador1(false, true, &campo);
    EXPECT_EQ(c->GetHerramienta(), GetHerramientaInterfaz(HERRAMIENTA_CONDUCIR)) << "let go, he drives again";

    // The drive tool drives towards whatever is clicked, an enemy too: it no longer fires.
    CBicho* enemigo = Bicho("TANQUISTA_1");
    ASSERT_NE(enemigo, nullptr);
    cola.clear();
    ASSERT_EQ(Tras(GetHerramientaInterfaz(HERRAMIENTA_CONDUCIR), EV_BOTON1_ABAJO, Pick(170, 10, enemigo)), 1u);
    EXPECT_EQ(cola.back().second.Verbo, V_CONDUCE_A_PUNTO);

    // Without the permission to fire, the modifier leaves him at the wheel.
    auto* compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
    ASSERT_NE(compor, nullptr);
    compor->GetInfo().bloque.flagsUnidad &= ~0x400000u;
    EXPECT_FALSE(IsVehiculoDisparable(soldado));
}

// The vehicle weapon's tool, case by case: applicability, cursor and the order of a click.
TEST_F(HerramientasVehiculo, TheVehicleWeaponFiresOnlyWhereTheTankReachesAndNeverDrives) {
    interfaz->SeleccionaBichos({soldado});
    ASSERT_NO_FATAL_FAILURE(Sube());
    CAccionInterfaz* h = GetHerramientaInterfaz(HERRAMIENTA_DISPARO_VEHICULO);
    ASSERT_NE(h, nullptr);
    CBicho* cerca = Bicho("TANQUISTA_1");
    CBicho* lejos = Bicho("TANQUISTA_2");
    ASSERT_TRUE(cerca && lejos);
    Pon(lejos, -400, 355, false);
    CSeleccionMundo sinSector = Pick(450, 470);
    sinSector.sector = nullptr;
    const struct Caso {
        const char* que;
        CSeleccionMundo pick;
        bool aplica;
        int32_t cursor, verbo;
    } casos[] = {
        {"the field north of the square", Pick(450, 470), false, 23, V_VEHICULO_DISPARA_POSICION},
        {"no floor under the cursor", sinSector, false, 24, 0},
        {"an enemy within the cannon's reach", Pick(170, 10, cerca), true, 23, V_VEHICULO_DISPARA_BICHO},
        {"an enemy beyond it, never the ground under him", Pick(450, 470, lejos), true, 24, 0},
        {"his own tank: the ground under it", Pick(345, 355, tanque), false, 23, V_VEHICULO_DISPARA_POSICION},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        if (k.pick.bicho) {
            EXPECT_EQ(h->IsAplicable(k.pick.bicho, soldado), k.aplica);
        }
        EXPECT_EQ(h->GetCursor(&k.pick, soldado), k.cursor);
        cola.clear();
        EXPECT_EQ(Tras(h, EV_BOTON1_ABAJO, k.pick), k.verbo ? 1u : 0u);
        if (!k.verbo) continue;
        EXPECT_EQ(cola.back().first, soldado);
        EXPECT_EQ(cola.back().second.Verbo, k.verbo);
        if (k.verbo == V_VEHICULO_DISPARA_BICHO) {
            EXPECT_EQ(cola.back().second.GetRef<CBicho>(0), k.pick.bicho);
        } else {
            EXPECT_EQ(cola.back().second.GetRef<CSector>(3), k.pick.sector);
        }
        ASSERT_EQ(Tras(h, EV_BOTON1_DOBLE, k.pick), 1u);
        EXPECT_EQ(cola.back().second.Correr, 0) << "a double click fires as one";
    }
    EXPECT_EQ(Tras(h, EV_BOTON2_ARRIBA, Pick(450, 470)), 0u) << "the release gives nothing";
    EXPECT_FALSE(h->IsFinConBoton2(soldado));
    EXPECT_EQ(h->GetCursor(nullptr, soldado), 24);
    // On foot there is no vehicle to fire.
    EXPECT_FALSE(CAccionInterfazDisparoVehiculo::CanDispararVehiculoA(Bicho("TANQUISTA_1"), Pick(450, 470).mundo, false));
}

TEST_F(HerramientasVehiculo, WithNoUnitCommandedTheClicksTakeTheCameraAndOrderNothing) {
    interfaz->ClearControladorActivo();
    ASSERT_EQ(interfaz->GetControladorActivo(), nullptr);
    CAccionInterfaz* viaje = GetHerramientaInterfaz(HERRAMIENTA_VIAJE_CAMARA);
    ASSERT_NE(viaje, nullptr);
    EXPECT_EQ(typeid(*viaje), typeid(CAccionInterfazViajeCamara));

    // The window of the upper room: the camera goes to its clone in the room, turned by the sides' angles.
    CBicho* ventana = Bicho("VENTANA_ALTA_2");
    ASSERT_NE(ventana, nullptr);
    const CBicho* clon = static_cast<const CDatosVentanaMapa*>(ventana->GetDatosTipo())->clon;
    ASSERT_NE(clon, nullptr);
    const CSeleccionMundo sobreVentana = Pick(255, 195, ventana);
    EXPECT_TRUE(viaje->IsAplicable(ventana, nullptr));
    EXPECT_EQ(viaje->GetCursor(&sobreVentana, nullptr), CAccionInterfazViajeCamara::CURSOR);
    CAccionInterfazViajeCamara::CDestino d;
    ASSERT_TRUE(CAccionInterfazViajeCamara::GetDestino(sobreVentana, 0, &d));
    EXPECT_EQ(d.escenario, clon->GetEscenario());
    EXPECT_EQ(d.escenario, GetMundo()->GetNumEscenario("CASA"));
    EXPECT_FLOAT_EQ(d.punto[0], clon->GetPosicion()[0]);
    EXPECT_EQ(d.giro, clon->GetAngulo() - ventana->GetAngulo() - 0x80000000u);
    // A window without a far side, the plain street and a soldier lead nowhere.
    EXPECT_FALSE(CAccionInterfazViajeCamara::GetDestino(Pick(135, 195, Bicho("VENTANA_BAJA_1")), 0, &d));
    EXPECT_FALSE(CAccionInterfazViajeCamara::GetDestino(Pick(450, 320), 0, &d));
    EXPECT_FALSE(CAccionInterfazViajeCamara::GetDestino(Pick(170, 10, Bicho("TANQUISTA_1")), 0, &d));

    // Through the interface: the cursor is the camera's, and neither click nor release orders anything.
    cola.clear();
    interfaz->SetPick(sobreVentana);
    EXPECT_EQ(interfaz->GetCursor(), CAccionInterfazViajeCamara::CURSOR);
    Raton(EV_BOTON1_ABAJO, sobreVentana);
    Raton(EV_BOTON2_ARRIBA, sobreVentana);
    Raton(EV_BOTON1_ABAJO, Pick(450, 320));
    EXPECT_TRUE(cola.empty());
    // The view's pick takes the window for the camera's tool; a click on his own soldier still selects
    // him rather than moving the camera.
    EXPECT_TRUE(interfaz->AceptaBicho(ventana));
    EXPECT_TRUE(interfaz->IsSeleccionable(soldado));
}

// The house's ladder goes nowhere until its climb comes out in another scenario: then the camera goes
// to where the climber would come out, the top before the bottom, turned by the angle kept with it.
TEST_F(HerramientasVehiculo, TheCameraGoesToWhereALaddersClimbComesOutElsewhere) {
    CBicho* escala = Bicho("ESCALA_CASA");
    CInfoEscala* info = GetInfoEscala(escala);
    ASSERT_NE(info, nullptr);
    const CSeleccionMundo sobreEscala = Pick(escala->GetPosicion()[0], escala->GetPosicion()[1], escala);
    CAccionInterfazViajeCamara::CDestino d;
    EXPECT_FALSE(CAccionInterfazViajeCamara::GetDestino(sobreEscala, 0, &d));

    // Out at the top in the upper room (where its window's clone stands), at the foot on the street.
    const CBicho* clon = static_cast<const CDatosVentanaMapa*>(Bicho("VENTANA_ALTA_2")->GetDatosTipo())->clon;
    ASSERT_NE(clon, nullptr);
    const int32_t casa = GetMundo()->GetNumEscenario("CASA");
    float arriba[3], abajo[3] = {450, 320, 0};
    std::copy(clon->GetPosicion(), clon->GetPosicion() + 3, arriba);
    CSector* sArriba = clon->GetSector();
    CSector* sAbajo = GetMundo()->GetSectorBajo(pueblo, abajo);
    ASSERT_TRUE(sArriba && sAbajo);
    info->sectorDestinoBajada = sAbajo;
    std::copy(abajo, abajo + 3, info->puntoDestinoBajada);
    info->anguloDestinoBajada = 0x20000000u;
    ASSERT_TRUE(CAccionInterfazViajeCamara::GetDestino(sobreEscala, 0x1000u, &d));
    EXPECT_EQ(d.escenario, pueblo);
    EXPECT_EQ(d.sector, sAbajo);
    EXPECT_EQ(d.giro, 0x20001000u);

    info->destinoSubida = sArriba;
    std::copy(arriba, arriba + 3, info->puntoDestinoSubida);
    info->anguloDestinoSubida = 0x40000000u;
    ASSERT_TRUE(CAccionInterfazViajeCamara::GetDestino(sobreEscala, 0x1000u, &d));
    EXPECT_EQ(d.escenario, casa);
    EXPECT_EQ(d.sector, sArriba);
    EXPECT_FLOAT_EQ(d.punto[0], arriba[0]);
    EXPECT_FLOAT_EQ(d.punto[1], arriba[1]);
    EXPECT_EQ(d.giro, 0x40001000u);

    // A click on it with no unit commanded orders nothing.
    interfaz->ClearControladorActivo();
    cola.clear();
    Raton(EV_BOTON1_ABAJO, sobreEscala);
    EXPECT_TRUE(cola.empty());
    info->destinoSubida = info->sectorDestinoBajada = nullptr;
}

} // namespace prueba

namespace prueba {

// The first mission's cellar door: the camera's tool finds the cellar beyond it, turned by the door's
// two sides.
TEST_F(InterfazDemo, TheCameraToolFindsTheCellarBeyondItsDoor) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CBicho* puerta = Bicho("PUERTA_SOTANO");
    ASSERT_NE(puerta, nullptr);
    CSeleccionMundo pick = PickMundo(puerta->GetPosicion()[0], puerta->GetPosicion()[1]);
    pick.bicho = puerta;
    CAccionInterfazViajeCamara::CDestino d;
    ASSERT_TRUE(CAccionInterfazViajeCamara::GetDestino(pick, 0, &d)) << puerta->GetTipoObjeto();
    EXPECT_EQ(d.escenario, GetMundo()->GetNumEscenario("INTERIOR"));
    EXPECT_NE(d.sector, nullptr);
}

} // namespace prueba
