// The sound managers' debug tables and the world sounds' debug drawing: what each channel, buffer
// and code holds, drawn as lines of 8 x 16 text.
#include "Sonido/CDatosSonido.h"
#include "Sonido/CDispositivoSonido.h"
#include "Sonido/CGestorDatosSonido.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "Sonido/CGestorSonidosStatic.h"
#include "Sonido/CGestorSonidosStream.h"
#include "Sonido/CLienzoDebug.h"
#include "Sonido/CSonidosLogicos.h"

#include <cstdio>
#include <cstring>

namespace {

// Draws the sound managers' state as stacked blocks of text, each PrintEstado giving back the y
// where the next block can start. CGestorSonidosFisicos::PrintEstado is the way in: it draws the
// device lines first and then one table, that of the streams, the data or the static channels. The
// device and the stream manager take no y and start at their own m_primeraLinea, so the streams
// need SetPrimeraLinea before each drawing. DrawSonidosEnPuntos stands apart, marking in the view
// the sounds that play from a set of points.
constexpr int32_t kFila = 16;
constexpr int32_t kAnchoLetra = 8;
constexpr uint32_t kColorPuntos = 0xFFC0C0FFu;

// A text cut or padded with spaces to exactly n characters.
void Ajusta(char* destino, const char* texto, int n) {
    // The width pads and the precision cuts, so the text keeps its column whatever its length:
    // "abc" with n = 5 gives "abc" and two spaces. destino needs n + 1 bytes, and a null texto
    // gives n spaces.
    std::snprintf(destino, size_t(n) + 1, "%-*.*s", n, n, texto ? texto : "");
}

} // namespace

int32_t CDispositivoSonido::PrintEstado(CLienzoDebug* lienzo) {
    if (!lienzo) return m_primeraLinea;
    // The four managers' failure messages have fixed rows 20 apart (device 0, streams 20, static
    // 40, data 60) and ignore the y asked for, so they never cover one another. Each returns its
    // own row plus 16.
    if (!m_bInicializado) {
        lienzo->Texto(5, 0, COLOR_DEBUG_ROJO, "SOUND DEVICE NO INICIALIZADO");
        return kFila;
    }
    const int32_t y = m_primeraLinea;
    lienzo->Printf(5, y, COLOR_DEBUG_BLANCO,
                   "DSB static: %d  DSB stream: %d  Volumen: %5.2f  Buffers Tablas Eventos: %d",
                   int(GetNumBuffersStatic()), int(GetNumBuffersStream()), double(GetVolumen()),
                   int(GetCapacidadTablas()));
    // The mixer's output runs all the time, looping in software, as the primary buffer did.
    lienzo->Printf(5, y + kFila, COLOR_DEBUG_BLANCO, "Lit test primary Buffer: %s",
                   "LOOPING PLAYING LOCSOFTWARE ");
    return y + 2 * kFila;
}

