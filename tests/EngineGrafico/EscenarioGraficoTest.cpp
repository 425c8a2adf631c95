// Graphic scenario data: the graphic, object and water files written by our tools load to the
// expected cameras, elements and mask groups in every version; scenery states hide and show masks;
// part records sort in depth order; hostile files are refused in bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Escenario/CColeccionMascaras.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Libreria/Video/CReproductorClip.h"
#include "Plataforma/Traza.h"
#include "tools/EscritorEscenario.h"
#include "utils/CAleatorio.h"
#include "utils/Ficheros/CGestorFicheros.h"

namespace fs = std::filesystem;

namespace {

// A scratch install folder with the file manager on it; traces are collected.
struct Entorno {
    Entorno() {
        char plantilla[] = "/tmp/zelmar_escenarioXXXXXX";
        carpeta = std::string(mkdtemp(plantilla)) + "/";
        ficheros.Init(carpeta.c_str());
        anterior = g_pGestorFicheros;
        g_pGestorFicheros = &ficheros;
        plat::SetCapturaTraza(
            [](const char* t, void* u) { static_cast<Entorno*>(u)->trazas += std::string(t) + "\n"; }, this);
    }
    ~Entorno() {
        plat::SetCapturaTraza(nullptr, nullptr);
        g_pGestorFicheros = anterior;
        fs::remove_all(carpeta);
    }
    void Escribe(const std::string& nombre, const std::vector<uint8_t>& datos) {
        std::ofstream(carpeta + nombre, std::ios::binary)
            .write(reinterpret_cast<const char*>(datos.data()), std::streamsize(datos.size()));
    }
    std::string carpeta, trazas;
    CGestorFicheros ficheros;
    CGestorFicheros* anterior = nullptr;
};

// Two cameras; a cylinder with two masks on camera 0, a sloped polygon with one mask on each camera.
esg::Grafico Muestra() {
    esg::Grafico g;
    g.orden = 0;
    g.camaras.resize(2);
    g.camaras[0].origen[0] = 10.0f;
    g.camaras[0].origen[1] = 400.0f;
    g.camaras[0].yaw = 90.0f;
    g.camaras[0].pitch = 40.0f;
    g.camaras[1].yaw = 270.0f;
    g.camaras[1].pitch = 40.0f;
    esg::Elemento cil;
    cil.pos[0] = 100.0f;
    cil.radio = 20.0f;
    cil.altura = 50.0f;
    esg::Elemento pol;
    pol.cilindro = false;
    pol.pos[0] = 300.0f;
    pol.pos[1] = 50.0f;
    pol.plano[0] = 0.1f;
    pol.plano[3] = -30.0f;
    pol.puntos = {-10, -10, 10, -10, 10, 10, -10, 10};
    g.elementos = {cil, pol};
    // A wide mask with runs beyond 255 pixels and a tall one over several bands.
    g.camaras[0].mascaras = {esg::MascaraElipse(0, 5, 7, 300, 19), esg::MascaraRectangulo(0, 40, 2, 9, 33),
                             esg::MascaraRectangulo(1, -3, 100, 17, 12)};
    g.camaras[1].mascaras = {esg::MascaraElipse(1, 60, 60, 41, 27)};
    return g;
}

// The coverage a loaded mask answers over its whole rectangle.
std::vector<uint8_t> Decodifica(CMascaraGrafica& m) {
    m.SetClip(0, m.rect);
    std::vector<uint8_t> px(size_t(m.rect.ancho) * size_t(m.rect.alto));
    for (int32_t f = 0; f < m.rect.alto; f++)
        m.EscribeFila(0, f, 0, m.rect.ancho, px.data() + size_t(f) * size_t(m.rect.ancho));
    return px;
}

constexpr int32_t Grados(double g) {
    return int32_t(uint32_t(int64_t(g / 360.0 * 4294967296.0)));
}

TEST(EscenarioGrafico, CadaVersionCargaCamarasElementosYGrupos) {
    const esg::Grafico g = Muestra();
    for (uint32_t version = 0; version < 4; version++) {
        SCOPED_TRACE(version);
        Entorno ent;
        ent.Escribe("E.ESG", esg::EscribeGrafico(g, version));
        CEscenarioGrafico e;
        ASSERT_EQ(e.Load("E.ESG", 3, nullptr, nullptr, nullptr, nullptr, true), 0) << ent.trazas;
        EXPECT_EQ(e.GetEstado(), 0x11u);
        EXPECT_EQ(e.GetFichero().GetVersion(), int32_t(version));
        // Without a stored-order byte it reads as 1: the last camera is flagged.
        EXPECT_EQ(e.GetFichero().GetOrden(), version < 2 ? 1 : 0);
        ASSERT_EQ(e.GetNumCamaras(), 2u);
        CCamaraEscenario* c0 = e.GetCamara(0);
        EXPECT_EQ(c0->yaw, Grados(90));
        EXPECT_EQ(c0->pitch, Grados(40));
        EXPECT_EQ(c0->origen[1], 400.0f);
        EXPECT_EQ(e.GetCamara(1)->yaw, Grados(270));
        EXPECT_EQ(e.GetCamara(1)->bUltima, version < 2 ? 1 : 0);
        EXPECT_EQ(c0->estado, CCamaraEscenario::EST_PREPARADA | CCamaraEscenario::EST_MASCARAS);
        ASSERT_EQ(e.GetNumElementos(), 2u);
        EXPECT_EQ(e.GetElemento(0)->contorno.GetTipo(), CContornoBase::TIPO_CILINDRO);
        EXPECT_EQ(e.GetElemento(0)->contorno.GetRadio(), 20.0f);
        EXPECT_EQ(e.GetElemento(1)->contorno.GetTipo(), CContornoBase::TIPO_POLIGONO);
        EXPECT_EQ(e.GetElemento(1)->contorno.GetNumPuntos(), 4u);
        EXPECT_EQ(e.GetElemento(1)->color, 0xFA1F);
        // Element parts were computed with the cameras.
        EXPECT_NE(e.GetElemento(0)->GetParte(0), nullptr);
        // Camera 0: the cylinder's two masks form one group, the polygon's one mask another.
        ASSERT_EQ(c0->numGrupos, 2);
        EXPECT_EQ(c0->GetGrupo(0)->GetNum(), 2u);
        EXPECT_EQ(c0->GetGrupo(0)->GetFuente(), e.GetElemento(0));
        EXPECT_EQ(c0->GetGrupo(1)->GetFuente(), e.GetElemento(1));
        const CRectangulo u = c0->GetGrupo(0)->GetUnion();
        EXPECT_EQ(u.x, 5);
        EXPECT_EQ(u.y, 2);
        EXPECT_EQ(u.ancho, 300);
        EXPECT_EQ(u.alto, 33);
        // Every version decodes to the source coverage: run-length masks converted at load
        // answer exactly as the stored delta blocks do.
        const esg::Mascara* fuentes[3] = {&g.camaras[0].mascaras[0], &g.camaras[0].mascaras[1],
                                          &g.camaras[0].mascaras[2]};
        CMascaraGrafica* cargadas[3] = {c0->GetGrupo(0)->GetMascara(0), c0->GetGrupo(0)->GetMascara(1),
                                        c0->GetGrupo(1)->GetMascara(0)};
        for (int k = 0; k < 3; k++) {
            EXPECT_EQ(cargadas[k]->rect.x, fuentes[k]->x);
            EXPECT_EQ(Decodifica(*cargadas[k]), fuentes[k]->px) << "mask " << k;
        }
        // Run-length data is dropped after conversion; delta data is used in place.
        EXPECT_EQ(c0->GetTamDatos() == 0, version < 2);
        e.Free();
        EXPECT_EQ(e.GetEstado(), 0u);
        EXPECT_EQ(e.GetNumCamaras(), 0u);
    }
}

TEST(EscenarioGrafico, PrecargaBajoDemandaYLiberacion) {
    Entorno ent;
    ent.Escribe("E.ESG", esg::EscribeGrafico(Muestra(), 3));
    CEscenarioGrafico e;
    // Without masks: cameras prepared, no mask groups.
    ASSERT_EQ(e.Load("E.ESG", 0, nullptr, nullptr, nullptr, nullptr, false), 0);
    EXPECT_EQ(e.GetCamara(0)->estado, CCamaraEscenario::EST_PREPARADA);
    EXPECT_EQ(e.GetCamara(0)->numGrupos, 0);
    EXPECT_EQ(e.PreloadCamara(0, true), 0);
    EXPECT_EQ(e.GetCamara(0)->numGrupos, 2);
    e.LiberaPartesCamara(0);
    EXPECT_EQ(e.GetCamara(0)->numGrupos, 0);
    EXPECT_EQ(e.GetElemento(0)->GetParte(0), nullptr);
    EXPECT_EQ(e.SetCamarasActivas(1, true, true, true), 2);
    EXPECT_EQ(e.GetCamara(0)->numGrupos, 2);
    EXPECT_NE(e.GetElemento(0)->GetParte(0), nullptr);
    EXPECT_EQ(e.GetCamara(1)->numGrupos, 0);
    EXPECT_EQ(e.GetIndiceCamara(e.GetCamara(1)), 1);
    CCamaraEscenario ajena;
    EXPECT_EQ(e.GetIndiceCamara(&ajena), -1);
}

// The load tells the loading screen how far its cameras' preparation is: 100 / (n + 1) once the file is
// read, then (i x 100 + 200) / (n + 1) after camera i, the last at 100.
TEST(EscenarioGrafico, LaCargaInformaDelProgresoDeSusCamaras) {
    Entorno ent;
    ent.Escribe("E.ESG", esg::EscribeGrafico(Muestra(), 3));
    static std::vector<int32_t> informes;
    informes.clear();
    SetFuncionProgresoCarga([](int32_t p) { informes.push_back(p); });
    CEscenarioGrafico e;
    const int32_t r = e.Load("E.ESG", 0, nullptr, nullptr, nullptr, nullptr, true);
    SetFuncionProgresoCarga(nullptr);
    ASSERT_EQ(r, 0) << ent.trazas;
    ASSERT_EQ(e.GetNumCamaras(), 2u);
    EXPECT_EQ(informes, (std::vector<int32_t>{33, 66, 100}));
}

// Corruptions of a good file, each refused with the file's name on the trace channel.
TEST(EscenarioGrafico, FicherosHostilesSeRechazan) {
    const std::vector<uint8_t> bueno0 = esg::EscribeGrafico(Muestra(), 0);
    const std::vector<uint8_t> bueno2 = esg::EscribeGrafico(Muestra(), 2);
    struct Caso {
        const char* que;
        const std::vector<uint8_t>* base;
        size_t pos;
        uint32_t valor;
    };
    // Version 2 header: version 4, block 24, order 1, cameras at 29, elements 33, words, element
    // table 53, entry base 57, data base 61, word 65, shapes 69, camera records from 73.
    const Caso casos[] = {
        {"unknown version", &bueno2, 0, 4},
        {"no cameras", &bueno2, 29, 0},
        {"too many cameras", &bueno2, 29, 1000000},
        {"huge element count", &bueno2, 33, 0x10000000},
        {"element table outside", &bueno2, 53, 0xFFFFFF00},
        {"entries outside", &bueno2, 57, 0x7FFFFFFF},
        {"shapes outside", &bueno2, 69, 0x7FFFFFFF},
        {"entry count", &bueno2, 73 + 16, 0x01000000},
        {"mask data size", &bueno2, 73 + 36, 0x7FFFFFFF},
        // The origin is taken to whole screen pixels when the frame is drawn.
        {"origin not a number", &bueno2, 73, 0x7FC00000},
        {"origin infinite", &bueno2, 73 + 4, 0xFF800000},
        {"origin far away", &bueno2, 73, 0x7149F2CA},
        {"first-version origin not a number", &bueno0, 52, 0x7FC00000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Entorno ent;
        std::vector<uint8_t> d = *c.base;
        le::Store32(&d[c.pos], c.valor);
        ent.Escribe("MALO.ESG", d);
        CEscenarioGrafico e;
        EXPECT_NE(e.Load("MALO.ESG", 0, nullptr, nullptr, nullptr, nullptr, true), 0);
        EXPECT_NE(ent.trazas.find("MALO.ESG"), std::string::npos) << ent.trazas;
        EXPECT_EQ(e.GetNumCamaras(), 0u);
    }
    // Every truncation of both forms fails cleanly (ASan watches the reads).
    for (const auto* base : {&bueno0, &bueno2})
        for (size_t n = 0; n < base->size(); n += 7) {
            Entorno ent;
            ent.Escribe("T.ESG", std::vector<uint8_t>(base->begin(), base->begin() + long(n)));
            CEscenarioGrafico e;
            EXPECT_NE(e.Load("T.ESG", 0, nullptr, nullptr, nullptr, nullptr, true), 0) << n;
        }
}

// Flipping bytes of the coded mask blocks never reads out of bounds; a load either fails or
// answers rows of 0, 1 and 2.
TEST(EscenarioGrafico, BloquesDeMascaraAlterados) {
    for (uint32_t version : {0u, 2u}) {
        const std::vector<uint8_t> bueno = esg::EscribeGrafico(Muestra(), version);
        CAleatorio rnd;
        for (int prueba = 0; prueba < 60; prueba++) {
            Entorno ent;
            std::vector<uint8_t> d = bueno;
            // The mask data lies between the entry area and the element table.
            const uint32_t ini = le::Load32(&d[version == 0 ? 40 : 61]),
                           fin = le::Load32(&d[version == 0 ? 28 : 53]);
            for (int k = 0; k < 4; k++)
                d[ini + rnd.Next() % (fin - ini)] = uint8_t(rnd.Next());
            ent.Escribe("X.ESG", d);
            CEscenarioGrafico e;
            if (e.Load("X.ESG", 0, nullptr, nullptr, nullptr, nullptr, true) != 0) continue;
            for (int32_t gi = 0; gi < e.GetCamara(0)->numGrupos; gi++)
                for (uint32_t m = 0; m < e.GetCamara(0)->GetGrupo(gi)->GetNum(); m++)
                    for (uint8_t v : Decodifica(*e.GetCamara(0)->GetGrupo(gi)->GetMascara(m)))
                        ASSERT_LE(v, 2);
        }
    }
}

esg::Objetos ObjetosMuestra() {
    esg::Objetos ob;
    ob.listas.resize(2);
    ob.ocultos.resize(2);
    ob.puntos = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 0, 0}};
    ob.listas[0] = {0, 1};
    ob.listas[1] = {2};
    esg::Estado a{"PUENTE_ROTO_CON_UN_NOMBRE_MUY_LARGO_1", {}};
    a.camaras.resize(2);
    // Entry 2 of camera 0 is the polygon's mask; entry 1 the cylinder's second one.
    a.camaras[0].oculta = {2};
    a.camaras[0].quita = {0};
    a.camaras[0].anade = {2};
    esg::Estado b{"REPARADO", {}};
    b.camaras.resize(2);
    b.camaras[0].muestra = {2};
    b.camaras[1].oculta = {0};
    ob.estados = {a, b};
    ob.ocultos[0] = {1};
    return ob;
}

