// Reading the scenario graphic file: header and cameras, scenery elements, per-camera masks.
#include "EngineGrafico/Escenario/CFicheroEscenarioGrafico.h"

#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Escenario/LecturaFichero.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Turns a scenario graphic file into the owner's cameras, elements and masks, in stages. Load
// checks the header, camera records and mask entries and keeps the records; BuildEscenario reopens
// the file and creates cameras and elements; PreloadCamara then brings in one camera's water
// items, masks and view. The later stages rely on ranges Load has checked, on m_version, negative
// until those checks pass, and on bit 0 of m_estado, set while the built objects exist. Flags in
// each camera record tell which preload steps are done, so they can be undone and repeated.
constexpr CFormatoVersion FORMATOS[4] = {
    {false, true, false, false, false, false},
    {true, false, true, false, false, false},
    {true, false, true, true, true, false},
    {true, false, true, true, true, true},
};

// Length of the block in front of each mask's data. Load refuses an entry shorter than this, so
// LoadMascaras can subtract it without wrapping.
constexpr uint32_t TAM_BLOQUE_MASCARA = 16;

// A camera origin is a point of the scenario picture: beyond this a frame's screen corner, which is
// taken to whole pixels, would not fit in one.
constexpr float MAX_ORIGEN_CAMARA = 16777216.0f;

// The limit itself passes, on either side of zero; NaN and infinities do not.
bool OrigenValido(float v) {
    return std::isfinite(v) && std::fabs(v) <= MAX_ORIGEN_CAMARA;
}

// Degrees to a binary angle (a full turn = 2^32); what is not a number turns nothing.
int32_t GradosABinario(float grados) {
    // Must come before the conversion: llround has no defined result for NaN or infinity.
    if (!std::isfinite(grados)) return 0;
    // 90 degrees is 0.25 turns and gives 1073741824; 270 gives 3221225472, which as int32_t is
    // -1073741824, the same angle as -90. Whole turns drop out in fmod, so 450 equals 90.
    const double vueltas = std::fmod(double(grados), 360.0) / 360.0;
    return int32_t(uint32_t(int64_t(std::llround(vueltas * 4294967296.0))));
}

} // namespace

// The version is the row number in FORMATOS, whose columns follow the field order of
// CFormatoVersion; a new version needs its row and this limit changed together.
const CFormatoVersion* GetFormatoVersion(uint32_t version) {
    return version < 4 ? &FORMATOS[version] : nullptr;
}

// Always returns 1, so a caller can trace and fail in one statement. The trace prints m_nombre,
// which Load therefore fills before its first check.
int32_t CFicheroEscenarioGrafico::Falla(const char* motivo) {
    plat::Traza("Scenario graphic file %s: %s", m_nombre, motivo);
    return 1;
}

