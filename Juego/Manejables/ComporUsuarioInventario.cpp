// The inventory verbs, which have no action of their own and are carried out when the order comes,
// and the putting on and taking off of suits.
#include "Juego/Contratos/PeticionIntercambio.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InventarioUsuario.h"
#include "Juego/Contratos/VariantesUniforme.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CGeneradorMacros.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Juego/UtilesCompor/Inventario/CCuadriculaInventario.h"
#include "Juego/UtilesCompor/Unidad/MarcosUnidad.h"
#include "Juego/UtilesCompor/Unidad/PosicionLibre.h"
#include "Plataforma/Traza.h"
#include "Red/CPropietariosRed.h"

#include <algorithm>

namespace {

// What the giver, the receiver and the owner hear of a hand-over or a placing; what the healed unit
// and its kit hear.
constexpr int32_t MSG_OBJETO_ENTREGADO = 148, MSG_OBJETO_RECIBIDO = 149, MSG_OBJETO_COLOCADO = 150;
constexpr int32_t MSG_BOTIQUIN_USADO = 109, MSG_EMPIEZA_CURA = 110, MSG_TERMINA_CURA = 111;
// Flags word of the player unit.
constexpr uint32_t FL_DISFRAZADO = 0x2, FL_DE_BUZO = 0x8, FL_TRAJE_FRIO = 0x20, FL_NIEVE_ALIADA = 0x40;
// Entity words: condition (0x200000 in a suit, 0x1000 disguised, 0x1000000 being examined),
// detection (0x100 disguise expert with range distraction) and captivity (0x1 heals fully).
constexpr int PALABRA_CONDICION = 11, PALABRA_DETECCION = 3, PALABRA_CAUTIVERIO = 4;
constexpr uint32_t COND_TRAJE = 0x200000, COND_DISFRAZADO = 0x1000, COND_EXAMINADO = 0x1000000;
constexpr uint32_t CAUT_CURA_TOTAL = 0x1, DET_EXPERTO_RANGO = 0x100;
// The suspicious bit of the detection word, which messages 161 and 162 clear and set.
constexpr uint32_t DET_SOSPECHOSO = 0x2;
// Placement kinds of the free-place search.
constexpr int32_t COLOCA_BUCEANDO = 0, COLOCA_SUELO = 4;

ComporUsuario* Manejable(const CBicho* b) {
    return b ? dynamic_cast<ComporUsuario*>(b->GetComportamiento()) : nullptr;
}

ISeccionesScript* Guion() {
    CMundo* m = GetMundo();
    return m ? m->GetScript() : nullptr;
}

// The object leaves the world; out of one (a test, a holder not yet placed) it is only hidden.
void Borra(CBicho* objeto) {
    objeto->m_bPintable = 0;
    if (CMundo* m = GetMundo()) m->RemoveBicho(objeto);
}

CDatosTrajeMapa* DatosTraje(CBicho* b) {
    return b && b->GetTipoObjeto() == TPB_TRAJEGENERICO ? static_cast<CDatosTrajeMapa*>(b->GetDatosTipo())
                                                        : nullptr;
}

// Merges the object into a stack of the holder that can take it. Null when nothing merged, else the
// entity the merge discarded, already taken out of its inventory and deleted; `excede` tells when the
// stack would go over its limit (nothing is touched then).
CBicho* Fusiona(CBicho* holder, CBicho* objeto, CBicho* origen, bool* excede) {
    *excede = false;
    if (!IsObjetoApilable(objeto)) return nullptr;
    CBicho* pila = holder->FindItemFusionable(objeto);
    if (!pila) return nullptr;
    if (!CanApilarObjetos(pila, objeto)) {
        *excede = true;
        return nullptr;
    }
    CBicho* descarte = holder->FusionaItem(objeto);
    if (!descarte) return nullptr;
    (descarte == objeto ? origen : holder)->RemoveItem(descarte);
    Borra(descarte);
    return descarte;
}

// The new item goes to that cell of the holder's grid, or to its first free place when the cell is
// taken; a holder without a grid just holds it.
void Guarda(CBicho* holder, CBicho* nuevo, int32_t columna, int32_t fila) {
    CCuadriculaInventario* c = holder->GetCuadricula();
    if (c && !c->Cabe(nuevo, columna, fila, false, nullptr, nullptr)) columna = fila = -1;
    holder->AddItem(nuevo, false, columna, fila);
}

// Splits one unit off the stack into its holder's inventory, at that cell when it is free.
CBicho* DuplicaObjeto(CBicho* pila, int32_t columna, int32_t fila) {
    CBicho* holder = pila ? pila->GetPortador() : nullptr;
    if (!holder) return nullptr;
    switch (pila->GetTipoObjeto()) {
    case TPB_PISTOLA:
    case TPB_RIFLECORTO:
    case TPB_RIFLE_FRANCO:
    case TPB_METRALLETA:
    case TPB_BAZOOKA:
    case TPB_ARPON:
    case TPB_SUBFUSIL:
    case TPB_CARGADOR:
    case TPB_TABACO:
    case TPB_BOTIQUIN:
    case TPB_GRANADA:
    case TPB_MINA:
    case TPB_MINACONTRACARRO:
    case TPB_MOLOTOV:
    case TPB_TRAJEGENERICO:
    case TPB_AMPOLLA:
    case TPB_BOMBA_GAS:
    case TPB_ESCALA_SABANA:
    case TPB_BANDERACTF:
        break;
    default:
        return nullptr;
    }
    CBicho* nuevo = CGeneradorMacros::SeparaUnidad(pila);
    if (!nuevo) return nullptr;
    Guarda(holder, nuevo, columna, fila);
    plat::Traza("Inventario: %s separa %s de %s", holder->GetNombre(), nuevo->GetNombre(), pila->GetNombre());
    return nuevo;
}

CBicho* DuplicaObjeto(const CCeldaItem* entrada) {
    return entrada ? DuplicaObjeto(entrada->objeto, entrada->columna, entrada->fila) : nullptr;
}

// Takes a magazine's worth of rounds out of a firearm, or tears rags from a uniform.
CBicho* CreaCargadorDe(CBicho* arma, int32_t columna, int32_t fila) {
    CBicho* holder = arma ? arma->GetPortador() : nullptr;
    if (!holder) return nullptr;
    const bool uniforme = arma->GetTipoObjeto() == TPB_TRAJEGENERICO;
    CBicho* parte = uniforme ? CGeneradorMacros::SeparaTrapo(arma) : CGeneradorMacros::SeparaMunicion(arma);
    if (!parte) return nullptr;
    Guarda(holder, parte, columna, fila);
    plat::Traza(uniforme ? "Inventario: %s arranca %s de %s" : "Inventario: %s saca el cargador %s de %s",
                holder->GetNombre(), parte->GetNombre(), arma->GetNombre());
    return parte;
}

CBicho* CreaCargadorDe(const CCeldaItem* entrada, int32_t columna, int32_t fila) {
    if (!entrada) return nullptr;
    // The rags go where the uniform's entry lies; a magazine where the order says.
    if (entrada->objeto && entrada->objeto->GetTipoObjeto() == TPB_TRAJEGENERICO)
        columna = entrada->columna, fila = entrada->fila;
    return CreaCargadorDe(entrada->objeto, columna, fila);
}

void MarcaSospechoso(CBicho* bicho, bool sospechoso) {
    if (sospechoso)
        bicho->Flags(PALABRA_DETECCION) |= DET_SOSPECHOSO;
    else
        bicho->Flags(PALABRA_DETECCION) &= ~DET_SOSPECHOSO;
}

} // namespace

