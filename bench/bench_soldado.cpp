// One tick of 50 enemy soldiers with their components and machine (look, death, animation player,
// modes, sub-states, reactions), each with perceptions arriving as 10 hostile units walk across the
// demo field; beside it the reference: the same soldiers' senses alone (sight cone and senses step),
// in the same binary. And one tick of the world with 100 soldiers each busy at an activity of his own:
// every one of the 43 activity codes of the soldier's table (the first 14 three times, the others twice),
// each soldier with what his activity needs before him in a strip of his own, started again whenever it
// ends (what it used up set back first); it counts the distinct activities under way at the start and at
// the end of the measure, the code least under way over the measured ticks (and for what share of them)
// and the restarts per tick. Beside it the reference: the same 100 soldiers, with their figures, at their
// posts on the same field.
#include "EntornoBenchMundo.h"

#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "Juego/Caminos/CBuscadorCaminos.h"
#include "Juego/Caminos/CPathTool.h"
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Modelos/CCacheAnimaciones.h"
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {
constexpr int NUM_SOLDADOS = 50;
constexpr int NUM_UNIDADES = 10;

std::string Soldado(int i) {
    const int x = 30 + (i * 97) % 740, y = i % 2 ? 130 + (i * 13) % 60 : 420 + (i * 7) % 60;
    const int angulo = i % 2 ? 90 : 270;
    return "[ .TOKEN S" + std::to_string(i) + " .BANDO ALEMAN .ANGULO " + std::to_string(angulo) +
           " .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) + " " + std::to_string(y) +
           " 0 ) ] .VOLCOLISION ( Cilindro [ .ALTURA 50 .RADIO 10 ] )"
           " .VISTA ( VistaTriangular [ .AMPLITUD 90 .RECALCULA_SIEMPRE 1 ] ) .OIDO ( Oido )"
           " .COMPORTAMIENTO ( ComporAlemanScript [ .ANIMACION [ .NOMBRE_ANI \"SOLDADO.ANI\" ] .VIGILADOR [ "
           "] ] )"
           " .LISTAS ( VISI EJEC ) ]";
}
std::string Unidad(int i) {
    return "[ .TOKEN U" + std::to_string(i) + " .BANDO ALIADO .POS [ .ESC EXTERIOR .XYZ ( " +
           std::to_string(60 + i * 70) +
           " 50 0 ) ] .VOLCOLISION ( Cilindro [ .ALTURA 50 .RADIO 10 ] ) "
           ".LISTAS ( VISI EJEC ) ]";
}

struct CEscena {
    std::unique_ptr<CMundo> mundo = std::make_unique<CMundo>();
    std::vector<CBicho*> soldados, unidades;
    int32_t paso = 0;
    CEscena() {
        static CEntornoBench entorno;
        std::string mision = "[ .INTENDENCIA [ ] .BICHOS ( ";
        for (int i = 0; i < NUM_SOLDADOS; ++i)
            mision += Soldado(i) + " ";
        for (int i = 0; i < NUM_UNIDADES; ++i)
            mision += Unidad(i) + " ";
        mision += ") ]";
        const CNodoEtiqueta* base = entorno.Mundo(
            R"([ .ESCENARIOS ( [ .NOMBRE "EXTERIOR" .TIPO "2D" .SECTORES "EXTERIOR.SEC" ] ) ])");
        if (mundo->LoadMundo(entorno.Mundo(mision), base, "DATA\\MISIONES\\DEMO\\") != 0) abort();
        SetMundo(mundo.get());
        for (int i = 0; i < NUM_SOLDADOS; ++i)
            soldados.push_back(mundo->FindBicho(("S" + std::to_string(i)).c_str()));
        for (int i = 0; i < NUM_UNIDADES; ++i) {
            unidades.push_back(mundo->FindBicho(("U" + std::to_string(i)).c_str()));
            unidades.back()->Flags(1) |= 0x2; // recognisable player's units
        }
        mundo->Update();
    }
    ~CEscena() { SetMundo(nullptr); }
    // The units walk along the field and back, so that sightings come and go.
    void Mueve() {
        ++paso;
        for (int i = 0; i < NUM_UNIDADES; ++i) {
            CBicho* u = unidades[size_t(i)];
            float p[3] = {60.0f + float((i * 70 + paso * 3) % 740), 50.0f + float((paso + i * 40) % 400),
                          1000.0f};
            CSector* s = mundo->GetSectorBajo(0, p);
            if (!s) continue;
            p[2] = mundo->GetAlturaPlano(s, p[0], p[1]);
            u->SetPosicion(p, s, 0);
        }
    }
};

void BM_SoldadosCompletos(benchmark::State& estado) {
    CEscena e;
    for (auto _ : estado) {
        e.Mueve();
        for (CBicho* s : e.soldados) {
            s->GetVista()->Update();
            s->GetComportamiento()->Tick();
        }
    }
    int64_t enActividad = 0;
    for (CBicho* s : e.soldados)
        enActividad += static_cast<ComporAlemanScript*>(s->GetComportamiento())->GetModo() == 2 ? 1 : 0;
    estado.counters["en_actividad"] = double(enActividad);
    estado.SetItemsProcessed(int64_t(estado.iterations()));
}
BENCHMARK(BM_SoldadosCompletos)->Unit(benchmark::kMicrosecond);

// Reference: the same soldiers' senses alone.
void BM_ReferenciaSentidos(benchmark::State& estado) {
    CEscena e;
    for (auto _ : estado) {
        e.Mueve();
        for (CBicho* s : e.soldados) {
            s->GetVista()->Update();
            static_cast<ComporAlemanScript*>(s->GetComportamiento())->GetSentidos()->Update();
        }
    }
    estado.SetItemsProcessed(int64_t(estado.iterations()));
}
BENCHMARK(BM_ReferenciaSentidos)->Unit(benchmark::kMicrosecond);

// ---- 100 soldiers, each in an activity of his own ----
// The field: one row of 100 strips, each 200 units wide and 700 deep, of grass that takes footprints; the
// soldier of strip i stands at (200 i + 100, 100) facing north with what his activity needs before him
// (the comrade to free, the body, the box, the cigarette, the bottle, the decoy, the bed, the guns, the
// enemy far off for the lookout, a rock block to take cover at), out of the sight of his neighbours. The
// soldiers hear nothing: a shot or a blast in one strip breaks no activity in the next.
constexpr int NUM_OCIOSOS = 100;
constexpr int ANCHO_FRANJA = 200, FILAS = 7;
constexpr int32_t NUM_CODIGOS = 43;

// The activity codes of the soldier's table, 1 to 43, each at least twice; the first 14 three times.
int32_t CodigoDe(int i) { return i % NUM_CODIGOS + 1; }

std::string DescripcionCampo() {
    const int columnas = NUM_OCIOSOS * ANCHO_FRANJA / 100;
    std::string t = "[ .NOMBRE EXTERIOR .ZONAS ( campo ) .VERTICES ( ";
    for (int f = 0; f <= FILAS; ++f)
        for (int c = 0; c <= columnas; ++c)
            t += "( " + std::to_string(c * 100) + " " + std::to_string(f * 100) + " ) ";
    t += ") .SECTORES ( ";
    for (int f = 0; f < FILAS; ++f)
        for (int c = 0; c < columnas; ++c) {
            const int a = f * (columnas + 1) + c;
            const std::string v = "( " + std::to_string(a) + " " + std::to_string(a + 1) + " " +
                                  std::to_string(a + columnas + 2) + " " + std::to_string(a + columnas + 1) + " )";
            // The cover-taker's strip has a rock block in its west half, 200 to 300 north.
            // The blue-cone watcher's strip is walled on both sides from 200 north on: the creature he
            // glimpses there is his alone, no soldier of another strip sees it.
            const bool muro = f >= 2 && ((c % 2 == 1 && c / 2 + 1 < NUM_OCIOSOS &&
                                          CodigoDe(c / 2 + 1) == CActividadesSoldado::ACT_VISTA_AZUL) ||
                                         (c % 2 == 0 && c > 0 && CodigoDe(c / 2 - 1) == CActividadesSoldado::ACT_VISTA_AZUL));
            const bool roca =
                muro || (f == 2 && c % 2 == 0 && CodigoDe(c / 2) == CActividadesSoldado::ACT_PARAPETARSE);
            t += roca ? "[ .V " + v + " .ALTURA 0 .FLAGS ( OCLUSOR OCLUSOREXPLOS HASTA_TECHO ) .MEDIO TIERRA .TERRENO ROCAS ] "
                      : "[ .V " + v + " .ALTURA 0 .FLAGS ( TRANSITABLE DEJAN_HUELLAS ) .MEDIO TIERRA .TERRENO HIERBA"
                                      " .ZONAS ( campo ) ] ";
        }
    return t + ") ]";
}

[[noreturn]] void Falla(const std::string& que) {
    std::fprintf(stderr, "bench_soldado: %s\n", que.c_str());
    std::abort();
}

// The demo's install data (animations, tables) in a scratch folder, with the field above as the outdoor
// scenario; a poison dose that staggers for good, so that a dosed soldier is still staggering at the end.
struct CEntornoActividades {
    std::string carpeta;
    CGestorFicheros ficheros;
    CGestorParser parser;
    CParametrosGlobales parametros;
    CCacheAnimaciones animaciones;
    CFuenteModelosABI modelos{&animaciones};
    std::vector<CFicheroEtiquetas*> docs;

    CEntornoActividades() {
        // ZELMAR_BENCH_TRAZA=1 shows the soldiers' trace lines, to see what a start needs.
        if (std::getenv("ZELMAR_BENCH_TRAZA"))
            plat::SetCapturaTraza([](const char* l, void*) { std::fprintf(stderr, "%s\n", l); }, nullptr);
        else
            plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
        InitTablasFactoria();
        char plantilla[] = "/tmp/zelmar_bench_actividades_XXXXXX";
        if (!mkdtemp(plantilla)) abort();
        carpeta = std::string(plantilla) + "/";
        namespace fs = std::filesystem;
        fs::copy(fs::path(ZELMAR_DEMO_DIR) / "DATA", fs::path(carpeta) / "DATA", fs::copy_options::recursive);
        CDescripcionSectores d;
        std::string error;
        if (ParseDescripcionSectores(DescripcionCampo().c_str(), d, &error) != 0) Falla(error);
        const std::vector<uint8_t> sec = EscribeSectores(d, 2, TAG_REJILLA_HAS2, &error);
        if (sec.empty()) Falla(error);
        std::ofstream(carpeta + "DATA/MISIONES/DEMO/CAMPO.SEC", std::ios::binary)
            .write(reinterpret_cast<const char*>(sec.data()), std::streamsize(sec.size()));
        const std::string globales = carpeta + "DATA/PARGLOBAL.DAT";
        std::ifstream f(globales);
        std::string t((std::istreambuf_iterator<char>(f)), {});
        f.close();
        const size_t k = t.find("( \"VERSION_DATOS\"");
        if (k == std::string::npos) Falla("PARGLOBAL.DAT sin datos por nombre");
        t.insert(k, R"(( "TICKS_DURACION_PRIMERA_DOSIS_VENENO" "INT" 1000000 ) )");
        std::ofstream(globales) << t;
        // The soldiers' figure with a shrug to play (the demo's has none), so that the shrug lasts its
        // animation as it would with one.
        const std::string figura = carpeta + "DATA/ANIMS/SOLDADO.ANI";
        std::ifstream fa(figura);
        std::string ani((std::istreambuf_iterator<char>(fa)), {});
        fa.close();
        const size_t j = ani.find("[ .SEC \"BEBER_BOTELLA\"");
        if (j == std::string::npos) Falla("SOLDADO.ANI sin BEBER_BOTELLA");
        ani.insert(j, "[ .SEC \"ENCOGER_HOMBROS\" .USAR \"ENFUNDAR_FUSIL\" ] ");
        std::ofstream(figura) << ani;
        Activa();
        animaciones.SetCarpetas("DATA\\ANIMS\\GRL\\", "DATA\\ANIMS\\ABI\\");
        SetFuenteModelos(&modelos);
        if (InitSistemaAnimacion() != 0) Falla("sin sistema de animacion");
    }
    ~CEntornoActividades() {
        FreeSistemaAnimacion();
        modelos.ClearDefiniciones();
        SetFuenteModelos(nullptr);
        animaciones.Free();
        GetMaterialesCompartidos().Free();
        for (CFicheroEtiquetas* d : docs)
            parser.Release(d);
        std::error_code e;
        std::filesystem::remove_all(carpeta, e);
    }
    void Activa() {
        g_pGestorFicheros = &ficheros;
        g_pGestorParser = &parser;
        g_pParametrosGlobales = &parametros;
        if (ficheros.IsInicializado()) return;
        ficheros.Init(carpeta.c_str());
        parser.Init();
        parametros.Load();
    }
    const CNodoEtiqueta* Doc(const std::string& texto) {
        CFicheroEtiquetas* d = parser.ParseTexto(texto.c_str(), nullptr);
        if (!d) abort();
        docs.push_back(d);
        return d->GetRaiz();
    }
};

std::string Pos(float x, float y) {
    return ".POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) + " " + std::to_string(y) + " 0 ) ]";
}
std::string SoldadoOcio(const std::string& token, float x, float y, int angulo, const std::string& extra) {
    return "[ .TOKEN " + token + " .BANDO ALEMAN .ANGULO " + std::to_string(angulo) + " " + Pos(x, y) +
           " .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .TIPOCOLISION PEATON .MOTOR ( MotorPeaton [ ] )"
           " .ANIMADOR ( AnimadorHumano [ .ANIM \"SOLDADO.ANI\" .VOL ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) ] )"
           " .GESTOR_IMPACTOS [ ] .MICUADRICULA [ .DIMCUADX 6 .DIMCUADY 4 ] .USAHAB [ ]"
           " .PUEDE_CONDUCIR ( NIDO_AMETRALLADORAS CAMA ) .VISTA ( VistaTriangular [ .AMPLITUD 60 ] )"
           " .COMPORTAMIENTO ( ComporAlemanScript [ .ANIMACION [ .NOMBRE_ANI \"XF.ANI\" .ASPECTO \"Fusilero\" ]"
           " .GESTOR_MOVIMIENTO [ ] .VIGILADOR [ .MAX_ANG_BARRIDO 45 ] .NUM_GRANADAS 100000 " +
           extra + " ] ) .LISTAS ( VISI CHOC EJEC ) ]";
}
std::string Unidad(const std::string& token, float x, float y, int angulo = 270) {
    return "[ .TOKEN " + token + " .BANDO ALIADO .ANGULO " + std::to_string(angulo) + " " + Pos(x, y) +
           " .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .LISTAS ( VISI EJEC ) ]";
}
// A creature of no side, that draws a soldier's eye without alarming him.
std::string Neutral(const std::string& token, float x, float y) {
    return "[ .TOKEN " + token + " .BANDO NEUTRAL " + Pos(x, y) +
           " .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .LISTAS ( VISI EJEC ) ]";
}
std::string Objeto(const std::string& token, const std::string& compor, float x, float y) {
    return "[ .TOKEN " + token + " .BANDO NEUTRAL " + Pos(x, y) +
           " .PESOENGRAMOS 100 .BICHOENCUAD [ .DIMBICHOX 1 .DIMBICHOY 1 ] .COMPORTAMIENTO ( " + compor +
           " [ ] ) .LISTAS ( VISI EJEC ) ]";
}
std::string Asiento(const std::string& token, const std::string& tipo, float x, float y, const std::string& dentro) {
    return "[ .TOKEN " + token + " .BANDO NEUTRAL .ANGULO 90 " + Pos(x, y) +
           " .VOLCOLISION ( Cilindro [ .RADIO 12 .ALTURA 20 ] ) .HABITACULO [ .TIPO " + tipo +
           " .DATOS ( [ .FLAGS ( COND ) ] ) ] .LISTAS ( VISI EJEC ) .BICHOS ( " + dentro + " ) ]";
}

