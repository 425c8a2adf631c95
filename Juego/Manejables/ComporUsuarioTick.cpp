// The player unit's tick: its state machine, the current action and the queued order, its meters,
// idle fidgets, noise, watched objects and linked entity, and the record the interface reads.
#include "Juego/AccionesUsuario/AUEsconderse.h"
#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "Juego/AccionesUsuario/TiposAccion.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Componentes/CComponenteMuerte.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Geometria/CGestorZonasMapa.h"
#include "Juego/Geometria/PruebasSegmento.h"
#include "Juego/Manejables/CapacidadesUnidad.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InventarioUsuario.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Manejables/LecturaUnidad.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"

#include <utility>

void SueltaAlMorir(CBicho* bicho);

namespace {

constexpr int32_t kCausaAhogado = 24;

// Mines near the unit flash for it (message 238), the others stop (239): its "FLASHEA_MINAS".
void FlasheaMinas(CBicho* unidad) {
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    const float* p = unidad->GetPosicion();
    const int32_t escenario = unidad->GetEscenario();
    CIteradorLista<CBicho*> it;
    for (it.Begin(&mundo->GetBichos().GetElementos(), true); !it.IsFin(); it.Next()) {
        CBicho* m = it.GetActual();
        if (!m || (m->GetTipoObjeto() != TPB_MINA && m->GetTipoObjeto() != TPB_MINACONTRACARRO)) continue;
        const float* q = m->GetPosicion();
        const float dx = q[0] - p[0], dy = q[1] - p[1], dz = q[2] - p[2];
        const bool cerca = m->GetEscenario() == escenario && dx * dx + dy * dy + dz * dz < 10000.0f;
        m->RecibeMensaje(cerca ? 238 : 239, unidad);
    }
}

} // namespace

bool ComporUsuario::IsMuertoOInconsciente() const {
    // A dying unit is already out of play.
    return !m_pBicho || !m_pBicho->EstaVivo() || (m_pBicho->GetFlags(10) & 0x10u) ||
           (m_pBicho->GetFlags(11) & EST_INACTIVO2);
}

int32_t ComporUsuario::GetEstadoMuerte() const {
    return m_pBicho && (!m_pBicho->EstaVivo() || (m_pBicho->GetFlags(11) & EST_INACTIVO2)) ? 2 : 1;
}

bool ComporUsuario::HeridoDeMuerte() const {
    if (!m_pBicho->EstaVivo()) return true;
    return m_pMuerte ? m_pMuerte->GetEstadoSalud() == 2 : m_pBicho->GetVida() < 1;
}

void ComporUsuario::PlayAnimacionNombre(const char* nombre) {
    const int32_t a = IndexOfAnimacion(nombre);
    if (a < 0) return;
    PlayAnimacion(a);
    m_bAnimacion = 1;
    if (m_pBicho) plat::Traza("ANIM %s: %s", m_pBicho->GetNombre(), nombre);
}

void ComporUsuario::ParaAnimacionPropia() {
    if (!IsMuertoOInconsciente()) StopAnimacion();
    m_bAnimacion = 0;
}

