// The scenario renderer: view set-up, per-frame preparation, the picture frame and the 3D frame.
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "EngineGrafico/Render/CFondoTren.h"
#include "EngineGrafico/Modelos/CConoGrafico.h"

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Escenario/CCamaraEscenario.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Fondo/CFuenteMosaico.h"
#include "EngineGrafico/Fondo3D/CFondo3D.h"
#include "EngineGrafico/Fondo3D/CMallaOndulada.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Modelos/CModelo3D.h"
#include "EngineGrafico/Render/CAmbienteVista.h"
#include "EngineGrafico/Render/COscurecimientoVista.h"
#include "EngineGrafico/Render/CRegistroOclusion.h"
#include "EngineGrafico/Render/CRenderModeloVista.h"
#include "EngineGrafico/Render/ImagenesCamara.h"
#include "EngineGrafico/Render/OclusionDibujable.h"
#include "EngineGrafico/Render/OclusionDispositivo.h"
#include "EngineGrafico/Render/OrdenDibujables.h"
#include "EngineGrafico/Render/PasadasDibujable.h"
#include "EngineGrafico/Render/VaciadoListasRender.h"
#include "Plataforma/Reloj.h"
#include "utils/Configuracion/CConfiguracionJuego.h"

#include <cmath>
#include <new>

// Draws one scenario view onto a surface, as a picture scene or as a 3D scene. SetVista builds the
// projection and the framing that the other methods read, and PrepararFrame fixes the view slot
// and night flag before Draw chooses the path by scenario type. A picture frame runs two passes:
// the first updates, draws and records the drawables, the second walks that record and applies the
// scenery masks. The renderer is itself the mask set, refilled for one drawable at a time. The
// static members are shared between renderers, so frames must run one after another, never nested.
CElementoGrafico* CElementoGrafico::s_actual = nullptr;
CDibujable* CElementoGrafico::s_dibujableActual = nullptr;
int32_t CElementoGrafico::s_detalleActual = 0;
// A full turn is 2^32 units: 0x1C71C71C is one ninth of that, and 360 / 9 gives the 40 degrees.
int32_t CElementoGrafico::s_pitchDefecto = 0x1C71C71C; // 40 degrees
std::vector<CElementoGrafico::CDibujado> CElementoGrafico::s_dibujados;

namespace {

// The lists in their drawing order, with the label the debug pages give them.
struct CPasoLista {
    // Index into the array PreparaListas fills: 0 to 5 are the scenario's layers, 6 is its list of
    // cones.
    int32_t lista;
    bool recoge; // grouped, ordered and recorded unless the frame asks for no second pass
    bool oclusion;
};
// Draw3D walks this table too and flushes the shadows after list 0 and the translucents after list
// 4, so moving a row changes what those flushes cover.
constexpr CPasoLista kOrdenListas[] = {
    {6, false, true}, {2, false, true}, {3, false, true}, {1, true, true},
    {0, true, true},  {5, true, true},  {4, true, false},
};

bool Solapan(const CRectPantalla& a, const CRectPantalla& b) {
    // The sums are made in 64 bits so that a large position plus a width cannot overflow. The
    // comparisons are strict: a rectangle ending at x = 10 does not overlap one starting at x =
    // 10.
    return int64_t(a.x) < int64_t(b.x) + b.ancho && int64_t(b.x) < int64_t(a.x) + a.ancho &&
           int64_t(a.y) < int64_t(b.y) + b.alto && int64_t(b.y) < int64_t(a.y) + a.alto;
}

CRectPantalla ARect(const CRectangulo& r) {
    return {r.x, r.y, r.ancho, r.alto};
}

// The drawables of a list in order, skipping hidden ones and those whose part misses the view.
template <class F>
void ParaCadaVisible(CLista<CDibujable*>* lista, int32_t vista, const CContextoCamara& ctx,
                     const CRectPantalla& rect, F f) {
    // The list is circular and ends at its head node. The next link is read after f has run, so f
    // must not remove the node it is visiting.
    for (CNodoListaBase* n = lista->GetPrimerNodo(); n != lista->GetCabeza(); n = n->m_sig) {
        CDibujable* d = static_cast<CNodoLista<CDibujable*>*>(n)->m_item;
        if (!d || (d->m_flags & CDibujable::FL_OCULTO)) continue;
        // A result other than 0 drops the drawable. The call also has to come before f, because
        // sorting and mask gathering later read the part for this same view slot.
        if (d->CalculaParte(vista, ctx, rect) != 0) continue;
        f(d);
    }
}

// Overlap and depth order of two drawables from their part records for one view slot.
class CRelacionPartes : public IRelacionOrden {
public:
    explicit CRelacionPartes(int32_t vista) : m_vista(vista) {}
    bool Solapan(const CDibujable* a, const CDibujable* b) const override {
        // Two stacked drawables are reported as not overlapping, whatever their parts say, so the
        // sort gets no constraint between them.
        if ((a->m_flags & CDibujable::FL_APILADO) && (b->m_flags & CDibujable::FL_APILADO)) return false;
        const CParteDibujable *pa = a->GetParte(m_vista), *pb = b->GetParte(m_vista);
        return pa && pb && PartesSolapan(*pa, *pb);
    }
    int32_t Compara(const CDibujable* a, const CDibujable* b) const override {
        const CParteDibujable *pa = a->GetParte(m_vista), *pb = b->GetParte(m_vista);
        // With a part missing on either side the pair counts as equal, which imposes no order.
        return pa && pb ? CParteDibujable::Compara(*pa, *pb) : 0;
    }

private:
    int32_t m_vista;
};

} // namespace

