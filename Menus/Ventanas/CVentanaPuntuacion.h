// The score of a mission that ended: its playing time, a count, eight graded results and the score as
// rows of medals, then the decoration page when one was earned; its "next" goes on to the next mission of
// the catalogue or back to the main menu.
#pragma once

#include <cstdint>
#include <string>

#include "Menus/ImagenesMenu.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CVentanaMenu.h"

class CImagen;
class CLibreriaGrafica;

// What the score shows of a mission that ended.
struct CEstadisticasFin {
    int32_t ticks = 0;   // playing time, 25 a second
    int32_t cuenta = 0;  // the count row
    uint8_t notas[8] = {};
    uint8_t puntuacion = 0;
    uint8_t condecoracion = 0;
    // What the graded rows measured: kills, alarms raised and shots fired by the player.
    int32_t bajas = 0, alarmas = 0, disparos = 0;
    // Times an enemy saw the player's units (not graded).
    int32_t vistos = 0;
};

class CVentanaPuntuacion : public CVentanaMenu {
public:
    enum Modo : int32_t { NADA = 0, PUNTOS = 1, CONDECORACION = 2, PUNTOS_Y_CONDECORACION = 3 };
    ~CVentanaPuntuacion() override { CVentanaPuntuacion::Destroy(); }
    int32_t Init(IPantallaMenu* pantalla);
    void Destroy() override;

    void SetEstadisticas(const CEstadisticasFin& estadisticas);
    // The page the window opens on: a main mission of the catalogue shows its score (and then its
    // decoration); other missions show nothing and go on at once. Without a mission, the score when there
    // is one, else the decoration.
    static int32_t CalculaModo(bool hayMision, bool misionPrincipal, uint8_t puntuacion, uint8_t condecoracion);

    void Draw(CSuperficieDibujo* superficie) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void Notify(void* fuente, int32_t codigo, int32_t valor) override;
    void SetRect(const CRectangulo& rect) override;
    void OnAbrir() override;
    void OnCerrar() override;

    int32_t GetModo() const { return m_modo; }
    // The score library's pictures of the page shown; null while the window is shut or without them.
    const CImagen* GetFondo() const { return m_fondo; }
    const CImagen* GetMedalla() const { return m_medalla; }
    const std::u16string& GetTextoTiempo() const { return m_tiempo; }
    CBotonImagen* GetBotonSeguir() const { return m_seguir; }

private:
    // The decoration page after the score, or leaving the window.
    void Siguiente();
    // The score library, held while the window shows, and the pictures of the page's mode.
    void TomaLibreria();
    void SueltaLibreria();
    // One grade row: 1 to 5 medals 40 pixels apart, centred on the row; any other value "---".
    void DrawNota(CSuperficieDibujo* superficie, const CFuente* fuente, int32_t fila, uint8_t nota) const;
    void DrawEtiquetas(CSuperficieDibujo* superficie, const CFuente* fuente) const;
    // A picture with its top left corner at (x, y): from its texture through the device, else on the
    // software path.
    static void DrawDibujo(CSuperficieDibujo* superficie, const CImagenMenu& textura, const CImagen* imagen,
                           int32_t x, int32_t y);

    CEstadisticasFin m_estadisticas;
    std::u16string m_tiempo, m_cuenta, m_nota;
    int32_t m_modo = NADA;
    CBotonImagen* m_seguir = nullptr;
    CLibreriaGrafica* m_libreria = nullptr;
    const CImagen* m_fondo = nullptr;
    const CImagen* m_medalla = nullptr;
    CImagenMenu m_texFondo, m_texMedalla;
};