void ComporUsuario::SetEstado(int32_t estado) {
    auto finAccion27 = [this] {
        CAccionUsuario* a = FindAccionTipo(FindTipoAccion("AUMirarPorTransfer"));
        if (a && a->IsActiva()) a->End(FIN_ORDEN_CORRER);
    };
    const int32_t postura = m_postura.GetModo();
    switch (estado) {
    case ESTADO_INICIAL:
        m_estado = estado;
        break;
    case ESTADO_EN_VEHICULO:
        if (!m_bEmpiezaAtado)
            StartAccionInterna(FindAccionTipo(FindTipoAccion("AUUsarVehiculo")), 236, nullptr);
        m_estado = estado;
        break;
    case ESTADO_NORMAL:
        if (m_estado == ESTADO_SCRIPT && !IsMuertoOInconsciente()) ParaAnimacionPropia();
        StopScript();
        m_estado = estado;
        break;
    case ESTADO_ENLAZADO:
    case ESTADO_ENLAZADO2:
        if ((estado == ESTADO_ENLAZADO ? m_guardados.enlazado : m_guardados.enlazado2) != nullptr) {
            StopScript();
            m_estado = estado;
        }
        break;
    case ESTADO_BORRACHO:
    case ESTADO_ATONTADO:
        if (m_estado == estado) {
            if (estado == ESTADO_ATONTADO) PlayAnimacionNombre("SER_EMPUJADO_TUMB");
            break;
        }
        m_bAnimacion = 0;
        EndAccionActual(FIN_ORDEN_CORRER);
        finAccion27();
        if (estado == ESTADO_BORRACHO) StopScript();
        if (estado == ESTADO_BORRACHO) {
            if (postura == 0) PlayAnimacionNombre("TAMBALEO_BORRACHO");
            if (postura == 2) PlayAnimacionNombre("TAMBALEO_BORRACHO_TUMB");
        } else {
            PlayAnimacionNombre(postura == 0 ? "CAER_ATONTADO" : "CAER_ATONTADO_TUMB");
            if (m_pGestor) m_pGestor->RunCambiarPosturaASaco(2, nullptr);
        }
        m_estado = estado;
        break;
    case ESTADO_ATADO:
    case ESTADO_OCULTO:
        if (m_estado == estado) break;
        m_bAnimacion = 0;
        EndAccionActual(FIN_ORDEN_CORRER);
        StopScript();
        if (estado == ESTADO_ATADO) {
            PlayAnimacionNombre("SER_ATADO");
            if (m_pBicho) m_pBicho->Flags(3) |= 0x8000000u;
        } else {
            if (m_pBicho) {
                m_pBicho->SetPintable(0);
                // Out of every world list it is in, which it rejoins when the countdown ends; but it
                // keeps its tick, or the countdown would never run.
                m_guardados.listaRecordada = m_pBicho->m_categoriasMundo & ~CMundo::CAT_EJEC;
                if (CMundo* mundo = GetMundo()) mundo->RemoveBichoListas(m_pBicho, m_guardados.listaRecordada);
                plat::Traza("Usuario %s: oculto (listas 0x%x)", m_pBicho->GetNombre(),
                            unsigned(m_guardados.listaRecordada));
            }
            m_cuentaOculto = kTicksOculto;
        }
        m_estado = estado;
        break;
    case ESTADO_SCRIPT:
        EndAccionActual(FIN_ORDEN_CORRER);
        finAccion27();
        m_estado = estado;
        break;
    default:
        break;
    }
}

void ComporUsuario::EndAccionActual(int32_t modo) {
    if (!m_pAccionActual) return;
    if (m_pAccionActual->IsActiva()) m_pAccionActual->End(modo);
    if (!m_pAccionActual->IsActiva()) {
        TrazaFinEnCurso("interrumpida", m_pAccionActual->GetResultado());
        m_pAccionActual = nullptr;
    }
}

