// The visible 3D body of one figure: the animated model instance of the figure's model file, the model
// type that drives its joints, the current animation, the 64 mesh-visibility bits, the ground-shadow
// settings and the second instance that plays an animation's representative frames.
#pragma once

#include <cstddef>
#include <cstdint>

class CDescripcionFigura;
class CFlujoGrabacion;
class CModelo;
class IInstanciaModelo;

// Settings bits: which optional settings were given, so that a load applies them again.
constexpr uint32_t INST_ANIMACION = 1, INST_VALOR_A = 2, INST_VALOR_B = 4, INST_MALLAS = 8,
                   INST_SOMBRA_ANGULO = 32, INST_SOMBRA_COLOR = 64, INST_PAR_C = 128, INST_VECTORES_D = 256,
                   INST_VALORES_E = 512, INST_FLAG_F = 1024;

// The saved block of the instance's settings (128 bytes, fixed layout).
struct CBloqueInstancia {
    float elongacion;
    int32_t reservado; // where the name pointer stood; written 0
    float anguloSombra;
    int32_t animacion;
    int32_t fuenteSombra;
    int32_t valorA;
    float valorB;
    uint8_t colorSombra[3];
    uint8_t relleno;
    int32_t parC[2];
    float vectoresD[12];
    int32_t valoresE[3];
    uint32_t mascaraA[2];
    uint32_t mascaraB[2];
    uint32_t mallas[2];
    int32_t valorE4;
};
static_assert(sizeof(CBloqueInstancia) == 128);
static_assert(offsetof(CBloqueInstancia, parC) == 32 && offsetof(CBloqueInstancia, valorE4) == 124);

// The saved block of the second instance (24 bytes).
struct CBloqueSegunda {
    uint8_t activa;
    uint8_t relleno[3];
    int32_t animacion;
    float frameInicio;
    uint32_t mallas[2];
    int32_t framesRestantes;
};
static_assert(sizeof(CBloqueSegunda) == 24 && offsetof(CBloqueSegunda, framesRestantes) == 20);

class CInstanciaGrafica {
public:
    CInstanciaGrafica() { Reset(); }
    ~CInstanciaGrafica() { Free(); }
    CInstanciaGrafica(const CInstanciaGrafica&) = delete;
    CInstanciaGrafica& operator=(const CInstanciaGrafica&) = delete;

    // (figure, model class name, shadows wanted) -> 0; 1 for a 2D figure (".GRL") or a model file the
    // model side cannot give (nothing kept).
    int32_t Load(CDescripcionFigura* figura, const char* clase, uint8_t sombras);
    int32_t Init(CDescripcionFigura* figura, const char* clase, uint8_t sombras) {
        return Load(figura, clase, sombras);
    }
    void Free();
    void Reset();

    void SetAnimacion(int32_t indice, int32_t sustituta);
    void SetAnimacionActual(int32_t indice);
    void UpdateSombra();
    void SetFlags(const uint32_t par[2]);
    void AddFlags(const uint32_t par[2]);
    void ClearFlags(const uint32_t par[2]);
    void SetBitA(int32_t bit);
    void ClearBitA(int32_t bit);
    void SetBitB(int32_t bit);
    void ClearBitB(int32_t bit);
    void ClearMascaraA();
    void SetMascaraB();
    // n entries, m overrides {from, to}; m = 0 drops the table. 1 when the table cannot be had or
    // would have to grow.
    int32_t SetTablaRemapeo(int32_t n, int32_t m, const int32_t* pares);
    void SetColorSombra(const uint8_t rgb[3]);
    void SetSombraAngulo(float grados, float elongacion);
    void SetSuprimeSombra(bool on) {
        m_bSombraSuprimida = on ? 1 : 0;
        UpdateSombra();
    }
    // Writes or reads the fields that the figure's block moves do not (model type, channel); 0 on
    // success.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool IsCargada() const { return m_bCargada != 0; }
    IInstanciaModelo* GetInstanciaModelo() const { return m_pInstancia; }
    CModelo* GetModelo() const { return m_pModelo; }
    const char* GetNombreFichero() const { return m_pNombre ? m_pNombre : ""; }
    int32_t GetAnimacion() const { return m_bloque.animacion; }
    int32_t GetFuenteSombraModelo() const { return m_fuenteSombraModelo; }
    const uint32_t* GetMallas() const { return m_bloque.mallas; }
    const int32_t* GetTablaRemapeo() const { return m_pRemapeo; }
    int32_t GetNumRemapeo() const { return m_numRemapeo; }

    // The fields the figure moves through the save stream.
    uint8_t m_bCargada = 0;
    uint8_t m_bSombras = 0;
    uint8_t m_bSombraPermitida = 1;
    uint8_t m_bSombraSuprimida = 0;
    uint32_t m_ajustes = 0;
    CBloqueInstancia m_bloque{};
    CBloqueSegunda m_segunda{};
    int32_t* m_pRemapeo = nullptr;
    int32_t m_numRemapeo = 0;
    char* m_pNombre = nullptr;

private:
    friend class CDescripcionFigura;
    void CopiaMallas();
    // The model type of that class for the figure (none for an empty name or "NINGUNO").
    void CreaTipoModelo(const char* clase);
    // The shadow's colour, angle and elongation to the model instance, once any was given.
    void CopiaEstiloSombra();
    int32_t m_fuenteSombraModelo = -1;
    IInstanciaModelo* m_pInstancia = nullptr;
    CModelo* m_pModelo = nullptr;
    CDescripcionFigura* m_pFigura = nullptr;
};
