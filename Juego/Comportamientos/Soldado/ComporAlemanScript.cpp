// The soldier's object, parameters, tick and messages.
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Comportamientos/Soldado/LinternaSoldado.h"
#include "Juego/Contratos/RutinasSoldado.h"
#include "Juego/Comportamientos/Soldado/Rutinas/COrdenesSoldado.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/Rutinas/CRutinaSoldado.h"
#include "Juego/Comportamientos/Soldado/Paracaidas/CParacaidistaSoldado.h"
#include "Juego/Comportamientos/Soldado/MensajesSoldado.h"

#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Contratos/MensajesDistraccion.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstring>
#include <strings.h>

namespace {

constexpr uint32_t C(const char (&s)[5]) {
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
           uint32_t(uint8_t(s[3]));
}

// Every category of entity the soldier's eyes look for.
constexpr uint64_t MASCARA_SOLDADO = (uint64_t(1) << 42) - 1;
// A player unit pushes him over.
constexpr int32_t MSG_EMPUJON = 151;
constexpr int32_t MSG_CUCHILLO_ENCIMA = 97, MSG_CUCHILLO_FUERA = 98;
constexpr int32_t MSG_TROPIEZA = 245;

} // namespace

ComporAlemanScript::ComporAlemanScript()
    : m_pActs(std::make_unique<CActividadesSoldado>(this)),
      m_pRutina(std::make_unique<CRutinaSoldado>(this)), m_pOrdenes(std::make_unique<COrdenesSoldado>(this)) {
    ClearCampos();
}

ComporAlemanScript::~ComporAlemanScript() {
    Reset();
}

void ComporAlemanScript::ClearCampos() {
    m_reaccion.Clear();
    m_modo = m_subestado = 0;
    m_flags = 0;
    m_bitsEstado = 0;
    m_tipoArma = 0;
    m_alerta = m_cuentaCalma = m_tiempoCalma = 0;
    m_bOyeSonidos = 1;
    m_rol = ROL_NINGUNO;
    m_bBuzo = 0;
    m_estadoEspecial = 3;
    m_timerOcio = 1300;
    m_cuentaModo14 = m_cuentaModo18 = m_cuentaModo19 = -1;
    m_numGranadas = 0;
    m_bLinterna = m_bSiempreNervioso = m_bJamasSeDistrae = m_bMeEchanDeMenos = 0;
    m_bRuidoAlDisparar = 1;
    m_esperaDisparoFranco = 125;
    m_ticksMirandoFijo = -1;
    m_nombreAni[0] = m_aspecto[0] = m_posInicial[0] = m_tooltip[0] = 0;
    m_vistaEspecial = CVistaEspecial();
    m_actividad = m_detalle = m_modoPendiente = m_detallePendiente = 0;
    m_estimuloPendiente.Clear();
    m_bPuntoMirada = 0;
    m_puntoMirada = CLugarPercibido();
    m_estimuloActividad.Clear();
    m_cuentaActividad = 0;
    m_animPropia = -1;
    m_bSinAturdir = m_bSiemprePara = 0;
    m_bMiradaFija = 0;
    m_bScriptInterrumpido = 0;
    m_estadoEspecialGuardado = 3;
    m_huidaRecordada = 0;
    m_indicador = CIndicador();
    m_pActs->Clear();
    m_pRutina->Clear();
    m_pOrdenes->Clear();
    m_bBarridoScript = 0;
    static const uint32_t fila[5] = {C("AN10"), C("AN30"), C("NA10"), C("NA30"), C("AN10")};
    for (auto& f : m_ruidosPasos)
        std::memcpy(f, fila, sizeof f);
}

void ComporAlemanScript::FreeComponentes() {
    delete m_pSentidos;
    m_pSentidos = nullptr;
    delete m_pGestor;
    m_pGestor = nullptr;
    m_muerte.Free();
    m_vista.Free();
    m_disparo.Free();
    m_reproductor.Free();
    m_postura.Free();
    m_aleatorio.SetEstado(0);
}

