// The player unit behaviour: data, loading and attaching to the unit.
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Contratos/ComportamientoBicho.h"
#include "Juego/Manejables/DuenoScriptUsuario.h"

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "Juego/Comportamientos/Componentes/CComponenteMuerte.h"
#include "Juego/Comportamientos/Objetos/CComporEsconditeComun.h"
#include "Juego/Comportamientos/Soldado/Paracaidas/CParacaidas.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/Geometria/CForma.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstring>
#include <new>

namespace {

// The state word's bit of a unit that may walk stealthily.
constexpr uint32_t EST_SIGILOSO = 0x20;

// The footstep codes are the world's noise kinds, which the movement manager raises as they stand: the
// first character in the most significant byte.
constexpr uint32_t Codigo(char a, char b, char c, char d) {
    return uint32_t(uint8_t(a)) << 24 | uint32_t(uint8_t(b)) << 16 | uint32_t(uint8_t(c)) << 8 |
           uint32_t(uint8_t(d));
}
constexpr uint32_t kPasoAN10 = Codigo('A', 'N', '1', '0');
constexpr uint32_t kPasoAN20 = Codigo('A', 'N', '2', '0');
constexpr uint32_t kPasoAN30 = Codigo('A', 'N', '3', '0');
constexpr uint32_t kPasoNA10 = Codigo('N', 'A', '1', '0');
constexpr uint32_t kPasoNA30 = Codigo('N', 'A', '3', '0');
constexpr uint32_t kPasoPAPE = Codigo('P', 'A', 'P', 'E');
constexpr uint32_t kPasoERR = Codigo('E', 'R', 'R', ' ');

// The hand-held heavy gun's sweep: 1.78 degrees a step as a binary angle, the player's owner value and
// one interval per shot.
constexpr uint32_t kPasoBarrido = uint32_t(1.78 * 4294967296.0 / 360.0);
constexpr int32_t kValorDuenoBarrido = 100, kFactorIntervaloBarrido = 1;
constexpr int32_t kUmbralOcio = 300;

// A text of up to 32 characters packed as a four-character code; 0 for an empty one.
uint32_t CodigoTexto(const CNodoEtiqueta* nodo, const char* clave) {
    char texto[33] = {};
    if (nodo) nodo->GetCadena(clave, texto, sizeof(texto), "");
    uint32_t c = 0;
    for (int i = 0; i < 4 && texto[i]; ++i)
        c |= uint32_t(uint8_t(texto[i])) << (8 * i);
    return c;
}

uint8_t Bool(const CNodoEtiqueta* nodo, const char* clave) {
    return nodo && nodo->GetBool(clave, false) ? 1 : 0;
}

} // namespace

ComporUsuario::ComporUsuario() {
    Defaults();
}

ComporUsuario::~ComporUsuario() {
    if (IsCargado()) {
        Free();
        CComportamiento::Reset();
    }
    Free();
    delete m_pDuenoScript;
}

