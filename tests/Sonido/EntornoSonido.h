// Test fixture: a temporary install folder with the file and parser managers, the sound device on
// the mixer's memory output, and helpers that write sound files and move playback on.
#pragma once

#include "../utils/EntornoFicheros.h"
#include "Sonido/CDispositivoSonido.h"
#include "Sonido/CGestorDatosSonido.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "Sonido/CGestorSonidosStatic.h"
#include "Sonido/CGestorSonidosStream.h"
#include "EnlacesPrueba.h"
#include "tools/EscritorWAV.h"
#include "utils/Grabacion/CFlujoGrabacion.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// A save stream over a byte vector, written then read back.
class FlujoVector : public CFlujoGrabacion {
public:
    int32_t Write(const void* d, int32_t n) override {
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(d), static_cast<const uint8_t*>(d) + n);
        return n;
    }
    int32_t Read(void* d, int32_t n) override {
        int32_t k = int32_t(std::min<size_t>(size_t(n), bytes.size() - pos));
        if (k > 0) std::memcpy(d, bytes.data() + pos, size_t(k));
        pos += size_t(k);
        return k;
    }
    std::vector<uint8_t> bytes;
    size_t pos = 0;
};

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

// The sound list already written: the data, static and stream managers and the world sound manager
// over them, made global as the game has them, with the world's hook on that manager.
class EntornoSonidoMundo : public EntornoSonido {
protected:
    void IniciaMundo() {
        ASSERT_EQ(datos.Init("DATA\\SONIDOS\\", "DATA\\SONIDOS\\"), 0);
        ASSERT_EQ(st.Init(&dispositivo, &datos, 8), 0);
        ASSERT_EQ(sm.Init(&dispositivo, &datos, 8), 0);
        g_pGestorSonidosStream = &sm;
        g_pGestorSonidosStatic = &st;
        f.SetGestores(&st, &datos);
        ASSERT_EQ(f.Init("DATA\\SONIDOS\\"), 0);
        s_mundo = &f;
        s_tickMundo = 0;
        GanchosPrueba().GetGestorSonidos = [] { return s_mundo; };
        GanchosPrueba().GetTickMundo = [] { return s_tickMundo; };
    }
    // One tick of the world: a one-shot plays on for its length in the world's time.
    void PasaTick() {
        ++s_tickMundo;
        f.Update();
    }
    void TearDown() override {
        QuitaGanchosPrueba();
        f.Free();
        g_pGestorSonidosStream = nullptr;
        g_pGestorSonidosStatic = nullptr;
        sm.Free();
        st.Free();
        EntornoSonido::TearDown();
    }

    static inline CGestorSonidosFisicos* s_mundo = nullptr;
    static inline int32_t s_tickMundo = 0;
    CGestorSonidosStatic st;
    CGestorSonidosStream sm;
    CGestorSonidosFisicos f;
};
