// The renderer's depth source over a scenario description's depth planes, the scenario's anchor
// computation, and the frame-long installation of both.
#pragma once

#include <cstdint>

#include "EngineGrafico/Render/OclusionDibujable.h"
#include "Juego/Geometria/CPlanoProfundidad.h"

class CNodoEtiqueta;

class CProfundidadDescripcion : public IProfundidadEscena {
public:
    // The description's "ZBUFFER" section and the streamed background its "CARGADINAMICA" names under
    // `carpeta` (the description's folder, with its separator), whose header holds the near and far values.
    // 0 when the planes are there; 1 (and a trace line) when the description has no "ZBUFFER", names no
    // background or the background's header cannot be read, and 2 for a "Z_HARDWARE" entry without "VISTA"
    // (the planes are there all the same).
    int32_t Load(const CNodoEtiqueta* descripcion, const char* carpeta);
    // The same from the section and the header bytes (TAM_CABECERA of them) already at hand.
    int32_t Load(const CNodoEtiqueta* zbuffer, const uint8_t* cabecera);
    void Free();

    bool IsCargada() const { return m_bCargada; }
    const CPlanosProfundidad& GetPlanos() const { return m_planos; }

    float GetProfundidad(const float* p, int32_t camara) const override;
    bool GetPlano(int32_t camara, float plano[4], float* escala) const override;

private:
    CPlanosProfundidad m_planos;
    bool m_bCargada = false;
};

// The scenario's anchor computation: the renderer's anchor pair of the drawable (its drawn position inside
// its screen box) and the three occlusion mode bytes, which nothing in the scenario sets: they stay clear,
// so units take the shape ramp.
void CalculaAnclajeEscenario(CDibujable* d, int32_t vista, const CProyeccion* proyeccion,
                             const CRectPantalla& caja);

// Puts the scenario's anchor computation and its description's depth in place for one frame of the
// scenario, and what was there back on leaving. Without planes in the description (or without a
// description) the depth source is left as it was: the units are then fitted by the scenery masks alone.
class CProfundidadFrame {
public:
    explicit CProfundidadFrame(const CProfundidadDescripcion* profundidad);
    ~CProfundidadFrame();
    CProfundidadFrame(const CProfundidadFrame&) = delete;
    CProfundidadFrame& operator=(const CProfundidadFrame&) = delete;

    // Whether the description's depth is the renderer's for this frame.
    bool IsInstalada() const { return m_bInstalada; }

private:
    const IProfundidadEscena* m_anterior = nullptr;
    FnAnclaje m_anclajeAnterior = nullptr;
    bool m_bInstalada = false;
};
