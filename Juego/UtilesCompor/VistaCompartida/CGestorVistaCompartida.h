// Shared vision: the armed members of a group share what each of them sees. A stimulus a member reports
// becomes the group's; a member who sees nothing and follows nothing is given the shared stimulus with
// the fewest followers that he could see from where he stands. One set of groups for the program: the
// world turns it on with a mission, runs its two passes every tick, saves it and turns it off.
#pragma once

#include "Juego/Comportamientos/AS_Sentidos/CPercepcion.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBicho;
class CFlujoGrabacion;

// The record a unit owns to take part in a group. The unit fills the weapon kind and the range; the
// module writes the followed stimulus and the flags.
struct CMiembroVistaCompartida {
    enum : int32_t { REPORTADO = 1, SIGUIENDO = 2, PERDIDO = 4 };
    int32_t tipoArma = 0; // TPB_ kind of the weapon the member uses
    float alcance = 0.0f; // how far he may follow a stimulus
    CBicho* bicho = nullptr;
    CRegistroEstimulo estimulo; // the shared stimulus he follows (empty: none)
    int32_t flags = 0;
    int32_t clave = 0; // the key of his group, while he is in one
    bool enGrupo = false;
};

struct CEstimuloCompartido {
    CRegistroEstimulo estimulo;
    std::vector<CMiembroVistaCompartida*> viendo;
    std::vector<CMiembroVistaCompartida*> siguiendo;
    int32_t flags = 0; // bit 0: reported since the last cleanup pass
};

struct CGrupoVistaCompartida {
    int32_t clave = 0;
    std::vector<CMiembroVistaCompartida*> miembros;
    std::vector<std::unique_ptr<CEstimuloCompartido>> estimulos;
};

class CGestorVistaCompartida {
public:
    static int32_t Init();
    static void Free();
    static bool IsIniciado();
    // Before the units' update: unreported stimuli die, viewers who no longer see theirs leave them.
    static void Tick();
    // After the units' update: members who saw nothing are given a stimulus to follow.
    static void AsignaObjetivos();
    static void AsignaObjetivosGrupo(CGrupoVistaCompartida* g);

    static bool CreateGrupo(int32_t clave);
    static CGrupoVistaCompartida* CreateGrupoSinComprobar(int32_t clave);
    static bool AddMiembro(int32_t clave, CMiembroVistaCompartida* m);
    // A group left without members is freed.
    static void RemoveMiembro(int32_t clave, CMiembroVistaCompartida* m);
    static void DeleteGrupo(int32_t clave);
    static bool ExisteGrupo(int32_t clave) { return FindGrupo(clave) != nullptr; }
    static CGrupoVistaCompartida* FindGrupo(int32_t clave);
    static int32_t GetNumGrupos();

    static int32_t ReportEstimulo(int32_t clave, const CRegistroEstimulo* e, CMiembroVistaCompartida* m);
    static void DejaDeVer(int32_t clave, const CRegistroEstimulo* e, CMiembroVistaCompartida* m);
    static void DejaDeSeguir(CGrupoVistaCompartida* g, CMiembroVistaCompartida* m);
    static void SetObjetivo(CEstimuloCompartido* s, CMiembroVistaCompartida* m);
    static void VaciaGrupo(CGrupoVistaCompartida* g);
    static CEstimuloCompartido* FindEstimulo(CGrupoVistaCompartida* g, const CRegistroEstimulo* e);
    static void QuitaEstimulo(CGrupoVistaCompartida* g, CEstimuloCompartido* s);
    static void ClearEstimulo(CEstimuloCompartido* s);
    static void SueltaSeguidores(CEstimuloCompartido* s);
    static void ClearReportados(CGrupoVistaCompartida* g);
    // Whether the member may follow the stimulus, and at what distance.
    static bool PuedeSeguir(const CEstimuloCompartido* s, const CMiembroVistaCompartida* m, float* distancia);

    // The units' records, so that a saved group finds its members again by their unit's name.
    static void RegistraMiembro(CMiembroVistaCompartida* m);
    static void OlvidaMiembro(CMiembroVistaCompartida* m);
    static CMiembroVistaCompartida* FindMiembro(const CBicho* bicho);

    // The "VCHC" chunk of the world's saved part; non-zero on failure (the groups are left empty).
    static int32_t Save(int32_t bEscribe, CFlujoGrabacion* flujo);
};

// Whether two stimulus records are about the same creature, or, without one, the same object.
bool MismoObjetivo(const CRegistroEstimulo& a, const CRegistroEstimulo& b);
