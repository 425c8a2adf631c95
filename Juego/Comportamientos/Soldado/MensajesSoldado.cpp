/*
 * Keeps a constant table of message codes, each with a flag telling whether it is acted on and a
 * text saying why, and answers lookups in it. One function hands out the whole table with its
 * length, the other finds a single row by binary search, which works because the rows stand in
 * rising code order. Nothing is dispatched here: the rows describe the handling and do not perform
 * it. The table is fixed at compile time, so both functions can be called at any moment, and the
 * pointers they return stay valid for the whole run and must not be freed.
 */
#include "MensajesSoldado.h"

#include <algorithm>
#include <iterator>

namespace {
// The codes must rise strictly from row to row: a new row goes in at its numeric place, not at the
// end, or the binary search can miss it and its neighbours. Of two rows with the same code, the
// search would return just the first.
constexpr CMensajeSoldado kMensajes[] = {
    {2, true, "leaves the world: the senses drop their noise-share handles"},
    {5, true, "an impact: the hit routine"},
    {24, true, "passed on to the unit whose visibility he follows"},
    {38, true, "an enemy pointed out, to the senses"},
    {50, true, "an event: the paratrooper's jump signal"},
    {81, false, "asked what he deals with: the free soldier's handling lists no answer (the patrol soldier answers it)"},
    {83, true, "asked the creature he deals with: answered in the half"},
    {84, true, "addressed: the distraction"},
    {89, true, "the distracting unit's point to walk to"},
    {90, true, "the distracting unit's point to look at"},
    {92, true, "the script record's address"},
    {93, true, "a script launched for him"},
    {94, true, "asked whether he follows a script or his post: answered in the byte"},
    {95, false, "orders of a script reach him as a launched script (93); none comes on its own"},
    {96, true, "his script ends"},
    {97, true, "a unit holds a knife at him"},
    {98, true, "the knife is gone"},
    {99, true, "the look resets"},
    {100, true, "the look starts its sweep"},
    {111, true, "first aid, to the death component"},
    {112, true, "the chat's partner comes: to the chat"},
    {113, true, "the chat's partner starts talking: to the chat"},
    {114, true, "the chat's partner ends it: to the chat"},
    {115, true, "a comrade proposes a chat: he listens"},
    {116, true, "something of interest, to the senses"},
    {144, true, "stunned by a blow"},
    {145, true, "tied while knocked out"},
    {146, true, "examined or untied: wakes"},
    {147, false, "no action takes a soldier's uniform off him"},
    {148, true, "an object given: the weapon list"},
    {149, true, "an object taken: the weapon list"},
    {150, true, "an object set down: the weapon list"},
    {151, true, "pushed over"},
    {152, false, "the pusher comes: his weapon is not held for it, the push itself (151) knocks him down"},
    {153, false, "the push is over: nothing was held"},
    {158, true, "a point to run to"},
    {167, true, "a pause"},
    {168, true, "back to his routine"},
    {169, true, "a unit the senses ignore"},
    {170, true, "a unit the senses stop ignoring"},
    {196, true, "carried: coupled to the carrier"},
    {197, true, "put down: the coupling released"},
    {200, true, "carried still: coupled to the carrier"},
    {201, true, "put down still: the coupling released"},
    {205, false, "no item is dropped hidden from a soldier: nothing sends it"},
    {206, true, "a comrade's warning, to the senses"},
    {207, true, "a grenade asked at a place, to the senses"},
    {208, true, "a grenade asked at a place, to the senses"},
    {209, true, "a warning with two places, to the senses"},
    {214, true, "a dose from a syringe"},
    {215, true, "a pause"},
    {216, true, "back to his routine"},
    {232, false, "no body here keeps examiners to count"},
    {237, false, "the next step's own flag: no step here reads it"},
    {241, true, "a call, to the senses"},
    {242, true, "a call with a value, to the senses"},
    {245, true, "tripped by a rope"},
    {249, true, "stunned for the given ticks"},
    {261, false, "he lets go of nothing: carried objects stay in his inventory"},
    {262, false, "no fade-out is asked of a soldier"},
    {265, true, "the marker he watched has fired"},
    {271, true, "a sniper's sight to its far mode"},
    {272, true, "a sniper's sight back to its near mode"},
};
} // namespace

// The count is optional: a caller that passes null gets the rows alone.
const CMensajeSoldado* GetTablaMensajesSoldado(size_t* n) {
    if (n) *n = std::size(kMensajes);
    return kMensajes;
}

// A row that is found does not mean the message is acted on: 81 gives a row whose atiende is
// false, while 82 gives null. Callers have to test both.
const CMensajeSoldado* FindMensajeSoldado(int32_t codigo) {
    const CMensajeSoldado* fin = kMensajes + std::size(kMensajes);
    // This finds the first row whose code is not below the one asked for, which need not be an
    // exact match.
    const CMensajeSoldado* it =
        std::lower_bound(kMensajes, fin, codigo, [](const CMensajeSoldado& m, int32_t c) { return m.codigo < c; });
    // The end is tested before the row is read, since a code above 272 leaves the iterator past
    // the last row. For 82 the search stops at row 83, and the comparison turns that into null.
    return it != fin && it->codigo == codigo ? it : nullptr;
}
