// The firing component: the cycle's durations, drawing and holstering, the requests, the firing step,
// the shot through the weapon's controller and the saved form.
#include "Juego/Comportamientos/Componentes/CComponenteDisparo.h"

#include "Juego/Comportamientos/AS_Sentidos/CPercepcion.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/MovimientoUnidad.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/UtilesCompor/Armas/CControladorArma.h"
#include "Juego/UtilesCompor/Unidad/CEstadoAnimacionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
// Turns a weapon use kind into the object type that SetArmaExtra takes. The table is indexed by
// the kind itself, so its order must follow the use kinds; 0 and anything outside 1 to 8 give 0.
int32_t ObjetoDeUso(int32_t tipoUso) {
    static const int32_t objetos[9] = {
        0,         TPB_METRALLETA,        TPB_PISTOLA, TPB_RIFLECORTO, TPB_RIFLE_FRANCO,
        TPB_ARPON, TPB_GRANADA_GRANADERO, TPB_BAZOOKA, TPB_SUBFUSIL};
    return tipoUso >= 1 && tipoUso <= 8 ? objetos[tipoUso] : 0;
}

float Distancia(const CBicho* a, const CBicho* b) {
    const float dx = b->GetPosicion()[0] - a->GetPosicion()[0];
    const float dy = b->GetPosicion()[1] - a->GetPosicion()[1];
    const float dz = b->GetPosicion()[2] - a->GetPosicion()[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
} // namespace

// The cycle.

int32_t CCicloDisparo::GetTicksApuntar(int32_t tipo, int32_t grado) {
    // Grades 1 to 3 become indices 0 to 2, and grades outside that are clamped: 0 reads as 1, 7
    // reads as 3. Kinds without a case, such as 4 and 8, have no aiming time and go straight to
    // the shot.
    const int32_t g = grado < 1 ? 0 : (grado > 3 ? 2 : grado - 1);
    const CParametrosGlobales* p = g_pParametrosGlobales;
    switch (tipo) {
    case 1: {
        static const int32_t t[3] = {5, 20, 35};
        return t[g];
    }
    case 2:
        return p ? p->m_pistolaTicksApuntar[g] : 0;
    case 3:
        return p ? p->m_rifleTicksApuntar[g] : 0;
    case 5:
        return 20;
    case 6:
    case 7:
        return 35;
    default:
        return 0;
    }
}

int32_t CCicloDisparo::GetTicksRecarga(int32_t tipo) const {
    const CParametrosGlobales* p = g_pParametrosGlobales;
    switch (tipo) {
    case 1:
        return 3;
    case 2:
        return p ? p->m_pistolaTicksRecargando : 0;
    case 3:
        return p ? p->m_rifleTicksRecargando : 0;
    case 4:
        // Kind 4 may carry its own reload time; 0 means it has none and takes the rifle's.
        return recargaPropia ? recargaPropia : (p ? p->m_rifleTicksRecargando : 0);
    case 8:
        return p ? p->m_subfusilTicksRecargando : 0;
    default:
        // Kinds 5, 6 and 7 land here, and so does 0, which keeps the longest reload computed in
        // Serialize at 30 ticks or more.
        return 30;
    }
}

// The reload left from the last shot keeps running under the new request. With kind 5, a reload of
// 30 and an aim of 20 give a wait of 10, so the aim ends just as the reload does.
void CCicloDisparo::Start(int32_t tipo) {
    activo = 1;
    tipoArma = tipo;
    ticksApuntar = GetTicksApuntar(tipo, grado);
    // A request during the reload waits out what the reload has beyond the aim.
    ticksEspera = recarga > ticksApuntar ? recarga - ticksApuntar : 0;
    estado = ticksEspera > 0 ? ESPERA_RECARGA : APUNTANDO;
    ticksDisparo = tipo == 1 ? 8 : 4;
    // With neither wait nor aim the cycle starts in the shot itself, so EmpiezaDisparo can fire
    // within the same call instead of one tick later.
    if (estado == APUNTANDO && ticksApuntar == 0) estado = DISPARO;
}

void CCicloDisparo::Update() {
    // The reload counts down in every state. It is decremented before the switch, so a reload set
    // below at the end of a shot keeps its full length for this tick.
    if (recarga > 0) --recarga;
    switch (estado) {
    case ESPERA_RECARGA:
        if (--ticksEspera <= 0) estado = ticksApuntar > 0 ? APUNTANDO : DISPARO;
        break;
    case APUNTANDO:
        if (--ticksApuntar <= 0) estado = DISPARO;
        break;
    case DISPARO:
        if (--ticksDisparo <= 0) {
            estado = ACABADO;
            recarga = GetTicksRecarga(tipoArma);
        }
        break;
    default:
        break;
    }
}

// The order of the fields is the saved format, the same for reading and writing. Values are
// checked only on reading, and 1 means failure.
int32_t CCicloDisparo::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (SerializeI32(bEscribe, &activo, flujo) || SerializeI32(bEscribe, &estado, flujo) ||
        SerializeI32(bEscribe, &tipoArma, flujo) || SerializeI32(bEscribe, &grado, flujo) ||
        SerializeI32(bEscribe, &recarga, flujo) || SerializeI32(bEscribe, &ticksDisparo, flujo) ||
        SerializeI32(bEscribe, &ticksEspera, flujo) || SerializeI32(bEscribe, &ticksApuntar, flujo) ||
        SerializeI32(bEscribe, &recargaPropia, flujo))
        return 1;
    if (bEscribe) return 0;
    // recargaPropia must be known and not negative before the limits are worked out, because
    // GetTicksRecarga uses it for kind 4.
    if (estado < ACABADO || estado > DISPARO || tipoArma < 0 || tipoArma > 8 || grado < 1 || grado > 3 ||
        recargaPropia < 0)
        return 1;
    // The reload, the wait and the aim count down from the longest that any weapon kind starts; the shot
    // from 8 ticks (a machine gun's) at most.
    int32_t maxRecarga = 0, maxApuntar = 0;
    for (int32_t t = 0; t <= 8; t++) {
        maxRecarga = std::max(maxRecarga, GetTicksRecarga(t));
        for (int32_t g = 1; g <= 3; g++)
            maxApuntar = std::max(maxApuntar, GetTicksApuntar(t, g));
    }
    // The checks are joined with | and not ||, so all four run even when an early one fails.
    return CompruebaRango(recarga, 0, maxRecarga, "reload ticks") |
           CompruebaRango(ticksEspera, 0, maxRecarga, "reload wait ticks") |
           CompruebaRango(ticksApuntar, 0, maxApuntar, "aim ticks") |
           CompruebaRango(ticksDisparo, 0, 8, "shot ticks");
}

