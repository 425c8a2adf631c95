// Figure files, the figure cache, the aspect table and the graphic instance with its saved form.
#include "FiguraPrueba.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Figuras/CInstanciaGrafica.h"

namespace {

// Writes small figure files into a temporary install folder, loads them with CDescripcionFigura
// and checks what the figure, the cache and the graphic instances make of them. A figure file
// names a model, the model source installed by the fixture supplies it, and names in the file
// become node, material and animation numbers of that model. The expected numbers therefore follow
// the order of the nodes, materials and animations in ModeloPrueba. Cache tests bring the
// animation system up before asking for figures, and instance tests save to a byte stream and read
// back. The last test repeats the load with damaged copies of demo files.
const char* const FIGURA_COMPLETA = R"([
  .FIGRAF "prueba.abi" .FILTRO "NINGUNO"
  .NODOSPORDEFECTO ( "RAIZ" "PECHO" "NOEXISTE" )
  .NODOCABEZA "NOEXISTE" .NODOPECHO "PECHO" .NODOPUNTABAZOOCA "FUSIL"
  .JOINTFLAGS ( [ .JOINT "PECHO" .FLAGS ( "autoorientable" "OTRO" ) ] [ .JOINT "NOEXISTE" .FLAGS ( "AUTOORIENTABLE" ) ] )
  .MAT_CADENA_IZ "AZUL" .MAT_CADENA_DER "NINGUNO" .SIEMPRE_USA_Z_BUFFER 1
  .ASPECTOS (
    [ .NOMBRE "Fusilero" .GEOMETRIA "OTRA" .TRADUCCIONES ( ( "ROJO" "AZUL" ) ( "ROJO" "VERDE" ) ) ]
    [ .NOMBRE "NoEsUnAspecto" .VALIDO_CON_ASPECTO_ANTERIOR ( "Base" "Buzo" ) ]
  )
  .LISTADELISTASDESECUENCIAS (
    [ .SECUENCIAS ( [ .SEC "QUIETO" ] [ .SEC "QUIETO" .USAR "ANDAR" ] [ .SEC "NO_ES_ANIMACION" ] [ .SEC "ANDAR" ] ) ]
    [ .SECUENCIAS_MACRO ( [ .SEC "CORRER" .USAR "ANDAR" ] [ .USAR "GIRO" ] [ .SEC "BASE" ] ) .NOMBRE_MACRO "M" ]
  )
  .FACTOR_CORPULENCIA 1.25
])";

