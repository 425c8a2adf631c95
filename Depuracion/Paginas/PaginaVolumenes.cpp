// The special volumes page: the outlines the camera picks against, of the selectable entities (also those
// of the scenarios drawn with the view's, in yellow) and of the map's areas; with its options the hidden
// ones darkened, their circles and their corners.
#include "Depuracion/Paginas/DibujoPaginas.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Mundo/CMapaMundo.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Volumenes/CAreaBase.h"
#include "Juego/Volumenes/VolumenesBasicos.h"
#include "Sonido/CLienzoDebug.h"
#include "utils/Geometria/CPoligono2D.h"

#include <cmath>
#include <vector>

namespace {

void CirculoPlano(const CContextoPagina& c, const int32_t centro[2], int32_t radio, uint32_t color,
                  int32_t n) {
    int32_t previo[2];
    for (int32_t i = 0; i <= n; ++i) {
        const float a = 6.2831853f * float(i) / float(n);
        const int32_t p[2] = {centro[0] + int32_t(std::lround(float(radio) * std::cos(a))),
                              centro[1] + int32_t(std::lround(float(radio) * std::sin(a)))};
        if (i > 0) c.lienzo->Linea(previo[0], previo[1], p[0], p[1], color);
        previo[0] = p[0];
        previo[1] = p[1];
    }
}

// A volume's outline; unless `soloContorno`, with the options' occlusion colour, circle and corners. The
// volume of an item of a scenario drawn with the view's is yellow whatever its occlusion.
void DrawVolumen(const CContextoPagina& c, CVolumenEspecial& v, uint32_t color, bool soloContorno = false,
                 bool adicional = false, const CAreaBase* area = nullptr) {
    const CProyeccion* camara = c.vista->GetProyeccion3D();
    CPoligono2DFijo contorno;
    if (!camara || !v.GetContorno(*camara, contorno) || contorno.GetNum() == 0) return;
    const bool ocluidas = !soloContorno && c.IsOpcion(0), esferas = !soloContorno && c.IsOpcion(1);
    if (ocluidas && v.IsOculto(*camara)) color = ColorDebug(100, 0, 0);
    if (adicional) color = ColorDebug(255, 255, 0);
    DrawPoligonoPlano(c, contorno.GetPuntos(), contorno.GetNum(), color);
    if (esferas) {
        // The pick circle is kept in plane units about its plane centre; an area's is its own.
        int32_t radio = 0, centro[2] = {};
        if (area)
            area->GetRadioPantalla(*camara, &radio, centro);
        else
            v.GetRadioPantalla(*camara, &radio, centro);
        int32_t s[2];
        PlanoAPantalla(c, float(centro[0]), float(centro[1]), s);
        CirculoPlano(c, s, int32_t(float(radio) * c.GetZoom()), ColorDebug(0, 100, 100), 20);
    }
    if (ocluidas && esferas) {
        std::vector<CPunto3D> vertices(size_t(std::max(0, v.GetNumVertices())));
        if (vertices.empty()) return;
        v.GetVertices(vertices.data(), *camara);
        for (const CPunto3D& p : vertices) {
            const float w[3] = {p.x, p.y, p.z};
            int32_t s[2];
            if (c.ProyectaEntero(w, s)) CirculoPlano(c, s, 2, ColorDebug(255, 0, 0), 5);
        }
    }
}

// Around the unit named TURVANO, what it finds of interest within 400 units, outlined in green, and the
// cone it looks in.
void DrawInteres(const CContextoPagina& c, CMundo& mundo) {
    CBicho* turvano = mundo.FindBicho("TURVANO");
    if (!turvano) return;
    constexpr float kRadio = 400.0f;
    CLista<CBicho*> cercanos;
    mundo.FindBichosCercanos(cercanos, turvano, kRadio, ~0u, ~0u, ~0u, true);
    ParaCada(cercanos, [&](CBicho* b) {
        CVolumenEspecial* v = b ? b->GetZonaSeleccion() : nullptr;
        if (v && b->GetEscenario() == c.GetEscenario()) DrawVolumen(c, *v, ColorDebug(0, 255, 0), true);
    });
    cercanos.Clear();
    const float* p = turvano->GetPosicion();
    const uint32_t h = mundo.GetAnguloBichosInteresantes();
    for (const uint32_t a : {turvano->GetAngulo() - h, turvano->GetAngulo() + h}) {
        const float r = float(double(a) * 3.14159265358979323846 / 2147483648.0);
        const float fin[3] = {p[0] + kRadio * std::cos(r), p[1] + kRadio * std::sin(r), p[2]};
        DrawLineaMundo(c, p, fin, ColorDebug(0, 128, 255));
    }
}

} // namespace

void PaginaVolumenes(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    if (!mundo || !c.vista || !c.lienzo) return;
    const int32_t esc = c.GetEscenario();
    for (const uint32_t lista : {uint32_t(CMundo::CAT_SELP), uint32_t(CMundo::CAT_SELE)})
        ParaCada(mundo->GetLista(lista).GetElementos(), [&](CBicho* b) {
            CVolumenEspecial* v = b ? b->GetZonaSeleccion() : nullptr;
            if (!v) return;
            const bool adicional = b->GetEscenario() != esc && IsEscenarioAdicional(c, b->GetEscenario());
            if (b->GetEscenario() == esc || adicional)
                DrawVolumen(c, *v, ColorDebug(0, 255, 255), false, adicional);
        });
    if (c.IsOpcion(2)) DrawInteres(c, *mundo);
    // The world's second bodies, by the scenario of the sector they stand in.
    ParaCada(mundo->GetListasMundo().dummiesEnMundo.GetElementos(), [&](CDummy* d) {
        if (d && d->seleccion && GetEscenarioSector(d->sector) == esc)
            DrawVolumen(c, *d->seleccion, ColorDebug(0, 255, 255));
    });
    for (const std::unique_ptr<CAreaBase>& a : GetMapaMundo().areas)
        if (a && a->GetVolumen() && a->GetEscenario() == esc)
            DrawVolumen(c, *a->GetVolumen(), ColorDebug(0, 255, 255), false, false, a.get());
}
