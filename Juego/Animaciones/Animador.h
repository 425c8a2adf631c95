// The animators' base: what a unit asks of its 3D animator (made by class name through the registry),
// the state every animator keeps (figure, graphic instance, drawables, pose inputs, couplings) and the
// playback shared by the derived animators.
#pragma once

#include "Juego/Objetos/Animados/CAnimador2d.h"

#include <cstdint>

class CBicho;
class CControlHuesos;
class CContornoBase;
class CDatosDefinicion;
class CDescripcionFigura;
class CDibujable;
class CEfectosAnimador;
class CEscenarioGrafico;
class CFlujoGrabacion;
class CInstanciaGrafica;
class CMezclaPunteria;
class CModelo3D;
class CNodoEtiqueta;
class CSector;
struct CEstadoParteModelo;

// Animator flag bits.
constexpr uint32_t ANIM_FL_EMPEZADA = 0x1;
constexpr uint32_t ANIM_FL_RECALCULA_POSE = 0x2;
constexpr uint32_t ANIM_FL_GEOMETRIA = 0x4;
constexpr uint32_t ANIM_FL_TINTE = 0x8;
constexpr uint32_t ANIM_FL_ESTELA = 0x10;
constexpr uint32_t ANIM_FL_CAPA1 = 0x20;
constexpr uint32_t ANIM_FL_CAPA_FIJA = 0x40;
constexpr uint32_t ANIM_FL_CAPA4 = 0x80, ANIM_FL_CAPA4_FIJA = 0x100;
constexpr uint32_t ANIM_FL_CAPA5 = 0x200, ANIM_FL_CAPA5_FIJA = 0x400;
constexpr uint32_t ANIM_FL_CAPA2 = 0x800, ANIM_FL_CAPA2_FIJA = 0x1000;
constexpr uint32_t ANIM_FL_ASPECTO_EXPLICITO = 0x2000;
constexpr uint32_t ANIM_FL_RESET_A = 0x4000;
constexpr uint32_t ANIM_FL_FLASHEO = 0x8000;
constexpr uint32_t ANIM_FL_VISIBLE = 0x10000;
constexpr uint32_t ANIM_FL_SOMBRA_SEPARADA = 0x20000;
constexpr uint32_t ANIM_FL_RESET_B = 0x40000;
constexpr uint32_t ANIM_FL_POS_ORDEN_FIJA = 0x80000;
constexpr uint32_t ANIM_FL_POS_REF_FIJA = 0x100000;
constexpr uint32_t ANIM_FL_ANGULO_FIJO = 0x200000;
constexpr uint32_t ANIM_FL_CAPA3 = 0x400000, ANIM_FL_CAPA3_FIJA = 0x800000;
constexpr uint32_t ANIM_FL_ANGULO_OVERRIDE = 0x1000000;
constexpr uint32_t ANIM_FL_CREACION_B = 0x2000000;

// x of a position latch that holds nothing.
constexpr float POS_LIBRE = 3.4028235e38f;

class Animador {
public:
    Animador() = default;
    Animador(const Animador&) = delete;
    Animador& operator=(const Animador&) = delete;

