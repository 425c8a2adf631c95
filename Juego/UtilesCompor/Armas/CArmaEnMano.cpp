// The weapon in hand: its weapon table, the tick, the shots and the machine gun's burst (see the
// header).
#include "Juego/UtilesCompor/Armas/CArmaEnMano.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Efectos/CHumoDisparo.h"
#include "Juego/UtilesCompor/Interacciones/Interacciones.h"
#include "Juego/UtilesCompor/Interacciones/InteraccionesFila.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/ContactoFormas.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cmath>

namespace {

// Targets and where the shooter stands, for the rows of the interaction table.
enum { OBJ_BICHO = 0, OBJ_DUMMY, OBJ_PUNTO };
// These values are the second index of CDatosArma::anims, so their order must match the columns of
// every kArmas row.
enum { LUGAR_PIE = 0, LUGAR_TIERRA, LUGAR_VENTANA };

// One row per weapon kind, gathering what differs between weapons: reload key, slots in two
// differently ordered arrays, interface bit, interaction rows and animations. The two slots are
// not interchangeable: the harpoon is 1 among the reload times but 4 among the record's totals.
struct CDatosArma {
    int32_t tipo;
    const char* claveRecarga;
    int32_t
        ranuraRecarga; // order of the reload times: pistol, harpoon, machine gun, short rifle, bazooka, SMG
    int32_t
        ranuraInfo; // order of the record's totals: pistol, short rifle, bazooka, machine gun, harpoon, SMG
    // Zero means the kind sets no bit in the interface record, as with the bazooka.
    uint32_t bitInfo;
    // The first index is an OBJ_ value and the second is the window test used as 0 or 1. A short
    // rifle aimed at a dummy from a window gives filas[1][1], row 27.
    int32_t filas[3][2]; // test rows by target, on foot and from a window
    int32_t anims[3][3]; // draw, holster, fire by standing, lying, at a window
};

// The six rows must fill reload slots 0 to 5 and record slots 0 to 5 without repeats, because Init
// and FillInfoManejable write each array through them. Adding a kind means enlarging
// m_tiemposRecarga and CInfoArma::municion as well.
constexpr CDatosArma kArmas[] = {
    {CArmaEnMano::ARMA_PISTOLA,
     "TRECARGAPISTOLA",
     0,
     0,
     CArmaEnMano::INFO_PISTOLA,
     {{2, 11}, {21, 28}, {36, 59}},
     {{ANIM_DESENFUNDAR_PISTOLA, ANIM_DESENFUNDAR_PISTOLA_EN_TIERRA, ANIM_VENTANA_DESENFUNDAR_PISTOLA},
      {ANIM_ENFUNDAR_PISTOLA, ANIM_ENFUNDAR_PISTOLA_EN_TIERRA, ANIM_VENTANA_ENFUNDAR_PISTOLA},
      {ANIM_DISPARAR_PISTOLA, ANIM_DISPARAR_PISTOLA_EN_TIERRA, ANIM_VENTANA_DISPARAR_PISTOLA}}},
    {CArmaEnMano::ARMA_RIFLECORTO,
     "TRECARGARIFLECORTO",
     3,
     1,
     CArmaEnMano::INFO_RIFLECORTO,
     {{9, 10}, {26, 27}, {56, 57}},
     {{ANIM_DESENFUNDAR_RIFLE_CORTO, ANIM_DESENF_RIFLE_CORTO_EN_TIERRA, ANIM_VENTANA_DESENF_RIFLE_CORTO},
      {ANIM_ENFUNDAR_RIFLE_CORTO, ANIM_ENF_RIFLE_CORTO_EN_TIERRA, ANIM_VENTANA_ENF_RIFLE_CORTO},
      {ANIM_DISPARAR_RIFLE_CORTO, ANIM_DISP_RIFLE_CORTO_EN_TIERRA, ANIM_VENTANA_DISP_RIFLE_CORTO}}},
    {CArmaEnMano::ARMA_BAZOOKA,
     "TRECARGABAZOOKA",
     4,
     2,
     0,
     {{5, 6}, {19, 20}, {66, 67}},
     {{ANIM_DESENFUNDAR_BAZOOKA, ANIM_DESENFUNDAR_BAZOOKA_EN_TIERRA, ANIM_VENTANA_DESENFUNDAR_BAZOOKA},
      {ANIM_ENFUNDAR_BAZOOKA, ANIM_ENFUNDAR_BAZOOKA_EN_TIERRA, ANIM_VENTANA_ENFUNDAR_BAZOOKA},
      {ANIM_DISPARAR_BAZOOKA, ANIM_DISPARAR_BAZOOKA_EN_TIERRA, ANIM_VENTANA_DISPARAR_BAZOOKA}}},
    {CArmaEnMano::ARMA_METRALLETA,
     "TRECARGAMETRALLETA",
     2,
     3,
     CArmaEnMano::INFO_METRALLETA,
     {{3, 12}, {22, 29}, {38, 61}},
     {{ANIM_DESENFUNDAR_Z, ANIM_DESENFUNDAR_Z_EN_TIERRA, ANIM_VENTANA_DESENFUNDAR_Z},
      {ANIM_ENFUNDAR_Z, ANIM_ENFUNDAR_Z_EN_TIERRA, ANIM_VENTANA_ENFUNDAR_Z},
      {ANIM_DISPARAR_Z, ANIM_DISPARAR_Z_EN_TIERRA, ANIM_VENTANA_DISPARAR_Z}}},
    {CArmaEnMano::ARMA_ARPON,
     "TRECARGAARPON",
     1,
     4,
     CArmaEnMano::INFO_ARPON,
     {{0, 1}, {17, 18}, {34, 35}},
     {{ANIM_DESENFUNDAR_ARPON, ANIM_DESENFUNDAR_ARPON_EN_TIERRA, ANIM_VENTANA_DESENFUNDAR_ARPON},
      {ANIM_ENFUNDAR_ARPON, ANIM_ENFUNDAR_ARPON_EN_TIERRA, ANIM_VENTANA_ENFUNDAR_ARPON},
      {ANIM_DISPARAR_ARPON, ANIM_DISPARAR_ARPON_EN_TIERRA, ANIM_VENTANA_DISPARAR_ARPON}}},
    {CArmaEnMano::ARMA_SUBFUSIL,
     "TRECARGASUBFUSIL",
     5,
     5,
     CArmaEnMano::INFO_SUBFUSIL,
     {{15, 16}, {32, 33}, {68, 69}},
     {{ANIM_DESENFUNDAR_FG42, ANIM_DESENF_FG42_EN_TIERRA, ANIM_VENTANA_DESENF_RIFLE_CORTO},
      {ANIM_ENFUNDAR_FG42, ANIM_ENF_FG42_EN_TIERRA, ANIM_ENF_FG42_EN_TIERRA},
      {ANIM_DISPARAR_FG42, ANIM_DISPARAR_FG42_EN_TIERRA, ANIM_VENTANA_DISP_RIFLE_CORTO}}},
};
// Indexed like the first index of anims: draw, holster, fire. Only the harpoon has animations
// under water.
constexpr int32_t kBuceo[3] = {ANIM_BUCEANDO_DESENFUNDAR_ARPON, ANIM_BUCEANDO_ENFUNDAR_ARPON,
                               ANIM_BUCEANDO_DISPARAR_ARPON};
// The burst's own rows: a shot from a window tested and performed, and on the ground.
constexpr int32_t FILA_RAFAGA_VENTANA_TEST = 61, FILA_RAFAGA_VENTANA = 62;
// Row 38 is also the machine gun's on-foot point row in kArmas, as 61 is its window one, so each
// shot of the burst repeats the test made when firing at a point.
constexpr int32_t FILA_RAFAGA_TEST = 38, FILA_RAFAGA = 39;
constexpr int32_t TIPO_TRAYECTORIA_RAFAGA = 3;
// Flags of the interaction forms.
constexpr int32_t FLAGS_NINGUNO = 0, FLAGS_CHECKS = 1, FLAGS_SIN_CHECKS = 2;

// Returns null for a kind outside the table, including 0, which stands for no weapon; callers must
// check it unless the kind is already known to be valid.
const CDatosArma* Datos(int32_t tipo) {
    for (const CDatosArma& d : kArmas)
        if (d.tipo == tipo) return &d;
    return nullptr;
}

// Radians to a binary angle, as the shots' sweep steps are kept.
uint32_t Angulo(double radianes) {
    return AnguloDesdeRadianes(float(radianes));
}
// A full turn is 2^32, so unsigned sums wrap round the circle by themselves. The signed cast gives
// a result from -pi up to just under pi: 0x40000000 is pi/2 and 0xC0000000 is -pi/2.
double Radianes(uint32_t angulo) {
    return double(int32_t(angulo)) * (M_PI / 2147483648.0);
}

} // namespace

