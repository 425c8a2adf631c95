// The armoured vehicles' model types: their bone tables, the rules by which each kind of bone is turned,
// the scrolling of the track textures, and the saved form.
#include "Juego/Modelos/ModelosBlindados.h"

#include "Juego/Figuras/CDescripcionFigura.h"
#include "utils/Grabacion/Serializacion.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr float kPi = 3.14159265f;
// Sprocket turn per unit of track travel.
constexpr float GIRO_TRACTORA = 0.08027565f;
// These work out at 176.128 and 94.208.
constexpr float V_TANQUE = 0.043f * 4096.0f, V_TIGER = 0.023f * 4096.0f;

// Axis 0 is X and 1 is Y; any other value turns about Z.
void Eje(float* q, int32_t eje, float a) {
    if (eje == 0)
        CuaternionX(q, a);
    else if (eje == 1)
        CuaternionY(q, a);
    else
        CuaternionZ(q, a);
}

} // namespace

// Each side always takes thirteen slots, right side first: six names and seven nulls here. The
// padding keeps the left block at a fixed position whatever the number of wheels.
#define RUEDAS6(d, i) d "01", d "02", d "03", d "04", d "05", d "06", nullptr, nullptr, nullptr, nullptr, nullptr, \
                      nullptr, nullptr, i "01", i "02", i "03", i "04", i "05", i "06", nullptr, nullptr, nullptr,    \
                      nullptr, nullptr, nullptr, nullptr
// Same layout with four names and nine nulls per side.
#define RUEDAS4(d, i) d "01", d "02", d "03", d "04", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, \
                      nullptr, nullptr, i "01", i "02", i "03", i "04", nullptr, nullptr, nullptr, nullptr, nullptr,  \
                      nullptr, nullptr, nullptr, nullptr
// Left and right alternate, matching the side list {0, 1, 0, 1} in the profiles, where 0 is the
// left track and 1 the right.
#define TRACTORAS "tractora_izq01", "tractora_drh01", "tractora_izq02", "tractora_drh02"

// The two hatches share one opening value and have signs -1 and 1, so they swing in opposite
// directions.
const CPerfilBlindado PANZER3::PERFIL = {
    "PANZER3",
    {"Dummy01", "carroceria", "torreta", "cannon_base", "cannon_tubo", "trampilla_izd", "trampilla_drh", nullptr,
     TRACTORAS, RUEDAS6("rueda_drh", "rueda_izq")},
    6, {0, 0, 0}, {-1, 1, 0}, {0, 0, 0}, {0, 1, 0, 1}, 0.0f, V_TANQUE, true, false, false, true};
const CPerfilBlindado TIGER::PERFIL = {
    "TIGER",
    {"Dummy01", "carroceria", "torreta", "cannon_base", "cannon_tubo", "trampilla", nullptr, nullptr, TRACTORAS,
     RUEDAS4("rueda_drh", "rueda_izq")},
    4, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0, 1}, 0.0f, V_TIGER, true, false, false, true};
const CPerfilBlindado TANKE97::PERFIL = {
    "TANKE97",
    {"Dummy01", "carroceria", "torreta", nullptr, "cannon_tubo", "trampilla_izd", "trampilla_drh", nullptr,
     TRACTORAS, RUEDAS6("rueda_drh", "rueda_izq")},
    6, {0, 0, 0}, {-1, 1, 0}, {0, 0, 0}, {0, 1, 0, 1}, 0.0f, V_TANQUE, true, false, true, false};
const CPerfilBlindado T18::PERFIL = {
    "T18",
    {"Dummy01", "carroceria", "torreta", "cannon_base", "cannon_tubo", "trampilla", nullptr, nullptr, TRACTORAS,
     RUEDAS6("rueda_drh", "rueda_izq")},
    6, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0, 1}, 0.0f, V_TANQUE, false, false, false, true};
// The turret and cannon slots are null, so they bind to -1 and values set for them move nothing.
const CPerfilBlindado ANFIBIO::PERFIL = {
    "ANFIBIO",
    {"Dummy central", "carroceria", nullptr, nullptr, nullptr, "trampilla_izq", "trampilla_drh", nullptr, TRACTORAS,
     RUEDAS6("rueda_drh", "rueda_izq")},
    6, {0, 0, 0}, {-1, 1, 0}, {0, 0, 0}, {0, 1, 0, 1}, 0.0f, V_TANQUE, true, false, false, false};
// Its fourth wheel, the right rear one, follows the right track.
const CPerfilBlindado VEHICULO_QUITAMINAS::PERFIL = {
    "VEHICULO_QUITAMINAS",
    {"quitaminas", "quitaminas", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "rueda_izq_delant",
     "ruedas_der_delant", "ruedas_izq_tras", "ruedas_der_tras"},
    0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0, 1}, -178.5856f, 0.0f, true, false, false, false};
