// The door and line volumes.
#include "Juego/Volumenes/VolumenesPuerta.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Geometria/Solapes.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>

void Puertas::Limpia() {
    m_doble = m_ocultarInvertido = 0;
    for (int i = 0; i < 3; i++)
        m_bisagra1[i] = m_bisagra2[i] = m_centroCaja[i] = 0.0f;
    m_anguloHoja1 = m_anguloHoja2 = 0;
    m_longitudHoja = m_alturaPuerta = 0.0f;
}

int32_t Puertas::Read(CNodoEtiqueta* nodo) {
    Libera();
    Limpia();
    if (!nodo) return 1;
    const bool completo = nodo->GetHijo("ALTURA") && nodo->GetHijo("P1") && nodo->GetHijo("P2");
    m_alturaPuerta = nodo->GetFloat("ALTURA", 0.0f);
    nodo->GetVector3("P1", m_bisagra1, 0, 0, 0);
    nodo->GetVector3("P2", m_bisagra2, 0, 0, 0);
    m_ocultarInvertido = nodo->GetBool("OCULTAR_INVERTIDO", false);
    m_doble = nodo->GetBool("DOBLE", false);
    const float dx = m_bisagra2[0] - m_bisagra1[0], dy = m_bisagra2[1] - m_bisagra1[1],
                dz = m_bisagra2[2] - m_bisagra1[2];
    m_longitudHoja = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Hinges the data puts at no distance or beyond any map give no leaf and no screen radius.
    if (!completo || !(m_longitudHoja > 0.0f && m_longitudHoja < 1e9f)) return 1;
    const float caja = MideCaja();
    if (!(caja >= 0.0f && caja < 1e9f)) return 1;
    return SetRadio(static_cast<int32_t>(caja));
}

float Puertas::MideCaja() {
    const float* b1 = m_bisagra1;
    const float d[3] = {m_bisagra2[0] - b1[0], m_bisagra2[1] - b1[1], m_bisagra2[2] - b1[2]};
    const float tercero[3] = {b1[0] - d[1], b1[1] + d[0], b1[2] + d[2]};
    const float* base[3] = {m_bisagra1, m_bisagra2, tercero};
    float mn[3], mx[3];
    for (int i = 0; i < 3; i++)
        mn[i] = mx[i] = b1[i];
    for (const float* p : base)
        for (float alto : {0.0f, m_alturaPuerta})
            for (int i = 0; i < 3; i++) {
                const float v = p[i] + (i == 2 ? alto : 0.0f);
                mn[i] = std::min(mn[i], v);
                mx[i] = std::max(mx[i], v);
            }
    float dist = 0;
    for (int i = 0; i < 3; i++) {
        m_centroCaja[i] = (mn[i] + mx[i]) / 2;
        dist += (m_centroCaja[i] - b1[i]) * (m_centroCaja[i] - b1[i]);
    }
    return std::sqrt(dist);
}

void Puertas::ProyectaCentro(int32_t* salida, const CProyeccion& camara) const {
    float s[2];
    camara.TransformPunto2D(s, m_centroCaja);
    salida[0] = static_cast<int32_t>(s[0]);
    salida[1] = static_cast<int32_t>(s[1]);
}

bool Puertas::ContornoHoja(const CProyeccion& camara, const float* h, uint32_t angulo,
                           CPoligono2DFijo& contorno) const {
    const double t = Radianes(angulo);
    const float x = h[0] + m_longitudHoja * float(std::cos(t)),
                y = h[1] + m_longitudHoja * float(std::sin(t));
    const CPunto3D p[4] = {
        {h[0], h[1], h[2]}, {x, y, h[2]}, {x, y, h[2] + m_alturaPuerta}, {h[0], h[1], h[2] + m_alturaPuerta}};
    return ProyectaContorno(camara, p, 4, contorno);
}

bool Puertas::GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) {
    return m_valido && ContornoHoja(camara, m_bisagra1, m_anguloHoja1, contorno);
}

