// The enemy soldier riding beside a vehicle's driver: from his seat he watches, fires his own weapon at
// the creatures his senses report, sweeps and scans when he loses them, and, while all is quiet, has
// the vehicle open and close its hatch now and then. He can start hidden until a mission event.
#pragma once

#include "Juego/Comportamientos/AS_Sentidos/CPercepcion.h"
#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Comportamientos/Componentes/CComponenteDisparo.h"
#include "Juego/Comportamientos/Componentes/CComponenteVista.h"
#include "Juego/UtilesCompor/Unidad/CEstadoAnimacionUnidad.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CGestorMovimiento;
class CSentidos;

class ComporCopilotoAleman : public CComportamiento {
public:
    enum Estado : int32_t { VIGILANDO = 1, COMBATIENDO = 2, ESCANEANDO = 3, NO_EMPEZADO = 4, SIN_CARGAR = 5, OCULTO = 6,
                            MUERTO = 7 };
    enum SubEstado : int32_t { BUSCANDO = 1, DISPARANDO = 2 };
    // Vehicle messages: open and close the hatch.
    static constexpr int32_t MSG_ABRE_ESCOTILLA = 22, MSG_CIERRA_ESCOTILLA = 23;

    ComporCopilotoAleman();
    ~ComporCopilotoAleman() override;
    int32_t Reset() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetEstado() const { return m_estado; }
    int32_t GetSubestado() const { return m_subestado; }
    CBicho* GetVehiculo() const { return m_vehiculo.Get(); }
    const CRegistroEstimulo& GetObjetivo() const { return m_objetivo; }
    // The hatch's pace, one for every co-driver.
    static int32_t GetContadorEscotilla() { return s_contadorEscotilla; }
    static void SetContadorEscotilla(int32_t v) { s_contadorEscotilla = v; }

private:
    void Libera();
    void PrimerTick();
    void Despierta();
    void SigueObjetivo();
    void VistaActiva(bool si);
    void Traza(const char* que) const;

    static int32_t s_contadorEscotilla;

    CComponenteVista m_vista;
    CComponenteDisparo m_disparo;
    CEstadoAnimacionUnidad m_postura;
    CSentidos* m_pSentidos = nullptr;
    CGestorMovimiento* m_pGestor = nullptr;
    int32_t m_estado = NO_EMPEZADO;
    int32_t m_subestado = 0;
    uint8_t m_bFantasmaInicial = 0;
    uint32_t m_eventoReaccion = 0;
    char m_nombreAni[32] = {};
    int32_t m_aspecto = 0;
    CRefBicho m_vehiculo;
    CRegistroEstimulo m_objetivo;
    uint8_t m_bytePercepcion = 0;
};
