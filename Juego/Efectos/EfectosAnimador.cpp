// An animator's effects: a blood burst shows at the chest; a footprint, whose decals are not drawn, is
// traced: which foot, where and for whom. The particle effects its animations ask for (the flamethrower's
// flame, splashes, smoke, breath, a torch) are small particle systems it keeps and moves each tick.
#include "Juego/Contratos/EfectosAnimador.h"

#include "EngineGrafico/Efectos/CEmisorParticulas.h"
#include "EngineGrafico/Efectos/CEmisorRafaga.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/CDefinicionAnimacion.h"
#include "Juego/Efectos/CEfectoImpacto.h"
#include "Juego/Efectos/CSistemaParticulas.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Figuras/CDescripcionFigura.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

// Runs an animator's particle effects from one CEfectosAnimador, which exists while a system is
// held or the body is set to burn. UpdateEfectosAnimador is the tick: it builds a Contexto, hands
// each system to its own update function and frees the holder once it is empty. In those functions
// an effect no longer asked for is put out, while a wanted one is made if null, moved to its model
// nodes and stepped. PreparaEfectosAnimador adjusts what is running to the animator's current
// definition, and SetLlamasCuerpoAnimador switches the body's flames, which no definition flag
// governs. Footprints and blood bursts keep no state here.
void DejaHuella(CBicho* dueno, int32_t pie, const float* pos, uint32_t angulo, CSector*) {
    if (!pos) return;
    static const char* const kPies[] = {"DERECHO", "IZQUIERDO", "OTRO"};
    plat::Traza("HUELLA %s: pie %s en (%.1f, %.1f, %.1f) angulo %u", dueno ? dueno->GetNombre() : "?",
                kPies[pie >= 0 && pie <= 2 ? pie : 2], double(pos[0]), double(pos[1]), double(pos[2]),
                angulo);
}

// Fails just on a null position. Once past that check the result is true even if no effect could
// be shown, so the caller's count does not depend on drawing. The type and the particle count go
// to the trace alone; the burst's look is fixed by SANGRE.
bool CreaEmisorSangre(CBicho* dueno, int32_t tipo, int32_t particulas, const float* pos, int32_t escenario) {
    if (!pos) return false;
    // The burst is only seen: the animator keeps its count whether or not this world draws it.
    CreaEfectoImpacto(escenario, CEmisorRafaga::SANGRE, pos);
    plat::Traza("SANGRE %s: tipo %d, %d particulas en (%.1f, %.1f, %.1f) escenario %d",
                dueno ? dueno->GetNombre() : "?", tipo, particulas, double(pos[0]), double(pos[1]),
                double(pos[2]), escenario);
    return true;
}

using Sistema = std::unique_ptr<CSistemaParticulas>;

// Owns the systems through unique_ptr, so deleting the holder ends them all at once. A null member
// means that the effect is not running.
class CEfectosAnimador {
public:
    Sistema llama, soplete, chapoteo, orilla, remo, humo, vaho, cuerpo;
    bool llamasCuerpo = false;

    // The holder may be freed when this is true. llamasCuerpo counts as content although it is no
    // system: a burning body in an undrawn scenario has no cuerpo, and without this test the order
    // to burn would be lost with the holder. A new effect member must be added here too, or it
    // would be freed while running.
    bool Vacio() const {
        return !llama && !soplete && !chapoteo && !orilla && !remo && !humo && !vaho && !cuerpo && !llamasCuerpo;
    }
};

namespace {

// Angles use the whole 32-bit range for one turn, so they wrap by themselves. For example
// 0x40000000 is a quarter of the range and gives pi/2, hence c = 0 and s = 1 in Contexto.
constexpr double RADIANES_POR_UNIDAD = 6.283185307179586 / 4294967296.0;
// The flags that make UpdateEfectosAnimador create a holder where there is none. An effect flag
// left out of this mask would not start by itself, as the tick returns before reaching its update
// function.
constexpr uint32_t FLAGS_EFECTOS = DEF_LANZALLAMAS | DEF_SOPLETE | DEF_CHAPOTEO | DEF_CHAPOTEO_ORILLA |
                                   DEF_CHAPOTEO_REMAR | DEF_HUMOTABACO | DEF_VAHOFRIO;

// What one tick's placing reads of the animator: its definition, heading and model nodes.
struct Contexto {
    Animador& a;
    const CDatosDefinicion* d;
    float c, s;

