// Water entry points and cover spots, answered by walking sector outlines and rings of neighbouring
// sectors; nothing is kept between calls.
#include "Juego/Geometria/PuntosAguaYCobertura.h"

#include "Juego/Geometria/CAnilloSectores.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CRecorridoSectores.h"
#include "Juego/Caminos/CCamino.h"
#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Caminos/CRellenoSectores.h"
#include "Juego/Contratos/CaminosYVistas.h"
#include "utils/Geometria/AnguloBinario.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Heading 0 points along +x and grows towards +y. A half turn is 2147483648, so the difference of
// two headings wraps by itself in 32 bits, which the angle test of BuscaPuntosAsomarse relies on.
uint32_t Rumbo(float x, float y) {
    return AnguloDesdeRadianes(float(std::atan2(double(y), double(x))));
}

// Unit direction of a border and its left normal (into the border's own sector).
bool Direccion(const CPunto2D& a, const CPunto2D& b, CPunto2D* d, CPunto2D* n) {
    const float vx = b.x - a.x, vy = b.y - a.y, l = std::sqrt(vx * vx + vy * vy);
    // Leaves d and n unwritten when the two ends coincide; without this exit the division below
    // would have a zero length. The negated form also turns away a length that is not a number.
    if (!(l > 0)) return false;
    *d = {vx / l, vy / l};
    *n = {-d->y, d->x};
    return true;
}

// Snow and shore count as land beside plain ground, so a walk over all three stays one land walk
// for GetPuntoEntradaAguaHacia.
bool IsSectorAguaTerreno(const CSector* s) {
    return s->medio == MEDIO_TIERRA || s->medio == MEDIO_NIEVE || s->medio == MEDIO_ORILLA;
}

// Carries the centre of the search through the untyped pointer of the ring filter, so it has to
// outlive the ring walk that uses it.
struct CCercania {
    CPunto3D punto;
};

bool FiltroCercano(CSector* s, void* usuario) {
    return IsSectorCercanoTransitable(s, static_cast<CCercania*>(usuario)->punto);
}

// A fence crossing into the water: the first of the fence's crossings from the element's sector that
// leads into the water sector, facing its far side; the fence stands in for the sector.
bool EntradaPorValla(const CElementoCamino& el, const CSector* agua, CPunto3D* punto, uint32_t* angulo,
                     void** objeto) {
    const CPasosSector* p = GetPasosCamino().Get(el.sector);
    // The index was stored in a path element, so it is checked against the sector's own list
    // before use; a missing entry or an index out of range gives false with no output written.
    if (!p || el.indice < 0 || el.indice >= int32_t(p->vallas.size())) return false;
    const void* valla = p->vallas[size_t(el.indice)].valla;
    for (const CEnlaceValla& x : p->vallas) {
        // The indexed entry only tells which fence is meant. The same fence may have several
        // crossings in this list, and the one ending in the water sector need not be the indexed
        // one, hence the search from the first entry.
        if (x.valla != valla || x.lejano != agua) continue;
        *punto = {x.a[0], x.a[1], x.a[2]};
        if (objeto) *objeto = const_cast<void*>(valla);
        *angulo = Rumbo(x.b[0] - x.a[0], x.b[1] - x.a[1]);
        return true;
    }
    return false;
}

} // namespace

bool IsSectorOrillaLibre(CSector* s) {
    return s && s->HasFlags(FlagSector::TRANSITABLE) && !s->HasFlags(FlagSector::FUERA_MAPA) &&
           s->medio == MEDIO_ORILLA;
}

bool IsSectorTierraTransitable(CSector* s) {
    return s && s->HasFlags(FlagSector::TRANSITABLE) && IsSectorAguaTerreno(s);
}

bool IsSectorCercanoTransitable(CSector* s, const CPunto3D& p) {
    if (!s || !s->HasFlags(FlagSector::TRANSITABLE)) return false;
    const float dx = s->cx - p.x, dy = s->cy - p.y, dz = s->cz - p.z;
    // Height counts as much as ground distance: a centre 200 away on the ground and 150 higher is
    // exactly 250 off and is refused, as the limit itself is excluded.
    return std::sqrt(dx * dx + dy * dy + dz * dz) < 250.0f;
}

