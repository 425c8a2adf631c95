// The destination resolver: the rules by mode and handling-point type, the walk and its keeping up
// with a moving target, and the saved form.
#include "Juego/Movimiento/CResolutorDestino.h"

#include "Juego/Caminos/CPathTool.h"
#include "Juego/Contratos/AsientosVehiculo.h"
#include "Juego/Geometria/AccesoMovimiento.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CRefColisionable.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/ContactoFormas.h"
#include "Juego/Geometria/SectoresBajoForma.h"
#include "Juego/Movimiento/CPuntoManejo.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Plataforma/Traza.h"
#include "utils/Geometria/AnguloBinario.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr uint32_t kMediaVuelta = 0x80000000u;
constexpr uint32_t kUnGrado = 11930464u;

// Turns a point of a unit's local frame into the world.
void LocalAMundo(const CBicho* b, const float* local, float* mundo) {
    const double a = double(b->GetAngulo()) * (2.0 * M_PI / 4294967296.0);
    const float c = float(std::cos(a)), s = float(std::sin(a));
    const float* p = b->GetPosicion();
    mundo[0] = p[0] + local[0] * c - local[1] * s;
    mundo[1] = p[1] + local[0] * s + local[1] * c;
    mundo[2] = p[2] + local[2];
}

void MundoALocal(const CBicho* b, const float* mundo, float* local) {
    const double a = double(b->GetAngulo()) * (2.0 * M_PI / 4294967296.0);
    const float c = float(std::cos(a)), s = float(std::sin(a));
    const float* p = b->GetPosicion();
    const float dx = mundo[0] - p[0], dy = mundo[1] - p[1];
    local[0] = dx * c + dy * s;
    local[1] = -dx * s + dy * c;
    local[2] = mundo[2] - p[2];
}

const CEscenario* EscenarioDe(const CBicho* b) {
    CMundo* mundo = GetMundo();
    return mundo ? mundo->GetEscenario(b->GetEscenario()) : nullptr;
}

CSector* SectorEn(const CBicho* objetivo, const float* pos) {
    return GetServiciosMundo()->GetSectorBajo(objetivo->GetEscenario(), pos);
}

} // namespace

void CResolutorDestino::Reset() {
    m_bLigado = 0;
    m_pObjetivo = nullptr;
    m_bTienePuntoManejo = m_bDestinoValido = m_bRecalculando = 0;
    for (int i = 0; i < 3; i++)
        m_posObjetivo[i] = m_destino[i] = 0.0f;
    m_rumboObjetivo = 0;
    m_tipoMovimiento = 0;
    m_palabraAsientos = 0;
    m_rumboResultado = 0;
    m_estado = RESOLUTOR_FALLADO;
    m_pPathTool = nullptr;
    m_modo = 0;
    m_distancia = 0.0f;
    m_tipoMovimientoPeticion = 0;
    m_correr = m_bFrenando = 0;
    m_peticion = m_opcionCamino = 0;
    m_byteCamino = m_bGiroFinal = m_bGirando = 0;
    m_rumboFinal = 0;
    m_pSectorObjetivo = m_pSectorBicho = m_pSectorDestino = nullptr;
    m_bRecalculadoUnaVez = 0;
    m_equipo = 0;
}

void CResolutorDestino::Clear() {
    m_bicho.Clear();
    m_objetivo.Clear();
    m_objetivo2.Clear();
    m_bLigado = 0;
}

void CResolutorDestino::Unbind() {
    Clear();
}

int32_t CResolutorDestino::SetBicho(CBicho* bicho) {
    Unbind();
    Reset();
    if (!bicho) return 1;
    m_bicho.Set(bicho);
    m_bLigado = 1;
    return 0;
}

CPuntoManejo* CResolutorDestino::GetPuntoManejoObjetivo() const {
    CBicho* o = m_objetivo.Get();
    CPuntoManejo* p = o ? o->GetPuntoManejo() : nullptr;
    return p && p->IsCargado() ? p : nullptr;
}

bool CResolutorDestino::IsTipoConAltura() const {
    const CPuntoManejo* p = GetPuntoManejoObjetivo();
    const int32_t t = p ? p->GetTipo() : 0;
    return t == PM_SOLIDO_SIMPLE_CON_ALTURA || t == PM_SOLIDO_SIMPLE_FLOTANTE_AGUA ||
           t == PM_PRECONFIGURADO_3D;
}

bool CResolutorDestino::EstaSobreSuelo(const CBicho* o) const {
    if (IsTipoConAltura() || !o->GetSector()) return false;
    const float* p = o->GetPosicion();
    return p[2] - o->GetSector()->GetAltura(p[0], p[1]) > ALTURA_MAX_SOBRE_SUELO;
}

int32_t CResolutorDestino::LugarObjetivo(float* pos, CSector** sector, uint32_t* rumbo, uint32_t giro) const {
    const CBicho* o = m_objetivo.Get();
    if (!o) return 1;
    for (int i = 0; i < 3; i++)
        pos[i] = o->GetPosicion()[i];
    *sector = o->GetSector();
    *rumbo = o->GetAngulo() + giro;
    return 0;
}

// The target's own place, facing its heading plus the handling point's angle, which is kept.
int32_t CResolutorDestino::LugarConAngulo(const CPuntoManejo* pm, float* pos, CSector** sector,
                                          uint32_t* rumbo) {
    if (LugarObjetivo(pos, sector, rumbo, pm->GetAngulo()) != 0) return 1;
    m_rumboResultado = *rumbo;
    return 0;
}

