/*
 * Turns a mission's tag list into particle systems and steps them. Load frees the earlier set,
 * allocates one system per item and has LoadSistema fill each from its tags, with angles turned
 * into 32-bit binary ones on the way. The loaded flag is raised only after every item has been
 * read, and Update does nothing without it. A bad item therefore stops all the hoses, although the
 * allocated systems stay until the next Load or Free.
 */
#include "Juego/Efectos/CGestorMangueras.h"

#include <cmath>
#include <new>

#include "EngineGrafico/Efectos/CEmisorParticulas.h"
#include "Juego/Efectos/CSistemaParticulas.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

namespace {

// More hoses than any scenario could show: a longer list is refused rather than allocated.
constexpr int32_t MAX_SISTEMAS = 256, MAX_MANGUERAS = 64;
constexpr float PI = 3.14159265358979f;

// Degrees to a binary angle, truncated toward zero and wrapped to 32 bits.
uint32_t BinarioDeGrados(float grados) {
    // 90 degrees gives 1073741824, and both -90 and 270 give 3221225472. The step through a signed
    // 64-bit integer matters: converting a negative floating value straight to unsigned is
    // undefined.
    if (!std::isfinite(grados)) return 0;
    const double v = std::trunc(double(std::fmod(grados, 360.0f)) * 2147483648.0 / 180.0);
    return uint32_t(int64_t(v));
}

// A list of exactly three numbers into v.
bool Tres(const CNodoEtiqueta* n, float* v) {
    // On failure v may already hold some of the numbers, so callers must give it up. Values that
    // are not finite are refused before they reach a position.
    if (!n || n->IsValor() || n->GetNumItems() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        const CNodoEtiqueta* c = n->GetItem(i);
        if (!c) return false;
        v[i] = c->ToFloat();
        if (!std::isfinite(v[i])) return false;
    }
    return true;
}

} // namespace

// Constructor and destructor are defined here because the array's owner needs the full particle
// system type to delete it, and the header only declares that type.
CGestorMangueras::CGestorMangueras() = default;
CGestorMangueras::~CGestorMangueras() {
    Free();
}

// Does not look at the loaded flag, since LoadSistema needs the systems while Load is still
// running.
CSistemaParticulas* CGestorMangueras::GetSistema(int32_t i) const {
    return i >= 0 && i < m_num ? &m_sistemas[size_t(i)] : nullptr;
}

void CGestorMangueras::Free() {
    m_sistemas.reset();
    m_num = 0;
    m_bCargado = 0;
}

// The result is 0 even on failure, so IsCargado is what tells whether the hoses work. A missing or
// empty list counts as loaded with no systems.
int32_t CGestorMangueras::Load(const CNodoEtiqueta* lista, BuscaEscenario busca, void* contexto) {
    Free();
    const int32_t n = lista && !lista->IsValor() ? lista->GetNumItems() : 0;
    if (n > MAX_SISTEMAS) {
        plat::Traza("Mangueras: %d sistemas, mas de %d: ninguno funciona", n, MAX_SISTEMAS);
        return 0;
    }
    if (n > 0) {
        m_sistemas.reset(new (std::nothrow) CSistemaParticulas[size_t(n)]);
        if (!m_sistemas) return 0;
        // Set before the loop, because GetSistema checks its index against it.
        m_num = n;
    }
    for (int32_t i = 0; i < n; ++i)
        if (LoadSistema(lista->GetItem(i), i, busca, contexto) != 0) {
            plat::Traza("Mangueras: el sistema %d no se lee: ninguna manguera de la mision funciona", i);
            return 0;
        }
    m_bCargado = 1;
    if (n > 0) plat::Traza("Mangueras: %d sistemas", n);
    return 0;
}

int32_t CGestorMangueras::LoadSistema(const CNodoEtiqueta* item, int32_t indice, BuscaEscenario busca,
                                      void* contexto) {
    CSistemaParticulas* s = GetSistema(indice);
    if (!item || !s) return 1;
    char nombre[256] = {};
    int32_t aviso = 0;
    item->GetCadenaConAviso("ESC", nombre, sizeof nombre, &aviso, "");
    if (aviso) return 1;
    const int32_t escenario = busca ? busca(nombre, contexto) : -1;
    float pos[3];
    if (!Tres(item->GetHijo("POSVOL"), pos)) return 1;
    const uint32_t a = BinarioDeGrados(item->GetFloat("ANGVOL", 0.0f));
    const CNodoEtiqueta* mangueras = item->GetHijo("MANGUERAS");
    const int32_t n = mangueras && !mangueras->IsValor() ? mangueras->GetNumItems() : 0;
    if (n < 1 || n > MAX_MANGUERAS) return 1;
    if (escenario < 0) return 1;
    // A scenario that is not drawn here (a game without a screen) has nothing to show the jets in: the
    // item is read all the same, and its system stays empty.
    const bool dibujado = s->Init(escenario, pos, int32_t(a), uint32_t(n), 300.0f, 5.0f, 1, "MANGUERAS") == 0;
    // Each hose is checked even when nothing is drawn, so a bad item is refused with or without a
    // screen.
    for (int32_t j = 0; j < n; ++j) {
        const CNodoEtiqueta* m = mangueras->GetItem(j);
        float p[3];
        if (!m || !Tres(m->GetHijo("POS"), p)) return 1;
        const CNodoEtiqueta* tipo = m->GetHijo("TIPO");
        const int32_t clase = tipo ? GetParticleKindByName(tipo->ToCadenaPtr()) : 3;
        const float vel = m->GetFloat("VEL", 1.0f);
        if (!std::isfinite(vel)) return 1;
        // Adding the unsigned angles wraps at a full turn: 270 degrees plus 180 gives 1073741824,
        // which is 90.
        const int32_t angulo = int32_t(BinarioDeGrados(m->GetFloat("ANGREL", 0.0f)) + a);
        const float rad = float(angulo) * PI / 2147483648.0f;
        // The speed is the length of a horizontal direction: VEL 2 at 90 degrees gives about (0,
        // 2, 0).
        const float dir[3] = {vel * std::cos(rad), vel * std::sin(rad), 0.0f};
        if (dibujado) s->SetEmisor(uint32_t(j), clase, p, dir, 0, -1, 0);
    }
    return 0;
}

void CGestorMangueras::Update() {
    if (!m_bCargado) return;
    for (int32_t i = 0; i < m_num; ++i)
        m_sistemas[size_t(i)].Update();
}
