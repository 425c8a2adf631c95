// The world viewer as the unit controllers see it.
#include "Interfaz/Mando/VistasControlador.h"

#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Mision/CMision.h"
#include "Plataforma/Traza.h"

namespace {

// Answers the unit controllers by looking the mission's viewer up afresh on each call: Visor()
// finds it, and Activa() and Gestor() step from it to the active view or the dramatic-view
// manager. The class keeps no pointer or state of its own, so one static object can serve whatever
// mission is running. Where a link of that chain is missing, a query gives false, -1 or an
// inactive look, and a command does nothing. The two free functions at the end choose between this
// object and an installed replacement.
class CVistasMision : public IVistasControlador {
public:
    bool GetAngulos(uint32_t* giro, uint32_t* inclinacion) const override {
        const CVentanaMundo* v = Activa();
        // Both outputs stay untouched on false, so the caller must test the result before reading
        // them.
        if (!v) return false;
        *giro = uint32_t(v->GetGiro());
        *inclinacion = uint32_t(v->GetInclinacion());
        return true;
    }
    bool IsEnVista(int32_t escenario, const float punto[3]) const override {
        const CVentanaMundo* v = Activa();
        // IsPuntoVisible takes no scenario, so the match is checked first; a hidden view sees
        // nothing.
        return v && !v->IsOculta() && v->GetEscenario() == escenario && v->IsPuntoVisible(punto);
    }
    int32_t AddVistaCamara(CBicho* bicho, const CPeticionDramatica& camara) override {
        CGestorDramaticas* g = Gestor();
        return g ? g->AddVistaCamara(bicho, camara, CPeticionDramatica::CAMARA, false) : -1;
    }
    void RemoveVista(int32_t id) override {
        if (CGestorDramaticas* g = Gestor()) g->RemoveVista(id);
    }

    int32_t GetEscenarioActivo() const override {
        const CVentanaMundo* v = Activa();
        return v ? v->GetEscenario() : -1;
    }
    int32_t GetNumeroActiva() const override {
        CVisorMundo* visor = Visor();
        const CVentanaMundo* v = visor ? visor->GetVistaActiva() : nullptr;
        // The number is the slot whose pointer equals the active view's; a null view never enters
        // the loop, so it can't match an empty slot.
        for (int32_t i = 0; v && i < MAX_VISTAS; ++i)
            if (visor->GetVista(i) == v) return i;
        return -1;
    }
    void MuestraEscenario(int32_t escenario, const float punto[3]) override {
        CVentanaMundo* v = Activa();
        // A view already on the scenario is left as it stands, even if the point lies outside it.
        if (!v || escenario < 0 || v->GetEscenario() == escenario) return;
        const int32_t antes = v->GetEscenario();
        v->CenterPunto(escenario, punto, -1, -1.0f);
        v->SetCambiada(true);
        // The scenario is read again because only a real change is traced.
        if (v->GetEscenario() != antes)
            plat::Traza("Visor: la vista pasa del escenario %d al %d", int(antes), int(v->GetEscenario()));
    }
    int32_t StartZoom(float desde, float hasta) override {
        CVentanaMundo* v = Activa();
        if (!v) return -1;
        v->StartZoom(desde, hasta);
        return GetNumeroActiva();
    }
    void StopZoom(int32_t vista) override {
        CVisorMundo* visor = Visor();
        // The target is found by number, so a zoom can be stopped after another view has become
        // active.
        if (CVentanaMundo* v = visor ? visor->GetVista(vista) : nullptr) v->StopZoom();
    }
    bool ProyectaPantalla(int32_t escenario, const float* punto, int32_t* x, int32_t* y) override {
        CVentanaMundo* v = Activa();
        if (!v || v->GetEscenario() != escenario) return false;
        // Centring changes the framing, so it has to come before the projection.
        if (!v->IsPuntoVisible(punto)) v->CentraEnPunto(punto);
        float mapa[2];
        if (!v->ProyectaMundo(punto, mapa)) return false;
        // Through the framing the frame is drawn with (a 3D view on the device ignores the camera's corner).
        float pantalla[2];
        v->MapaAPantalla(mapa, pantalla);
        *x = v->GetRect().x + int32_t(pantalla[0]);
        *y = v->GetRect().y + int32_t(pantalla[1]);
        return true;
    }
    // The mouse looks around while a dramatic view holds it captured without a rectangle: the
    // movement the game screen read this frame moves the unit's look.
    CMiradaRaton GetMiradaRaton() const override {
        CMiradaRaton m;
        if (!g_pMision) return m;
        m.tick = g_pMision->GetTicks();
        const CPeticionRaton& p = g_pMision->GetPeticionRaton();
        m.activa = p.captura && !p.confina;
        m.dx = m.activa ? p.dx : 0;
        m.dy = m.activa ? p.dy : 0;
        return m;
    }

private:
    static CVisorMundo* Visor() {
        auto* v = g_pMision ? dynamic_cast<CVisorMundo*>(g_pMision->GetVisor()) : nullptr;
        // A viewer not yet initialised counts as none.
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
// Not owned: whoever installs an object keeps it alive, and passes null to bring the mission's
// views back before destroying it.
IVistasControlador* g_pVistasInstaladas = nullptr;

} // namespace

IVistasControlador& GetVistasControlador() {
    return g_pVistasInstaladas ? *g_pVistasInstaladas : g_vistasMision;
}

void SetVistasControlador(IVistasControlador* vistas) {
    g_pVistasInstaladas = vistas;
}