// Around the target's outline, starting towards the creature and widening a degree at a time either
// side, the first point the creature may stand on: its sector accessible for the movement kind and no
// other object standing there. With the movement test the point is where a walk from the target's
// place towards it stops.
int32_t CResolutorDestino::PuntoContorno(bool conTest, float* pos, CSector** sector, uint32_t* rumbo) const {
    CBicho* o = m_objetivo.Get();
    CBicho* b = m_bicho.Get();
    if (!o || !b || !o->GetSector() || EstaSobreSuelo(o)) return 1;
    float local[3];
    MundoALocal(o, b->GetPosicion(), local);
    if (local[0] == 0.0f && local[1] == 0.0f && local[2] == 0.0f) return LugarObjetivo(pos, sector, rumbo, 0);
    const uint32_t base = AnguloDesdeRadianes(std::atan2(local[1], local[0]));
    const float margen = m_modo == 4 ? -2.0f : 0.01f;
    const CEscenario* escenario = EscenarioDe(o);
    const bool fueraMapa = b->GetSector() && b->GetSector()->HasFlags(FlagSector::FUERA_MAPA);
    const float* po = o->GetPosicion();
    const CPunto3D origen{po[0], po[1], po[2]};
    CForma* forma = o->GetVolumenColision();
    // Base, then one more degree either side per pair of tries, until half a turn.
    for (int64_t paso = 0, intento = 0; paso < int64_t(kMediaVuelta); intento++) {
        const uint32_t d = (intento & 1) ? base - uint32_t(paso) : base + uint32_t(paso);
        if ((intento & 1) || intento == 0) paso += kUnGrado;
        CPunto3D p{0, 0, 0};
        uint32_t orientacion = d;
        if (forma) GetPuntoContornoForma(forma, d, &p, &orientacion, margen);
        const float pl[3] = {p.x, p.y, 0.0f};
        float w[3];
        LocalAMundo(o, pl, w);
        CPunto3D fin{w[0], w[1], o->GetSector()->GetAltura(w[0], w[1]) + p.z};
        CSector* s = nullptr;
        if (conTest && escenario) {
            CPunto3D parada = fin;
            const CPunto3D hacia = fin;
            escenario->TestMovimientoTipo(origen, hacia, o->GetSector(), m_tipoMovimiento, &s, &parada,
                                          nullptr, o);
            fin = parada;
        } else if (escenario) {
            s = escenario->GetSectorDestino(origen, fin, o->GetSector());
        } else {
            s = SectorEn(o, w);
        }
        if (!s || !IsSectorAccesible(m_tipoMovimiento, s, nullptr, false, fueraMapa)) continue;
        const CRefColisionable* ocupa = FindObjetoEnPuntoSector(s, {fin.x, fin.y});
        if (ocupa && ocupa->bicho != b && ocupa->bicho != o) continue;
        pos[0] = fin.x, pos[1] = fin.y, pos[2] = fin.z;
        *sector = s;
        *rumbo = orientacion + o->GetAngulo();
        return 0;
    }
    return 1;
}

// The listed point nearest to the creature (both in the target's frame), turned into the world; a
// diver takes the sector under it, anyone else the point where a walk from the target stops.
int32_t CResolutorDestino::PuntoPreconfigurado(float* pos, CSector** sector) const {
    const CPuntoManejo* pm = GetPuntoManejoObjetivo();
    CBicho* o = m_objetivo.Get();
    CBicho* b = m_bicho.Get();
    if (!pm || !o || !b || pm->GetNumPuntos() <= 0) return 1;
    float local[3];
    MundoALocal(o, b->GetPosicion(), local);
    int32_t mejor = 0;
    float dMejor = 0.0f;
    for (int32_t i = 0; i < pm->GetNumPuntos(); i++) {
        const float* q = pm->GetPunto(i)->pos;
        const float d = (q[0] - local[0]) * (q[0] - local[0]) + (q[1] - local[1]) * (q[1] - local[1]) +
                        (q[2] - local[2]) * (q[2] - local[2]);
        if (i == 0 || d < dMejor) mejor = i, dMejor = d;
    }
    LocalAMundo(o, pm->GetPunto(mejor)->pos, pos);
    const CEscenario* escenario = EscenarioDe(o);
    if (b->GetPostura() == POSTURA_BUCEANDO || !escenario || !o->GetSector()) {
        *sector = SectorEn(o, pos);
        return *sector ? 0 : 1;
    }
    const float* po = o->GetPosicion();
    CPunto3D parada{pos[0], pos[1], pos[2]};
    const CPunto3D hacia = parada;
    CSector* s = nullptr;
    escenario->TestMovimiento(
        {po[0], po[1], po[2]}, hacia, o->GetSector(), 0.0f, 0.0f,
        [](CSector* x) { return x->HasFlags(FlagSector::TRANSITABLE); }, &s, &parada, nullptr, o, nullptr);
    pos[0] = parada.x, pos[1] = parada.y, pos[2] = parada.z;
    *sector = s;
    return s ? 0 : 1;
}

// Approach to use (mode 0).
int32_t CResolutorDestino::Aproximacion(int32_t /*tipoMovimiento*/, float* pos, CSector** sector,
                                        uint32_t* rumbo, uint8_t equipo) {
    const CPuntoManejo* pm = GetPuntoManejoObjetivo();
    if (!pm) return LugarObjetivo(pos, sector, rumbo, 0);
    switch (pm->GetTipo()) {
    case PM_SOLIDO_SIMPLE: {
        CBicho* o = m_objetivo.Get();
        CBicho* b = m_bicho.Get();
        const float* po = o->GetPosicion();
        const float* pb = b->GetPosicion();
        float dx = pb[0] - po[0], dy = pb[1] - po[1];
        const float l = std::sqrt(dx * dx + dy * dy);
        if (l > 0.0f) dx /= l, dy /= l;
        const float r = (o->GetVolumenColision() ? o->GetVolumenColision()->GetRadio() : 0.0f) +
                        (b->GetVolumenColision() ? b->GetVolumenColision()->GetRadio() : 0.0f);
        pos[0] = po[0] + dx * r;
        pos[1] = po[1] + dy * r;
        pos[2] = po[2];
        *sector = SectorEn(o, pos);
        *rumbo = o->GetAngulo();
        return *sector ? 0 : 1;
    }
    case PM_SOLIDO_SIMPLE_ASEGURA_LLEGADA:
        return LugarObjetivo(pos, sector, rumbo, 0);
    case PM_SOLIDO_SIMPLE_ASEGURA_LLEGADA_CON_ANGULO:
        return LugarConAngulo(pm, pos, sector, rumbo);
    case PM_APROXIMACION_A_PELO:
        return PuntoContorno(false, pos, sector, rumbo);
    case PM_APROXIMACION:
        return PuntoContorno(equipo != 0 || m_bRecalculando, pos, sector, rumbo);
    case PM_PRECONFIGURADO:
        return PuntoPreconfigurado(pos, sector);
    case PM_ZODIAC:
        return ReglaAsientoBarca(pos, sector, rumbo);
    case PM_PRECONFIGURADO_HABITACULO:
        return ReglaAsientoVehiculo(false, pos, sector, rumbo);
    case PM_ASCENSOR:
        return AccesoAscensor(pos, sector, rumbo);
    default:
        plat::Traza("Resolutor: punto de manejo de tipo %d sin regla de aproximacion disponible",
                    pm->GetTipo());
        return 1;
    }
}

