// Sight cones: the cone's drawable and outline, its graphic object's projection and its drawing over the
// background through the shared falloff texture.
#include "EngineGrafico/Modelos/CConoGrafico.h"

#include <cmath>

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/D3D/CTexturaD3D.h"
#include "EngineGrafico/Libreria/Dibujo2D/VerticesPantalla.h"

// Draws a cone as one flat quad with a round falloff texture that all cones share. CConoGrafico
// holds the two end points and the width, and passes the resulting shape to a CObjetoCono inside a
// drawable it gets from the scenario. For each camera, Update stores apex and angle,
// PrepareDispositivo turns the quad into screen points, and DrawHardware uses those points, so
// they must run in that order. The statics here are common to all cones: a count of live objects,
// the texture, its refill request and the background data.
int32_t CObjetoCono::s_usos = 0;
// -1 means no texture yet; it is created on the first draw and released with the last live cone.
int32_t CObjetoCono::s_textura = -1;
bool CObjetoCono::s_rellenar = false;
CFondoCono CObjetoCono::s_fondo;

namespace {

// Close to 2^31 / pi, so a whole turn covers the 32-bit range and a quarter turn is about
// 0x40000000.
constexpr float RADIANES_A_BINARIO = 683565248.0f;

int32_t AnguloDe(const float* inicio, const float* fin) {
    const float a = std::atan2(fin[1] - inicio[1], fin[0] - inicio[0]);
    // A half turn can reach 2^31, which does not fit in an int32_t; going through 64 bits makes it
    // wrap to the equal negative angle.
    return int32_t(int64_t(a * RADIANES_A_BINARIO));
}

// The four corners and the apex of the cone's quad in its own plane.
void PuntosLocales(float w, float l, float p[5][3]) {
    const float v[5][3] = {{-w, -w, 0}, {w + l * w, -w, 0}, {w + l * w, w, 0}, {-w, w, 0}, {0, 0, 0}};
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 3; ++k)
            p[i][k] = v[i][k];
}

// The falloff value serves directly as alpha, with its dimmed grey in the three colour channels.
uint32_t ColorRampa(uint32_t c) {
    const uint32_t g = CObjetoCono::GetGrisRampa(c);
    return c << 24 | g << 16 | g << 8 | g;
}

} // namespace

// Ranges around 4 according to slope: a level line gives 4, and one going straight down for 99
// units gives (1 - 99 / 100) * 4 = 0.04, while going up nears 8. The added 1 keeps the division
// valid when both points coincide.
float GetFactorLongitud(const float* inicio, const float* fin) {
    const float v[3] = {fin[0] - inicio[0], fin[1] - inicio[1], fin[2] - inicio[2]};
    const float largo = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return (1.0f - (-v[2]) / (largo + 1.0f)) * 4.0f;
}

uint8_t CObjetoCono::GetTexelCaida(int32_t r, int32_t k) {
    const double d = std::sqrt(double((r - 31) * (r - 31) + (k - 31) * (k - 31))) / 32.0;
    if (d < 0.55) return 255;
    if (d >= 0.99) return 0;
    return uint8_t(std::lround((0.99 - d) * 255.0 * 2.2727273));
}

// Scales 0..255 down to 0..76: 128 gives 38 and 255 gives 76.
uint8_t CObjetoCono::GetGrisRampa(uint32_t c) {
    const long g = std::lround(double(c) / 255.0 * 75.52);
    return uint8_t(g > 255 ? 255 : g);
}

CObjetoCono::CObjetoCono() {
    m_tipo = 2;
}

void CObjetoCono::Init(int32_t, int32_t b) {
    CObjetoGrafico::Init();
    m_tipo = 2;
    m_bActivo = 1;
    m_valor2 = b;
    // m_vivo makes each object count once, however often Init is called.
    if (!m_vivo) {
        m_vivo = true;
        ++s_usos;
    }
}

void CObjetoCono::Free() {
    if (m_vivo) {
        m_vivo = false;
        // Only the last live cone gives the shared texture back. The number is reset even without
        // a device, so a later cone creates a new one.
        if (--s_usos == 0 && s_textura >= 0) {
            if (g_pDispositivoD3D && g_pDispositivoD3D->GetGestorTexturas())
                g_pDispositivoD3D->GetGestorTexturas()->ReleaseTextura(s_textura);
            s_textura = -1;
        }
    }
    CObjetoGrafico::Free();
}

