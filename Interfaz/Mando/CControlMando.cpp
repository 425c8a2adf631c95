// The game pad's control of one player unit.
#include "Interfaz/Mando/CControlMando.h"

#include "Interfaz/Mando/CAccionInterfazConducir.h"
#include "Interfaz/Mando/CAccionInterfaz.h"
#include "Interfaz/Mando/CControladorInterfaz.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Interfaz/Mando/VistasControlador.h"
#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CContenedorRemolque.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Geometria/AnguloBinario.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>

namespace {

// The unit's movement situations the stick reads.
constexpr int32_t kEscala = 2, kPoste = 20, kBuceando = 6, kTrepando = 37;
// The owner's crouch-or-stand item.
constexpr int32_t kItemAgacharseLevantarse = 10;

// The default covers both a missing parameter table and a missing entry. An entry of any type but
// float is read through its integer value, so a radius written as a whole number works too.
float Radio(const char* nombre, float defecto) {
    if (!g_pParametrosGlobales) return defecto;
    const auto* dato = g_pParametrosGlobales->GetDato(g_pParametrosGlobales->FindDato(nombre));
    if (!dato) return defecto;
    return dato->tipo == CParametrosGlobales::DATO_FLOAT ? dato->valorFloat : float(dato->valorInt);
}

// The flag travels in Correr, cut to 8 bits, and the argument in slot 0. For the orders steered by
// the pad that argument is a binary angle; verbs without a direction pass 0.
void Envia(CControladorInterfaz* destino, int32_t verbo, uint32_t flag, uint32_t argumento) {
    COrdenBicho orden;
    orden.Verbo = verbo;
    orden.Correr = uint8_t(flag);
    orden.Argumentos[0] = argumento;
    destino->RecibeOrden(orden, false);
}

// Goes on after a failing byte and gathers the errors, so the caller gets nonzero if any of them
// failed.
int32_t SerializeBytes(int32_t bEscribe, uint8_t* bytes, int32_t n, CFlujoGrabacion* flujo) {
    int32_t r = 0;
    for (int32_t i = 0; i < n; ++i)
        r |= SerializeU8(bEscribe, &bytes[i], flujo);
    return r;
}

// Degrees to a binary angle, truncated.
int32_t GradosMira(int32_t grados) {
    // Truncation is toward zero: 1 degree gives 11930464 (from 11930464.71), and 90 degrees give
    // 1073741824, a quarter of 2^32. The result is signed, so angles must stay below 180 degrees
    // to fit.
    return int32_t(int64_t(double(grados) * 4294967296.0 / 360.0));
}

// A function static: one event sink shared by all the pad controls, created on first use. While it
// is set, Entrega gives it every event and the command interface gets none.
CControlMando::DestinoEventos& DestinoEventosMando() {
    static CControlMando::DestinoEventos destino;
    return destino;
}

CDescripcionInterfaz*& TerminalPrueba() {
    static CDescripcionInterfaz* terminal = nullptr;
    return terminal;
}

// A terminal set through SetTerminal comes before the interface's own. The result can be null when
// no interface exists, so callers test it.
CDescripcionInterfaz* Terminal() {
    if (CDescripcionInterfaz* t = TerminalPrueba()) return t;
    CSupraInterfaz* interfaz = CSupraInterfaz::GetActual();
    return interfaz ? interfaz->GetTerminal() : nullptr;
}

void Entrega(const CEventoEntrada& e) {
    if (const auto& destino = DestinoEventosMando()) {
        destino(e);
        return;
    }
    if (CSupraInterfaz* interfaz = CSupraInterfaz::GetActual()) interfaz->OnEvento(e);
}

} // namespace

// Puts back the built-in radii as well, so a cleared control has usable thresholds before Init
// looks up the parameters.
void CControlMando::Limpia() {
    m_bInicializado = m_sinUso = m_bSeguir = m_bLatchCorrer = m_bCorrer = m_bModoMira = m_sinUso1 = 0;
    m_limpios[0] = m_limpios[1] = 0;
    m_sinUso3[0] = m_sinUso3[1] = m_sinUso3[2] = 0;
    m_radioMoverse = RADIO_MOVERSE_DEFECTO;
    m_radioCorrer = RADIO_CORRER_DEFECTO;
    m_giroMira = m_inclinacionMira = m_tickMira = m_item = m_grupo = m_dueno = m_tipoBlanco = 0;
    m_bicho.Set(nullptr);
    m_blanco.Set(nullptr);
    m_bModoCursor = 0;
    m_cursor[0] = m_cursor[1] = 0;
    m_selector = CSelectorBlancos();
}