bool ComporUsuario::IsVerboInventario(int32_t verbo) {
    switch (verbo) {
    case V_PASA_OBJETO:
    case V_COLOCA_OBJETO:
    case V_SUELTA_BICHO_DESDE_INVENTARIO:
    case V_DUPLICA_Y_SUELTA:
    case V_CREA_CARGADOR_Y_SUELTA:
    case V_DUPLICA_EL_OBJETO:
    case V_CREA_CARGADOR:
    case V_DUPLICA_Y_PASA:
    case V_CREA_CARGADOR_Y_PASA:
    case V_ROTA_UNIFORME:
    case V_CURATE_DESDE_INVENTARIO:
    case V_ABRE_INVENTARIO:
    case V_MARCA_BICHO_COMO_ESTAN_EXAMINANDOLO:
    case V_DESMARCA_BICHO_COMO_ESTAN_EXAMINANDOLO:
        return true;
    default:
        return false;
    }
}

bool ComporUsuario::RunOrdenInventario(const COrdenBicho& o) {
    if (!IsVerboInventario(o.Verbo) || !m_pBicho) return false;
    bool hecha = false;
    switch (o.Verbo) {
    case V_PASA_OBJETO:
        hecha = PasaObjeto(o.GetRef<CBicho>(2), o.GetRef<CBicho>(0), o.GetRef<CBicho>(1), o.GetEntero(3),
                           o.GetEntero(4), uint8_t(o.Argumentos[5]));
        break;
    case V_COLOCA_OBJETO:
        hecha = ColocaObjeto(o.GetRef<CBicho>(0), o.GetRef<CBicho>(1), o.GetEntero(2), o.GetEntero(3),
                             uint8_t(o.Argumentos[4]));
        break;
    case V_SUELTA_BICHO_DESDE_INVENTARIO:
        hecha = SueltaObjeto(o.GetRef<CBicho>(0), o.GetRef<CBicho>(1));
        break;
    case V_ROTA_UNIFORME:
        hecha = RotaUniforme(o.GetRef<CBicho>(0));
        break;
    case V_CURATE_DESDE_INVENTARIO:
        hecha = CuraDesdeInventario(o.GetRef<CBicho>(0));
        break;
    case V_ABRE_INVENTARIO:
        hecha = AbreInventario(o.GetRef<CBicho>(0));
        // In a network game the player's units stay out of reach while his exchange is open.
        if (hecha && GetPropietariosRed().IsRed()) BloqueaUnidadesJugador(o.Jugador);
        // The window opens on the machine of the player who asked.
        if (hecha && (!GetPropietariosRed().IsRed() || GetPropietariosRed().IsBichoMio(m_pBicho->GetNombre())))
            PideIntercambio(m_pBicho, o.GetRef<CBicho>(0));
        break;
    case V_MARCA_BICHO_COMO_ESTAN_EXAMINANDOLO:
    case V_DESMARCA_BICHO_COMO_ESTAN_EXAMINANDOLO:
        if (CBicho* b = o.GetRef<CBicho>(0)) {
            if (o.Verbo == V_MARCA_BICHO_COMO_ESTAN_EXAMINANDOLO)
                b->Flags(PALABRA_CONDICION) |= COND_EXAMINADO;
            else
                b->Flags(PALABRA_CONDICION) &= ~COND_EXAMINADO;
            hecha = true;
        }
        break;
    case V_DUPLICA_EL_OBJETO:
        hecha = DuplicaObjeto(o.GetRef<CCeldaItem>(0)) != nullptr;
        break;
    case V_CREA_CARGADOR:
        hecha = CreaCargadorDe(o.GetRef<CCeldaItem>(0), o.GetEntero(1), o.GetEntero(2)) != nullptr;
        break;
    case V_DUPLICA_Y_SUELTA:
    case V_CREA_CARGADOR_Y_SUELTA: {
        // The part split off is what falls; when a stack does not split, the stack itself falls.
        CBicho* objeto = o.GetRef<CBicho>(1);
        CBicho* parte = o.Verbo == V_DUPLICA_Y_SUELTA ? DuplicaObjeto(objeto, -1, -1) : CreaCargadorDe(objeto, -1, -1);
        if (parte || o.Verbo == V_DUPLICA_Y_SUELTA)
            hecha = SueltaObjeto(o.GetRef<CBicho>(0), parte ? parte : objeto);
        break;
    }
    case V_DUPLICA_Y_PASA:
    case V_CREA_CARGADOR_Y_PASA: {
        CBicho* objeto = o.GetRef<CBicho>(2);
        CBicho* parte = o.Verbo == V_DUPLICA_Y_PASA ? DuplicaObjeto(objeto, -1, -1) : CreaCargadorDe(objeto, -1, -1);
        if (parte || o.Verbo == V_DUPLICA_Y_PASA)
            hecha = PasaObjeto(parte ? parte : objeto, o.GetRef<CBicho>(0), o.GetRef<CBicho>(1), o.GetEntero(3),
                               o.GetEntero(4), uint8_t(o.Argumentos[5]));
        break;
    }
    default:
        break;
    }
    return hecha;
}

