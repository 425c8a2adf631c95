// What the entity forwards to its animator, its visibility test with the side arrays and memories, and
// the highlight requests with the per-frame choice of outline.
#include "Juego/Animaciones/Animador.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/MemoriaBando.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/OpcionesResalte.h"

namespace {

// Highlight requests are bits of m_flags[7] that can stand together; UpdateResaltado does not mix
// them but takes the first that applies: RES_UNICO, RES_TEMPORAL, RES_PERMANENTE, RES_B, RES_C,
// then RES_ATAQUE. RES_NUNCA draws nothing itself and makes SetFlagsResaltado refuse every
// request.
constexpr uint32_t RES_PERMANENTE = 0x01, RES_B = 0x04, RES_C = 0x08, RES_TEMPORAL = 0x20, RES_UNICO = 0x40,
                   RES_ATAQUE = 0x80, RES_NUNCA = 0x100;
// The world's highlight category lists.
constexpr uint16_t CAT_FLAS = 128, CAT_FLAE = 256, CAT_FLAC = 512;
constexpr uint32_t COND_MONTA = 0x8000000;

// One word shared by all entities. It is kept apart from the request bits in m_flags[7], so
// changing an option alters what UpdateResaltado chooses on its next pass without touching any
// entity.
uint32_t g_opcionesResalte = 0;

} // namespace

uint32_t resalte::GetOpciones() {
    return g_opcionesResalte;
}

void resalte::SetOpciones(uint32_t bits) {
    g_opcionesResalte = bits;
}

// The forwards below accept an entity with no animator: queries then give a neutral answer and
// commands do nothing, so callers need not test m_pAnimador first.
bool CBicho::HasAnimacion(int32_t a) const {
    return m_pAnimador && m_pAnimador->HasAnimacion(a);
}

int32_t CBicho::SetAnimacionHerido(bool on, int32_t tipo) {
    if (m_pAnimador) {
        if (on)
            m_pAnimador->SetHerido(tipo);
        else
            m_pAnimador->ClearHerido();
    }
    // The result is 0 whether or not an animator took the order, so it cannot be used to tell if
    // the animation changed.
    return 0;
}

int32_t CBicho::PlayAnimacion(int32_t a, float parametro, float velocidad) {
    if (m_pAnimador) m_pAnimador->Play(a, parametro, velocidad);
    return 0;
}

void CBicho::SetVelocidadAnimacion(float v) {
    if (m_pAnimador) m_pAnimador->SetVelocidad(v);
}

int32_t CBicho::StopAnimacion() {
    if (m_pAnimador) m_pAnimador->Stop();
    return 0;
}

void CBicho::SetAnimacionGiro(int32_t tipo, uint32_t angulo, uint32_t parametro) {
    if (m_pAnimador) m_pAnimador->SetGiro(tipo, angulo, parametro);
}

void CBicho::SetParamAnimacionGiro(uint32_t valor) {
    if (m_pAnimador) m_pAnimador->SetParamGiro(valor);
}

void CBicho::SetAnimacionAvance(int32_t tipo) {
    if (m_pAnimador) m_pAnimador->SetAvance(tipo);
}

void CBicho::SetModoQuieto(int32_t tipo) {
    if (m_pAnimador) m_pAnimador->SetQuieto(tipo);
}

void CBicho::SetValorAnimador(int32_t valor) {
    if (m_pAnimador) m_pAnimador->SetValor(valor);
}

int32_t CBicho::GetNumFrames(int32_t a) const {
    // Without an animator the count is 1 and not 0, so the entity still reports one frame.
    return m_pAnimador ? m_pAnimador->GetNumFrames(a) : 1;
}

bool CBicho::TieneMarcasTiempo(int32_t a) const {
    return m_pAnimador && m_pAnimador->TieneMarcasTiempo(a);
}

int32_t CBicho::GetMarcaTiempo(int32_t a, const char* nombre) const {
    return m_pAnimador ? m_pAnimador->GetMarcaTiempo(a, nombre) : 0;
}

bool CBicho::EstaEnFrame(int32_t a, int32_t frame) const {
    return m_pAnimador && m_pAnimador->EstaEnFrame(a, frame);
}

bool CBicho::EstaEnMarca(int32_t a) const {
    return m_pAnimador && m_pAnimador->EstaEnMarca(a);
}

