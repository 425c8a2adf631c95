// The muzzle blast.
#include "Juego/Efectos/CHumoDisparo.h"

#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaletasFX.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Mundo/CMundo.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

// A full turn is 2^32 units, so 0x40000000 becomes a quarter turn. Angles are read as signed,
// which puts them between minus and plus half a turn.
constexpr double kAnguloARadianes = 6.283185307179586 / 4294967296.0;

// The sprite a slot shows: the picture, its blend mode, its starting alpha.
CSpriteEfecto* NuevoSprite(const CImagen* imagen, int32_t modo, int32_t alfa) {
    // The caller owns the sprite until CreateSlot takes it; null when memory runs out.
    auto* s = new (std::nothrow) CSpriteEfecto(modo, 1.0f);
    if (!s) return nullptr;
    s->SetImagen(imagen);
    s->SetAlfa(alfa);
    return s;
}

} // namespace

// Turns a local vector (along the shot, sideways, up) into world axes, first by pitch and then by
// yaw. With yaw at 90 degrees and pitch 0, (3, 0, 0) becomes (0, 3, 0). m must not be the same
// array as l, which is read again after m[0] is written.
void CHumoDisparo::EjesDisparo(uint32_t yaw, uint32_t pitch, const float* l, float* m) {
    const double y = double(int32_t(yaw)) * kAnguloARadianes, p = double(int32_t(pitch)) * kAnguloARadianes;
    const double cy = std::cos(y), sy = std::sin(y), cp = std::cos(p), sp = std::sin(p);
    m[0] = float(l[0] * cy * cp - l[1] * sy - l[2] * cy * sp);
    m[1] = float(l[0] * sy * cp + l[1] * cy - l[2] * sy * sp);
    m[2] = float(l[0] * sp + l[2] * cp);
}

// Fails only without the smoke picture or an origin, and the object is then left empty by the Free
// above. A missing flash picture just leaves slot 0 empty, and a null scenario gives a blast that
// counts its ticks unseen.
int32_t CHumoDisparo::Init(CEscenarioGrafico* escenario, const float* origen, uint32_t yaw, uint32_t pitch,
                           uint32_t semilla) {
    Free();
    CLibreriaGrafica* lib = g_PaletasFX.GetLibreria();
    const CImagen* humo = lib ? lib->GetImagen(IMAGEN_HUMO) : nullptr;
    if (!humo || !origen) return 1;
    const CImagen* destello = lib->GetImagen(IMAGEN_DESTELLO);
    m_escenario = escenario;
    std::memcpy(m_origen, origen, sizeof m_origen);
    m_yaw = yaw;
    m_pitch = pitch;
    m_azar.SetEstado(semilla);
    // Clears old velocities too. Slot 0 gets none later, so the flash stays at the muzzle while
    // the smoke moves away.
    for (Slot& s : m_slots)
        s = Slot{};
    m_ticks = TICKS;
    // The draws are taken whether or not a drawable can be made, so that one blast always throws the same.
    for (int32_t i = 0; i < NUM_SLOTS; ++i) {
        if (i == 0) {
            if (!destello) continue;
            CSpriteEfecto* s = NuevoSprite(destello, MODO_BIT_ESPEJO | MODO_ADITIVO, 255);
            if (s && CreateSlot(0, origen, 20.0f, 10, s) == 0 && m_slots[0].dibujable)
                m_slots[0].dibujable->m_flags |= CDibujable::FL_APILADO;
            continue;
        }
        // 30 to 39 ticks; the ring's puffs below lose 5 and live 25 to 34.
        int32_t vida = 30 + int32_t(m_azar.Next() % 10);
        float local[3];
        if (i < 16) {
            vida -= 5;
            // The draws go into named variables because their order is then fixed; inside one
            // expression the compiler could choose it, and the same seed could give another blast.
            const uint32_t r1 = m_azar.Next(), r2 = m_azar.Next();
            // Slots 1 to 15 form a ring across the shot, about 22.5 degrees apart and shifted by
            // up to half a radian. Each moves outward at 3 per tick and forward at 0 to 2.97.
            const double a = double(r1 % 100) * 0.01 + double(i) * 0.3926991 - 0.5;
            local[0] = float(double(r2 % 100) * 0.01 * 3.0);
            local[1] = float(std::cos(a) * 3.0);
            local[2] = float(std::sin(a) * 3.0);
        } else {
            // The remaining slots form the jet: forward speed between 0.25 and 25 per tick, with
            // sideways and vertical speed between -0.5 and 0.49.
            const uint32_t r1 = m_azar.Next(), r2 = m_azar.Next(), r3 = m_azar.Next();
            local[2] = float(double(int32_t(r1 % 100) - 50) * 0.01);
            local[1] = float(double(int32_t(r2 % 100) - 50) * 0.01);
            local[0] = float((1.0 - double(r3 % 100) * 0.01) * 25.0);
        }
        CSpriteEfecto* s = NuevoSprite(humo, MODO_ADITIVO, 31);
        if (s && CreateSlot(i, origen, 10.0f, vida, s) == 0) {
            m_slots[i].dibujable->m_flags |= CDibujable::FL_APILADO;
            EjesDisparo(yaw, pitch, local, m_slots[i].velocidad);
        }
    }
    return 0;
}

