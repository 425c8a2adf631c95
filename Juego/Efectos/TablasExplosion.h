// The explosion kinds with their blast data and their look, the indicator icon rows and the name
// substitution helper the unit figures use.
#pragma once

#include <cstdint>

constexpr int32_t NUM_TIPOS_EXPLOSION = 9;
enum : int32_t {
    EXPLO_MINA_ANTIPERSONAL = 0,
    EXPLO_MINA_ANTICARRO = 1,
    EXPLO_MINA_SUBMARINA = 2,
    EXPLO_BOMBA = 3,
    EXPLO_GRANADA = 4,
    EXPLO_CANION = 5,
    EXPLO_TANQUE = 6,
    EXPLO_BAZOOKA = 7,
    EXPLO_GAY_TORVELO = 8,
};

// What the world's blast is made from: value A is where the radius starts, valor B the height the blast
// reaches, valor C its growth per tick and cuenta D its life in ticks.
struct DatosExplosion {
    int32_t tipo;
    float valorA;
    float radio;
    float valorB;
    float valorC;
    int32_t cuentaD;
    int32_t nivel;
};

// How the visible explosion looks: the smoke cloud's pool (0 = none), a scorch on the ground and the
// fireball's scale factor.
struct VistaExplosion {
    int32_t tamHumo;
    uint8_t quemadura;
    float escala;
};

// The kind of a name in any case; null or any other name is the grenade.
int32_t GetTipoExplosion(const char* nombre);
const char* GetNombreTipoExplosion(int32_t tipo);
// A kind out of 0..8 reads the grenade's records: no caller ever indexes past the tables.
const DatosExplosion& GetDatosExplosion(int32_t tipo);
// Value i (0..2) of a kind's explosion parameters, as the shooting tests ask for them: its number, the
// blast's start radius and its reach; 0 for a kind or value not known. A test may lay its own values over
// a kind's.
float GetDatoExplosion(int32_t tipo, int32_t i);
void SetDatosExplosion(int32_t tipo, float v0, float v1, float v2);
const VistaExplosion& GetVistaExplosion(int32_t tipo);
// Damage of a blast of the kind (-1 beyond the known kinds).
int32_t GetDanoExplosion(int32_t tipo);

// Row of the status icons shown for an indicator kind 0..6; 0 (none) for any other.
int32_t GetFrameIndicador(int32_t tipo);
// The replacement of the first pair whose name equals the given one in any case, else the name itself.
struct ParNombreSustituto {
    const char* nombre;
    const char* sustituto;
};
const char* GetNombreSustituto(const ParNombreSustituto* pares, int32_t n, const char* nombre);
