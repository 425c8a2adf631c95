// The squad: its members and settings, the decision over its members' reports (a table of reports
// with the state and the orders they give), the formations, the member's side of the orders, and the
// saved record (a round trip and every cut of it).
#include "../Comportamientos/EntornoEnemigo.h"
#include "../FlujoPrueba.h"

#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/Componentes/CReproductorAnimacion.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Contratos/RutinasSoldado.h"
#include "Juego/Motores/CMotor.h"

#include "Juego/Intendencia/Escuadras/EnteEscuadra.h"
#include "Juego/Intendencia/UtilesGuion.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Two routes' worth: wait for the event GO, then walk to a point of the field.
const char* const kRuta =
    ".PATRULLAJE [ .RECPATRULLA [ .RUTA_POR_DEFECTO R .RUTAS ( [ .NOMBRE R .TIPO EXIT .ESCALAS ( "
    "( ESPERAR [ .EVENTO ESPE ] ) ( IR_A_PUNTO [ .XYZ ( 400 120 0 ) .ESC EXTERIOR ] ) "
    "( ESPERAR [ .TIEMPO 100000 ] ) ) ] ) ] ]";

class Escuadra : public EntornoEnemigo {
protected:
    bool CargaEscuadra(const std::string& cuerpo, const std::string& posiciones = "") {
        std::string t = Demo();
        const size_t i = t.find(".MUNDO [");
        if (i == std::string::npos) return false;
        t.insert(i + 8, " .ENTES ( ( EnteEscuadra [ .TOKEN ESCUADRA " + cuerpo + " ] ) ) ");
        if (!posiciones.empty() && !AnadePosiciones(t, posiciones)) return false;
        Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", t);
        mision.Init();
        return !mision.LoadMIS(7, true);
    }
    EnteEscuadra* E() {
        CLista<Ente*>& l = GetMundo()->GetEntes();
        return l.GetNumElementos() ? dynamic_cast<EnteEscuadra*>(static_cast<CNodoLista<Ente*>*>(l.GetPrimerNodo())->m_item)
                                   : nullptr;
    }
    // A squad of the demo's two guards, woken and past its first step.
    EnteEscuadra* EnMarcha(const char* despertar = "DESP") {
        EXPECT_TRUE(CargaEscuadra(std::string(".EV_DESPERTAR ") + despertar + " .BICHOS ( CENTINELA CENTINELA_2 ) " + kRuta));
        Tick(2);
        Guion()->SendEvento(CodigoEvento(despertar));
        return E();
    }
    CAvisoEscuadra Aviso(int32_t tipo, const char* autor, const char* objetivo, float x = 0, float y = 0) {
        CAvisoEscuadra a;
        a.tipo = tipo;
        a.autor.Set(Bicho(autor));
        if (objetivo) {
            CBicho* b = Bicho(objetivo);
            a.estimulo.SetBicho(b);
        }
        a.pos[0] = x;
        a.pos[1] = y;
        a.sector = x || y ? GetMundo()->GetSectorBajo(GetMundo()->GetNumEscenario("EXTERIOR"), a.pos) : nullptr;
        return a;
    }
};

} // namespace

TEST_F(Escuadra, MembersAreTheSoldiersNamedAndAnEmptyOrSoldierlessListFailsTheMission) {
    ASSERT_TRUE(CargaEscuadra(".BICHOS ( CENTINELA NADIE CENTINELA_2 SOLDADO_1 )"));
    EnteEscuadra* e = E();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetNumMiembros(), 4);
    EXPECT_EQ(e->GetNumVivos(), 2);
    EXPECT_EQ(e->GetNumEnFormacion(), 2);
    EXPECT_EQ(e->GetMiembro(1), nullptr);
    EXPECT_EQ(e->GetMiembro(3), nullptr);
    // Without PATRULLAJE it never moves and takes no report into account.
    EXPECT_EQ(e->GetEstado(), EnteEscuadra::SIN_RUTA);
    Tick(3);
    e->AddAviso(Aviso(5, "CENTINELA", "SOLDADO_1"));
    Tick(1);
    EXPECT_EQ(e->GetEstado(), EnteEscuadra::SIN_RUTA);
    for (const char* mala : {".BICHOS ( )", ".BICHOS ( SOLDADO_1 NADIE )", ""}) {
        mision.Free();
        EXPECT_FALSE(CargaEscuadra(mala)) << mala;
    }
}

