// The world viewer: its views and layouts, the per-frame camera step, the kept pick and the listener.
#include "Interfaz/Visor/CVisorMundo.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Escenario/CCamaraEscenario.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Interfaz/Visor/CGestorDramaticas.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVistaAproximacionVisor.h"
#include "Juego/Objetos/OpcionesResalte.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/EntradaAplicacion.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps a fixed array of world views, attaches the first few to the root window as the format
// asks, and moves the active one from the player's input. Init has to succeed before Update and
// PreparaDibujo do anything; Free takes the views, the dramatic window and the cursor down again.
// Each Update applies the keys to the active view, moves the cameras, refreshes the picks, and
// then passes the active view's place to the sound side. SetSeleccion keeps the last pick and
// hands it to the command interface. The script orders that take a view number make that view
// active first.
struct CModoVelocidad {
    float scroll;
    float zoom;
    int32_t tipo;
};

// Checks what the start position and its scenario's description give the views; 0 when usable.
int32_t CompruebaInicio(const CPosicionCamara& inicio) {
    CMundo* mundo = GetMundo();
    // Without a world, or further down without a description, there is nothing to compare with and
    // the start is accepted; only a value that can be shown to be unusable refuses it.
    if (!mundo) return 0;
    if (inicio.escenario < 0 || inicio.escenario >= mundo->GetNumEscenarios()) {
        plat::Traza("Visor: VISOR_POR_DEFECTO nombra el escenario %d, que el mundo no tiene",
                    inicio.escenario);
        return 1;
    }
    if (!std::isfinite(inicio.x) || !std::isfinite(inicio.y) || !std::isfinite(inicio.z)) {
        plat::Traza("Visor: VISOR_POR_DEFECTO da un punto que no es un numero");
        return 1;
    }
    CGestorDescEscenarios* d = mundo->GetDescEscenarios();
    const CDescripcionEscenario* desc = d ? d->GetDescripcion(inicio.escenario) : nullptr;
    if (!desc) return 0;
    const float zoom = desc->GetZoomBase();
    // The base zoom must lie above 0 and up to 4 inclusive: 4.0 passes, 0 and 4.5 do not. The
    // isfinite test is needed because a NaN would make both comparisons false and slip through.
    if (!std::isfinite(zoom) || zoom <= 0.0f || zoom > 4.0f) {
        plat::Traza("Visor: ZOOM_BASE del escenario %s fuera de rango (%g)", desc->GetNombre(), double(zoom));
        return 1;
    }
    // A negative camera in the start position stands for the scenario's default: -1 with a default
    // of 2 checks camera 2. The result must be from 0 to 3.
    const int32_t camara = inicio.camara >= 0 ? inicio.camara : desc->GetCamaraDefecto();
    if (camara < 0 || camara > 3) {
        plat::Traza("Visor: la camara %d del escenario %s no existe", camara, desc->GetNombre());
        return 1;
    }
    return 0;
}

} // namespace

CVisorMundo::~CVisorMundo() {
    Free();
}

void CVisorMundo::Clear() {
    // The pointers are only forgotten here, not deleted. Free deletes the views before it calls
    // this; called alone over live views, it would leak them. The dramatic window and m_camara are
    // left as they are.
    for (CVentanaMundo*& v : m_vistas)
        v = nullptr;
    m_numVistas = 0;
    m_activa = nullptr;
    m_formato = 0;
    m_seleccion = CSeleccionMundo{};
    m_escenarioSeleccion = 0;
    m_bCursorCamara = false;
    m_tipoCursor = 0;
    m_valorCursor = 0;
}

void CVisorMundo::CreaCursor() {
    m_cursor = std::make_unique<CCursorMundo>();
    // A game without the cursor's pictures plays on without the sign: it is only ever seen.
    if (m_cursor->Init(m_camara.escenario >= 0 ? m_camara.escenario : 0) != 0) {
        m_cursor.reset();
        return;
    }
    // SetTipoCursor and SetValorCursor store their values even while there is no cursor, so a
    // newly made one is brought up to date from them.
    m_cursor->SetTipoPedido(m_tipoCursor, false);
    m_cursor->SetTipo(m_valorCursor);
}

