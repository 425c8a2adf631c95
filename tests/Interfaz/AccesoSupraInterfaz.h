// The running mission's command interface for tests whose fixtures draw pictures: the picture
// library's names clash with the interface header's, so these reach it from a file of their own.
#pragma once

#include <cstdint>

class CDescripcionInterfaz;
class CMision;

namespace prueba {

CDescripcionInterfaz* GetTerminalMision(CMision& mision);
void PulsaItemMision(CMision& mision, int32_t dueno, int32_t item);

} // namespace prueba
