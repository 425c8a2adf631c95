// Command line of the process and the kept FPU control word.
#include "Plataforma/Proceso.h"

#include <cstring>
#include <string>

namespace plat {

namespace {

// Joins the program's arguments into two command lines, with and without the program path, and
// keeps a control word for each thread. The getters return pointers into these strings, so a later
// SetArgumentos can invalidate them.
std::string g_linea;
std::string g_argumentos;
// Round to nearest, 53-bit precision, every exception masked.
thread_local uint32_t g_palabraFPU = 0x9001F;

void AnadeArgumento(std::string& linea, const char* arg) {
    if (!linea.empty()) linea += ' ';
    if (*arg && !strpbrk(arg, " \t\"")) {
        linea += arg;
        return;
    }
    linea += '"';
    for (const char* p = arg; *p; ++p) {
        // A quote inside a quoted argument gets a backslash, so it does not read as the closing
        // one.
        if (*p == '"') linea += '\\';
        linea += *p;
    }
    linea += '"';
}

} // namespace

void SetArgumentos(int argc, const char* const* argv) {
    g_linea.clear();
    g_argumentos.clear();
    for (int i = 0; argv && i < argc; ++i) {
        if (!argv[i]) break;
        AnadeArgumento(g_linea, argv[i]);
        if (i > 0) AnadeArgumento(g_argumentos, argv[i]);
    }
}

const char* GetLineaComandos() {
    return g_linea.c_str();
}
const char* GetArgumentosLinea() {
    return g_argumentos.c_str();
}

uint32_t ControlFPU(uint32_t valor, uint32_t mascara) {
    // A zero mask only reads. With 0x9001F kept, value 0x300 under mask 0x300 gives 0x9031F.
    g_palabraFPU = (g_palabraFPU & ~mascara) | (valor & mascara);
    return g_palabraFPU;
}

} // namespace plat