int32_t CFicheroEscenarioGrafico::Load(CEscenarioGrafico* dueno, const char* nombre, const char* agua,
                                       const char* objetos) {
    // Has to run while m_dueno and m_camaras still describe the previous scenario, because it
    // resets those cameras through that owner.
    FreeEscenario();
    m_camaras.clear();
    m_version = -1;
    m_dueno = dueno;
    snprintf(m_nombre, sizeof(m_nombre), "%s", nombre ? nombre : "");
    CLecturaFichero f;
    if (!dueno || !f.Open(nombre)) return Falla("cannot be opened");
    std::vector<uint8_t> cab;
    // The longest header: version, block, order byte and thirteen words.
    f.Lee(0, cab, std::min<uint32_t>(f.GetTam(), 4 + 24 + 1 + 13 * 4));
    le::Lector l(cab.data(), cab.size());
    uint32_t version;
    if (!l.U32(version)) return Falla("short header");
    const CFormatoVersion* fmt = GetFormatoVersion(version);
    if (!fmt) return Falla("unknown version");
    uint32_t numCamaras = 0;
    // From here a failed read keeps ok false and the && chain skips the remaining reads, so one
    // test after the last field covers the whole header.
    bool ok = !fmt->bloque24 || l.Saltar(24);
    m_orden = 1;
    if (ok && fmt->ordenado) ok = l.U8(m_orden);
    ok = ok && l.U32(numCamaras) && l.U32(m_numElementos);
    for (uint32_t& r : reservados)
        ok = ok && l.U32(r);
    ok = ok && l.U32(m_offsetElementos) && l.U32(m_baseEntradas);
    reservadoB = 0;
    if (ok && fmt->reservadoB) ok = l.U32(reservadoB);
    ok = ok && l.U32(m_baseDatos) && l.U32(reservado11) && l.U32(m_offsetFormas);
    if (!ok) return Falla("short header");
    // Every element has at least its 28-byte record in the file, every camera its record.
    if (numCamaras == 0 || numCamaras > uint32_t(NUM_CAMARAS_DIBUJO)) return Falla("bad camera count");
    // The product is taken in 64 bits so a huge count cannot wrap and seem to fit. BuildEscenario
    // later repeats it in 32 bits, relying on this check.
    if (!f.Cabe(m_offsetElementos, uint64_t(m_numElementos) * TAM_ELEMENTO))
        return Falla("element table outside the file");
    if (!f.Cabe(m_offsetFormas, 0)) return Falla("shape data outside the file");

    // Record length in words: 13 for version 0 (11 + 2), 12 for versions 1 and 2, 13 for version 3
    // (11 + 1 + 1). It must agree with the optional reads in the loop below.
    const uint32_t palabrasCamara =
        11 + (fmt->palabra8 ? 1 : 0) + (fmt->reservadoB ? 2 : 0) + (fmt->palabra15 ? 1 : 0);
    // Camera records start right after the last header field, wherever this version's optional
    // fields have put it.
    uint64_t pos = l.Posicion();
    std::vector<uint8_t> reg;
    m_camaras.resize(numCamaras);
    for (uint32_t k = 0; k < numCamaras; k++) {
        if (!f.Lee(pos, reg, palabrasCamara * 4)) return Falla("short camera record");
        pos += palabrasCamara * 4;
        // Without stored order the first record is the last camera and the others follow it.
        CRegistroCamaraFichero& c = m_camaras[fmt->ordenado ? k : (k + numCamaras - 1) % numCamaras];
        le::Lector r(reg.data(), reg.size());
        r.F32(c.origen[0]);
        r.F32(c.origen[1]);
        r.F32(c.yaw);
        r.F32(c.pitch);
        r.U32(c.numEntradas);
        r.U32(c.offsetEntradas);
        // The reserved words are packed one after another, so a given word's slot depends on the
        // version; the read order here is the file's order.
        uint32_t* res = c.reservado;
        r.U32(*res++);
        if (fmt->palabra8) r.U32(*res++);
        if (fmt->reservadoB) {
            r.U32(*res++);
            r.U32(*res++);
        }
        r.U32(c.offsetDatos);
        r.U32(c.tamDatos);
        r.U32(*res++);
        r.U32(*res++);
        if (fmt->palabra15) r.U32(*res++);
        if (!OrigenValido(c.origen[0]) || !OrigenValido(c.origen[1]))
            return Falla("camera origin out of range");
    }
    // Second pass: the records are complete, so the entry and data ranges they name can be checked
    // against the file before anything is sized by them.
    for (uint32_t i = 0; i < numCamaras; i++) {
        CRegistroCamaraFichero& c = m_camaras[i];
        const uint64_t ini = uint64_t(m_baseEntradas) + c.offsetEntradas;
        if (!f.Cabe(ini, uint64_t(c.numEntradas) * TAM_ENTRADA))
            return Falla("mask entries outside the file");
        if (!f.Cabe(uint64_t(m_baseDatos) + c.offsetDatos, c.tamDatos))
            return Falla("mask data outside the file");
        if (!f.Lee(ini, reg, c.numEntradas * TAM_ENTRADA)) return Falla("short mask entries");
        c.entradas.resize(c.numEntradas);
        c.numGrupos = 0;
        uint32_t corrida = 0;
        for (uint32_t j = 0; j < c.numEntradas; j++) {
            CEntradaMascara& e = c.entradas[j];
            const uint8_t* p = reg.data() + size_t(j) * TAM_ENTRADA;
            e.elemento = le::Load32(p);
            e.reservado = le::Load32(p + 4);
            e.rect = {le::LoadI32(p + 8), le::LoadI32(p + 12), le::LoadI32(p + 16), le::LoadI32(p + 20)};
            e.offset = le::Load32(p + 24);
            e.tam = le::Load32(p + 28);
            if (e.elemento >= m_numElementos) return Falla("mask entry names a missing element");
            // The offset is tested before the subtraction, which would otherwise wrap. With
            // tamDatos 100, offset 80 and tam 32, only 20 bytes remain and the entry is refused.
            if (e.tam < TAM_BLOQUE_MASCARA || e.offset > c.tamDatos || e.tam > c.tamDatos - e.offset)
                return Falla("mask entry outside its camera's data");
            // A group is a run of neighbouring entries with the same element: elements 4, 4, 7, 4
            // make three groups. LoadMascaras splits the entries by the same rule and depends on
            // this count for its allocation.
            if (j == 0 || e.elemento != c.entradas[j - 1].elemento) {
                c.numGrupos++;
                corrida = 0;
            }
            // Element codes keep the group in 15 bits and the index in 16.
            if (++corrida > 0xFFFF || c.numGrupos > 0x7FFF) return Falla("too many masks in a camera");
        }
    }
    // Set after all checks of the graphic file; BuildEscenario and PreloadCamara refuse to work
    // while it is negative.
    m_version = int32_t(version);
    f.Close();
    if (agua && *agua && dueno->GetCapaAgua().Load(agua) != 0) return 1;
    if (objetos && *objetos) {
        CFichero* fo = g_pGestorFicheros ? g_pGestorFicheros->Open(objetos, 0) : nullptr;
        // Lists and states are read from the same open file, lists first, and the states only if
        // the lists were accepted. A refusal of either frees both, so no half-read object data
        // stays with the owner.
        int32_t res = dueno->GetListasObjetos().Load(fo);
        if (res == 0) res = dueno->GetEstados().Load(fo, dueno);
        if (fo) g_pGestorFicheros->Close(fo);
        if (res != 0) {
            plat::Traza("Object file %s refused (code %d)", objetos, res);
            dueno->GetListasObjetos().Free();
            dueno->GetEstados().Free();
            return res;
        }
    }
    return 0;
}

