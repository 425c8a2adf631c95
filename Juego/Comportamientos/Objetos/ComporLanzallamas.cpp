// The flamethrower's reading, attaching, counter and saved form; the flame's burning.
#include "Juego/Comportamientos/Objetos/ComporLanzallamas.h"

#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Unidad/VisionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <vector>

namespace {
constexpr int32_t CAUSA_LANZALLAMAS = 10;
constexpr int32_t CAPACIDAD_DEFECTO = 100;

// An entity without a collision volume counts as having no height, so RecibeMensaje then aims at
// its bare position.
float AlturaVolumen(const CBicho* b) {
    const CForma* f = b->GetVolumenColision();
    return f ? f->altura : 0.0f;
}
} // namespace

// The tank is emptied before the base's result is looked at, so a failed read leaves all five
// values at zero. A null node is accepted: each value then takes its default.
int32_t ComporLanzallamas::Load(CNodoEtiqueta* nodo) {
    const int32_t r = CComportamiento::Load(nodo);
    LiberaPropio();
    if (r != 0) return r;
    int32_t capacidad = nodo ? nodo->GetInt("CANT_DE_COMBUSTIBLE", 0) : 0;
    // A missing, zero or negative amount becomes 100. The tank therefore starts full and its
    // capacity is above zero, which SerializePropio demands when the record is read back.
    if (capacidad <= 0) capacidad = CAPACIDAD_DEFECTO;
    m_datos.capacidad = m_datos.combustible = capacidad;
    m_datos.ancho = nodo ? nodo->GetFloat("ANCHO_LLAMA", 60.0f) : 60.0f;
    m_datos.largo = nodo ? nodo->GetFloat("LARGO_LLAMA", 150.0f) : 150.0f;
    m_datos.alto = nodo ? nodo->GetFloat("ALTO_LLAMA", 60.0f) : 60.0f;
    return 0;
}

int32_t ComporLanzallamas::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 0;
    // The entity is given the address of m_datos, which ClearBicho takes back together with the
    // tool bits.
    bicho->SetTipoObjeto(TPB_LANZALLAMAS, &m_datos);
    SetBitsHerramienta(bicho, HERR_LANZALLAMAS);
    return 0;
}

void ComporLanzallamas::ClearBicho() {
    // The marks are taken off while m_pBicho still points at the entity, before the base call.
    if (m_pBicho) {
        m_pBicho->SetTipoObjeto(TPB_NULO, nullptr);
        ClearBitsHerramienta(m_pBicho, HERR_LANZALLAMAS);
    }
    CComportamiento::ClearBicho();
}

bool ComporLanzallamas::GetTextoContador(char* texto, int32_t tam) {
    return TextoContadorValor(texto, tam, m_datos.combustible);
}

int32_t ComporLanzallamas::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    // Writing and reading share this sequence, so the order of the five values is the saved
    // format. The first one that fails ends the record.
    if (SerializeI32(w, &m_datos.combustible, f) || SerializeI32(w, &m_datos.capacidad, f) ||
        SerializeF32s(w, &m_datos.ancho, 1, f) || SerializeF32s(w, &m_datos.largo, 1, f) ||
        SerializeF32s(w, &m_datos.alto, 1, f))
        return 1;
    if (w) return 0;
    // A flame of no size or a fuel outside its tank is a damaged save, not a weapon.
    const CDatosLanzallamas& d = m_datos;
    // The size tests are written as a negated range so that a NaN, which fails both comparisons,
    // is refused too. A fuel of 120 in a tank of 100 is refused as well.
    if (d.capacidad <= 0 || d.combustible > d.capacidad || !(d.ancho >= 0.0f && d.ancho < 1e5f) ||
        !(d.largo >= 0.0f && d.largo < 1e5f) || !(d.alto >= 0.0f && d.alto < 1e5f)) {
        plat::Traza("ComporLanzallamas: combustible o llama fuera de rango en la partida");
        // The values just read are dropped, so a refused record leaves an empty tank with no flame
        // size.
        LiberaPropio();
        return 1;
    }
    return 0;
}

// The owner is looked up by name but stored after the base load, so whatever that load does to
// m_pCriatura is overwritten. Without a node or a name it stays null, and RecibeMensaje then
// ignores contacts.
int32_t ComporLlama::Load(CNodoEtiqueta* nodo) {
    LiberaPropio();
    char nombre[32] = {};
    if (nodo) nodo->GetCadena("LANZALLAMAS_DUENO", nombre, sizeof nombre, "");
    CBicho* dueno = nombre[0] ? GetServiciosMundo()->BuscaBicho(nombre) : nullptr;
    const int32_t r = CComportamiento::Load(nodo);
    m_pCriatura = dueno;
    return r;
}

int32_t ComporLlama::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 0;
    bicho->SetTipoObjeto(TPB_LLAMA, nullptr);
    return 0;
}

void ComporLlama::ClearBicho() {
    if (m_pBicho) m_pBicho->SetTipoObjeto(TPB_NULO, nullptr);
    CComportamiento::ClearBicho();
}

