// The selection volumes' services over the running world.
#include "Juego/Mundo/ServiciosVolumenesMundo.h"

#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMapaMundo.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Volumenes/CServiciosVolumenes.h"

namespace {

// Answers the selection volumes' questions by passing them on to the running world, its map and
// its scenario descriptions. One static object serves the whole program: installing it sets the
// world and then publishes it, and removing it undoes both. With no world set, the answers that
// depend on it are zero, false, null or -1. GetLinea and GetIndiceLinea are inverses over one
// numbering, so both must walk the descriptions in the same order.
class CServiciosVolumenesMundo : public CServiciosVolumenes {
public:
    CMundo* mundo = nullptr;

    int32_t GetNumEscenarios() override { return mundo ? mundo->GetNumEscenarios() : 0; }
    CEscenario* GetEscenario(int32_t i) override {
        return mundo && i >= 0 && i < mundo->GetNumEscenarios() ? mundo->GetEscenario(i) : nullptr;
    }
    bool IsEscenario3D(int32_t i) override {
        const CGestorDescEscenarios* g = mundo ? mundo->GetDescEscenarios() : nullptr;
        const CDescripcionEscenario* d = g ? g->GetDescripcion(i) : nullptr;
        return d && d->GetTipo() == CDescripcionEscenario::TIPO_3D;
    }
    CInfoFachada* GetFachada(int32_t i) override { return GetFachadaMundo(i); }
    int32_t GetIndiceFachada(const CInfoFachada* f) override { return GetIndiceFachadaMundo(f); }
    CInfoValla* FindValla(const char* nombre) override {
        return mundo ? GetMapaMundo().FindValla(nombre) : nullptr;
    }
    CInfoParedGolpeable* FindParedGolpeable(const char* nombre) override {
        return mundo ? GetMapaMundo().FindParedGolpeable(nombre) : nullptr;
    }
    // The world's line objects are the rub lines of its scenario descriptions, numbered scenario by
    // scenario in their order.
    CLineaMundo* GetLinea(int32_t indice) override {
        CGestorDescEscenarios* g = mundo && indice >= 0 ? mundo->GetDescEscenarios() : nullptr;
        for (int32_t e = 0; g && e < g->GetNumDescripciones(); ++e) {
            CDescripcionEscenario* d = g->GetDescripcion(e);
            const int32_t n = d ? d->GetLineasRoce().GetNum() : 0;
            // With 3, 0 and 4 lines in three scenarios, index 5 becomes 2 after the first, stays 2
            // after the second, and picks the third line of the last.
            if (indice < n) return &d->GetLineasRoce().Get(indice)->extremos;
            indice -= n;
        }
        return nullptr;
    }
    int32_t GetIndiceLinea(const CLineaMundo* linea) override {
        CGestorDescEscenarios* g = mundo && linea ? mundo->GetDescEscenarios() : nullptr;
        int32_t base = 0;
        for (int32_t e = 0; g && e < g->GetNumDescripciones(); ++e) {
            CDescripcionEscenario* d = g->GetDescripcion(e);
            const int32_t n = d ? d->GetLineasRoce().GetNum() : 0;
            // Lines are matched by address, so a copy with equal ends is not found.
            for (int32_t i = 0; i < n; ++i)
                if (&d->GetLineasRoce().Get(i)->extremos == linea) return base + i;
            base += n;
        }
        return -1;
    }
};

CServiciosVolumenesMundo s_servicios;

} // namespace

void InstalaServiciosVolumenesMundo(CMundo* mundo) {
    s_servicios.mundo = mundo;
    SetServiciosVolumenes(&s_servicios);
}

void QuitaServiciosVolumenesMundo(const CMundo* mundo) {
    // If another world has installed itself since, or other services are published, a late removal
    // must leave them alone.
    if (s_servicios.mundo != mundo || GetServiciosVolumenes() != &s_servicios) return;
    s_servicios.mundo = nullptr;
    SetServiciosVolumenes(nullptr);
}