TEST_F(Escuadra, WakeUpEventStartsTheRouteAndAWaitForAnEventHoldsIt) {
    EnteEscuadra* e = EnMarcha();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetEstado(), EnteEscuadra::ESPERANDO);
    Tick(5);
    EXPECT_EQ(e->GetEstado(), EnteEscuadra::ESPERANDO);
    Guion()->SendEvento(CodigoEvento("ESPE"));
    EXPECT_EQ(e->GetEstado(), EnteEscuadra::ANDANDO);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(e->GetOrden(i).tipo, COrdenMiembroEscuadra::POSICION) << i;
    // The members take their orders up: they enter the squad routine.
    Tick(3);
    EXPECT_EQ(Soldado("CENTINELA")->GetModo(), 20);
    EXPECT_EQ(Soldado("CENTINELA_2")->GetModo(), 20);
    // Without strategic positions near the point the orders carry none and count as done at once.
    Tick(10);
    EXPECT_EQ(e->GetEstado(), EnteEscuadra::ESPERANDO);
}

TEST_F(Escuadra, DecisionTableOverReports) {
    struct Caso {
        const char* nombre;
        std::vector<int32_t> tipos; // reports of CENTINELA about SOLDADO_1 (6 and 11 carry a point)
        int32_t estado;
        int32_t orden;
    } casos[] = {
        {"perceived point: surround as primary", {5}, EnteEscuadra::RODEANDO_PRIMARIO, COrdenMiembroEscuadra::RODEO_PRIMARIO},
        {"enemy place: surround with the enemy", {8}, EnteEscuadra::RODEANDO_PRIMARIO, COrdenMiembroEscuadra::RODEO_ENEMIGO},
        {"enemy after enemy place keeps the enemy, attacks", {8, 4}, EnteEscuadra::ATACANDO, COrdenMiembroEscuadra::ATACAR},
        {"secondary point", {6}, EnteEscuadra::RODEANDO_SECUNDARIO, COrdenMiembroEscuadra::RODEO_SECUNDARIO},
        {"point to look at", {9}, EnteEscuadra::MIRANDO, COrdenMiembroEscuadra::MIRAR},
        {"report's point to look at", {11}, EnteEscuadra::MIRANDO, COrdenMiembroEscuadra::MIRAR},
        {"the most urgent wins", {9, 6, 5}, EnteEscuadra::RODEANDO_PRIMARIO, COrdenMiembroEscuadra::RODEO_PRIMARIO},
        {"a lower kind after a higher one is not looked at", {5, 9}, EnteEscuadra::RODEANDO_PRIMARIO, COrdenMiembroEscuadra::RODEO_PRIMARIO},
        {"unknown kinds are ignored", {12, 40}, EnteEscuadra::ESPERANDO, COrdenMiembroEscuadra::POSICION},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        mision.Free();
        EnteEscuadra* e = EnMarcha();
        ASSERT_NE(e, nullptr);
        Guion()->SendEvento(CodigoEvento("ESPE"));
        Tick(15);
        ASSERT_EQ(e->GetEstado(), EnteEscuadra::ESPERANDO);
        for (int32_t t : c.tipos)
            e->AddAviso(Aviso(t, "CENTINELA", "SOLDADO_1", 300, 150));
        e->Decide();
        EXPECT_EQ(e->GetEstado(), c.estado);
        EXPECT_EQ(e->GetOrden(0).tipo, c.orden);
        EXPECT_EQ(e->GetNumAvisos(), 0);
    }
}

TEST_F(Escuadra, LosingItsLastMemberDisbandsTheSquadAndARepeatedLossCountsNothing) {
    EnteEscuadra* e = EnMarcha();
    ASSERT_NE(e, nullptr);
    e->AddAviso(Aviso(1, "CENTINELA", nullptr));
    e->Decide();
    EXPECT_EQ(e->GetNumVivos(), 1);
    EXPECT_EQ(e->GetNumEnFormacion(), 1);
    EXPECT_TRUE(TrazaContiene("Escuadra ESCUADRA: pierde a CENTINELA, le quedan 1")) << Todo();
    e->AddAviso(Aviso(1, "CENTINELA_2", nullptr));
    e->Decide();
    e->AddAviso(Aviso(1, "CENTINELA_2", nullptr));
    e->Decide();
    EXPECT_EQ(e->GetNumVivos(), 0);
    EXPECT_EQ(e->GetNumEnFormacion(), 0);
    EXPECT_TRUE(TrazaContiene("la escuadra se disuelve")) << Todo();
    // Nobody left: the squad decides and orders nothing any more.
    const int32_t estado = e->GetEstado();
    Tick(30);
    EXPECT_EQ(e->GetEstado(), estado);
}

