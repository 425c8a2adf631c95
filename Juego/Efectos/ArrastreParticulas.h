// The drag entries of a drifting smoke cloud: each particle of the pool follows the cloud's speed with its
// own small sideways offset, drawn from the cloud's generator.
#pragma once

#include "EngineGrafico/Efectos/CFuenteParticulas.h"
#include "utils/CAleatorio.h"

#include <cstdint>
#include <vector>

struct ArrastreParticula {
    float dx, dy, vz;
};

// One entry per particle of the pool, two draws of the generator each, the offsets steps of `escala`.
inline void SiembraArrastres(std::vector<ArrastreParticula>& arrastres, int32_t n, CAleatorio& azar, float escala) {
    arrastres.clear();
    arrastres.reserve(size_t(n > 0 ? n : 0));
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t r1 = azar.Next(), r2 = azar.Next();
        arrastres.push_back({float(int32_t(r2 % 5) - 2) * escala, float(int32_t(r1 % 5) - 2) * escala, 1.0f});
    }
}

// Every dragged particle moves at the cloud's speed plus its offsets.
inline void AplicaArrastres(const std::vector<ArrastreParticula>& arrastres, std::vector<Particula>& particulas,
                            const float* velocidad) {
    for (size_t i = 0; i < particulas.size() && i < arrastres.size(); ++i) {
        particulas[i].vel[0] = velocidad[0] + arrastres[i].dx;
        particulas[i].vel[1] = velocidad[1] + arrastres[i].dy;
        particulas[i].vel[2] = arrastres[i].vz;
    }
}
