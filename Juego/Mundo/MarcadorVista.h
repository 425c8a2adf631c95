// The world makes viewpoints: an unseen neutral entity named from "MARCADOR_VISTA" at a point, in the
// VISI list, that soldiers walk to and look round from.
#pragma once

class CBicho;
class CMundo;
class CSector;

// Null when it cannot be made.
CBicho* CreaMarcadorVista(CMundo* mundo, const float* pos, CSector* sector);