// The two rear hatches share one opening with opposite signs, while the turret hatch has an
// opening of its own. No sprocket is named.
const CPerfilBlindado SDK::PERFIL = {
    "SDK",
    {nullptr, "SDK", "torreta", nullptr, nullptr, "escotilla_torreta", "escotilla_trasera_izq",
     "escotilla_trasera_dch", nullptr, nullptr, nullptr, nullptr, RUEDAS4("rueda_dch", "rueda_izq")},
    4, {1, 0, 0}, {-1, 1, -1}, {0, 1, 1}, {0, 1, 0, 1}, 0.0f, 0.0f, false, true, false, false};
// The right side is padded to thirteen by hand because the left names follow it; after the last
// left name the language fills the remaining slots with null.
const CPerfilBlindado SDK_DESCUBIERTO::PERFIL = {
    "SDK_DESCUBIERTO",
    {nullptr, "sdk", nullptr, nullptr, nullptr, "puerta_der", "puerta_izq", nullptr, "rueda_izq_tractora_1",
     "rueda_der_tractora_1", nullptr, nullptr, "rueda_der", "rueda_cadena_der_2", "rueda_cadena_der_3",
     "rueda_cadena_der_4", "rueda_cadena_der_5", "rueda_cadena_der_6", "rueda_cadena_der_7", "rueda_cadena_der_8",
     nullptr, nullptr, nullptr, nullptr, nullptr, "rueda_izq", "rueda_cadena_izq_2", "rueda_cadena_izq_3",
     "rueda_cadena_izq_4", "rueda_cadena_izq_5", "rueda_cadena_izq_6", "rueda_cadena_izq_7", "rueda_cadena_izq_8"},
    8, {2, 2, 0}, {-1, 1, 0}, {0, 0, 0}, {0, 1, 0, 1}, -204.8f, 0.0f, true, false, false, false};
// All thirteen slots per side are in use. The sprockets sit in the last two as ordinary wheels, so
// they take a wheel height and not the sprocket turn.
const CPerfilBlindado TANQUE_DESCUBIERTO::PERFIL = {
    "TANQUE_DESCUBIERTO",
    {nullptr, "tanque", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     "rueda_cade_der_1", "rueda_cade_der_2", "rueda_cade_der_3", "rueda_cade_der_4", "rueda_cade_der_5",
     "rueda_cade_der_6", "rueda_cade_der_7", "rueda_cade_der_8", "rueda_cade_der_9", "rueda_cade_der_10",
     "rueda_cade_der_11", "rueda_tract_der_del", "rueda_tract_der_tras", "rueda_cade_izq_1", "rueda_cade_izq_2",
     "rueda_cade_izq_3", "rueda_cade_izq_4", "rueda_cade_izq_5", "rueda_cade_izq_6", "rueda_cade_izq_7",
     "rueda_cade_izq_8", "rueda_cade_izq_9", "rueda_cade_izq_10", "rueda_cade_izq_11", "rueda_tract_izq_del",
     "rueda_tract_izq_tras"},
    13, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0, 1}, -204.8f, 0.0f, true, false, false, false};

#undef RUEDAS6
#undef RUEDAS4
#undef TRACTORAS

// Turns a figure's bone index into its role, the slot number in the profile's name table. Unbound
// slots are skipped before the cast, and the first matching slot wins.
int32_t CControlBlindado::Papel(uint32_t hueso) const {
    for (int32_t i = 0; i < NUM_HUESOS_BLINDADO; i++)
        if (m_huesos[i] >= 0 && uint32_t(m_huesos[i]) == hueso) return i;
    return -1;
}

// Says whether a role has anything to apply: one whose values are all zero is left to the base
// class. The roles are tested in order and whatever is left over is taken as a wheel, so a new
// role needs its own test before that point.
bool CControlBlindado::Controla(int32_t p) const {
    const CValoresBlindado& v = m_v;
    if (p == HB_DUMMY) return v.dummy[0] != 0 || v.dummy[1] != 0 || v.dummy[2] != 0;
    if (p == HB_CUERPO) return v.inclinacion[0] != 0 || v.inclinacion[1] != 0 || v.altura != 0;
    if (p == HB_TORRETA) return v.torreta != 0;
    if (p == HB_CANION) return v.elevacion != 0;
    // Elevation and recoil reach the tube only if the profile allows them, so the same value may
    // move the tube of one vehicle and not of another.
    if (p == HB_TUBO) return (m_perfil.tubosElevan && v.elevacion != 0) || (m_perfil.retrocede && v.retroceso != 0);
    if (p >= HB_TRAMPILLA0 && p <= HB_TRAMPILLA2)
        return v.trampilla[m_perfil.aperturaTrampilla[p - HB_TRAMPILLA0]] != 0;
    if (p >= HB_TRACTORA0 && p <= HB_TRACTORA3) return v.recorrido[m_perfil.ladoTractora[p - HB_TRACTORA0]] != 0;
    // The left block lies after the right one, hence the comparison with HB_RUEDA_IZQ0; side 0 is
    // left and 1 is right, and i counts from 0 within the side.
    const int32_t lado = p >= HB_RUEDA_IZQ0 ? 0 : 1;
    const int32_t i = lado ? p - HB_RUEDA_DER0 : p - HB_RUEDA_IZQ0;
    // The first two wheels of a side use the first steering angle and the rest use the second.
    if (m_perfil.ruedasDirigidas) return v.alturas[lado][i] != 0 || v.direccion[i < 2 ? 0 : 1] != 0;
    return v.alturas[lado][i] != 0;
}