// The cleaning has to come first, since it wipes the owner, the unit and the flag set here. Update
// and OnEvento do nothing until that flag is 1.
int32_t CControlMando::Init(int32_t dueno, CBicho* bicho) {
    Limpia();
    m_dueno = dueno;
    m_bicho.Set(bicho);
    m_radioMoverse = Radio("MINIMO_RADIO_MOVERSE", RADIO_MOVERSE_DEFECTO);
    m_radioCorrer = Radio("MINIMO_RADIO_CORRER", RADIO_CORRER_DEFECTO);
    m_bInicializado = 1;
    return 0;
}

void CControlMando::Update(const CRegistro32& estado, CControladorInterfaz* destino, const uint32_t* giroVista,
                          bool mirando, int32_t tick) {
    CBicho* bicho = m_bicho.Get();
    // The controller must still command this very unit. Otherwise the whole tick is skipped,
    // latches and highlight included, and no order reaches another unit.
    if (!m_bInicializado || !destino || !bicho || destino->GetBicho() != bicho) return;
    // One use of the stick per tick, by short circuit: looking takes it first, then the screen
    // cursor, and walking gets it when neither is active.
    if (!UpdateMira(estado, mirando, tick) && !UpdateCursor(estado)) Mueve(estado, destino, giroVista);
    // The target's kind lasts while a choosing button is held; the target stays highlighted.
    if (!estado.m_botones[0] && !estado.m_botones[1] && !estado.m_botones[2] && !estado.m_botones[3])
        m_tipoBlanco = 0;
    // Repeated on each tick: the cursor's position in cursor mode, or else the highlight of the
    // chosen target while its reference still gives a unit.
    if (m_bModoCursor)
        PublicaCursor(EV_CURSOR_MUEVE);
    else if (CBicho* blanco = m_blanco.Get())
        Publica(EV_RESALTAR, blanco);
}

bool CControlMando::UpdateMira(const CRegistro32& estado, bool mirando, int32_t tick) {
    // The angles are kept when looking ends and are zeroed on the next entry, so they can still be
    // read in between.
    if (!mirando) {
        m_bModoMira = 0;
        return false;
    }
    if (!m_bModoMira) m_giroMira = m_inclinacionMira = 0;
    m_bModoMira = 1;
    const int32_t h = estado.m_ejes[EJE_HORIZONTAL], v = estado.m_ejes[EJE_VERTICAL];
    // Right turns the look clockwise (a smaller angle); down tilts it up.
    const int32_t giro = h > 50 ? -1 : h < -50 ? 1 : 0;
    const int32_t inclinacion = v > 50 ? 1 : v < -50 ? -1 : 0;
    // The sum is made in 64 bits so that it cannot overflow before the clamp. The tick is stored
    // when the angle really changes; pushing against a limit leaves m_tickMira alone, so it dates
    // the last movement.
    auto paso = [&](int32_t& angulo, int32_t signo, int32_t minimo, int32_t maximo) {
        if (!signo) return;
        const int64_t nuevo = std::clamp<int64_t>(int64_t(angulo) + signo * GradosMira(PASO_MIRA_GRADOS),
                                                  GradosMira(minimo), GradosMira(maximo));
        if (nuevo == angulo) return;
        angulo = int32_t(nuevo);
        m_tickMira = tick;
    };
    paso(m_giroMira, giro, -GIRO_MIRA_MAX_GRADOS, GIRO_MIRA_MAX_GRADOS);
    paso(m_inclinacionMira, inclinacion, INCLINACION_MIRA_MIN_GRADOS, INCLINACION_MIRA_MAX_GRADOS);
    // True even with the stick centred: looking holds the stick, so the unit cannot walk
    // meanwhile.
    return true;
}

