// Every message kind's fields are checked before a handler reads them: a table of sound and broken
// payloads per kind, the lobby records written and read back, and a player who keeps sending broken
// messages let go by the host.
#include "Red/CamposMensajeRed.h"
#include "Red/CSesionDirectPlay.h"
#include "Red/CTablaJugadoresRed.h"

#include "Plataforma/Red/EnlaceRed.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One message to check: its kind, the extra bytes of a variable-length payload, the function that
// fills its fields, and whether the check should accept it.
struct CCaso {
    const char* nombre;
    int32_t tipo;
    uint32_t extra;
    // Runs after SetTipo has given the message its kind and size, so the offsets it writes to
    // already exist.
    std::function<void(CMensajeRed&)> llena;
    bool sano;
};

// The same as SetI32; it only marks in the table which fields hold a player's id.
void Id(CMensajeRed& m, uint32_t o, int32_t v) {
    m.SetI32(o, v);
}

// Fields are written at raw offsets, the first at 5, and not through the record writers, which
// would refuse the broken values. Several rows sit in pairs on both sides of a limit: colour 12
// and 13, place 11 and 12, unit kind 7 and 8.
const CCaso kCasos[] = {
    {"color sano", CMensajeRed::SET_COLOR_JUGADOR, 0, [](CMensajeRed& m) { Id(m, 5, 0x10), m.SetI32(9, 12); },
     true},
    {"color 13", CMensajeRed::SET_COLOR_JUGADOR, 0, [](CMensajeRed& m) { Id(m, 5, 0x10), m.SetI32(9, 13); },
     false},
    {"color de todos", CMensajeRed::SET_COLOR_JUGADOR, 0, [](CMensajeRed& m) { Id(m, 5, 0), m.SetI32(9, 1); },
     false},
    {"lugar 11", CMensajeRed::PET_SEL_MANEJABLE, 0, [](CMensajeRed& m) { m.SetI32(5, 11); }, true},
    {"lugar 12", CMensajeRed::PET_SEL_MANEJABLE, 0, [](CMensajeRed& m) { m.SetI32(5, 12); }, false},
    {"lugar -1", CMensajeRed::PET_SEL_MANEJABLE, 0, [](CMensajeRed& m) { m.SetI32(5, -1); }, false},
    {"equipos con un jugador sin nombre", CMensajeRed::SET_DATOS_PARTIDA_CVSCVSA, 0,
     [](CMensajeRed& m) {
         // Every place is first marked empty with -1, 52 integers from 5 to 212, so that the one
         // entry set afterwards is the only thing to object to.
         for (uint32_t o = 5; o < 213; o += 4)
             m.SetI32(o, -1);
         // Offset 65 gets id 1, which the check also refuses as the sender of orders and as the
         // player to dismiss.
         m.SetI32(5 + 52 + 8, 1);
     },
     false},
    {"empezar sano", CMensajeRed::EMPEZAR_PARTIDA, 0,
     [](CMensajeRed& m) { m.SetI32(6, 0x10), m.SetTexto(10, 30, "ABCDEFGHIJKLMNOPQRS"); }, true},
    {"empezar modo 2", CMensajeRed::EMPEZAR_PARTIDA, 0,
     [](CMensajeRed& m) { m.SetU8(5, 2), m.SetI32(6, 0x10), m.SetTexto(10, 30, "ABC"); }, false},
    {"identidad sin terminar", CMensajeRed::EMPEZAR_PARTIDA, 0,
     [](CMensajeRed& m) {
         // The server's id is sound here, so only the text can cause the refusal.
         m.SetI32(6, 0x10);
         // Fills all 31 bytes, 10 to 40, and leaves no room for the closing zero that a text of up
         // to 30 letters needs.
         for (uint32_t o = 10; o < 41; ++o)
             m.SetU8(o, 'A');
     },
     false},
    {"identidad con un formato", CMensajeRed::EMPEZAR_PARTIDA, 0,
     [](CMensajeRed& m) { m.SetI32(6, 0x10), m.SetTexto(10, 30, "AB%nCD"); }, false},
    {"reinicio sin identidad", CMensajeRed::RESTART_MISION, 0,
     [](CMensajeRed& m) {
         // In this kind the identity starts at 6, with no server id before it; 31 letters again
         // leave it without a closing zero.
         for (uint32_t o = 6; o < 37; ++o)
             m.SetU8(o, 'Z');
     },
     false},
    {"interruptor 5", CMensajeRed::SWITCH_CHEAT, 0, [](CMensajeRed& m) { m.SetI32(5, 2), m.SetU8(10, 5); },
     false},
    {"accion sin indice", CMensajeRed::SWITCH_CHEAT, 0,
     [](CMensajeRed& m) { m.SetI32(5, 4), m.SetU8(10, 9); }, true},
    {"respuesta 3", CMensajeRed::SALVAR_PARTIDA, 0, [](CMensajeRed& m) { m.SetU8(5, 3); }, false},
    {"respuesta de rechazo", CMensajeRed::PAUSAR_JUEGO, 0, [](CMensajeRed& m) { m.SetU8(5, 2); }, true},
    {"ordenes de nadie", CMensajeRed::ORDENES_USUARIO, 4, [](CMensajeRed& m) { m.SetI32(5, 1); }, false},
    {"mas ordenes que bytes", CMensajeRed::ORDENES_USUARIO, 4,
     [](CMensajeRed& m) { m.SetI32(5, 0x11), m.SetI32(9, 5); }, false},
    {"ordenes sanas", CMensajeRed::ORDENES_USUARIO, 4,
     [](CMensajeRed& m) { m.SetI32(5, 0x11), m.SetI32(9, 1); }, true},
    {"terminada 7", CMensajeRed::MISION_TERMINADA, 0, [](CMensajeRed& m) { m.SetU8(5, 7); }, false},
    {"crc tipo 5", CMensajeRed::SEND_CRC, 0, [](CMensajeRed& m) { m.SetI32(9, 5); }, false},
    {"despedida sana", CMensajeRed::DESPEDIR_JUGADOR, 0,
     [](CMensajeRed& m) { m.SetI32(5, 0x11), m.SetI32(9, -1); }, true},
    {"despedida al servidor", CMensajeRed::DESPEDIR_JUGADOR, 0,
     [](CMensajeRed& m) { m.SetI32(5, 1), m.SetI32(9, -1); }, false},
    {"compra tipo 7", CMensajeRed::COMPRAR_UNIDAD, 0, [](CMensajeRed& m) { m.SetI32(5, 7); }, true},
    {"compra tipo 8", CMensajeRed::COMPRAR_UNIDAD, 0, [](CMensajeRed& m) { m.SetI32(5, 8); }, false},
    {"devolucion tipo -1", CMensajeRed::DEVOLVER_UNIDAD, 0, [](CMensajeRed& m) { m.SetI32(5, -1); }, false},
    {"chusmas con creditos negativos", CMensajeRed::SET_DATOS_PARTIDA_CON_CHUSMAS, 0,
     [](CMensajeRed& m) {
         // The four places, 5 to 17, are emptied so that the credits alone are wrong.
         for (uint32_t o = 5; o < 21; o += 4)
             m.SetI32(o, -1);
         m.SetI32(25, -5);
     },
     false},
    {"chusmas con unidades de mas", CMensajeRed::SET_DATOS_PARTIDA_CON_CHUSMAS, 0,
     [](CMensajeRed& m) {
         for (uint32_t o = 5; o < 21; o += 4)
             m.SetI32(o, -1);
         // Unit kind 7 of place 3, at 41 + 112 + 12 = 165. One above MAX_CREDITOS must be refused
         // in a unit count as it would be in the credits.
         m.SetI32(41 + 16 * 7 + 12, CamposRed::MAX_CREDITOS + 1);
     },
     false},
    {"chusmas con terminado 2", CMensajeRed::SET_DATOS_PARTIDA_CON_CHUSMAS, 0,
     [](CMensajeRed& m) {
         for (uint32_t o = 5; o < 21; o += 4)
             m.SetI32(o, -1);
         // The flags take one byte per place from 21, after the four ids, so 23 is that of place
         // 2. Only 0 and 1 are valid.
         m.SetU8(23, 2);
     },
     false},
    {"plazas de equipo con el servidor", CMensajeRed::SET_DATOS_PARTIDA_COMCOM1POREQUIPO, 0,
     [](CMensajeRed& m) { m.SetI32(5, -1), m.SetI32(9, -1), m.SetI32(13, 1), m.SetI32(17, -1); }, false},
    {"sesion de 13 jugadores", CMensajeRed::START_SESION_RED, 0,
     [](CMensajeRed& m) { m.SetI32(9, 13), m.SetI32(13, 2); }, false},
    {"sesion de 5 equipos", CMensajeRed::SET_DATOS_SESION_RED, 0,
     [](CMensajeRed& m) { m.SetI32(9, 4), m.SetI32(13, 5); }, false},
    {"sesion sin mision", CMensajeRed::SET_DATOS_SESION_RED, 0,
     [](CMensajeRed& m) { m.SetI32(9, 4), m.SetI32(13, 2), m.SetI32(17, -1); }, false},
    {"sesion sana", CMensajeRed::START_SESION_RED, 0,
     [](CMensajeRed& m) { m.SetI32(9, 12), m.SetI32(13, 4); }, true},
    {"chat sin terminar", CMensajeRed::CHAT, 7,
     [](CMensajeRed& m) { m.SetU8(5, 'a'), m.SetU8(7, 'b'), m.SetU8(9, 'c'); }, false},
    {"chat con nulo dentro", CMensajeRed::CHAT, 7, [](CMensajeRed& m) { m.SetU8(5, 'a'); }, false},
    {"chat de equipo 2", CMensajeRed::CHAT, 5, [](CMensajeRed& m) { m.SetU8(5, 'a'), m.SetU8(9, 2); }, false},
    {"chat de longitud par", CMensajeRed::CHAT, 4, [](CMensajeRed& m) { m.SetU8(5, 'a'); }, false},
    {"chat de 256", CMensajeRed::CHAT, 2 * 256 + 3,
     [](CMensajeRed& m) {
         // Characters take two bytes. The extra size is 512 for the text, 2 for its closing zero
         // and 1 for the team flag, so the layout is right and only the length is at fault.
         for (uint32_t i = 0; i < 256; ++i)
             m.SetU8(5 + 2 * i, 'x');
     },
     false},
    {"grabacion sin mision terminada", CMensajeRed::SEND_ID_QUICKSAVE, 5,
     [](CMensajeRed& m) { m.SetU8(5, 'a'), m.SetU8(9, 'M'); }, false},
    {"grabacion sana", CMensajeRed::SEND_ID_QUICKSAVE, 5,
     [](CMensajeRed& m) { m.SetU8(5, 'a'), m.SetU8(9, 0); }, true},
};

} // namespace

