// The ladder's behaviour: its keys, its kind and flags on the entity, its messages, the timed unrolling
// and rolling up, and its saved record. Where it stands is EscalaGeometria.cpp.
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Caminos/CPathTool.h"
#include "Juego/Caminos/CRuta.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Takes a ladder between rolled up and unrolled, and offers it to the path search while it stands.
// A message starts an operation, which sets m_operacion and m_cuentaAtras; Tick counts down and
// EndOperacion hands over to EndDesenrollar or EndRecoger. Registra lends the address of m_camino
// to the path search, so Desregistra has to run before the ladder's edges are wiped or the object
// dies. The entity likewise points to m_info as its kind data, and the use counts in it decide
// whether a portable ladder can be picked up.
constexpr uint32_t LISTA_EJECUCION = 64;
// The full unrolling animation spans this height; a shorter ladder stops part way.
constexpr float ALTURA_ANIMACION_COMPLETA = 817.63f;
constexpr float FRAMES_POR_LONGITUD_SABANA = 0.104166664f;
constexpr float ALTURA_CONTORNO_RECOGIDA = 20.0f;

int32_t F3(int32_t w, float* v, CFlujoGrabacion* f) {
    return SerializeF32s(w, v, 3, f);
}
} // namespace

void CInfoEscala::Inc(int32_t& n) {
    n++;
    // Only a portable ladder that is neither automatic nor for a hatch loses the tool flag while
    // in use; the other kinds just keep the count.
    if (IsRecogible() && propio) ClearBitsHerramienta(propio, HERR_UTIL);
}

void CInfoEscala::Dec(int32_t& n) {
    // Counts stop at zero, so an extra decrement does no harm to a later climber's count.
    if (n > 0) n--;
    // All three counts must be zero: with one climber going up and one at the top, the first to
    // leave does not bring the flag back, the second does.
    if (IsLibre() && IsRecogible() && propio) SetBitsHerramienta(propio, HERR_UTIL);
}

CInfoEscala* GetInfoEscala(const CBicho* escala) {
    if (!escala) return nullptr;
    const int32_t t = escala->GetTipoObjeto();
    // Three kinds share this record: fixed, roll-up and sheet ladders. Another kind, or an entity
    // with a different behaviour, gives null.
    if (t != TPB_ESCALA && t != TPB_ESCALA_ENROLLABLE && t != TPB_ESCALA_SABANA) return nullptr;
    auto* c = dynamic_cast<ComporEscala*>(escala->GetComportamiento());
    return c ? &c->GetInfo() : nullptr;
}

ComporEscala::ComporEscala() = default;

ComporEscala::~ComporEscala() {
    // The path search holds the address of m_camino, a member, so the passage must be withdrawn
    // before the memory goes.
    Desregistra();
}

void ComporEscala::Limpia() {
    // Must come first: it finds the passage through m_info's lower edge and m_camino, both wiped
    // below.
    Desregistra();
    m_activada = 1;
    std::memset(m_puntoBajo, 0, sizeof m_puntoBajo);
    std::memset(m_puntoAlto, 0, sizeof m_puntoAlto);
    m_info = CInfoEscala{};
    m_operacion = OP_NINGUNA;
    m_actor = nullptr;
    m_cuentaAtras = m_frameFinal = m_frames = 0;
    m_camino = CEscalaCamino{};
}

int32_t ComporEscala::Reset() {
    return CComportamiento::Reset();
}

void ComporEscala::ReadDestino(CNodoEtiqueta* nodo, const char* clave, const char* claveAngulo, bool subida) {
    CNodoEtiqueta* d = nodo->GetHijo(clave);
    if (!d) return;
    char esc[51] = {};
    d->GetCadena("ESC", esc, sizeof esc, "");
    float p[3];
    d->GetVector3("XYZ", p, 0, 0, 0);
    CServiciosMundo* mundo = GetServiciosMundo();
    // An unknown world gives -1, treated below like an unknown scenario.
    const int32_t e = mundo ? mundo->GetNumEscenario(esc) : -1;
    // A destination in a scenario the world does not know is dropped: no sector, no access.
    CSector* s = e >= 0 ? mundo->GetSectorBajo(e, p) : nullptr;
    if (!s) return;
    // The key is in degrees; the record keeps the game's angle units.
    const uint32_t angulo = GradosAAngulo(d->GetFloat(claveAngulo, 0.0f));
    if (subida) {
        m_info.destinoSubida = s;
        std::memcpy(m_info.puntoDestinoSubida, p, sizeof p);
        m_info.anguloDestinoSubida = angulo;
    } else {
        m_info.sectorDestinoBajada = s;
        std::memcpy(m_info.puntoDestinoBajada, p, sizeof p);
        m_info.anguloDestinoBajada = angulo;
    }
}

