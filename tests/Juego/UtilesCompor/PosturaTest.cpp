// The posture state: its tables against the expectation files, the changes and the low-posture
// bit, heights, death choice, the name readers and the saved form.
#include "Juego/UtilesCompor/Unidad/CEstadoAnimacionUnidad.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "tests/Juego/FlujoPrueba.h"
#include "tests/Juego/UtilesCompor/TablasEsperadas.h"
#include "tests/Juego/UtilesCompor/UnidadPrueba.h"
#include "tests/Juego/Geometria/NodoPrueba.h"

#include <gtest/gtest.h>

using namespace prueba;

namespace {

class Postura : public ::testing::Test {
protected:
    void SetUp() override {
        unidad = Unidad(nullptr, 0, 0, 0, 5, 44);
        unidad->SetNombre("SOLDADO");
        ventana = Unidad(nullptr, 0, 0, 0);
        ventana->SetNombre("VENTANA_1");
        ventana->SetTipoObjeto(TPB_VENTANA, &datoVentana);
        servicios.bichos = {unidad.get(), ventana.get()};
        estado.Init();
        estado.SetBicho(unidad.get());
    }
    ServiciosPrueba servicios;
    std::unique_ptr<CBicho> unidad, ventana;
    int32_t datoVentana = 7;
    CEstadoAnimacionUnidad estado;
};

TEST(PosturaTablas, PosturesMatchExpectationFile) {
    const auto filas = LeeTabla("posturas.txt");
    ASSERT_EQ(filas.size(), size_t(CEstadoAnimacionUnidad::NUM_MODOS));
    CBicho b;
    CEstadoAnimacionUnidad e;
    e.Init();
    e.SetBicho(&b);
    for (const auto& f : filas) {
        const int32_t modo = std::stoi(f[0]);
        EXPECT_EQ('"' + std::string(GetNombreModo(modo)) + '"', f[1]);
        EXPECT_EQ(ParseModo(f[1].substr(1, f[1].size() - 2).c_str()), modo);
        EXPECT_EQ(GetCodigoPosturaMotor(modo), std::stoi(f[3]));
        EXPECT_EQ(CEstadoAnimacionUnidad::IsModoVentana(modo), f[4] == "yes") << modo;
        e.SetModo(modo, nullptr);
        EXPECT_EQ(e.GetAltura(), std::stof(f[2])) << modo;
        // The bit from both sides: set beforehand, then clear beforehand.
        for (uint32_t antes : {CEstadoAnimacionUnidad::FLAG_POSTURA_BAJA, 0u}) {
            b.Flags(1) = antes;
            e.SetModo(modo, nullptr);
            const uint32_t ahora = b.GetFlags(1) & CEstadoAnimacionUnidad::FLAG_POSTURA_BAJA;
            const uint32_t esperado = f[5] == "set"       ? CEstadoAnimacionUnidad::FLAG_POSTURA_BAJA
                                      : f[5] == "cleared" ? 0u
                                                          : antes;
            EXPECT_EQ(ahora, esperado) << modo << " " << f[5];
        }
    }
    EXPECT_STREQ(GetNombreModo(9), "INVALIDO");
    EXPECT_EQ(GetCodigoPosturaMotor(-1), 47);
    EXPECT_EQ(ParseModo("tumbado"), -1);
}

TEST(PosturaTablas, WeaponAnimationsMatchExpectationFile) {
    // Each column of the file and the postures it stands for.
    const std::vector<std::vector<int32_t>> columnas = {{0, 6, 8}, {1}, {2, 4}, {3}, {5}, {7}};
    const auto filas = LeeTabla("animaciones_arma.txt");
    ASSERT_EQ(filas.size(), 7u);
    int comprobadas = 0;
    for (const auto& f : filas) {
        std::vector<int32_t> tipos = {std::stoi(f[0])};
        if (f[0] == "3 and 4") tipos = {3, 4};
        ASSERT_EQ(f.size(), 7u);
        for (int32_t tipo : tipos)
            for (size_t c = 0; c < columnas.size(); ++c) {
                std::vector<int32_t> esperado = Animaciones(f[c + 1]);
                if (esperado.size() == 1) esperado = {-1, -1, -1};
                for (int32_t modo : columnas[c]) {
                    const auto a = CEstadoAnimacionUnidad::GetAnimsArmaModo(modo, tipo);
                    EXPECT_EQ((std::vector<int32_t>{a.apuntar, a.disparo, a.enfundar}), esperado)
                        << "tipo " << tipo << " modo " << modo;
                    ++comprobadas;
                }
            }
    }
    EXPECT_EQ(comprobadas, 8 * 9);
    for (int32_t tipo : {0, 9})
        EXPECT_EQ(CEstadoAnimacionUnidad::GetAnimsArmaModo(0, tipo).disparo, -1);
}

TEST(PosturaTablas, WoundedAndDeathMatchExpectationFile) {
    ServiciosPrueba servicios;
    CEstadoAnimacionUnidad e;
    e.Init();
    for (const auto& f : LeeTabla("heridas_muertes.txt")) {
        e.SetModo(std::stoi(f[0]), nullptr);
        EXPECT_EQ(e.GetAnimHerido(), Animaciones(f[1])[0]);
        // Without an animation set the choice is the one the tick points at.
        const std::vector<int32_t> muertes = Animaciones(f[2]);
        for (int32_t t = 0; t < 4; ++t) {
            servicios.tick = t;
            EXPECT_EQ(e.GetAnimMuerte(), muertes[size_t(t + 1) % muertes.size()]) << f[0];
        }
    }
    EXPECT_EQ(CEstadoAnimacionUnidad::GetAnimacionQuieto(ANIM_EXPLOSION_2), ANIM_EXPLOSION_2_QUIETO);
    EXPECT_EQ(CEstadoAnimacionUnidad::GetAnimacionQuieto(ANIM_HERIDO), -1);
}

TEST_F(Postura, PendingPostureIsConfirmedOrDropped) {
    estado.SetModo(CEstadoAnimacionUnidad::TUMBADO, nullptr);
    estado.SetModoPendiente(CEstadoAnimacionUnidad::VIGILANDO_VENTANA, ventana.get());
    EXPECT_TRUE(estado.IsCambiandoModo());
    EXPECT_EQ(estado.GetModo(), CEstadoAnimacionUnidad::TUMBADO);
    estado.AnulaModo();
    EXPECT_FALSE(estado.IsCambiandoModo());
    EXPECT_EQ(estado.GetModoPendiente(), CEstadoAnimacionUnidad::TUMBADO);
    EXPECT_EQ(estado.GetEnlazadoPendiente(), nullptr);
    EXPECT_TRUE(unidad->GetFlags(1) & CEstadoAnimacionUnidad::FLAG_POSTURA_BAJA);

    estado.SetModoPendiente(CEstadoAnimacionUnidad::VIGILANDO_VENTANA, ventana.get());
    estado.ConfirmaModo();
    EXPECT_EQ(estado.GetEnlazado(), ventana.get());
    EXPECT_FALSE(unidad->GetFlags(1) & CEstadoAnimacionUnidad::FLAG_POSTURA_BAJA);
    EXPECT_EQ(estado.GetDatoVentana(), &datoVentana);
    // Watching from a window with a pistol: the unit and its dummy play the same aim.
    estado.SetTipoArma(2);
    EXPECT_EQ(estado.GetAnimApuntar(false), ANIM_VV_APUNTAR_PISTOLA);
    EXPECT_EQ(estado.GetAnimApuntarVentana(), ANIM_VV_APUNTAR_PISTOLA);
    EXPECT_EQ(estado.GetAnimDisparo(true), ANIM_DISPARA_ENGANCHADO_PARED);
    estado.SetModo(CEstadoAnimacionUnidad::ARRODILLADO, nullptr);
    EXPECT_EQ(estado.GetAnimApuntarVentana(), -1);
    EXPECT_EQ(estado.GetDatoVentana(), nullptr);
}

TEST_F(Postura, HeightWhileDivingIsTheVolumes) {
    estado.SetModo(CEstadoAnimacionUnidad::TUMBADO, nullptr);
    EXPECT_EQ(estado.GetAltura(), 20);
    unidad->SetPostura(POSTURA_BUCEANDO);
    EXPECT_EQ(estado.GetAltura(), 44);
    unidad->SetPostura(POSTURA_DE_PIE);
    estado.SetModo(-1, nullptr);
    EXPECT_EQ(estado.GetAltura(), 44);
}

TEST_F(Postura, LoadModoReadsTheKeyOrTheNode) {
    const auto nodo = Nodo("[ .ESTADO_LOGICO TUMBADO .OTRO tumbado ]");
    ASSERT_TRUE(nodo);
    const CNodoEtiqueta* raiz = nodo.get();
    int32_t modo = 5;
    EXPECT_EQ(LoadModo(nullptr, &modo, false), 0);
    EXPECT_EQ(modo, 5);
    EXPECT_EQ(LoadModo(raiz, &modo, false), 0);
    EXPECT_EQ(modo, CEstadoAnimacionUnidad::TUMBADO);
    EXPECT_EQ(LoadModo(raiz->GetHijo("OTRO"), &modo, true), 1);
    EXPECT_EQ(modo, -1);
}

TEST_F(Postura, SavedFormRoundTripsAndRefusesCorruptInput) {
    estado.SetModoPendiente(CEstadoAnimacionUnidad::BUSCANDO_EN_VENTANA, ventana.get());
    estado.SetTipoArma(8);
    CEstadoAnimacionUnidad leido;
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(estado, leido, &igual);
    EXPECT_TRUE(igual);
    // Initialised byte, then the owner's name (a length word and "SOLDADO" with its end).
    const size_t campos = 1 + 4 + 8;
    ASSERT_GT(bytes.size(), campos + 12);
    EXPECT_EQ(leido.GetBicho(), unidad.get());
    EXPECT_EQ(leido.GetEnlazadoPendiente(), ventana.get());
    EXPECT_EQ(leido.GetModoPendiente(), CEstadoAnimacionUnidad::BUSCANDO_EN_VENTANA);

    // Every cut of the record fails and leaves the state not initialised.
    for (size_t n = 0; n < bytes.size(); ++n) {
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)));
        CEstadoAnimacionUnidad e;
        EXPECT_NE(e.Serialize(0, &corto), 0) << n;
        EXPECT_FALSE(e.IsInicializado());
    }
    // A posture or weapon past the tables is refused.
    for (size_t campo : {campos, campos + 4, campos + 8}) {
        std::vector<uint8_t> malo = bytes;
        malo[campo] = 9;
        CFlujoPrueba f(malo);
        CEstadoAnimacionUnidad e;
        EXPECT_NE(e.Serialize(0, &f), 0) << campo;
        EXPECT_FALSE(e.IsInicializado());
    }
    // A state not initialised is one byte.
    CEstadoAnimacionUnidad vacio, otro;
    EXPECT_EQ(IdaYVuelta(vacio, otro, &igual).size(), 1u);
    EXPECT_TRUE(igual);
}

} // namespace

