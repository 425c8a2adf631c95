// The witness indicator: a sign the player sets on a point of the map. While it shows, the enemy
// soldiers whose sight sees that point report to it, and it hands them in turn to the view's focus,
// so the player sees every soldier that watches the point.
#pragma once

#include "Juego/Objetos/CBicho.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <vector>

class CDibujable;
class CEscenarioGrafico;
class CFlujoGrabacion;
class CLibreriaGrafica;
class CSector;

class CTestigo {
public:
    // Frames between two turns, and the shortest period however many wait.
    static constexpr int32_t PERIODO = 100, PERIODO_MINIMO = 25;
    // A listed soldier that saw nothing new for this many turns is dropped.
    static constexpr int32_t EDAD_MAXIMA = 5;
    // Bounds of a saved indicator.
    static constexpr int32_t MAX_TESTIGOS = 4096;

    struct CRegistro {
        CRefBicho bicho;
        uint8_t nuevo = 0;
        int32_t edad = 0;
    };

    CTestigo() = default;
    CTestigo(const CTestigo&) = delete;
    CTestigo& operator=(const CTestigo&) = delete;
    ~CTestigo() { Destroy(); }

    // Clears every field and leaves the indicator hidden; an earlier set-up is freed first.
    void Init();
    void Destroy();
    bool IsInicializado() const { return m_bInicializado != 0; }
    // After a saved game was read the picture is made again where the indicator stood (nothing when
    // omitir is set).
    void Restore(int32_t omitir);
    // Lets go of the picture and the witnesses.
    void Free();
    // The picture on the map, null when the scenario has no graphics.
    CDibujable* GetDibujable() const { return m_pDibujable; }

    void Show();
    void Hide();
    // Ignored without a sector.
    void SetPosicion(const float* pos, CSector* sector);
    // The indicated point while shown; false (and nothing written) otherwise.
    bool GetPosicion(float* pos, CSector** sector) const;
    bool IsMostrado() const { return m_bMostrado != 0; }
    // A soldier whose sight saw the point; only one whose sight is on counts.
    void AddTestigo(CBicho* bicho);
    // Once per world tick while shown: every period the next new witness becomes the current one.
    void Update();

    CBicho* GetActual() const { return m_actual.Get(); }
    int32_t GetPendientes() const { return m_pendientes; }
    int32_t GetCuenta() const { return m_cuenta; }
    const std::vector<CRegistro>& GetTestigos() const { return m_testigos; }

    // The saved record (after the world's presence word); 0, or 1 when it is cut or out of range, and
    // then the indicator is left initialised, hidden and empty.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    void Vacia();
    static bool TieneVista(const CBicho* b);
    void CreaDibujable(int32_t modo);
    void ColocaDibujable();
    void MuestraDibujable(bool mostrado);
    void QuitaDibujable();

    uint8_t m_bInicializado = 0;
    float m_pos[3] = {};
    CSector* m_pSector = nullptr;
    uint8_t m_bMostrado = 0;
    std::vector<CRegistro> m_testigos;
    int32_t m_cuenta = 0;
    int32_t m_pendientes = 0;
    CRefBicho m_actual;
    int32_t m_escenario = 0;
    // The picture, the scenario graphics it was made in and the library that holds it.
    CDibujable* m_pDibujable = nullptr;
    CEscenarioGrafico* m_pGrafico = nullptr;
    CLibreriaGrafica* m_pLibreria = nullptr;
};
