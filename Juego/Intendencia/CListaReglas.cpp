// Rules: reading, evaluation and application, notifications and events, saved form.
#include "Juego/Intendencia/CListaReglas.h"

#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <algorithm>
#include <cstring>
#include <string>

// Puts the rule back to its defaults: "and" mode, the placeholder name and inactive. The script
// pointer is kept. The threshold is computed last because it depends on the mode and on the lists
// just emptied.
void CReglaScript::Free() {
    m_condiciones.clear();
    m_operaciones.clear();
    m_operacionesNo.clear();
    m_cargada = m_primeraVez = m_activa = 0;
    m_modo = 1;
    m_verdaderas = m_ejecuciones = 0;
    CopiaNombre(m_nombre, 32, "<SIN NOMBRE>");
    ArmaUmbral();
}

// Caches what the per-tick pass needs, so it must run again after any change to the mode, the
// conditions or the else operations. With three conditions the threshold is 1 for "or" and 3 for
// "and".
void CReglaScript::ArmaUmbral() {
    // All of them counts as at least all of them, as no more can hold; a mode neither "and" nor "or"
    // never holds.
    const int32_t n = int32_t(m_condiciones.size());
    m_umbral = m_modo == 0 ? 1 : m_modo == 1 ? n : INT32_MAX;
    m_sinOperacionesNo = m_operacionesNo.empty();
}

namespace {

// Reads one family of a rule's objects: each child is a list of a class name and its parameter node.
// The first object that does not exist or does not read ends the family with 1 and a load report
// item naming it.
template <class T, class Crea>
int32_t LeeObjetos(const CNodoEtiqueta* lista, std::vector<std::unique_ptr<T>>& destino, Crea crea,
                   CSeccionesScript* guion, const char* regla, const char* que) {
    // Returns 1 so that a failing step can report and leave the family in one statement.
    auto Avisa = [&](const char* clase, const char* motivo) {
        TrazaGuion("ERR: regla \"%s\": la %s %s %s", regla, que, clase, motivo);
        if (guion) guion->AvisaCarga(clase, (std::string(motivo) + "; la regla queda inactiva").c_str());
        return 1;
    };
    for (int i = 0; lista && i < lista->GetNumItems(); ++i) {
        const CNodoEtiqueta* hijo = lista->GetItem(i);
        // An entry without a class name is skipped and does not fail the rule.
        if (!hijo || hijo->GetNumItems() < 1) continue;
        char clase[40];
        hijo->GetItem(0)->ToCadena(clase, sizeof(clase));
        std::unique_ptr<T> o(crea(clase));
        if (!o) return Avisa(clase, "no existe");
        o->SetGuion(guion);
        // A class written without parameters gets a null node. On failure the objects read before
        // this one stay in the list; it is the caller that keeps the rule inactive.
        if (o->Load(hijo->GetNumItems() > 1 ? hijo->GetItem(1) : nullptr) != 0) return Avisa(clase, "no se lee");
        destino.push_back(std::move(o));
    }
    return 0;
}

} // namespace

int32_t CReglaScript::LoadCondiciones(const CNodoEtiqueta* lista) {
    return LeeObjetos(lista, m_condiciones, CreateCond, m_pGuion, m_nombre, "condicion");
}

int32_t CReglaScript::LoadOperaciones(const CNodoEtiqueta* lista,
                                      std::vector<std::unique_ptr<COperacionScript>>& destino) {
    return LeeObjetos(lista, destino, CreateOper, m_pGuion, m_nombre, "operacion");
}