void CObjetoCono::Update(int32_t camara, const CProyeccion* proyeccion, const float* pos, int32_t angulo,
                         const CVistaDibujo*, int32_t) {
    if (camara < 0 || camara >= NUM_CAMARAS_DIBUJO) return;
    // Cleared before the active test, so an inactive cone is left with empty rectangles.
    m_rect[camara] = m_rectDibujo[camara] = CRectPantalla{0, 0, 0, 0};
    if (!m_bActivo) return;
    if (proyeccion) {
        proyeccion->GetYaw(&m_yaw);
        proyeccion->GetPitch(&m_pitch);
    }
    m_anguloDibujo = angulo;
    for (int i = 0; i < 3; ++i)
        m_apice[i] = pos[i];
    // Asks for a new fill of the shared texture, which the next cone drawn will carry out.
    s_rellenar = true;
}

bool CObjetoCono::PrepareDispositivo(CSuperficieDibujo*, int32_t camara, const CProyeccion* proyeccion,
                                     const CVistaDibujo*, void*, int32_t, int32_t) {
    if (!(m_flags & 1) || !m_bActivo || !proyeccion || camara < 0 || camara >= NUM_CAMARAS_DIBUJO)
        return false;
    int32_t yaw = 0, pitch = 0;
    proyeccion->GetYaw(&yaw);
    proyeccion->GetPitch(&pitch);
    CProyeccionCamara local;
    const float cero[3] = {0, 0, 0};
    // The quad is not turned; the camera's yaw is reduced by the cone's angle, with the same
    // result. The unsigned subtraction lets angles wrap round. This projection is centred on zero,
    // hence the apex's real screen position is added to each point.
    local.Init(int32_t(uint32_t(yaw) - uint32_t(m_anguloDibujo)), pitch, cero);
    float apice[3];
    proyeccion->TransformPunto(apice, m_apice);
    float p[5][3];
    PuntosLocales(m_ancho, m_largo, p);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < 5; ++i) {
        float s[3];
        local.TransformPunto(s, p[i]);
        m_puntos[camara][i][0] = s[0] + apice[0];
        m_puntos[camara][i][1] = s[1] + apice[1];
        // The apex lies within the quad and would not widen the rectangle.
        if (i < 4) {
            minX = std::fmin(minX, m_puntos[camara][i][0]);
            maxX = std::fmax(maxX, m_puntos[camara][i][0]);
            minY = std::fmin(minY, m_puntos[camara][i][1]);
            maxY = std::fmax(maxY, m_puntos[camara][i][1]);
        }
    }
    // Rounded outwards so that partly covered pixels count: 10.3 to 20.2 gives x = 10 and a width
    // of 11.
    const int32_t x = int32_t(std::floor(minX)), y = int32_t(std::floor(minY));
    m_rect[camara] = CRectPantalla{x, y, int32_t(std::ceil(maxX)) - x, int32_t(std::ceil(maxY)) - y};
    m_rectDibujo[camara] = m_rect[camara];
    return true;
}

