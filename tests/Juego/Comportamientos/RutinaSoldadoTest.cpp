// The soldier's home routines on a small world: the guard post (walking back, turning only when close,
// turning back beyond three degrees, standing still without a post to keep) and the authored route
// over a walker a test gives (hidden until it starts, point after point, resumed where he left it
// after an interruption, a failed leg retried, the alarm pause), with their saved sub-record.
#include "EntornoSentidos.h"
#include "RecorridoPrueba.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/Rutinas/CEsquemaHuida.h"
#include "Juego/Comportamientos/Soldado/Rutinas/CRutinaSoldado.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Objetos/Vallas/ComporAlambrada.h"
#include "Juego/Objetos/Vallas/UtilesValla.h"
#include "Juego/Geometria/CSector.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "Juego/Contratos/RecorridoRuta.h"
#include "utils/Grabacion/CFlujoMemoria.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A whole turn is 2^32, so 90 degrees gives 1073741824 and 360 wraps to 0. The cast goes through
// int64_t because turning a negative double straight into an unsigned type is undefined; this way
// -90 wraps to the same angle as 270.
constexpr uint32_t Grados(double g) {
    return uint32_t(int64_t(g * 4294967296.0 / 360.0));
}

class RutinaSoldado : public EntornoSentidos {
protected:
    // The walker factory is set through a free function and outlives the test, so it is cleared
    // here even for tests that never set one. Otherwise the next test's soldiers would be given
    // this test's walker.
    void TearDown() override {
        SetFabricaRecorridoRuta(nullptr);
        EntornoSentidos::TearDown();
    }
    // The name must belong to a loaded unit, as its pointer is followed at once. The result is
    // null when that unit runs another kind of behaviour.
    ComporAlemanScript* S(const char* n) {
        return dynamic_cast<ComporAlemanScript*>(Bicho(n)->GetComportamiento());
    }
    // Ticks until the test holds, at most n; true when it did.
    template <class F> bool Hasta(int n, F f) {
        // The test is asked before each tick and once more after the last, so a condition that
        // already holds costs no tick and n ticks give n + 1 checks. A lambda with side effects
        // therefore runs just ahead of each tick, which the fence-cutting test relies on to hold a
        // posture.
        for (int i = 0; i < n; ++i) {
            if (f()) return true;
            Ticks(1);
        }
        return f();
    }
    // A first argument of 1 writes and 0 reads, and a result of 0 means success. The bytes are
    // copied out because the stream that holds them dies with this call.
    std::vector<uint8_t> Graba(ComporAlemanScript* s) {
        CFlujoMemoriaEscritura f(8192, 8192);
        EXPECT_EQ(s->Serialize(1, &f), 0);
        return std::vector<uint8_t>(f.GetDatos(), f.GetDatos() + f.GetTamano());
    }
    // Saved, loaded back (the others out meanwhile, as a whole-game load has them) and saved again: the
    // same bytes; every cut of them fails.
    void IdaYVuelta(ComporAlemanScript* s) {
        const std::vector<uint8_t> bytes = Graba(s);
        // The others share one stream and must be read back in the order they were written. A
        // failed ASSERT leaves this helper but not the test that called it, which goes on with the
        // world as it then stands.
        CFlujoMemoriaEscritura fd(8192, 8192);
        const std::vector<CComportamiento*> demas = Demas(s);
        for (CComportamiento* c : demas)
            ASSERT_EQ(c->Serialize(1, &fd), 0);
        for (CComportamiento* c : demas)
            c->Reset();
        // He is loaded back into the same object while the others are reset, and they return after
        // him. The second save is taken with everybody back in place.
        CFlujoBytes l(bytes);
        ASSERT_EQ(s->Serialize(0, &l), 0) << Trazas();
        CFlujoBytes ld(std::vector<uint8_t>(fd.GetDatos(), fd.GetDatos() + fd.GetTamano()));
        for (CComportamiento* c : demas)
            ASSERT_EQ(c->Serialize(0, &ld), 0);
        EXPECT_EQ(Graba(s), bytes);
        // Cuts go 7 bytes apart until the last 400, then one byte apart. With 1000 bytes n runs 0,
        // 7, ... 595, 602 and then 603, 604 up to 999; a record of 400 bytes or fewer is cut at
        // each length. The full length is not tried, since that one must load.
        for (size_t n = 0; n < bytes.size(); n += (n + 400 < bytes.size() ? 7 : 1)) {
            // A new object takes each short stream, so a load that stops half way cannot disturb
            // the soldier under test.
            ComporAlemanScript otro;
            CFlujoBytes corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
            ASSERT_NE(otro.Serialize(0, &corto), 0) << n;
        }
    }
};

} // namespace