void CVisorMundo::Free() {
    // The global hooks are released only while they still point at this viewer's own objects, so
    // another registration is left in place. The destructor comes through here too, and without
    // this the hooks would outlive the objects.
    if (m_aproximacion && GetVistaAproximacion() == m_aproximacion.get()) SetVistaAproximacion(nullptr);
    if (m_gestor && GetVistasDramaticas() == m_gestor.get()) SetVistasDramaticas(nullptr);
    if (m_gestor && GetVistasScript() == m_gestor.get()) SetVistasScript(nullptr);
    // A view leaves the window tree as it goes.
    for (CVentanaMundo*& v : m_vistas) {
        delete v;
        v = nullptr;
    }
    // The view slots are already null here, so when the dramatic window was the active view, the
    // active view becomes null and not a deleted one. It must also come before Clear, which does
    // not touch the dramatic window.
    HideDramatica();
    if (m_gestor) m_gestor->Free();
    m_cursor.reset();
    Clear();
    m_bInicializado = false;
}

V_Ventana* CVisorMundo::GetRaiz() const {
    ISistemaVentanas* s = g_pMision ? g_pMision->GetVentanas() : nullptr;
    return s ? s->GetRaiz() : nullptr;
}

int CVisorMundo::Init(const CPosicionCamara* inicio) {
    Free();
    Clear();
    const CPosicionCamara arranque = inicio ? *inicio : CPosicionCamara{};
    // The check comes after Free, so a refused start leaves the viewer empty and not initialised,
    // not running with its former views. A null start takes the default position unchecked.
    if (inicio && CompruebaInicio(arranque) != 0) return 1;
    if (!m_dramatica) CVentanaMundo::EmpiezaSeries();
    // The layouts are computed from this size. The root window's is preferred, then the configured
    // screen's; with neither, the last known size stays.
    if (V_Ventana* raiz = GetRaiz()) {
        m_ancho = raiz->GetRect().ancho;
        m_alto = raiz->GetRect().alto;
    } else if (g_pConfiguracionJuego) {
        m_ancho = g_pConfiguracionJuego->GetAnchoPantalla();
        m_alto = g_pConfiguracionJuego->GetAltoPantalla();
    }
    // All the views are built at once, whatever the format, and layouts only attach or detach
    // them. Each is stored in its slot before its Init, so when one fails Free deletes it along
    // with the earlier ones. The recencies start as 0, 1, 2 and so on, all different.
    for (int32_t i = 0; i < MAX_VISTAS; ++i) {
        m_vistas[i] = new CVentanaMundo;
        if (m_vistas[i]->Init(this, arranque) != 0) {
            Free();
            return 1;
        }
        m_vistas[i]->SetRecencia(i);
    }
    if (!m_gestor) SetEntornoDramaticas(nullptr);
    m_gestor->Init();
    SetVistasDramaticas(m_gestor.get());
    SetVistasScript(m_gestor.get());
    m_bInicializado = true;
    // CreaCursor reads the scenario from m_camara, so the start goes in first. UpdateCamaraSonido
    // replaces it with the active view's real centre once there is an active view.
    m_camara = arranque;
    CreaCursor();
    SetFormato(0, false);
    SetVistaActiva(m_vistas[0]);
    UpdateCamaraSonido();
    if (!m_aproximacion) m_aproximacion = std::make_unique<CVistaAproximacionVisor>(this);
    SetVistaAproximacion(m_aproximacion.get());
    return 0;
}

void CVisorMundo::OnResolucion(int32_t ancho, int32_t alto) {
    m_ancho = ancho;
    m_alto = alto;
    // The free layout's rectangle was given for the old size: it is taken again empty.
    if (m_bInicializado && m_formato == FORMATO_LIBRE) {
        SetFormatoLibre(CRectangulo{0, 0, 0, 0});
    } else if (m_bInicializado) {
        AplicarFormato(m_formato);
        AlinearVistas();
    }
}

void CVisorMundo::Adjunta(CVentanaMundo* v, bool adjuntar) {
    V_Ventana* raiz = GetRaiz();
    if (!v) return;
    // The parent is compared first, so a layout applied twice does not add the same view again.
    // Without a root window, attaching does nothing.
    if (adjuntar && raiz && v->GetPadre() != raiz)
        raiz->AddHijo(v);
    else if (!adjuntar && v->GetPadre())
        v->GetPadre()->RemoveHijo(v);
}