void CBicho::GetPosRelGenAnimacion(int32_t a, float* salida) const {
    if (m_pAnimador) {
        m_pAnimador->GetPosRelGen(a, salida);
        return;
    }
    // The output is written on this path too, so a caller may pass an uninitialised array of three
    // floats.
    salida[0] = salida[1] = salida[2] = 0.0f;
}

void CBicho::GetAngGenAnimacion(int32_t a, uint32_t* salida) const {
    *salida = m_pAnimador ? m_pAnimador->GetAngGen(a) : 0;
}

void CBicho::SetAnimaciones(const char* fichero, const char* aspecto) {
    if (m_pAnimador) m_pAnimador->SetAnimaciones(fichero, aspecto);
}

void CBicho::SetAspecto(int32_t aspecto) {
    if (m_pAnimador2d) m_pAnimador2d->SetAspecto(aspecto);
    if (!m_pAnimador) return;
    // Value 0 means the original look and takes a separate restoring call; other values select a
    // geometry look. The 2D animator above receives the number unchanged, 0 included.
    if (aspecto == 0)
        m_pAnimador->RestauraAspecto();
    else
        m_pAnimador->SetAspectoGeometria(aspecto);
}

bool CBicho::TieneAspecto(int32_t aspecto) const {
    return m_pAnimador && m_pAnimador->TieneAspecto(aspecto);
}
int32_t CBicho::FindGeometria(const char* nombre) const {
    // -1 stands for "not found", because 0 could be taken for a geometry index.
    return m_pAnimador ? m_pAnimador->FindGeometria(nombre) : -1;
}
bool CBicho::SetGeometria(int32_t g) {
    return m_pAnimador && m_pAnimador->SetGeometria(g);
}
bool CBicho::SetGeometriaPorNombre(const char* nombre) {
    return m_pAnimador && m_pAnimador->SetGeometriaPorNombre(nombre);
}
bool CBicho::TieneGeometria() const {
    return m_pAnimador && m_pAnimador->TieneGeometria();
}
void CBicho::ClearGeometria() {
    if (m_pAnimador) m_pAnimador->ClearGeometria();
}

void CBicho::SetFraccionInicial(float f) {
    if (m_pAnimador) m_pAnimador->SetFraccionInicial(f);
}

// The order and reference names cross over on their way to the animator, as the callers expect them.
int32_t CBicho::SetPosOrdAnimacion(const float* pos) {
    if (m_pAnimador) m_pAnimador->SetPosReferenciaFija(pos);
    return 0;
}
void CBicho::ClearPosOrdAnimacion() {
    if (m_pAnimador) m_pAnimador->ClearPosReferenciaFija();
}
void CBicho::SetPosRefAnimacion(const float* pos) {
    if (m_pAnimador) m_pAnimador->SetPosOrdenFija(pos);
}
void CBicho::ClearPosRefAnimacion() {
    if (m_pAnimador) m_pAnimador->ClearPosOrdenFija();
}
void CBicho::SetAnguloAnimacion(uint32_t angulo) {
    if (m_pAnimador) m_pAnimador->SetAngulo(angulo);
}
void CBicho::ClearAnguloAnimacion() {
    if (m_pAnimador) m_pAnimador->ClearAngulo();
}
void CBicho::SetAnguloOverride(const uint32_t* angulo) {
    // A null angle is ignored and leaves an earlier override in force; only ClearAnguloOverride
    // asks the animator to drop it.
    if (m_pAnimador && angulo) m_pAnimador->SetAnguloOverride(*angulo);
}
void CBicho::ClearAnguloOverride() {
    if (m_pAnimador) m_pAnimador->ClearAnguloOverride();
}

void CBicho::SetCursorSeleccion(bool on) {
    if (m_pAnimador) m_pAnimador->SetCursorSeleccion(on);
}

int32_t CBicho::SetIndicador(int32_t tipo) {
    if (m_flags[5] & 0x40) tipo = 6; // a boss always shows its own mark
    // The 2D animator gets the mark only when there is no main animator, the same precedence
    // AplicaVisible uses. The highlight code differs: it addresses every part the entity has.
    if (m_pAnimador)
        m_pAnimador->SetIndicador(tipo);
    else if (m_pAnimador2d)
        m_pAnimador2d->m_tipoIndicador = tipo;
    return 0;
}

