// Fuzzes what the program reads from outside as it starts. The first byte picks the reader, the rest is
// its text:
//   0: the command line, parsed and asked for every option the program reads, into short and long
//      destinations;
//   1: the lobby's launch handover (ZELMAR_LOBBY);
//   2: the clipboard's host text (UTF-8) turned into the game's Latin-1, into a short and a long
//      buffer; and the same bytes as Latin-1 put on the clipboard and read back whole;
//   3: the settings store, read for the install data (folders and the extra mission).
#include "EntornoFuzz.h"

#include "Plataforma/Portapapeles.h"
#include "Plataforma/Red/LanzamientoLobby.h"
#include "utils/COpcionesLinea.h"
#include "utils/Configuracion/CDatosInstalacion.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* const kOpciones[] = {"Warp",     "Graba",        "Rolling",        "NoDraw",        "QuickSaveAt",
                                 "QuickLoad", "HashTicks",   "NoLimitedFps",   "PruebasRuxo",   "PruebasTalvaro",
                                 "Debug",    "Host",         "Join",           "Jugadores",     "CrcRed",
                                 "JugadorGuion", "PeticionesRed", "GuardaAlCaerRed", "PerturbaRed", "VestibuloGuion",
                                 "VestibuloModo", "Em",      "FXFile",         "NoPreloadCam"};

void LineaComandos(const std::string& texto) {
    COpcionesLinea opciones;
    opciones.Parse(texto.c_str());
    for (const char* nombre : kOpciones) {
        char corto[4], largo[260], otro[16];
        int num = -1;
        if (opciones.GetValores(nombre, &num, 3, corto, sizeof corto, largo, sizeof largo, otro, sizeof otro) == 0) {
            if (num < 0 || num > 3) abort();
            if (num >= 1 && std::strlen(corto) >= sizeof corto) abort();
            if (num >= 2 && std::strlen(largo) >= sizeof largo) abort();
        } else if (num != 0) {
            abort();
        }
        if (const COpcionLinea* o = opciones.Find(nombre))
            if (std::strlen(o->m_nombre) > COpcionesLinea::MAX_TEXTO || std::strlen(o->m_valor) > COpcionesLinea::MAX_TEXTO)
                abort();
    }
}

void Lobby(const std::string& texto) {
    setenv("ZELMAR_LOBBY", texto.c_str(), 1);
    plat::CLanzamientoLobby l;
    if (plat::LeeLanzamientoLobby(&l)) {
        if (l.jugador.empty() || l.jugador.size() > 32 || l.direccion.empty() || l.direccion.size() > 260) abort();
        for (char c : l.jugador)
            if (uint8_t(c) < 0x20 || uint8_t(c) >= 0x7f) abort();
    }
    unsetenv("ZELMAR_LOBBY");
}

void Portapapeles(const std::string& texto) {
    char corto[5], largo[600];
    if (plat::Latin1DeUtf8(texto.c_str(), corto, sizeof corto) > int(sizeof corto) - 1) abort();
    const int n = plat::Latin1DeUtf8(texto.c_str(), largo, sizeof largo);
    if (n != int(std::strlen(largo))) abort();
    // Latin-1 put on the clipboard reads back as it was.
    const std::string latin1 = texto.substr(0, std::strlen(texto.c_str())).substr(0, sizeof largo - 1);
    if (plat::SetTextoPortapapeles(latin1.c_str()) &&
        (!plat::GetTextoPortapapeles(largo, sizeof largo) ? !latin1.empty() : latin1 != largo))
        abort();
}

void Instalacion(EntornoFuzz& e, const uint8_t* datos, size_t tam) {
    e.Escribe("registro.cfg", datos, tam);
    CDatosInstalacion d;
    d.ReadRegistro();
    for (const char* carpeta : {d.GetCarpetaInstalacion(), d.GetCarpetaCD()}) {
        const size_t n = std::strlen(carpeta);
        if (n > 0 && carpeta[n - 1] != '\\' && carpeta[n - 1] != '/') abort();
    }
    if (const char* extra = d.GetMisionExtra()) (void)std::strlen(extra);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    static const bool preparado = [] {
        setenv("ZELMAR_REGISTRO", (entorno.carpeta + "registro.cfg").c_str(), 1);
        setenv("ZELMAR_VIDEO", "null", 1);
        return true;
    }();
    (void)preparado;
    if (tam < 1) return 0;
    const std::string texto(reinterpret_cast<const char*>(datos + 1), tam - 1);
    switch (datos[0] % 4) {
    case 0:
        LineaComandos(texto);
        break;
    case 1:
        Lobby(texto);
        break;
    case 2:
        Portapapeles(texto);
        break;
    default:
        Instalacion(entorno, datos + 1, tam - 1);
        break;
    }
    return 0;
}
