// The loading screen's step tables, totals and painting.
#include "Main/Aplicacion/CPantallaCarga.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Entrada/CGestorEventosEntrada.h"
#include "Main/Principal.h"
#include "Main/Ventana/CVentanaPrincipal.h"
#include "Menus/Ventanas/OyenteVentana.h"
#include "Plataforma/Traza.h"

// Turns step reports into a weighted total and paints it as a growing bar outside the normal frame
// loop. Start or StartDefecto picks a step table, takes a picture library and paints once;
// SetProgreso then moves the total and calls Paint, and End gives the library back. PintaFotograma
// carries out each frame, with the device or without it. Paint and the code that disturbs its
// frame share m_marcaPresentado: zero forces the next paint to be whole, a matching device mark
// lets it redraw the bar alone.
CPantallaCarga* g_pPantallaCarga = nullptr;

namespace {

// A step number given to SetProgreso is an index into its table, so reordering rows changes what
// callers report. The weights here add up to 100, as do those of kPartida.
constexpr CPantallaCarga::CPaso kMision[] = {{"CARGAMSBFILE", 10}, {"VARIOS", 5},        {"SECTORES", 10},
                                             {"ESCENARIOS", 25},   {"BICHOS", 30},       {"ENTES", 5},
                                             {"INTENDENCIA", 5},   {"SUPRAINTERFAZ", 10}};
constexpr CPantallaCarga::CPaso kPartida[] = {
    {"CARGABINARYFILE", 5}, {"VARIOS", 5}, {"SECTORES", 10},  {"ESCENARIOS", 25}, {"BICHOS", 30},
    {"LISTASBICHOS", 2},    {"ENTES", 5},  {"LISTAENTES", 3}, {"INTENDENCIA", 5}, {"SUPRAINTERFAZ", 10}};
// A save weighs 105 points, not 100.
constexpr CPantallaCarga::CPaso kGrabacion[] = {
    {"SISTEMAVENTANAS", 5}, {"ESCENARIOS", 10},    {"BICHOS", 40},
    {"LISTASBICHOS", 5},    {"ENTES", 15},         {"LISTAENTES", 5},
    {"SUPRAINTERFAZ", 10},  {"GVENTANASVISOR", 5}, {"ESCRIBIENDODISCO", 10}};

// True only in test states 1 and 2; without an application object the state counts as 0. Start and
// StartDefecto then choose the default library and Paint shows a plain text in place of the
// pictures.
bool Midiendo() {
    const int estado = g_pGestorAplicacion ? g_pGestorAplicacion->GetEstadoPrueba() : 0;
    return estado == 1 || estado == 2;
}

// One frame of the display, drawn through the surface and the device as the frame loop draws one; an
// unshown one stays in the frame buffer until the next frame clears it. With `zona`, only that part of the
// frame is cleared and drawn (the device's viewport cuts every draw to it): the rest keeps what the
// device's back buffer still holds from the last frame shown.
template <class F> void PintaFotograma(F&& pinta, bool muestra = true, const CRectangulo* zona = nullptr) {
    CVentanaPrincipal* ventana = g_pVentanaPrincipal;
    // Without a ready window, a created frame buffer or a surface bound to it, the frame is
    // dropped silently and `pinta` never runs.
    if (!ventana || !ventana->IsModoInicializado()) return;
    CModoVideo& modo = ventana->GetModoVideoObjeto();
    CBufferPixels& buffer = modo.GetFrameBuffer();
    if (!buffer.IsCreado()) return;
    CSuperficieDibujo superficie;
    if (superficie.SetBuffer(&buffer) != 0) return;
    CDispositivoD3D* d3d = g_pDispositivoD3D && g_pDispositivoD3D->IsCreado() ? g_pDispositivoD3D : nullptr;
    if (d3d) {
        // The viewport is set before Clear because Clear is confined to it: with a zone, the
        // pixels outside survive for the partial paint.
        const CRectangulo& r = zona ? *zona : superficie.GetClip();
        d3d->SetRenderTarget(-1, -1);
        d3d->SetViewport(CRectD3D{r.x, r.y, r.ancho, r.alto}, 0.0f, 1.0f);
        d3d->Clear(true, true, 0, 1.0f);
        d3d->BeginFrame();
        d3d->BeginScene();
    }
    CDescriptorBuffer* d = nullptr;
    modo.LockFrameBuffer(&d);
    pinta(superficie);
    if (d3d) {
        d3d->EndScene();
        d3d->EndFrame();
    }
    // The descriptor stays null when the lock yields nothing, and then there is nothing to unlock.
    // Unlocking comes before Present, so the frame is finished when it is shown.
    if (d) modo.UnlockFrameBuffer(&d);
    if (muestra) modo.Present();
    superficie.ClearBuffer();
}

} // namespace

