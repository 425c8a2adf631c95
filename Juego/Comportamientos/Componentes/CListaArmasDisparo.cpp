// The firing component's weapon list: the inventory walks, the usable items, the choice and the saved form.
#include "Juego/Comportamientos/Componentes/CListaArmasDisparo.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/UtilesCompor/Armas/CControladorArma.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <new>

// The row number is the use type. Anything outside 0 to 8 gets row 0, with no preference and no
// long range.
CUsoArma GetUsoPorTipo(int32_t tipoUso) {
    static const CUsoArma tabla[9] = {{0, 0, 0}, {1, 30, 0}, {2, 10, 0}, {3, 20, 0}, {4, 40, 1},
                                      {5, 5, 0}, {6, 30, 1}, {7, 30, 0}, {8, 20, 0}};
    return tipoUso >= 0 && tipoUso <= 8 ? tabla[tipoUso] : tabla[0];
}

// Only soldiers and patrolmen can use weapons here. For any other owner, or none, each object gets
// use type 0.
CUsoArma GetUsoArma(int32_t tipoObjeto, const CBicho* duenio) {
    if (!duenio || (duenio->GetTipoObjeto() != TPB_SOLDADO && duenio->GetTipoObjeto() != TPB_PATRULLERO))
        return GetUsoPorTipo(0);
    switch (tipoObjeto) {
    case TPB_METRALLETA:
        return GetUsoPorTipo(1);
    case TPB_PISTOLA:
        return GetUsoPorTipo(2);
    case TPB_RIFLECORTO:
        return GetUsoPorTipo(3);
    case TPB_RIFLE_FRANCO:
        return GetUsoPorTipo(4);
    case TPB_ARPON:
        return GetUsoPorTipo(5);
    case TPB_GRANADA_GRANADERO:
        return GetUsoPorTipo(6);
    case TPB_SUBFUSIL:
        return GetUsoPorTipo(8);
    default:
        return GetUsoPorTipo(0);
    }
}

const char* GetNombreUsoArma(int32_t tipoUso) {
    static const char* const nombres[9] = {
        "ninguna", "metralleta",    "pistola", "fusil corto", "fusil de francotirador",
        "arpon",   "lanzagranadas", "bazooka", "subfusil"};
    return tipoUso >= 0 && tipoUso <= 8 ? nombres[tipoUso] : nombres[0];
}

namespace {
bool IsObjetoArma(int32_t t) {
    return t == TPB_PISTOLA || t == TPB_RIFLECORTO || t == TPB_RIFLE_FRANCO || t == TPB_BAZOOKA ||
           t == TPB_METRALLETA || t == TPB_ARPON || t == TPB_GRANADA_GRANADERO || t == TPB_SUBFUSIL;
}

// The count is the first integer of the type data. No unit or no data reads as 0, so such a
// magazine is passed over as empty.
int32_t BalasCargador(const CBicho* b) {
    const auto* d = b ? static_cast<const int32_t*>(b->GetDatosTipo()) : nullptr;
    return d ? d[0] : 0;
}
} // namespace

// Entries.

CEntradaArma::CEntradaArma() = default;
// Destruye calls Free on the controller before its memory goes.
CEntradaArma::~CEntradaArma() {
    Destruye();
}

// Returns true when the entry ends up without a controller: a type outside 1 to 8, none created,
// or an Init that failed. RecorreArmas and SetArmaExtra ignore the result, so a listed weapon may
// have a null controller.
bool CEntradaArma::CreaControlador(int32_t tipo, CBicho* unidad) {
    if (controlador) controlador->Free();
    controlador.reset(tipo >= 1 && tipo <= 8 ? CreateControladorArma(tipo) : nullptr);
    if (controlador && controlador->Init(unidad) != 0) {
        controlador->Free();
        controlador.reset();
    }
    return !controlador;
}