TEST(CamposMensajeRed, EachKindsFieldsAreCheckedBeforeUse) {
    for (const CCaso& c : kCasos) {
        CMensajeRed m;
        ASSERT_EQ(m.SetTipo(c.tipo, 0x11, 1, c.extra), 0) << c.nombre;
        c.llena(m);
        // Comprueba returns null for a sound message and otherwise the reason as text. The reason
        // is printed if the expectation fails, with "" in place of null, which must not be
        // streamed as a string.
        EXPECT_EQ(CamposRed::Comprueba(m) == nullptr, c.sano)
            << c.nombre << ": " << (CamposRed::Comprueba(m) ?: "");
    }
}

TEST(CamposMensajeRed, LobbyRecordsReadBackAsWrittenAndBrokenOnesAreNotWritten) {
    CamposRed::CChusmas c;
    // Places 0 and 2 are taken and 1 is left at its default of -1, so a reader that closed up the
    // gap would be noticed.
    c.jugador[0] = 0x10, c.jugador[2] = 0x12;
    c.terminado[2] = 1;
    c.creditos[0] = 17, c.creditos[2] = 3;
    c.unidades[7][2] = 1, c.unidades[0][0] = 4;
    CMensajeRed m;
    ASSERT_EQ(CamposRed::Escribe(c, &m), 0);
    CamposRed::CChusmas l;
    ASSERT_EQ(CamposRed::Lee(m, &l), 0);
    EXPECT_EQ(l.jugador[2], 0x12);
    EXPECT_EQ(l.jugador[1], -1);
    EXPECT_EQ(l.terminado[2], 1);
    EXPECT_EQ(l.creditos[0], 17);
    EXPECT_EQ(l.unidades[7][2], 1);
    EXPECT_EQ(l.unidades[0][0], 4);
    // Kind-major: kind 7 of place 2 lies at 41 + 16 * 7 + 4 * 2.
    EXPECT_EQ(m.GetI32(41 + 16 * 7 + 8), 1);

    CamposRed::CSesion s{0x3, 4, 3, 2}, ls;
    // Two message kinds carry the session record, so the caller names the one to write. The same
    // message object is reused for each record that follows.
    ASSERT_EQ(CamposRed::Escribe(CMensajeRed::SET_DATOS_SESION_RED, s, &m), 0);
    ASSERT_EQ(CamposRed::Lee(m, &ls), 0);
    EXPECT_EQ(ls.maxJugadores, 4);
    EXPECT_EQ(ls.equipos, 3);
    EXPECT_EQ(ls.mision, 2);
    // One team is too few: writing applies the limits too, so a broken record is stopped before it
    // can be sent.
    s.equipos = 1;
    EXPECT_NE(CamposRed::Escribe(CMensajeRed::START_SESION_RED, s, &m), 0);
    // A chat message cannot carry a session record, whatever its values.
    EXPECT_NE(CamposRed::Escribe(CMensajeRed::CHAT, CamposRed::CSesion{}, &m), 0);

    CamposRed::CEmpezar e{0, 0x10, "QWERTYUIOPASDFGHJKL"}, le;
    ASSERT_EQ(CamposRed::Escribe(e, &m), 0);
    ASSERT_EQ(CamposRed::Lee(m, &le), 0);
    EXPECT_EQ(le.identidad, e.identidad);
    EXPECT_EQ(le.servidor, 0x10);

    // A chat text past the bound is cut, and reads back cut.
    CamposRed::CChat ch{std::u16string(300, u'w'), true}, lch;
    ASSERT_EQ(CamposRed::Escribe(ch, &m), 0);
    ASSERT_EQ(CamposRed::Lee(m, &lch), 0);
    EXPECT_EQ(lch.texto.size(), CamposRed::MAX_CHAT);
    EXPECT_TRUE(lch.soloEquipo);
    // A record of one kind is not read from another.
    EXPECT_NE(CamposRed::Lee(m, &l), 0);
    // The message still holds the chat, which has no index field, and -1 says so.
    EXPECT_EQ(CamposRed::LeeIndice(m), -1);
}

