// The game screens that drive the running mission once a frame.
#include "Main/Aplicacion/PantallasJuego.h"

#include "Juego/Mision/CMision.h"
#include "Main/Aplicacion/CPantalla.h"
#include "Main/Aplicacion/CEntradaAplicacionJuego.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

class CPantallaJuego : public CPantalla {
public:
    void Update() override {
        CopiaEstadoEntrada();
        if (CMision* m = Mision()) m->Tick(true);
    }
    void Draw(CSuperficieDibujo* superficie) override {
        if (CMision* m = Mision()) m->Draw(superficie);
    }
    bool OnInput(const CEventoEntrada& evento) override {
        CMision* m = Mision();
        if (!m) return false;
        return evento.codigo == EV_ACCION ? m->OnAccion(evento) != 0 : m->OnInput(evento);
    }
    void Enter() override {
        if (CMision* m = Mision()) m->OnEnterPantalla();
    }
    int GetCursor() override { return Mision() ? Mision()->GetCursor() : 0; }

private:
    static CMision* Mision() { return g_pMision && g_pMision->IsInicializada() ? g_pMision : nullptr; }
};

} // namespace

int FabricaPantallasJuego(int numero, CPantalla** pantalla) {
    if (numero == 1 || numero == 2) *pantalla = new CPantallaJuego;
    return 0;
}
