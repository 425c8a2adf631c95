// What the mission script's conditions, operations and mission end ask of subsystems not
// built yet: holders and inventories, object kinds, script groups, the command interface's selection,
// suits, line of sight, destruction scripts, 2D animations, briefing notices, the free-spot search, the
// demo mode, the network end and the mission statistics. Each answers "nothing there" and leaves a
// trace line the first time it is asked.
// Their stand-in implementation lives in Juego/Provisionales/ until the subsystem is built.
#pragma once

#include <cstdint>

class CBicho;
class CReceptorMensajes;

namespace provisional_guion {

// The three holder links of an object: its carrier, its parent (the vehicle it is aboard) and the
// holder of the inventory it lies in.
CBicho* Portador(const CBicho* bicho);
CBicho* Padre(const CBicho* bicho);
CBicho* ContenedorInventario(const CBicho* bicho);
bool TieneItemDeTipo(const CBicho* bicho, int32_t tipo);
bool InventarioVacio(const CBicho* bicho);
bool MeteEnInventario(CBicho* objeto, CBicho* contenedor);
bool IsObjetoApilable(const CBicho* bicho);
// An object kind by name: 0 for any name while the kind table is missing, -1 for none.
int32_t FindTipoObjeto(const char* nombre);
// Gagged or unconscious.
bool IsAmordazado(const CBicho* bicho);

// Script groups.
CReceptorMensajes* FindGrupoScript(const char* nombre);
int32_t CuentaVivosGrupo(const char* grupo, bool amordazadosMuertos);
void LanzaScript(const char* grupo, const char* script, const char* miembro);

// The command interface, suits, line of sight.
bool IsBichoSeleccionado(const CBicho* bicho, bool valeMulti);
bool TrajePuesto(const CBicho* bicho, const char* traje, const char* rango);
bool LineaLibre(int32_t escenario, const float* p1, const float* p2);

// World services of other subsystems.
void ActivaScriptDestruccion(uint32_t codigo);
void ActivaAnimacion2D(int32_t id, bool destruible);
void NotificaBriefing(const char* texto);
bool BuscaPosicionLibre(const CBicho* bicho, const CBicho* junto, float* pos);
void MataBicho(CBicho* bicho);
void ResucitaBicho(CBicho* bicho);

// The demo mode, the network session's end and the statistics' nine values.
bool IsModoDemoActivado();
bool IsModoDemoCorriendo();
void StartModoDemo();
bool IsFinRedListo();
void PideFinRed();
void GetValoresEstadisticas(int32_t valores[9]);

} // namespace provisional_guion
