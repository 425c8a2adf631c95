// Documents: text and "BSMB" forms read the same values, the writer's text re-parses, damaged binaries fail.
#include "EntornoFicheros.h"

#include "utils/Etiquetas/CEscritorEtiquetas.h"
#include "utils/Etiquetas/CLecturaEtiquetas.h"
#include "utils/Etiquetas/CLexerEtiquetas.h"
#include "utils/Etiquetas/CNodosBinario.h"
#include "utils/Etiquetas/EscritorBSMB.h"
#include "utils/Geometria/CPoligono2D.h"
#include "utils/LittleEndian.h"

#include <cstring>

namespace {

// Checks that a tag document gives the same answers whether it is loaded from text or from its
// binary form. The fixture's Binario parses a text and encodes it with EscribeBSMB; a test then
// writes those bytes under the temporary folder, sometimes after patching them, and loads them
// back through the parser manager. ComoTexto turns a tree back into text, so that two trees can be
// compared as strings. Documents come from LoadFichero or ParseTexto and go back through Release,
// after which their nodes may no longer be read. Trace lines captured by the base fixture show
// what was reported.
std::string ComoTexto(const CNodoEtiqueta* nodo) {
    CBufferTexto b;
    nodo->WriteTexto(&b);
    return b.GetTexto();
}

// Holds one sample of each shape the getters read: negative and decimal numbers, a quoted text
// with a blank, an empty section, flat lists, nested sections, a vertex list and a list of
// sections. The damage test cuts and corrupts the binary form of this same text, so a new shape
// added here is covered there too.
const char* DOCUMENTO = "[ .ENTERO -12 .REAL 2.5 .NOMBRE \"Soldado raso\" .VACIO [ ] .MUCHOS ( 1 2 3 )"
                        "  .SUB [ .X 4 .NIVEL [ .FONDO fin ] .PAR ( 7 8 ) ]"
                        "  .VERTICES ( ( 0 0 ) ( 1 0 ) ( 1 1 ) ) .LISTA ( [ .A 1 ] [ .A 2 ] ) ]";

class Documentos : public EntornoFicheros {
protected:
    // The text document in binary form, as a file under DATA\.
    std::vector<uint8_t> Binario(const char* texto) {
        // The bytes are a separate vector, so the document can be released before returning. A
        // failed parse is recorded and gives an empty vector. EXPECT is used because the ASSERT
        // macros return without a value and do not compile in a function that returns one.
        CFicheroEtiquetas* doc = parser.ParseTexto(texto, nullptr);
        EXPECT_NE(doc, nullptr);
        std::vector<uint8_t> bsmb;
        if (doc) {
            EXPECT_EQ(EscribeBSMB(doc->GetRaiz(), bsmb), 0);
        }
        parser.Release(doc);
        return bsmb;
    }
};

TEST_F(Documentos, TextAndBinaryFormsReadTheSameValues) {
    Escribe("DATA/DOC.TXT", DOCUMENTO);
    Escribe("DATA/DOC.BIN", Binario(DOCUMENTO));
    // The same expectations run on both forms, and SCOPED_TRACE names the one that failed. The
    // files are written with "/" and asked for with "\", so the loads also pass through the file
    // manager's handling of separators.
    for (const char* nombre : {"DATA\\DOC.TXT", "DATA\\DOC.BIN"}) {
        SCOPED_TRACE(nombre);
        CFicheroEtiquetas* doc = parser.LoadFichero(nombre, nullptr);
        ASSERT_NE(doc, nullptr);
        const CNodoEtiqueta* r = doc->GetRaiz();
        EXPECT_EQ(r->GetInt("ENTERO", 0), -12);
        EXPECT_EQ(r->GetFloat("REAL", 0), 2.5f);
        char texto[64];
        r->GetCadena("NOMBRE", texto, sizeof(texto), "");
        EXPECT_STREQ(texto, "Soldado raso");
        // The empty section has to exist as a node in both forms: its GetHijo is called without a
        // null check, and the null expected is the answer of the inner lookup.
        EXPECT_EQ(r->GetHijo("VACIO")->GetHijo("X"), nullptr);
        float v[3];
        r->GetVector3("MUCHOS", v, 0, 0, 0);
        EXPECT_EQ(v[2], 3.0f);
        const CNodoEtiqueta* sub = r->GetHijo("SUB");
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->GetInt("X", 0), 4);
        EXPECT_STREQ(sub->GetHijo("NIVEL")->GetCadenaPtr("FONDO", ""), "fin");
        int32_t par[2];
        sub->GetParEnteros("PAR", par, 0, 0);
        EXPECT_EQ(par[1], 8);
        // Items count from 0, so item 1 is [ .A 2 ] and item 2, one past the end, answers null.
        EXPECT_EQ(r->GetHijo("LISTA")->GetItem(1)->GetInt("A", 0), 2);
        EXPECT_EQ(r->GetHijo("LISTA")->GetItem(2), nullptr);
        CPoligono2D poligono;
        // GetVertices is called on the section that holds .VERTICES, not on the list itself.
        // Vertex 2 is ( 1 1 ), hence y = 1.
        r->GetVertices(poligono);
        ASSERT_EQ(poligono.GetNum(), 3);
        EXPECT_EQ(poligono[2].y, 1.0f);
        EXPECT_EQ(r->GetInt("NADA", 5), 5);
        parser.Release(doc);
    }
}

