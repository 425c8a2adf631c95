// Reading an animation definition from its node. A malformed mark, sound, footstep or transition stops
// the reading of that list and of the lists after it; the definition is still used.
#include "Juego/Animaciones/CDefinicionAnimacion.h"

#include <cmath>
#include <cstring>
#include <new>
#include <strings.h>

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Contratos/FachadaSonido.h"
#include "Juego/Modelos/CListaAnimaciones.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Geometria/AnguloBinario.h"

namespace {

// Turns an animation's node into a filled definition record. Load takes the flags, aspect, mesh
// masks and model animation first, then marks, sounds, footsteps and transitions in that order,
// because a sound gets its frame by looking up a mark already stored. These four lists share one
// failure flag: once it is set their remaining items stay unread, yet each vector keeps its full
// size with default entries. Meshes, materials, geometries and model animations are resolved
// through the figure, so without one those fields keep their defaults.
struct ClaveBooleana {
    const char* clave;
    uint32_t bit;
    bool porDefecto;
};
// The last row defaults to true, so a node that omits GENERAR_MASCARA still gets
// DEF_GENERAR_MASCARA; a key omitted from the other rows leaves its bit clear.
constexpr ClaveBooleana kBooleanas[] = {
    {"AVANCE_MANUAL", DEF_AVANCE_MANUAL, false},
    {"FIJARPOSREF", DEF_FIJARPOSREF, false},
    {"FIJARPOSORD", DEF_FIJARPOSORD, false},
    {"ACTUALIZAPOSORDWITHPOSRELGEN", DEF_ACTUALIZAPOSORD, false},
    {"FIJARANGULOVISUALDINAMICO", DEF_FIJARANGULOVISUAL, false},
    {"AVANZARCONANIMACIONENGANCHE", DEF_AVANZARCONENGANCHE, false},
    {"PONERYOLVIDAR", DEF_PONERYOLVIDAR, false},
    {"CICLICA", DEF_CICLICA, false},
    {"APAGASOMBRA", DEF_APAGASOMBRA, false},
    {"BAZOOKA", DEF_BAZOOKA, false},
    {"LANZALLAMAS", DEF_LANZALLAMAS, false},
    {"SOPLETE", DEF_SOPLETE, false},
    {"BUBBLES", DEF_BUBBLES, false},
    {"BUBBLES_SUPERFICIE", DEF_BUBBLES_SUPERFICIE, false},
    {"SOMBRASEPARADA", DEF_SOMBRASEPARADA, false},
    {"CHAPOTEO", DEF_CHAPOTEO, false},
    {"CHAPOTEO_REMAR", DEF_CHAPOTEO_REMAR, false},
    {"CHAPOTEO_ORILLA", DEF_CHAPOTEO_ORILLA, false},
    {"ALIASTOTAL", DEF_ALIASTOTAL, false},
    {"ORDENACION_PREFERENTE", DEF_ORDENACION_PREFERENTE, false},
    {"HUMOTABACO", DEF_HUMOTABACO, false},
    {"VAHOFRIO", DEF_VAHOFRIO, false},
    {"MASCARA_CON_POLIGONOS", DEF_MASCARA_CON_POLIGONOS, false},
    {"GENERAR_MASCARA", DEF_GENERAR_MASCARA, true},
};

// A list's items, none when the node is absent or not a list.
int32_t NumItems(const CNodoEtiqueta* n) {
    return n && !n->IsValor() ? n->GetNumItems() : 0;
}

// Gives "" for a missing node or a null string, so the result can go straight to strcasecmp or
// strcmp.
const char* Texto(const CNodoEtiqueta* n) {
    const char* t = n ? n->ToCadenaPtr() : nullptr;
    return t ? t : "";
}

void LeeMascara(const CNodoEtiqueta* nodo, const char* clave, const IFiguraAnimacion* figura,
                uint32_t* mascara) {
    const CNodoEtiqueta* lista = nodo->GetHijo(clave);
    for (int32_t i = 0; i < NumItems(lista); ++i) {
        // Bit 37 goes to word 37 >> 5 = 1, as bit 37 & 31 = 5. A name the figure does not know
        // gives -1 and is skipped, as every name is when there is no figure.
        const int32_t bit = figura ? figura->FindMalla(Texto(lista->GetItem(i))) : -1;
        if (bit >= 0 && bit < 64) mascara[bit >> 5] |= 1u << (bit & 31);
    }
}

// The angle travels as the bits of the first float, as the animator base reads it.
void PonPosRel(CDatosDefinicion* d, uint32_t angulo, float distancia, float altura) {
    // Copies the 32 bits unchanged; converting the number to float would round it to 24
    // significant bits.
    memcpy(&d->posRelGen[0], &angulo, sizeof(angulo));
    d->posRelGen[1] = distancia;
    d->posRelGen[2] = altura;
}

// Packs up to four characters by shifting the earlier ones up, so a shorter string ends in the low
// bytes: "AB" gives 0x4142. An empty string gives 0, which Load takes as no sound to load.
uint32_t CodigoFli(const char* fli) {
    uint32_t c = 0;
    for (int i = 0; i < 4 && fli[i]; ++i)
        c = (c << 8) | uint8_t(fli[i]);
    return c;
}

} // namespace