TEST_F(Escuadra, OneEnemyIsOrderedOnceTwoOnEveryDecisionAndReportsOfOneEnemyCountOnce) {
    EnteEscuadra* e = EnMarcha();
    Guion()->SendEvento(CodigoEvento("ESPE"));
    Tick(15);
    for (const char* autor : {"CENTINELA", "CENTINELA_2", "CENTINELA"})
        e->AddAviso(Aviso(4, autor, "SOLDADO_1"));
    e->Decide();
    EXPECT_EQ(e->GetNumObjetivos(), 1);
    EXPECT_EQ(e->GetEstado(), EnteEscuadra::ATACANDO);
    // Seen again: not ordered again (the member's orders stay taken).
    e->GetAux(0).Pon(CAuxMiembroEscuadra::ORDEN_VISTA, true);
    e->AddAviso(Aviso(4, "CENTINELA", "SOLDADO_1"));
    e->Decide();
    EXPECT_TRUE(e->GetAux(0).Tiene(CAuxMiembroEscuadra::ORDEN_VISTA));
    // Two enemies: every decision orders the attack again.
    for (int vez = 0; vez < 2; ++vez) {
        e->GetAux(0).Pon(CAuxMiembroEscuadra::ORDEN_VISTA, true);
        e->AddAviso(Aviso(4, "CENTINELA", "SOLDADO_1"));
        e->AddAviso(Aviso(4, "CENTINELA", "SOLDADO_2"));
        e->Decide();
        EXPECT_EQ(e->GetNumObjetivos(), 2);
        EXPECT_FALSE(e->GetAux(0).Tiene(CAuxMiembroEscuadra::ORDEN_VISTA)) << vez;
    }
}

TEST_F(Escuadra, ASurroundIsNotRestartedAndReportsAreDroppedForTwentyFiveTicks) {
    EnteEscuadra* e = EnMarcha();
    Guion()->SendEvento(CodigoEvento("ESPE"));
    Tick(15);
    e->AddAviso(Aviso(5, "CENTINELA", "SOLDADO_1"));
    e->Decide();
    ASSERT_TRUE(e->IsRodeando());
    EXPECT_EQ(e->GetTicksSinAvisos(), EnteEscuadra::TICKS_SIN_AVISOS);
    e->AddAviso(Aviso(9, "CENTINELA", "SOLDADO_1"));
    EXPECT_EQ(e->GetNumAvisos(), 0);
    // A report of someone who is no member is never taken.
    CAvisoEscuadra ajeno = Aviso(5, "SOLDADO_2", "SOLDADO_1");
    Tick(EnteEscuadra::TICKS_SIN_AVISOS + 1);
    e->AddAviso(ajeno);
    EXPECT_EQ(e->GetNumAvisos(), 0);
}

TEST_F(Escuadra, SurroundSharesTheCircleAndFallsBackToThePointOutsideEverySector) {
    EnteEscuadra* e = EnMarcha();
    CMundo* m = GetMundo();
    const int32_t esc = m->GetNumEscenario("EXTERIOR");
    const float centro[3] = {300, 150, 0};
    CSector* s = m->GetSectorBajo(esc, centro);
    ASSERT_NE(s, nullptr);
    e->OrdenaRodeo(centro, s, true, nullptr);
    const COrdenMiembroEscuadra& a = e->GetOrden(0);
    const COrdenMiembroEscuadra& b = e->GetOrden(1);
    EXPECT_EQ(a.tipo, COrdenMiembroEscuadra::RODEO_PRIMARIO);
    const float da = std::hypot(a.pos[0] - 300, a.pos[1] - 150), db = std::hypot(b.pos[0] - 300, b.pos[1] - 150);
    EXPECT_TRUE(da == 0 || (da >= 25 && da <= 75)) << da;
    EXPECT_TRUE(db == 0 || (db >= 25 && db <= 75)) << db;
    // Two in formation: the second one's bearing is half a turn on (give or take the offsets).
    if (da > 0 && db > 0) {
        const double ga = std::atan2(a.pos[1] - 150, a.pos[0] - 300) * 180 / 3.14159265;
        const double gb = std::atan2(b.pos[1] - 150, b.pos[0] - 300) * 180 / 3.14159265;
        double d = std::fabs(gb - ga);
        d = d > 180 ? 360 - d : d;
        EXPECT_GT(d, 130);
    }
    // A point at the world's south-west corner: the second slot's candidate lies west of it, out of
    // every sector, and takes the point itself.
    const float rincon[3] = {1, 1, 0};
    CSector* sr = m->GetSectorBajo(esc, rincon);
    ASSERT_NE(sr, nullptr);
    e->OrdenaRodeo(rincon, sr, false, nullptr);
    const COrdenMiembroEscuadra& o = e->GetOrden(1);
    EXPECT_EQ(o.tipo, COrdenMiembroEscuadra::RODEO_SECUNDARIO);
    EXPECT_EQ(o.pos[0], 1.0f);
    EXPECT_EQ(o.pos[1], 1.0f);
    EXPECT_EQ(o.sector, sr);
}

