// Fences and disarming by hand: wire cutters cut barbed wire lying across the cellar's store room once,
// raising the mission's cut event, and a shock while cutting leaves it uncut; the wire's sector and the
// hand's offer follow; the hand offers a live detonator, which is walked to and disarmed, even when the
// animation is cut short; a sea mine is disarmed, and one no longer active ends the action; an
// electrifiable fence shocks the cutter until a switch turns it off; each saved form round-trips
// mid-action and every cut of it fails.
#include "EntornoManos.h"

#include "Interfaz/Mando/TablasMano.h"

#include "../FlujoPrueba.h"
#include "Juego/AccionesUsuario/AUUsarTenazas.h"
#include "Juego/AccionesUsuario/AccionesDesactivar.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Manejables/TestsUsabilidad.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Puertas/ComporPuertaSector.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Juego/Objetos/Vallas/ComporAlambrada.h"
#include "Juego/Objetos/Vallas/ComporVallaElectrificable.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/Volumenes/VolumenesPared.h"

namespace {

const std::string kAcciones = "( AUDesactivarDetonador [ ] )";
const std::string kAccionesMas = "( AUDesactivarDetonador [ ] ) ( AUDesactivarMinaMarina [ ] )";
const std::string kTrastero = "[ .TOKEN PUERTA_TRASTERO";

std::string Suelto(const char* token, const char* esc, float x, float y, const std::string& compor) {
    return std::string("[ .TOKEN ") + token + " .POS [ .ESC " + esc + " .XYZ ( " + std::to_string(x) + " " +
           std::to_string(y) + " 0 ) ] .BANDO NEUTRAL .COMPORTAMIENTO ( " + compor + " ) ]\n      ";
}

class VallasDesactivar : public EntornoManos {
protected:
    bool Carga(const std::string& entidades, bool tenazas) {
        std::vector<std::pair<std::string, std::string>> cambios = {{kAcciones, kAccionesMas},
                                                                    {kTrastero, entidades + kTrastero}};
        // The demo's soldier carries wire cutters: a generic object declared of their kind; without
        // the declaration he carries a plain object.
        if (!tenazas) cambios.push_back({"ComporGenerico [ .TIPO_OBJETO TPB_TENAZAS ]", "ComporGenerico [ ]"});
        if (!CargaVariante(cambios)) return false;
        return Bicho("TENAZAS_1") && (Bicho("TENAZAS_1")->GetTipoObjeto() == TPB_TENAZAS) == tenazas;
    }
    // Barbed wire lying on the store room, cut from the room's side, with two waiting places.
    bool CargaAlambrada(bool tenazas) {
        if (!Carga(Suelto("ALAMBRADA_1", "INTERIOR", 150, 240,
                          "ComporAlambrada [ .ESC 1 .POSA ( 150 180 0 ) .POSB ( 150 262 0 ) .POSESPERA ( W1 W2 ) ] ) "
                          ".ANIMADOR ( Animador2d [ .ANI \"BANDERA.AN2\" .VOL ( Cilindro [ .RADIO 6 .ALTURA 10 ] ) ]"),
                   tenazas))
            return false;
        alambrada = Bicho("ALAMBRADA_1");
        compAlambrada = alambrada ? dynamic_cast<ComporAlambrada*>(alambrada->GetComportamiento()) : nullptr;
        if (!compAlambrada) return false;
        EnSotano(150, 120);
        return true;
    }
    void EnSotano(float x, float y) {
        CMundo* mundo = GetMundo();
        const int32_t interior = mundo->GetNumEscenario("INTERIOR");
        const float p[3] = {x, y, 0};
        soldado->SetPosicionYSector(interior, p, mundo->GetSectorBajo(interior, p));
        Tick(2);
    }
    template <class T> T* Accion(int32_t tipo) const { return dynamic_cast<T*>(compor->FindAccionDeTipo(tipo)); }

    CBicho* alambrada = nullptr;
    ComporAlambrada* compAlambrada = nullptr;
};

} // namespace