bool Visible(CEscenarioGrafico& e, int32_t cam, int32_t grupo, uint32_t m) {
    return e.GetCamara(cam)->GetGrupo(grupo)->GetMascara(m)->visible != 0;
}

TEST(EscenarioGrafico, EstadosDeEscenarioOcultanYMuestranMascaras) {
    Entorno ent;
    ent.Escribe("E.ESG", esg::EscribeGrafico(Muestra(), 2));
    ent.Escribe("E.FDE", esg::EscribeObjetos(ObjetosMuestra()));
    CEscenarioGrafico e;
    ASSERT_EQ(e.Load("E.ESG", 0, nullptr, nullptr, "E.FDE", nullptr, true), 0) << ent.trazas;
    CEstadosEscenario& s = e.GetEstados();
    CListasObjetosCamara& o = e.GetListasObjetos();
    ASSERT_EQ(o.GetNumPuntos(), 3u);
    EXPECT_EQ(o.GetPunto(1).z, 8.0f);
    EXPECT_EQ(o.GetPunto(1).a, 9.0f);
    EXPECT_EQ(o.GetLista(0).size(), 2u);
    // The file's hidden entry 1 (cylinder's second mask) is hidden once the camera is prepared.
    EXPECT_FALSE(Visible(e, 0, 0, 1));
    EXPECT_TRUE(Visible(e, 0, 1, 0));
    // Names compare over 32 characters, in any case.
    const int32_t a = s.FindEstado("puente_roto_con_un_nombre_muy_laXXXX");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(s.FindEstado("NINGUNO"), -1);
    ASSERT_TRUE(s.ActivaEstado(a));
    EXPECT_FALSE(Visible(e, 0, 1, 0));
    EXPECT_EQ(o.GetLista(0).size(), 2u); // point 0 out, point 2 in
    EXPECT_EQ(o.GetLista(0)[1].objeto, o.GetObjeto(2));
    EXPECT_EQ(o.GetLista(0)[1].marca, 1);
    EXPECT_TRUE(s.ActivaEstado(a)); // again: nothing changes
    EXPECT_EQ(s.GetActivos().size(), 1u);
    // The second state shows the mask again; dropping it hides it once more.
    const int32_t b = s.FindEstado("reparado");
    ASSERT_TRUE(s.ActivaEstado(b));
    EXPECT_TRUE(Visible(e, 0, 1, 0));
    EXPECT_FALSE(Visible(e, 1, 0, 0));
    ASSERT_TRUE(s.DesactivaEstado(b));
    EXPECT_FALSE(Visible(e, 0, 1, 0));
    EXPECT_TRUE(Visible(e, 1, 0, 0));
    ASSERT_TRUE(s.DesactivaEstado(a));
    EXPECT_TRUE(Visible(e, 0, 1, 0));
    EXPECT_FALSE(Visible(e, 0, 0, 1));
    EXPECT_EQ(o.GetLista(0).size(), 2u); // the state's point left, the file's point 0 is back
    EXPECT_TRUE(s.DesactivaEstado(a));   // not active: nothing to do
    // A camera whose masks load after a state was switched on shows it once prepared.
    e.GetFichero().LiberaMascaras(0);
    ASSERT_TRUE(s.ActivaEstado(a));
    e.GetFichero().ResetCamara(0);
    ASSERT_EQ(e.PreloadCamara(0, true), 0);
    EXPECT_FALSE(Visible(e, 0, 1, 0));
    // Remap runs once per camera: codes are never translated twice.
    const std::vector<int32_t> tabla = {7, 7, 7};
    s.Remap(0, tabla.data(), 3);
    EXPECT_EQ(s.GetEstado(a).camaras[0].oculta[0], (1 << 16) | 0);
}