// The component.

CComponenteDisparo::CComponenteDisparo() {
    Clear();
}

CComponenteDisparo::~CComponenteDisparo() = default;

// Returns everything to the unarmed, inactive state but leaves m_pPostura alone: Serialize clears
// before reading and needs that link afterwards to join the pose to the unit again.
void CComponenteDisparo::Clear() {
    m_bActivo = 0;
    m_pBicho = nullptr;
    m_estado = DETENIDO;
    m_ciclo.Off();
    m_bHayArma = m_bDisparoCiego = m_bDesenfundada = m_bListaCambiada = 0;
    m_tipoObjetivo = NINGUNO;
    m_bichoObjetivo.Clear();
    m_objetoObjetivo.Clear();
    std::memset(m_posObjetivo, 0, sizeof m_posObjetivo);
    m_sectorObjetivo = nullptr;
    std::memset(m_puntoMira, 0, sizeof m_puntoMira);
    m_tipoArma = m_tipoPropio = 0;
    m_bDisparandoAEstimulo = 0;
    m_bRuidoAlDisparar = 1;
    m_armas.Free();
    m_armas.Clear();
    m_actual = CArmaUsable();
    m_pose.Free();
}

// The node only decides whether the component is active. Without one it stays cleared, answers 1,
// and Update does nothing.
int32_t CComponenteDisparo::Init(const CNodoEtiqueta* nodo) {
    Clear();
    if (!nodo) return 1;
    m_bActivo = 1;
    return 0;
}

void CComponenteDisparo::Free() {
    m_armas.Free();
    m_actual = CArmaUsable();
    m_bActivo = 0;
    m_ciclo.Off();
}

// Gives the component its unit, builds the weapon list and takes the best weapon in it. A
// tipoPropio from 1 to 8 adds a weapon of the unit's own to the list; 0 adds none. The answer is 0
// even when he ends up unarmed.
int32_t CComponenteDisparo::SetBicho(CBicho* bicho, int32_t tipoPropio) {
    m_pBicho = bicho;
    m_ciclo.activo = 1;
    m_tipoPropio = tipoPropio;
    m_pose.Init(bicho, m_pPostura);
    m_armas.Free();
    m_armas.Init(bicho);
    if (tipoPropio >= 1 && tipoPropio <= 8) m_armas.SetArmaExtra(ObjetoDeUso(tipoPropio), bicho);
    // Dropping the old weapon first makes ElegirMejorArma choose from the new list alone, with
    // nothing kept from an earlier unit.
    m_bHayArma = 0;
    m_actual = CArmaUsable();
    m_tipoArma = 0;
    ElegirMejorArma();
    return 0;
}

