// The unit's side of a seat: getting in, the per-tick step while seated, and getting out at a place
// around the vehicle that its movement kind can stand on.
#include "Juego/Vehiculos/COcupacionAsiento.h"

#include "Juego/Geometria/AccesoMovimiento.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Juego/Vehiculos/ComporLanchaMotora.h"
#include "Plataforma/Traza.h"

#include <cmath>

namespace {

// Mode, exit posture, exit movement kind.
constexpr int32_t kModos[NUM_MODOS_ASIENTO][3] = {
    {MODO_ASIENTO_AGACHADO, POSTURA_AGACHADO, TMOV_MANEJABLE_AGACHADO},
    {MODO_ASIENTO_DE_PIE, POSTURA_DE_PIE, TMOV_MANEJABLE},
    {MODO_ASIENTO_NADANDO, POSTURA_NADANDO, TMOV_MANEJABLE_NADANDO},
    {MODO_ASIENTO_BUCEANDO, POSTURA_BUCEANDO, TMOV_MANEJABLE_BUCEANDO},
    {MODO_ASIENTO_EXPULSADO, POSTURA_NADANDO, TMOV_MANEJABLE_NADANDO},
};

// The world lists a seated unit leaves: selectable, visible, collidable.
constexpr uint32_t LISTAS_OCULTAS = CMundo::CAT_SELE | CMundo::CAT_VISI | CMundo::CAT_CHOC;

// Angles are whole turns of 32 bits, so 2^31 units are half a turn: 0x40000000 gives pi / 2. Sums
// of such angles wrap round by themselves in uint32_t.
constexpr double kRadPorUnidad = 3.14159265358979323846 / 2147483648.0;

// A missing shape counts as a point, so BuscaSalida can add the radius of a unit without a
// collision volume.
float RadioForma(CForma* f) {
    if (!f) return 0.0f;
    if (f->tipo == CForma::TIPO_CILINDRO) return f->radio;
    return f->GetRadio();
}

} // namespace

// Resets the record alone: the world lists and the vehicle's seat are not touched, so a seated
// unit has to be taken out before this runs.
void COcupacionAsiento::Clear() {
    m_bEnlazado = m_bArtillero = 0;
    m_pUnidad = nullptr;
    m_pOcupante = nullptr;
    m_mascaraQuitada = m_mascaraFuera = 0;
    m_bConductor = m_bSalidaPendiente = m_bMostrado = 0;
    m_posturaGuardada = m_posturaSalida = POSTURA_DE_PIE;
    m_tipoMovSalida = 0;
    m_anguloDado = 0;
    m_bHayAngulo = 0;
    m_modo = m_estado = 0;
    m_bMantenerSitio = 0;
    m_pendiente.Set(nullptr);
    m_azar.SetEstado(0);
    m_bHayAzar = 0;
    m_framesRestantes = 0;
    m_vehiculo.Set(nullptr);
    m_asientoSalida = -1;
}

int32_t COcupacionAsiento::Init(CBicho* unidad, CNodoEtiqueta* /*nodo*/) {
    Clear();
    m_pUnidad = unidad;
    if (unidad) {
        m_azar.Set(unidad->GetNombre());
        m_bHayAzar = 1;
    }
    m_bEnlazado = 1;
    return 0;
}

// Null when there is no vehicle or the vehicle has no occupancy, which is why the callers test the
// result before use.
COcupacionVehiculo* COcupacionAsiento::Ocupacion() const {
    CBicho* v = m_vehiculo.Get();
    return v ? v->GetOcupacionVehiculo() : nullptr;
}

// Remembers which of the hidden lists the unit was really in, so that VuelveAListas does not add
// it to a list it was not in before. The mask is assigned, not merged, so this belongs at the
// start of a stay.
void COcupacionAsiento::QuitaDeListas() {
    if (!m_pUnidad) return;
    m_mascaraQuitada = m_mascaraFuera | (m_pUnidad->m_categoriasMundo & LISTAS_OCULTAS);
    if (CMundo* mundo = GetMundo()) mundo->RemoveBichoListas(m_pUnidad, m_mascaraQuitada);
}

