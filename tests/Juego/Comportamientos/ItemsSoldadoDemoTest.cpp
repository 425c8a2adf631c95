// What a guard of the demo carries: a dead guard's rifle lies by his body for the player's soldier to
// take, a guard whose weapon is gone fights with his fists, and his grenade's danger area.
#include "EntornoEnemigo.h"

#include "Juego/AccionesUsuario/AUCoger.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Mundo/CGestorZonasPeligro.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"

#include <cstring>
#include <functional>
#include <vector>

namespace {

class ItemsSoldado : public EntornoEnemigo {
protected:
    void SetUp() override {
        EntornoEnemigo::SetUp();
        ASSERT_TRUE(CargaDemoCompleta());
        SinNino();
        Tick(2);
        guardia = Bicho("CENTINELA");
        ASSERT_NE(guardia, nullptr);
    }
    void Mata(CBicho* victima) {
        CDatosImpacto d;
        d.fuente = Bicho("SOLDADO_1");
        d.causa.Set(4, 900, nullptr);
        std::memcpy(d.pos, victima->GetPosicion(), sizeof d.pos);
        d.sector = victima->GetSector();
        victima->RecibeMensaje(5, &d);
    }
    bool TickHasta(const std::function<bool()>& cond, int n = 600) {
        for (int i = 0; i < n; ++i) {
            if (cond()) return true;
            Tick();
        }
        return cond();
    }
    // Every weapon out of the guard's hands, his weapon list told.
    void QuitaArmas() {
        std::vector<CBicho*> armas;
        for (const CEntradaItem* e : guardia->GetInventario()->GetLista())
            if (e->objeto && IsArma(e->objeto->GetTipoObjeto())) armas.push_back(e->objeto);
        for (CBicho* a : armas) {
            guardia->RemoveItem(a);
            guardia->RecibeMensaje(149, a);
        }
    }
    CBicho* guardia = nullptr;
};

} // namespace

TEST_F(ItemsSoldado, ADeadGuardsWeaponLiesByHimForThePlayersSoldierAndACountedOneIsLost) {
    // The sentry's uniform pistol never runs out; his sniper rifle holds its five rounds.
    CBicho* contado = Bicho("RIFLE_CENTINELA");
    CBicho* pistola = nullptr;
    for (const CEntradaItem* e : guardia->GetInventario()->GetLista())
        if (e->objeto && e->objeto->GetTipoObjeto() == TPB_PISTOLA && !HasCantidadLimitada(e->objeto)) pistola = e->objeto;
    ASSERT_NE(pistola, nullptr) << "his uniform gives him a pistol";
    ASSERT_NE(contado, nullptr);
    ASSERT_TRUE(HasCantidadLimitada(contado));
    Mata(guardia);
    ASSERT_TRUE(TickHasta([&] { return Soldado("CENTINELA")->GetModo() == 4; })) << Todo();
    EXPECT_EQ(guardia->GetNumItems(), 0);
    EXPECT_EQ(pistola->GetPortador(), nullptr);
    EXPECT_TRUE(TrazaContiene(("Soldado CENTINELA: deja " + std::string(pistola->GetNombre()) + " en el suelo").c_str()))
        << Todo();
    const float* r = pistola->GetPosicion();
    const float* g = guardia->GetPosicion();
    EXPECT_LT((r[0] - g[0]) * (r[0] - g[0]) + (r[1] - g[1]) * (r[1] - g[1]), 60.0f * 60.0f) << "by the body";
    // The second soldier carries no pistol and has room for one.
    CBicho* soldado = Bicho("SOLDADO_2");
    EXPECT_TRUE(AUCoger::IsObjetoValido(soldado, nullptr, pistola)) << "the player's second soldier may take it";
    EXPECT_EQ(contado->GetPortador(), nullptr);
    EXPECT_FALSE(contado->m_categoriasMundo & CMundo::CAT_SELE) << "the counted rifle left play";
    EXPECT_EQ(contado->m_bPintable, 0);

    // Saved with the pistol on the ground, the game loads and plays on alike; then he takes it.
    const std::string nombre = pistola->GetNombre();
    CompruebaGuardadoYRecarga();
    pistola = GetMundo()->FindBicho(nombre.c_str());
    soldado = Bicho("SOLDADO_2");
    ASSERT_NE(pistola, nullptr);
    COrdenBicho o;
    o.Verbo = V_COGE_BICHO;
    o.SetRef(0, pistola);
    ASSERT_EQ(mision.AddOrden(soldado, o), 0);
    EXPECT_TRUE(TickHasta([&] { return pistola->GetPortador() == soldado; }, 1500)) << Todo();
}

