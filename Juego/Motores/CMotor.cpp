// The movement-engine base: defaults, the per-tick list upkeep and the shared save record.
#include "Juego/Motores/CMotor.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Geometria/CForma.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"

#include <cmath>
#include <cstring>

const float g_vectorCeroMotor[2] = {0.0f, 0.0f};

uint32_t GradosAAnguloMotor(float grados) {
    // Reduced to one turn first: the conversion of a huge or negative value then stays in range.
    double g = std::fmod(static_cast<double>(grados), 360.0);
    if (!(g == g)) return 0;
    if (g < 0) g += 360.0;
    return static_cast<uint32_t>(static_cast<uint64_t>(g * (4294967296.0 / 360.0)));
}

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
    m_estado = 0;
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
    m_pZonasAviso = nullptr;
    m_controlAnterior = m_controlActual = m_tickAnterior = m_tickActual = 0;
    m_bGiroTrasRetroceso = 0;
    m_repeticiones = 0;
    m_contactos.clear();
    m_solapados.clear();
    m_colisionables.clear();
    m_impactos.clear();
}

void CMotor::FreeZonasAviso() {
    m_pZonasAviso = nullptr;
    m_flags &= ~0x40u;
    m_contactos.clear();
    m_solapados.clear();
    m_colisionables.clear();
    m_impactos.clear();
}

int32_t CMotor::Init(CNodoEtiqueta* config, CBicho* bicho) {
    Reset();
    if (!config || !bicho) return 1;
    m_bDestruible = config->GetBool("DESTRUIBLE_POR_COLISION", false) ? 1 : 0;
    m_bDestruye = config->GetBool("DESTRUYE_POR_COLISION", false) ? 1 : 0;
    m_bAtropellaSiempre = config->GetInt("ATROPELLA_SIEMPRE", 0) == 1 ? 1 : 0;
    return SetBicho(bicho);
}

int32_t CMotor::SetBicho(CBicho* bicho) {
    m_pBicho = bicho;
    m_bEnganchado = bicho ? 1 : 0;
    if (bicho)
        for (int i = 0; i < 3; i++)
            m_posAnterior[i] = m_pos[i] = bicho->GetPosicion()[i];
    return bicho ? 0 : 1;
}

int32_t CMotor::Reset() {
    m_bEnganchado = 0;
    return 0;
}

void CMotor::Update() {
    if (m_cuentaAtras > 0) m_cuentaAtras--;
    // The lists are refilled every tick; their storage stays.
    m_contactos.clear();
    m_solapados.clear();
    m_colisionables.clear();
    m_impactos.clear();
}

void CMotor::SetVelocidad(float) {}
bool CMotor::Coloca(CSector*, const float*, uint32_t, int32_t, int32_t) {
    return false;
}
bool CMotor::ColocaTeletransporte(CSector*, const float*, uint32_t, int32_t) {
    return false;
}
void CMotor::SetAutomatico(int32_t) {}
void CMotor::SetAngulo(uint32_t) {}
float CMotor::GetVelocidad() {
    return 0.0f;
}
float CMotor::GetRapidez() {
    return 0.0f;
}
void CMotor::Resincroniza() {}
void CMotor::RestauraTrasCarga() {}

bool CMotor::TestCriatura() {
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
    if (!bEscribe && hayZonas) {
        // Warning zones belong to the vehicles, which do not exist in this build.
        plat::Traza("Motor: la partida trae zonas de aviso que no se pueden leer");
        return 1;
    }
    return 0;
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
            m_colisionablesLeidos.push_back(e);
            Anade(m_colisionables, e);
            GetServiciosMundo()->AddObjetoVolumen(e);
        }
    }
    // The previous position goes before the current one.
    ok = ok && SerializeZonasAviso(bEscribe, flujo) == 0 &&
         SerializeI32(bEscribe, &m_cuentaAtras, flujo) == 0 &&
         SerializeF32s(bEscribe, m_posAnterior, 3, flujo) == 0 &&
         SerializeF32s(bEscribe, m_pos, 3, flujo) == 0 &&
         SerializeU8(bEscribe, &m_bAtropellaSiempre, flujo) == 0 &&
         SerializeU8(bEscribe, &m_bDestruible, flujo) == 0 && SerializeU8(bEscribe, &m_bDestruye, flujo) == 0;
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
    if (ok) return 0;
    FreeZonasAviso();
    m_bEnganchado = 0;
    return 1;
}