// Leaves the entry blank but usable again; Serialize does this before it reads into one.
void CEntradaArma::Destruye() {
    if (controlador) controlador->Free();
    controlador.reset();
    valido = 0;
    sello = 0;
    duenio = objeto = nullptr;
    tipoUso = tipoObjeto = preferencia = 0;
    usaCargadores = largoAlcance = 0;
}

int32_t CEntradaArma::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) Destruye();
    if (SerializeU8(e, &valido, f) || valido > 1) return 1;
    if (!valido) return 0;
    // Whether a controller follows is part of the record, because an entry can exist without one.
    uint32_t hay = controlador ? 1 : 0;
    if (SerializeI32(e, &sello, f) || SerializeRefBicho(e, &duenio, f) || SerializeRefBicho(e, &objeto, f) ||
        SerializeI32(e, &tipoUso, f) || SerializeI32(e, &tipoObjeto, f) ||
        SerializeU8(e, &usaCargadores, f) || SerializeU8(e, &largoAlcance, f) ||
        SerializeI32(e, &preferencia, f) || SerializeU32(e, &hay, f))
        return 1;
    // The use type is checked before it is used to create the controller below.
    if (!e && (tipoUso < 0 || tipoUso > 8 || usaCargadores > 1 || largoAlcance > 1 || sello < 0)) return 1;
    if (!hay) return 0;
    if (!e) {
        // The controller must exist before its own state can be read into it. A record that
        // promises one which cannot be created fails the load.
        controlador.reset(CreateControladorArma(tipoUso));
        if (!controlador) return 1;
    }
    return controlador->Serialize(e, f) != 0 ? 1 : 0;
}

// The list.

bool CListaArmasDisparo::Init(CBicho* duenio) {
    // Empties both lists, while m_extra stays. The old items are not read before RehaceItems
    // replaces them below.
    Vacia();
    m_pDuenio = duenio;
    m_sello = 0;
    m_selloRefresco = 65535;
    bool cambio = false;
    // The single bar is deliberate: both walks must run even when the first one fails.
    const bool fallo = RecorreArmas(&cambio) | RecorreCargadores(&cambio);
    RehaceItems();
    m_selloRefresco = m_sello;
    m_bInicializada = fallo ? 0 : 1;
    // True means failure, as in Refresca and the walks.
    return fallo;
}

// Does nothing while the stamp matches the last refresh. The result tells of a failed walk, not of
// a change.
bool CListaArmasDisparo::Refresca(bool forzado) {
    if (!forzado && m_selloRefresco == m_sello) return false;
    bool cambio = false;
    const bool fallo = RecorreArmas(&cambio) | RecorreCargadores(&cambio);
    // A walk that drops an entry reports a change, so items pointing to it are rebuilt here before
    // anyone uses them.
    if (forzado || cambio) RehaceItems();
    m_selloRefresco = m_sello;
    return fallo;
}

// Mark and sweep: each weapon found in the inventory takes the new stamp, and entries left with an
// older one are erased. If A and B are listed and the inventory now holds A and C, then A is
// restamped, C is added and B goes. Known weapons keep their entry and so their controller.
bool CListaArmasDisparo::RecorreArmas(bool* cambio) {
    m_contador = SiguienteSello(m_contador);
    bool fallo = false;
    if (CContenedorItems* inv = m_pDuenio ? m_pDuenio->GetInventario() : nullptr) {
        for (const CEntradaItem* it : inv->GetLista()) {
            CBicho* o = it ? it->objeto : nullptr;
            if (!o || !IsObjetoArma(o->GetTipoObjeto())) continue;
            CEntradaArma* hallada = nullptr;
            for (auto& a : m_armas)
                if (a->objeto == o) {
                    hallada = a.get();
                    break;
                }
            if (hallada) {
                hallada->sello = m_contador;
                continue;
            }
            // A full list counts as a failure and ends the walk; the sweep below still runs.
            if (m_armas.size() >= size_t(MAX_ENTRADAS)) {
                fallo = true;
                break;
            }
            auto a = std::unique_ptr<CEntradaArma>(new (std::nothrow) CEntradaArma);
            if (!a) {
                fallo = true;
                break;
            }
            const CUsoArma uso = GetUsoArma(o->GetTipoObjeto(), m_pDuenio);
            a->valido = 1;
            a->duenio = m_pDuenio;
            a->objeto = o;
            a->tipoObjeto = o->GetTipoObjeto();
            a->tipoUso = uso.tipoUso;
            a->preferencia = uso.preferencia;
            a->largoAlcance = uso.largoAlcance;
            // The weapon is listed even if no controller comes out of this.
            a->CreaControlador(uso.tipoUso, m_pDuenio);
            a->sello = m_contador;
            m_armas.push_back(std::move(a));
            *cambio = true;
        }
    }
    const size_t antes = m_armas.size();
    // This destroys the entries, so pointers to them in m_items are stale until RehaceItems runs.
    std::erase_if(m_armas, [this](const std::unique_ptr<CEntradaArma>& a) { return a->sello != m_contador; });
    if (m_armas.size() != antes) *cambio = true;
    return fallo;
}