int32_t CFicheroEscenarioGrafico::BuildEscenario() {
    // Already built: a second call succeeds without touching the existing objects.
    if (m_estado & 1) return 0;
    if (!m_dueno || m_version < 0) return 1;
    CLecturaFichero f;
    if (!f.Open(m_nombre)) return Falla("cannot be reopened");
    std::vector<uint8_t> formas, tabla;
    // The shape data runs from its offset to the end of the file; the min keeps the subtraction
    // from going below zero.
    const uint32_t tamFormas = f.GetTam() - std::min(f.GetTam(), m_offsetFormas);
    if (!f.Lee(m_offsetFormas, formas, tamFormas) ||
        !f.Lee(m_offsetElementos, tabla, m_numElementos * TAM_ELEMENTO))
        return Falla("short element data");
    if (m_dueno->CreaCamaras(GetNumCamaras()) != 0 || m_dueno->CreaElementos(m_numElementos) != 0) {
        m_dueno->FreeCamarasElementos();
        return Falla("no memory for cameras and elements");
    }
    for (uint32_t i = 0; i < m_numElementos; i++) {
        CElementoEscenario* e = m_dueno->GetElemento(i);
        const uint8_t* p = tabla.data() + size_t(i) * TAM_ELEMENTO;
        const uint32_t n = le::Load32(p);
        e->pos[0] = le::LoadF32(p + 4);
        e->pos[1] = le::LoadF32(p + 8);
        e->pos[2] = le::LoadF32(p + 12);
        const uint32_t off = le::Load32(p + 16);
        // Without points a shape is two floats, 8 bytes. Otherwise it is a word, four plane floats
        // and two floats per point: 4 points need 20 + 32 = 52 bytes. 64-bit arithmetic keeps a
        // huge n from wrapping past the check.
        const uint64_t necesita = n == 0 ? 8 : 20 + uint64_t(n) * 8;
        if (off > formas.size() || necesita > formas.size() - off) {
            m_dueno->FreeCamarasElementos();
            return Falla("element shape outside the shape data");
        }
        const uint8_t* s = formas.data() + off;
        if (n == 0) {
            e->contorno.SetCilindro(le::LoadF32(s), le::LoadF32(s + 4));
        } else {
            const float plano[4] = {le::LoadF32(s + 4), le::LoadF32(s + 8), le::LoadF32(s + 12),
                                    le::LoadF32(s + 16)};
            if (e->contorno.SetPuntos(n, plano) != 0) {
                m_dueno->FreeCamarasElementos();
                return Falla("no memory for an element outline");
            }
            float* pts = e->contorno.GetPuntos();
            for (uint32_t k = 0; k < 2 * n; k++)
                pts[k] = le::LoadF32(s + 20 + 4 * size_t(k));
        }
        e->color = CElementoEscenario::COLOR_CONTORNO;
    }
    for (uint32_t i = 0; i < GetNumCamaras(); i++) {
        CRegistroCamaraFichero& c = m_camaras[i];
        CCamaraEscenario* cam = m_dueno->GetCamara(int32_t(i));
        cam->SetVista(GradosABinario(c.yaw), GradosABinario(c.pitch), c.origen);
        // The cameras are new, so whatever was preloaded earlier has to be loaded again.
        c.bCargada = c.bPreparada = c.bPartes = 0;
    }
    m_estado |= 1;
    return 0;
}

