// Sharing animation definitions by group.
#include "Juego/Animaciones/CGestorDefinicionesAnimacion.h"

#include <strings.h>

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

// Finds or reads the definition for a node's animation and keeps ownership of it, so callers hold
// plain pointers that die with Clear. A grouped request searches its group by catalogue index
// before loading. An ungrouped one always loads anew.
CDefinicionAnimacion* CGestorDefinicionesAnimacion::GetDefinicion(const IFiguraAnimacion* figura,
                                                                  const CNodoEtiqueta* nodo,
                                                                  const char* grupo, bool sinErrores) {
    if (!nodo) return nullptr;
    char sec[33];
    nodo->GetNombre32("SEC", sec, "");
    const int32_t indice = IndexOfAnimacion(sec);
    if (indice < 0) return nullptr;
    m_bInicializado = true;
    if (!grupo || !grupo[0]) {
        CDefinicionAnimacion* d = CDefinicionAnimacion::Load(indice, nodo, sinErrores, figura);
        if (d) m_sueltas.emplace_back(d);
        return d;
    }
    Grupo* g = nullptr;
    for (Grupo& c : m_grupos)
        if (strcasecmp(c.nombre.c_str(), grupo) == 0) g = &c;
    if (!g) g = &m_grupos.emplace_back(Grupo{grupo, {}});
    // On a hit neither nodo nor figura is read further: the values and the figure's indices are
    // those of the first request.
    for (Entrada& e : g->entradas)
        if (e.indice == indice) return e.definicion.get();
    CDefinicionAnimacion* d = CDefinicionAnimacion::Load(indice, nodo, sinErrores, figura);
    if (d) g->entradas.push_back(Entrada{indice, std::unique_ptr<CDefinicionAnimacion>(d)});
    return d;
}

void CGestorDefinicionesAnimacion::Clear() {
    // The flag is set by the first request with a known animation name.
    if (!m_bInicializado) return;
    m_grupos.clear();
    m_sueltas.clear();
    m_bInicializado = false;
}