void ComporUsuario::ActualizaInfo() {
    // The placed bombs' list outlives the rebuild: a bomb is listed and renumbered once.
    std::vector<CBicho*> colocadas = std::move(m_info.bombasColocadas);
    m_info.Clear();
    m_info.bombasColocadas = std::move(colocadas);
    InfoManejable::CBloque& b = m_info.bloque;
    if (m_bOcupado) b.flagsEstado |= 0x2000u;
    if (m_pGestor && (m_pGestor->GetEstado() == 1 || (GetSituacion() == 13 && m_pBicho->GetMotor() &&
                                                      m_pBicho->GetMotor()->GetEstado() == 1)))
        b.flagsEstado |= 0x80u;
    for (CAccionUsuario* a : m_acciones)
        a->TakeResultado(&m_info);
    // What the unit can do with what it carries, and the badge of one that distracts by rank.
    const uint64_t capacidades = GetCapacidadesUnidad(m_pBicho);
    b.equipo[0] |= uint32_t(capacidades);
    b.equipo[1] |= uint32_t(capacidades >> 32);
    // An action that shows what the unit does hides the plain movement.
    if (b.flagsUso != 0) b.flagsEstado &= ~0x80u;
    if (m_flags & 0x1000u) b.flagsEstado |= 0x1000u;
    if (m_pTransportado) b.flagsEstado2 |= 0x200000u;
    // A meter the unit does not have reads full.
    // A restored meter past any sense (a maximum next to zero) saturates rather than overflow the integer.
    auto porcentaje = [](float v, float max) {
        if (max == 0.0f) return 100;
        const float p = v / max * 100.0f;
        return p >= 1.0e9f ? 1000000000 : p <= -1.0e9f ? -1000000000 : p == p ? int32_t(p) : 0;
    };
    b.porcentajeOxigeno = porcentaje(m_oxigeno, m_oxigenoMax);
    b.porcentajeEsfuerzo = porcentaje(m_esfuerzo, m_esfuerzoMax);
    b.porcentajeFrio = porcentaje(m_frio, m_capacidadFrio);
    if (m_pArma && m_pArma->IsInit()) {
        CInfoArma arma;
        m_pArma->FillInfoManejable(&arma);
        b.flagsEstado |= arma.flags;
        // The rounds the fire tests read: the hand weapons' totals (the sniper rifle's are its action's).
        for (int32_t k = 0; k < InfoManejable::CPublicado::MUN_RIFLE_FRANCO; ++k)
            m_info.publicado.municion[k] = arma.municion[k];
        if (m_pArma->IsDesenfundada()) b.flagsEstado |= 0x20000000u;
    }
    if (m_estado == ESTADO_ENLAZADO) m_info.bichoEnlazado = m_guardados.enlazado;
    if (IsModoAgresivo()) {
        b.flagsEstado2 |= 0x80000u;
        if (CBicho* o = m_guardados.objetivoAgresivo) b.tipoObjetivoAgresivo = o->GetTipoObjeto();
    }
    if (m_bModoAgresivo) b.flagsUnidad |= 0x4000u;
    if (m_bDisparaDesdeVehiculo) b.flagsUnidad |= 0x4000000u;
    // Portrait codes: 8 for a fallen unit, 4 for one hit this tick or short of air.
    const bool caido = IsMuertoOInconsciente();
    b.retrato[0] = b.retrato[1] = caido ? 8 : 0;
    if (!caido && (m_guardados.golpeadoTick || (m_oxigenoMax > 0.0f && m_oxigeno <= 0.0f))) b.retrato[1] = 4;
    m_info.codigoAccion = m_tipoUltimaAccion;
}

void ComporUsuario::TickAccion(bool ocio) {
    if (m_verboEnCurso) ++m_ticksEnCurso;
    if (m_pAccionActual && m_pAccionActual->IsActiva()) {
        m_pAccionActual->Tick();
        if (!m_pAccionActual->IsActiva()) OnAccionTerminada();
    } else if (m_pAccionActual) {
        OnAccionTerminada();
    } else if (IsVerboPostura(m_verboEnCurso) && m_pGestor) {
        // A posture order without an action of its own ends with the movement manager's program.
        const int32_t e = m_pGestor->GetEstado();
        if (e != GESTOR_EN_MARCHA) {
            TrazaFinEnCurso(e == GESTOR_CUMPLIDO ? "hecha" : "fallida", e == GESTOR_CUMPLIDO ? 0 : 1);
            MarcaOcioso(true);
        }
    } else if (ocio) {
        MarcaOcioso(true);
    }
}

