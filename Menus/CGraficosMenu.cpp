// The menu graphics set: its pictures, elements, page changes and per-frame drawing.
#include "Menus/CGraficosMenu.h"

#include <algorithm>
#include <cmath>

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"

namespace {

// Draws the menus' pictures and animates the change from one page to the next. Init loads the
// pictures of one menu type, the SetElemento methods then tie pictures to widgets or fixed places
// on a page, and SetPagina starts a change. From there Draw does the work: it plays the leaving
// page out, then the entering page in, and for each element UpdateElemento sets the targets and
// DrawElemento moves the opacities towards them and draws. Times are counted in calls to Draw, so
// it should run once per frame.
const char* const kNombres[CGraficosMenu::kNumImagenes] = {nullptr,
                                                           nullptr,
                                                           "M_FlechaNext",
                                                           "M_FlechaNextIlum",
                                                           "M_FlechaPrev",
                                                           "M_FlechaPrevIlum",
                                                           "M_FlechaNext_P",
                                                           "M_FlechaNext_PIlum",
                                                           "M_FlechaPrev_P",
                                                           "M_FlechaPrev_PIlum",
                                                           "M_FlechaUp",
                                                           "M_FlechaUpIlum",
                                                           "M_FlechaDown",
                                                           "M_FlechaDownIlum",
                                                           "M_FondoTitulo",
                                                           "M_FondoBoton_0",
                                                           "M_FondoBoton_1",
                                                           "M_FondoBoton_2",
                                                           "M_FondoBoton_3",
                                                           "M_FondoBoton_4",
                                                           "M_FondoBoton_5",
                                                           "M_FondoBoton_6",
                                                           "M_FondoBoton_7",
                                                           "M_FondoBoton_8",
                                                           "M_FondoBoton_9",
                                                           "M_FondoBoton_10",
                                                           "M_FondoBoton_11",
                                                           "M_FondoBoton_12",
                                                           "M_FondoBoton_13",
                                                           "M_FondoBoton_14",
                                                           "M_FondoBoton_15",
                                                           "M_FondoBoton_16",
                                                           "M_IlumBoton_0",
                                                           "M_IlumBoton_1",
                                                           "M_IlumBoton_2",
                                                           "M_IlumBoton_3",
                                                           "M_IlumBoton_4",
                                                           "M_IlumBoton_5",
                                                           "M_SelectBoton_0",
                                                           "M_SelectBoton_1",
                                                           "M_SelectBoton_2",
                                                           "M_SelectBoton_3",
                                                           "M_SelectBoton_4",
                                                           "M_SelectBoton_5",
                                                           "M_SelectBoton_6",
                                                           "M_Barras_Activ",
                                                           "M_Barras_Desact",
                                                           "M_Screen_Ilum",
                                                           "M_Camp_Omaha",
                                                           "M_Camp_Staling",
                                                           "M_Camp_Tren",
                                                           "M_Camp_Tutorial",
                                                           "M_Recuadro",
                                                           "M_Halo_0",
                                                           "M_Halo_1",
                                                           "M_Halo_2",
                                                           "M_HaloAmarillo",
                                                           "M_HaloAzul",
                                                           "M_HaloRojo",
                                                           "M_HaloVerde",
                                                           "M_HaloAmarillo_P",
                                                           "M_HaloAzul_P",
                                                           "M_HaloRojo_P",
                                                           "M_HaloVerde_P",
                                                           "M_HaloRomboAmarillo",
                                                           "M_HaloRomboAzul",
                                                           "M_HaloRomboRojo",
                                                           "M_HaloRomboVerde",
                                                           "M_TurvanoAmarillo",
                                                           "M_TurvanoAzul",
                                                           "M_TurvanoRojo",
                                                           "M_TurvanoVerde",
                                                           "M_TurvanoAmarillo_P",
                                                           "M_TurvanoAzul_P",
                                                           "M_TurvanoRojo_P",
                                                           "M_TurvanoVerde_P",
                                                           "M_ArtificieroAmarillo_P",
                                                           "M_ArtificieroAzul_P",
                                                           "M_ArtificieroRojo_P",
                                                           "M_ArtificieroVerde_P",
                                                           "M_EspiaAmarillo_P",
                                                           "M_EspiaAzul_P",
                                                           "M_EspiaRojo_P",
                                                           "M_EspiaVerde_P",
                                                           "M_FrancoAmarillo_P",
                                                           "M_FrancoAzul_P",
                                                           "M_FrancoRojo_P",
                                                           "M_FrancoVerde_P",
                                                           "M_LancheroAmarillo_P",
                                                           "M_LancheroAzul_P",
                                                           "M_LancheroRojo_P",
                                                           "M_LancheroVerde_P",
                                                           "M_RateroAmarillo_P",
                                                           "M_RateroAzul_P",
                                                           "M_RateroRojo_P",
                                                           "M_RateroVerde_P",
                                                           "M_Chusma1",
                                                           "M_Chusma2",
                                                           "M_Chusma3",
                                                           "M_Medico",
                                                           "M_Paraca",
                                                           "M_Ingeniero",
                                                           "M_Granadero",
                                                           "M_Bazookero"};

// Length of a page's entry in frames. UpdateElemento has the same length written as plain numbers
// (the 5 and the 6.0f), so a change here must be made there too.
constexpr int32_t kFotogramasAnimacion = 6;

// Moves an alpha towards its target by the step down or up, never past it.
int32_t Acerca(int32_t a, int32_t objetivo, int32_t baja, int32_t sube) {
    // With a fall of 96, 200 goes to 104, 8 and 0; with a rise of 48, 0 reaches 255 in six calls.
    // A value already at its target stays there.
    if (a > objetivo) return std::max(a - baja, objetivo);
    return std::min(a + sube, objetivo);
}

} // namespace

