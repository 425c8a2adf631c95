// The village's soldier against the house's front on the street: pressed flat to it (turning his back
// to it first), side-stepping along it and stepping off, the refusals, a record saved mid-step; and the
// player's actions through the order queue: the wall hug, the knock whose noise the guards hear, and
// the facade climb from the street up to the gutter and the pad's quarters.
#include "../../FlujoPrueba.h"
#include "EntornoPueblo.h"

#include "Juego/AccionesUsuario/AUGolpearPared.h"
#include "Juego/AccionesUsuario/AUIrPegaoAPared.h"
#include "Juego/AccionesUsuario/AUTreparPared.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

class Pared : public EntornoPueblo {
protected:
    void SetUp() override {
        EntornoPueblo::SetUp();
        compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        ASSERT_NE(compor, nullptr);
        // The street's border on the house front, behind the soldier.
        CSector* calle = soldado->GetSector();
        ASSERT_NE(calle, nullptr);
        for (int32_t i = 0; i < int32_t(calle->numBordes); ++i) {
            CBordeSector* e = calle->GetBorde(i);
            if (e->v0 && e->v1 && e->v0->y == 200.0f && e->v1->y == 200.0f) muro = e;
        }
        ASSERT_NE(muro, nullptr);
    }
    int32_t Ordena(int32_t verbo, CBordeSector* pared, float x, float y) {
        COrdenBicho o;
        o.Verbo = verbo;
        o.SetRef(0, pared);
        o.SetPunto(1, {x, y, 0.0f});
        o.SetRef(4, soldado->GetSector());
        return mision.AddOrden(soldado, o);
    }
    // The mount order on the front from its foot at x on the street.
    static COrdenBicho Trepa(CInfoFachada* fachada, float x, CSector* sector) {
        COrdenBicho o;
        o.Verbo = V_TREPA_PARED;
        o.SetRef(0, fachada);
        o.SetPunto(5, {x, 188.0f, 0.0f});
        o.SetRef(8, sector);
        return o;
    }
    ComporUsuario* compor = nullptr;
    CBordeSector* muro = nullptr;
};

TEST_F(Pared, SePegaDeEspaldasAvanzaPegadoYSeSepara) {
    ASSERT_TRUE(muro->HasFlag(FlagBorde::PARED_AGRUPABLE));
    trazas.clear();
    EXPECT_TRUE(motor->LeanPared(muro));
    EXPECT_EQ(EP_GIRAR_HACIA_PARED, motor->GetEstadoPeaton());
    EXPECT_NEAR(199.9f, soldado->GetPosicion()[1], 0.01f);
    Hasta(200);
    ASSERT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
    EXPECT_EQ(EP_PEGADO_PARED, motor->GetEstadoPeaton());
    EXPECT_EQ(TEP_PEGADO_PARED, motor->GetTipoEstado());
    EXPECT_EQ(13, soldado->GetPostura());
    // His back to the house: he faces the street, south.
    EXPECT_EQ(AngulosPeaton::Grados(270.0f), soldado->GetAngulo());
    const float hasta[3] = {120.0f, 199.9f, 0.0f};
    motor->MovePared(hasta);
    EXPECT_EQ(EP_ANDAR_PEGADO_PARED, motor->GetEstadoPeaton());
    Hasta(200);
    ASSERT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
    EXPECT_EQ(EP_PEGADO_PARED, motor->GetEstadoPeaton());
    EXPECT_NEAR(120.0f, soldado->GetPosicion()[0], 2.5f);
    EXPECT_NEAR(199.9f, soldado->GetPosicion()[1], 0.01f);
    EXPECT_TRUE(motor->LeavePared());
    EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado());
    EXPECT_EQ(1, soldado->GetPostura());
    EXPECT_EQ(1, Cuenta("PEATON SOLDADO_1: llega pegado a la pared")) << Todo();
}

