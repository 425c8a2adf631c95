// Settings store over a small key=value file: a change rewrites the file with only its own line changed.
#include "Plataforma/Registro.h"

#include "Plataforma/EscrituraSegura.h"
#include "Plataforma/Traza.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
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

bool IgualSinCaso(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// A value of the same name (without regard to case) takes the new text; else it is added last.
void PonValor(Clave& clave, std::string nombre, std::string datos) {
    bool sustituido = false;
    for (ValorRegistro& v : clave.valores)
        if (IgualSinCaso(v.nombre, nombre)) {
            v.datos = datos;
            sustituido = true;
        }
    if (!sustituido) clave.valores.push_back({std::move(nombre), std::move(datos)});
}

// The whole store as text. A missing file is an empty store; an unreadable or oversized one fails.
bool LeeTexto(const std::string& ruta, std::string& texto) {
    texto.clear();
    FILE* f = fopen(ruta.c_str(), "rb");
    if (!f) return errno == ENOENT;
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
    return true;
}

// One line of the store: where it starts, its text without the line end, and where the next begins.
struct Linea {
    size_t inicio = 0;
    size_t largo = 0;
    size_t siguiente = 0;
};

// Walks the lines in order; f(linea, texto of the line without its end).
template <class F> void RecorreLineas(const std::string& texto, F&& f) {
    size_t inicio = 0;
    while (inicio < texto.size()) {
        size_t fin = texto.find('\n', inicio);
        Linea l;
        l.inicio = inicio;
        l.siguiente = fin == std::string::npos ? texto.size() : fin + 1;
        if (fin == std::string::npos) fin = texto.size();
        l.largo = fin - inicio;
        if (l.largo && texto[fin - 1] == '\r') --l.largo;
        inicio = l.siguiente;
        f(l, std::string_view(texto).substr(l.inicio, l.largo));
    }
}

bool IsComentario(std::string_view linea) {
    return linea.empty() || linea[0] == '#' || linea[0] == ';';
}

// The key path of a well-formed key line; false for any other line.
bool IsLineaClave(std::string_view linea, std::string_view& ruta) {
    if (linea.size() < 3 || linea[0] != '[' || linea.back() != ']') return false;
    ruta = linea.substr(1, linea.size() - 2);
    return true;
}

// Reads the whole store.
bool LeeAlmacen(const std::string& ruta, std::vector<Clave>& claves) {
    claves.clear();
    std::string texto;
    if (!LeeTexto(ruta, texto)) return false;
    Clave* actual = nullptr;
    int numLinea = 0;
    RecorreLineas(texto, [&](const Linea&, std::string_view linea) {
        ++numLinea;
        if (IsComentario(linea)) return;
        if (linea[0] == '[') {
            std::string_view clave;
            if (!IsLineaClave(linea, clave)) {
                Traza("registro: %s:%d: malformed key line skipped", ruta.c_str(), numLinea);
                actual = nullptr;
                return;
            }
            claves.push_back({std::string(clave), {}});
            actual = &claves.back();
            return;
        }
        size_t igual = linea.find('=');
        if (!actual || igual == std::string::npos || igual == 0) {
            Traza("registro: %s:%d: line outside a key or without a name skipped", ruta.c_str(), numLinea);
            return;
        }
        PonValor(*actual, std::string(linea.substr(0, igual)), std::string(linea.substr(igual + 1)));
    });
    return true;
}

// Sets the value in the store's text, changing nothing else: the last line of that name under the
// first key of that path takes the new text (it is the one reads give); without one, the value goes
// after the key's last value, and without the key, key and value go at the end.
void PonValorEnTexto(std::string& texto, const char* clave, const char* nombre, const char* datos) {
    bool enClave = false, claveVista = false;
    size_t insertar = std::string::npos, valorDesde = 0, valorHasta = 0;
    bool encontrado = false;
    RecorreLineas(texto, [&](const Linea& l, std::string_view linea) {
        if (IsComentario(linea)) return;
        if (linea[0] == '[') {
            std::string_view ruta;
            enClave = !claveVista && IsLineaClave(linea, ruta) && IgualSinCaso(ruta, clave);
            if (enClave) {
                claveVista = true;
                insertar = l.siguiente;
            }
            return;
        }
        size_t igual = linea.find('=');
        if (!enClave || igual == std::string::npos || igual == 0) return;
        insertar = l.siguiente;
        if (IgualSinCaso(linea.substr(0, igual), nombre)) {
            encontrado = true;
            valorDesde = l.inicio + igual + 1;
            valorHasta = l.inicio + l.largo;
        }
    });
    if (encontrado) {
        texto.replace(valorDesde, valorHasta - valorDesde, datos);
        return;
    }
    std::string nuevo = std::string(nombre) + "=" + datos + "\n";
    if (!claveVista) {
        nuevo = std::string(1, '[').append(clave).append("]\n").append(nuevo);
        insertar = texto.size();
    }
    // A last line without its end gets one before anything follows it.
    if (insertar == texto.size() && !texto.empty() && texto.back() != '\n') nuevo = "\n" + nuevo;
    texto.insert(insertar, nuevo);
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
    std::string texto;
    if (fichero.empty() || !LeeTexto(fichero, texto)) return 1;
    PonValorEnTexto(texto, clave, nombre, datos);

    if (CreaCarpetas(fichero) != 0) {
        Traza("registro: cannot create the folder of %s", fichero.c_str());
        return 1;
    }
    if (EscribirFicheroSeguro(fichero.c_str(), texto.data(), texto.size()) != 0) {
        Traza("registro: cannot write %s", fichero.c_str());
        return 1;
    }
    return 0;
}

} // namespace plat