TEST_F(FiguraPrueba, FiguraCompletaLeeCadaClave) {
    Figura("COMPLETA.ANI", FIGURA_COMPLETA);
    CDescripcionFigura f;
    // The third argument is the aspect to wear, which decides the material row and the geometry
    // checked further down.
    ASSERT_EQ(f.Load(nullptr, "COMPLETA.ANI", "Fusilero"), 0);
    EXPECT_STREQ(f.GetFigraf(), "prueba.abi");
    EXPECT_STREQ(f.GetFiltro(), "NINGUNO");
    ASSERT_NE(f.GetRecurso(), nullptr);
    // An unknown head node falls back to "Bip01 Head"; a torch tip neither named nor present stays -1.
    EXPECT_EQ(f.m_nodoCabeza, 1);
    // Nodes are numbered in model order: RAIZ 0, Bip01 Head 1, PECHO 2, FUSIL 3.
    EXPECT_EQ(f.m_nodoPecho, 2);
    EXPECT_EQ(f.m_nodoBazooka, 3);
    EXPECT_EQ(f.m_nodoSoplete, -1);
    // One bit for each default node: RAIZ sets bit 0 and PECHO bit 2, which gives 0b101. NOEXISTE
    // adds nothing.
    EXPECT_EQ(f.m_nodosPorDefecto[0], 0b101u);
    EXPECT_EQ(f.m_nodosPorDefecto[1], 0u);
    ASSERT_EQ(f.GetNumFlagsArticulacion(), 2);
    EXPECT_EQ(f.GetFlagsArticulacion()[0].nodo, 2);
    // "autoorientable" matches in lower case and gives 1, while "OTRO" adds no bit.
    EXPECT_EQ(f.GetFlagsArticulacion()[0].flags, 1u);
    // A joint the model lacks still takes its place in the list, with node -1 and its flags
    // dropped even though the file names a valid one.
    EXPECT_EQ(f.GetFlagsArticulacion()[1].nodo, -1);
    EXPECT_EQ(f.GetFlagsArticulacion()[1].flags, 0u);
    // AZUL is the second material of the model, hence 1. NINGUNO matches no material and gives -1.
    EXPECT_EQ(f.m_matCadenaIz, 1);
    EXPECT_EQ(f.m_matCadenaDer, -1);
    EXPECT_EQ(f.m_bSiempreZBuffer, 1);
    EXPECT_FLOAT_EQ(f.m_factorCorpulencia, 1.25f);

    // The first definition of an index wins; an unknown name is skipped; one without "SEC" ends the file.
    ASSERT_NE(f.GetAnimacion(ANIM_QUIETO), nullptr);
    // The second QUIETO entry uses ANDAR, so a 1 here would mean that it had replaced the first.
    EXPECT_EQ(f.GetAnimacion(ANIM_QUIETO)->animacionABI, 0);
    EXPECT_EQ(f.GetAnimacion(ANIM_QUIETO)->numFrames, 20);
    EXPECT_NE(f.GetAnimacion(ANIM_ANDAR), nullptr);
    // The model has no CORRER animation. The definition exists because its USAR key points at
    // ANDAR, and it comes from the macro list, so both kinds of list are read.
    EXPECT_NE(f.GetAnimacion(ANIM_CORRER), nullptr);
    // BASE stands after the entry that has no SEC, where reading has already stopped.
    EXPECT_EQ(f.GetAnimacion(ANIM_BASE), nullptr);
    // Indices outside the table, one past the end or negative, answer null, so callers may ask
    // without checking the range first.
    EXPECT_EQ(f.GetAnimacion(NUM_ANIMACIONES), nullptr);
    EXPECT_EQ(f.GetAnimacion(-1), nullptr);
    EXPECT_EQ(f.GetPrimeraAnimacion(), ANIM_QUIETO);

    // The requested aspect translates ROJO to AZUL; a pair with an unknown material is skipped.
    const int32_t fusilero = GetAspectoPorNombre("Fusilero");
    EXPECT_TRUE(f.TieneAspecto(fusilero));
    EXPECT_EQ(f.m_bAspectoTraducido, 1);
    const int32_t* fila = f.GetFilaAspecto(fusilero);
    ASSERT_NE(fila, nullptr);
    // The row is indexed by the model's material and holds the one to draw instead: ROJO (0)
    // becomes 1, and AZUL (1), which no pair mentions, stays itself. The pair with VERDE also
    // starts from ROJO, so it must not overwrite the first.
    EXPECT_EQ(fila[0], 1);
    EXPECT_EQ(fila[1], 1);
    EXPECT_EQ(f.GetAspectos()->geometria[fusilero], 1);
    // An unknown aspect name is aspect 0: no row, but its list of earlier aspects is kept.
    EXPECT_FALSE(f.TieneAspecto(0));
    ASSERT_EQ(f.GetAspectos()->numValidos[0], 2);
    EXPECT_EQ(f.GetAspectos()->validos[0][1], GetAspectoPorNombre("Buzo"));
    EXPECT_FALSE(f.TieneAspecto(NUM_ASPECTOS));
    // SetAspecto ignores case, returns the number of the aspect now worn and sets the geometry
    // with it.
    EXPECT_EQ(f.SetAspecto("fusilero"), fusilero);
    EXPECT_EQ(f.m_geometria, 1);
}

