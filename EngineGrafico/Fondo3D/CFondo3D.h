// The 3D background of a generated scenario: a textured polygon mesh (water surface, sea bed, banks and
// far scenery) read from an "MBI1", "MBI2" or "MBIN" file, drawn in three passes (opaque, translucent,
// water) before the scenario's drawables; and the per-camera record of the background's view.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "EngineGrafico/Fondo3D/CAlmacenCaras.h"

class CFichero;
class CProyeccion;
class CSuperficieDibujo;
class CTransformacionColor;
class CLibreriaGrafica;

constexpr uint32_t TAG_MBI1 = 0x4D424931;
constexpr uint32_t TAG_MBI2 = 0x4D424932;
constexpr uint32_t TAG_MBIN = 0x4D42494E;
constexpr uint32_t MAX_NOMBRE_FONDO3D = 249;
constexpr uint32_t MAX_BLOQUES_FONDO3D = 63;
// The converting texture readers go through a buffer of this many index bytes; larger textures are refused.
constexpr uint32_t TAM_BUFFER_TEXTURA_FONDO3D = 65520;
constexpr uint32_t MAX_LADO_TEXTURA_FONDO3D = 2048;
constexpr uint32_t MAX_ANCHO_REFRACCION = 256;

// Face kinds (high four bits of the flags).
constexpr uint8_t CARA_AGUA = 2;
constexpr uint8_t CARA_TRANSLUCIDA = 4;

struct CCaraFondo {
    uint16_t* vertices = nullptr; // n indices into the vertex array, the file's order reversed
    float* coords = nullptr;      // n pairs, the file's signed 16-bit values (1/4096 of the texture)
    float* coords2 = nullptr;     // n pairs, reserved and not filled
    uint32_t offset = 0;          // into the face store, while reading
    uint8_t flags = 0;            // low four bits n, high four bits the kind
    uint16_t textura = 0;

    uint32_t GetNumVertices() const { return flags & 0x0F; }
    uint32_t GetTipo() const { return flags >> 4; }
};

struct CBloqueFondo {
    char nombre[33] = {};
    float centro[3] = {};
    uint16_t primeraCara = 0;
    uint16_t finCara = 0; // exclusive
};

// A moving-texture entry of the scenario description; the fields the background reads.
struct CTexturaMovil {
    char nombre[32] = {};
    float incU = 0, incV = 0, vMin = 0, vMax = 0;
    float acumuladoU = 0, acumuladoV = 0;
    int32_t modo = 0; // 1 "V_SEGUN_ANGULO", 2 "V_SINUSOIDAL"
};

// The scenario description's "REFRACCION_AGUA" record: the background only keeps whether one is set
// (refraction on) and takes its picture from the refraction library; the fields travel with the saves.
struct CRegistroRefraccion {
    static constexpr int32_t MAX_IGNORADOS = 64;
    char grl[32] = {};                 // "GRL_TEXTURA"
    float velocidad[2] = {0.0f, 0.0f}; // "SPEED"
    float escala[2] = {0.2f, 0.2f};    // "SCALE"
    std::vector<std::array<char, 32>> ignorados; // "IGNORAR"
};

// One texture of the software path: 8-bit texels laid out for the linear span routines (rows of 256
// texels, power-of-two sizes, the picture repeated to fill them) and its 16-bit palette row.
struct CTexturaSoftwareFondo {
    char nombre[33] = {};
    uint32_t ancho = 0, alto = 0;     // as in the file
    uint32_t columnas = 0, filas = 0; // powers of two, columnas at most 256
    std::vector<uint8_t> texels;      // 256 x filas
    uint16_t paleta[256] = {};
    bool clave = false; // palette entry 0 is the magenta key
};

// What a drawing pass needs besides the view: the world view's rectangle on the target and the offset.
struct CPaseFondo3D {
    const CSuperficieDibujo* superficie;
    const CProyeccion* vista;
    float offsetVertical;
};

class CFondo3D {
public:
    CFondo3D() = default;
    ~CFondo3D() { Free(); }
    CFondo3D(const CFondo3D&) = delete;
    CFondo3D& operator=(const CFondo3D&) = delete;

    // 0 when vertices were loaded, 1 otherwise (absent, unknown tag, malformed: the trace names the file).
    int Load(const char* nombre, CTransformacionColor* transformacion, float escala);
    // The same from bytes already read, under a name for the messages (fuzzing and tests).
    int LoadMemoria(const uint8_t* datos, size_t tam, const char* nombre,
                    CTransformacionColor* transformacion, float escala);
    int Free();
    int Reload();
    int32_t FindBloque(const char* nombre) const;
    void SetBloquesVisibles(uint64_t mascara) { m_bloquesVisibles = mascara; }
    void SetBloquesSinZBuffer(uint64_t mascara) { m_bloquesSinZ = mascara; }
    void SetTexturasMoviles(CTexturaMovil* texturas, int32_t num) {
        m_texturasMoviles = texturas;
        m_numTexturasMoviles = texturas ? num : 0;
    }
    int LoadRefraccionAgua(const CRegistroRefraccion* registro);

    // The passes: on the device path through the device, on the software path through the 16-bit depth
    // textured polygon routine into the surface's buffer.
    int DrawOpacos(const CPaseFondo3D& pase);
    int DrawTranslucidos(const CPaseFondo3D& pase);
    int DrawAgua(const CPaseFondo3D& pase);

    // The back buffer with the surface's rectangle as viewport and the depth range the passes draw in;
    // what is drawn among them through the same view takes it too, to be tested against their depths.
    static void SetVistaDispositivo(const CSuperficieDibujo& superficie);
    static constexpr float MIN_Z_VISTA = 0.01f;

