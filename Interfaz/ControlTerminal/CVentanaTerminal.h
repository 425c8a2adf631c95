// The terminal's widgets: windows of the mission's window system that belong to one terminal element.
// The base reads the placement keys (weight, size, position anchored to any screen edge), turns the
// mouse into the element's clicks and finds pictures among the mission's interface libraries; each
// widget class draws one kind of element: buttons, texts, level bars, counters, portraits, the minimap
// and plain panels.
#pragma once

#include "Interfaz/ControlTerminal/CCaraAnimada.h"
#include "Interfaz/ControlTerminal/CEstadoItemInterfaz.h"
#include "Interfaz/ControlTerminal/CSecuencias3D.h"
#include "Interfaz/Ventanas/CPintorImagen.h"
#include "Interfaz/Ventanas/V_Ventana.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

class CElementoTerminal;
class CImagen;
class CNodoEtiqueta;
struct CInfoBoton;

// An A8R8G8B8 colour in the form the surface's primitives take on the path they follow now.
uint32_t ColorTerminal(uint32_t argb);

class CVentanaTerminal : public V_Ventana {
public:
    enum : uint32_t {
        FLAG_CENTRADO = 0x01,
        FLAG_RECTANGULAR = 0x02,
        FLAG_ANCLA_DERECHA = 0x04,
        FLAG_ANCLA_ABAJO = 0x08,
        FLAG_PULSADO = 0x10,
        FLAG_ENCIMA = 0x20,
        FLAG_DOBLE_CLICK = 0x40,
    };
    static constexpr int32_t PESO_BASE = 250;
    // Widgets lie above the world views, whatever their weight.
    static constexpr int32_t ID_BASE = 1000;

    // Reads the placement keys of the node and sets the widget up; 0 on success, non-zero (and the
    // window destroyed) without a position.
    virtual int32_t Load(CElementoTerminal* elemento, const CNodoEtiqueta* nodo);
    int32_t Init(CElementoTerminal* elemento, int32_t peso, int32_t x, int32_t y, int32_t ancho, int32_t alto,
                 bool centrado, bool rectangular, bool dobleClick);
    void AddTamanoPantalla(int32_t ancho, int32_t alto);
    void SubTamanoPantalla(int32_t ancho, int32_t alto);
    void GetPosicion(int32_t* x, int32_t* y) const {
        *x = m_rect.x;
        *y = m_rect.y;
    }
    void SetPosicion(int32_t x, int32_t y);
    bool IsTerminalVisible() const;

    virtual void SetActivo(bool) {}
    virtual int32_t GetAnchoDefecto() const { return 0; }
    virtual int32_t GetAltoDefecto() const { return 0; }
    virtual bool HitTestPixel(int32_t x, int32_t y) const;
    // The state the element hands over (kinds read their own fields).
    virtual void SetEstado(const CEstadoItemInterfaz&) {}
    // The help topic the widget leads to; empty for the widgets bound to no item's help.
    virtual std::string GetNombreAyuda() const { return {}; }

    // V_Ventana
    // The help topic above, as the help pointer asks for it.
    std::u16string GetTemaAyuda() const override;
    void Destroy() override;
    void OnMouseEnter() override;
    // Every frame the mouse rests on it, the widget gives the window system its element's tooltip.
    void OnRatonEncima() override { DaTooltip(); }
    void OnMouseLeave() override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void OnCapturaPerdida() override { m_flags &= ~uint32_t(FLAG_PULSADO); }
    bool HitTest(int32_t x, int32_t y) const override;
    bool ConsumeRaton() const override { return true; }
    int32_t GetCursor() const override { return 0; }
    void Draw(CSuperficieDibujo* superficie) override;

    uint32_t GetFlags() const { return m_flags; }
    CElementoTerminal* GetElemento() const { return m_elemento; }
    void SetBloqueado(bool bloqueado) { m_bBloqueado = bloqueado; }
    bool IsBloqueado() const { return m_bBloqueado; }

