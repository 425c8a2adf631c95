// The turn checksum of the village, whose patrols and squad are command entities: each active one adds
// its lead creature's place, so two worlds that differ only in who leads a column differ in the checksum.
#include "../Juego/Intendencia/EntornoGuion.h"

#include "Juego/Contratos/EntesMundo.h"
#include "Juego/Intendencia/Patrullas/EntePatrulla.h"
#include "Red/CJuegoRedMision.h"

#include <vector>

namespace {

class CrcMundoRed : public EntornoGuion {
protected:
    void SetUp() override {
        EntornoGuion::SetUp();
        EscribeMacrosPueblo();
        Escribe("DATA/MISIONES/MISIONES.DAT",
                "( [ .ID 1 .MIS \"PUEBLO.MIS\" .DIR \"PUEBLO\" .TIPO TM_SINGLE_PRINCIPAL ] )");
        ASSERT_EQ(catalogo.Load(), 0);
        mision.Init();
        ASSERT_EQ(mision.LoadMIS(1, true), 0);
        for (const CNodoListaBase* n = GetMundo()->GetEntes().GetCabeza()->m_sig;
             n != GetMundo()->GetEntes().GetCabeza(); n = n->m_sig)
            entes.push_back(static_cast<const CNodoLista<Ente*>*>(n)->m_item);
        ASSERT_GE(entes.size(), 3u);
    }
    std::vector<Ente*> entes;
};

TEST_F(CrcMundoRed, EveryActiveCommandEntityCountsAndNoOtherStatusDoes) {
    const uint32_t todos = CalculaCrcMundo();
    EXPECT_EQ(CalculaCrcMundo(), todos) << "the same world gives the same checksum";
    for (Ente* e : entes) {
        SCOPED_TRACE(e->m_tipo);
        const uint32_t flags = e->m_flags;
        e->m_flags = 0;
        const uint32_t sin = CalculaCrcMundo();
        EXPECT_NE(sin, todos) << "an active command entity is left out of the checksum";
        // Only a status of exactly 1 counts: a quiet entity and one with another bit are both left out.
        e->m_flags = Ente::FLAG_ACTIVO | 2;
        EXPECT_EQ(CalculaCrcMundo(), sin);
        e->m_flags = flags;
        EXPECT_EQ(CalculaCrcMundo(), todos);
    }
}

TEST_F(CrcMundoRed, APatrolsRecordIsItsLeadersPlaceOrHisCarriers) {
    EntePatrulla* calle = nullptr;
    for (Ente* e : entes)
        if (auto* p = dynamic_cast<EntePatrulla*>(e); p && p->GetNumMiembros() >= 2) calle = p;
    ASSERT_NE(calle, nullptr);
    CBicho* sargento = calle->GetMiembro(0);
    CBicho* soldado = calle->GetMiembro(1);
    ASSERT_NE(sargento, nullptr);
    ASSERT_NE(soldado, nullptr);
    const uint32_t antes = CalculaCrcMundo();
    // The sergeant carried by a soldier: the record is the soldier's, whose own record is unchanged.
    sargento->SetPortador(soldado);
    EXPECT_NE(CalculaCrcMundo(), antes);
    sargento->SetPortador(nullptr);
    EXPECT_EQ(CalculaCrcMundo(), antes);
}

} // namespace