int32_t CBicho::SetAlturaContorno(float altura) {
    if (m_pAnimador) m_pAnimador->SetAlturaContorno(altura);
    return 0;
}
bool CBicho::GetValorContorno(float* valor) const {
    return m_pAnimador && m_pAnimador->GetValorContorno(valor);
}
bool CBicho::SetValorContorno(float valor) {
    return m_pAnimador && m_pAnimador->SetValorContorno(valor);
}

void CBicho::SetFlasheo(bool on) {
    if (m_pAnimador) m_pAnimador->SetFlasheo(on);
}
void CBicho::SetResaltado(bool on) {
    if (m_pAnimador) m_pAnimador->SetResaltado(on);
}
bool CBicho::ApagaFlasheo() {
    return m_pAnimador && m_pAnimador->ApagaFlasheo();
}

int32_t CBicho::OcultaMalla(const char* malla) {
    if (m_pAnimador) m_pAnimador->OcultaMalla(malla);
    // The world dummy has its own animator, so the mesh must be hidden there as well or the two
    // would show different parts. MuestraMalla mirrors this step for step.
    if (m_pDummyMundo && m_pDummyMundo->m_pAnimador) m_pDummyMundo->m_pAnimador->OcultaMalla(malla);
    return 0;
}
int32_t CBicho::MuestraMalla(const char* malla) {
    if (m_pAnimador) m_pAnimador->MuestraMalla(malla);
    if (m_pDummyMundo && m_pDummyMundo->m_pAnimador) m_pDummyMundo->m_pAnimador->MuestraMalla(malla);
    return 0;
}

int32_t CBicho::SetCapaFrontal() {
    if (m_pAnimador) m_pAnimador->SetCapa1(false);
    return 0;
}
int32_t CBicho::ClearCapaFrontal() {
    if (m_pAnimador) m_pAnimador->RestauraCapa();
    return 0;
}

void CBicho::SetBichoAcoplado(CBicho* bicho) {
    if (m_pAnimador) m_pAnimador->SetBichoAcoplado(bicho);
}
void CBicho::ReleaseBichoAcoplado() {
    if (m_pAnimador) m_pAnimador->ReleaseBichoAcoplado();
}

// Pushes m_bVisible to whichever animator draws the entity. It decides nothing, so it has to run
// after each change of that field.
void CBicho::AplicaVisible() {
    if (m_pAnimador)
        m_pAnimador->SetVisible(m_bVisible != 0);
    else if (m_pAnimador2d)
        m_pAnimador2d->SetVisible(m_bVisible != 0);
}

void CBicho::UpdateVisible() {
    // The parent's result is read as it stands now and is not recomputed. A change in the parent
    // therefore reaches this entity only when its own UpdateVisible runs.
    const uint8_t padre = m_pPadre ? m_pPadre->m_bVisible : 1;
    const int32_t local = GetServiciosMundo()->GetBandoLocal();
    // The range test guards the array index: with no valid local side, for example -1, the side
    // condition counts as met and the other three decide alone.
    const uint8_t bando = local >= 0 && local < NUM_BANDOS ? m_visibleBandos[local] : 1;
    // All four conditions must hold. A paintable, active entity whose parent is visible still ends
    // at 0 if m_visibleBandos holds 0 for the local side.
    m_bVisible = (m_bPintable && m_bActivo && bando && padre) ? 1 : 0;
    AplicaVisible();
}

void CBicho::SetPintable(uint8_t flag) {
    m_bPintable = flag;
    UpdateVisible();
}

void CBicho::SetActivo(uint8_t flag) {
    m_bActivo = flag;
    UpdateVisible();
}

// Bypasses the conditions of UpdateVisible. The value lasts only until something calls
// UpdateVisible, which computes m_bVisible afresh and overwrites it.
void CBicho::SetVisibleDirecto(uint8_t flag) {
    m_bVisible = flag;
    AplicaVisible();
}

// Writes one value into the entries of the sides that are friends, or enemies, of the given side.
// Sides for which the world answers false to the chosen question keep their entry, so setting for
// friends never clears enemies. The eight wrappers below only fix the array, the relation and the
// value.
void CBicho::ArrayBandos(uint8_t* array, int32_t bando, bool amigos, uint8_t valor) {
    CServiciosMundo* mundo = GetServiciosMundo();
    for (int32_t i = 0; i < NUM_BANDOS; ++i)
        if (amigos ? mundo->IsBandoAmigo(bando, i) : mundo->IsBandoEnemigo(bando, i)) {
            array[i] = valor;
            UpdateVisible();
        }
}

