// The debug pages over the village, whose tank has a turning box for a footprint and whose house has two
// walls joined at a corner: the entities page's turret and heading lines, and the paths page's legs of a
// climb round the corner, read back by their ends.
#include "PaginasMundo.h"
#include "Juego/Caminos/CPathToolFachadas.h"
#include "Juego/Caminos/CRutaFachadas.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Vehiculos/CControlGiro.h"
#include "Juego/Vehiculos/CDatosVehiculo.h"

#include <cmath>

namespace {

constexpr int32_t POSTURA_FACHADA = 37;

class PaginasPueblo : public PaginasMundo {
protected:
    void SetUp() override {
        GetEstadoPaginasDebug().Reset();
        MisionVisor::SetUp();
        ASSERT_TRUE(CargaPueblo());
        mision.Tick(true);
        ASSERT_EQ(Escenario(), GetMundo()->GetNumEscenario("PUEBLO"));
    }
    // Whether the canvas holds a line of that colour between the two world points, as the view places them.
    bool HayLinea(const CLienzoColores& l, const float a[3], const float b[3], uint32_t color) {
        int32_t p[2], q[2];
        if (!Proyecta(a, p) || !Proyecta(b, q)) return false;
        for (const CLienzoColores::CTrazo& t : l.trazos)
            if (t.color == color && std::abs(t.x0 - p[0]) <= 1 && std::abs(t.y0 - p[1]) <= 1 &&
                std::abs(t.x1 - q[0]) <= 1 && std::abs(t.y1 - q[1]) <= 1)
                return true;
        return false;
    }
    // Whether a green cross of the paths page stands at the world point.
    bool HayCruz(const CLienzoColores& l, const float a[3]) {
        int32_t p[2];
        if (!Proyecta(a, p)) return false;
        int32_t brazos = 0;
        for (const CLienzoColores::CTrazo& t : l.trazos)
            brazos += t.color == ColorDebug(0, 255, 0) && std::abs(t.x0 + t.x1 - 2 * p[0]) <= 1 &&
                      std::abs(t.y0 + t.y1 - 2 * p[1]) <= 1 && std::abs(t.x1 - t.x0) == 10;
        return brazos >= 2;
    }
};

} // namespace

// The tank on the square is traced as a vehicle with a turret: page 10 draws its box in the vehicle's
// green, the turret's yellow line from the pivot at the box's top out to the box's side it points at, and
// the white heading line at the ground out to its front; a turret turned a quarter ends on the long side.
TEST_F(PaginasPueblo, TheEntitiesPageDrawsTheTanksTurretAndHeadingOutToItsBox) {
    CBicho* tanque = GetMundo()->FindBicho("TANQUE_PLAZA");
    ASSERT_NE(tanque, nullptr);
    const CForma* forma = tanque->GetVolumenColision();
    ASSERT_TRUE(forma && forma->tipo == CForma::TIPO_POLIGONO) << "the shipped tank's footprint is its box";
    ASSERT_EQ(tanque->m_tipoTraza, 2);
    auto* datos = static_cast<CDatosVehiculo*>(tanque->GetDatosTipo());
    ASSERT_TRUE(datos && datos->pTorreta);
    ASSERT_EQ(tanque->GetAngulo(), 0u);
    ASSERT_EQ(datos->pTorreta->GetAngulo(), 0u);
    const float* p = tanque->GetPosicion();
    const uint32_t amarillo = ColorDebug(255, 255, 0), blanco = ColorDebug(255, 255, 255);
    const float arriba[3] = {p[0], p[1], p[2] + 30.0f}, proa[3] = {p[0] + 30.0f, p[1], p[2]};
    const float frente[3] = {p[0] + 30.0f, p[1], p[2] + 30.0f}, costado[3] = {p[0], p[1] + 15.0f, p[2] + 30.0f};
    CLienzoColores l = Dibuja(10);
    EXPECT_EQ(l.Lineas(amarillo), 1);
    EXPECT_TRUE(HayLinea(l, arriba, frente, amarillo));
    EXPECT_TRUE(HayLinea(l, p, proa, blanco));
    const float esquina[3] = {p[0] + 30.0f, p[1] + 15.0f, p[2]}, popa[3] = {p[0] - 30.0f, p[1] + 15.0f, p[2]};
    EXPECT_TRUE(HayLinea(l, esquina, popa, ColorDebug(0, 255, 0)) || HayLinea(l, popa, esquina, ColorDebug(0, 255, 0)))
        << "the box's long side in the vehicle's colour";

    datos->pTorreta->Init(1u << 30);
    l = Dibuja(10);
    datos->pTorreta->Init(0);
    EXPECT_TRUE(HayLinea(l, arriba, costado, amarillo));
    EXPECT_TRUE(HayLinea(l, p, proa, blanco));

    // Traced as anything else, the same box shows no turret or heading.
    tanque->m_tipoTraza = 3;
    l = Dibuja(10);
    tanque->m_tipoTraza = 2;
    EXPECT_EQ(l.Lineas(amarillo), 0);
    EXPECT_FALSE(HayLinea(l, p, proa, blanco));
}

