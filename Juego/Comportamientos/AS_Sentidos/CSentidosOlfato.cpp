// Smell candidates: a smell tells only that a hostile is near, so the perception holds the place he
// was smelt at and the soldier's answer is to look around where he stands.
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"

#include "Juego/Comportamientos/AS_Sentidos/Olfato.h"
#include "Juego/Objetos/CBicho.h"

#include <cstring>

namespace {

constexpr int32_t TIPO_OLOR = 47;

} // namespace

void CSentidos::Smell(CPercepcion& b) {
    const Olfato* olfato = m_pBicho->GetOlfato();
    if (!olfato || !olfato->IsActiva() || olfato->GetOlores().empty()) return;
    if (!IsReaccionDisponible(TIPO_OLOR)) return;
    for (const CFuenteOlor& f : olfato->GetOlores()) {
        CBicho* c = f.bicho.Get();
        // Friends, the dead and the one the soldier is told to ignore leave no smell worth a look.
        if (!c || c == m_pBicho || c == m_ignorado.Get() || !EsEnemigo(c) ||
            (c->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2)))
            continue;
        if (!Acepta(TIPO_OLOR, b, Empate::DISTANCIA, GetDistPunto(f.pos, f.sector), 0, false)) continue;
        b.tipo = TIPO_OLOR;
        b.estimulo.SetBicho(c);
        std::memcpy(b.pos, f.pos, sizeof b.pos);
        b.sector = f.sector;
    }
}

bool CSentidos::Huele() const {
    const Olfato* olfato = m_pBicho ? m_pBicho->GetOlfato() : nullptr;
    return olfato && olfato->IsActiva() && !olfato->GetOlores().empty();
}