int32_t ComporEscala::Load(CNodoEtiqueta* nodo) {
    Limpia();
    if (CComportamiento::Load(nodo) != 0) return 1;
    if (!nodo) {
        // Without keys the ladder counts as a fixed one and is usable at once.
        m_info.utilizable = 1;
        return 0;
    }
    m_activada = nodo->GetInt("ACTIVADA", 1) != 0;
    m_info.sabana = nodo->GetInt("SABANA", 0) != 0;
    // Sheets are always portable, whatever PORTATIL says.
    m_info.portatil = nodo->GetBool("PORTATIL", false) || m_info.sabana;
    m_info.automatica = nodo->GetBool("AUTOMATICA", false);
    m_info.enCama = nodo->GetInt("EN_CAMA", 0) != 0;
    m_info.noPreferente = nodo->GetBool("DIBUJAR_COMO_NO_PREFERENTE", false);
    m_info.escotilla = nodo->GetBool("ACCESO_ESCOTILLA", false);
    // The number of units is read for sheets only; other ladders keep the record's 1.
    if (m_info.sabana) m_info.numSabanas = nodo->GetInt("NUMUNIDADES", 1);
    nodo->GetVector3("PUNTOALTO", m_puntoAlto, 0, 0, 0);
    nodo->GetVector3("PUNTOBAJO", m_puntoBajo, 0, 0, 0);
    ReadDestino(nodo, "DESTINO_SUBIDA", "ANGULO_SUBIDA", true);
    ReadDestino(nodo, "DESTINO_BAJADA", "ANGULO_BAJADA", false);
    m_info.alcantarilla = nodo->GetBool("GRAFICO_ALCANTARILLA", false);
    m_info.longitudSabana = GetParametroFloat("LONGITUD_SABANA", 0.0f);
    // Portable and automatic ladders start out unusable; EndDesenrollar makes them usable once
    // they are down.
    m_info.utilizable = !m_info.portatil && !m_info.automatica;
    return 0;
}

void ComporEscala::SetFlagsEntidad() {
    if (!m_pBicho) return;
    // A reference into the entity's own flag word, so the changes below act on the entity
    // directly.
    uint32_t& objeto = m_pBicho->Flags(PALABRA_OBJETO);
    if (m_info.portatil) {
        // A portable hatch ladder is given the same kind as sheets. Portable ladders return before
        // the climbing flags are touched: EndDesenrollar sets OBJ_TREPABLE and Recoger removes it.
        m_pBicho->SetTipoObjeto(m_info.sabana || m_info.escotilla ? TPB_ESCALA_SABANA : TPB_ESCALA_ENROLLABLE,
                                &m_info);
        SetBitsHerramienta(m_pBicho, HERR_UTIL);
        return;
    }
    m_pBicho->SetTipoObjeto(TPB_ESCALA, &m_info);
    // A ladder into another scenario is taken by the unit's ladder action, which the hand offers.
    uint32_t& mascara = GetMascarasBicho(m_pBicho).mascaras[0];
    if (m_info.destinoSubida && !m_info.automatica && !m_info.escotilla)
        mascara |= OBJ_TREPABLE;
    else
        mascara &= ~OBJ_TREPABLE;
    // Automatic and hatch ladders are neither climbable by flag nor tools here, even when they
    // lead to another scenario.
    if (m_info.automatica || m_info.escotilla) {
        objeto &= ~OBJ_TREPABLE;
        ClearBitsHerramienta(m_pBicho, HERR_UTIL);
    } else {
        objeto |= OBJ_TREPABLE;
    }
}

int32_t ComporEscala::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    // Inc and Dec reach the entity's tool flag through propio, and do nothing to it while it is
    // null.
    m_info.propio = bicho;
    m_camino.escala = bicho;
    SetFlagsEntidad();
    return 0;
}