TEST(EscenarioGrafico, FicherosDeObjetosHostiles) {
    const std::vector<uint8_t> bueno = esg::EscribeObjetos(ObjetosMuestra());
    struct Caso {
        const char* que;
        size_t pos;
        uint32_t valor;
        int32_t codigo;
    };
    const Caso casos[] = {
        {"magic", 0, 0x53454446 ^ 1, 6},           {"version", 4, 0x30303230, 6},
        {"points outside", 8, 0x7FFFFFF0, 8},      {"point count", 8 + 24, 1000, 9},
        {"lists outside", 8 + 8, 0x7FFFFFF0, 8},   {"list count", 8 + 20, 0x40000000, 10},
        {"list names a missing object", 0, 0, 10},                                          // patched below
        {"state count", 8 + 28, 1000, 8},          {"active state out of range", 0, 0, 11}, // patched below
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Entorno ent;
        std::vector<uint8_t> d = bueno;
        if (std::string(c.que) == "list names a missing object")
            le::Store32(&d[le::Load32(&d[16]) + 4], 99);
        else if (std::string(c.que) == "active state out of range")
            le::Store32(&d[le::Load32(&d[20])], 1), le::Store32(&d[le::Load32(&d[20]) + 4], 5);
        else
            le::Store32(&d[c.pos], c.valor);
        ent.Escribe("O.FDE", d);
        ent.Escribe("E.ESG", esg::EscribeGrafico(Muestra(), 2));
        CEscenarioGrafico e;
        EXPECT_EQ(e.Load("E.ESG", 0, nullptr, nullptr, "O.FDE", nullptr, true), c.codigo) << ent.trazas;
        EXPECT_NE(ent.trazas.find("O.FDE"), std::string::npos);
        EXPECT_FALSE(e.GetEstados().IsCargado());
    }
    for (size_t n = 0; n < bueno.size(); n += 3) {
        Entorno ent;
        ent.Escribe("O.FDE", std::vector<uint8_t>(bueno.begin(), bueno.begin() + long(n)));
        ent.Escribe("E.ESG", esg::EscribeGrafico(Muestra(), 2));
        CEscenarioGrafico e;
        EXPECT_NE(e.Load("E.ESG", 0, nullptr, nullptr, "O.FDE", nullptr, true), 0) << n;
    }
}

