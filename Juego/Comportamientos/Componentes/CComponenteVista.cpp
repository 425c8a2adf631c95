// The look component's parameters, requests, cone settings and saved form.
#include "Juego/Comportamientos/Componentes/CComponenteVista.h"

#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/UtilesCompor/Unidad/CEstadoAnimacionUnidad.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"

#include <algorithm>
#include <cmath>

namespace {

// Degrees to a binary angle, rounded: a step of 12 degrees then lands five times on 60.
uint32_t Grados(float g) {
    // The signed 64-bit step lets negative and full-turn values wrap instead of overflowing: 45
    // degrees gives 0x20000000, -45 gives 0xE0000000 and 360 gives 0. Working in double keeps low
    // bits a float would drop.
    return uint32_t(int64_t(std::llround(double(g) * 4294967296.0 / 360.0)));
}

// The current angle, read as signed degrees, is the default for a missing key. A missing
// AMPL_CORTA therefore turns the stored 40 degrees into 40.0f and Grados gives back the same
// binary angle.
float LeeGrados(const CNodoEtiqueta* nodo, const char* clave, uint32_t actual) {
    const float grados = float(double(int32_t(actual)) * 180.0 / 2147483648.0);
    return nodo->GetFloat(clave, grados);
}

} // namespace

// Reset drops the creature and the movement manager, so both must be bound after this call, not
// before. With a null node the component still becomes active, on the defaults set here. The cone
// kinds and the sweep step are never read from the node.
int32_t CComponenteVista::LoadParams(const CNodoEtiqueta* nodo) {
    m_bActivo = 0;
    Reset();
    m_bActivo = 1;
    m_params.tipoCono[0] = 1;
    m_params.tipoCono[1] = 0;
    m_params.tipoCono[2] = 1;
    m_params.longitud[0] = 300.0f;
    m_params.longitud[1] = 600.0f;
    m_params.longitud[2] = 601.0f;
    for (uint32_t& a : m_params.amplitud)
        a = Grados(40.0f);
    m_params.barridoMitad = Grados(45.0f);
    m_params.pasoBarrido = Grados(3.0f);
    if (nodo) {
        m_params.longitud[0] = nodo->GetFloat("LONG_CORTA", m_params.longitud[0]);
        m_params.longitud[1] = nodo->GetFloat("LONG_NORMAL", m_params.longitud[1]);
        m_params.longitud[2] = nodo->GetFloat("LONG_LARGA", m_params.longitud[2]);
        static const char* const amplitudes[3] = {"AMPL_CORTA", "AMPL_NORMAL", "AMPL_LARGA"};
        for (int i = 0; i < 3; ++i)
            m_params.amplitud[i] = Grados(LeeGrados(nodo, amplitudes[i], m_params.amplitud[i]));
        m_params.barridoMitad = Grados(LeeGrados(nodo, "MAX_ANG_BARRIDO", m_params.barridoMitad));
    }
    return 0;
}

// Keeps the active flag, the parameters and the posture pointer. The state is assigned directly
// instead of through SetEstado, so neither the cone nor the creature is called.
void CComponenteVista::Reset() {
    m_pBicho = nullptr;
    m_pGestor = nullptr;
    m_punto[0] = m_punto[1] = m_punto[2] = 0.0f;
    m_sectorPunto = nullptr;
    m_estimulo.Clear();
    m_contador = m_repeticiones = 0;
    m_cabeza = m_objetivo = m_velocidadCabeza = m_limite1 = m_limite2 = m_pasoEscaneo = 0;
    m_pedidoCono = 0;
    m_estado = AL_FRENTE;
    m_sondeo = 0;
    m_bGiroBajoVentana = m_bPausado = 0;
    // 3 stands for none of the three settings: SetParams then leaves the cone as it is.
    m_ajusteCono = 3;
}

// The pointer must be stored first, because Cono() finds the cone through it. The setting is
// recorded as normal even when there is no cone to change, so a later SetParams applies the normal
// one.
int32_t CComponenteVista::SetBicho(CBicho* bicho) {
    m_pBicho = bicho;
    InvalidateCono();
    SetCono(m_params.tipoCono[0], m_params.amplitud[1], m_params.longitud[1]);
    m_ajusteCono = 1;
    return 0;
}

// An inactive component leaves the cone as the creature's description set it.
VistaTriangular* CComponenteVista::Cono() const {
    // Null is an ordinary answer here, and the callers in this file test for it, so a cone request
    // to an unbound or inactive component does nothing.
    return m_bActivo && m_pBicho ? m_pBicho->GetVista() : nullptr;
}

