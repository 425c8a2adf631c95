// The graphic instance of a figure: its model instance and model type, the current animation with the
// shadow source it implies, the mesh-visibility words and their masks, the remap table and the shadow
// settings; and the figure's save record of an instance.
#include "Juego/Figuras/CInstanciaGrafica.h"

#include "Juego/Contratos/CTablaFactoria.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Figuras/CDescripcionFigura.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Modelos/CModelo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/GradosDato.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <strings.h>

namespace {

// Longest model file name and remap table a saved instance may hold.
constexpr int32_t MAX_NOMBRE_GUARDADO = 260;
constexpr int32_t MAX_REMAPEO = 4096;

// The static index remembers where the parameter was found, so that later calls need not search
// for it again; -2 is the starting value that IsParametroActivo expects.
bool SombrasSimplificadas() {
    static int32_t indice = -2;
    return IsParametroActivo("USAR_SOMBRAS_SIMPLIFICADAS", &indice);
}

} // namespace

// Restores the starting values and leaves the owned pointers untouched, so Load calls Free before
// it. -1 stands for no animation and no shadow source; a shadow is permitted from the start but
// needs m_bSombras as well before it appears.
void CInstanciaGrafica::Reset() {
    m_bCargada = 0;
    m_ajustes = 0;
    m_bloque = CBloqueInstancia{};
    m_bloque.animacion = -1;
    m_bloque.fuenteSombra = -1;
    m_bloque.valorB = 1.0f;
    m_segunda = CBloqueSegunda{};
    m_segunda.animacion = -1;
    m_bSombras = 0;
    m_bSombraPermitida = 1;
    m_bSombraSuprimida = 0;
    m_fuenteSombraModelo = -1;
}

// Deletes what the instance owns and nulls it, which makes a second call harmless. The figure is
// not owned and its pointer stays; the state block stays too, until Reset.
void CInstanciaGrafica::Free() {
    delete m_pInstancia;
    m_pInstancia = nullptr;
    delete m_pModelo;
    m_pModelo = nullptr;
    delete[] m_pRemapeo;
    m_pRemapeo = nullptr;
    m_numRemapeo = 0;
    delete[] m_pNombre;
    m_pNombre = nullptr;
    m_bCargada = 0;
}

// Takes the model name from the figure, makes the model instance and then its model type. Every
// failure returns 1, and those after the name has been allocated release everything first. The
// model type is optional: its absence does not fail the load.
int32_t CInstanciaGrafica::Load(CDescripcionFigura* figura, const char* clase, uint8_t sombras) {
    Free();
    Reset();
    m_bSombras = sombras;
    m_pFigura = figura;
    const char* nombre = figura ? figura->GetFigraf() : "";
    const size_t n = std::strlen(nombre);
    m_pNombre = new (std::nothrow) char[n + 1];
    if (!m_pNombre) return 1;
    // Upper case lets the ".GRL" test below match in any case. The loop runs to n inclusive so
    // that the terminator is copied, and the cast is needed because toupper is undefined for
    // negative char values.
    for (size_t i = 0; i <= n; ++i)
        m_pNombre[i] = char(std::toupper(static_cast<unsigned char>(nombre[i])));
    // A 2D figure has no model instance.
    if (std::strstr(m_pNombre, ".GRL") || !figura || !figura->GetRecurso()) {
        Free();
        return 1;
    }
    IFuenteModelos* fuente = GetFuenteModelos();
    m_pInstancia = fuente ? fuente->CreaInstancia(figura->GetRecurso()) : nullptr;
    if (!m_pInstancia) {
        Free();
        return 1;
    }
    CreaTipoModelo(clase);
    m_bCargada = 1;
    return 0;
}

// Replaces the current model type. An empty class or "NINGUNO" in any case leaves none. Both Load
// and the reading half of Serialize come through here, and m_pFigura must be set by then, or the
// new model type is not initialised.
void CInstanciaGrafica::CreaTipoModelo(const char* clase) {
    delete m_pModelo;
    m_pModelo = nullptr;
    if (clase && clase[0] && strcasecmp(clase, "NINGUNO") != 0) m_pModelo = CreateModelo(clase);
    // A model type that is never initialised has no bone controller: its joints would never move.
    if (m_pModelo && m_pFigura && m_pModelo->Init(m_pFigura) == 0) {
        m_pModelo->SetMaterialCadenaIzq(m_pFigura->m_matCadenaIz);
        m_pModelo->SetMaterialCadenaDer(m_pFigura->m_matCadenaDer);
    }
}