bool CArmaEnMano::IsArma(int32_t tipo) {
    return Datos(tipo) != nullptr;
}

// Also clears the unit and its owner through Reset, so SetBicho has to come after it.
int32_t CArmaEnMano::Init() {
    // Free resets only an initialised weapon, so Reset follows to clear the fields in the other
    // case too.
    Free();
    Reset();
    for (const CDatosArma& d : kArmas) {
        const int32_t i = g_pParametrosGlobales ? g_pParametrosGlobales->FindDato(d.claveRecarga) : -1;
        const CParametrosGlobales::CDatoNombre* dato =
            g_pParametrosGlobales ? g_pParametrosGlobales->GetDato(i) : nullptr;
        // Without the global parameters the entry is null and the first key already fails. A
        // negative time is refused because the countdown only runs while it is above zero.
        if (!dato || dato->tipo != CParametrosGlobales::DATO_INT || dato->valorInt < 0) {
            plat::Traza("Arma en mano: PARGLOBAL.DAT no da \"%s\" como entero de ticks", d.claveRecarga);
            // Drops the times already read, so a failed start leaves no half-filled table.
            Reset();
            return 1;
        }
        m_tiemposRecarga[d.ranuraRecarga] = dato->valorInt;
    }
    m_bInicializado = 1;
    return 0;
}

