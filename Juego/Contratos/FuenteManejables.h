// What the command interface reads of the player's units: the player-unit record's words and the
// unit-interaction tests that the player-unit subsystem owns. The interface asks through this one
// interface, which the player units' behaviour answers.
#pragma once

#include <cstdint>

class CBicho;

// The player-unit record's words the interface and its tools read.
struct CEstadoManejable {
    // State bits: 0 out of action, 7 an order runs, 12 aiming through a transfer, 8-11 and 31 leaning
    // out, 18 hiding.
    uint32_t estado = 0;
    // Ability bits: 2 swims.
    uint32_t habilidades = 0;
    // Situation bits: 17 leaning out.
    uint32_t situacion = 0;
    // Flags of the record: 0x40 keeps the unit quiet when it is selected.
    uint32_t flags = 0;
    // The hiding place while state bit 18 is set.
    CBicho* escondite = nullptr;
    // Capability masks: bit 2 of the use mask opens doors, bit 22 passes sector doors; bit 27 of the
    // lock mask forces locks; bit 10 of the key mask holds keys.
    uint32_t mascaraUso = 0;
    uint32_t mascaraCerradura = 0;
    uint32_t mascaraLlave = 0;
    // The carried-object holder exists and holds nothing.
    bool manosLibres = false;
    // A body is carried, and it is dead or has condition bit 27.
    bool llevaCuerpo = false;
    bool cuerpoMuerto = false;
    bool cuerpoCondicion27 = false;
    // Wire cutters are in the inventory.
    bool tenazas = false;
    // The game's per-side switch is on for the unit's side.
    bool bandoConFlag = false;
};

// What the hand tool needs to know of one entity under the cursor for one unit: the unit-interaction
// tests' answers and the entity's own data. The player-unit subsystem fills it; every field not known
// stays at its default, which offers nothing.
struct CObjetivoMano {
    // The interaction tests.
    bool usarMano = false;
    bool usarObjeto = false;
    bool cogerObjeto = false;
    bool montarVehiculo = false;
    bool registrarContenedor = false;
    bool enListaActuar = false;
    bool derribarPuerta = false;
    bool detonador = false;
    // The entity's words: its state bits (0, 4 and 24 refuse friendly contact), condition flags (bits
    // 20 and 30 can be gagged), carry flags (bits 0, 16 and 20) and use flags (bit 25).
    uint32_t estado = 0;
    uint32_t condicion = 0;
    uint32_t flagsCarga = 0;
    uint32_t flagsUso = 0;
    // Interaction bits: 8 a rabble to free, 11 friendly contact, 13 wire to cut; the entity is of the
    // local player's side, or a friend of the player.
    uint32_t interaccion = 0;
    bool bandoLocal = false;
    bool amigo = false;
    // A vehicle description, its type, whether enemies occupy it and the flag that lets them, the
    // lift moving, occupants, whether the unit may drive the towed gun.
    bool vehiculo = false;
    int32_t tipoVehiculo = 0;
    bool ocupadoEnemigos = false;
    bool flagOcupacion = false;
    bool ascensorEnMarcha = false;
    int32_t ocupantes = 0;
    bool conduceCanon = false;
    // Carrying: a portrait object, and whether it fits or stacks into the unit's inventory.
    bool retrato = false;
    bool cabe = false;
    // The entity has kind data; its first byte (a box's lock, a receptacle's bomb), its data kind,
    // and whether a ladder or hook is in use.
    bool datos = false;
    uint8_t primerByte = 0;
    int32_t tipoDatos = 0;
    bool enUso = false;
    // Doors: key lock, locked, forcible, bar, second lock flag, door type; the unit may open (pass)
    // it, and its way of moving may pass it.
    bool llave = false;
    bool cerrada = false;
    bool forzable = false;
    bool barra = false;
    bool cerrojo2 = false;
    int32_t tipoPuerta = 0;
    bool puedeAbrir = false;
    bool puedePasar = false;
    // Hiding places: full, admits only small units, the unit is small.
    bool lleno = false;
    bool soloPequenos = false;
    bool pequeno = false;
    // Windows: the unit may act through it, it acts for the unit, and the window-exit verb for a
    // single and for a double click (0 for none).
    bool usaVentana = false;
    bool ventanaEntrable = false;
    int32_t verboVentana[2] = {};
};

class IFuenteManejables {
public:
    virtual ~IFuenteManejables() = default;
    // False when the unit has no player-unit record.
    virtual bool GetEstado(const CBicho* bicho, CEstadoManejable* estado) = 0;
    // The selectable bit: a unit the player may command.
    virtual bool IsSeleccionable(const CBicho* bicho) = 0;
    // The hand tool's test: a click on the entity gives the unit an interaction.
    virtual bool CanUsarMano(const CBicho* objetivo, const CBicho* bicho) = 0;
    // What the hand tool reads of the entity for the unit; false when nothing is known (nothing offered).
    virtual bool GetObjetivoMano(const CBicho* /*objetivo*/, const CBicho* /*bicho*/, CObjetivoMano* /*o*/) {
        return false;
    }
    // The sniper rifle's sight: whether the unit may put it into the window, and the window it looks
    // through now (null for none).
    virtual bool CanMeterMira(CBicho* /*ventana*/, CBicho* /*bicho*/) { return false; }
    virtual CBicho* GetVentanaMira(const CBicho* /*bicho*/) { return nullptr; }
};

// The source in use; never null (the player units' own unless a test sets another).
IFuenteManejables* GetFuenteManejables();
void SetFuenteManejables(IFuenteManejables* fuente);