bool CControlBlindado::IsHuesoControlado(uint32_t hueso) {
    const int32_t p = Papel(hueso);
    return p >= 0 && Controla(p);
}

// Overwrites only the local components that the bone's role drives, then passes the node to the
// base class in every case. The conditions mirror Controla, and a role added to one has to be
// added to the other.
void CControlBlindado::CalculaHueso(uint32_t hueso, CTransformNodo* t, const CTransformNodo* padre, const float* r,
                                    const float* o) {
    const int32_t p = Papel(hueso);
    if (p >= 0 && Controla(p)) {
        const CValoresBlindado& v = m_v;
        float a[4], b[4], c[4];
        if (p == HB_DUMMY) {
            CuaternionX(a, v.dummy[0]);
            CuaternionY(b, v.dummy[1]);
            MulCuaternion(c, a, b);
            // a can be reused for the Z turn because c already holds the product of X and Y.
            CuaternionZ(a, v.dummy[2]);
            MulCuaternion(t->rotacionLocal, c, a);
        } else if (p == HB_CUERPO) {
            CuaternionY(a, v.inclinacion[0]);
            CuaternionX(b, v.inclinacion[1]);
            MulCuaternion(t->rotacionLocal, a, b);
            t->traslacionLocal[2] = v.altura;
        } else if (p == HB_TORRETA) {
            CuaternionZ(t->rotacionLocal, -v.torreta);
        } else if (p == HB_CANION) {
            CuaternionY(t->rotacionLocal, v.elevacion);
        } else if (p == HB_TUBO) {
            // Two separate tests, not alternatives: a profile may let its tube both elevate and
            // recoil.
            if (m_perfil.tubosElevan) CuaternionY(t->rotacionLocal, v.elevacion);
            if (m_perfil.retrocede) t->traslacionLocal[1] = v.retroceso;
        } else if (p >= HB_TRAMPILLA0 && p <= HB_TRAMPILLA2) {
            const int32_t k = p - HB_TRAMPILLA0;
            // The opening is a fraction of half a turn: for PANZER3 a value of 0.5 gives -pi/2 on
            // the first hatch and +pi/2 on the second, both about X.
            Eje(t->rotacionLocal, m_perfil.ejeTrampilla[k],
                m_perfil.signoTrampilla[k] * kPi * v.trampilla[m_perfil.aperturaTrampilla[k]]);
        } else if (p >= HB_TRACTORA0 && p <= HB_TRACTORA3) {
            // A travel of 10 turns the sprocket by about -0.80 radians; a full turn takes roughly
            // 78.3 units.
            CuaternionY(t->rotacionLocal, -GIRO_TRACTORA * v.recorrido[m_perfil.ladoTractora[p - HB_TRACTORA0]]);
        } else {
            const int32_t lado = p >= HB_RUEDA_IZQ0 ? 0 : 1;
            const int32_t i = lado ? p - HB_RUEDA_DER0 : p - HB_RUEDA_IZQ0;
            if (m_perfil.ruedasDirigidas) {
                CuaternionY(a, -v.rodadura);
                CuaternionZ(b, -v.direccion[i < 2 ? 0 : 1]);
                MulCuaternion(t->rotacionLocal, a, b);
            } else {
                // The identity rotation: wheels of a profile without steering only rise and fall
                // with their height.
                SetCuaternion(t->rotacionLocal, 0, 0, 0, 1);
            }
            t->traslacionLocal[2] = v.alturas[lado][i];
        }
    }
    CControlHuesos::CalculaHueso(hueso, t, padre, r, o);
}

// A track's material scrolls only while that track's travel is not zero, and never in a profile
// without track materials.
bool CControlBlindado::IsMaterialAnimado(int32_t m) {
    if (!m_perfil.materiales) return false;
    return (m == m_material[0] && m_v.recorrido[0] != 0) || (m == m_material[1] && m_v.recorrido[1] != 0);
}

