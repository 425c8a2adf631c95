// The "REGLAS" section: rules of conditions and operations, evaluated once a tick in file order, and the
// list that owns them, passes them the script's notifications and events and saves them.
#pragma once

#include "Juego/Intendencia/CCondicionScript.h"
#include "Juego/Intendencia/COperacionScript.h"
#include "Juego/Intendencia/CondicionesGuion.h"

#include <cstdint>
#include <memory>
#include <vector>

class CReglaScript {
public:
    CReglaScript() { Free(); }
    void SetGuion(CSeccionesScript* guion) { m_pGuion = guion; }
    // 0 when the rule takes part; 1 when it is inactive (an unknown class, a parameter error, no
    // conditions or no operations), with a trace line and a load report item naming it.
    int32_t Load(const CNodoEtiqueta* nodo);
    void Free();
    void Start();
    // One evaluation a tick against the script's flags (null: none), read through the pass's view of
    // them, which it takes again after anything it calls out; true when the rule stopped.
    template <bool CON_FLAGS>
    bool Update(const CListaFlags* flags, CListaFlags::CVista& vista);
    void Apply();
    void OnEvento(uint32_t codigo);
    void OnMuerte(CBicho* bicho);
    void OnMeteObjeto(CBicho* objeto, CBicho* contenedor);
    void OnSacaObjeto(CBicho* objeto, CBicho* contenedor);
    void Restore();
    int32_t Serialize(CCursorGrabacion& c);

    bool IsActiva() const { return m_activa != 0; }
    bool IsCargada() const { return m_cargada != 0; }
    const char* GetNombre() const { return m_nombre; }
    int32_t GetEjecuciones() const { return m_ejecuciones; }
    int32_t GetVerdaderas() const { return m_verdaderas; }
    int32_t GetModo() const { return m_modo; }
    const std::vector<std::unique_ptr<CCondicionScript>>& GetCondiciones() const { return m_condiciones; }
    const std::vector<std::unique_ptr<COperacionScript>>& GetOperaciones() const { return m_operaciones; }

private:
    // Apply with the conditions that hold already counted.
    void Aplica(int32_t verdaderas);
    // Whether so many conditions holding make the rule hold (any one, or all of them).
    bool Cumple(int32_t verdaderas) const { return verdaderas >= m_umbral; }
    // The count that makes the rule hold, from its mode and its conditions, worked out whenever either
    // is set.
    void ArmaUmbral();
    int32_t LoadCondiciones(const CNodoEtiqueta* lista);
    int32_t LoadOperaciones(const CNodoEtiqueta* lista,
                            std::vector<std::unique_ptr<COperacionScript>>& destino);

    CSeccionesScript* m_pGuion = nullptr;
    uint8_t m_cargada = 0, m_primeraVez = 0, m_activa = 0;
    uint8_t m_sinOperacionesNo = 1; // with the count, whenever either is set
    int32_t m_modo = 1, m_verdaderas = 0, m_ejecuciones = 0;
    int32_t m_umbral = 0;
    char m_nombre[32] = {};
    std::vector<std::unique_ptr<CCondicionScript>> m_condiciones;
    std::vector<std::unique_ptr<COperacionScript>> m_operaciones;
    std::vector<std::unique_ptr<COperacionScript>> m_operacionesNo;
};

