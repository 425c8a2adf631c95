// The built-in functions: table, lookup and the routines. Each writes only the payload of its result slot.
#include "Juego/Intendencia/Grupos/FuncionesScript.h"

#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Intendencia/Grupos/CGruposScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"

#include <cmath>
#include <cstring>
#include <strings.h>

namespace {

// Implements the functions that mission scripts call by name. FindFuncion turns a name into an id,
// which is its row in the table; the row gives the result type and the argument description, and
// CallFuncion switches on the same id, so rows and case numbers must change together. Each routine
// evaluates the arguments it needs. Results go into static slots, one for each type, so a returned
// datum is not the caller's, and the next call with the same result type overwrites it.
struct CFuncion {
    const char* nombre;
    int32_t resultado;
    CDescArgumentos args;
};

CDescArgumentos A(std::initializer_list<int32_t> tipos) {
    CDescArgumentos d;
    d.numArgs = int32_t(tipos.size());
    int32_t i = 0;
    for (int32_t t : tipos)
        d.tipos[i++] = t;
    return d;
}

// Three arguments, the last two optional; defectos supplies a value for each of those, LIBRE for
// the boolean and 0 for the start index.
CDescArgumentos PosLibre() {
    CDescArgumentos d = A({11, TDS_BOOL, TDS_NUMERO});
    d.numOpcionales = 2;
    d.defectos = "( LIBRE 0 )";
    d.palabras[1] = {"LIBRE", "OCUPADA"};
    return d;
}

// Built on the first call and kept until the program ends, so the pointers given out by
// GetRegistroFuncion and GetNombreFuncion stay valid.
const CFuncion* Tabla() {
    static const CFuncion t[NUM_FUNCIONES_SCRIPT] = {
        {"GetPosDisparo", TDS_POSXYZESC, A({TDS_POSPREDEF})},
        {"GetNumPosPredefLibreUOcupada", TDS_NUMERO, PosLibre()},
        {"GetOcupantePosPredef", TDS_MIEMBRO, A({TDS_POSPREDEF})},
        {"GetNumGrupo", TDS_NUMERO, A({TDS_CADENA})},
        {"GetNumScript", TDS_NUMERO, A({TDS_NUMERO, TDS_CADENA})},
        {"GetGrupoDeMiembro", TDS_NUMERO, A({TDS_MIEMBRO})},
        {"GetAnguloEntrePos", TDS_ANGULO, A({TDS_POSXYZESC, TDS_POSXYZESC})},
        {"GetAnguloEntreMiembros", TDS_ANGULO, A({TDS_MIEMBRO, TDS_MIEMBRO})},
        {"GetPosBicho", TDS_POSXYZESC, A({TDS_BICHO})},
        {"GetPosMiembro", TDS_POSXYZESC, A({TDS_MIEMBRO})},
        {"GetMiembroMasCercanoAMiembro", TDS_MIEMBRO, A({TDS_NUMERO, TDS_MIEMBRO})},
        {"GetNPosMasCercanaAMiembro", TDS_NUMERO, A({TDS_MIEMBRO, 17})},
        {"GetNumEscenario", TDS_NUMERO, A({TDS_CADENA})},
        {"GetNombreEscenario", TDS_CADENA, A({TDS_NUMERO})},
        {"GetNumEscenarioPos", TDS_NUMERO, A({TDS_POSXYZESC})},
        {"GetNumZona", TDS_NUMERO, A({TDS_CADENA, TDS_NUMERO})},
        {"IsMiembroEnZona", TDS_BOOL, A({TDS_MIEMBRO, TDS_NUMERO, TDS_NUMERO})},
        {"IsBichoEnZona", TDS_BOOL, A({TDS_BICHO, TDS_NUMERO, TDS_NUMERO})},
        {"IsBichoEnZonaInt", TDS_BOOL, A({TDS_BICHO, TDS_CADENA})},
        {"EstaDisponibleParaScript", TDS_BOOL, A({TDS_MIEMBRO, TDS_NUMERO})},
        {"GetAngPosPredefMiembro", TDS_ANGULO, A({TDS_MIEMBRO})},
        {"GetAngMiembro", TDS_ANGULO, A({TDS_MIEMBRO})},
        {"GetCantElementosLista", TDS_ANGULO, A({TDS_MIEMBRO})},
        {"GetIndiceCadena", TDS_NUMERO, A({TDS_CADENA, 16})},
        {"EstaMiembroEnZonaIntSz", TDS_BOOL, A({TDS_MIEMBRO, TDS_CADENA})},
        {"GetLongLista", TDS_NUMERO, A({TDS_CUALQUIERA})},
        {"GetPosPredefMiembro", TDS_POSPREDEF, A({TDS_MIEMBRO})},
        {"GetTokenNodoInvasionMasCercano", TDS_CADENA, A({TDS_POSXYZESC})},
        {"EstaBichoVivo", TDS_BOOL, A({TDS_BICHO})},
        {"GetDificultad", TDS_NUMERO, A({TDS_NUMERO})},
    };
    return t;
}

// Indexed by type code, 0 to 10. The loop in ResetResultadosFunciones and the range test in
// CallFuncion depend on this size.
CDatoScript g_resultados[11];

// Looked up on each call, so no pointer outlives a change of world. Null without a world or a
// mission script, which the routines answer with -1, false or an empty member.
CGruposScript* Grupos() {
    CMundo* m = GetMundo();
    auto* s = m ? static_cast<CSeccionesScript*>(m->GetScript()) : nullptr;
    return s ? &s->GetGrupos() : nullptr;
}

// Arguments are evaluated in order; an absent value reads as its type's initial payload.
const CValorScript& Arg(std::vector<std::unique_ptr<CArgumentoScript>>& args, size_t i, CListaVariablesScript* v,
                        CValorScript& vacio) {
    // The reference returned below may lead into a shared result slot, so evaluating another
    // argument can change what it shows. Routines copy what they need first.
    CDatoScript* d = i < args.size() && args[i] ? args[i]->Evaluate(v) : nullptr;
    return d && d->valor ? *d->valor : vacio;
}

// Turns a direction into a 32-bit angle in which a full circle is 2^32: dx 0, dy 1 gives about
// 0x40000000 and dx 0, dy -1 about 0xC0000000. The step through int64_t matters, because
// converting a negative double straight to an unsigned type is undefined, while the integer
// conversion wraps.
uint32_t Angulo(float dx, float dy) {
    const float rad = float(std::atan2(double(dy), double(dx)));
    const double v = double(rad) * 2147483648.0 * double(0.31830987f);
    return uint32_t(uint64_t(int64_t(v)));
}

float Distancia2(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

// Gives -1 for a missing sector or world and also for a scene index at or past the world's count.
int32_t EscenarioSector(CSector* s) {
    CMundo* m = GetMundo();
    if (!s || !m) return -1;
    const int32_t e = m->GetEscenarioSector(s);
    return e < m->GetNumEscenarios() ? e : -1;
}

bool ZonaSector(const CSector* s, int32_t z) {
    // Each zone is one bit of the sector's mask: zone 5 is bit 5. The range test comes before the
    // shift, which would be undefined for a negative or too large count.
    return s && z >= 0 && z < 64 && ((s->zonas >> uint32_t(z)) & 1u);
}

CGestorZonasMapa* ZonasMapa() {
    CMundo* m = GetMundo();
    auto* s = m ? static_cast<CSeccionesScript*>(m->GetScript()) : nullptr;
    return s ? &s->GetZonas() : nullptr;
}

} // namespace

// Letter case is ignored, and a null name gives -1.
int32_t FindFuncion(const char* nombre) {
    for (int32_t i = 0; i < NUM_FUNCIONES_SCRIPT; ++i)
        if (nombre && strcasecmp(Tabla()[i].nombre, nombre) == 0) return i;
    return -1;
}

const CDescArgumentos* GetRegistroFuncion(int32_t id) {
    return id >= 0 && id < NUM_FUNCIONES_SCRIPT ? &Tabla()[id].args : nullptr;
}

int32_t GetTipoResultadoFuncion(int32_t id) {
    return id >= 0 && id < NUM_FUNCIONES_SCRIPT ? Tabla()[id].resultado : -1;
}

const char* GetNombreFuncion(int32_t id) {
    return id >= 0 && id < NUM_FUNCIONES_SCRIPT ? Tabla()[id].nombre : "";
}

// Gives every slot a fresh value of the type equal to its index, so nothing computed for an
// earlier mission remains.
void ResetResultadosFunciones() {
    for (int32_t i = 0; i <= 10; ++i) {
        g_resultados[i].Free();
        g_resultados[i].SetTipo(i);
    }
}

CDatoScript* CallFuncion(int32_t id, std::vector<std::unique_ptr<CArgumentoScript>>& args,
                         CListaVariablesScript* vars) {
    // An unknown id gives -1 here, so it leaves on the next line with null.
    const int32_t tr = GetTipoResultadoFuncion(id);
    if (tr < 0 || tr > 10) return nullptr;
    CDatoScript& slot = g_resultados[tr];
    if (!slot.valor || slot.valor->tipo != tr) slot.SetTipo(tr);
    // The slot keeps its creature across calls; everything else starts cleared.
    slot.valor->Clear();
    CValorScript& r = *slot.valor;
    CValorScript v0(TDS_NUMERO), v1(TDS_NUMERO), v2(TDS_NUMERO);
    // These evaluate anew on every call, so a routine that needs an argument twice keeps the value
    // instead of asking again.
    auto A0 = [&]() -> const CValorScript& { return Arg(args, 0, vars, v0); };
    auto A1 = [&]() -> const CValorScript& { return Arg(args, 1, vars, v1); };
    auto A2 = [&]() -> const CValorScript& { return Arg(args, 2, vars, v2); };
    CMundo* mundo = GetMundo();
    CGruposScript* grupos = Grupos();
    switch (id) {
    case 0: {
        const CValorScript& p = A0();
        if (p.posicion) {
            std::memcpy(r.pos, p.posicion->pos, sizeof r.pos);
            r.sector = p.posicion->sector;
        }
        break;
    }
    case 1: {
        CDatoScript* d = args.size() > 0 && args[0] ? args[0]->Evaluate(vars) : nullptr;
        const bool libre = A1().entero != 0;
        const uint32_t inicio = uint32_t(A2().entero);
        const int32_t n = d && d->lista ? d->lista->GetNum() : 0;
        if (n == 0) break;
        // Searches in a circle from the start index. With 5 positions and start 7, s is 2 and the
        // order is 2, 3, 4, then 0, 1. The start is unsigned, so a negative one cannot give a
        // negative remainder. If nothing matches, the result stays s.
        const uint32_t s = inicio % uint32_t(n);
        r.entero = int32_t(s);
        auto Casa = [&](int32_t i) {
            CDatoScript* e = d->lista->elementos[size_t(i)].get();
            const bool ocupada = e && e->valor && e->valor->posicion && e->valor->posicion->ocupante;
            // Asking for a free position, libre is true and an unoccupied one has ocupada false:
            // they differ, so it matches. A missing element counts as unoccupied.
            return ocupada != libre;
        };
        bool hallada = false;
        for (int32_t i = int32_t(s); i < n && !hallada; ++i)
            if (Casa(i)) r.entero = i, hallada = true;
        for (int32_t i = 0; i < n && !hallada; ++i)
            if (Casa(i)) r.entero = i, hallada = true;
        break;
    }
    case 2: {
        const CValorScript& p = A0();
        r.miembro.Clear();
        // Set even without an occupant, so the result is then an empty creature reference and not
        // one without a kind.
        r.miembro.tipo = CRefMiembro::BICHO;
        if (p.posicion && p.posicion->ocupante) r.miembro.SetBicho(p.posicion->ocupante);
        break;
    }
    case 3: {
        int32_t i = -1;
        if (grupos) grupos->FindGrupo(A0().nombre, &i);
        r.entero = i;
        break;
    }
    case 4: {
        const int32_t g = A0().entero;
        // GetGrupo refuses an index out of range, so the -1 that GetNumGrupo gives for an unknown
        // name leads to -1 here too.
        GrupoScript* grupo = grupos ? grupos->GetGrupo(g) : nullptr;
        r.entero = grupo ? grupo->FindScript(A1().nombre) : -1;
        break;
    }
    case 5: {
        int32_t i = -1;
        if (grupos) grupos->FindGrupoDeMiembro(A0().miembro, &i);
        r.entero = i;
        break;
    }
    case 6: {
        const CValorScript& a = A0();
        float pa[3];
        // Copied before the second argument is evaluated: two positions that both come from
        // functions share one result slot, and the second would replace the first.
        std::memcpy(pa, a.pos, sizeof pa);
        const CValorScript& b = A1();
        r.angulo = Angulo(b.pos[0] - pa[0], b.pos[1] - pa[1]);
        break;
    }
    case 7:
    case 21:
    case 22:
        if (id == 7) {
            float pa[3], pb[3];
            A0().miembro.GetPos(pa);
            A1().miembro.GetPos(pb);
            r.angulo = Angulo(pb[0] - pa[0], pb[1] - pa[1]);
        } else {
            r.angulo = A0().miembro.GetAngulo();
        }
        break;
    case 8: {
        const CValorScript& c = A0();
        if (const CBicho* b = c.GetBicho()) {
            std::memcpy(r.pos, b->GetPosicion(), sizeof r.pos);
            r.sector = b->GetSector();
        }
        break;
    }
    case 9: {
        const CRefMiembro& m = A0().miembro;
        m.GetPos(r.pos);
        r.sector = m.GetSector();
        break;
    }
    case 10: {
        GrupoScript* grupo = grupos ? grupos->GetGrupo(A0().entero) : nullptr;
        float p[3];
        A1().miembro.GetPos(p);
        // Cleared only once the position has been taken, since a member argument that is itself a
        // function result lives in this same slot.
        r.miembro.Clear();
        if (grupo)
            if (const CRefMiembro* m = grupo->GetMiembros().MasCercano(p)) r.miembro = *m;
        break;
    }
    case 11: {
        const CRefMiembro& m = A0().miembro;
        float p[3];
        m.GetPos(p);
        const int32_t e = m.GetEscenario();
        CDatoScript* d = args.size() > 1 && args[1] ? args[1]->Evaluate(vars) : nullptr;
        float mejor = 0.0f;
        bool hay = false;
        for (int32_t i = 0; d && d->lista && i < d->lista->GetNum(); ++i) {
            const CDatoScript* el = d->lista->elementos[size_t(i)].get();
            // Only positions in the member's own scene compete. The sector is tested as well
            // because EscenarioSector gives -1 without one, which would match a member whose scene
            // is -1.
            if (!el || !el->valor || EscenarioSector(el->valor->sector) != e || !el->valor->sector) continue;
            const float d2 = Distancia2(p, el->valor->pos);
            if (!hay || d2 < mejor) mejor = d2, r.entero = i, hay = true;
        }
        break;
    }
    case 12:
        r.entero = mundo ? mundo->GetNumEscenario(A0().nombre) : -1;
        break;
    case 13: {
        const int32_t e = A0().entero;
        if (mundo && e >= 0 && e < mundo->GetNumEscenarios()) CopiaNombre(r.nombre, 32, mundo->GetNombreEscenario(e));
        break;
    }
    case 14:
        r.entero = EscenarioSector(A0().sector);
        break;
    case 15: {
        char nombre[32];
        // Copied because evaluating the scene argument may overwrite the slot the name came from.
        CopiaNombre(nombre, 32, A0().nombre);
        const int32_t e = A1().entero;
        r.entero = -1;
        // The scene index is checked against the world's count before it is converted to unsigned
        // for Get.
        if (mundo && e >= 0 && e < mundo->GetNumEscenarios() && mundo->GetEscenarios())
            if (CEscenario* esc = mundo->GetEscenarios()->Get(uint32_t(e))) r.entero = esc->FindZona(nombre);
        break;
    }
    case 16: {
        const CValorScript& m = A0();
        // A copy of its own, as two more arguments are evaluated before the member is used.
        CRefMiembro ref = m.miembro;
        const int32_t z = A1().entero, e = A2().entero;
        // The scene must match as well as the zone, since a zone number is only a bit in the
        // sector's mask and says nothing of the scene.
        r.entero = ref.GetEscenario() == e && ZonaSector(ref.GetSector(), z);
        break;
    }
    case 17: {
        CBicho* b = A0().GetBicho();
        const int32_t z = A1().entero, e = A2().entero;
        r.entero = b && b->GetEscenario() == e && ZonaSector(b->GetSector(), z);
        break;
    }
    case 18:
    case 24: {
        // The two ids differ only in where the creature comes from. For a member it is his own
        // creature, so a patrol gives false here, whereas IsMiembroEnZona places it by its leader.
        CBicho* b = id == 18 ? A0().GetBicho() : A0().miembro.GetBicho();
        CGestorZonasMapa* zonas = ZonasMapa();
        const int32_t z = zonas ? zonas->FindZona(A1().nombre) : -1;
        r.entero = b && zonas && z >= 0 && zonas->IsBichoEnZona(b, z);
        break;
    }
    case 19: {
        CRefMiembro m = A0().miembro;
        GrupoScript* grupo = grupos ? grupos->GetGrupo(A1().entero) : nullptr;
        r.entero = grupo && grupo->GetMiembros().IsObjetoDisponible(m);
        break;
    }
    case 20:
        // Without a position held the angle is left as the slot was cleared.
        if (const CPosicionEstrategica* p = A0().miembro.GetPosicionEstrategica()) r.angulo = p->angulo;
        break;
    case 23: {
        char texto[32];
        CopiaNombre(texto, 32, A0().nombre);
        CDatoScript* d = args.size() > 1 && args[1] ? args[1]->Evaluate(vars) : nullptr;
        // Stays -1 if no element matches or the second argument is not a list. Of several equal
        // strings the first gives the index, with letter case ignored.
        r.entero = -1;
        for (int32_t i = 0; d && d->lista && i < d->lista->GetNum(); ++i) {
            const CDatoScript* el = d->lista->elementos[size_t(i)].get();
            if (el && el->valor && strcasecmp(el->valor->nombre, texto) == 0) {
                r.entero = i;
                break;
            }
        }
        break;
    }
    case 25: {
        CDatoScript* d = args.size() > 0 && args[0] ? args[0]->Evaluate(vars) : nullptr;
        // A single value that is not a list has length 1.
        r.entero = d && d->lista ? d->lista->GetNum() : 1;
        break;
    }
    case 26:
        // Null when the member holds no position or is not a creature.
        r.posicion = A0().miembro.GetPosicionEstrategica();
        break;
    case 27:
        // The world has no invasion network.
        CopiaNombre(r.nombre, 32, "NULL");
        break;
    case 28: {
        CBicho* b = A0().GetBicho();
        // Looks at bit 0 of flag word 11 alone, while CRefMiembro::IsMuerto also counts 0x10. A
        // missing creature is not alive.
        r.entero = b && !(b->GetFlags(11) & 0x1u);
        break;
    }
    case 29:
        break;
    // Ids out of range have already left at the top, so this serves for a table row that has no
    // case.
    default:
        return nullptr;
    }
    return &slot;
}