// The hidden frame overwrites the back buffer that a partial paint would build on, so the mark is
// dropped and the next Paint draws the whole screen. PuedeDibujar is not consulted here.
void CPantallaCarga::DibujaOculto(const std::function<void(CSuperficieDibujo&)>& pinta) {
    m_marcaPresentado = 0;
    PintaFotograma(pinta, false);
}

// Returns a pointer to static data that the caller must not free. `num` must not be null, since it
// is written for an unknown table too, which gives null and 0.
const CPantallaCarga::CPaso* CPantallaCarga::GetPasos(int32_t tabla, int32_t* num) {
    switch (tabla) {
    case TABLA_MISION:
        *num = int32_t(std::size(kMision));
        return kMision;
    case TABLA_PARTIDA:
        *num = int32_t(std::size(kPartida));
        return kPartida;
    case TABLA_GRABACION:
        *num = int32_t(std::size(kGrabacion));
        return kGrabacion;
    default:
        *num = 0;
        return nullptr;
    }
}

int CPantallaCarga::Init() {
    ReleaseLibreria();
    m_numTabla = m_paso = m_pasoInforme = -1;
    m_pasos = nullptr;
    m_numPasos = 0;
    m_terminado = m_partePaso = m_totalPintado = m_totalInformado = 0;
    m_bMidiendo = false;
    m_bDibujo.store(true);
    m_pintadas = m_refrescos = m_pintadasFondo = 0;
    m_marcaPresentado = 0;
    m_bInicializada = true;
    return 0;
}

void CPantallaCarga::Free() {
    if (!m_bInicializada) return;
    ReleaseLibreria();
    m_bInicializada = false;
}

void CPantallaCarga::LoadImagenes() {
    const int32_t formato = GetFormatoMenus();
    LoadImagenMenu(m_libreria, "FONDO", formato, m_fondo);
    LoadImagenMenu(m_libreria, "BARRA", formato, m_barra);
}

// The images made from the library go first, then the use of it. The pointer is cleared, so a
// second call does not give the same use back twice.
void CPantallaCarga::ReleaseLibreria() {
    ReleaseImagenMenu(m_fondo);
    ReleaseImagenMenu(m_barra);
    if (m_libreria && g_pFactoriaGRL) g_pFactoriaGRL->Release(m_libreria);
    m_libreria = nullptr;
}

// The new library is loaded before the old one is let go, so a failed load leaves the old one in
// place. A successful one also drops both images, so LoadImagenes has to follow.
void CPantallaCarga::LoadLibreria(const char* ruta) {
    CLibreriaGrafica* nueva = g_pFactoriaGRL ? g_pFactoriaGRL->Load(ruta) : nullptr;
    // One use held at a time: a library already held is given back rather than kept twice.
    if (nueva) ReleaseLibreria();
    if (nueva) m_libreria = nueva;
}

// Step -1 means that none has begun, so the first report adds no finished weight. A painted total
// of 0 makes the next Paint go ahead even at 0 points.
void CPantallaCarga::Selecciona(int32_t tabla) {
    m_pasos = GetPasos(tabla, &m_numPasos);
    m_paso = -1;
    m_partePaso = m_terminado = m_totalPintado = 0;
    m_informesPaso = 0;
    m_numTabla = tabla;
    // A new loading may bring another picture: its first paint is whole.
    m_marcaPresentado = 0;
}

