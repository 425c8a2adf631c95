// The backpack controller's item states: the unit's interface mode, which buttons of its panel show,
// which are lit or disabled and the counts drawn on them, all read from the unit's own inventory,
// then its gauges and its life.
#include "Interfaz/Mando/ControladoresUnidad.h"

#include "Interfaz/Mando/AyudasInterfaz.h"
#include "Interfaz/Mando/TablaExpresiones.h"
#include "Juego/AccionesUsuario/AUPegarseABicho.h"
#include "Juego/AccionesUsuario/AccionesSenuelo.h"
#include "Juego/Comportamientos/Objetos/ComporSenuelos.h"
#include "Juego/Comportamientos/TablasTipos.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Manejables/CapacidadesUnidad.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/UtilesCompor/Unidad/SituacionUnidad.h"

#include <algorithm>
#include <cstdint>

namespace {

// The gauge and life elements of a unit's panel.
constexpr int32_t kItemTriBarras = 111;
constexpr int32_t kItemBarraVida = 112;

// A panel button that stands for an object the unit carries: the object's kind, and the item whose
// count is drawn on it (0: none).
struct CReglaObjeto {
    int32_t clave, tipo;
    bool contar;
};
constexpr CReglaObjeto kReglasObjeto[] = {
    {2, TPB_CUCHILLO, false},         {49, TPB_BOMBA, true},          {48, TPB_BOMBA_ACT, true},
    {9, TPB_SENUELO, false},          {12, TPB_BARCA, false},         {42, TPB_BOTIQUIN, true},
    {43, TPB_TENAZAS, false},         {45, TPB_LANZALLAMAS, false},   {38, TPB_GRANADA, true},
    {99, TPB_BOMBA_GAS, true},        {39, TPB_DETECTOR, false},      {50, TPB_MINA, true},
    {51, TPB_MINACONTRACARRO, true},  {52, TPB_GANZUA, false},        {59, TPB_MOLOTOV, true},
    {69, TPB_COMIDA_PERRO, false},    {101, TPB_COMIDA_PERRO_NARCOTIZADA, false},
    {72, TPB_TABACO, false},          {78, TPB_ESCALA_ENROLLABLE, false}, {80, TPB_CEPO, false},
    {102, TPB_ESCALA_SABANA, false},  {114, TPB_CUERDA, false},       {86, TPB_BOTELLA, true},
    {100, TPB_BOTELLA_NARCOTIZADA, true}, {54, TPB_JERINGUILLA, true}, {96, TPB_GANCHO, false},
};

// The firearms: the plain item's key and its posted form's, the weapon's kind.
struct CReglaArma {
    int32_t clave, claveApostado, tipo;
};
constexpr CReglaArma kReglasArma[] = {
    {1, 109, TPB_PISTOLA},     {79, 110, TPB_RIFLECORTO}, {77, 111, TPB_METRALLETA},
    {106, 112, TPB_SUBFUSIL},  {46, 113, TPB_BAZOOKA},    {14, 0, TPB_RIFLE_FRANCO},
};

const CReglaObjeto* ReglaObjeto(int32_t clave) {
    for (const CReglaObjeto& r : kReglasObjeto)
        if (r.clave == clave) return &r;
    return nullptr;
}

bool TieneAccion(const CBicho* bicho, int32_t tipo) {
    const ComporUsuario* compor = GetComporUsuario(bicho);
    return compor && compor->FindAccionTipo(tipo);
}

// A stored 32000 is no limit, shown as no number.
int32_t Numero(int32_t n) {
    return n >= MUNICION_ILIMITADA ? -1 : n;
}

struct CRegla {
    bool presente = false;
    bool deshabilitado = false;
    int32_t numero = -1;
};

// The keys outside the capability table whose button still reads one capability bit: the bottles,
// the syringe and the hook.
int32_t BitRegla(int32_t clave) {
    switch (clave) {
    case 86: return 13;
    case 100: return 14;
    case 54: return 28;
    case 96: return 48;
    // The gas mask's button: put on or taken off while the unit has the mask's capability.
    case 117: return 56;
    default: return -1;
    }
}

const InfoManejable* Info(const CBicho* bicho) {
    const ComporUsuario* compor = GetComporUsuario(bicho);
    return compor ? &const_cast<ComporUsuario*>(compor)->GetInfo() : nullptr;
}

// The decoy's remote control, its decoy set down: the switch-off button (key 10) while the decoy
// sounds, the switch-on button (key 11) while it is quiet or broken (a broken one refuses the order with
// its speech); beyond the remote's near reach the button shows disabled. Read from the decoy itself: the
// near bits the decoy action publishes share the third status word with the swimming action's.
constexpr int32_t CAPACIDAD_ACTIVADOR = 44;
CRegla ReglaSenuelo(const CBicho* bicho, int32_t clave) {
    CRegla r;
    const CBicho* activador = bicho ? bicho->GetItemDeTipo(TPB_ACTIVADOR) : nullptr;
    if (!GetComporUsuario(bicho) || !activador || !TieneCapacidad(bicho, CAPACIDAD_ACTIVADOR)) return r;
    const auto* datos = static_cast<const CDatosActivador*>(activador->GetDatosTipo());
    const CBicho* senuelo = datos ? datos->senuelo : nullptr;
    if (!senuelo || senuelo->GetTipoObjeto() != TPB_SENUELO || senuelo->GetPortador()) return r;
    const auto* d = static_cast<const CDatosSenuelo*>(senuelo->GetDatosTipo());
    if (!d) return r;
    const bool cerca = senuelo->GetEscenario() == bicho->GetEscenario() &&
                       GetDistanciaBichos(bicho, senuelo) < AUManejarSenuelo::DISTANCIA2_CERCA;
    const bool suena = d->sonando && !d->roto;
    r.presente = clave == 10 ? suena : !suena;
    r.deshabilitado = !cerca;
    return r;
}

// The interrogation's action publishes in the second status word that its question waits for an answer.
constexpr uint32_t ESTADO2_PREGUNTA = 0x2000u;

// The limpet mines' action publishes in the first status word that they may be set off.
constexpr uint32_t ESTADO_DISPARO_LAPAS = 0x1u;

// The buttons of a unit on its feet.
CRegla ReglaAPie(const CBicho* bicho, int32_t clave) {
    CRegla r;
    int32_t bit = -1;
    if (TablaCapacidadItems(clave, &bit) || (bit = BitRegla(clave)) >= 0) {
        r.presente = GetComporUsuario(bicho) && TieneCapacidad(bicho, bit);
        if (const CReglaObjeto* o = ReglaObjeto(clave); o && o->contar)
            r.numero = Numero(CuentaObjetos(bicho, o->tipo));
        return r;
    }
    for (const CReglaArma& a : kReglasArma) {
        if (clave != a.clave && clave != a.claveApostado) continue;
        const bool apostado = clave == a.claveApostado;
        r.presente = TieneObjeto(bicho, a.tipo) && (a.claveApostado == 0 || IsBichoAgresivo(bicho) == apostado);
        const int32_t municion = GetMunicionBicho(bicho, a.tipo);
        r.deshabilitado = municion == 0;
        r.numero = Numero(municion);
        return r;
    }
    switch (clave) {
    case 4: r.presente = !IsBichoAgachado(bicho); break;
    case 5: r.presente = IsBichoAgachado(bicho); break;
    case 7: case 33: case 37: case 53: case 57: case 107: case 108: r.presente = true; break;
    case 10: case 11: return ReglaSenuelo(bicho, clave);
    case 88: {
        const ComporUsuario* compor = GetComporUsuario(bicho);
        r.presente = compor && !const_cast<ComporUsuario*>(compor)->GetInfo().bombasColocadas.empty();
        break;
    }
    case 58: {
        // The blow's button stands while the unit's record says it can deal one.
        constexpr uint32_t OBJETOS_ATONTAR = 0x2000u;
        const ComporUsuario* compor = GetComporUsuario(bicho);
        r.presente = compor && (const_cast<ComporUsuario*>(compor)->GetInfo().bloque.flagsObjetos & OBJETOS_ATONTAR);
        break;
    }
    case 83: {
        const InfoManejable* info = Info(bicho);
        r.presente = info && (info->bloque.flagsEstado2 & ESTADO2_PREGUNTA);
        break;
    }
    // The shadowing button: while the unit has the action to shadow with.
    case 68: r.presente = TieneAccion(bicho, AUPegarseABicho::TIPO); break;
    case 104: r.presente = IsBichoArmaLista(bicho) && !IsBichoAgresivo(bicho); break;
    // The limpet mines' detonator: every hull mined and the unit where they may be set off.
    case 116: {
        const InfoManejable* info = Info(bicho);
        r.presente = info && (info->bloque.flagsEstado & ESTADO_DISPARO_LAPAS);
        break;
    }
    case 105: r.presente = IsBichoAgresivo(bicho); break;
    default: break;
    }
    return r;
}

// The spy's look and go over the soldier he distracts. A unit that distracts by rank commands him
// (look and go); one that distracts otherwise only has him look. The distraction keeps no step of its
// own, so every step of it offers them.
CRegla ReglaEspia(const CBicho* bicho, int32_t clave) {
    CRegla r;
    const ComporUsuario* compor = GetComporUsuario(bicho);
    const CBicho* soldado = compor ? compor->GetDistraido() : nullptr;
    if (!soldado || soldado->GetTipoObjeto() == TPB_PATRULLERO ||
        !TieneCapacidad(bicho, CAPACIDAD_INSIGNIA))
        return r;
    const bool manda = compor->GetModoDistraccion() == 2;
    r.presente = clave == 29 || (clave == 30 && manda);
    return r;
}

// The buttons of a diving unit.
CRegla ReglaBuceando(const CBicho* bicho, int32_t clave) {
    CRegla r;
    switch (clave) {
    case 32: r.presente = true; break;
    // The harpoon, with its count; disabled without one to shoot.
    case 71:
        r.presente = TieneObjeto(bicho, TPB_ARPON);
        r.deshabilitado = GetMunicionBicho(bicho, TPB_ARPON) == 0;
        break;
    // The limpet mine, while he carries one to fix to a hull.
    case 115: r.presente = TieneObjeto(bicho, TPB_BOMBA_LAPA_SUBMARINA); break;
    default: break;
    }
    return r;
}

CRegla Regla(const CBicho* bicho, int32_t modo, int32_t clave) {
    CRegla r;
    switch (modo) {
    case MODO_ITEMS_A_PIE: return ReglaAPie(bicho, clave);
    case MODO_ITEMS_ESPIA: return ReglaEspia(bicho, clave);
    case MODO_ITEMS_BUCEANDO: return ReglaBuceando(bicho, clave);
    case MODO_ITEMS_VEHICULO:
        if (clave == 116) return ReglaAPie(bicho, clave);
        r.presente = clave == 8;
        break;
    case MODO_ITEMS_NADANDO: r.presente = clave == 31; break;
    case MODO_ITEMS_RIFLE:
        if (clave == 14) r = ReglaAPie(bicho, clave), r.numero = -1;
        break;
    case MODO_ITEMS_ARRASTRE:
        if (clave == 4 || clave == 5) r = ReglaAPie(bicho, clave);
        r.presente = r.presente || clave == 7 || clave == 33;
        break;
    case MODO_ITEMS_EXAMINAR:
    case MODO_ITEMS_ESCALA: r.presente = clave == 33; break;
    case MODO_ITEMS_APOSTADO:
        if (clave == 104 || clave == 105) r = ReglaAPie(bicho, clave);
        break;
    default: break;
    }
    return r;
}

// The drawing place 0..2 of each of three gauges.
void Posiciones(const int32_t v[3], int32_t pos[3]) {
    pos[0] = (v[1] > v[0]) + (v[2] > v[0]);
    pos[1] = (v[0] >= v[1]) + (v[2] > v[1]);
    pos[2] = (v[0] >= v[2]) + (v[1] >= v[2]);
}

} // namespace

