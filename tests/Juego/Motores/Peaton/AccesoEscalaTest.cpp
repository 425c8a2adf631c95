// The first mission's cellar ladder and the manhole it leaves in the field: the access entity the ladder
// makes with the world, a soldier taken down through it into the cellar and back up and out, the cover
// opening as he passes and closing a while after, and a soldier saved on the way through.
#include "EntornoPueblo.h"

#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Objetos/Escalas/ComporAccesoEscala.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Juego/Objetos/TiposObjeto.h"

#include <algorithm>
#include <vector>

namespace {

// Each test starts from the same scene: the demo mission loaded as mission 0 of a one-entry
// catalogue, with the soldier outdoors at (20, 75), ten units short of the access at (20, 85). The
// ladder, the access and its behaviour are looked up once here and used directly by the tests.
class AccesoEscala : public EntornoPueblo {
protected:
    void SetUp() override {
        // The call names EntornoGuion and not the direct base EntornoPueblo, so nothing
        // EntornoPueblo might add to the set-up runs; the mission is loaded by the lines below
        // instead.
        EntornoGuion::SetUp();
        // The order matters: the catalogue file has to exist before Load, and entry 0 has to be
        // loaded before LoadMIS asks for mission 0.
        Escribe("DATA/MISIONES/MISIONES.DAT", "( [ .ID 0 .MIS \"DEMO.MIS\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ] )");
        ASSERT_EQ(catalogo.Load(), 0);
        mision.Init();
        ASSERT_FALSE(mision.LoadMIS(0, true)) << Todo();
        soldado = Bicho("SOLDADO_1");
        escala = Bicho("ESCALA_ALCANTARILLA");
        acceso = Bicho("EU_ESCALA_ALCANTARILLA");
        // This must be fatal, because the next lines call through these pointers. A fatal failure
        // in SetUp also keeps the test body from running.
        ASSERT_TRUE(soldado && escala && acceso) << Todo();
        motor = dynamic_cast<MotorPeaton*>(soldado->GetMotor());
        compor = dynamic_cast<ComporAccesoEscala*>(acceso->GetComportamiento());
        ASSERT_TRUE(motor && compor);
        PonFuera(20.0f, 75.0f);
    }
    // Takes outdoor coordinates at height 0 and looks up the sector under them, so position and
    // sector agree. Two ticks then pass before the test gives its first order.
    void PonFuera(float x, float y) {
        CMundo* mundo = GetMundo();
        const int32_t e = mundo->GetNumEscenario("EXTERIOR");
        const float p[3] = {x, y, 0.0f};
        soldado->SetPosicionYSector(e, p, mundo->GetSectorBajo(e, p));
        Tick(2);
    }
    // Ticks until the engine stops moving or max ticks have gone by, noting each change of phase.
    // The phase at the call comes first, and repeats in a row are dropped: A, A, B, B, A gives A,
    // B, A. A phase that begins and ends inside one tick is not seen. Running out of ticks is not
    // reported, so callers check GetEstado afterwards.
    std::vector<int32_t> Fases(int max = 600) {
        std::vector<int32_t> fases{motor->GetEstadoPeaton()};
        for (int t = 0; t < max && motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++t) {
            Tick();
            if (fases.back() != motor->GetEstadoPeaton()) fases.push_back(motor->GetEstadoPeaton());
        }
        return fases;
    }
    // Tells only whether the phase occurred at some point; the order of the phases is not checked.
    static bool Pasa(const std::vector<int32_t>& fases, int32_t estado) {
        return std::find(fases.begin(), fases.end(), estado) != fases.end();
    }
    // Gives the order without ticking, so the caller sees the state the order itself leaves. The
    // assertion returns from this helper only; the calling test goes on after a failure.
    void BajaPorElAcceso() {
        motor->StartAccesoEscala(intptr_t(acceso), MotorPeaton::ArgDeFloat(-1.0f));
        ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, motor->GetEstado()) << Todo();
    }
    CBicho* escala = nullptr;
    CBicho* acceso = nullptr;
    ComporAccesoEscala* compor = nullptr;
};