// Forgets the unit, the owner and the targets without deleting them, as the weapon only borrows
// those pointers. Ammunition counting ends up off, so SetContarMunicion must be called again after
// a reset.
void CArmaEnMano::Reset() {
    m_operacion = OP_NINGUNA;
    m_estado = EST_REPOSO;
    m_armaActual = m_armaSeleccionada = 0;
    m_puntoObjetivo[0] = m_puntoObjetivo[1] = m_puntoObjetivo[2] = 0;
    m_bInicializado = m_bDesenfundada = m_bDisparoGuion = m_bPideEnfundar = m_bFlagAccion = 0;
    m_animacion = -1;
    m_eleva = 0;
    m_pBicho = m_pObjetivo = nullptr;
    m_pDummyObjetivo = nullptr;
    m_pDueno = nullptr;
    for (int32_t& t : m_tiemposRecarga)
        t = 0;
    m_cuentaRecarga = 0;
    FinRafaga();
    m_bContarMunicion = 0;
}

// Shared by Reset and by the last shot of a burst. It touches only burst fields; the operation,
// the state and the targets are left to the caller.
void CArmaEnMano::FinRafaga() {
    m_bRafagaPendiente = 0;
    m_esperaRafaga = m_disparosRafaga = 0;
    m_anguloRafaga = m_pasoRafaga = 0;
    m_origenRafaga = {0, 0, 0};
    m_radioRafaga = m_alturaRafaga = 0;
    for (auto& p : m_trayectoria)
        p[0] = p[1] = p[2] = 0;
    m_bImpactoTrayectoria = 0;
    m_pSectorRafaga = nullptr;
    m_puntoApuntado = {0, 0, 0};
}

// Both pointers are required; if either is null the previous pair stays in place.
int32_t CArmaEnMano::SetBicho(CBicho* bicho, IDuenoArma* dueno) {
    if (!bicho || !dueno) return 1;
    m_pBicho = bicho;
    m_pDueno = dueno;
    return 0;
}

// An unknown kind gives 0, which means no wait at all.
int32_t CArmaEnMano::GetTiempoRecarga(int32_t tipo) const {
    const CDatosArma* d = Datos(tipo);
    return d ? m_tiemposRecarga[d->ranuraRecarga] : 0;
}

// Serves both as the test for standing at a window and as the source of its place. Either output
// may be null, and neither is written when the answer is false.
bool CArmaEnMano::Ventana(CPunto3D* pos, CSector** sector) const {
    CLugar lugar;
    if (!m_pBicho || !GetPosVentanaBicho(m_pBicho, &lugar)) return false;
    if (pos) *pos = {lugar.pos[0], lugar.pos[1], lugar.pos[2]};
    if (sector) *sector = lugar.sector;
    return true;
}

// The sector stays null when the unit is not at a window, which gives -1.
int32_t CArmaEnMano::EscenarioVentana() const {
    CSector* sector = nullptr;
    Ventana(nullptr, &sector);
    return sector ? GetServiciosMundo()->GetEscenarioSector(sector) : -1;
}

// The window is looked at first, then water, then posture, so a unit at a window gets window
// animations whatever its sector or posture. A crouched unit with a pistol takes the lying column.
int32_t CArmaEnMano::GetAnimacionArma(int32_t tipo, int32_t cual) const {
    if (cual < 0 || cual > ANIM_DISPARO) return -1;
    const CDatosArma* d = Datos(tipo);
    if (Ventana(nullptr, nullptr)) return d ? d->anims[cual][LUGAR_VENTANA] : -1;
    const CSector* sector = m_pBicho ? m_pBicho->GetSector() : nullptr;
    // This comes before the check of the table row, so under water any kind but the harpoon gets
    // -1.
    if (sector && sector->medio == MEDIO_SUBMARINO) return tipo == ARMA_ARPON ? kBuceo[cual] : -1;
    if (!d) return -1;
    return d->anims[cual][m_pBicho && m_pBicho->GetPostura() == POSTURA_AGACHADO ? LUGAR_TIERRA : LUGAR_PIE];
}

// Plays on the owner and, if it is being shown, on the unit's dummy, so both stay in step. An
// animation of -1 is passed on unchanged.
void CArmaEnMano::PlayAnimacion(int32_t animacion) {
    m_animacion = animacion;
    if (m_pDueno) m_pDueno->PlayAnimacionArma(animacion);
    CDummy* dummy = m_pBicho ? GetDummyBicho(m_pBicho) : nullptr;
    if (dummy && IsDummyMostrado(m_pBicho)) dummy->PlayAnimacion(animacion, -1.0f);
}