int32_t CGestorDatosSonido::PrintEstado(CLienzoDebug* lienzo, int32_t y) {
    if (!lienzo) return y;
    if (!m_bInicializado) {
        lienzo->Texto(5, 60, COLOR_DEBUG_ROJO, "GESTOR DATOS SONIDO NO INICIALIZADO");
        return 76;
    }
    int n = 0;
    int32_t memoria = 0;
    for (int b = 0; b < NUM_BUCKETS; ++b) {
        CIteradorLista<CEntrada*> it;
        // n runs on across the buckets, so empty ones leave no gaps in the grid.
        for (it.Begin(&m_buckets[b], true); !it.IsFin(); it.Next(), ++n) {
            CEntrada* e = it.GetActual();
            // Three columns of 216 pixels, filled left to right. The fifth entry (n = 4) lands at
            // x = 5 + 216 = 221 and two rows below y. Four letters, a space and 13 characters of
            // name take 18 * 8 = 144 pixels, which is where the size starts.
            const int32_t x = 5 + (n % 3) * 216, fila = y + kFila + (n / 3) * kFila;
            char letras[5];
            LetrasCodigo(e->codigo, letras);
            CIteradorLista<char*> nombre;
            nombre.Begin(&e->nombres, true);
            lienzo->Printf(x, fila, COLOR_DEBUG_BLANCO, "%s %.13s", letras,
                           nombre.IsFin() ? "" : nombre.GetActual());
            if (e->numCargados > 0) {
                // A code whose files all failed has no first sound: it shows a size of 0.
                const int32_t tam = e->cargados[0] ? int32_t(e->cargados[0]->longitud) : 0;
                memoria += tam;
                lienzo->Printf(x + 144, fila, COLOR_DEBUG_ROJO, "%7d", int(tam));
            } else {
                lienzo->Texto(x + 144, fila, COLOR_DEBUG_VERDE, "-------");
            }
        }
    }
    // The heading comes last because memoria is complete only after the walk; the entries start
    // one row lower to leave row y free for it.
    lienzo->Printf(5, y, COLOR_DEBUG_CIAN,
                   "Sonidos Registrados: %d  Sonidos Cargados: %d  Total Memoria Usada: %d",
                   int(m_numRegistrados), int(m_numCargados), int(memoria));
    // With n = 7 the last entry is at y + 48 and this gives y + 80, which leaves one blank row; a
    // multiple of three leaves two.
    return y + kFila + (n / 3) * kFila + 2 * kFila;
}

int32_t CGestorSonidosStatic::PrintEstado(CLienzoDebug* lienzo, int32_t y, bool datos, int32_t columna) {
    // Stored even when there is no canvas or when only the data table is asked for.
    m_primeraLinea = y;
    if (!lienzo) return y;
    if (datos) return m_pDatos ? m_pDatos->PrintEstado(lienzo, y) : y;
    if (!m_bInicializado) {
        lienzo->Texto(5, 40, COLOR_DEBUG_ROJO, "GESTOR SONIDOS STATIC NO INICIALIZADO");
        return 56;
    }
    // columna counts characters, not pixels.
    const int32_t x0 = columna * kAnchoLetra + 5;
    lienzo->Texto(x0, y, COLOR_DEBUG_CIAN,
                  "CN HECHO PAU VOL PAN   FREQ LO FLI  NOMBREFILE    TIPO             ID DEBUG          ");
    lienzo->Texto(x0, y + kFila, COLOR_DEBUG_CIAN,
                  "-- ----- --- --- ---- ----- -- ---- ---------- --------- ----------------------------");
    int32_t fila = y + 2 * kFila;
    // The row advances in the loop header, so the continue of a free channel still moves down a
    // line.
    for (uint32_t i = 0; i < m_numCanales; ++i, fila += kFila) {
        const CCanal& c = m_canales[i];
        char grupo[10];
        Ajusta(grupo, m_grupos[GetGrupoCanal(int(i))].nombre, 9);
        if (!c.ocupado) {
            lienzo->Printf(x0, fila, COLOR_DEBUG_VERDE, "%2d %s", int(c.numero), "-----");
            // The number, a space and the five characters of "%4.1f%%" make 8 characters; one more
            // as a gap gives the 72 pixels. Both branches must keep this offset to stay under the
            // heading.
            lienzo->Printf(x0 + 72, fila, COLOR_DEBUG_VERDE, "%s %s %s %s %s %s %s %s %.24s", "---", "---",
                           "----", "-----", "--", "----", "----------", grupo,
                           "-------------------------------------");
            continue;
        }
        const CPeticion& p = c.peticion;
        const uint32_t longitud = p.sonido ? p.sonido->longitud : 0;
        // The share already played, in percent; a channel with no sound or an empty one shows 0
        // instead of dividing by zero.
        const float hecho =
            longitud ? float(m_pDispositivo->GetPosicionBuffer(c.buffer)) * 100.0f / float(longitud) : 0.0f;
        char textoHecho[16];
        std::snprintf(textoHecho, sizeof(textoHecho), "%4.1f%%", double(hecho));
        lienzo->Printf(x0, fila, COLOR_DEBUG_ROJO, "%2d %s", int(c.numero), textoHecho);
        if (hecho > 0.01f) {
            // The bar lies on the last two pixels of the 16 pixel row and turns from red to green
            // as the sound advances. At 25 % it is 12 of its 48 pixels long, with r = 191 and g =
            // 63. The masks keep each part inside its own colour byte.
            const uint32_t r = uint32_t(255.0f - 2.55f * hecho) & 0xFF, g = uint32_t(2.55f * hecho) & 0xFF;
            lienzo->Barra(x0 + 24, fila + 14, int32_t(hecho * 0.48f), 2, 0xFF000000u | r << 16 | g << 8);
        }
        const uint32_t codigo = p.sonido ? p.sonido->codigo : 0;
        char letras[5];
        LetrasCodigo(codigo, letras);
        char nombre[11];
        Ajusta(nombre, m_pDatos ? m_pDatos->GetNombreFichero(codigo) : "", 10);
        lienzo->Printf(x0 + 72, fila, COLOR_DEBUG_ROJO, "%s %2.1f %4.1f %5.3f %s %s %s %s %.24s",
                       p.pausado ? "PAU" : "---", double(p.volumen), double(p.pan), double(p.frecuencia),
                       p.bucle ? "SI" : "NO", letras, nombre, grupo, p.debug);
        char estado[512];
        m_pDispositivo->GetEstadoBuffer(c.buffer, estado, sizeof(estado));
        const int32_t largo = int32_t(std::strlen(estado));
        // The buffer state is aligned to the right, ending 32 pixels before the table. With
        // columna = 40 and 10 characters it starts at 320 - 27 - 80 = 213 and ends at 293, while
        // the table starts at 325. A small columna makes x negative.
        lienzo->Texto(columna * kAnchoLetra - 27 - kAnchoLetra * largo, fila, COLOR_DEBUG_ROJO, estado);
    }
    lienzo->Printf(x0, fila, COLOR_DEBUG_CIAN, "Push: %d  Tot.Son.Espera: %d",
                   int(m_niveles.GetNumElementos()), int(m_numEspera));
    return fila + kFila;
}

