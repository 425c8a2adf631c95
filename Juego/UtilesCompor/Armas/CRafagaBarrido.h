// A sweeping machine-gun burst: the fire sweeps a wedge toward a target point; units inside it are
// hit one after another as the sweep line passes them (when in sight), rounds hit the ground
// along the sweep and spent cases fly out.
#pragma once

#include "Juego/Contratos/EfectosRafaga.h"
#include "utils/Contenedores/CLista.h"
#include "utils/Geometria/CPoligono2D.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBicho;
class CFlujoGrabacion;

class CRafagaBarrido {
public:
    enum Estado : int32_t { REPOSO = 0, BARRIENDO, HECHA };
    static constexpr int32_t MAX_OBJETIVOS = 5;
    // The first step fires at once.
    static constexpr int32_t CONTADOR_INICIAL = 1000;
    using FiltroObjetivo = bool (*)(CBicho* bicho, void* usuario);

    CRafagaBarrido() = default;
    ~CRafagaBarrido() { Stop(); }
    CRafagaBarrido(const CRafagaBarrido&) = delete;
    CRafagaBarrido& operator=(const CRafagaBarrido&) = delete;

    void Start(CBicho* tirador, uint32_t paso, int32_t valorDueno, int32_t factorIntervalo);
    // Prepares and starts a sweep toward the point; the candidates are the units of the list (the
    // world's collision list when null) that the filter accepts.
    bool Dispara(const float* objetivo, float distancia, FiltroObjetivo filtro, void* usuario,
                 const CLista<CBicho*>* candidatos = nullptr);
    void Tick();
    void Stop();
    // The record from the state on, the shooter, the targets and the case emitter; 0, or 1 with the
    // burst stopped.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool IsValida() const { return m_bValida != 0; }
    int32_t GetEstado() const { return m_estado; }
    uint32_t GetAnguloBarrido() const { return m_anguloBarrido; }
    uint32_t GetAnguloBarrido2() const { return m_anguloHecho; }
    int32_t GetIntervalo() const { return m_intervalo; }
    const std::vector<CBicho*>& GetObjetivos() const { return m_objetivos; }
    const CPunto3D& GetPrimerLado() const { return m_primerLado; }
    void SetDesplazamientoCasquillos(const float* d) { m_desplazamiento = {d[0], d[1], d[2]}; }
    CEmisorCasquillos* GetEmisor() const { return m_pEmisor.get(); }

private:
    void Paso();
    void CreaEmisor();

    uint8_t m_bValida = 0;
    int32_t m_estado = REPOSO;
    CPunto3D m_desplazamiento{0, 0, 0};
    CPunto3D m_primerLado{0, 0, 0};
    uint32_t m_anguloBarrido = 0;
    uint32_t m_anguloHecho = 0;
    uint32_t m_paso = 0;
    int32_t m_libre = 0;
    int32_t m_intervalo = 0;
    int32_t m_factorIntervalo = 0;
    int32_t m_valorDueno = 0;
    CBicho* m_pTirador = nullptr;
    std::vector<CBicho*> m_objetivos;
    int32_t m_contador = 0;
    std::unique_ptr<CEmisorCasquillos> m_pEmisor;
};
