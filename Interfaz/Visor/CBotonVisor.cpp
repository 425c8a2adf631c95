// A world view's picture button.
#include "Interfaz/Visor/CBotonVisor.h"

#include "EngineGrafico/Cache/CCacheGraficos.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Juego/Mision/CMision.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <algorithm>

namespace {

// An unknown name, no mission or a picture without area all come back as null, so the callers need
// just one test.
const CImagen* BuscaImagen(const char* nombre) {
    CCacheGraficos* cache = g_pMision ? g_pMision->GetCacheTerminal() : nullptr;
    const CImagen* i = nombre && cache ? cache->GetImagen(nombre) : nullptr;
    return i && i->m_ancho > 0 && i->m_alto > 0 ? i : nullptr;
}

} // namespace

const char* CBotonVisor::GetNombreImagen(int32_t tipo) {
    switch (tipo) {
    case CAMARA:
        return "CamaraV";
    case CERRAR:
        return "CloseV";
    case IR:
        return "GoV";
    default:
        return nullptr;
    }
}

// True means failure: a window that can't be created ends the call before the view, the kind or
// the pictures are set. The pictures must be found before the last two calls, which take the size
// and the colours from them.
bool CBotonVisor::Init(CVentanaMundo* vista, int32_t tipo, int32_t idVentana, const char* imagen1,
                       const char* imagen2, const char* imagen3) {
    m_bActivo = m_bPulsado = m_bEncima = m_bEspejo = false;
    if (Create(idVentana, nullptr, nullptr) != 0) return true;
    m_vista = vista;
    m_tipo = tipo;
    const char* nombres[3] = {imagen1, imagen2, imagen3};
    for (int i = 0; i < 3; ++i)
        m_imagenes[i] = BuscaImagen(nombres[i]);
    m_rect.ancho = m_rect.alto = 0;
    AjustarTamano();
    CreaEstados();
    return false;
}

// Each early return leaves m_bEstados false, and Draw then uses the picture without this palette
// and with row 0.
void CBotonVisor::CreaEstados() {
    m_bEstados = false;
    const CPaleta* origen = m_imagenes[0] ? m_imagenes[0]->m_paleta : nullptr;
    if (!origen || !origen->GetNumColores() || m_estados.Create(origen->GetNumColores(), 3) != 0 ||
        m_estados.CreateCache16() != 0)
        return;
    std::copy(origen->GetColores(), origen->GetColores() + size_t(origen->GetNumColores()) * 3,
              m_estados.GetColores());
    // The order must match GetEstadoColor, whose result picks the row: 0 plain, 1 pressed or on, 2
    // hovered.
    const float factores[3] = {1.0f, 1.4f, 1.2f};
    for (uint32_t fila = 0; fila < 3; ++fila)
        m_estados.BuildRampa(g_FormatoRGB565, factores[fila], factores[fila], factores[fila], fila, 0, -1);
    m_bEstados = m_estados.GetRampa16(2) != nullptr;
}

// Width and height are taken separately: pictures of 20 x 10 and 12 x 16 give a window of 20 x 16,
// larger than either.
void CBotonVisor::AjustarTamano() {
    int32_t ancho = 0, alto = 0;
    for (const CImagen* i : m_imagenes)
        if (i) {
            ancho = std::max(ancho, int32_t(i->m_ancho));
            alto = std::max(alto, int32_t(i->m_alto));
        }
    m_rect.ancho = ancho;
    m_rect.alto = alto;
}

void CBotonVisor::SetPosicion(int32_t x, int32_t y) {
    m_rect.x = x;
    m_rect.y = y;
}

void CBotonVisor::OnMouseLeave() {
    m_bEncima = false;
    V_Ventana::OnMouseLeave();
}

int32_t CBotonVisor::GetEstadoColor() const {
    // Pressed or on wins over hovered.
    if (m_bPulsado || m_bActivo) return 1;
    return m_bEncima ? 2 : 0;
}

void CBotonVisor::SetVisible(bool visible) {
    m_bVisible = visible;
    // Without this a button hidden while pressed would come back still looking pressed.
    if (!visible) m_bPulsado = m_bEncima = false;
}

// The window may be larger than the first picture, so the point is tested against the picture
// itself. Mirrored in a window 30 wide, a picture 20 wide is hit from column 10 (30 - 1 - 10 = 19)
// to column 29 (0); column 9 gives 20 and misses.
bool CBotonVisor::HitTest(int32_t x, int32_t y) const {
    if (!m_bVisible || !V_Ventana::HitTest(x, y)) return false;
    const CImagen* i = m_imagenes[0];
    if (!i) return false;
    int32_t px = x - m_rect.x;
    const int32_t py = y - m_rect.y;
    // A mirrored picture lies against the window's right edge.
    if (m_bEspejo) px = m_rect.ancho - 1 - px;
    return px >= 0 && py >= 0 && px < int32_t(i->m_ancho) && py < int32_t(i->m_alto);
}

bool CBotonVisor::OnMouse(int32_t /*contexto*/, const CEventoEntrada& evento) {
    CSistemaVentanas* sistema = GetSistema();
    switch (evento.codigo) {
    case EV_BOTON1_ABAJO:
    case EV_BOTON2_ABAJO:
        m_bPulsado = true;
        // With the capture held, the release comes to this button even when the mouse has moved
        // off it.
        if (sistema) sistema->SetCaptura(this);
        return true;
    case EV_BOTON1_ARRIBA:
    case EV_BOTON2_ARRIBA: {
        // A release without a press here isn't a click and is left unhandled.
        if (!m_bPulsado) return false;
        if (sistema) sistema->ReleaseCaptura(this);
        // The state is settled before the view is told, since the button may no longer exist
        // afterwards. A release off the picture cancels the click.
        m_bPulsado = false;
        // Last: the view may close the window that holds this button.
        if (HitTest(evento.teclaX, evento.repeticionY) && m_vista) m_vista->OnBoton(m_tipo);
        return true;
    }
    default:
        return false;
    }
}

void CBotonVisor::Draw(CSuperficieDibujo* superficie) {
    const CImagen* i = m_imagenes[0];
    CSuperficieDibujo sub;
    if (m_bVisible && superficie && i && ClipSuperficie(sub, *superficie)) {
        const uint32_t espejo = m_bEspejo ? uint32_t(MODO_BIT_ESPEJO) : 0u;
        // A mirrored picture is moved to the right edge, the same place HitTest assumes.
        const int32_t x = m_bEspejo ? m_rect.ancho - int32_t(i->m_ancho) : 0;
        const uint32_t fila = m_bEstados ? uint32_t(GetEstadoColor()) : 0u;
        sub.DrawImagen(x, 0, i, fila, m_bEstados ? &m_estados : nullptr, MODO_NORMAL | espejo, 0, 0, nullptr,
                       0, 1.0f);
    }
    // Runs even when the button's own picture isn't drawn.
    DrawHijos(superficie);
}
