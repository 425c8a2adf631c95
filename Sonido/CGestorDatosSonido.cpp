// The sound list and the code-to-file choice.
#include "Sonido/CGestorDatosSonido.h"

#include "Plataforma/Traza.h"
#include "Sonido/CCodigoSonido.h"
#include "utils/CIdNombre.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CLecturaEtiquetas.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

// Maps each four-character code to an entry in one of sixteen hashed lists, and each entry to its
// file names and, once asked for, its loaded sounds. Init builds the lists through LoadLista and
// AddSonido; GetSonido, CargaSonido and GetDuracionMaxima look an entry up with FindEntrada and
// have CargaEntrada read its files when none are loaded. DescargaEntrada undoes only that last
// step, so UnloadAll leaves the codes registered and the next request reads the files again. The
// entries own their sounds, so a pointer from GetSonido lasts only until its entry is unloaded.
CGestorDatosSonido* g_pGestorDatosSonido = nullptr;

namespace {

// Copies at most 258 characters, which leaves room in the 260-byte buffer for the added backslash
// and the terminator. A null folder gives an empty string, an empty one a lone backslash.
void CopiaCarpeta(char* destino, const char* carpeta) {
    destino[0] = 0;
    if (!carpeta) return;
    std::strncpy(destino, carpeta, CGestorDatosSonido::MAX_NOMBRE - 2);
    destino[CGestorDatosSonido::MAX_NOMBRE - 2] = 0;
    size_t n = std::strlen(destino);
    if (n == 0 || destino[n - 1] != '\\') std::strcat(destino, "\\");
}

void LiberaNombres(CLista<char*>& nombres) {
    char* n;
    while (nombres.PopPrimero(&n))
        delete[] n;
}

} // namespace

// Shifts of 24, 16, 8 and 0 take the bytes from the top down, so 0x41424344 gives "ABCD".
void LetrasCodigo(uint32_t codigo, char letras[5]) {
    for (int i = 0; i < 4; ++i)
        letras[i] = char(codigo >> (24 - 8 * i));
    letras[4] = 0;
}

int CGestorDatosSonido::Init(const char* carpetaSonidos, const char* carpetaStreams) {
    Free();
    m_buckets = new (std::nothrow) CLista<CEntrada*>[NUM_BUCKETS];
    if (!m_buckets) return 1;
    m_numCargados = m_numRegistrados = m_numItemsLista = 0;
    CopiaCarpeta(m_carpetaSonidos, carpetaSonidos);
    CopiaCarpeta(m_carpetaStreams, carpetaStreams);
    m_aleatorio.Set("GESTOR_DATOS_SONIDO");
    int r = LoadLista();
    // Free does nothing until m_bInicializado is set, so a failed load has to release the buckets
    // here.
    if (r != 0) {
        for (int i = 0; i < NUM_BUCKETS; ++i)
            FreeBucket(i);
        delete[] m_buckets;
        m_buckets = nullptr;
        return r;
    }
    m_bInicializado = true;
    return 0;
}

void CGestorDatosSonido::Free() {
    if (!m_bInicializado) return;
    for (int i = 0; i < NUM_BUCKETS; ++i)
        FreeBucket(i);
    delete[] m_buckets;
    m_buckets = nullptr;
    m_numCargados = m_numRegistrados = 0;
    m_bInicializado = false;
}

void CGestorDatosSonido::FreeBucket(int bucket) {
    if (!m_buckets || bucket < 0 || bucket >= NUM_BUCKETS) return;
    CEntrada* e;
    while (m_buckets[bucket].PopPrimero(&e)) {
        DescargaEntrada(e);
        LiberaNombres(e->nombres);
        delete e;
    }
}

