// The world's special objects that the map names: the common record and slots of every kind, the kind
// table with creation by name, the 2D animation (ANIM_2D) and the animated model (ANIM_SIMPLE).
#pragma once

#include "Juego/Efectos/CObjetoHumo.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Juego/Objetos/Animados/CModeloAnimado.h"
#include "utils/CAleatorio.h"

#include <cstdint>
#include <memory>

class CNodoEtiqueta;

enum TipoObjetoEspecial : int32_t {
    TOE_CHUMINADA = 0,
    TOE_ANIM_2D = 1,
    TOE_ANIM_SIMPLE = 2,
    TOE_HUMO = 3,
    NUM_TIPOS_OBJETO_ESPECIAL = 13,
    // Passing scenery has no name in the kind table; the world's saved game files it under this code.
    TOE_PASAJERO = NUM_TIPOS_OBJETO_ESPECIAL
};

class CObjetoEspecialMapa : public CObjetoEspecial {
public:
    // The saved common block: from the loaded flag to the identifier.
    static constexpr int32_t TAM_BLOQUE = 24;

    explicit CObjetoEspecialMapa(int32_t tipo = TOE_CHUMINADA) : m_tipo(tipo) {}
    ~CObjetoEspecialMapa() override { m_cargado = 0; }

    int32_t GetTipo() const override { return m_tipo; }
    virtual int32_t Init() {
        m_cargado = 1;
        return 0;
    }
    // Reads the object's data block; 0 success, 1 failure.
    virtual int32_t Load(const CNodoEtiqueta* /*nodo*/) {
        m_cargado = 1;
        return 0;
    }
    virtual void Free() { m_cargado = 0; }
    virtual void Adelanta() {}
    virtual void Adelanta2() {}
    void Tick() override {}
    virtual void Aviso(int32_t /*valor*/) {}
    bool IsTerminado() const override { return false; }
    virtual void SetPosicion(const float* /*pos*/) {}
    virtual void SetActiva(bool activa) { m_activa = activa ? 1 : 0; }
    virtual void MarcaDestruible() { m_destruible = 1; }
    void SetHastaUltimoFrame(bool hasta) { m_hastaUltimo = hasta ? 1 : 0; }
    // The loaded flag, the common block and the kind's own data; reading resets the kind first.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) final;

    bool IsCargado() const { return m_cargado != 0; }
    bool IsActiva() const { return m_activa != 0; }
    bool IsDestruible() const { return m_destruible != 0; }
    bool IsHastaUltimoFrame() const { return m_hastaUltimo != 0; }
    bool IsDeTren() const { return m_deTren != 0; }
    int32_t GetId() const { return m_id; }
    // The world numbers a new object; a restored one keeps its saved number.
    void SetId(int32_t id) { m_id = id; }

protected:
    virtual void ResetPropio() {}
    virtual int32_t SerializePropio(int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) { return 0; }

    uint8_t m_cargado = 0, m_activa = 1, m_destruible = 0, m_hastaUltimo = 0;
    int32_t m_tipo;
    uint8_t m_deTren = 0;
    int32_t m_reservado = 85;
    float m_reservadoF = -10000.0f;
    int32_t m_id = 0;
};

// ANIM_2D: a sprite animation in a scenario's layer, with an optional alternative sequence drawn now and
// then from its own generator.
class CObjetoAnim2D : public CObjetoEspecialMapa {
public:
    CObjetoAnim2D() : CObjetoEspecialMapa(TOE_ANIM_2D) {}
    ~CObjetoAnim2D() override { Free(); }

    int32_t Load(const CNodoEtiqueta* nodo) override;
    // A one-shot effect made in code; 0 on success, 1 when the animation cannot be opened.
    int32_t CreateAnim2D(int32_t escenario, const float* pos, uint32_t angulo, float radio, float altura,
                         float primerFrame, const char* an2);
    void Free() override;
    void Tick() override;
    bool IsTerminado() const override;
    void SetPosicion(const float* pos) override;
    void SetActiva(bool activa) override;
    void MarcaDestruible() override { m_destruible = 1; }

