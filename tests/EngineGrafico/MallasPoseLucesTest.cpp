// Poses of the cube's animation at tabulated frames, blending and masks; light lists and their saves;
// the convex outline clipper.
#include "MallasPrueba.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "EngineGrafico/Mallas/CListaLuces.h"
#include "EngineGrafico/Mallas/CPoseMalla.h"
#include "EngineGrafico/Mallas/RecortePoligono.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Grabacion/CFlujoMemoria.h"

namespace {

// Reads back a vector of saved bytes.
class FlujoVector : public CFlujoGrabacion {
public:
    explicit FlujoVector(std::vector<uint8_t> d) : m_datos(std::move(d)) {}
    // Copies no more than what is left, so a read past the end gives a short count and then 0. As
    // m_pos never passes the size, the unsigned subtraction cannot wrap.
    int32_t Read(void* b, int32_t n) override {
        const size_t k = std::min(size_t(n), m_datos.size() - m_pos);
        memcpy(b, m_datos.data() + m_pos, k);
        m_pos += k;
        return int32_t(k);
    }
    // Read-only stream: each write reports failure.
    int32_t Write(const void*, int32_t) override { return -1; }

private:
    std::vector<uint8_t> m_datos;
    size_t m_pos = 0;
};

// m_estado keeps a pointer into m_modelo's tracks, so the model has to stay loaded and in place
// for as long as poses are calculated.
class Poses : public MallasPrueba {
protected:
    void SetUp() override {
        ASSERT_EQ(0, CargaModelo(m_modelo, ModeloDemo("CUBO")));
        const CAnimacionABI& giro = m_modelo.animaciones[0];
        m_estado.animacion1 = &giro.pistas;
        m_estado.longitud1 = float(giro.numFrames);
        m_estado.bucles = 1;
    }
    // Returns node 1, the lid, by reference into m_pose: the next call overwrites it, and nodos[0]
    // read afterwards belongs to the same frame. The result is checked with EXPECT because ASSERT
    // needs a function that returns void.
    const CTransformNodo& Pose(float frame) {
        m_estado.frame1 = frame;
        EXPECT_EQ(0, m_modelo.malla.CalcPose(&m_estado, &m_pose, nullptr, -1, nullptr));
        return m_pose.nodos[1];
    }
    CModeloABI m_modelo;
    CEstadoMalla m_estado;
    CPoseMalla m_pose;
};

// The lid turns about z through the angle of the stored key (x, y, z) = (0, 0, 91 / 128).
void EsperaGiroZ(const CTransformNodo& t, double angulo) {
    // Rows are (c, s, 0), (-s, c, 0), (0, 0, 1). The transposed layout would turn the other way,
    // so the signs of s matter at every angle whose sine is not 0.
    const double c = std::cos(angulo), s = std::sin(angulo);
    const double m[9] = {c, s, 0, -s, c, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(m[i], t.matriz[i], 1e-4) << i;
}

TEST_F(Poses, LaAnimacionDelCuboEnLosFramesTabulados) {
    ASSERT_EQ(1u, m_modelo.animaciones.size());
    EXPECT_STREQ("GIRO", m_modelo.animaciones[0].nombre);
    EXPECT_EQ(20u, m_modelo.animaciones[0].numFrames);
    EXPECT_EQ(0u, m_modelo.animaciones[0].flags); // the cyclic bit is cleared on reading
    // A unit quaternion holds the sine of half the angle in z and its cosine in w, so w is rebuilt
    // as sqrt(1 - z * z) and the angle doubled: z = 0.711 gives w = 0.703 and a turn of about 90.6
    // degrees.
    const double z = 91.0 / 128.0, giroClave = 2 * std::atan2(z, std::sqrt(1 - z * z));
    // With looping on, frame 15 is halfway from frame 10 back to the start at frame 20, so it
    // repeats the values of frame 5.
    const struct {
        float frame;
        double angulo, x;
    } tabla[] = {{0, 0, 0}, {5, giroClave / 2, 2}, {10, giroClave, 4}, {15, giroClave / 2, 2}};
    for (const auto& f : tabla) {
        const CTransformNodo& t = Pose(f.frame);
        EsperaGiroZ(t, f.angulo);
        EXPECT_NEAR(f.x, m_pose.nodos[0].posicionMundo[0], 1e-5) << f.frame;
        // The root carries the lid along in x, while the lid's own offset of 16 in z is unchanged
        // by the turn.
        EXPECT_NEAR(f.x, t.posicionMundo[0], 1e-5) << f.frame;
        EXPECT_NEAR(16.0, t.posicionMundo[2], 1e-5) << f.frame;
    }
    // The root position is kept in the mesh, not in the pose, and is that of the last frame posed,
    // 15. It has to be read before the next call to Pose.
    EXPECT_NEAR(2.0f, m_modelo.malla.m_posicionRaiz[0], 1e-5);
    // Not looping: past the last key the last key holds.
    m_estado.bucles = 0;
    EsperaGiroZ(Pose(15), giroClave);
}

TEST_F(Poses, MezclaPesosYMascara) {
    CAnimacionMalla quieta; // no tracks: identity and zero
    m_estado.animacion2 = &quieta;
    m_estado.frame2 = 0;
    // Weight 1 shows the first animation alone and weight 0 the second alone.
    m_estado.peso = 1.0f;
    const double z = 91.0 / 128.0, giroClave = 2 * std::atan2(z, std::sqrt(1 - z * z));
    EsperaGiroZ(Pose(10), giroClave);
    m_estado.peso = 0.0f;
    EsperaGiroZ(Pose(10), 0);
    EXPECT_NEAR(0.0f, m_pose.nodos[0].posicionMundo[0], 1e-6);
    // A node left out of the mask sits at its rest position, even when its parent moves.
    m_estado.peso = 1.0f;
    // Node 0 stays in the mask and node 1 is left out, so the lid takes neither the turn of frame
    // 10 nor the 4 units its parent has moved in x.
    m_estado.mascara[0] = 1;
    const CTransformNodo& t = Pose(10);
    EXPECT_FLOAT_EQ(16.0f, t.posicionMundo[2]);
    EXPECT_FLOAT_EQ(0.0f, t.posicionMundo[0]);
    EsperaGiroZ(t, 0);
}

TEST(Cuaterniones, SinGiroEntreQyMenosQYRedondeos) {
    // A turn of 45 degrees about z. Its negative is the same turn, yet a plain average of the two
    // is zero, so the interpolation has to flip one of them first. Either sign of the result is
    // right, hence the absolute values.
    const float q[4] = {0, 0, 0.38268343f, 0.92387953f};
    float mq[4] = {0, 0, -0.38268343f, -0.92387953f}, r[4];
    SlerpCuaternion(r, q, mq, 0.5f);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(std::fabs(q[i]), std::fabs(r[i]), 1e-5);
    EXPECT_EQ(-3, FloorFloat(-2.5f));
    // The tie at -2.5 goes up to -2, where std::round would give -3.
    EXPECT_EQ(-2, RoundFloat(-2.5f));
    EXPECT_EQ(3, RoundFloat(2.3f));
    EXPECT_EQ(2, FloorFloat(2.0f));
    // Keys at the same time take the later one; an empty span between keys never divides by zero.
    const uint8_t tiempos[3] = {0, 5, 5};
    int32_t a, b;
    BuscaClave(tiempos, 3, 5.0f, a, b);
    EXPECT_EQ(1, a);
    EXPECT_EQ(2, b);
}

struct Documento {
    explicit Documento(const char* texto) {
        parser.Init();
        doc = parser.ParseTexto(texto, nullptr);
    }
    ~Documento() {
        if (doc) parser.Release(doc);
    }
    // The node belongs to the document, so it is valid only while this object lives. A failed
    // parse gives null, which Load accepts with 0, so a mistake in a text shows up only in later
    // checks on colours or counts.
    const CNodoEtiqueta* Luces() const { return doc ? doc->GetRaiz()->GetHijo("LUCES") : nullptr; }
    CGestorParser parser;
    CFicheroEtiquetas* doc = nullptr;
};

TEST(ListaLuces, LecturaColoresYGuardado) {
    const float p[3] = {0, 0, 0}, n[3] = {0, 0, 1};
    uint8_t c[4];
    {
        Documento d(
            "[ .LUCES ( [ .TIPO GLOBAL .COLOR ( 10 20 30 ) ] [ .TIPO GLOBAL .COLOR ( 100 100 100 ) ] ) ]");
        CListaLuces l;
        ASSERT_EQ(0, l.Load(d.Luces()));
        l.GetColor(p, n, c);
        // The second global light decides the colour; a sum would have been 110, 120, 130.
        EXPECT_EQ((std::vector<int>{100, 100, 100, 255}), (std::vector<int>{c[0], c[1], c[2], c[3]}));
    }
    CListaLuces vacia;
    EXPECT_EQ(0, vacia.Load(nullptr));
    vacia.GetColor(p, n, c);
    // The AND is 255 only if all four bytes are: with no lights the colour is opaque white.
    EXPECT_EQ(255, c[0] & c[1] & c[2] & c[3]);
    Documento mal("[ .LUCES ( [ .TIPO OMNI .COLOR ( 1 2 3 ) ] ) ]");
    CListaLuces l2;
    // This omni light has a colour but neither position nor radius, and the whole list is refused.
    EXPECT_EQ(1, l2.Load(mal.Luces()));
    EXPECT_FALSE(l2.IsCargada());

    Documento d("[ .LUCES ( [ .TIPO DIRECTIONAL ] [ .TIPO GLOBAL .COLOR ( 40 40 40 ) ]"
                " [ .TIPO OMNI .POSICION ( 0 0 10 ) .COLOR ( 255 128 0 ) .RADIO 20 ] ) ]");
    CListaLuces l;
    ASSERT_EQ(0, l.Load(d.Luces()));
    ASSERT_EQ(3u, l.GetNumLuces());
    // The directional light keeps its place in the count but has no object, so callers of GetLuz
    // must expect null.
    EXPECT_EQ(nullptr, l.GetLuz(0));
    l.GetColor(p, n, c); // lit from above: the omni light adds to the global base
    EXPECT_GT(c[0], 40);
    EXPECT_GT(c[1], 40);
    EXPECT_EQ(40, c[2]);
    // The records round-trip byte for byte, reserved bytes zeroed; a saved kind of another value is refused.
    CFlujoMemoriaEscritura uno(256, 256);
    ASSERT_EQ(0, l.Serialize(1, &uno));
    // The empty place writes nothing: two records of 48 bytes for three lights.
    ASSERT_EQ(2u * 48, uno.GetTamano());
    FlujoVector lee(std::vector<uint8_t>(uno.GetDatos(), uno.GetDatos() + uno.GetTamano()));
    CListaLuces copia;
    // The stream holds no count, so the reader must be sized first.
    copia.SetNumLuces(2);
    ASSERT_EQ(0, copia.Serialize(0, &lee));
    CFlujoMemoriaEscritura dos(256, 256);
    ASSERT_EQ(0, copia.Serialize(1, &dos));
    EXPECT_EQ(std::vector<uint8_t>(uno.GetDatos(), uno.GetDatos() + uno.GetTamano()),
              std::vector<uint8_t>(dos.GetDatos(), dos.GetDatos() + dos.GetTamano()));
    std::vector<uint8_t> otro(uno.GetDatos(), uno.GetDatos() + uno.GetTamano());
    otro[0] = 1;
    FlujoVector leeOtro(otro);
    EXPECT_EQ(1, copia.Serialize(0, &leeOtro));
}

TEST(Luces, PuntoOmni) {
    CLuzOmni o;
    const float pos[3] = {0, 0, 0};
    const uint8_t rojo[3] = {255, 0, 0};
    o.Init(pos, rojo, 10.0f);
    // The normal faces the light from points on the positive x axis; at (0, 1, 0) it is at right
    // angles to the light's direction.
    const float n[3] = {-1, 0, 0};
    uint8_t c[4] = {50, 50, 50, 255};
    const float borde[3] = {10, 0, 0};
    o.Ilumina(borde, n, c); // exactly at the radius
    EXPECT_EQ(50, c[0]);
    const float cerca[3] = {1, 0, 0};
    o.Ilumina(cerca, n, c);
    EXPECT_GT(c[0], 50);
    EXPECT_LE(c[0], 255);
    EXPECT_EQ(50, c[1]);
    const float perpendicular[3] = {0, 1, 0};
    uint8_t d[4] = {50, 50, 50, 255};
    o.Ilumina(perpendicular, n, d); // k = 0
    EXPECT_EQ(50, d[0]);
    CLuzOmni sinRadio;
    sinRadio.Init(pos, rojo, 0.0f);
    EXPECT_EQ(0.0f, sinRadio.inversoRadio);
    uint8_t e[4] = {200, 200, 200, 255};
    sinRadio.Ilumina(cerca, n, e);
    EXPECT_LE(e[0], 200);
    // Without a radius the light does not add: green falls from 200 to 0, where adding a green of
    // 0 would have left 200.
    EXPECT_EQ(0, e[1]);
}

PoligonoRecorte Rectangulo(float x0, float y0, float ancho, float alto, float z = 0) {
    PoligonoRecorte p{4, {}};
    const float c[4][2] = {{x0, y0}, {x0 + ancho, y0}, {x0 + ancho, y0 + alto}, {x0, y0 + alto}};
    for (int i = 0; i < 4; ++i) {
        p.p[i][0] = c[i][0];
        p.p[i][1] = c[i][1];
        p.p[i][2] = z;
    }
    return p;
}
PoligonoRecorte Cuadrado(float x0, float y0, float lado) {
    return Rectangulo(x0, y0, lado, lado);
}

TEST(Recorte, CarasContraUnContornoConvexo) {
    const PoligonoRecorte contorno = Cuadrado(0, 0, 10);
    CTrianguloRecorte tris[8];
    CTrianguloRecorte* punteros[8];
    for (int i = 0; i < 8; ++i)
        punteros[i] = &tris[i];
    PoolRecorte pool{punteros, 8, 0};
    EXPECT_EQ(RECORTE_DENTRO, RecortaPoligonoConvexo(Cuadrado(2, 2, 4), contorno, true, true, 7, &pool));
    EXPECT_EQ(RECORTE_FUERA, RecortaPoligonoConvexo(Cuadrado(20, 2, 4), contorno, true, true, 7, &pool));
    EXPECT_EQ(RECORTE_CONTIENE, RecortaPoligonoConvexo(Cuadrado(-5, -5, 20), contorno, true, true, 7, &pool));
    // None of these three answers takes a triangle from the pool, even in full mode.
    EXPECT_EQ(0u, pool.indice);
    // Half over the outline: a quadrilateral of two face corners and two crossings at t = 0.5.
    EXPECT_EQ(RECORTE_PARCIAL,
              RecortaPoligonoConvexo(Rectangulo(5, 2, 10, 6, 3), contorno, true, true, 7, &pool));
    ASSERT_EQ(2u, pool.indice);
    int cruces = 0, esquinas = 0;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(7, tris[i].fuente);
        for (int e = 0; e < 3; ++e) {
            // This bit marks a vertex made by a crossing. The face spans x from 5 to 15 and the
            // outline ends at 10, so t is 0.5 whichever way the edge is followed.
            if (tris[i].etiqueta[e] & 0x10) {
                ++cruces;
                EXPECT_FLOAT_EQ(0.5f, tris[i].t[e]);
            } else {
                ++esquinas;
            }
        }
    }
    EXPECT_EQ(6, cruces + esquinas);
    EXPECT_EQ(3, cruces); // the fan from corner 0: two crossings, then one crossing and a corner
    EXPECT_FLOAT_EQ(3.0f, tris[0].pos[0][2]);
    // Classification only, and a face with two coincident corners in full mode.
    EXPECT_EQ(RECORTE_PARCIAL,
              RecortaPoligonoConvexo(Rectangulo(5, 2, 10, 6), contorno, false, false, 0, nullptr));
    // Moving corner 1 onto corner 0 leaves an edge of no length; the face is reported outside
    // although it lies within the outline.
    PoligonoRecorte doble = Cuadrado(2, 2, 4);
    doble.p[1][0] = doble.p[0][0];
    doble.p[1][1] = doble.p[0][1];
    EXPECT_EQ(RECORTE_FUERA, RecortaPoligonoConvexo(doble, contorno, true, true, 0, &pool));
}

} // namespace
