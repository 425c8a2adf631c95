// The highlight refresh of the world's tick: while the local player holds a highlight key (and for as
// long afterwards as an outline still fades), the units of that key's category list choose their
// outline. Only drawn outlines change: a unit's own highlight requests, which a saved game holds, are
// left to the units that raised them.
#pragma once

class CMundo;

void UpdateFlasheos(CMundo& mundo, bool forzado);
