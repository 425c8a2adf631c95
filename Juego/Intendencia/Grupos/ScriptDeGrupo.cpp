// Group scripts: reading the orders, the jumps and returns they run themselves, and their saved block.
#include "Juego/Intendencia/Grupos/ScriptDeGrupo.h"

#include "Juego/Contratos/VisorMundo.h"
#include "Juego/Intendencia/Grupos/GrupoScript.h"
#include "Juego/Intendencia/Grupos/ValoresScript.h"
#include "Juego/Intendencia/Grupos/VariablesScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/UtilesCompor/Unidad/EscenarioUnidad.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// A script's explosion sounds at the effects volume's 0.8.
constexpr float VOLUMEN_EXPLOSION = 0.8f;

// A missing node or a node without text becomes the empty string, so the strcmp and strcasecmp
// calls in Load never receive a null pointer.
const char* Texto(const CNodoEtiqueta* n) {
    const char* t = n ? n->ToCadenaPtr() : nullptr;
    return t ? t : "";
}

// The position of a word is its ScriptDeGrupo::Tipo value, so the two lists must keep the same
// order. Slot 2 stays empty because ETIQUETA is written ":" and is matched apart. CIERRE (29) has
// no word and lies past the end, so it must not be used as an index here.
constexpr const char* kPalabras[29] = {
    "GOTO",           "GOSUB",           "",  "//", "RETURN", "ESPERAR_TIEMPO", "ESPERAR_INFINITO",
    "ESPERAR_CONDICION", "LANZAR_SCRIPT", "FINALIZAR_SCRIPT", "LANZAR_EVENTO", "ON_GOTO", "ON_GOSUB", "FIN",
    "BREAKPOINT",     "GLOG",            "ACTIVA_FLAGS", "DESACTIVA_FLAGS", "ENGANCHA_VISOR_EN_BICHO",
    "CENTRA_VISOR_EN_POS", "DESENGANCHA_VISOR", "SET_FORMATO_VISORES", "SET_ZOOM_VISOR", "SET_NEXT_CAMARA_VISOR",
    "SET_PREV_CAMARA_VISOR", "SET_FLAG_INTENDENCIA", "NOTIFICA_APLICACION", "ELIMINA_ON_GOTOGOSUB",
    "INSERTA_EXPLOSION"};

// Words match without regard to case, and the index found is the type itself: "gosub" gives 1.
// Empty slots are skipped so that an empty word cannot pass as slot 2; it gives -1, as an unknown
// word does.
int32_t TipoDe(const char* palabra) {
    if (std::strcmp(palabra, ":") == 0) return ScriptDeGrupo::ETIQUETA;
    for (int32_t i = 0; i < 29; ++i)
        if (kPalabras[i][0] && strcasecmp(palabra, kPalabras[i]) == 0) return i;
    return -1;
}

// These four types name a label, so they are the ones whose destino Load fills in at the end.
bool EsSalto(int32_t t) {
    return t == ScriptDeGrupo::GOTO || t == ScriptDeGrupo::GOSUB || t == ScriptDeGrupo::ON_GOTO ||
           t == ScriptDeGrupo::ON_GOSUB;
}

} // namespace