// The cheap rectangle test rejects most pairs before the polygon test. Two cylinders are settled
// by their rectangles alone; any other pairing needs the silhouettes to cross.
bool PartesSolapan(const CParteDibujable& a, const CParteDibujable& b) {
    if (!Solapan(a.rect, b.rect)) return false;
    if (a.GetTipo() == CParteDibujable::TIPO_CILINDRO && b.GetTipo() == CParteDibujable::TIPO_CILINDRO)
        return true;
    return IntersectPoligonos(a.silueta, b.silueta);
}

CElementoGrafico::CElementoGrafico() {
    s_dibujados.reserve(kDibujadosIniciales);
}

CElementoGrafico::~CElementoGrafico() {
    Free();
    if (s_actual == this) s_actual = nullptr;
}

int32_t CElementoGrafico::Init(CEscenarioGrafico* escenario) {
    // A second Init starts by letting go of the previous scenario. With a null scenario the
    // renderer stays empty and returns 0, and the m_escenario checks in the other methods turn
    // their calls into no-ops.
    Free();
    m_escenario = escenario;
    if (!escenario) return 0;
    // A picture scenario streams its background when its source is open; the tile view comes with the camera.
    CFuenteMosaico* fuente = escenario->GetLectorFondo();
    m_bUsaMosaico = fuente && fuente->IsAbierta() ? 1 : 0;
    m_mosaico = nullptr;
    m_mosaicoPropio.reset();
    m_camara = nullptr;
    m_vistaFondo = nullptr;
    m_valorDibujo = 0;
    m_proyeccion.reset();
    m_encuadre.reset();
    const float cero[3] = {0.0f, 0.0f, 0.0f};
    // The old framing was dropped just above, so SetVista finds no position or scale to carry over
    // and starts from position 0,0 and scale 1. The size is zeroed afterwards, so SetTamano has to
    // be called before a frame covers any area.
    SetVista(0, s_pitchDefecto, cero, cero, 1.0f);
    m_ancho = m_alto = 0;
    m_zoom3D = m_invZoom3D = 1.0f;
    m_anchoFondo = m_altoFondo = 0.0f;
    m_flags = FL_INICIALES;
    m_nivelCarga = 0;
    m_bRefresco = 0;
    return CConjuntoMascaras::Init(20, false);
}

void CElementoGrafico::Free() {
    // Without a scenario there is nothing to undo, which lets Init and the destructor call this
    // freely.
    if (!m_escenario) return;
    LiberaListas();
    m_escenario = nullptr;
    m_mosaico = nullptr;
    m_mosaicoPropio.reset();
    m_bUsaMosaico = 0;
    m_proyeccion.reset();
    m_encuadre.reset();
    // These are borrowed pointers to mask groups reached through the scenario's camera, so they
    // must not outlive the link to the scenario.
    m_visibles.clear();
    CConjuntoMascaras::Free();
}

bool CElementoGrafico::IsTipoImagen() const {
    // 0xF stands for no scenario and matches none of the types tested.
    const uint32_t t = m_escenario ? m_escenario->GetTipo() : 0xF;
    return t == 0 || t == 1;
}

bool CElementoGrafico::IsDispositivo() const {
    return g_pConfiguracionJuego && g_pConfiguracionJuego->m_bAceleracionHardware;
}

