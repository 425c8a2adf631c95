// The breaking waves of a shore. Each wave is a stretch of shoreline between two points that plays a
// short run of pictures as a flat quad just above the water, then rests a while. The world owns one,
// reads it from its "OLAS_GRAFICAS" and "OLAS" blocks, steps it every tick and saves where every wave
// stands; the quads go to the frame's wave batch, which only the views read.
#pragma once

#include "utils/CAleatorio.h"

#include <cstdint>
#include <string>
#include <vector>

class CFlujoGrabacion;
class CNodoEtiqueta;

class CGestorOlas {
public:
    static constexpr const char* kSemilla = "Gestor Olas";
    // At most this many kinds and waves are read; the rest of a longer list is left out and traced.
    static constexpr int32_t kMaxTipos = 32;
    static constexpr int32_t kMaxOlas = 1024;
    // A picture shows for two ticks; a wave rests 16 to 64 ticks between two breaks.
    static constexpr float kAlturaSobreAgua = 3.0f;

    struct CTipo {
        std::string libreria;
        int32_t numImagenes = 0;
        std::vector<int32_t> texturas;
        std::vector<float> u, v;
    };
    struct COla {
        float a[3] = {}, b[3] = {};
        int32_t tipo = 0;
        int32_t escenario = 0;
        int32_t paso = 0;
        int32_t pasos = 0;
        int32_t pausa = 0;
    };

    CGestorOlas() = default;
    ~CGestorOlas() { Free(); }
    CGestorOlas(const CGestorOlas&) = delete;
    CGestorOlas& operator=(const CGestorOlas&) = delete;

    // Frees a previous load and reads `nodo` (the world's data, or null). 0 when "OLAS" was read.
    int32_t Load(const CNodoEtiqueta* nodo);
    void Free();
    // Empties the frame's wave batch and steps every wave whose kind has pictures; a wave whose kind
    // has textures adds its quad to the batch. The step does not depend on the device: drawn and
    // headless games go alike.
    void Tick();
    // Makes the textures again (after the device was lost, or once it exists).
    void Restore();
    // The generator and where every wave stands; reading checks the waves against the ones loaded.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool IsCargado() const { return m_cargado != 0; }
    int32_t GetFormatoTextura() const { return m_formato; }
    const std::vector<CTipo>& GetTipos() const { return m_tipos; }
    const std::vector<COla>& GetOlas() const { return m_olas; }
    const CAleatorio& GetAleatorio() const { return m_azar; }
    // The quad of a wave, corners in order round the square whose middle line is the wave's segment.
    static void GetQuad(const COla& ola, float esquinas[4][3]);

private:
    void CreaTexturas();
    void LiberaTexturas();
    void StepOla(COla& ola);

    uint8_t m_cargado = 0;
    // The textures were tried with a device there (a device that takes neither format makes none).
    uint8_t m_intentado = 0;
    int32_t m_formato = -1;
    std::vector<CTipo> m_tipos;
    std::vector<COla> m_olas;
    CAleatorio m_azar;
};

// The running world's waves (one world runs at a time): loaded, stepped, saved and freed with it.
CGestorOlas& GetOlasMundo();
