// The 3D model graphic object: hierarchy of attached models, shared work sets sized from the models,
// pose and transform, the per-camera image with its cache key and rectangles, and the depth silhouette.
#include "EngineGrafico/Modelos/CModelo3D.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "EngineGrafico/Efectos/CTinte.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Mallas/CBufferVerticesMalla.h"
#include "EngineGrafico/Mallas/CCapturaMalla.h"
#include "EngineGrafico/Mallas/CCarasPartidas.h"
#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "EngineGrafico/Mallas/CMallaGrafica.h"
#include "EngineGrafico/Mallas/CPoseMalla.h"
#include "EngineGrafico/Mallas/IVistaMalla.h"
#include "EngineGrafico/Modelos/ProfundidadVistaModelo.h"
#include "EngineGrafico/Modelos/ZonasSombraModelo.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CCacheAtlas.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/D3D/CTexturaD3D.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "EngineGrafico/Render/CEncuadre.h"
#include "EngineGrafico/Render/OclusionDispositivo.h"
#include "utils/Geometria/Finitos.h"

// Draws a tree of attached models, either straight through the device or as an image per camera
// that is pasted on the screen. For images, Update takes the position and drops the camera's cell,
// PrepareDispositivo poses the tree and finds or renders the image, and DrawHardware pastes it;
// RenderDirecto poses and draws in one call. Poses and vertices live in static work sets that the
// next tree overwrites, so a draw walk has to follow its own Transform. Transform and the draw
// walks count models in the same order and skip the same hidden branches, which keeps each model
// on its own set.
int32_t CModelo3D::s_instancias = 0;
bool CModelo3D::s_cache = true;
bool CModelo3D::s_sombreado = false;
bool CModelo3D::s_quitaPintado = false;
const IRenderModelo* CModelo3D::s_render = nullptr;

namespace {

// One model's work set: its pose and its transformed main and second meshes.
struct CConjuntoTrabajo {
    CPoseMalla pose;
    CBufferVerticesMalla a, b;
    CCarasPartidas partidas; // set C: faces cut by shadow zones, drawn over set A
    CBufferVerticesMalla sombra;
    bool conSombra = false; // the ground shadow was transformed this pass
};

// The sets shared by every model: set k serves model k of a hierarchy's walk. The first ones get the
// usual sizes; the mesh layer grows a set's buffers to whatever mesh it is given, so no model is cut.
std::vector<std::unique_ptr<CConjuntoTrabajo>>& Conjuntos() {
    // Sets are held by pointer, so when a longer walk grows the vector, a CConjuntoTrabajo*
    // obtained earlier still points at its set. It stops being valid when Free of the last live
    // model clears the list.
    static std::vector<std::unique_ptr<CConjuntoTrabajo>> c;
    return c;
}

CConjuntoTrabajo* Conjunto(int32_t k) {
    auto& c = Conjuntos();
    if (k < 0) return nullptr;
    // Asking for set k also creates the missing ones before it: index 3 on an empty list makes
    // four sets, the first with the larger sizes. A negative index gives null.
    while (c.size() <= size_t(k)) {
        auto s = std::make_unique<CConjuntoTrabajo>();
        const bool raiz = c.empty();
        const uint32_t mascara[2] = {0, 0};
        s->pose.Create(raiz ? 100 : 60, mascara);
        s->a.Create(raiz ? 500 : 300, raiz ? 100 : 60, true);
        s->b.Create(raiz ? 500 : 300, raiz ? 100 : 60, false);
        c.push_back(std::move(s));
    }
    return c[size_t(k)].get();
}

constexpr double GRADOS_POR_BINARIO = 360.0 / 4294967296.0;

// A full turn is 2^32, so an int32 covers -180 to 180 degrees and the result -90 to 90. Both steps
// cut toward zero: 91.7 degrees becomes 91, then 45. Headings within the same two-degree step thus
// give the same key value; around zero the step is wider, as anything strictly between -2 and 2
// degrees gives 0.
int32_t MedioGrado(int32_t angulo) {
    return int32_t(double(angulo) * GRADOS_POR_BINARIO) / 2;
}

// The mesh transform's view of a model: the camera turned by the model's heading, scaled to the image and
// placed at the model's projected position.
class VistaModelo : public IVistaMalla {
public:
    VistaModelo(int32_t yaw, int32_t pitch, const float* origen, float escala) : m_escala(escala) {
        const float cero[3] = {0, 0, 0};
        m_camara.Init(yaw, pitch, cero);
        for (int i = 0; i < 3; ++i)
            m_origen[i] = origen[i];
    }
    void GetMatriz(float* m) const override { m_camara.GetMatriz(m); }
    // Scaling comes before the origin is added, so the origin is in output pixels and is not
    // scaled itself. Depth gets the same treatment as x and y.
    void TransformPunto(const float* p, float* s) const override {
        m_camara.TransformPunto(s, p);
        for (int i = 0; i < 3; ++i)
            s[i] = s[i] * m_escala + m_origen[i];
    }
    float GetOffsetAltura(float h) const override { return m_camara.GetAltoPantalla(h, nullptr) * m_escala; }

private:
    CProyeccionCamara m_camara;
    float m_origen[3];
    float m_escala;
};

} // namespace

// A hash of 0 marks a key that matches nothing, not even itself. Other hashes are compared first
// as the cheap test, and the fields after it, because different keys can come to the same hash.
bool CClaveModelo3D::Equals(const CClaveModelo3D& o) const {
    return hash != 0 && hash == o.hash && malla == o.malla && palabra1 == o.palabra1 && nodo == o.nodo &&
           nivel == o.nivel && angulo == o.angulo && yaw == o.yaw && pitch == o.pitch &&
           tercera == o.tercera && dueno == o.dueno;
}

// Returns 0 when the image must not be found again; a computed 0 is turned into 1 so that it is
// not taken for that mark.
uint32_t CModelo3D::HashClave(const CClaveModelo3D& c, bool sinHash) {
    if (sinHash) return 0;
    const uint32_t izq = uint32_t(c.palabra1) + (uint32_t(c.tercera) << 16) + uint32_t(c.pitch) * 256u +
                         uint32_t(uintptr_t(c.dueno)) + uint32_t(c.yaw);
    const uint32_t der = uint32_t(uintptr_t(c.malla)) + (uint32_t(c.nivel) << 16) + uint32_t(c.nodo) * 256u +
                         uint32_t(c.angulo);
    const uint32_t h = izq ^ der;
    return h ? h : 1;
}

uint32_t CModelo3D::GetNumConjuntos() {
    return uint32_t(Conjuntos().size());
}

int32_t CModelo3D::InitModelo() {
    Free();
    CObjetoGrafico::Init();
    m_angulo = 0;
    m_pos[0] = m_pos[1] = m_pos[2] = 0.0f;
    m_padre = nullptr;
    m_numAdjuntos = 0;
    m_total = 1;
    m_aspectoCompartido = 0;
    m_sombreadoReducido = 0;
    m_escalaDibujo = 1.0f;
    m_tipo = 4;
    m_modoImagen = 1;
    m_parametros[0] = 50;
    m_parametros[1] = 1;
    m_vivo = true;
    if (++s_instancias == 1) Conjunto(0);
    return 0;
}

void CModelo3D::Free() {
    // m_vivo makes a repeated Free, or one on a model that was not set up, do nothing; otherwise
    // s_instancias would drop too far and the shared sets would go while other models still use
    // them.
    if (!m_vivo) return;
    for (CImagenModelo3D& im : m_imagenes)
        im = CImagenModelo3D{};
    m_numAdjuntos = 0;
    m_padre = nullptr;
    m_flags &= ~1u;
    m_vivo = false;
    if (--s_instancias == 0) Conjuntos().clear();
}

bool CModelo3D::Release() {
    m_modoImagen = 2;
    m_parametros[0] = 8;
    m_parametros[1] = 0;
    return (m_flags & 1) != 0;
}

bool CModelo3D::SetModoOn(int32_t a, int32_t b) {
    m_modoImagen = 0;
    m_parametros[0] = a;
    m_parametros[1] = b;
    return (m_flags & 1) != 0;
}

