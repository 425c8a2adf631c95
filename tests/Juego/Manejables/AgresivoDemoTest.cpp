// The demo's first soldier in the aggressive mode with the heavy gun in his hands: the gun turns on the
// sentry in sight and sweeps him, and the game saved in the middle of the burst loads and plays on alike.
#include "../DiferenciaPartida.h"
#include "../EntornoMisionDemo.h"

#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

namespace {

// Drives SOLDADO_1 through the loaded demo mission: Bicho finds characters by name, Ordena queues
// an order for him and plays one tick, and Hasta plays ticks until a state is reached. The steps
// depend on each other: he must hold the gun before the mode is set, and be sweeping before the
// game is saved.
class AgresivoDemo : public EntornoMisionDemo {
protected:
    AgresivoDemo() : EntornoMisionDemo("DEMO.MIS", "DEMO") {}
    CBicho* Bicho(const char* n) { return GetMundo()->FindBicho(n); }
    // Looked up afresh on each call, so after a load it finds the new mission's soldier; a pointer
    // kept from before belongs to the earlier one.
    ComporUsuario* Compor() { return dynamic_cast<ComporUsuario*>(Bicho("SOLDADO_1")->GetComportamiento()); }
    // The target goes in reference slot 0 and stays null for verbs that need none. A failed ASSERT
    // leaves only this helper, so the tick is skipped but the calling test goes on.
    void Ordena(int32_t verbo, CBicho* objetivo = nullptr) {
        COrdenBicho o;
        o.Verbo = verbo;
        o.SetRef(0, objetivo);
        ASSERT_EQ(mision->AddOrden(Bicho("SOLDADO_1"), o), 0);
        mision->Tick(true);
    }
    bool Con(const char* texto) const {
        for (const std::string& l : trazas)
            if (l.find(texto) != std::string::npos) return true;
        return false;
    }
    // The condition is tested before each tick, so one that already holds costs no tick. It is
    // evaluated again for the result, so a predicate with side effects must bear being repeated.
    template <class F> bool Hasta(int max, F hecho) {
        for (int i = 0; i < max && !hecho(); i++)
            mision->Tick(true);
        return hecho();
    }
};

} // namespace

TEST_F(AgresivoDemo, TheCarriedGunSweepsTheSentryInSightAndASaveMidBurstPlaysOnAlike) {
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    CBicho* soldado = Bicho("SOLDADO_1");
    CBicho* centinela = Bicho("CENTINELA");
    ASSERT_TRUE(soldado && centinela && Bicho("METRALLON_1"));
    ASSERT_NE(soldado->GetVista(), nullptr) << "the demo gives him eyes to watch through";
    const float junto[3] = {40.0f, 90.0f, 0.0f};
    const int32_t exterior = GetMundo()->GetNumEscenario("EXTERIOR");
    soldado->SetPosicionYSector(exterior, junto, GetMundo()->GetSectorBajo(exterior, junto));
    mision->Tick(true);
    Ordena(V_COGE_METRALLON, Bicho("METRALLON_1"));
    // The mode order is given only once the pick-up has finished, which shows as movement mode 46.
    ASSERT_TRUE(Hasta(400, [&] { return soldado->m_modoMovimiento == 46; }));
    Ordena(V_MODO_AGRESIVO_PONER);
    ComporUsuario* c = Compor();
    ASSERT_TRUE(c->IsModoAgresivo());
    ASSERT_TRUE(c->IsMetrallon());
    EXPECT_EQ(c->GetArmaObjeto(), Bicho("METRALLON_1")) << "the gun in his hands is the mode's weapon";
    EXPECT_EQ(c->GetRafaga().GetEstado(), CRafagaBarrido::REPOSO);
    ASSERT_TRUE(Hasta(400, [&] {
        // Marked as seen again before every check, so the burst does not hinge on his eyes finding
        // the sentry at the right moment.
        soldado->GetVista()->AddVisto(centinela);
        return c->GetRafaga().GetEstado() == CRafagaBarrido::BARRIENDO;
    }));
    EXPECT_EQ(c->GetObjetivoAgresivo(), centinela);
    EXPECT_TRUE(Con("Rafaga de SOLDADO_1: barre"));
    const size_t objetivos = c->GetRafaga().GetObjetivos().size();

    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0);
    const std::vector<uint8_t> fichero = Lee("QS.SAV");
    // The reference hashes are taken after the save, so both runs start from the same saved state.
    const std::vector<uint64_t> hashes = Hashes(200);
    ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0);
    EXPECT_EQ(Compor()->GetRafaga().GetEstado(), CRafagaBarrido::BARRIENDO);
    EXPECT_EQ(Compor()->GetRafaga().GetObjetivos().size(), objetivos);
    // Saved again before anything plays on; an empty difference means that the load restored all
    // that the file holds.
    ASSERT_EQ(mision->SavePartida("QS2.SAV"), 0);
    EXPECT_EQ(DondeDifieren(fichero, Lee("QS2.SAV")), "");
    EXPECT_EQ(Hashes(200), hashes);
}