TEST(EscenarioGrafico, CapaDeAgua) {
    Entorno ent;
    ent.Escribe("E.ESG", esg::EscribeGrafico(Muestra(), 1));
    const std::vector<uint8_t> agua = esg::EscribeAgua(2, {{{"RIO", 1}, {"lago", 0}}, {}});
    ent.Escribe("E.H2O", agua);
    CEscenarioGrafico e;
    ASSERT_EQ(e.Load("E.ESG", 0, "E.H2O", nullptr, nullptr, nullptr, true), 0) << ent.trazas;
    CCapaAgua& c = e.GetCapaAgua();
    ASSERT_EQ(c.GetNumTeselas(), 2u);
    EXPECT_EQ(c.GetTesela(1)[3], 4);
    EXPECT_EQ(c.GetPaleta(0)[1], 97);
    ASSERT_EQ(c.GetVista(0).items.size(), 2u);
    const CItemAgua& rio = c.GetVista(0).items[0];
    EXPECT_STREQ(rio.nombre, "RIO");
    EXPECT_EQ(rio.vertices[0].velocidad[1], 2.0f * 0.3f);
    EXPECT_LT(rio.vertices[0].fase[0], 360.0f);
    const float vel[2] = {0.5f, 0.25f};
    e.SetItemAgua(0, "Lago", vel, 1, 2, 3);
    e.SetItemAgua(0, "MAR", vel, 9, 9, 9); // no such item: nothing changes
    EXPECT_EQ(c.GetVista(0).items[1].sesgoAlfa, 2);
    EXPECT_EQ(c.GetVista(0).velocidad[1][0], 0.5f);
    EXPECT_EQ(c.GetVista(0).items[0].sesgoAlfa, 0);
    e.Update();
    EXPECT_EQ(c.GetContador(), CCapaAgua::CONTADOR_INICIAL + 1);
    EXPECT_FLOAT_EQ(c.GetVista(0).items[1].desplazamiento[0], 0.5f * float(CCapaAgua::CONTADOR_INICIAL + 1));
    EXPECT_EQ(CEscenarioGrafico::NombreAguaNoche("DATA\\MAPA.ESG"), "DATA\\MAPA_SUST.H2O");
    EXPECT_EQ(CEscenarioGrafico::NombreAguaNoche("MAPA"), "MAPA_SUST.H2O");
    // Truncated overlays and items naming missing tiles or vertices are refused.
    for (size_t n = 0; n < agua.size(); n += agua.size() / 40) {
        CCapaAgua t;
        ent.Escribe("T.H2O", std::vector<uint8_t>(agua.begin(), agua.begin() + long(n)));
        // Only the second view's empty list lies after the first view's items.
        if (t.Load("T.H2O") == 0 && n < agua.size() - 4) {
            EXPECT_NE(t.LoadItems(0), 0) << n;
        }
    }
    CCapaAgua t;
    ent.Escribe("M.H2O", esg::EscribeAgua(1, {{{"X", 3}}}));
    ASSERT_EQ(t.Load("M.H2O"), 0);
    EXPECT_EQ(t.LoadItems(0), 1);
    EXPECT_TRUE(t.GetVista(0).items.empty());
}

