// The patrol: its column made from the unit macro, the dispatcher from events to reactions, the
// classifier of its soldiers' perceptions, the state steps of its reactions, its formations, search
// assignments and membership changes, and its saved record. Its soldiers are stand-ins that record
// the orders they get and report done when told to, so that each step shows in isolation.
#include "../Comportamientos/EntornoEnemigo.h"
#include "../FlujoPrueba.h"

#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/AS_Sentidos/CRegistroAtencion.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Patrullero/ComporPatrullero.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Contratos/RecorridoRuta.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Comportamientos/AS_Sentidos/CTrazasLaser.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Intendencia/Patrullas/EntePatrulla.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Mundo/ConosMundo.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Posiciones/CPosicionesEstrategicas.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// It plays two parts at once: the behaviour installed in the creature and the soldier interface
// through which the patrol gives orders. It carries nothing out. Its state changes when an order
// arrives or when a test writes it, so a patrol step that waits for its soldiers moves on when the
// test says so.
class SoldadoFalso : public CComportamiento, public CSoldadoPatrulla {
public:
    void SetOrden(const COrdenSoldado& o) override {
        ordenes.push_back(o);
        actual = o;
        estado = o.Tipo == 21 || o.Tipo == 22 || o.Tipo == 23 || o.Tipo == 32 ? uint32_t(OCUPADO) : 0u;
    }
    const COrdenSoldado& GetOrden() const override { return actual; }
    uint32_t GetEstadoOrden() const override { return estado; }
    void SetModoMirar(int32_t m) override { modoMirar = m; }
    void SetPatrulla(CPatrullaSoldados* p) override { patrulla = p; }
    // This and the next three answers are fixed at "nothing", so a patrol decision that asks its
    // soldiers what they perceive, hold or can pick up gets the same reply in each test.
    bool PercibeEstimulo(const CRegistroEstimulo&) const override { return false; }
    CBicho* GetObjetoOrden() const override { return nullptr; }
    bool TieneObjetivoVivo() const override { return false; }
    bool PuedeCoger(CBicho*) const override { return false; }
    // Gives the kinds in the order they arrived since the last Olvida, so a test can check both
    // which orders came and their sequence.
    std::vector<int32_t> Tipos() const {
        std::vector<int32_t> t;
        for (const COrdenSoldado& o : ordenes) t.push_back(o.Tipo);
        return t;
    }
    std::vector<COrdenSoldado> ordenes;
    COrdenSoldado actual;
    uint32_t estado = ORDEN_HECHA;
    int32_t modoMirar = -1;
    CPatrullaSoldados* patrulla = nullptr;
};

// The text starts with a space and closes its own brackets, so it can be appended to whatever keys
// a test gives. The route loops over a walk to (300, 120), a wait of 20 and a walk to (450, 120).
const char* const kRuta =
    " .PATRULLAJE [ .RECPATRULLA [ .RUTA_POR_DEFECTO R .RUTAS ( [ .NOMBRE R .TIPO LOOP .VEL 3 .ESCALAS ( "
    "( IR_A_PUNTO [ .XYZ ( 300 120 0 ) .ESC EXTERIOR ] ) ( ESPERAR [ .TIEMPO 20 ] ) "
    "( IR_A_PUNTO [ .XYZ ( 450 120 0 ) .ESC EXTERIOR ] ) ) ] ) ] ]";

class Patrulla : public EntornoEnemigo {
protected:
    // The patrol's macro is copied from the demo data into the test's own tree. This has to happen
    // before Carga, because the column is made from that macro while the mission loads.
    void SetUp() override {
        EntornoEnemigo::SetUp();
        std::ifstream f(std::string(ZELMAR_SOURCE_DIR) + "/demo/pack/DATA/MACROS/PATRULLE.MAC");
        Escribe("DATA/MACROS/PATRULLE.MAC", std::string(std::istreambuf_iterator<char>(f), {}));
    }
    // Builds a mission from the demo text with one patrol P1 at (400, 160) added, where cuerpo
    // holds the patrol's extra keys. The result is true when the load succeeded, since LoadMIS
    // returns nonzero on failure. mundoExtra and posicionesExtra must be set before the call.
    bool Carga(const std::string& cuerpo) {
        std::string t = Demo();
        const size_t i = t.find(".MUNDO [");
        if (i == std::string::npos) return false;
        // The offset 8 is the length of ".MUNDO [", so the entity list lands just inside the
        // world's bracket.
        t.insert(i + 8, " .ENTES ( ( EntePatrulla [ .TOKEN P1 .XYZ ( 400 160 0 ) .ESC EXTERIOR " + cuerpo + " ] ) ) " +
                            mundoExtra);
        // The position bank is searched for after the first insertion, because that insertion
        // shifts the text behind it. The offset 18 is the length of ".BANCOPOSICIONES (".
        const size_t b = t.find(".BANCOPOSICIONES (");
        if (b != std::string::npos) t.insert(b + 18, posicionesExtra);
        Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", t);
        mision.Init();
        return !mision.LoadMIS(7, true);
    }
    // Looks the patrol up afresh on each call and gives null when the world has none. A pointer
    // kept across Free and a reload would refer to the old object, which is why the save tests
    // call P() again afterwards.
    EntePatrulla* P() {
        CIteradorLista<Ente*> it;
        for (it.Begin(&GetMundo()->GetEntes(), true); !it.IsFin(); it.Next())
            if (auto* p = dynamic_cast<EntePatrulla*>(it.GetActual())) return p;
        return nullptr;
    }
    // Every member's behaviour becomes a recording stand-in.
    void Falsea(EntePatrulla* p) {
        falsos.clear();
        for (int32_t i = 0; i < p->GetNumMiembros(); ++i) {
            CBicho* b = p->GetMiembro(i);
            CComportamiento* viejo = b->GetComportamiento();
            auto* f = new SoldadoFalso;
            f->Load(nullptr);
            // The new behaviour goes into the creature before the old one is deleted, so the
            // creature does not point at a destroyed object in between.
            b->SetComportamiento(f);
            f->SetPatrulla(p);
            delete viejo;
            falsos.push_back(f);
        }
    }
    // A patrol of a sergeant and two soldiers in one column, on its route, with recording soldiers.
    EntePatrulla* EnRuta(const std::string& extra = "") {
        // EXPECT is used here because the ASSERT macros return without a value and cannot be used
        // in a function that returns a pointer. With the column count left out there is one
        // column, so the members are P1_S, P1_0_0 and P1_1_0, in that order.
        EXPECT_TRUE(Carga(".NSOLDADOSCOLUMNA 2" + std::string(kRuta) + " " + extra));
        EntePatrulla* p = P();
        Falsea(p);
        Tick(1);
        return p;
    }
    void Listos(uint32_t estado = CSoldadoPatrulla::ORDEN_HECHA) {
        for (SoldadoFalso* f : falsos) f->estado = estado;
    }
    // Drops the recorded orders but keeps the current order and the state, so the patrol notices
    // nothing.
    void Olvida() {
        for (SoldadoFalso* f : falsos) f->ordenes.clear();
    }
    // The sector is worked out from the given point, so the event is located the way a real one in
    // the open would be. A null name gives an event about nobody.
    CEventoPatrulla Evento(int32_t tipo, const char* bicho, float x = 420, float y = 130) {
        CEventoPatrulla e;
        e.SetTipo(tipo);
        e.bicho.Set(bicho ? Bicho(bicho) : nullptr);
        e.pos[0] = x;
        e.pos[1] = y;
        e.sector = GetMundo()->GetSectorBajo(GetMundo()->GetNumEscenario("EXTERIOR"), e.pos);
        return e;
    }
    // Runs one event through the queue without a world tick, so the soldiers' own perceptions
    // cannot add others. Ordena has to come between Push and HandleEventos, because it turns what
    // was pushed into the list that is handled. The result tells whether the patrol took an event.
    bool Despacha(EntePatrulla* p, const CEventoPatrulla& e) {
        p->GetGestorEventos().Push(e);
        p->GetGestorEventos().Ordena();
        return p->HandleEventos();
    }
    // Saved now, played 200 ticks, loaded and played again: the same bytes and the same ticks.
    void GuardaYSigueIgual() {
        const int32_t estado = P()->GetEstado();
        // The state is saved twice at the same instant: to a file, from which the game is
        // reloaded, and to memory, as the reference for the bytes. Both must come before the first
        // further tick.
        ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
        std::vector<uint8_t> primera;
        ASSERT_EQ(mision.GuardaEnMemoria(primera), 0);
        std::vector<uint64_t> antes;
        for (int i = 0; i < 200; i++) {
            mision.Tick(true);
            // One hash is kept per tick instead of a single one at the end, so a failure shows at
            // which tick the two runs part.
            antes.push_back(GetMundo()->GetHash());
        }
        const int32_t estadoFinal = P()->GetEstado();
        const int32_t miembros = P()->GetNumMiembros();
        mision.Free();
        // The factory is set again between Free and Init, the same order the calling tests use
        // before their first load.
        mision.SetFabrica(GetFabricaPartesInterfaz());
        mision.Init();
        ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0) << Todo();
        EXPECT_EQ(P()->GetEstado(), estado);
        EXPECT_NE(GetSoldadoPatrulla(P()->GetMiembro(1)), nullptr);
        std::vector<uint8_t> segunda;
        ASSERT_EQ(mision.GuardaEnMemoria(segunda), 0);
        // Saving straight after loading must give the first bytes back. This catches a field that
        // is written but not restored, while the 200 ticks below catch state that is missing from
        // the save altogether.
        EXPECT_EQ(segunda, primera);
        std::vector<uint64_t> despues;
        for (int i = 0; i < 200; i++) {
            mision.Tick(true);
            despues.push_back(GetMundo()->GetHash());
        }
        EXPECT_EQ(despues, antes);
        EXPECT_EQ(P()->GetEstado(), estadoFinal);
        EXPECT_EQ(P()->GetNumMiembros(), miembros);
    }
    std::vector<SoldadoFalso*> falsos;
    std::string mundoExtra, posicionesExtra;
};

