// Script groups on the demo world: the corporal's scripted round and its switch when a soldier is seen,
// group-script timing, interrupts and events, selection of members, load errors in the load report, and
// a game saved in the middle of a script.
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Intendencia/Grupos/CGruposScript.h"
#include "Juego/Intendencia/Grupos/ValoresScript.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include "EntornoGuion.h"

#include <algorithm>
#include <cstdio>

namespace {

class Grupos : public EntornoGuion {
protected:
    // The demo mission with its "GRUPOS_SCRIPT" block replaced by the given body.
    bool CargaConGrupos(const std::string& cuerpo) {
        std::string t = Demo();
        const size_t i = t.find(".GRUPOS_SCRIPT [");
        const size_t fin = t.find("\n  ]\n  .VISORES");
        if (i == std::string::npos || fin == std::string::npos) return false;
        t = t.substr(0, i) + ".GRUPOS_SCRIPT [ " + cuerpo + " ]" + t.substr(fin);
        Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", t);
        mision.Init();
        return !mision.LoadMIS(7, true);
    }
    CGruposScript& G() { return Guion()->GetGrupos(); }
    // The tick (counted from 1 after the load) at which a trace line first appears; -1 never.
    int TickDe(const char* texto, int max) {
        for (int t = 1; t <= max; ++t) {
            Tick();
            if (Cuenta(texto)) return t;
        }
        return -1;
    }
    // A group of the corporal with the given script and member scripts.
    static std::string Grupo(const std::string& script, const std::string& scripts = "") {
        return ".LISTA_GRUPOS ( [ .NOMBRE G .MIEMBROS ( CENTINELA_2 ) .FLAGS_CONFIGURABLES_EP ( LISTO ) "
               ".SCRIPTS ( " +
               scripts + " ) .SCRIPT_DE_GRUPO [ .ORDENES ( " + script + " ) ] ] )";
    }
};

TEST_F(Grupos, TheCorporalWalksHisRoundAndASoldierSeenSwitchesHisScript) {
    ASSERT_TRUE(CargaDemo());
    ASSERT_EQ(G().GetNumGrupos(), 1);
    Tick(400);
    // Each order of the round is taken and ended, in order, round after round.
    std::vector<std::string> ordenes;
    for (const std::string& t : trazas)
        if (t.find("Soldado CENTINELA_2: script RONDA: ") == 0) ordenes.push_back(t.substr(35));
    const std::vector<std::string> ronda = {
        "toma la orden IRAPOS",         "acaba la orden IRAPOS",         "toma la orden SET_ANGULO",
        "acaba la orden SET_ANGULO",    "toma la orden ESPERAR_TIEMPO",  "acaba la orden ESPERAR_TIEMPO",
        "toma la orden IRAPOS",         "acaba la orden IRAPOS",         "toma la orden SET_ANGULO",
        "acaba la orden SET_ANGULO",    "toma la orden ESPERAR_TIEMPO",  "acaba la orden ESPERAR_TIEMPO",
        "toma la orden IRAPOS"};
    ASSERT_GE(ordenes.size(), ronda.size());
    EXPECT_TRUE(std::equal(ronda.begin(), ronda.end(), ordenes.begin()));
    EXPECT_EQ(Cuenta("Guion: grupo CABOS: salta su interrupcion"), 0);
    // The soldier walks east along the road, where both ends of the round look: once seen, the
    // interruption's event fires the group's interrupt, which ends the round and starts the watch.
    const size_t desde = trazas.size();
    Coloca("SOLDADO_1", 250, 60, 0);
    {
        CMundo* mundo = GetMundo();
        COrdenBicho o;
        o.Verbo = V_VETE_A_PUNTO;
        const float p[3] = {430.0f, 60.0f, 0.0f};
        CSector* s = mundo->GetSectorBajo(mundo->GetNumEscenario("EXTERIOR"), p);
        ASSERT_NE(s, nullptr);
        o.SetPunto(0, {p[0], p[1], mundo->GetAlturaPlano(s, p[0], p[1])});
        o.SetRef(3, s);
        ASSERT_EQ(mision.AddOrden(Bicho("SOLDADO_1"), o), 0);
    }
    for (int t = 0; t < 200 && !Cuenta("Guion: CENTINELA_2 empieza el script VIGILA"); ++t)
        Tick();
    std::string cabo;
    for (size_t i = desde; i < trazas.size(); ++i)
        if (trazas[i].find("CENTINELA_2") != std::string::npos) cabo += trazas[i] + "\n";
    EXPECT_EQ(Cuenta("Guion: CENTINELA_2 interrumpido en su script RONDA: evento VIST"), 1) << cabo;
    EXPECT_EQ(Cuenta("Guion: grupo CABOS: salta su interrupcion de la orden 0"), 1);
    EXPECT_EQ(Cuenta("Soldado CENTINELA_2: deja su script RONDA"), 1);
    EXPECT_EQ(Cuenta("Guion: CENTINELA_2 empieza el script VIGILA"), 1);
    const CDatoScript* alerta = G().GetVariables().GetDato(0);
    ASSERT_NE(alerta, nullptr);
    EXPECT_TRUE(alerta->IsCierto()) << "VAR_EVENTOS set the shared variable at the event";
}

TEST_F(Grupos, TheSpyWalksHisScriptedRouteAndIsHandedBack) {
    ASSERT_TRUE(CargaConEspia());
    auto* espia = dynamic_cast<ComporUsuario*>(Bicho("SOLDADO_2")->GetComportamiento());
    ASSERT_NE(espia, nullptr);
    Tick(40);
    EXPECT_EQ(espia->GetEstado(), ComporUsuario::ESTADO_NORMAL);
    const int fin = TickDe("Script de SOLDADO_2: acaba su script PASEO", 400);
    ASSERT_GT(fin, 0);
    std::vector<std::string> lineas;
    for (const std::string& t : trazas)
        if (t.find("Script de SOLDADO_2: ") == 0 || t.find("Ruta PASEO_ESPIA: ") == 0) lineas.push_back(t);
    const std::vector<std::string> esperadas = {
        "Script de SOLDADO_2: script PASEO: toma la orden USA_RUTA",
        "Ruta PASEO_ESPIA: SOLDADO_2 la sigue",
        "Ruta PASEO_ESPIA: SOLDADO_2 va a (185, 150)",
        "Ruta PASEO_ESPIA: SOLDADO_2 va a (185, 125)",
        "Ruta PASEO_ESPIA: SOLDADO_2 llega al final",
        "Script de SOLDADO_2: script PASEO: acaba la orden USA_RUTA",
        "Script de SOLDADO_2: script PASEO: toma la orden SET_ANGULO",
        "Script de SOLDADO_2: script PASEO: acaba la orden SET_ANGULO",
        "Script de SOLDADO_2: script PASEO: toma la orden ESPERAR_TIEMPO",
        "Script de SOLDADO_2: script PASEO: acaba la orden ESPERAR_TIEMPO",
        "Script de SOLDADO_2: acaba su script PASEO",
    };
    EXPECT_EQ(lineas, esperadas);
    const float* p = Bicho("SOLDADO_2")->GetPosicion();
    EXPECT_NEAR(p[0], 185.0f, 6.0f);
    EXPECT_NEAR(p[1], 125.0f, 6.0f);
    Tick();
    EXPECT_EQ(espia->GetEstado(), ComporUsuario::ESTADO_NORMAL) << "handed back to the player";
    const CMiembroGrupo& m = G().GetGrupo(0)->GetMiembros().Get(0);
    ASSERT_NE(m.Estado(), nullptr);
    EXPECT_EQ(m.Estado()->definicionEnCurso, nullptr);
    EXPECT_NE(m.Estado()->definicionTerminada, nullptr) << "the group sees the script ended";

    // A player's order on the way takes him back at once: the script ends, the order is carried out.
    mision.Free();
    trazas.clear();
    ASSERT_TRUE(CargaConEspia());
    espia = dynamic_cast<ComporUsuario*>(Bicho("SOLDADO_2")->GetComportamiento());
    ASSERT_GT(TickDe("SOLDADO_2 va a (185, 150)", 200), 0);
    EXPECT_EQ(espia->GetEstado(), ComporUsuario::ESTADO_SCRIPT);
    COrdenBicho o;
    o.Verbo = V_VETE_A_PUNTO;
    const float destino[3] = {150.0f, 170.0f, 0.0f};
    CSector* s = GetMundo()->GetSectorBajo(GetMundo()->GetNumEscenario("EXTERIOR"), destino);
    ASSERT_NE(s, nullptr);
    o.SetPunto(0, {destino[0], destino[1], GetMundo()->GetAlturaPlano(s, destino[0], destino[1])});
    o.SetRef(3, s);
    ASSERT_EQ(mision.AddOrden(Bicho("SOLDADO_2"), o), 0);
    Tick(120);
    EXPECT_EQ(Cuenta("Script de SOLDADO_2: deja su script PASEO"), 1);
    EXPECT_EQ(Cuenta("Script de SOLDADO_2: script PASEO: acaba la orden USA_RUTA"), 0);
    EXPECT_EQ(Cuenta("SOLDADO_2 va a (185, 125)"), 0) << "the route stopped with the script";
    EXPECT_EQ(espia->GetEstado(), ComporUsuario::ESTADO_NORMAL);
    EXPECT_NEAR(Bicho("SOLDADO_2")->GetPosicion()[1], 170.0f, 6.0f);
}

TEST_F(Grupos, GroupWaitsEndAtTheirStatedTicks) {
    const struct {
        const char* espera;
        int tick;
    } casos[] = {{"3", 5}, {"1", 3}, {"0", 3}};
    for (const auto& c : casos) {
        trazas.clear();
        ASSERT_TRUE(CargaConGrupos(Grupo(std::string("! LANZAR_EVENTO UNO ! ESPERAR_TIEMPO ") + c.espera +
                                         " ! LANZAR_EVENTO DOS ! FIN")));
        const int uno = TickDe("lanza el evento UNO", 10);
        const int dos = TickDe("lanza el evento DOS", 20);
        ASSERT_GT(uno, 0);
        EXPECT_EQ(uno + dos, c.tick) << "ESPERAR_TIEMPO " << c.espera;
        mision.Free();
    }
}

TEST_F(Grupos, InterruptsAndEventConditions) {
    // The retroactive event came before the wait: it holds at once. The plain event must come again.
    ASSERT_TRUE(CargaConGrupos(
        Grupo("! LANZAR_EVENTO PREV ! ESPERAR_TIEMPO 2 ! ESPERAR_CONDICION ( EVENTO_RETROACTIVO PREV ) "
              "! LANZAR_EVENTO RETR ! ESPERAR_CONDICION ( EVENTO PREV ) ! LANZAR_EVENTO NUNC ! FIN")));
    Tick(10);
    EXPECT_EQ(Cuenta("lanza el evento RETR"), 1);
    EXPECT_EQ(Cuenta("lanza el evento NUNC"), 0);
    Guion()->SendEvento(CodigoEvento("PREV"));
    Tick(2);
    EXPECT_EQ(Cuenta("lanza el evento NUNC"), 1);
    mision.Free();

    // An ON_GOTO whose condition holds at once fires at the end of its tick; a non-persistent one goes.
    ASSERT_TRUE(CargaConGrupos(Grupo("! ACTIVA_FLAGS ( LISTO ) ! ON_GOTO SALTO ( FLAGS_GRUPO G ( LISTO ) ) "
                                     "! ESPERAR_INFINITO ! : SALTO ! LANZAR_EVENTO SALT ! ESPERAR_INFINITO")));
    Tick();
    GrupoScript* g = G().GetGrupo(0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Cuenta("salta su interrupcion"), 1);
    EXPECT_EQ(g->GetNumInterrupciones(), 0);
    EXPECT_EQ(Cuenta("lanza el evento SALT"), 0);
    Tick();
    EXPECT_EQ(Cuenta("lanza el evento SALT"), 1);
    mision.Free();

    // GOSUB and RETURN; a group script that only jumps stops with a trace line.
    ASSERT_TRUE(CargaConGrupos(Grupo("! GOSUB SUB ! LANZAR_EVENTO VUEL ! FIN ! : SUB ! LANZAR_EVENTO SUBR ! RETURN")));
    Tick(2);
    EXPECT_EQ(Cuenta("lanza el evento SUBR"), 1);
    EXPECT_EQ(Cuenta("lanza el evento VUEL"), 1);
    mision.Free();
    ASSERT_TRUE(CargaConGrupos(Grupo("! : A ! GOTO A")));
    Tick(2);
    EXPECT_TRUE(TrazaContiene("su script salta sin esperar; se para en su FIN"));
}

TEST_F(Grupos, LaunchesSelectMembersAndTheRunnerDrivesTheSoldier) {
    ASSERT_TRUE(CargaConGrupos(
        Grupo("! LANZAR_SCRIPT NADA ( CUALQUIERA FLAGS ( INVERTIR ) ) ! ESPERAR_TIEMPO 2 "
              "! LANZAR_SCRIPT MIRA ( CUALQUIERA CANT TODOS ) ! ESPERAR_TIEMPO 30 "
              "! FINALIZAR_SCRIPT ( CUALQUIERA ) ! ESPERAR_INFINITO",
              "[ .NOMBRE NADA .ORDENES ( ! FIN ) ] "
              "[ .NOMBRE MIRA .SIMPLE 0 .VARIABLES ( TDS_NUMERO N ) .ORDENES ( ! SETVAR $N ( %GetNumGrupo ( G ) ) "
              "! SET_ANGULO 90 ! ESPERAR_INFINITO ) ]")));
    Tick(5);
    EXPECT_EQ(Cuenta("lanza NADA"), 0) << "the inverted test selects nobody alive";
    EXPECT_EQ(Cuenta("Guion: grupo G: lanza MIRA en CENTINELA_2: lo toma"), 1);
    auto* s = dynamic_cast<ComporAlemanScript*>(Bicho("CENTINELA_2")->GetComportamiento());
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->TieneScriptGrupo());
    Tick(40);
    EXPECT_EQ(Cuenta("Soldado CENTINELA_2: script MIRA: toma la orden SET_ANGULO"), 1);
    EXPECT_EQ(Cuenta("Soldado CENTINELA_2: deja su script MIRA"), 1);
    EXPECT_FALSE(s->TieneScriptGrupo());
}