TEST_F(VallasDesactivar, TheWireCuttersCutTheWireOnceAndTheMissionHearsIt) {
    ASSERT_TRUE(CargaAlambrada(true));
    const CDatosAlambrada& d = compAlambrada->GetDatos();
    EXPECT_EQ(alambrada->GetTipoObjeto(), TPB_ALAMBRADA);
    EXPECT_TRUE(alambrada->GetSector()->HasFlags(FlagSector::ALAMBRADA));
    ASSERT_NE(d.ladoA.sector, nullptr);
    ASSERT_NE(d.ladoB.sector, nullptr);
    // The hand offers the cut to a unit with the cutters.
    CObjetivoMano o;
    CEstadoManejable e;
    ASSERT_TRUE(GetFuenteManejables()->GetObjetivoMano(alambrada, soldado, &o));
    ASSERT_TRUE(GetFuenteManejables()->GetEstado(soldado, &e));
    EXPECT_TRUE(o.interaccion & 0x2000u);
    EXPECT_TRUE(e.tenazas);

    trazas.clear();
    ASSERT_EQ(Ordena(V_CORTA_ALAMBRADA, alambrada), 0);
    Tick(2);
    AUUsarTenazas* a = Accion<AUUsarTenazas>(36);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->GetFase(), AUUsarTenazas::FASE_YENDO) << Trazas();
    CompruebaGrabacion(*a);
    ASSERT_TRUE(TickHasta([&] { return !a->IsActiva(); })) << Trazas();
    EXPECT_TRUE(d.cortada);
    EXPECT_FALSE(alambrada->GetSector()->HasFlags(FlagSector::ALAMBRADA));
    EXPECT_EQ(Cuenta("AUUsarTenazas: SOLDADO_1 corta ALAMBRADA_1"), 1) << Trazas();
    EXPECT_EQ(Cuenta("Alambrada ALAMBRADA_1: cortada"), 1) << Trazas();
    // Its picture goes down to the ground layer; a picture without the broken sequence is reported.
    ASSERT_NE(alambrada->GetAnimador2d(), nullptr);
    EXPECT_EQ(alambrada->GetAnimador2d()->GetCapa(), 1);
    EXPECT_EQ(Cuenta("Alambrada ALAMBRADA_1: sin secuencia ROTA"), 1) << Trazas();
    // Cut once: a second message changes nothing.
    alambrada->RecibeMensaje(MSG_ALAMBRADA_CORTAR, soldado);
    EXPECT_EQ(Cuenta("Alambrada ALAMBRADA_1: cortada"), 1);
    ASSERT_TRUE(GetFuenteManejables()->GetObjetivoMano(alambrada, soldado, &o));
    EXPECT_FALSE(o.interaccion & 0x2000u) << "a cut wire is offered no more";
}

TEST_F(VallasDesactivar, AShockWhileCuttingEndsTheActionAndLeavesTheWireWhole) {
    ASSERT_TRUE(CargaAlambrada(false));
    ASSERT_EQ(Ordena(V_CORTA_ALAMBRADA, alambrada), 0);
    Tick(2);
    AUUsarTenazas* a = Accion<AUUsarTenazas>(36);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->IsActiva()) << "the action does not ask for the cutters";
    CDatosImpacto descarga;
    descarga.causa.Set(22, -1, alambrada);
    ASSERT_TRUE(a->RecibeMensaje(5, &descarga));
    EXPECT_FALSE(a->IsActiva());
    EXPECT_FALSE(compAlambrada->GetDatos().cortada);
}

TEST_F(VallasDesactivar, TheWireTearsOnlyUnderVehiclesAndKeepsItsWaitingPlacesInOrder) {
    ASSERT_TRUE(CargaAlambrada(false));
    CDatosAlambrada& d = const_cast<CDatosAlambrada&>(compAlambrada->GetDatos());
    // A pedestrian's contact leaves it; a vehicle's tears it.
    alambrada->RecibeMensaje(MSG_ALAMBRADA_CONTACTO, soldado);
    EXPECT_FALSE(d.cortada);
    // The waiting places, held one after the other, in the order of their list.
    CPosicionEstrategica w1, w2;
    w1.SetNombre("W1");
    w2.SetNombre("W2");
    d.esperas = {&w2, &w1};
    EXPECT_EQ(d.GetPosEsperaLibre(), &w1);
    w1.ocupante = soldado;
    EXPECT_EQ(d.GetPosEsperaLibre(), &w2);
    w2.reservadaPor = soldado;
    EXPECT_EQ(d.GetPosEsperaLibre(), nullptr);
    d.esperas.clear();
    alambrada->RecibeMensaje(MSG_ALAMBRADA_TOCADA, soldado);
    EXPECT_TRUE(d.tocada);
    // The wire's saved form round-trips, every cut fails, and the entity keeps its own record.
    CFlujoPrueba f;
    ASSERT_EQ(compAlambrada->Serialize(1, &f), 0);
    {
        ComporAlambrada leida;
        CFlujoPrueba l(f.Datos());
        ASSERT_EQ(leida.Serialize(0, &l), 0);
        EXPECT_EQ(l.Quedan(), 0u);
        CFlujoPrueba g;
        ASSERT_EQ(leida.Serialize(1, &g), 0);
        EXPECT_EQ(g.Datos(), f.Datos());
        ASSERT_EQ(leida.GetNombresEspera().size(), 2u);
        EXPECT_EQ(leida.GetNombresEspera()[0], "W2");
    }
    for (size_t n = 0; n < f.Datos().size(); n++) {
        ComporAlambrada c;
        CFlujoPrueba corto(std::vector<uint8_t>(f.Datos().begin(), f.Datos().begin() + long(n)));
        EXPECT_NE(c.Serialize(0, &corto), 0) << "cut at " << n;
    }
    CFlujoPrueba otra(f.Datos());
    ASSERT_EQ(compAlambrada->Serialize(0, &otra), 0);
    soldado->m_tipoColision = 3;
    alambrada->RecibeMensaje(MSG_ALAMBRADA_CONTACTO, soldado);
    EXPECT_TRUE(compAlambrada->GetDatos().cortada);
}