void ComporUsuario::Defaults() {
    m_flags = 0;
    m_estadoImpacto = 0;
    m_pAccionActual = nullptr;
    m_ordenEnCola = COrdenBicho();
    m_ultimaOrden = COrdenBicho();
    m_radio = 30.0f;
    m_info.Clear();
    m_pTransportado = nullptr;
    m_umbralOcio = kUmbralOcio;
    m_cuentaOcio = 0;
    m_bAnimacion = 0;
    m_eventoInteraccion = m_eventoManejable = 0;
    m_bSaltaVallas = m_bSaltaAcantilados = m_bUsaSectoresSalto = 0;
    m_bOcupado = m_bOcioso = 0;
    m_bEmpiezaTorturado = m_bEmpiezaAtado = m_bEmpiezaNoSeleccionado = 0;
    m_bEmpiezaInteractuable = m_bVestidoAlInicio = m_bTumbadoAlInicio = 0;
    m_oxigeno = m_esfuerzo = m_esfuerzoMax = 0.0f;
    m_frio = m_frioMax = -1.0f;
    m_estado = ESTADO_INICIAL;
    m_pesoLlevado = 0;
    m_tipoUltimaAccion = 0;
    for (float& v : m_velocidades)
        v = -1.0f;
    m_codigoTexto = 0;
    m_vida = -1;
    m_oxigenoMax = m_esfuerzoInicial = m_pesoHundirse = m_alturaMinimaImpacto = 0.0f;
    m_capacidadFrio = -1.0f;
    m_ticksAtontado = 0;
    m_bSigiloso = m_bModoAgresivo = m_bExpertoDisfraces = m_bDistraccionRango = 0;
    m_bDistraccionSeduccion = m_bCanijo = m_bGastoBalas = 0;
    m_elemInterfaz[0] = 0;
    m_teclaRapida = 47;
    m_cuadricula = CInfoCuadricula();
    static constexpr uint32_t kGaits[5] = {kPasoAN10, kPasoAN30, kPasoNA10, kPasoNA30, kPasoAN10};
    for (int i = 0; i < NUM_SONIDOS_PASO; ++i)
        m_sonidosPaso[i] = kGaits[i % 5];
    m_bUsaVallasEspeciales = m_bFlasheaMinas = m_bPuedeReclutar = 0;
    m_graficoCara[0] = 0;
    m_bDetenido = m_bDisparaDesdeVehiculo = m_bSoyChusma = 0;
    m_esconditeInicial[0] = 0;
    m_cuentaAtontado = m_cuentaOculto = 0;
    m_verboEnCurso = m_ticksEnCurso = 0;
    m_animacion = -1;
    m_estadoAnimacion = m_framesAnimacion = 0;
    m_bLlamativo = 0;
    m_postura.Clear();
    for (CRefBicho& r : m_guardados.refs)
        r.Clear();
    m_guardados = CDatosGuardados();
}

void ComporUsuario::Free() {
    for (CAccionUsuario* a : m_acciones)
        delete a;
    m_acciones.clear();
    m_pAccionActual = nullptr;
    delete m_pMuerte;
    m_pMuerte = nullptr;
    delete m_pGestor;
    m_pGestor = nullptr;
    delete m_pArma;
    m_pArma = nullptr;
    delete m_pScript;
    m_pScript = nullptr;
    delete m_pParacaidas;
    m_pParacaidas = nullptr;
}

int32_t ComporUsuario::CreaArma() {
    delete m_pArma;
    m_pArma = new (std::nothrow) CArmaEnMano;
    if (!m_pArma) return 1;
    if (m_pArma->Init() != 0) {
        delete m_pArma;
        m_pArma = nullptr;
        return 1;
    }
    m_pArma->SetContarMunicion(m_bGastoBalas != 0);
    return 0;
}

void ComporUsuario::AtaArma() {
    if (!m_pArma || !m_pBicho || m_pArma->SetBicho(m_pBicho, this) != 0) return;
    // The first firearm the unit carries, in this order, is the one in hand.
    static constexpr int32_t kOrden[5] = {CArmaEnMano::ARMA_PISTOLA, CArmaEnMano::ARMA_METRALLETA,
                                          CArmaEnMano::ARMA_RIFLECORTO, CArmaEnMano::ARMA_SUBFUSIL,
                                          CArmaEnMano::ARMA_BAZOOKA};
    const CContenedorItems* inv = m_pBicho->GetInventario();
    for (int32_t tipo : kOrden)
        if (inv && inv->HasItem(tipo)) {
            m_pArma->SetArmaActual(tipo);
            break;
        }
}

int32_t ComporUsuario::Reset() {
    if (IsCargado()) Free();
    return CComportamiento::Reset();
}

int32_t ComporUsuario::LoadAcciones(CNodoEtiqueta* nodo, const char* clave) {
    const CNodoEtiqueta* lista = nodo ? nodo->GetHijo(clave) : nullptr;
    if (!lista) return 0;
    for (int i = 0; i < lista->GetNumItems(); ++i) {
        const CNodoEtiqueta* item = lista->GetItem(i);
        char clase[41] = {};
        if (item && item->GetItem(0)) item->GetItem(0)->ToCadena(clase, sizeof(clase));
        CAccionUsuario* a = clase[0] ? CreateAU(clase) : nullptr;
        if (!a) {
            plat::Traza("ComporUsuario: accion no registrada \"%s\" en %s", clase, clave);
            return 1;
        }
        if (a->Load(item->GetItem(1)) != 0) {
            plat::Traza("ComporUsuario: la accion %s no se pudo leer", clase);
            delete a;
            return 1;
        }
        m_acciones.push_back(a);
    }
    return 0;
}