bool CModelo3D::SetModoOff(int32_t a, int32_t b) {
    m_modoImagen = 1;
    m_parametros[0] = a;
    m_parametros[1] = b;
    return (m_flags & 1) != 0;
}

bool CModelo3D::Attach(CModelo3D* hijo, CDibujable* dibujable) {
    if (!(m_flags & 1) || !hijo || hijo == this || m_numAdjuntos >= MAX_ADJUNTOS) return false;
    // A model already attached elsewhere, or one of this model's ancestors, would make the walk loop.
    if (hijo->m_padre) return false;
    for (CModelo3D* a = this; a; a = a->m_padre)
        if (a == hijo) return false;
    hijo->m_padre = this;
    m_adjuntos[m_numAdjuntos++] = {hijo, dibujable};
    // m_total counts the model and its whole branch, hidden ones included, and each ancestor has
    // to follow: a child with total 3 raises a lone root from 1 to 4. The walks step over a hidden
    // branch by this number.
    for (CModelo3D* a = this; a; a = a->m_padre)
        a->m_total += hijo->m_total;
    return true;
}

bool CModelo3D::Detach(CModelo3D* hijo) {
    for (uint32_t i = 0; i < m_numAdjuntos; ++i) {
        if (m_adjuntos[i].modelo != hijo) continue;
        hijo->m_padre = nullptr;
        // The last attachment fills the gap, so detaching A from A, B, C leaves C, B. The order
        // decides which work set a model gets, and sets filled before the change no longer match
        // the tree.
        m_adjuntos[i] = m_adjuntos[m_numAdjuntos - 1];
        m_adjuntos[--m_numAdjuntos] = {nullptr, nullptr};
        for (CModelo3D* a = this; a; a = a->m_padre)
            a->m_total -= hijo->m_total;
        return true;
    }
    return false;
}

bool CModelo3D::IsApartado(uint32_t i) const {
    const CDibujable* d = m_adjuntos[i].dibujable;
    return d && (d->m_flags & CDibujable::FL_OCULTO);
}

namespace {

bool IsCaminoDispositivo() {
    return CSuperficieDibujo::IsAceleracion2D() && g_pDispositivoD3D && g_pDispositivoD3D->IsCreado();
}

// Models render their images through the device into texture cells: the renderer being drawn has a 3D
// background and the device can render into textures.
bool IsRenderATextura() {
    const IRenderModelo* r = CModelo3D::GetRender();
    return IsCaminoDispositivo() && r && r->HasFondo3D() && g_pDispositivoD3D->IsTexturasRenderTarget();
}

// A renderer is being drawn on a device that renders into textures: the models' images go into their
// cells through the device, under a 3D background or not, since such cells cannot be written from memory.
bool IsCeldaPorDispositivo() {
    return IsCaminoDispositivo() && CModelo3D::GetRender() && g_pDispositivoD3D->IsTexturasRenderTarget();
}

// A renderer without 3D background is being drawn on the device: models draw straight through it.
bool IsDibujoDirecto() {
    const IRenderModelo* r = CModelo3D::GetRender();
    return IsCaminoDispositivo() && r && !r->HasFondo3D();
}

uint32_t ColorVertice(uint32_t c, uint8_t forzado, int32_t modoDibujo) {
    // A forced value replaces the three channels with one grey and wins over the darkening; modes
    // 2 and 3 halve them; alpha passes through. In mode 2, 0xFF804020 becomes 0xFF402010.
    uint32_t r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
    if (forzado) {
        r = g = b = forzado;
    } else if (modoDibujo == 2 || modoDibujo == 3) {
        r >>= 1;
        g >>= 1;
        b >>= 1;
    }
    return (c & 0xFF000000u) | r << 16 | g << 8 | b;
}

} // namespace

void CModelo3D::Update(int32_t camara, const CProyeccion* proyeccion, const float* pos, int32_t angulo,
                       const CVistaDibujo* vista, int32_t pase) {
    if (!(m_flags & 1)) return;
    for (uint32_t i = 0; i < m_numAdjuntos; ++i)
        if (!IsApartado(i) && m_adjuntos[i].dibujable)
            m_adjuntos[i].dibujable->Update(camara, proyeccion, vista, pase);
    if (proyeccion) {
        m_zoom[0] = proyeccion->GetZoom();
        // A zoom of 0 gets an inverse of 1, so the rectangle sizes multiplied by it later stay
        // finite.
        m_zoom[1] = m_zoom[0] != 0.0f ? 1.0f / m_zoom[0] : 1.0f;
    }
    if (pos)
        for (int i = 0; i < 3; ++i)
            m_pos[i] = pos[i];
    m_angulo = angulo;
    // From here until PrepareDispositivo fills the cell again, DrawHardware has nothing to show
    // for this camera.
    if (camara >= 0 && camara < NUM_CAMARAS_DIBUJO) m_celdas[camara] = CCeldaModelo3D{};
    // On the device, outside 3D-background renderers, models are drawn straight and not kept as images.
    if (IsCaminoDispositivo() && !(s_render && s_render->HasFondo3D())) Release();
}

bool CModelo3D::GetRect(CRectPantalla* rect, int32_t camara) const {
    // An attached model reports no rectangle, since its picture is part of its root's image.
    // camara indexes the array directly and must be in range.
    if (!(m_flags & 1) || m_rect[camara].ancho < 1 || m_padre) return false;
    *rect = m_rect[camara];
    return true;
}

bool CModelo3D::GetRectDibujo(CRectPantalla* rect, int32_t camara) const {
    if (!(m_flags & 1) || m_rect[camara].ancho < 1 || m_padre) return false;
    *rect = m_rectDibujo[camara];
    return true;
}

void CModelo3D::Transform(int32_t& p, int32_t yaw, int32_t pitch, const float* origen, float escala,
                          float* minimo, float* maximo, bool& cajaVacia) {
    // p is the model's place in a walk that takes the parent first, then each branch; it is passed
    // by reference so that siblings continue where a branch ended. ZonasSombra finds the work set
    // again through the stored value.
    m_ultimoTransform = p;
    CConjuntoTrabajo* c = Conjunto(p);
    ++p;
    // After the increment, 1 means this is the root. Its mark starts clear in each walk, and
    // ZonasSombra may raise it again, which makes the image private.
    if (p == 1) m_zonaSombra = false;
    // Done even when the model has no mesh: the set may still hold cut faces of the model that
    // used it before.
    if (c) c->partidas.Vacia();
    if (c && m_malla && m_parte && m_parte->estado) {
        CEstadoMalla* e = m_parte->estado;
        const float escalaAntes = e->escala;
        e->escala = escalaAntes * escala;
        for (int i = 0; i < 3; ++i)
            m_malla->m_offsetPantalla[i] = m_pos[i];
        // Turning the camera by minus the heading equals turning the model. The subtraction is
        // unsigned so that it wraps: yaw 22.5 degrees and heading 45 give -22.5. The view's own
        // scale is 1 because the scale already sits in the mesh state and would otherwise count
        // twice.
        VistaModelo vista(int32_t(uint32_t(yaw) - uint32_t(m_angulo)), pitch, origen, 1.0f);
        // The shadow's nodes are posed with the shown ones, though only the shadow may draw them.
        const bool conSombra = m_parte->mallaSombra >= 0;
        // The state's mask belongs to the visible nodes; it is widened for CalcPose alone and put
        // back right after, whether the pose worked or not.
        const uint32_t mostrados[2] = {e->mascara[0], e->mascara[1]};
        if (conSombra)
            for (int k = 0; k < 2; ++k)
                e->mascara[k] |= m_parte->nodosSombra[k];
        const int32_t posada = m_malla->CalcPose(e, &c->pose, m_control, -1, nullptr);
        for (int k = 0; k < 2; ++k)
            e->mascara[k] = mostrados[k];
        c->conSombra = false;
        c->sombra.cajaVacia = true;
        if (posada == 0) {
            c->b.cajaVacia = c->a.cajaVacia = true;
            if (conSombra) {
                uint32_t* mascara = c->pose.mascara;
                // The pose's mask is narrowed twice. With shown nodes 0011, shadow nodes 0110 and
                // the three of them posed as 0111, the shadow pass uses 0110 and the visible
                // passes 0111 & (0011 | 1001) = 0011.
                const uint32_t todos[2] = {mascara[0], mascara[1]};
                for (int k = 0; k < 2; ++k)
                    mascara[k] = todos[k] & m_parte->nodosSombra[k];
                // The shadow lies along a direction fixed in the world: the model's heading turns it back.
                c->conSombra = m_malla->TransformarSombra(e, &c->pose, &c->sombra, m_parte->mallaSombra,
                                                          &vista, uint32_t(m_angulo)) == 0;
                for (int k = 0; k < 2; ++k)
                    mascara[k] = todos[k] & (mostrados[k] | ~m_parte->nodosSombra[k]);
            }
            if (m_parte->mallaSegunda >= 0)
                m_malla->TransformarVertices(e, &c->pose, &c->b, nullptr, m_parte->mallaSegunda, &vista, 0,
                                             nullptr, nullptr, 0);
            if (m_parte->mallaPrincipal >= 0 &&
                m_malla->TransformarVertices(e, &c->pose, &c->a, nullptr, m_parte->mallaPrincipal, &vista, 0,
                                             nullptr, nullptr, 0) == 0 &&
                s_sombreado && g_pDispositivoD3D && g_pDispositivoD3D->IsTexturasRenderTarget())
                ZonasSombra(c->a, origen, yaw, pitch, escala);
            // The three boxes are merged into the tree's one. While cajaVacia is true the limits
            // hold nothing usable, so the first box with content replaces them and later ones
            // extend them. Sphere and quad bounds arrive with cajaVacia false and are extended as
            // well.
            for (const CBufferVerticesMalla* b : {&c->a, &c->b, &c->sombra}) {
                if (b->cajaVacia) continue;
                for (int i = 0; i < 3; ++i) {
                    minimo[i] = cajaVacia ? b->minimo[i] : std::fmin(minimo[i], b->minimo[i]);
                    maximo[i] = cajaVacia ? b->maximo[i] : std::fmax(maximo[i], b->maximo[i]);
                }
                cajaVacia = false;
            }
        }
        e->escala = escalaAntes;
    }
    for (uint32_t i = 0; i < m_numAdjuntos; ++i) {
        CModelo3D* h = m_adjuntos[i].modelo;
        if (IsApartado(i)) {
            // A hidden branch still uses up its places: with p at 2 and a branch of 3, the next
            // attachment starts at 5. The draw walks skip by the same rule, so hiding or showing
            // an attachment between Transform and drawing would pair models with the wrong sets.
            p += h->m_total;
            continue;
        }
        h->m_modoDibujo = m_modoDibujo;
        h->Transform(p, yaw, pitch, origen, escala, minimo, maximo, cajaVacia);
    }
}