void CBicho::SetVisibleBandos(int32_t b) {
    ArrayBandos(m_visibleBandos, b, true, 1);
}
void CBicho::ClearVisibleBandosAmigos(int32_t b) {
    ArrayBandos(m_visibleBandos, b, true, 0);
}
void CBicho::SetVisibleBandosEnemigos(int32_t b) {
    ArrayBandos(m_visibleBandos, b, false, 1);
}
// The bare name means the enemy sides: entries of friends stay, and ClearVisibleBandosAmigos is
// the one that clears those. The m_flagsBandoA wrappers follow the same naming.
void CBicho::ClearVisibleBandos(int32_t b) {
    ArrayBandos(m_visibleBandos, b, false, 0);
}
void CBicho::SetFlagsBandoA(int32_t b) {
    ArrayBandos(m_flagsBandoA, b, true, 1);
}
void CBicho::ClearFlagsBandoAAmigos(int32_t b) {
    ArrayBandos(m_flagsBandoA, b, true, 0);
}
void CBicho::SetFlagsBandoAEnemigos(int32_t b) {
    ArrayBandos(m_flagsBandoA, b, false, 1);
}
void CBicho::ClearFlagsBandoA(int32_t b) {
    ArrayBandos(m_flagsBandoA, b, false, 0);
}

bool CBicho::EsVisibleParaBandos() const {
    CServiciosMundo* mundo = GetServiciosMundo();
    const int32_t local = mundo->GetBandoLocal();
    // Looks at the 0x2000 group, which UpdateMemoriaBandos fills from the finished previous round,
    // and not at the 0x100 group that is still collecting. The answer thus does not depend on
    // which unit has already looked in this round.
    for (int32_t i = 0; i < NUM_BANDOS; ++i)
        if (mundo->IsBandoEnemigo(local, i) && (m_avistamientos & (0x2000u << i))) return true;
    return false;
}

void CBicho::UpdateMemoriaBandos() {
    uint32_t& marcas = m_avistamientos;
    for (int32_t i = 0; i < NUM_BANDOS; ++i) {
        // Each side owns one bit in each of four groups that start at bits 8, 13, 18 and 23. The
        // groups are five bits apart, so a sixth side would run into the next group.
        const uint32_t ahora = 0x100u << i, antes = 0x2000u << i, a = 0x40000u << i, b = 0x800000u << i;
        // The fresh sighting moves to the previous-round bit and is then cleared to collect again.
        // For side 1, 0x200 becomes 0x4000; if nobody sets 0x200 again, the next call drops 0x4000
        // as well. Clearing before copying would lose the sighting.
        marcas = (marcas & ~antes) | ((marcas & ahora) ? antes : 0u);
        marcas &= ~ahora;
        // Any of the three marks refills the memory; otherwise it loses one per call, so a side
        // remembers the unit for a while after its last sighting. The clamp below turns the -1
        // reached from 0 back into 0.
        if (marcas & (a | antes | b))
            m_memoriaBandos[i] = MEMORIA_BANDO;
        else
            m_memoriaBandos[i]--;
        // These two marks count for a single call, so whoever sets them must do so again each
        // round to keep the memory full.
        marcas &= ~(a | b);
        if (m_memoriaBandos[i] < 0) m_memoriaBandos[i] = 0;
    }
}

void CBicho::SetFlagsResaltado(uint32_t bits) {
    uint32_t& palabra = m_flags[7];
    if (palabra & RES_NUNCA) return;
    // The one-frame request replaces a temporary one, so both its bit and its counter go;
    // otherwise the temporary outline would resume once RES_UNICO is removed.
    if (bits & RES_UNICO) {
        palabra &= ~RES_TEMPORAL;
        m_cuentaResaltado[0] = 0;
    }
    // Must be read before the new bits are added: an empty word means the entity is not yet
    // waiting for updates, so it is registered with the world and its parts are prepared. Later
    // requests only add bits.
    const bool primera = palabra == 0;
    palabra |= bits;
    if (primera) {
        GetServiciosMundo()->AddResaltado(this);
        PreparaResaltado();
    }
}

void CBicho::SetColorFlasheable(uint8_t rojo, uint8_t verde, uint8_t azul) {
    m_colorFlash[0] = rojo;
    m_colorFlash[1] = verde;
    m_colorFlash[2] = azul;
    m_bColorFlasheable = 1;
}