void ComporUsuario::TickCuentaEstado() {
    if (m_estado == ESTADO_BORRACHO || m_estado == ESTADO_ATONTADO) {
        if (--m_cuentaAtontado > 0) return;
        if (m_estado == ESTADO_ATONTADO) {
            m_postura.SetModo(0, nullptr);
            if (m_pGestor) m_pGestor->RunCambiarPosturaASaco(0, nullptr);
            PlayAnimacionNombre("DESPERTAR_DE_ATONTADO");
        }
        m_estado = ESTADO_NORMAL;
    } else if (m_estado == ESTADO_OCULTO) {
        if (--m_cuentaOculto > 0) return;
        if (m_pBicho) {
            m_pBicho->SetPintable(1);
            if (CMundo* mundo = GetMundo())
                mundo->AddBichoListas(m_pBicho, uint32_t(m_guardados.listaRecordada) & 0xFFFFu);
            plat::Traza("Usuario %s: reaparece (listas 0x%x)", m_pBicho->GetNombre(),
                        unsigned(m_guardados.listaRecordada));
        }
        m_guardados.listaRecordada = 0;
        m_estado = ESTADO_NORMAL;
    }
}

void ComporUsuario::RefrescaOcupado(bool soloPrograma) {
    if (!m_bOcupado || !m_pGestor) return;
    if (soloPrograma ? m_pGestor->IsProgramaAcabado() : m_pGestor->IsProgramaAcabado() && !m_pAccionActual)
        m_bOcupado = 0;
}

void ComporUsuario::TickAnimacion() {
    if (m_estadoAnimacion == 1 && --m_framesAnimacion <= 0) m_estadoAnimacion = 2;
    if (m_bAnimacion && m_estadoAnimacion != 1) {
        StopAnimacion();
        m_bAnimacion = 0;
    }
}

// Oxygen under water and effort on ladders, cables, poles and walls.
void ComporUsuario::TickMedidores() {
    const int32_t s = GetSituacion();
    if (s == 6) {
        if (m_oxigeno > 0.0f) m_oxigeno = m_oxigeno - 1.0f > 0.0f ? m_oxigeno - 1.0f : 0.0f;
        // Only the count's step of six matters, so it turns over there instead of running on.
        if (m_oxigeno <= 0.0f && (m_guardados.cuentaAhogo = m_guardados.cuentaAhogo % 6 + 1) == 6) {
            CDatosImpacto d;
            d.fuente = m_pBicho;
            d.causa.Set(kCausaAhogado, -1, m_pBicho);
            for (int i = 0; i < 3; ++i)
                d.pos[i] = m_pBicho->GetPosicion()[i];
            d.sector = m_pBicho->GetSector();
            m_pBicho->RecibeMensaje(MSG_IMPACTO, &d);
        }
    } else {
        m_guardados.cuentaAhogo = 0;
        m_oxigeno = m_oxigeno + 1.0f < m_oxigenoMax ? m_oxigeno + 1.0f : m_oxigenoMax;
    }
    const bool esfuerzo = s == 2 || s == 3 || s == 20 || s == 22 || s == 36 || s == 37 || s == 41 ||
                          (s == 43 && (m_info.flagsEstado2 & 0x10000u));
    if (esfuerzo && m_esfuerzoInicial != -1.0f) {
        if (m_esfuerzo > 0.0f) {
            m_info.bloque.retrato[0] = m_info.bloque.retrato[1] = 3;
        } else {
            m_esfuerzo = 0.0f;
            m_pBicho->RecibeMensaje(176, nullptr);
        }
    } else if (!esfuerzo) {
        m_esfuerzo = m_esfuerzo + 1.0f < m_esfuerzoMax ? m_esfuerzo + 1.0f : m_esfuerzoMax;
    }
}

void ComporUsuario::TickOcio() {
    if (m_cuentaOcio <= m_umbralOcio) {
        ++m_cuentaOcio;
        return;
    }
    CMotor* motor = m_pBicho->GetMotor();
    const bool quieto = m_estadoAnimacion != 1 && m_estadoImpacto != 1 &&
                        !(motor && motor->GetEstado() == 1) && !m_bOcupado &&
                        !(m_pAccionActual && m_pAccionActual->IsActiva()) &&
                        !(m_pBicho->GetFlags(3) & 0x20u) && !(m_flags & 0x80u) && GetSituacion() == 1 &&
                        !(m_pBicho->GetFlags(4) & (0x4u | 0x20u)) && !IsModoAgresivo();
    if (!quieto) return;
    PlayAnimacionNombre("INQUIETO");
    m_cuentaOcio = 0;
}

