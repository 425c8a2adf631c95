// The grenade thrower's order handling, phase machine, release and saved form.
#include "Juego/AccionesUsuario/AULanzarGranada.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Objetos/ComporLanzables.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CContadorNombres.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Message that tells a released object it is flying; its data is the CRegistroLanzamiento filled
// in Suelta.
constexpr int32_t MSG_LANZADO = 128;
// Posture states that throw: standing and crouched.
constexpr int32_t MODO_POSTURA_DE_PIE = 0, MODO_POSTURA_AGACHADO = 4;
// A value of m_modoMovimiento, unlike the two posture states above, which are compared with
// GetModoPostura.
constexpr int32_t SITUACION_TUMBADO = 11;
// Bits of the unit's status record: grenades, molotovs (use word), gas bombs (objects word).
constexpr uint32_t USO_GRANADA = 0x400000, USO_MOLOTOV = 0x40000000, OBJETOS_BOMBA_GAS = 0x80000;

// Used in traces only. Any kind other than molotov and gas bomb reads as a grenade.
const char* NombreArma(int32_t tipo) {
    switch (tipo) {
    case TPB_MOLOTOV:
        return "molotov";
    case TPB_BOMBA_GAS:
        return "bomba de gas";
    default:
        return "granada";
    }
}

// The count word of a stack (the first of its kind data), null without data.
int32_t* Cuenta(CBicho* pila) {
    // The data is viewed as an array of 32-bit words: word 0 is the count, and Suelta also reads
    // word 2 of a grenade stack.
    return pila ? static_cast<int32_t*>(pila->GetDatosTipo()) : nullptr;
}

// A new object of the thrown kind, in the world at the thrower's feet and ticking: the stack keeps the
// rest. Null (traced) when it cannot be made.
CBicho* CreaLanzable(CBicho* lanzador, CBicho* pila, int32_t tipo) {
    // The object is built by writing a description as text and loading it as if it came from a
    // data file. Each fragment below leaves its bracket open, and the template adds the count and
    // closes it: a molotov gives "( ComporMolotov [ .NUMUNIDADES 1 ] )".
    CMundo* mundo = GetMundo();
    // No behaviour of its own makes a gas bomb: it is a generic object of that kind.
    const char* compor = tipo == TPB_MOLOTOV     ? "ComporMolotov ["
                         : tipo == TPB_BOMBA_GAS ? "ComporGenerico [ .TIPO_OBJETO TPB_BOMBA_GAS"
                                                 : "ComporGranada [";
    const char* escenario = mundo ? mundo->GetNombreEscenario(lanzador->GetEscenario()) : nullptr;
    char token[64];
    // Everything the text needs is checked before any of it is built. The new object gets a unique
    // name derived from the stack's, since both exist in the world at once.
    if (!mundo || !g_pGestorParser || !escenario || !mundo->GetContadorNombres() ||
        !mundo->GetContadorNombres()->GetNombreUnico(pila->GetNombre(), token, int(sizeof token))) {
        plat::Traza("Accion de %s: no se puede crear otra %s", lanzador->GetNombre(), NombreArma(tipo));
        return nullptr;
    }
    const float* p = lanzador->GetPosicion();
    char texto[512];
    std::snprintf(
        texto, sizeof texto,
        " [ .TOKEN %s .POS [ .XYZ ( %f %f %f ) .ESC %s ] .BANDO NEUTRAL .BICHOENCUAD [ .DIMBICHOX 1 "
        ".DIMBICHOY 1 ] .COMPORTAMIENTO ( %s .NUMUNIDADES 1 ] ) ] ",
        token, double(p[0]), double(p[1]), double(p[2]), escenario, compor);
    CFicheroEtiquetas* doc = g_pGestorParser->ParseTexto(texto, nullptr);
    CBicho* nuevo = doc && doc->GetRaiz() ? new (std::nothrow) CBicho : nullptr;
    const bool leido = nuevo && nuevo->Load(doc->GetRaiz(), nullptr) == 0;
    // The parsed document is released on success and failure alike, once Load has finished with
    // it.
    if (doc) g_pGestorParser->Release(doc);
    // A load that succeeds but yields another kind is also rejected. Nothing has entered the world
    // yet, so a plain delete is enough; delete accepts null if no object was made.
    if (!leido || nuevo->GetTipoObjeto() != tipo) {
        plat::Traza("Accion de %s: no se puede crear otra %s", lanzador->GetNombre(), NombreArma(tipo));
        delete nuevo;
        return nullptr;
    }
    nuevo->InsertaEnMundo();
    if (mundo->AddBicho(nuevo) != 0) {
        delete nuevo;
        return nullptr;
    }
    // Puts the object on the execution list, which is separate from adding it to the world.
    mundo->AddBichoListas(nuevo, CMundo::CAT_EJEC);
    return nuevo;
}

} // namespace