int32_t CFicheroEscenarioGrafico::PreloadCamara(int32_t i, bool mascaras) {
    if (!m_dueno || m_dueno->GetNumCamaras() == 0 || !(m_estado & 1) || m_version < 0) return 1;
    if (i < 0 || uint32_t(i) >= GetNumCamaras()) return 1;
    CRegistroCamaraFichero& c = m_camaras[size_t(i)];
    // Returns early only when both steps are done. A call without masks leaves bCargada at 0, so a
    // later call with them loads the masks and skips the view.
    if (c.bCargada && c.bPreparada) return 0;
    CCamaraEscenario* cam = m_dueno->GetCamara(i);
    CCapaAgua& agua = m_dueno->GetCapaAgua();
    if (agua.IsCargada() && uint32_t(i) < agua.GetNumVistas()) agua.LoadItems(uint32_t(i));
    if (mascaras && !c.bCargada) {
        std::vector<int32_t> remap;
        // On failure the partly filled groups are dropped and bCargada stays 0, so the next call
        // tries again from the start.
        if (LoadMascaras(i, remap) != 0) {
            cam->FreeMascaras();
            cam->estado &= ~CCamaraEscenario::EST_MASCARAS;
            return 1;
        }
        // The states name masks by entry position; now that the groups exist, the positions can be
        // exchanged for group codes.
        m_dueno->GetEstados().Remap(i, remap.data(), int32_t(remap.size()));
    }
    if (!c.bPreparada) {
        cam->SetVista(GradosABinario(c.yaw), GradosABinario(c.pitch), c.origen);
        if (m_numElementos > 0) {
            m_dueno->CalculaPartesElementos(i);
            c.bPartes = 1;
        }
        c.bPreparada = 1;
        cam->estado |= CCamaraEscenario::EST_PREPARADA;
    }
    return 0;
}

