// The knife attack's order handling, phase machine, blow and saved form.
#include "Juego/AccionesUsuario/AUAcuchillar.h"
#include "Juego/AccionesUsuario/AlcanceCuerpoACuerpo.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Contratos/CausaMuerte.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstdlib>

namespace {

constexpr int32_t CAUSA_CUCHILLO = 2;
constexpr int32_t CAUSA_CUCHILLO_CUELLO = 3;
// Messages to the victim: dealt with, let go, the side stab starts.
constexpr int32_t MSG_ATENDIDO = 97;
constexpr int32_t MSG_DESATENDIDO = 98;
constexpr int32_t MSG_APUNALADO = 167;
// Approach kinds: close to the victim, to his handling point.
constexpr int32_t APROX_CERCA = 4;
constexpr int32_t APROX_PUNTO_MANEJO = 2;
// Movement situation of a unit lying on the ground.
constexpr int32_t SITUACION_TUMBADO = 11;
constexpr int32_t SITUACION_TUMBADO_QUIETO = 17;
// Bits of a unit that is down (stunned, tied, knocked down), in the low word of its condition set,
// which the soldier writes and every sense reads.
constexpr int PALABRA_CONDICION = 1;
constexpr uint32_t CAIDO = (1u << 20) | (1u << 27) | (1u << 30);
// Ability bit of the unit's status record: the knife can be used.
constexpr uint32_t USO_CUCHILLO = 0x80;

int32_t Situacion(const CBicho* b) {
    CMotor* m = b ? b->GetMotor() : nullptr;
    return m ? m->GetModoMovimiento() : 0;
}

// The posture state of a unit, -1 when it keeps none.
int32_t Postura(const CBicho* b) {
    if (!b) return -1;
    if (auto* u = dynamic_cast<ComporUsuario*>(b->GetComportamiento())) return u->GetModoPostura();
    if (auto* s = dynamic_cast<ComporAlemanScript*>(b->GetComportamiento())) return s->GetPostura().GetModo();
    return -1;
}

bool IsCaido(const CBicho* b) {
    if (b->GetFlags(PALABRA_CONDICION) & CAIDO) return true;
    const int32_t p = Postura(b);
    if (p < 0) {
        const int32_t s = Situacion(b);
        return s == SITUACION_TUMBADO || s == SITUACION_TUMBADO_QUIETO;
    }
    return p == 2 || p == 4;
}

int32_t IndiceAnimacion(const char* nombre) {
    return IndexOfAnimacion(nombre);
}

} // namespace

void AUAcuchillar::LimpiaFase() {
    m_fase = FASE_QUIETO;
    m_victima.Set(nullptr);
    m_reservado = 0;
    m_frameGolpe = 0;
    m_bGolpeDado = 0;
    m_animacion = -1;
}

void AUAcuchillar::Clear() {
    CAccionUsuario::Clear();
    LimpiaFase();
    m_bCorrer = 0;
}

int32_t AUAcuchillar::Load(CNodoEtiqueta* nodo) {
    LimpiaFase();
    const int32_t r = CAccionUsuario::Load(nodo);
    if (r != 0) return r;
    LoadSonido(Codigo4("CUCH"));
    return 0;
}

bool AUAcuchillar::IsCaida(const CBicho* victima) {
    return victima && IsCaido(victima);
}

CBicho* AUAcuchillar::GetCuchillo() const {
    return m_pBicho ? m_pBicho->GetItemDeTipo(TPB_CUCHILLO) : nullptr;
}

bool AUAcuchillar::IsPorDetras(const CBicho* atacante, const CBicho* victima) {
    if (!atacante || !victima) return false;
    if (Situacion(atacante) == SITUACION_TUMBADO) return false;
    if ((victima->GetFlags(PALABRA_CONDICION) & CAIDO) || victima->GetPadre()) return false;
    const float* a = atacante->GetPosicion();
    const float* v = victima->GetPosicion();
    const float dz = v[2] - a[2];
    if (!(dz > -10.0f && dz < 10.0f)) return false;
    const uint32_t d = GetAnguloHaciaPunto(a, v);
    const int32_t dif = int32_t(victima->GetAngulo() - d);
    // The most negative difference counts as the largest.
    const uint32_t abs = dif == INT32_MIN ? 0x80000000u : uint32_t(std::abs(dif));
    return abs < GetLimiteGrados(23.0f);
}