int32_t ComporAlemanScript::Reset() {
    const int32_t antes = CComportamiento::Reset();
    if (antes) FreeComponentes();
    return antes;
}

int32_t ComporAlemanScript::Load(CNodoEtiqueta* nodo) {
    Reset();
    ClearCampos();
    if (!nodo) return 0;
    if (!nodo->GetBool("QUEDARSE_EN_EL_SITIO", false)) m_flags |= FL_PUEDE_DEJAR_PUESTO;
    if (nodo->GetBool("PUEDE_VOLVER_A_RUTA", true)) m_flags |= FL_VOLVER_A_RUTA;
    if (nodo->GetBool("NO_ESCANEAR", false)) m_flags |= FL_NO_ESCANEAR;
    m_bOyeSonidos = nodo->GetBool("NO_ESCUCHA_SONIDOS", false) ? 0 : 1;
    CNodoEtiqueta* ani = nodo->GetHijo("ANIMACION");
    if (ani) {
        ani->GetNombre32("NOMBRE_ANI", m_nombreAni, "");
        ani->GetNombre32("ASPECTO", m_aspecto, "");
    }
    m_pSentidos = new (std::nothrow) CSentidos;
    if (m_pSentidos) m_pSentidos->Init();
    m_muerte.Init(1);
    // A soldier looks where his look component points only when his block has its parameters.
    if (const CNodoEtiqueta* vigilador = nodo->GetHijo("VIGILADOR")) m_vista.LoadParams(vigilador);
    // The "DISPARADOR" block has no keys: every soldier fires.
    m_disparo.Init(nodo);
    m_reproductor.Init();
    m_postura.Init();
    // A soldier that turns his body or walks has a movement manager.
    if (const CNodoEtiqueta* g = nodo->GetHijo("GESTOR_MOVIMIENTO")) {
        m_pGestor = new (std::nothrow) CGestorMovimiento;
        if (m_pGestor && m_pGestor->Init(g) != 0) {
            delete m_pGestor;
            m_pGestor = nullptr;
        }
    }
    nodo->GetNombre32("POS_PREDEF_INICIAL", m_posInicial, "");
    m_pParacaidista = CParacaidistaSoldado::Load(nodo);
    m_bBuzo = nodo->GetBool("SOY_BUZO", false) ? 1 : 0;
    if (const int32_t g = nodo->GetInt("NUM_GRANADAS", 0)) m_numGranadas = g;
    // The first role key that holds wins, in this order.
    static const struct {
        const char* clave;
        int32_t rol;
    } roles[] = {{"SOY_FRANCOTIRADOR", ROL_FRANCOTIRADOR},
                 {"SOY_VIGIA", ROL_VIGIA},
                 {"SOY_ARTILLERO", ROL_ARTILLERO},
                 {"SOY_TORTURADOR", ROL_TORTURADOR},
                 {"SOY_CONDUCTOR_ARMA_ESTATICA", ROL_CONDUCTOR_ARMA},
                 {"SOY_UN_DORMILON", ROL_DORMILON},
                 {"ME_PARAPETO", ROL_PARAPETADOR}};
    for (const auto& r : roles)
        if (nodo->GetBool(r.clave, false)) {
            m_rol = r.rol;
            break;
        }
    if (m_rol == ROL_VIGIA || m_rol == ROL_FRANCOTIRADOR || m_bBuzo) {
        m_vistaEspecial.amplitud = AnguloDeGrados(float(nodo->GetInt("VISTA_ESPECIAL_ANG_DEG", 15)));
        m_vistaEspecial.distancia = float(nodo->GetInt("VISTA_ESPECIAL_DISTANCIA", 1000));
        m_vistaEspecial.barrido = AnguloDeGrados(nodo->GetFloat("VISTA_ESPECIAL_ANG_DEG_BARRIDO", 45.0f));
        m_vistaEspecial.velocidad =
            AnguloDeGrados(nodo->GetFloat("VISTA_ESPECIAL_ANG_DEG_VELOCIDAD_BARRIDO", 45.0f));
    }
    m_bLinterna = nodo->GetBool("TENGO_LINTERNA", false) ? 1 : 0;
    if (nodo->GetBool("CHARLATAN", false)) m_flags |= FL_CHARLATAN;
    if (nodo->GetBool("INTERROGABLE", false)) m_flags |= FL_INTERROGABLE;
    nodo->GetNombre32("TOOLTIP", m_tooltip, "");
    m_modo = 1;
    m_subestado = 4;
    m_bCargado = 1;
    m_bitsEstado = 0;
    m_tipoArma = 0;
    m_bSiempreNervioso = nodo->GetBool("SIEMPRE_NERVIOSO", false) ? 1 : 0;
    m_esperaDisparoFranco = nodo->GetInt("TIEMPO_ESPERA_DISPARO_FRANCO", 125);
    m_ticksMirandoFijo = nodo->GetInt("TIEMPO_MIRANDO_FIJO_ATD", -1);
    m_bMeEchanDeMenos = nodo->GetBool("ME_ECHAN_DE_MENOS", false) ? 1 : 0;
    m_bRuidoAlDisparar = nodo->GetBool("HACE_RUIDO_LOGICO_AL_DISPARAR", true) ? 1 : 0;
    m_bJamasSeDistrae = nodo->GetBool("JAMAS_SE_DISTRAE", false) ? 1 : 0;
    m_bSinAturdir = nodo->GetBool("RESUCITASDK", false) ? 1 : 0;
    char especial[32];
    nodo->GetNombre32("ESTADO_ESPECIAL_INICIAL", especial, "");
    static const char* const estados[] = {"FANTASMA", "SOLOGRAFICO", "INSENSIBLE"};
    for (int32_t i = 0; i < 3; ++i)
        if (strcasecmp(especial, estados[i]) == 0) m_estadoEspecial = i;
    m_pActs->LoadArranque(nodo);
    // The shared-vision group he joins once bound to his unit.
    if (m_pSentidos) m_pSentidos->SetGrupoVista(nodo->GetInt("VISTA_COMPARTIDA", 0));
    // A malformed flee scheme leaves him without one.
    m_pRutina->LoadEsquemaHuida(nodo->GetHijo("ESQUEMAHUIDA"));
    return ani ? 0 : 1;
}

