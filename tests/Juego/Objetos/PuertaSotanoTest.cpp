// The soldier ordered into the cellar on his own engine: the house door opens for him with its leaf
// model turning, he passes into the cellar and the door closes behind him, each state in the trace.
#include "../Intendencia/EntornoGuion.h"

#include "../FlujoPrueba.h"
#include "Juego/AccionesUsuario/AUUsarTransfer.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <string>

namespace {

// Shared start for the door tests: the demo loaded, with the soldier, the door and their
// behaviours looked up once. The pointers are borrowed from the loaded world, so the tests must
// not delete them.
class PuertaSotano : public EntornoGuion {
protected:
    void SetUp() override {
        EntornoGuion::SetUp();
        // Fatal checks here keep the test body from running, which is why the tests use the four
        // pointers without testing them again.
        ASSERT_TRUE(CargaDemo());
        soldado = Bicho("SOLDADO_1");
        casa = Bicho("PUERTA_SOTANO");
        ASSERT_TRUE(soldado && casa);
        compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        puerta = dynamic_cast<ComporPuerta*>(casa->GetComportamiento());
        ASSERT_TRUE(compor && puerta);
    }
    CBicho* soldado = nullptr;
    CBicho* casa = nullptr;
    ComporUsuario* compor = nullptr;
    ComporPuerta* puerta = nullptr;
};

} // namespace

TEST_F(PuertaSotano, TheSoldierOrderedIntoTheCellarPassesTheDoorWhoseLeafTurnsOpenAndShut) {
    CMundo* mundo = GetMundo();
    const int32_t interior = mundo->GetNumEscenario("INTERIOR");
    // The zero height only serves to find the sector; the order's point takes its real height from
    // that sector's plane.
    const float p[3] = {250.0f, 150.0f, 0.0f};
    CSector* s = mundo->GetSectorBajo(interior, p);
    ASSERT_NE(s, nullptr);
    COrdenBicho o;
    o.Verbo = V_VETE_A_PUNTO;
    o.SetPunto(0, {p[0], p[1], mundo->GetAlturaPlano(s, p[0], p[1])});
    o.SetRef(3, s);
    trazas.clear();
    ASSERT_EQ(mision.AddOrden(soldado, o), 0);
    const CModeloAnimado& hoja = puerta->GetHoja(0);
    ASSERT_TRUE(hoja.IsAbierto());
    // Read before the first tick, while the leaf is still shut, as the reference for both angle
    // checks below. The leaf itself is held by reference, so later calls see it turn.
    const uint32_t cerrada = hoja.GetAngulo();
    bool abierta = false;
    int t = 0;
    // The tick limit turns a soldier who never arrives into a failed check with the trace printed,
    // not an endless loop.
    while (t < 1500 && soldado->GetEscenario() != interior) {
        Tick();
        ++t;
        if (puerta->GetEstado() == PUERTA_ABIERTA && !abierta) {
            // The full turn is 2^32, so a quarter is 0x40000000. The unsigned subtraction wraps,
            // so the check holds across zero: from 0xF0000000 to 0x30000000 still gives
            // 0x40000000. The flag limits the check to the first tick seen open.
            EXPECT_NEAR(int32_t(hoja.GetAngulo() - cerrada), 0x40000000, 16) << "open by a quarter turn";
            abierta = true;
        }
    }
    std::string todo;
    for (const std::string& l : trazas)
        todo += l + "\n";
    ASSERT_EQ(soldado->GetEscenario(), interior) << todo;
    EXPECT_TRUE(abierta);
    int u = 0;
    while (u < 200 && puerta->GetEstado() != PUERTA_CERRADA) {
        Tick();
        ++u;
    }
    EXPECT_EQ(puerta->GetEstado(), PUERTA_CERRADA);
    EXPECT_EQ(hoja.GetAngulo(), cerrada) << "shut again behind him";
    // Exactly one of each line: a door that opened twice or closed and reopened on the way would
    // fail here even with the right final state.
    for (const char* linea : {"Puerta PUERTA_SOTANO: se abre", "Puerta PUERTA_SOTANO: abierta",
                              "Puerta PUERTA_SOTANO: se cierra", "Puerta PUERTA_SOTANO: cerrada"})
        EXPECT_EQ(Cuenta(linea), 1) << linea << "\n" << todo;
}

namespace {

// Uses EXPECT because the ASSERT macros return without a value and so only compile in void
// functions.
std::vector<uint8_t> GrabaAccion(AUUsarTransfer& a) {
    CFlujoPrueba f;
    EXPECT_EQ(a.Serialize(1, &f), 0);
    return f.Datos();
}

} // namespace