// Removes only what is not yet out: a mask of 0xC with 0x4 already removed leaves 0x8 to do. The
// caller should pass lists the unit belongs to, because VuelveAListas adds it to the whole mask.
void COcupacionAsiento::PonListasAsiento(uint32_t mascara) {
    const uint32_t nuevas = mascara & ~m_mascaraQuitada;
    if (!m_pUnidad || !nuevas) return;
    m_mascaraQuitada |= nuevas;
    if (CMundo* mundo = GetMundo()) mundo->RemoveBichoListas(m_pUnidad, nuevas);
}

// The mask is cleared afterwards, so a second call does nothing.
void COcupacionAsiento::VuelveAListas() {
    if (!m_pUnidad || !m_mascaraQuitada) return;
    if (CMundo* mundo = GetMundo()) mundo->AddBichoListas(m_pUnidad, m_mascaraQuitada);
    m_mascaraQuitada = 0;
}

// Seats the unit through COcupacionVehiculo::Monta. The vehicle reference is set before the checks
// because Ocupacion() reads it; m_estado changes only once a seat is held.
int32_t COcupacionAsiento::EnterVehiculo(CBicho* vehiculo, bool mantenerSitio) {
    m_vehiculo.Set(vehiculo);
    COcupacionVehiculo* ocupacion = Ocupacion();
    if (!m_pUnidad || !ocupacion || !ocupacion->IsActiva()) return 0;
    m_bMantenerSitio = mantenerSitio ? 1 : 0;
    // Kept so that a refused Monta can give the unit its posture back.
    m_posturaGuardada = m_pUnidad->GetPostura();
    m_pUnidad->SetPostura(POSTURA_ENTRANDO_VEHICULO);
    // Has to be read before Monta, which clears the sector of a unit that takes an inside seat.
    CLugarOcupante sitio;
    for (int i = 0; i < 3; i++)
        sitio.pos[i] = m_pUnidad->GetPosicion()[i];
    sitio.sector = m_pUnidad->GetSector();
    sitio.angulo = m_pUnidad->GetAngulo();
    COcupanteVehiculo* o = ocupacion->Monta(m_pUnidad, 0);
    if (!o) {
        m_pUnidad->SetPostura(m_posturaGuardada);
        return 0;
    }
    m_pOcupante = o;
    // An outside seat leaves the unit in the world lists; m_bMostrado tells ColocaEnPostura later
    // that there is nothing to put back.
    if (o->pAsiento->exterior) {
        m_bMostrado = 1;
    } else {
        m_bMostrado = 0;
        QuitaDeListas();
    }
    // Where the unit stood is where it gets out again, carried along with the vehicle.
    o->salida = sitio;
    // The vehicle's pose at boarding goes with the unit's own in "salida": the two together fix
    // where the unit stood relative to the vehicle.
    for (int i = 0; i < 3; i++)
        o->entrada.pos[i] = vehiculo->GetPosicion()[i];
    o->entrada.sector = vehiculo->GetSector();
    o->entrada.angulo = vehiculo->GetAngulo();
    o->haySalida = mantenerSitio ? 0 : 1;
    m_estado = 1;
    // Seated anew, the unit faces as its vehicle does until it turns in its seat.
    if (auto* peaton = dynamic_cast<MotorPeaton*>(m_pUnidad->GetMotor())) peaton->ResetGiroRelativo();
    // Being in the driver's seat is not enough: OcupaAsiento marks the seat as driven only for a
    // unit that can drive.
    m_bConductor = o->pAsiento->conductor && o->pAsiento->conducido ? 1 : 0;
    m_bArtillero = o->pAsiento->artilleroPreferente;
    m_pUnidad->SetPostura(o->pAsiento->exterior ? POSTURA_EN_VEHICULO_FUERA : POSTURA_EN_VEHICULO);
    plat::Traza("Asiento: %s sube a %s (asiento %d%s)", m_pUnidad->GetNombre(), vehiculo->GetNombre(),
                o->numAsiento, m_bConductor ? ", conduce" : "");
    return 1;
}

