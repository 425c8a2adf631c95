// Stand-ins of the dummies, their world list and the window places (see the header): tables
// keyed by unit.
#include "Juego/Contratos/DummyBicho.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// Three tables stand beside the units: the dummy of each, the dummies present in the world and the
// window place of each. They are independent, so giving a unit a dummy neither adds it to the
// world nor shows it. Being shown is a flag kept in the unit itself.
std::unordered_map<const CBicho*, CDummy*>& Dummies() {
    static std::unordered_map<const CBicho*, CDummy*> tabla;
    return tabla;
}
std::unordered_set<const CDummy*>& EnMundo() {
    static std::unordered_set<const CDummy*> tabla;
    return tabla;
}
std::unordered_map<const CBicho*, CLugar>& Ventanas() {
    static std::unordered_map<const CBicho*, CLugar> tabla;
    return tabla;
}

} // namespace

CDummy* GetDummyBicho(const CBicho* bicho) {
    const auto it = Dummies().find(bicho);
    return it == Dummies().end() ? nullptr : it->second;
}

// Null removes the entry, so GetDummyBicho answers null for it as for a unit never set. The table
// does not own the dummy.
void SetDummyBicho(const CBicho* bicho, CDummy* dummy) {
    if (dummy)
        Dummies()[bicho] = dummy;
    else
        Dummies().erase(bicho);
}

// The control flags live in the unit's second flag word until the object model names it.
constexpr int PALABRA_CONTROL = 2;
constexpr uint32_t FLAG_DUMMY_MOSTRADO = 0x200;

bool IsDummyMostrado(const CBicho* bicho) {
    return bicho && (bicho->GetFlags(PALABRA_CONTROL) & FLAG_DUMMY_MOSTRADO);
}

void SetDummyMostrado(CBicho* bicho, bool mostrado) {
    if (!bicho) return;
    if (mostrado)
        bicho->Flags(PALABRA_CONTROL) |= FLAG_DUMMY_MOSTRADO;
    else
        bicho->Flags(PALABRA_CONTROL) &= ~FLAG_DUMMY_MOSTRADO;
}

void AddDummyAlMundo(CDummy* dummy) {
    if (dummy) EnMundo().insert(dummy);
}
// Compares only the address; removing one that is not there does nothing, just as adding one twice
// keeps a single entry.
void RemoveDummyDelMundo(CDummy* dummy) {
    EnMundo().erase(dummy);
}
bool IsDummyEnMundo(const CDummy* dummy) {
    return EnMundo().count(dummy) != 0;
}

// A null lugar just asks whether there is a place; on false, lugar is left untouched.
bool GetPosVentanaBicho(const CBicho* bicho, CLugar* lugar) {
    const auto it = Ventanas().find(bicho);
    if (it == Ventanas().end()) return false;
    if (lugar) *lugar = it->second;
    return true;
}

// The place is copied, so the caller's may go away afterwards; null erases it.
void SetPosVentanaBicho(const CBicho* bicho, const CLugar* lugar) {
    if (lugar)
        Ventanas()[bicho] = *lugar;
    else
        Ventanas().erase(bicho);
}
