// The window kit's modal message box: a caption, a word-wrapped message and one or two buttons or a
// countdown over the whole screen; it holds the mouse capture and the keyboard focus while shown and
// answers its owner through the owner's answer field and notice.
#pragma once

#include <cstdint>

#include "Interfaz/Ventanas/V_Ventana.h"

class CLibreriaGrafica;
class CImagen;
class IOyenteVentana;

class CVentanaMsgBox : public V_Ventana {
public:
    static constexpr int32_t kId = 9999;
    enum Modo : int32_t { SOLO_TEXTO = 0, SI_NO = 1, UN_BOTON = 2, CUENTA_5 = 3, CUENTA_15 = 4 };
    enum Resultado : int32_t {
        RES_DERECHO = 1,
        RES_IZQUIERDO = 2,
        RES_UNICO = 3,
        RES_TIEMPO = 4,
        RES_CANCELADO = 5
    };
    // The sizes the box takes when its picture library or a picture is missing.
    static constexpr int32_t kAnchoDefecto = 428, kAltoDefecto = 200;
    static constexpr int32_t kAnchoBotonDefecto = 120, kAltoBotonDefecto = 28;

    struct CBotonCaja {
        bool iluminado = false, pulsado = false;
        int32_t x = 0, y = 0, ancho = 0, alto = 0;
        const CImagen* ilum = nullptr;
        const CImagen* normal = nullptr;
        const char16_t* texto = u"";
    };

    CVentanaMsgBox() = default;
    ~CVentanaMsgBox() override { CVentanaMsgBox::Destroy(); }

    // The box hidden at the owner's top-left corner with no size. 0 when created.
    int32_t Init(const CRectangulo& rectDueno);
    // Label ids are four-character text codes; -1 for the first one takes "MBSI" in mode 1, else "MBOK".
    void Open(IOyenteVentana* dueno, const char16_t* mensaje, void* contexto, int32_t peticion, int32_t modo,
              int32_t defecto, int32_t textoPrimero, int32_t textoSegundo, const char16_t* titulo);
    void Destroy() override;
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void OnEvento(int32_t, const CEventoEntrada&) override {}
    // The countdown runs out on the first step at or after its end, whether the box is drawn or not.
    void Update() override;

    bool IsMostrada() const { return m_bMostrada; }
    int32_t GetModo() const { return m_modo; }
    const CBotonCaja& GetBoton(int i) const { return m_botones[i]; }
    int32_t GetCajaX() const { return m_cajaX; }
    int32_t GetCajaY() const { return m_cajaY; }
    // Seconds left of a countdown, as drawn; -1 for other modes.
    int32_t GetSegundosRestantes() const;

private:
    void Cierra(int32_t resultado);
    void LoadImagenes();
    bool Dentro(const CBotonCaja& b, int32_t x, int32_t y) const;
    void DrawBoton(CSuperficieDibujo* s, const CBotonCaja& b);
    void DrawMensaje(CSuperficieDibujo* s);
    bool CuentaAgotada() const;

    CLibreriaGrafica* m_libreria = nullptr;
    bool m_bDisposicion = false;
    const CImagen* m_caja = nullptr;
    int32_t m_cajaX = 0, m_cajaY = 0, m_cajaAncho = kAnchoDefecto, m_cajaAlto = kAltoDefecto;
    int32_t m_modo = UN_BOTON;
    const char16_t* m_mensaje = nullptr;
    const char16_t* m_titulo = nullptr;
    CBotonCaja m_botones[3]; // left, right, single
    uint32_t m_apertura = 0;
    bool m_bMostrada = false;
    void* m_contexto = nullptr;
    int32_t m_peticion = 0;
    bool m_bNotificando = false;
    IOyenteVentana* m_dueno = nullptr;
};