// The mission's prison CALABOZO: its patrol post by the field and one cell.
const char* const kCarceles =
    " .GESTOR_CARCELES [ .CARCELES ( [ .NOMBRE CALABOZO .POSICION_PATRULLA PUESTO_CALABOZO"
    " .POSICIONES_CARCEL ( CELDA_CALABOZO ) ] ) ] ";
// These positions carry the names that the prison text refers to, so the two strings have to be
// set together. The post at (350, 140) faces 90 degrees, an angle other than the default, so a
// lost heading can be noticed.
const char* const kPuestosCarcel =
    " [ .NOMBRE PUESTO_CALABOZO .POS [ .ESC EXTERIOR .XYZ ( 350 140 0 ) ] .ANGULO 90 ]"
    " [ .NOMBRE CELDA_CALABOZO .POS [ .ESC EXTERIOR .XYZ ( 340 150 0 ) ] .ANGULO 0 ] ";

// Measures on the ground plane and ignores height, so a member standing on uneven floor still
// matches its expected place.
float Distancia(const float* a, const float* b) {
    return std::hypot(a[0] - b[0], a[1] - b[1]);
}

} // namespace

// Two ranks of three columns and a sergeant make 7 members. The names give rank first and column
// second, so P1_1_2 is the third man of the second rank.
TEST_F(Patrulla, ColumnIsMadeFromTheMacroWithItsNamesPlacesAndCapacity) {
    ASSERT_TRUE(Carga(".NSOLDADOSCOLUMNA 2 .NCOLUMNAS 3 .ANGULO 0" + std::string(kRuta)));
    EntePatrulla* p = P();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetCapacidad(), 13);
    EXPECT_EQ(p->GetHolguraCamino(), 3 * 16 + 1);
    ASSERT_EQ(p->GetNumMiembros(), 7);
    const char* nombres[] = {"P1_S", "P1_0_0", "P1_0_1", "P1_0_2", "P1_1_0", "P1_1_1", "P1_1_2"};
    // The sergeant stands at (400, 160) facing along x, as the angle is 0. The ranks lie 45 and 90
    // behind him, at x 355 and 310, and the columns are 32 apart, at y 192, 160 and 128.
    const float esperado[][2] = {{400, 160}, {355, 192}, {355, 160}, {355, 128}, {310, 192}, {310, 160}, {310, 128}};
    for (int32_t i = 0; i < 7; ++i) {
        CBicho* b = p->GetMiembro(i);
        ASSERT_NE(b, nullptr) << i;
        EXPECT_STREQ(b->GetNombre(), nombres[i]);
        EXPECT_EQ(b->GetTipoObjeto(), TPB_PATRULLERO);
        EXPECT_LT(Distancia(b->GetPosicion(), esperado[i]), 1.5f) << nombres[i];
        EXPECT_NE(GetSoldadoPatrulla(b), nullptr) << nombres[i];
    }
    EXPECT_EQ(p->m_tipo, 1);
    // With no soldiers per column only the sergeant exists.
    mision.Free();
    // The mission is freed before the second load, so P() finds the new patrol and not the
    // seven-man one.
    ASSERT_TRUE(Carga(".NSOLDADOSCOLUMNA 0" + std::string(kRuta)));
    EXPECT_EQ(P()->GetNumMiembros(), 1);
}

TEST_F(Patrulla, ShapesOutOfRangeAreRefusedWithAClearError) {
    for (const char* malo : {".NCOLUMNAS 0", ".NSOLDADOSCOLUMNA -1", ".NSOLDADOSCOLUMNA 17", ".NCOLUMNAS 9"}) {
        // The traces are cleared for each case, so an error left by the previous bad shape cannot
        // satisfy the check for this one.
        trazas.clear();
        EXPECT_FALSE(Carga(malo + std::string(kRuta))) << malo;
        EXPECT_TRUE(TrazaContiene("ERR: columna de")) << malo;
        mision.Free();
    }
}

// The start word has to match exactly: an unknown word and the right word in lower case both leave
// the patrol standing, even with a route to walk. A patrol with neither a start word nor a route
// stands too.
TEST_F(Patrulla, StartModeFollowsEmpiezaAndAMissingRouteStands) {
    struct Caso {
        const char* claves;
        int32_t estado;
    } casos[] = {
        {" .EMPIEZA PATRULLANDO", EntePatrulla::EP_RUTA_IR_A_PUNTO},
        {" .EMPIEZA EN_CASA", EntePatrulla::EP_EN_CASA},
        {" .EMPIEZA FANTASMA", EntePatrulla::EP_PARADA},
        {" .EMPIEZA patrullando", EntePatrulla::EP_PARADA},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(Carga(c.claves + std::string(kRuta))) << c.claves;
        Tick(1);
        EXPECT_EQ(P()->GetEstado(), c.estado) << c.claves;
        mision.Free();
    }
    ASSERT_TRUE(Carga(""));
    Tick(1);
    EXPECT_EQ(P()->GetEstado(), EntePatrulla::EP_PARADA);
}

// Each row gives the event kind, the state number the patrol ends in and whether the event was
// taken. For example, kind 24 is taken and leads to 11, while kind 19 is refused and leaves the
// patrol in 8, where the loop had put it.
TEST_F(Patrulla, DispatcherTurnsEachEventIntoItsReaction) {
    struct Caso {
        int32_t tipo;
        int32_t estado;
        bool toma;
    } casos[] = {
        {3, 8, false},   {6, 4, true},   {8, 4, true},   {10, 4, true},  {18, 4, true},  {24, 11, true},
        {39, 11, true}, {27, 16, true}, {28, 16, true}, {29, 26, true}, {30, 26, true}, {56, 26, true},
        {31, 34, true}, {32, 81, true}, {33, 83, true}, {34, 20, true}, {38, 32, true}, {41, 85, true},
        {42, 87, true}, {44, 36, true}, {45, 39, true}, {46, 28, true}, {47, 84, true}, {50, 7, true},
        {53, 7, true},  {57, 10, true}, {0, 8, false},  {19, 8, false}, {26, 8, false}, {43, 8, false},
    };
    EntePatrulla* p = EnRuta();
    for (const Caso& c : casos) {
        // Everything an earlier row could leave behind is reset before the next: the tick is
        // closed, the patrol goes back to patrolling and the acceptance level drops to 0. Without
        // this, one row's reaction could hold back the following event.
        p->GetGestorEventos().CerrarTick();
        p->SetEstado(EntePatrulla::EP_PATRULLANDO);
        p->VuelveAPatrullar();
        p->GetGestorEventos().SetNivel(0);
        trazas.clear();
        // Kinds 44 and 45 are about an object lying in the world, so those rows name the pistol
        // instead of a soldier.
        EXPECT_EQ(Despacha(p, Evento(c.tipo, c.tipo == 44 || c.tipo == 45 ? "PISTOLA_1" : "SOLDADO_1")), c.toma)
            << c.tipo;
        EXPECT_EQ(p->GetEstado(), c.estado) << c.tipo;
    }
    // The idle event alone takes nothing and keeps the current event.
    p->GetGestorEventos().CerrarTick();
    // Nothing was pushed, so only the idle event is there to handle.
    EXPECT_FALSE(p->HandleEventos());
    EXPECT_TRUE(TrazaContiene("deja un evento de tipo 43"));
}

TEST_F(Patrulla, MissionEventsGiveTheirKindsAndARouteEventTakesItsRoute) {
    EntePatrulla* p = EnRuta(".EVENTOSRUTA ( CDES SALC OTRO )");
    // The message's pointer argument carries the event code itself as a number and not an address,
    // hence the double cast. The receiver must not dereference it for this message kind.
    for (const char* c : {"CDES", "SALC", "OTRO", "NADA"}) p->RecibeMensaje(50, reinterpret_cast<void*>(uintptr_t(CodigoEvento(c))));
    CGestorEventosPatrulla& g = p->GetGestorEventos();
    g.Ordena();
    // Two events of one kind about nothing are one event: the idle event and three.
    ASSERT_EQ(g.GetNumEventos(), 4);
    // Ordena leaves the queue sorted with the lowest kind first and the idle event at the end, so
    // the order in which the messages came does not matter.
    EXPECT_EQ(g.GetEvento(0).tipo, 0);
    EXPECT_EQ(g.GetEvento(1).tipo, 1);
    EXPECT_EQ(g.GetEvento(2).tipo, 4);
    EXPECT_EQ(g.GetEvento(3).tipo, CEventoPatrulla::REPOSO);
    // Kinds 0, 1 and 4 never leave the route; a route event without a route of that code changes nothing.
    const int32_t antes = p->GetEstado();
    EXPECT_FALSE(p->HandleEventos());
    EXPECT_EQ(p->GetEstado(), antes);
}