TEST_F(Pared, SinParedOSinEstarPegadoFallaYNoSeMueve) {
    const float antes[2] = {soldado->GetPosicion()[0], soldado->GetPosicion()[1]};
    const float hasta[3] = {120.0f, 199.9f, 0.0f};
    // The street's other borders are no walls to lean on.
    CBordeSector* abierto = nullptr;
    for (int32_t i = 0; i < int32_t(soldado->GetSector()->numBordes); ++i)
        if (!soldado->GetSector()->GetBorde(i)->HasFlag(FlagBorde::PARED_AGRUPABLE))
            abierto = soldado->GetSector()->GetBorde(i);
    ASSERT_NE(abierto, nullptr);
    const struct {
        const char* nombre;
        std::function<void()> orden;
    } casos[] = {
        {"borde sin pared", [&] { motor->LeanPared(abierto); }},
        {"ningun borde", [&] { motor->LeanPared(nullptr); }},
        {"moverse sin estar pegado", [&] { motor->MovePared(hasta); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.orden();
        EXPECT_EQ(ESTADO_MOTOR_FALLIDO, motor->GetEstado());
        Tick();
        EXPECT_NEAR(antes[0], soldado->GetPosicion()[0], 0.01f);
        EXPECT_NEAR(antes[1], soldado->GetPosicion()[1], 0.01f);
    }
    EXPECT_FALSE(motor->LeavePared());
}

TEST_F(Pared, GuardadoPegadoYAMitadDePasoVuelveIgualYCadaCorteFalla) {
    for (const bool andando : {false, true}) {
        const char* nombre = andando ? "PARED_ANDANDO" : "PARED_PEGADO";
        SCOPED_TRACE(nombre);
        Pon(150.0f, 180.0f);
        motor->LeanPared(muro);
        Hasta(200);
        const float hasta[3] = {110.0f, 199.9f, 0.0f};
        if (andando) {
            motor->MovePared(hasta);
            Tick(5);
            ASSERT_EQ(EP_ANDAR_PEGADO_PARED, motor->GetEstadoPeaton());
        }
        const int32_t estado = motor->GetEstadoPeaton();
        const float pos[3] = {soldado->GetPosicion()[0], soldado->GetPosicion()[1], soldado->GetPosicion()[2]};
        CSector* sector = soldado->GetSector();
        const uint32_t rumbo = soldado->GetAngulo();
        CFlujoPrueba escrito;
        ASSERT_EQ(0, motor->Serialize(1, &escrito));
        const std::vector<uint8_t> bytes = escrito.Datos();
        auto sigue = [&] {
            std::vector<float> camino;
            for (int t = 0; t < 200; ++t) {
                Tick();
                for (int i = 0; i < 3; ++i)
                    camino.push_back(soldado->GetPosicion()[i]);
                camino.push_back(float(motor->GetEstadoPeaton()));
            }
            return camino;
        };
        const std::vector<float> guardado = sigue();
        CompruebaSemillaYCortes(bytes, nombre);
        soldado->SetPosicion(pos, sector, rumbo);
        CFlujoPrueba lectura(bytes);
        ASSERT_EQ(0, motor->Serialize(0, &lectura));
        motor->RestauraTrasCarga();
        CFlujoPrueba reescrito;
        ASSERT_EQ(0, motor->Serialize(1, &reescrito));
        EXPECT_EQ(bytes, reescrito.Datos());
        EXPECT_EQ(estado, motor->GetEstadoPeaton());
        EXPECT_EQ(guardado, sigue());
        EXPECT_EQ(EP_PEGADO_PARED, motor->GetEstadoPeaton());
        if (andando) {
            EXPECT_NEAR(110.0f, soldado->GetPosicion()[0], 2.5f);
        }
        motor->LeavePared();
    }
}

TEST_F(Pared, LasAccionesLoPeganALaParedYGolpeaConRuido) {
    trazas.clear();
    ASSERT_EQ(0, Ordena(V_PEGATE_A_PARED, muro, 150.0f, 186.0f));
    for (int t = 0; t < 300 && soldado->GetPostura() != 13; ++t)
        Tick();
    ASSERT_EQ(13, soldado->GetPostura()) << Todo();
    Tick(20);
    EXPECT_EQ(EP_PEGADO_PARED, motor->GetEstadoPeaton());
    // Knocking from the wall: the plain knock's noise rises at his spot.
    ASSERT_TRUE(muro->HasFlag(FlagBorde::PARED_GOLPEABLE));
    trazas.clear();
    const float* p = soldado->GetPosicion();
    ASSERT_EQ(0, Ordena(V_GOLPEA_PARED_DESDE_PARED, muro, p[0], p[1]));
    Tick(200);
    EXPECT_EQ(1, Cuenta("Accion de SOLDADO_1: golpea la pared en")) << Todo();
    // Off the wall, then a hard knock walked up to.
    ASSERT_EQ(0, Ordena(V_DESPEGATE_DE_PARED, nullptr, 0, 0));
    Tick(5);
    EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado());
    trazas.clear();
    ASSERT_EQ(0, Ordena(V_GOLPEA_FUERTE_PARED, muro, 170.0f, 186.0f));
    Tick(300);
    EXPECT_EQ(1, Cuenta("Accion de SOLDADO_1: golpea la pared fuerte en")) << Todo();
    // A knock on a border that is no knockable wall says no and makes no noise.
    CBordeSector* abierto = nullptr;
    for (int32_t i = 0; i < int32_t(soldado->GetSector()->numBordes); ++i)
        if (!soldado->GetSector()->GetBorde(i)->HasFlag(FlagBorde::PARED_GOLPEABLE))
            abierto = soldado->GetSector()->GetBorde(i);
    trazas.clear();
    ASSERT_EQ(0, Ordena(V_GOLPEA_PARED, abierto, 150.0f, 150.0f));
    Tick(300);
    EXPECT_EQ(0, Cuenta("golpea la pared")) << Todo();
}

TEST_F(Pared, ElPadEligeElCuartoDeSuAngulo) {
    const struct {
        double grados;
        bool vertical, positivo;
    } casos[] = {{45, true, true},   {90, true, true},   {135, true, true},   {136, false, false},
                 {224, false, false}, {225, true, false}, {314, true, false}, {315, false, true},
                 {0, false, true},    {44, false, true},  {-90, true, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.grados);
        const uint32_t a = uint32_t(int64_t(c.grados * 2147483648.0 / 180.0));
        bool v = false, pos = false;
        AUTreparPared::PasoPad(a, &v, &pos);
        EXPECT_EQ(c.vertical, v);
        EXPECT_EQ(c.positivo, pos);
    }
}

TEST_F(Pared, LaOrdenDeTreparLoLlevaAlPieYLoSubeHastaElCanalon) {
    trazas.clear();
    COrdenBicho o = Trepa(frente, 150.0f, soldado->GetSector());
    ASSERT_EQ(0, mision.AddOrden(soldado, o));
    // The village's soldier stays where he takes hold; the climb up takes him to the gutter.
    for (int t = 0; t < 900 && !Cuenta("ORDEN SOLDADO_1: fin V_TREPA_PARED"); ++t)
        Tick();
    EXPECT_EQ(1, Cuenta("Accion de SOLDADO_1: se agarra a la fachada 1")) << Todo();
    COrdenBicho sube;
    sube.Verbo = V_SUBE_POR_PARED;
    ASSERT_EQ(0, mision.AddOrden(soldado, sube));
    for (int t = 0; t < 900 && motor->GetEstadoPeaton() != EP_SUJETO_A_CANALON; ++t)
        Tick();
    ASSERT_EQ(EP_SUJETO_A_CANALON, motor->GetEstadoPeaton()) << Todo();
    // Let go: he drops off the gutter onto the street.
    COrdenBicho suelta;
    suelta.Verbo = V_DEJA_DE_TREPAR;
    ASSERT_EQ(0, mision.AddOrden(soldado, suelta));
    Tick(200);
    EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado()) << Todo();
    EXPECT_NEAR(0.0f, soldado->GetPosicion()[2], 0.01f);
    // A mount order without a facade says no.
    o.SetRef(0, static_cast<CInfoFachada*>(nullptr));
    trazas.clear();
    ASSERT_EQ(0, mision.AddOrden(soldado, o));
    Tick(5);
    EXPECT_EQ(1, Cuenta("Accion de SOLDADO_1: sin fachada o sin pie")) << Todo();
}