// Asks only whether the unit carries an item of the kind, whatever its amount; SeleccionaPistola
// and GastaMunicion look at the rounds themselves.
bool CArmaEnMano::ArmaEnInventario(int32_t tipo) const {
    return IsArma(tipo) && m_pBicho && !GetCantidadesInventario(m_pBicho, tipo).empty();
}

int32_t CArmaEnMano::GetTotalMunicion(int32_t tipo) const {
    if (!m_pBicho || !IsArma(tipo)) return 0;
    // Summed in 64 bits so that many large amounts cannot overflow before the cap. Two unlimited
    // pistols add up to 64000 and are reported as 32000.
    int64_t total = 0;
    for (const int32_t* c : GetCantidadesInventario(m_pBicho, tipo))
        if (c) total += *c;
    if (tipo != ARMA_SUBFUSIL && total > CANTIDAD_ILIMITADA) total = CANTIDAD_ILIMITADA;
    // The sub-machine gun's total is not capped, but it stays a 32-bit count.
    if (total > INT32_MAX) total = INT32_MAX;
    if (total < INT32_MIN) total = INT32_MIN;
    return int32_t(total);
}

// Kind 0 puts the weapon away at once, without animation, unless a holster is in course, which has
// to finish by itself. On failure the selection falls back to the current weapon, so no
// unavailable choice stays pending.
int32_t CArmaEnMano::SetArmaActual(int32_t tipo) {
    const bool enfundando = m_operacion == OP_ENFUNDAR && m_estado == EST_EN_CURSO;
    if (tipo == 0 && m_armaActual && !enfundando) {
        m_armaActual = m_armaSeleccionada = 0;
        return 0;
    }
    if (ArmaEnInventario(tipo)) {
        m_armaActual = m_armaSeleccionada = tipo;
        return 0;
    }
    m_armaSeleccionada = m_armaActual;
    return 1;
}

// Makes the selected weapon current. If it is no longer carried, the selection returns to the
// current weapon and the result is 1.
int32_t CArmaEnMano::CambiaArma() {
    if (m_armaSeleccionada == 0) return 1;
    if (ArmaEnInventario(m_armaSeleccionada)) {
        m_armaActual = m_armaSeleccionada;
        return 0;
    }
    m_armaSeleccionada = m_armaActual;
    return 1;
}

// From here on PruebaDisparo accepts any target without testing it, and a holster asked for but
// not yet begun is dropped.
int32_t CArmaEnMano::CambiaArmaForzada() {
    if (CambiaArma() != 0) return 1;
    m_bDisparoGuion = 1;
    m_bPideEnfundar = 0;
    return 0;
}

// Needs a pistol with a positive amount, which is stricter than SetArmaActual. Without one the
// current weapon stays, but the selection is still set equal to it.
int32_t CArmaEnMano::SeleccionaPistola() {
    int32_t r = 1;
    if (m_pBicho)
        for (const int32_t* c : GetCantidadesInventario(m_pBicho, ARMA_PISTOLA))
            if (c && *c > 0) {
                m_armaActual = ARMA_PISTOLA;
                r = 0;
                break;
            }
    m_armaSeleccionada = m_armaActual;
    return r;
}

int32_t CArmaEnMano::Desenfundar() {
    // Looks at the operation and not the state, so a draw that has already finished also returns
    // here without replaying the animation.
    if (m_operacion == OP_DESENFUNDAR) return 0;
    m_bFlagAccion = 0;
    m_operacion = OP_DESENFUNDAR;
    m_estado = EST_EN_CURSO;
    PlayAnimacion(GetAnimacionArma(m_armaActual, ANIM_DESENFUNDAR));
    plat::Traza("Arma de %s: desenfunda el arma %d", m_pBicho ? m_pBicho->GetNombre() : "?",
                int(m_armaActual));
    return 0;
}

// Drops the weapon at once, without a holster animation. The selection is kept, so CambiaArma can
// take the same weapon up again if it is still carried.
int32_t CArmaEnMano::Suelta() {
    if (!m_armaActual) return 1;
    if (m_pDueno) m_pDueno->StopAnimacionArma();
    m_bFlagAccion = m_bDesenfundada = m_bPideEnfundar = 0;
    m_armaActual = 0;
    return 0;
}

// Marks the weapon as drawn without playing the draw.
int32_t CArmaEnMano::SetDesenfundada() {
    if (!m_armaActual) return 1;
    m_bDesenfundada = 1;
    return 0;
}