TEST(EscenarioGrafico, CapasDeDibujables) {
    CEscenarioGrafico e;
    EXPECT_EQ(e.CreateDibujable(6), nullptr);
    EXPECT_EQ(e.CreateDibujable(-1), nullptr);
    CDibujable* d = e.CreateDibujable(2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->m_capa, 2);
    EXPECT_EQ(e.SetCapaDibujable(d, 2), 0);
    EXPECT_EQ(e.GetCapa(2)->GetNumElementos(), 1u);
    EXPECT_EQ(e.SetCapaDibujable(d, 4), 0);
    EXPECT_EQ(e.GetCapa(2)->GetNumElementos(), 0u);
    EXPECT_EQ(e.GetCapa(4)->GetNumElementos(), 1u);
    CDibujable* otro = e.CreateDibujable(4);
    EXPECT_EQ(e.AddDibujableAlFinal(d), 0);
    CDibujable* ultimo = nullptr;
    CIteradorLista<CDibujable*> it;
    for (it.Begin(e.GetCapa(4), true); !it.IsFin(); it.Next())
        ultimo = it.GetActual();
    it.Release();
    EXPECT_EQ(ultimo, d);
    // A drawable in no layer is left alone.
    CDibujable suelto;
    suelto.Init();
    e.DestroyDibujable(&suelto);
    e.DestroyDibujable(d);
    e.DestroyDibujable(otro);
    EXPECT_EQ(e.GetCapa(4)->GetNumElementos(), 0u);
}