// Rebuilds projection and framing from scratch, while the scroll position of the old framing is
// carried into the new one. Null origen or valores count as zeros. A type beyond TIPO_VISTAS gets
// neither object, and Draw then returns at once.
void CElementoGrafico::SetVista(int32_t yaw, int32_t pitch, const float* origen, const float* valores,
                                float escala) {
    if (!m_escenario) return;
    m_yaw = yaw;
    m_pitch = pitch;
    m_origen[0] = origen ? origen[0] : 0.0f;
    m_origen[1] = origen ? origen[1] : 0.0f;
    m_proyeccion.reset();
    float posicion[2] = {0.0f, 0.0f};
    const uint32_t tipo = m_escenario->GetTipo();
    if (m_encuadre) {
        posicion[0] = m_encuadre->GetPosicion()[0];
        posicion[1] = m_encuadre->GetPosicion()[1];
        // For these types the existing framing's scale wins over the argument: with a framing at
        // 0.5, a call passing 1.0 still ends at 0.5.
        if (tipo != CEscenarioGrafico::TIPO_VISTAS) escala = m_encuadre->GetEscala();
        m_encuadre.reset();
    }
    const float cero[3] = {0.0f, 0.0f, 0.0f};
    if (!valores) valores = cero;
    if (tipo == CEscenarioGrafico::TIPO_VISTAS && IsDispositivo()) {
        auto p = std::make_unique<CProyeccionPerspectiva>();
        // The perspective takes the view size as it is now. SetTamano does not rebuild the
        // projection, so the size has to be set before the view.
        p->InitCompleto(yaw, pitch, escala, valores[0], valores[1], valores[2], m_ancho, m_alto, 1.0f,
                        1.3333334f, 1.0f, 2750.0f, false);
        m_proyeccion = std::move(p);
        auto e = std::make_unique<CEncuadre3D>();
        e->Init(posicion);
        m_encuadre = std::move(e);
    } else if (tipo <= CEscenarioGrafico::TIPO_VISTAS) {
        auto p = std::make_unique<CProyeccionCamara>();
        const float o[3] = {m_origen[0], m_origen[1], 0.0f};
        p->Init(yaw, pitch, o);
        m_proyeccion = std::move(p);
        m_encuadre = std::make_unique<CEncuadre2D>();
        m_encuadre->Init(escala, posicion);
    }
    // With a tiled background the scale lives in the framing, otherwise in the projection's zoom.
    // GetEscala makes the same choice when it reads the scale back, so the two must change
    // together.
    if (m_proyeccion && !m_bUsaMosaico) m_proyeccion->SetZoom(escala);
    if (m_encuadre) {
        // The view's extent in background pixels: 800 screen pixels at scale 0.5 cover 1600 of the
        // background.
        m_anchoFondo = float(m_ancho) * m_encuadre->GetInvEscala();
        m_altoFondo = float(m_alto) * m_encuadre->GetInvEscala();
    }
}

void CElementoGrafico::SetCamara(CCamaraEscenario* camara, bool valoresVentana) {
    if (!m_escenario) return;
    const float cero[3] = {0.0f, 0.0f, 0.0f};
    if (camara) {
        const float o[2] = {camara->origen[0], camara->origen[1]};
        // GetEscala is evaluated before SetVista drops the old projection, which is how the
        // current scale survives a change of camera.
        SetVista(camara->yaw, camara->pitch, o, valoresVentana ? m_valoresVentana : cero, GetEscala());
        m_camara = camara;
    } else {
        SetVista(0, PITCH_CENITAL, cero, cero, 1.0f);
    }
    // The tile view is made once, at the first camera set while a background source is open. Later
    // cameras reuse it.
    if (m_bUsaMosaico && !m_mosaico) {
        auto vista = std::make_unique<CVistaMosaicoFondo>();
        if (vista->Init(m_escenario->GetLectorFondo())) {
            // m_mosaicoPropio only owns the object; the drawing code reads m_mosaico, which may
            // instead point to a view set from outside.
            m_mosaicoPropio = std::move(vista);
            m_mosaico = m_mosaicoPropio.get();
        } else {
            m_bUsaMosaico = 0; // the background stays the fill colour
        }
    }
}

// The view passed in is borrowed: the caller must keep it alive while it is set. Null turns the
// tiled background off.
void CElementoGrafico::SetMosaico(IVistaMosaico* mosaico) {
    m_mosaicoPropio.reset();
    m_mosaico = mosaico;
    m_bUsaMosaico = mosaico ? 1 : 0;
}

bool CElementoGrafico::HasFondo3D() const {
    return m_vistaFondo && m_vistaFondo->GetFondo();
}

void CElementoGrafico::SetFondo3D(CVistaFondo3D* vista) {
    if (!m_escenario) return;
    const float cero[3] = {0.0f, 0.0f, 0.0f};
    // The 3D background views are not built here: a view given is kept, its angles stay the renderer's.
    if (vista)
        m_vistaFondo = vista;
    else
        SetVista(0, PITCH_CENITAL, cero, cero, 1.0f);
    m_mosaico = nullptr;
    m_mosaicoPropio.reset();
    m_bUsaMosaico = 0;
}

void CElementoGrafico::SetZoom3D(float zoom) {
    // Zero, negative, NaN and infinite values are ignored and the previous zoom stays, so the
    // reciprocal below never divides by zero.
    if (!(zoom > 0.0f) || !std::isfinite(zoom)) return;
    m_zoom3D = zoom;
    m_invZoom3D = 1.0f / zoom;
}

float CElementoGrafico::GetEscala() const {
    if (m_bUsaMosaico && m_encuadre) return m_encuadre->GetEscala();
    return m_proyeccion ? m_proyeccion->GetZoom() : 1.0f;
}

void CElementoGrafico::SetTamano(int32_t ancho, int32_t alto) {
    m_ancho = ancho > 0 ? ancho : 0;
    m_alto = alto > 0 ? alto : 0;
    if (m_encuadre) {
        m_anchoFondo = float(m_ancho) * m_encuadre->GetInvEscala();
        m_altoFondo = float(m_alto) * m_encuadre->GetInvEscala();
    }
}

