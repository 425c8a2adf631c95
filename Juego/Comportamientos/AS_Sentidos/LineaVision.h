// The one line-of-sight question the senses ask; its body follows the unit services' own test.
#pragma once

class CBicho;
class CSector;

// Whether nothing hides `hasta` from `desde`; the two creatures given (either may be null) do not
// block the line.
bool IsLineaVisionLibre(const float* desde, CSector* sectorDesde, const float* hasta, CSector* sectorHasta,
                        CBicho* ignorado1, CBicho* ignorado2);