void ComporLlama::RecibeMensaje(int32_t codigo, void* datos) {
    auto* tocado = static_cast<CBicho*>(datos);
    CBicho* dueno = m_pCriatura;
    // The owner is skipped because he stands at the root of his own flame, and without an owner
    // there would be no source to blame for the burn.
    if (codigo != MSG_TOCA || !tocado || !dueno || tocado == dueno || !m_pBicho) return;
    // The flame does not reach through a wall: the line from the nozzle (the leaning double's when
    // the owner fires from a window) to the toucher must be clear.
    CLugar origen = GetPosCabezaBichoEnSector(dueno, 0.0f);
    if (!origen.sector || !origen.sector->escenario) return;
    const float* pt = tocado->GetPosicion();
    const CPunto3D a{origen.pos[0], origen.pos[1], origen.pos[2]};
    // The line ends at the top of the toucher's volume: a position at height 10 with a volume 40
    // high is tested at 50.
    const CPunto3D b{pt[0], pt[1], pt[2] + AlturaVolumen(tocado)};
    if (!origen.sector->escenario->IsSegmentoLibre(a, b)) return;
    CDatosImpacto impacto;
    impacto.fuente = dueno;
    impacto.causa.Set(CAUSA_LANZALLAMAS, -1, dueno);
    for (int i = 0; i < 3; i++)
        impacto.pos[i] = dueno->GetPosicion()[i];
    // The impact carries the owner's own position and sector, not the nozzle's place used for the
    // wall test nor the victim's.
    impacto.sector = dueno->GetSector();
    plat::Traza("%s: quema a %s", m_pBicho->GetNombre(), tocado->GetNombre());
    tocado->RecibeMensaje(MSG_IMPACTO, &impacto);
}

// Tests a box that starts at the flame and runs along its heading, then passes each entity found
// to RecibeMensaje as a contact. Being in the box is not yet a burn: the wall test there still
// decides.
void ComporLlama::Quema(float largo, float ancho, float alto) {
    CMundo* mundo = GetMundo();
    if (!mundo || !m_pBicho || !m_pBicho->GetSector()) return;
    if (m_bEncendida) ColocaFuegos();
    const float* o = m_pBicho->GetPosicion();
    // A full turn is 2^32 units, so an angle of 0x40000000 gives a quarter turn.
    const double a = double(m_pBicho->GetAngulo()) * (2.0 * M_PI / 4294967296.0);
    const float c = float(std::cos(a)), s = float(std::sin(a));
    // Gathered first: a hit may file its victim elsewhere while the list is walked.
    std::vector<CBicho*> tocados;
    const CLista<CBicho*>& lista = mundo->GetLista(CMundo::CAT_CHOC).GetElementos();
    // The list is circular around a head node that holds no entity, so the walk ends on coming
    // back to it.
    for (const CNodoListaBase* n = lista.GetCabeza()->m_sig; n != lista.GetCabeza(); n = n->m_sig) {
        CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (!b || b == m_pBicho || b == m_pCriatura || b->GetEscenario() != m_pBicho->GetEscenario()) continue;
        const float* p = b->GetPosicion();
        const float dx = p[0] - o[0], dy = p[1] - o[1], dz = p[2] - o[2];
        // The offset is turned into the flame's axes: u along it, v across it. Heading 0 with an
        // offset of (100, 20) gives u = 100 and v = 20; for a flame 150 long and 60 wide that is
        // inside, while (100, 40) passes the half width of 30.
        const float u = dx * c + dy * s, v = dy * c - dx * s;
        if (u >= 0.0f && u <= largo && std::fabs(v) <= ancho * 0.5f && std::fabs(dz) <= alto) tocados.push_back(b);
    }
    for (CBicho* b : tocados)
        RecibeMensaje(MSG_TOCA, b);
}

void ComporLlama::Enciende(float largo) {
    if (!m_pBicho) return;
    // A NaN, negative or huge length becomes 0, which puts the fires on the flame's own position.
    m_largoFuego = largo > 0.0f && largo < 1e5f ? largo : 0.0f;
    // A call while already lit skips this block and just takes the new length.
    if (!m_bEncendida) {
        for (int i = 0; i < kFuegos; ++i) {
            auto& f = m_fuegos[size_t(i)];
            if (!f) {
                f = std::make_unique<CAnimador2d>();
                f->Reset();
                if (f->Open(m_pBicho->GetEscenario(), 8.0f, 30.0f, ANIMACION_FUEGO) != 0) {
                    // A fire that cannot be opened leaves its slot empty, and the other methods
                    // skip it. It is tried again when the flame is next lit after being put out.
                    f.reset();
                    continue;
                }
                // Each fire starts at its own frame, so that they do not flicker in step.
                f->SetSecuenciaIndice(0, float(i));
            }
            f->SetVisible(true);
        }
        m_bEncendida = 1;
        plat::Traza("%s: arde", m_pBicho->GetNombre());
    }
    ColocaFuegos();
}

void ComporLlama::Apaga() {
    if (m_bEncendida && m_pBicho) plat::Traza("%s: se apaga", m_pBicho->GetNombre());
    OcultaFuegos();
}

// The animators are hidden but kept, so the next lighting reuses them. The entity is not needed
// here, which lets LiberaPropio call this without one.
void ComporLlama::OcultaFuegos() {
    for (auto& f : m_fuegos)
        if (f) f->SetVisible(false);
    m_bEncendida = 0;
}

void ComporLlama::ColocaFuegos() {
    if (!m_pBicho) return;
    const float* o = m_pBicho->GetPosicion();
    const double a = double(m_pBicho->GetAngulo()) * (2.0 * M_PI / 4294967296.0);
    const float c = float(std::cos(a)), s = float(std::sin(a));
    for (int i = 0; i < kFuegos; ++i) {
        CAnimador2d* f = m_fuegos[size_t(i)].get();
        if (!f) continue;
        // The fires divide the length evenly and leave both ends free: a length of 150 puts the
        // three at 37.5, 75 and 112.5.
        const float d = m_largoFuego * float(i + 1) / float(kFuegos + 1);
        const float p[3] = {o[0] + c * d, o[1] + s * d, o[2]};
        f->SetPosicion(p, m_pBicho->GetEscenario());
        f->Update();
    }
}

// The owner is all that is saved here; the lit state and the fires' length are not.
int32_t ComporLlama::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    return SerializeRefBicho(w, &m_pCriatura, f);
}