TEST(CamposMensajeRed, TheHostLetsGoAPlayerWhoKeepsSendingBrokenMessages) {
    auto red = plat::CreaRedLocal();
    CSesionDirectPlay host, cliente, otro;
    ASSERT_EQ(host.Init(plat::CreaEnlaceLocal(red)), 0);
    ASSERT_EQ(cliente.Init(plat::CreaEnlaceLocal(red)), 0);
    ASSERT_EQ(otro.Init(plat::CreaEnlaceLocal(red)), 0);
    ASSERT_EQ(host.CreaSesion(9300, u"S", u"H", 0), 0);
    ASSERT_EQ(cliente.UneSesion("", 9300, u"C"), 0);
    ASSERT_EQ(otro.UneSesion("", 9300, u"O"), 0);
    // Messages are handled only when a session polls for them. Several rounds let an exchange of
    // more than one step, such as a join, its answer and the notice to the others, come to rest
    // before anything is checked.
    auto bombea = [&] {
        for (int i = 0; i < 6; ++i) {
            host.RecibeMensajes();
            cliente.RecibeMensajes();
            otro.RecibeMensajes();
        }
    };
    bombea();
    ASSERT_EQ(host.GetTabla()->GetNumJugadores(), 3);
    CMensajeRed malo;
    malo.SetTipo(CMensajeRed::COMPRAR_UNIDAD);
    // Unit kinds end at 7, so 99 is refused by the field check although the message itself is well
    // formed.
    malo.SetI32(5, 99);
    // Counts from 1 and so sends one fewer than the limit, which leaves the player just short of
    // being dismissed.
    for (uint32_t i = 1; i < CTablaJugadoresRed::MAX_MALFORMADOS; ++i)
        cliente.SendServidor(malo);
    bombea();
    // Dropped and counted, none queued: the player is still in.
    EXPECT_EQ(host.GetTabla()->GetNumEnCola(), 0u);
    EXPECT_EQ(host.GetTabla()->GetRechazados(), CTablaJugadoresRed::MAX_MALFORMADOS - 1);
    EXPECT_EQ(host.GetTabla()->GetNumJugadores(), 3);
    // A sound message between them still goes through.
    CMensajeRed bueno;
    // Besides getting through, this message must not clear the count of broken ones.
    bueno.SetTipo(CMensajeRed::COMPRAR_UNIDAD);
    bueno.SetI32(5, 3);
    cliente.SendServidor(bueno);
    bombea();
    EXPECT_EQ(host.GetTabla()->GetNumEnCola(), 1u);
    // The broken message that reaches the limit: MAX_MALFORMADOS - 1 before the sound one, and
    // this one after it.
    cliente.SendServidor(malo);
    bombea();
    EXPECT_EQ(host.GetTabla()->GetNumJugadores(), 2);
    // A negative index means that the host's table no longer holds the player.
    EXPECT_LT(host.GetTabla()->FindIndiceJugador(cliente.GetJugadorLocal()), 0);
    // The dismissed side has to learn of it as well, or it would go on as if still in the session.
    EXPECT_TRUE(cliente.GetTabla()->IsSesionPerdida());
    // The other player is told the session changed, and stays.
    EXPECT_EQ(otro.GetTabla()->GetNumJugadores(), 2);
}
