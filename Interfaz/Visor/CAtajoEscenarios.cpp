// The scenario shortcut set and its window: layout, keys, mouse, drawing and the .ATE file.
#include "Interfaz/Visor/CAtajoEscenarios.h"

#include "Plataforma/Traza.h"
#include "Sonido/CLienzoDebug.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Ficheros/CFichero.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <algorithm>
#include <cstdio>

namespace {

// More than any mission's thumbnails (a thousand scenarios): a larger file is not read.
constexpr int32_t kTamMaximo = 1000 * int32_t(ate::TAM_IMAGEN + 2 * ate::MAX_NOMBRE + 8) + 16;
constexpr uint32_t kBlanco = 0xFFFFFFFFu, kRojo = 0xFFFF0000u, kVerde = 0xFF00FF00u, kGris = 0xFF9B9B9Bu;
// Bits tested in the event's modifiers: the first turns the wheel into a zoom, the second shows
// the full-size preview.
constexpr int32_t kCtrl = 2, kAlt = 4;

// Widens each channel to eight bits, so its maximum (31 or 63) becomes 255, and makes the pixel
// opaque. A red of 16 gives 131.
uint32_t Color565(uint16_t c) {
    const uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    return 0xFF000000u | ((r * 255 / 31) << 16) | ((g * 255 / 63) << 8) | (b * 255 / 31);
}

// The thumbnail at (x, y), every g-th pixel, framed in grey.
void DrawMiniatura(CSuperficieDibujo* s, const CMiniaturaEscenario& m, int32_t x, int32_t y, int32_t g) {
    // Rounding the size down keeps i * g and j * g inside the source picture for any g of at least
    // 1.
    const int32_t w = int32_t(CMiniaturaEscenario::ANCHO) / g, h = int32_t(CMiniaturaEscenario::ALTO) / g;
    for (int32_t i = 0; i < h; ++i)
        for (int32_t j = 0; j < w; ++j)
            s->DrawPixel(
                x + j, y + i,
                Color565(m.paleta[m.pixeles[size_t(i * g) * CMiniaturaEscenario::ANCHO + size_t(j * g)]]), 0);
    s->DrawMarco({x - 1, y - 1, w + 2, h + 2}, kGris, 0);
}

} // namespace

// The window ---------------------------------------------------------------------------------------

void CVentanaAtajoEscenarios::Destroy() {
    // Leaves the parent first, so that it doesn't keep a pointer to a window that is going away.
    // The destructor comes through here too.
    if (m_padre) m_padre->RemoveHijo(this);
    V_Ventana::Destroy();
}

void CVentanaAtajoEscenarios::Draw(CSuperficieDibujo* superficie) {
    if (m_atajo) m_atajo->Draw(superficie);
}

bool CVentanaAtajoEscenarios::OnTecla(int32_t, const CEventoEntrada& evento) {
    // Only key presses are passed on; other key events are reported as not handled.
    return evento.codigo == EV_TECLA_ABAJO && m_atajo && m_atajo->OnTecla(evento.teclaX);
}

bool CVentanaAtajoEscenarios::OnMouse(int32_t, const CEventoEntrada& evento) {
    if (m_atajo) m_atajo->OnMouse(evento);
    // Claims every mouse event, whether or not the set did something with it.
    return true;
}

// The set ------------------------------------------------------------------------------------------

std::string CAtajoEscenarios::GetRuta(const char* mision) {
    char ruta[300];
    // Each name is cut to 100 characters, so the longest path, 14 + 100 + 1 + 100 + 4 = 219, fits
    // the buffer. A null mission counts as an empty name.
    std::snprintf(ruta, sizeof(ruta), "DATA\\MISIONES\\%.100s\\%.100s.ATE", mision ? mision : "",
                  mision ? mision : "");
    return ruta;
}

void CAtajoEscenarios::Pantalla(int32_t* ancho, int32_t* alto) const {
    *ancho = 800, *alto = 600;
    // Without a callback the 800 by 600 set above stands.
    if (m_entorno.pantalla) m_entorno.pantalla(ancho, alto);
}

void CAtajoEscenarios::CubrePantalla() {
    int32_t ancho, alto;
    Pantalla(&ancho, &alto);
    if (m_ventana) m_ventana->SetRect({0, 0, ancho, alto});
}

