// Mesh data: the node hierarchy, the sub-meshes with their vertices and faces, and what is derived from
// them at load (unique corners for the device, face adjacency, normals); the vector helpers.
#pragma once

#include <cstdint>
#include <vector>

#include "EngineGrafico/Mallas/CCaraMalla.h"

class CFichero;
class CGestorMateriales;

constexpr uint32_t MAX_NODOS_MALLA = 64; // node masks are 64 bits
constexpr uint32_t MAX_CARAS_SUBMALLA = 21845;
constexpr uint32_t MAX_ESQUINAS_UNICAS = 65535;
constexpr uint32_t MAX_MATERIALES_SUBMALLA = 256;
constexpr uint32_t TAM_REGISTRO_NODO = 52;
constexpr uint32_t TAM_CABECERA_SUBMALLA = 42;
constexpr uint32_t LONGITUD_NOMBRE_MALLA = 32;
// The z a transform gives a vertex it leaves out of drawing.
constexpr float Z_EXCLUIDO = -65536.0f;

// Node flags.
constexpr uint32_t NODO_GIRA_SOLO_X = 1;
constexpr uint32_t NODO_HACIA_PANTALLA = 2;

struct CNodoMalla {
    float reposo[3];
    uint32_t flags;
    int32_t padre; // -1 for a root; always below the node's own index
    char nombre[LONGITUD_NOMBRE_MALLA + 1];
};

struct CCabeceraSubMalla {
    uint16_t numVertices, numCaras, numEsquinas;
    char nombre[LONGITUD_NOMBRE_MALLA + 1];
    uint32_t offset; // absolute position of the data block in the file
};

struct CSubMalla {
    int16_t usuarios = 0;
    uint16_t flags = 0; // bit 0: loaded
    std::vector<CCaraMalla> caras;
    std::vector<float> posiciones; // 3 per vertex, already scaled
    std::vector<float> normales;   // 3 per vertex, only with normals
    std::vector<uint32_t> rangos;  // first and end vertex per node
    CAlmacenEsquinas almacen;
    // Derived at load.
    std::vector<uint16_t> verticesUnicos; // vertex of each unique corner
    std::vector<float> coordenadasUnicas; // normalized (u, v) of each unique corner
    std::vector<uint16_t> mapaEsquinas;   // unique corner of corners 0-2, per face
    std::vector<int16_t> adyacencia;      // neighbour across edges 0-1, 1-2, 2-0, per face; -1 none
    std::vector<uint16_t> materiales;     // distinct material indices, in order of first use

    bool IsCargada() const { return (flags & 1) != 0; }
    uint32_t GetNumVertices() const { return uint32_t(posiciones.size() / 3); }
};

// Error codes of the loaders.
enum ErrorMalla : int32_t {
    MALLA_OK = 0,
    MALLA_ERROR_LECTURA = 1,
    MALLA_SIN_FICHERO = 2,
    MALLA_SIN_MALLA = 3,
    MALLA_SIN_MEMORIA = 6,
    MALLA_CARA_MAL = 8,
    MALLA_DATOS_MAL = 9, // counts, indices or limits the loader does not accept
};

class CDatosMalla {
public:
    CDatosMalla() = default;
    ~CDatosMalla() { Free(); }
    CDatosMalla(const CDatosMalla&) = delete;
    CDatosMalla& operator=(const CDatosMalla&) = delete;

    // Reads the node records and the sub-mesh headers that follow the material records; the header is
    // the file's 40 bytes.
    int32_t Load(const uint8_t* cabecera, CFichero* fichero, float escala, bool normales);
    void Free();
    // Loads (or gains a user of) one sub-mesh. tabla maps the file's material record index to the list.
    int32_t LoadSubMalla(uint32_t s, const int32_t* tabla, uint32_t numRegistros,
                         CGestorMateriales* materiales, CFichero* fichero);
    void CalcNormales(uint32_t s);
    int32_t FindNodo(const char* nombre) const;
    int32_t FindMalla(const char* nombre) const;

    uint32_t GetNumNodos() const { return uint32_t(m_nodos.size()); }
    uint32_t GetNumSubMallas() const { return uint32_t(m_cabeceras.size()); }
    const CNodoMalla& GetNodo(uint32_t i) const { return m_nodos[i]; }
    const CCabeceraSubMalla& GetCabecera(uint32_t s) const { return m_cabeceras[s]; }
    CSubMalla& GetSubMalla(uint32_t s) { return m_submallas[s]; }
    const CSubMalla& GetSubMalla(uint32_t s) const { return m_submallas[s]; }
    bool IsSoloTriangulos() const { return m_soloTriangulos; }
    bool HasNormales() const { return m_normales; }

    int32_t m_subMallaActual = -1; // written by the shadow code

private:
    void Deriva(CSubMalla& sub);

    std::vector<CNodoMalla> m_nodos;
    std::vector<CCabeceraSubMalla> m_cabeceras;
    std::vector<CSubMalla> m_submallas;
    bool m_soloTriangulos = false;
    bool m_normales = false;
    float m_escala = 1.0f;
};

void SubVector(float* out, const float* a, const float* b);
void ScaleVector(float* out, const float* a, float s);
void CrossVector(float* out, const float* a, const float* b);
// Bounded copy of a name field that may lack its terminator.
void CopiaNombre(char* destino, const uint8_t* origen, uint32_t tam);