bool CControlMando::UpdateCursor(const CRegistro32& estado) {
    if (!m_bModoCursor) return false;
    // In cursor mode the run button picks the faster step. Mueve is not reached on those ticks, so
    // the press does not flip running there.
    const int32_t paso = estado.m_botones[BOTON_CORRER] ? PASO_CURSOR_RAPIDO : PASO_CURSOR;
    const int32_t ejes[2] = {estado.m_ejes[EJE_HORIZONTAL], estado.m_ejes[EJE_VERTICAL]};
    // Each axis counts by itself beyond 50 either way, so a diagonal push moves both coordinates
    // by a full step. Exactly 50 does not move. No screen limit is applied here.
    for (int32_t i = 0; i < 2; ++i)
        m_cursor[i] += ejes[i] > 50 ? paso : ejes[i] < -50 ? -paso : 0;
    return true;
}

void CControlMando::SetModoCursor(bool modo, int32_t x, int32_t y) {
    m_bModoCursor = modo ? 1 : 0;
    m_cursor[0] = x;
    m_cursor[1] = y;
}

void CControlMando::SetDestinoEventos(DestinoEventos destino) {
    DestinoEventosMando() = std::move(destino);
}

void CControlMando::SetTerminal(CDescripcionInterfaz* terminal) {
    TerminalPrueba() = terminal;
}

// A null target leaves the event without a unit, as Deja does for the leave event.
void CControlMando::Publica(int32_t codigo, const CBicho* objetivo) const {
    CEventoEntrada e;
    e.codigo = codigo;
    if (objetivo) AccionInterfaz::SetBichoEvento(&e, objetivo);
    Entrega(e);
}

// The cursor travels in fields named for other things: x in teclaX and y in repeticionY.
void CControlMando::PublicaCursor(int32_t codigo) const {
    CEventoEntrada e;
    e.codigo = codigo;
    e.teclaX = m_cursor[0];
    e.repeticionY = m_cursor[1];
    Entrega(e);
}

// The target is highlighted just before the action is published, so the receiver hears of the unit
// before it is told what to do with it. With no target nothing is sent.
void CControlMando::SobreBlanco(int32_t codigo) {
    CBicho* blanco = m_blanco.Get();
    if (!blanco) return;
    Publica(EV_RESALTAR, blanco);
    Publica(codigo, blanco);
}

void CControlMando::Deja() {
    if (CBicho* blanco = m_blanco.Get()) Publica(EV_RESALTAR, blanco);
    Publica(EV_DEJAR, nullptr);
}

// The first press of any of these buttons, with no item chosen yet, just selects the current
// weapon. After that, 4 and 5 swap between the weapon and item groups, 6 goes to the previous
// option and 7 to the next.
void CControlMando::PasaOpcion(int32_t boton) {
    CDescripcionInterfaz* t = Terminal();
    const CBicho* bicho = m_bicho.Get();
    if (!t || !bicho) return;
    int32_t opcion = 0;
    if (m_item == 0) {
        m_grupo = GRUPO_ARMAS;
        opcion = t->GetOpcionActual(m_grupo, m_dueno);
    } else if (boton == 4 || boton == 5) {
        m_grupo = m_grupo == GRUPO_ARMAS ? GRUPO_ITEMS : GRUPO_ARMAS;
        opcion = t->GetOpcionActual(m_grupo, m_dueno);
    } else {
        opcion = boton == 6 ? t->GetAnteriorOpcion(m_grupo, m_dueno, m_item)
                            : t->GetSiguienteOpcion(m_grupo, m_dueno, m_item);
    }
    // An answer of 0 keeps the former item, although the group may already have changed.
    if (opcion != 0) m_item = opcion;
    plat::Traza("Interfaz: el mando de %s elige %s de %s", bicho->GetNombre(),
                m_item ? GetNombreItemInterfaz(m_item) : "ningun item", GetNombreItemInterfaz(m_grupo));
    int32_t x = 0, y = 0;
    t->GetPosicionElemento(m_item, m_dueno, &x, &y);
    // The pad's point in the window system follows the chosen element; without a mission or that
    // window system the click below is still sent.
    if (auto* ventanas = g_pMision ? dynamic_cast<CSistemaVentanas*>(g_pMision->GetVentanas()) : nullptr)
        ventanas->SetPuntoMando(x, y);
    t->ClickDerechoElemento(m_dueno, m_grupo);
}