TEST_F(RutinaSoldado, AtHisPostHeTurnsOnlyWhenCloseWalksBackWhenFarAndToleratesUnderThreeDegrees) {
    Carga(SoldadoAndante("G", 300, 150, 0));
    ComporAlemanScript* g = S("G");
    CBicho* b = Bicho("G");
    // He needs some ticks after loading to settle, and the cases below need him standing at his
    // post in mode 9 when they begin.
    ASSERT_TRUE(Hasta(60, [&] {
        return g->GetModo() == 9 && g->GetDetalle() == CRutinaSoldado::PUESTO_EN_PUESTO;
    })) << Trazas();
    // {distance from the post, heading off it} -> {he walks back, he turns}.
    struct Caso {
        float dx;
        double grados;
        bool anda, gira;
    } casos[] = {
        {0, 2, false, false},
        {0, 3.0001, false, true},
        {4, 10, false, true},
        {6, 10, true, true},
    };
    // The cases share one soldier, and each starts from the post the one before brought him back
    // to. At 4 units off he corrects just his heading, at 6 he walks; 2 degrees off is left alone,
    // 3.0001 is not.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.dx) + " " + std::to_string(c.grados));
        Coloca(b, 300 + c.dx, 150, Grados(c.grados));
        Ticks(1);
        EXPECT_EQ(g->GetDetalle(),
                  c.anda || c.gira ? CRutinaSoldado::PUESTO_VOLVIENDO : CRutinaSoldado::PUESTO_EN_PUESTO);
        // PUESTO_VOLVIENDO covers both walking back and turning on the spot, so this flag is what
        // tells the two apart: true for the 6 unit case, false for the 4 unit one.
        EXPECT_EQ(g->GetRutina().IsVolviendo(), c.anda);
        // He ends at his post facing its heading.
        ASSERT_TRUE(Hasta(150, [&] { return g->GetDetalle() == CRutinaSoldado::PUESTO_EN_PUESTO; }))
            << Trazas();
        EXPECT_LT(std::fabs(b->GetPosicion()[0] - 300.0f), 5.0f);
        // Read as signed, a heading just under a full turn becomes a small negative one (359
        // degrees reads as -1), so the error counts the same to either side of the post's heading
        // of 0.
        EXPECT_LT(std::abs(int32_t(b->GetAngulo())), int32_t(Grados(3)));
    }
}

TEST_F(RutinaSoldado, AfterAnActivityHeWalksBackToHisPostAndWithoutOneToKeepStandsStill) {
    // Q differs from G in his line and in the PUEDE_VOLVER_A_RUTA 0 entry, which is what takes his
    // post away as a place to return to.
    Carga(SoldadoAndante("G", 300, 150, 90) + SoldadoAndante("Q", 300, 250, 90, ".PUEDE_VOLVER_A_RUTA 0"));
    Ticks(1);
    ComporAlemanScript* g = S("G");
    ComporAlemanScript* q = S("Q");
    for (ComporAlemanScript* s : {g, q}) {
        s->StartReaccion(40);
        ASSERT_EQ(s->GetModo(), 2);
        // Both are moved 60 units along x while the reaction holds them. This comes before
        // RestoreActividad, because that call picks the routine from where they stand.
        Coloca(s == g ? Bicho("G") : Bicho("Q"), 360, s == g ? 150 : 250, Grados(90));
        s->RestoreActividad();
    }
    EXPECT_EQ(g->GetDetalle(), CRutinaSoldado::PUESTO_VOLVIENDO);
    EXPECT_TRUE(g->GetRutina().IsVolviendo());
    EXPECT_TRUE(TrazaContiene("Soldado G: vuelve a su puesto (300 150)")) << Trazas();
    EXPECT_EQ(q->GetModo(), 9);
    // He is in the post's mode like G, and just the detail shows that he keeps no post.
    EXPECT_EQ(q->GetDetalle(), CRutinaSoldado::PUESTO_QUIETO);
    ASSERT_TRUE(Hasta(200, [&] { return g->GetDetalle() == CRutinaSoldado::PUESTO_EN_PUESTO; })) << Trazas();
    EXPECT_LT(std::fabs(Bicho("G")->GetPosicion()[0] - 300.0f), 5.0f);
    EXPECT_NEAR(Bicho("Q")->GetPosicion()[0], 360.0f, 0.5f) << "standing still, he stays where he is";
    IdaYVuelta(g);
}