// One creature is shown to the classifier with different flag words, and the kind it gives is
// compared. Bits 0 to 31 are in the first word and bits 32 and up in the second, so "bit 35" is
// 0x8 in flags2.
TEST_F(Patrulla, ClassifierByPerceptionKind) {
    EntePatrulla* p = EnRuta();
    CGestorEventosPatrulla& g = p->GetGestorEventos();
    CBicho* enemigo = Bicho("SOLDADO_1");
    struct Caso {
        const char* nombre;
        uint32_t flags1;
        uint32_t flags2;
        bool alertada;
        int32_t tipo; // 60 = none
    } casos[] = {
        {"far enemy with bit 0: vague sighting", 0x1, 0, false, 50},
        {"alerted: a threat", 0x1, 0, true, 8},
        {"bits 1 and 15: the first row wins", 0x8002, 0, true, 6},
        {"bit 3 far", 0x8, 0, false, 51},
        {"bit 20", 1u << 20, 0, false, 31},
        {"bit 27", 1u << 27, 0, false, 32},
        {"bit 32", 0, 0x1, false, 33},
        {"bit 35", 0, 0x8, false, 42},
        {"bit 6 alone gives nothing of its own", 0x40, 0, false, 60},
        {"nothing", 0, 0, false, 60},
    };
    for (const Caso& c : casos) {
        // The words are assigned whole and not combined with the old value, so bits from the
        // previous row or from the creature's own setup cannot pick another kind.
        enemigo->Flags(1) = c.flags1;
        enemigo->Flags(2) = c.flags2;
        p->SetAlertada(c.alertada);
        CEventoPatrulla ev;
        g.FromBichoVisto(ev, enemigo, enemigo->GetPosicion(), enemigo->GetSector());
        EXPECT_EQ(ev.tipo, c.tipo) << c.nombre;
        // Kind 60 and the invalid mark go together: a perception that gives no event leaves valido
        // at zero.
        EXPECT_EQ(ev.valido != 0, c.tipo != 60) << c.nombre;
    }
    // A standing man whose first word carries bit 2 (a player's unit's living bits) is no body.
    enemigo->Flags(1) = 0x4;
    enemigo->Flags(2) = 0;
    CEventoPatrulla ev;
    g.FromBichoVisto(ev, enemigo, enemigo->GetPosicion(), enemigo->GetSector());
    EXPECT_FALSE(ev.valido) << ev.tipo;
    // A body, dead or dying: news the first time, the milder kind after.
    const uint32_t estado = enemigo->GetFlags(11);
    enemigo->Flags(11) |= EST_INACTIVO2;
    g.FromBichoVisto(ev, enemigo, enemigo->GetPosicion(), enemigo->GetSector());
    // The same body gives 24 on the first call and 40 on the second with nothing changed in
    // between, so the classifier itself keeps track of bodies it has reported. The order of these
    // two calls matters.
    EXPECT_EQ(ev.tipo, 24);
    g.FromBichoVisto(ev, enemigo, enemigo->GetPosicion(), enemigo->GetSector());
    EXPECT_EQ(ev.tipo, 40);
    enemigo->Flags(11) = estado;
    // A member of the patrol with bit 2 set and out of action gives kind 23, so a fallen comrade
    // is told apart from an enemy's body.
    CBicho* amigo = p->GetMiembro(2);
    amigo->Flags(1) = 0x4;
    amigo->Flags(11) |= EST_INACTIVO;
    g.FromBichoVisto(ev, amigo, amigo->GetPosicion(), amigo->GetSector());
    EXPECT_EQ(ev.tipo, 23);
    amigo->Flags(11) &= ~EST_INACTIVO;
    // The acceptance level lets only the urgent kinds through.
    g.SetNivel(40);
    // The level is capped: 40 is asked for and 33 is kept. Bit 20 gave kind 31 in the table above
    // at level 0, and at level 33 the same sight gives no event.
    EXPECT_EQ(g.GetNivel(), 33);
    enemigo->Flags(1) = 1u << 20;
    g.FromBichoVisto(ev, enemigo, enemigo->GetPosicion(), enemigo->GetSector());
    EXPECT_FALSE(ev.valido);
    g.SetNivel(0);
    // Noises by kind.
    struct Ruido {
        int32_t tipo;
        CBicho* fuente;
        // Each row gives the noise kind, its source and the event kind. The source matters too:
        // noise 4 gives 30 when an enemy makes it and 60, no event, when a member of the patrol
        // does.
        int32_t evento;
    } ruidos[] = {{-1, enemigo, 25}, {1, enemigo, 27}, {8, enemigo, 28}, {12, enemigo, 29}, {4, enemigo, 30},
                  {4, amigo, 60},    {14, enemigo, 34}, {5, enemigo, 35}, {11, enemigo, 36}, {7, enemigo, 37},
                  {6, enemigo, 46},  {16, enemigo, 56}, {3, enemigo, 60}};
    for (const Ruido& r : ruidos) {
        CRuido ruido;
        ruido.tipo = r.tipo;
        ruido.fuente = r.fuente;
        ruido.sector = enemigo->GetSector();
        g.FromRuido(ev, ruido);
        EXPECT_EQ(ev.tipo, r.evento) << "noise " << r.tipo;
    }
}

// Remembering an event blocks an equal one for VIDA ticks, counted in calls to PrepararTick, and
// after that the same event is accepted again.
TEST_F(Patrulla, RememberedEventIsDroppedForItsLifetime) {
    EntePatrulla* p = EnRuta();
    CGestorEventosPatrulla& g = p->GetGestorEventos();
    const CEventoPatrulla e = Evento(46, "SOLDADO_1");
    // The event is remembered before it is pushed, so the push meets a memory already in place and
    // the next PrepararTick drops it.
    g.RecordarEvento(e);
    g.Push(e);
    g.PrepararTick();
    EXPECT_FALSE(g.IsPendiente(e));
    // The call above was the first tick of the event's life, so VIDA - 1 more complete it and the
    // memory is empty.
    for (int i = 0; i < CEventoPatrulla::VIDA - 1; ++i) g.PrepararTick();
    EXPECT_EQ(g.GetNumRecordados(), 0);
    g.Push(e);
    g.PrepararTick();
    EXPECT_TRUE(g.IsPendiente(e));
}

TEST_F(Patrulla, BodyReactionGoesLooksWarnsAndResumes) {
    EntePatrulla* p = EnRuta();
    Listos();
    Olvida();
    ASSERT_TRUE(Despacha(p, Evento(24, "SOLDADO_1")));
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_CADAVER_IR);
    // The sergeant gets order 35 before his walk order 4, while the soldier gets the walk alone.
    // Comparing the whole list also catches an extra or repeated order.
    EXPECT_EQ(falsos[0]->Tipos(), (std::vector<int32_t>{35, 4}));
    EXPECT_EQ(falsos[1]->Tipos(), std::vector<int32_t>{4});
    EXPECT_EQ(falsos[0]->modoMirar, 4);
    // First the opposite is checked: with the orders unfinished, a tick must leave the state where
    // it is.
    Listos(0);
    Tick(1);
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_CADAVER_IR);
    Listos();
    Tick(1);
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_CADAVER_MIRAR);
    EXPECT_EQ(falsos[0]->actual.Tipo, 24);
    Listos();
    Tick(1);
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_CADAVER_AVISAR);
    EXPECT_EQ(falsos[0]->actual.Tipo, 13);
    // The body is put on the ignored list, so the patrol does not start the same reaction again
    // when it walks past.
    EXPECT_TRUE(p->GetGestorEventos().IsIgnorado(Bicho("SOLDADO_1")));
    Listos();
    Tick(1);
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_PATRULLANDO);
    // Back on the route it forms up: the sergeant faces the column.
    EXPECT_EQ(falsos[1]->actual.Tipo, 8);
}

// When the walk to the body fails, the looking and warning phases are skipped. The event goes into
// the memory instead, so the same body does not send the patrol off again at once.
TEST_F(Patrulla, AFailedApproachIsRememberedAndTheRouteResumed) {
    EntePatrulla* p = EnRuta();
    Listos();
    ASSERT_TRUE(Despacha(p, Evento(24, "SOLDADO_1")));
    Listos(CSoldadoPatrulla::ORDEN_FALLIDA);
    Tick(1);
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_PATRULLANDO);
    EXPECT_EQ(p->GetGestorEventos().GetNumRecordados(), 1);
}