// Maps the direct and the through-an-object verb of each weapon to the same kind. 0 means the verb
// isn't a throw, and OnNuevaOrden then turns the order down.
int32_t AULanzarGranada::GetTipoArmaVerbo(int32_t verbo) {
    switch (verbo) {
    case V_LANZA_GRANADA:
    case V_LANZA_GRANADA_POR_TRANSFER:
        return TPB_GRANADA;
    case V_LANZA_MOLOTOV:
    case V_LANZA_MOLOTOV_POR_TRANSFER:
        return TPB_MOLOTOV;
    case V_LANZA_BOMBA_GAS:
    case V_LANZA_BOMBA_GAS_POR_TRANSFER:
        return TPB_BOMBA_GAS;
    default:
        return 0;
    }
}

// Finds where a weapon thrown through a window or door comes out. On false, punto and sector are
// left untouched, so callers must test the result before using them.
bool AULanzarGranada::GetPuntoTransfer(CBicho* transfer, float* punto, CSector** sector) {
    if (!transfer) return false;
    // A window units pass through: the weapon lands where a jump out of it lands, or else at its twin on
    // the far side, where a unit passing through comes out.
    if (transfer->GetTipoObjeto() == TPB_VENTANA) {
        const CInfoVentana* v = GetInfoVentana(transfer);
        if (!v || !(v->flags & VENTANA_PASA)) return false;
        // The landing sector doubles as the sign that a landing place exists; without it the twin
        // window is used, provided that one lies in a sector.
        if (v->aterrizaje.sector) {
            std::memcpy(punto, v->aterrizaje.pos, 3 * sizeof(float));
            *sector = v->aterrizaje.sector;
            return true;
        }
        const CBicho* gemela = v->contraparte;
        if (!gemela || !gemela->GetSector()) return false;
        std::memcpy(punto, gemela->GetPosicion(), 3 * sizeof(float));
        *sector = gemela->GetSector();
        return true;
    }
    if (transfer->GetTipoObjeto() != TPB_PUERTA) return false;
    auto* puerta = dynamic_cast<ComporPuerta*>(transfer->GetComportamiento());
    // Here too a null exit sector means there is no far side to throw to.
    if (!puerta || !puerta->GetDatos().sectorSalida) return false;
    std::memcpy(punto, puerta->GetDatos().puntoSalida, 3 * sizeof(float));
    *sector = puerta->GetDatos().sectorSalida;
    return true;
}

// Resets the throw but not the weapon kind, which Load, OnNuevaOrden and reading a saved game set
// themselves.
void AULanzarGranada::Limpia() {
    m_fase = FASE_QUIETO;
    std::memset(m_punto, 0, sizeof m_punto);
    m_sector = nullptr;
    m_reservado = 0;
    m_bLanzada = 0;
    m_bPorTransfer = 0;
    m_transfer.Clear();
}

int32_t AULanzarGranada::Load(CNodoEtiqueta* nodo) {
    Limpia();
    m_tipoArma = TPB_GRANADA;
    return CAccionUsuario::Load(nodo);
}

// Grenades are judged by count because a stack with its keep flag can stay in the inventory at 0.
// Other kinds leave the inventory with their last unit, so having one is proof enough.
bool AULanzarGranada::IsDisponible() const {
    if (!m_pBicho) return false;
    if (m_tipoArma == TPB_GRANADA) {
        const int32_t* n = Cuenta(m_pBicho->GetItemDeTipo(TPB_GRANADA));
        return n && *n != 0;
    }
    return m_pBicho->TieneItemDeTipo(m_tipoArma);
}

bool AULanzarGranada::IsEnVentana() const {
    return m_pBicho && GetPosVentanaBicho(m_pBicho, nullptr);
}

