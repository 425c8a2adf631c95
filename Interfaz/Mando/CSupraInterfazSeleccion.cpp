// Selection: which controller is active, click and drag-box selection, the multiple selection of at
// most ten units, and units leaving the selection.
#include "Interfaz/Mando/CAccionInterfaz.h"
#include "Interfaz/Mando/CGruposBichos.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/CUnidadActivaInterfaz.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ListasMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "Red/CPropietariosRed.h"
#include "Sonido/CVocesESA.h"

#include <algorithm>
#include <strings.h>

namespace {

// The local player's side; outside a network game always 0.
constexpr int32_t kBandoLocal = 0;

// The selected unit (the first of a multiple selection) is the world's cone unit, whose sight the
// second display shows; no selection, none. The display is the local screen's: nothing the simulation
// reads follows it.
void SigueConoSeleccion(const std::vector<CBicho*>& seleccion) {
    // Takes the cone from the world after the change instead of assuming it, so the trace reports
    // what the world really holds, and only when it differs from before.
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    CBicho* antes = mundo->GetListasMundo().bichoConoFijo;
    // A refused unit must not leave the previous one's cone in place, so the field is cleared by
    // hand.
    if (!mundo->SetBichoConoFijo(seleccion.empty() ? nullptr : seleccion.front()))
        mundo->GetListasMundo().bichoConoFijo = nullptr;
    CBicho* ahora = mundo->GetListasMundo().bichoConoFijo;
    if (ahora == antes) return;
    if (ahora)
        plat::Traza("Interfaz: cono fijo de %s%s", ahora->GetNombre(),
                    ahora->GetVista() ? "" : " (sin vista)");
    else
        plat::Traza("Interfaz: sin cono fijo");
}

} // namespace

// Null for a null unit or one without a controller of its own. The controller stays owned by
// m_controladores.
CControladorMochila* CSupraInterfaz::FindControlador(const CBicho* bicho) const {
    if (!bicho) return nullptr;
    for (const auto& c : m_controladores)
        if (c->GetBicho() == bicho) return c.get();
    return nullptr;
}

// Case is ignored, and if two names match, the first controller in the list wins.
CControladorMochila* CSupraInterfaz::FindControladorPorNombre(const char* nombre) const {
    if (!nombre) return nullptr;
    for (const auto& c : m_controladores)
        if (strcasecmp(c->GetNombre(), nombre) == 0) return c.get();
    return nullptr;
}

// Returned by value, so a caller may change the selection while it walks the list. Empty when
// nothing is active.
std::vector<CBicho*> CSupraInterfaz::GetSeleccion() const {
    return m_pActivo ? m_pActivo->GetListaBichos() : std::vector<CBicho*>{};
}

// With valeMulti false, a member of a multiple selection counts as not selected; only a unit
// active through its own controller does.
bool CSupraInterfaz::IsBichoSeleccionado(const CBicho* bicho, bool valeMulti) const {
    if (!bicho || !m_pActivo) return false;
    if (m_tipoActivo != CONTROLADOR_MULTIPLE) return m_pActivo->GetBicho() == bicho;
    if (!valeMulti) return false;
    const std::vector<CBicho*> seleccion = m_pActivo->GetListaBichos();
    return std::find(seleccion.begin(), seleccion.end(), bicho) != seleccion.end();
}

bool CSupraInterfaz::IsBichoPropio(const CBicho* bicho) const {
    return bicho && bicho->GetBando() == kBandoLocal && GetFuenteManejables()->IsSeleccionable(bicho);
}

bool CSupraInterfaz::BloqueaSeleccion() {
    return m_pActivo && m_pActivo->IsParaBichosPropios();
}

