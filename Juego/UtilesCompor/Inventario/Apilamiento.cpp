// The stacking rules: kind data words, the 28 limits and the merge test.
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CParametrosGlobales.h"

namespace {
// The limits in the order their keys are read.
enum Limite : int32_t {
    // Each value indexes both kClaves and s_limites, so a new limit needs its key at the same
    // position in kClaves. NUM_LIMITES must stay last, as it sizes both arrays.
    L_PISTOLAS,
    L_RIFLES_FRANCO,
    L_RIFLES,
    L_METRALLETAS,
    L_ARPONES,
    L_SUBFUSILES,
    L_BAZOOKAS,
    L_MINAS,
    L_MINAS_CONTRACARRO,
    L_GRANADAS,
    L_BOMBAS_GAS,
    L_BOMBAS_HUMO,
    L_MOLOTOVS,
    L_TABACOS,
    L_UNIFORMES,
    L_BOTIQUINES,
    L_MUN_PISTOLA,
    L_MUN_RIFLE_FRANCO,
    L_MUN_RIFLE,
    L_MUN_METRALLETA,
    L_MUN_ARPON,
    L_MUN_SUBFUSIL,
    L_MUN_BAZOOKA,
    L_MIN_RETALES,
    L_MAX_RETALES,
    L_SABANAS,
    L_AMPOLLAS,
    L_JERINGUILLAS,
    NUM_LIMITES
};
// LoadLimitesFusion stores the value of key i in limit i. Index 14, for instance, ties
// MAXUNIFORMES to L_UNIFORMES; two swapped keys would load without a trace and exchange their
// limits.
constexpr const char* kClaves[NUM_LIMITES] = {"MAXPISTOLASFUSIONABLES",
                                              "MAXRIFLEFSRANCOFUSIONABLES",
                                              "MAXRIFLESFUSIONABLES",
                                              "MAXMETRALLETASFUSIONABLES",
                                              "MAXARPONESFUSIONABLES",
                                              "MAXSUBFUSILESFUSIONABLES",
                                              "MAXBAZOOKASFUSIONABLES",
                                              "MAXMINASFUSIONABLES",
                                              "MAXMINASCONTRACARROFUSIONABLES",
                                              "MAXGRANADASFUSIONABLES",
                                              "MAXBOMBASGASFUSIONABLES",
                                              "MAXBOMBASHUMOFUSIONABLES",
                                              "MAXMOLOTOVSFUSIONABLES",
                                              "MAXTABACOSFUSIONABLES",
                                              "MAXUNIFORMES",
                                              "MAXBOTIQUINESFUSIONABLES",
                                              "MAXMUNICIONPISTOLA",
                                              "MAXMUNICIONRIFLEFRANCO",
                                              "MAXMUNICIONRIFLE",
                                              "MAXMUNICIONMETRALLETA",
                                              "MAXMUNICIONARPON",
                                              "MAXMUNICIONSUBFUSIL",
                                              "MAXMUNICIONBAZOOKA",
                                              "MINRETALESUNIFORME",
                                              "MAXRETALESUNIFORME",
                                              "MAXSABANASESCALA",
                                              "MAXAMPOLLAS",
                                              "MAXJERINGUILLAS"};
// Shared by the whole stacking code and zero until LoadLimitesFusion has run. With zero limits a
// pair whose counts add up to 2 fails the fit test, so the load has to come before the first merge
// test.
int32_t s_limites[NUM_LIMITES] = {};

// The stack count's word per kind, -1 for a kind that has none.
int32_t PalabraCantidad(int32_t tipo) {
    // Weapons keep the number of stacked weapons in word 0 and their ammunition in word 1.
    if (IsArma(tipo)) return 0;
    switch (tipo) {
    case TPB_BOTIQUIN:
    case TPB_GRANADA:
    case TPB_JERINGUILLA:
    case TPB_MOLOTOV:
    case TPB_AMPOLLA:
    case TPB_BOMBA_GAS:
    case TPB_BANDERACTF:
    case TPB_TRAPOS:
    // A smoke bomb keeps its count where the other throwables do.
    case TPB_BOMBA_HUMO:
        return 0;
    case TPB_CARGADOR:
    case TPB_TABACO:
        return 1;
    case TPB_MINA:
    case TPB_MINACONTRACARRO:
        return 2;
    case TPB_ESCALA_SABANA:
        // The count lies far into the data, so the data of this kind must hold at least 46 words.
        return 45;
    default:
        return -1;
    }
}

int32_t Tipo(const CBicho* b) {
    // The -1 for null lets the predicates below take an unchecked pointer: it matches no kind they
    // ask for.
    return b ? b->GetTipoObjeto() : -1;
}
bool Limitada(const CBicho* b) {
    return HasCantidadLimitada(b);
}
// Word i of a magazine: 0 rounds, 2 the weapon kind.
int32_t Balas(const CBicho* cargador) {
    return GetDatoTipo(cargador, 0);
}
int32_t ArmaDeCargador(const CBicho* cargador) {
    // The value is a weapon kind, to be compared with GetTipoObjeto of a weapon or handed to
    // GetMaxMunicion.
    return GetDatoTipo(cargador, 2);
}
bool Cabe(int32_t suma, int32_t maximo) {
    // The limit itself still fits: 6 + 4 passes a maximum of 10, 6 + 5 does not.
    return suma <= maximo;
}
} // namespace