// A unit saved while its posture change is under way waits for its engine after the load, as the unit
// never saved does; one saved after the change ended (or with none asked for) does not.
TEST_F(Postura, AChangeUnderWayIsStillUnderWayAfterALoad) {
    using E = CEstadoAnimacionUnidad;
    struct Caso {
        const char* que;
        int32_t modo, pendiente;
        bool conVentana, confirma, anula;
    } casos[] = {
        {"crouching under way", E::NORMAL, E::AGACHADO, false, false, false},
        {"to the same posture at another window", E::VIGILANDO_VENTANA, E::VIGILANDO_VENTANA, true, false, false},
        {"crouch confirmed", E::NORMAL, E::AGACHADO, false, true, false},
        {"crouch dropped", E::NORMAL, E::AGACHADO, false, false, true},
        {"nothing asked", E::TUMBADO, -2, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        estado.SetModo(c.modo, nullptr);
        if (c.pendiente != -2) estado.SetModoPendiente(c.pendiente, c.conVentana ? ventana.get() : nullptr);
        if (c.confirma) estado.ConfirmaModo();
        if (c.anula) estado.AnulaModo();
        CEstadoAnimacionUnidad leido;
        bool igual = false;
        IdaYVuelta(estado, leido, &igual);
        EXPECT_TRUE(igual);
        EXPECT_EQ(leido.IsCambiandoModo(), estado.IsCambiandoModo());
    }
}