void AUAcuchillar::Golpe(int32_t causa, bool sonido) {
    CBicho* v = m_victima.Get();
    if (!v || !m_pBicho) return;
    if (sonido && causa == CAUSA_CUCHILLO)
        PlaySonidoPos(Codigo4("CUCH"), m_pBicho->GetPosicion(), m_pBicho->GetEscenario(), m_pBicho->GetNombre(), 0.75f);
    CDatosImpacto impacto;
    impacto.fuente = m_pBicho;
    impacto.causa.Set(causa, -1, m_pBicho);
    const float* p = m_pBicho->GetPosicion();
    for (int i = 0; i < 3; ++i)
        impacto.pos[i] = p[i];
    impacto.sector = m_pBicho->GetSector();
    m_bGolpeDado = 1;
    plat::Traza("Cuchillo %s: golpe a %s (%s)", m_pBicho->GetNombre(), v->GetNombre(),
                causa == CAUSA_CUCHILLO_CUELLO ? "cuello" : "costado");
    v->RecibeMensaje(MSG_IMPACTO, &impacto);
}

void AUAcuchillar::SueltaVictima() {
    CBicho* v = m_victima.Get();
    if (!v) return;
    // The throat cut hung the victim from the attacker's model for the joint animation.
    if (m_fase == FASE_CUELLO) v->ReleaseBichoAcoplado();
    v->RecibeMensaje(MSG_DESATENDIDO, m_pBicho);
    v->SetMotorAutomatico(true);
    if (m_pBicho) m_pBicho->SetMotorAutomatico(true);
}

bool AUAcuchillar::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (orden->Verbo == V_DEJA_DE_IR) {
        if (m_fase >= FASE_ACERCANDOSE && m_fase <= FASE_POR_DETRAS && m_pCompor) {
            if (m_pCompor->GetModoPostura() != 0) {
                End(FIN_PROPIO);
            } else {
                m_fase = FASE_FRENANDO;
                m_pCompor->FrenaMovimiento();
            }
        }
        return true;
    }
    if (orden->Verbo != V_ACUCHILLA) return false;
    if (m_fase == FASE_COSTADO || m_fase == FASE_CUELLO) {
        if (m_pCompor) m_pCompor->StopAnimacion();
        if (!m_bGolpeDado && m_victima.Get()) Golpe(CAUSA_CUCHILLO, true);
    }
    SueltaVictima();
    CBicho* nueva = orden->GetRef<CBicho>(0);
    if (!nueva || !m_pBicho || !IsBichoEnemigo(m_pBicho, nueva)) {
        m_victima.Set(nullptr);
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return true;
    }
    m_victima.Set(nueva);
    if (CMotor* m = m_pBicho->GetMotor()) m->SetBichoObjetivo(reinterpret_cast<intptr_t>(nueva));
    nueva->RecibeMensaje(MSG_ATENDIDO, m_pBicho);
    if (CBicho* cuchillo = GetCuchillo()) m_pBicho->SetObjetoEnUso(cuchillo, 1);
    Aproxima(orden->Correr == 1 ? 1 : 0);
    return true;
}