// Reads the ORDENES list in three passes: build the orders, reject repeated labels, then turn
// label names into indices. Jumps wait for the last pass because a label may come after the jump
// that names it. A failure returns 1 at once, leaving m_cargado false and the orders read so far
// in place.
int32_t ScriptDeGrupo::Load(GrupoScript* grupo, const CNodoEtiqueta* nodo) {
    // The old orders go before anything can fail, and the stack is emptied with them because its
    // entries are indices into that list.
    Free();
    m_grupo = grupo;
    m_numPila = 0;
    m_cargado = false;
    const CNodoEtiqueta* lista = nodo ? nodo->GetHijo("ORDENES") : nullptr;
    if (!lista) {
        ErrorCarga("falta ORDENES en SCRIPT_DE_GRUPO");
        return 1;
    }
    m_contadorDisparos = nodo->GetInt("CONTADOR_DISPAROS_MATA", 0);
    const int32_t n = lista->GetNumItems();
    for (int32_t i = 0; i < n; ++i) {
        // Each order starts at a "!" item; items before the first one are passed over.
        if (std::strcmp(Texto(lista->GetItem(i)), "!") != 0) continue;
        int32_t fin = i + 1;
        while (fin < n && std::strcmp(Texto(lista->GetItem(fin)), "!") != 0)
            ++fin;
        // The "!" and the order's word are not arguments. For the items "! GOTO L1 ! RETURN", the
        // first order has i = 0 and fin = 3, so numArgs is 1 and Arg(0) is item 2. An Arg past the
        // end gives null.
        const int32_t numArgs = fin - i - 2 > 0 ? fin - i - 2 : 0;
        auto Arg = [&](int32_t k) { return k < numArgs ? lista->GetItem(i + 2 + k) : nullptr; };
        // A "!" followed directly by another "!" or by the end of the list has no word; the empty
        // text then fails in TipoDe and stops the load.
        const char* palabra = Texto(i + 1 < fin ? lista->GetItem(i + 1) : nullptr);
        const int32_t indice = int32_t(m_ordenes.size());
        COrden o;
        o.tipo = TipoDe(palabra);
        if (o.tipo < 0) {
            ErrorCarga("orden de grupo \"%s\" desconocida (orden %d)", palabra, indice);
            return 1;
        }
        // For types outside this list, at least one argument is guaranteed from here on, which is
        // why the cases below may use Arg(0) without a null check.
        const bool sinArgs = o.tipo == COMENTARIO || o.tipo == RETURN || o.tipo == ESPERAR_INFINITO ||
                             o.tipo == FIN || o.tipo == BREAKPOINT;
        if (!sinArgs && numArgs == 0) {
            ErrorCarga("%s sin argumentos (orden %d)", palabra, indice);
            return 1;
        }
        // These cases read Arg(1) as well, so the second argument has to be there before the
        // switch.
        if ((o.tipo == CENTRA_VISOR_EN_POS || o.tipo == SET_ZOOM_VISOR || o.tipo == ENGANCHA_VISOR_EN_BICHO) &&
            numArgs < 2) {
            ErrorCarga("%s necesita dos argumentos (orden %d)", palabra, indice);
            return 1;
        }
        if (o.tipo == INSERTA_EXPLOSION && numArgs != 4) {
            ErrorCarga("INSERTA_EXPLOSION necesita x y z y escenario (orden %d)", indice);
            return 1;
        }
        switch (o.tipo) {
        case GOTO:
        case GOSUB:
        case ON_GOTO:
        case ON_GOSUB:
            CopiaNombre(o.nombre, 32, Texto(Arg(0)));
            // The condition is optional: without it o.condicion stays null and Ejecuta takes a
            // GOTO or GOSUB unconditionally.
            if (Arg(1) && CCondicionGrupo::Create(Arg(1), true, &o.condicion) != 0) return 1;
            o.persistente = Arg(2) && strcasecmp(Texto(Arg(2)), "PERSISTENTE") == 0;
            break;
        case ETIQUETA:
        case ELIMINA_ON_GOTOGOSUB:
        case GLOG:
        case SET_FLAG_INTENDENCIA:
        case NOTIFICA_APLICACION:
            CopiaNombre(o.nombre, 32, Texto(Arg(0)));
            break;
        case ESPERAR_TIEMPO:
            // Text that does not start with a number gives 0 ticks instead of a load error.
            o.ticks = int32_t(std::strtol(Texto(Arg(0)), nullptr, 10));
            break;
        case ESPERAR_CONDICION:
            if (CCondicionGrupo::Create(Arg(0), true, &o.condicion) != 0) return 1;
            // Unlike a jump, this wait cannot do without its condition, so a Create that succeeds
            // but yields none is still an error.
            if (!o.condicion) {
                ErrorCarga("ESPERAR_CONDICION sin condicion (orden %d)", indice);
                return 1;
            }
            break;
        case LANZAR_SCRIPT: {
            // The member script is looked up once and kept as an index, so the group's scripts
            // must be findable by name before this load runs.
            o.script = grupo ? grupo->FindScript(Texto(Arg(0))) : -1;
            if (o.script < 0) {
                ErrorCarga("script \"%s\" no existe en el grupo (orden %d)", Texto(Arg(0)), indice);
                return 1;
            }
            int32_t e = 0;
            // The criterion and the block of two flags are both optional; without the block the
            // flags keep their default of 0.
            if (Arg(1)) o.criterio = CCriterioSeleccion::Load(Arg(1), true, &e);
            if (e) return 1;
            if (const CNodoEtiqueta* b = Arg(2)) {
                o.usarCriterioScript = b->GetBool("USAR_CRISELBI_SCRIPT_SINO", false);
                o.aTodaCosta = b->GetBool("EJECUTAR_SCRIPT_A_TODA_COSTA", false);
            }
            break;
        }
        case FINALIZAR_SCRIPT: {
            int32_t e = 0;
            o.criterio = CCriterioSeleccion::Load(Arg(0), true, &e);
            if (e) return 1;
            break;
        }
        case LANZAR_EVENTO:
            o.codigo = CodigoEvento(Texto(Arg(0)));
            break;
        case ACTIVA_FLAGS:
        case DESACTIVA_FLAGS:
            // LeerFlagsGrupo leaves the flag bits in codigo, the field that LANZAR_EVENTO uses for
            // its event code.
            if (!grupo || grupo->LeerFlagsGrupo(Arg(0), &o.codigo) != 0) {
                ErrorCarga("flag de grupo desconocido (orden %d)", indice);
                return 1;
            }
            break;
        case ENGANCHA_VISOR_EN_BICHO: {
            o.numero = Arg(0)->ToInt();
            CopiaNombre(o.bicho, 32, Texto(Arg(1)));
            CMundo* m = GetMundo();
            // The name must exist in the world at load time, but only the name is kept: OrdenVisor
            // looks it up again on each run and so holds no pointer to the bicho.
            if (!m || !m->FindBicho(o.bicho)) {
                ErrorCarga("bicho \"%s\" no existe (orden %d)", o.bicho, indice);
                return 1;
            }
            break;
        }
        case CENTRA_VISOR_EN_POS:
            o.numero = Arg(0)->ToInt();
            if (LeerPosXYZEsc(Arg(1), o.pos, &o.sector, true) != 0) {
                ErrorCarga("posicion sin escenario o sector (orden %d)", indice);
                return 1;
            }
            break;
        case SET_ZOOM_VISOR:
            o.numero = Arg(0)->ToInt();
            o.zoom = Arg(1)->ToFloat();
            break;
        case DESENGANCHA_VISOR:
        case SET_FORMATO_VISORES:
        case SET_NEXT_CAMARA_VISOR:
        case SET_PREV_CAMARA_VISOR:
            o.numero = Arg(0)->ToInt();
            break;
        case INSERTA_EXPLOSION: {
            CMundo* m = GetMundo();
            for (int32_t k = 0; k < 3; ++k)
                o.pos[k] = Arg(k)->ToFloat();
            const int32_t e = m ? m->GetNumEscenario(Texto(Arg(3))) : -1;
            if (e < 0) {
                ErrorCarga("escenario \"%s\" no existe (orden %d)", Texto(Arg(3)), indice);
                return 1;
            }
            // A point above the ground (a blast in the air, or a map whose ground lies below zero) still
            // finds its sector: the one above it when there is none below.
            o.sector = GetSectorEnEscenario(e, o.pos);
            break;
        }
        default:
            break;
        }
        m_ordenes.push_back(std::move(o));
        // Leaves i on the last item of this order, so the loop's increment lands on the next "!".
        i = fin - 1;
    }
    // The closing FIN.
    if (!m_ordenes.empty()) {
        // With this order at the end, a label is never last and its index plus one is always a
        // valid target. Ejecuta also relies on it when it falls back to n - 1. An empty list gets
        // no FIN and still loads with success.
        COrden fin;
        fin.tipo = FIN;
        m_ordenes.push_back(std::move(fin));
    }
    // Names must be unique because the search below stops at the first match and would never reach
    // a second label of the same name.
    for (size_t a = 0; a < m_ordenes.size(); ++a) {
        if (m_ordenes[a].tipo != ETIQUETA) continue;
        for (size_t b = a + 1; b < m_ordenes.size(); ++b)
            if (m_ordenes[b].tipo == ETIQUETA && MismoNombre(m_ordenes[a].nombre, m_ordenes[b].nombre)) {
                ErrorCarga("etiqueta \"%s\" repetida en SCRIPT_DE_GRUPO", m_ordenes[a].nombre);
                return 1;
            }
    }
    for (COrden& o : m_ordenes) {
        if (!EsSalto(o.tipo)) continue;
        // The target is the order after the label: a jump to a label at index 4 gets destino 5.
        int32_t destino = -1;
        for (size_t b = 0; b < m_ordenes.size() && destino < 0; ++b)
            if (m_ordenes[b].tipo == ETIQUETA && MismoNombre(m_ordenes[b].nombre, o.nombre)) destino = int32_t(b) + 1;
        if (destino < 0) {
            ErrorCarga("etiqueta \"%s\" no existe en SCRIPT_DE_GRUPO", o.nombre);
            return 1;
        }
        o.destino = destino;
    }
    m_cargado = true;
    return 0;
}