int32_t ComporUsuario::LoadInfoGeneral(CNodoEtiqueta* nodo) {
    const CNodoEtiqueta* n = nodo->GetHijo("INFOGENERAL");
    if (!n) return 1;
    // The name's code as the text tables key it, its first character in the highest byte.
    m_codigoTexto = __builtin_bswap32(CodigoTexto(n, "FLI"));
    m_vida = n->GetInt("VIDA", -1);
    m_oxigenoMax = n->GetFloat("OXIGENO", 0.0f);
    m_esfuerzoInicial = n->GetFloat("ESFUERZO", 0.0f);
    m_capacidadFrio = -1.0f;
    m_pesoHundirse = n->GetFloat("PESO_PARA_HUNDIRSE", 0.0f);
    m_ticksAtontado = n->GetInt("TICKS_QUE_ATONTA", 0);
    if (m_ticksAtontado < 0 || m_ticksAtontado > kMaxTicksAtontado) {
        plat::Traza("ComporUsuario: TICKS_QUE_ATONTA %d fuera de 0..%d", int(m_ticksAtontado), int(kMaxTicksAtontado));
        return 1;
    }
    m_alturaMinimaImpacto = n->GetFloat("ALTURA_MINIMA_IMPACTO", 0.0f);
    m_bSigiloso = Bool(n, "SIGILOSO");
    m_bModoAgresivo = Bool(n, "PUEDE_MODO_AGRESIVO");
    m_bExpertoDisfraces = Bool(n, "EXPERTO_EN_DISFRACES");
    m_bDistraccionRango = Bool(n, "DISTRACCION_RANGO");
    m_bDistraccionSeduccion = Bool(n, "DISTRACCION_SEDUCCION");
    m_bCanijo = Bool(n, "CANIJO");
    m_bGastoBalas = Bool(n, "GASTO_BALAS");
    n->GetCadena("ELEM_INTERFAZ", m_elemInterfaz, 32, "");
    m_teclaRapida = n->GetHijo("KEY") ? n->GetInt("KEY", 0) + 48 : 47;
    if (const CNodoEtiqueta* c = n->GetHijo("INFOCUADRICULA")) {
        if (c->GetNumItems() < 3) return 1;
        m_cuadricula.ancho = c->GetItem(0)->ToInt();
        m_cuadricula.alto = c->GetItem(1)->ToInt();
        char tipo[32] = {};
        c->GetItem(2)->ToCadena(tipo, sizeof(tipo));
        if (std::strcmp(tipo, "CUAD_PERSONA") == 0)
            m_cuadricula.tipo = 0;
        else if (std::strcmp(tipo, "CUAD_PERRO") == 0)
            m_cuadricula.tipo = 1;
    }
    return 0;
}

int32_t ComporUsuario::LoadInfoSonido(CNodoEtiqueta* nodo) {
    const CNodoEtiqueta* n = nodo->GetHijo("INFOSONIDO");
    if (!n) return 1;
    char tipo[32] = {};
    n->GetCadena("TIPOSONIDO", tipo, sizeof(tipo), "<FALTA TOKEN>");
    if (std::strcmp(tipo, "PERRO") == 0) {
        const uint32_t perro[5] = {kPasoPAPE, kPasoPAPE, kPasoNA10, kPasoNA10, 0};
        std::memcpy(m_sonidosPaso, perro, sizeof(perro));
        return 0;
    }
    if (std::strcmp(tipo, "PERSONA") != 0) return 1;
    static const char* const kJuegos[4] = {"SONIDOSNORMAL", "SONIDOSUNIFORME", "SONIDOSTRAJEBUZO",
                                           "SONIDOSTRAJECHICA"};
    static const char* const kPasos[5] = {"ANDAR", "CORRER", "NADAR", "NADARRAPIDO", "ARRASTRARSE"};
    for (int j = 0; j < 4; ++j) {
        const CNodoEtiqueta* s = n->GetHijo(kJuegos[j]);
        if (!s) continue;
        for (int p = 0; p < 5; ++p) {
            const int32_t v = s->GetInt(kPasos[p], -1);
            m_sonidosPaso[j * 5 + p] = v == 0    ? 0
                                       : v == 10 ? kPasoAN10
                                       : v == 20 ? kPasoAN20
                                       : v == 30 ? kPasoAN30
                                                 : kPasoERR;
        }
    }
    return 0;
}

