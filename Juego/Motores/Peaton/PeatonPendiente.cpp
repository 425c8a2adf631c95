// Minimal bodies of the walking families until their own files hold them: each leaves the engine as
// it is, a test answers no, an order fails at once so that nobody waits on it.
#include "Juego/Motores/Peaton/MotorPeaton.h"

// ---- Orders on foot ----
void MotorPeaton::GoToPunto(intptr_t punto, intptr_t velocidad, intptr_t flags) {
    // Unpacks an order whose arguments travel as integers; punto must hold the address of the
    // coordinates. The casts also select the typed overload: with plain intptr_t arguments this
    // method would call itself without end.
    GoToPunto(reinterpret_cast<const float*>(punto), FloatDeArg(velocidad), static_cast<uint32_t>(flags));
}
void MotorPeaton::GoToPuntoOrientado(intptr_t punto, intptr_t borde, intptr_t velocidad, intptr_t trasBorde,
                                     intptr_t flags) {
    // The oriented order goes to the border version, with both points and the border passed as
    // addresses and only the speed decoded through FloatDeArg.
    GoToBorde(reinterpret_cast<const float*>(punto), reinterpret_cast<CBordeSector*>(borde),
              FloatDeArg(velocidad), reinterpret_cast<const float*>(trasBorde), static_cast<uint32_t>(flags));
}
void MotorPeaton::GoToPuntoRuta(intptr_t punto, intptr_t velocidad, intptr_t flags) {
    // The route order lands on the detour method, so a change to GoToPuntoDesvio also changes what
    // GoToPuntoRuta does.
    GoToPuntoDesvio(reinterpret_cast<const float*>(punto), FloatDeArg(velocidad),
                    static_cast<uint32_t>(flags));
}
void MotorPeaton::GoToPuntoRutaOrientado(intptr_t punto, intptr_t borde, intptr_t velocidad,
                                         intptr_t trasBorde, intptr_t flags, intptr_t indiceArista) {
    // Carries the most arguments of these adapters; the edge index is narrowed to 32 bits on the
    // way.
    GoToBordeDesvio(reinterpret_cast<const float*>(punto), reinterpret_cast<CBordeSector*>(borde),
                    FloatDeArg(velocidad), reinterpret_cast<const float*>(trasBorde),
                    static_cast<uint32_t>(flags), static_cast<int32_t>(indiceArista));
}
void MotorPeaton::DiveToPunto(intptr_t punto, intptr_t velocidad) {
    // As in GoToPunto, the pointer and float types are what keep this from resolving to itself.
    DiveToPunto(reinterpret_cast<const float*>(punto), FloatDeArg(velocidad));
}
void MotorPeaton::DiveToBorde(intptr_t punto, intptr_t borde, intptr_t velocidad) {
    DiveToBorde(reinterpret_cast<const float*>(punto), reinterpret_cast<CBordeSector*>(borde),
                FloatDeArg(velocidad));
}
// Failing at once gives whoever issued the order an outcome instead of a wait. A frozen engine
// ignores the order entirely: it neither starts nor fails.
void MotorPeaton::GoToPunto(const float*, float, uint32_t) {
    if (!m_congelado) FailOrden();
}
// The border and the point beyond it are not read, so the order fails the same way whatever they
// hold, null included.
void MotorPeaton::GoToBorde(const float*, CBordeSector*, float, const float*, uint32_t) {
    if (!m_congelado) FailOrden();
}
void MotorPeaton::GoToPuntoDesvio(const float*, float, uint32_t) {
    if (!m_congelado) FailOrden();
}
void MotorPeaton::GoToBordeDesvio(const float*, CBordeSector*, float, const float*, uint32_t, int32_t) {
    if (!m_congelado) FailOrden();
}
// Follows the walking orders: dives fail too, and are ignored while frozen.
void MotorPeaton::DiveToPunto(const float*, float) {
    if (!m_congelado) FailOrden();
}
void MotorPeaton::DiveToBorde(const float*, CBordeSector*, float) {
    if (!m_congelado) FailOrden();
}
// Unlike the movement orders, stopping is not a failure: it is passed on as a request through
// PedirParada. While frozen no request is recorded.
void MotorPeaton::Stop() {
    if (!m_congelado) PedirParada();
}
// Braking makes no difference here: this and Detiene both share Stop, including its check for a
// frozen engine.
void MotorPeaton::StopFrenando() {
    Stop();
}
void MotorPeaton::Detiene() {
    Stop();
}
// The point is not read, so every corner gets the same answer of 0.
int32_t MotorPeaton::GetLadoEsquina(const float*) {
    return 0;
}
void MotorPeaton::PreparaMarcha(uint32_t, float) {}

