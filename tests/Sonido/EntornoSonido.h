// Test fixture: a temporary install folder with the file and parser managers, the sound device on
// the mixer's memory output, and helpers that write sound files and move playback on.
#pragma once

#include "../utils/EntornoFicheros.h"
#include "Sonido/CDispositivoSonido.h"
#include "Sonido/CGestorDatosSonido.h"
#include "tools/EscritorWAV.h"

#include <cstdlib>
#include <string>
#include <vector>

class EntornoSonido : public EntornoFicheros {
protected:
    void SetUp() override {
        EntornoFicheros::SetUp();
        ASSERT_EQ(dispositivo.InitSalida(plat::SalidaAudio::Memoria, 22050, 16, 2), 0);
    }
    void TearDown() override {
        datos.Free();
        dispositivo.Free();
        EntornoFicheros::TearDown();
    }

    // A WAV under DATA/SONIDOS/ whose 16-bit samples count up from `primero`, so any byte tells
    // where it came from.
    std::vector<uint8_t> EscribeWav(const std::string& nombre, uint32_t frames, wav::Opciones op = {},
                                    int primero = 1) {
        std::vector<uint8_t> pcm;
        for (uint32_t i = 0; i < frames * op.canales; ++i) {
            if (op.bits == 8) {
                pcm.push_back(uint8_t(primero + i));
            } else {
                uint16_t v = uint16_t(primero + int(i));
                pcm.push_back(uint8_t(v));
                pcm.push_back(uint8_t(v >> 8));
            }
        }
        Escribe("DATA/SONIDOS/" + nombre, wav::Escribe(op, pcm));
        return pcm;
    }
    // An .OGC written by the project's tool.
    void EscribeOgc(const std::string& nombre, uint32_t ms, uint32_t bucle = 0) {
        std::string orden = std::string(ZELMAR_TOOLS_DIR) + "/escritor_ogc " + carpeta + "/DATA/SONIDOS/" +
                            nombre + " seno 440 " + std::to_string(ms) + " -bucle " + std::to_string(bucle);
        std::filesystem::create_directories(carpeta + "/DATA/SONIDOS");
        ASSERT_EQ(std::system(orden.c_str()), 0) << orden;
    }
    void EscribeLista(const std::string& items) {
        Escribe("DATA/SONIDOS/SONIDOS.LIS", "[ .SONIDOS ( " + items + " ) ]");
    }
    void Avanza(uint32_t frames) { dispositivo.GetMezclador()->Mezcla(nullptr, frames); }

    CDispositivoSonido dispositivo;
    CGestorDatosSonido datos;
};