TEST_F(Documentos, WriterOutputReparsesToTheSameTree) {
    CEscritorEtiquetas e;
    e.Init();
    e.OpenSeccion();
    e.WriteInt(-3, "ENTERO");
    // The second argument picks the container: 0 opens a section, closed with CloseSeccion, and 1
    // opens a list, closed with CloseLista. Each open needs its matching close for the text to
    // parse again.
    e.OpenBloque("SUB", 0);
    e.WriteFloat(1.5f, "REAL");
    // The 2 is written as it stands, not turned into 1: the expected text below has .SI 2, and
    // reading it as a flag still gives true.
    e.WriteBool(2, "SI");
    e.WriteCadena("dos palabras", "TEXTO");
    e.CloseSeccion();
    e.OpenBloque("LISTA", 1);
    // A null tag writes a bare value, which is what a list item needs.
    e.WriteValor("uno", nullptr);
    e.WriteInt(2, nullptr);
    e.CloseLista();
    e.CloseSeccion();
    CFicheroEtiquetas* escrito = parser.ParseTexto(e.GetTexto(), nullptr);
    ASSERT_NE(escrito, nullptr) << e.GetTexto();
    // Both sides go through the parser and back to text, so line breaks and indentation do not
    // count. The values do, which is why 1.5 is spelled here with the writer's six decimals.
    CFicheroEtiquetas* esperado = parser.ParseTexto(
        "[ .ENTERO -3 .SUB [ .REAL 1.500000 .SI 2 .TEXTO \"dos palabras\" ] .LISTA ( uno 2 ) ]", nullptr);
    EXPECT_EQ(ComoTexto(escrito->GetRaiz()), ComoTexto(esperado->GetRaiz()));
    EXPECT_TRUE(escrito->GetRaiz()->GetHijo("SUB")->GetBool("SI", false));
    parser.Release(escrito);
    parser.Release(esperado);

    // Init restarts the writer, so the exact text compared below begins at its first bracket.
    e.Init();
    e.OpenSeccion();
    e.WriteInt(1, "A");
    e.OpenBloque("B", 0);
    e.WriteFloat(2, "C");
    e.CloseSeccion();
    e.CloseSeccion();
    // One close more than there were opens: the bracket is still written, at the left margin, and
    // the depth stays at 0 instead of going to -1.
    e.CloseSeccion();
    EXPECT_STREQ(e.GetTexto(), "[\r\n  .A 1\r\n  .B\r\n  [\r\n    .C 2.000000\r\n  ]\r\n]\r\n]\r\n");
    EXPECT_EQ(e.GetProfundidad(), 0);

    // Each line is ".L " (3), the 3000 letters and "\r\n" (2), 3005 characters with no indentation
    // at depth 0. Twenty of them make 60100, so the buffer has to grow without losing any.
    e.Init();
    std::string largo(3000, 'x');
    for (int i = 0; i < 20; ++i)
        e.WriteValor(largo.c_str(), "L");
    EXPECT_EQ(strlen(e.GetTexto()), 20 * (3000 + 5u));
    e.Init();
    // Unlike WriteValor above, WriteCadena has a limit, and the opening quote counts towards it: 1
    // + 1022 letters = 1023, followed by the line break.
    e.WriteCadena(std::string(1100, 'y').c_str(), nullptr);
    EXPECT_EQ(std::string(e.GetTexto()), "\"" + std::string(1022, 'y') + "\r\n") << "cut to 1023 characters";
}

