// The eight weapon-use controllers by kind (see CControladorArma.h): 1 machine gun, 2 pistol,
// 3 short rifle, 4 sniper rifle, 5 harpoon, 6 grenade launcher, 7 bazooka, 8 sub-machine gun.
#pragma once

#include "Juego/UtilesCompor/Armas/CControladorArma.h"
#include "Juego/UtilesCompor/Armas/CRefInstanciaGrafica.h"

#include <cstdint>
#include <memory>

// The kinds that raise noises and report a trace line per shot.
class CControladorConCodigos : public CControladorArma {
public:
    using CControladorArma::CControladorArma;

protected:
    void SetCodigosComunes(uint32_t disparo);
    void Traza(const char* que) const;
};

// Pistol, short rifle, sniper rifle and sub-machine gun: one shot, one effect.
class CControladorTiro : public CControladorConCodigos {
public:
    explicit CControladorTiro(int32_t tipo) : CControladorConCodigos(tipo) {}
    void Free() override;
    void ClearBicho() override;
    void Update() override;
    void DisparaAlAire() override;
    void DisparaAPunto(const CLugar& p) override { APunto(p, m_pBicho ? m_pBicho->GetEscenario() : -1, false); }
    void DisparaASuelo(const CLugar& p) override { ASuelo(p, m_pBicho ? m_pBicho->GetEscenario() : -1, false); }
    void DisparaAPuntoDesdeVentana(const CLugar& p, int32_t e) override { APunto(p, e, true); }
    void DisparaASueloDesdeVentana(const CLugar& p, int32_t e) override { ASuelo(p, e, true); }
    void DisparaABicho(CBicho* b, const float* mira) override { ABicho(b, mira, false); }
    void DisparaABichoDesdeVentana(CBicho* b, const float* mira) override { ABicho(b, mira, true); }
    void DisparaADummy(CDummy* d, const float*) override { ADummy(d, false); }
    void DisparaADummyDesdeVentana(CDummy* d, const float*) override { ADummy(d, true); }
    void DisparaAPosicion(const CLugar& l) override { APosicion(l, false); }
    void DisparaAPosicionDesdeVentana(const CLugar& l) override { APosicion(l, true); }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    const CRefInstanciaGrafica* GetHumo() const { return m_pHumo.get(); }

protected:
    void SetCodigos() override;

private:
    void APunto(const CLugar& p, int32_t escenario, bool ventana);
    void ASuelo(const CLugar& p, int32_t escenario, bool ventana);
    void ABicho(CBicho* b, const float* mira, bool ventana);
    void ADummy(CDummy* d, bool ventana);
    void APosicion(const CLugar& l, bool ventana);
    void Impacto();

    // The sniper's bullet puff of its latest miss.
    std::unique_ptr<CRefInstanciaGrafica> m_pHumo;
};

// The harpoon: descriptors, impact messages and ground impacts only; no sound and no noise.
class CControladorArpon : public CControladorConCodigos {
public:
    CControladorArpon() : CControladorConCodigos(ARPON) {}
    void Update() override {}
    void DisparaAPunto(const CLugar& p) override;
    void DisparaASuelo(const CLugar& p) override;
    void DisparaAPuntoDesdeVentana(const CLugar& p, int32_t e) override;
    void DisparaASueloDesdeVentana(const CLugar& p, int32_t e) override;
    void DisparaABicho(CBicho* b, const float* mira) override { ABicho(b, mira, false); }
    void DisparaABichoDesdeVentana(CBicho* b, const float* mira) override { ABicho(b, mira, true); }
    void DisparaADummy(CDummy* d, const float*) override { ADummy(d, false); }
    void DisparaADummyDesdeVentana(CDummy* d, const float*) override { ADummy(d, true); }
    void DisparaAPosicion(const CLugar& l) override;
    void DisparaAPosicionDesdeVentana(const CLugar& l) override;

protected:
    // Kept, never played nor raised.
    void SetCodigos() override { SetCodigosComunes(CodigoRosa()); }

private:
    static constexpr uint32_t CodigoRosa() { return uint32_t('R') << 24 | uint32_t('O') << 16 | uint32_t('S') << 8 | 'A'; }
    void ABicho(CBicho* b, const float* mira, bool ventana);
    void ADummy(CDummy* d, bool ventana);
};

