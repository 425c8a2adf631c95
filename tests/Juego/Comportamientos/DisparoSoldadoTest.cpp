// The firing component: the cycle's aim and reload by weapon kind and range grade from the global
// parameters, a pistol's shot timeline through the stand-in controller, a close creature shot at once,
// and the saved component mid-cycle.
#include "EntornoSentidos.h"

#include "Juego/Comportamientos/Componentes/CComponenteDisparo.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Armas/CControladorArma.h"
#include "Juego/UtilesCompor/Unidad/CEstadoAnimacionUnidad.h"
#include "utils/Grabacion/CFlujoMemoria.h"

#include <string>

namespace {

// Exercises the firing component on its own, with a guard G and a player's unit J standing 50
// units apart. Each test sets the component up, gives it a unit and a weapon kind, asks it to
// draw, fire or holster, and then calls Update by hand, so that one call is one tick of its
// timeline. Shots are recognised by the lines the component leaves in the trace. The window tests
// also attach a posture and follow the window pointer held by the guard.
class DisparoSoldado : public EntornoSentidos {
protected:
    void SetUp() override {
        EntornoSentidos::SetUp();
        Carga(
            "[ .TOKEN G .BANDO ALEMAN .ANGULO 0 .POS [ .ESC EXTERIOR .XYZ ( 400 150 0 ) ] .VOLCOLISION ( "
            "Cilindro [ .RADIO 10 .ALTURA 50 ] ) .VISTA ( VistaTriangular [ .AMPLITUD 60 ] ) .LISTAS ( VISI "
            "EJEC ) ] " +
            Jugador("J", 450, 150));
        g = Bicho("G");
        j = Bicho("J");
        // A built-in weapon arms a soldier only.
        g->SetTipoObjeto(TPB_SOLDADO, nullptr);
    }
    int Disparos() const {
        int n = 0;
        for (const std::string& t : trazas)
            n += t.rfind("Disparo G:", 0) == 0 ? 1 : 0;
        return n;
    }
    CBicho* g = nullptr;
    CBicho* j = nullptr;
};

} // namespace

TEST_F(DisparoSoldado, AimAndReloadByWeaponKindAndGradeFromTheGlobalParameters) {
    struct Caso {
        int32_t tipo, apuntar[3], recarga;
    } casos[] = {
        {1, {5, 20, 35}, 3},   {2, {5, 10, 15}, 25},  {3, {8, 14, 20}, 38},  {4, {0, 0, 0}, 38},
        {5, {20, 20, 20}, 30}, {6, {35, 35, 35}, 30}, {7, {35, 35, 35}, 30}, {8, {0, 0, 0}, 50},
    };
    for (const Caso& c : casos) {
        // Grades run from 1 to 3 and the table from 0 to 2. Kind 2 at grade 3 reads apuntar[2],
        // which is 15 ticks.
        for (int g = 1; g <= 3; ++g)
            EXPECT_EQ(CCicloDisparo::GetTicksApuntar(c.tipo, g), c.apuntar[g - 1]) << c.tipo << " " << g;
        CCicloDisparo ciclo;
        EXPECT_EQ(ciclo.GetTicksRecarga(c.tipo), c.recarga) << c.tipo;
    }
    CCicloDisparo propio;
    // A cycle's own reload takes the place of the one for the weapon kind: kind 4 gives 7 here,
    // not 38.
    propio.recargaPropia = 7;
    EXPECT_EQ(propio.GetTicksRecarga(4), 7);
}