void CElementoGrafico::SetValoresVentana(const float* v) {
    for (int i = 0; i < 3; ++i)
        m_valoresVentana[i] = v ? v[i] : 0.0f;
}

int32_t CElementoGrafico::GetIndiceCamara() const {
    // 0 is returned both for no camera and for the camera with index 0, so the result alone does
    // not tell whether a camera is set.
    return m_camara && m_escenario ? m_escenario->GetIndiceCamara(m_camara) : 0;
}

// A smaller scale gives a higher level: 0.2 gives 2, 0.5 gives 1, and 0.66 or more gives 0.
int32_t CElementoGrafico::GetNivelDetalle(float s) {
    if (s < 0.33f) return 2;
    if (s < 0.66f) return 1;
    return 0;
}

CRectPantalla CElementoGrafico::GetRectPantalla() const {
    if (!m_encuadre) return {0, 0, 0, 0};
    const float* p = m_encuadre->GetPosicion();
    const float x = std::floor(p[0]), y = std::floor(p[1]);
    // The origin is rounded down and the far edge up, so partly visible pixels count as seen. From
    // 10.4 with a width of 100, x is 10 and the width is ceil(110.4) - 10 = 101.
    return {int32_t(x), int32_t(y), int32_t(std::ceil(p[0] + m_anchoFondo) - x),
            int32_t(std::ceil(p[1] + m_altoFondo) - y)};
}

CContextoCamara CElementoGrafico::GetContexto() const {
    CContextoCamara c;
    c.perspectiva = m_escenario && m_escenario->GetTipo() == CEscenarioGrafico::TIPO_VISTAS ? 1 : 0;
    c.yaw = m_yaw;
    c.pitch = m_pitch;
    // Borrowed from this renderer: the context is valid only until SetVista or Free replaces the
    // projection.
    c.proyeccion = m_proyeccion.get();
    return c;
}

// Has to run before Draw, which takes the view slot and the night flag from here. Part records are
// stored per slot, so a stale slot would make the frame read another view's parts.
void CElementoGrafico::PrepararFrame(int32_t indiceVista) {
    if (!m_escenario) return;
    s_actual = this;
    m_indiceVista = indiceVista;
    m_bNoche = m_escenario->GetEtiqueta() == 1;
    if (IsTipoImagen() && m_bUsaMosaico && m_mosaico && m_encuadre)
        m_mosaico->Prepara(m_ancho, m_alto, m_escenario->GetIndice(), GetIndiceCamara(),
                           m_encuadre->GetEscala(), m_encuadre->GetPosicion(), m_bRefresco != 0);
    // A requested refresh lasts for one preparation, whether or not a tile view was there to
    // receive it.
    m_bRefresco = 0;
    if (m_ambiente) m_ambiente->SetLuzMosaico();
}

void CElementoGrafico::EligeImagen() {
    // The very call the frame's preparation makes first, so that the frame finds its picture chosen.
    if (!m_escenario || !IsTipoImagen() || !m_bUsaMosaico || !m_mosaico || !m_encuadre) return;
    if (CMosaicoFondo* f = m_mosaico->GetMosaicoFondo())
        f->SetImagen(m_escenario->GetIndice(), GetIndiceCamara(), m_encuadre->GetEscala(), false);
}

void CElementoGrafico::Draw(CSuperficieDibujo* superficie, int32_t valorDibujo,
                            const COpcionesDibujo* opciones) {
    if (!m_escenario || !superficie || !m_proyeccion || !m_encuadre) return;
    s_actual = this;
    m_valorDibujo = valorDibujo;
    // The models this frame drives read this renderer through it; between frames they see none.
    const CRenderModeloVista render(*this);
    CModelo3D::SetRender(&render);
    const uint32_t flags = opciones ? opciones->flags : 0;
    // The passes narrow the device's viewport to this view: what is drawn after it (another view of a
    // split screen, the terminal round the views) gets the viewport it had before, not this view's.
    CRectD3D viewport{};
    float zMin = 0.0f, zMax = 1.0f;
    // The old viewport is put back only if it could be read; otherwise the zeroed structure would
    // be applied.
    const bool restaura = g_pDispositivoD3D && g_pDispositivoD3D->IsCreado() &&
                          g_pDispositivoD3D->GetViewport(&viewport, &zMin, &zMax);
    const uint32_t tipo = m_escenario->GetTipo();
    if (tipo == 0 || tipo == 1)
        DrawPicture(superficie, flags);
    else if (tipo == 2)
        Draw3D(superficie, flags);
    if (restaura) {
        // The screen target is selected first because in Direct3D a change of render target can
        // reset the viewport.
        g_pDispositivoD3D->SetRenderTarget(-1);
        g_pDispositivoD3D->SetViewport(viewport, zMin, zMax);
    }
    // render lives on this call's stack, so the models' pointer to it must be cleared before
    // returning.
    CModelo3D::SetRender(nullptr);
    s_actual = nullptr;
}

