// The game-wide keyboard commands' table and the running mission as its destination.
#include "Interfaz/Mando/CTablaAccionesInterfaz.h"
#include "Interfaz/Mando/CAccionInterfaz.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Mision/CMision.h"
#include "Plataforma/Traza.h"
#include "Red/CPartidaRed.h"

namespace {

using D = IDestinoAccionesInterfaz;

// Shared last step of the handlers that only forward a number: the destination decides what the
// command does. Callers pass -1 as p1 when the command takes no parameter.
void Comando(D& d, int32_t comando, int32_t p1) {
    d.Comando(comando, p1);
}
void QuickSave(D& d, int32_t, int32_t) {
    // Quick save is dropped here during a network game, so the destination never receives the
    // command then; the quick load handler keeps the same rule.
    if (!d.IsPartidaRed()) Comando(d, CTablaAccionesInterfaz::CMD_QUICK_SAVE, -1);
}
void QuickLoad(D& d, int32_t, int32_t) {
    if (!d.IsPartidaRed()) Comando(d, CTablaAccionesInterfaz::CMD_QUICK_LOAD, -1);
}
void Menu(D& d, int32_t, int32_t) {
    Comando(d, CTablaAccionesInterfaz::CMD_MENU, -1);
}
void Pausa(D& d, int32_t, int32_t) {
    Comando(d, CTablaAccionesInterfaz::CMD_PAUSA, -1);
}
void Ayuda(D& d, int32_t, int32_t) {
    Comando(d, CTablaAccionesInterfaz::CMD_AYUDA, -1);
}
void PantallaCompleta(D& d, int32_t, int32_t) {
    Comando(d, CTablaAccionesInterfaz::CMD_PANTALLA_COMPLETA, -1);
}
void Deselecciona(D& d, int32_t, int32_t) {
    // The interface is fetched from the destination at each key press and may be null, in which
    // case the key does nothing.
    if (CSupraInterfaz* i = d.GetInterfaz()) i->ClearControladorActivo();
}
void AliadoMultiple(D& d, int32_t caracter, int32_t) {
    // The record carries the key as a character, and subtracting '0' gives the number: '3' becomes
    // 3. The true flag is all that separates this handler from Aliado, which passes false for the
    // same numbers.
    if (CSupraInterfaz* i = d.GetInterfaz()) i->SeleccionaPorNombre(caracter - '0', true);
}
void Aliado(D& d, int32_t caracter, int32_t) {
    if (CSupraInterfaz* i = d.GetInterfaz()) i->SeleccionaPorNombre(caracter - '0', false);
}
// The first layout, or the second when the first is shown already.
void Formato(D& d, int32_t a, int32_t b) {
    // A negative layout means there is no viewer to change, so the key is ignored.
    if (d.GetFormato() < 0) return;
    // With a = 1 and b = 2, layout 1 goes to 2, while 2, 0 or any other layout goes to 1, so
    // repeated presses alternate between the two. A record with b = -1 has no second layout and
    // always sets a.
    d.SetFormato(b >= 0 && d.GetFormato() == a ? b : a);
}
void CamaraSiguiente(D& d, int32_t, int32_t) {
    Comando(d, CTablaAccionesInterfaz::CMD_CAMARA_SIGUIENTE, -1);
}
void CamaraAnterior(D& d, int32_t, int32_t) {
    Comando(d, CTablaAccionesInterfaz::CMD_CAMARA_ANTERIOR, -1);
}
void Chat(D& d, int32_t soloAmigos, int32_t) {
    // The reverse of the quick save test: chat exists only in a network game. The record's 0 or 1
    // travels on as p1 and reaches OpenChat as a bool.
    if (d.IsPartidaRed()) Comando(d, CTablaAccionesInterfaz::CMD_CHAT, soloAmigos);
}
void NumVisores(D& d, int32_t, int32_t) {
    const int32_t f = d.GetFormato();
    if (f == -1) return;
    // Steps through layouts 0 to 5 and wraps: 2 gives 3, and 5 gives (5 + 1) % 6 = 0.
    d.SetFormato(f < 0 || f > 5 ? -1 : (f + 1) % 6);
}
void Estadisticas(D& d, int32_t, int32_t) {
    if (d.IsPartidaRed()) Comando(d, CTablaAccionesInterfaz::CMD_ESTADISTICAS, -1);
}
// A posture or water key: the order goes to the selected units as the interface's buttons send it.
void OrdenSimple(D& d, int32_t verbo, int32_t) {
    // Without an interface no order is built or sent. Otherwise only the verb is filled in, and
    // the other fields keep what COrdenBicho's constructor leaves in them.
    if (!d.GetInterfaz()) return;
    COrdenBicho orden;
    orden.Verbo = verbo;
    CAccionInterfaz::SendOrden(orden, false);
}

// Each record is action, handler, p1, p2, with -1 where the handler ignores the parameter. The
// size is fixed by NUM_REGISTROS: an extra record does not compile until the constant grows, and a
// missing one leaves a zeroed record whose null handler Dispatch skips. Order matters only when
// one event carries several actions, since the handlers then run from top to bottom.
constexpr CTablaAccionesInterfaz::CRegistro kRegistros[CTablaAccionesInterfaz::NUM_REGISTROS] = {
    {184, QuickSave, -1, -1},
    {185, QuickLoad, -1, -1},
    {186, Menu, -1, -1},
    {187, Pausa, -1, -1},
    {196, Ayuda, -1, -1},
    {188, PantallaCompleta, -1, -1},
    {145, Deselecciona, -1, -1},
    {155, AliadoMultiple, '1', -1},
    {156, AliadoMultiple, '2', -1},
    {157, AliadoMultiple, '3', -1},
    {158, AliadoMultiple, '4', -1},
    {159, AliadoMultiple, '5', -1},
    {160, AliadoMultiple, '6', -1},
    {161, AliadoMultiple, '7', -1},
    {162, AliadoMultiple, '8', -1},
    {163, AliadoMultiple, '9', -1},
    {146, Aliado, '1', -1},
    {147, Aliado, '2', -1},
    {148, Aliado, '3', -1},
    {149, Aliado, '4', -1},
    {150, Aliado, '5', -1},
    {151, Aliado, '6', -1},
    {152, Aliado, '7', -1},
    {153, Aliado, '8', -1},
    {154, Aliado, '9', -1},
    {190, Formato, 0, -1},
    {191, Formato, 1, 2},
    {192, Formato, 3, 4},
    {10, CamaraSiguiente, -1, -1},
    {9, CamaraAnterior, -1, -1},
    {197, Chat, 0, -1},
    {198, Chat, 1, -1},
    {201, NumVisores, -1, -1},
    {202, Estadisticas, -1, -1},
    {116, OrdenSimple, V_AGACHATE, -1},
    {117, OrdenSimple, V_LEVANTATE, -1},
    {144, OrdenSimple, V_AGACHA_LEVANTA, -1},
    {143, OrdenSimple, V_SUMERGETE, -1},
    {142, OrdenSimple, V_EMERGE, -1},
};

// The running mission: its interface, its viewer and its application. Quick save and load, the menu,
// pause and help are taken by the game screen before the mission sees the event, so they never reach
// here in a game.
class CDestinoMision : public IDestinoAccionesInterfaz {
public:
    CSupraInterfaz* GetInterfaz() override {
        // The cast gives null when there is no mission or its interface is of another class;
        // Dispatch then stops before it looks at the table.
        return g_pMision ? dynamic_cast<CSupraInterfaz*>(g_pMision->GetInterfaz()) : nullptr;
    }
    int32_t GetFormato() const override {
        const CVisorMundo* v = Visor();
        return v ? v->GetFormato() : -1;
    }
    void SetFormato(int32_t formato) override {
        // Without a viewer the request is dropped, which matches the -1 that GetFormato reports in
        // that state.
        if (CVisorMundo* v = Visor()) v->SetFormato(formato, true);
    }
    bool IsPartidaRed() const override { return GetPartidaRed().IsIniciada(); }
    void Comando(int32_t comando, int32_t p1) override {
        switch (comando) {
        case CTablaAccionesInterfaz::CMD_CHAT:
            GetPartidaRed().OpenChat(p1 != 0);
            return;
        case CTablaAccionesInterfaz::CMD_PANTALLA_COMPLETA:
            // A display switch under a running mission would lose the scenarios' background pictures
            // (nothing puts them on the new device again), so the key waits for that.
            plat::Traza("Interfaz: la pantalla completa no se cambia durante la mision");
            return;
        case CTablaAccionesInterfaz::CMD_CAMARA_SIGUIENTE:
        case CTablaAccionesInterfaz::CMD_CAMARA_ANTERIOR:
            // Both camera commands share this branch, and the command number picks the direction:
            // +1 for the next camera, -1 for the previous one.
            if (CVisorMundo* v = Visor()) v->PasaCamaraGuion(comando == CTablaAccionesInterfaz::CMD_CAMARA_SIGUIENTE ? 1 : -1);
            return;
        case CTablaAccionesInterfaz::CMD_ESTADISTICAS:
            if (!g_pMision) return;
            // One key both opens and closes the panel. The mission's own visibility is asked each
            // time, so no second flag here can drift from it when the panel is closed some other
            // way.
            if (g_pMision->IsInfoJugadoresVisible()) {
                g_pMision->PideCerrarInfoJugadores();
            } else {
                plat::Traza("Interfaz: se abre el panel de estadisticas");
                g_pMision->PideAbrirInfoJugadores();
            }
            return;
        default:
            // A command without a case above ends here and leaves nothing but a trace line, so a
            // new EComando value needs its own case to have an effect.
            plat::Traza("Interfaz: la orden de teclado %d (%d) la atiende la pantalla de juego", comando, p1);
            return;
        }
    }

private:
    // Looked up again on every call instead of being stored, so no pointer to a viewer outlives
    // its mission.
    static CVisorMundo* Visor() {
        return g_pMision ? dynamic_cast<CVisorMundo*>(g_pMision->GetVisor()) : nullptr;
    }
};

} // namespace

const CTablaAccionesInterfaz::CRegistro* CTablaAccionesInterfaz::GetRegistros() {
    // The pointer carries no length; a caller must stop at NUM_REGISTROS.
    return kRegistros;
}

bool CTablaAccionesInterfaz::Dispatch(const CEventoEntrada& evento, IDestinoAccionesInterfaz& destino) {
    CSupraInterfaz* interfaz = destino.GetInterfaz();
    if (!interfaz) return false;
    bool alguno = false;
    for (const CRegistro& r : kRegistros) {
        // The interface decides whether the event carries the record's action. There is no break
        // after a match, so later records still get their turn with the same event.
        if (!r.manejador || !interfaz->IsAccionEnEvento(evento, r.accion)) continue;
        r.manejador(destino, r.p1, r.p2);
        alguno = true;
    }
    return alguno;
}

IDestinoAccionesInterfaz& GetDestinoMision() {
    // Built on the first call and kept until the program ends. It has no fields and reads
    // g_pMision at each use, so the same reference serves one mission after another.
    static CDestinoMision destino;
    return destino;
}
