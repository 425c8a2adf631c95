// What the animators share beyond their base: the saved block of their state, moved field by field at
// fixed widths, and the unit's movement measured from the animator's own previous step.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "utils/LittleEndian.h"

// One saved block: 32-bit fields little-endian, a byte field followed by three zero bytes unless it is
// the block's last byte. The same list of fields serves writing and reading; a list that does not fill
// the block exactly fails.
class CBloqueAnimador {
public:
    void Campo(int32_t& v) { Campo(reinterpret_cast<uint32_t&>(v)); }
    void Campo(float& v) {
        uint32_t u;
        memcpy(&u, &v, 4);
        Campo(u);
        memcpy(&v, &u, 4);
    }
    void Campo(uint32_t& v) {
        if (m_pos + 4 <= m_datos.size()) {
            if (m_leyendo)
                v = le::Load32(m_datos.data() + m_pos);
            else
                le::Store32(m_datos.data() + m_pos, v);
        }
        m_pos += 4;
    }
    void Byte(uint8_t& b, bool relleno = true) {
        if (m_pos < m_datos.size()) {
            if (m_leyendo)
                b = m_datos[m_pos];
            else
                m_datos[m_pos] = b;
        }
        m_pos += relleno ? 4 : 1;
    }

    // Moves a block of tam bytes whose fields `campos(bloque)` lists; 0 on success.
    template <class F>
    static int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo, int32_t tam, F&& campos) {
        CBloqueAnimador b;
        b.m_leyendo = !bEscribe;
        b.m_datos.assign(size_t(tam), 0);
        if (!bEscribe && SerializeDatos(flujo, 0, b.m_datos.data(), tam) != 0) return 1;
        campos(b);
        if (b.m_pos != size_t(tam)) return 1;
        return bEscribe && SerializeDatos(flujo, 1, b.m_datos.data(), tam) != 0 ? 1 : 0;
    }

private:
    bool m_leyendo = false;
    size_t m_pos = 0;
    std::vector<uint8_t> m_datos;
};

// The unit's movement between two steps: horizontal (d), in three dimensions (d3), in height (z) and the
// absolute change of heading in degrees (t). Measured from the last step this animator took, so that it
// does not depend on whether the unit was drawn; the first step measures nothing.
class CMedidaPaso {
public:
    void Mide(const float* pos, uint32_t angulo, float* d, float* d3, float* z, float* t) const {
        const float dx = m_valido ? pos[0] - m_pos[0] : 0.0f, dy = m_valido ? pos[1] - m_pos[1] : 0.0f;
        const float dz = m_valido ? pos[2] - m_pos[2] : 0.0f;
        *d = std::sqrt(dx * dx + dy * dy);
        *d3 = std::sqrt(dx * dx + dy * dy + dz * dz);
        *z = std::fabs(dz);
        uint32_t giro = m_valido ? angulo - m_angulo : 0u;
        if (giro >= 0x80000000u) giro = giro == 0x80000000u ? 0x7fffffffu : 0u - giro;
        *t = float(double(giro) * 180.0 / 2147483648.0);
    }
    void Guarda(const float* pos, uint32_t angulo) {
        memcpy(m_pos, pos, sizeof(m_pos));
        m_angulo = angulo;
        m_valido = true;
    }
    // Its saved size: the place, the heading and the flag that it holds a step.
    static constexpr int32_t TAM_GUARDADO = 17;
    // Saved after its animator's block: a loaded unit's first step measures from the saved one's last,
    // or its animation falls a step behind and its footfalls come late. 0 on success.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
        uint8_t valido = m_valido ? 1 : 0;
        float pos[3] = {m_pos[0], m_pos[1], m_pos[2]};
        uint32_t angulo = m_angulo;
        if (SerializeF32s(bEscribe, pos, 3, flujo) || SerializeU32(bEscribe, &angulo, flujo) ||
            SerializeU8(bEscribe, &valido, flujo))
            return 1;
        if (bEscribe) return 0;
        if (valido > 1 || !std::isfinite(pos[0]) || !std::isfinite(pos[1]) || !std::isfinite(pos[2])) return 1;
        memcpy(m_pos, pos, sizeof(m_pos));
        m_angulo = angulo;
        m_valido = valido != 0;
        return 0;
    }

private:
    float m_pos[3] = {0, 0, 0};
    uint32_t m_angulo = 0;
    bool m_valido = false;
};

// Binary angle to degrees, read unsigned (absolute turns).
inline float AnguloAGrados(uint32_t a) {
    return float(double(a) * 180.0 / 2147483648.0);
}
