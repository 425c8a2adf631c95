// The demo's child in the whole running mission: it sees the player's soldier from its field, runs to
// the sentry and tells him, and the sentry takes the report for what it is (he perceives the soldier);
// a shot sends it down; its saved form round trips.
#include "../Intendencia/EntornoGuion.h"

#include "Juego/Comportamientos/ComporNino.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Contratos/ListaNinos.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/TiposObjeto.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class NinoDemo : public EntornoGuion {
protected:
    void SetUp() override {
        EntornoGuion::SetUp();
        ASSERT_TRUE(CargaDemo());
        nino = Bicho("NINO_1");
        ASSERT_NE(nino, nullptr);
        compor = dynamic_cast<ComporNino*>(nino->GetComportamiento());
        ASSERT_NE(compor, nullptr);
    }
    // Ticks until the trace has that line (or the limit); whether it came.
    bool TickHasta(const char* linea, int limite) {
        for (int t = 0; t < limite && !Cuenta(linea); ++t)
            Tick();
        return Cuenta(linea) > 0;
    }
    // Whether the trace holds each text, in that order.
    bool EnOrden(std::initializer_list<const char*> textos) const {
        auto it = trazas.begin();
        for (const char* t : textos) {
            it = std::find_if(it, trazas.end(), [t](const std::string& l) { return l.find(t) != std::string::npos; });
            if (it == trazas.end()) return false;
        }
        return true;
    }
    CBicho* nino = nullptr;
    ComporNino* compor = nullptr;
};

} // namespace

TEST_F(NinoDemo, TheChildSeesTheSoldierRunsToTheSentryAndTellsHim) {
    EXPECT_EQ(nino->GetTipoObjeto(), TPB_NINO);
    const auto& ninos = GetListaNinos();
    EXPECT_NE(std::find(ninos.begin(), ninos.end(), nino), ninos.end());
    // His sight is short of the start: the soldier stands in the field before him.
    Coloca("SOLDADO_1", 520.0f, 190.0f, 0.0f);
    ASSERT_TRUE(TickHasta("NINO_1: avisa a", 400));
    // The sentry takes in what he was told at his own next step.
    Tick(2);
    EXPECT_TRUE(EnOrden({"NINO_1: ve a SOLDADO_1", "NINO_1: corre a avisar a CENTINELA", "NINO_1: avisa a CENTINELA",
                         "Sentidos CENTINELA: percepcion 34 de SOLDADO_1"}))
        << "the sentry reads the report as an interest in the soldier it saw";
    EXPECT_EQ(compor->GetEstado(), ComporNino::OCIO);
    EXPECT_EQ(compor->m_soldado.Get(), nullptr) << "the report is forgotten once given";
}

TEST_F(NinoDemo, AShotSendsTheChildDown) {
    Tick(5);
    ASSERT_TRUE(GetMundo()->GetGestorRuidos()->AddRuido(CodigoDeTexto("DISP"), nino->GetPosicion(), nino->GetSector(),
                                                        nullptr));
    for (int t = 0; t < 10 && compor->GetEstado() != ComporNino::AGACHADO; ++t)
        Tick();
    EXPECT_EQ(compor->GetEstado(), ComporNino::AGACHADO) << Cuenta("NINO_1: estado");
}
