// Escape points, slip-away points, lost zones and sibling transfers.
#include "Juego/Posiciones/PuntosHuida.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Posiciones/CPosicionesEstrategicas.h"
#include "Juego/Contratos/RegistrosMapa.h"
#include "Juego/Volumenes/CServiciosVolumenes.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <new>
#include <strings.h>

// --- CPuntosHuida ----------------------------------------------------------------------------

void CPuntosHuida::Free() {
    // The names are owned and freed here; the positions are plain pointers that are dropped, not
    // deleted.
    m_nombres.clear();
    m_posiciones.clear();
    m_cargado = 0;
}

// Collects names alone. The position list stays empty until Resuelve runs, so the order is Load,
// Resuelve, then FindPosicion.
int32_t CPuntosHuida::Load(CNodoEtiqueta* nodo) {
    m_posiciones.clear();
    m_nombres.clear();
    m_cargado = 0;
    CNodoEtiqueta* lista = nodo ? nodo->GetHijo("POSICIONES") : nullptr;
    if (!lista) return 1;
    for (int32_t i = 0; i < lista->GetNumItems(); i++) {
        CNodoEtiqueta* item = lista->GetItem(i);
        std::unique_ptr<char[]> nombre(new (std::nothrow) char[32]);
        // One bad item fails the whole list: the names gathered so far are dropped and the loaded
        // flag stays 0.
        if (!item || !nombre) {
            m_nombres.clear();
            return 1;
        }
        item->ToNombre32(nombre.get());
        m_nombres.push_back(std::move(nombre));
    }
    m_cargado = 1;
    return 0;
}

// Keeps the file's order and any repeats: of three names with one unknown, two positions remain.
// The names are emptied afterwards, so a second call adds nothing.
void CPuntosHuida::Resuelve(CPosicionesEstrategicas& banco) {
    for (const auto& n : m_nombres)
        if (CPosicionEstrategica* p = banco.FindPosicion(n.get())) m_posiciones.push_back(p);
    m_nombres.clear();
}

// Ignores case and returns the first match. A null name matches nothing.
CPosicionEstrategica* CPuntosHuida::FindPosicion(const char* nombre) const {
    for (CPosicionEstrategica* p : m_posiciones)
        if (nombre && strcasecmp(p->nombre, nombre) == 0) return p;
    return nullptr;
}

// --- CPuntosHuidaDisimulo --------------------------------------------------------------------

int32_t CPuntosHuidaDisimulo::Load(CNodoEtiqueta* nodo) {
    Free();
    if (!nodo) return 1;
    // Set before the items are read, so a node with no items still counts as loaded.
    m_cargado = 1;
    for (int32_t i = 0; i < nodo->GetNumItems(); i++) {
        CNodoEtiqueta* item = nodo->GetItem(i);
        // Absent items take no place, so a point's index can differ from its item number: with the
        // second of three missing, the third becomes point 1.
        if (!item) continue;
        CPunto p{{0, 0, 0}, nullptr};
        item->GetVector3("XYZ", p.pos, 0, 0, 0);
        char esc[32];
        item->GetCadena("ESC", esc, sizeof(esc), "");
        // Without a scenario name the sector stays null, and users of the points must allow for
        // that.
        if (esc[0])
            p.sector = GetServiciosMundo()->GetSectorBajo(GetServiciosMundo()->GetNumEscenario(esc), p.pos);
        m_puntos.push_back(p);
    }
    return 0;
}

// --- CZonasPerdidas --------------------------------------------------------------------------

void CZonasPerdidas::Free() {
    m_registros.clear();
    m_porEscenario.clear();
    m_cargado = 0;
}