void CBicho::PideResaltadoTemporal() {
    // The counter is set before the bit because UpdateResaltado drops RES_TEMPORAL when it finds
    // 0. Ten passes draw the outline, the eleventh clears the bit, and a repeated request starts
    // again from 10.
    m_cuentaResaltado[0] = 10;
    SetFlagsResaltado(RES_TEMPORAL);
}

void CBicho::PideResaltadoAtaque() {
    // Worth one drawn pass, so the outline stays only while the request is renewed. The count is
    // not spent while a one-frame or temporary highlight takes precedence.
    m_cuentaResaltado[1] = 1;
    SetFlagsResaltado(RES_ATAQUE);
}

void CBicho::PideResaltadoUnico() {
    m_bResaltadoUnico = 1;
    m_flags[7] &= ~RES_TEMPORAL;
    m_cuentaResaltado[0] = 0;
    SetFlagsResaltado(RES_UNICO);
}

// Picks at most one outline per pass, requests first and the player's options after them, and
// returns true while one is chosen. Reaching the end means nothing wants an outline, so the parts
// are switched off.
bool CBicho::UpdateResaltado() {
    uint32_t& palabra = m_flags[7];
    // An entity with a parent shows no temporary outline of its own: with the counter at 0 the
    // branch below drops the bit instead of drawing.
    if (m_pPadre) m_cuentaResaltado[0] = 0;
    if (palabra & RES_UNICO) {
        // The colour is sent once per request. Later passes return true without sending it again,
        // which lets the outline animation run out; UpdateGraficos then removes the bit.
        if (m_bResaltadoUnico) {
            SetColorResaltado(1, 70, 50, 0);
            m_bResaltadoUnico = 0;
        }
        return true;
    }
    if (palabra & RES_TEMPORAL) {
        if (m_cuentaResaltado[0] > 0) {
            SetColorResaltado(4, 180, 24, 8);
            m_cuentaResaltado[0]--;
            return true;
        }
        palabra &= ~RES_TEMPORAL;
    } else {
        if (palabra & RES_PERMANENTE) {
            SetColorResaltado(3, 160, 0, 0);
            return true;
        }
        if (palabra & RES_B) {
            SetColorResaltado(3, 180, 24, 8);
            return true;
        }
        if (palabra & RES_C) {
            SetColorResaltado(3, 0, 70, 70);
            return true;
        }
        if (palabra & RES_ATAQUE) {
            if (m_cuentaResaltado[1] > 0) {
                SetColorResaltado(3, 170, 0, 0);
                m_cuentaResaltado[1]--;
                return true;
            }
            palabra &= ~RES_ATAQUE;
        }
    }
    const uint32_t opciones = resalte::GetOpciones();
    CServiciosMundo* mundo = GetServiciosMundo();
    const int32_t local = mundo->GetBandoLocal();
    // An outline the options choose has no request to have prepared its parts: the first one does.
    if (opciones) {
        if (m_pAnimador && !m_pAnimador->TieneResaltado()) m_pAnimador->PreparaResaltado(mundo);
        if (m_pAnimador2d && !m_pAnimador2d->IsTintado()) m_pAnimador2d->CreaTinte(mundo);
        if (m_pSilueta && !m_pSilueta->IsTintado()) m_pSilueta->CreaTinte(mundo);
    }
    const bool inactivo = (m_flags[10] & (EST_INACTIVO | EST_INACTIVO2)) != 0;
    // Objects are outlined by option only when no request bit is left, and an inactive unit of an
    // enemy side is passed over. An inactive unit that is not an enemy still qualifies. A colour
    // given through SetColorFlasheable replaces the default 80, 50, 8.
    if (!(palabra & (RES_TEMPORAL | RES_PERMANENTE | RES_B | RES_C | RES_ATAQUE)) && (opciones & resalte::OBJETOS) &&
        (m_categoriasMundo & CAT_FLAS) && !(mundo->IsBandoEnemigo(local, m_bando) && inactivo)) {
        if (m_bColorFlasheable)
            SetColorResaltado(3, m_colorFlash[0], m_colorFlash[1], m_colorFlash[2]);
        else
            SetColorResaltado(3, 80, 50, 8);
        return true;
    }
    if (!inactivo) {
        if (IsResaltadoPorVista()) {
            SetColorResaltado(3, 170, 0, 0);
            return true;
        }
        if (IsResaltadoPorAmigo()) {
            SetColorResaltado(3, 32, 32, 255);
            return true;
        }
    }
    QuitaResaltado();
    return false;
}