// Does not deactivate a previous controller: callers run ClearControladorActivo first, or the old
// one would keep its panel and active state. A null controller changes nothing.
void CSupraInterfaz::SetControladorActivo(CControladorInterfaz* controlador) {
    if (!controlador) return;
    m_pActivo = controlador;
    // A newly selected unit's portrait starts from nothing: its resting face is asked for at once.
    m_retrato.Reset(controlador->GetBicho(), &m_palabras.cuentaRetrato);
    controlador->MarcaSeleccionado();
    controlador->Activa();
    if (m_pTerminal) m_pTerminal->ShowPanel(controlador->GetDueno(), true);
    CambiaModo(MODO_NORMAL);
    // The type is set before the notice goes out, so whoever reads the interface from it finds the
    // pointer and the type in agreement.
    m_tipoActivo = controlador == m_pMultiple.get() ? CONTROLADOR_MULTIPLE : CONTROLADOR_BICHO;
    AvisaCambioControladorActivo(this);
    SigueConoSeleccion(GetSeleccion());
}

void CSupraInterfaz::ClearControladorActivo() {
    if (!m_pActivo) return;
    // The unit, the panel's owner and the deactivation all come from m_pActivo, so they are dealt
    // with before the pointer is dropped.
    m_ultimo.Set(m_pActivo->GetBicho());
    if (m_pTerminal) m_pTerminal->ShowPanel(m_pActivo->GetDueno(), false);
    m_pActivo->Desactiva();
    if (m_pActivo == m_pMultiple.get()) m_pActivo->OnDeseleccion();
    m_pActivo = nullptr;
    m_tipoActivo = CONTROLADOR_NINGUNO;
    AvisaCambioControladorActivo(this);
    SigueConoSeleccion({});
}

// Returns false, with the selection untouched, for null or for the controller already active.
bool CSupraInterfaz::SelectControlador(CControladorInterfaz* controlador, bool /*centra*/, bool /*quieto*/) {
    // Centring the view on the unit is the world view's, which takes the selection from the world.
    if (!controlador || controlador == m_pActivo) return false;
    ClearControladorActivo();
    SetControladorActivo(controlador);
    // Choosing a single controller ends the current group. The multiple selection goes straight to
    // SetControladorActivo and so leaves the group remembered.
    if (m_pGrupos) m_pGrupos->OlvidaGrupoActual();
    return true;
}

bool CSupraInterfaz::IsSeleccionable(CBicho* bicho) {
    if (!bicho || m_bForzarOrden || (m_modo != MODO_NORMAL && m_modo != MODO_MAPA)) return false;
    if (!IsBichoPropio(bicho) || !bicho->EstaVivo() || GetPropietariosRed().IsBichoBloqueado(bicho))
        return false;
    CEstadoManejable e;
    // A unit without a state record passes this test; only a record with bit 0 set refuses it.
    if (GetFuenteManejables()->GetEstado(bicho, &e) && (e.estado & 1)) return false;
    if (!m_pActivo) return true;
    if (BloqueaSeleccion()) return false;
    // Under a multiple selection its own members still qualify, so a click can take one out or
    // keep it alone. A unit already active by itself does not.
    return m_tipoActivo == CONTROLADOR_MULTIPLE || m_pActivo->GetBicho() != bicho;
}

void CSupraInterfaz::DiVozSeleccion(CBicho* bicho) {
    CEstadoManejable e;
    // Here a missing state record means silence, whereas IsSeleccionable lets such a unit through.
    if (!bicho || !bicho->EstaVivo() || !GetFuenteManejables()->GetEstado(bicho, &e)) return;
    if ((e.flags & 0x40) || (e.estado & 1)) return;
    PlayVozBicho(bicho, CVocesESA::SELECCION);
}

void CSupraInterfaz::AnadeAMultiple(CBicho* bicho) {
    if (m_pMultiple) m_pMultiple->Add(bicho);
}

