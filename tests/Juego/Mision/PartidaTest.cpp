// Saved games of the running mission: the demo mission saved, loaded into a fresh mission and saved
// again gives the same bytes and goes on alike; truncated, flipped and foreign files fail and leave
// the running mission as it was. Also the demo's data files with a key of the wrong kind.
#include "../CortesPartida.h"

#include "../../SemillaFuzz.h"
#include "Juego/Comportamientos/Componentes/CListaArmasDisparo.h"
#include "Interfaz/FabricaPartesInterfaz.h"
#include "Interfaz/Visor/CGraficosEscenarioMotor.h"
#include "Interfaz/Mando/CAccionInterfazGolpear.h"
#include "Juego/Comportamientos/Componentes/CComponenteDisparo.h"
#include "Juego/Intendencia/Patrullas/EntePatrulla.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Comportamientos/Animales/ComporCocodrilo.h"
#include "Juego/Comportamientos/Objetos/ComporExplosivos.h"
#include "Juego/Comportamientos/Objetos/ComporSenuelos.h"
#include "Juego/AccionesUsuario/AccionesSenuelo.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Comportamientos/Patrullero/ComporPatrullero.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Comportamientos/Soldado/Paracaidas/CParacaidistaSoldado.h"
#include "Juego/Comportamientos/Soldado/Rutinas/CRutinaSoldado.h"
#include "Juego/Contratos/MovimientoUnidad.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Destrozos/CGestoresDestrozos.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Efectos/TablasExplosion.h"
#include "Juego/Intendencia/Escuadras/EnteEscuadra.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CEstadisticasMision.h"
#include "Juego/Mision/CGuardadoSencillo.h"
#include "tests/SemillaFuzz.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CImpactoBala.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Armas/CArmaEnMano.h"
#include "Juego/Vehiculos/CControlRuedas.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/ComporLanchaMotora.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/ApuntadoBicho.h"
#include "Juego/Objetos/CMezclaPunteria.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Objetos/OpcionesResalte.h"
#include "Juego/Objetos/Olas/CGestorOlas.h"
#include "Juego/Objetos/Tren/CFaseTren.h"
#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Geometria/CEscenario.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "Juego/Posiciones/CTablasSoldados.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/LittleEndian.h"

#include "../../utils/EntornoFicheros.h"
#include "../DiferenciaPartida.h"
#include "SonidosArrancados.h"
#include "../FlujoPrueba.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;

class Partida : public EntornoFicheros {
protected:
    void SetUp() override {
        EntornoFicheros::SetUp();
        // As the program's start-up does: a unit's zone made in play (a corpse's puddle) is named by
        // its class only once the registry knows every class.
        InitTablasFactoria();
        fs::copy(fs::path(ZELMAR_DEMO_DIR) / "DATA", fs::path(carpeta) / "DATA",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        Escribe("DATA/MISIONES/MISIONES.DAT",
                "( [ .ID 0 .MIS \"DEMO.MIS\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ] )");
        ASSERT_EQ(catalogo.Load(), 0);
        g_pCatalogoMisiones = &catalogo;
        parametros.Load();
        g_pParametrosGlobales = &parametros;
        // The game's model files, whatever another test of this program left in place.
        SetFuenteModelos(&GetFuenteModelosJuego());
    }
    void TearDown() override {
        if (mision) mision->Free();
        mision.reset();
        g_pParametrosGlobales = nullptr;
        g_pCatalogoMisiones = nullptr;
        EntornoFicheros::TearDown();
    }
    // A new mission object, the previous one freed first.
    CMision& Nueva() {
        if (mision) mision->Free();
        mision = std::make_unique<CMision>();
        mision->SetFabrica(GetFabricaPartesInterfaz());
        mision->Init();
        return *mision;
    }
    // The catalogue with the village second; its street patrol makes its soldiers from a unit macro of
    // the game's pack.
    void ConPueblo() {
        Escribe("DATA/MISIONES/MISIONES.DAT",
                "( [ .ID 0 .MIS \"DEMO.MIS\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ]"
                "  [ .ID 1 .MIS \"PUEBLO.MIS\" .DIR \"PUEBLO\" .TIPO TM_SINGLE_PRINCIPAL ] )");
        std::ifstream macro(std::string(ZELMAR_SOURCE_DIR) + "/demo/pack/DATA/MACROS/PATRULLE.MAC");
        Escribe("DATA/MACROS/PATRULLE.MAC", std::string(std::istreambuf_iterator<char>(macro), {}));
        ASSERT_EQ(catalogo.Load(), 0);
    }
    void Demo(int ticks) {
        ASSERT_FALSE(Nueva().LoadMIS(0, true));
        for (int i = 0; i < ticks; i++)
            mision->Tick(true);
    }
    // The first tick two runs differ at and their lines there; empty when they go alike.
    static std::string Diverge(const std::vector<std::string>& antes, const std::vector<std::string>& luego) {
        size_t k = 0;
        while (k < luego.size() && k < antes.size() && luego[k] == antes[k])
            k++;
        if (k == luego.size() && k == antes.size()) return "";
        return "differs from tick " + std::to_string(k) + ":\n" + (k < antes.size() ? antes[k] : "-") + "\n" +
               (k < luego.size() ? luego[k] : "-");
    }
    std::vector<uint64_t> Hashes(int ticks) {
        std::vector<uint64_t> h;
        for (int i = 0; i < ticks; i++) {
            mision->Tick(true);
            h.push_back(GetMundo()->GetHash());
        }
        return h;
    }
    // The world's effects as the saved game holds them: blasts in progress and special objects.
    std::vector<uint8_t> Efectos() {
        CFlujoPrueba f;
        CEfectosMundo* e = GetMundo()->GetEfectos();
        EXPECT_EQ(e->SerializeExplosiones(1, &f) | e->SerializeEspeciales(1, &f), 0);
        return f.Datos();
    }
    std::vector<uint8_t> Guarda() {
        std::vector<uint8_t> bytes;
        EXPECT_EQ(mision->GuardaEnMemoria(bytes), 0) << Ultimas();
        return bytes;
    }
    // The demo with the corporal given a second body, 30 ticks in, the body standing in the world before
    // the house (at sitio, on sector).
    void CaboConCuerpo() {
        const std::string ruta = "DATA/MISIONES/DEMO/DEMO.MIS";
        std::vector<uint8_t> bytes = Lee(ruta.c_str());
        std::string texto(bytes.begin(), bytes.end());
        const size_t cabo = texto.find("[ .TOKEN CENTINELA_2 ");
        ASSERT_NE(cabo, std::string::npos);
        const std::string gestor = ".GESTOR_IMPACTOS [ .BLINDAJE 0 ]";
        const size_t donde = texto.find(gestor, cabo);
        ASSERT_NE(donde, std::string::npos);
        texto.insert(donde + gestor.size(),
                     " .DUMMY [ .ANIMADOR ( AnimadorHumano [ .ANIM \"SOLDADO.ANI\" .VOL ( Cilindro [ .RADIO 10 "
                     ".ALTURA 50 ] ) ] ) .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) ]");
        Escribe(ruta, texto);
        Demo(30);
        CMundo* m = GetMundo();
        corporal = m->FindBicho("CENTINELA_2");
        soldado = m->FindBicho("SOLDADO_1");
        ASSERT_TRUE(corporal && soldado);
        CDummy* d = GetDummyBicho(corporal);
        ASSERT_NE(d, nullptr) << Ultimas();
        sector = m->GetSectorBajo(soldado->GetEscenario(), sitio);
        ASSERT_NE(sector, nullptr);
        d->SetLugarCilindro(CLugar{{sitio[0], sitio[1], sitio[2]}, sector}, 0x40000000u);
        ASSERT_EQ(m->AddDummyMundo(d), 0);
    }

    // The saved game cut at 150 places along it, each cut with a header and a last chunk that say so:
    // every one is refused, and the armed explosives' list names only entities of the world left standing
    // (a mine read back before the cut had joined it, and stayed there once the half-read world was gone).
    void CompruebaCortes(const std::vector<uint8_t>& primera) {
        ParaCadaCorte(primera, 150, [&](size_t n, const std::vector<uint8_t>& corta) {
            Escribe("CORTA.SAV", corta);
            ASSERT_EQ(mision->LoadPartida("CORTA.SAV"), 1) << n;
            for (const CBicho* e : GetExplosivosArmados()) {
                bool enMundo = false;
                if (CMundo* m = GetMundo()) {
                    const CLista<CBicho*>& bichos = m->GetBichos().GetElementos();
                    for (const CNodoListaBase* nodo = bichos.GetCabeza()->m_sig; nodo != bichos.GetCabeza();
                         nodo = nodo->m_sig)
                        enMundo = enMundo || static_cast<const CNodoLista<CBicho*>*>(nodo)->m_item == e;
                }
                ASSERT_TRUE(enMundo) << "cut at " << n;
            }
        });
    }
    // The next `ticks` ticks, one line a tick: the world's hash, every unit's place and heading, and each
    // soldier's mode, activity, sub-state and look.
    std::vector<std::string> Recorrido(int ticks) {
        std::vector<std::string> lineas;
        for (int i = 0; i < ticks; i++) {
            mision->Tick(true);
            std::string l = std::to_string(GetMundo()->GetHash());
            char campo[160];
            const CLista<CBicho*>& bichos = GetMundo()->GetBichos().GetElementos();
            for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig) {
                const CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
                const float* p = b->GetPosicion();
                std::snprintf(campo, sizeof campo, " %s(%.9g %.9g %.9g %08x", b->GetNombre(), double(p[0]),
                              double(p[1]), double(p[2]), b->GetAngulo());
                l += campo;
                if (auto* s = dynamic_cast<ComporAlemanScript*>(b->GetComportamiento())) {
                    std::snprintf(campo, sizeof campo, " %d/%d/%d/%d", s->GetModo(), s->GetActividad(),
                                  s->GetSubestado(), s->GetVista().GetEstado());
                    l += campo;
                }
                l += ")";
            }
            lineas.push_back(l);
        }
        return lineas;
    }
    // The demo one tick in, SOLDADO_1 put beside the car and seated in it by his order; the car's
    // behaviour in *compor.
    void SoldadoEnCoche(ComporLanchaMotora** compor) {
        ASSERT_FALSE(Nueva().LoadMIS(0, true)) << Ultimas();
        mision->Tick(true);
        CMundo* m = GetMundo();
        CBicho* coche = m->FindBicho("COCHE");
        CBicho* soldado = m->FindBicho("SOLDADO_1");
        ASSERT_TRUE(coche && soldado);
        *compor = dynamic_cast<ComporLanchaMotora*>(coche->GetComportamiento());
        ASSERT_NE(*compor, nullptr);
        const float junto[3] = {200, 170, 0};
        soldado->SetPosicion(junto, m->GetSectorBajo(soldado->GetEscenario(), junto), 0);
        COrdenBicho sube;
        sube.Verbo = V_MONTA_VEHICULO;
        sube.SetRef(0, coche);
        ASSERT_EQ(mision->AddOrden(soldado, sube), 0);
        auto sentado = [&] { return soldado->GetOcupacionAsiento() && soldado->GetOcupacionAsiento()->IsDentro(); };
        for (int i = 0; i < 300 && !sentado(); i++)
            mision->Tick(true);
        ASSERT_TRUE(sentado()) << Ultimas();
    }
    // The first tick two runs' lines differ at, with both lines; empty when alike.
    static std::string PrimeraDiferencia(const std::vector<std::string>& a, const std::vector<std::string>& b) {
        for (size_t k = 0; k < a.size() && k < b.size(); k++)
            if (a[k] != b[k]) return "tick " + std::to_string(k + 1) + ":\n" + a[k] + "\n" + b[k];
        return a.size() == b.size() ? "" : "runs of different length";
    }
    // The trace's last lines, to say why a save or a load failed.
    std::string Ultimas() const {
        std::string t;
        for (size_t i = trazas.size() > 8 ? trazas.size() - 8 : 0; i < trazas.size(); i++)
            t += trazas[i] + "\n";
        return t;
    }
    std::vector<uint8_t> Lee(const char* nombre) {
        std::ifstream f(fs::path(carpeta) / nombre, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }

    CCatalogoMisiones catalogo;
    CParametrosGlobales parametros;
    std::unique_ptr<CMision> mision;
    const float sitio[3] = {265, 185, 0};
    CSector* sector = nullptr;
    CBicho* corporal = nullptr;
    CBicho* soldado = nullptr;
};

TEST_F(Partida, DemoSavedLoadedIntoAFreshMissionSavesTheSameBytesAndGoesOnAlike) {
    Demo(50);
    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
    EXPECT_TRUE(TrazaContiene("Mision: partida QS.SAV grabada tras 50 ticks: ok"));
    const std::vector<uint8_t> primera = Lee("QS.SAV");
    ASSERT_GT(primera.size(), 12u);
    EXPECT_EQ(le::Load32(primera.data()), 0x54564153u); // "SAVT"
    EXPECT_EQ(le::Load32(primera.data() + 4), primera.size() - 8);
    EXPECT_EQ(LeeMisionPartida("QS.SAV"), 0);
    EXPECT_EQ(Guarda(), primera);
    const std::vector<uint64_t> antes = Hashes(200);

    CMision& otra = Nueva();
    ASSERT_EQ(otra.LoadPartida("QS.SAV"), 0);
    EXPECT_TRUE(TrazaContiene("Mision: partida QS.SAV cargada tras 50 ticks: ok"));
    EXPECT_EQ(otra.GetTicks(), 50);
    EXPECT_EQ(Guarda(), primera);
    EXPECT_EQ(Hashes(200), antes);
}

// A guard's life comes back as it was saved, not as his behaviour gives it when it is bound to him
// again; the soldier's too.
TEST_F(Partida, AWoundedGuardComesBackWithTheLifeHeHad) {
    Demo(20);
    const struct {
        const char* nombre;
        int32_t vida;
    } casos[] = {{"CENTINELA", 31}, {"CENTINELA_2", 79}, {"SOLDADO_1", 250}};
    for (const auto& c : casos) {
        CBicho* b = GetMundo()->FindBicho(c.nombre);
        ASSERT_NE(b, nullptr) << c.nombre;
        ASSERT_GT(b->GetVidaMaxima(), c.vida) << c.nombre;
        b->SetVida(c.vida);
    }
    const std::vector<uint8_t> primera = Guarda();
    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
    ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0) << Ultimas();
    for (const auto& c : casos)
        EXPECT_EQ(GetMundo()->FindBicho(c.nombre)->GetVida(), c.vida) << c.nombre;
    EXPECT_EQ(Guarda(), primera);
}

