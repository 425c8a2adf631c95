// The demo mission's hints and objectives that appear in play show as notices across the top of the
// screen: the alarm's hint and objective, the blown house's hint whole; a notice fades after its time and
// a loaded game does not tell again what it already shows.
#include "InterfazDemo.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "Interfaz/Ventanas/CAvisosMision.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "tests/Juego/FlujoPrueba.h"
#include "tests/Main/FotogramaPrueba.h"

#include <memory>

namespace prueba {
namespace {

std::vector<std::u16string> Textos(const CAvisosMision& avisos) {
    std::vector<std::u16string> r;
    for (const CAvisosMision::CAviso& a : avisos.GetAvisos())
        r.push_back(a.texto);
    return r;
}

TEST_F(InterfazDemo, HintsThatAppearInPlayShowAsNoticesAndFade) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    const CAvisosMision& avisos = interfaz->GetAvisos();
    EXPECT_TRUE(avisos.GetAvisos().empty()) << "what shows from the start is no news";
    EXPECT_FALSE(TrazaContiene("INFOJUG: \"")) << "every demo hint fits its field";

    GetMundo()->GetScript()->SendEvento(CodigoEvento("ALAR"));
    mision.Tick(true);
    EXPECT_EQ(Textos(avisos), (std::vector<std::u16string>{u"HUIR ANTES DE LOS REFUERZOS",
                                                          u"SUENA LA ALARMA: CORRE AL RISCO"}));
    EXPECT_TRUE(TrazaContiene("Interfaz: aviso en pantalla \"SUENA LA ALARMA: CORRE AL RISCO\""));

    // Drawn in the menu font across the top of the screen.
    struct Fuente {
        CFuente* antes = g_pFuentes[FUENTE_MENU];
        std::unique_ptr<CFuente> f{CFuente::Create("DATA\\FONTS\\Menu.fnc")};
        Fuente() { g_pFuentes[FUENTE_MENU] = f.get(); }
        ~Fuente() { g_pFuentes[FUENTE_MENU] = antes; }
    };
    {
        Fuente fuente;
        ASSERT_NE(fuente.f, nullptr);
        CFotogramaPrueba fotograma;
        ASSERT_TRUE(fotograma.IsCreado());
        const std::vector<uint16_t> pixeles = fotograma.Dibuja([&] { avisos.Draw(&fotograma.superficie); });
        int32_t arriba = 0, abajo = 0;
        for (size_t i = 0; i < pixeles.size(); ++i)
            if (pixeles[i] != 0) ++(i / 800 < 120 ? arriba : abajo);
        EXPECT_GT(arriba, 100) << "the notices' text across the top";
        EXPECT_EQ(abajo, 0);
    }

    // A game saved now and loaded shows the hints without telling of them again.
    CFlujoPrueba flujo;
    ASSERT_EQ(interfaz->Serialize(1, &flujo), 0);
    ASSERT_EQ(interfaz->Serialize(0, &flujo), 0);
    mision.Tick(true);
    EXPECT_TRUE(avisos.GetAvisos().empty());

    GetMundo()->GetScript()->SendEvento(CodigoEvento("ASAL"));
    mision.Tick(true);
    EXPECT_EQ(Textos(avisos), std::vector<std::u16string>{u"LA CASA VOLO: NO TE ACERQUES"});
    for (int32_t i = 0; i < CAvisosMision::kTicksAviso; ++i)
        mision.Tick(true);
    EXPECT_TRUE(avisos.GetAvisos().empty()) << "a notice shows for five seconds";
    EXPECT_FALSE(avisos.IsAdjunta());
}

} // namespace
} // namespace prueba
