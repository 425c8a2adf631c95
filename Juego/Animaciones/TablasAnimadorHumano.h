// The fixed tables of the human animator: which animation each movement, idle and turn kind plays, the
// movement categories of the wounded postures, and the transition tables by request and current layer.
#pragma once

#include <cstdint>

struct CTransicionCapa;

// The animation of a movement kind; -1 for none (kinds 26 and 27 play two animations, see the animator).
int32_t GetAnimacionAvance(int32_t tipo);
// The animation of an idle kind other than 29; -1 for none.
int32_t GetAnimacionQuieto(int32_t tipo);
// The right-hand and left-hand animations of a turn kind and its nominal turn; false for a kind that
// plays nothing.
bool GetAnimacionesGiro(int32_t tipo, int32_t* derecha, int32_t* izquierda, uint32_t* nominal);
// The wounded posture of a movement kind: 0 none, 1 slow, 2 walking, 3 running, 5 no wounded form.
int32_t GetCategoriaAvance(int32_t tipo);
// The table of a request ("Play", "SetGiro", "SetAvance", "SetQuieto" as 0..3) while a layer is current;
// null when that pair has none. Ends with a record whose desde is -1.
const CTransicionCapa* GetTablaTransiciones(int32_t peticion, int32_t capaActual);
