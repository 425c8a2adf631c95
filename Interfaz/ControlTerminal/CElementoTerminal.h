// Terminal elements: each binds one interface item of one owner to the widget the player sees and
// clicks, follows the item-state records and the group switches to decide whether that widget hangs in
// the root window, and nests in a container element. The base is the kind "TECLA" (a shortcut with no
// widget); the other kinds each drive one widget class.
#pragma once

#include "Interfaz/ControlTerminal/CEstadoItemInterfaz.h"

#include <cstdint>
#include <string>
#include <vector>

class CDescripcionInterfaz;
class CNodoEtiqueta;
class CVentanaTerminal;
struct CInfoBoton;

class CElementoTerminal {
public:
    // The longest tooltip, its end included.
    static constexpr size_t TAM_TOOLTIP = 1024;
    static constexpr int32_t SIN_TECLA = 255;

    CElementoTerminal() = default;
    virtual ~CElementoTerminal();
    CElementoTerminal(const CElementoTerminal&) = delete;
    CElementoTerminal& operator=(const CElementoTerminal&) = delete;

    // The kind's reader: the base fields, then the kind's widget; 0 on success.
    virtual int32_t Read(CDescripcionInterfaz* layout, int32_t dueno, const CNodoEtiqueta* bloque,
                         CElementoTerminal* contenedor);
    virtual void Free();
    virtual void Show();
    virtual void Hide();
    virtual bool IsSeleccionable() const { return true; }
    virtual void SetEstadoItem(const CEstadoItemInterfaz& estado);
    virtual void AddHijo(CElementoTerminal* hijo) { m_hijos.push_back(hijo); }
    // False: the element wants the item-state records.
    virtual bool Update() { return false; }
    virtual void OnClick();
    virtual void OnClickDerecho();
    virtual void OnClickHijo(CElementoTerminal*) {}
    virtual void OnClickDerechoHijo(CElementoTerminal*) {}
    virtual void OnCodigo(int32_t, const int32_t*) {}
    virtual void OnHijoDisponible(CElementoTerminal*) {}
    virtual void OnHijoPresente(CElementoTerminal*) {}
    virtual bool IsHijoMostrable(const CElementoTerminal*) const { return true; }
    bool GetPosicion(int32_t* x, int32_t* y) const;
    void SetPosicion(int32_t x, int32_t y);

    // The base reader every kind starts with.
    int32_t Load(CDescripcionInterfaz* layout, int32_t dueno, const CNodoEtiqueta* bloque,
                 CElementoTerminal* contenedor);
    void SetDisponible(bool disponible);
    void SetPresente(bool presente);
    // Shows the widget when present, its group on and its container lets it; hides it otherwise.
    void Refresh();
    // The "LAYOUT" block the element's key names, else the element's own block.
    const CNodoEtiqueta* GetNodoLayout(const CNodoEtiqueta* bloque) const;
    const CInfoBoton* GetBoton(const CNodoEtiqueta* bloque) const;
    void SetContenedor(CElementoTerminal* contenedor) { m_contenedor = contenedor; }

    bool IsConstruido() const { return m_bConstruido; }
    int32_t GetItem() const { return m_item; }
    int32_t GetDueno() const { return m_dueno; }
    int32_t GetGrupo() const { return m_grupo; }
    bool IsPresente() const { return m_bPresente; }
    bool IsDisponible() const { return m_bDisponible; }
    bool IsDeshabilitado() const { return m_bDeshabilitado; }
    bool IsMostrado() const;
    // The mapped action of the element's key ("JVKEY"), resolved through the layout once the input
    // mapper answers (the terminal is built before the application hands its mapper down).
    int32_t GetTecla() const;
    int32_t GetTextoAyuda() const { return m_textoAyuda; }
    // The tooltip over the element's widget: the command interface's own text for the item, else the
    // "HTIP" text and its key's bindings; empty without an "HTIP" text.
    virtual std::u16string GetTooltip() const { return ComponeTooltip(m_item, m_textoAyuda, GetTecla(), true); }
    CElementoTerminal* GetContenedor() const { return m_contenedor; }
    CDescripcionInterfaz* GetLayout() const { return m_layout; }
    CVentanaTerminal* GetVentana() const { return m_ventana; }
    const std::vector<CElementoTerminal*>& GetHijos() const { return m_hijos; }

protected:
    // The tooltip of an item's text id and key; a custom text of the command interface replaces it when
    // `propia` allows, and otherwise leaves no tooltip.
    std::u16string ComponeTooltip(int32_t item, int32_t texto, int32_t tecla, bool propia) const;
    // Creates the widget, runs its set-up on the block; a failed set-up frees the element.
    template <class V> int32_t CreaVentana(const CNodoEtiqueta* bloque);

    bool m_bConstruido = false;
    int32_t m_item = 0;
    CDescripcionInterfaz* m_layout = nullptr;
    CVentanaTerminal* m_ventana = nullptr;
    int32_t m_dueno = 0;
    int32_t m_grupo = 0;
    bool m_bPresente = false;
    bool m_bDisponible = false;
    bool m_bDeshabilitado = false;
    CElementoTerminal* m_contenedor = nullptr;
    mutable int32_t m_tecla = SIN_TECLA;
    std::string m_nombreTecla;
    int32_t m_textoAyuda = -1;
    std::vector<CElementoTerminal*> m_hijos;
};

// The kinds, by the name that the layout file gives them; null for a name that is no kind.
CElementoTerminal* CreaElementoTerminal(const char* tipo);
// Whether the name is one of the fourteen kinds.
bool IsTipoElementoTerminal(const char* tipo);