// Returns 0 only when the rule ends up active. The families are read in order and the first
// failure skips the rest. Else operations are optional, but a rule needs at least one condition
// and one operation.
int32_t CReglaScript::Load(const CNodoEtiqueta* nodo) {
    Free();
    if (!nodo) return 1;
    nodo->GetCadena("NOMBRE", m_nombre, sizeof(m_nombre), "<SIN NOMBRE>");
    if (m_pGuion) m_pGuion->SetLugarCarga(m_nombre, true);
    char texto[100];
    nodo->GetCadena("TIPOANDOR", texto, 6, "");
    // Only the exact text "OR" changes the mode; anything else, or no text, keeps the "and" set by
    // Free.
    if (std::strcmp(texto, "OR") == 0) m_modo = 0;
    nodo->GetCadena("CUANDOEJECUTAR", texto, sizeof(texto), "");
    m_primeraVez = std::strcmp(texto, "SOLOLAPRIMERAVEZ") == 0;
    int32_t r = LoadCondiciones(nodo->GetHijo("CONDICIONES"));
    if (r == 0) r = LoadOperaciones(nodo->GetHijo("OPERACIONES"), m_operaciones);
    if (r == 0) r = LoadOperaciones(nodo->GetHijo("OPERACIONES_CUANDO_NO_SE_CUMPLE"), m_operacionesNo);
    m_cargada = r == 0;
    // Has to follow the three lists, since the threshold comes from how many conditions were read.
    ArmaUmbral();
    m_activa = r == 0 && !m_condiciones.empty() && !m_operaciones.empty();
    if (r == 0 && !m_activa) {
        TrazaGuion("ERR: regla \"%s\": necesita CONDICIONES y OPERACIONES", m_nombre);
        if (m_pGuion) m_pGuion->AvisaCarga(m_nombre, "sin CONDICIONES u OPERACIONES; la regla queda inactiva");
    }
    return m_activa ? 0 : 1;
}

void CReglaScript::Start() {
    if (!m_activa) return;
    // Names resolved now (script groups) report under this rule.
    if (m_pGuion) m_pGuion->SetLugarCarga(m_nombre, true);
    for (auto& c : m_condiciones)
        c->Start();
    for (auto& o : m_operaciones)
        o->Start();
    for (auto& o : m_operacionesNo)
        o->Start();
}

// Inline into the list's pass, which runs it for every active rule every tick.
template <bool CON_FLAGS>
[[gnu::always_inline]] inline bool CReglaScript::Update(const CListaFlags* flags, CListaFlags::CVista& vista) {
    // The conditions are counted as they are evaluated: one pass over them a tick. The commonest
    // classes are tested in place.
    int32_t verdaderas = 0;
    // There is no early exit, even when an "or" rule already holds: each condition has to get its
    // step this tick, and the full count is what is stored.
    for (auto& p : m_condiciones) {
        CCondicionScript& c = *p;
        // The path for conditions without a shortcut. The flag view is taken again after the
        // update, so that later conditions do not test through one taken before this code ran.
        auto General = [&c, flags, &vista] {
            c.Update();
            if constexpr (CON_FLAGS) vista = flags->GetVista();
            return c.Cumple();
        };
        bool cumple;
        // The step value is what makes the casts below valid: a condition may report an event or
        // flag step only if it really is of that class. Without a script there is no flag view, so
        // flag conditions take the general path.
        switch (c.GetPaso()) {
        case CCondicionScript::PASO_EVENTO_LLANO:
            cumple = c.PasoLlano(static_cast<CondEvento&>(c).TestEventoLlano());
            break;
        case CCondicionScript::PASO_FLAG_LLANO:
            if constexpr (CON_FLAGS)
                cumple = c.PasoLlano(static_cast<CondFlagIntendencia&>(c).TestFlags(vista));
            else
                cumple = General();
            break;
        case CCondicionScript::PASO_EVENTO:
            cumple = c.UpdateCon([&c] { return static_cast<CondEvento&>(c).TestEvento(); });
            break;
        case CCondicionScript::PASO_FLAG:
            if constexpr (CON_FLAGS)
                cumple = c.UpdateCon([&c, &vista] { return static_cast<CondFlagIntendencia&>(c).TestFlags(vista); });
            else
                cumple = General();
            break;
        default:
            cumple = General();
        }
        verdaderas += cumple ? 1 : 0;
    }
    // A rule that does not hold and has nothing to do then only keeps its count.
    if (!Cumple(verdaderas) && m_sinOperacionesNo) {
        m_verdaderas = verdaderas;
        return false;
    }
    Aplica(verdaderas);
    // The operations may have touched the flags, and the next rules of the same pass read through
    // this view.
    if constexpr (CON_FLAGS) vista = flags->GetVista();
    // The list calls this only on active rules, so true means that the rule stopped in this very
    // call and the event index must be rebuilt.
    return !m_activa;
}

