// A crocodile: it lies in its water, sees soldiers and the player's units, swims or walks up to the
// first it sees and bites it, gives up a prey it cannot reach for a while, keeps away from other animals
// and goes to where a shot that hit it came from.
#pragma once

#include "Juego/Comportamientos/AS_Sentidos/CPercepcion.h"
#include "Juego/Comportamientos/ComporRegistrados.h"
#include "Juego/Vehiculos/CListaPresasIgnoradas.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <memory>

class CGestorMovimiento;
class CReproductorAnimacion;
class CComponenteVista;
class CComponenteMuerte;
class CSector;

class ComporCocodrilo : public CComporConRegistro {
public:
    enum Estado : int32_t {
        INICIO = 0,
        PATRULLA,
        ACERCANDOSE,
        ACOSANDO,
        MORDIENDO,
        APARTANDOSE,
        ESPERANDO,
        ACABANDO_ANIMACION,
        MUERTO,
        YENDO_A_LUGAR
    };
    static constexpr float VELOCIDAD = 6.0f;
    static constexpr int32_t MSG_ACOSO = 240;
    static constexpr int32_t CAUSA_MORDISCO = 19;
    // Movement in the open and under water, and the capability the latter asks for.
    static constexpr int32_t MOV_ANFIBIO = 9, MOV_SUBMARINO = 7, PETICION_SUBMARINO = 8192;
    // Its object flags: a crocodile, a water animal, and closing in on its prey this tick.
    static constexpr uint32_t OBJ_COCODRILO = 0x1000000, OBJ_ANIMAL_ACUATICO = 0x2000000,
                              OBJ_ACOSANDO = 0x4000000;
    static constexpr uint32_t FLAGS_VISTA_COCODRILO = 0x831b;

    ComporCocodrilo();
    ~ComporCocodrilo() override;
    int32_t Reset() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void Restaura() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;

    int32_t GetEstado() const { return m_estado; }
    int32_t GetEspera() const { return m_espera; }
    CBicho* GetPresa() const { return m_presa.bicho.Get(); }
    CBicho* GetOtroAnimal() const { return m_otroAnimal.Get(); }
    const float* GetUltimoLugar() const { return m_ultimoLugar; }
    CListaPresasIgnoradas& GetIgnoradas() { return m_ignoradas; }
    CGestorMovimiento* GetGestor() const { return m_gestor.get(); }
    CReproductorAnimacion* GetReproductor() const { return m_reproductor.get(); }
    CComponenteVista* GetVistaComponente() const { return m_vista.get(); }
    CComponenteMuerte* GetMuerte() const { return m_muerte.get(); }
    // The movement type and the capability flags of its requests, by the sector it stands on.
    int32_t GetTipoMovimiento() const;
    int32_t GetPeticion() const;

protected:
    int32_t GetTipoDeclarado() const override;
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    void LiberaComponentes();
    void Enlaza();
    void Cambia(int32_t estado);
    void VuelvePatrulla();
    void Percibe();
    void Persigue(int32_t estado);
    void Muerde();
    void Apartate();
    void IrA(const float* pos, CSector* sector);
    void OlvidaPresa();

    std::unique_ptr<CGestorMovimiento> m_gestor;
    std::unique_ptr<CReproductorAnimacion> m_reproductor;
    std::unique_ptr<CComponenteVista> m_vista;
    std::unique_ptr<CComponenteMuerte> m_muerte;
    int32_t m_estado = INICIO;
    int32_t m_espera = -1;
    CRegistroEstimulo m_presa;
    uint8_t m_tipoPresa = 0;
    CRefBicho m_otroAnimal;
    float m_lugarPresa[3] = {};
    CSector* m_sectorPresa = nullptr;
    float m_lugarAnimal[3] = {};
    CSector* m_sectorAnimal = nullptr;
    float m_ultimoLugar[3] = {};
    CSector* m_sectorUltimo = nullptr;
    CListaPresasIgnoradas m_ignoradas;
};