int32_t ComporUsuario::Load(CNodoEtiqueta* nodo) {
    Reset();
    Defaults();
    CComportamiento::Load(nodo);
    auto falla = [this](const char* que) {
        plat::Traza("ComporUsuario: %s", que);
        Free();
        CComportamiento::Reset();
        return 1;
    };
    if (!nodo) return falla("sin descripcion");
    bool ok = LoadAcciones(nodo, "ACCIONES") == 0 && LoadAcciones(nodo, "ACCIONES2") == 0;
    if (ok) {
        m_eventoInteraccion = CodigoTexto(nodo, "EVENTO_AL_INTERACTUAR");
        m_eventoManejable = CodigoTexto(nodo, "EVENTO_PARA_HACERME_MANEJABLE");
        // The death component reads nothing of its block: every player unit has one.
        m_pMuerte = new (std::nothrow) CComponenteMuerte;
        if (!m_pMuerte || m_pMuerte->Init(1) != 0) return falla("sin componente de muerte");
        m_pGestor = new (std::nothrow) CGestorMovimiento;
        const CNodoEtiqueta* g = nodo->GetHijo("GESTOR_MOVIMIENTO");
        if (!m_pGestor || !g || m_pGestor->Init(g) != 0) return falla("GESTOR_MOVIMIENTO ausente o invalido");
        m_bEmpiezaTorturado = Bool(nodo, "EMPIEZA_TORTURADO");
        m_bEmpiezaAtado = Bool(nodo, "EMPIEZA_ATADO");
        m_bEmpiezaNoSeleccionado = Bool(nodo, "EMPIEZA_NO_SELECCIONADO");
        m_bEmpiezaInteractuable = Bool(nodo, "EMPIEZA_INTERACTUABLE");
        m_bVestidoAlInicio = Bool(nodo, "VESTIDO_AL_INICIO");
        m_bTumbadoAlInicio = Bool(nodo, "TUMBADO_AL_INICIO");
    }
    m_bSaltaVallas = Bool(nodo, "SALTA_VALLAS");
    m_bSaltaAcantilados = Bool(nodo, "SALTA_ACANTILADOS");
    m_bUsaSectoresSalto = Bool(nodo, "USA_SECTORES_SALTO");
    if (!ok) return falla("ACCIONES invalidas");
    nodo->GetCadena("ESCONDITEINICIAL", m_esconditeInicial, 32, "");
    if (const uint32_t c = CodigoTexto(nodo, "EVENTO_LANZA_PARACAIDAS_LLEGADA_SUELO")) m_eventoManejable = c;
    const CNodoEtiqueta* v = nodo->GetHijo("VELOCIDADES");
    if (!v) return falla("sin VELOCIDADES");
    static const char* const kVelocidades[NUM_VELOCIDADES] = {"ANDAR",
                                                              "CORRER",
                                                              "ARRASTRARSE",
                                                              "TREPAR",
                                                              "ESCALAR",
                                                              "NADAR_TRAJE_BUZO",
                                                              "NADAR_RAPIDO_TRAJE_BUZO",
                                                              "BUCEAR_TRAJE_BUZO",
                                                              "BUCEAR_RAPIDO_TRAJE_BUZO",
                                                              "NADAR",
                                                              "NADAR_RAPIDO",
                                                              "BUCEAR",
                                                              "BUCEAR_RAPIDO"};
    for (int i = 0; i < NUM_VELOCIDADES; ++i)
        m_velocidades[i] = v->GetFloat(kVelocidades[i], -1.0f);
    if (LoadInfoGeneral(nodo) != 0) return falla("INFOGENERAL ausente o invalida");
    if (LoadInfoSonido(nodo) != 0) return falla("INFOSONIDO ausente o de tipo desconocido");
    m_bPuedeReclutar = Bool(nodo, "PUEDE_RECLUTAR_CHUSMAS");
    m_bUsaVallasEspeciales = Bool(nodo, "USA_VALLAS_ESPECIALES");
    nodo->GetCadena("GRAFICO_CARA_INTERCAMBIO", m_graficoCara, 32, "");
    m_bFlasheaMinas = Bool(nodo, "FLASHEA_MINAS");
    m_bDisparaDesdeVehiculo = Bool(nodo, "PUEDO_DISPARAR_DESDE_VEHICULO");
    m_bSoyChusma = Bool(nodo, "SOY_CHUSMA");
    // Without the reload times of the global parameters the unit has no weapon in hand: it cannot
    // take up the aggressive mode, and everything else goes on.
    if (CreaArma() != 0) plat::Traza("ComporUsuario: sin arma en mano");
    if (CreaScript() != 0) plat::Traza("ComporUsuario: sin guion de manejable");
    return 0;
}