// The drawing flag, table, library and images must all be in place before the closing Paint, which
// reads them. This is also where Start ends up whenever the mission's own library can't be used.
void CPantallaCarga::StartDefecto(int32_t tabla, bool dibujo) {
    m_bDibujo.store(dibujo);
    Selecciona(tabla);
    m_bMidiendo = Midiendo();
    LoadLibreria(kLibreriaDefecto);
    LoadImagenes();
    Paint();
}

void CPantallaCarga::Start(int32_t tabla, const char* carpeta, const char* fichero, bool dibujo) {
    m_bDibujo.store(dibujo);
    if (Midiendo()) {
        StartDefecto(tabla, dibujo);
        return;
    }
    std::string ruta = kLibreriaDefecto;
    if (carpeta && fichero) {
        const CMisionCatalogo* encontrada = nullptr;
        const CCatalogoMisiones* cat = g_pCatalogoMisiones;
        // The comparison ignores case and the search runs to the end, so the last of several
        // matching entries wins.
        for (int i = 0; cat && i < cat->GetNumMisiones(); ++i)
            if (const CMisionCatalogo* m = cat->GetMisionPorIndice(i);
                m && strcasecmp(m->mis.c_str(), fichero) == 0 && strcasecmp(m->dir.c_str(), carpeta) == 0)
                encontrada = m;
        // An unlisted mission, or one that names no progress library, gets the default picture.
        // When folder or file is null the search is skipped and `ruta` keeps the default path.
        if (!encontrada || encontrada->ficheroProgreso.empty()) {
            StartDefecto(tabla, dibujo);
            return;
        }
        ruta = std::string("DATA\\MISIONES\\") + carpeta + "\\" + encontrada->ficheroProgreso;
    }
    CLibreriaGrafica* libreria = g_pFactoriaGRL ? g_pFactoriaGRL->Load(ruta.c_str()) : nullptr;
    if (!libreria) {
        StartDefecto(tabla, dibujo);
        return;
    }
    // Only now that the new library is in hand is the old one released; the failure path above
    // leaves that to StartDefecto.
    ReleaseLibreria();
    m_libreria = libreria;
    Selecciona(tabla);
    m_bMidiendo = false;
    LoadImagenes();
    Paint();
}

// A report for a table other than the running one moves no points, yet the refresh check below
// still runs. That check does not depend on Paint, so the network is refreshed even while drawing
// is off.
void CPantallaCarga::SetProgreso(int32_t tabla, int32_t paso, int32_t porcentaje) {
    if (tabla == m_numTabla) {
        // A step beyond the table is the caller's fault; it is refused rather than read out of bounds.
        if (m_pasos && paso >= 0 && paso < m_numPasos) {
            if (paso != m_paso) {
                // Only the step being left is credited, with its full weight whatever its last
                // percentage; steps jumped over add nothing. In kMision, going through steps 0, 1
                // and 2 and entering 3 gives 10 + 5 + 10 = 25.
                if (m_paso != -1) m_terminado += m_pasos[m_paso].peso;
                m_paso = paso;
            }
            // Replaces the step's share rather than adding to it, so repeated reports don't pile
            // up. The division truncates: ESCENARIOS at 50 percent gives 50 * 25 / 100 = 12, for a
            // total of 37 after the first three steps.
            m_partePaso = porcentaje * m_pasos[m_paso].peso / 100;
        }
        Paint();
    }
    const int32_t total = GetTotal();
    // At least 3 new points are needed between two refreshes.
    if (total - m_totalInformado > 2) {
        // The keep-alive of a network game's loading; outside one it only counts.
        m_refrescos++;
        m_totalInformado = total;
        if (g_pGestorAplicacion) g_pGestorAplicacion->RefrescaRed();
    }
}

void CPantallaCarga::SetProgresoPaso(int32_t porcentaje) {
    if (m_numTabla == -1 || m_pasoInforme == -1) return;
    m_informesPaso++;
    SetProgreso(m_numTabla, m_pasoInforme, porcentaje);
}