void ComporAlemanScript::OnInsertaEnMundo() {
    m_pRutina->ResolveEsquemaHuida();
    if (m_pParacaidista) m_pParacaidista->Suscribe(m_pBicho);
}

int32_t ComporAlemanScript::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    if (m_pSentidos) m_pSentidos->SetBicho(bicho);
    if (bicho) {
        m_aleatorio.Set(bicho->GetNombre());
        m_postura.SetBicho(bicho);
        if (m_pGestor) {
            if (m_pGestor->SetBicho(bicho) != 0) return 1;
            m_pGestor->SetEstadoPostura(&m_postura);
        }
        m_reproductor.SetBicho(bicho);
        m_muerte.SetBicho(bicho);
        m_muerte.SetGestorMovimiento(m_pGestor);
        m_muerte.SetPostura(&m_postura);
        m_muerte.SetVoz(m_pActs->GetVozPtr());
        m_vista.SetBicho(bicho);
        m_vista.SetGestorMovimiento(m_pGestor);
        // His weapon list reads his kind: a soldier fires what he carries.
        if (!bicho->GetTipoObjeto()) bicho->SetTipoObjeto(TPB_SOLDADO, nullptr);
        m_pActs->Bind(bicho);
        m_disparo.SetRuidoAlDisparar(m_bRuidoAlDisparar != 0);
        if (m_pGestor) m_pGestor->SetComponenteDisparo(&m_disparo);
        m_vista.SetPostura(&m_postura);
        if (Vista* v = bicho->GetVista()) v->SetMascaraInteres(MASCARA_SOLDADO);
    }
    return 0;
}

