// What the world and the mission ask of the mission script of "INTENDENCIA": its per-tick step, its
// events, its saved form and the game's notifications. The families of its conditions and operations,
// which the registry makes by class name, live with the script (Juego/Intendencia/).
#pragma once

#include <cstdint>

class CNodoEtiqueta;
class CBicho;
class CFlujoGrabacion;
class CRutaPasos;
struct CRuido;

class ISeccionesScript {
public:
    virtual ~ISeccionesScript() = default;
    // Reads the script; 0 on success.
    virtual int32_t Load(const CNodoEtiqueta* nodo) = 0;
    // The mission's script groups ("GRUPOS_SCRIPT" of the mission node), read after the script; when a
    // saved game is restored only their definitions are read. 0 on success.
    virtual int32_t LoadGrupos(const CNodoEtiqueta* /*mision*/, bool /*restaurando*/) { return 0; }
    // The script groups' step of a world tick, before the script's own.
    virtual void UpdateGrupos() {}
    // One world tick.
    virtual void Update() = 0;
    // A mission event, a four-character code packed in 32 bits.
    virtual void SendEvento(uint32_t codigo) = 0;
    // The entity hears that mission event from now on; 0 when it was taken in. A script that keeps no
    // listeners takes none.
    virtual int32_t AddSuscriptorEvento(uint32_t /*codigo*/, CBicho* /*bicho*/) { return 1; }
    // After a saved game was read: names become objects again.
    virtual void Restore() {}
    // Saves (non-zero flag) or loads the script; 0 on success.
    virtual int32_t Serialize(int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) { return 0; }
    // The game's notifications: a death (the killer may be null), objects put into and taken out of
    // containers, a new noise.
    virtual void OnMuerte(CBicho* /*bicho*/, CBicho* /*asesino*/) {}
    virtual void OnMeteObjeto(CBicho* /*objeto*/, CBicho* /*contenedor*/) {}
    virtual void OnSacaObjeto(CBicho* /*objeto*/, CBicho* /*contenedor*/) {}
    virtual void OnRuido(const CRuido& /*ruido*/) {}
    // A soldier gave up the chase of a creature at the place he chased it to: handed to the mission's own
    // logic, which may answer; false when no script is loaded.
    virtual bool TestLogicaMision(CBicho* /*bicho*/, const float* /*pos*/) { return false; }
    // A route of the script's route bank ("BANCORUTAS") by its exact name; null when none.
    virtual CRutaPasos* FindRuta(const char* /*nombre*/) { return nullptr; }
};
