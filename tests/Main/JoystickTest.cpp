// Joysticks and pads on a fake device: the choice of the device and its kind, the conversion of each
// kind's raw state, and the button events (through the mapper too).
#include "EntornoAplicacion.h"

#include "Main/Entrada/CJoystick.h"
#include "Main/Entrada/CLectorMando.h"
#include "Main/Entrada/CMapeadorInput.h"
#include "Plataforma/Joystick.h"
#include "Sonido/CLienzoDebug.h"

namespace {

// Devices whose state the test sets; every opened device reads the one shared state.
struct FuenteFalsa : plat::IFuenteJoysticks {
    struct Dispositivo : plat::IJoystick {
        Dispositivo(plat::InfoJoystick i, FuenteFalsa* f) : info(std::move(i)), fuente(f) {}
        const plat::InfoJoystick& GetInfo() const override { return info; }
        bool Lee(plat::EstadoJoystick& e) override {
            e = fuente->estado;
            return fuente->conectado;
        }
        plat::InfoJoystick info;
        FuenteFalsa* fuente;
    };
    int GetNum() override { return int(infos.size()); }
    plat::InfoJoystick GetInfo(int i) override { return infos[size_t(i)]; }
    plat::IJoystick* Abre(int i, bool comoMando) override {
        abiertoComoMando = comoMando;
        return new Dispositivo(infos[size_t(i)], this);
    }
    std::vector<plat::InfoJoystick> infos;
    plat::EstadoJoystick estado;
    bool conectado = true;
    bool abiertoComoMando = false;
};

plat::InfoJoystick Info(uint16_t vendedor, uint16_t producto, bool mando = false) {
    plat::InfoJoystick i;
    i.vendedor = vendedor;
    i.producto = producto;
    i.mando = mando;
    return i;
}

class Joystick : public ::testing::Test {
protected:
    void SetUp() override { plat::SetFuenteJoysticks(&fuente); }
    void TearDown() override { plat::SetFuenteJoysticks(nullptr); }
    FuenteFalsa fuente;
};

TEST_F(Joystick, TheFirstDeviceIsChosenAndNoneIsNoFailure) {
    CJoystick j;
    EXPECT_EQ(j.Init(nullptr, nullptr), 0);
    EXPECT_FALSE(j.HasJoystick());
    EXPECT_EQ(j.GetTipo(), CJoystick::TIPO_NINGUNO);
    plat::EstadoJoystick e;
    EXPECT_EQ(j.ReadJoystick(&e), 1);

    // The kind also chooses the layout: a table pad the host knows as a game pad is still read raw,
    // as its conversion expects; only the twin-stick kinds take the host's pad layout.
    struct {
        plat::InfoJoystick info;
        int32_t tipo;
        bool comoMando;
    } const casos[] = {
        {Info(0x047D, 0x4006), CJoystick::TIPO_GRAVIS, false},
        {Info(0x3427, 0x1190), CJoystick::TIPO_PS2_NEGRO, false},
        {Info(0x1234, 0x5678), CJoystick::TIPO_ANONIMO, false},
        {Info(0x1234, 0x5678, true), CJoystick::TIPO_PS2_TRANSPARENTE, true}, // a pad the host knows
        {Info(0x045E, 0x0028, true), CJoystick::TIPO_HAT_MODIFICADOR, false},
        {Info(0x0433, 0x1102, true), CJoystick::TIPO_CH_PRODUCTS, false},
        {Info(0x3427, 0x1190, true), CJoystick::TIPO_PS2_NEGRO, true},
    };
    for (const auto& c : casos) {
        fuente.infos = {c.info, Info(0x047D, 0x4006)}; // the second one is ignored
        ASSERT_EQ(j.Init(nullptr, nullptr), 0);
        EXPECT_EQ(j.GetTipo(), c.tipo);
        EXPECT_EQ(fuente.abiertoComoMando, c.comoMando);
    }
}

TEST_F(Joystick, CalibratedAxesTruncateSinglePrecisionProducts) {
    plat::EstadoJoystick r;
    struct {
        int32_t lX, x;
    } const gravis[] = {{32511, 0},   {3200, -126}, {3199, -127}, {55000, 127},
                        {55001, 128}, {0, -127},    {65535, 128}};
    for (const auto& c : gravis) {
        r.lX = c.lX;
        EXPECT_EQ(CLectorMando::Convierte(CJoystick::TIPO_GRAVIS, r).m_ejes[0], c.x) << c.lX;
    }
    // The twin-stick pads have a dead zone of 10000 around the centre, on all four axes.
    r = plat::EstadoJoystick{};
    r.lX = 32768 + 9999;
    r.lY = 32768 - 9999;
    r.lRz = 32768 + 10000;
    r.lZ = 0;
    for (int32_t tipo : {CJoystick::TIPO_PS2_TRANSPARENTE, CJoystick::TIPO_PS2_NEGRO}) {
        const CRegistro32 s = CLectorMando::Convierte(tipo, r);
        EXPECT_EQ(s.m_ejes[0], 0);
        EXPECT_EQ(s.m_ejes[1], 0);
        EXPECT_GT(s.m_ejes[2], 0);
        EXPECT_EQ(s.m_ejes[3], -127);
    }
}

// The developer's device page: the kind of device, then what it reads, or the failure in red.
TEST_F(Joystick, TheTracePrintsTheDeviceAndWhatItReads) {
    const auto texto = [](CJoystick& j) {
        CLienzoTexto lienzo;
        j.PrintTrazas(&lienzo);
        // Pieces of one row (a colour change starts a piece) join; rows end with a line break.
        std::string todo;
        int32_t fila = -1;
        for (const auto& l : lienzo.GetLineas()) {
            if (fila >= 0 && l.y != fila) todo += "\n";
            todo += l.texto;
            fila = l.y;
        }
        return todo + "\n";
    };
    CJoystick j;
    ASSERT_EQ(j.Init(nullptr, nullptr), 0);
    EXPECT_EQ(texto(j), "Trazas Joystick activadas. Joystick: NINGUNO\n");

    fuente.infos = {Info(0x047D, 0x4006)};
    ASSERT_EQ(j.Init(nullptr, nullptr), 0);
    fuente.estado.lX = 100;
    fuente.estado.botones[3] = 0x80;
    fuente.estado.botones[7] = 0x80;
    const std::string leido = texto(j);
    EXPECT_NE(leido.find(std::string("Joystick: ") + CJoystick::GetNombreTipo(CJoystick::TIPO_GRAVIS)),
              std::string::npos)
        << leido;
    EXPECT_NE(leido.find("Ejes: X 100 Y 32768"), std::string::npos) << leido;
    EXPECT_NE(leido.find("Botones: 3 7\n"), std::string::npos) << leido;
    fuente.conectado = false;
    EXPECT_NE(texto(j).find("Error al leer Joystick. Mirar el glog"), std::string::npos);
}

TEST_F(Joystick, DirectionsAndModifiersOfThePads) {
    plat::EstadoJoystick r;
    // Kind 1: the hat up-right without the modifier moves both axes.
    r.hats[0] = 4500;
    CRegistro32 s = CLectorMando::Convierte(CJoystick::TIPO_HAT_MODIFICADOR, r);
    EXPECT_EQ(s.m_ejes[0], 64);
    EXPECT_EQ(s.m_ejes[1], -64);
    r.botones[7] = 0x80; // the modifier: directions become buttons
    s = CLectorMando::Convierte(CJoystick::TIPO_HAT_MODIFICADOR, r);
    EXPECT_EQ(s.m_ejes[0], 0);
    EXPECT_EQ((std::vector<int>{s.m_botones[4], s.m_botones[5], s.m_botones[6], s.m_botones[7]}),
              (std::vector<int>{1, 0, 0, 1}));
    // Kind 0: raw button 7 doubles the pad's axes.
    r = plat::EstadoJoystick{};
    r.lY = 0;
    r.botones[7] = 0x80;
    EXPECT_EQ(CLectorMando::Convierte(CJoystick::TIPO_CH_PRODUCTS, r).m_ejes[1], -128);
    // Kind 3: the hat's exact angles; kind 6 converts nothing.
    r = plat::EstadoJoystick{};
    r.hats[0] = 31500;
    r.botones[3] = 0x80;
    s = CLectorMando::Convierte(CJoystick::TIPO_ELECOM, r);
    EXPECT_EQ((std::vector<int>{s.m_botones[0], s.m_botones[4], s.m_botones[6], s.m_botones[7]}),
              (std::vector<int>{1, 1, 1, 0}));
    s = CLectorMando::Convierte(CJoystick::TIPO_ANONIMO, r);
    for (uint8_t b : s.m_botones)
        EXPECT_EQ(b, 0);
}

TEST(JoystickHat, HostMasksBecomeHundredthsOfADegree) {
    const std::pair<uint8_t, uint32_t> casos[] = {{1, 0},     {3, 4500},  {2, 9000},
                                                  {6, 13500}, {4, 18000}, {12, 22500},
                                                  {8, 27000}, {9, 31500}, {0, plat::HAT_CENTRADO}};
    for (const auto& [mascara, grados] : casos)
        EXPECT_EQ(plat::HatDeMascara(mascara), grados) << int(mascara);
}

class JoystickEventos : public EntornoAplicacion {
protected:
    void SetUp() override {
        EntornoAplicacion::SetUp();
        plat::SetFuenteJoysticks(&fuente);
    }
    void TearDown() override {
        plat::SetFuenteJoysticks(nullptr);
        EntornoAplicacion::TearDown();
    }
    FuenteFalsa fuente;
};

TEST_F(JoystickEventos, ButtonChangesBecomeEventsAndFireMappedActions) {
    Escribe("DATA/INTERFAZ/MAPEADOINPUT.MSB", R"([ .MAPEADO_JVKEYS ( ( "PAUSA" ( "JOY_BOTON_3" ) ) ) ])");
    fuente.infos = {Info(0x6666, 0x0667)};
    CJoystick j;
    ASSERT_EQ(j.Init(nullptr, nullptr), 0);
    CLectorMando lector;
    lector.SetFuentes(&j, &gestorEventos);
    lector.Init();
    EXPECT_NE(lector.GetEstado(), nullptr);

    fuente.estado.botones[1] = 0x80; // logical button 3 of a twin-stick pad
    lector.Poll();                   // the first frame sends nothing
    Bombea();
    EXPECT_TRUE(eventos.empty());
    fuente.estado.botones[1] = 0;
    lector.Poll();
    fuente.estado.botones[1] = 0x80;
    lector.Poll();
    fuente.conectado = false; // a lost device reads as all released
    lector.Poll();
    Bombea();
    ASSERT_EQ(eventos.size(), 3u);
    EXPECT_EQ((std::vector<int32_t>{eventos[0].codigo, eventos[1].codigo, eventos[2].codigo}),
              (std::vector<int32_t>{EV_JOY_ARRIBA, EV_JOY_ABAJO, EV_JOY_ARRIBA}));
    EXPECT_EQ(eventos[1].teclaX, 3);

    CMapeadorInput m;
    ASSERT_EQ(m.Load(), 0);
    CEventoEntrada salida;
    ASSERT_TRUE(m.TraduceEvento(eventos[1], &salida));
    const CListaAccionesEvento* l = m.GetAccionesEvento(salida.teclaX);
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->num, 1);
    EXPECT_EQ(l->acciones[0], FindAccion("PAUSA"));
    EXPECT_FALSE(m.TraduceEvento(eventos[0], &salida)); // a release fires nothing
    EXPECT_FALSE(m.IsAccionActiva(FindAccion("PAUSA")));
}

} // namespace