// The angle given here replaces the one the exit search finds; ColocaEnPostura uses it once and
// drops it.
int32_t COcupacionAsiento::SetModoConAngulo(int32_t modo, uint32_t angulo, bool inmediato) {
    m_anguloDado = angulo;
    m_bHayAngulo = 1;
    return SetModo(modo, inmediato, 0);
}

int32_t COcupacionAsiento::SetModo(int32_t modo, bool inmediato, int32_t flag) {
    // The row must also carry its own index, so a table out of step with the mode values is
    // refused instead of giving the wrong posture.
    if (modo < 0 || modo >= NUM_MODOS_ASIENTO || kModos[modo][0] != modo) return 0;
    if (modo == MODO_ASIENTO_EXPULSADO && !inmediato && m_pUnidad) m_pUnidad->StopAnimacion();
    // Set before Leave, which reads it to decide whether to look for land first.
    m_modo = modo;
    const int32_t r = Leave(kModos[modo][1], kModos[modo][2], inmediato, flag);
    // A unit held for its exit sequence also answers 1 but keeps m_estado nonzero, so the state is
    // tested as well.
    if (r == 1 && m_estado == 0) m_pOcupante = nullptr;
    return r;
}

// Handles two situations: an occupant is thrown out through SetModo, while a unit already on its
// way out (m_estado nonzero, m_pOcupante null) has its exit sequence ended by the host.
int32_t COcupacionAsiento::Abandona() {
    if (!m_pUnidad || m_estado == 0) return 0;
    if (IsDentro()) return SetModo(MODO_ASIENTO_EXPULSADO, false, 0);
    CBicho* v = m_vehiculo.Get();
    auto* host = v ? dynamic_cast<ComporLanchaMotora*>(v->GetComportamiento()) : nullptr;
    if (!host || !host->GetGestorPasajeros().IsSaliendo(m_pUnidad)) return 0;
    host->TerminaSalidaPasajero(m_pUnidad);
    // The host is expected to end this record through EndSalidaPasajero; a state still nonzero
    // means the unit is not out.
    if (m_estado != 0) return 0;
    plat::Traza("Asiento: %s sale de %s ya, en (%.0f, %.0f)", m_pUnidad->GetNombre(), v->GetNombre(),
                double(m_pUnidad->GetPosicion()[0]), double(m_pUnidad->GetPosicion()[1]));
    return 1;
}

// Looks down from the top of the vehicle's volume, so the height passed in pos is ignored. The
// sector and pos[2] are written only when the place is good.
bool COcupacionAsiento::TestSitioSalida(float* pos, CSector** sector, int32_t tipoMov) const {
    CBicho* v = m_vehiculo.Get();
    if (!v) return false;
    CServiciosMundo* mundo = GetServiciosMundo();
    const float alto = v->GetVolumenColision() ? v->GetVolumenColision()->altura : 0.0f;
    const float p[3] = {pos[0], pos[1], v->GetPosicion()[2] + alto};
    CSector* s = mundo->GetSectorBajo(v->GetEscenario(), p);
    if (!s || !IsSectorAccesible(tipoMov, s, nullptr, false, false)) return false;
    const float suelo = mundo->GetAlturaPlano(s, pos[0], pos[1]);
    // The floor may differ from the vehicle's height by no more than the movement kind can climb
    // or drop: a floor 1.5 higher needs "subida" of at least 1.5. Plain seats skip this test.
    if (v->GetTipoObjeto() != TPB_ASIENTO) {
        const CTipoMovimiento* t = GetTipoMovimiento(tipoMov);
        const float paso = suelo - v->GetPosicion()[2];
        if (!t || (paso > 0 ? paso > t->subida : -paso > t->bajada)) return false;
    }
    pos[2] = suelo;
    *sector = s;
    return true;
}