// Types 1, 2 and 4 share one library. For an unknown type the answer is null, and LoadImagenes
// then loads nothing.
const char* GetLibreriaMenu(int32_t tipo) {
    switch (tipo) {
    case 0:
        return "DATA\\MENUS\\MenuGraficoPrincipal.GRL";
    case 1:
    case 2:
    case 4:
        return "DATA\\MENUS\\MenuGraficoIngame.GRL";
    case 3:
        return "DATA\\MENUS\\MenuGraficoIntendencia.GRL";
    default:
        return nullptr;
    }
}

// Type 4 has a library but no background, so its picture 0 stays empty.
const char* GetFondoMenu(int32_t tipo) {
    switch (tipo) {
    case 0:
    case 3:
        return "M_ZelmarIII";
    case 1:
    case 2:
        return "M_Ingame_Fondo";
    default:
        return nullptr;
    }
}

// Until Init sets m_cargado, Draw and Free return at once.
CGraficosMenu::CGraficosMenu()
    : m_transicion(1), m_cargado(0), m_contador(0), m_pagina(-1), m_fotogramasPagina(-1),
      m_paginaAnterior(-1), m_fotogramasSaliendo(-1), m_tipo(-1), m_formato(-1), m_elementos{}, m_imagenes{} {
}

// Clears every element, so the SetElemento calls must come after it; they also read the sizes of
// the pictures loaded here. Calling it again first frees the earlier set, which keeps the reload
// registration from being made twice.
int CGraficosMenu::Init(int32_t tipo) {
    if (m_cargado) Free();
    m_pagina = m_paginaAnterior = m_fotogramasPagina = m_fotogramasSaliendo = m_formato = -1;
    m_tipo = tipo;
    m_contador = 0;
    m_transicion = 1;
    for (CElemento& e : m_elementos) {
        e = CElemento{};
        // -1 marks a free slot: no page, no chosen row and no pictures. DrawImagen ignores a
        // picture index of -1.
        e.pagina = -1;
        e.filaElegida = -1;
        e.imagenes[0] = e.imagenes[1] = e.imagenes[2] = -1;
        e.alfaObjetivo[0] = 255;
        // A start of -1 means no slide: the element sits on its widget from the first frame.
        e.inicioX = e.inicioY = -1.0f;
        e.fraccionIluminada = 1.0f;
        e.escala = 1.0f;
        e.centrado = 1;
        e.progreso = 1.0f;
    }
    for (CImagenMenu& i : m_imagenes)
        i = CImagenMenu{};
    LoadImagenes();
    m_cargado = 1;
    // The factory keeps this pointer in order to call Recargar, so Free has to take it out before
    // the object goes away.
    if (g_pFactoriaGRL) g_pFactoriaGRL->AddRecarga(this);
    return 0;
}

