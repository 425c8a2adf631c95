// The face manager's column and scrolling, and the option elements' choice, unfolding and layout.
#include "Interfaz/ControlTerminal/ElementosOpciones.h"

#include "Interfaz/ControlTerminal/CDescripcionInterfaz.h"
#include "Interfaz/ControlTerminal/CVentanaTerminal.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <algorithm>

namespace {

// Runs two kinds of container element: a scrolling column of faces, and buttons that stand for one
// of several options. Both collect their children through AddHijo, let Update choose and place
// what shows, and answer IsHijoMostrable from the state they hold. The face column recomputes only
// while m_bSucio is set, so every change to its list or scroll must set it; the option elements
// recompute on each Update. An unfolded option list counts as open only while the layout names
// this element as its owner's open one and m_ticksAbierto is above zero.
const int32_t kScrollIzquierdo = FindItemInterfaz("SCROLLCARASIZDA");
const int32_t kScrollDerecho = FindItemInterfaz("SCROLLCARASDCHA");

// A missing element or window counts as height 0, so it takes up no room in the column.
int32_t AltoVentana(const CElementoTerminal* e) {
    return e && e->GetVentana() ? e->GetVentana()->GetRect().alto : 0;
}

} // namespace

// The face manager.

int32_t CElementoGestorCaras::Read(CDescripcionInterfaz* layout, int32_t dueno, const CNodoEtiqueta* bloque,
                                   CElementoTerminal* contenedor) {
    Free();
    const CNodoEtiqueta* coords = bloque ? bloque->GetHijo("COORDS") : nullptr;
    if (!coords || coords->GetNumItems() < 2) return 1;
    // Stored after Free and before Load. A negative value is kept as it is and resolved against
    // the screen size in Update.
    m_pos[0] = coords->GetItem(0)->ToInt();
    m_pos[1] = coords->GetItem(1)->ToInt();
    if (Load(layout, dueno, bloque, contenedor) != 0) {
        Free();
        return 1;
    }
    return 0;
}

void CElementoGestorCaras::Free() {
    // The raw child pointers are dropped before the base class Free runs, so this class keeps none
    // of them past it.
    m_caras.clear();
    std::fill(std::begin(m_mostradas), std::end(m_mostradas), nullptr);
    m_scroll[0] = m_scroll[1] = nullptr;
    m_primera = 0;
    m_bSucio = true;
    m_pantalla[0] = m_pantalla[1] = 0;
    CElementoTerminal::Free();
}

void CElementoGestorCaras::AddHijo(CElementoTerminal* hijo) {
    if (!hijo) return;
    CElementoTerminal::AddHijo(hijo);
    // The scroll buttons stay out of m_caras, so they are never counted or scrolled as faces. The
    // search keeps a face from being listed twice when OnHijoPresente has already added it.
    if (hijo->GetItem() == kScrollIzquierdo)
        m_scroll[0] = hijo;
    else if (hijo->GetItem() == kScrollDerecho)
        m_scroll[1] = hijo;
    else if (hijo->IsPresente() && std::find(m_caras.begin(), m_caras.end(), hijo) == m_caras.end())
        m_caras.push_back(hijo);
    m_bSucio = true;
}

// Keeps m_caras down to the faces that are present, in the order they became so: one that leaves
// and returns goes to the end. Each call also scrolls back to the first face.
void CElementoGestorCaras::OnHijoPresente(CElementoTerminal* hijo) {
    if (!hijo || hijo->GetItem() == kScrollIzquierdo || hijo->GetItem() == kScrollDerecho) return;
    m_bSucio = true;
    m_primera = 0;
    auto i = std::find(m_caras.begin(), m_caras.end(), hijo);
    if (hijo->IsPresente() && i == m_caras.end())
        m_caras.push_back(hijo);
    else if (!hijo->IsPresente() && i != m_caras.end())
        m_caras.erase(i);
}

void CElementoGestorCaras::OnClickHijo(CElementoTerminal* hijo) {
    const int32_t n = int32_t(m_caras.size());
    // One click moves the column by one face. With 8 faces and 6 visible, m_primera runs from 0 to
    // 2; with 6 or fewer it stays 0.
    if (hijo && hijo == m_scroll[0])
        m_primera = std::max(m_primera - 1, 0);
    else if (hijo && hijo == m_scroll[1])
        m_primera = n > CARAS_VISIBLES ? std::min(m_primera + 1, n - CARAS_VISIBLES) : 0;
    else
        return;
    m_bSucio = true;
}