// A unit that fell before the save comes back fallen: binding its behaviour again on the load gives it
// a living unit's flags, which the saved flags must overrule.
TEST_F(Partida, AFallenUnitComesBackFallen) {
    Demo(20);
    CBicho* espia = GetMundo()->FindBicho("SOLDADO_2");
    ASSERT_NE(espia, nullptr);
    espia->SetVida(100); // within one wild blow
    EnviaImpactoSalvaje(espia, GetMundo()->FindBicho("CENTINELA"));
    for (int i = 0; i < 60; i++)
        mision->Tick(true);
    ASSERT_EQ(espia->GetVida(), 0);
    const uint32_t flags = espia->GetFlags(1);
    const std::vector<uint8_t> primera = Guarda();
    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
    ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0) << Ultimas();
    EXPECT_EQ(GetMundo()->FindBicho("SOLDADO_2")->GetFlags(1), flags);
    EXPECT_EQ(Guarda(), primera);
}

// Saved right after the demo's blast (tick 600): its smoke cloud, the chimney's emitters, the blast in
// progress and the destruction applied come back byte for byte and the world goes on alike.
TEST_F(Partida, SavedJustAfterTheBlastTheEffectsAndDestructionGoOnAlike) {
    Demo(604);
    EXPECT_TRUE(TrazaContiene("Explosion visible EXPLO_MINA_ANTIPERSONAL"));
    CEfectosMundo* efectos = GetMundo()->GetEfectos();
    ASSERT_NE(efectos, nullptr);
    bool humo = false;
    for (const auto& o : efectos->GetEspeciales())
        humo = humo || o->GetTipo() == CObjetoEspecial::TIPO_HUMO;
    EXPECT_TRUE(humo) << "the blast leaves its smoke";
    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
    const std::vector<uint8_t> primera = Lee("QS.SAV");
    const std::vector<uint64_t> antes = Hashes(200);
    const std::vector<uint8_t> despues = Efectos();

    CMision& otra = Nueva();
    ASSERT_EQ(otra.LoadPartida("QS.SAV"), 0) << Ultimas();
    EXPECT_EQ(Guarda(), primera);
    EXPECT_EQ(Hashes(200), antes);
    EXPECT_EQ(Efectos(), despues) << "the smoke and the chimney's emitters stepped alike";
}

// A bombardment added to the demo starts on the script's event VUEL (tick 200); saved with its bomb
// whistled and not yet fallen, the game comes back byte for byte, the bomb falls alike and the world and
// the next save after 200 ticks are the same.
TEST_F(Partida, ABombardmentSavedBeforeItsBombFallsGoesOnAlike) {
    const std::string ruta = "DATA/MISIONES/DEMO/DEMO.MIS";
    std::vector<uint8_t> bytes = Lee(ruta.c_str());
    std::string texto(bytes.begin(), bytes.end());
    // In place of the demo's own bombardment, which waits for the house to blow up.
    if (const size_t suya = texto.find(".GESTOR_BOMBARDEOS"); suya != std::string::npos)
        texto.erase(suya, texto.find(".SCRIPTS_EVENTOS_DESTRUCCION") - suya);
    const size_t donde = texto.find(".SCRIPTS_EVENTOS_DESTRUCCION");
    ASSERT_NE(donde, std::string::npos);
    texto.insert(donde, ".GESTOR_BOMBARDEOS ( [ .ESCENARIO EXTERIOR .EVENTO_INICIO_BOMBARDEO \"VUEL\" "
                        ".TIEMPO_MINIMO_EXPLOSION 10 .TIEMPO_MAXIMO_EXPLOSION 30 "
                        ".PUNTOS_EXPLOSIONES ( ( 450 350 0 ) ( 650 450 0 ) ( 50 450 0 ) ) ] )\n    ");
    Escribe(ruta, texto);
    Demo(200);
    CDestrozosMundo* destrozos = GetMundo()->GetDestrozos();
    ASSERT_NE(destrozos, nullptr);
    ASSERT_NE(destrozos->bombardeos, nullptr);
    const CGestorBombardeos::CBombardeo& b = destrozos->bombardeos->GetBombardeos().at(0);
    for (int i = 0; i < 100 && !b.silbado; i++)
        mision->Tick(true);
    ASSERT_EQ(b.silbado, 1) << "the event started the pass and it reached its target";
    ASSERT_EQ(b.explotado, 0);
    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
    const std::vector<uint8_t> primera = Lee("QS.SAV");
    const auto bombas = [this] {
        return std::count_if(trazas.begin(), trazas.end(),
                             [](const std::string& t) { return t.find("Bombardeo: bomba en") != std::string::npos; });
    };
    const auto antesBomba = bombas();
    const std::vector<uint64_t> antes = Hashes(200);
    const std::vector<uint8_t> despues = Guarda();
    const auto caidas = bombas() - antesBomba;
    EXPECT_GT(caidas, 0) << "the pending bomb fell";

    CMision& otra = Nueva();
    ASSERT_EQ(otra.LoadPartida("QS.SAV"), 0) << Ultimas();
    EXPECT_EQ(Guarda(), primera);
    const auto cargada = bombas();
    EXPECT_EQ(Hashes(200), antes);
    EXPECT_EQ(Guarda(), despues);
    EXPECT_EQ(bombas() - cargada, caidas) << "the loaded game drops the same bombs";
}

// The corporal given a second body that stands before the house, a grenade's blast there in progress
// (its reach over the body and the house's detector) and a bullet's impact in flight: saved, the game
// comes back byte for byte and goes on alike for 200 ticks.
TEST_F(Partida, ABlastADetectorABulletAndASecondBodyAliveGoOnAlike) {
    ASSERT_NO_FATAL_FAILURE(CaboConCuerpo());
    CMundo* m = GetMundo();
    const float casa[3] = {250, 190, 0};
    m->GetRadioGranada(casa, m->GetSectorBajo(soldado->GetEscenario(), casa), EXPLO_GRANADA, soldado);
    auto* bala = new CImpactoBala;
    ASSERT_EQ(bala->Init(soldado, sitio, sector, false, false, false, -1), 0);
    ASSERT_EQ(m->AddImpacto(bala), 0);
    mision->Tick(true);
    mision->Tick(true);
    ASSERT_FALSE(GetMundo()->GetEfectos()->GetExplosiones().empty()) << "the blast is still growing";

    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
    const std::vector<uint8_t> primera = Lee("QS.SAV");
    const auto alcances = [this] {
        return std::count_if(trazas.begin(), trazas.end(), [](const std::string& t) {
            return t.find("alcanza al dummy de CENTINELA_2") != std::string::npos ||
                   t.find("Detector de explosion DETECTOR_CASA: dispara") != std::string::npos;
        });
    };
    const auto antesAlcances = alcances();
    const std::vector<uint64_t> antes = Hashes(200);
    const std::vector<uint8_t> despues = Guarda();
    const auto vistos = alcances() - antesAlcances;

    CMision& otra = Nueva();
    ASSERT_EQ(otra.LoadPartida("QS.SAV"), 0) << Ultimas();
    EXPECT_EQ(Guarda(), primera);
    CDummy* leido = GetDummyBicho(GetMundo()->FindBicho("CENTINELA_2"));
    ASSERT_NE(leido, nullptr);
    EXPECT_NE(leido->animador, nullptr);
    EXPECT_TRUE(leido->HasFlag(CDummy::FL_DUMMY_EN_MUNDO));
    const auto cargada = alcances();
    EXPECT_EQ(Hashes(200), antes);
    EXPECT_EQ(Guarda(), despues);
    EXPECT_EQ(alcances() - cargada, vistos) << "the loaded game's blast reaches the same things";
}

// A grenade that hurts the corporal through his second body, standing where it bursts: the game saved
// the tick the blast reaches the body comes back byte for byte and goes on alike.
// The player's soldier holds his aim at the house meanwhile, so the saved game carries an aim pose too.
TEST_F(Partida, AUnitHurtThroughHisSecondBodySavesAndGoesOnAlike) {
    ASSERT_NO_FATAL_FAILURE(CaboConCuerpo());
    CMundo* m = GetMundo();
    const int32_t vida = corporal->GetVida();
    const float casa[3] = {sitio[0], sitio[1], sitio[2] + 80};
    ASSERT_EQ(SetApuntado(soldado, casa, ANIM_DESENFUNDAR_PISTOLA), 0) << Ultimas();
    m->GetRadioGranada(sitio, sector, EXPLO_GRANADA, soldado);
    const auto alcanzado = [this] { return TrazaContiene("alcanza al dummy de CENTINELA_2"); };
    for (int i = 0; i < 25 && !alcanzado(); i++)
        mision->Tick(true);
    ASSERT_TRUE(alcanzado()) << Ultimas();
    EXPECT_LT(corporal->GetVida(), vida) << "the blast hurt the corporal through his body";
    ASSERT_NE(GetApuntado(soldado), nullptr);

    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
    const std::vector<uint8_t> primera = Lee("QS.SAV");
    const std::vector<uint64_t> antes = Hashes(200);
    const std::vector<uint8_t> despues = Guarda();

    CMision& otra = Nueva();
    ASSERT_EQ(otra.LoadPartida("QS.SAV"), 0) << Ultimas();
    CBicho* leido = GetMundo()->FindBicho("SOLDADO_1");
    ASSERT_NE(GetApuntado(leido), nullptr);
    EXPECT_EQ(GetApuntado(leido)->GetAnimDisparo(), ANIM_DISPARAR_PISTOLA);
    EXPECT_EQ(leido->GetAnimador()->m_bAnimacionPropia, 0) << "the loaded pose still drives the figure";
    EXPECT_EQ(Guarda(), primera);
    EXPECT_EQ(Hashes(200), antes);
    EXPECT_EQ(Guarda(), despues);
    if (std::getenv("ZELMAR_ESCRIBE_SEMILLAS")) {
        const fs::path carpeta = fs::path(ZELMAR_SOURCE_DIR) / "tests/fuzz/semillas/fuzz_partida";
        std::ofstream(carpeta / "demo_apuntado_dummy", std::ios::binary)
            .write(reinterpret_cast<const char*>(primera.data()), std::streamsize(primera.size()));
    }
}

// The demo's destruction script and a bombardment naming a scenario the mission lacks fail its load, and
// the trace names it.
TEST_F(Partida, DestructionAndBombardmentDataNamingWhatIsMissingFailTheLoad) {
    const std::string ruta = "DATA/MISIONES/DEMO/DEMO.MIS";
    const std::vector<uint8_t> bytes = Lee(ruta.c_str());
    const std::string original(bytes.begin(), bytes.end());
    const struct {
        const char *buscado, *cambio, *traza;
    } casos[] = {
        {".TIPO CREA_EXPLOSION .TICK 0 .ESCENARIO EXTERIOR", ".TIPO CREA_EXPLOSION .TICK 0 .ESCENARIO ATICO",
         "el escenario \"ATICO\" no existe"},
        {".ESCENARIO EXTERIOR .EVENTO_INICIO_BOMBARDEO", ".ESCENARIO SOTANO .EVENTO_INICIO_BOMBARDEO",
         "Bombardeos: el escenario \"SOTANO\" no existe"},
    };
    for (const auto& c : casos) {
        std::string texto = original;
        const size_t i = texto.find(c.buscado);
        ASSERT_NE(i, std::string::npos) << c.buscado;
        texto.replace(i, strlen(c.buscado), c.cambio);
        Escribe(ruta, texto);
        trazas.clear();
        EXPECT_TRUE(Nueva().LoadMIS(0, true)) << c.cambio;
        EXPECT_FALSE(mision->IsInicializada());
        EXPECT_TRUE(TrazaContiene(c.traza)) << c.cambio << "\n" << Ultimas();
    }
}

TEST_F(Partida, BadFilesFailAndLeaveTheRunningMissionAsItWas) {
    Demo(50);
    ASSERT_EQ(mision->SavePartida("BUENA.SAV"), 0);
    const std::vector<uint8_t> buena = Lee("BUENA.SAV");
    Demo(20); // the running mission differs from the saved one
    const std::vector<uint8_t> enCurso = Guarda();
    auto SigueIgual = [&](const char* caso) {
        EXPECT_TRUE(mision->IsInicializada()) << caso;
        EXPECT_EQ(Guarda(), enCurso) << caso;
    };

    struct Caso {
        const char* nombre;
        std::vector<uint8_t> bytes;
    };
    std::vector<Caso> casos;
    casos.push_back({"vacio", {}});
    casos.push_back({"ajeno", std::vector<uint8_t>(buena.size(), 0x41)});
    std::vector<uint8_t> otraMision = buena;
    le::Store32(otraMision.data() + otraMision.size() - 4, 99);
    casos.push_back({"mision fuera del catalogo", otraMision});
    std::vector<uint8_t> largo = buena;
    le::Store32(largo.data() + 4, uint32_t(buena.size()));
    casos.push_back({"longitud que no cuadra", largo});
    // Flipped bytes where the reader can tell: the tags that hold the world's and the entities' records.
    for (const char* etiqueta : {"MUND", "BICH", "COMP", "LIST"}) {
        const auto i = std::search(buena.begin(), buena.end(), etiqueta, etiqueta + 4);
        ASSERT_NE(i, buena.end()) << etiqueta;
        std::vector<uint8_t> invertido = buena;
        invertido[size_t(i - buena.begin())] ^= 0xFF;
        casos.push_back({etiqueta, invertido});
    }
    for (const Caso& c : casos) {
        Escribe("MALA.SAV", c.bytes);
        EXPECT_EQ(mision->LoadPartida("MALA.SAV"), 1) << c.nombre;
        SigueIgual(c.nombre);
    }
    EXPECT_EQ(mision->LoadPartida("NO_EXISTE.SAV"), 1);
    SigueIgual("sin fichero");
}

// The simple save of GRABACARGASENCILLO: a save reports its result and loads back; a file that is not
// one, or is cut, fails and the running mission stays. The save is kept as the simple save's fuzz seed.
TEST_F(Partida, TheSimpleSaveReportsItsResultAndRefusesBadFiles) {
    std::ifstream f(carpeta + "/DATA/PARGLOBAL.DAT", std::ios::binary);
    std::string texto((std::istreambuf_iterator<char>(f)), {});
    const size_t lista = texto.find(".DATOS_POR_NOMBRE");
    const size_t fin = lista == std::string::npos ? lista : texto.find('(', lista);
    ASSERT_NE(fin, std::string::npos);
    texto.insert(fin + 1, " ( \"GRABACARGASENCILLO\" \"INT\" 1 )");
    Escribe("DATA/PARGLOBAL.DAT", texto);
    parametros = CParametrosGlobales();
    parametros.Load();
    ASSERT_TRUE(IsGuardadoSencillo());
    Demo(10);
    ASSERT_EQ(mision->SavePartida("SENCILLA.SAV"), 0);
    const std::vector<uint8_t> buena = Lee("SENCILLA.SAV");
    ASSERT_FALSE(buena.empty());
    CompruebaSemillaFuzz("fuzz_guardado_sencillo", "demo", {}, buena);
    for (const std::vector<uint8_t>& mala :
         {std::vector<uint8_t>{}, std::vector<uint8_t>(buena.size(), 0x41),
          std::vector<uint8_t>(buena.begin(), buena.begin() + long(buena.size() / 2))}) {
        Escribe("MALA.SAV", mala);
        EXPECT_EQ(mision->LoadPartida("MALA.SAV"), 1);
        EXPECT_TRUE(mision->IsInicializada());
    }
    EXPECT_EQ(mision->LoadPartida("SENCILLA.SAV"), 0);
    EXPECT_TRUE(mision->IsInicializada());
    EXPECT_EQ(mision->SavePartida(""), 1) << "a file that cannot be written is a failure";
}