TEST_F(ItemsSoldado, AGuardWithoutAWeaponOfHisOwnFightsHandToHand) {
    ComporAlemanScript* s = Soldado("CENTINELA");
    ASSERT_TRUE(s->GetActividades().TieneArmaPropia());
    // Every weapon taken away, nothing he holds is his own kind of weapon.
    QuitaArmas();
    EXPECT_FALSE(s->GetActividades().TieneArmaPropia());
    CRegistroEstimulo e;
    e.SetBicho(Bicho("SOLDADO_1"));
    s->ReaccionaEnemigo(e);
    EXPECT_EQ(s->GetModo(), 2);
    EXPECT_EQ(s->GetActividad(), CActividadesSoldado::ACT_GOLPEAR) << Todo();
}

TEST_F(ItemsSoldado, AGuardLeftWithNothingThatFiresHolstersAndLooksForHisPistol) {
    ComporAlemanScript* s = Soldado("CENTINELA");
    CComponenteDisparo& d = s->GetDisparo();
    ASSERT_TRUE(d.SetArma(4)) << "his sniper rifle in hand";
    d.Desenfunda();
    Tick(3);
    EXPECT_TRUE(s->GetActividades().IsArmaLista());
    // The rifle gone, the pistol he also carries is the best left him: still ready.
    CBicho* rifle = Bicho("RIFLE_CENTINELA");
    guardia->RemoveItem(rifle);
    guardia->RecibeMensaje(149, rifle);
    EXPECT_TRUE(s->GetActividades().IsArmaLista());
    EXPECT_EQ(d.GetTipoArma(), 2);
    // Nothing left that fires: he puts away what he holds and turns to his pistol, which is gone too.
    QuitaArmas();
    EXPECT_FALSE(s->GetActividades().IsArmaLista());
    EXPECT_EQ(s->GetModo(), 16);
    // Saved while he changes weapon, the game loads and plays on alike.
    CompruebaGuardadoYRecarga();
    s = Soldado("CENTINELA");
    EXPECT_NE(s->GetModo(), 16);
    EXPECT_TRUE(TrazaContiene("Soldado CENTINELA: modo 16: no tiene pistola: se queda sin arma")) << Todo();
    EXPECT_FALSE(s->GetDisparo().HasArma());
}

TEST_F(ItemsSoldado, AThrownGrenadesDangerAreaLastsTheFuseAndTenTicksAndIsSaved) {
    CActividadesSoldado& a = Soldado("CENTINELA")->GetActividades();
    CGestorZonasPeligro* zonas = GetMundo()->GetGestorZonasPeligro();
    ASSERT_NE(zonas, nullptr);
    const float* p = Bicho("SOLDADO_1")->GetPosicion();
    a.SetZonaPeligroGranada(p, Bicho("SOLDADO_1")->GetSector());
    ASSERT_EQ(zonas->GetZonas().size(), 1u);
    EXPECT_TRUE(zonas->IsEnZona(p, Bicho("SOLDADO_1")->GetEscenario()));
    // A second throw replaces the first area.
    a.SetZonaPeligroGranada(p, Bicho("SOLDADO_1")->GetSector());
    ASSERT_EQ(zonas->GetZonas().size(), 1u);
    Tick(5);
    CompruebaGuardadoYRecarga();
    EXPECT_TRUE(GetMundo()->GetGestorZonasPeligro()->GetZonas().empty()) << "gone after 20 ticks";
    EXPECT_EQ(Soldado("CENTINELA")->GetActividades().GetZonaPeligro(), -1);
}
