// The two small modal windows of a network item exchange: on the proposing side the request window,
// which waits for the answer and lets the player withdraw; on the receiving side the confirmation
// popup with Yes and No. No answer is applied here: each is an order to unit A's controller, which
// travels through the order queue like every other order.
#pragma once

#include "Interfaz/Ventanas/CPintorImagen.h"
#include "Interfaz/Ventanas/V_Ventana.h"

#include <cstdint>
#include <functional>

class CBicho;
class CImagen;
struct COrdenBicho;

class CVentanaIntercambioBase : public V_Ventana {
public:
    static constexpr int32_t ID = 9999;
    // Where the answers go: unit A's controller, unless a test hands its own.
    using Destino = std::function<void(CBicho*, const COrdenBicho&)>;

    ~CVentanaIntercambioBase() override;
    // True on failure. The window covers the whole configured screen.
    bool Create(int32_t ancho, int32_t alto);
    void SetUnidades(CBicho* a, CBicho* b) {
        m_a = a;
        m_b = b;
    }
    void SetDestino(Destino d) { m_destino = std::move(d); }
    void Destroy() override;
    // Attached: the pictures are looked up and laid out, and the window takes the mouse and the keys.
    void SetPadre(V_Ventana* padre) override;
    CBicho* GetA() const { return m_a; }
    CBicho* GetB() const { return m_b; }

    struct CPieza {
        const CImagen* imagen = nullptr;
        int32_t x = 0, y = 0, ancho = 0, alto = 0;
        // Strictly inside.
        bool Contiene(int32_t px, int32_t py) const { return px > x && px < x + ancho && py > y && py < y + alto; }
    };
    const CPieza& GetFondo() const { return m_fondo; }

protected:
    void Envia(int32_t verbo, CBicho* argumento);
    void DibujaComun(CSuperficieDibujo* s, const char (&clave)[5], const CBicho* propietario);
    virtual void Coloca() = 0;
    static CPieza Pieza(const CImagen* i, int32_t x, int32_t y);
    const CImagen* Imagen(const char* nombre) const;

    CLibreriaUsada m_popup, m_caras;
    CPintorImagen m_pintor;
    CPieza m_fondo, m_caraA, m_caraB;
    CBicho* m_a = nullptr;
    CBicho* m_b = nullptr;
    bool m_bSujeto = false;
    Destino m_destino;
};

class CVentanaPeticionInventario : public CVentanaIntercambioBase {
public:
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void OnEvento(int32_t contexto, const CEventoEntrada& evento) override;
    const CPieza& GetBoton() const { return m_boton; }
    bool IsPulsado() const { return m_bPulsado; }

private:
    void Coloca() override;
    void Retira();
    CPieza m_boton;
    const CImagen* m_botonPulsado = nullptr;
    bool m_bPulsado = false;
};

class CVentanaConfirmacionIntercambio : public CVentanaIntercambioBase {
public:
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void OnEvento(int32_t contexto, const CEventoEntrada& evento) override;
    const CPieza& GetSi() const { return m_si; }
    const CPieza& GetNo() const { return m_no; }
    bool IsSiResaltado() const { return m_bSi; }

private:
    void Coloca() override;
    void Acepta();
    void Rechaza();
    CPieza m_si, m_no;
    const CImagen* m_siPulsado = nullptr;
    const CImagen* m_noPulsado = nullptr;
    bool m_bSi = false, m_bNoPulsado = false;
};

// The running mission's request window and confirmation popup, at most one of each, hung from the
// mission's root window on behalf of the examining action. Closing answers 1 when a window was open,
// 0 when none.
void AbrePeticionIntercambio(int32_t, CBicho* a, CBicho* b);
int32_t CierraPeticionIntercambio();
void AbreConfirmacionIntercambio(int32_t, CBicho* a, CBicho* b);
int32_t CierraConfirmacionIntercambio();
