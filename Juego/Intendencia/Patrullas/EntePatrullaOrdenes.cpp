// How the patrol reaches its members: one order to one member (a soldier through his behaviour,
// anyone else by message), the settings every member gets per state, the readiness tests, what
// leaving a state undoes, the alert and the attention link.
#include "Juego/Intendencia/Patrullas/EntePatrulla.h"

#include "Juego/Comportamientos/AS_Sentidos/CRegistroAtencion.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"

#include <cstring>

namespace {

// Per state: the sergeant's look mode, the others' look mode, and whether the movement engines run
// in automatic mode.
constexpr int8_t kMirarSargento[EntePatrulla::NUM_ESTADOS] = {
    8, 1, 8, 8, 0, 0, 0, 0, 5, 5, 11, 4, 5, 5, 5,  10, 3, 5, 0, 10, 3, 5, 0, 10, 5, 10, 3, 5, 5, 5,
    0, 0, 2, 2, 5, 5, 5, 5, 5, 5, 5,  5, 1, 1, 1,  5,  5, 5, 1, 1,  1, 1, 1, 5,  7, 1,  1, 1, 6, 6,
    6, 3, 6, 8, 7, 6, 6, 6, 6, 6, 6,  6, 6, 6, 6,  6,  6, 5, 1, 1,  1, 5, 5, 5, 10, 5, 10, 5, 5, 5};
// Indexed by state like the table above, for all members but the first. In state 15 the sergeant
// gets mode 10 and the others mode 1. A new state needs an entry in all three tables, as omitted
// trailing values would silently become 0.
constexpr int8_t kMirarOtros[EntePatrulla::NUM_ESTADOS] = {
    8, 1, 8, 8, 0, 0, 0, 0, 5, 5, 11, 4, 5, 5, 1, 1, 3, 5, 0, 3, 3, 5, 0, 3, 5, 3, 3, 5, 5, 5,
    0, 0, 5, 5, 1, 1, 5, 5, 5, 5, 5,  5, 1, 1, 1, 5, 5, 5, 1, 1, 1, 1, 1, 5, 7, 1, 1, 1, 6, 6,
    6, 3, 6, 8, 7, 6, 6, 6, 6, 6, 6,  6, 6, 6, 6, 6, 6, 5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 5, 5};
constexpr char kAutomatico[EntePatrulla::NUM_ESTADOS + 1] =
    "111111110001001100110011111010101010100100100000111110111110011111110000011110100101111100";

// The states whose leaving releases the attention link.
bool ConAtencion(int32_t e) {
    // Leaving state 12 releases the link, leaving 14 keeps it. A reaction that sets attention must
    // therefore enter a listed state if the link is to end with it.
    return (e >= 11 && e <= 13) || (e >= 28 && e <= 31) || (e >= 34 && e <= 37) || e == 39 || e == 40 || e == 81 ||
           e == 82;
}

// Message codes of the message form.
constexpr int32_t MSG_IR_A_PUNTO = 57, MSG_IR_Y_GIRAR = 58, MSG_ENTREGATE = 54, MSG_ORDEN = 55, MSG_HAS_ACABADO = 56;

// Passed by address from the stack of TraducirOrden, so it exists only during the call. Its field
// order is what the receiver reads.
struct CDestinoMensaje {
    float pos[3];
    CSector* sector;
    uint32_t angulo;
};

} // namespace

// Returns the code sent, or 0 for an empty slot or a soldier. Orders 4 and 7 become message 57
// with angle 0, 8 becomes 58 with its angle, and 37 becomes 54; the rest, such as 16 or 38, become
// 55 without data.
int32_t EntePatrulla::TraducirOrden(int32_t i, const COrdenSoldado& o) {
    CBicho* b = GetMiembro(i);
    if (!b || IsSoldado(i)) return 0;
    switch (o.Tipo) {
    case 4:
    case 7: {
        CDestinoMensaje d{{o.Pos[0], o.Pos[1], o.Pos[2]}, o.Sector, 0};
        b->RecibeMensaje(MSG_IR_A_PUNTO, &d);
        return MSG_IR_A_PUNTO;
    }
    case 8: {
        CDestinoMensaje d{{o.Pos[0], o.Pos[1], o.Pos[2]}, o.Sector, o.Angulo};
        b->RecibeMensaje(MSG_IR_Y_GIRAR, &d);
        return MSG_IR_Y_GIRAR;
    }
    case 37:
        b->RecibeMensaje(MSG_ENTREGATE, o.Puntero);
        return MSG_ENTREGATE;
    default:
        b->RecibeMensaje(MSG_ORDEN, nullptr);
        return MSG_ORDEN;
    }
}