void CVisorMundo::AplicarFormato(int32_t formato) {
    if (formato < 0 || formato >= NUM_FORMATOS_VISOR) return;
    m_formato = formato;
    m_numVistas = GetNumVistasFormato(formato);
    for (int32_t i = 0; i < MAX_VISTAS; ++i) {
        CVentanaMundo* v = m_vistas[i];
        if (!v) continue;
        CRectangulo r{0, 0, 0, 0};
        // A view past the format's count, or one the format gives no rectangle, is detached but
        // keeps its camera and last rectangle for a later layout. A lone view has no border; views
        // side by side get 2.
        const bool mostrada = i < m_numVistas && GetRectFormato(&r, formato, i, m_ancho, m_alto);
        if (mostrada) {
            v->SetRect(r);
            v->SetBorde(m_numVistas == 1 ? 0 : 2);
        }
        Adjunta(v, mostrada);
    }
    // The active view must be one of those shown, or the keys would move a view nobody sees. When
    // the new layout drops it, the first view takes over.
    if (m_activa) {
        bool visible = false;
        for (int32_t i = 0; i < m_numVistas; ++i)
            visible |= m_vistas[i] == m_activa;
        if (!visible) SetVistaActiva(m_numVistas > 0 ? m_vistas[0] : nullptr);
    }
}

void CVisorMundo::AlinearVistas() {
    // The views the player has not moved look where the first one does.
    CVentanaMundo* primera = m_vistas[0];
    if (!primera) return;
    float centro[3];
    primera->GetCentro(centro);
    // Only the views of the current layout are aligned. A detached view keeps its old place until
    // a format brings it in, and is aligned then, which is why AplicarFormato has to run first.
    for (int32_t i = 1; i < m_numVistas; ++i)
        if (CVentanaMundo* v = m_vistas[i]; v && !v->IsCambiada()) {
            if (v->GetEscenario() != primera->GetEscenario())
                v->SetEscenario(primera->GetEscenario(), centro, primera->GetIndiceCamara());
            else
                v->CentraEnPunto(centro);
        }
}

void CVisorMundo::SetFormato(int32_t formato, bool ordenar, const int32_t libre[4]) {
    if (formato < 0 || formato >= NUM_FORMATOS_VISOR) return;
    if (formato != m_formato && m_bInicializado)
        plat::Traza("Visor: formato %d, %d vistas", formato,
                    formato == FORMATO_LIBRE ? 1 : GetNumVistasFormato(formato));
    // Sorting by recency puts the views used last into the first slots, the ones a smaller layout
    // keeps. With recencies 2, 0, 1 in three slots, the second view moves to slot 0 and is the one
    // left in a single-view format. Empty slots sort last.
    if (ordenar)
        std::stable_sort(std::begin(m_vistas), std::end(m_vistas),
                         [](const CVentanaMundo* a, const CVentanaMundo* b) {
                             return (a ? a->GetRecencia() : MAX_VISTAS) < (b ? b->GetRecencia() : MAX_VISTAS);
                         });
    // The free format takes its rectangle from the caller, as x, y, width and height, so it
    // bypasses the format table. With one view there is nothing to align.
    if (formato == FORMATO_LIBRE) {
        SetFormatoLibre(libre ? CRectangulo{libre[0], libre[1], libre[2], libre[3]}
                              : CRectangulo{0, 0, 0, 0});
        return;
    }
    AplicarFormato(formato);
    AlinearVistas();
}

void CVisorMundo::SetFormatoLibre(const CRectangulo& rect) {
    m_formato = FORMATO_LIBRE;
    m_numVistas = 1;
    for (int32_t i = 0; i < MAX_VISTAS; ++i)
        if (CVentanaMundo* v = m_vistas[i]) {
            if (i == 0) {
                v->SetRect(rect);
                v->SetBorde(0);
            }
            Adjunta(v, i == 0);
        }
    if (m_activa && m_activa != m_vistas[0]) SetVistaActiva(m_vistas[0]);
}

CVentanaMundo* CVisorMundo::SetVistaActiva(CVentanaMundo* vista) {
    CVentanaMundo* anterior = m_activa;
    // Activating the view that is already active changes nothing, its recency included. A null
    // view is accepted and leaves no active view.
    if (vista == m_activa) return anterior;
    // The newly active view goes to the front of the recency order, the ones before it move back one.
    if (vista) {
        const int32_t r = vista->GetRecencia();
        // Only the views ahead of the chosen one move back, so the numbers stay distinct: with A
        // 0, B 1 and C 2, activating B gives A 1 and B 0, and C keeps 2.
        for (CVentanaMundo* v : m_vistas)
            if (v && v->GetRecencia() < r) v->SetRecencia(v->GetRecencia() + 1);
        vista->SetRecencia(0);
    }
    if (m_activa) m_activa->SetActiva(false);
    m_activa = vista;
    if (vista) vista->SetActiva(true);
    return anterior;
}