void CControlMando::UsaItem() {
    const CBicho* bicho = m_bicho.Get();
    if (!bicho || m_item == 0) return;
    const int32_t tipo = GetTipoItemInterfaz(m_item);
    // An item used at a point of the screen puts the pad in cursor mode, the cursor on the unit.
    if (tipo == 2) m_bModoCursor = 1;
    if (CDescripcionInterfaz* t = Terminal()) t->ClickElemento(m_dueno, m_item);
    plat::Traza("Interfaz: el mando de %s usa %s", bicho->GetNombre(), GetNombreItemInterfaz(m_item));
    if (tipo == 1) {
        EligeBlanco(CSelectorBlancos::MODO_ITEM);
    } else if (tipo == 2) {
        // Starts from the present cursor, and the projected point is copied when the projection
        // succeeds; otherwise the cursor stays where it was. Either way the position is published
        // at once.
        int32_t x = m_cursor[0], y = m_cursor[1];
        if (GetVistasControlador().ProyectaPantalla(bicho->GetEscenario(), bicho->GetPosicion(), &x, &y)) {
            m_cursor[0] = x;
            m_cursor[1] = y;
        }
        PublicaCursor(EV_CURSOR_MUEVE);
    }
}

void CControlMando::EligeBlanco(int32_t modo) {
    CBicho* bicho = m_bicho.Get();
    if (!bicho) return;
    // The item goes in before Start, which is given just the unit and the mode, and the nearest
    // candidate is read after it.
    m_selector.SetItem(m_item);
    m_selector.Start(bicho, modo);
    CBicho* blanco = m_selector.GetMasCercano();
    // Finding none clears the former target too, so the release of the button has nothing to act
    // on.
    m_blanco.Set(blanco);
    m_tipoBlanco = blanco ? 1 : 0;
    plat::Traza("Interfaz: el mando de %s elige %s (modo %d, %d a su alcance)", bicho->GetNombre(),
                blanco ? blanco->GetNombre() : "ningun blanco", int(modo), int(m_selector.GetCandidatos().size()));
    if (blanco) Publica(EV_RESALTAR, blanco);
}