TEST_F(Grupos, AMemberThatLeavesTheWorldIsNoLongerReferenced) {
    // The corporal leaves the world before the group's launch: the launch, the selection and the
    // member's questions must find no object, never the freed creature.
    ASSERT_TRUE(CargaConGrupos(Grupo("! ESPERAR_TIEMPO 4 ! LANZAR_SCRIPT MIRA ( CUALQUIERA FLAGS ( INVERTIR ) ) "
                                     "! LANZAR_SCRIPT MIRA ( CUALQUIERA ) ! ESPERAR_INFINITO",
                                     "[ .NOMBRE MIRA .SIMPLE 0 .ORDENES ( ! ESPERAR_INFINITO ) ]")));
    Tick();
    ASSERT_EQ(GetMundo()->RemoveBicho(Bicho("CENTINELA_2")), 0);
    Tick(8);
    ASSERT_EQ(Bicho("CENTINELA_2"), nullptr);
    CListaMiembrosGrupo& miembros = G().GetGrupo(0)->GetMiembros();
    ASSERT_EQ(miembros.GetNum(), 1);
    const CRefMiembro& ref = miembros.Get(0).ref;
    EXPECT_EQ(ref.GetObjeto(), nullptr);
    EXPECT_FALSE(ref.IsMuerto());
    EXPECT_FALSE(ref.IsDisponible());
    EXPECT_FALSE(miembros.IsDisponible(0));
    EXPECT_EQ(Cuenta("lanza MIRA en CENTINELA_2: lo toma"), 0);
    // A copy made while he lived is cut loose with him as well.
    mision.Free();
    ASSERT_TRUE(CargaConGrupos(Grupo("! ESPERAR_INFINITO")));
    Tick();
    CRefMiembro copia = G().GetGrupo(0)->GetMiembros().Get(0).ref;
    ASSERT_NE(copia.GetBicho(), nullptr);
    ASSERT_EQ(GetMundo()->RemoveBicho(Bicho("CENTINELA_2")), 0);
    Tick(2);
    EXPECT_EQ(copia.GetBicho(), nullptr);
    EXPECT_NE(copia.Resolve(), 0);
    // So is a script value of creature kind that named him, and its copies.
    mision.Free();
    ASSERT_TRUE(CargaConGrupos(Grupo("! ESPERAR_INFINITO")));
    CValorScript valor(TDS_BICHO);
    std::snprintf(valor.nombre, sizeof valor.nombre, "CENTINELA_2");
    ASSERT_EQ(valor.Resolve(), 0);
    CValorScript otro(TDS_BICHO);
    otro.CopyFrom(valor);
    ASSERT_NE(otro.GetBicho(), nullptr);
    ASSERT_EQ(GetMundo()->RemoveBicho(Bicho("CENTINELA_2")), 0);
    Tick(2);
    EXPECT_EQ(valor.GetBicho(), nullptr);
    EXPECT_EQ(otro.GetBicho(), nullptr);
    EXPECT_FALSE(otro.IsCierto());
}