void CGraficosMenu::Free() {
    if (!m_cargado) return;
    ReleaseImagenes();
    if (g_pFactoriaGRL) g_pFactoriaGRL->RemoveRecarga(this);
    m_cargado = 0;
}

// Only pictures and library are made anew; elements, page and counters stay, so a page change in
// progress goes on. The format has to go back to -1, or LoadImagenes would return without loading.
void CGraficosMenu::Recargar() {
    ReleaseImagenes();
    m_formato = -1;
    LoadImagenes();
}

void CGraficosMenu::ReleaseImagenes() {
    for (CImagenMenu& i : m_imagenes)
        ReleaseImagenMenu(i);
    if (m_libreria && g_pFactoriaGRL) g_pFactoriaGRL->Release(m_libreria);
    m_libreria = nullptr;
}

void CGraficosMenu::LoadImagenes() {
    // -1 means the format has not been settled; any other value means this has already run since
    // the last Init or Recargar.
    if (m_formato != -1) return;
    m_formato = GetFormatoMenus();
    const char* ruta = GetLibreriaMenu(m_tipo);
    if (m_formato < 0 || !ruta || !g_pFactoriaGRL) return;
    if (m_libreria) g_pFactoriaGRL->Release(m_libreria);
    m_libreria = g_pFactoriaGRL->Load(ruta);
    if (!m_libreria) return;
    // Filled when first drawn: a run that never draws the menu never converts its pictures.
    if (const char* fondo = GetFondoMenu(m_tipo))
        LoadImagenMenu(m_libreria, fondo, m_formato, m_imagenes[0], true);
    // Picture 0 is the background loaded above and 1 has no name, so the table is read from 2. The
    // position of a name in kNombres is the index that the SetElemento calls use, so inserting a
    // name shifts all those after it.
    for (int32_t i = 2; i < kNumImagenes; i++)
        LoadImagenMenu(m_libreria, kNombres[i], m_formato, m_imagenes[i], true);
}

// Fills one slot for all the element kinds and ignores an index out of range. It leaves opacities
// and targets alone; SetPagina sets those when the page is entered, so elements are best
// registered before their page is shown.
void CGraficosMenu::Registra(int32_t i, int32_t tipo, int32_t pagina, const IWidgetMenu* widget, int32_t base,
                             int32_t ilum, int32_t destello, bool centrado, int32_t x, int32_t y,
                             int32_t porcentaje, float escala) {
    if (i < 0 || i >= kNumElementos) return;
    CElemento& e = m_elementos[i];
    e.pagina = pagina;
    e.tipo = tipo;
    e.widget = widget;
    e.imagenes[0] = base;
    e.imagenes[1] = ilum;
    e.imagenes[2] = destello;
    // The element's size is that of its base picture, or 0 when there is none.
    const bool valida = base >= 0 && base < kNumImagenes;
    e.ancho = valida ? m_imagenes[base].ancho : 0;
    e.alto = valida ? m_imagenes[base].alto : 0;
    e.centrado = centrado ? 1 : 0;
    e.inicioX = float(x);
    e.inicioY = float(y);
    // Given as a percentage: 50 shows the left half of the lit picture's width.
    e.fraccionIluminada = float(porcentaje) * 0.01f;
    e.escala = escala;
}

