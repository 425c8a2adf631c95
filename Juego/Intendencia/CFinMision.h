// When and how a running mission ends: each tick it reads the VIP units, the escape zone and vehicle,
// the entities to eliminate and the script's abort and success flags, and raises one of twelve end
// kinds, which waits its delay and then asks the mission for its end screen.
#pragma once

#include "Juego/Intendencia/UtilesGuion.h"
#include "utils/Referencias/CReferencia.h"

#include <array>
#include <string>
#include <cstdint>
#include <vector>

class CNodoEtiqueta;
class CBicho;
class CSeccionesScript;

class CFinMision {
public:
    static constexpr int32_t NUM_TIPOS = 12;
    static constexpr int32_t MAX_ABORTADOS = 10;
    // Longest subtitle, in UTF-16 characters, that the completion summary holds.
    static constexpr size_t MAX_SUBTITULO = 31;

    struct CTipoFin {
        int32_t id, texto1, texto2, prioridad, forma, retardo;
        uint8_t encolable, unaVez, textoMision, lanzado;
    };

    void SetGuion(CSeccionesScript* guion) { m_pGuion = guion; }
    // Always 0. Unknown flags are index -1 (an abort pair skipped, a success flag counted as set),
    // an unknown zone -1, abort pairs past the tenth left out, a long subtitle cut in the summary;
    // each goes into the script's load report. A null node leaves the end switched off.
    int32_t Load(const CNodoEtiqueta* nodo);
    void Reset();
    void Free();
    int32_t ResolveNombres();
    void RelinkNombres();
    void OnBichoEliminado(CBicho* bicho);
    void Update();
    void RaiseResultado(int32_t codigo);
    void ShowResultado(int32_t indice);
    int32_t Serialize(CCursorGrabacion& c);

    int32_t GetEstado() const { return m_estado; }
    bool IsAbortado() const { return m_abortado != 0; }
    bool IsFracaso() const { return m_fracaso != 0; }
    bool IsDiferido() const { return m_hayDiferido != 0; }
    const CTipoFin& GetTipo(int32_t indice) const { return m_tipos[size_t(indice)]; }
    static int32_t FindIndice(int32_t codigo);
    // The current mission's catalogue entry: whether it allows the delayed notice, and its subtitle.
    static bool IsAvisoCompletaPermitido();
    static std::u16string GetSubtitulo();
    // The id of the last end applied, -1 while none.
    int32_t GetFinAplicado() const { return m_finAplicado; }

private:
    struct CObjetivoFin {
        CRefBicho bicho;
        char nombre[40] = {};
    };
    struct CVipFin {
        CRefBicho bicho;
        char nombre[40] = {};
        uint8_t tieneQueHuir = 0;
    };
    void EvalCondiciones();
    void EvalResultado();
    bool EnZona(const CBicho* bicho) const;
    bool ResuelveTodos(bool apaga);
    // True while a network end waits for every machine to reach it (asked of the session once).
    bool EsperaFinRed(int32_t indice);

    CSeccionesScript* m_pGuion = nullptr;
    uint8_t m_cargado = 0, m_hayVehiculoHuida = 0, m_objetivosEliminados = 0, m_hayDiferido = 0;
    int32_t m_prioridadDiferido = 0, m_cuentaDiferido = 0, m_zonaHuida = -1, m_indiceDiferido = -1;
    int32_t m_numEliminados = 0, m_flagConseguido = -1;
    std::array<int32_t, MAX_ABORTADOS> m_flagsAbortados{}, m_textosAbortados{};
    int32_t m_numAbortados = 0;
    int32_t m_estado = 1, m_indiceEspera = -1;
    uint8_t m_finRedPedido = 0, m_avisoVehiculoDado = 0, m_avisoVipDado = 0, m_avisoZonaArmado = 1;
    uint8_t m_vipsFueraDeJuego = 0, m_vipMuerto = 0, m_vehiculoDestruido = 0, m_algunVipFuera = 0;
    uint8_t m_todosVipFuera = 0, m_algunVipEnVehiculo = 0, m_todosVipEnVehiculo = 0, m_vehiculoEnZona = 0;
    uint8_t m_todosVipEnZona = 0, m_exitoPermitido = 0, m_abortado = 0, m_flagConseguidoPuesto = 0;
    uint8_t m_fracaso = 0, m_exitoLanzado = 0;
    std::vector<CObjetivoFin> m_objetivos;
    std::vector<CVipFin> m_vips;
    CRefBicho m_vehiculo;
    char m_nombreVehiculo[40] = {};
    std::vector<int32_t> m_cola;
    std::array<CTipoFin, NUM_TIPOS> m_tipos{};
    int32_t m_finAplicado = -1;
};