// Onto the target (mode 2).
int32_t CResolutorDestino::Encima(float* pos, CSector** sector, uint32_t* rumbo) {
    const CPuntoManejo* pm = GetPuntoManejoObjetivo();
    if (!pm) return PuntoContorno(true, pos, sector, rumbo);
    switch (pm->GetTipo()) {
    case PM_SOLIDO_SIMPLE:
    case PM_SOLIDO_SIMPLE_ASEGURA_LLEGADA:
    case PM_VENTANA:
        return LugarObjetivo(pos, sector, rumbo, 0);
    case PM_SOLIDO_SIMPLE_CON_ALTURA: {
        if (PuntoContorno(true, pos, sector, rumbo) != 0) return 1;
        pos[2] += pm->GetAltura();
        return SectorEn(m_objetivo.Get(), pos) == *sector ? 0 : 1;
    }
    case PM_SOLIDO_SIMPLE_ASEGURA_LLEGADA_CON_ANGULO:
        return LugarConAngulo(pm, pos, sector, rumbo);
    case PM_SOLIDO_SIMPLE_FLOTANTE_AGUA:
        if (PuntoContorno(false, pos, sector, rumbo) != 0) return 1;
        pos[2] = m_objetivo.Get()->GetPosicion()[2];
        return 0;
    case PM_APROXIMACION_A_PELO:
    case PM_ESCONDITE:
        return PuntoContorno(false, pos, sector, rumbo);
    case PM_ESCALA_AUTOMATICA:
        if (PieEscalaAutomatica(pos, sector, rumbo) == 0) return 0;
        plat::Traza("Resolutor: la escala %s no esta lista", m_objetivo.Get()->GetNombre());
        return 1;
    case PM_PRECONFIGURADO_3D:
        return PuntoPreconfigurado(pos, sector);
    default:
        return PuntoContorno(true, pos, sector, rumbo);
    }
}

// At a window (modes 8 to 12): the window's own record gives the place to jump from. The run-up, the
// facade, the ladder and the hook start at the window; the gutter and the cable where the record's jump
// start lies, which a window without one cannot give.
int32_t CResolutorDestino::LugarVentana(int32_t modo, float* pos, CSector** sector, uint32_t* rumbo) {
    CBicho* o = m_objetivo.Get();
    const CPuntoManejo* pm = GetPuntoManejoObjetivo();
    const CInfoVentana* info = o && o->GetTipoObjeto() == TPB_VENTANA ? GetInfoVentana(o) : nullptr;
    bool hecho = false;
    if (info && (!pm || pm->GetTipo() == PM_VENTANA)) {
        if (modo == 9 || modo == 10)
            hecho = info->tieneInicioSalto && info->GetPuntoInicioSalto(m_bicho.Get(), pos, sector, rumbo);
        else
            hecho = info->GetPosicionPropia(m_bicho.Get(), pos, sector, rumbo);
    }
    if (!hecho || !*sector) {
        plat::Traza("Resolutor: modo %d sin destino para %s", modo, o ? o->GetNombre() : "-");
        return 1;
    }
    return 0;
}

int32_t CResolutorDestino::Regla(int32_t modo, int32_t tipoMovimiento, float* pos, CSector** sector,
                                 uint32_t* rumbo, uint8_t equipo) {
    CBicho* o = m_objetivo.Get();
    if (!o) return 1;
    const CPuntoManejo* pm = GetPuntoManejoObjetivo();
    const int32_t tipo = pm ? pm->GetTipo() : 0;
    switch (modo) {
    case 0:
        return Aproximacion(tipoMovimiento, pos, sector, rumbo, equipo);
    case 2:
        return Encima(pos, sector, rumbo);
    case 4:
        if (!pm) return PuntoContorno(true, pos, sector, rumbo);
        if (tipo == PM_SOLIDO_SIMPLE || tipo == PM_SOLIDO_SIMPLE_ASEGURA_LLEGADA)
            return LugarObjetivo(pos, sector, rumbo, 0);
        if (tipo == PM_SOLIDO_SIMPLE_ASEGURA_LLEGADA_CON_ANGULO) {
            return LugarConAngulo(pm, pos, sector, rumbo);
        }
        return 1;
    case 6:
        if (!pm) return PuntoContorno(true, pos, sector, rumbo);
        switch (tipo) {
        case PM_SOLIDO_SIMPLE:
        case PM_SOLIDO_SIMPLE_ASEGURA_LLEGADA:
            return LugarObjetivo(pos, sector, rumbo, 0);
        case PM_SOLIDO_SIMPLE_ASEGURA_LLEGADA_CON_ANGULO:
            return LugarConAngulo(pm, pos, sector, rumbo);
        case PM_SOLIDO_SIMPLE_FLOTANTE_AGUA:
            if (PuntoContorno(false, pos, sector, rumbo) != 0) return 1;
            pos[2] = o->GetPosicion()[2];
            return 0;
        case PM_APROXIMACION_A_PELO:
            return PuntoContorno(false, pos, sector, rumbo);
        case PM_APROXIMACION:
        case PM_ZODIAC:
        case PM_PRECONFIGURADO:
        case PM_PRECONFIGURADO_HABITACULO:
        case PM_ASCENSOR:
            return PuntoContorno(true, pos, sector, rumbo);
        case PM_ESCALA_DESENROLLABLE:
            return TomaEscalaEnrollable(pos, sector, rumbo);
        case PM_GANCHO:
            return TomaGancho(pos, sector, rumbo);
        default:
            return 1;
        }
    case 1:
        if (tipo != PM_PRECONFIGURADO_HABITACULO) return 1;
        return ReglaAsientoVehiculo(true, pos, sector, rumbo);
    case 3:
        if (PasoPuertaOCaja(pos, sector, rumbo) == 0) return 0;
        plat::Traza("Resolutor: modo 3 sin destino para %s", o->GetNombre());
        return 1;
    case 7:
        return LugarObjetivo(pos, sector, rumbo, kMediaVuelta);
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
        return LugarVentana(modo, pos, sector, rumbo);
    case 13:
    case 14:
        if (LugarDeObjeto(modo == 14, pos, sector, rumbo) == 0) return 0;
        plat::Traza("Resolutor: modo %d sin destino para %s", modo, o->GetNombre());
        return 1;
    default:
        // Mode 5 and any number beyond the table name no rule: the walk is refused, never started
        // towards a place nobody computed.
        plat::Traza("Resolutor: el modo %d no tiene regla (%s)", modo, o->GetNombre());
        return 1;
    }
}