TEST_F(FiguraPrueba, FigurasIncompletasOMalas) {
    struct Caso {
        const char* texto; // null: no file
        int32_t resultado;
        bool recurso;
        uint32_t mascara;
        const char* traza;
    };
    // The load result and the presence of a model are separate things. A file that parses but
    // lacks FIGRAF or FILTRO loads with 0 and has no model; both keys are needed to get one. The
    // mask also tells a missing node list, which gives all bits set, from an empty one, which
    // gives 0.
    const Caso casos[] = {
        {nullptr, 1, false, 0, "DATA\\ANIMS\\X.ANI: no se puede leer"},
        {"[ .FIGRAF ", 1, false, 0, "DATA\\ANIMS\\X.ANI"},
        {"[ .FILTRO \"NINGUNO\" ]", 0, false, 0, nullptr},
        {"[ .FIGRAF \"PRUEBA.ABI\" ]", 0, false, 0, nullptr},
        {"[ .FIGRAF \"PRUEBA.ABI\" .FILTRO \"NINGUNO\" ]", 0, true, 0xffffffffu, nullptr},
        {"[ .FIGRAF \"PRUEBA.ABI\" .FILTRO \"NINGUNO\" .NODOSPORDEFECTO ( ) ]", 0, true, 0, nullptr},
        // A model file that is not there falls back to MORADO.ABI, missing here too.
        {"[ .FIGRAF \"NOESTA.ABI\" .FILTRO \"NINGUNO\" ]", 0, false, 0, "NOESTA.ABI: se usa MORADO.ABI"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto ? c.texto : "(no file)");
        // Removing a file that is not there is no error for this call, so the first pass is fine
        // too.
        std::filesystem::remove(carpeta + "/DATA/ANIMS/X.ANI");
        if (c.texto) Figura("X.ANI", c.texto);
        // Without this a message left by an earlier row could satisfy the check of a later one.
        trazas.clear();
        CDescripcionFigura f;
        EXPECT_EQ(f.Load(nullptr, "X.ANI", nullptr), c.resultado);
        EXPECT_EQ(f.IsCargada(), c.resultado == 0);
        EXPECT_EQ(f.GetRecurso() != nullptr, c.recurso);
        EXPECT_EQ(f.m_nodosPorDefecto[0], c.mascara);
        if (c.traza) {
            EXPECT_TRUE(TrazaContiene(c.traza));
        }
        // A figure without a model must still answer queries: no bones, no materials, aspect 1
        // ("Base") with no row of its own, geometry 0 and no instance.
        if (c.resultado == 0 && !c.recurso) {
            EXPECT_EQ(f.FindHueso("RAIZ"), -1);
            EXPECT_EQ(f.GetNumMateriales(), 0);
            EXPECT_EQ(f.m_aspecto, 1);
            EXPECT_EQ(f.m_geometria, 0);
            EXPECT_FALSE(f.TieneAspecto(1));
            CDescripcionFigura* sinModelo = &f;
            EXPECT_EQ(sinModelo->CreateInstancia(1), nullptr);
        }
    }
}

TEST_F(FiguraPrueba, UnaFiguraGrlNoDaInstancia) {
    // The bytes are those of PRUEBA.ABI, which does give instances, so the refusal below hangs on
    // the GRL name and not on the contents.
    Escribe("DATA/ANIMS/ABI/DOSD.GRL", ModeloPrueba());
    Figura("DOSD.ANI", "[ .FIGRAF \"dosd.grl\" .FILTRO \"NINGUNO\" ]");
    CDescripcionFigura f;
    ASSERT_EQ(f.Load(nullptr, "DOSD.ANI", nullptr), 0);
    EXPECT_NE(f.GetRecurso(), nullptr);
    EXPECT_EQ(f.CreateInstancia(1), nullptr);
}

