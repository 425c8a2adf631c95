// A figure: the animation set of one kind of animated unit or object, read from a ".ANI" file under
// "DATA\ANIMS\": its 3D resource and model type, the definitions of the catalogue animations it plays,
// its marked nodes and its aspects. Shared by every animator that uses it through the figure cache.
#pragma once

#include "Juego/Figuras/Vestuario.h"

#include <cstdint>

class CCacheFiguras;
class CDatosDefinicion;
class CFlujoGrabacion;
class CInstanciaGrafica;
class CNodoEtiqueta;
class IRecursoFigura;

struct CFlagArticulacion {
    int32_t nodo = -1;
    uint32_t flags = 0; // bit 0: "AUTOORIENTABLE"
};

// The aspects a figure lists: per aspect id its material row, its geometry and the aspects after which
// it may be put on.
struct CRegistroAspectos {
    int32_t* traducciones = nullptr; // numAspectos rows of longitudFila entries
    int32_t inicioFila[NUM_ASPECTOS];
    int32_t geometria[NUM_ASPECTOS];
    int32_t numAspectos = 0;
    int32_t longitudFila = 0;
    int32_t numValidos[NUM_ASPECTOS];
    int32_t* validos[NUM_ASPECTOS];
};

class CDescripcionFigura {
public:
    static constexpr int32_t MAX_NOMBRE = 259, MAX_NODO = 255;

    CDescripcionFigura() = default;
    ~CDescripcionFigura() { Free(); }
    CDescripcionFigura(const CDescripcionFigura&) = delete;
    CDescripcionFigura& operator=(const CDescripcionFigura&) = delete;

    // Reads "DATA\ANIMS\<fichero>"; 0 on success, 1 (with the file named on the trace channel) when it
    // cannot be read or parsed.
    int32_t Load(CCacheFiguras* dueno, const char* fichero, const char* aspecto);
    // Reads a figure from an already parsed root (the loader's second half); 0 on success.
    int32_t LoadRaiz(CCacheFiguras* dueno, const char* fichero, CNodoEtiqueta* raiz, const char* aspecto);
    void Free();
    void FreeDatos();

    const CDatosDefinicion* GetAnimacion(int32_t indice) const;
    int32_t GetPrimeraAnimacion() const;
    int32_t GetMarcaTiempo(int32_t indice, const char* marca) const;

    int32_t FindHueso(const char* nombre) const;
    int32_t FindGeometria(const char* nombre) const;
    int32_t FindMaterial(const char* nombre) const;
    int32_t GetNumMateriales() const;
    int32_t FindAnimacionABI(const char* nombre) const;
    int32_t LoadMascaraNodos(CNodoEtiqueta* nodo, const char* clave, uint32_t* mascara, bool todos) const;

    int32_t SetAspecto(const char* aspecto);
    bool TieneAspecto(int32_t id) const;
    // The material row of an aspect; null without one.
    const int32_t* GetFilaAspecto(int32_t id) const;

    CInstanciaGrafica* CreateInstancia(uint8_t sombra);
    void PreparaInstancia(CInstanciaGrafica* instancia);
    // Writes the given instance, or reads and returns a new one (null when the stream fails).
    CInstanciaGrafica* SerializeInstancia(int32_t bEscribe, CFlujoGrabacion* flujo,
                                          CInstanciaGrafica* instancia);

    bool IsCargada() const { return m_bCargada != 0; }
    const char* GetFichero() const { return m_pFichero ? m_pFichero : ""; }
    const char* GetFigraf() const { return m_pFigraf ? m_pFigraf : ""; }
    const char* GetFiltro() const { return m_pFiltro ? m_pFiltro : ""; }
    IRecursoFigura* GetRecurso() const { return m_pRecurso; }
    const CRegistroAspectos* GetAspectos() const { return m_pAspectos; }
    int32_t GetNumFlagsArticulacion() const { return m_numFlags; }
    const CFlagArticulacion* GetFlagsArticulacion() const { return m_pFlags; }

    int32_t m_geometria = 0;
    int32_t m_aspecto = 1;
    float m_factorCorpulencia = -1.0f;
    uint32_t m_nodosPorDefecto[2] = {};
    uint8_t m_bSinErroresConsola = 0;
    uint8_t m_bSombreadoEdificios = 0;
    int32_t m_nodoCabeza = -1, m_nodoPecho = -1, m_nodoSoplete = -1, m_nodoLanzallamas = -1,
            m_nodoBazooka = -1;
    uint8_t m_bSiempreZBuffer = 0;
    int32_t m_matCadenaDer = -1, m_matCadenaIz = -1;
    uint8_t m_bAspectoTraducido = 0;

private:
    void LoadSecuencias(CNodoEtiqueta* raiz, const char* aspecto);
    int32_t LoadOpciones(CNodoEtiqueta* raiz, const char* aspecto);
    int32_t LoadAspectos(CNodoEtiqueta* lista, const char* aspecto);
    bool LoadSecuencia(CNodoEtiqueta* definicion, const char* macro);
    void Limpia();

    uint8_t m_bCargada = 0;
    char* m_pFichero = nullptr;
    char* m_pFigraf = nullptr;
    char* m_pFiltro = nullptr;
    const CDatosDefinicion** m_ppAnimaciones = nullptr;
    int32_t m_numFlags = 0;
    CFlagArticulacion* m_pFlags = nullptr;
    IRecursoFigura* m_pRecurso = nullptr;
    CCacheFiguras* m_pDueno = nullptr;
    CRegistroAspectos* m_pAspectos = nullptr;
};

// The frame of a definition's first time mark named so (any case; the first mark for a null name); -1
// without definition, marks or match.
int32_t GetMarcaTiempoDefinicion(const CDatosDefinicion* definicion, const char* marca);
