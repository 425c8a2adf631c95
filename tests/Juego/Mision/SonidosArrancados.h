// The sound managers start-up makes, over the mixer's memory output, made global as the game has them,
// for the tests whose mission must hear and play (an engine's sounds load only with the sound data).
#pragma once

#include "Sonido/CDispositivoSonido.h"
#include "Sonido/CGestorDatosSonido.h"
#include "Sonido/CGestorSonidosStatic.h"
#include "Sonido/CGestorSonidosStream.h"

// A mission that uses them must be freed before they go.
struct SonidosArrancados {
    SonidosArrancados() {
        ok = dispositivo.InitSalida(plat::SalidaAudio::Memoria, 22050, 16, 2) == 0 &&
             datos.Init("DATA\\SONIDOS\\", "DATA\\SONIDOS\\") == 0 && st.Init(&dispositivo, &datos, 16) == 0 &&
             sm.Init(&dispositivo, &datos, 8) == 0;
        g_pGestorDatosSonido = &datos;
        g_pGestorSonidosStatic = &st;
        g_pGestorSonidosStream = &sm;
    }
    ~SonidosArrancados() {
        g_pGestorSonidosStream = nullptr;
        g_pGestorSonidosStatic = nullptr;
        g_pGestorDatosSonido = nullptr;
        sm.Free();
        st.Free();
        datos.Free();
        dispositivo.Free();
    }
    SonidosArrancados(const SonidosArrancados&) = delete;
    SonidosArrancados& operator=(const SonidosArrancados&) = delete;

    bool ok = false;
    CDispositivoSonido dispositivo;
    CGestorDatosSonido datos;
    CGestorSonidosStatic st;
    CGestorSonidosStream sm;
};