bool EntePatrulla::OrdenarSoldado(int32_t i, const COrdenSoldado& o) {
    CSoldadoPatrulla* s = GetComporMiembro(i);
    CBicho* b = GetMiembro(i);
    // No order ever reaches a fallen soldier.
    if (!s || !b || !b->EstaVivo()) return false;
    s->SetOrden(o);
    return true;
}

void EntePatrulla::OrdenarMiembro(int32_t i, const COrdenSoldado& o) {
    // A fallen soldier is refused by the first call and, still being a soldier, by the second, so
    // the fallback reaches only other creatures.
    if (!OrdenarSoldado(i, o)) TraducirOrden(i, o);
}

void EntePatrulla::OrdenarTodos(const COrdenSoldado& o) {
    for (int32_t i = m_numMiembros - 1; i >= 0; --i) OrdenarMiembro(i, o);
}

void EntePatrulla::OrdenarSoldados(const COrdenSoldado& o) {
    for (int32_t i = m_numMiembros - 1; i >= 0; --i) OrdenarSoldado(i, o);
}

void EntePatrulla::AvisarNoSoldados(const COrdenSoldado& o) {
    for (int32_t i = m_numMiembros - 1; i >= 0; --i) TraducirOrden(i, o);
}

void EntePatrulla::ApplyModosMirar() {
    // The state is used as an index into the tables, so a value outside them is ignored.
    if (m_estado < 0 || m_estado >= NUM_ESTADOS) return;
    for (int32_t i = m_numMiembros - 1; i >= 0; --i)
        if (CSoldadoPatrulla* s = GetComporMiembro(i)) s->SetModoMirar(i == 0 ? kMirarSargento[m_estado] : kMirarOtros[m_estado]);
}

void EntePatrulla::ApplyEstado() {
    if (m_estado < 0 || m_estado >= NUM_ESTADOS) return;
    for (int32_t i = m_numMiembros - 1; i >= 0; --i)
        if (CBicho* b = GetMiembro(i)) b->SetMotorAutomatico(kAutomatico[m_estado] == '1');
}

// The settings are applied even if the state stays the same, so that members who have joined or
// changed place get the modes for their new position. Call SalirEstado first when the old state
// may hold an attention link.
void EntePatrulla::SetEstado(int32_t estado) {
    if (estado != m_estado) Traza("pasa al estado %d", estado);
    m_estado = estado;
    ApplyModosMirar();
    ApplyEstado();
}

uint32_t EntePatrulla::GetFlagsEstado() const {
    const int32_t e = m_estado;
    if (e <= 3) return 0;
    if (e == 54) return 0x18000;
    if (e == 63 || e == 64) return 0x18008;
    // Adds bit 8 to the usual 0x18006: state 45 gives 0x1800E, state 12 gives 0x18006. States 54,
    // 63 and 64 are tested earlier because they lack the bits of value 6.
    if (e == 10 || (e >= 42 && e <= 51) || (e >= 58 && e <= 62) || (e >= 65 && e <= 80)) return 0x1800E;
    return 0x18006;
}

int32_t EntePatrulla::GetTipoServicio(uint32_t modo) {
    static constexpr int32_t kTipos[4] = {4, 2, 3, 1};
    // Only the low four bits choose the service, so flags such as MODO_VUELTA do not change it if
    // they lie above them. Values 0 to 3 give 4, 2, 3 and 1; others give 0.
    const uint32_t bajo = modo & 0xF;
    return bajo < 4 ? kTipos[bajo] : 0;
}