// Undoes what the state being left had changed, so it must run while m_estado still holds the old
// value. A failed look (20 to 23) also gives up its head angle and returns to straight ahead.
void CComponenteVista::SalirEstado() {
    if (m_estado == ESCANEO && m_pBicho) m_pBicho->SetMotorAutomatico(true);
    if (m_estado >= 20 && m_estado <= 23) m_cabeza = 0;
}

// Runs on each accepted state change, so a cone set before the change is overwritten. A cone meant
// for the new state has to be applied after it.
void CComponenteVista::AplicaConoNormal() {
    if (VistaTriangular* v = Cono()) {
        v->SetTipo(m_params.tipoCono[0]);
        v->SetAmplitud(m_params.amplitud[1]);
        v->SetLongitud(m_params.longitud[1]);
    }
}

void CComponenteVista::SetEstado(int32_t estado) {
    // An inactive component is saved as its flag alone and loads at rest: a look it kept would not
    // come back after a load, so it never takes one, and whatever waits on it ends at once.
    if (!m_bActivo) return;
    SalirEstado();
    // Comes after SalirEstado, which switches the automatic motor back on when a scan ends.
    // Restarting a scan during a scan therefore still ends with it off.
    if (estado == ESCANEO && m_pBicho) m_pBicho->SetMotorAutomatico(false);
    AplicaConoNormal();
    m_estado = estado;
}

// Reach is judged by scenario alone and the position is ignored, so distance and obstacles play no
// part. A point without a sector is never reachable.
bool CComponenteVista::IsAlcanzable(const float* /*pos*/, CSector* sector) const {
    if (!sector || !m_pBicho) return false;
    const int32_t escenario = GetServiciosMundo()->GetEscenarioSector(sector);
    return escenario == m_pBicho->GetEscenario() || IsEnEscenarioVentana(escenario);
}

// The sector is required as well as the active flag because IsEnEscenarioVentana takes the
// scenario from it.
const CDummy* CComponenteVista::GetDummyAsomado() const {
    const CDummy* d = m_pBicho ? GetDummyBicho(m_pBicho) : nullptr;
    return d && d->activo && d->sector ? d : nullptr;
}

bool CComponenteVista::IsEnEscenarioVentana(int32_t escenario) const {
    // The negative check also covers a missing creature: CalcAnguloObjetivo passes -1 then, so the
    // code below is not reached with a null m_pBicho.
    if (!m_pPostura || !m_pPostura->IsEnVentana() || escenario < 0) return false;
    // Leaning out, he sees the scenario his second body stands in; else the one beyond the window.
    if (const CDummy* d = GetDummyAsomado())
        return GetServiciosMundo()->GetEscenarioSector(d->sector) == escenario;
    CLugar lugar;
    return GetPosVentanaBicho(m_pBicho, &lugar) && lugar.sector &&
           GetServiciosMundo()->GetEscenarioSector(lugar.sector) == escenario;
}

bool CComponenteVista::IsEnMiEscenario(const CLugarPercibido& punto) const {
    return IsAlcanzable(punto.pos, punto.sector);
}

// Leaves in m_objetivo the turn relative to the body's heading. The last line reads the creature
// unconditionally, so callers must have checked m_pBicho, as LookAtPos and LookAtPosSinFallo do.
void CComponenteVista::CalcAnguloObjetivo(const float* pos, CSector* sector, bool mantener) {
    const int32_t escenario = sector && m_pBicho ? GetServiciosMundo()->GetEscenarioSector(sector) : -1;
    const bool mismo = sector && m_pBicho && escenario == m_pBicho->GetEscenario();
    const bool ventana = IsEnEscenarioVentana(escenario);
    // Set only for a point in his own scenario while he is in the VENTANA_ABAJO posture.
    // GiraCuerpo uses it to choose the kind of turn and then clears it.
    m_bGiroBajoVentana =
        mismo && m_pPostura && m_pPostura->GetModo() == CEstadoAnimacionUnidad::VENTANA_ABAJO ? 1 : 0;
    const CBicho* objetoVentana = m_pPostura ? m_pPostura->GetVentana() : nullptr;
    const CDummy* d = GetDummyAsomado();
    if (ventana && d && objetoVentana) {
        // Through the window: from the second body, turned back by the heading of the window's far
        // side (its facing entity). A window without one has no far side to turn from: the point is
        // taken in its own scenario's bearings.
        const CInfoVentana* info = GetInfoVentana(objetoVentana);
        const uint32_t fuera = info && info->marco ? info->marco->GetAngulo()
                                                   : objetoVentana->GetAngulo() + 0x80000000u;
        // With a bearing of 30 degrees, a far side at 200 and the window at 90, this gives 30 -
        // 200 + 180 + 90 = 100. Without a far side, the window's own angle and the half turn
        // cancel out and 30 stays 30.
        m_objetivo = AnguloDeRadianes(std::atan2(pos[1] - d->pos[1], pos[0] - d->pos[0])) - fuera +
                     0x80000000u + objetoVentana->GetAngulo();
    } else if (mismo) {
        const float* p = m_pBicho->GetPosicion();
        m_objetivo = AnguloDeRadianes(std::atan2(pos[1] - p[1], pos[0] - p[0]));
    } else if (!mantener) {
        m_objetivo = 0;
    }
    // Unsigned wrap-around does the normalising: a bearing of 10 degrees with the body at 350
    // leaves a turn of 20.
    m_objetivo -= m_pBicho->GetAngulo();
}