TEST_F(Pared, DesdeLaFachadaMiraPorLaVentanaDeAlLadoYDejaDeMirar) {
    // Up the front under the upper east window, as far as its sill lets him.
    Pon(255.0f, 180.0f);
    ASSERT_EQ(0, mision.AddOrden(soldado, Trepa(frente, 255.0f, soldado->GetSector())));
    for (int t = 0; t < 900 && !Cuenta("Accion de SOLDADO_1: acaba en la fachada"); ++t)
        Tick();
    ASSERT_EQ(37, soldado->GetPostura()) << Todo();
    CBicho* alta = Bicho("VENTANA_ALTA_2");
    ASSERT_TRUE(alta);
    CInfoVentana* info = GetInfoVentana(alta);
    ASSERT_TRUE(info);
    auto mira = [&](CBicho* v) {
        COrdenBicho o;
        o.Verbo = V_ASOMATE_A_TRANSFER_EN_PARED;
        o.SetRef(0, v);
        return mision.AddOrden(soldado, o);
    };
    // A window he may not look through, or none: he says no and stays on the wall as he was.
    const struct {
        const char* nombre;
        CBicho* ventana;
        std::function<void()> prepara;
    } negativas[] = {{"sin ventana", nullptr, [] {}},
                     {"no es ventana", Bicho("PISTOLA_1"), [] {}},
                     {"no deja mirar", alta, [&] { info->flags &= uint8_t(~VENTANA_MIRA); }},
                     {"fuera de uso", alta, [&] { info->Disable(); }}};
    for (const auto& c : negativas) {
        SCOPED_TRACE(c.nombre);
        const uint8_t flags = info->flags;
        c.prepara();
        trazas.clear();
        ASSERT_EQ(0, mira(c.ventana));
        Tick(3);
        EXPECT_EQ(1, Cuenta("Accion de SOLDADO_1: no puede mirar por")) << Todo();
        EXPECT_EQ(nullptr, soldado->m_pVentana);
        EXPECT_EQ(37, soldado->GetPostura());
        info->flags = flags;
        info->Enable();
    }
    trazas.clear();
    ASSERT_EQ(0, mira(alta));
    Tick(40);
    EXPECT_EQ(1, Cuenta("Accion de SOLDADO_1: mira por VENTANA_ALTA_2 desde la fachada")) << Todo();
    EXPECT_EQ(alta, soldado->m_pVentana);
    EXPECT_TRUE(info->IsDisabled());
    EXPECT_EQ(37, soldado->GetPostura());
    EXPECT_EQ(TEP_FACHADA, motor->GetTipoEstado());
    // Looking goes on until he is told to stop; then the window is his to use again, and he hangs on.
    Tick(100);
    EXPECT_EQ(0, Cuenta("deja de mirar")) << Todo();
    COrdenBicho deja;
    deja.Verbo = V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_PARED;
    ASSERT_EQ(0, mision.AddOrden(soldado, deja));
    Tick(3);
    EXPECT_EQ(1, Cuenta("Accion de SOLDADO_1: deja de mirar por VENTANA_ALTA_2 desde la fachada")) << Todo();
    EXPECT_EQ(nullptr, soldado->m_pVentana);
    EXPECT_FALSE(info->IsDisabled());
    EXPECT_EQ(37, soldado->GetPostura());
    // A look ended by letting go also gives the window back.
    ASSERT_EQ(0, mira(alta));
    Tick(40);
    ASSERT_TRUE(info->IsDisabled()) << Todo();
    COrdenBicho suelta;
    suelta.Verbo = V_DEJA_DE_TREPAR;
    ASSERT_EQ(0, mision.AddOrden(soldado, suelta));
    Tick(200);
    EXPECT_FALSE(info->IsDisabled()) << Todo();
    EXPECT_EQ(nullptr, soldado->m_pVentana);
    EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado()) << Todo();
}