// The test row of the current weapon for the target, from the window when the unit stands at one.
bool CArmaEnMano::PruebaDisparo(int32_t tipoObjetivo, CBicho* bicho, CDummy* dummy, const float* punto) {
    // A scripted shot skips the test row entirely, even when there is no current weapon; the lack
    // of one is caught later, when GastaMunicion refuses.
    if (m_bDisparoGuion) return true;
    const CDatosArma* d = Datos(m_armaActual);
    if (!d) return false;
    const bool ventana = Ventana(nullptr, nullptr);
    CObjetivoInteraccion o;
    o.bicho = bicho;
    o.dummy = dummy;
    if (punto) {
        o.punto[0] = punto[0], o.punto[1] = punto[1], o.punto[2] = punto[2];
        // From a window the point belongs to the window's scenario, which need not be the one the
        // unit itself is in.
        o.escenario = ventana ? EscenarioVentana() : m_pBicho->GetEscenario();
    }
    return TestInteraccionFila(d->filas[tipoObjetivo][ventana], ventana, m_pBicho, o,
                               m_pBicho->m_numeroPersonaje, FLAGS_NINGUNO, 1.0f);
}

bool CArmaEnMano::CanDispararABicho(CBicho* objetivo) {
    return PruebaDisparo(OBJ_BICHO, objetivo, nullptr, nullptr);
}

bool CArmaEnMano::CanDispararADummy(CDummy* objetivo) {
    return PruebaDisparo(OBJ_DUMMY, nullptr, objetivo, nullptr);
}

bool CArmaEnMano::CanDispararAPunto(const float* punto) {
    return punto && PruebaDisparo(OBJ_PUNTO, nullptr, nullptr, punto);
}

// Picks the item that pays for one shot and takes a round from it. With amounts 0, 5 and 32000 the
// unlimited one is chosen and stays as it is; with 5 and 8 the first drops to 4.
bool CArmaEnMano::GastaMunicion() {
    if (!m_armaActual || !m_pBicho) return false;
    // With counting off the shot is free and the inventory is not even looked at; the bazooka
    // always needs a real round.
    if (!m_bContarMunicion && m_armaActual != ARMA_BAZOOKA) return true;
    int32_t* tomado = nullptr;
    for (int32_t* c : GetCantidadesInventario(m_pBicho, m_armaActual)) {
        if (!c || *c == 0) continue;
        // An unlimited item is preferred to any limited one before it.
        if (!tomado || *c == CANTIDAD_ILIMITADA) tomado = c;
    }
    if (!tomado) return false;
    // A unit whose side has the game flag must still carry a round, but it is not spent.
    if (*tomado != CANTIDAD_ILIMITADA && !IsBandoConFlagJuego(m_pBicho)) --*tomado;
    return true;
}

// Relies on the three shot operations being consecutive in Operacion; a new value placed between
// them would count as a shot.
bool CArmaEnMano::DisparoEnCurso() const {
    return m_estado == EST_EN_CURSO && m_operacion >= OP_DISPARO_DUMMY && m_operacion <= OP_DISPARO_PUNTO;
}

// Returns whether the shot goes on, as 1 or 0. Operation, animation and reload are started before
// the ammunition is looked at, so an empty weapon still goes through the motions and must wait its
// reload time.
int32_t CArmaEnMano::EmpiezaDisparo(int32_t operacion, int32_t eleva) {
    m_eleva = eleva;
    m_bFlagAccion = 0;
    m_bDesenfundada = 1;
    m_operacion = operacion;
    m_estado = EST_EN_CURSO;
    m_cuentaRecarga = GetTiempoRecarga(m_armaActual);
    PlayAnimacion(GetAnimacionArma(m_armaActual, ANIM_DISPARO));
    plat::Traza("Arma de %s: dispara el arma %d (operacion %d)", m_pBicho ? m_pBicho->GetNombre() : "?",
                int(m_armaActual), int(operacion));
    // Only the machine gun fires without a round: its burst spends one per shot.
    if (m_armaActual == ARMA_METRALLETA) return true;
    if (!GastaMunicion()) return false;
    // The blast goes with the shot itself: no unit animation here marks the moment it fires.
    const float* destino = nullptr;
    // Chosen by operation because a target pointer from an earlier shot may still be set.
    if (operacion == OP_DISPARO_BICHO && m_pObjetivo)
        destino = m_pObjetivo->GetPosicion();
    else if (operacion == OP_DISPARO_DUMMY && m_pDummyObjetivo)
        destino = m_pDummyObjetivo->pos;
    else if (operacion == OP_DISPARO_PUNTO)
        destino = m_puntoObjetivo;
    CreaFogonazoTirador(m_pBicho, destino);
    return true;
}

