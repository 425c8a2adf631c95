// Automatic-camera zones of scenario descriptions.
#include "Juego/Geometria/CZonasCamaraAutomatica.h"

#include "Juego/Geometria/CEscenario.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <strings.h>

// Reads the camera settings of each zone into a list that is later searched by the sector's zone
// bits. Load replaces the whole list, so a pointer obtained earlier from Find or Get must not be
// used after it.
void CZonasCamaraAutomatica::Load(const CNodoEtiqueta* nodo, const CEscenario* escenario, int32_t numero) {
    m_zonas.clear();
    if (!nodo) return;
    for (int i = 0; i < nodo->GetNumItems(); ++i) {
        const CNodoEtiqueta* e = nodo->GetItem(i);
        if (!e) continue;
        CZonaCamaraAutomatica z;
        z.escenario = numero;
        char texto[64];
        e->GetCadena("ZONA", texto, sizeof(texto), "");
        z.zona = escenario && texto[0] ? escenario->FindZona(texto) : -1;
        e->GetCadena("TIPO", texto, 16, "");
        z.travelling = strcasecmp(texto, "TRAVELLING") == 0 ? 1 : 0;
        z.giro = e->GetFloat("GIRO", 0.0f);
        z.inclinacion = e->GetFloat("INC", 40.0f);
        z.zoom = e->GetFloat("ZOOM", 1.0f);
        // A travelling entry skips POS and keeps the zeros; peso is not read for either kind and
        // stays at 1.
        if (!z.travelling) e->GetVector3("POS", z.pos, 0.0f, 0.0f, 0.0f);
        m_zonas.push_back(z);
    }
}

const CZonaCamaraAutomatica* CZonasCamaraAutomatica::Find(const CSector* sector) const {
    for (const CZonaCamaraAutomatica& z : m_zonas)
        if (IsSectorEnZona(sector, z.zona)) return &z;
    return nullptr;
}