// Replaces the whole table at each call. A missing key does not stop the loop, so the limits after
// it are still read.
int32_t LoadLimitesFusion(const CParametrosGlobales* parametros) {
    int32_t r = 0;
    for (int32_t i = 0; i < NUM_LIMITES; i++) {
        const CParametrosGlobales::CDatoNombre* d =
            parametros ? parametros->GetDato(parametros->FindDato(kClaves[i])) : nullptr;
        s_limites[i] = d ? d->valorInt : 0;
        // The test of r keeps the trace to the first missing key; later ones just get 0. Null
        // parameters therefore give one trace, a table of zeros and the result 1.
        if (!d && r == 0) {
            plat::Traza("Apilamiento: PARGLOBAL.DAT no tiene %s", kClaves[i]);
            r = 1;
        }
    }
    return r;
}

// The largest count one stack of the kind may reach. Magazines, rags and flags fall to the 0 of
// the default, which is no usable limit: CanApilarObjetos judges those kinds by other rules and
// does not ask here.
int32_t GetMaxFusionables(int32_t tipo) {
    switch (tipo) {
    case TPB_PISTOLA:
        return s_limites[L_PISTOLAS];
    case TPB_RIFLE_FRANCO:
        return s_limites[L_RIFLES_FRANCO];
    case TPB_RIFLECORTO:
        return s_limites[L_RIFLES];
    case TPB_METRALLETA:
        return s_limites[L_METRALLETAS];
    case TPB_ARPON:
        return s_limites[L_ARPONES];
    case TPB_SUBFUSIL:
        return s_limites[L_SUBFUSILES];
    case TPB_BAZOOKA:
        return s_limites[L_BAZOOKAS];
    case TPB_MINA:
        return s_limites[L_MINAS];
    case TPB_MINACONTRACARRO:
        return s_limites[L_MINAS_CONTRACARRO];
    case TPB_GRANADA:
        return s_limites[L_GRANADAS];
    case TPB_BOMBA_GAS:
        return s_limites[L_BOMBAS_GAS];
    case TPB_BOMBA_HUMO:
        return s_limites[L_BOMBAS_HUMO];
    case TPB_MOLOTOV:
        return s_limites[L_MOLOTOVS];
    case TPB_TABACO:
        return s_limites[L_TABACOS];
    case TPB_TRAJEGENERICO:
        return s_limites[L_UNIFORMES];
    case TPB_BOTIQUIN:
        return s_limites[L_BOTIQUINES];
    case TPB_ESCALA_SABANA:
        return s_limites[L_SABANAS];
    case TPB_AMPOLLA:
        return s_limites[L_AMPOLLAS];
    case TPB_JERINGUILLA:
        return s_limites[L_JERINGUILLAS];
    default:
        return 0;
    }
}

// The largest ammunition total for a whole stack of one weapon kind, not for each weapon in it.
// Anything but a weapon gives 0.
int32_t GetMaxMunicion(int32_t tipo) {
    switch (tipo) {
    case TPB_PISTOLA:
        return s_limites[L_MUN_PISTOLA];
    case TPB_RIFLE_FRANCO:
        return s_limites[L_MUN_RIFLE_FRANCO];
    case TPB_RIFLECORTO:
        return s_limites[L_MUN_RIFLE];
    case TPB_METRALLETA:
        return s_limites[L_MUN_METRALLETA];
    case TPB_ARPON:
        return s_limites[L_MUN_ARPON];
    case TPB_SUBFUSIL:
        return s_limites[L_MUN_SUBFUSIL];
    case TPB_BAZOOKA:
        return s_limites[L_MUN_BAZOOKA];
    default:
        return 0;
    }
}