// Returns 1 when the shot is refused and nothing has changed, and 0 once it has begun, even if no
// round was left. DispararADummy and DispararAPunto keep the same convention.
int32_t CArmaEnMano::DispararABicho(CBicho* objetivo, int32_t eleva) {
    if (DisparoEnCurso()) return 1;
    if (!objetivo || !CanDispararABicho(objetivo) || m_cuentaRecarga > 0) return 1;
    m_pObjetivo = objetivo;
    // Stopping here also protects the table lookup further down, since GastaMunicion refuses when
    // there is no current weapon.
    if (!EmpiezaDisparo(OP_DISPARO_BICHO, eleva)) return 0;
    if (m_armaActual == ARMA_METRALLETA) {
        // The burst copies the target's position now and does not follow it if it moves.
        IniciaRafaga(objetivo->GetPosicion()[0], objetivo->GetPosicion()[1], objetivo->GetPosicion()[2],
                     objetivo->GetSector());
        return 0;
    }
    const bool ventana = Ventana(nullptr, nullptr);
    CObjetivoInteraccion o;
    o.bicho = objetivo;
    EjecutaInteraccionFila(Datos(m_armaActual)->filas[OBJ_BICHO][ventana], ventana, m_pBicho, o,
                           m_pBicho->m_numeroPersonaje, m_bDisparoGuion ? FLAGS_SIN_CHECKS : FLAGS_CHECKS,
                           1.0f, -1);
    return 0;
}

int32_t CArmaEnMano::DispararADummy(CDummy* objetivo, int32_t eleva) {
    if (DisparoEnCurso()) return 1;
    if (!objetivo || !CanDispararADummy(objetivo) || m_cuentaRecarga > 0) return 1;
    m_pDummyObjetivo = objetivo;
    if (!EmpiezaDisparo(OP_DISPARO_DUMMY, eleva)) return 0;
    const bool ventana = Ventana(nullptr, nullptr);
    CObjetivoInteraccion o;
    o.dummy = objetivo;
    if (m_armaActual == ARMA_METRALLETA) {
        // Unlike the other two targets, a dummy receives the machine gun's own row once, straight
        // away, before the sweep starts.
        EjecutaInteraccionFila(Datos(m_armaActual)->filas[OBJ_DUMMY][ventana], ventana, m_pBicho, o,
                               m_pBicho->m_numeroPersonaje, FLAGS_CHECKS, 1.0f, -1);
        IniciaRafaga(objetivo->pos[0], objetivo->pos[1], objetivo->pos[2], objetivo->sector);
        return 0;
    }
    EjecutaInteraccionFila(Datos(m_armaActual)->filas[OBJ_DUMMY][ventana], ventana, m_pBicho, o,
                           m_pBicho->m_numeroPersonaje, m_bDisparoGuion ? FLAGS_CHECKS : FLAGS_SIN_CHECKS,
                           1.0f, -1);
    return 0;
}

int32_t CArmaEnMano::DispararAPunto(float x, float y, float z, int32_t eleva) {
    if (DisparoEnCurso()) return 1;
    const float punto[3] = {x, y, z};
    if (!CanDispararAPunto(punto) || m_cuentaRecarga > 0) return 1;
    m_puntoObjetivo[0] = x, m_puntoObjetivo[1] = y, m_puntoObjetivo[2] = z;
    if (!EmpiezaDisparo(OP_DISPARO_PUNTO, eleva)) return 0;
    if (m_armaActual == ARMA_METRALLETA) {
        // No sector is known for a bare point, so IniciaRafaga looks up the one beneath it.
        IniciaRafaga(x, y, z, nullptr);
        return 0;
    }
    const bool ventana = Ventana(nullptr, nullptr);
    CObjetivoInteraccion o;
    o.punto[0] = x, o.punto[1] = y, o.punto[2] = z;
    o.escenario = ventana ? EscenarioVentana() : m_pBicho->GetEscenario();
    EjecutaInteraccionFila(Datos(m_armaActual)->filas[OBJ_PUNTO][ventana], ventana, m_pBicho, o,
                           m_pBicho->m_numeroPersonaje, m_bDisparoGuion ? FLAGS_CHECKS : FLAGS_SIN_CHECKS,
                           1.0f, 1);
    return 0;
}

