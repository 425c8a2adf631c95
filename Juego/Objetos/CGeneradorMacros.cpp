// The item creators (a one-line macro call parsed into a unit description) and the stack splits.
#include "Juego/Objetos/CGeneradorMacros.h"

#include "Juego/Comportamientos/Utiles/Uniformes.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Contratos/VariantesUniforme.h"
#include "Juego/Mundo/CContadorNombres.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CMacros.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {
// Makes items by printing a one-line macro call, parsing it and loading a unit from the result.
// The public creators differ in their recipe and text, while the Crea template does the shared
// work and joins the item to the world. The split methods build the new item first and then move
// counts, ammunition or cloth over from the stack, so a failed creation leaves the stack as it
// was. They reach those amounts as numbered words of the item's kind data, whose meaning changes
// with the kind.
constexpr int32_t MSG_DESARMA = 124;
// Must equal the NumCigarros that CreaTabaco prints: a split takes this many from the stack while
// the new packet gets the macro's number.
constexpr int32_t kTabacoCigarros = 20;
// Replaces the counter's name when tokenFijo is set, so items made that way share one token and
// use up no unique name.
constexpr const char* kTokenFijo = "13noUSAResteNOMBRE13";
constexpr const char* kPos = "PosMundo [ .XYZ ( 0 0 0 ) .ESC EXTERIOR ]";

// Borrowed, not owned: the library given must stay alive for as long as items are created with it.
CBibliotecaMacros* g_pBiblioteca = nullptr;

// The library that was set goes first. Otherwise one is made at the first need and kept for later
// calls.
CBibliotecaMacros* Biblioteca() {
    if (g_pBiblioteca) return g_pBiblioteca;
    static std::unique_ptr<CBibliotecaMacros> propia;
    if (!propia) {
        propia = std::make_unique<CBibliotecaMacros>();
        propia->Init();
    }
    return propia.get();
}

// When the new item is shown: before it joins the world, after it, or left as it was read.
enum Visibilidad { ANTES, DESPUES, SIN_TOCAR };

struct Receta {
    const char* prefijo;
    // Handed as it stands to AddBichoListas once the item is in the world.
    uint32_t listas;
    Visibilidad cuando;
    // Read only with ANTES; DESPUES shows the item whatever this says.
    bool visible;
    int32_t tipo; // the kind the macro must give
};

// The kind data seen as 32-bit words. The caller must know the kind, since the same index means
// different things: word 0 is the count of a firearm but the cigarettes of tobacco.
int32_t* Palabras(CBicho* b) {
    return static_cast<int32_t*>(b->GetDatosTipo());
}

// The steps every creator shares. The token is the prefix's next unique name, or the fixed one; the
// text is printed by the creator from the token.
template <class Texto> CBicho* Crea(const Receta& r, const char* fijo, Texto imprime) {
    CMundo* mundo = GetMundo();
    if (!mundo || !g_pGestorParser) return nullptr;
    char token[48];
    if (fijo)
        std::snprintf(token, sizeof token, "%s", fijo);
    else if (!mundo->GetContadorNombres() ||
             !mundo->GetContadorNombres()->GetNombreUnico(r.prefijo, token, int(sizeof token)))
        return nullptr;
    char texto[512];
    imprime(token, texto, sizeof texto);
    CFicheroEtiquetas* doc = g_pGestorParser->ParseTexto(texto, Biblioteca());
    if (!doc) {
        plat::Traza("Macros: \"%s\" no se lee", texto);
        return nullptr;
    }
    CNodoEtiqueta* raiz = doc->GetRaiz();
    auto* nuevo = raiz ? new (std::nothrow) CBicho : nullptr;
    // Each later step runs only if the ones before it succeeded, so a failure falls through to the
    // release and the single clean-up below.
    bool bien = nuevo && nuevo->Load(raiz, nullptr) == 0;
    if (bien) nuevo->InsertaEnMundo();
    // An item without its kind data would leave the split's stack half changed: it is not made.
    bien = bien && nuevo->GetDatosTipo() && nuevo->GetTipoObjeto() == r.tipo;
    if (bien && r.cuando == ANTES) nuevo->SetPintable(r.visible ? 1 : 0);
    bien = bien && mundo->AddBicho(nuevo) == 0;
    // Released whether or not the item was made, and only after Load has read the tree.
    g_pGestorParser->Release(doc);
    if (!bien) {
        plat::Traza("Macros: el objeto de \"%s\" no se crea", texto);
        // AddBicho is the last step that can fail, so a failed item is deleted directly; one that
        // Crea has returned is taken away with RemoveBicho instead.
        delete nuevo;
        return nullptr;
    }
    mundo->AddBichoListas(nuevo, r.listas);
    if (r.cuando == DESPUES) nuevo->SetPintable(1);
    plat::Traza("Macros: creado %s", nuevo->GetNombre());
    return nuevo;
}

