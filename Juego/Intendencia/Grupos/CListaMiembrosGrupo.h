// The members of a script group, each with its runner's status as the member reported it, and the
// questions the group, the built-in functions and the selection criteria ask of them.
#pragma once

#include "Juego/Contratos/ScriptMiembro.h"
#include "Juego/Intendencia/Grupos/CRefMiembro.h"

#include <cstdint>
#include <memory>
#include <vector>

class CNodoEtiqueta;
class CCursorGrabacion;
class CCriterioSeleccion;
class GrupoScript;

struct CMiembroGrupo {
    // The member's own record while the member lives; it dies with him.
    CEstadoEjecutor* Estado() const { return ref.GetObjeto() ? estado : nullptr; }

    CRefMiembro ref;
    CEstadoEjecutor* estado = nullptr; // the member's own record, not owned
    const CDefinicionScript* terminada = nullptr;
};

class CListaMiembrosGrupo {
public:
    void Init(GrupoScript* grupo);
    // Names with no entity in the world are left out.
    int32_t Load(const CNodoEtiqueta* nodo);
    void AddBicho(CBicho* bicho);
    void RemoveBicho(CBicho* bicho);
    void RefreshEstados();
    bool IsBicho(const CBicho* bicho) const { return IndiceDeBicho(bicho) >= 0; }
    bool Contains(const CRefMiembro& m) const;
    bool IsDisponible(int32_t i) const;
    int32_t IndiceDeBicho(const CBicho* bicho) const;
    int32_t IndiceDeObjeto(const CReceptorMensajes* objeto) const;
    bool IsObjetoDisponible(const CRefMiembro& m) const;
    const CRefMiembro* MasCercano(const float* punto) const;
    bool TodosMuertos() const;
    int32_t NumVivos() const;
    int32_t NumVivosSinMarca() const;
    int32_t Resolve(bool restaurando = false);
    // The selected members, in selection order.
    void SeleccionarMiembros(const CCriterioSeleccion* criterio, std::vector<CRefMiembro>& salida,
                             const CRefMiembro* unidad) const;
    int32_t Serialize(CCursorGrabacion& c);
    int32_t GetNum() const { return int32_t(m_miembros.size()); }
    CMiembroGrupo& Get(int32_t i) { return *m_miembros[size_t(i)]; }

private:
    bool Pasa(const CMiembroGrupo& m, const CCriterioSeleccion& c) const;
    bool m_cargada = false;
    int32_t m_capacidad = 0;
    std::vector<std::unique_ptr<CMiembroGrupo>> m_miembros;
    GrupoScript* m_grupo = nullptr;
};

// A reference to a member script: its group by name and its index there; none is a zero word.
void SerializaRefDefinicion(CCursorGrabacion& c, const CDefinicionScript** def);