void CElementoGrafico::DrawFondo(CSuperficieDibujo* s) {
    // When the train background reports that it has drawn, it replaces both tiles and fill colour.
    if (DrawFondoTren(s, m_escenario, GetIndiceCamara(), m_encuadre->GetPosicion(), m_ancho, IsDispositivo()))
        return;
    const uint32_t color = uint32_t(m_escenario->GetColorFondo());
    const CRectangulo& clip = s->GetClip();
    if (!m_bUsaMosaico || !m_mosaico || !m_camara) {
        s->FillRect({0, 0, clip.ancho, clip.alto}, color, 1);
        return;
    }
    float o[2] = {m_origen[0], m_origen[1]}, pantalla[2];
    m_encuadre->ImagenAPantalla(pantalla, o);
    const float z = m_encuadre->GetEscala();
    // Finds where the picture's 0,0 corner falls on screen. If origin 100,50 lands on 30,20 at
    // scale 0.5, the corner is 30 - 50, 20 - 25 = -20,-5. Floor keeps the rounding direction the
    // same for the negative corners that scrolling produces.
    const float x = std::floor(pantalla[0] - m_origen[0] * z), y = std::floor(pantalla[1] - m_origen[1] * z);
    int32_t ancho = 0, alto = 0;
    // The drawn size comes back in ancho and alto, and the fill after the water uses it to colour
    // what the picture leaves uncovered.
    m_mosaico->Draw(s, int32_t(x), int32_t(y), m_escenario->GetFondo() != nullptr, &ancho, &alto);
    DrawCapaAgua(s, x, y, z);
    s->FillFueraRect({int32_t(x), int32_t(y), ancho, alto}, color, 1);
}

void CElementoGrafico::DrawCapaAgua(CSuperficieDibujo* s, float x, float y, float z) {
    CCapaAgua& agua = m_escenario->GetCapaAgua();
    const int32_t camara = GetIndiceCamara();
    // The sign of the index is tested before the unsigned cast, since -1 would become a huge
    // index. The scale must be positive because the offset below divides by it.
    if (!agua.IsCargada() || camara < 0 || uint32_t(camara) >= agua.GetNumVistas() ||
        agua.GetVista(uint32_t(camara)).items.empty() || !(z > 0.0f))
        return;
    // A reduced level's pixels are centred half a level pixel in: the overlay follows them.
    const float t = m_mosaico->GetEscalaImagen(), pantalla = m_mosaico->GetEscalaPantalla();
    // At full size there is no offset. With t = 0.5 and z = 0.5 the first term is 0.25 / 0.5 =
    // 0.5, so the result is 1.0 when pantalla is 1 and 0.0 otherwise.
    const float desvio = t >= 1.0f ? 0.0f : t * 0.5f / z + (pantalla == 1.0f ? 0.5f : -0.5f);
    const float esquina[2] = {x + desvio, y + desvio};
    CVistaTeselasOndulada teselas;
    teselas.textura = m_mosaico->GetTexturaPantalla();
    teselas.escala = pantalla;
    agua.Draw(s, uint32_t(camara), esquina, teselas, z);
    // The overlay filters its textures; the drawables' sprites after it are drawn texel for texel.
    if (g_pDispositivoD3D && g_pDispositivoD3D->IsCreado())
        g_pDispositivoD3D->SetFiltroTexturas(false, false);
}

void CElementoGrafico::SeleccionaElementosVisibles(const CRectPantalla& vista) {
    m_visibles.clear();
    if (!m_camara) return;
    for (int32_t i = 0; i < m_camara->numGrupos; ++i) {
        CGrupoMascaras* g = m_camara->GetGrupo(i);
        // Groups without a source element are left out because RecogeMascaras needs its part to
        // decide which side the drawable is on.
        if (g && g->GetFuente() && Solapan(ARect(g->GetUnion()), vista)) m_visibles.push_back(g);
    }
}

void CElementoGrafico::PreparaListas(CLista<CDibujable*>* listas[NUM_LISTAS_DIBUJO]) {
    CLista<CDibujable*>* propias[NUM_LISTAS_DIBUJO];
    for (int32_t i = 0; i < 6; ++i)
        propias[i] = m_escenario->GetCapa(i);
    propias[6] = m_escenario->GetListaConos();
    // The scenario's zones (its linked scenarios): with any, the lists are selected through them.
    const int32_t numZonas = m_escenario->GetNumZonas();
    if (!numZonas) {
        // Without zones the caller gets the scenario's own lists, not copies, so drawing must
        // leave them unchanged.
        for (int32_t i = 0; i < NUM_LISTAS_DIBUJO; ++i)
            listas[i] = propias[i];
        return;
    }
    for (int32_t i = 0; i < NUM_LISTAS_DIBUJO; ++i)
        listas[i] = &m_temporales[i];
    uint32_t yaw = uint32_t(m_yaw);
    SeleccionaListas(listas, propias, m_escenario->GetZonas(), numZonas, yaw, m_bNoche != 0,
                     m_proyeccion.get(), GetIndiceCamara());
}

