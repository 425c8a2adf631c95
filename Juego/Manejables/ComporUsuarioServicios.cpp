// What the player unit behaviour offers its user actions: the go services with the rules that decide
// whether a unit runs, its speed, movement type and path capabilities, and the impact reaction.
#include "Juego/Manejables/ComporUsuario.h"

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Unidad/ModoCarga.h"

namespace {

// The unit's locomotion situation: the engine's override first, then the unit's own number. The heavy
// gun's walk is the situation of a unit that carries it.
int32_t Situacion(const CBicho* b) {
    // Without a unit the situation is 0, which GetCorrerPermitido answers with no running and
    // GetVelocidadActual with speed 0. A 0 from the engine means it overrides nothing.
    if (!b) return 0;
    if (CMotor* m = b->GetMotor())
        if (const int32_t s = m->GetModoMovimiento())
            return s == MODO_CARGA_METRALLON ? SITUACION_CON_METRALLON : s;
    return b->m_modoMovimiento;
}

// GetTipoMovimiento never returns this type; GetOpcionesCamino puts it in place of the basic one
// when the way leads between land and water.
constexpr int32_t kTipoAnfibio = 4;

// What a go service gives the movement manager: the kept run flag, its speed, movement type and flags.
struct CIda {
    uint8_t correr = 0;
    float velocidad = 0.0f;
    int32_t tipo = 0;
    uint32_t flags = 0;
};

// The run flag is filtered first because speed and path flags both depend on it. In situation 1
// with an object carried, correr 1 becomes 0, so the unit gets the PASO_ANDAR speed and flags
// without the jump bits.
CIda PreparaIda(ComporUsuario& c, const CSector* destino, uint8_t correr) {
    CIda ida;
    ida.correr = c.GetCorrerPermitido(correr);
    ida.velocidad = c.GetVelocidadActual(ida.correr);
    c.GetOpcionesCamino(destino, ida.correr, &ida.tipo, &ida.flags);
    return ida;
}

} // namespace

int32_t ComporUsuario::GetSituacion() const {
    return Situacion(m_pBicho);
}

// A carried object rules out running everywhere. Otherwise situation 1 runs only in posture mode
// 0, situations 5 and 6 run freely, and the rest are refused.
uint8_t ComporUsuario::GetCorrerPermitido(uint8_t correr) const {
    if (!correr || m_pTransportado) return 0;
    const int32_t s = Situacion(m_pBicho);
    if (s == 1) return GetModoPostura() == 0 ? 1 : 0;
    return s == 5 || s == 6 ? 1 : 0;
}

// Takes the run flag as given, so callers pass it through GetCorrerPermitido first. Situations
// outside 1 to 46, and those listed with a plain return, have no speed of their own and yield 0.
float ComporUsuario::GetVelocidadActual(uint8_t correr) {
    const int32_t s = Situacion(m_pBicho);
    if (s <= 0 || s > 46) return 0.0f;
    int32_t paso;
    switch (s) {
    case 5:
        paso = correr ? PASO_NADAR_RAPIDO : PASO_NADAR;
        break;
    case 6:
        paso = correr ? PASO_BUCEAR_RAPIDO : PASO_BUCEAR;
        break;
    case 11:
    case 17:
        paso = PASO_ARRASTRARSE;
        break;
    case 19:
    case 25:
    case 30:
    case 31:
    case 32:
    case 43:
    case 44:
    case 45:
        return 0.0f;
    case 27:
    case 46:
        paso = PASO_ANDAR;
        break;
    default:
        paso = correr ? PASO_CORRER : PASO_ANDAR;
        break;
    }
    return GetVelocidad(paso);
}

int32_t ComporUsuario::GetTipoMovimiento() const {
    // This bit outranks the situation. GetFlagsCamino tests the same bit, so type 6 and flags 75
    // go together; keep both tests in step.
    if (m_pBicho && (m_pBicho->GetFlags(3) & 0x20u)) return 6;
    switch (Situacion(m_pBicho)) {
    case 5:
        return 2;
    case 6:
        return 1;
    case 11:
    case 17:
        return 3;
    default:
        return 0;
    }
}

uint32_t ComporUsuario::GetFlagsCamino(uint8_t correr) const {
    if (m_pBicho && (m_pBicho->GetFlags(3) & 0x20u)) return 75;
    const int32_t s = Situacion(m_pBicho);
    // Carrying the heavy gun (46) the unit still walks the ways of one on foot.
    const bool aPie = s == 1 || s == 2 || (s >= 10 && s <= 18) || s == 20 || s == 26 || s == 28 || s == 29 ||
                      s == 38 || s == 41 || s == 46;
    if (aPie) {
        uint32_t f = 4426;
        if (correr) {
            // This assigns rather than adds, so it must come before the two lines that add bits.
            // With all three abilities a runner gets 4442 + 512 + 65536 = 70490; a walker stays at
            // 4426 whatever its abilities.
            if (m_bSaltaVallas) f = 4442;
            if (m_bSaltaAcantilados) f |= 0x200u;
            if (m_bUsaSectoresSalto) f |= 0x10000u;
        }
        return f;
    }
    if (s == 6) return 12352;
    if (s == 27) return 4160;
    return 0;
}

