// The player unit's messages and orders: which verbs the behaviour carries out itself, how an order
// reaches, queues behind or replaces the running user action, and the trace lines every order leaves.
#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "Juego/AccionesUsuario/TiposAccion.h"
#include "Juego/Contratos/VozBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Ordenes/GrabacionOrden.h"
#include "Plataforma/Traza.h"

#include <cmath>
#include <cstdio>

namespace {

bool IsVerboDisparo(int32_t v) {
    return v == 5 || v == 6 || v == 8 || v == 9 || v == 11 || v == 12 || (v >= 17 && v <= 19) ||
           (v >= 150 && v <= 152) || (v >= 210 && v <= 212) || (v >= 219 && v <= 221) ||
           (v >= 229 && v <= 231) || (v >= 320 && v <= 322);
}

// Hand-overs and the being-examined marks act whatever the unit's state.
bool IsVerboEntrega(int32_t v) {
    return (v >= 51 && v <= 60) || v == 298 || v == 299;
}

// The order's target as the trace shows it: a point with its sector, a unit, or nothing.
void DescribeObjetivo(const COrdenBicho& o, char* texto, size_t tam) {
    const CVerboOrden* v = CVerboOrden::Get(o.Verbo);
    const int32_t tipo = v ? v->tipoArgumento : 0;
    if (tipo == 1) {
        int32_t numero = -1, escenario = -1;
        if (CSector* s = o.GetRef<CSector>(3)) GetServiciosMundo()->GetRefSector(s, &numero, &escenario);
        const CPunto3D p = o.GetPunto(0);
        std::snprintf(texto, tam, "(%.1f, %.1f, %.1f) sector %d/%d", double(p.x), double(p.y), double(p.z),
                      numero, escenario);
    } else if (tipo == 2 || tipo == 13 || tipo == 14 || tipo == 15 || tipo == 18) {
        const CBicho* b = o.GetRef<CBicho>(0);
        std::snprintf(texto, tam, "%s", b ? b->GetNombre() : "-");
    } else {
        std::snprintf(texto, tam, "-");
    }
}

} // namespace

void ComporUsuario::TrazaToma(const COrdenBicho& orden) {
    char objetivo[96];
    DescribeObjetivo(orden, objetivo, sizeof(objetivo));
    plat::Traza("ORDEN %s: toma %s a %s%s", m_pBicho ? m_pBicho->GetNombre() : "?",
                CVerboOrden::GetNombre(orden.Verbo), objetivo, orden.Correr ? " corriendo" : "");
}

void ComporUsuario::TrazaFin(int32_t verbo, const char* resultado, int32_t codigo) {
    if (!m_pBicho) return;
    const float* p = m_pBicho->GetPosicion();
    plat::Traza("ORDEN %s: fin %s %s (%d) en (%.1f, %.1f, %.1f) tras %d ticks", m_pBicho->GetNombre(),
                CVerboOrden::GetNombre(verbo), resultado, codigo, double(p[0]), double(p[1]), double(p[2]),
                verbo == m_verboEnCurso ? m_ticksEnCurso : 0);
}

void ComporUsuario::TrazaFinEnCurso(const char* resultado, int32_t codigo) {
    if (!m_verboEnCurso) return;
    TrazaFin(m_verboEnCurso, resultado, codigo);
    m_verboEnCurso = 0;
}

void ComporUsuario::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    if (!m_pBicho->EstaVivo()) {
        // A dead unit still hands over what it carries.
        if (codigo == MSG_ORDEN && datos) RunOrden(*static_cast<const COrdenBicho*>(datos));
        return;
    }
    switch (codigo) {
    case MSG_ORDEN: {
        if (!datos) return;
        const COrdenBicho& orden = *static_cast<const COrdenBicho*>(datos);
        if (m_estado >= ESTADO_BORRACHO && m_estado <= ESTADO_OCULTO && !IsVerboEntrega(orden.Verbo)) {
            TrazaToma(orden);
            TrazaFin(orden.Verbo, "ignorada", m_estado);
            return;
        }
        if (m_estado != ESTADO_ENLAZADO) m_estado = ESTADO_NORMAL;
        RunOrden(orden);
        return;
    }
    case MSG_IMPACTO:
        if (m_pAccionActual && m_pAccionActual->IsActiva() && m_pAccionActual->RecibeMensaje(codigo, datos))
            return;
        OnImpacto(datos);
        return;
    case 50:
        if (m_eventoManejable && uint32_t(reinterpret_cast<uintptr_t>(datos)) == m_eventoManejable &&
            !(m_pBicho->GetFlags(1) & 0x1u))
            m_pBicho->Flags(1) |= 0x1u | 0x10u;
        return;
    case 96:
        m_estado = ESTADO_NORMAL;
        return;
    case 110:
        return;
    case 133:
        m_pBicho->SetVida(m_pBicho->GetVidaMaxima());
        return;
    case 144:
    case 185:
    case 249:
        m_cuentaAtontado = codigo == 144 ? 375 : codigo == 185 ? 750 : 1500;
        SetEstado(ESTADO_ATONTADO);
        return;
    case 161:
        m_pBicho->Flags(3) &= ~0x2u;
        return;
    case 162:
        m_pBicho->Flags(3) |= 0x2u;
        return;
    case 179:
        SetEstado(ESTADO_OCULTO);
        return;
    default:
        if (m_pAccionActual) m_pAccionActual->RecibeMensaje(codigo, datos);
        return;
    }
}