// Returns false only for verbs that aren't throws. V_DEJA_DE_IR is accepted without effect, so an
// order to stop walking doesn't cut a throw short.
bool AULanzarGranada::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (orden->Verbo == V_DEJA_DE_IR) return true;
    const int32_t tipo = GetTipoArmaVerbo(orden->Verbo);
    if (!tipo) return false;
    // A throw under way takes a new one and lets it pass.
    if (m_fase != FASE_QUIETO || !m_pBicho || !m_pCompor) return true;
    // Set only after the busy check, because Suelta, the traces and IsDisponible would otherwise
    // switch weapon in the middle of a throw.
    m_tipoArma = tipo;
    const bool porTransfer = orden->Verbo == V_LANZA_GRANADA_POR_TRANSFER ||
                             orden->Verbo == V_LANZA_MOLOTOV_POR_TRANSFER ||
                             orden->Verbo == V_LANZA_BOMBA_GAS_POR_TRANSFER;
    if (porTransfer) {
        LanzaPorTransfer(orden->GetRef<CBicho>(0));
    } else {
        const CPunto3D p = orden->GetPunto(0);
        const float punto[3] = {p.x, p.y, p.z};
        LanzaAPunto(punto, orden->GetRef<CSector>(3));
    }
    return true;
}

// Chooses by posture and prefers the grenade animation, with the generic throw as substitute. Any
// posture but standing and crouched gives -1, which Tick treats as no animation to wait for.
int32_t AULanzarGranada::GetAnimacionLanzamiento() const {
    if (!m_pCompor) return -1;
    switch (m_pCompor->GetModoPostura()) {
    case MODO_POSTURA_DE_PIE:
        return m_pCompor->TieneAnimacion(ANIM_LANZA_GRANADA) ? ANIM_LANZA_GRANADA : ANIM_LANZAR_OBJETO;
    case MODO_POSTURA_AGACHADO:
        return m_pCompor->TieneAnimacion(ANIM_LANZA_GRANADA_EN_TIERRA) ? ANIM_LANZA_GRANADA_EN_TIERRA
                                                                       : ANIM_LANZAR_OBJETO_EN_TIERRA;
    default:
        return -1;
    }
}

// Without a suitable animation nothing is played, and the next Tick releases the weapon straight
// away. At a window the unit's dummy plays the same animation alongside it.
void AULanzarGranada::PlayLanzamiento() {
    const int32_t anim = GetAnimacionLanzamiento();
    if (anim < 0) return;
    m_pCompor->PlayAnimacion(anim);
    if (IsEnVentana())
        if (CDummy* d = GetDummyBicho(m_pBicho)) d->PlayAnimacion(anim, -1.0f);
}