// Replaces the earlier set, window included. The new window belongs to this object and hangs from
// no parent until Toggle adds it.
int32_t CAtajoEscenarios::Init(std::vector<CMiniaturaEscenario> miniaturas, const char* mision) {
    Free();
    m_miniaturas = std::move(miniaturas);
    m_mision = mision ? mision : "";
    m_ventana = new CVentanaAtajoEscenarios(this);
    int32_t ancho, alto;
    Pantalla(&ancho, &alto);
    const CRectangulo r{0, 0, ancho, alto};
    m_ventana->Create(ID_VENTANA, u"VENTANA ATAJO ESCENARIOS", &r);
    // Must follow Create, because the number of columns comes from the window's rectangle.
    Relayout();
    m_bCargado = true;
    return 0;
}

int32_t CAtajoEscenarios::LoadATE(const char* mision, const std::vector<std::string>& escenarios) {
    const std::string ruta = GetRuta(mision);
    CFichero* f = g_pGestorFicheros ? g_pGestorFicheros->Open(ruta.c_str(), 0) : nullptr;
    if (!f) {
        plat::Traza("Atajo: no se abre %s", ruta.c_str());
        return 1;
    }
    const int32_t tam = f->GetSize();
    std::vector<uint8_t> datos;
    if (tam > 0 && tam <= kTamMaximo) {
        datos.resize(size_t(tam));
        // Trims the buffer to the bytes really read, so a short read reaches the parser with its
        // true length.
        datos.resize(f->Read(datos.data(), uint32_t(tam)));
    }
    g_pGestorFicheros->Close(f);
    const char* motivo = tam > kTamMaximo ? "es demasiado grande" : nullptr;
    std::vector<CMiniaturaEscenario> miniaturas;
    // A file over the limit is refused before parsing. Init runs only after a successful parse, so
    // a failed load leaves the earlier set as it was.
    if (motivo || ate::Lee(datos.data(), datos.size(), escenarios, miniaturas, &motivo) != 0) {
        plat::Traza("Atajo: %s no vale: %s", ruta.c_str(), motivo ? motivo : "");
        return 1;
    }
    Init(std::move(miniaturas), mision);
    int32_t fila = m_entorno.fila ? m_entorno.fila(m_mision.c_str()) : 0;
    // The stored row may come from another column count or another set. With 4 columns and 10
    // thumbnails, row 3 would begin at 12, so the grid starts at row 0. The product is taken in 64
    // bits so that a large stored row can't overflow.
    if (fila < 0 || int64_t(fila) * m_columnas >= int64_t(m_miniaturas.size())) fila = 0;
    SetPrimeraFila(fila);
    plat::Traza("Atajo: %d miniaturas de %s", int(m_miniaturas.size()), ruta.c_str());
    return 0;
}

int32_t CAtajoEscenarios::WriteATE() const {
    const std::vector<uint8_t> v = ate::Escribe(m_miniaturas);
    const std::string ruta = GetRuta(m_mision.c_str());
    if (!g_pGestorFicheros ||
        g_pGestorFicheros->GuardaSeguro(ruta.c_str(), v.data(), uint32_t(v.size())) != 0) {
        plat::Traza("Atajo: no se escribe %s", ruta.c_str());
        return 1;
    }
    plat::Traza("Atajo: escrito %s con %d miniaturas", ruta.c_str(), int(m_miniaturas.size()));
    return 0;
}

// Can be called repeatedly: the pointer is nulled after the delete. The pending choice goes too,
// since its index belongs to the thumbnails being dropped.
void CAtajoEscenarios::Free() {
    delete m_ventana; // leaves the root on its way
    m_ventana = nullptr;
    m_miniaturas.clear();
    m_bCargado = false;
    m_eleccion = -1;
    m_primeraFila = 0;
}

void CAtajoEscenarios::Relayout() {
    // Kept between 1 and 8, so the divisions by it here and in Draw never meet a zero.
    m_divisor = std::clamp(m_entorno.divisor ? m_entorno.divisor() : 2, 1, 8);
    // The added margins separate the thumbnails, and they keep both cell sizes above zero for the
    // divisions in the mouse code.
    m_anchoCelda = int32_t(CMiniaturaEscenario::ANCHO) / m_divisor + 24;
    m_altoCelda = int32_t(CMiniaturaEscenario::ALTO) / m_divisor + 16;
    const CRectangulo r = m_ventana ? m_ventana->GetRect() : CRectangulo{0, 0, 0, 0};
    // A window narrower than one cell still shows one column.
    m_columnas = std::max(1, r.ancho / m_anchoCelda);
    // Rounded up so that a partly filled last row counts: 10 thumbnails in 4 columns make (10 + 3)
    // / 4 = 3 rows.
    m_filasTotales = int32_t((m_miniaturas.size() + size_t(m_columnas) - 1) / size_t(m_columnas));
    // Rounded down: a row that fits only in part isn't counted as visible.
    m_filasVisibles = r.alto / m_altoCelda;
}