void CObjetoCono::Rellena() {
    CDispositivoD3D* dev = g_pDispositivoD3D;
    CGestorTexturas* pool = dev->GetGestorTexturas();
    uint32_t rampa[256];
    for (uint32_t c = 0; c < 256; ++c)
        rampa[c] = ColorRampa(c);
    const bool p8 = dev->IsFormatoSoportado(d3d::D3DFMT_P8);
    // The texture is created once and then refilled. With palette support it stores the falloff
    // value as an index, otherwise full 32-bit colours.
    if (s_textura < 0)
        s_textura = p8 ? pool->CreateTexturaPaletizada(d3d::D3DFMT_P8, LADO_TEXTURA, LADO_TEXTURA, 0, rampa)
                       : pool->CreateTextura(d3d::D3DFMT_A8R8G8B8, LADO_TEXTURA, LADO_TEXTURA, 0, -1);
    CTexturaD3D* t = s_textura >= 0 ? pool->GetTextura(s_textura) : nullptr;
    // Leaving here or at the failed lock keeps s_rellenar set, so the next draw tries again.
    if (!t) return;
    if (t->IsPaletizada()) t->SetPaleta(rampa);
    int32_t pitch = 0;
    uint8_t* bits = t->Lock(nullptr, &pitch);
    if (!bits) return;
    for (int32_t r = 0; r < LADO_TEXTURA; ++r)
        for (int32_t k = 0; k < LADO_TEXTURA; ++k) {
            const uint8_t c = GetTexelCaida(r, k);
            uint8_t* d = bits + ptrdiff_t(r) * pitch;
            // Asks the texture itself, which may date from an earlier call, rather than relying on
            // p8.
            if (t->IsPaletizada()) {
                d[k] = c;
            } else {
                const uint32_t v = rampa[c];
                // Lowest byte first: blue, green, red, alpha, as A8R8G8B8 lies in memory.
                d[k * 4] = uint8_t(v);
                d[k * 4 + 1] = uint8_t(v >> 8);
                d[k * 4 + 2] = uint8_t(v >> 16);
                d[k * 4 + 3] = uint8_t(v >> 24);
            }
        }
    t->Unlock();
    s_rellenar = false;
}

void CObjetoCono::DrawHardware(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion*,
                               const CVistaDibujo*, void*) {
    CDispositivoD3D* dev = g_pDispositivoD3D;
    // Rellena uses the device without testing it, so this check has to come first.
    if (!CSuperficieDibujo::IsAceleracion2D() || !dev || !dev->IsCreado() || !superficie || !m_bActivo ||
        camara < 0 || camara >= NUM_CAMARAS_DIBUJO)
        return;
    if (s_rellenar || s_textura < 0) Rellena();
    if (s_textura < 0) return;
    uint32_t f = 0;
    // Fog strength at the apex, from its depth and its screen y. Without both callbacks it stays
    // 0.
    if (s_fondo.niebla && s_fondo.profundidad)
        f = s_fondo.niebla(s_fondo.profundidad(m_apice) + 5120.0f, int32_t(m_puntos[camara][4][1]));
    // A larger value would lose its high bits when shifted into the alpha byte.
    if (f > 255) f = 255;
    // The quad's alpha is taken from the background's mask alpha and must stay at 1 or more to pass
    // the alpha test: with the fog's strength as the vertex alpha, a clear view (no fog) keeps the whole
    // light and a fogged one loses it.
    const uint32_t color = f << 24 | 0xFFFFFFu;
    CGestorTexturas* pool = dev->GetGestorTexturas();
    dev->ApplyEstado(38);
    // Stage 0 holds the background, or nothing if there is none, and stage 1 the falloff.
    if (s_fondo.textura >= 0)
        pool->SetTextura(s_fondo.textura, 0);
    else
        dev->ClearTextura(0);
    pool->SetTextura(s_textura, 1);
    auto* v = static_cast<CVerticeTextura2*>(dev->LockVertices(VERT_RHW_COLOR_TEX2, 4));
    if (!v) return;
    const CRectangulo& r = superficie->GetClip();
    const float izq = float(r.x), arriba = float(r.y);
    const float esquinas[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        const float x = izq + m_puntos[camara][i][0], y = arriba + m_puntos[camara][i][1];
        // The first texture pair finds the background under the corner: only the distance from the
        // clip's edge is divided by the zoom. With the clip at 0 and no offset, x = 512 gives 0.5
        // at zoom 1 and 0.25 at zoom 2. The second pair follows the corner order of PuntosLocales.
        v[i] = {x,
                y,
                1.0f,
                1.0f,
                color,
                (x - izq) / (s_fondo.zoom * 1024.0f) + izq / 1024.0f + s_fondo.offsetU,
                (y - arriba) / (s_fondo.zoom * 1024.0f) + arriba / 1024.0f + s_fondo.offsetV,
                esquinas[i][0],
                esquinas[i][1]};
    }
    dev->UnlockVertices(VERT_RHW_COLOR_TEX2);
    dev->DrawPrimitiva(VERT_RHW_COLOR_TEX2, d3d::D3DPT_TRIANGLEFAN, 2);
}

