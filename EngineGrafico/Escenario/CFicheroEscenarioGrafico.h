// Reader of a scenario graphic file: the header and camera records at load, then the scenery
// elements and, camera by camera, the mask groups of the elements.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"

class CEscenarioGrafico;

// One mask entry of a camera: the element it belongs to, its rectangle on the background and where
// its data lies in the camera's mask data.
struct CEntradaMascara {
    uint32_t elemento = 0;
    uint32_t reservado = 0;
    CRectangulo rect{0, 0, 0, 0};
    uint32_t offset = 0;
    uint32_t tam = 0; // including the 16-byte block in front of the data
};

// A camera record as the file gives it, with its entries and load state.
struct CRegistroCamaraFichero {
    float origen[2] = {};
    float yaw = 0.0f, pitch = 0.0f; // degrees
    uint32_t numEntradas = 0;
    uint32_t offsetEntradas = 0; // from the mask entry base
    uint32_t reservado[9] = {};  // words 7 to 10 and 13 to 15 as the version has them
    uint32_t offsetDatos = 0;    // from the mask data base
    uint32_t tamDatos = 0;
    std::vector<CEntradaMascara> entradas;
    uint32_t numGrupos = 0;
    uint8_t bCargada = 0, bPreparada = 0, bPartes = 0;
};

// Which optional fields a version has.
struct CFormatoVersion {
    bool bloque24, reservadoB, palabra8, delta, ordenado, palabra15;
};
// Null for an unknown version.
const CFormatoVersion* GetFormatoVersion(uint32_t version);

class CFicheroEscenarioGrafico {
public:
    static constexpr int32_t LONG_NOMBRE = 80;
    static constexpr uint32_t TAM_ENTRADA = 32, TAM_ELEMENTO = 28;

    CFicheroEscenarioGrafico() = default;
    ~CFicheroEscenarioGrafico() { FreeEscenario(); }
    CFicheroEscenarioGrafico(const CFicheroEscenarioGrafico&) = delete;
    CFicheroEscenarioGrafico& operator=(const CFicheroEscenarioGrafico&) = delete;

    // Header, camera records and mask entries; then the water overlay and the object file when
    // named. 0, or the failing reader's non-zero code.
    int32_t Load(CEscenarioGrafico* dueno, const char* nombre, const char* agua, const char* objetos);
    // The owner's cameras and scenery elements; 0, or 1 with everything built freed.
    int32_t BuildEscenario();
    int32_t PreloadCamara(int32_t i, bool mascaras);
    // The mask groups of camera i; remap gets, per entry, (group << 16) | index in group.
    int32_t LoadMascaras(int32_t i, std::vector<int32_t>& remap);
    int32_t ResetCamara(int32_t i);
    void LiberaMascaras(int32_t i);
    void LiberaAguaCamara(int32_t i);
    void FreeEscenario();

    int32_t GetVersion() const { return m_version; }
    uint8_t GetOrden() const { return m_orden; }
    uint32_t GetNumCamaras() const { return uint32_t(m_camaras.size()); }
    uint32_t GetNumElementos() const { return m_numElementos; }
    const CRegistroCamaraFichero& GetRegistro(uint32_t i) const { return m_camaras[i]; }
    bool IsConstruido() const { return (m_estado & 1) != 0; }
    const char* GetNombre() const { return m_nombre; }
    void SetNoche(bool noche) { m_bNoche = noche; }
    void MarcaPartes(int32_t i, bool calculadas) {
        if (i >= 0 && size_t(i) < m_camaras.size()) m_camaras[size_t(i)].bPartes = calculadas;
    }

    uint32_t reservados[4] = {};
    uint32_t reservadoB = 0, reservado11 = 0;

private:
    int32_t Falla(const char* motivo);

    int32_t m_version = -1;
    CEscenarioGrafico* m_dueno = nullptr;
    uint8_t m_orden = 1;
    uint32_t m_numElementos = 0;
    uint32_t m_offsetElementos = 0, m_baseEntradas = 0, m_baseDatos = 0, m_offsetFormas = 0;
    std::vector<CRegistroCamaraFichero> m_camaras;
    char m_nombre[LONG_NOMBRE] = {};
    uint32_t m_estado = 0;
    bool m_bNoche = false;
};