void CComponenteDisparo::TomaArma(const CArmaUsable& item, const char* motivo) {
    // Compared before m_actual is overwritten. It only decides whether the change is traced; the
    // posture and the controller are told each time.
    const bool cambia = !m_bHayArma || !(m_actual == item);
    m_actual = item;
    m_bHayArma = item.arma ? 1 : 0;
    m_tipoArma = item.arma ? item.arma->tipoUso : 0;
    if (m_pPostura && m_tipoArma) m_pPostura->SetTipoArma(m_tipoArma);
    // The noise setting belongs to the component, so it has to be handed on whenever a weapon is
    // taken.
    if (CControladorArma* c = GetControlador()) c->SetRuidoAlDisparar(m_bRuidoAlDisparar != 0);
    if (cambia && m_pBicho && item.arma)
        plat::Traza("Soldado %s: %s %s (%s)", m_pBicho->GetNombre(), motivo, GetNombreUsoArma(m_tipoArma),
                    item.arma->objeto ? item.arma->objeto->GetNombre() : "propia");
}

// Brings the list up to date and keeps m_actual pointing at an entry in it. If the entry has gone,
// another of the same use kind takes its place without going through TomaArma. False means only
// that a held weapon was lost with no such replacement; a unit that held none gets true.
bool CComponenteDisparo::RefrescaArma(bool forzado) {
    m_armas.Refresca(forzado);
    if (!m_bHayArma) return true;
    if (m_armas.Contiene(m_actual)) return true;
    CArmaUsable item;
    if (m_armas.FindPorUso(m_tipoArma, &item)) {
        m_actual = item;
        return true;
    }
    m_bHayArma = 0;
    m_actual = CArmaUsable();
    return false;
}

// Takes a weapon of exactly that use kind. When the list has none, the unit is left unarmed, even
// if he held a weapon of another kind before.
bool CComponenteDisparo::SetArma(int32_t tipoUso) {
    RefrescaArma(false);
    CArmaUsable item;
    if (m_armas.FindPorUso(tipoUso, &item)) {
        TomaArma(item, "toma");
        m_bDesenfundada = 0;
    } else {
        m_bHayArma = 0;
        m_actual = CArmaUsable();
    }
    return m_bHayArma != 0;
}

bool CComponenteDisparo::ElegirMejorArma() {
    RefrescaArma(false);
    CArmaUsable item;
    if (m_armas.GetMejor(&item)) {
        TomaArma(item, "elige");
    } else {
        m_bHayArma = 0;
        m_actual = CArmaUsable();
    }
    return m_bHayArma != 0;
}

// Tries the weapons he already has, and only then adds one of his own of that kind and asks again.
// The failed first SetArma has already dropped the current weapon, so an invalid kind leaves him
// unarmed.
bool CComponenteDisparo::SetArmaPropia(int32_t tipoUso) {
    if (SetArma(tipoUso)) return true;
    if (tipoUso < 1 || tipoUso > 8 || !m_pBicho) return false;
    m_tipoPropio = tipoUso;
    m_armas.SetArmaExtra(ObjetoDeUso(tipoUso), m_pBicho);
    return SetArma(tipoUso);
}

bool CComponenteDisparo::MantenArma() {
    RefrescaArma(false);
    // A weapon still in the list is kept even when a better one is available; a new choice is made
    // only when there is none to keep.
    if (!m_bHayArma || !m_armas.Contiene(m_actual)) return ElegirMejorArma();
    return true;
}

bool CComponenteDisparo::ElegirArmaPorDistancia(float distancia) {
    RefrescaArma(false);
    CArmaUsable item;
    const bool largo = distancia >= DISTANCIA_CERCA;
    // The range class that suits the distance comes first, where exactly DISTANCIA_CERCA already
    // counts as long. If no weapon of that class is found, the best of any class will do.
    if (!m_armas.GetMejorDeAlcance(largo, &item) && !m_armas.GetMejor(&item)) {
        m_bHayArma = 0;
        m_actual = CArmaUsable();
        return false;
    }
    // Each request against a unit or an object comes through here, so an unchanged weapon is not
    // taken again.
    if (!m_bHayArma || !(m_actual == item)) {
        char motivo[64];
        std::snprintf(motivo, sizeof motivo, "a distancia %.0f elige", double(distancia));
        TomaArma(item, motivo);
    }
    return true;
}