// Every cut of a real save, its length word mended so that the reader goes as deep as the bytes
// allow: each fails cleanly and the running mission stays.
TEST_F(Partida, EveryTruncationOfARealSaveFailsCleanly) {
    Demo(50);
    const std::vector<uint8_t> buena = Guarda();
    const std::vector<uint8_t> enCurso = buena;
    // The stride keeps the sweep short under the sanitizers while touching every part of the file.
    ParaCadaCorte(buena, 400, [&](size_t n, const std::vector<uint8_t>& corta) {
        Escribe("CORTA.SAV", corta);
        ASSERT_EQ(mision->LoadPartida("CORTA.SAV"), 1) << n;
        ASSERT_TRUE(mision->IsInicializada()) << n;
    });
    EXPECT_EQ(Guarda(), enCurso);
}

// The running mission's statistics travel in the saved game: a loaded game's score keeps the counts it
// had; a file cut inside them is refused and the running counts stay; without a running mission's
// statistics the saved block is read and dropped. ZELMAR_ESCRIBE_SEMILLAS keeps the file as a seed of
// the saved-game fuzz target.
TEST_F(Partida, TheStatisticsTravelWithTheSavedGameAndACutInThemIsRefused) {
    CEstadisticasMision est;
    est.Load(0);
    g_pEstadisticasMision = &est;
    struct Suelta {
        ~Suelta() { g_pEstadisticasMision = nullptr; }
    } suelta;
    Demo(50);
    est.AddAlarma();
    est.AddDisparo(0);
    est.AddDisparo(0);
    est.AddVisto();
    est.CuentaBaja(0, 1, true, 0);
    ASSERT_EQ(mision->SavePartida("E.SAV"), 0) << Ultimas();
    const std::vector<uint8_t> buena = Lee("E.SAV");
    std::vector<uint8_t> bloque;
    est.Write(bloque);
    const auto i = std::search(buena.begin(), buena.end(), bloque.begin(), bloque.end());
    ASSERT_NE(i, buena.end()) << "the saved game holds the statistics' block";
    const CEstadisticasMision guardadas = est;

    est.Load(0);
    est.AddAlarma(); // the running mission's counts differ from the saved ones
    const CEstadisticasMision enCurso = est;
    const size_t inicio = size_t(i - buena.begin());
    for (size_t n = inicio; n <= inicio + bloque.size(); n += 101) {
        Escribe("CORTA.SAV", PartidaCortada(buena, n));
        ASSERT_EQ(mision->LoadPartida("CORTA.SAV"), 1) << n;
        ASSERT_TRUE(est == enCurso) << "cut at " << n;
    }

    ASSERT_EQ(Nueva().LoadPartida("E.SAV"), 0) << Ultimas();
    EXPECT_TRUE(est == guardadas);
    EXPECT_EQ(est.GetDisparos(0), 2);
    EXPECT_EQ(est.GetBajasTotales(0), 1);
    EXPECT_EQ(Guarda(), buena) << "saved again, the same bytes";
    if (std::getenv("ZELMAR_ESCRIBE_SEMILLAS")) {
        const fs::path carpeta = fs::path(ZELMAR_SOURCE_DIR) / "tests/fuzz/semillas/fuzz_partida";
        std::ofstream(carpeta / "demo_estadisticas", std::ios::binary)
            .write(reinterpret_cast<const char*>(buena.data()), std::streamsize(buena.size()));
    }

    g_pEstadisticasMision = nullptr;
    ASSERT_EQ(Nueva().LoadPartida("E.SAV"), 0) << Ultimas();
}

// A large file whose header says it is a saved game of another length is refused by that header,
// before anything of the rest is read into memory.
TEST_F(Partida, AHugeFileIsRefusedByItsHeaderWithoutReadingIt) {
    Demo(5);
    const std::string ruta = carpeta + "/GRANDE.SAV";
    {
        uint8_t cabecera[8];
        le::Store32(cabecera, 0x54564153u); // "SAVT"
        le::Store32(cabecera + 4, 1000);
        std::ofstream f(ruta, std::ios::binary);
        f.write(reinterpret_cast<const char*>(cabecera), sizeof cabecera);
    }
    fs::resize_file(ruta, uint64_t(1) << 30); // a sparse gigabyte
    rusage antes{}, despues{};
    getrusage(RUSAGE_SELF, &antes);
    EXPECT_EQ(mision->LoadPartida("GRANDE.SAV"), 1);
    getrusage(RUSAGE_SELF, &despues);
    EXPECT_TRUE(TrazaContiene("su longitud no es la del fichero")) << Ultimas();
    EXPECT_LT(despues.ru_maxrss - antes.ru_maxrss, 128 * 1024) << "kB more at the peak for a refused file";
    EXPECT_TRUE(mision->IsInicializada());
}

// A file whose header passes (it says "SAVT" and its own length): one larger than any save the game
// writes is refused by its size before anything of it is read, and one within that bound is parsed as
// it is read, a piece at a time, so that its junk tail is found without the file ever being held whole.
TEST_F(Partida, ASaveWhoseHeaderPassesIsBoundedAndReadInPieces) {
    Demo(5);
    const std::vector<uint8_t> buena = Guarda();
    const auto Prepara = [&](const char* nombre, uint64_t largo) {
        const std::string ruta = carpeta + "/" + nombre;
        {
            std::ofstream f(ruta, std::ios::binary);
            f.write(reinterpret_cast<const char*>(buena.data()), std::streamsize(buena.size() - 4));
        }
        fs::resize_file(ruta, largo); // sparse: the tail costs no disk
        uint8_t cabecera[4];
        le::Store32(cabecera, uint32_t(largo - 8));
        std::fstream f(ruta, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(4);
        f.write(reinterpret_cast<const char*>(cabecera), 4); // the mission id at the end reads 0: the demo's
    };
    // Bytes this process has read from files so far.
    const auto Leidos = [] {
        std::ifstream io("/proc/self/io");
        std::string clave;
        uint64_t valor = 0;
        while (io >> clave >> valor)
            if (clave == "rchar:") return valor;
        return uint64_t(0);
    };

    Prepara("GRANDE.SAV", uint64_t(1) << 30);
    rusage antes{}, despues{};
    getrusage(RUSAGE_SELF, &antes);
    uint64_t leidos = Leidos();
    EXPECT_EQ(mision->LoadPartida("GRANDE.SAV"), 1);
    getrusage(RUSAGE_SELF, &despues);
    EXPECT_TRUE(TrazaContiene("partida GRANDE.SAV no cargada: es mayor que cualquier partida")) << Ultimas();
    EXPECT_LT(despues.ru_maxrss - antes.ru_maxrss, 128 * 1024) << "kB more at the peak for a refused file";
    EXPECT_LT(Leidos() - leidos, uint64_t(1) << 20);
    EXPECT_TRUE(mision->IsInicializada());

    // What a good load reads (the save and the mission's own files), then the same save with a long tail.
    Escribe("BUENA.SAV", buena);
    leidos = Leidos();
    ASSERT_EQ(mision->LoadPartida("BUENA.SAV"), 0) << Ultimas();
    const uint64_t buenaLee = Leidos() - leidos;
    Prepara("COLA.SAV", 48u << 20);
    leidos = Leidos();
    EXPECT_EQ(mision->LoadPartida("COLA.SAV"), 1);
    EXPECT_TRUE(TrazaContiene("Mision: partida COLA.SAV no cargada: sus datos no se leen")) << Ultimas();
    // A failed load reads the mission's files twice: for the saved game and for the running one it
    // gives back; the 48 MB of the file are never among them.
    EXPECT_LT(Leidos() - leidos, 2 * buenaLee + (uint64_t(4) << 20))
        << "the parse stops at the junk, and so does the reading";
    EXPECT_TRUE(mision->IsInicializada());
    EXPECT_EQ(Guarda(), buena);
}

// A write past the process's file-size limit is a failed save that names the system's reason, and the
// previous save stays whole.
TEST_F(Partida, AWritePastTheFileSizeLimitFailsTheSaveWithItsReason) {
    Demo(5);
    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
    const std::vector<uint8_t> anterior = Lee("QS.SAV");
    ASSERT_GT(anterior.size(), 8192u);
    mision->Tick(true);
    struct Limite {
        rlimit antes{};
        Limite() {
            getrlimit(RLIMIT_FSIZE, &antes);
            rlimit l = antes;
            l.rlim_cur = 4096;
            setrlimit(RLIMIT_FSIZE, &l);
        }
        ~Limite() { setrlimit(RLIMIT_FSIZE, &antes); }
    };
    int32_t r;
    {
        Limite limite;
        r = mision->SavePartida("QS.SAV");
    }
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(TrazaContiene("Mision: partida QS.SAV grabada tras 6 ticks: falla: File too large")) << Ultimas();
    EXPECT_EQ(Lee("QS.SAV"), anterior);
    EXPECT_EQ(mision->SavePartida("QS.SAV"), 0) << "the next save, within the limit, is written";
}

// Counters that a saved game brings back at the top of their range (the mission's and the world's
// tick counts): the next ticks keep them there without overflowing, and a save made after them loads.
TEST_F(Partida, CountersSavedAtTheirLimitsStepSafelyAndSaveAgain) {
    Demo(50);
    std::vector<uint8_t> bytes = Guarda();
    // The mission's block: its tick count, then its tick rate.
    const uint8_t misionTicks[8] = {50, 0, 0, 0, 25, 0, 0, 0};
    const auto m =
        std::search(bytes.begin() + 8, bytes.end(), std::begin(misionTicks), std::end(misionTicks));
    ASSERT_NE(m, bytes.end());
    le::Store32(&*m, uint32_t(INT32_MAX));
    // The world's record: its mini map's name (31 bytes), one byte, then its tick count.
    const char mini[] = "MINIDEMO";
    const auto w = std::search(bytes.begin(), bytes.end(), mini, mini + 8);
    ASSERT_NE(w, bytes.end());
    uint8_t* mundoTicks = &*w + 31 + 1;
    ASSERT_EQ(le::LoadI32(mundoTicks), GetMundo()->GetNumTicks());
    le::Store32(mundoTicks, uint32_t(INT32_MAX));
    Escribe("TOPE.SAV", bytes);

    ASSERT_EQ(Nueva().LoadPartida("TOPE.SAV"), 0) << Ultimas();
    EXPECT_EQ(mision->GetTicks(), INT32_MAX);
    Hashes(3);
    EXPECT_EQ(mision->GetTicks(), INT32_MAX);
    EXPECT_EQ(GetMundo()->GetNumTicks(), INT32_MAX);
    ASSERT_EQ(mision->SavePartida("OTRA.SAV"), 0) << Ultimas();
    ASSERT_EQ(Nueva().LoadPartida("OTRA.SAV"), 0) << Ultimas();
    EXPECT_EQ(mision->GetTicks(), INT32_MAX);
}

// A key that should hold a text or a number and holds a list: the file does not load, the trace names
// it and the key, and nothing reads the text a list does not have.
TEST_F(Partida, AKeyOfTheWrongKindIsALoadErrorNamingTheFileAndTheKey) {
    const std::string mis = carpeta + "/DATA/MISIONES/DEMO/DEMO.MIS";
    std::ifstream f(mis, std::ios::binary);
    const std::string original{std::istreambuf_iterator<char>(f), {}};
    const struct {
        const char *donde, *anadido, *clave;
    } casos[] = {
        {".INTENDENCIA [", " .VARIABLES ( [ .VAR ( ) ] )", "VAR"},
        {".INTENDENCIA [", " .VARIABLES ( [ .VAR V .TIPO STR .VALOR ( ) ] )", "VALOR"},
        {".LISTA_ALARMAS (", " [ .NOMBRE ( ) .TIEMPO 5 ]", "NOMBRE"},
        {"( OperLanzaEvento [ .EVENTO SALI ] )",
         " ( OperInsEnInventario [ .BICHO ( ) .BICHO_CONTENEDOR SOLDADO_1 ] )", "BICHO"},
    };
    for (const auto& c : casos) {
        std::string texto = original;
        const size_t i = texto.find(c.donde);
        ASSERT_NE(i, std::string::npos) << c.donde;
        texto.insert(i + strlen(c.donde), c.anadido);
        Escribe("DATA/MISIONES/DEMO/DEMO.MIS", texto);
        trazas.clear();
        EXPECT_TRUE(Nueva().LoadMIS(0, true)) << c.anadido;
        EXPECT_FALSE(mision->IsInicializada());
        EXPECT_TRUE(TrazaContiene((std::string("DEMO.MIS no se carga: la clave ") + c.clave).c_str()))
            << c.anadido << "\n"
            << Ultimas();
    }
    Escribe("DATA/MISIONES/DEMO/DEMO.MIS", original);
    EXPECT_FALSE(Nueva().LoadMIS(0, true)) << Ultimas();

    // The crowd file: its tables are not kept, as when the file is missing.
    std::ifstream fc(carpeta + "/DATA/PARAMETRICA/CHUSMA.DAT", std::ios::binary);
    std::string chusma{std::istreambuf_iterator<char>(fc), {}};
    const size_t j = chusma.find(".CADENCIA");
    ASSERT_NE(j, std::string::npos);
    chusma.insert(j, ".MUNICION_FINITA ( ) ");
    Escribe("DATA/PARAMETRICA/CHUSMA.DAT", chusma);
    CTablasSoldados::Free();
    EXPECT_EQ(CTablasSoldados::LoadFichero("CHUSMA.DAT"), 1);
    EXPECT_FALSE(CTablasSoldados::IsCargada());
    EXPECT_TRUE(TrazaContiene("CHUSMA.DAT no se carga: la clave MUNICION_FINITA")) << Ultimas();
}

} // namespace

// The animals of both demo missions, saved while frightened by a blast's noise (the field's birds flying
// up, the village's dog running off and its gull circling), load into a fresh mission that saves the same
// bytes and goes on alike.
TEST_F(Partida, FrightenedAnimalsSavedAndLoadedGoOnAlike) {
    ASSERT_NO_FATAL_FAILURE(ConPueblo());
    const struct {
        int32_t mision;
        const char* animal;
        float cerca[2];
    } casos[] = {{0, "PAJARO_1", {130, 120}}, {1, "PERRO_1", {240, 150}}};
    for (const auto& c : casos) {
        ASSERT_FALSE(Nueva().LoadMIS(c.mision, true)) << Ultimas();
        for (int i = 0; i < 20; i++)
            mision->Tick(true);
        CMundo* m = GetMundo();
        CBicho* animal = m->FindBicho(c.animal);
        CBicho* soldado = m->FindBicho("SOLDADO_1");
        ASSERT_TRUE(animal && soldado) << c.animal;
        const float antes[3] = {animal->GetPosicion()[0], animal->GetPosicion()[1], animal->GetPosicion()[2]};
        const float tiro[3] = {c.cerca[0], c.cerca[1], 0};
        ASSERT_TRUE(m->GetGestorRuidos()->AddRuido(CodigoDeTexto("EXPL"), tiro,
                                                   m->GetSectorBajo(animal->GetEscenario(), tiro), soldado));
        for (int i = 0; i < 15; i++)
            mision->Tick(true);
        EXPECT_NE(std::memcmp(antes, animal->GetPosicion(), sizeof antes), 0) << c.animal << " took fright";
        ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
        const std::vector<uint8_t> primera = Lee("QS.SAV");
        const std::vector<uint64_t> hashes = Hashes(200);

        CMision& otra = Nueva();
        ASSERT_EQ(otra.LoadPartida("QS.SAV"), 0) << Ultimas();
        EXPECT_TRUE(Guarda() == primera) << c.animal;
        EXPECT_EQ(Hashes(200), hashes) << c.animal;
    }
}


