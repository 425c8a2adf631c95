// The drop line under a hanging unit.
#include "Juego/Motores/Peaton/CSombraColgado.h"

#include "EngineGrafico/Efectos/CImagenFotograma.h"
#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Libreria/CImagenRLE16.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Plataforma/Traza.h"
#include "utils/LittleEndian.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// The four row codes: an empty row, then three rows of the line's colours (RGB565, little-endian), in
// the picture's transparent / translucent / opaque / translucent runs.
constexpr uint8_t kCodigos[25] = {0x04, 0x01, 0x02, 0x80, 0x71, 0x80, 0x71, 0x00, 0x00,
                                  0x01, 0x01, 0x00, 0x03, 0x80, 0x71, 0x80, 0xA2, 0xE0,
                                  0x40, 0x02, 0x02, 0xE0, 0x40, 0xE0, 0x40};
constexpr int32_t kModoSprite = 5;
// At about 0.766 rows per unit of height, a height of 100 gives 76.6, cut to 76 rows, and from
// roughly 522 upwards the line is held at the full 400 rows.
const float kCos40 = float(std::cos(40.0 * 3.14159265358979323846 / 180.0));

} // namespace

CSombraColgado::CSombraColgado() = default;

CSombraColgado::~CSombraColgado() {
    Free();
}

int32_t CSombraColgado::GetNumFilas(float altura) {
    const float n = altura * kCos40;
    // The negated test also catches a NaN height, so the integer conversion below receives only
    // values above 0 and below FILAS.
    if (!(n > 0.0f)) return 0;
    return n >= float(FILAS) ? FILAS : int32_t(n);
}

int32_t CSombraColgado::GetCodigoFila(int32_t u, int32_t n, int32_t fase) {
    // This test comes first so that with n = 0 no row counts as an end. The two ends are then
    // solid whatever the phase, which keeps the line's full extent visible while the dashes move.
    if (u >= n) return FILA_VACIA;
    if (u == 0 || u == n - 1) return FILA_A;
    // The remainder is taken twice because the phase goes negative and % keeps the sign: phase -2
    // at row 1 gives -1, then 7, an empty row. A cycle of eight rows holds four drawn and four
    // empty ones.
    switch (((fase + u) % 8 + 8) % 8) {
    case 0:
        return FILA_A;
    case 1:
    case 2:
        return FILA_B;
    case 3:
        return FILA_C;
    default:
        return FILA_VACIA;
    }
}

int32_t CSombraColgado::Init(const float* suelo, int32_t escenario, float altura) {
    // Free looks the drawable's scenario up through m_escenario, so the old line has to go before
    // that field is overwritten.
    if (m_creada) Free();
    std::memcpy(m_pos, suelo, sizeof m_pos);
    m_escenario = escenario;
    m_altura = altura;
    // Set before anything is built, since Free does nothing without it. A line whose graphics
    // could not be made still counts as created, and Init returns 0 for it too.
    m_creada = true;
    BuildGraficos();
    FillFilas();
    plat::Traza("SombraColgado: linea de %d filas en el escenario %d%s", GetNumFilas(altura), escenario,
                m_dibujable ? "" : " (sin dibujo)");
    return 0;
}

void CSombraColgado::BuildGraficos() {
    if (!m_imagen) {
        m_imagen.reset(new (std::nothrow) CImagenRLE16);
        if (m_imagen && CImagenRLE16::CreateRLE(*m_imagen, ANCHO, FILAS, BYTES_DATOS) == 0)
            std::memcpy(m_imagen->GetDatos(), kCodigos, sizeof kCodigos);
        else
            m_imagen.reset();
    }
    // The drawn picture is made only when the rows exist. CopiaDibujo relies on this: it tests
    // m_dibujo and then reads m_imagen unchecked.
    if (m_imagen && !m_dibujo) {
        m_dibujo.reset(new (std::nothrow) CImagenFotograma);
        if (m_dibujo && m_dibujo->Create(ANCHO, FILAS) != 0) m_dibujo.reset();
    }
    if (!m_dibujable) {
        // Headless, or a scenario without graphics: the line simply is not drawn.
        m_escenarioGrafico = GetEscenarioGraficoAnimacion(m_escenario);
        m_dibujable = m_escenarioGrafico ? m_escenarioGrafico->CreateDibujable(0) : nullptr;
        if (m_dibujable) {
            for (int k = 0; k < 3; ++k)
                m_dibujable->m_pos[k] = m_dibujable->m_posDibujo[k] = m_pos[k];
            // A drawable without room for its element is given back at once, so a non-null
            // m_dibujable has its element slot and its cylinder.
            if (m_dibujable->SetNumElementos(1) != 0) {
                m_escenarioGrafico->DestroyDibujable(m_dibujable);
                m_dibujable = nullptr;
            } else {
                m_dibujable->m_contorno.SetCilindro(5.0f, m_altura);
            }
        }
    }
    if (m_dibujo && m_dibujable) {
        auto* sprite = new (std::nothrow) CSpriteEfecto(kModoSprite, 1.0f);
        if (sprite) {
            sprite->SetImagen(m_dibujo.get());
            m_dibujable->SetElemento(sprite, 0);
        }
    }
    // The ground marker does not depend on the line's picture or drawable; if it cannot be opened
    // the line goes on without it.
    m_marca.reset(new (std::nothrow) CAnimador2d);
    if (m_marca && m_marca->Open(m_escenario, 20.0f, 0.0f, "LPBASE.AN2") != 0) m_marca.reset();
    if (m_marca) {
        m_marca->SetPosicion(m_pos, m_escenario);
        m_marca->SetCapa(1);
    }
}