    // The cosine and sine are worked out once here and shared by all the effects of the tick. The
    // context keeps a reference to the animator and a pointer to its definition, so it must not be
    // kept beyond the tick.
    explicit Contexto(Animador& animador)
        : a(animador), d(animador.GetDefinicionActual()),
          c(float(std::cos(double(animador.GetAngulo()) * RADIANES_POR_UNIDAD))),
          s(float(std::sin(double(animador.GetAngulo()) * RADIANES_POR_UNIDAD))) {}

    // Without a definition no flag is set, so the effects that depend on one are put out rather
    // than started.
    bool Flag(uint32_t f) const { return d && (d->flags & f); }
    int32_t Marca(const char* nombre) const { return GetMarcaTiempoDefinicion(d, nombre); }
    bool TieneMarcas() const { return d && !d->marcas.empty(); }
    // Gives -1 when there is no figure; Nodo takes that index as well and falls back to the unit's
    // position.
    int32_t Hueso(const char* nombre) const {
        const CDescripcionFigura* f = a.GetFigura();
        return f ? f->FindHueso(nombre) : -1;
    }
    // A node of the current pose placed in the world (the unit's position when the model lacks it).
    void Nodo(int32_t nodo, float* p, const float* offset = nullptr) const {
        a.GetPosNodoGiradoIndice(nodo, offset, p);
    }
    int32_t Cabeza() const { return a.GetFigura() ? a.GetFigura()->m_nodoCabeza : -1; }
    const char* Nombre() const { return a.GetBicho() ? a.GetBicho()->GetNombre() : "?"; }
};

const CDescripcionEscenario* Descripcion(int32_t escenario) {
    CMundo* mundo = GetMundo();
    CGestorDescEscenarios* g = mundo ? mundo->GetDescEscenarios() : nullptr;
    return g && escenario >= 0 ? g->GetDescripcion(escenario) : nullptr;
}

bool EscenarioMostrado(int32_t escenario) {
    const CDescripcionEscenario* d = Descripcion(escenario);
    return d && d->m_bMostrado;
}

// A fresh system in the animator's scenario; null where that scenario is not drawn (headless, or a
// scenario without a drawing), so a tick that cannot draw it allocates nothing.
Sistema Crea(const Contexto& x, const float* pos, uint32_t angulo, uint32_t n, float radio, float altura,
             const char* semilla) {
    const int32_t escenario = x.a.GetEscenario();
    if (!GetEscenarioGraficoAnimacion(escenario)) return nullptr;
    Sistema s(new (std::nothrow) CSistemaParticulas);
    // A failed Init destroys the half-made system through its unique_ptr. The callers then leave
    // their member null and try again on the next tick that asks for the effect.
    if (!s || s->Init(escenario, pos, int32_t(angulo), n, radio, altura, 0, semilla) != 0) return nullptr;
    return s;
}

void Traza(const Contexto& x, const char* efecto, const float* p) {
    plat::Traza("EFECTO %s: %s en (%.1f, %.1f, %.1f) escenario %d", x.Nombre(), efecto, double(p[0]),
                double(p[1]), double(p[2]), x.a.GetEscenario());
}

// Without its flag an effect that finished (or is not seen at all, when `oculto`) goes; otherwise it
// stops emitting and lets its particles die.
void Apaga(Sistema& s, bool oculto = false) {
    if (!s) return;
    if (s->IsTerminado() || oculto) {
        s.reset();
        return;
    }
    // The system still has to be stepped after it stops emitting: its particles age in Update, and
    // a later call finds it finished and frees it.
    s->StopEmision();
    s->Update();
}

// Sets emitters 0 and 1, so the system must have been made with two. Without q both go to the same
// point, as the smoke and the breath do.
void MueveEmisores(CSistemaParticulas& s, const float* p, const float* q = nullptr) {
    s.SetPosicionEmisor(0, p);
    s.SetPosicionEmisor(1, q ? q : p);
}

// The flamethrower's flame: from the weapon's tip along the heading, while the animation fires.
void UpdateLlama(Contexto& x, Sistema& llama) {
    const CDescripcionFigura* f = x.a.GetFigura();
    float o[3];
    x.Nodo(f ? f->m_nodoLanzallamas : -1, o);
    if (x.a.GetFlags() & ANIM_FL_POS_REF_FIJA) {
        // A drawn position held fixed carries the nozzle with it.
        const float* ref = x.a.GetPosReferenciaFija();
        const float* pos = x.a.GetPosicion();
        // Shifts the nozzle by the gap between the held position and the real one. With the unit
        // at x = 100, held at 103, a nozzle at 110 moves to 113.
        for (int k = 0; k < 3; ++k)
            o[k] += ref[k] - pos[k];
    }
    const float dir[3] = {6.1f * x.c, 6.1f * x.s, 0.0f};
    // The second emitter sits 4.1 ahead of the nozzle at the same height. Heading along +x from
    // (100, 50, 10), it is at (104.1, 50, 10).
    const float segunda[3] = {o[0] + 4.1f * x.c, o[1] + 4.1f * x.s, o[2]};
    if (!llama) {
        // Nothing is running and nothing is asked for. This is the usual way out, since the
        // function is called each tick for any animator that has a holder.
        if (!x.Flag(DEF_LANZALLAMAS)) return;
        llama = Crea(x, o, x.a.GetAngulo(), 2, 120.0f, 10.0f, "LANZALLAMAS");
        if (!llama) return;
        llama->SetEmisor(0, PART_LLAMA_SOPLETE, o, dir, 0, -1, 0);
        llama->SetEmisor(1, PART_LLAMA_SOPLETE, segunda, dir, 0, -1, 0);
        Traza(x, "llama del lanzallamas", o);
    }
    for (int k = 0; k < 3; ++k)
        llama->pos[k] = o[k];
    llama->angulo = int32_t(x.a.GetAngulo());
    MueveEmisores(*llama, o, segunda);
    // The directions are set again each tick because they were worked out from the heading, and a
    // turning unit would otherwise keep throwing fire the way it first faced.
    llama->SetDireccionEmisor(0, dir);
    llama->SetDireccionEmisor(1, dir);
    llama->Update();
    // A finished flame is kept while the definition still asks for it, so that the same system can
    // serve again; it is freed once the flag is gone.
    if (llama->IsTerminado() && !x.Flag(DEF_LANZALLAMAS)) llama.reset();
}

// Unlike the splashes, the torch goes out at once when its flag is lost: the system is dropped
// with whatever particles it still has.
void UpdateSoplete(Contexto& x, Sistema& soplete) {
    if (!x.Flag(DEF_SOPLETE)) {
        soplete.reset();
        return;
    }
    const CDescripcionFigura* f = x.a.GetFigura();
    const float desde[3] = {3.5f, 0.0f, 6.0f};
    float a[3];
    // The offset goes along the heading: the node's own turn applies to it.
    x.Nodo(f ? f->m_nodoSoplete : -1, a, desde);
    const float b[3] = {a[0] + 20.0f * x.c, a[1] + 20.0f * x.s, a[2]};
    if (!soplete) {
        soplete = Crea(x, a, x.a.GetAngulo(), 2, 12.0f, 10.0f, "SOPLETE");
        if (!soplete) return;
        // A missing start mark becomes frame 0 and a missing end mark the last frame. In an
        // animation of 30 frames without marks both emitters run from 0 to 29.
        const int32_t ultimo = x.a.GetNumFramesActual() - 1;
        const auto inicio = [&](const char* m) { return std::max(0, x.Marca(m)); };
        const auto fin = [&](const char* m) {
            const int32_t v = x.Marca(m);
            return v < 0 ? ultimo : v;
        };
        const float dirLlama[3] = {4.0f * x.c, 4.0f * x.s, 0.0f}, dirChispas[3] = {0.0f, 0.0f, 3.3f};
        soplete->SetEmisor(0, PART_LLAMA_SOPLETE, a, dirLlama, inicio("INI_LLAMA"), fin("FIN_LLAMA"), 0);
        // The sparks leave from b, 20 ahead of the nozzle, and go straight up, while the flame
        // follows the heading.
        soplete->SetEmisor(1, PART_CHISPA_SMALL, b, dirChispas, inicio("INI_CHISPAS"), fin("FIN_CHISPAS"), 0);
        soplete->dueno = &x.a;
        Traza(x, "soplete", a);
    }
    for (int k = 0; k < 3; ++k)
        soplete->pos[k] = a[k];
    soplete->angulo = int32_t(x.a.GetAngulo());
    MueveEmisores(*soplete, a, b);
    soplete->Update();
}

// Six emitters: 0 and 1 are the hands, 2 to 5 the feet, with two marks per foot so that each can
// splash twice in one animation. The marks are read when the system is made, not on later ticks.
void UpdateChapoteo(Contexto& x, Sistema& s) {
    const float* pos = x.a.GetPosicion();
    if (!x.Flag(DEF_CHAPOTEO)) {
        Apaga(s);
        return;
    }
    if (s) {
        // The same system is used again if the flag comes back before its particles have died,
        // since Apaga had stopped its emission.
        s->StartEmision();
    } else {
        s = Crea(x, pos, x.a.GetAngulo(), 6, 50.0f, 10.0f, "CHAPOTEO");
        if (!s) return;
        static const char* const kMarcas[6] = {"CHAPOTEO_HANDL", "CHAPOTEO_HANDR",  "CHAPOTEO_FOOTL",
                                               "CHAPOTEO_FOOTR", "CHAPOTEO_FOOTL2", "CHAPOTEO_FOOTR2"};
        const float manos[3] = {0.0f, 0.0f, 3.5f}, pies[3] = {0.0f, 0.0f, 1.5f};
        for (uint32_t i = 0; i < 6; ++i)
            s->SetEmisor(i, i < 2 ? PART_CHAPOTEO_NORMAL : PART_CHAPOTEO_SUAVE, pos, i < 2 ? manos : pies,
                         x.Marca(kMarcas[i]), -1, 0);
        s->dueno = &x.a;
        Traza(x, "chapoteo", pos);
    }
    for (int k = 0; k < 3; ++k)
        s->pos[k] = pos[k];
    s->angulo = int32_t(x.a.GetAngulo());
    static const char* const kHuesos[4] = {"Bip01 L Hand", "Bip01 R Hand", "Bip01 L Foot", "Bip01 R Foot"};
    // The feet splash a little behind themselves.
    const float atras[3] = {-5.0f, 0.0f, 0.0f};
    for (uint32_t i = 0; i < 6; ++i) {
        float p[3];
        // Maps the six emitters onto four bones: 0 and 1 keep their index, 2 and 4 give the left
        // foot, 3 and 5 the right. The order must match kMarcas, or a foot's mark would splash at
        // the other one.
        const uint32_t h = i < 2 ? i : 2 + (i % 2);
        x.Nodo(x.Hueso(kHuesos[h]), p, i < 2 ? nullptr : atras);
        s->SetPosicionEmisor(i, p);
    }
    s->Update();
}

void UpdateOrilla(Contexto& x, Sistema& s) {
    const CSector* sector = x.a.GetSector();
    // The flag alone is not enough: the unit must also stand in a sector whose terreno is 3.
    // Stepping out of it ends the emission, and stepping back in starts it again on the same
    // system if that is still alive.
    if (!x.Flag(DEF_CHAPOTEO_ORILLA) || !sector || sector->terreno != 3) {
        Apaga(s);
        return;
    }
    const float* pos = x.a.GetPosicion();
    if (s) {
        s->StartEmision();
    } else {
        s = Crea(x, pos, x.a.GetAngulo(), 2, 10.0f, 10.0f, "CHAPOTEO_ORILLA");
        if (!s) return;
        const float arriba[3] = {0.0f, 0.0f, 3.5f};
        s->SetEmisor(0, PART_CHAPOTEO_NORMAL, pos, arriba, x.Marca("PASOL"), -1, 0);
        s->SetEmisor(1, PART_CHAPOTEO_NORMAL, pos, arriba, x.Marca("PASOR"), -1, 0);
        s->dueno = &x.a;
        Traza(x, "pasos en la orilla", pos);
    }
    for (int k = 0; k < 3; ++k)
        s->pos[k] = pos[k];
    s->angulo = int32_t(x.a.GetAngulo());
    float l[3], r[3];
    x.Nodo(x.Hueso("Bip01 L Foot"), l);
    x.Nodo(x.Hueso("Bip01 R Foot"), r);
    // Raises both emitters by 1 above the foot nodes, after the nodes are placed and before the
    // emitters are moved.
    l[2] += 1.0f;
    r[2] += 1.0f;
    MueveEmisores(*s, l, r);
    s->Update();
}

void UpdateRemo(Contexto& x, Sistema& s) {
    if (!x.Flag(DEF_CHAPOTEO_REMAR)) {
        Apaga(s);
        return;
    }
    // The oar's blade: its node moved out to the side, in the water below it.
    const float lado[3] = {-20.0f, -20.0f, -15.0f};
    float p[3];
    // The blade's point is found before the system is tested because a new system starts there,
    // not at the unit's position as the other splashes do.
    x.Nodo(x.Hueso("remo"), p, lado);
    if (s) {
        s->StartEmision();
    } else {
        s = Crea(x, p, 0, 1, 4.0f, 5.0f, "CHAPOTEO_REMAR");
        if (!s) return;
        const float arriba[3] = {0.0f, 0.0f, 3.5f};
        s->SetEmisor(0, PART_CHAPOTEO_NORMAL, p, arriba, x.Marca("CHAPUZON_REMO"), -1, 0);
        s->dueno = &x.a;
        Traza(x, "remo", p);
    }
    for (int k = 0; k < 3; ++k)
        s->pos[k] = p[k];
    // The system keeps angle 0, the one it was made with; the turn of the oar is already in p.
    s->angulo = 0;
    s->SetPosicionEmisor(0, p);
    s->Update();
}

// Tobacco smoke and cold breath both leave the head and show only where their scenario is drawn.
void UpdateHumo(Contexto& x, Sistema& s, bool mostrado) {
    if (!x.Flag(DEF_HUMOTABACO) || !x.TieneMarcas() || !mostrado) {
        // Smoke that stops being wanted normally thins out. If the animator is neither shown nor
        // set to run regardless, it is dropped at once.
        Apaga(s, !x.a.IsMostrado() && !x.a.IsEjecutaSiempre());
        return;
    }
    float p[3];
    x.Nodo(x.Cabeza(), p);
    // Moves the point 5 ahead of the head node along the heading, so the smoke does not rise from
    // inside the head.
    p[0] += 5.0f * x.c;
    p[1] += 5.0f * x.s;
    if (!s) {
        s = Crea(x, p, x.a.GetAngulo(), 2, 5.0f, 20.0f, "HUMOTABACO");
        if (!s) return;
        const float dir[3] = {0.5f * x.c, 0.5f * x.s, 0.5f};
        // A pair of marks missing leaves its emitter unused.
        const int32_t i1 = x.Marca("INI_HUMO_1"), f1 = x.Marca("FIN_HUMO_1");
        if (i1 >= 0 && f1 >= 0) s->SetEmisor(0, PART_HUMILLO, p, dir, i1, f1, 0);
        const int32_t i2 = x.Marca("INI_HUMO_2"), f2 = x.Marca("FIN_HUMO_2");
        // The second puff also needs more than two marks in the definition, besides its own pair.
        // MueveEmisores moves both emitters in either case.
        if (x.d->marcas.size() > 2 && i2 >= 0 && f2 >= 0) s->SetEmisor(1, PART_HUMILLO, p, dir, i2, f2, 0);
        s->dueno = &x.a;
        Traza(x, "humo de tabaco", p);
    }
    MueveEmisores(*s, p);
    s->Update();
}

void UpdateVaho(Contexto& x, Sistema& s, bool mostrado) {
    const CDescripcionEscenario* desc = Descripcion(x.a.GetEscenario());
    // Breath needs everything smoke does and also a scenario whose description allows it; without
    // a description there is none.
    if (!x.Flag(DEF_VAHOFRIO) || !x.TieneMarcas() || !mostrado || !desc || !desc->IsPermiteVaho()) {
        Apaga(s, !x.a.IsMostrado() && !x.a.IsEjecutaSiempre());
        return;
    }
    const int32_t inicio = x.Marca("INI_VAHO");
    // Without its start mark there is no moment to breathe at, so a system left running is dropped
    // as well.
    if (inicio < 0) {
        s.reset();
        return;
    }
    // In front of the mouth: the head node less the drawing's origin offset, turned by the heading.
    const float* org = (x.d->flags & DEF_ORG) ? x.d->org : nullptr;
    const float ox = org ? org[0] : 0.0f, oy = org ? org[1] : 0.0f, oz = org ? org[2] : 0.0f;
    float h[3];
    x.Nodo(x.Cabeza(), h);
    // The point in model axes is 7 ahead, less the origin offset; the next line turns it by the
    // heading. With an origin of (2, 1, 0), lx = 5 and ly = -1: facing +x the breath is at the
    // head plus (5, -1), and facing +y at the head plus (1, 5).
    const float lx = 7.0f - ox, ly = -oy;
    const float v[3] = {h[0] + lx * x.c - ly * x.s, h[1] + lx * x.s + ly * x.c, h[2] - oz};
    if (!s) {
        s = Crea(x, v, x.a.GetAngulo(), 2, 10.0f, 14.0f, "VAHOFRIO");
        if (!s) return;
        const float dir[3] = {0.2f * x.c, 0.2f * x.s, 0.17f};
        // The breath lasts 21 frames from its mark: a mark at 10 emits until 31.
        s->SetEmisor(0, PART_VAHO, v, dir, inicio, inicio + 21, 0);
        s->dueno = &x.a;
        Traza(x, "vaho", v);
    }
    MueveEmisores(*s, v);
    s->Update();
    // Freed as soon as it finishes, even with the flag set; a later tick that still asks for
    // breath makes a new one.
    if (s->IsTerminado()) s.reset();
}

// Where the flames on a body burn: the legs, the hips either side and the arms. A model without one of
// these bones burns there at the same place of a standing figure (model axes, before turning).
struct FuenteLlama {
    const char* hueso;
    float offset[3];
    float sinHueso[3];
};
// The order matters: an entry's index is also its emitter's, and entry 2 is the point that
// UpdateCuerpo uses as the whole system's position.
constexpr FuenteLlama kLlamasCuerpo[8] = {
    {"Bip01 R Calf", {0.0f, 0.0f, 4.0f}, {0.0f, 1.5f, 4.5f}},
    {"Bip01 L Calf", {0.0f, 0.0f, 4.0f}, {0.0f, -1.5f, 4.5f}},
    {"Bip01 Pelvis", {0.0f, 3.0f, 2.0f}, {0.0f, 3.0f, 11.0f}},
    {"Bip01 Pelvis", {0.0f, -3.0f, 2.0f}, {0.0f, -3.0f, 11.0f}},
    {"Bip01 L UpperArm", {0.0f, 0.0f, 0.0f}, {0.0f, -2.6f, 13.5f}},
    {"Bip01 R UpperArm", {0.0f, 0.0f, 0.0f}, {0.0f, 2.6f, 13.5f}},
    {"Bip01 R Forearm", {0.0f, 0.0f, 0.0f}, {0.0f, 2.6f, 10.0f}},
    {"Bip01 L Forearm", {0.0f, 0.0f, 0.0f}, {0.0f, -2.6f, 10.0f}},
};

void FuenteCuerpo(const Contexto& x, int32_t i, float* p) {
    const FuenteLlama& f = kLlamasCuerpo[i];
    const int32_t hueso = x.Hueso(f.hueso);
    // With no bone, the index is negative and sinHueso is measured from the unit's position
    // instead of from a node. A model without the left upper arm burns there 13.5 above the unit
    // and 2.6 to the side.
    x.Nodo(hueso, p, hueso >= 0 ? f.offset : f.sinHueso);
}

void UpdateCuerpo(Contexto& x, CEfectosAnimador& e) {
    // Follows the holder's switch, not a definition flag, so the flames last across changes of
    // animation.
    if (!e.llamasCuerpo) {
        Apaga(e.cuerpo);
        return;
    }
    // All eight points are worked out first because they serve twice: to place the emitters of a
    // new system and to move those of a running one.
    float p[8][3];
    for (int32_t i = 0; i < 8; ++i)
        FuenteCuerpo(x, i, p[i]);
    if (!e.cuerpo) {
        e.cuerpo = Crea(x, p[2], x.a.GetAngulo(), 8, 12.0f, 20.0f, "LLAMAS_CUERPO");
        if (!e.cuerpo) return;
        const float arriba[3] = {0.0f, 0.0f, 1.5f};
        for (uint32_t i = 0; i < 8; ++i)
            e.cuerpo->SetEmisor(i, PART_LLAMA_SOPLETE, p[i], arriba, 0, -1, 0);
        e.cuerpo->dueno = &x.a;
        Traza(x, "llamas en el cuerpo", p[2]);
    }
    for (int k = 0; k < 3; ++k)
        e.cuerpo->pos[k] = p[2][k];
    e.cuerpo->angulo = int32_t(x.a.GetAngulo());
    for (uint32_t i = 0; i < 8; ++i)
        e.cuerpo->SetPosicionEmisor(i, p[i]);
    e.cuerpo->Update();
}

} // namespace

