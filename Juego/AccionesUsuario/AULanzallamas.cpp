// The flamethrower's orders, phase machine, flame and saved form.
#include "Juego/AccionesUsuario/AULanzallamas.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Objetos/ComporLanzallamas.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstdio>
#include <new>

namespace {
// The world's list of entities that collide with the others.
constexpr uint32_t LISTA_COLISIONABLES = 8;
// The status record's bits.
constexpr uint32_t USO_CON_COMBUSTIBLE = 0x200000u, UNIDAD_LANZALLAMAS = 0x20000u, UNIDAD_DESENFUNDANDO = 0x8000u,
                   UNIDAD_ENFUNDANDO = 0x10000u;
// Shared by the burning loop, the sound of its end and the loop restarted after a load, so a
// restored flame sounds as loud as before.
constexpr float VOLUMEN = 0.75f;
// Longer than any ordinary burst, short enough that a damaged save cannot overflow the counter.
constexpr int32_t MAX_TICKS_RAFAGA = 1 << 24;

// The first index is the use and the second the place that Lugar returns, so row 1, column 2 is
// firing while standing. Rows and columns must match kIdsAnimaciones, since names are served from
// here and PlayUso plays from there.
constexpr const char* kAnimaciones[4][3] = {
    // at a window, crouched or lying, standing
    {"VENTANA_DESENF_LANZALL", "DESENF_LANZALL_EN_TIERRA", "DESENFUNDAR_LANZALLAMAS"},
    {"VENTANA_DISP_LANZALL", "DISP_LANZALL_EN_TIERRA", "DISPARAR_LANZALLAMAS"},
    {"VENTANA_DESENF_LANZALL_F", "DESENF_LANZALL_EN_TIERRA_F", "DESENFUNDAR_LANZALLAMAS_F"},
    {"VENTANA_ENF_LANZALL", "ENF_LANZALL_EN_TIERRA", "ENFUNDAR_LANZALLAMAS"},
};
constexpr int32_t kIdsAnimaciones[4][3] = {
    {ANIM_VENTANA_DESENF_LANZALL, ANIM_DESENF_LANZALL_EN_TIERRA, ANIM_DESENFUNDAR_LANZALLAMAS},
    {ANIM_VENTANA_DISP_LANZALL, ANIM_DISP_LANZALL_EN_TIERRA, ANIM_DISPARAR_LANZALLAMAS},
    {ANIM_VENTANA_DESENF_LANZALL_F, ANIM_DESENF_LANZALL_EN_TIERRA_F, ANIM_DESENFUNDAR_LANZALLAMAS_F},
    {ANIM_VENTANA_ENF_LANZALL, ANIM_ENF_LANZALL_EN_TIERRA, ANIM_ENFUNDAR_LANZALLAMAS},
};
// The posture states that use the low animations.
constexpr int32_t POSTURA_LLAMA_TUMBADO = 2, POSTURA_LLAMA_AGACHADO = 4;
} // namespace

// Indices outside the 4 by 3 table give nullptr, so a place of 3 is refused and not read past the
// row.
const char* AULanzallamas::GetNombreAnimacion(int32_t uso, int32_t lugar) {
    return uso >= 0 && uso < 4 && lugar >= 0 && lugar < 3 ? kAnimaciones[uso][lugar] : nullptr;
}

// The owner's name is cut to 29 characters: with "_L" and the terminator that makes 32, exactly
// the buffer CreaLlama passes. A null owner gives just "_L".
void AULanzallamas::GetNombreLlama(const char* dueno, char* nombre, int32_t tam) {
    std::snprintf(nombre, size_t(tam), "%.29s_L", dueno ? dueno : "");
}

// Drops the references to weapon and flame without destroying either entity. A sound of -1 means
// no loop is playing.
void AULanzallamas::Limpia() {
    m_fase = FASE_INACTIVA;
    m_lanzallamas.Clear();
    m_llama.Clear();
    m_bEnfundar = m_bDispararAlDesenfundar = m_bDisparando = 0;
    m_sonido = -1;
    m_ticksRafaga = 0;
}