TEST_F(RutinaSoldado, AnInvaderWaitsHiddenThenWalksHisRouteAndResumesWhereHeLeftIt) {
    RecorridoPrueba::puntos = {{300, 150}, {380, 150}, {340, 170}};
    // Points and counter are statics that survive from one test to the next, so each test using
    // this walker sets both afresh.
    RecorridoPrueba::avances = 0;
    // The factory has to be in place before Carga, since the soldiers take up their routes while
    // they load and enter the world.
    SetFabricaRecorridoRuta(RecorridoPrueba::Crea);
    Carga(SoldadoAndante("G", 300, 150, 0, ".INVASION [ .NODO_INICIAL N1 ]") +
          SoldadoAndante("H", 300, 250, 0, ".INVASION [ .NODO_INICIAL N9 ]"));
    Ticks(1);
    ComporAlemanScript* g = S("G");
    CBicho* b = Bicho("G");
    EXPECT_EQ(g->GetModo(), 5);
    EXPECT_EQ(g->GetDetalle(), CRutinaSoldado::RUTA_OCULTO);
    EXPECT_EQ(b->m_categoriasMundo, 0u);
    EXPECT_EQ(b->m_bFantasma, 1) << "a ghost while he waits";
    // The route puts him on his guard: he looks for intruders (category 21), not for distractions.
    EXPECT_EQ(g->GetAlerta(), 1);
    EXPECT_TRUE(g->GetFlags() & ComporAlemanScript::FL_ALERTADO_GUION);
    ASSERT_NE(b->GetVista(), nullptr);
    // Three interest bits are looked at together, and 21 must be the one set; bits 2 and 22 must
    // be clear. Other bits of the mask are left out of the check.
    EXPECT_EQ(b->GetVista()->GetMascaraInteres() & ((uint64_t(1) << 2) | (uint64_t(1) << 21) | (uint64_t(1) << 22)),
              uint64_t(1) << 21);
    EXPECT_TRUE(b->GetFlags(11) & (1u << 3)) << "in a hurry";
    EXPECT_EQ(S("H")->GetModo(), 6) << "a node the net lacks leaves him absent";
    Ticks(20);
    EXPECT_EQ(RecorridoPrueba::avances, 0) << "hidden, nothing happens";

    // Starting the route brings him out of hiding and asks for a step in the same call, so the
    // checks below need no tick. He stands on the first point, and the step he gets is the second,
    // x 380.
    g->StartRuta(CRutinaSoldado::RUTA_SIGUIENTE);
    EXPECT_NE(b->m_categoriasMundo, 0u);
    EXPECT_EQ(b->m_bFantasma, 0);
    EXPECT_EQ(g->GetDetalle(), CRutinaSoldado::RUTA_ANDANDO);
    EXPECT_EQ(g->GetRutina().GetSubRuta(), CRutinaSoldado::SUBRUTA_IR);
    EXPECT_EQ(g->GetRutina().GetPaso().pos[0], 380.0f);
    ASSERT_TRUE(Hasta(200, [&] { return RecorridoPrueba::avances == 1; })) << Trazas();
    EXPECT_LT(std::fabs(b->GetPosicion()[0] - 380.0f), 8.0f);
    // The third point alone has y 170, so this one coordinate is enough to tell that the target
    // has moved on.
    EXPECT_EQ(g->GetRutina().GetPaso().pos[1], 170.0f) << "on to the next point";

    // Interrupted half way, he comes back to the point he was going to, not the one after.
    Ticks(10);
    // A reaction serves as the interruption throughout these tests: it puts him in mode 2, and
    // RestoreActividad then chooses what he goes back to.
    g->StartReaccion(40);
    EXPECT_EQ(g->GetModo(), 2);
    g->RestoreActividad();
    EXPECT_EQ(g->GetModo(), 5);
    EXPECT_EQ(g->GetRutina().GetPaso().pos[1], 170.0f);
    // The count is still 1, so coming back asked for the same point again without moving the
    // walker on.
    EXPECT_EQ(RecorridoPrueba::avances, 1);
    IdaYVuelta(g);
    ASSERT_TRUE(Hasta(200, [&] { return RecorridoPrueba::avances == 2; })) << Trazas();
    EXPECT_LT(std::fabs(b->GetPosicion()[1] - 170.0f), 8.0f);
    // At the end of the line he turns back along it.
    EXPECT_EQ(g->GetRutina().GetPaso().pos[1], 150.0f);
}

TEST_F(RutinaSoldado, AFailedLegWaitsAndTriesTheSamePointAgainAndTheAlarmPauseSlowsHim) {
    RecorridoPrueba::puntos = {{300, 150}, {360, 150}};
    RecorridoPrueba::avances = 0;
    SetFabricaRecorridoRuta(RecorridoPrueba::Crea);
    Carga(SoldadoAndante("G", 300, 150, 0, ".INVASION [ .NODO_INICIAL N1 ]"));
    Ticks(1);
    ComporAlemanScript* g = S("G");
    g->StartRuta(CRutinaSoldado::RUTA_SIGUIENTE);
    // A point with no floor under it cannot be walked to: he waits and tries it again.
    CPasoRecorrido& paso = const_cast<CPasoRecorrido&>(g->GetRutina().GetPaso());
    // The reference is to the step the routine itself holds, so clearing its sector changes the
    // leg under way and leaves the walker's list of points alone.
    paso.sector = nullptr;
    // Starting again with RUTA_ANDANDO keeps the step in hand, where RUTA_SIGUIENTE would ask the
    // walker for one. The missing sector is met at once and the leg fails inside this call.
    g->StartRuta(CRutinaSoldado::RUTA_ANDANDO);
    EXPECT_EQ(g->GetRutina().GetSubRuta(), CRutinaSoldado::SUBRUTA_REINTENTAR);
    const int32_t espera = g->GetRutina().GetCuentaEspera();
    EXPECT_GT(espera, 0);
    // The wait is read from the routine, not assumed, and two ticks more let it run out and the
    // new try begin.
    Ticks(espera + 2);
    EXPECT_EQ(g->GetRutina().GetSubRuta(), CRutinaSoldado::SUBRUTA_IR) << Trazas();
    EXPECT_EQ(RecorridoPrueba::avances, 0) << "the failed point was never made his";

    // The alarm pause: he crouches, goes on at a walk for its time, then stands up and runs on.
    g->GetRutina().StartPausaRuta();
    EXPECT_EQ(g->GetModo(), 5);
    EXPECT_EQ(g->GetRutina().GetCuentaPausa(), CRutinaSoldado::TICKS_PAUSA_RUTA);
    EXPECT_TRUE(TrazaContiene("Soldado G: ruta: se agacha y sigue con cuidado"));
    // Saved in the middle of the pause, so the running pause count is part of what must come back
    // the same.
    IdaYVuelta(g);
    Ticks(CRutinaSoldado::TICKS_PAUSA_RUTA + 1);
    // -1 stands for no pause running, which is why one tick beyond the full pause is given; a
    // count of 0 would still belong to the pause.
    EXPECT_EQ(g->GetRutina().GetCuentaPausa(), -1);
    EXPECT_TRUE(TrazaContiene("Soldado G: ruta: se levanta")) << Trazas();
}

TEST_F(RutinaSoldado, ARouteTheMissionLacksSendsHimBackToHisPost) {
    Carga(SoldadoAndante("G", 300, 150, 0));
    Ticks(1);
    ComporAlemanScript* g = S("G");
    // His definition has no INVASION block. The request must not stay pending either, or he would
    // try for the route again from his post, hence the check on FL_RUTA_PENDIENTE.
    g->StartRuta(CRutinaSoldado::RUTA_ANDANDO);
    EXPECT_EQ(g->GetModo(), 9);
    EXPECT_EQ(g->GetFlags() & ComporAlemanScript::FL_RUTA_PENDIENTE, 0u);
    EXPECT_TRUE(TrazaContiene("Soldado G: no tiene ruta que recorrer: vuelve a su puesto")) << Trazas();
}

