// The model types of the tracked and armoured vehicles: the tanks, the amphibious tractor, the mine
// clearer, the eight-wheeled armoured car and the two open-topped ones. Each finds its bones by name and
// turns them on top of the animation from what the tank logic hands it: the hull's tilt and height, the
// track travels (sprockets and scrolling track textures), each road wheel's height, the turret, the
// cannon's elevation and recoil, the hatches and, on the wheeled ones, steering and rolling.
#pragma once

#include "Juego/Modelos/CModelo.h"

#include <cstdint>

// The bones a type may control, in the order they are tested.
enum EHuesoBlindado : int32_t {
    HB_DUMMY = 0,
    HB_CUERPO,
    HB_TORRETA,
    HB_CANION,
    HB_TUBO,
    HB_TRAMPILLA0,
    HB_TRAMPILLA1,
    HB_TRAMPILLA2,
    HB_TRACTORA0,
    HB_TRACTORA1,
    HB_TRACTORA2,
    HB_TRACTORA3,
    HB_RUEDA_DER0,
    HB_RUEDA_IZQ0 = HB_RUEDA_DER0 + 13,
    NUM_HUESOS_BLINDADO = HB_RUEDA_IZQ0 + 13,
};

// What tells the types apart: their bone names and the rules that differ.
struct CPerfilBlindado {
    const char* nombre;
    const char* huesos[NUM_HUESOS_BLINDADO];
    int32_t numRuedas;
    // The axis (0 X, 1 Y, 2 Z), sign and opening (0 main, 1 second) of each hatch's turn by pi times it.
    int32_t ejeTrampilla[3];
    float signoTrampilla[3];
    int32_t aperturaTrampilla[3];
    // Sprockets: of which side (0 left, 1 right) each one follows the travel.
    int32_t ladoTractora[4];
    // Track texture scroll per unit of travel (u, v); whether the tracks scroll at all.
    float escalaU, escalaV;
    bool materiales;
    // Wheels that steer and roll (the armoured car) or roll with the track (the open ones).
    bool ruedasDirigidas;
    bool tubosElevan; // the elevation turns the barrel itself
    bool retrocede;   // the barrel recoils
};

// The values the tank logic hands the model: radians for angles, world units for heights and travels.
struct CValoresBlindado {
    float inclinacion[2] = {};
    float altura = 0;
    float recorrido[2] = {}; // left, right
    float torreta = 0, elevacion = 0, retroceso = 0;
    float trampilla[2] = {}; // the hatches (or doors), the armoured car's rear hatches
    float direccion[2] = {}; // front and rear steering
    float rodadura = 0;      // the wheels' rolling angle
    float alturas[2][13] = {};
    float dummy[3] = {};
};

class CControlBlindado : public CControlHuesos {
public:
    CControlBlindado(const CPerfilBlindado& perfil, const CValoresBlindado& valores, const int32_t* huesos,
                     const int32_t* material)
        : m_perfil(perfil), m_v(valores), m_huesos(huesos), m_material(material) {}
    bool IsHuesoControlado(uint32_t hueso) override;
    void CalculaHueso(uint32_t hueso, CTransformNodo* nodo, const CTransformNodo* padre, const float* r,
                      const float* o) override;
    bool IsMaterialAnimado(int32_t material) override;
    bool HasMaterialesAnimados() override { return m_perfil.materiales; }
    void GetDesplazamientoMaterial(int32_t material, float* u, float* v) override;

private:
    int32_t Papel(uint32_t hueso) const;
    bool Controla(int32_t papel) const;
    const CPerfilBlindado& m_perfil;
    const CValoresBlindado& m_v;
    const int32_t* m_huesos;
    const int32_t* m_material;
};

class CModeloBlindado : public CModelo {
public:
    explicit CModeloBlindado(const CPerfilBlindado& perfil) : m_perfil(perfil) {}
    ~CModeloBlindado() override { Free(); }
    int32_t Init(CDescripcionFigura* figura) override;
    void Free() override;
    CControlHuesos* GetControlHuesos() override { return m_control; }
    void BindHuesos(CDescripcionFigura* figura) override;
    void SetInclinacion(int32_t a, int32_t b) override;
    void SetAlturaCarroceria(float altura) override { m_v.altura = altura; }
    void SetRecorridoCadenaIzq(float s) override { m_v.recorrido[0] = s; }
    void SetRecorridoCadenaDer(float s) override { m_v.recorrido[1] = s; }
    void SetGiroTorreta(float t) override { m_v.torreta = t; }
    void SetElevacionCanon(float e) override { m_v.elevacion = e; }
    void SetRetrocesoCanon(float r) override { m_v.retroceso = r; }
    void SetAperturaTrampillas(float h) override { m_v.trampilla[0] = h; }
    void SetAperturaEscotillaTorreta(float h) override { m_v.trampilla[0] = h; }
    void SetAperturaEscotillasTraseras(float h) override { m_v.trampilla[1] = h; }
    void SetAperturaPuertas(float h) override { m_v.trampilla[0] = h; }
    void SetAlturaRuedaIzq(int32_t i, float h) override { Rueda(0, i, h); }
    void SetAlturaRuedaDer(int32_t i, float h) override { Rueda(1, i, h); }
    void SetOrientacionDummy(float a, float b, float c) override;
    void SetMaterialCadenaIzq(int32_t m) override { m_material[0] = m; }
    void SetMaterialCadenaDer(int32_t m) override { m_material[1] = m; }
    void SetGiroRuedas(int32_t angulo) override { m_v.rodadura = AnguloARadianes(angulo); }
    void SetAnguloDireccion(int32_t angulo) override { m_v.direccion[0] = AnguloARadianes(angulo); }
    void SetAnguloDireccionTrasera(int32_t angulo) override { m_v.direccion[1] = AnguloARadianes(angulo); }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    CControlBlindado* GetControl() const { return m_control; }
    const int32_t* GetHuesos() const { return m_huesos; }
    // A bone of the figure given to one of the type's parts, as binding by name does.
    void SetHueso(int32_t papel, int32_t hueso) {
        if (papel >= 0 && papel < NUM_HUESOS_BLINDADO) m_huesos[papel] = hueso;
    }
    const CValoresBlindado& GetValores() const { return m_v; }

private:
    void Rueda(int32_t lado, int32_t i, float h);

    const CPerfilBlindado& m_perfil;
    CControlBlindado* m_control = nullptr;
    CValoresBlindado m_v;
    int32_t m_huesos[NUM_HUESOS_BLINDADO] = {};
    int32_t m_material[2] = {-1, -1};
};

// The nine registered types.
#define ZELMAR_MODELO_BLINDADO(Clase)                                                                        \
    class Clase : public CModeloBlindado {                                                                   \
    public:                                                                                                  \
        static const CPerfilBlindado PERFIL;                                                                 \
        Clase() : CModeloBlindado(PERFIL) {}                                                                 \
    }
ZELMAR_MODELO_BLINDADO(PANZER3);
ZELMAR_MODELO_BLINDADO(TIGER);
ZELMAR_MODELO_BLINDADO(TANKE97);
ZELMAR_MODELO_BLINDADO(T18);
ZELMAR_MODELO_BLINDADO(ANFIBIO);
ZELMAR_MODELO_BLINDADO(VEHICULO_QUITAMINAS);
ZELMAR_MODELO_BLINDADO(SDK);
ZELMAR_MODELO_BLINDADO(SDK_DESCUBIERTO);
ZELMAR_MODELO_BLINDADO(TANQUE_DESCUBIERTO);
#undef ZELMAR_MODELO_BLINDADO
