// The world viewer as the unit controllers see it.
#include "Interfaz/Mando/VistasControlador.h"

#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Mision/CMision.h"

namespace {

class CVistasMision : public IVistasControlador {
public:
    bool GetAngulos(uint32_t* giro, uint32_t* inclinacion) const override {
        const CVentanaMundo* v = Activa();
        if (!v) return false;
        *giro = uint32_t(v->GetGiro());
        *inclinacion = uint32_t(v->GetInclinacion());
        return true;
    }
    bool IsEnVista(int32_t escenario, const float punto[3]) const override {
        const CVentanaMundo* v = Activa();
        return v && !v->IsOculta() && v->GetEscenario() == escenario && v->IsPuntoVisible(punto);
    }
    int32_t AddVistaCamara(CBicho* bicho, const CPeticionDramatica& camara) override {
        CGestorDramaticas* g = Gestor();
        return g ? g->AddVistaCamara(bicho, camara, CPeticionDramatica::CAMARA, false) : -1;
    }
    void RemoveVista(int32_t id) override {
        if (CGestorDramaticas* g = Gestor()) g->RemoveVista(id);
    }

private:
    static CVisorMundo* Visor() {
        auto* v = g_pMision ? dynamic_cast<CVisorMundo*>(g_pMision->GetVisor()) : nullptr;
        return v && v->IsInicializado() ? v : nullptr;
    }
    static CVentanaMundo* Activa() {
        CVisorMundo* v = Visor();
        return v ? v->GetVistaActiva() : nullptr;
    }
    static CGestorDramaticas* Gestor() {
        CVisorMundo* v = Visor();
        CGestorDramaticas* g = v ? v->GetGestorDramaticas() : nullptr;
        return g && g->IsInicializado() ? g : nullptr;
    }
};

CVistasMision g_vistasMision;
IVistasControlador* g_pVistasInstaladas = nullptr;

} // namespace

IVistasControlador& GetVistasControlador() {
    return g_pVistasInstaladas ? *g_pVistasInstaladas : g_vistasMision;
}

void SetVistasControlador(IVistasControlador* vistas) {
    g_pVistasInstaladas = vistas;
}
