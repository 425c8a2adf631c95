// The soldier who marches in a patrol's column: he takes no decision of his own, hands what his unit
// perceives to his patrol every tick and carries out its orders; what is done to him (impacts, blows,
// pushes, gags, syringes, a stripped uniform) he handles himself, and he leaves or rejoins the column
// after it. His patrol may go while he lives: he then stands guard at the nearest post.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Comportamientos/Componentes/CComponenteDisparo.h"
#include "Juego/Comportamientos/Componentes/CComponenteMuerte.h"
#include "Juego/Comportamientos/Componentes/CComponenteVista.h"
#include "Juego/Comportamientos/Componentes/CReproductorAnimacion.h"
#include "Juego/Comportamientos/Patrulla/CIndicadorSoldado.h"
#include "Juego/Comportamientos/Patrulla/ContratoPatrulla.h"
#include "Juego/Comportamientos/Utiles/CSeguimientoBlanco.h"
#include "Juego/UtilesCompor/Unidad/CEstadoAnimacionUnidad.h"
#include "utils/CAleatorio.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <vector>

class CGestorMovimiento;
struct CDatosImpacto;

class ComporPatrullero : public CComportamiento, public CSoldadoPatrulla {
public:
    // Bits of the flag word beyond the order status bits of the contract.
    enum : uint32_t { FL_IMPACTO = 1, FL_PRIMER_TICK = 0x200, FL_APARTANDOSE = 0x400 };
    // States (0-46 carry out orders, 47-52 are what is done to him).
    enum : int32_t {
        E_NINGUNO = 0,
        E_IR = 1,
        E_IR_A_BICHO = 2,
        E_COLUMNA = 3,
        E_ATRAVESAR = 4,
        E_IR_Y_GIRAR = 5,
        E_SALIR_ASIENTO = 7,
        E_POSTURA = 8,
        E_MIRADA = 9,
        E_GIRAR_A_PUNTO = 10,
        E_SEGUIR_CON_OJOS = 11,
        E_GIRAR = 12,
        E_BUSCAR = 13,
        E_PATADA = 14,
        E_CHARLA = 15,
        E_ESPERAR = 16,
        E_CONDICION_FUERA = 17,
        E_CONDICION_DENTRO = 18,
        E_COGER = 19,
        E_FLASHEO = 20,
        E_DESENFUNDADO = 21,
        E_VIGILAR_TIEMPO = 22,
        E_VIGILAR = 23,
        E_A_LA_VISTA = 24,
        E_GIRAR_PREVISTO = 25,
        E_PERSEGUIR = 26,
        E_MIRAR_ALREDEDOR = 27,
        E_VIGILAR_FUEGO = 28,
        E_APUNTAR = 29,
        E_DISPARAR = 30,
        E_GIRAR_PREVISTO_FUEGO = 31,
        E_PERSEGUIR_FUEGO = 32,
        E_MIRAR_ALREDEDOR_FUEGO = 33,
        E_RECOGER_BICHO = 34,
        E_PARADO = 35,
        E_PASO_PROPIO = 36,
        E_ENFUNDADO = 38,
        E_MIRAR_MUERTO = 39,
        E_GRITAR_ALARMA = 40,
        E_APUNTAR_POSICION = 41,
        E_FUERA_LISTAS = 42,
        E_DENTRO_LISTAS = 43,
        E_MUERTO = 44,
        E_PUNTO_OCIO = 45,
        E_ANIMACION = 46,
        E_HUIDA = 47,
        E_VOLVER_AL_LIDER = 48,
        E_ATADO = 49,
        E_ATONTADO = 50,
        E_CAYENDO = 51,
        E_ENVENENADO = 52
    };
    using CPuntoOcio = ::CPuntoOcio;
    static_assert(sizeof(CPuntoOcio) == COrdenSoldado::TAM_BLOQUE);

    ComporPatrullero();
    ~ComporPatrullero() override;