int32_t RunVerboInventario(ComporUsuario& compor, const COrdenBicho& orden) {
    const int32_t r = compor.RunOrdenInventario(orden) ? 0 : 1;
    // The exchange window waits for the orders it sends, carried out or not.
    switch (orden.Verbo) {
    case V_ABRE_INVENTARIO:
    case V_MARCA_BICHO_COMO_ESTAN_EXAMINANDOLO:
    case V_DESMARCA_BICHO_COMO_ESTAN_EXAMINANDOLO:
        break;
    default:
        if (IVentanaInventario* v = CCuadriculaInventario::GetVentana()) v->OrdenHecha();
        break;
    }
    return r;
}

bool ComporUsuario::PasaObjeto(CBicho* objeto, CBicho* receptor, CBicho* dador, int32_t columna, int32_t fila,
                               uint8_t girado) {
    // A hand-over moves only what the giver carries.
    if (!objeto || !receptor || !dador || objeto->GetPortador() != dador) return false;
    if (ISeccionesScript* g = Guion()) {
        g->OnMeteObjeto(objeto, receptor);
        g->OnSacaObjeto(objeto, dador);
    }
    bool excede = false;
    CBicho* descarte = Fusiona(receptor, objeto, dador, &excede);
    if (excede) return false;
    ComporUsuario* manejable = Manejable(receptor);
    if (descarte != objeto) {
        dador->DaItem(objeto, receptor, columna, fila, girado != 0);
        if (manejable) {
            CDatosGuardados& g = manejable->m_guardados;
            if (objeto->GetTipoObjeto() == TPB_BOMBA_ACT &&
                std::find(g.bombas.begin(), g.bombas.end(), objeto) == g.bombas.end())
                g.bombas.push_back(objeto);
            if (objeto->GetTipoObjeto() == TPB_SENUELO && !g.senuelo) g.senuelo = objeto;
        }
    }
    if (receptor == m_pBicho)
        dador->RecibeMensaje(MSG_OBJETO_ENTREGADO, objeto);
    else
        receptor->RecibeMensaje(MSG_OBJETO_RECIBIDO, objeto);
    return true;
}