TEST_F(Patrulla, SightingSendsEveryFreeSoldierThenPursuesAndRegroups) {
    EntePatrulla* p = EnRuta();
    Listos();
    Olvida();
    CBicho* intruso = Bicho("SOLDADO_1");
    // Bit 0 together with an alerted patrol is what the classifier turns into a threat of kind 8.
    // Without the alert the same bit gives the vague sighting, kind 50.
    intruso->Flags(1) = 0x1;
    p->SetAlertada(true);
    CEventoPatrulla e;
    ASSERT_TRUE(p->GetGestorEventos().FromBichoVisto(e, intruso, intruso->GetPosicion(), intruso->GetSector()));
    ASSERT_EQ(e.tipo, 8);
    // This event goes through a full world tick and not through Despacha, so the patrol's own
    // update has to pick it up from the queue.
    p->GetGestorEventos().Push(e);
    Tick(1);
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_AVISTAMIENTO);
    // One threat, three free soldiers: all three go after it.
    for (SoldadoFalso* f : falsos) EXPECT_EQ(f->actual.Tipo, 21);
    EXPECT_EQ(falsos[0]->actual.Estimulo.bicho.Get(), intruso);
    Tick(1);
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_PERSECUCION);
    Listos();
    Tick(1);
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_FIN_PERSECUCION);
    // Once the pursuit is over the column is called together with order 9, and the route is
    // resumed when that order is done as well.
    EXPECT_EQ(falsos[2]->actual.Tipo, 9);
    Listos();
    Tick(1);
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_PATRULLANDO);
    EXPECT_TRUE(TrazaContiene("se reagrupa"));
}

// A patrol that stops for calls and is not alarmed does not chase one threat with three soldiers: once
// its count runs out it searches the area, each threat going to the best free soldier as order 23.
TEST_F(Patrulla, ASightingNotFollowedUpTurnsIntoASearchOfEachThreat) {
    EntePatrulla* p = EnRuta(".DETIENE 1 .ZONADELLAMADA SALIDA");
    // State 0 keeps the soldiers free without reporting anything finished, so the reaction cannot
    // end early through completed orders.
    Listos(0);
    const CEventoPatrulla e = Evento(8, "SOLDADO_1");
    p->GetGestorEventos().Push(e);
    Tick(1);
    ASSERT_EQ(p->GetEstado(), EntePatrulla::EP_AVISTAMIENTO);
    ASSERT_FALSE(p->IsAlertada());
    int t = 0;
    // The loop stops at 200 ticks, so a count that does not run out fails the next check and does
    // not hang the test. The lower limit of 100 shows that the change comes from the count and not
    // from the first ticks.
    for (; t < 200 && p->GetEstado() == EntePatrulla::EP_AVISTAMIENTO; ++t) Tick(1);
    ASSERT_EQ(p->GetEstado(), EntePatrulla::EP_AVISTAMIENTO_LARGO);
    EXPECT_GE(t, 100);
    EXPECT_TRUE(TrazaContiene("busca por la zona"));
    // One soldier is free again; the threat is seen again this tick.
    Olvida();
    falsos[1]->estado = 0;
    p->GetGestorEventos().Push(e);
    Tick(1);
    ASSERT_EQ(falsos[1]->Tipos(), std::vector<int32_t>{23});
    EXPECT_EQ(falsos[1]->actual.Estimulo.bicho.Get(), Bicho("SOLDADO_1"));
    EXPECT_TRUE(falsos[0]->ordenes.empty() && falsos[2]->ordenes.empty()) << "the busy ones are passed over";
    Listos();
    Tick(1);
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_FIN_PERSECUCION);
}

TEST_F(Patrulla, VagueSightingTurnsTheConesBlueAndEndsWhenTheColumnIsDone) {
    EntePatrulla* p = EnRuta();
    Listos(0);
    ASSERT_TRUE(Despacha(p, Evento(50, "SOLDADO_1")));
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_VISTA_AZUL);
    uint8_t r, g, b;
    // The colour is read from a soldier and not from the sergeant, so it shows that the change
    // reached the column.
    p->GetMiembro(1)->GetVista()->GetColor(&r, &g, &b);
    EXPECT_EQ(b, 129);
    EXPECT_EQ(r, 0);
    // With the soldiers still unfinished, three ticks must not end the reaction. It is their
    // completion that ends it.
    Tick(3);
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_VISTA_AZUL);
    Listos();
    Tick(1);
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_PATRULLANDO);
}

TEST_F(Patrulla, KnockDecoyAndCigaretteReactions) {
    EntePatrulla* p = EnRuta();
    Listos();
    ASSERT_TRUE(Despacha(p, Evento(34, "SOLDADO_1")));
    EXPECT_EQ(falsos[2]->actual.Tipo, 12);
    // The knock starts in state 20 and then goes through 22, 21 and 23 before returning to 8. The
    // state numbers do not rise in the order the phases run.
    for (int32_t esperado : {22, 21, 23, 8}) {
        Listos();
        Tick(1);
        EXPECT_EQ(p->GetEstado(), esperado);
    }
    // Three decoys: the third disables the kind for good.
    for (int i = 0; i < 3; ++i) {
        // Each decoy lies one unit further along x, so the three count as separate events and not
        // as one seen again. The patrol is put back on patrol before each, because it has to be
        // free to react.
        p->SetEstado(EntePatrulla::EP_PATRULLANDO);
        p->VuelveAPatrullar();
        ASSERT_TRUE(Despacha(p, Evento(46, "SOLDADO_1", 410.0f + float(i), 130))) << i;
        EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_SENUELO_IR);
    }
    EXPECT_EQ(p->GetNumSenuelos(), 3);
    // Disabling works on the kind and not on this one decoy: any later event 46 is inadmissible,
    // whoever it is about.
    EXPECT_TRUE(p->GetGestorEventos().IsDesactivado(46));
    EXPECT_FALSE(p->GetGestorEventos().IsAdmisible(46));
    p->SetEstado(EntePatrulla::EP_PATRULLANDO);
    ASSERT_TRUE(Despacha(p, Evento(44, "PISTOLA_1")));
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_TABACO_IR);
    for (int32_t esperado : {37, 38, 8}) {
        Listos();
        Tick(1);
        EXPECT_EQ(p->GetEstado(), esperado);
    }
}

TEST_F(Patrulla, FormationSlotsAndColumnSteps) {
    // The patrol has no route here, so no route step sends orders between the ones this test asks
    // for.
    ASSERT_TRUE(Carga(".NSOLDADOSCOLUMNA 2 .NCOLUMNAS 3 .ANGULO 0"));
    EntePatrulla* p = P();
    Falsea(p);
    const float* s = p->GetLider()->GetPosicion();
    COrdenSoldado o(8, s, p->GetLider()->GetSector(), 0u);
    p->Formar(o);
    // The sergeant turns half a turn from the heading asked for, 0 + 0x80000000, to face his men,
    // while the men below keep heading 0.
    EXPECT_EQ(falsos[0]->actual.Angulo, 0x80000000u);
    // Ranks 45 and 90 behind where he faced, columns 32 to his left, on the line and 32 to his right.
    const float esperado[][2] = {{355, 192}, {355, 160}, {355, 128}, {310, 192}, {310, 160}, {310, 128}};
    for (int32_t i = 1; i < 7; ++i) {
        EXPECT_EQ(falsos[size_t(i)]->actual.Tipo, 8) << i;
        EXPECT_LT(Distancia(falsos[size_t(i)]->actual.Pos, esperado[i - 1]), 1.5f) << i;
        EXPECT_EQ(falsos[size_t(i)]->actual.Angulo, 0u) << i;
    }
    // Column steps: two ranks, served on two ticks out of three; rank 0 abreast of the sergeant.
    Olvida();
    // In three calls each rank is served once and one call serves nobody, so every soldier looked
    // at has exactly one walk order 7.
    for (int i = 0; i < 3; ++i) p->SeguirColumna();
    EXPECT_EQ(falsos[1]->Tipos(), std::vector<int32_t>{7});
    EXPECT_EQ(falsos[4]->Tipos(), std::vector<int32_t>{7});
    EXPECT_LT(Distancia(falsos[2]->actual.Pos, s), 1.5f);
    // The second rank walks to where the man ahead in the same column stands: falsos[4] is P1_1_0
    // and member 1 is P1_0_0. This is how the column trails its leader without a path of its own.
    EXPECT_LT(Distancia(falsos[4]->actual.Pos, p->GetMiembro(1)->GetPosicion()), 0.01f);
    // Spacing stays bounded for any count.
    EXPECT_FLOAT_EQ(p->GetEspaciado(40), 2.0f / 3.0f);
    // A huge negative count must still give a positive spacing, so extreme input cannot turn the
    // factor to zero or reverse its sign.
    EXPECT_GT(p->GetEspaciado(-1e30f), 0.0f);
}

// The places of soldiers 1 and 2 out of 3 must lie between 60 and 72 from the point. The limits
// are widened by 0.1 for rounding.
TEST_F(Patrulla, HalfCircleRoundAPointStaysWithinItsRadius) {
    EntePatrulla* p = EnRuta();
    const float centro[3] = {420, 130, 0};
    for (int32_t i = 1; i < 3; ++i) {
        float q[3];
        p->GetPosRodeo(q, centro, i, 3, true);
        const float d = Distancia(q, centro);
        EXPECT_GE(d, 59.9f);
        EXPECT_LE(d, 72.1f);
    }
}

