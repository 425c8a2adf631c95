// The hidden units' list.
#include "Juego/UtilesCompor/Inventario/CListaEscondidos.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"

#include <algorithm>

namespace {
constexpr int32_t CAUSA_GENERICO = 20;
// The condition bit of a unit whose position changed outside its engine.
constexpr uint32_t CONDICION_MOVIDO = 0x2000;
} // namespace

int32_t CListaEscondidos::Init(CBicho* duenio) {
    m_dueno.Set(duenio);
    m_bInicializado = 1;
    return 0;
}

// Forgets the units without showing them or giving back their lists; SacaBicho does that for one
// unit. The owner reference is kept.
void CListaEscondidos::Free() {
    m_entradas.clear();
    m_bInicializado = 0;
    m_bRecorriendo = 0;
}

bool CListaEscondidos::Contains(const CBicho* unidad) const {
    // The null test matters because an entry's reference can give null, which a null argument
    // would otherwise match.
    return unidad && std::any_of(m_entradas.begin(), m_entradas.end(),
                                 [&](const auto& e) { return e->unidad.Get() == unidad; });
}

// Dead units and references that give null are not counted, though their entries still count
// towards MAX_ESCONDIDOS.
int32_t CListaEscondidos::GetNumVivos() const {
    int32_t n = 0;
    for (const auto& e : m_entradas)
        if (const CBicho* u = e->unidad.Get(); u && u->EstaVivo()) n++;
    return n;
}

// Refuses a null unit, one already inside, a full list, or any entry while an impact is being
// dealt out; the unit is then unchanged.
int32_t CListaEscondidos::EscondeBicho(CBicho* unidad) {
    if (!unidad || Contains(unidad) || m_bRecorriendo || int32_t(m_entradas.size()) >= MAX_ESCONDIDOS) return 1;
    auto e = std::make_unique<CEntradaEscondido>();
    e->unidad.Set(unidad);
    e->listas = SacaDeListas(unidad, MASCARA_ESCONDIDO);
    m_entradas.push_back(std::move(e));
    unidad->SetPintable(0);
    return 0;
}

int32_t CListaEscondidos::SacaBicho(CBicho* unidad, const CSitioSalida& sitio) {
    auto it = std::find_if(m_entradas.begin(), m_entradas.end(),
                           [&](const auto& e) { return unidad && e->unidad.Get() == unidad; });
    if (it == m_entradas.end()) return 1;
    // Copied out because erasing destroys the entry. A null or unlisted unit has already left with
    // 1.
    const uint16_t listas = (*it)->listas;
    m_entradas.erase(it);
    unidad->SetAngulo(sitio.angulo);
    unidad->Flags(9) |= CONDICION_MOVIDO;
    // Without a sector, or with a negative scene for it, the unit keeps its own scene.
    const int32_t escenario = sitio.sector ? GetServiciosMundo()->GetEscenarioSector(sitio.sector) : -1;
    unidad->SetPosicionYSector(escenario >= 0 ? escenario : unidad->GetEscenario(), sitio.pos, sitio.sector);
    unidad->SetPintable(1);
    // Last, so that the unit rejoins the lists already standing at the exit.
    VuelveAListas(unidad, listas);
    return 0;
}

void CListaEscondidos::ImpactaEscondidos(const CDatosImpacto& impacto) {
    // The loop below walks this copy, so it stays valid if handling a message takes a unit out of
    // m_entradas.
    std::vector<CBicho*> vivos;
    vivos.reserve(10);
    for (const auto& e : m_entradas)
        if (CBicho* u = e->unidad.Get(); u && u->EstaVivo()) vivos.push_back(u);
    if (vivos.empty()) return;
    // The living share the value in whole numbers: 100 among 3 gives 33 each and drops 1, and 2
    // among 3 gives 0, still sent. The empty test above also prevents a division by zero.
    const int32_t valor = impacto.causa.valor / int32_t(vivos.size());
    m_bRecorriendo = 1;
    for (CBicho* u : vivos) {
        CDatosImpacto copia = impacto;
        // Each unit gets a fresh cause with its share, so nothing of the original cause is passed
        // on.
        copia.causa = CCausaMuerte{};
        copia.causa.Set(CAUSA_GENERICO, valor, nullptr);
        plat::Traza("Escondite %s: el impacto alcanza a %s (%d)", m_dueno.Get() ? m_dueno.Get()->GetNombre() : "-",
                    u->GetNombre(), valor);
        u->RecibeMensaje(MSG_IMPACTO, &copia);
    }
    m_bRecorriendo = 0;
}

int32_t CListaEscondidos::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) Free();
    // Only a failed read empties the list; a failed write leaves it as it was.
    auto falla = [&] {
        if (!e) Free();
        return 1;
    };
    if (SerializeU8(e, &m_bInicializado, f) != 0 || m_bInicializado > 1) return falla();
    if (!m_bInicializado) return 0;
    if (SerializeRefBichoReferencia(e, &m_dueno, f) != 0) return falla();
    int32_t n = int32_t(m_entradas.size());
    if (SerializeI32(e, &n, f) != 0 || n < 0 || n > MAX_ESCONDIDOS) return falla();
    for (int32_t i = 0; i < n; i++) {
        if (!e) m_entradas.push_back(std::make_unique<CEntradaEscondido>());
        CEntradaEscondido& x = *m_entradas[size_t(i)];
        // The bits travel low byte first: 0x0123 goes as 0x23, 0x01 and is joined again below.
        uint8_t b[2] = {uint8_t(x.listas & 0xFF), uint8_t(x.listas >> 8)};
        if (SerializeRefBichoReferencia(e, &x.unidad, f) != 0 || SerializeDatos(f, e, b, 2) != 0) return falla();
        if (!e) {
            x.listas = uint16_t(b[0] | (b[1] << 8));
            // An entry whose unit cannot be found makes the whole read fail.
            if (!x.unidad.Get()) return falla();
        }
    }
    return 0;
}