void CModelo3D::ZonasSombra(CBufferVerticesMalla& a, const float* origen, int32_t yaw, int32_t pitch,
                            float escala) {
    CConjuntoTrabajo* c = Conjunto(m_ultimoTransform);
    if (!m_dueno || !c) return;
    const int32_t modo = m_dueno->GetModoZona();
    if (modo != 1 && modo != 2) return;
    CPoligonoSombraModelo poligonos[MAX_POLIGONOS_SOMBRA];
    const uint32_t n = m_dueno->GetPoligonosSombra(m_pos, m_angulo, poligonos, MAX_POLIGONOS_SOMBRA);
    const CDatosMalla* datos = m_malla->GetDatos();
    const int32_t s = m_parte->mallaPrincipal;
    const CSubMalla* sub = datos && s >= 0 && uint32_t(s) < datos->GetNumSubMallas()
                               ? &datos->GetSubMalla(uint32_t(s))
                               : nullptr;
    if (ZonasSombraModelo(modo, poligonos, n, m_pos, CVistaZonas{yaw, pitch, origen, escala}, sub, a,
                          c->partidas))
        m_zonaSombra = true;
}

void CModelo3D::DrawJerarquia(int32_t& p, void* captura, const float* minimo, const float* maximo) {
    m_ultimoDibujo = p;
    CConjuntoTrabajo* c = Conjunto(p);
    ++p;
    if (c && m_malla && m_parte && m_parte->estado) {
        // The bounds are the whole tree's, handed down unchanged, not this model's box.
        // ProyectaProfundidad works on the transformed set, so it is called when the main mesh has
        // content, and a failure leaves that mesh out while the shadow can still be drawn.
        const bool principal =
            m_parte->mallaPrincipal >= 0 && !c->a.cajaVacia &&
            m_malla->ProyectaProfundidad(minimo, maximo, &c->a, m_parte->mallaPrincipal, &c->partidas) == 0;
        const bool sombra =
            c->conSombra && m_malla->ProyectaProfundidadSombra(&c->sombra, m_parte->mallaSombra) == 0;
        // Lit faces take the first ramp: ramp 1 is the shadowed faces' own.
        if (principal || sombra)
            m_malla->DibujaSoftware(0, m_parte->estado, &c->a, sombra ? &c->sombra : nullptr,
                                    static_cast<CCapturaMalla*>(captura),
                                    principal ? m_parte->mallaPrincipal : -1,
                                    sombra ? m_parte->mallaSombra : -1,
                                    m_sombreadoReducido != 0 || s_quitaPintado, nullptr, &c->partidas);
    }
    for (uint32_t i = 0; i < m_numAdjuntos; ++i) {
        if (IsApartado(i)) {
            p += m_adjuntos[i].modelo->m_total;
            continue;
        }
        m_adjuntos[i].modelo->DrawJerarquia(p, captura, minimo, maximo);
    }
}

void CModelo3D::DrawJerarquiaDispositivo(int32_t& p, const float* offset, int32_t variante, bool aTextura) {
    m_ultimoDibujo = p;
    CConjuntoTrabajo* c = Conjunto(p);
    ++p;
    // Same walk as Transform, reading the sets it filled. A missing main mesh or shadow is passed
    // on as index -1, and a model with neither draws nothing but still hands the walk to its
    // attachments.
    const bool principal = c && m_parte && m_parte->mallaPrincipal >= 0 && !c->a.cajaVacia;
    const bool sombra = c && c->conSombra;
    CBufferVerticesMalla* bufferSombra = sombra ? &c->sombra : nullptr;
    const int32_t mallaSombra = sombra ? m_parte->mallaSombra : -1;
    const int32_t mallaPrincipal = principal ? m_parte->mallaPrincipal : -1;
    if (m_malla && m_parte && m_parte->estado && (principal || sombra)) {
        if (aTextura) {
            // Image cells: vertex colours carry the override or the darkening of drawing modes 2 and 3.
            for (std::vector<uint8_t>* colores : {&c->a.colores, &c->partidas.vertices.colores})
                for (size_t k = 0; k + 3 < colores->size(); k += 4) {
                    // Colours lie as red, green, blue, alpha bytes; they are packed for
                    // ColorVertice and written back without alpha. The set itself changes, so a
                    // second draw from the same vertices in mode 2 would halve twice: 200, 100,
                    // 50.
                    uint8_t* col = &(*colores)[k];
                    const uint32_t v = ColorVertice(uint32_t(col[3]) << 24 | uint32_t(col[0]) << 16 |
                                                        uint32_t(col[1]) << 8 | col[2],
                                                    m_bColorForzado, m_modoDibujo);
                    col[0] = uint8_t(v >> 16);
                    col[1] = uint8_t(v >> 8);
                    col[2] = uint8_t(v);
                }
            m_malla->DibujaTransformada(m_parte->estado, &c->a, bufferSombra, mallaPrincipal, mallaSombra,
                                        nullptr, offset, &c->partidas);
        } else if (variante) {
            if (principal)
                m_malla->DibujaSinTransformarSinSombra(m_parte->estado, &c->a, mallaPrincipal, nullptr,
                                                       0xFF000000u, &c->partidas);
        } else {
            m_malla->DibujaSinTransformar(m_parte->estado, &c->a, bufferSombra, mallaPrincipal, mallaSombra,
                                          nullptr, 0xFF000000u, &c->partidas);
        }
    }
    for (uint32_t i = 0; i < m_numAdjuntos; ++i) {
        if (IsApartado(i)) {
            p += m_adjuntos[i].modelo->m_total;
            continue;
        }
        m_adjuntos[i].modelo->DrawJerarquiaDispositivo(p, offset, variante, aTextura);
    }
}