// ---- Step record, turning and ground tests ----
void MotorPeaton::ApplyGiroPaso() {}
void MotorPeaton::ApplyPaso() {}
void MotorPeaton::ApplyPasoYGiro() {}
void MotorPeaton::SetPosicionSector(const float*, CSector*) {}
void MotorPeaton::CalcGiroPaso() {}
void MotorPeaton::ProjectPasoSuelo() {}
void MotorPeaton::ProjectPasoCaida() {}
void MotorPeaton::ApplyVelocidadVertical() {}
void MotorPeaton::CalcPasoSalto(int32_t) {}
void MotorPeaton::CalcPasoSaltoEn(int32_t, int32_t) {}
void MotorPeaton::CalcPasoCaida() {}
void MotorPeaton::CalcPasoCaidaFrenada() {}
void MotorPeaton::CalcPasoCaidaVertical() {}
void MotorPeaton::SetReposo() {}
void MotorPeaton::SetFiltroSector(int32_t k) {
    if (k >= 0 && k <= 5) m_tipoFiltroSector = k;
}
bool MotorPeaton::IsPasoPermitido(CPasoMotor*) {
    return false;
}
bool MotorPeaton::IsSectorPermitidoCanijo(const CSector*) const {
    return true;
}
bool MotorPeaton::IsSectorPasoValido() {
    return false;
}

// ---- Gait animations and presentation ----
void MotorPeaton::ClearAnimacionGiro() {}
void MotorPeaton::StartAnimacionMarcha() {}
// EndTerminaBajarPoste calls this right after RefreshPostura, so the posture set there stands
// unchanged.
void MotorPeaton::SetAnimacionesMarcha() {}
void MotorPeaton::SetAnimacionesBuceo() {}
void MotorPeaton::UpdateAnimacionAndar() {}
void MotorPeaton::UpdateAnimacionCorrer() {}
// ClimbPoste calls this after entering EP_GIRAR_HACIA_POSTE. That state ends when
// GiraHaciaObjetivo reports the turn done, not through anything started here.
void MotorPeaton::StartGiroEnSitio(uint32_t) {}
void MotorPeaton::StartGiroQuieto(uint32_t) {}
void MotorPeaton::StartGiroPosturaEspecial(uint32_t) {}
bool MotorPeaton::IsGiroAnimadorCerca(int32_t, uint32_t) {
    return false;
}
void MotorPeaton::UpdatePresentacion() {}
void MotorPeaton::UpdateInclinacionSuelo() {}
void MotorPeaton::UpdateTorsion() {}
void MotorPeaton::SetObjetivoTorsionRaiz(const float*) {}

// ---- Collisions ----
bool MotorPeaton::TestColisionBicho(CRegistroMovimiento*, CBicho*, const float*, uint32_t) {
    return false;
}
bool MotorPeaton::TestColisionCon(CRegistroMovimiento*, CBicho*) {
    return false;
}
// False means that nothing blocks the step. PasoVerticalPoste and the wounded falls go on only
// with that answer; a constant true would fail every climb on its first step.
bool MotorPeaton::TestColisionPaso(CPasoMotor*, intptr_t) {
    return false;
}
bool MotorPeaton::TestColisionObjeto(CPasoMotor*, CForma*, CSector*, const float*, uint32_t) {
    return false;
}
float MotorPeaton::CastPasoFormas(CPasoMotor*, const float*) {
    return 1.0f;
}
void MotorPeaton::EsquivaBichos() {}
// False with no creature moved, so a caller cannot take it that a separation happened.
bool MotorPeaton::SeparaDeBichos() {
    return false;
}
void MotorPeaton::ProjectPasoEmpuje() {}
// Keeps the pointer as given, so passing null clears it. The creature is only referred to, not
// owned.
void MotorPeaton::SetVentanaImpacto(CBicho* ventana) {
    m_ventanaImpacto = ventana;
}
// The dodging state hands over to EnterLibre on its first update, without failing the order,
// unlike the walking handlers further down.
void MotorPeaton::UpdateEsquivar() {
    EnterLibre();
}
// Leaves on the first update as well, so the search for a way out cannot hold the engine in this
// state.
void MotorPeaton::UpdateBuscarSalida() {
    EnterLibre();
}