bool CListaArmasDisparo::RecorreCargadores(bool* cambio) {
    // Both walks advance the same counter, so weapons and magazines carry different stamps. Each
    // sweep looks only at its own list against the stamp just taken.
    m_contador = SiguienteSello(m_contador);
    bool fallo = false;
    if (CContenedorItems* inv = m_pDuenio ? m_pDuenio->GetInventario() : nullptr) {
        for (const CEntradaItem* it : inv->GetLista()) {
            CBicho* o = it ? it->objeto : nullptr;
            // The type is tested before the rounds, because only a magazine's type data is read as
            // a count. One that has run empty gets no stamp and drops out in the sweep.
            if (!o || o->GetTipoObjeto() != TPB_CARGADOR || BalasCargador(o) == 0) continue;
            CEntradaCargador* hallada = nullptr;
            for (auto& c : m_cargadores)
                if (c->objeto == o) {
                    hallada = c.get();
                    break;
                }
            if (hallada) {
                hallada->sello = m_contador;
                continue;
            }
            if (m_cargadores.size() >= size_t(MAX_ENTRADAS)) {
                fallo = true;
                break;
            }
            auto c = std::unique_ptr<CEntradaCargador>(new (std::nothrow) CEntradaCargador);
            if (!c) {
                fallo = true;
                break;
            }
            c->valido = 1;
            c->duenio = m_pDuenio;
            c->objeto = o;
            c->sello = m_contador;
            m_cargadores.push_back(std::move(c));
            *cambio = true;
        }
    }
    const size_t antes = m_cargadores.size();
    std::erase_if(m_cargadores,
                  [this](const std::unique_ptr<CEntradaCargador>& c) { return c->sello != m_contador; });
    if (m_cargadores.size() != antes) *cambio = true;
    return fallo;
}

// Items hold plain pointers to entries the lists own, so they must be rebuilt after any removal.
// They start without a magazine, and the extra weapon goes last, so an inventory weapon of equal
// preference wins over it.
void CListaArmasDisparo::RehaceItems() {
    m_items.clear();
    for (auto& a : m_armas)
        m_items.push_back({a.get(), nullptr});
    if (m_extra.valido && m_extra.tipoUso != 0) m_items.push_back({&m_extra, nullptr});
}

int32_t CListaArmasDisparo::SetArmaExtra(int32_t tipoObjeto, CBicho* unidad) {
    const CUsoArma uso = GetUsoArma(tipoObjeto, unidad);
    m_extra.valido = 1;
    // No object stands behind this weapon; the null is also how GetReferencias and the saved form
    // mark it.
    m_extra.objeto = nullptr;
    m_extra.duenio = unidad;
    m_extra.tipoObjeto = tipoObjeto;
    m_extra.tipoUso = uso.tipoUso;
    m_extra.preferencia = uso.preferencia;
    m_extra.largoAlcance = uso.largoAlcance;
    m_extra.usaCargadores = 0;
    m_extra.CreaControlador(uso.tipoUso, unidad);
    bool cambio = false;
    // The walks use the list's own owner, not the unit passed in, and their results do not affect
    // the return value.
    RecorreArmas(&cambio);
    RecorreCargadores(&cambio);
    RehaceItems();
    m_selloRefresco = m_sello;
    return 0;
}

