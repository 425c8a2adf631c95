// Test fixture: several network games in one process over loopback links, each over a small
// deterministic simulation that stands in for the mission: its state folds in every tick and every
// order, so any difference in what ran or in what order shows in its checksum.
#pragma once

#include "Red/CPartidaRed.h"
#include "Red/CSesionDirectPlay.h"
#include "Red/CTablaJugadoresRed.h"
#include "Red/IJuegoRed.h"

#include "Plataforma/Reloj.h"
#include "utils/CIdNombre.h"
#include "utils/LittleEndian.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

class JuegoPrueba : public IJuegoRed {
public:
    bool HayMision() override { return true; }
    int32_t GetTicks() override { return ticks; }
    void Tick(bool mundo) override {
        if (!mundo) {
            ++ticksSinMundo;
            return;
        }
        ++ticks;
        estado = estado * 31u + uint32_t(ticks);
        if (ticks == perturbaEnTick) estado ^= 0x5555;
        porTick.push_back(estado);
    }
    int32_t TomaOrdenes(std::vector<uint8_t>* bytes) override {
        *bytes = pendientes;
        const int32_t n = int32_t(pendientes.size() / 4);
        pendientes.clear();
        return n;
    }
    // Each order is four bytes: who gave it and a value.
    void EjecutaOrdenes(const uint8_t* bytes, uint32_t tam, int32_t n, int32_t) override {
        for (int32_t i = 0; i < n && uint32_t(4 * i + 4) <= tam; ++i) {
            const uint32_t o = le::Load32(bytes + 4 * i);
            estado = Crc32(&o, 4, &estado, true);
            aplicadas.push_back(o);
        }
    }
    uint32_t GetCrcMundo() override { return estado; }
    uint32_t GetCrcDatos() override { return crcDatos; }
    CEstadoTraza GetEstadoTraza() override { return estadoTraza; }
    uint32_t GetHashSubsistema(int32_t s) override { return s == SUB_UNIDADES ? estado : uint32_t(s); }
    int32_t SavePartida(const char* f) override {
        guardadas[f] = {estado, ticks};
        tickGuardado = ticks;
        return 0;
    }
    int32_t LoadPartida(const char* f) override {
        auto it = guardadas.find(f);
        if (it == guardadas.end()) return 1;
        estado = it->second.first;
        ticks = it->second.second;
        ++cargas;
        if (alCargar) alCargar();
        return 0;
    }
    void RestartMision() override { estado = 0, ticks = 0; }
    // A cut-scene screen: it counts its steps (one a turn) and notes the step its skip and wave end came in.
    bool IsSecuencia() override { return enSecuencia; }
    bool StepSecuencia() override {
        ++pasos;
        return corre;
    }
    void SalirDeBriefing() override { saltoEn = pasos; }
    void FinWave() override { finWaveEn = pasos; }
    void TerminaPartida() override {
        terminada = true;
        if (alTerminar) alTerminar();
    }
    void Ordena(uint32_t o) {
        uint8_t b[4];
        le::Store32(b, o);
        pendientes.insert(pendientes.end(), b, b + 4);
    }

    uint32_t estado = 0, crcDatos = 0x1234;
    CEstadoTraza estadoTraza;
    int32_t ticks = 0, ticksSinMundo = 0, perturbaEnTick = -1, tickGuardado = -1, cargas = 0;
    bool terminada = false;
    bool enSecuencia = false, corre = false;
    int32_t pasos = 0, saltoEn = -1, finWaveEn = -1;
    std::vector<uint8_t> pendientes;
    std::vector<uint32_t> aplicadas;
    std::vector<uint32_t> porTick; // the state after each tick
    std::map<std::string, std::pair<uint32_t, int32_t>> guardadas;
    std::function<void()> alCargar;   // a test's hand right after a load
    std::function<void()> alTerminar; // and as the game ends
};

class EntornoRed : public ::testing::Test {
public:
    struct CMaquina {
        CSesionDirectPlay sesion;
        JuegoPrueba juego;
        CPartidaRed partida;
    };

protected:
    void TearDown() override { plat::SetReloj(nullptr); }

    // A host and n - 1 players joined over loopback, each game started with the cushion.
    void Prepara(int n, int32_t colchon, bool conReloj = true) {
        if (conReloj) plat::SetReloj(&reloj);
        red = plat::CreaRedLocal();
        for (int i = 0; i < n; ++i) {
            maquinas.push_back(std::make_unique<CMaquina>());
            CMaquina& m = *maquinas.back();
            ASSERT_EQ(m.sesion.Init(plat::CreaEnlaceLocal(red)), 0);
            if (i == 0)
                ASSERT_EQ(m.sesion.CreaSesion(9000, u"PRUEBA", u"ANFITRION", 0), 0);
            else
                ASSERT_EQ(m.sesion.UneSesion("", 9000, std::u16string(u"JUGADOR") + char16_t(u'0' + i)), 0);
            for (int k = 0; k < 4; ++k)
                for (auto& o : maquinas)
                    o->sesion.RecibeMensajes();
        }
        for (auto& m : maquinas) {
            ASSERT_TRUE(m->sesion.IsAbierta());
            ASSERT_EQ(m->sesion.GetTabla()->GetNumJugadores(), n);
            m->partida.Init(&m->sesion, &m->juego);
            m->partida.SetColchon(colchon);
            m->partida.SetCrcSubsistemas(true);
        }
        for (size_t i = 0; i < maquinas.size(); ++i) {
            if (antesDeEmpezar) antesDeEmpezar(*maquinas[i], int(i));
            maquinas[i]->partida.Start();
        }
    }
    // One frame of every machine, host first; the clock moves 40 ms.
    void Frame() {
        for (auto& m : maquinas)
            m->partida.Run();
        reloj.Avanza(40000);
    }
    CMaquina& M(size_t i) { return *maquinas[i]; }
    // A test's options for machine i, set right before its game starts.
    std::function<void(CMaquina&, int)> antesDeEmpezar;

    plat::CRelojManual reloj;
    std::shared_ptr<plat::CRedLocal> red;
    std::vector<std::unique_ptr<CMaquina>> maquinas;
};