void ComporEscala::ClearBicho() {
    if (m_pBicho) {
        // Undoes what SetFlagsEntidad set, while m_pBicho is still known; the entity would
        // otherwise keep a pointer to m_info.
        m_pBicho->SetTipoObjeto(0, nullptr);
        m_pBicho->Flags(PALABRA_OBJETO) &= ~OBJ_TREPABLE;
        GetMascarasBicho(m_pBicho).mascaras[0] &= ~OBJ_TREPABLE;
        ClearBitsHerramienta(m_pBicho, HERR_UTIL);
    }
    // The passage is withdrawn before the base class lets go of the entity.
    Desregistra();
    m_info.propio = nullptr;
    CComportamiento::ClearBicho();
}

void ComporEscala::Restaura() {
    SetFlagsEntidad();
    // A portable ladder that was being rolled up when saved does not count as placed by this
    // second test, since Recoger had already withdrawn its passage.
    const bool puesta = m_activada || (m_info.portatil && m_info.colocada && m_operacion != OP_RECOGER);
    // The passage is not part of the saved record, so it is made again here. As in EndDesenrollar,
    // ladders hung from a window, sheets short of the floor and hatch ladders stay out of the path
    // search.
    if (puesta && !m_info.colgada && (!m_info.sabana || m_info.llegaSuelo) && !m_info.escotilla) Registra();
}

bool ComporEscala::GetEstadoEscala(CEstadoEscala* estado) const {
    *estado = CEstadoEscala{};
    estado->colocada = m_info.colocada;
    estado->enVentana = m_info.colgada;
    estado->cruza = m_info.valla;
    estado->sabana = m_info.sabana;
    estado->bordePie = m_info.bordeSuperior;
    estado->bordeOtro = m_info.bordeInferior;
    // The world only asks whether anybody is on it: the ladder itself stands for its climbers.
    if (!m_info.IsLibre()) estado->ocupantes[0] = m_pBicho;
    return true;
}

// The path search's passage: the foot's end in the bottom sector, the head's in the top one.
float ComporEscala::GetAlturaAnimacionCompleta() const {
    return ALTURA_ANIMACION_COMPLETA;
}

void ComporEscala::Registra() {
    // Both edges and both sectors are needed, and a ladder already registered is left alone, so
    // repeated calls are harmless.
    if (!EntraEnCaminos() || m_registrada || !m_pBicho || !m_info.bordeInferior || !m_info.bordeSuperior || !m_info.sectorInferior ||
        !m_info.sectorSuperior)
        return;
    CPasosCamino& pasos = GetPasosCamino();
    m_info.pares.ocupacion[0] = m_info.bordeInferior;
    m_info.pares.ocupacion[1] = m_info.bordeSuperior;
    // Ocupa comes last on purpose: it takes the lower edge, and is reached only when neither edge
    // already has a ladder. A refusal therefore leaves nothing to release.
    if (pasos.GetEscala(m_info.bordeInferior) || pasos.GetEscala(m_info.bordeSuperior) ||
        !m_info.bordeInferior->Ocupa(m_pBicho)) {
        plat::Traza("Escala %s: su borde ya tiene otra escala; no se registra", m_pBicho->GetNombre());
        return;
    }
    m_camino = CEscalaCamino{};
    m_camino.escala = m_pBicho;
    m_camino.longitud = m_info.altura;
    std::memcpy(m_camino.punto1, m_info.puntoInferior, sizeof m_camino.punto1);
    std::memcpy(m_camino.punto2, m_info.puntoSuperior, sizeof m_camino.punto2);
    m_camino.sector1 = m_info.sectorInferior;
    m_camino.sector2 = m_info.sectorSuperior;
    // The numbering crosses over: point 1 and sector 1 are the lower end, but borde1 is the upper
    // edge and borde2 the lower one.
    m_camino.borde2 = m_info.bordeInferior;
    m_camino.borde1 = m_info.bordeSuperior;
    // Both edges share the one record inside this object, so it must keep its address until
    // Desregistra.
    pasos.SetEscala(m_info.bordeInferior, &m_camino);
    pasos.SetEscala(m_info.bordeSuperior, &m_camino);
    m_registrada = true;
}

void ComporEscala::Desregistra() {
    if (!m_registrada) return;
    m_registrada = false;
    // The lower edge is released only if this ladder still holds it, so another occupant is not
    // thrown out.
    if (m_info.bordeInferior && m_info.bordeInferior->ocupante == m_camino.escala) m_info.bordeInferior->Libera();
    // The path tools are told before the passage is removed, and both calls need m_camino.escala,
    // so the record must still be intact here.
    NotifyPathToolsEscala(m_camino.escala);
    GetPasosCamino().RemoveEscala(m_camino.escala);
}

