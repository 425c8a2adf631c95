// The heavy gun carried by hand: taking it up, the walks, the bursts, the stand, the floor, the saved form.
#include "Juego/AccionesUsuario/AUAndarConMetrallon.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Objetos/ComporAtrilMetrallon.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"
#include "Juego/Geometria/CRecorridoSectores.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CContenedorRemolque.h"
#include "Juego/UtilesCompor/Unidad/AlcancesPersonaje.h"
#include "Juego/UtilesCompor/Unidad/ModoCarga.h"
#include "Juego/UtilesCompor/Unidad/PosicionLibre.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

namespace {

constexpr int32_t PUNTO_MANEJO = 2, CERCA_DE = 4;
constexpr int32_t COLOCA_SUELO = 4;
constexpr int32_t SITUACION_TUMBADO = 11;
constexpr int PALABRA_ESTADO = 11;
constexpr float VOLUMEN = 0.75f;
// What the unit's record shows, always: the hand may take a heavy gun, the unit may walk with one.
constexpr uint32_t COGER_METRALLON = 0x100000u, DESPLAZAMIENTO_METRALLON = 0x1000u;
// The sweep: two degrees a tick, the owner's value and interval factor of a hand-held gun.
constexpr uint32_t PASO_BARRIDO = 23860929u;
constexpr int32_t VALOR_DUENO_BARRIDO = 7, FACTOR_INTERVALO_BARRIDO = 1;
// Longer than any firing animation, short enough that a damaged save cannot stall the unit for good.
constexpr int32_t MAX_CUENTA_DISPARO = 1 << 16;

CContenedorRemolque* Remolque(CBicho* b) {
    if (!b) return nullptr;
    if (!b->GetRemolque()) b->CreaContenedores(false, true, nullptr);
    return b->GetRemolque();
}

// Who a burst may hit: anyone alive but the shooter and his gun.
bool FiltroRafaga(CBicho* b, void* usuario) {
    const auto* a = static_cast<const AUAndarConMetrallon*>(usuario);
    return b && a && b != a->GetBicho() && b != a->GetMetrallon() && b->EstaVivo();
}

} // namespace

void AUAndarConMetrallon::Limpia() {
    m_fase = FASE_INACTIVA;
    m_objetivo[0] = m_objetivo[1] = m_objetivo[2] = 0.0f;
    m_pSectorObjetivo = nullptr;
    m_cuentaDisparo = 0;
    m_metrallon.Clear();
    m_atril.Clear();
    m_rafaga.Stop();
}

int32_t AUAndarConMetrallon::Load(CNodoEtiqueta* nodo) {
    Clear();
    Limpia();
    if (CAccionUsuario::Load(nodo) != 0) return 1;
    LoadSonido(Codigo4("CACU"));
    return 0;
}

bool AUAndarConMetrallon::IsCargado() const {
    CBicho* m = m_metrallon.Get();
    return m && m_pBicho && m_pBicho->GetRemolque() && m_pBicho->GetRemolque()->Contains(m);
}

bool AUAndarConMetrallon::IsLibre() const {
    const CBicho* m = m_metrallon.Get();
    if (!m || m->GetPropietario() || m->GetPortador()) return false;
    const COcupacionVehiculo* o = m->GetOcupacionVehiculo();
    return !o || o->GetNumOcupantes() == 0;
}

bool AUAndarConMetrallon::IsDelante() const {
    return IsPuntoDelanteAngBin(m_pBicho, m_objetivo, kAnguloDelante);
}

bool AUAndarConMetrallon::OnNuevaOrden(const COrdenBicho* orden) {
    // A missing order is taken and ignored.
    if (!orden || !m_pBicho || !m_pCompor) return true;
    switch (orden->Verbo) {
    case V_COGE_METRALLON:
        Coge(*orden);
        return true;
    case V_VETE_A_PUNTO:
    case V_VETE_A_PUNTO_CON_METRALLON:
        AndaCon(*orden);
        return true;
    case V_DISPARA_METRALLETA_A_POSICION:
        Apunta(*orden);
        return true;
    case V_DEJA_METRALLON_EN_ATRIL:
        VaAAtril(*orden);
        return true;
    case V_DEJA_DE_IR:
        Para();
        return true;
    default:
        // Another deed: the owner ends the carrying (the gun goes to the floor) and starts it.
        return false;
    }
}

