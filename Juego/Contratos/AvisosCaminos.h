// The world changes every live path tool hears, in slot order: told by whatever changes a sector, a
// door's transfer or a ladder, on any floor; the path tools answer them (Juego/Caminos/CPathTool.cpp).
#pragma once

#include <cstdint>

class CBicho;
class CSector;

void NotifyPathTools(CSector* sector);
void NotifyPathToolsFlagsSector(CSector* sector, uint64_t bitsCambiados);
void NotifyPathToolsPuertaTransfer(CBicho* puerta);
void NotifyPathToolsEscala(CBicho* escala);
