// Water currents of scenario descriptions.
#include "Juego/Geometria/Corrientes.h"

#include "Juego/Geometria/CEscenario.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// One "LINEAS" segment, parsed once so that the loop over sectors need not read the tags again.
// The current runs from p0 to p1, so swapping the ends reverses it, and the z values are read but
// take no part in distance or direction.
struct CTramoCorriente {
    float p0[3], p1[3];
    float velocidad;
};

void AplicaZona(const CNodoEtiqueta* entrada, CEscenario* escenario) {
    const CNodoEtiqueta* corriente = entrada->GetHijo("CORRIENTE");
    if (!corriente || !entrada->GetHijo("ZONA") || corriente->GetNumItems() < 1) return;
    char nombre[64];
    entrada->GetCadena("ZONA", nombre, sizeof(nombre), "");
    const int32_t zona = escenario->FindZona(nombre);
    if (zona < 0) return;
    char tipo[50] = "";
    corriente->GetItem(0)->ToCadena(tipo, sizeof(tipo));
    const CNodoEtiqueta* p = corriente->GetNumItems() > 1 ? corriente->GetItem(1) : nullptr;
    const bool desdePunto = std::strcmp(tipo, "DESDE_PUNTO") == 0;
    if (!desdePunto && std::strcmp(tipo, "DIRECCION_CONSTANTE") != 0) return;
    float origen[3] = {}, p0[3] = {}, p1[3] = {};
    // Without a second item the speed stays 0, and AplicaLineas treats such a sector as still
    // having no current.
    float velocidad = 0.0f;
    if (p) {
        p->GetVector3("XYZ", origen, 0.0f, 0.0f, 0.0f);
        p->GetVector3("P0", p0, 0.0f, 0.0f, 0.0f);
        p->GetVector3("P1", p1, 0.0f, 0.0f, 0.0f);
        velocidad = p->GetFloat("VEL", 0.0f);
    }
    const uint8_t constante = GetDireccionCorriente(p1[0] - p0[0], p1[1] - p0[1]);
    for (uint32_t i = 0; i < escenario->GetNumSectores(); ++i) {
        CSector* s = escenario->GetSectorPorNumero(i);
        if (!IsSectorEnZona(s, zona)) continue;
        s->velocidadCorriente = velocidad;
        // The flow points away from origen: with origen (0, 0), a sector at (0, 10) gets 64, a
        // quarter turn.
        s->direccionCorriente =
            desdePunto ? GetDireccionCorriente(s->cx - origen[0], s->cy - origen[1]) : constante;
    }
}

// Distance in the plane from (cx, cy) to the segment, chosen by where the point projects. For a
// segment from (0, 0) to (10, 0), the point (3, 4) has punto 30 and cruz 40, giving 40 / 10 = 4,
// while (-3, 4) has punto -30 and takes the distance to p0, 5.
float DistanciaTramo(const CTramoCorriente& t, float cx, float cy) {
    const double dx = double(t.p1[0]) - t.p0[0], dy = double(t.p1[1]) - t.p0[1];
    const double vx = double(cx) - t.p0[0], vy = double(cy) - t.p0[1];
    const double punto = vx * dx + vy * dy, cruz = vy * dx - vx * dy;
    const double largo2 = dx * dx + dy * dy;
    if (punto < 0.0) return float(std::sqrt(vx * vx + vy * vy));
    if (punto > largo2) return float(std::hypot(double(cx) - t.p1[0], double(cy) - t.p1[1]));
    // A segment of zero length gives 0 / 0 here, and the finite test then falls back to the
    // distance to p0.
    const double d = std::fabs(cruz) / std::sqrt(largo2);
    return std::isfinite(d) ? float(d) : float(std::sqrt(vx * vx + vy * vy));
}

void AplicaLineas(const CNodoEtiqueta* lineas, CEscenario* escenario) {
    std::vector<CTramoCorriente> tramos;
    for (int i = 0; i < lineas->GetNumItems(); ++i) {
        const CNodoEtiqueta* e = lineas->GetItem(i);
        if (!e) continue;
        CTramoCorriente t;
        e->GetVector3("P0", t.p0, 0.0f, 0.0f, 0.0f);
        e->GetVector3("P1", t.p1, 0.0f, 0.0f, 0.0f);
        t.velocidad = e->GetFloat("VEL", 0.0f);
        tramos.push_back(t);
    }
    if (tramos.empty()) return;
    for (uint32_t i = 0; i < escenario->GetNumSectores(); ++i) {
        CSector* s = escenario->GetSectorPorNumero(i);
        if (s->velocidadCorriente != 0.0f ||
            (s->medio != MEDIO_AGUA && s->medio != MEDIO_ORILLA && s->medio != MEDIO_SUBMARINO))
            continue;
        const CTramoCorriente* mejor = nullptr;
        float distancia = FLT_MAX;
        for (const CTramoCorriente& t : tramos) {
            const float d = DistanciaTramo(t, s->cx, s->cy);
            // The test on mejor takes the first segment whatever its distance, so mejor is set
            // after the loop. Equal distances keep the earlier entry.
            if (!mejor || d < distancia) {
                mejor = &t;
                distancia = d;
            }
        }
        s->velocidadCorriente = mejor->velocidad;
        s->direccionCorriente =
            GetDireccionCorriente(mejor->p1[0] - mejor->p0[0], mejor->p1[1] - mejor->p0[1]);
    }
}

} // namespace

uint8_t GetDireccionCorriente(float dx, float dy) {
    // Scales pi to 2^31 and keeps the top byte: (0, -1) gives -2^30, which wraps to 0xC0000000, so
    // 192. The step through int64_t is needed because a negative double cannot be converted
    // straight to an unsigned type with a defined result.
    const double binario = std::atan2(double(dy), double(dx)) * 2147483648.0 / M_PI;
    if (!std::isfinite(binario)) return 0;
    return uint8_t(uint32_t(int64_t(binario)) >> 24);
}

void AplicaCorrientes(const CNodoEtiqueta* nodo, CEscenario* escenario) {
    if (!nodo || !escenario) return;
    if (const CNodoEtiqueta* zonas = nodo->GetHijo("ZONAS"))
        for (int i = 0; i < zonas->GetNumItems(); ++i)
            if (const CNodoEtiqueta* e = zonas->GetItem(i)) AplicaZona(e, escenario);
    // This must come after the zones: run first, its values would be overwritten by AplicaZona,
    // which does not look at the speed already there.
    if (const CNodoEtiqueta* lineas = nodo->GetHijo("LINEAS")) AplicaLineas(lineas, escenario);
}
