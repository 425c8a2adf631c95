#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Plataforma/Traza.h"
#include "tests/Juego/FlujoPrueba.h"
#include "utils/Etiquetas/CGestorParser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// One scenario with one flat sector; units are found by name as a saved game's references are.
class CMundoGrabacion : public CServiciosMundo {
public:
    // Only the address of this int matters: it serves as the identity of the one sector, and this
    // world compares the pointer without reading through it.
    int sector = 0;
    std::map<std::string, CBicho*> bichos;
    CSector* Sector() { return reinterpret_cast<CSector*>(&sector); }
    int32_t GetNumEscenario(const char* n) override { return std::string(n) == "Escena1" ? 0 : -1; }
    bool IsEscenarioValido(int32_t e) override { return e == 0; }
    int32_t GetEscenarioSector(const CSector* s) override { return s == Sector() ? 0 : -1; }
    CSector* GetSectorBajo(int32_t e, const float*) override { return e == 0 ? Sector() : nullptr; }
    CBicho* BuscaBicho(const char* n) override {
        auto it = bichos.find(n);
        return it == bichos.end() ? nullptr : it->second;
    }
    // The inverse of BuscaSector: the sector goes out as the pair (0, 0) and that pair leads back
    // to the same pointer. The outputs stay untouched when the sector is not this world's.
    bool GetRefSector(const CSector* s, int32_t* numero, int32_t* escenario) override {
        if (s != Sector()) return false;
        *numero = 0;
        *escenario = 0;
        return true;
    }
    CSector* BuscaSector(int32_t numero, int32_t escenario) override {
        return numero == 0 && escenario == 0 ? Sector() : nullptr;
    }
};

class BichoGrabacion : public ::testing::Test {
protected:
    void SetUp() override {
        InitTablasFactoria();
        SetServiciosMundo(&mundo);
        parser.Init();
        plat::SetCapturaTraza(
            [](const char* l, void* u) { static_cast<std::vector<std::string>*>(u)->push_back(l); }, &trazas);
    }
    // The sink and the world are fixture members, so the global hooks are cleared before those
    // members die. Units local to a test body have already ended by now, with the world still
    // installed.
    void TearDown() override {
        plat::SetCapturaTraza(nullptr, nullptr);
        SetServiciosMundo(nullptr);
        for (auto* d : documentos)
            parser.Release(d);
    }
    // The parsed document is kept until TearDown, so the returned node can be used throughout the
    // test body. EXPECT is used because a fatal ASSERT cannot return from a function that yields a
    // value.
    CNodoEtiqueta* Nodo(const std::string& texto) {
        CFicheroEtiquetas* d = parser.ParseTexto(texto.c_str(), nullptr);
        EXPECT_NE(d, nullptr) << texto;
        if (!d) return nullptr;
        documentos.push_back(d);
        return d->GetRaiz();
    }
    // A unit with a component of every kind that has a class name, and hearing.
    void Equipa(CBicho& b) {
        // A failed ASSERT leaves only this helper, not the calling test. The unit is entered in
        // the world's name map after a good load, and the map holds a plain pointer to the
        // caller's object.
        ASSERT_EQ(b.Load(Nodo("[ .TOKEN SOLDADO_1 .POS [ .ESC Escena1 .XYZ ( 1 2 3 ) ] .BANDO ALEMAN"
                              " .VOLCOLISION ( Cilindro [ .ALTURA 40 .RADIO 8 ] )"
                              " .ZONASELECCION ( Cilindro [ .RADIO 10 ] ) .MOTOR ( MotorObjeto [ ] )"
                              " .COMPORTAMIENTO ( ComporGenerico [ ] ) .OIDO ( Oido [ ] ) ]"),
                         nullptr),
                  0);
        mundo.bichos["SOLDADO_1"] = &b;
    }

    CMundoGrabacion mundo;
    CGestorParser parser;
    std::vector<CFicheroEtiquetas*> documentos;
    std::vector<std::string> trazas;
};

// Copies the bytes out rather than casting the pointer, so i need not be aligned; i + 4 must not
// pass the end of d.
uint32_t Palabra(const std::vector<uint8_t>& d, size_t i) {
    uint32_t v;
    std::memcpy(&v, d.data() + i, 4);
    return v;
}

} // namespace

