// The rolling-demo dialogs.
#include "Depuracion/Dialogos/CDialogoRolling.h"

#include "Depuracion/Dialogos/CControlDialogo.h"
#include "Depuracion/Dialogos/CListaDialogos.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Plataforma/Ficheros.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CDatosInstalacion.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace {

// ID_PLAY and ID_REC share a number because each belongs to its own dialog; ids need to be
// distinct only within one.
constexpr int32_t ID_PLAY = 1105, ID_REC = 1105, ID_CONTINUAR = 1106, ID_LISTA_ROL = 1257, ID_CAPTURAS = 1258,
                  ID_CAMBIA_CARPETA = 1259, ID_CURSOR = 1025, ID_SIN_TERMINAL = 1280, ID_INFO = 1026,
                  ID_LISTA_MISIONES = 1178, ID_FICHERO = 1260, ID_CAMBIA_FICHERO = 1261, ID_TERMINAL = 1247,
                  ID_INFO_REC = 1248;

// The recordings and screenshots live in the install folder's OUTPUT, never at the drive's root.
constexpr const char* kCarpetaGrabaciones = "OUTPUT\\";
// Folder constants end in a backslash, as file names are joined to them with nothing between.
constexpr const char* kCarpetaCapturas = "OUTPUT\\CAPTURAS\\";
constexpr const char* kFicheroGrabacion = "OUTPUT\\ROLLING.ROL";
constexpr const char* kCarpetaMisiones = "DATA\\MISIONES\\";

std::string Mayusculas(std::string s) {
    // The character goes through unsigned char because toupper is undefined for the negative
    // values a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

bool TerminaEn(const std::string& s, const char* final) {
    const size_t n = std::char_traits<char>::length(final);
    // The length is compared first; for a shorter text the subtraction would wrap round and point
    // outside it.
    return s.size() >= n && strcasecmp(s.c_str() + s.size() - n, final) == 0;
}

// Puts the edit box into typing mode and returns at once; `acepta` runs later, when Enter ends the
// edit.
void EditaControl(CDialogoDebug& d, int32_t id, std::string (*acepta)(const std::string&)) {
    CControlDialogo* c = d.GetControl(id);
    if (!c) return;
    c->EmpiezaEdicion(acepta);
    plat::Traza("Depuracion: escribe la ruta y pulsa ENTER (ESC la deja como estaba)");
}

// What both dialogs do once their list is filled: the list's first item chosen, the dialog's key, the
// path's default and the debug information checked.
void TerminaRelleno(CDialogoDebug& d, int32_t lista, const char* clave, int32_t idRuta, const char* ruta,
                    int32_t idInfo) {
    // The list is released before row 0 is chosen, so the choice has the last word on the scroll
    // position. An empty list stays without a selection.
    d.EndUpdateLista(lista);
    d.SetSeleccionLista(lista, 0);
    // This is the key AbreDialogoRolling searches for to find a dialog already open.
    d.SetNombre(clave);
    d.SetDlgItemText(idRuta, ruta);
    d.CheckDlgButton(idInfo, true);
}

} // namespace

std::string GetCarpetaElegida(const std::string& ruta) {
    const std::string s = Mayusculas(ruta);
    const size_t corte = s.find_last_of(":\\");
    return corte == std::string::npos ? std::string() : s.substr(0, corte + 1);
}

// A path with a leading slash or a drive colon stays as it is; any other is put after the install
// folder, so "OUTPUT\UNO.ROL" becomes a file inside it. No separator is added, so the install
// folder must bring its own. An empty path gives the folder itself.
std::string GetRutaInstalacion(const std::string& ruta) {
    const bool absoluta =
        !ruta.empty() && (ruta[0] == '\\' || ruta[0] == '/' || ruta.find(':') != std::string::npos);
    const char* base = g_pDatosInstalacion ? g_pDatosInstalacion->GetCarpetaInstalacion() : "";
    return absoluta ? ruta : std::string(base) + ruta;
}

