// JPEG decoding through libjpeg, fed from a byte source; libjpeg's fatal errors come back here as an
// error result for the one picture instead of ending the program.
#include "EngineGrafico/Libreria/CargadorJPEG.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <jpeglib.h>

#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/Mezclas16.h"
#include "Plataforma/Traza.h"
#include "utils/Ficheros/CGestorFicheros.h"

namespace {

// Turns JPEG data into rows of RGB565 pixels or one-byte palette indices. LoadJPEG runs DecodeJPEG
// twice over one source: without an output buffer it only learns the size, then, with the source
// rewound, it decodes into a block allocated for that size. DecodeJPEG installs the error and
// source hooks, calls Decodifica under a setjmp, and frees libjpeg's state and the read buffer
// however that ends. CImagenJPEG keeps the resulting block with its size and palette pointer.
constexpr uint32_t kTamBufferJPEG = 0x80000;

// `pub` must stay the first member: libjpeg only knows that part, and SalidaError casts its
// pointer back to the whole struct to reach `salto`.
struct ErrorJPEG {
    jpeg_error_mgr pub;
    jmp_buf salto;
};

// The hooks cast cinfo->src back to this type, so `pub` must come first here too. The two spare
// bytes leave room for the end marker that LlenaBuffer appends to a short read.
struct FuenteJPEG {
    jpeg_source_mgr pub;
    CFuenteBytes* fuente;
    JOCTET* buffer; // kTamBufferJPEG + 2 bytes
};

// libjpeg requires that this hook does not return. The jump lands in DecodeJPEG, so libjpeg calls
// that can fail must run while its setjmp is still active.
void SalidaError(j_common_ptr cinfo) {
    char mensaje[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, mensaje);
    plat::Traza("JPEG: %s", mensaje);
    longjmp(reinterpret_cast<ErrorJPEG*>(cinfo->err)->salto, 1);
}

// Unlike SalidaError this returns, so decoding goes on after the message.
void MensajeJPEG(j_common_ptr cinfo) {
    char mensaje[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, mensaje);
    plat::Traza("JPEG: %s", mensaje);
}

void InitFuente(j_decompress_ptr) {}
void TermFuente(j_decompress_ptr) {}

// Returning TRUE means the source never suspends decoding. Even a read of 0 bytes delivers the two
// marker bytes, so each call gives libjpeg something to consume.
boolean LlenaBuffer(j_decompress_ptr cinfo) {
    FuenteJPEG* f = reinterpret_cast<FuenteJPEG*>(cinfo->src);
    uint32_t n = f->fuente->Read(f->buffer, kTamBufferJPEG);
    if (n < kTamBufferJPEG) {
        // A short file ends in an end-of-image marker, so libjpeg stops instead of asking forever.
        f->buffer[n++] = 0xFF;
        f->buffer[n++] = JPEG_EOI;
    }
    f->pub.next_input_byte = f->buffer;
    f->pub.bytes_in_buffer = n;
    return TRUE;
}

// Skips may run past the buffered data. With 30 bytes left and n = 100, the loop drops the 30,
// refills and leaves 70 to step over. Past the end of the source each refill still yields two
// bytes, so the loop ends.
void SaltaDatos(j_decompress_ptr cinfo, long n) {
    if (n <= 0) return;
    FuenteJPEG* f = reinterpret_cast<FuenteJPEG*>(cinfo->src);
    while (size_t(n) > f->pub.bytes_in_buffer) {
        n -= long(f->pub.bytes_in_buffer);
        LlenaBuffer(cinfo);
    }
    f->pub.next_input_byte += n;
    f->pub.bytes_in_buffer -= size_t(n);
}

// The decoding proper; everything it owns lives in cinfo's pools or in `buffer`, so a jump out of
// libjpeg leaks nothing.
int Decodifica(CPeticionJPEG& pet, jpeg_decompress_struct& cinfo, FuenteJPEG& fuente) {
    jpeg_create_decompress(&cinfo);
    cinfo.src = &fuente.pub;
    fuente.pub.init_source = InitFuente;
    fuente.pub.fill_input_buffer = LlenaBuffer;
    fuente.pub.skip_input_data = SaltaDatos;
    fuente.pub.resync_to_restart = jpeg_resync_to_restart;
    fuente.pub.term_source = TermFuente;
    // An empty buffer makes libjpeg call LlenaBuffer at its first read, which is why InitFuente
    // has nothing to do.
    fuente.pub.bytes_in_buffer = 0;
    fuente.pub.next_input_byte = nullptr;
    jpeg_read_header(&cinfo, TRUE);
    // The header pass stops before decompression starts; DecodeJPEG's destroy call releases what
    // the header reading allocated.
    if (!pet.salida) {
        pet.ancho = int32_t(cinfo.image_width);
        pet.alto = int32_t(cinfo.image_height);
        return 0;
    }
    cinfo.dct_method = JDCT_IFAST;
    bool conPaleta = pet.paleta && pet.paleta->GetNumColores() && pet.paleta->GetColores();
    if (conPaleta) {
        // Zero asks for the whole palette. The count is capped by the palette's size, so the copy
        // below stays inside it, and by 256, because each output index is one byte.
        uint32_t n = pet.numColores ? pet.numColores : pet.paleta->GetNumColores();
        if (n > pet.paleta->GetNumColores()) n = pet.paleta->GetNumColores();
        if (n > 256) n = 256;
        cinfo.out_color_space = JCS_RGB;
        cinfo.quantize_colors = TRUE;
        cinfo.two_pass_quantize = FALSE;
        cinfo.dither_mode = (pet.flags & JPEG_SIN_TRAMADO) ? JDITHER_NONE : JDITHER_FS;
        // The map is three rows of n samples, one per channel, while the palette holds interleaved
        // triples. It has to be set before jpeg_start_decompress, so that libjpeg maps onto these
        // colours instead of choosing its own.
        cinfo.colormap =
            (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, n, 3);
        const uint8_t* c = pet.paleta->GetColores();
        for (uint32_t i = 0; i < n; i++) {
            cinfo.colormap[0][i] = c[i * 3];
            cinfo.colormap[1][i] = c[i * 3 + 1];
            cinfo.colormap[2][i] = c[i * 3 + 2];
        }
        cinfo.actual_number_of_colors = int(n);
    } else {
        // A one-component picture stays grey and is widened per pixel below.
        cinfo.out_color_space = cinfo.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    }
    jpeg_start_decompress(&cinfo);
    // The caller sized its buffer from the header pass: a picture that differs now is not written.
    if (int32_t(cinfo.output_width) != pet.ancho) {
        plat::Traza("JPEG: el ancho cambio entre pasadas (%u, se esperaba %d)", cinfo.output_width,
                    pet.ancho);
        return 1;
    }
    int componentes = cinfo.output_components;
    if (!conPaleta && componentes != 1 && componentes != 3) return 1;
    // Negating in 64 bits keeps the lowest int32_t value from overflowing.
    uint32_t pedidas = uint32_t(pet.alto < 0 ? -int64_t(pet.alto) : pet.alto);
    // A taller picture is cut to the rows asked for; a shorter one leaves the remaining rows of
    // the buffer untouched.
    uint32_t filas = cinfo.output_height < pedidas ? cinfo.output_height : pedidas;
    size_t ancho = cinfo.output_width;
    size_t bytesFila = conPaleta ? ancho : ancho * 2;
    // Bottom-up rows count from the requested height, not the decoded one: with 10 rows asked for
    // and 8 in the picture, rows 0 to 7 go to slots 9 down to 2.
    auto destinoFila = [&](uint32_t y) {
        uint32_t r = pet.alto < 0 ? pedidas - 1 - y : y;
        return pet.salida + size_t(r) * bytesFila;
    };
    if (conPaleta) {
        // Indices need no conversion, so libjpeg writes straight into the output. It may return
        // fewer rows than offered; the loop relies on output_scanline, which libjpeg advances by
        // the rows really delivered.
        while (cinfo.output_scanline < filas) {
            JSAMPROW punteros[4];
            uint32_t k = 0;
            for (; k < 4 && cinfo.output_scanline + k < filas; k++)
                punteros[k] = destinoFila(cinfo.output_scanline + k);
            jpeg_read_scanlines(&cinfo, punteros, k);
        }
    } else {
        JSAMPARRAY fila = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                     JDIMENSION(ancho * componentes), 1);
        while (cinfo.output_scanline < filas) {
            // Taken before the read, because jpeg_read_scanlines advances output_scanline.
            uint8_t* destino = destinoFila(cinfo.output_scanline);
            jpeg_read_scanlines(&cinfo, fila, 1);
            const JSAMPLE* s = fila[0];
            if (componentes == 3) {
                for (size_t x = 0; x < ancho; x++) {
                    uint16_t v = RGB565De(s[x * 3], s[x * 3 + 1], s[x * 3 + 2]);
                    // The output is a plain byte pointer, so memcpy avoids assuming 16-bit
                    // alignment.
                    memcpy(destino + x * 2, &v, 2);
                }
            } else {
                for (size_t x = 0; x < ancho; x++) {
                    uint16_t v = RGB565De(s[x], s[x], s[x]);
                    memcpy(destino + x * 2, &v, 2);
                }
            }
        }
    }
    pet.ancho = int32_t(cinfo.output_width);
    pet.alto = int32_t(cinfo.output_height);
    // Fewer rows read than the picture has: finishing would complain; aborting is enough.
    if (cinfo.output_scanline < cinfo.output_height)
        jpeg_abort_decompress(&cinfo);
    else
        jpeg_finish_decompress(&cinfo);
    return 0;
}

} // namespace

