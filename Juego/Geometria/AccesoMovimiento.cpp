// Access by movement kind.
#include "Juego/Geometria/AccesoMovimiento.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Caminos/CRequisitosSector.h"
#include "Juego/Geometria/SustitutosMundo.h"

#include <cmath>

namespace {

// The movement kind is used directly as the index, so the rows must stay in the order of the TMOV_
// values. IsBordeAccesible compares border steps with the first two columns.
const CTipoMovimiento kTipos[NUM_TIPOS_MOVIMIENTO] = {
    {15, 15, 0, "TMOV_MANEJABLE"},
    {10000, 10000, 0, "TMOV_MANEJABLE_BUCEANDO"},
    {15, 15, 0, "TMOV_MANEJABLE_NADANDO"},
    {15, 15, 0, "TMOV_MANEJABLE_AGACHADO"},
    {15, 15, TMOV_FLAG_ANFIBIO, "TMOV_MANEJABLE_ANFIBIO"},
    {0, 0, 0, "TMOV_CADAVER"},
    {15, 15, 0, "TMOV_AUTOMATICO"},
    {10000, 10000, 0, "TMOV_AUTOMATICO_BUCEANDO"},
    {15, 15, 0, "TMOV_AUTOMATICO_NADANDO"},
    {15, 15, TMOV_FLAG_ANFIBIO, "TMOV_AUTOMATICO_ANFIBIO"},
    {15, 15, TMOV_FLAG_SIN_REQUISITOS_BICHO, "TMOV_MANEJADO_SIGUIENTE_OBJETIVO"}};

enum Medio { TIERRA_FIRME, AGUA_U_ORILLA, CUALQUIERA };

// Kinds 4, 5, 9 and 10 fall to the default and carry no medium rule here; the transition tests
// send 9 and 10, and 4 next to water, through Anfibia.
Medio ReglaMedio(int32_t tipo) {
    switch (tipo) {
    case 0:
    case 3:
    case 6:
        return TIERRA_FIRME;
    case 1:
    case 2:
    case 7:
    case 8:
        return AGUA_U_ORILLA;
    default:
        return CUALQUIERA;
    }
}

bool IsSectorElemento(int32_t tipo) {
    return tipo == 0 || tipo == 1;
}

// Bit numbers, not masks: Defecto shifts them before setting a rule.
constexpr int BIT_SOLOAGACHADO = 5, BIT_ALAMBRADA = 11, BIT_SOLO_CANIJOS = 12;

// Fills in a rule just where the caller left the bit untouched, so explicit requirements win over
// the kind's defaults. A negative mode adds nothing.
void Defecto(CRequisitosSector* r, int bit, int modo) {
    if (modo >= 0 && !r->IsTocado(bit)) r->Set(1u << bit, modo);
}

} // namespace

const CTipoMovimiento* GetTipoMovimiento(int32_t tipo) {
    return tipo >= 0 && tipo < NUM_TIPOS_MOVIMIENTO ? &kTipos[tipo] : nullptr;
}

// Mode 0 demands the flag and mode 1 forbids it; another mode, such as 2, rejects nothing. With
// bit 12 in mode 1, a sector whose flags include 0x1000 fails. A null r leaves just the two flag
// tests above the loop.
bool CumpleRequisitosSector(const CSector* s, const CRequisitosSector* r, bool intransitables,
                            bool fueraMapa) {
    if (!s) return false;
    if (!s->HasFlags(FlagSector::TRANSITABLE) && !intransitables) return false;
    if (s->HasFlags(FlagSector::FUERA_MAPA) && !fueraMapa) return false;
    if (!r) return true;
    for (int bit = 0; bit < 32; ++bit) {
        if (!r->IsTocado(bit)) continue;
        const bool tiene = (s->GetFlags() >> bit) & 1u;
        const int modo = r->GetRegla(1u << bit);
        if ((modo == 0 && !tiene) || (modo == 1 && tiene)) return false;
    }
    return true;
}

void CompletaRequisitosMovimiento(int32_t tipo, CRequisitosSector* r) {
    // Crouch-only, barbed wire, small units: -1 no requirement, else the mode.
    int agachado = 1, alambrada = 1, canijos = 1;
    if (tipo == 0 || tipo == 3 || tipo == 5 || tipo == 6) agachado = -1;
    // Mode 2 marks the bit as touched without refusing either kind of sector, so kind 10 may enter
    // barbed wire.
    if (tipo == 10) alambrada = 2;
    Defecto(r, BIT_SOLOAGACHADO, agachado);
    Defecto(r, BIT_ALAMBRADA, alambrada);
    Defecto(r, BIT_SOLO_CANIJOS, canijos);
}

bool IsSectorAccesible(int32_t tipo, const CSector* s, const CRequisitosSector* r, bool intransitables,
                       bool fueraMapa) {
    if (!s || tipo < 0 || tipo >= NUM_TIPOS_MOVIMIENTO) return false;
    // The defaults go into a copy, so the caller's requirements stay as they were.
    CRequisitosSector copia = r ? *r : CRequisitosSector();
    CompletaRequisitosMovimiento(tipo, &copia);
    if (!CumpleRequisitosSector(s, &copia, intransitables, fueraMapa)) return false;
    switch (ReglaMedio(tipo)) {
    case TIERRA_FIRME:
        if (IsMedioAgua(s->medio)) return false;
        // Kind 6 also needs the sector to be unoccupied; kinds 0 and 3 ignore the occupation.
        return tipo != 6 || s->ocupacion == 0;
    case AGUA_U_ORILLA:
        return s->IsAcuatico();
    default:
        return true;
    }
}

