// The senses: perception kinds and comparisons, reaction control, the agenda's order, message
// perceptions and the pending step, hearing by noise kind with sharing, sight candidates by category
// and the blue-sight wait.
#include "EntornoSentidos.h"

#include "Juego/Comportamientos/ComporRegistrados.h"
#include "Juego/Comportamientos/Objetos/ComporSenuelos.h"
#include "Juego/Mundo/CGestorRuidos.h"
#include "Juego/Mundo/GestoresListasMundo.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "tests/Juego/Geometria/NodoPrueba.h"

#include <vector>

namespace {

class Sentidos : public EntornoSentidos {
protected:
    void SetUp() override {
        EntornoSentidos::SetUp();
        Carga(Guardia("GUARDIA", 50, 150, 0) + " " + Jugador("INTRUSO", 750, 450) + " " +
              Jugador("OTRO", 750, 450) +
              " [ .TOKEN CAMARADA .BANDO ALEMAN .POS [ .ESC EXTERIOR .XYZ ( 60 "
              "60 0 ) ] .LISTAS ( VISI EJEC ) ]");
        guardia = Bicho("GUARDIA");
        intruso = Bicho("INTRUSO");
        camarada = Bicho("CAMARADA");
        Coloca(intruso, 450, 50);
        s.Init();
        s.SetBicho(guardia);
    }
    std::vector<int32_t> Agenda() {
        std::vector<int32_t> r;
        for (const CPercepcion& p : s.GetAgenda().GetLista())
            r.push_back(p.tipo);
        return r;
    }
    CSentidos s;
    CBicho* guardia = nullptr;
    CBicho* intruso = nullptr;
    CBicho* camarada = nullptr;
};

} // namespace

TEST(Percepciones, KindsCompareByPriorityGroupAndPosition) {
    EXPECT_EQ(GetPrioridad(0), 0);
    EXPECT_EQ(GetPrioridad(1), 4000);
    EXPECT_EQ(GetPrioridad(48), 2);
    EXPECT_EQ(GetPrioridad(99), 0) << "out of the table reads as kind 0";
    EXPECT_TRUE(GetTipoPercepcion(22).comparte && GetTipoPercepcion(31).comparte);
    struct Caso {
        int32_t p, e;
        bool mismo;
        int32_t orden;
    };
    const Caso casos[] = {
        {2, 3, true, 1},   // both group 1; 2 ranks higher
        {3, 2, true, 2},   //
        {7, 8, false, 1},  // group 0 never joins another kind
        {45, 46, true, 1}, // group 5
        {3, 3, true, 1},   // same kind always goes first
        {4, 12, true, 1},  // same place and sector (both at the origin, no sector)
        {39, 44, false, 1},
    };
    for (const Caso& c : casos) {
        CPercepcion p, e;
        p.tipo = c.p;
        e.tipo = c.e;
        EXPECT_EQ(IsMismoEvento(p, e), c.mismo) << c.p << " " << c.e;
        EXPECT_EQ(OrdenPercepciones(p, e), c.orden) << c.p << " " << c.e;
    }
    CPercepcion p, e;
    p.tipo = 4;
    e.tipo = 12;
    e.pos[0] = 1;
    EXPECT_FALSE(IsMismoEvento(p, e)) << "kinds 4 and 12 only at exactly the same place";
    e.provisional = 1;
    EXPECT_TRUE(IsMismoEvento(p, e));
    EXPECT_EQ(OrdenPercepciones(p, e), 1) << "a placeholder gives way";
}

TEST_F(Sentidos, ReactionsTimersAndTimedIgnores) {
    const int32_t vacia[] = {0};
    s.DisableReacciones(vacia);
    EXPECT_TRUE(s.IsReaccionDisponible(3));
    const int32_t lista[] = {3, 22, 0};
    s.DisableReacciones(lista);
    EXPECT_FALSE(s.IsReaccionDisponible(3));
    EXPECT_FALSE(s.IsReaccionDisponible(22));
    s.EnableReacciones();
    EXPECT_TRUE(s.IsReaccionDisponible(3));
    s.SetPrioridadInterrupcion(2000);
    EXPECT_TRUE(s.IsReaccionDisponible(3)) << "2020 is not below 2000";
    EXPECT_FALSE(s.IsReaccionDisponible(6));
    s.EnableReacciones();
    // Timers and the timed ignore age even while the senses are off.
    s.SetTimerReaccion(6, 2);
    s.AddIgnoradoTemporal(intruso, 1);
    s.AddIgnoradoTemporal(nullptr, 5);
    s.m_bActivo = 0;
    EXPECT_FALSE(s.IsReaccionDisponible(6));
    s.Update();
    EXPECT_FALSE(s.IsReaccionDisponible(6));
    s.Update();
    EXPECT_TRUE(s.IsReaccionDisponible(6));
    // The ignored one was dropped at the first step: he is seen again.
    s.m_bActivo = 1;
    CRegistroVisto v;
    v.objetivo.Set(intruso);
    Reconocible(intruso);
    CPercepcion b;
    s.VerBicho(v, b);
    EXPECT_EQ(b.tipo, 3);
}