// The trace comes first because it prints the counters and table that are cleared next. The total
// then reads 100 until another loading is selected, and reports find no matching table.
void CPantallaCarga::End() {
    if (m_numTabla != -1)
        plat::Traza("Pantalla de carga: tabla %d hasta %d puntos, %d pintadas, %d informes sin paso",
                    m_numTabla, GetTotal(), m_pintadas, m_informesPaso);
    m_pintadas = m_pintadasFondo = m_informesPaso = 0;
    m_marcaPresentado = 0;
    m_terminado = 100;
    m_partePaso = 0;
    m_totalInformado = 0;
    m_numTabla = m_paso = m_pasoInforme = -1;
    m_pasos = nullptr;
    m_numPasos = 0;
    ReleaseLibreria();
}

// The flag is atomic because another thread may write it. Without the input manager nothing is
// drawn.
bool CPantallaCarga::PuedeDibujar() const {
    const CGestorEventosEntrada* ge = g_pGestorEventosEntrada;
    if (!ge || !m_bDibujo.load()) return false;
    // A playback that does not draw keeps the loading quiet too.
    return ge->GetModo() != CGestorEventosEntrada::MODO_REPRODUCCION ||
           (g_pGestorAplicacion && g_pGestorAplicacion->IsDibujado());
}