TEST_F(FiguraPrueba, LaCacheCargaUnaVezPorNombreYAspecto) {
    Figura("UNA.ANI", "[ .FIGRAF \"PRUEBA.ABI\" .FILTRO \"NINGUNO\" ]");
    ASSERT_EQ(InitSistemaAnimacion(), 0);
    CCacheFiguras* cache = GetCacheFiguras();
    ASSERT_NE(cache, nullptr);
    CDescripcionFigura* a = cache->GetFigura("UNA.ANI", nullptr);
    ASSERT_NE(a, nullptr);
    // The cache compares file names without regard to case, and aspect names too, as the BUZO
    // request below shows.
    EXPECT_EQ(cache->GetFigura("una.ani", nullptr), a);
    // Loaded without an aspect it wears "Base", so it answers that aspect too; another aspect is a second
    // figure.
    EXPECT_EQ(cache->GetFigura("UNA.ANI", "base"), a);
    CDescripcionFigura* b = cache->GetFigura("UNA.ANI", "Buzo");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(cache->GetFigura("UNA.ANI", "BUZO"), b);
    EXPECT_EQ(cache->GetNumFiguras(), 2u);
    // A figure that fails to load answers null on the repeated request as well, and it is not
    // counted among the cached ones.
    EXPECT_EQ(cache->GetFigura("FALTA.ANI", nullptr), nullptr);
    EXPECT_EQ(cache->GetFigura("FALTA.ANI", nullptr), nullptr);
    EXPECT_EQ(cache->GetNumFiguras(), 2u);
    // The two figures differ only in aspect and name the same model, so the source has loaded a
    // single resource.
    EXPECT_EQ(fuente.GetNumRecursos(), 1u);
    cache->Free();
    EXPECT_EQ(cache->GetNumFiguras(), 0u);
    EXPECT_FALSE(cache->IsInit());
}

// The fuzz harnesses' light mode keeps the figures from one mission to the next; off again, the next
// mission starts from a fresh cache as before.
TEST_F(FiguraPrueba, LasFigurasPersistentesSobrevivenAlFinDeLaMision) {
    Figura("UNA.ANI", "[ .FIGRAF \"PRUEBA.ABI\" .FILTRO \"NINGUNO\" ]");
    // The mode is switched on before the system starts, and it makes the FreeSistemaAnimacion
    // below leave the cache and its figures in place.
    SetAnimacionesPersistentes(true);
    ASSERT_EQ(InitSistemaAnimacion(), 0);
    CCacheFiguras* cache = GetCacheFiguras();
    CDescripcionFigura* a = cache ? cache->GetFigura("UNA.ANI", nullptr) : nullptr;
    ASSERT_NE(a, nullptr);
    FreeSistemaAnimacion();
    ASSERT_EQ(InitSistemaAnimacion(), 0);
    EXPECT_EQ(GetCacheFiguras(), cache);
    EXPECT_EQ(cache->GetFigura("UNA.ANI", nullptr), a);
    EXPECT_EQ(fuente.GetNumRecursos(), 1u);
    // This must be off again before the test ends. The model source is a member of the fixture,
    // and figures kept alive beyond it would point at resources that are gone.
    SetAnimacionesPersistentes(false);
    ASSERT_EQ(InitSistemaAnimacion(), 0);
    ASSERT_NE(GetCacheFiguras(), nullptr);
    // The count is the proof of a fresh cache. Comparing pointers would prove nothing, since a new
    // cache may land on the old address.
    EXPECT_EQ(GetCacheFiguras()->GetNumFiguras(), 0u);
    FreeSistemaAnimacion();
    EXPECT_EQ(GetCacheFiguras(), nullptr);
}

TEST_F(FiguraPrueba, UnaFiguraQueLaListaNoAdmiteSeLibera) {
    Figura("UNA.ANI", "[ .FIGRAF \"PRUEBA.ABI\" .FILTRO \"NINGUNO\" ]");
    // A cache of its own, apart from the one the animation system creates, so it needs its own
    // Init.
    CCacheFiguras cache;
    cache.Init();
    CDescripcionFigura* primera = cache.GetFigura("UNA.ANI", nullptr);
    ASSERT_NE(primera, nullptr);
    // A walker attached to the list refuses new nodes: the figure is let go and the request fails.
    CIteradorLista<CDescripcionFigura*> recorrido;
    recorrido.Begin(&cache.GetLista(), true);
    // Buzo is an aspect not yet cached, so this request needs a new node. Asking again for the
    // first figure would need none.
    EXPECT_EQ(cache.GetFigura("UNA.ANI", "Buzo"), nullptr);
    EXPECT_TRUE(TrazaContiene("UNA.ANI: la cache no puede guardarla"));
    EXPECT_EQ(cache.GetNumFiguras(), 1u);
}