// As in the methods below, b, i and d are the indices of the base, lit and flash pictures, and x
// and y are where the slide towards the widget begins.
void CGraficosMenu::SetElementoEtiqueta(int32_t e, int32_t p, const IWidgetMenu* w, int32_t b, int32_t i,
                                        int32_t d, bool c, int32_t x, int32_t y, int32_t pc, float s) {
    Registra(e, ETIQUETA, p, w, b, i, d, c, x, y, pc, s);
}
void CGraficosMenu::SetElementoImagen(int32_t e, int32_t p, const IWidgetMenu* w, int32_t b, int32_t i,
                                      int32_t d, bool c, int32_t x, int32_t y, int32_t pc, float s) {
    Registra(e, IMAGEN, p, w, b, i, d, c, x, y, pc, s);
}
void CGraficosMenu::SetElementoBoton(int32_t e, int32_t p, const IWidgetMenu* w, int32_t b, int32_t i,
                                     int32_t d, bool c, int32_t x, int32_t y, int32_t pc, float s) {
    Registra(e, BOTON, p, w, b, i, d, c, x, y, pc, s);
}
// Here x and y are where the first row is drawn, not the start of a slide, and fila is the row
// that gets the lit and flash pictures; -1 picks none.
void CGraficosMenu::SetElementoLista(int32_t e, int32_t p, const IWidgetMenu* w, int32_t b, int32_t i,
                                     int32_t d, bool c, int32_t x, int32_t y, int32_t pc, float s,
                                     int32_t fila) {
    Registra(e, LISTA, p, w, b, i, d, c, x, y, pc, s);
    if (e >= 0 && e < kNumElementos) m_elementos[e].filaElegida = fila;
}
// A frame is always centred on its widget.
void CGraficosMenu::SetElementoMarco(int32_t e, int32_t p, const IWidgetMenu* w, int32_t b, int32_t i,
                                     int32_t d, int32_t x, int32_t y, int32_t pc, float s) {
    Registra(e, MARCO, p, w, b, i, d, true, x, y, pc, s);
}
// With no widget to follow, the element stays at x, y.
void CGraficosMenu::SetElementoFijo(int32_t e, int32_t p, int32_t b, int32_t i, int32_t d, bool c, int32_t x,
                                    int32_t y, int32_t pc, float s) {
    Registra(e, FIJO, p, nullptr, b, i, d, c, x, y, pc, s);
}

void CGraficosMenu::SetSiempreIluminado(int32_t e, bool siempre) {
    if (e < 0 || e >= kNumElementos) return;
    m_elementos[e].siempreIluminado = siempre ? 1 : 0;
    // For elements of type FIJO and IMAGEN, UpdateElemento does not clear this target when the
    // flag is off, so turning the flag off has to set it to 0 here.
    m_elementos[e].alfaObjetivo[1] = siempre ? 255 : 0;
}

// Only sets the target; the drawing does the rest. The flash goes 128, 255, 127, 0 over four
// frames, because DrawElemento turns the target back to 0 once 255 is reached.
void CGraficosMenu::Destello(int32_t e) {
    if (e >= 0 && e < kNumElementos) m_elementos[e].alfaObjetivo[2] = 255;
}

// Starts a change of page; asking for the current page does nothing, so its animation is not
// restarted. If a change is still running, the page that was entering becomes the leaving one and
// the one that was leaving is dropped at once.
void CGraficosMenu::SetPagina(int32_t pagina) {
    if (pagina == m_pagina) return;
    m_paginaAnterior = m_pagina;
    m_pagina = pagina;
    // Both counters start at -1 because Draw raises them before drawing.
    m_fotogramasSaliendo = m_fotogramasPagina = -1;
    for (CElemento& e : m_elementos) {
        if (e.pagina == pagina) {
            // An entering element starts unseen, with its progress going up from 0.
            e.alfa[0] = 0;
            e.alfaObjetivo[0] = 255;
            e.alfa[1] = 0;
            e.alfaObjetivo[1] = e.siempreIluminado ? 255 : 0;
            e.alfa[2] = e.alfaObjetivo[2] = 0;
            e.progreso = 0.0f;
            e.pasoAnimacion = 1;
        } else if (m_paginaAnterior != -1 && e.pagina == m_paginaAnterior) {
            // A leaving element fades from whatever opacity it has, while its progress runs back
            // from 1 to 0.
            e.alfaObjetivo[0] = e.alfaObjetivo[1] = 0;
            e.progreso = 1.0f;
            e.pasoAnimacion = -1;
        }
    }
}