TEST_F(DisparoSoldado, APistolAtLongRangeAimsFiresHoldsAndWaitsOutItsReload) {
    CComponenteDisparo d;
    ASSERT_EQ(d.Init(Doc("[ ]")), 0);
    ASSERT_EQ(d.SetBicho(g, 2), 0);
    EXPECT_STREQ(d.GetNombreArma(), "pistola");
    d.SetDistanciaLarga();
    const float punto[3] = {600, 150, 0};
    ASSERT_TRUE(d.DisparaAPosicionDada(punto, g->GetSector()));
    EXPECT_EQ(d.GetEstado(), CComponenteDisparo::DISPARANDO);
    int tick = 0;
    // The limit keeps a component that never fires from hanging the test; the count would then be
    // 100 and fail the check below.
    while (Disparos() == 0 && tick < 100) {
        d.Update();
        ++tick;
    }
    EXPECT_EQ(tick, 15) << "PISTOLA_NUM_TICKS_PREPARANDO_APUNTAR_T_LARGO";
    for (int i = 0; i < 4; ++i)
        d.Update();
    EXPECT_EQ(d.GetEstado(), CComponenteDisparo::REPOSO) << "after the 4-tick follow-through";
    // The reload is still at its full 25 when the follow-through ends, so the four updates before
    // this have not used up any of it.
    EXPECT_EQ(d.GetCiclo().recarga, 25);
    ASSERT_TRUE(d.DisparaAPosicionDada(punto, g->GetSector()));
    tick = 0;
    // The trace is not emptied after the first shot, so the wait for the second lasts as long as
    // the count stays at 1.
    while (Disparos() == 1 && tick < 100) {
        d.Update();
        ++tick;
    }
    // Aiming and reloading overlap: with 15 ticks of aim and 25 of reload left, the shot comes
    // after 25 updates, not 40.
    EXPECT_EQ(tick, 25) << "a request during the reload waits out the difference";
    // Without a weapon nothing starts.
    CComponenteDisparo desarmado;
    desarmado.Init(Doc("[ ]"));
    // Weapon kind 0 means unarmed, and both firing and drawing report false.
    desarmado.SetBicho(g, 0);
    EXPECT_FALSE(desarmado.DisparaAPosicionDada(punto, g->GetSector()));
    EXPECT_FALSE(desarmado.Desenfunda());
}

TEST_F(DisparoSoldado, ACloseCreatureIsShotAtOnceThroughTheRifleController) {
    CComponenteDisparo d;
    d.Init(Doc("[ ]"));
    d.SetBicho(g, 3);
    ASSERT_TRUE(d.DisparaABicho(j));
    // No Update has been called, so the shot leaves inside the request itself. The target is 50
    // units away; by the table, kind 3 would otherwise aim for at least 8 ticks.
    EXPECT_EQ(Disparos(), 1) << "no aim for a target within 100 units";
    // Not in his sight yet: the rifle fires at the place where the target stands.
    ASSERT_NE(d.GetControlador(), nullptr);
    EXPECT_EQ(d.GetControlador()->GetBlanco().tipo, CBlancoDisparo::LUGAR);
    EXPECT_TRUE(TrazaContiene("Disparo G: arma 3 a la posicion"));
}

TEST_F(DisparoSoldado, DrawingHolsteringAndTheSavedComponent) {
    CComponenteDisparo d;
    d.Init(Doc("[ ]"));
    d.SetBicho(g, 3);
    ASSERT_TRUE(d.Desenfunda());
    EXPECT_EQ(d.GetEstado(), CComponenteDisparo::DESENFUNDANDO);
    d.Update();
    EXPECT_EQ(d.GetEstado(), CComponenteDisparo::DESENFUNDADO);
    EXPECT_TRUE(d.IsDesenfundada());
    d.Enfunda();
    d.Update();
    EXPECT_EQ(d.GetEstado(), CComponenteDisparo::ENFUNDADO);

    const float punto[3] = {600, 150, 0};
    ASSERT_TRUE(d.DisparaAPosicionDada(punto, g->GetSector()));
    // Five updates leave the aim unfinished, so the record is taken in the middle of a cycle.
    for (int i = 0; i < 5; ++i)
        d.Update();
    CFlujoMemoriaEscritura f(512, 512);
    ASSERT_EQ(d.Serialize(1, &f), 0);
    const std::vector<uint8_t> a(f.GetDatos(), f.GetDatos() + f.GetTamano());
    CComponenteDisparo b;
    CFlujoBytes l(a);
    // The new component gets neither Init nor SetBicho: all it knows comes from the record,
    // including the unit, since its shot is later traced under G.
    ASSERT_EQ(b.Serialize(0, &l), 0);
    CFlujoMemoriaEscritura f2(512, 512);
    ASSERT_EQ(b.Serialize(1, &f2), 0);
    // Writing the loaded component again must give the same bytes, which shows up a field that is
    // lost or altered on the way.
    EXPECT_EQ(std::vector<uint8_t>(f2.GetDatos(), f2.GetDatos() + f2.GetTamano()), a);
    int n = 0;
    while (Disparos() == 0 && n < 50) {
        b.Update();
        ++n;
    }
    // Kind 3 aims for 14 ticks at grade 2 and five were spent before the save, so nine remain. The
    // first component is no longer updated, so the shot counted is the loaded one's.
    EXPECT_EQ(n, 14 - 5) << "the loaded cycle goes on where it was";
    // Every proper prefix of the record, from the empty one to one byte short, must be refused and
    // leave the component inactive.
    for (size_t k = 0; k < a.size(); ++k) {
        CComponenteDisparo c;
        CFlujoBytes corto(std::vector<uint8_t>(a.begin(), a.begin() + std::ptrdiff_t(k)));
        EXPECT_NE(c.Serialize(0, &corto), 0) << k;
        EXPECT_FALSE(c.IsActivo());
    }
}

