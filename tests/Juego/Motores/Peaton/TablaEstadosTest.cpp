// The state table against the expectation file written from the table's text by
// tools/tabla_estados_peaton.py: every row's kind, fall-back state, property bits and handler flag.
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

TEST(TablaEstadosPeaton, EveryRowMatchesTheWrittenTable) {
    std::ifstream f(std::string(ZELMAR_SOURCE_DIR) + "/tests/Juego/Motores/Peaton/tabla_estados.txt");
    ASSERT_TRUE(f.good());
    std::string linea;
    int32_t filas = 0;
    while (std::getline(f, linea)) {
        if (linea.empty() || linea[0] == '#') continue;
        std::istringstream in(linea);
        int32_t estado, tipo, siguiente, manejador;
        std::string nombre, props;
        ASSERT_TRUE(in >> estado >> nombre >> tipo >> siguiente >> props >> manejador) << linea;
        ASSERT_EQ(estado, filas) << "rows out of order";
        const CEstadoPeaton& fila = CTablaEstadosMotorPeaton::Get(estado);
        EXPECT_EQ(fila.tipo, tipo) << nombre;
        EXPECT_EQ(fila.siguiente, siguiente) << nombre;
        EXPECT_EQ(fila.propiedades, std::stoul(props, nullptr, 16)) << nombre;
        EXPECT_EQ(fila.conManejador, manejador) << nombre;
        // A row with the flag has a routine to run; one without never gets called.
        EXPECT_EQ(fila.manejador != nullptr, manejador == 1) << nombre;
        filas++;
    }
    EXPECT_EQ(filas, NUM_ESTADOS_PEATON);
    // A number outside the table reads as the last row, which leads only to itself.
    EXPECT_EQ(&CTablaEstadosMotorPeaton::Get(-1), &CTablaEstadosMotorPeaton::Get(EP_FIN_TABLA));
    EXPECT_EQ(&CTablaEstadosMotorPeaton::Get(NUM_ESTADOS_PEATON),
              &CTablaEstadosMotorPeaton::Get(EP_FIN_TABLA));
}