// The agenda, fed by message perceptions: highest first, one perception per event near the head.
TEST_F(Sentidos, AgendaKeepsPriorityOrderAndOnePerceptionPerEvent) {
    guardia->Flags(11) |= 0x8000;
    CDatosInteres interes;
    interes.objeto = camarada;
    CDatosLlamada llamada{camarada, 7, 1};
    CLugarPercibido lugar{{100, 150, 0}, guardia->GetSector()};
    struct Paso {
        int32_t codigo;
        void* datos;
        std::vector<int32_t> agenda;
        bool cabeza;
    };
    const Paso pasos[] = {
        {MensajeSentidos::LLAMADA, camarada, {45}, true},
        {MensajeSentidos::INTERES, &interes, {34, 45}, true},
        {MensajeSentidos::LLAMADA_VALOR,
         &llamada,
         {34, 45, 46},
         false}, // same event as 45, ranks below: behind
        {MensajeSentidos::AVISO_206, &lugar, {11, 34, 45, 46}, true},
        {MensajeSentidos::AVISO_206, &lugar, {11, 34, 45, 46}, true}, // the same kind refreshes the head
    };
    for (const Paso& p : pasos) {
        s.m_bCabezaCambiada = 0;
        s.RecibeMensaje(p.codigo, p.datos);
        s.Update();
        EXPECT_EQ(Agenda(), p.agenda) << p.codigo;
        EXPECT_EQ(s.m_bCabezaCambiada != 0, p.cabeza) << p.codigo;
    }
    CPercepcion cabeza;
    ASSERT_TRUE(s.GetAgenda().GetPrimera(&cabeza));
    EXPECT_EQ(cabeza.sector, guardia->GetSector());
    EXPECT_EQ(s.GetAgenda().GetLista().back().valorMensaje, 7);
}

TEST_F(Sentidos, AgendaIsBoundedAndDropsItsWeakestWithATrace) {
    for (int i = 0; i < CListaPercepciones::MAX_PERCEPCIONES + 3; ++i) {
        CPercepcion p;
        p.tipo = 40 + i % 8;
        p.pos[0] = float(i);
        s.GetAgenda().Append(p);
    }
    EXPECT_EQ(s.GetAgenda().GetNum(), CListaPercepciones::MAX_PERCEPCIONES);
    EXPECT_TRUE(TrazaContiene("agenda llena"));
    int32_t debiles = 0;
    for (const CPercepcion& p : s.GetAgenda().GetLista())
        debiles += p.tipo == 47 ? 1 : 0;
    EXPECT_EQ(debiles, 1) << "three of the four weakest went";
}

