// What the masked polygon fills of the drawing context read a mask through (the mask source; the name
// CFuenteMascara is the mask font's).
#pragma once

#include <cstdint>

class CFuenteMascaraPoligono {
public:
    virtual ~CFuenteMascaraPoligono() = default;
    // Whether the mask can be read.
    virtual bool IsLista() = 0;
    // Mask values of `cuenta` columns from (fila, columna): true when the whole segment is covered (the
    // buffer is then not written), false after writing the values into the buffer.
    virtual bool GetFilaMascara(int32_t fila, int32_t columna, int32_t cuenta, uint8_t* buffer,
                                int32_t reservado) = 0;
    // A row of n values takes n << -m_desplazamiento bytes.
    int32_t m_desplazamiento = 0;
};