void CControlMando::Mueve(const CRegistro32& estado, CControladorInterfaz* destino, const uint32_t* giroVista) {
    CBicho* bicho = m_bicho.Get();
    const int32_t h = estado.m_ejes[EJE_HORIZONTAL], v = estado.m_ejes[EJE_VERTICAL];
    // The length of the push from both axes, so the radii act as circles: h = 30 and v = 40 make
    // 50. The comparisons are strict, so a push exactly at the radius does not count.
    const float magnitud = std::sqrt(float(h) * float(h) + float(v) * float(v));
    // The vertical axis grows downward, hence the minus sign. A push straight up, h = 0 and v =
    // -100, gives atan2(100, 0), a quarter turn or 0x40000000; a push to the right gives 0.
    const uint32_t angulo = AnguloDesdeRadianes(float(std::atan2(double(-v), double(h))));
    const bool mueve = magnitud > m_radioMoverse;
    const bool corre = magnitud > m_radioCorrer;
    // The upper half of the stick, both horizontals included; down is positive.
    const bool arriba = v <= 0;
    const int32_t situacion = bicho->m_modoMovimiento;
    // Driving sends an order on each tick, even with the stick centred, so the vehicle also hears
    // that keys were released. Button 0 wins over button 3 when both are held.
    if (IsBichoConduciendo(bicho)) {
        COrdenBicho orden;
        orden.Verbo = V_CONDUCE_SEGUN_TECLADO;
        uint8_t teclas[8] = {};
        teclas[4] = 1;
        if (estado.m_botones[0])
            teclas[2] = 1;
        else if (estado.m_botones[3])
            teclas[3] = 1;
        if (mueve) teclas[h > 0 ? 0 : 1] = 1;
        // Packs eight one-byte keys into two arguments, the lowest index in the lowest byte.
        // Button 0 with the stick to the right sets keys 0, 2 and 4: Argumentos[0] becomes
        // 0x00010001 and Argumentos[1] becomes 1.
        for (int32_t i = 0; i < 8; ++i)
            orden.Argumentos[i / 4] |= uintptr_t(teclas[i]) << (8 * (i % 4));
        destino->RecibeOrden(orden, false);
        return;
    }
    switch (situacion) {
    case kEscala:
    case kPoste:
        // A centred stick orders a pause on a ladder or pole instead of sending nothing, since
        // climbing would otherwise have no word to stop from here.
        if (!mueve)
            Envia(destino, V_PAUSA_ESCALADA, 0, 0);
        else if (situacion == kEscala)
            Envia(destino, arriba ? V_SUBE_ESCALA_CON_PAD : V_BAJA_ESCALA_CON_PAD, 0, 0);
        else
            Envia(destino, arriba ? V_SUBE_POSTE_CON_PAD : V_BAJA_POSTE_CON_PAD, 0, 0);
        return;
    case kBuceando:
        // Diving adds the view's turn, so the stick's directions are those of the screen. Climbing
        // below sends the bare stick angle, though it too waits for a view turn to exist.
        if (mueve && giroVista) Envia(destino, V_BUCEA_SEGUN_PAD, corre ? 1 : 0, *giroVista + angulo);
        return;
    case kTrepando:
        if (mueve && giroVista) Envia(destino, V_TREPA_SEGUN_PAD, 0, angulo);
        return;
    default:
        break;
    }
    // On foot: the run button flips running once a press; letting the stick go ends running.
    const bool boton = estado.m_botones[BOTON_CORRER] != 0;
    // The latch makes a held button count once: pressed for ten ticks, it flips m_bCorrer on the
    // first and leaves it on the other nine. The latch is updated even with the stick centred, so
    // a press made then is used up and running is cleared below.
    if (boton && !m_bLatchCorrer) m_bCorrer ^= 1;
    m_bLatchCorrer = boton ? 1 : 0;
    if (!mueve) {
        m_bCorrer = 0;
        return;
    }
    if (giroVista) Envia(destino, V_AVANZA_SEGUN_PAD, m_bCorrer, *giroVista + angulo);
}

// Buttons 0, 1 and 3 work in two halves: pressing chooses a target or uses the item, and releasing
// acts on the target chosen. Looking changes the releases into the leave event.
void CControlMando::OnEvento(const CEventoEntrada& evento, CControladorInterfaz* destino) {
    if (!m_bInicializado || !destino) return;
    if (evento.codigo == EV_JOY_ABAJO) {
        switch (evento.teclaX) {
        case 0:
            EligeBlanco(CSelectorBlancos::MODO_BLANCOS);
            break;
        case 1:
            UsaItem();
            break;
        case 4:
        case 5:
        case 6:
        case 7:
            PasaOpcion(evento.teclaX);
            break;
        case BOTON_AGACHARSE:
            // Crouching goes through the controller's item, not through an order, and is ignored
            // while looking.
            if (!m_bModoMira) destino->PulsaItem(kItemAgacharseLevantarse);
            break;
        case 3:
            EligeBlanco(CSelectorBlancos::MODO_INTERACCION);
            break;
        default:
            break;
        }
        return;
    }
    if (evento.codigo != EV_JOY_ARRIBA) return;
    const CBicho* bicho = m_bicho.Get();
    switch (evento.teclaX) {
    case 0:
        if (m_bModoMira)
            Deja();
        else
            SobreBlanco(EV_EXAMINAR);
        break;
    case 1:
        // Looking is tested before cursor mode, so a release made while looking leaves the view
        // and does not click.
        if (m_bModoMira) {
            Deja();
        } else if (m_bModoCursor) {
            // The release clicks where the cursor is, target or none.
            PublicaCursor(EV_CURSOR_MUEVE);
            PublicaCursor(EV_CURSOR_PULSA);
        } else {
            SobreBlanco(EV_HERRAMIENTA);
        }
        // Cleared on each release of button 1, whichever branch ran; the cursor lasts as long as
        // the button is held.
        m_bModoCursor = 0;
        break;
    case 3: {
        const CContenedorRemolque* remolque = bicho ? bicho->GetRemolque() : nullptr;
        // A unit with something in its tow container lets go on this release, whatever target was
        // chosen.
        if (m_bModoMira || (remolque && !remolque->GetLista().empty()))
            Deja();
        else
            SobreBlanco(EV_USAR);
        break;
    }
    default:
        break;
    }
}