TEST_F(Grupos, TheScriptsReactionFlagsSwitchWhatTheSoldierReactsTo) {
    const struct {
        const char* flags;
        bool oye, enemigos, cadaveres, distracciones;
    } casos[] = {
        {"", false, false, false, false},
        {"REACTIVO_VER_ENEMIGOS", false, true, false, false},
        {"REACTIVO_OIR_SONIDOS ATENDER_CADAVERES", true, false, true, false},
        {"ATENDER_DISTRACCIONES", false, false, false, true},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(CargaConGrupos(Grupo("! LANZAR_SCRIPT QUIETO ( MIEMBRO CENTINELA_2 ) ! ESPERAR_INFINITO",
                                         std::string("[ .NOMBRE QUIETO .SIMPLE 0 .FLAGS_REACTIVIDAD ( ") + c.flags +
                                             " ) .ORDENES ( ! ESPERAR_INFINITO ) ]")));
        Tick(3);
        auto* s = dynamic_cast<ComporAlemanScript*>(Bicho("CENTINELA_2")->GetComportamiento());
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->TieneScriptGrupo()) << c.flags;
        const CSentidos* sentidos = s->GetSentidos();
        ASSERT_NE(sentidos, nullptr);
        EXPECT_EQ(sentidos->m_bOido != 0, c.oye) << c.flags;
        for (int32_t tipo : {3, 7, 9})
            EXPECT_EQ(sentidos->IsReaccionDisponible(tipo), c.enemigos) << c.flags << " " << tipo;
        for (int32_t tipo : {27, 33})
            EXPECT_EQ(sentidos->IsReaccionDisponible(tipo), c.cadaveres) << c.flags << " " << tipo;
        for (int32_t tipo : {24, 42})
            EXPECT_EQ(sentidos->IsReaccionDisponible(tipo), c.distracciones) << c.flags << " " << tipo;
        mision.Free();
    }
}

