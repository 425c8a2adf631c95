// Alternative-shadow zones of scenario descriptions.
#include "Juego/Geometria/CZonasSombraAlternativa.h"

#include "Juego/Geometria/CEscenario.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

// Keeps up to two zone indices and tells whether a sector lies in one of them. Load starts with
// Reset, so a missing or overlong list leaves num at 0 and IsEnZona then answers false.
void CZonasSombraAlternativa::Reset() {
    num = 0;
    zonas[0] = zonas[1] = -1;
}

int32_t CZonasSombraAlternativa::Load(const CNodoEtiqueta* nodo, const CEscenario* escenario) {
    Reset();
    // The length is checked before a name is stored, which keeps num within the array in the loop
    // below.
    if (!nodo || nodo->GetNumItems() > MAX_ZONAS) return 0;
    for (int i = 0; i < nodo->GetNumItems(); ++i) {
        char nombre[64] = "";
        if (const CNodoEtiqueta* item = nodo->GetItem(i)) item->ToCadena(nombre, sizeof(nombre));
        const int32_t zona = escenario ? escenario->FindZona(nombre) : -1;
        if (zona < 0) {
            plat::Traza("ZONAS_SOMBRA_ALTERNATIVA: %s no es una zona del escenario", nombre);
            return 1;
        }
        zonas[num++] = zona;
    }
    return 0;
}

bool CZonasSombraAlternativa::IsEnZona(const CSector* sector) const {
    for (int32_t i = 0; i < num; ++i)
        if (IsSectorEnZona(sector, zonas[i])) return true;
    return false;
}
