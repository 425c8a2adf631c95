// One animated model file (".ABI") shared by every figure that names it: the mesh, the key tracks of its
// animations and the animation list the figures and the instances read.
#pragma once

#include <cstdint>
#include <string>

#include "EngineGrafico/Mallas/CModeloABI.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Modelos/CListaAnimaciones.h"

// The placeholder shown for a model that is missing or of an unknown version.
constexpr const char* RUTA_MODELO_SUSTITUTO = "DATA\\ANIMS\\ABI\\MORADO.ABI";

class CRecursoABI : public IRecursoFigura {
public:
    CRecursoABI() = default;
    ~CRecursoABI() override { Free(); }
    CRecursoABI(const CRecursoABI&) = delete;
    CRecursoABI& operator=(const CRecursoABI&) = delete;

    // 0 on success, 1 on failure (with a trace line naming the file). normales: the mesh option.
    int32_t Load(const char* ruta, int32_t opcionMalla);
    void Free();

    bool IsCargado() const { return m_bCargado != 0; }
    CListaAnimaciones* GetListaAnimaciones() { return &m_lista; }
    const CListaAnimaciones* GetListaAnimaciones() const { return &m_lista; }
    // Null when the index is not below the animation count.
    const CAnimacionMalla* GetTrack(int32_t indice) const;
    CMallaGrafica* GetMalla() { return m_bCargado ? &m_modelo.malla : nullptr; }
    // The file actually read: the placeholder's name when it stood in.
    const char* GetNombre() const { return m_nombre.c_str(); }

    // What the figures ask of their resource.
    int32_t FindNodo(const char* nombre) const override;
    int32_t FindGeometria(const char* nombre) const override;
    // The index of a material among the file's records, -1 unknown.
    int32_t FindMaterial(const char* nombre) const override;
    int32_t GetNumMateriales() const override;
    int32_t GetNumNodos() const override;
    bool GetReposoNodo(int32_t nodo, float* xyz) const override;
    int32_t FindAnimacion(const char* nombre) const override { return m_lista.IndexOf(nombre); }
    int32_t GetNumAnimaciones() const override { return int32_t(m_lista.GetNum()); }
    const char* GetNombreAnimacion(int32_t i) const override {
        return m_lista.Get(i) ? m_lista.Get(i)->nombre : nullptr;
    }
    int32_t GetNumFramesAnimacion(int32_t i) const override {
        return m_lista.Get(i) ? int32_t(m_lista.Get(i)->numFrames) : 0;
    }
    void SetCiclica(int32_t i) override { m_lista.SetCiclica(i, true); }
    void SetEncadenada(int32_t i, int32_t siguiente) override { m_lista.SetSiguiente(i, siguiente); }

private:
    uint8_t m_bCargado = 0;
    uint16_t m_numAnimaciones = 0;
    CListaAnimaciones m_lista;
    std::string m_nombre;
    CModeloABI m_modelo; // mesh, tracks and key block
};
