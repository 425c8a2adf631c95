// The figure cache of a mission: every figure file is read once per aspect and shared by the animators
// that ask for it; with "QUE_NO_APAREZCAN_BICHOS_JAPONESES" on, the figures of Japanese soldiers are
// replaced by German ones. Also the mission's set-up and tear-down of the animation system.
#pragma once

#include "utils/Contenedores/CLista.h"

#include <cstdint>

class CDescripcionFigura;
class CEscenarioGrafico;

class CCacheFiguras {
public:
    CCacheFiguras() = default;
    ~CCacheFiguras() { Free(); }
    CCacheFiguras(const CCacheFiguras&) = delete;
    CCacheFiguras& operator=(const CCacheFiguras&) = delete;

    int32_t Init();
    void Free();
    // The shared figure of a file (and aspect); null when it cannot be loaded or kept.
    CDescripcionFigura* GetFigura(const char* fichero, const char* aspecto);
    uint32_t GetNumFiguras() const { return m_figuras.GetNumElementos(); }
    bool IsInit() const { return m_bInit != 0; }
    bool IsSustitucion() const { return m_bSustitucion != 0; }
    CLista<CDescripcionFigura*>& GetLista() { return m_figuras; }

private:
    uint8_t m_bInit = 0;
    uint8_t m_bSustitucion = 0;
    CLista<CDescripcionFigura*> m_figuras;
};

// Whether a global parameter is on (absent: off); `indice` keeps its place between calls (start it at -2).
bool IsParametroActivo(const char* nombre, int32_t* indice);

// The running mission's cache; null outside a mission.
CCacheFiguras* GetCacheFiguras();

// Per-mission set-up: forgets the previous definitions and makes a fresh figure cache; 0 on success.
int32_t InitSistemaAnimacion();
void FreeSistemaAnimacion();
// With it on, the figures, their definitions and the models they name stay from one mission to the
// next, for a process whose missions all read the same unchanging install folder (the fuzz harnesses'
// light mode): a mission then reads no figure or model file an earlier one read. Off by default.
void SetAnimacionesPersistentes(bool persistentes);

// The graphic scenario of a scenario index, as the world's drawing side gives it; null while none.
using FuncionEscenarioGrafico = CEscenarioGrafico* (*)(int32_t escenario, void* usuario);
void SetFuncionEscenarioGrafico(FuncionEscenarioGrafico funcion, void* usuario);
CEscenarioGrafico* GetEscenarioGraficoAnimacion(int32_t escenario);
