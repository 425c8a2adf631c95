// Replacing a file safely: the order of the system calls, and a fault at every one of them.
#include "Plataforma/EscrituraSegura.h"
#include "Plataforma/Traza.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <algorithm>
#include <vector>

namespace {

// Wraps the system's calls: records each one and makes the one numbered `falla` fail (0: none).
struct Inyector {
    static inline std::vector<std::string> llamadas;
    static inline int falla = 0;
    static inline bool escrituraCorta = false;

    static bool Toca(const std::string& que) {
        llamadas.push_back(que);
        if (int(llamadas.size()) != falla) return false;
        errno = EIO;
        return true;
    }
    static const plat::LlamadasEscritura& S() { return plat::GetLlamadasEscrituraSistema(); }

    static int Abrir(const char* ruta, bool carpeta) {
        return Toca(carpeta ? "abrir carpeta" : "abrir") ? -1 : S().abrir(ruta, carpeta);
    }
    static int64_t Escribir(int fd, const void* datos, size_t n) {
        if (!Toca("escribir")) return S().escribir(fd, datos, std::min<size_t>(n, 3)); // in small steps
        // A failing write: either the disk is full, or some bytes go and then nothing more.
        return escrituraCorta ? S().escribir(fd, datos, 1) * 0 : -1;
    }
    static int Sincronizar(int fd) { return Toca("sincronizar") ? -1 : S().sincronizar(fd); }
    static int Cerrar(int fd) {
        const int r = S().cerrar(fd); // the descriptor is gone either way
        return Toca("cerrar") ? -1 : r;
    }
    static int Renombrar(const char* a, const char* b) {
        return Toca("renombrar") ? -1 : S().renombrar(a, b);
    }
    static int Borrar(const char* ruta) { return S().borrar(ruta); }
};

const plat::LlamadasEscritura kInyector = {Inyector::Abrir,  Inyector::Escribir,  Inyector::Sincronizar,
                                           Inyector::Cerrar, Inyector::Renombrar, Inyector::Borrar};

class EscrituraSegura : public ::testing::Test {
protected:
    void SetUp() override {
        m_carpeta = ::testing::TempDir() + "escritura-" + std::to_string(getpid());
        std::filesystem::create_directories(m_carpeta);
        m_ruta = m_carpeta + "/PARTIDA.SAV";
        plat::SetLlamadasEscritura(&kInyector);
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    }
    void TearDown() override {
        plat::SetLlamadasEscritura(nullptr);
        plat::SetCapturaTraza(nullptr, nullptr);
        std::filesystem::remove_all(m_carpeta);
    }
    std::string Lee() const {
        std::ifstream f(m_ruta, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // The folder's entries besides the file itself.
    std::vector<std::string> Otros() const {
        std::vector<std::string> otros;
        for (const auto& e : std::filesystem::directory_iterator(m_carpeta))
            if (e.path().filename() != "PARTIDA.SAV") otros.push_back(e.path().filename().string());
        std::sort(otros.begin(), otros.end());
        return otros;
    }
    std::string m_carpeta, m_ruta;
};

} // namespace

// The data reaches the disk before the rename makes it the file, and the rename reaches the disk
// (through the folder) before the save is reported done.
TEST_F(EscrituraSegura, SyncsTheFileBeforeTheRenameAndTheFolderAfterIt) {
    Inyector::llamadas.clear();
    Inyector::falla = 0;
    const std::string nuevo = "datos nuevos";
    ASSERT_EQ(plat::EscribirFicheroSeguro(m_ruta.c_str(), nuevo.data(), nuevo.size()), 0);
    std::vector<std::string> esperadas = {"abrir"};
    esperadas.insert(esperadas.end(), 4, "escribir"); // 12 bytes, 3 at a time
    esperadas.insert(esperadas.end(),
                     {"sincronizar", "cerrar", "renombrar", "abrir carpeta", "sincronizar", "cerrar"});
    EXPECT_EQ(Inyector::llamadas, esperadas);
    EXPECT_EQ(Lee(), nuevo);
}

// A fault at each call in turn, with a disk that fails outright and one that takes a few bytes: the
// file is always either the old one or the new one, whole, and no aside copy is left behind.
TEST_F(EscrituraSegura, AFaultAtAnyCallLeavesTheOldFileOrTheNewOne) {
    const std::string viejo(40, 'v'), nuevo(25, 'n');
    for (bool corta : {false, true}) {
        for (int falla = 1;; ++falla) {
            std::ofstream(m_ruta, std::ios::binary) << viejo;
            Inyector::llamadas.clear();
            Inyector::falla = falla;
            Inyector::escrituraCorta = corta;
            const int r = plat::EscribirFicheroSeguro(m_ruta.c_str(), nuevo.data(), nuevo.size());
            const bool hubo = int(Inyector::llamadas.size()) >= falla;
            const std::string ahora = Lee();
            EXPECT_TRUE(ahora == viejo || ahora == nuevo) << falla << ": " << ahora;
            EXPECT_EQ(Otros(), std::vector<std::string>{}) << falla;
            if (!hubo) {
                EXPECT_EQ(r, 0);
                EXPECT_EQ(ahora, nuevo);
                break;
            }
            EXPECT_NE(r, 0) << falla << " (" << Inyector::llamadas.back() << ")";
            // Until the rename happened, the old file is untouched.
            const bool renombrado = std::find(Inyector::llamadas.begin(), Inyector::llamadas.end() - 1,
                                              "renombrar") != Inyector::llamadas.end() - 1;
            EXPECT_EQ(ahora, renombrado ? nuevo : viejo) << falla;
        }
    }
}

// A file that already holds the bytes is left as it is, without a call; one byte different, even at the
// same length, is the whole recipe again.
TEST_F(EscrituraSegura, TheSameBytesAreNotWrittenAgain) {
    Inyector::falla = 0;
    const struct {
        std::string viejo, nuevo;
        size_t llamadas;
    } casos[] = {{"perfil", "perfil", 0}, {"perfil", "perfiL", 9}, {"perfil", "perfil!", 10}, {"", "", 0}};
    for (const auto& c : casos) {
        std::ofstream(m_ruta, std::ios::binary) << c.viejo;
        Inyector::llamadas.clear();
        EXPECT_EQ(plat::EscribirFicheroSeguro(m_ruta.c_str(), c.nuevo.data(), c.nuevo.size()), 0);
        EXPECT_EQ(Inyector::llamadas.size(), c.llamadas) << c.nuevo;
        EXPECT_EQ(Lee(), c.nuevo);
    }
}

// A save killed mid-write leaves its aside copy, and anything else may hold that name: a folder named
// as the aside file of older versions, an aside file of an earlier run. None of them blocks a save;
// the ones a save can remove (files, empty folders) are cleaned up, and other names are left alone.
TEST_F(EscrituraSegura, LeftoversOfEarlierSavesNeverBlockTheNextOne) {
    Inyector::falla = 0;
    namespace fs = std::filesystem;
    fs::create_directories(m_ruta + ".TMP/dentro");
    fs::create_directories(m_carpeta + "/PARTIDA.SAV.77-0.TMP");
    std::ofstream(m_ruta + ".123-4.TMP") << "a medias";
    std::ofstream(m_carpeta + "/PARTIDA.SAV.copia.TMP") << "ajeno";
    std::ofstream(m_carpeta + "/OTRA.SAV.1-1.TMP") << "de otro fichero";
    const std::string nuevo = "partida";
    ASSERT_EQ(plat::EscribirFicheroSeguro(m_ruta.c_str(), nuevo.data(), nuevo.size()), 0);
    EXPECT_EQ(Lee(), nuevo);
    EXPECT_EQ(Otros(),
              (std::vector<std::string>{"OTRA.SAV.1-1.TMP", "PARTIDA.SAV.TMP", "PARTIDA.SAV.copia.TMP"}));
    // The folder that could not be removed still does not stand in the way.
    const std::string otro = "otra partida";
    ASSERT_EQ(plat::EscribirFicheroSeguro(m_ruta.c_str(), otro.data(), otro.size()), 0);
    EXPECT_EQ(Lee(), otro);
}
