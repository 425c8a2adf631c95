// The chat (lines, wrapping, who sees a line), the player table's queues and its refusal of unknown
// senders, and the player list's notices.
#include "EntornoRed.h"

#include "Red/CPropietariosRed.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <string>

namespace {

// Narrows each UTF-16 unit to one char, so it only suits the plain ASCII texts compared here.
std::string A(const std::u16string& t) {
    return std::string(t.begin(), t.end());
}

} // namespace

TEST_F(EntornoRed, AChatLineReachesEveryMachineOnceAndTheTwentySixthScrollsTheFirstOut) {
    Prepara(3, 1);
    // Sent from a joiner, so the loop below covers the sender, the host and a third machine; the
    // three frames give the message time to travel.
    M(1).partida.SendChat(u"JUGADOR1: hola", false);
    for (int f = 0; f < 3; ++f)
        Frame();
    for (auto& m : maquinas) {
        ASSERT_EQ(m->partida.GetNumLineasChat(), 1) << "the host shows it once, not as the server too";
        EXPECT_EQ(A(m->partida.GetLineaChat(0)->texto), "JUGADOR1: hola");
    }
    CPartidaRed& p = M(0).partida;
    p.ClearChat();
    for (int i = 0; i < 26; ++i)
        p.AddLineaChat(u"L" + std::u16string(1, char16_t(u'a' + i)), 1);
    // Index 0 is the newest line. Of the 26 lines La to Lz, the 25 kept run from Lz at 0 back to
    // Lb at 24, and La has gone. The count of lines added goes on past the limit, while the count
    // of lines held stops at it.
    EXPECT_EQ(p.GetNumLineasChat(), 25);
    EXPECT_EQ(p.GetLineasAnadidas(), 26);
    EXPECT_EQ(A(p.GetLineaChat(0)->texto), "Lz");
    EXPECT_EQ(A(p.GetLineaChat(24)->texto), "Lb");
    EXPECT_EQ(p.GetLineaChat(25), nullptr);
}

TEST_F(EntornoRed, AWordWiderThanTheChatIsCutAtCharacterBoundaries) {
    CPartidaRed p;
    p.ClearChat();
    // 6 pixels a character: 83 fit in 499.
    p.AddTextoChat(std::u16string(200, u'x') + u" fin", 1);
    // The 200 letters split as 83 + 83 + 34, and the 34 left over share their line with " fin".
    // With the empty line that makes four, read here from the oldest, index 3, to the newest,
    // index 0.
    ASSERT_EQ(p.GetNumLineasChat(), 4);
    EXPECT_EQ(p.GetLineaChat(3)->texto.size(), 0u) << "the empty line before the long word";
    EXPECT_EQ(p.GetLineaChat(2)->texto.size(), 83u);
    EXPECT_EQ(p.GetLineaChat(1)->texto.size(), 83u);
    EXPECT_EQ(A(p.GetLineaChat(0)->texto), std::string(34, 'x') + " fin");
}

TEST_F(EntornoRed, TheTableQueuesWhatArrivesAndRefusesStrangersAndBrokenImages) {
    Prepara(2, 1, false);
    CTablaJugadoresRed* t = M(0).sesion.GetTabla();
    // Drops whatever the preparation left queued, so the queue counts below start from zero.
    t->VaciaColas();
    const int32_t otro = M(1).sesion.GetJugadorLocal();
    CMensajeRed sinc;
    sinc.SetTipo(CMensajeRed::SINCRONIZACION);
    t->ReiniciaSincronizacion();
    // The synchronisation is complete only when both players have sent theirs, the host's own
    // included, so it takes two messages to turn this true.
    EXPECT_FALSE(t->IsTodosSincronizados());
    t->RecibeMensaje(otro, 1, sinc.GetImagen().data(), sinc.GetTam());
    EXPECT_EQ(t->GetNumEnCola(), 0u) << "a synchronisation alone is not queued";
    EXPECT_FALSE(t->IsTodosSincronizados()) << "the host itself has not sent one";
    t->RecibeMensaje(M(0).sesion.GetJugadorLocal(), 1, sinc.GetImagen().data(), sinc.GetTam());
    EXPECT_TRUE(t->IsTodosSincronizados());
    // Taken as a base because the count may not be zero by now; the two bad messages that follow
    // must add exactly two.
    const uint32_t rechazados = t->GetRechazados();
    CMensajeRed pausa;
    pausa.SetTipo(CMensajeRed::PAUSAR_JUEGO);
    t->RecibeMensaje(0x4444, 1, pausa.GetImagen().data(), pausa.GetTam());
    const uint8_t roto[] = {27, 0, 0, 0, 0};
    // The sender is a known player this time, so the refusal is owed to the image and not to who
    // sent it.
    t->RecibeMensaje(otro, 1, roto, sizeof(roto));
    EXPECT_EQ(t->GetRechazados(), rechazados + 2);
    EXPECT_EQ(t->GetNumEnCola(), 0u);
    t->RecibeMensaje(otro, 1, pausa.GetImagen().data(), pausa.GetTam());
    // Taking the message by its sender removes it from the table altogether: the general pop that
    // follows finds nothing.
    auto m = t->PopMensajeDe(otro);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetRemitente(), otro);
    EXPECT_EQ(t->PopMensaje(), nullptr);
    EXPECT_EQ(t->GetFlagJugador(0x4444), 1);
    EXPECT_EQ(t->GetFlagJugador(otro), 0);
}

