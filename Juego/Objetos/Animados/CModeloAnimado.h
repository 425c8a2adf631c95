// The animated model holder: one model file played in one scenario as a drawable of its own, with an
// optional separate shadow, for objects that show a model without being a unit (door leaves, simple
// animated scenery, passing scenery).
#pragma once

#include "EngineGrafico/Modelos/CModelo3D.h"

#include <cstdint>
#include <vector>

class CDibujable;
class CFlujoGrabacion;
class CInstanciaModeloABI;
class CSector;

class CModeloAnimado {
public:
    static constexpr int32_t TAM_NOMBRE_MODELO = 63, TAM_NOMBRE_ANIMACION = 60;
    // The saved state block: the fields from the open flag to the point count.
    static constexpr int32_t TAM_BLOQUE = 180;
    // Outlines longer than this in a saved game are refused.
    static constexpr int32_t MAX_PUNTOS = 64;

    CModeloAnimado() = default;
    virtual ~CModeloAnimado();
    CModeloAnimado(const CModeloAnimado&) = delete;
    CModeloAnimado& operator=(const CModeloAnimado&) = delete;

    // Closes what is open and opens the model in a scenario's layer; animation null or empty takes
    // the model's first. 0 on success, 1 with nothing held.
    virtual int32_t Open(int32_t escenario, const char* modelo, const char* animacion, int32_t modoSombra,
                         int32_t capa);
    // One tick of animation.
    virtual void Tick();
    void Close();

    int32_t SetCilindro(float radio, float altura);
    int32_t SetPoligono(int32_t n, const float* puntos, float altura);
    void SetPosicion(const float* pos, CSector* sector);
    void SetPosicionSombra(const float* pos);
    void SetAngulo(uint32_t angulo);
    uint32_t GetAngulo() const { return m_angulo; }
    void SetAnimacion(const char* nombre, bool adelante);
    void SetFrame(float frame);
    int32_t GetNumFrames() const;
    bool IsTerminado() const;
    int32_t GetNumAnimaciones() const;
    // The name of one of the model's animations; null beyond the list.
    const char* GetAnimacion(int32_t indice) const;
    void SetModoDibujo(uint8_t modo);
    void SetCapa(int32_t capa);
    void SetAlfa(float alfa);
    void SetValorInstancia(int32_t valor) { m_valorInstancia[0] = m_valorInstancia[1] = valor; }
    void Pausa() { m_pausa = m_abierto; }
    void Continua() { m_pausa = false; }
    const float* GetPosicionDibujo() const;

    bool IsAbierto() const { return m_abierto != 0; }
    float GetFrame() const;
    const float* GetPosicion() const { return m_pos; }
    CSector* GetSector() const { return m_pSector; }
    CSector** GetSectorRef() { return &m_pSector; }
    float* GetPosicionRef() { return m_pos; }
    int32_t GetEscenario() const { return m_escenario; }
    int32_t GetModoSombra() const { return m_modoSombra; }
    int32_t GetCapa() const { return m_capa; }
    int32_t GetTicksRestantes() const { return m_ticksRestantes; }
    void SetBucle(bool bucle) { m_bucle = bucle ? 1 : 0; }
    const char* GetNombreModelo() const { return m_modelo; }
    CDibujable* GetDibujable() const { return m_pDibujable; }
    CDibujable* GetDibujableSombra() const { return m_pDibujableSombra; }

    // The 180-byte state block.
    int32_t SerializeBloque(int32_t bEscribe, CFlujoGrabacion* flujo);
    // What follows the block and the position: the outline points; reading rebuilds the model from the
    // block (the owner has read block and position before).
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    void Limpia();
    // The drawables and the instance of the stored file; 0 on success.
    int32_t Construye();
    void ColocaDibujables();
    void EnlazaPose();
    void AplicaContorno();

    uint8_t m_abierto = 0;
    int32_t m_ticksRestantes = 0;
    int32_t m_capa = 0;
    int32_t m_modoSombra = 0;
    uint8_t m_modoDibujo = 0;
    char m_modelo[TAM_NOMBRE_MODELO] = {};
    float m_posSombra[3] = {};
    uint32_t m_angulo = 0;
    char m_animacion[TAM_NOMBRE_ANIMACION] = {};
    int32_t m_escenario = -1;
    uint8_t m_cilindro = 0, m_poligono = 0, m_bucle = 1;
    float m_altura = 0.0f, m_radio = 0.0f;
    float m_frame = 0.0f;
    int32_t m_numPuntos = 0;
    float m_pos[3] = {};
    CSector* m_pSector = nullptr;
    std::vector<float> m_puntos;
    CEstadoParteModelo m_parteSombra[2];
    CDibujable* m_pDibujable = nullptr;
    CDibujable* m_pDibujableSombra = nullptr;
    CModelo3D* m_pModelo = nullptr;
    CModelo3D* m_pModeloSombra = nullptr;
    CInstanciaModeloABI* m_pInstancia = nullptr;
    int32_t m_valorInstancia[2] = {};
    bool m_pausa = false;
};