// A substitute other than -1 takes precedence: with 4 and 9 the instance plays 9, with 4 and -1 it
// plays 4. Asking for the animation already set does nothing, so the shadow is not worked out
// again.
void CInstanciaGrafica::SetAnimacion(int32_t indice, int32_t sustituta) {
    if (sustituta != -1) indice = sustituta;
    if (indice == -1 || indice == m_bloque.animacion) return;
    SetAnimacionActual(indice);
}

// The shadow source is normally the animation's own index; with simplified shadows and a "SOMBRA"
// node in the model it becomes that node's index instead. The same field thus holds two kinds of
// number, and UpdateSombra tells them apart by looking the node up again.
void CInstanciaGrafica::SetAnimacionActual(int32_t indice) {
    m_bloque.animacion = m_bloque.fuenteSombra = indice;
    if (SombrasSimplificadas() && m_pInstancia) {
        const int32_t sombra = m_pInstancia->GetRecurso()->FindNodo("SOMBRA");
        if (sombra >= 0) m_bloque.fuenteSombra = sombra;
    }
    UpdateSombra();
    // Besides marking the change, this bit is saved with the instance and makes Serialize restore
    // the shadow after a load.
    m_ajustes |= INST_ANIMACION;
}

// The one place where the shadow source reaches the model. It needs the shadow requested,
// permitted and not suppressed, with INST_VECTORES_D clear; otherwise -1 is sent, which means no
// shadow.
void CInstanciaGrafica::UpdateSombra() {
    const bool con =
        m_bSombras && m_bSombraPermitida && !m_bSombraSuprimida && !(m_ajustes & INST_VECTORES_D);
    // Worked out before the test for a model, so the field is right even for an instance that has
    // none.
    m_fuenteSombraModelo = con ? m_bloque.fuenteSombra : -1;
    if (!m_pInstancia) return;
    const bool simplificada = m_fuenteSombraModelo >= 0 && SombrasSimplificadas() &&
                              m_pInstancia->GetRecurso()->FindNodo("SOMBRA") == m_fuenteSombraModelo;
    m_pInstancia->SetSombra(m_fuenteSombraModelo, simplificada);
}

void CInstanciaGrafica::CopiaEstiloSombra() {
    // Degrees to a binary angle, truncated; whole turns first, so that any angle converts, and a
    // scenario's or a save's value that is no angle casts none.
    const double grados = double(m_bloque.anguloSombra);
    // A full turn is 2^32, so 90 degrees give 1073741824, and 450 give the same after fmod. Minus
    // 90 gives -1073741824, which wraps to 3221225472, the value of 270 degrees. The step through
    // int64_t is needed because converting a negative double straight to an unsigned type is
    // undefined.
    const auto binario =
        IsGradosDato(grados) ? uint32_t(int64_t(std::fmod(grados, 360.0) * 4294967296.0 / 360.0)) : 0u;
    // Nothing is sent until a colour or an angle has been set, so the model keeps its own style
    // until then. Once either is set, colour, angle and elongation go together, the unset ones
    // with their stored values.
    if (m_pInstancia && (m_ajustes & (INST_SOMBRA_ANGULO | INST_SOMBRA_COLOR)))
        m_pInstancia->SetEstiloSombra(m_bloque.colorSombra, binario, m_bloque.elongacion);
}

// SetFlags, AddFlags and ClearFlags all end here, so the model's mask follows the stored words.
// The bit is raised even without a model; on loading, Serialize sends the mask again just when it
// is set.
void CInstanciaGrafica::CopiaMallas() {
    if (m_pInstancia) m_pInstancia->SetMascara(m_bloque.mallas);
    m_ajustes |= INST_MALLAS;
}

void CInstanciaGrafica::SetFlags(const uint32_t par[2]) {
    m_bloque.mallas[0] = par[0];
    m_bloque.mallas[1] = par[1];
    CopiaMallas();
}

void CInstanciaGrafica::AddFlags(const uint32_t par[2]) {
    m_bloque.mallas[0] |= par[0];
    m_bloque.mallas[1] |= par[1];
    CopiaMallas();
}

void CInstanciaGrafica::ClearFlags(const uint32_t par[2]) {
    m_bloque.mallas[0] &= ~par[0];
    m_bloque.mallas[1] &= ~par[1];
    CopiaMallas();
}