void ComporAlemanScript::ClearBicho() {
    // The interaction mask the mode entries set is kept beside the creature: it goes with him.
    if (m_pBicho) ClearMascarasBicho(m_pBicho);
    if (m_pSentidos) m_pSentidos->ClearBicho();
    if (m_pGestor) m_pGestor->ClearBicho();
    m_muerte.ClearBicho();
    m_muerte.ClearGestorMovimiento();
    m_vista.ClearBicho();
    m_vista.ClearGestorMovimiento();
    m_disparo.ClearBicho();
    if (m_pGestor) m_pGestor->ClearComponenteDisparo();
    m_reproductor.ClearBicho();
    m_postura.SetBicho(nullptr);
    CComportamiento::ClearBicho();
}

bool ComporAlemanScript::EnAccion() const {
    return m_pBicho && !(m_pBicho->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2));
}

bool ComporAlemanScript::IsDerribable() const {
    // Only a walking engine can be thrown down, and not while it holds him on a climb or a seat.
    const auto* peaton = dynamic_cast<const MotorPeaton*>(m_pBicho ? m_pBicho->GetMotor() : nullptr);
    return peaton && peaton->IsDerribable();
}

bool ComporAlemanScript::Ocupado() const {
    return (m_flags & ((1u << 8) | (1u << 9) | (1u << 10) | (1u << 22))) != 0;
}

void ComporAlemanScript::Tick() {
    if (!m_bCargado || !m_pBicho) return;
    // The revival countdown of a soldier who comes back runs whatever his mode.
    m_pActs->TickRevivir();
    if (m_bMeEchanDeMenos) m_pActs->UpdateMarcadorAusencia();
    m_pActs->UpdateEnlaceAtencion();
    m_pActs->UpdateZonaPeligro();
    // A dying or dead soldier only plays out his death.
    if (m_modo == 4 || m_muerte.GetEstadoMuerte() >= CComponenteMuerte::MURIENDO) {
        if (m_modo != 4) {
            m_flags &= ~FL_HERIDO;
            m_pActs->StartMuerte();
        }
        if (m_modo == 4) {
            m_muerte.Update();
            m_reproductor.Update();
            return;
        }
    }
    // An absent soldier does nothing until he is back; a ghost still runs his script.
    if ((m_flags & FL_SIN_PERCEPCION) && m_modo == 6) return;
    if (m_pParacaidista && m_pParacaidista->Tick(*this, m_pBicho)) return;
    if (m_pSentidos) {
        if (m_pSentidos->GetMiembroVista().enGrupo) {
            // What his group may give him to follow: as far as his long sight, for the weapon in hand.
            CComponenteVista::CParams p;
            m_vista.GetParams(&p);
            m_pSentidos->SetArmaVista(m_disparo.GetTipoObjetoArma(), p.longitud[2]);
        }
        m_pSentidos->Update();
        if (m_pSentidos->m_bAlertado) {
            m_alerta = 1;
            m_cuentaCalma = m_tiempoCalma;
            m_pSentidos->m_estadoCompor |= 1u;
        }
    }
    GetRutinasSoldado().AtiendeEscuadra(m_pBicho);
    m_pActs->OfreceBebida();
    if (m_flags & FL_HERIDO)
        m_pActs->UpdateImpacto();
    else
        TickActividad();
    // Only a soldier with a torch has a light to look up among the world's.
    if (m_bLinterna) UpdateLinterna(m_pBicho, !(m_flags & FL_AMORDAZADO));
    MarcaCharla();
    if (m_timerOcio > 0) m_timerOcio--;
    m_pRutina->UpdateTimers();
    // The components run after the mode: the steps read their states on the next tick.
    m_vista.Update(1);
    m_disparo.Update();
    if (m_pGestor) m_pGestor->Update();
    m_muerte.Update();
    m_reproductor.Update();
    UpdateIndicador();
}

