// The group tools of the multiple selection, by their registry slot: 1 formation move, 2 go (use a
// door, ladder, hiding place or seat, walk, swim or leave the water as a group), 3 pistols, 4 drive,
// 5 climb, 6 inactive.
#pragma once

#include "Interfaz/Mando/CAccionInterfazMultiple.h"

#include <functional>

class CProyeccion;

// Slots of the group registry.
enum ESlotHerramientaGrupo : int32_t {
    GRUPO_FORMACION = 1,
    GRUPO_IR = 2,
    GRUPO_PISTOLA = 3,
    GRUPO_CONDUCIR = 4,
    GRUPO_ESCALAR = 5,
    GRUPO_INACTIVA = 6,
};

class CAccionGrupoFormacion : public CAccionInterfazMultiple {
public:
    int32_t GetCursor(const CSeleccionMundo* pick, const SeleccionGrupo& seleccion) override;
    void OnInput(const CEntradaInterfaz& entrada, const SeleccionGrupo& seleccion) override;
    bool IsFinConBoton2() override { return false; }
};

class CAccionGrupoIr : public CAccionInterfazMultiple {
public:
    int32_t Init(int32_t cursor, int32_t verboPunto, int32_t verboSoltar, uint32_t mascara, bool finConBoton2);
    bool IsAplicable(CBicho* objetivo, const SeleccionGrupo& seleccion) override;
    int32_t GetCursor(const CSeleccionMundo* pick, const SeleccionGrupo& seleccion) override;
    void OnInput(const CEntradaInterfaz& entrada, const SeleccionGrupo& seleccion) override;
    bool IsFinConBoton2() override { return m_bFinConBoton2; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    // A click on an entity the group may use: its verb to the units it concerns. False when the
    // entity does not apply and the click moves the group instead.
    bool UsaEntidad(CBicho* objetivo, const SeleccionGrupo& seleccion, COrdenBicho orden);

    int32_t m_cursor = 1;
    int32_t m_verboPunto = 0;
    int32_t m_verboSoltar = 0;
    uint32_t m_mascara = 0;
    bool m_bFinConBoton2 = true;
};

class CAccionGrupoPistola : public CAccionInterfazMultiple {
public:
    bool IsAplicable(CBicho* objetivo, const SeleccionGrupo& seleccion) override;
    int32_t GetCursor(const CSeleccionMundo* pick, const SeleccionGrupo& seleccion) override;
    void OnMouseMove(const CEntradaInterfaz& entrada, const SeleccionGrupo& seleccion) override;
    void OnInput(const CEntradaInterfaz& entrada, const SeleccionGrupo& seleccion) override;
    // Out of a carrier, with a pistol, standing or crouched.
    static bool IsLista(const CBicho* bicho);
};

class CAccionGrupoConducir : public CAccionInterfazMultiple {
public:
    int32_t Init(int32_t cursor, int32_t verboPunto, int32_t verboSoltar, uint32_t mascara);
    int32_t GetCursor(const CSeleccionMundo* pick, const SeleccionGrupo& seleccion) override;
    void OnInput(const CEntradaInterfaz& entrada, const SeleccionGrupo& seleccion) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    int32_t m_cursor = 13;
    int32_t m_verboPunto = 0;
    int32_t m_verboSoltar = 0;
    uint32_t m_mascara = 0;
};

// Up or down a ladder, a pole or in a lift, each unit by where the cursor stands against it on screen.
class CAccionGrupoEscalar : public CAccionInterfazMultiple {
public:
    // The projection of the view a pick was made in (world to the pick's map coordinates); null when
    // the view is unknown.
    using BuscaProyeccion = std::function<const CProyeccion*(const CSeleccionMundo& pick)>;

    int32_t GetCursor(const CSeleccionMundo* pick, const SeleccionGrupo& seleccion) override;
    void OnInput(const CEntradaInterfaz& entrada, const SeleccionGrupo& seleccion) override;
    // The running game finds the viewer's view by the pick's series; a test hands its own camera.
    void SetBuscaProyeccion(BuscaProyeccion busca) { m_busca = std::move(busca); }
    // The first selected unit's carrier when it is a lift.
    static CBicho* GetAscensor(const SeleccionGrupo& seleccion);

private:
    // The screen y of a world point in the pick's view; false without a view.
    bool GetYPantalla(const CSeleccionMundo& pick, const float* mundo, float* y) const;

    BuscaProyeccion m_busca;
};

class CAccionGrupoInactiva : public CAccionInterfazMultiple {
public:
    int32_t GetCursor(const CSeleccionMundo*, const SeleccionGrupo&) override { return 75; }
};