void CElementoGrafico::LiberaListas() {
    // Only the temporary lists are emptied; the scenario's own lists, which PreparaListas may have
    // handed out instead, are not touched.
    for (CLista<CDibujable*>& l : m_temporales)
        l.Clear();
}

void CElementoGrafico::DibujaPrimeraPasada(CSuperficieDibujo* s, CDibujable* d, int32_t detalle,
                                           bool oclusion) {
    const CVistaDibujo vista{0};
    // The update comes before the draw so that the pass shows this frame's state for this view
    // slot.
    d->Update(m_indiceVista, m_proyeccion.get(), &vista, m_valorDibujo);
    // The current drawable and detail are published in statics for code called during the pass.
    // The pointer is cleared afterwards so that nothing reads it between drawables.
    s_dibujableActual = d;
    s_detalleActual = detalle;
    DrawPasada1(d, s, m_indiceVista, m_proyeccion.get(), &vista, m_mosaico, detalle,
                d->m_escenario != m_escenario->GetIndice());
    if (oclusion && IsDispositivo())
        PrepararOclusion(d, m_indiceVista, GetIndiceCamara(), m_proyeccion.get(), GetMosaico(),
                         m_valoresVentana);
    s_dibujableActual = nullptr;
    // The second pass follows this order and reuses the flag, so the entry is added even when
    // occlusion is off.
    s_dibujados.push_back({d, oclusion});
}

void CElementoGrafico::DrawLista(CSuperficieDibujo* s, CLista<CDibujable*>* lista, const CRectPantalla& vista,
                                 bool recoge, bool oclusion, int32_t detalle) {
    if (!lista) return;
    const CContextoCamara ctx = GetContexto();
    if (!recoge) {
        ParaCadaVisible(lista, m_indiceVista, ctx, vista,
                        [&](CDibujable* d) { DibujaPrimeraPasada(s, d, detalle, oclusion); });
        return;
    }
    // The ordering node pool holds the first kMaxNodosOrden visible drawables of the list.
    static CDibujable* visibles[kMaxNodosOrden];
    int32_t n = 0;
    ParaCadaVisible(lista, m_indiceVista, ctx, vista, [&](CDibujable* d) {
        // The array is static and shared between calls, so this must not be re-entered. Visible
        // drawables beyond the limit are neither drawn nor recorded for this list.
        if (n < kMaxNodosOrden) visibles[n++] = d;
    });
    const CRelacionPartes relacion(m_indiceVista);
    for (CNodoOrden* nodo = OrdenaDibujables(visibles, n, relacion); nodo; nodo = nodo->siguiente)
        DibujaPrimeraPasada(s, nodo->dibujable, detalle, oclusion);
}

void CElementoGrafico::DrawPicture(CSuperficieDibujo* superficie, uint32_t opciones) {
    const int32_t detalle = GetNivelDetalle(m_encuadre->GetEscala());
    CSuperficieDibujo sub;
    sub.SetSubSuperficie(*superficie, {0, 0, m_ancho, m_alto});
    // Black replaces the background when it is switched off, or when the camera is absent, has no
    // owner or is not aligned.
    if (!m_camara || !m_camara->dueno || (opciones & COpcionesDibujo::SIN_FONDO) || !m_camara->bAlineada)
        sub.FillRect({0, 0, sub.GetClip().ancho, sub.GetClip().alto}, 0xFF000000u, 1);
    else
        DrawFondo(&sub);
    const CRectPantalla vista = GetRectPantalla();
    if (!(opciones & COpcionesDibujo::SIN_OCLUSION) && m_camara) SeleccionaElementosVisibles(vista);
    // Leaves before PreparaListas, so there are no temporary lists to clear on this path.
    if (opciones & COpcionesDibujo::SIN_DIBUJABLES) return;
    CLista<CDibujable*>* listas[NUM_LISTAS_DIBUJO];
    PreparaListas(listas);
    s_dibujados.clear();
    // The night darkening goes over the background but under the drawables, which are drawn later.
    if (m_bNoche) GetOscurecimiento()->Draw(&sub);
    {
        // The cones' list is cut by the background's screen masks.
        CFondoCono fondo;
        fondo.textura = GetMosaico() ? GetMosaico()->GetTexturaPantalla() : -1;
        CObjetoCono::SetFondo(fondo);
    }
    DrawImagenesCamara(&sub, *this);
    const bool oclusion = !(opciones & COpcionesDibujo::SIN_OCLUSION);
    const int64_t inicio = plat::GetContador();
    for (const CPasoLista& p : kOrdenListas) {
        const bool recoge = p.recoge && !(opciones & COpcionesDibujo::SIN_SEGUNDA_PASADA);
        if (p.recoge && !recoge) {
            // No second pass: the list gets its first pass only and is not recorded.
            const size_t antes = s_dibujados.size();
            DrawLista(&sub, listas[p.lista], vista, false, false, detalle);
            // The first pass records what it draws, so the list's entries are cut off again. With
            // 12 entries before and 5 drawables, 17 shrinks back to 12.
            s_dibujados.resize(antes);
            continue;
        }
        DrawLista(&sub, listas[p.lista], vista, recoge, oclusion && p.oclusion, detalle);
    }
    // The models' images were rendered into atlas cells: the second pass draws to the screen again.
    if (IsDispositivo() && g_pDispositivoD3D && g_pDispositivoD3D->IsCreado()) {
        const CRectangulo& r = sub.GetClip();
        g_pDispositivoD3D->SetRenderTarget(-1);
        g_pDispositivoD3D->SetViewport(CRectD3D{r.x, r.y, r.ancho, r.alto}, 0.0f, 1.0f);
    }
    // Pending images are flushed before the second pass, so that what the second pass draws lands
    // over them.
    VaciaListasImagen(&sub, *this);
    for (const CDibujado& d : s_dibujados)
        PasadaOclusion(&sub, vista, d.oclusion, d.dibujable, detalle);
    s_dibujados.clear();
    const int64_t frecuencia = plat::GetFrecuenciaContador();
    m_msFrame =
        frecuencia > 0 ? float(double(plat::GetContador() - inicio) * 1000.0 / double(frecuencia)) : 0.0f;
    if (m_ambiente) m_ambiente->DrawTiempo(&sub);
    LiberaListas();
}

