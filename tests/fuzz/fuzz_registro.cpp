// Fuzz target: arbitrary bytes as the settings store, its key read, then a value set twice: the value
// must read back, and setting it again must leave the file as it was.
#include "EntornoFuzz.h"
#include "Plataforma/Registro.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    static const std::string ruta = entorno.carpeta + "registro.cfg";
    static bool iniciado = false;
    if (!iniciado) {
        setenv("ZELMAR_REGISTRO", ruta.c_str(), 1);
        iniciado = true;
    }
    entorno.Escribe("registro.cfg", datos, tam);
    const char* clave = "SOFTWARE\\Zelmar\\Zelmar3";
    plat::CClaveRegistro k;
    if (k.Open(clave) == 0) {
        for (uint32_t i = 0; i <= k.GetNumValores(); ++i)
            k.GetValor(i);
        std::string v;
        k.GetValor("Ruta", v);
        k.GetMaxDatos();
    }
    if (plat::SetValorRegistro(clave, "Ruta", "C:\\Juegos") != 0) return 0;
    const std::string primera = EntornoFuzz::Lee(ruta);
    std::string v;
    if (k.Open(clave) != 0 || k.GetValor("ruta", v) != 0 || v != "C:\\Juegos") abort();
    if (plat::SetValorRegistro(clave, "Ruta", "C:\\Juegos") != 0 || EntornoFuzz::Lee(ruta) != primera)
        abort();
    return 0;
}
