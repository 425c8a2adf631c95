// The sighting record: who may feed it, which stamps replace the held sighting, taking it, and its saved
// form with every cut failing.
#include "../FlujoPrueba.h"

#include "Juego/Comportamientos/Patrulla/CAvistamiento.h"
#include "Juego/Objetos/CBicho.h"

#include <gtest/gtest.h>

namespace {

struct Avistamiento : ::testing::Test {
    void SetUp() override {
        jugador.SetBando("ALIADO");
        soldado.SetBando("ALEMAN");
        otro.SetBando("ALEMAN");
        const float p[3] = {10, 20, 0};
        soldado.SetPosicion(p, nullptr, 0);
        reg.Init();
        reg.SetReferencia(&jugador);
    }
    // The soldier saw the player with that stamp.
    bool Ve(uint32_t sello, CBicho* quien = nullptr) {
        CBicho* s = quien ? quien : &soldado;
        s->m_seguido.bicho = &jugador;
        s->m_seguido.direccion = 90.0f;
        s->m_seguido.sello = sello;
        return reg.Percibir(s);
    }
    CBicho jugador, soldado, otro;
    CAvistamiento reg;
};

} // namespace

TEST_F(Avistamiento, OnlyAHostileCreatureFollowingTheReferenceFeedsIt) {
    CAvistamiento sin;
    sin.Init();
    soldado.m_seguido.bicho = &jugador;
    EXPECT_FALSE(sin.Percibir(&soldado)) << "no reference creature";
    CBicho amigo;
    amigo.SetBando("ALIADO");
    EXPECT_FALSE(Ve(5, &amigo));
    otro.m_seguido.bicho = &soldado;
    otro.m_seguido.sello = 5;
    EXPECT_FALSE(reg.Percibir(&otro)) << "his block names someone else";
    EXPECT_FALSE(reg.IsActivo());
    EXPECT_TRUE(Ve(5));
    EXPECT_TRUE(reg.IsActivo());
    EXPECT_TRUE(reg.IsPendiente());
}

TEST_F(Avistamiento, NewerStampsReplaceTheSightingAndTakingClearsOnlyThePending) {
    // {stamp offered, kept}: while active only a newer stamp than the held one; once cleared, one above
    // the last taken, or 0.
    struct Caso {
        uint32_t sello;
        bool guarda;
        bool limpia;
    };
    const Caso casos[] = {{7, true, false},  {6, false, false}, {7, false, false}, {9, true, true},
                          {9, false, false}, {8, false, false}, {0, true, true},   {0, true, false},
                          {1, true, false},  {3, true, false}};
    for (const Caso& c : casos) {
        EXPECT_EQ(Ve(c.sello), c.guarda) << "stamp " << c.sello;
        if (c.limpia) {
            EXPECT_FALSE(reg.ClearActivo());
        }
    }
    EXPECT_EQ(reg.GetSello(), 3u);
    CBicho::CBloqueSeguido bloque;
    float pos[3] = {};
    CSector* sector = reinterpret_cast<CSector*>(1);
    reg.Tomar(&bloque, pos, &sector);
    EXPECT_EQ(bloque.bicho, &jugador);
    EXPECT_FLOAT_EQ(bloque.direccion, 90.0f);
    EXPECT_FLOAT_EQ(pos[1], 20.0f);
    EXPECT_EQ(sector, nullptr);
    EXPECT_FALSE(reg.IsPendiente());
    EXPECT_TRUE(reg.IsActivo());
    // Set records whatever the creature saw, even from a friend.
    CBicho amigo;
    amigo.SetBando("ALIADO");
    amigo.m_seguido.sello = 2;
    EXPECT_TRUE(reg.Set(&amigo));
    EXPECT_EQ(reg.GetUltimoSello(), 2u);
    EXPECT_TRUE(reg.IsPendiente());
    reg.Reset();
    EXPECT_TRUE(reg.IsInicializado());
    EXPECT_FALSE(reg.IsActivo());
    EXPECT_EQ(reg.GetReferencia(), nullptr);
}

TEST_F(Avistamiento, SavedFormRoundTripsAndEveryCutFails) {
    // Creatures go by name, and the unnamed test creatures by an empty one: none held.
    reg.SetReferencia(nullptr);
    reg.Set(&soldado);
    CAvistamiento leido;
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(reg, leido, &igual);
    EXPECT_TRUE(igual);
    EXPECT_TRUE(leido.IsActivo());
    EXPECT_TRUE(leido.IsPendiente());
    for (size_t n = 0; n < bytes.size(); ++n) {
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)));
        CAvistamiento r;
        EXPECT_NE(r.Serialize(0, &corto), 0) << "cut at " << n;
    }
}