void AULanzarGranada::LanzaAPunto(const float* punto, CSector* sector) {
    // A refusal goes through End to restore the unit. The phase is still FASE_QUIETO at that
    // point, so End can't mistake it for an interrupted throw and release something.
    if (!IsDisponible() || !sector) {
        plat::Traza("Accion de %s: no tiene %s que lanzar", m_pBicho->GetNombre(), NombreArma(m_tipoArma));
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    m_pCompor->SetOcupado(1);
    if (CBicho* arma = m_pBicho->GetItemDeTipo(m_tipoArma)) m_pBicho->SetObjetoEnUso(arma, 1);
    std::memcpy(m_punto, punto, sizeof m_punto);
    m_sector = sector;
    m_transfer.Clear();
    // The turn is skipped when the point lies in another stage or already falls within the facing
    // tolerance.
    if (GetServiciosMundo()->GetEscenarioSector(sector) == m_pBicho->GetEscenario() &&
        !IsPuntoDelanteAngBin(m_pBicho, m_punto, kToleranciaEncaro))
        m_pCompor->TurnToPunto(m_punto);
    plat::Traza("Accion de %s: lanza la %s a (%.1f, %.1f, %.1f)", m_pBicho->GetNombre(),
                NombreArma(m_tipoArma), double(m_punto[0]), double(m_punto[1]), double(m_punto[2]));
    PlayLanzamiento();
    m_fase = FASE_LANZANDO;
    Finish(m_pBicho, VOZ_EMPEZAR);
}

// Does the work of LanzaAPunto with a point taken from the window or door. The target object is
// remembered too, because it is passed on to the thrown weapon.
void AULanzarGranada::LanzaPorTransfer(CBicho* transfer) {
    m_pCompor->SetOcupado(1);
    float punto[3];
    CSector* sector = nullptr;
    if (!GetPuntoTransfer(transfer, punto, &sector)) {
        // Through anything but a door nothing starts.
        plat::Traza("Accion de %s: no puede lanzar la %s por %s", m_pBicho->GetNombre(),
                    NombreArma(m_tipoArma), transfer ? transfer->GetNombre() : "nada");
        // Undoing the busy mark is all the clean-up needed: no phase, target or animation has been
        // set yet.
        m_pCompor->SetOcupado(0);
        return;
    }
    m_transfer.Set(transfer);
    std::memcpy(m_punto, punto, sizeof m_punto);
    m_sector = sector;
    m_bPorTransfer = 1;
    // The stage compared is that of the object, not of the landing point, since the unit turns
    // towards the object and the far side may be elsewhere.
    if (GetServiciosMundo()->GetEscenarioSector(transfer->GetSector()) == m_pBicho->GetEscenario()) {
        // Towards a point straight through the object, against its heading.
        const float* t = transfer->GetPosicion();
        const float* u = m_pBicho->GetPosicion();
        float d = std::sqrt((t[0] - u[0]) * (t[0] - u[0]) + (t[1] - u[1]) * (t[1] - u[1]));
        // Keeps the division below in bounds when the unit stands on the object: with d = 0.5 the
        // offset is 1000 and not 2000. Written as a negation so that a NaN also becomes 1.
        if (!(d >= 1.0f)) d = 1.0f;
        // Angles are 32-bit fractions of a turn, where 0x80000000 is half a turn; adding that
        // reverses the heading. An angle of 0 becomes 2147483648, that is pi, which points along
        // negative x.
        const double rumbo =
            double(transfer->GetAngulo() + 0x80000000u) * 3.14159265358979323846 / 2147483648.0;
        // The offset shrinks with distance. For heading 0 and d = 10 the aim lies 1000 / 10 = 100
        // units from the object towards negative x; at d = 500 it is only 2 units away.
        const float mira[3] = {t[0] + float(1000.0 / d * std::cos(rumbo)),
                               t[1] + float(1000.0 / d * std::sin(rumbo)), t[2]};
        if (!IsPuntoDelanteAngBin(m_pBicho, mira, kToleranciaEncaro)) m_pCompor->TurnToPunto(mira);
    }
    plat::Traza("Accion de %s: lanza la %s por %s", m_pBicho->GetNombre(), NombreArma(m_tipoArma),
                transfer->GetNombre());
    PlayLanzamiento();
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_fase = FASE_LANZANDO;
}

// Takes one unit off the stack and sends the weapon on its way. Called by Tick on the release
// frame and by End for a throw cut short. Without a stack or its data it does nothing and
// m_bLanzada stays 0.
void AULanzarGranada::Suelta() {
    CBicho* pila = m_pBicho ? m_pBicho->GetItemDeTipo(m_tipoArma) : nullptr;
    int32_t* n = Cuenta(pila);
    if (!pila || !n) return;
    // The count before the throw decides what flies. From 3 the stack drops to 2 and a new object
    // is made; from 1 the stack itself is thrown, unless it is a grenade stack with word 2 set,
    // which stays behind at 0.
    const int32_t antes = *n;
    *n = antes - 1;
    CBicho* lanzada = nullptr;
    // A grenade stack with its keep flag stays in the inventory even when it runs out.
    const bool nueva = m_tipoArma == TPB_GRANADA ? (antes != 1 || (n[2] != 0)) : antes != 1;
    if (nueva) {
        lanzada = CreaLanzable(m_pBicho, pila, m_tipoArma);
        m_pBicho->SetObjetoEnUso(pila, 1);
    } else {
        // The last unit needs no new object: the stack leaves the inventory hidden and becomes the
        // projectile.
        m_pBicho->DropItemOculto(pila);
        lanzada = pila;
    }
    // Set even if no object could be made, since the unit is already spent, and before the message
    // below, so that an End during its handling doesn't throw again.
    m_bLanzada = 1;
    if (!lanzada) return;
    CRegistroLanzamiento r;
    r.lanzador = m_pBicho;
    // Null for a throw at a point; otherwise the window or door the weapon goes through.
    r.objetivo = m_transfer.Get();
    std::memcpy(r.pos, m_punto, sizeof m_punto);
    r.sector = m_sector;
    plat::Traza("Accion de %s: suelta %s", m_pBicho->GetNombre(), lanzada->GetNombre());
    lanzada->RecibeMensaje(MSG_LANZADO, &r);
    if (m_bPorTransfer) {
        // Cleared before the call, so the dramatic view opens once per throw.
        m_bPorTransfer = 0;
        if (m_pCompor) m_pCompor->AbreVistaDramatica(1, false);
    }
}

// Runs the base PreTick first, then one phase step: release, wait for the animation to end, and at
// a window a closing look before End.
void AULanzarGranada::Tick() {
    PreTick();
    if (!m_pCompor || !m_pBicho) return;
    // Also false when the present posture has no throw animation, so a change of posture in
    // mid-throw can't leave the action waiting.
    const bool animando = m_pCompor->GetEstadoAnimacion() == 1 && GetAnimacionLanzamiento() >= 0;
    switch (m_fase) {
    case FASE_LANZANDO: {
        const int32_t anim = GetAnimacionLanzamiento();
        const bool marca = animando && m_pBicho->TieneMarcasTiempo(anim) &&
                           m_pBicho->EstaEnFrame(anim, m_pBicho->GetMarcaTiempo(anim, ""));
        // Waits only while the animation runs and its mark hasn't come. An animation without marks
        // therefore releases when it finishes, and a missing one releases at once.
        if (!marca && animando) break;
        Suelta();
        PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
        m_fase = FASE_LANZADA;
        break;
    }
    case FASE_LANZADA:
        if (animando) break;
        // A unit at a window goes back to looking out, with its dummy in step, and the action
        // stays active until that animation ends.
        if (IsEnVentana()) {
            m_pCompor->PlayAnimacion(ANIM_MIRAR_POR_VENTANA);
            if (CDummy* d = GetDummyBicho(m_pBicho)) d->PlayAnimacion(ANIM_MIRAR_POR_VENTANA, -1.0f);
            m_fase = FASE_MIRANDO_VENTANA;
        } else {
            End(FIN_PROPIO);
        }
        break;
    case FASE_MIRANDO_VENTANA:
        if (m_pCompor->GetEstadoAnimacion() != 1) End(FIN_PROPIO);
        break;
    default:
        break;
    }
}

// Also the way out after a normal throw. The release must precede ClearObjetoEnUso, because Suelta
// may mark the stack as in use again, and Limpia, which erases the target.
void AULanzarGranada::End(int32_t modo) {
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        // The animation is left running on death and at a window, where the unit still holds its
        // pose.
        if (modo != FIN_MUERTE && !IsEnVentana()) m_pCompor->StopAnimacion();
    }
    // A throw cut short still lets the object go, unless nothing is left to throw.
    if (!m_bLanzada && m_sector && m_fase == FASE_LANZANDO && IsDisponible()) Suelta();
    // A unit that is lying down keeps its busy mark.
    if (m_pCompor && m_pBicho && m_pBicho->m_modoMovimiento != SITUACION_TUMBADO) m_pCompor->SetOcupado(0);
    if (m_pBicho) m_pBicho->ClearObjetoEnUso();
    Limpia();
}