namespace {

// The front of a quad model written into the target's depth: the quad cut into five slices of two
// triangles each, corner depths from their projected z.
void DrawQuadProfundidad(const float (*k)[3], float ox, float oy) {
    CDispositivoD3D* dev = g_pDispositivoD3D;
    struct V4 {
        float x, y, z, rhw;
        uint32_t color;
    };
    dev->ApplyEstado(CModelo3D::ESTADO_QUAD);
    // Five slices of two triangles take 5 x 6 = 30 vertices. When the lock gives nothing, the quad
    // is left out and no unlock is due.
    V4* v = static_cast<V4*>(dev->LockVertices(VERT_RHW_COLOR, 30));
    if (!v) return;
    auto punto = [&](float s, float t) {
        // Bilinear over corners 0, 1, 2, 3 in order round the quad.
        float q[3];
        for (int i = 0; i < 3; ++i) {
            const float a = k[0][i] + (k[1][i] - k[0][i]) * s, b = k[3][i] + (k[2][i] - k[3][i]) * s;
            q[i] = a + (b - a) * t;
        }
        // Screen coordinates with rhw 1 bypass the device's transforms; depth 0..65535 becomes the
        // device's 0..1, so 32767.5 lands on 0.5.
        return V4{q[0] + ox, q[1] + oy, q[2] / 65535.0f, 1.0f, 0};
    };
    uint32_t n = 0;
    for (int f = 0; f < 5; ++f) {
        const float s0 = float(f) / 5.0f, s1 = float(f + 1) / 5.0f;
        const V4 a = punto(s0, 0), b = punto(s1, 0), c = punto(s1, 1), d = punto(s0, 1);
        for (const V4& w : {a, b, c, a, c, d})
            v[n++] = w;
    }
    dev->UnlockVertices(VERT_RHW_COLOR);
    dev->DrawPrimitiva(VERT_RHW_COLOR, d3d::D3DPT_TRIANGLELIST, 10);
}

// Copies A8R8G8B8 rows into a placement of its atlas page.
bool SubeACelda(const CPlazaAtlas& plaza, const uint32_t* pixels, int32_t ancho, int32_t alto) {
    CGestorTexturas* pool = g_pDispositivoD3D ? g_pDispositivoD3D->GetGestorTexturas() : nullptr;
    CTexturaD3D* t = pool && plaza.pagina ? pool->GetTextura(plaza.pagina->m_slotTextura) : nullptr;
    if (!t) return false;
    const CRectD3D r{plaza.x, plaza.y, ancho, alto};
    int32_t pitch = 0;
    uint8_t* texels = t->Lock(&r, &pitch);
    if (!texels) return false;
    // Rows go one at a time because the texture's pitch, in bytes, may be wider than the row; the
    // source is packed tightly, 40 bytes a row for a width of 10.
    for (int32_t y = 0; y < alto; ++y)
        memcpy(texels + size_t(y) * size_t(pitch), pixels + size_t(y) * size_t(ancho), size_t(ancho) * 4);
    t->Unlock();
    return true;
}

} // namespace

bool CModelo3D::PrepareDispositivo(CSuperficieDibujo*, int32_t camara, const CProyeccion* proyeccion,
                                   const CVistaDibujo*, void*, int32_t, int32_t nivel) {
    // The return value tells whether an existing image was reused, not whether there is something
    // to draw; that shows in m_rect and the cell. Attached models are refused, as the root renders
    // them into its own image.
    if (!(m_flags & 1) || m_padre || !m_malla || !m_parte || !proyeccion || camara < 0 ||
        camara >= NUM_CAMARAS_DIBUJO)
        return false;
    if (m_parte->mallaPrincipal < 0 && m_parte->mallaSegunda < 0 && m_parte->mallaSombra < 0) {
        m_rect[camara].ancho = 0;
        return false;
    }
    // Each level halves the image; a model with variante stays at level 0. The clamp to 0..8 also
    // keeps the shifts below in range.
    const int32_t s = m_parte->variante ? 0 : (nivel < 0 ? 0 : nivel > 8 ? 8 : nivel);
    m_nivel[camara] = s;
    float pantalla[3];
    proyeccion->TransformPunto(pantalla, m_pos);
    // Clears the low s bits, so the position moves in steps of one image pixel: at level 2, X 103
    // becomes 100 and -1 becomes -4.
    const int32_t mascara = ~((1 << s) - 1);
    const int32_t X = EnteroAcotado(std::floor(pantalla[0])) & mascara,
                  Y = EnteroAcotado(std::floor(pantalla[1])) & mascara;
    if (!m_aspectoCompartido) {
        pantalla[0] = float(X);
        pantalla[1] = float(Y);
    }
    const float zoom = m_zoom[0];
    const float escalaImagen = zoom / float(1 << s);
    int32_t yaw = 0, pitch = 0;
    proyeccion->GetYaw(&yaw);
    proyeccion->GetPitch(&pitch);
    // Kept for later readers: DrawHardware takes the depth for the fog, PrepareCelda the camera of
    // a quad, the shadow methods the angles and scale. DrawSombra therefore relies on the values
    // of the last preparation for that camera.
    m_vistaCamara[camara] = {yaw, pitch, escalaImagen, pantalla[2]};

    // Bounds of sphere and quad models; a quad seen from behind shows nothing.
    float minimo[3] = {}, maximo[3] = {};
    // CalcLimites answers false for a plain mesh, so the box starts empty there and Transform
    // fills it; for spheres and quads Transform extends their bounds.
    bool detras = false;
    bool vacia = !CalcLimites(*m_parte, yaw, pitch, escalaImagen, s_render && s_render->IsAmpliaLimites(),
                              minimo, maximo, &detras);
    if (m_parte->quad && !vacia && detras) {
        m_rect[camara].ancho = 0;
        return false;
    }
    // Image coordinates: the projected position lands on the image's origin.
    const float origen[3] = {0.0f, 0.0f, 0.0f};
    int32_t p = 0;
    // This precedes the key because it settles m_zonaSombra, which decides whether the image is
    // private. It runs on a cache hit as well: a kept image saves the rendering, not the pose.
    Transform(p, yaw, pitch, origen, escalaImagen, minimo, maximo, vacia);

    // The key: every model with attachments, without the cache, coloured apart or touched by a shadow zone
    // gets a private image.
    CClaveModelo3D clave;
    // In nodo the shadow mesh sits above bit 11 with 1 added, so shadow 0 differs from none: main
    // mesh 3 gives 3 without a shadow and 3 + 4096 = 4099 with shadow 0. That relies on main mesh
    // indexes staying below 4096.
    clave.malla = m_malla;
    clave.palabra1 = m_parte->palabra1;
    // A cast shadow is part of the image: the key tells it apart.
    clave.nodo = m_parte->mallaPrincipal + (m_parte->mallaSombra >= 0 ? (m_parte->mallaSombra + 1) << 12 : 0);
    clave.nivel = s;
    clave.angulo = MedioGrado(m_angulo);
    clave.yaw = MedioGrado(yaw);
    clave.pitch = MedioGrado(pitch);
    clave.tercera = m_modoImagen == 0 ? 0 : int32_t(m_parte->palabra3) / 2;
    const bool privada = !s_cache || m_numAdjuntos > 0 || m_zonaSombra || m_reservado || m_bColorForzado;
    // With this as owner the key matches no other model; with null, models with equal parts can
    // use one image. A private image may still get a hash, so it is the owner that separates it.
    clave.dueno = privada || (m_modoImagen != 0 && !m_aspectoCompartido) ? this : nullptr;
    // A blend, or a pose bent by joint controllers, is no image any other frame may reuse.
    clave.hash = HashClave(clave, m_parte->palabra2 != 0 || m_parte->esfera || m_parte->quad || m_bDoblado);

    // Room for the border of two pixels; an image over 512 x 800 is refused and nothing is shown.
    if (!vacia) {
        minimo[0] -= 2;
        minimo[1] -= 2;
        maximo[0] += 2;
        maximo[1] += 2;
    }
    // Depth is left out for a plain single mesh while the renderer's load level is above 1, and
    // for meshes with MALLA_CLAVE in any case. An attachment, sphere, quad, variant, reduced
    // shading, s_quitaPintado or m_siempreProfundidad keeps it, unless MALLA_CLAVE is set.
    const bool profundidad = !(!m_siempreProfundidad && m_numAdjuntos == 0 && s_render &&
                               s_render->GetNivelCarga() > 1 && !m_parte->esfera && !m_parte->quad &&
                               !m_sombreadoReducido && !m_parte->variante && !s_quitaPintado) &&
                             !(m_malla->GetFlags() & MALLA_CLAVE);

    int32_t ox = 0, oy = 0, w = 0, h = 0;
    bool encontrada = false, valida = false;
    if (IsCaminoDispositivo()) {
        encontrada = PrepareCelda(camara, clave, vacia, minimo, maximo, profundidad, detras);
        const CCeldaModelo3D& celda = m_celdas[camara];
        valida = celda.valida;
        ox = celda.origenX;
        oy = celda.origenY;
        w = celda.ancho;
        h = celda.alto;
    } else {
        if (m_modoImagen == 0 && (clave.hash == 0 || m_bColorForzado)) m_modoImagen = 1;
        // The seal of the shared materials' colours is compared along with the key: after a
        // recolouring the key is the same but the kept pixels are out of date.
        CImagenModelo3D& im = m_imagenes[camara];
        // Private images live one frame: they are never found again.
        encontrada = !privada && im.valida && im.clave.Equals(clave) &&
                     im.selloColores == GetMaterialesCompartidos().GetSelloColores();
        if (!encontrada && !m_bOculto) {
            // Marked invalid before rendering, so the early exits below leave no half-made image
            // behind.
            im.valida = false;
            if (vacia || CreaBuffersCaptura() != 0) {
                m_rect[camara].ancho = 0;
                return false;
            }
            CCapturaMalla& captura = GetCapturaMalla();
            int32_t q = 0;
            if (PreparaCaptura(minimo, maximo, &captura, profundidad) != 0) {
                // The camera shows nothing rather than an image that was never rendered.
                m_rect[camara] = m_rectDibujo[camara] = CRectPantalla{0, 0, 0, 0};
                return false;
            }
            DrawJerarquia(q, &captura, minimo, maximo);
            // The capture has a border of one pixel that the kept image drops: a width of 66
            // leaves 64, and losing the left column lowers the origin's distance from the edge by
            // one. Pixels are read before End closes the capture.
            im.ancho = int32_t(captura.ancho) - 2;
            im.alto = int32_t(captura.alto) - 2;
            im.origenX = captura.origenX - 1;
            im.origenY = captura.origenY - 1;
            im.pixels.assign(size_t(im.ancho) * size_t(im.alto), 0);
            captura.ToPixels(im.pixels.data(), im.ancho);
            captura.End();
            im.clave = clave;
            im.selloColores = GetMaterialesCompartidos().GetSelloColores();
            im.valida = true;
            ++m_numRenders;
        }
        valida = im.valida;
        ox = im.origenX;
        oy = im.origenY;
        w = im.ancho;
        h = im.alto;
    }
    if (!valida) {
        m_rect[camara] = m_rectDibujo[camara] = CRectPantalla{0, 0, 0, 0};
        return encontrada;
    }
    // Two rectangles for two spaces: m_rectDibujo in zoomed pixels, m_rect in picture units. With
    // zoom 2, level 0, X 100, origin 10 and width 40, the first gets x = 200 - 10 = 190 and width
    // 40, the second x = 100 - 5 = 95 and width 20. Level s multiplies image sizes by e = 2^s.
    const int32_t e = 1 << s;
    const float inv = m_zoom[1];
    m_rectDibujo[camara] =
        CRectPantalla{int32_t(float(X) * zoom) - ox * e, int32_t(float(Y) * zoom) - oy * e, w * e, h * e};
    m_rect[camara] = CRectPantalla{X - int32_t(float(ox) * inv) * e, Y - int32_t(float(oy) * inv) * e,
                                   int32_t(float(w) * inv) * e, int32_t(float(h) * inv) * e};
    return encontrada;
}

