// The network fuzz targets' seeds, made by the real code: a message image and a batch's unpacked form
// as another machine sends them, the lobby's launch message, and the session frames a joining and a
// hosting session send (taken off a raw loopback endpoint). ZELMAR_ESCRIBE_SEMILLAS writes them anew.
#include "Plataforma/Red/EnlaceRed.h"
#include "Plataforma/Red/SesionRed.h"
#include "Red/CMensajeRed.h"
#include "Red/CamposMensajeRed.h"
#include "tests/SemillaFuzz.h"
#include "utils/LittleEndian.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Frames as the session target reads them: each a 16-bit length, then its bytes.
std::vector<uint8_t> Tramas(const std::vector<std::vector<uint8_t>>& tramas) {
    std::vector<uint8_t> d;
    for (const std::vector<uint8_t>& t : tramas) {
        d.push_back(uint8_t(t.size()));
        d.push_back(uint8_t(t.size() >> 8));
        d.insert(d.end(), t.begin(), t.end());
    }
    return d;
}

// Pumps both ends a few times; what the raw end receives is kept.
void Bombea(plat::CSesionRed& sesion, plat::IEnlaceRed& crudo, std::vector<std::vector<uint8_t>>* recibidas) {
    for (int i = 0; i < 8; ++i) {
        plat::CMensajeSesion m;
        while (sesion.Recibe(&m)) {
        }
        plat::CEventoEnlace e;
        while (crudo.Recibe(&e))
            if (e.tipo == plat::CEventoEnlace::DATOS) recibidas->push_back(e.datos);
    }
}

} // namespace

TEST(SemillasFuzzRed, MessagesAndBatchesAsAnotherMachineSendsThem) {
    CMensajeRed pausa, escogido;
    ASSERT_EQ(pausa.SetTipo(CMensajeRed::PAUSAR_JUEGO), 0);
    pausa.SetTurno(12);
    ASSERT_EQ(escogido.SetTipo(CMensajeRed::SET_MANEJABLE_ESCOGIDO), 0);
    escogido.SetI32(5, -3);
    CompruebaSemillaFuzz("fuzz_lote_red", "pausa", {0}, pausa.GetImagen());
    // A batch's unpacked form: each message's length and image, then a length of 0. The first byte 5
    // declares the lengths as they are.
    std::vector<uint8_t> plano;
    for (const CMensajeRed* m : {&pausa, &escogido}) {
        plano.push_back(uint8_t(m->GetTam()));
        plano.push_back(uint8_t(m->GetTam() >> 8));
        plano.insert(plano.end(), m->GetImagen().begin(), m->GetImagen().end());
    }
    plano.insert(plano.end(), {0, 0});
    CompruebaSemillaFuzz("fuzz_lote_red", "lote_dos", {5}, plano);
    // The lobby's launch message: the game's identity from the host.
    CMensajeRed empezar;
    ASSERT_EQ(empezar.SetTipo(CMensajeRed::EMPEZAR_PARTIDA), 0);
    empezar.SetU8(5, 0);
    empezar.SetI32(6, 1);
    empezar.SetTexto(10, 30, "A1B2C3D4E5F60718");
    CompruebaSemillaFuzz("fuzz_lanzador_red", "empezar_partida", {}, empezar.GetImagen());
}

TEST(SemillasFuzzRed, TheFramesAJoiningAndAHostingSessionSend) {
    // What a joining session says to the host it reaches: the input of a hosting session.
    std::vector<std::vector<uint8_t>> union_;
    {
        std::shared_ptr<plat::CRedLocal> red = plat::CreaRedLocal();
        std::unique_ptr<plat::IEnlaceRed> crudo = plat::CreaEnlaceLocal(red);
        ASSERT_EQ(crudo->Escucha(9300, 4), 0);
        plat::CSesionRed sesion(plat::CreaEnlaceLocal(red));
        ASSERT_EQ(sesion.Une("", 9300, u"C"), 0);
        Bombea(sesion, *crudo, &union_);
    }
    ASSERT_FALSE(union_.empty());
    CompruebaSemillaFuzz("fuzz_sesion_red", "union", {0}, Tramas(union_));
    // What a hosting session answers that: the input of a joining session.
    std::vector<std::vector<uint8_t>> bienvenida;
    {
        std::shared_ptr<plat::CRedLocal> red = plat::CreaRedLocal();
        plat::CSesionRed sesion(plat::CreaEnlaceLocal(red));
        ASSERT_EQ(sesion.Crea(9300, u"F", u"H", 0), 0);
        std::unique_ptr<plat::IEnlaceRed> crudo = plat::CreaEnlaceLocal(red);
        ASSERT_EQ(crudo->Conecta("", 9300), 0);
        std::vector<std::vector<uint8_t>> antes;
        Bombea(sesion, *crudo, &antes);
        for (const std::vector<uint8_t>& t : union_)
            crudo->Envia(0, t.data(), uint32_t(t.size()));
        Bombea(sesion, *crudo, &bienvenida);
    }
    ASSERT_FALSE(bienvenida.empty());
    CompruebaSemillaFuzz("fuzz_sesion_red", "bienvenida", {1}, Tramas(bienvenida));
}

TEST(SemillasFuzzRed, TheLobbysQuestionAndMessagesAsTheHostSendsThem) {
    // A machine asking about the session without joining.
    CompruebaSemillaFuzz("fuzz_sesion_red", "consulta", {0}, Tramas({plat::MarcoConsulta()}));
    // The host's settings, its places and its start, each as the joined player's lobby takes it (the
    // selector: the player receives, from the host; the places and the start at the unit step).
    CamposRed::CSesion d;
    d.maxJugadores = 4;
    CMensajeRed m;
    ASSERT_EQ(CamposRed::Escribe(CMensajeRed::START_SESION_RED, d, &m), 0);
    CompruebaSemillaFuzz("fuzz_vestibulo_red", "empieza_sesion", {1 | 4}, m.GetImagen());
    CMensajeRed plazas;
    plazas.SetTipo(CMensajeRed::SET_DATOS_PARTIDA_COMCOM1POREQUIPO);
    for (uint32_t i = 0; i < 4; ++i)
        plazas.SetI32(5 + 4 * i, i < 2 ? int32_t(0x10 + i) : -1);
    CompruebaSemillaFuzz("fuzz_vestibulo_red", "plazas", {1 | 2 | 4}, plazas.GetImagen());
    ASSERT_EQ(CamposRed::Escribe(CamposRed::CEmpezar{0, 0x10, "ABCDEFGHIJKLMNOPQRS"}, &m), 0);
    CompruebaSemillaFuzz("fuzz_vestibulo_red", "empezar", {1 | 2 | 4}, m.GetImagen());
    ASSERT_EQ(CamposRed::Escribe(CamposRed::CChat{u"J: hola", false}, &m), 0);
    CompruebaSemillaFuzz("fuzz_vestibulo_red", "chat", {0}, m.GetImagen());
}