TEST_F(Documentos, BinaryFormKeepsItsOwnRules) {
    // A lone number; a text never reads as true; the first of two equal tags wins.
    std::vector<uint8_t> numero = {'B', 'S', 'M', 'B', 1, 0, 0, 0, 'N', 0, 0, 0};
    // The 12 bytes so far are the mark, a node count of 1 and the node's type. The resize adds
    // four bytes for its value, at offset 12, and six zero words, 40 bytes altogether.
    numero.resize(numero.size() + 4 + 6 * 4, 0);
    le::StoreF32(numero.data() + 12, 3.5f);
    Escribe("N.BIN", numero);
    CFicheroEtiquetas* doc = parser.LoadFichero("N.BIN", nullptr);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetRaiz()->ToFloat(), 3.5f);
    // The conversion to integer drops the fraction: 3.5 gives 3, not 4.
    EXPECT_EQ(doc->GetRaiz()->ToInt(), 3);
    parser.Release(doc);

    // The text parser refuses a repeated tag, so two equal tags can only be had by patching the
    // bytes afterwards. "A\0B" becomes "A\0A", the same length, and no offset moves.
    std::vector<uint8_t> dos = Binario("[ .A \"7 enanos\" .B x ]");
    // Rename tag B to A in the name pool.
    auto pos = std::search(dos.begin(), dos.end(), std::begin("A\0B"), std::end("A\0B") - 1);
    ASSERT_NE(pos, dos.end());
    pos[2] = 'A';
    Escribe("D.BIN", dos);
    doc = parser.LoadFichero("D.BIN", nullptr);
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(doc->GetRaiz()->GetCadenaPtr("A", nullptr), "7 enanos");
    // The number is taken from the leading digits of "7 enanos". The flag below is false in spite
    // of that 7, and the default of true shows that the answer came from the node.
    EXPECT_EQ(doc->GetRaiz()->GetInt("A", 0), 7);
    EXPECT_FALSE(doc->GetRaiz()->GetBool("A", true));
    parser.Release(doc);

    // A text node that no loaded document holds reads as empty or zero, and copies an empty name.
    CNodoCadenaBinario suelto;
    suelto.SetDatoBinario(0);
    char nombre[32];
    // The buffer is filled with letters so that the empty name can only come from a terminator
    // that CopyNombre32 wrote.
    memset(nombre, 'z', sizeof(nombre));
    suelto.CopyNombre32(nombre);
    EXPECT_STREQ(nombre, "");
    EXPECT_STREQ(suelto.ToCadenaPtr(), "");
    EXPECT_EQ(suelto.ToInt(), 0);
}