// Takes over objeto whatever the result: each failure deletes it, and success hands it to the
// drawable. Callers must not use or delete it afterwards, and may touch the slot's drawable only
// when this gives 0.
int32_t CHumoDisparo::CreateSlot(int32_t slot, const float* pos, float tam, int32_t vida, CObjetoGrafico* objeto) {
    if (slot < 0 || slot >= NUM_SLOTS) {
        delete objeto;
        return 1;
    }
    Slot& s = m_slots[slot];
    s.dibujable = m_escenario ? m_escenario->CreateDibujable(0) : nullptr;
    if (!s.dibujable) {
        delete objeto;
        return 1;
    }
    for (int k = 0; k < 3; ++k)
        s.dibujable->m_pos[k] = s.dibujable->m_posDibujo[k] = pos[k];
    s.dibujable->m_contorno.SetCilindro(tam, tam);
    // The half-made drawable is destroyed and its pointer cleared, so Tick and FreeSlot see the
    // slot as empty.
    if (s.dibujable->SetNumElementos(1) != 0) {
        delete objeto;
        m_escenario->DestroyDibujable(s.dibujable);
        s.dibujable = nullptr;
        return 1;
    }
    s.dibujable->SetElemento(objeto, 0);
    s.vida = vida;
    return 0;
}

// An index out of range or an empty slot is ignored, so slots can be freed repeatedly.
void CHumoDisparo::FreeSlot(int32_t slot) {
    if (slot < 0 || slot >= NUM_SLOTS) return;
    Slot& s = m_slots[slot];
    if (!s.dibujable) return;
    if (m_escenario) m_escenario->DestroyDibujable(s.dibujable);
    s.dibujable = nullptr;
    s.vida = 0;
}

// Gives the ticks left, 0 once the blast is over. The last tick frees every slot, whatever life a
// puff still has.
int32_t CHumoDisparo::Tick() {
    if (m_ticks == 0) return 0;
    if (m_ticks == 1) {
        for (int32_t i = 0; i < NUM_SLOTS; ++i)
            FreeSlot(i);
    } else {
        for (int32_t i = 0; i < NUM_SLOTS; ++i) {
            Slot& s = m_slots[i];
            if (!s.dibujable) continue;
            // A puff is freed on the tick after its life reached 0, so its last alpha is the one
            // computed with life 1.
            if (s.vida == 0) {
                FreeSlot(i);
                continue;
            }
            // The brake is applied before the move. A jet puff at 25 moves 22.5 on its first tick
            // and can never travel more than 225 in all; a ring puff's outward 3 adds up to less
            // than 57.
            const float freno = i < 16 ? 0.95f : 0.9f;
            for (int k = 0; k < 3; ++k) {
                s.velocidad[k] *= freno;
                s.dibujable->m_pos[k] += s.velocidad[k];
                s.dibujable->m_posDibujo[k] = s.dibujable->m_pos[k];
            }
            // Moved and faded: every view measures the sprite again at its next frame.
            s.dibujable->m_mascaraActualizadas = 0;
            // Smoke fades over its last 30 ticks: life 39 would give 331 and is held at 255, life
            // 15 gives 127. The flash starts at life 10 and fades from its first tick.
            if (s.dibujable->GetNumElementos() && s.dibujable->GetElemento(0))
                s.dibujable->GetElemento(0)->SetAlfa(std::min(255, s.vida * 255 / (i == 0 ? 10 : 30)));
            --s.vida;
        }
    }
    return --m_ticks;
}