// A free guard on the village street hears a blast beside him: the game saved at each stage of his
// reaction (the noise just heard, turning to it, walking there, looking round), when the noise's
// listening group has been emptied again, loads into a fresh mission that saves the same bytes.
TEST_F(Partida, AFreeGuardWhoHearsABlastSavesAndReloadsTheSameBytes) {
    ASSERT_NO_FATAL_FAILURE(ConPueblo());
    const std::string mis = carpeta + "/DATA/MISIONES/PUEBLO/PUEBLO.MIS";
    std::ifstream f(mis, std::ios::binary);
    std::string texto{std::istreambuf_iterator<char>(f), {}};
    const size_t i = texto.find("      [ .TOKEN MOZO_CAMPO");
    ASSERT_NE(i, std::string::npos);
    texto.insert(i, "      [ .TOKEN GUARDIA_CALLE .POS [ .ESC PUEBLO .XYZ ( 330 150 0 ) ] .COLORPUNTOLIBRETA ALEMAN"
                    " .BANDO ALEMAN .VIDA 80 .ANGULO 0 .GESTOR_IMPACTOS [ .BLINDAJE 0 ]"
                    " .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .TIPOCOLISION PEATON .MOTOR ( MotorPeaton [ ] )"
                    " .ANIMADOR ( AnimadorHumano [ .ANIM \"SOLDADO.ANI\" .VOL ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) ] )"
                    " .VISTA ( VistaTriangular [ .AMPLITUD 60 .VELGIROCABEZA 2 ] ) .OIDO ( Oido )"
                    " .COMPORTAMIENTO ( ComporAlemanScript [ .ANIMACION [ .NOMBRE_ANI \"XP.ANI\" .ASPECTO \"Cabo\" ]"
                    " .GESTOR_MOVIMIENTO [ ] ] ) .ZONASELECCION ( Cilindro [ .RADIO 10 .ALTURA 50 ] )"
                    " .LISTAS ( SELE VISI CHOC EJEC ) ]\n");
    Escribe("DATA/MISIONES/PUEBLO/PUEBLO.MIS", texto);
    for (int espera : {2, 10, 40, 90}) {
        ASSERT_FALSE(Nueva().LoadMIS(1, true)) << Ultimas();
        for (int t = 0; t < 20; t++)
            mision->Tick(true);
        CMundo* m = GetMundo();
        CBicho* guardia = m->FindBicho("GUARDIA_CALLE");
        CBicho* soldado = m->FindBicho("SOLDADO_1");
        ASSERT_TRUE(guardia && soldado);
        auto* compor = dynamic_cast<ComporAlemanScript*>(guardia->GetComportamiento());
        ASSERT_NE(compor, nullptr);
        const float tiro[3] = {260, 150, 0};
        ASSERT_TRUE(m->GetGestorRuidos()->AddRuido(CodigoDeTexto("EXPL"), tiro,
                                                   m->GetSectorBajo(guardia->GetEscenario(), tiro), soldado));
        for (int t = 0; t < espera; t++)
            mision->Tick(true);
        if (espera >= 10) {
            EXPECT_EQ(compor->GetModo(), 2) << espera << " ticks on he reacts\n" << Ultimas();
        }
        ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
        const std::vector<uint8_t> primera = Lee("QS.SAV");
        const std::vector<std::string> antes = Recorrido(200);
        const std::vector<uint8_t> finAntes = Guarda();
        ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0) << Ultimas();
        EXPECT_TRUE(Guarda() == primera) << espera;
        EXPECT_EQ(PrimeraDiferencia(antes, Recorrido(200)), "") << "saved " << espera << " ticks after the blast";
        EXPECT_EQ(DondeDifieren(finAntes, Guarda()), "") << "saved " << espera << " ticks after the blast";
    }
}

// The first mission's crocodile, saved while it closes in on a soldier swimming beside it (or bites him),
// loads into a fresh mission that saves the same bytes and goes on alike.
TEST_F(Partida, ACrocodileHuntingASwimmerSavedAndLoadedGoesOnAlike) {
    ASSERT_FALSE(Nueva().LoadMIS(0, true)) << Ultimas();
    mision->Tick(true);
    CMundo* m = GetMundo();
    CBicho* coco = m->FindBicho("COCODRILO_1");
    CBicho* soldado = m->FindBicho("SOLDADO_1");
    ASSERT_TRUE(coco && soldado);
    auto* compor = dynamic_cast<ComporCocodrilo*>(coco->GetComportamiento());
    ASSERT_NE(compor, nullptr);
    const float agua[3] = {600, 175, -10};
    CSector* sector = m->GetSectorBajo(coco->GetEscenario(), agua);
    ASSERT_NE(sector, nullptr);
    soldado->SetPosicion(agua, sector, 0);
    int t = 0;
    while (t++ < 60 && compor->GetEstado() != ComporCocodrilo::ACOSANDO &&
           compor->GetEstado() != ComporCocodrilo::MORDIENDO)
        mision->Tick(true);
    ASSERT_TRUE(compor->GetEstado() == ComporCocodrilo::ACOSANDO || compor->GetEstado() == ComporCocodrilo::MORDIENDO)
        << Ultimas();
    EXPECT_EQ(compor->GetPresa(), soldado);
    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
    const std::vector<uint8_t> primera = Lee("QS.SAV");
    const std::vector<uint64_t> hashes = Hashes(200);

    CMision& otra = Nueva();
    ASSERT_EQ(otra.LoadPartida("QS.SAV"), 0) << Ultimas();
    EXPECT_TRUE(Guarda() == primera);
    EXPECT_EQ(Hashes(200), hashes);
}

// The village's tank crewman holds the strategic position his script gives him; a blast he hears takes him
// from it, and he then takes it again (not merely the point he stood on). Saved on his way back, the game
// loads into a fresh mission that saves the same bytes and goes on alike.
TEST_F(Partida, TheVillageTankCrewmanTakenFromHisScriptedPositionTakesItAgain) {
    ASSERT_NO_FATAL_FAILURE(ConPueblo());
    const std::string mis = carpeta + "/DATA/MISIONES/PUEBLO/PUEBLO.MIS";
    std::ifstream f(mis, std::ios::binary);
    std::string texto{std::istreambuf_iterator<char>(f), {}};
    // He hears, holds a position of the bank by a script of his group, and his group launches it.
    const struct {
        const char *tras, *nuevo;
    } cambios[] = {
        {".PUEDE_CONDUCIR ( TANQUE )", " .OIDO ( Oido )"},
        {".BANCOPOSICIONES (", " [ .NOMBRE PUESTO_TANQUISTA .POS [ .ESC PUEBLO .XYZ ( 300 400 0 ) ] .ANGULO 90 ]"},
        {".SCRIPTS ( [ .NOMBRE MONTA .SIMPLE 0 .ORDENES ( ! ENTRA_EN_HABITACULO TANQUE_VIA ! ESPERAR_INFINITO ) ]",
         " [ .NOMBRE GUARDIA .SIMPLE 0 .FLAGS_REACTIVIDAD ( REACTIVO_OIR_SONIDOS ) .ORDENES ( ! IRAPOSP PUESTO_TANQUISTA"
         " ! ESPERAR_INFINITO ) ]"},
        {"! ON_GOTO ALARMA ( EVENTO TANQ )", " ! LANZAR_SCRIPT GUARDIA ( MIEMBRO TANQUISTA_1 )"},
    };
    for (const auto& c : cambios) {
        const size_t i = texto.find(c.tras);
        ASSERT_NE(i, std::string::npos) << c.tras;
        texto.insert(i + std::strlen(c.tras), c.nuevo);
    }
    Escribe("DATA/MISIONES/PUEBLO/PUEBLO.MIS", texto);
    ASSERT_FALSE(Nueva().LoadMIS(1, true)) << Ultimas();
    CMundo* m = GetMundo();
    CBicho* tanquista = m->FindBicho("TANQUISTA_1");
    CBicho* soldado = m->FindBicho("SOLDADO_1");
    ASSERT_TRUE(tanquista && soldado);
    CPosicionEstrategica* puesto = BuscaPosicionEstrategica("PUESTO_TANQUISTA");
    ASSERT_NE(puesto, nullptr);
    int t = 0;
    while (t++ < 300 && puesto->ocupante != tanquista)
        mision->Tick(true);
    ASSERT_EQ(puesto->ocupante, tanquista) << Ultimas();
    const float tiro[3] = {330, 340, 0};
    ASSERT_TRUE(m->GetGestorRuidos()->AddRuido(CodigoDeTexto("EXPL"), tiro,
                                               m->GetSectorBajo(tanquista->GetEscenario(), tiro), soldado));
    auto vuelve = [&] {
        for (const std::string& l : trazas)
            if (l.find("Soldado TANQUISTA_1: vuelve a su posicion PUESTO_TANQUISTA") != std::string::npos) return true;
        return false;
    };
    t = 0;
    while (t++ < 1500 && !vuelve())
        mision->Tick(true);
    ASSERT_TRUE(vuelve()) << [&] {
        std::string r;
        for (const std::string& l : trazas)
            if (l.find("TANQUISTA_1") != std::string::npos) r += l + "\n";
        return r;
    }();
    for (int i = 0; i < 5; i++)
        mision->Tick(true);
    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
    const std::vector<uint8_t> primera = Lee("QS.SAV");
    const std::vector<uint64_t> hashes = Hashes(200);
    EXPECT_EQ(puesto->ocupante, tanquista) << "back at his position";
    EXPECT_LT(std::hypot(tanquista->GetPosicion()[0] - 300.0f, tanquista->GetPosicion()[1] - 400.0f), 6.0f);
    ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0) << Ultimas();
    EXPECT_TRUE(Guarda() == primera);
    EXPECT_EQ(Hashes(200), hashes);
}

// The village's paratrooper waits out of the world's lists for the script's event, drops from 1500 above
// his drop point a random 1 to 100 ticks after it, lands, crumples his canopy and takes his post; his
// drop's record, taken in the air, reads back to the same bytes and refuses every cut.
TEST_F(Partida, TheVillageParatrooperDropsOnTheScriptsEventAndLands) {
    ASSERT_NO_FATAL_FAILURE(ConPueblo());
    ASSERT_FALSE(Nueva().LoadMIS(1, true)) << Ultimas();
    CBicho* b = GetMundo()->FindBicho("PARACAIDISTA_1");
    auto* soldado = b ? dynamic_cast<ComporAlemanScript*>(b->GetComportamiento()) : nullptr;
    ASSERT_NE(soldado, nullptr);
    CParacaidistaSoldado* p = soldado->GetParacaidista();
    ASSERT_NE(p, nullptr);
    constexpr uint16_t listas = CMundo::CAT_SELE | CMundo::CAT_VISI | CMundo::CAT_CHOC;
    int evento = -1, caida = -1, suelo = -1;
    bool probado = false;
    for (int t = 1; t <= 500 && p->GetPaso() != CParacaidistaSoldado::PASO_TERMINADO; ++t) {
        mision->Tick(true);
        if (p->GetPaso() <= CParacaidistaSoldado::PASO_RETARDO) {
            EXPECT_EQ(b->m_categoriasMundo & listas, 0) << t;
            EXPECT_EQ(soldado->GetModo(), CParacaidistaSoldado::MODO_PARACAIDAS);
        }
        if (evento < 0 && p->GetPaso() == CParacaidistaSoldado::PASO_RETARDO) {
            evento = t;
            EXPECT_GE(p->GetRetardo(), 1);
            EXPECT_LE(p->GetRetardo(), 100);
        }
        if (caida < 0 && p->GetPaso() == CParacaidistaSoldado::PASO_CAYENDO) {
            caida = t;
            EXPECT_NEAR(b->GetPosicion()[2], 1500.0f, 0.01f);
        }
        if (suelo < 0 && p->IsAterrizado()) suelo = t;
        if (!probado && caida > 0 && t == caida + 60) {
            probado = true;
            CFlujoPrueba escrito;
            ASSERT_EQ(p->Serialize(1, &escrito), 0);
            const std::vector<uint8_t>& datos = escrito.Datos();
            CParacaidistaSoldado leido;
            CFlujoPrueba lectura(datos);
            ASSERT_EQ(leido.Serialize(0, &lectura), 0);
            CFlujoPrueba reescrito;
            ASSERT_EQ(leido.Serialize(1, &reescrito), 0);
            EXPECT_TRUE(reescrito.Datos() == datos);
            for (size_t n = 0; n < datos.size(); ++n) {
                CParacaidistaSoldado corto;
                CFlujoPrueba c(std::vector<uint8_t>(datos.begin(), datos.begin() + std::ptrdiff_t(n)));
                EXPECT_NE(corto.Serialize(0, &c), 0) << "cut at " << n;
            }
        }
    }
    EXPECT_GE(evento, 24) << "the event of tick 25 arms the jump";
    EXPECT_LE(evento, 27);
    ASSERT_GT(caida, evento);
    EXPECT_LE(caida - evento, 100);
    EXPECT_EQ(suelo - caida, 177) << Ultimas();
    ASSERT_EQ(p->GetPaso(), CParacaidistaSoldado::PASO_TERMINADO) << Ultimas();
    EXPECT_NE(soldado->GetModo(), CParacaidistaSoldado::MODO_PARACAIDAS);
    EXPECT_EQ(b->m_categoriasMundo & listas, listas);
    EXPECT_NEAR(b->GetPosicion()[2], 0.0f, 0.01f);
    EXPECT_NEAR(b->GetPosicion()[0], 50.0f, 0.5f);
    ASSERT_NE(p->GetParacaidas(), nullptr);
    EXPECT_TRUE(p->GetParacaidas()->IsTerminado());
}