int CGestorDatosSonido::LoadLista() {
    char ruta[MAX_NOMBRE + 16];
    std::snprintf(ruta, sizeof(ruta), "%sSONIDOS.LIS", m_carpetaSonidos);
    CFicheroEtiquetas* doc = g_pGestorParser ? g_pGestorParser->LoadFichero(ruta, nullptr) : nullptr;
    if (!doc) {
        plat::Traza("Sound list %s cannot be read", ruta);
        return 1;
    }
    const CNodoEtiqueta* sonidos = doc->GetRaiz() ? doc->GetRaiz()->GetHijo("SONIDOS") : nullptr;
    if (!sonidos) {
        plat::Traza("Sound list %s has no SONIDOS node", ruta);
        g_pGestorParser->Release(doc);
        return 1;
    }
    m_numItemsLista = sonidos->GetNumItems();
    for (int i = 0; i < m_numItemsLista; ++i) {
        const CNodoEtiqueta* item = sonidos->GetItem(i);
        if (!item) continue;
        CLecturaEtiquetas lectura(ruta);
        int32_t tiempo = item->GetInt("TIEMPO", 0);
        bool multiple = item->GetBool("MULTIPLE", false);
        char fli[MAX_NOMBRE];
        item->GetCadena("FLI", fli, sizeof(fli), "");
        // CodigoSonido reads exactly four characters, so a shorter FLI is refused before its bytes
        // are used; characters after the fourth are ignored.
        bool valido = std::strlen(fli) >= 4;
        for (int k = 0; valido && k < 4; ++k)
            valido = std::isalnum(uint8_t(fli[k])) != 0;
        const CNodoEtiqueta* wav = item->GetHijo("WAV");
        if (!valido || !wav || lectura.Resultado("Sound list") != 0) {
            plat::Traza("Sound list: item %d (\"%s\") skipped", i, fli);
            continue;
        }
        CLista<char*> nombres;
        for (int k = 0; k < wav->GetNumItems(); ++k) {
            const CNodoEtiqueta* n = wav->GetItem(k);
            char* copia = new (std::nothrow) char[MAX_NOMBRE];
            if (!copia) continue;
            copia[0] = 0;
            if (n) n->ToCadena(copia, MAX_NOMBRE);
            if (!nombres.Add(copia)) delete[] copia;
        }
        AddSonido(CodigoSonido(fli), &nombres, multiple, tiempo);
    }
    g_pGestorParser->Release(doc);
    return 0;
}

int32_t CGestorDatosSonido::AddSonido(uint32_t codigo, CLista<char*>* nombres, bool multiple,
                                      int32_t tiempo) {
    if (!m_buckets || !nombres) return m_numRegistrados;
    CEntrada* e = new (std::nothrow) CEntrada;
    if (!e) {
        LiberaNombres(*nombres);
        return m_numRegistrados;
    }
    e->codigo = codigo;
    e->multiple = multiple;
    e->tiempo = tiempo;
    char* n;
    // Each name moves to the entry, or is deleted when it cannot be added, so the caller's list
    // ends empty and no name has two owners.
    while (nombres->PopPrimero(&n))
        if (!e->nombres.Add(n)) delete[] n;
    // A code added twice gets two entries in the same bucket, and lookups use the one FindEntrada
    // meets first.
    if (!m_buckets[Hash(codigo)].Add(e)) {
        LiberaNombres(e->nombres);
        delete e;
        return m_numRegistrados;
    }
    m_numRegistrados += int32_t(e->nombres.GetNumElementos());
    return m_numRegistrados;
}

CGestorDatosSonido::CEntrada* CGestorDatosSonido::FindEntrada(uint32_t codigo) {
    if (!m_buckets) return nullptr;
    CIteradorLista<CEntrada*> it;
    // One bucket is searched: the bytes of "ABCD" sum to 266, whose low four bits give bucket 10.
    // Codes that share a bucket are told apart by the full value.
    for (it.Begin(&m_buckets[Hash(codigo)], true); !it.IsFin(); it.Next())
        if (it.GetActual()->codigo == codigo) return it.GetActual();
    return nullptr;
}

// Fills the array from the front with the files that load and leaves null slots at the end for
// those that fail: of three files with a bad second one, it holds first, third, null. numCargados
// is still 3, so a later request does not try the bad file again, and GetSonido can return null.
void CGestorDatosSonido::CargaEntrada(CEntrada* e) {
    int32_t n = int32_t(e->nombres.GetNumElementos());
    e->cargados = new (std::nothrow) CDatosSonido*[n > 0 ? n : 1]();
    if (!e->cargados) return;
    e->numCargados = n;
    bool crc = g_pGestorFicheros ? g_pGestorFicheros->crcActivo : false;
    if (g_pGestorFicheros) g_pGestorFicheros->crcActivo = false;
    int libre = 0;
    CIteradorLista<char*> it;
    for (it.Begin(&e->nombres, true); !it.IsFin(); it.Next()) {
        char ruta[2 * MAX_NOMBRE];
        std::snprintf(ruta, sizeof(ruta), "%s%s", m_carpetaSonidos, it.GetActual());
        CDatosSonido* d = new (std::nothrow) CDatosSonido;
        if (d && d->Load(ruta, e->codigo) == 0) {
            e->cargados[libre++] = d;
            ++m_numCargados;
        } else {
            delete d;
        }
    }
    if (g_pGestorFicheros) g_pGestorFicheros->crcActivo = crc;
}

