// The notebook: set-up from the mission's settings, the map with the view's frame and the dots, and the
// centring of the active view by a press on the map.
#include "Interfaz/ControlTerminal/CVentanaLibreta.h"

#include "EngineGrafico/Libreria/CImagen.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The notebook hangs this far below the top of the screen, against its right edge.
constexpr int32_t kAlturaLibreta = 80;
constexpr uint32_t kAzul = 0xFF0000FF, kRojo = 0xFFFF0000, kVerde = 0xFF69CE6B;

CVentanaMundo* VistaActiva() {
    CVisorMundo* visor = g_pMision ? dynamic_cast<CVisorMundo*>(g_pMision->GetVisor()) : nullptr;
    return visor ? visor->GetVistaActiva() : nullptr;
}

// The quarter the map turns to with the view, and the turn the map's transform takes with it: a view
// of fixed cameras gives its camera's index and its turn; a 3D view turns freely, so the map takes the
// quarter nearest the view's turn and exactly that quarter's angle, which keeps the dots on the picture.
void CuartoDeVista(const CVentanaMundo& vista, int32_t* cuarto, int32_t* giro) {
    if (!vista.Is3D()) {
        *cuarto = vista.GetIndiceCamara();
        *giro = vista.GetGiro();
        return;
    }
    *cuarto = int32_t((uint32_t(vista.GetGiro()) + (1u << 29)) >> 30);
    *giro = int32_t(uint32_t(*cuarto) << 30);
}

} // namespace

uint32_t CVentanaLibreta::GetColorCodigo(int32_t codigo, int32_t bando) {
    switch (codigo) {
    case 1:
        return kAzul;
    case 2:
    case 4:
        return kRojo;
    case 3:
        return 0xFF640000;
    case 5:
        return 0xFFF2E841;
    case 6:
        return kVerde;
    case 8:
        return IsBandoAmigo(0, bando) ? kAzul : IsBandoEnemigo(0, bando) ? kRojo : kVerde;
    default:
        // 0 draws nothing, and 7 (the flashing objects) shows only while they flash, which nothing starts.
        return 0;
    }
}

CVentanaLibreta::CVentanaLibreta() = default;
CVentanaLibreta::~CVentanaLibreta() = default;

void CVentanaLibreta::Destroy() {
    m_girado.reset();
    m_cuarto = -1;
    CVentanaTerminal::Destroy();
}

int32_t CVentanaLibreta::GiraMapa(const CImagen& origen, int32_t cuarto, CImagenMemoria* destino) {
    const uint32_t n = origen.m_ancho;
    if (!destino || origen.m_alto != n || destino->m_ancho != n || destino->m_alto != n) return 1;
    const uint32_t bytes = destino->GetBytesPixel();
    const uint32_t bytesOrigen = (origen.m_flags & IMG_32BITS) ? 4 : (origen.m_flags & IMG_16BITS) ? 2 : 1;
    if (bytes != bytesOrigen) return 1;
    std::vector<uint8_t> fila(size_t(n) * bytes);
    for (uint32_t i = 0; i < n; ++i) {
        // A picture in memory hands its rows as they lie; a library picture decodes them.
        if (const auto* memoria = dynamic_cast<const CImagenMemoria*>(&origen))
            std::memcpy(fila.data(), memoria->GetPixelsFila(i), fila.size());
        else
            origen.GetFila(fila.data(), int32_t(i), 0, int32_t(n));
        for (uint32_t j = 0; j < n; ++j) {
            uint32_t f = i, c = j;
            switch (cuarto) {
            case 1:
                f = j, c = n - 1 - i;
                break;
            case 2:
                f = n - 1 - i, c = n - 1 - j;
                break;
            case 3:
                f = n - 1 - j, c = i;
                break;
            default:
                break;
            }
            std::memcpy(destino->GetPixelsFila(f) + size_t(c) * bytes, &fila[size_t(j) * bytes], bytes);
        }
    }
    return 0;
}