void ComporUsuario::RunOrden(const COrdenBicho& orden) {
    m_ultimaOrden = orden;
    TrazaToma(orden);
    if (!CVerboOrden::Get(orden.Verbo)) {
        TrazaFin(orden.Verbo, "rechazada", 1);
        return;
    }
    const bool vivo = m_pBicho && m_pBicho->EstaVivo() && !(m_pBicho->GetFlags(10) & 0x10u);
    if (!vivo) {
        TrazaFin(orden.Verbo, "rechazada", 1);
        return;
    }
    switch (orden.Verbo) {
    case V_TELETRANSPORTATE_A_PUNTO:
        Teletransporta(orden);
        return;
    case V_LANZA_EVENTO:
        // The script's event sending belongs to the script; the order is carried out as a notice.
        TrazaFin(orden.Verbo, "hecha", 0);
        return;
    default:
        break;
    }
    // A tortured or tied unit takes no other order.
    if (m_pBicho->GetFlags(4) & (0x4u | 0x20u)) {
        TrazaFin(orden.Verbo, "rechazada", 1);
        return;
    }
    RunOrdenAccion(orden);
}

CAccionUsuario* ComporUsuario::FindAccionTipo(int32_t tipo) const {
    if (tipo <= 0) return nullptr;
    for (CAccionUsuario* a : m_acciones)
        if (a->GetTipo() == tipo) return a;
    return nullptr;
}

CAccionUsuario* ComporUsuario::FindAccionOrden(const COrdenBicho& orden) const {
    return FindAccionTipo(GetTipoAccionVerbo(orden.Verbo));
}

void ComporUsuario::RunOrdenAccion(const COrdenBicho& orden) {
    const int32_t modo = orden.Correr == 1 || IsVerboDisparo(orden.Verbo) ? FIN_ORDEN_CORRER : FIN_OTRA_ORDEN;
    CAccionUsuario* a = FindAccionOrden(orden);
    m_tipoUltimaAccion = a ? a->GetTipo() : 0;
    CAccionUsuario* c = m_pAccionActual;
    if (c && c->IsActiva()) {
        const int32_t verboAnterior = m_verboEnCurso;
        if (c->OnNuevaOrden(&orden)) {
            // The running action took it: the order it carried gives way to this one.
            if (verboAnterior) TrazaFin(verboAnterior, "sustituida", 0);
            m_verboEnCurso = orden.Verbo;
            m_ticksEnCurso = 0;
            if (!c->IsActiva()) {
                TrazaFinEnCurso(c->GetResultado() == CAccionUsuario::RESULTADO_FALLIDO ? "fallida" : "hecha",
                                c->GetResultadoFin());
                m_pAccionActual = nullptr;
                MarcaOcioso(true);
            }
            return;
        }
        if (!a || a == c) {
            TrazaFin(orden.Verbo, "descartada", 0);
            return;
        }
        if (!c->IsInterrumpible()) {
            const bool correr =
                orden.Verbo == V_VETE_A_PUNTO && orden.Correr == 1 && c->IsInterrumpiblePorCarrera();
            if (!correr) {
                if (orden.Verbo == V_VETE_A_PUNTO) {
                    if (m_ordenEnCola.Verbo) TrazaFin(m_ordenEnCola.Verbo, "sustituida", 0);
                    m_ordenEnCola = orden;
                    plat::Traza("ORDEN %s: en cola %s", m_pBicho->GetNombre(),
                                CVerboOrden::GetNombre(orden.Verbo));
                } else {
                    TrazaFin(orden.Verbo, "descartada", 0);
                }
                return;
            }
            if (c->GetTipo() == TIPO_AU_CAMBIAR_POSTURA) m_bOcupado = 0;
        }
        c->End(modo);
        if (c->IsActiva()) {
            if (m_ordenEnCola.Verbo) TrazaFin(m_ordenEnCola.Verbo, "sustituida", 0);
            m_ordenEnCola = orden;
            return;
        }
        TrazaFinEnCurso("interrumpida", c->GetResultadoFin());
        m_pAccionActual = nullptr;
        m_ordenEnCola = COrdenBicho();
        StartAccion(a, orden);
        return;
    }
    m_pAccionActual = nullptr;
    if (a) {
        StartAccion(a, orden);
    } else {
        MarcaOcioso(true);
        TrazaFin(orden.Verbo, "sin accion", 0);
    }
}

