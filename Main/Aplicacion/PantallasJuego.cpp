// The game screens that drive the running mission once a frame.
#include "Main/Aplicacion/PantallasJuego.h"

#include "Juego/Mision/CMision.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Aplicacion/CPantalla.h"
#include "Main/Entrada/CMapeadorInput.h"
#include "Main/Aplicacion/CEntradaAplicacionJuego.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

class CPantallaJuego : public CPantalla {
public:
    void Update() override {
        CopiaEstadoEntrada();
        CMision* m = Mision();
        if (!m) return;
        if (g_pGestorAplicacion) g_pGestorAplicacion->AntesDeTickMision();
        // A quick save at this tick may have run; a load happens only at the next frame's start.
        m->Tick(true);
        if (g_pGestorAplicacion) g_pGestorAplicacion->TrasTickMision();
    }
    void Draw(CSuperficieDibujo* superficie) override {
        if (CMision* m = Mision()) m->Draw(superficie);
    }
    bool OnInput(const CEventoEntrada& evento) override {
        CMision* m = Mision();
        if (!m) return false;
        if (evento.codigo == EV_ACCION && PideRapida(evento)) return true;
        return evento.codigo == EV_ACCION ? m->OnAccion(evento) != 0 : m->OnInput(evento);
    }
    void Enter() override {
        if (CMision* m = Mision()) m->OnEnterPantalla();
    }
    int GetCursor() override { return Mision() ? Mision()->GetCursor() : 0; }

private:
    // The quick save and quick load of the mapped actions go to "QS.SAV" in the install folder, as
    // requests the application runs at the start of the next frame.
    static bool PideRapida(const CEventoEntrada& evento) {
        CGestorAplicacion* app = g_pGestorAplicacion;
        const CMapeadorInput* mapeador = app ? app->GetMapeador() : nullptr;
        const CListaAccionesEvento* lista = mapeador ? mapeador->GetAccionesEvento(evento.teclaX) : nullptr;
        for (int32_t i = 0; lista && i < lista->num && i < MAX_ACCIONES_LISTA; ++i) {
            if (lista->acciones[i] == ACCION_QUICK_SAVE) {
                app->PostGrabaPartida(kFicheroPartidaRapida);
                return true;
            }
            if (lista->acciones[i] == ACCION_QUICK_LOAD) {
                app->PostCargaPartida(kFicheroPartidaRapida);
                return true;
            }
        }
        return false;
    }
    static CMision* Mision() { return g_pMision && g_pMision->IsInicializada() ? g_pMision : nullptr; }
};

} // namespace

int FabricaPantallasJuego(int numero, CPantalla** pantalla) {
    if (numero == 1 || numero == 2) *pantalla = new CPantallaJuego;
    return 0;
}