void CResolutorDestino::AnotaObjetivo() {
    if (CBicho* o = m_objetivo.Get()) {
        for (int i = 0; i < 3; i++)
            m_posObjetivo[i] = o->GetPosicion()[i];
        m_rumboObjetivo = o->GetAngulo();
        m_palabraAsientos = GetPalabraAsientos(o);
    }
}

int32_t CResolutorDestino::CalculaDestino(int32_t modo, int32_t tipoMovimiento, float* pos, CSector** sector,
                                          uint32_t* rumbo, uint8_t equipo) {
    m_bRecalculando = 0;
    m_objetivo2.Clear();
    if (Regla(modo, tipoMovimiento, pos, sector, rumbo, equipo) != 0) return 1;
    if (!IsTipoConAltura() && *sector) pos[2] = (*sector)->GetAltura(pos[0], pos[1]);
    AnotaObjetivo();
    m_bDestinoValido = 1;
    for (int i = 0; i < 3; i++)
        m_destino[i] = pos[i];
    m_pSectorDestino = *sector;
    return 0;
}

int32_t CResolutorDestino::SetObjetivo(CBicho* objetivo, int32_t modo, int32_t tipoMovimiento, float* pos,
                                       CSector** sector, uint32_t* rumbo, uint8_t equipo) {
    if (!m_bLigado || !objetivo) return 1;
    m_objetivo.Set(objetivo);
    m_pObjetivo = objetivo;
    m_bTienePuntoManejo = GetPuntoManejoObjetivo() ? 1 : 0;
    m_modo = modo;
    m_tipoMovimiento = tipoMovimiento;
    m_equipo = equipo;
    return CalculaDestino(modo, tipoMovimiento, pos, sector, rumbo, equipo);
}

int32_t CResolutorDestino::Recalcula(int32_t modo, int32_t tipoMovimiento, float* pos, CSector** sector,
                                     uint32_t* rumbo, bool comprueba, uint8_t equipo) {
    if (comprueba && modo == 0 && !HaCambiado()) {
        const CPuntoManejo* pm = GetPuntoManejoObjetivo();
        const int32_t t = pm ? pm->GetTipo() : 0;
        const bool asientos = t == PM_ZODIAC || t == PM_PRECONFIGURADO_HABITACULO;
        if (!asientos || GetPalabraAsientos(m_objetivo.Get()) == m_palabraAsientos) return 1;
    }
    const int32_t r = CalculaDestino(modo, tipoMovimiento, pos, sector, rumbo, equipo);
    m_bRecalculando = 1;
    return r;
}

bool CResolutorDestino::HaCambiado() const {
    const CBicho* o = m_objetivo.Get();
    if (!o) return false;
    const float* p = o->GetPosicion();
    return p[0] != m_posObjetivo[0] || p[1] != m_posObjetivo[1] || p[2] != m_posObjetivo[2] ||
           o->GetAngulo() != m_rumboObjetivo;
}

// Within the target's handling reach: the gap between the two bodies, not their centres, since
// the contour approach stops the creature with the two bodies touching, and a centre distance
// never came within the reach of a target with a body, so the walk asked for its path again every tick.
bool CResolutorDestino::IsEnAlcance() const {
    CBicho* o = m_objetivo.Get();
    CBicho* b = m_bicho.Get();
    if (!o || !b) return false;
    const float dx = o->GetPosicion()[0] - b->GetPosicion()[0], dy = o->GetPosicion()[1] - b->GetPosicion()[1];
    float d = std::sqrt(dx * dx + dy * dy);
    CForma* fo = o->GetVolumenColision();
    CForma* fb = b->GetVolumenColision();
    if (fo && fb && fo->tipo == CForma::TIPO_CILINDRO && fb->tipo == CForma::TIPO_CILINDRO)
        d = std::max(0.0f, d - fo->GetRadio() - fb->GetRadio());
    return d * d <= o->m_radioManejo * o->m_radioManejo;
}

bool CResolutorDestino::IsLlegadaPorAlcance() const {
    const CPuntoManejo* pm = GetPuntoManejoObjetivo();
    return pm ? pm->GetTipo() == PM_SOLIDO_SIMPLE : m_modo != 4;
}

bool CResolutorDestino::IsLlegado() const {
    if (IsLlegadaPorAlcance()) return IsEnAlcance();
    return m_pPathTool && m_pPathTool->GetEstado() == PATHTOOL_LLEGADO;
}