void AUAndarConMetrallon::Coge(const COrdenBicho& orden) {
    CBicho* metrallon = orden.GetRef<CBicho>(0);
    m_metrallon.Set(metrallon);
    if (!metrallon || !IsLibre()) {
        plat::Traza("Metrallon: %s no puede coger %s", m_pBicho->GetNombre(),
                    metrallon ? metrallon->GetNombre() : "-");
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    m_pCompor->SetOcupado(1);
    CBicho* atril = ComporAtrilMetrallon::FindAtril(metrallon);
    // A gun lying free has no handling point of its own: the unit goes close to it.
    const uint8_t correr = orden.Correr == 1 ? 1 : 0;
    const int32_t postura = m_pCompor->GetPosturaAproximacion();
    const bool va = atril ? m_pCompor->GoToBicho(atril, correr, postura, PUNTO_MANEJO) == 0
                          : m_pCompor->GoToBicho(metrallon, correr, postura, CERCA_DE) == 0;
    if (!va || m_pCompor->GetEstadoMovimiento() == GESTOR_FALLADO) {
        plat::Traza("Metrallon: %s no llega a %s", m_pBicho->GetNombre(), metrallon->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    m_fase = FASE_YENDO;
    plat::Traza("Metrallon: %s va a por %s", m_pBicho->GetNombre(), metrallon->GetNombre());
}

void AUAndarConMetrallon::AndaCon(const COrdenBicho& orden) {
    if (m_pBicho->m_modoMovimiento != SITUACION_CON_METRALLON) {
        End(FIN_PROPIO);
        return;
    }
    if (m_fase == FASE_DISPARANDO) return;
    m_pCompor->SetOcupado(1);
    CSector* s = orden.GetRef<CSector>(3);
    if (!s) return;
    CPunto3D p = orden.GetPunto(0);
    CSector* destino = s;
    if (!IsSectorPermitido(s, m_pBicho, 0, 0)) {
        CPunto3D q;
        if (!GetPosicionPermitida(p, s, m_pBicho, &destino, &q, 0, 0)) return;
        p = q;
    }
    const float punto[3] = {p.x, p.y, p.z};
    // A heavy gun is never carried at a run.
    if (m_pCompor->GoToPunto(punto, destino, 0, 0) != 0) return;
    m_fase = FASE_ANDANDO;
    Finish(m_pBicho, VOZ_MOVIMIENTO);
    plat::Traza("Metrallon: %s anda con el metrallon a (%.1f, %.1f, %.1f)", m_pBicho->GetNombre(), punto[0],
                punto[1], punto[2]);
}

void AUAndarConMetrallon::Apunta(const COrdenBicho& orden) {
    if (m_fase == FASE_DISPARANDO) return;
    const CPunto3D p = orden.GetPunto(0);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !IsCargado()) return;
    if (CMotor* motor = m_pBicho->GetMotor()) motor->Stop();
    m_pCompor->StopMovimiento();
    m_objetivo[0] = p.x, m_objetivo[1] = p.y, m_objetivo[2] = p.z;
    m_pSectorObjetivo = orden.GetRef<CSector>(3);
    if (IsDelante()) {
        Rafaga();
        return;
    }
    m_pCompor->TurnToPunto(m_objetivo);
    m_fase = FASE_GIRANDO;
    plat::Traza("Metrallon: %s gira hacia (%.1f, %.1f)", m_pBicho->GetNombre(), m_objetivo[0], m_objetivo[1]);
}

void AUAndarConMetrallon::VaAAtril(const COrdenBicho& orden) {
    if (m_pBicho->m_modoMovimiento != SITUACION_CON_METRALLON) {
        End(FIN_PROPIO);
        return;
    }
    if (m_fase == FASE_DISPARANDO) return;
    m_pCompor->SetOcupado(1);
    CBicho* atril = orden.GetRef<CBicho>(0);
    const CInfoAtrilMetrallon* info = ComporAtrilMetrallon::GetInfo(atril);
    if (!info || info->usuario) {
        plat::Traza("Metrallon: %s no tiene atril libre", m_pBicho->GetNombre());
        return;
    }
    if (m_pCompor->GoToBicho(atril, 0, m_pCompor->GetPosturaAproximacion(), PUNTO_MANEJO) != 0) return;
    m_atril.Set(atril);
    m_fase = FASE_A_ATRIL;
    plat::Traza("Metrallon: %s lleva el metrallon a %s", m_pBicho->GetNombre(), atril->GetNombre());
}

void AUAndarConMetrallon::Para() {
    switch (m_fase) {
    case FASE_YENDO:
        m_pCompor->StopMovimiento();
        End(FIN_PROPIO);
        return;
    case FASE_ANDANDO:
    case FASE_A_ATRIL:
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
        m_fase = FASE_CON_METRALLON;
        return;
    case FASE_CON_METRALLON:
        // Nobody keeps the unit carrying on a stop: it sets the gun down.
        End(FIN_PROPIO);
        return;
    default:
        return;
    }
}

void AUAndarConMetrallon::Rafaga() {
    const int32_t anim = IndexOfAnimacion("DISPARA_CON_METRALLON");
    const int32_t frames = anim >= 0 ? m_pBicho->GetNumFrames(anim) : 0;
    m_cuentaDisparo = frames > 0 ? frames : 0;
    if (anim >= 0) m_pBicho->PlayAnimacion(anim, -1.0f, 1.0f);
    m_rafaga.Start(m_pBicho, PASO_BARRIDO, VALOR_DUENO_BARRIDO, FACTOR_INTERVALO_BARRIDO);
    const bool dispara = m_rafaga.Dispara(m_objetivo, GetAlcanceMetrallon(0), FiltroRafaga, this);
    AddRuidoTipo(kTipoRuido, kRadioRuido, m_pBicho->GetPosicion(), m_pBicho->GetSector(), m_pBicho,
                 kVidaRuido);
    PlaySonidoPos(Codigo4("METE"), m_pBicho->GetPosicion(), m_pBicho->GetEscenario(), "METE", VOLUMEN);
    m_fase = FASE_DISPARANDO;
    plat::Traza("Metrallon: %s dispara a (%.1f, %.1f, %.1f)%s", m_pBicho->GetNombre(), m_objetivo[0],
                m_objetivo[1], m_objetivo[2], dispara ? "" : " sin blanco");
}

void AUAndarConMetrallon::Toma() {
    CBicho* metrallon = m_metrallon.Get();
    CContenedorRemolque* r = Remolque(m_pBicho);
    if (!metrallon || !r || !IsLibre() || r->Add(metrallon) != 0) {
        plat::Traza("Metrallon: %s no puede coger %s", m_pBicho->GetNombre(),
                    metrallon ? metrallon->GetNombre() : "el metrallon");
        End(FIN_PROPIO);
        return;
    }
    metrallon->SetPintable(0);
    SetModoCarga(m_pBicho, MODO_CARGA_METRALLON);
    m_fase = FASE_CON_METRALLON;
    if (CBicho* atril = ComporAtrilMetrallon::FindAtril(metrallon))
        if (CInfoAtrilMetrallon* info = ComporAtrilMetrallon::GetInfo(atril)) info->usuario = nullptr;
    metrallon->Flags(PALABRA_ESTADO) &= ~ComporAtrilMetrallon::ESTADO_EN_ATRIL;
    m_pCompor->TomaMetrallon();
    Finish(m_pBicho, VOZ_EMPEZAR);
    plat::Traza("Metrallon: %s coge %s", m_pBicho->GetNombre(), metrallon->GetNombre());
}

void AUAndarConMetrallon::DejaEnAtril() {
    CBicho* metrallon = m_metrallon.Get();
    CBicho* atril = m_atril.Get();
    CInfoAtrilMetrallon* info = ComporAtrilMetrallon::GetInfo(atril);
    CContenedorRemolque* r = m_pBicho->GetRemolque();
    if (!IsCargado() || !info || info->usuario || !r) {
        End(FIN_PROPIO);
        return;
    }
    metrallon->SetAngulo(info->anguloBase);
    r->Drop(metrallon, atril->GetPosicion(), atril->GetSector(), atril->GetSector());
    if (metrallon->GetEscenario() != atril->GetEscenario())
        metrallon->Teletransporta(atril->GetPosicion(), info->anguloBase, atril->GetEscenario(),
                                  atril->GetSector(), 0);
    metrallon->SetResaltado(false);
    metrallon->Flags(PALABRA_ESTADO) |= ComporAtrilMetrallon::ESTADO_EN_ATRIL;
    metrallon->SetPintable(1);
    const int32_t quieto = IndexOfAnimacion("QUIETO");
    if (quieto >= 0) metrallon->PlayAnimacion(quieto, -1.0f, 1.0f);
    SetModoCarga(m_pBicho, MODO_CARGA_NINGUNA);
    info->usuario = metrallon;
    metrallon->RecibeMensaje(ComporAtrilMetrallon::MSG_METRALLON_EN_ATRIL, info);
    plat::Traza("Metrallon: %s deja %s en %s", m_pBicho->GetNombre(), metrallon->GetNombre(),
                atril->GetNombre());
    m_metrallon.Clear();
    PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
    End(FIN_PROPIO);
}

void AUAndarConMetrallon::DejaEnSuelo() {
    CBicho* metrallon = m_metrallon.Get();
    CContenedorRemolque* r = m_pBicho->GetRemolque();
    if (!IsCargado() || !r) return;
    float pos[3];
    CSector* sector = nullptr;
    if (FindPosicionLibreJunto(m_pBicho, metrallon, pos, &sector, COLOCA_SUELO, nullptr, false, 0) &&
        sector) {
        PlaySonidoPos(Codigo4("CACU"), pos, GetServiciosMundo()->GetEscenarioSector(sector), "CACU", VOLUMEN);
        r->Drop(metrallon, pos, sector, sector);
    } else {
        PlaySonidoPos(Codigo4("CACU"), metrallon->GetPosicion(), metrallon->GetEscenario(), "CACU", VOLUMEN);
        r->Remove(metrallon);
    }
    metrallon->SetPintable(1);
    metrallon->Flags(PALABRA_ESTADO) &= ~ComporAtrilMetrallon::ESTADO_EN_ATRIL;
    const int32_t suelo = IndexOfAnimacion("METRALLON_EN_SUELO");
    if (suelo >= 0) metrallon->PlayAnimacion(suelo, -1.0f, 1.0f);
    SetModoCarga(m_pBicho, MODO_CARGA_NINGUNA);
    // Lying free, it is offered to the hand again.
    ComporAtrilMetrallon::MarcaMetrallon(metrallon);
    const float* p = metrallon->GetPosicion();
    plat::Traza("Metrallon: %s deja %s en el suelo en (%.1f, %.1f, %.1f)", m_pBicho->GetNombre(),
                metrallon->GetNombre(), p[0], p[1], p[2]);
}

void AUAndarConMetrallon::Tick() {
    PreTick();
    if (m_fase == FASE_INACTIVA || !m_pCompor || !m_pBicho) return;
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_YENDO:
        if (!IsLibre()) {
            plat::Traza("Metrallon: %s pierde el metrallon", m_pBicho->GetNombre());
            End(FIN_PROPIO);
            return;
        }
        if (mov == GESTOR_FALLADO) {
            End(FIN_PROPIO);
            return;
        }
        if (mov != GESTOR_CUMPLIDO) return;
        if (m_pBicho->m_modoMovimiento == SITUACION_TUMBADO) {
            m_pCompor->CambiarPostura(0, nullptr);
            m_fase = FASE_LEVANTANDOSE;
            return;
        }
        Toma();
        return;
    case FASE_ANDANDO:
        if (mov == GESTOR_CUMPLIDO || mov == GESTOR_FALLADO) m_fase = FASE_CON_METRALLON;
        return;
    case FASE_LEVANTANDOSE:
        if (mov != GESTOR_CUMPLIDO) return;
        if (IsLibre())
            Toma();
        else
            End(FIN_PROPIO);
        return;
    case FASE_DISPARANDO:
        m_rafaga.Tick();
        if (m_cuentaDisparo > 0) --m_cuentaDisparo;
        // A unit without the firing animation still fires the whole sweep.
        if (m_cuentaDisparo == 0 && m_rafaga.GetEstado() != CRafagaBarrido::BARRIENDO) {
            m_pBicho->StopAnimacion();
            m_fase = FASE_CON_METRALLON;
        }
        return;
    case FASE_GIRANDO:
        if (IsDelante()) Rafaga();
        return;
    case FASE_A_ATRIL:
        if (mov == GESTOR_FALLADO) {
            m_atril.Clear();
            m_fase = FASE_CON_METRALLON;
            return;
        }
        if (mov == GESTOR_CUMPLIDO) DejaEnAtril();
        return;
    default:
        return;
    }
}

void AUAndarConMetrallon::End(int32_t /*modo*/) {
    if (m_fase == FASE_INACTIVA && !m_metrallon.Get()) return;
    if (m_pBicho && IsCargado()) DejaEnSuelo();
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    Limpia();
}

void AUAndarConMetrallon::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (!info) return;
    info->flagsCoger |= COGER_METRALLON;
    info->flagsDesplazamiento |= DESPLAZAMIENTO_METRALLON;
}