    // The virtual operations in slot order; the base's behaviour is each one's default.
    virtual ~Animador();
    // (unit token, parameter node, scenario index, shadow allowed) -> 0; a unit whose figure cannot be
    // had still initialises, without model.
    virtual int32_t Init(const char* token, CNodoEtiqueta* nodo, int32_t escenario, int32_t sombra);
    // From a figure name with a circular or polygonal outline; 0 on success, 1 without figure.
    virtual int32_t InitConRadio(int32_t escenario, const char* ani, float radio, float altura,
                                 int32_t sombra);
    virtual int32_t InitConPoligono(int32_t escenario, const char* ani, int32_t n, const float* puntos,
                                    float altura, int32_t sombra);
    virtual void Free();
    virtual void SetHerido(int32_t /*tipo*/) {}
    virtual void ClearHerido() {}
    virtual void Play(int32_t /*animacion*/, float /*parametro*/, float /*velocidad*/) {}
    virtual void SetVelocidad(float /*valor*/) {}
    virtual void Stop() {}
    virtual void SetGiro(int32_t /*tipo*/, uint32_t /*angulo*/, uint32_t /*parametro*/) {}
    virtual void SetParamGiro(uint32_t /*valor*/) {}
    virtual void SetAvance(int32_t /*tipo*/) {}
    virtual void SetQuieto(int32_t /*tipo*/) {}
    virtual void SetValor(int32_t /*valor*/) {}
    virtual void SetGiroAnimal(int32_t /*tipo*/, uint32_t /*angulo*/) {}
    virtual void SetAvanceAnimal(int32_t /*tipo*/) {}
    virtual void SetQuietoAnimal(int32_t /*tipo*/) {}
    virtual void SetGiroVehiculo(int32_t /*tipo*/, uint32_t /*angulo*/) {}
    virtual void SetAvanceVehiculo(int32_t /*tipo*/) {}
    virtual void SetQuietoVehiculo(int32_t /*tipo*/) {}
    virtual int32_t GetAvance() const { return 0; }
    virtual int32_t GetPosturaHerido() const { return 0; }
    virtual int32_t GetGiro() const { return 0; }
    virtual void GetAnguloGiro(uint32_t* angulo) const { *angulo = 0; }
    virtual void GetParamGiro(uint32_t* angulo) const { *angulo = 0; }
    // The per-tick step of the derived animator, called by the pose update.
    virtual void Update() {}
    // The drawn pose: places the drawable, the shadow and the model from the anchors the tick set; it
    // changes nothing a saved game or the simulation holds.
    virtual void CalculaPose(uint32_t angulo, const float* pos, CSector* sector, int32_t escenario);
    virtual int32_t CalculaPosturaHerido() { return 0; }
    virtual bool TieneAnimacionHerido(int32_t /*postura*/) { return false; }
    // (writing, stream) -> 0 on success.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    // Life cycle and figure.
    void Reset();
    void FreeGraficos();
    void CreaDibujable();
    void CreaModelo();
    // Loads the figure of a .ANI file (with an aspect or not) into this animator; 0 on success, 1 when
    // the figure cannot be had (nothing changes then).
    int32_t SetAnimaciones(const char* ani, const char* aspecto = nullptr);
    bool CambiaAnimaciones(const char* ani) { return SetAnimaciones(ani, nullptr) != 0; }
    int32_t LoadVolumen(CNodoEtiqueta* vol);
    void SetEscenario(int32_t escenario, CSector* sector = nullptr);
    virtual void SetBicho(CBicho* bicho) { m_pBicho = bicho; }
    CBicho* GetBicho() const { return m_pBicho; }
    void SetBichoAcoplado(CBicho* bicho);
    void ReleaseBichoAcoplado();
    void SetTransportador(CBicho* yo, CBicho* transportador);
    void ClearTransportador();
    void SetTransportado(CBicho* bicho) { m_pTransportado = bicho; }
    void ClearTransportado() { m_pTransportado = nullptr; }
    void ReenganchaAcoplado();
    void PreparaPoseModelo();
    // The separate shadow's drawable follows the unit: sorted 30 below it, drawn where the unit is drawn.
    void ColocaSombra(const float* dibujo, const float* orden, uint32_t angulo);
    // The separate shadow: made or dropped as the current animation asks for it (only for an animator
    // allowed one); its model draws the ground shadow alone and the body's model then casts none.
    void UpdateSombraSeparada();
    CDibujable* GetDibujableSombra() const { return m_pDibujableSombra; }
    CModelo3D* GetModeloSombra() const { return m_pModeloSombra; }
    void SetVisible(bool on);
    void ReaplicaVisible() { SetVisible((m_flags & ANIM_FL_VISIBLE) != 0); }
    void SetCursorSeleccion(bool on) { m_bCursorSeleccion = on ? 1 : 0; }
    void SetIndicador(int32_t tipo) { m_tipoIndicador = tipo; }
    void SetTipoIndicador(int32_t tipo) { SetIndicador(tipo); }
    int32_t RestauraGraficos(int32_t bEscribe, CFlujoGrabacion* flujo);
    // The settings the figure gives its model instance: its aspect's row, its size, the model's meshes.
    void AplicaFiguraInstancia();