void AUAcuchillar::Aproxima(uint8_t correr) {
    CBicho* v = m_victima.Get();
    if (!m_pCompor || !v) return;
    const int32_t postura = m_pCompor->GetPosturaAproximacion();
    bool ok = false;
    if (Situacion(m_pBicho) != SITUACION_TUMBADO && !v->GetPadre())
        ok = m_pCompor->GoToBicho(v, correr, postura, APROX_CERCA) == 0 &&
             m_pCompor->GetEstadoMovimiento() != GESTOR_FALLADO;
    if (!ok)
        ok = m_pCompor->GoToBicho(v, correr, postura, APROX_PUNTO_MANEJO) == 0 &&
             m_pCompor->GetEstadoMovimiento() != GESTOR_FALLADO;
    if (!ok) {
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    m_fase = FASE_ACERCANDOSE;
    m_bCorrer = correr;
    m_pCompor->SetOcupado(1);
    Finish(m_pBicho, VOZ_EMPEZAR);
}

void AUAcuchillar::StartCostado() {
    CBicho* v = m_victima.Get();
    v->SetMotorAutomatico(false);
    m_pBicho->SetMotorAutomatico(false);
    m_pCompor->TurnToPunto(v->GetPosicion());
    const int32_t postura = m_pCompor->GetModoPostura();
    const bool bajo = postura == 2 || postura == 4 || postura > 6;
    const bool caido = IsCaido(v);
    const char* nombre = bajo ? (caido ? "CUCH_EN_TIERRA_A_EN_TIERRA" : "CUCHILLO_EN_TIERRA")
                              : (caido ? "CUCHILLO_ENEMIGO_EN_TIERRA" : "CUCHILLO_COSTADO");
    m_animacion = IndiceAnimacion(nombre);
    m_pCompor->PlayAnimacion(m_animacion);
    m_frameGolpe = 0;
    const bool marcas = m_animacion >= 0 && m_pBicho->TieneMarcasTiempo(m_animacion);
    if (marcas) m_frameGolpe = m_pBicho->GetMarcaTiempo(m_animacion, "") - 4;
    v->RecibeMensaje(MSG_APUNALADO, nullptr);
    m_fase = FASE_COSTADO;
    plat::Traza("Cuchillo %s: apunala a %s de costado", m_pBicho->GetNombre(), v->GetNombre());
    if (!marcas) Golpe(CAUSA_CUCHILLO, true);
}

void AUAcuchillar::StartCuello() {
    CBicho* v = m_victima.Get();
    v->SetMotorAutomatico(false);
    m_pBicho->SetMotorAutomatico(false);
    v->SetBichoAcoplado(m_pBicho);
    m_animacion = IndiceAnimacion("CUCHILLO_CUELLO");
    m_pCompor->TurnToAngulo(v->GetAngulo());
    m_pCompor->PlayAnimacion(m_animacion);
    m_frameGolpe = m_animacion >= 0 ? m_pBicho->GetNumFrames(m_animacion) : 0;
    m_fase = FASE_CUELLO;
    plat::Traza("Cuchillo %s: degolla a %s por detras", m_pBicho->GetNombre(), v->GetNombre());
    Golpe(CAUSA_CUCHILLO_CUELLO, false);
}

void AUAcuchillar::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor) return;
    CBicho* v = m_victima.Get();
    if (!v) {
        End(FIN_PROPIO);
        return;
    }
    const bool apunalando = m_fase == FASE_COSTADO || m_fase == FASE_CUELLO;
    if (!apunalando && (v->GetFlags(11) & (EST_MUERTO | EST_INACTIVO2))) {
        End(FIN_PROPIO);
        return;
    }
    if (!GetCuchillo()) {
        End(FIN_PROPIO);
        return;
    }
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    // An approach whose movement failed, or was stopped under it, is over: waiting for an arrival
    // that cannot come would keep the unit busy for good.
    if (m_fase <= FASE_POR_DETRAS && mov != GESTOR_EN_MARCHA && mov != GESTOR_CUMPLIDO) {
        End(FIN_PROPIO);
        return;
    }
    switch (m_fase) {
    case FASE_ACERCANDOSE:
        if (mov != GESTOR_CUMPLIDO) break;
        if (IsPorDetras(m_pBicho, v) &&
            m_pCompor->GoToBicho(v, m_bCorrer, m_pCompor->GetPosturaAproximacion(), APROX_CERCA) == 0 &&
            m_pCompor->GetEstadoMovimiento() != GESTOR_FALLADO) {
            m_fase = FASE_POR_DETRAS;
        } else {
            m_pCompor->GoToBicho(v, m_bCorrer, m_pCompor->GetPosturaAproximacion(), APROX_PUNTO_MANEJO);
            m_fase = FASE_A_PUNTO_MANEJO;
        }
        break;
    case FASE_A_PUNTO_MANEJO:
        // The walk to a facing victim's own spot stalls against his body: within arm's reach the unit
        // has arrived.
        if (mov == GESTOR_EN_MARCHA) {
            if (!IsAlAlcance(m_pBicho, v)) break;
            m_pCompor->StopMovimiento();
        }
        StartCostado();
        break;
    case FASE_POR_DETRAS:
        if (mov != GESTOR_CUMPLIDO) break;
        if (v->GetTipoObjeto() != TPB_MANEJABLE && m_pCompor->GetModoPostura() == 0 &&
            (Postura(v) == 0 || Postura(v) == 6 || Postura(v) < 0))
            StartCuello();
        else
            StartCostado();
        break;
    case FASE_COSTADO:
        if (m_pCompor->GetEstadoAnimacion() != 1) {
            End(FIN_PROPIO);
            break;
        }
        if (!m_bGolpeDado && m_animacion >= 0 && m_pBicho->EstaEnFrame(m_animacion, m_frameGolpe))
            Golpe(CAUSA_CUCHILLO, true);
        break;
    case FASE_CUELLO:
        if (m_pCompor->GetEstadoAnimacion() != 1) End(FIN_PROPIO);
        break;
    case FASE_FRENANDO:
        if (mov != GESTOR_EN_MARCHA) End(FIN_PROPIO);
        break;
    default:
        break;
    }
}