TEST_F(BichoGrabacion, UnaUnidadSinComponentesEscribeSoloPresenciasVaciasYEtiquetas) {
    CBicho vacio;
    CFlujoPrueba f;
    ASSERT_EQ(vacio.Serialize(1, &f), 0);
    const std::vector<uint8_t>& d = f.Datos();
    // Four words, an empty text, two words, COMP, an empty text, COMP, four empty texts, twelve words:
    // every one a zero word but the tags.
    ASSERT_EQ(d.size(), 104u);
    // The first tag is at 16 + 4 + 8 = 28. It ends at 32, the empty text's length word fills 32 to
    // 35, and the second tag is at 36. From 40, four empty texts and twelve words add 16 + 48
    // bytes, reaching 104.
    for (size_t i = 0; i < d.size(); i += 4) {
        if (i == 28 || i == 36) {
            EXPECT_EQ(std::memcmp(d.data() + i, "COMP", 4), 0) << i;
        } else {
            EXPECT_EQ(Palabra(d, i), 0u) << i;
        }
    }
    CBicho leido;
    CFlujoPrueba lectura(d);
    EXPECT_EQ(leido.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
}

TEST_F(BichoGrabacion, LosComponentesVuelvenPorSuClaseYLaUnidadSeReescribeIgual) {
    CBicho a;
    Equipa(a);
    CFlujoPrueba escrito;
    ASSERT_EQ(a.Serialize(1, &escrito), 0);

    // The unit is read back under its name, as a saved game's empty unit is before its record.
    CBicho b;
    b.Init("SOLDADO_1", "ALEMAN", "");
    mundo.bichos["SOLDADO_1"] = &b;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(b.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    EXPECT_STREQ(GetNombreMotor(b.GetMotor()), "MotorObjeto");
    EXPECT_STREQ(GetNombreCompor(b.GetComportamiento()), "ComporGenerico");
    EXPECT_STREQ(GetNombreVolumenColision(b.GetVolumenColision()), "Cilindro");
    EXPECT_STREQ(GetNombreVolumenEspecial(b.GetZonaSeleccion()), "Cilindro");
    ASSERT_NE(b.GetComportamiento(), nullptr);
    // The owner links must name the unit that was read, not the one that was written.
    EXPECT_EQ(b.GetComportamiento()->GetBicho(), &b);
    EXPECT_EQ(b.GetMotor()->GetBichoMotor(), &b);
    CFlujoPrueba reescrito;
    ASSERT_EQ(b.Serialize(1, &reescrito), 0);
    // Comparing the rewritten bytes also covers saved fields that have no check of their own
    // above.
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
}

TEST_F(BichoGrabacion, UnBloqueCortadoExtranoOConRegistrosAjenosFallaSinRomper) {
    CBicho a;
    Equipa(a);
    CFlujoPrueba escrito;
    ASSERT_EQ(a.Serialize(1, &escrito), 0);
    const std::vector<uint8_t> bueno = escrito.Datos();
    // Every cut fails.
    for (size_t n = 0; n < bueno.size(); ++n) {
        CBicho b;
        b.Init("SOLDADO_1", "ALEMAN", "");
        mundo.bichos["SOLDADO_1"] = &b;
        CFlujoPrueba lectura(std::vector<uint8_t>(bueno.begin(), bueno.begin() + std::ptrdiff_t(n)));
        EXPECT_NE(b.Serialize(0, &lectura), 0) << n;
    }
    // A behaviour class nobody registered cannot be read back; nor can a record this program never
    // writes (here a vehicle description's presence word).
    CBicho vacio;
    CFlujoPrueba f;
    ASSERT_EQ(vacio.Serialize(1, &f), 0);
    std::vector<uint8_t> conVehiculo = f.Datos();
    // Byte 4 belongs to the second word, which is zero in an empty unit's record.
    conVehiculo[4] = 1;
    {
        CBicho b;
        CFlujoPrueba lectura(conVehiculo);
        EXPECT_NE(b.Serialize(0, &lectura), 0);
    }
    // Keeps the record up to the end of the first COMP tag, puts a named class where the empty
    // text at 32 to 35 was, and resumes at the second tag at 36. The length written is 18: 17
    // letters and the closing zero, which is copied too.
    std::vector<uint8_t> claseRara(f.Datos().begin(), f.Datos().begin() + 32);
    const char nombre[] = "ComporQueNoExiste";
    const uint32_t largo = sizeof(nombre);
    claseRara.insert(claseRara.end(), reinterpret_cast<const uint8_t*>(&largo),
                     reinterpret_cast<const uint8_t*>(&largo) + 4);
    claseRara.insert(claseRara.end(), nombre, nombre + sizeof(nombre));
    claseRara.insert(claseRara.end(), f.Datos().begin() + 36, f.Datos().end());
    {
        CBicho b;
        CFlujoPrueba lectura(claseRara);
        EXPECT_NE(b.Serialize(0, &lectura), 0);
        EXPECT_EQ(b.GetComportamiento(), nullptr);
    }
}