// The views are the local player's: what they show never feeds back into the script.
void ScriptDeGrupo::OrdenVisor(const COrden& o) const {
    // The mission or its view may be absent. The order then does nothing except leave a trace, and
    // the script goes on.
    IVisorMundo* visor = g_pMision ? g_pMision->GetVisor() : nullptr;
    CMundo* mundo = GetMundo();
    // Starts true when there is a view, since the calls for the layout and for the camera change
    // report no result.
    bool hecha = visor != nullptr;
    if (visor) switch (o.tipo) {
        case ENGANCHA_VISOR_EN_BICHO:
            hecha = visor->SigueBichoGuion(o.numero, mundo ? mundo->FindBicho(o.bicho) : nullptr);
            break;
        case CENTRA_VISOR_EN_POS:
            // An order without a sector, or a run without a world, passes -1 as the escenario.
            hecha = visor->CentraGuion(o.numero, o.pos, o.sector && mundo ? mundo->GetEscenarioSector(o.sector) : -1);
            break;
        case DESENGANCHA_VISOR:
            hecha = visor->DejaDeSeguirGuion(o.numero);
            break;
        case SET_FORMATO_VISORES:
            visor->SetFormatoGuion(o.numero);
            break;
        case SET_ZOOM_VISOR:
            hecha = visor->SetZoomGuion(o.numero, o.zoom);
            break;
        // Ejecuta sends only the seven view types here, so what remains is SET_NEXT_CAMARA_VISOR
        // (+1) or SET_PREV_CAMARA_VISOR (-1).
        default:
            visor->PasaCamaraGuion(o.tipo == SET_NEXT_CAMARA_VISOR ? 1 : -1);
            break;
        }
    TrazaGuion("grupo %s: %s %d%s", m_grupo ? m_grupo->GetNombre() : "", kPalabras[o.tipo], o.numero,
               hecha ? "" : ": no hay esa vista");
}