int32_t CGestorSonidosStream::PrintEstado(CLienzoDebug* lienzo) {
    if (!lienzo) return m_primeraLinea;
    if (!m_bInicializado) {
        lienzo->Texto(5, 20, COLOR_DEBUG_ROJO, "GESTOR SONIDOS STREAM NO INICIALIZADO");
        return 36;
    }
    const int32_t y = m_primeraLinea;
    lienzo->Printf(5, y, COLOR_DEBUG_CIAN,
                   "CANAL SONANDO LOOP  LEIDO  VOL NOMBREFILE   Push: %d  Lecturas de disco: %d",
                   int(m_niveles.GetNumElementos()), int(m_lecturas));
    lienzo->Texto(5, y + kFila, COLOR_DEBUG_CIAN, "----- ------- ---- ------ ---- ----------");
    int32_t fila = y + 2 * kFila;
    for (uint32_t i = 0; i < m_numCanales; ++i, fila += kFila) {
        const CCanal& c = m_canales[i];
        if (!c.ocupado) {
            lienzo->Printf(5, fila, COLOR_DEBUG_VERDE, "%4d   %s   %s  %s %s %s", int(i), "  NO ", "--",
                           "------", "----", "----------");
            continue;
        }
        float leido = c.longitud ? float(c.posicion) * 100.0f / float(c.longitud) : 0.0f;
        // The share is capped for display: posicion 300 of longitud 200 would be 150 and shows as
        // 100.0%.
        if (leido > 100.0f) leido = 100.0f;
        char textoLeido[16], volumen[16];
        std::snprintf(textoLeido, sizeof(textoLeido), "%5.1f%%", double(leido));
        // The volume is asked of the device's buffer, while the other columns come from the
        // channel itself.
        std::snprintf(volumen, sizeof(volumen), "%1.2f", double(m_pDispositivo->GetVolumenBuffer(c.buffer)));
        lienzo->Printf(5, fila, COLOR_DEBUG_ROJO, "%4d   %s   %s  %s %s %s", int(i),
                       c.pausado ? "PAUSA" : "  SI ", c.bucle ? "SI" : "NO", textoLeido, volumen, c.nombre);
    }
    return fila;
}

