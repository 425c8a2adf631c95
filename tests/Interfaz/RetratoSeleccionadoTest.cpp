// The selected portrait's animation step: which request each change of the unit's face record makes,
// the countdown it leaves, and the bounds of its random delays.
#include "Interfaz/Mando/AnimacionRetrato.h"

#include "Interfaz/FabricaPartesInterfaz.h"

#include "InterfazDemo.h"
#include "../Juego/FlujoPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// A face of set 1 resting in sequence 0 (23 frames) whose expression is sequence 1 (15 frames).
CRegistroCara Cara(int32_t pedida = 1, bool flag2 = false, int32_t siguiente = 0) {
    CRegistroCara r;
    r.actual = 1;
    r.siguiente = siguiente;
    r.pedida = pedida;
    r.flag1 = 1;
    r.flag2 = flag2 ? 1 : 0;
    r.retardoMinimo = 23;
    r.retardoFijo = 15;
    return r;
}

struct Paso {
    const char* que;
    CRegistroCara registro;
    bool aceptado;
    int32_t cuentaAntes; // -2: the count the step before left
    // The request expected: none, X (the expression, then the resting sequence) or Y (resting alone).
    char peticion;
    std::array<int32_t, 5> datos;
    int32_t cuentaDespues; // -2: a random delay between 23 and 400
};

TEST(AnimacionRetrato, EachChangeOfTheFaceMakesTheRequestItsRuleGivesAndReloadsTheCount) {
    const Paso pasos[] = {
        {"a new unit's first record asks for its resting face", Cara(), true, 0, 'Y', {7, 1, 0, 1, -1}, -2},
        {"the same record counts down", Cara(), true, 5, 0, {}, 4},
        {"run out, the expression plays and the face rests again", Cara(), true, 0, 'X', {7, 1, 1, 0, 0}, -2},
        {"a new rest with no expression rests alone", Cara(-1, false, 5), true, -2, 'Y', {7, 1, 5, 1, -1}, -2},
        {"run out with nothing to play, the count rests at -1", Cara(-1, false, 5), true, 0, 0, {}, -1},
        {"and stays there", Cara(-1, false, 5), true, -2, 0, {}, -1},
        {"a new expression while the count runs plays at once", Cara(2, false, 5), true, 50, 'X', {7, 1, 2, 0, 5},
         -2},
        {"a new one-shot expression with the same rest waits", Cara(3, true, 5), true, 50, 0, {}, 50},
        {"a new rest with a one-shot expression plays it, for its length", Cara(3, true, 4), true, 50, 'X',
         {7, 1, 3, 1, 4}, 13},
        {"run out after a one-shot, a plain expression brings the rest back", Cara(1, false, 4), true, 0, 'Y',
         {7, 1, 4, 1, -1}, -2},
        {"a set the sequences do not hold asks nothing", Cara(2, false, 0), false, 9, 0, {}, 9},
        {"no set asks nothing", [] { CRegistroCara r = Cara(2); r.actual = -1; return r; }(), true, 9, 0, {}, 9},
    };
    CAnimacionRetrato animacion;
    CAleatorio aleatorio;
    aleatorio.Set("POR_EJEMPLO");
    int32_t cuenta = 77;
    animacion.Reset(nullptr, &cuenta);
    EXPECT_EQ(cuenta, 0);
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.que);
        if (p.cuentaAntes != -2) cuenta = p.cuentaAntes;
        CAnimacionRetrato::CPeticion peticion;
        const bool pide = animacion.Paso(p.registro, p.aceptado, &cuenta, aleatorio, 7, &peticion);
        ASSERT_EQ(pide, p.peticion != 0);
        if (pide) {
            EXPECT_EQ(peticion.expresion, p.peticion == 'X');
            for (size_t i = 0; i < 5; ++i) {
                EXPECT_EQ(peticion.datos[i], p.datos[i]) << i;
            }
            EXPECT_EQ(animacion.GetGuardado().pedida, p.registro.pedida) << "the kept copy takes the record";
        }
        if (p.cuentaDespues == -2) {
            EXPECT_GE(cuenta, 23);
            EXPECT_LE(cuenta, 400);
        } else {
            EXPECT_EQ(cuenta, p.cuentaDespues);
        }
    }
}

