// The sliders' track arithmetic, mouse and drawing.
#include "Menus/Ventanas/CDeslizador.h"

#include <algorithm>

#include "EngineGrafico/Fuentes/CFuente.h"
#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Menus/Ventanas/OyenteVentana.h"
#include "utils/Entrada/CEventoEntrada.h"

// Keeps an integer value and the position of a thumb on a track in step with each other. SetRango
// and the mouse go through SetValor, which clamps the value and has ColocaBoton recompute the
// thumb's rectangle; Draw and the hit test in OnMouse both read that rectangle. Init leaves the
// range at zero, so SetRango has to follow it before the slider can move. Changes made with the
// mouse are reported through NotificaPadre, while direct calls to SetRango and SetValor are
// silent.
int32_t CDeslizador::Init(int32_t ancho, int32_t alto, int32_t margen, int32_t anchoBoton,
                          int32_t altoBoton) {
    Destroy();
    m_ancho = ancho;
    m_alto = alto;
    m_margen = margen;
    m_anchoBoton = anchoBoton;
    m_altoBoton = altoBoton;
    // The track is measured for the thumb's centre, so it loses half a thumb at both ends. With
    // ancho 200, margen 10 and anchoBoton 20 it starts at 20 and is 160 long, and the thumb's
    // edges stay between 10 and 190.
    m_inicioPista = m_bVertical ? margen + altoBoton / 2 : margen + anchoBoton / 2;
    m_largoPista = m_bVertical ? alto - 2 * margen - altoBoton : ancho - 2 * margen - anchoBoton;
    m_minimo = m_maximo = m_rango = m_valor = 0;
    m_bArrastrando = false;
    m_boton = {0, 0, 0, 0};
    m_imagen = nullptr;
    const int32_t r = Create(0, nullptr, nullptr);
    m_bActivo = true;
    ColocaBoton();
    return r;
}

void CDeslizador::SetRango(int32_t minimo, int32_t maximo, int32_t valor) {
    m_minimo = minimo;
    // A maximum below the minimum collapses to an empty range, since std::clamp in SetValor needs
    // ordered bounds. The bounds are set before the value for the same reason.
    m_maximo = std::max(minimo, maximo);
    m_rango = m_maximo - m_minimo;
    SetValor(valor);
}

void CDeslizador::SetValor(int32_t valor) {
    m_valor = std::clamp(valor, m_minimo, m_maximo);
    ColocaBoton();
}

void CDeslizador::ColocaBoton() {
    // The thumb moves in whole hundredths of the track: value 1 in a range of 3 is 33 percent, or
    // 52 pixels of 160. An empty range puts it at the start and avoids dividing by zero.
    const int32_t porcentaje = m_rango != 0 ? (m_valor - m_minimo) * 100 / m_rango : 0;
    const int32_t centro = m_inicioPista + porcentaje * m_largoPista / 100;
    if (m_bVertical)
        m_boton = {m_ancho / 2 - m_anchoBoton / 2, centro - m_altoBoton / 2, m_anchoBoton, m_altoBoton};
    else
        m_boton = {centro - m_anchoBoton / 2, m_alto / 2 - m_altoBoton / 2, m_anchoBoton, m_altoBoton};
}

