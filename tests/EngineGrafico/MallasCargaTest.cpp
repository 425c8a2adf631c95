// Model files and what is derived from them: the cube's nodes, corners and adjacency, shared materials,
// malformed files refused, face records, material pages and the material list.
#include "MallasPrueba.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>
#include <fstream>
#include <functional>
#include <sstream>

#include "EngineGrafico/Mallas/CCaraMalla.h"
#include "EngineGrafico/Mallas/CDatosMalla.h"
#include "EngineGrafico/Mallas/CPaginaMateriales.h"

namespace {

// Demo models are encoded to bytes, loaded through CargaModelo, and compared with what the loader
// should derive: reversed faces, unique corners, neighbours, normals and materials. Models share
// one material list, so several tests depend on which models are alive and on the order in which
// they are freed. Refused files are made by editing either the model description or its encoded
// bytes. The last tests use the face reader, the page packer and the material list directly,
// without a model.
class Mallas : public MallasPrueba {};

TEST_F(Mallas, ElCuboCargaNodosEsquinasYAdyacencia) {
    CModeloABI m;
    ASSERT_EQ(0, CargaModelo(m, ModeloDemo("CUBO")));
    const CDatosMalla& d = *m.malla.GetDatos();
    ASSERT_EQ(2u, d.GetNumNodos());
    EXPECT_EQ(1, d.FindNodo("tapa"));
    EXPECT_EQ(-1, d.FindNodo("PIE"));
    EXPECT_EQ(1, d.FindMalla("SIMPLIFICADA"));
    EXPECT_EQ(0, d.GetNodo(1).padre);
    EXPECT_FLOAT_EQ(16.0f, d.GetNodo(1).reposo[2]);
    const CSubMalla& cubo = d.GetSubMalla(0);
    ASSERT_EQ(6u, cubo.caras.size());
    // One begin and end pair per node: vertices 0 to 3 belong to node 0 and 4 to 7 to node 1.
    EXPECT_EQ((std::vector<uint32_t>{0, 4, 4, 8}), cubo.rangos);
    // The file's corners a, b, c, d are held as d, c, b, a: the bottom face 1 2 3 0 becomes 0 3 2 1.
    const CCaraMalla& base = cubo.caras[0];
    EXPECT_EQ((std::vector<int16_t>{0, 3, 2, 1}), std::vector<int16_t>(base.indices, base.indices + 4));
    EXPECT_FLOAT_EQ(1.0f, base.coordenadas[2]); // vertex 3 had (1, 0)
    EXPECT_FLOAT_EQ(0.0f, base.coordenadas[3]);
    // A texel coordinate is the file's value times 16 x 63, plus 32768. Zero gives just the 32768,
    // and 4096 gives 4161536, which is 63.5 x 65536.
    EXPECT_FLOAT_EQ(32768.0f, base.texels[1]);
    EXPECT_FLOAT_EQ(4096.0f * 16 * 63 + 32768.0f, base.texels[2]);
    // Unique corners: each of the 18 corners 0-2 maps to one of its own vertex with the same coordinates.
    ASSERT_EQ(18u, cubo.mapaEsquinas.size());
    // The map has three entries per face, so a quad's fourth corner is not in it: 6 x 3 = 18.
    for (uint32_t f = 0; f < 6; ++f)
        for (uint32_t k = 0; k < 3; ++k) {
            const uint16_t u = cubo.mapaEsquinas[3 * f + k];
            EXPECT_EQ(uint16_t(cubo.caras[f].indices[k]), cubo.verticesUnicos[u]);
            // Corners with nearly equal coordinates may be merged, so a corner can differ slightly
            // from the unique one that stands for it.
            EXPECT_NEAR(cubo.caras[f].coordenadas[2 * k], cubo.coordenadasUnicas[2 * u], 1.0f / 64);
        }
    // A smaller count shows that faces really share corners; a map with 18 separate entries would
    // pass the loop above.
    EXPECT_LT(cubo.verticesUnicos.size(), 18u);
    // Adjacency looks at edges 0-1, 1-2 and 2-0 only: a quad's 2-0 is its diagonal, never shared, and a
    // neighbour found holds the edge the other way round.
    for (uint32_t f = 0; f < 6; ++f) {
        EXPECT_EQ(-1, cubo.adyacencia[3 * f + 2]);
        for (uint32_t k = 0; k < 2; ++k) {
            const int16_t g = cubo.adyacencia[3 * f + k];
            // In the quad cube an edge can lack a neighbour, because the other face may hold it as
            // one of the two edges that are not searched.
            if (g < 0) continue;
            // k stops at 1 here, so k + 1 needs no wrap; the triangle loop below reaches 2 and
            // wraps to corner 0.
            const int16_t a = cubo.caras[f].indices[k], b = cubo.caras[f].indices[k + 1];
            bool inversa = false;
            // Neighbours wound the same way run along their common edge in opposite directions, so
            // b must be followed by a.
            for (uint32_t j = 0; j < 3; ++j)
                inversa |= cubo.caras[g].indices[j] == b && cubo.caras[g].indices[(j + 1) % 3] == a;
            EXPECT_TRUE(inversa);
        }
    }
    // Triangles only: the closed cube finds a neighbour across every edge, mutually.
    CModeloABI t;
    ASSERT_EQ(0, CargaModelo(t, ModeloDemo("CUBOTRI")));
    const CSubMalla& tri = t.malla.GetDatos()->GetSubMalla(0);
    EXPECT_TRUE(t.malla.GetDatos()->IsSoloTriangulos());
    for (uint32_t f = 0; f < tri.caras.size(); ++f)
        for (uint32_t k = 0; k < 3; ++k) {
            const int16_t g = tri.adyacencia[3 * f + k];
            // This must stop the test on -1, because g is used as an index just below.
            ASSERT_GE(g, 0);
            const int16_t a = tri.caras[f].indices[k], b = tri.caras[f].indices[(k + 1) % 3];
            bool inversa = false;
            for (uint32_t j = 0; j < 3; ++j)
                inversa |= tri.caras[g].indices[j] == b && tri.caras[g].indices[(j + 1) % 3] == a;
            EXPECT_TRUE(inversa);
        }
    // Normals of the bottom vertices point down and out.
    EXPECT_LT(cubo.normales[2], 0.0f);
}

TEST_F(Mallas, EsquinasUnicasConCoordenadasCercanas) {
    // The two distances lie on either side of 1/64, about 0.0156: the first pair of corners merges
    // and the second stays apart.
    for (float separacion : {0.0100f, 0.0200f}) {
        modeloabi::Modelo m = DescripcionDemo("CUBO");
        m.submallas.resize(1);
        modeloabi::SubMalla& s = m.submallas[0];
        s.caras.clear();
        // Coordinates are stored in 4096ths, so 0.01 becomes 41 and 0.02 becomes 82.
        const int16_t a = 0, b = int16_t(std::lround(separacion * 4096));
        s.caras.push_back(modeloabi::Cara{0, {{0, a, 0}, {1, 4096, 0}, {5, 4096, 4096}}});
        s.caras.push_back(modeloabi::Cara{0, {{0, b, 0}, {4, 0, 4096}, {5, 4096, 4096}}});
        CModeloABI modelo;
        ASSERT_EQ(0, CargaModelo(modelo, modeloabi::Escribe(m)));
        const CSubMalla& sub = modelo.malla.GetDatos()->GetSubMalla(0);
        // The faces share vertices 0 and 5. Vertex 5 has equal coordinates in both and counts
        // once; vertex 0 counts once or twice depending on the distance. With vertices 1 and 4
        // that makes 4 or 5.
        EXPECT_EQ(separacion < 0.015f ? 4u : 5u, sub.verticesUnicos.size()) << separacion;
        GetMaterialesCompartidos().Free();
    }
}

// The tool's disc line: one flat face of the asked sides on the ellipse, facing up; a side count the
// loader cannot take is refused at the line.
TEST_F(Mallas, ElDiscoEsUnaCaraPlanaQueMiraArriba) {
    std::ifstream f(std::string(ZELMAR_FIXTURES) + "/../../demo/fuentes/ABI/CUBO.txt");
    std::stringstream texto;
    texto << f.rdbuf();
    // Two sides enclose no area and 33 are more than the tool accepts; the 12 used below are
    // within its limits.
    for (const char* lados : {"2", "33"}) {
        modeloabi::Modelo m;
        std::string error;
        EXPECT_FALSE(modeloabi::Parse(texto.str() + "DISCO 1 0 0 16.5 4 3 " + lados + " 0\n", m, error));
        // The message must name the order at fault, so whoever wrote the source can find the line.
        EXPECT_NE(std::string::npos, error.find("DISCO")) << error;
    }
    modeloabi::Modelo m;
    std::string error;
    // The disc has its centre at (1, 2), height 16.5, half-axes 4 and 3, and 12 sides.
    ASSERT_TRUE(modeloabi::Parse(texto.str() + "DISCO 1 1 2 16.5 4 3 12 0\n", m, error)) << error;
    CModeloABI modelo;
    ASSERT_EQ(0, CargaModelo(modelo, modeloabi::Escribe(m)));
    const CSubMalla& sub = modelo.malla.GetDatos()->GetSubMalla(1);
    // The disc line came last in the text, so its face is the last of the submesh.
    const CCaraMalla& disco = sub.caras.back();
    ASSERT_EQ(12u, disco.numEsquinas);
    for (uint32_t k = 0; k < disco.numEsquinas; ++k) {
        const float* p = &sub.posiciones[3 * size_t(disco.indices[k])];
        // A point on the ellipse satisfies ((x - 1) / 4)² + ((y - 2) / 3)² = 1.
        EXPECT_NEAR(1.0f, std::pow((p[0] - 1) / 4, 2.0f) + std::pow((p[1] - 2) / 3, 2.0f), 1e-4f);
        EXPECT_FLOAT_EQ(16.5f, p[2]);
        // The size is checked before the normal is read, because an index past the end would be
        // undefined behaviour.
        ASSERT_GE(sub.normales.size(), 3 * size_t(disco.indices[k]) + 3);
        EXPECT_GT(sub.normales[3 * size_t(disco.indices[k]) + 2], 0.9f) << "corner " << k;
    }
}

TEST_F(Mallas, UnMaterialIgualSeComparteSinLeerPixels) {
    CModeloABI cubo, piramide, corto;
    ASSERT_EQ(0, CargaModelo(cubo, ModeloDemo("CUBO")));
    ASSERT_EQ(0, CargaModelo(piramide, ModeloDemo("PIRAMIDE")));
    ASSERT_EQ(0, CargaModelo(corto, ModeloDemo("CUBOCORTO")));
    CGestorMateriales& lista = GetMaterialesCompartidos();
    // A model's table holds indexes into the shared list, so a material is reached in two steps.
    const CMaterial* a = lista.GetMaterial(cubo.malla.GetTablaMateriales()[0]);
    const CMaterial* b = lista.GetMaterial(piramide.malla.GetTablaMateriales()[0]);
    const CMaterial* c = lista.GetMaterial(corto.malla.GetTablaMateriales()[0]);
    ASSERT_TRUE(a && b && c);
    // Sharing is by pointer and not by entry: each model keeps its own CMaterial, and two of them
    // point at the same pixels and palette.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->pixels, b->pixels);
    EXPECT_EQ(a->paleta, b->paleta);
    EXPECT_EQ(a->pixels, c->pixels); // the short record takes the loaded material's pixels
    // Three models fit in one page because the pixels were placed once.
    EXPECT_EQ(1u, lista.GetNumPaginas());
    // The key-colour model's material carries the transparency flag from the header.
    CModeloABI clave;
    ASSERT_EQ(0, CargaModelo(clave, ModeloDemo("CUBOCLAVE")));
    EXPECT_TRUE(lista.GetMaterial(clave.malla.GetTablaMateriales()[0])->flags & MATERIAL_CLAVE_0);
    // The list goes when the last mesh data goes.
    cubo.Free();
    piramide.Free();
    corto.Free();
    // One model is still alive at this point, so freeing the other three must leave the list
    // standing.
    EXPECT_TRUE(lista.IsInicializado());
    clave.Free();
    EXPECT_FALSE(lista.IsInicializado());
}

// A model read again after it went, while another keeps the shared list, takes back the slots it left
// with their pixels' place; a slot still in use is not given, nor is one of another name.
TEST_F(Mallas, UnModeloQueVuelveRecuperaSusMaterialesSinCrecerLaLista) {
    CGestorMateriales& lista = GetMaterialesCompartidos();
    CModeloABI vivo, cubo, piramide;
    // This model is never freed inside the test. Without it, freeing the other two would take the
    // whole list down and there would be no slots to recover.
    ASSERT_EQ(0, CargaModelo(vivo, ModeloDemo("CUBOCLAVE")));
    ASSERT_EQ(0, CargaModelo(cubo, ModeloDemo("CUBO")));
    ASSERT_EQ(0, CargaModelo(piramide, ModeloDemo("PIRAMIDE")));
    const int32_t a = cubo.malla.GetTablaMateriales()[0], b = piramide.malla.GetTablaMateriales()[0];
    // These are copies, since the entries are rewritten when the models go and return. The pixel
    // pointers in them serve as the addresses to compare with later.
    const CMaterial ma = *lista.GetMaterial(a), mb = *lista.GetMaterial(b);
    std::vector<uint8_t> filas;
    // Page rows are 256 bytes apart whatever the material's width, so the pixels are gathered row
    // by row into a tight block.
    for (uint32_t f = 0; f < ma.alto; ++f)
        filas.insert(filas.end(), ma.pixels + f * 256, ma.pixels + f * 256 + ma.ancho);
    {
        CModeloABI otro;
        ASSERT_EQ(0, CargaModelo(otro, ModeloDemo("CUBO")));
        EXPECT_NE(a, otro.malla.GetTablaMateriales()[0]) << "the first cube still uses its slot";
    }
    // Counted after the extra cube has come and gone, so the reloads below are held to the size
    // the list had by then.
    const uint32_t n = lista.GetNumMateriales();
    const size_t paginas = lista.GetNumPaginas();
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        // Both models go before either returns, so no live material is left to lend the pixels
        // they shared.
        cubo.Free();
        piramide.Free();
        if (vuelta == 1) lista.ToggleTiling(); // the pixels are written over where the strips keep them
        // The cube is loaded first, as it was originally, and the pyramid then borrows from it
        // again.
        ASSERT_EQ(0, CargaModelo(cubo, ModeloDemo("CUBO")));
        ASSERT_EQ(0, CargaModelo(piramide, ModeloDemo("PIRAMIDE")));
        ASSERT_EQ(a, cubo.malla.GetTablaMateriales()[0]) << vuelta;
        ASSERT_EQ(b, piramide.malla.GetTablaMateriales()[0]) << vuelta;
        const CMaterial* ca = lista.GetMaterial(a);
        const CMaterial* cb = lista.GetMaterial(b);
        EXPECT_EQ(cb->pixels, ca->pixels) << "the pyramid still shares the cube's";
        EXPECT_EQ(cb->paleta, ca->paleta);
        EXPECT_EQ(ma.propietario, ca->propietario);
        EXPECT_EQ(mb.propietario, cb->propietario);
        EXPECT_EQ(n, lista.GetNumMateriales());
        EXPECT_EQ(paginas, lista.GetNumPaginas());
        // In the second round the list is in strips and the pixels sit at another address, so the
        // original pointer is compared only in the first.
        if (vuelta == 0) {
            EXPECT_EQ(ma.pixels, ca->pixels);
            EXPECT_EQ(0, memcmp(ma.paleta->GetColores(), ca->paleta->GetColores(), 768));
        }
    }
    lista.ToggleTiling();
    ASSERT_EQ(ma.pixels, lista.GetMaterial(a)->pixels) << "back from the strips where it was";
    // The rows written while the list was in strips must read back in the plain layout exactly as
    // they were saved.
    for (uint32_t f = 0; f < ma.alto; ++f)
        ASSERT_EQ(0, memcmp(filas.data() + f * ma.ancho, ma.pixels + f * 256, ma.ancho)) << "row " << f;
}