int32_t GetMaxMunicionCargador(const CBicho* cargador) {
    // A magazine has no limit of its own: it borrows that of the weapon kind in its word 2, so a
    // pistol magazine is held to MAXMUNICIONPISTOLA.
    return Tipo(cargador) == TPB_CARGADOR ? GetMaxMunicion(ArmaDeCargador(cargador)) : 0;
}
int32_t GetMinRetalesUniforme() {
    return s_limites[L_MIN_RETALES];
}
int32_t GetMaxRetalesUniforme() {
    return s_limites[L_MAX_RETALES];
}

// No bounds check is possible here, so the caller must keep i inside the data of that kind. A 0
// may be a stored zero or mean that there is no data; where the difference matters, callers also
// ask GetDatosTipo.
int32_t GetDatoTipo(const CBicho* objeto, int32_t i) {
    const auto* d = objeto ? static_cast<const int32_t*>(objeto->GetDatosTipo()) : nullptr;
    return d ? d[i] : 0;
}

// The weapon kinds share one data layout, count then ammunition, and the merge code relies on it.
// A kind added here also needs its limits in GetMaxFusionables and GetMaxMunicion.
bool IsArma(int32_t tipo) {
    switch (tipo) {
    case TPB_PISTOLA:
    case TPB_RIFLECORTO:
    case TPB_RIFLE_FRANCO:
    case TPB_BAZOOKA:
    case TPB_METRALLETA:
    case TPB_ARPON:
    case TPB_SUBFUSIL:
        return true;
    default:
        return false;
    }
}

int32_t GetCantidadApilada(const CBicho* objeto) {
    const int32_t tipo = Tipo(objeto);
    // Uniforms are handled apart from PalabraCantidad because word 6 is a count in subtype 3
    // alone; the other subtypes report 0.
    if (tipo == TPB_TRAJEGENERICO) return IsObjetoTipo69Sub3(objeto) ? GetDatoTipo(objeto, 6) : 0;
    const int32_t palabra = PalabraCantidad(tipo);
    return palabra < 0 ? 0 : GetDatoTipo(objeto, palabra);
}

// A weapon holds its rounds in word 1, a magazine in word 0. The unlimited mark comes back as the
// plain number 32000, so callers that add amounts up must sort it out first.
int32_t GetMunicionObjeto(const CBicho* objeto) {
    const int32_t tipo = Tipo(objeto);
    if (IsArma(tipo)) return GetDatoTipo(objeto, 1);
    return tipo == TPB_CARGADOR ? Balas(objeto) : 0;
}

bool HasCantidadLimitada(const CBicho* objeto) {
    // The data check comes first because a weapon without data would read as 0 rounds and pass for
    // a limited one. A true result thus also promises that GetDatosTipo is not null, which
    // FusionaArmas and CargaArma count on.
    return objeto && IsArma(objeto->GetTipoObjeto()) && objeto->GetDatosTipo() &&
           GetDatoTipo(objeto, 1) != MUNICION_ILIMITADA;
}

bool IsObjetoTipo69Sub3(const CBicho* objeto) {
    // Word 0 of this kind is its subtype; with 3 the object has the uniform layout used here: suit
    // in word 1, scraps in word 4, count in word 6.
    return Tipo(objeto) == TPB_TRAJEGENERICO && objeto->GetDatosTipo() && GetDatoTipo(objeto, 0) == 3;
}

// In CanApilarObjetos each of these kinds demands an equal kind on the other side, so a kind added
// here needs such a case there too.
bool SeApilaConSuTipo(int32_t tipo) {
    switch (tipo) {
    case TPB_TABACO:
    case TPB_BOTIQUIN:
    case TPB_GRANADA:
    case TPB_MINA:
    case TPB_MINACONTRACARRO:
    case TPB_MOLOTOV:
    case TPB_BOMBA_HUMO:
    case TPB_BOMBA_GAS:
    case TPB_ESCALA_SABANA:
    case TPB_BANDERACTF:
        return true;
    default:
        return false;
    }
}

// Tells whether the object can take part in stacking at all. Limits and the other object are left
// to CanApilarObjetos, so a full stack still gives true.
bool IsObjetoApilable(const CBicho* objeto) {
    const int32_t tipo = Tipo(objeto);
    // A weapon with unlimited ammunition stays single: adding to 32000 would destroy the mark.
    if (IsArma(tipo)) return Limitada(objeto);
    if (SeApilaConSuTipo(tipo)) return true;
    switch (tipo) {
    case TPB_CARGADOR:
    case TPB_JERINGUILLA:
    case TPB_AMPOLLA:
    case TPB_TRAPOS:
        return true;
    case TPB_TRAJEGENERICO:
        return IsObjetoTipo69Sub3(objeto);
    default:
        return false;
    }
}