int32_t CDialogoRolling::Open() {
    if (Create("D_ROLLING", nullptr, true) != 0) return 1;
    BeginUpdateLista(ID_LISTA_ROL);
    ResetLista(ID_LISTA_ROL);
    std::vector<plat::EntradaCarpeta> entradas;
    // A folder that cannot be listed leaves an empty list, and the dialog still opens.
    if (plat::ListarCarpeta(GetRutaInstalacion(kCarpetaGrabaciones).c_str(), entradas) == 0)
        for (const plat::EntradaCarpeta& e : entradas)
            if (!e.carpeta && TerminaEn(e.nombre, ".ROL")) AddLista(ID_LISTA_ROL, e.nombre.c_str());
    TerminaRelleno(*this, ID_LISTA_ROL, "LISTAROLLING", ID_CAPTURAS, kCarpetaCapturas, ID_INFO);
    return 0;
}

int32_t CDialogoRolling::OnCommand(int32_t codigo, uintptr_t p1, V_Ventana*) {
    const int32_t id = int32_t(p1 & 0xFFFF);
    // The button acts on any notification, the list only on a double click, so moving through the
    // rows does not start a recording.
    if (id == ID_PLAY || (id == ID_LISTA_ROL && codigo == dlg::LBN_DBLCLK)) {
        // Play reads the row, the path and the marks from the controls, so it comes before Close.
        // With no row chosen it returns at once and the dialog closes all the same.
        Play();
        Close(0);
    } else if (id == ID_CAMBIA_CARPETA) {
        EditaControl(*this, ID_CAPTURAS, GetCarpetaElegida);
    }
    return 0;
}

void CDialogoRolling::Play() {
    const int32_t fila = GetSeleccionLista(ID_LISTA_ROL);
    if (fila < 0) return;
    char nombre[260], carpeta[261];
    GetTextoLista(ID_LISTA_ROL, fila, nombre, sizeof(nombre));
    GetDlgItemText(ID_CAPTURAS, carpeta, sizeof(carpeta));
    // The list holds bare file names, so the recordings folder is put in front again.
    const std::string ruta = GetRutaInstalacion(std::string(kCarpetaGrabaciones) + nombre);
    plat::Traza("Depuracion: reproduce la grabacion %s", ruta.c_str());
    if (g_pPartidaJugador)
        g_pPartidaJugador->StartReproduccion(
            ruta.c_str(), GetRutaInstalacion(carpeta).c_str(), IsDlgButtonChecked(ID_SIN_TERMINAL),
            IsDlgButtonChecked(ID_CURSOR), IsDlgButtonChecked(ID_INFO), 1, 1);
}

int32_t CDialogoRollingRec::Open() {
    if (Create("D_ROLLINGREC", nullptr, true) != 0) return 1;
    BeginUpdateLista(ID_LISTA_MISIONES);
    ResetLista(ID_LISTA_MISIONES);
    // The mission files on disk, one folder a mission set ("DEMO\DEMO"); packs are not looked into.
    const std::string raiz = GetRutaInstalacion(kCarpetaMisiones);
    std::vector<plat::EntradaCarpeta> carpetas;
    if (plat::ListarCarpeta(raiz.c_str(), carpetas) == 0)
        for (const plat::EntradaCarpeta& c : carpetas) {
            std::vector<plat::EntradaCarpeta> ficheros;
            // Loose files in the root and folders that cannot be read are passed over without
            // ending the search.
            if (!c.carpeta || plat::ListarCarpeta((raiz + c.nombre).c_str(), ficheros) != 0) continue;
            for (const plat::EntradaCarpeta& f : ficheros) {
                if (f.carpeta || !TerminaEn(f.nombre, ".MIS")) continue;
                // Drops the extension, so "UNO.MIS" is listed as "UNO"; a file called just ".MIS"
                // keeps its name and does not become an empty row.
                const std::string corto =
                    f.nombre.size() > 4 ? f.nombre.substr(0, f.nombre.size() - 4) : f.nombre;
                // Folder and name are joined by one backslash, the form Rec takes apart again.
                AddLista(ID_LISTA_MISIONES, (c.nombre + "\\" + corto).c_str());
            }
        }
    TerminaRelleno(*this, ID_LISTA_MISIONES, "LISTAROLLINGREC", ID_FICHERO, kFicheroGrabacion, ID_INFO_REC);
    return 0;
}

