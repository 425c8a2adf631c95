// Test fixture: the demo mission loaded headless with its player soldier walking on a straight-walking
// test engine, orders handed to the mission's order queue, and the unit's saved form and state hash.
#pragma once

#include "../FlujoPrueba.h"
#include "../Intendencia/EntornoGuion.h"

#include "Juego/AccionesUsuario/AUGoTo.h"
#include "Juego/Caminos/CPathTool.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <cmath>

// Walks straight to each point it is given at 5 units a tick, 10 when running, on the sector under
// it; its whole state is a plain record, so a test can put it back.
class MotorPruebaJugador : public CMotor {
public:
    struct CEstado {
        int32_t estado = 0;
        float destino[3] = {};
        CSector* sector = nullptr;
        bool correr = false, frenando = false;
        int pasos = 0, pasosCorriendo = 0;
    };
    explicit MotorPruebaJugador(CBicho* bicho) {
        m_pBicho = bicho;
        m_estado = 0;
    }
    void Update() override {
        if (e.estado != 1) return;
        if (e.frenando) {
            e.estado = m_estado = 2;
            return;
        }
        const float* p = m_pBicho->GetPosicion();
        const float dx = e.destino[0] - p[0], dy = e.destino[1] - p[1];
        const float d = std::sqrt(dx * dx + dy * dy);
        const float v = e.correr ? 10.0f : 5.0f;
        float q[3] = {e.destino[0], e.destino[1], e.destino[2]};
        CSector* s = e.sector;
        if (d > v) {
            q[0] = p[0] + dx * v / d, q[1] = p[1] + dy * v / d, q[2] = p[2];
            if (CSector* bajo = GetServiciosMundo()->GetSectorBajo(m_pBicho->GetEscenario(), q)) s = bajo;
        } else {
            e.estado = 2;
        }
        m_estado = e.estado;
        m_pBicho->SetPosicion(q, s ? s : m_pBicho->GetSector(), m_pBicho->GetAngulo());
        ++e.pasos;
        e.pasosCorriendo += e.correr;
    }
    int32_t GetEstado() override { return e.estado; }
    // The route follower's legs: within the sector, or over a border into the sector beyond.
    void GoToPuntoRuta(intptr_t punto, intptr_t, intptr_t flags) override {
        GoToPunto(punto, 0, flags & ORDEN_RUTA_CORRER);
    }
    void GoToPuntoRutaOrientado(intptr_t punto, intptr_t borde, intptr_t, intptr_t, intptr_t flags,
                                intptr_t) override {
        GoToPunto(punto, intptr_t(reinterpret_cast<CBordeSector*>(borde)->GetVecino()),
                  flags & ORDEN_RUTA_CORRER);
    }
    void GoToPunto(intptr_t punto, intptr_t sector, intptr_t correr) override {
        const float* p = reinterpret_cast<const float*>(punto);
        for (int i = 0; i < 3; i++)
            e.destino[i] = p[i];
        e.sector = reinterpret_cast<CSector*>(sector);
        e.correr = correr != 0;
        e.frenando = false;
        e.estado = m_estado = 1;
    }
    void Stop() override { e.estado = m_estado = 0; }
    void StopSuave() override { e.frenando = true; }

    CEstado e;
};

class EntornoJugador : public EntornoGuion {
protected:
    void SetUp() override {
        EntornoGuion::SetUp();
        ASSERT_TRUE(CargaDemo()) << Todo();
        PreparaSoldado();
    }
    // The player soldier of the loaded mission, on the test engine.
    void PreparaSoldado() {
        soldado = Bicho("SOLDADO_1");
        ASSERT_NE(soldado, nullptr);
        compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        ASSERT_NE(compor, nullptr);
        delete soldado->GetMotor();
        motor = new MotorPruebaJugador(soldado);
        soldado->SetMotor(motor);
    }

    // An order to a point of the outdoor scenario, with the sector under it, through the mission's queue.
    static COrdenBicho OrdenPunto(int32_t verbo, float x, float y, bool correr) {
        COrdenBicho o;
        o.Verbo = verbo;
        o.Correr = correr ? 1 : 0;
        CMundo* mundo = GetMundo();
        const float p[3] = {x, y, 0.0f};
        CSector* s = mundo->GetSectorBajo(mundo->GetNumEscenario("EXTERIOR"), p);
        o.SetPunto(0, {x, y, s ? mundo->GetAlturaPlano(s, x, y) : 0.0f});
        o.SetRef(3, s);
        return o;
    }
    int32_t Ordena(const COrdenBicho& o) { return mision.AddOrden(soldado, o); }
    // Ticks the mission until the unit's action has ended (or the limit); the ticks it took.
    int TickHastaQuieto(int limite = 500) {
        int t = 0;
        while (t < limite && compor->GetAccionActual()) {
            Tick();
            ++t;
        }
        return t;
    }
    float DistanciaA(float x, float y) const {
        const float* p = soldado->GetPosicion();
        return std::hypot(p[0] - x, p[1] - y);
    }
    // The lines of the trace channel that contain a text.
    std::vector<std::string> Lineas(const std::string& texto) const {
        std::vector<std::string> r;
        for (const std::string& t : trazas)
            if (t.find(texto) != std::string::npos) r.push_back(t);
        return r;
    }
    // The whole trace, to show with a failure.
    std::string Todo() const {
        std::string r;
        for (const std::string& t : trazas)
            r += t + "\n";
        return r;
    }
    std::vector<uint8_t> Guarda() {
        CFlujoPrueba f;
        EXPECT_EQ(compor->Serialize(1, &f), 0);
        return f.Datos();
    }

    CBicho* soldado = nullptr;
    ComporUsuario* compor = nullptr;
    MotorPruebaJugador* motor = nullptr;
};