void ComporUsuario::GetOpcionesCamino(const CSector* destino, uint8_t correr, int32_t* tipo,
                                      uint32_t* flags) const {
    *tipo = GetTipoMovimiento();
    *flags = GetFlagsCamino(correr);
    const int32_t s = Situacion(m_pBicho);
    // A null destination counts as land, so a unit in situation 5 with no sector given gets the
    // amphibious type.
    const bool agua = destino && destino->IsAcuatico();
    // Towards water a walker may jump off a cliff into it; a swimmer heading ashore goes amphibious.
    if ((s == 1 || s == 11) && agua) {
        *tipo = kTipoAnfibio;
        *flags |= 0x400u;
    } else if (s == 5 && !agua) {
        *tipo = kTipoAnfibio;
    }
    if (m_bUsaVallasEspeciales) *flags |= 0x20u;
    // The 0x40 bit added last matters where GetFlagsCamino returns 0, as in situation 5; its other
    // results already contain it.
    if (m_bDetenido) *flags |= 0x20000u;
    *flags |= 0x40u;
}

// Returns 1 without starting anything when the manager or the point is missing, otherwise the
// manager's own result. GoToMejorPunto relies on 0 meaning the order was taken and tries its other
// point on any other value. The extra bits are added to the computed flags and cannot remove any.
int32_t ComporUsuario::GoToPuntoFlags(const float* punto, CSector* sector, uint32_t extra, uint8_t correr,
                                      int32_t opcion) {
    if (!m_pGestor || !punto) return 1;
    const CIda i = PreparaIda(*this, sector, correr);
    return m_pGestor->RunIrAPosicion(punto, sector, i.velocidad, i.correr, opcion, 0, i.tipo,
                                     int32_t(i.flags | extra));
}

int32_t ComporUsuario::GoToPunto(const float* punto, CSector* sector, uint8_t correr, int32_t opcion) {
    return GoToPuntoFlags(punto, sector, 0, correr, opcion);
}

int32_t ComporUsuario::GoToPuntoVelocidad(const float* punto, CSector* sector, float velocidad) {
    if (!m_pGestor || !punto) return 1;
    // Only the type and flags are used from here: the caller's speed replaces the computed one,
    // and the path is that of a unit not running.
    const CIda i = PreparaIda(*this, sector, 0);
    return m_pGestor->RunIrAPosicion(punto, sector, velocidad, 0, 0, 0, i.tipo, int32_t(i.flags));
}

int32_t ComporUsuario::GoToPosicionYGira(const float* punto, CSector* sector, uint32_t rumbo, uint8_t correr,
                                         int32_t opcion) {
    if (!m_pGestor || !punto) return 1;
    const CIda i = PreparaIda(*this, sector, correr);
    return m_pGestor->RunIrYGirar(punto, sector, rumbo, i.velocidad, i.correr, opcion, 1, i.tipo,
                                  int32_t(i.flags));
}

int32_t ComporUsuario::GoToBicho(CBicho* bicho, uint8_t correr, int32_t opcion, int32_t opcion2) {
    if (!m_pGestor || !bicho) return 1;
    // The target's sector at the moment of the call decides between the land, water and amphibious
    // types.
    const CIda i = PreparaIda(*this, bicho->GetSector(), correr);
    return m_pGestor->RunIrAPuntoManejo(bicho, i.velocidad, i.correr, opcion, opcion2, i.tipo,
                                        int32_t(i.flags));
}

int32_t ComporUsuario::PegarseA(CBicho* objetivo) {
    if (!m_pGestor || !objetivo) return 1;
    // Following on foot: the walking way of moving, never running.
    const CIda i = PreparaIda(*this, objetivo->GetSector(), 0);
    return m_pGestor->RunPegarseACulo(objetivo, i.tipo, int32_t(i.flags));
}

int32_t ComporUsuario::CruzaTransicion(CBicho* transicion, uint8_t correr, int32_t opcion) {
    if (!m_pGestor || !transicion) return 1;
    // Here the flag is filtered by hand, since no destination sector is looked at: the water rules
    // and extra bits of GetOpcionesCamino do not apply.
    const uint8_t c = GetCorrerPermitido(correr);
    return m_pGestor->RunAtravesarTr(transicion, GetVelocidadActual(c), c, opcion, 0, GetModoAgachado(),
                                     int32_t(GetFlagsCamino(c)));
}

uint32_t ComporUsuario::TurnToPunto(const float* punto) {
    return m_pGestor && punto ? m_pGestor->RunGirarHaciaPunto(punto, 0) : 1;
}

uint32_t ComporUsuario::TurnToAngulo(uint32_t angulo) {
    return m_pGestor ? m_pGestor->RunGirar(angulo, 0) : 1;
}