TEST_F(Documentos, SlotsAndLastUsedDocument) {
    Escribe("B.BIN", Binario("[ .A 1 ]"));
    std::vector<CFicheroEtiquetas*> docs;
    // Takes every slot with separate loads of the same file. There are six, as the releases at the
    // end show: 3, 4, then 0, 1, 2 and 5.
    for (int i = 0; i < MAX_DOCUMENTOS_PARSER; ++i)
        docs.push_back(parser.LoadFichero("B.BIN", nullptr));
    for (CFicheroEtiquetas* d : docs)
        ASSERT_NE(d, nullptr);
    EXPECT_EQ(parser.FindDocumento(docs[3]->GetRaiz()), docs[3]);

    // A seventh binary document could never find its tables: refused and reported.
    EXPECT_EQ(parser.LoadFichero("B.BIN", nullptr), nullptr);
    EXPECT_TRUE(TrazaContiene("documento binario"));
    CFicheroEtiquetas* texto = parser.ParseTexto("[ .A 1 ]", nullptr);
    ASSERT_NE(texto, nullptr) << "a text document needs no slot";
    EXPECT_EQ(texto->GetRaiz()->GetInt("A", 0), 1);
    parser.Release(texto);

    // docs[3] was the last document looked up. Once it is gone, a search for the root of docs[4]
    // must answer docs[4] and not the earlier result.
    parser.Release(docs[3]);
    const CNodoEtiqueta* raiz = docs[4]->GetRaiz();
    EXPECT_EQ(parser.FindDocumento(raiz), docs[4]);
    parser.Release(docs[4]);
    EXPECT_EQ(parser.FindDocumento(raiz), nullptr) << "a released document is never found";
    parser.Release(nullptr);
    for (int i : {0, 1, 2, 5})
        parser.Release(docs[size_t(i)]);
}

TEST_F(Documentos, IncludeHelpers) {
    Escribe("DATA/SUB/PIEZA.TXT", "[ .X 9 ]");
    CFicheroEtiquetas* doc =
        parser.ParseTexto("[ .PIEZA [ .X 1 ] .FICHERO PIEZA.TXT .MAL NADA.TXT ]", nullptr);
    ASSERT_NE(doc, nullptr);
    CNodoEtiqueta* nodo = nullptr;
    CFicheroEtiquetas* incluido = nullptr;
    // The key FICHERO names a file that loads, so its root (X = 9) wins over the inline child (X =
    // 1) and the call answers true. The node belongs to the included document, which the caller
    // releases after its last read of the node.
    EXPECT_TRUE(GetHijoOFichero(doc->GetRaiz(), "PIEZA", "FICHERO", "DATA\\SUB\\", &nodo, &incluido));
    ASSERT_NE(incluido, nullptr);
    EXPECT_EQ(nodo->GetInt("X", 0), 9);
    parser.Release(incluido);
    // .MAL names a file that does not exist, so the inline child is given and the call answers
    // false. The document pointer must come back null: it still held the one just released.
    EXPECT_FALSE(GetHijoOFichero(doc->GetRaiz(), "PIEZA", "MAL", "DATA\\SUB\\", &nodo, &incluido));
    EXPECT_EQ(nodo->GetInt("X", 0), 1);
    EXPECT_EQ(incluido, nullptr);
    // Without a place for the document the file's root could not outlive the call: the inline child stays.
    EXPECT_FALSE(GetHijoOFichero(doc->GetRaiz(), "PIEZA", "FICHERO", "DATA\\SUB\\", &nodo, nullptr));
    EXPECT_EQ(nodo->GetInt("X", 0), 1);

    CFicheroEtiquetas* otro = parser.ParseTexto("[ .X 2 ]", nullptr);
    const CNodoEtiqueta* base = doc->GetRaiz()->GetHijo("PIEZA");
    // The overriding section wins when it has the key (2 over 1). A null override leaves the
    // base's child, and two nulls give null.
    EXPECT_EQ(GetHijoSobrescrito(base, otro->GetRaiz(), "X")->ToInt(), 2);
    EXPECT_EQ(GetHijoSobrescrito(base, nullptr, "X")->ToInt(), 1);
    EXPECT_EQ(GetHijoSobrescrito(nullptr, nullptr, "X"), nullptr);
    parser.Release(otro);
    parser.Release(doc);
}

