// A soldier's torch: a light cone named after his creature, 40 units above him, its end swinging
// ahead of him on the floor.
#pragma once

class CBicho;

// Per tick: lights, moves or (lit no more) puts out the creature's torch.
void UpdateLinterna(CBicho* bicho, bool encendida);