TEST_F(Grupos, LoadErrorsNameWhatIsMissingInTheLoadReport) {
    const struct {
        const char* cuerpo;
        const char* nombra;
        int grupos;
    } casos[] = {
        {".LISTA_GRUPOS ( [ .NOMBRE G .SCRIPT_DE_GRUPO [ .ORDENES ( ! LANZAR_SCRIPT FANTASMA ) ] ] )", "FANTASMA", 0},
        {".LISTA_GRUPOS ( [ .NOMBRE G .SCRIPT_DE_GRUPO [ .ORDENES ( ! GOTO LEJOS ) ] ] )", "LEJOS", 0},
        {".LISTA_GRUPOS ( [ .NOMBRE G .SCRIPTS ( [ .NOMBRE S .SIMPLE 0 .ORDENES ( ! SETVAR $Z 1 ) ] ) "
         ".SCRIPT_DE_GRUPO [ .ORDENES ( ! FIN ) ] ] )",
         "Z", 0},
        {".LISTA_GRUPOS ( [ .NOMBRE G .SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_CONDICION ( FLAGS_GRUPO OTRO ( ) ) ) ] ] )",
         "OTRO", 0},
        {".LISTA_GRUPOS ( [ .NOMBRE G ] )", "SCRIPT_DE_GRUPO", 0},
        {".LISTA_GRUPOS ( [ .NOMBRE G .SCRIPTS ( [ .NOMBRE S .CRISELBI ( MIEMBRO NADIE ) .ORDENES ( ! FIN ) ] ) "
         ".SCRIPT_DE_GRUPO [ .ORDENES ( ! FIN ) ] ] [ .NOMBRE H .SCRIPT_DE_GRUPO [ .ORDENES ( ! FIN ) ] ] )",
         "NADIE", 2},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(CargaConGrupos(c.cuerpo)) << c.cuerpo;
        bool nombrado = false;
        for (const auto& a : Guion()->GetInformeCarga())
            nombrado = nombrado || (a.lugar.find("GRUPOS_SCRIPT") == 0 && a.efecto.find(c.nombra) != std::string::npos);
        EXPECT_TRUE(nombrado) << c.nombra;
        EXPECT_EQ(G().GetNumGrupos(), c.grupos) << c.nombra;
        Tick(3);
        mision.Free();
    }
    // The whole block fails the mission's load: a group without a name, two of the same name.
    EXPECT_FALSE(CargaConGrupos(".LISTA_GRUPOS ( [ .SCRIPT_DE_GRUPO [ .ORDENES ( ! FIN ) ] ] )"));
    EXPECT_FALSE(CargaConGrupos(".LISTA_GRUPOS ( [ .NOMBRE A .SCRIPT_DE_GRUPO [ .ORDENES ( ! FIN ) ] ] "
                                "[ .NOMBRE a .SCRIPT_DE_GRUPO [ .ORDENES ( ! FIN ) ] ] )"));
    std::string veinte;
    for (int i = 0; i < 20; ++i)
        veinte += " F" + std::to_string(i);
    EXPECT_FALSE(CargaConGrupos(".LISTA_GRUPOS ( [ .NOMBRE A .FLAGS_CONFIGURABLES_EP (" + veinte +
                                " ) .SCRIPT_DE_GRUPO [ .ORDENES ( ! FIN ) ] ] )"));
    EXPECT_TRUE(CargaConGrupos(".DESACTIVAR_GRUPOS 1"));
    EXPECT_EQ(G().GetNumGrupos(), 0);
}

} // namespace