// Puts the head on the point in one step, where m_objetivo only holds the turn to be made. It
// needs a bound creature, since the ordinary case reads his position and heading.
void CComponenteVista::SnapCabeza(const float* pos) {
    const CDummy* d = GetDummyAsomado();
    const bool bajo = m_pPostura && m_pPostura->GetModo() == CEstadoAnimacionUnidad::VENTANA_ABAJO;
    if (d && m_pPostura && m_pPostura->IsEnVentana() && bajo) {
        // The second body carries its own heading plus a separate turn, and both must come off for
        // the head angle to be relative to it.
        m_cabeza = AnguloDeRadianes(std::atan2(pos[1] - d->pos[1], pos[0] - d->pos[0])) - d->angulo - d->giro;
        return;
    }
    const float* p = m_pBicho->GetPosicion();
    m_cabeza = AnguloDeRadianes(std::atan2(pos[1] - p[1], pos[0] - p[0])) - m_pBicho->GetAngulo();
}

// m_objetivo must already be relative to the body. The window case is tested before the seat, and
// without a movement manager no turn is ordered.
void CComponenteVista::GiraCuerpo() {
    // Crouched below a window he turns out of it; seated in a vehicle, within it.
    if (m_pGestor) {
        if (m_bGiroBajoVentana)
            m_pGestor->RunSalirDeVentanaYGirar(m_objetivo, 0);
        else if (m_pBicho && m_pBicho->GetPadre())
            m_pGestor->RunGirarEnHabitaculo(m_objetivo, 0);
        else
            m_pGestor->RunGirarRelativo(m_objetivo, 0);
    }
    // Cleared even when no manager took the turn, so the flag cannot steer a later, unrelated one.
    m_bGiroBajoVentana = 0;
}

// The cone request and the point are stored before the reach test, so they replace the earlier
// ones even when the look ends as INALCANZABLE. The angle must be worked out before GiraCuerpo,
// which sends it to the manager.
void CComponenteVista::LookAtPos(const CLugarPercibido& punto, uint32_t pedido) {
    m_pedidoCono = pedido;
    m_punto[0] = punto.pos[0];
    m_punto[1] = punto.pos[1];
    m_punto[2] = punto.pos[2];
    m_sectorPunto = punto.sector;
    if (!m_pBicho || !IsAlcanzable(punto.pos, punto.sector)) {
        SetEstado(INALCANZABLE);
        return;
    }
    CalcAnguloObjetivo(punto.pos, punto.sector, true);
    SnapCabeza(punto.pos);
    GiraCuerpo();
    SetEstado(GIRANDO_A_PUNTO);
}

void CComponenteVista::LookAtPosEnEscenario(const CLugarPercibido& punto, uint32_t pedido) {
    // Testing here first means an unreachable point ends looking ahead, not in a state IsFallida
    // reports. The stored point and cone request are left alone in that case.
    if (!m_pBicho || !IsAlcanzable(punto.pos, punto.sector)) {
        m_cabeza = 0;
        SetEstado(AL_FRENTE);
        return;
    }
    LookAtPos(punto, pedido);
}