// The village's street patrol, saved at many moments of its round (walking, waiting at an end, turning,
// and, once it has seen the player's soldier standing at the street's west end, chasing and searching),
// loads into a fresh mission that saves the same bytes and goes on alike.
TEST_F(Partida, TheVillagePatrolSavedAtAnyMomentGoesOnAlike) {
    ASSERT_NO_FATAL_FAILURE(ConPueblo());
    for (int t = 10; t < 900; t += 37) {
        ASSERT_FALSE(Nueva().LoadMIS(1, true)) << Ultimas();
        for (int i = 0; i < t; i++)
            mision->Tick(true);
        ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
        const std::vector<uint8_t> primera = Lee("QS.SAV");
        const std::vector<uint64_t> hashes = Hashes(200);
        CMision& otra = Nueva();
        ASSERT_EQ(otra.LoadPartida("QS.SAV"), 0) << Ultimas();
        EXPECT_TRUE(Guarda() == primera) << t;
        const std::vector<uint64_t> luego = Hashes(200);
        size_t k = 0;
        while (k < luego.size() && luego[k] == hashes[k])
            k++;
        EXPECT_EQ(k, luego.size()) << "saved at " << t << " differs from tick " << k;
    }
}

// The village's street patrol waiting at the street's east end: the soldier creeps up behind a man of its
// last rank and knocks him out. He falls out of the column and lies there while the others go on without
// him (the blow's noise and the soldier bring them round), and a game saved while he lies stunned goes on
// alike.
TEST_F(Partida, AVillagePatrolSoldierKnockedOutIsLeftBehindAndThePatrolGoesOn) {
    ASSERT_NO_FATAL_FAILURE(ConPueblo());
    ASSERT_FALSE(Nueva().LoadMIS(1, true)) << Ultimas();
    CMundo* m = GetMundo();
    CBicho* soldado = m->FindBicho("SOLDADO_1");
    CBicho* ultimo = m->FindBicho("PATRULLA_CALLE_1_0");
    ASSERT_TRUE(soldado && ultimo);
    auto* compor = dynamic_cast<ComporPatrullero*>(ultimo->GetComportamiento());
    ASSERT_NE(compor, nullptr);
    auto* patrulla = dynamic_cast<EntePatrulla*>(compor->GetPatrulla());
    ASSERT_NE(patrulla, nullptr);
    int t = 0;
    for (; t < 400 && patrulla->GetEstado() != EntePatrulla::EP_RUTA_ESPERAR; t++)
        mision->Tick(true);
    ASSERT_EQ(patrulla->GetEstado(), EntePatrulla::EP_RUTA_ESPERAR) << Ultimas();
    ASSERT_EQ(patrulla->GetNumMiembros(), 5);
    const float detras[3] = {ultimo->GetPosicion()[0] - 30.0f, ultimo->GetPosicion()[1], 0.0f};
    soldado->SetPosicion(detras, m->GetSectorBajo(soldado->GetEscenario(), detras), 0);
    mision->Tick(true);
    CAccionInterfazGolpear golpe;
    EXPECT_TRUE(golpe.IsAplicable(ultimo, soldado)) << "the blow tool offers the patrol's last man";
    COrdenBicho orden;
    orden.Verbo = V_ATONTA;
    orden.SetRef(0, ultimo);
    ASSERT_EQ(mision->AddOrden(soldado, orden), 0);
    for (t = 0; t < 200 && compor->GetEstado() != ComporPatrullero::E_ATONTADO; t++)
        mision->Tick(true);
    ASSERT_EQ(compor->GetEstado(), ComporPatrullero::E_ATONTADO) << Ultimas();
    EXPECT_EQ(patrulla->GetNumMiembros(), 4) << "the stunned man is out of the column";
    for (int i = 0; i < 10; i++)
        mision->Tick(true);
    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
    const std::vector<uint8_t> primera = Lee("QS.SAV");
    const float caido[2] = {ultimo->GetPosicion()[0], ultimo->GetPosicion()[1]};
    std::vector<uint64_t> hashes = Hashes(100);
    EXPECT_EQ(compor->GetEstado(), ComporPatrullero::E_ATONTADO) << "he lies stunned for the blow's time";
    EXPECT_LT(std::hypot(ultimo->GetPosicion()[0] - caido[0], ultimo->GetPosicion()[1] - caido[1]), 1.0f);
    EXPECT_NE(patrulla->GetEstado(), EntePatrulla::EP_RUTA_ESPERAR) << "the others went on without him";
    for (int32_t i = 0; i < patrulla->GetNumMiembros(); i++)
        EXPECT_NE(patrulla->GetMiembro(i), ultimo) << "he is not in the column";
    const std::vector<uint64_t> resto = Hashes(100);
    hashes.insert(hashes.end(), resto.begin(), resto.end());
    EXPECT_EQ(patrulla->GetNumMiembros(), 4);
    ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0) << Ultimas();
    EXPECT_TRUE(Guarda() == primera);
    EXPECT_EQ(Hashes(200), hashes);
    // His stun time over (250 ticks from the fall's end), he gets up, looks round and runs back to his
    // sergeant, and the patrol takes him in again.
    ultimo = GetMundo()->FindBicho("PATRULLA_CALLE_1_0");
    ASSERT_NE(ultimo, nullptr);
    compor = dynamic_cast<ComporPatrullero*>(ultimo->GetComportamiento());
    ASSERT_NE(compor, nullptr);
    patrulla = dynamic_cast<EntePatrulla*>(compor->GetPatrulla());
    ASSERT_NE(patrulla, nullptr);
    for (t = 0; t < 300 && compor->GetEstado() == ComporPatrullero::E_ATONTADO; t++)
        mision->Tick(true);
    EXPECT_EQ(compor->GetEstado(), ComporPatrullero::E_VOLVER_AL_LIDER) << Ultimas();
    for (t = 0; t < 400 && patrulla->GetIndiceMiembro(ultimo) < 0; t++)
        mision->Tick(true);
    EXPECT_GE(patrulla->GetIndiceMiembro(ultimo), 0) << Ultimas();
    EXPECT_EQ(patrulla->GetNumMiembros(), 5);
}

// A patrol soldier chases a target he lost to where his sight last held it: the player's soldier, seen
// on the street, slips behind the house (the sight keeps him a few ticks) and on to the field's west,
// out of sight from there; the two soldiers sent after him look round where he vanished, not where he is.
TEST_F(Partida, AVillagePatrolSoldierChasesALostTargetToWhereHeLastSawIt) {
    ASSERT_NO_FATAL_FAILURE(ConPueblo());
    ASSERT_FALSE(Nueva().LoadMIS(1, true)) << Ultimas();
    CMundo* m = GetMundo();
    CBicho* soldado = m->FindBicho("SOLDADO_1");
    ASSERT_NE(soldado, nullptr);
    const auto Pon = [&](float x, float y) {
        const float p[3] = {x, y, 0};
        soldado->SetPosicion(p, m->GetSectorBajo(soldado->GetEscenario(), p), 0);
    };
    const float tras[2] = {200, 345}, lejos[2] = {120, 370};
    int buscando = 0;
    for (int t = 0; t < 520; t++) {
        if (t == 300) Pon(470, 150);
        if (t == 360) Pon(tras[0], tras[1]);
        if (t == 366) Pon(lejos[0], lejos[1]);
        mision->Tick(true);
        for (const char* n : {"PATRULLA_CALLE_0_0", "PATRULLA_CALLE_1_0"}) {
            CBicho* b = m->FindBicho(n);
            auto* s = b ? dynamic_cast<ComporPatrullero*>(b->GetComportamiento()) : nullptr;
            ASSERT_NE(s, nullptr) << n;
            if (t <= 366 || s->GetEstado() != ComporPatrullero::E_MIRAR_ALREDEDOR_FUEGO) continue;
            const float* p = b->GetPosicion();
            EXPECT_LT(std::hypot(p[0] - tras[0], p[1] - tras[1]), 30.0f) << n << " at " << t;
            EXPECT_GT(std::hypot(p[0] - lejos[0], p[1] - lejos[1]), 50.0f) << n << " at " << t;
            ++buscando;
        }
    }
    EXPECT_GT(buscando, 0) << "nobody looked round where the soldier vanished";
}

// The village's farmhand strolls between his field's posts while the soldier is on the street, runs to
// the field's west post once the soldier is in the square, and a game saved while he flees goes on alike.
TEST_F(Partida, TheVillagesFarmhandFleesFromTheSoldierInTheSquareAndSavedFleeingGoesOnAlike) {
    ASSERT_NO_FATAL_FAILURE(ConPueblo());
    ASSERT_FALSE(Nueva().LoadMIS(1, true)) << Ultimas();
    CMundo* m = GetMundo();
    CBicho* mozo = m->FindBicho("MOZO_CAMPO");
    CBicho* soldado = m->FindBicho("SOLDADO_1");
    ASSERT_TRUE(mozo && soldado);
    auto* s = dynamic_cast<ComporAlemanScript*>(mozo->GetComportamiento());
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 200; i++)
        mision->Tick(true);
    EXPECT_EQ(s->GetModo(), 22) << Ultimas();
    EXPECT_EQ(s->GetDetalle(), 4) << "strolling while the soldier is on the street";
    const float plaza[3] = {350, 250, 0};
    CSector* sector = m->GetSectorBajo(soldado->GetEscenario(), plaza);
    ASSERT_NE(sector, nullptr);
    soldado->SetPosicion(plaza, sector, 0);
    int t = 0;
    while (t < 200 && !(s->GetModo() == 22 && s->GetDetalle() == 3)) {
        mision->Tick(true);
        t++;
    }
    ASSERT_LT(t, 200) << Ultimas();
    ASSERT_NE(s->GetRutina().GetPosicionHuida(), nullptr);
    EXPECT_STREQ(s->GetRutina().GetPosicionHuida()->GetNombre(), "CAMPO_OESTE_1");
    for (int i = 0; i < 10; i++)
        mision->Tick(true);
    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
    const std::vector<uint8_t> primera = Lee("QS.SAV");
    const std::vector<uint64_t> hashes = Hashes(200);
    ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0) << Ultimas();
    EXPECT_TRUE(Guarda() == primera);
    EXPECT_EQ(Hashes(200), hashes);
    mozo = GetMundo()->FindBicho("MOZO_CAMPO");
    const float dx = mozo->GetPosicion()[0] - 320.0f, dy = mozo->GetPosicion()[1] - 475.0f;
    EXPECT_LT(dx * dx + dy * dy, 15.0f * 15.0f) << "he reached the west post";
}

// The harbour squad woken by the player's soldier stepping onto the quay, saved while it surrounds him,
// walks to its positions or goes back to its route, loads into a fresh mission that saves the same
// bytes and goes on alike: the world and who holds or has reserved each strategic position (a member on
// his way to one keeps it reserved after the load).
TEST_F(Partida, TheHarbourSquadSavedMidAlarmGoesOnAlike) {
    ASSERT_NO_FATAL_FAILURE(ConPueblo());
    const auto Estado = [this](int ticks) {
        std::vector<std::string> e;
        for (int i = 0; i < ticks; i++) {
            mision->Tick(true);
            std::string linea = std::to_string(GetMundo()->GetHash());
            for (const CPosicionEstrategica* p : GetPosicionesEstrategicas())
                linea += std::string(" ") + p->GetNombre() + ":" + (p->ocupante ? p->ocupante->GetNombre() : "-") +
                         "/" + (p->reservadaPor ? p->reservadaPor->GetNombre() : "-");
            if (EnteEscuadra* e = GetEscuadraDeBicho(GetMundo()->FindBicho("GUARDIA_PUERTO_1"))) {
                linea += " escuadra " + std::to_string(e->GetEstado());
                for (int32_t i = 0; i < e->GetNumMiembros(); ++i)
                    linea += std::string(" ") + (e->GetPosicionMiembro(i) ? e->GetPosicionMiembro(i)->GetNombre() : "-");
            }
            e.push_back(linea);
        }
        return e;
    };
    for (int t = 97; t <= 261; t += 41) {
        ASSERT_FALSE(Nueva().LoadMIS(1, true)) << Ultimas();
        mision->Tick(true);
        CMundo* m = GetMundo();
        CBicho* soldado = m->FindBicho("SOLDADO_1");
        ASSERT_NE(soldado, nullptr);
        const float muelle[3] = {640, 120, 0};
        soldado->SetPosicion(muelle, m->GetSectorBajo(soldado->GetEscenario(), muelle), 0);
        for (int i = 1; i < t; i++)
            mision->Tick(true);
        ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
        const std::vector<uint8_t> primera = Lee("QS.SAV");
        const std::vector<std::string> antes = Estado(200);
        CMision& otra = Nueva();
        ASSERT_EQ(otra.LoadPartida("QS.SAV"), 0) << Ultimas();
        EXPECT_TRUE(Guarda() == primera) << t;
        EXPECT_EQ(Diverge(antes, Estado(200)), "") << "saved at " << t;
    }
    EXPECT_TRUE(TrazaContiene("Escuadra ESCUADRA_PUERTO: despierta"));
    EXPECT_TRUE(TrazaContiene("Escuadra ESCUADRA_PUERTO: va al punto de la ruta"));
}

// The soldier saved with his pistol drawn comes back with it drawn: the whole game saves the same bytes,
// goes on alike for 200 ticks, and a file cut anywhere is refused.
TEST_F(Partida, ASoldierSavedWithHisPistolDrawnComesBackHoldingIt) {
    Demo(10);
    CBicho* s = GetMundo()->FindBicho("SOLDADO_1");
    ASSERT_NE(s, nullptr);
    auto* compor = dynamic_cast<ComporUsuario*>(s->GetComportamiento());
    ASSERT_NE(compor, nullptr);
    COrdenBicho orden;
    orden.Verbo = V_DESENFUNDA_PISTOLA;
    ASSERT_EQ(mision->AddOrden(s, orden), 0);
    for (int i = 0; i < 100 && !(compor->GetArmaEnMano() && compor->GetArmaEnMano()->IsDesenfundada()); i++)
        mision->Tick(true);
    ASSERT_TRUE(compor->GetArmaEnMano() && compor->GetArmaEnMano()->IsDesenfundada()) << Ultimas();
    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
    const std::vector<uint8_t> primera = Lee("QS.SAV");
    const std::vector<uint64_t> antes = Hashes(200);

    ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0) << Ultimas();
    s = GetMundo()->FindBicho("SOLDADO_1");
    compor = dynamic_cast<ComporUsuario*>(s->GetComportamiento());
    ASSERT_TRUE(compor && compor->GetArmaEnMano());
    EXPECT_TRUE(compor->GetArmaEnMano()->IsDesenfundada());
    EXPECT_EQ(compor->GetArmaEnMano()->GetArmaActual(), CArmaEnMano::ARMA_PISTOLA);
    EXPECT_EQ(Guarda(), primera);
    EXPECT_EQ(Hashes(200), antes);

    CompruebaCortes(primera);
}