// False means the click was not handled: an order is being forced, a gesture is under way or there
// is no unit. Otherwise true, even when the unit has no controller and nothing changes.
bool CSupraInterfaz::SeleccionaBicho(CBicho* bicho) {
    if (m_bForzarOrden || m_bGesto || !bicho) return false;
    if (m_bAnadir && m_tipoActivo == CONTROLADOR_MULTIPLE) {
        if (m_pMultiple->Contiene(bicho)) {
            // With A and B selected, adding B again removes it; the count falls to 1 and A's own
            // controller takes over from the multiple one.
            m_pMultiple->Remove(bicho);
            // One unit left is commanded through its own controller.
            if (m_pMultiple->GetNum() == 1)
                if (CControladorMochila* c = FindControlador(m_pMultiple->GetBicho()))
                    SelectControlador(c, false, false);
        } else if (m_pMultiple->Add(bicho)) {
            DiVozSeleccion(bicho);
        }
        return true;
    }
    if (m_bAnadir && m_pActivo) {
        // Read before the clear, which sets m_pActivo to null.
        CBicho* actual = m_pActivo->GetBicho();
        ClearControladorActivo();
        // The one multiple controller is reused for each multiple selection, so members from an
        // earlier one must go first.
        m_pMultiple->Vacia();
        AnadeAMultiple(actual);
        AnadeAMultiple(bicho);
        SetControladorActivo(m_pMultiple.get());
        DiVozSeleccion(bicho);
        return true;
    }
    // Without the add key the unit replaces whatever was selected. It answers even if it was
    // already the active one.
    if (CControladorMochila* c = FindControlador(bicho)) {
        SelectControlador(c, false, false);
        DiVozSeleccion(bicho);
    }
    return true;
}

// Trims the caller's own vector. If nothing in it qualifies, the current selection stays as it
// was.
void CSupraInterfaz::SeleccionaLista(std::vector<CBicho*>& bichos) {
    // Only the player's own units, the first ten of them, in the list's order.
    std::erase_if(bichos, [this](CBicho* b) { return !IsBichoPropio(b) || !b->EstaVivo(); });
    if (bichos.size() > size_t(MAX_SELECCION)) bichos.resize(size_t(MAX_SELECCION));
    if (bichos.empty()) return;
    ClearControladorActivo();
    if (bichos.size() == 1) {
        if (CControladorMochila* c = FindControlador(bichos.front())) SelectControlador(c, false, false);
        DiVozSeleccion(bichos.front());
        return;
    }
    m_pMultiple->Vacia();
    for (CBicho* b : bichos)
        AnadeAMultiple(b);
    SetControladorActivo(m_pMultiple.get());
    DiVozSeleccion(bichos.back());
}

void CSupraInterfaz::AnadeLista(std::vector<CBicho*>& bichos) {
    if (m_tipoActivo == CONTROLADOR_MULTIPLE) {
        // Units no longer active leave first, so they do not count among the members when the new
        // ones are added.
        m_pMultiple->QuitaBichosInactivos();
        for (CBicho* b : bichos)
            if (IsBichoPropio(b) && b->EstaVivo()) AnadeAMultiple(b);
        return;
    }
    CBicho* actual = m_pActivo ? m_pActivo->GetBicho() : nullptr;
    // The active unit goes in front so that the cut in SeleccionaLista cannot drop it: with 12
    // other own living units in the box the list holds 13, and the first ten are the active unit
    // and nine of the others.
    if (actual && std::find(bichos.begin(), bichos.end(), actual) == bichos.end())
        bichos.insert(bichos.begin(), actual);
    SeleccionaLista(bichos);
}

void CSupraInterfaz::QuitaBicho(CBicho* bicho) {
    if (!bicho || !m_pActivo) return;
    if (m_tipoActivo == CONTROLADOR_MULTIPLE) {
        if (!m_pMultiple->Contiene(bicho)) return;
        m_pMultiple->Remove(bicho);
        // As in SeleccionaBicho, a last remaining unit passes to its own controller.
        if (m_pMultiple->GetNum() == 1)
            if (CControladorMochila* c = FindControlador(m_pMultiple->GetBicho()))
                SelectControlador(c, false, false);
        return;
    }
    if (m_pActivo->GetBicho() == bicho) ClearControladorActivo();
}

// Meant for when the multiple selection is active: with no members left it clears whichever
// controller is active at that moment.
void CSupraInterfaz::LimpiaMultiple() {
    m_pMultiple->QuitaBichosInactivos();
    if (m_pMultiple->GetNum() == 0) {
        ClearControladorActivo();
    } else if (m_pMultiple->GetNum() == 1) {
        // A last unit without a controller of its own leaves nothing selected, not a multiple
        // selection of one.
        CControladorMochila* c = FindControlador(m_pMultiple->GetBicho());
        if (c)
            SelectControlador(c, false, false);
        else
            ClearControladorActivo();
    }
}