int32_t ComporUsuario::SetBicho(CBicho* bicho) {
    if (!bicho) return 1;
    if (m_pBicho) return 1;
    CComportamiento::SetBicho(bicho);
    m_guardados.idNombre.Set(bicho->GetNombre());
    // The unit description's own "VIDA" already gave the entity its life and maximum.
    m_info.Clear();
    // Controllable and selectable, unless the unit starts unselected.
    if (!m_bEmpiezaNoSeleccionado) bicho->Flags(1) |= 0x1u | 0x10u;
    if (m_bEmpiezaInteractuable) bicho->Flags(1) |= 0x800u;
    // A disguise expert who distracts by rank passes for one of the uniform's rank when he wears one.
    if (m_bExpertoDisfraces && m_bDistraccionRango) bicho->Flags(3) |= 0x100u;
    // A stealthy unit walks stealthily while an enemy near it has it in sight; it stays in the state word,
    // apart from the condition bits the enemy's senses read, so the enemy still sees and follows it.
    if (m_bSigiloso) bicho->Flags(11) |= EST_SIGILOSO;
    // A small unit fits where only small units go: the walker's sectors and the hiding places read it.
    if (m_bCanijo) bicho->Flags(1) |= CComporEsconditeComun::FLAG_CANIJO;
    m_postura.SetBicho(bicho);
    if (m_pGestor) {
        if (m_pGestor->SetBicho(bicho) != 0) return 1;
        m_pGestor->SetEstadoPostura(&m_postura);
    }
    if (m_pMuerte) {
        // Attached, the unit stands at its full life.
        if (m_pMuerte->SetBicho(bicho) != 0) return 1;
        m_pMuerte->SetGestorMovimiento(m_pGestor);
        m_pMuerte->SetPostura(&m_postura);
    }
    AtaArma();
    for (CAccionUsuario* a : m_acciones)
        if (!a || a->Attach(bicho, this) != 0) return 1;
    AtaScript();
    if (CForma* f = bicho->GetVolumenColision()) m_radio = f->GetRadio();
    m_esfuerzo = m_esfuerzoMax = m_esfuerzoInicial;
    m_oxigeno = m_oxigenoMax;
    m_frio = m_frioMax = m_capacidadFrio;
    bicho->SetTipoObjeto(TPB_MANEJABLE, nullptr);
    bicho->Flags(1) |= 0x2u | 0x4u | 0x8000u | 0x10000u;
    m_rafaga.Start(bicho, kPasoBarrido, kValorDuenoBarrido, kFactorIntervaloBarrido);
    return 0;
}

void ComporUsuario::ClearBicho() {
    if (m_pBicho) m_pBicho->Flags(1) &= ~(0x1u | 0x10u);
    for (CAccionUsuario* a : m_acciones)
        a->Detach();
    if (m_pGestor) m_pGestor->ClearBicho();
    if (m_pMuerte) {
        m_pMuerte->ClearBicho();
        m_pMuerte->ClearGestorMovimiento();
    }
    m_postura.SetBicho(nullptr);
    CComportamiento::ClearBicho();
}