bool CModelo3D::PrepareCelda(int32_t camara, const CClaveModelo3D& clave, bool vacia, const float* minimo,
                             const float* maximo, bool profundidad, bool detras) {
    CCeldaModelo3D& celda = m_celdas[camara];
    celda = CCeldaModelo3D{};
    CCacheAtlas* cache = GetCacheAtlas();
    if (!cache) return false;
    // Mode 0 keeps shareable images in the long-lived list; anything else lives one frame.
    int lista = CCacheAtlas::LISTA_RENDER_FRAME;
    if (m_modoImagen == 0) {
        if (clave.hash != 0 && !m_bColorForzado)
            lista = CCacheAtlas::LISTA_RENDER;
        else
            m_modoImagen = 1;
    }
    CEntradaRender k;
    ClaveARender(clave, k);
    bool encontrada = false;
    CEntradaRender* e = cache->FindRender(lista, k, encontrada);
    if (!e) return false;
    // An entry whose rendering failed holds no cell: it is rendered again, never read.
    if (encontrada && !e->plaza.pagina) encontrada = false;
    if (!encontrada && !m_bOculto && !vacia) {
        // The place is dropped first: if the rendering fails, the entry stays without a page,
        // which the test above reads as not found next time.
        e->plaza = CPlazaAtlas{};
        const int32_t izq = FloorFloat(minimo[0]), arriba = FloorFloat(minimo[1]);
        const int64_t w = int64_t(RoundFloat(maximo[0])) - izq, h = int64_t(RoundFloat(maximo[1])) - arriba;
        const int32_t atlas = lista == CCacheAtlas::LISTA_RENDER ? ATLAS_MODELOS_ESCENA : ATLAS_MODELOS;
        CPlazaAtlas plaza{};
        if (w > 0 && h > 0 && w + 2 <= MAX_ANCHO_IMAGEN && h + 2 <= MAX_ALTO_IMAGEN &&
            PlaceRectAtlas(atlas, uint32_t(w + 2), uint32_t(h + 2), &plaza)) {
            bool hecho = false;
            // With limits -12 and 20 the image is 32 wide and its cell 34. In a cell at x 100 the
            // offset is 100 + 1 + 12 = 113, which puts a vertex at -12 on 101, just inside the
            // border.
            const float offset[3] = {float(plaza.x + 1 - izq), float(plaza.y + 1 - arriba), 0.0f};
            if (IsCeldaPorDispositivo()) {
                CDispositivoD3D* dev = g_pDispositivoD3D;
                dev->SetRenderTarget(plaza.pagina->m_slotTextura, profundidad ? 1 : 0);
                // The viewport holds both the clear and the drawing within this cell; without it
                // the clear would wipe the other images on the page.
                dev->SetViewport(CRectD3D{plaza.x, plaza.y, int32_t(w + 2), int32_t(h + 2)}, 0.0f, 1.0f);
                dev->Clear(true, true, 0, 1.0f);
                // The quad goes in ahead of the meshes, so its depth is there when they are tested
                // against it. Its corners take the same camera and scale as in CalcLimites, hence
                // the same bounds.
                if (m_parte->quad && !detras) {
                    float q[4][3];
                    CProyeccionCamara cam;
                    const float cero[3] = {0, 0, 0};
                    cam.Init(m_vistaCamara[camara].yaw, m_vistaCamara[camara].pitch, cero);
                    for (int j = 0; j < 4; ++j) {
                        cam.TransformPunto(q[j], m_parte->esquinas[j]);
                        for (int i = 0; i < 3; ++i)
                            q[j][i] *= m_vistaCamara[camara].escala;
                    }
                    DrawQuadProfundidad(q, offset[0], offset[1]);
                }
                int32_t p = 0;
                DrawJerarquiaDispositivo(p, offset, 0, true);
                // The cell is no longer the target after this; a caller in the middle of a pass,
                // such as RehaceCelda, sets its own again.
                dev->SetRenderTarget(-1);
                hecho = true;
            } else if (CreaBuffersCaptura() == 0) {
                // Rendered in software, then copied into the cell's texture.
                CCapturaMalla& captura = GetCapturaMalla();
                if (PreparaCaptura(minimo, maximo, &captura, profundidad) == 0) {
                    int32_t p = 0;
                    DrawJerarquia(p, &captura, minimo, maximo);
                    // The buffer is as large as the capture with its border, and writing begins at
                    // row 1, column 1: for a width of 36 that is index 37. The border stays 0.
                    // SubeACelda takes rows of w + 2, so the capture's width must equal that.
                    std::vector<uint32_t> pixels(size_t(captura.ancho) * captura.alto, 0);
                    captura.ToPixels(pixels.data() + captura.ancho + 1, int32_t(captura.ancho));
                    captura.End();
                    hecho = SubeACelda(plaza, pixels.data(), int32_t(w + 2), int32_t(h + 2));
                }
            }
            if (hecho) {
                e->plaza = plaza;
                // Stored unsigned and read back as int32, so the sign survives: a left limit of 5
                // is stored as 0xFFFFFFFB and read as -5.
                e->valores[0] = uint32_t(-izq);
                e->valores[1] = uint32_t(-arriba);
                e->valores[2] = uint32_t(w);
                e->valores[3] = uint32_t(h);
                ++m_numRenders;
            }
        }
    }
    if (!e->plaza.pagina) return encontrada;
    // The cell drawn is the image inside its one-pixel border.
    celda.plaza = CPlazaAtlas{e->plaza.pagina, e->plaza.x + 1, e->plaza.y + 1, int32_t(e->valores[2]),
                              int32_t(e->valores[3])};
    celda.origenX = int32_t(e->valores[0]);
    celda.origenY = int32_t(e->valores[1]);
    celda.ancho = int32_t(e->valores[2]);
    celda.alto = int32_t(e->valores[3]);
    // The stamp lets DrawHardware notice that the atlas pages have changed since, in which case
    // the place may no longer hold this image.
    celda.generacion = CAtlasTexturas::GetGeneracionPaginas();
    celda.valida = true;
    return encontrada;
}