bool FindBordeOrilla(const CPunto2D& p, CSector* w, CSector** orilla, CPunto2D* a, CPunto2D* b,
                     CSector** sectorAgua) {
    *sectorAgua = w;
    // The given sector is tried before the rings, and *sectorAgua already names it, so the search
    // below overwrites it only on a hit elsewhere. After a false result *sectorAgua still holds w.
    if (!w) return false;
    if (FindBordeMasCercano(p, w, IsSectorOrillaLibre, orilla, a, b)) return true;
    // The nearest ring with a shore border wins; within it the first water sector in ring order.
    CAnilloSectores anillo;
    anillo.Start(w);
    bool hallado = false;
    while (!hallado && anillo.Next())
        for (uint32_t i = 0; i < anillo.GetNum() && !hallado; ++i) {
            CSector* s = anillo.GetSector(i);
            // The rings also pass through sectors that are not water; their borders are ignored,
            // so the border returned has its left side in the water.
            if (IsMedioAgua(s->medio) && FindBordeMasCercano(p, s, IsSectorOrillaLibre, orilla, a, b)) {
                *sectorAgua = s;
                hallado = true;
            }
        }
    anillo.End();
    return hallado;
}

bool GetPuntoEntradaAgua(const CPunto3D& p, CSector* s, CSector** orilla, CPunto3D* punto, uint32_t* angulo) {
    *orilla = nullptr;
    // On each failure *orilla is null while punto and angulo keep what the caller had in them, so
    // the result must be looked at before they are read.
    if (!s || !s->escenario || !IsMedioAgua(s->medio)) return false;
    CSector *n = nullptr, *w = nullptr;
    CPunto2D a, b;
    if (!FindBordeOrilla({p.x, p.y}, s, &n, &a, &b, &w)) return false;
    CPunto2D d, izquierda;
    if (!Direccion(a, b, &d, &izquierda)) return false;
    CPunto2D f;
    ProyectaPuntoEnBorde({p.x, p.y}, a, b, &f);
    const float dist = std::hypot(p.x - f.x, p.y - f.y);
    // A point on the border itself gives no direction; any unit vector will do.
    const CPunto2D u = dist > 0 ? CPunto2D{(p.x - f.x) / dist, (p.y - f.y) / dist} : izquierda;
    // Brings the entry point to about 50 from p when the shore is nearer than that. With p 30 from
    // its foot f, w0 is -20 and the point moves 20 past f, away from p; from 50 on, f itself is
    // the base.
    const float w0 = dist < 50 ? -(50 - dist) : 0.0f;
    // The border belongs to the water sector, whose inside lies to the left, so the right side is
    // the shore. The 1.01 takes the point off the border line even when w0 is 0.
    const CPunto2D derecha{d.y, -d.x};
    CPunto2D o{f.x + w0 * u.x + 1.01f * derecha.x, f.y + w0 * u.y + 1.01f * derecha.y};
    // The shift may have carried the point out of the shore sector found. Another free shore
    // sector simply takes its place; otherwise the point is worked out again from n and the line
    // between it and its near mirror image about the foot.
    CSector* g = s->escenario->GetSectorDestino2D({p.x, p.y}, o, s);
    if (g != n) {
        if (IsSectorOrillaLibre(g))
            n = g;
        else
            GetPuntoMedioCruce(o, {f.x - w0 * u.x, f.y - w0 * u.y}, n, &o);
    }
    // The height is read only now, because both the sector n and the point o may have been
    // replaced just above.
    const CPunto3D q{o.x, o.y, n->GetAltura(o.x, o.y)};
    // Facing the target, unless the way there leaves the water again: then facing the water's middle.
    bool sale = false;
    CRecorridoSectores r;
    r.Init();
    // Walks from the entry point back to p and ends at the first sector entered that is not water.
    // If the walk cannot start, sale stays false and the heading goes straight to p.
    if (r.Start(q, p, n) == 0)
        while (!sale && r.Next())
            sale = !IsMedioAgua(r.actual->medio);
    *angulo = sale ? Rumbo(w->cx - q.x, w->cy - q.y) : Rumbo(p.x - q.x, p.y - q.y);
    *punto = q;
    *orilla = n;
    return true;
}