int32_t CControladorMochila::GetModoInterfaz() const {
    const CBicho* bicho = m_bicho.Get();
    const ComporUsuario* compor = GetComporUsuario(bicho);
    if (!bicho || !compor) return MODO_ITEMS_NINGUNO;
    CEstadoManejable e;
    const bool fuera = GetFuenteManejables()->GetEstado(bicho, &e) && (e.estado & 1);
    const int32_t estado = GetSituacionUnidad(bicho);
    if (!bicho->EstaVivo() || fuera) return MODO_ITEMS_FUERA;
    switch (estado) {
    case 14: case 15: case 21: case 22: case 23: case 28: case 33: case 34: case 35: return MODO_ITEMS_FUERA;
    default: break;
    }
    const COcupacionAsiento* asiento = bicho->GetOcupacionAsiento();
    if (compor->GetDistraido()) return MODO_ITEMS_ESPIA;
    if ((asiento && asiento->IsDentro()) || estado == 7 || estado == 39) return MODO_ITEMS_VEHICULO;
    switch (estado) {
    case 1: case 11: case 13: case 27: return MODO_ITEMS_A_PIE;
    case 5: return MODO_ITEMS_NADANDO;
    case 6: return MODO_ITEMS_BUCEANDO;
    case 8: case 9: case 10: case 43: return MODO_ITEMS_OCUPADO;
    case 20: return MODO_ITEMS_RIFLE;
    case 36: case 37: return MODO_ITEMS_ARRASTRE;
    case 3: return MODO_ITEMS_EXAMINAR;
    case 2: case 41: return MODO_ITEMS_ESCALA;
    case 46: return MODO_ITEMS_APOSTADO;
    default: return MODO_ITEMS_NINGUNO;
    }
}