TEST_F(Patrulla, MembershipChangesKeepTheColumnAndItsState) {
    // The patrol stops for calls in the mission's zone SALIDA: listed there while it has soldiers.
    EntePatrulla* p = EnRuta(".DETIENE 1 .ZONADELLAMADA SALIDA");
    CGestorZonasMapa& zonas = static_cast<CSeccionesScript*>(GetMundo()->GetScript())->GetZonas();
    const int32_t salida = zonas.FindZona("SALIDA");
    ASSERT_GE(salida, 0);
    // The occupants are asked for on each call, so the count is the register's current one and not
    // a value kept from the start.
    const auto Apuntada = [&] { return zonas.GetOcupantes(salida)->GetNumElementos(); };
    EXPECT_EQ(Apuntada(), 1u);
    CBicho* s = p->GetMiembro(0);
    CBicho* a = p->GetMiembro(1);
    CBicho* b = p->GetMiembro(2);
    // A loss counts the same with either value of the flag: three calls give three losses. What
    // the flag changes for the soldier is shown in the test of the alert words.
    p->OnMiembroBaja(a, true);
    EXPECT_EQ(p->GetNumMiembros(), 2);
    EXPECT_EQ(p->GetNumBajas(), 1);
    EXPECT_EQ(p->GetMiembro(1), b);
    p->OnMiembroBaja(s, false);
    // When the sergeant falls, the next man in the column takes his place, so a patrol with
    // members left still has a leader. When the last one falls it goes to EP_SIN_SOLDADOS and
    // leaves the zone's list.
    EXPECT_EQ(p->GetLider(), b);
    p->OnMiembroBaja(b, false);
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_SIN_SOLDADOS);
    EXPECT_EQ(p->GetNumMiembros(), 0);
    EXPECT_EQ(Apuntada(), 0u);
    // A creature that is no member changes nothing.
    p->OnMiembroBaja(Bicho("SOLDADO_1"), false);
    EXPECT_EQ(p->GetNumBajas(), 3);
    // Coming back: with no precedence above his (every soldier's is the same), each returning creature
    // becomes the sergeant.
    p->IncorporarMiembro(a);
    EXPECT_EQ(p->GetLider(), a);
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_PATRULLANDO);
    EXPECT_EQ(Apuntada(), 1u);
    // Each return takes one off the losses: 3 becomes 2 here and reaches 0 after the third. The
    // counter stands for the men now missing and not for all who ever fell.
    EXPECT_EQ(p->GetNumBajas(), 2);
    p->IncorporarMiembro(b);
    EXPECT_EQ(p->GetLider(), b);
    EXPECT_EQ(p->GetMiembro(1), a);
    p->IncorporarMiembroAlerta(s);
    EXPECT_EQ(p->GetLider(), s);
    // The alert form of joining also puts the patrol straight into the sighting reaction, where
    // the plain form left it patrolling.
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_AVISTAMIENTO);
    EXPECT_EQ(p->GetNumBajas(), 0);
    EXPECT_EQ(Apuntada(), 1u) << "listed once";
    // A creature below the soldiers' precedence (a player's unit has none) falls in at the end.
    CBicho* otro = Bicho("SOLDADO_1");
    // The precedence compared on joining is m_tipoTraza. The check states the assumption the next
    // lines rest on: this creature ranks below the present leader.
    ASSERT_LT(otro->m_tipoTraza, s->m_tipoTraza);
    p->IncorporarMiembro(otro);
    EXPECT_EQ(p->GetLider(), s);
    EXPECT_EQ(p->GetMiembro(p->GetNumMiembros() - 1), otro);
    // Free has to take the patrol off the zone's list, or the register would keep a pointer to an
    // entity that is gone.
    p->Free();
    EXPECT_EQ(Apuntada(), 0u) << "a freed patrol leaves no trace in the register";
}

TEST_F(Patrulla, ItsMembersCarryItsAlertAndDutyWords) {
    EntePatrulla* p = EnRuta();
    CBicho* a = p->GetMiembro(1);
    // Tests the patrol's own bit alone, so other bits in the alert word do not disturb the result.
    const auto Alertado = [](const CBicho* b) { return (b->m_palabrasPatrulla.alerta & CBicho::ALERTA_PATRULLA) != 0; };
    p->SetAlertada(true);
    for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(Alertado(p->GetMiembro(i))) << i;
    // The second form of a fall takes the bit with him; the first leaves it.
    p->OnMiembroBaja(a, true);
    EXPECT_FALSE(Alertado(a));
    CBicho* b = p->GetMiembro(1);
    p->OnMiembroBaja(b, false);
    EXPECT_TRUE(Alertado(b));
    p->SetAlertada(false);
    // With two men gone, the sergeant is the only member left. Clearing the patrol's alert must
    // clear his word too.
    EXPECT_FALSE(Alertado(p->GetMiembro(0)));
    // Duty modes 0-3 show as 4, 2, 3, 1; any other low nibble as 0.
    const std::pair<uint32_t, int32_t> modos[] = {{0, 4}, {1, 2}, {2, 3}, {3, 1}, {4, 0}, {0x13, 1}};
    for (const auto& [modo, tipo] : modos) {
        p->SetModo(modo);
        EXPECT_EQ(p->GetMiembro(0)->m_palabrasPatrulla.servicio, tipo) << modo;
    }
}

TEST_F(Patrulla, AnAttentionLinkTracesFromTheWatchersEyesWideningToItsTarget) {
    ASSERT_TRUE(Carga(".NSOLDADOSCOLUMNA 2" + std::string(kRuta)));
    EntePatrulla* p = P();
    Tick(1);
    CBicho* w = p->GetMiembro(0);
    CBicho* t = p->GetMiembro(2);
    // The target is put 100 units along x at the watcher's own height and in his sector, so the
    // trace runs level and its widths are easy to measure.
    const float lejos[3] = {w->GetPosicion()[0] + 100.0f, w->GetPosicion()[1], w->GetPosicion()[2]};
    t->SetPosicion(lejos, w->GetSector(), 0);
    CConosMundo* conos = GetConosMundo();
    ASSERT_NE(conos, nullptr);
    // The list is emptied first, so the triangles counted below come from this one link.
    conos->trazas.clear();
    CRegistroAtencion* r = GetRegistroAtencion();
    const int32_t antes = r->GetNumEnlaces();
    // A one-off look is drawn at once, seen or not, and nothing is kept.
    r->AddEnlace(w, t, 7, false);
    EXPECT_EQ(r->GetNumEnlaces(), antes);
    // One strip is a quad made of two triangles, so a single uninterrupted trace gives two
    // entries.
    ASSERT_EQ(conos->trazas.size(), 2u);
    const CTrianguloColor& a = conos->trazas[0];
    const CTrianguloColor& b = conos->trazas[1];
    EXPECT_EQ(a.color, 0xFF804000u) << "colour code 7";
    EXPECT_EQ(a.escenario, w->GetEscenario());
    // Corners 2 and 3 of the strip lie at the far end, 4.51 either side of the line.
    EXPECT_NEAR(std::hypot(b.v[1][0] - b.v[2][0], b.v[1][1] - b.v[2][1]), 9.02f, 0.01f);
    // At the eye the strip is 0.02 wide and at the target 9.02, which is twice 4.51. The first
    // triangle holds the near corners and the second the far ones.
    EXPECT_NEAR(std::hypot(a.v[0][0] - a.v[1][0], a.v[0][1] - a.v[1][1]), 0.02f, 0.01f);
    // A kept link whose watcher does not see his target stays and draws nothing; a null end adds none.
    conos->trazas.clear();
    r->AddEnlace(w, nullptr, 7, true);
    r->AddEnlace(w, t, 7, true);
    // Switching the watcher's view off is what keeps him from seeing the target. The link must
    // survive that, since it can be drawn again once he sees.
    w->GetVista()->Activa(false);
    r->Update();
    // Two links were offered and the count rose by one, so the one with the null target was
    // refused.
    EXPECT_EQ(r->GetNumEnlaces(), antes + 1);
    EXPECT_TRUE(conos->trazas.empty());
    r->RemoveEnlace(w, t);
    EXPECT_EQ(r->GetNumEnlaces(), antes);
}