// Bit 37 lands in word 1, bit 5; numbers outside 0 to 63 are ignored. The four methods for masks A
// and B edit the stored masks alone, and the meshes change later, through ClearMascaraA and
// SetMascaraB.
void CInstanciaGrafica::SetBitA(int32_t bit) {
    if (bit >= 0 && bit < 64) m_bloque.mascaraA[bit / 32] |= 1u << (bit % 32);
}
void CInstanciaGrafica::ClearBitA(int32_t bit) {
    if (bit >= 0 && bit < 64) m_bloque.mascaraA[bit / 32] &= ~(1u << (bit % 32));
}
void CInstanciaGrafica::SetBitB(int32_t bit) {
    if (bit >= 0 && bit < 64) m_bloque.mascaraB[bit / 32] |= 1u << (bit % 32);
}
void CInstanciaGrafica::ClearBitB(int32_t bit) {
    if (bit >= 0 && bit < 64) m_bloque.mascaraB[bit / 32] &= ~(1u << (bit % 32));
}

// Takes the bits of mask A out of the mesh words, which hides those meshes; mask A itself keeps
// its contents and can be applied again.
void CInstanciaGrafica::ClearMascaraA() {
    const uint32_t par[2] = {m_bloque.mascaraA[0], m_bloque.mascaraA[1]};
    ClearFlags(par);
}

// The counterpart for mask B: adds its bits to the mesh words and leaves the mask as it was.
void CInstanciaGrafica::SetMascaraB() {
    const uint32_t par[2] = {m_bloque.mascaraB[0], m_bloque.mascaraB[1]};
    AddFlags(par);
}

// Starts from the identity and applies m pairs of source and target laid out flat. With n = 5 and
// the pairs 1,3 and 4,0 the table becomes 0, 3, 2, 3, 0. Calling it with m = 0 or n <= 0 drops the
// table, which is also how to make room for a longer one.
int32_t CInstanciaGrafica::SetTablaRemapeo(int32_t n, int32_t m, const int32_t* pares) {
    if (m == 0 || n <= 0) {
        delete[] m_pRemapeo;
        m_pRemapeo = nullptr;
        m_numRemapeo = 0;
        return 0;
    }
    // A table once made is reused; a later, longer one would be written past its end.
    if (m_pRemapeo && n > m_numRemapeo) return 1;
    if (!m_pRemapeo) {
        m_pRemapeo = new (std::nothrow) int32_t[size_t(n)];
        if (!m_pRemapeo) return 1;
        // Records the allocated length and does not shrink when a later call passes a smaller n;
        // SerializeInstancia relies on it to know how many entries exist.
        m_numRemapeo = n;
    }
    for (int32_t i = 0; i < n; ++i)
        m_pRemapeo[i] = i;
    for (int32_t k = 0; pares && k < m; ++k) {
        const int32_t de = pares[2 * k], a = pares[2 * k + 1];
        // A source outside the table is ignored, since it is used as an index; a target of -1
        // drops the pair, and any other target is stored as given.
        if (de != -1 && a != -1 && de >= 0 && de < n) m_pRemapeo[de] = a;
    }
    return 0;
}

void CInstanciaGrafica::SetColorSombra(const uint8_t rgb[3]) {
    std::memcpy(m_bloque.colorSombra, rgb, 3);
    // The bit has to be raised before CopiaEstiloSombra, which sends nothing while both style bits
    // are clear. SetSombraAngulo keeps the same order.
    m_ajustes |= INST_SOMBRA_COLOR;
    CopiaEstiloSombra();
}

void CInstanciaGrafica::SetSombraAngulo(float grados, float elongacion) {
    m_bloque.anguloSombra = grados;
    m_bloque.elongacion = elongacion;
    m_ajustes |= INST_SOMBRA_ANGULO;
    CopiaEstiloSombra();
}