TEST_F(DisparoSoldado, DrawingInALowPostureTakesTheWindowAndEveryWayOfPuttingItAwayLeavesIt) {
    // A stand-in window: any entity of the window kind with kind data.
    int32_t datos = 0;
    j->SetTipoObjeto(TPB_VENTANA, &datos);
    struct Caso {
        const char* nombre;
        int32_t modo;
        // Lambdas without captures convert to plain function pointers, so each case can carry its
        // own way of putting the weapon away.
        void (*quita)(CComponenteDisparo&);
        bool queda; // still at the window once it is put away
    } casos[] = {
        {"holster, below the window", CEstadoAnimacionUnidad::VENTANA_ABAJO,
         [](CComponenteDisparo& d) { d.Enfunda(); }, false},
        {"pose stopped, watching", CEstadoAnimacionUnidad::VIGILANDO_VENTANA,
         [](CComponenteDisparo& d) { d.ParaPostura(); }, false},
        {"stop, searching", CEstadoAnimacionUnidad::BUSCANDO_EN_VENTANA, [](CComponenteDisparo& d) { d.Stop(); },
         false},
        {"halted keeps it", CEstadoAnimacionUnidad::VENTANA_ABAJO, [](CComponenteDisparo& d) { d.Detiene(); },
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CEstadoAnimacionUnidad postura;
        postura.Init();
        postura.SetBicho(g);
        postura.SetModo(c.modo, j);
        CComponenteDisparo d;
        d.Init(Doc("[ ]"));
        d.SetBicho(g, 2);
        d.SetPostura(&postura);
        // Cleared after the posture is set, so that the window found below can only have been
        // taken by drawing the weapon.
        g->ClearVentana();
        ASSERT_TRUE(d.Desenfunda());
        EXPECT_EQ(g->m_pVentana, j);
        c.quita(d);
        // Only the halt keeps the window; holstering, stopping the pose and a full stop each let
        // it go.
        EXPECT_EQ(g->m_pVentana, c.queda ? j : nullptr);
    }
    // Standing or kneeling, the weapon leaves the window the unit holds alone.
    CEstadoAnimacionUnidad rodillas;
    rodillas.Init();
    rodillas.SetBicho(g);
    rodillas.SetModo(CEstadoAnimacionUnidad::ARRODILLADO, j);
    CComponenteDisparo d;
    d.Init(Doc("[ ]"));
    d.SetBicho(g, 2);
    d.SetPostura(&rodillas);
    g->ClearVentana();
    d.Desenfunda();
    EXPECT_EQ(g->m_pVentana, nullptr);
    // Set by hand, since drawing while kneeling took no window; holstering must then leave it in
    // place.
    g->SetVentana(j);
    d.Enfunda();
    EXPECT_EQ(g->m_pVentana, j);
    g->ClearVentana();
}

TEST_F(DisparoSoldado, TheHolsterAnimationEndingBelowAWindowLeavesIt) {
    int32_t datos = 0;
    j->SetTipoObjeto(TPB_VENTANA, &datos);
    CEstadoAnimacionUnidad postura;
    postura.Init();
    postura.SetBicho(g);
    postura.SetModo(CEstadoAnimacionUnidad::VENTANA_ABAJO, j);
    CComponenteDisparo d;
    d.Init(Doc("[ ]"));
    d.SetBicho(g, 2);
    d.SetPostura(&postura);
    ASSERT_TRUE(d.Desenfunda());
    d.Update();
    d.Enfunda();
    // Taken again while the holster runs (another order at the window): the end of the animation
    // still lets it go.
    g->SetVentana(j);
    int n = 0;
    // The loop ends when the state changes or after 200 updates; in the second case the state
    // check below fails.
    while (d.GetEstado() == CComponenteDisparo::ENFUNDANDO && n < 200) {
        d.Update();
        ++n;
    }
    EXPECT_EQ(d.GetEstado(), CComponenteDisparo::ENFUNDADO);
    EXPECT_EQ(g->m_pVentana, nullptr);
    EXPECT_TRUE(TrazaContiene("Disparo G: enfunda y deja la ventana J"));
}