int32_t CSonidosLogicos::PrintEstado(CLienzoDebug* lienzo, int32_t y) {
    if (!g_pGestorSonidosStream) return y;
    // The start row has to be set first, since the stream table takes it from there and not as a
    // parameter.
    g_pGestorSonidosStream->SetPrimeraLinea(y);
    return g_pGestorSonidosStream->PrintEstado(lienzo);
}

int32_t CGestorSonidosFisicos::PrintEstado(CLienzoDebug* lienzo, bool streams, bool datos, int32_t y,
                                           int32_t columna) {
    // The device lines are drawn whichever table follows. The stream and data tables go below
    // them, at siguiente, while the static table uses the caller's y and columna. If both flags
    // are set, streams wins.
    const int32_t siguiente = g_pDispositivoSonido ? g_pDispositivoSonido->PrintEstado(lienzo) : y;
    if (streams) {
        if (g_pSonidosLogicos) return g_pSonidosLogicos->PrintEstado(lienzo, siguiente);
        if (!g_pGestorSonidosStream) return siguiente;
        g_pGestorSonidosStream->SetPrimeraLinea(siguiente);
        return g_pGestorSonidosStream->PrintEstado(lienzo);
    }
    if (datos) return m_pDatos ? m_pDatos->PrintEstado(lienzo, siguiente) : siguiente;
    return m_pStatic ? m_pStatic->PrintEstado(lienzo, y, false, columna) : siguiente;
}

void CGestorSonidosFisicos::DrawSonidosEnPuntos(CLienzoDebug* lienzo, const CVistaSonido& vista) {
    if (!lienzo) return;
    const float zoom = vista.GetZoom();
    // The marker is twice as wide as high and scales with the view: radii of 16 and 8 at zoom 1, 8
    // and 4 at zoom 0.5.
    const int32_t rx = int32_t(16.0f * zoom), ry = int32_t(8.0f * zoom);
    CIteradorLista<CSonidoPersistente*> it;
    for (it.Begin(&m_persistentes, true); !it.IsFin(); it.Next()) {
        const CSonidoPersistente* s = it.GetActual();
        if (!s->enPuntos || !s->puntos) continue;
        // Unsigned, so that the shifts below take out the four characters from the highest byte
        // down without dragging a sign along.
        const uint32_t c = uint32_t(s->codigo);
        float anterior[2] = {};
        bool hayAnterior = false;
        for (int32_t i = 0; i < s->numPuntos; ++i) {
            float p[2];
            if (!vista.Proyecta(s->puntos.get() + 3 * i, p)) {
                // A point that can't be projected breaks the chain. If the third of four points
                // fails, a line joins the first two, and the fourth gets its marker but no line
                // across the gap.
                hayAnterior = false;
                continue;
            }
            const int32_t x = int32_t(p[0]), y = int32_t(p[1]);
            lienzo->Elipse(x, y, rx, ry, kColorPuntos);
            lienzo->Printf(x, y, kColorPuntos, "  (SON. FISICO) FLI = %c%c%c%c\n", char(c >> 24),
                           char(c >> 16), char(c >> 8), char(c));
            if (hayAnterior) lienzo->Linea(int32_t(anterior[0]), int32_t(anterior[1]), x, y, kColorPuntos);
            anterior[0] = p[0];
            anterior[1] = p[1];
            hayAnterior = true;
        }
    }
}
