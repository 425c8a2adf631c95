// Carrying a body: the unit picks up a dead or unconscious body (on the shoulder, or dragging it),
// keeps it while it walks or passes transfers, and lets it go beside itself, at an entity (a hiding
// place swallows it), towards water or into a grave. Holding the body is a lasting state: the action
// stays current with the body until a drop order or its end puts the body down.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

class CSector;

class AULlevarMuerto : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_YENDO = 1,
        FASE_CON_CUERPO = 2,
        FASE_ANDANDO = 3,
        FASE_LEVANTANDOSE = 4,
        FASE_A_TRANSFER = 5,
        FASE_A_DESTINO = 6,
        FASE_GIRANDO_DESTINO = 7,
        FASE_A_ORILLA = 8,
        FASE_A_ENTIERRO = 9,
        FASE_GIRANDO_ORILLA = 10,
        FASE_PASO_PAD = 11,
        FASE_A_PUERTA = 12,
        FASE_TECLADO = 13,
    };
    // Messages to the body: taken carried or dragged, put down after either, disposed of.
    static constexpr int32_t MSG_LLEVADO = 196;
    static constexpr int32_t MSG_DEJADO = 197;
    static constexpr int32_t MSG_ARRASTRADO = 200;
    static constexpr int32_t MSG_DEJADO_ARRASTRADO = 201;
    static constexpr int32_t MSG_ELIMINADO = 261;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool RecibeMensaje(int32_t codigo, void* datos) override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsTeletransportable() override { return true; }
    int32_t GetTipo() const override { return 13; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetCuerpo() const { return m_cuerpo.Get(); }
    bool IsArrastrando() const { return m_bArrastrar != 0; }
    // The body is free to take: not examined, held by nobody.
    static bool IsDisponible(const CBicho* cuerpo);

private:
    void Limpia();
    bool IsLlevado() const;
    void Recoge(const COrdenBicho& orden);
    void Coge();
    void AndaCon(const COrdenBicho& orden);
    void TiraEn(CBicho* destino, uint8_t correr);
    void TiraAPunto(const COrdenBicho& orden);
    void Entierra(const COrdenBicho& orden);
    void Tira(const float* pos, CSector* sector);
    void EntierraAqui();
    void SueltaAlLado();
    void Desacopla(CBicho* cuerpo);
    void Para();
    void PasoPad(const COrdenBicho& orden);
    void Teclado(const COrdenBicho& orden);
    bool VaAPuerta(const COrdenBicho& orden);
    void AbreCierraPuerta();
    void AutoTransfer();
    bool CaePorVentana(CBicho* cuerpo);
    void Restringe(bool restringido);

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_cuerpo;
    CRefBicho m_destino;
    CRefBicho m_transfer;
    CRefBicho m_puerta;
    uint8_t m_bArrastrar = 0;
    uint32_t m_anguloTiro = 0;
    float m_puntoTiro[3] = {};
    CSector* m_pSectorTiro = nullptr;
    float m_puntoEntierro[3] = {};
    CSector* m_pSectorEntierro = nullptr;
    uint8_t m_bPasoPad = 0;
    uint8_t m_bPasoTeclado = 0;
    int32_t m_carrera = 0;
    uint8_t m_bOcultarAlSoltar = 0;
};

// Carrying a movable object (a crate or a barrel): taken up, walked with, put down when it ends.
class AUTransportaObjeto : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_YENDO = 1,
        FASE_CON_OBJETO = 2,
        FASE_ANDANDO = 3,
        FASE_LEVANTANDOSE = 4,
        FASE_A_TRANSFER = 5,
    };

    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t Attach(CBicho* bicho, ComporUsuario* compor) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool RecibeMensaje(int32_t codigo, void* datos) override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsTeletransportable() override { return true; }
    void OnTeletransporte() override;
    int32_t GetTipo() const override { return 62; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetObjeto() const { return m_objeto.Get(); }

private:
    void Limpia();
    void Coge();

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_objeto;
    CRefBicho m_transfer;
    uint8_t m_reservado = 0;
};