// A unit passing into another scenario takes its drawable along: it leaves the old scenario's layer for
// the end of the same layer of the new one, whose renderers draw it and which destroys it.
TEST(EscenarioGrafico, UnDibujablePasaAlFinalDeOtroEscenario) {
    CEscenarioGrafico fuera, dentro;
    CDibujable* d = fuera.CreateDibujable(3);
    CDibujable* ya = dentro.CreateDibujable(3);
    ASSERT_TRUE(d && ya);
    EXPECT_EQ(fuera.AddDibujableAlFinal(d, &dentro), 0);
    EXPECT_EQ(fuera.GetCapa(3)->GetNumElementos(), 0u);
    ASSERT_EQ(dentro.GetCapa(3)->GetNumElementos(), 2u);
    CDibujable* ultimo = nullptr;
    CIteradorLista<CDibujable*> it;
    for (it.Begin(dentro.GetCapa(3), true); !it.IsFin(); it.Next())
        ultimo = it.GetActual();
    it.Release();
    EXPECT_EQ(ultimo, d);
    EXPECT_EQ(d->m_capa, 3);
    // Asked of a scenario that does not hold it, nothing moves.
    EXPECT_EQ(fuera.AddDibujableAlFinal(d, &dentro), 1);
    EXPECT_EQ(dentro.GetCapa(3)->GetNumElementos(), 2u);
    dentro.DestroyDibujable(d);
    dentro.DestroyDibujable(ya);
    EXPECT_EQ(dentro.GetCapa(3)->GetNumElementos(), 0u);
}

TEST(EscenarioGrafico, RegistrosDeCamara) {
    CCamaraEscenario c;
    EXPECT_EQ(c.AllocMascaras(1, 4), 1); // no owner
    CEscenarioGrafico e;
    c.Init(&e, 0);
    EXPECT_EQ(c.pitch, 0x40000000);
    EXPECT_EQ(c.bUltima, 0);
    EXPECT_EQ(c.AllocMascaras(0, 100), 0);
    EXPECT_EQ(c.GetTamDatos(), 0u);
    EXPECT_EQ(c.AllocMascaras(3, 5), 0);
    EXPECT_EQ(c.GetTamDatos(), 8u);
    EXPECT_EQ(c.numGrupos, 3);
    c.FreeMascaras();
    EXPECT_EQ(c.GetGrupo(0), nullptr);
}