bool CModelo3D::RehaceCelda(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion) {
    CCeldaModelo3D& celda = m_celdas[camara];
    // The old page is never looked at again, whatever the new rendering gives.
    celda = CCeldaModelo3D{};
    if (!proyeccion) return false;
    // Rendering the cell moves the target and viewport; the pass drawing now gets its own back.
    CDispositivoD3D* dev = g_pDispositivoD3D;
    CRectD3D viewport{};
    float minZ = 0.0f, maxZ = 1.0f;
    const bool conViewport = dev->GetViewport(&viewport, &minZ, &maxZ);
    const int32_t destino = CDispositivoD3D::GetRenderTargetActual();
    PrepareDispositivo(superficie, camara, proyeccion, nullptr, nullptr, 0, m_nivel[camara]);
    // The target goes back before the viewport, as setting a Direct3D render target can reset the
    // viewport.
    dev->SetRenderTarget(destino);
    if (conViewport) dev->SetViewport(viewport, minZ, maxZ);
    // The generation is checked again because placing the new cell may itself have changed the
    // pages.
    return celda.valida && celda.plaza.pagina && celda.generacion == CAtlasTexturas::GetGeneracionPaginas() &&
           m_rect[camara].ancho >= 1;
}

void CModelo3D::DrawHardware(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion,
                             const CVistaDibujo*, void* registro) {
    if (!(m_flags & 1) || m_padre || m_bOculto || !superficie || camara < 0 || camara >= NUM_CAMARAS_DIBUJO ||
        m_rect[camara].ancho < 1 || !g_pDispositivoD3D)
        return;
    const CCeldaModelo3D& celda = m_celdas[camara];
    if (!celda.valida || !celda.plaza.pagina) return;
    // A cell from another page generation is rendered again on the spot; m_rect is read after this
    // because the rebuild may change it.
    if (celda.generacion != CAtlasTexturas::GetGeneracionPaginas() &&
        !RehaceCelda(superficie, camara, proyeccion))
        return;
    const float imagen[2] = {float(m_rect[camara].x), float(m_rect[camara].y)};
    float punto[2] = {imagen[0], imagen[1]};
    const CEncuadre* encuadre = s_render ? s_render->GetEncuadre(camara) : nullptr;
    if (encuadre) encuadre->ImagenAPantalla(punto, imagen);
    const float zoom = (encuadre ? encuadre->GetEscala() : 1.0f) * m_escalaDibujo;
    const CRectangulo& clip = superficie->GetClip();
    float x = float(clip.x) + punto[0], y = float(clip.y) + punto[1];
    // At scale 1 the position is cut to whole pixels so that texels and pixels line up without
    // filtering; at any other scale the filter is on and the fraction is kept.
    const bool lineal = zoom != 1.0f;
    if (lineal) {
        x -= 1.0f;
        y -= 1.0f;
    } else {
        x = std::floor(x);
        y = std::floor(y);
    }
    // Added after the rounding, so a fraction of a pixel in it is kept.
    if (s_render) y += s_render->GetTraqueteo(m_pSector);
    uint32_t tinte = 0xFF000000u;
    // The fog reads the image's point within the view.
    if (s_render && s_render->HasFondo3D())
        s_render->GetTinteNiebla(x - float(clip.x), y - float(clip.y), m_vistaCamara[camara].z, &tinte);
    // The image holds 1/2^s of the view's pixels: each is 2^s picture pixels.
    const float escala = float(1 << m_nivel[camara]) * m_zoom[1];
    CSegundaTextura mascara{};
    const bool conMascara =
        MascaraOclusion(static_cast<CRegistroOclusion*>(registro), camara, escala / zoom, mascara);
    CDispositivoD3D* dev = g_pDispositivoD3D;
    dev->SetRenderTarget(-1);
    const int32_t estado =
        (m_malla && (m_malla->GetFlags() & MALLA_ESTADOS_B)) ? ESTADO_IMAGEN_B : ESTADO_IMAGEN;
    dev->ApplyEstado(conMascara ? EstadoConOclusion(estado) : estado);
    dev->SetTextureFactor(tinte);
    dev->SetFiltroTexturas(lineal, lineal);
    if (!conMascara) dev->ClearTextura(1);
    const uint32_t alfa = (m_flags & 2) ? uint32_t(m_alfa) & 0xFF : 255;
    DrawSprite(*superficie, celda.plaza, celda.plaza.pagina->m_slotTextura, x, y, escala, zoom, 0.0f,
               alfa << 24 | 0xFFFFFF, conMascara ? &mascara : nullptr);
    // The drawable's glow, while it runs, lays the same image over it in its own colour.
    if (const auto* resalte = static_cast<const CTinte*>(m_pResalte); resalte && resalte->IsEncendido()) {
        if (conMascara) dev->ClearTextura(1);
        dev->ApplyEstado(ESTADO_RESALTE);
        dev->SetTextureFactor(resalte->GetColorARGB());
        DrawSprite(*superficie, celda.plaza, celda.plaza.pagina->m_slotTextura, x, y, escala, zoom, 0.0f,
                   0xFFFFFFFFu);
    }
}

bool CModelo3D::MascaraOclusion(CRegistroOclusion* r, int32_t camara, float celdaPorTexel,
                                CSegundaTextura& mascara) const {
    // The negated test also refuses NaN, and isfinite refuses the infinity that a zoom of 0 would
    // give.
    if (!r || !(celdaPorTexel > 0.0f) || !std::isfinite(celdaPorTexel)) return false;
    const float escala = s_render ? s_render->GetEscalaMosaico() : 1.0f;
    FundeMascarasOclusion(*r, r->mascaras, escala);
    if (!GetMascaraDibujo(r, escala, mascara)) return false;
    // The sprite spans the cell's texels x zoom in the mask's units: the mask must span the image's
    // rectangle in the picture, from the rectangle's place in the record's box.
    mascara.desplX += escala * float(m_rect[camara].x - r->caja.x);
    // With a mosaic scale of 1, an image at y 120 in a record box starting at y 100 moves the mask
    // by 20.
    mascara.desplY += escala * float(m_rect[camara].y - r->caja.y);
    mascara.escala *= celdaPorTexel;
    return true;
}

void CModelo3D::AddRenderList(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion) {
    RenderDirecto(superficie, camara, proyeccion, 0);
}