bool CVentanaLibreta::GiraConVista(int32_t cuarto, int32_t giro) {
    if (cuarto < 0 || cuarto >= 5 || !m_girado) return false;
    if (cuarto == m_cuarto) return true;
    const int32_t n = int32_t(m_girado->m_ancho);
    m_transformada.Set(m_p0, m_p1, m_distancia, n / 2, n / 2, giro);
    if (GiraMapa(*m_mapa, cuarto, m_girado.get()) != 0) return false;
    m_cuarto = cuarto;
    plat::Traza("Terminal: el mapa de la libreta gira al cuarto %d", cuarto);
    return true;
}

int32_t CVentanaLibreta::Load(CElementoTerminal* elemento, const CNodoEtiqueta* nodo) {
    if (!g_pMision) return 1;
    return LoadLibreta(elemento, nodo, g_pMision->GetLibreta());
}

int32_t CVentanaLibreta::LoadLibreta(CElementoTerminal* elemento, const CNodoEtiqueta* nodo,
                                     const CLibretaMision& libreta) {
    Destroy();
    m_libreta = m_mapa = nullptr;
    m_bPulsado = false;
    std::copy(libreta.p0, libreta.p0 + 2, m_p0);
    std::copy(libreta.p1, libreta.p1 + 2, m_p1);
    m_distancia = float(libreta.mundoX);
    m_offset[0] = libreta.offsetX;
    m_offset[1] = libreta.offsetY;
    CMundo* mundo = GetMundo();
    m_exterior = mundo ? mundo->GetNumEscenario("EXTERIOR") : -1;
    m_libreta = GetImagen(libreta.mapa);
    const std::string nombreMapa = std::string(libreta.mapa) + "Mapa";
    m_mapa = libreta.mapa[0] ? GetImagen(nombreMapa.c_str()) : nullptr;
    // Only a square map can follow the camera's quarter turns.
    if (m_mapa && m_mapa->m_ancho != m_mapa->m_alto) m_mapa = nullptr;
    const int32_t cx = m_mapa ? int32_t(m_mapa->m_ancho / 2) : 0, cy = m_mapa ? int32_t(m_mapa->m_alto / 2) : 0;
    m_transformada.Set(m_p0, m_p1, m_distancia, cx, cy, 0);
    if (!m_libreta) {
        plat::Traza("Terminal: la libreta no tiene su imagen \"%s\"", libreta.mapa);
        return 1;
    }
    const int32_t r =
        Init(elemento, nodo ? nodo->GetInt("PESO", 0) : 0, -int32_t(m_libreta->m_ancho), kAlturaLibreta,
             int32_t(m_libreta->m_ancho), int32_t(m_libreta->m_alto), false, false, true);
    // The turned copy of the map, made once the window stands (setting it up again drops it).
    if (r == 0 && m_mapa) {
        const int bits = (m_mapa->m_flags & IMG_32BITS) ? 32 : (m_mapa->m_flags & IMG_16BITS) ? 16 : 8;
        m_girado = std::make_unique<CImagenMemoria>();
        if (m_girado->Create(m_mapa->m_ancho, m_mapa->m_alto, bits) != 0) {
            m_girado.reset();
            m_mapa = nullptr;
        } else {
            m_girado->SetPaleta(m_mapa->m_paleta);
        }
    }
    return r;
}

int32_t CVentanaLibreta::GetAnchoDefecto() const {
    return m_libreta ? int32_t(m_libreta->m_ancho) : 0;
}

int32_t CVentanaLibreta::GetAltoDefecto() const {
    return m_libreta ? int32_t(m_libreta->m_alto) : 0;
}

bool CVentanaLibreta::IsEnMapa(int32_t x, int32_t y) const {
    if (!m_mapa) return false;
    const int32_t mx = x - m_rect.x - m_offset[0], my = y - m_rect.y - m_offset[1];
    return mx >= 0 && my >= 0 && mx < int32_t(m_mapa->m_ancho) && my < int32_t(m_mapa->m_alto);
}

// The notebook claims its own paper and its map, nothing around it.
bool CVentanaLibreta::HitTest(int32_t x, int32_t y) const {
    return CVentanaTerminal::HitTest(x, y) || IsEnMapa(x, y);
}