bool ComporUsuario::ColocaObjeto(CBicho* duenio, CBicho* objeto, int32_t columna, int32_t fila,
                                 uint8_t girado) {
    if (!duenio || !objeto || objeto->GetPortador() != duenio) return false;
    bool excede = false;
    if (Fusiona(duenio, objeto, duenio, &excede) == objeto) return true;
    if (duenio->MueveItemEnCuadricula(objeto, columna, fila, girado != 0) != 0) return false;
    duenio->RecibeMensaje(MSG_OBJETO_COLOCADO, objeto);
    return true;
}

bool ComporUsuario::SueltaObjeto(CBicho* portador, CBicho* objeto) {
    CBicho* holder = portador ? portador : m_pBicho;
    if (!objeto || !holder || !holder->GetInventario() || objeto->GetPortador() != holder) return false;
    float pos[3];
    CSector* sector = nullptr;
    const int32_t tipo = m_pBicho->m_modoMovimiento == POSTURA_BUCEANDO ? COLOCA_BUCEANDO : COLOCA_SUELO;
    if (!objeto->GetVolumenColision()) {
        // An item without a footprint takes no room: it goes down at the unit's feet, as by hand.
        std::copy(m_pBicho->GetPosicion(), m_pBicho->GetPosicion() + 3, pos);
        sector = m_pBicho->GetSector();
    } else if (!FindPosicionLibreJunto(m_pBicho, objeto, pos, &sector, tipo, nullptr, false, 0)) {
        return false;
    }
    if (ISeccionesScript* g = Guion()) g->OnSacaObjeto(objeto, holder);
    holder->DropItemEn(objeto, pos, sector, m_pBicho->GetEscenario());
    if (objeto->GetTipoObjeto() == TPB_NARCOTICOS && GetCantidadApilada(objeto) <= 0) Borra(objeto);
    return true;
}

