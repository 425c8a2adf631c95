// A vehicle's run-over warning zones: a quadrilateral ahead of its front and one behind its rear,
// opening outwards by a fixed angle and growing with its speed, kept in the vehicle's frame and in
// the world, and the escape point a unit inside one is sent to.
#pragma once

#include "Juego/Contratos/ZonasAvisoAtropello.h"
#include "utils/Geometria/CPoligono2D.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <vector>

// The message a unit in a moving vehicle's way gets, with the point (x, y, z) to get out to.
constexpr int32_t MSG_AVISO_ATROPELLO = 158;

class CGeometriaDireccion : public CZonasAvisoAtropello {
public:
    enum : int32_t { ZONA_DELANTERA = 0, ZONA_TRASERA = 1 };

    CGeometriaDireccion() = default;
    ~CGeometriaDireccion() override = default;
    CGeometriaDireccion(const CGeometriaDireccion&) = delete;
    CGeometriaDireccion& operator=(const CGeometriaDireccion&) = delete;

    int32_t Load(CNodoEtiqueta* nodo, CBicho* bicho) override;
    void Update(CMotor* motor) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    // The escape point (height included) for a unit inside zone `zona` of the world.
    void GetPuntoEscape(int32_t zona, const CBicho* unidad, float* punto) const;

    bool IsCargado() const { return m_bCargado != 0; }
    const CPoligono2D& GetZonaMundo(int32_t zona) const { return m_poligonos[2 + (zona ? 1 : 0)]; }
    const CPoligono2D& GetZonaLocal(int32_t zona) const { return m_poligonos[zona ? 1 : 0]; }

private:
    void Clear();
    void AvisaUnidades(CMotor* motor);

    // Front and rear in the vehicle's frame, then front and rear in the world.
    CPoligono2D m_poligonos[4];
    uint8_t m_bCargado = 0;
    CPunto2D m_p1{}, m_p2{}, m_q1{}, m_q2{};
    float m_apertura = 0.0f, m_longitudMin = 0.0f, m_longitudMax = 0.0f;
    int32_t m_aristas[4] = {1, 2, 3, 0};
    CBicho* m_pBicho = nullptr;
    // The units found in the zone at the last check, and those of them under the vehicle: a unit is
    // warned (a trace line and the message) as it comes into the zone and hit as it comes under the
    // vehicle, not again every tick while it stays. Saved, so that a loaded game warns and hits no one
    // twice either.
    std::vector<CRefBicho> m_avisados;
    std::vector<CRefBicho> m_arrollados;
};