    // The behaviour's side.
    int32_t Reset() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    bool GetNombrePieza(char* nombre) override;
    const void* GetSonidosPaso() override { return m_ruidos; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    // The patrol's side (the contract).
    void SetOrden(const COrdenSoldado& orden) override;
    const COrdenSoldado& GetOrden() const override { return m_orden; }
    uint32_t GetEstadoOrden() const override { return m_flags; }
    void SetModoMirar(int32_t modo) override;
    void SetPatrulla(CPatrullaSoldados* patrulla) override;
    bool PercibeEstimulo(const CRegistroEstimulo& estimulo) const override;
    CBicho* GetObjetoOrden() const override;
    bool TieneObjetivoVivo() const override { return IsOrdenConObjetivo(m_orden.Tipo) && IsObjetivoValido(); }
    bool PuedeCoger(CBicho* objeto) const override;

    int32_t AlistaEnPatrulla(CPatrullaSoldados* patrulla) override { return BindPatrulla(patrulla); }

    // The binding at creation: the patrol (and with it the tip text of his place), the uniform object
    // and the weapon his figure's appearance record gives him, and his voice by its nation. 0, or 1
    // when the uniform object cannot be made (no weapon is given then).
    int32_t BindPatrulla(CPatrullaSoldados* patrulla);
    // 1 when he speaks the soldiers' lines.
    int32_t GetVoz() const { return m_voz; }
    const int32_t* GetVozPtr() const { return &m_voz; }
    const CComponenteDisparo& GetDisparo() const { return m_disparo; }
    // Unit message 232 with the question record to another unit.
    static void EnviarMensaje(CBicho* bicho, void* datos);
    static bool IsOrdenConObjetivo(int32_t tipo) {
        return tipo == 19 || tipo == 21 || tipo == 22 || tipo == 23 || tipo == 32;
    }
    static int32_t GetComplemento58(int32_t n) { return 58 - n; }

    CPatrullaSoldados* GetPatrulla() const;
    int32_t GetEstado() const { return m_estado; }
    uint32_t GetFlags() const { return m_flags; }
    int32_t GetFaseAtontado() const { return m_faseAtontado; }
    int32_t GetCuentaAtontado() const { return m_cuentaAtontado; }
    int32_t GetFaseAtado() const { return m_faseAtado; }
    int32_t GetDosisVeneno() const { return m_dosisVeneno; }
    int32_t GetPasoAplicado() const { return m_pasoAplicado; }
    int32_t GetGraciaImpacto() const { return m_graciaImpacto; }
    int32_t GetFundidoRestante() const { return m_fundidoRestante; }
    bool IsEnColumna() const { return m_bEnColumna != 0; }
    bool IsDesnudo() const { return m_bDesnudo != 0; }
    int32_t GetNumInformados() const { return m_numInformados; }
    CBicho* GetObjetivoActual() const { return m_objetivo.Get(); }
    CBicho* GetPortadorCuchillo() const { return m_portadorCuchillo.Get(); }
    CComponenteVista& GetVista() { return m_vista; }
    CComponenteMuerte& GetMuerte() { return m_muerte; }
    CReproductorAnimacion& GetReproductor() { return m_reproductor; }
    CGestorMovimiento* GetGestorMovimiento() const { return m_pGestor; }
    CAleatorio& GetAleatorio() { return m_aleatorio; }

    // The question record of message 232 and the answer record of message 81.
    struct CPreguntaTraje {
        CBicho* quien = nullptr;
        int32_t cuenta = 0;
        float pos[3] = {};
        CSector* sector = nullptr;
        int32_t resultado = 0;
    };

private:
    void Clear();
    void FreeComponentes();
    void Traza(const char* formato, ...) const __attribute__((format(printf, 2, 3)));
    bool EnAccion() const;
    bool Incapacitado() const { return m_estado >= E_HUIDA && m_estado <= E_ENVENENADO; }
    bool EstaVivo() const;
    bool IsLider() const;
    // The column's head walks with the patrol's path clearance.
    void FijaHolguraLider();
    CBicho* GetLider() const;
    void PasaAPatrulla(int32_t codigo, void* datos);
    void PrimerTick();
    void SinPatrulla();

    // Orders.
    bool CompareOrden(const COrdenSoldado& orden);
    void RunOrden();
    void EntraOrden(int32_t tipo);
    float GetVelocidadOrden() const;
    void Atravesar();
    void DarPatada();
    void CogerObjeto(CBicho* objeto);
    bool IsObjetivoValido() const;
    CBicho* GetBichoObjetivo() const;

    // States.
    void StepEstado();
    void StepOrdenes();
    void ResultadoMovimiento();
    void SetEstadoObjetivo(int32_t estado);
    void LeaveEstado();
    void SetMarchaEstado(int32_t estado);
    void SetPaso(int32_t paso);
    bool DaAlarma(bool comprobar);
    void RetirarCuerpos();
    void IrHaciaObjetivo(float velocidad, uint8_t correr, int32_t postura);
    void MirarObjetivo();
    bool VeEstimulo() const { return m_vista.IsMirandoA(&m_orden.Estimulo); }
    void IncContadores(bool primero, bool segundo);
    void StepMirarMuerto();
    void StepRecogerBicho();
    void StepFundido();
    void StepPuntoOcio();
    void EndMuerte();
    void MarcharAlPaso();
    void Informa();
    void UpdateSeguimiento();
    // The chase ended short of where the target was last seen: the mission's logic hears of it.
    void AvisaPersecucionPerdida();
    void GetPosPrevista(float* pos, CSector** sector) const;
    // Shows the picture of that kind (1 to 4) for its row's time; 0 takes it down.
    void Indicador(int32_t tipo);
    void Parar();
    void MotorAutomatico(bool si);
    void PlayAnimacion(const char* nombre);
    // Plays it and answers its number of frames (0 without the animation).
    int32_t PlayConFrames(const char* nombre);
    void Habla(const char* codigo, float volumen) const;
    void Flasheo();
    void ApagaFlasheo();

    // What is done to him.
    void StartAturdido();
    void StepAturdido();
    void DespertarAturdido();
    void StartCaida();
    void StepCaida();
    void SetFaseAtado(int32_t fase);
    void StepAtado();
    void EndAtado();
    void StartVeneno();
    void StepVeneno();
    void RecibeDosis();
    void StartHuida();
    void StepHuida();
    void VolverAlLider();
    void StepVolverAlLider();
    void UpdateApartarse();
    void SalirONoApto();
    bool VeAlarmante() const;
    void Derribado(uint8_t empujado);
    // What going down does to any patrol soldier: out of the column, stopped, blind.
    void CaeFueraDeColumna();

    // Messages.
    void RecibeImpacto(const CDatosImpacto* impacto);
    void OnImpacto(const CDatosImpacto& impacto);
    void RecibeRozado(CBicho* bicho);
    void Responde81(void* datos) const;
    void Atar(CBicho* atador);
    void Liberar(CBicho* rescatador);
    void QuitarTraje();
    void Apartarse(const float* punto);
    void Retirar();
    void Dejar(CBicho* portador);
    void Pregunta232(CPreguntaTraje* pregunta);
    void AddInformado(CBicho* bicho);
    bool IsInformado(const CBicho* bicho) const;

    CPatrullaSoldados* m_pPatrulla = nullptr;
    // The patrol as an object weak references can follow: its going away empties it.
    CRefObjeto m_refPatrulla;
    uint8_t m_bPatrullaSeguible = 0;
    CRefBicho m_portadorCuchillo;
    CRefBicho m_objetivo;
    CRefBicho m_visto;
    CRefBicho m_objetoCoger;
    COrdenSoldado m_orden;
    CRegistroEstimulo m_fuenteImpacto;
    CComponenteDisparo m_disparo;
    CComponenteMuerte m_muerte;
    CGestorMovimiento* m_pGestor = nullptr;
    CReproductorAnimacion m_reproductor;
    CComponenteVista m_vista;
    CEstadoAnimacionUnidad m_postura;
    CAleatorio m_aleatorio;
    // The followed target's last two places he saw it at.
    CSeguimientoBlanco m_seguimiento;
    std::vector<CRefBicho> m_informados;

    int32_t m_estado = 0;
    uint32_t m_flags = 0;
    int32_t m_faseAtontado = 7;
    int32_t m_cuentaAtontado = 0;
    int32_t m_cuentaVeneno = 0;
    uint8_t m_bEmpujado = 0;
    int32_t m_tiempoAtontado = 0;
    int32_t m_tiempoEmpujado = 0;
    uint8_t m_bCaidaAtendida = 0;
    int32_t m_faseAtado = 0;
    uint32_t m_flagsAtado = 0;
    int32_t m_cuentaAtado = 0;
    int32_t m_faseVeneno = 0;
    int32_t m_faseOcio = 0;
    uint8_t m_bEnColumna = 1;
    uint8_t m_bFlasheo = 0;
    int32_t m_fundidoTotal = -1;
    int32_t m_fundidoRestante = -1;
    int32_t m_graciaImpacto = 0;
    int32_t m_dosisVeneno = 0;
    int32_t m_armaPresente = 0;
    int32_t m_armaValor = 0;
    uint32_t m_ruidos[4][5] = {};
    int32_t m_pasoOrdenado = 0;
    int32_t m_pasoAplicado = 0;
    uint8_t m_bAlPaso = 0;
    uint32_t m_listasGuardadas = 0;
    CIndicadorSoldado m_indicador;
    float m_posDesnudo[3] = {};
    CSector* m_sectorDesnudo = nullptr;
    int32_t m_numInformados = 0;
    int32_t m_voz = 1;
    // Stripped of his uniform, and of his weapon: either leaves him unfit for duty.
    uint8_t m_bDesnudo = 0;
    uint8_t m_bDesarmado = 0;
};