TEST(EsquemaHuida, ReadsItsZonesStartAndTableAndRefusesWhatDoesNotFit) {
    CGestorParser parser;
    parser.Init();
    struct Caso {
        const char* nombre;
        const char* texto;
        // resultado is what Load returns, 0 for read and 1 for refused. inicio is the starting
        // flee zone counted from 0, while ZONA_HUIDA_INICIO counts from 1: with three zones 3
        // gives 2, and 0, -2 and 4 fall outside and give 0 without refusing the scheme.
        int32_t resultado, inicio;
    } casos[] = {
        {"sin tabla", "[ .ZONAS_INTENDENCIA_ALIADO ( A ) .ZONAS_HUIDA_BICHO ( ( P1 ) ) ]", 1, 0},
        {"tabla corta",
         "[ .ZONAS_INTENDENCIA_ALIADO ( A B ) .ZONAS_HUIDA_BICHO ( ( P1 ) ) .TABLA_ACCIONES ( [ .IND 1 ] ) ]",
         1, 0},
        {"zona sin posiciones",
         "[ .ZONAS_INTENDENCIA_ALIADO ( A ) .ZONAS_HUIDA_BICHO ( ( ) ) .TABLA_ACCIONES ( [ .IND 1 ] ) ]", 1,
         0},
        {"inicio 0",
         "[ .ZONAS_INTENDENCIA_ALIADO ( A ) .ZONAS_HUIDA_BICHO ( ( P1 ) ( P2 ) ( P3 ) ) .TABLA_ACCIONES ( [ "
         ".IND 1 ] [ .IND 1 ] [ .IND 1 ] ) .ZONA_HUIDA_INICIO 0 ]",
         0, 0},
        {"inicio -2",
         "[ .ZONAS_INTENDENCIA_ALIADO ( A ) .ZONAS_HUIDA_BICHO ( ( P1 ) ( P2 ) ( P3 ) ) .TABLA_ACCIONES ( [ "
         ".IND 1 ] [ .IND 1 ] [ .IND 1 ] ) .ZONA_HUIDA_INICIO -2 ]",
         0, 0},
        {"inicio 4",
         "[ .ZONAS_INTENDENCIA_ALIADO ( A ) .ZONAS_HUIDA_BICHO ( ( P1 ) ( P2 ) ( P3 ) ) .TABLA_ACCIONES ( [ "
         ".IND 1 ] [ .IND 1 ] [ .IND 1 ] ) .ZONA_HUIDA_INICIO 4 ]",
         0, 0},
        {"inicio 3",
         "[ .ZONAS_INTENDENCIA_ALIADO ( A ) .ZONAS_HUIDA_BICHO ( ( P1 ) ( P2 ) ( P3 ) ) .TABLA_ACCIONES ( [ "
         ".IND 1 ] [ .IND 1 ] [ .IND 1 ] ) .ZONA_HUIDA_INICIO 3 ]",
         0, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each text becomes a document of its own, released at the end of the turn once the scheme
        // has been checked. The short table is refused because two ally zones by one flee zone
        // need two cells and it has one.
        CFicheroEtiquetas* d = parser.ParseTexto(c.texto, nullptr);
        ASSERT_NE(d, nullptr);
        CEsquemaHuida e;
        EXPECT_EQ(e.Load(d->GetRaiz()), c.resultado);
        EXPECT_EQ(e.IsCargado(), c.resultado == 0);
        // The starting zone is compared just for schemes that loaded; for a refused one the 0 in
        // the table is a filler.
        if (c.resultado == 0) {
            EXPECT_EQ(e.GetZonaInicial(), c.inicio);
        }
        parser.Release(d);
    }
    // Two ally zones and three flee zones: six cells, the flee zone outer; the third cell is ally zone
    // 0 in flee zone 1. "HUIR" counts flee zones from 1; an "APX" name of another flee zone leaves its
    // slot empty; "IND" wins over "AP".
    CFicheroEtiquetas* d = parser.ParseTexto(
        "[ .ZONAS_INTENDENCIA_ALIADO ( A B ) .ZONAS_HUIDA_BICHO ( ( P1 P2 ) ( P3 ) ( P4 ) ) "
        ".TABLA_ACCIONES ( [ .AP P1 ] [ .IND 1 .AP P2 ] [ .HUIR 1 ] [ .APX ( P3 P1 ) ] [ .ALTERNAR 1 ] [ ] ) "
        "]",
        nullptr);
    ASSERT_NE(d, nullptr);
    CEsquemaHuida e;
    ASSERT_EQ(e.Load(d->GetRaiz()), 0);
    // GetAccion takes the ally zone first and the flee zone second, so with two ally zones the
    // cell is flee * 2 + ally: (1, 0) is cell 1, (0, 1) is cell 2 and (1, 2) is cell 5.
    EXPECT_EQ(e.GetAccion(0, 0).tipo, CEsquemaHuida::ACC_POSICION);
    // This cell holds both IND 1 and AP P2, and the position is dropped. The empty last cell comes
    // out as the same action.
    EXPECT_EQ(e.GetAccion(1, 0).tipo, CEsquemaHuida::ACC_NADA);
    EXPECT_EQ(e.GetAccion(0, 1).tipo, CEsquemaHuida::ACC_HUIR);
    EXPECT_EQ(e.GetAccion(0, 1).zonaDestino, 0);
    EXPECT_EQ(e.GetAccion(1, 1).tipo, CEsquemaHuida::ACC_POSICIONES);
    // The cell belongs to flee zone 1, whose one position is P3. P1 lies in zone 0, so its name is
    // blanked, but the list keeps its length of two.
    EXPECT_EQ(e.GetAccion(1, 1).nombres, (std::vector<std::string>{"P3", ""}));
    EXPECT_EQ(e.GetAccion(0, 2).tipo, CEsquemaHuida::ACC_ALTERNAR);
    EXPECT_EQ(e.GetAccion(1, 2).tipo, CEsquemaHuida::ACC_NADA);
    parser.Release(d);
}

TEST_F(RutinaSoldado, AFleeingSoldierStrollsBetweenHisZonesPositionsAndSavesWhereHeIs) {
    Carga(SoldadoAndante("G", 300, 150, 0,
                         ".ESQUEMAHUIDA [ .ALIADO_DEL_QUE_HUIMOS J .ZONAS_INTENDENCIA_ALIADO ( campo ) "
                         ".ZONAS_HUIDA_BICHO ( ( P1 P2 ) ) .TABLA_ACCIONES ( [ .ALTERNAR 1 ] ) ]") +
          Jugador("J", 400, 170));
    // The vector keeps the positions alive to the end of the test, and holding them by pointer
    // keeps their addresses the same while it grows.
    std::vector<std::unique_ptr<CPosicionEstrategica>> posiciones;
    for (const char* t : {"[ .NOMBRE P1 .POS [ .ESC EXTERIOR .XYZ ( 340 150 0 ) ] ]",
                          "[ .NOMBRE P2 .POS [ .ESC EXTERIOR .XYZ ( 300 200 0 ) ] ]"}) {
        posiciones.push_back(std::make_unique<CPosicionEstrategica>());
        ASSERT_EQ(posiciones.back()->Load(const_cast<CNodoEtiqueta*>(Doc(t))), 0);
    }
    // The names resolve when he enters the world; the positions came after it here.
    ComporAlemanScript* g = S("G");
    // The scheme is read a second time now that P1 and P2 exist; resolving then ties the names to
    // the positions and the ally's name to the unit J.
    ASSERT_EQ(g->GetRutina().LoadEsquemaHuida(
                  Doc("[ .ALIADO_DEL_QUE_HUIMOS J .ZONAS_INTENDENCIA_ALIADO ( campo ) "
                      ".ZONAS_HUIDA_BICHO ( ( P1 P2 ) ) .TABLA_ACCIONES ( [ .ALTERNAR 1 ] ) ]")),
              0);
    g->GetRutina().ResolveEsquemaHuida();
    ASSERT_EQ(g->GetRutina().GetEsquemaHuida()->GetAliado(), Bicho("J"));
    Ticks(1);
    EXPECT_EQ(g->GetModo(), 22);
    EXPECT_EQ(g->GetDetalle(), 4);
    EXPECT_EQ(g->GetRol(), ComporAlemanScript::ROL_FRANCOTIRADOR);
    const int32_t cuenta = g->GetRutina().GetCuentaAlternar();
    // The wait before a stroll lies between 25 and 75 ticks, so the 80 allowed below cover the
    // longest one.
    EXPECT_GE(cuenta, 25);
    EXPECT_LE(cuenta, 75);
    // The trace is matched up to the letter P because either position may be chosen; the arrival
    // check further down accepts both for the same reason.
    ASSERT_TRUE(Hasta(80, [&] { return TrazaContiene("Soldado G: huida: pasea hasta P"); })) << Trazas();
    // A few ticks more put him on his way between positions, so the save is taken during the walk
    // and not during the wait.
    Ticks(3);
    IdaYVuelta(g);
    // He reaches one of the two positions.
    ASSERT_TRUE(Hasta(200, [&] {
        const float* p = Bicho("G")->GetPosicion();
        return (std::fabs(p[0] - 340) < 6 && std::fabs(p[1] - 150) < 6) ||
               (std::fabs(p[0] - 300) < 6 && std::fabs(p[1] - 200) < 6);
    })) << Trazas();
    // Interrupted, he comes back to strolling.
    g->StartReaccion(40);
    g->RestoreActividad();
    EXPECT_EQ(g->GetModo(), 22);
    EXPECT_EQ(g->GetDetalle(), 4);
}

TEST_F(RutinaSoldado, APassengerWaitsGetsOffWalksScansAndGoesBackToHisTransport) {
    // V is an ordinary player unit that serves as the transport; the routine is handed a unit and
    // nothing here needs a real vehicle.
    Carga(SoldadoAndante("G", 300, 150, 0) + Jugador("V", 330, 150));
    Ticks(1);
    ComporAlemanScript* g = S("G");
    CBicho* b = Bicho("G");
    CRutinaSoldado& r = g->GetRutina();
    r.SetTransporte(Bicho("V"));
    r.StartPasajeroSentado();
    EXPECT_EQ(g->GetModo(), 23);
    EXPECT_EQ(g->GetDetalle(), 1);
    EXPECT_FALSE(b->GetVista()->IsActiva()) << "seated, his eyes are off";
    // Told to get off after 50 ticks and go to a place.
    COrdenPasajero orden;
    // Order 1 sends him off to a place and order 2 back to his transport. An order is taken up on
    // the tick after it is set, which is why a tick is run before each check of the detail.
    orden.comando = 1;
    orden.pos[0] = 300;
    orden.pos[1] = 210;
    orden.pos[2] = 1000;
    // The floor is searched for downwards from a height of 1000. Once the sector is known the
    // height is replaced by that of its plane at the same x and y, so the search has to come
    // first.
    orden.sector = mundo.GetSectorBajo(0, orden.pos);
    ASSERT_NE(orden.sector, nullptr);
    orden.pos[2] = mundo.GetAlturaPlano(orden.sector, 300, 210);
    orden.espera = 50;
    r.SetOrdenPasajero(orden);
    Ticks(1);
    EXPECT_EQ(g->GetDetalle(), 2);
    // With the tick above this makes 46 of the 50 he was told to wait, so he must still be at his
    // starting y of 150. The save below is thus taken with the delay running.
    Ticks(45);
    EXPECT_NEAR(b->GetPosicion()[1], 150.0f, 0.5f) << "he waits his time";
    IdaYVuelta(g);
    ASSERT_TRUE(Hasta(250, [&] { return g->GetDetalle() == 3; })) << Trazas();
    EXPECT_TRUE(b->GetVista()->IsActiva());
    EXPECT_LT(std::fabs(b->GetPosicion()[1] - 210.0f), 8.0f);
    EXPECT_TRUE(r.IsPasajeroListo());
    // Told to board again: after the delay he walks back to his transport.
    orden = COrdenPasajero();
    orden.comando = 2;
    orden.espera = 10;
    r.SetOrdenPasajero(orden);
    Ticks(1);
    EXPECT_EQ(g->GetDetalle(), 4);
    EXPECT_FALSE(r.IsPasajeroListo());
    // The trace marks the end of the delay: 10 ticks ordered, 30 allowed.
    ASSERT_TRUE(Hasta(30, [&] { return TrazaContiene("Soldado G: pasajero: vuelve al vehiculo V"); }))
        << Trazas();
    IdaYVuelta(g);
    // Interrupted, he scans from where he is (his seat's routine comes before his post).
    g->StartReaccion(40);
    g->RestoreActividad();
    EXPECT_EQ(g->GetModo(), 23);
    EXPECT_EQ(g->GetDetalle(), 3);
}

namespace {

// A walker that hands out a fixed list of steps, one after another; the last one again at the end.
struct RecorridoLista : IRecorridoRuta {
    // The factory takes no arguments, so a test hands its steps over through this static list. It
    // is read again at each request, and swapping it changes what a living walker gives.
    static inline std::vector<CPasoRecorrido> pasos;
    static inline int avances = 0;
    // The place in the list belongs to each walker, while avances above is one count for all of
    // them.
    size_t actual = 0;
    // The node's name is ignored and just an empty list fails. That is why the tests put one blank
    // step in before Carga: the list must hold something when the soldier loads his route.
    int32_t Load(const char*) override { return pasos.empty() ? 1 : 0; }
    bool IsCargado() const override { return !pasos.empty(); }
    // The index is held at the last step: with two steps, 5 gives the second. The list must not be
    // empty here, as size() - 1 would wrap round. Asking does not move the walker on, so a step
    // can be asked for again.
    void GetSiguientePaso(CPasoRecorrido* paso) override { *paso = pasos[std::min(actual, pasos.size() - 1)]; }
    void Avanza() override {
        ++actual;
        ++avances;
    }
    // One path both writes and reads: a has the present index to write and is overwritten on
    // reading. When reading fails the index keeps its value. The steps themselves are not saved.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override {
        uint32_t a = uint32_t(actual);
        if (SerializeU32(bEscribe, &a, flujo)) return 1;
        actual = a;
        return 0;
    }
    static std::unique_ptr<IRecorridoRuta> Crea() { return std::make_unique<RecorridoLista>(); }
};

// Builds a step standing on the floor at x, y. In these tests type 1 is a place to walk to, 2 a
// passage and 3 a fence to cut; the last two need their object.
CPasoRecorrido PasoA(CMundo& mundo, int32_t tipo, float x, float y, CBicho* objeto = nullptr,
                     int32_t escenario = 0) {
    CPasoRecorrido p;
    p.tipo = tipo;
    p.pos[0] = x;
    p.pos[1] = y;
    p.pos[2] = 1000;
    p.sector = mundo.GetSectorBajo(escenario, p.pos);
    // Without a floor at that spot the sector stays null and the height becomes 0, since there is
    // no plane to measure.
    p.pos[2] = p.sector ? mundo.GetAlturaPlano(p.sector, x, y) : 0;
    p.objeto.Set(objeto);
    return p;
}

} // namespace

