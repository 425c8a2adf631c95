// The settings' steps and rules, and their flags word.
#include "Red/AjustesVestibuloRed.h"

#include "Red/CPropietariosRed.h"

namespace {

// The end condition's arrows by variant: variant 1 never offers 0 and 2; -1 leaves the value.
constexpr int32_t kFinAnterior[2][7] = {{2, -1, 6, 0, 3, 4, 5}, {-1, 6, -1, 1, 3, 4, 5}};
// Indexed by variant, then current value, and the exact reverse of the table above: variant 0 goes
// 2, 0, 3, 4, 5, 6 and back to 2.
constexpr int32_t kFinSiguiente[2][7] = {{3, -1, 0, 4, 5, 6, 2}, {-1, 3, -1, 4, 5, 6, 1}};

int32_t Rota(int32_t v, int32_t paso, int32_t max) {
    v += paso;
    // Wraps to the opposite end without carrying the excess, which suits steps of one: with max 2,
    // 3 gives 0 and -1 gives 2.
    return v < 0 ? max : v > max ? 0 : v;
}

int32_t Limita(int32_t v, int32_t lo, int32_t hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

} // namespace

void CAjustesVestibulo::Cambia(int32_t a, bool siguiente) {
    const int32_t paso = siguiente ? 1 : -1;
    int32_t* v = valores;
    switch (a) {
    case MODO:
        v[MODO] = Rota(v[MODO], paso, 2);
        break;
    case VARIANTE:
    case EQUIPOS:
        v[a] = Rota(v[a], paso, 1);
        break;
    case FIN: {
        const int32_t var = v[VARIANTE] == 1 ? 1 : 0;
        if (v[FIN] >= 0 && v[FIN] <= 6) {
            const int32_t n = siguiente ? kFinSiguiente[var][v[FIN]] : kFinAnterior[var][v[FIN]];
            if (n >= 0) v[FIN] = n;
        }
        break;
    }
    case JUGADORES:
        v[JUGADORES] = Limita(v[JUGADORES] + paso, 2, 12);
        break;
    case BANDOS:
        v[BANDOS] = Limita(v[BANDOS] + paso, 2, 4);
        break;
    default:
        return;
    }
    // The rules can undo a step: without teams, 4 players step to 5 and return to 4, and the sides
    // are set again from the players.
    AplicaReglas();
}

void CAjustesVestibulo::AplicaReglas() {
    int32_t* v = valores;
    // Mode goes first because the later rules read the variant and teams it clears: mode 1 with
    // variant 1, end condition 1 and 8 players becomes variant 0, end condition 2, 4 players and 4
    // sides.
    if (v[MODO] == 1 || v[MODO] == 2) v[VARIANTE] = v[EQUIPOS] = 0;
    if (v[VARIANTE] == 1 && (v[FIN] == 0 || v[FIN] == 2)) v[FIN] = 1;
    if (v[VARIANTE] == 0 && v[FIN] == 1) v[FIN] = 2;
    if (v[EQUIPOS] == 0) {
        v[JUGADORES] = Limita(v[JUGADORES], 2, 4);
        v[BANDOS] = v[JUGADORES];
    } else {
        v[BANDOS] = Limita(v[BANDOS], 2, 2);
    }
}

// Although const, this writes to the shared ownership object. JUGADORES and BANDOS are not handed
// to it.
int32_t CAjustesVestibulo::GetFlags() const {
    CPropietariosRed& p = GetPropietariosRed();
    p.SetAjuste(CPropietariosRed::AJ_OPCION37, valores[MODO]);
    p.SetAjuste(CPropietariosRed::AJ_OPCION38, valores[VARIANTE]);
    p.SetAjuste(CPropietariosRed::AJ_OPCION39, valores[EQUIPOS]);
    p.SetTipoPartida(valores[FIN]);
    return p.GetOpciones();
}

void CAjustesVestibulo::SetFlags(int32_t flags) {
    CPropietariosRed& p = GetPropietariosRed();
    p.SetOpciones(uint16_t(flags));
    // A group of the flags with none of its bits set leaves its word as it was.
    if (flags & 0x7) valores[MODO] = p.GetAjuste(CPropietariosRed::AJ_OPCION37);
    if (flags & 0x18) valores[VARIANTE] = p.GetAjuste(CPropietariosRed::AJ_OPCION38);
    if (flags & 0x60) valores[EQUIPOS] = p.GetAjuste(CPropietariosRed::AJ_OPCION39);
    // Flags 0x81 refresh MODO and FIN but keep VARIANTE and EQUIPOS. AplicaReglas does not run
    // here, so the words stay as decoded.
    if (flags & 0x5F80) valores[FIN] = p.GetAjuste(CPropietariosRed::AJ_TIPO);
}
