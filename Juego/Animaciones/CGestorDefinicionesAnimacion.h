// The owner of every animation definition: figures that pass the same group name share one definition
// per animation; definitions read without a group stay unshared.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Juego/Animaciones/CDefinicionAnimacion.h"

class CGestorDefinicionesAnimacion {
public:
    CGestorDefinicionesAnimacion() = default;
    ~CGestorDefinicionesAnimacion() { Clear(); }
    CGestorDefinicionesAnimacion(const CGestorDefinicionesAnimacion&) = delete;
    CGestorDefinicionesAnimacion& operator=(const CGestorDefinicionesAnimacion&) = delete;

    // The definition of the node's "SEC" animation: within a group (compared without case) the first one
    // read for that animation, else a new one. Null for a name the catalogue does not know.
    CDefinicionAnimacion* GetDefinicion(const IFiguraAnimacion* figura, const CNodoEtiqueta* nodo,
                                        const char* grupo, bool sinErrores);
    // The same lookup under the name the figure reader calls it by.
    CDefinicionAnimacion* Create(const IFiguraAnimacion* figura, const CNodoEtiqueta* nodo, const char* grupo,
                                 bool sinErrores) {
        return GetDefinicion(figura, nodo, grupo, sinErrores);
    }
    void Clear();
    bool IsInicializado() const { return m_bInicializado; }
    size_t GetNumGrupos() const { return m_grupos.size(); }
    size_t GetNumSueltas() const { return m_sueltas.size(); }

private:
    struct Entrada {
        int32_t indice;
        std::unique_ptr<CDefinicionAnimacion> definicion;
    };
    struct Grupo {
        std::string nombre;
        std::vector<Entrada> entradas;
    };
    bool m_bInicializado = false;
    std::vector<Grupo> m_grupos;
    std::vector<std::unique_ptr<CDefinicionAnimacion>> m_sueltas;
};
