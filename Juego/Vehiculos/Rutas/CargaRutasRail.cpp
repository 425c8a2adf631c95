// Reading a rail patrol's routes and commands, and moving the cursor over them.
#include "Juego/Caminos/CGrafoCarreteras.h"
#include "Juego/Mundo/CContadorNombres.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Vehiculos/Rutas/CPatrullaRail.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// Maps a speed name, in upper or lower case, to a 1-based type: "vel_turbo" gives 3, which Ejecuta
// later turns into gait 2. A blank name takes the caller's default, while a non-blank name that
// matches none gives 1.
int32_t TipoVel(const char* texto, int32_t porDefecto) {
    if (!texto || !*texto) return porDefecto;
    static const char* const nombres[] = {"VEL_NORMAL", "VEL_RAPIDA", "VEL_TURBO"};
    for (int32_t i = 0; i < 3; i++)
        if (strcasecmp(texto, nombres[i]) == 0) return i + 1;
    return 1;
}

// "ANG_LOCAL", else "ANG_MUNDO", else "POS_MUNDO": the face mode and its value.
// False when its angle is no angle.
bool LeeEncare(CNodoEtiqueta* p, CComandoRail* c) {
    // The defaults go in before any test, so a missing node, or one without the three keys, means
    // local angle 0 and still counts as valid.
    c->encare = CComandoRail::ENCARE_LOCAL;
    c->angulo = 0;
    if (!p) return true;
    if (CNodoEtiqueta* a = p->GetHijo("ANG_LOCAL")) {
        return a->ToAngulo(&c->angulo);
    } else if (CNodoEtiqueta* m = p->GetHijo("ANG_MUNDO")) {
        c->encare = CComandoRail::ENCARE_MUNDO;
        return m->ToAngulo(&c->angulo);
    } else if (p->GetHijo("POS_MUNDO")) {
        p->GetVector3("POS_MUNDO", c->pos, 0, 0, 0);
        c->encare = CComandoRail::ENCARE_PUNTO;
    }
    return true;
}

// The curve parameter whose point lies a straight distance `d` from the edge's start (by halving).
float ParametroADistancia(const CCurvaCubica& curva, float d) {
    float inicio[2] = {}, p[2] = {};
    curva.GetPunto(0.0f, inicio, nullptr);
    curva.GetPunto(1.0f, p, nullptr);
    // An edge whose end lies nearer than d has no such point, and -1 tells the caller so.
    if (std::hypot(p[0] - inicio[0], p[1] - inicio[1]) < d) return -1.0f;
    float lo = 0.0f, hi = 1.0f;
    // Each pass keeps the low end of the interval nearer than d and the high end at d or beyond.
    // On a straight edge 10 long with an even parameter, d = 2 closes in on 0.2.
    for (int i = 0; i < 40; i++) {
        const float m = 0.5f * (lo + hi);
        curva.GetPunto(m, p, nullptr);
        (std::hypot(p[0] - inicio[0], p[1] - inicio[1]) < d ? lo : hi) = m;
    }
    return 0.5f * (lo + hi);
}

} // namespace

