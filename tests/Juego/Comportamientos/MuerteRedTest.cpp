// The marks a death leaves on a network player's unit in the demo mission: the down mark and the
// owner's selection bit of a revivable unit, kept through the filing of his body, taken off by first
// aid and carried by a saved game; the burnt body's mark and the burning run's movement kind.
#include "EntornoEnemigo.h"

#include "Juego/Comportamientos/Componentes/CComponenteMuerte.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"

#include <cstring>

namespace {

constexpr uint32_t SELECCION = 0x1u, INTERACTUABLE = 0x800u, CAIDO_RED = 0x400000u, QUEMADO_RED = 0x10000000u;
constexpr uint32_t RESUCITABLE = 0x20u;

// The network game's owners: the joining player's unit only.
bool SoloSoldado2(const CBicho* b) {
    return std::strcmp(b->GetNombre(), "SOLDADO_2") == 0;
}

class MuerteRed : public EntornoEnemigo {
protected:
    void TearDown() override {
        SetPropietarioRed(nullptr);
        EntornoEnemigo::TearDown();
    }
    // A hit of that cause from the sentry, on a victim whose life it takes whole.
    void Golpe(CBicho* victima, int32_t causa) {
        CBicho* centinela = Bicho("CENTINELA");
        victima->SetVida(50);
        CDatosImpacto d;
        d.fuente = centinela;
        d.causa.Set(causa, 900, centinela);
        std::memcpy(d.pos, centinela->GetPosicion(), sizeof d.pos);
        d.sector = centinela->GetSector();
        victima->RecibeMensaje(MSG_IMPACTO, &d);
    }
    CComponenteMuerte* Muerte(const char* nombre) {
        auto* c = dynamic_cast<ComporUsuario*>(Bicho(nombre)->GetComportamiento());
        return c ? c->GetMuerte() : nullptr;
    }
    // The demo with the given network owners, its second soldier revivable or not.
    void Prepara(bool red, bool resucitable, bool interactuable) {
        ASSERT_TRUE(CargaDemoCompleta());
        SinNino();
        SetPropietarioRed(red ? SoloSoldado2 : nullptr);
        CBicho* b = Bicho("SOLDADO_2");
        if (resucitable) b->Flags(12) |= RESUCITABLE;
        if (interactuable) b->Flags(1) |= INTERACTUABLE;
        Tick(2);
    }
};

} // namespace

