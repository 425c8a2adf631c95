// The end-of-mission screen (screen 9): the mission goes on under a title card that announces the result;
// when the card has finished the screen moves on to the failure window, the next mission or the main
// menu, or back to the game. After the campaign's last mission it plays the end sequence instead: the
// end card over the menu's looping video, then the closing video once, then the main menu on the credits.
#pragma once

#include <string>

#include "Main/Aplicacion/CPantallaVentanas.h"

#include "Menus/CFondoImagenMenu.h"
#include "Menus/Ventanas/CVentanaPuntuacion.h"

class CFondoVideoMenu;
class CRotuloMision;
class CVentanaMisionCompleta;
class CVentanaMisionFracasada;

class CPantallaFinMision : public CPantallaVentanas {
public:
    static constexpr int32_t kContexto = 2;
    enum TipoFin : int32_t {
        FIN_EXITO = 1,
        FIN_FRACASO = 2,
        FIN_COMPLETA = 3,
        FIN_VACIA = 4,
        FIN_NADA = 5,
        FIN_RED_RESULTADO = 6,
        FIN_RED_2 = 7,
        FIN_RED_DECIDIDA = 8,
    };
    static constexpr const char* kVideoFondo = "M_FONDOMENU.BIK";
    static constexpr const char* kVideoFinal = "MAIN_RELEASE.BIK";
    // The kind the score window is shown for.
    static constexpr int32_t kPuntuacion = 4;

    CPantallaFinMision() : CPantallaVentanas(kContexto, 3) {}
    ~CPantallaFinMision() override;

    int Init();
    void Free();
    void Update() override;
    void Draw(CSuperficieDibujo* superficie) override;
    void Enter() override;
    void Leave() override;
    void RestoreRecursos() override;

    // After the screen was entered: the kind of end and its two texts.
    void SetFin(int32_t tipo, const char16_t* texto, const char16_t* texto2);
    void SetFinSinTexto(int32_t tipo);
    // An accomplished mission: as SetFin, then the profile reaches the mission after it. The statistics
    // are kept for the score window.
    void SetFinCompleta(int32_t tipo, const char16_t* texto, const char16_t* texto2,
                        const CEstadisticasFin& estadisticas);
    // The score window for kind 4 with statistics; other kinds change nothing.
    void MostrarPuntuacion(int32_t tipo, const CEstadisticasFin* estadisticas);

    void MostrarPuntuacion() override { MostrarPuntuacion(kPuntuacion, &m_estadisticas); }
    const char16_t* GetTextoFin() const override { return m_texto.c_str(); }
    void SiguienteMisionOMenu() override;
    void SetFondo(const char* libreria, const char* imagen) override { m_fondo.Set(libreria, imagen); }
    // In a network game the restart is a request every machine carries out in one turn, and there is
    // no quick save to load.
    void ReiniciarMision() override;
    bool CargarRapida() override;
    bool IsPartidaRed() const override;
    const CFondoImagenMenu& GetFondo() const { return m_fondo; }
    void AbrirCargarPartida() override;
    bool CargarPartida(int32_t slot) override;
    void VolverVentana() override;

    int32_t GetTipo() const { return m_tipo; }
    const std::u16string& GetTexto() const { return m_texto; }
    const CRotuloMision* GetRotulo() const { return m_rotulo; }
    CVentanaMisionFracasada* GetVentanaFracaso() const { return m_fracaso; }
    CVentanaMisionCompleta* GetVentanaCompleta() const { return m_completa; }
    CVentanaPuntuacion* GetVentanaPuntuacion() const { return m_puntuacion; }
    bool IsMisionCorriendo() const { return m_bTrasFracaso || m_bVolverJuego || m_bTrasExito || m_bFinRed; }
    // The end sequence: the end card shown (the closing video follows it), the closing video playing.
    bool IsVideoFinalPendiente() const { return m_bVideoFinalPendiente; }
    bool IsVideoFinalEnCurso() const { return m_bVideoFinal; }
    const CFondoVideoMenu* GetVideo() const { return m_video; }

protected:
    int32_t GetPagina(const CVentanaMenu* ventana) const override;

private:
    // What follows the card (or, when no card could be made, follows at once).
    void TrasRotulo();
    void BorraRotulo();
    // After the campaign's last mission: the end card in place of the success card, over the menu video.
    bool StartSecuenciaFinal();
    // The background video of "DATA\DADED\" with the player's options (3 looping, 2 once).
    void AbreVideo(const char* nombre, uint32_t opciones);
    void BorraVideo();

    CVentanaMisionFracasada* m_fracaso = nullptr;
    CVentanaMisionCompleta* m_completa = nullptr;
    CVentanaPuntuacion* m_puntuacion = nullptr;
    CVentanaMenu* m_cargar = nullptr;
    CEstadisticasFin m_estadisticas;
    int32_t m_tipo = 0;
    std::u16string m_texto;
    CRotuloMision* m_rotulo = nullptr;
    CFondoImagenMenu m_fondo;
    bool m_bTrasFracaso = false, m_bVolverJuego = false, m_bTrasExito = false;
    // A decided network game ends once its card has shown.
    bool m_bFinRed = false;
    bool m_bVideoFinalPendiente = false, m_bVideoFinal = false;
    CFondoVideoMenu* m_video = nullptr;
};