// Applies the rule from the results its conditions already hold, without updating them first.
void CReglaScript::Apply() {
    if (!m_activa) return;
    int32_t verdaderas = 0;
    for (auto& c : m_condiciones)
        verdaderas += c->Cumple() ? 1 : 0;
    Aplica(verdaderas);
}

// Runs one of the two operation lists according to the count. A rule limited to the first time
// still runs its else operations on each tick until it holds once; only then does it stop for
// good.
void CReglaScript::Aplica(int32_t verdaderas) {
    m_verdaderas = verdaderas;
    if (!Cumple(verdaderas)) {
        for (auto& o : m_operacionesNo)
            o->Execute();
        return;
    }
    ++m_ejecuciones;
    TrazaGuion("regla \"%s\" se cumple (%d)", m_nombre, m_ejecuciones);
    for (auto& o : m_operaciones)
        o->Execute();
    // Cleared after the operations and not before, so the rule still counts as active while they
    // run and its conditions hear what they cause.
    if (m_primeraVez) m_activa = 0;
}

// Bypasses the list's index and hands the code to each condition, whether or not it listens for
// it.
void CReglaScript::OnEvento(uint32_t codigo) {
    if (!m_activa) return;
    for (auto& c : m_condiciones)
        c->OnEvento(codigo, 0);
}

void CReglaScript::OnMuerte(CBicho* bicho) {
    if (!m_activa) return;
    for (auto& c : m_condiciones)
        c->OnMuerte(bicho);
}

void CReglaScript::OnMeteObjeto(CBicho* objeto, CBicho* contenedor) {
    if (!m_activa) return;
    for (auto& c : m_condiciones)
        c->OnMeteObjeto(objeto, contenedor);
}

void CReglaScript::OnSacaObjeto(CBicho* objeto, CBicho* contenedor) {
    if (!m_activa) return;
    for (auto& c : m_condiciones)
        c->OnSacaObjeto(objeto, contenedor);
}

// Visits the families in the same order as Start. Pointers are not checked because a read leaves
// no null entries in the lists.
void CReglaScript::Restore() {
    if (!m_activa) return;
    for (auto& c : m_condiciones)
        c->Restore();
    for (auto& o : m_operaciones)
        o->Restore();
    for (auto& o : m_operacionesNo)
        o->Restore();
}

namespace {

// One family of a rule's objects: presence, then per place its class name and its own record.
template <class T, class Crea, class Nombre>
void SerializeObjetos(CCursorGrabacion& c, std::vector<std::unique_ptr<T>>& objetos, int32_t n,
                      CSeccionesScript* guion, Crea crea, Nombre nombre) {
    const bool hay = c.Presencia(!objetos.empty());
    if (!c.Escribe()) {
        objetos.clear();
        if (!hay || c.Fallo()) return;
        // Makes n null places, which the loop below then fills. The count was read earlier, in the
        // rule's header.
        objetos.resize(size_t(n));
    }
    for (auto& o : objetos) {
        // When reading, each place is still null, so the name starts empty and the cursor fills it
        // in.
        std::string clase = o ? nombre(o.get()) : "";
        c.Texto(clase);
        if (c.Fallo()) return;
        if (!c.Escribe()) {
            // An empty name stands for a place without an object and has no record after it. It
            // stays null here and the rule removes it once all three families are read.
            if (clase.empty()) continue;
            o.reset(crea(clase.c_str()));
            // No length is stored with an object, so the record of a class that cannot be created
            // cannot be skipped and the whole read fails.
            if (!o) return c.Falla();
            o->SetGuion(guion);
        }
        if (o && o->Serialize(c) != 0) return c.Falla();
    }
}

} // namespace

