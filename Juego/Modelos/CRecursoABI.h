// One animated model file (".ABI") shared by every figure that names it: the mesh, the key tracks of its
// animations and the animation list the figures and the instances read.
#pragma once

#include <cstdint>
#include <string>

#include "EngineGrafico/Mallas/CModeloABI.h"
#include "Juego/Modelos/CListaAnimaciones.h"

// The placeholder shown for a model that is missing or of an unknown version.
constexpr const char* RUTA_MODELO_SUSTITUTO = "DATA\\ANIMS\\ABI\\MORADO.ABI";

class CRecursoABI {
public:
    CRecursoABI() = default;
    ~CRecursoABI() { Free(); }
    CRecursoABI(const CRecursoABI&) = delete;
    CRecursoABI& operator=(const CRecursoABI&) = delete;

    // 0 on success, 1 on failure (with a trace line naming the file). normales: the mesh option.
    int32_t Load(const char* ruta, int32_t opcionMalla);
    void Free();

    bool IsCargado() const { return m_bCargado != 0; }
    uint16_t GetNumAnimaciones() const { return m_numAnimaciones; }
    CListaAnimaciones* GetListaAnimaciones() { return &m_lista; }
    const CListaAnimaciones* GetListaAnimaciones() const { return &m_lista; }
    // Null when the index is not below the animation count.
    const CAnimacionMalla* GetTrack(int32_t indice) const;
    CMallaGrafica* GetMalla() { return m_bCargado ? &m_modelo.malla : nullptr; }
    // The file actually read: the placeholder's name when it stood in.
    const char* GetNombre() const { return m_nombre.c_str(); }

private:
    uint8_t m_bCargado = 0;
    uint16_t m_numAnimaciones = 0;
    CListaAnimaciones m_lista;
    std::string m_nombre;
    CModeloABI m_modelo; // mesh, tracks and key block
};