int DecodeJPEG(CPeticionJPEG& pet) {
    if (!pet.fuente) return 1;
    jpeg_decompress_struct cinfo;
    ErrorJPEG error;
    FuenteJPEG fuente;
    // If creating the decompressor fails, the destroy call below still finds a null memory manager
    // and does nothing.
    memset(&cinfo, 0, sizeof(cinfo));
    memset(&fuente, 0, sizeof(fuente));
    fuente.fuente = pet.fuente;
    fuente.buffer = static_cast<JOCTET*>(malloc(kTamBufferJPEG + 2));
    if (!fuente.buffer) return 1;
    cinfo.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = SalidaError;
    error.pub.output_message = MensajeJPEG;
    // Set before setjmp and changed only when Decodifica returns normally, so after a jump it
    // still reports failure.
    int resultado = 1;
    if (setjmp(error.salto) == 0) resultado = Decodifica(pet, cinfo, fuente);
    jpeg_destroy_decompress(&cinfo);
    free(fuente.buffer);
    return resultado;
}

std::unique_ptr<uint8_t[]> LoadJPEG(CFuenteBytes& fuente, int32_t& ancho, int32_t& alto,
                                    const CPaleta* paleta) {
    // The picture may start anywhere in the source; the second pass must begin at this same
    // position.
    uint32_t inicio = fuente.Tell();
    CPeticionJPEG pet{&fuente, 0, 0, paleta, paleta ? paleta->GetNumColores() : 0, nullptr, 0};
    if (DecodeJPEG(pet)) return nullptr;
    ancho = pet.ancho;
    alto = pet.alto;
    // Checked before allocating, with the product in 64 bits so it cannot wrap. The caller's sizes
    // are already set even when the picture is refused here.
    if (pet.ancho <= 0 || pet.alto <= 0 || uint32_t(pet.ancho) > kMaxLadoImagen ||
        uint32_t(pet.alto) > kMaxLadoImagen || uint64_t(pet.ancho) * uint64_t(pet.alto) > kMaxPixelsImagen) {
        plat::Traza("JPEG: tamano %dx%d no admitido", pet.ancho, pet.alto);
        return nullptr;
    }
    bool conPaleta = paleta && paleta->GetNumColores();
    size_t tam = size_t(pet.ancho) * size_t(pet.alto) * (conPaleta ? 1 : 2);
    // Zero-filled, so rows the second pass does not deliver read as 0.
    std::unique_ptr<uint8_t[]> bloque(new (std::nothrow) uint8_t[tam]());
    if (!bloque || fuente.Seek(inicio)) return nullptr;
    pet.salida = bloque.get();
    pet.flags = 0;
    if (DecodeJPEG(pet)) return nullptr;
    return bloque;
}

