// Saved games of the running mission: the demo mission saved, loaded into a fresh mission and saved
// again gives the same bytes and goes on alike; truncated, flipped and foreign files fail and leave
// the running mission as it was.
#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CGuardadoSencillo.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/LittleEndian.h"

#include "../../utils/EntornoFicheros.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

namespace fs = std::filesystem;

class Partida : public EntornoFicheros {
protected:
    void SetUp() override {
        EntornoFicheros::SetUp();
        fs::copy(fs::path(ZELMAR_DEMO_DIR) / "DATA", fs::path(carpeta) / "DATA",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        Escribe("DATA/MISIONES/MISIONES.DAT",
                "( [ .ID 0 .MIS \"DEMO.MIS\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ] )");
        ASSERT_EQ(catalogo.Load(), 0);
        g_pCatalogoMisiones = &catalogo;
        parametros.Load();
        g_pParametrosGlobales = &parametros;
        // The game's model files, whatever another test of this program left in place.
        SetFuenteModelos(&GetFuenteModelosJuego());
    }
    void TearDown() override {
        if (mision) mision->Free();
        mision.reset();
        g_pParametrosGlobales = nullptr;
        g_pCatalogoMisiones = nullptr;
        EntornoFicheros::TearDown();
    }
    // A new mission object, the previous one freed first.
    CMision& Nueva() {
        if (mision) mision->Free();
        mision = std::make_unique<CMision>();
        mision->SetFabrica(GetFabricaPartesInterfaz());
        mision->Init();
        return *mision;
    }
    void Demo(int ticks) {
        ASSERT_FALSE(Nueva().LoadMIS(0, true));
        for (int i = 0; i < ticks; i++)
            mision->Tick(true);
    }
    std::vector<uint64_t> Hashes(int ticks) {
        std::vector<uint64_t> h;
        for (int i = 0; i < ticks; i++) {
            mision->Tick(true);
            h.push_back(GetMundo()->GetHash());
        }
        return h;
    }
    std::vector<uint8_t> Guarda() {
        std::vector<uint8_t> bytes;
        EXPECT_EQ(mision->GuardaEnMemoria(bytes), 0);
        return bytes;
    }
    // The trace's last lines, to say why a save or a load failed.
    std::string Ultimas() const {
        std::string t;
        for (size_t i = trazas.size() > 8 ? trazas.size() - 8 : 0; i < trazas.size(); i++)
            t += trazas[i] + "\n";
        return t;
    }
    std::vector<uint8_t> Lee(const char* nombre) {
        std::ifstream f(fs::path(carpeta) / nombre, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }

    CCatalogoMisiones catalogo;
    CParametrosGlobales parametros;
    std::unique_ptr<CMision> mision;
};

TEST_F(Partida, DemoSavedLoadedIntoAFreshMissionSavesTheSameBytesAndGoesOnAlike) {
    Demo(50);
    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Ultimas();
    EXPECT_TRUE(TrazaContiene("Mision: partida QS.SAV grabada tras 50 ticks: ok"));
    const std::vector<uint8_t> primera = Lee("QS.SAV");
    ASSERT_GT(primera.size(), 12u);
    EXPECT_EQ(le::Load32(primera.data()), 0x54564153u); // "SAVT"
    EXPECT_EQ(le::Load32(primera.data() + 4), primera.size() - 8);
    EXPECT_EQ(LeeMisionPartida("QS.SAV"), 0);
    EXPECT_EQ(Guarda(), primera);
    const std::vector<uint64_t> antes = Hashes(200);

    CMision& otra = Nueva();
    ASSERT_EQ(otra.LoadPartida("QS.SAV"), 0);
    EXPECT_TRUE(TrazaContiene("Mision: partida QS.SAV cargada tras 50 ticks: ok"));
    EXPECT_EQ(otra.GetTicks(), 50);
    EXPECT_EQ(Guarda(), primera);
    EXPECT_EQ(Hashes(200), antes);
}

TEST_F(Partida, BadFilesFailAndLeaveTheRunningMissionAsItWas) {
    Demo(50);
    ASSERT_EQ(mision->SavePartida("BUENA.SAV"), 0);
    const std::vector<uint8_t> buena = Lee("BUENA.SAV");
    Demo(20); // the running mission differs from the saved one
    const std::vector<uint8_t> enCurso = Guarda();
    auto SigueIgual = [&](const char* caso) {
        EXPECT_TRUE(mision->IsInicializada()) << caso;
        EXPECT_EQ(Guarda(), enCurso) << caso;
    };

    struct Caso {
        const char* nombre;
        std::vector<uint8_t> bytes;
    };
    std::vector<Caso> casos;
    casos.push_back({"vacio", {}});
    casos.push_back({"ajeno", std::vector<uint8_t>(buena.size(), 0x41)});
    std::vector<uint8_t> otraMision = buena;
    le::Store32(otraMision.data() + otraMision.size() - 4, 99);
    casos.push_back({"mision fuera del catalogo", otraMision});
    std::vector<uint8_t> largo = buena;
    le::Store32(largo.data() + 4, uint32_t(buena.size()));
    casos.push_back({"longitud que no cuadra", largo});
    // Flipped bytes where the reader can tell: the tags that hold the world's and the entities' records.
    for (const char* etiqueta : {"MUND", "BICH", "COMP", "LIST"}) {
        const auto i = std::search(buena.begin(), buena.end(), etiqueta, etiqueta + 4);
        ASSERT_NE(i, buena.end()) << etiqueta;
        std::vector<uint8_t> invertido = buena;
        invertido[size_t(i - buena.begin())] ^= 0xFF;
        casos.push_back({etiqueta, invertido});
    }
    for (const Caso& c : casos) {
        Escribe("MALA.SAV", c.bytes);
        EXPECT_EQ(mision->LoadPartida("MALA.SAV"), 1) << c.nombre;
        SigueIgual(c.nombre);
    }
    EXPECT_EQ(mision->LoadPartida("NO_EXISTE.SAV"), 1);
    SigueIgual("sin fichero");
}

// The simple save of GRABACARGASENCILLO: a save reports its result and loads back; a file that is not
// one, or is cut, fails and the running mission stays.
TEST_F(Partida, TheSimpleSaveReportsItsResultAndRefusesBadFiles) {
    std::ifstream f(carpeta + "/DATA/PARGLOBAL.DAT", std::ios::binary);
    std::string texto((std::istreambuf_iterator<char>(f)), {});
    const size_t lista = texto.find(".DATOS_POR_NOMBRE");
    const size_t fin = lista == std::string::npos ? lista : texto.find('(', lista);
    ASSERT_NE(fin, std::string::npos);
    texto.insert(fin + 1, " ( \"GRABACARGASENCILLO\" \"INT\" 1 )");
    Escribe("DATA/PARGLOBAL.DAT", texto);
    parametros = CParametrosGlobales();
    parametros.Load();
    ASSERT_TRUE(IsGuardadoSencillo());
    Demo(10);
    ASSERT_EQ(mision->SavePartida("SENCILLA.SAV"), 0);
    const std::vector<uint8_t> buena = Lee("SENCILLA.SAV");
    ASSERT_FALSE(buena.empty());
    for (const std::vector<uint8_t>& mala :
         {std::vector<uint8_t>{}, std::vector<uint8_t>(buena.size(), 0x41),
          std::vector<uint8_t>(buena.begin(), buena.begin() + long(buena.size() / 2))}) {
        Escribe("MALA.SAV", mala);
        EXPECT_EQ(mision->LoadPartida("MALA.SAV"), 1);
        EXPECT_TRUE(mision->IsInicializada());
    }
    EXPECT_EQ(mision->LoadPartida("SENCILLA.SAV"), 0);
    EXPECT_TRUE(mision->IsInicializada());
    EXPECT_EQ(mision->SavePartida(""), 1) << "a file that cannot be written is a failure";
}

// Every cut of a real save, its length word mended so that the reader goes as deep as the bytes
// allow: each fails cleanly and the running mission stays.
TEST_F(Partida, EveryTruncationOfARealSaveFailsCleanly) {
    Demo(50);
    const std::vector<uint8_t> buena = Guarda();
    const std::vector<uint8_t> enCurso = buena;
    // The stride keeps the sweep short under the sanitizers while touching every part of the file.
    const size_t paso = std::max<size_t>(1, buena.size() / 400);
    for (size_t n = 8; n < buena.size(); n += paso) {
        std::vector<uint8_t> corta(buena.begin(), buena.begin() + ptrdiff_t(n));
        le::Store32(corta.data() + 4, uint32_t(n - 8));
        if (n >= 12) le::Store32(corta.data() + n - 4, 0); // a mission id the reader accepts
        Escribe("CORTA.SAV", corta);
        ASSERT_EQ(mision->LoadPartida("CORTA.SAV"), 1) << n;
        ASSERT_TRUE(mision->IsInicializada()) << n;
    }
    EXPECT_EQ(Guarda(), enCurso);
}

} // namespace