// Runs from idx the orders that finish at once (jumps, returns, labels, views, explosions) and
// returns the index of the first one it leaves to the caller, such as a wait, a launch or FIN.
// With no orders it returns -1.
int32_t ScriptDeGrupo::Ejecuta(int32_t idx) {
    const int32_t n = int32_t(m_ordenes.size());
    // Jumps without a wait between them would loop for ever: the walk is bounded, and a script that
    // exceeds it stops at its closing order.
    for (int32_t pasos = 0; pasos < 4 * n + 64; ++pasos) {
        if (idx < 0 || idx >= n) return n - 1;
        COrden& o = m_ordenes[size_t(idx)];
        switch (o.tipo) {
        case GOTO:
        case GOSUB:
            if (!o.condicion || o.condicion->Test()) {
                // GOSUB saves its own index, not the next one; RETURN adds the one.
                if (o.tipo == GOSUB && m_numPila < MAX_PILA) m_pila[m_numPila++] = idx;
                idx = o.destino;
            } else {
                ++idx;
            }
            continue;
        case ETIQUETA:
        case COMENTARIO:
        case CIERRE:
            ++idx;
            continue;
        // The type of the saved order decides where to resume. A GOSUB at 3 saved 3, so the walk
        // goes on at 4. An ON_GOSUB that fired during a wait at 7 saved 7, and the walk returns to
        // 7 so that the wait is not skipped.
        case RETURN: {
            // An empty stack returns to the script's first order.
            const int32_t vuelta = m_numPila > 0 ? m_pila[--m_numPila] : -1;
            const int32_t t = vuelta >= 0 && vuelta < n ? m_ordenes[size_t(vuelta)].tipo : -1;
            idx = t == ESPERAR_TIEMPO || t == ESPERAR_INFINITO || t == ESPERAR_CONDICION ? vuelta : vuelta + 1;
            continue;
        }
        case ENGANCHA_VISOR_EN_BICHO:
        case CENTRA_VISOR_EN_POS:
        case DESENGANCHA_VISOR:
        case SET_FORMATO_VISORES:
        case SET_ZOOM_VISOR:
        case SET_NEXT_CAMARA_VISOR:
        case SET_PREV_CAMARA_VISOR:
            OrdenVisor(o);
            ++idx;
            continue;
        case INSERTA_EXPLOSION:
            // Without a world the explosion is skipped and the script simply moves on.
            if (CMundo* m = GetMundo()) {
                m->GetRadioGranada(o.pos, o.sector, 8, nullptr);
                m->Explosion(o.pos, o.sector, 2);
                PlaySonidoPos(CodigoEvento("EXB1"), o.pos, o.sector ? m->GetEscenarioSector(o.sector) : -1,
                              "EXPLOSION POR SCRIPT", VOLUMEN_EXPLOSION);
                TrazaGuion("grupo %s: explosion en (%.0f %.0f %.0f)", m_grupo ? m_grupo->GetNombre() : "",
                           double(o.pos[0]), double(o.pos[1]), double(o.pos[2]));
            }
            ++idx;
            continue;
        // Includes ON_GOTO, ON_GOSUB and ELIMINA_ON_GOTOGOSUB: arming and removing interrupts is
        // left to the caller.
        default:
            return idx;
        }
    }
    TrazaGuion("WAR: grupo %s: su script salta sin esperar; se para en su FIN", m_grupo ? m_grupo->GetNombre() : "");
    return n - 1;
}