bool CResolutorDestino::PideCamino(bool seguimiento) {
    if (!m_pPathTool) return false;
    // A creature already within reach of its target asks for no path: a child that reports to the
    // sentry beside him again and again planned a walk each time only to stop at once.
    if (IsLlegadaPorAlcance() && IsEnAlcance()) {
        m_pPathTool->Stop();
        m_estado = RESOLUTOR_LLEGADO;
        return true;
    }
    plat::Traza("GMOV %s: camino al punto de manejo (%.1f, %.1f, %.1f)%s",
                m_bicho.Get() ? m_bicho.Get()->GetNombre() : "-", double(m_destino[0]), double(m_destino[1]),
                double(m_destino[2]), seguimiento ? " siguiendo" : "");
    const float holgura = float(m_opcionCamino);
    const int32_t r =
        seguimiento
            ? m_pPathTool->RequestCaminoSeguimiento(m_pSectorDestino, m_destino, m_distancia,
                                                    m_tipoMovimientoPeticion, m_correr, uint32_t(m_peticion),
                                                    holgura, m_byteCamino)
            : m_pPathTool->RequestCamino(m_pSectorDestino, m_destino, m_distancia, m_tipoMovimientoPeticion,
                                         m_correr, uint32_t(m_peticion), holgura, m_byteCamino);
    if (r != 0) return false;
    if (IsLlegado()) {
        m_pPathTool->Stop();
        m_estado = RESOLUTOR_LLEGADO;
    } else {
        m_estado = RESOLUTOR_ANDANDO;
    }
    return true;
}

int32_t CResolutorDestino::Ir(const CPeticion& p) {
    m_estado = RESOLUTOR_FALLADO;
    if (!p.objetivo || !m_pPathTool) return 1;
    m_objetivo.Set(p.objetivo);
    m_pObjetivo = p.objetivo;
    m_bTienePuntoManejo = GetPuntoManejoObjetivo() ? 1 : 0;
    m_bRecalculadoUnaVez = 0;
    m_modo = p.modo;
    m_distancia = p.distancia;
    m_tipoMovimiento = m_tipoMovimientoPeticion = p.tipoMovimiento;
    m_correr = p.correr;
    m_bFrenando = 0;
    m_peticion = p.peticion;
    m_opcionCamino = p.opcionCamino;
    m_byteCamino = p.byteCamino;
    m_bGiroFinal = p.giroFinal;
    m_bGirando = 0;
    m_equipo = p.equipo;
    float pos[3];
    CSector* sector = nullptr;
    uint32_t rumbo = 0;
    if (CalculaDestino(p.modo, p.tipoMovimiento, pos, &sector, &rumbo, p.equipo) != 0) return 1;
    m_rumboFinal = rumbo;
    if (!PideCamino(false)) {
        m_estado = RESOLUTOR_FALLADO;
        return 1;
    }
    m_pSectorObjetivo = p.objetivo->GetSector();
    m_pSectorBicho = m_bicho.Get() ? m_bicho.Get()->GetSector() : nullptr;
    return 0;
}

void CResolutorDestino::Stop() {
    m_estado = RESOLUTOR_LLEGADO;
    m_bFrenando = 0;
    if (m_pPathTool) m_pPathTool->Stop();
    LiberaReserva();
}

void CResolutorDestino::Frena() {
    m_estado = RESOLUTOR_ANDANDO;
    m_bFrenando = 1;
    if (m_pPathTool) m_pPathTool->Frena();
    LiberaReserva();
}

void CResolutorDestino::Update() {
    if (m_pObjetivo && !m_objetivo.Get()) {
        m_pObjetivo = nullptr;
        if (m_estado != RESOLUTOR_LLEGADO) {
            m_bFrenando = 0;
            if (m_pPathTool) m_pPathTool->Stop();
            m_estado = RESOLUTOR_FALLADO;
        }
        return;
    }
    if (m_estado == RESOLUTOR_ANDANDO && m_pPathTool) {
        if (!PasoAndando()) m_estado = RESOLUTOR_FALLADO;
    } else if (m_estado != RESOLUTOR_LLEGADO) {
        m_estado = RESOLUTOR_FALLADO;
    }
}

bool CResolutorDestino::PasoAndando() {
    CBicho* o = m_objetivo.Get();
    CBicho* b = m_bicho.Get();
    if (!o || !o->GetSector() || !b) return false;
    const float* p = o->GetPosicion();
    const bool mismoPlano =
        p[0] == m_posObjetivo[0] && p[1] == m_posObjetivo[1] && o->GetAngulo() == m_rumboObjetivo;
    const bool movido = !mismoPlano || p[2] != m_posObjetivo[2];
    const bool soloAltura = mismoPlano && p[2] != m_posObjetivo[2];
    const bool cambioSector = o->GetSector() != m_pSectorObjetivo;
    const bool sobreSuelo = EstaSobreSuelo(o);
    const bool llegado = !m_bFrenando && IsLlegado();
    const int32_t ept = m_pPathTool->GetEstado();
    const bool llegadoPT = ept == PATHTOOL_LLEGADO, falladoPT = ept == PATHTOOL_FALLADO;
    float pos[3];
    CSector* sector = nullptr;
    uint32_t rumbo = 0;
    const CPuntoManejo* pm = GetPuntoManejoObjetivo();
    if (b->GetSector() != m_pSectorBicho && pm && pm->GetTipo() == PM_ESCONDITE) {
        const float dx = p[0] - b->GetPosicion()[0], dy = p[1] - b->GetPosicion()[1],
                    dz = p[2] - b->GetPosicion()[2];
        if (dx * dx + dy * dy + dz * dz <= pm->GetDistanciaRecalculo2()) {
            if (Recalcula(m_modo, m_tipoMovimiento, pos, &sector, &rumbo, false, m_equipo) != 0) return false;
            PideCamino(true);
            m_pSectorBicho = b->GetSector();
            return true;
        }
    }
    if ((llegado || llegadoPT || cambioSector || movido) && !m_pPathTool->IsOcupado()) {
        if (cambioSector || sobreSuelo) m_bRecalculadoUnaVez = 0;
        if (llegado && m_bRecalculadoUnaVez) {
            m_estado = RESOLUTOR_LLEGADO;
            m_bFrenando = 0;
            if (llegadoPT == false) m_pPathTool->Stop();
            return true;
        }
        if (llegado) {
            m_bRecalculadoUnaVez = 1;
            if (Recalcula(m_modo, m_tipoMovimiento, pos, &sector, &rumbo, false, m_equipo) != 0 ||
                !PideCamino(false)) {
                m_pPathTool->Stop();
                return false;
            }
            m_pSectorBicho = b->GetSector();
            return true;
        }
        if (llegadoPT && m_bFrenando) {
            m_estado = RESOLUTOR_LLEGADO;
            return true;
        }
        if (Recalcula(m_modo, m_tipoMovimiento, pos, &sector, &rumbo, false, m_equipo) != 0) {
            m_pPathTool->Stop();
            return false;
        }
        if (PideCamino(!soloAltura && movido)) return true;
        if (!llegadoPT && !cambioSector) return true;
        m_pSectorObjetivo = o->GetSector();
        return PideCamino(false);
    }
    return !falladoPT;
}

