// The mesh drawing object of one model file: its data, its materials in the shared list, its pose, and
// its drawing through the device and in software.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "EngineGrafico/Mallas/CDatosMalla.h"

class CFichero;
class CGestorMateriales;
class CCurvasColor;
class IVistaMalla;
class CBufferVerticesMalla;
class CCapturaMalla;
class CCarasPartidas;
class CControlNodos;
class CPoseMalla;
struct CEstadoMalla;

constexpr uint32_t TAM_CABECERA_ABI = 40;
constexpr uint32_t TAM_MATERIAL_LARGO = 812;
constexpr uint32_t TAM_MATERIAL_CORTO = 46;

// Header flags.
constexpr uint32_t MALLA_SOLO_TRIANGULOS = 0x01;
constexpr uint32_t MALLA_MATERIAL_CORTO = 0x02;
constexpr uint32_t MALLA_CLAVE = 0x10;     // software drawing mode 16, alpha test on the device
constexpr uint32_t MALLA_ALFA = 0x20;      // alpha test on the device
constexpr uint32_t MALLA_ESTADOS_B = 0x40; // the second set of device state blocks

class CMallaGrafica {
public:
    CMallaGrafica();
    ~CMallaGrafica() { Free(); }
    CMallaGrafica(const CMallaGrafica&) = delete;
    CMallaGrafica& operator=(const CMallaGrafica&) = delete;

    void SetDatos(CDatosMalla* datos);
    void Free();
    // Material pixels and palettes, then every sub-mesh. 0 or an error code.
    int32_t LoadMateriales(const uint8_t* cabecera, CFichero* fichero);

    // Pose of every node (animations sampled and blended, parents composed before children).
    int32_t CalcPose(CEstadoMalla* estado, CPoseMalla* pose, CControlNodos* control, int32_t subMalla,
                     const float* referencia);

    // Device path.
    int32_t TransformarVertices(const CEstadoMalla* estado, const CPoseMalla* pose,
                                CBufferVerticesMalla* buffer, CBufferVerticesMalla* segundo, int32_t subMalla,
                                const IVistaMalla* vista, uint32_t giroVista, const float* referencia,
                                const IVistaMalla* vistaSombra, int32_t alturaEspejo);
    int32_t TransformarSombra(const CEstadoMalla* estado, const CPoseMalla* pose,
                              CBufferVerticesMalla* buffer, int32_t subMalla, const IVistaMalla* vista,
                              uint32_t giroVista);
    void FundidoAgua(uint32_t alturaAgua, const CPoseMalla* pose, CBufferVerticesMalla* buffer,
                     int32_t subMalla);
    // partidas (optional, on the three drawings below): pieces cut from the faces, drawn after them.
    int32_t DibujaTransformada(const CEstadoMalla* estado, CBufferVerticesMalla* buffer,
                               CBufferVerticesMalla* bufferSombra, int32_t subMalla, int32_t subMallaSombra,
                               CControlNodos* control, const float* offset,
                               const CCarasPartidas* partidas = nullptr);
    int32_t DibujaSinTransformar(const CEstadoMalla* estado, CBufferVerticesMalla* buffer,
                                 CBufferVerticesMalla* bufferSombra, int32_t subMalla, int32_t subMallaSombra,
                                 CControlNodos* control, uint32_t tinte,
                                 const CCarasPartidas* partidas = nullptr);
    int32_t DibujaSinTransformarSinSombra(const CEstadoMalla* estado, CBufferVerticesMalla* buffer,
                                          int32_t subMalla, CControlNodos* control, uint32_t tinte,
                                          const CCarasPartidas* partidas = nullptr);
    int32_t DibujaContorno(const CEstadoMalla* estado, CBufferVerticesMalla* buffer, int32_t subMalla,
                           CControlNodos* control, const float* offset);

    // Software path.
    // partidas: pieces cut from the sub-mesh's faces, given the same depth scale.
    int32_t ProyectaProfundidad(const float* minimo, const float* maximo, CBufferVerticesMalla* buffer,
                                int32_t subMalla, CCarasPartidas* partidas = nullptr);
    // The ground shadow's vertices take the farthest depth at ground height, so the model always covers
    // its own shadow and the capture reads them as shadow.
    int32_t ProyectaProfundidadSombra(CBufferVerticesMalla* buffer, int32_t subMalla);
    int32_t ProyectaProfundidadAgua(const float* minimo, const float* maximo, const CPoseMalla* pose,
                                    CBufferVerticesMalla* buffer, int32_t subMalla, uint32_t alturaAgua);
    int32_t DibujaSoftware(int32_t nivelLuz, const CEstadoMalla* estado, CBufferVerticesMalla* buffer,
                           CBufferVerticesMalla* bufferSombra, CCapturaMalla* captura, int32_t subMalla,
                           int32_t subMallaSombra, bool forzarDetalle, CControlNodos* control,
                           const CCarasPartidas* partidas = nullptr);

    CDatosMalla* GetDatos() const { return m_datos.get(); }
    CGestorMateriales* GetMateriales() const { return m_materiales; }
    const std::vector<int32_t>& GetTablaMateriales() const { return m_tablaMateriales; }
    uint32_t GetFlags() const { return m_flags; }

    uint32_t m_flags;
    float m_offsetPantalla[3];
    float m_reposoRaiz[3];
    float m_posicionRaiz[3];

private:
    friend class CLectorMalla;
    void DibujaCaras(const CEstadoMalla* estado, CBufferVerticesMalla* buffer, int32_t subMalla,
                     CControlNodos* control, const float* offset, bool transformada,
                     const CCarasPartidas* partidas);
    int32_t MaterialDe(const CEstadoMalla* estado, int32_t material) const;
    // The sub-mesh when it exists and is loaded, else null.
    const CSubMalla* SubMallaCargada(int32_t s) const;
    // Gives back the materials' uses this mesh counted.
    void SueltaMateriales();

    std::unique_ptr<CDatosMalla> m_datos;
    CGestorMateriales* m_materiales;
    std::vector<int32_t> m_tablaMateriales;
    uint32_t m_numRegistros;
    uint32_t m_numContados = 0; // the first records whose materials count this mesh among their users
    std::vector<uint8_t> m_registros;
    const CCurvasColor* m_curvas; // the world's four colour transforms, or null
};

// Reads the material records, the node table and the sub-mesh headers that follow the 40-byte header.
class CLectorMalla {
public:
    // 0, 2 without a stream, 3 without a mesh. curvas: the world's four colour transforms or null.
    int32_t Init(CFichero* fichero, CMallaGrafica* malla, const CCurvasColor* curvas, float escala,
                 bool normales);
    int32_t Read(const uint8_t* cabecera);

private:
    CFichero* m_fichero = nullptr;
    CMallaGrafica* m_malla = nullptr;
    const CCurvasColor* m_curvas = nullptr;
    float m_escala = 1.0f;
    bool m_normales = false;
};

// Live mesh data objects; the shared material list is cleared when the count drops to zero.
uint32_t GetNumDatosMallaVivos();
