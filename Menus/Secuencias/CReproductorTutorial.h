// The tutorial order player: a script of orders run one after the other, each waiting for the player or
// the world (a time, a mission event, a unit in a sector, near a point or dead, a sound's end) or acting
// at once (events, the world views, control, signs, texts and sounds shown while they are active).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CNodoEtiqueta;
class CSuperficieDibujo;

// What the orders ask of the world, the views and the sounds; without one, units and positions are never
// found and the orders that act on them do nothing.
class IMundoTutorial {
public:
    virtual ~IMundoTutorial() = default;
    // A unit by name (any case), or null.
    virtual void* FindBicho(const char* nombre) = 0;
    // The sector under the point of a scenario named so; null when there is none.
    virtual void* FindSector(float x, float y, float z, const char* escenario) = 0;
    virtual bool IsBichoEnSector(void* bicho, void* sector) = 0;
    virtual bool IsBichoCerca(void* bicho, void* sector, const float punto[3], float distancia2) = 0;
    virtual bool IsBichoMuerto(void* bicho) = 0;
    virtual void SendEvento(uint32_t codigo) = 0;
    // The world view orders by kind (8 to 16) with their unit or point and value; 10 waits while this
    // answers a camera movement in progress.
    virtual void OrdenVisor(int32_t tipo, void* bicho, const float punto[3], void* sector, float valor) = 0;
    virtual bool IsVisorMoviendose() = 0;
    virtual void Notifica(const char* nombre) = 0;
};

// An element shown or played while active: a sign, a text or a sound.
class CElementoTutorial {
public:
    virtual ~CElementoTutorial() = default;
    virtual void Update() {}
    virtual void Draw(CSuperficieDibujo*) {}
    virtual int32_t GetTipo() const = 0;
    virtual bool IsTerminado() const { return false; }
    char m_nombre[32] = {};
};

class CReproductorTutorial {
public:
    enum Tipo : int32_t {
        ESPERAR_TIEMPO = 0,
        ESPERAR_EVENTO,
        ESPERAR_BICHO_EN_SECTOR,
        ESPERAR_BICHO_CERCA_POS,
        ESPERAR_BICHO_MUERTO,
        ESPERAR_FIN_WAV,
        LANZAR_EVENTO,
        GLOG,
        SELECCIONAR_VISOR,
        ENGANCHA_VISOR_EN_BICHO,
        VISOR_VE_A_POS,
        VISOR_PON_EN_POS,
        DESENGANCHA_VISOR,
        SET_FORMATO_VISORES,
        SET_ZOOM_VISOR,
        SET_NEXT_CAMARA_VISOR,
        SET_PREV_CAMARA_VISOR,
        SET_FLAG_INTENDENCIA,
        NOTIFICA_BRIEFING,
        SI_CONTROLA,
        NO_CONTROLA,
        PON_MARCA_GRAFICA,
        QUITA_MARCA_GRAFICA,
        PON_TEXTO,
        QUITA_TEXTO,
        LANZAR_WAV,
        LANZAR_WAV_LOOP,
        FINALIZAR_WAV,
        NUM_TIPOS
    };
    struct COrden {
        int32_t tipo = 0;
        int32_t valor = 0;
        float real = 0.0f;
        void* bicho = nullptr;
        void* sector = nullptr;
        float punto[3] = {};
        bool hayPunto = false;
        char nombre[32] = {};
        char fichero[32] = {};
    };
    // Makes the elements the orders add; null leaves them out (the tests and a player without a screen).
    using FabricaElemento = CElementoTutorial* (*)(const COrden& orden);

    CReproductorTutorial() = default;
    ~CReproductorTutorial() { Free(); }
    CReproductorTutorial(const CReproductorTutorial&) = delete;
    CReproductorTutorial& operator=(const CReproductorTutorial&) = delete;

    void SetMundo(IMundoTutorial* mundo) { m_mundo = mundo; }
    void SetFabrica(FabricaElemento fabrica) { m_fabrica = fabrica; }
    // "DATA\BRIEFING\" + name: 0 on success, 1 on failure (the player then stays unloaded).
    int32_t Load(const char* nombre);
    int32_t LoadDocumento(const CNodoEtiqueta* raiz);
    void Step();
    void OnEvento(uint32_t codigo);
    void Draw(CSuperficieDibujo* superficie);
    void Stop();
    void Free();

    bool IsCargado() const { return m_bCargado; }
    bool IsTerminado() const { return m_bTerminado; }
    bool IsEsperando() const { return m_bEsperando; }
    bool m_bControl = false;
    const char* GetBriefing() const { return m_briefing; }
    int32_t GetOrdenActual() const { return m_ordenActual; }
    int32_t GetNumOrdenes() const { return int32_t(m_ordenes.size()); }
    const std::vector<std::unique_ptr<CElementoTutorial>>& GetElementos() const { return m_elementos; }

private:
    bool BuildOrden(const CNodoEtiqueta* lista, int32_t primero, int32_t cuenta);
    bool LeePosicion(const CNodoEtiqueta* item, COrden& o);
    void StartOrden();
    void TestOrden();
    void BorraElemento(const char* nombre);

    bool m_bCargado = false, m_bIniciado = false, m_bTerminado = false, m_bEsperando = false;
    int32_t m_cuenta = 0;
    int32_t m_ordenActual = 0;
    char m_briefing[32] = {};
    std::vector<COrden> m_ordenes;
    std::vector<std::unique_ptr<CElementoTutorial>> m_elementos;
    IMundoTutorial* m_mundo = nullptr;
    FabricaElemento m_fabrica = nullptr;
};