TEST(Vestuario, NombresEIds) {
    EXPECT_EQ(GetAspectoPorNombre("buzo"), 3);
    EXPECT_EQ(GetAspectoPorNombre("CORTADA"), 117);
    // Number 0 stands for the undefined aspect, and a null name gives it as well.
    EXPECT_EQ(GetAspectoPorNombre("Aspecto Indefinido"), 0);
    EXPECT_EQ(GetAspectoPorNombre(nullptr), 0);
    EXPECT_STREQ(GetNombreAspecto(1), "Base");
    // One past CORTADA (117) is already out of range, and it gets the same name as a negative
    // number.
    EXPECT_STREQ(GetNombreAspecto(118), "Aspecto Indefinido");
    EXPECT_STREQ(GetNombreAspecto(-1), "Aspecto Indefinido");
}

// Adds a loaded figure whose QUIETO loops and whose ANDAR chains into GIRO. The instances are held
// by the test bodies, so they are gone before TearDown clears the model source they depend on.
class InstanciaPrueba : public FiguraPrueba {
protected:
    void SetUp() override {
        // The base goes first: it creates the folder the figure file is written to and installs
        // the source that Load asks for the model.
        FiguraPrueba::SetUp();
        Figura(
            "UNA.ANI",
            "[ .FIGRAF \"PRUEBA.ABI\" .FILTRO \"NINGUNO\" .LISTADELISTASDESECUENCIAS ( [ "
            ".SECUENCIAS ( [ .SEC \"QUIETO\" .CICLICA 1 ] [ .SEC \"ANDAR\" .ENCADENACON \"GIRO\" ] ) ] ) ]");
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can rely
        // on a loaded figure.
        ASSERT_EQ(figura.Load(nullptr, "UNA.ANI", nullptr), 0);
    }
    std::vector<uint8_t> Guarda(CInstanciaGrafica* inst) {
        FlujoVector f;
        // A first argument of 1 writes and 0 reads. Writing hands back the instance it was given.
        EXPECT_EQ(figura.SerializeInstancia(1, &f, inst), inst);
        return f.datos;
    }
    CDescripcionFigura figura;
};