// A creator whose text takes the token alone.
CBicho* CreaSimple(const Receta& r, const char* formato, const char* fijo = nullptr) {
    // The format must hold exactly one %s, for the token.
    return Crea(r, fijo, [formato](const char* token, char* texto, size_t n) {
        std::snprintf(texto, n, formato, token);
    });
}

const char* kNombresBando[5] = {"BANDO1", "BANDO2", "BANDO3", "BANDO4", "BANDO5"};

// A weapon kind with the macro names of the weapon and of its magazine. A kind without a row can
// be made neither as a weapon nor as a magazine.
struct FilaArma {
    int32_t tipo;
    const char* arma;
    const char* cargador;
};
constexpr FilaArma kArmas[] = {
    {TPB_PISTOLA, "PISTOLAALEMANA", "CARGADORPISTOLA"},
    {TPB_RIFLECORTO, "RIFLEALEMAN", "CARGADORRIFLECORTO"},
    {TPB_RIFLE_FRANCO, "RIFLEFRANCOAL", "CARGADORRIFLE"},
    {TPB_BAZOOKA, "BAZOOKA", "CARGADORBAZOOKA"},
    {TPB_METRALLETA, "METRALLETAALEMANA", "CARGADORZETA"},
    {TPB_ARPON, "ARPONALEMAN", "CARGADORARPON"},
    {TPB_SUBFUSIL, "SUBFUSILALEMAN", "CARGADORSUBFUSIL"},
};
const FilaArma* Arma(int32_t tipo) {
    for (const FilaArma& f : kArmas)
        if (f.tipo == tipo) return &f;
    return nullptr;
}

// The uniform's data, or null for other items. The kind alone is not enough, because
// TPB_TRAJEGENERICO also covers suits that are not uniforms.
CDatosTrajeMapa* Uniforme(CBicho* b) {
    if (!b || b->GetTipoObjeto() != TPB_TRAJEGENERICO || !b->GetDatosTipo()) return nullptr;
    auto* d = static_cast<CDatosTrajeMapa*>(b->GetDatosTipo());
    return d->tipoTraje == CDatosTrajeMapa::UNIFORME ? d : nullptr;
}

// One uniform off a stack of uniforms: the variant torn off names the new one, which takes its share
// of the cloth. The stack is changed only once the new uniform exists.
CBicho* SeparaUniforme(CBicho* pila) {
    CDatosTrajeMapa* d = Uniforme(pila);
    if (!d || d->cantidad < 2) return nullptr;
    CDatosTrajeMapa despues = *d;
    // Works on the copy, so the stack still holds all its variants if CreaTraje fails.
    const int32_t variante = SeparaVarianteUniforme(&despues);
    CBicho* nuevo = CGeneradorMacros::CreaTraje(variante);
    if (!nuevo) return nullptr;
    *d = despues;
    // A uniform that never wears out has no cloth to share: the new one keeps what its macro gave.
    if (d->trapos >= 0) {
        // The divisor counts the new uniform along with those left. With trapos 10 and cantidad
        // now 2, the share is 10 / 3 = 3 and the stack keeps 7; the remainder stays with the
        // stack.
        const int32_t parte = d->trapos / (d->cantidad + 1);
        static_cast<CDatosTrajeMapa*>(nuevo->GetDatosTipo())->trapos = parte;
        d->trapos -= parte;
    }
    // The split may have changed which variant comes first, and the stack's rank, side and looks
    // follow that one.
    CGeneradorMacros::AdoptaPrimeraVariante(pila);
    return nuevo;
}

// A stack of that kind loses one unit of its count word and gives the new item.
CBicho* UnaMenos(CBicho* pila, int32_t palabra, CBicho* (*crea)()) {
    // The last unit is the stack itself and is not split off: a count of 2 gives one item and
    // leaves 1, a count of 1 gives null.
    if (Palabras(pila)[palabra] < 2) return nullptr;
    CBicho* nuevo = crea();
    if (nuevo) Palabras(pila)[palabra]--;
    return nuevo;
}
} // namespace