    // A library of DATA\INTERFAZ\ into the mission's interface pictures; a picture by name among them.
    static void LoadLibreria(const char* nombre);
    static const CImagen* GetImagen(const char* nombre);
    // The libraries of the inventory objects' pictures (by the item picture table's numbers) and of
    // their related pictures, each once; the number of libraries asked for.
    static int32_t LoadGraficosItems(const std::vector<int32_t>& graficos);

protected:
    void DaTooltip();
    // The help topic of the element's item, for the widgets that lead to help.
    std::string TemaAyudaElemento() const;
    // The widget's own drawing inside its clip; the base draws nothing.
    virtual void DrawContenido(CSuperficieDibujo&) {}
    void DibujaImagen(CSuperficieDibujo& s, int32_t x, int32_t y, const CImagen* i);

    CElementoTerminal* m_elemento = nullptr;
    uint32_t m_flags = 0;
    bool m_bBloqueado = false;
    CPintorImagen m_pintor;
};

// "BOTON", "MULTI", "DESPLEGABLE": the button set's pictures by state, lit, a number and its letter.
class CVentanaBoton : public CVentanaTerminal {
public:
    std::string GetNombreAyuda() const override { return TemaAyudaElemento(); }
    int32_t LoadBoton(CElementoTerminal* elemento, const CNodoEtiqueta* nodo, const CInfoBoton* set);
    int32_t GetAnchoDefecto() const override;
    int32_t GetAltoDefecto() const override;
    bool HitTestPixel(int32_t x, int32_t y) const override;
    void SetEstado(const CEstadoItemInterfaz& e) override;
    void SetIluminado(bool iluminado) { m_bIluminado = iluminado; }
    bool IsIluminado() const { return m_bIluminado; }
    int32_t GetEstadoImagen() const { return m_estadoImagen; }
    int32_t GetNumero() const { return m_numero; }
    const CImagen* GetImagenActual() const;
    // Option mode: a button without a set of its own shows the picture of the option's button.
    void SetOpcion(const CVentanaBoton* opcion) { m_opcion = opcion; }
    // The look of a button whose option list is unfolded.
    void SetDesplegado(bool desplegado) { m_bDesplegado = desplegado; }
    bool IsDesplegado() const { return m_bDesplegado; }

protected:
    void DrawContenido(CSuperficieDibujo& s) override;

private:
    const CInfoBoton* m_set = nullptr;
    const CVentanaBoton* m_opcion = nullptr;
    bool m_bDesplegado = false;
    int32_t m_estadoImagen = 0;
    int32_t m_numero = -1;
    bool m_bRojo = false, m_bIluminado = false;
    int32_t m_letra[2] = {2, 12};
};

// "STATIC": a text over an optional background picture.
class CVentanaStatic : public CVentanaTerminal {
public:
    std::string GetNombreAyuda() const override { return TemaAyudaElemento(); }
    int32_t Load(CElementoTerminal* elemento, const CNodoEtiqueta* nodo) override;
    void SetEstado(const CEstadoItemInterfaz& e) override;
    const std::u16string& GetTexto() const { return m_texto; }

protected:
    void DrawContenido(CSuperficieDibujo& s) override;

private:
    std::u16string m_texto;
};

// "BARRA" and the life bar of a portrait: a level 0..100 drawn as a filled share of the widget.
class CVentanaBarra : public CVentanaTerminal {
public:
    std::string GetNombreAyuda() const override { return TemaAyudaElemento(); }
    int32_t Load(CElementoTerminal* elemento, const CNodoEtiqueta* nodo) override;
    void SetEstado(const CEstadoItemInterfaz& e) override { SetNivel(e.nivel); }
    void SetNivel(int32_t nivel);
    int32_t GetNivel() const { return m_nivel; }
    int32_t GetAnchoDefecto() const override { return 60; }
    int32_t GetAltoDefecto() const override { return 6; }

protected:
    void DrawContenido(CSuperficieDibujo& s) override;

private:
    int32_t m_nivel = 100;
};

