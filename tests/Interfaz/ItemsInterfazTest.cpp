// The interface item objects: their set-up, what pressing and releasing them sends, the group's
// crouch-or-stand choice, and their saved records.
#include "InterfazDemo.h"

#include "Interfaz/Mando/CItemInterfaz.h"
#include "Interfaz/Mando/CItemInterfazMultiple.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "utils/Grabacion/CFlujoMemoria.h"

#include <cstring>

namespace prueba {
namespace {

struct FlujoCorto : CFlujoGrabacion {
    const std::vector<uint8_t>& datos;
    size_t fin, pos = 0;
    FlujoCorto(const std::vector<uint8_t>& d, size_t n) : datos(d), fin(n) {}
    int32_t Read(void* destino, int32_t n) override {
        const size_t k = std::min(size_t(n), fin - pos);
        std::memcpy(destino, datos.data() + pos, k);
        pos += k;
        return int32_t(k);
    }
    int32_t Write(const void*, int32_t) override { return -1; }
};

template <class T> std::vector<uint8_t> Graba(T& item) {
    CFlujoMemoriaEscritura w(64, 64);
    EXPECT_EQ(item.Serialize(1, &w), 0);
    return std::vector<uint8_t>(w.GetDatos(), w.GetDatos() + w.GetTamano());
}

// Writes, reads back into a fresh item of the same class, writes again; every cut of the record fails.
template <class T> void CompruebaRegistro(T& item, size_t tamano) {
    const std::vector<uint8_t> datos = Graba(item);
    ASSERT_EQ(datos.size(), tamano);
    T leido;
    FlujoCorto entero(datos, datos.size());
    ASSERT_EQ(leido.Serialize(0, &entero), 0);
    EXPECT_EQ(leido.GetClave(), item.GetClave());
    EXPECT_EQ(leido.GetIdItem(), item.GetIdItem());
    EXPECT_STREQ(leido.GetNombre(), item.GetNombre());
    EXPECT_EQ(Graba(leido), datos);
    for (size_t n = 0; n < datos.size(); ++n) {
        T corto;
        FlujoCorto flujo(datos, n);
        EXPECT_NE(corto.Serialize(0, &flujo), 0) << n;
        EXPECT_FALSE(corto.IsInicializado()) << n;
    }
}

} // namespace

TEST(ItemsInterfaz, AnItemNeedsAKeyAndAnItemIdAndItsRecordsComeBackWhole) {
    CItemVerbo v;
    EXPECT_EQ(v.Init("IT_X", 0, 7, V_AGACHATE), 1);
    EXPECT_FALSE(v.IsInicializado());
    EXPECT_EQ(v.Init("IT_X", 4, 0, V_AGACHATE), 1);
    EXPECT_EQ(v.GetVerbo(), 0) << "the class's own words are kept only when the base succeeds";
    // An uninitialised item saves a single byte.
    EXPECT_EQ(Graba(v), std::vector<uint8_t>{0});

    ASSERT_EQ(v.Init("IT_AGACHARSE_S", 4, 7, V_AGACHATE), 0);
    CompruebaRegistro(v, 1 + 111 + 4);
    CItemAccion a;
    ASSERT_EQ(a.Init("IT_CUCHILLO_S", 2, 5, 9, 0), 0);
    CompruebaRegistro(a, 1 + 111 + 8);
    CItemArma w;
    ASSERT_EQ(w.Init("IT_PISTOLA_S", 1, 1, V_DESENFUNDA_PISTOLA, V_ENFUNDA_ARMA, 5), 0);
    CompruebaRegistro(w, 1 + 111 + 12);
    CItemVerboMultiple vm;
    ASSERT_EQ(vm.Init(nullptr, "IT_AGACHARSE_M", 2, 11, V_AGACHATE), 0);
    CompruebaRegistro(vm, 1 + 101 + 8 + 4);
    CItemAccionMultiple am;
    ASSERT_EQ(am.Init(nullptr, "IT_X_M", 9, 33, 2, 0), 0);
    CompruebaRegistro(am, 1 + 101 + 8 + 8);
    CItemArmaMultiple wm;
    ASSERT_EQ(wm.Init(nullptr, "IT_PISTOLA_M", 1, 1, V_DESENFUNDA_PISTOLA, V_ENFUNDA_ARMA, 3), 0);
    CompruebaRegistro(wm, 1 + 101 + 8 + 12);

    // A record naming an item outside the table, or a tool outside the registry, is refused.
    CItemAccion malo;
    ASSERT_EQ(malo.Init("IT_X", 2, 5, 500, 0), 0);
    std::vector<uint8_t> datos = Graba(malo);
    FlujoCorto f1(datos, datos.size());
    EXPECT_NE(CItemAccion().Serialize(0, &f1), 0);
    ASSERT_EQ(malo.Init("IT_X", 2, 175, 9, 0), 0);
    datos = Graba(malo);
    FlujoCorto f2(datos, datos.size());
    EXPECT_NE(CItemAccion().Serialize(0, &f2), 0);
}

TEST(ItemsInterfaz, TheGroupCrouchesUnlessAllOrHalfAreDown) {
    const struct {
        int32_t agachados, otros, verbo;
    } casos[] = {
        {2, 2, V_LEVANTATE}, {3, 1, V_AGACHATE}, {4, 0, V_LEVANTATE}, {0, 4, V_AGACHATE}, {1, 3, V_LEVANTATE},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CItemVerboMultiple::GetVerboAgachaLevanta(c.agachados, c.otros), c.verbo)
            << c.agachados << " " << c.otros;
}

// A display mode change moves the terminal's edge-anchored elements with the screen's new size.
TEST_F(InterfazDemo, ADisplayModeChangePlacesTheTerminalAgain) {
    ASSERT_TRUE(Carga());
    CDescripcionInterfaz* t = interfaz->GetTerminal();
    ASSERT_TRUE(t && t->IsCargada());
    int32_t x = 0, y = 0, x2 = 0, y2 = 0;
    const int32_t minimapa = FindItemInterfaz("MINIMAPA");
    mision.OnResolucion(800, 600);
    ASSERT_TRUE(t->GetPosicionElemento(minimapa, 0, &x, &y));
    mision.OnResolucion(1024, 768);
    ASSERT_TRUE(t->GetPosicionElemento(minimapa, 0, &x2, &y2));
    EXPECT_EQ(x2 - x, 224);
    EXPECT_EQ(y2 - y, 168);
}

TEST_F(InterfazDemo, ItemsSendTheirVerbsThroughTheActiveController) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CBicho* soldado = Bicho("SOLDADO_1");
    CBicho* otro = Bicho("SOLDADO_2");
    // Without an active controller nothing is sent.
    CItemArma pistola;
    ASSERT_EQ(pistola.Init("IT_PISTOLA_S", 1, 1, V_DESENFUNDA_PISTOLA, V_ENFUNDA_ARMA, 5), 0);
    pistola.Activar(soldado);
    EXPECT_TRUE(cola.empty());
    EXPECT_TRUE(pistola.IsActivo());