TEST_F(Documentos, DamagedBinaryDocumentsFailCleanly) {
    std::vector<uint8_t> bueno = Binario(DOCUMENTO);
    ASSERT_FALSE(bueno.empty());
    // Every truncation fails: each table and pool is checked against what is left of the file.
    for (size_t n = 4; n < bueno.size(); ++n) {
        CFicheroEtiquetasBinario doc;
        ASSERT_NE(doc.Read(bueno.data(), n), 0) << n;
    }
    // Any single corrupted word of the tables either fails or still gives a document that answers safely.
    uint32_t nNodos = le::Load32(bueno.data() + 4);
    for (size_t off = 4; off + 4 <= bueno.size(); off += 4) {
        // The values are -1 or the largest unsigned number, the largest signed one, the first node
        // index out of range, and a moderate number. Multiplied by a record size, the first two
        // overflow 32 bits.
        for (uint32_t valor : {0xFFFFFFFFu, 0x7FFFFFFFu, nNodos, 1000u}) {
            std::vector<uint8_t> malo = bueno;
            le::Store32(malo.data() + off, valor);
            Escribe("C.BIN", malo);
            CFicheroEtiquetas* doc = parser.LoadFichero("C.BIN", nullptr);
            // Being refused is a good result here. When the document loads, the calls below check
            // no values; they only have to return. GetHijo is tested before use because the damage
            // may have removed the child.
            if (!doc) continue;
            const CNodoEtiqueta* r = doc->GetRaiz();
            r->Dump(0, false);
            r->GetHijo("SUB") && r->GetHijo("SUB")->GetInt("X", 0);
            r->GetHijo("LISTA") && r->GetHijo("LISTA")->GetItem(1);
            // Eight bytes are fewer than "Soldado raso" needs, so the copy has to be cut as well.
            char texto[8];
            r->GetCadena("NOMBRE", texto, sizeof(texto), "");
            parser.Release(doc);
        }
    }
    // Pools must end in their terminator.
    std::vector<uint8_t> sinFin = bueno;
    sinFin.back() = 'x';
    CFicheroEtiquetasBinario doc;
    EXPECT_NE(doc.Read(sinFin.data(), sinFin.size()), 0);
    EXPECT_TRUE(TrazaContiene("sin terminar"));
    std::vector<uint8_t> tipoRaro = bueno;
    // Offset 8 is the type word of the first node, after the mark and the count. The same document
    // object is read again after its earlier failure.
    le::Store32(tipoRaro.data() + 8, 'Q');
    EXPECT_NE(doc.Read(tipoRaro.data(), tipoRaro.size()), 0);

    // Five bytes: the mark and one byte of a count that needs four.
    Escribe("MAL.BIN", std::string("BSMB\x05"));
    EXPECT_EQ(parser.LoadFichero("MAL.BIN", nullptr), nullptr);
    Escribe("TEXTO.TXT", std::string("BSMB [ .A 1 ]"));
    EXPECT_EQ(parser.LoadFichero("TEXTO.TXT", nullptr), nullptr) << "BSMB at the start means binary";
    EXPECT_EQ(parser.LoadFichero("NO_EXISTE.TXT", nullptr), nullptr);
}

} // namespace

