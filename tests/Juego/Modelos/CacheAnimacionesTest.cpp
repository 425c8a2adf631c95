// The model file cache and its resources: one load per spelling, the placeholder for missing or unknown
// files, the animation list, and bad files refused whole.
#include "tests/Juego/Modelos/ModelosPrueba.h"

#include <cstring>
#include <random>

namespace {

using Cache = CarpetaModelos;

TEST_F(Cache, LoadsOncePerSpellingAndExposesTheAnimationList) {
    CRecursoABI* a = cache.GetRecursoABI("SOLDADO.ABI", 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache.GetRecursoABI("SOLDADO.ABI", 0), a);
    // The lower-case spelling only has to open; the test doesn't ask for the same pointer as the
    // upper-case one, since each spelling may have its own entry.
    EXPECT_EQ(cache.GetRecursoABI("soldado.abi", 0) != nullptr, true);
    EXPECT_STREQ(a->GetNombre(), "DATA\\ANIMS\\ABI\\SOLDADO.ABI");
    const CListaAnimaciones* l = a->GetListaAnimaciones();
    ASSERT_EQ(l->GetNum(), 23u);
    const struct {
        const char* nombre;
        uint32_t frames;
    } esperadas[] = {{"QUIETO_DE_PIE", 24},
                     {"ANDAR", 20},
                     {"CORRER", 12},
                     {"QUIETO_GIRO_90_DRH", 16},
                     {"quieto_giro_90_izq", 16},
                     {"EXPLOSION_0", 17},
                     {"NADAR", 21},
                     {"QUIETO_EN_TIERRA", 24},
                     {"ARRASTRARSE", 20},
                     {"SENTADO", 11},
                     {"DE_PIE_A_SENTADO", 9}};
    for (const auto& e : esperadas) {
        // The index is signed so that a miss can come back negative. The assert stops the test
        // there, before a negative index reaches Get.
        const int32_t i = l->IndexOf(e.nombre);
        ASSERT_GE(i, 0) << e.nombre;
        EXPECT_EQ(l->Get(i)->numFrames, e.frames) << e.nombre;
        EXPECT_EQ(l->Get(i)->flags & ANIMACION_CICLICA, 0u) << "the file's cyclic bit is dropped";
        EXPECT_NE(a->GetTrack(i), nullptr);
    }
    // With 23 animations the valid tracks are 0 to 22, so these two calls probe one step past each
    // end.
    EXPECT_EQ(a->GetTrack(23), nullptr);
    EXPECT_EQ(a->GetTrack(-1), nullptr);
}

TEST_F(Cache, BucketHashFollowsTheSpellingAndLettersPairUp) {
    // "AB": h = 'A' ^ 'B' = 3; "ABC": (3 + 'C') = 70 -> (4 ^ 6) = 2.
    EXPECT_EQ(CCacheAnimaciones::GetCubeta("AB"), 3);
    // 70 is 0x46, and its two hex digits fold to 4 ^ 6 = 2. The same fold leaves "AB" at 3,
    // because 3 is 0x03 and 0 ^ 3 = 3.
    EXPECT_EQ(CCacheAnimaciones::GetCubeta("ABC"), 2);
    EXPECT_EQ(CCacheAnimaciones::GetCubeta(""), 0);
}

TEST_F(Cache, MissingOrUnknownFilesFallBackToThePlaceholderWithATrace) {
    CRecursoABI* r = cache.GetRecursoABI("NOEXISTE.ABI", 0);
    ASSERT_NE(r, nullptr);
    // The resource carries the placeholder's own path, which is how a caller can tell that the
    // fallback happened.
    EXPECT_STREQ(r->GetNombre(), RUTA_MODELO_SUSTITUTO);
    EXPECT_TRUE(TrazaContiene("NOEXISTE.ABI no se abre; se usa DATA\\ANIMS\\ABI\\MORADO.ABI"));
    EXPECT_EQ(cache.GetRecursoABI("NOEXISTE.ABI", 0), r) << "the entry keeps the asked name";

    std::vector<uint8_t> version = ModeloDemo("SOLDADO");
    // Only the four version characters at offset 4 change. The rest is a good model, so the
    // fallback can't come from other damage.
    memcpy(version.data() + 4, "1012", 4);
    Escribe("DATA/ANIMS/ABI/RARO.ABI", version);
    CRecursoABI* raro = cache.GetRecursoABI("RARO.ABI", 0);
    ASSERT_NE(raro, nullptr);
    EXPECT_STREQ(raro->GetNombre(), RUTA_MODELO_SUSTITUTO);
    EXPECT_TRUE(TrazaContiene("version desconocida"));
}

TEST_F(Cache, BadFilesAndNamesGiveNothing) {
    // This file exists and opens but is shorter than a header, so the result is null and not the
    // placeholder that a missing file gets.
    Escribe("DATA/ANIMS/ABI/CORTO.ABI", std::vector<uint8_t>(20, 0));
    EXPECT_EQ(cache.GetRecursoABI("CORTO.ABI", 0), nullptr);
    EXPECT_TRUE(TrazaContiene("cabecera corta"));
    // The name is 39 characters long with its extension. A shorter name with no file would give
    // the placeholder, so null shows that the length itself is refused.
    EXPECT_EQ(cache.GetRecursoABI("UN_NOMBRE_DE_MAS_DE_TREINTA_Y_CINCO.ABI", 0), nullptr);
    EXPECT_EQ(cache.CreateInstancia("CORTO.ABI"), nullptr);
    // A cache that was only constructed gives null even for a model the fixture's cache can load.
    CCacheAnimaciones vacia;
    EXPECT_EQ(vacia.GetRecursoABI("SOLDADO.ABI", 0), nullptr);
}

TEST_F(Cache, WithoutEvenThePlaceholderTheLoadFails) {
    std::filesystem::remove(std::filesystem::path(carpeta) / "DATA/ANIMS/ABI/MORADO.ABI");
    EXPECT_EQ(cache.GetRecursoABI("NOEXISTE.ABI", 0), nullptr);
    EXPECT_TRUE(TrazaContiene("tampoco se abre"));
}

TEST_F(Cache, CreatedInstancesAreBoundToTheSharedResource) {
    // The caller owns the instance, while the resource it points to stays the cache's own, as the
    // pointer comparison below shows.
    std::unique_ptr<CInstanciaABI> i(cache.CreateInstancia("SOLDADO.ABI"));
    ASSERT_NE(i, nullptr);
    EXPECT_TRUE(i->IsEnlazada());
    EXPECT_EQ(i->GetRecurso(), cache.GetRecursoABI("SOLDADO.ABI", 0));
    EXPECT_EQ(i->GetCanal(0).animacion, 0);
    EXPECT_NE(i->GetEstado()->animacion1, nullptr);
}

// Every truncation and a run of random byte flips of the demo models go through the loader and, when
// accepted, through an instance posing every animation: nothing may read out of bounds.
TEST_F(Cache, MutatedModelFilesAreRefusedOrSafeToPose) {
    // A fixed seed and plain remainders give the same flips on every run, so a failure can be
    // repeated.
    std::mt19937 azar(29);
    for (const char* nombre : {"SOLDADO", "MORADO"}) {
        const std::vector<uint8_t> base = ModeloDemo(nombre);
        auto prueba = [&](const std::vector<uint8_t>& bytes) {
            Escribe("DATA/ANIMS/ABI/MUTADO.ABI", bytes);
            CRecursoABI r;
            // A refusal is a good result and ends the trial. Nothing below checks values either:
            // an accepted file passes by being posed to the end without a fault.
            if (r.Load("DATA\\ANIMS\\ABI\\MUTADO.ABI", 1) != 0) return;
            CInstanciaABI inst;
            CPoseMalla pose;
            inst.Init(&r, &pose);
            for (uint32_t a = 0; a < r.GetListaAnimaciones()->GetNum(); ++a) {
                inst.SetAnimacion(int32_t(a), -1.0f, true);
                inst.Avanza(3.5f);
                r.GetMalla()->CalcPose(inst.GetEstado(), &pose, nullptr, 0, nullptr);
            }
            GetMaterialesCompartidos().Free();
        };
        // The step grows with the length: 0 to 16 are each tried, then 18, 20 and so on to 32,
        // then 35. The start of the file is covered densely and the long remainder in strides of
        // about a sixteenth.
        for (size_t n = 0; n < base.size(); n += 1 + n / 16)
            prueba(std::vector<uint8_t>(base.begin(), base.begin() + long(n)));
        for (int vuelta = 0; vuelta < 300; ++vuelta) {
            std::vector<uint8_t> b = base;
            // Each round flips one to eight single bits in a new copy of the model, so damage
            // never builds up between rounds: round 0 flips one, round 7 eight, round 8 one again.
            // The size stays whole, which takes the loader past checks that truncated files fail.
            for (int k = 0; k < 1 + vuelta % 8; ++k)
                b[azar() % b.size()] ^= uint8_t(1u << (azar() % 8));
            prueba(b);
        }
    }
}

} // namespace
