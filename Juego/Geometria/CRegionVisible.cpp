// Visibility test of an additional region.
#include "Juego/Geometria/CRegionVisible.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

void CRegionVisible::Load(const CNodoEtiqueta* nodo) {
    if (!nodo) return;
    if (const CNodoEtiqueta* a = nodo->GetHijo("ANGULOS_VISIBLE"); a && a->GetNumItems() >= 2) {
        anguloDesde = GradosAAngulo(a->GetItem(0)->ToFloat());
        anguloHasta = GradosAAngulo(a->GetItem(1)->ToFloat());
        bAngulos = true;
    }
    bool hayPuntos = false;
    if (const CNodoEtiqueta* zs = nodo->GetHijo("ZONASELECCION")) {
        for (int i = 0; i < zs->GetNumItems(); ++i) {
            const CNodoEtiqueta* e = zs->GetItem(i);
            const CNodoEtiqueta* vista = e ? e->GetHijo("VISTA") : nullptr;
            const CNodoEtiqueta* poly = e ? e->GetHijo("POLY") : nullptr;
            if (!vista || !poly) continue;
            const int32_t v = vista->ToInt();
            if (v < 0 || v >= NUM_VISTAS || poly->GetNumItems() <= 0) continue;
            auto p = std::make_unique<CPoligono2D>();
            if (p->Resize(poly->GetNumItems())) continue;
            for (int k = 0; k < poly->GetNumItems(); ++k) {
                float xy[2] = {0.0f, 0.0f};
                poly->GetItem(k)->ToPunto(xy);
                (*p)[k] = {xy[0], xy[1]};
            }
            seleccion[v] = std::move(p);
            hayPuntos = true;
        }
    }
    bSeleccionDecide = nodo->GetInt("ZONA_SELECCION_DETERMINA_VISIBILIDAD", 0) != 0 && hayPuntos;
    if (const CNodoEtiqueta* r = nodo->GetHijo("RECTA_SEPARADORA"); r && r->GetNumItems() >= 2) {
        r->GetItem(0)->ToPunto(rectaA);
        r->GetItem(1)->ToPunto(rectaB);
        bRecta = true;
    }
    if (const CNodoEtiqueta* z = nodo->GetHijo("RANGO_ZETAS"); z && z->GetNumItems() >= 2) {
        zMin = z->GetItem(0)->ToFloat();
        zMax = z->GetItem(1)->ToFloat();
        bRangoZ = true;
    }
}

bool CRegionVisible::IsVisible(const float* p, const CProyeccion* proyeccion, int32_t vista) const {
    if (!(bRecta && bRangoZ) && !bSeleccionDecide) return true;
    bool resultado = true;
    if (!bSeleccionDecide && bRangoZ && (p[2] < zMin || p[2] > zMax)) resultado = false;
    if (bSeleccionDecide && vista >= 0 && vista < NUM_VISTAS && seleccion[vista] && proyeccion) {
        float s[2];
        proyeccion->TransformPunto2D(s, p);
        return seleccion[vista]->IsPuntoDentro(s[0], s[1]);
    }
    if (bRecta) {
        const float lado =
            (rectaB[1] - rectaA[1]) * (p[0] - rectaA[0]) + (rectaA[0] - rectaB[0]) * (p[1] - rectaA[1]);
        if (!(lado >= 0.0f)) return false;
    }
    return resultado;
}