// A scroll button shows only while there are faces hidden on its side: with 8 faces and m_primera
// at 2, 2 + 6 is not below 8 and the second button goes. Faces are looked up in m_mostradas, which
// changes only in Update.
bool CElementoGestorCaras::IsHijoMostrable(const CElementoTerminal* hijo) const {
    if (!hijo) return false;
    if (hijo == m_scroll[0]) return m_primera > 0;
    if (hijo == m_scroll[1]) return m_primera + CARAS_VISIBLES < int32_t(m_caras.size());
    return std::find(std::begin(m_mostradas), std::end(m_mostradas), hijo) != std::end(m_mostradas);
}

bool CElementoGestorCaras::Update() {
    // A position from the right or bottom edge follows the screen.
    int32_t pantalla[2] = {0, 0};
    if (m_layout) m_layout->GetPantalla(&pantalla[0], &pantalla[1]);
    if (pantalla[0] != m_pantalla[0] || pantalla[1] != m_pantalla[1]) m_bSucio = true;
    if (!m_bSucio) return true;
    m_pantalla[0] = pantalla[0];
    m_pantalla[1] = pantalla[1];
    const int32_t n = int32_t(m_caras.size());
    // The list may have shrunk since the last pass. The inner max keeps the upper bound at 0 for
    // short lists, as std::clamp needs a bound not below the lower one.
    m_primera = std::clamp(m_primera, 0, std::max(n - CARAS_VISIBLES, 0));
    for (int32_t i = 0; i < CARAS_VISIBLES; ++i)
        m_mostradas[i] = m_primera + i < n ? m_caras[size_t(m_primera + i)] : nullptr;
    // A negative coordinate counts back from the far edge: -50 on a screen 1024 wide becomes 974.
    int32_t x = m_pos[0] < 0 ? m_pos[0] + pantalla[0] : m_pos[0];
    int32_t y = m_pos[1] < 0 ? m_pos[1] + pantalla[1] : m_pos[1];
    // The column advances towards smaller y. From y 600, a button 20 high puts the first face at
    // 580, and a face 80 high puts the next at 500. The button's height is taken off even while it
    // is hidden, so the faces don't jump when it appears.
    if (m_scroll[0]) {
        m_scroll[0]->SetPosicion(x + 12, y);
        y -= AltoVentana(m_scroll[0]);
    }
    for (CElementoTerminal* c : m_mostradas)
        if (c) {
            c->SetPosicion(x, y);
            y -= AltoVentana(c);
        }
    // Follows the last face shown, so its place depends on how many slots are filled.
    if (m_scroll[1]) m_scroll[1]->SetPosicion(x, y);
    m_bSucio = false;
    return true;
}

// The option elements.

int32_t CElementoMulti::Read(CDescripcionInterfaz* layout, int32_t dueno, const CNodoEtiqueta* bloque,
                             CElementoTerminal* contenedor) {
    Free();
    // The choice is reset here because Free leaves these three fields untouched.
    m_opcion = 0;
    m_textoOpcion = -1;
    m_teclaOpcion = SIN_TECLA;
    if (Load(layout, dueno, bloque, contenedor) != 0) return 1;
    // Stored in m_ventana before loading, so that the Free on failure finds it there.
    auto* v = new CVentanaBoton;
    m_ventana = v;
    // Option mode: no button set of its own, it shows its current option's picture.
    if (v->LoadBoton(this, GetNodoLayout(bloque), nullptr) != 0) {
        Free();
        return 1;
    }
    return 0;
}

void CElementoMulti::Free() {
    m_opciones.clear();
    if (m_layout) m_layout->CierraOpciones(this);
    m_ticksAbierto = 0;
    CElementoTerminal::Free();
}

CVentanaBoton* CElementoMulti::Boton() const {
    return dynamic_cast<CVentanaBoton*>(m_ventana);
}

// Leaves m_ticksAbierto alone: folding rests on the layout's record, which IsAbierto checks first.
void CElementoMulti::Pliega() {
    if (m_layout) m_layout->CierraOpciones(this);
    if (CVentanaBoton* b = Boton()) b->SetDesplegado(false);
}