void CElementoGrafico::DrawListaRender3D(CSuperficieDibujo* s, CLista<CDibujable*>* lista,
                                         const CRectPantalla& vista, int32_t detalle) {
    // SIN_REFLEJO as the height turns the reflection routine into the plain path to the render
    // lists.
    DrawReflejos(s, lista, vista, CDatosAmbiente::SIN_REFLEJO, detalle);
}

void CElementoGrafico::Draw3D(CSuperficieDibujo* superficie, uint32_t opciones) {
    const int32_t detalle = GetNivelDetalle(m_proyeccion->GetZoom());
    CSuperficieDibujo sub;
    sub.SetSubSuperficie(*superficie, {0, 0, m_ancho, m_alto});
    const CRectPantalla vista = GetRectPantalla();
    const bool fondo = m_ambiente && !(opciones & COpcionesDibujo::SIN_FONDO);
    // The background is split around the drawables: opaque parts first, translucent parts after
    // the reflections, water at the very end.
    if (fondo) m_ambiente->DrawFondoOpacos(&sub);
    if (!(opciones & COpcionesDibujo::SIN_DIBUJABLES)) {
        CLista<CDibujable*>* listas[NUM_LISTAS_DIBUJO];
        PreparaListas(listas);
        // Only list 0 is reflected, and only when the ambience sets a reflection height and no
        // tiled background is in use.
        if (m_ambiente && m_ambiente->GetDatos().alturaReflejo != CDatosAmbiente::SIN_REFLEJO &&
            !m_bUsaMosaico)
            DrawReflejos(&sub, listas[0], vista, m_ambiente->GetDatos().alturaReflejo, detalle);
        if (fondo) m_ambiente->DrawFondoTranslucidos(&sub);
        if (CListasRender* l = GetListasRenderVista()) l->ResetMarcaFrame();
        DrawImagenesCamara(&sub, *this);
        if (IsDispositivo()) {
            for (const CPasoLista& p : kOrdenListas) {
                        // Models drawn straight are tested against the background's depths: the lists draw in the
                // background's viewport, whatever a drawable before them left set.
                if (fondo && g_pDispositivoD3D && g_pDispositivoD3D->IsCreado())
                    CFondo3D::SetVistaDispositivo(sub);
                DrawListaRender3D(&sub, listas[p.lista], vista, detalle);
                // Shadows are flushed here so that lists 5 and 4, which follow in the table, are
                // drawn after them.
                if (p.lista == 0) VaciaSombras(*this);
                // List 4 is the last row, so the translucents are blended over what the other
                // lists have drawn.
                if (p.lista == 4) VaciaTranslucidos(&sub);
            }
        } else {
            DrawListasSoftware3D(&sub, listas, vista, detalle);
        }
        LiberaListas();
    }
    // Outside the drawables' block, so the water still appears when SIN_DIBUJABLES is set.
    if (fondo) m_ambiente->DrawFondoAgua(&sub);
}

void CElementoGrafico::DrawListasSoftware3D(CSuperficieDibujo* s,
                                            CLista<CDibujable*>* listas[NUM_LISTAS_DIBUJO],
                                            const CRectPantalla& vista, int32_t detalle) {
    // The render lists draw only through the device: in software the drawables take a picture frame's two
    // passes, without scenery masks, so the models show as their images over the background.
    s_dibujados.clear();
    for (const CPasoLista& p : kOrdenListas) {
        // With recoge false each list keeps its own order, and the drawables are still recorded
        // for the loop below.
        DrawLista(s, listas[p.lista], vista, false, false, detalle);
    }
    for (const CDibujado& d : s_dibujados)
        PasadaOclusion(s, vista, false, d.dibujable, detalle);
    s_dibujados.clear();
}