// Grenade launcher and bazooka: the hit comes after the flight's countdown, through the shot table.
class CControladorProyectil : public CControladorArma {
public:
    explicit CControladorProyectil(int32_t tipo) : CControladorArma(tipo) {}
    void Update() override;
    void Clear() override;
    void DisparaAPunto(const CLugar&) override {}
    void DisparaASuelo(const CLugar&) override {}
    void DisparaAPuntoDesdeVentana(const CLugar&, int32_t) override {}
    void DisparaASueloDesdeVentana(const CLugar&, int32_t) override {}
    void DisparaABicho(CBicho* b, const float*) override { ABicho(b); }
    void DisparaABichoDesdeVentana(CBicho* b, const float*) override { ABicho(b); }
    void DisparaADummy(CDummy*, const float*) override {}
    void DisparaADummyDesdeVentana(CDummy*, const float*) override {}
    void DisparaAPosicion(const CLugar&) override {}
    void DisparaAPosicionDesdeVentana(const CLugar&) override {}
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    bool IsArmado() const { return m_bArmado != 0; }
    uint32_t GetCuenta() const { return m_cuenta; }

private:
    void ABicho(CBicho* b);
    uint8_t m_bArmado = 0;
    uint32_t m_cuenta = 0;
};

// A burst's sweep worked out from where it is fired, what it sweeps across and the shooter's facing.
struct CBurstGeometria {
    int32_t disparos = 0;
    uint32_t inicio = 0, paso = 0;
    int32_t periodo = 1;
    double anchura = 0; // radians
    float radio = 0;
    float arco[3][3] = {};
};
CBurstGeometria CalculaRafaga(const float* origen, const float* centro, bool dummy, uint32_t encaro);

class CControladorMetralleta : public CControladorConCodigos {
public:
    // A burst lasts this many ticks' worth of shots: 7 shots one tick apart, or 3 two ticks apart.
    static constexpr int32_t kTicksRafaga = 7;
    // A swept shot counts only within this height of what it is fired at.
    static constexpr float kAlturaRafaga = 25.0f;

    struct CRafaga {
        uint8_t bActiva = 0, bDummy = 0;
        float centro[3] = {-100000.0f, -100000.0f, -100000.0f};
        float origen[3] = {-100000.0f, -100000.0f, -100000.0f};
        uint32_t desplazamiento = 0, paso = 0;
        int32_t periodo = 1, contador = 0, disparos = 0, disparados = 0;
        CRefBicho dummy; // the unit whose dummy the burst is fired at
        float arco[3][3] = {};
        uint8_t bTrayectoria = 0;
    };

    CControladorMetralleta() : CControladorConCodigos(METRALLETA) {}
    void Update() override;
    void Clear() override;
    void DisparaAlAire() override;
    void DisparaAPunto(const CLugar& p) override { Rafaga(CBlancoDisparo::PUNTO, p, Escenario(), false); }
    void DisparaASuelo(const CLugar& p) override { Rafaga(CBlancoDisparo::SUELO, p, Escenario(), false); }
    void DisparaAPuntoDesdeVentana(const CLugar& p, int32_t e) override { Rafaga(CBlancoDisparo::PUNTO, p, e, true); }
    void DisparaASueloDesdeVentana(const CLugar& p, int32_t e) override { Rafaga(CBlancoDisparo::SUELO, p, e, true); }
    void DisparaABicho(CBicho* b, const float* mira) override {
        if (b) Rafaga(CBlancoDisparo::BICHO, {}, -1, false, b, nullptr, mira);
    }
    void DisparaABichoDesdeVentana(CBicho* b, const float* mira) override {
        if (b) Rafaga(CBlancoDisparo::BICHO, {}, -1, true, b, nullptr, mira);
    }
    void DisparaADummy(CDummy* d, const float* mira) override {
        if (d) Rafaga(CBlancoDisparo::DUMMY, {}, -1, false, nullptr, d, mira);
    }
    void DisparaADummyDesdeVentana(CDummy* d, const float* mira) override {
        if (d) Rafaga(CBlancoDisparo::DUMMY, {}, -1, true, nullptr, d, mira);
    }
    void DisparaAPosicion(const CLugar& l) override { APosicion(l); }
    void DisparaAPosicionDesdeVentana(const CLugar& l) override { APosicion(l); }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    const CRafaga& GetRafaga() const { return m_rafaga; }

protected:
    void SetCodigos() override;

private:
    int32_t Escenario() const { return m_pBicho ? m_pBicho->GetEscenario() : -1; }
    void Rafaga(int32_t tipoBlanco, const CLugar& p, int32_t escenario, bool ventana, CBicho* bicho = nullptr,
                CDummy* dummy = nullptr, const float* mira = nullptr);
    void EmpiezaRafaga(const float* centro, bool dummy);
    void APosicion(const CLugar& l);
    void PasoRafaga();

    CRafaga m_rafaga;
};