// Fixes the whole arc in advance; PasoRafaga then walks along it, one shot per tick, starting with
// the next Update.
void CArmaEnMano::IniciaRafaga(float x, float y, float z, CSector* sector) {
    m_bRafagaPendiente = 1;
    m_esperaRafaga = 1;
    m_disparosRafaga = DISPAROS_RAFAGA;
    const float punto[3] = {x, y, z};
    m_pSectorRafaga = sector ? sector : GetServiciosMundo()->GetSectorBajo(m_pBicho->GetEscenario(), punto);
    // The arc is centred 100 units behind the shooter's base, so that it sweeps across the target.
    CPunto3D base = m_pBicho->GetPunto();
    uint32_t angulo = m_pBicho->GetAngulo();
    CDummy* dummy = GetDummyBicho(m_pBicho);
    // At a window the dummy's place is used and the angle is taken straight towards the target. On
    // foot the arc is centred on the way the unit faces, at the target's distance.
    if (Ventana(nullptr, nullptr) && dummy) {
        base = {dummy->pos[0], dummy->pos[1], dummy->pos[2]};
        angulo = AnguloDesdeDireccion(x - base.x, y - base.y);
    }
    const double a = Radianes(angulo);
    m_origenRafaga = {float(base.x - 100.0 * std::cos(a)), float(base.y - 100.0 * std::sin(a)), base.z};
    const double dx = double(x) - m_origenRafaga.x, dy = double(y) - m_origenRafaga.y;
    m_radioRafaga = float(std::sqrt(dx * dx + dy * dy));
    m_puntoApuntado = {x, y, z};
    m_alturaRafaga = z;
    // About 3 degrees a shot, kept between 20 and 30 units apart along the arc.
    const double r = m_radioRafaga;
    m_pasoRafaga = Angulo(3.0 * M_PI / 180.0);
    // This is about 0.105 times the radius, so the 3 degree step stands for radii between roughly
    // 191 and 287 and is replaced outside that range.
    const double cuerda = std::fabs(2.0 * std::sin(3.0 * M_PI / 180.0) * r);
    // A radius below the half chord would take a root of a negative number; the arc is flat then.
    if (cuerda < 20) m_pasoRafaga = Angulo(std::atan2(10.0, std::sqrt(std::max(0.0, r * r - 10.0))));
    if (cuerda > 30) m_pasoRafaga = Angulo(std::atan2(15.0, std::sqrt(std::max(0.0, r * r - 15.0))));
    // Starting three steps back puts the fourth of the seven shots on the centre line. A shooter
    // at (0,0) facing along x with a target at (100,0) gets origin (-100,0), radius 200 and a step
    // of 3 degrees: the shots go from -9 to +9 degrees, and the fourth lands on (100,0).
    m_anguloRafaga = angulo - 3 * m_pasoRafaga;
    const uint32_t pasos[3] = {0, 3, 7};
    for (int i = 0; i < 3; ++i) {
        const double b = Radianes(m_anguloRafaga + pasos[i] * m_pasoRafaga);
        m_trayectoria[i][0] = float(m_origenRafaga.x + r * std::cos(b));
        m_trayectoria[i][1] = float(m_origenRafaga.y + r * std::sin(b));
        m_trayectoria[i][2] = m_alturaRafaga + (m_eleva ? 50.0f : 0.0f);
    }
    m_bImpactoTrayectoria = 0;
}

void CArmaEnMano::PasoRafaga() {
    // The wait is set to 1 after every shot, so each Update fires one and the burst lasts seven
    // ticks.
    if (--m_esperaRafaga != 0) return;
    const double b = Radianes(m_anguloRafaga);
    float punto[3] = {float(m_origenRafaga.x + m_radioRafaga * std::cos(b)),
                      float(m_origenRafaga.y + m_radioRafaga * std::sin(b)), 0};
    const int32_t flags = m_bDisparoGuion ? FLAGS_NINGUNO : FLAGS_CHECKS;
    CObjetivoInteraccion o;
    const int32_t personaje = m_pBicho->m_numeroPersonaje;
    if (Ventana(nullptr, nullptr)) {
        punto[2] = m_alturaRafaga + 50.0f;
        o.punto[0] = punto[0], o.punto[1] = punto[1], o.punto[2] = punto[2];
        o.escenario = EscenarioVentana();
        const bool pasa = m_bDisparoGuion || TestInteraccionFila(FILA_RAFAGA_VENTANA_TEST, true, m_pBicho, o,
                                                                 personaje, FLAGS_NINGUNO, 1.0f);
        // The order matters: a round is spent only after the test has passed. A shot that fails
        // either way still uses up its turn in the burst.
        if (pasa && GastaMunicion()) {
            EjecutaInteraccionFila(FILA_RAFAGA_VENTANA, true, m_pBicho, o, personaje, flags, 1.0f, m_eleva);
            // The counter runs down from 7, so from a window the impact can come only from the
            // first four shots. On the ground, below, it can come only from the last three; either
            // way there is at most one per burst.
            if (m_disparosRafaga > 3 && !m_bImpactoTrayectoria) {
                CreateImpactoDesdeTrayectoria(m_pBicho, TIPO_TRAYECTORIA_RAFAGA, m_trayectoria, punto);
                m_bImpactoTrayectoria = 1;
            }
        }
    } else {
        CSector* sector = nullptr;
        // Walks from the aimed point to this shot's point starting at the target's sector, so the
        // ground height is taken from the sector reached that way.
        if (m_pSectorRafaga)
            sector =
                GetSectorPunto({m_puntoApuntado.x, m_puntoApuntado.y}, {punto[0], punto[1]}, m_pSectorRafaga);
        else
            sector = GetServiciosMundo()->GetSectorBajo(m_pBicho->GetEscenario(), punto);
        punto[2] = sector ? sector->GetAltura(punto[0], punto[1]) : m_origenRafaga.z;
        o.punto[0] = punto[0], o.punto[1] = punto[1];
        o.punto[2] = m_alturaRafaga + (m_eleva ? 50.0f : 0.0f);
        o.escenario = m_pBicho->GetEscenario();
        const bool pasa = m_bDisparoGuion || TestInteraccionFila(FILA_RAFAGA_TEST, false, m_pBicho, o,
                                                                 personaje, FLAGS_NINGUNO, 1.0f);
        if (pasa && GastaMunicion()) {
            // The test was made at the target's height, but the shot is performed at ground height
            // under this point of the arc.
            o.punto[2] = punto[2];
            EjecutaInteraccionFila(FILA_RAFAGA, false, m_pBicho, o, personaje, flags, 1.0f, m_eleva);
            if (m_disparosRafaga <= 3 && !m_bImpactoTrayectoria) {
                CreateImpactoDesdeTrayectoria(m_pBicho, TIPO_TRAYECTORIA_RAFAGA, m_trayectoria, punto);
                m_bImpactoTrayectoria = 1;
            }
        }
    }
    // The burst ends in rest rather than finished, so Update's switch finds nothing in course that
    // tick. The reload countdown is left alone and still blocks the next shot.
    if (--m_disparosRafaga == 0) {
        FinRafaga();
        m_pObjetivo = nullptr;
        m_pDummyObjetivo = nullptr;
        m_bFlagAccion = 0;
        m_operacion = OP_NINGUNA;
        m_estado = EST_REPOSO;
        m_animacion = -1;
        return;
    }
    m_anguloRafaga += m_pasoRafaga;
    m_esperaRafaga = 1;
}

