// The world's impact step: the striking impacts find the enemy units in their band, every impact takes
// its step, the finished ones are deleted.
#include "Juego/Efectos/ImpactosMundo.h"

#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Mundo/CImpactoBala.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Plataforma/Traza.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {
// Steps the world's bullet impacts and hurts the enemies they touch. UpdateImpactos walks the
// list, and for a striking impact TestImpacto picks candidates by height and side, tests each by
// its shape and passes those touched to AplicaImpacto, which spends the impact's hits. This height
// is the reach above the target point.
constexpr float ALTURA_IMPACTO = 15.0f;
constexpr int32_t CAUSA_METRALLETA = 6;
} // namespace

bool IsBandoEnemigoImpacto(const CImpactoBala& i, const CBicho* b) {
    return b && IsBandoEnemigo(i.bando, b->GetBando());
}

bool IsPuntoEnFranja(const CImpactoBala& i, const float* p) {
    if (!i.trayectoria || i.numPuntos < 2 || !p) return false;
    for (int32_t k = 0; k + 1 < i.numPuntos; k++) {
        const float* a = i.trayectoria + size_t(k) * 3;
        const float* b = a + 3;
        const double abx = double(b[0]) - a[0], aby = double(b[1]) - a[1];
        const double apx = double(p[0]) - a[0], apy = double(p[1]) - a[1];
        const double l2 = abx * abx + aby * aby;
        // t is where p falls along the segment, 0 at a and 1 at b; beyond either end the distance
        // is taken to that end. A segment of no length counts as its point a.
        const double t = l2 > 0.0 ? (apx * abx + apy * aby) / l2 : 0.0;
        double d2;
        if (l2 <= 0.0 || t < 0.0) {
            d2 = apx * apx + apy * apy;
        } else if (t > 1.0) {
            const double bx = double(p[0]) - b[0], by = double(p[1]) - b[1];
            d2 = bx * bx + by * by;
        } else {
            // The cross product gives the distance to the line. From (0, 0) to (100, 0) with p at
            // (50, 8), c = -800 and d2 = 640000 / 10000 = 64, inside. At exactly 10 the point is
            // outside.
            const double c = apx * aby - apy * abx;
            d2 = c * c / l2;
        }
        if (d2 < 100.0) return true;
    }
    return false;
}

bool IsContornoEnFranja(const CImpactoBala& i, CBicho* b) {
    if (!i.trayectoria || i.numPuntos < 1 || !b || !b->GetVolumenColision() || !i.tirador) return false;
    const float* t = i.tirador->GetPosicion();
    const int32_t n = i.numPuntos;
    CPoligonoAristas banda;
    if (banda.Resize(n * 2) != 0) return false;
    for (int32_t k = 0; k < n; k++) {
        const float* p = i.trayectoria + size_t(k) * 3;
        double ux = double(t[0]) - p[0], uy = double(t[1]) - p[1];
        const double uz = double(t[2]) - p[2];
        // The height counts in the length: a shooter 30 away and 40 higher gives l = 50 and an
        // offset of 6, not 10.
        const double l = std::sqrt(ux * ux + uy * uy + uz * uz);
        if (l > 0.0) ux /= l, uy /= l;
        banda[k].x = float(p[0] + 10.0 * ux);
        banda[k].y = float(p[1] + 10.0 * uy);
        // The far edge is filled backwards so that the outline closes as a ring: with three
        // points, k = 0 fills 0 and 5, and k = 2 fills 2 and 3.
        banda[2 * n - 1 - k].x = float(p[0] - 10.0 * ux);
        banda[2 * n - 1 - k].y = float(p[1] - 10.0 * uy);
    }
    banda.Prepare();
    const float* q = b->GetPosicion();
    const CPoligonoAristas& huella =
        b->GetVolumenColision()->GetPoligonoMundo({q[0], q[1], q[2]}, b->GetAngulo());
    return IntersectPoligonos(banda, huella);
}