// A request needs a current weapon still in the list, with its controller.
bool CComponenteDisparo::CompruebaArma() {
    // The unarmed case goes first because RefrescaArma answers true for a unit that holds nothing.
    if (!m_bHayArma && !ElegirMejorArma()) return false;
    if (!RefrescaArma(false)) {
        // His weapon has gone: he takes the best one left, or goes unarmed.
        if (!ElegirMejorArma()) {
            if (m_pBicho) plat::Traza("Soldado %s: sin arma que usar", m_pBicho->GetNombre());
            return false;
        }
    }
    return GetControlador() != nullptr;
}

void CComponenteDisparo::RecibeMensaje(int32_t codigo, CBicho* objeto) {
    if (!objeto || !(objeto->GetFlags(5) & 0x10)) return;
    if (codigo == 148) {
        m_armas.Refresca(true);
        CArmaUsable mejor;
        const bool hay = m_armas.GetMejor(&mejor);
        // A weapon in hand that is still listed is not exchanged for a better one; the best is
        // taken only when he has none or his has gone.
        if (!m_bHayArma || !m_armas.Contiene(m_actual)) {
            m_bHayArma = 0;
            if (hay) TomaArma(mejor, "elige");
        }
        if (hay && m_bHayArma && m_actual.arma && m_actual.arma->objeto == objeto) m_bHayArma = 0;
    } else if (codigo != 149 && codigo != 150) {
        return;
    }
    m_bListaCambiada = 1;
    m_armas.Refresca(true);
}

// SetBicho passes the stored posture to the pose and this passes the stored unit, so the pose gets
// both whichever is set first.
void CComponenteDisparo::SetPostura(CEstadoAnimacionUnidad* postura) {
    m_pPostura = postura;
    m_pose.Enlaza(m_pBicho, postura);
}

void CComponenteDisparo::ClearBicho() {
    m_pose.Free();
    m_ciclo.activo = 0;
    m_armas.Free();
    m_actual = CArmaUsable();
    m_pBicho = nullptr;
}

// Kinds 3, 4 and 8 share one name. An unarmed unit and kind 6 give an empty string, never null.
const char* CComponenteDisparo::GetNombreArma() const {
    switch (m_bHayArma ? m_tipoArma : 0) {
    case 1:
        return "subfusil";
    case 2:
        return "pistola";
    case 3:
    case 4:
    case 8:
        return "fusil";
    case 5:
        return "arpon";
    case 7:
        return "bazooka";
    default:
        return "";
    }
}

// Fails without a weapon and then changes nothing. Otherwise the weapon counts as drawn at once,
// while DESENFUNDANDO lasts only until the next Update, which does not wait for the animation.
bool CComponenteDisparo::Desenfunda() {
    if (!m_bHayArma) return false;
    m_bDesenfundada = 1;
    m_pose.SetModo(CControlEnganchePared::APUNTANDO, m_puntoMira);
    SetVentanaPostura(true);
    m_estado = DESENFUNDANDO;
    return true;
}

// m_bDesenfundada falls at once, but the state stays ENFUNDANDO until Update sees the pose
// finished.
void CComponenteDisparo::Enfunda() {
    m_bDesenfundada = 0;
    m_pose.SetModo(CControlEnganchePared::ENFUNDANDO, m_puntoMira);
    SetVentanaPostura(false);
    m_estado = ENFUNDANDO;
}

void CComponenteDisparo::SetVentanaPostura(bool on) {
    // Nothing happens unless the posture says the unit is at a window, and that holds for leaving
    // it as well as for taking it.
    if (!m_pBicho || !m_pPostura || !m_pPostura->IsEnVentana()) return;
    if (on) {
        CBicho* ventana = m_pPostura->GetVentana();
        if (!ventana || m_pBicho->m_pVentana == ventana) return;
        m_pBicho->SetVentana(ventana);
        // Asked again after SetVentana so that the trace reports only a window the unit really
        // took.
        if (m_pBicho->m_pVentana == ventana)
            plat::Traza("Disparo %s: con el arma fuera se queda en la ventana %s", m_pBicho->GetNombre(),
                        ventana->GetNombre());
    } else if (CBicho* ventana = m_pBicho->m_pVentana) {
        m_pBicho->ClearVentana();
        plat::Traza("Disparo %s: enfunda y deja la ventana %s", m_pBicho->GetNombre(), ventana->GetNombre());
    }
}

// The shot's own animation starts afresh, also right after another shot.
void CComponenteDisparo::AnimaDisparo() {
    m_pose.StopModo();
    m_pose.SetModo(CControlEnganchePared::DISPARANDO, m_puntoMira);
}

// The value is stored even without a weapon; TomaArma gives it to the next controller.
void CComponenteDisparo::SetRuidoAlDisparar(bool si) {
    m_bRuidoAlDisparar = si ? 1 : 0;
    if (CControladorArma* c = GetControlador()) c->SetRuidoAlDisparar(si);
}