// The slots go first, because FreeSlot needs m_escenario to destroy their drawables.
void CHumoDisparo::Free() {
    for (int32_t i = 0; i < NUM_SLOTS; ++i)
        FreeSlot(i);
    m_escenario = nullptr;
    m_ticks = 0;
}

void CreaHumoDisparo(int32_t escenario, const float* pos, uint32_t yaw, uint32_t pitch) {
    CMundo* mundo = GetMundo();
    CEfectosMundo* efectos = mundo ? mundo->GetEfectos() : nullptr;
    CEscenarioGrafico* g = GetEscenarioGraficoAnimacion(escenario);
    // Checked before the running number is used, so a scenario that is not drawn costs neither a
    // number nor an object.
    if (!efectos || !g || !pos) return;
    // Each blast seeds its own generator from a running name: two blasts never share a sequence.
    static uint32_t s_numero = 0;
    // Room enough: the name takes 11 characters, the largest number 10 and the terminator 1.
    char semilla[32];
    std::snprintf(semilla, sizeof semilla, "HUMODISPARO%u", s_numero++);
    auto humo = std::unique_ptr<CHumoDisparo>(new (std::nothrow) CHumoDisparo);
    // If Init fails, the pointer deletes the blast on return; otherwise the effects list takes
    // ownership below.
    if (!humo || humo->Init(g, pos, yaw, pitch, Crc32(semilla, std::strlen(semilla))) != 0) return;
    plat::Traza("Fogonazo en (%.1f, %.1f, %.1f) escenario %d", double(pos[0]), double(pos[1]), double(pos[2]),
                int(escenario));
    efectos->AddObjetoActivo(std::move(humo));
}

// Without a target the blast follows the shooter's facing and stays level. Pitch is measured from
// the muzzle, not the feet: a target 30 away at foot height gives 45 degrees downward.
void CreaFogonazoTirador(const CBicho* tirador, const float* destino) {
    if (!tirador) return;
    // The muzzle stands this high above the shooter's feet.
    constexpr float kAlturaBocacha = 30.0f;
    const float boca[3] = {tirador->GetPosicion()[0], tirador->GetPosicion()[1],
                           tirador->GetPosicion()[2] + kAlturaBocacha};
    uint32_t yaw = tirador->GetAngulo(), pitch = 0;
    if (destino) {
        const float dx = destino[0] - boca[0], dy = destino[1] - boca[1], dz = destino[2] - boca[2];
        // A target straight above or below the muzzle gives no direction on the ground, so the
        // facing and a level pitch are kept.
        if (dx != 0.0f || dy != 0.0f) {
            // Radians divided by pi and multiplied by 2^31 give the binary angle: a target along
            // +y gives about 0x40000000. The 64-bit step holds half a turn, which does not fit a
            // signed 32-bit integer, and lets negative angles wrap.
            yaw = uint32_t(int64_t(float(std::atan2(dy, dx)) * 2147483648.0f * 0.31830987f));
            const float suelo = std::sqrt(dx * dx + dy * dy);
            pitch = uint32_t(int64_t(float(std::atan2(dz, suelo)) * 2147483648.0f * 0.31830987f));
        }
    }
    CreaHumoDisparo(tirador->GetEscenario(), boca, yaw, pitch);
}