// Item 0 of the entry is the command's name and item 1 its parameters. The type stays INVALIDO
// until a branch has read what it needs and writes it last, so an early return leaves a command
// that Avanza steps over instead of failing the whole route.
void CComandoRail::Load(CNodoEtiqueta* entrada, int32_t escenario, int32_t tipoVelDefecto) {
    *this = CComandoRail{};
    tipo = INVALIDO;
    escenarioArista = escenario;
    tipoVel = tipoVelDefecto;
    CNodoEtiqueta* n = entrada ? entrada->GetItem(0) : nullptr;
    CNodoEtiqueta* p = entrada && entrada->GetNumItems() > 1 ? entrada->GetItem(1) : nullptr;
    char nombre[32] = {};
    if (n) n->ToCadena(nombre, sizeof(nombre));
    char texto[32] = {};
    if (strcasecmp(nombre, "SIGUE_ARISTA") == 0) {
        if (!p) return;
        lambda = p->GetFloat("LAMBDA", 1.0f);
        bFrena = p->GetBool("FRENA", false) ? 1 : 0;
        p->GetCadena("VEL", texto, sizeof(texto), "");
        tipoVel = TipoVel(texto, tipoVelDefecto);
        if (CNodoEtiqueta* t = p->GetHijo("ENCARA_TORRETA")) {
            bTorreta = 1;
            // A bad turret angle rejects the whole leg, not just its turret part.
            if (!LeeEncare(t, this)) return;
        }
        idArista = p->GetInt("ID_ARISTA", -1);
        if (!std::isfinite(lambda)) return;
        tipo = SIGUE_ARISTA;
    } else if (strcasecmp(nombre, "ESPERA") == 0) {
        if (!p) return;
        tiempo = p->GetInt("TIEMPO", 0);
        // A negative wait becomes zero, which Update treats as already over.
        if (tiempo < 0) tiempo = 0;
        tipo = ESPERA;
    } else if (strcasecmp(nombre, "ENCARA_TORRETA") == 0) {
        if (!p || !LeeEncare(p, this)) return;
        tipo = ENCARA_TORRETA;
    } else if (strcasecmp(nombre, "DISPARA") == 0) {
        if (!p || !p->GetHijo("POS_MUNDO")) return;
        p->GetVector3("POS_MUNDO", pos, 0, 0, 0);
        // One NaN or infinite coordinate is enough to drop the shot.
        if (!std::isfinite(pos[0]) || !std::isfinite(pos[1]) || !std::isfinite(pos[2])) return;
        tipo = DISPARA;
    } else if (strcasecmp(nombre, "LANZA_EVENTO") == 0 || strcasecmp(nombre, "ESPERA_EVENTO") == 0) {
        if (p) p->GetCadena("FLI_EVENTO", texto, sizeof(texto), "");
        evento = CodigoEvento(texto);
        tipo = strcasecmp(nombre, "LANZA_EVENTO") == 0 ? LANZA_EVENTO : ESPERA_EVENTO;
    } else if (strcasecmp(nombre, "CAMBIA_RUTA") == 0) {
        // The qualifier matters: a local buffer of the same name hides the member that Ejecuta
        // later hands to SetRuta.
        if (p) p->GetCadena("NOMBRE", this->texto, sizeof(this->texto), "");
        tipo = CAMBIA_RUTA;
    } else {
        plat::Traza("RutaRail: escala %s desconocida", nombre);
    }
}

// Turns the edge id into a pointer, once: a resolved command returns at the top, so attaching
// again does not shift its lambda a second time. An id the graph lacks makes the command INVALIDO,
// and the cursor then passes over it. Commands of other types have nothing to resolve and return
// true.
bool CComandoRail::ResuelveArista(float velTurbo) {
    if (tipo != SIGUE_ARISTA || arista) return true;
    CGrafoCarreteras* g = FindGrafoEscenario(escenarioArista);
    arista = g ? g->FindAristaId(idArista) : nullptr;
    if (!arista) {
        plat::Traza("RutaRail: SIGUE_ARISTA a la arista %d que el grafo no tiene", idArista);
        tipo = INVALIDO;
        return false;
    }
    // The target is kept a turbo stretch away from the edge's ends.
    const float d = ParametroADistancia(arista->Curva(), velTurbo);
    if (lambda < d || lambda > 1.0f - d) {
        // With d = 0.2, a lambda of 0.05 moves up to 0.2 and one of 0.95 moves down to 0.8. On an
        // edge too short for the stretch d is -1, so a lambda within 0..1 stays as it is.
        const float dd = d < 0.0f || d > 1.0f ? 0.5f : d;
        lambda = dd > lambda ? dd : 1.0f - dd;
    }
    lambda = std::clamp(lambda, 0.0f, 1.0f);
    return true;
}

void CBancoRutasRail::ResuelveAristas() {
    for (CRutaRail& r : rutas)
        for (CComandoRail& c : r.comandos)
            c.ResuelveArista(r.velocidades[2]);
}