CLugar CComponenteDisparo::LugarObjetivo() const {
    CLugar l;
    std::memcpy(l.pos, m_posObjetivo, sizeof l.pos);
    l.sector = m_sectorObjetivo;
    return l;
}

// Tells Dispara whether to use the controller's direct calls or those for firing from a window. A
// target reference that has emptied, or a position without a sector, counts as another scenario.
bool CComponenteDisparo::MismoEscenario() const {
    if (!m_pBicho) return false;
    CServiciosMundo* m = GetServiciosMundo();
    switch (m_tipoObjetivo) {
    case BICHO:
        return m_bichoObjetivo.Get() && m_bichoObjetivo.Get()->GetEscenario() == m_pBicho->GetEscenario();
    case OBJETO:
        return m_objetoObjetivo.Get() &&
               m->GetEscenarioSector(m_objetoObjetivo.Get()->GetSector()) == m_pBicho->GetEscenario();
    default:
        return m_sectorObjetivo && m->GetEscenarioSector(m_sectorObjetivo) == m_pBicho->GetEscenario();
    }
}

// The target must be set before this call. DISPARANDO is set before PasoDisparo because that step
// may already replace it, for instance with OBJETIVO_PERDIDO. The answer tells that the cycle
// started, not that a shot was fired.
bool CComponenteDisparo::EmpiezaDisparo() {
    m_ciclo.Start(m_tipoArma);
    m_estado = DISPARANDO;
    PasoDisparo();
    return true;
}

bool CComponenteDisparo::DisparaABicho(CBicho* bicho) {
    if (!bicho || !m_pBicho) return false;
    // The result can be ignored: CompruebaArma looks again for any weapon and decides whether the
    // request goes on. If it refuses, the previous target is left as it was.
    ElegirArmaPorDistancia(Distancia(m_pBicho, bicho));
    if (!CompruebaArma()) return false;
    m_tipoObjetivo = BICHO;
    m_bichoObjetivo.Set(bicho);
    m_objetoObjetivo.Clear();
    // Fills in position, sector and aim point before the cycle starts, since its first step may
    // fire within this call.
    ActualizaObjetivo();
    return EmpiezaDisparo();
}

bool CComponenteDisparo::DisparaAObjeto(CBicho* objeto) {
    if (!objeto || !m_pBicho) return false;
    ElegirArmaPorDistancia(Distancia(m_pBicho, objeto));
    if (!CompruebaArma()) return false;
    m_tipoObjetivo = OBJETO;
    m_objetoObjetivo.Set(objeto);
    m_bichoObjetivo.Clear();
    ActualizaObjetivo();
    return EmpiezaDisparo();
}

bool CComponenteDisparo::DisparaAEstimulo(const CRegistroEstimulo& estimulo) {
    // A stimulus that names both a unit and an object is fired at as a unit; one that names
    // neither is refused.
    if (CBicho* b = estimulo.bicho.Get()) return DisparaABicho(b);
    if (CBicho* o = estimulo.objeto.Get()) return DisparaAObjeto(o);
    return false;
}

bool CComponenteDisparo::DisparaAPosicionDada(const float* pos, CSector* sector) {
    if (!CompruebaArma()) return false;
    // PUNTO_B is the kind that Dispara sends to the controller's ground shots.
    m_tipoObjetivo = PUNTO_B;
    std::memcpy(m_posObjetivo, pos, sizeof m_posObjetivo);
    std::memcpy(m_puntoMira, pos, sizeof m_puntoMira);
    m_sectorObjetivo = sector;
    return EmpiezaDisparo();
}

// Unlike the firing requests, this neither asks for a weapon nor starts the cycle.
void CComponenteDisparo::ApuntaAPosicion(const float* pos, CSector* sector) {
    m_tipoObjetivo = POSICION;
    std::memcpy(m_posObjetivo, pos, sizeof m_posObjetivo);
    std::memcpy(m_puntoMira, pos, sizeof m_puntoMira);
    m_sectorObjetivo = sector;
    Apunta();
}

bool CComponenteDisparo::DisparaRecto() {
    if (!CompruebaArma()) return false;
    // No position is needed: this kind counts as visible and Dispara fires it into the air.
    m_tipoObjetivo = RECTO;
    return EmpiezaDisparo();
}

bool CComponenteDisparo::DisparaYaAPosicion(const float* pos, CSector* sector) {
    if (!CompruebaArma()) return false;
    m_tipoObjetivo = POSICION;
    std::memcpy(m_posObjetivo, pos, sizeof m_posObjetivo);
    std::memcpy(m_puntoMira, pos, sizeof m_puntoMira);
    m_sectorObjetivo = sector;
    // The order reaches the controller before the cycle's wait and aim. CompruebaArma only passes
    // with a controller present, so it is not tested here.
    DisparaPosicion(GetControlador());
    return EmpiezaDisparo();
}