    // The sequence played now and then in place of the first, with its chance in percent at each pass
    // over the last frame; an empty name sets none.
    void SetSecuenciaAlternativa(const char* nombre, int32_t probabilidad);
    CAnimador2d& GetAnimador() { return m_anim; }
    const CAnimador2d& GetAnimador() const { return m_anim; }
    int32_t GetSecuenciaAlternativa() const { return m_alternativa; }
    int32_t GetProbabilidad() const { return m_probabilidad; }
    bool IsEnAlternativa() const { return m_enAlternativa != 0; }

protected:
    void ResetPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    void Siembra();

    CAnimador2d m_anim;
    mutable uint8_t m_terminado = 0, m_primeraComprobacion = 1;
    uint8_t m_enAlternativa = 0;
    int32_t m_alternativa = -1, m_probabilidad = 0;
    CAleatorio m_azar;
};

// ANIM_SIMPLE: an animated model that may fade out once its delay has run.
class CObjetoAnimSimple : public CObjetoEspecialMapa {
public:
    CObjetoAnimSimple() : CObjetoEspecialMapa(TOE_ANIM_SIMPLE) {}
    ~CObjetoAnimSimple() override { Free(); }

    int32_t Load(const CNodoEtiqueta* nodo) override;
    int32_t CreateAnimSimple(const char* modelo, const char* animacion, int32_t escenario, const float* pos,
                             uint32_t angulo, int32_t modoSombra, float radio, float altura, float primerFrame,
                             bool bucle, int32_t retardo, float alfa);
    void Free() override;
    void Tick() override;
    bool IsTerminado() const override;

    CModeloAnimado& GetModelo() { return m_modelo; }
    int32_t GetRetardo() const { return m_retardo; }
    float GetAlfa() const { return m_alfa; }

protected:
    void ResetPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    int32_t Coloca(int32_t escenario, const char* modelo, const char* animacion, const float* pos,
                   uint32_t angulo, int32_t modoSombra, float radio, float altura, float primerFrame);

    CModeloAnimado m_modelo;
    int32_t m_retardo = -1;
    float m_alfa = 1.0f;
};

// Passing scenery: a model that drifts by at a steady velocity, as the landscape past a moving train,
// and is done once it leaves its scenario's rectangle by more than its radius.
class CObjetoPasajero : public CObjetoEspecialMapa {
public:
    CObjetoPasajero() : CObjetoEspecialMapa(TOE_PASAJERO) {}
    ~CObjetoPasajero() override { Free(); }

    // 0 on success, 1 when the model cannot be opened in that scenario.
    int32_t CreaPasajero(const char* modelo, const char* animacion, int32_t escenario, const float* pos,
                         const float* velocidad, uint32_t angulo, int32_t modoSombra, float radio, float altura,
                         float primerFrame);
    void Free() override;
    void Tick() override;
    bool IsTerminado() const override;

    const float* GetPosicion() const { return m_pos; }
    float GetMargen() const { return m_margen; }

protected:
    void ResetPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    CModeloAnimado m_modelo;
    float m_pos[3] = {};
    float m_margen = 0.0f;
    float m_velocidad[3] = {};
};

// The kind table: names 0..12 in code order.
int32_t GetNumTiposObjetoEspecial();
const char* GetNombreTipoObjetoEspecial(int32_t tipo);
// The code of a kind name (exact comparison); -1 when none.
int32_t FindTipoObjetoEspecial(const char* nombre);
const char* GetNombreObjetoEspecial(const CObjetoEspecial* objeto);
// A new object of a kind the map can name and this side builds (CHUMINADA, ANIM_2D, ANIM_SIMPLE); null
// for any other.
std::unique_ptr<CObjetoEspecialMapa> CreateObjetoEspecial(const char* nombre);
std::unique_ptr<CObjetoEspecialMapa> CreateObjetoEspecial(int32_t tipo);
