// The interface's picture painter on the device path: a picture drawn frame after frame is painted into
// memory once, and again only when it may have changed (its library freed and loaded again).
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Interfaz/Ventanas/CPintorImagen.h"
#include "tests/EngineGrafico/AyudaLibrerias.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> Libreria() {
    const std::vector<int> fila = {1, 2, 3, 4, 5, 6};
    return grl::EscribeGRL({prueba::ImagenGRL("A", 2, 6, {grl::FilaPlana(fila), grl::FilaPlana(fila)}),
                            prueba::ImagenGRL("B", 2, 6, {grl::FilaPlana(fila)})},
                           {prueba::PaletaGRL()});
}

TEST(PintorImagen, PintaCadaImagenUnaVezMientrasNoCambia) {
    const bool antes = CSuperficieDibujo::IsAceleracion2D();
    CSuperficieDibujo::SetAceleracion2D(true);
    const std::vector<uint8_t> bytes = Libreria();
    CLibreriaGrafica lib;
    ASSERT_EQ(lib.LoadMemoria(bytes.data(), bytes.size()), 0);
    CSuperficieDibujo s;
    CPintorImagen pintor;
    for (int frame = 0; frame < 5; ++frame) {
        pintor.Draw(s, 10, 10, lib.GetImagen("A"));
        pintor.Draw(s, 10, 40, lib.GetImagen("B"));
    }
    EXPECT_EQ(pintor.GetPintadas(), 2u);
    // The library freed and read again: its pictures may stand where others stood, so each is painted anew.
    lib.Free();
    ASSERT_EQ(lib.LoadMemoria(bytes.data(), bytes.size()), 0);
    pintor.Draw(s, 10, 10, lib.GetImagen("A"));
    pintor.Draw(s, 10, 10, lib.GetImagen("A"));
    EXPECT_EQ(pintor.GetPintadas(), 3u);
    CSuperficieDibujo::SetAceleracion2D(antes);
}

} // namespace