void CPantallaCarga::Paint() {
    if (!PuedeDibujar()) return;
    // This branch repaints at every call, without the total's check or the paint counters.
    if (m_bMidiendo) {
        PintaFotograma([](CSuperficieDibujo& s) {
            const CRectangulo& c = s.GetClip();
            s.FillRect({0, 0, c.ancho, c.alto}, 0xff000000, 1);
            const CFuente* f = g_pFuentes[FUENTE_TERMINAL3];
            const char16_t* texto = TextoGlobal(PackCodigo("MPER"));
            const int32_t j = CFuente::GetJuegoFuentes();
            if (f)
                s.DrawTexto(f, c.ancho / 2 - f->GetAnchoTexto(texto) / 2,
                            c.alto / 2 + (j == 1 || j == 2 ? 6 : 0), 0xffffffff, texto, 1);
        });
        return;
    }
    if (!m_libreria || !m_pasos) return;
    const int32_t total = GetTotal();
    // A total that has not grown since the last paint is skipped, which keeps frequent reports
    // cheap. While the painted total is still 0, each call paints.
    if (m_totalPintado != 0 && total - m_totalPintado < 1) return;
    m_totalPintado = total;
    m_pintadas++;
    const CImagen* fondo = m_libreria->GetImagen("FONDO");
    const CImagen* barra = m_libreria->GetImagen("BARRA");
    const uint32_t caption = m_numTabla == TABLA_GRABACION ? PackCodigo("SAVG") : PackCodigo("LOAG");
    CDispositivoD3D* d3d = g_pDispositivoD3D && g_pDispositivoD3D->IsCreado() ? g_pDispositivoD3D : nullptr;
    const bool conDispositivo = d3d && m_fondo.slot >= 0;
    const CBufferPixels* buffer = g_pVentanaPrincipal && g_pVentanaPrincipal->IsModoInicializado()
                                      ? &g_pVentanaPrincipal->GetModoVideoObjeto().GetFrameBuffer()
                                      : nullptr;
    const int32_t anchoPantalla = buffer ? buffer->GetAncho() : 0,
                  altoPantalla = buffer ? buffer->GetAlto() : 0;
    const int32_t w = fondo ? int32_t(fondo->m_ancho) : 0, h = fondo ? int32_t(fondo->m_alto) : 0;
    // Centres the picture: 800 x 600 on a 1024 x 768 screen starts at 112, 84, which puts the bar
    // at 407, 646. On a smaller screen the origin turns negative.
    const int32_t x = anchoPantalla / 2 - w / 2, y = altoPantalla / 2 - h / 2;
    // Between two paints only the bar changes: while the device still holds the last one, only the bar's
    // place is drawn again (the whole of it, as its quad's scale moves with the total), every layer of it
    // as a whole paint draws it, so its pixels come out the same.
    const CRectangulo zonaBarra{x + 295, y + 562, barra ? int32_t(barra->m_ancho) : 0,
                                barra ? int32_t(barra->m_alto) : 0};
    // The zone becomes the device's viewport, so it must be non-empty and wholly on screen;
    // otherwise each paint is a whole one.
    const bool barraDentro = zonaBarra.ancho > 0 && zonaBarra.alto > 0 && zonaBarra.x >= 0 &&
                             zonaBarra.y >= 0 && zonaBarra.x + zonaBarra.ancho <= anchoPantalla &&
                             zonaBarra.y + zonaBarra.alto <= altoPantalla;
    // The mark must still be the one read after the last paint: another frame shown since then, or
    // a new screen size, means the old picture can't be built on.
    const bool parcial = conDispositivo && barraDentro && m_marcaPresentado != 0 &&
                         d3d->GetMarcaPresentado() == m_marcaPresentado && m_anchoPintado == anchoPantalla &&
                         m_altoPintado == altoPantalla;
    if (!parcial) m_pintadasFondo++;
    PintaFotograma(
        [&](CSuperficieDibujo& s) {
            if (!fondo) return;
            if (!parcial && (x != 0 || y != 0)) s.FillFueraRect({x, y, w, h}, 0xff000000, 1);
            // A bar 400 wide at 37 points is drawn 148 wide.
            const int32_t anchoBarra = barra ? int32_t(barra->m_ancho) * total / 100 : 0;
            if (conDispositivo) {
                // Through the device, as the menus draw their pictures: the bar's quad shows its left part.
                d3d->ApplyEstado(40);
                d3d->SetTextureFactor(0xff000000u);
                DrawQuadImagenMenu(m_fondo, float(x) - 0.5f, float(y) - 0.5f, float(w), float(h), 1.0f);
                // The quad's width and the share of the texture grow together, so the bar is
                // uncovered and not stretched. The share stops at 1.0 because a save's total can
                // reach 105.
                if (m_barra.slot >= 0 && anchoBarra > 0)
                    DrawQuadImagenMenu(m_barra, float(x + 295) - 0.5f, float(y + 562) - 0.5f,
                                       float(anchoBarra), float(m_barra.alto),
                                       float(std::min(total, 100)) / 100.0f);
            } else {
                DibujaImagenMenu(&s, x, y, fondo);
                // Without the device, a sub-surface as wide as the progress cuts the full bar
                // picture; if it can't be made, the bar is left out of this frame.
                CSuperficieDibujo sub;
                if (barra && anchoBarra > 0 &&
                    sub.SetSubSuperficie(s, {x + 295, y + 562, anchoBarra, int32_t(barra->m_alto)}) == 0)
                    DibujaImagenMenu(&sub, 0, 0, barra);
            }
            if (const CFuente* f = g_pFuentes[FUENTE_MENU])
                s.DrawTextoCentrado(f, x + 402, y + 551, 0xffe7e7ce, TextoGlobal(caption), 1);
        },
        true, parcial ? &zonaBarra : nullptr);
    // Read after the frame was shown, so it names this very paint. Without the device or a frame
    // buffer it is 0 and the next paint is whole.
    m_marcaPresentado = conDispositivo && buffer && buffer->IsCreado() ? d3d->GetMarcaPresentado() : 0;
    m_anchoPintado = anchoPantalla;
    m_altoPintado = altoPantalla;
    BombeaMensajes();
}

// Obeys the same drawing switch as Paint. The explicit fill blackens the frame also when there is
// no device to clear it.
void CPantallaCarga::Draw() {
    if (!PuedeDibujar()) return;
    for (int i = 0; i < 2; i++)
        PintaFotograma([](CSuperficieDibujo& s) {
            const CRectangulo& c = s.GetClip();
            s.FillRect({0, 0, c.ancho, c.alto}, 0xff000000, 1);
        });
}