TEST_F(InstanciaPrueba, ElBloqueGuardadoVuelveIgualByteAByte) {
    std::unique_ptr<CInstanciaGrafica> inst(figura.CreateInstancia(1));
    ASSERT_NE(inst, nullptr);
    inst->SetAnimacionActual(1);
    const uint32_t mallas[2] = {0x12345678, 0x9abc};
    inst->SetFlags(mallas);
    inst->SetBitA(40);
    // Bits are spread over 32-bit words: 40 = 32 + 8, so it is bit 8 of word 1.
    EXPECT_EQ(inst->m_bloque.mascaraA[1], 1u << 8);
    // Pairs of source and target over a table that starts as the identity. 2 to 4 changes entry 2,
    // and the pair from -1 is out of range and ignored, so five entries end as 0 1 4 3 4.
    const int32_t pares[] = {2, 4, -1, 3};
    ASSERT_EQ(inst->SetTablaRemapeo(5, 2, pares), 0);
    EXPECT_EQ(std::vector<int32_t>(inst->GetTablaRemapeo(), inst->GetTablaRemapeo() + 5),
              (std::vector<int32_t>{0, 1, 4, 3, 4}));
    EXPECT_EQ(inst->SetTablaRemapeo(6, 1, pares), 1); // a reused table cannot grow
    const uint8_t color[3] = {10, 20, 30};
    inst->SetColorSombra(color);
    inst->SetSombraAngulo(160.0f, 0.5f);
    // These fields are set by hand so that the second animation travels with values other than its
    // defaults.
    inst->m_segunda.activa = 1;
    inst->m_segunda.framesRestantes = 7;
    inst->GetInstanciaModelo()->SetAnimacion(1, 4.5f, false);

    // The sum checked below is 258 bytes. The name takes 11, ten letters and the terminator, and
    // the last four of the 8 bytes before it are its length.
    const std::vector<uint8_t> escrito = Guarda(inst.get());
    // 1 + 7 flag bytes and word, the 128-byte block, remap count, presence and 5 entries, the name, 24 bytes,
    // the model part (its class, its main channel, its second channel and cross-fade).
    EXPECT_EQ(escrito.size(), 8u + 128 + 8 + 20 + 8 + 11 + 24 + 5 + 12 + 34);
    FlujoVector lectura;
    lectura.datos = escrito;
    std::unique_ptr<CInstanciaGrafica> leida(figura.SerializeInstancia(0, &lectura, nullptr));
    ASSERT_NE(leida, nullptr);
    // The reader must stop exactly where the writer did, or whatever follows in a longer save
    // would be read out of step.
    EXPECT_EQ(lectura.pos, escrito.size());
    EXPECT_TRUE(leida->IsCargada());
    EXPECT_STREQ(leida->GetNombreFichero(), "PRUEBA.ABI");
    ASSERT_NE(leida->GetInstanciaModelo(), nullptr);
    EXPECT_EQ(leida->GetInstanciaModelo()->GetAnimacion(), 1);
    EXPECT_FLOAT_EQ(leida->GetInstanciaModelo()->GetFrame(), 4.5f);
    // Writing the copy again and comparing all bytes also covers the fields that have no check of
    // their own above.
    EXPECT_EQ(Guarda(leida.get()), escrito);
}

TEST_F(InstanciaPrueba, UnaInstanciaSinCargarEsUnByte) {
    CInstanciaGrafica vacia;
    // The leading byte tells whether the instance is loaded. When it is 0, nothing follows it.
    EXPECT_EQ(Guarda(&vacia), std::vector<uint8_t>{0});
}

TEST_F(InstanciaPrueba, UnGuardadoCortadoOFalsoNoSeLee) {
    std::unique_ptr<CInstanciaGrafica> inst(figura.CreateInstancia(1));
    ASSERT_NE(inst, nullptr);
    const int32_t pares[] = {0, 1};
    // A table of three entries, which fixes the 12 bytes counted in the name offset below.
    inst->SetTablaRemapeo(3, 1, pares);
    const std::vector<uint8_t> escrito = Guarda(inst.get());
    // Each proper prefix, from one byte to one short of the whole record, must be refused. None
    // may come back as a half-filled instance.
    for (size_t n = 1; n < escrito.size(); ++n) {
        FlujoVector f;
        f.datos.assign(escrito.begin(), escrito.begin() + std::ptrdiff_t(n));
        std::unique_ptr<CInstanciaGrafica> leida(figura.SerializeInstancia(0, &f, nullptr));
        EXPECT_EQ(leida, nullptr) << n;
    }
    // Offsets of the remap count and of the name length in the record.
    const size_t cuenta = 8 + 128, longitud = cuenta + 8 + 12 + 4;
    // The count is tried as a huge number and as -1, the name length as zero and as far more than
    // the record holds. The offsets come to 136 and 160.
    for (auto [offset, valor] :
         {std::pair{cuenta, 0x7fffffffu}, {cuenta, 0xffffffffu}, {longitud, 0u}, {longitud, 100000u}}) {
        FlujoVector f;
        f.datos = escrito;
        std::memcpy(f.datos.data() + offset, &valor, 4);
        std::unique_ptr<CInstanciaGrafica> leida(figura.SerializeInstancia(0, &f, nullptr));
        EXPECT_EQ(leida, nullptr) << offset << " " << valor;
    }
}