int32_t CDialogoRollingRec::OnCommand(int32_t codigo, uintptr_t p1, V_Ventana*) {
    const int32_t id = int32_t(p1 & 0xFFFF);
    if (id == ID_CONTINUAR) {
        // The dialog stays open: the application takes the request up at its next step, and a second
        // press before then asks for the same thing again.
        if (g_pPartidaJugador) g_pPartidaJugador->ContinuaGrabacionRapida();
    } else if (id == ID_REC || (id == ID_LISTA_MISIONES && codigo == dlg::LBN_DBLCLK)) {
        // Rec needs the controls as the user left them, hence before Close.
        Rec();
        Close(0);
    } else if (id == ID_CAMBIA_FICHERO) {
        // Here the whole typed path is kept, file name included, where the other dialog keeps only
        // the folder. The lambda is needed because Mayusculas takes its text by value and does not
        // match the function pointer's type.
        EditaControl(*this, ID_FICHERO, [](const std::string& s) { return Mayusculas(s); });
    }
    return 0;
}

void CDialogoRollingRec::Rec() {
    const int32_t fila = GetSeleccionLista(ID_LISTA_MISIONES);
    char item[260], fichero[261];
    if (fila < 0 || GetTextoLista(ID_LISTA_MISIONES, fila, item, sizeof(item)) <= 0) return;
    const std::string seleccion = item;
    // The first backslash divides the row: "DEMO\UNO" gives folder "DEMO" and file "UNO.MIS", the
    // pair the catalogue is searched by.
    const size_t barra = seleccion.find('\\');
    if (barra == std::string::npos || !g_pPartidaJugador) return;
    // The chosen mission becomes the player's, so the recording is of the mission the list shows.
    const std::string dir = seleccion.substr(0, barra), mis = seleccion.substr(barra + 1) + ".MIS";
    const CCatalogoMisiones* catalogo = g_pCatalogoMisiones;
    // When no entry is found the player's mission is not changed, and the recording starts with
    // that one.
    const CMisionCatalogo* m =
        catalogo ? catalogo->GetMisionPorIndice(catalogo->GetIndice(mis.c_str(), dir.c_str())) : nullptr;
    if (m)
        g_pPartidaJugador->SetMision(m->id);
    else
        plat::Traza("Depuracion: %s no esta en el catalogo; se graba la mision %d", item,
                    g_pPartidaJugador->GetMision());
    GetDlgItemText(ID_FICHERO, fichero, sizeof(fichero));
    const std::string ruta = GetRutaInstalacion(fichero);
    plat::Traza("Depuracion: graba la mision %s en %s", item, ruta.c_str());
    // Started last, once the mission has been set, with the file path completed from the install
    // folder if it was relative.
    g_pPartidaJugador->StartMisionGrabando(ruta.c_str(), IsDlgButtonChecked(ID_TERMINAL),
                                           IsDlgButtonChecked(ID_INFO_REC));
}

// Keeps at most one dialog of each kind open through here: one already listed is brought forward
// with its contents as they are, not filled again.
CDialogoDebug* AbreDialogoRolling(bool grabar) {
    CListaDialogos* lista = g_pListaDialogos;
    if (!lista) return nullptr;
    if (CDialogoDebug* abierto = lista->FindDialogo(grabar ? "LISTAROLLINGREC" : "LISTAROLLING")) {
        lista->Activa(abierto);
        return abierto;
    }
    if (grabar) {
        auto* d = new CDialogoRollingRec;
        // On failure the new dialog is not deleted here, because Create has already put it in the
        // list; the caller just gets null. The same holds for the playback dialog below.
        return d->Open() == 0 ? d : nullptr;
    }
    auto* d = new CDialogoRolling;
    return d->Open() == 0 ? d : nullptr;
}