// Works out an element's position and opacity targets for this frame; DrawElemento must follow, as
// it is what moves the opacities. The targets are set afresh from the widget's state each time, so
// hiding a widget or moving the mouse over it shows up as a fade.
void CGraficosMenu::UpdateElemento(CElemento& e) {
    const float c =
        (m_fotogramasPagina == -1 || m_fotogramasPagina > 5) ? 1.0f : float(m_fotogramasPagina) / 6.0f;
    if (e.widget) {
        // Read on each frame, so the element follows a widget that moves.
        CRectangulo r = e.widget->GetRectMenu();
        float tx = float(r.x), ty = float(r.y);
        if (e.centrado) {
            tx += float(r.ancho) / 2;
            ty += float(r.alto) / 2;
        }
        if (e.inicioX == -1.0f) {
            e.x = tx;
            e.y = ty;
        } else {
            e.x = (1 - c) * e.inicioX + c * tx;
            // A straight line from start to widget: from 100 to 400 at frame 3 of 6, the position
            // is 250.
            e.y = (1 - c) * e.inicioY + c * ty;
        }
    } else {
        e.x = e.inicioX;
        e.y = e.inicioY;
    }
    // Lit pictures wait until the entry is over: their target is 0 before frame 6, and also while
    // the old page leaves.
    const int32_t h = m_fotogramasPagina < kFotogramasAnimacion ? 0 : 255;
    // The base picture's target: full on the current page, 0 on the leaving one.
    const int32_t g = e.pagina == m_pagina ? 255 : 0;
    const IWidgetMenu* w = e.widget;
    switch (e.tipo) {
    case ETIQUETA:
        e.alfaObjetivo[0] = w && w->IsVisibleMenu() ? g : 0;
        // A label lights up under the mouse when its widget is active, or whenever the widget
        // calls itself lit; a button has only the first of these.
        e.alfaObjetivo[1] =
            w && w->IsVisibleMenu() && ((w->IsEncimaMenu() && w->IsActivoMenu()) || w->IsIluminadoMenu()) ? h
                                                                                                          : 0;
        break;
    case BOTON:
        e.alfaObjetivo[0] = w && w->IsVisibleMenu() ? g : 0;
        e.alfaObjetivo[1] = w && w->IsEncimaMenu() && w->IsActivoMenu() && w->IsVisibleMenu() ? h : 0;
        break;
    case IMAGEN:
        e.alfaObjetivo[0] = g;
        break;
    // Lists and frames light up together with their base picture, without waiting for the entry to
    // end.
    case LISTA:
    case MARCO:
        e.alfaObjetivo[0] = e.alfaObjetivo[1] = g;
        break;
    // A fixed element keeps the targets that SetPagina gave it.
    default:
        break;
    }
    if (e.siempreIluminado) e.alfaObjetivo[1] = h;
    if (e.pasoAnimacion != 0) {
        // Moves by a sixth per frame. The step that goes past 0 or 1 is cut back to it and stops
        // the animation, and DrawElemento then changes from the grid to the plain quad.
        e.progreso += float(e.pasoAnimacion) / 6.0f;
        if (e.progreso > 1.0f || e.progreso < 0.0f) {
            e.progreso = e.progreso > 1.0f ? 1.0f : 0.0f;
            e.pasoAnimacion = 0;
        }
    }
}

