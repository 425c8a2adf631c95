// The 3D model graphic object: hierarchy of attached models, shared work sets sized from the models,
// pose and transform, the per-camera image with its cache key and rectangles, and the depth silhouette.
#include "EngineGrafico/Modelos/CModelo3D.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Mallas/CBufferVerticesMalla.h"
#include "EngineGrafico/Mallas/CCapturaMalla.h"
#include "EngineGrafico/Mallas/CMallaGrafica.h"
#include "EngineGrafico/Mallas/CPoseMalla.h"
#include "EngineGrafico/Mallas/IVistaMalla.h"

int32_t CModelo3D::s_instancias = 0;
bool CModelo3D::s_cache = true;

namespace {

// One model's work set: its pose and its transformed main and second meshes.
struct CConjuntoTrabajo {
    CPoseMalla pose;
    CBufferVerticesMalla a, b;
};

// The sets shared by every model: set k serves model k of a hierarchy's walk. The first ones get the
// usual sizes; the mesh layer grows a set's buffers to whatever mesh it is given, so no model is cut.
std::vector<std::unique_ptr<CConjuntoTrabajo>>& Conjuntos() {
    static std::vector<std::unique_ptr<CConjuntoTrabajo>> c;
    return c;
}

CConjuntoTrabajo* Conjunto(int32_t k) {
    auto& c = Conjuntos();
    if (k < 0) return nullptr;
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

bool CClaveModelo3D::Equals(const CClaveModelo3D& o) const {
    return hash != 0 && hash == o.hash && malla == o.malla && palabra1 == o.palabra1 && nodo == o.nodo &&
           nivel == o.nivel && angulo == o.angulo && yaw == o.yaw && pitch == o.pitch &&
           tercera == o.tercera && dueno == o.dueno;
}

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
    for (CModelo3D* a = this; a; a = a->m_padre)
        a->m_total += hijo->m_total;
    return true;
}

bool CModelo3D::Detach(CModelo3D* hijo) {
    for (uint32_t i = 0; i < m_numAdjuntos; ++i) {
        if (m_adjuntos[i].modelo != hijo) continue;
        hijo->m_padre = nullptr;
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

void CModelo3D::Update(int32_t camara, const CProyeccion* proyeccion, const float* pos, int32_t angulo,
                       const CVistaDibujo* vista, int32_t pase) {
    if (!(m_flags & 1)) return;
    for (uint32_t i = 0; i < m_numAdjuntos; ++i)
        if (!IsApartado(i) && m_adjuntos[i].dibujable)
            m_adjuntos[i].dibujable->Update(camara, proyeccion, vista, pase);
    if (proyeccion) {
        m_zoom[0] = proyeccion->GetZoom();
        m_zoom[1] = m_zoom[0] != 0.0f ? 1.0f / m_zoom[0] : 1.0f;
    }
    if (pos)
        for (int i = 0; i < 3; ++i)
            m_pos[i] = pos[i];
    m_angulo = angulo;
}

bool CModelo3D::GetRect(CRectPantalla* rect, int32_t camara) const {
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
    m_ultimoTransform = p;
    CConjuntoTrabajo* c = Conjunto(p);
    ++p;
    if (!c || !m_malla || !m_parte || !m_parte->estado) return;
    CEstadoMalla* e = m_parte->estado;
    const float escalaAntes = e->escala;
    e->escala = escalaAntes * escala;
    VistaModelo vista(int32_t(uint32_t(yaw) - uint32_t(m_angulo)), pitch, origen, 1.0f);
    if (m_malla->CalcPose(e, &c->pose, nullptr, -1, nullptr) == 0) {
        if (m_parte->mallaSegunda >= 0)
            m_malla->TransformarVertices(e, &c->pose, &c->b, nullptr, m_parte->mallaSegunda, &vista, 0,
                                         nullptr, nullptr, 0);
        else
            c->b.cajaVacia = true;
        if (m_parte->mallaPrincipal >= 0)
            m_malla->TransformarVertices(e, &c->pose, &c->a, nullptr, m_parte->mallaPrincipal, &vista, 0,
                                         nullptr, nullptr, 0);
        else
            c->a.cajaVacia = true;
        for (const CBufferVerticesMalla* b : {&c->a, &c->b}) {
            if (b->cajaVacia) continue;
            for (int i = 0; i < 3; ++i) {
                minimo[i] = cajaVacia ? b->minimo[i] : std::fmin(minimo[i], b->minimo[i]);
                maximo[i] = cajaVacia ? b->maximo[i] : std::fmax(maximo[i], b->maximo[i]);
            }
            cajaVacia = false;
        }
    }
    e->escala = escalaAntes;
    for (uint32_t i = 0; i < m_numAdjuntos; ++i) {
        CModelo3D* h = m_adjuntos[i].modelo;
        if (IsApartado(i)) {
            p += h->m_total;
            continue;
        }
        h->m_modoDibujo = m_modoDibujo;
        h->Transform(p, yaw, pitch, origen, escala, minimo, maximo, cajaVacia);
    }
}

void CModelo3D::DrawJerarquia(int32_t& p, void* captura, const float* minimo, const float* maximo) {
    m_ultimoDibujo = p;
    CConjuntoTrabajo* c = Conjunto(p);
    ++p;
    if (c && m_malla && m_parte && m_parte->estado && m_parte->mallaPrincipal >= 0 && !c->a.cajaVacia &&
        m_malla->ProyectaProfundidad(minimo, maximo, &c->a, m_parte->mallaPrincipal) == 0)
        m_malla->DibujaSoftware(1, m_parte->estado, &c->a, nullptr, static_cast<CCapturaMalla*>(captura),
                                m_parte->mallaPrincipal, -1, m_sombreadoReducido != 0, nullptr);
    for (uint32_t i = 0; i < m_numAdjuntos; ++i) {
        if (IsApartado(i)) {
            p += m_adjuntos[i].modelo->m_total;
            continue;
        }
        m_adjuntos[i].modelo->DrawJerarquia(p, captura, minimo, maximo);
    }
}

bool CModelo3D::PrepareDispositivo(CSuperficieDibujo*, int32_t camara, const CProyeccion* proyeccion,
                                   const CVistaDibujo*, void*, int32_t, int32_t nivel) {
    if (!(m_flags & 1) || m_padre || !m_malla || !m_parte || !proyeccion || camara < 0 ||
        camara >= NUM_CAMARAS_DIBUJO)
        return false;
    if (m_parte->mallaPrincipal < 0 && m_parte->mallaSegunda < 0) {
        m_rect[camara].ancho = 0;
        return false;
    }
    int32_t s = m_parte->variante ? 0 : (nivel < 0 ? 0 : nivel > 8 ? 8 : nivel);
    m_nivel[camara] = s;
    float pantalla[3];
    proyeccion->TransformPunto(pantalla, m_pos);
    const int32_t mascara = ~((1 << s) - 1);
    const int32_t X = int32_t(std::floor(pantalla[0])) & mascara,
                  Y = int32_t(std::floor(pantalla[1])) & mascara;
    if (!m_aspectoCompartido) {
        pantalla[0] = float(X);
        pantalla[1] = float(Y);
    }
    const float zoom = m_zoom[0];
    const float escalaImagen = zoom / float(1 << s);
    int32_t yaw = 0, pitch = 0;
    proyeccion->GetYaw(&yaw);
    proyeccion->GetPitch(&pitch);

    // The key: every model with attachments, without the cache, or coloured apart gets a private image.
    CClaveModelo3D clave;
    clave.malla = m_malla;
    clave.palabra1 = m_parte->palabra1;
    clave.nodo = m_parte->mallaPrincipal;
    clave.nivel = s;
    clave.angulo = MedioGrado(m_angulo);
    clave.yaw = MedioGrado(yaw);
    clave.pitch = MedioGrado(pitch);
    clave.tercera = m_modoImagen == 0 ? 0 : int32_t(m_parte->palabra3) / 2;
    const bool privada = !s_cache || m_numAdjuntos > 0 || m_reservado || m_bColorForzado;
    clave.dueno = privada || (m_modoImagen != 0 && !m_aspectoCompartido) ? this : nullptr;
    clave.hash = HashClave(clave, m_parte->palabra2 != 0 || m_parte->esfera);
    if (m_modoImagen == 0 && (clave.hash == 0 || m_bColorForzado)) m_modoImagen = 1;
    CImagenModelo3D& im = m_imagenes[camara];
    // Private images live one frame: they are never found again.
    const bool encontrada = !privada && im.valida && im.clave.Equals(clave);

    if (!encontrada && !m_bOculto) {
        // Image coordinates: the projected position lands on the image's origin.
        const float origen[3] = {0.0f, 0.0f, 0.0f};
        float minimo[3] = {}, maximo[3] = {};
        bool vacia = true;
        int32_t p = 0;
        Transform(p, yaw, pitch, origen, escalaImagen, minimo, maximo, vacia);
        im.valida = false;
        if (vacia) {
            m_rect[camara].ancho = 0;
            return false;
        }
        // Room for the border of two pixels; an image over 512 x 800 is refused and nothing is shown.
        minimo[0] -= 2;
        minimo[1] -= 2;
        maximo[0] += 2;
        maximo[1] += 2;
        if (CreaBuffersCaptura() != 0) return false;
        CCapturaMalla& captura = GetCapturaMalla();
        const bool profundidad = m_siempreProfundidad || m_numAdjuntos > 0 || m_sombreadoReducido == 0;
        int32_t q = 0;
        if (PreparaCaptura(minimo, maximo, &captura, profundidad) != 0) {
            // The camera shows nothing rather than an image that was never rendered.
            m_rect[camara] = m_rectDibujo[camara] = CRectPantalla{0, 0, 0, 0};
            return false;
        }
        DrawJerarquia(q, &captura, minimo, maximo);
        im.ancho = int32_t(captura.ancho) - 2;
        im.alto = int32_t(captura.alto) - 2;
        im.origenX = captura.origenX - 1;
        im.origenY = captura.origenY - 1;
        im.pixels.assign(size_t(im.ancho) * size_t(im.alto), 0);
        captura.ToPixels(im.pixels.data(), im.ancho);
        captura.End();
        im.clave = clave;
        im.valida = true;
        ++m_numRenders;
    }
    if (!im.valida) {
        m_rect[camara] = m_rectDibujo[camara] = CRectPantalla{0, 0, 0, 0};
        return encontrada;
    }
    const int32_t e = 1 << s;
    const float inv = m_zoom[1];
    m_rectDibujo[camara] =
        CRectPantalla{int32_t(float(X) * zoom) - im.origenX * e, int32_t(float(Y) * zoom) - im.origenY * e,
                      im.ancho * e, im.alto * e};
    m_rect[camara] =
        CRectPantalla{X - int32_t(float(im.origenX) * inv) * e, Y - int32_t(float(im.origenY) * inv) * e,
                      int32_t(float(im.ancho) * inv) * e, int32_t(float(im.alto) * inv) * e};
    return encontrada;
}

void CModelo3D::DrawSombra(int32_t camara, const CTablaSombra& tabla, float escalaTeselas,
                           const float* offset) {
    if (!(m_flags & 1) || !tabla.celdas || camara < 0 || camara >= NUM_CAMARAS_DIBUJO) return;
    SombraDe(camara, tabla, escalaTeselas, offset, 1);
}

void CModelo3D::SombraDe(int32_t camara, const CTablaSombra& t, float escalaTeselas, const float* offset,
                         int32_t anidado) {
    // Only the root and its direct attachments write; deeper models only pass the call on.
    if (anidado <= 2) {
        const float ref = t.plano[0] * m_pos[0] + t.plano[1] * m_pos[1] + t.plano[2] * m_pos[2] + t.plano[3];
        const uint32_t base = uint32_t(int32_t(ref));
        const float pendiente = t.escalaPlano * 236612.203125f;
        const float dx = offset ? offset[0] : 0.0f, dy = offset ? offset[1] : 0.0f;
        auto triangulo = [&](const float* a, const float* b, const float* c, int32_t desplazamiento) {
            const VerticeSombra v[3] = {
                {a[0] + dx, a[1] + dy, a[2]}, {b[0] + dx, b[1] + dy, b[2]}, {c[0] + dx, c[1] + dy, c[2]}};
            DrawTrianguloSombra(v, t.celdas, base, pendiente, t.clip, t.offsetColumna, t.offsetFila, t.pitch,
                                escalaTeselas, desplazamiento);
        };
        // The mesh shadow: the vertices of the model's last drawing, in image units around its position.
        CConjuntoTrabajo* c =
            Conjuntos().size() > size_t(m_ultimoDibujo) ? Conjunto(m_ultimoDibujo) : nullptr;
        const bool malla = escalaTeselas >= ESCALA_SOMBRA_MALLA && c && m_malla && m_parte &&
                           m_parte->mallaPrincipal >= 0 && !c->a.cajaVacia && m_malla->GetDatos() &&
                           uint32_t(m_parte->mallaPrincipal) < m_malla->GetDatos()->GetNumSubMallas();
        if (malla) {
            const CSubMalla& sub = m_malla->GetDatos()->GetSubMalla(uint32_t(m_parte->mallaPrincipal));
            const std::vector<float>& pos = c->a.posiciones;
            const uint32_t nv = uint32_t(pos.size() / 3);
            for (const CCaraMalla& cara : sub.caras) {
                if (cara.numEsquinas < 3) continue;
                bool dentro = true;
                for (uint32_t k = 0; k < cara.numEsquinas; ++k)
                    dentro = dentro && cara.indices[k] >= 0 && uint32_t(cara.indices[k]) < nv;
                if (!dentro || pos[size_t(cara.indices[0]) * 3 + 2] <= -1000.0f) continue;
                const float* p0 = &pos[size_t(cara.indices[0]) * 3];
                for (uint32_t k = 1; k + 1 < cara.numEsquinas; ++k)
                    triangulo(p0, &pos[size_t(cara.indices[k]) * 3], &pos[size_t(cara.indices[k + 1]) * 3],
                              m_parte->sombraSimplificada ? -20 : 150);
            }
        } else {
            // No mesh shadow: a square across the look direction, from the model's feet up to 50 above.
            const float r = 20.0f, a = 50.0f;
            const float p[4][3] = {{-r, 0, 0}, {r, 0, 0}, {r, -a, 0}, {-r, -a, 0}};
            triangulo(p[0], p[1], p[2], -20);
            triangulo(p[0], p[2], p[3], -20);
        }
    }
    for (uint32_t i = 0; i < m_numAdjuntos; ++i) {
        if (IsApartado(i)) continue;
        CModelo3D* h = m_adjuntos[i].modelo;
        const float desplazamiento[2] = {(offset ? offset[0] : 0.0f) + h->m_pos[0] - m_pos[0],
                                         (offset ? offset[1] : 0.0f) + h->m_pos[1] - m_pos[1]};
        h->SombraDe(camara, t, escalaTeselas, desplazamiento, anidado + 1);
    }
}
