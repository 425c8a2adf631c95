// The settings store that stands for the system registry: string values by key path and value
// name, kept in a small key=value file under the user's config folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// The store's file: $ZELMAR_REGISTRO when set, else $XDG_CONFIG_HOME/zelmar3/registro.cfg, else
// ~/.config/zelmar3/registro.cfg; empty when no folder can be named.
//
// Layout: a line "[key path]" opens a key ("SOFTWARE\Maker\Product", compared without regard to
// case); "name=text" lines below it are its string values; lines starting with '#' or ';' are comments.
std::string GetRutaRegistro();

struct ValorRegistro {
    std::string nombre;
    std::string datos;
};

// One key opened for reading: a snapshot of its values in file order.
class CClaveRegistro {
public:
    // 0 when the key exists, non-zero when it does not (or the store cannot be read).
    int Open(const char* ruta);
    void Close();
    bool IsAbierta() const { return m_abierta; }

    uint32_t GetNumValores() const { return uint32_t(m_valores.size()); }
    // Length of the longest value text, in bytes.
    size_t GetMaxDatos() const;
    // The value at `indice`; null past the last one.
    const ValorRegistro* GetValor(uint32_t indice) const;
    // The value named so (without regard to case); 0 when found.
    int GetValor(const char* nombre, std::string& datos) const;

private:
    std::vector<ValorRegistro> m_valores;
    bool m_abierta = false;
};

// Stores a string value, creating its key when needed; a value of the same name is replaced.
// Texts that the file cannot hold (line breaks, a name with '=' or starting with '[', '#', ';')
// are refused. Every other line of the file is kept byte for byte; the file is replaced through a
// temporary name, synced to the disk. 0 on success.
int SetValorRegistro(const char* clave, const char* nombre, const char* datos);

} // namespace plat