void ComporUsuario::TickEnlazado() {
    CBicho* e = m_guardados.enlazado;
    if (!e) return;
    if (!e->EstaVivo() || (e->GetFlags(10) & 0x10u) || (e->GetFlags(3) & 0x8000000u)) {
        m_guardados.enlazado = nullptr;
        m_estado = ESTADO_NORMAL;
        return;
    }
    e->RecibeMensaje(84, m_pBicho);
}

void ComporUsuario::TickReferencias() {
    const CContenedorItems* inv = m_pBicho->GetInventario();
    for (int i = 0; i < 3; ++i) {
        CBicho* o = m_guardados.refs[i].Get();
        if (!o || !inv || !inv->FindEntrada(o)) {
            m_guardados.retenciones[i] = 0;
            continue;
        }
        if (++m_guardados.retenciones[i] < kRetencion[i]) continue;
        m_guardados.retenciones[i] = 0;
        o->RecibeMensaje(279, m_pBicho);
    }
}

void ComporUsuario::TickRuido() {
    if (--m_guardados.cuentaRuido > 0) return;
    m_guardados.cuentaRuido = kTicksRuido;
    CMundo* mundo = GetMundo();
    IGestorRuidos* ruidos = mundo ? mundo->GetGestorRuidos() : nullptr;
    if (ruidos && m_pBicho->GetSector())
        ruidos->AddRuidoTipo(17, 150.0f, m_pBicho->GetPosicion(), m_pBicho->GetSector(), m_pBicho, 0);
}

void ComporUsuario::TickVistaDramatica() {
    if (!m_guardados.vistaAbierta) return;
    // The view stays while the count before this tick was 2 or more.
    if (m_guardados.vistaCuenta-- >= 2) return;
    CierraVistaDramatica();
}

void ComporUsuario::TickPrimero() {
    if (m_pBicho->GetPadre() && !m_bEmpiezaAtado) {
        SetEstado(ESTADO_EN_VEHICULO);
        return;
    }
    EmpiezaEscondido();
    SetEstado(ESTADO_NORMAL);
}

// A unit the mission starts in a hiding place is put at the place and inside it before its first order.
// The place's name is wanted on the first tick only.
void ComporUsuario::EmpiezaEscondido() {
    if (!m_esconditeInicial[0]) return;
    CMundo* mundo = GetMundo();
    CBicho* e = mundo ? mundo->FindBicho(m_esconditeInicial) : nullptr;
    const int32_t tipo = e ? e->GetTipoObjeto() : 0;
    CAccionUsuario* accion = FindAccionTipo(FindTipoAccion("AUEsconderse"));
    if (!e || (tipo != TPB_ESCONDITE && tipo != TPB_ESCONDITEFOSA && tipo != TPB_ASIENTOESCONDITE) || !accion) {
        plat::Traza("ERROR: %s empieza en el escondite %s, que no hay o en el que no sabe esconderse",
                    m_pBicho->GetNombre(), m_esconditeInicial);
    } else {
        m_pBicho->SetPosicionYSector(e->GetEscenario(), e->GetPosicion(), e->GetSector());
        StartAccionInterna(accion, MSG_EMPIEZA_ESCONDIDO, e);
    }
    m_esconditeInicial[0] = 0;
}

void ComporUsuario::FinImpacto() {
    m_guardados.golpeadoTick = 1;
    m_estadoImpacto = m_pMuerte && m_pMuerte->GetEstado() == CComponenteMuerte::ASENTADO ? 2 : 1;
    if (!HeridoDeMuerte()) return;
    m_pBicho->Flags(1) &= ~(0x2u | 0x4u | 0x8000u | 0x10000u);
    SalModoAgresivo(false);
    // An action that ended itself on the hit still has its end line to say.
    if (m_pAccionActual) EndAccionActual(FIN_MUERTE);
    m_ordenEnCola = COrdenBicho();
    OlvidaAtenciones();
    SueltaBandera();
    // A death settled on the hit itself never reaches the tick's death step: let go here too.
    SueltaAlMorir(m_pBicho);
}