void CModelo3D::DrawExtra(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion,
                          int32_t variante) {
    RenderDirecto(superficie, camara, proyeccion, variante);
}

void CModelo3D::RenderDirecto(CSuperficieDibujo* superficie, int32_t, const CProyeccion* proyeccion,
                              int32_t variante) {
    if (!(m_flags & 1) || m_padre || !m_malla || !m_parte || !g_pDispositivoD3D) return;
    int32_t yaw = 0, pitch = 0;
    float origen[3] = {0, 0, 0};
    // Straight through the device the camera is the model's own heading: the device's view does the rest.
    // Under a 3D background the hierarchy is posed by the view and lands where the view projects the model,
    // in the view's pixels, as the background's faces do.
    const bool aTextura = IsRenderATextura();
    // Angles and origin stay 0 when drawing directly. Otherwise the view's angles are used, and
    // the projected position becomes the origin when the renderer has a 3D background and the
    // device renders into textures.
    if (!IsDibujoDirecto() && proyeccion) {
        proyeccion->GetYaw(&yaw);
        proyeccion->GetPitch(&pitch);
        if (aTextura) proyeccion->TransformPunto(origen, m_pos);
    }
    float minimo[3] = {}, maximo[3] = {};
    bool vacia = true;
    int32_t p = 0;
    Transform(p, yaw, pitch, origen, 1.0f, minimo, maximo, vacia);
    if (vacia) return;
    float offset[3] = {0, 0, 0};
    if (aTextura && superficie) {
        offset[0] = float(superficie->GetClip().x);
        offset[1] = float(superficie->GetClip().y);
    }
    // Posed about the position's projected depth, the hierarchy takes the view's depths and is hidden by
    // nearer background; the sets get their own depths back for whoever reads them later.
    const CProfundidadVistaModelo profundidad(aTextura ? proyeccion : nullptr, origen[2]);
    std::vector<float> guardadas;
    // The old depths pile up in guardadas in set order, and the restoring loop must go through the
    // same k in the same order, with i counting the values already used. m_total covers the sets
    // of hidden branches too; both loops treat them alike.
    for (int32_t k = 0; profundidad.IsActiva() && k < m_total; ++k)
        profundidad.Aplica(Conjunto(k)->a, guardadas);
    p = 0;
    DrawJerarquiaDispositivo(p, offset, variante, aTextura);
    for (int32_t k = 0, i = 0; profundidad.IsActiva() && k < m_total; ++k)
        i += int32_t(profundidad.Restaura(Conjunto(k)->a, guardadas, size_t(i)));
}

void CModelo3D::DrawSombra(int32_t camara, const CTablaSombra& tabla, float escalaTeselas,
                           const float* offset) {
    if (!(m_flags & 1) || !tabla.celdas || camara < 0 || camara >= NUM_CAMARAS_DIBUJO) return;
    SombraDe(camara, tabla, escalaTeselas, offset, 1);
}

bool CModelo3D::SombraMalla(int32_t camara, const Triangulo& triangulo) {
    // False means no mesh shadow could be made, and SombraDe then falls back on the outline.
    CDatosMalla* datos = m_malla ? m_malla->GetDatos() : nullptr;
    if (!datos || !m_parte || !m_parte->estado) return false;
    const bool poligono = m_dibujable && m_dibujable->m_contorno.GetTipo() == CContornoBase::TIPO_POLIGONO;
    const int32_t desplazamiento = poligono ? 150 : -20;
    auto caras = [&](const CSubMalla& sub, const std::vector<float>& pos) {
        const uint32_t nv = uint32_t(pos.size() / 3);
        for (const CCaraMalla& cara : sub.caras) {
            // Faces are left out when they have fewer than three corners, when an index lies
            // outside the posed vertices, or when the first corner's depth is -1000 or below.
            if (cara.numEsquinas < 3) continue;
            bool dentro = true;
            for (uint32_t k = 0; k < cara.numEsquinas; ++k)
                dentro = dentro && cara.indices[k] >= 0 && uint32_t(cara.indices[k]) < nv;
            if (!dentro || pos[size_t(cara.indices[0]) * 3 + 2] <= -1000.0f) continue;
            const float* p0 = &pos[size_t(cara.indices[0]) * 3];
            for (uint32_t k = 1; k + 1 < cara.numEsquinas; ++k)
                triangulo(p0, &pos[size_t(cara.indices[k]) * 3], &pos[size_t(cara.indices[k + 1]) * 3],
                          desplazamiento);
        }
    };
    // The size is tested first because Conjunto would create a missing set, whose vertices belong
    // to no drawing.
    CConjuntoTrabajo* c = Conjuntos().size() > size_t(m_ultimoDibujo) ? Conjunto(m_ultimoDibujo) : nullptr;
    if (m_parte->sombraSimplificada) {
        // The vertices of the model's last drawing.
        if (!c || m_parte->mallaPrincipal < 0 || c->a.cajaVacia ||
            uint32_t(m_parte->mallaPrincipal) >= datos->GetNumSubMallas())
            return false;
        caras(datos->GetSubMalla(uint32_t(m_parte->mallaPrincipal)), c->a.posiciones);
        return true;
    }
    // The simplified part, posed with the part state's node mask and turned by the drawable's angle.
    const int32_t simplificada = datos->FindMalla("SIMPLIFICADA");
    if (simplificada < 0 || !c) return false;
    CEstadoMalla* e = m_parte->estado;
    const float escalaAntes = e->escala;
    uint32_t mascaraAntes[2] = {e->mascara[0], e->mascara[1]};
    // Scale and node mask are lent to the mesh state for this pose and restored before the result
    // is tested, so a failure leaves no trace in them.
    e->escala = escalaAntes * m_vistaCamara[camara].escala;
    e->mascara[0] = m_parte->mascaraNodos[0];
    e->mascara[1] = m_parte->mascaraNodos[1];
    // Kept between calls to reuse their memory, and apart from the shared sets, so this pose does
    // not overwrite the vertices of the last drawing. Being static, they serve one call at a time.
    static CPoseMalla pose;
    static CBufferVerticesMalla buffer;
    const int32_t angulo = m_dibujable ? m_dibujable->m_angulo : m_angulo;
    const float cero[3] = {0, 0, 0};
    VistaModelo vista(int32_t(uint32_t(m_vistaCamara[camara].yaw) - uint32_t(angulo)),
                      m_vistaCamara[camara].pitch, cero, 1.0f);
    const bool hecho = m_malla->CalcPose(e, &pose, m_control, -1, nullptr) == 0 &&
                       m_malla->TransformarVertices(e, &pose, &buffer, nullptr, simplificada, &vista, 0,
                                                    nullptr, nullptr, 0) == 0;
    e->escala = escalaAntes;
    e->mascara[0] = mascaraAntes[0];
    e->mascara[1] = mascaraAntes[1];
    if (!hecho) return false;
    caras(datos->GetSubMalla(uint32_t(simplificada)), buffer.posiciones);
    return true;
}

