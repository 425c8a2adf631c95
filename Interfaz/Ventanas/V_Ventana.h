// The base of every window of the game's own window kit: a screen rectangle with an id, a name, a
// parent and children kept in id order, the default routing of input down the tree and the tracking
// of the child under the mouse.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"

class CSistemaVentanas;
struct CEventoEntrada;

class V_Ventana {
public:
    V_Ventana() = default;
    virtual ~V_Ventana();
    V_Ventana(const V_Ventana&) = delete;
    V_Ventana& operator=(const V_Ventana&) = delete;

    // (Re)initialises the window: its children are deleted first. Returns 0.
    int32_t Create(int32_t id, const char16_t* nombre, const CRectangulo* rect);
    // Frees the name and deletes every child.
    virtual void Destroy();

    virtual void Draw(CSuperficieDibujo* superficie) { DrawHijos(superficie); }
    virtual void Update();
    virtual void OnMouseEnter() {}
    virtual void OnMouseLeave();
    // The base offers the key to every child, whatever they answer, and returns false.
    virtual bool OnTecla(int32_t contexto, const CEventoEntrada& evento);
    // The base routing: down to the child under the point, tracking the hovered child.
    virtual bool OnMouse(int32_t contexto, const CEventoEntrada& evento);
    virtual void OnEvento(int32_t contexto, const CEventoEntrada& evento);
    virtual void OnCapturaPerdida() {}
    virtual void OnFocoPerdido() {}
    // Left and top edges inside, right and bottom outside.
    virtual bool HitTest(int32_t x, int32_t y) const;
    virtual bool ConsumeRaton() const { return false; }
    virtual int32_t GetCursor() const { return m_hover ? m_hover->GetCursor() : 0; }
    // The help topic of what the window shows; empty where it leads to no help.
    virtual std::u16string GetTemaAyuda() const { return {}; }
    virtual void SetRect(const CRectangulo& rect) { m_rect = rect; }
    void SetNombre(const char16_t* nombre) { m_nombre = nombre ? nombre : u""; }
    // Inserts by id, a higher id drawn above and found first; equal ids keep their order of addition.
    virtual int32_t AddHijo(V_Ventana* hijo);
    // Detaches without deleting.
    virtual void RemoveHijo(V_Ventana* hijo);
    // The topmost direct child whose hit test takes the point.
    virtual V_Ventana* GetHijoEnPunto(int32_t x, int32_t y) const;
    bool IsHijo(const V_Ventana* v) const;
    virtual void OnTeclaAcceso(int32_t /*contexto*/) {}
    virtual void OnRatonEncima() {}
    virtual void SetPadre(V_Ventana* padre);
    virtual void OnFocoOn() { m_bFoco = true; }
    virtual void OnFocoOff() { m_bFoco = false; }

    void DrawHijos(CSuperficieDibujo* superficie);
    void SetSistema(CSistemaVentanas* sistema);
    // The per-frame hover step the window system runs on its root.
    void UpdateHover(bool ratonDentro, int32_t x, int32_t y);
    bool FindTeclaAcceso(int32_t contexto, int32_t tecla);
    void SetFoco(V_Ventana* hijo);
    // A view of the surface clipped to the window; false when nothing of the window is on it.
    bool ClipSuperficie(CSuperficieDibujo& sub, const CSuperficieDibujo& superficie) const;
    void ScreenToClient(const int32_t p[2], int32_t out[2]) const {
        out[0] = p[0] - m_rect.x;
        out[1] = p[1] - m_rect.y;
    }

    int32_t GetId() const { return m_id; }
    const std::u16string& GetNombre() const { return m_nombre; }
    const CRectangulo& GetRect() const { return m_rect; }
    V_Ventana* GetPadre() const { return m_padre; }
    CSistemaVentanas* GetSistema() const { return m_sistema; }
    V_Ventana* GetHover() const { return m_hover; }
    V_Ventana* GetFocoHijo() const { return m_focoHijo; }
    const std::vector<V_Ventana*>& GetHijos() const { return m_hijos; }
    void SetTeclaAcceso(int32_t tecla) { m_teclaAcceso = tecla; }
    bool IsCreada() const { return m_bCreada; }

protected:
    void CambiaHover(V_Ventana* nuevo);

    CSistemaVentanas* m_sistema = nullptr;
    bool m_bCreada = false;
    int32_t m_id = 0;
    std::u16string m_nombre;
    CRectangulo m_rect{0, 0, 0, 0};
    int32_t m_teclaAcceso = -1;
    V_Ventana* m_padre = nullptr;
    std::vector<V_Ventana*> m_hijos;
    V_Ventana* m_hover = nullptr;
    V_Ventana* m_focoHijo = nullptr;
    bool m_bFoco = false;
};