// The death component plays out the hit; once it has, a killed unit lets go of what it held.
void ComporUsuario::TickMuerte() {
    if (m_pMuerte) m_pMuerte->Update();
    if (m_estadoImpacto != 1 || (m_pMuerte && m_pMuerte->GetEstado() == CComponenteMuerte::EN_CURSO)) return;
    m_estadoImpacto = 2;
    if (!HeridoDeMuerte()) return;
    OlvidaAtenciones();
    SueltaBandera();
    // An action that ended itself on the hit still has its end line to say.
    if (m_pAccionActual) EndAccionActual(FIN_MUERTE);
    m_ordenEnCola = COrdenBicho();
    CierraVistaDramatica();
    SueltaAlMorir(m_pBicho);
}

// A look set on the unit and on its dummy, the second body it shows at a window or a passage.
void ComporUsuario::PonAspecto(CBicho* b, int32_t aspecto) {
    b->SetAspecto(aspecto);
    CDummy* d = GetDummyBicho(b);
    if (!d) return;
    if (d->animador2d) d->animador2d->SetAspecto(aspecto);
    if (!d->animador) return;
    if (aspecto == 0)
        d->animador->RestauraAspecto();
    else
        d->animador->SetAspectoGeometria(aspecto);
}

// Out of a hiding place a unit that draws attention is suspicious again.
void ComporUsuario::TickSospecha() {
    uint32_t& deteccion = m_pBicho->Flags(3);
    if ((deteccion & 0x20u) && m_bLlamativo) deteccion = (deteccion & ~0x20u) | 0x2u;
}

// A prisoner's suit passes unnoticed only inside its prison zone, and not while either of the two status
// bits the actions raise on the unit's record for what gives a prisoner away is up.
void ComporUsuario::TickZonaPrision() {
    const int32_t zona = m_guardados.zonaMapa;
    if (zona == -1) return;
    const bool dentro = g_pGestorZonasMapa && g_pGestorZonasMapa->IsBichoEnZona(m_pBicho, zona) &&
                        !(m_info.bloque.flagsEstado & (0x8000u | 0x20000u));
    uint32_t& deteccion = m_pBicho->Flags(3);
    deteccion = dentro ? (deteccion & ~0x2u) : (deteccion | 0x2u);
}