bool Puertas::TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t*) {
    CPoligono2DFijo c;
    if (!m_valido) return false;
    if (ContornoHoja(camara, m_bisagra1, m_anguloHoja1, c) && IsPuntoEnContorno(c, punto)) return true;
    return m_doble && ContornoHoja(camara, m_bisagra2, m_anguloHoja2, c) && IsPuntoEnContorno(c, punto);
}

bool Puertas::TestRectangulo(const CProyeccion& camara, const int32_t* rect, const int32_t*) {
    CPoligono2DFijo c;
    if (!m_valido) return false;
    if (ContornoHoja(camara, m_bisagra1, m_anguloHoja1, c) && SolapaRectanguloPoligono(rect, c)) return true;
    return m_doble && ContornoHoja(camara, m_bisagra2, m_anguloHoja2, c) && SolapaRectanguloPoligono(rect, c);
}

int32_t Puertas::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        Libera();
        Limpia();
    }
    if (SerializeComun(bEscribe, flujo) != 0) return 1;
    if (!m_valido) return 0;
    if (SerializeByteConRelleno(bEscribe, &m_doble, flujo) != 0 ||
        SerializeF32s(bEscribe, m_bisagra1, 3, flujo) != 0 ||
        SerializeF32s(bEscribe, m_bisagra2, 3, flujo) != 0 ||
        SerializeF32s(bEscribe, m_centroCaja, 3, flujo) != 0 ||
        SerializeU32(bEscribe, &m_anguloHoja1, flujo) != 0 ||
        SerializeU32(bEscribe, &m_anguloHoja2, flujo) != 0 ||
        SerializeByteConRelleno(bEscribe, &m_ocultarInvertido, flujo) != 0 ||
        SerializeF32(bEscribe, &m_longitudHoja, flujo) != 0 ||
        SerializeF32(bEscribe, &m_alturaPuerta, flujo) != 0) {
        if (!bEscribe) Limpia();
        m_valido = 0;
        return 1;
    }
    return 0;
}

// --- VolumenLinea ----------------------------------------------------------------------------

int32_t VolumenLinea::SetLinea(CBicho* bicho, float x, float y, float z, int32_t escenario) {
    Libera();
    ClearComun();
    m_valido = 1;
    m_pBicho = nullptr;
    m_escenarioExtremo = -1;
    if (bicho) {
        m_pBicho = bicho;
        m_extremo[0] = x, m_extremo[1] = y, m_extremo[2] = z;
        m_escenarioExtremo = escenario;
        SetPosicion(bicho->GetPosicion(), 0.0f);
    }
    return 0;
}

bool VolumenLinea::GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) {
    if (!m_valido || !m_pBicho) return false;
    const float* a = m_pBicho->GetPosicion();
    const float* b = m_extremo;
    const float x = -(b[1] - a[1]), y = b[0] - a[0], l = std::sqrt(x * x + y * y);
    const float nx = l > 0 ? 8 * x / l : 0.0f, ny = l > 0 ? 8 * y / l : 0.0f;
    const CPunto3D p[4] = {{a[0] + nx, a[1] + ny, a[2] + 20},
                           {a[0] - nx, a[1] - ny, a[2] + 20},
                           {b[0] - nx, b[1] - ny, b[2]},
                           {b[0] + nx, b[1] + ny, b[2]}};
    return ProyectaContorno(camara, p, 4, contorno);
}

bool VolumenLinea::TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t*) {
    CPoligono2DFijo c;
    return GetContorno(camara, c) && IsPuntoEnContorno(c, punto);
}

int32_t VolumenLinea::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        Libera();
        m_pBicho = nullptr;
        m_extremo[0] = m_extremo[1] = m_extremo[2] = 0.0f;
        m_escenarioExtremo = -1;
    }
    if (SerializeComun(bEscribe, flujo) != 0) return 1;
    if (!m_valido) return 0;
    if (SerializeRefBicho(bEscribe, &m_pBicho, flujo) != 0 ||
        SerializeF32s(bEscribe, m_extremo, 3, flujo) != 0 ||
        SerializeI32(bEscribe, &m_escenarioExtremo, flujo) != 0) {
        m_pBicho = nullptr;
        m_valido = 0;
        return 1;
    }
    return 0;
}