void CGestorDatosSonido::DescargaEntrada(CEntrada* e) {
    for (int32_t i = 0; i < e->numCargados; ++i)
        if (e->cargados[i]) {
            delete e->cargados[i];
            --m_numCargados;
        }
    delete[] e->cargados;
    e->cargados = nullptr;
    e->numCargados = 0;
}

CDatosSonido* CGestorDatosSonido::GetSonido(uint32_t codigo) {
    CEntrada* e = FindEntrada(codigo);
    if (!e) return nullptr;
    if (e->numCargados == 0) CargaEntrada(e);
    if (e->numCargados == 0) return nullptr;
    if (e->numCargados == 1) return e->cargados[0];
    // A draw equal to the last one moves on to the next slot and wraps at the end: with three
    // slots and ultimo 2, a draw of 2 gives 0. ultimo starts at -1, so the first draw stands.
    int32_t r = int32_t(m_aleatorio.Next() % uint32_t(e->numCargados));
    if (r == e->ultimo) r = r < e->numCargados - 1 ? r + 1 : 0;
    e->ultimo = r;
    return e->cargados[r];
}

void CGestorDatosSonido::CargaSonido(uint32_t codigo) {
    CEntrada* e = FindEntrada(codigo);
    if (e && e->numCargados == 0) CargaEntrada(e);
}

uint32_t CGestorDatosSonido::GetDuracionMaxima(uint32_t codigo) {
    CEntrada* e = FindEntrada(codigo);
    if (!e) return 0;
    if (e->numCargados == 0 && !e->nombres.IsVacia()) CargaEntrada(e);
    uint64_t maximo = 0;
    for (int32_t i = 0; i < e->numCargados; ++i) {
        const CDatosSonido* d = e->cargados[i];
        const uint32_t bloque = d ? d->GetBloque() : 0;
        if (!bloque || !d->frecuencia) continue;
        // Whole blocks divided by the rate give the time: 88200 bytes in blocks of 4 are 22050
        // blocks, which at 44100 per second last 500 ms. The product needs 64 bits, because above
        // 4294967 blocks it no longer fits in 32.
        maximo = std::max<uint64_t>(maximo, uint64_t(d->longitud / bloque) * 1000u / d->frecuencia);
    }
    return uint32_t(std::min<uint64_t>(maximo, UINT32_MAX));
}

void CGestorDatosSonido::UnloadAll() {
    if (!m_buckets) return;
    for (int b = 0; b < NUM_BUCKETS; ++b) {
        CIteradorLista<CEntrada*> it;
        for (it.Begin(&m_buckets[b], true); !it.IsFin(); it.Next())
            DescargaEntrada(it.GetActual());
    }
    m_numCargados = 0;
}

// Gives the first registered name without its folder. The text belongs to the entry; an unknown
// code, or one with no names, gives an empty string, not null.
const char* CGestorDatosSonido::GetNombreFichero(uint32_t codigo) {
    CEntrada* e = FindEntrada(codigo);
    if (!e || e->nombres.IsVacia()) return "";
    return static_cast<CNodoLista<char*>*>(e->nombres.GetPrimerNodo())->m_item;
}

void CGestorDatosSonido::ExportaCodigos(CCodigoSonido* codigos, int32_t capacidad) {
    if (!m_buckets || !codigos) return;
    int32_t n = 0;
    for (int b = 0; b < NUM_BUCKETS; ++b) {
        CIteradorLista<CEntrada*> it;
        // n runs on across the buckets, so once capacidad is reached the remaining buckets add
        // nothing; records past the last one written stay as they were.
        for (it.Begin(&m_buckets[b], true); !it.IsFin() && n < capacidad; it.Next()) {
            CCodigoSonido& c = codigos[n++];
            c = CCodigoSonido();
            c.codigo = it.GetActual()->codigo;
            c.multiple = it.GetActual()->multiple;
            c.tiempo = uint32_t(it.GetActual()->tiempo);
        }
    }
}

// Paths are put together when files load, so a new folder applies to later loads and leaves sounds
// already in memory alone.
void CGestorDatosSonido::SetCarpetaSonidos(const char* carpeta) {
    CopiaCarpeta(m_carpetaSonidos, carpeta);
}

void CGestorDatosSonido::SetCarpetaStreams(const char* carpeta) {
    CopiaCarpeta(m_carpetaStreams, carpeta);
}