// Unlike LookAtPos, this takes no cone request and does not snap the head, and an unreachable
// point leaves the stored one untouched. INALCANZABLE_B still counts as failed for IsFallida.
void CComponenteVista::LookAtPosSinFallo(const CLugarPercibido& punto) {
    if (!m_pBicho || !IsAlcanzable(punto.pos, punto.sector)) {
        SetEstado(INALCANZABLE_B);
        return;
    }
    m_punto[0] = punto.pos[0];
    m_punto[1] = punto.pos[1];
    m_punto[2] = punto.pos[2];
    m_sectorPunto = punto.sector;
    CalcAnguloObjetivo(punto.pos, punto.sector, true);
    GiraCuerpo();
    SetEstado(GIRANDO_A_PUNTO_B);
}

// The null position is fine because IsAlcanzable looks only at the sector.
bool CComponenteVista::IsEstimuloSeguible(const CRegistroEstimulo* estimulo) const {
    return m_pBicho && estimulo && !estimulo->IsVacio() &&
           IsAlcanzable(nullptr, GetSectorEstimulo(*estimulo));
}

void CComponenteVista::FollowEstimulo(const CRegistroEstimulo* estimulo, uint32_t pedido) {
    if (!IsEstimuloSeguible(estimulo)) {
        SetEstado(PERDIDO);
        return;
    }
    // Asking again for the stimulus already followed changes nothing, and the new cone request is
    // dropped. Without this, a repeated call would throw MIRANDO back to SIGUIENDO and reset the
    // cone to normal.
    if (!m_bActivo || ((m_estado == SIGUIENDO || m_estado == MIRANDO) && !IsEstimuloDistinto(m_estimulo, *estimulo)))
        return;
    m_estimulo = *estimulo;
    m_pedidoCono = pedido;
    SetEstado(SIGUIENDO);
}

// Within the scenario a stimulus out of reach sends the head back ahead rather than losing it.
void CComponenteVista::FollowEstimuloEnEscenario(const CRegistroEstimulo* estimulo, uint32_t pedido) {
    // FollowEstimulo repeats this test, but a failure is caught here first, so this path ends in
    // AL_FRENTE and not in PERDIDO.
    if (!IsEstimuloSeguible(estimulo)) {
        SetEstado(AL_FRENTE);
        return;
    }
    FollowEstimulo(estimulo, pedido);
}

// Only the head is involved: no turn angle is computed and the body gets no order. Point and
// request are stored even when the look falls back to straight ahead.
void CComponenteVista::MirarPunto(const CLugarPercibido& punto, uint32_t pedido) {
    m_pedidoCono = pedido;
    m_punto[0] = punto.pos[0];
    m_punto[1] = punto.pos[1];
    m_punto[2] = punto.pos[2];
    m_sectorPunto = punto.sector;
    if (!m_pBicho || !IsAlcanzable(punto.pos, punto.sector)) {
        m_cabeza = 0;
        SetEstado(AL_FRENTE);
        return;
    }
    SetEstado(CABEZA_A_PUNTO);
}

void CComponenteVista::StartBarrido() {
    SetBarrido(m_params.barridoMitad, 0u - m_params.barridoMitad, m_params.pasoBarrido);
}

void CComponenteVista::SetBarrido(uint32_t limite1, uint32_t limite2, uint32_t velocidad) {
    // The speed is compared with either sign because its sign is the direction of travel. A sweep
    // asked for again while it runs thus goes on from where it is.
    const bool mismo = m_estado == BARRIDO && m_limite1 == limite1 && m_limite2 == limite2 &&
                       (m_velocidadCabeza == velocidad || m_velocidadCabeza == 0u - velocidad);
    if (mismo) return;
    m_limite1 = limite1;
    m_limite2 = limite2;
    // Starts towards the side opposite the head, taking limite1 as the positive end. With limits
    // of 45 and -45 and a step of 3, a head at 10 degrees heads for -45 at -3, and a head at 0 for
    // 45 at 3.
    if (int32_t(m_cabeza) > 0) {
        m_objetivo = limite2;
        m_velocidadCabeza = 0u - velocidad;
    } else {
        m_objetivo = limite1;
        m_velocidadCabeza = velocidad;
    }
    SetEstado(BARRIDO);
}

void CComponenteVista::StartEscaneo() {
    m_pasoEscaneo = 0;
    ProbeEscaneo();
    SetEstado(ESCANEO);
}

// At 12 degrees a step, the 60 degree target is five steps from straight ahead. The head is not
// centred first, so the glance starts from its present angle unless a failed look is being left.
void CComponenteVista::StartVistazo(int32_t veces) {
    m_contador = 8;
    m_repeticiones = veces;
    m_objetivo = Grados(60.0f);
    m_velocidadCabeza = Grados(12.0f);
    m_bGiroBajoVentana = 0;
    SetEstado(VISTAZO);
}

