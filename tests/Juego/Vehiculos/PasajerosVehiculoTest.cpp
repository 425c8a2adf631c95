// The driven vehicles' passenger handling on the demo's car: its kind table, the driver who tells the
// vehicle and the hatches and switches a running engine off as he leaves (a passenger does not), a
// reserved boarding held through its seat's entry sequence, and its saved form with somebody boarding,
// read back to the same bytes while every cut of it fails.
#include "../AccionesUsuario/EntornoManos.h"

#include "Juego/Vehiculos/CGestorPasajerosVehiculo.h"
#include "Juego/Vehiculos/CMotorVehiculo.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "../Geometria/NodoPrueba.h"

#include <vector>

namespace {

struct Escotillas : IEscotillasPasajeros {
    std::vector<std::string> avisos;
    void OnOcupanteLlega(CBicho* u, bool conductor, bool animado) override {
        avisos.push_back(std::string("llega ") + u->GetNombre() + (conductor ? " conductor" : "") +
                         (animado ? " animado" : ""));
    }
    void OnOcupanteSale(CBicho* u) override { avisos.push_back(std::string("sale ") + u->GetNombre()); }
};

class PasajerosVehiculo : public EntornoManos {
protected:
    bool Carga() {
        return CargaVariante(".HABITACULO [ .TIPO WILLIS .DATOS ( [ .FLAGS ( COND PINT ) ] [ .FLAGS ( PINT ) ] ) ]",
                             ".HABITACULO [ .TIPO WILLIS .DATOS ( [ .FLAGS ( COND PINT ) ] [ .FLAGS ( PINT ) "
                             ".ENTRADA [ .SEC DESENFUNDAR_PISTOLA ] ] ) ]");
    }
    bool Prepara() {
        if (!Carga()) return false;
        coche = Bicho("COCHE");
        auto n = prueba::Nodo("[ .TIPO WILLIS ]");
        return gestor.Load(n.get()) == 0 && gestor.Bind(coche, nullptr, &escotillas, &motor) == 0;
    }
    int32_t Monta(CBicho* u) {
        if (u->GetOcupacionAsiento()->EnterVehiculo(coche, false) != 1) return -1;
        const COcupanteVehiculo* o = coche->GetOcupacionVehiculo()->FindOcupante(u);
        MensajeMontaVehiculo m{const_cast<COcupanteVehiculo*>(o), 0, uint8_t(reserva)};
        return gestor.OnOcupanteEntra(&m);
    }
    void Sale(CBicho* u, int32_t asiento) {
        MensajeDesmontaVehiculo m{};
        m.unidad = u;
        m.asiento = asiento;
        m.animSalida = -1;
        gestor.OnOcupanteSale(&m);
    }

    CBicho* coche = nullptr;
    CGestorPasajerosVehiculo gestor;
    CMotorVehiculo motor;
    Escotillas escotillas;
    bool reserva = false;
};

} // namespace