// Draws one picture at scale s, with f the share of its width to show and t the animation's
// progress, which only the grid uses. An index out of range or a picture that is not there is
// skipped, so callers can pass -1.
void CGraficosMenu::DrawImagen(int32_t i, float x, float y, float s, int32_t alfa, bool centrado, float f,
                               bool rejilla, float t) {
    if (i < 0 || i >= kNumImagenes || !TieneImagenMenu(m_imagenes[i])) return;
    const CImagenMenu& im = m_imagenes[i];
    // Shrinking also fades: at scale 0.5 an alpha of 255 loses 150 and becomes 105.
    int32_t opacidad = alfa - int32_t((1.0f - s) * 300.0f);
    // The grid's opacity wraps in 8 bits where the plain quad's stops at 0.
    opacidad = rejilla ? (opacidad & 255) : std::max(opacidad, 0);
    // The opacity travels in the top byte of the texture factor.
    g_pDispositivoD3D->SetTextureFactor(uint32_t(opacidad) << 24);
    const float w = f * s * float(im.ancho), h = s * float(im.alto);
    // Rounding to a whole pixel before the last half keeps the texels on the pixel grid. A centred
    // picture 100 wide with no hot spot, placed at 400, gives 349.5, then 349, then 348.5.
    const float izq = std::floor(x - ((centrado ? w / 2 : 0.0f) + float(im.hotX) + 0.5f)) - 0.5f;
    const float arr = std::floor(y - ((centrado ? h / 2 : 0.0f) + float(im.hotY) + 0.5f)) - 0.5f;
    if (!rejilla) {
        DrawQuadImagenMenu(im, izq, arr, w, h, f);
        return;
    }
    // The grid gets finer as the progress grows: 200 pixels at scale 1 give 3 columns at 0, 16 at
    // 0.5 and 30 at 1. The lower limit of 1 serves pictures too small for a single cell.
    const int32_t columnas = std::max(1, int32_t((s * float(im.ancho) * 0.15f - 3) * t + 3));
    const int32_t filas = std::max(1, int32_t((s * float(im.alto) * 0.15f - 3) * t + 3));
    DrawRejillaImagenMenu(im, izq, arr, w, h, f, columnas, filas);
}

// Moves the three opacities one step and draws base, flash and lit picture in that order, so the
// lit one ends on top. It must run only once per frame for an element, or its fades would run
// faster.
void CGraficosMenu::DrawElemento(CElemento& e) {
    // The base falls twice as fast as it rises, and the lit picture does the opposite.
    e.alfa[0] = Acerca(e.alfa[0], e.alfaObjetivo[0], 96, 48);
    e.alfa[1] = Acerca(e.alfa[1], e.alfaObjetivo[1], 32, 64);
    e.alfa[2] = Acerca(e.alfa[2], e.alfaObjetivo[2], 128, 128);
    if (e.alfa[2] >= 255) e.alfaObjetivo[2] = 0;
    const bool rejilla = e.pasoAnimacion != 0;
    const bool centrado = e.centrado != 0;
    if (e.tipo == LISTA && e.widget) {
        const int32_t filas = e.widget->GetFilasVisiblesMenu(), paso = e.widget->GetPasoFilaMenu();
        // Each visible row gets the base picture, spaced by the widget's row step: from 100 with a
        // step of 20, row 3 lies at 160. The limit of 1024 bounds the loop whatever count the
        // widget gives.
        for (int32_t i = 0; i < filas && i < 1024; i++) {
            const float y = e.inicioY + float(i * paso);
            DrawImagen(e.imagenes[0], e.inicioX, y, e.escala, e.alfa[0], centrado, 1.0f, rejilla, e.progreso);
            // Only the chosen row goes on to the flash and lit pictures.
            if (i != e.filaElegida) continue;
            DrawImagen(e.imagenes[2], e.inicioX, y, e.escala, e.alfa[2], centrado, 1.0f, false, e.progreso);
            DrawImagen(e.imagenes[1], e.inicioX, y, e.escala, e.alfa[1], centrado, e.fraccionIluminada,
                       rejilla, e.progreso);
        }
        return;
    }
    DrawImagen(e.imagenes[0], e.x, e.y, e.escala, e.alfa[0], centrado, 1.0f, rejilla, e.progreso);
    DrawImagen(e.imagenes[2], e.x, e.y, e.escala, e.alfa[2], centrado, 1.0f, rejilla, e.progreso);
    DrawImagen(e.imagenes[1], e.x, e.y, e.escala, e.alfa[1], centrado, e.fraccionIluminada, rejilla,
               e.progreso);
}