int32_t ComporEscala::FramesDesenrollar() const {
    if (m_info.sabana) {
        // The sheets' length and count come from outside: a count past any animation is held to it.
        const double n = double(m_info.longitudSabana) * double(FRAMES_POR_LONGITUD_SABANA) * double(m_info.numSabanas);
        // The finite test comes before the clamp because clamping does not get rid of a NaN, and
        // converting one to an integer is undefined.
        return std::isfinite(n) ? int32_t(std::clamp(n, 0.0, 65535.0)) : 0;
    }
    const int32_t id = IndexOfAnimacion(GetAnimacionDespliegue());
    // Without an entity or the animation there are 0 frames, which CalcFrameFinal turns into a
    // final frame of 0.
    return m_pBicho && id >= 0 ? m_pBicho->GetNumFrames(id) : 0;
}

int32_t ComporEscala::CalcFrameFinal(int32_t n) const {
    int32_t m;
    if (m_info.sabana) {
        const float porSabana = m_info.longitudSabana * FRAMES_POR_LONGITUD_SABANA;
        // Sheets stop where the height is covered: height 250 with sheets of 100 gives 2.5 x 10.42
        // = 26.04, so frame 27 out of 31. Without a sheet length the division is avoided and n is
        // used.
        m = m_info.longitudSabana > 0 ? int32_t(m_info.altura / m_info.longitudSabana * porSabana) + 1 : n;
        if (m >= n) m = n;
    } else {
        // An ordinary ladder stops in proportion to its height: with 50 frames and a height of
        // 400, 48 x 400 / 817.63 = 23.48, so frame 24.
        m = int32_t(float(n - 2) * m_info.altura / GetAlturaAnimacionCompleta()) + 1;
    }
    // The result is held between 0 and the last frame, n - 1; with n = 0 the upper limit is -1 and
    // the next line brings it back to 0.
    if (m > n - 1) m = n - 1;
    return m < 0 ? 0 : m;
}

void ComporEscala::PlayDesenrollar(int32_t frame, float velocidad) {
    const int32_t id = IndexOfAnimacion(GetAnimacionDespliegue());
    if (m_pBicho && id >= 0) m_pBicho->PlayAnimacion(id, float(frame), velocidad);
}

void ComporEscala::AvisaActor() {
    if (m_actor) m_actor->RecibeMensaje(GetMensajeFin(), nullptr);
    // Forgetting the actor makes sure one operation reports its end once; an operation without an
    // actor reports to nobody.
    m_actor = nullptr;
}

void ComporEscala::Desenrollar(CBicho* actor) {
    // Ignored when the ladder is already placed or an operation is running, so a second request
    // cannot restart the countdown.
    if (!actor || !m_pBicho || m_info.colocada || m_operacion != OP_NINGUNA) return;
    m_pBicho->SetResaltado(false);
    m_operacion = OP_DESENROLLAR;
    m_actor = actor;
    const float* p = m_pBicho->GetPosicion();
    // The foot is where the entity stands and the head is the same point raised by the ladder's
    // height: a foot at 10 with a height of 300 puts the head at 310.
    std::memcpy(m_info.pie, p, sizeof m_info.pie);
    std::memcpy(m_info.cabeza, p, sizeof m_info.cabeza);
    m_info.cabeza[2] += m_info.altura;
    // A ladder whose top is a fence gets four more frames.
    m_frames = FramesDesenrollar() + (m_info.valla ? 4 : 0);
    m_frameFinal = CalcFrameFinal(m_frames);
    // With a final frame of 24 the countdown is 26, and the operation ends on the twenty-sixth
    // tick.
    m_cuentaAtras = m_frameFinal + 2;
    m_pBicho->SetAlturaContorno(m_info.sabana ? m_info.cabeza[2] - p[2] : m_info.altura);
    m_pBicho->SetPosOrdAnimacion(m_info.cabeza);
    m_pBicho->SetPosRefAnimacion(m_info.pie);
    PlayDesenrollar(0, 1.0f);
    // Paired with the RemoveBichoListas in EndDesenrollar, EndRecoger and Abortar; a new way of
    // ending an operation must remove it as well.
    if (CMundo* mundo = GetMundo()) mundo->AddBichoListas(m_pBicho, LISTA_EJECUCION);
    plat::Traza("Escala %s: se despliega (%d ticks)", m_pBicho->GetNombre(), m_cuentaAtras);
}