using A = CActividadesSoldado;

// Ticks taken by every scene of the process: ZELMAR_BENCH_TICKS=1 prints them at exit, to divide an
// instruction count of the tick by.
int64_t g_ticks = 0;
struct CuentaTicks {
    ~CuentaTicks() {
        if (std::getenv("ZELMAR_BENCH_TICKS")) std::fprintf(stderr, "ticks: %lld\n", static_cast<long long>(g_ticks));
    }
} g_cuentaTicks;

struct CEscenaOcio {
    std::unique_ptr<CMundo> mundo = std::make_unique<CMundo>();
    std::vector<CBicho*> soldados;
    int64_t reinicios = 0;
    std::vector<int64_t> reiniciosDe = std::vector<int64_t>(NUM_OCIOSOS, 0);
    std::vector<int32_t> fuera = std::vector<int32_t>(NUM_OCIOSOS, 0);
    // Per code, the ticks it was under way (one of its soldiers in it as the tick began).
    std::vector<int64_t> ticksEnCurso = std::vector<int64_t>(NUM_CODIGOS + 1, 0);
    int64_t ticksContados = 0;
    static CEntornoActividades& Entorno() {
        static CEntornoActividades entorno;
        entorno.Activa();
        return entorno;
    }
    static std::string N(const char* que, int i) { return que + std::to_string(i); }
    static float X(int i) { return float(i * ANCHO_FRANJA + 100); }
    // Soldier i and what his activity needs; at their posts, the soldier alone.
    static std::string Franja(int i, bool ocupados) {
        const float x = X(i);
        const std::string s = N("S", i);
        if (!ocupados) return SoldadoOcio(s, x, 100, 90, "");
        switch (CodigoDe(i)) {
        case A::ACT_LIBERAR:
            return SoldadoOcio(s, x, 100, 90, "") + SoldadoOcio(N("T", i), x, 220, 270, "");
        case A::ACT_DESCUBRIR_CADAVER:
            // Two bodies taken in turn: a soldier who discovered one does not discover it again.
            return SoldadoOcio(s, x, 100, 90, "") + Unidad(N("C", i), x, 170) + Unidad(N("D", i), x + 40, 170);
        case A::ACT_MIRAR_MUERTO:
        case A::ACT_IR_A_VER_CAIDO:
            return SoldadoOcio(s, x, 100, 90, "") + Unidad(N("C", i), x, 170);
        case A::ACT_BUSCAR_OBJETO:
            return SoldadoOcio(s, x, 100, 90, "") + "[ .TOKEN " + N("CAJON", i) + " .BANDO NEUTRAL " + Pos(x, 180) +
                   " .VOLCOLISION ( Poligono [ .ALTURA 30 .VERTICES ( ( -10 -10 ) ( -10 10 ) ( 10 10 ) ( 10 -10 ) ) ] )"
                   " .LISTAS ( VISI EJEC ) ]";
        case A::ACT_SENUELO:
            return SoldadoOcio(s, x, 100, 90, "") + "[ .TOKEN " + N("SENUELO", i) + " .BANDO NEUTRAL " + Pos(x, 160) +
                   " .LISTAS ( VISI EJEC ) ]";
        case A::ACT_ECHAR_CHARLA:
            return SoldadoOcio(s, x, 100, 90, "") + SoldadoOcio(N("H", i), x, 320, 270, "");
        case A::ACT_VIGIA_ARTILLERIA:
            return SoldadoOcio(s, x, 100, 90, ".SOY_VIGIA 1 .VISTA_ESPECIAL_ANG_DEG 15 .VISTA_ESPECIAL_DISTANCIA 600") +
                   Unidad(N("J", i), x, 600);
        case A::ACT_FUMAR:
            return SoldadoOcio(s, x, 100, 90, "") + Objeto(N("P", i), "ComporTabaco", x, 140);
        case A::ACT_BEBER:
            return SoldadoOcio(s, x, 100, 90, "") + Objeto(N("B", i), "ComporBotella", x, 160);
        case A::ACT_EN_CANON:
        case A::ACT_IR_AL_CANON:
            return Asiento(N("NIDO", i), "NIDO_AMETRALLADORAS", x, 100, SoldadoOcio(s, x, 100, 90, ".SOY_ARTILLERO 1"));
        case A::ACT_ARMA_ESTATICA:
            return Asiento(N("NIDO", i), "NIDO_AMETRALLADORAS", x, 100,
                           SoldadoOcio(s, x, 100, 90, ".SOY_CONDUCTOR_ARMA_ESTATICA 1"));
        case A::ACT_DORMIR:
            return Asiento(N("CAMA", i), "CAMA", x, 100, SoldadoOcio(s, x, 100, 90, ".SOY_UN_DORMILON 1"));
        case A::ACT_PARAPETARSE:
            // East of the block, by its face; the enemy south-west of it faces him.
            return SoldadoOcio(s, x - 100 + 145, 230, 0, ".ME_PARAPETO 1") + Unidad(N("J", i), x - 50, 150, 17);
        case A::ACT_IR_A_MARCADOR:
            return SoldadoOcio(s, x, 100, 90, "") + "[ .TOKEN " + N("M", i) + " .BANDO NEUTRAL " + Pos(x, 450) +
                   " .LISTAS ( EJEC ) ]";
        case A::ACT_GOLPEAR:
            return SoldadoOcio(s, x, 100, 90, "") + Unidad(N("J", i), x, 150);
        case A::ACT_IR_A_CHARLAR:
            return SoldadoOcio(s, x, 100, 90, "") + Unidad(N("J", i), x, 320);
        case A::ACT_VIGILAR_ESTIMULO:
            return SoldadoOcio(s, x, 100, 90, "") + Neutral(N("J", i), x, 210);
        case A::ACT_VISTA_AZUL:
            // Far enough that he only glimpses him, beyond the distance that alerts him at once.
            return SoldadoOcio(s, x, 100, 90, "") + Unidad(N("J", i), x, 400);
        case A::ACT_GRANADA_ENEMIGO:
        case A::ACT_FRANCOTIRADOR:
        case A::ACT_DEFENDER_PUESTO:
            return SoldadoOcio(s, x, 100, 90, "") + Unidad(N("J", i), x, 350);
        default:
            return SoldadoOcio(s, x, 100, 90, "") + Unidad(N("J", i), x, 210);
        }
    }
    explicit CEscenaOcio(bool ocupados) {
        CEntornoActividades& entorno = Entorno();
        InitPathTools(4 * NUM_OCIOSOS);
        std::string mision = "[ .INTENDENCIA [ ] .BICHOS ( ";
        for (int i = 0; i < NUM_OCIOSOS; ++i)
            mision += Franja(i, ocupados) + " ";
        mision += ") ]";
        const CNodoEtiqueta* base =
            entorno.Doc(R"([ .ESCENARIOS ( [ .NOMBRE "EXTERIOR" .TIPO "2D" .SECTORES "CAMPO.SEC" ] ) ])");
        if (mundo->LoadMundo(entorno.Doc(mision), base, "DATA\\MISIONES\\DEMO\\") != 0) abort();
        SetMundo(mundo.get());
        // The search's node pool a mission sets at load, twice the field's sectors: without it only a
        // straight walk finds a path.
        if (CBuscadorCaminos::Init(2 * FILAS * NUM_OCIOSOS * ANCHO_FRANJA / 100) != 0) abort();
        for (int i = 0; i < NUM_OCIOSOS; ++i) {
            soldados.push_back(mundo->FindBicho(N("S", i).c_str()));
            if (!soldados.back()) abort();
        }
        // What the watcher watches is of a kind his eyes take in (the other units are not: no sighting
        // breaks an activity in the field).
        if (ocupados)
            for (int i = 0; i < NUM_OCIOSOS; ++i)
                if (CodigoDe(i) == A::ACT_VIGILAR_ESTIMULO || CodigoDe(i) == A::ACT_VISTA_AZUL)
                    B("J", i)->Flags(1) |= 0x2;
        mundo->Update();
        if (!ocupados) return;
        for (int i = 0; i < NUM_OCIOSOS; ++i)
            Empieza(i);
        // A tick for what a start leaves to the next one (the gunner standing up), then those not yet
        // in their activity start it.
        mundo->Update();
        for (int i = 0; i < NUM_OCIOSOS; ++i)
            if (!EnLaSuya(i)) Empieza(i);
    }
    ~CEscenaOcio() {
        SetMundo(nullptr);
        mundo.reset();
        FreePathTools();
        CBuscadorCaminos::Free();
    }
    static ComporAlemanScript* S(CBicho* b) { return static_cast<ComporAlemanScript*>(b->GetComportamiento()); }
    CBicho* B(const char* que, int i) const { return mundo->FindBicho(N(que, i).c_str()); }
    CRegistroEstimulo De(const char* que, int i) const {
        CRegistroEstimulo e;
        e.SetBicho(B(que, i));
        return e;
    }
    CLugarPercibido Lugar(float x, float y) const {
        CLugarPercibido l;
        l.pos[0] = x, l.pos[1] = y;
        l.sector = mundo->GetSectorBajo(0, l.pos);
        return l;
    }
    bool EnLaSuya(int i) const {
        const ComporAlemanScript* s = S(soldados[size_t(i)]);
        return s->GetModo() == 2 && s->GetActividad() == CodigoDe(i);
    }
    // Soldier i's own activity on what lies before him; what it used up is set back first.
    void Empieza(int i) {
        ++reinicios;
        ++reiniciosDe[size_t(i)];
        CBicho* yo = soldados[size_t(i)];
        ComporAlemanScript* s = S(yo);
        A& a = s->GetActividades();
        const float x = X(i);
        const CLugarPercibido l = Lugar(x, 160);
        // Back where he started, so that a walk to what he deals with is a walk again (the seated and the
        // cover-taker excepted: their place is their activity's).
        const int32_t codigo = CodigoDe(i);
        if (codigo != A::ACT_EN_CANON && codigo != A::ACT_IR_AL_CANON && codigo != A::ACT_ARMA_ESTATICA &&
            codigo != A::ACT_DORMIR && codigo != A::ACT_PARAPETARSE) {
            const CLugarPercibido inicio = Lugar(x, 100);
            if (inicio.sector) yo->SetPosicion(inicio.pos, inicio.sector, 0x40000000u);
        }
        switch (codigo) {
        case A::ACT_INVESTIGAR: a.StartInvestigar(De("J", i)); break;
        case A::ACT_DISPARAR_A: s->StartAccionBicho(A::ACT_DISPARAR_A, B("J", i), 0); break;
        case A::ACT_MIRAR_DISTRAIDO: s->StartAccionBicho(A::ACT_MIRAR_DISTRAIDO, B("J", i), 0); break;
        case A::ACT_LIBERAR:
            // Tied again, gagged, as a player leaves a guard.
            if (!(B("T", i)->GetFlags(1) & 0x8000000u)) S(B("T", i))->GetActividades().StartAtado(1);
            s->StartAccionBichoPos(A::ACT_LIBERAR, CBichoConPos::De(De("T", i)));
            break;
        case A::ACT_MIRAR_MUERTO: s->StartAccionBichoPos(A::ACT_MIRAR_MUERTO, CBichoConPos::De(De("C", i))); break;
        case A::ACT_DESCUBRIR_CADAVER:
            s->StartAccionBichoPos(A::ACT_DESCUBRIR_CADAVER,
                                   CBichoConPos::De(De(reiniciosDe[size_t(i)] % 2 ? "C" : "D", i)));
            break;
        case A::ACT_IR_A_VER_CAIDO: s->StartAccionBicho(A::ACT_IR_A_VER_CAIDO, B("C", i), 0); break;
        case A::ACT_REVISAR_POS: {
            const CLugarPercibido lejos = Lugar(x, 400);
            a.StartRevisarPos(lejos.pos, lejos.sector, nullptr, nullptr);
            break;
        }
        case A::ACT_GRANADA_VENTANA: {
            const CLugarPercibido v = Lugar(x, 260);
            a.StartGranadaVentanaPunto(v.pos, v.sector);
            break;
        }
        case A::ACT_GRANADA_ENEMIGO: s->StartAccionEstimulo(A::ACT_GRANADA_ENEMIGO, De("J", i)); break;
        case A::ACT_GRANADA_LUGAR: {
            const CLugarPercibido desde = Lugar(x, 330), hacia = Lugar(x, 530);
            a.StartGranadaLugar(desde.pos, desde.sector, hacia.pos, hacia.sector);
            break;
        }
        case A::ACT_DEFENDER_PUESTO: s->StartAccionEstimulo(A::ACT_DEFENDER_PUESTO, De("J", i)); break;
        case A::ACT_VIGILAR: s->StartAccionEstimulo(A::ACT_VIGILAR, De("J", i)); break;
        case A::ACT_BUSCAR_OBJETO: s->StartAccionBichoPos(A::ACT_BUSCAR_OBJETO, CBichoConPos::De(De("CAJON", i))); break;
        case A::ACT_SEGUIR_HUELLAS: {
            CPercepcion h;
            h.tipo = 35;
            h.bloqueB.autor.Set(B("J", i));
            const float noventa = 90.0f;
            std::memcpy(&h.bloqueB.valores[0], &noventa, sizeof noventa);
            h.bloqueB.secuencia = 4;
            const CLugarPercibido pisada = Lugar(x, 400);
            std::memcpy(h.bloqueB.pos, pisada.pos, sizeof pisada.pos);
            h.bloqueB.sector = pisada.sector;
            a.StartSeguirHuellas(h);
            break;
        }
        case A::ACT_GOLPE_PARED: {
            CBloqueC g;
            const CLugarPercibido p = Lugar(x + 60, 190);
            std::memcpy(g.pos, p.pos, sizeof p.pos);
            g.sector = p.sector;
            s->StartAccionRuido(A::ACT_GOLPE_PARED, g);
            break;
        }
        case A::ACT_MIRAR_PUNTO: s->StartAccionPos(A::ACT_MIRAR_PUNTO, l); break;
        case A::ACT_SENUELO: {
            CPercepcion r;
            r.tipo = 39;
            std::memcpy(r.bloqueC.pos, l.pos, sizeof l.pos);
            r.bloqueC.sector = l.sector;
            r.bloqueC.fuente.Set(B("SENUELO", i));
            a.StartSenuelo(r);
            break;
        }
        case A::ACT_ATENDER_LLAMADA:
            s->StartAccionLlamada(19, B("J", i), CBichoConPos::De(De("J", i)));
            break;
        case A::ACT_IR_A_CHARLAR: s->StartAccionBichoPos(A::ACT_IR_A_CHARLAR, CBichoConPos::De(De("J", i))); break;
        case A::ACT_ECHAR_CHARLA: s->StartAccionBichoPos(A::ACT_ECHAR_CHARLA, CBichoConPos::De(De("H", i))); break;
        // Behind him: he runs until he has it in sight.
        case A::ACT_COMPROBAR_PUNTO: s->StartAccionPos(A::ACT_COMPROBAR_PUNTO, Lugar(x + 40, 20)); break;
        // Far off, beyond his sight: he runs until he has it in sight.
        case A::ACT_COMPROBAR_AVISO: s->StartAccionPos(A::ACT_COMPROBAR_AVISO, Lugar(x, 650)); break;
        case A::ACT_VIGIA_ARTILLERIA: s->StartAccionEstimulo(A::ACT_VIGIA_ARTILLERIA, De("J", i)); break;
        case A::ACT_FRANCOTIRADOR: s->StartAccionEstimulo(A::ACT_FRANCOTIRADOR, De("J", i)); break;
        case A::ACT_VIGILAR_ESTIMULO: s->StartAccionEstimulo(A::ACT_VIGILAR_ESTIMULO, De("J", i)); break;
        case A::ACT_FUMAR: s->StartAccionBicho(A::ACT_FUMAR, B("P", i), 0); break;
        case A::ACT_IR_AL_CANON:
            // Off his gun and a few steps away first; once on his feet (a tick later: a walk asked for
            // while his legs are still seated is refused) he walks back to it.
            if (COcupacionAsiento* o = yo->GetOcupacionAsiento(); o && o->IsDentro()) {
                o->SetModo(1, true, 1);
                if (const CLugarPercibido lejos = Lugar(x, 220); lejos.sector)
                    yo->SetPosicion(lejos.pos, lejos.sector, 0xC0000000u);
                break;
            }
            s->StartReaccion(A::ACT_IR_AL_CANON);
            break;
        case A::ACT_EN_CANON:
        case A::ACT_ARMA_ESTATICA:
        case A::ACT_DORMIR: s->StartReaccion(CodigoDe(i)); break;
        case A::ACT_VISITAR_PUNTOS: {
            const CLugarPercibido p1 = Lugar(x + 50, 160), p2 = Lugar(x - 50, 160);
            a.AddPuntoInteres(p1.pos, p1.sector);
            a.AddPuntoInteres(p2.pos, p2.sector);
            s->StartReaccion(A::ACT_VISITAR_PUNTOS);
            break;
        }
        case A::ACT_VISTA_AZUL: s->StartAccionEstimulo(A::ACT_VISTA_AZUL, De("J", i)); break;
        case A::ACT_VENENO: s->StartReaccion(A::ACT_VENENO); break;
        case A::ACT_BEBER:
            // The bottle he pocketed lies again where it was, free for him to fetch.
            if (CBicho* b = B("B", i); b->GetPortador() == yo) {
                yo->DropItemEn(b, l.pos, l.sector, 0);
                b->Flags(2) &= ~0x40u;
            }
            s->StartAccionEstimulo(A::ACT_BEBER, De("B", i));
            break;
        case A::ACT_GOLPEAR: s->StartAccionEstimulo(A::ACT_GOLPEAR, De("J", i)); break;
        case A::ACT_IR_Y_ESCANEAR: s->StartAccionPos(A::ACT_IR_Y_ESCANEAR, Lugar(x, 450)); break;
        case A::ACT_GRITAR: s->StartAccionPos(A::ACT_GRITAR, l); break;
        case A::ACT_GRITAR_QUIETO: s->StartAccionEstimulo(A::ACT_GRITAR_QUIETO, De("J", i)); break;
        case A::ACT_ENCOGERSE: s->StartReaccion(A::ACT_ENCOGERSE); break;
        case A::ACT_PARAPETARSE: s->StartReaccionEstimulo(De("J", i), 0); break;
        case A::ACT_IR_A_MARCADOR:
            B("M", i)->Flags(2) |= 0x80u; // free again
            s->StartAccionBicho(A::ACT_IR_A_MARCADOR, B("M", i), 0);
            break;
        case A::ACT_MIRAR_ALREDEDOR: s->StartReaccion(A::ACT_MIRAR_ALREDEDOR); break;
        default: break;
        }
    }
    // One tick of the world; before it each soldier who has left his activity starts it again, and the
    // unit that distracts a soldier keeps talking to him. Not inlined, so that an instruction count can
    // take the tick alone.
    [[gnu::noinline]] void Tick(bool ocupados) {
        ++g_ticks;
        if (ocupados) {
            uint64_t enCurso = 0;
            for (int i = 0; i < NUM_OCIOSOS; ++i) {
                // Back from his activity he is let settle at his post for a tick (the walk back started),
                // as a soldier the next stimulus finds there.
                if (EnLaSuya(i)) enCurso |= uint64_t(1) << CodigoDe(i);
                if (!EnLaSuya(i)) {
                    if (++fuera[size_t(i)] > 1) {
                        fuera[size_t(i)] = 0;
                        Empieza(i);
                    }
                }
                else if (CodigoDe(i) == A::ACT_MIRAR_DISTRAIDO)
                    S(soldados[size_t(i)])->GetActividades().PideDistraido(A::PETICION_NINGUNA, nullptr, nullptr);
            }
            ++ticksContados;
            for (int32_t c = 1; c <= NUM_CODIGOS; ++c)
                ticksEnCurso[size_t(c)] += int64_t(enCurso >> c & 1u);
        }
        mundo->Update();
    }
    // The distinct activities under way, and the soldiers in their own.
    std::pair<int, int> EnCurso() const {
        std::set<int32_t> codigos;
        int enLaSuya = 0;
        for (int i = 0; i < NUM_OCIOSOS; ++i)
            if (EnLaSuya(i)) {
                codigos.insert(CodigoDe(i));
                ++enLaSuya;
            }
        return {int(codigos.size()), enLaSuya};
    }
    double Fraccion(int32_t codigo) const {
        return ticksContados > 0 ? double(ticksEnCurso[size_t(codigo)]) / double(ticksContados) : 0.0;
    }
    // Which codes are not under way (for a look at the scene).
    std::string Faltan() const {
        std::set<int32_t> en, faltan;
        for (int i = 0; i < NUM_OCIOSOS; ++i)
            if (EnLaSuya(i)) en.insert(CodigoDe(i));
        std::string r;
        for (int32_t c = 1; c <= NUM_CODIGOS; ++c)
            if (!en.count(c)) r += std::to_string(c) + " ";
        r += "\nen curso (%):";
        for (int32_t c = 1; c <= NUM_CODIGOS; ++c)
            r += " " + std::to_string(c) + "=" + std::to_string(int(100.0 * Fraccion(c) + 0.5));
        r += "\nreinicios:";
        for (int i = 0; i < NUM_OCIOSOS; ++i)
            if (reiniciosDe[size_t(i)] > 1)
                r += " " + std::to_string(CodigoDe(i)) + "(" + std::to_string(i) + ")=" +
                     std::to_string(reiniciosDe[size_t(i)]) + "/" + std::to_string(S(soldados[size_t(i)])->GetModo()) +
                     "." + std::to_string(S(soldados[size_t(i)])->GetActividad());
        return r;
    }
};