// Looking in from the wall, the squeeze order takes him in through the window looked through; one that
// does not let him in says no and the look goes on.
TEST_F(Pared, DesdeLaMiradaSeCuelaPorLaVentana) {
    Pon(255.0f, 180.0f);
    ASSERT_EQ(0, mision.AddOrden(soldado, Trepa(frente, 255.0f, soldado->GetSector())));
    for (int t = 0; t < 900 && !Cuenta("Accion de SOLDADO_1: acaba en la fachada"); ++t)
        Tick();
    CBicho* alta = Bicho("VENTANA_ALTA_2");
    ASSERT_TRUE(alta && GetInfoVentana(alta));
    COrdenBicho mira;
    mira.Verbo = V_ASOMATE_A_TRANSFER_EN_PARED;
    mira.SetRef(0, alta);
    ASSERT_EQ(0, mision.AddOrden(soldado, mira));
    Tick(40);
    ASSERT_EQ(alta, soldado->m_pVentana) << Todo();
    auto cuela = [&](CBicho* v) {
        COrdenBicho o;
        o.Verbo = V_CUELATE_POR_TRANSFER_ASOMADO_EN_PARED;
        o.SetRef(0, v);
        return mision.AddOrden(soldado, o);
    };
    trazas.clear();
    ASSERT_EQ(0, cuela(Bicho("PISTOLA_1")));
    Tick(3);
    EXPECT_EQ(1, Cuenta("Accion de SOLDADO_1: no puede entrar por PISTOLA_1")) << Todo();
    EXPECT_EQ(alta, soldado->m_pVentana);
    EXPECT_TRUE(GetInfoVentana(alta)->IsDisabled());
    const int32_t fuera = soldado->GetEscenario();
    ASSERT_EQ(0, cuela(alta));
    Tick(3);
    EXPECT_EQ(1, Cuenta("Accion de SOLDADO_1: entra por VENTANA_ALTA_2 desde la mirada")) << Todo();
    EXPECT_FALSE(GetInfoVentana(alta)->IsDisabled());
    Tick(300);
    EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado()) << Todo();
    EXPECT_EQ(1, soldado->GetPostura());
    EXPECT_NE(fuera, soldado->GetEscenario()) << "in the upper room";
}

} // namespace