// The comparison is strict, so on equal preference the earlier item wins: a machine gun and a
// grenade launcher both have 30, and the first listed is taken. An empty list returns false and
// leaves the output untouched.
bool CListaArmasDisparo::GetMejor(CArmaUsable* salida) const {
    const CArmaUsable* mejor = nullptr;
    for (const CArmaUsable& i : m_items)
        if (!mejor || i.arma->preferencia > mejor->arma->preferencia) mejor = &i;
    if (mejor && salida) *salida = *mejor;
    return mejor != nullptr;
}

// Same choice within one range class. Of the types in the table only 4 and 6 are long range, with
// 40 against 30, so the sniper rifle beats the launcher.
bool CListaArmasDisparo::GetMejorDeAlcance(bool largo, CArmaUsable* salida) const {
    const CArmaUsable* mejor = nullptr;
    for (const CArmaUsable& i : m_items)
        if ((i.arma->largoAlcance != 0) == largo &&
            (!mejor || i.arma->preferencia > mejor->arma->preferencia))
            mejor = &i;
    if (mejor && salida) *salida = *mejor;
    return mejor != nullptr;
}

// Takes the first match in list order, whatever the preference.
bool CListaArmasDisparo::FindPorUso(int32_t tipoUso, CArmaUsable* salida) const {
    for (const CArmaUsable& i : m_items)
        if (i.arma->tipoUso == tipoUso) {
            if (salida) *salida = i;
            return true;
        }
    return false;
}

bool CListaArmasDisparo::Contiene(const CArmaUsable& item) const {
    for (const CArmaUsable& i : m_items)
        if (i == item) return true;
    return false;
}

// Names an item by its objects instead of entry pointers, which do not outlive a rebuilt list.
// refs must have room for four: magazine object and owner, then weapon object and owner.
void CListaArmasDisparo::GetReferencias(const CArmaUsable& item, CBicho** refs) const {
    refs[0] = item.cargador ? item.cargador->objeto : nullptr;
    refs[1] = item.cargador ? item.cargador->duenio : nullptr;
    refs[2] = item.arma ? item.arma->objeto : nullptr;
    refs[3] = item.arma ? item.arma->duenio : nullptr;
}

bool CListaArmasDisparo::FindPorReferencias(CBicho* const* refs, CArmaUsable* salida) const {
    for (const CArmaUsable& i : m_items) {
        // A null weapon object stands for the extra weapon, which has none.
        const bool arma =
            refs[2] ? (i.arma->objeto == refs[2] && i.arma->duenio == refs[3]) : i.arma == &m_extra;
        if (!arma) continue;
        CEntradaCargador* c = nullptr;
        for (auto& x : m_cargadores)
            if (x->objeto == refs[0] && x->duenio == refs[1]) {
                c = x.get();
                break;
            }
        // A magazine no longer listed leaves c null, and that matches only an item without a
        // magazine.
        if (i.cargador != c) continue;
        if (salida) *salida = i;
        return true;
    }
    return false;
}

// Leaves m_items pointing to destroyed entries, so each caller clears or rebuilds the items right
// after.
void CListaArmasDisparo::Vacia() {
    m_armas.clear();
    m_cargadores.clear();
    m_bInicializada = 0;
}

// The owner and the stamps stay; Clear resets those.
void CListaArmasDisparo::Free() {
    Vacia();
    m_extra.Destruye();
    m_items.clear();
}

void CListaArmasDisparo::Clear() {
    // This differs from the 0 given to m_sello below, so the next Refresca does its walk instead
    // of returning early.
    m_selloRefresco = 65535;
    m_bInicializada = 0;
    m_pDuenio = nullptr;
    m_sello = 0;
}

