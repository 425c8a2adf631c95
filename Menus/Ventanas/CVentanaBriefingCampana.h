// The campaign briefing: the campaign's video as the menu background, its recorded voice and music, and
// its text in a box that scrolls slowly when longer than the box; one button (or Enter or Escape)
// starts the campaign's first mission.
#pragma once

#include <functional>

#include "Menus/Ventanas/CVentanaMenu.h"

class CBotonImagen;
class CTablaTextos;

class CVentanaBriefingCampana : public CVentanaMenu {
public:
    static constexpr int32_t kPagina = 16;
    static constexpr int32_t kElementoBoton = 251;
    static constexpr int32_t kAnchoCaja = 299, kAltoCaja = 410;
    static constexpr int32_t kEspera = 620, kPasoLinea = 70;

    ~CVentanaBriefingCampana() override { CVentanaBriefingCampana::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;

    void Draw(CSuperficieDibujo* superficie) override;
    void Update() override;
    void SetRect(const CRectangulo& rect) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    void Notify(void* fuente, int32_t codigo, int32_t valor) override;
    void OnAbrir() override;
    void OnCerrar() override;

    // The campaign of the current mission: 0 to 2, -1 for none.
    int32_t GetCampana() const { return m_campana; }
    const char16_t* GetTexto() const;
    int32_t GetNumLineas() const { return m_numLineas; }
    int32_t GetPrimeraLinea() const { return m_primeraLinea; }
    bool IsDesplazando() const { return m_bDesplaza; }
    CBotonImagen* GetBoton() const { return m_boton; }

    // The lines a text takes in a box of that width in the font: a line ends at a line break, or before
    // the word that would pass the width (a word wider than the box is cut where it passes).
    static int32_t CuentaLineas(const class CFuente* fuente, const char16_t* texto, int32_t ancho);
    // The same walk with the advance of each character given.
    static int32_t CuentaLineas(const std::function<int32_t(char16_t)>& avance, const char16_t* texto,
                                int32_t ancho);

private:
    void Empieza();
    void PasoDesplazamiento();

    CBotonImagen* m_boton = nullptr;
    CTablaTextos* m_textos = nullptr;
    int32_t m_tipoGraficos = 4;
    uint32_t m_voz = 0, m_musica = 0;
    int32_t m_campana = -1;
    int32_t m_lineasCaja = 0;
    int32_t m_numLineas = 0;
    int32_t m_primeraLinea = 0;
    bool m_bDesplaza = false, m_bMoviendo = false;
    int32_t m_reloj = 0;
};