// The same code writes and reads, so the order of the calls is the saved layout. When reading, the
// three counts taken from the lists are overwritten by the stored ones, limited to 65536, and
// passed on to size the families.
int32_t CReglaScript::Serialize(CCursorGrabacion& c) {
    int32_t numCondiciones = int32_t(m_condiciones.size()), numOperaciones = int32_t(m_operaciones.size());
    int32_t numNo = int32_t(m_operacionesNo.size());
    c.U8(m_cargada);
    c.U8(m_primeraVez);
    c.U8(m_activa);
    c.Relleno(1);
    c.I32(m_modo);
    c.Cuenta(numCondiciones, 1 << 16);
    c.Cuenta(numOperaciones, 1 << 16);
    c.Cuenta(numNo, 1 << 16);
    c.I32(m_verdaderas);
    c.I32(m_ejecuciones);
    c.Nombre(m_nombre, 32);
    auto nombreCond = [](const CCondicionScript* o) {
        const char* n = GetNombreCond(o);
        return std::string(n ? n : "");
    };
    auto nombreOper = [](const COperacionScript* o) {
        const char* n = GetNombreOper(o);
        return std::string(n ? n : "");
    };
    SerializeObjetos(c, m_condiciones, numCondiciones, m_pGuion, CreateCond, nombreCond);
    SerializeObjetos(c, m_operaciones, numOperaciones, m_pGuion, CreateOper, nombreOper);
    SerializeObjetos(c, m_operacionesNo, numNo, m_pGuion, CreateOper, nombreOper);
    if (!c.Escribe() && !c.Fallo()) {
        // A rule never evaluates an empty place.
        std::erase(m_condiciones, nullptr);
        std::erase(m_operaciones, nullptr);
        std::erase(m_operacionesNo, nullptr);
        // An "and" rule with no conditions would have a threshold of 0 and hold on every tick, so
        // a rule left without conditions or operations is switched off.
        if (m_activa && (m_condiciones.empty() || m_operaciones.empty())) m_activa = 0;
        // The threshold is not saved, and it must be computed after the erasing: an "and" rule
        // with three places, one of them empty, needs 2 and not 3.
        ArmaUmbral();
    } else if (!c.Escribe()) {
        // A record that did not read whole leaves no empty place behind.
        Free();
    }
    return c.Resultado();
}

// A rule that fails to load is kept, inactive, so positions in the list still match the script.
// The index is built once, when all the rules are in place.
int32_t CListaReglas::Load(const CNodoEtiqueta* nodo) {
    Free();
    for (int i = 0; nodo && i < nodo->GetNumItems(); ++i) {
        auto regla = std::make_unique<CReglaScript>();
        regla->SetGuion(m_pGuion);
        regla->Load(nodo->GetItem(i));
        m_reglas.push_back(std::move(regla));
    }
    m_cargada = true;
    IndexaOyentes();
    return 0;
}

// This also forgets the others' codes. As Load begins here, SetCodigosOtros has to be called after
// loading, not before.
void CListaReglas::Free() {
    m_reglas.clear();
    m_codigosOtros.clear();
    VaciaIndice();
    m_cargada = false;
}

// Leaves two empty buckets instead of none, so a lookup always has one to read. A shift of 31
// keeps one bit of a 32-bit value, which matches a table of two and a mask of 1.
void CListaReglas::VaciaIndice() {
    m_oyentes.clear();
    m_cubetas.assign(2, CCubeta());
    m_desplazamiento = 31;
    m_mascara = 1;
}

