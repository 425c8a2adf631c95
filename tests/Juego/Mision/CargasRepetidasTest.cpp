// The demo mission loaded, played a little and freed again and again in one process, as a long session
// does: what a load puts in the shared lists goes with its mission or is taken again by the next load.
#include "../EntornoMisionDemo.h"

#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Modelos/CRecursoABI.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class CargasRepetidas : public EntornoMisionDemo {
protected:
    CargasRepetidas() : EntornoMisionDemo("DEMO.MIS", "DEMO") {}
    // The sectors of the running world that the passages' registry holds an entry for.
    static std::vector<const CSector*> SectoresConPasos() {
        std::vector<const CSector*> r;
        for (int32_t e = 0; e < GetMundo()->GetNumEscenarios(); ++e) {
            const CEscenario* esc = GetMundo()->GetEscenario(e);
            for (uint32_t i = 0; esc && i < esc->GetNumSectores(); ++i)
                if (GetPasosCamino().HasEntrada(esc->GetSectorPorNumero(i)))
                    r.push_back(esc->GetSectorPorNumero(i));
        }
        return r;
    }
};

} // namespace

TEST_F(CargasRepetidas, EveryLoadLeavesTheMaterialsAndPassagesAsTheFirstAndPlaysAlike) {
    // A model that outlives the missions keeps the shared material list from being emptied between
    // them, as in a session: each load's heads and figures must find their slots again.
    CRecursoABI vivo;
    ASSERT_EQ(vivo.Load("DATA\\ANIMS\\ABI\\CALAVERA.ABI", 0), 0);
    std::vector<uint32_t> materiales;
    size_t numPasos = 0;
    std::vector<uint64_t> primera;
    for (int carga = 0; carga < 4; ++carga) {
        ASSERT_FALSE(Nueva().LoadMIS(0, true)) << carga;
        const std::vector<uint64_t> hashes = Hashes(40);
        if (carga == 0) primera = hashes;
        EXPECT_EQ(hashes, primera) << "load " << carga << " plays as the first";
        materiales.push_back(GetMaterialesCompartidos().GetNumMateriales());
        const std::vector<const CSector*> pasos = SectoresConPasos();
        ASSERT_FALSE(pasos.empty()) << "the demo's doors and ladders enter passages";
        if (carga == 0) numPasos = pasos.size();
        EXPECT_EQ(pasos.size(), numPasos) << carga;
        mision->Free();
        mision.reset();
        // Only the addresses are compared: a freed world's sector could be a later world's.
        EXPECT_EQ(std::count_if(pasos.begin(), pasos.end(),
                                [](const CSector* s) { return GetPasosCamino().HasEntrada(s); }),
                  0)
            << "a freed world's sectors keep their entries";
    }
    ASSERT_GT(materiales[0], 0u) << "the heads and figures are in the shared list";
    for (size_t i = 1; i < materiales.size(); ++i)
        EXPECT_EQ(materiales[i], materiales[0]) << "load " << i << " added materials";
}