void CModelo3D::SombraContorno(int32_t camara, const Triangulo& escribe) {
    const CVistaCamara& v = m_vistaCamara[camara];
    // Outline shapes are seen from either side: each triangle is turned to face the table.
    const Triangulo triangulo = [&](const float* a, const float* b, const float* c, int32_t d) {
        // Twice the triangle's signed area: a (0,0), b (10,0), c (0,10) gives 100, so b and c
        // change places. Triangles without area go through unchanged.
        const float cruz = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
        if (cruz > 0)
            escribe(a, c, b, d);
        else
            escribe(a, b, c, d);
    };
    CProyeccionCamara cam;
    const float cero[3] = {0, 0, 0};
    cam.Init(v.yaw, v.pitch, cero);
    auto proyecta = [&](float x, float y, float z, float* salida) {
        const float p[3] = {x, y, z};
        cam.TransformPunto(salida, p);
        for (int i = 0; i < 3; ++i)
            salida[i] *= v.escala;
    };
    const CContornoBase* contorno = m_dibujable ? &m_dibujable->m_contorno : nullptr;
    if (contorno && contorno->GetTipo() == CContornoBase::TIPO_POLIGONO && contorno->GetNumPuntos() >= 3 &&
        contorno->GetPuntos()) {
        // Walls from the base up to the outline's top, then the top as a fan.
        const uint32_t n = contorno->GetNumPuntos();
        const float* pts = contorno->GetPuntos();
        const float alto = contorno->GetAlturaPoligono();
        const int32_t d = m_parte && m_parte->sombraSimplificada ? -20 : 150;
        std::vector<float> base(size_t(n) * 3), arriba(size_t(n) * 3);
        for (uint32_t i = 0; i < n; ++i) {
            proyecta(pts[2 * i], pts[2 * i + 1], 0.0f, &base[size_t(i) * 3]);
            proyecta(pts[2 * i], pts[2 * i + 1], alto, &arriba[size_t(i) * 3]);
        }
        for (uint32_t i = 0; i < n; ++i) {
            // The remainder joins the last point to the first. An outline of 4 points writes 8
            // wall triangles and 2 for the top.
            const uint32_t j = (i + 1) % n;
            triangulo(&base[size_t(i) * 3], &base[size_t(j) * 3], &arriba[size_t(j) * 3], d);
            triangulo(&base[size_t(i) * 3], &arriba[size_t(j) * 3], &arriba[size_t(i) * 3], d);
        }
        for (uint32_t i = 1; i + 1 < n; ++i)
            triangulo(&arriba[0], &arriba[size_t(i) * 3], &arriba[size_t(i + 1) * 3], d);
        return;
    }
    // Any other outline: a square of its radius across the look direction, from its base to 50 above.
    const float r =
        contorno && contorno->GetTipo() == CContornoBase::TIPO_CILINDRO ? contorno->GetRadio() : 20.0f;
    const double kPi = 3.14159265358979323846;
    // 2^31 stands for half a turn, so dividing by it and multiplying by pi gives radians. For yaw
    // 0 the two angles are 90 and 270 degrees: with radius 20 the base runs from (0, 20) to (0,
    // -20).
    const double mirada = double(-v.yaw) * kPi / 2147483648.0;
    const double a0 = mirada + kPi / 2.0, a1 = mirada + 3.0 * kPi / 2.0;
    float k[4][3];
    proyecta(float(r * std::cos(a0)), float(r * std::sin(a0)), 0.0f, k[0]);
    proyecta(float(r * std::cos(a1)), float(r * std::sin(a1)), 0.0f, k[1]);
    proyecta(float(r * std::cos(a1)), float(r * std::sin(a1)), 50.0f, k[2]);
    proyecta(float(r * std::cos(a0)), float(r * std::sin(a0)), 50.0f, k[3]);
    triangulo(k[0], k[1], k[2], -20);
    triangulo(k[0], k[2], k[3], -20);
}

void CModelo3D::SombraDe(int32_t camara, const CTablaSombra& t, float escalaTeselas, const float* offset,
                         int32_t anidado) {
    // Only the root and its direct attachments write; deeper models only pass the call on.
    if (anidado <= 2) {
        // The plane is evaluated once at the model's position and gives the base value for its
        // triangles; the cast below cuts it to a whole number.
        const float ref = t.plano[0] * m_pos[0] + t.plano[1] * m_pos[1] + t.plano[2] * m_pos[2] + t.plano[3];
        const uint32_t base = uint32_t(int32_t(ref));
        const float pendiente = t.escalaPlano * 236612.203125f;
        const float dx = offset ? offset[0] : 0.0f, dy = offset ? offset[1] : 0.0f;
        const Triangulo triangulo = [&](const float* a, const float* b, const float* c,
                                        int32_t desplazamiento) {
            const VerticeSombra v[3] = {
                {a[0] + dx, a[1] + dy, a[2]}, {b[0] + dx, b[1] + dy, b[2]}, {c[0] + dx, c[1] + dy, c[2]}};
            DrawTrianguloSombra(v, t.celdas, base, pendiente, t.clip, t.offsetColumna, t.offsetFila, t.pitch,
                                escalaTeselas, desplazamiento);
        };
        // Below ESCALA_SOMBRA_MALLA the mesh is not tried at all; the outline stands in for it, as
        // it does when SombraMalla returns false.
        if (escalaTeselas < ESCALA_SOMBRA_MALLA || !SombraMalla(camara, triangulo))
            SombraContorno(camara, triangulo);
    }
    for (uint32_t i = 0; i < m_numAdjuntos; ++i) {
        if (IsApartado(i)) continue;
        CModelo3D* h = m_adjuntos[i].modelo;
        // Offsets add up along the branch: a root at x 100, a child at 130 and a grandchild at 135
        // give 30, then 30 + 5 = 35, each measured from the root.
        const float desplazamiento[2] = {(offset ? offset[0] : 0.0f) + h->m_pos[0] - m_pos[0],
                                         (offset ? offset[1] : 0.0f) + h->m_pos[1] - m_pos[1]};
        h->SombraDe(camara, t, escalaTeselas, desplazamiento, anidado + 1);
    }
}

void CModelo3D::OnAttachPass() {
    if (!m_imagenesCamara) m_imagenesCamara = std::make_unique<CImagenMemoria[]>(NUM_CAMARAS_DIBUJO);
}

void CModelo3D::OnDetachPass() {
    m_imagenesCamara.reset();
}

void CModelo3D::ClaveARender(const CClaveModelo3D& c, CEntradaRender& e) {
    // Words 0-4 hold the cell's origin and size; 5 the hash; 6-14 the compared fields. The three angles
    // (halved degrees, -90..90) share a word without loss.
    const uint64_t malla = uint64_t(uintptr_t(c.malla)), dueno = uint64_t(uintptr_t(c.dueno));
    e.valores[5] = c.hash;
    e.valores[6] = uint32_t(malla);
    e.valores[7] = uint32_t(malla >> 32);
    e.valores[8] = uint32_t(c.palabra1);
    // nodo moves up 8 bits to make room for the level, which PrepareDispositivo keeps at 8 or
    // less: nodo 3 at level 2 gives 770. nodo has to fit in 24 bits to come through whole.
    e.valores[9] = uint32_t(c.nodo) << 8 | (uint32_t(c.nivel) & 0xFF);
    e.valores[10] =
        (uint32_t(c.angulo) & 0xFF) | (uint32_t(c.yaw) & 0xFF) << 8 | (uint32_t(c.pitch) & 0xFF) << 16;
    e.valores[11] = uint32_t(c.tercera);
    e.valores[12] = uint32_t(dueno);
    e.valores[13] = uint32_t(dueno >> 32);
    e.valores[14] = 0;
}

bool CModelo3D::CalcLimites(const CEstadoParteModelo& parte, int32_t yaw, int32_t pitch, float escala,
                            bool amplia, float* minimo, float* maximo, bool* detras) {
    if (detras) *detras = false;
    if (!parte.esfera && !parte.quad) return false;
    CProyeccionCamara cam;
    const float cero[3] = {0, 0, 0};
    cam.Init(yaw, pitch, cero);
    if (parte.esfera) {
        float c[3];
        cam.TransformPunto(c, parte.centro);
        const float r = (parte.radio + 1.0f) * escala;
        for (int i = 0; i < 3; ++i) {
            minimo[i] = c[i] * escala - r;
            maximo[i] = c[i] * escala + r;
        }
        return true;
    }
    float k[4][3];
    for (int j = 0; j < 4; ++j) {
        cam.TransformPunto(k[j], parte.esquinas[j]);
        for (int i = 0; i < 3; ++i) {
            k[j][i] *= escala;
            minimo[i] = j == 0 ? k[j][i] : std::fmin(minimo[i], k[j][i]);
            maximo[i] = j == 0 ? k[j][i] : std::fmax(maximo[i], k[j][i]);
        }
    }
    if (amplia)
        for (int i = 0; i < 2; ++i) {
            minimo[i] -= 20.0f;
            maximo[i] += 20.0f;
        }
    // A negative zero counts as facing away.
    const float cruz = (k[3][0] - k[0][0]) * (k[1][1] - k[0][1]) - (k[1][0] - k[0][0]) * (k[3][1] - k[0][1]);
    // Corners 0, 1 and 3 at (0,0), (0,10) and (10,0) give +100 and face the viewer; with 1 and 3
    // swapped the result is -100, a quad seen from behind.
    if (detras) *detras = std::signbit(cruz);
    return true;
}
