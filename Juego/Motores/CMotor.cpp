// The movement-engine base: defaults, the per-tick list upkeep and the shared save record.
#include "Juego/Motores/CMotor.h"

#include "Juego/Contratos/MotorBicho.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Contratos/ZonasAvisoAtropello.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"

#include <cmath>
#include <cstring>

const float g_vectorCeroMotor[2] = {0.0f, 0.0f};

uint32_t GradosAAnguloMotor(float grados) {
    // fmod keeps the sign, so the truncation toward zero of the data's conversion still holds.
    const double g = std::fmod(static_cast<double>(grados), 360.0);
    return g == g ? GradosAAngulo(g) : 0;
}

// The engines' kinds run from 0, the walking engine, to 13, the newspaper sheet's.
constexpr int32_t TIPO_MOTOR_MAXIMO = 13;
// The flags the engines set (FLAG_MOTOR_* and the point engine's 0x2000) all lie in the low half.
constexpr uint32_t MASCARA_FLAGS_MOTOR = 0xFFFFu;
// The scrape sound's pause is the longest countdown a vehicle engine starts.
constexpr int32_t MAX_CUENTA_ATRAS = 35;

int32_t SerializeRegistroMovimiento(int32_t bEscribe, CRegistroMovimiento* r, CFlujoGrabacion* flujo) {
    if (SerializeU32(bEscribe, &r->angulo, flujo) != 0 || SerializeU32(bEscribe, &r->giro, flujo) != 0 ||
        SerializeF32s(bEscribe, r->pos, 3, flujo) != 0 ||
        SerializeRefEnte(bEscribe, &r->sector, flujo) != 0 ||
        SerializeF32(bEscribe, &r->longitud, flujo) != 0 || SerializeF32(bEscribe, &r->dx, flujo) != 0)
        return 1;
    return SerializeF32(bEscribe, &r->dy, flujo);
}

CEntradaColisionable::~CEntradaColisionable() {
    delete forma;
}

int32_t SerializeVolumenMotor(CEntradaColisionable* e, int32_t bEscribe, CFlujoGrabacion* flujo) {
    constexpr int32_t TAM_CLASE = 256;
    if (SerializeDatos(flujo, bEscribe, e->datos, sizeof(e->datos)) != 0 ||
        SerializeRefBicho(bEscribe, &e->bicho1, flujo) != 0 ||
        SerializeRefBicho(bEscribe, &e->bicho2, flujo) != 0)
        return 1;
    char clase[TAM_CLASE] = {};
    if (bEscribe) {
        const char* nombre = e->forma ? GetNombreVolumenColision(e->forma) : nullptr;
        if (nombre) std::strncpy(clase, nombre, TAM_CLASE - 1);
    }
    if (SerializeCadena(bEscribe, clase, TAM_CLASE, flujo) != 0) return 1;
    if (!clase[0]) return 0;
    if (!bEscribe) {
        delete e->forma;
        e->forma = CreateVolumenColision(clase);
        if (!e->forma) {
            plat::Traza("Volumen de colision de clase desconocida \"%s\" en la partida", clase);
            return 1;
        }
    }
    return e->forma->Serialize(bEscribe, flujo);
}

CMotor::~CMotor() {
    FreeZonasAviso();
    for (CEntradaColisionable* e : m_colisionablesLeidos)
        delete e;
}

void CMotor::Clear() {
    m_bEnganchado = 0;
    m_estado = ESTADO_MOTOR_NINGUNO;
    m_tipo = 0;
    m_flags = 0;
    m_limiteAltura1 = m_limiteAltura2 = 0.000001f;
    m_cuentaAtras = 0;
    for (int i = 0; i < 3; i++)
        m_posAnterior[i] = m_pos[i] = 0.0f;
    m_bDestruible = m_bDestruye = m_bAtropellaSiempre = 0;
    m_pBicho = nullptr;
    m_filtroSector = nullptr;
    m_selloColision = SELLO_COLISION_INICIAL;
    // Only owned zones are ever held here, and Reset released them before any Clear.
    m_pZonasAviso = nullptr;
    m_controlAnterior = m_controlActual = m_tickAnterior = m_tickActual = 0;
    m_bGiroTrasRetroceso = 0;
    m_repeticiones = 0;
    VaciaListas();
}

void CMotor::VaciaListas() {
    m_contactos.clear();
    m_solapados.clear();
    m_colisionables.clear();
    m_impactos.clear();
}

void CMotor::FreeZonasAviso() {
    // The pointer is tested as well as the flag: a saved game may carry the flag without the zones.
    if ((m_flags & FLAG_MOTOR_ZONAS_PROPIAS) && m_pZonasAviso) delete m_pZonasAviso;
    m_pZonasAviso = nullptr;
    m_flags &= ~FLAG_MOTOR_ZONAS_PROPIAS;
    VaciaListas();
}