TEST_F(VallasDesactivar, ADetonatorIsWalkedToAndDisarmedAndAGoneOneEndsTheAction) {
    ASSERT_TRUE(Carga(Suelto("DETONADOR_1", "EXTERIOR", 110, 60,
                             "ComporDetonadorAlicates [ .EVENTO_AL_DESACTIVARSE \"DESA\" ]") +
                          Suelto("DETONADOR_2", "EXTERIOR", 60, 110, "ComporDetonadorAlicates [ ]"),
                      false));
    CBicho* det = Bicho("DETONADOR_1");
    ASSERT_TRUE(AUDesactivarDetonador::IsVivo(det));
    // The hand offers the disarming of a live detonator, and nothing once it is disarmed.
    auto verboMano = [&] {
        CObjetivoMano o;
        CEstadoManejable e;
        if (!GetFuenteManejables()->GetObjetivoMano(det, soldado, &o) ||
            !GetFuenteManejables()->GetEstado(soldado, &e) || !GetFuenteManejables()->CanUsarMano(det, soldado))
            return 0;
        return TablasMano::VerboInteraccion(det->GetTipoObjeto(), o, e, soldado->m_modoMovimiento, false, nullptr);
    };
    Tick(2);
    EXPECT_EQ(verboMano(), V_DESACTIVA_DETONADOR);
    trazas.clear();
    ASSERT_EQ(Ordena(V_DESACTIVA_DETONADOR, det), 0);
    Tick(2);
    auto* a = Accion<AUDesactivarDetonador>(83);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->GetFase(), AUDesactivarDetonador::FASE_YENDO) << Trazas();
    CompruebaGrabacion(*a);
    ASSERT_TRUE(TickHasta([&] { return !a->IsActiva(); })) << Trazas();
    EXPECT_FALSE(AUDesactivarDetonador::IsVivo(det));
    EXPECT_EQ(Cuenta("AUDesactivarDetonador: SOLDADO_1 desactiva DETONADOR_1"), 1) << Trazas();
    EXPECT_EQ(Cuenta("DETONADOR_1: desactivado"), 1) << Trazas();
    EXPECT_EQ(verboMano(), 0);
    // One already disarmed is refused; one disarmed by someone else on the way ends the walk untouched.
    trazas.clear();
    ASSERT_EQ(Ordena(V_DESACTIVA_DETONADOR, det), 0);
    Tick(2);
    EXPECT_EQ(Cuenta("AUDesactivarDetonador: SOLDADO_1 no puede desactivar DETONADOR_1"), 1) << Trazas();
    CBicho* det2 = Bicho("DETONADOR_2");
    ASSERT_EQ(Ordena(V_DESACTIVA_DETONADOR, det2), 0);
    Tick(2);
    ASSERT_TRUE(a->IsActiva()) << Trazas();
    det2->RecibeMensaje(46, nullptr);
    ASSERT_TRUE(TickHasta([&] { return !a->IsActiva(); }, 5)) << Trazas();
    EXPECT_EQ(Cuenta("AUDesactivarDetonador: SOLDADO_1 deja DETONADOR_2, ya no esta activo"), 1) << Trazas();
    EXPECT_EQ(Cuenta("desactiva DETONADOR_2"), 0);
}