// One routine for both directions: a non-zero `e` writes, zero reads. When reading it expects
// m_pFigura, m_pNombre and the saved state words to be filled in already, because it rebuilds the
// model from them; SerializeInstancia therefore calls it last.
int32_t CInstanciaGrafica::Serialize(int32_t e, CFlujoGrabacion* f) {
    // The model type by its class name, the figure's "FILTRO": without it a loaded unit's joints and
    // model operations would have nothing to act on.
    char clase[257] = "";
    // Without a model type the class stays empty, and on reading an empty class makes
    // CreaTipoModelo create none.
    if (e && m_pModelo && m_pFigura) std::snprintf(clase, sizeof clase, "%s", m_pFigura->GetFiltro());
    if (SerializeCadena(e, clase, sizeof clase, f) != 0) return 1;
    int32_t animacion = m_pInstancia ? m_pInstancia->GetAnimacion() : -1;
    float frame = m_pInstancia ? m_pInstancia->GetFrame() : 0.0f;
    int32_t atras = m_pInstancia && m_pInstancia->IsAtras() ? 1 : 0;
    if (SerializeI32(e, &animacion, f) | SerializeF32(e, &frame, f) | SerializeI32(e, &atras, f)) return 1;
    // A cross-fade or mix under way: without it a loaded unit's pace and pose part from the saved one's.
    CMezclaModelo mezcla;
    // When there is no model to ask, the default state is written, so the record has the same
    // fields either way.
    if (e && m_pInstancia) m_pInstancia->GetEstadoMezcla(&mezcla);
    int32_t r = SerializeU32(e, &mezcla.modo, f) | SerializeI32(e, &mezcla.animacion, f) |
                SerializeF32(e, &mezcla.frame, f) | SerializeU32(e, &mezcla.flags, f) |
                SerializeI32(e, &mezcla.longitud, f) | SerializeU32(e, &mezcla.cuenta, f) |
                SerializeF32(e, &mezcla.peso, f) | SerializeF32(e, &mezcla.pesoMezcla, f) |
                SerializeU8(e, &mezcla.salienteCorre, f) | SerializeU8(e, &mezcla.mantieneFase, f);
    if (r) return 1;
    // Writing ends here; what follows rebuilds the model from the values just read.
    if (e) return 0;
    IFuenteModelos* fuente = GetFuenteModelos();
    IRecursoFigura* recurso = fuente && m_pNombre ? fuente->GetRecurso(m_pNombre, false) : nullptr;
    if (recurso && m_bCargada) m_pInstancia = fuente->CreaInstancia(recurso);
    if (m_pInstancia) CreaTipoModelo(clase);
    if (m_pInstancia) {
        if (animacion >= 0) m_pInstancia->SetAnimacion(animacion, frame, atras != 0);
        // A mix state that the model refuses fails the whole load.
        if (!m_pInstancia->PonEstadoMezcla(mezcla)) return 1;
        // The saved change bits decide what is sent to the new model: the shadow and the mesh mask
        // just if they had ever been set.
        if (m_ajustes & INST_ANIMACION) UpdateSombra();
        if (m_ajustes & INST_MALLAS) m_pInstancia->SetMascara(m_bloque.mallas);
        CopiaEstiloSombra();
    }
    return 0;
}

namespace {

int32_t SerializeBloque(int32_t e, CBloqueInstancia& b, CFlujoGrabacion* f) {
    int32_t r = SerializeF32(e, &b.elongacion, f);
    // Zeroed before and after the call: the first makes the written value 0, the second discards
    // whatever a read brought in. The padding byte below is treated the same way.
    b.reservado = 0;
    r |= SerializeI32(e, &b.reservado, f);
    b.reservado = 0;
    r |= SerializeF32(e, &b.anguloSombra, f);
    r |= SerializeI32(e, &b.animacion, f);
    r |= SerializeI32(e, &b.fuenteSombra, f);
    r |= SerializeI32(e, &b.valorA, f);
    r |= SerializeF32(e, &b.valorB, f);
    for (uint8_t& c : b.colorSombra)
        r |= SerializeU8(e, &c, f);
    b.relleno = 0;
    r |= SerializeU8(e, &b.relleno, f);
    b.relleno = 0;
    r |= SerializeI32(e, &b.parC[0], f) | SerializeI32(e, &b.parC[1], f);
    r |= SerializeF32s(e, b.vectoresD, 12, f);
    for (int32_t& v : b.valoresE)
        r |= SerializeI32(e, &v, f);
    for (uint32_t* par : {b.mascaraA, b.mascaraB, b.mallas})
        r |= SerializeU32(e, &par[0], f) | SerializeU32(e, &par[1], f);
    r |= SerializeI32(e, &b.valorE4, f);
    // A shadow's angle and stretch that are not numbers are a damaged record, never a shadow.
    if (!r && !e && (!std::isfinite(b.anguloSombra) || !std::isfinite(b.elongacion))) {
        plat::Traza("Instancia grafica: angulo %g o elongacion %g de sombra imposibles en la partida",
                    double(b.anguloSombra), double(b.elongacion));
        return 1;
    }
    return r;
}

int32_t SerializeSegunda(int32_t e, CBloqueSegunda& b, CFlujoGrabacion* f) {
    // The padding goes out as zeros and is cleared again after reading, so its contents never
    // reach the running instance.
    std::memset(b.relleno, 0, sizeof b.relleno);
    int32_t r = SerializeU8(e, &b.activa, f);
    for (uint8_t& c : b.relleno)
        r |= SerializeU8(e, &c, f);
    std::memset(b.relleno, 0, sizeof b.relleno);
    r |= SerializeI32(e, &b.animacion, f);
    r |= SerializeF32(e, &b.frameInicio, f);
    r |= SerializeU32(e, &b.mallas[0], f) | SerializeU32(e, &b.mallas[1], f);
    r |= SerializeI32(e, &b.framesRestantes, f);
    return r;
}

} // namespace

