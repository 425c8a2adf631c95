// Start to exit of the program itself, headless and for one frame, beside an empty program that links
// the host layer's library: what a player waits for before the first frame is mostly the dynamic
// loader and first touches of memory, which only a whole process shows. Each is a fresh process.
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

// The environment of a headless run: its settings and lock in a folder of its own.
std::vector<std::string> EntornoSinCabeza() {
    static const std::string carpeta = [] {
        std::string plantilla = (std::filesystem::temp_directory_path() / "zelmar-arranque-XXXXXX").string();
        return std::string(mkdtemp(plantilla.data()) ? plantilla : "/tmp");
    }();
    std::vector<std::string> e;
    for (char** v = environ; *v; ++v)
        if (std::strncmp(*v, "ZELMAR_", 7) != 0) e.emplace_back(*v);
    for (const char* s : {"ZELMAR_VIDEO=null", "ZELMAR_AUDIO=null", "ZELMAR_FRAMES=1"})
        e.emplace_back(s);
    e.push_back("ZELMAR_REGISTRO=" + carpeta + "/registro.cfg");
    e.push_back("ZELMAR_CERROJO=" + carpeta + "/cerrojo.lock");
    return e;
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

} // namespace
