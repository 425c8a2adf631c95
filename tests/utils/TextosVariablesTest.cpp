// Text tables and typed variables: parsing rules, lookups, saving, and damaged files.
#include "EntornoFicheros.h"

#include "Plataforma/CajaMensaje.h"
#include "Plataforma/Ficheros.h"
#include "utils/Textos/CTablaTextos.h"
#include "utils/Textos/EscritorSTR.h"
#include "utils/Variables/CFicheroVariables.h"

namespace {

class TextosVariables : public EntornoFicheros {};

TEST_F(TextosVariables, TableEntriesEscapesCommentsAndDuplicates) {
    Escribe("DATA/STR/GLOBAL.STR", CodificaSTR("// cabecera\r\n"
                                               "DXE1 \"Atención\"\r\n"
                                               "DXE2 basura \"Línea\\nsegunda\\tfin \\q\"\r\n"
                                               "// entre medias\n"
                                               "DXE1 \"segunda copia\"\n"
                                               "ICD1\"\"\n"));
    // The path asked for differs from the one written in case and slashes, yet must find the same
    // file.
    CTablaTextos tabla;
    ASSERT_EQ(tabla.Load("data\\str\\global.str"), 0);
    // Both DXE1 lines and DXE2 and ICD1 count, while the comments do not. A duplicate is stored,
    // but looking up its key gives the first text.
    EXPECT_EQ(tabla.GetNumEntradas(), 4);
    int error = -1;
    EXPECT_EQ(std::u16string(tabla.GetTexto(IdTexto("DXE1"), &error)), u"Atención");
    EXPECT_EQ(error, 0);
    // What stands between key and quote is skipped. In the text \n becomes a line break, \t two
    // spaces, and an unknown escape such as \q stays as written.
    EXPECT_EQ(std::u16string(tabla.GetTextoPorClave("DXE2", nullptr)), u"Línea\nsegunda  fin \\q");
    EXPECT_EQ(std::u16string(tabla.GetTexto(IdTexto("ICD1"), &error)), u"");
    // A missing key gives one space and error 1, which tells it from ICD1, whose stored text is
    // empty.
    EXPECT_EQ(std::u16string(tabla.GetTexto(IdTexto("NADA"), &error)), u" ");
    EXPECT_EQ(error, 1);
    EXPECT_EQ(std::u16string(tabla.GetTextoPorClave("", &error)), u" ");
    // The key's characters are packed with the first in the highest byte: 'D' 0x44, 'X' 0x58, 'E'
    // 0x45, '1' 0x31.
    EXPECT_EQ(IdTexto("DXE1"), 0x44584531u);

    EXPECT_EQ(tabla.Load("DATA\\STR\\NO.STR"), 1);
    // A failed load also drops the table held before, so DXE1 is no longer found.
    EXPECT_EQ(std::u16string(tabla.GetTexto(IdTexto("DXE1"), &error)), u" ");
}

TEST(EscritorSTR, WritesUtf16WithItsMarkAndRefusesWhatIsNotUtf8) {
    // One, two and four-byte characters. The last is U+1F600, beyond 16 bits, so it becomes the
    // pair D83D DE00, each unit stored low byte first.
    EXPECT_EQ(CodificaSTR("a\xC3\xA9\xF0\x9F\x98\x80"),
              (std::vector<uint8_t>{0xFF, 0xFE, 'a', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE}));
    // In order: a lead byte alone, a continuation byte alone, two overlong forms, a surrogate, a
    // value above U+10FFFF and a five-byte form. Each gives an empty result, without even the
    // mark.
    for (const char* malo : {"\xC3", "\x80", "\xC0\x80", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                             "\xF8\x88\x80\x80\x80"})
        EXPECT_TRUE(CodificaSTR(malo).empty()) << malo;
}

TEST_F(TextosVariables, DamagedTablesStopAtTheirEnd) {
    std::vector<uint8_t> bueno = CodificaSTR("AAAA \"uno\"\nBBBB \"dos\"\n");
    // Damage is no load error: LoadMemoria still returns 0 and the broken entry is left out, so at
    // most AAAA remains. Dropping five bytes removes the line end, the closing quote and the high
    // byte of the final 's', leaving an odd byte count.
    const std::pair<const char*, std::vector<uint8_t>> casos[] = {
        {"sin comilla final", CodificaSTR("AAAA \"uno\"\nBBBB \"dos")},
        {"sin comilla", CodificaSTR("AAAA \"uno\"\nBBBB")},
        {"id cortado", CodificaSTR("AAAA \"uno\"\nBB")},
        {"byte suelto", std::vector<uint8_t>(bueno.begin(), bueno.end() - 5)},
        {"un byte", {0xFF}},
        {"vacio", {}},
    };
    for (const auto& [nombre, datos] : casos) {
        CTablaTextos tabla;
        EXPECT_EQ(tabla.LoadMemoria(datos.data(), datos.size()), 0) << nombre;
        EXPECT_LE(tabla.GetNumEntradas(), 1) << nombre;
    }
    // Every truncation of a good table reads safely.
    for (size_t n = 0; n <= bueno.size(); ++n) {
        CTablaTextos tabla;
        // The result is not compared; the point is that each length, from nothing to the whole
        // table and odd ones included, can be parsed to its end.
        tabla.LoadMemoria(bueno.data(), n);
    }
    EXPECT_TRUE(TrazaContiene("comillas finales"));
}

TEST_F(TextosVariables, VariablesLoadLookUpAndSave) {
    Escribe("DATA/VAR.DAT", "#------\r\n"
                            "# TIPO NOMBRE VALOR MIN MAX\r\n"
                            "int        VIDAS      3    0    9\r\n"
                            "INTEGER    RAPIDO     7\r\n"
                            "FLOAT      U_AGUA     0.125  -1  1\r\n"
                            "BOOL       NIEBLA     True\r\n"
                            "bool       LLUVIA     si\r\n"
                            "CADENA     TITULO     Hola  mundo  \r\n"
                            "otra cosa\r\n");
    ASSERT_EQ(LoadVariables("DATA\\VAR.DAT"), 0);
    // Comment lines and the row of unknown type are not counted. Type words are taken in either
    // case, and int and INTEGER both give whole numbers.
    EXPECT_EQ(GetFicheroVariables()->GetNumVariables(), 6);
    EXPECT_EQ(GetVariableInt("vidas"), 3);
    EXPECT_EQ(GetVariableInt("RAPIDO"), 7);
    // RAPIDO has no range columns, so it takes the 9 of VIDAS above it; the order of rows
    // therefore matters.
    EXPECT_EQ(GetFicheroVariables()->GetVariable("RAPIDO")->iMax, 9)
        << "missing columns repeat the last row's";
    EXPECT_FLOAT_EQ(GetVariableFloat("U_AGUA"), 0.125f);
    EXPECT_FLOAT_EQ(GetVariableFloat("NO_EXISTE"), -1.0f);
    EXPECT_EQ(GetVariableInt("NO_EXISTE"), -1);
    EXPECT_TRUE(GetVariableBool("NIEBLA"));
    // Here "si" does not count as true.
    EXPECT_FALSE(GetVariableBool("LLUVIA"));
    // The value comes as an integer holding the text's address, hence the cast. Inner and trailing
    // spaces belong to the text.
    EXPECT_STREQ(reinterpret_cast<const char*>(GetVariableValor("TITULO")), "Hola  mundo  ");

    // Changed directly in the loaded variable; it reaches the file only through Save.
    GetFicheroVariables()->GetVariable("U_AGUA")->fValor = 0.333f;
    GetFicheroVariables()->Save();
    ASSERT_EQ(LoadVariables("DATA\\VAR.DAT"), 0);
    EXPECT_EQ(GetFicheroVariables()->GetNumVariables(), 6);
    EXPECT_EQ(GetVariableInt("VIDAS"), 3);
    // Saving shortens the fraction, so 0.333 comes back as 0.33.
    EXPECT_FLOAT_EQ(GetVariableFloat("U_AGUA"), 0.33f);
    EXPECT_TRUE(GetVariableBool("NIEBLA"));
    EXPECT_STREQ(reinterpret_cast<const char*>(GetVariableValor("TITULO")), "Hola  mundo  ");

    // A write-protected file is never overwritten, and the developer is told so in a box.
    std::vector<std::string> cajas;
    // The replacement box gets the list through its user pointer and answers at once. It must be
    // taken out again before the list goes out of scope.
    plat::SetFuncionCajaMensaje(
        [](const char* texto, const char* titulo, uint32_t, void* u) {
            static_cast<std::vector<std::string>*>(u)->push_back(std::string(titulo) + "|" + texto);
            return plat::IDOK;
        },
        &cajas);
    plat::SetAtributosFichero((carpeta + "/DATA/VAR.DAT").c_str(), plat::FILE_ATTRIBUTE_READONLY);
    GetFicheroVariables()->GetVariable("VIDAS")->iValor = 5;
    GetFicheroVariables()->Save();
    plat::SetFuncionCajaMensaje(nullptr, nullptr);
    ASSERT_EQ(cajas.size(), 1u);
    EXPECT_EQ(cajas[0], "Atención|El fichero DATA\\VAR.DAT está protegido contra escritura. No puedo guardar "
                        "los cambios");
    ASSERT_EQ(LoadVariables("DATA\\VAR.DAT"), 0);
    // The 5 was only in memory; reloading gives the 3 still in the file.
    EXPECT_EQ(GetVariableInt("VIDAS"), 3);
    gestor.SetAtributos("DATA\\VAR.DAT");

    // A missing file also returns 0, but the former variables are gone: lookups give -1, as for an
    // unknown name.
    ASSERT_EQ(LoadVariables("DATA\\NO_HAY.DAT"), 0);
    EXPECT_EQ(GetVariableFloat("U_AGUA"), -1.0f);
    FreeVariables();
    // After FreeVariables the answer is 0 and no longer -1, so callers can meet either value for a
    // variable that is not there.
    EXPECT_EQ(GetVariableFloat("U_AGUA"), 0.0f);
    EXPECT_EQ(GetVariableValor("TITULO"), 0);
}

} // namespace
