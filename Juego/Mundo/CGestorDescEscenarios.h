// The world's scenario descriptions, one per scenario and in the scenarios' order (description i
// belongs to scenario i), with their per-frame step and the dynamic loading of 3D scenes.
#pragma once

#include "utils/Contenedores/CLista.h"

#include <cstdint>
#include <memory>

class CNodoEtiqueta;
class CDescripcionEscenario;
class CArrayEscenarios;
class CEscenario;
class CBicho;
class CFlujoGrabacion;
class CFuenteMosaico;

class CGestorDescEscenarios {
public:
    static constexpr int TAM_NOMBRE_FONDO = 16;

    struct CBichoSeguido {
        CBicho* bicho;
        int32_t escenario;
        int32_t escenarioContenedor;
    };

    CGestorDescEscenarios();
    ~CGestorDescEscenarios();
    CGestorDescEscenarios(const CGestorDescEscenarios&) = delete;
    CGestorDescEscenarios& operator=(const CGestorDescEscenarios&) = delete;

    // The scenarios whose heights the water default reads; may be null.
    void SetEscenarios(const CArrayEscenarios* escenarios) { m_escenarios = escenarios; }
    // Reads one description per item of the lists, in their order (the mission's own list first, then
    // the base mission's), so that the order matches the scenario set. 0 on success.
    int32_t Load(const CNodoEtiqueta* nodoMundo, const CNodoEtiqueta* listaMision,
                 const CNodoEtiqueta* listaBase, const char* carpeta, int32_t modoVisual,
                 const CNodoEtiqueta* especial);
    void Init();
    void Free();
    void FreeSiCargado();
    bool IsCargado() const { return m_bCargado; }
    void RecreateRecursos();
    // The manager's saved form with every description. Reading replaces the descriptions with the
    // saved ones; the graphic scenarios and grid lines of the ones replaced carry over. A failed read
    // frees the manager. 0 on success.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    void Update();
    void CollectVisibles();
    void PreparaDibujo();
    void FinDibujo();

    int32_t GetNumDescripciones() const { return m_num; }
    CDescripcionEscenario* GetDescripcion(int32_t i) const;
    int32_t FindEscenario(const char* nombre) const;
    CDescripcionEscenario* GetDescripcionPorNombre(const char* nombre) const;
    bool GetAnimacionesTambaleo(int32_t i) const;
    int32_t GetDestinoBuceo(int32_t i) const;
    int32_t GetDestinoSalidaBuceo(int32_t i) const;
    // Diving zone k of description i: its zone (-1 for a bad i, 0 for a k beyond the count) and its
    // destination (0 when either is out of range).
    int32_t GetNumZonasBuceo(int32_t i) const;
    int32_t GetZonaBuceo(int32_t i, int32_t k) const;
    int32_t GetDestinoZonaBuceo(int32_t i, int32_t k) const;
    // The scenario of description i, null when the world has none.
    CEscenario* GetEscenario(int32_t i) const;
    int32_t GetModoVisual() const { return m_modoVisual; }
    float GetAlturaMaxima(int32_t i) const;
    const char* GetNombreFondo(int32_t i) const;
    void SetRefresco() { m_refresco = 1; }

    // The one streamed-background reader of every scenario, started on first use: the threaded reader,
    // or the inert one when the configuration switches "CARGADINAMICA" off. Null when the threaded reader
    // cannot start. It lives until the manager is freed, after the descriptions and their views.
    CFuenteMosaico* GetLectorFondo();

    void AddBichoSeguido(CBicho* bicho);
    void ReleaseUso(int32_t i);

private:
    int32_t SerializeSeguidos(int32_t e, CFlujoGrabacion* f);
    int32_t SerializeCargaDinamica(int32_t e, CFlujoGrabacion* f);
    int32_t SerializeDescripciones(int32_t e, CFlujoGrabacion* f);
    int32_t RestoreEnlaces(CDescripcionEscenario* anteriores, int32_t numAnteriores);
    int32_t LoadNombres(const CNodoEtiqueta* const* listas, int numListas);
    int32_t LoadDescripciones(const CNodoEtiqueta* const* listas, int numListas,
                              const CNodoEtiqueta* especial);

    bool m_bCargado = false;
    CDescripcionEscenario* m_descripciones = nullptr;
    int32_t m_num = 0;
    uint8_t m_refresco = 1;
    char* m_carpeta = nullptr;
    char (*m_nombresFondo)[TAM_NOMBRE_FONDO] = nullptr;
    CLista<CBichoSeguido*> m_seguidos;
    int32_t m_modoVisual = 0;
    int32_t m_retardoDescarga = 1;
    const CArrayEscenarios* m_escenarios = nullptr;
    std::unique_ptr<CFuenteMosaico> m_lectorFondo;
};