void CSombraColgado::FillFilas() {
    if (!m_imagen || !m_imagen->GetDatos()) return;
    const int32_t n = GetNumFilas(m_altura);
    // The bottom row of the line sits on the ground point.
    m_imagen->m_hotX = 2;
    // Row 0 is the top and row n - 1 the ground: a height of 100 gives 76 rows and a hot spot at
    // row 75. With no rows it is -1 and the whole picture is empty.
    m_imagen->m_hotY = n - 1;
    // The block starts with one 32-bit offset per row. Animating the line rewrites only these
    // offsets, and the 400 rows share the four codes stored once in the data.
    uint8_t* offsets = m_imagen->GetBloque();
    for (int32_t u = 0; u < FILAS; ++u)
        le::Store32(offsets + size_t(u) * 4, uint32_t(GetCodigoFila(u, n, m_fase)));
    CopiaDibujo();
    if (m_dibujable) m_dibujable->m_mascaraActualizadas = 0;
}

void CSombraColgado::CopiaDibujo() {
    if (!m_dibujo) return;
    m_dibujo->m_hotX = m_imagen->m_hotX;
    m_dibujo->m_hotY = m_imagen->m_hotY;
    for (int32_t u = 0; u < FILAS; ++u) {
        auto* fila = reinterpret_cast<uint16_t*>(m_dibujo->GetPixelsFila(uint32_t(u)));
        std::fill(fila, fila + ANCHO, uint16_t(0));
        const uint8_t* fin = nullptr;
        const uint8_t* p = m_imagen->GetFila(u, &fin);
        // The runs cycle empty, translucent, solid, translucent; added, a translucent pixel is a solid one.
        int32_t x = 0;
        for (int32_t clase = 0; p && p < fin && x < ANCHO; clase = (clase + 1) & 3) {
            // The run is clipped to what is left of the row, so a count of 3 at x = 2 writes two
            // pixels and never passes ANCHO.
            const int32_t n = std::min<int32_t>(*p++, ANCHO - x);
            if (clase == 0) {
                x += n;
                continue;
            }
            // Each pixel takes two bytes; a run whose pixels would pass the end of the data ends
            // the row, and the rest stays black.
            if (fin - p < n * 2) break;
            for (int32_t k = 0; k < n; ++k, p += 2)
                fila[x++] = le::Load16(p);
        }
    }
    m_dibujo->MarcaCambio();
}

void CSombraColgado::SetPosicion(const float* suelo) {
    if (!m_imagen || !m_dibujable) return;
    std::memcpy(m_pos, suelo, sizeof m_pos);
    for (int k = 0; k < 3; ++k)
        m_dibujable->m_pos[k] = m_dibujable->m_posDibujo[k] = m_pos[k];
    if (m_marca) m_marca->SetPosicion(m_pos, m_escenario);
}

// Only the height and the contour cylinder change here; the rows follow at the next Update,
// through FillFilas.
void CSombraColgado::SetAltura(float altura) {
    if (!m_imagen || !m_dibujable) return;
    m_altura = altura;
    m_dibujable->m_contorno.SetCilindro(5.0f, altura);
}

void CSombraColgado::Update() {
    // Lowering the phase by 2 moves the pattern two rows towards the ground, so it repeats every
    // four updates. Free leaves the phase as it is.
    m_fase -= 2;
    FillFilas();
    if (m_marca) m_marca->Update();
}

void CSombraColgado::Free() {
    if (!m_creada) return;
    // Only through the scenario that still holds it: one freed meanwhile took its drawables with it.
    CEscenarioGrafico* g = GetEscenarioGraficoAnimacion(m_escenario);
    // The scenario is looked up again and compared with the remembered one, so a stale pointer is
    // never called. The drawable goes before m_dibujo, because its sprite was handed that picture.
    if (g && g == m_escenarioGrafico && m_dibujable) g->DestroyDibujable(m_dibujable);
    m_dibujable = nullptr;
    m_escenarioGrafico = nullptr;
    m_imagen.reset();
    m_dibujo.reset();
    m_marca.reset();
    m_creada = false;
}