TEST_F(Escuadra, SavedRecordRoundTripsAndEveryCutFails) {
    EnteEscuadra* e = EnMarcha();
    Guion()->SendEvento(CodigoEvento("ESPE"));
    Tick(4);
    e->AddAviso(Aviso(5, "CENTINELA", "SOLDADO_1"));
    e->AddAviso(Aviso(6, "CENTINELA_2", "SOLDADO_1", 300, 150));
    CFlujoPrueba escrito;
    ASSERT_EQ(e->Serialize(1, &escrito), 0);
    EnteEscuadra otro;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(otro.Serialize(0, &lectura), 0) << Todo();
    EXPECT_EQ(lectura.Quedan(), 0u);
    CFlujoPrueba reescrito;
    ASSERT_EQ(otro.Serialize(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    EXPECT_EQ(otro.GetEstado(), e->GetEstado());
    EXPECT_EQ(otro.GetNumAvisos(), 2);
    const std::vector<uint8_t>& bytes = escrito.Datos();
    for (size_t n = 0; n < bytes.size(); ++n) {
        EnteEscuadra corto;
        CFlujoPrueba l(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
        ASSERT_NE(corto.Serialize(0, &l), 0) << n;
    }
}

// Two strategic positions near the route's point, the better one second in the list.
const char* const kPosiciones =
    "[ .NOMBRE PEOR .POS [ .ESC EXTERIOR .XYZ ( 420 110 0 ) ] .ANGULO 90 .ESTRATEGICO 5 ] "
    "[ .NOMBRE MEJOR .POS [ .ESC EXTERIOR .XYZ ( 390 110 0 ) ] .ANGULO 90 .ESTRATEGICO 10 ] "
    "[ .NOMBRE LEJOS .POS [ .ESC EXTERIOR .XYZ ( 100 300 0 ) ] .ESTRATEGICO 50 ]";

TEST_F(Escuadra, MembersWalkToThePositionsBestFirstAndASaveMidWalkGoesOnAlike) {
    mision.SetFabrica(GetFabricaPartesInterfaz());
    ASSERT_TRUE(CargaEscuadra(std::string(".EV_DESPERTAR DESP .BICHOS ( CENTINELA CENTINELA_2 ) ") + kRuta, kPosiciones));
    EnteEscuadra* e = E();
    // The walk alone: members who saw the player's units would tell the squad and be sent after them.
    for (const char* n : {"SOLDADO_1", "SOLDADO_2", "NINO_1"})
        if (CBicho* b = Bicho(n)) GetMundo()->RemoveBichoListas(b, 0xFFFFu);
    Tick(2);
    Guion()->SendEvento(CodigoEvento("DESP"));
    Guion()->SendEvento(CodigoEvento("ESPE"));
    ASSERT_EQ(e->GetEstado(), EnteEscuadra::ANDANDO);
    ASSERT_NE(e->GetPosicionMiembro(0), nullptr);
    EXPECT_STREQ(e->GetPosicionMiembro(0)->GetNombre(), "MEJOR");
    EXPECT_STREQ(e->GetPosicionMiembro(1)->GetNombre(), "PEOR");
    EXPECT_EQ(e->GetOrden(1).posicion, e->GetPosicionMiembro(1));
    Tick(6);
    EXPECT_EQ(Soldado("CENTINELA")->GetModo(), 20) << Todo();
    // Mid-walk: saved, loaded and played on, it equals the game never saved.
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
    std::vector<uint8_t> primera;
    ASSERT_EQ(mision.GuardaEnMemoria(primera), 0);
    std::vector<uint64_t> antes;
    for (int i = 0; i < 200; i++) {
        mision.Tick(true);
        antes.push_back(GetMundo()->GetHash());
    }
    const int32_t estadoFinal = E()->GetEstado();
    mision.Free();
    mision.SetFabrica(GetFabricaPartesInterfaz());
    mision.Init();
    ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0) << Todo();
    std::vector<uint8_t> segunda;
    ASSERT_EQ(mision.GuardaEnMemoria(segunda), 0);
    EXPECT_EQ(segunda, primera);
    std::vector<uint64_t> despues;
    for (int i = 0; i < 200; i++) {
        mision.Tick(true);
        despues.push_back(GetMundo()->GetHash());
    }
    EXPECT_EQ(despues, antes);
    EXPECT_EQ(E()->GetEstado(), estadoFinal);
    // A member that reached his place told the squad so.
    EXPECT_TRUE(TrazaContiene("escuadra: orden cumplida")) << Todo();
}

TEST_F(Escuadra, AGameSavedMidSurroundReloadsAlike) {
    mision.SetFabrica(GetFabricaPartesInterfaz());
    EnteEscuadra* e = EnMarcha();
    ASSERT_NE(e, nullptr);
    Guion()->SendEvento(CodigoEvento("ESPE"));
    Tick(15);
    e->AddAviso(Aviso(5, "CENTINELA", "SOLDADO_1", 300, 150));
    Tick(3);
    ASSERT_EQ(e->GetEstado(), EnteEscuadra::RODEANDO_PRIMARIO) << Todo();
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
    std::vector<uint8_t> primera;
    ASSERT_EQ(mision.GuardaEnMemoria(primera), 0);
    std::vector<uint64_t> antes;
    for (int i = 0; i < 200; i++) {
        mision.Tick(true);
        antes.push_back(GetMundo()->GetHash());
    }
    mision.Free();
    mision.SetFabrica(GetFabricaPartesInterfaz());
    mision.Init();
    ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0) << Todo();
    std::vector<uint8_t> segunda;
    ASSERT_EQ(mision.GuardaEnMemoria(segunda), 0);
    EXPECT_EQ(segunda, primera);
    std::vector<uint64_t> despues;
    for (int i = 0; i < 200; i++) {
        mision.Tick(true);
        despues.push_back(GetMundo()->GetHash());
    }
    EXPECT_EQ(despues, antes);
}

// What a member's senses settle on reaches his squad, by the perception's kind, only while the squad is
// under way: the player's unit and other units seen, loud and faint noises with their point, finds, and
// nothing about his own comrades; some kinds are left alone while the squad marches.
TEST_F(Escuadra, AMembersSensesReportWhatTheySettleOnWhileTheSquadIsUnderWay) {
    ASSERT_TRUE(CargaEscuadra(".EV_DESPERTAR DESP .BICHOS ( CENTINELA CENTINELA_2 ) " + std::string(kRuta)));
    Tick(2);
    EnteEscuadra* e = E();
    ASSERT_NE(e, nullptr);
    CSentidos* s = Soldado("CENTINELA")->GetSentidos();
    ASSERT_NE(s, nullptr);
    CBicho* jugador = Bicho("SOLDADO_1");
    CBicho* companero = Bicho("CENTINELA_2");
    const float punto[3] = {300, 150, 0};
    CSector* sector = GetMundo()->GetSectorBajo(GetMundo()->GetNumEscenario("EXTERIOR"), punto);
    ASSERT_NE(sector, nullptr);
    auto visto = [&](int32_t tipo, CBicho* b) {
        CPercepcion p;
        p.tipo = tipo;
        p.estimulo.SetBicho(b);
        return p;
    };
    auto ruido = [&](int32_t tipoRuido, CBicho* fuente) {
        CPercepcion p;
        p.tipo = 22;
        p.bloqueC.tipo = tipoRuido;
        p.bloqueC.fuente.Set(fuente);
        std::memcpy(p.pos, punto, sizeof p.pos);
        p.sector = sector;
        return p;
    };
    // Asleep, the squad hears of nothing.
    EXPECT_TRUE(s->AvisaEscuadra(visto(3, jugador)));
    EXPECT_EQ(e->GetNumAvisos(), 0);
    Guion()->SendEvento(CodigoEvento("DESP"));
    ASSERT_TRUE(e->IsEnMarcha());
    const struct {
        const char* nombre;
        CPercepcion p;
        bool sigue;
        int32_t aviso; // 0: none
    } casos[] = {
        {"the player's unit seen", visto(3, jugador), true, 4},
        {"another unit seen", visto(3, companero), true, 5},
        {"a loud noise", ruido(1, jugador), true, 6},
        {"a faint noise", ruido(4, jugador), true, 11},
        {"a noise of his own comrade", ruido(1, companero), true, 0},
        {"a find", visto(27, jugador), true, 8},
        {"a kind the march leaves alone", visto(11, jugador), false, 0},
        {"a kind that is not the squad's", visto(1, jugador), true, 0},
    };
    for (const auto& c : casos) {
        const int32_t antes = e->GetNumAvisos();
        EXPECT_EQ(s->AvisaEscuadra(c.p), c.sigue) << c.nombre;
        ASSERT_EQ(e->GetNumAvisos(), antes + (c.aviso ? 1 : 0)) << c.nombre;
        if (!c.aviso) continue;
        const CAvisoEscuadra& a = e->GetAvisos().back();
        EXPECT_EQ(a.tipo, c.aviso) << c.nombre;
        EXPECT_EQ(a.autor.Get(), Bicho("CENTINELA")) << c.nombre;
        // A noise's point is the report's; a unit's report carries none.
        EXPECT_EQ(a.sector, c.p.tipo == 22 ? sector : nullptr) << c.nombre;
    }
}

// The member's side, kind by kind: the step each order starts, what his senses keep while he carries it
// out, and the status his squad reads back.
TEST_F(Escuadra, EachOrderKindStartsItsStepAndEndsWithItsStatus) {
    EnteEscuadra* e = EnMarcha();
    ASSERT_NE(e, nullptr);
    // Joining, the members were made nervous for good.
    EXPECT_TRUE(TrazaContiene("Soldado CENTINELA: se une a su escuadra")) << Todo();
    // A message that is not a mission event is passed over, with its line.
    e->RecibeMensaje(97, nullptr);
    EXPECT_TRUE(TrazaContiene("Escuadra ESCUADRA: mensaje 97: no es un evento, lo pasa por alto"));
    CBicho* jugador = Bicho("SOLDADO_1");
    for (const char* n : {"SOLDADO_1", "SOLDADO_2", "NINO_1"})
        if (CBicho* b = Bicho(n)) GetMundo()->RemoveBichoListas(b, 0xFFFFu);
    Guion()->SendEvento(CodigoEvento("ESPE"));
    CBicho* b = Bicho("CENTINELA");
    ComporAlemanScript* s = Soldado("CENTINELA");
    CSentidos* sen = s->GetSentidos();
    ASSERT_NE(sen, nullptr);
    for (int i = 0; i < 400 && (e->GetEstado() != EnteEscuadra::ESPERANDO || s->GetDetalle() != 4); i++)
        Tick();
    ASSERT_EQ(e->GetEstado(), EnteEscuadra::ESPERANDO) << Todo();
    CAuxMiembroEscuadra& aux = *e->GetAuxMiembro(b);
    const float* yo = b->GetPosicion();
    const float cerca[3] = {yo[0] + 40.0f, yo[1], yo[2]};
    CSector* sectorCerca = GetMundo()->GetSectorBajo(b->GetEscenario(), cerca);
    ASSERT_NE(sectorCerca, nullptr);
    const auto da = [&](COrdenMiembroEscuadra o, uint32_t estado = 0) {
        *e->GetOrdenMiembro(b) = o;
        aux.palabras[0] = int32_t(estado);
        GetRutinasSoldado().EjecutaAvisoEscuadra(b);
    };
    const auto hasta = [&](uint32_t bit, int ticks) {
        for (int i = 0; i < ticks && !aux.Tiene(bit); i++)
            Tick();
        return aux.Tiene(bit);
    };
    const auto orden = [&](int32_t tipo) {
        COrdenMiembroEscuadra o;
        o.tipo = tipo;
        std::memcpy(o.pos, cerca, sizeof o.pos);
        o.sector = sectorCerca;
        return o;
    };
    const uint32_t viejo = CAuxMiembroEscuadra::HECHO | CAuxMiembroEscuadra::FALLO;

    // A creature of concern starts nothing but clears what the last order left.
    COrdenMiembroEscuadra o = orden(COrdenMiembroEscuadra::BICHO);
    o.bicho.Set(jugador);
    da(o, viejo);
    EXPECT_FALSE(aux.Tiene(CAuxMiembroEscuadra::HECHO) || aux.Tiene(CAuxMiembroEscuadra::FALLO));
    EXPECT_EQ(s->GetDetalle(), 4);
    // A surround round an enemy with no point is not valid: nothing starts and nothing is cleared.
    o = orden(COrdenMiembroEscuadra::RODEO_ENEMIGO);
    o.sector = nullptr;
    o.bicho.Set(jugador);
    da(o, viejo);
    EXPECT_TRUE(aux.Tiene(CAuxMiembroEscuadra::HECHO) && aux.Tiene(CAuxMiembroEscuadra::FALLO));
    EXPECT_EQ(s->GetDetalle(), 4);
    // A strategic position order without a position is done at the squad's next look.
    da(orden(COrdenMiembroEscuadra::POSICION));
    EXPECT_FALSE(aux.Tiene(CAuxMiembroEscuadra::HECHO));
    GetRutinasSoldado().EjecutaAvisoEscuadra(b);
    EXPECT_TRUE(aux.Tiene(CAuxMiembroEscuadra::HECHO));

    // Looking at a point: what he had listed goes, he turns, and it is done.
    da(orden(COrdenMiembroEscuadra::MIRAR));
    EXPECT_EQ(s->GetDetalle(), 6);
    EXPECT_EQ(s->GetSubestado(), 7);
    EXPECT_TRUE(sen->GetAgenda().IsVacia());
    EXPECT_TRUE(hasta(CAuxMiembroEscuadra::HECHO, 100)) << Todo();

    // Called to see an enemy: deaf on the way, back to hearing at the point, and out of the step as
    // soon as he is called away from it.
    const float lejos[3] = {cerca[0] - 390.0f, cerca[1], cerca[2]};
    CSector* sectorLejos = GetMundo()->GetSectorBajo(b->GetEscenario(), lejos);
    ASSERT_NE(sectorLejos, nullptr);
    jugador->SetPosicion(lejos, sectorLejos, 0);
    o = orden(COrdenMiembroEscuadra::ATACAR);
    o.estimulo.SetBicho(jugador);
    da(o);
    ASSERT_EQ(s->GetDetalle(), 2) << Todo();
    EXPECT_EQ(s->GetSubestado(), 1);
    EXPECT_EQ(sen->m_bOido, 0);
    EXPECT_TRUE(TrazaContiene("Soldado CENTINELA: escuadra: acude sin oir nada"));
    for (int i = 0; i < 300 && s->GetDetalle() == 2 && s->GetSubestado() == 1; i++)
        Tick();
    EXPECT_EQ(sen->m_bOido, 1) << Todo();
    EXPECT_TRUE(TrazaContiene("Soldado CENTINELA: escuadra: llega a la llamada: vuelve a oir")) << Todo();
    // The enemy is out of his sight (out of the world's lists) but in line of sight from the ground ahead:
    // he looks for another standing point towards him and walks there, deaf again.
    for (int i = 0; i < 100 && !TrazaContiene("Soldado CENTINELA: escuadra: no lo ve desde aqui"); i++)
        Tick();
    EXPECT_TRUE(TrazaContiene("Soldado CENTINELA: escuadra: no lo ve desde aqui, busca otro sitio")) << Todo();
    EXPECT_EQ(s->GetDetalle(), 2);
    EXPECT_EQ(s->GetSubestado(), 1);
    EXPECT_EQ(sen->m_bOido, 0);
    da(o);
    ASSERT_EQ(s->GetSubestado(), 1);
    EXPECT_EQ(sen->m_bOido, 0);
    s->ExitModo(0);
    EXPECT_EQ(sen->m_bOido, 1);
    s->ResumeEscuadra();

    // A surround's point round a known enemy: he passes over that enemy on the way only.
    o = orden(COrdenMiembroEscuadra::RODEO_ENEMIGO);
    o.bicho.Set(jugador);
    da(o);
    EXPECT_EQ(s->GetDetalle(), 5);
    EXPECT_TRUE(TrazaContiene("Soldado CENTINELA: escuadra: no atiende a SOLDADO_1 por el camino"));
    EXPECT_TRUE(hasta(CAuxMiembroEscuadra::EN_SITIO, 300)) << Todo();

    // A pose without a wait starts its animation on the first step and is done when it is over.
    s->ResumeEscuadra();
    o = orden(COrdenMiembroEscuadra::POSE);
    o.animacion = IndexOfAnimacion("MIRAR_MUERTO");
    o.retardo = 0;
    da(o);
    EXPECT_EQ(s->GetDetalle(), 7);
    Tick();
    EXPECT_EQ(s->GetSubestado(), 9) << Todo();
    EXPECT_EQ(s->GetReproductor().GetAnimacion(), o.animacion);
    EXPECT_TRUE(hasta(CAuxMiembroEscuadra::HECHO, 400)) << Todo();
    EXPECT_EQ(s->GetDetalle(), 4);

    // Going to a place and settling there: walk, turn, posture, and the gait handed to his engine.
    o = orden(COrdenMiembroEscuadra::COLOCARSE);
    std::memcpy(o.pos2, cerca, sizeof o.pos2);
    o.sector2 = sectorCerca;
    o.aux[0] = 0;
    o.aux[1] = 3;
    o.aux[2] = 0;
    da(o);
    EXPECT_EQ(s->GetDetalle(), 8);
    EXPECT_EQ(s->GetSubestado(), 10);
    EXPECT_TRUE(hasta(CAuxMiembroEscuadra::HECHO, 400)) << Todo();
    EXPECT_EQ(b->GetMotor()->GetModoMovimiento(), 3);
}

// A route's walking variations go to the members in formation, and its poses become one order per slot
// that each member plays after his own wait; saved mid-pose, the game goes on alike.
TEST_F(Escuadra, ARoutesPosesAndWalkingVariationsReachTheMembers) {
    mision.SetFabrica(GetFabricaPartesInterfaz());
    const std::string ruta =
        ".PATRULLAJE [ .RECPATRULLA [ .RUTA_POR_DEFECTO R .RUTAS ( [ .NOMBRE R .TIPO EXIT .ESCALAS ( "
        "( ESPERAR [ .EVENTO ESPE ] ) "
        "( CAMBIO_MODO_ANDAR_ESCUADRA ( [ .MODO_ANDAR VARIACION_ANDAR_MARCIAL ] [ ] ) ) "
        "( POSE_PUNTUAL ( [ .ANIMACION MIRAR_MUERTO .RETARDO 5 ] [ .ANIMACION NO_EXISTE ] ) ) "
        "( ESPERAR [ .TIEMPO 100000 ] ) ) ] ) ] ]";
    ASSERT_TRUE(CargaEscuadra(".EV_DESPERTAR DESP .BICHOS ( CENTINELA CENTINELA_2 ) " + ruta));
    for (const char* n : {"SOLDADO_1", "SOLDADO_2", "NINO_1"})
        if (CBicho* b = Bicho(n)) GetMundo()->RemoveBichoListas(b, 0xFFFFu);
    Tick(2);
    Guion()->SendEvento(CodigoEvento("DESP"));
    Guion()->SendEvento(CodigoEvento("ESPE"));
    EnteEscuadra* e = E();
    ASSERT_EQ(e->GetEstado(), EnteEscuadra::POSANDO) << Todo();
    EXPECT_EQ(Bicho("CENTINELA")->GetMotor()->GetModoMovimiento(), 7);
    EXPECT_EQ(Bicho("CENTINELA_2")->GetMotor()->GetModoMovimiento(), 0);
    EXPECT_EQ(e->GetOrden(0).tipo, COrdenMiembroEscuadra::POSE);
    EXPECT_EQ(e->GetOrden(0).animacion, IndexOfAnimacion("MIRAR_MUERTO"));
    EXPECT_EQ(e->GetOrden(0).retardo, 5);
    EXPECT_EQ(e->GetOrden(1).animacion, -1);
    Tick(4);
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
    const std::vector<uint8_t> primera = Guarda();
    const std::vector<uint64_t> antes = Hashes(200);
    const int32_t estadoFinal = E()->GetEstado();
    mision.Free();
    mision.SetFabrica(GetFabricaPartesInterfaz());
    mision.Init();
    ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0) << Todo();
    EXPECT_EQ(Guarda(), primera);
    EXPECT_EQ(Hashes(200), antes);
    EXPECT_EQ(E()->GetEstado(), estadoFinal);
    // Both posed (one with an animation the catalogue does not know), and the route went on.
    EXPECT_EQ(estadoFinal, EnteEscuadra::ESPERANDO) << Todo();
    EXPECT_TRUE(TrazaContiene("Soldado CENTINELA: escuadra: empieza su pose")) << Todo();
    EXPECT_TRUE(TrazaContiene("Soldado CENTINELA: escuadra: acaba su pose")) << Todo();
}