TEST_F(VallasDesactivar, ASeaMineIsDisarmedAndOneNoLongerActiveEndsTheAction) {
    // A generic object declared a sea mine: the disarm reaches it and it stays disarmed.
    ASSERT_TRUE(Carga(Suelto("MINA_MARINA", "EXTERIOR", 110, 60, "ComporGenerico [ .TIPO_OBJETO TPB_MINA_SUBMARINA ]"),
                      false));
    CBicho* mina = Bicho("MINA_MARINA");
    ASSERT_EQ(mina->GetTipoObjeto(), TPB_MINA_SUBMARINA);
    auto* publicados = static_cast<CDatosMinaSubmarinaMapa*>(mina->GetDatosTipo());
    ASSERT_NE(publicados, nullptr);
    trazas.clear();
    ASSERT_EQ(Ordena(V_DESACTIVA_MINA_MARINA, mina), 0);
    Tick(2);
    auto* a = Accion<AUDesactivarMinaMarina>(46);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->GetFase(), AUDesactivarMinaMarina::FASE_YENDO) << Trazas();
    CompruebaGrabacion(*a);
    ASSERT_TRUE(TickHasta([&] { return !a->IsActiva(); })) << Trazas();
    EXPECT_EQ(Cuenta("AUDesactivarMinaMarina: SOLDADO_1 desactiva MINA_MARINA"), 1) << Trazas();
    EXPECT_EQ(Cuenta("MINA_MARINA: mina submarina desactivada por SOLDADO_1"), 1) << Trazas();
    EXPECT_EQ(publicados->desactivada, 1);
    EXPECT_FALSE(IsMinaSubmarinaActiva(mina, nullptr));
    ASSERT_EQ(Ordena(V_DESACTIVA_MINA_MARINA, mina), 0);
    Tick(2);
    EXPECT_EQ(Cuenta("AUDesactivarMinaMarina: SOLDADO_1 no puede desactivar MINA_MARINA"), 1) << Trazas();
    // A mine gone off on the way: the unit turns back without disarming.
    CDatosMinaSubmarinaMapa datos;
    mina->SetTipoObjeto(TPB_MINA_SUBMARINA, &datos);
    Coloca("SOLDADO_1", 50, 50, 0);
    Tick();
    trazas.clear();
    ASSERT_EQ(Ordena(V_DESACTIVA_MINA_MARINA, mina), 0);
    Tick(2);
    ASSERT_TRUE(a->IsActiva()) << Trazas();
    datos.explotada = 1;
    ASSERT_TRUE(TickHasta([&] { return !a->IsActiva(); }, 3)) << Trazas();
    EXPECT_EQ(Cuenta("desactiva MINA_MARINA"), 0) << Trazas();
    EXPECT_EQ(Cuenta("AUDesactivarMinaMarina: SOLDADO_1 deja MINA_MARINA, ya no esta activa"), 1) << Trazas();
    EXPECT_EQ(a->GetResultado(), CAccionUsuario::RESULTADO_FALLIDO);
    mina->SetTipoObjeto(TPB_NULO, nullptr);
}