// A loaded material of the same size and key lends a later one its pixels and palette: across the demo's
// models, materials that meet so must be the same texture, or one model shows in another's colours.
TEST(MaterialesDemo, EqualSizeAndKeyAreOneTexture) {
    struct Visto {
        std::string donde;
        std::vector<uint8_t> pixels, paleta;
    };
    // The key is width, height and clave, the values that must not coincide for two different
    // textures.
    std::map<std::tuple<uint32_t, uint32_t, uint32_t>, Visto> vistos;
    const std::filesystem::path carpeta = std::filesystem::path(ZELMAR_FIXTURES) / "../../demo/fuentes/ABI";
    size_t modelos = 0;
    for (const auto& entrada : std::filesystem::directory_iterator(carpeta)) {
        if (entrada.path().extension() != ".txt") continue;
        ++modelos;
        const std::string nombre = entrada.path().stem().string();
        for (const modeloabi::Material& m : DescripcionDemo(nombre.c_str()).materiales) {
            const std::string donde = nombre + " " + m.nombre;
            // try_emplace leaves an existing entry alone, so each later material is compared with
            // the first one seen under its key. Equality is transitive, so the order in which the
            // directory is read does not change the verdict.
            const auto [it, nuevo] =
                vistos.try_emplace({m.ancho, m.alto, m.clave}, Visto{donde, m.pixels, m.paleta});
            if (nuevo) continue;
            EXPECT_TRUE(it->second.pixels == m.pixels && it->second.paleta == m.paleta)
                << donde << " would take the pixels of " << it->second.donde;
        }
    }
    // An empty or misplaced folder would otherwise pass with nothing compared.
    EXPECT_GT(modelos, 30u);
}