// The reference's time per tick, from its last run, for the ratio the activities' run reports.
double g_usPorTickReferencia = 0.0;

// Reference: the same 100 soldiers at their posts on the same field.
void BM_ReferenciaCienEnPuestos(benchmark::State& estado) {
    CEscenaOcio e(false);
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : estado)
        e.Tick(false);
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    if (estado.iterations() > 0) g_usPorTickReferencia = us / double(estado.iterations());
    estado.SetItemsProcessed(int64_t(estado.iterations()));
}
BENCHMARK(BM_ReferenciaCienEnPuestos)->Unit(benchmark::kMicrosecond);

void BM_CienEnActividades(benchmark::State& estado) {
    CEscenaOcio e(true);
    const auto [alEmpezar, soldadosAlEmpezar] = e.EnCurso();
    e.reinicios = 0;
    e.ticksContados = 0;
    std::fill(e.ticksEnCurso.begin(), e.ticksEnCurso.end(), 0);
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : estado)
        e.Tick(true);
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    const auto [alAcabar, soldadosAlAcabar] = e.EnCurso();
    estado.counters["codigos"] = double(NUM_CODIGOS);
    estado.counters["distintas_al_empezar"] = double(alEmpezar);
    estado.counters["distintas_al_acabar"] = double(alAcabar);
    estado.counters["en_la_suya_al_empezar"] = double(soldadosAlEmpezar);
    estado.counters["en_la_suya_al_acabar"] = double(soldadosAlAcabar);
    // The code least under way over the measured ticks, and for how many of them.
    int32_t menos = 1;
    for (int32_t c = 2; c <= NUM_CODIGOS; ++c)
        if (e.Fraccion(c) < e.Fraccion(menos)) menos = c;
    estado.counters["menos_en_curso"] = double(menos);
    estado.counters["menos_en_curso_fraccion"] = e.Fraccion(menos);
    estado.counters["reinicios_por_tick"] =
        benchmark::Counter(double(e.reinicios), benchmark::Counter::kAvgIterations);
    if (g_usPorTickReferencia > 0.0 && estado.iterations() > 0)
        estado.counters["veces_la_referencia"] = us / double(estado.iterations()) / g_usPorTickReferencia;
    if (std::getenv("ZELMAR_BENCH_FALTAN")) std::fprintf(stderr, "faltan: %s\n", e.Faltan().c_str());
    estado.SetItemsProcessed(int64_t(estado.iterations()));
}
BENCHMARK(BM_CienEnActividades)->Unit(benchmark::kMicrosecond);
} // namespace