bool CControladorMochila::IsArmaDisponible(int32_t item) const {
    const CBicho* bicho = m_bicho.Get();
    if (!GetComporUsuario(bicho)) return false;
    const bool agresivo = IsBichoAgresivo(bicho);
    auto arma = [bicho](int32_t tipo) { return TieneObjeto(bicho, tipo) && GetMunicionBicho(bicho, tipo) != 0; };
    switch (item) {
    case 1: return !agresivo && arma(TPB_PISTOLA);
    case 2: return !agresivo && arma(TPB_METRALLETA);
    case 3: return !agresivo && arma(TPB_RIFLECORTO);
    case 4: return !agresivo && arma(TPB_SUBFUSIL);
    case 46: return !agresivo && arma(TPB_BAZOOKA);
    case 161: return agresivo && arma(TPB_PISTOLA);
    case 162: return agresivo && arma(TPB_RIFLECORTO);
    case 163: return agresivo && arma(TPB_METRALLETA);
    case 164: return agresivo && arma(TPB_SUBFUSIL);
    case 165: return agresivo && arma(TPB_BAZOOKA);
    case 5: return TieneObjeto(bicho, TPB_CUCHILLO);
    case 6: return TieneCapacidad(bicho, CAPACIDAD_CUCHILLO_LANZABLE);
    case 20: return arma(TPB_RIFLE_FRANCO);
    case 39: return TieneObjeto(bicho, TPB_GRANADA);
    case 45: return TieneObjeto(bicho, TPB_LANZALLAMAS);
    case 56: return TieneObjeto(bicho, TPB_JERINGUILLA);
    case 58: return TieneObjeto(bicho, TPB_MOLOTOV);
    case 62: return arma(TPB_ARPON);
    case 137: return TieneObjeto(bicho, TPB_BOMBA_GAS);
    case 166: return TieneObjeto(bicho, TPB_CUERDA);
    default: return false;
    }
}