TEST_F(Mallas, LosFicherosMalFormadosSeRechazanConUnMensaje) {
    const std::vector<uint8_t> bueno = ModeloDemo("CUBO");
    // Builds a faulty file by changing the description and encoding it again, so sizes and offsets
    // stay consistent and only the intended rule is broken. The other cases patch encoded bytes
    // directly.
    auto con = [&](const std::function<void(modeloabi::Modelo&)>& cambio) {
        modeloabi::Modelo m = DescripcionDemo("CUBO");
        cambio(m);
        return modeloabi::Escribe(m);
    };
    // Nodes start after the 40-byte header and one material record of 812 bytes, at byte 852. Each
    // node takes 52 bytes, so the first submesh record follows at posNodos + 2 x 52.
    const size_t posNodos = 40 + 812;
    struct Caso {
        const char* que;
        std::vector<uint8_t> bytes;
    } casos[] = {
        {"short header", std::vector<uint8_t>(bueno.begin(), bueno.begin() + 30)},
        {"truncated", std::vector<uint8_t>(bueno.begin(), bueno.end() - 5)},
        {"version",
         [&] {
             auto b = bueno;
             b[7] = '2';
             return b;
         }()},
        {"65 nodes",
         [&] {
             auto b = bueno;
             le::Store16(&b[18], 65);
             return b;
         }()},
        {"parent after child",
         [&] {
             // Node 0 names node 1 as its parent, which breaks the rule that a parent comes before
             // its children.
             auto b = bueno;
             le::Store32(&b[posNodos], 1);
             return b;
         }()},
        {"two-corner face", con([](modeloabi::Modelo& m) { m.submallas[0].caras[0].esquinas.resize(2); })},
        {"vertex out of range",
         con([](modeloabi::Modelo& m) { m.submallas[0].caras[1].esquinas[0].vertice = 8; })},
        {"material out of range", con([](modeloabi::Modelo& m) { m.submallas[0].caras[1].material = 1; })},
        {"corner count",
         [&] {
             auto b = bueno;
             le::Store16(&b[posNodos + 2 * 52 + 4], 25);
             return b;
         }()},
        {"block offset",
         [&] {
             auto b = bueno;
             le::Store32(&b[posNodos + 2 * 52 + 38], 0x7fffff00);
             return b;
         }()},
        {"pixel offset",
         [&] {
             // The last four bytes of the material record hold its pixel offset. A value this
             // close to the 32-bit limit would wrap round if a size were added to it in 32 bits.
             auto b = bueno;
             le::Store32(&b[40 + 808], 0xfffffff0);
             return b;
         }()},
        {"track past keys",
         [&] {
             // The header's count is lowered by two while the tracks stay as they were, so they
             // reach beyond the keys the header allows.
             auto b = bueno;
             le::Store32(&b[36], le::Load32(&b[36]) - 2);
             return b;
         }()},
        {"times backwards", con([](modeloabi::Modelo& m) {
             // The first key gets time 9 and the second time 0, so time runs backwards within the
             // track.
             m.animaciones[0].pistas[0].pos[1].t = 0;
             m.animaciones[0].pistas[0].pos[0].t = 9;
         })},
    };
    for (auto& c : casos) {
        CCapturaTraza traza;
        CModeloABI m;
        // A refusal has three parts: the return value 1, a message in the trace, and no mesh data
        // left in the model.
        EXPECT_EQ(1, CargaModelo(m, c.bytes)) << c.que;
        EXPECT_FALSE(traza.texto.empty()) << c.que;
        EXPECT_EQ(nullptr, m.malla.GetDatos()) << c.que;
        // Emptying the shared list keeps one case's materials from affecting the next.
        GetMaterialesCompartidos().Free();
    }
    // The unedited file must still load after all the refusals.
    CModeloABI m;
    EXPECT_EQ(0, CargaModelo(m, bueno));
}