int32_t AULanzallamas::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo) != 0 ? 1 : 0;
}

// A window takes precedence over posture; otherwise lying and crouched share the low animations
// and every other posture uses the standing ones.
int32_t AULanzallamas::Lugar() const {
    if (m_pBicho->m_pVentana) return 0;
    const int32_t p = m_pCompor->GetModoPostura();
    return p == POSTURA_LLAMA_TUMBADO || p == POSTURA_LLAMA_AGACHADO ? 1 : 2;
}

// The unit's double, when there is one, plays the same animation so both stay in step. The use is
// not range checked, so callers must pass one of the USO_ values.
void AULanzallamas::PlayUso(int32_t uso) {
    const int32_t anim = kIdsAnimaciones[uso][Lugar()];
    m_pCompor->PlayAnimacion(anim);
    if (CDummy* d = GetDummyBicho(m_pBicho)) d->PlayAnimacion(anim, -1.0f);
}

// Null when no flame exists or its behaviour is of another class, so each caller tests the result.
ComporLlama* AULanzallamas::Llama() const {
    CBicho* llama = m_llama.Get();
    return llama ? dynamic_cast<ComporLlama*>(llama->GetComportamiento()) : nullptr;
}

// The type is checked before the cast because the cast itself verifies nothing. Fuel and flame
// size come from here, and null means there is no usable weapon.
CDatosLanzallamas* AULanzallamas::Datos() const {
    CBicho* l = m_lanzallamas.Get();
    return l && l->GetTipoObjeto() == TPB_LANZALLAMAS ? static_cast<CDatosLanzallamas*>(l->GetDatosTipo())
                                                       : nullptr;
}

bool AULanzallamas::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || !m_pBicho || !m_pCompor) return false;
    switch (orden->Verbo) {
    case V_DESENFUNDA_LANZALLAMAS:
        Desenfunda();
        return true;
    case V_DISPARA_A_BICHO_RAW:
    case V_DISPARA_A_POSICION_RAW:
    case V_DISPARA_LANZALLAMAS:
        m_pCompor->SetOcupado(1);
        Dispara();
        return true;
    case V_DEJA_DISPARAR_LANZALLAMAS:
        // A burning flame is not cut at once: Tick puts it out after the minimum burst. If nothing
        // burns yet, only the shot waiting for the draw is cancelled.
        if (m_bDisparando)
            m_fase = FASE_CORTANDO;
        else
            m_bDispararAlDesenfundar = 0;
        return true;
    case V_ENFUNDA_LANZALLAMAS:
        // While drawing or cutting, the request is remembered and Tick carries it out when that
        // phase ends.
        if (m_fase == FASE_DESENFUNDANDO || m_fase == FASE_CORTANDO)
            m_bEnfundar = 1;
        else if (m_fase == FASE_LISTO || m_fase == FASE_GIRANDO)
            Enfunda();
        return true;
    case V_APUNTA_A_DIRECCION:
        Apunta(*orden);
        return true;
    default:
        return false;
    }
}

void AULanzallamas::Desenfunda() {
    // Drawing starts only from the inactive phase, so repeating the order does nothing. Without a
    // weapon the phase stays inactive, which is how Dispara knows the draw failed.
    if (m_fase != FASE_INACTIVA) return;
    CBicho* l = m_pBicho->GetItemDeTipo(TPB_LANZALLAMAS);
    if (!l) {
        plat::Traza("Accion de %s: no tiene lanzallamas", m_pBicho->GetNombre());
        return;
    }
    m_lanzallamas.Set(l);
    m_pCompor->SetOcupado(1);
    m_pBicho->SetObjetoEnUso(l, 1);
    PlayUso(USO_DESENFUNDAR);
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_fase = FASE_DESENFUNDANDO;
    plat::Traza("Accion de %s: desenfunda el lanzallamas", m_pBicho->GetNombre());
}