// A talker shows his comrades' sight that he may be chatted with (condition bit 18) only while he would take
// a proposal: at his ease in his routine (post, route or squad); down, busy, alarmed or chatting already,
// nobody comes to him. Their sight stops at the first of his condition bits it knows, and the combatant bit
// (0) comes before the talker's, so a free talker lays it down while he shows the mark and takes it up again
// when he leaves his ease on his feet (one who goes down keeps it down, as going down wants).
void ComporAlemanScript::MarcaCharla() {
    constexpr uint32_t COND_COMBATIENTE = 1u << 0, COND_CHARLA = 1u << 18;
    constexpr uint32_t COND_CAIDO = (1u << 20) | (1u << 27) | (1u << 30);
    if (!(m_flags & FL_CHARLATAN)) return;
    uint32_t& condicion = m_pBicho->Flags(1);
    const bool libre = (m_modo == 9 || m_modo == 5 || m_modo == 20) && EnAccion() && !m_alerta &&
                       m_pBicho->EstaVivo() && !(condicion & COND_CAIDO);
    if (libre && !(condicion & COND_CHARLA)) {
        condicion = (condicion | COND_CHARLA) & ~COND_COMBATIENTE;
    } else if (!libre && (condicion & COND_CHARLA)) {
        condicion &= ~COND_CHARLA;
        if (m_pBicho->EstaVivo() && !(condicion & COND_CAIDO)) condicion |= COND_COMBATIENTE;
    }
}

void ComporAlemanScript::Impacto(void* datos) {
    if (!datos || !m_pBicho) return;
    const CDatosImpacto& impacto = *static_cast<const CDatosImpacto*>(datos);
    // The unit's impact manager has taken the hit's life already.
    m_pActs->ReaccionImpacto(impacto);
}

void ComporAlemanScript::AtiendeDistraccion(CBicho* unidad) {
    if (!unidad) return;
    // Already listening: the unit's word is this tick's news.
    if (m_modo == 2 && m_actividad == CActividadesSoldado::ACT_MIRAR_DISTRAIDO) {
        m_pActs->PideDistraido(CActividadesSoldado::PETICION_NINGUNA, nullptr, nullptr);
        return;
    }
    // A soldier about something of his own, on edge, or waiting for his weapon will not be addressed.
    if (m_bJamasSeDistrae || m_bSiempreNervioso || m_modo == 2 || m_modo == 5 || m_modo == 7 || Ocupado() ||
        !EnAccion()) {
        plat::Traza("Soldado %s: no se deja distraer por %s", m_pBicho->GetNombre(), unidad->GetNombre());
        unidad->RecibeMensaje(MSG_DISTRACCION_RECHAZADA, nullptr);
        return;
    }
    plat::Traza("Soldado %s: distraido por %s", m_pBicho->GetNombre(), unidad->GetNombre());
    m_pActs->StartMirarDistraido(unidad);
}