// A list or a section where a text belongs: the text getters answer their default (never a null text),
// and the reading of the file names the first such key, in both forms of the document. Where a number
// or a flag belongs, the getters convert the container as any node (0, false), report it and leave
// the reading whole.
TEST_F(Documentos, ATextKeyOfTheWrongKindFailsTheReadingOfItsFileANumberOneOnlyReadsZero) {
    // VAR is an empty list, SEC a section, and the second item of LISTA a list: three containers
    // that are asked for as texts below. BIEN and N are of the right kind.
    const char* texto = "[ .BIEN hola .VAR ( ) .SEC [ .X 1 ] .N 3 .LISTA ( a ( b ) ) ]";
    Escribe("T.DAT", texto);
    Escribe("T.BIN", Binario(texto));
    for (const char* fichero : {"T.DAT", "T.BIN"}) {
        SCOPED_TRACE(fichero);
        CFicheroEtiquetas* doc = parser.LoadFichero(fichero, nullptr);
        ASSERT_NE(doc, nullptr);
        const CNodoEtiqueta* r = doc->GetRaiz();
        {
            // The reading is open for as long as this object lives, and the getters note their
            // wrong keys in it. The inner block closes it before the last check, which needs no
            // reading open.
            CLecturaEtiquetas lectura(fichero);
            EXPECT_STREQ(r->GetCadenaPtr("BIEN", ""), "hola");
            EXPECT_EQ(r->GetInt("N", 0), 3);
            EXPECT_EQ(lectura.Resultado("Prueba"), 0);

            trazas.clear();
            EXPECT_EQ(r->GetInt("SEC", 5), 0);
            EXPECT_FALSE(r->GetBool("VAR", true));
            // Starts at 1 because the getter writes 0 when the key exists; an untouched variable
            // would fail the check.
            int32_t hay = 1;
            EXPECT_FLOAT_EQ(r->GetFloatConAviso("VAR", &hay, 2.5f), 0.0f);
            EXPECT_EQ(hay, 0) << "the key is there";
            EXPECT_TRUE(TrazaContiene("SEC"));
            EXPECT_FALSE(lectura.HayError()) << "a number of the wrong kind spoils no reading";

            EXPECT_STREQ(r->GetCadenaPtr("VAR", "defecto"), "defecto");
            // The caller's default is returned as given, so a null default comes back as null.
            EXPECT_EQ(r->GetCadenaPtr("VAR", nullptr), nullptr);
            char buffer[8] = "zzz";
            r->GetCadena("SEC", buffer, sizeof(buffer), "d");
            EXPECT_STREQ(buffer, "d");
            int32_t aviso = 0;
            char corto[8];
            r->GetCadenaConAviso("VAR", corto, sizeof corto, &aviso, "d");
            EXPECT_EQ(aviso, 1);
            EXPECT_STREQ(TextoEtiqueta(r->GetHijo("LISTA")->GetItem(0), "LISTA"), "a");
            // SEC was also read as a text, after VAR, and does not replace it. Its earlier reading
            // as a number left no note.
            EXPECT_EQ(lectura.GetClave(), "VAR") << "the first key of the wrong kind is the one named";
            {
                // A file read while another is open keeps its own notes.
                CLecturaEtiquetas interior("OTRO.DAT");
                EXPECT_STREQ(TextoEtiqueta(r->GetHijo("LISTA")->GetItem(1), "LISTA"), "");
                EXPECT_EQ(interior.GetClave(), "LISTA");
            }
            EXPECT_EQ(lectura.GetClave(), "VAR");
            trazas.clear();
            // Resultado answers 1 once a key has been noted and writes a single trace line with
            // both the file and the key. The ASSERT on the count protects the reads of trazas[0].
            EXPECT_EQ(lectura.Resultado("Prueba"), 1);
            ASSERT_EQ(trazas.size(), 1u);
            EXPECT_NE(trazas[0].find(fichero), std::string::npos) << trazas[0];
            EXPECT_NE(trazas[0].find("VAR"), std::string::npos) << trazas[0];
        }
        // With no reading open the getter still answers its default, and says so on the trace.
        trazas.clear();
        EXPECT_STREQ(r->GetCadenaPtr("SEC", ""), "");
        EXPECT_TRUE(TrazaContiene("SEC"));
        parser.Release(doc);
    }
}