    SeleccionaConClic(soldado);
    cola.clear();
    // A release while the unit swims sends no holster order, but the item lets go.
    soldado->m_modoMovimiento = 5;
    pistola.Desactivar(soldado);
    EXPECT_TRUE(cola.empty());
    EXPECT_FALSE(pistola.IsActivo());
    soldado->m_modoMovimiento = 1;
    pistola.Activar(soldado);
    pistola.Desactivar(soldado);
    ASSERT_EQ(cola.size(), 2u);
    EXPECT_EQ(cola[1].second.Verbo, V_ENFUNDA_ARMA);

    // The drop buttons hand over the first object of their kind, or none when he carries none.
    const struct {
        int32_t clave;
        CBicho* objeto;
    } soltar[] = {
        {48, soldado->GetInventario()->FindItem(TPB_BOMBA_ACT)},
        {50, nullptr},
    };
    ASSERT_NE(soltar[0].objeto, nullptr);
    for (const auto& s : soltar) {
        CItemVerbo item;
        ASSERT_EQ(item.Init("IT_SOLTAR", s.clave, 47, V_SUELTA_BICHO_DESDE_JUEGO), 0);
        cola.clear();
        item.Activar(soldado);
        EXPECT_FALSE(item.IsActivo());
        ASSERT_EQ(cola.size(), 1u);
        EXPECT_EQ(cola[0].second.GetRef<CBicho>(0), soldado);
        EXPECT_EQ(cola[0].second.GetRef<CBicho>(1), s.objeto);
    }

