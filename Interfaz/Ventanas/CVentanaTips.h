// The mission's game tips: short texts from the mission's text table, each shown once when the mission
// event its tips file names happens, in a modal box in the middle of the screen that takes every input
// until the player closes it; what was shown travels with the saved game.
#pragma once

#include <cstdint>
#include <vector>

#include "Interfaz/Ventanas/CPintorImagen.h"
#include "Interfaz/Ventanas/LineasTexto.h"

class CFlujoGrabacion;
class CSuperficieDibujo;
struct CEventoEntrada;

class CVentanaTips {
public:
    static constexpr int32_t ANCHO_TEXTO = 400, ALTO_TEXTO = 130;
    // More tips than this in a saved game are not a tips list.
    static constexpr int32_t MAX_TIPS = 4096;
    // The box's size when its picture is missing.
    static constexpr int32_t ANCHO_CAJA = 460, ALTO_CAJA = 200;
    // The box and scroll bar pictures ("VentanaTips", "BarraScrollTips"), held while the window shows.
    static constexpr const char* LIBRERIA = "DATA\\INTERFAZ\\ManualZ3.grl";
    // No screen is larger: a saved box corner beyond it is not one this window drew.
    static constexpr int32_t MAX_COORDENADA = 16384;

    struct CTip {
        uint32_t evento = 0, texto = 0;
        bool mostrado = false;
    };

    CVentanaTips();
    ~CVentanaTips() { Free(); }
    CVentanaTips(const CVentanaTips&) = delete;
    CVentanaTips& operator=(const CVentanaTips&) = delete;

    // The tips file under DATA\MISIONES\; non-zero when it is missing or has no "TIPS".
    int32_t Init(const char* ruta);
    void Free();
    // Shows the first tip of that event not shown yet, when none is shown; true when one shows.
    bool OnEvento(uint32_t codigo);
    void SetVisible(bool visible);
    void Update() {}
    void Draw(CSuperficieDibujo* s);
    // Takes every input while shown: the close button and Escape close it, the arrows scroll.
    bool OnInput(const CEventoEntrada& e);
    // The saved form after the owner's presence word; reading replaces this window only when the whole
    // record is sound. 0 on success.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool IsInicializado() const { return m_bInicializado; }
    bool IsVisible() const { return m_bVisible; }
    int32_t GetTipActual() const { return m_actual; }
    int32_t GetPrimeraLinea() const { return m_primeraLinea; }
    int32_t GetNumLineas() const { return m_numLineas; }
    bool IsScroll() const { return m_bScroll; }
    bool IsLibreriaTomada() const { return m_libreria.IsTomada(); }
    const std::vector<CTip>& GetTips() const { return m_tips; }
    // The Help font's measures, which tests may fix.
    void SetMetricas(AvanceCaracter avance, int32_t altoLinea);
    int32_t GetLineasVisibles() const;

private:
    void Muestra();
    void Cierra();
    const char16_t* Texto(uint32_t id) const;

    bool m_bInicializado = false;
    uint32_t m_titulo = 0;
    int32_t m_cajaX = 0, m_cajaY = 0;
    int32_t m_numLineas = 0;
    bool m_bScroll = false;
    int32_t m_primeraLinea = 0;
    bool m_bVisible = false;
    int32_t m_actual = -1;
    std::vector<CTip> m_tips;
    bool m_bHayTips = false;
    AvanceCaracter m_avance;
    int32_t m_altoLinea = 0;
    CLibreriaUsada m_libreria;
    CPintorImagen m_pintor;
};
