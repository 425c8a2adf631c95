// The window base: the tree, the default input routing and the hover tracking.
#include "Interfaz/Ventanas/V_Ventana.h"

#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <algorithm>

// Keeps a tree of windows in which a parent owns its children: destroying it deletes them, while
// RemoveHijo just unlinks. Updates, drawing, keys and events go down over a copy of the list with
// IsHijo checked again, because a handler may change the tree. Two pointers into the list, the
// hovered child and the focused one, steer the mouse, and RemoveHijo clears both so that neither
// outlives its child. AddHijo and RemoveHijo go through SetPadre, which also takes over the
// parent's m_sistema.
V_Ventana::~V_Ventana() {
    // A window deleted while attached leaves its parent's list, so no parent keeps a dangling child.
    if (m_padre) m_padre->RemoveHijo(this);
    // A virtual call made here would not reach a derived override, so a class with its own Destroy
    // must call it from its own destructor.
    V_Ventana::Destroy();
}

int32_t V_Ventana::Create(int32_t id, const char16_t* nombre, const CRectangulo* rect) {
    Destroy();
    m_sistema = nullptr;
    m_padre = nullptr;
    m_hover = m_focoHijo = nullptr;
    m_bFoco = false;
    m_teclaAcceso = -1;
    m_id = id;
    SetNombre(nombre);
    m_rect = rect ? *rect : CRectangulo{0, 0, 0, 0};
    m_bCreada = true;
    return 0;
}

void V_Ventana::Destroy() {
    m_nombre.clear();
    // Each child unlinks itself from this list as it goes.
    while (!m_hijos.empty()) {
        V_Ventana* h = m_hijos.back();
        // Unlinking first clears the child's parent, so its destructor does not come back here,
        // and shortens the list, which ends the loop.
        RemoveHijo(h);
        delete h;
    }
    m_hover = m_focoHijo = nullptr;
    m_bCreada = false;
}

void V_Ventana::Update() {
    // A copy: a child may leave the tree during its own step.
    const std::vector<V_Ventana*> hijos = m_hijos;
    // IsHijo compares addresses without reading the child, so one deleted meanwhile is skipped;
    // one added meanwhile waits for the next call.
    for (V_Ventana* h : hijos)
        if (IsHijo(h)) h->Update();
}

void V_Ventana::OnMouseLeave() {
    if (V_Ventana* h = m_hover) {
        m_hover = nullptr;
        h->OnMouseLeave();
    }
}

bool V_Ventana::OnTecla(int32_t contexto, const CEventoEntrada& evento) {
    const std::vector<V_Ventana*> hijos = m_hijos;
    for (V_Ventana* h : hijos)
        if (IsHijo(h)) h->OnTecla(contexto, evento);
    return false;
}

void V_Ventana::CambiaHover(V_Ventana* nuevo) {
    if (nuevo == m_hover) return;
    V_Ventana* viejo = m_hover;
    m_hover = nuevo;
    if (viejo) viejo->OnMouseLeave();
    if (nuevo) nuevo->OnMouseEnter();
}

bool V_Ventana::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    const bool movido = m_sistema && m_sistema->IsRatonMovido();
    bool tomado = false;
    // While a child holds the keyboard focus, the mouse reaches nothing until it has moved once.
    if (!m_focoHijo || movido) {
        if (m_focoHijo) SetFoco(nullptr);
        CambiaHover(GetHijoEnPunto(evento.teclaX, evento.repeticionY));
        if (m_hover) tomado = m_hover->OnMouse(contexto, evento);
    }
    // movido was read before this event, so the move that sets the flag does not itself release
    // the focus.
    if (m_sistema && !movido && evento.codigo == EV_RATON_MOVER) m_sistema->SetRatonMovido();
    return tomado;
}

void V_Ventana::OnEvento(int32_t contexto, const CEventoEntrada& evento) {
    const std::vector<V_Ventana*> hijos = m_hijos;
    for (V_Ventana* h : hijos)
        if (IsHijo(h)) h->OnEvento(contexto, evento);
}

