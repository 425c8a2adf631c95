// The "REGLAS" section: rules of conditions and operations, evaluated once a tick in file order, and the
// list that owns them, passes them the script's notifications and events and saves them.
#pragma once

#include "Juego/Intendencia/CCondicionScript.h"
#include "Juego/Intendencia/COperacionScript.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CReglaScript {
public:
    CReglaScript() { Free(); }
    void SetGuion(CSeccionesScript* guion) { m_pGuion = guion; }
    // 0, or 1 with a trace line naming the rule and what failed; the rule is then inactive.
    int32_t Load(const CNodoEtiqueta* nodo);
    void Free();
    void Start();
    void Update();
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
    int32_t LoadCondiciones(const CNodoEtiqueta* lista);
    int32_t LoadOperaciones(const CNodoEtiqueta* lista,
                            std::vector<std::unique_ptr<COperacionScript>>& destino);

    CSeccionesScript* m_pGuion = nullptr;
    uint8_t m_cargada = 0, m_primeraVez = 0, m_activa = 0;
    int32_t m_modo = 1, m_verdaderas = 0, m_ejecuciones = 0;
    char m_nombre[32] = {};
    std::vector<std::unique_ptr<CCondicionScript>> m_condiciones;
    std::vector<std::unique_ptr<COperacionScript>> m_operaciones;
    std::vector<std::unique_ptr<COperacionScript>> m_operacionesNo;
};

class CListaReglas {
public:
    void SetGuion(CSeccionesScript* guion) { m_pGuion = guion; }
    // 0, or the first failing rule's answer (every rule is still read, so each error is traced).
    int32_t Load(const CNodoEtiqueta* nodo);
    void Free();
    void Start();
    void Update();
    void OnEvento(uint32_t codigo);
    void OnMuerte(CBicho* bicho);
    void OnMeteObjeto(CBicho* objeto, CBicho* contenedor);
    void OnSacaObjeto(CBicho* objeto, CBicho* contenedor);
    void Restore();
    int32_t Serialize(CCursorGrabacion& c);
    int32_t GetNum() const { return int32_t(m_reglas.size()); }
    CReglaScript* Get(int32_t i) { return m_reglas[size_t(i)].get(); }

private:
    // Event listeners by code, in rule order and condition order within a rule.
    void IndexaOyentes();
    struct COyente {
        CReglaScript* regla;
        CCondicionScript* condicion;
    };

    CSeccionesScript* m_pGuion = nullptr;
    bool m_cargada = false;
    std::vector<std::unique_ptr<CReglaScript>> m_reglas;
    std::unordered_map<uint32_t, std::vector<COyente>> m_oyentes;
};