// Builds a hash table from event code to the run of conditions listening for it, with collisions
// moved on to the next free bucket. It holds raw pointers to conditions owned by the rules, so it
// must be rebuilt or emptied whenever the rules are replaced.
void CListaReglas::IndexaOyentes() {
    VaciaIndice();
    struct CEntrada {
        uint32_t codigo;
        COyente oyente;
    };
    std::vector<CEntrada> entradas;
    std::vector<uint32_t> codigos;
    // Only active rules hear events, and a rule never becomes active again: the index leaves the
    // others out and is rebuilt when one stops.
    for (auto& r : m_reglas)
        for (auto& c : r->GetCondiciones()) {
            if (!r->IsActiva() || !c || !c->IsOyenteEventos()) continue;
            codigos.clear();
            c->GetCodigosEscuchados(codigos);
            // A condition that lists the same code twice gets a single entry, so it appears once
            // in that code's run.
            std::sort(codigos.begin(), codigos.end());
            codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
            // Set only for the event class; for other listeners it stays null, which later marks
            // their run as general.
            CondEvento* evento =
                c->GetClase() == CCondicionScript::CLASE_EVENTO ? static_cast<CondEvento*>(c.get()) : nullptr;
            for (uint32_t k : codigos)
                entradas.push_back({k, {c.get(), evento}});
        }
    if (entradas.empty() && m_codigosOtros.empty()) return;
    // Grouped by code, keeping rule and condition order within each code.
    std::stable_sort(entradas.begin(), entradas.end(),
                     [](const CEntrada& a, const CEntrada& b) { return a.codigo < b.codigo; });
    size_t distintos = 0;
    for (size_t i = 0; i < entradas.size(); ++i)
        distintos += i == 0 || entradas[i].codigo != entradas[i - 1].codigo;
    // The others' codes that no rule hears take slots of their own.
    std::vector<uint32_t> soloOtros;
    // A code that some rule also hears is not added here; its run gets the OTROS mark instead. The
    // search relies on the entries being sorted by code.
    for (uint32_t k : m_codigosOtros) {
        const auto e = std::lower_bound(entradas.begin(), entradas.end(), k,
                                        [](const CEntrada& a, uint32_t b) { return a.codigo < b; });
        if (e == entradas.end() || e->codigo != k) soloOtros.push_back(k);
    }
    distintos += soloOtros.size();
    // At least four buckets per distinct code keep collisions few and guarantee the free bucket
    // that ends each probe. Five codes need 20, so bits becomes 5: 32 buckets and a shift of 27.
    uint32_t bits = 1;
    while ((size_t(1) << bits) < 4 * distintos)
        ++bits;
    m_desplazamiento = 32 - bits;
    m_cubetas.assign(size_t(1) << bits, CCubeta());
    const uint32_t mascara = (1u << bits) - 1;
    m_mascara = mascara;
    m_oyentes.reserve(entradas.size());
    for (size_t i = 0; i < entradas.size(); ++i) {
        m_oyentes.push_back(entradas[i].oyente);
        if (i + 1 < entradas.size() && entradas[i + 1].codigo == entradas[i].codigo) continue;
        // The last listener of its code: the run ends here.
        uint32_t inicio = uint32_t(i);
        // Walks back to the first entry with this code. For the codes 7, 7, 9, the entry at i = 1
        // gives a run from 0 with num 2, and i = 2 gives a run from 2 with num 1.
        while (inicio > 0 && entradas[inicio - 1].codigo == entradas[i].codigo)
            --inicio;
        uint32_t h = Cubeta(entradas[i].codigo);
        // A num of 0 marks a free bucket, so whatever is stored must leave it nonzero; codes
        // without listeners do so through the OTROS mark.
        while (m_cubetas[h].num != 0)
            h = (h + 1) & mascara;
        uint32_t num = uint32_t(i + 1) - inicio;
        // One listener that is not a plain event condition is enough to mark the whole run as
        // general.
        for (size_t j = inicio; j <= i; ++j)
            if (!entradas[j].oyente.evento || !entradas[j].oyente.evento->IsOyenteLlano()) num |= CCubeta::GENERAL;
        if (std::binary_search(m_codigosOtros.begin(), m_codigosOtros.end(), entradas[i].codigo))
            num |= CCubeta::OTROS;
        // The array was reserved whole: a run's place does not move as the rest is added.
        CCubeta& c = m_cubetas[h];
        c.codigo = entradas[i].codigo;
        c.num = num;
        // The marks share this field with the count, so exactly 1 means a single plain event
        // condition and no others. Its pointer is then kept in the bucket itself, and it cannot be
        // null because a null one would have set the general mark.
        if (num == 1)
            c.unico = entradas[i].oyente.evento;
        else
            c.oyentes = m_oyentes.data() + inicio;
    }
    for (uint32_t k : soloOtros) {
        uint32_t h = Cubeta(k);
        while (m_cubetas[h].num != 0)
            h = (h + 1) & mascara;
        m_cubetas[h].codigo = k;
        m_cubetas[h].num = CCubeta::OTROS;
    }
}