    // Playback (catalogue indices; -1 none).
    void SetAnimacionActual(int32_t animacion);
    int32_t StartAnimacion(int32_t animacion, bool soloParticulares, bool mezcla, int32_t ticks,
                           bool sincronizada, float frameInicio, bool adelante);
    int32_t StartAnimacionMezclada(int32_t animacion, int32_t ticks, bool sincronizada, float frameInicio,
                                   bool adelante);
    int32_t SetFrameAnimacion(int32_t animacion, float frame, bool adelante);
    int32_t PlayEnFrame(int32_t animacion, float frame, bool adelante) {
        return SetFrameAnimacion(animacion, frame, adelante);
    }
    void AvanzaAnimacion(float velocidad);
    // The two-animation blend an aim pose drives: the first animation weighs peso and the second the
    // rest, both at a frame; 0, or 1 when the figure or its model lacks either.
    int32_t StartDosAnimaciones(int32_t primera, int32_t segunda, float peso, float frame);
    // The running blend's weight, both animations placed at a fraction of their length.
    void SetPesoDosAnimaciones(float peso, float fraccion);
    // The unit's aim pose (Juego/Objetos/ApuntadoBicho.h), owned here because it drives this figure:
    // while there is one the animator plays nothing of its own. Taking one (or none) lets the previous
    // one go.
    CMezclaPunteria* GetApuntado() const { return m_pApuntado; }
    void AsignaApuntado(CMezclaPunteria* apuntado);
    bool HasAnimacion(int32_t animacion) const;
    int32_t GetNumFrames(int32_t animacion) const;
    int32_t GetNumFramesActual() const { return GetNumFrames(m_animacion); }
    int32_t GetMarcaTiempoActual(const char* nombre) const { return GetMarcaTiempo(m_animacion, nombre); }
    int32_t GetMarcaTiempo(int32_t animacion, const char* nombre) const;
    bool TieneMarcasTiempo(int32_t animacion) const;
    bool EstaEnFrame(int32_t animacion, int32_t frame) const;
    bool EstaEnMarca(int32_t animacion) const;
    bool EnFinAnimacion() const;
    bool EsCiclica() const;
    void SetFrameActual(float frame);
    void SetFraccionInicial(float f) { m_fraccionInicial = f; }
    void AplicaFraccionInicial();
    int32_t GetAnimacionActual() const { return m_animacion; }
    const CDatosDefinicion* GetDefinicionActual() const { return m_pDefinicion; }
    float GetFrameActual() const;

    // Pose.
    virtual void UpdatePose(CSector* sector, uint32_t angulo, const float* pos, int32_t forzada);
    // The pose computation only when the scenario is shown this tick; the scenario index otherwise.
    int32_t CalculaPoseSiVisible(uint32_t angulo, const float* pos, CSector* sector, int32_t escenario);
    void ResetPose() { m_flags |= ANIM_FL_RECALCULA_POSE; }
    // The tick's anchors of the current animation: the order and reference places it fixes (taken when it
    // starts fixing them, moved by its step once per start) and its fixed visual angle, drawn or not.
    void FijaAnclajes(uint32_t angulo, const float* pos);
    void SetPosOrdenFija(const float* p);
    void ClearPosOrdenFija() { m_flags &= ~ANIM_FL_POS_ORDEN_FIJA; }
    void SetPosReferenciaFija(const float* p);
    void ClearPosReferenciaFija() { m_flags &= ~ANIM_FL_POS_REF_FIJA; }
    void SetAngulo(uint32_t angulo);
    void ClearAngulo() { m_flags &= ~ANIM_FL_ANGULO_FIJO; }
    void SetAnguloOverride(uint32_t angulo);
    void ClearAnguloOverride() { m_flags &= ~ANIM_FL_ANGULO_OVERRIDE; }
    void GiraAnguloFijo(float a, float b);
    // The turn animation shows `nominal` while the unit turns `absoluto` (binary angles): the drawing angle
    // takes up the difference in step with the turn made this tick, so the figure ends facing its heading.
    void CorrigeGiro(uint32_t nominal, uint32_t absoluto);
    // The frame a caller drives an "AVANCE_MANUAL" animation to (the engine's progress along a move); the
    // animators show it instead of advancing by themselves. Negative: none given yet.
    void SetPosicionManual(float frame) { m_frameManual = frame; }
    float GetPosicionManual() const { return m_frameManual; }
    void SincronizaManual();
    // The blood effect of a wounded unit that goes on moving: kind 0 bleeds 40 particles, 1 bleeds 60.
    void StartSangrado(int32_t tipo);
    // A node placed in the world: its offset (plus the given one, before turning) turned by the unit's
    // angle and added to the unit's position. The unit's position, and false, for a node the model lacks.
    bool GetPosNodoGiradoIndice(int32_t nodo, const float* offset, float* pos) const;
    int32_t GetParticulasSangre() const { return m_particulasSangre; }
    // Flames burning on the body, at the legs, hips and arms; they stay while the unit is hidden.
    void SetLlamasCuerpo(bool on);

