// Diving zones of scenario descriptions.
#include "Juego/Geometria/CZonasBuceo.h"

#include "Juego/Geometria/CEscenario.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

// Resolves zone and destination names to numbers once, at load, so that a later lookup tests just
// the sector's zone bits.
void CZonasBuceo::Load(const CNodoEtiqueta* nodo, const CEscenario* escenario, int32_t numero,
                       const BuscaEscenario& busca) {
    m_zonas.clear();
    if (!nodo) return;
    for (int i = 0; i < nodo->GetNumItems(); ++i) {
        const CNodoEtiqueta* e = nodo->GetItem(i);
        if (!e) continue;
        char texto[256];
        CZonaBuceo z;
        z.escenario = numero;
        e->GetCadena("ZONA", texto, sizeof(texto), "");
        z.zona = escenario && texto[0] ? escenario->FindZona(texto) : -1;
        e->GetCadena("DESTINO", texto, sizeof(texto), "");
        z.destino = texto[0] && busca ? busca(texto) : -1;
        m_zonas.push_back(z);
    }
}

int32_t CZonasBuceo::FindDestino(const CSector* sector, int32_t defecto) const {
    int32_t destino = defecto;
    // The walk goes on after a match, so a later overlapping zone wins even when its destination
    // is -1; the result is then -1 and not defecto.
    for (const CZonaBuceo& z : m_zonas)
        if (IsSectorEnZona(sector, z.zona)) destino = z.destino;
    return destino;
}