// With x = 10 and ancho = 5 the columns 10 to 14 are inside; a zero size takes no point.
bool V_Ventana::HitTest(int32_t x, int32_t y) const {
    return x >= m_rect.x && y >= m_rect.y && x - m_rect.x < m_rect.ancho && y - m_rect.y < m_rect.alto;
}

int32_t V_Ventana::AddHijo(V_Ventana* hijo) {
    if (!hijo || hijo == this) return 0;
    if (hijo->m_padre && hijo->m_padre != this) hijo->m_padre->RemoveHijo(hijo);
    if (!IsHijo(hijo)) {
        // Goes before the first higher id: among ids 1, 3, 3 a new 2 lands second and a new 3
        // last.
        auto pos =
            std::find_if(m_hijos.begin(), m_hijos.end(), [&](V_Ventana* h) { return h->m_id > hijo->m_id; });
        m_hijos.insert(pos, hijo);
    }
    hijo->SetPadre(this);
    return 0;
}

void V_Ventana::RemoveHijo(V_Ventana* hijo) {
    if (!hijo) return;
    if (hijo == m_hover) {
        m_hover = nullptr;
        hijo->OnMouseLeave();
    }
    if (hijo == m_focoHijo) m_focoHijo = nullptr;
    auto it = std::find(m_hijos.begin(), m_hijos.end(), hijo);
    if (it != m_hijos.end()) m_hijos.erase(it);
    if (hijo->m_padre == this) hijo->SetPadre(nullptr);
    // Uses this window's own m_sistema, since SetPadre has just cleared the child's.
    if (m_sistema) m_sistema->OlvidaVentana(hijo);
}

V_Ventana* V_Ventana::GetHijoEnPunto(int32_t x, int32_t y) const {
    for (auto it = m_hijos.rbegin(); it != m_hijos.rend(); ++it)
        if ((*it)->HitTest(x, y)) return *it;
    return nullptr;
}

bool V_Ventana::IsHijo(const V_Ventana* v) const {
    return v && std::find(m_hijos.begin(), m_hijos.end(), v) != m_hijos.end();
}

void V_Ventana::SetPadre(V_Ventana* padre) {
    m_padre = padre;
    m_sistema = padre ? padre->m_sistema : nullptr;
}

void V_Ventana::DrawHijos(CSuperficieDibujo* superficie) {
    const std::vector<V_Ventana*> hijos = m_hijos;
    for (V_Ventana* h : hijos)
        if (IsHijo(h)) h->Draw(superficie);
}

void V_Ventana::SetSistema(CSistemaVentanas* sistema) {
    m_sistema = sistema;
    for (V_Ventana* h : m_hijos)
        h->SetSistema(sistema);
}

void V_Ventana::UpdateHover(bool ratonDentro, int32_t x, int32_t y) {
    if (m_focoHijo || !ratonDentro) return;
    V_Ventana* h = GetHijoEnPunto(x, y);
    if (h != m_hover)
        CambiaHover(h);
    else if (h)
        h->OnRatonEncima();
}

// The window's own key comes first, then its children in id order, depth first, and the first
// match stops the search. Since -1 marks a window without a key, tecla must not be -1.
bool V_Ventana::FindTeclaAcceso(int32_t contexto, int32_t tecla) {
    if (m_teclaAcceso == tecla) {
        OnTeclaAcceso(contexto);
        return true;
    }
    const std::vector<V_Ventana*> hijos = m_hijos;
    for (V_Ventana* h : hijos)
        if (IsHijo(h) && h->FindTeclaAcceso(contexto, tecla)) return true;
    return false;
}

// A null or foreign window just clears the focus. Giving it again to the same child sends
// OnFocoOff and then OnFocoOn.
void V_Ventana::SetFoco(V_Ventana* hijo) {
    if (V_Ventana* viejo = m_focoHijo) {
        m_focoHijo = nullptr;
        viejo->OnFocoOff();
    }
    OnMouseLeave();
    if (IsHijo(hijo)) {
        m_focoHijo = hijo;
        hijo->OnFocoOn();
    }
}

bool V_Ventana::ClipSuperficie(CSuperficieDibujo& sub, const CSuperficieDibujo& superficie) const {
    return sub.SetSubSuperficie(superficie, m_rect) == 0;
}