TEST_F(EntornoRed, TheHostGivesColoursAndThePlayerListNotesWhoCameAndWent) {
    Prepara(2, 1, false);
    M(0).partida.UpdateJugadores();
    ASSERT_EQ(M(0).partida.GetNumJugadoresLista(), 2);
    EXPECT_EQ(M(0).partida.GetJugador(0)->color, 0);
    EXPECT_EQ(M(0).partida.GetJugador(1)->color, 1);
    EXPECT_EQ(M(0).partida.GetNumLineasChat(), 2);
    // Only the text's id is looked for, since the notice may carry other words around it.
    EXPECT_NE(A(M(0).partida.GetLineaChat(0)->texto).find("MCPU"), std::string::npos);
    M(0).partida.SetServidor(M(0).sesion.GetJugadorLocal());
    EXPECT_EQ(M(0).partida.GetJugador(0)->servidor, 1);
}

TEST_F(EntornoRed, ATypedChatLineGoesOnEnterAndEveryKeyIsTheTypingLinesMeanwhile) {
    Prepara(2, 1);
    CPartidaRed& p = M(1).partida;
    // Typed text and key presses arrive as different events, both carrying their code in teclaX: a
    // character here, a virtual key (13 Enter, 8 Backspace, 27 Escape) in the next helper. The
    // result tells whether the chat took the event.
    auto caracter = [&](int32_t c) {
        CEventoEntrada e;
        e.codigo = EV_CARACTER;
        e.teclaX = c;
        return p.OnTeclaChat(e);
    };
    auto tecla = [&](int32_t vk) {
        CEventoEntrada e;
        e.codigo = EV_TECLA_ABAJO;
        e.teclaX = vk;
        return p.OnTeclaChat(e);
    };
    // Closed, the line takes nothing.
    EXPECT_FALSE(tecla(13));
    p.OpenChat(false);
    EXPECT_TRUE(p.IsTecleando());
    // A lone blank is not a line: Enter closes without sending.
    EXPECT_TRUE(tecla(13));
    EXPECT_FALSE(p.IsTecleando());
    p.OpenChat(false);
    // The %s must reach every machine as typed, which would fail if the text were ever used as a
    // format.
    for (char c : std::string("hola%s"))
        EXPECT_TRUE(caracter(c));
    EXPECT_TRUE(caracter(7)); // a control character is no text
    EXPECT_TRUE(caracter('x'));
    EXPECT_TRUE(tecla(8)); // takes the x back
    CEventoEntrada raton;
    raton.codigo = EV_BOTON1_ABAJO;
    EXPECT_FALSE(p.OnTeclaChat(raton)) << "the mouse is the game's";
    // The leading blank was not typed: the line holds it from the moment it opens. Behind the
    // "JUGADOR1: " prefix it gives the two blanks expected in the line received.
    EXPECT_EQ(A(p.GetTextoTecleado()), " hola%s");
    EXPECT_TRUE(tecla(13));
    for (int f = 0; f < 3; ++f)
        Frame();
    for (auto& m : maquinas) {
        // A count of one also proves that the earlier Enter on a lone blank sent nothing.
        ASSERT_EQ(m->partida.GetNumLineasChat(), 1);
        EXPECT_EQ(A(m->partida.GetLineaChat(0)->texto), "JUGADOR1:  hola%s");
    }
    // Escape closes and sends nothing; the line is bounded.
    p.OpenChat(true);
    for (int i = 0; i < 300; ++i)
        caracter('w');
    EXPECT_EQ(p.GetTextoTecleado().size(), CPartidaRed::kMaxTecleo);
    EXPECT_TRUE(tecla(27));
    EXPECT_FALSE(p.IsTecleando());
    for (int f = 0; f < 3; ++f)
        Frame();
    // Still the one line from before, three frames after Escape.
    EXPECT_EQ(M(0).partida.GetNumLineasChat(), 1);
}