void AULanzallamas::Dispara() {
    // Asked to fire again before the cut took effect, the flame is still burning, so leaving the
    // cutting phase is enough.
    if (m_fase == FASE_CORTANDO) {
        m_fase = FASE_LISTO; // the flame goes on
    } else if (m_fase == FASE_INACTIVA) {
        Desenfunda();
        // The shot is kept for the end of the draw, and only if a draw really began.
        if (m_fase == FASE_DESENFUNDANDO) m_bDispararAlDesenfundar = 1;
    } else if (m_lanzallamas.Get() && !m_bDisparando) {
        EnciendeLlama();
    }
}

void AULanzallamas::EnciendeLlama() {
    // The firing animation plays even with an empty tank; the fuel test comes after it and stops
    // only the flame.
    PlayUso(USO_DISPARAR);
    CDatosLanzallamas* d = Datos();
    if (!d || d->combustible <= 0) {
        plat::Traza("Accion de %s: el lanzallamas no tiene combustible", m_pBicho->GetNombre());
        return;
    }
    // A flame left from an earlier burst is used again; a new entity is created only when the
    // reference is empty.
    if (!m_llama.Get() && !CreaLlama()) return;
    m_bDisparando = 1;
    // Placed before it joins the collision list, so it does not enter that list at the spot of its
    // last burst.
    ColocaLlama();
    if (CMundo* mundo = GetMundo()) mundo->AddBichoListas(m_llama.Get(), LISTA_COLISIONABLES);
    if (ComporLlama* c = Llama()) c->Enciende(d->largo);
    const int32_t h = StartSonidoFuente(Codigo4("LLA1"), m_pBicho->GetEscenario(), VOLUMEN, m_pBicho);
    // Handles of 0 or less are stored as -1, the value ApagaLlama and Serialize take as no sound.
    m_sonido = h > 0 ? h : -1;
    plat::Traza("Accion de %s: dispara el lanzallamas (combustible %d)", m_pBicho->GetNombre(), d->combustible);
}

// Writes the flame as a text description, parses it and loads an entity from it, the way any
// described entity would be read. Every failure returns false with m_llama still unset.
bool AULanzallamas::CreaLlama() {
    CMundo* mundo = GetMundo();
    const CDatosLanzallamas* d = Datos();
    if (!mundo || !g_pGestorParser || !d) return false;
    char token[32];
    GetNombreLlama(m_pBicho->GetNombre(), token, sizeof token);
    // The collision shape starts at the origin and extends along x, centred on y: a width of 2 and
    // a length of 5 give corners (0,-1), (0,1), (5,1) and (5,-1).
    const double w = double(d->ancho) / 2.0, l = double(d->largo);
    char texto[1024];
    std::snprintf(texto, sizeof texto,
                  "[  .TOKEN %s  .POS [ .XYZ ( 0 0 0 ) .ESC EXTERIOR ]  .VOLCOLISION ( Poligono  [ .VERTICES (  "
                  "(     0.000000   %f        )  (     0.000000   %f        )  (   %f           %f        )  (   %f"
                  "           %f        ) )  .ALTURA %f ] ) .COMPORTAMIENTO ( ComporLlama [ .LANZALLAMAS_DUENO %s ] "
                  ")  ] ",
                  token, -w, w, l, w, l, -w, double(d->alto), m_pBicho->GetNombre());
    CFicheroEtiquetas* doc = g_pGestorParser->ParseTexto(texto, nullptr);
    if (!doc) return false;
    // The nothrow form returns null when memory runs out, and the load test below covers that
    // together with a missing root.
    auto* llama = doc->GetRaiz() ? new (std::nothrow) CBicho : nullptr;
    const bool leida = llama && llama->Load(doc->GetRaiz(), nullptr) == 0;
    // The document is released whether or not the load worked, and only after Load has finished
    // reading its root.
    g_pGestorParser->Release(doc);
    if (!leida) {
        delete llama;
        plat::Traza("Accion de %s: no se pudo crear la llama", m_pBicho->GetNombre());
        return false;
    }
    llama->InsertaEnMundo();
    // Until the world accepts the entity it belongs to this method, which deletes it on refusal;
    // afterwards the action holds just a reference.
    if (mundo->AddBicho(llama) != 0) {
        delete llama;
        return false;
    }
    m_llama.Set(llama);
    return true;
}