TEST_F(VallasDesactivar, AnElectrifiedFenceShocksTheCutterAndIsCutOnlyOnceSwitchedOff) {
    ASSERT_TRUE(Carga(Suelto("VALLA_E", "INTERIOR", 150, 240,
                             "ComporVallaElectrificable [ .POS_A ( 130 240 0 ) .POS_B ( 170 240 0 ) .ELECTRICA 1 "
                             ".ELECTRIFICADA 1 ]"),
                      true));
    CBicho* valla = Bicho("VALLA_E");
    auto* c = dynamic_cast<ComporVallaElectrificable*>(valla->GetComportamiento());
    ASSERT_NE(c, nullptr);
    const CDatosVallaElectrificable& d = c->GetDatos();
    EXPECT_EQ(valla->GetTipoObjeto(), TPB_VALLA_ELECTRIFICABLE);
    EXPECT_FALSE(valla->GetSector()->HasFlags(FlagSector::TRANSITABLE));
    // The side facing the cellar lies beyond the fence's own room.
    ASSERT_NE(d.ladoB.sector, nullptr);
    EXPECT_NE(d.ladoB.sector, valla->GetSector());
    // The store room's door stands open: the cellar's side of the fence lies in its doorway.
    Bicho("PUERTA_TRASTERO")->RecibeMensaje(MSG_PUERTA_SECTOR_ABRIR, soldado);
    Tick(40);
    EnSotano(150, 120);

    trazas.clear();
    ASSERT_EQ(Ordena(V_CORTA_ALAMBRADA, valla), 0);
    AUUsarTenazas* a = Accion<AUUsarTenazas>(36);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(TickHasta([&] { return !a->IsActiva(); }, 400)) << Trazas();
    EXPECT_EQ(Cuenta("Valla VALLA_E: descarga a SOLDADO_1"), 1) << Trazas();
    EXPECT_FALSE(d.cortada);
    valla->RecibeMensaje(MSG_VALLA_CORTAR, soldado);
    EXPECT_FALSE(d.cortada);

    // A switch turns it off once; a fence that is off shocks nobody.
    uint8_t respuesta = 0;
    valla->RecibeMensaje(MSG_VALLA_APAGA, &respuesta);
    EXPECT_EQ(respuesta, 1);
    valla->RecibeMensaje(MSG_VALLA_APAGA, &respuesta);
    EXPECT_EQ(respuesta, 0);
    trazas.clear();
    valla->RecibeMensaje(MSG_VALLA_EMPIEZA_CORTE, soldado);
    EXPECT_EQ(Cuenta("descarga"), 0);

    // The saved form reads back to the same bytes and every cut fails.
    CFlujoPrueba f;
    ASSERT_EQ(c->Serialize(1, &f), 0);
    {
        CFlujoPrueba l(f.Datos());
        ComporVallaElectrificable leida;
        ASSERT_EQ(leida.Serialize(0, &l), 0);
        CFlujoPrueba g;
        ASSERT_EQ(leida.Serialize(1, &g), 0);
        EXPECT_EQ(g.Datos(), f.Datos());
    }
    for (size_t n = 0; n < f.Datos().size(); n++) {
        ComporVallaElectrificable corta;
        CFlujoPrueba l(std::vector<uint8_t>(f.Datos().begin(), f.Datos().begin() + long(n)));
        EXPECT_NE(corta.Serialize(0, &l), 0) << "cut at " << n;
    }
    CFlujoPrueba otra(f.Datos());
    ASSERT_EQ(c->Serialize(0, &otra), 0);

    valla->RecibeMensaje(MSG_VALLA_CORTAR, soldado);
    EXPECT_TRUE(d.cortada);
    EXPECT_TRUE(valla->GetSector()->HasFlags(FlagSector::TRANSITABLE));
    EXPECT_EQ(valla->GetFlags(PALABRA_INTERACCION) & 0x2000u, 0u);
}

// A fence whose description leaves it off is switched on by the mission's list of electrified fences
// (the name's letter case aside); every fence above water is picked by a panel along it.
TEST_F(VallasDesactivar, TheMissionsListElectrifiesAFenceAndAPanelAlongItPicksIt) {
    ASSERT_TRUE(CargaVariante(
        {{kTrastero, Suelto("VALLA_L", "INTERIOR", 150, 240,
                            "ComporVallaElectrificable [ .POS_A ( 130 240 0 ) .POS_B ( 170 240 0 ) .ELECTRICA 0 ]") +
                         Suelto("VALLA_N", "INTERIOR", 60, 240,
                                "ComporVallaElectrificable [ .POS_A ( 40 240 0 ) .POS_B ( 80 240 0 ) ]") +
                         kTrastero},
         {"[ .TOKEN BRECHA_MURO_VUELTA .FLAGS ( BLOQUEADA ) ] ) ]",
          "[ .TOKEN BRECHA_MURO_VUELTA .FLAGS ( BLOQUEADA ) ] ) .VALLAS_ELECTRIFICADAS ( valla_l ) ]"}}))
        << Trazas();
    for (const char* nombre : {"VALLA_L", "VALLA_N"}) {
        SCOPED_TRACE(nombre);
        CBicho* valla = Bicho(nombre);
        ASSERT_NE(valla, nullptr);
        auto* c = dynamic_cast<ComporVallaElectrificable*>(valla->GetComportamiento());
        ASSERT_NE(c, nullptr);
        const bool enLista = std::string(nombre) == "VALLA_L";
        EXPECT_EQ(c->GetDatos().electrica, enLista ? 1 : 0);
        EXPECT_EQ(c->GetDatos().electrificada, enLista ? 1 : 0);
        auto* panel = dynamic_cast<Mampara*>(valla->GetZonaSeleccion());
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(valla->m_categoriasMundo & CMundo::CAT_SELE, 0u);
    }
    EXPECT_EQ(Cuenta("Valla VALLA_L: electrificada por la lista de la mision"), 1) << Trazas();
}