void CGraficosMenu::Draw(CSuperficieDibujo*) {
    if (!m_cargado) return;
    // Without a device nothing shows, but the pages still change in their time: the windows' input waits
    // for the change to end.
    const bool dispositivo = g_pDispositivoD3D && g_pDispositivoD3D->IsCreado();
    m_contador++;
    if (dispositivo) g_pDispositivoD3D->SetFiltroTexturas(false, false);
    if (dispositivo && m_pagina != -1 && m_pagina != kPaginaNegro && m_pagina != kPaginaVacia) {
        // Types 1 and 2 fade their background in over the first 8 frames after Init, at 32 a
        // frame. The count does not restart on a page change, so the background stays solid
        // between pages.
        if (m_tipo == 1 || m_tipo == 2) {
            g_pDispositivoD3D->ApplyEstado(41);
            DrawImagen(0, 400.5f, 300.5f, 1.0f, std::min(m_contador * 32, 255), true, 1.0f, false, 1.0f);
        } else if ((m_tipo == 0 || m_tipo == 3) && m_pagina != kPaginaSinFondo) {
            g_pDispositivoD3D->ApplyEstado(40);
            DrawImagen(0, 400.0f, 300.0f, 1.0f, 255, true, 1.0f, false, 1.0f);
        }
    }
    // The background may have left state 41 set, and the elements are drawn in state 40.
    if (dispositivo) g_pDispositivoD3D->ApplyEstado(40);
    auto dibujaPagina = [&](int32_t pagina) {
        if (!dispositivo || pagina == kPaginaNegro || pagina == kPaginaVacia) return;
        for (CElemento& e : m_elementos)
            if (e.pagina == pagina) {
                UpdateElemento(e);
                DrawElemento(e);
            }
    };
    // The leaving page is drawn 8 times, with the counter going from 0 to 7. On the last of these
    // the counter is set to 0 and the entering page gets its first drawing in the same call, at
    // frame 1, so no frame is left empty between them.
    if (m_paginaAnterior != -1) {
        m_fotogramasSaliendo++;
        dibujaPagina(m_paginaAnterior);
        if (m_fotogramasSaliendo > kFotogramasAnimacion) {
            m_paginaAnterior = -1;
            m_fotogramasPagina = 0;
        }
    }
    // Skipped until the old page has gone. With no old page the first call gives frame 0, where a
    // sliding element still lies at its start.
    if (m_pagina != -1 && m_paginaAnterior == -1) {
        m_fotogramasPagina++;
        dibujaPagina(m_pagina);
    }
    // Stays 1 until the entering page reaches frame 6. That is the 7th call after SetPagina when
    // no page was shown before, and the 13th when one had to leave first.
    m_transicion = (m_paginaAnterior == -1 && m_fotogramasPagina >= kFotogramasAnimacion) ? 0 : 1;
}

// Covers the clip area with black while the black page is the current one, 48 darker per frame:
// 48, 96 and so on, solid from the 6th. It relies on the counter that Draw advances, and does
// nothing until the old page has left.
void CGraficosMenu::DrawFundido(CSuperficieDibujo* superficie) {
    if (!superficie || m_pagina != kPaginaNegro || m_fotogramasPagina <= 0) return;
    const uint32_t alfa = uint32_t(std::min(m_fotogramasPagina * 48, 255));
    const CRectangulo& clip = superficie->GetClip();
    superficie->FillRect({0, 0, clip.ancho, clip.alto}, alfa << 24, 6);
}
