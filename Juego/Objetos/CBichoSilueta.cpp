// The virtual selection silhouette: an empty sprite in the top drawing layer shaped like the unit's
// selection zone, whose glow outlines the zone over whatever scenery stands in front of it.
#include <new>
#include <vector>

#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Volumenes/VolumenesCirculo.h"
#include "Juego/Volumenes/VolumenesEscala.h"
#include "Juego/Volumenes/VolumenesPared.h"
#include "Juego/Volumenes/VolumenesPoligono.h"
#include "Plataforma/Traza.h"

namespace {

constexpr const char* LIBRERIA_SILUETA = "SILUETAVOID.AN2";
constexpr int32_t CAPA_SILUETA = 4;

// Holds either a circle, described by `radio`, or a polygon, whose `puntos` is a flat run of x, y
// pairs: four corners make eight floats. `altura` serves both.
struct CFormaSilueta {
    bool circulo = false;
    float radio = 0.0f, altura = 0.0f;
    std::vector<float> puntos;
    bool anguloPropio = false; // the shape's own angle, not the unit's
};

void Cuadro(CFormaSilueta& f, std::initializer_list<float> p, float altura) {
    f.puntos.assign(p);
    f.altura = altura;
}

// False for a zone kind that has no outline to take.
bool FormaDe(const CVolumenEspecial& zona, CFormaSilueta& f) {
    // The kind number alone picks the class to cast to, and static_cast checks nothing at run
    // time, so each case must name the class that reports that number.
    switch (zona.GetTipo()) {
    case 3: {
        const auto& z = static_cast<const Poly3d&>(zona);
        const CPoligono2D& p = z.GetPoligono();
        // Refused before any corner is copied: an empty polygon, or one with more corners than the
        // sprite takes.
        if (p.GetNum() < 1 || p.GetNum() > CAnimador2d::MAX_PUNTOS) return false;
        for (int32_t i = 0; i < p.GetNum(); ++i) {
            f.puntos.push_back(p[i].x);
            f.puntos.push_back(p[i].y);
        }
        f.altura = z.GetAlturaPrisma();
        return true;
    }
    case 7: {
        const auto& z = static_cast<const VolumenCilindro&>(zona);
        f.circulo = true;
        f.radio = z.GetRadioCilindro();
        f.altura = z.GetAlturaCilindro();
        return true;
    }
    case 13:
        f.circulo = true;
        f.radio = float(static_cast<const Charco&>(zona).GetRadioCharco());
        f.altura = 1.0f;
        return true;
    case 4: {
        const auto& z = static_cast<const LinExtru&>(zona);
        const float r = z.GetAnchDer(), l = z.GetAnchIzq(), d = z.GetDespAtras();
        // The quad is 2 deep along x, moved back by d, and reaches r to one side and l to the
        // other: with r = 2, l = 3, d = 0.5 it spans x from -1.5 to 0.5 and y from -2 to 3.
        Cuadro(f, {1 - d, -r, 1 - d, l, -1 - d, l, -1 - d, -r}, z.GetAlturaLinExtru());
        return true;
    }
    case 11: {
        const auto& z = static_cast<const Escala&>(zona);
        const float w = z.GetSemiAnchura();
        Cuadro(f, {1, -w, 1, w, -1, w, -1, -w}, z.GetAlturaEscala());
        return true;
    }
    case 15: {
        const auto& z = static_cast<const CharcoRectangular&>(zona);
        const float a = float(z.GetAncho()), h = float(z.GetAlto());
        Cuadro(f, {-a / 2, -h / 2, a / 2, -h / 2, a / 2, h / 2, -a / 2, h / 2}, 1.0f);
        f.anguloPropio = true;
        return true;
    }
    case 16: {
        const float r = float(static_cast<const CircularVertical&>(zona).GetRadioDisco());
        // The upright disc becomes a strip as long as its diameter and 1 deep: a radius of 3 gives
        // 6 by 1, with height 3.
        Cuadro(f, {-r, -0.5f, r, -0.5f, r, 0.5f, -r, 0.5f}, r);
        f.anguloPropio = true;
        return true;
    }
    default:
        return false;
    }
}

} // namespace

void CBicho::UpdateSilueta() {
    if (!m_pZonaSeleccion) return;
    delete m_pSilueta;
    // Cleared at once because the exits below leave the unit without a silhouette, and the pointer
    // must not keep the deleted one.
    m_pSilueta = nullptr;
    CFormaSilueta forma;
    if (!FormaDe(*m_pZonaSeleccion, forma)) return;
    auto* s = new (std::nothrow) CAnimador2d;
    if (!s) return;
    s->SetGlowContorno(true);
    const int32_t r = forma.circulo ? s->Open(m_escenario, forma.radio, forma.altura, LIBRERIA_SILUETA)
                                    : s->OpenConPoligono(m_escenario, int32_t(forma.puntos.size() / 2),
                                                         forma.puntos.data(), forma.altura, LIBRERIA_SILUETA);
    if (r != 0) {
        plat::Traza("Bicho %s: no se abre la silueta %s", GetNombre(), LIBRERIA_SILUETA);
        delete s;
        return;
    }
    // Stored only once it has opened, and before ColocaSilueta, which does nothing while the
    // pointer is null.
    m_pSilueta = s;
    ColocaSilueta();
    s->SetVisible(true);
    s->SetCapa(CAPA_SILUETA);
    // The mode goes into the saved record, and 2 is what lets RestauraSilueta build a missing
    // silhouette again.
    m_modoSilueta = 2;
}

void CBicho::ColocaSilueta() {
    if (!m_pSilueta) return;
    const CVolumenEspecial* zona = m_pZonaSeleccion;
    const bool fija = zona && zona->IsFija();
    // A fixed zone gives its own place and scenario; otherwise, or with no zone, the silhouette
    // takes the unit's.
    const float* pos = fija ? zona->GetPosicion() : m_pos;
    uint32_t angulo = fija ? 0u : m_angulo;
    // Kinds 15 and 16 turn by the zone's angle whether fixed or not, so this must come after the
    // choice above and override it.
    if (zona && (zona->GetTipo() == 15 || zona->GetTipo() == 16)) angulo = zona->GetAngulo();
    m_pSilueta->SetPosicion(pos, fija ? zona->GetEscenario() : m_escenario);
    m_pSilueta->SetAngulo(angulo);
}

void CBicho::RestauraSilueta() {
    // The saved record holds the shape, place and layer; that its glow is an outline is not part of it.
    if (m_pSilueta)
        m_pSilueta->SetGlowContorno(true);
    else if (m_modoSilueta == 2)
        UpdateSilueta();
}