int32_t CZonasPerdidas::Load(CNodoEtiqueta* nodo) {
    Free();
    const int32_t n = nodo ? nodo->GetNumItems() : 0;
    bool falla = false;
    // Sized once, before the lists per scenario take addresses of its elements. Growing it later
    // could move the records and leave those pointers dangling.
    m_registros.resize(size_t(n > 0 ? n : 0));
    for (int32_t i = 0; i < n; i++) {
        CRegistro& r = m_registros[size_t(i)];
        CNodoEtiqueta* item = nodo->GetItem(i);
        // Set even for an absent item, so indices follow the file. Such a record keeps scenario
        // and zone at -1 and its own loaded flag at 0.
        r.indice = i;
        if (!item) continue;
        char zona[32], esc[32];
        item->GetCadena("ZONA", zona, sizeof(zona), "");
        item->GetCadena("ESC", esc, sizeof(esc), "");
        r.escenario = GetServiciosMundo()->GetNumEscenario(esc);
        const CEscenario* e = GetServiciosVolumenes()->GetEscenario(r.escenario);
        // A zone name has meaning within its scenario alone, so the scenario is found first;
        // without one the zone is -1.
        r.zona = e ? e->FindZona(zona) : -1;
        if (r.escenario < 0) plat::Traza("ZONAS_PERDIDAS_ALEMANES: escenario \"%s\" desconocido", esc);
        if (CNodoEtiqueta* puntos = item->GetHijo("PUNTOS")) {
            for (int32_t k = 0; k < puntos->GetNumItems(); k++) {
                float p[3] = {0, 0, 0};
                // A missing point is stored as 0, 0, 0 so that the points after it keep their
                // numbers.
                if (CNodoEtiqueta* pk = puntos->GetItem(k)) pk->ToVector3(p);
                r.puntos.insert(r.puntos.end(), p, p + 3);
            }
        }
        r.cargado = 1;
    }
    const int32_t escenarios = GetServiciosVolumenes()->GetNumEscenarios();
    m_porEscenario.resize(size_t(escenarios > 0 ? escenarios : 0));
    // Records with an unknown scenario are left out of these lists, though GetNum still counts
    // them.
    for (const CRegistro& r : m_registros)
        if (r.escenario >= 0 && size_t(r.escenario) < m_porEscenario.size())
            m_porEscenario[size_t(r.escenario)].push_back(&r);
    m_cargado = !falla;
    return falla ? 1 : 0;
}

// Writes *indice on a match and leaves it alone otherwise, so callers must test the result first.
// The loop runs to the end: if records 2 and 5 both hold the sector, the answer is 5.
bool CZonasPerdidas::GetZonaDeSector(const CSector* sector, int32_t* indice) const {
    if (!sector) return false;
    const int32_t e = GetServiciosMundo()->GetEscenarioSector(sector);
    if (e < 0 || size_t(e) >= m_porEscenario.size()) return false;
    bool hay = false;
    for (const CRegistro* r : m_porEscenario[size_t(e)])
        // An unknown zone (-1) names no bit of the sector's set.
        if (IsSectorEnZona(sector, r->zona)) {
            *indice = r->indice;
            hay = true;
        }
    return hay;
}

// Points lie flat, three floats each, so point 2 starts at float 6. The pointer is good while the
// record's vector stays unchanged.
const float* CZonasPerdidas::GetPunto(const CRegistro& r, int32_t i) const {
    return i >= 0 && i < r.GetNumPuntos() ? &r.puntos[size_t(i) * 3] : nullptr;
}

// --- CTransfersHermanos ----------------------------------------------------------------------

int32_t CTransfersHermanos::Load(CNodoEtiqueta* nodo) {
    m_cargado = 1;
    if (!nodo) return 1;
    int32_t r = 0;
    for (int32_t i = 0; i < nodo->GetNumItems(); i++) {
        CNodoEtiqueta* par = nodo->GetItem(i);
        CBicho* a = nullptr;
        CBicho* b = nullptr;
        // A pair must have exactly two items; otherwise both units stay null and the check below
        // reports it.
        if (par && par->GetNumItems() == 2) {
            char n1[32], n2[32];
            par->GetItem(0)->ToNombre32(n1);
            par->GetItem(1)->ToNombre32(n2);
            a = GetServiciosMundo()->BuscaBicho(n1);
            b = GetServiciosMundo()->BuscaBicho(n2);
        }
        if (!a || !b) {
            plat::Traza("Transfers hermanos: el par %d no nombra dos unidades conocidas", i);
            // The result stays 1 from here on, but later pairs are still read and linked.
            r = 1;
            continue;
        }
        // Both units were found before either is told, so no unit learns of a sibling that is
        // missing.
        a->RecibeMensaje(MENSAJE_HERMANO, b);
        b->RecibeMensaje(MENSAJE_HERMANO, a);
    }
    return r;
}