void CControladorMochila::GetEstadoItems(std::vector<CEstadoItemInterfaz>& estados) {
    CBicho* bicho = m_bicho.Get();
    const int32_t modo = GetModoInterfaz();
    const bool ninguno = modo == MODO_ITEMS_NINGUNO || modo == MODO_ITEMS_FUERA || modo == MODO_ITEMS_OCUPADO;
    for (const auto& item : m_items) {
        estados.emplace_back();
        CEstadoItemInterfaz& r = estados.back();
        r.item = item->GetIdItem();
        const CRegla regla = ninguno ? CRegla{} : Regla(bicho, modo, item->GetClave());
        r.presente = regla.presente;
        r.deshabilitado = regla.presente && regla.deshabilitado;
        r.numero = regla.presente && modo == MODO_ITEMS_A_PIE ? regla.numero : -1;
        r.iluminado = item.get() == m_pActivo;
        // An item that goes while it is the active one gives the tool back; a busy unit keeps it.
        if (!r.presente && item.get() == m_pActivo && modo != MODO_ITEMS_OCUPADO) {
            SueltaActivo();
            r.iluminado = 0;
        }
    }

    const ComporUsuario* compor = GetComporUsuario(bicho);
    estados.emplace_back();
    CEstadoItemInterfaz& barras = estados.back();
    barras.item = kItemTriBarras;
    barras.presente = compor != nullptr;
    if (compor) {
        const InfoManejable::CBloque& b = const_cast<ComporUsuario*>(compor)->GetInfo().bloque;
        const int32_t niveles[3] = {b.porcentajeOxigeno, b.porcentajeEsfuerzo, b.porcentajeFrio};
        std::copy(std::begin(niveles), std::end(niveles), barras.niveles);
        Posiciones(niveles, barras.posiciones);
        const bool vivo = bicho->EstaVivo();
        barras.mostrados[0] = (niveles[0] != 100 || bicho->m_modoMovimiento == 6) && vivo;
        barras.mostrados[1] = niveles[1] != 100 && vivo;
        barras.mostrados[2] = niveles[2] != 100 && vivo;
    }
    estados.emplace_back();
    CEstadoItemInterfaz& vida = estados.back();
    vida.item = kItemBarraVida;
    vida.presente = bicho != nullptr;
    const int32_t maxima = bicho ? bicho->GetVidaMaxima() : 0;
    // A unit without a life meter reads as whole.
    vida.nivel = maxima > 0 ? bicho->GetVida() * 100 / maxima : 100;
}