void ComporAlemanScript::RecibeMensaje(int32_t codigo, void* datos) {
    const CMensajeSoldado* fila = FindMensajeSoldado(codigo);
    if (!fila) {
        plat::Traza("Soldado %s: el mensaje %d no es suyo", m_pBicho ? m_pBicho->GetNombre() : "", codigo);
        return;
    }
    // Known and let pass: the table says why.
    if (!fila->atiende) return;
    if (RecibeMensajeConsulta(codigo, datos)) return;
    if (RecibeMensajeScript(codigo, datos)) return;
    if (codigo == 50 && m_pParacaidista) m_pParacaidista->RecibeEvento(uint32_t(reinterpret_cast<uintptr_t>(datos)));
    if (codigo == MSG_IMPACTO) {
        Impacto(datos);
        return;
    }
    m_muerte.RecibeMensaje(codigo, datos);
    // An object given, taken or set down changes what he can fire.
    if (codigo >= 148 && codigo <= 150) {
        m_disparo.RecibeMensaje(codigo, static_cast<CBicho*>(datos));
        return;
    }
    if (codigo == MSG_CUCHILLO_ENCIMA) {
        m_portadorCuchillo.Set(static_cast<CBicho*>(datos));
        return;
    }
    if (codigo == MSG_CUCHILLO_FUERA) {
        m_portadorCuchillo.Set(nullptr);
        return;
    }
    if (codigo == MensajeSentidos::SENALA_ENEMIGO && datos && datos == m_portadorCuchillo.Get()) return;
    // A dead soldier is neither stunned nor poisoned any more.
    const bool vivo = m_modo != 4 && !m_muerte.IsMuerto();
    switch (vivo ? codigo : 0) {
    case 144:
        // Stunned by a blow: the data is how much longer than the fall he stays down.
        if (!Ocupado() || (m_flags & (1u << 9)))
            m_pActs->StartAtontado(datos ? *static_cast<const int32_t*>(datos) : 0);
        break;
    case 249:
        m_pActs->StartAtontado(datos ? *static_cast<const int32_t*>(datos) : 0);
        break;
    case MSG_TROPIEZA:
        // A rope across his way throws him down, once: the rope trips him every tick he stands in it.
        if (m_modo != 10 && IsDerribable()) {
            plat::Traza("Soldado %s: tropieza con una cuerda", m_pBicho->GetNombre());
            m_pActs->StartAtontado(0);
        }
        break;
    case MSG_DISTRAIDO:
        AtiendeDistraccion(static_cast<CBicho*>(datos));
        break;
    case MSG_DISTRAIDO_VE_A_PUNTO:
    case MSG_DISTRAIDO_MIRA_PUNTO:
        // Only a soldier listening to the unit (activity 3) takes where it points.
        if (datos) {
            const auto* p = static_cast<const CPuntoDistraccion*>(datos);
            m_pActs->PideDistraido(codigo == MSG_DISTRAIDO_VE_A_PUNTO ? CActividadesSoldado::PETICION_IR
                                                                      : CActividadesSoldado::PETICION_MIRAR,
                                   p->pos, p->sector);
        }
        break;
    case MSG_EMPUJON:
        // Pushed over: down like a knock-out, for the push's time, falling the pushed way.
        if (!Ocupado() || (m_flags & FL_EMPUJADO)) {
            m_flags |= FL_EMPUJADO;
            plat::Traza("Soldado %s: empujado", m_pBicho->GetNombre());
            m_pActs->StartAtontado(m_pActs->TiempoEmpujado());
        }
        break;

    case 214:
        // One dose from a syringe: the data is the unit that injected it.
        m_pActs->RecibeDosis(static_cast<CBicho*>(datos));
        break;
    case 24:
    case 112:
    case 113:
    case 114:
    case 115:
        m_pActs->RecibeMensajeOcio(codigo, datos);
        break;
    default:
        break;
    }
    if (!m_pSentidos) return;
    switch (codigo) {
    case 2:
        m_pSentidos->DescartaAvisosRuido();
        break;
    case MensajeSentidos::SENALA_ENEMIGO:
        if (EnAccion() && !Ocupado() && datos) m_pSentidos->RecibeMensaje(codigo, datos);
        break;
    case MensajeSentidos::INTERES:
    case MensajeSentidos::AVISO_206:
    case MensajeSentidos::AVISO_207:
    case MensajeSentidos::AVISO_208:
    case MensajeSentidos::AVISO_209:
        if (EnAccion()) m_pSentidos->RecibeMensaje(codigo, datos);
        break;
    case MensajeSentidos::LLAMADA:
    case MensajeSentidos::LLAMADA_VALOR:
        m_pSentidos->RecibeMensaje(codigo, datos);
        break;
    case 145:
        // Tied while knocked out: sensing stops and what he had in mind is forgotten.
        m_pActs->StartAtado(0);
        break;
    case 146:
        m_pActs->Despierta();
        break;
    case 158:
        // The point to run to: x, y, z.
        if (datos) m_pActs->StartCorrerA(static_cast<const float*>(datos));
        break;
    case 265:
        m_pActs->MarcadorDisparado();
        break;
    case 167:
    case 215:
        if (EnAccion()) m_pActs->StartPausa();
        break;
    case 169:
    case 170:
        m_pSentidos->SetIgnorado(static_cast<CBicho*>(datos), codigo == 169);
        break;
    case 271:
    case 272:
        if (m_rol == ROL_FRANCOTIRADOR) m_pSentidos->SetModoVista(codigo == 271 ? 2 : 0);
        break;
    default:
        break;
    }
}