void CElementoGrafico::DrawReflejos(CSuperficieDibujo* s, CLista<CDibujable*>* lista,
                                    const CRectPantalla& vista, int32_t altura, int32_t detalle) {
    if (!lista) return;
    // The render-list passes give Update a 1 here, as DrawDibujable does; the picture passes give
    // it a 0.
    const CVistaDibujo info{1};
    ParaCadaVisible(lista, m_indiceVista, GetContexto(), vista, [&](CDibujable* d) {
        d->Update(m_indiceVista, m_proyeccion.get(), &info, m_valorDibujo);
        s_dibujableActual = d;
        s_detalleActual = detalle;
        DrawListaRender(d, s, m_indiceVista, m_proyeccion.get());
        // Without a reflection height the drawables go to the render lists as they are.
        if (altura == CDatosAmbiente::SIN_REFLEJO)
            DrawPasadaRender(d, s, m_indiceVista, m_proyeccion.get());
        else
            DrawPasadaReflejo(d, s, m_indiceVista, m_proyeccion.get(), altura);
        s_dibujableActual = nullptr;
    });
}

// Sends one drawable to the render lists without the hidden or view tests of the list loops. It
// uses the view slot of the last PrepararFrame.
void CElementoGrafico::DrawDibujable(CSuperficieDibujo* superficie, CDibujable* d, int32_t detalle) {
    if (!m_escenario || !d || !m_proyeccion) return;
    const CVistaDibujo info{1};
    d->Update(m_indiceVista, m_proyeccion.get(), &info, m_valorDibujo);
    s_dibujableActual = d;
    s_detalleActual = detalle;
    DrawListaRender(d, superficie, m_indiceVista, m_proyeccion.get());
    DrawPasadaRender(d, superficie, m_indiceVista, m_proyeccion.get());
    s_dibujableActual = nullptr;
}

void CElementoGrafico::RecogeMascaras(CDibujable* d, const CRectPantalla& caja) {
    const CParteDibujable* parte = d->GetParte(m_indiceVista);
    if (!parte) return;
    const int32_t camara = GetIndiceCamara();
    const CContextoCamara ctx = GetContexto();
    for (CGrupoMascaras* g : m_visibles) {
        if (!Solapan(ARect(g->GetUnion()), caja)) continue;
        auto* elemento = const_cast<CElementoEscenario*>(g->GetFuente());
        const CParteDibujable* pe = elemento ? elemento->AseguraParte(camara, ctx) : nullptr;
        // Only -1 lets an element mask the drawable: the drawable must be ordered before it and
        // their outlines must overlap. A tie or the opposite order adds no mask.
        if (!pe || !PartesSolapan(*parte, *pe) || CParteDibujable::Compara(*parte, *pe) != -1) continue;
        for (uint32_t i = 0; i < g->GetNum(); ++i) {
            CMascaraGrafica* m = g->GetMascara(i);
            // The group's union may touch the box while single masks miss it, so each mask is
            // tested again.
            if (m && Solapan(ARect(m->rect), caja)) Add(m);
        }
    }
    if (IsValida()) ClipAll({caja.x, caja.y, caja.ancho, caja.alto});
}

void CElementoGrafico::PasadaOclusion(CSuperficieDibujo* s, const CRectPantalla& vista, bool conOclusion,
                                      CDibujable* d, int32_t detalle) {
    (void)vista;
    CRectPantalla caja;
    // Without a rectangle for its objects in this view the drawable has nothing to draw in this
    // pass.
    if (!d->GetRectObjetos(&caja, m_indiceVista)) return;
    const CVistaDibujo info{0};
    s_dibujableActual = d;
    s_detalleActual = detalle;
    // The mask set is reused between drawables: emptied here and again at the end, so that masks
    // of one drawable never cut the next.
    DeleteAll();
    if (conOclusion) RecogeMascaras(d, caja);
    if (conOclusion && !IsDispositivo())
        AplicaRampaSoftware(*this, d, caja, GetIndiceCamara(), m_proyeccion.get(), GetMosaico());
    if (IsDispositivo()) {
        CRegistroOclusion registro;
        // The objects see the state the frame's preparation left: a record it never prepared has no mask.
        registro.estado = d->m_registro.estado;
        registro.caja = caja;
        registro.camara = GetIndiceCamara();
        // The renderer passes itself as the mask set. The record is local, so the pointer given to
        // the hardware pass must not be kept after the call.
        registro.mascaras = this;
        registro.fallido = d->m_registro.fallido;
        registro.region = d->m_registro.region;
        registro.textura = d->m_registro.textura;
        registro.deCache = d->m_registro.deCache;
        DrawPasadaHardware(d, s, m_indiceVista, m_proyeccion.get(), &info, conOclusion ? &registro : nullptr);
    } else {
        DrawPasadaSoftware(d, s, m_indiceVista, m_proyeccion.get(), &info, conOclusion ? this : nullptr);
    }
    DeleteAll();
    s_dibujableActual = nullptr;
}