// "TRIBARRA": oxygen, effort and resistance gauges that fill upwards, one over another in the order the
// record gives, under a glass; the plate picture gives the widget its size.
class CVentanaTriBarra : public CVentanaTerminal {
public:
    static constexpr int32_t NUM_INDICADORES = 3;
    static constexpr int32_t MAX_MEDIDA = 4096;
    // One gauge to draw: which picture (0..2, 3 the glass) and its level.
    struct CTrazo {
        int32_t imagen;
        int32_t nivel;
    };
    // What a frame draws, in order: at each drawing position the first shown gauge of that order
    // (oxygen, effort, resistance), then the glass full while anything shows. `hay` says which
    // gauges have a picture.
    static std::vector<CTrazo> GetTrazos(const int32_t niveles[3], const int32_t posiciones[3],
                                         const uint8_t mostrados[3], bool cristal, const bool hay[3]);
    // The rows of a picture `alto` high that a gauge at `nivel` shows: the lower ones.
    static int32_t GetFilasNivel(int32_t nivel, int32_t alto) { return std::clamp(nivel, 0, 100) * alto / 100; }

    std::string GetNombreAyuda() const override { return TemaAyudaElemento(); }
    // Reads "OFFSET", loads "LIBRERIA" and finds the plate, the three gauges and the glass; a missing
    // picture fails the set-up.
    int32_t Load(CElementoTerminal* elemento, const CNodoEtiqueta* nodo) override;
    void SetEstado(const CEstadoItemInterfaz& e) override;
    int32_t GetNivel(int32_t i) const { return m_niveles[i]; }
    int32_t GetAnchoDefecto() const override;
    int32_t GetAltoDefecto() const override;

protected:
    void DrawContenido(CSuperficieDibujo& s) override;

private:
    void DibujaIndicador(CSuperficieDibujo& s, const CImagen* imagen, int32_t nivel);

    const CImagen* m_chapa = nullptr;
    const CImagen* m_indicadores[NUM_INDICADORES] = {};
    const CImagen* m_cristal = nullptr;
    int32_t m_offset[2] = {};
    int32_t m_niveles[NUM_INDICADORES] = {100, 100, 100};
    int32_t m_posiciones[NUM_INDICADORES] = {};
    uint8_t m_mostrados[NUM_INDICADORES] = {};
    uint8_t m_bCristal = 0;
};

// "CONTADOR": the mission's countdown as minutes, seconds and tenths (or seconds and tenths).
class CVentanaContador : public CVentanaTerminal {
public:
    void SetEstado(const CEstadoItemInterfaz& e) override;
    int32_t GetTicks() const { return m_ticks; }
    // The text shown: "mm:ss:d", or "ss:d" without minutes; a negative time shows as 0.
    std::u16string GetTexto() const;
    int32_t GetAnchoDefecto() const override { return 64; }
    int32_t GetAltoDefecto() const override { return 20; }

protected:
    void DrawContenido(CSuperficieDibujo& s) override;

private:
    int32_t m_ticks = 0;
    bool m_bMinutos = true;
};

// "CARA": a unit's portrait with its life bar beneath; a click selects the unit.
class CVentanaCara : public CVentanaTerminal {
public:
    int32_t Load(CElementoTerminal* elemento, const CNodoEtiqueta* nodo) override;
    void SetEstado(const CEstadoItemInterfaz& e) override;
    int32_t GetVida() const { return m_vida; }
    bool IsSeleccionada() const { return m_bSeleccionada; }
    bool IsCaida() const { return m_bCaida; }
    int32_t GetAspecto() const { return m_aspecto; }
    int32_t GetAnchoDefecto() const override { return 48; }
    int32_t GetAltoDefecto() const override { return 56; }
    // Where the upright life bar of a picture `ancho` x `alto` fills at `vida`, from the widget's corner:
    // 70 pixels right, its bottom at row 9 + alto.
    static CRectangulo GetRectVida(int32_t vida, int32_t ancho, int32_t alto);
    // One frame of the portrait's sequence: a unit in its normal situation shows its own face at rest,
    // a fallen one the skull's; the face takes the unit's health aspect. Without sequences nothing plays.
    void StepRetrato(ISecuencias3D* secuencias);
    // The face's aspect (the unit's state) handed to the portraits' sequences; the expression's set.
    int32_t PonAspecto(CSecuencias3D& secuencias) const;
    // The expression shown (1 at rest, 10 fallen) and the pose of the last frame.
    int32_t GetExpresion() const { return m_expresion; }
    const CSecuencias3D::CPose& GetPose() const { return m_pose; }

protected:
    void DrawContenido(CSuperficieDibujo& s) override;

private:
    // Frames a change of expression blends over.
    static constexpr int32_t FRAMES_MEZCLA = 5;