// Only the lower bound is enforced here; the callers see to the upper one. Each call also hands
// the row to guardaFila.
void CAtajoEscenarios::SetPrimeraFila(int32_t fila) {
    m_primeraFila = std::max(0, fila);
    if (m_entorno.guardaFila) m_entorno.guardaFila(m_mision.c_str(), m_primeraFila);
}

bool CAtajoEscenarios::IsVisible() const {
    // Hanging from a parent is what being visible means here; there is no separate flag to keep in
    // step.
    return m_ventana && m_ventana->GetPadre();
}

void CAtajoEscenarios::Update() {
    if (!m_bCargado || !m_ventana) return;
    int32_t ancho, alto;
    Pantalla(&ancho, &alto);
    if (ancho != m_ventana->GetRect().ancho) {
        CubrePantalla();
        Relayout();
        // A new width changes the columns, so the old row number would point to other thumbnails.
        SetPrimeraFila(0);
    }
    if (m_eleccion >= 0) {
        const int32_t e = m_eleccion;
        // Cleared before the callback runs, so the choice is carried out once. OnMouse only
        // records it, which keeps the window from being removed in the middle of its own mouse
        // event.
        m_eleccion = -1;
        plat::Traza("Atajo: la vista pasa al escenario %d", int(e));
        if (m_entorno.elegir) m_entorno.elegir(e);
        Toggle();
    }
}

void CAtajoEscenarios::Toggle() {
    if (!m_ventana) return;
    if (V_Ventana* padre = m_ventana->GetPadre()) {
        padre->RemoveHijo(m_ventana);
        return;
    }
    V_Ventana* raiz = m_entorno.raiz ? m_entorno.raiz() : nullptr;
    if (!raiz) return;
    raiz->AddHijo(m_ventana);
    int32_t ancho, alto;
    Pantalla(&ancho, &alto);
    if (ancho != m_ventana->GetRect().ancho) {
        CubrePantalla();
        Relayout();
        // Unlike Update, keeps the row when the width has changed.
        SetPrimeraFila(m_primeraFila);
    }
    // Counted down by Draw; until it reaches zero the Alt preview stays hidden.
    m_retardo = RETARDO_REAPERTURA;
}

void CAtajoEscenarios::Draw(CSuperficieDibujo* s) {
    if (!s || !m_ventana) return;
    const CRectangulo& r = m_ventana->GetRect();
    CLienzoSuperficie lienzo(s);
    s->FillRect(r, 0xFF000000u, 0);
    const int32_t g = m_divisor;
    size_t k = size_t(m_primeraFila) * size_t(m_columnas);
    // Allows eight pixels a letter: a divisor of 2 gives 16 letters, while 8 would give 4 and is
    // raised to 5.
    const int32_t letras = std::min(33, std::max(5, 256 / (8 * g)));
    // k runs on through both loops, so drawing ends at the last thumbnail even in the middle of a
    // row.
    for (int32_t fila = 0; fila < m_filasVisibles && k < m_miniaturas.size(); ++fila)
        for (int32_t c = 0; c < m_columnas && k < m_miniaturas.size(); ++c, ++k) {
            const int32_t x = r.x + c * m_anchoCelda, y = r.y + fila * m_altoCelda;
            DrawMiniatura(s, m_miniaturas[k], x, y, g);
            lienzo.Texto(x, y + 192 / g, kBlanco, m_miniaturas[k].corto.substr(0, size_t(letras)).c_str());
        }
    if (m_primeraFila > 0) lienzo.Texto(r.x + r.ancho - 48, r.y, kRojo, "mas...");
    if (m_primeraFila + m_filasVisibles < m_filasTotales)
        lienzo.Texto(r.x + r.ancho - 48, r.y + r.alto - 20, kRojo, "mas...");
    lienzo.Texto(r.x, r.y + r.alto - 20, kVerde, "Teclas: LEFTCLICK, RUEDARATON, ALT, CTRL+RUEDA");
    if (m_retardo > 0) {
        --m_retardo;
    } else if ((m_modificadores & kAlt) && g != 1) {
        // The thumbnail under the mouse at full size, bottom centre.
        const int32_t i = (m_ratonY / m_altoCelda + m_primeraFila) * m_columnas + m_ratonX / m_anchoCelda;
        // The column test matters right of the last column: with 4 columns, column 4 of row 0
        // would otherwise give index 4, the first thumbnail of the next row.
        if (m_ratonX / m_anchoCelda < m_columnas && i >= 0 && size_t(i) < m_miniaturas.size())
            DrawMiniatura(s, m_miniaturas[size_t(i)], r.x + r.ancho / 2 - 128, r.y + r.alto - 192, 1);
    }
}

