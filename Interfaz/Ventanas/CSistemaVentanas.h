// The window system: the root of a tree of windows and what is global to it (mouse capture, keyboard
// focus, the drag in progress), connected to the frame: its owner calls Update and Draw each frame and
// passes it the input events.
#pragma once

#include "Juego/Contratos/SistemaVentanas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CGanchoEntrada;
class V_Ventana;

// What receives every mouse event with the root while a drag is in progress (the command interface's).
class IManejadorArrastre {
public:
    virtual ~IManejadorArrastre() = default;
    virtual bool OnMouse(int32_t contexto, V_Ventana* raiz, const CEventoEntrada& evento) = 0;
    virtual int32_t GetCursor() const = 0;
};

class CSistemaVentanas : public ISistemaVentanas {
public:
    // The context the running mission passes to every handler.
    static constexpr int32_t CONTEXTO_MISION = 0;

    CSistemaVentanas() = default;
    ~CSistemaVentanas() override { Free(); }
    CSistemaVentanas(const CSistemaVentanas&) = delete;
    CSistemaVentanas& operator=(const CSistemaVentanas&) = delete;

    int Init() override;
    void Free();
    bool IsInicializado() const override { return m_bInicializado; }
    // A plain window of that name over (0, 0, ancho, alto) becomes the owned root.
    void SetRaiz(const char* nombre, int32_t ancho, int32_t alto) override;
    // Makes the window the root (owned from now on) and gives this system to its tree; the previous root
    // is neither deleted nor detached: its owner keeps it.
    void SetRaiz(V_Ventana* raiz);
    V_Ventana* GetRaiz() const override { return m_raiz; }
    void OnResolucion(int32_t ancho, int32_t alto) override;
    void Update() override;
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnMouse(const CEventoEntrada& evento) override { return OnMouse(CONTEXTO_MISION, evento); }
    bool OnTecla(const CEventoEntrada& evento) override { return OnTecla(CONTEXTO_MISION, evento); }
    bool OnRaiz(const CEventoEntrada& evento) override;
    int32_t GetCursor() const override;
    void FocoARaiz() override { ReleaseFoco(); }

    bool OnMouse(int32_t contexto, const CEventoEntrada& evento);
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento);
    bool ConsumeRaton() const;
    void UpdateHover();
    void OnMouseLeave();
    void OnCapturaPerdida();
    void SetCaptura(V_Ventana* ventana);
    void ReleaseCaptura(V_Ventana* ventana);
    void SetFoco(V_Ventana* ventana);
    void ReleaseFoco();
    // A window leaving the tree: it no longer holds the capture (released silently).
    void OlvidaVentana(V_Ventana* ventana);
    void SetArrastre(IManejadorArrastre* manejador);
    // The tooltip: a text with the window it belongs to, shown near the mouse in the frames that give it.
    // A null text drops the pending one when the source is its window (or either is null).
    void SetTextoAyuda(const char16_t* texto, V_Ventana* fuente);
    const std::u16string* GetTextoAyuda() const { return m_bAyuda ? &m_textoAyuda : nullptr; }
    // The help pointer's topic: while one is held it is the tooltip, and the windows' own wait.
    // A null text drops it.
    void SetTemaAyuda(const char16_t* tema);
    // Frames left before a mouse move drops the tooltip.
    static constexpr int32_t FRAMES_AYUDA = 5;

    // The input capture hooks (not owned): each mouse message goes to them before the windows, in falling
    // order of their priority (the order of insertion among equals); a capturing one keeps it.
    void AddGancho(CGanchoEntrada* gancho);
    void RemoveGancho(CGanchoEntrada* gancho);
    const std::vector<CGanchoEntrada*>& GetGanchos() const { return m_ganchos; }

    V_Ventana* GetCaptura() const { return m_captura; }
    V_Ventana* GetFoco() const { return m_foco; }
    bool IsArrastre() const { return m_modo == 1; }
    bool IsRatonMovido() const { return m_bRatonMovido; }
    void SetRatonMovido() { m_bRatonMovido = true; }
    // The game pad's pointer spot: a 40 x 40 square over the windows with its corner at (x, y), where
    // the pad's chosen terminal item lies; PUNTO_NINGUNO hides it.
    static constexpr int32_t PUNTO_NINGUNO = 0x7FFFFFFF;
    static constexpr int32_t TAMANO_PUNTO = 40;
    void SetPuntoMando(int32_t x, int32_t y) {
        m_punto[0] = x;
        m_punto[1] = y;
    }
    int32_t GetPuntoMandoX() const { return m_punto[0]; }
    int32_t GetPuntoMandoY() const { return m_punto[1]; }

private:
    // Draws the pending tooltip where the configuration asks, then drops it.
    void DrawTextoAyuda(CSuperficieDibujo* superficie);

    bool m_bInicializado = false;
    bool m_bRatonMovido = false;
    V_Ventana* m_raiz = nullptr;
    V_Ventana* m_captura = nullptr;
    V_Ventana* m_foco = nullptr;
    int32_t m_modo = 0;
    IManejadorArrastre* m_arrastre = nullptr;
    int32_t m_punto[2] = {PUNTO_NINGUNO, PUNTO_NINGUNO};
    V_Ventana* m_fuenteAyuda = nullptr;
    std::u16string m_textoAyuda;
    std::u16string m_textoTrazado;
    std::u16string m_temaAyuda;
    bool m_bAyuda = false;
    std::vector<CGanchoEntrada*> m_ganchos;
    int32_t m_cuentaAyuda = 0;
};
