// The world throws smoke cans: a neutral entity at the thrower's place that slides off in his heading.
#pragma once

#include <cstdint>

class CBicho;
class CComportamiento;
class CMundo;
class CSector;

// The can, thrown; null when it cannot be made (the trace says why).
CBicho* CreaBoteHumo(CMundo* mundo, const float* pos, CSector* sector, uint32_t angulo);

// The behaviours the world makes outside the class registry, named as saved games give them: the
// name of one (null for any other) and one made from its name (null for any other).
const char* GetNombreComporMundo(const CComportamiento* compor);
CComportamiento* CreateComporMundo(const char* nombre);