// A trace is drawn in stretches, one per sector it crosses and a corner where it goes into the floor;
// the stretches join end to end from the eye to the lowered target.
TEST_F(Patrulla, ALaserTraceIsCutAtTheSectorBordersAndWhereItMeetsTheFloor) {
    ASSERT_TRUE(Carga(".NSOLDADOSCOLUMNA 2" + std::string(kRuta)));
    EntePatrulla* p = P();
    Tick(1);
    CBicho* w = p->GetMiembro(0);
    CPosOjos ojos;
    ASSERT_TRUE(GetOjosTraza(w, &ojos));
    CConosMundo* conos = GetConosMundo();
    ASSERT_NE(conos, nullptr);
    struct Caso {
        float dx, dz;
        bool bajoSuelo;
    };
    // The cases combine a near and a far target with one above and one well below the watcher's
    // feet. They cover traces with and without sector borders and with and without a corner at the
    // floor.
    for (const Caso c : {Caso{60.0f, 30.0f, false}, Caso{60.0f, -200.0f, true}, Caso{900.0f, -200.0f, true},
                         Caso{900.0f, 30.0f, false}}) {
        conos->trazas.clear();
        // The target's x is measured from the eyes but its height from the creature's feet, so a
        // dz of -200 lies under the ground whatever the eye height is.
        const float punto[3] = {ojos.pos[0] + c.dx, ojos.pos[1], w->GetPosicion()[2] + c.dz};
        DibujaTrazaPunto(punto, ojos, 255, 0, 0);
        const auto& v = conos->trazas;
        ASSERT_GE(v.size(), 2u) << c.dx;
        ASSERT_EQ(v.size() % 2, 0u);
        // Each quad is two triangles, corners 0, 1, 2 and 0, 2, 3: quad k + 1 starts where quad k ends.
        EXPECT_NEAR(v.front().v[0][0], ojos.pos[0], 0.05f);
        EXPECT_NEAR(v.back().v[1][0], punto[0], 0.05f) << c.dx;
        // The trace ends 4 units below the point it was given, which is the lowering at the
        // target.
        EXPECT_NEAR(v.back().v[1][2], punto[2] - 4.0f, 0.05f) << c.dx;
        bool corteSuelo = false;
        // Quads are stepped two triangles at a time. Entry k - 1 is the second triangle of the
        // previous quad, whose last corner is corner 3, the far end on the same side as corner 0
        // where the next quad starts. A gap or overlap between stretches would show here.
        for (size_t k = 2; k < v.size(); k += 2) {
            for (int e = 0; e < 3; ++e) EXPECT_NEAR(v[k].v[0][e], v[k - 1].v[2][e], 0.05f) << c.dx << " " << k;
            // The unlowered line's height at the joint against the floor beneath it.
            const float x = v[k].v[0][0];
            // t is the joint's fraction of the way along x. Dividing by dx is fine because no case
            // has a dx of 0.
            const float t = (x - ojos.pos[0]) / c.dx;
            const float linea = ojos.pos[2] + t * (punto[2] - ojos.pos[2]);
            if (CSector* s = w->GetSector(); s && std::fabs(linea - s->GetAltura(x, ojos.pos[1])) < 0.5f)
                corteSuelo = true;
        }
        // The floor corner is judged on the short traces alone, as the height comes from the
        // watcher's own sector and a trace of 900 units may leave it.
        if (c.dx < 100.0f) {
            EXPECT_EQ(corteSuelo, c.bajoSuelo) << c.dx << " " << v.size();
        }
    }
}

TEST_F(Patrulla, AMemberThatLeavesTheWorldOrFallsIsDroppedAndNeverOrdered) {
    EntePatrulla* p = EnRuta();
    CBicho* caido = p->GetMiembro(2);
    // The death bit is set directly and OnMiembroBaja is not called, so the patrol has to discover
    // the loss by itself in its tick.
    caido->Flags(11) |= EST_MUERTO;
    Tick(1);
    EXPECT_EQ(p->GetNumMiembros(), 2);
    EXPECT_TRUE(TrazaContiene("P1_1_0 ha caido"));
    Olvida();
    p->OrdenarTodos(COrdenSoldado(16));
    EXPECT_TRUE(falsos[2]->ordenes.empty());
    // The sergeant's creature deleted out from under the patrol.
    ASSERT_EQ(GetMundo()->RemoveBicho(p->GetMiembro(0)), 0);
    falsos.erase(falsos.begin());
    Tick(2);
    EXPECT_EQ(p->GetNumMiembros(), 1);
    EXPECT_TRUE(TrazaContiene("ya no esta en el mundo"));
    EXPECT_STREQ(p->GetLider()->GetNombre(), "P1_0_0");
}

TEST_F(Patrulla, SavedRecordRoundTripsAndEveryCutFails) {
    EntePatrulla* p = EnRuta(".EVENTOSRUTA ( OTRO )");
    Listos();
    ASSERT_TRUE(Despacha(p, Evento(24, "SOLDADO_1")));
    // A remembered event is added in the middle of a reaction, so the record holds a queue, a
    // memory and a running state and not just an idle patrol.
    p->GetGestorEventos().RecordarEvento(Evento(46, "SOLDADO_1"));
    CFlujoPrueba escrito;
    ASSERT_EQ(p->Serialize(1, &escrito), 0);
    EntePatrulla otro;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(otro.Serialize(0, &lectura), 0) << Todo();
    // The reader must have used exactly what the writer produced. Leftover bytes would shift
    // whatever follows the patrol in a real save.
    EXPECT_EQ(lectura.Quedan(), 0u);
    CFlujoPrueba reescrito;
    ASSERT_EQ(otro.Serialize(1, &reescrito), 0);
    // Writing the loaded patrol again and comparing the bytes covers every saved field at once,
    // including those without a getter.
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    EXPECT_EQ(otro.GetEstado(), EntePatrulla::EP_CADAVER_IR);
    EXPECT_EQ(otro.GetNumMiembros(), 3);
    // Give the members back to the first patrol.
    p->Start();
    const std::vector<uint8_t>& bytes = escrito.Datos();
    // Each cut is read into a new patrol, from no bytes at all up to one missing. A refused load
    // must also end without members, so a half-read patrol does not hold creatures that belong to
    // another.
    for (size_t n = 0; n < bytes.size(); ++n) {
        EntePatrulla corto;
        CFlujoPrueba l(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
        ASSERT_NE(corto.Serialize(0, &l), 0) << n;
        EXPECT_EQ(corto.GetNumMiembros(), 0) << n;
    }
    p->Start();
}

TEST_F(Patrulla, AGameSavedMidPatrolReloadsByteForByteAndGoesOnAlike) {
    // The factory has to be in place before Carga, which calls Init. GuardaYSigueIgual sets the
    // same one again for the reload.
    mision.SetFabrica(GetFabricaPartesInterfaz());
    ASSERT_TRUE(Carga(".NSOLDADOSCOLUMNA 2" + std::string(kRuta)));
    Tick(30);
    EntePatrulla* p = P();
    // Walking, with a body to look at in the queue: the patrol is mid-reaction when saved.
    Bicho("SOLDADO_2")->Flags(1) |= 0x4;
    // Here the message's pointer is a real creature, unlike message 50, whose argument is a
    // number.
    p->RecibeMensaje(38, Bicho("SOLDADO_2"));
    Tick(3);
    GuardaYSigueIgual();
    EXPECT_EQ(P()->GetNumMiembros(), 3);
}

TEST_F(Patrulla, EachRouteStepGivesItsOrdersAndStateAndTheNextComesWhenTheyAreDone) {
    ASSERT_TRUE(Carga(".NSOLDADOSCOLUMNA 2 .PATRULLAJE [ .RECPATRULLA [ .RUTA_POR_DEFECTO R .RUTAS ("
                      " [ .NOMBRE R .TIPO LOOP .ESCALAS ( ( ENCARARSE [ .ANGULO 90 ] ) ( ENLAZAR_CON_RUTA [ .RUTA S ] ) ) ]"
                      " [ .NOMBRE S .TIPO LOOP .ESCALAS ( ( POSE_REPETIDA [ .ANIMACION NINGUNA .REPETICIONES 1 ] )"
                      " ( PON_VARIACION_ANDAR [ .VARIACION VARIACION_ANDAR_LINTERNA ] )"
                      " ( IR_A_TRANSFER [ .VEL 2 .MODO AGACHADO .IDA PUERTA_SOTANO ] ) ( IR_A_TRANSFER [ .IDA NADIE ] )"
                      " ( BUCEAR [ ] ) ) ] ) ] ]"));
    EntePatrulla* p = P();
    Falsea(p);
    Tick(1);
    struct Caso {
        const char* paso;
        int32_t estado;
        int32_t orden;     // the sergeant's last order
        int32_t ordenOtro; // the last order of the column's last soldier (0: none)
    };
    // The rows follow the order of the route's steps, and the end of each pass moves the patrol to
    // the next one. A row put out of order would be compared with the wrong step.
    const Caso casos[] = {
        {"ENCARARSE: the column forms facing the heading, the sergeant turns", EntePatrulla::EP_RUTA_ENCARARSE, 11, 8},
        {"ENLAZAR_CON_RUTA: on to the route's start", EntePatrulla::EP_RUTA_ENLAZAR_CON_RUTA, 24, 0},
        {"POSE_REPETIDA: every member plays the pose", EntePatrulla::EP_RUTA_POSE_REPETIDA, 39, 39},
        {"PON_VARIACION_ANDAR: every member walks that way", EntePatrulla::EP_RUTA_VARIACION_ANDAR, 36, 36},
        {"IR_A_TRANSFER: every member goes through", EntePatrulla::EP_RUTA_IR_A_TRANSFER, 6, 6},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.paso);
        ASSERT_EQ(p->GetEstado(), c.estado);
        ASSERT_FALSE(falsos[0]->ordenes.empty());
        // This reference points into the recorded list, so it must not be used after the Olvida at
        // the end of the pass.
        const COrdenSoldado& o = falsos[0]->ordenes.back();
        EXPECT_EQ(o.Tipo, c.orden);
        if (c.ordenOtro) {
            ASSERT_FALSE(falsos[2]->ordenes.empty());
            EXPECT_EQ(falsos[2]->ordenes.back().Tipo, c.ordenOtro);
        }
        // The script's 90 degrees arrive as 0x40000000, a quarter of the 32-bit turn.
        if (c.orden == 11) {
            EXPECT_EQ(o.Angulo, 0x40000000u);
        }
        if (c.orden == 36) {
            EXPECT_EQ(o.Param2, 1);
        }
        // The step's values reach the order: speed 2 as the float, the crouched mode as index 4,
        // and the door named in the script as the creature itself.
        if (c.orden == 6) {
            EXPECT_EQ(o.Puntero, Bicho("PUERTA_SOTANO"));
            EXPECT_EQ(o.GetValorFloat(), 2.0f);
            EXPECT_EQ(o.Indice, 4);
        }
        Olvida();
        Listos();
        Tick(1);
    }
    // A transfer the world does not hold and a dive are passed over: the route goes on with its first step.
    Tick(3);
    EXPECT_TRUE(TrazaContiene("el paso de transfer no halla NADIE"));
    EXPECT_TRUE(TrazaContiene("pasa por alto un paso de tipo 9"));
    // After the steps it passes over, the loop restarts at the first step of S and not of R, since
    // ENLAZAR_CON_RUTA changed the route for good.
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_RUTA_POSE_REPETIDA);
    EXPECT_STREQ(p->GetCursorRuta().ruta->GetNombre(), "S");
}

