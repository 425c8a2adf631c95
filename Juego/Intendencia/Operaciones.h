// The seventeen operations of the rules: flags, events, alarms, objectives, creatures killed, swapped,
// teleported, hidden, moved between lists or put into an inventory, sounds, scripts of script groups,
// destruction scripts, briefing notices, 2D animations.
#pragma once

#include "Juego/Intendencia/COperacionScript.h"
#include "Juego/Objetos/CBicho.h"
#include "utils/Referencias/CReferencia.h"

#include <string>

// Declares script operations as classes derived from COperacionScript, each overriding the same
// three steps. LoadParametros fills the private fields from a tag node, SerializeClase passes
// fields to a CCursorGrabacion, and Execute acts on them. Fields start from the initializers given
// here, so a parameter that is not set keeps that value. Creatures and places are held mostly by
// name in arrays of 32 bytes, and some classes add CRefBicho references beside the names. Two
// classes also override Restore, which is separate from reading the saved fields. CPosicionGuion
// is the position shared by the operations that place a creature.
class OperCambiaFlagIntendencia : public COperacionScript {
public:
    void Execute() override;
    static uint32_t GetFlagsNumerados();

protected:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void SerializeClase(CCursorGrabacion& c) override;

private:
    int32_t m_flag = -1, m_valor = 1, m_fln = -1;
};

class OperMataBicho : public COperacionScript {
public:
    void Execute() override;

protected:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    // Only the name goes into the record. m_bicho and m_buscado are left out, so a newly built
    // operation that reads it has the name, an empty reference and m_buscado false. The 32 must
    // stay equal to the size of m_nombre.
    void SerializeClase(CCursorGrabacion& c) override { c.Nombre(m_nombre, 32); }

private:
    char m_nombre[32] = {};
    // A weak reference: it does not keep the creature alive, so Get() has to be tested for null at
    // each use.
    CRefBicho m_bicho;
    bool m_buscado = false;
};

class OperLanzaEvento : public COperacionScript {
public:
    void Execute() override;

protected:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    // The code is this class's whole own state, so the one field is enough to rebuild the
    // operation.
    void SerializeClase(CCursorGrabacion& c) override { c.U32(m_codigo); }

private:
    uint32_t m_codigo = 0;
};

class OperActivaAlarma : public COperacionScript {
public:
    void Execute() override;

protected:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void SerializeClase(CCursorGrabacion& c) override;

private:
    // These values stand until LoadParametros or a read record replaces them, so changing one
    // changes what a script that omits the parameter gets.
    int32_t m_activar = 1, m_tiempo = 0, m_alarma = -1;
};

class OperInfoJug : public COperacionScript {
public:
    void Execute() override;

protected:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void SerializeClase(CCursorGrabacion& c) override;

private:
    int32_t m_accion = -1, m_info = -1;
};

class OperScriptDestrucciones : public COperacionScript {
public:
    void Execute() override;

protected:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void SerializeClase(CCursorGrabacion& c) override { c.U32(m_codigo); }

private:
    uint32_t m_codigo = 0;
};

class OperNotificaBriefing : public COperacionScript {
public:
    void Execute() override;

protected:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    // The text is a std::string of free length, so no array size is passed here, unlike the names
    // of 32 bytes.
    void SerializeClase(CCursorGrabacion& c) override { c.Texto(m_texto); }

private:
    std::string m_texto;
};

class OperInsEnInventario : public COperacionScript {
public:
    void Execute() override;
    void Start() override;
    // A restored operation runs the same Start as a new one, so Start must work from the saved
    // fields alone and must bear being run on an operation that already began before the save.
    void Restore() override { Start(); }

protected:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void SerializeClase(CCursorGrabacion& c) override;

private:
    std::string m_objeto, m_contenedor;
    CRefBicho m_pObjeto, m_pContenedor;
};

class OperSustituyeBicho : public COperacionScript {
public:
    void Execute() override;

protected:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void SerializeClase(CCursorGrabacion& c) override;

private:
    // Each array has room for 31 characters and the closing zero.
    char m_desaparece[32] = {}, m_aparece[32] = {};
};

class OperLanzaSonido : public COperacionScript {
public:
    void Execute() override;

protected:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void SerializeClase(CCursorGrabacion& c) override;

private:
    // The volume is kept as text, not as a number: four bytes hold three characters and the
    // closing zero, as in "100".
    char m_fichero[32] = {}, m_volumen[4] = {};
};

class OperHazNoPintablesBichosEnZona : public COperacionScript {
public:
    void Execute() override;

protected:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void SerializeClase(CCursorGrabacion& c) override;

private:
    char m_escenario[32] = {}, m_zona[32] = {};
};

// "POS": x, y, z and optionally a scenario name.
struct CPosicionGuion {
    // A list such as 10, 20, 0 is accepted, and so is 10, 20, 0 followed by a name, while 10, 20
    // alone makes Load answer 1.
    float pos[3] = {};
    char escenario[32] = {};
    int32_t conEscenario = 0;
    // 0, or 1 for a list that is not 3 numbers or 3 numbers and a name.
    int32_t Load(const CNodoEtiqueta* nodo);
};

class OperTeletransporta : public COperacionScript {
public:
    void Execute() override;

protected:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void SerializeClase(CCursorGrabacion& c) override;

private:
    char m_nombre[32] = {};
    CPosicionGuion m_pos;
    uint32_t m_angulo = 0;
    // m_angulo starts at 0, which is also a real angle, so 0 alone cannot tell whether an angle
    // was given. m_conAngulo carries that separately.
    uint8_t m_conAngulo = 0, m_invisible = 0;
};

class OperResucitaBicho : public COperacionScript {
public:
    void Execute() override;

protected:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void SerializeClase(CCursorGrabacion& c) override;

private:
    char m_nombre[32] = {}, m_grupo[32] = {}, m_script[32] = {};
    CPosicionGuion m_pos;
};

class OperLanzaScript : public COperacionScript {
public:
    void Execute() override;

protected:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void SerializeClase(CCursorGrabacion& c) override;

private:
    char m_miembro[32] = {}, m_grupo[32] = {}, m_script[32] = {};
};

class OperActivaChuminada : public COperacionScript {
public:
    void Execute() override;

protected:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void SerializeClase(CCursorGrabacion& c) override;

private:
    int32_t m_id = 0;
    uint8_t m_destruible = 0;
};

class OperOperaSobreListas : public COperacionScript {
public:
    void Execute() override;
    // Lets a caller learn the mask without running the operation.
    uint32_t GetMascara() const { return m_mascara; }

protected:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void SerializeClase(CCursorGrabacion& c) override;

private:
    uint8_t m_sacar = 0;
    uint32_t m_mascara = 0;
    char m_nombre[32] = {};
};

class OperTeleportBicho : public COperacionScript {
public:
    void Execute() override;
    // Restore is overridden here while Start is not, so the work after a load is not simply a
    // second start as it is in OperInsEnInventario.
    void Restore() override;

protected:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void SerializeClase(CCursorGrabacion& c) override;

private:
    char m_nombre[32] = {}, m_objetivo[32] = {};
    CRefBicho m_bicho, m_pObjetivo;
    // -1 lies outside the scenario numbers in use: the patrol code likewise refuses a creature
    // whose scenario is below 0.
    int32_t m_escenario = -1;
    float m_pos[3] = {};
};
