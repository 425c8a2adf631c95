// The command-line options that act once the program has started.
#pragma once

class COpcionesLinea;

// Applies "Warp" (recording the mission into "Graba" when given), "Rolling", "NoDraw", "QuickSaveAt",
// "QuickLoad", "HashTicks", "NoLimitedFps", "PruebasRuxo" and "PruebasTalvaro", in that order, to the
// objects that exist.
void AplicaOpcionesLinea(const COpcionesLinea& opciones);