TEST_F(AccesoEscala, TheCellarLadderLeavesAManholeInTheFieldAndNoAccessBelow) {
    const CDatosAccesoEscalaMapa* d = GetDatosAccesoEscalaMapa(acceso);
    ASSERT_TRUE(d);
    EXPECT_EQ(TPB_ACCESOESCALA, acceso->GetTipoObjeto());
    EXPECT_EQ(1, d->subida);
    EXPECT_EQ(escala, d->escala);
    EXPECT_EQ(1, d->alcantarilla);
    EXPECT_EQ(GetMundo()->GetNumEscenario("EXTERIOR"), acceso->GetEscenario());
    EXPECT_EQ(d->escenarioDestino, acceso->GetEscenario());
    EXPECT_FLOAT_EQ(20.0f, acceso->GetPosicion()[0]);
    EXPECT_FLOAT_EQ(85.0f, acceso->GetPosicion()[1]);
    EXPECT_TRUE(FindMascarasBicho(acceso).mascaras[0] & OBJ_ACCESO_ESCALA);
    EXPECT_TRUE(FindMascarasBicho(escala).mascaras[0] & OBJ_TREPABLE);
    // Its sector's list of accesses holds it, for the access and for nothing else.
    const CPasosSector* pasos = GetPasosCamino().Get(acceso->GetSector());
    ASSERT_TRUE(pasos);
    ASSERT_EQ(1u, pasos->accesos.size());
    EXPECT_EQ(acceso, pasos->accesos[0].entidad);
    EXPECT_EQ(nullptr, pasos->accesos[0].escala);
    // Only the upper destination is in another scenario: no access at the foot.
    EXPECT_EQ(nullptr, Bicho("ED_ESCALA_ALCANTARILLA"));
    EXPECT_EQ(ComporAccesoEscala::TAPA_CERRADA, compor->GetEstadoTapa());
}

TEST_F(AccesoEscala, ASoldierGoesDownTheManholeIntoTheCellarAndBackUpAndOut) {
    const int32_t fuera = GetMundo()->GetNumEscenario("EXTERIOR"), sotano = GetMundo()->GetNumEscenario("INTERIOR");
    BajaPorElAcceso();
    // No tick has run since the order, so the cover opens with the order and not when he reaches
    // the manhole.
    EXPECT_EQ(ComporAccesoEscala::TAPA_ABIERTA, compor->GetEstadoTapa());
    std::vector<int32_t> fases = Fases();
    for (int32_t estado : {EP_INC_ESCALA_DESDE_ARRIBA_ACCESO, EP_INC_ESCALA_DESDE_ARRIBA, EP_ESCALA_TREPAR,
                           EP_SAL_ESCALA_POR_ABAJO})
        EXPECT_TRUE(Pasa(fases, estado)) << estado << "\n" << Todo();
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
    EXPECT_EQ(sotano, soldado->GetEscenario());
    EXPECT_NEAR(0.0f, soldado->GetPosicion()[2], 0.5f);
    EXPECT_TRUE(GetInfoEscala(escala)->IsLibre());
    // The cover waits 100 ticks after the last climber, then closes.
    Tick(ComporAccesoEscala::TICKS_TAPA + 2);
    EXPECT_EQ(ComporAccesoEscala::TAPA_CERRADA, compor->GetEstadoTapa());

    // The way up is ordered on the ladder itself, since the cellar has no access entity to give
    // the engine.
    motor->StartEscala(intptr_t(escala), 1, MotorPeaton::ArgDeFloat(-1.0f));
    // The list is replaced, not extended, so phases from the way down cannot satisfy the checks on
    // the way up.
    fases = Fases();
    for (int32_t estado : {EP_INC_ESCALA_DESDE_ABAJO, EP_ESCALA_TREPAR, EP_SAL_ESCALA_POR_ARRIBA,
                           EP_SAL_ESCALA_A_DESTINO_SUBIDA})
        EXPECT_TRUE(Pasa(fases, estado)) << estado << "\n" << Todo();
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
    EXPECT_EQ(fuera, soldado->GetEscenario());
    // He comes out exactly at the access, (20, 85), and not at (20, 75), where he stood before
    // going down.
    EXPECT_FLOAT_EQ(20.0f, soldado->GetPosicion()[0]);
    EXPECT_FLOAT_EQ(85.0f, soldado->GetPosicion()[1]);
    EXPECT_EQ(ComporAccesoEscala::TAPA_ABIERTA, compor->GetEstadoTapa());
    EXPECT_TRUE(GetInfoEscala(escala)->IsLibre());
}