// A customary-pose route: the sergeant walks to the step's point, then each soldier with a pose of his
// place in the column stands at it (the third soldier has none). East of the start, away from the player's
// soldiers.
const char* const kRutaPoses =
    " .PATRULLAJE [ .RECPATRULLA [ .RUTA_POR_DEFECTO R .RUTAS ( [ .NOMBRE R .TIPO LOOP .ESCALAS ( "
    "( POSE_COSTUMBRISTA [ .XYZ ( 450 130 0 ) .ESC EXTERIOR .POSES ("
    " [ .XYZ ( 452 132 0 ) .ESC EXTERIOR .ANGULO 90 .ANIMACION1 MIRAR_MUERTO .ANIMACION2 SACAR_PRISMATICOS"
    " .PORCENTAJEANIM2 0.25 ]"
    " [ .XYZ ( 460 125 0 ) .ESC EXTERIOR .ANGULO 180 .ANIMACION1 SACAR_PRISMATICOS ] ) ] ) ) ] ) ] ]";

TEST_F(Patrulla, TheCustomaryPoseStepTakesTheSergeantThereAndEachSoldierToHisPose) {
    ASSERT_TRUE(Carga(".NSOLDADOSCOLUMNA 2" + std::string(kRutaPoses)));
    EntePatrulla* p = P();
    Falsea(p);
    Tick(1);
    ASSERT_EQ(p->GetEstado(), EntePatrulla::EP_RUTA_POSE_COSTUMBRISTA);
    ASSERT_EQ(falsos[0]->ordenes.size(), 1u);
    // The order is copied because Olvida empties the list it comes from.
    const COrdenSoldado ida = falsos[0]->ordenes.back();
    EXPECT_EQ(ida.Tipo, 7);
    EXPECT_EQ(ida.Pos[0], 450.0f);
    EXPECT_NE(ida.Sector, nullptr);
    EXPECT_EQ(ida.GetValorFloat(), 2.5f);
    EXPECT_EQ(ida.Flag, 0);
    EXPECT_EQ(ida.Indice, 0);
    // On the way the column follows and nobody poses.
    Olvida();
    // While the sergeant reports himself busy he has not arrived, so the posing phase must not
    // start however many ticks pass.
    Listos(CSoldadoPatrulla::OCUPADO);
    Tick(3);
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_RUTA_POSE_COSTUMBRISTA);
    for (SoldadoFalso* f : falsos)
        for (const COrdenSoldado& o : f->ordenes) EXPECT_NE(o.Tipo, 33);
    Olvida();
    Listos();
    Tick(1);
    ASSERT_EQ(p->GetEstado(), EntePatrulla::EP_RUTA_POSE_COSTUMBRISTA_FIN);
    const struct {
        float x;
        uint32_t angulo;
        const char* animA;
        const char* animB;
        float probabilidad;
    } poses[] = {{452, 0x40000000u, "MIRAR_MUERTO", "SACAR_PRISMATICOS", 0.25f},
                 {460, 0x80000000u, "SACAR_PRISMATICOS", nullptr, 0.0f}};
    // Poses go by place in the column: entry 0 is the sergeant's and entry 1 the first soldier's.
    // Each gets exactly one order, so a pose sent again on a later tick would fail.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(falsos[size_t(i)]->ordenes.size(), 1u);
        const COrdenSoldado& o = falsos[size_t(i)]->ordenes.back();
        EXPECT_EQ(o.Tipo, 33);
        CPuntoOcio ocio;
        // Order 33 carries the whole idle spot as raw bytes in its block. Copying it into a real
        // CPuntoOcio avoids reading it through a pointer of the wrong type or alignment.
        std::memcpy(&ocio, o.Bloque, sizeof ocio);
        EXPECT_EQ(ocio.pos[0], poses[i].x);
        EXPECT_EQ(ocio.angulo, poses[i].angulo);
        EXPECT_EQ(ocio.animA, IndexOfAnimacion(poses[i].animA));
        // A pose without a second animation is marked with -1, and its chance is 0.
        EXPECT_EQ(ocio.animB, poses[i].animB ? IndexOfAnimacion(poses[i].animB) : -1);
        EXPECT_EQ(ocio.probabilidad, poses[i].probabilidad);
        EXPECT_NE(o.Sector, nullptr);
    }
    // Makes sure the animation name is really known. If it were not, the comparisons above could
    // match on two equal "not found" results.
    EXPECT_GE(IndexOfAnimacion("MIRAR_MUERTO"), 0);
    EXPECT_TRUE(falsos[2]->ordenes.empty()) << "no pose for the third soldier";
    // Posed, the patrol only waits for what happens.
    Tick(20);
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_RUTA_POSE_COSTUMBRISTA_FIN);
}

// Real soldiers at their poses: the route's poses and the soldiers' idle spots come back from the save.
TEST_F(Patrulla, AGameSavedWithTheColumnAtItsPosesReloadsAlike) {
    mision.SetFabrica(GetFabricaPartesInterfaz());
    ASSERT_TRUE(Carga(".NSOLDADOSCOLUMNA 2" + std::string(kRutaPoses)));
    int t = 0;
    while (P()->GetEstado() != EntePatrulla::EP_RUTA_POSE_COSTUMBRISTA_FIN && t++ < 400) Tick(1);
    // The loop above gives up after 400 ticks, so this check tells an arrival from a column that
    // did not get there.
    ASSERT_EQ(P()->GetEstado(), EntePatrulla::EP_RUTA_POSE_COSTUMBRISTA_FIN) << Todo();
    Tick(5);
    GuardaYSigueIgual();
    // P() is asked for again, since the patrol was rebuilt by the reload. The soldier must still
    // be within 8 units of his pose at (460, 125) after the 200 further ticks.
    EXPECT_LT(Distancia(P()->GetMiembro(1)->GetPosicion(), std::array<float, 3>{460, 125, 0}.data()), 8.0f);
}