    std::string m_imagen;
    int32_t m_vida = 100;
    int32_t m_aspecto = 0;
    bool m_bSeleccionada = false;
    bool m_bCaida = false;
    bool m_bNormal = true;
    bool m_bMascara = false;
    int32_t m_expresion = 0;
    CSecuencias3D::CEstado m_animacion;
    CSecuencias3D::CPrevio m_previo;
    CSecuencias3D::CPose m_pose;
};

// "CARASELECCIONADA": the selected unit's head, larger, playing the sequences the command interface
// asks for; the whole rectangle takes the mouse.
class CVentanaCaraSeleccionada : public CVentanaTerminal {
public:
    void SetEstado(const CEstadoItemInterfaz& e) override { m_bMascara = e.mascara != 0; }
    bool HitTestPixel(int32_t, int32_t) const override { return true; }
    CCaraAnimada& GetCara() { return m_cara; }
    // One frame of the face with the mission's sequences; the pose of the last one.
    void StepRetrato(ISecuencias3D* secuencias);
    const CSecuencias3D::CPose& GetPose() const { return m_pose; }

protected:
    void DrawContenido(CSuperficieDibujo& s) override;

private:
    CCaraAnimada m_cara;
    CSecuencias3D::CPose m_pose;
    bool m_bMascara = false;
};

// "MINIMAPA": the active view's scenario in small, with the units as triangles and the view's frame.
class CVentanaMinimapa : public CVentanaTerminal {
public:
    int32_t GetAnchoDefecto() const override { return 160; }
    int32_t GetAltoDefecto() const override { return 100; }
    void SetActivo(bool activo) override { m_bActivo = activo; }
    bool IsActivo() const { return m_bActivo; }
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void OnMouseLeave() override;

    // World bounds mapped onto the window's page; false for bounds of no size.
    struct CLimites {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
    };
    // A world point to a pixel of the page (relative to the window); false when the bounds have no size.
    static bool ProyectaPunto(const CLimites& l, int32_t ancho, int32_t alto, float x, float y, int32_t* px,
                              int32_t* py);
    // A pixel of the page back to a world point; false when the page has no size.
    static bool PuntoMundo(const CLimites& l, int32_t ancho, int32_t alto, int32_t px, int32_t py, float* x,
                           float* y);

    // The page of the scenario the active view shows: its picture from the mission's minimap library
    // (the world's "GRL_MINI_MAPA") and where it lies in the window; false without one.
    struct CPagina {
        const CImagen* imagen = nullptr;
        CRectangulo rect{0, 0, 0, 0};
        bool yArriba = false; // on pages of scenarios other than the outdoor one the world's y points up
    };
    bool GetPagina(CPagina* pagina);

protected:
    void DrawContenido(CSuperficieDibujo& s) override;

private:
    bool GetLimites(CLimites* l) const;
    // A world point to a pixel of the window: onto the page when there is one, else onto the window.
    bool Proyecta(const CLimites& l, const CPagina* pagina, float x, float y, int32_t* px, int32_t* py) const;
    void Centra(int32_t sx, int32_t sy);

    bool m_bActivo = true;
    bool m_bArrastre = false;
    // The mission's minimap library was looked for (it stays in the terminal's picture cache).
    bool m_bCargado = false;
};