// At the fence he cuts standing, or on the ground when he lies or crouches.
TEST_F(RutinaSoldado, TheCutIsPlayedStandingOrOnTheGroundByHisPosture) {
    SetFabricaRecorridoRuta(RecorridoLista::Crea);
    // A blank step to let the route load; the real ones need the world's sectors and the fence,
    // which exist after Carga.
    RecorridoLista::pasos = {CPasoRecorrido()};
    Carga(SoldadoAndante("G", 300, 150, 0, ".INVASION [ .NODO_INICIAL N1 ]") +
          "[ .TOKEN VALLA_R .BANDO NEUTRAL .POS [ .ESC EXTERIOR .XYZ ( 360 150 0 ) ] .LISTAS ( EJEC ) "
          ".COMPORTAMIENTO ( ComporAlambrada [ .ESC 0 .POSA ( 360 120 0 ) .POSB ( 360 180 0 ) ] ) ]");
    ComporAlemanScript* g = S("G");
    CBicho* b = Bicho("G");
    CBicho* valla = Bicho("VALLA_R");
    ASSERT_NE(GetDatosAlambrada(valla), nullptr) << Trazas();
    // The fence hands out its state as read only, and the test needs to make it whole again before
    // each cut.
    auto* datos = const_cast<CDatosAlambrada*>(GetDatosAlambrada(valla));
    // The fence marks the whole sector it stands in, which would stop him from walking up to it.
    UtilesValla::CambiaFlags(valla->GetSector(), FlagSector::ALAMBRADA, false);
    const int32_t dePie = IndexOfAnimacion("CORTAR_ALAMBRADA"), enTierra = IndexOfAnimacion("CORTAR_ALAMBRADA_EN_TIERRA");
    // Both names must be found and lead to different animations, or the comparison at the end
    // could pass without telling the two cuts apart.
    ASSERT_GE(dePie, 0);
    ASSERT_GE(enTierra, 0);
    ASSERT_NE(dePie, enTierra);
    const struct {
        int32_t postura, animacion;
    } casos[] = {{0, dePie}, {CEstadoAnimacionUnidad::AGACHADO, enTierra}, {CEstadoAnimacionUnidad::TUMBADO, enTierra}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.postura);
        Coloca(b, 300, 150);
        // The cut of the case before has left the fence claimed and cut, and he would not take it
        // on again like that.
        datos->tocada = datos->cortada = 0;
        RecorridoLista::pasos = {PasoA(mundo, 3, 380, 150, valla), PasoA(mundo, 1, 300, 170)};
        // Setting the node puts the route back at its first step, so the case begins with the
        // fence.
        ASSERT_TRUE(g->GetRutina().SetNodoRuta("N1"));
        g->StartRuta(CRutinaSoldado::RUTA_SIGUIENTE);
        ASSERT_EQ(g->GetRutina().GetSubRuta(), CRutinaSoldado::SUBRUTA_CORTAR) << Trazas();
        // Traces pile up over the cases, so a cut is recognised by the count going up, not by the
        // line being there.
        const auto Cortes = [&] {
            return std::count_if(trazas.begin(), trazas.end(),
                                 [](const std::string& l) { return l.find("corta la alambrada") != std::string::npos; });
        };
        const auto antes = Cortes();
        ASSERT_TRUE(Hasta(300, [&] {
            // The posture is set again ahead of each tick so that the case's own is in force at
            // the moment he starts to cut, whatever the walk there did to it.
            g->GetPostura().SetModo(c.postura, nullptr);
            return Cortes() > antes;
        })) << Trazas();
        EXPECT_EQ(g->GetReproductor().GetAnimacion(), c.animacion);
        // Takes him out of the cut so that the next case can place him and start the route anew.
        g->StartReaccion(40);
    }
}