void CVisorMundo::SiguienteVista() {
    if (m_numVistas <= 0) return;
    int32_t i = -1;
    for (int32_t k = 0; k < m_numVistas; ++k)
        if (m_vistas[k] == m_activa) i = k;
    // When the active view is not among those shown, as with the dramatic window, the turn starts
    // at the first. Otherwise it wraps: after index 2 of three comes (2 + 1) % 3 = 0.
    SetVistaActiva(m_vistas[i < 0 ? 0 : (i + 1) % m_numVistas]);
}

CVentanaMundo* CVisorMundo::GetVistaBajoRaton() const {
    int32_t x = 0, y = 0;
    // Without a mouse position no view is under it. The parent test below matters because a
    // detached view keeps its last rectangle and could still pass the hit test.
    if (!GetEntradaAplicacion().GetRaton(&x, &y)) return nullptr;
    for (CVentanaMundo* v : m_vistas)
        if (v && v->GetPadre() && v->HitTest(x, y)) return v;
    return nullptr;
}

CVentanaMundo* CVisorMundo::GetVistaPorId(int32_t serie) const {
    // Views the current layout does not show are found as well. The dramatic window is not in this
    // array, so its serial is not found here.
    for (CVentanaMundo* v : m_vistas)
        if (v && v->GetSerie() == serie) return v;
    return nullptr;
}

int32_t CVisorMundo::GetEscenarioActivo() const {
    return m_activa ? m_activa->GetEscenario() : -1;
}

bool CVisorMundo::OnMouseVista(CVentanaMundo* vista, const CEventoEntrada& evento) {
    // The dramatic window takes its clicks as it is: the street seen from a window is clicked there.
    if ((evento.codigo == EV_BOTON1_ABAJO || evento.codigo == EV_BOTON2_ABAJO) && vista != m_activa &&
        vista != m_dramatica) {
        // The first click on an inactive view only makes it active and returns false, the same
        // answer a hidden view gives, so choosing a view is kept apart from acting in it.
        SetVistaActiva(vista);
        return false;
    }
    return !vista->IsOculta();
}

IInterfazMundo* CVisorMundo::GetInterfazMundo() const {
    // An interface set on the viewer goes before the mission's. The cast gives null when the
    // mission's interface is not of this kind, so callers have to test the result.
    if (m_interfaz) return m_interfaz;
    return g_pMision ? dynamic_cast<IInterfazMundo*>(g_pMision->GetInterfaz()) : nullptr;
}

void CVisorMundo::SetSeleccion(const CSeleccionMundo& seleccion, int32_t escenario) {
    m_seleccion = seleccion;
    m_escenarioSeleccion = escenario;
    if (m_cursor) {
        m_cursor->SetPosicion(escenario, seleccion.mundo);
        // No pick finds a point on a cable, so every pick shows the ordinary sign.
        m_cursor->SetTipo(CCursorMundo::TIPO_MUNDO);
    }
    // The interface is told last, so if it asks the viewer back during the call it already gets
    // the new pick and scenario.
    if (IInterfazMundo* i = GetInterfazMundo()) i->SetSeleccion(seleccion);
}

bool CVisorMundo::SetTipoCursor(int32_t tipo, bool aplicar) {
    m_tipoCursor = tipo;
    // With no cursor there is nobody to ask, and the caller gets its own aplicar back. The type
    // was stored above for a cursor made later.
    return m_cursor ? m_cursor->SetTipoPedido(tipo, aplicar) : aplicar;
}

void CVisorMundo::SetValorCursor(int32_t tipo) {
    m_valorCursor = tipo;
    if (m_cursor) m_cursor->SetTipo(tipo);
}

int32_t CVisorMundo::GetSeleccion(CSeleccionMundo* salida, int32_t* escenario) const {
    if (salida) *salida = m_seleccion;
    if (escenario) *escenario = m_escenarioSeleccion;
    return m_escenarioSeleccion;
}