// Reports what the unit could throw, adding bits to those of the base class. Grenades need a count
// other than 0, for the same reason as in IsDisponible.
void AULanzarGranada::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (!info || !m_pBicho) return;
    const int32_t* granadas = Cuenta(m_pBicho->GetItemDeTipo(TPB_GRANADA));
    if (granadas && *granadas) info->flagsUso |= USO_GRANADA;
    if (m_pBicho->TieneItemDeTipo(TPB_MOLOTOV)) info->flagsUso |= USO_MOLOTOV;
    if (m_pBicho->TieneItemDeTipo(TPB_BOMBA_GAS)) info->flagsObjetos |= OBJETOS_BOMBA_GAS;
}

// Reads and writes with one sequence of calls, whose order is the saved layout. Returns 0 on
// success and 1 on failure.
int32_t AULanzarGranada::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        // Done before the base class reads, so an action that isn't loaded, which stops at the
        // m_bCargada test, is left idle with the default weapon.
        Limpia();
        m_tipoArma = TPB_GRANADA;
    }
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    CBicho* transfer = m_transfer.Get();
    if (SerializeI32(bEscribe, &m_fase, flujo) || SerializeI32(bEscribe, &m_tipoArma, flujo) ||
        SerializeDato12(bEscribe, m_punto, &m_sector, flujo) || SerializeU8(bEscribe, &m_reservado, flujo) ||
        SerializeU8(bEscribe, &m_bLanzada, flujo) || SerializeU8(bEscribe, &m_bPorTransfer, flujo) ||
        SerializeRefBicho(bEscribe, &transfer, flujo)) {
        Limpia();
        return 1;
    }
    if (bEscribe) return 0;
    // Rejects values the phase machine has no case for, unknown weapon kinds, and flags other than
    // 0 or 1. The members were already overwritten by the read, hence the reset on failure.
    if (m_fase < FASE_QUIETO || m_fase > FASE_MIRANDO_VENTANA ||
        (m_tipoArma != TPB_GRANADA && m_tipoArma != TPB_MOLOTOV && m_tipoArma != TPB_BOMBA_GAS) ||
        m_bLanzada > 1 || m_bPorTransfer > 1) {
        plat::Traza("AULanzarGranada: fase %d o arma %d fuera de rango en la partida", int(m_fase),
                    int(m_tipoArma));
        Limpia();
        return 1;
    }
    // The reference goes through a local and is stored only once the whole record has passed the
    // checks.
    m_transfer.Set(transfer);
    return 0;
}
