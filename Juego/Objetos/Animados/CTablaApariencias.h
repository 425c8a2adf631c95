// The pictures that show a costume aspect above a 2D sprite. The aspects' AN2 library holds one looping
// sequence per aspect that has a picture, named as the aspect; its rows play by themselves, one step of
// the library's speed per world tick, so every sprite of an aspect shows the same picture.
#pragma once

#include <cstdint>

class CImagen;
class CLibreriaAN2;

class CTablaApariencias {
public:
    static constexpr const char* kLibreria = "ASPECTOS.AN2";

    // The row of a costume aspect: 1 + the index of its sequence; 0 when it has none (or no library).
    int32_t GetFila(int32_t aspecto);
    // The picture a row shows at a world tick; null for row 0, an unknown row or an empty frame.
    const CImagen* GetImagenActual(int32_t fila, int32_t tick);
    // The row's blend word (the library's blend mode); 1, plain, without a row.
    int32_t GetMezcla(int32_t fila);
    float GetAlturaPegotes();
    // With the world's libraries: the next question looks for the library again.
    void Free();

private:
    CLibreriaAN2* Libreria();
    bool m_buscada = false;
};

CTablaApariencias& GetTablaApariencias();