    // Layers.
    void SetCapa1(bool fija);
    void SetCapa2(bool fija);
    void SetCapa3(bool fija);
    void SetCapa4(bool fija);
    void SetCapa5(bool fija);
    void RestauraCapa();
    int32_t GetCapa() const;

    // Aspects, geometries and meshes.
    void SetAspecto(int32_t aspecto, bool explicito);
    void SetAspectoGeometria(int32_t aspecto);
    void RestauraAspecto();
    bool TieneAspecto(int32_t aspecto) const;
    int32_t FindGeometria(const char* nombre) const;
    bool SetGeometria(int32_t geometria);
    bool SetGeometriaPorNombre(const char* nombre) { return SetGeometria(FindGeometria(nombre)); }
    bool TieneGeometria() const { return (m_flags & ANIM_FL_GEOMETRIA) != 0; }
    void ClearGeometria();
    void OcultaMalla(const char* malla);
    void MuestraMalla(const char* malla);
    void UpdateTinteSector(CSector* sector);

    // Drawable settings.
    void SetTransparencia(float x);
    void SetFlasheo(bool on);
    void SetResaltado(bool on);
    bool ApagaFlasheo();
    void SetLuz(float grados, float valor, bool forzada);
    // The light box of a body leaning out through an opening: the quad from (x0, y0, z0) to
    // (x1, y1, z1) raised by h, kept by the model instance (a figure change carries it over); while it
    // is set the body casts no ground shadow of its own.
    void SetCajaLuz(float x0, float y0, float z0, float x1, float y1, float z1, float h);
    void ClearCajaLuz();
    bool TieneCajaLuz() const;
    bool SetValorContorno(float radio);
    bool GetValorContorno(float* radio) const;
    void SetAlturaContorno(float altura);
    bool TieneAnimador3D() const { return true; }
    // The main drawable's highlight record: made from a source, off (style -1), or a style and colour.
    void PreparaResaltado(void* fuente);
    void QuitaResaltado();
    void SetColorResaltado(int32_t estilo, uint8_t rojo, uint8_t verde, uint8_t azul, uint8_t extra);
    bool TieneResaltado() const;
    // Steps the highlight once a frame; true while it is still running.
    bool UpdateResaltado();
    // (angle, distance, height) of "POSRELGEN" and the binary angle of "ANGGEN"; zeros without definition.
    void GetPosRelGen(int32_t animacion, float* salida) const;
    uint32_t GetAngGen(int32_t animacion) const;

    // Reached by the entity and the tests.
    uint32_t GetFlags() const { return m_flags; }
    bool IsInit() const { return m_bInit != 0; }
    CDescripcionFigura* GetFigura() const { return m_pFigura; }
    CInstanciaGrafica* GetInstancia() const { return m_pInstancia; }
    CDibujable* GetDibujable() const { return m_pDibujable; }
    CModelo3D* GetModelo() const { return m_pModelo; }
    // Bones the entity's own logic turns (a vehicle's wheels) when the model type bends none itself; the
    // owner clears it before it goes. Null: none.
    void SetControlPropio(CControlHuesos* control) { m_pControlPropio = control; }
    CControlHuesos* GetControlPropio() const { return m_pControlPropio; }
    int32_t GetAspecto() const { return m_aspecto; }
    int32_t GetEscenario() const { return m_escenario; }
    uint32_t GetAnguloDibujo() const { return m_anguloFijo; }
    const char* GetNombreFichero() const { return m_pNombreFichero; }
    uint8_t GetModoResaltado() const { return m_modoResaltado; }
    // The pose update's inputs of this tick, which the effects place themselves by.
    const float* GetPosicion() const { return m_pos; }
    uint32_t GetAngulo() const { return m_angulo; }
    CSector* GetSector() const { return m_pSector; }
    bool IsMostrado() const { return m_bMostrado != 0; }
    bool IsEjecutaSiempre() const { return m_bEjecutaSiempre != 0; }
    const float* GetPosReferenciaFija() const { return m_posRefFija; }
    // The particle effects running (Juego/Contratos/EfectosAnimador.h); null while none runs.
    const CEfectosAnimador* GetEfectos() const { return m_pEfectos; }

