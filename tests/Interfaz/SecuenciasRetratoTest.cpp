// The portraits' sequences: the list file and its head models, the questions the portraits ask, the
// aspects in the saved game, the frame step with its blend, and the expression table built from them.
#include <gtest/gtest.h>

#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "Interfaz/ControlTerminal/CCaraAnimada.h"
#include "Interfaz/ControlTerminal/CSecuencias3D.h"
#include "Interfaz/Mando/TablaExpresiones.h"
#include "tests/EngineGrafico/MallasPrueba.h"
#include "tests/utils/EntornoFicheros.h"
#include "tests/utils/FlujoVector.h"

namespace {

// A head whose animations are named after expressions, with their last frames.
std::vector<uint8_t> Cabeza(const std::vector<std::pair<std::string, int>>& animaciones) {
    std::string t = "FLAGS 0\nMATERIAL PIEL 64 64 1 LISO 180\nNODO CABEZA -1 0 0 0\nSUBMALLA CABEZA\n"
                    "CAJA 0 -5 -5 0 5 5 10 0\n";
    for (const auto& [nombre, ultimo] : animaciones)
        t += "ANIMACION " + nombre + " " + std::to_string(ultimo) + " 0\nROT 0 0 0 0 0\nROT 0 " +
             std::to_string(ultimo) + " 0 0 0\n";
    modeloabi::Modelo m;
    std::string error;
    EXPECT_TRUE(modeloabi::Parse(t, m, error)) << error;
    return modeloabi::Escribe(m);
}

class SecuenciasRetrato : public EntornoFicheros {
protected:
    void SetUp() override {
        EntornoFicheros::SetUp();
        Escribe("DATA/ANIMS/ABI/MORADO.ABI", ModeloDemo("MORADO"));
        Escribe("DATA/ANIMS/ABI/TURVANO.ABI", Cabeza({{"QUIETO", 23}, {"INQUIETO", 15}, {"Hablar", 9}}));
        Escribe("DATA/ANIMS/ABI/OTRO.ABI", Cabeza({{"QUIETO", 3}, {"HERIDO", 4}}));
        Escribe("DATA/ANIMS/ABI/CALAVERA.ABI", Cabeza({{"INQUIETO", 5}, {"QUIETO", 11}}));
        // Two entries of one face (only the first answers), a face whose model is missing and one
        // whose name is no face.
        Escribe("DATA/ANIMS/SECUENCIAS3D.MSB",
                "[ .SECUENCIAS ( [ .ID \"CARATURVANO\" .GRL \"X\" .DESPLAZAMIENTO ( 3 -2 ) .ABI \"TURVANO\" ]\n"
                "  [ .ID \"CARATURVANO\" .ABI \"OTRO\" .DESPLAZAMIENTO ( 9 9 ) ]\n"
                "  [ .ID \"CARAESPIA\" .ABI \"FALTA\" ]\n"
                "  [ .ID \"CARACALAVERA\" .ABI \"CALAVERA\" ] ) ]");
    }
    void TearDown() override {
        s.Free();
        GetMaterialesCompartidos().Free();
        EntornoFicheros::TearDown();
    }
    CSecuencias3D s;
};

TEST_F(SecuenciasRetrato, TheListFileAnswersEveryFaceFromItsFirstSequence) {
    ASSERT_EQ(s.Load(true), 0);
    EXPECT_EQ(s.GetNumSecuencias(), 4);
    struct Caso {
        int32_t cara;
        const char* nombre;
        int32_t indice, valor;
    };
    // Frame counts are one more than the last frame; names compare without case. A name is looked for
    // in every sequence of the face, but frame counts come from its first one only.
    const Caso casos[] = {
        {1, "QUIETO", 0, 24},   {1, "hablar", 2, 10}, {1, "HERIDO", 1, 16}, {7, "QUIETO", 1, 12},
        {4, "QUIETO", -1, -1},  {2, "QUIETO", -1, -1}, {1, nullptr, -1, -1},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(s.GetIndiceAnimacion(c.cara, c.nombre), c.indice) << c.cara << " " << (c.nombre ? c.nombre : "");
        if (c.indice >= 0) {
            EXPECT_EQ(s.GetValor(c.cara, c.indice), c.valor) << c.nombre;
        }
    }
    EXPECT_EQ(s.GetValor(1, 3), -1);
    EXPECT_EQ(s.GetValor(1, -1), -1);
    EXPECT_EQ(s.GetDesplazamientoX(1), 3);
    EXPECT_EQ(s.GetDesplazamientoY(1), -2);
    EXPECT_EQ(s.GetDesplazamientoX(4), 0);
    EXPECT_TRUE(TrazaContiene("FALTA"));
}

TEST_F(SecuenciasRetrato, TheExpressionTableTakesItsSequencesFromTheFacesAndTheSkull) {
    ASSERT_EQ(s.Load(true), 0);
    TablaExpresiones::Build([&](int32_t set, const char* n) { return s.GetIndiceAnimacion(set, n); },
                            [&](int32_t set, int32_t i) { return s.GetValor(set, i); });
    EXPECT_EQ(TablaExpresiones::GetSecuenciaExpresion(1, 1), 0);  // own "QUIETO"
    EXPECT_EQ(TablaExpresiones::GetValorExpresion(1, 3), 10);     // own "HABLAR"
    EXPECT_EQ(TablaExpresiones::GetSecuenciaExpresion(1, 6), 1); // "HERIDO" of the face's second head
    EXPECT_EQ(TablaExpresiones::GetSecuenciaExpresion(1, 4), -1); // no "AFIRMACION" in either
    EXPECT_EQ(TablaExpresiones::GetSetExpresion(1, 10), 7);       // the fallen take the skull's
    EXPECT_EQ(TablaExpresiones::GetSecuenciaExpresion(1, 10), 1);
    EXPECT_EQ(TablaExpresiones::GetValorExpresion(4, 1), -1); // a face without model
    TablaExpresiones::Build(nullptr, nullptr);
}

TEST_F(SecuenciasRetrato, AspectsStayInRangeAndCrossTheSavedGameWhereTheyBelong) {
    ASSERT_EQ(s.Load(true), 0);
    EXPECT_TRUE(s.SetAspecto(1, 3));
    EXPECT_FALSE(s.SetAspecto(1, 5));
    EXPECT_FALSE(s.SetAspecto(1, -1));
    EXPECT_FALSE(s.SetAspecto(4, 1)); // no model, no face
    EXPECT_TRUE(s.SetAspecto(7, 4));
    EXPECT_EQ(s.GetAspecto(1), 3);
    FlujoVector f;
    ASSERT_EQ(s.Serialize(1, &f), 0);
    ASSERT_EQ(f.datos.size(), 4u + 4 * 4);

    CSecuencias3D leida;
    ASSERT_EQ(leida.Load(false), 0);
    ASSERT_EQ(leida.Serialize(0, &f), 0);
    EXPECT_EQ(leida.GetAspecto(1), 0) << "the saved aspects wait for the game to be whole";
    leida.PostCarga();
    EXPECT_EQ(leida.GetAspecto(1), 3);
    EXPECT_EQ(leida.GetAspecto(7), 4);
    FlujoVector otra;
    ASSERT_EQ(leida.Serialize(1, &otra), 0);
    EXPECT_EQ(otra.datos, f.datos);

    for (size_t corte = 0; corte < f.datos.size(); ++corte) {
        FlujoVector c;
        c.datos.assign(f.datos.begin(), f.datos.begin() + long(corte));
        EXPECT_NE(CSecuencias3D().Serialize(0, &c), 0) << corte;
    }
    struct Malo {
        int32_t n, aspecto;
    };
    for (const Malo m : {Malo{-1, 0}, Malo{CSecuencias3D::MAX_SECUENCIAS + 1, 0}, Malo{1, 5}, Malo{1, -2}}) {
        FlujoVector c;
        int32_t v[2] = {m.n, m.aspecto};
        c.Write(v, sizeof v);
        EXPECT_NE(CSecuencias3D().Serialize(0, &c), 0) << m.n << " " << m.aspecto;
    }
    leida.Free();
}

TEST_F(SecuenciasRetrato, AChangeOfAnimationBlendsFiveFramesThenPlaysAloneAndWraps) {
    ASSERT_EQ(s.Load(true), 0);
    // From "INQUIETO" (16 frames) at frame 14 to "Hablar" (10 frames).
    CSecuencias3D::CEstado e{1, 2, 5, 0};
    CSecuencias3D::CPrevio p{1, 1, 14};
    const float pesos[] = {0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
    const int32_t framesPrevios[] = {14, 0, 1, 2, 3};
    for (int i = 0; i < 5; ++i) {
        const CSecuencias3D::CPose pose = s.Paso(e, p);
        ASSERT_TRUE(pose.valida);
        EXPECT_EQ(pose.previo, 1);
        EXPECT_FLOAT_EQ(pose.peso, pesos[i]) << i;
        EXPECT_EQ(pose.framePrevio, framesPrevios[i]) << i;
        EXPECT_EQ(pose.frame, i);
    }
    for (int i = 5; i < 10; ++i) {
        const CSecuencias3D::CPose pose = s.Paso(e, p);
        EXPECT_EQ(pose.previo, -1);
        EXPECT_EQ(pose.frame, i);
    }
    EXPECT_EQ(e.contador, 1) << "past the last frame the counter starts again, and so goes down";

    CSecuencias3D::CEstado nada{2, 0, 0, 7};
    EXPECT_FALSE(s.Paso(nada, p).valida);
    EXPECT_EQ(nada.contador, 8) << "the counter runs even without a sequence";
}

// The selected portrait's face: what it plays, what waits, and the blends between them.
TEST_F(SecuenciasRetrato, TheFaceAnimationPlaysItsQueueInTurnAndACutInBlendsOutOfTheFaceShown) {
    ASSERT_EQ(s.Load(true), 0);
    CCaraAnimada cara;
    EXPECT_FALSE(cara.Paso(s).valida) << "nothing asked, nothing shown";
    EXPECT_FALSE(cara.AddAnimacion(1, -1, false, false));
    // "QUIETO" (24 frames) at once, with "Hablar" queued after it to blend in.
    ASSERT_TRUE(cara.AddAnimacion(1, 0, true, false));
    ASSERT_TRUE(cara.AddAnimacion(1, 2, true, false));
    for (int i = 0; i < 24; ++i) {
        const CSecuencias3D::CPose pose = cara.Paso(s);
        ASSERT_TRUE(pose.valida);
        EXPECT_EQ(pose.indice, 0);
        EXPECT_EQ(pose.frame, i);
        EXPECT_EQ(pose.previo, -1) << "the first sequence has nothing to blend from";
    }
    CSecuencias3D::CPose pose = cara.Paso(s);
    EXPECT_EQ(pose.indice, 2);
    EXPECT_EQ(pose.previo, 0);
    EXPECT_FLOAT_EQ(pose.peso, 0.8f);
    EXPECT_EQ(cara.GetNumPendientes(), 0u);
    // The last one plays on; a request that replaces cuts in at once, blending, and queues its follower.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(cara.Paso(s).indice, 2);
    cara.AddAnimacion(1, 1, false, true);
    cara.AddAnimacion(1, 0, false, false);
    pose = cara.Paso(s);
    EXPECT_EQ(pose.indice, 1);
    EXPECT_EQ(pose.previo, 2);
    EXPECT_EQ(cara.GetNumPendientes(), 1u);
    // A sequence the set lacks shows nothing and gives way to the next at once.
    cara.AddAnimacion(1, 9, false, true);
    cara.AddAnimacion(1, 0, false, false);
    EXPECT_FALSE(cara.Paso(s).valida);
    EXPECT_EQ(cara.Paso(s).indice, 0);
    // The queue keeps the newest requests only.
    for (int i = 0; i < 20; ++i)
        cara.AddAnimacion(1, i % 3, false, false);
    EXPECT_EQ(cara.GetNumPendientes(), CCaraAnimada::MAX_COLA);
    cara.Clear();
    EXPECT_FALSE(cara.Paso(s).valida);
}

TEST_F(SecuenciasRetrato, WithoutTheListFileThereAreNoFaces) {
    std::filesystem::remove(carpeta + "/DATA/ANIMS/SECUENCIAS3D.MSB");
    ASSERT_EQ(s.Load(true), 0);
    EXPECT_TRUE(s.IsCargado());
    EXPECT_EQ(s.GetNumSecuencias(), 0);
    EXPECT_EQ(s.GetIndiceAnimacion(1, "QUIETO"), -1);
    EXPECT_FALSE(s.SetAspecto(1, 0));
}

} // namespace
