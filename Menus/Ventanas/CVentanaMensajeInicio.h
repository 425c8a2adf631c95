// The start sequence the main menu plays before its first window: an optional full-screen notice, then
// the publisher's and the maker's logo clips. Any key or mouse button skips the step that shows; a clip
// that cannot be opened is passed at once.
#pragma once

#include "Menus/CFondoImagenMenu.h"
#include "Menus/Ventanas/CVentanaMenu.h"

class CFondoVideoMenu;

class CVentanaMensajeInicio : public CVentanaMenu {
public:
    enum Paso : int32_t { SIN_EMPEZAR = 0, AVISO, PRIMER_VIDEO, SEGUNDO_VIDEO, HECHO };
    static constexpr int32_t kFotogramasAviso = 250;
    static constexpr const char* kLibreriaAviso = "DATA\\INTERFAZ\\MSGINICIALCHINO.GRL";
    static constexpr const char* kImagenAviso = "MsgInicialChino";
    static constexpr const char* kVideos[2] = {"TELQUIST.BIK", "ORVANE.BIK"};

    ~CVentanaMensajeInicio() override { CVentanaMensajeInicio::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;

    void Update() override;
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void OnAbrir() override;
    void OnCerrar() override;

    int32_t GetPaso() const { return m_paso; }
    int32_t GetCuenta() const { return m_cuenta; }
    const CFondoVideoMenu* GetVideo() const { return m_video; }
    const CFondoImagenMenu& GetAviso() const { return m_aviso; }
    // After the device was reset: the notice's texture is made again.
    void RecargaAviso() { m_aviso.Recargar(); }

private:
    // Moves to the next step that starts (a clip that does not open is passed).
    void Avanza();
    bool AbreVideo(const char* nombre);

    int32_t m_paso = SIN_EMPEZAR;
    bool m_bSalta = false;
    CFondoVideoMenu* m_video = nullptr;
    // Drawn through the device like the other menu pictures: a drawing on the surface alone is not shown.
    CFondoImagenMenu m_aviso;
    int32_t m_cuenta = 0;
};