void ComporUsuario::StartAccion(CAccionUsuario* accion, const COrdenBicho& orden) {
    if (orden.Verbo == V_GIRA_SOBRE_TI_MISMO) {
        GiraSobreSiMismo(orden);
        return;
    }
    if (!accion) return;
    m_bAnimacion = 0;
    MarcaOcioso(false);
    if (IsVerboConParadaMotor(orden.Verbo) && m_pBicho && m_pBicho->GetMotor())
        m_pBicho->GetMotor()->StopEspecial();
    m_verboEnCurso = orden.Verbo;
    m_ticksEnCurso = 0;
    accion->Start(&orden);
    if (accion->IsActiva()) {
        m_pAccionActual = accion;
        return;
    }
    // Finished or failed inside its start: the order ends here.
    TrazaFinEnCurso(accion->GetResultado() == CAccionUsuario::RESULTADO_FALLIDO ? "fallida" : "hecha",
                    accion->GetResultadoFin());
}

void ComporUsuario::OnAccionTerminada() {
    if (m_pAccionActual)
        TrazaFinEnCurso(m_pAccionActual->GetResultado() == CAccionUsuario::RESULTADO_FALLIDO ? "fallida"
                                                                                             : "terminada",
                        m_pAccionActual->GetResultadoFin());
    m_pAccionActual = nullptr;
    if (m_ordenEnCola.Verbo) {
        const COrdenBicho orden = m_ordenEnCola;
        m_ordenEnCola = COrdenBicho();
        if (CAccionUsuario* a = FindAccionOrden(orden))
            StartAccion(a, orden);
        else
            MarcaOcioso(true);
        return;
    }
    MarcaOcioso(true);
}

void ComporUsuario::EndOrden(CBicho* bicho, int32_t voz) {
    if (bicho && GetEstadoMuerte() == 1) PlayVozBicho(bicho, voz);
    m_ultimaOrden = COrdenBicho();
}

void ComporUsuario::Teletransporta(const COrdenBicho& orden) {
    CSector* sector = orden.GetRef<CSector>(3);
    if (m_pAccionActual && m_pAccionActual->IsActiva() && !m_pAccionActual->IsTeletransportable()) {
        if (!m_pAccionActual->IsInterrumpible()) {
            TrazaFin(orden.Verbo, "rechazada", 1);
            return;
        }
        EndAccionActual(FIN_TELETRANSPORTE);
        m_pAccionActual = nullptr;
        m_ordenEnCola = COrdenBicho();
    }
    m_pBicho->Flags(4) &= ~(0x4u | 0x20u);
    const CPunto3D p = orden.GetPunto(0);
    const float pos[3] = {p.x, p.y, p.z};
    const int32_t escenario = sector ? GetServiciosMundo()->GetEscenarioSector(sector) : -1;
    const bool ok = sector && m_pBicho->Teletransporta(pos, m_pBicho->GetAngulo(), escenario, sector, 0);
    if (ok && m_pAccionActual) m_pAccionActual->OnTeletransporte();
    TrazaFin(orden.Verbo, ok ? "hecha" : "fallida", ok ? 0 : 1);
}

void ComporUsuario::GiraSobreSiMismo(const COrdenBicho& orden) {
    if (!m_pGestor) return;
    m_pGestor->Stop();
    const CPunto3D p = orden.GetPunto(0);
    const float punto[3] = {p.x, p.y, p.z};
    m_pGestor->RunGirarHaciaPunto(punto, 0);
    m_flags |= 0x80u;
    TrazaFin(orden.Verbo, "hecha", 0);
}