// Returns 1 only for too many commands; a null node leaves an empty route and counts as success.
int32_t CRutaRail::Load(CNodoEtiqueta* nodo) {
    *this = CRutaRail{};
    if (!nodo) return 0;
    nodo->GetCadena("NOMBRE", nombre, sizeof(nombre), "");
    CMundo* m = GetMundo();
    if (!nombre[0] && m && m->GetContadorNombres())
        m->GetContadorNombres()->GetNombreUnico("RUTA_RAIL_", nombre, sizeof(nombre));
    const char* esc = nodo->GetCadenaPtr("ESCENARIO", "");
    // A blank scenario means number 0; a named one with no world to ask gives -1.
    escenario = !esc || !*esc ? 0 : m ? m->GetNumEscenario(esc) : -1;
    // Each missing speed is one above the previous: VEL_NORMAL 4 alone gives 4, 5 and 6. Bad
    // values are zeroed afterwards, so a NaN in VEL_NORMAL also zeroes the speeds derived from it.
    velocidades[0] = nodo->GetFloat("VEL_NORMAL", 1.0f);
    velocidades[1] = nodo->GetFloat("VEL_RAPIDA", velocidades[0] + 1.0f);
    velocidades[2] = nodo->GetFloat("VEL_TURBO", velocidades[1] + 1.0f);
    for (float& v : velocidades)
        if (!std::isfinite(v) || v < 0.0f) v = 0.0f;
    char texto[32];
    nodo->GetCadena("TIPO_VEL_DEFECTO", texto, sizeof(texto), "");
    tipoVelDefecto = TipoVel(texto, 1);
    bucle = nodo->GetBool("LOOP", false) ? 1u : 0u;
    CNodoEtiqueta* escalas = nodo->GetHijo("ESCALAS");
    const int32_t n = escalas ? escalas->GetNumItems() : 0;
    if (n > MAX_COMANDOS) {
        plat::Traza("RutaRail: la ruta %s tiene %d escalas (maximo %d)", nombre, n, MAX_COMANDOS);
        return 1;
    }
    comandos.resize(size_t(n));
    for (int32_t i = 0; i < n; i++)
        comandos[size_t(i)].Load(escalas->GetItem(i), escenario, tipoVelDefecto);
    return 0;
}

// All or nothing: an empty list, one above MAX_RUTAS or a single route that fails leaves the bank
// empty and returns 1.
int32_t CBancoRutasRail::Load(CNodoEtiqueta* nodo) {
    *this = CBancoRutasRail{};
    CNodoEtiqueta* lista = nodo ? nodo->GetHijo("RUTAS") : nullptr;
    const int32_t n = lista ? lista->GetNumItems() : 0;
    if (n <= 0 || n > MAX_RUTAS) return 1;
    rutas.resize(size_t(n));
    for (int32_t i = 0; i < n; i++)
        if (rutas[size_t(i)].Load(lista->GetItem(i)) != 0) {
            *this = CBancoRutasRail{};
            return 1;
        }
    const char* porDefecto = nodo->GetCadenaPtr("RUTA_DEFECTO", "");
    // An unknown default name falls back to route 0; if two routes share the name, the last one
    // wins.
    defecto = 0;
    for (int32_t i = 0; porDefecto && *porDefecto && i < n; i++)
        if (strcasecmp(rutas[size_t(i)].nombre, porDefecto) == 0) defecto = i;
    actual = defecto;
    // The cursor starts before the first command, so the first Avanza lands on command 0 or on the
    // first valid one after it.
    indice = -1;
    return 0;
}

// Null at both ends of the cursor's range: at -1, before the start, and at the command count, past
// the end.
CComandoRail* CBancoRutasRail::GetOrdenActual() {
    CRutaRail* r = GetRuta();
    return r && indice >= 0 && indice < int32_t(r->comandos.size()) ? &r->comandos[size_t(indice)] : nullptr;
}

// Position -1 is not the end: a fresh route reads as unfinished although it has no current
// command.
bool CBancoRutasRail::IsFinRuta() {
    CRutaRail* r = GetRuta();
    return !r || indice >= int32_t(r->comandos.size());
}

// From command 1 of three valid ones, a looping route goes to 2 and then 0. Without the loop bit
// the cursor comes to rest at 3, where IsFinRuta is true, and further calls leave it there.
void CBancoRutasRail::Avanza() {
    CRutaRail* r = GetRuta();
    if (!r) return;
    const int32_t n = int32_t(r->comandos.size());
    const bool bucle = (r->bucle & 1u) != 0;
    if (indice >= n && !bucle) return;
    // One full pass at most: a looping route of invalid commands stops at its end.
    for (int32_t pasos = 0; pasos <= n; pasos++) {
        indice++;
        if (indice >= n) {
            if (!bucle || n == 0) {
                indice = n;
                return;
            }
            indice = 0;
        }
        if (r->comandos[size_t(indice)].tipo != CComandoRail::INVALIDO) return;
    }
    indice = n;
}

// Leaves the cursor on command 0, not before it, so the caller can run that command without
// calling Avanza. An unknown or null name changes nothing and returns 1.
int32_t CBancoRutasRail::SetRuta(const char* nombre) {
    int32_t hallada = -1;
    for (int32_t i = 0; nombre && i < int32_t(rutas.size()); i++)
        if (strcasecmp(rutas[size_t(i)].nombre, nombre) == 0) hallada = i;
    if (hallada < 0) return 1;
    actual = hallada;
    indice = 0;
    return 0;
}