TEST(ConjuntoMascaras, FilasCombinadasYSelecciones) {
    CConjuntoMascaras vacio;
    ASSERT_EQ(vacio.Init(4, false), 0);
    uint8_t buf[16];
    vacio.GetFila0(0, 0, 6, buf);
    EXPECT_EQ(std::vector<uint8_t>(buf, buf + 6), (std::vector<uint8_t>{0, 1, 0, 1, 0, 1}));

    CMascaraGraficaTramos a, b;
    ASSERT_TRUE(esg::ATramos(esg::MascaraRectangulo(0, 0, 0, 8, 4), a));
    ASSERT_TRUE(esg::ATramos(esg::MascaraRectangulo(0, 4, 0, 8, 4), b));
    CConjuntoMascaras s;
    ASSERT_EQ(s.Init(2, false), 0);
    EXPECT_EQ(s.Add(&a), 0);
    b.visible = 0;
    EXPECT_EQ(s.Add(&b), 2); // hidden
    b.visible = 1;
    EXPECT_EQ(s.Add(&b), 0);
    EXPECT_EQ(s.Add(&a), 2); // full
    s.ClipAll({0, 0, 12, 4});
    s.GetFila0(1, 0, 12, buf);
    // Row 1: a's border at 0 and 7, b's border at 4 and 11; the maximum wins.
    EXPECT_EQ(std::vector<uint8_t>(buf, buf + 12),
              (std::vector<uint8_t>{1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}));
    // Half resolution: every second pixel of the full row.
    s.GetFila(0, 0, 6, buf, 1);
    EXPECT_EQ(std::vector<uint8_t>(buf, buf + 6), (std::vector<uint8_t>{1, 1, 1, 1, 1, 1}));
    // Below the set's level nothing is written.
    s.nivel = 2;
    memset(buf, 9, sizeof(buf));
    s.GetFila(0, 0, 6, buf, 1);
    EXPECT_EQ(buf[0], 9);
    s.nivel = 0;
    // Selections: the shared set first, an allocated one while it is taken.
    CColeccionMascaras* s1 = s.Seleccion({5, 0, 2, 2});
    ASSERT_NE(s1, nullptr);
    EXPECT_TRUE(static_cast<CConjuntoMascaras*>(s1)->IsCompartido());
    EXPECT_EQ(static_cast<CConjuntoMascaras*>(s1)->GetNum(), 2);
    CColeccionMascaras* s2 = s.Seleccion({9, 0, 2, 2});
    ASSERT_NE(s2, nullptr);
    EXPECT_FALSE(static_cast<CConjuntoMascaras*>(s2)->IsCompartido());
    EXPECT_EQ(static_cast<CConjuntoMascaras*>(s2)->GetNum(), 1);
    s.LiberaSeleccion(s2);
    s.LiberaSeleccion(s1);
    EXPECT_FALSE(CConjuntoMascaras::IsCompartidoEnUso());
    s.Free(); // the masks are not the set's: they live on
    EXPECT_TRUE(a.inicializada);
}

// Part records of outlines through a plain camera looking along +y (yaw 0, pitch 40).
struct Camara {
    Camara() {
        const float o[3] = {0, 0, 0};
        proy.Init(0, Grados(40), o);
        ctx.yaw = 0;
        ctx.pitch = Grados(40);
        ctx.proyeccion = &proy;
    }
    int32_t Parte(CContornoBase& c, float x, float y, float z, CParteDibujable& p) {
        const float pos[3] = {x, y, z};
        return c.Proyecta(&p, pos, 0, ctx, nullptr, nullptr);
    }
    CProyeccionCamara proy;
    CContextoCamara ctx;
};