TEST_F(Sentidos, MessagesBecomePendingPerceptionsUnderTheirConditions) {
    CLugarPercibido lugar{{1, 2, 3}, guardia->GetSector()};
    CLugarPercibido dos[2] = {lugar, {{4, 5, 6}, guardia->GetSector()}};
    Reconocible(intruso);
    struct Caso {
        int32_t codigo;
        void* datos;
        uint32_t estado;
        int32_t tipo; // 0: dropped
        int32_t subtipo;
    };
    const Caso casos[] = {
        {MensajeSentidos::AVISO_207, &lugar, 0, 0, 0},
        {MensajeSentidos::AVISO_207, &lugar, 0x800000, 12, 3},
        {MensajeSentidos::AVISO_208, &lugar, 0x800000, 13, 3},
        {MensajeSentidos::AVISO_206, &lugar, 0x800000, 0, 0},
        {MensajeSentidos::AVISO_209, dos, 0x800000, 14, 4},
        {MensajeSentidos::SENALA_ENEMIGO, intruso, 0, 6, 1},
        {MensajeSentidos::SENALA_ENEMIGO, camarada, 0, 0, 0}, // a friend is pointed out: nothing
        {MensajeSentidos::AVISO_206, nullptr, 0x8000, 0, 0},
        {999, &lugar, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        s.Init();
        s.SetBicho(guardia);
        guardia->Flags(11) = c.estado;
        s.RecibeMensaje(c.codigo, c.datos);
        if (!c.tipo) {
            EXPECT_TRUE(s.GetPendientes().empty()) << c.codigo;
            continue;
        }
        ASSERT_EQ(s.GetPendientes().size(), 1u) << c.codigo;
        EXPECT_EQ(s.GetPendientes()[0].tipo, c.tipo);
        EXPECT_EQ(s.GetPendientes()[0].subtipo, c.subtipo);
    }
    EXPECT_EQ(s.GetPendientes()[0].bloqueA.pos[1][2], 0.0f) << "the last case kept nothing";
}

TEST_F(Sentidos, PendingRecordsReplaceTheBestOnlyWhenOfAnotherKindAndNotLower) {
    s.RecibeMensaje(MensajeSentidos::LLAMADA, camarada);
    s.RecibeMensaje(MensajeSentidos::LLAMADA, intruso);
    CPercepcion b;
    b.tipo = 45;
    b.estimulo.SetBicho(guardia);
    s.ProcesaPendientes(b);
    EXPECT_EQ(b.estimulo.bicho.Get(), guardia) << "two of the best's kind never replace it";
    EXPECT_TRUE(s.GetPendientes().empty());
    guardia->Flags(11) = 0x800000;
    CLugarPercibido lugar{{1, 2, 3}, guardia->GetSector()};
    s.RecibeMensaje(MensajeSentidos::AVISO_207, &lugar);
    b.tipo = 11; // 1840, like 12
    s.ProcesaPendientes(b);
    EXPECT_EQ(b.tipo, 12) << "another kind of equal priority does";
    // The pending array is bounded: the weakest message goes, with a trace.
    for (int i = 0; i < CSentidos::MAX_PENDIENTES + 2; ++i)
        s.RecibeMensaje(i % 2 ? MensajeSentidos::LLAMADA : MensajeSentidos::AVISO_207,
                        i % 2 ? (void*)camarada : &lugar);
    EXPECT_EQ(int32_t(s.GetPendientes().size()), CSentidos::MAX_PENDIENTES);
    EXPECT_TRUE(TrazaContiene("pendientes llenas"));
}

// Heard noises by kind and source; the shot goes through the sharing manager first.
TEST_F(Sentidos, HearingByNoiseKindAndSource) {
    // Kinds 0, 2, 3, 9, 11 and 15 give nothing; the others by their source: none, an enemy, a friend
    // (CAMARADA) or the guard himself.
    struct Caso {
        const char* codigo;
        CBicho* fuente;
        int32_t tipo;
    };
    const Caso casos[] = {
        {"DISP", nullptr, 22},  {"ALAR", nullptr, 22},  {"EXPL", nullptr, 23}, {"SAHI", nullptr, 0},
        {"TANK", nullptr, 0},   {"FOGU", nullptr, 0},   {"MATA", nullptr, 0},  {"PUNE", nullptr, 0},
        {"ALTO", nullptr, 0},   {"CACU", nullptr, 0},   {"DECO", nullptr, 0},  {"SAHI", intruso, 24},
        {"ALAR", camarada, 26}, {"CACU", camarada, 25}, {"DECO", intruso, 39}, {"PAPE", intruso, 44},
        {"DISP", guardia, 0},   {"PUNE", intruso, 31},
    };
    const float aqui[3] = {150, 150, 0};
    IGestorRuidos* g = mundo.GetGestorRuidos();
    for (const Caso& c : casos) {
        g->Free();
        g->Init();
        ASSERT_TRUE(g->AddRuido(Cod(c.codigo), aqui, guardia->GetSector(), c.fuente)) << c.codigo;
        g->Update();
        guardia->GetOido()->Update();
        CPercepcion b;
        s.Hear(b);
        EXPECT_EQ(b.tipo, c.tipo) << c.codigo << " " << (c.fuente ? c.fuente->GetNombre() : "");
    }
    // Deafened: the shot is not heard, the friend's grenade call still is.
    s.m_bSordo = 1;
    CPercepcion b;
    s.Hear(b);
    EXPECT_EQ(b.tipo, 0) << "deafened: the enemy's kind 31 is not heard";
}

TEST_F(Sentidos, AShotHeardThroughAWallReachesTheAgendaOneTickLaterThroughSharing) {
    // Across the wall south of the house; the intruder's shot carries 600 units.
    Coloca(guardia, 350, 150, 0x40000000);
    Coloca(intruso, 350, 350);
    const float p[3] = {350, 350, 0};
    ASSERT_TRUE(mundo.GetGestorRuidos()->AddRuido(Cod("DISP"), p, intruso->GetSector(), intruso));
    Ticks(1); // the noise joins the live list; the guard hears it and shares it
    CSentidos* sg = SentidosDe(guardia);
    ASSERT_NE(sg, nullptr);
    EXPECT_TRUE(sg->GetAgenda().IsVacia()) << "a shot heard directly never reaches the agenda";
    Ticks(1);
    CPercepcion cabeza;
    ASSERT_TRUE(sg->GetAgenda().GetPrimera(&cabeza));
    EXPECT_EQ(cabeza.tipo, 22);
    EXPECT_EQ(cabeza.compartida, 1);
    EXPECT_EQ(cabeza.bloqueC.codigo, Cod("DISP"));
    EXPECT_EQ(cabeza.objeto.Get(), intruso);
    EXPECT_TRUE(TrazaContiene("Sentidos GUARDIA: percepcion 22 de INTRUSO"));
}

TEST_F(Sentidos, SightCandidatesFollowTheFirstCategoryThatMatches) {
    struct Caso {
        uint32_t k1, k2;
        CBicho* quien;
        int32_t tipo;
    };
    const Caso casos[] = {
        {0x20 | 0x2, 0, intruso, 1},                         // kind 1 wins over the hostile-unit row
        {0x2, 0, intruso, 3},        {0x2, 0, camarada, 0},  // a friend is no hostile unit
        {0x1000, 0, camarada, 37},   {0x40, 0, camarada, 0}, // a window only joins its list
        {0, 0x1, camarada, 30},      {0, 0x80, camarada, 48},
        {0x100000, 0, camarada, 29}, {0x100000, 0, intruso, 0},
    };
    for (const Caso& c : casos) {
        c.quien->Flags(1) = c.k1;
        c.quien->Flags(2) = c.k2;
        CRegistroVisto v;
        v.objetivo.Set(c.quien);
        CPercepcion b;
        s.VerBicho(v, b);
        EXPECT_EQ(b.tipo, c.tipo) << std::hex << c.k1 << " " << c.k2;
        if (c.tipo && c.tipo != 48) {
            EXPECT_EQ(b.estimulo.bicho.Get(), c.quien);
        }
        if (c.tipo == 48) {
            EXPECT_EQ(b.objeto.Get(), c.quien);
        }
        c.quien->Flags(1) = c.quien->Flags(2) = 0;
    }
    // A body: first sighting 27, then 32 until examined, then nothing.
    camarada->Flags(1) = 0x200000;
    CRegistroVisto v;
    v.objetivo.Set(camarada);
    for (int32_t esperado : {27, 32, 0}) {
        if (!esperado) s.MarcaExaminado(camarada);
        CPercepcion b;
        s.VerBicho(v, b);
        EXPECT_EQ(b.tipo, esperado);
    }
    // The ignored creature produces nothing, not even a list entry.
    Reconocible(intruso);
    s.SetIgnorado(intruso, true);
    v.objetivo.Set(intruso);
    CPercepcion b;
    s.VerBicho(v, b);
    EXPECT_EQ(b.tipo, 0);
    // A hostile unit standing in no sector never wins.
    s.SetIgnorado(intruso, false);
    intruso->SetPosicion(intruso->GetPosicion(), nullptr, 0);
    s.VerBicho(v, b);
    EXPECT_EQ(b.tipo, 0);
}

TEST_F(Sentidos, AVehicleIsASuspectOnlyWhileAnEnemyHoldsItsDriversSeat) {
    // Both may drive a tank, and both are there to be seen at the wheel.
    camarada->Flags(4) = intruso->Flags(4) = 0x2;
    camarada->Flags(1) = intruso->Flags(1) = FV_PRESENTE;
    struct Caso {
        uint32_t categoria;
        CBicho* conductor;
        CBicho* pasajero;
        int32_t tipo;
    };
    const Caso casos[] = {
        {0x800, nullptr, nullptr, 0},     // empty
        {0x800, camarada, nullptr, 0},    // his own side at the wheel
        {0x800, nullptr, intruso, 0},     // an enemy aboard, but not driving
        {0x20000, intruso, nullptr, 7},
        {0, intruso, nullptr, 7},         // boarding marks the vehicle occupied (0x800) itself
    };
    for (const Caso& c : casos) {
        CBicho tanque;
        tanque.Init("TANQUE", "NEUTRAL", "");
        tanque.Flags(1) = c.categoria;
        Coloca(&tanque, 300, 150);
        auto nodo = prueba::Nodo("[ .TIPO TANQUE .DATOS ( [ .FLAGS ( COND ) ] [ ] [ ] ) ]");
        auto* o = new COcupacionVehiculo;
        ASSERT_EQ(o->Load(&tanque, nodo.get()), 0);
        tanque.SetOcupacionVehiculo(o);
        if (c.conductor) {
            ASSERT_NE(o->Monta(c.conductor, 0), nullptr);
            ASSERT_EQ(o->GetConductor()->unidad.Get(), c.conductor);
        }
        if (c.pasajero) {
            ASSERT_EQ(o->AddReserva(c.pasajero, 1, 0), 0);
            ASSERT_NE(o->Monta(c.pasajero, 0), nullptr);
            ASSERT_EQ(o->GetConductor(), nullptr);
        }
        CRegistroVisto v;
        v.objetivo.Set(&tanque);
        CPercepcion b;
        s.VerBicho(v, b);
        EXPECT_EQ(b.tipo, c.tipo) << std::hex << c.categoria;
        if (b.tipo) {
            EXPECT_EQ(b.estimulo.bicho.Get(), &tanque);
        }
        for (CBicho* u : {c.conductor, c.pasajero})
            if (u) o->QuitaOcupante(u);
        tanque.SetOcupacionVehiculo(nullptr);
    }
}

TEST_F(Sentidos, TiesGoByActivityThenByDistanceUnderTheTieRule) {
    Reconocible(intruso);
    CBicho* otro = Bicho("OTRO");
    Reconocible(otro);
    Coloca(otro, 250, 150);
    Coloca(intruso, 450, 150);
    CRegistroVisto lejos, cerca;
    lejos.objetivo.Set(intruso);
    cerca.objetivo.Set(otro);
    struct Caso {
        int32_t regla;
        uint32_t actLejos, actCerca;
        CBicho* gana;
    };
    for (const Caso& c :
         {Caso{0, 0, 0, otro}, Caso{1, 0, 0, intruso}, Caso{2, 0, 0, intruso}, Caso{0, 5, 1, intruso}}) {
        s.m_reglaEmpate = c.regla;
        intruso->m_actividadVisible = c.actLejos;
        otro->m_actividadVisible = c.actCerca;
        CPercepcion b;
        s.VerBicho(lejos, b);
        s.VerBicho(cerca, b);
        EXPECT_EQ(b.estimulo.bicho.Get(), c.gana) << c.regla << " " << c.actLejos;
    }
}

// The first sighting of a hostile unit and the W ticks after it read as kind 9, then kind 3.
TEST_F(Sentidos, BlueSightWaitSoftensAFreshSightingForTheConfiguredTicks) {
    int32_t w = 0;
    int32_t indice = -2;
    ASSERT_EQ(GetParametroGlobalInt("TICKS_ESPERA_VISTA_AZUL", &indice, &w), 0);
    std::vector<int32_t> vistos;
    for (int i = 0; i < w + 3; ++i) {
        CPercepcion b;
        b.tipo = 3;
        b.estimulo.SetBicho(intruso);
        s.EsperaVistaAzul(b);
        vistos.push_back(b.tipo);
    }
    std::vector<int32_t> esperado(size_t(w + 1), 9);
    esperado.push_back(3);
    esperado.push_back(3);
    EXPECT_EQ(vistos, esperado);
    // Any other best restarts the wait; a behaviour state holds it.
    CPercepcion otra;
    otra.tipo = 22;
    s.EsperaVistaAzul(otra);
    CPercepcion b;
    b.tipo = 3;
    b.estimulo.SetBicho(intruso);
    s.m_estadoCompor = 1;
    s.EsperaVistaAzul(b);
    EXPECT_EQ(b.tipo, 3);
    // The display: blue while it is on, the cone's own colour back after.
    s.m_estadoCompor = 0;
    s.StartVistaAzul();
    s.StartVistaAzul();
    uint8_t r, g, a;
    Cono(guardia)->GetColor(&r, &g, &a);
    EXPECT_EQ(a, 129);
    s.StopVistaAzul();
    Cono(guardia)->GetColor(&r, &g, &a);
    EXPECT_EQ(r, 129) << "the colour saved by the first start comes back";
}

TEST_F(Sentidos, AFarHostileAmongHisOwnIsAGroupToASoldierToldSo) {
    CBicho* otro = Bicho("OTRO");
    Reconocible(intruso);
    CRegistroVisto v;
    v.objetivo.Set(intruso);
    // The guard stands at (50, 150): (450, 50) lies about 412 units off, (150, 150) 100.
    const struct {
        bool avisa;
        float x, otroX;
        int32_t tipo;
    } casos[] = {
        {false, 450, 480, 3}, // without the flag a hostile unit is one
        {true, 450, 480, 2},  // far, and a comrade within 100 units
        {true, 450, 650, 3},  // far and alone
        {true, 150, 180, 3},  // among his own, but within 250 units
    };
    for (const auto& c : casos) {
        guardia->Flags(11) = c.avisa ? guardia->Flags(11) | 0x800000u : guardia->Flags(11) & ~0x800000u;
        Coloca(intruso, c.x, 150);
        Coloca(otro, c.otroX, 150);
        CPercepcion b;
        s.VerBicho(v, b);
        EXPECT_EQ(b.tipo, c.tipo) << c.avisa << " " << c.x << " " << c.otroX;
        EXPECT_EQ(b.estimulo.bicho.Get(), intruso);
    }
}

// The follower takes a seen footprint only when it is an enemy's and a newer one of the followed trail
// (with none followed, the first enemy print starts one), whatever the print's own side, and the
// footprint candidate then reports it once.
TEST_F(Sentidos, SeenFootprintsOfTheFollowedTrailBecomeFootprintPerceptions) {
    CBicho* otro = Bicho("OTRO");
    auto* pisada = new ComporPisada;
    ASSERT_EQ(camarada->SetComportamiento(pisada), 0);
    camarada->Flags(1) = 0x80;
    camarada->SetBando("NEUTRAL");
    CRegistroVisto v;
    v.objetivo.Set(camarada);
    auto Pisa = [&](CBicho* autor, int32_t secuencia) {
        pisada->m_datos.dueno = autor;
        pisada->m_datos.angulo = 90.0f; // bits 0x42B40000
        pisada->m_datos.vida = 150;
        pisada->m_datos.secuencia = secuencia;
    };
    auto Ve = [&](uint32_t estado = 0) {
        s.m_estadoCompor = estado;
        CPercepcion b;
        s.VerBicho(v, b);
        s.VerPisada(b);
        s.m_estadoCompor = 0;
        return b;
    };
    Pisa(guardia, 3);
    EXPECT_EQ(Ve().tipo, 0) << "a comrade's print";
    Pisa(intruso, 7);
    EXPECT_EQ(Ve(4).tipo, 0) << "distracted: footprints go unseen";
    const CPercepcion b = Ve();
    ASSERT_EQ(b.tipo, 35) << "no trail followed: the first enemy print";
    EXPECT_EQ(b.bloqueB.autor.Get(), intruso);
    EXPECT_EQ(b.bloqueB.secuencia, 7);
    EXPECT_EQ(b.bloqueB.valores[0], 0x42B40000);
    EXPECT_EQ(b.bloqueB.valores[1], 150);
    EXPECT_FLOAT_EQ(b.bloqueB.pos[0], camarada->GetPosicion()[0]);
    EXPECT_EQ(b.bloqueB.sector, camarada->GetSector());
    s.SetRastroSeguido(intruso);
    EXPECT_EQ(Ve().tipo, 0) << "the same footprint again";
    Pisa(otro, 9);
    EXPECT_EQ(Ve().tipo, 0) << "another maker's footprint";
    Pisa(intruso, 8);
    EXPECT_EQ(Ve().tipo, 35) << "the next one of the trail";
    Pisa(intruso, 6);
    EXPECT_EQ(Ve().tipo, 0) << "an older one";
    s.SetRastroSeguido(nullptr);
    Pisa(otro, 9);
    EXPECT_EQ(Ve().tipo, 35) << "the trail dropped: any enemy's newer print";
}