int CConoGrafico::Init(IEscenarioConos* escenario) {
    // The old drawable goes back to the scenario that made it, so this must happen before
    // m_escenario changes.
    if (m_escenario && m_dibujable) {
        m_escenario->DestroyDibujableCono(m_dibujable);
        m_dibujable = nullptr;
    }
    m_escenario = escenario;
    return escenario ? 0 : 1;
}

// The cast holds because Create puts only a CObjetoCono in element 0.
CObjetoCono* CConoGrafico::GetObjeto() const {
    if (!m_dibujable || m_dibujable->GetNumElementos() < 1) return nullptr;
    return static_cast<CObjetoCono*>(m_dibujable->GetElemento(0));
}

// The drawable stands at the end point, turned along the line from start to end. Callers must have
// checked m_dibujable.
void CConoGrafico::ColocaDibujable() {
    for (int i = 0; i < 3; ++i)
        m_dibujable->m_pos[i] = m_dibujable->m_posDibujo[i] = m_fin[i];
    m_dibujable->m_angulo = m_dibujable->m_anguloDibujo = AnguloDe(m_inicio, m_fin);
}

bool CConoGrafico::Create(const float* inicio, const float* fin, float ancho) {
    if (!m_escenario) return false;
    // Creating again replaces the earlier drawable.
    Free();
    m_dibujable = m_escenario->CreateDibujableCono();
    if (!m_dibujable) return false;
    auto* cono = new CObjetoCono();
    cono->Init(0, 0);
    // A nonzero result means failure. The cone has not been handed over yet, so it is deleted
    // here; after SetElemento this class no longer deletes it.
    if (m_dibujable->SetNumElementos(1)) {
        delete cono;
        m_escenario->DestroyDibujableCono(m_dibujable);
        m_dibujable = nullptr;
        return false;
    }
    m_dibujable->SetElemento(cono, 0);
    m_dibujable->m_bCono = 1;
    m_ancho = ancho;
    for (int i = 0; i < 3; ++i) {
        m_inicio[i] = inicio[i];
        m_fin[i] = fin[i];
    }
    // Both calls read the end points stored just above, and UpdateForma needs the element in place
    // to pass the shape on.
    ColocaDibujable();
    UpdateForma();
    return true;
}

bool CConoGrafico::SetInicio(const float* inicio) {
    if (!m_dibujable) return false;
    for (int i = 0; i < 3; ++i)
        m_inicio[i] = inicio[i];
    UpdateForma();
    return true;
}

bool CConoGrafico::SetAncho(float ancho) {
    if (!m_dibujable) return false;
    m_ancho = ancho;
    UpdateForma();
    return true;
}

bool CConoGrafico::SetFin(const float* fin) {
    if (!m_dibujable) return false;
    for (int i = 0; i < 3; ++i)
        m_fin[i] = fin[i];
    // Unlike the other setters this one also moves the drawable, because its position is the end
    // point.
    ColocaDibujable();
    UpdateForma();
    return true;
}

void CConoGrafico::SetActivo(bool activo) {
    if (CObjetoCono* o = GetObjeto()) o->SetActivo(activo);
}

// The pointer is cleared, so calling it again does nothing.
void CConoGrafico::Free() {
    if (m_dibujable && m_escenario) m_escenario->DestroyDibujableCono(m_dibujable);
    m_dibujable = nullptr;
}

void CConoGrafico::UpdateForma() {
    if (!m_dibujable) return;
    m_largo = GetFactorLongitud(m_inicio, m_fin);
    const float w = m_ancho, l = m_largo;
    const float plano[4] = {0.0f, 0.0f, 1.0f, -2.0f};
    // 0 means the four points are available; otherwise the outline is not written, though the
    // object below still gets its new shape.
    if (m_dibujable->m_contorno.SetPuntos(4, plano) == 0) {
        float* p = m_dibujable->m_contorno.GetPuntos();
        const float v[8] = {-w, -w, w + l * w, -w, w + l * w, w, -w, w};
        for (int i = 0; i < 8; ++i)
            p[i] = v[i];
    }
    if (CObjetoCono* o = GetObjeto()) o->SetForma(w, l);
}
