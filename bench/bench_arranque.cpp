// Start to exit of the program itself, headless and for one frame, beside an empty program that links
// the host layer's library: what a player waits for before the first frame is mostly the dynamic
// loader and first touches of memory, which only a whole process shows. Each is a fresh process. The
// demo mission started headless to its first frame sits beside them; with an X display, a menu start in a
// window sits beside a bare program that opens an OpenGL window.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The runs' settings and lock, in a folder of their own that goes when the benchmark ends.
struct CCarpetaRuns {
    std::string ruta;
    CCarpetaRuns() {
        std::string plantilla = (std::filesystem::temp_directory_path() / "zelmar-arranque-XXXXXX").string();
        if (mkdtemp(plantilla.data())) ruta = plantilla;
    }
    ~CCarpetaRuns() {
        std::error_code error;
        if (!ruta.empty()) std::filesystem::remove_all(ruta, error);
    }
};

// The environment of a run, without the caller's own settings of the program: headless, or in a window
// on the caller's display. Without a folder of its own, the runs share the system's temporary one.
std::vector<std::string> Entorno(bool ventana) {
    static const CCarpetaRuns carpetaRuns;
    const std::string carpeta = carpetaRuns.ruta.empty() ? std::string("/tmp") : carpetaRuns.ruta;
    std::vector<std::string> e;
    for (char** v = environ; *v; ++v)
        if (std::strncmp(*v, "ZELMAR_", 7) != 0 &&
            (!ventana ||
             (std::strncmp(*v, "SDL_VIDEODRIVER=", 16) != 0 && std::strncmp(*v, "ASAN_OPTIONS=", 13) != 0)))
            e.emplace_back(*v);
    // The host's display and bus libraries leave blocks behind at exit, which a sanitized build would take
    // for the program's own leaks (the window scripts run it so too).
    if (ventana) e.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    for (const char* s : {"ZELMAR_AUDIO=null", "ZELMAR_FRAMES=1"})
        e.emplace_back(s);
    if (!ventana) e.emplace_back("ZELMAR_VIDEO=null");
    e.push_back("ZELMAR_REGISTRO=" + carpeta + "/registro.cfg");
    e.push_back("ZELMAR_CERROJO=" + carpeta + "/cerrojo.lock");
    return e;
}
std::vector<std::string> EntornoSinCabeza() {
    return Entorno(false);
}

// Runs `argumentos` in `carpeta` with `entorno`, its output thrown away or, with `salida`, read; the
// exit status, or -1 when it could not be started. `cpuMs` adds the process's own processor time, which a
// loaded machine stretches less than the wall clock.
int Ejecuta(const std::vector<std::string>& argumentos, const char* carpeta,
            const std::vector<std::string>& entorno, std::string* salida = nullptr, double* cpuMs = nullptr) {
    std::vector<char*> argv, envp;
    for (const std::string& a : argumentos)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& a : entorno)
        envp.push_back(const_cast<char*>(a.c_str()));
    envp.push_back(nullptr);
    int tubo[2] = {-1, -1};
    if (salida && pipe(tubo) != 0) return -1;
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    if (salida) {
        posix_spawn_file_actions_adddup2(&acciones, tubo[1], 1);
        posix_spawn_file_actions_addclose(&acciones, tubo[0]);
    } else {
        posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
    if (carpeta) posix_spawn_file_actions_addchdir_np(&acciones, carpeta);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&acciones);
    if (salida) {
        close(tubo[1]);
        char buffer[4096];
        ssize_t n;
        while (error == 0 && (n = read(tubo[0], buffer, sizeof(buffer))) > 0)
            salida->append(buffer, size_t(n));
        close(tubo[0]);
    }
    if (error != 0) return -1;
    int estado = 0;
    rusage uso{};
    if (wait4(pid, &estado, 0, &uso) != pid) return -1;
    if (cpuMs)
        *cpuMs += double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e3 +
                  double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e3;
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// The shared objects the loader maps before main, as the loader itself lists them.
int CuentaBibliotecas(const std::vector<std::string>& argumentos, std::vector<std::string> entorno) {
    entorno.emplace_back("LD_TRACE_LOADED_OBJECTS=1");
    std::string lista;
    if (Ejecuta(argumentos, nullptr, entorno, &lista) != 0) return -1;
    int n = 0;
    for (size_t i = 0; (i = lista.find(".so", i)) != std::string::npos; i = lista.find('\n', i))
        n++;
    return n;
}

void Mide(benchmark::State& state, const std::vector<std::string>& argumentos, const char* carpeta,
          const std::vector<std::string>& entorno) {
    double cpuMs = 0;
    for (auto _ : state)
        if (Ejecuta(argumentos, carpeta, entorno, nullptr, &cpuMs) != 0) {
            state.SkipWithError(("exit status not 0: " + argumentos[0]).c_str());
            return;
        }
    state.counters["cpu_proceso_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
    state.counters["bibliotecas"] = CuentaBibliotecas(argumentos, entorno);
}

// The demo mission started headless, one frame drawn, then the program ends as a player would quit.
// ZELMAR_ARRANQUE_PROGRAMA names another build of the program to time instead, to compare two builds.
void BM_ArranqueSinCabeza(benchmark::State& state) {
    const char* otro = std::getenv("ZELMAR_ARRANQUE_PROGRAMA");
    Mide(state, {otro && *otro ? otro : ZELMAR_PROGRAMA, "-NoDraw", "-NoLimitedFps"}, ZELMAR_DEMO_DIR,
         EntornoSinCabeza());
}
BENCHMARK(BM_ArranqueSinCabeza)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

// Reference: the empty program linking the host layer's library.
void BM_ProgramaVacioSDL(benchmark::State& state) {
    Mide(state, {ZELMAR_VACIO_SDL}, nullptr, EntornoSinCabeza());
}
BENCHMARK(BM_ProgramaVacioSDL)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

// The demo mission started headless, as "-Warp 1" starts it, to its first frame: the loading, its
// screen and the mission's first draw.
void BM_ArranqueMision(benchmark::State& state) {
    const char* otro = std::getenv("ZELMAR_ARRANQUE_PROGRAMA");
    Mide(state, {otro && *otro ? otro : ZELMAR_PROGRAMA, "-Warp", "1"}, ZELMAR_DEMO_DIR, EntornoSinCabeza());
}
BENCHMARK(BM_ArranqueMision)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

// The main menu started in a window on the caller's X display, one frame shown, then the program ends.
void BM_ArranqueVentana(benchmark::State& state) {
    const char* otro = std::getenv("ZELMAR_ARRANQUE_PROGRAMA");
    Mide(state, {otro && *otro ? otro : ZELMAR_PROGRAMA}, ZELMAR_DEMO_DIR, Entorno(true));
}

// Reference: a bare program opening an OpenGL window of the game's size and showing it once.
void BM_VentanaGLSDL(benchmark::State& state) {
    Mide(state, {ZELMAR_VENTANA_GL_SDL}, nullptr, Entorno(true));
}

// The window cases only where there is a display to open the window on; a run told to keep SDL off any
// display (the suite's own) leaves them out.
const bool g_casosVentana = [] {
    const char* pantalla = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!pantalla || !*pantalla || (driver && std::strcmp(driver, "x11") != 0)) return false;
    benchmark::RegisterBenchmark("BM_ArranqueVentana", BM_ArranqueVentana)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(0.5);
    benchmark::RegisterBenchmark("BM_VentanaGLSDL", BM_VentanaGLSDL)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(0.5);
    return true;
}();

} // namespace
