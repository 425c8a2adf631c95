// Reading ".GRL" picture libraries and looking their pictures and palettes up by name.
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "EngineGrafico/Libreria/CargadorJPEG.h"
#include "Plataforma/Traza.h"
#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/LittleEndian.h"

namespace {

// Loads picture libraries and keeps their pictures and palettes for lookup by name. Library loads
// end in LoadStream(CFuenteBytes&), where CLectorGRL::Open reads and checks the directory and
// Build then creates the pictures, binds them to palettes and reads pixels and colours.
// LoadDesdeImagen instead makes a library of one picture from a JPEG. The pointers that the
// lookups return lead into the library's own arrays and end with Free, which a new load calls
// before reading.
void CopiaNombre(char destino[kLargoNombreGRL + 1], const uint8_t* origen) {
    memcpy(destino, origen, kLargoNombreGRL);
    destino[kLargoNombreGRL] = 0;
}

// Offsets inside a 76-byte image record.
enum {
    IMG_OFS_DATOS = 32,
    IMG_OFS_PALETA = 40,
    IMG_OFS_FLAGS = 44,
    IMG_OFS_ANCHO = 48,
    IMG_OFS_ALTO = 52,
    IMG_OFS_HOTX = 56,
    IMG_OFS_HOTY = 60,
    IMG_OFS_REFX = 64,
    IMG_OFS_REFY = 68,
    IMG_OFS_REFERIDA = 72,
};

// What one library may allocate for its texture pictures' pixels: this many per byte of its file, and
// never less than one largest picture. Row-coded pictures compress, but not without bound.
constexpr uint64_t kPixelsPorByteLibreria = 64;

// 0 when every picture of the directory (records widened to 76 bytes) is of an accepted size and the
// texture pictures together fit the file's budget.
int RevisaTamanos(const uint8_t* registros, uint32_t num, uint32_t tamFichero) {
    // Texture pictures (kind 4) each hold a full copy of their pixels, sized by the directory alone,
    // and many records may share one block of rows: a small file could ask for gigabytes. What the
    // library may allocate is bounded by its file's size.
    const uint64_t presupuesto = std::max<uint64_t>(kMaxPixelsImagen, kPixelsPorByteLibreria * tamFichero);
    uint64_t pixels = 0;
    for (uint32_t i = 0; i < num; i++) {
        const uint8_t* r = registros + size_t(i) * CLectorGRL::kTamImagen101;
        const uint32_t ancho = le::Load32(r + IMG_OFS_ANCHO), alto = le::Load32(r + IMG_OFS_ALTO);
        // Reference pictures (kind 5) draw nothing of their own, but their sizes clip the cursor.
        if (ancho > kMaxLadoImagen || alto > kMaxLadoImagen || uint64_t(ancho) * alto > kMaxPixelsImagen) {
            plat::Traza("GRL: la imagen %u mide %ux%u, mas de lo admitido", i, ancho, alto);
            return 1;
        }
        // For a file of 1,000,000 bytes the budget is 64,000,000 pixels, or kMaxPixelsImagen if
        // that is larger. Testing it after each record stops at the one that passes it, before any
        // picture is allocated.
        if ((le::Load32(r + IMG_OFS_FLAGS) & IMG_TIPO) == 4) pixels += uint64_t(ancho) * alto;
        if (pixels > presupuesto) {
            plat::Traza("GRL: las imagenes piden mas de %llu pixels, demasiados para un fichero de %u bytes",
                        static_cast<unsigned long long>(presupuesto), tamFichero);
            return 1;
        }
    }
    return 0;
}

// Zero elements still allocate one, so a null result means no memory and nothing else, and an
// empty library can load. Plain elements start zeroed, which leaves pointers null and counts 0.
template <class T> std::unique_ptr<T[]> Reserva(size_t n) {
    return std::unique_ptr<T[]>(new (std::nothrow) T[n ? n : 1]());
}

// The program never leaves the "C" locale, where only A-Z fold: done here without a library call a letter,
// as a library's pictures are looked up by name among hundreds.
inline unsigned char Minuscula(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

} // namespace

bool IgualNombreGRL(const char* a, const char* b) {
    // A null name matches nothing, not even another null.
    if (!a || !b) return false;
    auto minuscula = Minuscula;
    for (int i = 0; i < kLargoNombreGRL; i++) {
        unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (minuscula(ca) != minuscula(cb)) return false;
        // The folded characters are equal here, so a zero in one is a zero in both. Names that
        // agree over kLargoNombreGRL characters match without a terminator, whatever follows.
        if (!ca) return true;
    }
    return true;
}

// ---- CLectorGRL ----

int CLectorGRL::Open() {
    // Must run before the other methods of the reader: it fills the counts, the two directory
    // blocks and m_inicioDatos that they work from.
    uint8_t cabecera[kTamCabecera];
    if (m_fuente.Read(cabecera, kTamCabecera) != kTamCabecera) {
        plat::Traza("GRL: cabecera corta");
        return 1;
    }
    m_version = le::Load32(cabecera + 4);
    m_numImagenes = le::Load32(cabecera + 8);
    m_numPaletas = le::Load32(cabecera + 12);
    if (m_version != 100 && m_version != 101) {
        plat::Traza("GRL: version %u desconocida", m_version);
        return 1;
    }
    uint64_t tamRegistro = m_version == 100 ? kTamImagen100 : kTamImagen101;
    uint64_t quedan = m_fuente.GetSize() - m_fuente.Tell();
    // Worked out in 64 bits and compared with what is left of the file, so a huge count is refused
    // before the allocations below.
    if (uint64_t(m_numImagenes) * tamRegistro + uint64_t(m_numPaletas) * kTamPaleta > quedan) {
        plat::Traza("GRL: %u imagenes y %u paletas no caben en el fichero", m_numImagenes, m_numPaletas);
        return 1;
    }
    if (m_numImagenes) {
        // Zeroed because version 100 records are shorter than the 76 bytes kept for each: the
        // fields they lack read as 0, and the rest of the reader sees one layout.
        m_imagenes.reset(new (std::nothrow) uint8_t[size_t(m_numImagenes) * kTamImagen101]());
        if (!m_imagenes) return 1;
        for (uint32_t i = 0; i < m_numImagenes; i++)
            if (m_fuente.Read(m_imagenes.get() + size_t(i) * kTamImagen101, uint32_t(tamRegistro)) !=
                tamRegistro)
                return 1;
    }
    if (m_numPaletas) {
        // Not zeroed, as the read below fills it whole or Open fails.
        m_paletas.reset(new (std::nothrow) uint8_t[size_t(m_numPaletas) * kTamPaleta]);
        if (!m_paletas) return 1;
        if (m_fuente.Read(m_paletas.get(), m_numPaletas * kTamPaleta) != m_numPaletas * kTamPaleta) return 1;
    }
    // The offsets of pictures and palettes in the directory count from here, just after the last
    // palette record.
    m_inicioDatos = m_fuente.Tell();
    return RevisaTamanos(m_imagenes.get(), m_numImagenes, m_fuente.GetSize());
}

int CLectorGRL::GetInfoPaleta(uint32_t i, CInfoPaletaGRL& info) const {
    if (i >= m_numPaletas) return 1;
    const uint8_t* r = m_paletas.get() + size_t(i) * kTamPaleta;
    CopiaNombre(info.nombre, r);
    info.numColores = le::Load32(r + 40);
    return 0;
}

uint32_t CLectorGRL::GetTipo(uint32_t i) const {
    return i < m_numImagenes ? le::Load32(Registro(i) + IMG_OFS_FLAGS) & IMG_TIPO : 0;
}

uint32_t CLectorGRL::GetReferida(uint32_t i) const {
    return i < m_numImagenes ? le::Load32(Registro(i) + IMG_OFS_REFERIDA) : 0;
}

int CLectorGRL::GetInfoImagen(uint32_t i, CInfoImagenGRL& info) const {
    if (i >= m_numImagenes) return 1;
    const uint8_t* r = Registro(i);
    CopiaNombre(info.nombre, r);
    info.paleta = le::Load32(r + IMG_OFS_PALETA);
    info.flags = le::Load32(r + IMG_OFS_FLAGS);
    info.ancho = le::Load32(r + IMG_OFS_ANCHO);
    info.alto = le::Load32(r + IMG_OFS_ALTO);
    info.hotX = le::LoadI32(r + IMG_OFS_HOTX);
    info.hotY = le::LoadI32(r + IMG_OFS_HOTY);
    // A reference with palette 0 takes the palette of the picture it refers to: if record 7 refers
    // to record 3 and that one has palette 2, info.paleta becomes 2. One step is followed; the
    // referenced record's own field is taken as it stands.
    if ((info.flags & IMG_TIPO) == 5 && info.paleta == 0) {
        uint32_t referida = le::Load32(r + IMG_OFS_REFERIDA);
        if (referida < m_numImagenes) info.paleta = le::Load32(Registro(referida) + IMG_OFS_PALETA);
    }
    return 0;
}

int CLectorGRL::ReadPaleta(uint32_t i, CPaleta& paleta) {
    if (i >= m_numPaletas) return 1;
    const uint8_t* r = m_paletas.get() + size_t(i) * kTamPaleta;
    uint32_t offset = le::Load32(r + 32), n = le::Load32(r + 40);
    if (n == 0) return 0; // an empty palette: nothing to read, nothing to draw with
    uint64_t inicio = uint64_t(m_inicioDatos) + offset;
    // Each colour takes 3 bytes, 768 for 256 colours. The sum is made in 64 bits so that a large
    // offset or count cannot wrap past the test.
    if (inicio + uint64_t(n) * 3 > m_fuente.GetSize() || m_fuente.Seek(uint32_t(inicio))) {
        plat::Traza("GRL: paleta %u fuera del fichero", i);
        return 1;
    }
    if (paleta.Create(n, 1)) return 1;
    if (m_fuente.Read(paleta.GetColores(), n * 3) != n * 3) {
        paleta.Free();
        return 1;
    }
    return 0;
}

int CLectorGRL::ReadImagen(uint32_t i, CImagenRLE* pImagen, uint32_t numColores) {
    if (i >= m_numImagenes) return 1;
    const uint8_t* r = Registro(i);
    uint32_t flags = le::Load32(r + IMG_OFS_FLAGS);
    uint32_t ancho = le::Load32(r + IMG_OFS_ANCHO), alto = le::Load32(r + IMG_OFS_ALTO);
    uint64_t inicio = uint64_t(m_inicioDatos) + le::Load32(r + IMG_OFS_DATOS);
    uint8_t palabra[4];
    // This test also covers references (kind 5), which return just below: their data offset must
    // lie inside the file too, though no pixels are read for them.
    if (inicio + 4 > m_fuente.GetSize() || m_fuente.Seek(uint32_t(inicio)) ||
        m_fuente.Read(palabra, 4) != 4) {
        plat::Traza("GRL: datos de la imagen %u fuera del fichero", i);
        return 1;
    }
    uint32_t tipo = flags & IMG_TIPO;
    if (tipo == 5) return 0;
    if (!pImagen) return 1;
    CImagenRLE& imagen = *pImagen;
    // The word read above is the size of the runs. The row offsets, 4 bytes a row, and the runs
    // follow it in the file and make up the block: 100 rows with 5000 bytes of runs need 5400
    // bytes.
    uint32_t tamDatos = le::Load32(palabra);
    // Everything the block needs must be in the file before anything is allocated for it.
    if (uint64_t(alto) * 4 + tamDatos > uint64_t(m_fuente.GetSize()) - m_fuente.Tell()) {
        plat::Traza("GRL: la imagen %u pide mas datos de los que hay", i);
        return 1;
    }
    // The read below fills the whole block or the picture is freed.
    const auto sinCeros = CImagenRLE::BLOQUE_SIN_CEROS;
    int error = tipo == 4 ? imagen.CreateTextura(ancho, alto, tamDatos, sinCeros)
                          : imagen.Create(ancho, alto, tamDatos, sinCeros);
    if (error) {
        plat::Traza("GRL: la imagen %u (%ux%u) no se pudo crear", i, ancho, alto);
        return 1;
    }
    if (tipo == 2) {
        // These bits are added to the flags the picture already has from Create; for kind 4 the
        // record's flags are not copied.
        imagen.m_flags |= flags & (IMG_ALFA | IMG_4BITS | IMG_TEXTURA);
        // When a record has both bits, additive wins and the subtractive one is dropped.
        if (flags & IMG_ADITIVA)
            imagen.m_flags |= IMG_ADITIVA;
        else
            imagen.m_flags |= flags & IMG_SUSTRACTIVA;
    }
    if (m_fuente.Read(imagen.GetBloque(), imagen.GetTamBloque()) != imagen.GetTamBloque()) {
        imagen.Free();
        return 1;
    }
    // Build passes as numColores the size the directory gives for the bound palette, or 0 without
    // one. The rows are checked before ExpandIndices, so a picture with bad rows is freed
    // unexpanded.
    if (!imagen.ValidaFilas(numColores)) {
        plat::Traza("GRL: filas mal codificadas en la imagen %u", i);
        imagen.Free();
        return 1;
    }
    if (tipo == 4) imagen.ExpandIndices();
    imagen.m_hotX = le::LoadI32(r + IMG_OFS_HOTX);
    imagen.m_hotY = le::LoadI32(r + IMG_OFS_HOTY);
    return 0;
}

int CLectorGRL::ReadReferencia(uint32_t i, CImagen* const* tablaImagenes, CImagenReferencia& imagen) const {
    if (i >= m_numImagenes) return 1;
    const uint8_t* r = Registro(i);
    imagen.m_ancho = le::Load32(r + IMG_OFS_ANCHO);
    imagen.m_alto = le::Load32(r + IMG_OFS_ALTO);
    imagen.m_flags = 5;
    imagen.m_hotX = le::LoadI32(r + IMG_OFS_HOTX);
    imagen.m_hotY = le::LoadI32(r + IMG_OFS_HOTY);
    // A reference to itself or to a later picture binds nothing: picture 5 may refer to pictures 0
    // to 4.
    uint32_t referida = le::Load32(r + IMG_OFS_REFERIDA);
    // Only earlier pictures are in the table yet; the caller has checked the index against the count.
    imagen.m_referida = referida < i ? tablaImagenes[referida] : nullptr;
    imagen.m_refX = le::LoadI32(r + IMG_OFS_REFX);
    imagen.m_refY = le::LoadI32(r + IMG_OFS_REFY);
    return 0;
}

// ---- CLibreriaGrafica ----

int CLibreriaGrafica::Load(const char* ruta) {
    Free();
    CFichero* fichero = g_pGestorFicheros && ruta ? g_pGestorFicheros->Open(ruta, 0) : nullptr;
    if (!fichero) {
        plat::Traza("GRL: no se encuentra %s", ruta ? ruta : "(null)");
        return 1;
    }
    int resultado = LoadStream(fichero);
    // Closed on success and failure alike: once LoadStream returns, pixels and colours are in
    // memory and the reader is gone.
    g_pGestorFicheros->Close(fichero);
    return resultado;
}

int CLibreriaGrafica::LoadStream(CFichero* fichero) {
    if (!fichero) return 1;
    CFuenteFichero fuente(fichero);
    return LoadStream(fuente);
}

int CLibreriaGrafica::LoadDesdeImagen(const char* rutaImagen, const char* nombreImagen,
                                      const char* rutaPaleta) {
    Free();
    if (!g_pGestorFicheros || !rutaImagen) return 1;
    CFichero* imagen = g_pGestorFicheros->Open(rutaImagen, 0);
    if (!imagen) return 1;
    CFichero* paleta = rutaPaleta ? g_pGestorFicheros->Open(rutaPaleta, 0) : nullptr;
    CFuenteFichero fuenteImagen(imagen), fuentePaleta(paleta);
    // A palette asked for but missing still makes an 8-bit picture, on black.
    uint8_t negro = 0;
    // An empty source, not a null one: the overload that takes sources makes an 8-bit picture
    // whenever it is given a palette source.
    CFuenteMemoria paletaNegra(&negro, 0);
    // No path gives null and a 16-bit picture, a path that opens gives the file, and a path that
    // does not open gives the empty source.
    CFuenteBytes* fuenteP =
        rutaPaleta ? (paleta ? static_cast<CFuenteBytes*>(&fuentePaleta) : &paletaNegra) : nullptr;
    int resultado = LoadDesdeImagen(fuenteImagen, nombreImagen, fuenteP);
    g_pGestorFicheros->Close(paleta);
    g_pGestorFicheros->Close(imagen);
    return resultado;
}

int CLibreriaGrafica::LoadMemoria(const void* datos, size_t tam) {
    // The source and the reader live no longer than this call, so the buffer is needed just until
    // it returns.
    CFuenteMemoria fuente(datos, tam);
    return LoadStream(fuente);
}

int CLibreriaGrafica::LoadStream(CFuenteBytes& fuente) {
    Free();
    CLectorGRL lector(fuente);
    if (lector.Open()) return 1;
    // Build returns at the first failure with its arrays and counts possibly half filled; Free
    // clears them here.
    if (Build(lector)) {
        Free();
        return 1;
    }
    return 0;
}

// Goes over the directory twice. The first pass fills the info records and counts each kind; the
// second creates the pictures in arrays sized by those counts. The arrays are allocated once
// because m_imagenes and the palette bindings hold pointers into them, which a reallocation would
// break.
int CLibreriaGrafica::Build(CLectorGRL& lector) {
    uint32_t numImagenes = lector.GetNumImagenes(), numPaletas = lector.GetNumPaletas();
    m_infoImagenes = Reserva<CInfoImagenGRL>(numImagenes);
    m_imagenes = Reserva<CImagen*>(numImagenes);
    m_infoPaletas = Reserva<CInfoPaletaGRL>(numPaletas);
    m_paletas = Reserva<CPaleta>(numPaletas);
    if (!m_infoImagenes || !m_imagenes || !m_infoPaletas || !m_paletas) return 1;
    m_numImagenes = numImagenes;
    m_numPaletas = numPaletas;
    for (uint32_t i = 0; i < numPaletas; i++)
        lector.GetInfoPaleta(i, m_infoPaletas[i]);
    for (uint32_t i = 0; i < numImagenes; i++) {
        CInfoImagenGRL& info = m_infoImagenes[i];
        lector.GetInfoImagen(i, info);
        uint32_t tipo = info.flags & IMG_TIPO;
        if (tipo == 2 || tipo == 4)
            m_numRLE++;
        else if (tipo == 5)
            m_numReferencias++;
        else {
            plat::Traza("GRL: la imagen %u es de un tipo desconocido (%u)", i, tipo);
            return 1;
        }
        // Indexes past their counts bind nothing: no referenced picture, no palette.
        if (tipo == 5 && lector.GetReferida(i) >= numImagenes)
            plat::Traza("GRL: la imagen %u se refiere a la imagen %u, que no existe", i,
                        lector.GetReferida(i));
        // Pictures with bit 0x10 set use no palette, so their palette index is not looked at.
        if (!(info.flags & 0x10) && info.paleta >= numPaletas)
            plat::Traza("GRL: la imagen %u usa la paleta %u, que no existe", i, info.paleta);
    }
    m_rle = Reserva<CImagenRLE>(m_numRLE);
    m_referencias = Reserva<CImagenReferencia>(m_numReferencias);
    if (!m_rle || !m_referencias) return 1;
    // Each array is filled in directory order: kinds 2, 5, 4 take m_rle[0], m_referencias[0] and
    // m_rle[1].
    uint32_t siguienteRLE = 0, siguienteRef = 0;
    for (uint32_t i = 0; i < numImagenes; i++) {
        const CInfoImagenGRL& info = m_infoImagenes[i];
        bool conPaleta = !(info.flags & 0x10) && info.paleta < numPaletas;
        // Taken from the directory, because the palettes themselves are read after the pictures.
        uint32_t numColores = conPaleta ? m_infoPaletas[info.paleta].numColores : 0;
        CImagen* imagen;
        if ((info.flags & IMG_TIPO) == 5) {
            CImagenReferencia& ref = m_referencias[siguienteRef++];
            // m_imagenes holds entries 0 to i - 1 at this point, which is what ReadReferencia
            // counts on.
            lector.ReadReferencia(i, m_imagenes.get(), ref);
            imagen = &ref;
        } else {
            imagen = &m_rle[siguienteRLE++];
        }
        m_imagenes[i] = imagen;
        bool esReferencia = (info.flags & IMG_TIPO) == 5;
        if (lector.ReadImagen(i, esReferencia ? nullptr : static_cast<CImagenRLE*>(imagen), numColores))
            return 1;
        // Binds the address of a palette that is still empty; its colours arrive in the next loop.
        if (conPaleta) imagen->SetPaleta(&m_paletas[info.paleta]);
    }
    for (uint32_t i = 0; i < numPaletas; i++)
        if (lector.ReadPaleta(i, m_paletas[i])) return 1;
    // Left until pixels, references and palette colours are all in place.
    for (uint32_t i = 0; i < numImagenes; i++)
        m_imagenes[i]->Restore();
    return 0;
}

int CLibreriaGrafica::LoadDesdeImagen(CFuenteBytes& jpeg, const char* nombreImagen,
                                      CFuenteBytes* fuentePaleta) {
    Free();
    if (fuentePaleta) {
        m_paletas = Reserva<CPaleta>(1);
        m_infoPaletas = Reserva<CInfoPaletaGRL>(1);
        if (!m_paletas || !m_infoPaletas || m_paletas[0].Create(256, 1)) {
            Free();
            return 1;
        }
        m_numPaletas = 1;
        m_infoPaletas[0].numColores = 256;
        // A short palette file leaves the rest of the colours black.
        fuentePaleta->Read(m_paletas[0].GetColores(), 768);
    }
    int32_t ancho = 0, alto = 0;
    // Having a palette decides the format: LoadJPEG receives it and the picture is made with 8
    // bits a pixel, otherwise with 16.
    CPaleta* paleta = m_numPaletas ? &m_paletas[0] : nullptr;
    std::unique_ptr<uint8_t[]> pixels = LoadJPEG(jpeg, ancho, alto, paleta);
    m_infoImagenes = Reserva<CInfoImagenGRL>(1);
    m_imagenes = Reserva<CImagen*>(1);
    m_memoria = Reserva<CImagenMemoria>(1);
    int bits = paleta ? 8 : 16;
    // Failures of the decode and of the allocations meet here. pixels is tested first, so ancho
    // and alto go to Create only after a successful decode.
    if (!pixels || !m_infoImagenes || !m_imagenes || !m_memoria ||
        m_memoria[0].Create(uint32_t(ancho), uint32_t(alto), bits)) {
        Free();
        return 1;
    }
    m_numImagenes = 1;
    m_numMemoria = 1;
    CInfoImagenGRL& info = m_infoImagenes[0];
    memset(&info, 0, sizeof(info));
    if (nombreImagen) strncpy(info.nombre, nombreImagen, 31);
    info.ancho = uint32_t(ancho);
    info.alto = uint32_t(alto);
    // One byte a pixel with a palette and two without: a row 100 wide is 100 or 200 bytes. The
    // decoded rows are taken as packed, while each destination row is asked of the picture, so its
    // spacing may differ.
    size_t bytesFila = size_t(ancho) * (bits / 8);
    for (int32_t y = 0; y < alto; y++)
        memcpy(m_memoria[0].GetPixelsFila(uint32_t(y)), pixels.get() + size_t(y) * bytesFila, bytesFila);
    m_memoria[0].SetPaleta(paleta);
    m_imagenes[0] = &m_memoria[0];
    return 0;
}

void CLibreriaGrafica::Free() {
    if (m_imagenes || m_paletas) s_liberadas.fetch_add(1, std::memory_order_relaxed);
    m_infoImagenes.reset();
    m_imagenes.reset();
    m_infoPaletas.reset();
    m_paletas.reset();
    m_rle.reset();
    m_referencias.reset();
    m_memoria.reset();
    m_tablaTexturas.reset();
    m_texturas.reset();
    // Build counts up from these zeros, and the lookups run over m_numImagenes and m_numPaletas,
    // so they find nothing until the next load.
    m_numImagenes = m_numPaletas = m_numMemoria = m_numRLE = m_numReferencias = 0;
}

int CLibreriaGrafica::FindImagen(const char* nombre) const {
    if (!nombre) return -1;
    // Names mostly differ in their first letter: only the pictures that share it are compared whole.
    const unsigned char primera = Minuscula(static_cast<unsigned char>(nombre[0]));
    for (uint32_t i = 0; i < m_numImagenes; i++) {
        const char* n = m_infoImagenes[i].nombre;
        // With repeated names the lowest index wins.
        if (Minuscula(static_cast<unsigned char>(n[0])) == primera && IgualNombreGRL(n, nombre)) return int(i);
    }
    return -1;
}

CImagen* CLibreriaGrafica::GetImagen(const char* nombre) const {
    int i = FindImagen(nombre);
    return i < 0 ? nullptr : m_imagenes[uint32_t(i)];
}

CPaleta* CLibreriaGrafica::GetPaleta(const char* nombre) const {
    for (uint32_t i = 0; i < m_numPaletas; i++)
        if (IgualNombreGRL(m_infoPaletas[i].nombre, nombre)) return &m_paletas[i];
    return nullptr;
}

void CLibreriaGrafica::Restore() {
    for (uint32_t i = 0; i < m_numImagenes; i++) {
        if (m_imagenes[i]) m_imagenes[i]->Restore();
        if (m_tablaTexturas && m_tablaTexturas[i]) m_tablaTexturas[i]->Restore();
    }
}

int CLibreriaGrafica::CreateImagenesTextura() {
    // Made once per load: further calls answer 0 at once, as does an empty library.
    if (m_tablaTexturas || !m_numImagenes) return 0;
    m_tablaTexturas = Reserva<CImagenTextura*>(m_numImagenes);
    m_texturas = Reserva<CImagenTextura>(m_numImagenes);
    if (!m_tablaTexturas || !m_texturas) {
        plat::Traza("GRL: sin memoria para %u imagenes de textura", m_numImagenes);
        // Both go back to null, so a later call can try again.
        m_tablaTexturas.reset();
        m_texturas.reset();
        return 1;
    }
    for (uint32_t i = 0; i < m_numImagenes; i++) {
        CImagen* imagen = m_imagenes[i];
        // Kinds other than 2 leave a null entry, so m_tablaTexturas keeps the same indexes as
        // m_imagenes and FindImagen serves both.
        if (!imagen || imagen->GetTipo() != 2) continue;
        m_texturas[i].Init(imagen->m_ancho, imagen->m_alto, imagen);
        m_tablaTexturas[i] = &m_texturas[i];
    }
    return 0;
}

CImagenTextura* CLibreriaGrafica::GetImagenTextura(const char* nombre) const {
    int i = FindImagen(nombre);
    return i < 0 || !m_tablaTexturas ? nullptr : m_tablaTexturas[uint32_t(i)];
}

void CLibreriaGrafica::BuildRampasPaletas(const FormatoPixel& formato) {
    for (uint32_t i = 0; i < m_numPaletas; i++)
        m_paletas[i].BuildRampa(formato, 1, 1, 1, 0, 0, -1);
}

void CLibreriaGrafica::RefreshPaletas() {
    for (uint32_t i = 0; i < m_numPaletas; i++) {
        CPaleta& p = m_paletas[i];
        CTransformacionColor* t = p.GetTransformacion();
        // The stamp of row 0 tells which state of the transformation the 16-bit colours were built
        // from; while it equals m_sello there is nothing to rebuild.
        if (!t || !p.GetNumColores() || !p.GetNumFilas() || t->m_sello == p.GetSello(0)) continue;
        // On failure the old stamp stays, so the next call tries again.
        if (p.CreateCache16()) continue;
        // Rebuilds all the rows in one call from row 0, which is why the stamp of row 0 can stand
        // for the whole palette.
        t->BuildRampa16(0, int(p.GetNumFilas()), p.GetRampa16(0), p.GetColores(), p.GetNumColores());
        p.SetSello(0, t->m_sello);
    }
}