void CElementoMulti::Hide() {
    CElementoTerminal::Hide();
    m_ticksAbierto = 0;
    Pliega();
}

void CElementoMulti::AddHijo(CElementoTerminal* hijo) {
    if (!hijo) return;
    CElementoTerminal::AddHijo(hijo);
    // The order of arrival matters later: it decides the fallback choice, the stepping between
    // options and the grid cells.
    m_opciones.push_back(hijo);
}

// Copies the item, text and key, so the tooltip needs no pointer to the option. Null keeps the
// previous choice.
void CElementoMulti::SetOpcion(const CElementoTerminal* opcion) {
    if (!opcion) return;
    m_opcion = opcion->GetItem();
    m_textoOpcion = opcion->GetTextoAyuda();
    m_teclaOpcion = opcion->GetTecla();
}

bool CElementoMulti::Update() {
    // Counts down once per Update. With the mouse away, the eighth Update after opening brings the
    // count to 0, which already hides the options, and the next one folds the list.
    if (m_ticksAbierto < 1)
        Pliega();
    else
        --m_ticksAbierto;
    // A restored game's choice, once the layout has read it back.
    if (!m_opcion && m_layout) m_opcion = m_layout->GetOpcionGuardada(m_dueno, m_item);
    // Takes the first available option unless the current one is also available. With options 10,
    // 20, 30 and 20 chosen, 10 is held first, then replaced by 20; if 20 is unavailable, 10 stays.
    const CElementoTerminal* candidata = nullptr;
    for (const CElementoTerminal* o : m_opciones) {
        if (!IsCandidata(o)) continue;
        if (!candidata || o->GetItem() == m_opcion) candidata = o;
        if (candidata->GetItem() == m_opcion) break;
    }
    if (candidata) {
        if (CVentanaBoton* b = Boton())
            b->SetOpcion(dynamic_cast<const CVentanaBoton*>(candidata->GetVentana()));
        // A fallback becomes the real choice, so the earlier option does not come back by itself.
        // It is not passed to SetOpcionGuardada.
        SetOpcion(candidata);
    } else if (CVentanaBoton* b = Boton()) {
        b->SetOpcion(nullptr);
    }
    // With no candidate the element stops being present but keeps m_opcion, so the same choice
    // returns if it becomes available again.
    SetPresente(candidata != nullptr);
    ColocaOpciones();
    return true;
}

void CElementoMulti::OnClick() {
    for (CElementoTerminal* o : m_opciones)
        if (o->GetItem() == m_opcion) {
            // A disabled choice swallows the click without folding the list.
            if (o->IsDeshabilitado()) return;
            Pliega();
            // The layout receives the chosen option's item, while the container is told that this
            // element was clicked.
            if (m_layout) m_layout->OnClickItem(m_dueno, m_opcion);
            if (m_contenedor) m_contenedor->OnClickHijo(this);
            return;
        }
}

void CElementoMulti::OnClickDerecho() {
    if (IsAbierto()) {
        Pliega();
        return;
    }
    if (!m_layout) return;
    // The layout names one open item per owner, so the owner's options are reset before this list
    // opens, even if the count below then stops it.
    m_layout->ResetOpciones(m_dueno);
    const auto n = std::count_if(m_opciones.begin(), m_opciones.end(),
                                 [this](const CElementoTerminal* o) { return IsCandidata(o); });
    // A single candidate is already the one on the button, so there would be nothing to unfold.
    if (n < 2) return;
    m_layout->AbreOpciones(this);
    if (CVentanaBoton* b = Boton()) b->SetDesplegado(true);
    m_ticksAbierto = TICKS_ABIERTO;
}

// Changes the choice and hands it to the layout under this element, where Update can ask for it
// again. The button's picture follows at the next Update.
void CElementoMulti::OnClickHijo(CElementoTerminal* hijo) {
    if (!hijo) return;
    Pliega();
    SetOpcion(hijo);
    if (m_layout) m_layout->SetOpcionGuardada(this, hijo->GetItem());
}

