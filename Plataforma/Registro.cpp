// Settings store over a small key=value file, rewritten whole on every change.
#include "Plataforma/Registro.h"

#include "Plataforma/Traza.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// A settings file is a handful of lines; anything much larger is not ours.
constexpr long MAX_FICHERO = 1 << 20;

struct Clave {
    std::string ruta;
    std::vector<ValorRegistro> valores;
};

bool IgualSinCaso(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

// A value of the same name (without regard to case) takes the new text; else it is added last.
void PonValor(Clave& clave, std::string nombre, std::string datos) {
    bool sustituido = false;
    for (ValorRegistro& v : clave.valores)
        if (IgualSinCaso(v.nombre, nombre.c_str())) {
            v.datos = datos;
            sustituido = true;
        }
    if (!sustituido) clave.valores.push_back({std::move(nombre), std::move(datos)});
}

// Reads the whole store. A missing file is an empty store; an unreadable or oversized one fails.
bool LeeAlmacen(const std::string& ruta, std::vector<Clave>& claves) {
    claves.clear();
    FILE* f = fopen(ruta.c_str(), "rb");
    if (!f) return errno == ENOENT;
    std::string texto;
    char bloque[4096];
    size_t n;
    while ((n = fread(bloque, 1, sizeof(bloque), f)) > 0) {
        texto.append(bloque, n);
        if (long(texto.size()) > MAX_FICHERO) {
            fclose(f);
            Traza("registro: %s is larger than %ld bytes; ignored", ruta.c_str(), MAX_FICHERO);
            return false;
        }
    }
    fclose(f);

    Clave* actual = nullptr;
    size_t inicio = 0;
    int numLinea = 0;
    while (inicio < texto.size()) {
        size_t fin = texto.find('\n', inicio);
        if (fin == std::string::npos) fin = texto.size();
        std::string linea = texto.substr(inicio, fin - inicio);
        inicio = fin + 1;
        ++numLinea;
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (linea.empty() || linea[0] == '#' || linea[0] == ';') continue;
        if (linea[0] == '[') {
            if (linea.back() != ']' || linea.size() < 3) {
                Traza("registro: %s:%d: malformed key line skipped", ruta.c_str(), numLinea);
                actual = nullptr;
                continue;
            }
            claves.push_back({linea.substr(1, linea.size() - 2), {}});
            actual = &claves.back();
            continue;
        }
        size_t igual = linea.find('=');
        if (!actual || igual == std::string::npos || igual == 0) {
            Traza("registro: %s:%d: line outside a key or without a name skipped", ruta.c_str(), numLinea);
            continue;
        }
        PonValor(*actual, linea.substr(0, igual), linea.substr(igual + 1));
    }
    return true;
}

Clave* BuscaClave(std::vector<Clave>& claves, const char* ruta) {
    for (Clave& c : claves)
        if (IgualSinCaso(c.ruta, ruta)) return &c;
    return nullptr;
}

int CreaCarpetas(const std::string& ruta) {
    for (size_t i = 1; i < ruta.size(); ++i) {
        if (ruta[i] != '/') continue;
        std::string parcial = ruta.substr(0, i);
        if (mkdir(parcial.c_str(), 0700) != 0 && errno != EEXIST) return 1;
    }
    return 0;
}

bool TieneSalto(const char* s) {
    return strpbrk(s, "\r\n") != nullptr;
}

} // namespace

std::string GetRutaRegistro() {
    const char* propio = getenv("ZELMAR_REGISTRO");
    if (propio && *propio) return propio;
    const char* xdg = getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/zelmar3/registro.cfg";
    const char* home = getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/zelmar3/registro.cfg";
    return {};
}

int CClaveRegistro::Open(const char* ruta) {
    Close();
    if (!ruta) return 1;
    std::string fichero = GetRutaRegistro();
    std::vector<Clave> claves;
    if (fichero.empty() || !LeeAlmacen(fichero, claves)) return 1;
    Clave* c = BuscaClave(claves, ruta);
    if (!c) return 1;
    m_valores = std::move(c->valores);
    m_abierta = true;
    return 0;
}

void CClaveRegistro::Close() {
    m_valores.clear();
    m_abierta = false;
}

size_t CClaveRegistro::GetMaxDatos() const {
    size_t max = 0;
    for (const ValorRegistro& v : m_valores)
        if (v.datos.size() > max) max = v.datos.size();
    return max;
}

const ValorRegistro* CClaveRegistro::GetValor(uint32_t indice) const {
    return indice < m_valores.size() ? &m_valores[indice] : nullptr;
}

int CClaveRegistro::GetValor(const char* nombre, std::string& datos) const {
    if (!nombre) return 1;
    for (const ValorRegistro& v : m_valores)
        if (IgualSinCaso(v.nombre, nombre)) {
            datos = v.datos;
            return 0;
        }
    return 1;
}

int SetValorRegistro(const char* clave, const char* nombre, const char* datos) {
    if (!clave || !nombre || !datos || !*clave || !*nombre) return 1;
    if (TieneSalto(clave) || TieneSalto(nombre) || TieneSalto(datos) || strchr(clave, ']') ||
        strchr(nombre, '=') || strchr("[#;", nombre[0])) {
        Traza("registro: value %s\\%s cannot be stored", clave, nombre);
        return 1;
    }
    std::string fichero = GetRutaRegistro();
    std::vector<Clave> claves;
    if (fichero.empty() || !LeeAlmacen(fichero, claves)) return 1;

    Clave* c = BuscaClave(claves, clave);
    if (!c) {
        claves.push_back({clave, {}});
        c = &claves.back();
    }
    PonValor(*c, nombre, datos);

    if (CreaCarpetas(fichero) != 0) {
        Traza("registro: cannot create the folder of %s", fichero.c_str());
        return 1;
    }
    std::string temporal = fichero + ".tmp";
    FILE* f = fopen(temporal.c_str(), "wb");
    if (!f) {
        Traza("registro: cannot write %s", temporal.c_str());
        return 1;
    }
    bool bien = true;
    for (const Clave& k : claves) {
        bien = bien && fprintf(f, "[%s]\n", k.ruta.c_str()) > 0;
        for (const ValorRegistro& v : k.valores)
            bien = bien && fprintf(f, "%s=%s\n", v.nombre.c_str(), v.datos.c_str()) > 0;
    }
    bien = (fclose(f) == 0) && bien;
    if (!bien || rename(temporal.c_str(), fichero.c_str()) != 0) {
        unlink(temporal.c_str());
        Traza("registro: cannot write %s", fichero.c_str());
        return 1;
    }
    return 0;
}

} // namespace plat