// An enemy in the open is attacked from points round him that see him, not from where the member who
// reported him stands.
TEST_F(Escuadra, AnEnemyInTheOpenIsAttackedFromPointsThatSeeHim) {
    EnteEscuadra* e = EnMarcha();
    ASSERT_NE(e, nullptr);
    Guion()->SendEvento(CodigoEvento("ESPE"));
    Tick(15);
    CBicho* centinela = Bicho("CENTINELA");
    CBicho* jugador = Bicho("SOLDADO_1");
    const float* c = centinela->GetPosicion();
    const float lejos[3] = {c[0] + 190.0f, c[1], c[2]};
    CSector* sector = GetMundo()->GetSectorBajo(centinela->GetEscenario(), lejos);
    ASSERT_NE(sector, nullptr);
    jugador->SetPosicion(lejos, sector, 0);
    CAvisoEscuadra a = Aviso(4, "CENTINELA", "SOLDADO_1");
    a.estimulo.SetBicho(jugador);
    e->AddAviso(a);
    e->Decide();
    ASSERT_EQ(e->GetEstado(), EnteEscuadra::ATACANDO);
    const COrdenMiembroEscuadra& o = e->GetOrden(0);
    EXPECT_EQ(o.tipo, COrdenMiembroEscuadra::ATACAR);
    const float dx = o.pos[0] - c[0], dy = o.pos[1] - c[1];
    EXPECT_GT(dx * dx + dy * dy, 1.0f) << "the first point is the reporter's own place";
}