TEST(LectorCara, EsquinasInvertidasCoordenadasYErrores) {
    CAlmacenEsquinas almacen;
    ASSERT_EQ(0, almacen.Create(6));
    CCaraMalla cara{};
    CLectorCara lector;
    EXPECT_EQ(LECTOR_CARA_SIN_FICHERO, lector.BindStream(&almacen, nullptr, &cara));
    // The file is missing here as well, so this result also shows that the face pointer is checked
    // before the file.
    EXPECT_EQ(LECTOR_CARA_SIN_ALMACEN, lector.BindStream(&almacen, nullptr, nullptr));
    // Corners (1, 0, 0), (2, 4096, 0), (3, 0, 4096), material record 1 remapped to list index 0.
    const std::vector<uint8_t> registro = {3, 1, 1, 0, 0, 0, 0, 0, 2, 0, 0, 16, 0, 0, 3, 0, 0, 0, 0, 16};
    // Record 0 has no list entry and record 1 maps to 0, so the face must end up with material 0
    // rather than the 1 in its bytes.
    const int32_t remap[2] = {-1, 0};
    const CEscalaMaterial escala{16.0f * 63, 16.0f * 63};
    CFicheroMemoria f(registro);
    ASSERT_EQ(0, lector.BindStream(&almacen, &f, &cara));
    ASSERT_EQ(LECTOR_CARA_OK, lector.ReadStream(false, remap, 2, &escala));
    EXPECT_EQ(0, cara.material);
    // The corners are stored in reverse, so the file's last vertex, 3, comes first, and its
    // coordinates (0, 4096) move with it as (0, 1).
    EXPECT_EQ(3, cara.indices[0]);
    EXPECT_EQ(1, cara.indices[2]);
    EXPECT_FLOAT_EQ(0.0f, cara.coordenadas[0]);
    EXPECT_FLOAT_EQ(1.0f, cara.coordenadas[1]);
    EXPECT_FLOAT_EQ(4096.0f * 1008 + 32768, cara.texels[2]); // corner 1: vertex 2, u = 4096
    // A stream that ends inside the third corner's coordinates: 8, and the face is empty again.
    CFicheroMemoria corto(std::vector<uint8_t>(registro.begin(), registro.end() - 3));
    almacen.Create(6);
    lector.BindStream(&almacen, &corto, &cara);
    // The stream has 17 bytes: 2 for the start, 12 for two corners, then the third vertex and one
    // byte of its coordinates.
    EXPECT_EQ(LECTOR_CARA_CORTO_COORDENADAS, lector.ReadStream(false, nullptr, 0, nullptr));
    EXPECT_EQ(0, cara.numEsquinas);
}

