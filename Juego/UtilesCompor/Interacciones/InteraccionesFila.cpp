// The interaction forms by row number (see the header).
#include "Juego/UtilesCompor/Interacciones/InteraccionesFila.h"

#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Interacciones/Interacciones.h"
#include "Juego/UtilesCompor/Interacciones/TablaInteracciones.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"

namespace {
// Rows whose test only asks that actor and target are given, and those that only ask for a floor.
bool IsFilaTrivial(int32_t fila) {
    // These rows are decided by the presence of the two units alone, so range, line of sight and
    // window play no part in their test.
    return fila == 72 || fila == 73;
}
bool IsFilaPuntoEnEscenario(int32_t fila) {
    // A unit or dummy target fails these rows outright, because the test needs a bare point and
    // its scenario.
    return fila == 65 || fila == 74;
}

// Copies the position and sector of a dummy into the form the dummy calls take; the other members
// of CLugar keep their defaults.
CLugar LugarDummy(const CDummy& d) {
    CLugar l;
    for (int i = 0; i < 3; ++i)
        l.pos[i] = d.pos[i];
    l.sector = d.sector;
    return l;
}
} // namespace

// Picks one test form by the target that is set and by where the actor stands. Where both a unit
// and a dummy are set, the range tests below take the unit.
bool TestInteraccionFila(int32_t fila, bool desdeVentana, CBicho* actor, const CObjetivoInteraccion& o,
                         int32_t personaje, int32_t flags, float factor) {
    // A point has no pointer to tell it by: it is the target when neither a unit nor a dummy is
    // given.
    const bool aPunto = !o.bicho && !o.dummy;
    // Both special groups are settled before the window is looked up, so desdeVentana has no
    // effect on them.
    if (IsFilaTrivial(fila)) return TestInteraccionTrivial(actor, o.dummy ? o.dummy->bicho : o.bicho);
    if (IsFilaPuntoEnEscenario(fila)) return aPunto && TestPuntoEnEscenario(actor, o.punto, o.escenario);
    CLugar ventana;
    if (desdeVentana) {
        // The window place must be found before a window form is chosen, as each of them takes it
        // as an argument.
        if (!actor || !GetPosVentanaBicho(actor, &ventana)) return false;
        if (o.bicho)
            return TestInteraccionVentanaBicho(fila, actor, ventana, o.bicho, personaje, flags, factor);
        if (o.dummy)
            return TestInteraccionVentanaDummy(fila, actor, ventana, o.dummy->bicho, LugarDummy(*o.dummy),
                                               personaje, flags, factor);
        // The window form for a point takes no scenario index, so o.escenario goes unused on this
        // path.
        return TestInteraccionVentanaPunto(fila, actor, ventana, o.punto, personaje, flags, factor);
    }
    if (o.bicho) return TestInteraccionBicho(fila, actor, o.bicho, personaje, flags, factor);
    if (o.dummy)
        return TestInteraccionDummy(fila, actor, o.dummy->bicho, LugarDummy(*o.dummy), personaje, flags,
                                    factor);
    return TestInteraccionPunto(fila, actor, o.punto, o.escenario, personaje, flags, factor, 1.0f);
}

// Mirrors the choice of forms in TestInteraccionFila but runs none of its tests, and gives the
// rows of the two special groups no separate path.
void EjecutaInteraccionFila(int32_t fila, bool desdeVentana, CBicho* actor, const CObjetivoInteraccion& o,
                            int32_t personaje, int32_t flags, float factor, int32_t suelo) {
    // The lookup guards the read of f->suelo below; a row outside the table ends here without
    // effect.
    const CFilaInteraccion* f = GetFilaInteraccion(fila);
    if (!f) return;
    // With a row switch of 1, suelo -1 gives 1 and suelo 0 gives 0. The result reaches the point
    // forms alone.
    const uint8_t sueloPunto = suelo < 0 ? f->suelo : uint8_t(suelo);
    CLugar ventana;
    if (desdeVentana) {
        if (!actor || !GetPosVentanaBicho(actor, &ventana)) return;
        if (o.bicho)
            EjecutaInteraccionVentanaBicho(fila, actor, ventana, o.bicho, personaje, flags, factor);
        else if (o.dummy)
            EjecutaInteraccionVentanaDummy(fila, actor, ventana, o.dummy->bicho, LugarDummy(*o.dummy),
                                           personaje, flags, factor);
        else
            EjecutaInteraccionVentanaPunto(fila, actor, ventana, o.punto, personaje, flags, factor,
                                           sueloPunto);
        return;
    }
    if (o.bicho)
        EjecutaInteraccionBicho(fila, actor, o.bicho, personaje, flags, factor);
    else if (o.dummy)
        EjecutaInteraccionDummy(fila, actor, o.dummy->bicho, LugarDummy(*o.dummy), personaje, flags, factor);
    else
        EjecutaInteraccionPunto(fila, actor, o.punto, o.escenario, personaje, flags, factor, sueloPunto);
}

// The pointers lead into the items' own kind data, so writing through one changes the item itself.
// They hold no longer than that data does.
std::vector<int32_t*> GetCantidadesInventario(const CBicho* bicho, int32_t tipo) {
    std::vector<int32_t*> r;
    const CContenedorItems* inv = bicho ? bicho->GetInventario() : nullptr;
    if (!inv) return r;
    // A weapon counts its ammunition (the second word of its kind data), anything else its amount.
    const int32_t palabra = IsArma(tipo) ? 1 : 0;
    // Kind data is checked before the word is added to its address. A weapon with the words 2 and
    // 30 yields a pointer to the 30.
    for (const CEntradaItem* e : inv->GetLista())
        if (!(e->flags & CContenedorItems::FLAG_APARTADO) && e->objeto->GetTipoObjeto() == tipo &&
            e->objeto->GetDatosTipo())
            r.push_back(static_cast<int32_t*>(e->objeto->GetDatosTipo()) + palabra);
    return r;
}