bool GetPuntoEntradaAguaHacia(CBicho* unidad, const CPunto3D& t, CSector* w, CSector** sector,
                              CPunto3D* punto, uint32_t* angulo, void** objeto) {
    *sector = nullptr;
    CSector* s = unidad ? unidad->GetSector() : nullptr;
    // The target has to be exactly MEDIO_AGUA, not just what IsMedioAgua accepts, because the scan
    // of the path below looks for that same medium.
    if (!s || !s->escenario || !w || w->escenario != s->escenario || w->medio != MEDIO_AGUA ||
        !s->HasFlags(FlagSector::TRANSITABLE) || !IsSectorAguaTerreno(s))
        return false;
    const CEscenario* esc = s->escenario;
    const CPunto3D u = unidad->GetPunto();

    // The land walk stops where the land ends (the target's sector is never land).
    CPunto3D c = u;
    CBordeSector* e = nullptr;
    // The border that ended the walk stays in e, which is used twice: for the edge test that
    // follows and, if the path turns out to be direct, as the crossing into the water.
    esc->IsLineaLibreFiltro(u, t, s, 1e8f, 1e8f, IsSectorTierraTransitable, nullptr, &c, &e);
    // A double floor that ends with nothing across: if the floor found 30.2 beyond its edge is
    // water, the unit goes straight off the edge, facing outwards, and no path is searched.
    if (e && e->sector && e->sector->HasFlags(FlagSector::DOBLE) && !e->GetVecino()) {
        CPunto2D d, n;
        if (Direccion(*e->v0, *e->v1, &d, &n)) {
            const CPunto2D fuera{-n.x, -n.y};
            const CSector* abajo = esc->GetSectorBajo(c.x + 30.2f * fuera.x, c.y + 30.2f * fuera.y, c.z);
            if (abajo && abajo->medio == MEDIO_AGUA) {
                *punto = c;
                *sector = e->sector;
                *angulo = Rumbo(fuera.x, fuera.y);
                return true;
            }
        }
    }

    // The unit's path as the scenario path request finds it; the element before the first water
    // sector decides where it goes in.
    CCamino camino;
    if (FindCaminoEscenario(unidad, unidad->GetPosicion(), s, &t.x, w, &camino) != 0) return false;
    CSector *l = nullptr, *v = nullptr;
    // For a direct path the border that stopped the land walk stands in for the element list;
    // without such a border there is no crossing to report.
    if (camino.directo) {
        if (!e) return false;
        l = e->sector;
        v = e->GetVecino();
    } else {
        // Starts at 1 because the entry is read from the element before the water, which must
        // exist. With land, land, water the scan stops at k = 2 and the second land sector becomes
        // l.
        int32_t k = 1;
        while (k < camino.num && !(camino.elementos[k].tipo == ELEM_SECTOR && camino.elementos[k].sector &&
                                   camino.elementos[k].sector->medio == MEDIO_AGUA))
            ++k;
        if (k >= camino.num) return false;
        v = camino.elementos[k].sector;
        const CElementoCamino& antes = camino.elementos[k - 1];
        if (antes.tipo == ELEM_VALLA) return EntradaPorValla(antes, v, punto, angulo, objeto);
        if (!IsElementoSector(antes.tipo)) return false;
        l = antes.sector;
    }
    if (!l) return false;
    for (int32_t i = 0; i < l->numBordes; ++i) {
        const CBordeSector& b = l->bordes[i];
        // The shared border is taken from the land sector's side, so its normal n points onto the
        // land: the point lies one unit inland from the border's middle and the heading is the
        // reverse of n. If the two sectors share several borders, the first one is used.
        if (b.GetVecino() != v) continue;
        CPunto2D d, n;
        if (!Direccion(*b.v0, *b.v1, &d, &n)) return false;
        const float x = (b.v0->x + b.v1->x) / 2 + n.x, y = (b.v0->y + b.v1->y) / 2 + n.y;
        *punto = {x, y, l->GetAltura(x, y)};
        *sector = l;
        *angulo = Rumbo(-n.x, -n.y);
        return true;
    }
    return false;
}