bool CComponenteDisparo::DisparaYaAPunto(const float* pos, CSector* sector) {
    if (!CompruebaArma()) return false;
    m_tipoObjetivo = PUNTO;
    std::memcpy(m_posObjetivo, pos, sizeof m_posObjetivo);
    std::memcpy(m_puntoMira, pos, sizeof m_puntoMira);
    m_sectorObjetivo = sector;
    if (MismoEscenario())
        GetControlador()->DisparaAPunto(LugarObjetivo());
    else
        GetControlador()->DisparaAPuntoDesdeVentana(LugarObjetivo(),
                                                    GetServiciosMundo()->GetEscenarioSector(sector));
    return EmpiezaDisparo();
}

// Starts the cycle again with the target still stored. Once a shot has gone the kind is NINGUNO,
// and the cycle then runs through without firing.
void CComponenteDisparo::ReanudaDisparo() {
    if (m_bHayArma) EmpiezaDisparo();
}

void CComponenteDisparo::ActualizaObjetivo() {
    const CBicho* b = m_tipoObjetivo == BICHO ? m_bichoObjetivo.Get()
                                              : (m_tipoObjetivo == OBJETO ? m_objetoObjetivo.Get() : nullptr);
    // Position targets keep the point they were given. When the unit or object no longer exists,
    // its last known place stays, and Dispara can still fire there.
    if (!b) return;
    std::memcpy(m_posObjetivo, b->GetPosicion(), sizeof m_posObjetivo);
    m_sectorObjetivo = b->GetSector();
    std::memcpy(m_puntoMira, m_posObjetivo, sizeof m_puntoMira);
    // Units are aimed at half their height: one standing at z 10 with altura 180 gets an aim point
    // at z 100. Objects are aimed at their own position.
    if (m_tipoObjetivo == BICHO && b->GetVolumenColision())
        m_puntoMira[2] += b->GetVolumenColision()->altura * 0.5f;
}

// Targets that are neither unit nor object count as visible. An object only has to be in the list
// of things seen; a unit must be there and also pass PuedeVerBicho now. A unit without sight sees
// no target.
bool CComponenteDisparo::IsObjetivoVisible() const {
    const CBicho* objetivo = m_tipoObjetivo == BICHO
                                 ? m_bichoObjetivo.Get()
                                 : (m_tipoObjetivo == OBJETO ? m_objetoObjetivo.Get() : nullptr);
    if (m_tipoObjetivo != BICHO && m_tipoObjetivo != OBJETO) return true;
    if (!objetivo || !m_pBicho || !m_pBicho->GetVista()) return false;
    for (const CRegistroVisto& r : m_pBicho->GetVista()->GetVistos())
        if (r.objetivo.Get() == objetivo)
            return m_tipoObjetivo == OBJETO ||
                   m_pBicho->GetVista()->PuedeVerBicho(const_cast<CBicho*>(objetivo));
    return false;
}

bool CComponenteDisparo::IsObjetivoCerca() const {
    const CBicho* b = m_tipoObjetivo == BICHO ? m_bichoObjetivo.Get() : nullptr;
    if (!b || !m_pBicho) return false;
    const float dx = b->GetPosicion()[0] - m_pBicho->GetPosicion()[0];
    const float dy = b->GetPosicion()[1] - m_pBicho->GetPosicion()[1];
    const float dz = b->GetPosicion()[2] - m_pBicho->GetPosicion()[2];
    // Squared distance against 100 squared, which saves the root: offsets of 60, 70 and 0 give
    // 8500, which is near, while exactly 100 units is not.
    return dx * dx + dy * dy + dz * dz < 10000.0f;
}

// A position in another scenario is fired at only from a window.
void CComponenteDisparo::DisparaPosicion(CControladorArma* c) const {
    if (MismoEscenario())
        c->DisparaAPosicion(LugarObjetivo());
    else if (m_pBicho && GetPosVentanaBicho(m_pBicho, nullptr))
        c->DisparaAPosicionDesdeVentana(LugarObjetivo());
}