// Turns the seat's offset by the vehicle's heading: an offset of (2, 0) on a vehicle turned a
// quarter lands at (0, 2) from its centre. The sector is left to TestSitioSalida.
bool COcupacionAsiento::PuntoFuera(float* pos, CSector** sector, uint32_t* angulo) const {
    CBicho* v = m_vehiculo.Get();
    if (!v || !m_pOcupante || !m_pOcupante->pAsiento || !m_pOcupante->pAsiento->exterior) return false;
    const CAsientoVehiculo* a = m_pOcupante->pAsiento;
    const double r = double(v->GetAngulo()) * kRadPorUnidad;
    const double c = std::cos(r), s = std::sin(r);
    pos[0] = float(v->GetPosicion()[0] + a->posFuera[0] * c - a->posFuera[1] * s);
    pos[1] = float(v->GetPosicion()[1] + a->posFuera[0] * s + a->posFuera[1] * c);
    pos[2] = v->GetPosicion()[2];
    *angulo = v->GetAngulo() + a->anguloFuera;
    (void)sector;
    return true;
}

// Only the movement kind decides what is accepted; the posture and the flag do not affect the
// search. On failure pos may still hold the last place tried.
bool COcupacionAsiento::BuscaSalida(int32_t postura, int32_t tipoMov, int32_t /*flag*/, float* pos,
                                    CSector** sector, uint32_t* angulo) {
    CBicho* v = m_vehiculo.Get();
    if (!v || !m_pUnidad) return false;
    (void)postura;
    // The seat's outside point first.
    if (PuntoFuera(pos, sector, angulo) && TestSitioSalida(pos, sector, tipoMov)) return true;
    // Then round the vehicle's footprint, from straight ahead outwards on both sides.
    CForma* forma = v->GetVolumenColision();
    CForma* propia = m_pUnidad->GetVolumenColision();
    if (!forma || (forma->tipo != CForma::TIPO_CILINDRO && forma->tipo != CForma::TIPO_POLIGONO))
        return false;
    // Both radii plus a margin of 0.5 keep the unit's shape clear of the vehicle's in any
    // direction.
    const float distancia = RadioForma(forma) + RadioForma(propia) + 0.5f;
    for (int32_t k = 0; k <= 360; k++) {
        // Gives 0, 1, -1, 2, -2 and so on up to 180, -180, so the place nearest to straight ahead
        // wins.
        const int32_t grados = (k + 1) / 2 * (k % 2 ? 1 : -1);
        // 11930464 is 2^32 / 360 rounded down, one degree in angle units. A negative product wraps
        // in uint32_t and so turns the other way.
        const uint32_t a = v->GetAngulo() + uint32_t(int64_t(grados) * 11930464);
        const double r = double(a) * kRadPorUnidad;
        pos[0] = float(v->GetPosicion()[0] + distancia * std::cos(r));
        pos[1] = float(v->GetPosicion()[1] + distancia * std::sin(r));
        pos[2] = v->GetPosicion()[2];
        // The heading returned is the direction of the place itself, so the unit gets out facing
        // away from the vehicle.
        if (TestSitioSalida(pos, sector, tipoMov)) {
            *angulo = a;
            return true;
        }
    }
    return false;
}