namespace {

// The cover test of one end: the cast from the hidden point must meet this wall, at standing height or,
// failing that, at crouching height.
bool TestCobertura(const CEscenario* esc, const CBordeSector* borde, const CPunto3D& oculto,
                   const CPunto3D& t, float* altura, uint32_t* flags) {
    CBordeSector* golpe = nullptr;
    *altura = 50.0f;
    // The cast answers true when nothing is in the way, so a free line at height 50 means no cover
    // for a standing unit and leads to the second try at 35.
    bool libre = esc->CastSegmento({oculto.x, oculto.y, oculto.z + 50}, t, nullptr, nullptr, &golpe);
    if (libre) {
        *altura = 35.0f;
        libre = esc->CastSegmento({oculto.x, oculto.y, oculto.z + 35}, t, nullptr, nullptr, &golpe);
        if (!libre) *flags |= CPuntoAsomarse::SOLO_AGACHADO_OCULTO;
    }
    // A hit on a floor leaves golpe null, and so does a line that never meets the grid, so neither
    // passes as cover. The twin counts because the cast may name the wall from its other side.
    return !libre && golpe && (golpe == borde || golpe == borde->gemelo);
}

// The sight test of one end: standing, or failing that crouching.
bool TestVista(const CPunto3D& asomado, CSector* sector, const CLugar& t, float* altura, uint32_t* flags) {
    CLugar desde{{asomado.x, asomado.y, asomado.z + 50}, sector};
    *altura = 50.0f;
    // Standing goes first, so the crouching flag appears only when 35 is the sole height that sees
    // the target. The height that worked is left in altura for the caller's line between both
    // points.
    if (IsLineaVisionLibreEntre(desde, t, nullptr, nullptr)) return true;
    desde.pos[2] = asomado.z + 35;
    *altura = 35.0f;
    if (!IsLineaVisionLibreEntre(desde, t, nullptr, nullptr)) return false;
    *flags |= CPuntoAsomarse::SOLO_AGACHADO_VISTA;
    return true;
}

// Measured from the hidden point, not the peek point, and left squared because only the order
// matters.
float Distancia2(const CLugar& t, const CPuntoAsomarse& p) {
    const float dx = p.oculto[0] - t.pos[0], dy = p.oculto[1] - t.pos[1], dz = p.oculto[2] - t.pos[2];
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

bool BuscaPuntosAsomarse(const CLugar& t, const CLugar& m, CLista<CPuntoAsomarse>& lista) {
    CSector* inicio = m.sector;
    if (inicio && inicio->escenario) {
        const CEscenario* esc = inicio->escenario;
        // The walls that may give cover: towards an occluder or a floor more than 50 above.
        std::vector<CBordeSector*> paredes;
        CCercania cerca{{m.pos[0], m.pos[1], m.pos[2]}};
        CAnilloSectores anillo;
        anillo.SetFiltro(FiltroCercano, &cerca);
        anillo.Start(inicio);
        // The body runs before the first Next, so the sectors held right after Start are searched
        // too.
        do {
            for (uint32_t i = 0; i < anillo.GetNum(); ++i) {
                CSector* s = anillo.GetSector(i);
                for (int32_t j = 0; j < s->numBordes; ++j) {
                    CBordeSector* b = &s->bordes[j];
                    const CSector* x = b->GetVecino();
                    if (x && (x->HasFlags(FlagSector::OCLUSOR) ||
                              x->GetAltura(b->v0->x, b->v0->y) > s->GetAltura(b->v1->x, b->v1->y) + 50))
                        paredes.push_back(b);
                }
            }
        } while (anillo.Next());
        anillo.End();

        const CPunto3D pt{t.pos[0], t.pos[1], t.pos[2]};
        for (CBordeSector* b : paredes) {
            CPunto2D d, n;
            if (!Direccion(*b->v0, *b->v1, &d, &n)) continue;
            const CPunto2D centro{b->sector->cx, b->sector->cy};
            for (int extremo = 0; extremo < 2; ++extremo) {
                const CPunto2D v = extremo == 0 ? *b->v0 : *b->v1;
                const float haciaDentro = extremo == 0 ? 12.0f : -12.0f;
                // For a wall from (0,0) to (100,0) with its sector on the left, the first end
                // gives h = (12, 1.2) and k = (-12, 0), the second h = (88, 1.2) and k = (112, 0):
                // hiding 12 behind the corner, peeking 12 past it.
                const CPunto2D h{v.x + haciaDentro * d.x + 1.2f * n.x, v.y + haciaDentro * d.y + 1.2f * n.y};
                const CPunto2D k{v.x - haciaDentro * d.x, v.y - haciaDentro * d.y};
                const int32_t dif = int32_t(Rumbo(h.x - pt.x, h.y - pt.y) - Rumbo(h.x - k.x, h.y - k.y));
                // Drops ends where the target looks almost along the line from the peek point to
                // the hidden one. The signed difference wraps: headings of 350 and 5 degrees
                // differ by -15, not 345, so that end is refused. Only 180 degrees gives the
                // lowest int32, hence abs on a double.
                if (!(std::abs(double(dif)) * 180.0 / 2147483648.0 > 20.0)) continue;
                CSector* so = esc->GetSectorDestino2D(centro, h, b->sector);
                if (!so || !so->HasFlags(FlagSector::TRANSITABLE)) continue;
                CSector* sa = esc->GetSectorDestino2D(centro, k, b->sector);
                if (!sa) continue;
                CPuntoAsomarse spot;
                const CPunto3D oculto{h.x, h.y, so->GetAltura(h.x, h.y)};
                const CPunto3D asomado{k.x, k.y, sa->GetAltura(k.x, k.y)};
                float ho, ha;
                // Both tests write their flags into the local spot, so the flags of a rejected end
                // are dropped with it. The heights they settle on, ho and ha, become the ends of
                // the line that must be free between the two points.
                if (!TestCobertura(esc, b, oculto, pt, &ho, &spot.flags)) continue;
                if (!TestVista(asomado, sa, t, &ha, &spot.flags)) continue;
                if (!esc->IsLineaLibre({oculto.x, oculto.y, oculto.z + ho},
                                       {asomado.x, asomado.y, asomado.z + ha}, so, 15, 15, nullptr, nullptr,
                                       nullptr))
                    continue;
                spot.oculto[0] = oculto.x;
                spot.oculto[1] = oculto.y;
                spot.oculto[2] = oculto.z;
                spot.sectorOculto = so;
                spot.asomado[0] = asomado.x;
                spot.asomado[1] = asomado.y;
                spot.asomado[2] = asomado.z;
                spot.sectorAsomado = sa;
                lista.Add(spot);
            }
        }

        // Neighbours exchanged when the later one is strictly nearer; equal distances keep their order.
        const uint32_t num = lista.GetNumElementos();
        bool cambio = true;
        for (uint32_t pasada = 0; cambio && pasada < num; ++pasada) {
            cambio = false;
            for (CNodoListaBase* x = lista.GetPrimerNodo();
                 x != lista.GetCabeza() && x->m_sig != lista.GetCabeza(); x = x->m_sig) {
                auto& a = static_cast<CNodoLista<CPuntoAsomarse>*>(x)->m_item;
                auto& b = static_cast<CNodoLista<CPuntoAsomarse>*>(x->m_sig)->m_item;
                if (Distancia2(t, b) < Distancia2(t, a)) {
                    // Only the items trade places; the nodes keep their links, so x remains a
                    // valid position in the walk.
                    std::swap(a, b);
                    cambio = true;
                }
            }
        }
    }
    // When the unit has no sector nothing is added or sorted, and the result merely tells whether
    // the list came in with entries.
    return !lista.IsVacia();
}