// The place of the creature's own seat in the target vehicle, for the seat code: no seat is reserved.
int32_t CResolutorDestino::GetPuntoAsiento(const void* /*asiento*/, float* pos, CSector** sector,
                                           uint32_t* rumbo) {
    if (sector) *sector = nullptr;
    const CPuntoManejo* pm = GetPuntoManejoObjetivo();
    CBicho* o = m_objetivo.Get();
    if (!pm || !o || !pos || !sector || !rumbo || !IsSiempreContiene(o)) return 1;
    const int32_t propio = GetAsientoOcupado(o, m_bicho.Get());
    for (int32_t i = 0; i < pm->GetNumPuntos(); i++)
        if (pm->GetPunto(i)->asiento == propio) {
            LugarAsiento(pm->GetPunto(i)->pos, propio, false, false, pos, sector, rumbo);
            break;
        }
    return 1;
}

void CResolutorDestino::VaciaConservandoPathTool() {
    Unbind();
    CPathTool* herramienta = m_pPathTool;
    Reset();
    m_pPathTool = herramienta;
}

int32_t CResolutorDestino::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) VaciaConservandoPathTool();
    uint8_t ligado = m_bLigado;
    if (SerializeU8(bEscribe, &ligado, flujo) != 0) return 1;
    if (!ligado) return 0;
    uint8_t pad[2] = {};
    int32_t indice = m_pPathTool ? m_pPathTool->GetIndice() : -1;
    int32_t r = SerializeRefBichoReferencia(bEscribe, &m_bicho, flujo) |
                SerializeRefBichoReferencia(bEscribe, &m_objetivo, flujo);
    r = r ? r
          : SerializeU8(bEscribe, &m_bTienePuntoManejo, flujo) |
                SerializeU8(bEscribe, &m_bDestinoValido, flujo) |
                SerializeU8(bEscribe, &m_bRecalculando, flujo) | SerializeU8(bEscribe, &pad[0], flujo) |
                SerializeF32s(bEscribe, m_posObjetivo, 3, flujo) |
                SerializeU32(bEscribe, &m_rumboObjetivo, flujo) |
                SerializeI32(bEscribe, &m_tipoMovimiento, flujo) |
                SerializeI32(bEscribe, &m_palabraAsientos, flujo) |
                SerializeU32(bEscribe, &m_rumboResultado, flujo) | SerializeI32(bEscribe, &m_estado, flujo) |
                SerializeI32(bEscribe, &indice, flujo);
    r = r ? r
          : SerializeI32(bEscribe, &m_modo, flujo) | SerializeF32(bEscribe, &m_distancia, flujo) |
                SerializeI32(bEscribe, &m_tipoMovimientoPeticion, flujo) |
                SerializeU8(bEscribe, &m_correr, flujo) | SerializeU8(bEscribe, &m_bFrenando, flujo) |
                SerializeU8(bEscribe, &pad[0], flujo) | SerializeU8(bEscribe, &pad[1], flujo) |
                SerializeI32(bEscribe, &m_peticion, flujo) | SerializeI32(bEscribe, &m_opcionCamino, flujo) |
                SerializeU8(bEscribe, &m_byteCamino, flujo) | SerializeU8(bEscribe, &m_bGiroFinal, flujo) |
                SerializeU8(bEscribe, &pad[0], flujo) | SerializeU8(bEscribe, &pad[1], flujo) |
                SerializeU32(bEscribe, &m_rumboFinal, flujo) | SerializeU8(bEscribe, &m_bGirando, flujo);
    r = r ? r
          : SerializeRefEnte(bEscribe, &m_pSectorObjetivo, flujo) |
                SerializeRefEnte(bEscribe, &m_pSectorBicho, flujo);
    r = r ? r
          : SerializeRefBichoReferencia(bEscribe, &m_objetivo2, flujo) |
                SerializeU8(bEscribe, &m_bRecalculadoUnaVez, flujo) | SerializeU8(bEscribe, &m_equipo, flujo);
    if (!bEscribe && r == 0) {
        // The resolver walks with its manager's path tool: the saved slot must be that tool's.
        const int32_t propio = m_pPathTool ? m_pPathTool->GetIndice() : -1;
        if (indice != propio || m_estado < RESOLUTOR_ANDANDO || m_estado > RESOLUTOR_LLEGADO) {
            plat::Traza("Resolutor corrupto en la partida (herramienta %d, estado %d)", indice, m_estado);
            r = 1;
        }
    }
    if (r != 0) {
        if (!bEscribe) VaciaConservandoPathTool();
        return 1;
    }
    if (!bEscribe) {
        m_bLigado = 1;
        m_pObjetivo = m_objetivo.Get();
    }
    return 0;
}

// --- Seats of a vehicle ---

void CResolutorDestino::LiberaReserva() {
    if (CBicho* o = m_objetivo.Get()) LiberaReservaVehiculo(o, m_bicho.Get());
}