void ComporEscala::Recoger(CBicho* actor) {
    if (!actor || !m_pBicho || m_operacion != OP_NINGUNA) return;
    m_pBicho->SetResaltado(false);
    // The passage, the climbing flag and utilizable go at the start, not at the end, so nobody is
    // offered the ladder while it rolls up.
    Desregistra();
    m_pBicho->Flags(PALABRA_OBJETO) &= ~OBJ_TREPABLE;
    m_operacion = OP_RECOGER;
    m_actor = actor;
    m_info.utilizable = 0;
    OnCambioColocacion();
    // The final frame comes from the last unrolling, so rolling up lasts as long as unrolling did.
    m_cuentaAtras = m_frameFinal + 2;
    // The same animation runs backwards from just past the final frame.
    PlayDesenrollar(m_frameFinal + 1, -1.0f);
    if (CMundo* mundo = GetMundo()) mundo->AddBichoListas(m_pBicho, LISTA_EJECUCION);
    plat::Traza("Escala %s: se recoge (%d ticks)", m_pBicho->GetNombre(), m_cuentaAtras);
}

void ComporEscala::AnotaEnVentana(CBicho* ventana, CBicho* escala) {
    CInfoVentana* v = GetInfoVentana(ventana);
    // Taken back, the ladder leaves the window only when it is the one the window names.
    if (!v || (!escala && v->escala != m_pBicho)) return;
    v->escala = escala;
    v->SincronizaInterfaz();
}

void ComporEscala::EndDesenrollar() {
    m_pBicho->StopAnimacion();
    m_pBicho->Flags(PALABRA_OBJETO) |= OBJ_TREPABLE;
    // The actor hears of the end while m_operacion is still set, so an unrolling or rolling up
    // asked for from inside that message is refused.
    AvisaActor();
    m_operacion = OP_NINGUNA;
    m_info.colocada = 1;
    m_info.utilizable = 1;
    // Sheets must be measured before the test further down, which registers them only if they
    // reach the floor.
    if (m_info.sabana) MideSabanas();
    // Hung out of a window, the window now offers the ladder as its way out.
    if (m_info.colgada) AnotaEnVentana(m_info.ventanaColgada, m_pBicho);
    OnCambioColocacion();
    if (CMundo* mundo = GetMundo()) mundo->RemoveBichoListas(m_pBicho, LISTA_EJECUCION);
    if (!m_info.escotilla && !m_info.colgada && (!m_info.sabana || m_info.llegaSuelo)) Registra();
    plat::Traza("Escala %s: desplegada", m_pBicho->GetNombre());
}

void ComporEscala::MideSabanas() {
    // The knotted sheets hang as far as their count makes them: short of the floor below, a climber comes
    // to their end in the air, and no path takes them.
    const float extremo = m_info.cabeza[2] - float(m_info.numSabanas) * m_info.longitudSabana;
    const CSector* s = m_info.sectorInferior;
    // Without a lower sector the floor is taken as the sheets' own end, and the strict comparison
    // below then says it is not reached.
    const float suelo = s ? s->GetAltura(m_info.puntoInferior[0], m_info.puntoInferior[1]) : extremo;
    m_info.llegaSuelo = std::isfinite(extremo) && suelo > extremo ? 1 : 0;
    m_info.extremoInferior = m_info.llegaSuelo ? suelo : extremo;
    plat::Traza("Escala %s: %d sabanas hasta %.1f (%s)", m_pBicho->GetNombre(), int(m_info.numSabanas),
                double(m_info.extremoInferior), m_info.llegaSuelo ? "llega al suelo" : "no llega al suelo");
}

void ComporEscala::EndRecoger() {
    m_pBicho->StopAnimacion();
    AvisaActor();
    m_operacion = OP_NINGUNA;
    if (CMundo* mundo = GetMundo()) mundo->RemoveBichoListas(m_pBicho, LISTA_EJECUCION);
    m_pBicho->ClearPosOrdAnimacion();
    m_pBicho->ClearPosRefAnimacion();
    m_pBicho->SetAlturaContorno(ALTURA_CONTORNO_RECOGIDA);
    // The ladder goes back to its resting place only if a sector was recorded for it; otherwise it
    // stays where it is.
    if (m_info.sectorReposo) m_pBicho->SetPosicion(m_info.puntoReposo, m_info.sectorReposo, m_info.anguloReposo);
    // The window must be told before ventanaColgada is cleared below, as that is the only link to
    // it here.
    AnotaEnVentana(m_info.ventanaColgada, nullptr);
    m_info.colocada = m_info.colgada = m_info.valla = 0;
    m_info.ventanaColgada = nullptr;
    OnCambioColocacion();
    plat::Traza("Escala %s: recogida", m_pBicho->GetNombre());
}