// Empties the holder. With conLlama false the flame, the body's flames and their switch are
// carried over to a new holder, and the other effects end here. The caller's pointer is null
// afterwards if nothing was left to keep.
void LiberaEfectosAnimador(CEfectosAnimador*& efectos, bool conLlama) {
    if (!efectos) return;
    // The kept systems are moved out before the delete, which would destroy them. If the new
    // holder cannot be allocated, these locals free them on return.
    Sistema llama = conLlama ? nullptr : std::move(efectos->llama);
    Sistema cuerpo = conLlama ? nullptr : std::move(efectos->cuerpo);
    const bool llamasCuerpo = !conLlama && efectos->llamasCuerpo;
    delete efectos;
    efectos = nullptr;
    if (llama || cuerpo || llamasCuerpo) {
        efectos = new (std::nothrow) CEfectosAnimador;
        if (!efectos) return;
        efectos->llama = std::move(llama);
        efectos->cuerpo = std::move(cuerpo);
        efectos->llamasCuerpo = llamasCuerpo;
    }
}

// Records the order; the system itself is made by UpdateCuerpo on a later tick. Putting out an
// animator that has no holder does nothing and allocates nothing.
void SetLlamasCuerpoAnimador(Animador& animador, CEfectosAnimador*& efectos, bool on) {
    if (!efectos) {
        if (!on) return;
        efectos = new (std::nothrow) CEfectosAnimador;
        if (!efectos) return;
    }
    // Traced just on a change, so repeating the same order does not fill the trace.
    if (efectos->llamasCuerpo != on)
        plat::Traza("EFECTO %s: llamas en el cuerpo %s", animador.GetBicho() ? animador.GetBicho()->GetNombre() : "?",
                    on ? "encendidas" : "apagadas");
    efectos->llamasCuerpo = on;
    if (CSistemaParticulas* s = efectos->cuerpo.get()) {
        if (on)
            s->StartEmision();
        else
            s->StopEmision();
    }
    if (efectos->Vacio()) LiberaEfectosAnimador(efectos);
}