// Answers the flag when the unit is not seated, 0 when it stays in its seat, and 1 when it is out
// or held for its exit sequence.
int32_t COcupacionAsiento::Leave(int32_t postura, int32_t tipoMov, bool inmediato, int32_t flag) {
    m_bSalidaPendiente = 0;
    COcupacionVehiculo* ocupacion = Ocupacion();
    if (!m_pUnidad || !ocupacion || m_estado == 0) return flag;
    COcupanteVehiculo* o = ocupacion->FindOcupante(m_pUnidad);
    if (!o) return 0;
    const int32_t anterior = m_pUnidad->GetPostura();
    m_pUnidad->SetPostura(POSTURA_SALIENDO_VEHICULO);
    m_posturaSalida = postura;
    m_tipoMovSalida = tipoMov;
    m_pOcupante = o;
    float pos[3];
    CSector* sector = nullptr;
    uint32_t angulo = 0;
    bool hallado = false;
    // In water, land within reach is tried first: standing, then crouched.
    if (m_modo >= MODO_ASIENTO_NADANDO) {
        // The posture follows the movement kind that found the place, so a unit that reaches land
        // does not come out swimming.
        hallado = BuscaSalida(POSTURA_DE_PIE, TMOV_MANEJABLE, flag, pos, &sector, &angulo);
        if (hallado)
            postura = POSTURA_DE_PIE;
        else if ((hallado =
                      BuscaSalida(POSTURA_AGACHADO, TMOV_MANEJABLE_AGACHADO, flag, pos, &sector, &angulo)))
            postura = POSTURA_AGACHADO;
    }
    if (!hallado) hallado = BuscaSalida(postura, tipoMov, flag, pos, &sector, &angulo);
    // Nothing has been changed in the vehicle yet, so giving back the posture is enough to keep
    // the unit seated.
    if (!hallado) {
        m_pUnidad->SetPostura(anterior);
        o->salida.sector = nullptr;
        plat::Traza("Asiento: %s no encuentra sitio para bajar de %s", m_pUnidad->GetNombre(),
                    m_vehiculo.Get() ? m_vehiculo.Get()->GetNombre() : "");
        return 0;
    }
    // Copied now because Desmonta detaches the unit from its record, while the seat must still be
    // freed by number afterwards.
    const int32_t asiento = o->numAsiento;
    CBicho* vehiculo = m_vehiculo.Get();
    // A seat with an exit sequence is left through it when the host's passenger handling holds the unit
    // until it ends (it then puts him at the exit point and ends this record); otherwise at once.
    const bool animada = !inmediato && ocupacion->TieneSalidaAnimada(o, 0);
    bool retenido = false;
    if (!ocupacion->Desmonta(m_pUnidad, 0, animada, &retenido, pos, angulo)) {
        m_pUnidad->SetPostura(anterior);
        return 0;
    }
    // m_estado stays nonzero and the seat stays taken; EndSalidaPasajero finishes both when the
    // sequence ends.
    if (retenido) {
        m_pOcupante = nullptr;
        m_bConductor = m_bArtillero = 0;
        plat::Traza("Asiento: %s baja de %s por su secuencia de salida", m_pUnidad->GetNombre(),
                    vehiculo->GetNombre());
        return 1;
    }
    // Desmonta leaves the seat marked as taken, so without this call nobody could sit there again.
    ocupacion->LiberaAsiento(m_pUnidad, asiento);
    ColocaEnPostura(pos, sector, angulo, postura);
    plat::Traza("Asiento: %s baja de %s en (%.0f, %.0f)", m_pUnidad->GetNombre(), vehiculo->GetNombre(),
                pos[0], pos[1]);
    return 1;
}

// Ends the stay: the unit goes back into the lists only if it was hidden, and loses its parent and
// its coupling to the vehicle.
void COcupacionAsiento::ColocaEnPostura(const float* pos, CSector* sector, uint32_t angulo, int32_t postura) {
    m_pOcupante = nullptr;
    m_bConductor = m_bArtillero = 0;
    if (!m_bMostrado) VuelveAListas();
    m_bMostrado = 0;
    if (m_bHayAngulo) {
        angulo = m_anguloDado;
        m_bHayAngulo = 0;
    }
    m_estado = 0;
    m_pUnidad->SetPosicion(pos, sector, angulo);
    m_pUnidad->SetPostura(postura);
    m_pUnidad->SetPadre(nullptr);
    m_pUnidad->ReleaseBichoAcoplado();
}