// Taken from each step of his route and handed back, he takes up the step he was on (the walker is not
// moved on), having ended what the step had started; the step is saved and read back alike.
TEST_F(RutinaSoldado, InterruptedAtEachRouteStepHeResumesTheSameStep) {
    // The same set-up as in the cutting test, with a door besides, whose far side is at (100, 50)
    // in the scenery INTERIOR.
    SetFabricaRecorridoRuta(RecorridoLista::Crea);
    RecorridoLista::pasos = {CPasoRecorrido()};
    Carga(SoldadoAndante("G", 300, 150, 0, ".INVASION [ .NODO_INICIAL N1 ]") +
          "[ .TOKEN VALLA_R .BANDO NEUTRAL .POS [ .ESC EXTERIOR .XYZ ( 360 150 0 ) ] .LISTAS ( EJEC ) "
          ".COMPORTAMIENTO ( ComporAlambrada [ .ESC 0 .POSA ( 360 120 0 ) .POSB ( 360 180 0 ) ] ) ]"
          "[ .TOKEN PUERTA_R .POS [ .ESC EXTERIOR .XYZ ( 300 350 0 ) ] .ANGULO 0 .BANDO NEUTRAL "
          ".COMPORTAMIENTO ( ComporPuerta [ .POS [ .ESC INTERIOR .XYZ ( 100 50 0 ) ] .ANGULO 0 .ANCHO 40 "
          ".ALTO 70 .GROSOR 4 ] ) ]");
    ComporAlemanScript* g = S("G");
    CBicho* b = Bicho("G");
    CBicho* valla = Bicho("VALLA_R");
    CBicho* puerta = Bicho("PUERTA_R");
    ASSERT_NE(GetDatosAlambrada(valla), nullptr) << Trazas();
    auto* datos = const_cast<CDatosAlambrada*>(GetDatosAlambrada(valla));
    // The wire marks the sector its fence stands in, here the whole open field, which would bar every
    // walk of the route: the field is opened again, the fence's own state is what the steps read.
    UtilesValla::CambiaFlags(valla->GetSector(), FlagSector::ALAMBRADA, false);
    using R = CRutinaSoldado;
    // What is done to a case beforehand: SIN_SUELO takes the sector off the first step,
    // ALAMBRADA_OCUPADA marks the fence as already claimed, and LEVANTARSE runs the alarm pause
    // out so that he is caught standing up.
    enum Preparacion { NADA, SIN_SUELO, ALAMBRADA_OCUPADA, LEVANTARSE };
    struct Caso {
        const char* que;
        int32_t tipo;
        Preparacion prep;
        // The sub-step before the interruption and the one after it. They agree but for the last
        // row, where the stand-up is ended by the interruption and he comes back simply walking.
        int32_t subAntes, subDespues;
        bool cortaAntes;
    } casos[] = {
        {"walking to a place", 1, NADA, R::SUBRUTA_IR, R::SUBRUTA_IR, false},
        {"crossing a passage", 2, NADA, R::SUBRUTA_TRANSICION, R::SUBRUTA_TRANSICION, false},
        {"going to cut a fence", 3, NADA, R::SUBRUTA_CORTAR, R::SUBRUTA_CORTAR, true},
        {"waiting while a comrade cuts", 3, ALAMBRADA_OCUPADA, R::SUBRUTA_ESPERAR_CORTE, R::SUBRUTA_ESPERAR_CORTE,
         false},
        {"waiting to try a failed leg again", 1, SIN_SUELO, R::SUBRUTA_REINTENTAR, R::SUBRUTA_REINTENTAR, false},
        {"standing up after the alarm pause", 1, LEVANTARSE, R::SUBRUTA_LEVANTARSE, R::SUBRUTA_IR, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Coloca(b, 300, 150);
        // Done before the route starts, because starting it is what makes him claim the fence or,
        // finding it claimed, wait.
        datos->tocada = c.prep == ALAMBRADA_OCUPADA ? 1 : 0;
        datos->cortada = 0;
        RecorridoLista::avances = 0;
        RecorridoLista::pasos = {PasoA(mundo, c.tipo, 380, 150, c.tipo == 3 ? valla : c.tipo == 2 ? puerta : nullptr),
                                 PasoA(mundo, 1, 300, 170)};
        if (c.prep == SIN_SUELO) RecorridoLista::pasos[0].sector = nullptr;
        ASSERT_TRUE(g->GetRutina().SetNodoRuta("N1"));
        g->StartRuta(R::RUTA_SIGUIENTE);
        if (c.prep == LEVANTARSE) {
            g->GetRutina().StartPausaRuta();
            // The pause is counted down by calling the timers directly, without ticks of the
            // world, so he gets no nearer to his target. The bound allows one call more than the
            // length of the pause, which takes the count to -1.
            for (int i = 0; i <= R::TICKS_PAUSA_RUTA && g->GetRutina().GetCuentaPausa() >= 0; ++i)
                g->GetRutina().UpdateTimers();
        }
        ASSERT_EQ(g->GetModo(), 5) << Trazas();
        ASSERT_EQ(g->GetRutina().GetSubRuta(), c.subAntes) << Trazas();
        EXPECT_EQ(datos->tocada != 0, c.cortaAntes || c.prep == ALAMBRADA_OCUPADA) << "he claims the fence";
        // A copy, since the routine refills its own step when it resumes.
        const CPasoRecorrido antes = g->GetRutina().GetPaso();

        g->StartReaccion(40);
        ASSERT_EQ(g->GetModo(), 2);
        if (c.cortaAntes) {
            // A claim left behind would keep others waiting at a fence nobody is cutting, and he
            // himself would find it taken on his return.
            EXPECT_EQ(datos->tocada, 0) << "leaving the cut lets the fence go";
        }
        if (c.prep == LEVANTARSE) {
            EXPECT_EQ(g->GetPostura().GetModo(), 0) << "the stand-up ends at once";
        }
        g->RestoreActividad();
        EXPECT_EQ(g->GetModo(), 5);
        EXPECT_EQ(g->GetDetalle(), R::RUTA_ANDANDO);
        EXPECT_EQ(g->GetRutina().GetSubRuta(), c.subDespues) << Trazas();
        EXPECT_EQ(g->GetRutina().GetPaso().tipo, antes.tipo);
        EXPECT_EQ(g->GetRutina().GetPaso().pos[0], antes.pos[0]);
        // The object is compared as well, so that a step at a fence or door comes back tied to the
        // same one.
        EXPECT_EQ(g->GetRutina().GetPaso().objeto.Get(), antes.objeto.Get());
        EXPECT_EQ(RecorridoLista::avances, 0) << "the step is not counted as reached";
        // The resumed step goes through a save and a load into the same soldier, after which the
        // sub-step must still be the one expected.
        IdaYVuelta(g);
        EXPECT_EQ(g->GetRutina().GetSubRuta(), c.subDespues);
        // Leaves the step just resumed, with the fence let go, before the next case moves him and
        // changes the list.
        g->StartReaccion(40);
    }
    // Through the passage he walks on to the step's own place; a passage he cannot cross waits and
    // tries the same step again.
    for (const bool cruza : {true, false}) {
        // For the crossing, the step's place is (120, 50) in INTERIOR, 20 units from where the
        // door lets him out, and its floor is looked up in that scenery. For the other, the step
        // is a passage whose object is the fence, which leads nowhere.
        SCOPED_TRACE(cruza ? "a passage crossed" : "a passage that cannot be crossed");
        Coloca(b, 300, 150);
        // The crossed passage's own place lies on its far side, where he comes out.
        RecorridoLista::pasos = {cruza ? PasoA(mundo, 2, 120, 50, puerta, mundo.GetNumEscenario("INTERIOR"))
                                       : PasoA(mundo, 2, 380, 150, valla),
                                 PasoA(mundo, 1, 300, 170)};
        ASSERT_TRUE(g->GetRutina().SetNodoRuta("N1"));
        g->StartRuta(R::RUTA_SIGUIENTE);
        ASSERT_EQ(g->GetRutina().GetSubRuta(), R::SUBRUTA_TRANSICION) << Trazas();
        // Waits for him to leave the crossing by either way out; the check after it tells whether
        // he walks on or waits to try again.
        EXPECT_TRUE(Hasta(300, [&] { return g->GetRutina().GetSubRuta() != R::SUBRUTA_TRANSICION; })) << Trazas();
        EXPECT_EQ(g->GetRutina().GetSubRuta(), cruza ? R::SUBRUTA_IR : R::SUBRUTA_REINTENTAR) << Trazas();
        g->StartReaccion(40);
    }
}