// ---- Walking steps, borders, braking ----
void MotorPeaton::CalcPasoHaciaDestino(bool) {}
void MotorPeaton::CalcPasoHaciaDestinoBorde(bool) {}
// No sideways step is written: with false, m_paso still holds whatever the caller last put there.
bool MotorPeaton::CalcPasoLateral() {
    return false;
}
void MotorPeaton::CalcPasoBorde(float) {}
// The output is set even though the answer is no, so a caller that reads it anyway gets 0 and not
// an uninitialised value. A null pointer is accepted.
bool MotorPeaton::IsCercaBorde(float* t) {
    if (t) *t = 0.0f;
    return false;
}
void MotorPeaton::CruzaBorde() {}
void MotorPeaton::VuelveASector() {}
void MotorPeaton::RecortaPasoDestino() {}
void MotorPeaton::ContinuaPasoBorde() {}
bool MotorPeaton::TestFrenadaGiro(CPasoMotor*) {
    return false;
}
bool MotorPeaton::TestFrenada(CPasoMotor*) {
    return false;
}
// Neither output is written, so callers must give both variables a value before the call.
void MotorPeaton::GetPuntoParada(float*, CSector**) {}
void MotorPeaton::UpdateEvitacion(intptr_t) {}
int32_t MotorPeaton::UseAutoTransfer() {
    return 0;
}

// ---- Route upkeep ----
bool MotorPeaton::ReplanDesvio(CSector*, const float*) {
    return false;
}
// Answers true where the other route tests here answer false, and touches neither the route nor
// the engine. Callers must not read it as a sign that something was recalculated.
bool MotorPeaton::UpdateRuta(CSector*, const float*) {
    return true;
}
bool MotorPeaton::EsquivaBichoRuta(CSector*, const float*) {
    return false;
}
bool MotorPeaton::FindBichoEnPuntoRuta(CSector*) {
    return false;
}
bool MotorPeaton::EsquivaBichoSegmento(CSector*) {
    return false;
}
void MotorPeaton::FrenaTrasBicho() {}

// ---- Walking handlers ----
void MotorPeaton::UpdateArrancarGirando() {
    // Failing on the first update keeps the engine from staying in a state that has no step or
    // countdown of its own to end it. The handlers below follow the same rule.
    FailOrden();
}
void MotorPeaton::UpdateArrancarGirandoBorde() {
    FailOrden();
}
void MotorPeaton::UpdateAndarRuta() {
    FailOrden();
}
void MotorPeaton::UpdateAndarRutaBorde() {
    FailOrden();
}
void MotorPeaton::UpdateFrenarParada() {
    // Even a braking state ends in failure, not in arrival, so no stopping point is reported as
    // reached.
    FailOrden();
}
void MotorPeaton::UpdateFrenarLlegada() {
    FailOrden();
}
void MotorPeaton::UpdateFrenarNadando() {
    // The swimming brake ends the same way and does not itself change the medium or posture.
    FailOrden();
}
void MotorPeaton::UpdateGirarAntesDesvio() {
    // No turn is made before failing, so the creature keeps the heading it had on entering the
    // state.
    FailOrden();
}
void MotorPeaton::UpdateGirarAntesSegmento() {
    FailOrden();
}
void MotorPeaton::UpdateAndarDesvio() {
    FailOrden();
}
void MotorPeaton::UpdateAndarSegmento() {
    FailOrden();
}
void MotorPeaton::UpdateDerribarPuerta() {
    // The order fails before anything is done to the door.
    FailOrden();
}