// Expects a valid i, a built scenario and a known version, all checked by PreloadCamara. Returning
// non-zero may leave groups half filled; the caller frees them.
int32_t CFicheroEscenarioGrafico::LoadMascaras(int32_t i, std::vector<int32_t>& remap) {
    CRegistroCamaraFichero& c = m_camaras[size_t(i)];
    CCamaraEscenario* cam = m_dueno->GetCamara(i);
    const bool delta = GetFormatoVersion(uint32_t(m_version))->delta;
    CLecturaFichero f;
    if (!f.Open(m_nombre)) return Falla("cannot be reopened");
    if (cam->AllocMascaras(c.numGrupos, c.tamDatos) != 0) return Falla("no memory for masks");
    if (c.tamDatos && !f.Lee(uint64_t(m_baseDatos) + c.offsetDatos, cam->GetDatos(), c.tamDatos))
        return Falla("short mask data");
    const uint8_t* datos = cam->GetDatos();
    // One slot per entry, with -1 standing for no mask until the entry's own is ready.
    remap.assign(c.numEntradas, -1);
    uint32_t j = 0;
    for (int32_t k = 0; j < c.numEntradas; k++) {
        // Finds the end of the run: entries j to fin - 1 share one element and become group k.
        uint32_t fin = j + 1;
        while (fin < c.numEntradas && c.entradas[fin].elemento == c.entradas[j].elemento)
            fin++;
        CGrupoMascaras* g = cam->GetGrupo(k);
        const CElementoEscenario* elem = m_dueno->GetElemento(c.entradas[j].elemento);
        if (!g || g->CreateDelta(elem, fin - j) != 0) return Falla("no memory for a mask group");
        for (uint32_t m = 0; j < fin; j++, m++) {
            const CEntradaMascara& e = c.entradas[j];
            const uint8_t* p = datos + e.offset + TAM_BLOQUE_MASCARA;
            const uint32_t tam = e.tam - TAM_BLOQUE_MASCARA;
            CMascaraGraficaDelta* d = g->GetMascaraDelta(m);
            if (delta) {
                if (!d->Attach(e.rect, p, tam)) return Falla("malformed delta mask");
            } else {
                CMascaraGraficaTramos t;
                // Run-length data begins with one 32-bit offset per row, then the runs: 10 rows in
                // 100 bytes leave 60 bytes of runs. A negative height counts as zero here, and is
                // refused just below.
                const uint64_t tabla = uint64_t(e.rect.alto > 0 ? e.rect.alto : 0) * 4;
                if (e.rect.ancho <= 0 || e.rect.alto <= 0 || tabla > tam ||
                    t.Create(e.rect, uint32_t(tam - tabla)) != 0)
                    return Falla("malformed run-length mask");
                for (int32_t y = 0; y < e.rect.alto; y++)
                    t.offsets[size_t(y)] = le::LoadI32(p + 4 * size_t(y));
                if (tam > tabla) memcpy(t.datos.data(), p + tabla, tam - tabla);
                // The offsets and runs come straight from the file, so they are validated before
                // Build walks them to make the delta mask.
                if (!t.Valida() || !d->Build(t)) return Falla("malformed run-length mask");
            }
            // Mask 3 of group 2 gets 0x20003. Load's limits on groups and run length keep the
            // index out of the group bits and the code non-negative, distinct from -1.
            remap[j] = (k << 16) | int32_t(m);
        }
        // Reads the rectangles of the whole group, so it waits until every mask is filled.
        g->CalculaUnion();
    }
    // Converted masks keep their own blocks: the raw data is no longer needed.
    if (!delta) {
        cam->datos.clear();
        // clear alone would keep the capacity; this asks for the memory back.
        cam->datos.shrink_to_fit();
    }
    cam->estado |= CCamaraEscenario::EST_MASCARAS;
    c.bCargada = 1;
    return 0;
}

int32_t CFicheroEscenarioGrafico::ResetCamara(int32_t i) {
    // Both counts matter: the records exist after Load, the owner's cameras only after
    // BuildEscenario.
    if (!m_dueno || i < 0 || uint32_t(i) >= GetNumCamaras() || uint32_t(i) >= m_dueno->GetNumCamaras())
        return 1;
    CRegistroCamaraFichero& c = m_camaras[size_t(i)];
    if (c.bCargada || c.bPreparada) {
        CCamaraEscenario* cam = m_dueno->GetCamara(i);
        cam->Init(m_dueno, uint32_t(i));
        cam->SetVista(GradosABinario(c.yaw), GradosABinario(c.pitch), c.origen);
        // With both flags down, the next PreloadCamara repeats the mask and view steps.
        c.bCargada = c.bPreparada = 0;
    }
    return 1;
}

// Leaves bPreparada alone, so a later PreloadCamara with masks reloads just those and keeps the
// prepared view.
void CFicheroEscenarioGrafico::LiberaMascaras(int32_t i) {
    if (!m_dueno || i < 0 || uint32_t(i) >= GetNumCamaras() || !m_camaras[size_t(i)].bCargada) return;
    CCamaraEscenario* cam = m_dueno->GetCamara(i);
    if (cam) {
        cam->FreeMascaras();
        cam->estado &= ~CCamaraEscenario::EST_MASCARAS;
    }
    m_camaras[size_t(i)].bCargada = 0;
}

void CFicheroEscenarioGrafico::LiberaAguaCamara(int32_t i) {
    if (m_dueno && i >= 0) m_dueno->GetCapaAgua().LiberaItems(uint32_t(i));
}

// Used by Load and the destructor; if the scenario is built, the owner must still be alive. The
// cameras are reset before they are freed. Records and version are kept, so BuildEscenario can
// build again.
void CFicheroEscenarioGrafico::FreeEscenario() {
    if (!m_dueno) return;
    if (m_estado & 1) {
        for (uint32_t i = 0; i < GetNumCamaras(); i++)
            ResetCamara(int32_t(i));
        m_dueno->FreeCamarasElementos();
    }
    m_estado &= ~1u;
}