// What is no access, an access whose ladder is gone and a soldier already busy are refused where he stands.
TEST_F(AccesoEscala, WhatIsNoUsableAccessIsRefused) {
    const float antes[3] = {soldado->GetPosicion()[0], soldado->GetPosicion()[1], soldado->GetPosicion()[2]};
    // The ladder is a real entity but of another kind, and the order after it passes none at all.
    // No tick runs in this test, so the state and position checked are those the refusals leave.
    motor->StartAccesoEscala(intptr_t(escala), MotorPeaton::ArgDeFloat(-1.0f));
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, motor->GetEstado());
    motor->StartAccesoEscala(0, MotorPeaton::ArgDeFloat(-1.0f));
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, motor->GetEstado());
    // The access loses its ladder for one order only. The pointer is kept and put back below, and
    // the check in between is not fatal, so the restore is reached even if it fails.
    CBicho* propia = compor->m_datos.escala;
    compor->m_datos.escala = nullptr;
    motor->StartAccesoEscala(intptr_t(acceso), MotorPeaton::ArgDeFloat(-1.0f));
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, motor->GetEstado());
    compor->m_datos.escala = propia;
    EXPECT_EQ(antes[0], soldado->GetPosicion()[0]);
    EXPECT_EQ(antes[1], soldado->GetPosicion()[1]);
    // A refused order must not open the cover either.
    EXPECT_EQ(ComporAccesoEscala::TAPA_CERRADA, compor->GetEstadoTapa());
}

TEST_F(AccesoEscala, ASoldierSavedOnHisWayThroughTheManholeGoesOnAlike) {
    BajaPorElAcceso();
    // Stops on the first tick that shows the wanted phase, or after 200. The assertion below tells
    // the two endings apart, so the save is not tried in some other phase.
    for (int t = 0; t < 200 && motor->GetEstadoPeaton() != EP_INC_ESCALA_DESDE_ARRIBA_ACCESO; ++t)
        Tick();
    ASSERT_EQ(EP_INC_ESCALA_DESDE_ARRIBA_ACCESO, motor->GetEstadoPeaton()) << Todo();
    CompruebaGuardado("escala_acceso_entrando", [](int) {});
}

TEST_F(AccesoEscala, ASoldierSavedClimbingDownFromTheManholeGoesOnAlike) {
    BajaPorElAcceso();
    for (int t = 0; t < 300 && motor->GetEstadoPeaton() != EP_ESCALA_TREPAR; ++t)
        Tick();
    ASSERT_EQ(EP_ESCALA_TREPAR, motor->GetEstadoPeaton()) << Todo();
    // Three more ticks move the save away from the very first tick of the climb.
    Tick(3);
    CompruebaGuardado("escala_acceso_bajando", [](int) {});
}

// The access's record with its cover open: read back byte for byte, every cut refused, and the map objects'
// fuzz target's seed.
TEST_F(AccesoEscala, TheAccessSavedWithItsCoverOpenReadsBackAndEveryCutFails) {
    BajaPorElAcceso();
    Tick(5);
    CFlujoPrueba escrito;
    ASSERT_EQ(0, compor->Serialize(1, &escrito));
    const std::vector<uint8_t> bytes = escrito.Datos();
    // The seed is the record with a single byte, 12, put in front, so the record proper starts at
    // the second byte.
    std::vector<uint8_t> conCaso{12};
    conCaso.insert(conCaso.end(), bytes.begin(), bytes.end());
    CompruebaSemillaObjeto(conCaso, 13, "acceso_escala_abierto");
    // Tries each length from the empty stream up to one byte short: a record of 4 bytes would be
    // cut to 0, 1, 2 and 3. The full length is left out because it has to succeed.
    for (size_t n = 0; n < bytes.size(); ++n) {
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
        EXPECT_NE(0, compor->Serialize(0, &corto)) << n;
    }
    // The cut reads went into this same live behaviour, so the full read starts from whatever they
    // left and still has to give the same bytes when written again.
    CFlujoPrueba lectura(bytes);
    ASSERT_EQ(0, compor->Serialize(0, &lectura));
    compor->Restaura();
    EXPECT_EQ(0u, lectura.Quedan());
    CFlujoPrueba otra;
    ASSERT_EQ(0, compor->Serialize(1, &otra));
    EXPECT_EQ(bytes, otra.Datos());
    EXPECT_EQ(ComporAccesoEscala::TAPA_ABIERTA, compor->GetEstadoTapa());
    EXPECT_EQ(acceso, GetPasosCamino().Get(acceso->GetSector())->accesos.at(0).entidad);
    // Restoring must leave the access listed once in its sector; a second registration would make
    // this 2.
    EXPECT_EQ(1u, GetPasosCamino().Get(acceso->GetSector())->accesos.size());
    EXPECT_EQ(TPB_ACCESOESCALA, acceso->GetTipoObjeto());
}

} // namespace