TEST(AnimacionRetrato, RandomDelaysNeverFallBelowTheMinimumNorPass400Ticks) {
    CAleatorio aleatorio;
    aleatorio.Set("POR_EJEMPLO");
    // A head with no resting sequence (-1) and one longer than the longest wait are held inside it.
    const struct {
        int32_t minimo, desde;
    } casos[] = {{-1, 0}, {0, 0}, {23, 23}, {399, 399}, {400, 400}, {401, 400}, {1 << 30, 400}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.minimo);
        int32_t menor = 1000, mayor = -1;
        for (int i = 0; i < 5000; ++i) {
            const int32_t d = CAnimacionRetrato::RetardoAleatorio(c.minimo, aleatorio);
            menor = std::min(menor, d);
            mayor = std::max(mayor, d);
        }
        EXPECT_GE(menor, c.desde);
        EXPECT_LE(mayor, 400);
        if (c.desde < 300) {
            EXPECT_GT(mayor, 390) << "the whole range is drawn";
        }
    }
    // The one-shot expression's own length, too, never waits past the limit nor below nothing.
    for (int32_t fijo : {-1, 0, 1, 2, 3, 402, 100000}) {
        CAnimacionRetrato animacion;
        int32_t cuenta = 0;
        animacion.Reset(nullptr, &cuenta);
        CRegistroCara r = Cara(3, true);
        r.retardoFijo = fijo;
        CAnimacionRetrato::CPeticion peticion;
        ASSERT_TRUE(animacion.Paso(r, true, &cuenta, aleatorio, 0, &peticion));
        EXPECT_GE(cuenta, 0) << fijo;
        EXPECT_LE(cuenta, 400) << fijo;
    }
}

} // namespace


namespace prueba {
namespace {

// The countdown stands in the interface's saved record with the reserved word after it; out of its
// range the record is refused and the running state stays.
TEST_F(InterfazDemo, TheSavedPortraitCountdownIsRangeChecked) {
    // The mission's own parts, so that it has its portrait sequences.
    mision.Free();
    mision.SetFabrica(GetFabricaPartesInterfaz());
    mision.Init();
    ASSERT_TRUE(Carga());
    ASSERT_TRUE(interfaz->SeleccionaBicho(Bicho("SOLDADO_1")));
    mision.Tick(true);
    const int32_t cuenta = interfaz->GetCuentaRetrato();
    ASSERT_GE(cuenta, 23);
    ASSERT_LE(cuenta, 400);
    EXPECT_TRUE(TrazaContiene("Interfaz: el retrato de SOLDADO_1 reposa en QUIETO"));
    CFlujoPrueba flujo;
    ASSERT_EQ(interfaz->Serialize(1, &flujo), 0);
    std::vector<uint8_t> bytes = flujo.Datos();
    uint8_t patron[8] = {};
    std::memcpy(patron, &cuenta, 4);
    std::vector<size_t> sitios;
    for (size_t i = 0; i + 8 <= bytes.size(); ++i)
        if (std::memcmp(&bytes[i], patron, 8) == 0) sitios.push_back(i);
    ASSERT_EQ(sitios.size(), 1u);
    for (const int32_t valor : {401, -2, int32_t(0x80000000u)}) {
        std::vector<uint8_t> malos = bytes;
        std::memcpy(&malos[sitios[0]], &valor, 4);
        CFlujoPrueba malo(malos);
        EXPECT_NE(interfaz->Serialize(0, &malo), 0) << valor;
        EXPECT_EQ(interfaz->GetCuentaRetrato(), cuenta);
    }
    for (const int32_t valor : {-1, 400}) {
        std::vector<uint8_t> buenos = bytes;
        std::memcpy(&buenos[sitios[0]], &valor, 4);
        CFlujoPrueba bueno(buenos);
        EXPECT_EQ(interfaz->Serialize(0, &bueno), 0) << valor;
    }
    // A restored selection asks for its resting face anew.
    mision.Tick(true);
    EXPECT_EQ(interfaz->GetAnimacionRetrato().GetGuardado().bicho, Bicho("SOLDADO_1"));
}

} // namespace
} // namespace prueba
