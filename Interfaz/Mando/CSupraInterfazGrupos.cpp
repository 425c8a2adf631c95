// Selection by key: the next and previous unit, every unit at once, and the nine selection groups.
#include "Interfaz/Mando/CGruposBichos.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "Sonido/CVocesESA.h"

namespace {

// Movement state of a unit the keys never choose.
constexpr int32_t kModoNoSeleccionable = 42;
// State bits of a unit out of action.
constexpr uint32_t kBitsInactivo = (1u << 0) | (1u << 4);
// Condition bits (second flag word) that keep a unit out of a select-all.
constexpr uint32_t kCondicionFueraDeTodos = (1u << 20) | (1u << 27) | (1u << 30);

} // namespace

// Moves no camera itself: it only leaves the unit in m_centrado, a weak reference that
// SerializeEstado also saves and restores.
void CSupraInterfaz::CentraEn(CBicho* bicho) {
    // The world view centres on the unit it reads here.
    m_centrado.Set(bicho);
}

// Walks the controllers in steps of paso from m_indiceCiclo, the place the last successful walk
// reached, rather than from the active controller. When no unit qualifies it returns false and the
// selection stays as it was.
bool CSupraInterfaz::SeleccionaCiclo(int32_t paso) {
    const int32_t n = GetNumControladores();
    if (n < 1) return false;
    // The list may have changed size since the index was stored, for instance after loading a
    // game.
    if (m_indiceCiclo < 0 || m_indiceCiclo >= n) m_indiceCiclo = 0;
    // Running i up to n itself brings the walk back to its starting index last, so a lone eligible
    // unit can be chosen again.
    for (int32_t i = 1; i <= n; ++i) {
        // The remainder of a negative number is negative in C++, hence the added n: with n = 3,
        // index 0 and paso -1, the first try gives -1, then 2, the last controller.
        const int32_t indice = ((m_indiceCiclo + paso * i) % n + n) % n;
        CControladorMochila* c = m_controladores[size_t(indice)].get();
        CBicho* b = c->GetBicho();
        if (!IsSeleccionable(b) || !b->GetSector() || b->GetSector()->HasFlags(FlagSector::FUERA_MAPA) ||
            b->m_modoMovimiento == kModoNoSeleccionable)
            continue;
        m_indiceCiclo = indice;
        SelectControlador(c, true, false);
        CentraEn(b);
        plat::Traza("Interfaz: %s seleccionado por tecla", b->GetNombre());
        return true;
    }
    return false;
}

// Steps by owner number instead of list position, and leaves m_indiceCiclo alone. Without an
// active controller the search starts from -1.
bool CSupraInterfaz::SeleccionaPorDueno(int32_t paso) {
    std::vector<int32_t> duenos;
    for (auto& c : m_controladores)
        if (IsSeleccionable(c->GetBicho())) duenos.push_back(c->GetDueno());
    const int32_t actual = m_pActivo ? m_pActivo->GetDueno() : -1;
    const int32_t dueno = CSelectorMando::GetSiguiente(actual, paso, duenos);
    // The owner is looked up again among selectable units, so an answer from GetSiguiente that
    // matches none of them ends in false.
    for (auto& c : m_controladores)
        if (c->GetDueno() == dueno && IsSeleccionable(c->GetBicho())) {
            SelectControlador(c.get(), true, false);
            CentraEn(c->GetBicho());
            plat::Traza("Interfaz: %s seleccionado por el mando", c->GetBicho()->GetNombre());
            return true;
        }
    return false;
}

bool CSupraInterfaz::SeleccionaSiguiente() {
    return SeleccionaCiclo(1);
}

bool CSupraInterfaz::SeleccionaAnterior() {
    return SeleccionaCiclo(-1);
}