// The same calls write and read, so their order and widths are the saved layout: moving, adding or
// dropping one breaks existing recordings. Returns 0 on success and 1 on failure. The screen
// selector is not part of the record.
int32_t CControlMando::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (SerializeU8(bEscribe, &m_bInicializado, flujo) != 0) return 1;
    int32_t r = SerializeBytes(bEscribe, m_limpios, 2, flujo);
    r |= SerializeU8(bEscribe, &m_sinUso, flujo);
    r |= SerializeF32(bEscribe, &m_radioMoverse, flujo);
    r |= SerializeU8(bEscribe, &m_bSeguir, flujo);
    r |= SerializeBytes(bEscribe, m_sinUso3, 3, flujo);
    r |= SerializeF32(bEscribe, &m_radioCorrer, flujo);
    r |= SerializeU8(bEscribe, &m_bLatchCorrer, flujo);
    r |= SerializeU8(bEscribe, &m_bCorrer, flujo);
    r |= SerializeU8(bEscribe, &m_bModoMira, flujo);
    r |= SerializeU8(bEscribe, &m_sinUso1, flujo);
    r |= SerializeI32(bEscribe, &m_giroMira, flujo);
    r |= SerializeI32(bEscribe, &m_inclinacionMira, flujo);
    r |= SerializeI32(bEscribe, &m_tickMira, flujo);
    r |= SerializeI32(bEscribe, &m_item, flujo);
    r |= SerializeI32(bEscribe, &m_grupo, flujo);
    r |= SerializeI32(bEscribe, &m_dueno, flujo);
    if (r) return 1;
    // A local pointer stands in for the reference: it holds the current unit when writing, and
    // when reading it receives the loaded one, which reaches m_bicho after all checks have passed.
    CBicho* bicho = m_bicho.Get();
    if (SerializeRefBicho(bEscribe, &bicho, flujo) != 0) return 1;
    // No target chooser is kept, so neither a chooser nor a dummy target is ever written.
    uint32_t hayElector = 0;
    r = SerializeU32(bEscribe, &hayElector, flujo);
    r |= SerializeI32(bEscribe, &m_tipoBlanco, flujo);
    // On reading, a nonzero mark announces data that this code does not read, so going on would
    // take the following bytes for the wrong fields.
    if (r || hayElector != 0) return 1;
    CBicho* blanco = m_blanco.Get();
    if (SerializeRefBicho(bEscribe, &blanco, flujo) != 0) return 1;
    uint32_t hayDummy = 0;
    r = SerializeU32(bEscribe, &hayDummy, flujo);
    r |= SerializeU8(bEscribe, &m_bModoCursor, flujo);
    r |= SerializeI32(bEscribe, &m_cursor[0], flujo);
    r |= SerializeI32(bEscribe, &m_cursor[1], flujo);
    if (r || hayDummy != 0) return 1;
    // Loaded values are checked before use: flags must be 0 or 1, the target's kind 0 to 2, and
    // the radii finite, since every comparison with a NaN radius would be false and the unit would
    // not move. A refusal comes after the plain members were overwritten, but leaves both unit
    // references unchanged.
    if (!bEscribe) {
        const uint8_t flags[] = {m_bInicializado, m_bSeguir, m_bLatchCorrer, m_bCorrer, m_bModoMira, m_bModoCursor};
        for (uint8_t f : flags)
            if (f > 1) return 1;
        if (m_tipoBlanco < 0 || m_tipoBlanco > 2 || !std::isfinite(m_radioMoverse) || !std::isfinite(m_radioCorrer))
            return 1;
        m_bicho.Set(bicho);
        m_blanco.Set(blanco);
    }
    return 0;
}