// Centres the head at once, whereas EndMirada changes only the state and can leave the angle as it
// was.
void CComponenteVista::ResetVista() {
    m_cabeza = 0;
    SetEstado(AL_FRENTE);
}

void CComponenteVista::StopMirar(bool pararMovimiento) {
    m_cabeza = 0;
    SetEstado(AL_FRENTE);
    if (pararMovimiento && m_pGestor) m_pGestor->Stop();
    // Changing state sets only the cone's kind and size, so a cone switched off here stays off
    // through later looks until something such as InvalidateCono activates it.
    if (VistaTriangular* v = Cono()) v->Activa(false);
}

// Does not record anything in m_ajusteCono; callers that want SetParams to reapply their setting
// must store it themselves.
void CComponenteVista::SetCono(int32_t tipo, uint32_t amplitud, float longitud) {
    if (VistaTriangular* v = Cono()) {
        v->SetTipo(tipo);
        v->SetAmplitud(amplitud);
        v->SetLongitud(longitud);
    }
}

// The amplitude and length of one of the three settings (0 short, 1 normal, 2 long) on the cone.
static void AplicaAjuste(VistaTriangular* v, const CComponenteVista::CParams& p, int32_t ajuste) {
    if (!v) return;
    v->SetAmplitud(p.amplitud[ajuste]);
    v->SetLongitud(p.longitud[ajuste]);
}

void CComponenteVista::SetConoCorto() {
    AplicaAjuste(Cono(), m_params, 0);
    // Recorded even if there was no cone, so that SetParams knows which setting to reapply.
    m_ajusteCono = 0;
}

void CComponenteVista::SetConoNormal() {
    AplicaAjuste(Cono(), m_params, 1);
    m_ajusteCono = 1;
}

void CComponenteVista::SetConoLargo() {
    AplicaAjuste(Cono(), m_params, 2);
    m_ajusteCono = 2;
}

// Kind, length and amplitude are chosen independently, and in each pair the first flag tested
// wins. A request of 0x92 (PIDE_TIPO_B, PIDE_LARGA, PIDE_AMPLIA) takes tipoCono[1], longitud[2]
// and amplitud[2]; with no flag for a property, its normal value is used.
void CComponenteVista::ApplyConoPedido() {
    if (!m_pedidoCono) return;
    const uint32_t p = m_pedidoCono;
    const int32_t tipo = p & PIDE_TIPO_B ? m_params.tipoCono[1]
                                         : (p & PIDE_TIPO_C ? m_params.tipoCono[2] : m_params.tipoCono[0]);
    const float longitud = p & PIDE_LARGA ? m_params.longitud[2]
                                          : (p & PIDE_CORTA ? m_params.longitud[0] : m_params.longitud[1]);
    // Records the amplitude choice alone. A later SetParams uses this one index for the length
    // too.
    m_ajusteCono = p & PIDE_AMPLIA ? 2 : (p & PIDE_ESTRECHA ? 0 : 1);
    SetCono(tipo, m_params.amplitud[m_ajusteCono], longitud);
    // A request is used up once applied, so a second call leaves the cone alone.
    m_pedidoCono = 0;
}

void CComponenteVista::SetParams(const CParams& params) {
    m_params = params;
    switch (m_ajusteCono) {
    case 0:
        SetConoCorto();
        break;
    case 1:
        SetConoNormal();
        break;
    case 2:
        SetConoLargo();
        break;
    default:
        break;
    }
    if (m_estado == BARRIDO) {
        // Leaving BARRIDO first keeps SetBarrido from treating unchanged limits and step as the
        // same sweep and returning early. Skipping SalirEstado loses nothing, as it has no work
        // for a sweep. Limits given directly to SetBarrido are replaced by those of the
        // parameters.
        m_estado = 0;
        SetBarrido(m_params.barridoMitad, 0u - m_params.barridoMitad, m_params.pasoBarrido);
    }
}

void CComponenteVista::InvalidateCono() {
    if (VistaTriangular* v = Cono()) {
        v->RecalculaCono();
        v->Activa(true);
    }
}