    // Cleared while an aim pose drives the model; the animator then plays no animation of its own.
    uint8_t m_bAnimacionPropia = 1;

private:
    CMezclaPunteria* m_pApuntado = nullptr;

public:
    // Set each tick from the engine's creature test (or the ground under the unit).
    uint8_t m_bEnSombra = 0;
    int32_t m_tipoIndicador = 0;

protected:
    // Virtual so that a test animator can answer frame counts and marks without a figure file.
    virtual const CDatosDefinicion* Definicion(int32_t animacion) const;
    CEscenarioGrafico* GetEscenarioGrafico() const;
    void MueveCapa(int32_t capaPrincipal, int32_t capaSombra);
    void AplicaMascaras();
    void AplicaGeometriaDefinicion();
    void DisparaMarcas(float p0, float p1);
    void ColocaDibujable(const float* dibujo, const float* orden, uint32_t angulo);
    int32_t FallaCarga();
    // The drawable's outline in the save record; 1 on a stream failure or a kind no outline has.
    static int32_t SerializeContorno(int32_t bEscribe, CFlujoGrabacion* flujo, CContornoBase& contorno);

    uint8_t m_bMostrado = 0;
    uint8_t m_byteReset = 0;
    uint8_t m_byteCero = 0;
    uint8_t m_bSangre = 1;
    uint8_t m_bEjecutaSiempre = 0;
    uint8_t m_modoResaltado = 0;
    float m_numFramesActual = 1.0f;
    uint32_t m_anguloAnterior = 0;
    float m_posAnterior[3] = {};
    CSector* m_pSectorAnterior = nullptr;
    CSector* m_pSector = nullptr;
    uint32_t m_angulo = 0;
    float m_pos[3] = {};
    char m_token[32] = {};
    CInstanciaGrafica* m_pInstancia = nullptr;
    uint8_t m_bInit = 0;
    int32_t m_bCursorSeleccion = 0;
    int32_t m_valorGuardado = 0;
    CDescripcionFigura* m_pFigura = nullptr;
    CDibujable* m_pDibujable = nullptr;
    CDibujable* m_pDibujableSombra = nullptr;
    int32_t m_animacion = -1;
    const CDatosDefinicion* m_pDefinicion = nullptr;
    CBicho* m_pAcoplado = nullptr;
    CBicho* m_pTransportado = nullptr;
    CBicho* m_pTransportador = nullptr;
    CModelo3D* m_pModelo = nullptr;
    CControlHuesos* m_pControlPropio = nullptr;
    CEstadoParteModelo* m_pParte = nullptr;
    CModelo3D* m_pModeloSombra = nullptr;
    CEstadoParteModelo* m_pPartesSombra = nullptr; // with a separate shadow: the body's and the shadow's
    float m_latchRef[3] = {POS_LIBRE, 0, 0};
    float m_latchOrd[3] = {POS_LIBRE, 0, 0};
    float m_posOrdenFija[3] = {};
    int32_t m_escenario = -1;
    CBicho* m_pBicho = nullptr;
    float m_posRefFija[3] = {POS_LIBRE, 0, 0};
    uint32_t m_anguloFijo = 0;
    uint32_t m_anguloOverride = 0;
    char* m_pNombreFichero = nullptr;
    float m_fraccionInicial = 0.0f;
    int32_t m_geometria = -1;
    int32_t m_guardados3[3] = {};
    int32_t m_guardados4[4] = {0, 0, 0, 50};
    int32_t m_aspecto = 0;
    char m_nombreAspecto[32] = {};
    uint16_t m_valor16 = 0;
    uint8_t m_valor8 = 0;
    uint32_t m_flags = 0;
    float m_frameManual = -1.0f;
    int32_t m_particulasSangre = 0;
    CEfectosAnimador* m_pEfectos = nullptr;
};

