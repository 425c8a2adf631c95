// The noise and sound facade: every subsystem raises noises and plays sounds by four-character
// code through these functions, which forward to the running world's noise manager and positional
// sound manager (and the music player). Without a world nothing is raised or played. The world
// answers them (Juego/Mundo/FachadaSonido.cpp).
#pragma once

#include "Sonido/CGestorDatosSonido.h"

#include <cstdint>

class CBicho;
class CFlujoGrabacion;
class CSector;
struct CRuido;

// Hands the world's sounds and music the running world's sound manager and scenarios.
void EnlazaSonidoMundo();

// Noises.
bool AddRuido(uint32_t codigo, const float* pos, CSector* sector, CBicho* fuente);
bool AddRuidoTipo(int32_t tipo, float radio, const float* pos, CSector* sector, CBicho* fuente, int32_t vida);
CRuido* CreateRuido(uint32_t codigo, const float* pos, CSector* sector, CBicho* fuente);
CRuido* CreateRuidoTipo(int32_t tipo, float radio, const float* pos, int32_t escenario, CSector* sector,
                        CBicho* fuente);
bool EndRuidosFuente(CRuido* ruido);
float GetRadioRuido(uint32_t codigo);
// A kept noise a unit holds, saved by its id (-1 for none) and read back as the noise of that id in the
// noise manager, loaded before the units; 1, naming `quien`, when the save names a noise it does not hold.
int32_t SerializeRefRuido(int32_t bEscribe, CRuido** ruido, const char* quien, CFlujoGrabacion* flujo);

// One-shot sounds: the channel handle, or 0 when nothing started.
uint32_t PlaySonido(uint32_t codigo, int32_t grupo, float factor, void* duenio);
uint32_t PlaySonidoEx(uint32_t codigo, int32_t escenario, int32_t grupo, float factor, void* duenio);
uint32_t PlaySonidoSimple(uint32_t codigo, float factor, void* duenio);
uint32_t PlaySonidoFuente(uint32_t codigo, int32_t escenario, float factor, void* duenio);
uint32_t PlaySonidoPos(uint32_t codigo, const float* pos, int32_t escenario, const char* nombre,
                       float factor);
uint32_t PlaySonidoPosEx(uint32_t codigo, const float* pos, int32_t escenario, int32_t grupo,
                         const char* nombre, float factor);

// Kept sounds: handles count from 1 and never take 0 or -1; 0 when nothing started.
int32_t StartSonido(uint32_t codigo, int32_t grupo, float factor, void* duenio);
int32_t StartSonidoEx(uint32_t codigo, int32_t escenario, int32_t grupo, float factor, void* duenio);
int32_t StartSonidoSimple(uint32_t codigo, float factor, void* duenio);
int32_t StartSonidoFuente(uint32_t codigo, int32_t escenario, float factor, void* duenio);
int32_t StartSonidoPos(uint32_t codigo, const float* pos, int32_t escenario, float factor);
int32_t StartSonidoPosEx(uint32_t codigo, const float* pos, int32_t escenario, int32_t grupo, float factor);
int32_t StartSonidoPuntos(uint32_t codigo, const float* puntos, int32_t n, int32_t escenario, float factor);
int32_t StartSonidoPuntosEx(uint32_t codigo, const float* puntos, int32_t n, int32_t escenario, int32_t grupo,
                            float factor);

// Control.
bool StopSonido(int32_t handle);
// A one-shot by its channel, its code and the world's milliseconds it was asked for at.
void StopCanalSonido(uint32_t canal, uint32_t codigo, uint32_t inicio);
void SetSonidoPan(int32_t handle, float factor, float pan);
void SetSonidoPanEx(int32_t handle, int32_t escenario, float factor, float pan);
void MoveSonidoPos(int32_t handle, const float* pos, int32_t escenario, float factor);
void SetVelocidadSonido(int32_t handle, float factor);
void SetVolumenSonido(int32_t handle, float factor);
bool IsSonidoSonando(int32_t handle);
int32_t LoadSonido(uint32_t codigo);

// A noise and its sound of the same code.
bool AddRuidoYSonido(uint32_t codigo, const float* pos, CSector* sector, CBicho* fuente, float factor);
bool CreateRuidoYSonido(uint32_t codigo, CRuido** ruido, int32_t* handle, const float* pos, CSector* sector,
                        CBicho* fuente, float factor);
bool StopSonidoFuente(CRuido* ruido, int32_t handle);

// Music: 0 on success, 1 on failure (no player, no name, nothing loaded).
int32_t LoadMusica(const char* fichero);
int32_t PlayMusica();
int32_t StopMusica();
int32_t LoadPlayMusica(const char* fichero);