// Null goes back to the library made here.
void CGeneradorMacros::SetBiblioteca(CBibliotecaMacros* macros) {
    g_pBiblioteca = macros;
}

const char* CGeneradorMacros::GetMacroArma(int32_t tipoArma) {
    const FilaArma* f = Arma(tipoArma);
    return f ? f->arma : nullptr;
}
const char* CGeneradorMacros::GetMacroCargador(int32_t tipoArma) {
    const FilaArma* f = Arma(tipoArma);
    return f ? f->cargador : nullptr;
}

CBicho* CGeneradorMacros::CreaBotiquin() {
    return CreaSimple(
        {"13NIUQITOB13", 0xC1, ANTES, true, TPB_BOTIQUIN},
        " MACRO BOTIQUIN  Token %s  PosMundo [ .XYZ ( 0 0 0 ) .ESC EXTERIOR ]  CantDeDosis 1  ENDMACRO ");
}
CBicho* CGeneradorMacros::CreaBanderaCTF() {
    return CreaSimple({"13FTCAREDNAB13", 0x4D, ANTES, true, TPB_BANDERACTF},
                      " MACRO BANDERACTF  Token %s  PosMundo [ .XYZ ( 0 0 0 ) .ESC EXTERIOR ]  ENDMACRO ");
}
CBicho* CGeneradorMacros::CreaAmpolla() {
    return CreaSimple({"13ALLOPMA13", 0x81, ANTES, true, TPB_AMPOLLA},
                      " MACRO AMPOLLAVENENO  Token %s  PosMundo [ .XYZ ( 0 0 0 ) .ESC EXTERIOR ]  ENDMACRO ");
}
CBicho* CGeneradorMacros::CreaEscalaSabana() {
    return CreaSimple({"13ANABASALACSE13", 0x81, ANTES, true, TPB_ESCALA_SABANA},
                      " MACRO ESCALASABANA  Token %s  PosMundo [ .XYZ ( 0 0 0 ) .ESC EXTERIOR ]  ENDMACRO ");
}
CBicho* CGeneradorMacros::CreaGranada(bool visible) {
    return CreaSimple({"13ADANARG13", 0xC5, ANTES, visible, TPB_GRANADA},
                      " MACRO GRANADA  Token %s  PosMundo [ .XYZ ( 0 0 0 ) .ESC EXTERIOR ]  ENDMACRO");
}
CBicho* CGeneradorMacros::CreaBombaGas(bool visible) {
    return CreaSimple({"13SAGABMOB13", 0xC5, ANTES, visible, TPB_BOMBA_GAS},
                      " MACRO BOMBAGAS  Token %s  PosMundo [ .XYZ ( 0 0 0 ) .ESC EXTERIOR ]  ENDMACRO");
}
CBicho* CGeneradorMacros::CreaMolotov(bool visible) {
    return CreaSimple({"13VOTOLOM13", 0xC5, ANTES, visible, TPB_MOLOTOV},
                      " MACRO MOLOTOV  Token %s  PosMundo [ .XYZ ( 0 0 0 ) .ESC EXTERIOR ]  ENDMACRO");
}
CBicho* CGeneradorMacros::CreaTabaco() {
    return CreaSimple(
        {"13OCABAT13", 0xC5, SIN_TOCAR, true, TPB_TABACO},
        " MACRO TABACO  Token %s  NumCigarros 20  PosMundo [ .XYZ ( 0 0 0 ) .ESC EXTERIOR ]  ENDMACRO");
}

CBicho* CGeneradorMacros::CreaTraje(int32_t tipoUniforme) {
    // An empty variant slot or a number without a uniform name gives no item;
    // AdoptaPrimeraVariante relies on this null.
    const char* macro = tipoUniforme == CDatosTrajeMapa::VARIANTE_VACIA ? nullptr : GetNombreUniforme(tipoUniforme);
    if (!macro) return nullptr;
    return Crea({"13EJART13", 0x05, SIN_TOCAR, true, TPB_TRAJEGENERICO}, nullptr,
                [macro](const char* token, char* texto, size_t n) {
                    std::snprintf(texto, n, " MACRO %s  Token %s  %s  ENDMACRO", macro, token, kPos);
                });
}