bool ComporUsuario::CuraDesdeInventario(CBicho* botiquin) {
    auto* usos = botiquin && botiquin->GetTipoObjeto() == TPB_BOTIQUIN
                     ? static_cast<int32_t*>(botiquin->GetDatosTipo())
                     : nullptr;
    if (!usos || uint32_t(*usos) == 0) return false;
    m_pBicho->RecibeMensaje(MSG_EMPIEZA_CURA, nullptr);
    const int32_t max = m_pBicho->GetVidaMaxima();
    const int32_t vida = (m_pBicho->GetFlags(PALABRA_CAUTIVERIO) & CAUT_CURA_TOTAL)
                             ? max
                             : std::min(max, m_pBicho->GetVida() + int32_t(float(max) * 0.25f));
    m_pBicho->SetVida(vida);
    botiquin->RecibeMensaje(MSG_BOTIQUIN_USADO, nullptr);
    // A spent kit leaves its holder's inventory, dropped when the holder stands in nothing.
    if (*usos == 0) {
        if (CBicho* holder = botiquin->GetPortador()) {
            if (holder->GetPadre())
                holder->RemoveItem(botiquin);
            else
                holder->DropItem(botiquin);
        }
        Borra(botiquin);
    }
    m_pBicho->RecibeMensaje(MSG_TERMINA_CURA, nullptr);
    return true;
}

bool ComporUsuario::AbreInventario(CBicho* otro) {
    if ((m_pBicho->GetFlags(PALABRA_CONDICION) & COND_EXAMINADO) || GetPropietariosRed().IsBichoBloqueado(m_pBicho))
        return false;
    m_pBicho->Flags(PALABRA_CONDICION) |= COND_EXAMINADO;
    if (otro && Manejable(otro)) otro->Flags(PALABRA_CONDICION) |= COND_EXAMINADO;
    return true;
}

bool GastaTraje(ComporUsuario& compor, CBicho* unidad, CBicho* traje) {
    CDatosTrajeMapa* d = DatosTraje(traje);
    if (!unidad || !d || d->trapos == -1 ||
        (d->tipoTraje != CDatosTrajeMapa::NIEVE && d->tipoTraje != CDatosTrajeMapa::UNIFORME))
        return false;
    if (IsBandoConFlagJuego(unidad) || (unidad->GetFlags(PALABRA_DETECCION) & DET_EXPERTO_RANGO)) return false;
    // In a network game a unit being examined keeps its suit as it is.
    if (GetPropietariosRed().IsRed() && (unidad->GetFlags(PALABRA_CONDICION) & COND_EXAMINADO)) return false;
    --d->trapos;
    if (d->cantidad > 1 && d->trapos < d->traposPorUnidad * (d->cantidad - 1)) --d->cantidad;
    if (d->trapos > 0) return false;
    plat::Traza("Usuario %s: %s se gasta", unidad->GetNombre(), traje->GetNombre());
    compor.QuitaTraje();
    if (CBicho* holder = traje->GetPortador()) holder->RemoveItem(traje);
    Borra(traje);
    return true;
}

bool ComporUsuario::RotaUniforme(CBicho* uniforme) {
    CDatosTrajeMapa* d = DatosTraje(uniforme);
    if (!d || !uniforme->GetPortador()) return false;
    const int32_t primera = d->variantes[0];
    RotaVariantesUniforme(d);
    if (d->variantes[0] != primera) CGeneradorMacros::AdoptaPrimeraVariante(uniforme);
    return true;
}

const CDatosTrajeMapa* ComporUsuario::GetTrajeVestido() {
    return DatosTraje(m_guardados.traje);
}

