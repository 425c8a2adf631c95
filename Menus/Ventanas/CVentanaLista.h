// The list box and the base of its rows: a run of rows over a list of items with a selected row and a
// first visible row, clicks, double clicks and right clicks reported to the parent, paging, and the
// in-place editing of the selected item's text.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Interfaz/Ventanas/V_Ventana.h"
#include "Menus/ImagenesMenu.h"
#include "Menus/Ventanas/CCampoTexto.h"

class CFuente;
struct CEventoEntrada;

class CItemLista {
public:
    CItemLista() = default;
    virtual ~CItemLista();
    CItemLista(const CItemLista&) = delete;
    CItemLista& operator=(const CItemLista&) = delete;

    int32_t Init();
    void Free();
    virtual void Draw(CSuperficieDibujo* superficie, int32_t x, int32_t y, bool seleccionado, bool editado) {
        (void)superficie, (void)x, (void)y, (void)seleccionado, (void)editado;
    }
    virtual const char16_t* GetTexto() const { return nullptr; }
    virtual int32_t GetMaxCaracteres() const { return 0; }
    virtual int32_t GetAnchoMax() const { return -1; }
    virtual void SetTexto(const char16_t* texto) { (void)texto; }
    virtual const CFuente* GetFuente() const { return nullptr; }
    virtual bool AceptaClick(int32_t desplazamiento) const {
        (void)desplazamiento;
        return true;
    }

    void SetEdicion(bool empieza, bool ime);
    void DrawCampo(const CFuente* fuente, CSuperficieDibujo* superficie, int32_t x, int32_t y);
    // 2 without an edit; else the field's answer, the text handed to SetTexto on an Enter that is not
    // only blanks.
    int32_t EditInput(const CEventoEntrada& evento);
    const CCampoTexto* GetCampo() const { return m_campo.get(); }

    bool m_bDesactivado = false;

private:
    bool m_bInicializado = false;
    std::unique_ptr<CCampoTexto> m_campo;
};

class CVentanaLista : public V_Ventana, public IWidgetMenu {
public:
    ~CVentanaLista() override { CVentanaLista::Destroy(); }

    int32_t Init(int32_t altoFila, const CRectangulo& rect);
    void Destroy() override;
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnTecla(int32_t, const CEventoEntrada&) override { return false; }
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void SetRect(const CRectangulo& rect) override;

    // The list owns the item from now on (deleted at once when refused).
    void AddItem(CItemLista* item);
    void Vaciar(bool forzar);
    void RemoveSeleccionado();
    CItemLista* GetSeleccionado() const;
    CItemLista* GetItem(int32_t i) const;
    int32_t GetNumItems() const { return int32_t(m_items.size()); }
    void SelectAnterior();
    void SelectSiguiente();
    void SetSeleccionado(int32_t i);
    void SelectUltimo();
    void PaginaAnterior();
    void PaginaSiguiente();
    void Editar(bool empieza, bool ime);
    int32_t EditInput(const CEventoEntrada& evento);
    void SetSonidos(uint32_t encima, uint32_t seleccion) {
        m_sonidoEncima = encima;
        m_sonidoSeleccion = seleccion;
    }
    bool IsEditando() const { return m_editado != nullptr; }
    int32_t GetSeleccion() const { return m_seleccionado; }
    int32_t GetFilasVisibles() const { return m_filasVisibles; }

    CRectangulo GetRectMenu() const override { return m_rect; }
    bool IsVisibleMenu() const override { return true; }
    bool IsActivoMenu() const override { return m_bActiva; }
    bool IsEncimaMenu() const override { return false; }
    int32_t GetFilasVisiblesMenu() const override { return m_filasVisibles; }
    int32_t GetPasoFilaMenu() const override { return m_altoFila + m_separacion; }

    int32_t m_primeraVisible = -1;
    int32_t m_separacion = 0;
    bool m_bSonidoEncima = false;
    bool m_bActiva = true;

private:
    void AjustaVisible();
    // The item index under the point, -1 when no accepted row is there.
    int32_t FilaEnPunto(int32_t y) const;

    std::vector<std::unique_ptr<CItemLista>> m_items;
    CItemLista* m_editado = nullptr;
    int32_t m_seleccionado = -1;
    int32_t m_altoFila = 1;
    int32_t m_filasVisibles = 0;
    uint32_t m_sonidoEncima = 0, m_sonidoSeleccion = 0;
    int32_t m_ultimaFilaEncima = -1;
};
