// The selection volumes' services over the running world.
#include "Juego/Mundo/ServiciosVolumenesMundo.h"

#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Volumenes/CServiciosVolumenes.h"

namespace {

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
        return mundo ? mundo->GetListasMundo().mapa.FindValla(nombre) : nullptr;
    }
    CInfoParedGolpeable* FindParedGolpeable(const char* nombre) override {
        return mundo ? mundo->GetListasMundo().mapa.FindParedGolpeable(nombre) : nullptr;
    }
};

CServiciosVolumenesMundo s_servicios;

} // namespace

void InstalaServiciosVolumenesMundo(CMundo* mundo) {
    s_servicios.mundo = mundo;
    SetServiciosVolumenes(&s_servicios);
}

void QuitaServiciosVolumenesMundo(const CMundo* mundo) {
    if (s_servicios.mundo != mundo || GetServiciosVolumenes() != &s_servicios) return;
    s_servicios.mundo = nullptr;
    SetServiciosVolumenes(nullptr);
}