int32_t CListaArmasDisparo::Serialize(int32_t e, CFlujoGrabacion* f) {
    // A failure, in writing as in reading, leaves no half-filled list behind.
    auto falla = [this] {
        Vacia();
        m_items.clear();
        return 1;
    };
    if (!e) {
        Clear();
        Free();
    }
    if (SerializeU8(e, &m_bInicializada, f) || m_bInicializada > 1) return falla();
    if (!m_bInicializada) return 0;
    if (SerializeRefBicho(e, &m_pDuenio, f) || SerializeI32(e, &m_sello, f) ||
        SerializeI32(e, &m_selloRefresco, f) || SerializeI32(e, &m_contador, f) || m_extra.Serialize(e, f))
        return falla();
    if (!e && (m_sello < 0 || m_selloRefresco < 0 || m_contador < 0)) {
        plat::Traza("Armas: sellos %d, %d y %d de la partida fuera de rango", m_sello, m_selloRefresco, m_contador);
        return falla();
    }
    int32_t n = int32_t(m_armas.size());
    // The count is checked before anything is allocated, so a bad record cannot make the list grow
    // past its limit.
    if (SerializeI32(e, &n, f) || n < 0 || n > MAX_ENTRADAS) return falla();
    for (int32_t i = 0; i < n; i++) {
        if (!e) m_armas.push_back(std::make_unique<CEntradaArma>());
        // Blank entries are refused: a listed weapon must be valid.
        if (m_armas[size_t(i)]->Serialize(e, f) || !m_armas[size_t(i)]->valido) return falla();
    }
    n = int32_t(m_cargadores.size());
    if (SerializeI32(e, &n, f) || n < 0 || n > MAX_ENTRADAS) return falla();
    for (int32_t i = 0; i < n; i++) {
        if (!e) m_cargadores.push_back(std::make_unique<CEntradaCargador>());
        CEntradaCargador& c = *m_cargadores[size_t(i)];
        if (SerializeU8(e, &c.valido, f) || c.valido != 1 || SerializeRefBicho(e, &c.duenio, f) ||
            SerializeRefBicho(e, &c.objeto, f) || SerializeI32(e, &c.sello, f) || c.sello < 0)
            return falla();
    }
    // The items go out as they are: a refresh here could name entries the record above does not hold.
    n = int32_t(m_items.size());
    // One more than the entry limit, since the extra weapon can follow a full list.
    if (SerializeI32(e, &n, f) || n < 0 || n > MAX_ENTRADAS + 1) return falla();
    if (!e) m_items.clear();
    for (int32_t i = 0; i < n; i++) {
        CBicho* refs[4] = {};
        // GetReferencias gives the magazine first, while the record puts the weapon first, so the
        // four are reordered here.
        if (e) {
            CBicho* r[4];
            GetReferencias(m_items[size_t(i)], r);
            refs[0] = r[3], refs[1] = r[2], refs[2] = r[0], refs[3] = r[1];
        }
        for (CBicho*& r : refs)
            if (SerializeRefBicho(e, &r, f)) return falla();
        if (e) continue;
        // Written as weapon owner, weapon object, magazine object, magazine owner.
        CArmaUsable item;
        // No weapon object means the extra weapon. Others are looked up among the entries read
        // above, which is why the items come last in the record.
        if (!refs[1]) {
            item.arma = &m_extra;
        } else {
            for (auto& a : m_armas)
                if (a->objeto == refs[1] && a->duenio == refs[0]) {
                    item.arma = a.get();
                    break;
                }
        }
        // A magazine that is not found leaves the item without one and the load goes on; a weapon
        // that is not found fails it below.
        for (auto& c : m_cargadores)
            if (c->objeto == refs[2] && c->duenio == refs[3]) {
                item.cargador = c.get();
                break;
            }
        if (!item.arma || (item.arma == &m_extra && !m_extra.valido)) {
            plat::Traza("Armas: un arma usable de la partida no esta en la lista");
            return falla();
        }
        m_items.push_back(item);
    }
    return 0;
}