int32_t AUAndarConMetrallon::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    auto falla = [this] {
        Limpia();
        m_pBicho = nullptr;
        m_pCompor = nullptr;
        m_bCargada = 0;
        return 1;
    };
    CBicho* metrallon = m_metrallon.Get();
    CBicho* atril = m_atril.Get();
    if (SerializeI32(bEscribe, &m_fase, flujo) || SerializeI32(bEscribe, &m_cuentaDisparo, flujo) ||
        SerializeF32s(bEscribe, m_objetivo, 3, flujo) ||
        SerializeRefEnte(bEscribe, &m_pSectorObjetivo, flujo) ||
        SerializeRefBicho(bEscribe, &metrallon, flujo) || SerializeRefBicho(bEscribe, &atril, flujo) ||
        m_rafaga.Serialize(bEscribe, flujo) != 0)
        return falla();
    if (bEscribe) return 0;
    const bool finito =
        std::isfinite(m_objetivo[0]) && std::isfinite(m_objetivo[1]) && std::isfinite(m_objetivo[2]);
    if (m_fase < FASE_INACTIVA || m_fase > FASE_A_ATRIL || m_cuentaDisparo < 0 ||
        m_cuentaDisparo > MAX_CUENTA_DISPARO || !finito || (m_fase != FASE_INACTIVA && !metrallon) ||
        (m_fase == FASE_A_ATRIL && !atril)) {
        plat::Traza("AUAndarConMetrallon: estado fuera de rango en la partida");
        return falla();
    }
    m_metrallon.Set(metrallon);
    m_atril.Set(atril);
    // The unit's situation is not part of its saved record: a unit carrying the gun takes it up again.
    const bool cargando = m_fase == FASE_ANDANDO || m_fase >= FASE_CON_METRALLON;
    if (cargando && m_pBicho) m_pBicho->m_modoMovimiento = SITUACION_CON_METRALLON;
    if (metrallon) ComporAtrilMetrallon::MarcaMetrallon(metrallon);
    return 0;
}