void AULanzallamas::ColocaLlama() {
    CBicho* llama = m_llama.Get();
    if (!llama) return;
    // From a window the flame leaves from the unit's leaning double, outside.
    const CDummy* d = m_pBicho->m_pVentana ? GetDummyBicho(m_pBicho) : nullptr;
    // A double without a sector cannot place the flame, so the unit's own position is used, as it
    // is away from windows.
    if (d && d->sector) {
        // The heading adds the double's own turn to its base angle, and the scene is taken from
        // the double's sector, not from the unit.
        llama->Teletransporta(d->pos, d->angulo + d->giro, GetServiciosMundo()->GetEscenarioSector(d->sector),
                              d->sector, 0);
    } else {
        llama->Teletransporta(m_pBicho->GetPosicion(), m_pBicho->GetAngulo(), m_pBicho->GetEscenario(),
                              m_pBicho->GetSector(), 0);
    }
}

// Stops the loop, plays the closing sound and takes the flame off the collision list, but keeps
// the entity so the next burst can light it again.
void AULanzallamas::ApagaLlama() {
    if (m_sonido > 0) StopSonido(m_sonido);
    m_sonido = -1;
    PlaySonidoPos(Codigo4("LLA2"), m_pBicho->GetPosicion(), m_pBicho->GetEscenario(), m_pBicho->GetNombre(),
                  VOLUMEN);
    if (CMundo* mundo = GetMundo())
        if (CBicho* llama = m_llama.Get()) mundo->RemoveBichoListas(llama, LISTA_COLISIONABLES);
    if (ComporLlama* c = Llama()) c->Apaga();
    m_bDisparando = 0;
    plat::Traza("Accion de %s: apaga el lanzallamas", m_pBicho->GetNombre());
}

void AULanzallamas::CortaLlama() {
    // With no weapon or no flame burning nothing changes, not even the phase, which is why Tick
    // checks for FASE_LISTO after calling this.
    if (!m_lanzallamas.Get() || !m_bDisparando) return;
    ApagaLlama();
    PlayUso(USO_LISTO);
    m_fase = FASE_LISTO;
}

void AULanzallamas::Enfunda() {
    PlayUso(USO_ENFUNDAR);
    // The flame goes out as the holster animation starts, so nothing burns while the weapon is put
    // away.
    if (m_bDisparando) ApagaLlama();
    m_fase = FASE_ENFUNDANDO;
    plat::Traza("Accion de %s: enfunda el lanzallamas", m_pBicho->GetNombre());
}

void AULanzallamas::Apunta(const COrdenBicho& orden) {
    m_pCompor->SetOcupado(1);
    // Aiming needs the weapon drawn, being drawn or already turning; in other phases the order is
    // taken without a turn.
    if (m_fase != FASE_DESENFUNDANDO && m_fase != FASE_LISTO && m_fase != FASE_GIRANDO) return;
    CSector* sector = orden.GetRef<CSector>(3);
    if (!sector) return;
    const int32_t escenario = GetServiciosMundo()->GetEscenarioSector(sector);
    const CDummy* d = GetDummyBicho(m_pBicho);
    // The target must lie in the unit's own scene or, when its double is shown, in the scene of
    // the double's sector. That lets a unit inside a building aim at the outside it leans into.
    const bool alcanza = escenario == m_pBicho->GetEscenario() ||
                         (d && d->HasFlag(CDummy::FL_DUMMY_MOSTRADO) && d->sector &&
                          escenario == GetServiciosMundo()->GetEscenarioSector(d->sector));
    if (!alcanza) return;
    const CPunto3D p = orden.GetPunto(0);
    const float punto[3] = {p.x, p.y, p.z};
    m_pCompor->TurnToPunto(punto);
    // During the draw the turn runs alongside, and the phase is left alone so Tick keeps waiting
    // for the draw animation.
    if (m_fase != FASE_DESENFUNDANDO) m_fase = FASE_GIRANDO;
}