TEST(PasajerosVehiculoTipos, TheKindTableAndItsDrivenAndEngineSets) {
    const struct {
        const char* nombre;
        int32_t tipo;
        bool conducido, motor;
    } casos[] = {
        {"WILLIS", 0, true, true},          {"CAMION", 3, true, true},    {"TANQUE", 6, true, true},
        {"ZODIAC", 7, false, false},        {"CANION_ESTATICO", 8, false, false},
        {"LANCHA_MOTORA", 14, true, true},  {"SIDECAR", 17, false, true}, {"tanque", TIPOP_NINGUNO, false, false},
        {"xxx", TIPOP_NINGUNO, false, false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        EXPECT_EQ(CGestorPasajerosVehiculo::TipoDeNombre(k.nombre), k.tipo);
        EXPECT_EQ(CGestorPasajerosVehiculo::IsConducido(k.tipo), k.conducido);
        EXPECT_EQ(CGestorPasajerosVehiculo::IsConMotor(k.tipo), k.motor);
        CGestorPasajerosVehiculo g;
        const std::string texto = std::string("[ .TIPO ") + k.nombre + " ]";
        auto n = prueba::Nodo(texto.c_str());
        EXPECT_EQ(g.Load(n.get()), k.tipo == TIPOP_NINGUNO ? 1 : 0) << "an unknown kind is refused";
    }
}

// The driver: the hatches hear him as the driver, the car gets its driver's notice; his leaving a running
// engine switches it off; a passenger's leaving leaves it running.
TEST_F(PasajerosVehiculo, TheDriverLeavingARunningEngineSwitchesItOff) {
    ASSERT_TRUE(Prepara()) << Trazas();
    for (const bool conductor : {true, false}) {
        SCOPED_TRACE(conductor);
        CBicho* u = Bicho(conductor ? "SOLDADO_1" : "SOLDADO_2");
        escotillas.avisos.clear();
        ASSERT_EQ(Monta(u), 0);
        ASSERT_FALSE(escotillas.avisos.empty());
        EXPECT_EQ(escotillas.avisos.back(), std::string("llega ") + u->GetNombre() + (conductor ? " conductor" : ""));
        motor.SetEstado(ST_ARRANCANDO);
        ASSERT_NE(motor.GetEstado(), ST_INACTIVO);
        const int32_t antes = motor.GetEstado();
        Sale(u, conductor ? 0 : 1);
        EXPECT_EQ(motor.GetEstado(), conductor ? int32_t(ST_APAGANDO) : antes);
        EXPECT_EQ(escotillas.avisos.back(), std::string("sale ") + u->GetNombre());
        motor.SetEstado(ST_INACTIVO);
    }
    EXPECT_GE(Cuenta("PasajerosVehiculo COCHE: SOLDADO_1 sube y conduce"), 1) << Trazas();
}

// A reserved boarding onto a seat with an entry sequence is held for its frames; its saved form taken
// then reads back to the same bytes and every cut fails; once the sequence is over he is seated.
TEST_F(PasajerosVehiculo, AReservedBoardingIsHeldThroughItsSequenceAndSavedAlike) {
    ASSERT_TRUE(Prepara()) << Trazas();
    CBicho* otro = Bicho("SOLDADO_2");
    reserva = true;
    gestor.Update(); // ticked once: boarding may be animated
    ASSERT_EQ(Monta(soldado), 0) << "the driver's seat has no sequence";
    gestor.Update();
    ASSERT_EQ(Monta(otro), 0);
    ASSERT_TRUE(gestor.IsSubiendo(otro));
    EXPECT_EQ(escotillas.avisos.back(), "llega SOLDADO_2 animado");
    CFlujoPrueba escrito;
    ASSERT_EQ(gestor.Serialize(1, &escrito), 0);
    const std::vector<uint8_t> datos = escrito.Datos();
    CGestorPasajerosVehiculo leido;
    CFlujoPrueba lectura(datos);
    ASSERT_EQ(leido.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    EXPECT_TRUE(leido.IsSubiendo(otro));
    CFlujoPrueba otra;
    ASSERT_EQ(leido.Serialize(1, &otra), 0);
    EXPECT_EQ(otra.Datos(), datos);
    for (size_t n = 0; n < datos.size(); ++n) {
        CGestorPasajerosVehiculo corto;
        CFlujoPrueba c(std::vector<uint8_t>(datos.begin(), datos.begin() + std::ptrdiff_t(n)));
        EXPECT_NE(corto.Serialize(0, &c), 0) << "cut at " << n;
    }
    for (int i = 0; i < 200 && gestor.IsSubiendo(otro); i++)
        gestor.Update();
    EXPECT_FALSE(gestor.IsSubiendo(otro));
    EXPECT_TRUE(gestor.IsVacio());
    EXPECT_EQ(escotillas.avisos.back(), "llega SOLDADO_2");
}
