// The take-back tool on the village soldier's rolled ladder hung from the house's roof: applicable and
// ordering the take while nobody is on the ladder and the soldier stands at no window; nothing while
// someone climbs it, from a window, or for what is no hanging ladder or hook.
#include "../Juego/Motores/Peaton/EntornoPueblo.h"

#include "Interfaz/Mando/CAccionInterfazRecoger.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

namespace {

class RecogerInterfaz : public EntornoPueblo {
protected:
    void SetUp() override {
        EntornoPueblo::SetUp();
        escala = Bicho("ESCALA_ROLLO_1");
        ASSERT_TRUE(escala) << Todo();
    }
    CSector* Sector(float x, float y, float z) const {
        CMundo* mundo = GetMundo();
        return mundo->GetEscenario(mundo->GetNumEscenario("PUEBLO"))->GetSectorBajo(x, y, z + 1.0f);
    }
    void PonEn(float x, float y, float z) {
        const float p[3] = {x, y, z};
        soldado->SetPosicionYSector(GetMundo()->GetNumEscenario("PUEBLO"), p, Sector(x, y, z));
        Tick(2);
    }
    // The ladder hung down the north wall from the roof, the soldier back on the field below.
    void Cuelga() {
        CSector* campo = Sector(150, 350, 0);
        CBordeSector* borde = nullptr;
        for (int32_t i = 0; campo && i < campo->numBordes; ++i)
            if (campo->GetBorde(i)->GetVecino() == Sector(150, 250, 120)) borde = campo->GetBorde(i);
        ASSERT_TRUE(borde);
        auto* compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        ASSERT_TRUE(compor);
        PonEn(150, 230, 120);
        COrdenBicho o;
        o.Verbo = V_DEJA_ESCALA;
        o.SetRef(0, borde);
        o.SetPunto(1, {150, 300, 0});
        o.SetRef(4, Sector(150, 301, 0));
        compor->RecibeMensaje(ComporUsuario::MSG_ORDEN, &o);
        for (int t = 0; t < 600 && compor->GetAccionActual(); ++t)
            Tick();
        ASSERT_TRUE(GetInfoEscala(escala)->colocada) << Todo();
        PonEn(150, 340, 0);
    }
    CBicho* escala = nullptr;
    CAccionInterfazRecoger herramienta;
};

TEST_F(RecogerInterfaz, AHungLadderNobodyIsOnIsTakenBackFromTheFieldButNotFromAWindowNorWhileClimbed) {
    Cuelga();
    COrdenBicho o;
    EXPECT_TRUE(herramienta.IsAplicable(escala, soldado));
    EXPECT_EQ(CAccionInterfazRecoger::CURSOR_NO, herramienta.GetCursor(nullptr, soldado));
    ASSERT_TRUE(herramienta.OrdenRecoger(escala, soldado, &o));
    EXPECT_EQ(V_COGE_BICHO, o.Verbo);
    EXPECT_EQ(escala, o.GetRef<CBicho>(0));
    EXPECT_TRUE(TrazaContiene("Interfaz: SOLDADO_1 recoge ESCALA_ROLLO_1"));
    // Someone on it: no order.
    CInfoEscala* info = GetInfoEscala(escala);
    info->IncSubiendo();
    EXPECT_FALSE(herramienta.OrdenRecoger(escala, soldado, &o));
    info->DecSubiendo();
    // From a window the ladder must hang at that window.
    CBicho* ventana = Bicho("VENTANA_ALTA_2");
    ASSERT_TRUE(ventana);
    soldado->m_pVentana = ventana;
    EXPECT_FALSE(herramienta.IsAplicable(escala, soldado));
    soldado->m_pVentana = nullptr;
    // What is no ladder or hook, and nothing at all.
    EXPECT_FALSE(herramienta.IsAplicable(ventana, soldado));
    EXPECT_FALSE(herramienta.IsAplicable(nullptr, soldado));
}

} // namespace