void CVisorMundo::PasoCamaraActiva() {
    const IEntradaAplicacion& e = GetEntradaAplicacion();
    CVentanaMundo* v = m_activa;
    const bool rapido = e.IsAccionActiva(RAPIDO), lento = e.IsAccionActiva(LENTO);
    // Slow wins when both speed keys are held. The last value is the kind of step handed to ZoomIn
    // and ZoomOut. The caller has already checked that there is an active view.
    const CModoVelocidad modo = lento    ? CModoVelocidad{4.0f, 1.015f, 1}
                                : rapido ? CModoVelocidad{16.0f, 1.085f, 2}
                                         : CModoVelocidad{12.0f, 1.05f, 0};
    bool tecla = false;
    if (e.IsAccionActiva(SCROLL_LEFT)) v->ScrollIzquierda(modo.scroll), tecla = true;
    if (e.IsAccionActiva(SCROLL_RIGHT)) v->ScrollDerecha(modo.scroll), tecla = true;
    if (e.IsAccionActiva(SCROLL_UP)) v->ScrollArriba(modo.scroll), tecla = true;
    if (e.IsAccionActiva(SCROLL_DOWN)) v->ScrollAbajo(modo.scroll), tecla = true;
    int32_t x = 0, y = 0;
    // The screen edges count only when no scroll key is held, so the two do not add up. On a
    // screen 1024 wide the right edge begins at x 1022 and the left one at 0. A corner scrolls
    // along both axes.
    if (!tecla && m_bScrollMargenes && !m_bCursorCamara && e.GetRaton(&x, &y)) {
        if (x <= 0) v->ScrollIzquierda(modo.scroll);
        if (y <= 0) v->ScrollArriba(modo.scroll);
        if (x >= m_ancho - 2) v->ScrollDerecha(modo.scroll);
        if (y >= m_alto - 2) v->ScrollAbajo(modo.scroll);
    }
    IInterfazMundo* interfaz = GetInterfazMundo();
    const bool ruedaCamara = interfaz && interfaz->IsRuedaCamara();
    // The wheel counts here only while the interface gives it to the camera; otherwise the notch
    // is read as 0 and stays pending for others.
    const int32_t muesca = ruedaCamara ? interfaz->GetRuedaPendiente() : 0;
    // A zoom, by key or by a wheel notch given to the camera, takes one notch before and one after, and
    // starts the frames since the last zoom again.
    auto zoom = [&](bool acercar) {
        if (interfaz) interfaz->ConsumeRueda();
        if (acercar)
            v->ZoomIn(modo.tipo);
        else
            v->ZoomOut(modo.tipo);
        if (interfaz) {
            interfaz->SetTicksDesdeZoom(0);
            interfaz->ConsumeRueda();
        }
    };
    // At most one zoom is made per step: a key goes before the wheel, and zooming in before
    // zooming out. A positive notch brings the view closer.
    if (e.IsAccionActiva(ZOOM_IN) || muesca > 0)
        zoom(true);
    else if (e.IsAccionActiva(ZOOM_OUT) || muesca < 0)
        zoom(false);
    if (e.IsAccionActiva(ZOOM_NORMAL)) v->ResetZoom();
    if (!v->Is3D()) return;
    // A 3D view turns by the rotation step and tilts by a fifth of it, within the game's tilt bounds.
    const int32_t r = lento ? 1 << 25 : rapido ? 1 << 27 : 1 << 26;
    // A whole turn is 2^32, so 1 << 26 is 5.625 degrees, 1 << 25 half of that and 1 << 27 double.
    // A fifth of the normal step makes the tilt 1.125 degrees. These are the inputs the smoothing
    // approaches, not the angle turned in this frame.
    const int32_t pasoInclinacion = int32_t(double(r) * 0.2);
    // The binary angle becomes degrees for comparing with the bounds, 2^31 being 180: the default
    // tilt of 477218560 comes out at about 40.
    const double t = double(v->GetInclinacion()) * 180.0 / 2147483648.0;
    int32_t inclinacion = 0, giro = 0;
    // At a bound only the key that leads back has effect. The later tests override the earlier
    // ones, so with opposite keys held, down wins over up and left over right.
    if (e.IsAccionActiva(CAMARA_UP) && t < GetLimiteInclinacion(true)) inclinacion = pasoInclinacion;
    if (e.IsAccionActiva(CAMARA_DOWN) && t > GetLimiteInclinacion(false)) inclinacion = -pasoInclinacion;
    if (e.IsAccionActiva(CAMARA_RIGHT)) giro = r;
    if (e.IsAccionActiva(CAMARA_LEFT)) giro = -r;
    // Called with zeros too: the smoothing needs a call each frame to glide to a stop after a key
    // is released.
    v->SuavizaAnalogico(inclinacion, giro);
}