std::unique_ptr<uint8_t[]> LoadJPEG(const char* nombre, int32_t& ancho, int32_t& alto,
                                    const CPaleta* paleta) {
    CFichero* fichero = g_pGestorFicheros && nombre ? g_pGestorFicheros->Open(nombre, 0) : nullptr;
    if (!fichero) return nullptr;
    CFuenteFichero fuente(fichero);
    std::unique_ptr<uint8_t[]> pixels = LoadJPEG(fuente, ancho, alto, paleta);
    g_pGestorFicheros->Close(fichero);
    return pixels;
}

// The old picture goes first, so a failed load leaves the holder empty. The palette is kept as a
// bare pointer and is not owned here.
int CImagenJPEG::Load(const char* nombre, const CPaleta* paleta) {
    Free();
    m_pixels = LoadJPEG(nombre, m_ancho, m_alto, paleta);
    if (!m_pixels) return 1;
    m_paleta = paleta;
    m_cargada = true;
    return 0;
}

int CImagenJPEG::Load(CFuenteBytes& fuente, const CPaleta* paleta) {
    Free();
    m_pixels = LoadJPEG(fuente, m_ancho, m_alto, paleta);
    if (!m_pixels) return 1;
    m_paleta = paleta;
    m_cargada = true;
    return 0;
}

// The sizes and palette pointer keep their old values; m_cargada tells whether they describe a
// picture.
void CImagenJPEG::Free() {
    m_pixels.reset();
    m_cargada = false;
}