// True means that the request has been dealt with and the target may be dropped, even if no
// controller was there to fire. False leaves the target in place, so PasoDisparo tries again on
// later ticks while the shot step lasts.
bool CComponenteDisparo::Dispara() {
    if (m_tipoObjetivo == NINGUNO) return false;
    CControladorArma* c = GetControlador();
    // A target out of sight is fired at where it was last known to be, which needs a sector.
    if (!IsObjetivoVisible()) {
        if (!m_sectorObjetivo) return false;
        if (c) DisparaPosicion(c);
        return true;
    }
    if (!c) return true;
    // Blind fire ignores the target's place, but comes only after the visibility test, so a target
    // out of sight is still handled as a position.
    if (m_bDisparoCiego) {
        c->DisparaAlAire();
        return true;
    }
    const bool mismo = MismoEscenario();
    const int32_t escenario = GetServiciosMundo()->GetEscenarioSector(m_sectorObjetivo);
    switch (m_tipoObjetivo) {
    case RECTO:
        c->DisparaAlAire();
        break;
    case PUNTO:
        mismo ? c->DisparaAPunto(LugarObjetivo()) : c->DisparaAPuntoDesdeVentana(LugarObjetivo(), escenario);
        break;
    case BICHO:
        if (CBicho* b = m_bichoObjetivo.Get())
            mismo ? c->DisparaABicho(b, m_puntoMira) : c->DisparaABichoDesdeVentana(b, m_puntoMira);
        break;
    case OBJETO:
        // An object is hit wherever the shot meets it.
        if (CBicho* o = m_objetoObjetivo.Get())
            mismo ? c->DisparaABicho(o, nullptr) : c->DisparaABichoDesdeVentana(o, nullptr);
        break;
    case POSICION:
        DisparaPosicion(c);
        break;
    case PUNTO_B:
        mismo ? c->DisparaASuelo(LugarObjetivo()) : c->DisparaASueloDesdeVentana(LugarObjetivo(), escenario);
        break;
    default:
        return false;
    }
    return true;
}

void CComponenteDisparo::PasoDisparo() {
    const int32_t c = m_ciclo.estado;
    // A unit within 100 units is shot without waiting for the aim, provided no reload is left.
    // Kind 5 skips its 20 ticks of aim, spends its 4 shot ticks and then reloads for 30 as usual.
    if (m_tipoObjetivo == BICHO && IsObjetivoCerca() && c != CCicloDisparo::ACABADO && m_ciclo.recarga == 0) {
        if (Dispara()) {
            AnimaDisparo();
            // Dropping the target keeps the following ticks from firing again, and moving the
            // cycle to its shot step lets it still run out and start the reload.
            m_tipoObjetivo = NINGUNO;
            m_ciclo.estado = CCicloDisparo::DISPARO;
            m_ciclo.ticksApuntar = m_ciclo.ticksEspera = 0;
        }
        return;
    }
    switch (c) {
    case CCicloDisparo::ACABADO:
        m_estado = REPOSO;
        break;
    case CCicloDisparo::ESPERA_RECARGA:
        // The target is followed only during the wait, and losing sight of it there ends the
        // attempt. The component's Update then stops calling this step, though the cycle's own
        // counters go on.
        if (!IsObjetivoVisible())
            m_estado = OBJETIVO_PERDIDO;
        else
            ActualizaObjetivo();
        break;
    case CCicloDisparo::APUNTANDO:
        // A target crossing the line of fire keeps the old aim; one moving along it is followed.
        break;
    case CCicloDisparo::DISPARO:
        // The shot step lasts several ticks but fires once, because a successful shot clears the
        // target. A failed one is tried again on the next tick until the step ends.
        if (m_tipoObjetivo != NINGUNO && Dispara()) {
            AnimaDisparo();
            m_tipoObjetivo = NINGUNO;
        }
        break;
    default:
        break;
    }
}

void CComponenteDisparo::Update() {
    if (!m_bActivo) return;
    if (m_pPostura && m_bHayArma && m_tipoArma) m_pPostura->SetTipoArma(m_tipoArma);
    m_armas.Cambio();
    if (CControladorArma* c = GetControlador()) c->Update();
    m_pose.Update(m_puntoMira);
    // Runs in every state so that the reload goes on while the unit rests or holsters, and before
    // the switch so that PasoDisparo sees this tick's cycle state.
    m_ciclo.Update();
    switch (m_estado) {
    case DISPARANDO:
        PasoDisparo();
        break;
    case ENFUNDANDO:
        // Holstering lasts as long as the holster animation.
        if (m_pose.IsAcabada()) {
            m_pose.StopModo();
            // Enfunda has already left the window; this covers one taken again while the animation
            // was running.
            SetVentanaPostura(false);
            m_estado = ENFUNDADO;
        }
        break;
    case DESENFUNDANDO:
        m_estado = DESENFUNDADO;
        break;
    default:
        break;
    }
}