CBicho* CGeneradorMacros::CreaTrapo(int32_t rango, bool tokenFijo) {
    // Rank 0 has no rag. Ranks 1 to 3 pick from the table, so 2 gives kRangos[1], RANGO_CABO; any
    // other value prints RANGO_NINGUNO.
    if (rango == 0) return nullptr;
    static const char* const kRangos[] = {"RANGO_SOLDADO", "RANGO_CABO", "RANGO_OFICIAL"};
    const char* nombre = rango >= 1 && rango <= 3 ? kRangos[rango - 1] : "RANGO_NINGUNO";
    return Crea({"13OPART13", 0x45, SIN_TOCAR, true, TPB_TRAPOS}, tokenFijo ? kTokenFijo : nullptr,
                [nombre](const char* token, char* texto, size_t n) {
                    std::snprintf(texto, n, " MACRO TRAPO  Token %s  Rango %s  %s  ENDMACRO", token, nombre, kPos);
                });
}

CBicho* CGeneradorMacros::CreaMina(float x, float y, float z, CSector* sector, bool contracarro,
                                   int32_t bando) {
    CMundo* mundo = GetMundo();
    // bando indexes the five names of kNombresBando, so only 0 to 4 pass.
    if (!mundo || bando < 0 || bando > 4) return nullptr;
    const char* escenario = mundo->GetNombreEscenario(GetServiciosMundo()->GetEscenarioSector(sector));
    // A macro call is one line of tokens: a name that would break it makes no mine.
    if (!escenario || !escenario[0] || std::strpbrk(escenario, " []()\"")) return nullptr;
    const int32_t tipo = contracarro ? TPB_MINACONTRACARRO : TPB_MINA;
    const char* macro = contracarro ? "MINACONTRACARRO" : "MINA";
    CBicho* m =
        Crea({"13ANIM13", 0x0D, DESPUES, true, tipo}, nullptr, [&](const char* token, char* texto, size_t n) {
            std::snprintf(
                texto, n,
                " MACRO %s  Token %s  PosMundo [ .XYZ ( %f %f %f ) .ESC %s ]  BandoInicial %s  ENDMACRO ",
                macro, token, double(x), double(y), double(z), escenario, kNombresBando[bando]);
        });
    if (m) m->RecibeMensaje(MSG_DESARMA, nullptr);
    return m;
}

CBicho* CGeneradorMacros::CreaArma(int32_t tipoArma, uint8_t modeloJapones) {
    const FilaArma* f = Arma(tipoArma);
    if (!f) return nullptr;
    CBicho* a = Crea({"13AMRA13", 0xC5, DESPUES, true, tipoArma}, nullptr,
                     [f](const char* token, char* texto, size_t n) {
                         std::snprintf(texto, n, " MACRO %s  Token %s  %s  ENDMACRO ", f->arma, token, kPos);
                     });
    if (!a) return nullptr;
    // The firearm's block: count, ammunition, then the model byte.
    int32_t* d = Palabras(a);
    d[0] = 1;
    // A new weapon starts without ammunition, so splitting a stack leaves all the rounds with the
    // stack and creates none.
    d[1] = 0;
    // Byte 8 opens the third word, behind count and ammunition. SeparaUnidad reads it there to
    // give the split weapon the same model.
    reinterpret_cast<uint8_t*>(d)[8] = modeloJapones;
    a->RecibeMensaje(MSG_DESARMA, nullptr);
    return a;
}

CBicho* CGeneradorMacros::CreaCargador(int32_t tipoArma, int32_t balas, int32_t cantidad, bool tokenFijo) {
    const FilaArma* f = Arma(tipoArma);
    if (!f) return nullptr;
    CBicho* c =
        Crea({"13RODAGRAC13", 0xC1, DESPUES, true, TPB_CARGADOR}, tokenFijo ? kTokenFijo : nullptr,
             [f](const char* token, char* texto, size_t n) {
                 std::snprintf(texto, n, " MACRO %s  Token %s  %s  ENDMACRO ", f->cargador, token, kPos);
             });
    if (!c) return nullptr;
    // Zero keeps the macro's own amount. The splits pass 0 so that they can read a full magazine's
    // rounds from the new item.
    if (balas) Palabras(c)[0] = balas;
    if (cantidad) Palabras(c)[1] = cantidad;
    c->RecibeMensaje(MSG_DESARMA, nullptr);
    return c;
}

