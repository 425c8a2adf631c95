// Reading selection criteria; the selection itself is the member list's.
#include "Juego/Intendencia/Grupos/CCriterioSeleccion.h"

#include "Juego/Intendencia/Grupos/ValoresScript.h"
#include "Juego/Intendencia/Grupos/VariablesScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Mundo/CMundo.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstdlib>
#include <strings.h>

namespace {

// Turns a selection criterion block into a CCriterioSeleccion and later ties its names to the
// world. Load reads by position: the kind, that kind's own argument, then an optional CANT with
// its number, then an optional FLAGS with its words. Resolve is a separate, later step and does
// work only for the kinds BICHO and MIEMBRO; the strategic positions are already bound while
// loading.
const char* Texto(const CNodoEtiqueta* n) {
    const char* t = n ? n->ToCadenaPtr() : nullptr;
    return t ? t : "";
}

// The index of a word becomes `tipo`, so the order must match the enum Tipo: "CON_SCRIPT" sits at
// index 4 and CON_SCRIPT is 4. A new kind needs its word at the same place and the loop bound of 8
// raised.
constexpr const char* kTipos[8] = {"CUALQUIERA",      "BICHO",         "MIEMBRO",
                                   "CON_ACTITUD",     "CON_SCRIPT",    "MAS_CERCANO_A_MI",
                                   "BICHO_MAS_CERCANO_A_POS", "OCUPA_POSPREDEF"};

} // namespace

std::unique_ptr<CCriterioSeleccion> CCriterioSeleccion::Load(const CNodoEtiqueta* nodo, bool esCriterio,
                                                             int32_t* error) {
    *error = 0;
    // The returned pointer does not tell success: null with error 0 is an absent criterion, null
    // with error 1 an empty or unknown one, and a bad argument returns a partly filled object with
    // error 1. Callers must look at `error`.
    const CNodoEtiqueta* n = esCriterio ? nodo : (nodo ? nodo->GetHijo("CRISELBI") : nullptr);
    if (!n) return nullptr;
    const int32_t items = n->GetNumItems();
    if (items == 0) {
        *error = 1;
        return nullptr;
    }
    int32_t tipo = -1;
    for (int32_t i = 0; i < 8; ++i)
        if (strcasecmp(Texto(n->GetItem(0)), kTipos[i]) == 0) tipo = i;
    if (tipo < 0) {
        ErrorCarga("criterio \"%s\" desconocido", Texto(n->GetItem(0)));
        *error = 1;
        return nullptr;
    }
    auto c = std::make_unique<CCriterioSeleccion>();
    c->tipo = tipo;
    // CON_SCRIPT also starts with DISPONIBLES set; the flag word CLEAR_DISPONIBLES further down
    // can take it off again.
    c->flags = tipo == CON_SCRIPT ? (VIVOS | DISPONIBLES) : VIVOS;
    // Index of the first item not yet read. For "CON_SCRIPT X CANT 2 FLAGS ..." it goes from 1 to
    // 2 after the name and to 4 after the number.
    int32_t siguiente = 1;
    if (tipo == BICHO || tipo == MIEMBRO) {
        // Item 1 is taken as the name whatever it says, so CANT or FLAGS can only come after it.
        if (items > 1) c->miembro.SetNombre(n->GetItem(1));
        siguiente = 2;
    } else if (tipo == BICHO_MAS_CERCANO_A_POS) {
        siguiente = 2;
        if (LeerPosXYZEsc(n->GetItem(1), c->pos, &c->sector, true) != 0) {
            ErrorCarga("criterio BICHO_MAS_CERCANO_A_POS sin posicion valida");
            *error = 1;
            return c;
        }
    } else if ((tipo == CON_ACTITUD || tipo == CON_SCRIPT) && items > 1 &&
               strcasecmp(Texto(n->GetItem(1)), "CANT") != 0 && strcasecmp(Texto(n->GetItem(1)), "FLAGS") != 0) {
        // The attitude or the script's name may follow the keyword; without it the kind compares with
        // no attitude (-1) and with no script (members that run none).
        siguiente = 2;
        if (tipo == CON_ACTITUD)
            c->actitud = int32_t(std::strtol(Texto(n->GetItem(1)), nullptr, 10));
        else
            CopiaNombre(c->script, sizeof c->script, Texto(n->GetItem(1)));
    } else if (tipo == OCUPA_POSPREDEF) {
        siguiente = 2;
        const CNodoEtiqueta* l = n->GetItem(1);
        const int32_t k = l ? l->GetNumItems() : 0;
        // Accepts a list of names or one bare name: with no items inside, the loop runs once on
        // the tag's own text.
        for (int32_t i = 0; i < (k ? k : 1); ++i) {
            const char* nombre = k ? Texto(l->GetItem(i)) : Texto(l);
            CPosicionEstrategica* p = BuscaPosicionEstrategica(nombre);
            if (!p) {
                ErrorCarga("posicion estrategica \"%s\" no existe", nombre);
                *error = 1;
                return c;
            }
            c->posiciones.push_back(p);
        }
    }
    // CANT is looked for once and before FLAGS, so it has to be written first; after FLAGS it
    // would stay unread.
    if (siguiente < items && strcasecmp(Texto(n->GetItem(siguiente)), "CANT") == 0) {
        if (siguiente + 1 >= items) {
            ErrorCarga("CANT sin numero en un criterio");
            *error = 1;
            return c;
        }
        const char* t = Texto(n->GetItem(siguiente + 1));
        c->cantidad = strcasecmp(t, "TODOS") == 0 ? -1 : int32_t(std::strtol(t, nullptr, 10));
        siguiente += 2;
    }
    if (siguiente < items && strcasecmp(Texto(n->GetItem(siguiente)), "FLAGS") == 0) {
        const CNodoEtiqueta* l = n->GetItem(siguiente + 1);
        const int32_t k = l ? l->GetNumItems() : 0;
        for (int32_t i = 0; l && i < (k ? k : 1); ++i) {
            const char* w = k ? Texto(l->GetItem(i)) : Texto(l);
            if (strcasecmp(w, "DISPONIBLES") == 0)
                c->flags |= DISPONIBLES;
            else if (strcasecmp(w, "SINSCRIPT") == 0)
                c->flags |= SINSCRIPT;
            else if (strcasecmp(w, "INVERTIR") == 0)
                c->flags |= INVERTIR;
            else if (strcasecmp(w, "O_SINSCRIPT") == 0)
                c->flags |= O_SINSCRIPT;
            else if (strcasecmp(w, "CLEAR_DISPONIBLES") == 0)
                c->flags &= ~DISPONIBLES;
            else if (strcasecmp(w, "CLEAR_SINSCRIPT") == 0)
                c->flags &= ~SINSCRIPT;
            else {
                // Reading goes on after an unknown word, so the remaining flags are still applied,
                // but the error stays set.
                ErrorCarga("flag \"%s\" desconocido en un criterio", w);
                *error = 1;
            }
        }
    }
    return c;
}

int32_t CCriterioSeleccion::Resolve() {
    if (tipo == BICHO) {
        if (!miembro.nombre[0]) return 0;
        CMundo* m = GetMundo();
        // A creature that is not found is no failure for BICHO: null is passed on and 0 returned.
        // MIEMBRO below does report it.
        miembro.EnlazaBicho(m ? m->FindBicho(miembro.nombre) : nullptr);
        return 0;
    }
    if (tipo == MIEMBRO) {
        const int32_t r = miembro.Resolve();
        if (r) ErrorCarga("miembro \"%s\" no existe en el mundo", miembro.nombre);
        return r;
    }
    return 0;
}
