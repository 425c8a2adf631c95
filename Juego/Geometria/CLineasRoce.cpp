// Rub lines of scenario descriptions.
#include "Juego/Geometria/CLineasRoce.h"

#include "Juego/Geometria/CEscenario.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/LittleEndian.h"

#include <cstring>

// Clearing destroys the earlier lines, so no grid may still point to them when this runs again.
// The number is only handed on to each line's Build.
void CLineasRoce::Load(const CNodoEtiqueta* nodo, int32_t numero, CEscenario* escenario) {
    m_lineas.clear();
    if (!nodo) return;
    for (int i = 0; i < nodo->GetNumItems(); ++i) {
        const CNodoEtiqueta* e = nodo->GetItem(i);
        if (!e) continue;
        char texto[20];
        e->GetCadena("GIRO_PERMITIDO", texto, sizeof(texto), "AMBOS");
        const int32_t giro = std::strcmp(texto, "CLOCK") == 0       ? CLineaRoce::GIRO_HORARIO
                             : std::strcmp(texto, "ANTICLOCK") == 0 ? CLineaRoce::GIRO_ANTIHORARIO
                                                                    : CLineaRoce::GIRO_AMBOS;
        float a[3], b[3];
        e->GetVector3("POS0", a, 0.0f, 0.0f, 0.0f);
        e->GetVector3("POS1", b, 0.0f, 0.0f, 0.0f);
        // Each line has its own allocation: when the vector grows only the owning pointers move,
        // and the addresses given to the grid stay valid.
        auto linea = std::make_unique<CLineaRoce>();
        linea->Build({a[0], a[1], a[2]}, {b[0], b[1], b[2]}, giro, numero);
        m_lineas.push_back(std::move(linea));
    }
    InsertaEnRejilla(escenario);
}

// Reading a saved game can leave a line unbuilt, and such a line stays in the list but out of the
// grid. Nothing here checks whether a line was inserted before, so call it once per freshly built
// grid.
void CLineasRoce::InsertaEnRejilla(CEscenario* escenario) {
    if (!escenario) return;
    for (const std::unique_ptr<CLineaRoce>& l : m_lineas)
        if (l->bConstruida) escenario->rejilla.AddLinea(l.get());
}

int32_t CLineasRoce::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    uint8_t b[8];
    if (bEscribe) {
        le::Store32(b, uint32_t(m_lineas.size()));
        le::Store32(b + 4, m_lineas.empty() ? 0u : 1u);
        if (SerializeDatos(flujo, 1, b, 8) != 0) return 1;
        for (const std::unique_ptr<CLineaRoce>& l : m_lineas)
            if (l->Serialize(1, flujo) != 0) return 1;
        return 0;
    }
    // Reading frees the old lines and does not touch the grid, so InsertaEnRejilla has to follow
    // with a grid that no longer holds the old pointers.
    m_lineas.clear();
    if (SerializeDatos(flujo, 0, b, 8) != 0) return 1;
    const int32_t n = le::LoadI32(b);
    // The count is checked before it drives the loop: stored bytes FF FF FF FF load as -1 and are
    // refused. The presence word matters only for a count above zero.
    if (n < 0 || n > MAX_LINEAS || (n > 0 && le::Load32(b + 4) == 0)) {
        plat::Traza("Lineas de roce guardadas: cuenta %d no valida", int(n));
        return 1;
    }
    for (int32_t i = 0; i < n; ++i) {
        auto linea = std::make_unique<CLineaRoce>();
        if (linea->Serialize(0, flujo) != 0) {
            m_lineas.clear();
            return 1;
        }
        m_lineas.push_back(std::move(linea));
    }
    return 0;
}
