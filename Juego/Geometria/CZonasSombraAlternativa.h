// The zones of a scenario description where shadows take the alternative colour
// ("ZONAS_SOMBRA_ALTERNATIVA", at most two).
#pragma once

#include <cstdint>

class CNodoEtiqueta;
class CEscenario;
class CSector;

class CZonasSombraAlternativa {
public:
    static constexpr int32_t MAX_ZONAS = 2;

    // A list of three or more names is ignored as a whole. 1 when a name is not a zone of the scenario
    // (an error of the description; the names before it are kept), else 0.
    int32_t Load(const CNodoEtiqueta* nodo, const CEscenario* escenario);
    void Reset();
    bool IsEnZona(const CSector* sector) const;

    int32_t num = 0;
    int32_t zonas[MAX_ZONAS] = {-1, -1};
};