// Where a seat point puts the creature. A seat whose entry sequence the creature has puts it where that
// sequence starts (the sequence's own offset and heading from the vehicle); a sequence without an
// offset would put it in the vehicle's middle, so such a seat is taken by its point as the others.
bool CResolutorDestino::LugarAsiento(const float* punto, int32_t asiento, bool modo1, bool compruebaContorno,
                                     float* pos, CSector** sector, uint32_t* rumbo) const {
    CBicho* v = m_objetivo.Get();
    CBicho* b = m_bicho.Get();
    *sector = nullptr;
    if (!v || !b || !v->GetSector()) return false;
    const CEscenario* escenario = EscenarioDe(v);
    const float* pv = v->GetPosicion();
    const CPunto3D origen{pv[0], pv[1], pv[2]};
    CForma* forma = v->GetVolumenColision();
    CEstadoAsiento e;
    const bool hayAsiento = GetEstadoAsiento(v, asiento, &e);
    float rel[3] = {};
    if (hayAsiento && e.hayEntrada && b->HasAnimacion(e.secEntrada)) b->GetPosRelGenAnimacion(e.secEntrada, rel);
    if (rel[1] != 0.0f || rel[2] != 0.0f) {
        uint32_t angGen = 0;
        b->GetAngGenAnimacion(e.secEntrada, &angGen);
        // The sequence keeps its offset's angle as a binary angle in the first slot's bits.
        uint32_t angRel = 0;
        std::memcpy(&angRel, &rel[0], sizeof(angRel));
        const double a = double(uint32_t(angRel + v->GetAngulo())) * (2.0 * M_PI / 4294967296.0);
        pos[0] = pv[0] + rel[1] * float(std::cos(a));
        pos[1] = pv[1] + rel[1] * float(std::sin(a));
        pos[2] = pv[2] + rel[2];
        *rumbo = angGen + v->GetAngulo();
        if (forma && escenario && compruebaContorno) {
            float local[3];
            MundoALocal(v, pos, local);
            CPunto3D borde{0, 0, 0};
            GetPuntoContornoHacia(forma, {local[0], local[1], local[2]}, &borde, nullptr, 0.3f);
            const float bl[3] = {borde.x, borde.y, 0.0f};
            float w[3];
            LocalAMundo(v, bl, w);
            CSector* sb = escenario->GetSectorDestino(origen, {w[0], w[1], w[2]}, v->GetSector());
            if (!sb) return false;
            CPunto3D parada{pos[0], pos[1], pos[2]};
            CSector* s = nullptr;
            escenario->TestMovimientoTipo({w[0], w[1], w[2]}, {pos[0], pos[1], pos[2]}, sb, m_tipoMovimiento, &s,
                                          &parada, nullptr, v);
            pos[0] = parada.x, pos[1] = parada.y, pos[2] = parada.z;
            *sector = s;
        } else {
            *sector = SectorEn(v, pos);
        }
    } else {
        float local[3] = {punto[0], punto[1], punto[2]};
        uint32_t orientacion = hayAsiento ? e.anguloFuera : 0;
        if (!modo1 && forma && (punto[0] != 0.0f || punto[1] != 0.0f || punto[2] != 0.0f)) {
            CPunto3D borde{0, 0, 0};
            GetPuntoContornoHacia(forma, {punto[0], punto[1], punto[2]}, &borde, &orientacion, 0.3f);
            local[0] = borde.x, local[1] = borde.y;
        }
        LocalAMundo(v, local, pos);
        *rumbo = orientacion + v->GetAngulo();
        *sector = escenario ? escenario->GetSectorDestino(origen, {pos[0], pos[1], pos[2]}, v->GetSector())
                            : SectorEn(v, pos);
    }
    if (*sector) pos[2] = (*sector)->GetAltura(pos[0], pos[1]);
    return *sector != nullptr;
}

// Places the creature at a seat's point and reserves the seat. A point on ground the creature may not
// walk falls back to the vehicle's outline; with neither the destination has no sector.
int32_t CResolutorDestino::ColocaEnAsiento(const float* punto, int32_t asiento, uint8_t reserva, bool modo1,
                                           float* pos, CSector** sector, uint32_t* rumbo) {
    CBicho* v = m_objetivo.Get();
    CBicho* b = m_bicho.Get();
    if (!v || !b) return 1;
    const bool hay = LugarAsiento(punto, asiento, modo1, true, pos, sector, rumbo);
    const bool nueva = GetAsientoReservado(v, b) != asiento;
    ReservaAsientoVehiculo(v, b, asiento, reserva);
    const bool fueraMapa = b->GetSector() && b->GetSector()->HasFlags(FlagSector::FUERA_MAPA);
    if (!hay || !IsSectorAccesible(m_tipoMovimiento, *sector, nullptr, false, fueraMapa)) {
        if (PuntoContorno(true, pos, sector, rumbo) != 0) {
            pos[0] = pos[1] = pos[2] = 0.0f;
            *sector = nullptr;
        }
    }
    // A moving vehicle's seat is placed anew every tick: only a change of seat is worth a line.
    if (nueva) plat::Traza("Resolutor: %s va al asiento %d de %s", b->GetNombre(), asiento, v->GetNombre());
    return 0;
}