void ComporEscala::Abortar() {
    // Only an operation with an actor can be cancelled. Automatic ladders record none when they
    // move, so their movement runs to its end.
    if (!m_actor || !m_pBicho) return;
    m_pBicho->StopAnimacion();
    AvisaActor();
    m_operacion = OP_NINGUNA;
    if (CMundo* mundo = GetMundo()) mundo->RemoveBichoListas(m_pBicho, LISTA_EJECUCION);
    m_pBicho->ClearPosOrdAnimacion();
    m_pBicho->ClearPosRefAnimacion();
    m_pBicho->SetAlturaContorno(ALTURA_CONTORNO_RECOGIDA);
    CBicho* v = m_info.ventanaColgada;
    // A ladder hung from a window returns to the window's position, not to its resting place; this
    // needs colgada and the window before they are cleared below.
    if (m_info.colgada && v) m_pBicho->SetPosicion(v->GetPosicion(), v->GetSector(), v->GetAngulo());
    AnotaEnVentana(v, nullptr);
    m_info.colocada = m_info.colgada = m_info.valla = 0;
    m_info.ventanaColgada = nullptr;
    OnCambioColocacion();
    plat::Traza("Escala %s: operacion cancelada", m_pBicho->GetNombre());
}

void ComporEscala::EndOperacion() {
    switch (m_operacion) {
    case OP_DESENROLLAR:
    // Automatic movements share the endings of the manual ones; with no actor recorded, their
    // notice goes to nobody.
    case OP_BAJAR_AUTO:
        EndDesenrollar();
        break;
    case OP_RECOGER:
    case OP_SUBIR_AUTO:
        EndRecoger();
        break;
    default:
        break;
    }
}

void ComporEscala::Tick() {
    if (!m_pBicho || m_operacion == OP_NINGUNA) return;
    if (m_cuentaAtras > 0) m_cuentaAtras--;
    // A countdown of 0, as a saved game may hold, ends the operation on the next tick.
    if (m_cuentaAtras <= 0) EndOperacion();
}

void ComporEscala::RecibeMensaje(int32_t codigo, void* datos) {
    switch (codigo) {
    case MSG_ESCALA_COLOCA: {
        // The meaning of datos depends on the message: an edge and a point here, an entity for the
        // window, pick-up and unroll messages. It is cast without a check, so the sender must pass
        // the right one.
        const auto* c = static_cast<const CColocacionBorde*>(datos);
        if (!c) return;
        const float p[3] = {c->x, c->y, c->z};
        ColocarEnBorde(c->borde, p, false);
        break;
    }
    case MSG_ESCALA_VENTANA:
        ColocarEnVentana(static_cast<CBicho*>(datos));
        break;
    case MSG_ESCALA_RECOGE:
        Recoger(static_cast<CBicho*>(datos));
        break;
    case MSG_ESCALA_DESPLIEGA:
        Desenrollar(static_cast<CBicho*>(datos));
        break;
    case MSG_ESCALA_CANCELA:
        Abortar();
        break;
    case MSG_ESCALA_ACTIVA:
        // An automatic ladder somebody stands on stays as it is.
        if (!m_info.automatica || !m_info.IsLibre() || m_operacion != OP_NINGUNA || !m_pBicho) return;
        // The same message works both ways: a placed ladder goes up and any other comes down.
        if (m_info.colocada) {
            // As in Recoger, the passage is withdrawn before the ladder starts to move.
            Desregistra();
            m_info.utilizable = 0;
            m_operacion = OP_SUBIR_AUTO;
            m_cuentaAtras = m_frameFinal + 2;
            PlayDesenrollar(m_frameFinal + 1, -1.0f);
        } else {
            m_operacion = OP_BAJAR_AUTO;
            // Frames and final frame are worked out afresh on the way down, and the next way up
            // uses that same final frame.
            m_frames = FramesDesenrollar();
            m_frameFinal = CalcFrameFinal(m_frames);
            m_cuentaAtras = m_frameFinal + 2;
            PlayDesenrollar(0, 1.0f);
        }
        if (CMundo* mundo = GetMundo()) mundo->AddBichoListas(m_pBicho, LISTA_EJECUCION);
        break;
    default:
        break;
    }
}