float CVisorMundo::GetLimiteInclinacion(bool maxima) {
    // Looked up by name once; a game that names no bound keeps the view between 20 and 70 degrees.
    int32_t& indice = maxima ? m_indiceInclinacionMax : m_indiceInclinacionMin;
    if (indice == -2)
        indice = g_pParametrosGlobales
                     ? g_pParametrosGlobales->FindDato(maxima ? "INCLINACION_MAXIMA" : "INCLINACION_MINIMA")
                     : -1;
    const CParametrosGlobales::CDatoNombre* d =
        g_pParametrosGlobales ? g_pParametrosGlobales->GetDato(indice) : nullptr;
    // A bound of another type than float, or one that is not finite, is treated as not given and
    // the default is used.
    if (d && d->tipo == CParametrosGlobales::DATO_FLOAT && std::isfinite(d->valorFloat)) return d->valorFloat;
    return maxima ? 70.0f : 20.0f;
}

void CVisorMundo::Update() {
    if (!m_bInicializado) return;
    // Done before anything else in the step, so the code below does not work with a window about
    // to be deleted. The click only raised the flag, because its button belongs to that window.
    if (m_bOcultarDramatica) HideDramatica();
    IInterfazMundo* interfaz = GetInterfazMundo();
    if (interfaz) {
        const int32_t t = interfaz->GetTicksDesdeZoom();
        interfaz->SetTicksDesdeZoom(t <= 100 ? t + 1 : 100);
    }
    const IEntradaAplicacion& e = GetEntradaAplicacion();
    // A playback counts as having the focus, so recorded input keeps moving the camera while the
    // game's window is not in front.
    const bool foco = e.IsReproduccion() || e.IsFoco();
    // A pause or a hidden active view stops only the player's camera keys; the cameras, picks and
    // listeners below are still updated.
    if (m_activa && foco && !m_activa->IsOculta() && !m_bPausa) PasoCamaraActiva();
    // The highlight keys choose what the views outline; held, they stand in the mission's options.
    constexpr int32_t FLASHEAR_OBJETOS = 35, FLASHEAR_ENEMIGOS = 36, FLASHEAR_CHUSMAS = 37;
    // The options are rebuilt from zero at every step, so releasing a key drops its highlight at
    // once. The trace is written only when the set changes.
    uint32_t opciones = 0;
    if (foco && e.IsAccionActiva(FLASHEAR_OBJETOS)) opciones |= resalte::OBJETOS | resalte::OBJETOS_B;
    if (foco && e.IsAccionActiva(FLASHEAR_ENEMIGOS)) opciones |= resalte::ENEMIGOS;
    if (foco && e.IsAccionActiva(FLASHEAR_CHUSMAS)) opciones |= resalte::AMIGOS;
    if (opciones != resalte::GetOpciones()) plat::Traza("Visor: resaltado %#x", unsigned(opciones));
    resalte::SetOpciones(opciones);
    for (CVentanaMundo* v : m_vistas)
        if (v) {
            v->UpdateCamara();
            // A turn the keys started on a view that is no longer the active one settles.
            if (v != m_activa && v->Is3D()) v->SuavizaAnalogico(0, 0);
        }
    // The picks run in a second pass, after the cameras have moved, so each is taken against the
    // place its view will be drawn from.
    for (CVentanaMundo* v : m_vistas)
        if (v) v->UpdateSeleccion();
    // Over the dramatic window its pick is the one kept: it lies above the views.
    if (m_dramatica && m_bDramaticaMostrada) m_dramatica->UpdateSeleccion();
    if (m_gestor && m_gestor->IsInicializado()) m_gestor->Update();
    // The pointer is tested again because the manager works on this viewer and its step may have
    // opened or closed the window. Updated here, the camera takes in what that step asked of it.
    if (m_dramatica) m_dramatica->UpdateCamara();
    UpdateCamaraSonido();
    UpdateOyentes();
    // A notch nobody took goes, unless the interface is waiting to turn the view with it.
    if (interfaz && (interfaz->IsRuedaCamara() || interfaz->GetTicksDesdeZoom() < 12))
        interfaz->ConsumeRueda();
}

void CVisorMundo::UpdateCamaraSonido() {
    // With no active view the last place stays in m_camara.
    if (!m_activa) return;
    float centro[3];
    m_activa->GetCentro(centro);
    m_camara.escenario = m_activa->GetEscenario();
    m_camara.x = centro[0];
    m_camara.y = centro[1];
    m_camara.z = centro[2];
    m_camara.camara = m_activa->GetIndiceCamara();
}