TEST(PaginaMateriales, ElEmpaquetadoDeRectangulos) {
    CPaginaMateriales p;
    ASSERT_EQ(0, p.Create());
    const uint8_t* base = p.GetPixels();
    // A page is 256 x 256. One full-size rectangle uses it up, so even a single texel is refused
    // afterwards.
    EXPECT_EQ(base, p.Alloc(256, 256));
    EXPECT_EQ(nullptr, p.Alloc(1, 1));
    ASSERT_EQ(0, p.Create());
    // The base is read again after Create, because the pixels may have been allocated elsewhere.
    base = p.GetPixels();
    // The four quarters are handed out left to right and then down: 128 rows of 256 bytes make
    // 32768, and 128 columns more make 32896.
    for (int off : {0, 128, 32768, 32896})
        EXPECT_EQ(base + off, p.Alloc(128, 128)) << off;
    EXPECT_EQ(nullptr, p.Alloc(128, 128));
    ASSERT_EQ(0, p.Create());
    EXPECT_NE(nullptr, p.Alloc(128, 128));
    // The right half is still unused over its full height, yet 64 x 256 is refused: the space left
    // is split into separate rectangles, none of them 256 high.
    EXPECT_EQ(nullptr, p.Alloc(64, 256));
}

TEST(GestorMateriales, TamanosNombresYTiras) {
    CGestorMateriales g;
    ASSERT_EQ(0, g.Init(4));
    // Refused sizes are a zero side, a side larger than a 256-texel page, and a side that is not a
    // power of two. A refusal uses no slot, as the next material gets index 0.
    EXPECT_EQ(-1, g.AddMaterial(0, 16, 0, true, 0, "A"));
    EXPECT_EQ(-1, g.AddMaterial(512, 512, 0, true, 0, "A"));
    EXPECT_EQ(-1, g.AddMaterial(48, 16, 0, true, 0, "A"));
    const int32_t a = g.AddMaterial(256, 1, 0, true, 0, "Alfa");
    const int32_t b = g.AddMaterial(16, 16, 0, true, 0x40, "beta");
    ASSERT_EQ(0, a);
    EXPECT_EQ(1, g.FindMaterial("BETA"));
    std::vector<uint8_t> px(256);
    for (int i = 0; i < 256; ++i)
        px[i] = uint8_t(i);
    ASSERT_TRUE(g.LoadMaterialMemoria(px.data(), a));
    ASSERT_TRUE(g.LoadMaterialMemoria(px.data(), b));
    // Copied before the switch so that the plain addresses can be compared after switching back.
    const CMaterial ma = *g.GetMaterial(a), mb = *g.GetMaterial(b);
    g.ToggleTiling();
    EXPECT_TRUE(g.GetMaterial(b)->flags & MATERIAL_EN_TIRAS);
    EXPECT_EQ(1, g.GetMaterial(b)->pixels[8]); // row 0 column 1 sits 8 bytes on
    g.ToggleTiling();
    EXPECT_EQ(ma.pixels, g.GetMaterial(a)->pixels);
    EXPECT_EQ(mb.pixels, g.GetMaterial(b)->pixels);
    EXPECT_FALSE(g.GetMaterial(b)->flags & MATERIAL_EN_TIRAS);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(i, g.GetMaterial(b)->pixels[i]);
    g.AddNombre("X", 1);
    g.AddNombre("x", 2);
    // Adding a name again, in either case, makes the later value the one found.
    EXPECT_EQ(2, g.FindNombre("X"));
    EXPECT_EQ(-1, g.FindNombre("Y"));
    // A short read of the pixels is a failure and leaves the material without pixels.
    const int32_t c = g.AddMaterial(64, 64, 0, true, 0, "C");
    // The material needs 64 x 64 = 4096 bytes and the stream has only 100.
    CFicheroMemoria f(std::vector<uint8_t>(100));
    EXPECT_FALSE(g.LoadMaterial(&f, 0, c));
    EXPECT_EQ(nullptr, g.GetMaterial(c)->pixels);
    // A full list refuses.
    EXPECT_EQ(3, g.AddMaterial(1, 1, 0, false, 0, "D"));
    EXPECT_EQ(-1, g.AddMaterial(1, 1, 0, false, 0, "E"));
}

} // namespace