void CArmaEnMano::Update() {
    // Counted down before the switch, so a shot ends in the same tick its reload reaches zero:
    // with a time of 3, on the third Update.
    if (m_cuentaRecarga > 0 && --m_cuentaRecarga == 0)
        plat::Traza("Arma de %s: recargada", m_pBicho ? m_pBicho->GetNombre() : "?");
    // A holster request replaces whatever operation is in course. Returning at once leaves the new
    // animation's state to be read from the next tick on.
    if (m_bPideEnfundar) {
        m_bFlagAccion = 0;
        m_operacion = OP_ENFUNDAR;
        m_estado = EST_EN_CURSO;
        PlayAnimacion(GetAnimacionArma(m_armaSeleccionada, ANIM_ENFUNDAR));
        m_bPideEnfundar = 0;
        plat::Traza("Arma de %s: enfunda el arma %d", m_pBicho ? m_pBicho->GetNombre() : "?",
                    int(m_armaSeleccionada));
        return;
    }
    // Must run before the switch, because the last shot changes the operation and state that the
    // switch reads.
    if (m_bRafagaPendiente) PasoRafaga();
    if (m_estado == EST_EN_CURSO) {
        // Without an owner this is neither 2 nor 3, so a draw or a holster would stay in course.
        const int32_t anim = m_pDueno ? m_pDueno->GetEstadoAnimacionArma() : 0;
        switch (m_operacion) {
        case OP_ENFUNDAR:
            // Only the current weapon is cleared; the selection is kept for the next draw.
            if (anim == 2) m_estado = EST_TERMINADO, m_bDesenfundada = 0, m_armaActual = 0;
            if (anim == 3) m_estado = EST_FALLIDO;
            break;
        case OP_DESENFUNDAR:
            if (anim == 2) m_estado = EST_TERMINADO, m_bDesenfundada = 1;
            if (anim == 3) m_estado = EST_FALLIDO;
            break;
        case OP_DISPARO_DUMMY:
        case OP_DISPARO_BICHO:
        case OP_DISPARO_PUNTO:
            // A shot ends with its reload and not with its animation.
            if (m_cuentaRecarga == 0) m_estado = EST_TERMINADO;
            break;
        // An operation in course that is none of the known ones is abandoned as failed, so the
        // weapon cannot stay busy for ever.
        default:
            m_pObjetivo = nullptr;
            m_pDummyObjetivo = nullptr;
            m_bFlagAccion = 0;
            m_operacion = OP_NINGUNA;
            m_estado = EST_FALLIDO;
            break;
        }
    }
    // While the current weapon has ammunition it overrides any other selection. After a holster
    // the current kind is 0, whose total is 0, so the selected weapon is remembered.
    if (HasMunicion()) m_armaSeleccionada = m_armaActual;
}

// Flags are added to those already in the record, so the caller has to clear old ones; the totals
// and the chosen weapon are overwritten.
void CArmaEnMano::FillInfoManejable(CInfoArma* info) const {
    if (!info) return;
    if (m_estado == EST_EN_CURSO && m_operacion == OP_DESENFUNDAR) info->flags |= INFO_DESENFUNDANDO;
    if (m_estado == EST_EN_CURSO && m_operacion == OP_ENFUNDAR) info->flags |= INFO_ENFUNDANDO;
    for (const CDatosArma& d : kArmas)
        info->municion[d.ranuraInfo] = GetTotalMunicion(d.tipo);
    if (const CDatosArma* d = Datos(m_armaActual)) info->flags |= d->bitInfo;
    info->armaElegida = m_armaSeleccionada;
}
