// The mission's notices: their ageing, their window on the mission's root and their drawing.
#include "Interfaz/Ventanas/CAvisosMision.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "Interfaz/Ventanas/V_Ventana.h"
#include "Plataforma/Traza.h"

// The notices' own window: it draws them, and forgets itself in them when the window it hangs from
// deletes it.
class CVentanaAvisosMision : public V_Ventana {
public:
    explicit CVentanaAvisosMision(CAvisosMision* avisos) : m_avisos(avisos) {}
    ~CVentanaAvisosMision() override {
        if (m_avisos) m_avisos->m_ventana = nullptr;
    }
    void Draw(CSuperficieDibujo* s) override {
        if (m_avisos) m_avisos->Draw(s);
    }
    // The notices take no click: the world under them keeps its mouse.
    bool HitTest(int32_t, int32_t) const override { return false; }
    CAvisosMision* m_avisos;
};

CAvisosMision::~CAvisosMision() {
    if (auto* v = static_cast<CVentanaAvisosMision*>(m_ventana)) {
        v->m_avisos = nullptr;
        delete v; // leaves the root window's list when attached
    }
}

void CAvisosMision::Add(const char* texto) {
    if (!texto || !*texto) return;
    CAviso a;
    for (const char* c = texto; *c; ++c)
        a.texto.push_back(char16_t(uint8_t(*c)));
    a.ticks = kTicksAviso;
    if (m_avisos.size() >= kMaxAvisos) m_avisos.erase(m_avisos.begin());
    m_avisos.push_back(std::move(a));
    plat::Traza("Interfaz: aviso en pantalla \"%s\"", texto);
}

void CAvisosMision::Clear() {
    m_avisos.clear();
}

bool CAvisosMision::IsAdjunta() const {
    return m_ventana && m_ventana->GetPadre();
}

void CAvisosMision::Update(V_Ventana* raiz) {
    for (CAviso& a : m_avisos)
        --a.ticks;
    std::erase_if(m_avisos, [](const CAviso& a) { return a.ticks <= 0; });
    if (!raiz) return;
    if (!m_ventana) {
        auto* v = new CVentanaAvisosMision(this);
        const CRectangulo vacio{0, 0, 0, 0};
        v->Create(ID_VENTANA, nullptr, &vacio);
        m_ventana = v;
    }
    const bool hija = m_ventana->GetPadre() == raiz;
    if (!m_avisos.empty() && !hija) {
        m_ventana->SetRect(raiz->GetRect());
        raiz->AddHijo(m_ventana);
    }
    if (m_avisos.empty() && hija) raiz->RemoveHijo(m_ventana);
}

void CAvisosMision::Draw(CSuperficieDibujo* superficie) const {
    const CFuente* fuente = g_pFuentes[FUENTE_MENU];
    if (!superficie || !fuente || !fuente->IsCargada() || m_avisos.empty()) return;
    const int32_t paso = fuente->GetAltoLinea() + 8;
    const int32_t x = superficie->GetClip().ancho / 2;
    int32_t y = 40 + paso / 2;
    for (const CAviso& a : m_avisos) {
        // The last second fades the notice out.
        const uint32_t alfa = a.ticks >= 25 ? 255u : uint32_t(a.ticks) * 10u;
        superficie->DrawTextoCentrado(fuente, x + 1, y + 1, alfa << 24, a.texto.c_str(), 7);
        superficie->DrawTextoCentrado(fuente, x, y, (alfa << 24) | 0xffd84au, a.texto.c_str(), 7);
        y += paso;
    }
}