// Goes on after the order at idx once the caller has dealt with it. On the last order it stays
// there: with 5 orders, 3 leads to 4 and 4 leads to 4 again.
int32_t ScriptDeGrupo::Continua(int32_t idx) {
    return Ejecuta(idx + 1 < int32_t(m_ordenes.size()) ? idx + 1 : idx);
}

// Does not stop at the first failure, so every criterion gets its Resolve call; the result is 1 if
// any of them failed.
int32_t ScriptDeGrupo::Resolve() {
    int32_t r = 0;
    for (COrden& o : m_ordenes)
        if (o.criterio && o.criterio->Resolve() != 0) r = 1;
    return r;
}

// Takes the jump of an interrupt order idx while the script stands at actual, and returns the new
// index without running anything there. An idx out of range leaves the script where it was. The
// idx must belong to a jump, since destino is -1 in other orders.
int32_t ScriptDeGrupo::DisparaOnGosub(int32_t idx, int32_t actual) {
    const COrden* o = GetOrden(idx);
    if (!o) return actual;
    // Only ON_GOSUB saves the place to come back to; ON_GOTO abandons it.
    if (o->tipo == ON_GOSUB && m_numPila < MAX_PILA) m_pila[m_numPila++] = actual;
    return o->destino;
}

// Fixed layout: 1 byte and 3 of padding, the order count, the shot counter, 10 stack slots and the
// stack depth, which makes 4 + 4 + 4 + 40 + 4 = 56 bytes. All the slots are stored, even unused
// ones, so the size does not depend on the depth.
void ScriptDeGrupo::Serialize(CCursorGrabacion& c) {
    // On reading, this flag lands in the local and is dropped: m_cargado keeps the value that Load
    // gave it.
    uint8_t cargado = m_cargado ? 1 : 0;
    c.U8(cargado);
    c.Relleno(3);
    int32_t n = int32_t(m_ordenes.size());
    c.I32(n);
    c.I32(m_contadorDisparos);
    for (int32_t& v : m_pila)
        c.I32(v);
    c.I32(m_numPila);
    if (c.Escribe() || c.Fallo()) return;
    // The orders come from the data again: the saved count must match, the stack must point into them.
    if (n != int32_t(m_ordenes.size()) || m_numPila < 0 || m_numPila > MAX_PILA) c.Falla();
    // Only the slots in use are checked, since RETURN never reads those above m_numPila before a
    // push has rewritten them.
    for (int32_t i = 0; i < m_numPila && !c.Fallo(); ++i)
        if (m_pila[i] < 0 || m_pila[i] >= n) c.Falla();
}
