// The moving background of a mission played on a train: the ground scrolling past, the eleven wagons
// with their shadows and two layers of foliage passing faster, drawn in place of a train scenario's
// streamed background. The game hands down the running train's state (its clock, speed, pictures and
// wagon libraries) through IFaseTrenGrafica.
#pragma once

#include <cstdint>

class CEscenarioGrafico;
class CLibreriaGrafica;
class CSuperficieDibujo;

class IFaseTrenGrafica {
public:
    static constexpr int32_t kNumVagones = 11;
    virtual ~IFaseTrenGrafica() = default;
    // Whether the scenario's description makes it a train scenario.
    virtual bool IsEscenarioTren(const CEscenarioGrafico* escenario) const = 0;
    virtual uint32_t GetReloj() const = 0;
    virtual float GetVelocidad() const = 0;
    // The phase's shared pictures ("FondoTren%d", "FondoHojas%d"); null when missing.
    virtual CLibreriaGrafica* GetLibreria() const = 0;
    // Where each wagon's body and shadow lie on the scenery per direction and wagon: body x, y;
    // shadow x, y; width, height.
    virtual const int32_t* GetVagon(int32_t vagon, int32_t direccion) const = 0;
    virtual bool PideVagon(int32_t vagon, int32_t direccion) = 0;
    virtual bool DibujaVagon(int32_t vagon, int32_t direccion, bool cuerpo, CSuperficieDibujo* superficie,
                             const int32_t origen[2], int32_t bache) = 0;
    virtual void LiberaVagon(int32_t vagon, int32_t direccion) = 0;
    // How far the wagon's body rides lowered this tick.
    virtual float GetBache(int32_t vagon) const = 0;
};

// The running train, or null when the mission has none (not owned).
void SetFaseTrenGrafica(IFaseTrenGrafica* fase);
IFaseTrenGrafica* GetFaseTrenGrafica();

namespace fondotren {
// The scroll offset of a layer of parallax `factor` for camera direction `direccion` (0-3), from the
// scroll position and the view's framing position: its x lies in [-1024, 0).
void Desplazamiento(int32_t direccion, float factor, const int32_t scroll[2], const int32_t encuadre[2],
                    int32_t salida[2]);
// The scroll position of the train's clock and speed along the direction's scroll vector.
void PosicionScroll(int32_t direccion, uint32_t reloj, float velocidad, int32_t salida[2]);
} // namespace fondotren

// Draws the train's scenery for the camera of index `camara` over the surface, the view's framing
// position at `encuadre` and `anchoVisible` pixels wide. False (nothing drawn) for a camera index of 4
// or more, no running train or a scenario that is not a train scenario.
bool DrawFondoTren(CSuperficieDibujo* superficie, const CEscenarioGrafico* escenario, int32_t camara,
                   const float encuadre[2], int32_t anchoVisible, bool dispositivo);