void ComporUsuario::Restaura() {
    // The weapon's record holds what he had in hand, drawn, holstered or none at all: choosing again
    // from the inventory would put the pistol back in the hand of a unit that had put it away. Only
    // the unit and the owner are bound again.
    if (m_pArma && m_pBicho) m_pArma->SetBicho(m_pBicho, this);
    // A save from before the unit owned its sweep holds none: the unit gets a fresh one.
    if (m_pBicho && !m_rafaga.IsValida())
        m_rafaga.Start(m_pBicho, kPasoBarrido, kValorDuenoBarrido, kFactorIntervaloBarrido);
    AtaScript();
}

void ComporUsuario::OnInsertaEnMundo() {
    // What the description put in the unit's inventory arrived after its behaviour was attached.
    AtaArma();
    if (m_pArma && m_pArma->GetArmaActual() && m_pBicho)
        plat::Traza("Arma de %s: en mano el arma %d con %d balas y %d en cargadores", m_pBicho->GetNombre(),
                    int(m_pArma->GetArmaActual()), int(m_pArma->GetTotalMunicion(m_pArma->GetArmaActual())),
                    int(GetBalasEnCargadores(m_pBicho, m_pArma->GetArmaActual())));
    for (CAccionUsuario* a : m_acciones)
        a->OnInsertaEnMundo();
    // Units that stand idle together do not fidget together: each waits its own share longer.
    const CMundo* mundo = GetMundo();
    const int32_t n = mundo ? mundo->GetNumManejables() : 0;
    const int32_t i = mundo && m_pBicho ? mundo->FindManejable(m_pBicho) : -1;
    m_umbralOcio = n > 0 && i >= 0 ? (kUmbralOcio - i * (kUmbralOcio / n)) % kUmbralOcio + kUmbralOcio
                                   : kUmbralOcio;
    if (m_bTumbadoAlInicio && m_pGestor) m_pGestor->RunCambiarPosturaASaco(4, nullptr);
}

void ComporUsuario::OnObjetoRecibido(int32_t peso) {
    m_pesoLlevado += peso;
    if (m_pBicho) {
        // A unit whose data gives no sinking weight is never too heavy to swim: with a limit of
        // nothing, whatever he carries would drag every swimmer under.
        if (m_pesoHundirse > 0.0f && uint32_t(m_pesoLlevado) >= uint32_t(m_pesoHundirse))
            m_pBicho->Flags(10) |= 0x80000u;
        else
            m_pBicho->Flags(10) &= ~0x80000u;
    }
}

void ComporUsuario::OnObjetoEntregado(int32_t peso) {
    OnObjetoRecibido(-peso);
}

float ComporUsuario::GetVelocidad(int32_t paso) {
    switch (paso) {
    case PASO_ANDAR:
        return m_velocidades[0];
    case PASO_CORRER:
        return m_velocidades[1];
    case PASO_ARRASTRARSE:
        return m_velocidades[2];
    case PASO_TREPAR:
        return m_velocidades[3];
    case PASO_ESCALAR:
        return m_velocidades[4];
    case PASO_NADAR:
    case PASO_NADAR_RAPIDO:
    case PASO_BUCEAR:
    case PASO_BUCEAR_RAPIDO: {
        // In a diving suit its own four speeds, which sit before the plain ones.
        const CDatosTrajeMapa* traje = GetTrajeVestido();
        const bool buzo = traje && traje->tipoTraje == CDatosTrajeMapa::BUZO;
        return m_velocidades[(buzo ? 5 : 9) + (paso - PASO_NADAR)];
    }
    default:
        return -1.0f;
    }
}

float GetAlturaMinimaImpactoUsuario(const CBicho* bicho) {
    const auto* c = dynamic_cast<const ComporUsuario*>(bicho->GetComportamiento());
    return c ? c->GetAlturaMinimaImpacto() : -1.0f;
}