bool TieneLlamasCuerpo(const CEfectosAnimador* efectos) { return efectos && efectos->llamasCuerpo; }

void PreparaEfectosAnimador(Animador& animador, CEfectosAnimador*& efectos) {
    if (!efectos) return;
    const CDatosDefinicion* d = animador.GetDefinicionActual();
    const uint32_t flags = d ? d->flags : 0;
    // Smoke and breath read their marks when they are made. Dropping them here lets the next
    // update build them with the marks of the current definition.
    if (flags & DEF_HUMOTABACO) efectos->humo.reset();
    if (flags & DEF_VAHOFRIO) efectos->vaho.reset();
    // A flame already running is kept across the change: it goes on if this definition fires too,
    // and otherwise dies out in UpdateLlama.
    if (CSistemaParticulas* llama = efectos->llama.get()) {
        if (flags & DEF_LANZALLAMAS)
            llama->StartEmision();
        else
            llama->StopEmision();
    }
    if (efectos->Vacio()) LiberaEfectosAnimador(efectos);
}

void UpdateEfectosAnimador(Animador& animador, CEfectosAnimador*& efectos) {
    const CDatosDefinicion* d = animador.GetDefinicionActual();
    // The common case: nothing asked for and nothing left running.
    if (!efectos && (!d || !(d->flags & FLAGS_EFECTOS))) return;
    if (!efectos) {
        // Nothing is made where the scenario is not drawn.
        if (!GetEscenarioGraficoAnimacion(animador.GetEscenario())) return;
        efectos = new (std::nothrow) CEfectosAnimador;
        if (!efectos) return;
    }
    Contexto x(animador);
    // Passed on to smoke and breath alone; the other effects run whether or not the description
    // says that the scenario is shown.
    const bool mostrado = EscenarioMostrado(animador.GetEscenario());
    UpdateLlama(x, efectos->llama);
    UpdateSoplete(x, efectos->soplete);
    UpdateChapoteo(x, efectos->chapoteo);
    UpdateOrilla(x, efectos->orilla);
    UpdateRemo(x, efectos->remo);
    UpdateHumo(x, efectos->humo, mostrado);
    UpdateVaho(x, efectos->vaho, mostrado);
    UpdateCuerpo(x, *efectos);
    // Also frees a holder made a moment ago if none of the systems could be created.
    if (efectos->Vacio()) LiberaEfectosAnimador(efectos);
}