// Type 6 and flags 75 are fixed, so the measure does not vary with the unit's situation.
// GoToMejorPunto ranks a negative distance last; with no manager both distances are 0 and its
// first point keeps priority.
float ComporUsuario::GetDistanciaCamino(const float* punto, CSector* sector) {
    if (!punto || !m_pGestor) return 0.0f;
    return m_pGestor->GetDistanciaCamino(punto, sector, 6, 75);
}

void ComporUsuario::CambiarPostura(int32_t modo, CBicho* bicho) {
    if (!m_pGestor) return;
    m_pGestor->RunCambiarPosturaTr(modo, bicho);
    // Only modes 0 and 4 touch this bit; any other mode leaves it as it was.
    if (m_pBicho && modo == 0) m_pBicho->Flags(10) &= ~0x40u;
    if (m_pBicho && modo == 4) m_pBicho->Flags(10) |= 0x40u;
    m_bOcupado = 1;
}

void ComporUsuario::SetLlamativo(uint8_t valor) {
    // A crawling unit stays as conspicuous as it was.
    if (!valor && Situacion(m_pBicho) == 11) return;
    m_bLlamativo = valor;
}

// Null releases the link and puts the unit in ESTADO_NORMAL, whatever state it was in.
void ComporUsuario::SetEnlazado(CBicho* bicho) {
    m_guardados.enlazado = bicho;
    SetEstado(bicho ? ESTADO_ENLAZADO : ESTADO_NORMAL);
}

void ComporUsuario::SetEnlazado2(CBicho* bicho) {
    m_guardados.enlazado2 = bicho;
    SetEstado(bicho ? ESTADO_ENLAZADO2 : ESTADO_NORMAL);
}

// Heals a quarter of the maximum, capped at it: with a maximum of 100, a life of 40 becomes 65 and
// one of 90 becomes 100. The division drops fractions.
void ComporUsuario::CuraBotiquin(CBicho* bicho) {
    if (!bicho) return;
    const int32_t max = bicho->GetVidaMaxima();
    const int32_t vida = bicho->GetVida() + max / 4;
    bicho->SetVida(vida < max ? vida : max);
}

void ComporUsuario::PlayAnimacion(int32_t animacion) {
    if (!m_pBicho || animacion < 0) return;
    m_animacion = animacion;
    m_pBicho->PlayAnimacion(animacion, -1.0f, 1.0f);
    m_framesAnimacion = m_pBicho->GetNumFrames(animacion);
    // Without frames (no animator) it has finished as soon as it starts.
    m_estadoAnimacion = m_framesAnimacion > 0 ? 1 : 2;
}

void ComporUsuario::StopAnimacion() {
    // A dead or unconscious unit keeps its animation and its animation flags untouched.
    if (IsMuertoOInconsciente()) return;
    // Only a running animation (1) becomes stopped (3); one that has finished (2) keeps that
    // state.
    if (m_estadoAnimacion == 1) {
        if (m_pBicho) m_pBicho->StopAnimacion();
        m_estadoAnimacion = 3;
    }
    m_bAnimacion = 0;
}

bool ComporUsuario::TieneAnimacion(int32_t animacion) const {
    return m_pBicho && m_pBicho->HasAnimacion(animacion);
}

// Types 0 and 1 restart the count even if a view is open, type 2 leaves an open view alone, and
// other types open it without setting a count. Type 1 takes 97 even when larga is set.
void ComporUsuario::AbreVistaDramatica(int32_t tipo, bool larga) {
    CDatosGuardados& g = m_guardados;
    switch (tipo) {
    case 0:
    case 1:
        CierraVistaDramatica();
        g.vistaCuenta = tipo == 1 ? 97 : larga ? kTicksVistaLarga : 30;
        g.vistaAbierta = 1;
        break;
    case 2:
        if (g.vistaAbierta) return;
        g.vistaCuenta = larga ? kTicksVistaLarga : 30;
        g.vistaAbierta = 1;
        break;
    default:
        g.vistaAbierta = 1;
        break;
    }
}

void ComporUsuario::CierraVistaDramatica() {
    CDatosGuardados& g = m_guardados;
    if (!g.vistaAbierta) return;
    g.vistaAbierta = 0;
    g.vistaCuenta = 0;
    g.vistaNumero = -1;
}

void ComporUsuario::StopMovimiento() {
    if (m_pGestor) m_pGestor->Stop();
}

void ComporUsuario::FrenaMovimiento() {
    if (m_pGestor) m_pGestor->Frena();
}

int32_t ComporUsuario::GetEstadoMovimiento() const {
    return m_pGestor ? m_pGestor->GetEstado() : 3;
}

// Only the pointer is kept. While it is not null, GetCorrerPermitido refuses to run; passing null
// lifts that.
void ComporUsuario::SetObjetoTransportado(CBicho* objeto) {
    m_pTransportado = objeto;
}