// The slot counts from 1, so slot 1 is m_controladores[0]. Without anadir the unit replaces the
// selection; with it the key toggles the unit in or out.
void CSupraInterfaz::SeleccionaPorNombre(int32_t slot, bool anadir) {
    if (slot < 1 || slot > GetNumControladores()) return;
    CControladorMochila* c = m_controladores[size_t(slot - 1)].get();
    CBicho* b = c->GetBicho();
    if (!IsBichoPropio(b)) return;
    CEstadoManejable e;
    // A living unit whose state can't be obtained counts as in play. One that is out is refused in
    // both modes.
    const bool fuera = !b->EstaVivo() || (GetFuenteManejables()->GetEstado(b, &e) && (e.estado & 1));
    if (!anadir || fuera) {
        if (fuera) return;
        SelectControlador(c, true, true);
        CentraEn(b);
        DiVozSeleccion(b);
        return;
    }
    if (m_tipoActivo == CONTROLADOR_MULTIPLE) {
        if (m_pMultiple->Contiene(b)) {
            // A multiple selection doesn't shrink to one unit here: taking one of two away hands
            // control to the remaining unit's own controller.
            if (m_pMultiple->GetNum() == 2) {
                m_pMultiple->Remove(b);
                CBicho* otro = m_pMultiple->GetBicho();
                if (CControladorMochila* co = FindControlador(otro)) SelectControlador(co, false, false);
                DiVozSeleccion(otro);
            } else {
                m_pMultiple->Remove(b);
            }
        } else if (m_pMultiple->GetNum() < MAX_SELECCION && m_pMultiple->Add(b)) {
            DiVozSeleccion(b);
        }
    } else if (m_pActivo == c) {
        ClearControladorActivo();
    } else if (m_pActivo) {
        // The unit already selected is added first and the new one second, after emptying whatever
        // an earlier multiple selection left behind.
        CBicho* actual = m_pActivo->GetBicho();
        m_pMultiple->Vacia();
        AnadeAMultiple(actual);
        AnadeAMultiple(b);
        SelectControlador(m_pMultiple.get(), false, false);
    } else {
        SelectControlador(c, false, false);
    }
}

void CSupraInterfaz::SeleccionaTodos(bool anadir) {
    std::vector<CBicho*> bichos;
    for (const auto& c : m_controladores) {
        CBicho* b = c->GetBicho();
        CEstadoManejable e;
        if (!IsBichoPropio(b) || !b->EstaVivo() || (b->GetFlags(2) & kCondicionFueraDeTodos)) continue;
        // Either bit is enough to leave the unit out: a state of 16 masked with 17 gives 16 and is
        // skipped, while a state of 2 gives 0 and stays.
        if (GetFuenteManejables()->GetEstado(b, &e) && (e.estado & kBitsInactivo)) continue;
        bichos.push_back(b);
    }
    if (anadir)
        AnadeLista(bichos);
    else
        SeleccionaLista(bichos);
}

// Storing runs before recalling, so an event carrying both actions for a group recalls the new
// members. Action codes are consecutive: group g uses the base code plus g.
void CSupraInterfaz::GestionaGrupos(const CEventoEntrada& evento) {
    if (!m_pGrupos) return;
    for (int32_t g = 0; g < CGruposBichos::NUM_GRUPOS; ++g) {
        if (!IsAccionEnEvento(evento, ACCION_CREAR_GRUPO + g) || !m_pActivo) continue;
        // Emptying first makes storing a replacement, not an addition. With no active controller
        // this point isn't reached and the old group survives.
        m_pGrupos->ClearGrupo(g);
        for (CBicho* b : m_pActivo->GetListaBichos())
            m_pGrupos->AddBicho(b, g);
    }
    for (int32_t g = 0; g < CGruposBichos::NUM_GRUPOS; ++g) {
        if (!IsAccionEnEvento(evento, ACCION_SELECCIONAR_GRUPO + g)) continue;
        const std::vector<CBicho*> miembros = m_pGrupos->GetMiembros(g);
        if (miembros.empty()) continue;
        if (miembros.size() == 1) {
            if (CControladorMochila* c = FindControlador(miembros[0])) SelectControlador(c, false, true);
            DiVozSeleccion(miembros[0]);
        } else {
            m_pMultiple->Vacia();
            for (CBicho* b : miembros)
                AnadeAMultiple(b);
            // If no member could be added, no controller is selected, yet the group's step and
            // centring below still run.
            if (m_pMultiple->GetNum() > 0) {
                SelectControlador(m_pMultiple.get(), false, true);
                DiVozSeleccion(m_pMultiple->GetBicho());
            }
        }
        // The step comes after the selection, which forgets the group recalled last whenever it
        // changes controller: pressing the same key again walks the view through the members.
        m_pGrupos->GetGrupo(g);
        CentraEn(m_pGrupos->GetCursor(g));
    }
}