// The soldier hanging on the house's front, sent by the climb order to a point of the east wall round the
// corner: his route has one leg, and the paths page draws its start, the line to the leg's entry, the
// leg along the wall and the line from its exit to the end, crossed in green at each point.
TEST_F(PaginasPueblo, ThePathsPageDrawsEachLegOfAClimbRoundTheCorner) {
    CBicho* s = Soldado();
    CInfoFachada* frente = FindFachadaMundo(1);
    CInfoFachada* lado = FindFachadaMundo(2);
    ASSERT_TRUE(s && frente && lado);
    ASSERT_TRUE(frente->IsConectadaDerecha(lado)) << "the village's walls are joined at the corner";
    const int32_t e = s->GetEscenario();
    const float calle[3] = {255.0f, 180.0f, 0.0f};
    ASSERT_TRUE(s->Teletransporta(calle, s->GetAngulo(), e, GetMundo()->GetSectorBajo(e, calle), 1));
    mision.Tick(true);
    COrdenBicho trepa;
    trepa.Verbo = V_TREPA_PARED;
    trepa.SetRef(0, frente);
    trepa.SetPunto(5, {255.0f, 188.0f, 0.0f});
    trepa.SetRef(8, s->GetSector());
    ASSERT_EQ(mision.AddOrden(s, trepa), 0);
    int32_t quieto = 0;
    for (int32_t t = 0; t < 900 && quieto < 30; ++t) {
        mision.Tick(true);
        quieto = s->GetPostura() == POSTURA_FACHADA && s->GetMotor()->GetEstado() != ESTADO_MOTOR_MOVIENDOSE
                     ? quieto + 1
                     : 0;
    }
    ASSERT_EQ(quieto, 30) << "posture " << s->GetPostura();

    float meta[3];
    const float uv[2] = {50.0f, 50.0f};
    lado->GetMapa()->FachadaA3DFuera(uv, meta);
    COrdenBicho ruta;
    ruta.Verbo = V_MUEVETE_POR_PARED;
    ruta.SetRef(0, lado);
    ruta.SetPunto(1, {meta[0], meta[1], meta[2]});
    ASSERT_EQ(mision.AddOrden(s, ruta), 0);
    const CRutaFachadas* r = nullptr;
    for (int32_t t = 0; t < 5 && !r; ++t) {
        mision.Tick(true);
        for (int32_t i = 0; i < GetNumPathToolsFachadas(); ++i)
            if (const CPathToolFachadas* h = GetPathToolFachadas(i); h && h->GetBicho() == s && h->IsRutaEnMarcha())
                r = h->GetRuta();
    }
    ASSERT_NE(r, nullptr) << "the climb order's route is under way";
    ASSERT_EQ(r->GetNumTramos(), 1);
    const CTramoFachada* t = r->GetTramo(0);
    ASSERT_EQ(t->fachada, lado);
    const uint32_t blanco = ColorDebug(255, 255, 255), rojo = ColorDebug(255, 0, 0);
    const CLienzoColores l = Dibuja(25);
    EXPECT_TRUE(HayLinea(l, r->inicio, t->entrada, blanco));
    EXPECT_TRUE(HayLinea(l, t->entrada, t->salida, t->lado ? blanco : rojo));
    EXPECT_TRUE(HayLinea(l, t->salida, r->fin, blanco));
    for (const float* punto : {r->inicio, t->entrada, t->salida, r->fin})
        EXPECT_TRUE(HayCruz(l, punto)) << punto[0] << ", " << punto[1] << ", " << punto[2];
}
