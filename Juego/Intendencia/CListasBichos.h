// The script's named unit lists ("LISTAS_BICHOS"): groups of units named once, whose members the
// conditions, the mission end and the interface count, place in zones and look inside containers.
#pragma once

#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Objetos/CBicho.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <string>
#include <vector>

// Declares a group of units known by name and the table through which groups are reached by index
// or by name. A group is filled first and started next; after a save is read, Restore takes the
// place of Start in finding the units. The queries are const and work on the references those
// calls left. The table answers null for an index or name without a valid group.
class CNodoEtiqueta;
class CBicho;
class CGestorZonasMapa;

class CListaBichos {
public:
    // The name is what is read and saved; the reference is found from it and can be null.
    struct CEntradaListaBichos {
        CRefBicho bicho;
        char nombreBicho[32] = {};
    };
    void Reset();
    void LoadNombres(const CNodoEtiqueta* nodo);
    void AddTodosLosAlemanes();
    void Start();
    void Restore();
    void OnMuerte(const CBicho* bicho);
    int32_t CuentaVivos(bool soloActivos) const;
    bool TodosEnZona(const CGestorZonasMapa& zonas, int32_t zona, bool soloVivos) const;
    bool TodosEnZonaSinMarca(const CGestorZonasMapa& zonas, int32_t zona, bool soloVivos) const;
    bool AlgunoEnZona(const CGestorZonasMapa& zonas, int32_t zona, bool soloVivos) const;
    bool AlgunoEnZonaSinMarca(const CGestorZonasMapa& zonas, int32_t zona, bool soloVivos) const;
    bool Contiene(const CBicho* bicho) const;
    bool ContieneContenedorDe(const CBicho* bicho) const;
    bool ContenidosEn(const CListaBichos& otra, bool todos) const;
    bool ContenidosEnTrasMeter(const CListaBichos& otra, const CBicho* objeto, const CBicho* contenedor,
                               bool todos) const;
    bool TienenItemDeTipo(int32_t tipo, bool todos) const;
    bool EnBicho(const CBicho* contenedor, bool todos) const;
    bool EnBichoOSonEl(const CBicho* contenedor, const CBicho* objeto, bool todos) const;
    void Serialize(CCursorGrabacion& c);
    int32_t GetNumEntradas() const { return int32_t(m_entradas.size()); }
    const std::vector<CEntradaListaBichos>& GetEntradas() const { return m_entradas; }

    bool inicializada = false;
    // Goes up as entries are added and down when a member dies, so it can be less than
    // GetNumEntradas.
    int32_t numMiembros = 0;
    // Set by Start; until then AddTodosLosAlemanes only raises pendienteAlemanes.
    bool resuelta = false;
    bool pendienteAlemanes = false;

private:
    void Resuelve();
    bool EnZona(const CGestorZonasMapa& zonas, int32_t zona, bool soloVivos, bool todos, bool sinMarca) const;
    std::vector<CEntradaListaBichos> m_entradas;
};

class CListasBichos {
public:
    struct CListaNombrada {
        CListaBichos lista;
        // False hides the list from GetLista and FindLista but keeps its slot, so the other
        // indices hold.
        bool valida = false;
        std::string nombre;
    };
    int32_t Init(const CNodoEtiqueta* nodo);
    void Free();
    void Start();
    void Restore();
    void OnMuerte(const CBicho* bicho);
    const CListaBichos* GetLista(int32_t indice) const;
    CListaBichos* GetLista(int32_t indice);
    // Exact, case-sensitive; the first valid list of that name; -1 when none.
    int32_t FindLista(const char* nombre) const;
    const CListaBichos* FindListaPorNombre(const char* nombre) const { return GetLista(FindLista(nombre)); }
    int32_t Serialize(CCursorGrabacion& c);

private:
    bool m_inicializada = false;
    std::vector<CListaNombrada> m_listas;
};
