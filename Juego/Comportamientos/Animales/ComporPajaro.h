// A bird of the scenery: it flies from waypoint to waypoint along one of two scripted routes, lands
// where a waypoint has a pause and looks around there, and takes fright at loud noises, turning back,
// flying faster and changing over to its second route.
#pragma once

#include "Juego/Comportamientos/ComporRegistrados.h"

#include <cstdint>
#include <vector>

class CRutaPasos;

class ComporPajaro : public CComporConRegistro {
public:
    enum Estado : int32_t { INICIO = 0, EN_TIERRA = 1, VOLANDO = 2, POSANDOSE = 6 };
    enum Tipo : int32_t { LORO_VERDE = 0, LORO_PLATANO, BUITRE, GORRION };
    static constexpr int32_t ENFRIAMIENTO_SUSTO = 100;
    static constexpr int32_t TICK_MIRADA = 40;
    static constexpr int32_t PERIODO_MIRADA = 35;
    static constexpr uint32_t GIRO_MIRADA = 95443717; // 8 degrees
    static constexpr float SIN_DISTANCIA = 3.4028235e38f;
    static constexpr int32_t ANIM_PLANEAR = 1, ANIM_ALETEAR = 22;

    struct CPuntoPajaro {
        float pos[3] = {};
        CSector* sector = nullptr;
        int32_t pausa = 0;
        uint32_t evento = 0;
    };
    struct CRutaPajaro {
        int32_t num = 0, actual = 0, anterior = 0, siguiente = 0;
        uint8_t adelante = 1;
        std::vector<CPuntoPajaro> puntos; // empty until the route is built
        bool Construida() const { return !puntos.empty(); }
    };

    ~ComporPajaro() override { LiberaPropio(); }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override { m_pBicho = nullptr; }
    void OnInsertaEnMundo() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    void Tick() override;

    int32_t m_estado = INICIO;
    int32_t m_estadoAnterior = INICIO;
    float m_reservadoF = 0.0f;
    float m_velocidad = 4.0f;
    float m_velocidadHuida = 12.0f;
    int32_t m_ticksEnTierra = 0;
    char m_ruta[32] = {};
    char m_ruta2[32] = {};
    float m_distanciaSusto = 0.0f;
    int32_t m_reservadoI = 0;
    int32_t m_numRutas = 0;
    uint8_t m_cambiarRuta = 0;
    uint8_t m_enOtraRuta = 0;
    int32_t m_ranura = 0;
    int32_t m_cuentaAnimacion = 0;
    int32_t m_numCorrecciones = 1;
    int32_t m_claseDistancia = 0;
    float m_ultimaDistancia = SIN_DISTANCIA;
    int32_t m_reservadoI2 = 0;
    uint8_t m_salto = 0;
    int32_t m_enfriamiento = 0;
    int32_t m_tickMirada = TICK_MIRADA;
    int32_t m_pasoMirada = 0;
    uint8_t m_primerDespegue = 0;
    CRutaPajaro m_rutas[2];
    int32_t m_tipo = LORO_VERDE;
    float m_volumen = 0.75f;
    float m_volumenSusto = 0.98f;
    uint32_t m_sonidos[3] = {};
    int32_t m_temporizadores[2] = {3, 15};
    uint8_t m_asustado = 0;
    uint8_t m_estabaAsustado = 0;
    CPuntoPajaro m_posicion, m_colocada, m_objetivo, m_inicio;
    float m_direccion[3] = {};
    float m_direccionAnterior[3] = {};
    float m_paso[3] = {};
    uint32_t m_rumbo = 0, m_rumboAnterior = 0, m_rumboObjetivo = 0;
    int32_t m_reservadoI3 = 0;
    CBicho* m_pFuente = nullptr;
    CBicho* m_pUltimaFuente = nullptr;
    uint32_t m_eventoDestruccion = 0;

    // Builds a route slot from a scripted route; public for the tests that read routes without a world.
    void ConstruyeRuta(int32_t ranura, const CRutaPasos& ruta);

protected:
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    void TickInicio();
    void TickVuelo();
    void TickTierra();
    bool PruebaSusto();
    void AvanzaRuta(CRutaPajaro& r);
    void Coloca(const CPuntoPajaro& p);
    void RumboAlObjetivo();
    void CorrigeVuelo();
    void CalculaPaso(float velocidad);
    float VelocidadVuelo(bool huida) const;
    void EligeAnimacion();
    CRutaPajaro& Ruta() { return m_rutas[m_ranura & 1]; }
};