// The portrait's face.

namespace {

// The expression the unit's body state asks for, and the one its face state asks for.
int32_t ExpresionCuerpo(int32_t estado) {
    switch (estado) {
    case 1: return 3;
    case 3: return 5;
    case 6: return 8;
    case 7: return 9;
    case 8: return 10;
    default: return 1;
    }
}

int32_t ExpresionCara(int32_t estado) {
    switch (estado) {
    case 0: return 2;
    case 2: return 4;
    case 4: return 6;
    case 5: return 7;
    case 7: return 9;
    case 8: return 11;
    case 1:
    case 3:
    case 6: return ExpresionCuerpo(estado);
    default: return 1;
    }
}

} // namespace

bool CControladorMochila::GetCara(CRegistroCara* r) const {
    CBicho* bicho = m_bicho.Get();
    if (!r || !bicho) return false;
    int32_t cuerpo = 0, cara = 0;
    if (const ComporUsuario* compor = GetComporUsuario(bicho)) {
        const InfoManejable& info = const_cast<ComporUsuario*>(compor)->GetInfo();
        cuerpo = info.bloque.retrato[0];
        cara = info.bloque.retrato[1];
    }
    const int32_t id = GetIdCara(bicho->m_nombreCara);
    int32_t b = ExpresionCuerpo(cuerpo), c = ExpresionCara(cara);
    if (TablaExpresiones::GetSecuenciaExpresion(id, b) == -1) b = 1;
    if (TablaExpresiones::GetSecuenciaExpresion(id, c) == -1) c = 2;
    *r = CRegistroCara{};
    r->bicho = bicho;
    r->actual = TablaExpresiones::GetSetExpresion(id, b);
    r->siguiente = TablaExpresiones::GetSecuenciaExpresion(id, b);
    r->pedida = TablaExpresiones::GetSecuenciaExpresion(id, c);
    // The unit's record keeps no value of its own for the face: the set's is 0.
    r->valor = 0;
    r->flag1 = b == 1 || b == 5 || b == 8 || b == 9 || b == 10;
    r->flag2 = c == 4 || c == 6 || c == 7;
    r->retardoMinimo = TablaExpresiones::GetValorExpresion(id, b);
    r->retardoFijo = TablaExpresiones::GetValorExpresion(id, c);
    r->expresionCuerpo = b;
    r->expresionCara = c;
    return true;
}
