// The text field's editing with the demo's menu font: the selected initial text, the caret keys, insert
// and overwrite, the refused characters and the limits of cells and pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineGrafico/Fuentes/CFuente.h"
#include "Menus/Ventanas/CCampoTexto.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Ficheros/CGestorFicheros.h"

namespace {

CEventoEntrada Evento(int32_t codigo, int32_t valor) {
    CEventoEntrada e;
    e.codigo = codigo;
    e.teclaX = valor;
    return e;
}

class CampoTexto : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_gestor.Init((std::string(ZELMAR_DEMO_DIR) + "/").c_str()), 0);
        m_anterior = g_pGestorFicheros;
        g_pGestorFicheros = &m_gestor;
        m_fuente.reset(CFuente::Create("DATA\\FONTS\\Menu.fnc"));
        ASSERT_TRUE(m_fuente && !m_fuente->IsVacia());
    }
    void TearDown() override {
        m_fuente.reset();
        g_pGestorFicheros = m_anterior;
        m_gestor.Free();
    }
    // Keys as a string: letters are typed, '<' Left, '>' Right, 'H' Home, 'E' End, 'I' Insert, 'D' Delete,
    // 'B' Backspace.
    std::u16string Edita(const char16_t* inicial, const char* teclas, uint32_t celdas = 32,
                         uint32_t ancho = 1000) {
        CCampoTexto c;
        c.Init(m_fuente.get(), 0, 0, celdas, ancho, inicial, 0, false, 0);
        for (const char* t = teclas; *t; ++t) {
            switch (*t) {
            case '<':
                c.OnInput(Evento(EV_TECLA_ABAJO, 37));
                break;
            case '>':
                c.OnInput(Evento(EV_TECLA_ABAJO, 39));
                break;
            case 'H':
                c.OnInput(Evento(EV_TECLA_ABAJO, 36));
                break;
            case 'E':
                c.OnInput(Evento(EV_TECLA_ABAJO, 35));
                break;
            case 'I':
                c.OnInput(Evento(EV_TECLA_ABAJO, 45));
                break;
            case 'D':
                c.OnInput(Evento(EV_TECLA_ABAJO, 46));
                break;
            case 'B':
                c.OnInput(Evento(EV_TECLA_ABAJO, 8));
                break;
            default:
                c.OnInput(Evento(EV_CARACTER, *t));
                break;
            }
        }
        return c.GetTexto();
    }

    CGestorFicheros m_gestor;
    CGestorFicheros* m_anterior = nullptr;
    std::unique_ptr<CFuente> m_fuente;
};

TEST_F(CampoTexto, EditingTable) {
    struct Caso {
        const char16_t* inicial;
        const char* teclas;
        const char16_t* texto;
    } casos[] = {
        {u"JUAN", "p", u"p"},               // the selected initial text goes at the first character
        {u"JUAN", "Ep", u"JUANp"},          // End unselects and goes to the end
        {u"JUAN", "<p", u"JUAp"},           // overwrite over the last letter
        {u"JUAN", "HIx", u"xJUAN"},         // insert at the start
        {u"JUAN", "HD", u"UAN"},            // delete at the caret
        {u"JUAN", "B", u""},                // Backspace first empties the selected text
        {u"JUAN", "EBB", u"JU"},            // then deletes backwards
        {u"AB  ", "Ex", u"ABx "},           // End stops before trailing blanks
        {u"", "a\"b", u"ab"},               // the double quote is never taken
        {u"", "abcdefghij", u"abcdefgh"},   // at most 8 cells
        {u"ABCDEFGH", "H>>x", u"ABxDEFGH"}, // ...but overwriting in the middle goes on
        {u"ABCDEFGH", "HIx", u"ABCDEFGH"},  // and insert has no room to shift into
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Edita(c.inicial, c.teclas, 8), std::u16string(c.texto)) << c.teclas;
}

TEST_F(CampoTexto, ThePixelWidthRefusesAppendingButNotOverwriting) {
    const uint32_t ancho = uint32_t(m_fuente->GetAnchoTexto(u"ABC"));
    EXPECT_EQ(Edita(u"ABC", "Ex", 32, ancho), u"ABC");
    EXPECT_EQ(Edita(u"ABC", "E<x", 32, ancho), u"ABx");
}

TEST_F(CampoTexto, EnterAndEscapeAnswerAndOnlyItsKeysAreHandled) {
    CCampoTexto c;
    c.Init(m_fuente.get(), 0, 0, 16, 500, u"X", 0, false, 0);
    bool tratado = true;
    EXPECT_EQ(c.OnInput(Evento(EV_TECLA_ABAJO, 13), &tratado), CCampoTexto::RES_ENTER);
    EXPECT_TRUE(tratado);
    EXPECT_EQ(c.OnInput(Evento(EV_TECLA_ABAJO, 27), &tratado), CCampoTexto::RES_ESCAPE);
    EXPECT_EQ(c.OnInput(Evento(EV_TECLA_ARRIBA, 37), &tratado), 0);
    EXPECT_FALSE(tratado);
    EXPECT_EQ(c.OnInput(Evento(EV_TECLA_ABAJO, 112), &tratado), 0);
    EXPECT_FALSE(tratado);
    EXPECT_EQ(std::u16string(c.GetTexto()), u"X");
    // Asking for more cells than any owner may have is cut to the bound.
    c.Init(m_fuente.get(), 0, 0, 1u << 30, 1u << 30, std::u16string(5000, u'a').c_str(), 0, false, 0);
    EXPECT_EQ(std::u16string(c.GetTexto()).size(), CCampoTexto::kMaxCeldas);
}

} // namespace