TEST_F(PuertaSotano, TheHandsDoorOfferSendsTheSoldierThroughAndTheActionSavesMidWay) {
    // The unit's record is first published on its second tick.
    Tick(2);
    CObjetivoMano o;
    ASSERT_TRUE(GetFuenteManejables()->GetObjetivoMano(casa, soldado, &o));
    EXPECT_TRUE(o.usarMano && o.usarObjeto && o.datos && o.puedeAbrir && o.puedePasar)
        << o.usarMano << o.usarObjeto << o.datos << o.puedeAbrir << o.puedePasar;
    EXPECT_EQ(FindMascarasBicho(casa).mascaras[0] & 0x4u, 0x4u) << "the door offers passage";
    EXPECT_FALSE(o.cerrada || o.barra || o.derribarPuerta);

    CMundo* mundo = GetMundo();
    const int32_t interior = mundo->GetNumEscenario("INTERIOR");
    COrdenBicho orden;
    orden.Verbo = V_USA_TRANSFER;
    orden.SetRef(0, casa);
    trazas.clear();
    ASSERT_EQ(mision.AddOrden(soldado, orden), 0);
    // The cast gives null if type 5 is another action. The pointer is kept through the test to
    // read the phase again after the crossing.
    auto* accion = dynamic_cast<AUUsarTransfer*>(compor->FindAccionDeTipo(5));
    ASSERT_NE(accion, nullptr);
    Tick(3);
    ASSERT_EQ(accion->GetFase(), AUUsarTransfer::FASE_YENDO);

    // Mid-way, the action's saved form reads back to the same bytes; every cut of it fails cleanly.
    const std::vector<uint8_t> datos = GrabaAccion(*accion);
    AUUsarTransfer leida;
    CFlujoPrueba lectura(datos);
    ASSERT_EQ(leida.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    // The door comes back as the same entity in the world, which equal bytes alone would not show.
    EXPECT_EQ(leida.GetTransfer(), casa);
    EXPECT_EQ(GrabaAccion(leida), datos);
    // Tries each proper prefix, from no bytes to one short of the whole; a failed read must also
    // leave the action without a door.
    for (size_t n = 0; n < datos.size(); ++n) {
        AUUsarTransfer corta;
        CFlujoPrueba f(std::vector<uint8_t>(datos.begin(), datos.begin() + long(n)));
        EXPECT_NE(corta.Serialize(0, &f), 0) << n;
        EXPECT_EQ(corta.GetTransfer(), nullptr) << n;
    }

    int t = 0;
    while (t < 1500 && soldado->GetEscenario() != interior) {
        Tick();
        ++t;
    }
    std::string todo;
    for (const std::string& l : trazas)
        todo += l + "\n";
    ASSERT_EQ(soldado->GetEscenario(), interior) << todo;
    Tick(200);
    EXPECT_EQ(puerta->GetEstado(), PUERTA_CERRADA);
    EXPECT_EQ(accion->GetFase(), AUUsarTransfer::FASE_QUIETO);
    for (const char* linea : {"AUUsarTransfer: SOLDADO_1 va a PUERTA_SOTANO",
                              "AUUsarTransfer: SOLDADO_1 cruza PUERTA_SOTANO", "Puerta PUERTA_SOTANO: abierta",
                              "Puerta PUERTA_SOTANO: cerrada"})
        EXPECT_EQ(Cuenta(linea), 1) << linea << "\n" << todo;
}

TEST_F(PuertaSotano, AnOrderWithoutADoorOrForABusyDoorLeavesTheSoldierIdle) {
    auto* accion = dynamic_cast<AUUsarTransfer*>(compor->FindAccionDeTipo(5));
    ASSERT_NE(accion, nullptr);
    COrdenBicho orden;
    orden.Verbo = V_USA_TRANSFER;
    orden.SetRef(0, soldado);
    // The order is accepted even though it names the soldier himself; the refusal shows only in
    // the action's phase after a tick.
    ASSERT_EQ(mision.AddOrden(soldado, orden), 0);
    Tick();
    EXPECT_EQ(accion->GetFase(), AUUsarTransfer::FASE_QUIETO) << "not a door";
    // Marks the door as in use directly in its data, so no second unit has to be walked through
    // it.
    const_cast<CDatosPuerta&>(puerta->GetDatos()).ocupada = 1;
    orden.SetRef(0, casa);
    ASSERT_EQ(mision.AddOrden(soldado, orden), 0);
    Tick();
    EXPECT_EQ(accion->GetFase(), AUUsarTransfer::FASE_QUIETO) << "a door in use";
    // The traces are not cleared between the two orders, so the count covers both; only the second
    // one names this door.
    EXPECT_EQ(Cuenta("AUUsarTransfer: SOLDADO_1 no puede pasar por PUERTA_SOTANO"), 1);
}