void ComporUsuario::SetTraje(CBicho* traje) {
    if (!m_pBicho) return;
    CDatosTrajeMapa* d = DatosTraje(traje);
    if (!traje || !d) {
        QuitaTraje();
        return;
    }
    CDatosGuardados& g = m_guardados;
    uint32_t& condicion = m_pBicho->Flags(PALABRA_CONDICION);
    switch (d->tipoTraje) {
    case CDatosTrajeMapa::NIEVE:
        condicion |= COND_TRAJE;
        break;
    case CDatosTrajeMapa::BUZO:
        m_flags |= FL_DE_BUZO;
        break;
    case CDatosTrajeMapa::PRESO:
        g.zonaMapa = d->zonaPrision;
        break;
    case CDatosTrajeMapa::UNIFORME:
        m_flags |= FL_DISFRAZADO;
        if (m_pBicho->GetFlags(PALABRA_DETECCION) & DET_EXPERTO_RANGO) {
            // The expert passes for one of the uniform's side: the enemies' sight takes him by it.
            m_pBicho->SetBandoActual(d->bando);
            MarcaSospechoso(m_pBicho, false);
            condicion |= COND_DISFRAZADO;
        } else {
            condicion |= COND_TRAJE;
        }
        break;
    case CDatosTrajeMapa::NIEVE_ALIADA:
        if (g.traje) QuitaTraje();
        m_flags |= FL_NIEVE_ALIADA;
        g.aspectoNieve = d->aspecto;
        break;
    default:
        return;
    }
    g.parpadeoActivo = 0;
    if (d->tipoTraje != CDatosTrajeMapa::NIEVE_ALIADA) {
        g.traje = traje;
        d->enUso = 1;
        m_info.bloque.tipoTrajePuesto = d->tipoTraje;
    }
    if (d->protegeFrio) m_flags |= FL_TRAJE_FRIO;
    PonAspecto(m_pBicho, 0);
    g.parpadeoAspecto = d->aspecto;
    if (d->aspecto != 0) PonAspecto(m_pBicho, AspectoTraje(*d));
}

int32_t ComporUsuario::AspectoTraje(const CDatosTrajeMapa& d) const {
    // In a network game each side has its own enemy uniform: the players must tell who is who.
    if (GetPropietariosRed().IsRed() && d.aspecto == 3) {
        static constexpr int32_t kPorBando[4] = {81, 82, 79, 80};
        const int32_t bando = m_pBicho->GetBando();
        return bando >= 0 && bando < 4 ? kPorBando[bando] : 0;
    }
    if (m_pBicho->TieneAspecto(d.aspecto)) return d.aspecto;
    return m_pBicho->TieneAspecto(11) ? 11 : 13;
}

void ComporUsuario::QuitaTraje() {
    CDatosGuardados& g = m_guardados;
    CDatosTrajeMapa* d = DatosTraje(g.traje);
    if (!m_pBicho || !d) return;
    uint32_t& condicion = m_pBicho->Flags(PALABRA_CONDICION);
    switch (d->tipoTraje) {
    case CDatosTrajeMapa::NIEVE:
        condicion &= ~COND_TRAJE;
        break;
    case CDatosTrajeMapa::BUZO:
        m_flags &= ~FL_DE_BUZO;
        break;
    case CDatosTrajeMapa::PRESO:
        g.zonaMapa = -1;
        break;
    case CDatosTrajeMapa::UNIFORME:
        m_flags &= ~FL_DISFRAZADO;
        condicion &= m_bExpertoDisfraces ? ~COND_DISFRAZADO : ~COND_TRAJE;
        if (m_bExpertoDisfraces) MarcaSospechoso(m_pBicho, true);
        m_pBicho->SetBandoActual(m_pBicho->GetBando());
        break;
    case CDatosTrajeMapa::NIEVE_ALIADA:
        m_flags &= ~FL_NIEVE_ALIADA;
        break;
    default:
        break;
    }
    g.parpadeoActivo = 0;
    if (d->protegeFrio) m_flags &= ~FL_TRAJE_FRIO;
    // The network game's divers keep a wet suit of their side's colour.
    static constexpr int32_t kBuzoPorBando[4] = {75, 78, 77, 76};
    const int32_t bando = m_pBicho->GetBando();
    const bool buzoRed = GetPropietariosRed().IsRed() && d->tipoTraje == CDatosTrajeMapa::BUZO;
    PonAspecto(m_pBicho, buzoRed && bando >= 0 && bando < 4 ? kBuzoPorBando[bando] : 0);
    g.parpadeoAspecto = 0;
    d->enUso = 0;
    g.traje = nullptr;
    m_info.bloque.tipoTrajePuesto = 0;
}