class CListaReglas {
public:
    void SetGuion(CSeccionesScript* guion) { m_pGuion = guion; }
    // Always 0: a rule that does not read stays in the list inactive and the rest read on.
    int32_t Load(const CNodoEtiqueta* nodo);
    void Free();
    void Start();
    void Update();
    // Every event of a mission comes here: inline, and a plain event condition hears it without a call.
    void OnEvento(uint32_t codigo) {
        if (HayOyentes()) OnEventoIndexado(codigo);
    }
    bool HayOyentes() const { return !m_oyentes.empty(); }
    // The same without the test: the table always has its slots, so it is safe with no listener too.
    void OnEventoIndexado(uint32_t codigo) {
        const CCubeta* c = BuscaCubeta(codigo);
        if (!c) return;
        if (c->num == 1) return c->unico->OyeEventoLlano();
        const COyente* o = c->oyentes;
        const uint32_t num = c->num & ~CCubeta::OTROS;
        if (!(num & CCubeta::GENERAL)) {
            for (const COyente* const fin = o + num; o != fin; ++o)
                o->evento->OyeEventoLlano();
            return;
        }
        const COyente* const fin = o + (num & ~CCubeta::GENERAL);
        for (; o != fin; ++o)
            if (o->evento)
                o->evento->OyeEvento();
            else
                o->condicion->OnEventoOyente(codigo, 0);
    }
    // The event's delivery when each of its listeners is a plain event condition (or it has none):
    // false, and nothing done, when one of them needs the general step or the code is one of the
    // others' (see SetCodigosOtros).
    bool OnEventoLlano(uint32_t codigo) {
        const CCubeta* c = BuscaCubeta(codigo);
        if (!c) return true;
        if (c->num == 1) {
            c->unico->OyeEventoLlano();
            return true;
        }
        if (c->num & (CCubeta::GENERAL | CCubeta::OTROS)) return false;
        const COyente* o = c->oyentes;
        const COyente* const fin = o + c->num;
        for (; o != fin; ++o)
            o->evento->OyeEventoLlano();
        return true;
    }
    // The codes that stages of the script besides the rules may hear, in any order: the index marks
    // them, so that the plain delivery leaves them to the general one. Indexed again only when they
    // changed.
    void SetCodigosOtros(const std::vector<uint32_t>& codigos);
    void OnMuerte(CBicho* bicho);
    void OnMeteObjeto(CBicho* objeto, CBicho* contenedor);
    void OnSacaObjeto(CBicho* objeto, CBicho* contenedor);
    void Restore();
    int32_t Serialize(CCursorGrabacion& c);
    int32_t GetNum() const { return int32_t(m_reglas.size()); }
    CReglaScript* Get(int32_t i) { return m_reglas[size_t(i)].get(); }

private:
    // Event listeners by code, in rule order and condition order within a rule: one flat array
    // grouped by code, and an open-addressed table of the codes (a power of two, at most a quarter full)
    // giving each code's run; an event reads one slot, seldom two.
    void IndexaOyentes();
    // A pass over the rules with the script's flags, or without them.
    template <bool CON_FLAGS>
    void UpdateReglas(const CListaFlags* flags);
    struct COyente {
        CCondicionScript* condicion;
        CondEvento* evento; // the same condition when it is a plain event condition
    };
    struct CCubeta {
        // Marks a run with a listener that is not a plain event condition.
        static constexpr uint32_t GENERAL = 1u << 31;
        // Marks a code that another stage may hear (the run may have no listener then).
        static constexpr uint32_t OTROS = 1u << 30;
        uint32_t codigo = 0;
        uint32_t num = 0; // its listeners, and the marks; 0: an empty slot
        union {
            const COyente* oyentes = nullptr; // the code's run in the listeners' array
            CondEvento* unico;                // a run of one plain event condition (num 1): itself
        };
    };
    uint32_t Cubeta(uint32_t codigo) const { return (codigo * 0x9E3779B1u) >> m_desplazamiento; }
    const CCubeta* BuscaCubeta(uint32_t codigo) const {
        const CCubeta* cubetas = m_cubetas.data();
        for (uint32_t h = Cubeta(codigo);; h = (h + 1) & m_mascara) {
            const CCubeta& c = cubetas[h];
            if (c.num == 0) return nullptr;
            if (c.codigo == codigo) return &c;
        }
    }

    CSeccionesScript* m_pGuion = nullptr;
    bool m_cargada = false;
    std::vector<std::unique_ptr<CReglaScript>> m_reglas;
    // Empties the index down to its smallest table: two empty slots.
    void VaciaIndice();
    std::vector<COyente> m_oyentes;
    std::vector<uint32_t> m_codigosOtros; // sorted, each once
    std::vector<CCubeta> m_cubetas = std::vector<CCubeta>(2);
    uint32_t m_desplazamiento = 31;
    uint32_t m_mascara = 1; // the table's size less one
};