// Judges the border by the larger of the height steps at its two ends, positive for a climb. Steps
// of +10 and -20 give -20, which a drop limit of 15 refuses; a step of exactly 15 passes.
bool IsBordeAccesible(int32_t tipo, const CSector* f, const CSector* t, const CBordeSector* e) {
    const CTipoMovimiento* k = GetTipoMovimiento(tipo);
    if (!k || !f || !t || !e) return false;
    const float menor = 1.1754944e-38f;
    float h2 = t->GetAltura(e->v1->x, e->v1->y) - f->GetAltura(e->v1->x, e->v1->y);
    // A level end counts as a minute drop, so h is never zero. Kind 5, with both limits 0, is
    // thereby refused even on level ground.
    if (!(std::fabs(h2) > menor)) h2 = -menor;
    const float h1 = t->GetAltura(e->v0->x, e->v0->y) - f->GetAltura(e->v0->x, e->v0->y);
    const float h = std::fabs(h2) < std::fabs(h1) ? h1 : h2;
    if (h >= 0) return !(h > k->subida);
    return !(-h > k->bajada);
}

namespace {

// With soloBajada the BAJADA flag replaces the height comparison entirely. A null border fails
// either way.
bool CondicionBorde(int32_t tipo, const CSector* f, const CSector* t, const CBordeSector* e,
                    bool soloBajada) {
    if (soloBajada) return e && e->HasFlag(FlagBorde::BAJADA);
    return IsBordeAccesible(tipo, f, t, e);
}

// The index refers to the borders of the origin sector; out of range gives null, which
// CondicionBorde turns into a refusal.
const CBordeSector* BordeTransicion(const CTransicion& t) {
    const CSector* f = t.desde.sector;
    if (!f || t.indiceBorde < 0 || t.indiceBorde >= f->numBordes) return nullptr;
    return &f->bordes[t.indiceBorde];
}

bool Anfibia(int32_t tipo, const CTransicion& t, const CRequisitosSector* r, bool intrans, bool fuera,
             bool soloBajada) {
    const CSector* f = t.desde.sector;
    const CSector* h = t.hasta.sector;
    if (!f || !h) return false;
    const bool ok = IsSectorAccesible(tipo, h, r, intrans, fuera) &&
                    CondicionBorde(tipo, f, h, BordeTransicion(t), soloBajada);
    auto tierra = [](const CSector* s) { return !s->IsAcuatico(); };
    if (tierra(f) && tierra(h)) return ok;
    if (!ok) return false;
    const bool fOrilla = f->medio == MEDIO_ORILLA, hOrilla = h->medio == MEDIO_ORILLA;
    const bool fAgua = IsMedioAgua(f->medio), hAgua = IsMedioAgua(h->medio);
    // Water is entered and left by way of a shore sector: no pair here joins a non-aquatic sector
    // directly to a water one.
    return (tierra(f) && hOrilla) || (fOrilla && tierra(h)) || (fOrilla && hOrilla) || (fOrilla && hAgua) ||
           (fAgua && hOrilla) || (fAgua && hAgua);
}

} // namespace

bool IsTransicionAnfibia(int32_t tipo, const CTransicion& t, const CRequisitosSector* r, bool intrans,
                         bool fuera, bool soloBajada) {
    return Anfibia(tipo, t, r, intrans, fuera, soloBajada);
}

bool IsTransicionAccesible(int32_t tipo, const CTransicion& t, const CRequisitosSector* r, bool intrans,
                           bool fuera, bool soloBajada) {
    CRequisitosSector copia = r ? *r : CRequisitosSector();
    CompletaRequisitosMovimiento(tipo, &copia);
    // An end that does not stand for a sector is accepted outright. This must come before the null
    // test, which would refuse it.
    if (!IsSectorElemento(t.desde.tipo) || !IsSectorElemento(t.hasta.tipo)) return true;
    const CSector* f = t.desde.sector;
    const CSector* h = t.hasta.sector;
    if (!f || !h) return false;
    if (tipo == 9 || tipo == 10) return Anfibia(tipo, t, &copia, intrans, fuera, soloBajada);
    // Between two dry sectors kind 4 takes the plain test below, which gives the same answer as
    // Anfibia would.
    if (tipo == 4 && (f->IsAcuatico() || h->IsAcuatico()))
        return Anfibia(tipo, t, &copia, intrans, fuera, soloBajada);
    return IsSectorAccesible(tipo, h, &copia, intrans, fuera) &&
           CondicionBorde(tipo, f, h, BordeTransicion(t), soloBajada);
}

// Holds in both directions and tests the media alone, not whether a creature may pass.
bool IsTransicionOrillaAgua(const CTransicion& t) {
    if (!IsSectorElemento(t.desde.tipo) || !IsSectorElemento(t.hasta.tipo) || !t.desde.sector ||
        !t.hasta.sector)
        return false;
    const uint8_t a = t.desde.sector->medio, b = t.hasta.sector->medio;
    return (IsMedioAgua(a) && b == MEDIO_ORILLA) || (a == MEDIO_ORILLA && IsMedioAgua(b));
}
