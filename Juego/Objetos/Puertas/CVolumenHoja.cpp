/*
 * Turns a door leaf into an obstacle by placing one shared object in the obstacle lists of the
 * sectors around it. Init builds the box and has to come before Pon, which does nothing without a
 * shape. Pon samples the outline, adds one reference per distinct sector, and keeps sectors and
 * references in two parallel vectors. Quita walks those vectors to undo it, and both Init and Pon
 * begin with it, so an old placing does not linger.
 */
#include "Juego/Objetos/Puertas/CVolumenHoja.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CServiciosMundo.h"

#include <algorithm>

void CVolumenHoja::Init(float alto, float largo, float medioGrosor) {
    Quita();
    // Clockwise, as every footprint: the wall-run builder and the contact tests take the obstacle to lie
    // on the right of each edge.
    const CPunto2D puntos[4] = {{0, medioGrosor}, {largo, medioGrosor}, {largo, -medioGrosor}, {0, -medioGrosor}};
    m_forma.InitPoligono(alto, 4, puntos);
    m_objeto.forma = &m_forma;
}

void CVolumenHoja::Pon(int32_t escenario, const float* bisagra, uint32_t angulo, bool enSectores) {
    Quita();
    CServiciosMundo* mundo = GetServiciosMundo();
    if (!mundo || !m_objeto.forma) return;
    m_objeto.posicion = {bisagra[0], bisagra[1], bisagra[2]};
    m_objeto.angulo = angulo;
    const float p[3] = {bisagra[0], bisagra[1], bisagra[2]};
    if (!enSectores) {
        m_objeto.sector = mundo->GetSectorBajo(escenario, p);
        return;
    }
    // Corners, their average and the hinge are the only points sampled, so a sector the leaf
    // crosses between them is not listed.
    CPoligono2D contorno;
    GetPoligono2DMundo(contorno, &m_forma, m_objeto.posicion, angulo);
    std::vector<CPunto2D> muestras;
    CPunto2D centro{0, 0};
    for (int32_t i = 0; i < contorno.GetNum(); i++) {
        muestras.push_back(contorno[i]);
        centro.x += contorno[i].x / float(contorno.GetNum());
        centro.y += contorno[i].y / float(contorno.GetNum());
    }
    muestras.push_back(centro);
    muestras.push_back({bisagra[0], bisagra[1]});
    for (const CPunto2D& m : muestras) {
        const float p[3] = {m.x, m.y, bisagra[2]};
        CSector* s = mundo->GetSectorBajo(escenario, p);
        if (!s) s = mundo->GetSectorEncima(escenario, p);
        // Several samples often fall in one sector; listing it once keeps one reference per
        // sector.
        if (!s || std::find(m_sectores.begin(), m_sectores.end(), s) != m_sectores.end()) continue;
        if (!s->obstaculos) s->obstaculos = new CArrayPunteros<CRefColisionable>(4);
        auto* ref = new CRefColisionable(&m_objeto);
        // A reference the list refused is deleted at once and stays out of both vectors, which
        // keeps their indices in step.
        if (s->obstaculos->Add(ref) != 0) {
            delete ref;
            continue;
        }
        if (!m_objeto.sector) m_objeto.sector = s;
        m_sectores.push_back(s);
        m_refs.push_back(ref);
    }
    // The leaf stands in the hinge's sector when that one was found.
    if (CSector* s = mundo->GetSectorBajo(escenario, p)) m_objeto.sector = s;
}

void CVolumenHoja::Quita() {
    // Each reference leaves its sector's list before it is deleted, otherwise the list would hold
    // a dead pointer.
    for (size_t i = 0; i < m_sectores.size(); i++) {
        if (m_sectores[i]->obstaculos) m_sectores[i]->obstaculos->RemoveTodos(m_refs[i]);
        delete m_refs[i];
    }
    m_sectores.clear();
    m_refs.clear();
    m_objeto.sector = nullptr;
}

bool CVolumenHoja::Contiene(const float* punto) {
    return m_objeto.forma && CForma::ContainsPunto({punto[0], punto[1]}, &m_forma, m_objeto.posicion, m_objeto.angulo);
}