bool CDeslizador::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (m_bActivo) {
        // m_boton is kept relative to the widget, so the mouse position is brought to the same
        // origin before the two are compared.
        const int32_t x = evento.teclaX - m_rect.x, y = evento.repeticionY - m_rect.y;
        const int32_t p = m_bVertical ? y : x;
        auto Cambia = [&](int32_t valor) {
            SetValor(valor);
            NotificaPadre(this, m_codigoCambio, 0);
        };
        switch (evento.codigo) {
        case EV_RATON_MOVER:
            if (m_bArrastrando && m_largoPista > 0) {
                // Half a step or less rounds down, more rounds up.
                const int64_t n = int64_t(p - m_inicioPista) * m_rango;
                // The product is held in 64 bits so that a wide range cannot overflow it. With a
                // track of 160 from 20 and a range of 5, p = 100 gives 400 / 160 = 2 with 80 left,
                // exactly half, and stays 2; p = 101 leaves 85 and becomes 3. Positions before the
                // start give zero or less, which SetValor clamps.
                int64_t v = n / m_largoPista;
                const int64_t resto = n % m_largoPista;
                if (n > 0 && resto * 2 > m_largoPista) v++;
                Cambia(m_minimo + int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)));
            }
            break;
        case EV_BOTON1_ABAJO:
        case EV_BOTON1_DOBLE: {
            const CRectangulo& b = m_boton;
            const int32_t inicio = m_bVertical ? b.y : b.x, largo = m_bVertical ? b.alto : b.ancho;
            // The step is at least 1, or small ranges would not move: a range of 3 gives 0.6. The
            // sum is cut to an integer, so with a step of 2.4 value 5 goes up to 7 but down to 2.
            const float paso = std::max(float(m_rango) * 0.2f, 1.0f);
            if (x >= b.x && x < b.x + b.ancho && y >= b.y && y < b.y + b.alto) {
                m_bArrastrando = true;
                if (m_sistema) m_sistema->SetCaptura(this);
            } else if (p < inicio) {
                Cambia(int32_t(float(m_valor) - paso));
            } else if (p >= inicio + largo) {
                Cambia(int32_t(float(m_valor) + paso));
            }
            break;
        }
        case EV_BOTON2_ABAJO:
            NotificaPadre(this, m_codigoDerecho, 0);
            break;
        case EV_BOTON1_ARRIBA:
            if (m_bArrastrando) {
                if (m_sistema) m_sistema->ReleaseCaptura(this);
                NotificaPadre(this, m_codigoCambio, 0);
                m_bArrastrando = false;
            }
            break;
        default:
            break;
        }
    }
    // The base class gets the event even when the slider is inactive, and the event counts as
    // handled in both cases.
    V_Ventana::OnMouse(contexto, evento);
    return true;
}

void CDeslizador::Draw(CSuperficieDibujo* superficie) {
    if (!superficie) return;
    DrawHijos(superficie);
    CSuperficieDibujo sub;
    if (!ClipSuperficie(sub, *superficie)) return;
    if (m_imagen) {
        DibujaImagenMenu(&sub, m_boton.x, m_boton.y, m_imagen);
        return;
    }
    // Without a picture the thumb is outlined.
    const CRectangulo& b = m_boton;
    constexpr uint32_t kAzul = 0xff0000ff;
    sub.FillRect({b.x, b.y, b.ancho, 1}, kAzul, 1);
    sub.FillRect({b.x, b.y + b.alto - 1, b.ancho, 1}, kAzul, 1);
    sub.FillRect({b.x, b.y, 1, b.alto}, kAzul, 1);
    sub.FillRect({b.x + b.ancho - 1, b.y, 1, b.alto}, kAzul, 1);
}

int32_t CDeslizadorHorizontal::Init(int32_t ancho, int32_t alto, int32_t margen, int32_t anchoBoton,
                                    int32_t altoBoton, int32_t desplazamientoEtiqueta) {
    m_etiquetas.clear();
    m_fuente = nullptr;
    m_color = 0;
    m_desplazamientoEtiqueta = desplazamientoEtiqueta;
    return CDeslizador::Init(ancho, alto, margen, anchoBoton, altoBoton);
}

void CDeslizadorHorizontal::SetEtiquetas(const char* const* codigos, int32_t n, const CFuente* fuente,
                                         uint32_t color) {
    // The previous captions go first, so a null codigos leaves none. The text and font pointers
    // are stored as they are and have to stay valid while the slider draws.
    m_etiquetas.clear();
    for (int32_t i = 0; codigos && i < n; i++)
        m_etiquetas.push_back(TextoGlobal(PackCodigo(codigos[i])));
    m_fuente = fuente;
    m_color = color;
}

void CDeslizadorHorizontal::Draw(CSuperficieDibujo* superficie) {
    CDeslizador::Draw(superficie);
    // The value itself is the index, not its distance from the minimum: in a range of 1 to 3
    // caption 0 is not shown.
    if (!superficie || !m_fuente || m_valor < 0 || m_valor >= int32_t(m_etiquetas.size()) ||
        !m_etiquetas[size_t(m_valor)])
        return;
    CSuperficieDibujo sub;
    if (!ClipSuperficie(sub, *superficie)) return;
    const CRectangulo& c = sub.GetClip();
    const int32_t y =
        c.y + c.alto + m_fuente->GetAltoLinea() + m_desplazamientoEtiqueta + (m_fuente->IsUnicode() ? 11 : 0);
    // Drawn on the whole surface because the caption lies below the slider, outside the clipped
    // one.
    superficie->DrawTextoCentrado(m_fuente, c.x + c.ancho / 2, y, m_color, m_etiquetas[size_t(m_valor)],
                                  m_bActivo ? 17 : 19);
}