// Sorting and removing repeats serves the binary search in the index, and also lets the same set
// in another order compare equal and skip the rebuild: {9, 7, 7} becomes {7, 9}.
void CListaReglas::SetCodigosOtros(const std::vector<uint32_t>& codigos) {
    std::vector<uint32_t> otros = codigos;
    std::sort(otros.begin(), otros.end());
    otros.erase(std::unique(otros.begin(), otros.end()), otros.end());
    if (otros == m_codigosOtros) return;
    m_codigosOtros = std::move(otros);
    IndexaOyentes();
}

void CListaReglas::Start() {
    for (auto& r : m_reglas)
        r->Start();
}

template <bool CON_FLAGS>
void CListaReglas::UpdateReglas(const CListaFlags* flags) {
    // One view serves the whole pass and is refreshed by the rules as they run, so a rule sees the
    // flags changed by earlier rules in the same tick.
    CListaFlags::CVista vista;
    if constexpr (CON_FLAGS) vista = flags->GetVista();
    for (auto& r : m_reglas)
        // Its events were still delivered while its operations ran; from now on they are not.
        if (r->IsActiva() && r->Update<CON_FLAGS>(flags, vista)) IndexaOyentes();
}

// The presence of a script is checked once per pass, and the template removes that test from the
// loop over the conditions.
void CListaReglas::Update() {
    if (m_pGuion)
        UpdateReglas<true>(&m_pGuion->GetFlags());
    else
        UpdateReglas<false>(nullptr);
}

// Goes to every rule without the index; inactive rules ignore it themselves.
void CListaReglas::OnMuerte(CBicho* bicho) {
    for (auto& r : m_reglas)
        r->OnMuerte(bicho);
}

void CListaReglas::OnMeteObjeto(CBicho* objeto, CBicho* contenedor) {
    for (auto& r : m_reglas)
        r->OnMeteObjeto(objeto, contenedor);
}

void CListaReglas::OnSacaObjeto(CBicho* objeto, CBicho* contenedor) {
    for (auto& r : m_reglas)
        r->OnSacaObjeto(objeto, contenedor);
}

void CListaReglas::Restore() {
    for (auto& r : m_reglas)
        r->Restore();
}

int32_t CListaReglas::Serialize(CCursorGrabacion& c) {
    int32_t n = GetNum();
    c.Bool(m_cargada);
    c.Relleno(3);
    c.Cuenta(n, 1 << 16);
    const bool hay = c.Presencia(!m_reglas.empty());
    if (!c.Escribe()) {
        m_reglas.clear();
        for (int32_t i = 0; hay && !c.Fallo() && i < n; ++i) {
            m_reglas.push_back(std::make_unique<CReglaScript>());
            // The script must be set before the rule reads itself, because the rule hands it to
            // each condition and operation it creates.
            m_reglas.back()->SetGuion(m_pGuion);
        }
    }
    for (auto& r : m_reglas)
        if (r->Serialize(c) != 0) break;
    // Done even after a failed read: the old rules are already gone, and the previous index would
    // still point to their conditions.
    if (!c.Escribe()) IndexaOyentes();
    return c.Resultado();
}
