// The wall-run builder's bookkeeping: which obstacles changed, the closure over shared sectors, the
// clearing of what they touched and the order of the rebuild. The cutting lives in
// CreadorTramosGeometria.cpp.
#include "Juego/Geometria/CCreadorTramosPared.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/CSubPoligono.h"
#include "Juego/Geometria/SectoresBajoForma.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <algorithm>

namespace {

bool Contiene(const std::vector<CSector*>& v, const CSector* s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

CPunto3D Punto3(const float* p) {
    return {p[0], p[1], p[2]};
}

} // namespace

// The sectors are cleaned first because LimpiaSector queues their scenarios in m_cambiados; only
// then can the geometry versions advance and the queue be emptied.
int32_t CCreadorTramosPared::Reset() {
    if (m_iniciado)
        for (CSector* s : m_marcados)
            LimpiaSector(s);
    m_marcados.clear();
    for (CEscenario* e : m_cambiados)
        AvanzaVersionGeometria(e);
    m_cambiados.clear();
    m_mapaBordes.clear();
    m_indiceBordes.clear();
    m_tocados.clear();
    m_pasada = 1;
    m_iniciado = 1;
    return 0;
}

// The sectors must be cleaned before m_propias is emptied, since that set tells which records
// LimpiaSector may delete. With m_iniciado at 0, Update does nothing until the next Reset.
void CCreadorTramosPared::Free() {
    if (m_iniciado)
        for (CSector* s : m_marcados)
            LimpiaSector(s);
    m_marcados.clear();
    m_cambiados.clear();
    m_mapaBordes.clear();
    m_indiceBordes.clear();
    m_tocados.clear();
    m_gemelos.clear();
    m_salidos.clear();
    m_objetosSalidos.clear();
    m_bichosReconstruir.clear();
    m_objetosReconstruir.clear();
    m_bichos.clear();
    m_propias.clear();
    m_iniciado = 0;
}

// The comparison is exact, so the smallest move or turn counts. An entity without an entry counts
// as changed.
bool CCreadorTramosPared::IsCambiado(CBicho* b) {
    auto it = m_bichos.find(b);
    if (it == m_bichos.end()) return true;
    const float* p = b->GetPosicion();
    const CDatosBicho& d = it->second;
    return p[0] != d.posicion.x || p[1] != d.posicion.y || p[2] != d.posicion.z || b->GetAngulo() != d.angulo;
}

// Objects carry the placement of their last cut themselves, so no table is needed as for entities.
bool CCreadorTramosPared::IsCambiado(const CObjetoVolumen* o) {
    return o->posicion.x != o->posicionConstruida.x || o->posicion.y != o->posicionConstruida.y ||
           o->posicion.z != o->posicionConstruida.z || o->angulo != o->anguloConstruido;
}

void CCreadorTramosPared::AddBichoEsquivable(CBicho* b) {
    if (!b) return;
    // Shifting the stored x forces IsCambiado to answer true even if the entity has not moved: cut
    // at x 5, the entry now says 6. A new entry starts at the origin, so this also covers an
    // entity standing exactly there.
    Datos(b).posicion.x += 1.0f;
    // An entity that left and came back before a rebuild must not be handled as departed.
    m_salidos.erase(std::remove(m_salidos.begin(), m_salidos.end(), b), m_salidos.end());
}

// An obstacle's records leave the sectors at once: it may be gone before the next rebuild, and the
// movement tests read every record they find. The runs it bounds are redone by that rebuild.
void CCreadorTramosPared::QuitaRegistros(CSector* s, const CBicho* b, const CObjetoVolumen* o) {
    // A record that names an entity belongs to that entity alone; its object is compared only when
    // there is no entity.
    auto es = [b, o](const CRefColisionable& r) { return b ? r.bicho == b : (!r.bicho && r.objeto == o); };
    if (s->obstaculos)
        for (uint32_t i = 0; i < s->obstaculos->GetNum();) {
            CRefColisionable* r = (*s->obstaculos)[i];
            // The erase both tests ownership and drops the record from m_propias. The index stays
            // put after a removal because the next record has moved into its place.
            if (es(*r) && m_propias.erase(r)) {
                s->obstaculos->RemoveTodos(r);
                delete r;
            } else {
                ++i;
            }
        }
    for (int32_t i = 0; i < s->numBordes; ++i) {
        CListaTramos* l = s->bordes[i].tramos;
        for (int32_t j = 0; l && l->tramos && j < l->num; ++j) {
            // The runs keep their extent here; only their references to the obstacle are blanked,
            // so that no pointer to it remains.
            CTramoBorde& t = const_cast<CTramoBorde&>(l->tramos[j]);
            if (es(t.obstaculoA)) t.obstaculoA = CRefColisionable();
            if (es(t.obstaculoB)) t.obstaculoB = CRefColisionable();
        }
    }
}

// Works from the pointer value and the kept sector list and never reads the entity. The list is
// left filled because Recoge and Expande use it to find the neighbours that need cutting again.
void CCreadorTramosPared::RemoveBichoEsquivable(CBicho* b) {
    if (!b) return;
    CDatosBicho& d = Datos(b);
    d.posicion.x += 1.0f;
    if (std::find(m_salidos.begin(), m_salidos.end(), b) == m_salidos.end()) m_salidos.push_back(b);
    for (CSector* s : d.cubiertos)
        QuitaRegistros(s, b, nullptr);
}

void CCreadorTramosPared::AddObjetoEsquivable(CObjetoVolumen* o) {
    if (!o) return;
    o->posicionConstruida.x += 1.0f;
    m_objetosSalidos.erase(std::remove(m_objetosSalidos.begin(), m_objetosSalidos.end(), o),
                           m_objetosSalidos.end());
}

// The shifted placement makes the object count as changed if it is added again. It is queued once,
// however often this is called.
void CCreadorTramosPared::RemoveObjetoEsquivable(CObjetoVolumen* o) {
    if (!o) return;
    o->posicionConstruida.x += 1.0f;
    if (std::find(m_objetosSalidos.begin(), m_objetosSalidos.end(), o) == m_objetosSalidos.end())
        m_objetosSalidos.push_back(o);
    // As an entity's: an object (a door leaf) may be destroyed before the next rebuild.
    for (uint32_t i = 0; i < o->sectoresCubiertos.GetNum(); ++i)
        QuitaRegistros(o->sectoresCubiertos[i], nullptr, o);
}

// The records have to go before sectoresCubiertos is cleared, as that list is the only way to the
// sectors here. Unlike RemoveObjetoEsquivable, this queues nothing for the next rebuild.
void CCreadorTramosPared::OlvidaObjeto(CObjetoVolumen* o) {
    if (!o) return;
    auto quita = [o](std::vector<CObjetoVolumen*>& v) { v.erase(std::remove(v.begin(), v.end(), o), v.end()); };
    quita(m_objetosSalidos);
    quita(m_objetosReconstruir);
    // After a free the sectors' records are gone already.
    if (m_iniciado)
        for (uint32_t i = 0; i < o->sectoresCubiertos.GetNum(); ++i)
            QuitaRegistros(o->sectoresCubiertos[i], nullptr, o);
    o->sectoresCubiertos.Clear();
}

// True only the first time a sector is met in the current marking pass. Comparing with the
// scenario's stamp avoids clearing a flag in every sector between passes.
bool CCreadorTramosPared::Marca(CSector* s) {
    if (!s || !s->escenario || s->marca == s->escenario->selloSectores) return false;
    s->marca = s->escenario->selloSectores;
    return true;
}

void CCreadorTramosPared::LimpiaSector(CSector* s) {
    for (int32_t i = 0; i < s->numBordes; ++i) {
        // A reference to the border's own pointer, so that the null below reaches the border.
        CListaTramos*& l = s->bordes[i].tramos;
        if (!l) continue;
        delete[] l->tramos;
        delete l;
        l = nullptr;
    }
    if (s->subpoligonos) {
        for (uint32_t i = 0; i < s->subpoligonos->GetNum(); ++i) {
            CSubPoligono* p = (*s->subpoligonos)[i];
            delete[] p->cierres;
            delete p;
        }
        delete s->subpoligonos;
        s->subpoligonos = nullptr;
    }
    if (s->obstaculos) {
        for (uint32_t i = 0; i < s->obstaculos->GetNum();) {
            CRefColisionable* r = (*s->obstaculos)[i];
            // Records that are not in m_propias stay, and the array is deleted only if none of
            // them is left.
            if (m_propias.erase(r)) {
                s->obstaculos->RemoveTodos(r);
                delete r;
            } else {
                ++i;
            }
        }
        if (s->obstaculos->GetNum() == 0) {
            delete s->obstaculos;
            s->obstaculos = nullptr;
        }
    }
    s->ClearFlags(FlagSector::HAY_BICHOS_ESQUIV);
    Cambiado(s->escenario);
}

// Keeps each scenario once, so a rebuild advances its geometry version once however many sectors
// changed.
void CCreadorTramosPared::Cambiado(CEscenario* e) {
    if (e && std::find(m_cambiados.begin(), m_cambiados.end(), e) == m_cambiados.end())
        m_cambiados.push_back(e);
}

// Collects the obstacles the builder registered in this sector. The stamp of the current pass
// keeps an obstacle that stands in several sectors from being collected twice.
void CCreadorTramosPared::AddObstaculosSector(CSector* s, std::vector<CBicho*>& bichos,
                                              std::vector<CObjetoVolumen*>& objetos) {
    if (!s->obstaculos) return;
    for (uint32_t i = 0; i < s->obstaculos->GetNum(); ++i) {
        const CRefColisionable* r = (*s->obstaculos)[i];
        if (!m_propias.count(r)) continue;
        if (r->bicho) {
            CDatosBicho& d = Datos(r->bicho);
            if (d.sello == m_pasada) continue;
            d.sello = m_pasada;
            bichos.push_back(r->bicho);
        } else if (r->objeto && r->objeto->selloConstructor != m_pasada) {
            r->objeto->selloConstructor = m_pasada;
            objetos.push_back(r->objeto);
        }
    }
}

// Finds the starting set of a rebuild: obstacles that moved, arrived or left, together with those
// registered in the sectors under their current placement or, for departed entities, in the
// sectors kept for them. Expande widens the set from there.
void CCreadorTramosPared::Recoge(const std::vector<CBicho*>& esquivables,
                                 const std::vector<CObjetoVolumen*>& objetos) {
    CArrayPunteros<CSector> lista(8);
    auto bajo = [&](CForma* forma, const CPunto3D& p, CSector* s, uint32_t angulo) {
        lista.Clear();
        if (!forma || !s) return;
        bool pared = false;
        RecogeSectoresBajoForma(forma, p, s, angulo, lista, &pared);
        for (uint32_t i = 0; i < lista.GetNum(); ++i)
            AddObstaculosSector(lista[i], m_bichosReconstruir, m_objetosReconstruir);
    };
    for (CBicho* b : esquivables) {
        if (!IsCambiado(b) || Datos(b).sello == m_pasada) continue;
        m_bichosReconstruir.push_back(b);
        Datos(b).sello = m_pasada;
        bajo(b->GetVolumenColision(), Punto3(b->GetPosicion()), b->GetSector(), b->GetAngulo());
    }
    // A departed entity may be gone already: only what the builder kept of it is read.
    for (CBicho* b : m_salidos) {
        CDatosBicho& d = Datos(b);
        if (d.sello == m_pasada) continue;
        m_bichosReconstruir.push_back(b);
        d.sello = m_pasada;
        for (CSector* s : d.cubiertos)
            AddObstaculosSector(s, m_bichosReconstruir, m_objetosReconstruir);
    }
    for (CObjetoVolumen* o : objetos) {
        if (!o || !(o->flags & CObjetoVolumen::FLAG_ESQUIVABLE) || !IsCambiado(o) ||
            o->selloConstructor == m_pasada)
            continue;
        m_objetosReconstruir.push_back(o);
        o->selloConstructor = m_pasada;
        if (o->sector) {
            bajo(o->forma, o->posicion, o->sector, o->angulo);
        } else if (o->sectorAlternativo && o->forma) {
            // Without a sector of its own, the object is located through its outline: each point
            // is sought from the alternative position, and the first one that falls in a sector
            // starts the search under the whole polygon. The remaining points are not needed then.
            const CPoligonoAristas contorno = o->forma->GetPoligonoMundo(o->posicion, o->angulo);
            for (int32_t i = 0; i < contorno.GetNum(); ++i) {
                CSector* s = GetSectorPunto({o->posicionAlternativa.x, o->posicionAlternativa.y},
                                            {contorno[i].x, contorno[i].y}, o->sectorAlternativo);
                if (!s) continue;
                lista.Clear();
                bool pared = false;
                RecogeSectoresBajoPoligono(contorno, s, lista, &pared);
                for (uint32_t j = 0; j < lista.GetNum(); ++j)
                    AddObstaculosSector(lista[j], m_bichosReconstruir, m_objetosReconstruir);
                break;
            }
        }
    }
    // Unlike departed entities, these objects are read here, so OlvidaObjeto must be called before
    // one is destroyed.
    for (CObjetoVolumen* o : m_objetosSalidos) {
        if (o->selloConstructor == m_pasada) continue;
        m_objetosReconstruir.push_back(o);
        o->selloConstructor = m_pasada;
        bajo(o->forma, o->posicion, o->sector, o->angulo);
    }
}

void CCreadorTramosPared::Expande() {
    // The closure: every sector a collected obstacle stands in (before or now) is marked, and every
    // obstacle registered in a marked sector is collected, until nothing new turns up.
    size_t bichos = 0, objetos = 0;
    // Both lists grow inside the loop, hence indices and an end fixed for each round. Suppose only
    // A is collected and stands in S1, B in S1 and S2, C in S2: the first round marks S1 and adds
    // B, the second marks S2 and adds C, the third finds nothing new and the loop ends.
    while (bichos < m_bichosReconstruir.size() || objetos < m_objetosReconstruir.size()) {
        const size_t finBichos = m_bichosReconstruir.size(), finObjetos = m_objetosReconstruir.size();
        for (; bichos < finBichos; ++bichos) {
            CBicho* b = m_bichosReconstruir[bichos];
            const std::vector<CSector*> cubiertos = Datos(b).cubiertos;
            for (CSector* s : cubiertos)
                if (Marca(s)) AddObstaculosSector(s, m_bichosReconstruir, m_objetosReconstruir);
            // A departed entity does not carry the current m_turno, so Esquivable refuses it and
            // the pointer is not followed.
            CForma* forma = Esquivable(b) ? b->GetVolumenColision() : nullptr;
            if (forma && forma->tipo == CForma::TIPO_POLIGONO && b->GetSector()) {
                CArrayPunteros<CSector> lista(8);
                bool pared = false;
                const CPoligonoAristas contorno =
                    forma->GetPoligonoMundo(Punto3(b->GetPosicion()), b->GetAngulo());
                RecogeSectoresBajoPoligonoPase2(contorno, b->GetSector(), lista, &pared);
                for (uint32_t i = 0; i < lista.GetNum(); ++i)
                    if (lista[i]->obstaculos && Marca(lista[i]))
                        AddObstaculosSector(lista[i], m_bichosReconstruir, m_objetosReconstruir);
            }
        }
        for (; objetos < finObjetos; ++objetos) {
            CObjetoVolumen* o = m_objetosReconstruir[objetos];
            for (uint32_t i = 0; i < o->sectoresCubiertos.GetNum(); ++i)
                if (Marca(o->sectoresCubiertos[i]))
                    AddObstaculosSector(o->sectoresCubiertos[i], m_bichosReconstruir, m_objetosReconstruir);
        }
    }
}

// Decides what must be cut again and empties the sectors concerned. If nothing changed it returns
// before touching any sector, and the existing runs stay valid.
void CCreadorTramosPared::Prepara(const std::vector<CBicho*>& esquivables,
                                  const std::vector<CObjetoVolumen*>& objetos) {
    ++m_pasada;
    // A new entry carries stamp 0, which must not match a running pass.
    if (m_pasada <= 0) m_pasada = 1;
    // The marking pass spans every scenario of the world: any sector will do to start it.
    CEscenario* escenario = nullptr;
    for (CSector* s : m_marcados)
        if (s->escenario) escenario = s->escenario;
    for (CBicho* b : esquivables)
        if (!escenario && b->GetSector()) escenario = b->GetSector()->escenario;
    for (CObjetoVolumen* o : objetos)
        if (!escenario && o && o->sector) escenario = o->sector->escenario;
    Recoge(esquivables, objetos);
    if (m_bichosReconstruir.empty() && m_objetosReconstruir.empty()) return;
    // Expande relies on the sector stamps, so the marking pass has to be open before it.
    if (escenario) StartMarcaSectores(escenario);
    Expande();
    // Expande has just used these lists to reach the old sectors; they are emptied now so that the
    // cutting starts without old entries.
    for (CBicho* b : m_bichosReconstruir)
        Datos(b).cubiertos.clear();
    for (CObjetoVolumen* o : m_objetosReconstruir)
        o->sectoresCubiertos.Clear();
    // Compacts the list in place: marked sectors are cleaned and dropped, the others move forward.
    // With S1, S2, S3 and only S2 marked, S1 and S3 remain. Update puts back the sectors the new
    // cuts touch.
    size_t libre = 0;
    for (CSector* s : m_marcados) {
        if (s->escenario && s->marca == s->escenario->selloSectores)
            LimpiaSector(s);
        else
            m_marcados[libre++] = s;
    }
    m_marcados.resize(libre);
    // The marks can be dropped only here, because the loop above reads them to choose the sectors
    // to clean.
    ResetMarcaSectores();
}

// Runs in a fixed order: collect and clean, cut every obstacle, build the border runs, then finish
// the touched sectors. When nothing changed it ends right after Prepara.
void CCreadorTramosPared::Update(const std::vector<CBicho*>& esquivables,
                                 const std::vector<CObjetoVolumen*>& objetos) {
    if (!m_iniciado) return;
    m_bichosReconstruir.clear();
    m_objetosReconstruir.clear();
    if (++m_turno <= 0) m_turno = 1;
    // Must come before Prepara, since Esquivable compares these stamps with m_turno to tell
    // present entities from departed ones.
    for (CBicho* b : esquivables)
        Datos(b).turno = m_turno;
    Prepara(esquivables, objetos);
    if (m_bichosReconstruir.empty() && m_objetosReconstruir.empty()) return;
    ++m_reconstrucciones;
    // The departed have been collected and their sectors cleaned, so the builder can let go of
    // them.
    m_salidos.clear();
    m_objetosSalidos.clear();
    m_mapaBordes.clear();
    m_indiceBordes.clear();
    m_tocados.clear();
    bool bordesMarcados = false;
    // One border marking pass spans the whole rebuild and opens with the first obstacle that is
    // cut, whereas the sector pass is opened and closed for each obstacle.
    auto iniciaBordes = [&](CEscenario* e) {
        if (bordesMarcados || !e) return;
        StartMarcaBordes(e);
        bordesMarcados = true;
    };
    for (CBicho* b : m_bichosReconstruir) {
        // Departed entities are in the list only so that their neighbours get cut again; they have
        // nothing to cut themselves.
        if (!Esquivable(b) || !b->GetSector() || !b->GetSector()->escenario) continue;
        iniciaBordes(b->GetSector()->escenario);
        m_actual = CRefColisionable(b);
        StartMarcaSectores(b->GetSector()->escenario);
        Corta(m_actual);
        ResetMarcaSectores();
        CDatosBicho& d = Datos(b);
        // Recorded only after a cut, so an entity skipped above for lack of a sector keeps its old
        // entry and still compares as changed.
        d.posicion = Punto3(b->GetPosicion());
        d.angulo = b->GetAngulo();
    }
    for (CObjetoVolumen* o : m_objetosReconstruir) {
        if (!(o->flags & CObjetoVolumen::FLAG_ESQUIVABLE)) continue;
        // An object outside every sector is cut from its alternative one.
        CSector* s = o->sector ? o->sector : o->sectorAlternativo;
        if (!s || !s->escenario) continue;
        iniciaBordes(s->escenario);
        m_actual = CRefColisionable(o);
        StartMarcaSectores(s->escenario);
        Corta(m_actual);
        ResetMarcaSectores();
        o->posicionConstruida = o->posicion;
        o->anguloConstruido = o->angulo;
    }
    // Waits until all obstacles are cut, because one border can hold crossings from several of
    // them.
    for (CEntradaBorde& e : m_mapaBordes)
        BuildTramosBorde(e);
    m_mapaBordes.clear();
    m_indiceBordes.clear();
    for (CSector* s : m_tocados) {
        CompletaSector(s);
        BuildSubPoligonos(s);
        // Keeps the list free of duplicates, so later cleaning and the count of divided sectors
        // meet each sector once.
        if (!Contiene(m_marcados, s)) m_marcados.push_back(s);
        Cambiado(s->escenario);
    }
    // What copies the links and sections (the path search's adjacency) must read them again.
    for (CEscenario* e : m_cambiados)
        AvanzaVersionGeometria(e);
    m_cambiados.clear();
    m_actual = CRefColisionable();
    int32_t divididos = 0;
    for (CSector* s : m_marcados)
        divididos += s->IsDividido();
    plat::Traza("Tramos de pared: %d obstaculos cortados, %d sectores divididos",
                int32_t(m_bichosReconstruir.size() + m_objetosReconstruir.size()), divididos);
}