// Does nothing while the vehicle still lists the unit as an occupant, since then the unit has not
// left. Otherwise it is left standing where it is.
void COcupacionAsiento::EndSalidaPasajero(int32_t asiento) {
    m_bSalidaPendiente = 0;
    if (!m_pUnidad || m_estado == 0) return;
    COcupacionVehiculo* o = Ocupacion();
    if (o && o->FindOcupante(m_pUnidad)) return;
    if (o) o->LiberaAsiento(m_pUnidad, asiento);
    ColocaEnPostura(m_pUnidad->GetPosicion(), m_pUnidad->GetSector(), m_pUnidad->GetAngulo(), POSTURA_DE_PIE);
}

void COcupacionAsiento::Update() {
    if (!m_pUnidad) return;
    // Acts on the tick that brings the count from 1 to 0; a count already at 0 is not run down.
    if (m_estado == 3 && m_framesRestantes > 0 && --m_framesRestantes == 0) {
        m_pUnidad->StopAnimacion();
        m_pUnidad->SetPostura(POSTURA_DE_PIE);
        if (COcupacionVehiculo* ocupacion = Ocupacion()) ocupacion->LiberaAsiento(m_pUnidad, m_asientoSalida);
        m_estado = 0;
    }
    CBicho* v = m_vehiculo.Get();
    if (m_estado != 1 || !v) return;
    // A seated unit rides with its vehicle: its place is the vehicle's, its sector none inside.
    if (COcupacionVehiculo* ocupacion = Ocupacion()) m_pOcupante = ocupacion->FindOcupante(m_pUnidad);
    // The record is looked up anew each tick because COcupacionVehiculo::Update destroys the
    // records of units that have left.
    if (!m_pOcupante || !m_pOcupante->pAsiento) return;
    const bool fuera = m_pOcupante->pAsiento->exterior != 0;
    // Its heading is the vehicle's and what it turned in its seat.
    uint32_t giro = 0;
    if (auto* peaton = dynamic_cast<MotorPeaton*>(m_pUnidad->GetMotor())) peaton->GetGiroRelativo(&giro);
    const uint32_t angulo = v->GetAngulo() + giro;
    m_pUnidad->SetPosicion(v->GetPosicion(), fuera ? v->GetSector() : nullptr, angulo);
    if (fuera) {
        // The animation's own position and heading must follow too, since this unit is still
        // shown.
        m_pUnidad->SetPosOrdAnimacion(v->GetPosicion());
        m_pUnidad->SetAnguloAnimacion(angulo);
    }
}

// Asks for a standing exit whatever the current mode, and puts the mode back. The unit is not
// moved; 1 also means it is not seated.
int32_t COcupacionAsiento::GetPuntoSalida(float* pos, CSector** sector) {
    if (!IsDentro()) return 1;
    uint32_t angulo = 0;
    const int32_t modo = m_modo;
    m_modo = MODO_ASIENTO_DE_PIE;
    const bool hallado = BuscaSalida(POSTURA_DE_PIE, TMOV_MANEJABLE, 0, pos, sector, &angulo);
    m_modo = modo;
    return hallado ? 0 : 1;
}

void COcupacionAsiento::InsertaEnMundo() {
    if (CBicho* v = m_pendiente.Get()) {
        // Cleared before boarding, so the pending vehicle gets one attempt even if it refuses.
        m_pendiente.Set(nullptr);
        EnterVehiculo(v, true);
    }
}

// Rebuilds the pointer to the occupant's record and the parent link from the vehicle's list, so
// the vehicle's occupants must be restored first.
void COcupacionAsiento::RestoreTrasCarga() {
    COcupacionVehiculo* ocupacion = Ocupacion();
    if (!ocupacion || !m_pUnidad) return;
    m_pOcupante = ocupacion->FindOcupante(m_pUnidad);
    if (!m_pOcupante || m_estado != 1) return;
    m_pUnidad->SetPadre(m_vehiculo.Get());
    // Uses the stored mask as it is: QuitaDeListas would compute it again from the unit's present
    // lists and could lose what has to be put back.
    if (m_pOcupante->pAsiento && !m_pOcupante->pAsiento->exterior)
        if (CMundo* mundo = GetMundo()) mundo->RemoveBichoListas(m_pUnidad, m_mascaraQuitada);
}
