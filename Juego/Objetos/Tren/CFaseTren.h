// The phase of a mission played on a moving train: its clock and speed, its own generator for the
// passing scenery, the phase's shared pictures and a cache of the wagons' picture libraries (eleven
// wagons seen from four directions), loaded on request at most one a tick and released when no longer
// seen. The mission makes it when its world's first scenario is a train scenario, steps it every tick
// and frees it with its parts; its clock and generator are saved with the game. While it runs the
// renderer draws a train scenario's moving background from it.
#pragma once

#include "EngineGrafico/Render/CFondoTren.h"
#include "utils/CAleatorio.h"

#include <cstdint>

class CFlujoGrabacion;
class CLibreriaGrafica;
class CMundo;
class CSuperficieDibujo;

class CFaseTren : public IFaseTrenGrafica {
public:
    static constexpr int32_t kNumDirecciones = 4;
    static constexpr const char* kSemilla = "Fase del tren";
    static constexpr const char* kLibreria = "DATA\\FASETREN\\FaseTren.GRL";
    static constexpr float kVelocidad = 8.09f;
    static constexpr uint32_t kRelojInicial = 85;
    // Where each wagon's body and shadow pictures lie on the scenery, per direction and wagon:
    // body x, y; shadow x, y; width, height.
    static const int32_t kVagones[kNumDirecciones][kNumVagones][6];

    CFaseTren() = default;
    ~CFaseTren() override { Free(); }
    CFaseTren(const CFaseTren&) = delete;
    CFaseTren& operator=(const CFaseTren&) = delete;

    // 0; 1 when the phase's library is missing (the phase then runs without it, its wagons all the same).
    int32_t Init();
    void Free();
    void Tick();
    // Flags the library of a wagon (0-10) and direction (0-3) for loading; always true.
    bool PideVagon(int32_t vagon, int32_t direccion) override;
    // Loads it now when it is not, then draws its body ("VAGON", lowered by `bache`) or its shadow
    // ("SOMBRA") at the table's place less the view's origin; always true.
    bool DibujaVagon(int32_t vagon, int32_t direccion, bool cuerpo, CSuperficieDibujo* superficie,
                     const int32_t origen[2], int32_t bache) override;
    // A pending request is cancelled; a loaded library is released.
    void LiberaVagon(int32_t vagon, int32_t direccion) override;
    // The wagon's bump this tick: its body rides one pixel high while true.
    bool IsVagonLevantado(int32_t vagon) const;
    float GetBache(int32_t vagon) const override { return Valido(vagon, 0) ? m_baches[vagon] : 0.0f; }

    // The clock, the speeds and the generator; reading refuses values the phase cannot have.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool IsInicializada() const { return m_bInicializada != 0; }
    uint32_t GetReloj() const override { return m_reloj; }
    float GetVelocidad() const override { return m_velocidad; }
    void SetVelocidadObjetivo(float v) { m_velocidadObjetivo = v; }
    CAleatorio& GetAleatorio() { return m_azar; }
    CLibreriaGrafica* GetLibreria() const override { return m_libreria; }
    const int32_t* GetVagon(int32_t vagon, int32_t direccion) const override {
        return Valido(vagon, direccion) ? kVagones[direccion][vagon] : kVagones[0][0];
    }
    // A scenario of the running mission's world whose description is a train scenario.
    bool IsEscenarioTren(const CEscenarioGrafico* escenario) const override;
    bool IsCargado(int32_t vagon, int32_t direccion) const {
        return Valido(vagon, direccion) && m_tabla[vagon][direccion].libreria != nullptr;
    }
    bool IsPedido(int32_t vagon, int32_t direccion) const {
        return Valido(vagon, direccion) && m_tabla[vagon][direccion].pedido != 0;
    }

private:
    struct CVagon {
        CLibreriaGrafica* libreria = nullptr;
        uint8_t pedido = 0;
    };
    static bool Valido(int32_t vagon, int32_t direccion) {
        return vagon >= 0 && vagon < kNumVagones && direccion >= 0 && direccion < kNumDirecciones;
    }
    void Carga(int32_t vagon, int32_t direccion);
    void LiberaVagones();

    CAleatorio m_azar;
    uint8_t m_bInicializada = 0;
    uint8_t m_bTabla = 0;
    float m_velocidad = kVelocidad;
    float m_velocidadObjetivo = kVelocidad;
    uint32_t m_reloj = kRelojInicial;
    int32_t m_relojInicial = int32_t(kRelojInicial);
    int32_t m_reservado = 0;
    CLibreriaGrafica* m_libreria = nullptr;
    CVagon m_tabla[kNumVagones][kNumDirecciones];
    float m_baches[kNumVagones] = {};
};

// The world's first scenario description is a train scenario ("FASE_TREN").
bool EsFaseTren(const CMundo& mundo);
// The running mission's phase, or null when it has none.
CFaseTren* GetFaseTren();
// Made (and initialised) anew, or freed, by the mission.
CFaseTren* CreaFaseTren();
void FreeFaseTren();
