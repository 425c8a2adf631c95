// The 8-bit palettised materials of 3D models: pixels packed in shared pages for the software path,
// copied into pool textures on demand for the device path, and a list of named values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Mallas/CPaginaMateriales.h"

class CCurvasColor;
class CFichero;

// Material flags.
constexpr uint32_t MATERIAL_EN_TIRAS = 0x01;   // its page is in the strip layout
constexpr uint32_t MATERIAL_CLAVE_0 = 0x40;    // colour 0 is transparent
constexpr uint32_t MATERIAL_MITAD_ALFA = 0x80; // upper half of the palette at half alpha
constexpr uint32_t LONGITUD_NOMBRE_MATERIAL = 32;

struct CMaterial {
    uint32_t ancho, alto;
    float maxU, maxV; // width x 16 - 16, height x 16 - 16
    uint32_t flags;
    uint32_t tipo;
    char nombre[LONGITUD_NOMBRE_MATERIAL + 1];
    uint8_t* pixels; // first byte inside a page, rows 256 bytes apart; null until loaded
    CPaleta* paleta;
    int32_t slotTextura; // -1 until made
    int32_t propietario; // index of the material whose texture this one shares, -1 for its own
    int32_t usuarios;    // models that use it
};


class CGestorMateriales {
public:
    CGestorMateriales() = default;
    ~CGestorMateriales() { Free(); }
    CGestorMateriales(const CGestorMateriales&) = delete;
    CGestorMateriales& operator=(const CGestorMateriales&) = delete;

    int Init(uint32_t capacidad);
    void Free();
    bool IsInicializado() const { return m_inicializado; }

    // Index of the new material, or -1 (bad size, full list). A slot that no model uses any more and
    // has the name, size, kind and flags asked for is given again, as it was left: a model read anew by
    // every mission load lands where the last load put it instead of growing the list.
    int32_t AddMaterial(uint32_t ancho, uint32_t alto, uint32_t tipo, bool conPaleta, uint32_t flags,
                        const char* nombre);
    // Reads width x height bytes at the offset into a page. False for a bad index or a short read.
    bool LoadMaterial(CFichero* fichero, int32_t offset, int32_t indice);
    // The same from bytes already in memory.
    bool LoadMaterialMemoria(const uint8_t* pixels, int32_t indice);
    int32_t FindMaterial(const char* nombre) const;
    // First material with the same width, height, flags and kind that has pixels.
    int32_t FindMaterialIgual(const CMaterial& m) const;
    // Makes b share a's pixels, palette and texture.
    void ShareMaterial(int32_t b, int32_t a);
    // A model that goes gives back its use of the material.
    void ReleaseMaterial(int32_t indice);
    void AddNombre(const char* nombre, int32_t valor);
    int32_t FindNombre(const char* nombre) const;
    void ToggleTiling();
    bool IsTiled() const { return m_tiled; }

    // Device path: the material's texture slot (made on first use), its upload, and all of them again
    // after a device re-creation.
    int32_t GetTexturaMaterial(int32_t indice);
    void UploadMaterial(int32_t indice);
    // The device's texture pool went with it: every slot a material kept names nothing now.
    void OlvidaTexturas();
    void UploadMateriales();

    // The colour curves a mission's look puts over every material (night, sepia, a tint): lit faces
    // through the first, faces in shadow through the second; null, null for the plain palettes. The
    // materials loaded already get their ramps and textures again. The sets must outlive their use here.
    void SetCurvas(const CCurvasColor* luz, const CCurvasColor* sombra);
    const CCurvasColor* GetCurvaLuz() const { return m_curvaLuz; }
    // Moves on whenever the curves change: an image rendered under another value is stale.
    uint32_t GetSelloColores() const { return m_selloColores; }
    // The material's palette ramps from its colours: ramp 0 plain (or through the lit curve), and with
    // curves ramp 1 through the shadow curve.
    void BuildRampas(CMaterial& m) const;

    uint32_t GetNumMateriales() const { return m_numMateriales; }
    uint32_t GetCapacidad() const { return m_capacidad; }
    CMaterial* GetMaterial(int32_t i) {
        return i >= 0 && uint32_t(i) < m_numMateriales ? &m_materiales[i] : nullptr;
    }
    const CMaterial* GetMaterial(int32_t i) const {
        return i >= 0 && uint32_t(i) < m_numMateriales ? &m_materiales[i] : nullptr;
    }
    size_t GetNumPaginas() const { return m_paginas.size(); }
    // Texture slot to draw a material with: its own, or that of the material it shares.
    int32_t GetSlotDibujo(int32_t indice);

private:
    uint8_t* PlaceMaterial(uint32_t ancho, uint32_t alto);
    int32_t FindLibre(uint32_t ancho, uint32_t alto, uint32_t tipo, bool conPaleta, uint32_t flags,
                      const char* nombre) const;
    bool HayDispositivo() const;

    bool m_inicializado = false;
    bool m_tiled = false;
    uint32_t m_capacidad = 0;
    uint32_t m_numMateriales = 0;
    std::vector<std::unique_ptr<CPaginaMateriales>> m_paginas;
    std::unique_ptr<CMaterial[]> m_materiales;
    std::unique_ptr<CPaleta[]> m_paletas;
    std::vector<std::pair<std::string, int32_t>> m_nombres;
    const CCurvasColor* m_curvaLuz = nullptr;
    const CCurvasColor* m_curvaSombra = nullptr;
    uint32_t m_selloColores = 0;
};

// The shared list of the mesh drawing (2048 materials once the first model loads).
CGestorMateriales& GetMaterialesCompartidos();