// What only the local player sees or hears: the held highlight keys, the effects and music volumes and
// the listener. The same game played with any of them otherwise saves the same bytes at every tick.
TEST_F(Partida, TheLocalViewAndVolumesLeaveTheSaveAsItIs) {
    auto Partida = [&](const std::function<void(int)>& vista) {
        std::vector<std::vector<uint8_t>> saves;
        Demo(0);
        // The game screen entered: the music follows the view from here.
        mision->OnEnterPantalla();
        for (int t = 1; t <= 120; t++) {
            vista(t);
            mision->Tick(true);
            if (t % 40 == 0) saves.push_back(Guarda());
        }
        resalte::SetOpciones(0);
        return saves;
    };
    const std::vector<std::vector<uint8_t>> base = Partida([](int) {});
    const struct {
        const char* que;
        std::function<void(int)> vista;
    } casos[] = {
        {"highlight keys held from tick 10 to 90",
         [](int t) {
             resalte::SetOpciones(t >= 10 && t < 90 ? resalte::OBJETOS | resalte::OBJETOS_B |
                                                          resalte::ENEMIGOS | resalte::AMIGOS
                                                    : 0);
         }},
        {"effects volume off",
         [&](int t) {
             if (t == 1) mision->SetVolumenEfectos(0.0f);
         }},
        {"effects volume low",
         [&](int t) {
             if (t == 1) mision->SetVolumenEfectos(0.15f);
         }},
        {"music volume low",
         [&](int t) {
             if (t == 1) mision->SetVolumenMusica(0.05f);
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const std::vector<std::vector<uint8_t>> otra = Partida(c.vista);
        ASSERT_EQ(otra.size(), base.size());
        for (size_t i = 0; i < base.size(); i++)
            EXPECT_EQ(DondeDifieren(base[i], otra[i]), "") << "save " << i;
    }
}

// A decoy switched on in the tick of the save: its noise is not yet in the noise manager's live list,
// and comes back all the same, the very noise it made.
TEST_F(Partida, ADecoySwitchedOnAsTheGameIsSavedComesBackWithItsNoise) {
    ASSERT_NO_FATAL_FAILURE(ConPueblo());
    ASSERT_FALSE(Nueva().LoadMIS(1, true)) << Ultimas();
    mision->Tick(true);
    auto Senuelo = [&] {
        CBicho* b = GetMundo()->FindBicho("SENUELO_1");
        return b ? dynamic_cast<ComporSenuelo*>(b->GetComportamiento()) : nullptr;
    };
    ComporSenuelo* s = Senuelo();
    ASSERT_NE(s, nullptr);
    GetMundo()->FindBicho("SENUELO_1")->RecibeMensajeComportamiento(AUManejarSenuelo::MSG_ENCIENDE, nullptr);
    ASSERT_NE(s->m_datos.ruido, nullptr);
    const int32_t id = s->m_datos.ruido->id;
    const std::vector<uint8_t> primera = Guarda();
    Escribe("SENUELO.SAV", primera);
    ASSERT_EQ(Nueva().LoadPartida("SENUELO.SAV"), 0) << Ultimas();
    s = Senuelo();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->m_datos.ruido, nullptr);
    EXPECT_EQ(s->m_datos.ruido->id, id);
    EXPECT_EQ(Guarda(), primera);
}

// Drawn and holstered again, the pistol leaves his hand: the loaded game has nothing in it either, not
// the first firearm he carries, and saves the same bytes.
TEST_F(Partida, ASoldierWhoHolsteredHisPistolComesBackWithNothingInHand) {
    Demo(10);
    CBicho* s = GetMundo()->FindBicho("SOLDADO_1");
    ASSERT_NE(s, nullptr);
    auto* compor = dynamic_cast<ComporUsuario*>(s->GetComportamiento());
    ASSERT_TRUE(compor && compor->GetArmaEnMano());
    const CArmaEnMano* arma = compor->GetArmaEnMano();
    COrdenBicho orden;
    orden.Verbo = V_DESENFUNDA_PISTOLA;
    ASSERT_EQ(mision->AddOrden(s, orden), 0);
    for (int i = 0; i < 100 && !arma->IsDesenfundada(); i++)
        mision->Tick(true);
    ASSERT_TRUE(arma->IsDesenfundada()) << Ultimas();
    orden.Verbo = V_ENFUNDA_ARMA;
    ASSERT_EQ(mision->AddOrden(s, orden), 0);
    for (int i = 0; i < 100 && arma->GetArmaActual() != 0; i++)
        mision->Tick(true);
    ASSERT_EQ(arma->GetArmaActual(), 0) << Ultimas();
    Hashes(5);
    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
    const std::vector<uint8_t> primera = Lee("QS.SAV");
    const std::vector<uint64_t> antes = Hashes(100);

    ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0) << Ultimas();
    s = GetMundo()->FindBicho("SOLDADO_1");
    compor = dynamic_cast<ComporUsuario*>(s->GetComportamiento());
    ASSERT_TRUE(compor && compor->GetArmaEnMano());
    EXPECT_EQ(compor->GetArmaEnMano()->GetArmaActual(), 0);
    EXPECT_FALSE(compor->GetArmaEnMano()->IsDesenfundada());
    EXPECT_EQ(Guarda(), primera);
    EXPECT_EQ(Hashes(100), antes);
}

// A guard's weapon list raises its change stamp every tick: saved at the largest stamp the game loads and
// runs on; a negative stamp is none a game holds, and the load is refused with its reason.
TEST_F(Partida, AGuardsWeaponListStampsAreRangeCheckedOnLoad) {
    Demo(50);
    CBicho* cabo = GetMundo()->FindBicho("CENTINELA_2");
    ASSERT_NE(cabo, nullptr);
    auto* compor = dynamic_cast<ComporAlemanScript*>(cabo->GetComportamiento());
    ASSERT_NE(compor, nullptr);
    CFlujoPrueba lista;
    ASSERT_EQ(const_cast<CListaArmasDisparo&>(compor->GetDisparo().GetListaArmas()).Serialize(1, &lista), 0);
    const std::vector<uint8_t> bytes = Guarda();
    const auto donde = std::search(bytes.begin(), bytes.end(), lista.Datos().begin(), lista.Datos().end());
    ASSERT_NE(donde, bytes.end());
    ASSERT_EQ(std::search(donde + 1, bytes.end(), lista.Datos().begin(), lista.Datos().end()), bytes.end());
    // The initialised byte and the owner as a counted text, then the change stamp.
    const size_t sello = size_t(donde - bytes.begin()) + 1 + 4 + std::strlen("CENTINELA_2") + 1;
    ASSERT_GT(le::LoadI32(&bytes[sello]), 0);
    ASSERT_LE(le::LoadI32(&bytes[sello]), 50) << "raised once a tick";

    std::vector<uint8_t> tope = bytes;
    le::Store32(&tope[sello], uint32_t(INT32_MAX));
    Escribe("TOPE.SAV", tope);
    ASSERT_EQ(Nueva().LoadPartida("TOPE.SAV"), 0) << Ultimas();
    Hashes(3);
    ASSERT_EQ(mision->SavePartida("OTRA.SAV"), 0) << Ultimas();
    ASSERT_EQ(Nueva().LoadPartida("OTRA.SAV"), 0) << Ultimas();

    std::vector<uint8_t> mal = bytes;
    le::Store32(&mal[sello], uint32_t(-1));
    Escribe("MAL.SAV", mal);
    EXPECT_EQ(Nueva().LoadPartida("MAL.SAV"), 1);
    EXPECT_TRUE(TrazaContiene("Armas: sellos -1")) << Ultimas();
    CompruebaSemillaFuzz("fuzz_partida", "demo_sello_armas_negativo", {}, mal);
}

// The field sentry's trace subtype and the field's additional region travel with the game; a subtype past
// the table is refused with its reason.
TEST_F(Partida, TheTraceSubtypeAndTheAdditionalRegionsComeBackAndAreRangeChecked) {
    Demo(10);
    CBicho* cabo = GetMundo()->FindBicho("CENTINELA");
    ASSERT_NE(cabo, nullptr);
    ASSERT_EQ(cabo->m_subtipoTraza, 1);
    // The subtype's place in the save: where the sentry's record written with another subtype differs.
    CFlujoPrueba uno, dos;
    ASSERT_EQ(cabo->SerializeRegistro(1, &uno), 0);
    cabo->m_subtipoTraza = 2;
    ASSERT_EQ(cabo->SerializeRegistro(1, &dos), 0);
    cabo->m_subtipoTraza = 1;
    ASSERT_EQ(uno.Datos().size(), dos.Datos().size());
    const size_t enRegistro =
        size_t(std::mismatch(uno.Datos().begin(), uno.Datos().end(), dos.Datos().begin()).first - uno.Datos().begin());
    const std::vector<uint8_t> bytes = Guarda();
    const auto donde = std::search(bytes.begin(), bytes.end(), uno.Datos().begin(), uno.Datos().end());
    ASSERT_NE(donde, bytes.end());
    const size_t subtipo = size_t(donde - bytes.begin()) + enRegistro;
    ASSERT_EQ(le::Load32(&bytes[subtipo]), 1u);

    Escribe("BIEN.SAV", bytes);
    ASSERT_EQ(Nueva().LoadPartida("BIEN.SAV"), 0) << Ultimas();
    EXPECT_EQ(GetMundo()->FindBicho("CENTINELA")->m_subtipoTraza, 1);
    const int32_t campo = GetMundo()->GetNumEscenario("EXTERIOR");
    const CDescripcionEscenario* d = GetMundo()->GetDescEscenarios()->GetDescripcion(campo);
    ASSERT_EQ(d->GetAdicionales().size(), 1u);
    EXPECT_TRUE(d->IsEscenarioAdicional(GetMundo()->GetNumEscenario("INTERIOR")));
    ASSERT_NE(d->GetAdicionales()[0].region->seleccion[0], nullptr);
    EXPECT_EQ(d->GetAdicionales()[0].region->seleccion[0]->GetNum(), 4);
    EXPECT_EQ(Guarda(), bytes);

    std::vector<uint8_t> mal = bytes;
    le::Store32(&mal[subtipo], 7);
    Escribe("MAL.SAV", mal);
    EXPECT_EQ(Nueva().LoadPartida("MAL.SAV"), 1);
    EXPECT_TRUE(TrazaContiene("CENTINELA: subtipo de traza 7 fuera de rango")) << Ultimas();
    CompruebaSemillaFuzz("fuzz_partida", "demo_subtipo_traza_fuera", {}, mal);
}