    // A group item read from a save sends nothing until its controller is given again.
    std::vector<CBicho*> ambos = {soldado, otro};
    interfaz->SeleccionaLista(ambos);
    CControladorMultiple* multiple = interfaz->GetControladorMultiple();
    CItemVerboMultiple agacharse;
    ASSERT_EQ(agacharse.Init(multiple, "IT_AGACHARSE_M", 2, 11, V_AGACHATE), 0);
    const std::vector<uint8_t> datos = Graba(agacharse);
    CItemVerboMultiple leido;
    FlujoCorto f(datos, datos.size());
    ASSERT_EQ(leido.Serialize(0, &f), 0);
    cola.clear();
    leido.Activar(nullptr);
    EXPECT_TRUE(cola.empty());
    FlujoCorto g(datos, datos.size());
    ASSERT_EQ(leido.SerializeConControlador(0, &g, multiple), 0);
    leido.Activar(nullptr);
    ASSERT_EQ(cola.size(), 2u);
    EXPECT_EQ(cola[0].first, soldado);
    EXPECT_EQ(cola[1].first, otro);
    EXPECT_EQ(cola[1].second.Verbo, V_AGACHATE);
    EXPECT_FALSE(leido.IsActivo());
}

} // namespace prueba

#include "Interfaz/Mando/TablaExpresiones.h"

namespace prueba {

TEST(TablaExpresiones, EachFaceTakesItsOwnSetButTheLastTwoExpressionsBorrowSetSeven) {
    // Sequences: index = set * 100 + the name's length, except that set 3 has no "HERIDO"; value =
    // index + 1.
    TablaExpresiones::Build(
        [](int32_t set, const char* nombre) {
            return set == 3 && std::string(nombre) == "HERIDO" ? -1 : set * 100 + int32_t(std::strlen(nombre));
        },
        [](int32_t, int32_t indice) { return indice + 1; });
    EXPECT_EQ(TablaExpresiones::GetSecuenciaExpresion(2, 3), 200 + 6); // "HABLAR"
    EXPECT_EQ(TablaExpresiones::GetSetExpresion(2, 3), 2);
    EXPECT_EQ(TablaExpresiones::GetValorExpresion(2, 3), 207);
    EXPECT_EQ(TablaExpresiones::GetSetExpresion(2, 10), 7);
    EXPECT_EQ(TablaExpresiones::GetSecuenciaExpresion(2, 11), 700 + 8); // "INQUIETO" of set 7
    EXPECT_EQ(TablaExpresiones::GetSecuenciaExpresion(3, 6), -1);
    EXPECT_EQ(TablaExpresiones::GetValorExpresion(3, 6), -1);
    // Faces outside 1..9 (and expressions outside the table) give -1.
    EXPECT_EQ(TablaExpresiones::GetSecuenciaExpresion(10, 1), -1);
    EXPECT_EQ(TablaExpresiones::GetSecuenciaExpresion(0, 1), -1);
    EXPECT_EQ(TablaExpresiones::GetValorExpresion(1, 12), -1);
    // Without sequences every entry is -1.
    TablaExpresiones::Build(nullptr, nullptr);
    EXPECT_EQ(TablaExpresiones::GetSecuenciaExpresion(1, 1), -1);
}

} // namespace prueba