// Who is marked at the start of dying, what the marks are through the filing of the body, and the
// revival that takes them off.
TEST_F(MuerteRed, ARevivableNetworkUnitIsMarkedDownUntilFirstAidBringsHimBack) {
    struct Caso {
        const char* que;
        bool red, resucitable, interactuable;
        bool caido;     // the down mark
        bool seleccion; // the owner's selection bit
    } casos[] = {
        {"a network player's revivable unit", true, true, false, true, true},
        {"an interactable one keeps no selection bit", true, true, true, true, false},
        {"one that cannot be revived is not marked", true, false, false, false, false},
        {"outside a network game nothing is marked", false, true, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Prepara(c.red, c.resucitable, c.interactuable);
        CBicho* b = Bicho("SOLDADO_2");
        CComponenteMuerte* m = Muerte("SOLDADO_2");
        ASSERT_NE(m, nullptr);
        const uint32_t seleccionViva = b->GetFlags(1) & SELECCION;
        Golpe(b, 4);
        ASSERT_EQ(m->GetEstadoMuerte(), CComponenteMuerte::MURIENDO) << Todo();
        EXPECT_EQ((b->GetFlags(11) & CAIDO_RED) != 0, c.caido);
        EXPECT_EQ(b->GetFlags(1) & SELECCION, c.seleccion ? SELECCION : 0u);
        EXPECT_EQ(Cuenta("Muerte SOLDADO_2: cae una unidad de jugador en red"), c.caido ? 1 : 0) << Todo();
        // The sentry himself is nobody's unit, even in a network game.
        CBicho* g = Bicho("CENTINELA");
        g->Flags(12) |= RESUCITABLE;
        Golpe(g, 4);
        EXPECT_EQ(g->GetFlags(11) & CAIDO_RED, 0u);
        // Filed, the body keeps both marks.
        for (int t = 0; t < 400 && !(m->IsMuerto() && m->GetTicksCadaver() == -1); ++t)
            Tick(1);
        ASSERT_EQ(m->GetEstadoMuerte(), CComponenteMuerte::MUERTO) << Todo();
        ASSERT_EQ(Cuenta("Muerte SOLDADO_2: cadaver archivado"), 1) << Todo();
        EXPECT_EQ((b->GetFlags(11) & CAIDO_RED) != 0, c.caido);
        EXPECT_EQ(b->GetFlags(1) & (0x4u | 0x400000u | SELECCION),
                  0x4u | 0x400000u | (c.seleccion ? SELECCION : 0u));
        // First aid brings back only a revivable body, unmarked and his owner's again.
        b->RecibeMensaje(111, nullptr);
        EXPECT_EQ(b->EstaVivo(), c.resucitable) << Todo();
        EXPECT_EQ(b->GetFlags(11) & CAIDO_RED, 0u);
        if (c.resucitable) {
            EXPECT_EQ(b->GetVida(), b->GetVidaMaxima());
            // His living word comes back; a marked unit is his owner's whatever it said.
            EXPECT_EQ(b->GetFlags(1) & SELECCION, c.seleccion ? SELECCION : seleccionViva);
        }
        EXPECT_EQ(Cuenta("Muerte SOLDADO_2: la unidad de jugador en red vuelve"), c.caido ? 1 : 0) << Todo();
        mision.Free();
        trazas.clear();
    }
}

// A burning network unit runs with the player units' movement kind and, once down, his burnt body is
// marked; outside a network game neither.
TEST_F(MuerteRed, ABurningNetworkUnitRunsAsAPlayersUnitAndHisBurntBodyIsMarked) {
    for (const bool red : {true, false}) {
        SCOPED_TRACE(red ? "network" : "alone");
        Prepara(red, false, false);
        CBicho* b = Bicho("SOLDADO_2");
        CComponenteMuerte* m = Muerte("SOLDADO_2");
        Golpe(b, 10);
        ASSERT_EQ(m->GetTipoMuerte(), 15) << Todo();
        ASSERT_EQ(Cuenta("Muerte SOLDADO_2: corre ardiendo"), 1) << Todo();
        auto* compor = dynamic_cast<ComporUsuario*>(b->GetComportamiento());
        ASSERT_NE(compor->GetGestorMovimiento(), nullptr);
        EXPECT_EQ(compor->GetGestorMovimiento()->GetTipoMovimiento(), red ? 6 : 0);
        for (int t = 0; t < 600 && m->GetEstadoMuerte() != CComponenteMuerte::MUERTO; ++t)
            Tick(1);
        ASSERT_EQ(m->GetEstadoMuerte(), CComponenteMuerte::MUERTO) << Todo();
        EXPECT_EQ(b->GetFlags(11) & QUEMADO_RED, red ? QUEMADO_RED : 0u);
        EXPECT_EQ(Cuenta("Muerte SOLDADO_2: cuerpo quemado de jugador en red"), red ? 1 : 0) << Todo();
        mision.Free();
        trazas.clear();
    }
}

// Saved while he dies, the marked unit reloads to the same bytes and plays on alike; first aid after
// the load still brings him back.
TEST_F(MuerteRed, ANetworkUnitSavedWhileDyingReloadsMarkedAndAlike) {
    Prepara(true, true, false);
    Golpe(Bicho("SOLDADO_2"), 4);
    Tick(3);
    ASSERT_EQ(Muerte("SOLDADO_2")->GetEstadoMuerte(), CComponenteMuerte::MURIENDO) << Todo();
    ASSERT_NE(Bicho("SOLDADO_2")->GetFlags(11) & CAIDO_RED, 0u);
    CompruebaGuardadoYRecarga();
    CBicho* b = Bicho("SOLDADO_2");
    EXPECT_NE(b->GetFlags(11) & CAIDO_RED, 0u) << "read back marked and kept through the filing";
    EXPECT_EQ(Cuenta("Muerte SOLDADO_2: cadaver archivado"), 2) << "as saved and as loaded: " << Todo();
    b->RecibeMensaje(111, nullptr);
    EXPECT_TRUE(b->EstaVivo()) << Todo();
    EXPECT_EQ(b->GetFlags(11) & CAIDO_RED, 0u);
}
