// The developer's network trace: opened at every start of a network game while the configuration
// asked for it, texts converted to the file's form, kept in a 10 MB buffer and written when it fills
// or the trace closes. The trace never feeds the turn checksum: what a machine traces includes the
// messages only it received (the host's own), and two machines whose worlds agree must still agree.
#include "Red/CPartidaRed.h"

#include "Red/IJuegoRed.h"
#include "Red/TrazaRedInterna.h"

#include "Plataforma/Traza.h"
#include "Red/CSesionDirectPlay.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <cstdio>
#include <cstring>

namespace {

// Builds a text log in memory and hands it to its file in large blocks. EmpiezaTraza picks the
// name and path, and OpenTraza creates the CTraza that owns file and buffer. AddInicioVuelta and
// AddCabeceraTraza format their lines and pass them to AddTraza, which converts and appends them.
// FlushTraza empties the buffer into the file, and CloseTraza flushes before it closes. A null
// m_traza means that no trace is open.
constexpr size_t kTamTraza = 0xA00000;

} // namespace

// A lone \n, a lone \r and the pair \r\n each give one \r\n, so text already in the file's form
// does not double its line ends: "1.5\n" becomes "1,5\r\n". Null gives an empty string.
std::string CPartidaRed::ConvierteTraza(const char* texto) {
    std::string r;
    for (const char* p = texto; p && *p; ++p) {
        const char c = *p;
        if (c == '\n') {
            r += "\r\n";
        } else if (c == '\r') {
            r += "\r\n";
            if (p[1] == '\n') ++p;
        } else if (c == '.') {
            r += ',';
        } else if (c == '?') {
            r += char(0xBF);
        } else {
            r += c;
        }
    }
    return r;
}

const char* CPartidaRed::GetNombreTraza() const {
    return m_unSoloOrdenador && m_sesion && m_sesion->IsHost() ? "INFDBR_S.TXT" : "INFDBR.TXT";
}

void CPartidaRed::EmpiezaTraza() {
    // Closing comes before the test of m_trazaActiva, so a trace left from an earlier game ends
    // even when tracing is now off.
    CloseTraza();
    if (!m_trazaActiva) return;
    char ruta[520];
    if (g_pGestorFicheros)
        g_pGestorFicheros->GetRutaCompleta(GetNombreTraza(), ruta, int(sizeof(ruta)));
    else
        std::snprintf(ruta, sizeof(ruta), "%s", GetNombreTraza());
    OpenTraza(ruta);
    if (m_traza) plat::Traza("Red: traza de la partida en %s", ruta);
}

void CPartidaRed::OpenTraza(const char* ruta) {
    CloseTraza();
    // Built aside and moved into m_traza once the file is open; after a failure m_traza stays null
    // and AddTraza does nothing.
    auto t = std::make_unique<CTraza>();
    if (t->fichero.Open(ruta, 1) != 0) {
        plat::Traza("Red: no se puede abrir la traza '%s'", ruta ? ruta : "");
        return;
    }
    t->buffer.resize(kTamTraza);
    m_traza = std::move(t);
}

void CPartidaRed::FlushTraza() {
    if (!m_traza || m_traza->usado == 0) return;
    m_traza->fichero.Write(m_traza->buffer.data(), uint32_t(m_traza->usado));
    m_traza->usado = 0;
}

void CPartidaRed::CloseTraza() {
    if (!m_traza) return;
    FlushTraza();
    m_traza->fichero.Close();
    m_traza.reset();
}

void CPartidaRed::AddTraza(const char* texto) {
    if (!m_trazaActiva || !m_traza || !texto || !*texto) return;
    const std::string t = ConvierteTraza(texto);
    // Measured after conversion, which can lengthen the text. With 10485700 bytes used, 100 more
    // would pass 10485760, so the buffer is written first and the text starts at 0.
    if (t.size() + m_traza->usado > m_traza->buffer.size() && m_traza->usado) FlushTraza();
    // A text larger than the whole buffer is dropped; this test keeps the memcpy inside it.
    if (t.size() > m_traza->buffer.size()) return;
    std::memcpy(m_traza->buffer.data() + m_traza->usado, t.data(), t.size());
    m_traza->usado += t.size();
}

void CPartidaRed::AddCabeceraTraza(int32_t tipo, const char* texto) {
    static const struct {
        char relleno;
        const char* nombre;
    } kTipos[] = {{'#', "INICIO VUELTA RED"}, {'*', "BICHO"},          {'_', "INTENDENCIA"},
                  {'+', "ENTE"},              {'=', "RESUMEN_BICHOS"}, {'$', "GESTOR GRUPOS SCRIPT"},
                  {'@', "FOCO"},              {'&', "MSGRED:"},        {'!', "ORDENES USUARIO"}};
    const bool conocido = tipo >= 0 && tipo < int32_t(sizeof(kTipos) / sizeof(kTipos[0]));
    std::string formato = "\n****************** %s %s *VR:%d VP:%d***********************************\n";
    // Done before formatting, so stars inside texto survive. A filler of '%' would turn the rows
    // into conversion specifiers.
    for (char& c : formato)
        if (c == '*') c = conocido ? kTipos[tipo].relleno : ' ';
    char linea[512];
    std::snprintf(linea, sizeof(linea), formato.c_str(), conocido ? kTipos[tipo].nombre : "CACA CULO TETA PIS",
                  texto ? texto : "", m_vueltaEnviada, m_juego ? m_juego->GetTicks() : 0);
    AddTraza(linea);
}

void CPartidaRed::AddInicioVuelta() {
    if (!m_traza || !m_juego) return;
    AddCabeceraTraza(0, " ");
    const IJuegoRed::CEstadoTraza e = m_juego->GetEstadoTraza();
    char linea[256];
    std::snprintf(linea, sizeof(linea),
                  "ALIADOS INVULNERABLES: %d  ALEMANES INVULNERABLES: %d  ALIADOS CIEGOS: %d   ALEMANES CIEGOS: %d"
                  "   CONTROLABLES: %d    VUELTA PROGRAMA: %d\n",
                  e.aliadosInvulnerables, e.alemanesInvulnerables, e.aliadosCiegos, e.alemanesCiegos, e.controlables,
                  m_juego->GetTicks());
    AddTraza(linea);
}