// The vehicle rule: a free driver's seat that admits the creature's side wins at once; else the
// nearest free seat, those the creature's outfit prefers first (gunners' seats with the outfit flag,
// the others without), a nearer one replacing the kept one only by a full unit of squared distance.
// The first scan leaves out seats reserved by others; the second, only when the first kept nothing,
// takes them too. Mode 1 makes one scan without the reservation test and with the outfit flag clear.
int32_t CResolutorDestino::ReglaAsientoVehiculo(bool modo1, float* pos, CSector** sector, uint32_t* rumbo) {
    const CPuntoManejo* pm = GetPuntoManejoObjetivo();
    CBicho* v = m_objetivo.Get();
    CBicho* b = m_bicho.Get();
    if (!pm || !v || !b || pm->GetNumPuntos() <= 0) return 1;
    CEstadoAsiento e0;
    if (!GetEstadoAsiento(v, 0, &e0)) {
        plat::Traza("Resolutor: %s no tiene asientos", v->GetNombre());
        return 1;
    }
    const bool equipo = !modo1 && m_equipo != 0;
    const bool admite = AdmiteBandoVehiculo(v, b);
    const int32_t propio = GetAsientoReservado(v, b);
    float local[3];
    MundoALocal(v, b->GetPosicion(), local);
    int32_t elegido = -1;
    bool conductorLibre = false;
    for (int pasada = modo1 ? 1 : 0; pasada < 2 && elegido < 0; pasada++) {
        const bool conReservas = pasada == 0;
        conductorLibre = false;
        int32_t guardado = -1;
        bool guardadoPreferido = false;
        float dGuardado = std::numeric_limits<float>::max();
        for (int32_t i = 0; i < pm->GetNumPuntos(); i++) {
            const CPuntoManejoPunto* p = pm->GetPunto(i);
            CEstadoAsiento e;
            if (!GetEstadoAsiento(v, p->asiento, &e) || e.ocupado) continue;
            if (conReservas && e.reservas > 0 && propio != p->asiento) continue;
            if (p->asiento == 0 && e.conductor) {
                conductorLibre = true;
                if (admite) {
                    elegido = i;
                    break;
                }
                continue;
            }
            const float dx = p->pos[0] - local[0], dy = p->pos[1] - local[1], dz = p->pos[2] - local[2];
            const float d = dx * dx + dy * dy + dz * dz;
            const bool preferido = (e.artilleroPreferente != 0) == equipo;
            if (preferido && !guardadoPreferido) {
                guardado = i, dGuardado = d, guardadoPreferido = true;
            } else if (preferido == guardadoPreferido && d <= dGuardado - 1.0f) {
                guardado = i, dGuardado = d;
            }
        }
        if (elegido < 0) elegido = guardado;
    }
    if (elegido < 0 && conductorLibre && !admite) elegido = 0;
    if (elegido < 0) {
        plat::Traza("Resolutor: %s no encuentra asiento libre en %s", b->GetNombre(), v->GetNombre());
        return 1;
    }
    const CPuntoManejoPunto* p = pm->GetPunto(elegido);
    if (ColocaEnAsiento(p->pos, p->asiento, 1, modo1, pos, sector, rumbo) != 0) return 1;
    // Only mode 0 fails a seat placed nowhere; mode 1 keeps the place with no sector, as the boat rule.
    return *sector || modo1 ? 0 : 1;
}

bool CResolutorDestino::IsPuntoAlcanzable(const float* local) const {
    CBicho* v = m_objetivo.Get();
    CBicho* b = m_bicho.Get();
    const CEscenario* escenario = v ? EscenarioDe(v) : nullptr;
    if (!escenario || !v->GetSector() || !b) return false;
    float w[3];
    LocalAMundo(v, local, w);
    const float* pv = v->GetPosicion();
    CSector* s = escenario->GetSectorDestino({pv[0], pv[1], pv[2]}, {w[0], w[1], w[2]}, v->GetSector());
    const bool fueraMapa = b->GetSector() && b->GetSector()->HasFlags(FlagSector::FUERA_MAPA);
    return s && IsSectorAccesible(m_tipoMovimiento, s, nullptr, false, fueraMapa);
}

// The boat rule, for a boat whose seat points lie partly on ground the creature may walk and partly in
// the water: the creature walks to a reachable point, and reserves the seat it will take from there.
int32_t CResolutorDestino::ReglaAsientoBarca(float* pos, CSector** sector, uint32_t* rumbo) {
    const CPuntoManejo* pm = GetPuntoManejoObjetivo();
    CBicho* v = m_objetivo.Get();
    CBicho* b = m_bicho.Get();
    if (!pm || !v || !b || pm->GetNumPuntos() <= 0) return 1;
    int32_t alcanzables = 0;
    for (int32_t i = 0; i < pm->GetNumPuntos(); i++)
        if (IsPuntoAlcanzable(pm->GetPunto(i)->pos)) alcanzables++;
    if (alcanzables == 0 || alcanzables == pm->GetNumPuntos()) return ReglaAsientoVehiculo(false, pos, sector, rumbo);
    float local[3];
    MundoALocal(v, b->GetPosicion(), local);
    struct CMejor {
        int32_t punto = -1;
        float d = std::numeric_limits<float>::max();
        void Toma(int32_t i, float di) {
            if (di < d) punto = i, d = di;
        }
    } ocupadoAlc, libreAlc, libreNoAlc;
    int32_t cero = -1;
    bool ceroAlcanzable = false;
    for (int32_t i = 0; i < pm->GetNumPuntos(); i++) {
        const CPuntoManejoPunto* p = pm->GetPunto(i);
        CEstadoAsiento e;
        if (!GetEstadoAsiento(v, p->asiento, &e)) continue;
        const float dx = p->pos[0] - local[0], dy = p->pos[1] - local[1], dz = p->pos[2] - local[2];
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        const bool alc = IsPuntoAlcanzable(p->pos);
        if (e.ocupado) {
            if (alc) ocupadoAlc.Toma(i, d);
        } else if (p->asiento == 0) {
            cero = i, ceroAlcanzable = alc;
        } else {
            (alc ? libreAlc : libreNoAlc).Toma(i, d);
        }
    }
    int32_t ir = -1, asiento = -1;
    uint8_t reserva = 1;
    if (AdmiteBandoVehiculo(v, b) && cero >= 0) {
        asiento = 0;
        if (ceroAlcanzable) {
            ir = cero;
        } else {
            ir = libreAlc.punto >= 0 ? libreAlc.punto : ocupadoAlc.punto;
            reserva = 0;
        }
    } else if (libreAlc.punto >= 0) {
        ir = libreAlc.punto;
        asiento = pm->GetPunto(ir)->asiento;
    } else if (libreNoAlc.punto >= 0) {
        ir = ocupadoAlc.punto;
        asiento = pm->GetPunto(libreNoAlc.punto)->asiento;
        reserva = 0;
    }
    if (ir < 0) {
        plat::Traza("Resolutor: %s no encuentra asiento al alcance en %s", b->GetNombre(), v->GetNombre());
        return 1;
    }
    return ColocaEnAsiento(pm->GetPunto(ir)->pos, asiento, reserva, false, pos, sector, rumbo);
}