int32_t CMotor::Init(CNodoEtiqueta* config, CBicho* bicho) {
    const int32_t resultado = SetBicho(bicho);
    if (!config) return resultado;
    CNodoEtiqueta* zonas = resultado == 0 ? config->GetHijo("ZONAS_AVISO_ATROPELLO") : nullptr;
    if (zonas) {
        CZonasAvisoAtropello* z = CreateZonasAvisoAtropello();
        if (z && z->Load(zonas, m_pBicho) == 0) {
            m_pZonasAviso = z;
            m_flags |= FLAG_MOTOR_ZONAS_PROPIAS;
        } else {
            // Zones that did not load are not kept: nothing would own them.
            delete z;
        }
    }
    m_bDestruye = config->GetInt("DESTRUYE_POR_COLISION", 0) == 1 ? 1 : 0;
    m_bDestruible = config->GetInt("DESTRUIBLE_POR_COLISION", 0) == 1 ? 1 : 0;
    // Stored here for every engine whose data has it; the vehicles read it.
    m_bAtropellaSiempre = config->GetInt("ATROPELLA_SIEMPRE", 0) == 1 ? 1 : 0;
    return resultado;
}

int32_t CMotor::SetBicho(CBicho* bicho) {
    // The engine's own Reset, so that an engine's clean-up runs however it is attached again.
    Reset();
    Clear();
    if (!bicho) return 1;
    m_estado = ESTADO_MOTOR_NINGUNO;
    m_pBicho = bicho;
    for (int i = 0; i < 3; i++)
        m_posAnterior[i] = m_pos[i] = bicho->GetPosicion()[i];
    m_bEnganchado = 1;
    return 0;
}

int32_t CMotor::Reset() {
    if (!m_bEnganchado) return 0;
    FreeZonasAviso();
    m_bEnganchado = 0;
    return static_cast<int32_t>(m_flags);
}

void CMotor::Update() {
    if (m_pBicho) {
        for (int i = 0; i < 3; i++) {
            m_posAnterior[i] = m_pos[i];
            m_pos[i] = m_pBicho->GetPosicion()[i];
        }
    }
    if (m_cuentaAtras > 0) m_cuentaAtras--;
    // The lists are refilled every tick; their storage stays.
    VaciaListas();
    // The unit's animator learns the shadow from IsEnSombra in the unit's own step.
    if ((m_flags & FLAG_MOTOR_ZONAS_PROPIAS) && m_pZonasAviso) m_pZonasAviso->Update(this);
    // Only a positive counter runs down: SetControles sets 2, and a saved game may hold anything.
    if ((m_flags & FLAG_MOTOR_CONTROL_DIRECTO) && m_repeticiones > 0) {
        if (m_repeticiones == 1) m_bGiroTrasRetroceso = 0;
        m_repeticiones--;
    }
}

void CMotor::AddBichoContacto(CBicho* bicho) {
    if (bicho && m_pBicho && m_pBicho->m_tipoColision >= bicho->m_tipoColision) Anade(m_contactos, bicho);
}

int32_t CMotor::AddBichoSolapado(CBicho* bicho) {
    if (bicho && m_pBicho && m_pBicho->m_tipoColision >= bicho->m_tipoColision) Anade(m_solapados, bicho);
    return static_cast<int32_t>(m_solapados.size());
}

CEntradaImpacto* CMotor::AddImpacto(const CEntradaImpacto& impacto) {
    // One entry at a time: explosions are rare, and the saved form counts them in 16 bits.
    if (m_impactos.size() >= 0xFFFF) return nullptr;
    m_impactos.reserve(m_impactos.size() + 1);
    m_impactos.push_back(impacto);
    m_impactos.back().marcado = 0;
    return &m_impactos.back();
}

void CMotor::AddImpactoMarcado(const CEntradaImpacto& impacto) {
    if (CEntradaImpacto* e = AddImpacto(impacto)) e->marcado = 1;
}

bool CMotor::ActivaControles() {
    if (m_flags & FLAG_MOTOR_CONTROL_DIRECTO) return false;
    m_flags |= FLAG_MOTOR_CONTROL_DIRECTO;
    m_controlAnterior = m_controlActual = 0;
    m_bGiroTrasRetroceso = 0;
    m_repeticiones = 0;
    m_tickAnterior = m_tickActual = GetServiciosMundo()->GetTick();
    return true;
}