bool IsMismaArmaLimitada(const CBicho* a, const CBicho* b) {
    // The a != b test keeps a weapon from being merged into itself, which would double its count
    // and rounds.
    return a && b && a != b && IsArma(Tipo(a)) && Tipo(a) == Tipo(b) && Limitada(a) && Limitada(b);
}
bool IsCargadorDeArma(const CBicho* cargador, const CBicho* arma) {
    // The order of the arguments matters: magazine first, weapon second. A weapon with unlimited
    // ammunition takes no magazine.
    return Tipo(cargador) == TPB_CARGADOR && Limitada(arma) && ArmaDeCargador(cargador) == Tipo(arma);
}
bool IsMismoCargador(const CBicho* a, const CBicho* b) {
    // Two magazines without data both read weapon kind 0 and match here, so code that goes on to
    // use the data must check it itself, as FusionaCargadores does.
    return a && b && a != b && Tipo(a) == TPB_CARGADOR && Tipo(b) == TPB_CARGADOR &&
           ArmaDeCargador(a) == ArmaDeCargador(b);
}
bool IsTraposDeUniforme(const CBicho* trapos, const CBicho* uniforme) {
    return Tipo(trapos) == TPB_TRAPOS && IsObjetoTipo69Sub3(uniforme) &&
           GetDatoTipo(trapos, 1) == GetDatoTipo(uniforme, 1);
}
bool IsMismoUniforme(const CBicho* a, const CBicho* b) {
    return IsObjetoTipo69Sub3(a) && IsObjetoTipo69Sub3(b) && GetDatoTipo(a, 1) == GetDatoTipo(b, 1);
}

// Decides a merge without changing either object. The kind of s picks the rule, and where mixed
// kinds may join, both orders have a case: weapon with magazine, ampoule with syringe, uniform
// with rags.
bool CanApilarObjetos(const CBicho* s, const CBicho* o) {
    if (!s || !o) return false;
    const int32_t k = s->GetTipoObjeto();
    // This relies on the order of the kind values: every kind handled below must lie between
    // TPB_PISTOLA and TPB_SUBFUSIL.
    if (k < TPB_PISTOLA || k > TPB_SUBFUSIL) return false;
    const int32_t ko = o->GetTipoObjeto();
    const int32_t cs = GetCantidadApilada(s), co = GetCantidadApilada(o);
    switch (k) {
    case TPB_TABACO:
    case TPB_MINA:
    case TPB_MINACONTRACARRO:
    case TPB_MOLOTOV:
    case TPB_BOMBA_HUMO:
    case TPB_BOMBA_GAS:
    case TPB_ESCALA_SABANA:
        return ko == k && Cabe(cs + co, GetMaxFusionables(k));
    case TPB_GRANADA:
    case TPB_BOTIQUIN: {
        // A primed grenade or a kit in use never joins a stack.
        const int32_t palabra = k == TPB_GRANADA ? 2 : 1;
        // Both data pointers are checked because a missing word reads as 0, which would pass for
        // an object that is not in use.
        return ko == k && s->GetDatosTipo() && o->GetDatosTipo() && GetDatoTipo(s, palabra) == 0 &&
               GetDatoTipo(o, palabra) == 0 && Cabe(cs + co, GetMaxFusionables(k));
    }
    case TPB_BANDERACTF:
        return ko == k;
    case TPB_AMPOLLA:
        if (ko == TPB_AMPOLLA) return Cabe(cs + co, GetMaxFusionables(TPB_AMPOLLA));
        // One ampoule counts as three syringes. Two ampoules and four syringes make 3 * 2 + 4 =
        // 10, which fits a limit of 10 but not of 9.
        return ko == TPB_JERINGUILLA && Cabe(3 * cs + co, GetMaxFusionables(TPB_JERINGUILLA));
    case TPB_JERINGUILLA:
        return ko == TPB_AMPOLLA && Cabe(cs + 3 * co, GetMaxFusionables(TPB_JERINGUILLA));
    case TPB_BAZOOKA:
        // A bazooka has one condition more than the other weapons: a non-zero word 3 refuses the
        // merge before the shared rules are reached.
        if (s->GetDatosTipo() && GetDatoTipo(s, 3) != 0) return false;
        [[fallthrough]];
    case TPB_PISTOLA:
    case TPB_RIFLECORTO:
    case TPB_RIFLE_FRANCO:
    case TPB_METRALLETA:
    case TPB_ARPON:
    case TPB_SUBFUSIL:
        // Number and rounds must both fit. With limits of 3 weapons and 60 rounds, 2 weapons with
        // 40 rounds and 1 with 30 are refused: 3 fits, 70 does not.
        if (IsMismaArmaLimitada(s, o))
            return Cabe(cs + co, GetMaxFusionables(k)) &&
                   Cabe(GetMunicionObjeto(s) + GetMunicionObjeto(o), GetMaxMunicion(k));
        // A magazine adds rounds but no weapon, so the weapon limit is not asked.
        return IsCargadorDeArma(o, s) && Cabe(GetMunicionObjeto(s) + Balas(o), GetMaxMunicion(k));
    case TPB_CARGADOR:
        if (IsMismoCargador(s, o)) return Cabe(Balas(s) + Balas(o), GetMaxMunicionCargador(o));
        // Here ko is the weapon's kind, since IsCargadorDeArma has matched it with the magazine.
        return IsCargadorDeArma(s, o) && Cabe(Balas(s) + GetMunicionObjeto(o), GetMaxMunicion(ko));
    case TPB_TRAJEGENERICO:
        if (!IsObjetoTipo69Sub3(s)) return false;
        if (IsMismoUniforme(s, o)) return Cabe(cs + co, GetMaxFusionables(TPB_TRAJEGENERICO));
        return ko == TPB_TRAPOS &&
               Cabe(GetDatoTipo(s, 4) + GetDatoTipo(o, 0), GetMaxRetalesUniforme() * GetDatoTipo(s, 6));
    case TPB_TRAPOS:
        // The room for scraps grows with the number of uniforms in the stack. With a limit of 5
        // each, a stack of 2 holds 10; if it has 7, rags with 3 still fit and rags with 4 do not.
        return IsObjetoTipo69Sub3(o) && GetDatoTipo(o, 1) == GetDatoTipo(s, 1) &&
               Cabe(GetDatoTipo(o, 4) + GetDatoTipo(s, 0), GetMaxRetalesUniforme() * GetDatoTipo(o, 6));
    default:
        return false;
    }
}