// Takes one unit off a stack and gives it as a new item in the world, or null when there is
// nothing to split. The stack's words change only after the new item exists.
CBicho* CGeneradorMacros::SeparaUnidad(CBicho* pila) {
    if (!pila || !pila->GetDatosTipo()) return nullptr;
    int32_t* d = Palabras(pila);
    const int32_t tipo = pila->GetTipoObjeto();
    if (IsArma(tipo)) {
        if (d[0] < 2) return nullptr;
        CBicho* a = CreaArma(tipo, reinterpret_cast<const uint8_t*>(d)[8]);
        if (a) d[0]--;
        return a;
    }
    switch (tipo) {
    case TPB_CARGADOR: {
        // Word 2 of a magazine is the weapon kind it serves, which picks the macro.
        CBicho* c = CreaCargador(d[2], 0, 0, false);
        if (!c) return nullptr;
        const int32_t balas = Palabras(c)[0];
        // Magazines are counted by their rounds. If a new one holds 8, a stack of 20 keeps 12; a
        // stack of 8 is a single magazine, so the new one is removed again.
        if (balas < d[0]) {
            d[0] -= balas;
            return c;
        }
        // Not more than one magazine's worth: nothing to split off.
        GetMundo()->RemoveBicho(c);
        return nullptr;
    }
    case TPB_TABACO: {
        if (d[1] < 2) return nullptr;
        CBicho* t = CreaTabaco();
        if (!t) return nullptr;
        d[1]--;
        // Word 0 holds the cigarettes, word 1 the packets. With 45 cigarettes the new packet has
        // its 20 and 25 stay; with 20 or fewer the stack keeps them all and the new packet is
        // emptied, so the total does not grow.
        if (kTabacoCigarros < d[0])
            d[0] -= kTabacoCigarros;
        else
            Palabras(t)[0] = 0;
        return t;
    }
    case TPB_BOTIQUIN:
        return UnaMenos(pila, 0, CreaBotiquin);
    case TPB_GRANADA:
        // UnaMenos takes a creator without arguments, so the lambda fixes the visible one.
        return UnaMenos(pila, 0, [] { return CreaGranada(true); });
    case TPB_MOLOTOV:
        return UnaMenos(pila, 0, [] { return CreaMolotov(true); });
    case TPB_BOMBA_GAS:
        return UnaMenos(pila, 0, [] { return CreaBombaGas(true); });
    case TPB_BANDERACTF:
        return UnaMenos(pila, 0, CreaBanderaCTF);
    case TPB_MINA:
    case TPB_MINACONTRACARRO: {
        if (d[2] < 2) return nullptr;
        const float* p = pila->GetPosicion();
        // The new mine lies where the stack lies and keeps its side from word 5. If CreaMina
        // refuses the side or the scenario name, the count in word 2 stays.
        CBicho* m = CreaMina(p[0], p[1], p[2], pila->GetSector(), tipo == TPB_MINACONTRACARRO, d[5]);
        if (m) d[2]--;
        return m;
    }
    case TPB_TRAJEGENERICO:
        return SeparaUniforme(pila);
    case TPB_AMPOLLA: {
        if (d[0] < 2) return nullptr;
        CBicho* a = CreaAmpolla();
        if (a) {
            d[0]--;
            d[1] -= 3;
        }
        return a;
    }
    default:
        return nullptr;
    }
}

CBicho* CGeneradorMacros::SeparaMunicion(CBicho* arma) {
    // The first test also accepts uniforms with spare cloth, so the weapon test is still needed.
    // It refuses null too, which lets the kind be asked afterwards.
    if (!TieneMunicionSeparable(arma) || !IsArma(arma->GetTipoObjeto())) return nullptr;
    int32_t* d = Palabras(arma);
    CBicho* c = CreaCargador(arma->GetTipoObjeto(), 0, 0, false);
    if (!c) return nullptr;
    int32_t* balas = Palabras(c);
    // Rounds move without changing their total. With magazines of 8, a weapon with 30 keeps 22;
    // one with 5 gives a magazine of 5 and is left empty.
    if (balas[0] < d[1]) {
        d[1] -= balas[0];
    } else {
        balas[0] = d[1];
        d[1] = 0;
    }
    return c;
}