int32_t CComponenteDisparo::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Clear();
    auto falla = [this] {
        Clear();
        return 1;
    };
    if (SerializeU8(bEscribe, &m_bActivo, flujo)) return falla();
    // An inactive component is saved as this flag alone.
    if (!m_bActivo) return 0;
    // The two targets pass through plain pointers, and on reading they are stored only after the
    // ranges below have been checked.
    CBicho* objetivo = m_bichoObjetivo.Get();
    CBicho* objeto = m_objetoObjetivo.Get();
    if (SerializeRefBicho(bEscribe, &m_pBicho, flujo) || SerializeI32(bEscribe, &m_estado, flujo) ||
        SerializeI32(bEscribe, &m_tipoObjetivo, flujo) || SerializeRefBicho(bEscribe, &objetivo, flujo) ||
        SerializeRefBicho(bEscribe, &objeto, flujo) ||
        SerializeDato12(bEscribe, m_posObjetivo, &m_sectorObjetivo, flujo) ||
        SerializeF32s(bEscribe, m_puntoMira, 3, flujo) || SerializeU8(bEscribe, &m_bHayArma, flujo) ||
        m_ciclo.Serialize(bEscribe, flujo) || SerializeU8(bEscribe, &m_bDesenfundada, flujo) ||
        SerializeU8(bEscribe, &m_bDisparoCiego, flujo) || SerializeU8(bEscribe, &m_bListaCambiada, flujo) ||
        SerializeI32(bEscribe, &m_tipoArma, flujo) || SerializeU8(bEscribe, &m_bDisparandoAEstimulo, flujo) ||
        SerializeI32(bEscribe, &m_tipoPropio, flujo) || SerializeU8(bEscribe, &m_bRuidoAlDisparar, flujo) ||
        m_bRuidoAlDisparar > 1)
        return falla();
    if (!bEscribe) {
        if (m_estado < DETENIDO || m_estado > OBJETIVO_PERDIDO || m_tipoObjetivo < NINGUNO ||
            m_tipoObjetivo > PUNTO_B || m_tipoArma < 0 || m_tipoArma > 8 || m_tipoPropio < 0 ||
            m_tipoPropio > 8)
            return falla();
        m_bichoObjetivo.Set(objetivo);
        m_objetoObjetivo.Set(objeto);
    }
    // The weapon list (each entry with its controller's state: a burst or a flight under way), then the
    // current weapon by its four references: weapon owner, weapon, magazine, magazine owner.
    if (m_pose.Serialize(bEscribe, flujo) != 0 || m_armas.Serialize(bEscribe, flujo) != 0) return falla();
    // Clear freed the pose before the read, so it is joined again to the unit just read and to the
    // posture that was kept.
    m_pose.Enlaza(m_pBicho, m_pPostura);
    CBicho* refs[4] = {};
    // A weapon that is no longer in the list is saved as none. On reading, this value is replaced
    // by the saved one.
    uint8_t hay = m_bHayArma && m_armas.Contiene(m_actual) ? 1 : 0;
    if (bEscribe && hay) {
        CBicho* r[4] = {};
        if (hay) m_armas.GetReferencias(m_actual, r);
        // GetReferencias gives magazine, magazine owner, weapon and weapon owner, and the record
        // puts the weapon's pair first. The reading side undoes exactly this order in buscadas.
        refs[0] = r[3], refs[1] = r[2], refs[2] = r[0], refs[3] = r[1];
    }
    // The four references follow even when there is no weapon, as nulls, so the record has the
    // same layout in both cases.
    if (SerializeU8(bEscribe, &hay, flujo) || hay > 1) return falla();
    for (CBicho*& r : refs)
        if (SerializeRefBicho(bEscribe, &r, flujo)) return falla();
    if (!bEscribe) {
        m_actual = CArmaUsable();
        if (hay) {
            CBicho* buscadas[4] = {refs[2], refs[3], refs[1], refs[0]};
            // A saved weapon that the restored list does not hold makes the whole record fail.
            if (!m_armas.FindPorReferencias(buscadas, &m_actual)) return falla();
        }
        // Replaces the flag read earlier, so that it agrees with the weapon actually found.
        m_bHayArma = hay;
        if (CControladorArma* c = GetControlador()) c->SetRuidoAlDisparar(m_bRuidoAlDisparar != 0);
    }
    return 0;
}

// This function and those after it forward to the component without testing the pointer, so
// callers must pass a valid one.
bool IsArmaDesenfundada(const CComponenteDisparo* disparo) {
    return disparo->IsDesenfundada();
}

void EnfundaArma(CComponenteDisparo* disparo) {
    disparo->Enfunda();
}

int32_t GetEstadoDisparo(const CComponenteDisparo* disparo) {
    return disparo->GetEstado();
}

void StopDisparo(CComponenteDisparo* disparo) {
    disparo->Stop();
}

void SetReposoDisparo(CComponenteDisparo* disparo) {
    disparo->SetReposo();
}