// Damaged saves that used to load and save back another game: a post held by a unit the world does not
// know, a cable whose length is not a number, an engine's flags no engine sets, a float that is no number,
// a countdown past the longest any engine starts, an animator in a scenario the world does not have, a
// view's name with a zero inside, a soldier's stun, knock-out and idle counts where no tick leaves them, a
// car at rest waiting on a blast and its skid counted below zero, a unit's movement situation, in-use
// value, side memory, player class, and highlight countdown past what the game writes, a
// guard's main gun past any weapon's. Each is refused with its reason and the
// running game stays; each is a seed of the saved game's fuzz target.
TEST_F(Partida, DamagedValuesThatWouldSaveBackAnotherGameAreRefused) {
    Demo(50);
    const std::vector<uint8_t> buena = Guarda();
    auto Busca = [&](const std::string& texto, size_t desde = 0) {
        const auto i = std::search(buena.begin() + std::ptrdiff_t(desde), buena.end(), texto.begin(), texto.end());
        return i == buena.end() ? std::string::npos : size_t(i - buena.begin());
    };
    // A word of the floating mine's engine record, `desde` bytes past its order state, set to `valor`.
    auto DaniaMotorMina = [&](std::vector<uint8_t>& b, size_t desde, uint32_t valor) {
        const size_t clase = Busca(std::string("MotorMina\0\x01\x0e\0\0\0MINA_FLOTANTE\0", 29));
        if (clase == std::string::npos) return false;
        const size_t estado = clase + 29;
        for (size_t k = 20; k <= 40; k += 4)
            if (le::LoadI32(&b[estado + k]) != 0) return false;
        le::Store32(&b[estado + desde], valor);
        return true;
    };
    // The player's soldier's behaviour record and, in it, his stun count: where the record written with
    // another count differs.
    auto* usuario = dynamic_cast<ComporUsuario*>(GetMundo()->FindBicho("SOLDADO_1")->GetComportamiento());
    ASSERT_NE(usuario, nullptr);
    CFlujoPrueba registroUsuario, otroUsuario;
    const int32_t atontado = usuario->GetCuentaAtontado();
    ASSERT_EQ(usuario->Serialize(1, &registroUsuario), 0);
    usuario->SetCuentaAtontado(atontado + 1);
    ASSERT_EQ(usuario->Serialize(1, &otroUsuario), 0);
    usuario->SetCuentaAtontado(atontado);
    const std::vector<uint8_t>& ru = registroUsuario.Datos();
    ASSERT_EQ(ru.size(), otroUsuario.Datos().size());
    const size_t enRegistro = size_t(std::mismatch(ru.begin(), ru.end(), otroUsuario.Datos().begin()).first - ru.begin());
    // The save holds the record in its unit's chunk: the stretch round the count finds it there.
    const size_t antes = std::min<size_t>(enRegistro, 160);
    const std::string tramo(ru.begin() + long(enRegistro - antes), ru.begin() + long(std::min(ru.size(), enRegistro + 16)));
    const size_t tramoEn = Busca(tramo);
    ASSERT_NE(tramoEn, std::string::npos);
    ASSERT_EQ(Busca(tramo, tramoEn + 1), std::string::npos);
    const size_t cuentaAtontado = tramoEn + antes;
    ASSERT_EQ(le::LoadI32(&buena[cuentaAtontado]), atontado);
    // Its idle threshold and count open the record's plain fields.
    std::string ocio(8, '\0');
    le::Store32(reinterpret_cast<uint8_t*>(&ocio[0]), uint32_t(usuario->GetUmbralOcio()));
    le::Store32(reinterpret_cast<uint8_t*>(&ocio[4]), uint32_t(usuario->GetCuentaOcio()));
    const auto ocioEn = std::search(ru.begin(), ru.end(), ocio.begin(), ocio.end());
    ASSERT_NE(ocioEn, ru.end());
    ASSERT_LT(size_t(ocioEn - ru.begin()), enRegistro);
    const size_t cuentaOcio = cuentaAtontado - (enRegistro - size_t(ocioEn - ru.begin())) + 4;
    const int32_t umbralOcio = usuario->GetUmbralOcio();
    ASSERT_EQ(le::LoadI32(&buena[cuentaOcio - 4]), umbralOcio) << "the record whole in the save";
    // The car's pose logic ends with its body's block, whose skid count lies before the wheels' heights
    // and grounds, the grounds' flag, the two paddles, their flag and mark, the smoke's id and scale and
    // the closing tag.
    const size_t logica = Busca("LOGV"), cierreLogica = Busca("LOGV", logica + 4);
    ASSERT_NE(cierreLogica, std::string::npos);
    const size_t cuentaDerrape = cierreLogica - (8 * CControlRuedas::MAX_RUEDAS + 1 + 48 + 1 + 4 + 4 + 4 + 4);
    ASSERT_EQ(le::LoadI32(&buena[cuentaDerrape]), 0) << "the layout this offset assumes: a car not skidding";
    // The soldier's record: its tag and name, his place and sector, a byte, the collision word, five
    // bytes, then eight words, the two empty graph slots, the posture, an empty index, a byte and two
    // half-words before his in-use value and movement situation.
    CBicho* soldado = GetMundo()->FindBicho("SOLDADO_1");
    const size_t registro = Busca(std::string("BICH\x0a\0\0\0SOLDADO_1\0", 18));
    ASSERT_NE(registro, std::string::npos);
    const size_t valorEnUso = registro + 18 + 20 + 1 + 4 + 5 + 32 + 16 + 5;
    const size_t modoMovimiento = valorEnUso + 4;
    int32_t enUso = 0;
    soldado->GetObjetoEnUso(&enUso);
    ASSERT_EQ(le::LoadI32(&buena[registro + 18 + 20 + 1 + 4 + 5 + 12]), soldado->GetBando()) << "the record's layout";
    ASSERT_EQ(le::LoadI32(&buena[valorEnUso]), enUso);
    ASSERT_EQ(le::LoadI32(&buena[modoMovimiento]), soldado->m_modoMovimiento);
    // His face name, then four bytes and a byte before the five side memories; the two five-byte side
    // arrays, then the player class. The highlight's two countdowns lie before the colour, silhouette,
    // transfer view, speech set and two words.
    const size_t cara = Busca(std::string(soldado->m_nombreCara, 32), registro);
    ASSERT_NE(cara, std::string::npos);
    const size_t memoriaBando = cara + 32 + 4 + 1, tipoManejable = memoriaBando + 20 + 10;
    ASSERT_EQ(le::LoadI32(&buena[memoriaBando]), soldado->GetMemoriaBando(0)) << "the record's layout";
    ASSERT_EQ(le::LoadI32(&buena[tipoManejable]), soldado->m_tipoManejable) << "the record's layout";
    const size_t cuentaResaltado = cara - 4 - 4 - 1 - 4 - 1 - 3 - 1 - 4 - 4;
    ASSERT_LE(uint32_t(le::LoadI32(&buena[cuentaResaltado])), 10u) << "the record's layout";
    const struct {
        const char* semilla;
        const char* traza;
        std::function<bool(std::vector<uint8_t>&)> dania;
    } casos[] = {
        // The stun count, lowered every tick of a stun, set below where any stun ends; the count of the
        // knock-out message before it, set below none; the idle count past the threshold it starts over at.
        {"demo_usuario_atontado_negativo", "stun count -2 out of range",
         [&](std::vector<uint8_t>& b) { return le::Store32(&b[cuentaAtontado], uint32_t(-2)), true; }},
        {"demo_usuario_golpes_negativos", "knock-out message count -1 out of range",
         [&](std::vector<uint8_t>& b) { return le::Store32(&b[cuentaAtontado - 4], uint32_t(-1)), true; }},
        {"demo_usuario_ocio_pasado", "idle count 302 out of range 0..301",
         [&](std::vector<uint8_t>& b) {
             return umbralOcio == 300 && (le::Store32(&b[cuentaOcio], 302), true);
         }},
        {"demo_coche_espera_en_reposo", "blast delay 5 out of range 0..0",
         [&](std::vector<uint8_t>& b) {
             if (b[logica + 4 + 298 + 8] != 0 || le::LoadI32(&b[logica + 4 + 298 + 99]) != 0) return false;
             le::Store32(&b[logica + 4 + 298 + 99], 5);
             return true;
         }},
        // A guard's behaviour record: its tag, its state bits, weapon, mode, sub-state and alert, then his
        // calm count, which only a calm of none or for ever is copied to.
        {"demo_soldado_calma_pasada", "calm count 5 out of range -1..0",
         [&](std::vector<uint8_t>& b) {
             const size_t i = Busca("ALES");
             if (i == std::string::npos || le::LoadI32(&b[i + 24]) != 0) return false;
             le::Store32(&b[i + 24], 5);
             return true;
         }},
        {"demo_coche_derrape_negativo", "skid count -1 out of range",
         [&](std::vector<uint8_t>& b) { return le::Store32(&b[cuentaDerrape], uint32_t(-1)), true; }},
        {"demo_posicion_ocupante_desconocido", "inexistentes en la partida",
         [&](std::vector<uint8_t>& b) {
             const size_t i = Busca(std::string("VENTANA_CASA_GUARDIA\0\x0f\0\0\0CENTINELA_CASA", 39));
             if (i == std::string::npos) return false;
             b[i + 25] = 'X';
             return true;
         }},
        {"demo_cable_longitud", "a float that is not a number",
         [&](std::vector<uint8_t>& b) {
             // The cable's token, its four flag bytes, scenario, drawing word and node count, then its length.
             for (size_t i = Busca(std::string("CABLE_CAMPO\0", 12)); i != std::string::npos;
                  i = Busca(std::string("CABLE_CAMPO\0", 12), i + 1)) {
                 if (i + 32 > b.size() || le::LoadI32(&b[i + 24]) < 2 || le::LoadI32(&b[i + 24]) > 64)
                     continue;
                 le::Store32(&b[i + 28], 0x7fc00000u);
                 return true;
             }
             return false;
         }},
        // The floating mine's engine: its class, attached byte, unit, then the order state and kind, its
        // flags, its two height limits, four empty counts (contacts, overlaps, collision entries, impacts),
        // no warning zones and its countdown.
        {"demo_motor_flags_desconocidos", "flags 7fffffff desconocidos",
         [&](std::vector<uint8_t>& b) { return DaniaMotorMina(b, 8, 0x7fffffffu); }},
        {"demo_motor_altura_nan", "a float that is not a number",
         [&](std::vector<uint8_t>& b) { return DaniaMotorMina(b, 12, 0x7fc00000u); }},
        {"demo_motor_cuenta_atras", "cuenta atras -1 fuera de rango",
         [&](std::vector<uint8_t>& b) { return DaniaMotorMina(b, 40, 0xffffffffu); }},
        // The riverbed mine's animator: its 32-byte token, then 129 bytes on its scenario. Read as it
        // came, the next save lost the model's instance.
        {"demo_animador_escenario", "escenario 2147483647 inexistente",
         [&](std::vector<uint8_t>& b) {
             const size_t i = Busca(std::string("MINA_RIO") + std::string(24, '\0'));
             if (i == std::string::npos || le::LoadI32(&b[i + 129]) < 0) return false;
             le::Store32(&b[i + 129], 0x7fffffffu);
             return true;
         }},
        // The soldier's record: its tag and name, then his place, whose x is set past any world.
        {"demo_lugar_fuera_alcance", "fuera del alcance del mundo",
         [&](std::vector<uint8_t>& b) {
             const size_t i = Busca(std::string("BICH\x0a\0\0\0SOLDADO_1\0", 18));
             if (i == std::string::npos) return false;
             le::Store32(&b[i + 18], 0x7149f2cau); // 1e30
             return true;
         }},
        // The siren's record: its name as a counted text, then its audible byte, volume, code and started
        // byte, each word-aligned, and its sounding count, set where no count of ticks goes on from.
        {"demo_alarma_cuenta_enorme", "alarm count 2147483647 out of range",
         [&](std::vector<uint8_t>& b) {
             const size_t i = Busca(std::string("\x01\0\0\0\x07\0\0\0SIRENA\0", 15));
             if (i == std::string::npos) return false;
             le::Store32(&b[i + 15 + 16], 0x7fffffffu);
             return true;
         }},
        // The car's pose logic: its tag, its 298-byte data block, then its running state, whose blast
        // frames (95 bytes in) a car at rest never counts.
        {"demo_coche_explosion_en_reposo", "blast frames 5 out of range 0..0",
         [&](std::vector<uint8_t>& b) {
             const size_t i = Busca("LOGV");
             if (i == std::string::npos || b[i + 4 + 298 + 8] != 0 || le::LoadI32(&b[i + 4 + 298 + 95]) != 0)
                 return false;
             le::Store32(&b[i + 4 + 298 + 95], 5);
             return true;
         }},
        {"demo_vista_nombre_cortado", "",
         [&](std::vector<uint8_t>& b) {
             const std::string visor("V\0I\0S\0O\0R\0 \0M\0U\0N\0D\0O\0\0\0", 24);
             const size_t i = Busca(visor);
             if (i == std::string::npos) return false;
             b[i + 10] = 0;
             return true;
         }},
        // A unit's plain words past anything the game writes: a movement situation past carrying the heavy
        // gun, an in-use value past a door's, a side's memory past its full time, a player class and a
        // highlight countdown past theirs.
        {"demo_bicho_modo_movimiento", "movement mode 47 out of range 0..46",
         [&](std::vector<uint8_t>& b) { return le::Store32(&b[modoMovimiento], 47), true; }},
        {"demo_bicho_valor_en_uso", "in-use value 4 out of range 0..3",
         [&](std::vector<uint8_t>& b) { return le::Store32(&b[valorEnUso], 4), true; }},
        {"demo_bicho_memoria_bando", "side memory 376 out of range 0..375",
         [&](std::vector<uint8_t>& b) { return le::Store32(&b[memoriaBando], 376), true; }},
        {"demo_bicho_clase_jugador", "player unit class 8 out of range 0..7",
         [&](std::vector<uint8_t>& b) { return le::Store32(&b[tipoManejable], 8), true; }},
        {"demo_bicho_resaltado", "highlight frames left -1 out of range 0..10",
         [&](std::vector<uint8_t>& b) { return le::Store32(&b[cuentaResaltado], uint32_t(-1)), true; }},
        // A guard's activities record: its tag and suit word, the suit's weapon, uniform code, snow byte,
        // nation, two bytes, uniform kind and tooltip, then his voice and his main gun, set to no gun's.
        {"demo_soldado_arma_principal", "main gun 9 out of range 0..8",
         [&](std::vector<uint8_t>& b) {
             const size_t i = Busca("ACTS");
             if (i == std::string::npos || le::LoadI32(&b[i + 31]) < 0 || le::LoadI32(&b[i + 31]) > 1)
                 return false;
             le::Store32(&b[i + 35], 9);
             return true;
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.semilla);
        std::vector<uint8_t> mala = buena;
        ASSERT_TRUE(c.dania(mala));
        Escribe("MALA.SAV", mala);
        trazas.clear();
        EXPECT_EQ(mision->LoadPartida("MALA.SAV"), 1);
        EXPECT_TRUE(mision->IsInicializada());
        EXPECT_TRUE(TrazaContiene(c.traza)) << Ultimas();
        CompruebaSemillaFuzz("fuzz_partida", c.semilla, {}, mala);
    }
    EXPECT_EQ(Guarda(), buena);
}

// The village's soldier jumping out of the house room's street window, saved at take-off and in the
// flight: the save comes back byte for byte, the next 200 ticks go on alike, every cut is refused.
TEST_F(Partida, ASoldierSavedMidWindowJumpGoesOnAlike) {
    ASSERT_NO_FATAL_FAILURE(ConPueblo());
    for (const int32_t estado : {int32_t(EP_SALTO_IMPULSO_INICIO), int32_t(EP_SALTO_IMPULSO_VUELO)}) {
        SCOPED_TRACE(estado);
        ASSERT_FALSE(Nueva().LoadMIS(1, true)) << Ultimas();
        CMundo* m = GetMundo();
        CBicho* s = m->FindBicho("SOLDADO_1");
        CBicho* ventana = m->FindBicho("VENTANA_SALTO");
        ASSERT_TRUE(s && ventana);
        const int32_t casa = m->GetNumEscenario("CASA");
        const float p[3] = {60.0f, 30.0f, 0.0f};
        s->SetPosicionYSector(casa, p, m->GetSectorBajo(casa, p));
        for (int i = 0; i < 5; i++)
            mision->Tick(true);
        COrdenBicho orden;
        orden.Verbo = V_SALTA_POR_TRANSFER;
        orden.Correr = 1;
        orden.SetRef(0, ventana);
        ASSERT_EQ(mision->AddOrden(s, orden), 0);
        auto* motor = dynamic_cast<MotorPeaton*>(s->GetMotor());
        ASSERT_NE(motor, nullptr);
        for (int i = 0; i < 300 && motor->GetEstadoPeaton() != estado; i++)
            mision->Tick(true);
        ASSERT_EQ(estado, motor->GetEstadoPeaton()) << Ultimas();
        ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
        const std::vector<uint8_t> primera = Lee("QS.SAV");
        const std::vector<uint64_t> antes = Hashes(200);
        EXPECT_EQ(m->GetNumEscenario("PUEBLO"), s->GetEscenario()) << "he ends on the street";

        ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0) << Ultimas();
        EXPECT_EQ(Guarda(), primera);
        EXPECT_EQ(Hashes(200), antes);

        CompruebaCortes(primera);
    }
}

// The guards at their ease in the village's west field (the smoker walking to his cigarette and smoking
// it, the drinker taking his bottle, the sleeper, the static gun's operator, the lookout), saved at points
// through their activities: the loaded game saves the same bytes and goes on alike, each of them in the
// same mode, activity and step.
TEST_F(Partida, TheWestFieldGuardsSavedAtTheirEaseGoOnAlike) {
    ASSERT_NO_FATAL_FAILURE(ConPueblo());
    const char* const guardias[] = {"FUMADOR_CAMPO", "BEBEDOR_CAMPO", "DORMILON_CAMPO", "ARTILLERO_NIDO",
                                    "VIGIA_COLINA"};
    const auto Estado = [&](int ticks) {
        std::vector<std::string> e;
        for (int i = 0; i < ticks; i++) {
            mision->Tick(true);
            std::string linea = std::to_string(GetMundo()->GetHash());
            for (const char* g : guardias) {
                CBicho* b = GetMundo()->FindBicho(g);
                auto* s = b ? dynamic_cast<ComporAlemanScript*>(b->GetComportamiento()) : nullptr;
                if (!s) {
                    linea += std::string(" ") + g + ":-";
                    continue;
                }
                linea += std::string(" ") + g + ":" + std::to_string(s->GetModo()) + "/" +
                         std::to_string(s->GetActividad()) + "/" + std::to_string(s->GetSubestado());
            }
            e.push_back(linea);
        }
        return e;
    };
    for (int t : {20, 75, 140, 260, 400}) {
        ASSERT_FALSE(Nueva().LoadMIS(1, true)) << Ultimas();
        for (int i = 0; i < t; i++)
            mision->Tick(true);
        ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
        const std::vector<uint8_t> primera = Lee("QS.SAV");
        const std::vector<std::string> antes = Estado(200);
        ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0) << Ultimas();
        EXPECT_TRUE(Guarda() == primera) << t;
        EXPECT_EQ(Diverge(antes, Estado(200)), "") << "saved at " << t;
    }
    EXPECT_TRUE(TrazaContiene("Soldado FUMADOR_CAMPO: modo 2 actividad 27: va por el pitillo PITILLO_CAMPO"));
}