int32_t ComporEscala::Serialize(int32_t w, CFlujoGrabacion* f) {
    const auto limpia = [this] { Limpia(); };
    if (int32_t r; !AbreRegistro(w, f, limpia, &r)) return r;
    CInfoEscala& i = m_info;
    // The order of the fields is the layout of the saved record, for both reading and writing, so
    // a field added or moved changes what older saved games mean.
    const bool mal =
        SerializeU8(w, &m_activada, f) || F3(w, m_puntoBajo, f) || F3(w, m_puntoAlto, f) ||
        SerializeF32s(w, &i.altura, 1, f) || SerializeF32s(w, &i.extremoInferior, 1, f) ||
        F3(w, i.puntoSuperior, f) || F3(w, i.puntoInferior, f) || F3(w, i.cabeza, f) || F3(w, i.pie, f) ||
        F3(w, i.puntoTransferSubida, f) || SerializeRefEnte(w, &i.sectorSuperior, f) ||
        SerializeRefEnte(w, &i.sectorInferior, f) || SerializeRefBorde(w, &i.bordeInferior, f) ||
        SerializeRefBorde(w, &i.bordeSuperior, f) || SerializeRefEnte(w, &i.destinoSubida, f) ||
        F3(w, i.puntoDestinoSubida, f) || SerializeU32(w, &i.anguloDestinoSubida, f) ||
        SerializeRefEnte(w, &i.sectorDestinoBajada, f) || F3(w, i.puntoDestinoBajada, f) ||
        SerializeU32(w, &i.anguloDestinoBajada, f) || F3(w, i.puntoReposo, f) ||
        SerializeRefEnte(w, &i.sectorReposo, f) || SerializeU32(w, &i.anguloReposo, f) ||
        SerializeU8(w, &i.portatil, f) || SerializeU8(w, &i.colocada, f) || SerializeU8(w, &i.valla, f) ||
        SerializeU8(w, &i.colgada, f) || SerializeU8(w, &i.utilizable, f) || SerializeU8(w, &i.automatica, f) ||
        SerializeU8(w, &i.escotilla, f) || SerializeU8(w, &i.sabana, f) || SerializeU8(w, &i.enCama, f) ||
        SerializeU8(w, &i.llegaSuelo, f) || SerializeF32s(w, &i.longitudSabana, 1, f) ||
        SerializeI32(w, &i.numSabanas, f) || SerializeU8(w, &i.enUso, f) || SerializeU8(w, &i.noPreferente, f) ||
        SerializeRefBicho(w, &i.ventanaColgada, f) || SerializeI32(w, &i.usuariosSubiendo, f) ||
        SerializeI32(w, &i.usuariosBajando, f) || SerializeI32(w, &i.usuariosArriba, f) ||
        SerializeU8(w, &i.inclinada, f) || F3(w, i.inclinacion, f) || SerializeU8(w, &i.alcantarilla, f) ||
        SerializeI32(w, &m_operacion, f) || SerializeRefBicho(w, &m_actor, f) || SerializeI32(w, &m_cuentaAtras, f) ||
        SerializeI32(w, &m_frameFinal, f) || SerializeI32(w, &m_frames, f);
    if (mal) return FallaRegistro(limpia);
    if (!w) {
        // A count no climber could leave, or a countdown past any animation, is a corrupt record.
        if (i.usuariosSubiendo < 0 || i.usuariosBajando < 0 || i.usuariosArriba < 0 || m_cuentaAtras < 0 ||
            m_cuentaAtras > 65535 || m_operacion < OP_NINGUNA || m_operacion > OP_BAJAR_AUTO || m_frames < 0 ||
            m_frames > 65535 || m_frameFinal < -1 || m_frameFinal > 65535 || i.numSabanas < 0)
            return FallaRegistro(limpia);
        // These three are not in the stream: they are rebuilt from the entity, the height and the
        // lower edge.
        i.propio = m_pBicho;
        i.longitud = i.altura;
        i.borde = i.bordeInferior;
        // Kind and flags are set again from the values just read; the passage for the path search
        // waits for Restaura.
        if (m_pBicho) SetFlagsEntidad();
    }
    return 0;
}
