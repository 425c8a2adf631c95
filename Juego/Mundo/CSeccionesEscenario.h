// The geometric sections of a scenario description that nothing steps, as the description keeps them:
// its camera list, its screen outlines, its river lines and its correspondence with another scenario. Outside data is checked
// before it is read (a malformed or oversized section is left out whole), and each is saved as the
// description's record lays it out, the counts ahead of their arrays.
#pragma once

#include "Juego/Geometria/CContornoVista.h"
#include "Juego/Geometria/CCorrespondencia.h"
#include "Juego/Geometria/CLineasRio.h"
#include "Juego/Geometria/CListaCamaras.h"

#include <cstdint>

class CFlujoGrabacion;
class CNodoEtiqueta;

class CSeccionesEscenario {
public:
    // Past these the data is not a scenario's.
    static constexpr int32_t MAX_CAMARAS = 64, MAX_LINEAS_RIO = 256, MAX_PUNTOS_LINEA = 4096, MAX_CONTORNOS = 256;

    void Free();
    // "CAMARAS"/"CAMARASINC" of the description's node, "RIVER_LINES", "CORRESPONDENCIA". The first two
    // return false when their section was given but is malformed or too long: it is then left empty.
    bool LoadCamaras(const CNodoEtiqueta* nodo);
    bool LoadLineasRio(const CNodoEtiqueta* lineas);
    void LoadCorrespondencia(const CNodoEtiqueta* correspondencia) { m_correspondencia.Load(correspondencia); }
    // "CONTORNOS": 1 when an entry lacks its "VISTA" (an error of the description), 2 when the list is
    // not a list or too long (left out), else 0.
    int32_t LoadContornos(const CNodoEtiqueta* contornos);

    const CListaCamaras& GetCamaras() const { return m_camaras; }
    const CLineasRio& GetLineasRio() const { return m_rios; }
    const CCorrespondencia& GetCorrespondencia() const { return m_correspondencia; }
    const CContornosVista& GetContornos() const { return m_contornos; }

    // On reading the counts are checked against the caps and the arrays must follow them.
    int32_t SerializeNumCamaras(int32_t bEscribe, CFlujoGrabacion* flujo);
    int32_t SerializeCamaras(int32_t bEscribe, CFlujoGrabacion* flujo);
    int32_t SerializeNumLineasRio(int32_t bEscribe, CFlujoGrabacion* flujo);
    int32_t SerializeLineasRio(int32_t bEscribe, CFlujoGrabacion* flujo);
    // Count, presence word, then per outline its view, rectangle byte, point count (at most 16) and points.
    int32_t SerializeContornos(int32_t bEscribe, CFlujoGrabacion* flujo);
    // Its kind and four points (52 bytes); an unknown kind or a point that is not a number fails.
    int32_t SerializeCorrespondencia(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    CListaCamaras m_camaras;
    CLineasRio m_rios;
    CCorrespondencia m_correspondencia;
    CContornosVista m_contornos;
    // Counts read ahead of their arrays.
    int32_t m_numCamarasLeidas = 0, m_numLineasLeidas = 0;
};