// The demo's car driven fast into a skid by its soldier: saved mid-skid, the game comes back byte for
// byte and the next 200 ticks go on alike.
TEST_F(Partida, TheCarSavedMidSkidComesBackAndGoesOnAlike) {
    ComporLanchaMotora* compor = nullptr;
    ASSERT_NO_FATAL_FAILURE(SoldadoEnCoche(&compor));
    CBicho* soldado = GetMundo()->FindBicho("SOLDADO_1");
    // Ahead, then to the left, the fast key held, as the keyboard sends them each tick.
    for (int i = 0; i < 150 && compor->GetLogica().GetEstadoDerrape() != CLogicaVehiculo::DERRAPE_SI; i++) {
        COrdenBicho o;
        o.Verbo = V_CONDUCE_SEGUN_TECLADO;
        o.Argumentos[0] = (i >= 10 ? 1u << 8 : 0u) | 1u << 16;
        o.Argumentos[1] = 1;
        ASSERT_EQ(mision->AddOrden(soldado, o), 0);
        mision->Tick(true);
    }
    ASSERT_EQ(compor->GetLogica().GetEstadoDerrape(), CLogicaVehiculo::DERRAPE_SI) << Ultimas();
    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
    const std::vector<uint8_t> primera = Lee("QS.SAV");
    const std::vector<uint64_t> hashes = Hashes(200);

    CMision& otra = Nueva();
    ASSERT_EQ(otra.LoadPartida("QS.SAV"), 0) << Ultimas();
    EXPECT_TRUE(Guarda() == primera);
    EXPECT_EQ(Hashes(200), hashes);
}

// The car driven off with the sound data loaded, saved while its engine loops: the loaded engine holds the
// very kept sound (and noise) it started, so that the loop it stops as the car comes to rest is that one;
// the game saved and loaded and the game never saved save the same bytes once the car stood still.
TEST_F(Partida, TheCarsEngineHoldsItsSoundsAndNoiseAcrossALoad) {
    SonidosArrancados sonidos;
    ASSERT_TRUE(sonidos.ok);
    struct Fin {
        std::unique_ptr<CMision>& m;
        ~Fin() {
            if (m) m->Free();
        }
    } fin{mision};
    ComporLanchaMotora* compor = nullptr;
    ASSERT_NO_FATAL_FAILURE(SoldadoEnCoche(&compor));
    CBicho* soldado = GetMundo()->FindBicho("SOLDADO_1");
    ASSERT_TRUE(compor->GetEstadoMotor().IsCargado()) << Ultimas();
    for (int i = 0; i < 60; i++) {
        COrdenBicho o;
        o.Verbo = V_CONDUCE_SEGUN_TECLADO;
        o.Argumentos[0] = 1u << 16;
        o.Argumentos[1] = 1;
        ASSERT_EQ(mision->AddOrden(soldado, o), 0);
        mision->Tick(true);
    }
    const CMotorVehiculo& motor = compor->GetEstadoMotor();
    ASSERT_NE(motor.GetCodigoSonando(), 0u) << "the engine loops as the car drives";
    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
    const std::vector<uint64_t> hashes = Hashes(150);
    const uint32_t persistentes = GetMundo()->GetGestorSonidos()->GetNumPersistentes();
    const std::vector<uint8_t> quieto = Guarda();

    ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0) << Ultimas();
    auto* otro = dynamic_cast<ComporLanchaMotora*>(GetMundo()->FindBicho("COCHE")->GetComportamiento());
    ASSERT_NE(otro, nullptr);
    EXPECT_NE(otro->GetEstadoMotor().GetCodigoSonando(), 0u) << "the loaded engine still holds its loop";
    EXPECT_EQ(Hashes(150), hashes);
    EXPECT_EQ(GetMundo()->GetGestorSonidos()->GetNumPersistentes(), persistentes);
    EXPECT_TRUE(Guarda() == quieto) << "the loaded game saves another game once the car stood";
}

// The village's waves, and a train phase when its first scenario is made a train scenario, saved while
// waves break: the load saves the same bytes, every wave, the phase's clock and both generators go on
// alike, and so does the save 200 ticks on; every cut of a save is refused.
TEST_F(Partida, TheHarbourWavesAndATrainPhaseSavedMidBreakGoOnAlike) {
    ASSERT_NO_FATAL_FAILURE(ConPueblo());
    const std::string base = carpeta + "/DATA/MISIONES/PUEBLO/PUEBLOBASE.MIS";
    std::ifstream f(base, std::ios::binary);
    std::string texto{std::istreambuf_iterator<char>(f), {}};
    const size_t i = texto.find(".NOMBRE \"PUEBLO\"");
    ASSERT_NE(i, std::string::npos);
    texto.insert(i, ".FASE_TREN 1 ");
    Escribe("DATA/MISIONES/PUEBLO/PUEBLOBASE.MIS", texto);
    const auto Estado = [this](int ticks) {
        std::vector<std::string> e;
        for (int t = 0; t < ticks; t++) {
            mision->Tick(true);
            const CGestorOlas& olas = GetOlasMundo();
            std::string linea = std::to_string(olas.GetAleatorio().GetEstado());
            for (const CGestorOlas::COla& o : olas.GetOlas())
                linea += " " + std::to_string(o.paso) + "/" + std::to_string(o.pausa);
            CFaseTren* tren = GetFaseTren();
            linea += tren ? " tren " + std::to_string(tren->GetReloj()) + " " +
                                std::to_string(tren->GetAleatorio().GetEstado())
                          : " sin tren";
            e.push_back(linea);
        }
        return e;
    };
    for (int t : {30, 77, 140}) {
        ASSERT_FALSE(Nueva().LoadMIS(1, true)) << Ultimas();
        ASSERT_EQ(GetOlasMundo().GetOlas().size(), 11u);
        ASSERT_NE(GetFaseTren(), nullptr);
        for (int k = 0; k < t; k++)
            mision->Tick(true);
        GetFaseTren()->GetAleatorio().Next();
        ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
        const std::vector<uint8_t> primera = Lee("QS.SAV");
        const std::vector<std::string> antes = Estado(200);
        const std::vector<uint8_t> finAntes = Guarda();
        ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0) << Ultimas();
        EXPECT_TRUE(Guarda() == primera) << t;
        EXPECT_EQ(PrimeraDiferencia(antes, Estado(200)), "") << "saved at " << t;
        EXPECT_EQ(DondeDifieren(finAntes, Guarda()), "") << "saved at " << t;
        if (t == 77) CompruebaCortes(primera);
    }
}

// The train scene: palm trees come in at the scenario's upstream edge, drift with the ground (seen
// through the first camera, the background's scroll at the phase's speed) and are gone once out of the
// scenario; a game saved while trees pass loads to the same bytes and its trees go on alike.
TEST_F(Partida, ThePalmTreesATrainPassesDriftWithTheGroundAndGoOnAlikeAfterALoad) {
    // The trees stand in the scenario's drawing and move as its camera shows the ground: the game's own
    // graphic scenarios, as a drawn game has them.
    CGraficosEscenarioMotor::Instala();
    struct Quita {
        ~Quita() { CGraficosEscenarioMotor::Desinstala(); }
    } quita;
    Escribe("DATA/MISIONES/MISIONES.DAT",
            "( [ .ID 0 .MIS \"TREN.MIS\" .DIR \"PUEBLO\" .TIPO TM_SINGLE_PRINCIPAL ] )");
    ASSERT_EQ(catalogo.Load(), 0);
    ASSERT_FALSE(Nueva().LoadMIS(0, true)) << Ultimas();
    ASSERT_NE(GetFaseTren(), nullptr);
    const auto Palmeras = [] {
        std::vector<const CObjetoPasajero*> v;
        for (const auto& o : GetMundo()->GetEfectos()->GetEspeciales())
            if (auto* p = dynamic_cast<const CObjetoPasajero*>(o.get())) v.push_back(p);
        return v;
    };
    const auto Lineas = [&](int ticks) {
        std::vector<std::string> l;
        for (int t = 0; t < ticks; t++) {
            mision->Tick(true);
            std::string s = std::to_string(GetFaseTren()->GetAleatorio().GetEstado());
            char b[64];
            for (const CObjetoPasajero* p : Palmeras()) {
                std::snprintf(b, sizeof b, " %d:%.3f,%.3f", int(p->GetId()), double(p->GetPosicion()[0]),
                              double(p->GetPosicion()[1]));
                s += b;
            }
            l.push_back(s);
        }
        return l;
    };
    CEscenarioGrafico* grafico = GetEscenarioGraficoAnimacion(0);
    ASSERT_NE(grafico, nullptr);
    CCamaraEscenario* camara = grafico->GetCamara(0);
    ASSERT_NE(camara, nullptr);
    // The first camera's screen step for a step on the ground (binary angles, a turn is 2^32).
    const double yaw = double(camara->yaw) * M_PI / 2147483648.0;
    const double pitch = double(camara->pitch) * M_PI / 2147483648.0;
    const auto Pantalla = [&](const float* a, const float* b, float* dx, float* dy) {
        const double x = double(b[0]) - a[0], y = double(b[1]) - a[1];
        *dx = float(std::cos(yaw) * x + std::sin(yaw) * y);
        *dy = float((std::sin(yaw) * x - std::cos(yaw) * y) * std::sin(pitch));
    };
    const CEscenario* tren = GetMundo()->GetEscenario(0);
    std::vector<int32_t> vistas, idas;
    for (int t = 0; t < 1200; t++) {
        std::vector<std::pair<int32_t, std::array<float, 3>>> antes;
        for (const CObjetoPasajero* p : Palmeras())
            antes.push_back({p->GetId(), {p->GetPosicion()[0], p->GetPosicion()[1], p->GetPosicion()[2]}});
        mision->Tick(true);
        const std::vector<const CObjetoPasajero*> ahora = Palmeras();
        for (const auto& [id, pos] : antes) {
            auto it =
                std::find_if(ahora.begin(), ahora.end(), [id = id](auto* p) { return p->GetId() == id; });
            if (it == ahora.end()) {
                idas.push_back(id);
                continue;
            }
            // On the screen the tree moves as the ground: along the strips, at the phase's speed.
            float dx, dy;
            Pantalla(pos.data(), (*it)->GetPosicion(), &dx, &dy);
            ASSERT_NEAR(std::hypot(dx, dy), GetFaseTren()->GetVelocidad(), 0.05f) << "tree " << id;
            ASSERT_NEAR(dx * 380.0f + dy * 1024.0f, 0.0f, 20.0f) << "tree " << id << " crosses the strips";
            ASSERT_LT(dx, 0.0f) << "tree " << id << " runs against the ground";
        }
        for (const CObjetoPasajero* p : ahora) {
            if (std::find(vistas.begin(), vistas.end(), p->GetId()) != vistas.end()) continue;
            vistas.push_back(p->GetId());
            // A new tree stands within the scenario grown by its radius, on the side the ground comes from.
            const float* q = p->GetPosicion();
            EXPECT_TRUE(q[0] >= tren->minX - p->GetMargen() && q[0] <= tren->maxX + p->GetMargen() &&
                        q[1] >= tren->minY - p->GetMargen() && q[1] <= tren->maxY + p->GetMargen())
                << q[0] << ", " << q[1];
            EXPECT_TRUE(q[0] > tren->maxX - 2.0f || q[1] > tren->maxY - 2.0f) << q[0] << ", " << q[1];
        }
    }
    EXPECT_GE(vistas.size(), 10u) << "trees seen in 1200 ticks";
    EXPECT_GE(idas.size(), 5u) << "trees that left the scenario";
    EXPECT_LE(Palmeras().size(), 20u);

    while (Palmeras().size() < 2)
        mision->Tick(true);
    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
    const std::vector<uint8_t> primera = Lee("QS.SAV");
    const std::vector<std::string> antes = Lineas(200);
    ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0) << Ultimas();
    EXPECT_TRUE(Guarda() == primera);
    EXPECT_EQ(PrimeraDiferencia(antes, Lineas(200)), "");
}

// The saved-game fuzz target's seeds taken from good games still load: a seed the save format left
// behind stops every input at its first block, and the target never reaches the records after it.
// ZELMAR_ESCRIBE_SEMILLAS takes the fifty-tick game again.
TEST_F(Partida, TheSavedGameFuzzSeedsTakenFromGoodGamesStillLoad) {
    const fs::path semillas = fs::path(ZELMAR_SOURCE_DIR) / "tests/fuzz/semillas/fuzz_partida";
    if (std::getenv("ZELMAR_ESCRIBE_SEMILLAS")) {
        Demo(50);
        const std::vector<uint8_t> bytes = Guarda();
        std::ofstream(semillas / "demo_tick50", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    for (const char* n : {"demo_tick50", "demo_apuntado_dummy", "demo_cadaver_archivado", "demo_cae_escala",
                          "demo_charco_sangre", "demo_combate", "demo_estadisticas", "demo_muriendo",
                          "demo_vuelo_explosion"}) {
        std::ifstream f(semillas / n, std::ios::binary);
        Escribe("SEMILLA.SAV", std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {}));
        EXPECT_EQ(Nueva().LoadPartida("SEMILLA.SAV"), 0) << n << "\n" << Ultimas();
    }
}

// The village's game is the target's seed for what only the village holds: its patrol boat, tank, rail
// routes, seats, lift and animals, read from the saved game and, as a saved game reloads its mission's
// fixed parts, from the mission text. ZELMAR_ESCRIBE_SEMILLAS takes it again.
TEST_F(Partida, TheVillageSavedGameFuzzSeedStillLoads) {
    ASSERT_NO_FATAL_FAILURE(ConPueblo());
    const fs::path semilla = fs::path(ZELMAR_SOURCE_DIR) / "tests/fuzz/semillas/fuzz_partida/pueblo_tick100";
    if (std::getenv("ZELMAR_ESCRIBE_SEMILLAS")) {
        ASSERT_FALSE(Nueva().LoadMIS(1, true)) << Ultimas();
        for (int i = 0; i < 100; i++)
            mision->Tick(true);
        const std::vector<uint8_t> bytes = Guarda();
        std::ofstream(semilla, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::ifstream f(semilla, std::ios::binary);
    Escribe("SEMILLA.SAV", std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {}));
    EXPECT_EQ(Nueva().LoadPartida("SEMILLA.SAV"), 0) << Ultimas();

    // The village's mission file is the mission target's seed for the text only the village holds (its
    // selector 4 puts it in the village's folder); it must still load as the village.
    const fs::path texto = fs::path(ZELMAR_SOURCE_DIR) / "tests/fuzz/semillas/fuzz_mision/mision_pueblo";
    if (std::getenv("ZELMAR_ESCRIBE_SEMILLAS")) {
        std::vector<uint8_t> bytes{4};
        const std::vector<uint8_t> mis = Lee("DATA/MISIONES/PUEBLO/PUEBLO.MIS");
        ASSERT_FALSE(mis.empty());
        bytes.insert(bytes.end(), mis.begin(), mis.end());
        std::ofstream(texto, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::ifstream t(texto, std::ios::binary);
    const std::vector<uint8_t> mis(std::istreambuf_iterator<char>(t), {});
    ASSERT_GT(mis.size(), 1u);
    ASSERT_EQ(mis[0], 4);
    Escribe("DATA/MISIONES/PUEBLO/PUEBLO.MIS", std::vector<uint8_t>(mis.begin() + 1, mis.end()));
    EXPECT_FALSE(Nueva().LoadMIS(1, true)) << Ultimas();
}
