// Start slots and crowd units of a network game's world.
#include "Juego/Mundo/ChusmasRedMundo.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Figuras/CDescripcionFigura.h"
#include "Juego/Mundo/CContadorNombres.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "Red/CPropietariosRed.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>

// One object for the whole process, built on the first call; the functions here share its start
// slots, macros and arrivals through it.
CRedMundo& GetRedMundo() {
    static CRedMundo red;
    return red;
}

// Only the arrivals and the players' values are cleared: the drawn start slots and the loaded data
// stay.
void CRedMundo::Reset() {
    llegados.clear();
    for (auto& v : valoresJugador)
        v[0] = v[1] = -1;
}

// Arrivals are kept by name and not by pointer, so no reference to the unit is held. Marking the
// same name twice adds it once.
void CRedMundo::MarcaLlegada(const CBicho* bicho) {
    if (bicho && !IsLlegado(bicho)) llegados.emplace_back(bicho->GetNombre());
}

bool CRedMundo::IsLlegado(const CBicho* bicho) const {
    return bicho && std::find(llegados.begin(), llegados.end(), bicho->GetNombre()) != llegados.end();
}

// Deals players 0 to n-1 over the first n start slots, one each. Slots from n onwards stay at -1,
// which means nobody starts there.
void SorteaSalidasRed(int32_t n) {
    CRedMundo& r = GetRedMundo();
    n = std::clamp(n, 0, 4);
    for (int32_t& s : r.salidas)
        s = -1;
    for (int32_t i = 0; i < n; ++i) {
        // The draw covers as many values as there are free slots, then steps forward past taken
        // ones. With n = 4 and draws 2, 2, 1, 0, player 0 takes slot 2, player 1 moves on to 3,
        // player 2 takes 1 and player 3 takes 0. A free slot remains at each turn, so the search
        // ends.
        int32_t j = int32_t(r.aleatorio.Next() % uint32_t(n - i));
        while (r.salidas[j] != -1)
            j = (j + 1) % n;
        r.salidas[j] = i;
    }
    plat::Traza("Mundo: salidas de la partida en red %d %d %d %d", r.salidas[0], r.salidas[1], r.salidas[2],
                r.salidas[3]);
}

int32_t AspectoPorBando(int32_t aspecto, int32_t bando) {
    // Each base look and its variants of sides 0 to 3.
    static constexpr uint8_t kVariantes[8][5] = {
        {'+', 'S', 'V', 'U', 'T'}, {',', 'W', 'Z', 'Y', 'X'}, {'.', '[', '^', ']', '\\'},
        {'_', 'a', 'b', '`', '_'}, {'c', 'e', 'f', 'd', 'c'}, {'g', 'i', 'j', 'h', 'g'},
        {'k', 'm', 'n', 'l', 'k'}, {'o', 'q', 'r', 'p', 'o'},
    };
    // A side without a column keeps the look it came with. Otherwise column 0 is the base look and
    // side n reads column n + 1; a look that is not in column 0 also comes back unchanged.
    if (bando < 0 || bando > 3) return aspecto;
    for (const auto& v : kVariantes)
        if (v[0] == aspecto) return v[bando + 1];
    return aspecto;
}

namespace {
// A crowd unit wears its side's colours: its look (the animator's, else its figure's default) turned
// into the side's variant, and its second body takes the look the unit ended with.
void VisteChusma(CBicho* bicho) {
    Animador* a = bicho->GetAnimador();
    if (!a) return;
    int32_t aspecto = a->GetAspecto();
    // A look of 0 means the animator has none of its own, so the figure's default is the base to
    // be turned.
    if (aspecto == 0 && a->GetFigura()) aspecto = a->GetFigura()->m_aspecto;
    bicho->SetAspecto(AspectoPorBando(aspecto, bicho->GetBando()));
    CDummy* d = GetDummyBicho(bicho);
    if (!d) return;
    // The look is asked of the animator again after SetAspecto, so that the second body follows
    // what the unit really wears and not what was requested.
    if (d->animador2d) d->animador2d->SetAspecto(a->GetAspecto());
    if (d->animador && a->GetAspecto() == 0)
        d->animador->RestauraAspecto();
    else if (d->animador)
        d->animador->SetAspectoGeometria(a->GetAspecto());
}
} // namespace