void AUAcuchillar::End(int32_t modo) {
    SueltaVictima();
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    const bool apunalando = m_fase == FASE_COSTADO || m_fase == FASE_CUELLO;
    if ((modo == FIN_OTRA_ORDEN || modo == FIN_ORDEN_CORRER || modo == FIN_TELETRANSPORTE || modo == FIN_PROPIO) &&
        m_pCompor)
        if (modo != FIN_MUERTE) m_pCompor->StopAnimacion();
    if ((modo == FIN_MUERTE || modo == FIN_OTRA_ORDEN || modo == FIN_ORDEN_CORRER) && apunalando && !m_bGolpeDado &&
        m_victima.Get())
        Golpe(CAUSA_CUCHILLO, true);
    if (m_pBicho) m_pBicho->ClearObjetoEnUso();
    m_victima.Set(nullptr);
    m_fase = FASE_QUIETO;
    m_bGolpeDado = 0;
    m_animacion = -1;
}

void AUAcuchillar::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (info && GetCuchillo()) info->flagsUso |= USO_CUCHILLO;
}

int32_t AUAcuchillar::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        LimpiaFase();
        m_bCorrer = 0;
    }
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0) return 1;
    CBicho* v = m_victima.Get();
    if (SerializeRefBicho(bEscribe, &v, flujo) != 0) {
        m_fase = FASE_QUIETO;
        m_victima.Set(nullptr);
        return 1;
    }
    if (!bEscribe) m_victima.Set(v);
    uint8_t bloque[16] = {};
    if (bEscribe) {
        bloque[0] = m_bCorrer;
        bloque[1] = m_reservado;
        for (int i = 0; i < 4; ++i) {
            bloque[4 + i] = uint8_t(uint32_t(m_frameGolpe) >> (8 * i));
            bloque[12 + i] = uint8_t(uint32_t(m_animacion) >> (8 * i));
        }
        bloque[8] = m_bGolpeDado;
    }
    if (SerializeDatos(flujo, bEscribe, bloque, 16) != 0) return 1;
    if (!bEscribe) {
        m_bCorrer = bloque[0];
        m_reservado = 0;
        uint32_t f = 0, a = 0;
        for (int i = 0; i < 4; ++i) {
            f |= uint32_t(bloque[4 + i]) << (8 * i);
            a |= uint32_t(bloque[12 + i]) << (8 * i);
        }
        m_frameGolpe = int32_t(f);
        m_bGolpeDado = bloque[8];
        m_animacion = int32_t(a);
        if (m_fase < FASE_QUIETO || m_fase > FASE_FRENANDO) {
            m_fase = FASE_QUIETO;
            return 1;
        }
        // The coupling is not saved: a throat cut under way hangs its victim again.
        if (m_fase == FASE_CUELLO && m_pBicho)
            if (CBicho* victima = m_victima.Get()) victima->SetBichoAcoplado(m_pBicho);
    }
    return 0;
}