void CMotor::SetControles(int32_t palabra) {
    m_controlAnterior = m_controlActual;
    m_controlActual = palabra;
    m_tickAnterior = m_tickActual;
    m_tickActual = GetServiciosMundo()->GetTick();
    if (palabra & CONTROL_VELOCIDAD_ALTERNATIVA) ControlVelocidadAlternativa();
    if (palabra & CONTROL_ACCION_D) ControlAccionD();
    if (IsAvanzar())
        ControlAvanzar();
    else if (IsRetroceder())
        ControlRetroceder();
    const bool izquierda = IsGirarIzquierda(), derecha = IsGirarDerecha();
    if (izquierda || derecha) {
        // A turn right after reversing keeps the reversing sense for the vehicles' steering.
        const bool veniaRetrocediendo = IsRetrocederPrevio() && !(m_controlAnterior & CONTROL_AVANZAR);
        if (veniaRetrocediendo && !IsRetroceder() && static_cast<int64_t>(m_tickActual) - m_tickAnterior <= 1)
            m_bGiroTrasRetroceso = 1;
        m_repeticiones = 2;
        if (izquierda)
            ControlGirarIzquierda();
        else
            ControlGirarDerecha();
    } else {
        m_bGiroTrasRetroceso = 0;
    }
    if (IsAccionA())
        ControlAccionA();
    else if (IsAccionB())
        ControlAccionB();
}

void CMotor::SetVelocidad(float) {}
bool CMotor::Teletransporta(CSector*, const float*, uint32_t, int32_t, int32_t) {
    return false;
}
bool CMotor::TeletransportaSimple(CSector*, const float*, uint32_t, int32_t) {
    return false;
}
void CMotor::SetAutomatico(int32_t) {}
void CMotor::SetAnguloGiro(uint32_t) {}
float CMotor::GetVelocidadActual() {
    return 0.0f;
}
float CMotor::GetVelocidad() {
    return 0.0f;
}
void CMotor::Resincroniza() {}
void CMotor::RestauraTrasCarga() {}

bool CMotor::IsEnSombra() {
    // In shadow: the unit stands on a sector marked SOMBRA (bit 15) or FUERA_MAPA (bit 17).
    const CSector* sector = m_pBicho ? m_pBicho->GetSector() : nullptr;
    return sector && (GetServiciosMundo()->GetFlagsSector(sector) & ((1u << 15) | (1u << 17))) != 0;
}

int32_t CMotor::SerializeZonasAviso(int32_t bEscribe, CFlujoGrabacion* flujo) {
    int32_t n = static_cast<int32_t>(m_impactos.size());
    if (SerializeI32(bEscribe, &n, flujo) != 0) return 1;
    if (!bEscribe) {
        // The count is a 16-bit value in a 4-byte slot.
        if (n < 0 || n > 0xFFFF) {
            plat::Traza("Motor: %d impactos en la partida", n);
            return 1;
        }
        m_impactos.clear();
    }
    for (int32_t i = 0; i < n; i++) {
        CEntradaImpacto leido;
        CEntradaImpacto& e = bEscribe ? m_impactos[i] : leido;
        if (SerializeU8(bEscribe, &e.marcado, flujo) != 0 ||
            SerializeI32(bEscribe, &e.palabras[0], flujo) != 0 ||
            SerializeI32(bEscribe, &e.palabras[1], flujo) != 0 ||
            SerializeF32s(bEscribe, e.punto, 3, flujo) != 0 ||
            SerializeRefBicho(bEscribe, &e.autor, flujo) != 0)
            return 1;
        if (!bEscribe) m_impactos.push_back(leido);
    }
    int32_t hayZonas = m_pZonasAviso ? 1 : 0;
    if (SerializeI32(bEscribe, &hayZonas, flujo) != 0) return 1;
    if (!hayZonas) return 0;
    if (!bEscribe) {
        // Zones read back are the engine's own, whatever the saved flag word says.
        m_pZonasAviso = CreateZonasAvisoAtropello();
        if (!m_pZonasAviso) {
            plat::Traza("Motor: la partida trae zonas de aviso que no se pueden leer");
            return 1;
        }
        m_flags |= FLAG_MOTOR_ZONAS_PROPIAS;
    }
    return m_pZonasAviso->Serialize(bEscribe, flujo);
}