TEST(ParteDibujable, OrdenDeProfundidad) {
    Camara cam;
    CContornoBase cil;
    cil.SetCilindro(10, 40);
    CParteDibujable a, b;
    // Side by side: the one further into the view (larger ground y) is drawn first.
    ASSERT_EQ(cam.Parte(cil, 0, 100, 0, a), 0);
    ASSERT_EQ(cam.Parte(cil, 50, 50, 0, b), 0);
    EXPECT_EQ(a.flags, 0x21u);
    EXPECT_EQ(CParteDibujable::Compara(a, b), -1);
    EXPECT_EQ(CParteDibujable::Compara(b, a), 1);
    EXPECT_GT(a.rect.ancho, 0);
    EXPECT_EQ(a.silueta.GetNum(), 8);
    // Overlapping, the one flagged always in front is drawn after, whatever its depth.
    CContornoBase delante;
    delante.SetCilindro(10, 40);
    delante.SetOrden(CContornoBase::SIEMPRE_DELANTE);
    CParteDibujable c;
    ASSERT_EQ(cam.Parte(delante, 5, 105, 0, c), 0);
    EXPECT_EQ(CParteDibujable::Compara(c, a), 1);
    EXPECT_EQ(CParteDibujable::Compara(a, c), -1);
    // A polygon whose plane has d = 0.001 makes no part.
    CContornoBase pol;
    const float plano[4] = {0, 0, 1, 0.001f};
    ASSERT_EQ(pol.SetPuntos(4, plano), 0);
    const float pts[8] = {-20, -20, 20, -20, 20, 20, -20, 20};
    std::copy(pts, pts + 8, pol.GetPuntos());
    CParteDibujable p;
    EXPECT_EQ(cam.Parte(pol, 0, 0, 0, p), 1);
    // A level polygon whose top lies below a cylinder's base is drawn before it.
    pol.SetAltura(5);
    ASSERT_EQ(cam.Parte(pol, 0, 0, 0, p), 0);
    EXPECT_EQ(p.GetTipo(), CParteDibujable::TIPO_POLIGONO);
    EXPECT_EQ(p.silueta.GetNum(), 6);
    EXPECT_FLOAT_EQ(p.GetAlturaTope(), 5.0f);
    CParteDibujable alto;
    ASSERT_EQ(cam.Parte(cil, 0, 0, 10, alto), 0);
    EXPECT_EQ(CParteDibujable::Compara(p, alto), -1);
    EXPECT_EQ(CParteDibujable::Compara(alto, p), 1);
    // Beside the polygon: in front of or behind it by ground depth at its end.
    CParteDibujable lado;
    ASSERT_EQ(cam.Parte(cil, -40, 30, 0, lado), 0);
    EXPECT_EQ(CParteDibujable::Compara(lado, p), -1);
    ASSERT_EQ(cam.Parte(cil, 40, -30, 0, lado), 0);
    EXPECT_EQ(CParteDibujable::Compara(lado, p), 1);
    // Points: above the top, below the base, then by depth.
    const float encima[3] = {0, 0, 9}, debajo[3] = {0, 0, -1}, detras[3] = {0, 10, 2};
    EXPECT_EQ(p.ComparaPunto(encima), -1);
    EXPECT_EQ(p.ComparaPunto(debajo), 1);
    EXPECT_EQ(p.ComparaPunto(detras), 1);
    // A clip rectangle far away gives no part.
    const float pos[3] = {0, 0, 0};
    const CRectPantalla lejos{5000, 5000, 10, 10};
    EXPECT_EQ(cil.Proyecta(&a, pos, 0, cam.ctx, &lejos, nullptr), 1);
    // A sloped polygon's top height is its highest point.
    const float inclinado[4] = {0.5f, 0, 1, -10};
    pol.SetPlano(inclinado[0], inclinado[1], inclinado[2], inclinado[3]);
    ASSERT_EQ(cam.Parte(pol, 0, 0, 0, p), 0);
    EXPECT_TRUE(p.flags & CParteDibujable::INCLINADO);
    EXPECT_FLOAT_EQ(p.alturaTope, 20.0f);
}

} // namespace

namespace {

// The demo's outdoor scenario as our writer lays it out under the demo folder.
TEST(EscenarioGrafico, EscenarioDeLaDemo) {
    CGestorFicheros ficheros;
    ficheros.Init((std::string(ZELMAR_DEMO_DIR) + "/").c_str());
    CGestorFicheros* anterior = g_pGestorFicheros;
    g_pGestorFicheros = &ficheros;
    CEscenarioGrafico e;
    ASSERT_EQ(e.Load("DATA\\MISIONES\\DEMO\\EXTERIOR.ESG", 0, nullptr, nullptr,
                     "DATA\\MISIONES\\DEMO\\EXTERIOR.FDE", nullptr, true),
              0);
    ASSERT_EQ(e.GetNumCamaras(), 1u);
    EXPECT_EQ(e.GetCamara(0)->pitch, Grados(40));
    ASSERT_EQ(e.GetNumElementos(), 2u);
    EXPECT_EQ(e.GetElemento(0)->contorno.GetTipo(), CContornoBase::TIPO_CILINDRO);
    EXPECT_EQ(e.GetElemento(1)->contorno.GetTipo(), CContornoBase::TIPO_POLIGONO);
    ASSERT_EQ(e.GetCamara(0)->numGrupos, 2);
    // Each mask covers its element's part on the camera.
    for (int32_t g = 0; g < 2; g++) {
        const CRectPantalla& r = e.GetElemento(uint32_t(g))->GetParte(0)->rect;
        const CRectangulo& u = e.GetCamara(0)->GetGrupo(g)->GetUnion();
        EXPECT_EQ(u.x, r.x);
        EXPECT_EQ(u.alto, r.alto);
    }
    CEstadosEscenario& s = e.GetEstados();
    ASSERT_EQ(s.GetNumEstados(), 2);
    ASSERT_TRUE(s.ActivaEstado(s.FindEstado("CASA_DERRUIDA")));
    EXPECT_FALSE(Visible(e, 0, 1, 0));
    ASSERT_TRUE(s.ActivaEstado(s.FindEstado("CASA_EN_PIE")));
    EXPECT_TRUE(Visible(e, 0, 1, 0));
    g_pGestorFicheros = anterior;
}

} // namespace