// The script runner must already be in place when script mode is set, because its reactivity flags
// are read here. Any other mode enables the four body kinds again.
void EntePatrulla::SetModo(uint32_t modo) {
    m_modo = modo;
    for (int32_t i = m_numMiembros - 1; i >= 0; --i)
        if (IsSoldado(i)) GetMiembro(i)->m_palabrasPatrulla.servicio = GetTipoServicio(modo);
    // A member script that does not attend to bodies keeps the column from the body reaction.
    const bool sinCadaveres = (modo & 0xF) == MODO_SCRIPT && m_ejecutor &&
                              !(m_ejecutor->GetFlagsReactividad() & reactividad_script::ATENDER_CADAVERES);
    for (int32_t k : {23, 24, 39, 40}) m_gestor.SetDesactivado(k, sinCadaveres);
}

void EntePatrulla::SetAlertada(bool on) {
    const bool cambia = (m_alertada != 0) != on;
    m_alertada = on ? 1 : 0;
    m_gestor.SetDesactivado(19, !on);
    // Set before the early return, so a repeated alert starts the calm countdown afresh although
    // the members' words stay as they are.
    m_cuentaCalma = on ? m_tiempoParaLaCalma : 0;
    if (!cambia) return;
    Traza(on ? "alertada" : "se calma");
    MarcaAlertaMiembros();
}

// Changes one bit of the alert word and keeps the others. Loading calls it too, to give the
// members the patrol's saved alert.
void EntePatrulla::MarcaAlertaMiembros() {
    for (int32_t i = m_numMiembros - 1; i >= 0; --i)
        if (CBicho* b = GetMiembro(i)) {
            uint32_t& alerta = b->m_palabrasPatrulla.alerta;
            alerta = m_alertada ? (alerta | CBicho::ALERTA_PATRULLA) : (alerta & ~CBicho::ALERTA_PATRULLA);
        }
}

// A failed order counts as finished, so that one blocked soldier does not hold up the column, but
// it clears m_sinFallo for whoever needs to know. An empty slot is ready as well. Other creatures
// are asked by message, and one that writes no answer is not ready.
bool EntePatrulla::Listo(int32_t i) {
    CBicho* b = GetMiembro(i);
    if (!b) return true;
    if (CSoldadoPatrulla* s = GetComporMiembro(i)) {
        const uint32_t e = s->GetEstadoOrden();
        if (e & CSoldadoPatrulla::ORDEN_FALLIDA) m_sinFallo = 0;
        // A fallen soldier has nothing left to finish.
        return (e & (CSoldadoPatrulla::ORDEN_HECHA | CSoldadoPatrulla::ORDEN_FALLIDA)) != 0 || !b->EstaVivo();
    }
    uint8_t acabado = 0;
    b->RecibeMensaje(MSG_HAS_ACABADO, &acabado);
    return acabado != 0;
}

bool EntePatrulla::TodosListos() {
    // Stops at the first member still busy, counting from the back. If member 2 of four is busy, 3
    // has been asked but 1 and 0 have not, so their failures are noted in a later pass.
    for (int32_t i = m_numMiembros - 1; i >= 0; --i)
        if (!Listo(i)) return false;
    return true;
}

bool EntePatrulla::MiembroListo(int32_t i) {
    // A member who is not a soldier gives false here, even when Listo would report him finished.
    return IsSoldado(i) && Listo(i);
}

void EntePatrulla::ClearAtencion() {
    if (m_atencionBicho.Get() && m_atencionObjetivo.Get())
        if (CRegistroAtencion* r = GetRegistroAtencion()) r->RemoveEnlace(m_atencionBicho.Get(), m_atencionObjetivo.Get());
    m_atencionBicho.Set(nullptr);
    m_atencionObjetivo.Set(nullptr);
}

void EntePatrulla::SetAtencion(CBicho* bicho, CBicho* objetivo) {
    // The old pair has to be unlinked before the references are overwritten, or the register would
    // keep a link that nobody here could name.
    ClearAtencion();
    m_atencionBicho.Set(bicho);
    m_atencionObjetivo.Set(objetivo);
    if (bicho && objetivo)
        if (CRegistroAtencion* r = GetRegistroAtencion()) r->AddEnlace(bicho, objetivo, 7, true);
}

void EntePatrulla::SalirEstado() {
    if (ConAtencion(m_estado)) ClearAtencion();
}
