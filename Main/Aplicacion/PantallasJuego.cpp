// The game screens that drive the running mission once a frame.
#include "Main/Aplicacion/PantallasJuego.h"

#include "Juego/Mision/CMision.h"
#include "Main/Aplicacion/CPantalla.h"
#include "Main/Aplicacion/CEntradaAplicacionJuego.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Entrada/CMapeadorInput.h"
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
        if (evento.codigo == EV_ACCION) return m->OnAccion(evento) != 0;
        const bool tomado = m->OnInput(evento);
        // Every delivered event also goes through the input mapper: the actions it fires (a left click
        // selecting a unit) reach the mission as one mapped-action event.
        CMapeadorInput* mapeador = g_pGestorAplicacion ? g_pGestorAplicacion->GetMapeador() : nullptr;
        CEventoEntrada accion;
        if (mapeador && mapeador->TraduceEvento(evento, &accion)) m->OnAccion(accion);
        return tomado;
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