bool CAtajoEscenarios::OnTecla(int32_t tecla) {
    const int32_t antes = m_primeraFila;
    switch (tecla) {
    case VK_ESCAPE:
        Toggle();
        return true;
    case VK_PGUP:
        SetPrimeraFila(std::max(0, m_primeraFila - m_filasVisibles));
        return true;
    case VK_PGDOWN:
        // Near the end the page stops on the last full screen: with 10 rows and 4 visible, going
        // down from row 3 leads to 6, not 7.
        if (m_filasTotales < antes + 2 * m_filasVisibles)
            SetPrimeraFila(std::max(0, m_filasTotales - m_filasVisibles));
        else
            SetPrimeraFila(antes + m_filasVisibles);
        return true;
    case VK_ARRIBA:
        if (m_primeraFila > 0) SetPrimeraFila(m_primeraFila - 1);
        return true;
    case VK_ABAJO:
        if (m_primeraFila + m_filasVisibles < m_filasTotales) SetPrimeraFila(m_primeraFila + 1);
        return true;
    default:
        return false;
    }
}

void CAtajoEscenarios::OnMouse(const CEventoEntrada& e) {
    if (!m_ventana) return;
    // Kept from each mouse event because Draw looks at them later for the preview.
    m_modificadores = e.modificadores;
    const int32_t x = e.teclaX - m_ventana->GetRect().x, y = e.repeticionY - m_ventana->GetRect().y;
    switch (e.codigo) {
    case EV_RATON_MOVER:
        m_ratonX = x, m_ratonY = y;
        break;
    case EV_BOTON1_ABAJO: {
        // Negative positions are tested before dividing, because integer division would round -5
        // to cell 0.
        if (x < 0 || y < 0 || x / m_anchoCelda >= m_columnas) {
            m_eleccion = -1;
            break;
        }
        const int64_t i = (int64_t(y / m_altoCelda) + m_primeraFila) * m_columnas + x / m_anchoCelda;
        // A click beyond the last thumbnail also cancels a choice still waiting for Update.
        m_eleccion = i < int64_t(m_miniaturas.size()) ? int32_t(i) : -1;
        break;
    }
    case EV_RUEDA: {
        // Whole notches of 120; a smaller movement gives 0 and is ignored.
        const int32_t n = e.rueda / 120;
        if (n == 0) break;
        if (e.modificadores & kCtrl) {
            const int32_t antesColumnas = m_columnas;
            // Each notch halves or doubles the divisor. Three shifts span the whole range from 1
            // to 8, and a result of 0 is clamped back to 1.
            const int32_t g = n > 0 ? m_divisor >> std::min(n, 3) : m_divisor << std::min(-n, 3);
            if (m_entorno.guardaDivisor) m_entorno.guardaDivisor(std::clamp(g, 1, 8));
            // Relayout asks the environment for the divisor, so the new one must have been stored
            // before this call.
            Relayout();
            // Keeps about the same thumbnails in view: row 6 of 4 columns starts at thumbnail 24,
            // which is row 3 of 8 columns.
            SetPrimeraFila(m_primeraFila * antesColumnas / m_columnas);
        } else if (n > 0) {
            for (int32_t i = 0; i < n && m_primeraFila > 0; ++i)
                SetPrimeraFila(m_primeraFila - 1);
        } else {
            for (int32_t i = 0; i < -n && m_primeraFila + m_filasVisibles < m_filasTotales; ++i)
                SetPrimeraFila(m_primeraFila + 1);
        }
        break;
    }
    default:
        break;
    }
}
