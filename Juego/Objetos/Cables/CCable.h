// A wire stretched across a scenario between posts or windows: its nodes and wire heights, the
// creatures hanging on it, its links to other cables, windows and posts, the electrified state with its
// sparks, and its saved form. The world keeps its cables in data order and finds one by its token.
#pragma once

#include "utils/CAleatorio.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <string>
#include <vector>

class CBicho;
class CFlujoGrabacion;
class CNodoEtiqueta;
class CSector;
struct CNodoRedCable;

class CCable {
public:
    static constexpr int32_t NUM_ENLACES = 6, TAM_NOMBRE = 32;
    // Limits past which a description or a saved game is refused.
    static constexpr int32_t MAX_NODOS = 4096, MAX_COLGADOS = 1024;
    // Height of a hanging creature's body under the wire.
    static constexpr float BAJO_CABLE = 50.0f;

    struct CNodo {
        CSector* sector = nullptr;
        float pos[3] = {};
        float altura = 0.0f;
        float tramo = 0.0f;     // plan distance to the next node, 0 for the last
        float distancia = 0.0f; // squared plan distance from the first node
        float AlturaCable() const { return pos[2] + altura; }
    };
    struct CChispa {
        int32_t vida = 0;
        uint8_t activa = 0, apagandose = 0;
    };

    CCable() = default;
    explicit CCable(const char* nombre);
    ~CCable() { Free(); }
    CCable(const CCable&) = delete;
    CCable& operator=(const CCable&) = delete;

    // 0 when the cable is valid; an invalid cable (fewer than two nodes, a node that cannot be read)
    // stays in the world's list with its spark slots.
    int32_t Load(const CNodoEtiqueta* nodo);
    void Free();
    // The six link names, after every entity of the mission exists; after a restore also the saved
    // hanging creatures, and the spark slots are prepared again.
    void ResuelveEnlaces();
    void ResuelveRestauracion();
    void Tick();
    // The wire's height at the point's plan position into its z; 50 lower when hanging.
    void GetAltura(float* punto, bool colgado) const;
    // The span (0 .. nodes - 2) that holds the point.
    int32_t GetTramo(const float* punto) const;
    void AddColgado(CBicho* bicho);
    bool RemoveColgado(CBicho* bicho);
    // A switch electrifies an electrifiable cable: every hanging creature is struck.
    void Electrifica();
    void Apaga() { m_electrificado = 0; }
    // Where a creature coming out of the start or end window takes hold; false for another entity.
    bool GetPuntoVentana(const CBicho* ventana, float* salida, CSector** sector) const;
    // Where a creature at a pole that carries the cable takes hold, of the two crossings of the wire
    // with the pole's circle the one nearer the given point; false when there is none or it is no ground.
    bool GetPuntoAcceso(const CBicho* acceso, float* salida, const float* cerca, CSector** sector) const;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    const char* GetNombre() const { return m_token; }
    bool IsValido() const { return m_valido != 0; }
    bool IsElectrificado() const { return m_electrificado != 0; }
    bool IsElectrificable() const { return m_electrificable != 0; }
    bool IsPintadoDinamico() const { return m_pintadoDinamico != 0; }
    int32_t GetEscenario() const { return m_escenario; }
    int32_t GetNumNodos() const { return int32_t(m_nodos.size()); }
    const CNodo& GetNodo(int32_t i) const { return m_nodos[size_t(i)]; }
    float GetLongitud() const { return m_longitud; }
    int32_t GetNumColgados() const;
    CBicho* GetColgado(int32_t i) const;
    int32_t GetNumChispas() const { return int32_t(m_chispas.size()); }
    int32_t GetChispasActivas() const { return m_chispasActivas; }
    int32_t GetCuentaChispa() const { return m_cuentaChispa; }
    bool IsInicioPorPrimero() const { return m_inicioPrimero != 0; }
    bool IsFinPorPrimero() const { return m_finPrimero != 0; }
    CNodoRedCable* GetNodoRed() const { return m_nodoRed; }
    void SetNodoRed(CNodoRedCable* nodo) { m_nodoRed = nodo; }

    // Links, resolved from the names of the description.
    CBicho* ventanaInicio = nullptr;
    CBicho* ventanaFinal = nullptr;
    CCable* cableInicio = nullptr;
    CCable* cableFin = nullptr;
    CBicho* posteInicio = nullptr;
    CBicho* posteFin = nullptr;

private:
    void Limpia();
    void PreparaChispas();
    void Resuelve();
    void Golpea(CBicho* bicho) const;

    uint8_t m_valido = 0;
    std::vector<CRefBicho> m_colgados;
    // The names of the saved hanging creatures, then the six link names, until they are resolved.
    std::vector<std::string> m_nombresColgados;
    std::vector<std::string> m_nombresEnlaces;
    char m_token[TAM_NOMBRE] = "Desconocido";
    uint8_t m_electrificable = 0, m_electrificado = 0, m_inicioPrimero = 0, m_finPrimero = 0;
    int32_t m_escenario = -1;
    int32_t m_pintadoDinamico = 0;
    float m_longitud = 0.0f;
    float m_reservado[2] = {};
    std::vector<CNodo> m_nodos;
    CNodoRedCable* m_nodoRed = nullptr;
    std::vector<CChispa> m_chispas;
    int32_t m_chispasActivas = 0;
    int32_t m_siguienteChispa = 0;
    CAleatorio m_aleatorio;
    int32_t m_cuentaChispa = 0;
};

// The world's cables in data order. A test or the world's loader enters them; FindCable answers by
// token (null for none).
void RegistraCable(CCable* cable);
void QuitaCable(CCable* cable);
CCable* FindCable(const char* nombre);
const std::vector<CCable*>& GetCables();