void AULanzallamas::PasoDisparo() {
    CDatosLanzallamas* d = Datos();
    // Checked before burning: fuel of 3 feeds three ticks and the fourth cuts the flame.
    if (!d || d->combustible <= 0) {
        CortaLlama();
        return;
    }
    m_ticksRafaga++;
    // Moved on every burning tick, so the flame follows the unit as it turns.
    ColocaLlama();
    if (ComporLlama* c = Llama()) c->Quema(d->largo, d->ancho, d->alto);
    // For a unit whose side has this game flag the tank is refilled on each burning tick and never
    // runs down.
    if (IsBandoConFlagJuego(m_pBicho))
        d->combustible = d->capacidad;
    else
        d->combustible--;
}

void AULanzallamas::Tick() {
    PreTick();
    if (m_fase == FASE_INACTIVA || !m_pCompor || !m_pBicho) return;
    switch (m_fase) {
    case FASE_DESENFUNDANDO:
        // State 2 is the finished animation; until then orders only leave their marks for this
        // point.
        if (m_pCompor->GetEstadoAnimacion() != 2) break;
        // A pending holster wins over a pending shot, so the weapon goes straight back without
        // firing.
        if (m_bEnfundar) {
            m_bEnfundar = 0;
            PlayUso(USO_ENFUNDAR);
            m_fase = FASE_ENFUNDANDO;
        } else {
            m_fase = FASE_LISTO;
            if (m_bDispararAlDesenfundar) {
                m_bDispararAlDesenfundar = 0;
                Dispara();
            }
        }
        break;
    case FASE_GIRANDO:
        // Arrived or failed, the end of the turn returns the weapon to ready.
        if (m_pCompor->GetEstadoMovimiento() != GESTOR_EN_MARCHA) m_fase = FASE_LISTO;
        break;
    case FASE_ENFUNDANDO:
        if (m_pCompor->GetEstadoAnimacion() == 2) {
            PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
            End(FIN_PROPIO);
            // End has already cleared the state, so the burning step below must not run.
            return;
        }
        break;
    case FASE_CORTANDO:
        // The burst counter also rises in PasoDisparo, so during the cut it grows by two per tick.
        // A burst already longer than the minimum is cut on the first tick here.
        if (++m_ticksRafaga > kRafagaMinima) {
            CortaLlama();
            m_ticksRafaga = 0;
            // A holster asked for while the flame was dying out is done now.
            if (m_bEnfundar && m_fase == FASE_LISTO) {
                m_bEnfundar = 0;
                Enfunda();
            }
        }
        break;
    default:
        break;
    }
    // Runs after the phase change, so a flame lit in this tick burns in it and one just cut does
    // not.
    if (m_bDisparando) PasoDisparo();
}

void AULanzallamas::End(int32_t modo) {
    if (m_fase == FASE_INACTIVA) return;
    // This mode does not finish the action: it stays active through the holster animation, after
    // which Tick calls End again with FIN_PROPIO.
    if (modo == FIN_OTRA_ORDEN) {
        // The weapon goes back first; the new order waits for the holster to end.
        if (m_fase == FASE_DESENFUNDANDO)
            m_bEnfundar = 1;
        else if (m_fase != FASE_ENFUNDANDO)
            Enfunda();
        return;
    }
    if (CBicho* l = m_lanzallamas.Get()) m_pBicho->SetObjetoEnUso(l, 0);
    if (m_pCompor) {
        m_pCompor->StopAnimacion();
        m_pCompor->SetOcupado(0);
    }
    // ApagaLlama already takes the flame off the collision list; the other branch covers a flame
    // entity that exists without burning.
    if (m_bDisparando)
        ApagaLlama();
    else if (CMundo* mundo = GetMundo())
        if (CBicho* llama = m_llama.Get()) mundo->RemoveBichoListas(llama, LISTA_COLISIONABLES);
    if (ComporLlama* c = Llama()) c->Apaga();
    // Saved first because Limpia empties the reference, which is then restored so EnciendeLlama
    // need not create another flame.
    CBicho* llama = m_llama.Get();
    Limpia();
    // The flame entity stays with the action for its next use.
    m_llama.Set(llama);
}