// Answers from the creature's list of things seen, not from the look state or head angle. It asks
// the creature for his sight directly, so it also works while this component is inactive.
bool CComponenteVista::IsMirandoA(const CRegistroEstimulo* estimulo) const {
    if (!estimulo || !m_pBicho) return false;
    const Vista* v = m_pBicho->GetVista();
    if (!v) return false;
    const CBicho* objetivo = GetBichoEstimulo(*estimulo);
    if (!objetivo) return false;
    for (const CRegistroVisto& r : v->GetVistos())
        if (r.objetivo.Get() == objetivo) return true;
    return false;
}

// 0 is a look under way, 1 a settled one, and 2 everything else: the failed looks from 20 to 23
// and also state 0.
int32_t CComponenteVista::GetTipoEstado() const {
    if (m_estado >= 1 && m_estado <= 8) return 0;
    if (m_estado >= 11 && m_estado <= 17) return 1;
    return 2;
}

int32_t CComponenteVista::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // The creature its owner bound it to before reading: an inactive record stays bound to him, as the
    // component never saved is, or a body turn it asks of his manager would be lost with the load.
    CBicho* enlazado = m_pBicho;
    // Reading starts from a clean state, which also drops the movement manager. The manager is not
    // part of the record, so it must be bound again after a load; the posture pointer survives.
    if (!bEscribe) Reset();
    auto falla = [this] {
        Reset();
        m_bActivo = 0;
        return 1;
    };
    if (SerializeU8(bEscribe, &m_bActivo, flujo)) return falla();
    if (!m_bActivo) {
        // With the flag at 0, Cono() is null, so this restores the binding without touching the
        // cone.
        if (!bEscribe && enlazado) SetBicho(enlazado);
        return 0;
    }
    // The same calls serve reading and writing, so their order is the saved format: adding,
    // removing or moving a field makes existing records unreadable.
    if (SerializeRefBicho(bEscribe, &m_pBicho, flujo) ||
        SerializeDato12(bEscribe, m_punto, &m_sectorPunto, flujo) || m_estimulo.Serialize(bEscribe, flujo))
        return falla();
    for (int i = 0; i < 3; ++i)
        if (SerializeI32(bEscribe, &m_params.tipoCono[i], flujo)) return falla();
    for (int i = 0; i < 3; ++i)
        if (SerializeU32(bEscribe, &m_params.amplitud[i], flujo)) return falla();
    if (SerializeU32(bEscribe, &m_params.barridoMitad, flujo) ||
        SerializeU32(bEscribe, &m_params.pasoBarrido, flujo) ||
        SerializeF32s(bEscribe, m_params.longitud, 3, flujo) || SerializeI32(bEscribe, &m_estado, flujo) ||
        SerializeI32(bEscribe, &m_contador, flujo) || SerializeI32(bEscribe, &m_repeticiones, flujo) ||
        SerializeU32(bEscribe, &m_cabeza, flujo) || SerializeU32(bEscribe, &m_objetivo, flujo) ||
        SerializeU32(bEscribe, &m_velocidadCabeza, flujo) || SerializeU32(bEscribe, &m_limite1, flujo) ||
        SerializeU32(bEscribe, &m_limite2, flujo) || SerializeU32(bEscribe, &m_pasoEscaneo, flujo) ||
        SerializeI32(bEscribe, &m_sondeo, flujo) || SerializeU32(bEscribe, &m_pedidoCono, flujo) ||
        SerializeU8(bEscribe, &m_bPausado, flujo) || SerializeU8(bEscribe, &m_bGiroBajoVentana, flujo) ||
        SerializeI32(bEscribe, &m_ajusteCono, flujo))
        return falla();
    // A look state outside the machine's table, a scan row or step outside the program, a cone
    // setting outside 0..3 or a cone kind other than the two the look uses is no saved look.
    const bool estadoValido = m_estado == 0 || (m_estado >= 1 && m_estado <= 23);
    const auto conoValido = [](int32_t t) { return t == 0 || t == 1; };
    // Checked only on reading. The scan step's top bit is masked off before the comparison, so
    // 0x80000003 passes as step 3 while 6 is refused; the probe's range of 0 to 15 is one bit for
    // each of four directions.
    if (!bEscribe && (!estadoValido || m_sondeo < 0 || m_sondeo > 15 || (m_pasoEscaneo & 0x7FFFFFFFu) > 5 ||
                      m_ajusteCono < 0 || m_ajusteCono > 3 ||
                      !std::all_of(m_params.tipoCono, m_params.tipoCono + 3, conoValido)))
        return falla();
    // The model's torso turn is not saved: it is handed again from the loaded head, or a loaded
    // soldier would be drawn looking ahead until his next tick.
    if (!bEscribe) UpdateCabeza();
    return 0;
}