void AplicaImpacto(CImpactoBala& i, CBicho* b) {
    if (!b || (b->GetFlags(11) & EST_SIN_IMPACTOS_BALA) || i.modo != CImpactoBala::MODO_TRAYECTORIA ||
        b->GetTipoObjeto() == TPB_CAJA)
        return;
    // A hiding place is struck through the occupants it shelters, which it does not tell here.
    if (b->GetTipoObjeto() == TPB_ESCONDITE || b->GetTipoObjeto() == TPB_ESCONDITEFOSA) return;
    // With two hits left and three units touched, the first two in list order are hurt and the
    // third is turned away here.
    if (i.golpesRestantes <= 0) return;
    CDatosImpacto datos;
    datos.causa.Set(CAUSA_METRALLETA, -1, nullptr);
    CDummy* dummy = i.desdeDummy && i.tirador ? GetDummyBicho(i.tirador) : nullptr;
    // The source is either the dummy or the shooter, not both.
    datos.fuente = dummy ? nullptr : i.tirador;
    datos.fuenteDummy = dummy;
    if (i.tirador) {
        std::memcpy(datos.pos, i.tirador->GetPosicion(), sizeof datos.pos);
        datos.sector = i.tirador->GetSector();
    }
    plat::Traza("Impacto de rafaga de %s alcanza a %s", i.tirador ? i.tirador->GetNombre() : "-",
                b->GetNombre());
    b->RecibeMensaje(MSG_IMPACTO, &datos);
    i.aplicado = 1;
    i.golpesRestantes--;
}

void TestImpacto(CMundo& mundo, CImpactoBala& impacto) {
    const float base = impacto.objetivo[2];
    const float techo = base + ALTURA_IMPACTO;
    // A unit hurt may leave the list: the candidates are taken first.
    std::vector<CBicho*> candidatos;
    CIteradorLista<CBicho*> it;
    for (it.Begin(&mundo.GetLista(CMundo::CAT_CHOC).GetElementos(), true); !it.IsFin(); it.Next()) {
        CBicho* b = it.GetActual();
        CForma* v = b ? b->GetVolumenColision() : nullptr;
        if (!v || !b->GetSector()) continue;
        const float z = b->GetPosicion()[2];
        // The unit's span must meet the band from base to base + 15. With base 0, a unit at 12 is
        // in, one at 20 is out, and one at -10 is in only if it is at least 10 tall.
        if (z > techo || z + v->altura < base || !IsBandoEnemigoImpacto(impacto, b)) continue;
        candidatos.push_back(b);
    }
    for (CBicho* b : candidatos) {
        const CForma* v = b->GetVolumenColision();
        // A cylinder is tested by its centre alone, a polygon by its whole footprint; other shapes
        // are not struck.
        const bool tocado = v->tipo == CForma::TIPO_CILINDRO   ? IsPuntoEnFranja(impacto, b->GetPosicion())
                            : v->tipo == CForma::TIPO_POLIGONO ? IsContornoEnFranja(impacto, b)
                                                               : false;
        if (tocado) AplicaImpacto(impacto, b);
    }
}

void UpdateImpactos(CMundo& mundo) {
    CLista<CImpactoBala*>& lista = mundo.GetListasMundo().impactos;
    std::vector<CImpactoBala*> terminados;
    CIteradorLista<CImpactoBala*> it;
    for (it.Begin(&lista, true); !it.IsFin(); it.Next()) {
        CImpactoBala* i = it.GetActual();
        // The strike comes before the step, so an impact that finishes in this tick still hits.
        if (i->IsImpactando()) TestImpacto(mundo, *i);
        i->Update();
        if (i->terminado) terminados.push_back(i);
    }
    // Deleted after the walk, so the iterator does not lose the element it stands on.
    for (CImpactoBala* i : terminados) {
        lista.Remove(i);
        i->Free();
        delete i;
    }
}