    // The mission's world-tick counter, which animates water and moving textures.
    static void SetTickMundo(uint32_t tick) { s_tickMundo = tick; }
    static uint32_t GetTickMundo() { return s_tickMundo; }

    bool IsLeido() const { return m_leido != 0; }
    bool IsCargado() const { return m_numVertices > 0; }
    uint32_t GetNumVertices() const { return m_numVertices; }
    uint32_t GetNumCaras() const { return m_numCaras; }
    uint32_t GetNumBloques() const { return m_numBloques; }
    uint32_t GetNumTexturas() const { return m_numTexturas; }
    const float* GetVertice(uint32_t i) const { return &m_vertices[size_t(i) * 3]; }
    const CCaraFondo& GetCara(uint32_t i) const { return m_caras[i]; }
    const CBloqueFondo& GetBloque(uint32_t i) const { return m_bloques[i]; }
    const char* GetNombreTextura(uint32_t i) const { return i < m_nombres.size() ? m_nombres[i].data() : ""; }
    int32_t GetSlotTextura(uint32_t i) const { return i < m_slots.size() ? m_slots[i] : -1; }
    const CTexturaSoftwareFondo* GetTexturaSoftware(uint32_t i) const {
        return i < m_software.size() ? &m_software[i] : nullptr;
    }
    uint64_t GetBloquesVisibles() const { return m_bloquesVisibles; }
    uint64_t GetBloquesSinZBuffer() const { return m_bloquesSinZ; }
    int32_t GetTexturaRefraccion() const { return m_texturaRefraccion; }
    bool IsRefraccion() const { return m_refraccion != nullptr; }
    const std::vector<uint16_t>& GetProfundidadSoftware() const { return m_profundidad; }

    // Alpha of a water vertex at tick t: 20 .. 140.
    static uint32_t GetAlfaAgua(uint32_t tick, float x, float y, float z);

private:
    enum Pase { PASE_OPACOS, PASE_TRANSLUCIDOS, PASE_AGUA };
    class CLectorFondo;

    int ReadFichero(CLectorFondo& lector);
    int ReadGeometria(CLectorFondo& lector);
    int ReadBloques(CLectorFondo& lector);
    int ReadTexturas(CLectorFondo& lector, uint32_t tag);
    int ReadTexturasSoftware(CLectorFondo& lector, uint32_t tag);
    void FreeMalla();

    // The faces of a pass, block by block and face by face.
    void CollectCaras(Pase pase, std::vector<uint32_t>& caras) const;
    int DrawPase(Pase pase, const CPaseFondo3D& p);
    void DrawLotes(const std::vector<uint32_t>& caras);
    void DrawLotesRefraccion(const std::vector<uint32_t>& caras);
    void DrawLotesAgua(const std::vector<uint32_t>& caras);
    void DrawSoftware(Pase pase, const CPaseFondo3D& p, const std::vector<uint32_t>& caras);
    // The texture offset in file units of a texture's moving entry (mode 1), else 0.
    float GetOffsetU(uint32_t textura) const;

    CTransformacionColor* m_transformacion = nullptr;
    float m_escala = 1.0f;
    std::string m_nombre;
    uint8_t m_leido = 0;
    uint32_t m_numVertices = 0;
    std::vector<float> m_vertices;
    CTexturaMovil* m_texturasMoviles = nullptr;
    int32_t m_numTexturasMoviles = 0;
    uint32_t m_numCaras = 0;
    std::vector<CCaraFondo> m_caras;
    CAlmacenCaras m_almacen;
    std::vector<CTexturaSoftwareFondo> m_software;
    uint64_t m_bloquesVisibles = ~uint64_t(0);
    uint64_t m_bloquesSinZ = 0;
    uint32_t m_numBloques = 0;
    std::vector<CBloqueFondo> m_bloques;
    int32_t m_texturaRefraccion = -1;
    CLibreriaGrafica* m_libreriaRefraccion = nullptr;
    const CRegistroRefraccion* m_refraccion = nullptr;
    uint32_t m_numTexturas = 0;
    std::vector<std::array<char, 33>> m_nombres;
    std::vector<int32_t> m_slots;
    // Depth cells of the software path, one per pixel of the last opaque pass's view.
    std::vector<uint16_t> m_profundidad;
    int32_t m_anchoProfundidad = 0, m_altoProfundidad = 0;

    static uint32_t s_tickMundo;
};

// One camera's record of the background and its view.
class CVistaFondo3D {
public:
    ~CVistaFondo3D() { ClearFondo(); }
    void SetFondo(CFondo3D* fondo) {
        m_fondo = fondo;
        m_cambiado = 1;
    }
    void ClearFondo() {
        if (!m_fondo) return;
        m_fondo = nullptr;
        m_cambiado = 1;
    }
    void SetVista(int32_t yaw, int32_t pitch, const float* origen) {
        if (!m_fondo) return;
        m_yaw = yaw;
        m_pitch = pitch;
        m_origen[0] = origen[0];
        m_origen[1] = origen[1];
        m_cambiado = 1;
    }
    // Called before the opaque pass: whether the view changed since the last refresh.
    bool Refresh(bool redibuja) {
        const bool cambiado = m_cambiado != 0;
        if (cambiado || redibuja) m_cambiado = 0;
        return cambiado;
    }
    CFondo3D* GetFondo() const { return m_fondo; }
    bool IsCambiado() const { return m_cambiado != 0; }

private:
    CFondo3D* m_fondo = nullptr;
    int32_t m_yaw = 0, m_pitch = 0;
    float m_origen[2] = {};
    uint8_t m_cambiado = 0;
};