int32_t CMotor::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Clear();
    if (SerializeU8(bEscribe, &m_bEnganchado, flujo) != 0) return 1;
    if (!m_bEnganchado) return 0;
    bool ok = SerializeRefBicho(bEscribe, &m_pBicho, flujo) == 0 &&
              SerializeI32(bEscribe, &m_estado, flujo) == 0 && SerializeI32(bEscribe, &m_tipo, flujo) == 0 &&
              SerializeU32(bEscribe, &m_flags, flujo) == 0 &&
              SerializeF32(bEscribe, &m_limiteAltura1, flujo) == 0 &&
              SerializeF32(bEscribe, &m_limiteAltura2, flujo) == 0 &&
              SerializeListaBichos(bEscribe, m_contactos, flujo) == 0 &&
              SerializeListaBichos(bEscribe, m_solapados, flujo) == 0;
    // The order state and the engine's kind are small enums: any other value is a damaged record.
    if (ok && !bEscribe &&
        (m_estado < ESTADO_MOTOR_NINGUNO || m_estado > ESTADO_MOTOR_FALLIDO || m_tipo < 0 || m_tipo > TIPO_MOTOR_MAXIMO)) {
        plat::Traza("Motor: estado %d o tipo %d fuera de rango en la partida", m_estado, m_tipo);
        ok = false;
    }
    // Every flag an engine sets lies in the low half of the word.
    if (ok && !bEscribe && (m_flags & ~MASCARA_FLAGS_MOTOR) != 0) {
        plat::Traza("Motor: flags %08x desconocidos en la partida", m_flags);
        ok = false;
    }
    // Entries read join the world's list only once the whole record has read.
    std::vector<CEntradaColisionable*> nuevas;
    if (ok) {
        int32_t n = static_cast<int32_t>(m_colisionables.size());
        ok = SerializeI32(bEscribe, &n, flujo) == 0 && (bEscribe || n >= 0);
        if (ok && !bEscribe) m_colisionables.clear();
        for (int32_t i = 0; ok && i < n; i++) {
            if (bEscribe) {
                ok = SerializeVolumenMotor(m_colisionables[i], 1, flujo) == 0;
                continue;
            }
            auto* e = new (std::nothrow) CEntradaColisionable;
            ok = e && SerializeVolumenMotor(e, 0, flujo) == 0;
            if (!ok) {
                delete e;
                break;
            }
            nuevas.push_back(e);
            Anade(m_colisionables, e);
        }
    }
    // The previous position goes before the current one.
    ok = ok && SerializeZonasAviso(bEscribe, flujo) == 0 &&
         SerializeI32(bEscribe, &m_cuentaAtras, flujo) == 0 &&
         SerializeF32s(bEscribe, m_posAnterior, 3, flujo) == 0 &&
         SerializeF32s(bEscribe, m_pos, 3, flujo) == 0 &&
         SerializeU8(bEscribe, &m_bAtropellaSiempre, flujo) == 0 &&
         SerializeU8(bEscribe, &m_bDestruible, flujo) == 0 && SerializeU8(bEscribe, &m_bDestruye, flujo) == 0;
    if (ok && !bEscribe && (m_cuentaAtras < 0 || m_cuentaAtras > MAX_CUENTA_ATRAS)) {
        plat::Traza("Motor: cuenta atras %d fuera de rango en la partida", m_cuentaAtras);
        ok = false;
    }
    ok = ok && SerializeI32(bEscribe, &m_controlAnterior, flujo) == 0 &&
         SerializeI32(bEscribe, &m_controlActual, flujo) == 0 &&
         SerializeI32(bEscribe, &m_tickAnterior, flujo) == 0 &&
         SerializeI32(bEscribe, &m_tickActual, flujo) == 0;
    if (ok) {
        uint8_t relleno[3] = {};
        ok = SerializeU8(bEscribe, &m_bGiroTrasRetroceso, flujo) == 0 &&
             SerializeDatos(flujo, bEscribe, relleno, 3) == 0 &&
             SerializeI32(bEscribe, &m_repeticiones, flujo) == 0;
    }
    if (!bEscribe) m_selloColision = SELLO_COLISION_INICIAL;
    if (ok) {
        for (CEntradaColisionable* e : nuevas) {
            m_colisionablesLeidos.push_back(e);
            GetServiciosMundo()->AddObjetoVolumen(e);
        }
        return 0;
    }
    for (CEntradaColisionable* e : nuevas)
        delete e;
    FreeZonasAviso();
    m_bEnganchado = 0;
    return 1;
}

float GetVelocidadMotor(CMotor* motor) {
    return motor->GetVelocidad();
}

int32_t GetEstadoMotor(CMotor* motor) {
    return motor->GetEstado();
}

int32_t GetTipoOrdenMotor(const CMotor* motor) {
    return motor->GetTipoOrden();
}

bool PasaAlambradaMotor(const CMotor* motor) {
    return (motor->GetFlags() & FLAG_MOTOR_PASA_ALAMBRADA) != 0;
}

void AddBichoContactoMotor(CMotor* motor, CBicho* bicho) {
    motor->AddBichoContacto(bicho);
}

void AddBichoSolapadoMotor(CMotor* motor, CBicho* bicho) {
    motor->AddBichoSolapado(bicho);
}
