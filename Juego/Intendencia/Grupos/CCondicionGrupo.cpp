// Group wait conditions.
#include "Juego/Intendencia/Grupos/CCondicionGrupo.h"

#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Intendencia/Grupos/CGruposScript.h"
#include "Juego/Intendencia/Grupos/ValoresScript.h"
#include "Juego/Intendencia/Grupos/VariablesScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <strings.h>

namespace {
// Builds a group's wait condition from a script block and answers, each time it is asked, whether
// the condition holds. Create picks the kind from the block's first item and fills just the fields
// that kind uses; Test switches on the same kind. For the two event kinds Test merely reads
// `ocurrido`, so the code that delivers events has to raise it. The names of MUERTO_O_EN_POS stay
// text and are looked up again at each real check.
const char* Texto(const CNodoEtiqueta* n) {
    const char* t = n ? n->ToCadenaPtr() : nullptr;
    return t ? t : "";
}
} // namespace

int32_t CCondicionGrupo::Create(const CNodoEtiqueta* nodo, bool esBloque, std::unique_ptr<CCondicionGrupo>* salida) {
    // Cleared first, so an absent block and an unknown keyword both leave null, and the 0 or 1
    // returned tells them apart. Once the kind is known, a failure still hands over the
    // half-filled condition together with 1.
    salida->reset();
    const CNodoEtiqueta* n = esBloque ? nodo : (nodo ? nodo->GetHijo("CONDICION") : nullptr);
    if (!n || n->GetNumItems() == 0) return 0;
    const char* clave = Texto(n->GetItem(0));
    const int32_t items = n->GetNumItems();
    auto c = std::make_unique<CCondicionGrupo>();
    if (strcasecmp(clave, "EVENTO") == 0 || strcasecmp(clave, "EVENTO_RETROACTIVO") == 0) {
        c->tipo = strcasecmp(clave, "EVENTO") == 0 ? EVENTO : EVENTO_RETROACTIVO;
        if (items < 2) {
            ErrorCarga("condicion %s sin evento", clave);
            *salida = std::move(c);
            return 1;
        }
        c->evento = CodigoEvento(Texto(n->GetItem(1)));
    } else if (strcasecmp(clave, "FLAGS_GRUPO") == 0) {
        c->tipo = FLAGS_GRUPO;
        CMundo* m = GetMundo();
        auto* s = m ? static_cast<CSeccionesScript*>(m->GetScript()) : nullptr;
        // With fewer than three items no lookup is made and the group stays null, which takes the
        // same error path as an unknown name.
        c->grupo = items >= 3 && s ? s->GetGrupos().FindGrupo(Texto(n->GetItem(1)), nullptr) : nullptr;
        if (!c->grupo) {
            ErrorCarga("grupo \"%s\" no existe (condicion FLAGS_GRUPO)", Texto(n->GetItem(1)));
            *salida = std::move(c);
            return 1;
        }
        if (c->grupo->LeerFlagsGrupo(n->GetItem(2), &c->mascara) != 0) {
            ErrorCarga("flag de grupo desconocido en la condicion FLAGS_GRUPO");
            *salida = std::move(c);
            return 1;
        }
    } else if (strcasecmp(clave, "MUERTO_O_EN_POS") == 0) {
        c->tipo = MUERTO_O_EN_POS;
        if (items < 3) {
            ErrorCarga("condicion MUERTO_O_EN_POS incompleta");
            *salida = std::move(c);
            return 1;
        }
        CopiaNombre(c->bicho, 32, Texto(n->GetItem(1)));
        CopiaNombre(c->posicion, 32, Texto(n->GetItem(2)));
    } else {
        ErrorCarga("condicion \"%s\" desconocida", clave);
        return 1;
    }
    *salida = std::move(c);
    return 0;
}

bool CCondicionGrupo::Test() {
    switch (tipo) {
    case EVENTO:
    case EVENTO_RETROACTIVO:
        return ocurrido != 0;
    case FLAGS_GRUPO:
        // Each bit of the mask must be set: with mascara 5, flags 7 pass and flags 4 do not.
        return grupo && (grupo->GetFlags() & mascara) == mascara;
    case MUERTO_O_EN_POS: {
        // Checked only on every 26th call.
        if (++llamadas <= 25) return false;
        llamadas = 0;
        CMundo* m = GetMundo();
        CBicho* b = m ? m->FindBicho(bicho) : nullptr;
        // Bit 0 is enough by itself, before the position is looked up. A creature that is not
        // found gives false in the end.
        if (b && (b->GetFlags(11) & 0x1u)) return true;
        CPosicionEstrategica* p = BuscaPosicionEstrategica(posicion);
        return b && p && p->ocupante == b && !(p->flags & 1u);
    }
    default:
        return false;
    }
}