void CVisorMundo::UpdateOyentes() {
    CMundo* mundo = GetMundo();
    CGestorSonidosFisicos* sonidos = mundo ? mundo->GetGestorSonidos() : nullptr;
    if (!sonidos || !m_activa) return;
    // Listener 0 hears through the active view, listener 1 through the dramatic view while it shows.
    const auto oyente = [sonidos](int32_t indice, CVentanaMundo* vista, bool activo) {
        CCamaraOyente camara;
        if (CElementoGrafico* r = vista ? vista->GetRenderer() : nullptr)
            if (const CCamaraEscenario* c = r->GetCamara()) {
                camara.yaw = uint32_t(c->yaw);
                camara.pitch = uint32_t(c->pitch);
                camara.origen[0] = c->origen[0];
                camara.origen[1] = c->origen[1];
            }
        // A listener without a view is switched off explicitly; otherwise it would go on hearing
        // from its last place. A hidden view still passes its place, but as inactive.
        if (!vista || !activo) {
            sonidos->SetOyente(indice, false, nullptr, 0, 0, 0, 0, 0.0f, 0, 0.0f, 0.0f, 0.0f);
            return;
        }
        const CRectangulo& r = vista->GetRect();
        sonidos->SetOyente(indice, !vista->IsOculta(), &camara, r.x, r.y, r.ancho, r.alto, vista->GetZoom(),
                           vista->GetEscenario(), 0.0f, 0.0f, 0.0f);
    };
    oyente(0, m_activa, true);
    // The dramatic window can exist without being shown, so the flag decides and not the pointer
    // alone.
    oyente(1, m_dramatica, m_bDramaticaMostrada);
}

void CVisorMundo::PreparaDibujo() {
    if (!m_bInicializado) return;
    DrawCursor();
    CMundo* mundo = GetMundo();
    CGestorDescEscenarios* d = mundo ? mundo->GetDescEscenarios() : nullptr;
    if (!d) return;
    // Scenarios numbered 64 and above have no entry and are taken as shown further down: a
    // creature in scenario 70 is posed every frame, one in scenario 5 only while a view shows 5.
    // The cost is extra work, not a missing pose.
    bool mostrado[64] = {};
    for (int32_t i = 0; i < m_numVistas; ++i) {
        const int32_t e = m_vistas[i] ? m_vistas[i]->GetEscenario() : -1;
        if (e < 0 || e >= d->GetNumDescripciones()) continue;
        if (CDescripcionEscenario* desc = d->GetDescripcion(e)) {
            desc->m_bMostrado = true;
            // A shown 3D scene stays loaded (its background drawn, its blocks switched at once) until two
            // frames after the last view leaves it.
            if (desc->GetTipo() == CDescripcionEscenario::TIPO_3D) {
                desc->m_bEnVisibles = true;
                // Set afresh each frame while a view shows the scene, so the count can run down
                // only after the last view has left it.
                desc->m_cuentaDescarga = 2;
                desc->LoadGraficosSiNo();
            }
        }
        if (e < 64) mostrado[e] = true;
    }
    // Every entity inserted in the world whose scenario is shown takes its drawn pose for this frame,
    // whether or not it is in the visible list (that list is the senses' and the masks'): one left out
    // would be drawn where its graphics were made, at the origin. The others keep their pose.
    const CLista<CBicho*>& insertados = mundo->GetBichosInsertados().GetElementos();
    // The list is a ring closed by its head node, which carries no item: the walk starts after the
    // head and ends on reaching it again, so an empty list gives no turns.
    for (const CNodoListaBase* n = insertados.GetCabeza()->m_sig; n != insertados.GetCabeza(); n = n->m_sig) {
        CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        const int32_t e = b ? b->GetEscenario() : -1;
        if (e >= 0 && (e >= 64 || mostrado[e])) b->UpdatePoseGrafica();
    }
    // So does every second body in the world whose scenario is shown.
    const CLista<CDummy*>& dummies = mundo->GetListasMundo().dummiesEnMundo.GetElementos();
    for (const CNodoListaBase* n = dummies.GetCabeza()->m_sig; n != dummies.GetCabeza(); n = n->m_sig) {
        CDummy* d = static_cast<const CNodoLista<CDummy*>*>(n)->m_item;
        const int32_t e = d ? d->GetEscenario() : -1;
        if (e >= 0 && (e >= 64 || mostrado[e])) d->UpdatePoseGrafica();
    }
}