// When writing, the given instance is saved and returned. When reading, the argument is ignored
// and a new instance is returned, which the caller must delete.
CInstanciaGrafica* CDescripcionFigura::SerializeInstancia(int32_t e, CFlujoGrabacion* f,
                                                          CInstanciaGrafica* inst) {
    CInstanciaGrafica* nueva = nullptr;
    if (!e) {
        nueva = new (std::nothrow) CInstanciaGrafica;
        if (!nueva) return nullptr;
        inst = nueva;
    }
    if (!inst) return nullptr;
    // Deletes just the instance made for reading. When writing, `nueva` is null, so a failed write
    // leaves the caller's instance in place.
    auto falla = [&]() -> CInstanciaGrafica* {
        delete nueva;
        return nullptr;
    };
    // An instance that is not loaded is saved as this single byte, and reading it back gives an
    // empty instance rather than an error.
    if (SerializeU8(e, &inst->m_bCargada, f) != 0) return falla();
    if (inst->m_bCargada) {
        // Set before anything else because Serialize reaches the figure through it, for the class
        // name when writing and for the model type when reading.
        inst->m_pFigura = this;
        int32_t r = SerializeU8(e, &inst->m_bSombras, f) | SerializeU8(e, &inst->m_bSombraPermitida, f) |
                    SerializeU32(e, &inst->m_ajustes, f) | SerializeU8(e, &inst->m_bSombraSuprimida, f);
        r |= SerializeBloque(e, inst->m_bloque, f);
        int32_t cuenta = inst->m_numRemapeo;
        uint32_t presente = inst->m_pRemapeo ? 1 : 0;
        r |= SerializeI32(e, &cuenta, f) | SerializeU32(e, &presente, f);
        if (r) return falla();
        if (presente) {
            if (!e) {
                // The count comes from the stream, so it is checked before it sizes the
                // allocation: 4096 entries pass, 0 and 4097 fail the load.
                if (cuenta <= 0 || cuenta > MAX_REMAPEO) return falla();
                inst->m_pRemapeo = new (std::nothrow) int32_t[size_t(cuenta)];
                if (!inst->m_pRemapeo) return falla();
                inst->m_numRemapeo = cuenta;
            }
            for (int32_t i = 0; i < cuenta; ++i)
                if (SerializeI32(e, &inst->m_pRemapeo[i], f) != 0) return falla();
        }
        presente = inst->m_pNombre ? 1 : 0;
        if (SerializeU32(e, &presente, f) != 0) return falla();
        if (presente) {
            // The length includes the terminator, so a name of 9 characters is saved as 10 bytes.
            // The limit on reading therefore has one byte more than the longest name.
            int32_t longitud = e ? int32_t(std::strlen(inst->m_pNombre)) + 1 : 0;
            if (SerializeI32(e, &longitud, f) != 0) return falla();
            if (!e) {
                if (longitud <= 0 || longitud > MAX_NOMBRE_GUARDADO + 1) return falla();
                inst->m_pNombre = new (std::nothrow) char[size_t(longitud)];
                if (!inst->m_pNombre) return falla();
            }
            if (SerializeDatos(f, e, inst->m_pNombre, longitud) != 0) return falla();
            // The last byte must be the terminator; without it the later string calls on the name
            // would run past the buffer.
            if (!e && inst->m_pNombre[longitud - 1] != 0) return falla();
        }
        if (SerializeSegunda(e, inst->m_segunda, f) != 0) return falla();
        // A record cut short is a failed load, not an instance quietly left without model.
        if (inst->Serialize(e, f) != 0) return falla();
    }
    // The model was just made from the resource, so the figure's looping and chaining marks are
    // applied as CreateInstancia does. A write changes nothing and skips this.
    if (!e) PreparaInstancia(inst);
    return inst;
}
