// Sector references in a saved game: every sector of a scenario, overlay sectors (bridges) included,
// reads back as itself, and a sheet standing on a bridge comes back on it.
#include "EntornoMundo.h"
#include "tests/Juego/FlujoPrueba.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Motores/MotorHojaPeriodico.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Grabacion/Serializacion.h"

#include <memory>

namespace {

using ReferenciasSector = EntornoMundo;

// Builds a mission holding one allied unit and a sheet that starts on plain ground in EXTERIOR.
// The sheet is only in the EJEC list and takes its motor by name, which is what the cast in the
// bridge test relies on.
std::string MisionConHoja() {
    return "[ .BICHOS ( " + Unidad("UNIDAD_1", "ALIADO", 50, 50, "VISI EJEC CHOC SELE") +
           " [ .TOKEN PAPEL .BANDO NEUTRAL .POS [ .ESC EXTERIOR .XYZ ( 240 30 0 ) ] "
           ".MOTOR ( MotorHojaPeriodico [ ] ) .LISTAS ( EJEC ) ] ) .INTENDENCIA [ ] ]";
}

} // namespace

TEST_F(ReferenciasSector, EverySectorNumberReadsBackAsItselfAndNumbersPastTheEndFail) {
    auto mundo = std::make_unique<CMundo>();
    SetMundo(mundo.get());
    ASSERT_EQ(mundo->LoadMundo(Doc(MisionConHoja()), MundoBase(), CARPETA), 0);
    int dobles = 0;
    for (int32_t e = 0; e < mundo->GetNumEscenarios(); e++) {
        const CEscenario* esc = mundo->GetEscenario(e);
        // Adds up the overlay sectors met in all scenarios, so that the check after the loop fails
        // if the walk never covered one.
        dobles += int(esc->numDobles);
        for (uint32_t i = 0; i < esc->GetNumSectores(); i++) {
            CSector* s = esc->GetSectorPorNumero(i);
            CFlujoPrueba f;
            // The first argument gives the direction: 1 writes the reference, 0 reads it. The
            // reading side starts from a null pointer, so a match can only come from the stream.
            ASSERT_EQ(SerializeRefEnte(1, &s, &f), 0);
            CSector* leido = nullptr;
            CFlujoPrueba l(f.Datos());
            ASSERT_EQ(SerializeRefEnte(0, &leido, &l), 0) << esc->nombre << " " << i;
            EXPECT_EQ(leido, s) << esc->nombre << " " << i;
        }
    }
    EXPECT_GT(dobles, 0) << "the demo's bridge is an overlay sector";
    // Hostile numbers find nothing and say so.
    const int32_t total = int32_t(mundo->GetEscenario(0)->GetNumSectores());
    // Valid numbers run from 0 to total - 1, so total itself is the first one past the end.
    for (const int32_t malo : {total, total + 1000, -2}) {
        CFlujoPrueba f;
        // A reference is two 32-bit integers, the sector number and then the scenario. Writing
        // them by hand allows numbers that no real sector would give.
        int32_t numero = malo, escenario = 0;
        SerializeI32(1, &numero, &f);
        SerializeI32(1, &escenario, &f);
        CSector* leido = nullptr;
        CFlujoPrueba l(f.Datos());
        EXPECT_NE(SerializeRefEnte(0, &leido, &l), 0) << malo;
        EXPECT_EQ(leido, nullptr);
    }
    EXPECT_TRUE(TrazaContiene("Referencia a sector inexistente"));
    mundo->Free();
    SetMundo(nullptr);
}

TEST_F(ReferenciasSector, ASheetStandingOnTheBridgeIsSavedAndRestoredOnIt) {
    auto mundo = std::make_unique<CMundo>();
    SetMundo(mundo.get());
    ASSERT_EQ(mundo->LoadMundo(Doc(MisionConHoja()), MundoBase(), CARPETA), 0);
    CBicho* papel = mundo->FindBicho("PAPEL");
    ASSERT_NE(papel, nullptr);
    auto* motor = dynamic_cast<MotorHojaPeriodico*>(papel->GetMotor());
    ASSERT_NE(motor, nullptr);
    const CEscenario* exterior = mundo->GetEscenario(papel->GetEscenario());
    // Guards the next line: with no overlay sectors, numDobles - 1 would wrap round to a huge
    // index.
    ASSERT_GT(exterior->numDobles, 0u);
    CSector* puente = exterior->GetSectorDoble(exterior->numDobles - 1);
    const float sobre[3] = {puente->cx, puente->cy, puente->cz};
    papel->SetPosicion(sobre, puente, 0);
    // The motor keeps its own record of the sector, so moving the sheet is not enough. The record
    // has to be brought up to date before it is saved.
    motor->Resincroniza();
    ASSERT_EQ(motor->m_registro.sector, puente);

    CFlujoPrueba f;
    ASSERT_EQ(motor->Serialize(1, &f), 0);
    MotorHojaPeriodico leido;
    CFlujoPrueba l(f.Datos());
    ASSERT_EQ(leido.Serialize(0, &l), 0);
    EXPECT_EQ(l.Quedan(), 0u);
    EXPECT_EQ(leido.m_registro.sector, puente);
    EXPECT_EQ(leido.m_registroInicio.sector, puente);
    CFlujoPrueba g;
    ASSERT_EQ(leido.Serialize(1, &g), 0);
    // Writing the loaded motor again and comparing bytes also covers the saved fields that have no
    // check of their own here.
    EXPECT_EQ(g.Datos(), f.Datos());
    // The qualified call runs CMotor's own Reset, and does so while the world whose sector the
    // motor points to still exists.
    leido.CMotor::Reset();
    mundo->Free();
    SetMundo(nullptr);
}
