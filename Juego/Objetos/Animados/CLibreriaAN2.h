// 2D animation libraries ("AN2"): named sequences of frames over one picture library, with the library's
// drawing settings; and their use-counted cache, one per running mission.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CImagen;
class CLibreriaGrafica;
class CNodoEtiqueta;

struct CSecuenciaAN2 {
    static constexpr uint32_t FL_LOOP = 0x1, FL_PINGPONG = 0x2, FL_SIEMPRE_AVANZA = 0x4, FL_NORMAL = 0x8,
                              FL_HORIZONTAL = 0x10, FL_VERTICAL = 0x20;
    char nombre[32] = {};
    uint32_t flags = FL_LOOP | FL_NORMAL;
    // Per frame the picture indices of the picture library (one per view; -1 an empty slot).
    std::vector<std::vector<int32_t>> frames;

    int32_t GetNumFrames() const { return int32_t(frames.size()); }
    // The first picture of a frame; -1 for a frame outside the sequence or an empty slot.
    int32_t GetImagen(int32_t frame) const;
    // The sprite's draw mode: 0 normal, 1 mirrored across, 2 mirrored up and down.
    int32_t GetModoDibujo() const { return (flags & FL_HORIZONTAL) ? 1 : (flags & FL_VERTICAL) ? 2 : 0; }
};

class CLibreriaAN2 {
public:
    CLibreriaAN2() = default;
    ~CLibreriaAN2();
    CLibreriaAN2(const CLibreriaAN2&) = delete;
    CLibreriaAN2& operator=(const CLibreriaAN2&) = delete;

    // Reads a description over its picture library (which it then holds: released through the picture
    // cache when it came from there, else owned). 0 on success; 1 with nothing kept.
    int32_t Lee(const CNodoEtiqueta* raiz, CLibreriaGrafica* grafica, bool deLaCache);

    int32_t GetNumSecuencias() const { return int32_t(secuencias.size()); }
    const CSecuenciaAN2* GetSecuencia(int32_t i) const {
        return i >= 0 && i < GetNumSecuencias() ? &secuencias[size_t(i)] : nullptr;
    }
    // The first sequence of exactly that name; -1 when none.
    int32_t FindSecuencia(const char* nombre) const;
    const CImagen* GetImagen(int32_t indice) const;

    float velAvance = 1.0f;
    float alturaPegotes = 0.0f;
    float escala = 1.0f;
    int32_t blend = 1;
    uint8_t curvaAmbiente = 1;
    std::vector<CSecuenciaAN2> secuencias;
    std::string nombre;
    std::string nombreLibreria;
    int32_t usos = 0;

private:
    void SueltaGrafica();
    CLibreriaGrafica* m_grafica = nullptr;
    bool m_deLaCache = false;
};

class CGestorLibreriasAN2 {
public:
    ~CGestorLibreriasAN2() { Free(); }
    // Frees every library still held, each with one trace line.
    int32_t Init();
    void Free();
    // The library of that file name (letter case ignored), read from "DATA\ANIMS\" on first use; one
    // more use. Null when it cannot be read.
    CLibreriaAN2* Get(const char* nombre);
    // One use less; freed at none. An unknown name does nothing.
    void Release(const char* nombre);
    CLibreriaAN2* Find(const char* nombre) const;
    // Files a library read elsewhere under a name, with no use yet; false when that name is taken.
    bool Add(std::unique_ptr<CLibreriaAN2> libreria, const char* nombre);
    int32_t GetNumLibrerias() const { return int32_t(m_librerias.size()); }

private:
    std::unique_ptr<CLibreriaAN2> Load(const char* nombre);
    void FreeTodas();
    std::vector<std::unique_ptr<CLibreriaAN2>> m_librerias;
};

CGestorLibreriasAN2& GetGestorLibreriasAN2();
