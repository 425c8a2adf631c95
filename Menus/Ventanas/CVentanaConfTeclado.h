// The key configuration window: the key groups of the command interface's buttons with their pictures
// and letters, which letters each unit kind answers to and which are taken; the player gives a group
// another letter. Opening builds the key catalogue; closing writes the player's key-mapping file and has
// the input mapper read it again, so the new keys apply at once.
#pragma once

#include <vector>

#include "Menus/ImagenesMenu.h"
#include "Menus/Teclas/CCatalogoTeclas.h"
#include "Menus/Ventanas/CVentanaMenu.h"

class CBotonTexto;
class CDeslizadorVertical;
class CLibreriaGrafica;
class CImagen;

class CVentanaConfTeclado : public CVentanaMenu {
public:
    static constexpr const char* kLibreria = "DATA\\MENUS\\ConfTeclado.GRL";
    static constexpr int32_t kNumSecciones = 9;
    // Message box requests: the key asked for, the notice of a key that is no letter, the swap question.
    enum : int32_t { PIDE_TECLA = 1, TECLA_INVALIDA, TECLA_USADA };

    ~CVentanaConfTeclado() override { CVentanaConfTeclado::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void Notify(void* fuente, int32_t codigo, int32_t valor) override;
    void SetRect(const CRectangulo& rect) override;
    void Update() override;
    void OnAbrir() override;
    void OnCerrar() override;

    // The group rows: the groups that have a shown entry, in number order.
    const std::vector<int32_t>& GetFilas() const { return m_filas; }
    int32_t GetPrimeraFila() const { return m_primera; }
    int32_t GetFilasPorPagina() const { return m_filasPagina; }
    int32_t GetGrupoElegido() const { return m_grupoElegido; }
    const CCatalogoTeclas& GetCatalogo() const { return m_catalogo; }
    CBotonTexto* GetBotonReset() const { return m_reset; }
    // The scroll bars of the group list and of the owner grid.
    CDeslizadorVertical* GetBarraGrupos() const { return m_barraGrupos; }
    CDeslizadorVertical* GetBarraDuenos() const { return m_barraDuenos; }
    int32_t GetDesplazamiento() const { return m_desplazamiento; }
    uint32_t GetCodigoAyuda() const { return m_ayuda; }
    // A group row is chosen and the message box asks for its key (a click on the row does this).
    void EligeGrupo(int32_t grupo);

private:
    struct CCelda {
        int32_t x, y, entrada;
    };
    void Metricas();
    // The group list moves by rows, its bar following or not; the owner grid by pixels, through its bar.
    void MueveLista(int32_t filas, bool barra);
    void MueveRejilla(int32_t pixeles);
    void RangoBarras();
    void Vuelve();
    void RespuestaTecla(int32_t tecla);
    int32_t FilaEn(int32_t x, int32_t y) const;
    int32_t CeldaEn(int32_t x, int32_t y, int32_t* seccion) const;
    // The catalogue entry under the point: a group row's icon, else an owner-grid cell; -1 for none.
    int32_t EntradaEn(int32_t x, int32_t y) const;
    void DrawLista(CSuperficieDibujo* s);
    void DrawRejilla(CSuperficieDibujo* s);
    void DrawLetras(CSuperficieDibujo* s);
    // The pictures as device textures (none without a device: the software path draws them).
    void LoadTexturas();
    void FreeTexturas();
    void DrawImagen(CSuperficieDibujo* s, int32_t cx, int32_t cy, int32_t entrada, float escala);

    CCatalogoTeclas m_catalogo;
    CLibreriaGrafica* m_libreria = nullptr;
    const CImagen* m_fondo = nullptr;
    CImagenMenu m_texturaFondo, m_texturaReset, m_texturaMovil;
    std::vector<CImagenMenu> m_texturas; // one per catalogue entry
    const CImagen* m_cabeceras[kNumSecciones] = {};
    std::vector<CCelda> m_celdas[kNumSecciones];
    std::vector<int32_t> m_filas;
    CBotonTexto* m_reset = nullptr;
    CDeslizadorVertical* m_barraGrupos = nullptr;
    CDeslizadorVertical* m_barraDuenos = nullptr;
    int32_t m_grupoElegido = -1;
    int32_t m_letraPendiente = 0xFF;
    // The group list's and the owner grid's measures.
    int32_t m_paso = 0, m_altoFila = 0, m_margenX = 0, m_margenY = 0, m_filasPagina = 1, m_iconosFila = 1;
    int32_t m_primera = 0, m_encima = -1;
    uint32_t m_ayuda = 0; // the tooltip code of the entry under the mouse
    int32_t m_anchoCelda = 0, m_altoCelda = 0, m_anchoCabecera = 0, m_separacion = 0, m_x0 = 0, m_columnas = 1;
    int32_t m_desplazamiento = 0, m_maxDesplazamiento = 0;
};