// Asking has a side effect: while the layout names this list, a mouse over the button or an option
// refills the mutable tick count.
bool CElementoMulti::IsAbierto() const {
    if (!m_layout || m_layout->GetOpcionAbierta(m_dueno) != m_item) return false;
    auto encima = [](const CElementoTerminal* e) {
        return e->GetVentana() && (e->GetVentana()->GetFlags() & CVentanaTerminal::FLAG_ENCIMA);
    };
    if (encima(this) || std::any_of(m_opciones.begin(), m_opciones.end(), encima))
        m_ticksAbierto = TICKS_ABIERTO;
    return m_ticksAbierto > 0;
}

bool CElementoMulti::IsHijoMostrable(const CElementoTerminal* hijo) const {
    return hijo && IsAbierto() && hijo->GetItem() != m_opcion;
}

// Steps as if the current option came first, followed by the other candidates in list order. With
// 10, 20, 30 and 20 chosen, it goes from 20 to 10, from 10 to 30, and from 30 to 0, the end.
int32_t CElementoMulti::GetSiguienteOpcion(int32_t desde) const {
    bool pasado = desde == m_opcion;
    for (const CElementoTerminal* o : m_opciones) {
        if (pasado && IsCandidata(o) && o->GetItem() != m_opcion) return o->GetItem();
        if (o->GetItem() == desde) pasado = true;
    }
    return 0;
}

// The reverse walk: with the same options it goes from 30 to 10, from 10 to 20, and stays at 20.
// An item not in the list gives 0.
int32_t CElementoMulti::GetAnteriorOpcion(int32_t desde) const {
    if (desde == m_opcion || m_opciones.empty()) return m_opcion;
    int32_t anterior = 0;
    for (const CElementoTerminal* o : m_opciones) {
        if (o->GetItem() == desde) return anterior ? anterior : m_opcion;
        if (IsCandidata(o) && o->GetItem() != m_opcion) anterior = o->GetItem();
    }
    return 0;
}

int32_t CElementoMulti::GetOpcionActual() const {
    if (m_opcion) return m_opcion;
    for (const CElementoTerminal* o : m_opciones)
        if (IsCandidata(o)) return o->GetItem();
    return 0;
}

void CElementoMulti::SelectOpcion(int32_t item) {
    for (CElementoTerminal* o : m_opciones)
        if (o->GetItem() == item) {
            // Marked present so that the next Update does not drop it as absent; it must still be
            // selectable to remain the choice.
            o->SetPresente(true);
            m_opcion = item;
            return;
        }
}

int32_t CElementoDesplegable::Read(CDescripcionInterfaz* layout, int32_t dueno, const CNodoEtiqueta* bloque,
                                   CElementoTerminal* contenedor) {
    if (CElementoMulti::Read(layout, dueno, bloque, contenedor) != 0) return 1;
    m_inicio[0] = m_inicio[1] = 0;
    if (const CNodoEtiqueta* c = bloque->GetHijo("COORDSINICIALES")) {
        m_inicio[0] = c->GetInt("X", 0);
        m_inicio[1] = c->GetInt("Y", 0);
    }
    // At least 1, since the row counter is compared after being incremented and would never equal
    // 0, leaving the row without a wrap.
    m_porLinea = std::max(bloque->GetInt("NUM_ELEMENTOS_POR_LINEA", 17), 1);
    m_paso[0] = bloque->GetInt("ANCHURA_ELEMENTOS", 40);
    m_paso[1] = bloque->GetInt("ALTURA_ELEMENTOS", 40);
    return 0;
}

// Options alternate between two heights, so a full row uses two steps of y. From (100, 300) with
// steps of 40 and 3 per row, they land at (100, 300), (140, 260), (180, 300) and then (100, 220).
// The chosen option takes the button's own position and uses up no cell.
void CElementoDesplegable::ColocaOpciones() {
    int32_t x = m_inicio[0], y = m_inicio[1], i = 0;
    int32_t propia[2] = {0, 0};
    GetPosicion(&propia[0], &propia[1]);
    for (CElementoTerminal* o : m_opciones) {
        if (!IsCandidata(o)) continue;
        if (o->GetItem() == m_opcion) {
            o->SetPosicion(propia[0], propia[1]);
            continue;
        }
        o->SetPosicion(x, i % 2 == 0 ? y : y - m_paso[1]);
        x += m_paso[0];
        if (++i == m_porLinea) {
            x = m_inicio[0];
            y -= 2 * m_paso[1];
            i = 0;
        }
    }
}
