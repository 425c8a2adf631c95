// Test helper: puts back, when it goes, the CRC form in use when it was made, for the tests that
// force each form in turn.
#pragma once

#include "utils/Compresion/CrcDeflate.h"

struct CRestauraFormaCrc {
    crc_deflate::Forma forma = crc_deflate::FormaEnUso();
    ~CRestauraFormaCrc() { crc_deflate::Usa(forma); }
};