CBicho* CGeneradorMacros::SeparaTrapo(CBicho* uniforme) {
    CDatosTrajeMapa* d = Uniforme(uniforme);
    // A uniform that never wears out (cloth -1) has none to tear.
    if (!d || d->trapos < 0) return nullptr;
    // The cloth the uniform must keep; only what lies above it can be torn off.
    const int32_t minimo = GetMinRetalesUniforme() * d->traposPorUnidad;
    if (d->trapos <= minimo) return nullptr;
    CBicho* trapo = CreaTrapo(d->rango, false);
    if (!trapo) return nullptr;
    int32_t* piezas = Palabras(trapo);
    // With a minimum of 4 and a rag of 3 pieces, trapos 10 falls to 7. With trapos 6 only 2 are
    // spare, so the rag is cut to 2 and the uniform stays at 4.
    if (minimo + piezas[0] < d->trapos) {
        d->trapos -= piezas[0];
    } else {
        piezas[0] = d->trapos - minimo;
        d->trapos = minimo;
    }
    return trapo;
}

// Builds a passing uniform of the first variant to read rank, side and looks from it. Gives false
// and changes nothing when the item is no uniform or that variant cannot be made.
bool CGeneradorMacros::AdoptaPrimeraVariante(CBicho* uniforme) {
    CDatosTrajeMapa* d = Uniforme(uniforme);
    CBicho* modelo = d ? CreaTraje(d->variantes[0]) : nullptr;
    if (!modelo) return false;
    const auto* m = static_cast<const CDatosTrajeMapa*>(modelo->GetDatosTipo());
    d->rango = m->rango;
    d->bando = m->bando;
    d->aspecto = m->aspecto;
    // Its inventory picture too: a corporal's uniform looks like one in the grid.
    uniforme->m_tamanoCuadricula[2] = modelo->m_tamanoCuadricula[2];
    // The model joined the world in Crea, so it leaves through the world. This comes last because
    // m points into its data.
    GetMundo()->RemoveBicho(modelo);
    return true;
}

// CanApilarObjetos judges the pair first; the list below can only narrow its answer, by the kind
// of the first item.
bool CGeneradorMacros::PuedenApilarse(const CBicho* a, const CBicho* b) {
    if (!a || !b || !CanApilarObjetos(a, b)) return false;
    switch (a->GetTipoObjeto()) {
    case TPB_PISTOLA:
    case TPB_RIFLECORTO:
    case TPB_RIFLE_FRANCO:
    case TPB_TABACO:
    case TPB_BOTIQUIN:
    case TPB_BAZOOKA:
    case TPB_GRANADA:
    case TPB_MINA:
    case TPB_MINACONTRACARRO:
    case TPB_JERINGUILLA:
    case TPB_MOLOTOV:
    case TPB_METRALLETA:
    case TPB_ARPON:
    case TPB_TRAJEGENERICO:
    case TPB_AMPOLLA:
    case TPB_BOMBA_HUMO:
    case TPB_TRAPOS:
    case TPB_BOMBA_GAS:
    case TPB_ESCALA_SABANA:
    case TPB_BANDERACTF:
    case TPB_SUBFUSIL:
        return true;
    case TPB_CARGADOR:
        // A magazine may also go with a pistol. The order of the arguments matters, as this case
        // looks only at a magazine given first.
        return b->GetTipoObjeto() == TPB_CARGADOR || b->GetTipoObjeto() == TPB_PISTOLA;
    default:
        return false;
    }
}

bool CGeneradorMacros::TieneMunicionSeparable(const CBicho* bicho) {
    if (!bicho || !bicho->GetDatosTipo()) return false;
    if (bicho->GetTipoObjeto() == TPB_TRAJEGENERICO) {
        // Words 0, 4 and 5 are the suit's type, its cloth and the cloth per unit. The test matches
        // SeparaTrapo: cloth below 0 never tears, and cloth at the minimum has nothing spare.
        const int32_t trapos = GetDatoTipo(bicho, 4);
        return GetDatoTipo(bicho, 0) == CDatosTrajeMapa::UNIFORME && trapos >= 0 &&
               trapos > GetMinRetalesUniforme() * GetDatoTipo(bicho, 5);
    }
    if (!IsArma(bicho->GetTipoObjeto())) return false;
    const int32_t m = GetDatoTipo(bicho, 1);
    // A single round is not split off, and unlimited ammunition has no amount to divide.
    return m >= 2 && m != MUNICION_ILIMITADA;
}

// Reads word 1 without checking the kind, so it is ammunition only for a weapon; for tobacco the
// same word counts packets.
int32_t CGeneradorMacros::GetMunicion(const CBicho* bicho) {
    return GetDatoTipo(bicho, 1);
}