TEST_F(InstanciaPrueba, PreparaMarcaBuclesYEncadenadas) {
    // The argument 0 asks for an instance without shadows, which the last check depends on.
    std::unique_ptr<CInstanciaGrafica> inst(figura.CreateInstancia(0));
    ASSERT_NE(inst, nullptr);
    // The cast holds because the fixture's source creates only this kind of resource.
    auto* recurso = static_cast<CRecursoPrueba*>(figura.GetRecurso());
    // The CICLICA and ENCADENACON keys of the figure have reached the resource: QUIETO loops, and
    // ANDAR leads to animation 2, GIRO.
    EXPECT_TRUE(recurso->IsCiclica(0));
    EXPECT_FALSE(recurso->IsCiclica(1));
    EXPECT_EQ(recurso->GetEncadenada(1), 2);
    // Shadows not wanted: the model instance gets no shadow source.
    inst->SetAnimacionActual(0);
    EXPECT_EQ(inst->GetFuenteSombraModelo(), -1);
}

} // namespace

namespace {

// The demo's figure files, cut at every length and with random bytes flipped, load or fail cleanly and
// never give a definition outside the model's animations.
TEST_F(FiguraPrueba, LasFigurasDelDemoMutadasNoRompenNada) {
    Escribe("DATA/ANIMS/ABI/SOLDADO.ABI",
            LeeFichero(std::string(ZELMAR_DEMO_DIR) + "/DATA/ANIMS/ABI/SOLDADO.ABI"));
    Escribe("DATA/ANIMS/ABI/CUBO.ABI", LeeFichero(std::string(ZELMAR_DEMO_DIR) + "/DATA/ANIMS/ABI/CUBO.ABI"));
    uint32_t semilla = 12345;
    // A linear congruential generator with a fixed seed, so every run tries the same variants and
    // a failure can be repeated. The high half is used because the low bits of such a generator
    // repeat quickly.
    auto aleatorio = [&semilla]() { return (semilla = semilla * 214013u + 2531011u) >> 16; };
    for (const char* nombre : {"SOLDADO.ANI", "CAJA.ANI"}) {
        const std::string original = LeeFichero(std::string(ZELMAR_DEMO_DIR) + "/DATA/ANIMS/" + nombre);
        ASSERT_FALSE(original.empty()) << nombre;
        std::vector<std::string> variantes;
        // Cuts are taken every third byte, starting with the empty file.
        for (size_t n = 0; n < original.size(); n += 3)
            variantes.push_back(original.substr(0, n));
        for (int i = 0; i < 200; ++i) {
            // Each variant starts from the intact text, so damage does not build up: at most four
            // bytes differ.
            std::string v = original;
            for (int k = 0; k < 4; ++k)
                v[aleatorio() % v.size()] = char(aleatorio());
            variantes.push_back(v);
        }
        for (const std::string& v : variantes) {
            Figura("M.ANI", v);
            CDescripcionFigura f;
            // Refusing a damaged file is a valid outcome. Only figures that load are examined.
            if (f.Load(nullptr, "M.ANI", "Fusilero") != 0) continue;
            // Without a model the limit is 0, so only definitions with a negative index, meaning
            // no animation, can pass.
            const int32_t numABI = f.GetRecurso() ? f.GetRecurso()->GetNumAnimaciones() : 0;
            for (int32_t a = 0; a < NUM_ANIMACIONES; ++a)
                if (const CDatosDefinicion* d = f.GetAnimacion(a)) {
                    EXPECT_LT(d->animacionABI, numABI);
                }
            std::unique_ptr<CInstanciaGrafica> inst(f.CreateInstancia(1));
            // The source owns the definitions, and they would pile up over all the variants. The
            // figure still points at them, so no lookup may follow in this pass.
            fuente.ClearDefiniciones();
        }
    }
}

} // namespace