// ---- A group script's view orders ------------------------------------------------------------------

namespace {

// How far a travel steps at least each frame and its speed: the pace of a script's camera moves.
constexpr float kPasoMinimoGuion = 4.0f;
constexpr float kVelocidadGuion = 8.0f;

} // namespace

bool CVisorMundo::SigueBichoGuion(int32_t vista, CBicho* bicho) {
    CVentanaMundo* v = vista < m_numVistas ? GetVista(vista) : nullptr;
    if (!v) return false;
    SetVistaActiva(v);
    // The view changes scenario before it starts following. A null creature skips the switch, and
    // the call below then just stops the following.
    if (bicho && bicho->GetEscenario() != v->GetEscenario())
        v->CenterPunto(bicho->GetEscenario(), bicho->GetPosicion(), -1, 0.0f);
    v->FollowBicho(bicho);
    return true;
}

bool CVisorMundo::CentraGuion(int32_t vista, const float* punto, int32_t escenario) {
    CVentanaMundo* v = vista < m_numVistas ? GetVista(vista) : nullptr;
    if (!v || !punto) return false;
    SetVistaActiva(v);
    // Following is dropped first, or the followed creature would pull the centre back. A negative
    // scenario means the one the view already shows, so the view travels.
    v->FollowBicho(nullptr);
    // Within its scenario the view travels there; another scenario's point it shows at once.
    if (escenario >= 0 && escenario != v->GetEscenario())
        v->CenterPunto(escenario, punto, -1, 0.0f);
    else
        v->StartIrAPunto(punto, kPasoMinimoGuion, kVelocidadGuion);
    return true;
}

bool CVisorMundo::ViajaA(CVentanaMundo* vista, const float* punto, int32_t escenario, uint32_t angulo) {
    if (!vista || !punto) return false;
    vista->FollowBicho(nullptr);
    vista->CenterPunto(escenario, punto, -1, 0.0f);
    // CenterPunto reports nothing, so the scenario is read back to learn whether the switch took
    // place. On false, the view has already stopped following.
    if (vista->GetEscenario() != escenario) return false;
    // The angle is binary, 0x40000000 being 90 degrees; the tilt stays as it was. Views with drawn
    // cameras have no rotation to set.
    if (vista->Is3D()) vista->Gira(int32_t(angulo), vista->GetInclinacion());
    return true;
}

bool CVisorMundo::DejaDeSeguirGuion(int32_t vista) {
    CVentanaMundo* v = vista < m_numVistas ? GetVista(vista) : nullptr;
    if (!v) return false;
    SetVistaActiva(v);
    v->FollowBicho(nullptr);
    return true;
}

bool CVisorMundo::SetZoomGuion(int32_t vista, float zoom) {
    CVentanaMundo* v = vista < m_numVistas ? GetVista(vista) : nullptr;
    if (!v) return false;
    SetVistaActiva(v);
    // The camera's limits may change the zoom asked for; the true returned says only that the view
    // exists.
    v->SetZoomLimitado(zoom);
    return true;
}

void CVisorMundo::PasaCamaraGuion(int32_t paso) {
    if (m_activa) m_activa->PasaCamara(paso);
}

void CVisorMundo::PasaEscenario(int32_t paso) {
    CMundo* mundo = GetMundo();
    if (!m_activa || !mundo || m_bDramaticaMostrada) return;
    if (g_pMision && g_pMision->IsInventarioVisible()) return;
    const int32_t n = mundo->GetNumEscenarios();
    for (int32_t i = 1; i <= n; ++i) {
        // The double remainder keeps the index in range for backward steps: with 4 scenarios, at 0
        // with a step of -1, -1 % 4 is -1, plus 4 is 3. With no scenarios the loop does not run,
        // so there is no division by zero.
        const int32_t e = ((m_activa->GetEscenario() + paso * i) % n + n) % n;
        float suelo[3] = {};
        // Scenarios without a sector are passed over and the search goes on by the same step. The
        // point obtained is not used: SetEscenario returns to the place the view last had there.
        if (!mundo->GetPrimerSector(e, suelo)) continue;
        if (m_activa->SetEscenario(e)) {
            plat::Traza("Visor: la vista principal pasa al escenario %d", int(e));
            return;
        }
    }
}
