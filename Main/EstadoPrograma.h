// State of the program's entry shared by start-up, the frame loop and the entry's free functions.
#pragma once

#include "Main/CLimitadorFotogramas.h"
#include "Main/Principal.h"
#include "Main/Ventana/CVentanaPrincipal.h"
#include "Plataforma/Instancia.h"

class CCatalogoMisiones;

struct CEstadoPrograma {
    // Start-up error flag: 0 while start-up succeeds, else the failing step's result.
    int error = 0;
    const char* pasoFallido = nullptr; // the step that set it, for the message at exit
    bool errorEnMarcha = false;        // set by a running frame, not by start-up
    bool otraInstancia = false;
    plat::CCerrojoInstancia cerrojo;

    bool salir = false;   // RequestSalir
    bool captura = false; // RequestCaptura
    CGrabacionFotogramas grabacion;

    // Handed to the application object, which owns it from then on.
    CCatalogoMisiones* catalogo = nullptr;
    CVentanaPrincipal* ventana = nullptr; // the entry's window record while it exists
    CDescModoVideo modoPedido;
    // Runs the limiter and the statistics while no application object does.
    CLimitadorFotogramas limitador;
    uint32_t palabraFPU = 0;
};

extern CEstadoPrograma g_programa;

// Start-up in its fixed order; the result is the start-up error flag. When another instance holds
// the lock, g_programa.otraInstancia is set and only the short tear-down is due.
int Arranca(void* instancia, char* lineaComandos, int modoMostrar);
// Tear-down in its fixed order, of whatever exists.
void Desmonta();
// The frame loop; with the start-up error flag set it runs no frame.
void BuclePrincipal();
// Records a failing step into the start-up error flag (the first failing step is remembered).
void SetErrorArranque(int resultado, const char* paso);
// Records a failure of the running program, which ends the frame loop and the program with an error.
void SetErrorEnMarcha(int resultado, const char* paso);