TEST_F(Patrulla, WalksTheInvasionMapNodeByNodeAndTurnsBackAtItsEnd) {
    EntePatrulla* p = EnRuta(".NODOINVASION RONDA_ESTE_A");
    EXPECT_TRUE(p->IsRecorridoCargado()) << "the mission has a map: the walk is ready from the start";
    EXPECT_TRUE(TrazaContiene("recorre el mapa de invasion desde RONDA_ESTE_A"));
    ASSERT_TRUE(p->SeguirMapaInvasion("RONDA_ESTE_A"));
    // The duty mode sits in the low four bits, so the others are masked off before comparing.
    EXPECT_EQ(p->GetModo() & 0xF, uint32_t(EntePatrulla::MODO_INVASION));
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_SCRIPT_INVASION);
    // The sergeant walks each node in turn; the others follow the column.
    std::vector<float> xs;
    // Each pass finishes the current orders and ticks once, collecting the x of every node the
    // sergeant is sent to. The kind, the free distance and the flag together pick those walks out
    // of his other orders. Twelve passes are the limit, so a patrol that stops walking fails
    // below.
    for (int t = 0; t < 12 && xs.size() < 4; ++t) {
        Olvida();
        Listos();
        Tick(1);
        for (const COrdenSoldado& o : falsos[0]->ordenes)
            if (o.Tipo == 4 && o.GetValorFloat() == EntePatrulla::DISTANCIA_LIBRE && o.Flag == 1) xs.push_back(o.Pos[0]);
    }
    ASSERT_GE(xs.size(), 3u);
    EXPECT_EQ(xs[0], 685.0f) << "the first edge leads on to the far node";
    EXPECT_EQ(xs[1], 615.0f) << "a dead end: back along the edge it came by";
    // The edge has two ends, so the walk goes 685, 615, 685: the patrol paces between them and
    // does not stop at the dead end.
    EXPECT_EQ(xs[2], 685.0f);
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_INVASION_IR);
    EXPECT_EQ(p->GetDestinoInvasion().tipo, 1);
    EXPECT_TRUE(TrazaContiene("va al nodo (685 385) del mapa de invasion"));
    // The saved record keeps the walk and its step.
    CFlujoPrueba escrito;
    ASSERT_EQ(p->Serialize(1, &escrito), 0);
    EntePatrulla otro;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(otro.Serialize(0, &lectura), 0) << Todo();
    EXPECT_TRUE(otro.IsRecorridoCargado());
    // The destination is compared as well as the flag, since a restored walk without its current
    // node would send the patrol elsewhere.
    EXPECT_EQ(otro.GetDestinoInvasion().pos[0], p->GetDestinoInvasion().pos[0]);
    CFlujoPrueba reescrito;
    ASSERT_EQ(otro.Serialize(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    p->Start();
    // Without a map the order leaves the patrol waiting in its walk state, asking nothing.
    IMapaInvasion* mapa = GetMapaInvasion();
    // The map is removed for one call and put straight back, before the remaining check and the
    // teardown. The check in between is an EXPECT, which does not leave the test, so the map is
    // restored even if it fails.
    SetMapaInvasion(nullptr);
    EXPECT_FALSE(p->SeguirMapaInvasion("RONDA_ESTE_A"));
    SetMapaInvasion(mapa);
    EXPECT_TRUE(TrazaContiene("la mision no tiene mapa de invasion"));
}

TEST_F(Patrulla, AGameSavedMidInvasionWalkReloadsAlike) {
    mision.SetFabrica(GetFabricaPartesInterfaz());
    ASSERT_TRUE(Carga(".NSOLDADOSCOLUMNA 2 .NODOINVASION RONDA_ESTE_A" + std::string(kRuta)));
    Tick(5);
    ASSERT_TRUE(P()->SeguirMapaInvasion("RONDA_ESTE_A"));
    Tick(3);
    // The save is of interest only in the middle of a walk between nodes, so the test makes sure
    // of that state first.
    ASSERT_EQ(P()->GetEstado(), EntePatrulla::EP_INVASION_IR);
    GuardaYSigueIgual();
}

TEST_F(Patrulla, AnArrestedCreatureIsTakenToThePrisonAndHandedOver) {
    // Both texts must be in place before Carga runs, because it pastes them into the mission it
    // writes.
    mundoExtra = kCarceles;
    posicionesExtra = kPuestosCarcel;
    // An arresting patrol whose prison the mission does not hold has none.
    EXPECT_TRUE(Carga(".DETIENE 1 .CARCEL NINGUNA" + std::string(kRuta)));
    EXPECT_TRUE(TrazaContiene("la carcel NINGUNA no es una carcel de la mision"));
    // The prison is given in lower case and found as CALABOZO, so its name is matched without
    // regard to case.
    EntePatrulla* p = EnRuta(".DETIENE 1 .CARCEL calabozo");
    EXPECT_TRUE(TrazaContiene("lleva sus presos a la carcel CALABOZO (350 140)"));
    CBicho* preso = Bicho("SOLDADO_1");
    // Without prisoners the route goes on.
    Listos();
    // ReanudarServicio decides where the patrol goes next: without prisoners it continues the
    // route, and with one in the column the same call below sends it to the prison.
    p->ReanudarServicio();
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_RUTA_IR_A_PUNTO);
    p->InsertarMiembro(preso);
    // The prisoner walks in the column as a member but is counted apart from the soldiers. That
    // count is what sends the patrol to the prison.
    ASSERT_EQ(p->GetNumNoPatrulleros(), 1);
    Olvida();
    p->ReanudarServicio();
    ASSERT_EQ(p->GetEstado(), EntePatrulla::EP_CARCEL_IR);
    ASSERT_FALSE(falsos[0]->ordenes.empty());
    const COrdenSoldado ida = falsos[0]->ordenes.back();
    EXPECT_EQ(ida.Tipo, 8);
    EXPECT_EQ(ida.Pos[0], 350.0f);
    EXPECT_EQ(ida.Pos[1], 140.0f);
    const CPosicionEstrategica* puesto = GetMundo()->GetListasMundo().posiciones->FindPosicion("PUESTO_CALABOZO");
    ASSERT_NE(puesto, nullptr);
    // The heading must be the post's own, and the next check that it is not 0 rules out a match
    // between two values that were simply left unset.
    EXPECT_EQ(ida.Angulo, puesto->angulo);
    EXPECT_NE(ida.Angulo, 0u);
    EXPECT_NE(ida.Sector, nullptr);
    // At the post: the soldiers wait, the sergeant faces his prisoner, the prisoner is handed over.
    Olvida();
    Listos();
    Tick(1);
    ASSERT_EQ(p->GetEstado(), EntePatrulla::EP_CARCEL_ENTREGAR);
    // The sergeant first gets the waiting order 16 with everyone else and then order 12, which
    // turns him to the prisoner. In the reverse order the wait would replace the turn.
    ASSERT_EQ(falsos[0]->Tipos(), (std::vector<int32_t>{16, 12}));
    EXPECT_EQ(falsos[0]->actual.Estimulo.bicho.Get(), preso);
    EXPECT_EQ(falsos[1]->Tipos(), std::vector<int32_t>{16});
    EXPECT_TRUE(TrazaContiene("entrega 1 presos en la carcel"));
    Tick(3);
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_CARCEL_ENTREGAR) << "it waits while he is in the column";
    // Once he is out of the column the route goes on.
    p->QuitarMiembro(preso);
    Tick(1);
    EXPECT_EQ(p->GetEstado(), EntePatrulla::EP_RUTA_IR_A_PUNTO);
}

// Real soldiers are used here, so the whole chain runs from the order to the knife, the death and
// the patrol's own loss handling. An unknown start word keeps the column standing still, facing
// along x.
TEST_F(Patrulla, ASoldierKnifedFromBehindLeavesTheColumn) {
    ASSERT_TRUE(Carga(".NSOLDADOSCOLUMNA 2 .ANGULO 0 .EMPIEZA FANTASMA"));
    Tick(2);
    EntePatrulla* p = P();
    ASSERT_EQ(p->GetNumMiembros(), 3);
    CBicho* ultimo = p->GetMiembro(2);
    // The attacker is placed 30 units behind the last man: the column faces along positive x, so
    // behind means a smaller x.
    Coloca("SOLDADO_1", ultimo->GetPosicion()[0] - 30.0f, ultimo->GetPosicion()[1], 0.0f);
    Tick(2);
    trazas.clear();
    COrdenBicho o;
    o.Verbo = V_ACUCHILLA;
    o.SetRef(0, ultimo);
    ASSERT_EQ(mision.AddOrden(Bicho("SOLDADO_1"), o), 0);
    int t = 0;
    // The loop waits for the column to shrink and not for the death itself, with 300 ticks as the
    // limit.
    while (t < 300 && p->GetNumMiembros() == 3) {
        Tick();
        ++t;
    }
    ASSERT_LT(t, 300) << Todo();
    EXPECT_LE(ultimo->GetVida(), 0);
    EXPECT_EQ(p->GetNumBajas(), 1);
    EXPECT_EQ(p->GetIndiceMiembro(ultimo), -1);
    EXPECT_TRUE(TrazaContiene("deja la columna")) << Todo();
    // No order reaches him any more.
    p->OrdenarTodos(COrdenSoldado(16));
    // The dead man's creature and behaviour still exist, so his current order can be read to show
    // that 16 did not reach him.
    EXPECT_NE(GetSoldadoPatrulla(ultimo)->GetOrden().Tipo, 16);
}

// Each soldier made by the patrol gets what his figure's appearance record gives: the leader of the cabo
// uniform its uniform object, its pistol and the soldiers' voice; a member in an allied uniform speaks no
// German lines; a figure the record does not know keeps the macro's kit and the voice.
TEST_F(Patrulla, EachSoldierIsDressedAndArmedByHisFiguresAppearance) {
    // The two uniform macros are written before any load, because the uniform objects given to the
    // soldiers are made while the mission loads.
    for (const char* m : {"UNIFORME_CABO", "UNIFORME_FUSILERO"}) {
        std::ifstream f(std::string(ZELMAR_SOURCE_DIR) + "/demo/pack/DATA/MACROS/" + m + ".MAC");
        Escribe(std::string("DATA/MACROS/") + m + ".MAC", std::string(std::istreambuf_iterator<char>(f), {}));
    }
    // In each pair the first value is the sergeant's and the second the soldier's. In the first
    // case both get a uniform, but only the sergeant gets a pistol, and the allied figure has
    // voice 0. With no figures named, nobody gets either object and both have voice 1.
    const struct {
        const char* figuras;
        bool traje[2], pistola[2];
        int32_t voz[2];
    } casos[] = {
        {".ANIMSARGENTO [ .NOMBRE_ANI XP.ANI .ASPECTO Cabo ] .ANIMSOLDADO [ .NOMBRE_ANI XF.ANI .ASPECTO Ali3 ]",
         {true, true}, {true, false}, {1, 0}},
        {"", {false, false}, {false, false}, {1, 1}},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(Carga(".NSOLDADOSCOLUMNA 1 .ANGULO 0 " + std::string(c.figuras))) << c.figuras;
        EntePatrulla* p = P();
        ASSERT_EQ(p->GetNumMiembros(), 2);
        for (int32_t i = 0; i < 2; ++i) {
            CBicho* b = p->GetMiembro(i);
            auto* s = dynamic_cast<ComporPatrullero*>(b->GetComportamiento());
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(b->TieneItemDeTipo(TPB_TRAJEGENERICO), c.traje[i]) << c.figuras << " " << i;
            EXPECT_EQ(b->TieneItemDeTipo(TPB_PISTOLA), c.pistola[i]) << c.figuras << " " << i;
            EXPECT_EQ(s->GetVoz(), c.voz[i]) << c.figuras << " " << i;
            // The text code depends on the place in the column and not on the figure, so it is the
            // same in both cases.
            EXPECT_EQ(b->m_codigoTexto, Codigo4(i == 0 ? "JEPA" : "PATU"));
        }
        mision.Free();
    }
}