// Checks the kinds but not the limits, which are CanApilarObjetos's part. Merging 2 weapons with
// 10 rounds into 1 with 8 leaves 3 with 18; objeto keeps its words, so a second call would count
// it again.
void FusionaArmas(CBicho* pila, CBicho* objeto) {
    if (!IsMismaArmaLimitada(pila, objeto)) return;
    auto* p = static_cast<int32_t*>(pila->GetDatosTipo());
    const auto* o = static_cast<const int32_t*>(objeto->GetDatosTipo());
    p[0] += o[0];
    p[1] += o[1];
}

void FusionaCargadores(CBicho* pila, CBicho* objeto) {
    if (!IsMismoCargador(pila, objeto) || !pila->GetDatosTipo() || !objeto->GetDatosTipo()) return;
    auto* p = static_cast<int32_t*>(pila->GetDatosTipo());
    auto* o = static_cast<int32_t*>(objeto->GetDatosTipo());
    p[0] += o[0];
    // The source is emptied so that its rounds exist once. The pile's own word 1 stays as it was.
    o[0] = 0;
    o[1] = 0;
}

void CargaArma(CBicho* arma, CBicho* cargador) {
    if (!IsCargadorDeArma(cargador, arma)) return;
    // The data pointer needs no check, as IsCargadorDeArma has asked HasCantidadLimitada about the
    // weapon. The magazine keeps its rounds, so calling twice loads them twice; the caller has to
    // dispose of it.
    static_cast<int32_t*>(arma->GetDatosTipo())[1] += Balas(cargador);
}

CBicho* FindArmaApilable(CBicho* bicho, CBicho* arma) {
    CContenedorItems* inv = bicho ? bicho->GetInventario() : nullptr;
    if (!inv) return nullptr;
    for (const CEntradaItem* e : inv->GetLista())
        if (IsMismaArmaLimitada(e->objeto, arma)) return e->objeto;
    return nullptr;
}

int32_t GetBalasEnCargadores(const CBicho* portador, int32_t tipoArma) {
    const CContenedorItems* inv = portador ? portador->GetInventario() : nullptr;
    if (!inv) return 0;
    // The sum runs in 64 bits and is clamped to 0..INT32_MAX at the end, so large word values
    // cannot wrap the result. Magazines set aside count as well.
    int64_t total = 0;
    for (const CEntradaItem* e : inv->GetLista())
        if (Tipo(e->objeto) == TPB_CARGADOR && ArmaDeCargador(e->objeto) == tipoArma) total += Balas(e->objeto);
    return total > INT32_MAX ? INT32_MAX : total < 0 ? 0 : int32_t(total);
}