void ComporUsuario::Tick() {
    if (!m_pBicho) return;
    CDatosGuardados& g = m_guardados;
    // A suit taken off in sight: the disguise flickers off over six phases of 4 ticks.
    auto quitaTrajeAVista = [this, &g] {
        const CDatosTrajeMapa* d = GetTrajeVestido();
        const int32_t aspecto = d ? d->aspecto : 0;
        plat::Traza("Usuario %s: se quita el traje a la vista", m_pBicho->GetNombre());
        QuitaTraje();
        g.parpadeoActivo = 1;
        g.parpadeoCuenta = kTicksParpadeo;
        g.parpadeoFases = kFasesParpadeo;
        g.parpadeoAspecto = aspecto;
    };
    // A worn uniform seen by a side while a weapon is drawn gives the unit away.
    auto tickTraje = [this, &quitaTrajeAVista] {
        const CDatosTrajeMapa* d = GetTrajeVestido();
        if (!d || d->tipoTraje != CDatosTrajeMapa::UNIFORME) return;
        const CBicho* visto = m_pBicho->GetPortador() ? m_pBicho->GetPortador() : m_pBicho;
        // Bits 8 and up of the sighting word: seen by a side.
        if ((m_info.bloque.flagsEstado & 0x20000000u) && (visto->m_avistamientos & 0xFF00u))
            quitaTrajeAVista();
        else if (m_bExpertoDisfraces)
            m_pBicho->Flags(lectura::PALABRA_CONDICION) |= 0x200000u;
    };
    auto tickParpadeo = [this, &g] {
        if (!g.parpadeoActivo || --g.parpadeoCuenta > 0) return;
        g.parpadeoCuenta = kTicksParpadeo;
        // The allied snow suit's look stays under the flicker.
        const int32_t fondo = (m_flags & 0x40u) ? g.aspectoNieve : 0;
        if (--g.parpadeoFases <= 0) {
            g.parpadeoActivo = 0;
            PonAspecto(m_pBicho, fondo);
            return;
        }
        PonAspecto(m_pBicho, (g.parpadeoFases & 1) ? g.parpadeoAspecto : fondo);
    };
    const bool vivo = GetEstadoMuerte() == 1;
    // The enemy's sight knows a living player's unit by this category bit; a dying or dead one is a body.
    if (vivo)
        m_pBicho->Flags(1) |= CATEGORIA_RECONOCIBLE;
    else
        m_pBicho->Flags(1) &= ~CATEGORIA_RECONOCIBLE;
    TickMuerte();
    const bool caido = IsMuertoOInconsciente();
    if (caido && IsModoAgresivo()) SalModoAgresivo(true);
    if (!vivo && m_pAccionActual) {
        EndAccionActual(FIN_MUERTE);
        m_ordenEnCola = COrdenBicho();
    }
    if (m_pGestor) m_pGestor->Update();
    // A fallen unit's record still refreshes, so that the terminal shows its portrait as fallen.
    if (caido) ActualizaInfo();
    if (!caido) {
        TickRuido();
        TickReferencias();
        TickEnlazado();
        switch (m_estado) {
        case ESTADO_INICIAL:
            TickPrimero();
            break;
        case ESTADO_EN_VEHICULO:
            ActualizaInfo();
            break;
        case ESTADO_NORMAL:
            ActualizaInfo();
            tickTraje();
            TickMedidores();
            RefrescaOcupado(false);
            TickAccion(true);
            TickAnimacion();
            TickOcio();
            if (m_pArma) m_pArma->Update();
            if ((m_pBicho->GetFlags(10) & 0x80000u) && GetSituacion() == 5 && !m_pAccionActual)
                StartAccionInterna(FindAccionTipo(FindTipoAccion("AUBucear")), 217, nullptr);
            TickSospecha();
            TickZonaPrision();
            GastaTraje(*this, m_pBicho, m_guardados.traje);
            tickParpadeo();
            TickAgresivo();
            if (m_pGestor && m_pGestor->GetEstado() != 1) m_flags &= ~0x80u;
            break;
        case ESTADO_ENLAZADO:
        case ESTADO_ENLAZADO2:
            ActualizaInfo();
            tickTraje();
            RefrescaOcupado(false);
            TickAccion(false);
            TickAnimacion();
            if (m_pArma) m_pArma->Update();
            GastaTraje(*this, m_pBicho, m_guardados.traje);
            tickParpadeo();
            break;
        case ESTADO_BORRACHO:
        case ESTADO_ATONTADO:
        case ESTADO_ATADO:
        case ESTADO_OCULTO:
            ActualizaInfo();
            tickTraje();
            RefrescaOcupado(true);
            TickAccion(false);
            TickAnimacion();
            if (m_pArma) m_pArma->Update();
            GastaTraje(*this, m_pBicho, m_guardados.traje);
            tickParpadeo();
            TickCuentaEstado();
            break;
        case ESTADO_SCRIPT:
            ActualizaInfo();
            RefrescaOcupado(false);
            TickAnimacion();
            TickScript();
            TickAgresivo();
            break;
        default:
            break;
        }
    }
    if (m_bFlasheaMinas) FlasheaMinas(m_pBicho);
    TickVistaDramatica();
    TickParacaidas();
    m_guardados.golpeadoTick = 0;
}