void CDefinicionAnimacion::Free() {
    marcas.clear();
    pasos.clear();
    sonidos.clear();
    porTick.clear();
    texturas.clear();
    transiciones.clear();
}

int32_t CDefinicionAnimacion::GetMarcaTiempo(const char* n) const {
    if (!n) return -1;
    // In stored order, so the first of two marks with the same name wins.
    for (const Marca& m : marcas)
        if (strcasecmp(m.nombre, n) == 0) return m.frame;
    return -1;
}

bool CDefinicionAnimacion::GetFramesRepresentativos(int32_t* inicial, int32_t* final) const {
    // Equal frames count as not given, and the outputs are then left untouched.
    if (frameInicial == frameFinal) return false;
    if (inicial) *inicial = frameInicial;
    if (final) *final = frameFinal;
    return true;
}

// The caller must take ownership of the returned object; CGestorDefinicionesAnimacion puts it in a
// unique_ptr. indice is only compared with -1 and is not stored in the record.
CDefinicionAnimacion* CDefinicionAnimacion::Load(int32_t indice, const CNodoEtiqueta* nodo,
                                                 bool /*sinErrores*/, const IFiguraAnimacion* figura) {
    auto* d = new (std::nothrow) CDefinicionAnimacion;
    if (!d) return nullptr;
    d->flags = 0;
    d->pasoAvance = -1.0f;
    if (figura) d->aspecto = figura->FindAspecto("Default");
    if (indice == -1 || !nodo) return d;
    nodo->GetNombre32("SEC", d->nombre, "");
    uint32_t flags = 0;
    for (const ClaveBooleana& b : kBooleanas)
        if (nodo->GetBool(b.clave, b.porDefecto)) flags |= b.bit;
    // The later key wins: BLOOD true gives 0, and BLOOD_UNDERWATER true then makes it 1. A false
    // BLOOD_WATER or BLOOD_UNDERWATER changes nothing, so the answer from BLOOD stands.
    int32_t sangre = nodo->GetBool("BLOOD", false) ? 0 : -1;
    if (nodo->GetHijo("BLOOD_WATER") && nodo->GetBool("BLOOD_WATER", false)) sangre = 0;
    if (nodo->GetHijo("BLOOD_UNDERWATER") && nodo->GetBool("BLOOD_UNDERWATER", false)) sangre = 1;

    char nombre[33];
    nodo->GetNombre32("ASPECTO", nombre, "Default");
    if (figura) d->aspecto = figura->FindAspecto(nombre);
    d->radioSoplete = nodo->GetInt("RADIOSOPLETE", 10);
    d->angGen = uint32_t(GradosAAngulo(nodo->GetFloat("ANGGEN", 0.0f)));
    LeeMascara(nodo, "ENCIENDE", figura, d->enciende);
    LeeMascara(nodo, "APAGA", figura, d->apaga);
    if (nodo->GetHijo("ORG")) {
        nodo->GetVector3("ORG", d->org, 0, 0, 0);
        // Records that the key was present, which tells an explicit ORG of 0, 0, 0 from none at
        // all.
        flags |= DEF_ORG;
    }
    const float paso = nodo->GetFloat("PASOAVANCEPORVALOR", -1.0f);
    if (paso != -1.0f) d->pasoAvance = paso;
    d->ponFinalTrasHerido = nodo->GetBool("PON_FINAL_TRAS_HERIDO", false) ? 1 : 0;
    nodo->GetNombre32("GEOMETRIA", nombre, "");
    if (nombre[0] && figura) d->geometria = figura->FindGeometria(nombre);

    const CNodoEtiqueta* portick = nodo->GetHijo("PORTICK");
    d->porTick.resize(size_t(NumItems(portick)));
    for (size_t i = 0; i < d->porTick.size(); ++i) {
        const CNodoEtiqueta* e = portick->GetItem(int32_t(i));
        if (!e) continue;
        d->porTick[i].tick = e->GetInt("TICK", -1);
        LeeMascara(e, "ENCIENDE", figura, d->porTick[i].enciende);
        LeeMascara(e, "APAGA", figura, d->porTick[i].apaga);
    }
    const CNodoEtiqueta* texturas = nodo->GetHijo("TEXTURAS");
    d->texturas.resize(size_t(NumItems(texturas)));
    for (size_t i = 0; i < d->texturas.size(); ++i) {
        const CNodoEtiqueta* par = texturas->GetItem(int32_t(i));
        if (NumItems(par) < 2 || !figura) continue;
        char a[1025], b[1025];
        par->GetItem(0)->ToCadena(a, sizeof(a));
        par->GetItem(1)->ToCadena(b, sizeof(b));
        const int32_t ia = figura->FindMaterial(a), ib = figura->FindMaterial(b);
        // Both materials must be found; otherwise the pair stays at -1, -1 and is never half
        // filled.
        if (ia >= 0 && ib >= 0) d->texturas[i] = CParTexturas{ia, ib};
    }

    char usar[33];
    nodo->GetNombre32("USAR", usar, "");
    // Without USAR the model animation is looked up under the definition's own SEC name. nombre
    // has 32 bytes and usar 33, hence the terminator written after the copy.
    if (!usar[0]) memcpy(usar, d->nombre, sizeof(d->nombre));
    usar[32] = 0;
    const CRegistroAnimacion* abi = nullptr;
    if (figura) {
        d->animacionABI = figura->FindAnimacionABI(usar);
        abi = figura->GetAnimacionABI(d->animacionABI);
        if (abi) d->numFrames = int32_t(abi->numFrames);
    }
    if (const CNodoEtiqueta* empieza = nodo->GetHijo("EMPIEZA")) {
        const char* t = Texto(empieza);
        // FIN, in any case, means the frame count: 40.0 for a 40-frame animation, or 0 when no
        // record was found. The model animation therefore has to be resolved before this step.
        d->empieza = strcasecmp(t, "FIN") == 0 ? float(abi ? abi->numFrames : 0) : empieza->ToFloat();
    }
    nodo->GetNombre32("ENCADENACON", nombre, "");
    if (nombre[0] && figura) d->encadenaCon = figura->FindAnimacionABI(nombre);

    // POSRELGEN wins by being present: if it does not hold exactly three items, nothing is stored
    // and POSRELGEN_XYZ is not tried.
    if (const CNodoEtiqueta* pos = nodo->GetHijo("POSRELGEN")) {
        if (NumItems(pos) == 3) {
            PonPosRel(d, GradosAAngulo(pos->GetItem(0)->ToFloat()), pos->GetItem(1)->ToFloat(),
                      pos->GetItem(2)->ToFloat());
        }
    } else if (nodo->GetHijo("POSRELGEN_XYZ")) {
        float v[3];
        nodo->GetVector3("POSRELGEN_XYZ", v, 0, 0, 0);
        // Cartesian to polar: 3, 4, 2 becomes distance 5, height 2 and the angle of atan2(4, 3),
        // about 53.13 degrees.
        PonPosRel(d, AnguloDesdeRadianes(float(std::atan2(v[1], v[0]))), std::sqrt(v[0] * v[0] + v[1] * v[1]),
                  v[2]);
    }

    bool mal = false;
    const CNodoEtiqueta* lista = nodo->GetHijo("MARCAS_TIEMPO");
    d->marcas.resize(size_t(NumItems(lista)));
    for (size_t i = 0; i < d->marcas.size() && !mal; ++i) {
        const CNodoEtiqueta* e = lista->GetItem(int32_t(i));
        // The loop ends only at its next test, so the fields a faulty item does have are still
        // read: a mark with a name but no POS keeps the name and gets frame 0.
        if (!e || !e->GetHijo("NOMBRE") || !e->GetHijo("POS")) mal = true;
        if (e && e->GetHijo("NOMBRE")) e->GetNombre32("NOMBRE", d->marcas[i].nombre, "");
        if (e) d->marcas[i].frame = e->GetInt("POS", 0);
    }
    lista = nodo->GetHijo("SONIDOS");
    d->sonidos.resize(size_t(NumItems(lista)));
    for (size_t i = 0; i < d->sonidos.size() && !mal; ++i) {
        const CNodoEtiqueta* e = lista->GetItem(int32_t(i));
        if (!e || !e->GetHijo("FLI") || !e->GetHijo("MARCA") || !e->GetHijo("LOGICO")) mal = true;
        if (!e) continue;
        char fli[5] = {};
        e->GetCadena("FLI", fli, sizeof(fli), "");
        CSonidoAnimacion& s = d->sonidos[i];
        s.codigo = CodigoFli(fli);
        e->GetNombre32("MARCA", nombre, "");
        // A mark name that is not in the list gives -1 and does not make the definition malformed.
        s.frame = d->GetMarcaTiempo(nombre);
        s.bLogico = e->GetBool("LOGICO", false) ? 1 : 0;
        s.volumen = e->GetFloat("VOL", 0.75f);
        // Loaded with the figure, so the first step that fires it does not wait on the file.
        if (s.codigo) LoadSonido(s.codigo);
    }
    lista = nodo->GetHijo("MARCAS_TIEMPO_PASOS");
    const bool corriendo = nodo->GetBool("MARCAS_TIEMPO_PASOS_MODO_CORRIENDO", false);
    const float volumen = nodo->GetFloat("VOLUMEN_MARCAS_TIEMPO_PASOS", 1.0f);
    // Items left unread keep these values: frame 0, the shared volume and running flag, and no
    // foot.
    d->pasos.assign(size_t(NumItems(lista)), Paso{0, volumen, uint8_t(corriendo ? 1 : 0), PIE_NINGUNO});
    for (size_t i = 0; i < d->pasos.size() && !mal; ++i) {
        const CNodoEtiqueta* e = lista->GetItem(int32_t(i));
        if (!e || !e->GetHijo("POS")) mal = true;
        Paso& p = d->pasos[i];
        if (!e) continue;
        p.frame = e->GetInt("POS", 0);
        const char* pie = e->GetHijo("PIE") ? Texto(e->GetHijo("PIE")) : "";
        // Case matters here, unlike in mark names: "derecho" gives PIE_NINGUNO.
        p.pie = strcmp(pie, "DERECHO") == 0     ? PIE_DERECHO
                : strcmp(pie, "IZQUIERDO") == 0 ? PIE_IZQUIERDO
                                                : PIE_NINGUNO;
    }
    if (const CNodoEtiqueta* t = nodo->GetHijo("TRANSICIONES")) {
        const CNodoEtiqueta* particulares = t->GetHijo("APARTICULARES");
        d->transiciones.assign(size_t(NumItems(particulares)), Transicion{-1, -1, 0});
        // After an earlier fault these three values keep their defaults too, though the list has
        // already been sized with -1 entries.
        if (!mal) {
            d->ticksATodas = t->GetInt("TICKSATODAS", -1);
            d->ticksDeTodas = t->GetInt("TICKSDETODAS", -1);
            d->deNinguno = t->GetBool("DENINGUNO", false) ? 1 : 0;
        }
        for (size_t i = 0; i < d->transiciones.size() && !mal; ++i) {
            const CNodoEtiqueta* e = particulares->GetItem(int32_t(i));
            if (!e || !e->GetHijo("SEC") || !e->GetHijo("TICKS")) mal = true;
            if (!e) continue;
            Transicion& p = d->transiciones[i];
            char sec[33] = {};
            e->GetNombre32("SEC", sec, "");
            p.destino = IndexOfAnimacion(sec);
            p.ticks = e->GetInt("TICKS", -1);
            p.sincronizada = e->GetBool("SINCRONIZADA", false) ? 1 : 0;
            // A destination missing from the catalogue also counts as malformed and ends the list;
            // its entry keeps destino at -1.
            if (p.destino < 0) mal = true;
        }
    }
    if (const CNodoEtiqueta* r = nodo->GetHijo("FRAMES_REPRESENTATIVOS")) {
        d->frameInicial = r->GetInt("FRAME_INICIAL", 0);
        d->frameFinal = r->GetInt("FRAME_FINAL", 0);
    }
    d->flags = flags;
    d->modoSangre = sangre;
    d->bMalFormada = mal;
    return d;
}