bool CVentanaLibreta::SigueVista() {
    CVentanaMundo* vista = VistaActiva();
    if (!vista || m_exterior < 0 || vista->GetEscenario() != m_exterior) return false;
    // A turned map sets the transform's angle with its quarter, so the dots stay on its picture.
    if (m_girado) return m_transformada.IsValida();
    if (vista->GetGiro() != m_transformada.GetAngulo() || !m_transformada.IsValida()) {
        const int32_t cx = m_mapa ? int32_t(m_mapa->m_ancho / 2) : 0, cy = m_mapa ? int32_t(m_mapa->m_alto / 2) : 0;
        m_transformada.Set(m_p0, m_p1, m_distancia, cx, cy, vista->GetGiro());
    }
    return m_transformada.IsValida();
}

void CVentanaLibreta::Centra(int32_t sx, int32_t sy) {
    CVentanaMundo* vista = VistaActiva();
    float p[3] = {0, 0, 0};
    if (vista && SigueVista() &&
        m_transformada.MapaAMundo(sx - m_rect.x - m_offset[0], sy - m_rect.y - m_offset[1], &p[0], &p[1]))
        vista->CentraEnPunto(p);
}

bool CVentanaLibreta::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    const bool r = CVentanaTerminal::OnMouse(contexto, evento);
    const bool enMapa = IsEnMapa(evento.teclaX, evento.repeticionY);
    switch (evento.codigo) {
    case EV_BOTON1_ABAJO:
        if (contexto == 0 && enMapa && SigueVista()) {
            m_bPulsado = true;
            Centra(evento.teclaX, evento.repeticionY);
        }
        break;
    case EV_RATON_MOVER:
        if (m_bPulsado && contexto == 0 && enMapa) Centra(evento.teclaX, evento.repeticionY);
        break;
    case EV_BOTON1_ARRIBA:
    case EV_BOTON2_ARRIBA:
        m_bPulsado = false;
        break;
    default:
        break;
    }
    return r;
}

void CVentanaLibreta::DrawContenido(CSuperficieDibujo& s) {
    DibujaImagen(s, 0, 0, m_libreta);
    CVentanaMundo* vista = VistaActiva();
    if (!SigueVista() || !vista) return;
    const int32_t ox = m_offset[0], oy = m_offset[1];
    int32_t cuarto = 0, giro = 0;
    CuartoDeVista(*vista, &cuarto, &giro);
    if (GiraConVista(cuarto, giro)) DibujaImagen(s, ox, oy, m_girado.get());
    // The view's frame: the floor points under the view's corners.
    const CRectangulo& v = vista->GetRect();
    CSeleccionMundo a, b;
    int32_t p0[2], p1[2];
    if (vista->PickPantalla(&a, v.x, v.y) && a.IsAlgo() &&
        vista->PickPantalla(&b, v.x + v.ancho - 1, v.y + v.alto - 1) && b.IsAlgo() &&
        m_transformada.MundoAMapa(a.mundo[0], a.mundo[1], &p0[0], &p0[1]) &&
        m_transformada.MundoAMapa(b.mundo[0], b.mundo[1], &p1[0], &p1[1]))
        s.DrawMarco(CRectangulo{ox + std::min(p0[0], p1[0]), oy + std::min(p0[1], p1[1]), std::abs(p1[0] - p0[0]),
                                std::abs(p1[1] - p0[1])},
                    ColorTerminal(kAzul), MODO_NORMAL);
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    const CLista<CBicho*>& bichos = mundo->GetBichos().GetElementos();
    for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig) {
        CBicho* e = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (!e || !e->IsActivo() || e->GetPortador() || e->GetEscenario() != m_exterior) continue;
        const uint32_t color = GetColorCodigo(e->m_colorLibreta, e->GetBando());
        int32_t q[2];
        if (!color || !m_transformada.MundoAMapa(e->GetPosicion()[0], e->GetPosicion()[1], &q[0], &q[1])) continue;
        s.DrawMarco(CRectangulo{ox + q[0] - 1, oy + q[1] - 1, 2, 2}, ColorTerminal(color), MODO_NORMAL);
    }
}
