// Test fixture: the demo mission with the guards' weapon macros in place (the game reads them from
// the demo's pack), the guards' behaviours and the trace lines of the guards and the orders.
#pragma once

#include "../Intendencia/EntornoGuion.h"

#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "Juego/Mundo/CMundo.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class EntornoEnemigo : public EntornoGuion {
protected:
    void SetUp() override {
        EntornoGuion::SetUp();
        for (const char* m : {"RIFLEALEMAN", "PISTOLAALEMANA"}) {
            std::ifstream f(std::string(ZELMAR_SOURCE_DIR) + "/demo/pack/DATA/MACROS/" + m + ".MAC");
            Escribe(std::string("DATA/MACROS/") + m + ".MAC", std::string(std::istreambuf_iterator<char>(f), {}));
        }
    }
    // The demo loaded as the game loads it: a whole mission saves its views too, and its figures from
    // the game's model files, whatever another test of this program left in place.
    bool CargaDemoCompleta() {
        SetFuenteModelos(&GetFuenteModelosJuego());
        mision.SetFabrica(GetFabricaPartesInterfaz());
        return CargaDemo();
    }
    // Takes the demo's child out of the world: a test about something else near the sentry would
    // otherwise have him run to warn the sentry, who turns to the soldier at his word.
    void SinNino() {
        if (CBicho* n = Bicho("NINO_1")) GetMundo()->RemoveBichoListas(n, 0xFFFFu);
    }
    // The guard at the house window out of the world: a walk through the house would meet him.
    void SinGuardiaCasa() {
        if (CBicho* n = Bicho("CENTINELA_CASA")) GetMundo()->RemoveBichoListas(n, 0xFFFFu);
    }
    ComporAlemanScript* Soldado(const char* nombre) {
        return dynamic_cast<ComporAlemanScript*>(Bicho(nombre)->GetComportamiento());
    }
    // The lines of the guards, the knife, deaths, alarms, the script and the orders.
    std::string Todo() const {
        std::string t;
        for (const std::string& l : trazas)
            for (const char* clave : {"Soldado", "Cuchillo", "Muerte", "Alarma", "Guion", "ORDEN", "MINA"})
                if (l.find(clave) != std::string::npos) {
                    t += l + "\n";
                    break;
                }
        return t;
    }
    // The world's hash after each of so many ticks of play.
    std::vector<uint64_t> Hashes(int ticks) {
        std::vector<uint64_t> h;
        for (int i = 0; i < ticks; i++) {
            mision.Tick(true);
            h.push_back(GetMundo()->GetHash());
        }
        return h;
    }
    // The whole game saved into memory.
    std::vector<uint8_t> Guarda() {
        std::vector<uint8_t> bytes;
        EXPECT_EQ(mision.GuardaEnMemoria(bytes), 0);
        return bytes;
    }
    // Saved now and loaded again into a fresh mission, the game saves the same bytes and plays the next
    // 200 ticks alike.
    void CompruebaGuardadoYRecarga() {
        ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
        const std::vector<uint8_t> primera = Guarda();
        const std::vector<uint64_t> antes = Hashes(200);
        mision.Free();
        mision.SetFabrica(GetFabricaPartesInterfaz());
        mision.Init();
        ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0);
        EXPECT_EQ(Guarda(), primera);
        EXPECT_EQ(Hashes(200), antes);
    }
};