// Any material other than the first is treated as the second track's, so ask IsMaterialAnimado
// beforehand. Either output pointer may be null.
void CControlBlindado::GetDesplazamientoMaterial(int32_t m, float* u, float* v) {
    const float s = m == m_material[0] ? m_v.recorrido[0] : m_v.recorrido[1];
    if (u) *u = s * m_perfil.escalaU;
    if (v) *v = s * m_perfil.escalaV;
}

// Drops the controller and the initialised mark but keeps the values and bone indices; callers
// that need a fresh pose reset m_v themselves.
void CModeloBlindado::Free() {
    delete m_control;
    m_control = nullptr;
    m_bInicializado = 0;
}

// Clears the values first so that a second Init does not inherit the old pose. If the controller
// cannot be allocated, the model stays uninitialised and 1 is returned.
int32_t CModeloBlindado::Init(CDescripcionFigura* figura) {
    Free();
    m_v = CValoresBlindado{};
    m_control = new (std::nothrow) CControlBlindado(m_perfil, m_v, m_huesos, m_material);
    if (!m_control) return 1;
    m_bInicializado = 1;
    BindHuesos(figura);
    return 0;
}

// A missing figure, a null name and a name the figure lacks all leave the slot without a bone.
// VEHICULO_QUITAMINAS names "quitaminas" for both dummy and body, so its body slot ends at -1 and
// tilt and height do not move it.
void CModeloBlindado::BindHuesos(CDescripcionFigura* figura) {
    for (int32_t i = 0; i < NUM_HUESOS_BLINDADO; i++) {
        const char* n = m_perfil.huesos[i];
        m_huesos[i] = figura && n ? figura->FindHueso(n) : -1;
    }
    // A body bone that is also the dummy is driven by the dummy rule alone.
    if (m_huesos[HB_CUERPO] >= 0 && m_huesos[HB_CUERPO] == m_huesos[HB_DUMMY]) m_huesos[HB_CUERPO] = -1;
}

// a becomes the turn about Y and b the one about X when the body is posed.
void CModeloBlindado::SetInclinacion(int32_t a, int32_t b) {
    m_v.inclinacion[0] = AnguloARadianes(a);
    m_v.inclinacion[1] = AnguloARadianes(b);
}

// lado is 0 for left and 1 for right. Wheels beyond the profile's count are ignored, such as index
// 6 on PANZER3 with its six per side, and a height that is not finite is stored as 0.
void CModeloBlindado::Rueda(int32_t lado, int32_t i, float h) {
    if (i < 0 || i >= 13 || i >= m_perfil.numRuedas) return;
    m_v.alturas[lado][i] = std::isfinite(h) ? h : 0.0f;
}

// Taken as radians without conversion, unlike the raw angles of SetInclinacion.
void CModeloBlindado::SetOrientacionDummy(float a, float b, float c) {
    m_v.dummy[0] = a;
    m_v.dummy[1] = b;
    m_v.dummy[2] = c;
}

// The values and the bone indices as one block; the track materials come from the figure again.
int32_t CModeloBlindado::Serialize(int32_t e, CFlujoGrabacion* flujo) {
    if (CModelo::Serialize(e, flujo) != 0) return 1;
    // An uninitialised model has just the base part in the stream, so reading and writing must
    // both stop here to stay in step.
    if (!m_bInicializado) return 0;
    if (!e) {
        // Free clears the mark, so it is carried across and put back while the blocks are read.
        const uint8_t inicializado = m_bInicializado;
        Free();
        m_v = CValoresBlindado{};
        m_bInicializado = inicializado;
    }
    // Both blocks are raw memory, so the layout of CValoresBlindado and the number of bone slots
    // are part of the saved format; changing either breaks existing saves.
    if (SerializeDatos(flujo, e, &m_v, int32_t(sizeof(m_v))) != 0 ||
        SerializeDatos(flujo, e, m_huesos, int32_t(sizeof(m_huesos))) != 0) {
        // A failed read leaves the model uninitialised and without a controller.
        if (!e) Free();
        return 1;
    }
    if (e) return 0;
    // Negative indices other than -1 are folded into -1, the one value that means "no bone".
    for (int32_t& h : m_huesos)
        if (h < -1) h = -1;
    // A value that is not a number would pose the mesh nowhere.
    float* v = reinterpret_cast<float*>(&m_v);
    // Walks the structure as a plain row of floats, which holds only while each of its members is
    // a float.
    for (size_t i = 0; i < sizeof(m_v) / sizeof(float); i++)
        if (!std::isfinite(v[i])) v[i] = 0.0f;
    // Created after the bones and values have been checked, so the controller starts from the
    // corrected data.
    m_control = new (std::nothrow) CControlBlindado(m_perfil, m_v, m_huesos, m_material);
    if (!m_control) {
        Free();
        return 1;
    }
    m_bInicializado = 1;
    return 0;
}