void AULanzallamas::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (!info || !m_pBicho) return;
    // Fuel is published from the carried weapon, even when it is not drawn, so this does not
    // depend on the phase.
    if (CBicho* l = m_pBicho->GetItemDeTipo(TPB_LANZALLAMAS))
        if (l->GetTipoObjeto() == TPB_LANZALLAMAS)
            if (const auto* d = static_cast<const CDatosLanzallamas*>(l->GetDatosTipo()); d && d->combustible > 0)
                info->flagsUso |= USO_CON_COMBUSTIBLE;
    // Set in every active phase; the drawing and holstering bits are added to it, not used in its
    // place.
    if (m_fase != FASE_INACTIVA) info->flagsUnidad |= UNIDAD_LANZALLAMAS;
    if (m_fase == FASE_DESENFUNDANDO) info->flagsUnidad |= UNIDAD_DESENFUNDANDO;
    if (m_fase == FASE_ENFUNDANDO) info->flagsUnidad |= UNIDAD_ENFUNDANDO;
    info->publicado.lanzallamasDisparando = m_bDisparando;
}

int32_t AULanzallamas::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // Clears the owner pointers too, so the null checks in Tick and OnNuevaOrden turn later calls
    // into no-ops.
    auto falla = [this] {
        Limpia();
        m_pBicho = nullptr;
        m_pCompor = nullptr;
        m_bCargada = 0;
        return 1;
    };
    // Raw pointers carry the references through the stream. When writing they hold the current
    // entities; when reading they reach the members only after the checks below pass.
    CBicho* lanzallamas = m_lanzallamas.Get();
    CBicho* llama = m_llama.Get();
    // The same chain reads and writes, so its order is the saved layout: moving a field here
    // changes how existing saves are read. It stops at the first field that fails.
    if (SerializeI32(bEscribe, &m_fase, flujo) || SerializeRefBicho(bEscribe, &lanzallamas, flujo) ||
        SerializeRefBicho(bEscribe, &llama, flujo) || SerializeU8(bEscribe, &m_bEnfundar, flujo) ||
        SerializeU8(bEscribe, &m_bDispararAlDesenfundar, flujo) || SerializeU8(bEscribe, &m_bDisparando, flujo) ||
        SerializeI32(bEscribe, &m_sonido, flujo) || SerializeI32(bEscribe, &m_ticksRafaga, flujo))
        return falla();
    if (bEscribe) return 0;
    // The flags must be 0 or 1, a sound may be -1 but not -2, an active phase needs its weapon and
    // a burning one its flame. Later code relies on these pairs.
    if (m_fase < FASE_INACTIVA || m_fase > FASE_CORTANDO || m_bEnfundar > 1 || m_bDispararAlDesenfundar > 1 ||
        m_bDisparando > 1 || m_sonido < -1 || m_ticksRafaga < 0 || m_ticksRafaga > MAX_TICKS_RAFAGA ||
        (m_fase != FASE_INACTIVA && !lanzallamas) ||
        (m_bDisparando && !llama)) {
        plat::Traza("AULanzallamas: estado fuera de rango en la partida");
        return falla();
    }
    m_lanzallamas.Set(lanzallamas);
    m_llama.Set(llama);
    // The loop of the last session is gone with it: a burning flame starts its sound again.
    m_sonido = -1;
    if (m_bDisparando && m_pBicho) {
        const int32_t h = StartSonidoFuente(Codigo4("LLA1"), m_pBicho->GetEscenario(), VOLUMEN, m_pBicho);
        m_sonido = h > 0 ? h : -1;
        // So does its look.
        if (ComporLlama* c = Llama())
            if (const CDatosLanzallamas* d = Datos()) c->Enciende(d->largo);
    }
    return 0;
}