// A unit with a parent leaves the outline to it; the parent is told through its drawn outline only, not
// through its request bits, which a saved game holds: the keys that choose these outlines are the local
// player's.
namespace {

// False has two meanings: the entity does not qualify, or it does but its parent was coloured in
// its place. Either way the caller must not colour the entity itself. The cheap option test comes
// first, so nothing else is asked while the key's option is off.
bool ResaltadoPorBando(CBicho& b, uint32_t opcion, uint16_t categoria, bool amigos, uint8_t rojo, uint8_t verde,
                       uint8_t azul) {
    if (!(resalte::GetOpciones() & opcion)) return false;
    CServiciosMundo* mundo = GetServiciosMundo();
    const int32_t local = mundo->GetBandoLocal();
    if (!(b.m_categoriasMundo & categoria) || (b.GetFlags(9) & COND_MONTA) ||
        (b.GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2)) ||
        !(amigos ? mundo->IsBandoAmigo(b.GetBando(), local) : mundo->IsBandoEnemigo(b.GetBando(), local)))
        return false;
    if (CBicho* padre = b.GetPadre()) {
        // Only a parent with a main animator is coloured; the child gives up its own outline even
        // when the parent has none.
        if (padre->GetAnimador()) padre->SetColorResaltado(3, rojo, verde, azul);
        return false;
    }
    return true;
}

} // namespace

bool CBicho::IsResaltadoPorVista() {
    return ResaltadoPorBando(*this, resalte::ENEMIGOS, CAT_FLAE, false, 170, 0, 0);
}

bool CBicho::IsResaltadoPorAmigo() {
    return ResaltadoPorBando(*this, resalte::AMIGOS, CAT_FLAC, true, 32, 32, 255);
}

void CBicho::PreparaResaltado() {
    if (m_pAnimador) m_pAnimador->PreparaResaltado(GetServiciosMundo());
    // The tint is created only once, since this can run again whenever the request word has become
    // empty and a new request arrives.
    if (m_pAnimador2d && !m_pAnimador2d->IsTintado()) m_pAnimador2d->CreaTinte(GetServiciosMundo());
    if (m_pSilueta && !m_pSilueta->IsTintado()) m_pSilueta->CreaTinte(GetServiciosMundo());
}

void CBicho::QuitaResaltado() {
    if (m_pAnimador) m_pAnimador->QuitaResaltado();
    if (m_pAnimador2d) m_pAnimador2d->ApagaTinte();
    if (m_pSilueta) m_pSilueta->ApagaTinte();
}

void CBicho::SetColorResaltado(int32_t estilo, uint8_t rojo, uint8_t verde, uint8_t azul) {
    if (m_pAnimador) m_pAnimador->SetColorResaltado(estilo, rojo, verde, azul, 0);
    if (m_pAnimador2d) m_pAnimador2d->SetTinte(estilo, rojo, verde, azul, 0);
    if (m_pSilueta) m_pSilueta->SetTinte(estilo, rojo, verde, azul, 0);
}

bool CBicho::UpdateGraficos() {
    // A unit out of play answers false before anything is updated, so its request bits and
    // counters stay as they were.
    if (m_flags[10] & EST_FUERA_DE_JUEGO) return false;
    bool r = UpdateResaltado();
    // The || stops at the first true answer: when the main animator is still animating its
    // outline, the 2D tint is not advanced in this call. The silhouette is updated separately, so
    // it advances in every call.
    bool partes = (m_pAnimador && m_pAnimador->UpdateResaltado()) || (m_pAnimador2d && m_pAnimador2d->UpdateTinte());
    if (m_pSilueta && m_pSilueta->UpdateTinte()) partes = true;
    // The one-frame request answers true while its bit stands, so waiting for a false answer would keep it
    // forever: it goes once its frame was shown and the outline animation has ended.
    if (!partes && !m_bResaltadoUnico && (m_flags[7] & RES_UNICO)) {
        m_flags[7] &= ~RES_UNICO;
        // The earlier answer was true only because of the removed bit, so it is worked out again
        // from what remains: 0x41 leaves 0x01 and gives true, 0x40 leaves 0 and gives false.
        // RES_NUNCA is masked out because it asks for no drawing.
        r = (m_flags[7] & ~RES_NUNCA) != 0;
    }
    // The silhouette stands where the unit's tick put it: placed here too, a unit moved later in the tick
    // would save another place when the key that runs this is held.
    return r || partes;
}