// Builds the unit from a short text that calls the macro named by `tipo`, parsed with the network
// macros, and loads it like any described unit. Returns 0 once the unit is in the world, otherwise
// a non-zero code.
int32_t CreateBichoMultijugador(CMundo* mundo, int32_t jugador, const char* tipo, float x, float y, float z,
                                const char* escenario, float angulo, int32_t bando) {
    if (!mundo || !tipo || !tipo[0] || !mundo->GetContadorNombres() || !g_pGestorParser) return 1;
    char prefijo[16], token[32];
    // The clamp keeps the player number at two digits, so the prefix fits its buffer.
    std::snprintf(prefijo, sizeof prefijo, "13MPJUG%02d13", std::clamp(jugador, 0, 99));
    if (!mundo->GetContadorNombres()->GetNombreUnico(prefijo, token, int(sizeof token))) return 1;
    // The submachine gunners always start outdoors.
    const char* subfusil = "CHUSMASUBFUSIL";
    size_t i = 0;
    // Compares without regard to case in `tipo`, and both strings must end together:
    // "ChusmaSubfusil" matches, a longer name does not.
    while (tipo[i] && subfusil[i] && std::toupper(uint8_t(tipo[i])) == subfusil[i])
        ++i;
    const char* lugar = !tipo[i] && !subfusil[i] ? "EXTERIOR" : (escenario ? escenario : "");
    char texto[512];
    std::snprintf(texto, sizeof texto,
                  " MACRO %s  Token %s  Bando BANDO%d  Angulo %f  PosMundo [ .XYZ ( %f %f %f ) .ESC %s ]  ENDMACRO ",
                  tipo, token, std::clamp(bando, 0, 4) + 1, double(angulo), double(x), double(y), double(z), lugar);
    CFicheroEtiquetas* doc = g_pGestorParser->ParseTexto(texto, GetRedMundo().datos.macros);
    if (!doc || !doc->GetRaiz()) {
        plat::Traza("Mundo: la chusma %s de tipo %s no se lee", token, tipo);
        if (doc) g_pGestorParser->Release(doc);
        return 1;
    }
    CBicho* bicho = new (std::nothrow) CBicho;
    int32_t r = bicho ? bicho->Load(doc->GetRaiz(), nullptr) : 1;
    bool dentro = false;
    if (r == 0) {
        bicho->SetPintable(1);
        r = mundo->AddBicho(bicho);
        // Remembers whether the world took the unit. From then on the world owns it, so a later
        // failure in LoadListas must not delete it.
        dentro = r == 0;
        if (r == 0) r = mundo->LoadListas(doc->GetRaiz(), bicho);
    }
    if (r != 0) {
        plat::Traza("Mundo: la chusma %s de tipo %s no entra en el mundo (%d)", token, tipo, r);
        if (dentro) {
            // Entered: out of every list and unseen; the world frees it with the rest.
            mundo->RemoveBichoListas(bicho, 1023);
            bicho->SetPintable(0);
        } else {
            delete bicho;
        }
    } else {
        VisteChusma(bicho);
        // A crowd stands in its ring round the start already: the network start leaves it there (were
        // only the submachine gunners kept, the rest would be piled onto the start point).
        GetRedMundo().MarcaLlegada(bicho);
        plat::Traza("Mundo: chusma %s (%s) del jugador %d en %s, aspecto %d", token, tipo, jugador, lugar,
                    bicho->GetAnimador() ? int(bicho->GetAnimador()->GetAspecto()) : -1);
    }
    // The document is released only here because Load and LoadListas read from its root; both
    // outcomes pass through this line.
    g_pGestorParser->Release(doc);
    return r;
}

// Does nothing outside a network game. It reads the slots dealt by SorteaSalidasRed, so that draw
// must come first.
int32_t CreateChusmasRed(CMundo* mundo) {
    const CPropietariosRed& red = GetPropietariosRed();
    const CRedMundo& rm = GetRedMundo();
    if (!mundo || !red.IsRed()) return 0;
    for (int32_t jugador = 0; jugador < CPropietariosRed::NUM_EQUIPOS; ++jugador) {
        const CPropietariosRed::CChusma& c = red.GetChusma(jugador);
        int32_t s = -1;
        // The table goes from slot to player, so it is searched backwards: with slots {3, 2, 0,
        // 1}, player 0 starts at slot 2. A player without a slot or without a crowd is skipped.
        for (int32_t i = 0; i < 4; ++i)
            if (rm.salidas[i] == jugador) s = i;
        if (c.jugador == -1 || s < 0) continue;
        const CDatosRedMundo::CSalida& salida = rm.datos.salidas[s];
        const int32_t escenario = salida.escenario[0] ? mundo->GetNumEscenario(salida.escenario) : -1;
        // A start whose scenario is not found costs only that player his crowd; the others are
        // still placed.
        if (escenario < 0) {
            plat::Traza("Mundo: la salida %d no tiene escenario; el jugador %d no tiene chusma", s, jugador);
            continue;
        }
        for (const CPropietariosRed::CEntradaChusma& e : c.entradas) {
            if (e.cuenta <= 0 || !e.clase[0]) continue;
            // The callback captures nothing, so what it needs travels through the void pointer.
            // This object lasts one turn of the loop.
            struct CCreacion {
                CMundo* mundo;
                int32_t jugador;
                const char* clase;
                const char* escenario;
            } creacion{mundo, jugador, e.clase, salida.escenario};
            const float inicio[3] = {salida.x, salida.y, salida.z};
            const int32_t r = mundo->ColocaChusma(
                escenario, inicio, e.cuenta,
                [](const float* p, float grados, void* u) {
                    const auto* k = static_cast<const CCreacion*>(u);
                    // A player's crowd fights on his slot's side.
                    return CreateBichoMultijugador(k->mundo, k->jugador, k->clase, p[0], p[1], p[2], k->escenario,
                                                   grados, k->jugador);
                },
                &creacion);
            // The first failed placement ends the whole creation with its code; crowds placed
            // before it stay in the world.
            if (r != 0) return r;
        }
    }
    return 0;
}
