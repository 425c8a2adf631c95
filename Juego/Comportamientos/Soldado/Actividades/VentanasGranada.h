// The windows a grenadier aims at: a window's partner on the other side, the window near a place that a
// grenade can reach, and the warnings that flag a room's windows occupied (message 230) and clear them
// once a grenade has gone in (231).
#pragma once

class CBicho;
class CSector;

// The window entity on the other side, or null.
CBicho* GetParejaVentana(const CBicho* ventana);
// The first usable window with another side, in the place's scenario within 200 units, whose blast line
// from the place is free.
CBicho* FindVentanaCercana(const float* pos, CSector* sector);
// Every window of the partner's room seen free from the partner's place has its own partner sent
// message 230, and so has the window's partner.
void AvisaVentanas(CBicho* ventana);
// The same with message 231, the last one to the window itself.
void AvisaVentanasSegundo(CBicho* ventana);
