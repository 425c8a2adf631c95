// The world's impact step and the strike tests of a burst's trajectory impact.
#pragma once

class CBicho;
class CImpactoBala;
class CMundo;

// Whether a position lies within 10 of a segment of the trajectory (x and y only).
bool IsPuntoEnFranja(const CImpactoBala& impacto, const float* pos);
// Whether the unit's footprint meets the band of 10 either side of the trajectory.
bool IsContornoEnFranja(const CImpactoBala& impacto, CBicho* bicho);
bool IsBandoEnemigoImpacto(const CImpactoBala& impacto, const CBicho* bicho);
// Hurts the unit with the burst's cause while the impact has hits left.
void AplicaImpacto(CImpactoBala& impacto, CBicho* bicho);
// The striking impact tried on the collidable enemy units that reach its height.
void TestImpacto(CMundo& mundo, CImpactoBala& impacto);
// Every impact of the world: the strike test, its step, and deleted once finished.
void UpdateImpactos(CMundo& mundo);
